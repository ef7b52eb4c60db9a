// The editor's margin: columns drawn beside each typed line, left to right. The line numbers and
// the assembly's marks are two of them; others can be added beside them without touching these.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QPainter;
class QTextBlock;

namespace brivox::ui {

class EditorFonte;

// One column of the margin. Widths follow the editor's font, so they change with the zoom.
class ColunaMargem {
public:
    virtual ~ColunaMargem() = default;
    virtual int largura(const EditorFonte& editor) const = 0;
    // area: this column's part of the typed line's first display line.
    virtual void pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
                       bool linhaAtual) const = 0;
    // Tooltip over this column at the line; empty: none.
    virtual QString dica(const QTextBlock&, const EditorFonte&) const { return {}; }
};

// Typed line numbers, from 1; the caret's line stands out.
class ColunaNumeros : public ColunaMargem {
public:
    int largura(const EditorFonte& editor) const override;
    void pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
               bool linhaAtual) const override;
};

// A dot where the last assembly reported an error (red) or only warnings (amber).
class ColunaMarcas : public ColunaMargem {
public:
    int largura(const EditorFonte& editor) const override;
    void pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
               bool linhaAtual) const override;
    QString dica(const QTextBlock& bloco, const EditorFonte& editor) const override;
};

// The last assembly's address and first bytes of each line, when the user asks for it (zero width
// otherwise); dimmed on lines edited since.
class ColunaListagem : public ColunaMargem {
public:
    int largura(const EditorFonte& editor) const override;
    void pinta(QPainter& p, const QRect& area, const QTextBlock& bloco, const EditorFonte& editor,
               bool linhaAtual) const override;
    QString dica(const QTextBlock& bloco, const EditorFonte& editor) const override;
};

class MargemEditor : public QWidget {
    Q_OBJECT
public:
    explicit MargemEditor(EditorFonte* editor);

    // Appended at the right, next to the text.
    void acrescentaColuna(std::unique_ptr<ColunaMargem> coluna);
    int larguraTotal() const;
    QSize sizeHint() const override { return {larguraTotal(), 0}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    EditorFonte* editor_;
    std::vector<std::unique_ptr<ColunaMargem>> colunas_;
};

}  // namespace brivox::ui
