// Colours a source as the assembler reads it, for the machine chosen in the selector: mnemonics of
// that machine, directives, registers and addressing-mode marks, numbers, quoted text, labels and
// comments. Tokens are cut by the engine's own splitter, so what is coloured is what is assembled.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <string>

namespace brivox {
struct DescricaoMaquina;
}

namespace brivox::ui {

enum class Categoria { mnemonico, diretiva, registrador, marca, numero, texto, rotulo, comentario, total };

class RealceSintaxe : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // indiceMaquina as the selector gives it (0 PELVO, 1 KOSTIL, 2 VIRLO, 3 TORVIK).
    RealceSintaxe(QTextDocument* documento, int indiceMaquina);

    void defineMaquina(int indiceMaquina);
    // Light or dark colours, after the editor's base colour.
    void defineFundoEscuro(bool escuro);

    const QTextCharFormat& formato(Categoria c) const { return formatos_[static_cast<int>(c)]; }

protected:
    void highlightBlock(const QString& texto) override;

private:
    const DescricaoMaquina* maquina_;
    bool escuro_ = false;
    QTextCharFormat formatos_[static_cast<int>(Categoria::total)];
    std::string bytes_;  // the line being coloured, one byte per character; reused
};

}  // namespace brivox::ui
