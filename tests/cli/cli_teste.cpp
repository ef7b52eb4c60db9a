// brivox-asm end to end: golden sources in tests/data/nucleo, and the command line's contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../apoio/imagem_esperada.hpp"
#include "../apoio/listagens_digitadas.hpp"
#include "execucao.hpp"
#include "montagem/montador.hpp"

namespace {

namespace fs = std::filesystem;
using apoio::PastaTemporaria;
using execucao::dados;
using execucao::Execucao;
using execucao::roda;

std::vector<std::string> linhas(const std::string& texto) {
    std::vector<std::string> r;
    std::istringstream in(texto);
    std::string l;
    while (std::getline(in, l)) r.push_back(l);
    return r;
}

}  // namespace

TEST(Cli, FontesDeReferencia) {
    struct Caso {
        const char* fonte;
        const brivox::DescricaoMaquina& maquina;
        int status;
    };
    const Caso casos[] = {{"dados.ped", brivox::maquinaPelvo, 0},
                          {"avisos.kod", brivox::maquinaKostil, 0},
                          {"erros.vid", brivox::maquinaVirlo, 1}};
    for (const auto& c : casos) {
        PastaTemporaria p;
        const std::string base = fs::path(c.fonte).stem().string();
        const std::string ext = fs::path(c.fonte).extension().string();
        fs::copy_file(dados(c.fonte), p / c.fonte);
        const Execucao e = roda({c.fonte}, p.caminho());
        EXPECT_EQ(e.status, c.status) << c.fonte << e.erros;
        // The messages the source states beside its lines, in the order they are reported, and the
        // closing line of a clean assembly.
        const std::string fonte = apoio::leArquivo(dados(c.fonte));
        auto esperadas = apoio::linhasEsperadas(fonte);
        if (c.status == 0)
            esperadas.push_back(std::string(brivox::semBrancosFinais(brivox::paraUtf8(brivox::linhaSucesso()))));
        std::vector<std::string> obtidas;
        for (const auto& l : linhas(e.saida)) obtidas.emplace_back(brivox::semBrancosFinais(l));
        EXPECT_EQ(obtidas, esperadas) << c.fonte;
        EXPECT_TRUE(e.saida.ends_with('\n')) << c.fonte;
        EXPECT_EQ(e.erros, "") << c.fonte;
        if (c.status == 0) {
            EXPECT_TRUE(apoio::imagemConfere(c.maquina, apoio::leArquivo(dados(c.fonte)),
                                             apoio::leArquivo(p / (base + ".mem"))))
                << c.fonte;
            EXPECT_EQ(apoio::leArquivo(p / (base + ".map")), apoio::leArquivo(dados(base + ".map"))) << c.fonte;
        } else {
            EXPECT_FALSE(fs::exists(p / (base + ".mem"))) << c.fonte;
            EXPECT_FALSE(fs::exists(p / (base + ".map"))) << c.fonte;
        }
    }
}

TEST(Cli, MaquinaPelaOpcaoOuPelaExtensao) {
    PastaTemporaria p;
    struct Caso {
        std::vector<std::string> args;
        const char* fonte;
        const char* imagem;
        const char* cabecalho;
    };
    const Caso casos[] = {
        {{"-m", "TorViK"}, "a.vid", "a.mem", "\x03TRV"},
        {{}, "b.PED", "b.mem", "\x03PLV"},
        {{}, "c.Kod", "c.mem", "\x03KST"},
        {{}, "d.txt", "d.mem", "\x03V16"},
        {{}, "e", "e.mem", "\x03V16"},
        {{"-m", "pelvo"}, "f.s", "f.s.mem", "\x03PLV"},
    };
    for (const auto& c : casos) {
        apoio::gravaArquivo(p / c.fonte, "DB 7\n");
        auto args = c.args;
        args.push_back(c.fonte);
        const Execucao e = roda(args, p.caminho());
        EXPECT_EQ(e.status, 0) << c.fonte << e.erros;
        EXPECT_EQ(apoio::leArquivo(p / c.imagem).substr(0, 5), std::string(c.cabecalho) + "\x07") << c.fonte;
    }
    const Execucao e = roda({"-m", "z80", "a.vid"}, p.caminho());
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.erros.rfind("brivox-asm: ", 0), 0u) << e.erros;
}

