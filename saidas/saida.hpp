// What the memory image file and the symbol listing hold, and the names they are written under (the
// writing itself is the edges', arquivos/saidas_montagem).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memoria.hpp"
#include "base/simbolos.hpp"
#include "maquinas/maquina.hpp"

namespace brivox {

// The image file's bytes: 03h, the three identifier bytes, then the machine's whole memory.
std::string conteudoArquivoMem(const DescricaoMaquina& maquina, const Memoria& memoria);

// What an image file's bytes hold, read back: the machine its identifier names (an 8-bit image's
// size does not tell them apart) and one value per address. None when the bytes are no image of a
// machine of the registry, of its size and layout.
struct ImagemLida {
    const DescricaoMaquina* maquina;
    std::vector<uint8_t> celulas;
};
std::optional<ImagemLida> leConteudoArquivoMem(std::string_view bytes);

// The listing's text: two header lines and one row per symbol, each line ended by CR LF.
std::string conteudoTabelaSimbolos(const TabelaSimbolos& simbolos);

// nomeArquivoMem, or the machine's default name when it is empty.
std::string nomeImagem(const DescricaoMaquina& maquina, const std::string& nomeArquivoMem);

// "tabSimb.txt" without an image name; the image name with "mem" replaced by "map" when it ends in
// "mem"; otherwise the image name followed by ".map".
std::string nomeListagem(const std::string& nomeArquivoMem);

// The image name of a source path: its three-letter extension replaced by "mem", or ".mem"
// appended. Characters are counted as UTF-8 code points.
std::string derivaNomeArquivoMem(std::string_view caminhoFonte);

// The path with its three-letter extension (counted in UTF-8 code points) replaced by extensao,
// or "." and extensao appended when it has none.
std::string trocaExtensao(std::string_view caminho, std::string_view extensao);

}  // namespace brivox
