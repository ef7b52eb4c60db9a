/*
 * Reads operand literals by two routes. The general one tests a text with ehNumero and converts it
 * with valorNumero, which reports a text that is no number and returns 0, but throws through
 * falhaConversao when a number cannot be converted to 32 bits; valorExpressao and valorImediato
 * build on it. leOperandoSimples is the quick route: it reports nothing, and what it leaves as
 * nenhum still has to go down the general one, so both must give the shapes it accepts the same
 * value. No state is kept between calls, and the symbol views handed back point into the caller's
 * text.
 */
#include "base/literais.hpp"

#include "base/falha.hpp"
#include "base/texto.hpp"

namespace brivox {

namespace {
// The middle byte is not tested, so three apostrophes in a row count as a quoted apostrophe.
bool ehCaractereCitado(std::string_view t) { return t.size() == 3 && t[0] == '\'' && t[2] == '\''; }

}  // namespace

void falhaConversao(std::string_view texto, int32_t indiceLinha) {
    std::string s{"Não foi possível converter em número de 32 bits: "_w};
    s += texto;
    // The index counts from 0 and the message from 1. Widening before the addition keeps the
    // largest int32_t from overflowing.
    const int64_t linha = int64_t{indiceLinha} + 1;
    s += " (linha ";
    s += decimal(linha);
    s += ")";
    throw FalhaMontagem(CodigoMensagem::conversaoNumero, s, linha);
}

bool ehNumero(std::string_view t) {
    if (t.empty()) return false;
    // A lone '#' stays in place, which keeps t[0] readable below; it is then refused, being no
    // digit, sign or H.
    if (t[0] == '#' && t.size() > 1) t.remove_prefix(1);
    const char p = maiuscula(t[0]);
    if (ehDigito(p) || ((p == '+' || p == '-') && t.size() > 1)) {
        bool ok = true;
        for (std::size_t i = 1; i < t.size() && ok; ++i) ok = ehDigito(t[i]);
        if (ok) return true;
    }
    if (p == 'H') {
        // H alone passes, since the loop has nothing to test; valorNumero then throws on it
        // instead of reporting it as no number.
        for (std::size_t i = 1; i < t.size(); ++i)
            if (!ehDigitoHexa(maiuscula(t[i]))) return false;
        return true;
    }
    return false;
}

bool ehNumeroOuCaractere(std::string_view t) {
    if (ehNumero(t)) return true;
    if (t.empty()) return false;
    if (t[0] == '#' && t.size() > 1) t.remove_prefix(1);
    return ehCaractereCitado(t);
}

int32_t valorNumero(std::string_view texto, int32_t indiceLinha, Diagnosticos& d) {
    if (!ehNumero(texto)) {
        erro(d, CodigoMensagem::numeroInvalido, int64_t{indiceLinha} + 1, {"Número inválido: "_w, maiusculas(texto)});
        return 0;
    }
    std::string_view t = texto;
    if (t[0] == '#') t.remove_prefix(1);
    if (maiuscula(t[0]) == 'H') {
        std::string_view digitos = t.substr(1);
        if (digitos.empty()) falhaConversao(maiusculas(texto), indiceLinha);
        while (digitos.size() > 1 && digitos[0] == '0') digitos.remove_prefix(1);
        // With the leading zeros gone the count measures size: H000000001F is cut to 1F and
        // passes, while nine digits left would push bits out of v.
        if (digitos.size() > 8) falhaConversao(maiusculas(texto), indiceLinha);
        uint32_t v = 0;
        for (char c : digitos) {
            const char m = maiuscula(c);
            v = v * 16 + static_cast<uint32_t>(ehDigito(m) ? m - '0' : m - 'A' + 10);
        }
        // The 32 bits are kept as they are, so HFFFFFFFF gives -1 and H80000000 gives -2147483648.
        return static_cast<int32_t>(v);
    }
    bool negativo = false;
    if (t[0] == '+' || t[0] == '-') {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    int64_t v = 0;
    for (char c : t) {
        v = v * 10 + (c - '0');
        // Tested at each digit, so v stops long before int64_t could overflow. The bound is one
        // above the largest int32_t to let -2147483648 through; the test after the sign refuses
        // the same digits when positive.
        if (v > 2147483648LL) falhaConversao(maiusculas(texto), indiceLinha);
    }
    if (negativo) v = -v;
    if (v > 2147483647LL) falhaConversao(maiusculas(texto), indiceLinha);
    return static_cast<int32_t>(v);
}

namespace {
// Where the operator of an expression lies, npos when it has none. Operands are short: one walk
// finds both operators.
std::size_t operadorDaExpressao(std::string_view s) {
    std::size_t k = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') return i;
        // A '-' is only remembered, because a '+' further on wins: A-B+2 splits at the '+',
        // leaving A-B as the symbol.
        if (s[i] == '-' && k == std::string_view::npos) k = i;
    }
    return k;
}
}  // namespace

// With no operator the position is npos, and substr then gives the whole text.
std::string_view simboloDaExpressao(std::string_view texto) { return texto.substr(0, operadorDaExpressao(texto)); }

void leNumeroDaExpressao(std::string_view texto, int32_t indiceLinha, Diagnosticos& d) {
    if (const std::size_t k = operadorDaExpressao(texto); k != std::string_view::npos)
        valorNumero(texto.substr(k + 1), indiceLinha, d);
}

ValorExpressao valorExpressao(std::string_view texto, int32_t indiceLinha, const TabelaSimbolos& simbolos,
                              Diagnosticos& d) {
    // Read as typed: the symbol lookup takes any letter case, and valorNumero quotes the number
    // upper-cased in its messages.
    const std::string_view s = texto;
    std::string_view simbolo = s;
    std::string_view numero = "0";
    char operador = 0;
    if (const std::size_t k = operadorDaExpressao(s); k != std::string_view::npos) {
        operador = s[k];
        simbolo = s.substr(0, k);
        numero = s.substr(k + 1);
    }
    ValorExpressao r;
    if (!simbolo.empty()) {
        if (const auto v = simbolos.busca(simbolo)) {
            r.encontrado = true;
            r.valor = *v;
        }
    }
    // Read even when the symbol was not found, so that a bad number still gets its message. ALFA+
    // leaves an empty number, which is reported and counts as 0.
    const int32_t n = operador ? valorNumero(numero, indiceLinha, d) : 0;
    // 32-bit arithmetic that wraps, as the machine words do.
    if (operador == '+') r.valor = static_cast<int32_t>(static_cast<uint32_t>(r.valor) + static_cast<uint32_t>(n));
    if (operador == '-') r.valor = static_cast<int32_t>(static_cast<uint32_t>(r.valor) - static_cast<uint32_t>(n));
    // Callers must test encontrado first: a missing symbol starts from -1, so with +5 behind it
    // valor comes out as 4.
    return r;
}

bool cabeNaMemoria(int64_t tamanhoMemoria, int64_t valor) { return valor >= 0 && valor < tamanhoMemoria; }

ValorImediato valorImediato(std::string_view texto, int32_t indiceLinha, Diagnosticos& d) {
    ValorImediato r;
    // A lone '#' comes back not valid and without a message.
    if (texto.empty() || texto[0] != '#' || texto.size() == 1) return r;
    const std::string_view resto = texto.substr(1);
    if (ehNumero(resto)) {
        r.valor = valorNumero(resto, indiceLinha, d);
        r.valido = true;
    } else if (ehCaractereCitado(resto)) {
        // Through unsigned char a byte above 127 stays positive: 0xE9 gives 233.
        r.valor = static_cast<unsigned char>(resto[1]);
        r.valido = true;
    } else {
        erro(d, CodigoMensagem::imediatoMalFormado, int64_t{indiceLinha} + 1,
             {"Valor imediato mal formado: "_w, resto});
    }
    return r;
}

namespace {
// A number that valorNumero would convert without fail or message, read here in the same walk
// that tests it: at most nine decimal digits (comSinal: led or not by '+' or '-'), or H and one to
// eight hexadecimal digits.
bool numeroSimples(std::string_view t, int32_t& valor, bool comSinal) {
    if (t.empty()) return false;
    const bool sinal = comSinal && t.size() > 1 && (t[0] == '+' || t[0] == '-');
    const bool negativo = sinal && t[0] == '-';
    if (sinal) t.remove_prefix(1);
    uint32_t v = 0;
    // A sign leads decimals only: after one, H is no digit and the walk below refuses it.
    if (!sinal && maiuscula(t[0]) == 'H') {
        if (t.size() < 2 || t.size() > 9) return false;
        for (std::size_t i = 1; i < t.size(); ++i) {
            const char c = maiuscula(t[i]);
            if (!ehDigitoHexa(c)) return false;
            v = v * 16 + static_cast<uint32_t>(ehDigito(c) ? c - '0' : c - 'A' + 10);
        }
    } else {
        // Nine digits reach at most 999999999, so neither v nor its negation can overflow. Longer
        // texts are left to valorNumero, even those that would fit.
        if (t.size() > 9) return false;
        for (char c : t) {
            if (!ehDigito(c)) return false;
            v = v * 10 + static_cast<uint32_t>(c - '0');
        }
    }
    // Written only on success: after a refusal, the r.valor of leOperandoSimples still holds its
    // 0.
    valor = negativo ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
    return true;
}
}  // namespace

OperandoSimples leOperandoSimples(std::string_view op, NomeRegistrador ehRegistrador) {
    using Tipo = OperandoSimples::Tipo;
    OperandoSimples r;
    if (op.empty()) return r;
    if (op[0] == '#') {
        r.imediato = true;
        if (numeroSimples(op.substr(1), r.valor, true)) {
            r.tipo = Tipo::numero;
        } else if (ehCaractereCitado(op.substr(1))) {
            r.tipo = Tipo::caractere;
            r.valor = static_cast<unsigned char>(op[2]);
        }
        return r;
    }
    if (numeroSimples(op, r.valor, true)) {
        r.tipo = Tipo::numero;
        return r;
    }
    if (!iniciaNome(op[0])) return r;
    std::size_t n = 1;
    while (n < op.size() && continuaNome(op[n])) ++n;
    const std::string_view nome = op.substr(0, n);
    // H and hexadecimal digits is a number, however long, and a register name no value.
    if (ehNumero(nome)) return r;
    // The pointer may be null, and then no name is held back as a register.
    if (ehRegistrador && ehRegistrador(nome)) return r;
    if (n < op.size()) {
        // The expression's number takes no sign: a '+' in it would be read as the operator.
        const char operador = op[n];
        int32_t numero;
        // Refuses a name followed by some other character, and also ALFA+ with nothing behind the
        // operator, since numeroSimples takes no empty text.
        if ((operador != '+' && operador != '-') || !numeroSimples(op.substr(n + 1), numero, false)) return r;
        // Subtraction is stored as an addition modulo 2^32: ALFA-2 gives 4294967294, which added
        // to a symbol value of 10 wraps to 8.
        r.soma = operador == '+' ? static_cast<uint32_t>(numero) : 0u - static_cast<uint32_t>(numero);
    }
    r.tipo = Tipo::simbolo;
    r.simbolo = nome;
    return r;
}

}  // namespace brivox
