// Whole assemblies of arbitrary bytes on the four machines, as the command line hands a file to
// the engine: decoded, split into lines, assembled, the output files written when there is no
// error. Beyond crashes, leaks and undefined behaviour it checks that every message line has its
// form, that the error count matches the error lines, and that the general route of every line
// gives the same assembly.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "arquivos/saidas_montagem.hpp"
#include "base/falha.hpp"
#include "montagem/montador.hpp"
#include "montagem/passos.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"

namespace {

std::string pasta;  // a private folder for the output files, on tmpfs when there is one

void removePasta() {
    for (const char* nome : {"/f.mem", "/f.map"}) ::unlink((pasta + nome).c_str());
    ::rmdir(pasta.c_str());
}

void confere(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "montar_fuzz: %s\n", oque);
        std::abort();
    }
}

// "N (ERRO) - text" or "N (WARNING) - text", N a line of the source.
bool ehMensagem(std::string_view m, std::size_t numLinhas, bool& ehErro) {
    std::size_t i = 0;
    uint64_t n = 0;
    while (i < m.size() && i < 12 && m[i] >= '0' && m[i] <= '9') n = n * 10 + static_cast<uint64_t>(m[i++] - '0');
    if (i == 0 || m[0] == '0' || n > numLinhas) return false;
    const std::string_view resto = m.substr(i);
    ehErro = resto.starts_with(" (ERRO) - ");
    return ehErro || resto.starts_with(" (WARNING) - ");
}

// The passes again without pass 1's cuts and settled lines: every line split anew and encoded by
// the general route. Messages, image and failure must be what the assembly gave.
bool rotaGeralConcorda(const brivox::DescricaoMaquina& maquina, const brivox::Linhas& linhas,
                       const brivox::Estado& montado, bool falhou) {
    brivox::Estado geral;
    brivox::inicializaMontagem(geral);
    brivox::carregaTabelaInstrucoes(geral.tabInstrucoes, maquina.chave);
    brivox::Emissor emissor(geral.memoria);
    brivox::ContextoMontagem ctx{maquina, emissor, geral.tabSimbolos, geral.tabInstrucoes, geral.diagnosticos};
    bool falhouGeral = false;
    try {
        brivox::primeiroPasso(ctx, linhas);
        brivox::segundoPasso(ctx, linhas);
    } catch (const brivox::FalhaMontagem&) {
        falhouGeral = true;
    }
    auto msgs = montado.diagnosticos.mensagens;
    if (!falhou && montado.diagnosticos.numErros == 0 && !msgs.empty()) msgs.pop_back();  // the success line
    // The lines with a character outside Windows-1252 are reported before the passes run.
    std::size_t antes = 0;
    while (antes < msgs.size() && msgs[antes].codigo == brivox::CodigoMensagem::caractereForaDe1252) ++antes;
    msgs.erase(msgs.begin(), msgs.begin() + static_cast<std::ptrdiff_t>(antes));
    return falhou == falhouGeral && msgs == geral.diagnosticos.mensagens &&
           std::memcmp(montado.memoria.dados(), geral.memoria.dados(), brivox::Memoria::tamanho) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base =
        ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string modelo = std::string(base) + "/brivox-fuzz-XXXXXX";
    if (::mkdtemp(modelo.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    pasta = modelo;
    std::atexit(removePasta);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    std::vector<brivox::CaractereForaDe1252> fora;
    brivox::deUtf8FonteNoLugar(texto, &fora);
    const auto linhas = brivox::divideLinhas(texto);
    const auto foraDe1252 = brivox::foraDe1252PorLinha(texto, linhas, fora);
    for (const auto* maquina : brivox::maquinas()) {
        brivox::Estado estado;
        brivox::DestinoSaidas destino;
        destino.nomeArquivoMem = pasta + "/f.mem";
        bool falhou = false;
        try {
            brivox::montaEGrava(estado, linhas, maquina->indiceSeletor, foraDe1252, destino);
        } catch (const brivox::FalhaMontagem&) {
            falhou = true;  // a literal that cannot be converted ends the assembly
        }
        const auto& msgs = linhasMensagens(estado.diagnosticos);
        int64_t erros = 0;
        for (std::size_t k = 0; k < msgs.size(); ++k) {
            bool ehErro = false;
            if (!falhou && k + 1 == msgs.size() && estado.diagnosticos.numErros == 0) {
                confere(msgs[k] == brivox::linhaSucesso(), "a montagem sem erros não termina com a linha de sucesso");
                continue;
            }
            confere(ehMensagem(msgs[k], linhas.size(), ehErro), "mensagem fora da forma \"N (ERRO) - \"");
            erros += ehErro;
        }
        confere(erros == estado.diagnosticos.numErros, "numErros difere das linhas de erro");
        confere(rotaGeralConcorda(*maquina, linhas, estado, falhou), "a rota geral difere da montagem");
        if (!falhou && erros == 0) {
            struct stat st {};
            confere(::stat(destino.nomeArquivoMem.c_str(), &st) == 0, "a imagem não foi gravada");
            confere(st.st_size == (maquina->tamanhoMemoria == 256 ? 516 : 65540), "a imagem tem o tamanho errado");
        }
    }
    return 0;
}
