// Prints, for every source file named on the command line and every machine, what an assembly
// gives: the messages, the error count or the failure, the image and the listing. Two builds that
// print the same text assembled every file the same way; speed work is checked with it. With
// --listagem, each assembly also records its lines and prints the assembly listing made of them.
//   brivox_resumo [--listagem] FILE... > resumo.txt
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "base/falha.hpp"
#include "montagem/montador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"

int main(int argc, char** argv) {
    using namespace brivox;
    brivox::Estado estado;
    int a = 1;
    if (a < argc && std::string(argv[a]) == "--listagem") {
        estado.gravaListagem = true;
        ++a;
    }
    for (; a < argc; ++a) {
        std::ifstream f(argv[a], std::ios::binary);
        std::string texto(std::istreambuf_iterator<char>(f), {});
        std::vector<CaractereForaDe1252> fora;
        deUtf8FonteNoLugar(texto, &fora);
        const auto linhas = divideLinhas(texto);
        const auto foraDe1252 = foraDe1252PorLinha(texto, linhas, fora);
        for (const DescricaoMaquina* m : maquinas()) {
            std::cout << "== " << argv[a] << ' ' << m->chave << '\n';
            inicializaMontagem(estado);
            try {
                const int32_t erros = executaPassos(estado, *m, linhas, foraDe1252);
                for (const auto& m : estado.diagnosticos.mensagens) std::cout << linhaMensagem(m) << '\n';
                std::cout << "erros " << erros << '\n';
                if (erros == 0)
                    std::cout << conteudoArquivoMem(*m, estado.memoria) << '\n'
                              << conteudoTabelaSimbolos(estado.tabSimbolos) << '\n';
            } catch (const FalhaMontagem& e) {
                for (const auto& m : estado.diagnosticos.mensagens) std::cout << linhaMensagem(m) << '\n';
                std::cout << "falha " << e.what() << '\n';
            }
            if (estado.gravaListagem)
                std::cout << textoListagemMontagem(*m, linhas, estado.gravacao, estado.diagnosticos, estado.tabSimbolos,
                                                   foraDe1252);
        }
    }
}
