// One source's assembly as the command line reports it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arquivos/escrita.hpp"
#include "base/memoria.hpp"
#include "cli/comparacao.hpp"
#include "cli/opcoes.hpp"
#include "montagem/montador.hpp"

namespace brivox::cli {

struct Relato {
    std::string fonte;  // as given; "-" for standard input
    const DescricaoMaquina* maquina = nullptr;
    std::vector<Mensagem> mensagens;  // Windows-1252, as the window shows them
    int32_t numErros = 0;
    std::vector<std::string> saidas;  // the files written: image, symbol listing, assembly listing
    int status = 0;                   // 0 no error, 1 errors in the source, 2 a failure
    std::string falha;                // UTF-8, when status is 2
    CodigoMensagem codigoFalha = CodigoMensagem::falhaInesperada;
    int64_t linhaFalha = 0;            // the source line of the failure, or 0
    bool falhaDeLeitura = false;       // the source could not be read (the text names it)
    bool falhaNomeiaFonte = false;     // the failure's text names the source (a refusal, no text)
    std::unique_ptr<Memoria> memoria;  // for --memory-map, when the assembly ran to its end
    // With --compare, for an assembly without errors; without it the source is not compared.
    std::optional<Comparacao> comparacao;
};

// Reads and assembles the source with the options, and writes its files; the state is reused from
// one source to the next (every assembly starts by resetting it). substituidos: who takes the old
// files the writes replace (null: let go in place). Any exception is turned into a failure of this
// source, so one source never ends the run of the others.
Relato montaFonte(const std::string& fonte, const Opcoes& opcoes, Estado& estado,
                  RecebeSubstituidos* substituidos = nullptr);

}  // namespace brivox::cli
