#include "base/separador.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brivox {

std::string_view semComentario(std::string_view linha) {
    // Only a semicolon starts a comment, and only apostrophes change the quoting before it: most
    // lines are settled by two searches.
    const std::size_t pontoVirgula = linha.find(';');
    if (pontoVirgula == std::string_view::npos) return linha;
    if (linha.substr(0, pontoVirgula).find('\'') == std::string_view::npos) return linha.substr(0, pontoVirgula);
    bool entreAspas = false;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        if (c == '\'') {
            entreAspas = !entreAspas;
            // A run of apostrophes keeps the flag as it was before the run.
            if (i >= 2 && linha[i - 1] == '\'' && linha[i - 2] == '\'') entreAspas = !entreAspas;
        } else if (c == ';' && !entreAspas) {
            return linha.substr(0, i);
        }
    }
    return linha;
}

namespace {
// What a byte is to the splitter: one table lookup per byte instead of four comparisons.
enum : uint8_t { comum, separador, doisPontos, apostrofo, pontoVirgula };
constexpr std::array<uint8_t, 256> classes = [] {
    std::array<uint8_t, 256> t{};
    t['\t'] = t[' '] = t[','] = separador;
    t[':'] = doisPontos;
    t['\''] = apostrofo;
    t[';'] = pontoVirgula;
    return t;
}();
uint8_t classe(char c) { return classes[static_cast<unsigned char>(c)]; }
}  // namespace

void pulaSeparadores(std::string_view& resto) {
    std::size_t i = 0;
    while (i < resto.size() && (classe(resto[i]) == separador || classe(resto[i]) == doisPontos)) ++i;
    resto.remove_prefix(i);
}

std::string_view proximoElemento(std::string_view& resto, bool& ehRotulo) {
    ehRotulo = false;
    const std::size_t n = resto.size();
    std::size_t fim = n;  // one past the token's last character
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t k = classe(resto[i]);
        // Here the comment is gone already: a semicolon left in the text is quoted, an ordinary byte.
        if (k == comum || k == pontoVirgula) continue;
        if (k == apostrofo) {
            // The character right after the opening apostrophe never closes it; the last
            // character of the rest needs no test, the token reaches it either way.
            if (n >= 3) {
                for (std::size_t j = i + 2; j + 1 < n; ++j) {
                    if (resto[j] == '\'') {
                        fim = j + 1;
                        break;
                    }
                }
            }
            break;
        }
        fim = i;
        ehRotulo = k == doisPontos;
        break;
    }
    const std::string_view token = resto.substr(0, fim);
    resto.remove_prefix(fim);
    return token;
}

namespace {
void guarda(elemLinha& e, std::string_view t, bool ehRotulo) {
    if (ehRotulo)
        e.rotulo = t;
    else if (e.operacao.empty())
        e.operacao = t;
    else
        e.operandos.push_back(t);
}

}  // namespace

#if defined(__SSE2__)
namespace {
// Whether 16 bytes read from p stay within p's 4 KB page: a read that does not cross into the
// next page cannot fault, even past the end of the line. Memory checkers would still flag it, so
// their builds always copy.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool leituraAlemPermitida = false;
#elif defined(__has_feature)
constexpr bool leituraAlemPermitida =
    !__has_feature(address_sanitizer) && !__has_feature(memory_sanitizer) && !__has_feature(thread_sanitizer);
#else
constexpr bool leituraAlemPermitida = true;
#endif
bool cabeNaPagina(const char* p) {
    return leituraAlemPermitida && (reinterpret_cast<uintptr_t>(p) & 4095) <= 4096 - 16;
}

// Bit i set where byte i of the 16 (or fewer, zero-padded) bytes at p is one of the characters.
struct Mascaras {
    uint32_t separa, doisPontos, apostrofo, pontoVirgula;
};
Mascaras mascaras(const char* p, std::size_t n) {
    __m128i v;
    if (n >= 16 || cabeNaPagina(p)) {
        // Bytes past the line are masked off by the caller.
        v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    } else {
        alignas(16) char copia[16] = {};
        std::memcpy(copia, p, n);
        v = _mm_load_si128(reinterpret_cast<const __m128i*>(copia));
    }
    auto iguais = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i doisPontos = iguais(':');
    const __m128i separa = _mm_or_si128(_mm_or_si128(iguais(' '), iguais('\t')), _mm_or_si128(iguais(','), doisPontos));
    auto bits = [](__m128i m) { return static_cast<uint32_t>(_mm_movemask_epi8(m)); };
    return {bits(separa), bits(doisPontos), bits(iguais('\'')), bits(iguais(';'))};
}
}  // namespace
#endif

bool separaLinha(std::string_view linha, elemLinha& e) {
#if defined(__SSE2__)
    e.limpa();
    if (linha.empty()) return false;
    // Most lines hold no apostrophe: then a semicolon always starts the comment, and one walk
    // over the bytes finds the comment and the tokens. The first apostrophe hands the line to the
    // general split, which settles quoting before anything else.
    // Sixteen bytes at a time: the token bytes of a block become a bit mask, and its edges, where
    // a token starts or ends, are visited with a bit scan instead of a test per byte.
    const char* p = linha.data();
    const std::size_t n = linha.size();
    std::size_t inicio = 0, fim = n;
    bool dentro = false;
    for (std::size_t base = 0; base < n; base += 16) {
        const std::size_t resto = n - base;
        const Mascaras m = mascaras(p + base, resto);
        uint32_t validos = resto >= 16 ? 0xFFFFu : (1u << resto) - 1;
        const uint32_t apostrofos = m.apostrofo & validos;
        const uint32_t comentario = m.pontoVirgula & validos;
        bool ultimo = resto <= 16;
        if (comentario) {
            const unsigned corte = static_cast<unsigned>(__builtin_ctz(comentario));
            validos = (1u << corte) - 1;
            fim = base + corte;
            ultimo = true;
        }
        if (apostrofos & validos) return separaLinhaGeral(linha, e);
        const uint32_t token = ~m.separa & validos;
        uint32_t bordas = (token ^ ((token << 1) | (dentro ? 1u : 0u))) & 0xFFFFu;
        while (bordas) {
            const unsigned b = static_cast<unsigned>(__builtin_ctz(bordas));
            bordas &= bordas - 1;
            if (!dentro) {
                inicio = base + b;
            } else {
                guarda(e, linha.substr(inicio, base + b - inicio), (m.doisPontos >> b) & 1);
            }
            dentro = !dentro;
        }
        if (ultimo) break;
    }
    if (dentro) guarda(e, linha.substr(inicio, fim - inicio), false);
    return true;
#else
    // Without the vector route every line takes the general one, which gives the same cuts.
    return separaLinhaGeral(linha, e);
#endif
}

bool separaLinhaGeral(std::string_view linha, elemLinha& e) {
    e.limpa();
    if (linha.empty()) return false;
    std::string_view resto = semComentario(linha);
    while (!resto.empty()) {
        pulaSeparadores(resto);
        if (resto.empty()) break;
        bool ehRotulo;
        const std::string_view t = proximoElemento(resto, ehRotulo);
        if (!t.empty()) guarda(e, t, ehRotulo);
    }
    return true;
}

}  // namespace brivox
