// Splits one source line into label, operation and operands.
#pragma once

#include <string_view>
#include <vector>

namespace brivox {

constexpr bool ehSeparador(char c) { return c == '\t' || c == ' ' || c == ',' || c == ':'; }

// One split line. The texts are views into the line handed to separaLinha.
struct elemLinha {
    std::string_view rotulo;
    std::string_view operacao;
    std::vector<std::string_view> operandos;

    void limpa() {
        rotulo = {};
        operacao = {};
        operandos.clear();
    }
};

// The line without its comment: a semicolon outside quotes starts it.
std::string_view semComentario(std::string_view linha);

// Removes the separators at the front of resto.
void pulaSeparadores(std::string_view& resto);

// Cuts the next token off the front of resto (whose first character is no separator).
std::string_view proximoElemento(std::string_view& resto, bool& ehRotulo);

// Fills e with the parts of the line; false when the line is empty. The whole comment-free line
// takes part in the split, however long.
bool separaLinha(std::string_view linha, elemLinha& e);

// The same split, always by the general route (comment first, then token by token): what the
// fast route of separaLinha must agree with.
bool separaLinhaGeral(std::string_view linha, elemLinha& e);

}  // namespace brivox
