#include "base/simbolos.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/texto.hpp"

namespace brivox {

namespace {

constexpr uint64_t bytesUm = 0x0101010101010101u;
constexpr uint64_t fibonacci = 0x9E3779B97F4A7C15u;

// Up to 8 bytes of the text as one word, the first byte lowest, zeros past them; no byte past
// the text is read (two loads that may overlap, or three single bytes).
[[gnu::always_inline]] inline uint64_t palavra(const char* p, std::size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            return a | uint64_t{b} << (8 * (n - 4));
        }
        if (n == 0) return 0;
        const auto byte = [p](std::size_t i) { return uint64_t{static_cast<unsigned char>(p[i])} << (8 * i); };
        return byte(0) | byte(n / 2) | byte(n - 1);
    } else {
        uint64_t w = 0;
        for (std::size_t i = 0; i < n; ++i) w |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        return w;
    }
}

// a to z of the 8 bytes upper-cased at once, as maiuscula does byte by byte: a byte's high bit
// set after adding 0x80 - 'a' (to its low 7 bits) says it is 'a' or above, after adding
// 0x80 - 'z' - 1 that it is above 'z'; no sum carries into the next byte.
constexpr uint64_t maiusculas8(uint64_t w) {
    const uint64_t baixos = w & (0x7F * bytesUm);
    const uint64_t deA = baixos + (0x80 - 'a') * bytesUm;
    const uint64_t depoisDeZ = baixos + (0x80 - 'z' - 1) * bytesUm;
    const uint64_t minusculas = deA & ~depoisDeZ & ~w & (0x80 * bytesUm);
    return w ^ (minusculas >> 2);
}

// The words past the first 8 bytes mixed in: out of the lookup's line, which long names seldom take.
[[gnu::noinline]] uint64_t misturaResto(uint64_t h, std::string_view nome) {
    for (std::size_t i = 8; i < nome.size(); i += 8)
        h = std::rotl(h * fibonacci, 29) ^
            maiusculas8(palavra(nome.data() + i, std::min<std::size_t>(nome.size() - i, 8)));
    return h;
}

[[gnu::noinline]] bool restoIgual(std::string_view nome, std::string_view nomeMaiusculo) {
    return igualMaiusculas(nome.substr(8), nomeMaiusculo.substr(8));
}

}  // namespace

[[gnu::always_inline]] inline TabelaSimbolos::Chave TabelaSimbolos::chave(std::string_view nome) {
    // The upper-cased name 8 bytes at a time, each word mixed in by a multiplication; the top
    // bits of the last product choose the slot.
    const char* p = nome.data();
    const std::size_t n = nome.size();
    const uint64_t prefixo = maiusculas8(palavra(p, std::min<std::size_t>(n, 8)));
    const uint64_t h = n <= 8 ? prefixo : misturaResto(prefixo, nome);
    return {prefixo, static_cast<uint32_t>((h * fibonacci) >> 32)};
}

void TabelaSimbolos::limpa() {
    linhas_.clear();
    linhas_.reserve(capacidade);
    slots_.fill(Slot{});
}

[[gnu::always_inline]] inline const TabelaSimbolos::Slot& TabelaSimbolos::sonda(std::string_view nome, Chave c) const {
    const std::size_t n = nome.size();
    const auto tamanho = static_cast<uint16_t>(std::min<std::size_t>(n, 0xFFFF));
    for (std::size_t p = c.espalhamento >> (32 - bitsSlots);; p = (p + 1) & (numSlots - 1)) {
        const Slot& s = slots_[p];
        if (s.linha < 0) return s;
        // Up to 8 bytes the word is the whole name; past them the rest is compared with the row.
        if (s.prefixo == c.prefixo && s.tamanho == tamanho &&
            (n <= 8 || restoIgual(nome, linhas_[static_cast<std::size_t>(s.linha)].nome)))
            return s;
    }
}

void TabelaSimbolos::acrescenta(std::string_view nome, Chave c, const Slot& slot, int32_t valor) {
    // A name stands in the index once, with its first row, so the index gives the first match.
    if (slot.linha < 0)
        slots_[static_cast<std::size_t>(&slot - slots_.data())] = {
            c.prefixo, valor, static_cast<int16_t>(linhas_.size()),
            static_cast<uint16_t>(std::min<std::size_t>(nome.size(), 0xFFFF))};
    linhas_.push_back({maiusculas(nome), valor});
}

bool TabelaSimbolos::insereSimbolo(std::string_view nome, int32_t valor) {
    if (cheia()) return false;
    const Chave c = chave(nome);
    acrescenta(nome, c, sonda(nome, c), valor);
    return true;
}

TabelaSimbolos::Definicao TabelaSimbolos::defineSimbolo(std::string_view nome, int32_t valor) {
    const Chave c = chave(nome);
    const Slot& s = sonda(nome, c);
    if (s.linha >= 0) return Definicao::existente;
    if (cheia()) return Definicao::cheia;
    acrescenta(nome, c, s, valor);
    return Definicao::inserido;
}

const TabelaSimbolos::Slot& TabelaSimbolos::procura(std::string_view nome) const { return sonda(nome, chave(nome)); }

// A symbol stored with -1 looks absent here; busca tells the two apart.
int32_t TabelaSimbolos::valorSimbolo(std::string_view nome) const { return busca(nome).value_or(-1); }

bool simboloValido(std::string_view rotulo) {
    if (rotulo.empty() || !iniciaNome(rotulo[0])) return false;
    for (std::size_t i = 1; i < rotulo.size(); ++i)
        if (!continuaNome(rotulo[i])) return false;
    return true;
}

}  // namespace brivox
