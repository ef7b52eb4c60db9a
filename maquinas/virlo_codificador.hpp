// VIRLO: the size routine, the encoder and pass 1's settling of an instruction line, over one
// reading of its operands and one layout of its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "maquinas/maquina.hpp"

namespace brivox {

// How an instruction takes its operands; the size routine and the encoder both go by it.
enum class GrupoVirlo : uint8_t {
    semOperando,
    flags,
    desvio,
    salto,
    laco,
    subrotina,
    retorno,
    umOperando,
    doisOperandos
};

struct InstrucaoVirlo {
    std::string_view mnemonico;
    int32_t tamanho;
    int32_t numOperandos;
    GrupoVirlo grupo;
    uint8_t byte0;  // before the operand fields are added
};

// The machine's instruction set in table order: the machine's rows are made from it, so the
// position of a row names its entry here.
inline constexpr InstrucaoVirlo instrucoesVirlo[] = {
    {"NOP", 1, 0, GrupoVirlo::semOperando, 0x00},   {"HLT", 1, 0, GrupoVirlo::semOperando, 0xF0},
    {"CCC", 1, 4, GrupoVirlo::flags, 0x10},         {"SCC", 1, 4, GrupoVirlo::flags, 0x20},
    {"BR", 2, 1, GrupoVirlo::desvio, 0x30},         {"BNE", 2, 1, GrupoVirlo::desvio, 0x31},
    {"BEQ", 2, 1, GrupoVirlo::desvio, 0x32},        {"BPL", 2, 1, GrupoVirlo::desvio, 0x33},
    {"BMI", 2, 1, GrupoVirlo::desvio, 0x34},        {"BVC", 2, 1, GrupoVirlo::desvio, 0x35},
    {"BVS", 2, 1, GrupoVirlo::desvio, 0x36},        {"BCC", 2, 1, GrupoVirlo::desvio, 0x37},
    {"BCS", 2, 1, GrupoVirlo::desvio, 0x38},        {"BGE", 2, 1, GrupoVirlo::desvio, 0x39},
    {"BLT", 2, 1, GrupoVirlo::desvio, 0x3A},        {"BGT", 2, 1, GrupoVirlo::desvio, 0x3B},
    {"BLE", 2, 1, GrupoVirlo::desvio, 0x3C},        {"BHI", 2, 1, GrupoVirlo::desvio, 0x3D},
    {"BLS", 2, 1, GrupoVirlo::desvio, 0x3E},        {"JMP", 4, 2, GrupoVirlo::salto, 0x40},
    {"SOB", 2, 2, GrupoVirlo::laco, 0x50},          {"JSR", 4, 2, GrupoVirlo::subrotina, 0x60},
    {"RTS", 1, 1, GrupoVirlo::retorno, 0x70},       {"CLR", 4, 2, GrupoVirlo::umOperando, 0x80},
    {"NOT", 4, 2, GrupoVirlo::umOperando, 0x81},    {"INC", 4, 2, GrupoVirlo::umOperando, 0x82},
    {"DEC", 4, 2, GrupoVirlo::umOperando, 0x83},    {"NEG", 4, 2, GrupoVirlo::umOperando, 0x84},
    {"TST", 4, 2, GrupoVirlo::umOperando, 0x85},    {"ROR", 4, 2, GrupoVirlo::umOperando, 0x86},
    {"ROL", 4, 2, GrupoVirlo::umOperando, 0x87},    {"ASR", 4, 2, GrupoVirlo::umOperando, 0x88},
    {"ASL", 4, 2, GrupoVirlo::umOperando, 0x89},    {"ADC", 4, 2, GrupoVirlo::umOperando, 0x8A},
    {"SBC", 4, 2, GrupoVirlo::umOperando, 0x8B},    {"MOV", 5, 4, GrupoVirlo::doisOperandos, 0x90},
    {"ADD", 5, 4, GrupoVirlo::doisOperandos, 0xA0}, {"SUB", 5, 4, GrupoVirlo::doisOperandos, 0xB0},
    {"CMP", 5, 4, GrupoVirlo::doisOperandos, 0xC0}, {"AND", 5, 4, GrupoVirlo::doisOperandos, 0xD0},
    {"OR", 5, 4, GrupoVirlo::doisOperandos, 0xE0},
};

// The entry of a row of the VIRLO machine (one of maquinaVirlo.instrucoes, as pass 2 finds them).
const InstrucaoVirlo& instrucaoVirlo(const LinhaInstrucao& linha);

// Writes the line's bytes at posicao and after (never past the image: bytes above 65535 are
// dropped) and reports the line's faults; the location counter is the pass's to move. The bytes it
// writes lie in the size tamanhoVirlo counts, and fill it when every field has its value (asserted).
void montaVirlo(ContextoCodificacao& ctx, const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos,
                int64_t posicao, int32_t indiceLinha);

// The size of a line: it follows whether its general operands add a word. Reports a wrong operand
// count, and a bad number after the symbol of d(R7).
int32_t tamanhoVirlo(const LinhaInstrucao& linha, std::span<const std::string_view> operandos, int32_t indiceLinha,
                     const TabelaSimbolos& simbolos, Diagnosticos& d);

// Pass 1's settling of a line whose operands take plain shapes: register forms, numeric
// displacements, numbers and symbol expressions; d(R7) with a symbol goes the general way.
bool preparaVirlo(const LinhaInstrucao& instrucao, std::span<const std::string_view> operandos, InstrucaoPronta& p);

}  // namespace brivox
