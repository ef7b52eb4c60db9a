// The page's speed figures, in headless chromium (benchmarks, not tests: the figures depend on the
// machine and its load). node web/bancada.mjs [SITE_DIR]
//   start: from opening index.html on disk to the editor ready for keys (10 openings)
//   assembly: a 53 KB VIRLO source from the request to the worker to its result shown in the page
//     (messages, image, listing), 20 times
//   typing: 50 keys at 20 a second into that source with checking on; per key, from its keydown to
//     the next animation frame, and to the end of the frame after it was painted; the time to the
//     frame is split at the frame's tick (the browser's frame clock, 60 a second): the wait for the
//     tick, and the main thread's lateness after it. The same keys with checking off are the floor;
//     RODADAS pairs (3 unless given) alternate on and off, each with the machine's load.
// node web/bancada.mjs [SITE_DIR] [RODADAS]
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {loadavg, tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import puppeteer from 'puppeteer-core';

import {argumentosChromium, chromium} from './navegador.mjs';

const raiz = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] ?? join(raiz, 'build-web', 'site');
const rodadas = Number(process.argv[3] ?? 3);
const endereco = pathToFileURL(join(site, 'index.html')).href;
const fonte = spawnSync('python3', [join(raiz, 'bench', 'gen_source.py'), '--max-bytes', String(53 * 1024), 'virlo'],
  {encoding: 'latin1'}).stdout;  // the generator writes Windows-1252 bytes

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const resumo = (nome, v) => console.log(
  `${nome}: mediana ${mediana(v).toFixed(1)} ms, mínimo ${Math.min(...v).toFixed(1)}, máximo ${Math.max(...v).toFixed(1)} (${v.length})`);

