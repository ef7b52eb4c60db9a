/*
 * Turns each assembled source into text, gcc-style, JSON or CSV output, keeps the run's totals and
 * yields its exit status. The constructor writes the format's opening, arquivo is then called once
 * per source, and fim closes the document, so skipping fim leaves JSON unfinished. The format
 * methods append to one shared buffer, which goes to standard output in blocks. Whatever writes to
 * standard error first empties that buffer and flushes stdout, so that the two streams keep their
 * order. Helpers at the top build the numbers, comparison lines and escapes the formats share.
 */
#include "cli/relatorio.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "base/diagnosticos.hpp"
#include "base/erros_sistema.hpp"
#include "base/texto.hpp"
#include "cli/comparacao.hpp"

namespace brivox::cli {

namespace {

// Decimal, or upper-case hexadecimal without leading zeros (as printf's %d and %X).
void acrescentaNumero(std::string& s, unsigned v, bool hexa) {
    // Eight characters hold any 32-bit value in hexadecimal, but in decimal only up to 99999999.
    // The error code of to_chars is not looked at, so callers must stay within that.
    char num[8];
    char* fim = std::to_chars(num, num + sizeof num, v, hexa ? 16 : 10).ptr;
    // to_chars writes the hexadecimal digits a to f in lower case.
    for (char* c = num; c < fim; ++c) *c = maiuscula(*c);
    s.append(num, fim);
}

// Standard output and standard error go to one place (a terminal, or a file after 2>&1): a source's
// failure, already in the report, is not said twice there.
bool saidasNoMesmoLugar() {
    struct stat saida {
    }, erro{};
    // Device and inode together identify a file. If either fstat fails, as on a closed descriptor,
    // the answer is false and the failure is written to standard error as well.
    return ::fstat(STDOUT_FILENO, &saida) == 0 && ::fstat(STDERR_FILENO, &erro) == 0 && saida.st_dev == erro.st_dev &&
           saida.st_ino == erro.st_ino;
}

bool ehErroOuAviso(const Mensagem& m) { return m.tipo == TipoMensagem::erro || m.tipo == TipoMensagem::aviso; }

// Upper-case hexadecimal of a fixed width, then 'h': 0Ah, 0010h.
void acrescentaHexa(std::string& s, unsigned v, int digitos) {
    static constexpr char hexa[] = "0123456789ABCDEF";
    // Takes four bits at a time from the highest digit down: 10 with two digits gives 0, then A,
    // so 0Ah. Bits above the requested width are dropped.
    for (int k = digitos - 1; k >= 0; --k) s += hexa[(v >> (4 * k)) & 15];
    s += 'h';
}

// "endereço 0010h: esperado 05h, encontrado 07h"; the address in as many digits as the machine's.
std::string textoDiferenca(const Diferenca& d, const DescricaoMaquina& maquina) {
    std::string s = "endereço ";
    // Two digits reach FFh, the last address of a 256-byte memory; anything larger takes four.
    acrescentaHexa(s, d.endereco, maquina.tamanhoMemoria > 256 ? 4 : 2);
    s += ": esperado ";
    acrescentaHexa(s, d.esperado, 2);
    s += ", encontrado ";
    acrescentaHexa(s, d.encontrado, 2);
    return s;
}

// What the comparison of a source says, as one line: its code (none when the image is the
// reference's) and its text (UTF-8).
struct LinhaComparacao {
    // Empty only for an equal image. The gcc format then prints no line, and quiet text leaves the
    // line out.
    std::optional<CodigoMensagem> codigo;
    std::string texto;
    const char* resultado;  // json's word
    const char* celula;     // csv's
};

LinhaComparacao linhaComparacao(const Relato& r, const Referencia& referencia) {
    // Text and gcc ask only about sources that did not fail, but json and csv ask about failed
    // ones too, and those also end here when they carry no comparison.
    if (!r.comparacao)
        return {CodigoMensagem::naoComparado, "Não comparado com a referência: a montagem não gerou imagem",
                "naoComparado", "não comparado"};
    switch (r.comparacao->resultado) {
    case ResultadoComparacao::igual: return {std::nullopt, "Imagem igual à referência", "igual", "igual"};
    case ResultadoComparacao::diferente: {
        const std::size_t n = r.comparacao->diferencas;
        return {CodigoMensagem::imagemDiferente,
                "A imagem difere da referência em " + std::to_string(n) + (n == 1 ? " endereço" : " endereços"),
                "diferente", "diferente"};
    }
    // Leaves the switch for the return below, so that every path of the function returns a value.
    case ResultadoComparacao::outraMaquina: break;
    }
    return {CodigoMensagem::imagemDeOutraMaquina,
            "Não comparado: o fonte é da máquina " + std::string(r.maquina->chave) + " e a referência da máquina " +
                std::string(referencia.maquina->chave),
            "outraMaquina", "outra máquina"};
}

// nlohmann's dump escapes the characters below 32; DEL and the C1 controls it leaves as they are.
// Outside strings a document holds none of them, so they are escaped where they lie.
void escapaControlesJson(std::string& s, std::size_t desde) {
    // r stays empty until the first character that needs an escape, so a document without any is
    // neither copied nor replaced.
    std::string r;
    for (std::size_t i = desde; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool c1 = c == 0xC2 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xE0) == 0x80;
        if (c != 0x7F && !c1) {
            if (!r.empty()) r += s[i];
            continue;
        }
        // On the first escape, takes over everything since desde that was passed without copying.
        // Later escapes find r filled and skip this.
        if (r.empty()) r.assign(s, desde, i - desde);
        // The ++i consumes the second byte of a C1 pair; without it that byte would be copied
        // after its own escape.
        const unsigned cp = c1 ? static_cast<unsigned char>(s[++i]) : c;
        static constexpr char hexa[] = "0123456789abcdef";
        r += "\\u00";
        r += hexa[cp >> 4];
        r += hexa[cp & 15];
    }
    if (!r.empty()) s.replace(desde, std::string::npos, r);
}

std::string plural(std::size_t n, std::string_view um, std::string_view varios) {
    return std::to_string(n) + " " + std::string(n == 1 ? um : varios);
}

}  // namespace

