// PELVO sources whose listing shows each line as typed, and that listing: a character outside
// Windows-1252 in a comment or (with its error) before one, CR LF; a source in Windows-1252 is
// listed converted. brivox-asm and the window must both give exactly this text.
#pragma once

namespace apoio {

struct ListagemDigitada {
    const char* fonte;
    const char* listagem;
};

inline constexpr ListagemDigitada listagensDigitadas[] = {
    {"X: DB 1 ; início → fim\r\nDB '→'\r\n",
     "   1  00  01                       X: DB 1 ; início → fim\n"
     "   2  01  3F                       DB '→'\n"
     "      2 (ERRO) - Caractere não representável em 8 bits: U+2192\n"
     "\n"
     "Tabela de símbolos\n"
     "X     00       0\n"},
    {"X: DB 1 ; in\xED"
     "cio \x80\n",
     "   1  00  01                       X: DB 1 ; início €\n"
     "       Código gerado sem erros \n"
     "\n"
     "Tabela de símbolos\n"
     "X     00       0\n"},
};

}  // namespace apoio
