/*
 * Turns the command line into checked options and answers what follows from them: which machine
 * and image file a source gets, and what --explica prints. CLI11 does the parsing, with a
 * formatter and an error translator over it to say its help and errors in Portuguese. Values that
 * need checking arrive as plain text and are converted only after the parse, and then combinations
 * that cannot work together are refused. A bad argument ends in a message on standard error and
 * statusFalha, before any source is opened.
 */
#include "cli/opcoes.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/erros_sistema.hpp"
#include "base/texto.hpp"
#include "cli/comparacao.hpp"
#include "maquinas/registro.hpp"
#include "montagem/explicacoes.hpp"
#include "saidas/saida.hpp"

namespace brivox::cli {

namespace {

// ".ped PELVO, .kod KOSTIL, .vid VIRLO", from the registry.
std::string extensoesMaquinas() {
    std::string r;
    for (const auto* m : maquinas())
        for (const auto ext : m->extensoes) {
            // The separator goes before every entry but the first, so the list ends without a
            // trailing comma.
            if (!r.empty()) r += ", ";
            r += "." + std::string(ext) + " " + std::string(m->chave);
        }
    return r;
}

// Characters of a UTF-8 text, for lining up the help's columns (CLI11 counts bytes).
std::size_t largura(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts
    // once by its lead byte: "OPÇÕES" is 8 bytes but 6 characters.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The help in Portuguese, its columns lined up by characters.
class FormatoAjuda : public CLI::Formatter {
public:
    FormatoAjuda() {
        label("Usage", "Uso");
        label("OPTIONS", "OPÇÕES");
        label("Positionals", "Argumentos");
        // make_option pads to this width, and the line breaks written by hand in the descriptions
        // suit it.
        column_width(28);
    }

    std::string make_option_opts(const CLI::Option* opcao) const override {
        // A positional shows its name alone, with no type after it.
        if (opcao->get_positional()) return {};
        // A flag shows only the value it may take after '=' (--listing[=ARQUIVO]).
        if (opcao->get_expected_max() == 0) return opcao->get_type_name();
        return " " + opcao->get_type_name();
    }

    // The sources are required unless --explica is given: the two forms of the call.
    std::string make_usage(const CLI::App*, std::string nome) const override {
        // The second form is indented by the label plus ": ", so with "Uso" both calls start at
        // column 5.
        const std::string uso = get_label("Usage");
        return uso + ": " + nome + " [" + get_label("OPTIONS") + "] FONTE...\n" + std::string(largura(uso) + 2, ' ') +
               nome + " --explica [CÓDIGO]\n";
    }

    // Without the "{}" CLI11 shows after a flag that takes a value.
    std::string make_option_name(const CLI::Option* opcao, bool posicional) const override {
        std::string nome = CLI::Formatter::make_option_name(opcao, posicional);
        // The count runs from the opening brace through the closing one, so "--listing{}" becomes
        // "--listing" and the "[=ARQUIVO]" of its type follows directly.
        if (const auto k = nome.find('{'); k != std::string::npos) nome.erase(k, nome.find('}', k) + 1 - k);
        return nome;
    }

    std::string make_option(const CLI::Option* opcao, bool posicional) const override {
        std::string nome = "  " + make_option_name(opcao, posicional) + make_option_opts(opcao);
        // FONTE fills a vector and so accepts more than one value, which the dots show.
        if (posicional && opcao->get_expected_max() > 1) nome += "...";
        std::string r = nome;
        std::size_t coluna = largura(nome);
        // A name of 28 characters or more would touch its description, so the description starts
        // on the next line; one of 27 still leaves a space. Resetting coluna also keeps the
        // unsigned subtraction below from wrapping.
        if (coluna >= column_width_) {
            r += '\n';
            coluna = 0;
        }
        r.append(column_width_ - coluna, ' ');
        for (char c : opcao->get_description()) {
            r += c;
            // A line break inside a description continues under the description's column, not at
            // the margin.
            if (c == '\n') r.append(column_width_, ' ');
        }
        return r + '\n';
    }
};

// Without the mark the whole text comes back, so a CLI11 message worded differently is still shown
// rather than lost. The same holds for depois.
std::string antes(const std::string& texto, std::string_view marca) {
    const auto k = texto.find(marca);
    return k == std::string::npos ? texto : texto.substr(0, k);
}

std::string depois(const std::string& texto, std::string_view marca) {
    const auto k = texto.find(marca);
    return k == std::string::npos ? texto : texto.substr(k + marca.size());
}

// CLI11's own errors, told apart by their exit code (their names are not always the kind) and said
// again in Portuguese.
std::string traduz(const CLI::ParseError& e) {
    using Codigo = CLI::ExitCodes;
    // The pieces below are cut out of CLI11's English wording, so they must be checked again
    // whenever that library is updated.
    const std::string texto = e.what();
    switch (static_cast<Codigo>(e.get_exit_code())) {
    case Codigo::RequiredError: return "falta " + antes(texto, " is required");
    case Codigo::ExtrasError: {
        // CLI11 lists them last first.
        std::vector<std::string> extras;
        std::istringstream lista(depois(texto, ": "));
        // Inserting at the front reverses the list: "c b a" is reported as "a b c", the order
        // typed.
        for (std::string a; lista >> a;) extras.insert(extras.begin(), a);
        return (extras.size() > 1 ? "argumentos não esperados: " : "argumento não esperado: ") +
               CLI::detail::join(extras, " ");
    }
    case Codigo::ArgumentMismatch:
        // One exit code covers three mistakes, told apart by their text: a value given to a plain
        // flag, too many values, and, when neither phrase is found, a missing value.
        if (texto.find("flag override") != std::string::npos)
            return "a opção " + antes(texto, " was given") + " não aceita valor";
        if (texto.find("At Most") != std::string::npos) return "a opção " + antes(texto, ":") + " aceita um só valor";
        return "a opção " + antes(texto, ":") + " pede um valor";
    case Codigo::ConversionError:
        // The option's name sits in one of two places: between "Could not convert: " and " =", or
        // before the first colon.
        return "valor inválido para " +
               (texto.rfind("Could not convert: ", 0) == 0 ? antes(depois(texto, ": "), " =") : antes(texto, ":"));
    default: return "argumentos inválidos: " + texto;
    }
}

// Returns the status so that leOpcoes can report and leave in a single statement.
int erroDeArgumento(const std::string& texto) {
    falha(texto);
    falha("use --help para ver as opções");
    return statusFalha;
}

}  // namespace

void falha(std::string_view textoUtf8) {
    std::string linha = "brivox-asm: ";
    linha += textoUtf8;
    linha += '\n';
    // The line is built whole and written by one call, so messages from several threads do not mix
    // within a line.
    std::fwrite(linha.data(), 1, linha.size(), stderr);
}

int explicaCodigo(std::string_view codigo) {
    std::string texto;
    if (codigo.empty()) {
        texto = listaCodigos();
    } else if (const auto c = codigoPorTexto(codigo)) {
        // The explanation is dereferenced unchecked: every code that codigoPorTexto recognises
        // must have one.
        texto = textoExplicacao(*explicacao(*c));
    } else {
        falha("código desconhecido: " + std::string(codigo) + " (brivox-asm --explica lista os códigos)");
        return statusFalha;
    }
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    // Standard output is buffered, so a full disk or closed output may show only at the flush;
    // ferror also catches a failure in the write itself.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        falha("não foi possível escrever na saída padrão: " + textoErroSistema(errno));
        return statusFalha;
    }
    return 0;
}

// Reports keep the address of the result, so it must refer to a description that outlives them,
// never to a temporary.
const DescricaoMaquina& maquinaDaFonte(const Opcoes& opcoes, std::string_view fonte) {
    if (opcoes.maquina != nullptr) return *opcoes.maquina;
    const DescricaoMaquina* m = maquinaPorExtensao(fonte);
    return m != nullptr ? *m : maquinaPadrao();
}

std::string imagemDaFonte(const Opcoes& opcoes, std::string_view fonte, const DescricaoMaquina& maquina) {
    if (!opcoes.imagem.empty()) return opcoes.imagem;
    const bool entradaPadrao = fonte == "-";
    if (opcoes.pastaSaidas.empty()) return entradaPadrao ? std::string() : derivaNomeArquivoMem(fonte);
    // Only the base name is kept, so a/x.vid and b/x.vid both lead to x.mem in the folder;
    // recusasDoLote deals with such clashes.
    const std::string nome = entradaPadrao ? std::string(maquina.nomeArquivoPadrao)
                                           : derivaNomeArquivoMem(std::filesystem::path(fonte).filename().string());
    return (std::filesystem::path(opcoes.pastaSaidas) / nome).string();
}

std::variant<Opcoes, int> leOpcoes(int argc, char** argv) {
    const std::string maquinasTexto = nomesMaquinas();
    CLI::App app{"Montador de Brivox Multi Assembler para " + nomesMaquinas(FormaNome::chave, "e") + ".", "brivox-asm"};
    app.formatter(std::make_shared<FormatoAjuda>());
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "mostra esta ajuda e sai");
    app.set_version_flag("--version", std::string("brivox-asm ") + BRIVOX_VERSAO, "mostra a versão e sai");
    app.footer("Sem -m, a extensão de cada fonte decide a máquina: " + extensoesMaquinas() +
               ";\nqualquer outra, ou a entrada padrão, " + std::string(maquinaPadrao().chave) +
               ". Cada fonte grava a sua imagem (.mem)\n"
               "e a sua listagem (.map) ao lado de si, ou em --output-dir, na ordem dada.\n"
               "Status de saída: 0 sem erros, 1 erros no fonte, 2 falha; com vários fontes, o pior.\n"
               "Os formatos json e csv, --compare e os demais detalhes estão em brivox-asm(1).");

