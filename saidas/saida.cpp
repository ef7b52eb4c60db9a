/*
 * Builds the bytes of a machine's memory image and of its symbol listing, reads an image back, and
 * derives the names these files get. It works on strings alone and opens no file.
 * conteudoArquivoMem and leConteudoArquivoMem are the two directions of one layout, so a change to
 * either must be matched in the other.
 */
#include "saidas/saida.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "base/texto.hpp"
#include "maquinas/registro.hpp"

namespace brivox {

std::string conteudoArquivoMem(const DescricaoMaquina& maquina, const Memoria& memoria) {
    std::string r;
    r.push_back('\x03');
    r += maquina.identificador;
    const uint8_t* m = memoria.dados();
    if (maquina.imagemPorPalavras) {
        // Each cell as a little-endian 16-bit word whose high byte is 0.
        r.reserve(4 + 2 * static_cast<std::size_t>(maquina.tamanhoMemoria));
        for (int64_t a = 0; a < maquina.tamanhoMemoria; ++a) {
            r.push_back(static_cast<char>(m[a]));
            r.push_back('\0');
        }
    } else {
        r.append(reinterpret_cast<const char*>(m), static_cast<std::size_t>(maquina.tamanhoMemoria));
    }
    return r;
}

std::optional<ImagemLida> leConteudoArquivoMem(std::string_view bytes) {
    // The length test comes first because bytes[0] and the three identifier bytes are read before
    // the machine, and so the full size, is known.
    if (bytes.size() < 4 || bytes[0] != '\x03') return std::nullopt;
    const DescricaoMaquina* maquina = nullptr;
    for (const DescricaoMaquina* m : maquinas())
        if (bytes.substr(1, 3) == m->identificador) maquina = m;
    if (maquina == nullptr) return std::nullopt;
    const auto tamanho = static_cast<std::size_t>(maquina->tamanhoMemoria);
    const std::size_t largura = maquina->imagemPorPalavras ? 2 : 1;
    // An exact match also keeps the indexes below in range: 256 cells stored as words need 4 + 2 *
    // 256 = 516 bytes.
    if (bytes.size() != 4 + largura * tamanho) return std::nullopt;
    ImagemLida r{maquina, {}};
    r.celulas.reserve(tamanho);
    for (std::size_t a = 0; a < tamanho; ++a) {
        // An 8-bit machine's cell is a little-endian word whose high byte is 0.
        if (largura == 2 && bytes[4 + 2 * a + 1] != '\0') return std::nullopt;
        r.celulas.push_back(static_cast<uint8_t>(bytes[4 + largura * a]));
    }
    return r;
}

std::string conteudoTabelaSimbolos(const TabelaSimbolos& simbolos) {
    std::string r;
    r += "Símbolo     Valor Decimal   Valor Hexadecimal"_w;
    r += "\r\n";
    r += "-------     -------------   -----------------\r\n";
    // Each row is "%-10s%15d%20X" and CR LF, composed by hand: formatting through printf cost more
    // than the rest of writing the listing.
    for (const auto& s : simbolos.linhas()) {
        const std::string_view nome(s.nome.c_str());  // as %s reads it
        r += nome;
        // A longer name is kept whole and pushes its row to the right; the test keeps 10 - size
        // from wrapping.
        if (nome.size() < 10) r.append(10 - nome.size(), ' ');
        char num[16];
        auto fim = std::to_chars(num, num + sizeof num, s.valor).ptr;
        r.append(15 - std::min<std::size_t>(15, static_cast<std::size_t>(fim - num)), ' ').append(num, fim);
        // The cast shows a negative value in two's complement: with a 32-bit unsigned, -1 becomes
        // FFFFFFFF, 8 digits after 12 blanks. to_chars writes lower-case digits, hence the loop.
        fim = std::to_chars(num, num + sizeof num, static_cast<unsigned>(s.valor), 16).ptr;
        for (char* c = num; c < fim; ++c) *c = maiuscula(*c);
        r.append(20 - static_cast<std::size_t>(fim - num), ' ').append(num, fim);
        r += "\r\n";
    }
    return r;
}

std::string nomeImagem(const DescricaoMaquina& maquina, const std::string& nomeArquivoMem) {
    return nomeArquivoMem.empty() ? std::string(maquina.nomeArquivoPadrao) : nomeArquivoMem;
}

std::string nomeListagem(const std::string& nomeArquivoMem) {
    if (nomeArquivoMem.empty()) return "tabSimb.txt";
    const std::size_t n = nomeArquivoMem.size();
    // Case counts and the dot is not looked at: prog.mem gives prog.map, but prog.MEM gives
    // prog.MEM.map.
    if (n >= 3 && nomeArquivoMem.compare(n - 3, 3, "mem") == 0) return nomeArquivoMem.substr(0, n - 3) + "map";
    return nomeArquivoMem + ".map";
}

std::string trocaExtensao(std::string_view caminho, std::string_view extensao) {
    std::vector<std::size_t> inicios;  // byte offset of each character
    for (std::size_t i = 0; i < caminho.size(); ++i)
        if ((static_cast<unsigned char>(caminho[i]) & 0xC0) != 0x80) inicios.push_back(i);
    const std::size_t n = inicios.size();
    // The cut falls just after the dot, which is kept: with "mem", prog.asm gives prog.mem, while
    // prog.c gives prog.c.mem.
    if (n >= 4 && caminho[inicios[n - 4]] == '.')
        return std::string(caminho.substr(0, inicios[n - 3])).append(extensao);
    return std::string(caminho).append(".").append(extensao);
}

std::string derivaNomeArquivoMem(std::string_view caminho) { return trocaExtensao(caminho, "mem"); }

}  // namespace brivox
