/*
 * Stores reported messages and turns them into lines of text. Errors, warnings and notes all pass
 * through one append routine, which joins the text parts straight away, so the parts need to live
 * only for the call; errors also raise the count. Formatting reads the stored messages without
 * changing them, so escaping affects the line made and not the text kept.
 */
#include "base/diagnosticos.hpp"

#include "base/em_curso.hpp"

namespace brivox {

namespace {
void acrescenta(Diagnosticos& d, CodigoMensagem codigo, TipoMensagem tipo, int64_t numeroLinha,
                std::initializer_list<std::string_view> partes) {
    // Threads that read the messages so far (base/em_curso) wait while the list moves.
    if (d.guarda) salaParaMaisUm(d.mensagens, d.guarda, 64);
    // With a guard set, the room was made above, so this append does not move the list while
    // others read it.
    Mensagem& m = d.mensagens.emplace_back();
    m.linha = numeroLinha;
    m.tipo = tipo;
    m.codigo = codigo;
    for (auto p : partes) m.texto += p;
}
}  // namespace

std::string decimal(int64_t valor) { return std::to_string(valor); }

void erro(Diagnosticos& d, CodigoMensagem codigo, int64_t numeroLinha, std::initializer_list<std::string_view> partes) {
    acrescenta(d, codigo, TipoMensagem::erro, numeroLinha, partes);
    ++d.numErros;
}

void aviso(Diagnosticos& d, CodigoMensagem codigo, int64_t numeroLinha,
           std::initializer_list<std::string_view> partes) {
    acrescenta(d, codigo, TipoMensagem::aviso, numeroLinha, partes);
}

void nota(Diagnosticos& d, CodigoMensagem codigo, std::string_view texto) {
    acrescenta(d, codigo, TipoMensagem::nota, 0, {texto});
}

bool ehControle(unsigned char c) {
    return (c < 32 && c != '\t') || c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

void acrescentaEscapado(std::string& s, std::string_view texto) {
    static constexpr char hexa[] = "0123456789ABCDEF";
    for (const char c : texto) {
        // Unsigned, since a plain char may be negative from 80h up and its shifted value would
        // index before the table.
        const auto b = static_cast<unsigned char>(c);
        if (!ehControle(b)) {
            s += c;
            continue;
        }
        s += "\\x";
        // The high half first: 9Dh gives 9, then 13, which is D, so \x9D.
        s += hexa[b >> 4];
        s += hexa[b & 15];
    }
}

void acrescentaLinhaMensagem(std::string& s, const Mensagem& m, Controles controles) {
    switch (m.tipo) {
    case TipoMensagem::erro:
    case TipoMensagem::aviso:
        s += decimal(m.linha);
        s += m.tipo == TipoMensagem::erro ? marcaErro : marcaAviso;
        break;
    // These have no source line, so no number or mark is put before the text.
    case TipoMensagem::nota:
    case TipoMensagem::falha: break;
    }
    if (controles == Controles::escapados)
        acrescentaEscapado(s, m.texto);
    else
        s += m.texto;
}

std::string linhaMensagem(const Mensagem& m, Controles controles) {
    std::string s;
    acrescentaLinhaMensagem(s, m, controles);
    return s;
}

std::vector<std::string> linhasMensagens(const Diagnosticos& d) {
    std::vector<std::string> r;
    r.reserve(d.mensagens.size());
    for (const Mensagem& m : d.mensagens) r.push_back(linhaMensagem(m));
    return r;
}

// Removes spaces only, not tabs; the result points into the caller's text, which must outlive it.
std::string_view semBrancosFinais(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace brivox
