// The page's worker: assembles off the main thread, so typing never waits for the engine. The page
// sends the compiled module first, then one request per assembly; each answer carries its request's
// number, and the page drops the answers for a text it no longer shows.
/* global BrivoxMotor */
import {buffersDe, criaMotor} from './motor.js';

const utf8 = new TextEncoder();
let fimCarga;
const motor = new Promise((r) => (fimCarga = r));

self.onmessage = async (e) => {
  const pedido = e.data;
  if (pedido.modulo) {
    fimCarga(await criaMotor(BrivoxMotor, pedido.modulo));
    return;
  }
  const m = await motor;
  const bytes = pedido.bytes ?? utf8.encode(pedido.texto);
  const resultado = m.monta(bytes, pedido.maquina, pedido.completo);
  self.postMessage({id: pedido.id, resultado}, buffersDe(resultado));
};
