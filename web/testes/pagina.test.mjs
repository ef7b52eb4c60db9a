// The page in a real browser (Debian's chromium, headless, driven by puppeteer-core; nothing is
// downloaded), opened from disk and from a local server: typing a program per machine, assembling
// with the button and with F9, the message rows, the caret after a click on one, the three downloads
// against brivox-asm's files, an error marked by checking as one types, the map's go-to, the text
// back after a reload, a student's line shown as text, and no request outside the page's folder.
// BRIVOX_ASM: the native program; BRIVOX_SITE: the folder of index.html.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import puppeteer from 'puppeteer-core';

import {argumentosChromium, chromium} from '../navegador.mjs';

const raiz = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const asm = process.env.BRIVOX_ASM ?? join(raiz, 'build', 'cli', 'brivox-asm');
const site = process.env.BRIVOX_SITE ?? join(raiz, 'build-web', 'site');

// A program per machine that assembles, and a line that does not.
const programas = [
  {maquina: 'Pelvo', chave: 'pelvo', texto: 'inicio: lda x\nadd y\nsta y\nhlt\nx: db 5\ny: db 7\n'},
  {maquina: 'Kostil', chave: 'kostil', texto: 'inicio: ldr a x\nadd a #1\nstr a y\nhlt\nx: db 5\ny: db 0\n'},
  {maquina: 'Virlo', chave: 'virlo', texto: 'ORG 10\ninicio: MOV R1, #5\nADD R1, R2\nMOV R2, (R1)+\nHLT\n'},
  {maquina: 'Torvik', chave: 'torvik', texto: 'inicio: LDA x\nADD x\nSTA y\nHLT\nx: DB 3\ny: DB 0\n'},
];
const linhaErrada = 'FOO 1';

function brivoxAsm(pasta, chave, texto) {
  const fonte = join(pasta, 'fonte.txt');
  writeFileSync(fonte, texto);
  const imagem = join(pasta, 'saida.mem');
  const e = spawnSync(asm, ['-m', chave, '--listing', '-o', imagem, fonte], {encoding: 'utf8'});
  const le = (f) => (existsSync(f) ? readFileSync(f) : null);
  return {
    status: e.status,
    linhas: e.stdout.split('\n').filter((l) => l !== '').map((l) => l.trim()),
    mem: le(imagem), map: le(join(pasta, 'saida.map')), lst: le(join(pasta, 'saida.lst')),
  };
}

// A static server of the site's folder on a free port of this machine.
function servidor() {
  const s = createServer((req, res) => {
    const caminho = new URL(req.url, 'http://x').pathname;
    const arquivo = join(site, caminho === '/' ? 'index.html' : caminho);
    if (!arquivo.startsWith(site) || !existsSync(arquivo)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'content-type': 'text/html; charset=utf-8'}).end(readFileSync(arquivo));
  });
  return new Promise((ok) => s.listen(0, '127.0.0.1', () => ok(s)));
}

const aria = (nome, papel) => `::-p-aria([name="${nome}"][role="${papel}"])`;

