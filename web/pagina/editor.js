// The source editor (CodeMirror 6): line numbers, the caret's line, the engine's highlighting for the
// chosen machine, undo and redo, find and replace, Enter keeping the indentation, the marks of the
// messages and the listing column of the last assembly.
import {defaultKeymap, history, historyKeymap, insertTab} from '@codemirror/commands';
import {lintGutter, setDiagnostics} from '@codemirror/lint';
import {highlightSelectionMatches, search, searchKeymap, openSearchPanel} from '@codemirror/search';
import {Compartment, EditorSelection, EditorState, RangeSet, RangeSetBuilder, StateEffect, StateField} from '@codemirror/state';
import {
  Decoration, EditorView, GutterMarker, ViewPlugin, drawSelection, gutter, highlightActiveLine,
  highlightActiveLineGutter, keymap, lineNumbers,
} from '@codemirror/view';

const frases = {
  'Find': 'Localizar',
  'Replace': 'Substituir',
  'next': 'próxima',
  'previous': 'anterior',
  'all': 'todas',
  'match case': 'maiúsculas e minúsculas',
  'regexp': 'expressão regular',
  'by word': 'palavra inteira',
  'replace': 'substituir',
  'replace all': 'substituir todas',
  'close': 'fechar',
  'current match': 'ocorrência atual',
  'on line': 'na linha',
  'replaced match on line $': 'substituída a ocorrência da linha $',
  'replaced $ matches': 'substituídas $ ocorrências',
  'Go to line': 'Ir para a linha',
  'go': 'ir',
  'Diagnostics': 'Mensagens',
  'No diagnostics': 'Nenhuma mensagem',
};

// ---- Highlighting: each line in view is classed by the engine, for the machine chosen.

const categorias = ['mnemonico', 'diretiva', 'registrador', 'marca', 'numero', 'texto', 'rotulo', 'comentario'];
const marcasCategoria = categorias.map((c) => Decoration.mark({class: 'cx-' + c}));

function realceDaMaquina(motor, maquina) {
  const jaClassificadas = new Map();  // line text -> its stretches, for this machine
  const faixas = (texto) => {
    let f = jaClassificadas.get(texto);
    if (!f) {
      if (jaClassificadas.size > 20000) jaClassificadas.clear();
      f = motor.realce(maquina, texto).slice();
      jaClassificadas.set(texto, f);
    }
    return f;
  };
  const decora = (view) => {
    const b = new RangeSetBuilder();
    const doc = view.state.doc;
    for (const {from, to} of view.visibleRanges) {
      for (let pos = from; pos <= to;) {
        const linha = doc.lineAt(pos);
        const f = faixas(linha.text);
        for (let i = 0; i < f.length; i += 3)
          b.add(linha.from + f[i], linha.from + f[i] + f[i + 1], marcasCategoria[f[i + 2]]);
        pos = linha.to + 1;
      }
    }
    return b.finish();
  };
  return ViewPlugin.fromClass(class {
    constructor(view) {
      this.decorations = decora(view);
    }
    update(u) {
      if (u.docChanged || u.viewportChanged) this.decorations = decora(u.view);
    }
  }, {decorations: (v) => v.decorations});
}

// ---- The caret blinks by a timer, not by CodeMirror's endless CSS animation: an animation that never
// ends keeps the browser drawing frames at the screen's pace, and every key then waits for the next
// of them (up to a whole frame) before it shows.

const meioPiscar = 600;  // ms shown, then as long hidden

const piscaCursor = ViewPlugin.fromClass(class {
  constructor(view) {
    this.view = view;
    this.relogio = 0;
    this.reinicia();
  }
  update(u) {
    if (u.selectionSet || u.docChanged || u.focusChanged) this.reinicia();
  }
  camada() {
    return this.view.scrollDOM.querySelector(':scope > .cm-cursorLayer');
  }
  // Shown again at once, as after every key; blinking only while the editor has the focus.
  reinicia() {
    clearInterval(this.relogio);
    this.relogio = 0;
    this.camada()?.classList.remove('apagado');
    if (this.view.hasFocus) this.relogio = setInterval(() => this.camada()?.classList.toggle('apagado'), meioPiscar);
  }
  destroy() {
    clearInterval(this.relogio);
  }
});

