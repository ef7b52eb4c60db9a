/*
 * Translates the source lines in two walks that share the symbol table and diagnostics. The first
 * counts bytes to give labels their addresses; the second can then resolve operands, including
 * labels defined further down, and store code in memory. Both classify an operation in the same
 * order, instruction, directive, then number, and advance a position from zero. The two must count
 * sizes alike, or labels would no longer match where the code lands.
 */
#include "engine/passos.hpp"

#include <string>

#include "engine/diretivas.hpp"
#include "engine/literais.hpp"
#include "engine/separador.hpp"
#include "engine/texto.hpp"
#include "machines/tamanhos.hpp"
#include "machines/virlo_operandos.hpp"

namespace brivox {

namespace {
constexpr std::string_view naoGeraCodigo = ". Não será gerado código para esta linha "_w;
}

void primeiroPasso(ContextoMontagem& ctx, std::span<const std::string_view> linhas) {
    int64_t posicao = 0;
    elemLinha e, emMaiusculas;
    std::string linhaMaiuscula;
    // Indices count from 0, but messages show lines from 1, hence numero.
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const auto i = static_cast<int32_t>(k);
        const int64_t numero = int64_t{i} + 1;
        // Pass 1 reads the line upper-cased. The split does not depend on letter case and the
        // lookups take any case, so the line is read as typed and only what a message quotes, or a
        // directive reads, is upper-cased.
        if (!separaLinha(linhas[k], e)) continue;

        // The label is entered before the operation is counted, so it gets the address where its
        // own line begins: at position 4, a two-byte instruction leaves the label at 4 and moves
        // the position to 6. A rejected label does not stop the operation from being counted.
        if (!e.rotulo.empty()) {
            if (!simboloValido(e.rotulo)) {
                erro(ctx.diag, numero, {"Símbolo mal formado: "_w, maiusculas(e.rotulo)});
            } else if (ctx.simbolos.busca(e.rotulo)) {
                // The first definition keeps its value, since a repeated name is never inserted.
                erro(ctx.diag, numero, {"Símbolo Redefinido: "_w, maiusculas(e.rotulo), naoGeraCodigo});
            } else {
                // A full table only warns here; the label stays out of the table.
                if (!ctx.simbolos.insereSimbolo(e.rotulo, static_cast<int32_t>(posicao)))
                    aviso(ctx.diag, numero, {"Tabela de símbolos cheia, símbolo ignorado: "_w, maiusculas(e.rotulo)});
                if (ehInstrucao(ctx.instrucoes, e.rotulo))
                    aviso(ctx.diag, numero, {"Símbolo definido é mnemônico de instrução: "_w, maiusculas(e.rotulo)});
            }
        }

        // Lines with just a label or a comment take no space.
        if (e.operacao.empty()) continue;
        // One lookup of the operation serves the test, the operand count and the size.
        if (const LinhaInstrucao* instrucao = ctx.instrucoes.busca(e.operacao)) {
            posicao += tamanhoLinha(*ctx.instrucoes.maquina(), *instrucao, e.operandos, i, ctx.simbolos, ctx.diag);
        } else if (ehDiretiva(e.operacao)) {
            // The counting step quotes its operands in messages and failures as pass 1 read them.
            maiusculasEm(linhas[k], linhaMaiuscula);
            // The pieces are views into linhaMaiuscula, which the next directive overwrites, so
            // they must not be kept beyond this turn of the loop.
            separaLinha(linhaMaiuscula, emMaiusculas);
            // A directive returns the new position rather than a size, so the result is assigned,
            // not added.
            posicao = trataDiretiva(ModoDiretiva::contagem, emMaiusculas.operacao, posicao, emMaiusculas.operandos,
                                    ctx.maquina, i, ctx.memoria, ctx.simbolos, ctx.diag);
        } else if (ehNumero(e.operacao)) {
            // Only the space is counted; the value itself is read and range-checked in the second
            // pass.
            posicao += ctx.maquina.tamanhoValorSolto;
        } else {
            erro(ctx.diag, numero, {"Operação não identificada: "_w, maiusculas(e.operacao), naoGeraCodigo});
        }
    }
}

