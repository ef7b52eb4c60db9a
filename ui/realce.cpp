#include "ui/realce.hpp"

#include <algorithm>
#include <string_view>

#include <QTextBlock>
#include <QTextDocument>

#include "base/literais.hpp"
#include "base/separador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "maquinas/tabelas.hpp"
#include "maquinas/operandos.hpp"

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
// Each coloured stretch of a line costs its layout a separate run of text shaping on every key in
// it: a very long line (a pasted dump, a long DB list) is coloured only in its first characters,
// where its label, operation and first operands stand.
constexpr qsizetype limiteColorido = 2000;

bool ehCitado(std::string_view t) { return t.size() >= 2 && t.front() == '\'' && t.back() == '\''; }
// H alone reads as a number but converts to nothing: it is not coloured as one.
bool ehNumeroColorido(std::string_view t) {
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    return ehNumero(t) && !igualMaiusculas(t, "H");
}
}  // namespace

RealceSintaxe::RealceSintaxe(QTextDocument* documento, int indiceMaquina)
    : QObject(documento), documento_(documento), maquina_(maquinaPorIndice(indiceMaquina)) {
    defineFundoEscuro(false);
    connect(documento_, &QTextDocument::contentsChange, this, &RealceSintaxe::aoMudar);
    recolore();
}

void RealceSintaxe::defineMaquina(int indiceMaquina) {
    const DescricaoMaquina* m = maquinaPorIndice(indiceMaquina);
    if (m == maquina_) return;
    maquina_ = m;
    recolore();
}

void RealceSintaxe::recolore() { coloreTrecho(documento_->begin(), documento_->lastBlock()); }

void RealceSintaxe::aoMudar(int posicao, int, int postos) {
    if (colorindo_) return;
    coloreTrecho(documento_->findBlock(posicao), documento_->findBlock(posicao + postos));
}

void RealceSintaxe::coloreTrecho(const QTextBlock& primeiro, const QTextBlock& ultimo) {
    int de = -1, ate = -1;
    for (QTextBlock b = primeiro; b.isValid(); b = b.next()) {
        if (colore(b)) {
            if (de < 0) de = b.position();
            ate = b.position() + b.length();
        }
        if (b == ultimo) break;
    }
    if (de < 0) return;
    // The layouts of the lines whose colours changed are redone, once.
    colorindo_ = true;
    documento_->markContentsDirty(de, ate - de);
    colorindo_ = false;
}

bool RealceSintaxe::colore(const QTextBlock& bloco) {
    QTextLayout* layout = bloco.layout();
    if (layout == nullptr) return false;
    QList<QTextLayout::FormatRange> novas = faixas(bloco.text());
    if (novas == layout->formats()) return false;
    layout->setFormats(novas);
    return true;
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
    if (mudou) recolore();
}

QList<QTextLayout::FormatRange> RealceSintaxe::faixas(const QString& texto) {
    QList<QTextLayout::FormatRange> r;
    // The splitter's classes are all ASCII: any other character stands as an ordinary byte.
    const qsizetype n = std::min(texto.size(), limiteColorido);
    bytes_.resize(static_cast<std::size_t>(n));
    const QChar* u = texto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i].unicode();
        bytes_[static_cast<std::size_t>(i)] = c < 0x80 ? static_cast<char>(c) : 'x';
    }
    const std::string_view linha(bytes_);
    const char* inicio = linha.data();
    // Stretches come left to right; neighbours of one kind ((R1)+ is three) make one stretch.
    Categoria ultima = Categoria::total;
    auto pinta = [&](std::string_view t, Categoria c) {
        const int de = static_cast<int>(t.data() - inicio);
        if (!r.isEmpty() && ultima == c && r.back().start + r.back().length == de) {
            r.back().length += static_cast<int>(t.size());
            return;
        }
        r.append({de, static_cast<int>(t.size()), formato(c)});
        ultima = c;
    };

    std::string_view resto = semComentario(linha);
    const std::string_view comentario = linha.substr(resto.size());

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
                const std::size_t d0 =
                    o.deslocamento.empty() ? 0 : static_cast<std::size_t>(o.deslocamento.data() - t.data());
                const std::size_t d1 = d0 + o.deslocamento.size();
                for (std::size_t i = 0; i < t.size(); ++i) {
                    if (i >= d0 && i < d1) {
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
        temOperacao = true;
    }
    if (!comentario.empty()) pinta(comentario, Categoria::comentario);
    return r;
}

}  // namespace brivox::ui
