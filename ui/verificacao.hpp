// Checking as one types: the text assembled on a thread of its own, in a state of its own, writing
// no file, so that the window can show the messages without an assembly. The engine holds no
// thread; this is the window's.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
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
    // The lines as montar takes them (a copy in a text of their own).
    Linhas paraMontar() const { return Linhas(linhas); }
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
    // A newer text's check starts at once beside those still running, up to this many (each holds
    // copies of its text); past them, the newest request waits for one to end.
    static constexpr std::size_t maximoSimultaneas = 3;

    explicit VerificacaoAoDigitar(QObject* pai = nullptr);
    // Waits for the checks under way: they read nothing of the window's.
    ~VerificacaoAoDigitar() override;

    // Checks the text (a document's raw text: typed lines separated by U+2029) for the machine of the
    // selector index, on a thread of its own. A check still running when a newer one is asked for is
    // left to finish, and its result is dropped, never shown.
    void verifica(QString textoBruto, int indiceMaquina, quint64 versao);
    bool ocupada() const { return !trabalhadores_.empty(); }

    // For the tests: run on the worker before each check's assembly (to hold it there).
    void defineAntesDeMontar(std::function<void()> f) { antesDeMontar_ = std::move(f); }

signals:
    // On the window's thread, for the latest request only.
    void verificado(std::shared_ptr<const ResultadoVerificacao> resultado);

private:
    struct Pedido {
        QString texto;
        int indiceMaquina;
        quint64 versao;
    };
    void comeca(Pedido pedido);
    void terminou(quint64 trabalhador, std::shared_ptr<const ResultadoVerificacao> resultado);

    std::map<quint64, std::thread> trabalhadores_;  // by the number each was started with
    quint64 iniciados_ = 0;
    quint64 ultimaVersao_ = 0;       // of the latest request
    std::optional<Pedido> proximo_;  // waiting for a free place
    std::function<void()> antesDeMontar_;
};

}  // namespace brivox::ui