// Copies byte by byte and replaces only controls, so other UTF-8 sequences pass whole. ESC becomes
// \x1B, and the pair C2 9D becomes the single \x9D. Line breaks are escaped too, which keeps a
// path or failure text on one output line.
std::string visivel(std::string_view utf8) {
    static constexpr char hexa[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned c = static_cast<unsigned char>(utf8[i]);
        const bool c1 = c == 0xC2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80;
        if (!c1 && !((c < 32 && c != '\t') || c == 127)) {
            r += utf8[i];
            continue;
        }
        if (c1) c = static_cast<unsigned char>(utf8[++i]);
        r += "\\x";
        r += hexa[c >> 4];
        r += hexa[c & 15];
    }
    return r;
}

// The apostrophe goes inside the quotes, where a reader of the row sees it as the field's first
// character: =a,b becomes "'=a,b".
void acrescentaCampoCsv(std::string& s, std::string_view campo) {
    const bool formula = !campo.empty() && (campo[0] == '=' || campo[0] == '+' || campo[0] == '-' || campo[0] == '@');
    if (campo.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (formula) s += '\'';
        s += campo;
        return;
    }
    s += '"';
    if (formula) s += '\'';
    for (const char c : campo) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
}

// The result of fwrite is not examined here. A failed write leaves the stream's error indicator
// set, and fim reads it at the end.
void Saida::esvazia() {
    std::fwrite(texto_.data(), 1, texto_.size(), stdout);
    texto_.clear();
}

// Only a reference to the options is kept, so they must outlive the report.
Relatorio::Relatorio(const Opcoes& opcoes) : opcoes_(opcoes) {
    std::string& s = saida_.texto();
    switch (opcoes_.formato) {
    case Formato::json: s += "{\"formato\":1,\"arquivos\":["; break;
    case Formato::csv:
        s += "fonte,maquina,status,erros,avisos";
        // csv adds its two comparison cells under this same condition and in this order; change
        // both together or the rows no longer match the header.
        if (opcoes_.referencia) s += ",diferencas,comparacao";
        s += ",falha\r\n";
        break;
    case Formato::texto:
    case Formato::gcc: break;
    }
}

void Relatorio::arquivo(const Relato& r) {
    switch (opcoes_.formato) {
    case Formato::texto: texto(r); break;
    case Formato::gcc: gcc(r); break;
    case Formato::json: json(r); break;
    case Formato::csv: csv(r); break;
    }
    // Comes after the format method so that the source's own lines are already in the buffer that
    // falhaDe empties.
    if (r.status == statusFalha) falhaDe(r);
    // Status values grow with severity (0, 1, 2), so the maximum is the worst so far and a later
    // good source cannot lower it.
    status_ = std::max(status_, r.status);
    conta(r);
}

