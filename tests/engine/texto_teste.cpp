#include <gtest/gtest.h>

#include "engine/texto.hpp"

using namespace brivox;

TEST(Texto, MaiusculasMudaSoAaZ) {
    EXPECT_EQ(maiusculas("abz AZ 09 \xe9\xe7_"), "ABZ AZ 09 \xe9\xe7_");
}