// ---- The listing column: each line's address and first bytes, from the last assembly; a line
// edited since then shows them faint. The records travel with their lines through the edits.

const bytesNaColuna = 4;

function hexa(v, digitos) {
  return v.toString(16).toUpperCase().padStart(digitos, '0');
}

// A line's record, read from the assembly's result when shown: line k of the result r, the line's
// text when it was assembled, and the digits of an address on that machine.
class RegistroLinha {
  constructor(r, k, texto, digitos) {
    this.r = r;
    this.k = k;
    this.texto = texto;
    this.digitos = digitos;
  }
  get endereco() {
    return this.r.enderecoLinha[this.k];
  }
  get numBytes() {
    return this.r.inicioBytes[this.k + 1] - this.r.inicioBytes[this.k];
  }
  // The j-th byte the line stored: [address, value].
  byte(j) {
    const i = this.r.inicioBytes[this.k] + j;
    return [this.r.enderecos[i], this.r.valores[i]];
  }
  gravou(endereco) {
    for (let i = this.r.inicioBytes[this.k]; i < this.r.inicioBytes[this.k + 1]; ++i)
      if (this.r.enderecos[i] === endereco) return true;
    return false;
  }
}

class MarcaListagem extends GutterMarker {
  constructor(registro, desatualizada) {
    super();
    this.registro = registro;
    this.desatualizada = desatualizada;
  }
  eq(o) {
    return o.registro === this.registro && o.desatualizada === this.desatualizada;
  }
  toDOM() {
    const g = this.registro, n = g.numBytes, d = g.digitos;
    const s = document.createElement('span');
    let t = hexa(g.endereco, d);
    for (let j = 0; j < Math.min(n, bytesNaColuna); ++j) t += ' ' + hexa(g.byte(j)[1], 2);
    if (n > bytesNaColuna) t += '\u2026';
    s.textContent = t;
    // The tip: every byte, in rows of 8 with the address of each row's first.
    const linhas = [];
    for (let j = 0; j < n; j += 8) {
      const fileira = [];
      for (let i = j; i < Math.min(n, j + 8); ++i) fileira.push(hexa(g.byte(i)[1], 2));
      linhas.push(hexa(g.byte(j)[0], d) + '  ' + fileira.join(' '));
    }
    s.title = (linhas.join('\n') || t) + (this.desatualizada ? '\n(linha alterada depois da montagem)' : '');
    if (this.desatualizada) s.className = 'desatualizada';
    return s;
  }
}

const defineListagem = StateEffect.define();

const campoListagem = StateField.define({
  create: () => RangeSet.empty,
  update(marcas, tr) {
    for (const e of tr.effects) if (e.is(defineListagem)) return e.value;
    if (!tr.docChanged) return marcas;
    marcas = marcas.map(tr.changes);
    // The lines the change touched: faint unless their text is back to what was assembled.
    const doc = tr.state.doc;
    tr.changes.iterChangedRanges((_a, _b, de, ate) => {
      const inicio = doc.lineAt(de).from, fim = doc.lineAt(ate).to;
      const trocas = [];
      marcas.between(inicio, fim, (from, _to, m) => {
        const desatualizada = doc.lineAt(from).text !== m.registro.texto;
        if (desatualizada !== m.desatualizada) trocas.push(new MarcaListagem(m.registro, desatualizada).range(from));
      });
      if (trocas.length)
        marcas = marcas.update({add: trocas, filter: (from, _to, m) => !trocas.some((t) => t.from === from && t.value.registro === m.registro)});
    });
    return marcas;
  },
});

