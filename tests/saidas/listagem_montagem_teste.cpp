#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/emissor.hpp"
#include "base/gravacao.hpp"
#include "base/memoria.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"
#include "saidas/listagem_montagem.hpp"

using namespace brivox;

namespace {

// Reads the source's bytes and runs both passes with the record on, as the command line does, and
// gives the listing.
std::string listagemDe(const DescricaoMaquina& maquina, const std::string& bytes, Estado& estado) {
    std::string texto = bytes;
    std::vector<CaractereForaDe1252> fora;
    deUtf8FonteNoLugar(texto, &fora);
    const auto linhas = divideLinhas(texto);
    const auto foraDe1252 = foraDe1252PorLinha(texto, linhas, fora);
    estado.gravaListagem = true;
    inicializaMontagem(estado);
    executaPassos(estado, maquina, linhas, foraDe1252);
    return textoListagemMontagem(maquina, linhas, estado.gravacao, estado.diagnosticos, estado.tabSimbolos, foraDe1252);
}

}  // namespace

// A listing handed over in parts, as the command line writes it, is the whole text cut in order,
// into parts far smaller than a large listing.
TEST(ListagemMontagem, EmPartesEhOTextoInteiro) {
    std::string fonte;
    for (int k = 0; k < 20000; ++k)
        fonte += k % 7 ? "  MOV R1, (R2)+ ; c\n" : "X" + std::to_string(k) + ": DAB 1, 'ab'\n";
    Estado estado;
    const std::string inteiro = listagemDe(maquinaVirlo, fonte, estado);
    const auto linhas = divideLinhas(fonte);
    std::string juntas;
    std::size_t partes = 0, maior = 0;
    produzListagemMontagem(maquinaVirlo, linhas, estado.gravacao, estado.diagnosticos, estado.tabSimbolos, {},
                           [&](ParteTexto& parte) {
                               juntas += parte.texto();
                               ++partes;
                               maior = std::max(maior, parte.tamanho);
                               // Every other buffer kept, as a writer does: the next is a new one.
                               if (partes % 2) ParteTexto levada = std::move(parte);
                           });
    EXPECT_EQ(juntas, inteiro);
    EXPECT_GT(partes, 2u);
    EXPECT_LT(maior, inteiro.size() / 2);
    // The line numbers as they gain a digit, right-aligned in the five places of 20000 lines.
    for (const char* numero : {"    9  ", "   10  ", "   99  ", "  100  ", "  999  ", " 1000  ", " 9999  ", "10000  "})
        EXPECT_NE(inteiro.find(std::string("\n") + numero), std::string::npos) << numero;
}

