#include "maquinas/virlo_codificador.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>

#include "base/literais.hpp"
#include "base/texto.hpp"
#include "maquinas/operandos.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {

struct Flag {
    std::string_view nome;
    uint8_t bit;
};
constexpr Flag flags[] = {{"N", 8}, {"Z", 4}, {"V", 2}, {"C", 1}};

// ---- What the size routine, the encoder and pass 1's settling share: the layout of a line and
// the formulas of its bytes.

// The general operands (register forms, immediates, addresses) of a group. JSR's link register
// counts as one: its size has always been counted so, though only R0 to R7 are accepted there.
std::size_t operandosGerais(GrupoVirlo g) {
    switch (g) {
    case GrupoVirlo::doisOperandos:
    case GrupoVirlo::subrotina: return 2;
    case GrupoVirlo::umOperando:
    case GrupoVirlo::salto: return 1;
    default: return 0;
    }
}

// Where the words of a line's general operands go, and the line's size, from whether each general
// operand adds a word (OperandoLido::palavra).
struct Disposicao {
    uint8_t tamanho;
    uint8_t palavra[2] = {};  // offset of general operand k's word, when it has one

    // The program counter, from the line's start, once operand k's word has been read: what a
    // symbolic displacement d(R7) is measured from. JSR's target is read last, at the line's end.
    uint8_t fimDaPalavra(const InstrucaoVirlo& i, std::size_t k) const {
        return i.grupo == GrupoVirlo::subrotina ? tamanho : static_cast<uint8_t>(palavra[k] + 2);
    }
};

// The two-operand group: the instruction word, then the words of the two in order.
Disposicao disposicaoDois(bool palavra0, bool palavra1) {
    const auto fim0 = static_cast<uint8_t>(palavra0 ? 4 : 2);
    return {static_cast<uint8_t>(fim0 + (palavra1 ? 2 : 0)), {2, fim0}};
}
// JSR: the target's word follows the instruction word; a link register that is no Rn (an error)
// still adds a word to the size, which nothing fills.
Disposicao disposicaoSubrotina(bool palavraLigacao, bool palavraAlvo) {
    return {static_cast<uint8_t>(2 + (palavraLigacao ? 2 : 0) + (palavraAlvo ? 2 : 0)), {0, 2}};
}
// One general operand: the instruction word, then its word; the row's size with it.
Disposicao disposicaoUm(const InstrucaoVirlo& i, bool palavra) {
    return {palavra ? static_cast<uint8_t>(i.tamanho) : uint8_t{2}, {2, 0}};
}

Disposicao disposicao(const InstrucaoVirlo& i, bool palavra0, bool palavra1) {
    switch (i.grupo) {
    case GrupoVirlo::doisOperandos: return disposicaoDois(palavra0, palavra1);
    case GrupoVirlo::subrotina: return disposicaoSubrotina(palavra0, palavra1);
    case GrupoVirlo::umOperando:
    case GrupoVirlo::salto: return disposicaoUm(i, palavra0);
    default: return {static_cast<uint8_t>(i.tamanho)};
    }
}

// The layout of the line as its general operands read (as leGerais reads them: a group that takes
// fewer leaves the rest unread, and the layout does not look at them).
Disposicao disposicao(const InstrucaoVirlo& i, const OperandoLido (&gerais)[2]) {
    return disposicao(i, gerais[0].palavra(), gerais[1].palavra());
}

// The field of a general operand: mode and register, and its word when it has one (written or,
// when its value is missing, left alone).
struct Campo {
    int modo = 5;  // absolute (R7) until the operand says otherwise
    int registrador = 7;
    bool registro = false;    // a register form
    bool temPalavra = false;  // an extra word follows, written or not
    std::optional<uint16_t> palavra;

    uint8_t bits() const { return static_cast<uint8_t>(modo * 8 + registrador); }
};

// A register form's field; mode 3 for d(R7) with a symbol in the two-operand group.
Campo campoRegistro(const OperandoLido& o, const InstrucaoVirlo& i) {
    Campo c;
    c.registro = true;
    c.modo = o.modo;
    c.registrador = o.registrador;
    c.temPalavra = o.palavra();
    if (o.tipo == TipoOperando::indexadoSimbolico && i.grupo == GrupoVirlo::doisOperandos) c.modo = 3;
    return c;
}

