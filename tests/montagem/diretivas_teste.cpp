/*
 * Assembles short sources built from DB, DW, DAB, DAW and ORG and compares the messages, the
 * stored bytes and the label values with figures worked out by hand. A Montagem takes a source and
 * a machine, and after its construction the messages and the state are there to check. Messages
 * stand in the order they were given, pass 1 before pass 2, so a fault that both passes notice
 * appears in both halves of a list. The last test calls contagemArray directly, because a count it
 * cannot convert throws instead of adding a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../apoio/apoio.hpp"
#include "montagem/diretivas.hpp"
#include "base/falha.hpp"

using apoio::Montagem;
using Msgs = std::vector<std::string>;

TEST(Diretivas, DbEDw) {
    {
        // Both the signed and the unsigned reading of a value are accepted: -128 to 255 for DB,
        // -32768 to 65535 for DW. Words go high byte first, so H1234 is 0x12, 0x34. The ten lines
        // take 15 bytes, and the 16th one read shows that nothing was stored after them.
        Montagem m("DB\nDW\nDB -1\nDB 'a'\nDW H1234\nDW -1\nDB 255\nDB -128\nDW 65535\nDW -32768", apoio::pelvo);
        EXPECT_EQ(m.erros(), 0);
        EXPECT_EQ(m.bytes(0, 16),
                  (std::vector<int>{0, 0, 0, 255, 97, 0x12, 0x34, 255, 255, 255, 128, 255, 255, 128, 0, 0}));
    }
    {
        // Each number is one that its size cannot hold: 300 - 256 leaves 44, 70000 - 65536 leaves
        // 4464, which is 0x1170, and -129 + 256 leaves 127.
        Montagem m("DB 300\nDW 70000\nDB -129\nDB 1,2\nDB 'ab'\nDB X", apoio::torvik);
        EXPECT_EQ(m.mensagens, (Msgs{
                                   "1 (ERRO) - Valor fora da faixa: 300 (decimal)",
                                   "2 (ERRO) - Valor fora da faixa: 70000 (decimal)",
                                   "3 (ERRO) - Valor fora da faixa: -129 (decimal)",
                                   "4 (ERRO) - Número incorreto de parâmetros",
                                   "5 (ERRO) - Especificação ASCII incorreta",
                                   "6 (ERRO) - Uso de símbolo incorreto: X",
                                   "6 (ERRO) - Especificação incorreta",
                               }));
        // The low bits are stored all the same.
        EXPECT_EQ(m.bytes(0, 4), (std::vector<int>{44, 0x11, 0x70, 127}));
        // One error is enough to keep the files from being written, even though the memory was
        // filled.
        EXPECT_FALSE(m.gravouArquivos());
    }
}

TEST(Diretivas, DbComSimbolo) {
    // X is the address of its own line, 0, so X+2 stores 2. The one message is the success line.
    Montagem a("X: DB X+2", apoio::kostil);
    EXPECT_EQ(a.erros(), 0);
    EXPECT_TRUE(a.mensagens.size() == 1);
    EXPECT_EQ(a.byte(0), 2);
    // ALFA is 300, which a byte cannot hold, so DB gives a warning and an error and still stores
    // 44. DW stores the whole address, 1 * 256 + 44.
    Montagem v("ORG 300\nALFA: DB ALFA\nDW ALFA", apoio::virlo);
    EXPECT_EQ(v.mensagens, (Msgs{"2 (WARNING) - Ponteiro de 8 bits", "2 (ERRO) - Valor fora da faixa: 300 (decimal)"}));
    EXPECT_EQ(v.bytes(300, 3), (std::vector<int>{44, 1, 44}));
}

TEST(Diretivas, Arrays) {
    Montagem m("DAB 'Hello, world'\nDAW 'AB'\nDAB 1, 2, 300, 4\nfim: DAB [10], 5\nDAB [$10]\nDAB [0x3]\nult:",
               apoio::virlo);
    EXPECT_EQ(m.mensagens, (Msgs{"3 (ERRO) - Valor fora da faixa: 300 (decimal)"}));
    const auto ola = m.bytes(0, 12);
    EXPECT_EQ(std::string(ola.begin(), ola.end()), "Hello, world");
    // DAW gives each character a word of its own, with a zero high byte.
    EXPECT_EQ(m.bytes(12, 4), (std::vector<int>{0, 65, 0, 66}));
    // Counted as four bytes, stored as three after the value out of range.
    EXPECT_EQ(m.bytes(16, 4), (std::vector<int>{1, 2, 4, 0}));
    // 12 bytes of text, 4 of words and 4 counted for the list with the bad value.
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("FIM"), 20);
    // A count in brackets settles the size by itself: the 5 after [10] adds no byte. [$10] and
    // [0x3] are hexadecimal, 16 and 3.
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("ULT"), 20 + 10 + 16 + 3);
}

TEST(Diretivas, ArraysMalFormados) {
    // A malformed string is reported by the counting step of each pass and by the writing step.
    Montagem m("DB 0\nDAB 'abc\nDAW\nDAB [10]\nDAB [-3]", apoio::pelvo);
    EXPECT_EQ(m.mensagens, (Msgs{
                               "2 (ERRO) - Especificação ASCII incorreta",
                               "5 (ERRO) - Tamanho de array inválido: -3",
                               "2 (ERRO) - Especificação ASCII incorreta",
                               "2 (ERRO) - Especificação ASCII incorreta",
                               "3 (ERRO) - Número incorreto de parâmetros",
                               "5 (ERRO) - Tamanho de array inválido: -3",
                           }));
}

TEST(Diretivas, ArrayVazioNoEnderecoZero) {
    // The last address of an array is counter + size - 1, here 0 + 0 - 1 = -1, so an empty array
    // at address 0 is refused by both passes.
    Montagem m("DAB [0]\nDAW", apoio::torvik);
    EXPECT_EQ(m.mensagens, (Msgs{
                               "1 (ERRO) - DAB: Não é possível reservar array fora do espaço de memória (endereço -1)",
                               "2 (ERRO) - DAW: Não é possível reservar array fora do espaço de memória (endereço -1)",
                               "1 (ERRO) - DAB: Não é possível reservar array fora do espaço de memória (endereço -1)",
                               "2 (ERRO) - DAW: Não é possível reservar array fora do espaço de memória (endereço -1)",
                               "2 (ERRO) - Número incorreto de parâmetros",
                           }));
}

TEST(Diretivas, ArrayNegativoRecuaOContador) {
    // A negative size is reported but still added to the counter: 10 - 3 = 7.
    Montagem m("DAB [10]\nDAB [-3]\nX:", apoio::pelvo);
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 7);
}

TEST(Diretivas, ArrayEnormeNaoEstouraOContador) {
    // The last address is 10 + 2147483647 - 1 = 2147483656, already past a signed 32-bit integer,
    // so the sum needs a wider type. After the refusal the counter restarts at 0, which is where X
    // falls.
    Montagem m("ORG 10\nDAB [2147483647]\nX: DB 1", apoio::virlo);
    EXPECT_EQ(m.mensagens[0],
              "2 (ERRO) - DAB: Não é possível reservar array fora do espaço de memória (endereço 2147483656)");
    EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 0);
    // The zeros stop at the end of the image; the DB at the counter's restart lands at 0.
    EXPECT_EQ(m.byte(0), 1);
    // DAW doubles the count: 65000 + 2 * 2147483647 - 1 = 4295032293, which does not fit in 32
    // bits even unsigned.
    Montagem w("ORG 65000\nDAW [2147483647]", apoio::virlo);
    EXPECT_EQ(w.mensagens[0],
              "2 (ERRO) - DAW: Não é possível reservar array fora do espaço de memória (endereço 4295032293)");
}

TEST(Diretivas, Org) {
    {
        // ORG may move the counter back as well as forward.
        Montagem m("ORG 300\nX: DB 1\nORG 20\nY:", apoio::virlo);
        EXPECT_EQ(m.erros(), 0);
        EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 300);
        EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("Y"), 20);
        EXPECT_EQ(m.byte(300), 1);
    }
    {
        // An address that does not fit the memory is an error now; the counter still goes to 0.
        Montagem m("DB 1\nORG 300\nX: DB 2\nORG -1\nORG 65536", apoio::kostil);
        EXPECT_EQ(m.mensagens, (Msgs{
                                   "2 (ERRO) - Endereço fora do limite de memória: 300",
                                   "4 (ERRO) - Endereço fora do limite de memória: -1",
                                   "5 (ERRO) - Endereço fora do limite de memória: 65536",
                                   "2 (ERRO) - Endereço fora do limite de memória: 300",
                                   "4 (ERRO) - Endereço fora do limite de memória: -1",
                                   "5 (ERRO) - Endereço fora do limite de memória: 65536",
                               }));
        EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 0);
        // The DB after the refused ORG lands at 0 and replaces the 1 stored by the first line.
        EXPECT_EQ(m.byte(0), 2);
    }
    {
        // 65536 is the first address past the end of a 64 KB memory.
        Montagem m("ORG 65536", apoio::virlo);
        EXPECT_EQ(m.mensagens[0], "1 (ERRO) - Endereço fora do limite de memória: 65536");
    }
    {
        // DB 7 fills address 0. The failed ORG then puts the counter at 0 in pass 1 but leaves it
        // at 1 in pass 2, so label X is 0 while its byte 9 is stored at 1.
        Montagem m("DB 7\nORG alfa\nX: DB 9\nORG\nORG 1, 2", apoio::pelvo);
        // Pass 1 quotes the name in capitals and pass 2 as it was written. Pass 2 also adds the
        // symbol check's message before the number's.
        EXPECT_EQ(m.mensagens, (Msgs{
                                   "2 (ERRO) - Número inválido: ALFA",
                                   "4 (ERRO) - Uso incorreto da diretiva ORG",
                                   "5 (ERRO) - Uso incorreto da diretiva ORG",
                                   "2 (ERRO) - Uso de símbolo incorreto: alfa",
                                   "2 (ERRO) - Número inválido: alfa",
                                   "4 (ERRO) - Uso incorreto da diretiva ORG",
                                   "5 (ERRO) - Uso incorreto da diretiva ORG",
                               }));
        // Pass 1 went on at 0, pass 2 where the ORG stood.
        EXPECT_EQ(m.estado->tabSimbolos.valorSimbolo("X"), 0);
        EXPECT_EQ(m.bytes(0, 2), (std::vector<int>{7, 9}));
    }
}

TEST(Diretivas, FimDaMemoriaDeOitoBits) {
    // DB 1 takes the last address. DB 2 at 256 is reported in each pass and sends the counter back
    // to 0, so DW 3 fits there without a message and stores 0, 3.
    Montagem m("ORG 255\nDB 1\nDB 2\nDW 3", apoio::pelvo);
    EXPECT_EQ(m.mensagens, (Msgs{
                               "3 (ERRO) - Não é possível reservar valor fora do espaço de memória",
                               "3 (ERRO) - Não é possível reservar valor fora do espaço de memória",
                           }));
    EXPECT_EQ(m.byte(255), 1);
    EXPECT_EQ(m.byte(256), 2);  // stored in the image above the machine's memory
    EXPECT_EQ(m.bytes(0, 2), (std::vector<int>{0, 3}));
}

TEST(Diretivas, ContagemQueNaoConverteTerminaAMontagem) {
    // None of these is a usable count: the H prefix is not read here, the empty text and the
    // trailing x are no numbers, and the last three exceed 32 bits (2^32, nine hexadecimal digits,
    // and one below INT32_MIN).
    for (const char* item : {"[H10]", "[]", "[10x]", "[4294967296]", "[$123456789]", "[-2147483649]"}) {
        brivox::Diagnosticos d;
        EXPECT_THROW(brivox::contagemArray(item, 0), brivox::FalhaMontagem) << item;
    }
    // $, 0X and x all mark hexadecimal, a plus sign is allowed and doubled brackets are stripped.
    EXPECT_EQ(brivox::contagemArray("[$10]", 0), 16);
    EXPECT_EQ(brivox::contagemArray("[0X10]", 0), 16);
    EXPECT_EQ(brivox::contagemArray("[x1F]", 0), 31);
    EXPECT_EQ(brivox::contagemArray("[+7]", 0), 7);
    EXPECT_EQ(brivox::contagemArray("[[3]]", 0), 3);
    // The lowest 32-bit value still converts; one less throws, as in the list above.
    EXPECT_EQ(brivox::contagemArray("[-2147483648]", 0), INT32_MIN);
}
