#include "base/texto.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/repartidor.hpp"

namespace brivox {

namespace {
// Code points of the bytes 80h to 9Fh; the five undefined bytes map to themselves.
constexpr char16_t tabela80a9F[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A code point in UTF-8 at w; its end.
char* utf8Em(char* w, char32_t cp) {
    if (cp < 0x80) {
        *w++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *w++ = static_cast<char>(0xC0 | (cp >> 6));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (cp >> 12));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (cp >> 18));
        *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return w;
}

// Where the first byte at or after `desde` with the high bit set lies (the size when none): 64
// bytes at a time (the high bits of four blocks of 16 together), since sources are nearly all
// ASCII, then the block of 16 and the byte.
std::size_t primeiroNaoAscii(std::string_view s, std::size_t desde) {
    std::size_t i = desde;
#if defined(__SSE2__)
    for (; i + 64 <= s.size(); i += 64) {
        const auto* q = reinterpret_cast<const __m128i*>(s.data() + i);
        const __m128i a = _mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1));
        const __m128i b = _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3));
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) break;
    }
    for (; i + 16 <= s.size(); i += 16)
        if (const int m = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i))))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(m)));
#endif
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t bloco;
        std::memcpy(&bloco, s.data() + i, 8);
        if (bloco & 0x8080808080808080u) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed (overlong forms,
// surrogates and code points above 10FFFFh included).
std::size_t decodifica(std::string_view s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t minimo;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

namespace {
// Without branches, so that the compiler turns the loop into vector code.
void paraMaiusculas(const char* de, char* para, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(de[i]);
        para[i] = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26u ? 0x20 : 0));
    }
}
}  // namespace

std::string maiusculas(std::string_view texto) {
    std::string r(texto);
    paraMaiusculas(r.data(), r.data(), r.size());
    return r;
}

void maiusculasEm(std::string_view texto, std::string& destino) {
    destino.resize(texto.size());
    paraMaiusculas(texto.data(), destino.data(), texto.size());
}

std::string paraUtf8(std::string_view texto1252) {
    std::string r;
    r.reserve(texto1252.size() + texto1252.size() / 8);
    paraUtf8Em(texto1252, r);
    return r;
}

namespace {
// The UTF-8 of texto1252 written at w (room for 3 bytes a character), the ASCII runs copied whole:
// messages and listings are mostly ASCII. Its end.
char* paraUtf8Ate(char* w, std::string_view texto1252) {
    for (std::size_t i = 0; i < texto1252.size(); ++i) {
        const std::size_t ascii = primeiroNaoAscii(texto1252, i);
        std::memcpy(w, texto1252.data() + i, ascii - i);
        w += ascii - i;
        if (ascii == texto1252.size()) break;
        i = ascii;
        const auto c = static_cast<unsigned char>(texto1252[i]);
        w = utf8Em(w, c < 0xA0 ? tabela80a9F[c - 0x80] : c);
    }
    return w;
}
}  // namespace

void paraUtf8Em(std::string_view texto1252, std::string& destino) {
    const std::size_t antes = destino.size();
    destino.resize(antes + 3 * texto1252.size());
    destino.resize(static_cast<std::size_t>(paraUtf8Ate(destino.data() + antes, texto1252) - destino.data()));
}

bool caractereEm1252(char32_t cp, char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (int k = 0; k < 32; ++k) {
        if (tabela80a9F[k] == cp) {
            byte = static_cast<char>(0x80 + k);
            return true;
        }
    }
    return false;
}

