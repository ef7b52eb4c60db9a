// Colours a source as the assembler reads it, for the machine chosen in the selector, in the classes
// the engine gives its tokens (maquinas/realce.hpp).
//
// The colours go straight into each line's layout, and only when they differ from what the line
// shows: a key that leaves a line's colours as they were costs no second layout of the line,
// which in a line of thousands of characters is most of the time of a key.
#pragma once

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <string>
#include <vector>

#include "maquinas/realce.hpp"

class QTextBlock;
class QTextDocument;

namespace brivox {
struct DescricaoMaquina;
}

namespace brivox::ui {

using Categoria = brivox::Categoria;

class RealceSintaxe : public QObject {
    Q_OBJECT
public:
    // indiceMaquina as the selector gives it (0 PELVO, 1 KOSTIL, 2 VIRLO, 3 TORVIK).
    RealceSintaxe(QTextDocument* documento, int indiceMaquina);

    void defineMaquina(int indiceMaquina);
    // Light or dark colours, after the editor's base colour.
    void defineFundoEscuro(bool escuro);

    const QTextCharFormat& formato(Categoria c) const { return formatos_[static_cast<int>(c)]; }

    // The coloured stretches of one line, in order.
    QList<QTextLayout::FormatRange> faixas(const QString& texto);

private:
    void recolore();
    void aoMudar(int posicao, int removidos, int postos);
    // Puts the line's colours in its layout; false when they were there already.
    bool colore(const QTextBlock& bloco);
    void coloreTrecho(const QTextBlock& primeiro, const QTextBlock& ultimo);

    QTextDocument* documento_;
    bool colorindo_ = false;  // our own change notice, while the layouts are told of new colours
    const DescricaoMaquina* maquina_;
    bool escuro_ = false;
    QTextCharFormat formatos_[static_cast<int>(Categoria::total)];
    std::string bytes_;  // the line being coloured, one byte per character; reused
    std::vector<FaixaRealce> faixas_;
};

}  // namespace brivox::ui
