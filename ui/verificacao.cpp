#include "ui/verificacao.hpp"

#include <QMetaObject>
#include <exception>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "base/falha.hpp"
#include "montagem/montador.hpp"

namespace brivox::ui {

LinhasParaMotor paraMotor(const QStringList& digitadas) {
    LinhasParaMotor r;
    r.linhas.resize(static_cast<std::size_t>(digitadas.size()));
    std::vector<CaractereForaDe1252> foraDaLinha;
    for (qsizetype i = 0; i < digitadas.size(); ++i) {
        foraDaLinha.clear();
        utf8Para1252(digitadas[i].toStdString(), r.linhas[static_cast<std::size_t>(i)], &foraDaLinha);
        for (const CaractereForaDe1252& c : foraDaLinha)
            r.foraDe1252.push_back({static_cast<int32_t>(i), c.posicao, c.codigo});
    }
    return r;
}

VerificacaoAoDigitar::VerificacaoAoDigitar(QObject* pai) : QObject(pai) {}

VerificacaoAoDigitar::~VerificacaoAoDigitar() {
    for (auto& [numero, t] : trabalhadores_) t.join();
}

void VerificacaoAoDigitar::verifica(QString textoBruto, int indiceMaquina, quint64 versao) {
    ultimaVersao_ = versao;
    Pedido pedido{std::move(textoBruto), indiceMaquina, versao};
    if (trabalhadores_.size() >= maximoSimultaneas) {
        proximo_ = std::move(pedido);  // an older one waiting gives way
        return;
    }
    proximo_.reset();
    comeca(std::move(pedido));
}

void VerificacaoAoDigitar::comeca(Pedido pedido) {
    const quint64 numero = ++iniciados_;
    trabalhadores_[numero] = std::thread([this, numero, pedido = std::move(pedido), antes = antesDeMontar_] {
#if defined(__linux__)
        // Below the window's thread: on a busy processor the keys go first. (A thread of its own
        // is a task of its own on Linux, with its own nice value.)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
        if (antes) antes();
        auto r = std::make_shared<ResultadoVerificacao>();
        r->versao = pedido.versao;
        // A state of its own: the window's keeps the last real assembly for the map and the listing.
        auto estado = std::make_unique<Estado>();
        try {
            const LinhasParaMotor fonte = paraMotor(pedido.texto.split(QChar::ParagraphSeparator));
            montar(*estado, fonte.paraMontar(), pedido.indiceMaquina, fonte.foraDe1252);
        } catch (const std::exception& falha) {
            // As F9 would show it (the memory too short for a huge text as well), but nothing
            // leaves the worker otherwise.
            r->falhou = true;
            r->falha = falha.what();
            r->codigoFalha = codigoDaFalha(falha);
        }
        r->avisos = contaAvisos(estado->diagnosticos.mensagens);
        // Nothing was generated: a clean check has no note of success.
        for (Mensagem& m : estado->diagnosticos.mensagens) {
            if (m.tipo == TipoMensagem::nota) continue;
            if (r->mensagens.size() < ResultadoVerificacao::maximoMensagens)
                r->mensagens.push_back(std::move(m));
            else
                r->cortada = true;
        }
        r->erros = estado->diagnosticos.numErros;
        // Delivered on the window's thread; dropped there if this object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, numero, r = std::shared_ptr<const ResultadoVerificacao>(std::move(r))] { terminou(numero, r); },
            Qt::QueuedConnection);
    });
}

void VerificacaoAoDigitar::terminou(quint64 trabalhador, std::shared_ptr<const ResultadoVerificacao> resultado) {
    if (auto t = trabalhadores_.find(trabalhador); t != trabalhadores_.end()) {
        t->second.join();  // it has handed its result over: only its end is left
        trabalhadores_.erase(t);
    }
    if (proximo_) {
        Pedido p = std::move(*proximo_);
        proximo_.reset();
        comeca(std::move(p));
    }
    // A check of an older text says nothing of the one shown.
    if (resultado->versao == ultimaVersao_) emit verificado(std::move(resultado));
}

}  // namespace brivox::ui