namespace {
// Whether the bytes from `desde` on are valid UTF-8 (ASCII between the sequences included).
bool restoEhUtf8(std::string_view s, std::size_t desde) {
    for (std::size_t i = primeiroNaoAscii(s, desde); i < s.size(); i = primeiroNaoAscii(s, i)) {
        char32_t cp;
        const std::size_t n = decodifica(s, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}
}  // namespace

bool ehUtf8NaoAscii(std::string_view bytes) {
    const std::size_t k = primeiroNaoAscii(bytes, 0);
    return k < bytes.size() && restoEhUtf8(bytes, k);
}

std::size_t primeiroEmPartes(std::string_view texto, Repartidor* repartidor, std::size_t (*acha)(std::string_view)) {
    const std::size_t n = texto.size();
    const std::size_t partes = partesPara(repartidor, n, Linhas::menorParteDividida);
    if (partes == 1) return acha(texto);
    std::vector<std::size_t> achados(partes);
    repartidor->executa(partes, [&](std::size_t i) {
        const std::size_t desde = n / partes * i, ate = i + 1 < partes ? n / partes * (i + 1) : n;
        achados[i] = desde + acha(texto.substr(desde, ate - desde));
    });
    // Each part's answer is its end when it found nothing: the first answer before the text's end
    // is the first part's that found something.
    for (std::size_t i = 0; i + 1 < partes; ++i)
        if (achados[i] < n / partes * (i + 1)) return achados[i];
    return achados[partes - 1];
}

std::size_t deUtf8FonteNoLugar(std::span<char> bytes, std::vector<CaractereForaDe1252>* fora, Repartidor* repartidor) {
    const std::string_view de(bytes.data(), bytes.size());
    const std::size_t k =
        primeiroEmPartes(de, repartidor, [](std::string_view parte) { return primeiroNaoAscii(parte, 0); });
    if (k == de.size() || !restoEhUtf8(de, k)) return de.size();
    // Each character takes no more bytes in Windows-1252 than in UTF-8, so the text is rewritten
    // over itself, from the first non-ASCII byte (or over the byte-order mark).
    std::size_t para = k, i = k;
    if (de.substr(0, 3) == "\xEF\xBB\xBF") para = 0, i = 3;
    while (i < de.size()) {
        const std::size_t ascii = primeiroNaoAscii(de, i);
        std::memmove(bytes.data() + para, de.data() + i, ascii - i);
        para += ascii - i;
        i = ascii;
        if (i == de.size()) break;
        char32_t cp;
        i += decodifica(de, i, cp);
        char b;
        if (!caractereEm1252(cp, b)) {
            b = '?';
            if (fora != nullptr) fora->push_back({para, cp});
        }
        bytes[para++] = b;
    }
    return para;
}

void deUtf8FonteNoLugar(std::string& bytes, std::vector<CaractereForaDe1252>* fora) {
    bytes.resize(deUtf8FonteNoLugar(std::span<char>(bytes), fora));
}

std::string deUtf8Fonte(std::string_view bytes) {
    std::string r(bytes);
    deUtf8FonteNoLugar(r);
    return r;
}

bool utf8Para1252(std::string_view utf8, std::string& saida, std::vector<CaractereForaDe1252>* fora) {
    saida.clear();
    saida.reserve(utf8.size());
    bool completo = true;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t n = decodifica(utf8, i, cp);
        char b;
        if (n == 0) {
            n = 1;
            b = '?';
            completo = false;
        } else if (!caractereEm1252(cp, b)) {
            if (fora != nullptr) fora->push_back({saida.size(), cp});
            b = '?';
            completo = false;
        }
        saida.push_back(b);
        i += n;
    }
    return completo;
}

namespace {
// Line ends: a lone CR ends a line, and so does an LF unless a CR just ended it (CR LF ends one).
bool terminaLinha(const char* p, std::size_t j) {
    return p[j] == '\r' || (p[j] == '\n' && (j == 0 || p[j - 1] != '\r'));
}

// How many line ends lie in [desde, ate) of the text (the byte before desde, when there is one,
// tells whether an LF there ends a line).
std::size_t contaQuebras(const char* p, std::size_t desde, std::size_t ate) {
    std::size_t quantas = 0, base = desde;
#if defined(__SSE2__)
    // Sixteen bytes at a time, without a branch: each byte lane counts the line ends it saw, an
    // LF after a CR taken off (the block is compared with itself one byte earlier), and the lanes
    // are summed before any can pass 255.
    if (base < ate) quantas += terminaLinha(p, base++);
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (base + 16 <= ate) {
        __m128i lanes = _mm_setzero_si128();
        for (int k = 0; k < 255 && base + 16 <= ate; ++k, base += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base));
            const __m128i antes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base - 1));
            const __m128i ehLf = _mm_cmpeq_epi8(v, lf);
            const __m128i crLf = _mm_and_si128(ehLf, _mm_cmpeq_epi8(antes, cr));
            lanes = _mm_sub_epi8(lanes, _mm_andnot_si128(crLf, _mm_or_si128(ehLf, _mm_cmpeq_epi8(v, cr))));
        }
        const __m128i somas = _mm_sad_epu8(lanes, _mm_setzero_si128());
        quantas += static_cast<std::size_t>(_mm_cvtsi128_si32(somas)) +
                   static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(somas, somas)));
    }
