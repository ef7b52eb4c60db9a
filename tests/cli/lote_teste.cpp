// brivox-asm over several sources, its report formats, and the arguments it refuses.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "execucao.hpp"

namespace {

namespace fs = std::filesystem;
using apoio::PastaTemporaria;
using execucao::dados;
using execucao::Execucao;
using execucao::roda;

// Sources of every outcome: clean, warnings, errors, a symbol that only the file before defines,
// a failure after a message, an unreadable file.
struct Fonte {
    const char* nome;
    const char* texto;  // null: copied from the fixture of the same name; "": not created
};
const Fonte fontesMistas[] = {
    {"dados.ped", nullptr}, {"avisos.kod", nullptr},   {"erros.vid", nullptr}, {"define.vid", "X: DB 1\n"},
    {"usa.vid", "DB X\n"},  {"falha.vid", "foo\nH\n"}, {"nada.vid", ""},       {"limpo.txt", "DB 2\n"},
};

void criaFontes(const PastaTemporaria& p) {
    for (const auto& f : fontesMistas) {
        if (f.texto == nullptr)
            fs::copy_file(dados(f.nome), p / f.nome);
        else if (*f.texto != '\0')
            apoio::gravaArquivo(p / f.nome, f.texto);
    }
}

std::vector<std::string> nomesMistos() {
    std::vector<std::string> r;
    for (const auto& f : fontesMistas) r.push_back(f.nome);
    return r;
}

std::vector<std::string> com(std::vector<std::string> antes, const std::vector<std::string>& depois) {
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}

int contaArquivos(const std::string& pasta, const char* extensao) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(pasta)) n += e.path().extension() == extensao;
    return n;
}

}  // namespace

// Several sources in one run give what each gives alone, under its name, in the order given,
// whether assembled one by one or three at a time; the files written are the same too.
TEST(Lote, CadaFonteComoSozinhaNaOrdemDada) {
    PastaTemporaria sozinhas, juntas, paralelas;
    for (const auto* p : {&sozinhas, &juntas, &paralelas}) criaFontes(*p);

    std::string saidaEsperada, errosEsperados;
    for (const auto& f : fontesMistas) {
        const Execucao e = roda({f.nome}, sozinhas.caminho());
        saidaEsperada += std::string(f.nome) + ":\n" + e.saida;
        // Alone a failure names no source but a file it could not read; with others, it names it.
        if (!e.erros.empty())
            errosEsperados += e.erros.find("não foi possível ler") != std::string::npos
                                  ? e.erros
                                  : "brivox-asm: " + std::string(f.nome) + ": " + e.erros.substr(12);
    }
    saidaEsperada += "8 fontes: 4 sem erros, 2 com erros, 2 falhas\n";
    const Execucao seguidas = roda(nomesMistos(), juntas.caminho());
    EXPECT_EQ(seguidas.status, 2);
    EXPECT_EQ(seguidas.saida, saidaEsperada);
    EXPECT_EQ(seguidas.erros, errosEsperados);

    const Execucao emParalelo = roda(com({"-j", "3"}, nomesMistos()), paralelas.caminho());
    EXPECT_EQ(emParalelo.status, 2);
    EXPECT_EQ(emParalelo.saida, saidaEsperada);
    EXPECT_EQ(emParalelo.erros, errosEsperados);

    for (const auto& f : fs::directory_iterator(sozinhas.caminho())) {
        const std::string nome = f.path().filename().string();
        if (nome[0] == '.') continue;
        EXPECT_EQ(apoio::leArquivo(juntas / nome), apoio::leArquivo(f.path().string())) << nome;
        EXPECT_EQ(apoio::leArquivo(paralelas / nome), apoio::leArquivo(f.path().string())) << nome;
    }
    EXPECT_EQ(contaArquivos(juntas.caminho(), ".mem"), 4);  // dados, avisos, define, limpo
}

TEST(Lote, StatusEhOPiorDosFontes) {
    PastaTemporaria p;
    criaFontes(p);
    const struct {
        std::vector<std::string> fontes;
        int status;
    } casos[] = {
        {{"dados.ped", "limpo.txt"}, 0},
        {{"dados.ped", "erros.vid", "limpo.txt"}, 1},
        {{"nada.vid", "erros.vid"}, 2},
        {{"erros.vid", "falha.vid", "dados.ped"}, 2},
    };
    for (const auto& c : casos)
        for (const char* j : {"1", "4"})
            EXPECT_EQ(roda(com({"-j", j}, c.fontes), p.caminho()).status, c.status) << c.fontes[0] << " -j " << j;
}

