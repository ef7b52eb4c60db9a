// The text, its name and the machine, kept in the browser on every change, so a reload, a closed tab
// or a crash loses nothing. IndexedDB holds texts of any size the editor takes; localStorage, shared
// by every page opened from a disk and only a few MB, keeps only the small preferences.

const nomeBanco = 'brivox';
const loja = 'sessao';
const chave = 'atual';

function pedido(r) {
  return new Promise((ok, falha) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => falha(r.error);
  });
}

// While one types, the text is written at most once per this many ms (each write copies the whole
// text); leaving the page or hiding it writes at once.
const intervaloGravacao = 250;
// The largest text also kept in localStorage when the page is left (characters).
const limiteReserva = 1 << 20;

export class Sessao {
  #banco = null;
  #gravando = false;
  #pendente = null;
  #relogio = 0;
  #ultima = 0;

  async abre() {
    try {
      const r = indexedDB.open(nomeBanco, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(loja);
      this.#banco = await pedido(r);
    } catch {
      this.#banco = null;  // storage refused (a private window's policy): the page still works
    }
    return this;
  }

  async le() {
    let guardado = null;
    try {
      if (this.#banco) guardado = (await pedido(this.#banco.transaction(loja).objectStore(loja).get(chave))) ?? null;
    } catch {
      guardado = null;
    }
    const reserva = preferencias.le('reserva', null);
    return reserva && (!guardado || reserva.quando > guardado.quando) ? reserva : guardado;
  }

  // Keeps the state that faz() makes: at once when no write was made in the last interval, otherwise
  // at its end; writes never pile up, and the last state is always the one kept.
  guarda(faz) {
    this.#pendente = faz;
    if (this.#gravando || this.#relogio) return;
    const espera = this.#ultima + intervaloGravacao - performance.now();
    if (espera <= 0) this.#escreve();
    else this.#relogio = setTimeout(() => {
      this.#relogio = 0;
      if (!this.#gravando) this.#escreve();
    }, espera);
  }

  // The pending state, now (the page is being left or hidden). A write to IndexedDB may not end before
  // the page goes: a text of up to a few MB is also put in localStorage, which writes at once, and
  // le() takes the newer of the two (by the state's own time, quando).
  guardaJa() {
    clearTimeout(this.#relogio);
    this.#relogio = 0;
    const faz = this.#pendente;
    if (!faz) return;
    const estado = faz();
    this.#pendente = () => estado;
    if (!this.#gravando) this.#escreve();
    if (estado.texto.length <= limiteReserva) preferencias.grava('reserva', estado);
  }

  #escreve() {
    const faz = this.#pendente;
    this.#pendente = null;
    if (!faz || !this.#banco) return;
    this.#gravando = true;
    this.#ultima = performance.now();
    const fim = () => {
      this.#gravando = false;
      if (this.#pendente) this.guarda(this.#pendente);
    };
    try {
      const t = this.#banco.transaction(loja, 'readwrite');
      t.objectStore(loja).put(faz(), chave);
      t.oncomplete = fim;
      t.onerror = t.onabort = fim;
    } catch {
      fim();
    }
  }
}

export const preferencias = {
  le(nome, padrao) {
    try {
      const v = localStorage.getItem('brivox.' + nome);
      return v === null ? padrao : JSON.parse(v);
    } catch {
      return padrao;
    }
  },
  grava(nome, valor) {
    try {
      localStorage.setItem('brivox.' + nome, JSON.stringify(valor));
    } catch {
      // full or refused: a preference is not worth a failure
    }
  },
};