void Relatorio::conta(const Relato& r) {
    Contagem& c = contagem_;
    ++c.fontes;
    // Failure is tested before errors, so a failed source that also has errors counts once and the
    // three counts add up to fontes.
    if (r.status == statusFalha)
        ++c.falhas;
    else if (r.numErros > 0)
        ++c.comErros;
    else
        ++c.semErros;
    // Sources that were not compared enter none of the three counts below, whose sum can therefore
    // be less than fontes.
    if (!r.comparacao) return;
    switch (r.comparacao->resultado) {
    case ResultadoComparacao::igual: ++c.iguais; break;
    case ResultadoComparacao::diferente: ++c.diferentes; break;
    case ResultadoComparacao::outraMaquina: ++c.outraMaquina; break;
    }
}

std::string Relatorio::textoResumo() const {
    const Contagem& c = contagem_;
    // With one good source and one with errors this gives "2 fontes: 1 sem erros, 1 com erros, 0
    // falhas".
    std::string s = plural(c.fontes, "fonte", "fontes") + ": " + std::to_string(c.semErros) + " sem erros, " +
                    std::to_string(c.comErros) + " com erros, " + plural(c.falhas, "falha", "falhas");
    if (opcoes_.referencia)
        s += "; comparação com " + visivel(opcoes_.referencia->caminho) + ": " + plural(c.iguais, "igual", "iguais") +
             ", " + plural(c.diferentes, "diferente", "diferentes") + ", " + std::to_string(c.outraMaquina) +
             " de outra máquina";
    return s;
}

void Relatorio::interrompe(const std::string& texto) {
    saida_.esvazia();
    std::fflush(stdout);
    falha(texto);
    status_ = statusFalha;
}

int Relatorio::fim() {
    std::string& s = saida_.texto();
    // JSON gets its summary even for a single source, since the array and the object opened by the
    // constructor must be closed.
    if (opcoes_.formato == Formato::json) {
        using Json = nlohmann::ordered_json;
        const Contagem& c = contagem_;
        Json resumo = {{"fontes", c.fontes}, {"semErros", c.semErros}, {"comErros", c.comErros}, {"falhas", c.falhas}};
        if (opcoes_.referencia) {
            resumo["iguais"] = c.iguais;
            resumo["diferentes"] = c.diferentes;
            resumo["outraMaquina"] = c.outraMaquina;
        }
        s += "\n],\"resumo\":";
        s += resumo.dump();
        s += ",\"status\":";
        // Written before the final flush, so a failure to write standard output shows in the
        // return value but not in the document.
        s += std::to_string(status_);
        s += "}\n";
    } else if (opcoes_.varias()) {
        if (opcoes_.formato == Formato::texto) {
            s += textoResumo();
            s += '\n';
        } else {
            // gcc and csv keep standard output to their lines.
            saida_.esvazia();
            std::fflush(stdout);
            falha(textoResumo());
        }
    }
    saida_.esvazia();
    // A large block goes straight to the file and fails there: fflush alone would not say so.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // Saved at once, because the calls that build the message may change errno.
        const int codigo = errno;
        falha("não foi possível escrever na saída padrão: " + textoErroSistema(codigo));
        return statusFalha;
    }
    return status_;
}

void Relatorio::texto(const Relato& r) {
    std::string& s = saida_.texto();
    // With several sources each one's lines follow its name; quiet, only a name with lines to show.
    bool nomeEscrito = !opcoes_.varias();
    // Writes the heading at most once. Each block below calls it just before its first line, so a
    // quiet run prints no heading for a source with nothing to show.
    auto nome = [&] {
        if (nomeEscrito) return;
        s += visivel(r.fonte);
        s += ":\n";
        nomeEscrito = true;
    };
    if (!opcoes_.silencioso) nome();
    for (const Mensagem& m : r.mensagens) {
        if (opcoes_.silencioso && !ehErroOuAviso(m)) continue;
        nome();
        // Escapes are made while the line is still Windows-1252, before its conversion to UTF-8.
        paraUtf8Em(linhaMensagem(m, Controles::escapados), s);
        s += '\n';
        // Emptying the buffer clears the same string that s refers to, so s stays usable.
        saida_.talvezEsvazie();
    }
    if (r.status == statusFalha) {
        nome();
        s += visivel(r.falha);
        s += '\n';
    }
    if (opcoes_.referencia && r.status != statusFalha) {
        const LinhaComparacao c = linhaComparacao(r, *opcoes_.referencia);
        // Quiet mode hides only the line for an equal image; a difference or a missing comparison
        // is still shown.
        if (c.codigo || !opcoes_.silencioso) {
            nome();
            s += c.texto;
            s += '\n';
            if (r.comparacao)
                for (const Diferenca& d : r.comparacao->primeiras) {
                    s += "  ";
                    s += textoDiferenca(d, *r.maquina);
                    s += '\n';
                }
        }
    }
    // The map was asked for explicitly, so quiet mode does not suppress it.
    if (r.memoria) {
        nome();
        mapa(r);
    }
}

