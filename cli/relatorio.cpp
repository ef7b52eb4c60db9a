#include "cli/relatorio.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/diagnosticos.hpp"
#include "base/erros_sistema.hpp"
#include "base/texto.hpp"

namespace brivox::cli {

namespace {

// Decimal, or upper-case hexadecimal without leading zeros (as printf's %d and %X).
void acrescentaNumero(std::string& s, unsigned v, bool hexa) {
    char num[8];
    char* fim = std::to_chars(num, num + sizeof num, v, hexa ? 16 : 10).ptr;
    for (char* c = num; c < fim; ++c) *c = maiuscula(*c);
    s.append(num, fim);
}

bool ehErroOuAviso(const Mensagem& m) { return m.tipo == TipoMensagem::erro || m.tipo == TipoMensagem::aviso; }

}  // namespace

void Saida::esvazia() {
    std::fwrite(texto_.data(), 1, texto_.size(), stdout);
    texto_.clear();
}

Relatorio::Relatorio(const Opcoes& opcoes) : opcoes_(opcoes) {
    if (opcoes_.formato == Formato::json) saida_.texto() += "{\"formato\":1,\"arquivos\":[";
}

void Relatorio::arquivo(const Relato& r) {
    switch (opcoes_.formato) {
    case Formato::texto: texto(r); break;
    case Formato::gcc: gcc(r); break;
    case Formato::json: json(r); break;
    }
    if (r.status == statusFalha) falhaDe(r);
    status_ = std::max(status_, r.status);
}

int Relatorio::fim() {
    if (opcoes_.formato == Formato::json) {
        saida_.texto() += "\n],\"status\":";
        saida_.texto() += std::to_string(status_);
        saida_.texto() += "}\n";
    }
    saida_.esvazia();
    // A large block goes straight to the file and fails there: fflush alone would not say so.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int codigo = errno;
        falha("não foi possível escrever na saída padrão: " + textoErroSistema(codigo));
        return statusFalha;
    }
    return status_;
}

void Relatorio::texto(const Relato& r) {
    std::string& s = saida_.texto();
    // With several sources each one's lines follow its name; quiet, only a name with lines to show.
    bool nomeEscrito = !opcoes_.varias();
    auto nome = [&] {
        if (nomeEscrito) return;
        s += r.fonte;
        s += ":\n";
        nomeEscrito = true;
    };
    if (!opcoes_.silencioso) nome();
    for (const Mensagem& m : r.mensagens) {
        if (opcoes_.silencioso && !ehErroOuAviso(m)) continue;
        nome();
        paraUtf8Em(linhaMensagem(m), s);
        s += '\n';
        saida_.talvezEsvazie();
    }
    if (r.memoria) {
        nome();
        mapa(r);
    }
}

void Relatorio::gcc(const Relato& r) {
    std::string& s = saida_.texto();
    for (const Mensagem& m : r.mensagens) {
        if (ehErroOuAviso(m)) {
            s += r.fonte;
            s += ':';
            s += std::to_string(m.linha);
            s += m.tipo == TipoMensagem::erro ? ": erro: " : ": aviso: ";
            paraUtf8Em(semBrancosFinais(m.texto), s);
            s += " [";
            s += textoCodigo(m.codigo);
            s += ']';
        } else if (opcoes_.silencioso || m.codigo == CodigoMensagem::codigoGerado) {
            continue;
        } else {
            s += r.fonte;
            s += ": ";
            paraUtf8Em(semBrancosFinais(m.texto), s);
        }
        s += '\n';
        saida_.talvezEsvazie();
    }
    if (r.memoria) mapa(r);
}

void Relatorio::json(const Relato& r) {
    using Json = nlohmann::ordered_json;
    Json mensagens = Json::array();
    int avisos = 0;
    for (const Mensagem& m : r.mensagens) {
        const std::string codigo(textoCodigo(m.codigo));
        if (ehErroOuAviso(m)) {
            const bool ehErro = m.tipo == TipoMensagem::erro;
            avisos += ehErro ? 0 : 1;
            mensagens.push_back({{"linha", m.linha},
                                 {"tipo", ehErro ? "erro" : "aviso"},
                                 {"codigo", codigo},
                                 {"texto", paraUtf8(semBrancosFinais(m.texto))}});
        } else if (m.codigo != CodigoMensagem::codigoGerado) {
            mensagens.push_back({{"linha", nullptr},
                                 {"tipo", "nota"},
                                 {"codigo", codigo},
                                 {"texto", paraUtf8(semBrancosFinais(m.texto))}});
        }
    }
    const Json arquivo = {
        {"fonte", r.fonte},
        {"maquina", std::string(r.maquina->chave)},
        {"status", r.status},
        {"erros", r.numErros},
        {"avisos", avisos},
        {"mensagens", std::move(mensagens)},
        {"saidas", r.saidas},
        {"falha", r.status == statusFalha ? Json(r.falha) : Json(nullptr)},
        {"codigoFalha", r.status == statusFalha ? Json(std::string(textoCodigo(r.codigoFalha))) : Json(nullptr)},
    };
    std::string& s = saida_.texto();
    s += primeiro_ ? "\n" : ",\n";
    primeiro_ = false;
    // Paths are bytes: any that is not UTF-8 shows U+FFFD rather than breaking the document.
    s += arquivo.dump(-1, ' ', false, Json::error_handler_t::replace);
    saida_.talvezEsvazie();
}

void Relatorio::mapa(const Relato& r) {
    const bool hexa = opcoes_.mapa == "hex";
    const auto linhas = static_cast<unsigned>(r.maquina->tamanhoMemoria);
    std::string& s = saida_.texto();
    s += "End.\tValor\n";
    for (unsigned a = 0; a < linhas; ++a) {
        acrescentaNumero(s, a, hexa);
        s += '\t';
        acrescentaNumero(s, r.memoria->le(a), hexa);
        s += '\n';
        saida_.talvezEsvazie();
    }
}

void Relatorio::falhaDe(const Relato& r) {
    // The lines reported before the failure come out first.
    saida_.esvazia();
    std::fflush(stdout);
    const bool comNome = !r.falhaDeLeitura && (opcoes_.varias() || opcoes_.formato != Formato::texto);
    falha(comNome ? r.fonte + ": " + r.falha : r.falha);
}

}  // namespace brivox::cli