#endif
    for (; base < ate; ++base) quantas += terminaLinha(p, base);
    return quantas;
}

// The starts of the lines after the line ends in [desde, ate), written from w on; w - 1 holds the
// start of the line the first of them ends. Writes nothing at or past limite but the starts
// themselves: a block of LFs alone writes eight at once only while they fit before it. Gives
// the pointer past the last start written.
uint32_t* escreveInicios(const char* p, std::size_t desde, std::size_t ate, uint32_t* w,
                         [[maybe_unused]] const uint32_t* limite) {
    std::size_t base = desde;
    // A line break starts a line after it; the LF of a CR LF moves that start on by one, and
    // makes the break before it two bytes long.
    const auto quebra = [&](std::size_t j) {
        if (terminaLinha(p, j))
            *w++ = static_cast<uint32_t>(j + 1) << 2 | 1;
        else
            w[-1] = static_cast<uint32_t>(j + 1) << 2 | 2;
    };
#if defined(__SSE2__)
    // The LF and CR of 64 bytes visited by a bit scan instead of a test per byte. In a block of LFs
    // alone, none after a CR, every LF starts a line: eight starts are written whatever the block
    // holds and the pointer moves on by the LFs' count, so that the usual block (lines of about 16
    // bytes: three to five LFs) takes no branch per line. 2.9 ms on the million lines where a
    // test and a branch per break took 5.3 ms.
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const auto mascara = [](__m128i a, __m128i b, __m128i c, __m128i d, __m128i x) {
        const auto m = [x](__m128i v) {
            return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, x)))};
        };
        return m(a) | m(b) << 16 | m(c) << 32 | m(d) << 48;
    };
    for (; base + 64 <= ate; base += 64) {
        const auto* q = reinterpret_cast<const __m128i*>(p + base);
        const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1), c = _mm_loadu_si128(q + 2),
                      d = _mm_loadu_si128(q + 3);
        uint64_t lfs = mascara(a, b, c, d, lf);
        const __m128i crs = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(b, cr)),
                                         _mm_or_si128(_mm_cmpeq_epi8(c, cr), _mm_cmpeq_epi8(d, cr)));
        if (_mm_movemask_epi8(crs) == 0 && (base == 0 || p[base - 1] != '\r') && limite - w >= 8) {
            const uint32_t primeiro = static_cast<uint32_t>(base + 1) << 2 | 1;
            const int quantos = std::popcount(lfs);
            for (int k = 0; k < 8; ++k, lfs &= lfs - 1)
                w[k] = primeiro + (static_cast<uint32_t>(std::countr_zero(lfs)) << 2);
            for (int k = 8; k < quantos; ++k, lfs &= lfs - 1)
                w[k] = primeiro + (static_cast<uint32_t>(std::countr_zero(lfs)) << 2);
            w += quantos;
        } else {
            for (uint64_t bits = lfs | mascara(a, b, c, d, cr); bits != 0; bits &= bits - 1)
                quebra(base + static_cast<std::size_t>(std::countr_zero(bits)));
        }
    }
#endif
    for (; base < ate; ++base)
        if (p[base] == '\n' || p[base] == '\r') quebra(base);
    return w;
}

}  // namespace

Linhas divideLinhas(std::string_view texto, Repartidor* repartidor) {
    Linhas linhas;
    linhas.divide(texto, repartidor);
    return linhas;
}