// Arguments that cannot make a sound run end it before anything is read or written, and say why
// in Portuguese (CLI11's own errors included).
TEST(Lote, ArgumentosRecusados) {
    PastaTemporaria p;
    for (const char* nome : {"a.vid", "a.ped", "b.vid", "b.map", "b.lst"}) apoio::gravaArquivo(p / nome, "DB 1\n");
    const struct {
        std::vector<std::string> args;
        std::string texto;
    } casos[] = {
        {{}, "falta FONTE"},
        {{"--nada", "-x", "a.vid"}, "argumentos não esperados: --nada -x"},
        {{"a.vid", "--nadinha"}, "argumento não esperado: --nadinha"},
        {{"a.vid", "-m"}, "a opção --machine pede um valor"},
        {{"-m", "pelvo", "-m", "kostil", "a.vid"}, "a opção --machine aceita um só valor"},
        {{"-o", "x.mem", "a.vid", "b.vid"}, "-o só vale com um único fonte"},
        {{"a.vid", "-"}, "- (a entrada padrão) só vale como único fonte"},
        {{"--format", "json", "--memory-map", "hex", "a.vid"}, "--memory-map não vale com --format json"},
        {{"--format", "xml", "a.vid"}, "formato desconhecido: xml (use text, gcc, json ou csv)"},
        {{"--memory-map", "oct", "a.vid"}, "--memory-map pede hex ou dec, não oct"},
        {{"-j", "0", "a.vid"}, "-j pede um número inteiro de 1 em diante, não 0"},
        {{"-j", "2x", "a.vid"}, "-j pede um número inteiro de 1 em diante, não 2x"},
        {{"-m", "z80", "a.vid"}, "máquina desconhecida: z80 (use torvik, pelvo, kostil ou virlo)"},
        {{"--listing=x.lst", "a.vid", "b.vid"}, "--listing=ARQUIVO só vale com um único fonte"},
        {{"--listing", "--listing", "a.vid"}, "a opção --listing aceita um só valor"},
        {{"--format", "csv", "--memory-map", "dec", "a.vid"}, "--memory-map não vale com --format csv"},
        {{"--output-dir", "saidas", "-o", "x.mem", "a.vid"}, "--output-dir não vale com -o"},
        {{"--compare", "nada.mem", "a.vid"},
         "--compare: não foi possível ler a referência nada.mem: arquivo ou pasta inexistente"},
        {{"--compare", "b.map", "a.vid"},
         "--compare: b.map não é uma imagem de memória de TORVIK, PELVO, KOSTIL ou VIRLO"},
    };
    for (const auto& c : casos) {
        const Execucao e = roda(c.args, p.caminho());
        EXPECT_EQ(e.status, 2) << c.texto;
        EXPECT_EQ(e.saida, "") << c.texto;
        EXPECT_EQ(e.erros.substr(0, e.erros.find('\n') + 1), "brivox-asm: " + c.texto + "\n");
    }
    EXPECT_EQ(contaArquivos(p.caminho(), ".mem"), 0);
    EXPECT_EQ(apoio::leArquivo(p / "b.map"), "DB 1\n");
    EXPECT_EQ(apoio::leArquivo(p / "b.lst"), "DB 1\n");
    // --no-output writes nothing, so sources that would collide may be judged together.
    EXPECT_EQ(roda({"--no-output", "a.vid", "a.ped"}, p.caminho()).status, 0);
}