for (const modo of ['disco', 'servidor']) {
  describe(`página aberta do ${modo}`, () => {
    let browser, page, base, http, perfil, downloads, cdp, pastaTemporaria;
    const pedidos = [], alertas = [], baixados = new Map();
    let perguntasAoSair = 0;

    before(async () => {
      assert.ok(existsSync(join(site, 'index.html')), `falta ${site}/index.html`);
      if (modo === 'servidor') {
        http = await servidor();
        base = `http://127.0.0.1:${http.address().port}/`;
      } else {
        base = pathToFileURL(site).href + '/';
      }
      perfil = mkdtempSync(join(tmpdir(), 'brivox-chromium-'));
      downloads = mkdtempSync(join(tmpdir(), 'brivox-baixados-'));
      pastaTemporaria = mkdtempSync(join(tmpdir(), 'brivox-pagina-'));
      browser = await puppeteer.launch({executablePath: chromium, headless: true, args: argumentosChromium(perfil)});
      cdp = await browser.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true});
      cdp.on('Browser.downloadWillBegin', (e) => baixados.set(e.guid, {nome: e.suggestedFilename}));
      cdp.on('Browser.downloadProgress', (e) => {
        if (e.state === 'completed') baixados.get(e.guid).pronto = true;
      });
      page = await browser.newPage();
      await page.setViewport({width: 1280, height: 850});
      page.on('request', (r) => pedidos.push(r.url()));
      page.on('dialog', async (d) => {
        if (d.type() === 'beforeunload') {
          ++perguntasAoSair;
          await d.accept();
        } else {
          alertas.push(d.message());
          await d.dismiss();
        }
      });
      await page.goto(base + 'index.html');
      await page.waitForSelector('body[data-pronto="sim"]', {timeout: 10000});
    });

    after(async () => {
      await browser?.close();
      http?.close();
      for (const p of [perfil, downloads, pastaTemporaria]) if (p) rmSync(p, {recursive: true, force: true});
    });

    const editor = () => page.waitForSelector(aria('Código Fonte', 'textbox'));
    const digita = async (texto) => {
      await (await editor()).click();
      await page.keyboard.down('Control');
      await page.keyboard.press('a');
      await page.keyboard.up('Control');
      await page.keyboard.press('Backspace');
      await page.keyboard.type(texto);
    };
    const linhasMensagens = async () =>
      (await page.waitForSelector(aria('Saída de Avisos', 'list'))).$$eval('li', (l) => l.map((x) => x.textContent.trim()));
    const contagem = () => page.evaluate(() => ({...globalThis.brivoxPagina.contagem}));
    const esperaMontagem = (antes) =>
      page.waitForFunction((n) => globalThis.brivoxPagina.contagem.montagens > n, {timeout: 5000}, antes.montagens);
    const montaComF9 = async () => {
      const antes = await contagem();
      await page.keyboard.press('F9');
      await esperaMontagem(antes);
    };
    const baixa = async (botao) => {
      const antes = baixados.size;
      await page.click(aria(botao, 'button'));
      const limite = Date.now() + 5000;
      while (Date.now() < limite) {
        const novo = [...baixados.entries()][antes];
        if (novo?.[1].pronto) return {nome: novo[1].nome, bytes: readFileSync(join(downloads, novo[0]))};
        await new Promise((r) => setTimeout(r, 50));
      }
      throw new Error('nada baixado por ' + botao);
    };

    // Abrir... with a file; unsaved changes are dropped ("Não").
    const abre = async (arquivo) => {
      const escolha = page.waitForFileChooser();
      await page.click(aria('Abrir...', 'button'));
      if (await page.$('#caixaPergunta[open]')) await page.click(aria('Não', 'button'));
      await (await escolha).accept([arquivo]);
    };
    const palavras = (t) => t.split(/\s+/).filter((p) => p !== '' && p !== '-');
    const explicacaoMostrada = async () => ({
      titulo: await page.$eval('#tituloAjuda', (e) => e.textContent),
      palavras: palavras(await page.$eval('#textoAjuda', (e) => e.innerText)),
    });
    const explicacaoDoAsm = (codigo) =>
      palavras(spawnSync(asm, ['--explica', codigo], {encoding: 'utf8'}).stdout);

    test('um programa por máquina: botão, F9, mensagens, linha da mensagem e arquivos', async () => {
      // The machines in the window's order.
      const radios = await page.$$eval('input[name=maquina]', (l) => l.map((r) => r.labels[0].textContent.trim()));
      assert.deepEqual(radios, ['Pelvo', 'Kostil', 'Virlo', 'Torvik']);
      for (const p of programas) {
        await page.click(aria(p.maquina, 'radio'));
        await digita(p.texto);
        // With the button: no error, so the three files are there to download.
        let antes = await contagem();
        await page.click(aria('Executar Montagem', 'button'));
        await esperaMontagem(antes);
        const limpo = brivoxAsm(pastaTemporaria, p.chave, p.texto);
        assert.equal(limpo.status, 0, p.maquina);
        assert.deepEqual(await linhasMensagens(), limpo.linhas, p.maquina);
        const mem = await baixa('Baixar .mem');
        const map = await baixa('Baixar .map');
        const lst = await baixa('Baixar .lst');
        assert.equal(mem.nome, p.chave + '.mem');
        assert.equal(map.nome, 'tabSimb.txt');
        assert.equal(lst.nome, p.chave + '.lst');
        assert.deepEqual(mem.bytes, limpo.mem, `${p.maquina}: .mem`);
        assert.deepEqual(map.bytes, limpo.map, `${p.maquina}: .map`);
        assert.deepEqual(lst.bytes, limpo.lst, `${p.maquina}: .lst`);

        // With F9, after a line that does not assemble: its row takes the caret to it.
        await (await editor()).click();
        await page.keyboard.down('Control');
        await page.keyboard.press('End');
        await page.keyboard.up('Control');
        await page.keyboard.type(linhaErrada);
        antes = await contagem();
        await page.keyboard.press('F9');
        await esperaMontagem(antes);
        const texto = p.texto + linhaErrada;
        const comErro = brivoxAsm(pastaTemporaria, p.chave, texto);
        assert.equal(comErro.status, 1);
        const linhas = await linhasMensagens();
        assert.deepEqual(linhas, comErro.linhas, p.maquina);
        assert.ok(await page.$eval(aria('Baixar .mem', 'button'), (b) => b.disabled), 'sem .mem com erros');
        await page.keyboard.press('ArrowUp');  // caret away from the line
        const errada = texto.split('\n').length;
        const lista = await page.waitForSelector(aria('Saída de Avisos', 'list'));
        const item = (await lista.$$('li'))[linhas.findIndex((l) => l.startsWith(`${errada} (ERRO)`))];
        await item.click();
        assert.equal(await page.$eval('#statusLinha', (e) => e.textContent), `Linha: ${errada}`);
        assert.equal(await page.$eval('.cm-activeLine', (e) => e.textContent), linhaErrada);
        assert.deepEqual((await baixa('Baixar .lst')).bytes, comErro.lst, `${p.maquina}: .lst com erros`);
      }
    });

    test('verificação enquanto se digita marca o erro sem tecla alguma', async () => {
      await page.click(aria('Virlo', 'radio'));
      await digita('MOV R1, #5\n');
      const antes = await contagem();
      await page.keyboard.type('MOV R1, R9');
      await page.waitForFunction((n) => globalThis.brivoxPagina.contagem.verificacoes > n, {timeout: 5000},
        antes.verificacoes);
      const linhas = await linhasMensagens();
      assert.deepEqual(linhas, brivoxAsm(pastaTemporaria, 'virlo', 'MOV R1, #5\nMOV R1, R9').linhas);
      // Line 2 underlined, and marked in the gutter, as an error.
      assert.ok(await page.$$eval('.cm-lintRange-error', (l) => l.length > 0 && l.every((e) => e.closest('.cm-line')
        .textContent === 'MOV R1, R9')));
      assert.equal(await page.$$eval('.cm-gutterElement .cm-lint-marker-error', (l) => l.length), 1);
      assert.equal((await contagem()).montagens, antes.montagens, 'nenhuma montagem pedida');
      // Nothing animates without end (the caret blinks by a timer): such an animation would make every
      // key wait for the screen's next frame.
      assert.deepEqual(await page.evaluate(() => document.getAnimations().map((a) => a.animationName)), []);
    });

    test('ir para um endereço do mapa', async () => {
      for (const [maquina, endereco, linhas] of [['Pelvo', 'FF', 256], ['Virlo', 'FFFF', 65536]]) {
        await page.click(aria(maquina, 'radio'));
        const campo = await page.waitForSelector(aria('Ir para o endereço', 'textbox'));
        await campo.click({count: 3});
        await campo.type(endereco);
        await page.keyboard.press('Enter');
        const mapa = await page.waitForSelector(aria('Mapa da Memória', 'grid'));
        assert.equal(await mapa.evaluate((m) => m.getAttribute('aria-rowcount')), String(linhas + 1));
        const linha = await mapa.$(`[aria-rowindex="${parseInt(endereco, 16) + 2}"]`);
        assert.ok(linha, 'linha do endereço desenhada');
        assert.equal(await linha.evaluate((l) => l.firstChild.textContent), endereco);
        assert.match(await linha.evaluate((l) => l.className), /atual/);
        // Only the rows in view exist.
        assert.ok((await mapa.$$('[role=row]')).length < 100);
      }
      // The map and the source point at each other: the caret's line has its bytes chosen in the map,
      // and Enter on a row takes the caret to the last line that stored it.
      await page.click(aria('Pelvo', 'radio'));
      await digita('lda x\nx: db 7\nORG 2\ndb 9\n');
      await montaComF9();
      await page.keyboard.down('Control');
      await page.keyboard.press('Home');
      await page.keyboard.up('Control');
      const escolhidos = () => page.$$eval('#mapa .escolhido', (l) => l.map((x) => x.firstChild.textContent));
      assert.deepEqual(await escolhidos(), ['0', '1']);
      const campo = await page.waitForSelector(aria('Ir para o endereço', 'textbox'));
      await campo.click({count: 3});
      await campo.type('2');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Enter');
      assert.equal(await page.$eval('#statusLinha', (e) => e.textContent), 'Linha: 4');
      assert.deepEqual(await escolhidos(), ['2']);
      assert.equal(await page.$eval('#mapa [aria-rowindex="4"] [role=gridcell]:last-child', (c) => c.textContent), '9');
    });

    test('o texto do aluno é mostrado como texto, e volta depois de recarregar', async () => {
      await page.click(aria('Pelvo', 'radio'));
      const texto = 'lda x\n<img src=x onerror=alert(1)>\nx: db 1\n';
      await digita(texto);
      await montaComF9();
      const linhas = await linhasMensagens();
      assert.ok(linhas.some((l) => l.includes('<IMG')), linhas.join('\n'));
      assert.equal(await page.$$eval('#mensagens img, .cm-content img', (l) => l.length), 0);

      // The text was not saved: leaving asks first.
      const perguntas = perguntasAoSair;
      await page.reload();
      assert.equal(perguntasAoSair, perguntas + 1);
      await page.waitForSelector('body[data-pronto="sim"]', {timeout: 10000});
      assert.equal(await page.evaluate(() => globalThis.brivoxPagina.texto()), texto);
      // Keys typed just before leaving are kept too.
      await page.click('.cm-content');
      await page.keyboard.down('Control');
      await page.keyboard.press('End');
      await page.keyboard.up('Control');
      await page.keyboard.type('; fim');
      await page.reload();
      await page.waitForSelector('body[data-pronto="sim"]', {timeout: 10000});
      assert.equal(await page.evaluate(() => globalThis.brivoxPagina.texto()), texto + '; fim');
      assert.equal(await page.$eval(aria('Pelvo', 'radio'), (r) => r.checked), true);
      assert.deepEqual(alertas, []);
    });

    test('Abrir lê os bytes do arquivo, escolhe a máquina, e Salvar devolve o arquivo como era', async () => {
      // Windows-1252 with CR LF, as a desktop on another system would have saved it.
      const bytes = Buffer.from("; pr\xe9via\r\ninicio: lda x\r\nx: db '\xe7'\r\n", 'latin1');
      const arquivo = join(pastaTemporaria, 'acentos.ped');
      writeFileSync(arquivo, bytes);
      await page.click(aria('Virlo', 'radio'));
      await digita('HLT');
      // The text typed was not saved: the page asks first, and "Não" drops it.
      await page.click(aria('Abrir...', 'button'));
      const pergunta = await page.waitForSelector('#caixaPergunta[open]');
      assert.equal(await pergunta.$eval('p', (p) => p.textContent), 'O Arquivo foi modificado. Deseja Salvar?');
      const [escolha] = await Promise.all([page.waitForFileChooser(), page.click(aria('Não', 'button'))]);
      await escolha.accept([arquivo]);
      await page.waitForFunction(() => globalThis.brivoxPagina.texto().startsWith('; prévia'), {timeout: 5000});
      assert.equal(await page.evaluate(() => globalThis.brivoxPagina.texto()), "; prévia\ninicio: lda x\nx: db 'ç'\n");
      assert.equal(await page.$eval(aria('Pelvo', 'radio'), (r) => r.checked), true);
      const salvo = await baixa('Salvar');
      assert.equal(salvo.nome, 'acentos.ped');
      assert.deepEqual(salvo.bytes, bytes);
      // The assembly of the file's bytes, as brivox-asm reads the file.
      await montaComF9();
      const e = spawnSync(asm, ['--no-output', arquivo], {encoding: 'utf8'});
      assert.deepEqual(await linhasMensagens(), e.stdout.split('\n').filter((l) => l).map((l) => l.trim()));
      // The other extensions choose their machines too; one of none leaves the machine chosen.
      for (const [nome, maquina] of [['b.kod', 'Kostil'], ['c.VID', 'Virlo'], ['d.txt', 'Virlo']]) {
        writeFileSync(join(pastaTemporaria, nome), 'HLT\n');
        await abre(join(pastaTemporaria, nome));
        await page.waitForFunction((n) => document.title.includes(n), {timeout: 5000}, nome);
        assert.equal(await page.$eval(aria(maquina, 'radio'), (r) => r.checked), true, nome);
      }
    });

    test('a explicação de uma mensagem: F1 na linha do cursor, ou um clique na dica da marca', async () => {
      await page.click(aria('Virlo', 'radio'));
      const texto = 'FOO 1\nDB 300';
      await digita(texto);
      await montaComF9();
      const fonte = join(pastaTemporaria, 'explica.vid');
      writeFileSync(fonte, texto);
      const json = JSON.parse(spawnSync(asm, ['--no-output', '--format', 'json', fonte], {encoding: 'utf8'}).stdout);
      const codigoDaLinha = (l) => json.arquivos[0].mensagens.find((m) => m.linha === l).codigo;
      // The caret is on line 2.
      await page.keyboard.press('F1');
      let e = await explicacaoMostrada();
      assert.equal(e.titulo, 'Ajuda da mensagem ' + codigoDaLinha(2));
      assert.deepEqual(e.palavras, explicacaoDoAsm(codigoDaLinha(2)));
      // Esc closes it with the keyboard still in the editor, where F1 opened it.
      await page.keyboard.press('Escape');
      assert.equal(await page.$eval('#explicacao', (x) => x.hidden), true);
      await (await page.waitForSelector('.cm-lintRange-error')).hover();
      await (await page.waitForSelector(aria('Ajuda (F1)', 'button'))).click();
      e = await explicacaoMostrada();
      assert.equal(e.titulo, 'Ajuda da mensagem ' + codigoDaLinha(1));
      assert.deepEqual(e.palavras, explicacaoDoAsm(codigoDaLinha(1)));
      await page.click(aria('Fechar', 'button'));
      assert.equal(await page.$eval('#explicacao', (x) => x.hidden), true);
    });

    test('nome do arquivo, dica, ajuda e listagem mostram o texto do aluno como texto', async () => {
      const nome = '<img src=x onerror=alert(1)>.ped';
      const arquivo = join(pastaTemporaria, nome);
      writeFileSync(arquivo, 'lda x\n<img src=x onerror=alert(1)>\nx: db 1\n');
      await abre(arquivo);
      await page.waitForFunction((n) => document.title.includes(n), {timeout: 5000}, nome);
      await page.click(aria('Listagem', 'button'));
      await montaComF9();
      await (await page.waitForSelector('.cm-lintRange-error')).hover();
      await page.waitForSelector('.cm-tooltip-lint');
      await page.keyboard.press('ArrowDown');  // the caret on line 2, whose message F1 explains
      await page.keyboard.press('F1');
      const visto = await page.evaluate(() => ({
        titulo: document.title,
        dica: document.querySelector('.cm-tooltip-lint')?.textContent ?? '',
        ajuda: document.getElementById('mensagemExplicada').textContent,
        imagens: document.querySelectorAll('img').length,
      }));
      assert.equal(visto.titulo, 'Brivox Assembler - ' + nome);
      assert.match(visto.dica, /<IMG/);
      assert.match(visto.ajuda, /^2 \(ERRO\).*<IMG/);
      assert.equal(visto.imagens, 0);
      // Without errors, the status names the files to download.
      await digita('lda x\nx: db 1\n');
      await montaComF9();
      assert.equal(await page.$eval('#statusTexto', (e) => e.textContent),
        'Prontos para baixar: <img src=x onerror=alert(1)>.mem e <img src=x onerror=alert(1)>.map');
      assert.equal(await page.$$eval('img', (l) => l.length), 0);
      assert.deepEqual(alertas, []);
      await page.click(aria('Listagem', 'button'));
      await page.click(aria('Fechar', 'button'));
    });

    test('um fonte de 16 MB fica guardado; um maior é recusado com a mensagem do desktop', async () => {
      const limite = 16 * 1024 * 1024;
      const linha = '; comentario\n';
      const grande = join(pastaTemporaria, 'grande.vid');
      writeFileSync(grande, linha.repeat(limite / linha.length) + ';'.repeat(limite % linha.length));
      await abre(grande);
      await page.waitForFunction((n) => globalThis.brivoxPagina.texto().length === n, {timeout: 20000}, limite);
      await new Promise((r) => setTimeout(r, 1000));
      await page.reload();
      await page.waitForSelector('body[data-pronto="sim"]', {timeout: 20000});
      assert.equal(await page.evaluate(() => globalThis.brivoxPagina.texto().length), limite);
      assert.equal(await page.title(), 'Brivox Assembler - grande.vid');

      writeFileSync(grande, 'x'.repeat(limite + 1));
      await abre(grande);
      const aviso = await page.waitForSelector('#caixaAviso[open]');
      assert.equal(await aviso.$eval('p', (p) => p.textContent), 'Essa versão trabalha somente com textos de até 16 MB!');
      await page.click(aria('OK', 'button'));
      assert.equal(await page.evaluate(() => globalThis.brivoxPagina.texto().length), limite);
      // Back to a small text for what follows.
      await digita('HLT');
    });

    // Chosen from "Exemplos...": unsaved changes are dropped ("Não").
    const escolheExemplo = async (nome) => {
      await page.select('#exemplos', nome);
      if (await page.$('#caixaPergunta[open]')) await page.click(aria('Não', 'button'));
      await page.waitForFunction((n) => document.title === 'Brivox Assembler - ' + n, {timeout: 5000}, nome);
    };

    test('cada exemplo do menu vem com a sua máquina e monta sem erros', async () => {
      const nomes = await page.$$eval('#exemplos option', (l) => l.map((o) => o.value).filter((v) => v));
      assert.ok(nomes.some((n) => n.endsWith('.txt')), nomes.join(' '));
      // From every machine chosen before: a .txt names none, yet the example is for one of them.
      for (const nome of nomes) {
        const escolhidas = new Set();
        for (const antes of programas) {
          await page.click(aria(antes.maquina, 'radio'));
          await escolheExemplo(nome);
          escolhidas.add(await page.$eval('input[name=maquina]:checked', (r) => r.labels[0].textContent.trim()));
          await montaComF9();
          const onde = `${nome}, escolhido em ${antes.maquina}`;
          assert.deepEqual((await linhasMensagens()).filter((l) => /\(ERRO\)/.test(l)), [], onde);
          assert.equal(await page.$eval(aria('Baixar .mem', 'button'), (b) => b.disabled), false, onde);
        }
        assert.equal(escolhidas.size, 1, `${nome}: ${[...escolhidas].join(', ')}`);
        if (nome.startsWith('torvik_')) assert.deepEqual([...escolhidas], ['Torvik']);
      }
    });

    test('desfeito até o texto aberto, ou uma letra digitada e apagada, o texto não está modificado', async () => {
      const desfaz = async () => {
        await page.keyboard.down('Control');
        await page.keyboard.press('z');
        await page.keyboard.up('Control');
      };
      for (const [como, volta] of [['apagada', () => page.keyboard.press('Backspace')], ['desfeita', desfaz]]) {
        await escolheExemplo('pelvo_busca.ped');
        await page.click('.cm-content');
        await page.keyboard.type('x');
        assert.match(await page.title(), / \*$/, como);
        await volta();
        assert.equal(await page.title(), 'Brivox Assembler - pelvo_busca.ped', como);
        const perguntas = perguntasAoSair;
        await page.reload();
        await page.waitForSelector('body[data-pronto="sim"]', {timeout: 10000});
        assert.equal(perguntasAoSair, perguntas, `uma letra ${como}: nada a perguntar ao sair`);
      }
    });

    test('nenhum pedido sai da pasta da página', () => {
      assert.ok(pedidos.length > 0);
      const fora = pedidos.filter((u) => !u.startsWith(base) && !u.startsWith('blob:') && !u.startsWith('data:'));
      assert.deepEqual(fora, []);
    });
  });
}
