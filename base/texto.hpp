// Text helpers of the engine. Text inside the engine is Windows-1252 bytes; the edges convert
// with paraUtf8 / deUtf8Fonte, the one converter of the program.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/alocador.hpp"
#include "base/iterador_indice.hpp"

namespace brivox {

class Repartidor;

// Every name lookup upper-cases byte by byte: one table read per byte.
inline constexpr std::array<char, 256> tabelaMaiusculas = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return t;
}();
constexpr char maiuscula(char c) { return tabelaMaiusculas[static_cast<unsigned char>(c)]; }

// Only a to z change; every other byte stays as it is.
std::string maiusculas(std::string_view texto);
void maiusculasEm(std::string_view texto, std::string& destino);

// Whether the text, upper-cased, equals the upper-case name; without a copy.
constexpr bool igualMaiusculas(std::string_view texto, std::string_view nomeMaiusculo) {
    if (texto.size() != nomeMaiusculo.size()) return false;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (maiuscula(texto[i]) != nomeMaiusculo[i]) return false;
    return true;
}

constexpr bool ehDigito(char c) { return c >= '0' && c <= '9'; }
constexpr bool ehDigitoHexa(char c) { return ehDigito(c) || (c >= 'A' && c <= 'F'); }
constexpr bool ehLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The bytes of a symbol name: a letter or underscore leads it, digits may follow.
constexpr bool iniciaNome(char c) { return ehLetraAscii(c) || c == '_'; }
constexpr bool continuaNome(char c) { return iniciaNome(c) || ehDigito(c); }

// ---- Message literals: written as UTF-8 in the source, stored as Windows-1252 at compile time.

namespace detalhe {
template <std::size_t N> struct LiteralUtf8 {
    char s[N];
    constexpr LiteralUtf8(const char (&v)[N]) {
        for (std::size_t i = 0; i < N; ++i) s[i] = v[i];
    }
};
template <std::size_t N> struct Literal1252 {
    std::array<char, N> bytes{};
    std::size_t tamanho = 0;
};
// Accepts only the characters of the program's Portuguese texts (Latin-1 range).
template <LiteralUtf8 L> constexpr auto converteLiteral() {
    Literal1252<sizeof(L.s)> r;
    std::size_t i = 0;
    while (i + 1 < sizeof(L.s)) {
        const auto c = static_cast<unsigned char>(L.s[i]);
        if (c < 0x80) {
            r.bytes[r.tamanho++] = static_cast<char>(c);
            ++i;
        } else {
            if ((c & 0xE0) != 0xC0 || c > 0xC3) throw "literal fora do Latin-1";
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(L.s[i + 1]) & 0x3Fu);
            r.bytes[r.tamanho++] = static_cast<char>(cp);
            i += 2;
        }
    }
    return r;
}
template <LiteralUtf8 L> inline constexpr auto literal1252 = converteLiteral<L>();
}  // namespace detalhe

// "Símbolo"_w is the Windows-1252 text of the UTF-8 literal, with static storage.
#if __cpp_nontype_template_args >= 201911L
template <detalhe::LiteralUtf8 L> constexpr std::string_view operator""_w() {
    return {detalhe::literal1252<L>.bytes.data(), detalhe::literal1252<L>.tamanho};
}
#else
// Compilers without class-type template arguments in literal operators (clang 14, which builds
// the fuzz targets) take the characters one by one and convert the same way.
namespace detalhe {
template <char... cs> struct Caracteres {
    static constexpr char s[sizeof...(cs) + 1] = {cs..., '\0'};
};
template <char... cs>
inline constexpr auto caracteres1252 = converteLiteral<LiteralUtf8<sizeof...(cs) + 1>(Caracteres<cs...>::s)>();
}  // namespace detalhe
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <typename C, C... cs> constexpr std::string_view operator""_w() {
    static_assert(std::is_same_v<C, char>, "_w takes narrow literals only");
    return {detalhe::caracteres1252<cs...>.bytes.data(), detalhe::caracteres1252<cs...>.tamanho};
}
#pragma clang diagnostic pop
#endif