// Sources that would write the same file, or one over another source, are refused, each naming
// the other; the rest are assembled.
TEST(Lote, ConflitoRecusaSoOsFontesEnvolvidos) {
    PastaTemporaria p;
    for (const char* nome : {"a.vid", "b.vid", "b.map", "c.vid"}) apoio::gravaArquivo(p / nome, "DB 1\n");
    const struct {
        std::vector<std::string> fontes;
        std::string saida;
    } casos[] = {
        {{"a.vid", "c.vid", "./a.vid"},
         "a.vid:\na.vid e ./a.vid gravariam o mesmo arquivo a.mem\n"
         "c.vid:\n Código gerado sem erros \n"
         "./a.vid:\n./a.vid e a.vid gravariam o mesmo arquivo ./a.mem\n"
         "3 fontes: 1 sem erros, 0 com erros, 2 falhas\n"},
        {{"b.vid", "b.map", "c.vid"},
         "b.vid:\nb.vid gravaria b.map sobre o fonte b.map\n"
         "b.map:\nb.map e b.vid gravariam o mesmo arquivo b.mem\n"
         "c.vid:\n Código gerado sem erros \n"
         "3 fontes: 1 sem erros, 0 com erros, 2 falhas\n"},
    };
    for (const auto& c : casos) {
        fs::remove(p / "c.mem");
        const Execucao e = roda(c.fontes, p.caminho());
        EXPECT_EQ(e.status, 2) << c.fontes[0];
        EXPECT_EQ(e.saida, c.saida);
        EXPECT_TRUE(fs::exists(p / "c.mem")) << c.fontes[0];
    }
    EXPECT_FALSE(fs::exists(p / "a.mem"));
    EXPECT_FALSE(fs::exists(p / "b.mem"));
    EXPECT_EQ(apoio::leArquivo(p / "b.map"), "DB 1\n");
    const auto doc = nlohmann::json::parse(roda({"--format", "json", "b.vid", "b.map"}, p.caminho()).saida);
    EXPECT_EQ(doc["arquivos"][0]["codigoFalha"], "F011");
    EXPECT_EQ(doc["arquivos"][1]["codigoFalha"], "F006");
}

TEST(Lote, FormatoGcc) {
    PastaTemporaria p;
    criaFontes(p);
    apoio::gravaArquivo(p / "w.kod", "LDR: DB 1\nfoo\nDB 300\n");
    const Execucao e = roda({"--format", "gcc", "dados.ped", "w.kod", "falha.vid", "nada.vid"}, p.caminho());
    EXPECT_EQ(e.status, 2);
    // A failure too, with its line when it has one.
    EXPECT_EQ(e.saida,
              "w.kod:1: aviso: Símbolo definido é mnemônico de instrução: LDR [A002]\n"
              "w.kod:2: erro: Operação não identificada: FOO. Não será gerado código para esta linha [E006]\n"
              "w.kod:3: erro: Valor fora da faixa: 300 (decimal) [E031]\n"
              "falha.vid:1: erro: Operação não identificada: FOO. Não será gerado código para esta linha [E006]\n"
              "falha.vid:2: erro: Não foi possível converter em número de 32 bits: H (linha 2) [F001]\n"
              "nada.vid: erro: não foi possível ler nada.vid: arquivo ou pasta inexistente [F005]\n");
    EXPECT_EQ(e.erros,
              "brivox-asm: falha.vid: Não foi possível converter em número de 32 bits: H (linha 2)\n"
              "brivox-asm: não foi possível ler nada.vid: arquivo ou pasta inexistente\n"
              "brivox-asm: 4 fontes: 1 sem erros, 1 com erros, 2 falhas\n");
    EXPECT_TRUE(fs::exists(p / "dados.mem"));
    // One source alone reads the same way, its name on every line.
    EXPECT_EQ(roda({"--format", "gcc", "-"}, p.caminho(), "foo\n").saida,
              "-:1: erro: Operação não identificada: FOO. Não será gerado código para esta linha [E006]\n");
}

