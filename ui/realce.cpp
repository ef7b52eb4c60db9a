#include "ui/realce.hpp"

#include <string_view>

#include "engine/literais.hpp"
#include "engine/separador.hpp"
#include "engine/texto.hpp"
#include "machines/registro.hpp"
#include "machines/tabelas.hpp"
#include "machines/virlo_operandos.hpp"

namespace brivox::ui {

namespace {
struct Cor {
    const char* clara;
    const char* escura;
    bool negrito = false;
    bool italico = false;
};
// In the order of Categoria.
constexpr Cor cores[] = {
    {"#0000c0", "#6cb6ff", true},         // mnemonic
    {"#8b008b", "#d68fd6", true},         // directive
    {"#006e6e", "#4ec9b0"},               // register, mode letter or flag
    {"#b04a00", "#e0a060", true},         // addressing-mode mark
    {"#0a7a28", "#b5cea8"},               // number
    {"#a31515", "#ce9178"},               // quoted character or string
    {"#7a4f00", "#e5d07a", true},         // label
    {"#6a737d", "#8b9a8b", false, true},  // comment
};
static_assert(std::size(cores) == static_cast<std::size_t>(Categoria::total));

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
bool ehDiretiva(std::string_view t) {
    for (auto d : tabDiretivas)
        if (igualMaiusculas(t, d)) return true;
    return false;
}
bool ehCitado(std::string_view t) { return t.size() >= 2 && t.front() == '\'' && t.back() == '\''; }
// H alone reads as a number but converts to nothing: it is not coloured as one.
bool ehNumeroColorido(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    return ehNumero(t) && !igualMaiusculas(t, "H");
}
}  // namespace

RealceSintaxe::RealceSintaxe(QTextDocument* documento, int indiceMaquina)
    : QSyntaxHighlighter(documento), maquina_(maquinaPorIndice(indiceMaquina)) {
    defineFundoEscuro(false);
}

void RealceSintaxe::defineMaquina(int indiceMaquina) {
    const DescricaoMaquina* m = maquinaPorIndice(indiceMaquina);
    if (m == maquina_) return;
    maquina_ = m;
    rehighlight();
}

void RealceSintaxe::defineFundoEscuro(bool escuro) {
    const bool mudou = escuro != escuro_;
    escuro_ = escuro;
    for (int i = 0; i < static_cast<int>(Categoria::total); ++i) {
        QTextCharFormat f;
        f.setForeground(QColor(QLatin1String(escuro ? cores[i].escura : cores[i].clara)));
        if (cores[i].negrito) f.setFontWeight(QFont::Bold);
        if (cores[i].italico) f.setFontItalic(true);
        formatos_[i] = f;
    }
    if (mudou) rehighlight();
}

void RealceSintaxe::highlightBlock(const QString& texto) {
    // The splitter's classes are all ASCII: any other character stands as an ordinary byte.
    const qsizetype n = texto.size();
    bytes_.resize(static_cast<std::size_t>(n));
    const QChar* u = texto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i].unicode();
        bytes_[static_cast<std::size_t>(i)] = c < 0x80 ? static_cast<char>(c) : 'x';
    }
    const std::string_view linha(bytes_);
    const char* inicio = linha.data();
    auto pinta = [&](std::string_view t, Categoria c) {
        setFormat(static_cast<int>(t.data() - inicio), static_cast<int>(t.size()), formato(c));
    };

    std::string_view resto = semComentario(linha);
    if (resto.size() < linha.size()) pinta(linha.substr(resto.size()), Categoria::comentario);

    const DescricaoMaquina* m = maquina_;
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
                const std::size_t d0 = o.deslocamento.empty() ? 0 : static_cast<std::size_t>(o.deslocamento.data() - t.data());
                const std::size_t d1 = d0 + o.deslocamento.size();
                for (std::size_t i = 0; i < t.size(); ++i) {
                    if (i >= d0 && i < d1) continue;
                    const char c = t[i];
                    if (maiuscula(c) == 'R' || ehDigito(c))
                        pinta(t.substr(i, 1), Categoria::registrador);
                    else
                        pinta(t.substr(i, 1), Categoria::marca);
                }
                if (ehNumeroColorido(o.deslocamento)) pinta(o.deslocamento, Categoria::numero);
            } else if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
                // (ADDR): the address holds the operand's address.
                pinta(t.substr(0, 1), Categoria::marca);
                pinta(t.substr(t.size() - 1), Categoria::marca);
                if (ehNumeroColorido(t.substr(1, t.size() - 2))) pinta(t.substr(1, t.size() - 2), Categoria::numero);
            }
        }
        temOperacao = true;
    }
}

}  // namespace brivox::ui
