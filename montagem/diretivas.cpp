/*
 * Carries out the directives ORG, DB, DW, DAB and DAW. trataDiretiva matches the name and returns
 * the address that follows the directive; in writing mode it also sends the values to the Emissor.
 * No state is kept between calls, so the caller must pass the returned address on. Array lengths
 * are measured in contaArray and the values stored in escreveArray, two separate walks over the
 * same operands, so a change to what an item occupies belongs in both.
 */
#include "montagem/diretivas.hpp"

#include <algorithm>
#include <string>

#include "base/literais.hpp"
#include "base/texto.hpp"

namespace brivox {

namespace {
bool ehString(std::string_view item) { return !item.empty() && item[0] == '\''; }
// The minimum of 3 rejects the empty '' and also a lone quote, which would otherwise count as its
// own closing quote.
bool stringBemFormada(std::string_view item) { return item.size() >= 3 && item.back() == '\''; }
// Only the first operand decides; after a leading '[' the counting and writing code both ignore
// the remaining operands.
bool ehFormaArray(std::span<const std::string_view> ops) { return !ops.empty() && !ops[0].empty() && ops[0][0] == '['; }

// Builds v digit by digit: "FF" in base 16 gives 15, then 15 * 16 + 15 = 255. False for an empty
// text, a foreign character or a value above 32 bits; v may then hold a partial result.
bool leDigitos(std::string_view s, int base, uint64_t& v) {
    if (s.empty()) return false;
    v = 0;
    for (char c : s) {
        const char m = maiuscula(c);
        int dig;
        if (ehDigito(m))
            dig = m - '0';
        else if (base == 16 && m >= 'A' && m <= 'F')
            dig = m - 'A' + 10;
        else
            return false;
        v = v * base + dig;
        // Tested after each digit, so the 64-bit v cannot wrap however long the text is.
        if (v > 0xFFFFFFFFull) return false;
    }
    return true;
}

// Writes n zero bytes from the address on, never past the image.
void zeraBytes(Emissor& emissor, int64_t inicio, int64_t n) {
    // Clipping the end here bounds the loop as well as the addresses, so a huge count costs no
    // more than one image of writes.
    const int64_t fim = std::min(inicio + n, Memoria::tamanho);
    for (int64_t a = std::max<int64_t>(inicio, 0); a < fim; ++a) emissor.byte(a, 0);
}

// The range joins the signed and unsigned readings of the width, so DB takes both -1 and 255,
// which store the same byte 0xFF.
struct Largura {
    int64_t bytes;           // 1 for DB/DAB, 2 for DW/DAW
    int64_t minimo, maximo;  // value range
};
constexpr Largura byte8{1, -128, 255};
constexpr Largura palavra16{2, -32768, 65535};

void armazena(Emissor& emissor, int64_t endereco, int32_t v, const Largura& l) {
    if (l.bytes == 1)
        emissor.byte(endereco, static_cast<uint8_t>(v));
    else
        emissor.palavra(endereco, static_cast<uint32_t>(v));
}

// Returns the new position: the operand when it fits in the machine's memory, the old position on
// a wrong operand count, and 0 for a bad number or address.
int64_t contaOrg(int64_t posicao, std::span<const std::string_view> ops, const DescricaoMaquina& maquina,
                 int32_t indiceLinha, Diagnosticos& d) {
    const int64_t linha = int64_t{indiceLinha} + 1;
    if (ops.size() != 1) {
        erro(d, CodigoMensagem::usoIncorretoOrg, linha, "Uso incorreto da diretiva ORG");
        return posicao;
    }
    if (ehNumero(ops[0])) {
        const int32_t v = valorNumero(ops[0], indiceLinha, d);
        if (cabeNaMemoria(maquina.tamanhoMemoria, v)) return v;
        erro(d, CodigoMensagem::enderecoForaDaMemoria, linha, {"Endereço fora do limite de memória: "_w, decimal(v)});
        return 0;
    }
    erro(d, CodigoMensagem::numeroInvalido, linha, {"Número inválido: "_w, ops[0]});
    return 0;
}

int64_t contaArray(std::string_view nome, const Largura& l, int64_t posicao, std::span<const std::string_view> ops,
                   const DescricaoMaquina& maquina, int32_t indiceLinha, Diagnosticos& d) {
    const int64_t linha = int64_t{indiceLinha} + 1;
    int64_t fim = posicao;
    if (ehFormaArray(ops)) {
        const int32_t n = contagemArray(ops[0], indiceLinha);
        if (n < 0) erro(d, CodigoMensagem::tamanhoArrayInvalido, linha, {"Tamanho de array inválido: "_w, decimal(n)});
        // l.bytes is 64 bits wide, so even 2 * 2147483647 does not overflow before the memory
        // check.
        fim = posicao + l.bytes * n;
    } else {
        for (auto item : ops) {
            if (ehString(item)) {
                if (stringBemFormada(item))
                    fim += l.bytes * static_cast<int64_t>(item.size() - 2);
                else
                    erro(d, CodigoMensagem::especificacaoAscii, linha, "Especificação ASCII incorreta"_w);
            } else {
                fim += l.bytes;
            }
        }
    }
    // The last byte occupied is tested, not the address after it, so an array may end exactly
    // where memory ends.
    if (cabeNaMemoria(maquina.tamanhoMemoria, fim - 1)) return fim;
    erro(d, CodigoMensagem::arrayForaDaMemoria, linha,
         {nome, ": Não é possível reservar array fora do espaço de memória (endereço "_w, decimal(fim - 1), ")"});
    return 0;
}

// DB and DW: one quoted character, number or symbol expression.
void escreveValor(const Largura& l, int64_t posicao, std::span<const std::string_view> ops,
                  const DescricaoMaquina& maquina, int32_t indiceLinha, Emissor& emissor,
                  const TabelaSimbolos& simbolos, Diagnosticos& d) {
    const int64_t linha = int64_t{indiceLinha} + 1;
    // With no operand this 0 is what gets stored, without a message; it is also stored after a
    // wrong count or a bad operand.
    int32_t v = 0;
    if (ops.size() >= 2) {
        erro(d, CodigoMensagem::numeroDeParametros, linha, "Número incorreto de parâmetros"_w);
    } else if (ops.size() == 1) {
        const std::string_view item = ops[0];
        if (ehString(item)) {
            if (item.size() == 3 && item[2] == '\'')
                v = static_cast<unsigned char>(item[1]);
            else
                erro(d, CodigoMensagem::especificacaoAscii, linha, "Especificação ASCII incorreta"_w);
        } else if (ehNumero(item)) {
            v = valorNumero(item, indiceLinha, d);
        } else {
            const ValorExpressao e = valorExpressao(item, indiceLinha, simbolos, d);
            if (e.encontrado) {
                v = e.valor;
                // An address of a 16-bit machine may not fit in one byte.
                if (l.bytes == 1 && maquina.tamanhoMemoria > 256)
                    aviso(d, CodigoMensagem::ponteiro8Bits, linha, "Ponteiro de 8 bits");
            } else {
                erro(d, CodigoMensagem::especificacaoIncorreta, linha, "Especificação incorreta"_w);
            }
        }
    }
    if (v < l.minimo || v > l.maximo)
        erro(d, CodigoMensagem::valorForaDaFaixa, linha, {"Valor fora da faixa: ", decimal(v), " (decimal)"});
    armazena(emissor, posicao, v, l);
}

void escreveArray(const Largura& l, int64_t posicao, std::span<const std::string_view> ops, int32_t indiceLinha,
                  Emissor& emissor, Diagnosticos& d) {
    const int64_t linha = int64_t{indiceLinha} + 1;
    if (ops.empty()) {
        erro(d, CodigoMensagem::numeroDeParametros, linha, "Número incorreto de parâmetros"_w);
        return;
    }
    if (ehFormaArray(ops)) {
        const int32_t n = contagemArray(ops[0], indiceLinha);
        if (n > 0) zeraBytes(emissor, posicao, l.bytes * n);
        return;
    }
    int64_t deslocamento = 0;
    for (auto item : ops) {
        if (ehString(item)) {
            if (!stringBemFormada(item)) {
                erro(d, CodigoMensagem::especificacaoAscii, linha, "Especificação ASCII incorreta"_w);
                // The offset stays put, matching contaArray, which gives a malformed string no
                // space.
                continue;
            }
            const std::string_view texto = item.substr(1, item.size() - 2);
            for (char c : texto) {
                // Leaves only this string's loop; the following items are still read and checked.
                if (posicao + deslocamento >= Memoria::tamanho) break;  // nothing more can be stored
                // Each character takes a full element: in a DAW, 'AB' puts 0x41 at offset 0 and
                // 0x42 at offset 2.
                armazena(emissor, posicao + deslocamento, static_cast<unsigned char>(c), l);
                deslocamento += l.bytes;
            }
        } else {
            const int32_t v = valorNumero(item, indiceLinha, d);
            if (v < l.minimo || v > l.maximo) {
                erro(d, CodigoMensagem::valorForaDaFaixa, linha, {"Valor fora da faixa: ", decimal(v), " (decimal)"});
                continue;
            }
            armazena(emissor, posicao + deslocamento, v, l);
            deslocamento += l.bytes;
        }
    }
}
}  // namespace

// Drops every bracket, then reads a signed decimal, a hexadecimal after $, x or 0x, or a plain
// decimal. A sign excludes the hexadecimal prefixes, so [+$10] goes to falhaConversao, as do an
// empty count and one too large.
int32_t contagemArray(std::string_view item, int32_t indiceLinha) {
    std::string s;
    for (char c : item)
        if (c != '[' && c != ']') s.push_back(c);
    std::string_view t = s;
    uint64_t v = 0;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        const bool negativo = t[0] == '-';
        // The negative limit is one higher because int32_t reaches -2147483648; negating in 64
        // bits below forms that value without overflow.
        if (!leDigitos(t.substr(1), 10, v) || v > (negativo ? 2147483648ull : 2147483647ull))
            falhaConversao(item, indiceLinha);
        return static_cast<int32_t>(negativo ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    }
    std::string_view hexa;
    bool ehHexa = false;
    if (!t.empty() && (t[0] == '$' || t[0] == 'x' || t[0] == 'X')) {
        hexa = t.substr(1);
        ehHexa = true;
    } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        hexa = t.substr(2);
        ehHexa = true;
    }
    if (ehHexa) {
        if (!leDigitos(hexa, 16, v)) falhaConversao(item, indiceLinha);
        // Hexadecimal may use all 32 bits and is reinterpreted as signed: [$FFFFFFFF] gives -1,
        // while the decimal 4294967295 is refused.
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    if (!leDigitos(t, 10, v) || v > 2147483647ull) falhaConversao(item, indiceLinha);
    return static_cast<int32_t>(v);
}

// Any mode but escrita only counts. An unknown name returns 0 with no message.
int64_t trataDiretiva(ModoDiretiva modo, std::string_view diretiva, int64_t posicao,
                      std::span<const std::string_view> ops, const DescricaoMaquina& maquina, int32_t indiceLinha,
                      Emissor& emissor, const TabelaSimbolos& simbolos, Diagnosticos& d) {
    // Compared in place, without an upper-cased copy of the name.
    auto eh = [&](std::string_view nome) { return igualMaiusculas(diretiva, nome); };
    // indiceLinha counts from 0 and messages from 1.
    const int64_t linha = int64_t{indiceLinha} + 1;
    const bool escreve = modo == ModoDiretiva::escrita;
    if (eh("ORG")) {
        int64_t r = contaOrg(posicao, ops, maquina, indiceLinha, d);
        if (escreve && ops.size() == 1) {
            if (ehNumero(ops[0])) {
                const int32_t v = valorNumero(ops[0], indiceLinha, d);
                if (cabeNaMemoria(maquina.tamanhoMemoria, v)) r = v;
            } else {
                // When writing, a non-numeric operand keeps the current position in place of the 0
                // from contaOrg.
                r = posicao;
            }
        }
        return r;
    }
    if (eh("DB") || eh("DW")) {
        const Largura& l = eh("DB") ? byte8 : palavra16;
        int64_t r;
        // Tests the last byte of the value, so a DW needs both of its bytes inside memory. The
        // advance is l.bytes whatever the operands are, even with none.
        if (cabeNaMemoria(maquina.tamanhoMemoria, posicao + l.bytes - 1)) {
            r = posicao + l.bytes;
        } else {
            erro(d, CodigoMensagem::reservaForaDaMemoria, linha,
                 "Não é possível reservar valor fora do espaço de memória"_w);
            r = 0;
        }
        if (escreve) escreveValor(l, posicao, ops, maquina, indiceLinha, emissor, simbolos, d);
        return r;
    }
    if (eh("DAB") || eh("DAW")) {
        const std::string_view nome = eh("DAB") ? "DAB" : "DAW";
        const Largura& l = nome == "DAB" ? byte8 : palavra16;
        const int64_t r = contaArray(nome, l, posicao, ops, maquina, indiceLinha, d);
        if (escreve) escreveArray(l, posicao, ops, indiceLinha, emissor, d);
        return r;
    }
    return 0;
}

}  // namespace brivox
