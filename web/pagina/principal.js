// The page: the desktop's workbench in a browser, on the same engine. The engine runs twice: here,
// for the rules the editor follows while one types (highlighting, encodings, names), and in a worker,
// for the assemblies, so the page never waits for one.
/* global BrivoxMotor */
import {Sessao, preferencias} from './armazenamento.js';
import {Editor} from './editor.js';
import {elementosExplicacao} from './explicacao.js';
import {Mapa} from './mapa.js';
import {criaMotor} from './motor.js';

const $ = (id) => document.getElementById(id);
const perguntaModificado = 'O Arquivo foi modificado. Deseja Salvar?';
const esperaVerificacao = 300;  // ms without a key before the text is checked

function bytesDoBase64(texto) {
  const s = atob(texto.trim());
  const b = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) b[i] = s.charCodeAt(i);
  return b;
}

function baixa(nome, bytes) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  a.download = nome;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

// A modal question or notice; resolves with the value of the button pressed ('cancelar' on Esc).
function caixa(id, texto, padrao) {
  const d = $(id);
  d.querySelector('p').textContent = texto;
  d.returnValue = '';
  return new Promise((ok) => {
    d.addEventListener('close', () => ok(d.returnValue || padrao), {once: true});
    d.showModal();
  });
}
const pergunta = (texto) => caixa('caixaPergunta', texto, 'cancelar');
const aviso = (texto) => caixa('caixaAviso', texto, 'ok');

