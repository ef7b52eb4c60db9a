// The messages of an assembly, kept as fields, and its error count; one formatter makes the line
// the window and brivox-asm show.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/codigos.hpp"

namespace brivox {

// What follows the line number in an error's and in a warning's message line.
inline constexpr std::string_view marcaErro = " (ERRO) - ";
inline constexpr std::string_view marcaAviso = " (WARNING) - ";

struct Mensagem {
    int64_t linha = 0;  // the source line, from 1; 0 for a note
    TipoMensagem tipo = TipoMensagem::erro;
    CodigoMensagem codigo = CodigoMensagem::codigoGerado;
    std::string texto;  // Windows-1252, as reported (a message may end in a blank)

    bool operator==(const Mensagem&) const = default;
};

class GuardaCrescimento;

struct Diagnosticos {
    std::vector<Mensagem> mensagens;  // in the order reported
    int32_t numErros = 0;
    // Set while other threads read the messages reported so far (base/em_curso): the list then
    // moves only under it.
    GuardaCrescimento* guarda = nullptr;

    void limpa() {
        mensagens.clear();
        numErros = 0;
    }
};

// The warnings among the messages (errors are counted as they are reported: numErros).
inline int64_t contaAvisos(std::span<const Mensagem> mensagens) {
    int64_t n = 0;
    for (const Mensagem& m : mensagens) n += m.tipo == TipoMensagem::aviso ? 1 : 0;
    return n;
}

// An error of the line: appended and counted.
void erro(Diagnosticos& d, CodigoMensagem codigo, int64_t numeroLinha, std::initializer_list<std::string_view> partes);
inline void erro(Diagnosticos& d, CodigoMensagem codigo, int64_t numeroLinha, std::string_view texto) {
    erro(d, codigo, numeroLinha, {texto});
}

// A warning of the line: appended, not counted.
void aviso(Diagnosticos& d, CodigoMensagem codigo, int64_t numeroLinha, std::initializer_list<std::string_view> partes);
inline void aviso(Diagnosticos& d, CodigoMensagem codigo, int64_t numeroLinha, std::string_view texto) {
    aviso(d, codigo, numeroLinha, {texto});
}

// A line of no source line (the one that ends an assembly without errors).
void nota(Diagnosticos& d, CodigoMensagem codigo, std::string_view texto);

// How a message's text gives the control characters that come from a source: as they are (the
// window shows them so), or escaped, for a report read in a terminal or by grep.
enum class Controles : uint8_t { comoEstao, escapados };

// Whether a Windows-1252 byte is a control character: below 32 but tab, 127, and the bytes that
// Windows-1252 leaves for C1 controls (81h, 8Dh, 8Fh, 90h, 9Dh).
bool ehControle(unsigned char c);

// The text with each control byte written as \xHH (two upper-case hexadecimal digits: ESC is
// \x1B), every other byte as it is.
void acrescentaEscapado(std::string& s, std::string_view texto);

// The message's line as the window shows it: "N (ERRO) - text", "N (WARNING) - text", or a note's
// text alone. Windows-1252, like the message.
void acrescentaLinhaMensagem(std::string& s, const Mensagem& m, Controles controles = Controles::comoEstao);
std::string linhaMensagem(const Mensagem& m, Controles controles = Controles::comoEstao);
// Every message's line, in order.
std::vector<std::string> linhasMensagens(const Diagnosticos& d);

// The text without the blanks that end it (as the compilers' format and JSON give it).
std::string_view semBrancosFinais(std::string_view s);

// Decimal text of a value, with a minus sign when negative.
std::string decimal(int64_t valor);

}  // namespace brivox
