#include <gtest/gtest.h>

#include "base/diagnosticos.hpp"

using namespace brivox;

// Messages and count start again together: a count left from the last assembly would stop the
// next one's output files.
TEST(Diagnosticos, LimpaZeraMensagensEContagem) {
    Diagnosticos d;
    erro(d, 1, "um");
    aviso(d, 2, "dois");
    erro(d, 3, {"tr", "ês"});
    EXPECT_EQ(d.linhas, (std::vector<std::string>{"1 (ERRO) - um", "2 (WARNING) - dois", "3 (ERRO) - três"}));
    EXPECT_EQ(d.numErros, 2);
    d.limpa();
    EXPECT_TRUE(d.linhas.empty());
    EXPECT_EQ(d.numErros, 0);
}
