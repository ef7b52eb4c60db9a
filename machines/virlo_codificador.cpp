/*
 * Encodes one VIRLO line into memory. montaVirlo upper-cases the operands into a Linha, finds the
 * Codigo of the mnemonic and hands both to the function for its Grupo. General operands go through
 * codificaOperando, which returns a Campo with the six mode and register bits and perhaps an extra
 * word; branches and SOB compute an 8-bit displacement instead. Writes are relative to posicao and
 * messages go to ctx.diag. A wrong operand count writes nothing, while after other faults byte 0
 * is still written and a value that could not be had is left out.
 */
#include "machines/virlo_codificador.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/literais.hpp"
#include "engine/texto.hpp"
#include "machines/registro.hpp"
#include "machines/tabelas.hpp"
#include "machines/tamanhos.hpp"
#include "machines/virlo_operandos.hpp"

namespace brivox {

namespace {

// The group fixes the operand count and the layout of the bytes. Instructions in one group differ
// only in byte0, except that JMP has a group of its own to refuse mode 0.
enum class Grupo { semOperando, flags, desvio, salto, laco, subrotina, retorno, umOperando, doisOperandos };

struct Codigo {
    std::string_view mnemonico;
    Grupo grupo;
    uint8_t byte0;  // before the operand fields are added
};

// Bases leave room for what is added to them. The two-operand ones are 16 apart because mode and
// register add up to 7 * 2 + 1 = 15, and CCC and SCC keep the low four bits for the flags. An
// instruction in the machine's table without a row here writes no bytes.
constexpr Codigo codigos[] = {
    {"NOP", Grupo::semOperando, 0x00},   {"HLT", Grupo::semOperando, 0xF0},   {"CCC", Grupo::flags, 0x10},
    {"SCC", Grupo::flags, 0x20},         {"BR", Grupo::desvio, 0x30},         {"BNE", Grupo::desvio, 0x31},
    {"BEQ", Grupo::desvio, 0x32},        {"BPL", Grupo::desvio, 0x33},        {"BMI", Grupo::desvio, 0x34},
    {"BVC", Grupo::desvio, 0x35},        {"BVS", Grupo::desvio, 0x36},        {"BCC", Grupo::desvio, 0x37},
    {"BCS", Grupo::desvio, 0x38},        {"BGE", Grupo::desvio, 0x39},        {"BLT", Grupo::desvio, 0x3A},
    {"BGT", Grupo::desvio, 0x3B},        {"BLE", Grupo::desvio, 0x3C},        {"BHI", Grupo::desvio, 0x3D},
    {"BLS", Grupo::desvio, 0x3E},        {"JMP", Grupo::salto, 0x40},         {"SOB", Grupo::laco, 0x50},
    {"JSR", Grupo::subrotina, 0x60},     {"RTS", Grupo::retorno, 0x70},       {"CLR", Grupo::umOperando, 0x80},
    {"NOT", Grupo::umOperando, 0x81},    {"INC", Grupo::umOperando, 0x82},    {"DEC", Grupo::umOperando, 0x83},
    {"NEG", Grupo::umOperando, 0x84},    {"TST", Grupo::umOperando, 0x85},    {"ROR", Grupo::umOperando, 0x86},
    {"ROL", Grupo::umOperando, 0x87},    {"ASR", Grupo::umOperando, 0x88},    {"ASL", Grupo::umOperando, 0x89},
    {"ADC", Grupo::umOperando, 0x8A},    {"SBC", Grupo::umOperando, 0x8B},    {"MOV", Grupo::doisOperandos, 0x90},
    {"ADD", Grupo::doisOperandos, 0xA0}, {"SUB", Grupo::doisOperandos, 0xB0}, {"CMP", Grupo::doisOperandos, 0xC0},
    {"AND", Grupo::doisOperandos, 0xD0}, {"OR", Grupo::doisOperandos, 0xE0},
};

struct Flag {
    std::string_view nome;
    uint8_t bit;
};
// Each flag has its own bit, so several can be combined in one byte.
constexpr Flag flags[] = {{"N", 8}, {"Z", 4}, {"V", 2}, {"C", 1}};

// One line being encoded. Messages quote the upper-cased operands; quoted characters take their
// value from the operands as typed.
struct Linha {
    ContextoCodificacao& ctx;
    std::string mnemonico;
    std::vector<std::string> operandos;
    // These point into the strings of operandos, so that vector must not change once they are set,
    // and a copied Linha would still view the strings of the first.
    std::vector<std::string_view> vistas;  // of operandos, for the size of the line
    std::span<const std::string_view> digitados;
    int64_t posicao;
    int32_t indice;

