// The line splitter and the text conversions on arbitrary bytes. Beyond crashes it checks what
// the passes rely on: tokens are non-empty, in order, inside the comment-free line, and cut at
// the same places in the upper-cased copy and by the general route; the logical lines cover the text exactly; and the
// Windows-1252 <-> UTF-8 conversions round-trip.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/separador.hpp"
#include "base/texto.hpp"

namespace {

void confere(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "separador_fuzz: %s\n", oque);
        std::abort();
    }
}

// Offsets of the label, the operation and the operands within the line; -1 for an empty field.
std::string cortes(std::string_view linha, const brivox::elemLinha& e) {
    const std::string_view util = brivox::semComentario(linha);
    std::string r;
    auto marca = [&](std::string_view t) {
        if (t.empty()) {
            r += "-;";
            return;
        }
        confere(t.data() >= util.data() && t.data() + t.size() <= util.data() + util.size(),
                "token fora da linha sem comentário");
        // Before its first apostrophe a token holds no separator.
        for (char c : t) {
            if (c == '\'') break;
            confere(!brivox::ehSeparador(c), "separador dentro de um token");
        }
        r += std::to_string(t.data() - linha.data()) + "+" + std::to_string(t.size()) + ";";
    };
    marca(e.rotulo);
    marca(e.operacao);
    const char* fim = e.operacao.empty() ? nullptr : e.operacao.data() + e.operacao.size();
    for (auto op : e.operandos) {
        confere(!op.empty(), "operando vazio");
        confere(fim == nullptr || op.data() >= fim, "operandos fora de ordem");
        fim = op.data() + op.size();
        marca(op);
    }
    confere(e.operacao.empty() ? e.operandos.empty() : true, "operandos sem operação");
    return r;
}

void confereLinhas(std::string_view texto) {
    const auto linhas = brivox::divideLinhas(texto);
    std::size_t pos = 0;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        confere(linhas[k].data() == texto.data() + pos, "linha fora do lugar");
        for (char c : linhas[k]) confere(c != '\n' && c != '\r', "quebra de linha dentro de uma linha");
        pos += linhas[k].size();
        if (pos == texto.size()) {
            confere(k + 1 == linhas.size(), "linhas depois do fim do texto");
            break;
        }
        pos += (texto[pos] == '\r' && pos + 1 < texto.size() && texto[pos + 1] == '\n') ? 2 : 1;
    }
    confere(pos == texto.size(), "as linhas não cobrem o texto");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);

    brivox::elemLinha e, em;
    const bool cheia = brivox::separaLinha(bytes, e);
    confere(cheia == !bytes.empty(), "separaLinha não diz se a linha tinha texto");
    const std::string maiuscula = brivox::maiusculas(bytes);
    brivox::separaLinha(maiuscula, em);
    confere(cortes(bytes, e) == cortes(maiuscula, em), "as maiúsculas mudaram os cortes da linha");
    brivox::elemLinha eg;
    brivox::separaLinhaGeral(bytes, eg);
    confere(cortes(bytes, e) == cortes(bytes, eg), "a rota rápida cortou a linha de outro modo");

    confereLinhas(bytes);

    const std::string utf8 = brivox::paraUtf8(bytes);
    std::string volta;
    confere(brivox::utf8Para1252(utf8, volta) && volta == bytes, "Windows-1252 -> UTF-8 -> Windows-1252 mudou o texto");
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) confere(brivox::deUtf8Fonte(bytes) == bytes, "um texto ASCII mudou na leitura");
    confere(brivox::deUtf8Fonte(utf8).size() <= utf8.size(), "a leitura de UTF-8 cresceu o texto");
    return 0;
}
