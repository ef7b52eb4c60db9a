// The engine compiled to WebAssembly, as the page and its worker call it. Every answer of the module
// is one buffer, copied out here; inputs are copied into its memory and freed after the call.

const utf8 = new TextEncoder();
const deUtf8 = new TextDecoder();

// An instance of the module for an already compiled WebAssembly.Module: nothing is fetched, so the
// page works from a folder on disk too. fabrica: the loader's factory (BrivoxMotor).
export async function criaMotor(fabrica, modulo) {
  const m = await fabrica({
    instantiateWasm(imports, pronto) {
      WebAssembly.instantiate(modulo, imports).then((instancia) => pronto(instancia));
      return {};
    },
  });
  return new Motor(m);
}

// Reads the packed answers: little-endian u32 numbers, and texts or bytes after their length.
class Leitor {
  constructor(bytes) {
    this.bytes = bytes;
    this.dados = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.pos = 0;
  }
  u32() {
    const v = this.dados.getUint32(this.pos, true);
    this.pos += 4;
    return v;
  }
  bytesSeguintes() {
    const n = this.u32();
    // A copy of its own, aligned for the typed arrays made over it.
    const b = this.bytes.slice(this.pos, this.pos + n);
    this.pos += n;
    return b;
  }
  texto() {
    return deUtf8.decode(this.bytesSeguintes());
  }
}

export const tiposMensagem = ['erro', 'aviso', 'nota', 'falha'];

export class Motor {
  constructor(m) {
    this.m = m;
  }

