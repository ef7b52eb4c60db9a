// The explanations keep their word: every kind of message is explained, every example's wrong
// program draws its message on its machine and its corrected form assembles clean, and a message
// said not to occur on a machine does not come out of any example assembled there.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/falha.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/explicacoes.hpp"
#include "montagem/montador.hpp"

namespace {

using namespace brivox;
using C = CodigoMensagem;

struct Resultado {
    std::vector<Mensagem> mensagens;
    int32_t erros = 0;
    std::optional<CodigoMensagem> falha;

    bool tem(CodigoMensagem c) const {
        if (falha == c) return true;
        for (const Mensagem& m : mensagens)
            if (m.codigo == c) return true;
        return false;
    }
    // The messages as the window shows them, for a failed expectation.
    std::string texto() const {
        std::string s;
        for (const Mensagem& m : mensagens) s += paraUtf8(linhaMensagem(m)) + '\n';
        if (falha) s += "falha " + std::string(textoCodigo(*falha)) + '\n';
        return s;
    }
};

// A program assembled as brivox-asm reads a source file (UTF-8 or Windows-1252 bytes, the lines
// split, the characters outside Windows-1252 noted); montar writes no file.
Resultado monta(const std::string& programa, const DescricaoMaquina& maquina) {
    auto estado = std::make_unique<Estado>();
    std::string bytes = programa;
    std::vector<CaractereForaDe1252> fora;
    deUtf8FonteNoLugar(bytes, &fora);
    const auto linhas = divideLinhas(bytes);
    const auto foraDe1252 = foraDe1252PorLinha(bytes, linhas, fora);
    Resultado r;
    try {
        montar(*estado, linhas, maquina.indiceSeletor, foraDe1252);
    } catch (const FalhaMontagem& f) {
        r.falha = f.codigo();
    }
    r.mensagens = estado->diagnosticos.mensagens;
    r.erros = estado->diagnosticos.numErros;
    return r;
}

// Where a program can draw each kind of message, from what each machine's encoder checks: the
// immediate operand, the register, the mode letter and the jump target of KOSTIL; VIRLO's operand
// counts, modes 0 in jumps, branch range, link and return registers, and the 8-bit pointer of DB on
// a 16-bit machine. The lines, labels, directives, literals and memory limits are the same on every
// machine. No program draws a failure of files, options or the system, nor the note of success
// (which every corrected program ends with).
std::set<std::string_view> ondeOcorre(CodigoMensagem c) {
    switch (c) {
    case C::imediatoMalFormado:
    case C::registradorInvalido:
    case C::modoInvalido:
    case C::rotuloNaoDeclarado:
    case C::imediatoEmDesvio: return {"KOSTIL"};
    case C::numeroDeOperandosDaInstrucao:
    case C::numeroDeOperandos:
    case C::modo0EmDesvio:
    case C::modo0EmSubrotina:
    case C::desvioForaDaFaixa:
    case C::registradorDeLigacao:
    case C::registradorIncorreto:
    case C::ponteiro8Bits: return {"VIRLO"};
    case C::codigoGerado:
    case C::gravacaoArquivo:
    case C::saidaSobreFonte:
    case C::listagemSobreSaida:
    case C::leituraFonte:
    case C::saidasEmConflito:
    case C::memoriaInsuficiente:
    case C::falhaSistema:
    case C::falhaInesperada:
    case C::saidaPadrao:
    case C::saidaSobreOutroFonte:
    case C::fonteNaoTexto:
    case C::imagemDiferente:
    case C::imagemDeOutraMaquina:
    case C::naoComparado: return {};
    default: {
        std::set<std::string_view> todas;
        for (const DescricaoMaquina* m : maquinas()) todas.insert(m->chave);
        return todas;
    }
    }
}

}  // namespace

TEST(Explicacoes, CadaCodigoExplicadoComExemploEmCadaMaquinaOndeOcorre) {
    for (const DescricaoCodigo& d : codigosMensagem()) {
        SCOPED_TRACE(std::string(d.texto));
        const Explicacao* e = explicacao(d.codigo);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->codigo, d.codigo);
        EXPECT_FALSE(e->significado.empty());
        EXPECT_FALSE(e->causas.empty());
        EXPECT_FALSE(e->comoResolver.empty());
        EXPECT_EQ(e->origem == OrigemMensagem::sucesso, d.tipo == TipoMensagem::nota);

        std::multiset<std::string_view> comExemplo;
        for (const ExemploExplicacao& x : e->exemplos) {
            EXPECT_NE(maquinaPorChave(x.maquina), nullptr) << x.maquina;
            comExemplo.insert(x.maquina);
        }
        const std::set<std::string_view> onde = ondeOcorre(d.codigo);
        EXPECT_EQ(comExemplo, std::multiset<std::string_view>(onde.begin(), onde.end()));
        EXPECT_EQ(e->origem == OrigemMensagem::programa, !onde.empty());
    }
}