TEST(Cli, EntradaPadraoESaidaEscolhida) {
    PastaTemporaria p;
    Execucao e = roda({"-m", "kostil", "-"}, p.caminho(), "X: DB 1\n");
    EXPECT_EQ(e.status, 0) << e.erros;
    EXPECT_TRUE(fs::exists(p / "kostil.mem"));
    EXPECT_TRUE(fs::exists(p / "tabSimb.txt"));
    e = roda({"-", "-o", "saida.bin"}, p.caminho(), "DB 1\n");
    EXPECT_EQ(e.status, 0) << e.erros;
    EXPECT_EQ(apoio::leArquivo(p / "saida.bin").size(), 65540u);
    EXPECT_TRUE(fs::exists(p / "saida.bin.map"));
    fs::create_directory(p / "sub");
    apoio::gravaArquivo(p / "prog.vid", "DB 1\n");
    e = roda({"prog.vid", "-o", "sub/x.mem"}, p.caminho());
    EXPECT_EQ(e.status, 0) << e.erros;
    EXPECT_TRUE(fs::exists(p / "sub/x.mem") && fs::exists(p / "sub/x.map"));
    EXPECT_FALSE(fs::exists(p / "prog.mem"));
}

TEST(Cli, FimDeLinhaECodificacao) {
    PastaTemporaria p;
    // CR LF, lone CR and LF all end a line; line numbers count them alike.
    Execucao e = roda({"-"}, p.caminho(), "DB 1\r\nDB 2\rfoo\nbar\r\n");
    EXPECT_EQ(e.saida,
              "3 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha \n"
              "4 (ERRO) - Operação não identificada: BAR. Não será gerado código para esta linha \n");
    // UTF-8 and Windows-1252 sources give the same bytes.
    e = roda({"-", "--memory-map", "hex"}, p.caminho(), "DAB 'çã€'\n");
    const Execucao w = roda({"-", "--memory-map", "hex"}, p.caminho(), "DAB '\xe7\xe3\x80'\n");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.saida, w.saida);
    EXPECT_NE(e.saida.find("\n0\tE7\n1\tE3\n2\t80\n3\t0\n"), std::string::npos);
    // Standard input past its first buffers (grown as it comes) loses and shifts nothing.
    std::string longo;
    for (int i = 0; i < 30000; ++i) longo += "; preenchimento\n";
    e = roda({"-", "--memory-map", "hex"}, p.caminho(), longo + "DAB 'çã€'\nfoo\n");
    EXPECT_EQ(e.saida.substr(0, e.saida.find('\n') + 1),
              "30002 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha \n");
    EXPECT_NE(e.saida.find("\n0\tE7\n1\tE3\n2\t80\n3\t0\n"), std::string::npos);
    // A byte that Windows-1252 leaves undefined stands for a C1 control: it prints escaped.
    e = roda({"-"}, p.caminho(), "x\x81\n");
    EXPECT_EQ(e.saida, "1 (ERRO) - Operação não identificada: X\\x81. Não será gerado código para esta linha \n");
    // A character outside Windows-1252 is an error on its line, never a silent '?'; in a comment it
    // is only text. Line numbers count across CR LF and a byte-order mark alike.
    e = roda({"-m", "pelvo", "-"}, p.caminho(), "\xEF\xBB\xBF; início → fim\r\nDAB '→漢'\r\nDB 1 ; ☺\r\n");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.saida, "2 (ERRO) - Caractere não representável em 8 bits: U+2192\n");
    EXPECT_FALSE(fs::exists(p / "pelvo.mem"));
}

