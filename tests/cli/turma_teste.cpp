// A grader's batch over a folder of submissions of every kind: every source on standard output in
// every format, no raw control byte, the summary, the exit status, the whole JSON document, the CSV,
// --output-dir and --compare.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "execucao.hpp"

namespace {

namespace fs = std::filesystem;
using apoio::PastaTemporaria;
using execucao::Execucao;
using nlohmann::json;

// brivox-asm as a user whom permissions stop. Root reads any file, so as root it runs as nobody
// through setpriv; nothing when that cannot be done.
std::optional<std::vector<std::string>> comandoSemPrivilegio() {
    if (::geteuid() != 0) return std::vector<std::string>{};
    if (::access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
    return std::vector<std::string>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

// Where the text (UTF-8) holds a raw control character: below 32 but tab and the line ends, 127, or
// U+0080 to U+009F; npos when nowhere.
std::size_t controleCru(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c < 32 && c != '\t' && c != '\n' && c != '\r') || c == 127) return i;
        if (c == 0xC2 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xE0) == 0x80) return i;
    }
    return std::string_view::npos;
}

// The rows of a CSV text as RFC 4180 writes them: fields quoted or not, quotes doubled inside,
// every row ended by CR LF.
std::vector<std::vector<std::string>> leCsv(std::string_view s) {
    std::vector<std::vector<std::string>> linhas;
    std::vector<std::string> linha;
    std::string campo;
    bool entreAspas = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (entreAspas) {
            if (c != '"')
                campo += c;
            else if (i + 1 < s.size() && s[i + 1] == '"')
                campo += s[++i];
            else
                entreAspas = false;
        } else if (c == '"') {
            entreAspas = true;
        } else if (c == ',') {
            linha.push_back(std::exchange(campo, {}));
        } else if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            linha.push_back(std::exchange(campo, {}));
            linhas.push_back(std::exchange(linha, {}));
            ++i;
        } else {
            campo += c;
        }
    }
    EXPECT_TRUE(campo.empty() && linha.empty() && !entreAspas) << "a row not ended by CR LF";
    return linhas;
}

std::vector<std::string> com(std::vector<std::string> antes, const std::vector<std::string>& depois) {
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}

std::string ultimaLinha(const std::string& s) {
    const auto k = s.rfind('\n', s.size() - 2);
    return s.substr(k == std::string::npos ? 0 : k + 1);
}

// The submissions: clean ones (one with warnings only, one empty, two whose names a spreadsheet
// would misread), one with errors whose text holds control bytes, a folder, an unreadable file, a
// binary file and two names whose images clash.
const char* const entregas[] = {"limpo.vid",   "avisos.kod",  "erros.vid", "pasta.vid", "trancado.vid",   "binario.vid",
                                "aluno03.vid", "aluno03.kod", "vazio.vid", "=1+1.vid",  "nota, final.vid"};

class Turma : public testing::Test {
protected:
    void SetUp() override {
        comando_ = comandoSemPrivilegio();
        if (!comando_) GTEST_SKIP() << "as root without setpriv, no file can be made unreadable to brivox-asm";
        fs::permissions(p.caminho(), fs::perms::all);
        apoio::gravaArquivo(p / "limpo.vid", "DB 1\n");
        apoio::gravaArquivo(p / "avisos.kod", "LDR: DB 1\n");
        apoio::gravaArquivo(p / "erros.vid", "foo\x1b[31m\x9d\n");
        fs::create_directory(p / "pasta.vid");
        apoio::gravaArquivo(p / "trancado.vid", "DB 1\n");
        fs::permissions(p / "trancado.vid", fs::perms::none);
        apoio::gravaArquivo(p / "binario.vid", std::string("DB 1\n\0\0\x1b\x90\n", 10));
        apoio::gravaArquivo(p / "aluno03.vid", "DB 3\n");
        apoio::gravaArquivo(p / "aluno03.kod", "DB 3\n");
        apoio::gravaArquivo(p / "vazio.vid", "");
        apoio::gravaArquivo(p / "=1+1.vid", "DB 2\n");
        apoio::gravaArquivo(p / "nota, final.vid", "DB 3\n");
    }

    Execucao roda(const std::vector<std::string>& args) {
        return execucao::roda(args, p.caminho(), "", nullptr, nullptr, *comando_);
    }
    static std::vector<std::string> todas() { return {std::begin(entregas), std::end(entregas)}; }

    PastaTemporaria p;
    std::optional<std::vector<std::string>> comando_;
};

