#include "arquivos/saidas_montagem.hpp"

#include <filesystem>
#include <system_error>

#include "base/falha.hpp"
#include "maquinas/registro.hpp"
#include "saidas/saida.hpp"

namespace brivox {

bool mesmoArquivo(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existeA = fs::exists(a, ec), existeB = fs::exists(b, ec);
    if (existeA && existeB) {
        const bool igual = fs::equivalent(a, b, ec);
        if (!ec) return igual;
    }
    // A file that is there and a name that is not are never the same file; resolving both paths
    // costs a look-up per folder of each, paid by every assembly that writes new files.
    if (existeA != existeB) return false;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return pa.lexically_normal() == pb.lexically_normal();
}

namespace {
// The failure, when an output would replace the source or the assembly listing another output.
void confereDestino(const std::string& imagem, const std::string& listagem, const DestinoSaidas& destino) {
    const std::string& fonte = destino.nomeArquivoFonte;
    const std::string& montagem = destino.nomeArquivoListagem;
    for (const auto* saida : {&imagem, &listagem, &montagem}) {
        if (!saida->empty() && !fonte.empty() && mesmoArquivo(*saida, fonte))
            throw FalhaMontagem(
                CodigoMensagem::saidaSobreFonte,
                std::string("O arquivo de saída seria o próprio arquivo fonte: "_w) + deUtf8Fonte(*saida));
    }
    for (const auto* saida : {&imagem, &listagem}) {
        if (!montagem.empty() && mesmoArquivo(montagem, *saida))
            throw FalhaMontagem(CodigoMensagem::listagemSobreSaida,
                                std::string("A listagem seria gravada sobre outra saída: "_w) + deUtf8Fonte(montagem));
    }
}
}  // namespace

void montaEGrava(Estado& estado, const Linhas& linhas, int indiceSeletor, std::span<const ForaDe1252NaLinha> foraDe1252,
                 const DestinoSaidas& destino, RecebeSubstituidos* substituidos) {
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceSeletor);
    if (maquina == nullptr) return montar(estado, linhas, indiceSeletor, foraDe1252);
    const std::string imagem = nomeImagem(*maquina, destino.nomeArquivoMem);
    const std::string listagem = nomeListagem(destino.nomeArquivoMem);
    try {
        confereDestino(imagem, listagem, destino);
    } catch (const FalhaMontagem&) {
        inicializaMontagem(estado);
        throw;
    }

    montar(estado, linhas, indiceSeletor, foraDe1252);
    if (estado.diagnosticos.numErros != 0) return;
    try {
        escreveArquivoInteiro(imagem, conteudoArquivoMem(*maquina, estado.memoria), substituidos, Substituicao::troca);
        escreveArquivoInteiro(listagem, conteudoTabelaSimbolos(estado.tabSimbolos), substituidos, Substituicao::troca);
    } catch (const FalhaMontagem&) {
        // No code was generated where it was asked for: the note that says it was goes.
        auto& mensagens = estado.diagnosticos.mensagens;
        if (!mensagens.empty() && mensagens.back().codigo == CodigoMensagem::codigoGerado) mensagens.pop_back();
        throw;
    }
}

}  // namespace brivox