async function inicia() {
  const modulo = await WebAssembly.compile(bytesDoBase64($('motor-wasm').textContent));
  const motor = await criaMotor(BrivoxMotor, modulo);
  const {padrao, maquinas} = motor.maquinas();
  const maquinaDe = (indice) => maquinas.find((m) => m.indice === indice) ?? maquinas[0];

  // ---- The worker: one request at a time in order; each answer settles its own request.
  const trabalhador = new Worker(URL.createObjectURL(new Blob(
    [$('motor-js').textContent, '\n', $('trabalhador-js').textContent], {type: 'text/javascript'})));
  trabalhador.postMessage({modulo});
  let proximoPedido = 1;
  const aguardando = new Map();
  let msNoTrabalhador = 0;  // the worker's own time in the last answer
  trabalhador.onmessage = (e) => {
    const ok = aguardando.get(e.data.id);
    aguardando.delete(e.data.id);
    msNoTrabalhador = e.data.ms;
    ok?.(e.data.resultado);
  };
  const pede = (texto, maquina, completo) => new Promise((ok) => {
    const id = proximoPedido++;
    aguardando.set(id, ok);
    trabalhador.postMessage({id, texto, maquina, completo});
  });

  const estado = {
    nome: '',          // the source's file name; empty: never saved
    formato: 0,        // the form its file is in (engine's flags)
    maquina: padrao,
    modificado: false,
    versao: 0,         // of the text: one more on every change
    montagem: null,    // the last "Executar Montagem": {r, nomes}
    mensagens: [],     // the messages shown, with the failure last
    escolhida: -1,     // the message row chosen
    linhaCaret: 0,
  };
  const sessao = await new Sessao().abre();
  const guarda = () => sessao.guarda(() => ({
    texto: editor.texto, nome: estado.nome, formato: estado.formato, maquina: estado.maquina,
    modificado: estado.modificado, quando: Date.now(),
  }));
  const titulo = () => {
    document.title = (estado.nome ? 'Brivox Assembler - ' + estado.nome : 'Brivox Multi Assembler') +
      (estado.modificado ? ' *' : '');
  };
  const statusTexto = (t) => {
    $('statusTexto').textContent = t;
    $('statusTexto').title = t;
  };

  // ---- Machine selector, in the window's order.
  for (const m of maquinas) {
    const rotulo = document.createElement('label');
    const r = document.createElement('input');
    r.type = 'radio';
    r.name = 'maquina';
    r.value = String(m.indice);
    rotulo.append(r, ' ' + m.nome);
    $('botoesMaquina').append(rotulo);
    r.addEventListener('change', () => r.checked && escolheMaquina(m.indice));
  }
  const marcaMaquina = (indice) => {
    for (const r of document.querySelectorAll('input[name=maquina]')) r.checked = Number(r.value) === indice;
  };

  // ---- The map.
  const mapa = new Mapa($('mapa'), (endereco) => {
    const linha = editor.linhaQueGravou(endereco);
    if (linha === 0) {
      statusTexto(`Nenhuma linha da última montagem gravou o endereço ${endereco.toString(16).toUpperCase()}h`);
      return;
    }
    editor.vaiParaLinha(linha);
  });
  for (const r of document.querySelectorAll('input[name=modoMapa]')) {
    r.addEventListener('change', () => {
      if (r.checked) mapa.defineHexa(r.value === 'hexa');
    });
  }
  $('irPara').addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    const endereco = mapa.leEndereco($('irPara').value);
    if (mapa.vaiPara(endereco)) {
      statusTexto('');
      $('mapa').focus();
    } else {
      statusTexto(`Endereço fora do mapa: ${$('irPara').value.trim()}`);
    }
  });

  // ---- The messages: one item per line; the chosen one takes the Tab stop, the arrows move
  // between them, and a click or Enter takes the caret to its line.
  const lista = $('mensagens');
  const escolheMensagem = (i, vai) => {
    const itens = lista.children;
    if (i < 0 || i >= itens.length) return;
    for (const li of itens) {
      li.removeAttribute('aria-current');
      li.tabIndex = -1;
    }
    itens[i].setAttribute('aria-current', 'true');
    itens[i].tabIndex = 0;
    estado.escolhida = i;
    const m = estado.mensagens[i];
    if (explicada) mostraExplicacao(m);
    if (vai && m.linha > 0) editor.vaiParaLinha(m.linha);
    else itens[i].focus();
  };
  lista.addEventListener('click', (e) => {
    const li = e.target.closest('li');
    if (li) escolheMensagem([...lista.children].indexOf(li), true);
  });
  lista.addEventListener('keydown', (e) => {
    const i = [...lista.children].indexOf(e.target);
    const passos = {ArrowDown: 1, ArrowUp: -1};
    if (i < 0) return;
    if (e.key in passos) {
      e.preventDefault();
      escolheMensagem(Math.max(0, Math.min(lista.children.length - 1, i + passos[e.key])), false);
    } else if (e.key === 'Home' || e.key === 'End') {
      e.preventDefault();
      escolheMensagem(e.key === 'Home' ? 0 : lista.children.length - 1, false);
    } else if (e.key === 'Enter') {
      e.preventDefault();
      escolheMensagem(i, true);
    }
  });
  const mostraMensagens = (r) => {
    estado.mensagens = r.mensagens.slice();
    if (r.status === 2) {
      estado.mensagens.push({linha: 0, tipo: 'falha', codigo: r.codigoFalha, texto: r.falha, exibida: r.falha});
    }
    const itens = estado.mensagens.map((m, i) => {
      const li = document.createElement('li');
      li.className = m.tipo;
      li.tabIndex = i === 0 ? 0 : -1;
      li.textContent = m.exibida;
      return li;
    });
    lista.replaceChildren(...itens);
    estado.escolhida = -1;
    // An explanation open stays: it is of a kind of message, which the new messages may still hold.
    editor.marcaMensagens(r.mensagens);
  };
  // The explanation of a message, as the window's help shows it: its line above the text of its kind.
  let explicada = null;  // the message explained in the panel, while it is open
  const mostraExplicacao = (m) => {
    explicada = m;
    const e = m ? motor.explicacao(m.codigo) : null;
    const titulo = $('tituloAjuda'), texto = $('textoAjuda');
    texto.replaceChildren();
    titulo.textContent = 'Ajuda da mensagem' + (e ? ' ' + e.codigo : '');
    $('mensagemExplicada').textContent = m ? m.exibida.trim() : 'Escolha uma mensagem da Saída de Avisos.';
    if (e) texto.append(...elementosExplicacao(e));
    else if (m) texto.textContent = 'Esta mensagem não tem explicação.';
    // The panel takes height from the editor when it opens: the caret's line stays in view.
    if ($('explicacao').hidden) editor.mostraCaret();
    $('explicacao').hidden = false;
    $('explicacao').scrollTop = 0;
    // On a narrow screen the panel comes below the messages: brought into view as it opens.
    $('explicacao').scrollIntoView({block: 'nearest'});
  };
  const fechaExplicacao = () => {
    explicada = null;
    $('explicacao').hidden = true;
  };
  $('fecharAjuda').addEventListener('click', () => {
    fechaExplicacao();
    $('explicar').focus();
  });
  // Esc closes it wherever the keyboard is (the editor, a message row, the panel), but in the
  // editor's own find bar, which Esc closes first.
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || $('explicacao').hidden || document.querySelector('dialog[open]')) return;
    if (document.activeElement?.closest('.cm-panels')) return;
    e.preventDefault();
    e.stopPropagation();
    const dentro = $('explicacao').contains(document.activeElement);
    fechaExplicacao();
    if (dentro || document.activeElement === document.body) $('explicar').focus();
  }, true);
  // F1 or the button: the message of the row in focus; in the editor, the one of the caret's line; else
  // the row chosen, or the first message that names a line.
  const explica = () => {
    const emFoco = [...lista.children].indexOf(document.activeElement);
    let m = estado.mensagens[emFoco];
    if (!m && editor.view.hasFocus) m = estado.mensagens.find((x) => x.linha === estado.linhaCaret);
    m ??= estado.mensagens[estado.escolhida] ?? estado.mensagens.find((x) => x.linha > 0) ?? estado.mensagens[0];
    mostraExplicacao(m);
  };
  $('explicar').addEventListener('click', explica);

  // ---- Checking as one types, and the button's assembly.
  let relogio = 0;
  const verifica = async () => {
    const versao = estado.versao, maquina = estado.maquina;
    const r = await pede(editor.texto, maquina, false);
    // The text or the machine changed meanwhile: a newer check is on its way.
    if (versao !== estado.versao || maquina !== estado.maquina) return;
    mostraMensagens(r);
    ++contagem.verificacoes;
  };
  let verificaAoDigitar = true;  // off only for the speed figures' floor: the same keys unchecked
  const agendaVerificacao = () => {
    clearTimeout(relogio);
    if (verificaAoDigitar) relogio = setTimeout(verifica, esperaVerificacao);
  };
  // ms: from the request to the result shown, the worker's part, and the part after the answer's arrival
  let tempoUltimaMontagem = null;
  const contagem = {montagens: 0, verificacoes: 0};
  const monta = async () => {
    let r, versao, maquina, inicio;
    do {
      versao = estado.versao;
      maquina = estado.maquina;
      inicio = performance.now();
      r = await pede(editor.texto, maquina, true);
    } while (versao !== estado.versao || maquina !== estado.maquina);
    const chegada = performance.now();
    clearTimeout(relogio);
    const m = maquinaDe(maquina);
    estado.montagem = {r, nomes: motor.nomesSaidas(estado.nome, maquina)};
    mostraMensagens(r);
    editor.defineListagem(r, m.tamanho > 256 ? 4 : 2);
    mapa.define({memoria: r.memoria, gravados: r.gravados, tamanho: maquinaDe(estado.maquina).tamanho});
    mapa.escolhe(estado.linhaCaret > 0 ? editor.enderecosDaLinha(estado.linhaCaret) : []);
    $('baixarMem').disabled = $('baixarMap').disabled = r.status !== 0;
    $('baixarLst').disabled = r.status === 2;
    statusTexto(r.status === 0 ? `Prontos para baixar: ${estado.montagem.nomes.mem} e ${estado.montagem.nomes.map}` : '');
    tempoUltimaMontagem = {total: performance.now() - inicio, noTrabalhador: msNoTrabalhador, naPagina: performance.now() - chegada};
    ++contagem.montagens;
    return r;
  };
  const esqueceMontagem = () => {
    estado.montagem = null;
    $('baixarMem').disabled = $('baixarMap').disabled = $('baixarLst').disabled = true;
  };
  $('montar').addEventListener('click', () => monta());
  $('baixarMem').addEventListener('click', () => baixa(estado.montagem.nomes.mem, estado.montagem.r.arquivoMem));
  $('baixarMap').addEventListener('click', () => baixa(estado.montagem.nomes.map, estado.montagem.r.arquivoMap));
  $('baixarLst').addEventListener('click', () => baixa(estado.montagem.nomes.lst, estado.montagem.r.listagem));

  // ---- The editor.
  const teclas = [
    {key: 'Mod-Enter', run: () => (monta(), true)},
  ];
  const editor = new Editor($('editor'), {
    motor,
    maquina: estado.maquina,
    teclas,
    aoMudar: () => {
      ++estado.versao;
      // Modified while the text differs from the one last opened or saved, as in the desktop.
      const modificado = editor.modificado;
      if (modificado !== estado.modificado) {
        estado.modificado = modificado;
        titulo();
      }
      guarda();
      agendaVerificacao();
    },
    aoExplicar: (m) => mostraExplicacao(m),
    aoMoverCaret: (u) => {
      const head = u.state.selection.main.head;
      const l = u.state.doc.lineAt(head);
      $('statusLinha').textContent = 'Linha: ' + l.number;
      $('statusColuna').textContent = 'Coluna: ' + (head - l.from + 1);
      // Only when the caret comes onto another line: typing on one line leaves the map where the user
      // may have scrolled it.
      if (l.number !== estado.linhaCaret) {
        estado.linhaCaret = l.number;
        mapa.escolhe(editor.enderecosDaLinha(l.number));
      }
    },
  });

  // verifica: the text is checked again for the new machine (a choice of the user's; a text just
  // opened shows no message until it is edited or assembled, as in the desktop).
  function escolheMaquina(indice, verifica = true) {
    estado.maquina = indice;
    marcaMaquina(indice);
    editor.defineMaquina(indice);
    mapa.define({tamanho: maquinaDe(indice).tamanho});
    guarda();
    if (verifica) agendaVerificacao();
  }

  // A new text in the editor: from a file, an example, or the storage.
  const trocaTexto = (texto, {nome, formato, maquina, modificado}) => {
    editor.trocaTexto(texto, !modificado);
    ++estado.versao;
    estado.nome = nome;
    estado.formato = formato;
    estado.modificado = modificado;
    estado.linhaCaret = 0;
    if (maquina >= 0) escolheMaquina(maquina, false);
    clearTimeout(relogio);
    mostraMensagens({mensagens: [], status: 0});
    esqueceMontagem();
    titulo();
    guarda();
    $('statusLinha').textContent = 'Linha: 1';
    $('statusColuna').textContent = 'Coluna: 1';
  };

  // ---- Files.
  const nomeParaSalvar = () => estado.nome || 'programa.' + (maquinaDe(estado.maquina).extensoes[0] ?? 'txt');
  const salva = async () => {
    const feita = motor.codifica(editor.texto, estado.formato);
    if (feita.bytes.length > motor.tamanhoMaximo) {
      await aviso(motor.mensagemFonteGrande);
      return false;
    }
    estado.nome = nomeParaSalvar();
    baixa(estado.nome, feita.bytes);
    estado.formato = feita.formato;
    estado.modificado = false;
    editor.marcaSalvo();
    titulo();
    guarda();
    return true;
  };
  // Before the text is replaced: the unsaved changes are saved, dropped, or the replacing is off.
  const podeTrocarTexto = async () => {
    if (!estado.modificado) return true;
    const resposta = await pergunta(perguntaModificado);
    if (resposta === 'sim') return salva();
    return resposta === 'nao';
  };
  // maquina: the machine the text is for; by default the one its extension names, if any.
  const abreBytes = async (nome, bytes, maquina = motor.maquinaDoNome(nome)) => {
    if (bytes.length > motor.tamanhoMaximo) {
      await aviso(motor.mensagemFonteGrande);
      return;
    }
    const lida = motor.decodifica(bytes);
    trocaTexto(lida.texto, {nome, formato: lida.formato, maquina, modificado: false});
    statusTexto('');
    editor.view.focus();
  };
  $('salvar').addEventListener('click', () => salva());
  $('abrir').addEventListener('click', async () => {
    if (await podeTrocarTexto()) $('arquivo').click();
  });
  $('arquivo').addEventListener('change', async () => {
    const f = $('arquivo').files[0];
    $('arquivo').value = '';
    if (!f) return;
    // A huge file is refused before it is read.
    if (f.size > motor.tamanhoMaximo) {
      await aviso(motor.mensagemFonteGrande);
      return;
    }
    await abreBytes(f.name, new Uint8Array(await f.arrayBuffer()));
  });
  const exemplos = JSON.parse($('dados-exemplos').textContent);
  for (const {nome} of exemplos) {
    const o = document.createElement('option');
    o.value = o.textContent = nome;
    $('exemplos').append(o);
  }
  // An example comes with its machine (see monta_site.mjs), even when its extension names none.
  $('exemplos').addEventListener('change', async () => {
    const e = exemplos.find((x) => x.nome === $('exemplos').value);
    $('exemplos').value = '';
    if (e && (await podeTrocarTexto())) await abreBytes(e.nome, bytesDoBase64(e.bytes), e.maquina);
  });

  // ---- View: listing column, zoom, About.
  const mostraListagem = (mostra) => {
    $('listagem').setAttribute('aria-pressed', String(mostra));
    editor.mostraListagem(mostra);
    preferencias.grava('listagem', mostra);
  };
  $('listagem').addEventListener('click', () => mostraListagem($('listagem').getAttribute('aria-pressed') !== 'true'));
  let zoom = preferencias.le('zoom', 14);
  const aplicaZoom = (z) => {
    zoom = Math.max(8, Math.min(40, z));
    document.documentElement.style.setProperty('--zoom', zoom + 'px');
    preferencias.grava('zoom', zoom);
    editor.view.requestMeasure();
  };
  $('sobreVersao').textContent = 'Versão ' + motor.versao;
  $('sobre').addEventListener('click', () => $('caixaSobre').showModal());

  // Keys of the whole page; they come before the editor's own.
  window.addEventListener('keydown', (e) => {
    if (document.querySelector('dialog[open]')) return;
    const ctrl = e.ctrlKey || e.metaKey;
    let acao = null;
    if (e.key === 'F9' || (ctrl && e.key === 'Enter')) acao = monta;
    else if (e.key === 'F1') acao = explica;
    else if (ctrl && !e.shiftKey && (e.key === 'o' || e.key === 'O')) acao = () => $('abrir').click();
    else if (ctrl && !e.shiftKey && (e.key === 's' || e.key === 'S')) acao = salva;
    else if (ctrl && !e.shiftKey && (e.key === 'l' || e.key === 'L')) acao = () => $('listagem').click();
    else if (ctrl && (e.key === '+' || e.key === '=')) acao = () => aplicaZoom(zoom + 1);
    else if (ctrl && e.key === '-') acao = () => aplicaZoom(zoom - 1);
    else if (ctrl && e.key === '0') acao = () => aplicaZoom(14);
    if (!acao) return;
    e.preventDefault();
    e.stopPropagation();
    acao();
  }, true);
  const guardaJa = () => sessao.guardaJa();
  window.addEventListener('pagehide', guardaJa);
  document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && guardaJa());
  window.addEventListener('beforeunload', (e) => {
    guardaJa();
    if (!estado.modificado) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // ---- Back to where the last visit left off.
  const guardado = await sessao.le();
  aplicaZoom(zoom);
  // The columns before the text, so that its lines are measured once, at their width.
  mostraListagem(preferencias.le('listagem', false));
  if (guardado) {
    trocaTexto(guardado.texto, {
      nome: guardado.nome ?? '', formato: guardado.formato ?? 0,
      maquina: maquinaDe(guardado.maquina ?? padrao).indice, modificado: !!guardado.modificado,
    });
    if (guardado.texto) agendaVerificacao();
  } else {
    escolheMaquina(padrao, false);
    titulo();
  }
  editor.view.focus();
  document.body.dataset.pronto = 'sim';
  // For the page's tests and speed figures.
  globalThis.brivoxPagina = {
    monta, contagem, texto: () => editor.texto, tempoUltimaMontagem: () => tempoUltimaMontagem,
    defineTexto: (texto, maquina) => trocaTexto(texto, {nome: '', formato: 0, maquina, modificado: true}),
    verificaAoDigitar: (ligada) => {
      verificaAoDigitar = ligada;
      if (!ligada) clearTimeout(relogio);
    },
  };
}

inicia().catch((e) => {
  document.body.dataset.pronto = 'falha';
  $('statusTexto').textContent = 'Falha ao iniciar a página: ' + e;
  throw e;
});