// Bytes 0 and 1 of the two-operand group: the source's mode and register straddle them.
uint8_t byte0DoisOperandos(const InstrucaoVirlo& i, const Campo& f) {
    return static_cast<uint8_t>(i.byte0 + f.modo * 2 + (f.registrador >> 2));
}
uint8_t byte1DoisOperandos(const Campo& f, const Campo& d) {
    return static_cast<uint8_t>(((f.registrador & 3) << 6) | d.bits());
}
// Byte 0 of SOB, RTS and JSR: the base plus a register.
uint8_t byteComRegistrador(const InstrucaoVirlo& i, int registrador) {
    return static_cast<uint8_t>(i.byte0 + registrador);
}

// The word of a field, high byte first, into the image or a settled line.
template <class Saida> void escrevePalavra(Saida& s, uint8_t deslocamento, const Campo& c) {
    if (c.palavra) s.palavra(deslocamento, *c.palavra);
}

// The general operands of the line, read into o; false when the line has not as many as its
// group takes.
inline bool leGerais(const InstrucaoVirlo& i, std::span<const std::string_view> operandos, OperandoLido (&o)[2]) {
    const std::size_t n = operandosGerais(i.grupo);
    if (n == 0) return true;
    if (operandos.size() != n) return false;
    o[0] = leOperando(operandos[0]);
    if (n == 2) o[1] = leOperando(operandos[1]);
    return true;
}

// ---- The encoder.

// One line being encoded. The operands are read as typed; messages quote them upper-cased, and
// only a message makes that copy.
struct Linha {
    ContextoCodificacao& ctx;
    const InstrucaoVirlo& instrucao;
    std::span<const std::string_view> operandos;
    int64_t posicao;
    int32_t indice;
    // For the check that the bytes written lie in the size counted: the end of the bytes written,
    // and whether a field or byte was left unwritten (its fault reported, here or by pass 2).
    int64_t fim = 0;
    bool incompleta = false;

    int64_t numero() const { return int64_t{indice} + 1; }
    void byte(int64_t deslocamento, uint8_t v) {
        ctx.emissor.byte(posicao + deslocamento, v);
        fim = std::max(fim, deslocamento + 1);
    }
    void palavra(int64_t deslocamento, uint16_t v) {
        ctx.emissor.palavra(posicao + deslocamento, v);
        fim = std::max(fim, deslocamento + 2);
    }
};

void erroComOperando(Linha& l, CodigoMensagem codigo, std::string_view texto, std::string_view op) {
    erro(l.ctx.diag, codigo, l.numero(), {texto, maiusculas(op)});
}

void operandoMalFormado(Linha& l, std::string_view op) {
    erroComOperando(l, CodigoMensagem::operandoMalFormado, "Operando mal formado: ", op);
}

// Whether pass 2's symbol-use check reported the operand already.
bool jaRelatadoComoSimbolo(const Linha& l, std::string_view op) {
    return usoDeSimboloIndefinido(op, &maquinaVirlo, l.ctx.simbolos);
}

bool contagemCerta(Linha& l, std::size_t esperada) {
    if (l.operandos.size() == esperada) return true;
    erro(l.ctx.diag, CodigoMensagem::numeroDeOperandosDaInstrucao, l.numero(),
         {"Numero incorreto de operandos para instrução "_w, l.instrucao.mnemonico});
    l.incompleta = true;
    return false;
}

// ---- General operands: register forms, immediates and absolute addresses.

enum class Ordem {
    simboloPrimeiro,  // two-operand group
    numeroPrimeiro,   // JMP and one-operand group
    soNumeroPrimeiro  // JSR target: a quoted character is no target
};

bool faixaMemoria(Linha& l, int64_t v, int64_t minimo) {
    if (v >= minimo && v <= 65535) return true;
    erro(l.ctx.diag, CodigoMensagem::valorForaDaFaixaDaMaquina, l.numero(),
         {"O valor ", decimal(v), " está fora da faixa permitida para tamanho de memória do Virlo (16 bits)"_w});
    return false;
}

// The symbol expression of operand k: as pass 2's check read it, when it did, or read here.
ValorExpressao expressaoDe(Linha& l, std::size_t k) {
    if (k < l.ctx.expressoes.size() && l.ctx.expressoes[k].lida) return l.ctx.expressoes[k].valor;
    return valorExpressao(l.operandos[k], l.indice, l.ctx.simbolos, l.ctx.diag);
}

