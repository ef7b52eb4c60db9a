// KOSTIL: 8-bit machine with registers A, B and X, 256 bytes of memory, 16 instructions.
#include <string>

#include "base/literais.hpp"
#include "base/texto.hpp"
#include "maquinas/oito_bits.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

namespace {
// Register names and mode letters are never symbol uses on this machine.
constexpr std::string_view reservados[] = {"A", "B", "X", "I"};

// What follows the mnemonic: nothing; a register; a register, a value and an optional mode
// letter; or a target and an optional mode letter.
enum class Grupo { nenhum, registrador, memoria, desvio };

struct InstrucaoKostil {
    std::string_view mnemonico;
    int32_t tamanho;
    int32_t numOperandos;
    uint8_t opcode;  // operation in bits 7 to 4; register (3, 2) and mode (1, 0) are added to it
    Grupo grupo;
};
constexpr InstrucaoKostil tabela[] = {
    {"NOP", 1, 0, 0x00, Grupo::nenhum},      {"STR", 2, 3, 0x10, Grupo::memoria},
    {"LDR", 2, 3, 0x20, Grupo::memoria},     {"ADD", 2, 3, 0x30, Grupo::memoria},
    {"OR", 2, 3, 0x40, Grupo::memoria},      {"AND", 2, 3, 0x50, Grupo::memoria},
    {"NOT", 1, 1, 0x60, Grupo::registrador}, {"SUB", 2, 3, 0x70, Grupo::memoria},
    {"JMP", 2, 2, 0x80, Grupo::desvio},      {"JN", 2, 2, 0x90, Grupo::desvio},
    {"JZ", 2, 2, 0xA0, Grupo::desvio},       {"JC", 2, 2, 0xB0, Grupo::desvio},
    {"JSR", 2, 2, 0xC0, Grupo::desvio},      {"NEG", 1, 1, 0xD0, Grupo::registrador},
    {"SHR", 1, 1, 0xE0, Grupo::registrador}, {"HLT", 1, 0, 0xFF, Grupo::nenhum},  // all low bits set
};
constexpr auto instrucoes = linhasInstrucao(tabela);

struct Campo {
    std::string_view nome;
    uint8_t bits;
};
constexpr Campo registradores[] = {{"A", 0x00}, {"B", 0x04}, {"X", 0x08}};
constexpr Campo modos[] = {{"I", 0x01}, {"X", 0x03}};  // direct mode is 00, written with no letter
constexpr uint8_t modoImediato = 0x02;

// Tokens are read as typed, in either letter case; messages quote them upper-cased.
const Campo* buscaCampo(std::span<const Campo> campos, std::string_view nome) {
    for (const auto& c : campos)
        if (igualMaiusculas(nome, c.nome)) return &c;
    return nullptr;
}

uint8_t bitsRegistrador(const LinhaOitoBits& linha, std::string_view token) {
    if (const auto* r = buscaCampo(registradores, token)) return r->bits;
    erro(linha.ctx.diag, CodigoMensagem::registradorInvalido, linha.numero(),
         {"Registrador Inválido: "_w, maiusculas(token)});
    return 0;
}

// Any other letter leaves the instruction in direct mode.
uint8_t bitsModo(const LinhaOitoBits& linha, std::string_view token) {
    if (const auto* m = buscaCampo(modos, token)) return m->bits;
    erro(linha.ctx.diag, CodigoMensagem::modoInvalido, linha.numero(),
         {"Modo de endereçamento inválido: "_w, maiusculas(token)});
    return 0;
}

// valorImediato on the upper-cased token decides and reports (only a token with '#' can be one);
// a quoted character's value is taken from the token as typed, so #'a' is 61h as DB 'a' is.
ValorImediato imediato(const LinhaOitoBits& linha, std::string_view token) {
    if (token.empty() || token[0] != '#') return {};
    ValorImediato v = valorImediato(maiusculas(token), linha.indiceLinha, linha.ctx.diag);
    if (v.valido && token.size() == 4 && token[1] == '\'' && token[3] == '\'')
        v.valor = static_cast<unsigned char>(token[2]);
    return v;
}

void montaKostil(ContextoCodificacao& ctx, const LinhaInstrucao& instrucao, std::span<const std::string_view> tokens,
                 int64_t posicao, int32_t indiceLinha) {
    // The row is one of this machine's, made from the table in its order.
    const InstrucaoKostil* op = &tabela[&instrucao - maquinaKostil.instrucoes.data()];
    const LinhaOitoBits linha{ctx, maquinaKostil, posicao, indiceLinha};
    uint8_t opcode = op->opcode;
    // The opcode byte is written once, when its register and mode bits are known.
    auto escreveOpcode = [&] { linha.escreveOpcode(opcode); };

    switch (op->grupo) {
    case Grupo::nenhum: escreveOpcode(); return;

    case Grupo::registrador:
        if (!tokens.empty()) opcode |= bitsRegistrador(linha, tokens[0]);
        escreveOpcode();
        if (tokens.empty()) linha.faltaOperando();
        return;

    case Grupo::memoria: {
        if (!tokens.empty()) opcode |= bitsRegistrador(linha, tokens[0]);
        if (tokens.size() < 2) {
            escreveOpcode();
            linha.faltaOperando();
            return;
        }
        const auto v = linha.valor(tokens[1], 1);
        if (v) linha.escreveOperando(*v);
        if (tokens.size() == 3) {
            if (!v) linha.operandoSemValor(tokens[1]);
            opcode |= bitsModo(linha, tokens[2]);
        } else {
            // Without a mode letter, a '#' selects immediate mode; an immediate number is
            // checked and written a second time, a quoted character only here.
            const ValorImediato im = imediato(linha, tokens[1]);
            if (im.valido) {
                opcode |= modoImediato;
                linha.escreveOperando(im.valor);
            } else if (!v) {
                linha.operandoSemValor(tokens[1]);
            }
        }
        escreveOpcode();
        return;
    }

    case Grupo::desvio: {
        if (tokens.empty()) {
            escreveOpcode();
            linha.faltaOperando();
            return;
        }
        if (const auto v = linha.valor(tokens[0], 0))
            linha.escreveOperando(*v);
        else
            erro(ctx.diag, CodigoMensagem::rotuloNaoDeclarado, linha.numero(),
                 {"Rótulo "_w, maiusculas(tokens[0]), " não declarado"_w});
        if (tokens.size() == 2) {
            opcode |= bitsModo(linha, tokens[1]);
        } else if (imediato(linha, tokens[0]).valido) {
            erro(ctx.diag, CodigoMensagem::imediatoEmDesvio, linha.numero(),
                 "O modo de endereçamento imediato é ilegal para instruções de desvio"_w);
        }
        escreveOpcode();
        return;
    }
    }
}

// Pass 1's settling of a line whose register, value and mode letter take their plain shapes.
bool preparaKostil(const LinhaInstrucao& instrucao, std::span<const std::string_view> tokens, InstrucaoPronta& p) {
    const InstrucaoKostil* op = &tabela[&instrucao - maquinaKostil.instrucoes.data()];
    uint8_t opcode = op->opcode;
    p.tamanho = static_cast<uint8_t>(instrucao.tamanho);
    // The value at tokens[k] and the mode letter after it, if any; with no letter, a '#' before a
    // number or a quoted character selects immediate mode where the group has it, and is reported
    // where it has not.
    auto valorEModo = [&](std::size_t k, bool temImediato) {
        const OperandoSimples v = leOperandoSimples(tokens[k], maquinaKostil.ehNomeRegistrador);
        if (v.tipo == OperandoSimples::Tipo::caractere) {
            // #'x': an immediate character, as typed, where no mode letter follows.
            if (!temImediato || tokens.size() == k + 2) return false;
            p.byte(1, static_cast<uint8_t>(v.valor));
            opcode |= modoImediato;
            return true;
        }
        if (!byteSimples(v, p, 1)) return false;
        if (tokens.size() == k + 2) {
            const Campo* m = buscaCampo(modos, tokens[k + 1]);
            if (m == nullptr) return false;
            opcode |= m->bits;
        } else if (v.imediato) {
            if (!temImediato) return false;
            opcode |= modoImediato;
        }
        return true;
    };
    switch (op->grupo) {
    case Grupo::nenhum: break;
    case Grupo::registrador: {
        const Campo* r = tokens.size() == 1 ? buscaCampo(registradores, tokens[0]) : nullptr;
        if (r == nullptr) return false;
        opcode |= r->bits;
        break;
    }
    case Grupo::memoria: {
        const Campo* r = tokens.size() >= 2 && tokens.size() <= 3 ? buscaCampo(registradores, tokens[0]) : nullptr;
        if (r == nullptr || !valorEModo(1, true)) return false;
        opcode |= r->bits;
        break;
    }
    case Grupo::desvio:
        if (tokens.empty() || tokens.size() > 2 || !valorEModo(0, false)) return false;
        break;
    }
    if (op->grupo == Grupo::nenhum && !tokens.empty()) return false;
    p.byte(0, opcode);
    return true;
}

// Its source files, for the dialogs and brivox-asm.
constexpr std::string_view extensoes[] = {"kod"};
}  // namespace

extern const DescricaoMaquina maquinaKostil = {
    .chave = "KOSTIL",
    .indiceSeletor = 1,
    .tamanhoMemoria = 256,
    .tamanhoValorSolto = 1,
    .instrucoes = instrucoes,
    .codificador = montaKostil,
    .calculoTamanho = nullptr,
    .preparador = preparaKostil,
    .nomesReservados = reservados,
    .ehNomeRegistrador = nullptr,  // A, B and X are registers where a register goes, and symbols where a value goes
    .nomeArquivoPadrao = "kostil.mem",
    .identificador = "KST",
    .imagemPorPalavras = true,
    .nomeExibicao = "Kostil",
    .rotuloSeletor = "Kostil",
    .extensoes = extensoes,
};

}  // namespace brivox
