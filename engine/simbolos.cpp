#include "engine/simbolos.hpp"

#include "engine/texto.hpp"

namespace brivox {

void TabelaSimbolos::limpa() {
    linhas_.clear();
    indice_.clear();
}

bool TabelaSimbolos::insereSimbolo(std::string_view nome, int32_t valor) {
    if (cheia()) return false;
    std::string m = maiusculas(nome);
    indice_.try_emplace(m, valor);
    linhas_.push_back({std::move(m), valor});
    return true;
}

std::optional<int32_t> TabelaSimbolos::busca(std::string_view nomeMaiusculo) const {
    if (nomeMaiusculo.empty()) return std::nullopt;
    const auto it = indice_.find(nomeMaiusculo);
    if (it == indice_.end()) return std::nullopt;
    return it->second;
}

int32_t TabelaSimbolos::valorSimbolo(std::string_view nome) const {
    return busca(maiusculas(nome)).value_or(-1);
}

bool simboloValido(std::string_view rotulo) {
    if (rotulo.empty()) return false;
    if (!(ehLetraAscii(rotulo[0]) || rotulo[0] == '_')) return false;
    for (std::size_t i = 1; i < rotulo.size(); ++i) {
        const char c = rotulo[i];
        if (!(ehLetraAscii(c) || ehDigito(c) || c == '_')) return false;
    }
    return true;
}

}  // namespace brivox