bool comoSimbolo(Linha& l, std::size_t k, Campo& c) {
    const ValorExpressao e = expressaoDe(l, k);
    if (!e.encontrado) return false;
    if (faixaMemoria(l, e.valor, 0)) c.palavra = static_cast<uint16_t>(e.valor);
    return true;
}

// aceito: the operand is a number, or a quoted character where the order takes one.
bool comoNumero(Linha& l, std::string_view op, bool aceito, Campo& c) {
    if (!aceito) return false;
    int32_t v;
    if (op[0] == '#') {
        v = valorImediato(op, l.indice, l.ctx.diag).valor;
        c.modo = 1;
    } else {
        v = valorNumero(op, l.indice, l.ctx.diag);
    }
    if (faixaMemoria(l, v, -32768)) c.palavra = static_cast<uint16_t>(v);
    return true;
}

// General operand k, read as o; fimDaPalavra: the program counter, from the line's start, once its
// word has been read.
Campo codificaOperando(Linha& l, std::size_t k, const OperandoLido& o, Ordem ordem, int64_t fimDaPalavra) {
    const std::string_view op = l.operandos[k];
    // d(R7) with a symbol is a register form while the symbol is defined; a bad number after the
    // symbol is reported as the form is read, and once is enough.
    ValorExpressao simbolo;
    if (o.tipo == TipoOperando::indexadoSimbolico)
        simbolo = valorExpressao(o.deslocamento, l.indice, l.ctx.simbolos, l.ctx.diag);
    if (o.tipo == TipoOperando::registrador || o.tipo == TipoOperando::indexado || simbolo.encontrado) {
        Campo c = campoRegistro(o, l.instrucao);
        if (o.tipo == TipoOperando::indexado)
            c.palavra = static_cast<uint16_t>(valorNumero(o.deslocamento, l.indice, l.ctx.diag));
        else if (o.tipo == TipoOperando::indexadoSimbolico)
            c.palavra = static_cast<uint16_t>(simbolo.valor - (l.posicao + fimDaPalavra));
        return c;
    }
    Campo c;
    c.temPalavra = true;
    // A quoted character never names a symbol, and a sign inside it is no operator.
    const bool numero = ehNumero(op);
    const bool caractere = !numero && ehNumeroOuCaractere(op);
    const bool aceito = numero || (caractere && ordem != Ordem::soNumeroPrimeiro);
    bool reconhecido;
    if (ordem == Ordem::simboloPrimeiro)
        reconhecido = (!caractere && comoSimbolo(l, k, c)) || comoNumero(l, op, aceito, c);
    else
        reconhecido = comoNumero(l, op, aceito, c) || (!caractere && comoSimbolo(l, k, c));
    if (!reconhecido) operandoMalFormado(l, op);
    return c;
}

// The field's word into the image; a word without its value leaves the line short.
void escreveCampo(Linha& l, uint8_t deslocamento, const Campo& c) {
    if (c.temPalavra && !c.palavra) l.incompleta = true;
    escrevePalavra(l, deslocamento, c);
}

void doisOperandos(Linha& l) {
    OperandoLido o[2];
    if (!contagemCerta(l, 2) || !leGerais(l.instrucao, l.operandos, o)) return;
    const Disposicao disp = disposicao(l.instrucao, o);
    const Campo f = codificaOperando(l, 0, o[0], Ordem::simboloPrimeiro, disp.fimDaPalavra(l.instrucao, 0));
    const Campo d = codificaOperando(l, 1, o[1], Ordem::simboloPrimeiro, disp.fimDaPalavra(l.instrucao, 1));
    l.byte(0, byte0DoisOperandos(l.instrucao, f));
    l.byte(1, byte1DoisOperandos(f, d));
    escreveCampo(l, disp.palavra[0], f);
    escreveCampo(l, disp.palavra[1], d);
}

void umOperando(Linha& l) {
    OperandoLido o[2];
    if (!contagemCerta(l, 1) || !leGerais(l.instrucao, l.operandos, o)) return;
    const Disposicao disp = disposicao(l.instrucao, o);
    const Campo c = codificaOperando(l, 0, o[0], Ordem::numeroPrimeiro, disp.fimDaPalavra(l.instrucao, 0));
    if (l.instrucao.grupo == GrupoVirlo::salto && c.registro && c.modo == 0)
        erro(l.ctx.diag, CodigoMensagem::modo0EmDesvio, l.numero(),
             "O modo 0 não pode ser usado para instruções de desvio incondicional"_w);
    l.byte(0, l.instrucao.byte0);
    l.byte(1, c.bits());
    escreveCampo(l, disp.palavra[0], c);
}