  #chama(funcao, entrada, ...args) {
    const m = this.m;
    const p = m._malloc(Math.max(1, entrada.length));
    try {
      m.HEAPU8.set(entrada, p);
      return funcao(p, entrada.length, ...args);
    } finally {
      m._free(p);
    }
  }
  #saida() {
    const p = this.m._bx_saida();
    return this.m.HEAPU8.slice(p, p + this.m._bx_tamanho_saida());
  }

  // One assembly of the bytes (a file's, or the editor's text in UTF-8) for the selector index.
  // completo: also the image, each line's record and the three files (the button's assembly).
  monta(bytes, maquina, completo) {
    this.#chama(this.m._bx_monta, bytes, maquina, completo ? 1 : 0);
    return leResultado(this.#saida());
  }

  // The highlighter's stretches of one line of the editor: [start, length, class] triples, in the
  // line's UTF-16 units. Each unit outside ASCII goes in as 'x', as the engine asks.
  realce(maquina, linha) {
    const bytes = new Uint8Array(linha.length);
    for (let i = 0; i < linha.length; ++i) {
      const c = linha.charCodeAt(i);
      bytes[i] = c < 0x80 ? c : 0x78;
    }
    this.#chama((p, n) => this.m._bx_realce(maquina, p, n), bytes);
    const s = this.#saida();
    return new Uint32Array(s.buffer, s.byteOffset, s.byteLength / 4);
  }

  // The machines in the selector's order, and the index of the one chosen at start.
  maquinas() {
    this.m._bx_maquinas();
    const l = new Leitor(this.#saida());
    const padrao = l.u32();
    const maquinas = [];
    for (let n = l.u32(); n > 0; --n) {
      const indice = l.u32(), tamanho = l.u32(), nome = l.texto(), extensoes = l.texto();
      maquinas.push({indice, tamanho, nome, extensoes: extensoes ? extensoes.split(' ') : []});
    }
    return {padrao, maquinas};
  }

  // The selector index of the machine a file name's extension names, or -1.
  maquinaDoNome(nome) {
    return this.#chama(this.m._bx_maquina_do_nome, utf8.encode(nome));
  }

  // The names of the image, the symbol listing and the assembly listing of a source (nome empty: a
  // text never saved).
  nomesSaidas(nome, maquina) {
    this.#chama((p, n) => this.m._bx_nomes_saidas(p, n, maquina), utf8.encode(nome));
    const [mem, map, lst] = deUtf8.decode(this.#saida()).split('\n');
    return {mem, map, lst};
  }

  get tamanhoMaximo() {
    return this.m._bx_tamanho_maximo();
  }
  get versao() {
    this.m._bx_versao();
    return deUtf8.decode(this.#saida());
  }
  get mensagemFonteGrande() {
    this.m._bx_mensagem_fonte_grande();
    return deUtf8.decode(this.#saida());
  }

  // The explanation of the kind of message of a short code (see explicacaoDoCodigo), or null for an
  // unknown code.
  explicacao(codigo) {
    this.#chama(this.m._bx_explicacao, utf8.encode(codigo));
    const s = this.#saida();
    if (s.length === 0) return null;
    const l = new Leitor(s);
    const e = {codigo: l.texto(), tipo: l.texto(), modelo: l.texto(), significado: l.texto(), causas: []};
    for (let n = l.u32(); n > 0; --n) e.causas.push(l.texto());
    e.comoResolver = l.texto();
    e.semExemplos = l.texto();
    e.grupos = [];
    for (let n = l.u32(); n > 0; --n) {
      e.grupos.push({maquinas: l.texto(), errado: l.texto(), notaErrado: l.texto(), corrigido: l.texto(),
        notaCorrigido: l.texto()});
    }
    return e;
  }

  // A file's bytes as the editor's text, and the form it was in.
  decodifica(bytes) {
    this.#chama(this.m._bx_decodifica, bytes);
    const s = this.#saida();
    return {formato: s[0], texto: deUtf8.decode(s.subarray(1))};
  }

  // The editor's text as the file's bytes, in the form given or in UTF-8 when that form cannot hold
  // it; formato: the form actually written.
  codifica(texto, formato) {
    this.#chama((p, n) => this.m._bx_codifica(p, n, formato), utf8.encode(texto));
    const s = this.#saida();
    return {formato: s[0], bytes: s.subarray(1)};
  }
}

export function leResultado(bytes) {
  const l = new Leitor(bytes);
  const r = {status: l.u32(), numErros: l.u32(), mensagens: []};
  for (let n = l.u32(); n > 0; --n) {
    const linha = l.u32(), tipo = tiposMensagem[l.u32()], codigo = l.texto(), texto = l.texto(), exibida = l.texto();
    r.mensagens.push({linha, tipo, codigo, texto, exibida});
  }
  r.falha = l.texto();
  r.codigoFalha = l.texto();
  r.memoria = l.bytesSeguintes();
  r.gravados = l.bytesSeguintes();
  const b = l.bytesSeguintes();
  r.enderecoLinha = new Float64Array(b.buffer, 0, b.byteLength / 8);
  const i = l.bytesSeguintes();
  r.inicioBytes = new Uint32Array(i.buffer, 0, i.byteLength / 4);
  const e = l.bytesSeguintes();
  r.enderecos = new Uint16Array(e.buffer, 0, e.byteLength / 2);
  r.valores = l.bytesSeguintes();
  r.arquivoMem = l.bytesSeguintes();
  r.arquivoMap = l.bytesSeguintes();
  r.listagem = l.bytesSeguintes();
  return r;
}

// The result of an assembly that could not run to its end, with its failure's text.
export function resultadoDeFalha(falha) {
  const vazio = () => new Uint8Array(0);
  return {
    status: 2, numErros: 0, mensagens: [], falha, codigoFalha: '', memoria: vazio(), gravados: vazio(),
    enderecoLinha: new Float64Array(0), inicioBytes: new Uint32Array(1), enderecos: new Uint16Array(0),
    valores: vazio(), arquivoMem: vazio(), arquivoMap: vazio(), listagem: vazio(),
  };
}

// The buffers of a result, to hand them to another thread without a copy.
export function buffersDe(r) {
  return [r.memoria, r.gravados, r.enderecoLinha, r.inicioBytes, r.enderecos, r.valores, r.arquivoMem, r.arquivoMap,
    r.listagem].map((a) => a.buffer);
}