void Relatorio::gcc(const Relato& r) {
    std::string& s = saida_.texto();
    const std::string fonte = visivel(r.fonte);
    std::string texto1252;
    for (const Mensagem& m : r.mensagens) {
        texto1252.clear();
        // texto1252 is reused for each message, hence the clear before it.
        acrescentaEscapado(texto1252, semBrancosFinais(m.texto));
        if (ehErroOuAviso(m)) {
            s += fonte;
            s += ':';
            s += std::to_string(m.linha);
            s += m.tipo == TipoMensagem::erro ? ": erro: " : ": aviso: ";
            paraUtf8Em(texto1252, s);
            s += " [";
            s += textoCodigo(m.codigo);
            s += ']';
        } else if (opcoes_.silencioso || m.codigo == CodigoMensagem::codigoGerado) {
            continue;
        } else {
            s += fonte;
            s += ": ";
            paraUtf8Em(texto1252, s);
        }
        s += '\n';
        saida_.talvezEsvazie();
    }
    if (r.status == statusFalha) {
        s += fonte;
        // Zero means that no source line is known, and the position is then left out.
        if (r.linhaFalha > 0) {
            s += ':';
            s += std::to_string(r.linhaFalha);
        }
        s += ": erro: ";
        s += visivel(r.falha);
        s += " [";
        s += textoCodigo(r.codigoFalha);
        s += "]\n";
    }
    if (opcoes_.referencia && r.status != statusFalha) {
        const LinhaComparacao c = linhaComparacao(r, *opcoes_.referencia);
        if (c.codigo) {
            s += fonte;
            // The severity word comes from the code's own description, not from a fixed choice
            // here.
            s += descricaoCodigo(*c.codigo).tipo == TipoMensagem::erro ? ": erro: " : ": aviso: ";
            s += c.texto;
            s += " [";
            s += textoCodigo(*c.codigo);
            s += "]\n";
        }
        if (r.comparacao)
            for (const Diferenca& d : r.comparacao->primeiras) {
                s += fonte;
                s += ": nota: ";
                s += textoDiferenca(d, *r.maquina);
                s += '\n';
            }
    }
    if (r.memoria) mapa(r);
}