// ---- Conversions at the edges.

// Windows-1252 to UTF-8; the five bytes that Windows-1252 leaves undefined become U+0081 etc.
std::string paraUtf8(std::string_view texto1252);
// The same, appended to destino.
void paraUtf8Em(std::string_view texto1252, std::string& destino);

// A character that Windows-1252 cannot hold, met while converting a text: where its '?' stands in
// the converted text, and its code point.
struct CaractereForaDe1252 {
    std::size_t posicao;
    char32_t codigo;
};

// Bytes of a file or a stream: valid UTF-8 holding a non-ASCII character is decoded and turned
// into Windows-1252 (a character outside it becomes '?', a leading byte-order mark is dropped);
// anything else is taken as Windows-1252 already.
std::string deUtf8Fonte(std::string_view bytes);

// The same over the bytes' own buffer: a character never takes more bytes in Windows-1252, so
// the text is rewritten where it lies, and left untouched when it is not UTF-8. Each '?' put in
// for a character outside Windows-1252 is appended to fora, when given, in the text's order.
void deUtf8FonteNoLugar(std::string& bytes, std::vector<CaractereForaDe1252>* fora = nullptr);
// The same over a buffer that is not a string (one read in without being cleared first): the
// text's length after, at the buffer's start. With a repartidor, a large text's first non-ASCII
// byte is looked for in parts at once (primeiroEmPartes).
std::size_t deUtf8FonteNoLugar(std::span<char> bytes, std::vector<CaractereForaDe1252>* fora = nullptr,
                               Repartidor* repartidor = nullptr);

// The first place in the text where acha finds something, acha given one part of it (giving the
// place in the part, or its size for nothing): with a repartidor, a text of two
// Linhas::menorParteDividida bytes or more is cut into parts looked at at once on its threads.
// The text's size when no part has anything.
std::size_t primeiroEmPartes(std::string_view texto, Repartidor* repartidor,
                             std::size_t (*acha)(std::string_view parte));

// deUtf8Fonte of bytes handed over, converted in their own buffer without a second copy. A
// template only so that a pointer or a braced pair still takes the string_view form.
template <typename S>
requires std::same_as<S, std::string> std::string deUtf8Fonte(S&& bytes) {
    deUtf8FonteNoLugar(bytes);
    return std::move(bytes);
}

// UTF-8 text (as an editor holds it) to Windows-1252; false when some character has no
// Windows-1252 byte (it becomes '?', and is appended to fora when given) or the bytes are not
// valid UTF-8.
bool utf8Para1252(std::string_view utf8, std::string& saida, std::vector<CaractereForaDe1252>* fora = nullptr);

// True when the bytes are valid UTF-8 and hold at least one non-ASCII character.
bool ehUtf8NaoAscii(std::string_view bytes);

// Windows-1252 to UTF-8 for a character that has no Windows-1252 byte: false.
bool caractereEm1252(char32_t cp, char& byte);

// The lines of a source, as divideLinhas splits a text, or a copy of lines given one by one. Four
// bytes a line: where each line begins in the text (30 bits) with the length of the line break
// before it (2 bits: none, LF or CR, CR LF), and one entry past the last; a line ends where the
// next begins, less that line break. The views point into the text, which whoever split it keeps
// alive (a copy keeps its own).
class Linhas {
public:
    using iterator = IteradorIndice<Linhas, std::string_view>;

    // The longest text: a line's start takes 30 bits.
    static constexpr std::size_t maiorTexto = (std::size_t{1} << 30) - 1;
    // A text split or searched on threads lent (divideLinhas, primeiroEmPartes) is cut into parts of
    // at least this many bytes.
    static constexpr std::size_t menorParteDividida = std::size_t{1} << 20;

