/*
 * Runs the engine on a source's bytes and flattens what it leaves behind into one string of bytes
 * for the page. monta decodes and splits the text, calls montar, then copies the messages, the
 * memory and the per-line record out of Estado into a ResultadoWeb, which serializa packs. Pacote
 * is the packer behind the result, the machine list and the explanations; nothing it writes is
 * tagged, so the order of the writes is the format and the reader must follow it exactly. The
 * editor's helpers (names, encoding, highlighting) take no Estado and can be called between
 * assemblies.
 */
#include "web/montagem_web.hpp"

#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "base/fonte.hpp"
#include "base/texto.hpp"
#include "maquinas/realce.hpp"
#include "maquinas/registro.hpp"
#include "montagem/explicacoes.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"

namespace brivox::web {

namespace {

MensagemWeb mensagemWeb(const Mensagem& m) {
    return {m.linha, m.tipo, std::string(textoCodigo(m.codigo)), paraUtf8(semBrancosFinais(m.texto)),
            paraUtf8(linhaMensagem(m))};
}

// Lays the lines' bytes end to end in enderecos and valores, with inicioBytes marking where each
// line begins. Lines storing 2, 0 and 3 bytes give 0, 2, 2, 5; the extra last entry closes the
// last line, so a reader needs no special case for it.
void registroDasLinhas(const Estado& estado, std::size_t numLinhas, ResultadoWeb& r) {
    const GravacaoLinhas& g = estado.gravacao;
    r.enderecoLinha.assign(numLinhas, std::numeric_limits<double>::quiet_NaN());
    r.inicioBytes.assign(numLinhas + 1, 0);
    for (std::size_t k = 0; k < numLinhas; ++k) {
        r.inicioBytes[k] = static_cast<uint32_t>(r.enderecos.size());
        // The record may hold fewer lines than the source. The start is already written above, so
        // such a line gets an empty range and keeps NaN as its address.
        if (k >= g.numLinhas()) continue;
        const GravacaoLinhas::Bytes bytes = g.bytesDaLinha(k);
        if (!bytes.empty())
            r.enderecoLinha[k] = bytes.front().endereco;
        else if (g.linhaEm(k).mudaEndereco)
            r.enderecoLinha[k] = static_cast<double>(g.linhaEm(k).endereco);
        for (const ByteGravado b : bytes) {
            r.enderecos.push_back(b.endereco);
            r.valores.push_back(static_cast<char>(b.valor));
        }
    }
    r.inicioBytes[numLinhas] = static_cast<uint32_t>(r.enderecos.size());
}

class Pacote {
public:
    // Low byte first, whatever the machine: 0x01020304 goes out as 04 03 02 01.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) s_.push_back(static_cast<char>(v >> (8 * i)));
    }
    void texto(std::string_view t) {
        u32(static_cast<uint32_t>(t.size()));
        s_ += t;
    }
    // The length written is in bytes, not elements: three doubles give 24. No padding is added, so
    // the numbers may begin at an offset that is not a multiple of their size.
    template <class T> void vetor(const std::vector<T>& v) {
        texto({reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)});
    }
    std::string fim() { return std::move(s_); }

private:
    std::string s_;
};
// vetor copies its elements as they lie in memory, so unlike u32 it depends on the machine's byte
// order.
static_assert(std::endian::native == std::endian::little, "the page reads the packed numbers as little-endian");

}  // namespace