TEST(Lote, FormatoJson) {
    PastaTemporaria p;
    criaFontes(p);
    const std::string semUtf8 = "n\xe3o.vid";  // a Windows-1252 name that does not exist
    const Execucao e = roda(
        {"--format", "json", "-j", "2", "dados.ped", "avisos.kod", "erros.vid", "falha.vid", semUtf8}, p.caminho());
    EXPECT_EQ(e.status, 2);
    const auto doc = nlohmann::json::parse(e.saida);
    EXPECT_EQ(doc["formato"], 1);
    EXPECT_EQ(doc["status"], 2);
    const auto& a = doc["arquivos"];
    ASSERT_EQ(a.size(), 5u);

    EXPECT_EQ(a[0]["fonte"], "dados.ped");
    EXPECT_EQ(a[0]["maquina"], "PELVO");
    EXPECT_EQ(a[0]["status"], 0);
    EXPECT_EQ(a[0]["mensagens"], nlohmann::json::array());
    EXPECT_EQ(a[0]["saidas"], nlohmann::json({"dados.mem", "dados.map"}));
    EXPECT_TRUE(a[0]["falha"].is_null());
    EXPECT_TRUE(a[0]["codigoFalha"].is_null());
    for (const auto& s : a[0]["saidas"]) EXPECT_TRUE(fs::exists(p / s.get<std::string>())) << s;

    EXPECT_EQ(a[1]["status"], 0);
    EXPECT_EQ(a[1]["avisos"], 2);
    EXPECT_EQ(a[1]["mensagens"][1], nlohmann::json({{"linha", 3},
                                                    {"tipo", "aviso"},
                                                    {"codigo", "A003"},
                                                    {"texto",
                                                     "Valor 300 (decimal) não é possível de ser representado "
                                                     "em máquina de 8 bits"}}));

    EXPECT_EQ(a[2]["maquina"], "VIRLO");
    EXPECT_EQ(a[2]["status"], 1);
    EXPECT_EQ(a[2]["erros"], 19);
    EXPECT_EQ(a[2]["mensagens"].size(), 19u);  // as erros.saida lists them
    EXPECT_EQ(a[2]["mensagens"][1],
              nlohmann::json({{"linha", 4},
                              {"tipo", "erro"},
                              {"codigo", "E005"},
                              {"texto", "Símbolo Redefinido: DUP. Não será gerado código para esta linha"}}));
    EXPECT_EQ(a[2]["saidas"], nlohmann::json::array());

    // A failure keeps the messages before it, and says what failed.
    EXPECT_EQ(a[3]["status"], 2);
    EXPECT_EQ(a[3]["mensagens"].size(), 1u);
    EXPECT_EQ(a[3]["falha"], "Não foi possível converter em número de 32 bits: H (linha 2)");
    EXPECT_EQ(a[3]["codigoFalha"], "F001");
    // A path that is not UTF-8 still makes a valid document.
    EXPECT_EQ(a[4]["fonte"], "n\uFFFDo.vid");
    EXPECT_EQ(a[4]["falha"], "não foi possível ler n\uFFFDo.vid: arquivo ou pasta inexistente");
    EXPECT_EQ(a[4]["codigoFalha"], "F005");
}

TEST(Lote, SilenciosoESemArquivos) {
    PastaTemporaria p;
    criaFontes(p);
    const struct {
        std::vector<std::string> args;
        std::string saida;
    } casos[] = {
        {{"-q", "dados.ped"}, ""},
        {{"-q", "avisos.kod"},
         "2 (WARNING) - Símbolo definido é mnemônico de instrução: LDR\n"
         "3 (WARNING) - Valor 300 (decimal) não é possível de ser representado em máquina de 8 bits\n"},
        // With several sources, only those with something to show are named.
        {{"--quiet", "dados.ped", "usa.vid", "limpo.txt"},
         "usa.vid:\n1 (ERRO) - Uso de símbolo incorreto: X\n1 (ERRO) - Especificação incorreta\n"
         "3 fontes: 2 sem erros, 1 com erros, 0 falhas\n"},
    };
    for (const auto& c : casos) EXPECT_EQ(roda(c.args, p.caminho()).saida, c.saida) << c.args[1];

    // --no-output reports as a normal run does and leaves the folder as it was.
    PastaTemporaria semArquivos;
    criaFontes(semArquivos);
    const auto fontes = nomesMistos();
    const Execucao normal = roda(fontes, p.caminho());
    const Execucao veredito = roda(com({"--no-output"}, fontes), semArquivos.caminho());
    EXPECT_EQ(veredito.status, normal.status);
    EXPECT_EQ(veredito.saida, normal.saida);
    EXPECT_EQ(contaArquivos(semArquivos.caminho(), ".mem") + contaArquivos(semArquivos.caminho(), ".map"), 0);
    const auto doc =
        nlohmann::json::parse(roda({"--no-output", "--format", "json", "dados.ped"}, semArquivos.caminho()).saida);
    EXPECT_EQ(doc["arquivos"][0]["saidas"], nlohmann::json::array());
    EXPECT_EQ(doc["status"], 0);
}

// Memory that runs out (here a standard input without end under a small address-space limit) is a
// failure with a word, not an abort.
TEST(Lote, MemoriaEsgotadaEhFalha) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' run-time needs more address space than the limit leaves";
#else
    PastaTemporaria p;
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = 128u << 20;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limite), 0);
    const Execucao e = roda({"-"}, p.caminho(), "", nullptr, "/dev/zero");
    setrlimit(RLIMIT_AS, &antes);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.erros, "brivox-asm: memória insuficiente\n");
#endif
}
