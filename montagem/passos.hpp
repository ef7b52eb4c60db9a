// The two passes over the source lines.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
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

// What pass 1 learned of each line of a part of the source (consecutive lines) that pass 2 would
// otherwise find again: the kind of its operation and where the operation and the operands lie in
// the line. Filled by pass 1 (the line-local part by preparaParte, each part on its own) and read by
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

    // For the lines [de, ate) of the source.
    void limpa(std::size_t de, std::size_t ate);
    std::size_t de() const { return de_; }
    // The bytes of the part's settled lines: of the values pass 2 stores, the least it will.
    std::size_t bytesAssentados() const { return numBytes_; }
    std::size_t ate() const { return ate_; }
    // Gives the memory back once no pass reads the part any more; de and ate stay.
    void libera() {
        CortesLinhas vazia;
        vazia.de_ = de_;
        vazia.ate_ = ate_;
        *this = std::move(vazia);
    }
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
                           Emissor& emissor) {
        return buscadas_ ? completaPronta<true>(texto, posicao, limite, simbolos, emissor)
                         : completaPronta<false>(texto, posicao, limite, simbolos, emissor);
    }
    // Between the passes, once the table is whole: the values of the settled lines' symbols looked
    // up ahead and kept in place of their names, where they fit in 16 bits, so that completaPronta
    // finds them without a look-up. The table is only read: the parts may do it at once on several
    // threads. linhas: the lines the part was filled from.
    void buscaSimbolos(const Linhas& linhas, const TabelaSimbolos& simbolos);

    // The size pass 1 worked out for the instruction of the line it guarded last, when working it
    // out said nothing: the size depends on the operands' text alone, so pass 2 would find the
    // same size and say nothing either. tamanhoLido: that size for the line proxima gave last, or
    // 0 when pass 2 must work it out itself.
    void guardaTamanho(std::size_t linha, int32_t tamanho) {
        if (tamanho > 0 && tamanho < 256) linhas_[linha - de_].tamanho = static_cast<uint8_t>(tamanho);
    }
    int32_t tamanhoLido() const { return lidas_ > 0 ? linhas_[lidas_ - 1].tamanho : 0; }

    // What the sequential part of pass 1 reads of a line kept: its kind and its size (a settled
    // line's bytes).
    uint8_t tipo(std::size_t linha) const { return linhas_[linha - de_].tipo; }
    uint8_t tamanho(std::size_t linha) const { return linhas_[linha - de_].tamanho; }
    // The lines with a label, in order, with where the label lies in the line: the sequential part
    // of pass 1 defines them.
    struct Rotulo {
        uint32_t linha;  // index in the part
        uint32_t corte;
    };
    void guardaRotulo(std::size_t linha, std::string_view texto, std::string_view rotulo) {
        // A line too long for the cuts is split again whole.
        rotulos_.push_back({static_cast<uint32_t>(linha - de_), texto.size() > 0xFFFF ? 0 : corte(texto, rotulo)});
    }
    std::span<const Rotulo> rotulos() const { return rotulos_; }
    static std::string_view rotulo(std::string_view texto, const Rotulo& r) { return vista(texto, r.corte); }
    // Pass 1's own reading of the cuts, apart from pass 2's (proxima): the operation and operands of
    // the line into e, for each line kept with cuts (neither settled nor separarDeNovo), in order.
    void leCortes(std::size_t linha, std::string_view texto, elemLinha& e);