void monta(Estado& estado, std::string bytes, int indiceMaquina, bool completo, ResultadoWeb& r) {
    r = {};
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceMaquina);
    // Failures are caught at two levels. A FalhaMontagem from the assembly or from building the
    // outputs stops inside, and the messages and memory reached so far are still copied; another
    // exception goes to the outer handler, which keeps nothing but the failure.
    try {
        std::vector<CaractereForaDe1252> fora;
        deUtf8FonteNoLugar(bytes, &fora);
        const std::string texto = std::move(bytes);
        const auto linhas = divideLinhas(texto);
        const auto foraDe1252 = foraDe1252PorLinha(texto, linhas, fora);
        estado.gravaListagem = completo;
        // The state comes from the previous call. Zeroing the count here keeps an old one out of
        // r.numErros if montar throws before setting its own.
        estado.diagnosticos.numErros = 0;
        try {
            montar(estado, linhas, indiceMaquina, foraDe1252);
            if (completo && maquina != nullptr) {
                r.listagem = textoListagemMontagem(*maquina, linhas, estado.gravacao, estado.diagnosticos,
                                                   estado.tabSimbolos, foraDe1252);
                // The listing above is made even for a source with errors; the image and the
                // symbol table need a count of zero.
                if (estado.diagnosticos.numErros == 0) {
                    r.arquivoMem = conteudoArquivoMem(*maquina, estado.memoria);
                    r.arquivoMap = conteudoTabelaSimbolos(estado.tabSimbolos);
                }
            }
        } catch (const FalhaMontagem& e) {
            r.falha = paraUtf8(e.what());
            r.codigoFalha = textoCodigo(e.codigo());
            r.status = 2;
        }
        r.numErros = estado.diagnosticos.numErros;
        // The 2 set by the handler has to survive: a failure with no errors counted would
        // otherwise come out as 0.
        if (r.status != 2) r.status = r.numErros == 0 ? 0 : 1;
        r.mensagens.reserve(estado.diagnosticos.mensagens.size());
        for (const Mensagem& m : estado.diagnosticos.mensagens) r.mensagens.push_back(mensagemWeb(m));
        if (completo && maquina != nullptr) {
            const auto tamanho = static_cast<std::size_t>(maquina->tamanhoMemoria);
            r.memoria.assign(reinterpret_cast<const char*>(estado.memoria.dados()), tamanho);
            std::vector<uint8_t> marcas(tamanho, 0);
            estado.gravacao.marcaGravados(marcas);
            r.gravados.assign(marcas.begin(), marcas.end());
            registroDasLinhas(estado, linhas.size(), r);
        }
    } catch (const std::exception& e) {
        // Drops whatever was filled before the exception, so the page never gets half a result.
        r = {};
        r.status = 2;
        r.falha = textoExcecao(e);
        r.codigoFalha = textoCodigo(codigoDaFalha(e));
    }
}

std::string serializa(const ResultadoWeb& r) {
    Pacote p;
    p.u32(static_cast<uint32_t>(r.status));
    p.u32(static_cast<uint32_t>(r.numErros));
    p.u32(static_cast<uint32_t>(r.mensagens.size()));
    for (const MensagemWeb& m : r.mensagens) {
        // Line numbers are 64-bit here and u32 in the packed form. One that does not fit, such as
        // -1 or 4294967296, becomes 0, which means no line, instead of wrapping to a wrong one.
        p.u32(static_cast<uint32_t>(m.linha < 0 || m.linha > 0xFFFFFFFF ? 0 : m.linha));
        p.u32(static_cast<uint32_t>(m.tipo));
        p.texto(m.codigo);
        p.texto(m.texto);
        p.texto(m.exibida);
    }
    p.texto(r.falha);
    p.texto(r.codigoFalha);
    p.texto(r.memoria);
    p.texto(r.gravados);
    p.vetor(r.enderecoLinha);
    p.vetor(r.inicioBytes);
    p.vetor(r.enderecos);
    p.texto(r.valores);
    p.texto(r.arquivoMem);
    p.texto(r.arquivoMap);
    p.texto(r.listagem);
    return p.fim();
}

std::string nomesSaidas(std::string_view nomeFonte, int indiceMaquina) {
    const DescricaoMaquina* maquina = maquinaPorIndice(indiceMaquina);
    if (maquina == nullptr) return {};
    const std::string nomeMem = nomeFonte.empty() ? std::string() : derivaNomeArquivoMem(nomeFonte);
    // The assembly listing's name is derived from the image's, not from the source's, so this one
    // comes first.
    const std::string imagem = nomeImagem(*maquina, nomeMem);
    return imagem + '\n' + nomeListagem(nomeMem) + '\n' + nomeListagemMontagem(imagem);
}

