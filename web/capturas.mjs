// Pictures of the page in a real chromium window (run it under Xvfb: xvfb-run -a node web/capturas.mjs
// DIR): after an assembly with errors (marks, messages, an explanation, the listing column), the
// memory map at the last address, the page 360 pixels wide, and the dark colours.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import puppeteer from 'puppeteer-core';

import {argumentosChromium, chromium} from './navegador.mjs';

const raiz = join(dirname(fileURLToPath(import.meta.url)), '..');
const destino = process.argv[2] ?? '.';
const endereco = pathToFileURL(join(raiz, 'build-web', 'site', 'index.html')).href;
const perfil = mkdtempSync(join(tmpdir(), 'brivox-capturas-'));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: false, defaultViewport: null,
  args: [...argumentosChromium(perfil), '--window-size=1280,860'],
});
const aria = (nome, papel) => `::-p-aria([name="${nome}"][role="${papel}"])`;
const espera = (ms) => new Promise((ok) => setTimeout(ok, ms));
try {
  const page = (await browser.pages())[0];
  page.on('dialog', (d) => d.accept());
  await page.setViewport({width: 1280, height: 800});
  await page.goto(endereco);
  await page.waitForSelector('body[data-pronto="sim"]');
  await page.select('#exemplos', 'virlo_soma.vid');
  await espera(300);
  await page.click('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.type('\nMOV R1, R9\nSOM R1, R2\nDB 300\n');
  await page.click(aria('Listagem', 'button'));
  await page.keyboard.press('F9');
  await espera(500);
  const itens = await page.$$('#mensagens li');
  await itens[0].click();
  await page.keyboard.press('F1');
  await espera(300);
  await page.screenshot({path: join(destino, 'pagina-erros.png')});

  await page.click(aria('Virlo', 'radio'));
  const campo = await page.waitForSelector(aria('Ir para o endereço', 'textbox'));
  await campo.click({count: 3});
  await campo.type('FFFF');
  await page.keyboard.press('Enter');
  await espera(300);
  await page.screenshot({path: join(destino, 'pagina-mapa.png')});

  // A phone's screen (the page is reloaded for it, and finds its text again), without the listing
  // column.
  await page.click(aria('Listagem', 'button'));
  await page.setViewport({width: 360, height: 740, isMobile: true, hasTouch: true});
  await page.waitForSelector('body[data-pronto="sim"]');
  await page.keyboard.press('F9');
  await espera(400);
  await page.screenshot({path: join(destino, 'pagina-360.png')});
  // Further down, the messages and the map (a full-page picture would stretch the editor's height
  // under it without letting it measure again).
  await page.evaluate(() => document.querySelector('.area-mensagens').scrollIntoView());
  await espera(300);
  await page.screenshot({path: join(destino, 'pagina-360-abaixo.png')});

  await page.setViewport({width: 1280, height: 800});
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
  await espera(400);
  await page.screenshot({path: join(destino, 'pagina-escura.png')});
} finally {
  await browser.close();
  rmSync(perfil, {recursive: true, force: true});
}
