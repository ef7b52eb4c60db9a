#include "engine/separador.hpp"

namespace brivox {

std::string_view semComentario(std::string_view linha) {
    bool entreAspas = false;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        if (c == '\'') {
            entreAspas = !entreAspas;
            // A run of apostrophes keeps the flag as it was before the run.
            if (i >= 2 && linha[i - 1] == '\'' && linha[i - 2] == '\'') entreAspas = !entreAspas;
        } else if (c == ';' && !entreAspas) {
            return linha.substr(0, i);
        }
    }
    return linha;
}

void pulaSeparadores(std::string_view& resto) {
    std::size_t i = 0;
    while (i < resto.size() && ehSeparador(resto[i])) ++i;
    resto.remove_prefix(i);
}

std::string_view proximoElemento(std::string_view& resto, bool& ehRotulo) {
    ehRotulo = false;
    const std::size_t n = resto.size();
    std::size_t fim = n;  // one past the token's last character
    for (std::size_t i = 0; i < n; ++i) {
        const char c = resto[i];
        if (c == '\'') {
            // The character right after the opening apostrophe never closes it; the last
            // character of the rest needs no test, the token reaches it either way.
            if (n >= 3) {
                for (std::size_t j = i + 2; j + 1 < n; ++j) {
                    if (resto[j] == '\'') {
                        fim = j + 1;
                        break;
                    }
                }
            }
            break;
        }
        if (ehSeparador(c)) {
            fim = i;
            ehRotulo = (c == ':');
            break;
        }
    }
    const std::string_view token = resto.substr(0, fim);
    resto.remove_prefix(fim);
    return token;
}

bool separaLinha(std::string_view linha, elemLinha& e) {
    e.limpa();
    if (linha.empty()) return false;
    std::string_view resto = semComentario(linha);
    while (!resto.empty()) {
        pulaSeparadores(resto);
        if (resto.empty()) break;
        bool ehRotulo;
        const std::string_view t = proximoElemento(resto, ehRotulo);
        if (t.empty()) continue;
        if (ehRotulo) {
            e.rotulo = t;
        } else if (e.operacao.empty()) {
            e.operacao = t;
        } else {
            e.operandos.push_back(t);
        }
    }
    return true;
}

}  // namespace brivox