std::string descricaoMaquinas() {
    // The window's buttons, in its order and with its labels.
    const std::vector<const DescricaoMaquina*> seletor = maquinasDoSeletor();
    Pacote p;
    p.u32(static_cast<uint32_t>(maquinaPadrao().indiceSeletor));
    p.u32(static_cast<uint32_t>(seletor.size()));
    for (const DescricaoMaquina* m : seletor) {
        p.u32(static_cast<uint32_t>(m->indiceSeletor));
        p.u32(static_cast<uint32_t>(m->tamanhoMemoria));
        p.texto(paraUtf8(m->rotuloSeletor));
        std::string extensoes;
        // A blank follows each extension and the last is trimmed below, so a machine without
        // extensions gives an empty text.
        for (std::string_view e : m->extensoes) extensoes.append(e).push_back(' ');
        p.texto(semBrancosFinais(extensoes));
    }
    return p.fim();
}

int maquinaDoNome(std::string_view nome) {
    const DescricaoMaquina* m = maquinaPorExtensao(nome);
    return m == nullptr ? -1 : m->indiceSeletor;
}

namespace {
// The bits must match the masks in codifica. UTF-8 with CR LF and no byte-order mark gives 1 + 4 =
// 5.
char flags(FormatoFonte f) { return static_cast<char>(f.utf8 | f.bom << 1 | f.crlf << 2); }
}  // namespace

std::string decodifica(std::string_view bytes) {
    FonteDecodificada f = decodificaFonte(bytes);
    // The flag byte can be 0, so the answer must be read by its length, not as a C string.
    return flags(f.formato) + std::move(f.texto);
}

// The parameter cannot be called flags as in the header: it would hide the function called below.
std::string codifica(std::string_view texto, int flagsFormato) {
    FonteCodificada f =
        codificaFonte(texto, {(flagsFormato & 1) != 0, (flagsFormato & 2) != 0, (flagsFormato & 4) != 0});
    return flags(f.formato) + std::move(f.bytes);
}

std::string explicacaoDoCodigo(std::string_view codigo) {
    const std::optional<CodigoMensagem> c = codigoPorTexto(codigo);
    // An unknown code and a known one without an explanation both end as an empty answer.
    const Explicacao* e = c ? explicacao(*c) : nullptr;
    if (e == nullptr) return {};
    const DescricaoCodigo& d = descricaoCodigo(e->codigo);
    Pacote p;
    p.texto(d.texto);
    p.texto(nomeTipo(d.tipo));
    p.texto(d.modelo);
    p.texto(e->significado);
    p.u32(static_cast<uint32_t>(e->causas.size()));
    for (const std::string_view causa : e->causas) p.texto(causa);
    p.texto(e->comoResolver);
    p.texto(semExemplos(*e));
    const std::vector<GrupoExemplos> grupos = gruposExemplos(*e);
    p.u32(static_cast<uint32_t>(grupos.size()));
    for (const GrupoExemplos& g : grupos) {
        p.texto(nomesDoGrupo(g));
        p.texto(g.exemplo->errado);
        p.texto(notaAbreviado(*g.exemplo, false));
        p.texto(g.exemplo->corrigido);
        p.texto(notaAbreviado(*g.exemplo, true));
    }
    return p.fim();
}

void realce(int indiceMaquina, std::string_view linha, std::vector<uint32_t>& triplas) {
    // Kept between calls so that its capacity is reused from line to line; the clear below is what
    // stops the previous line's stretches from showing up again.
    thread_local std::vector<FaixaRealce> faixas;
    faixas.clear();
    faixasRealce(maquinaPorIndice(indiceMaquina), linha, faixas);
    triplas.clear();
    for (const FaixaRealce& f : faixas) triplas.insert(triplas.end(), {f.inicio, f.tamanho, uint32_t(f.categoria)});
}

}  // namespace brivox::web
