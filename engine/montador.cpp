/*
 * Runs one assembly over a shared Estado. montar resets the state, finds the machine, checks the
 * output names, runs both passes and writes the files only when the error count is zero.
 * executaPassos is the part that touches no files, and needs a state already reset.
 */
#include "engine/montador.hpp"

#include "engine/falha.hpp"
#include "engine/passos.hpp"
#include "engine/texto.hpp"
#include "machines/registro.hpp"
#include "output/saida.hpp"

namespace brivox {

// The report compares whole lines with this text to recognise success, so its outer blanks matter.
std::string_view linhaSucesso() { return " Código gerado sem erros "_w; }

void inicializaMontagem(Estado& estado) {
    estado.diagnosticos.limpa();
    estado.memoria.zera();
    estado.tabSimbolos.limpa();
    estado.tabInstrucoes.limpa();
}

int32_t executaPassos(Estado& estado, const DescricaoMaquina& maquina, std::span<const std::string_view> linhas) {
    carregaTabelaInstrucoes(estado.tabInstrucoes, maquina.chave);
    estado.diagnosticos.numErros = 0;
    ContextoMontagem ctx{maquina, estado.memoria, estado.tabSimbolos, estado.tabInstrucoes, estado.diagnosticos};
    // Pass 2 reads pass 1's cuts of the lines instead of splitting them again.
    CortesLinhas cortes;
    primeiroPasso(ctx, linhas, &cortes);
    segundoPasso(ctx, linhas, &cortes);
    return estado.diagnosticos.numErros;
}

void montar(Estado& estado, std::span<const std::string_view> linhas, int indiceSeletor) {
    estado.diagnosticos.limpa();
    inicializaMontagem(estado);
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceSeletor);
    // An unknown index ends here with the state cleared, no message and no call to atualizaMapa.
    if (maquina == nullptr) return;

    // Checked before any file is written, so an output name equal to the source's cannot overwrite
    // it.
    if (estado.gravaArquivos && !estado.nomeArquivoFonte.empty()) {
        const std::string imagem = nomeImagem(*maquina, estado.nomeArquivoMem);
        const std::string listagem = nomeListagem(estado.nomeArquivoMem);
        for (const auto* saida : {&imagem, &listagem}) {
            if (mesmoArquivo(*saida, estado.nomeArquivoFonte))
                throw FalhaMontagem(std::string("O arquivo de saída seria o próprio arquivo fonte: "_w) +
                                    deUtf8Fonte(*saida));
        }
    }

    if (executaPassos(estado, *maquina, linhas) == 0) {
        if (estado.gravaArquivos) {
            geraArquivoMem(*maquina, estado.memoria, estado.nomeArquivoMem);
            geraTabelaSimbolos(estado.tabSimbolos, estado.nomeArquivoMem);
        }
        // Added after the files, so an exception while writing them leaves no success line.
        estado.diagnosticos.linhas.emplace_back(linhaSucesso());
    }
    if (estado.atualizaMapa) estado.atualizaMapa();
}

}  // namespace brivox
