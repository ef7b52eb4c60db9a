#include "ui/realce.hpp"

#include <algorithm>
#include <string_view>

#include <QTextBlock>
#include <QTextDocument>

#include "maquinas/registro.hpp"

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

// Each coloured stretch of a line costs its layout a separate run of text shaping on every key in
// it: a very long line (a pasted dump, a long DB list) is coloured only in its first characters,
// where its label, operation and first operands stand.
constexpr qsizetype limiteColorido = 2000;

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
    faixas_.clear();
    faixasRealce(maquina_, bytes_, faixas_);
    r.reserve(static_cast<qsizetype>(faixas_.size()));
    for (const FaixaRealce& f : faixas_)
        r.append({static_cast<int>(f.inicio), static_cast<int>(f.tamanho), formato(f.categoria)});
    return r;
}

}  // namespace brivox::ui