const perfil = mkdtempSync(join(tmpdir(), 'brivox-bancada-'));
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: argumentosChromium(perfil)});
try {
  const inicio = [];
  for (let i = 0; i < 10; ++i) {
    const page = await browser.newPage();
    // The moment the page says it is ready, on the page's own clock (0: the navigation's start).
    await page.evaluateOnNewDocument(() => {
      new MutationObserver((_m, o) => {
        if (document.body?.dataset.pronto) {
          globalThis.prontaEm = performance.now();
          o.disconnect();
        }
      }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-pronto']});
    });
    await page.goto(endereco);
    await page.waitForFunction(() => globalThis.prontaEm !== undefined);
    inicio.push(await page.evaluate(() => globalThis.prontaEm));
    await page.close();
  }
  resumo('abertura até o editor pronto', inicio);

  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 850});
  await page.goto(endereco);
  await page.waitForSelector('body[data-pronto="sim"]');
  await page.evaluate((t) => globalThis.brivoxPagina.defineTexto(t, 2), fonte);
  const montagens = [], noTrabalhador = [], naPagina = [];
  for (let i = 0; i < 21; ++i) {
    await page.evaluate(() => globalThis.brivoxPagina.monta());
    const t = await page.evaluate(() => globalThis.brivoxPagina.tempoUltimaMontagem());
    if (i > 0) montagens.push(t.total), noTrabalhador.push(t.noTrabalhador), naPagina.push(t.naPagina);
  }
  const r = await page.evaluate(() => document.querySelectorAll('#mensagens li').length);
  resumo(`montagem de ${(fonte.length / 1024).toFixed(1)} KB pelo worker (${r} linha de mensagem)`, montagens);
  resumo('  dela, no worker (a montagem e a cópia do resultado)', noTrabalhador);
  resumo('  dela, na página depois da resposta (mensagens, marcas, listagem, mapa)', naPagina);

  await page.click('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('Home');
  await page.keyboard.up('Control');
  for (let i = 0; i < 12; ++i) await page.keyboard.press('ArrowDown');
  // Only the 50 keys typed are measured, not the ones that took the caret there.
  await page.evaluate(() => {
    globalThis.atrasos = {quadro: [], pintado: [], tique: [], teclas: []};
    window.addEventListener('keydown', (e) => {
      const t0 = e.timeStamp;
      globalThis.atrasos.teclas.push(e.key);
      requestAnimationFrame((tique) => {
        globalThis.atrasos.quadro.push(performance.now() - t0);
        globalThis.atrasos.tique.push(tique - t0);  // the frame's tick, on the same clock
        // A task queued from the frame runs after it has been painted.
        const c = new MessageChannel();
        c.port1.onmessage = () => globalThis.atrasos.pintado.push(performance.now() - t0);
        c.port2.postMessage(0);
      });
    }, true);
  });
  const teclas = 'MOV R1, R2\nADD #1, R3\nSUB R4, R5\nCMP R1, #7\nHLT\n';
  const digita50 = async () => {
    for (let i = 0; i < 50; ++i) {
      const t = Date.now();
      const c = teclas[i % teclas.length];
      await page.keyboard.press(c === '\n' ? 'Enter' : c === ' ' ? 'Space' : c);
      await new Promise((ok) => setTimeout(ok, Math.max(0, 50 - (Date.now() - t))));
    }
    await new Promise((ok) => setTimeout(ok, 800));
  };
  // 50 keys with checking on or off; the figures of each key.
  const digitaMedindo = async (verifica) => {
    await page.evaluate((v) => {
      globalThis.brivoxPagina.verificaAoDigitar(v);
      for (const l of Object.values(globalThis.atrasos)) l.length = 0;
    }, verifica);
    const carga = loadavg()[0];
    await digita50();
    return {carga, ...(await page.evaluate(() => globalThis.atrasos))};
  };
  const maximos = {true: [], false: []};
  for (let i = 0; i < rodadas; ++i) {
    for (const verifica of [true, false]) {
      const a = await digitaMedindo(verifica);
      const lenta = a.quadro.indexOf(Math.max(...a.quadro));
      const tique = Math.max(0, a.tique[lenta]);
      maximos[verifica].push(a.quadro[lenta]);
      resumo(`teclas ${verifica ? 'com' : 'sem'} verificação (${i + 1}ª, carga ${a.carga.toFixed(1)}), tecla até o quadro seguinte`,
        a.quadro);
      console.log(`  a mais lenta: a ${lenta + 1}ª (${JSON.stringify(a.teclas[lenta])}), ${tique.toFixed(1)} ms até o tique ` +
        `do quadro e ${(a.quadro[lenta] - tique).toFixed(1)} depois dele; depois do tique, a maior parte de uma tecla: ` +
        `${Math.max(...a.quadro.map((q, j) => q - Math.max(0, a.tique[j]))).toFixed(1)} ms; até o quadro pintado: mediana ` +
        `${mediana(a.pintado).toFixed(1)} ms, máximo ${Math.max(...a.pintado).toFixed(1)}`);
    }
  }
  for (const verifica of [true, false]) {
    console.log(`tecla mais lenta de cada rodada ${verifica ? 'com' : 'sem'} verificação: ` +
      maximos[verifica].map((v) => v.toFixed(1)).join(', ') + ' ms');
  }
  await page.evaluate(() => globalThis.brivoxPagina.verificaAoDigitar(true));
  // The main thread's own time (CPU, not wall clock: on a loaded machine the wall clock also counts
  // the waits for a core), from a trace of 50 more keys; apart, as the trace slows what it records.
  const verificacoesAntes = await page.evaluate(() => globalThis.brivoxPagina.contagem.verificacoes);
  await page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline']});
  await digita50();
  const traco = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
  const eventos = traco.traceEvents;
  const principal = eventos.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain' &&
    eventos.some((x) => x.pid === e.pid && x.name === 'EventDispatch' && x.args?.data?.type === 'keydown'));
  const tarefas = eventos.filter((e) => e.pid === principal.pid && e.tid === principal.tid && e.name === 'RunTask' &&
    e.ph === 'X' && e.tdur !== undefined);
  const cpu = tarefas.reduce((t, e) => t + e.tdur, 0) / 1000;
  const maior = Math.max(...tarefas.map((e) => e.tdur)) / 1000;
  console.log(`linha principal durante outras 50 teclas: ${cpu.toFixed(1)} ms de CPU (${(cpu / 50).toFixed(2)} ms por tecla), ` +
    `tarefa mais longa ${maior.toFixed(1)} ms de CPU`);
  // At 20 keys a second the text is never 300 ms without a key: it is checked in the pause after them.
  const verificacoes = await page.evaluate(() => globalThis.brivoxPagina.contagem.verificacoes) - verificacoesAntes;
  console.log(`verificações durante essas 50 teclas e a pausa de 800 ms depois delas: ${verificacoes}`);
} finally {
  await browser.close();
  rmSync(perfil, {recursive: true, force: true});
}