void Relatorio::json(const Relato& r) {
    using Json = nlohmann::ordered_json;
    Json mensagens = Json::array();
    for (const Mensagem& m : r.mensagens) {
        const std::string codigo(textoCodigo(m.codigo));
        if (ehErroOuAviso(m)) {
            const bool ehErro = m.tipo == TipoMensagem::erro;
            mensagens.push_back({{"linha", m.linha},
                                 {"tipo", ehErro ? "erro" : "aviso"},
                                 {"codigo", codigo},
                                 {"texto", paraUtf8(semBrancosFinais(m.texto))}});
        } else if (m.codigo != CodigoMensagem::codigoGerado) {
            // Notes keep their place in the array, with a null line since they belong to none.
            mensagens.push_back({{"linha", nullptr},
                                 {"tipo", "nota"},
                                 {"codigo", codigo},
                                 {"texto", paraUtf8(semBrancosFinais(m.texto))}});
        }
    }
    Json arquivo = {
        {"fonte", r.fonte},
        {"maquina", std::string(r.maquina->chave)},
        {"status", r.status},
        {"erros", r.numErros},
        {"avisos", contaAvisos(r.mensagens)},
        {"mensagens", std::move(mensagens)},
        {"saidas", r.saidas},
        {"falha", r.status == statusFalha ? Json(r.falha) : Json(nullptr)},
        {"codigoFalha", r.status == statusFalha ? Json(std::string(textoCodigo(r.codigoFalha))) : Json(nullptr)},
    };
    if (opcoes_.referencia) {
        const LinhaComparacao c = linhaComparacao(r, *opcoes_.referencia);
        Json primeiras = Json::array();
        if (r.comparacao)
            for (const Diferenca& d : r.comparacao->primeiras)
                primeiras.push_back({{"endereco", d.endereco}, {"esperado", d.esperado}, {"encontrado", d.encontrado}});
        // The difference count is null, not 0, when no comparison was made or the machines differ,
        // so that a reader does not take the image for equal.
        arquivo["comparacao"] = {
            {"resultado", c.resultado},
            {"codigo", c.codigo ? Json(std::string(textoCodigo(*c.codigo))) : Json(nullptr)},
            {"texto", c.codigo ? Json(c.texto) : Json(nullptr)},
            {"diferencas", r.comparacao && r.comparacao->resultado != ResultadoComparacao::outraMaquina
                               ? Json(r.comparacao->diferencas)
                               : Json(nullptr)},
            {"primeiras", std::move(primeiras)},
        };
    }
    std::string& s = saida_.texto();
    // The separator goes before each object but the first, so no comma is left hanging when fim
    // closes the array.
    s += primeiro_ ? "\n" : ",\n";
    primeiro_ = false;
    // Paths are bytes: any that is not UTF-8 shows U+FFFD rather than breaking the document.
    const std::size_t inicio = s.size();
    // An indent of -1 puts the whole object on one line, so each source takes one line of the
    // document.
    s += arquivo.dump(-1, ' ', false, Json::error_handler_t::replace);
    escapaControlesJson(s, inicio);
    saida_.talvezEsvazie();
}

// Without a reference, a source with two errors gives "a.asm,KOSTIL,1,2,0," and the empty last
// cell is the failure. Names pass through visivel first, so a line break in one cannot split the
// row.
void Relatorio::csv(const Relato& r) {
    std::string& s = saida_.texto();
    acrescentaCampoCsv(s, visivel(r.fonte));
    s += ',';
    s += r.maquina->chave;
    s += ',';
    s += std::to_string(r.status);
    s += ',';
    s += std::to_string(r.numErros);
    s += ',';
    s += std::to_string(contaAvisos(r.mensagens));
    if (opcoes_.referencia) {
        s += ',';
        // The cell stays empty when there is no count to give, but its commas are still written to
        // keep the columns aligned.
        if (r.comparacao && r.comparacao->resultado != ResultadoComparacao::outraMaquina)
            s += std::to_string(r.comparacao->diferencas);
        s += ',';
        acrescentaCampoCsv(s, linhaComparacao(r, *opcoes_.referencia).celula);
    }
    s += ',';
    if (r.status == statusFalha) acrescentaCampoCsv(s, visivel(r.falha));
    s += "\r\n";
    saida_.talvezEsvazie();
}

// Callers must check that r.memoria is set. Address 10 holding 255 prints as A and FF with "hex",
// and as 10 and 255 with any other value.
void Relatorio::mapa(const Relato& r) {
    const bool hexa = opcoes_.mapa == "hex";
    const auto linhas = static_cast<unsigned>(r.maquina->tamanhoMemoria);
    std::string& s = saida_.texto();
    s += "End.\tValor\n";
    for (unsigned a = 0; a < linhas; ++a) {
        acrescentaNumero(s, a, hexa);
        s += '\t';
        acrescentaNumero(s, r.memoria->le(a), hexa);
        s += '\n';
        saida_.talvezEsvazie();
    }
}

void Relatorio::falhaDe(const Relato& r) {
    // The lines reported before the failure come out first.
    saida_.esvazia();
    std::fflush(stdout);
    // Worked out once, at the first failure, and kept for the rest of the process.
    static const bool repetida = saidasNoMesmoLugar();
    if (repetida) return;
    // The name is added only where the text lacks it and the reader could need it: with several
    // sources, or in a format other than text.
    const bool comNome =
        !r.falhaDeLeitura && !r.falhaNomeiaFonte && (opcoes_.varias() || opcoes_.formato != Formato::texto);
    falha(comNome ? r.fonte + ": " + r.falha : r.falha);
}

}  // namespace brivox::cli
