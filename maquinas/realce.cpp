/*
 * Colours one source line by cutting it into tokens and appending stretches for those whose class
 * it recognises. The comment is split off first; labels are set apart, the first other token is
 * judged as the operation, and the tokens after it as operands. Operands are tried as quoted text,
 * numbers and reserved names before leOperando looks for a register form, which is done for VIRLO
 * alone. Text that matches nothing, such as a symbol, gets no stretch.
 */
#include "maquinas/realce.hpp"

#include "base/literais.hpp"
#include "base/separador.hpp"
#include "base/texto.hpp"
#include "maquinas/maquina.hpp"
#include "maquinas/operandos.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/tabelas.hpp"

namespace brivox {

namespace {
bool ehNomeReservado(const DescricaoMaquina& m, std::string_view t) {
    for (auto nome : m.nomesReservados)
        if (igualMaiusculas(t, nome)) return true;
    return false;
}
bool ehMnemonico(const DescricaoMaquina& m, std::string_view t) {
    for (const auto& l : m.instrucoes)
        if (igualMaiusculas(t, l.mnemonico)) return true;
    return false;
}
bool ehCitado(std::string_view t) { return t.size() >= 2 && t.front() == '\'' && t.back() == '\''; }
// H alone reads as a number but converts to nothing: it is not coloured as one.
bool ehNumeroColorido(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    return ehNumero(t) && !igualMaiusculas(t, "H");
}
}  // namespace

void faixasRealce(const DescricaoMaquina* m, std::string_view linha, std::vector<FaixaRealce>& r) {
    const char* inicio = linha.data();
    // Stretches already in r came from the caller; without this mark, the first token of this line
    // could be merged into the last of them.
    const std::size_t primeira = r.size();
    auto pinta = [&](std::string_view t, Categoria c) {
        // The offset is a pointer difference, so t must be a view into linha, never a copy.
        const auto de = static_cast<uint32_t>(t.data() - inicio);
        if (r.size() > primeira && r.back().categoria == c && r.back().inicio + r.back().tamanho == de) {
            r.back().tamanho += static_cast<uint32_t>(t.size());
            return;
        }
        r.push_back({de, static_cast<uint32_t>(t.size()), c});
    };

    std::string_view resto = semComentario(linha);
    const std::string_view comentario = linha.substr(resto.size());

    bool temOperacao = false;
    while (!resto.empty()) {
        pulaSeparadores(resto);
        if (resto.empty()) break;
        bool ehRotulo = false;
        const std::string_view t = proximoElemento(resto, ehRotulo);
        if (t.empty()) continue;
        if (ehRotulo) {
            pinta(std::string_view(t.data(), t.size() + 1), Categoria::rotulo);  // with its colon
            continue;
        }
        if (ehCitado(t)) {
            pinta(t, Categoria::texto);
        } else if (!temOperacao) {
            if (m != nullptr && ehMnemonico(*m, t))
                pinta(t, Categoria::mnemonico);
            else if (ehDiretiva(t))
                pinta(t, Categoria::diretiva);
            else if (ehNumeroColorido(t))
                pinta(t, Categoria::numero);
        } else if (t[0] == '#' && t.size() > 1 && (ehCitado(t.substr(1)) || ehNumeroColorido(t))) {
            // #10 gives a mark of one byte and a number of two.
            pinta(t.substr(0, 1), Categoria::marca);
            pinta(t.substr(1), ehCitado(t.substr(1)) ? Categoria::texto : Categoria::numero);
        } else if (ehNumeroColorido(t)) {
            pinta(t, Categoria::numero);
        } else if (m != nullptr && ehNomeReservado(*m, t)) {
            pinta(t, Categoria::registrador);
        } else if (m == &maquinaVirlo) {
            const OperandoLido o = leOperando(t);
            if (o.tipo != TipoOperando::outro) {
                // The register form around the displacement: Rn in it, its marks, and a number d.
                const std::size_t d0 =
                    o.deslocamento.empty() ? 0 : static_cast<std::size_t>(o.deslocamento.data() - t.data());
                // In 5(R1), d0 is 0 and d1 is 1: byte 0 is the number, and the rest goes byte by
                // byte as a mark, R and 1 joined by pinta, and a mark. In (R1)+ both are 0, so no
                // byte is skipped.
                const std::size_t d1 = d0 + o.deslocamento.size();
                for (std::size_t i = 0; i < t.size(); ++i) {
                    if (i >= d0 && i < d1) {
                        // The displacement is painted whole at its first byte, and left plain when
                        // it is a symbol. Its bytes are skipped either way, or the digits of a
                        // symbol would be coloured as a register below.
                        if (i == d0 && ehNumeroColorido(o.deslocamento)) pinta(o.deslocamento, Categoria::numero);
                        continue;
                    }
                    const char c = t[i];
                    if (maiuscula(c) == 'R' || ehDigito(c))
                        pinta(t.substr(i, 1), Categoria::registrador);
                    else
                        pinta(t.substr(i, 1), Categoria::marca);
                }
            } else if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
                // (ADDR): the address holds the operand's address.
                pinta(t.substr(0, 1), Categoria::marca);
                if (ehNumeroColorido(t.substr(1, t.size() - 2))) pinta(t.substr(1, t.size() - 2), Categoria::numero);
                pinta(t.substr(t.size() - 1), Categoria::marca);
            }
        }
        // Set even when the token got no colour, so that an unknown operation still makes the next
        // token an operand. Labels never reach this line.
        temOperacao = true;
    }
    if (!comentario.empty()) pinta(comentario, Categoria::comentario);
}

}  // namespace brivox