private:
    // A text inside the line as one number, offset << 16 | length, and back.
    static uint32_t corte(std::string_view texto, std::string_view t) {
        return static_cast<uint32_t>(t.data() - texto.data()) << 16 | static_cast<uint32_t>(t.size());
    }
    static std::string_view vista(std::string_view texto, uint32_t c) { return {texto.data() + (c >> 16), c & 0xFFFF}; }
    // The operation and the n - 1 operands of a line from its n cuts at cursor, which moves past them.
    void leCortesEm(std::size_t n, std::string_view texto, std::size_t& cursor, elemLinha& e) const;

    // Per line, in order: its kind; its count of cuts (the operation and the operands), or of
    // references when settled; the size pass 1 worked out (settled: its bytes), or 0.
    struct PorLinha {
        uint8_t tipo, contagem, tamanho;
    };
    // A settled line's symbol in four bytes: its name's cut, with the length in 9 bits, then the
    // form of its value (3 bits), where the value goes among the bytes (3 bits), and whether a
    // number is added to it; that number, rarely there, is kept apart (somas_), in order. The
    // name's cut may give way to the value looked up ahead (buscaSimbolos).
    struct Referencia {
        uint32_t nome;
        // In the length's place once the symbol was looked up ahead: found, with its value in the
        // cut's place, or missing.
        static constexpr uint32_t comValor = 0x1FF, semSimbolo = 0x1FE;
        bool buscada() const { return (nome >> 7 & 0x1FF) >= semSimbolo; }
        std::optional<int32_t> valor() const {
            if ((nome >> 7 & 0x1FF) == semSimbolo) return std::nullopt;
            return static_cast<int32_t>(nome >> 16);
        }
        std::string_view simbolo(std::string_view texto) const {
            return {texto.data() + (nome >> 16), nome >> 7 & 0x1FF};
        }
        ReferenciaPronta::Forma forma() const { return static_cast<ReferenciaPronta::Forma>(nome >> 4 & 7); }
        uint8_t deslocamento() const { return static_cast<uint8_t>(nome >> 1 & 7); }
        bool temSoma() const { return (nome & 1) != 0; }
    };
    static constexpr std::size_t maiorNomeReferencia = Referencia::semSimbolo - 1;
    // buscadas: whether buscaSimbolos ran, so that a reference may hold its value already.
    template <bool buscadas> int32_t completaPronta(std::string_view texto, int64_t posicao, int64_t limite,
                                                    const TabelaSimbolos& simbolos, Emissor& emissor);
    std::vector<PorLinha, AlocadorSemZero<PorLinha>> linhas_;  // one a line, each written once
    std::vector<uint32_t> cortes_;  // offset << 16 | length, of the operation and each operand
    // Of the settled lines, in order: numBytes_ of them, in room for the most the lines can keep,
    // and as many as the emitter reads of a whole line past any settled line's first.
    std::vector<uint8_t, AlocadorSemZero<uint8_t>> bytes_;
    std::vector<Referencia> referencias_;
    std::vector<uint32_t> somas_;
    std::vector<Rotulo> rotulos_;
    std::size_t de_ = 0, ate_ = 0;
    std::size_t guardadas_ = 0, numBytes_ = 0, lidas_ = 0, corte_ = 0, byte_ = 0, referencia_ = 0, soma_ = 0;
    std::size_t corteDoPrimeiro_ = 0;  // leCortes's place in cortes_
    bool buscadas_ = false;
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

[[gnu::always_inline]] inline bool CortesLinhas::guardaPronta(std::string_view texto, const InstrucaoPronta& p) {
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

inline void CortesLinhas::leCortesEm(std::size_t n, std::string_view texto, std::size_t& cursor, elemLinha& e) const {
    e.operacao = {};
    e.operandos.resize(n > 0 ? n - 1 : 0);
    if (n == 0) return;
    // The cuts lie inside the line: pass 1 took them from this very text.
    const uint32_t* c = cortes_.data() + cursor;
    e.operacao = vista(texto, c[0]);
    for (std::size_t j = 1; j < n; ++j) e.operandos[j - 1] = vista(texto, c[j]);
    cursor += n;
}

inline void CortesLinhas::leCortes(std::size_t linha, std::string_view texto, elemLinha& e) {
    leCortesEm(linhas_[linha - de_].contagem, texto, corteDoPrimeiro_, e);
}

inline uint8_t CortesLinhas::proxima(std::string_view texto, elemLinha& e) {
    const PorLinha& l = linhas_[lidas_++];
    const uint8_t tipo = l.tipo;
    if (tipo == separarDeNovo || tipo == pronta) return tipo;
    e.rotulo = {};
    leCortesEm(l.contagem, texto, corte_, e);
    return tipo;
}

// The line-local part of pass 1 for the lines [de, ate): each line split, the kind of its operation
// found and a plain instruction settled, into parte (cleared first). It reads only the text and
// the machine's tables and says nothing, so that the parts of a source may be filled at once on
// several threads; everything a message may come of is left to primeiroPasso.
void preparaParte(const DescricaoMaquina& maquina, const TabelaInstrucoes& instrucoes, const Linhas& linhas,
                  std::size_t de, std::size_t ate, CortesLinhas& parte);

// Called by a pass with a part's index before it reads the part: where the parts are filled on
// other threads, it returns once the part is ready.
using AntesDaParte = std::function<void(std::size_t)>;

// Pass 1 with its line-local work in the same walk, parte filled for all the lines: the form for a
// source in one part, which reads each line once.
void primeiroPasso(ContextoMontagem& ctx, const Linhas& linhas, CortesLinhas& parte);

// Pass 1: gives every label its address; stores nothing. Reads partes, when given, filled by
// preparaParte from the same lines in parts that follow each other from the first line to the
// last, and adds the sizes worked out to them; without partes every line is split again.
void primeiroPasso(ContextoMontagem& ctx, const Linhas& linhas, std::span<CortesLinhas> partes = {},
                   const AntesDaParte& antes = {});

// Pass 2: checks symbol uses, encodes instructions, handles directives and stores bare values.
// Reads partes, when given, instead of splitting the lines again; pass 1 must have read them.
void segundoPasso(ContextoMontagem& ctx, const Linhas& linhas, std::span<CortesLinhas> partes = {},
                  const AntesDaParte& antes = {});

// One bare data value at the address.
void armazenaValor(int32_t valor, const DescricaoMaquina& maquina, int64_t endereco, int32_t indiceLinha,
                   Emissor& emissor, Diagnosticos& d);

}  // namespace brivox