const std::string resumo = "11 fontes: 5 sem erros, 1 com erros, 5 falhas";

}  // namespace

// In text and gcc every source that has something to say says it on standard output, failures
// under their source; the control bytes of a message are escaped; the summary closes the text
// (also quiet) and goes to standard error in gcc. Standard error keeps its lines.
TEST_F(Turma, TextoEGccDizemTodasAsEntregas) {
    const std::string erro = "Operação não identificada: FOO\\x1B[31M\\x9D. Não será gerado código para esta linha";
    // From the warnings on, quiet or not, the sources that have something to say.
    const std::string problemas = "avisos.kod:\n1 (WARNING) - Símbolo definido é mnemônico de instrução: LDR\n";
    const std::string falhas = "erros.vid:\n1 (ERRO) - " + erro +
                               " \n"
                               "pasta.vid:\nnão foi possível ler pasta.vid: é uma pasta\n"
                               "trancado.vid:\nnão foi possível ler trancado.vid: permissão negada\n"
                               "binario.vid:\nO arquivo não é um texto: binario.vid\n"
                               "aluno03.vid:\naluno03.vid e aluno03.kod gravariam o mesmo arquivo aluno03.mem\n"
                               "aluno03.kod:\naluno03.kod e aluno03.vid gravariam o mesmo arquivo aluno03.mem\n";
    const struct {
        std::vector<std::string> args;
        std::string saida;
    } casos[] = {
        {{},
         "limpo.vid:\n Código gerado sem erros \n" + problemas + " Código gerado sem erros \n" + falhas +
             "vazio.vid:\n Código gerado sem erros \n"
             "=1+1.vid:\n Código gerado sem erros \n"
             "nota, final.vid:\n Código gerado sem erros \n" +
             resumo + "\n"},
        {{"-q"}, problemas + falhas + resumo + "\n"},
        {{"--format", "gcc"},
         "avisos.kod:1: aviso: Símbolo definido é mnemônico de instrução: LDR [A002]\n"
         "erros.vid:1: erro: " +
             erro +
             " [E006]\n"
             "pasta.vid: erro: não foi possível ler pasta.vid: é uma pasta [F005]\n"
             "trancado.vid: erro: não foi possível ler trancado.vid: permissão negada [F005]\n"
             "binario.vid: erro: O arquivo não é um texto: binario.vid [F012]\n"
             "aluno03.vid: erro: aluno03.vid e aluno03.kod gravariam o mesmo arquivo aluno03.mem [F006]\n"
             "aluno03.kod: erro: aluno03.kod e aluno03.vid gravariam o mesmo arquivo aluno03.mem [F006]\n"},
    };
    const std::string erros =
        "brivox-asm: não foi possível ler pasta.vid: é uma pasta\n"
        "brivox-asm: não foi possível ler trancado.vid: permissão negada\n"
        "brivox-asm: O arquivo não é um texto: binario.vid\n"
        "brivox-asm: aluno03.vid e aluno03.kod gravariam o mesmo arquivo aluno03.mem\n"
        "brivox-asm: aluno03.kod e aluno03.vid gravariam o mesmo arquivo aluno03.mem\n";
    for (const auto& c : casos)
        for (const char* j : {"1", "3"}) {
            const std::string quem = (c.args.empty() ? "text" : c.args.back()) + " -j " + j;
            const Execucao e = roda(com(com(c.args, {"-j", j}), todas()));
            EXPECT_EQ(e.status, 2) << quem;
            EXPECT_EQ(e.saida, c.saida) << quem;
            EXPECT_EQ(controleCru(e.saida), std::string::npos) << quem;
            const bool gcc = c.args.size() == 2;
            EXPECT_EQ(e.erros, erros + (gcc ? "brivox-asm: " + resumo + "\n" : "")) << quem;
        }
    // The rest were assembled; the two that clash wrote nothing.
    for (const char* nome : {"limpo.mem", "avisos.mem", "vazio.mem", "=1+1.mem", "nota, final.mem"})
        EXPECT_TRUE(fs::exists(p / nome)) << nome;
    EXPECT_FALSE(fs::exists(p / "aluno03.mem"));
}

