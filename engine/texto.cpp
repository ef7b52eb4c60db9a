/*
 * Converts text between Windows-1252, in which the engine holds it, and UTF-8, changes ASCII
 * letters to upper case and cuts a source into lines. Both directions of conversion share one
 * table for bytes 80h to 9Fh, the range where Windows-1252 and Unicode differ. UTF-8 input passes
 * through decodifica, whose zero result marks a malformed sequence, and each decoded character
 * becomes a single byte, with '?' for those that have none.
 */
#include "engine/texto.hpp"

#include <algorithm>

namespace brivox {

namespace {
// Code points of the bytes 80h to 9Fh; the five undefined bytes map to themselves.
constexpr char16_t tabela80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void acrescentaUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch: 2, 2 and 2Ch are the three groups of bits, giving E2 82 AC.
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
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
        // minimo is the smallest code point that needs this length. C0 80 decodes to 0, below 80h,
        // and is refused as overlong.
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
        // cp is already altered when a later byte fails, so callers must test the length before
        // using it.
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
        // The subtraction wraps in eight bits, so one comparison tests both ends of a to z: 'm'
        // gives 0Ch and loses 20h, '[' gives FAh and stays. Accented letters are left as they are.
        para[i] = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26u ? 0x20 : 0));
    }
}
}  // namespace

std::string maiusculas(std::string_view texto) {
    std::string r(texto);
    paraMaiusculas(r.data(), r.data(), r.size());
    return r;
}

// Reuses the destination's storage from call to call; views into its earlier contents are no
// longer valid afterwards, and texto must not point into it.
void maiusculasEm(std::string_view texto, std::string& destino) {
    destino.resize(texto.size());
    paraMaiusculas(texto.data(), destino.data(), texto.size());
}

std::string paraUtf8(std::string_view texto1252) {
    std::string r;
    r.reserve(texto1252.size() + texto1252.size() / 8);
    for (char ch : texto1252) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            r.push_back(ch);
        } else if (c < 0xA0) {
            acrescentaUtf8(r, tabela80a9F[c - 0x80]);
        } else {
            // From A0h up the byte equals its code point.
            acrescentaUtf8(r, c);
        }
    }
    return r;
}

bool caractereEm1252(char32_t cp, char& byte) {
    // Code points 80h to 9Fh are left out on purpose: the table accepts 81h, which maps to itself,
    // but not 80h, whose byte stands for U+20AC.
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

// False has two meanings: plain ASCII, which needs no conversion, or a malformed sequence
// anywhere, which means the bytes are not UTF-8.
bool ehUtf8NaoAscii(std::string_view bytes) {
    bool naoAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t n = decodifica(bytes, i, cp);
        if (n == 0) return false;
        naoAscii = true;
        i += n;
    }
    return naoAscii;
}

std::string deUtf8Fonte(std::string_view bytes) {
    // Text that fails the test is kept byte for byte, as Windows-1252 already.
    if (!ehUtf8NaoAscii(bytes)) return std::string(bytes);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::string r;
    r.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        // The whole text was validated above and the byte order mark is a complete sequence, so n
        // is never 0 here and the loop advances.
        const std::size_t n = decodifica(bytes, i, cp);
        char b;
        r.push_back(caractereEm1252(cp, b) ? b : '?');
        i += n;
    }
    return r;
}

// Unlike deUtf8Fonte, takes malformed input: each bad byte becomes one '?' and decoding resumes at
// the next. False means something was replaced. saida is cleared first, so utf8 must not view it.
bool utf8Para1252(std::string_view utf8, std::string& saida) {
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
            b = '?';
            completo = false;
        }
        saida.push_back(b);
        i += n;
    }
    return completo;
}

// The lines are views without their terminators, so texto must outlive them. A terminator at the
// end adds no empty line: "a\r\nb\n" gives "a" and "b", and empty text gives none.
std::vector<std::string_view> divideLinhas(std::string_view texto) {
    std::vector<std::string_view> linhas;
    // Searched with memchr, a line at a time: the split is the floor under every assembly.
    const std::size_t n = texto.size();
    std::size_t inicio = 0;
    while (inicio < n) {
        std::size_t lf = texto.find('\n', inicio);
        if (lf == std::string_view::npos) lf = n;
        bool crlf = false;
        // A lone CR ends a line too; CR LF ends one line.
        for (std::size_t cr; inicio < lf && (cr = texto.substr(0, lf).find('\r', inicio)) != std::string_view::npos;) {
            linhas.push_back(texto.substr(inicio, cr - inicio));
            inicio = cr + 1;
            // This CR touches the LF, or the end of the text, and its line is already stored; the
            // flag keeps an extra empty line from being added.
            if (cr + 1 == lf) {
                crlf = true;
                break;
            }
        }
        if (lf == n) {
            if (inicio < n && !crlf) linhas.push_back(texto.substr(inicio));
            break;
        }
        if (!crlf) linhas.push_back(texto.substr(inicio, lf - inicio));
        inicio = lf + 1;
    }
    return linhas;
}

}  // namespace brivox
