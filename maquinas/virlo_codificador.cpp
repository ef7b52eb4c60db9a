#include "maquinas/virlo_codificador.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/literais.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/virlo_operandos.hpp"

namespace brivox {

namespace {

struct Flag {
    std::string_view nome;
    uint8_t bit;
};
constexpr Flag flags[] = {{"N", 8}, {"Z", 4}, {"V", 2}, {"C", 1}};

// One line being encoded. The operands are read as typed; messages quote them upper-cased, and
// only a message makes that copy.
struct Linha {
    ContextoCodificacao& ctx;
    const InstrucaoVirlo& instrucao;
    std::span<const std::string_view> operandos;
    int64_t posicao;
    int32_t indice;

    int64_t numero() const { return int64_t{indice} + 1; }
    void byte(int64_t deslocamento, uint8_t v) { ctx.memoria.armazena(posicao + deslocamento, v); }
    void palavra(int64_t deslocamento, uint16_t v) { ctx.memoria.armazenaPalavra(posicao + deslocamento, v); }
};

// The register number of exactly R0 to R7, the only names a link, loop or return register takes.
std::optional<uint8_t> registradorSimples(std::string_view op) {
    if (op.size() == 2 && maiuscula(op[0]) == 'R' && op[1] >= '0' && op[1] <= '7')
        return static_cast<uint8_t>(op[1] - '0');
    return std::nullopt;
}

void erroComOperando(Linha& l, std::string_view texto, std::string_view op) {
    erro(l.ctx.diag, l.numero(), {texto, maiusculas(op)});
}

void operandoMalFormado(Linha& l, std::string_view op) { erroComOperando(l, "Operando mal formado: ", op); }

// Whether pass 2's symbol-use check reported the operand already.
bool jaRelatadoComoSimbolo(const Linha& l, std::string_view op) {
    return usoDeSimboloIndefinido(op, &maquinaVirlo, l.ctx.simbolos);
}

bool contagemCerta(Linha& l, std::size_t esperada) {
    if (l.operandos.size() == esperada) return true;
    erro(l.ctx.diag, l.numero(), {"Numero incorreto de operandos para instrução "_w, l.instrucao.mnemonico});
    return false;
}

// ---- General operands: register forms, immediates and absolute addresses.

enum class Ordem {
    simboloPrimeiro,  // two-operand group
    numeroPrimeiro,   // JMP and one-operand group
    soNumeroPrimeiro  // JSR target: a quoted character is no target
};

struct Campo {
    int modo = 5;  // absolute (R7) until the operand says otherwise
    int registrador = 7;
    bool registro = false;    // a register form
    bool temPalavra = false;  // an extra word follows, written or not
    std::optional<uint16_t> palavra;

