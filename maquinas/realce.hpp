// The classes of the tokens of a source line, as the assembler reads it for a machine: mnemonics of
// that machine, directives, registers and addressing-mode marks, numbers, quoted text, labels and
// comments. Tokens are cut by the engine's own splitter, so what an editor colours is what is
// assembled; the window and the page both colour from here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace brivox {

struct DescricaoMaquina;

enum class Categoria : uint8_t { mnemonico, diretiva, registrador, marca, numero, texto, rotulo, comentario, total };

// A stretch of the line, in bytes from its start.
struct FaixaRealce {
    uint32_t inicio;
    uint32_t tamanho;
    Categoria categoria;
};

// The stretches of one line, left to right; neighbours of one class ((R1)+ is three tokens) make one
// stretch. linha: one byte per character of the editor's line, each character outside ASCII given
// as 'x' (the splitter's classes are all ASCII), so the offsets are the editor's. maquina null: no
// mnemonic or register is known. The stretches are appended to faixas.
void faixasRealce(const DescricaoMaquina* maquina, std::string_view linha, std::vector<FaixaRealce>& faixas);

}  // namespace brivox