void segundoPasso(ContextoMontagem& ctx, std::span<const std::string_view> linhas) {
    int64_t posicao = 0;
    elemLinha e;
    const int64_t limite = ctx.maquina.tamanhoMemoria;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const auto i = static_cast<int32_t>(k);
        const int64_t numero = int64_t{i} + 1;
        if (!separaLinha(linhas[k], e)) continue;

        // Operands are checked before the operation is looked at, so those of a directive or an
        // unknown operation are checked too.
        for (auto op : e.operandos) {
            if (usoDeSimboloIndefinido(op, &ctx.maquina, i, ctx.simbolos, ctx.diag))
                erro(ctx.diag, numero, {"Uso de símbolo incorreto: "_w, op});
        }

        if (e.operacao.empty()) continue;
        if (const LinhaInstrucao* instrucao = ctx.instrucoes.busca(e.operacao)) {
            // Only an excess is caught here; a line with fewer operands than the table gives goes
            // on to the encoder.
            if (static_cast<int64_t>(e.operandos.size()) > instrucao->numOperandos) {
                erro(ctx.diag, numero, "Número ou tipo de operando inválido!!!"_w);
                continue;
            }
            ContextoCodificacao cc{ctx.memoria, ctx.simbolos, ctx.instrucoes, ctx.diag};
            // The encoder receives the address where the instruction starts; the position moves
            // only after the size is known.
            ctx.maquina.codificador(cc, *instrucao, e.operandos, posicao, i);
            const int32_t tamanho =
                tamanhoLinha(*ctx.instrucoes.maquina(), *instrucao, e.operandos, i, ctx.simbolos, ctx.diag);
            // Code past the end of the machine's memory would never reach the image file.
            if (posicao + tamanho > limite) erro(ctx.diag, numero, "Código ultrapassa o limite de memória da máquina"_w);
            posicao += tamanho;
        } else if (ehDiretiva(e.operacao)) {
            posicao = trataDiretiva(ModoDiretiva::escrita, e.operacao, posicao, e.operandos, ctx.maquina, i,
                                    ctx.memoria, ctx.simbolos, ctx.diag);
        } else if (ehNumero(e.operacao)) {
            const int32_t v = valorNumero(e.operacao, i, ctx.diag);
            armazenaValor(v, ctx.maquina, posicao, i, ctx.memoria, ctx.diag);
            const int64_t tamanho = ctx.maquina.tamanhoValorSolto;
            // An address past the memory was reported by armazenaValor already.
            if (posicao < limite && posicao + tamanho > limite)
                erro(ctx.diag, numero, "Código ultrapassa o limite de memória da máquina"_w);
            posicao += tamanho;
        }
    }
}

// The accepted range joins the signed and unsigned readings of the cell, -128 to 255 or -32768 to
// 65535, so -1 and 255 both store FFh in one byte. A value outside it gets a warning and is not
// stored, while the second pass still advances over its space.
void armazenaValor(int32_t valor, const DescricaoMaquina& maquina, int64_t endereco, int32_t indiceLinha,
                   Memoria& memoria, Diagnosticos& d) {
    const int64_t numero = int64_t{indiceLinha} + 1;
    if (endereco > maquina.tamanhoMemoria - 1)
        erro(d, numero, "Valor não pode ser colocado fora do limite de memória"_w);
    if (maquina.tamanhoValorSolto == 2) {
        if (valor < -32768 || valor > 65535) {
            aviso(d, numero, {"Valor ", decimal(valor), " (decimal) não é possível de ser representado em máquina de 16 bits"_w});
            return;
        }
        memoria.armazenaPalavra(endereco, static_cast<uint32_t>(valor));
    } else {
        if (valor < -128 || valor > 255) {
            aviso(d, numero, {"Valor ", decimal(valor), " (decimal) não é possível de ser representado em máquina de 8 bits"_w});
            return;
        }
        memoria.armazena(endereco, static_cast<uint8_t>(valor));
    }
}

}  // namespace brivox