TEST(Cli, MuitasMensagens) {
    // More messages than one block of standard output: none lost, doubled or out of order.
    PastaTemporaria p;
    std::string fonte;
    for (int i = 0; i < 2000; ++i) fonte += "fo\xe7" + std::to_string(i) + "\n";
    const Execucao e = roda({"-m", "pelvo", "-"}, p.caminho(), fonte);
    EXPECT_EQ(e.status, 1);
    const auto l = linhas(e.saida);
    ASSERT_EQ(l.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(l[i], std::to_string(i + 1) + " (ERRO) - Operação não identificada: FOç" + std::to_string(i) +
                            ". Não será gerado código para esta linha ")
            << i;
}

TEST(Cli, MapaDeMemoria) {
    PastaTemporaria p;
    Execucao e = roda({"-m", "pelvo", "--memory-map", "dec", "-"}, p.caminho(), "ORG 254\nDB 255\nDB 10\n");
    EXPECT_EQ(e.status, 0);
    auto l = linhas(e.saida);
    ASSERT_EQ(l.size(), 1u + 1u + 256u);
    EXPECT_EQ(l[1], "End.\tValor");
    EXPECT_EQ(l[2], "0\t0");
    EXPECT_EQ(l[256], "254\t255");
    EXPECT_EQ(l[257], "255\t10");
    // With errors the map is still printed; VIRLO has every address.
    e = roda({"--memory-map", "hex", "-"}, p.caminho(), "ORG 65534\nDW h1234\nfoo\n");
    EXPECT_EQ(e.status, 1);
    l = linhas(e.saida);
    ASSERT_EQ(l.size(), 1u + 1u + 65536u);
    EXPECT_EQ(l[l.size() - 2], "FFFE\t12");
    EXPECT_EQ(l.back(), "FFFF\t34");
    e = roda({"--memory-map", "oct", "-"}, p.caminho(), "");
    EXPECT_EQ(e.status, 2);
}

TEST(Cli, Falhas) {
    PastaTemporaria p;
    // A literal that cannot be converted: messages so far, then the reason, on stdout; the reason
    // on stderr too.
    Execucao e = roda({"-m", "torvik", "-", "--memory-map", "hex"}, p.caminho(), "foo\nDB 1\nH\nDB 2\n");
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.saida,
              "1 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha \n"
              "Não foi possível converter em número de 32 bits: H (linha 3)\n");
    EXPECT_EQ(e.erros, "brivox-asm: Não foi possível converter em número de 32 bits: H (linha 3)\n");
    EXPECT_FALSE(fs::exists(p / "torvik.mem"));

    e = roda({"nao-existe.vid"}, p.caminho());
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(e.erros.find("nao-existe.vid: arquivo ou pasta inexistente"), std::string::npos) << e.erros;
    fs::create_directory(p / "pasta.vid");
    e = roda({"pasta.vid"}, p.caminho());
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(e.erros.find("pasta.vid: é uma pasta"), std::string::npos) << e.erros;

    // An output folder that is a file.
    apoio::gravaArquivo(p / "arquivo", "x");
    e = roda({"-", "-o", "arquivo/x.mem"}, p.caminho(), "DB 1\n");
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(e.erros.find("arquivo/x.mem"), std::string::npos) << e.erros;
    EXPECT_EQ(e.saida, e.erros.substr(12));

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"--nada", "a.vid"}, {"-m"}}) {
        e = roda(args, p.caminho());
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.erros.rfind("brivox-asm: ", 0), 0u) << e.erros;
    }
}

