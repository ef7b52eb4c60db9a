/*
 * Turns the operand of an 8-bit instruction into the byte after its opcode, by two routes. On the
 * general one an encoder asks valor for a number and passes it to escreveOperando, or calls
 * operandoSemValor when there is none. On the early one byteSimples fills an InstrucaoPronta and
 * refuses whatever would need a message.
 */
#include "maquinas/oito_bits.hpp"

#include "base/literais.hpp"
#include "base/texto.hpp"
#include "maquinas/operandos.hpp"

namespace brivox {

std::optional<int32_t> LinhaOitoBits::valor(std::string_view operando, std::size_t posicaoOperando) const {
    // Pass 2's check read a symbol expression only where the operand is no number and no quoted
    // character, which is where this reading would come to it as well.
    if (posicaoOperando < ctx.expressoes.size() && ctx.expressoes[posicaoOperando].lida) {
        const ValorExpressao& v = ctx.expressoes[posicaoOperando].valor;
        if (!v.encontrado) return std::nullopt;
        return v.valor;
    }
    if (ehNumero(operando)) return valorNumero(operando, indiceLinha, ctx.diag);
    // Numbers have returned above, so only a quoted character stops here.
    if (ehNumeroOuCaractere(operando)) return std::nullopt;
    const ValorExpressao v = valorExpressao(operando, indiceLinha, ctx.simbolos, ctx.diag);
    if (!v.encontrado) return std::nullopt;
    return v.valor;
}

void LinhaOitoBits::escreveOperando(int32_t valor) const {
    // Checked before the cast below, which would turn 256 into 0 and -1 into 255.
    if (valor < 0 || valor > 255) {
        erro(ctx.diag, CodigoMensagem::valorForaDaFaixaDaMaquina, numero(),
             {"O valor ", decimal(valor), " está fora da faixa permitida para tamanho de memória do "_w,
              maquina.nomeExibicao, " (8 bits)"});
        return;
    }
    ctx.emissor.byte(posicao + 1, static_cast<uint8_t>(valor));
}

void LinhaOitoBits::operandoSemValor(std::string_view operando) const {
    if (ehReferenciaSimbolo(operando, &maquina, ctx.simbolos)) return;
    erro(ctx.diag, CodigoMensagem::operandoMalFormado, numero(), {"Operando mal formado: ", maiusculas(operando)});
}

bool byteSimples(const OperandoSimples& o, InstrucaoPronta& p, uint8_t deslocamento) {
    if (o.tipo == OperandoSimples::Tipo::numero) {
        // 256 is refused without a message, so that the general route reaches escreveOperando and
        // reports it.
        if (o.valor < 0 || o.valor > 255) return false;
        p.byte(deslocamento, static_cast<uint8_t>(o.valor));
        return true;
    }
    if (o.tipo != OperandoSimples::Tipo::simbolo) return false;
    // No range check is possible yet: the symbol's value is looked up only in pass 2.
    p.referencia(o.simbolo, o.soma, ReferenciaPronta::Forma::byte, deslocamento);
    return true;
}

void LinhaOitoBits::faltaOperando() const {
    erro(ctx.diag, CodigoMensagem::numeroOuTipoDeOperando, numero(), "Número ou tipo de operando inválido!!!"_w);
}

}  // namespace brivox