TEST(Explicacoes, ProgramaErradoDaAMensagemEOCorrigidoMontaSemErros) {
    for (const DescricaoCodigo& d : codigosMensagem()) {
        const Explicacao* e = explicacao(d.codigo);
        ASSERT_NE(e, nullptr) << d.texto;
        for (const ExemploExplicacao& x : e->exemplos) {
            SCOPED_TRACE(std::string(d.texto) + " " + std::string(x.maquina));
            const DescricaoMaquina* maquina = maquinaPorChave(x.maquina);
            ASSERT_NE(maquina, nullptr);
            const Resultado errado = monta(programaErrado(x), *maquina);
            EXPECT_TRUE(errado.tem(d.codigo)) << errado.texto();
            // Clean: no error, no warning, no failure; the note alone.
            const Resultado corrigido = monta(programaCorrigido(x), *maquina);
            EXPECT_EQ(corrigido.erros, 0) << corrigido.texto();
            EXPECT_FALSE(corrigido.falha) << corrigido.texto();
            ASSERT_EQ(corrigido.mensagens.size(), 1u) << corrigido.texto();
            EXPECT_EQ(corrigido.mensagens[0].codigo, C::codigoGerado);
        }
    }
}

// Every example, wrong and corrected, assembled on every machine: a kind of message comes out only
// on a machine where it is said to occur, and no program draws a failure of files or the system.
TEST(Explicacoes, MensagemNaoSaiOndeNaoOcorre) {
    std::vector<std::string> programas;
    for (const DescricaoCodigo& d : codigosMensagem())
        for (const ExemploExplicacao& x : explicacao(d.codigo)->exemplos) {
            programas.push_back(programaErrado(x));
            programas.push_back(programaCorrigido(x));
        }
    std::set<std::pair<std::string_view, CodigoMensagem>> vistos;
    for (const DescricaoMaquina* m : maquinas())
        for (const std::string& p : programas) {
            const Resultado r = monta(p, *m);
            for (const DescricaoCodigo& d : codigosMensagem())
                if (d.codigo != C::codigoGerado && r.tem(d.codigo)) vistos.insert({m->chave, d.codigo});
        }
    for (const auto& [maquina, codigo] : vistos)
        EXPECT_TRUE(ondeOcorre(codigo).contains(maquina)) << textoCodigo(codigo) << " saiu na " << maquina;
    // The sweep did reach the machine-bound kinds where they belong.
    EXPECT_TRUE(vistos.contains({"KOSTIL", C::registradorInvalido}));
    EXPECT_TRUE(vistos.contains({"VIRLO", C::ponteiro8Bits}));
}

TEST(Explicacoes, TextoParaOTerminal) {
    // Machines whose programs are the same are shown once, together.
    const std::string org = textoExplicacao(*explicacao(C::usoIncorretoOrg));
    EXPECT_EQ(org.rfind("E024 (erro): Uso incorreto da diretiva ORG\n", 0), 0u) << org;
    EXPECT_NE(
        org.find(
            "  TORVIK, PELVO, KOSTIL e VIRLO:\n    Errado:\n              org\n              db 7\n    Corrigido:\n"),
        std::string::npos)
        << org;
    EXPECT_EQ(org.find("org 16"), org.rfind("org 16"));

    // Each machine its own, in the registry's order; prose wrapped to the width asked.
    const std::string simbolo = textoExplicacao(*explicacao(C::usoSimboloIncorreto), 60);
    const auto torvik = simbolo.find("  TORVIK e PELVO:\n"), kostil = simbolo.find("  KOSTIL:\n"),
               virlo = simbolo.find("  VIRLO:\n");
    EXPECT_LT(torvik, kostil);
    EXPECT_LT(kostil, virlo);
    EXPECT_NE(virlo, std::string::npos) << simbolo;
    for (std::size_t i = 0, fim; i < simbolo.find("Exemplos"); i = fim + 1) {
        fim = simbolo.find('\n', i);
        std::string linha;  // one byte a character
        utf8Para1252(simbolo.substr(i, fim - i), linha);
        EXPECT_LE(linha.size(), 60u) << linha;
    }

    // A generated program is shown in short, with its true length.
    EXPECT_NE(textoExplicacao(*explicacao(C::tabelaSimbolosCheia)).find("o inteiro tem 1002 linhas"),
              std::string::npos);
    // No example for what no program draws.
    EXPECT_NE(textoExplicacao(*explicacao(C::gravacaoArquivo)).find("Nenhum programa causa esta mensagem"),
              std::string::npos);
}
