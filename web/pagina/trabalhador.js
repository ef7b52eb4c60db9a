// The page's worker: assembles off the main thread, so typing never waits for the engine. The page
// sends the compiled module first, then one request per assembly; each answer carries its request's
// number, and the page drops the answers for a text it no longer shows.
/* global BrivoxMotor */
import {buffersDe, criaMotor, resultadoDeFalha} from './motor.js';

const utf8 = new TextEncoder();
let modulo, fimCarga;
let motor = new Promise((r) => (fimCarga = r));

self.onmessage = async (e) => {
  const pedido = e.data;
  if (pedido.modulo) {
    modulo = pedido.modulo;
    fimCarga(await criaMotor(BrivoxMotor, modulo));
    return;
  }
  const m = await motor;
  let resultado;
  const inicio = performance.now();
  try {
    resultado = m.monta(pedido.bytes ?? utf8.encode(pedido.texto), pedido.maquina, pedido.completo);
  } catch (falha) {
    // The engine stopped short (its memory exhausted): this assembly fails, and the next one runs
    // on a new instance.
    resultado = resultadoDeFalha('falha inesperada: ' + (falha?.message ?? falha));
    motor = criaMotor(BrivoxMotor, modulo);
  }
  // ms: the worker's own part of the round trip, for the speed figures.
  self.postMessage({id: pedido.id, resultado, ms: performance.now() - inicio}, buffersDe(resultado));
};