    // CLI11 holds references to these variables and fills them during app.parse, so they must stay
    // alive and in place until then.
    Opcoes o;
    std::string maquina, formato = "text", tarefas = "1", referencia;
    app.add_option("-m,--machine", maquina, "máquina alvo: " + maquinasTexto)->type_name("MÁQUINA");
    app.add_option("-o,--output", o.imagem,
                   "arquivo da imagem de memória (a listagem fica\nao lado, .map); só com um fonte")
        ->type_name("IMAGEM");
    app.add_option("--memory-map", o.mapa, "mostra o mapa de memória depois das mensagens")->type_name("hex|dec");
    app.add_option("--output-dir", o.pastaSaidas,
                   "grava as saídas de cada fonte em PASTA, com o\nnome do fonte (criada se faltar)")
        ->type_name("PASTA");
    app.add_option("--format", formato,
                   "formato do relato: text (o de sempre), gcc,\njson ou csv (uma linha por fonte)")
        ->type_name("FORMATO");
    app.add_option("--compare", referencia,
                   "compara a imagem de cada fonte com a imagem\nde referência REF.mem, da mesma máquina")
        ->type_name("REF.mem");
    app.add_option("-j,--jobs", tarefas, "monta N fontes ao mesmo tempo (padrão 1);\na saída segue a ordem dada")
        ->type_name("N");
    // A flag, so that its file is given only after '=': "--listing a.vid b.vid" never takes a
    // source for the listing's file and writes over it.
    std::vector<std::string> listagem;
    // The option is kept because its count tells a bare --listing from none at all, which the text
    // cannot do.
    const CLI::Option* opcaoListagem =
        app.add_flag("--listing{}", listagem,
                     "grava também a listagem da montagem (.lst, ao\nlado da imagem, ou ARQUIVO), mesmo com erros")
            ->type_name("[=ARQUIVO]");
    app.add_flag("-q,--quiet", o.silencioso, "mostra só erros, avisos e falhas");
    app.add_flag("--no-output", o.semArquivos, "monta e relata sem gravar arquivo algum");
    std::vector<std::string> explica;
    const CLI::Option* opcaoExplica =
        app.add_option("--explica", explica,
                       "explica a mensagem de um código (E007, A002...):\no que quer dizer, as causas, "
                       "exemplos;\nsem código, lista todos")
            ->expected(0, 1)
            ->allow_extra_args(false)  // "--explica E007 a.vid": a.vid is a source, refused below
            ->type_name("[CÓDIGO]");
    app.add_option("FONTE", o.fontes, "arquivos fonte, ou - para a entrada padrão");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, with exit code 0; app.exit prints their text
        // and returns that 0 as the status.
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        return erroDeArgumento(traduz(e));
    }

    // Settled before the sources are required, since this form has none; the checks further down
    // are not reached.
    if (opcaoExplica->count() > 0) {
        if (!o.fontes.empty()) return erroDeArgumento("--explica não se usa com fontes");
        // An empty text still engages the optional: main tests whether it is set, and
        // explicaCodigo reads the empty code as a request for the list.
        o.explica = explica.empty() ? std::string() : explica.front();
        return o;
    }
    // Checked here and not marked as required in CLI11, which would also refuse a lone --explica.
    if (o.fontes.empty()) return erroDeArgumento("falta FONTE");
    // The assignment is part of the test: without -m it is skipped and o.maquina stays null,
    // leaving the choice to each source's extension.
    if (!maquina.empty() && (o.maquina = maquinaPorNome(maquina)) == nullptr) {
        falha("máquina desconhecida: " + maquina + " (use " + maquinasTexto + ")");
        return statusFalha;
    }
    if (formato == "text")
        o.formato = Formato::texto;
    else if (formato == "gcc")
        o.formato = Formato::gcc;
    else if (formato == "json")
        o.formato = Formato::json;
    else if (formato == "csv")
        o.formato = Formato::csv;
    else
        return erroDeArgumento("formato desconhecido: " + formato + " (use text, gcc, json ou csv)");
    if (!o.mapa.empty() && o.mapa != "hex" && o.mapa != "dec")
        return erroDeArgumento("--memory-map pede hex ou dec, não " + o.mapa);
    // The whole text must be consumed: "4x" stops before the end, "-1" and an empty text do not
    // parse as unsigned, and a number too large gives a range error. Zero parses, so it is refused
    // apart.
    const auto [fim, erro] = std::from_chars(tarefas.data(), tarefas.data() + tarefas.size(), o.tarefas);
    if (erro != std::errc() || fim != tarefas.data() + tarefas.size() || o.tarefas == 0)
        return erroDeArgumento("-j pede um número inteiro de 1 em diante, não " + tarefas);
    // Several sources would all write the same image.
    if (o.varias() && !o.imagem.empty()) return erroDeArgumento("-o só vale com um único fonte");
    o.listagem = opcaoListagem->count() > 0;
    if (listagem.size() > 1) return erroDeArgumento("a opção --listing aceita um só valor");
    // A bare --listing leaves this empty, and montaFonte then names the listing after the image.
    if (!listagem.empty()) o.arquivoListagem = listagem.front();
    if (o.varias() && !o.arquivoListagem.empty())
        return erroDeArgumento("--listing=ARQUIVO só vale com um único fonte");
    // Standard input can be read only once and gives no name to derive outputs from, so it is not
    // mixed with files.
    if (o.varias() && std::find(o.fontes.begin(), o.fontes.end(), "-") != o.fontes.end())
        return erroDeArgumento("- (a entrada padrão) só vale como único fonte");
    if ((o.formato == Formato::json || o.formato == Formato::csv) && !o.mapa.empty())
        return erroDeArgumento("--memory-map não vale com --format " + formato);
    if (!o.pastaSaidas.empty() && !o.imagem.empty()) return erroDeArgumento("--output-dir não vale com -o");
    if (!referencia.empty()) {
        // Read once, before any source is assembled, so an unusable reference ends the run with
        // statusFalha and no outputs written.
        auto lida = leReferencia(referencia);
        if (const auto* erro = std::get_if<std::string>(&lida)) {
            falha("--compare: " + *erro);
            return statusFalha;
        }
        // Shared and const: parallel workers all compare against this one copy without a lock.
        o.referencia = std::make_shared<const Referencia>(std::move(std::get<Referencia>(lida)));
    }
    return o;
}

}  // namespace brivox::cli