// Each listing below was worked out from the machines' opcode tables, not from the program's output.
TEST(ListagemMontagem, FontesPequenasPorMaquina) {
    struct Caso {
        const DescricaoMaquina* maquina;
        const char* fonte;
        const char* listagem;
    };
    const Caso casos[] = {
        // A label alone, ORG back over code (each line keeps what it stored), a DAB of ten bytes.
        {&maquinaTorvik,
         "inicio:\n"
         " LDA dado\n"
         " HLT\n"
         " ORG 1\n"
         " NOT\n"
         "dado: DAB 'ABCDEFGHIJ'\n",
         "   1                               inicio:\n"
         "   2  00  20 02                     LDA dado\n"
         "   3  02  F0                        HLT\n"
         "   4  01                            ORG 1\n"
         "   5  01  60                        NOT\n"
         "   6  02  41 42 43 44 45 46 47 48  dado: DAB 'ABCDEFGHIJ'\n"
         "      0A  49 4A\n"
         "\n"
         "Tabela de símbolos\n"
         "DADO    02       2\n"
         "INICIO  00       0\n"},
        // An error line with its message under it (as reported, to its last blank); an
        // instruction that runs off the end keeps only its byte inside the memory; a bare value
        // past the end keeps none.
        {&maquinaPelvo,
         " XYZ 3 ; ops\n"
         " ORG 255\n"
         " LDA 5\n"
         " 7\n",
         "   1                                XYZ 3 ; ops\n"
         "      1 (ERRO) - Operação não identificada: XYZ. Não será gerado código para esta linha \n"
         "   2  FF                            ORG 255\n"
         "   3  FF  20                        LDA 5\n"
         "      3 (ERRO) - Código ultrapassa o limite de memória da máquina\n"
         "   4                                7\n"
         "      4 (ERRO) - Valor não pode ser colocado fora do limite de memória\n"
         "\n"
         "Tabela de símbolos\n"
         "(nenhum símbolo)\n"},
        // DW high byte first, a quoted character, ORG 0 and a store over the first line.
        {&maquinaKostil,
         " NOP\n"
         " HLT\n"
         "x: DW 258\n"
         " DB 'a'\n"
         " ORG 0\n"
         " HLT\n",
         "   1  00  00                        NOP\n"
         "   2  01  FF                        HLT\n"
         "   3  02  01 02                    x: DW 258\n"
         "   4  04  61                        DB 'a'\n"
         "   5  00                            ORG 0\n"
         "   6  00  FF                        HLT\n"
         "\n"
         "Tabela de símbolos\n"
         "X     02       2\n"},
        // Four-digit addresses; words in memory order; a DAW of ten bytes.
        {&maquinaVirlo,
         " ORG H100\n"
         "ini: MOV val, R1\n"
         " CLR R3\n"
         " HLT\n"
         "val: 4660\n"
         " DAW 'ABCDE'\n",
         "   1  0100                            ORG H100\n"
         "   2  0100  9B C1 01 07              ini: MOV val, R1\n"
         "   3  0104  80 03                     CLR R3\n"
         "   4  0106  F0                        HLT\n"
         "   5  0107  12 34                    val: 4660\n"
         "   6  0109  00 41 00 42 00 43 00 44   DAW 'ABCDE'\n"
         "      0111  00 45\n"
         "\n"
         "Tabela de símbolos\n"
         "INI   0100     256\n"
         "VAL   0107     263\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fonte);
        Estado estado;
        EXPECT_EQ(listagemDe(*c.maquina, c.fonte, estado), c.listagem);
    }
}

// The text column holds each line as typed, though the engine read it in Windows-1252: a character
// outside it comes back in place of its '?' (a '?' typed stays one), with the line's error under it
// when it stands before the comment; a source in Windows-1252 is listed converted.
TEST(ListagemMontagem, LinhaComoDigitada) {
    const std::string semSimbolos = "\nTabela de símbolos\n(nenhum símbolo)\n";
    const struct {
        const char* nome;
        std::string fonte;
        std::string listagem;
    } casos[] = {
        {"comentário", "DB 1 ; ¿? início → fim 😀\n",
         "   1  00  01                       DB 1 ; ¿? início → fim 😀\n" + semSimbolos},
        {"fora do comentário", "DB 2\nDAB '→' ; ☺\n",
         "   1  00  02                       DB 2\n"
         "   2  01  3F                       DAB '→' ; ☺\n"
         "      2 (ERRO) - Caractere não representável em 8 bits: U+2192\n" +
             semSimbolos},
        {"CR LF e marca de ordem",
         "\xEF\xBB\xBF"
         "DB 1 ; é\r\nDB 2 ; ✓\r\n",
         "   1  00  01                       DB 1 ; é\n"
         "   2  01  02                       DB 2 ; ✓\n" +
             semSimbolos},
        {"Windows-1252",
         "DB 1 ; in\xED"
         "cio \x80 ?\r\n",
         "   1  00  01                       DB 1 ; início € ?\n" + semSimbolos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Estado estado;
        EXPECT_EQ(listagemDe(maquinaPelvo, c.fonte, estado), c.listagem);
    }
}

// A row ends after 8 bytes and at a gap in the addresses, whichever comes first. No source line of
// the four machines stores across a gap today, so the record is made here as pass 2 makes it.
TEST(ListagemMontagem, FileiraTerminaEm8BytesOuNumSalto) {
    GravacaoLinhas g;
    Memoria m;
    g.comeca(65536, 2);
    Emissor e(m, &g);
    e.linha(0x10);
    for (int a = 0x10; a < 0x13; ++a) e.byte(a, static_cast<uint8_t>(a));
    for (int a = 0x20; a < 0x2A; ++a) e.byte(a, static_cast<uint8_t>(a));
    e.linha(0x2A);
    e.byte(0xFFFF, 0xEE);  // the last address, then the first: not consecutive
    e.byte(0, 0xFF);
    const std::string_view linhas[] = {"um", "dois"};
    const std::string listagem = textoListagemMontagem(maquinaVirlo, linhas, g, Diagnosticos{}, TabelaSimbolos{});
    EXPECT_EQ(listagem.substr(0, listagem.find("\n\n")),
              "   1  0010  10 11 12                 um\n"
              "      0020  20 21 22 23 24 25 26 27\n"
              "      0028  28 29\n"
              "   2  FFFF  EE                       dois\n"
              "      0000  FF");
}