void subrotina(Linha& l) {
    OperandoLido o[2];
    if (!contagemCerta(l, 2) || !leGerais(l.instrucao, l.operandos, o)) return;
    const int ligacao = registradorRn(l.operandos[0]);
    if (ligacao < 0)
        erroComOperando(l, CodigoMensagem::registradorDeLigacao,
                        "Especificação incorreta de registrador de ligação: "_w, l.operandos[0]);
    l.byte(0, byteComRegistrador(l.instrucao, std::max(ligacao, 0)));
    const Disposicao disp = disposicao(l.instrucao, o);
    const Campo c = codificaOperando(l, 1, o[1], Ordem::soNumeroPrimeiro, disp.fimDaPalavra(l.instrucao, 1));
    if (c.registro && c.modo == 0)
        erro(l.ctx.diag, CodigoMensagem::modo0EmSubrotina, l.numero(),
             "O modo 0 não pode ser usado para instruções de desvio para subrotina"_w);
    l.byte(1, c.bits());
    escreveCampo(l, disp.palavra[1], c);
    // A link register that is no Rn (reported) is sized as a general operand: its word is counted
    // and never written.
    if (o[0].palavra()) l.incompleta = true;
}

// ---- Flags, branches, loop and return.

void flagsDe(Linha& l) {
    uint8_t b = l.instrucao.byte0;
    for (const std::string_view op : l.operandos) {
        bool flag = false;
        for (const Flag& f : flags)
            if (igualMaiusculas(op, f.nome)) {
                b |= f.bit;
                flag = true;
            }
        if (!flag && !jaRelatadoComoSimbolo(l, op)) operandoMalFormado(l, op);
    }
    l.byte(0, b);
}

// The 8-bit displacement of a branch (target minus the next instruction) or of SOB (the next
// instruction minus the loop start); a number literal is taken as written.
std::optional<int64_t> deslocamentoDesvio(Linha& l, std::size_t k, bool laco) {
    const std::string_view op = l.operandos[k];
    if (ehNumero(op)) return valorNumero(op, l.indice, l.ctx.diag);
    // A quoted character is no target, and a sign inside it is no operator.
    const ValorExpressao e = ehNumeroOuCaractere(op) ? ValorExpressao{} : expressaoDe(l, k);
    if (e.encontrado) {
        const int64_t seguinte = l.posicao + 2;
        return laco ? seguinte - e.valor : e.valor - seguinte;
    }
    if (!jaRelatadoComoSimbolo(l, op)) operandoMalFormado(l, op);
    return std::nullopt;
}

void escreveDeslocamento(Linha& l, std::optional<int64_t> d) {
    l.incompleta = true;
    if (!d) return;
    if (*d < -128 || *d > 127) {
        erro(l.ctx.diag, CodigoMensagem::desvioForaDaFaixa, l.numero(),
             {"O valor ", decimal(*d), " está fora da faixa permitida para Desvio Condicional (8 bits)"_w});
        return;
    }
    l.byte(1, static_cast<uint8_t>(*d));
    l.incompleta = false;
}

void desvio(Linha& l) {
    if (!contagemCerta(l, 1)) return;
    l.byte(0, l.instrucao.byte0);
    escreveDeslocamento(l, deslocamentoDesvio(l, 0, false));
}

// Byte 0 of SOB and RTS: the base plus the register of the first operand (R0 when it names none).
void escreveByteComRegistrador(Linha& l) {
    const int r = registradorRn(l.operandos[0]);
    if (r < 0)
        erroComOperando(l, CodigoMensagem::registradorIncorreto, "Especificação de registrador incorreta: "_w,
                        l.operandos[0]);
    l.byte(0, byteComRegistrador(l.instrucao, std::max(r, 0)));
}

void laco(Linha& l) {
    if (!contagemCerta(l, 2)) return;
    escreveByteComRegistrador(l);
    escreveDeslocamento(l, deslocamentoDesvio(l, 1, true));
}

void retorno(Linha& l) {
    if (contagemCerta(l, 1)) escreveByteComRegistrador(l);
}

// ---- Pass 1's settling of plain lines: the same fields as above, for the shapes that say nothing.

