// The engine compiled for the page against the native brivox-asm: every source of examples/ and
// tests/data/ on every machine gives the same messages, status, failure, .mem, .map and listing,
// byte for byte; and every kind of message has the explanation brivox-asm --explica prints. BRIVOX_ASM: the native program; BRIVOX_MOTOR: the folder of brivox_motor.js/.wasm.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {blocosExplicacao} from '../pagina/explicacao.js';
import {Motor} from '../pagina/motor.js';

const raiz = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const asm = process.env.BRIVOX_ASM ?? join(raiz, 'build', 'cli', 'brivox-asm');
const pastaMotor = process.env.BRIVOX_MOTOR ?? join(raiz, 'build-web', 'web');

async function carregaMotor() {
  const fabrica = createRequire(import.meta.url)(join(pastaMotor, 'brivox_motor.js'));
  // Given the bytes: the loader's own reading of the file by path fails under node 20.
  return new Motor(await fabrica({wasmBinary: readFileSync(join(pastaMotor, 'brivox_motor.wasm'))}));
}

function fontes(pasta) {
  const r = [];
  for (const e of readdirSync(pasta, {withFileTypes: true})) {
    const caminho = join(pasta, e.name);
    if (e.isDirectory()) r.push(...fontes(caminho));
    else if (/\.(ped|kod|vid|txt)$/.test(e.name)) r.push(caminho);
  }
  return r.sort();
}

const arquivo = (caminho) => (existsSync(caminho) ? readFileSync(caminho) : Buffer.alloc(0));

test('o motor da página monta como o brivox-asm', async () => {
  assert.ok(existsSync(asm), `falta ${asm}`);
  const motor = await carregaMotor();
  const {maquinas} = motor.maquinas();
  const pasta = mkdtempSync(join(tmpdir(), 'brivox-web-'));
  // Besides the fixtures: a failure (a literal that cannot be converted), Windows-1252 bytes, and
  // characters Windows-1252 lacks.
  const proprias = {
    'falha.txt': Buffer.from('foo\nDB 1\nH\nDB 2\n'),
    'cp1252.txt': Buffer.from("; pr\xe9via\r\nA: DB '\xe7', 1\r\n", 'latin1'),
    'fora.txt': Buffer.from("DB '→'\nDB 1 ; α\nMOV R1, Rα\n", 'utf8'),
  };
  for (const [nome, bytes] of Object.entries(proprias)) writeFileSync(join(pasta, nome), bytes);
  const lista = [...fontes(join(raiz, 'examples')), ...fontes(join(raiz, 'tests', 'data')),
    ...Object.keys(proprias).map((n) => join(pasta, n))];
  let comparadas = 0;
  const status = new Set();
  try {
    for (const fonte of lista) {
      const bytes = readFileSync(fonte);
      for (const m of maquinas) {
        const onde = `${fonte} em ${m.nome}`;
        const saida = join(pasta, 'x.mem');
        for (const f of ['x.mem', 'x.map', 'x.lst']) rmSync(join(pasta, f), {force: true});
        const e = spawnSync(asm, ['-m', m.nome.toLowerCase(), '--listing', '-o', saida, fonte], {encoding: 'buffer'});
        const r = motor.monta(bytes, m.indice, true);
        assert.equal(r.status, e.status, onde);
        // brivox-asm gives a failure on standard output too, under the messages before it.
        const exibidas = r.mensagens.map((x) => x.exibida + '\n').join('') + (r.status === 2 ? `${r.falha}\n` : '');
        assert.equal(exibidas, e.stdout.toString('utf8'), onde);
        assert.equal(r.status === 2 ? `brivox-asm: ${r.falha}\n` : '', e.stderr.toString('utf8'), onde);
        assert.deepEqual(Buffer.from(r.arquivoMem), arquivo(saida), `${onde}: .mem`);
        assert.deepEqual(Buffer.from(r.arquivoMap), arquivo(join(pasta, 'x.map')), `${onde}: .map`);
        assert.deepEqual(Buffer.from(r.listagem), arquivo(join(pasta, 'x.lst')), `${onde}: .lst`);
        status.add(r.status);
        ++comparadas;
      }
    }
  } finally {
    rmSync(pasta, {recursive: true, force: true});
  }
  // Sources that assemble, that have errors and that fail were all among them.
  assert.deepEqual([...status].sort(), [0, 1, 2]);
  console.log(`${comparadas} montagens iguais às do brivox-asm`);
});

test('o texto do editor volta ao arquivo na forma em que veio', async () => {
  const motor = await carregaMotor();
  const casos = [
    Buffer.from('; pr\xe9via\r\nDB \'\xe7\'\r\n', 'latin1'),
    Buffer.from('\ufeff; ação\n', 'utf8'),
  ];
  for (const bytes of casos) {
    const lida = motor.decodifica(bytes);
    assert.ok(!lida.texto.includes('\r'));
    const feita = motor.codifica(lida.texto, lida.formato);
    assert.deepEqual(Buffer.from(feita.bytes), bytes);
  }
  // A character Windows-1252 lacks sends a Windows-1252 file to UTF-8.
  const feita = motor.codifica('DB 1 ; →\n', 0);
  assert.equal(feita.formato & 1, 1);
  assert.equal(Buffer.from(feita.bytes).toString('utf8'), 'DB 1 ; →\n');
  assert.equal(motor.tamanhoMaximo, 16 * 1024 * 1024);
  assert.equal(motor.mensagemFonteGrande, 'Essa versão trabalha somente com textos de até 16 MB!');
});

test('a explicação de cada código é a do brivox-asm --explica', async () => {
  const motor = await carregaMotor();
  const codigos = spawnSync(asm, ['--explica'], {encoding: 'utf8'}).stdout.split('\n').filter((l) => l).map((l) => l.split(' ')[0]);
  assert.ok(codigos.length > 40, codigos.join(' '));
  // Word for word: the terminal wraps the paragraphs and puts a dash before each cause.
  const palavras = (t) => t.split(/\s+/).filter((p) => p !== '' && p !== '-');
  for (const codigo of codigos) {
    const e = motor.explicacao(codigo.toLowerCase());
    assert.ok(e, codigo);
    const mostrado = blocosExplicacao(e).map((b) => b.texto ?? b.itens.join('\n')).join('\n');
    assert.deepEqual(palavras(mostrado), palavras(spawnSync(asm, ['--explica', codigo], {encoding: 'utf8'}).stdout), codigo);
  }
  assert.equal(motor.explicacao('E999'), null);
});
