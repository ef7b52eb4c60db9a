#include "base/diagnosticos.hpp"

namespace brivox {

namespace {
void acrescenta(Diagnosticos& d, CodigoMensagem codigo, TipoMensagem tipo, int64_t numeroLinha,
                std::initializer_list<std::string_view> partes) {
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

void acrescentaLinhaMensagem(std::string& s, const Mensagem& m) {
    switch (m.tipo) {
    case TipoMensagem::erro:
    case TipoMensagem::aviso:
        s += decimal(m.linha);
        s += m.tipo == TipoMensagem::erro ? marcaErro : marcaAviso;
        break;
    case TipoMensagem::nota:
    case TipoMensagem::falha: break;
    }
    s += m.texto;
}

std::string linhaMensagem(const Mensagem& m) {
    std::string s;
    acrescentaLinhaMensagem(s, m);
    return s;
}

std::vector<std::string> linhasMensagens(const Diagnosticos& d) {
    std::vector<std::string> r;
    r.reserve(d.mensagens.size());
    for (const Mensagem& m : d.mensagens) r.push_back(linhaMensagem(m));
    return r;
}

std::string_view semBrancosFinais(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace brivox
