#include "montagem/montador.hpp"

#include <cstdio>

#include "base/separador.hpp"
#include "montagem/passos.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

std::string_view linhaSucesso() { return " Código gerado sem erros "_w; }

void inicializaMontagem(Estado& estado) {
    estado.diagnosticos.limpa();
    estado.memoria.zera();
    estado.tabSimbolos.limpa();
    estado.tabInstrucoes.limpa();
    estado.gravacao.comeca(0, 0);
}

namespace {
// One error per line that holds a character outside Windows-1252 before its comment (a comment may
// hold anything), naming the first such character: the '?' that stands for it would otherwise
// assemble as if the student had typed it.
void reportaForaDe1252(Diagnosticos& d, const Linhas& linhas, std::span<const ForaDe1252NaLinha> fora) {
    int32_t ultimaReportada = -1;
    for (const ForaDe1252NaLinha& c : fora) {
        if (c.indiceLinha == ultimaReportada || c.indiceLinha < 0 ||
            static_cast<std::size_t>(c.indiceLinha) >= linhas.size())
            continue;
        if (c.coluna >= semComentario(linhas[static_cast<std::size_t>(c.indiceLinha)]).size()) continue;
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c.codigo));
        erro(d, CodigoMensagem::caractereForaDe1252, c.indiceLinha + 1,
             {"Caractere não representável em 8 bits: "_w, codigo});
        ultimaReportada = c.indiceLinha;
    }
}
}  // namespace

int32_t executaPassos(Estado& estado, const DescricaoMaquina& maquina, const Linhas& linhas,
                      std::span<const ForaDe1252NaLinha> foraDe1252) {
    carregaTabelaInstrucoes(estado.tabInstrucoes, maquina.chave);
    estado.diagnosticos.numErros = 0;
    reportaForaDe1252(estado.diagnosticos, linhas, foraDe1252);
    // Pass 2 stores through the emitter, which feeds the image and, when asked for, the record.
    GravacaoLinhas* const gravacao = estado.gravaListagem ? &estado.gravacao : nullptr;
    if (gravacao) gravacao->comeca(maquina.tamanhoMemoria, linhas.size());
    Emissor emissor(estado.memoria, gravacao);
    ContextoMontagem ctx{maquina, emissor, estado.tabSimbolos, estado.tabInstrucoes, estado.diagnosticos};
    // Pass 2 reads pass 1's cuts of the lines instead of splitting them again. One call of each
    // pass, so that they stay inlined.
    CortesLinhas cortes;
    primeiroPasso(ctx, linhas, &cortes);
    segundoPasso(ctx, linhas, &cortes);
    return estado.diagnosticos.numErros;
}

void montar(Estado& estado, const Linhas& linhas, int indiceSeletor, std::span<const ForaDe1252NaLinha> foraDe1252) {
    inicializaMontagem(estado);
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceSeletor);
    if (maquina == nullptr) return;
    if (executaPassos(estado, *maquina, linhas, foraDe1252) == 0)
        nota(estado.diagnosticos, CodigoMensagem::codigoGerado, linhaSucesso());
}

}  // namespace brivox
