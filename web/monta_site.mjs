// Makes the one-file site: node web/monta_site.mjs MOTOR_DIR SAIDA_DIR
// MOTOR_DIR holds brivox_motor.js and brivox_motor.wasm (the preset web's build of web/); SAIDA_DIR
// gets index.html, with the engine, the worker, the examples and the page's code inside it, so that
// it works from any static folder and straight from a disk (file://), where nothing else may be read.
import {build, transform} from 'esbuild';
import {readFileSync, readdirSync, writeFileSync, mkdirSync, statSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

import {Motor} from './pagina/motor.js';

const aqui = dirname(fileURLToPath(import.meta.url));
const [motorDir, saidaDir] = process.argv.slice(2);
if (!motorDir || !saidaDir) {
  console.error('uso: node web/monta_site.mjs PASTA_DO_MOTOR PASTA_DE_SAIDA');
  process.exit(2);
}

const pacote = async (entrada) => {
  const r = await build({
    entryPoints: [join(aqui, 'pagina', entrada)],
    bundle: true, minify: true, format: 'iife', target: 'chrome100', write: false, legalComments: 'none',
  });
  return r.outputFiles[0].text;
};
// Text that goes inside a <script> element: nothing in it may close the element or open a comment.
const dentroDeScript = (t) => t.replaceAll('</script', '<\\/script').replaceAll('<!--', '<\\!--');

const carregador = (await transform(readFileSync(join(motorDir, 'brivox_motor.js'), 'utf8'), {minify: true,
  legalComments: 'none'})).code;
const wasm = readFileSync(join(motorDir, 'brivox_motor.wasm'));
// Each example comes with its machine, which choosing it selects: the one its extension names, by the
// engine's own rule, or else the one whose name begins the file's name (torvik_multiplica.txt).
const motor = new Motor(await createRequire(import.meta.url)(resolve(motorDir, 'brivox_motor.js'))({wasmBinary: wasm}));
const {maquinas} = motor.maquinas();
const maquinaDoExemplo = (nome) => {
  const porExtensao = motor.maquinaDoNome(nome);
  if (porExtensao >= 0) return porExtensao;
  const m = maquinas.find((x) => nome.toLowerCase().startsWith(x.nome.toLowerCase() + '_'));
  if (!m) throw new Error('exemplo sem máquina na extensão nem no nome: ' + nome);
  return m.indice;
};
const pastaExemplos = join(aqui, '..', 'examples');
const exemplos = readdirSync(pastaExemplos).sort().filter((n) => statSync(join(pastaExemplos, n)).isFile())
  .map((nome) => ({nome, maquina: maquinaDoExemplo(nome), bytes: readFileSync(join(pastaExemplos, nome)).toString('base64')}));
const partes = {
  ESTILO: (await transform(readFileSync(join(aqui, 'pagina', 'estilo.css'), 'utf8'), {loader: 'css', minify: true})).code,
  MOTOR_JS: dentroDeScript(carregador),
  MOTOR_WASM: wasm.toString('base64'),
  TRABALHADOR_JS: dentroDeScript(await pacote('trabalhador.js')),
  EXEMPLOS: dentroDeScript(JSON.stringify(exemplos)),
  PAGINA_JS: dentroDeScript(await pacote('principal.js')),
};
// Filled in one pass, so that no part is searched for another's mark.
const modelo = readFileSync(join(aqui, 'pagina', 'index.html'), 'utf8');
const pagina = modelo.replace(/\/\*([A-Z_]+)\*\//g, (marca, nome) => {
  if (!(nome in partes)) throw new Error('marca desconhecida no modelo: ' + marca);
  return partes[nome];
});
mkdirSync(saidaDir, {recursive: true});
writeFileSync(join(saidaDir, 'index.html'), pagina);
const kb = (n) => (n / 1024).toFixed(0) + ' KB';
console.log(`${join(saidaDir, 'index.html')}: ${kb(pagina.length)}, ${kb(gzipSync(pagina, {level: 9}).length)} com gzip ` +
  `(motor ${kb(wasm.length)})`);