    uint8_t bits() const { return static_cast<uint8_t>(modo * 8 + registrador); }
};

bool faixaMemoria(Linha& l, int64_t v, int64_t minimo) {
    if (v >= minimo && v <= 65535) return true;
    erro(l.ctx.diag, l.numero(),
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

// The program counter when a symbolic displacement's word at posicaoPalavra has been read: the end
// of the line, as the size routine counts it.
int64_t fimDaPalavra(const Linha& l, int64_t posicaoPalavra) {
    int64_t fim = l.posicao + posicaoPalavra + 2;
    // JSR's size counts its link register as a general operand: one that is no register form
    // (reported already) takes a word there.
    if (l.instrucao.grupo == GrupoVirlo::subrotina) {
        Diagnosticos mudo;
        if (ocupaPalavra(l.operandos[0], l.indice, l.ctx.simbolos, mudo)) fim += 2;
    }
    return fim;
}

Campo codificaOperando(Linha& l, std::size_t k, Ordem ordem, int64_t posicaoPalavra) {
    const std::string_view op = l.operandos[k];
    Campo c;
    const OperandoLido o = leOperando(op);
    ValorExpressao simbolo;
    if (ehRegistrador(o, l.indice, l.ctx.simbolos, l.ctx.diag, &simbolo)) {
        c.registro = true;
        c.modo = o.modo;
        c.registrador = o.registrador;
        if (!o.palavra()) return c;
        c.temPalavra = true;
        if (o.tipo == TipoOperando::indexado) {
            c.palavra = static_cast<uint16_t>(valorNumero(o.deslocamento, l.indice, l.ctx.diag));
            return c;
        }
        // A symbol before (R7): the distance from the program counter when the word is read. A
        // bad number after the symbol was reported as the form was read; said once is enough.
        c.palavra = static_cast<uint16_t>(simbolo.valor - fimDaPalavra(l, posicaoPalavra));
        if (l.instrucao.grupo == GrupoVirlo::doisOperandos) c.modo = 3;
        return c;
    }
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

void escrevePalavra(Linha& l, int64_t deslocamento, const Campo& c) {
    if (c.palavra) l.palavra(deslocamento, *c.palavra);
}

void doisOperandos(Linha& l) {
    if (!contagemCerta(l, 2)) return;
    const Campo f = codificaOperando(l, 0, Ordem::simboloPrimeiro, 2);
    const int64_t posicaoDestino = f.temPalavra ? 4 : 2;
    const Campo d = codificaOperando(l, 1, Ordem::simboloPrimeiro, posicaoDestino);
    l.byte(0, static_cast<uint8_t>(l.instrucao.byte0 + f.modo * 2 + (f.registrador >> 2)));
    l.byte(1, static_cast<uint8_t>(((f.registrador & 3) << 6) | d.bits()));
    escrevePalavra(l, 2, f);
    escrevePalavra(l, posicaoDestino, d);
}

void umOperando(Linha& l) {
    if (!contagemCerta(l, 1)) return;
    const Campo c = codificaOperando(l, 0, Ordem::numeroPrimeiro, 2);
    if (l.instrucao.grupo == GrupoVirlo::salto && c.registro && c.modo == 0)
        erro(l.ctx.diag, l.numero(), "O modo 0 não pode ser usado para instruções de desvio incondicional"_w);
    l.byte(0, l.instrucao.byte0);
    l.byte(1, c.bits());
    escrevePalavra(l, 2, c);
}

void subrotina(Linha& l) {
    if (!contagemCerta(l, 2)) return;
    const auto ligacao = registradorSimples(l.operandos[0]);
    if (!ligacao) erroComOperando(l, "Especificação incorreta de registrador de ligação: "_w, l.operandos[0]);
    l.byte(0, static_cast<uint8_t>(l.instrucao.byte0 + ligacao.value_or(0)));
    const Campo c = codificaOperando(l, 1, Ordem::soNumeroPrimeiro, 2);
    if (c.registro && c.modo == 0)
        erro(l.ctx.diag, l.numero(), "O modo 0 não pode ser usado para instruções de desvio para subrotina"_w);
    l.byte(1, c.bits());
    escrevePalavra(l, 2, c);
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
    if (!d) return;
    if (*d < -128 || *d > 127) {
        erro(l.ctx.diag, l.numero(),
             {"O valor ", decimal(*d), " está fora da faixa permitida para Desvio Condicional (8 bits)"_w});
        return;
    }
    l.byte(1, static_cast<uint8_t>(*d));
}

void desvio(Linha& l) {
    if (!contagemCerta(l, 1)) return;
    l.byte(0, l.instrucao.byte0);
    escreveDeslocamento(l, deslocamentoDesvio(l, 0, false));
}

// Byte 0 of SOB and RTS: the base plus the register of the first operand (R0 when it names none).
void byteComRegistrador(Linha& l) {
    const auto r = registradorSimples(l.operandos[0]);
    if (!r) erroComOperando(l, "Especificação de registrador incorreta: "_w, l.operandos[0]);
    l.byte(0, static_cast<uint8_t>(l.instrucao.byte0 + r.value_or(0)));
}

void laco(Linha& l) {
    if (!contagemCerta(l, 2)) return;
    byteComRegistrador(l);
    escreveDeslocamento(l, deslocamentoDesvio(l, 1, true));
}

void retorno(Linha& l) {
    if (contagemCerta(l, 1)) byteComRegistrador(l);
}

// ---- Pass 1's settling of plain lines: the same fields as above, for the shapes that say nothing.

// A general operand of a plain shape: its fields, and its word when it has one, settled or waiting
// at deslocamento for its symbol.
bool campoSimples(std::string_view op, Ordem ordem, InstrucaoPronta& p, uint8_t deslocamento, Campo& c) {
    using Forma = ReferenciaPronta::Forma;
    const OperandoLido o = leOperando(op);
    if (o.tipo != TipoOperando::outro) {
        c.registro = true;
        c.modo = o.modo;
        c.registrador = o.registrador;
        if (o.tipo == TipoOperando::registrador) return true;
        c.temPalavra = true;
        const OperandoSimples d = leOperandoSimples(o.deslocamento, maquinaVirlo.ehNomeRegistrador);
        if (o.tipo == TipoOperando::indexado) {
            if (d.tipo != OperandoSimples::Tipo::numero) return false;
            c.palavra = static_cast<uint16_t>(d.valor);
            return true;
        }
        // d(R7) with a symbol: its distance from the end of the word, while the symbol is defined.
        // Two-operand instructions (the group whose symbols come first) take it in mode 3.
        if (d.tipo != OperandoSimples::Tipo::simbolo) return false;
        if (ordem == Ordem::simboloPrimeiro) c.modo = 3;
        p.referencia(d.simbolo, d.soma, Forma::relativa, deslocamento);
        return true;
    }
    c.temPalavra = true;
    const OperandoSimples v = leOperandoSimples(op, maquinaVirlo.ehNomeRegistrador);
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

void palavraSimples(InstrucaoPronta& p, uint8_t deslocamento, const Campo& c) {
    if (!c.palavra) return;
    p.bytes[deslocamento] = static_cast<uint8_t>(*c.palavra >> 8);
    p.bytes[deslocamento + 1] = static_cast<uint8_t>(*c.palavra);
}

// A branch or loop displacement: a number as written, or a symbol measured from the next
// instruction.
bool deslocamentoSimples(std::string_view op, ReferenciaPronta::Forma forma, InstrucaoPronta& p) {
    const OperandoSimples v = leOperandoSimples(op, maquinaVirlo.ehNomeRegistrador);
    if (v.tipo == OperandoSimples::Tipo::numero) {
        if (v.valor < -128 || v.valor > 127) return false;
        p.bytes[1] = static_cast<uint8_t>(v.valor);
        return true;
    }
    if (v.tipo != OperandoSimples::Tipo::simbolo) return false;
    p.referencia(v.simbolo, v.soma, forma, 1);
    return true;
}

bool preparaLinha(const InstrucaoVirlo& instrucao, std::span<const std::string_view> ops, InstrucaoPronta& p) {
    p.bytes[0] = instrucao.byte0;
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
        const auto r = ops.size() == n ? registradorSimples(ops[0]) : std::nullopt;
        if (!r) return false;
        p.bytes[0] = static_cast<uint8_t>(instrucao.byte0 + *r);
        return n == 1 || deslocamentoSimples(ops[1], ReferenciaPronta::Forma::laco, p);
    }
    case GrupoVirlo::salto:
    case GrupoVirlo::umOperando:
    case GrupoVirlo::subrotina: {
        const bool subrotina = instrucao.grupo == GrupoVirlo::subrotina;
        const std::size_t k = subrotina ? 1 : 0;
        if (ops.size() != k + 1) return false;
        if (subrotina) {
            const auto ligacao = registradorSimples(ops[0]);
            if (!ligacao) return false;
            p.bytes[0] = static_cast<uint8_t>(instrucao.byte0 + *ligacao);
        }
        Campo c;
        if (!campoSimples(ops[k], subrotina ? Ordem::soNumeroPrimeiro : Ordem::numeroPrimeiro, p, 2, c)) return false;
        // Mode 0 is reported for both kinds of jump.
        if (instrucao.grupo != GrupoVirlo::umOperando && c.registro && c.modo == 0) return false;
        p.bytes[1] = c.bits();
        palavraSimples(p, 2, c);
        p.tamanho = c.temPalavra ? 4 : 2;
        return true;
    }
    case GrupoVirlo::doisOperandos: {
        if (ops.size() != 2) return false;
        Campo f, d;
        if (!campoSimples(ops[0], Ordem::simboloPrimeiro, p, 2, f)) return false;
        const auto posicaoDestino = static_cast<uint8_t>(f.temPalavra ? 4 : 2);
        if (!campoSimples(ops[1], Ordem::simboloPrimeiro, p, posicaoDestino, d)) return false;
        p.bytes[0] = static_cast<uint8_t>(instrucao.byte0 + f.modo * 2 + (f.registrador >> 2));
        p.bytes[1] = static_cast<uint8_t>(((f.registrador & 3) << 6) | d.bits());
        palavraSimples(p, 2, f);
        palavraSimples(p, posicaoDestino, d);
        p.tamanho = static_cast<uint8_t>(posicaoDestino + (d.temPalavra ? 2 : 0));
        return true;
    }
    }
    return false;
}

}  // namespace

bool preparaVirlo(const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos, InstrucaoPronta& p) {
    return preparaLinha(instrucaoVirlo(instrucao), operandos, p);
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
}

}  // namespace brivox