// Standard error sent where standard output goes (2>&1): a failure, already in the report, is not
// said twice there, so a JSON document stays whole and each failure comes once in text; the summary
// of gcc still closes it.
TEST_F(Turma, SaidasJuntasNaoRepetemAFalha) {
    auto juntas = [&](const std::vector<std::string>& args) {
        std::vector<std::string> comando = *comando_;
        comando.insert(comando.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1"});
        return execucao::roda(args, p.caminho(), "", nullptr, nullptr, comando);
    };
    const Execucao doc = juntas(com({"--format", "json"}, todas()));
    EXPECT_EQ(doc.status, 2);
    EXPECT_TRUE(json::accept(doc.saida)) << doc.saida;
    const Execucao texto = juntas(todas());
    const std::string falha = "não foi possível ler pasta.vid: é uma pasta";
    const auto k = texto.saida.find(falha);
    ASSERT_NE(k, std::string::npos) << texto.saida;
    EXPECT_EQ(texto.saida.find(falha, k + 1), std::string::npos) << texto.saida;
    const Execucao gcc = juntas(com({"--format", "gcc"}, todas()));
    EXPECT_EQ(ultimaLinha(gcc.saida), "brivox-asm: " + resumo + "\n");
}

// JSON: one complete document whatever the exit status, every source in it, the control bytes as
// \u escapes, the summary as an object.
TEST_F(Turma, JsonCompletoComResumo) {
    const Execucao e = roda(com({"--format", "json"}, todas()));
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(controleCru(e.saida), std::string::npos);
    EXPECT_NE(e.saida.find("FOO\\u001b[31M\\u009d."), std::string::npos) << e.saida;
    const json doc = json::parse(e.saida);
    ASSERT_EQ(doc["arquivos"].size(), std::size(entregas));
    const int status[] = {0, 0, 1, 2, 2, 2, 2, 2, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(entregas); ++i) {
        EXPECT_EQ(doc["arquivos"][i]["fonte"], entregas[i]);
        EXPECT_EQ(doc["arquivos"][i]["status"], status[i]) << entregas[i];
    }
    EXPECT_EQ(doc["arquivos"][5]["codigoFalha"], "F012");
    EXPECT_EQ(doc["arquivos"][6]["falha"], "aluno03.vid e aluno03.kod gravariam o mesmo arquivo aluno03.mem");
    EXPECT_EQ(doc["arquivos"][7]["codigoFalha"], "F006");
    EXPECT_EQ(doc["resumo"], json({{"fontes", 11}, {"semErros", 5}, {"comErros", 1}, {"falhas", 5}}));
    EXPECT_EQ(doc["status"], 2);
}

// CSV: a header and one row per source, quoted as RFC 4180 says, no name read as a formula; the
// summary on standard error.
TEST_F(Turma, CsvUmaLinhaPorEntrega) {
    const Execucao e = roda(com({"--format", "csv"}, todas()));
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(controleCru(e.saida), std::string::npos);
    const auto linhas = leCsv(e.saida);
    ASSERT_EQ(linhas.size(), 1 + std::size(entregas));
    EXPECT_EQ(linhas[0], (std::vector<std::string>{"fonte", "maquina", "status", "erros", "avisos", "falha"}));
    const std::vector<std::vector<std::string>> esperadas = {
        {"limpo.vid", "VIRLO", "0", "0", "0", ""},
        {"avisos.kod", "KOSTIL", "0", "0", "1", ""},
        {"erros.vid", "VIRLO", "1", "1", "0", ""},
        {"pasta.vid", "VIRLO", "2", "0", "0", "não foi possível ler pasta.vid: é uma pasta"},
        {"trancado.vid", "VIRLO", "2", "0", "0", "não foi possível ler trancado.vid: permissão negada"},
        {"binario.vid", "VIRLO", "2", "0", "0", "O arquivo não é um texto: binario.vid"},
        {"aluno03.vid", "VIRLO", "2", "0", "0", "aluno03.vid e aluno03.kod gravariam o mesmo arquivo aluno03.mem"},
        {"aluno03.kod", "KOSTIL", "2", "0", "0", "aluno03.kod e aluno03.vid gravariam o mesmo arquivo aluno03.mem"},
        {"vazio.vid", "VIRLO", "0", "0", "0", ""},
        {"'=1+1.vid", "VIRLO", "0", "0", "0", ""},
        {"nota, final.vid", "VIRLO", "0", "0", "0", ""},
    };
    for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(linhas[i + 1], esperadas[i]);
    EXPECT_NE(e.saida.find("\r\n\"nota, final.vid\",VIRLO,"), std::string::npos);
    EXPECT_EQ(ultimaLinha(e.erros), "brivox-asm: " + resumo + "\n");
}

// A read-only folder of submissions: the outputs go to --output-dir under each source's base name,
// created when missing; sources of two folders with one name clash there, and only there.
TEST_F(Turma, PastaDasSaidas) {
    for (const char* pasta : {"entregas", "outra"}) {
        fs::create_directory(p / pasta);
        fs::permissions(p / pasta, fs::perms::all);
    }
    apoio::gravaArquivo(p / "entregas/ana.vid", "DB 1\n");
    apoio::gravaArquivo(p / "entregas/beto.ped", "foo\n");
    apoio::gravaArquivo(p / "entregas/caio.vid", "DB 2\n");
    apoio::gravaArquivo(p / "outra/caio.vid", "DB 3\n");
    fs::permissions(p / "entregas", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Beside the sources, nothing can be written.
    const Execucao ali = roda({"entregas/ana.vid"});
    EXPECT_EQ(ali.status, 2);
    EXPECT_NE(ali.saida.find("Não foi possível gravar o arquivo entregas/ana.mem"), std::string::npos) << ali.saida;

    Execucao e = roda({"--output-dir", "notas/turma1", "--listing", "entregas/ana.vid", "entregas/beto.ped"});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.saida,
              "entregas/ana.vid:\n Código gerado sem erros \n"
              "entregas/beto.ped:\n1 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha \n"
              "2 fontes: 1 sem erros, 1 com erros, 0 falhas\n");
    for (const char* nome : {"ana.mem", "ana.map", "ana.lst", "beto.lst"})
        EXPECT_TRUE(fs::exists(p / ("notas/turma1/" + std::string(nome)))) << nome;
    EXPECT_EQ(std::distance(fs::directory_iterator(p / "entregas"), fs::directory_iterator()), 3);
    // Standard input has no base name: the machine's default names.
    const json doc = json::parse(roda({"--output-dir", "notas", "--format", "json", "-"}).saida);
    EXPECT_EQ(doc["arquivos"][0]["saidas"], json({"notas/virlo.mem", "notas/virlo.map"}));

    e = roda({"--output-dir", "notas", "entregas/ana.vid", "entregas/caio.vid", "outra/caio.vid"});
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.saida,
              "entregas/ana.vid:\n Código gerado sem erros \n"
              "entregas/caio.vid:\nentregas/caio.vid e outra/caio.vid gravariam o mesmo arquivo notas/caio.mem\n"
              "outra/caio.vid:\noutra/caio.vid e entregas/caio.vid gravariam o mesmo arquivo notas/caio.mem\n"
              "3 fontes: 1 sem erros, 0 com erros, 2 falhas\n");
    EXPECT_FALSE(fs::exists(p / "notas/caio.mem"));
    // Without it each writes beside itself, and they do not clash.
    fs::permissions(p / "entregas", fs::perms::all);
    EXPECT_EQ(roda({"entregas/caio.vid", "outra/caio.vid"}).status, 0);
}