    Linhas() = default;
    // A copy of the lines, in a text of its own: each line followed by an LF. Its text may hold
    // anything (a test's line of every byte). A source read as a whole is split by divideLinhas
    // instead; the window hands its typed lines here.
    template <class R>
    requires(!std::same_as<R, Linhas> &&
             std::convertible_to<std::ranges::range_reference_t<const R&>, std::string_view>) Linhas(const R& vistas) {
        copia(vistas);
    }
    Linhas(std::initializer_list<std::string_view> vistas) { copia(vistas); }
    Linhas(const Linhas& o) : texto_(o.texto_), inicios_(o.inicios_), proprio_(o.proprio_) {
        if (!proprio_.empty()) texto_ = proprio_.data();
    }
    Linhas(Linhas&&) noexcept = default;
    Linhas& operator=(const Linhas& o) {
        if (this != &o) *this = Linhas(o);
        return *this;
    }
    Linhas& operator=(Linhas&&) noexcept = default;

    std::size_t size() const { return inicios_.empty() ? 0 : inicios_.size() - 1; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t k) const {
        const uint32_t a = inicios_[k] >> 2, seguinte = inicios_[k + 1];
        return {texto_ + a, (seguinte >> 2) - (seguinte & 3) - a};
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    template <class R> friend bool operator==(const Linhas& a, const R& b) {
        return std::equal(a.begin(), a.end(), std::begin(b), std::end(b),
                          [](std::string_view x, std::string_view y) { return x == y; });
    }

private:
    friend Linhas divideLinhas(std::string_view texto, Repartidor* repartidor);
    template <class R> void copia(const R& vistas) {
        std::size_t tamanho = 0;
        for (std::string_view v : vistas) tamanho += v.size() + 1;
        if (tamanho > maiorTexto) throw std::length_error("linhas grandes demais para uma cópia");
        proprio_.reserve(tamanho);
        inicios_.reserve(std::size(vistas) + 1);
        inicios_.push_back(0);
        for (std::string_view v : vistas) {
            proprio_.insert(proprio_.end(), v.begin(), v.end());
            proprio_.push_back('\n');
            inicios_.push_back(static_cast<uint32_t>(proprio_.size()) << 2 | 1);
        }
        texto_ = proprio_.data();
    }
    void divide(std::string_view texto, Repartidor* repartidor);

    const char* texto_ = nullptr;
    std::vector<uint32_t, AlocadorSemZero<uint32_t>> inicios_;
    std::vector<char> proprio_;  // the text of a copy
};

// The logical lines of a text: LF, CR LF and a lone CR end a line and are not part of it; a final
// line break adds no empty line. The views point into texto, of at most Linhas::maiorTexto bytes
// (1 GiB - 1; a longer one throws std::length_error). With a repartidor, a text of two
// Linhas::menorParteDividida bytes or more is split in parts at once on its threads.
Linhas divideLinhas(std::string_view texto, Repartidor* repartidor = nullptr);

// A character outside Windows-1252 on a source line: the line's index (from 0), its byte in the
// line, and its code point. The assembly reports such a line unless the character stands in its
// comment.
struct ForaDe1252NaLinha {
    int32_t indiceLinha;
    std::size_t coluna;
    char32_t codigo;
};

// The characters that the conversion of texto met (positions in texto, in order), placed on the
// lines that divideLinhas gave for texto.
std::vector<ForaDe1252NaLinha> foraDe1252PorLinha(std::string_view texto, const Linhas& linhas,
                                                  std::span<const CaractereForaDe1252> fora);

// A source line as it was typed, in UTF-8: paraUtf8Em of its Windows-1252 text, with each '?' that
// the conversion put in for a character of fora (this line's, in order) turned back into it. The
// other characters of the line survive the round trip as they are, so no copy of the typed text
// is needed.
void paraUtf8DigitadoEm(std::string_view linha1252, std::span<const ForaDe1252NaLinha> fora, std::string& destino);
// The same written at destino, which has room for maiorUtf8PorByte bytes for each byte of the
// line; the end of what it wrote.
inline constexpr std::size_t maiorUtf8PorByte = 4;
char* paraUtf8DigitadoAte(char* destino, std::string_view linha1252, std::span<const ForaDe1252NaLinha> fora);

}  // namespace brivox