void Linhas::divide(std::string_view texto, Repartidor* repartidor) {
    if (texto.size() > maiorTexto) throw std::length_error("texto grande demais para as linhas");
    texto_ = texto.data();
    const char* p = texto.data();
    const std::size_t n = texto.size();
    // A large text in parts, one for each thread lent: each counts its line ends, then each writes
    // its starts at the place the counts before it give. A cut never falls between the CR and the
    // LF of a CR LF, whose LF rewrites the start the CR wrote.
    const std::size_t partes = partesPara(repartidor, n, menorParteDividida);
    std::vector<std::size_t> cortes(partes + 1), quebras(partes);
    for (std::size_t i = 1; i < partes; ++i) {
        std::size_t c = n / partes * i;
        if (p[c - 1] == '\r' && p[c] == '\n') ++c;
        cortes[i] = c;
    }
    cortes[partes] = n;
    executaPartes(repartidor, partes, [&](std::size_t i) { quebras[i] = contaQuebras(p, cortes[i], cortes[i + 1]); });
    // The array is taken once at its size, not cleared (AlocadorSemZero), and written through a
    // pointer; the last part's blocks of LFs alone may write spare starts past the end (folga),
    // taken off below.
    constexpr std::size_t folga = 8;
    std::vector<std::size_t> desde(partes + 1, 1);
    for (std::size_t i = 0; i < partes; ++i) desde[i + 1] = desde[i] + quebras[i];
    inicios_.clear();
    inicios_.resize(desde[partes] + 1 + folga);
    inicios_[0] = 0;
    uint32_t* const base = inicios_.data();
    executaPartes(repartidor, partes, [&](std::size_t i) {
        const uint32_t* limite = i + 1 < partes ? base + desde[i + 1] : base + inicios_.size();
        escreveInicios(p, cortes[i], cortes[i + 1], base + desde[i], limite);
    });
    uint32_t* w = base + desde[partes];
    // The last line without a line break ends at the text's end.
    if (w[-1] >> 2 != n) *w++ = static_cast<uint32_t>(n) << 2;
    inicios_.resize(static_cast<std::size_t>(w - base));
}

std::vector<ForaDe1252NaLinha> foraDe1252PorLinha(std::string_view texto, const Linhas& linhas,
                                                  std::span<const CaractereForaDe1252> fora) {
    std::vector<ForaDe1252NaLinha> r;
    r.reserve(fora.size());
    std::size_t l = 0;
    for (const CaractereForaDe1252& c : fora) {
        // Both go in the text's order: the line of a character is the last one starting at or before it.
        while (l + 1 < linhas.size() && static_cast<std::size_t>(linhas[l + 1].data() - texto.data()) <= c.posicao) ++l;
        if (l >= linhas.size()) break;
        const std::size_t inicio = static_cast<std::size_t>(linhas[l].data() - texto.data());
        if (c.posicao < inicio || c.posicao >= inicio + linhas[l].size()) continue;
        r.push_back({static_cast<int32_t>(l), c.posicao - inicio, c.codigo});
    }
    return r;
}

char* paraUtf8DigitadoAte(char* destino, std::string_view linha1252, std::span<const ForaDe1252NaLinha> fora) {
    std::size_t de = 0;
    for (const ForaDe1252NaLinha& c : fora) {
        // Only over a '?' the conversion left: a record that does not fit the line changes nothing.
        if (c.coluna < de || c.coluna >= linha1252.size() || linha1252[c.coluna] != '?') continue;
        destino = utf8Em(paraUtf8Ate(destino, linha1252.substr(de, c.coluna - de)), c.codigo);
        de = c.coluna + 1;
    }
    return paraUtf8Ate(destino, linha1252.substr(de));
}

void paraUtf8DigitadoEm(std::string_view linha1252, std::span<const ForaDe1252NaLinha> fora, std::string& destino) {
    const std::size_t antes = destino.size();
    destino.resize(antes + maiorUtf8PorByte * linha1252.size());
    destino.resize(
        static_cast<std::size_t>(paraUtf8DigitadoAte(destino.data() + antes, linha1252, fora) - destino.data()));
}

}  // namespace brivox
