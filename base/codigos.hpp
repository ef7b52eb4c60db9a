// The kinds of message the program gives, each with a short code that never changes meaning: the
// same code for every "Uso de símbolo incorreto: X" whatever X is. Reports name them (the JSON
// "codigo", brivox-asm --explica), and the explanations are kept by code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace brivox {

enum class TipoMensagem : uint8_t { erro, aviso, nota, falha };

// New kinds go at the end of their group; a code is never reused for another kind.
enum class CodigoMensagem : uint8_t {
    // Errors of a source line.
    caractereForaDe1252,
    numeroInvalido,
    imediatoMalFormado,
    simboloMalFormado,
    simboloRedefinido,
    operacaoNaoIdentificada,
    usoSimboloIncorreto,
    operandoMalFormado,
    numeroOuTipoDeOperando,
    codigoUltrapassaMemoria,
    valorForaDaMemoria,
    valorForaDaFaixaDaMaquina,
    registradorInvalido,
    modoInvalido,
    rotuloNaoDeclarado,
    imediatoEmDesvio,
    numeroDeOperandosDaInstrucao,
    numeroDeOperandos,
    modo0EmDesvio,
    modo0EmSubrotina,
    desvioForaDaFaixa,
    registradorDeLigacao,
    registradorIncorreto,
    usoIncorretoOrg,
    enderecoForaDaMemoria,
    tamanhoArrayInvalido,
    arrayForaDaMemoria,
    especificacaoAscii,
    numeroDeParametros,
    especificacaoIncorreta,
    valorForaDaFaixa,
    reservaForaDaMemoria,
    // Errors of an image compared with a reference (brivox-asm --compare), of no source line.
    imagemDiferente,
    imagemDeOutraMaquina,
    // Warnings.
    tabelaSimbolosCheia,
    simboloEhMnemonico,
    valorNaoRepresentavel,
    ponteiro8Bits,
    // Of no source line: an image that could not be compared with the reference.
    naoComparado,
    // The line that ends an assembly without errors.
    codigoGerado,
    // Failures: the assembly (or the source's run) ends.
    conversaoNumero,
    gravacaoArquivo,
    saidaSobreFonte,
    listagemSobreSaida,
    leituraFonte,
    saidasEmConflito,
    memoriaInsuficiente,
    falhaSistema,
    falhaInesperada,
    saidaPadrao,
    saidaSobreOutroFonte,
    fonteNaoTexto,
};

struct DescricaoCodigo {
    CodigoMensagem codigo;
    std::string_view texto;  // the short code: E001, A001, N001, F001...
    TipoMensagem tipo;
    std::string_view modelo;  // UTF-8: the message as it reads, with X, N, M, B, P standing for its parts
};

// Every kind, in the order of the enumeration.
std::span<const DescricaoCodigo> codigosMensagem();
const DescricaoCodigo& descricaoCodigo(CodigoMensagem c);
inline std::string_view textoCodigo(CodigoMensagem c) { return descricaoCodigo(c).texto; }
// The kind of a short code, in any letter case; nothing for an unknown one.
std::optional<CodigoMensagem> codigoPorTexto(std::string_view texto);

}  // namespace brivox