// A general operand of a plain shape, read as o: its field, and its word when it has one, settled
// or waiting at deslocamento for its symbol. Inlined into the settling: out of line (three calls)
// it read the operands just read for the layout back from memory, at a cost to every plain line.
[[gnu::always_inline]] inline bool campoSimples(std::string_view op, const OperandoLido& o, const InstrucaoVirlo& i,
                                                Ordem ordem, InstrucaoPronta& p, uint8_t deslocamento, Campo& c) {
    using Forma = ReferenciaPronta::Forma;
    const NomeRegistrador ehRegistrador = maquinaVirlo.ehNomeRegistrador;
    if (o.tipo != TipoOperando::outro) {
        c = campoRegistro(o, i);
        if (o.tipo == TipoOperando::registrador) return true;
        const OperandoSimples d = leOperandoSimples(o.deslocamento, ehRegistrador);
        if (o.tipo == TipoOperando::indexado) {
            if (d.tipo != OperandoSimples::Tipo::numero) return false;
            c.palavra = static_cast<uint16_t>(d.valor);
            return true;
        }
        // d(R7) with a symbol: its distance from the end of the word, while the symbol is defined.
        if (d.tipo != OperandoSimples::Tipo::simbolo) return false;
        p.referencia(d.simbolo, d.soma, Forma::relativa, deslocamento);
        return true;
    }
    c.temPalavra = true;
    const OperandoSimples v = leOperandoSimples(op, ehRegistrador);
    if (v.tipo == OperandoSimples::Tipo::caractere) {
        // #'x': an immediate character, where the order takes one.
        if (ordem == Ordem::soNumeroPrimeiro) return false;
        c.modo = 1;
        c.palavra = static_cast<uint16_t>(v.valor);
        return true;
    }
    if (v.tipo == OperandoSimples::Tipo::numero) {
        if (v.valor < -32768 || v.valor > 65535) return false;  // eight hexadecimal digits may read negative
        if (v.imediato) c.modo = 1;
        c.palavra = static_cast<uint16_t>(v.valor);
        // H and hexadecimal digits may also name a symbol, which wins where symbols come first.
        if (ordem == Ordem::simboloPrimeiro && !v.imediato && maiuscula(op[0]) == 'H')
            p.referencia(op, 0, Forma::palavraOuNumero, deslocamento);
        return true;
    }
    if (v.tipo != OperandoSimples::Tipo::simbolo) return false;
    p.referencia(v.simbolo, v.soma, Forma::palavra, deslocamento);
    return true;
}

// A branch or loop displacement: a number as written, or a symbol measured from the next
// instruction.
bool deslocamentoSimples(std::string_view op, ReferenciaPronta::Forma forma, InstrucaoPronta& p) {
    const OperandoSimples v = leOperandoSimples(op, maquinaVirlo.ehNomeRegistrador);
    if (v.tipo == OperandoSimples::Tipo::numero) {
        if (v.valor < -128 || v.valor > 127) return false;
        p.byte(1, static_cast<uint8_t>(v.valor));
        return true;
    }
    if (v.tipo != OperandoSimples::Tipo::simbolo) return false;
    p.referencia(v.simbolo, v.soma, forma, 1);
    return true;
}