const colunaListagem = gutter({
  class: 'cm-listagem',
  markers: (v) => v.state.field(campoListagem),
});

// The records of an assembly's result for the document it assembled.
function marcasDoResultado(doc, r, digitos) {
  const b = new RangeSetBuilder();
  const n = Math.min(doc.lines, r.enderecoLinha.length);
  for (let k = 0; k < n; ++k) {
    if (Number.isNaN(r.enderecoLinha[k])) continue;
    const linha = doc.line(k + 1);
    b.add(linha.from, linha.from, new MarcaListagem(new RegistroLinha(r, k, linha.text, digitos), false));
  }
  return b.finish();
}

// ---- Enter keeps the blanks that lead the line, up to the caret, as the desktop editor does.

function novaLinhaComRecuo({state, dispatch}) {
  dispatch(state.update(state.changeByRange((r) => {
    const linha = state.doc.lineAt(r.from);
    const recuo = /^[ \t]*/.exec(linha.text.slice(0, r.from - linha.from))[0];
    return {
      changes: {from: r.from, to: r.to, insert: '\n' + recuo},
      range: EditorSelection.cursor(r.from + 1 + recuo.length),
    };
  }), {scrollIntoView: true, userEvent: 'input'}));
  return true;
}

export class Editor {
  // aoMudar(update): every change of the text; aoMoverCaret(update): the caret or selection moved;
  // aoExplicar(mensagem): the button of a mark's tooltip.
  constructor(elemento, {motor, maquina, aoMudar, aoMoverCaret, aoExplicar, teclas}) {
    this.motor = motor;
    this.aoExplicar = aoExplicar;
    this.maquina = maquina;
    this.listagemVisivel = false;
    this.realce = new Compartment();
    this.listagem = new Compartment();
    this.tema = new Compartment();
    this.escuro = matchMedia('(prefers-color-scheme: dark)');
    this.escuro.addEventListener('change', () =>
      this.view.dispatch({effects: this.tema.reconfigure(EditorView.darkTheme.of(this.escuro.matches))}));
    this.extensoesFixas = [
      EditorState.phrases.of(frases),
      lineNumbers(),
      highlightActiveLineGutter(),
      highlightActiveLine(),
      drawSelection(),
      piscaCursor,
      history(),
      search({top: true}),
      highlightSelectionMatches(),
      lintGutter(),
      campoListagem,
      EditorView.lineWrapping,
      EditorView.contentAttributes.of({'aria-label': 'Código Fonte', spellcheck: 'false', autocapitalize: 'off'}),
      keymap.of([
        ...teclas,
        {key: 'Enter', run: novaLinhaComRecuo},
        {key: 'Tab', run: insertTab},
        {key: 'Mod-h', run: openSearchPanel},
        ...searchKeymap,
        ...historyKeymap,
        ...defaultKeymap,
      ]),
      EditorView.updateListener.of((u) => {
        if (u.docChanged) aoMudar(u);
        if (u.selectionSet || u.docChanged) aoMoverCaret(u);
      }),
    ];
    this.view = new EditorView({parent: elemento, state: this.#estado('')});
    this.salvo = this.view.state.doc;
  }

  #estado(texto) {
    return EditorState.create({
      doc: texto,
      extensions: [
        this.extensoesFixas,
        this.listagem.of(this.listagemVisivel ? colunaListagem : []),
        this.tema.of(EditorView.darkTheme.of(this.escuro.matches)),
        this.realce.of(realceDaMaquina(this.motor, this.maquina)),
      ],
    });
  }

  get texto() {
    return this.view.state.doc.toString();
  }

  // A new text, with nothing to undo back into the old one, no marks and no listing. salvo: the text
  // is the one last opened or saved (false: that one is unknown, as for a text restored modified).
  trocaTexto(texto, salvo) {
    this.view.setState(this.#estado(texto));
    this.salvo = salvo ? this.view.state.doc : null;
  }

  // The text now is the one last opened or saved.
  marcaSalvo() {
    this.salvo = this.view.state.doc;
  }

  // Whether the text differs from the one last opened or saved: a letter typed and erased, or undone,
  // leaves it equal. Cheap on every key: texts of different lengths or line counts differ at once, and
  // the parts an edit left shared are not compared.
  get modificado() {
    return !this.salvo || !this.view.state.doc.eq(this.salvo);
  }

  defineMaquina(maquina) {
    this.maquina = maquina;
    this.view.dispatch({effects: this.realce.reconfigure(realceDaMaquina(this.motor, maquina))});
  }

  mostraListagem(mostra) {
    this.listagemVisivel = mostra;
    this.view.dispatch({effects: this.listagem.reconfigure(mostra ? colunaListagem : [])});
    this.#medeDeNovo();
  }

  // The marks of the messages: the whole line, red for an error and amber for a warning, with the
  // message as its tooltip and a button there that explains it.
  marcaMensagens(mensagens) {
    const doc = this.view.state.doc;
    const diagnosticos = [];
    for (const m of mensagens) {
      if (m.linha < 1 || m.linha > doc.lines || (m.tipo !== 'erro' && m.tipo !== 'aviso')) continue;
      const l = doc.line(m.linha);
      diagnosticos.push({
        from: l.from, to: l.to, severity: m.tipo === 'erro' ? 'error' : 'warning', message: m.texto,
        renderMessage: () => this.#textoDaMarca(m),
      });
    }
    this.view.dispatch(setDiagnostics(this.view.state, diagnosticos));
  }

  // A mark's tooltip: the message, as text, and the button of its explanation.
  #textoDaMarca(m) {
    const s = document.createElement('span');
    const ajuda = document.createElement('button');
    ajuda.type = 'button';
    ajuda.className = 'cm-diagnosticAction';
    ajuda.textContent = 'Ajuda (F1)';
    ajuda.addEventListener('click', () => this.aoExplicar(m));
    s.append(m.texto, ' ', ajuda);
    return s;
  }

  defineListagem(resultado, digitos) {
    this.view.dispatch({effects: defineListagem.of(marcasDoResultado(this.view.state.doc, resultado, digitos))});
    this.#medeDeNovo();
  }

  // A column that widened narrows the text: wrapped lines change height, measured after the layout.
  #medeDeNovo() {
    requestAnimationFrame(() => this.view.requestMeasure());
  }

