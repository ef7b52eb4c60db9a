#include <gtest/gtest.h>

#include "base/memoria.hpp"

using namespace brivox;

// Each reset forgets which addresses were stored, over many more resets than the marks have
// numbers, whichever way a byte was stored; the bytes themselves go back to zero.
TEST(Memoria, ResetEsqueceOQueFoiEscritoEmCadaMontagem) {
    Memoria m;
    m.armazena(5, 0x55);  // stored once, long before: must not come back when the numbers wrap
    const uint8_t bloco[3] = {1, 2, 3};
    for (int vez = 0; vez < 600; ++vez) {
        m.zera();
        ASSERT_FALSE(m.escrito(5)) << "reset " << vez;
        ASSERT_FALSE(m.escrito(7)) << "reset " << vez;
        ASSERT_FALSE(m.escrito(101)) << "reset " << vez;
        ASSERT_EQ(m.le(5), 0);
        if (vez % 3 == 0) m.armazena(7, 0x77);
        if (vez % 5 == 0) m.armazenaBloco(100, bloco, 3);
        EXPECT_EQ(m.escrito(7), vez % 3 == 0);
        EXPECT_EQ(m.escrito(101), vez % 5 == 0);
        EXPECT_FALSE(m.escrito(6));
    }
}
