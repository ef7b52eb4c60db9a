// The memory map: one row per address of the machine, hexadecimal or decimal. Only the rows in view
// exist in the page, so 65536 addresses scroll as smoothly as 256. The bytes the last assembly
// stored are drawn apart from the reset's zeros; the caret's line has its bytes chosen.

const alturaLinha = 20;

function numero(v, hexa) {
  return hexa ? v.toString(16).toUpperCase() : String(v);
}

export class Mapa {
  // aoEscolher(endereco): a row chosen by a click or Enter.
  constructor(elemento, aoEscolher) {
    this.el = elemento;
    this.aoEscolher = aoEscolher;
    this.tamanho = 256;
    this.memoria = new Uint8Array(0);
    this.gravados = new Uint8Array(0);
    this.hexa = true;
    this.escolhidos = new Set();
    this.atual = 0;
    this.linhas = new Map();  // address -> row element in view

    const cabecalho = document.createElement('div');
    cabecalho.className = 'cabecalho';
    cabecalho.setAttribute('role', 'row');
    cabecalho.setAttribute('aria-rowindex', '1');
    for (const t of ['End.', 'Valor']) {
      const c = document.createElement('span');
      c.setAttribute('role', 'columnheader');
      c.textContent = t;
      cabecalho.append(c);
    }
    this.corpo = document.createElement('div');
    this.corpo.className = 'corpo';
    this.corpo.setAttribute('role', 'rowgroup');
    this.el.append(cabecalho, this.corpo);

    let pedido = 0;
    this.el.addEventListener('scroll', () => {
      if (!pedido) pedido = requestAnimationFrame(() => {
        pedido = 0;
        this.desenha();
      });
    });
    new ResizeObserver(() => this.desenha()).observe(this.el);
    this.corpo.addEventListener('click', (e) => {
      const linha = e.target.closest('[data-endereco]');
      if (!linha) return;
      this.vaiPara(Number(linha.dataset.endereco), false);
      this.aoEscolher(this.atual);
    });
    this.el.addEventListener('keydown', (e) => this.#tecla(e));
  }

  // The image of the last assembly (memoria, gravados) and the number of rows, which follows the
  // machine chosen now.
  define({memoria, gravados, tamanho}) {
    if (memoria) this.memoria = memoria;
    if (gravados) this.gravados = gravados;
    if (tamanho) this.tamanho = tamanho;
    this.atual = Math.min(this.atual, this.tamanho - 1);
    this.el.setAttribute('aria-rowcount', String(this.tamanho + 1));
    this.corpo.style.height = this.tamanho * alturaLinha + 'px';
    this.#refaz();
  }

  defineHexa(hexa) {
    this.hexa = hexa;
    this.#refaz();
  }

  // The bytes of the caret's line: chosen, and the first of them brought into view. This runs as the
  // caret comes onto another line, within the key that moved it: only the rows in view whose choice
  // changed are touched, and nothing at all when none did (the lines typed since the assembly stored
  // no bytes), so that a key reads no layout here.
  escolhe(enderecos) {
    const antes = this.escolhidos;
    this.escolhidos = new Set(enderecos);
    if (enderecos.length > 0) {
      const topo = this.el.scrollTop;
      this.#mostra(enderecos[0]);
      if (this.el.scrollTop !== topo) this.desenha();
    }
    for (const a of new Set([...antes, ...enderecos])) {
      const l = this.linhas.get(a);
      if (l && antes.has(a) !== this.escolhidos.has(a)) this.#aparencia(l, a);
    }
  }

  // Makes the address the current row and brings it into view; false when the map has no such row.
  vaiPara(endereco, centraliza = true) {
    if (!(endereco >= 0 && endereco < this.tamanho)) return false;
    this.atual = endereco;
    this.#mostra(endereco, centraliza);
    this.#refaz();
    return true;
  }

  // The address typed in the current base (a trailing h is taken in hexadecimal), or NaN.
  leEndereco(texto) {
    const t = texto.trim();
    if (this.hexa ? !/^[0-9a-f]+h?$/i.test(t) : !/^[0-9]+$/.test(t)) return NaN;
    return parseInt(t.replace(/h$/i, ''), this.hexa ? 16 : 10);
  }

  #mostra(endereco, centraliza = false) {
    const topo = endereco * alturaLinha;
    const visivel = this.el.clientHeight - alturaLinha;  // under the header
    if (centraliza) this.el.scrollTop = topo - visivel / 2;
    else if (topo < this.el.scrollTop) this.el.scrollTop = topo;
    else if (topo + alturaLinha > this.el.scrollTop + visivel) this.el.scrollTop = topo + 2 * alturaLinha - visivel;
  }

  #refaz() {
    for (const l of this.linhas.values()) l.remove();
    this.linhas.clear();
    this.desenha();
  }

  desenha() {
    const primeiro = Math.max(0, Math.floor(this.el.scrollTop / alturaLinha) - 4);
    const ultimo = Math.min(this.tamanho - 1, Math.ceil((this.el.scrollTop + this.el.clientHeight) / alturaLinha) + 4);
    for (const [a, l] of this.linhas) {
      if (a < primeiro || a > ultimo) {
        l.remove();
        this.linhas.delete(a);
      }
    }
    for (let a = primeiro; a <= ultimo; ++a) {
      if (this.linhas.has(a)) continue;
      const l = document.createElement('div');
      l.setAttribute('role', 'row');
      l.setAttribute('aria-rowindex', String(a + 2));
      l.id = 'mapa-' + a;
      l.dataset.endereco = a;
      l.style.top = a * alturaLinha + 'px';
      const valor = a < this.memoria.length ? this.memoria[a] : 0;
      this.#aparencia(l, a);
      for (const v of [a, valor]) {
        const c = document.createElement('span');
        c.setAttribute('role', 'gridcell');
        c.textContent = numero(v, this.hexa);
        l.append(c);
      }
      this.corpo.append(l);
      this.linhas.set(a, l);
    }
    if (this.linhas.has(this.atual)) this.el.setAttribute('aria-activedescendant', 'mapa-' + this.atual);
    else this.el.removeAttribute('aria-activedescendant');
  }

  // The row's classes and state: stored by the assembly, chosen (the caret's line), current.
  #aparencia(l, a) {
    let classe = a < this.gravados.length && this.gravados[a] ? 'gravado' : '';
    if (this.escolhidos.has(a)) classe += ' escolhido';
    if (a === this.atual) classe += ' atual';
    l.className = classe;
    l.setAttribute('aria-selected', String(this.escolhidos.has(a) || a === this.atual));
  }

  #tecla(e) {
    const pagina = Math.max(1, Math.floor(this.el.clientHeight / alturaLinha) - 2);
    const passos = {ArrowDown: 1, ArrowUp: -1, PageDown: pagina, PageUp: -pagina};
    let alvo;
    if (e.key in passos) alvo = this.atual + passos[e.key];
    else if (e.key === 'Home') alvo = 0;
    else if (e.key === 'End') alvo = this.tamanho - 1;
    else if (e.key === 'Enter') {
      e.preventDefault();
      this.aoEscolher(this.atual);
      return;
    } else return;
    e.preventDefault();
    this.vaiPara(Math.max(0, Math.min(this.tamanho - 1, alvo)), false);
  }
}
