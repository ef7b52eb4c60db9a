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

export class Sessao {
  #banco = null;
  #gravando = false;
  #pendente = null;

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
    if (!this.#banco) return null;
    try {
      return (await pedido(this.#banco.transaction(loja).objectStore(loja).get(chave))) ?? null;
    } catch {
      return null;
    }
  }

  // Keeps the state that faz() makes now, or, while a write is going on, right after it: writes never
  // pile up, and the last state is always the one kept.
  guarda(faz) {
    this.#pendente = faz;
    if (!this.#gravando) this.#escreve();
  }

  #escreve() {
    const faz = this.#pendente;
    this.#pendente = null;
    if (!faz || !this.#banco) return;
    this.#gravando = true;
    const fim = () => {
      this.#gravando = false;
      if (this.#pendente) this.#escreve();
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
