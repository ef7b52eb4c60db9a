/*
 * Maps each kind of message to its fixed row: a printed code, a type and a Portuguese pattern
 * whose capitals stand for the parts that vary. The rows live in one constexpr table, checked
 * while compiling to follow the enumeration's order, so going from a kind to its row is a plain
 * index. Going from a text back to a kind is a search through the same rows. Nothing here changes
 * at run time, so the functions can be called from several threads without a lock. The letter of a
 * code follows the type (E erro, A aviso, N nota, F falha), and the numbers start again at 001 for
 * each.
 */
#include "base/codigos.hpp"

#include <array>

#include "base/texto.hpp"

namespace brivox {

namespace {

using C = CodigoMensagem;
using T = TipoMensagem;

// X: a text of the line (a name, an operand), N: a number, M: a machine, B: a width in bits,
// P: a path, S: the system's reason.
constexpr std::array<DescricaoCodigo, 52> tabela{{
    {C::caractereForaDe1252, "E001", T::erro, "Caractere não representável em 8 bits: U+XXXX"},
    {C::numeroInvalido, "E002", T::erro, "Número inválido: X"},
    {C::imediatoMalFormado, "E003", T::erro, "Valor imediato mal formado: X"},
    {C::simboloMalFormado, "E004", T::erro, "Símbolo mal formado: X"},
    {C::simboloRedefinido, "E005", T::erro, "Símbolo Redefinido: X. Não será gerado código para esta linha"},
    {C::operacaoNaoIdentificada, "E006", T::erro,
     "Operação não identificada: X. Não será gerado código para esta linha"},
    {C::usoSimboloIncorreto, "E007", T::erro, "Uso de símbolo incorreto: X"},
    {C::operandoMalFormado, "E008", T::erro, "Operando mal formado: X"},
    {C::numeroOuTipoDeOperando, "E009", T::erro, "Número ou tipo de operando inválido!!!"},
    {C::codigoUltrapassaMemoria, "E010", T::erro, "Código ultrapassa o limite de memória da máquina"},
    {C::valorForaDaMemoria, "E011", T::erro, "Valor não pode ser colocado fora do limite de memória"},
    {C::valorForaDaFaixaDaMaquina, "E012", T::erro,
     "O valor N está fora da faixa permitida para tamanho de memória do M (B bits)"},
    {C::registradorInvalido, "E013", T::erro, "Registrador Inválido: X"},
    {C::modoInvalido, "E014", T::erro, "Modo de endereçamento inválido: X"},
    {C::rotuloNaoDeclarado, "E015", T::erro, "Rótulo X não declarado"},
    {C::imediatoEmDesvio, "E016", T::erro, "O modo de endereçamento imediato é ilegal para instruções de desvio"},
    {C::numeroDeOperandosDaInstrucao, "E017", T::erro, "Numero incorreto de operandos para instrução X"},
    {C::numeroDeOperandos, "E018", T::erro, "Instrução com número inválido de operandos"},
    {C::modo0EmDesvio, "E019", T::erro, "O modo 0 não pode ser usado para instruções de desvio incondicional"},
    {C::modo0EmSubrotina, "E020", T::erro, "O modo 0 não pode ser usado para instruções de desvio para subrotina"},
    {C::desvioForaDaFaixa, "E021", T::erro, "O valor N está fora da faixa permitida para Desvio Condicional (8 bits)"},
    {C::registradorDeLigacao, "E022", T::erro, "Especificação incorreta de registrador de ligação: X"},
    {C::registradorIncorreto, "E023", T::erro, "Especificação de registrador incorreta: X"},
    {C::usoIncorretoOrg, "E024", T::erro, "Uso incorreto da diretiva ORG"},
    {C::enderecoForaDaMemoria, "E025", T::erro, "Endereço fora do limite de memória: N"},
    {C::tamanhoArrayInvalido, "E026", T::erro, "Tamanho de array inválido: N"},
    {C::arrayForaDaMemoria, "E027", T::erro, "X: Não é possível reservar array fora do espaço de memória (endereço N)"},
    {C::especificacaoAscii, "E028", T::erro, "Especificação ASCII incorreta"},
    {C::numeroDeParametros, "E029", T::erro, "Número incorreto de parâmetros"},
    {C::especificacaoIncorreta, "E030", T::erro, "Especificação incorreta"},
    {C::valorForaDaFaixa, "E031", T::erro, "Valor fora da faixa: N (decimal)"},
    {C::reservaForaDaMemoria, "E032", T::erro, "Não é possível reservar valor fora do espaço de memória"},
    {C::imagemDiferente, "E033", T::erro, "A imagem difere da referência em N endereços"},
    {C::imagemDeOutraMaquina, "E034", T::erro, "Não comparado: o fonte é da máquina M e a referência da máquina M"},
    {C::tabelaSimbolosCheia, "A001", T::aviso, "Tabela de símbolos cheia, símbolo ignorado: X"},
    {C::simboloEhMnemonico, "A002", T::aviso, "Símbolo definido é mnemônico de instrução: X"},
    {C::valorNaoRepresentavel, "A003", T::aviso,
     "Valor N (decimal) não é possível de ser representado em máquina de B bits"},
    {C::ponteiro8Bits, "A004", T::aviso, "Ponteiro de 8 bits"},
    {C::naoComparado, "A005", T::aviso, "Não comparado com a referência: a montagem não gerou imagem"},
    {C::codigoGerado, "N001", T::nota, "Código gerado sem erros"},
    {C::conversaoNumero, "F001", T::falha, "Não foi possível converter em número de 32 bits: X (linha N)"},
    {C::gravacaoArquivo, "F002", T::falha, "Não foi possível gravar o arquivo P: S"},
    {C::saidaSobreFonte, "F003", T::falha, "O arquivo de saída seria o próprio arquivo fonte: P"},
    {C::listagemSobreSaida, "F004", T::falha, "A listagem seria gravada sobre outra saída: P"},
    {C::leituraFonte, "F005", T::falha, "não foi possível ler P: S"},
    {C::saidasEmConflito, "F006", T::falha, "P e P gravariam o mesmo arquivo P"},
    {C::memoriaInsuficiente, "F007", T::falha, "memória insuficiente"},
    {C::falhaSistema, "F008", T::falha, "falha do sistema: S"},
    {C::falhaInesperada, "F009", T::falha, "falha inesperada: X"},
    {C::saidaPadrao, "F010", T::falha, "não foi possível escrever na saída padrão: S"},
    {C::saidaSobreOutroFonte, "F011", T::falha, "P gravaria P sobre o fonte P"},
    {C::fonteNaoTexto, "F012", T::falha, "O arquivo não é um texto: P"},
}};

// The table is in the enumeration's order, so a kind is its own index.
constexpr bool emOrdem() {
    // Catches a row that is missing, doubled or out of place: without the E002 row, index 1 would
    // hold imediatoMalFormado, whose value is 2, and the build would stop.
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (static_cast<std::size_t>(tabela[i].codigo) != i) return false;
    // Ties the row count to the enumeration's end: fonteNaoTexto has the value 51, and 51 + 1 is
    // the array's 52. A kind added after it must be named here in its place, with its own row and
    // a larger array size, since this line knows the end of the enumeration only by that name.
    return static_cast<std::size_t>(C::fonteNaoTexto) + 1 == tabela.size();
}
// descricaoCodigo indexes without looking at the row it gets, so this check is what keeps a kind
// from being given another's code and pattern.
static_assert(emOrdem(), "one row per kind, in the enumeration's order");

}  // namespace

// The span looks into the static table, so it stays valid for the whole run and gives the rows in
// the enumeration's order.
std::span<const DescricaoCodigo> codigosMensagem() { return tabela; }

// Constant time and no range check: c must be one of the enumerators, as a value cast from some
// other number could index past the last row. For gravacaoArquivo, value 41, it gives the F002
// row. The reference is to the static table and may be kept.
const DescricaoCodigo& descricaoCodigo(CodigoMensagem c) { return tabela[static_cast<std::size_t>(c)]; }

// The inverse of descricaoCodigo, for a text that may name no kind at all. What counts as equal is
// left to igualMaiusculas.
std::optional<CodigoMensagem> codigoPorTexto(std::string_view texto) {
    // A text says nothing of its row's index, hence the walk from the first row; the first match
    // wins, so two rows must not share a texto or the later could not be found.
    for (const auto& d : tabela)
        if (igualMaiusculas(texto, d.texto)) return d.codigo;
    // An empty optional, because no kind can stand for "none": even the value 0 is a real one,
    // caractereForaDe1252.
    return std::nullopt;
}

}  // namespace brivox
