// The two passes over the source lines.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "base/alocador.hpp"
#include "base/separador.hpp"
#include "base/diagnosticos.hpp"
#include "base/emissor.hpp"
#include "base/simbolos.hpp"
#include "base/texto.hpp"
#include "maquinas/maquina.hpp"
#include "maquinas/tabelas.hpp"

namespace brivox {

// The pieces of the state that one assembly works on. Pass 2 stores only through the emitter.
struct ContextoMontagem {
    const DescricaoMaquina& maquina;
    Emissor& emissor;
    TabelaSimbolos& simbolos;
    const TabelaInstrucoes& instrucoes;
    Diagnosticos& diag;
};

// What pass 1 learned of each line that pass 2 would otherwise find again: the kind of its
// operation and where the operation and the operands lie in the line. Filled by pass 1 and read by
// pass 2 over the same lines; a few bytes per line.
class CortesLinhas {
public:
    enum : uint8_t {
        semOperacao = 0,
        diretiva = 1,
        numero = 2,
        desconhecida = 3,
        instrucao0 = 4,
        pronta = 254,  // an instruction pass 1 settled: see guardaPronta
        separarDeNovo = 255
    };

    void limpa(std::size_t numLinhas);
    // The line's operation and operands (views into texto) and the kind of its operation
    // (instrucao0 + row for an instruction). A line too long to keep is marked separarDeNovo.
    void guarda(std::string_view texto, std::string_view operacao, std::span<const std::string_view> operandos,
                uint8_t tipo);
    // The next line's kind, in order, with its operation and operands refilled into e (unless it
    // is separarDeNovo, when e is left for the caller to fill).
    uint8_t proxima(std::string_view texto, elemLinha& e);

    // In place of the line's cuts, the instruction pass 1 settled (the line is its own text);
    // false, with nothing kept, when the line is too long for the record.
    bool guardaPronta(std::string_view texto, const InstrucaoPronta& p);
    // For a line proxima gave as pronta: its bytes, with the values of its symbols put in, emitted
    // as a whole line at posicao; its size. 0, with nothing emitted, when a symbol is missing or its
    // value or the line's end falls out of range: the general route then encodes and reports the
    // line. Each settled line is completed once: the values go into the kept bytes.
    int32_t completaPronta(std::string_view texto, int64_t posicao, int64_t limite, const TabelaSimbolos& simbolos,
                           Emissor& emissor);

    // The size pass 1 worked out for the instruction of the line it guarded last, when working it
    // out said nothing: the size depends on the operands' text alone, so pass 2 would find the
    // same size and say nothing either. tamanhoLido: that size for the line proxima gave last, or
    // 0 when pass 2 must work it out itself.
    void guardaTamanho(int32_t tamanho) {
        if (guardadas_ > 0 && tamanho > 0 && tamanho < 256)
            linhas_[guardadas_ - 1].tamanho = static_cast<uint8_t>(tamanho);
    }
    int32_t tamanhoLido() const { return lidas_ > 0 ? linhas_[lidas_ - 1].tamanho : 0; }

private:
    // A text inside the line as one number, offset << 16 | length, and back.
    static uint32_t corte(std::string_view texto, std::string_view t) {
        return static_cast<uint32_t>(t.data() - texto.data()) << 16 | static_cast<uint32_t>(t.size());
    }
    static std::string_view vista(std::string_view texto, uint32_t c) { return {texto.data() + (c >> 16), c & 0xFFFF}; }

