// The source editor: a plain-text editor whose lines are the lines the user typed (one text block
// each), with a margin of line numbers and the last assembly's marks, the caret's line
// highlighted, and Enter keeping the indentation. It reports every key and click for the status
// bar and leaves Ctrl+A to "&Abrir".
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractScrollArea;
class QTextBlock;

namespace brivox {
class GravacaoLinhas;
}

namespace brivox::ui {

class MargemEditor;

enum class TipoMarca { nenhuma, aviso, erro };

// What the assembly said of one typed line (numbered from 1).
struct MarcaLinha {
    int linha = 0;
    TipoMarca tipo = TipoMarca::nenhuma;
    QString mensagem;
};

class EditorFonte : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorFonte(QWidget* pai = nullptr);

    // One entry per typed line, as typed (word wrap does not split them).
    QStringList linhasDigitadas() const;
    // The typed lines joined by '\n', as they are saved.
    QString textoDigitado() const;

    MargemEditor* margem() const { return margem_; }

    // Replaces the marks: several messages of one line make one mark, an error outweighing warnings.
    void marcaLinhas(const std::vector<MarcaLinha>& marcas);
    void limpaMarcas();
    TipoMarca marcaDaLinha(int linha) const;
    // The messages of the line's mark, one per line of text; empty without a mark.
    QString mensagensDaLinha(int linha) const;

    // Caret to the start of the typed line, the line selected and brought into view.
    void vaiParaLinha(int linha);

    // The last assembly's record, kept with each typed line so that it follows lines inserted or
    // removed above; replaces the previous one. digitosEndereco: 2 on the 8-bit machines, 4 on VIRLO.
    // montadas: the typed lines as the assembly read them (linhasDigitadas), kept to tell edits.
    void defineListagem(const GravacaoLinhas& gravacao, int digitosEndereco, const QStringList& montadas);
    // The listing column beside the line numbers.
    void mostraListagem(bool mostra);
    bool listagemVisivel() const { return listagemVisivel_; }
    int digitosListagem() const { return digitosListagem_; }
    // The column's text for the line: its address and first bytes, "…" when it stored more (when
    // completo, for its tip: all of them in rows of 8 with their addresses, up to 16 rows); empty
    // when the last assembly placed nothing there.
    QString textoListagem(const QTextBlock& bloco, bool completo = false) const;
    // The line's text is no longer what was assembled.
    bool listagemDesatualizada(const QTextBlock& bloco) const;
    // The addresses the line stored, in the order it stored them.
    std::vector<int> enderecosDaLinha(const QTextBlock& bloco) const;
    // The typed line (from 1) that stored the address last, 0 when none did.
    int linhaQueGravou(int endereco) const;

signals:
    void teclaTratada();  // every key pressed or released here, after the editor handled it
    void cliqueTratado();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void insertFromMimeData(const QMimeData* origem) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class MargemEditor;

    void ajustaMargem();
    void atualizaDestaques();
    void anotaMudanca(int posicao, int removidos, int postos);
    void textoMudou();
    void novaLinhaIndentada();

    MargemEditor* margem_;
    QList<QTextEdit::ExtraSelection> sublinhados_;  // one per marked line
    bool listagemVisivel_ = false;
    int digitosListagem_ = 4;
    // The stretch of text changed by the edit under way, looked at once the edit is complete.
    int mudancaDe_ = -1, mudancaAte_ = -1;
};

// Zooms a group of text controls together, each from the font it had when added: Ctrl+wheel over
// any of them, or the window's zoom commands.
class AmpliacaoTexto : public QObject {
    Q_OBJECT
public:
    static constexpr int nivelMinimo = -5, nivelMaximo = 30;  // steps of one pixel

    explicit AmpliacaoTexto(QObject* pai = nullptr) : QObject(pai) {}

    void acrescenta(QAbstractScrollArea* controle);
    int nivel() const { return nivel_; }
    void defineNivel(int nivel);
    void amplia() { defineNivel(nivel_ + 1); }
    void reduz() { defineNivel(nivel_ - 1); }
    void restaura() { defineNivel(0); }

signals:
    void nivelMudou(int nivel);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    struct Controle {
        QAbstractScrollArea* widget;
        int tamanhoBase;  // pixels
    };
    std::vector<Controle> controles_;
    int nivel_ = 0;
    int restoRoda_ = 0;  // wheel angle not yet worth a step (fine-grained wheels and touchpads)
};

// Keeps a text control from taking a window shortcut for itself (its own select-all on Ctrl+A).
void deixaAtalhoParaJanela(QWidget* controle, const QKeySequence& atalho);

}  // namespace brivox::ui