bool preparaLinha(const InstrucaoVirlo& instrucao, std::span<const std::string_view> ops, InstrucaoPronta& p) {
    p.byte(0, instrucao.byte0);
    p.tamanho = static_cast<uint8_t>(instrucao.tamanho);
    switch (instrucao.grupo) {
    case GrupoVirlo::semOperando: return ops.empty();
    case GrupoVirlo::flags:
        for (const std::string_view op : ops) {
            const Flag* f = std::find_if(std::begin(flags), std::end(flags),
                                         [&](const Flag& x) { return igualMaiusculas(op, x.nome); });
            if (f == std::end(flags)) return false;
            p.bytes[0] |= f->bit;
        }
        return ops.size() <= 4;
    case GrupoVirlo::desvio: return ops.size() == 1 && deslocamentoSimples(ops[0], ReferenciaPronta::Forma::desvio, p);
    case GrupoVirlo::laco:
    case GrupoVirlo::retorno: {
        const std::size_t n = instrucao.grupo == GrupoVirlo::laco ? 2 : 1;
        const int r = ops.size() == n ? registradorRn(ops[0]) : -1;
        if (r < 0) return false;
        p.byte(0, byteComRegistrador(instrucao, r));
        return n == 1 || deslocamentoSimples(ops[1], ReferenciaPronta::Forma::laco, p);
    }
    case GrupoVirlo::salto:
    case GrupoVirlo::umOperando:
    case GrupoVirlo::subrotina: {
        const bool subrotina = instrucao.grupo == GrupoVirlo::subrotina;
        const std::size_t k = subrotina ? 1 : 0;
        if (ops.size() != k + 1) return false;
        if (subrotina) {
            const int ligacao = registradorRn(ops[0]);
            if (ligacao < 0) return false;
            p.byte(0, byteComRegistrador(instrucao, ligacao));
        }
        const OperandoLido o = leOperando(ops[k]);
        // JSR's link register here is an Rn, without a word.
        const Disposicao disp =
            subrotina ? disposicaoSubrotina(false, o.palavra()) : disposicaoUm(instrucao, o.palavra());
        Campo c;
        if (!campoSimples(ops[k], o, instrucao, subrotina ? Ordem::soNumeroPrimeiro : Ordem::numeroPrimeiro, p,
                          disp.palavra[k], c))
            return false;
        // Mode 0 is reported for both kinds of jump.
        if (instrucao.grupo != GrupoVirlo::umOperando && c.registro && c.modo == 0) return false;
        p.byte(1, c.bits());
        escrevePalavra(p, disp.palavra[k], c);
        p.tamanho = disp.tamanho;
        return true;
    }
    case GrupoVirlo::doisOperandos: {
        if (ops.size() != 2) return false;
        const OperandoLido o[2] = {leOperando(ops[0]), leOperando(ops[1])};
        const Disposicao disp = disposicaoDois(o[0].palavra(), o[1].palavra());
        Campo f, d;
        if (!campoSimples(ops[0], o[0], instrucao, Ordem::simboloPrimeiro, p, disp.palavra[0], f)) return false;
        if (!campoSimples(ops[1], o[1], instrucao, Ordem::simboloPrimeiro, p, disp.palavra[1], d)) return false;
        p.byte(0, byte0DoisOperandos(instrucao, f));
        p.byte(1, byte1DoisOperandos(f, d));
        escrevePalavra(p, disp.palavra[0], f);
        escrevePalavra(p, disp.palavra[1], d);
        p.tamanho = disp.tamanho;
        return true;
    }
    }
    return false;
}

}  // namespace

bool preparaVirlo(const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos, InstrucaoPronta& p) {
    return preparaLinha(instrucaoVirlo(instrucao), operandos, p);
}

// The symbols are not looked at: the size follows the text alone.
int32_t tamanhoVirlo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, int32_t indiceLinha,
                     const TabelaSimbolos& /*simbolos*/, Diagnosticos& d) {
    const InstrucaoVirlo& instrucao = instrucaoVirlo(linha);
    OperandoLido o[2];
    if (!leGerais(instrucao, operandos, o)) {
        erro(d, CodigoMensagem::numeroDeOperandos, int64_t{indiceLinha} + 1,
             "Instrução com número inválido de operandos"_w);
        return linha.tamanho;
    }
    // The number after the symbol of d(R7) is read, and reported when bad, wherever the form is.
    for (const OperandoLido& g : o)
        if (g.tipo == TipoOperando::indexadoSimbolico) leNumeroDaExpressao(g.deslocamento, indiceLinha, d);
    return disposicao(instrucao, o).tamanho;
}

void montaVirlo(ContextoCodificacao& ctx, const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                int64_t posicao, int32_t indiceLinha) {
    Linha l{ctx, instrucaoVirlo(instrucao), operandos, posicao, indiceLinha};
    switch (l.instrucao.grupo) {
    case GrupoVirlo::semOperando: l.byte(0, l.instrucao.byte0); break;
    case GrupoVirlo::flags: flagsDe(l); break;
    case GrupoVirlo::desvio: desvio(l); break;
    case GrupoVirlo::salto:
    case GrupoVirlo::umOperando: umOperando(l); break;
    case GrupoVirlo::laco: laco(l); break;
    case GrupoVirlo::subrotina: subrotina(l); break;
    case GrupoVirlo::retorno: retorno(l); break;
    case GrupoVirlo::doisOperandos: doisOperandos(l); break;
    }
    // A program fault, never a source's: the bytes written lie in the size the passes counted for
    // the line, and fill it whenever every field was written.
#ifndef NDEBUG
    OperandoLido o[2];
    const int64_t contado =
        leGerais(l.instrucao, operandos, o) ? disposicao(l.instrucao, o).tamanho : instrucao.tamanho;
    assert(l.fim <= contado);
    assert(l.incompleta || l.fim == contado);
#endif
}

}  // namespace brivox
