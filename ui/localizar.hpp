// A bar under the editor to find text and replace it: "Localizar" shows the search field,
// "Substituir" the replacement field too. Searches wrap around the text; Esc closes the bar.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brivox::ui {

class BarraLocalizar : public QWidget {
    Q_OBJECT
public:
    explicit BarraLocalizar(QPlainTextEdit* editor, QWidget* pai = nullptr);

    // Shows the bar with the editor's selection as the text to find, and focuses the field.
    void abreLocalizar();
    void abreSubstituir();

    // false, and "Não encontrado" in the bar, when the text is nowhere.
    bool localizaProximo();
    bool localizaAnterior();
    // Replaces the selection when it is the text sought, then finds the next.
    bool substitui();
    // In one undo step; the count of replacements.
    int substituiTodos();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void abre(bool comSubstituir);
    bool localiza(bool paraTras);
    bool selecaoEhProcurada() const;

    QPlainTextEdit* editor_;
    QLineEdit* procura_;
    QLineEdit* troca_;
    QCheckBox* maiusculas_;
    QLabel* rotuloTroca_;
    QPushButton* botaoSubstituir_;
    QPushButton* botaoTodos_;
    QLabel* situacao_;
};

}  // namespace brivox::ui