TEST(Cli, SaidaNuncaSubstituiOFonte) {
    PastaTemporaria p;
    for (const char* nome : {"prog.mem", "prog.map"}) {
        apoio::gravaArquivo(p / nome, "DB 1\n");
        const Execucao e = roda({nome}, p.caminho());
        EXPECT_EQ(e.status, 2) << nome;
        EXPECT_EQ(e.saida, "O arquivo de saída seria o próprio arquivo fonte: " + std::string(nome) + "\n") << nome;
        EXPECT_EQ(apoio::leArquivo(p / nome), "DB 1\n") << nome;
        fs::remove(p / nome);
    }
    // The same file through another spelling, and -o naming the source.
    apoio::gravaArquivo(p / "a.vid", "DB 1\n");
    EXPECT_EQ(roda({"a.vid", "-o", "./a.vid"}, p.caminho()).status, 2);
    EXPECT_EQ(apoio::leArquivo(p / "a.vid"), "DB 1\n");
    int arquivos = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(p.caminho())) ++arquivos;
    EXPECT_EQ(arquivos, 1);
}

TEST(Cli, AjudaEVersao) {
    PastaTemporaria p;
    Execucao e = roda({"--help"}, p.caminho());
    EXPECT_EQ(e.status, 0);
    EXPECT_NE(e.saida.find("\nUso: brivox-asm [OPÇÕES] FONTE...\n"), std::string::npos) << e.saida;
    // Every option, each with its Portuguese description in the same column.
    for (const char* linha :
         {"  -h,--help                 mostra esta ajuda e sai\n",
          "  -m,--machine MÁQUINA      máquina alvo: torvik, pelvo, kostil ou virlo\n",
          "  --memory-map hex|dec      mostra o mapa de memória", "  --format FORMATO          formato do relato",
          "  --output-dir PASTA        grava as saídas", "  --compare REF.mem         compara a imagem",
          "  -j,--jobs N               monta N", "  -q,--quiet                mostra só erros",
          "  --no-output               monta e relata", "  FONTE...                  arquivos fonte"})
        EXPECT_NE(e.saida.find(linha), std::string::npos) << linha;
    // None of CLI11's English words is left.
    for (const char* ingles : {"Usage", "OPTIONS", "Options", "Positionals", "REQUIRED", "TEXT", "Print", "Display"})
        EXPECT_EQ(e.saida.find(ingles), std::string::npos) << ingles;
    e = roda({"--version"}, p.caminho());
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.saida.rfind("brivox-asm ", 0), 0u) << e.saida;
}

TEST(Cli, EntradasEstranhasNaoDerrubam) {
    PastaTemporaria p;
    // Every byte but NUL is read line by line; the control bytes its messages quote come out escaped.
    std::string semNulo;
    for (int i = 0; i < 4096; ++i) semNulo.push_back(static_cast<char>(1 + (i * 37) % 255));
    for (const std::string& entrada : {std::string(), semNulo}) {
        const Execucao e = roda({"-"}, p.caminho(), entrada);
        EXPECT_TRUE(e.status == 0 || e.status == 1) << e.status << e.erros;
        for (const char c : e.saida) {
            const auto b = static_cast<unsigned char>(c);
            EXPECT_TRUE(b >= 32 ? b != 127 : b == '\n' || b == '\t') << "byte " << int(b);
        }
    }
    // A NUL byte anywhere: no text, one failure.
    std::string comNulo = semNulo;
    comNulo[1000] = '\0';
    for (const std::string& entrada : {std::string("\0\0\n\0", 4), comNulo}) {
        const Execucao e = roda({"-"}, p.caminho(), entrada);
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.saida, "O arquivo não é um texto: a entrada padrão\n");
        EXPECT_EQ(e.erros, "brivox-asm: " + e.saida);
    }
}

// Messages and maps that cannot be written are a failure, whether they fit in one buffer or not.
TEST(Cli, SaidaPadraoQueNaoAceitaEscritaFalha) {
    PastaTemporaria p;
    for (const char* maquina : {"torvik", "virlo"}) {
        const Execucao e = roda({"-m", maquina, "-", "--memory-map", "hex"}, p.caminho(), "NOP\n", "/dev/full");
        EXPECT_EQ(e.status, 2) << maquina;
        EXPECT_EQ(e.erros.rfind("brivox-asm: ", 0), 0u) << e.erros;
    }
}

