// System errors read in Portuguese where a user meets them, in the system's words elsewhere.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/erros_sistema.hpp"

using brivox::textoErroSistema;

TEST(ErrosSistema, ComunsEmPortuguesOutrosComoOSistema) {
    const struct {
        int codigo;
        const char* texto;
    } casos[] = {
        {EACCES, "permissão negada"}, {ENOENT, "arquivo ou pasta inexistente"},
        {ENOSPC, "disco cheio"},      {EROFS, "sistema de arquivos somente leitura"},
        {EISDIR, "é uma pasta"},      {EFBIG, "limite de tamanho de arquivo"},
        {EDQUOT, "cota excedida"},
    };
    for (const auto& c : casos) EXPECT_EQ(textoErroSistema(c.codigo), c.texto) << c.codigo;
    EXPECT_EQ(textoErroSistema(ENOTDIR), std::strerror(ENOTDIR));
}