    // Per line, in order: its kind; its count of cuts (the operation and the operands), or of
    // references when settled; the size pass 1 worked out (settled: its bytes), or 0.
    struct PorLinha {
        uint8_t tipo, contagem, tamanho;
    };
    // A settled line's symbol in four bytes: its name's cut, with the length in 9 bits, then the
    // form of its value (3 bits), where the value goes among the bytes (3 bits), and whether a
    // number is added to it; that number, rarely there, is kept apart (somas_), in order.
    struct Referencia {
        uint32_t nome;
        std::string_view simbolo(std::string_view texto) const {
            return {texto.data() + (nome >> 16), nome >> 7 & 0x1FF};
        }
        ReferenciaPronta::Forma forma() const { return static_cast<ReferenciaPronta::Forma>(nome >> 4 & 7); }
        uint8_t deslocamento() const { return static_cast<uint8_t>(nome >> 1 & 7); }
        bool temSoma() const { return (nome & 1) != 0; }
    };
    static constexpr std::size_t maiorNomeReferencia = 0x1FF;
    std::vector<PorLinha, AlocadorSemZero<PorLinha>> linhas_;  // one a line, each written once
    std::vector<uint32_t> cortes_;  // offset << 16 | length, of the operation and each operand
    // Of the settled lines, in order: numBytes_ of them, in room for the most the lines can keep,
    // and as many as the emitter reads of a whole line past any settled line's first.
    std::vector<uint8_t, AlocadorSemZero<uint8_t>> bytes_;
    std::vector<Referencia> referencias_;
    std::vector<uint32_t> somas_;
    std::size_t guardadas_ = 0, numBytes_ = 0, lidas_ = 0, corte_ = 0, byte_ = 0, referencia_ = 0, soma_ = 0;
};

// Called once per line, by pass 1 and pass 2 in turn: kept inline.
inline void CortesLinhas::guarda(std::string_view texto, std::string_view operacao,
                                 std::span<const std::string_view> operandos, uint8_t tipo) {
    PorLinha& l = linhas_[guardadas_++];
    // Offsets and lengths are kept in 16 bits each; longer lines, rare, are split again by pass 2.
    if (texto.size() > 0xFFFF || operandos.size() > 0xFE) {
        l = {separarDeNovo, 0, 0};
        return;
    }
    l = {tipo, 0, 0};
    if (operacao.empty()) return;
    cortes_.push_back(corte(texto, operacao));
    for (auto op : operandos) cortes_.push_back(corte(texto, op));
    l.contagem = static_cast<uint8_t>(operandos.size() + 1);
}

inline bool CortesLinhas::guardaPronta(std::string_view texto, const InstrucaoPronta& p) {
    // The record's limits, which the preparador keeps: its bytes, and each reference among them.
    assert(p.tamanho <= InstrucaoPronta::maxBytes && p.numReferencias <= InstrucaoPronta::maxReferencias);
    for (std::size_t j = 0; j < p.numReferencias; ++j)
        assert(p.referencias[j].deslocamento + InstrucaoPronta::ocupa(p.referencias[j].forma) <= p.tamanho);
    if (texto.size() > 0xFFFF) return false;
    for (std::size_t j = 0; j < p.numReferencias; ++j)
        if (p.referencias[j].simbolo.size() > maiorNomeReferencia) return false;
    linhas_[guardadas_++] = {pronta, p.numReferencias, p.tamanho};
    // All of the record's bytes in one fixed move (there is room); the line's are kept.
    std::memcpy(bytes_.data() + numBytes_, p.bytes, InstrucaoPronta::maxBytes);
    numBytes_ += p.tamanho;
    for (std::size_t j = 0; j < p.numReferencias; ++j) {
        const ReferenciaPronta& r = p.referencias[j];
        const auto nome = static_cast<uint32_t>(r.simbolo.data() - texto.data()) << 16 |
                          static_cast<uint32_t>(r.simbolo.size()) << 7 | static_cast<uint32_t>(r.forma) << 4 |
                          static_cast<uint32_t>(r.deslocamento) << 1 | (r.soma != 0);
        referencias_.push_back({nome});
        if (r.soma != 0) somas_.push_back(r.soma);
    }
    return true;
}

inline uint8_t CortesLinhas::proxima(std::string_view texto, elemLinha& e) {
    const PorLinha& l = linhas_[lidas_++];
    const uint8_t tipo = l.tipo;
    if (tipo == separarDeNovo || tipo == pronta) return tipo;
    const std::size_t n = l.contagem;
    e.rotulo = {};
    e.operacao = {};
    e.operandos.resize(n > 0 ? n - 1 : 0);
    if (n > 0) {
        // The cuts lie inside the line: pass 1 took them from this very text.
        const uint32_t* c = cortes_.data() + corte_;
        e.operacao = vista(texto, c[0]);
        for (std::size_t j = 1; j < n; ++j) e.operandos[j - 1] = vista(texto, c[j]);
        corte_ += n;
    }
    return tipo;
}

// Pass 1: gives every label its address; stores nothing. Fills cortes when given.
void primeiroPasso(ContextoMontagem& ctx, const Linhas& linhas, CortesLinhas* cortes = nullptr);

// Pass 2: checks symbol uses, encodes instructions, handles directives and stores bare values.
// Reads cortes, when given, instead of splitting the lines again; pass 1 must have filled it from
// the same lines.
void segundoPasso(ContextoMontagem& ctx, const Linhas& linhas, CortesLinhas* cortes = nullptr);

// One bare data value at the address.
void armazenaValor(int32_t valor, const DescricaoMaquina& maquina, int64_t endereco, int32_t indiceLinha,
                   Emissor& emissor, Diagnosticos& d);

}  // namespace brivox