// --listing writes the listing beside the image, or in the file named after '=', errors or not;
// a failure and --no-output write none, and the listing never replaces the source or another output.
TEST(Cli, ArquivoDaListagem) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> gravados, ausentes;
        const char* entrada = "";
    } casos[] = {
        {{"--listing", "p.vid"}, 0, {"p.lst", "p.mem", "p.map"}, {}},
        {{"--listing=sub/x.txt", "p.vid"}, 0, {"sub/x.txt", "p.mem"}, {"p.lst"}},
        {{"p.vid", "-o", "sub/y.mem", "--listing"}, 0, {"sub/y.lst", "sub/y.mem"}, {"p.lst", "p.mem"}},
        // A listing even with errors, and without the image.
        {{"--listing", "e.vid"}, 1, {"e.lst"}, {"e.mem", "e.map"}},
        // Never a source taken for the listing's file: both assembled, each listing beside its image.
        {{"--listing", "p.vid", "k.ped"}, 0, {"p.lst", "k.lst", "k.mem"}, {}},
        {{"-j", "2", "e.vid", "--listing", "k.ped"}, 1, {"e.lst", "k.lst"}, {"e.mem"}},
        {{"-m", "kostil", "--listing", "-"}, 0, {"kostil.lst", "kostil.mem"}, {}, "DB 3\n"},
        {{"--listing", "f.vid"}, 2, {}, {"f.lst"}},
        {{"--listing", "--no-output", "p.vid"}, 0, {}, {"p.lst", "p.mem"}},
        {{"--listing=p.vid", "p.vid"}, 2, {}, {"p.mem", "p.lst"}},
        {{"-o", "q.lst", "--listing", "p.vid"}, 2, {}, {"q.lst"}},
        {{"--listing=p.map", "p.vid"}, 2, {}, {"p.map", "p.mem"}},
        // A listing whose file cannot be begun: the assembly and its image still, then the failure.
        {{"--listing=nada/x.lst", "p.vid"}, 2, {"p.mem", "p.map"}, {"nada"}},
    };
    for (const auto& c : casos) {
        PastaTemporaria p;
        fs::create_directory(p / "sub");
        apoio::gravaArquivo(p / "p.vid", "DB 1\n");
        apoio::gravaArquivo(p / "e.vid", "DB 1\nfoo\n");
        apoio::gravaArquivo(p / "f.vid", "foo\nH\n");
        apoio::gravaArquivo(p / "k.ped", "X: DB 2\n");
        const Execucao e = roda(c.args, p.caminho(), c.entrada);
        const std::string caso = c.args[0] + " " + c.args[1];
        EXPECT_EQ(e.status, c.status) << caso << e.erros;
        for (const auto& f : c.gravados) EXPECT_TRUE(fs::exists(p / f)) << caso << ": " << f;
        for (const auto& f : c.ausentes) EXPECT_FALSE(fs::exists(p / f)) << caso << ": " << f;
        EXPECT_EQ(apoio::leArquivo(p / "p.vid"), "DB 1\n") << caso;
        if (c.status == 2) {
            EXPECT_EQ(e.erros.rfind("brivox-asm: ", 0), 0u) << caso << e.erros;
        }
    }

    // What the file holds: each line with its address and bytes, its messages under it, UTF-8.
    PastaTemporaria p;
    apoio::gravaArquivo(p / "e.ped", "X: DB 1\nfoo\n");
    Execucao e = roda({"--listing", "e.ped"}, p.caminho());
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(apoio::leArquivo(p / "e.lst"),
              "   1  00  01                       X: DB 1\n"
              "   2                               foo\n"
              "      2 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha \n"
              "\n"
              "Tabela de símbolos\n"
              "X     00       0\n");
    // Each line as typed, though the engine reads Windows-1252.
    for (const auto& c : apoio::listagensDigitadas) {
        apoio::gravaArquivo(p / "d.ped", c.fonte);
        roda({"--listing", "d.ped"}, p.caminho());
        EXPECT_EQ(apoio::leArquivo(p / "d.lst"), c.listagem) << c.fonte;
    }
    // In json, the listing is among the outputs; with errors, the only one.
    e = roda({"--format", "json", "--listing=lst/e.txt", "e.ped"}, p.caminho());
    EXPECT_EQ(e.status, 2);  // the folder is not there: a failure, and no listing
    fs::create_directory(p / "lst");
    e = roda({"--format", "json", "--listing=lst/e.txt", "e.ped"}, p.caminho());
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.saida.find("\"saidas\":[\"lst/e.txt\"]"), std::string::npos) << e.saida;
    apoio::gravaArquivo(p / "e.ped", "X: DB 1\n");
    e = roda({"--format", "json", "--listing", "e.ped"}, p.caminho());
    EXPECT_NE(e.saida.find("\"saidas\":[\"e.mem\",\"e.map\",\"e.lst\"]"), std::string::npos) << e.saida;
}

