// Checking as one types: the text assembled on a thread of its own, in a state of its own, writing
// no file, so that the window can show the messages without an assembly. The engine holds no
// thread; this is the window's.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/diagnosticos.hpp"
#include "base/texto.hpp"

namespace brivox::ui {

// The editor's typed lines as the engine reads a source: one Windows-1252 line each, and the
// characters outside Windows-1252 that became '?', by line.
struct LinhasParaMotor {
    std::vector<std::string> linhas;
    std::vector<ForaDe1252NaLinha> foraDe1252;
    std::vector<std::string_view> vistas() const { return {linhas.begin(), linhas.end()}; }
};
LinhasParaMotor paraMotor(const QStringList& digitadas);

// What a check said of one text.
struct ResultadoVerificacao {
    // A check shows this many messages at most: a large text may have hundreds of thousands, and
    // showing them all (the pane, a mark and an underline each) would hold the window for seconds
    // at every pause of the typing. The counts are of all of them; F9 shows all.
    static constexpr std::size_t maximoMensagens = 1000;

    quint64 versao = 0;               // the request's, to tell a result for an older text
    std::vector<Mensagem> mensagens;  // the first maximoMensagens
    int32_t erros = 0;
    int64_t avisos = 0;
    bool cortada = false;  // more messages than those kept
    // The assembly could not go on (FalhaMontagem): its text (Windows-1252) and code.
    bool falhou = false;
    std::string falha;
    CodigoMensagem codigoFalha = CodigoMensagem::codigoGerado;
};

class VerificacaoAoDigitar : public QObject {
    Q_OBJECT
public:
    explicit VerificacaoAoDigitar(QObject* pai = nullptr);
    // Waits for a check under way: it reads nothing of the window's.
    ~VerificacaoAoDigitar() override;

    // Checks the text (a document's raw text: typed lines separated by U+2029) for the machine of the
    // selector index. The worker takes one text at a time: a request while it runs waits for it to
    // end, and a newer request takes the waiting one's place; the result of the check under way is
    // then dropped, never shown.
    void verifica(QString textoBruto, int indiceMaquina, quint64 versao);
    bool ocupada() const { return trabalhador_.joinable(); }

    // For the tests: run on the worker before each check's assembly (to hold it there).
    void defineAntesDeMontar(std::function<void()> f) { antesDeMontar_ = std::move(f); }

signals:
    // On the window's thread, for the latest request handed to the worker.
    void verificado(std::shared_ptr<const ResultadoVerificacao> resultado);

private:
    struct Pedido {
        QString texto;
        int indiceMaquina;
        quint64 versao;
    };
    void comeca(Pedido pedido);
    void terminou(std::shared_ptr<const ResultadoVerificacao> resultado);

    std::thread trabalhador_;
    std::optional<Pedido> proximo_;
    std::function<void()> antesDeMontar_;
};

}  // namespace brivox::ui