  // The addresses the line (from 1) stored in the last assembly.
  enderecosDaLinha(numero) {
    const l = this.view.state.doc.line(numero);
    const r = [];
    this.view.state.field(campoListagem).between(l.from, l.to, (_f, _t, m) => {
      for (let j = 0; j < m.registro.numBytes; ++j) r.push(m.registro.byte(j)[0]);
    });
    return r;
  }

  // The line (from 1) whose bytes of the last assembly hold the address: the last one, when several
  // stored there; 0: none.
  linhaQueGravou(endereco) {
    let pos = -1;
    const iter = this.view.state.field(campoListagem).iter();
    for (; iter.value; iter.next())
      if (iter.value.registro.gravou(endereco)) pos = iter.from;
    return pos < 0 ? 0 : this.view.state.doc.lineAt(pos).number;
  }

  // The caret back in view, after the editor's box shrank (measured in the next frame).
  mostraCaret() {
    requestAnimationFrame(() => this.view.dispatch({effects: EditorView.scrollIntoView(this.view.state.selection.main.head)}));
  }

  vaiParaLinha(numero) {
    const l = this.view.state.doc.line(Math.max(1, Math.min(numero, this.view.state.doc.lines)));
    this.view.dispatch({selection: {anchor: l.from}, effects: EditorView.scrollIntoView(l.from, {y: 'center'})});
    this.view.focus();
  }
}