// A source large enough to be assembled on several threads has its listing made while the
// assembly runs: the same file as two sources' listings made side by side (-j 2, one thread each,
// made after the assembly), and the same report. An assembly that fails in pass 2 leaves the old
// listing as it was, and nothing half written beside it.
TEST(Cli, ListagemDeFonteGrandeFeitaDuranteAMontagem) {
    std::string fonte;
    for (int i = 0; i < 40000; ++i) {  // 160,000 lines: past the memory's end by far, errors in pass 2
        const std::string n = std::to_string(i);
        fonte += "L" + n + ": MOV R1, L" + std::to_string(i * 7 % 40000) + "\n\tFOO " + n + "\n\tDB 1, 'x'\n";
        fonte += i % 1000 == 0 ? "\tORG " + std::to_string(i) + "\n" : "\tINC R2\n";
    }
    PastaTemporaria p;
    for (const char* nome : {"g.vid", "h.vid", "um/g.vid"}) {
        fs::create_directories(fs::path(p / nome).parent_path());
        apoio::gravaArquivo(p / nome, fonte);
    }
    const Execucao lado = roda({"-j", "2", "--listing", "g.vid", "h.vid"}, p.caminho());
    const Execucao so = roda({"--listing", "g.vid"}, p.caminho() + "/um");
    ASSERT_EQ(so.status, 1) << so.erros;
    const std::string listagem = apoio::leArquivo(p / "g.lst");
    EXPECT_GT(listagem.size(), 5'000'000u);
    EXPECT_TRUE(apoio::leArquivo(p / "um/g.lst") == listagem);
    EXPECT_TRUE(lado.saida.compare(0, so.saida.size() + 7, "g.vid:\n" + so.saida) == 0);  // its messages in order

    apoio::gravaArquivo(p / "um/g.vid", fonte.substr(0, fonte.size() * 3 / 4) + "\tFOO\nH\n" + fonte);
    apoio::gravaArquivo(p / "um/g.lst", "antiga\n");
    const Execucao falhou = roda({"--listing", "g.vid"}, p.caminho() + "/um");
    EXPECT_EQ(falhou.status, 2) << falhou.erros;
    EXPECT_EQ(apoio::leArquivo(p / "um/g.lst"), "antiga\n");
    std::vector<std::string> ficaram;
    for (const auto& f : fs::directory_iterator(p / "um")) ficaram.push_back(f.path().filename().string());
    std::sort(ficaram.begin(), ficaram.end());
    EXPECT_EQ(ficaram, (std::vector<std::string>{"g.lst", "g.vid"}));
}