// --compare: each image against the teacher's, in every format: the count of differing addresses
// and the first eight, another machine's source, a source with errors not compared. A difference
// is an error for the exit status.
TEST_F(Turma, ComparaComAReferencia) {
    apoio::gravaArquivo(p / "ref.vid", "DB 1\nDB 2\nDB 3\n");
    ASSERT_EQ(roda({"ref.vid"}).status, 0);
    apoio::gravaArquivo(p / "igual.vid", "; o mesmo programa\nDB 1\nDB 2\nDB 3\n");
    std::string difere = "DB 1\nDB 9\nDB 3\n";
    for (int k = 0; k < 10; ++k) difere += "DB 7\n";
    apoio::gravaArquivo(p / "difere.vid", difere);
    apoio::gravaArquivo(p / "outra.ped", "DB 1\nDB 2\nDB 3\n");
    apoio::gravaArquivo(p / "mal.vid", "foo\n");
    const std::vector<std::string> fontes = {"--compare", "ref.mem", "igual.vid", "difere.vid", "outra.ped", "mal.vid"};
    const std::string resumoComparado =
        "4 fontes: 3 sem erros, 1 com erros, 0 falhas; comparação com ref.mem: 1 igual, "
        "1 diferente, 1 de outra máquina";
    const std::string naoCompilou =
        "1 (ERRO) - Operação não identificada: FOO. Não será gerado código para esta linha ";

    Execucao e = roda(com({"--no-output"}, fontes));
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.saida,
              "igual.vid:\n Código gerado sem erros \nImagem igual à referência\n"
              "difere.vid:\n Código gerado sem erros \nA imagem difere da referência em 11 endereços\n"
              "  endereço 0001h: esperado 02h, encontrado 09h\n"
              "  endereço 0003h: esperado 00h, encontrado 07h\n"
              "  endereço 0004h: esperado 00h, encontrado 07h\n"
              "  endereço 0005h: esperado 00h, encontrado 07h\n"
              "  endereço 0006h: esperado 00h, encontrado 07h\n"
              "  endereço 0007h: esperado 00h, encontrado 07h\n"
              "  endereço 0008h: esperado 00h, encontrado 07h\n"
              "  endereço 0009h: esperado 00h, encontrado 07h\n"
              "outra.ped:\n Código gerado sem erros \n"
              "Não comparado: o fonte é da máquina PELVO e a referência da máquina VIRLO\n"
              "mal.vid:\n" +
                  naoCompilou + "\nNão comparado com a referência: a montagem não gerou imagem\n" + resumoComparado +
                  "\n");

    e = roda(com({"--format", "gcc"}, fontes));
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.saida.substr(0, e.saida.find("difere.vid: nota: endereço 0003h")),
              "difere.vid: erro: A imagem difere da referência em 11 endereços [E033]\n"
              "difere.vid: nota: endereço 0001h: esperado 02h, encontrado 09h\n");
    EXPECT_EQ(e.saida.substr(e.saida.find("difere.vid: nota: endereço 0009h")),
              "difere.vid: nota: endereço 0009h: esperado 00h, encontrado 07h\n"
              "outra.ped: erro: Não comparado: o fonte é da máquina PELVO e a referência da máquina VIRLO [E034]\n"
              "mal.vid:1: erro: Operação não identificada: FOO. Não será gerado código para esta linha [E006]\n"
              "mal.vid: aviso: Não comparado com a referência: a montagem não gerou imagem [A005]\n");
    EXPECT_EQ(ultimaLinha(e.erros), "brivox-asm: " + resumoComparado + "\n");

    const json doc = json::parse(roda(com({"--format", "json"}, fontes)).saida);
    const auto& a = doc["arquivos"];
    EXPECT_EQ(a[0]["comparacao"], json({{"resultado", "igual"},
                                        {"codigo", nullptr},
                                        {"texto", nullptr},
                                        {"diferencas", 0},
                                        {"primeiras", json::array()}}));
    EXPECT_EQ(a[1]["status"], 1);
    EXPECT_EQ(a[1]["comparacao"]["codigo"], "E033");
    EXPECT_EQ(a[1]["comparacao"]["diferencas"], 11);
    ASSERT_EQ(a[1]["comparacao"]["primeiras"].size(), 8u);
    EXPECT_EQ(a[1]["comparacao"]["primeiras"][0], json({{"endereco", 1}, {"esperado", 2}, {"encontrado", 9}}));
    EXPECT_EQ(a[2]["status"], 1);
    EXPECT_EQ(a[2]["comparacao"]["resultado"], "outraMaquina");
    EXPECT_TRUE(a[2]["comparacao"]["diferencas"].is_null());
    EXPECT_EQ(a[3]["comparacao"]["resultado"], "naoComparado");
    EXPECT_EQ(doc["resumo"]["diferentes"], 1);
    EXPECT_EQ(doc["status"], 1);

    const auto linhas = leCsv(roda(com({"--format", "csv"}, fontes)).saida);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], (std::vector<std::string>{"fonte", "maquina", "status", "erros", "avisos", "diferencas",
                                                   "comparacao", "falha"}));
    EXPECT_EQ(linhas[1], (std::vector<std::string>{"igual.vid", "VIRLO", "0", "0", "0", "0", "igual", ""}));
    EXPECT_EQ(linhas[2], (std::vector<std::string>{"difere.vid", "VIRLO", "1", "0", "0", "11", "diferente", ""}));
    EXPECT_EQ(linhas[3], (std::vector<std::string>{"outra.ped", "PELVO", "1", "0", "0", "", "outra máquina", ""}));
    EXPECT_EQ(linhas[4], (std::vector<std::string>{"mal.vid", "VIRLO", "1", "1", "0", "", "não comparado", ""}));

    // An 8-bit image keeps each cell in a word: its machine and its values are read from it.
    apoio::gravaArquivo(p / "ref8.ped", "DB 5\nDB 7\n");
    apoio::gravaArquivo(p / "aluno.ped", "DB 5\nDB 8\n");
    ASSERT_EQ(roda({"ref8.ped"}).status, 0);
    e = roda({"--compare", "ref8.mem", "-q", "aluno.ped"});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.saida, "A imagem difere da referência em 1 endereço\n  endereço 01h: esperado 07h, encontrado 08h\n");
}