    // Lines are indexed from 0 but numbered from 1 in messages.
    int64_t numero() const { return int64_t{indice} + 1; }
    void byte(int64_t deslocamento, uint8_t v) { ctx.memoria.armazena(posicao + deslocamento, v); }
    void palavra(int64_t deslocamento, uint16_t v) { ctx.memoria.armazenaPalavra(posicao + deslocamento, v); }
};

// The register number of exactly R0 to R7, the only names a link, loop or return register takes.
std::optional<uint8_t> registradorSimples(std::string_view op) {
    if (op.size() == 2 && op[0] == 'R' && op[1] >= '0' && op[1] <= '7') return static_cast<uint8_t>(op[1] - '0');
    return std::nullopt;
}

void operandoMalFormado(Linha& l, std::string_view op) { erro(l.ctx.diag, l.numero(), {"Operando mal formado: ", op}); }

// Whether pass 2's symbol-use check reported the operand already. Asked without messages: pass 2
// has reported whatever these calls find.
bool jaRelatadoComoSimbolo(const Linha& l, std::string_view op) {
    Diagnosticos mudo;
    return usoDeSimboloIndefinido(op, &maquinaVirlo, l.indice, l.ctx.simbolos, mudo);
}

// Callers return at once on false, before they index operandos, so a missing operand is never
// read.
bool contagemCerta(Linha& l, std::size_t esperada) {
    if (l.operandos.size() == esperada) return true;
    erro(l.ctx.diag, l.numero(), {"Numero incorreto de operandos para instrução "_w, l.mnemonico});
    return false;
}

// ---- General operands: register forms, immediates and absolute addresses.

enum class Ordem {
    simboloPrimeiro,  // two-operand group
    numeroPrimeiro,   // JMP and one-operand group
    soNumeroPrimeiro  // JSR target: a quoted character is no target
};

// Tells which address a symbol before (R7) is measured from: a source word is read before the
// destination word, so the program counter differs.
enum class Papel { fonte, destino, unico };

struct Campo {
    // Mode 5 with R7 gives bits 5 * 8 + 7 = 47: the extra word holds the address of the operand.
    int modo = 5;  // absolute (R7) until the operand says otherwise
    int registrador = 7;
    bool registro = false;    // a register form
    bool temPalavra = false;  // an extra word follows, written or not
    // Empty when the value was out of range or the operand was not understood; the word's place is
    // then kept but not written.
    std::optional<uint16_t> palavra;

    uint8_t bits() const { return static_cast<uint8_t>(modo * 8 + registrador); }
};

// Addresses pass a minimum of 0 and number literals one of -32768, so a literal -1 is accepted and
// stored as 65535.
bool faixaMemoria(Linha& l, int64_t v, int64_t minimo) {
    if (v >= minimo && v <= 65535) return true;
    erro(l.ctx.diag, l.numero(),
         {"O valor ", decimal(v), " está fora da faixa permitida para tamanho de memória do Virlo (16 bits)"_w});
    return false;
}

bool comoSimbolo(Linha& l, std::string_view op, Campo& c) {
    const ValorExpressao e = valorExpressao(op, l.indice, l.ctx.simbolos, l.ctx.diag);
    if (!e.encontrado) return false;
    // An out-of-range symbol still returns true: it was recognised and its fault reported, so no
    // malformed-operand message should follow.
    if (faixaMemoria(l, e.valor, 0)) c.palavra = static_cast<uint16_t>(e.valor);
    return true;
}

bool comoNumero(Linha& l, std::size_t k, Ordem ordem, Campo& c) {
    const std::string& op = l.operandos[k];
    // For a JSR target the narrower test turns quoted characters away.
    if (!(ordem == Ordem::soNumeroPrimeiro ? ehNumero(op) : ehNumeroOuCaractere(op))) return false;
    int32_t v;
    if (op[0] == '#') {
        // The typed operand is read because upper-casing would turn a quoted a into A. Mode 1 with
        // R7 takes the word after the instruction as the operand itself.
        v = valorImediato(l.digitados[k], l.indice, l.ctx.diag).valor;
        c.modo = 1;
    } else {
        v = valorNumero(op, l.indice, l.ctx.diag);
    }
    if (faixaMemoria(l, v, -32768)) c.palavra = static_cast<uint16_t>(v);
    return true;
}

Campo codificaOperando(Linha& l, std::size_t k, Ordem ordem, Papel papel) {
    const std::string& op = l.operandos[k];
    Campo c;
    FormaRegistrador forma;
    if (operandoRegistrador(op, l.indice, l.ctx.simbolos, l.ctx.diag, &forma)) {
        c.registro = true;
        c.modo = modoEnderecamento(op);
        c.registrador = numeroRegistrador(forma.registrador);
        // The other modes fit in the six bits and need no extra word.
        if (c.modo != 3 && c.modo != 7) return c;
        c.temPalavra = true;
        if (ehNumero(forma.deslocamento)) {
            // The cast keeps the low 16 bits, so a displacement of -2 is stored as 65534.
            c.palavra = static_cast<uint16_t>(valorNumero(forma.deslocamento, l.indice, l.ctx.diag));
            return c;
        }
        // A symbol before (R7): the distance from the program counter when the word is read.
        // operandoRegistrador has reported a bad number after the symbol already; said once is enough.
        Diagnosticos mudo;
        const ValorExpressao e = valorExpressao(forma.deslocamento, l.indice, l.ctx.simbolos, mudo);
        // A source word sits at posicao + 2, so the program counter is at posicao + 4 once it is
        // read. Any other operand has the last word, so the counter is at the end of the
        // instruction. For MOV R1,X(R7) at 100 the size is 4, and with X at 150 the word is 150 -
        // 104 = 46.
        const int64_t base =
            papel == Papel::fonte
                ? l.posicao + 4
                : l.posicao + tamanhoInstrucao(l.ctx.instrucoes, l.mnemonico, l.vistas, l.indice, l.ctx.simbolos, mudo);
        c.palavra = static_cast<uint16_t>(e.valor - base);
        if (papel != Papel::unico) c.modo = 3;
        return c;
    }
    // No register form is left here, so an immediate or absolute operand takes a word even if its
    // value proves unusable.
    c.temPalavra = true;
    // A quoted character never names a symbol, and a sign inside it is no operator.
    const bool caractere = ehNumeroOuCaractere(op) && !ehNumero(op);
    bool reconhecido;
    // Each test can report messages and fill the Campo, so the short-circuit matters: the second
    // is tried only when the first does not recognise the operand.
    if (ordem == Ordem::simboloPrimeiro)
        reconhecido = (!caractere && comoSimbolo(l, op, c)) || comoNumero(l, k, ordem, c);
    else
        reconhecido = comoNumero(l, k, ordem, c) || comoSimbolo(l, op, c);
    if (!reconhecido) operandoMalFormado(l, op);
    return c;
}

void escrevePalavra(Linha& l, int64_t deslocamento, const Campo& c) {
    if (c.palavra) l.palavra(deslocamento, *c.palavra);
}

void doisOperandos(Linha& l, uint8_t base) {
    if (!contagemCerta(l, 2)) return;
    const Campo f = codificaOperando(l, 0, Ordem::simboloPrimeiro, Papel::fonte);
    const Campo d = codificaOperando(l, 1, Ordem::simboloPrimeiro, Papel::destino);
    // The source register is split across the bytes: its high bit ends byte 0 and its low two bits
    // start byte 1. MOV (R5)+,R2 has source mode 1 and register 5, so byte 0 is 0x90 + 2 + 1 =
    // 0x93 and byte 1 is 0x40 | 2 = 0x42.
    l.byte(0, static_cast<uint8_t>(base + f.modo * 2 + (f.registrador >> 2)));
    l.byte(1, static_cast<uint8_t>(((f.registrador & 3) << 6) | d.bits()));
    escrevePalavra(l, 2, f);
    // temPalavra is asked, not palavra, so a source word that could not be written still keeps the
    // destination word at offset 4.
    escrevePalavra(l, f.temPalavra ? 4 : 2, d);
}

void umOperando(Linha& l, uint8_t base, bool salto) {
    if (!contagemCerta(l, 1)) return;
    const Campo c = codificaOperando(l, 0, Ordem::numeroPrimeiro, Papel::unico);
    // In mode 0 the operand is the register itself, which gives no address to jump to. CLR R1 is
    // allowed, as salto is false there.
    if (salto && c.registro && c.modo == 0)
        erro(l.ctx.diag, l.numero(), "O modo 0 não pode ser usado para instruções de desvio incondicional"_w);
    l.byte(0, base);
    l.byte(1, c.bits());
    escrevePalavra(l, 2, c);
}

void subrotina(Linha& l, uint8_t base) {
    if (!contagemCerta(l, 2)) return;
    const auto ligacao = registradorSimples(l.operandos[0]);
    if (!ligacao)
        erro(l.ctx.diag, l.numero(), {"Especificação incorreta de registrador de ligação: "_w, l.operandos[0]});
    // The link register goes in the low three bits, so R5 gives 0x65. A bad name is encoded as R0
    // after its message.
    l.byte(0, static_cast<uint8_t>(base + ligacao.value_or(0)));
    const Campo c = codificaOperando(l, 1, Ordem::soNumeroPrimeiro, Papel::unico);
    if (c.registro && c.modo == 0)
        erro(l.ctx.diag, l.numero(), "O modo 0 não pode ser usado para instruções de desvio para subrotina"_w);
    l.byte(1, c.bits());
    escrevePalavra(l, 2, c);
}

// ---- Flags, branches, loop and return.

void flagsDe(Linha& l, uint8_t base) {
    uint8_t b = base;
    for (const std::string& op : l.operandos) {
        bool flag = false;
        for (const Flag& f : flags)
            if (op == f.nome) {
                // Bits are combined with OR, so a repeated flag changes nothing: CCC N,Z gives
                // 0x10 | 8 | 4 = 0x1C. With no operands the base is written alone.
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
    const std::string& op = l.operandos[k];
    if (ehNumero(op)) return valorNumero(op, l.indice, l.ctx.diag);
    const ValorExpressao e = valorExpressao(op, l.indice, l.ctx.simbolos, l.ctx.diag);
    if (e.encontrado) {
        // Both instructions take 2 bytes. BR at 100 to 90 gives 90 - 102 = -12, while SOB at 110
        // back to 100 gives 112 - 100 = 12, since its distance counts backwards.
        const int64_t seguinte = l.posicao + 2;
        return laco ? seguinte - e.valor : e.valor - seguinte;
    }
    if (!jaRelatadoComoSimbolo(l, op)) operandoMalFormado(l, op);
    return std::nullopt;
}

void escreveDeslocamento(Linha& l, std::optional<int64_t> d) {
    // No value means a fault was found while reading the operand, so byte 1 is left alone without
    // another message.
    if (!d) return;
    if (*d < -128 || *d > 127) {
        erro(l.ctx.diag, l.numero(),
             {"O valor ", decimal(*d), " está fora da faixa permitida para Desvio Condicional (8 bits)"_w});
        return;
    }
    // A negative displacement is stored in two's complement, so -12 becomes 0xF4.
    l.byte(1, static_cast<uint8_t>(*d));
}

void desvio(Linha& l, uint8_t base) {
    if (!contagemCerta(l, 1)) return;
    l.byte(0, base);
    escreveDeslocamento(l, deslocamentoDesvio(l, 0, false));
}

// Byte 0 of SOB and RTS: the base plus the register of the first operand (R0 when it names none).
void byteComRegistrador(Linha& l, uint8_t base) {
    const auto r = registradorSimples(l.operandos[0]);
    if (!r) erro(l.ctx.diag, l.numero(), {"Especificação de registrador incorreta: "_w, l.operandos[0]});
    l.byte(0, static_cast<uint8_t>(base + r.value_or(0)));
}

void laco(Linha& l, uint8_t base) {
    if (!contagemCerta(l, 2)) return;
    byteComRegistrador(l, base);
    escreveDeslocamento(l, deslocamentoDesvio(l, 1, true));
}

void retorno(Linha& l, uint8_t base) {
    if (contagemCerta(l, 1)) byteComRegistrador(l, base);
}

}  // namespace

void montaVirlo(ContextoCodificacao& ctx, const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                int64_t posicao, int32_t indiceLinha) {
    Linha l{ctx, std::string(instrucao.mnemonico), {}, {}, operandos, posicao, indiceLinha};
    l.operandos.reserve(operandos.size());
    for (auto op : operandos) l.operandos.push_back(maiusculas(op));
    // The views are taken after the last push_back, since a string that moved would leave its view
    // dangling.
    l.vistas.assign(l.operandos.begin(), l.operandos.end());

    const Codigo* codigo = nullptr;
    for (const Codigo& c : codigos)
        if (c.mnemonico == l.mnemonico) codigo = &c;
    if (codigo == nullptr) return;

    switch (codigo->grupo) {
    case Grupo::semOperando: l.byte(0, codigo->byte0); break;
    case Grupo::flags: flagsDe(l, codigo->byte0); break;
    case Grupo::desvio: desvio(l, codigo->byte0); break;
    case Grupo::salto: umOperando(l, codigo->byte0, true); break;
    case Grupo::laco: laco(l, codigo->byte0); break;
    case Grupo::subrotina: subrotina(l, codigo->byte0); break;
    case Grupo::retorno: retorno(l, codigo->byte0); break;
    case Grupo::umOperando: umOperando(l, codigo->byte0, false); break;
    case Grupo::doisOperandos: doisOperandos(l, codigo->byte0); break;
    }
}

}  // namespace brivox
