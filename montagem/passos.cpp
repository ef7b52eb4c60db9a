#include "montagem/passos.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "montagem/diretivas.hpp"
#include "base/literais.hpp"
#include "base/separador.hpp"
#include "base/texto.hpp"
#include "maquinas/tamanhos.hpp"
#include "maquinas/operandos.hpp"

namespace brivox {

namespace {
constexpr std::string_view naoGeraCodigo = ". Não será gerado código para esta linha "_w;
}

void CortesLinhas::limpa(std::size_t de, std::size_t ate) {
    const std::size_t numLinhas = ate - de;
    de_ = de;
    ate_ = ate;
    rotulos_.clear();
    // Room taken once for the most that the lines can keep: nothing is copied as the record grows,
    // and the room no line fills is never touched, so it costs no memory.
    linhas_.resize(numLinhas);
    cortes_.clear();
    cortes_.reserve(numLinhas * 2);
    bytes_.resize(numLinhas * InstrucaoPronta::maxBytes + Emissor::leituraLinhaInteira);
    referencias_.clear();
    referencias_.reserve(numLinhas * InstrucaoPronta::maxReferencias);
    somas_.clear();
    guardadas_ = numBytes_ = lidas_ = corte_ = byte_ = referencia_ = soma_ = corteDoPrimeiro_ = 0;
    buscadas_ = false;
}

template <bool buscadas> int32_t CortesLinhas::completaPronta(std::string_view texto, int64_t posicao, int64_t limite,
                                                              const TabelaSimbolos& simbolos, Emissor& emissor) {
    const PorLinha& l = linhas_[lidas_ - 1];
    const std::size_t tamanho = l.tamanho;
    const std::size_t numReferencias = l.contagem;
    // The symbols' values go straight into the kept bytes: each line is completed once.
    uint8_t* const b = bytes_.data() + byte_;
    byte_ += tamanho;
    const Referencia* r = referencias_.data() + referencia_;
    referencia_ += numReferencias;
    // The line's numbers to add are taken whether or not the line is completed.
    const uint32_t* soma = somas_.data() + soma_;
    for (std::size_t j = 0; j < numReferencias; ++j) soma_ += r[j].temSoma();
    for (std::size_t j = 0; j < numReferencias; ++j, ++r) {
        using Forma = ReferenciaPronta::Forma;
        const auto v = buscadas && r->buscada() ? r->valor() : simbolos.busca(r->simbolo(texto));
        const Forma forma = r->forma();
        const uint8_t deslocamento = r->deslocamento();
        const uint32_t somaRef = r->temSoma() ? *soma++ : 0;
        if (!v) {
            if (forma == Forma::palavraOuNumero) continue;
            return 0;
        }
        // The expression's 32-bit arithmetic wraps, as the general route's does.
        const auto valor = static_cast<int32_t>(static_cast<uint32_t>(*v) + somaRef);
        const int64_t seguinte = posicao + 2;
        int64_t x = valor;
        if (forma == Forma::desvio) x = valor - seguinte;
        if (forma == Forma::laco) x = seguinte - valor;
        if (forma == Forma::relativa) x = valor - (posicao + deslocamento + 2);
        switch (forma) {
        case Forma::byte:
            if (x < 0 || x > 255) return 0;
            break;
        case Forma::palavra:
        case Forma::palavraOuNumero:
            if (x < 0 || x > 65535) return 0;
            [[fallthrough]];
        case Forma::relativa:
            b[deslocamento + 1] = static_cast<uint8_t>(x);
            x >>= 8;
            break;
        default:
            if (x < -128 || x > 127) return 0;
        }
        b[deslocamento] = static_cast<uint8_t>(x);
    }
    if (posicao + static_cast<int64_t>(tamanho) > limite) return 0;
    emissor.linhaInteira(posicao, b, tamanho);
    return static_cast<int32_t>(tamanho);
}

void CortesLinhas::buscaSimbolos(const Linhas& linhas, const TabelaSimbolos& simbolos) {
    buscadas_ = true;
    Referencia* r = referencias_.data();
    for (std::size_t k = de_; k < ate_; ++k) {
        const PorLinha& l = linhas_[k - de_];
        if (l.tipo != pronta) continue;
        const std::string_view texto = linhas[k];
        for (std::size_t j = 0; j < l.contagem; ++j, ++r) {
            const auto v = simbolos.busca(r->simbolo(texto));
            if (!v)
                r->nome = Referencia::semSimbolo << 7 | (r->nome & 0x7F);
            else if (*v >= 0 && *v <= 0xFFFF)
                r->nome = static_cast<uint32_t>(*v) << 16 | Referencia::comValor << 7 | (r->nome & 0x7F);
        }
    }
}

namespace {
// An instruction's kind is its row after instrucao0, in the one byte a line's kind takes.
static_assert(CortesLinhas::instrucao0 + TabelaInstrucoes::capacidade < CortesLinhas::pronta);
// A settled line goes to the emitter as a whole line.
static_assert(InstrucaoPronta::maxBytes <= Emissor::leituraLinhaInteira);

// The kind of an operation, as both passes tell it apart.
uint8_t tipoOperacao(const TabelaInstrucoes& instrucoes, std::string_view operacao, const LinhaInstrucao*& instrucao) {
    instrucao = nullptr;
    if (operacao.empty()) return CortesLinhas::semOperacao;
    if ((instrucao = instrucoes.busca(operacao)))
        return static_cast<uint8_t>(CortesLinhas::instrucao0 + (instrucao - instrucoes.maquina()->instrucoes.data()));
    if (ehDiretiva(operacao)) return CortesLinhas::diretiva;
    if (ehNumero(operacao)) return CortesLinhas::numero;
    return CortesLinhas::desconhecida;
}

// Pass 2's symbol check of one operand. The expressions it reads report their bad numbers in the
// order of the reads: d of d(R7) with a symbol, the operand's own, and d again before an undefined
// use. lida keeps the operand's own expression when reading it said nothing.
void confereUsoSimbolo(const ContextoMontagem& ctx, std::string_view op, int32_t i, ExpressaoLida* lida) {
    const UsoSimbolo u = leUsoSimbolo(op, &ctx.maquina, ctx.simbolos);
    auto leDeslocamento = [&] {
        if (!u.deslocamento.empty()) leNumeroDaExpressao(u.deslocamento, i, ctx.diag);
    };
    leDeslocamento();
    if (!u.expressao) return;
    const std::size_t mensagens = ctx.diag.mensagens.size();
    const ValorExpressao v = valorExpressao(op, i, ctx.simbolos, ctx.diag);
    if (lida && ctx.diag.mensagens.size() == mensagens) *lida = {true, v};
    if (v.encontrado) return;
    leDeslocamento();
    erro(ctx.diag, CodigoMensagem::usoSimboloIncorreto, int64_t{i} + 1, {"Uso de símbolo incorreto: "_w, op});
}
}  // namespace

namespace {
// The line-local work of pass 1 on line k, split into e: the kind of its operation (instrucao, its
// row), and a plain instruction settled into parte (tamanho: its size), or the line's cuts kept
// there. The kind as the record keeps it: pronta for a settled line. The labels are kept in the
// record only for a pass 1 that reads it apart (guardaRotulos).
template <bool guardaRotulos>
[[gnu::always_inline]] inline uint8_t preparaLinha(const DescricaoMaquina& maquina, const TabelaInstrucoes& instrucoes,
                                                   std::string_view linha, std::size_t k, CortesLinhas& parte,
                                                   elemLinha& e, const LinhaInstrucao*& instrucao, uint8_t& tamanho) {
    // The split does not depend on letter case and the lookups take any case: the line is read as
    // typed.
    separaLinha(linha, e);
    if (guardaRotulos && !e.rotulo.empty()) parte.guardaRotulo(k, linha, e.rotulo);
    const uint8_t tipo = tipoOperacao(instrucoes, e.operacao, instrucao);
    // An instruction of plain operands is settled here, and pass 2 only puts in its symbols.
    InstrucaoPronta pronta;
    if (tipo >= CortesLinhas::instrucao0 && maquina.preparador && maquina.preparador(*instrucao, e.operandos, pronta) &&
        parte.guardaPronta(linha, pronta)) {
        tamanho = pronta.tamanho;
        return CortesLinhas::pronta;
    }
    parte.guarda(linha, e.operacao, e.operandos, tipo);
    return tipo;
}

// Pass 1's definition of a line's label at the location counter, with its messages.
void defineRotulo(ContextoMontagem& ctx, std::string_view rotulo, int64_t numero, int64_t posicao) {
    if (!simboloValido(rotulo)) {
        erro(ctx.diag, CodigoMensagem::simboloMalFormado, numero, {"Símbolo mal formado: "_w, maiusculas(rotulo)});
    } else if (const auto d = ctx.simbolos.defineSimbolo(rotulo, static_cast<int32_t>(posicao));
               d == TabelaSimbolos::Definicao::existente) {
        erro(ctx.diag, CodigoMensagem::simboloRedefinido, numero,
             {"Símbolo Redefinido: "_w, maiusculas(rotulo), naoGeraCodigo});
    } else {
        if (d == TabelaSimbolos::Definicao::cheia)
            aviso(ctx.diag, CodigoMensagem::tabelaSimbolosCheia, numero,
                  {"Tabela de símbolos cheia, símbolo ignorado: "_w, maiusculas(rotulo)});
        if (ehInstrucao(ctx.instrucoes, rotulo))
            aviso(ctx.diag, CodigoMensagem::simboloEhMnemonico, numero,
                  {"Símbolo definido é mnemônico de instrução: "_w, maiusculas(rotulo)});
    }
}

// The upper-cased copy of a directive's line that pass 1 reads, kept from one line to the next.
struct Maiusculas {
    std::string linha;
    std::vector<std::string_view> operandos;
};

// Pass 1's counting of a directive line: the new location counter.
int64_t contaDiretiva(ContextoMontagem& ctx, const elemLinha& e, int32_t i, int64_t posicao, Maiusculas& m) {
    // The counting step quotes its operands in messages and failures as pass 1 read them:
    // upper-cased. The cuts do not depend on letter case, so they are the same in a copy.
    const char* de = e.operacao.data();
    const std::string_view ultimo = e.operandos.empty() ? e.operacao : e.operandos.back();
    const char* ate = ultimo.data() + ultimo.size();
    maiusculasEm(std::string_view(de, static_cast<std::size_t>(ate - de)), m.linha);
    auto copia = [&](std::string_view t) {
        return std::string_view(m.linha).substr(static_cast<std::size_t>(t.data() - de), t.size());
    };
    m.operandos.clear();
    for (auto op : e.operandos) m.operandos.push_back(copia(op));
    return trataDiretiva(ModoDiretiva::contagem, copia(e.operacao), posicao, m.operandos, ctx.maquina, i, ctx.emissor,
                         ctx.simbolos, ctx.diag);
}

// What pass 1 does of line k in order, split in e, of the kind tipo (instrucao: its row;
// tamanhoPronta: a settled line's size): its label defined, and the line counted at posicao (a
// settled one by its size; any other with its directive, number, unknown operation or
// instruction). Every message of pass 1 comes from here.
[[gnu::always_inline]] inline void contaLinha(ContextoMontagem& ctx, std::size_t k, const elemLinha& e, uint8_t tipo,
                                              const LinhaInstrucao* instrucao, uint8_t tamanhoPronta,
                                              CortesLinhas* cortes, int64_t& posicao, Maiusculas& m) {
    const auto i = static_cast<int32_t>(k);
    const int64_t numero = int64_t{i} + 1;
    if (!e.rotulo.empty()) defineRotulo(ctx, e.rotulo, numero, posicao);
    switch (tipo) {
    case CortesLinhas::semOperacao: break;
    case CortesLinhas::pronta: posicao += tamanhoPronta; break;
    case CortesLinhas::diretiva: posicao = contaDiretiva(ctx, e, i, posicao, m); break;
    case CortesLinhas::numero: posicao += ctx.maquina.tamanhoValorSolto; break;
    case CortesLinhas::desconhecida:
        erro(ctx.diag, CodigoMensagem::operacaoNaoIdentificada, numero,
             {"Operação não identificada: "_w, maiusculas(e.operacao), naoGeraCodigo});
        break;
    default: {
        const std::size_t mensagens = ctx.diag.mensagens.size();
        const int32_t tamanho =
            tamanhoLinha(*ctx.instrucoes.maquina(), *instrucao, e.operandos, i, ctx.simbolos, ctx.diag);
        if (cortes && ctx.maquina.calculoTamanho && ctx.diag.mensagens.size() == mensagens)
            cortes->guardaTamanho(k, tamanho);
        posicao += tamanho;
    }
    }
}
}  // namespace

void preparaParte(const DescricaoMaquina& maquina, const TabelaInstrucoes& instrucoes, const Linhas& linhas,
                  std::size_t de, std::size_t ate, CortesLinhas& parte) {
    elemLinha e;
    parte.limpa(de, ate);
    for (std::size_t k = de; k < ate; ++k) {
        const LinhaInstrucao* instrucao;
        uint8_t tamanho;
        preparaLinha<true>(maquina, instrucoes, linhas[k], k, parte, e, instrucao, tamanho);
    }
}

void primeiroPasso(ContextoMontagem& ctx, const Linhas& linhas, CortesLinhas& parte) {
    int64_t posicao = 0;
    Maiusculas maiusculas;
    elemLinha e;
    parte.limpa(0, linhas.size());
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const LinhaInstrucao* instrucao;
        uint8_t tamanho = 0;
        const uint8_t tipo =
            preparaLinha<false>(ctx.maquina, ctx.instrucoes, linhas[k], k, parte, e, instrucao, tamanho);
        contaLinha(ctx, k, e, tipo, instrucao, tamanho, &parte, posicao, maiusculas);
    }
}

void primeiroPasso(ContextoMontagem& ctx, const Linhas& linhas, std::span<CortesLinhas> partes,
                   const AntesDaParte& antes) {
    int64_t posicao = 0;
    Maiusculas maiusculas;
    elemLinha e;
    const std::size_t numPartes = partes.empty() ? 1 : partes.size();
    for (std::size_t p = 0; p < numPartes; ++p) {
        if (antes) antes(p);
        CortesLinhas* const cortes = partes.empty() ? nullptr : &partes[p];
        const std::size_t de = cortes ? cortes->de() : 0, ate = cortes ? cortes->ate() : linhas.size();
        const auto rotulos = cortes ? cortes->rotulos() : std::span<const CortesLinhas::Rotulo>{};
        std::size_t rotulo = 0;
        for (std::size_t k = de; k < ate; ++k) {
            // A line the record settled, or holding no operation, is only counted, unless it has a
            // label; any other line is read again from the record, or split again where the record
            // does not keep it (or there is none).
            uint8_t tipo = cortes ? cortes->tipo(k) : uint8_t{CortesLinhas::separarDeNovo};
            const bool comRotulo = cortes && rotulo < rotulos.size() && rotulos[rotulo].linha == k - de;
            if ((tipo == CortesLinhas::pronta || tipo == CortesLinhas::semOperacao) && !comRotulo) {
                if (tipo == CortesLinhas::pronta) posicao += cortes->tamanho(k);
                continue;
            }
            const std::string_view linha = linhas[k];
            const LinhaInstrucao* instrucao = nullptr;
            if (tipo == CortesLinhas::separarDeNovo) {
                separaLinha(linha, e);
                tipo = tipoOperacao(ctx.instrucoes, e.operacao, instrucao);
            } else {
                e.rotulo = comRotulo ? CortesLinhas::rotulo(linha, rotulos[rotulo]) : std::string_view{};
                if (tipo != CortesLinhas::pronta) cortes->leCortes(k, linha, e);
                if (tipo >= CortesLinhas::instrucao0 && tipo < CortesLinhas::pronta)
                    instrucao = &ctx.instrucoes.maquina()->instrucoes[tipo - CortesLinhas::instrucao0];
            }
            rotulo += comRotulo;
            contaLinha(ctx, k, e, tipo, instrucao, tipo == CortesLinhas::pronta ? cortes->tamanho(k) : 0, cortes,
                       posicao, maiusculas);
        }
    }
}

void segundoPasso(ContextoMontagem& ctx, const Linhas& linhas, std::span<CortesLinhas> partes,
                  const AntesDaParte& antes) {
    int64_t posicao = 0;
    elemLinha e;
    const int64_t limite = ctx.maquina.tamanhoMemoria;
    Emissor& emissor = ctx.emissor;
    const std::size_t numPartes = partes.empty() ? 1 : partes.size();
    for (std::size_t p = 0; p < numPartes; ++p) {
        if (antes) antes(p);
        CortesLinhas* const cortes = partes.empty() ? nullptr : &partes[p];
        const std::size_t de = cortes ? cortes->de() : 0, ate = cortes ? cortes->ate() : linhas.size();
        for (std::size_t k = de; k < ate; ++k) {
            const auto i = static_cast<int32_t>(k);
            const int64_t numero = int64_t{i} + 1;
            const LinhaInstrucao* instrucao = nullptr;
            const std::string_view linha = linhas[k];
            uint8_t tipo = cortes ? cortes->proxima(linha, e) : uint8_t{CortesLinhas::separarDeNovo};
            if (tipo == CortesLinhas::pronta) {
                if (const int32_t tamanho = cortes->completaPronta(linha, posicao, limite, ctx.simbolos, emissor)) {
                    posicao += tamanho;
                    continue;
                }
                tipo = CortesLinhas::separarDeNovo;
            }
            // Before any store of the line: the emitter records each byte as the current line's.
            emissor.linha(posicao);
            if (tipo == CortesLinhas::separarDeNovo) {
                separaLinha(linha, e);
                tipo = tipoOperacao(ctx.instrucoes, e.operacao, instrucao);
            } else if (tipo >= CortesLinhas::instrucao0) {
                instrucao = &ctx.instrucoes.maquina()->instrucoes[tipo - CortesLinhas::instrucao0];
            }

            // The check reads the symbol expressions of the first operands; the encoder takes them
            // from here instead of reading them again.
            std::array<ExpressaoLida, 4> lidas{};
            for (std::size_t j = 0; j < e.operandos.size(); ++j)
                confereUsoSimbolo(ctx, e.operandos[j], i, j < lidas.size() ? &lidas[j] : nullptr);

            switch (tipo) {
            case CortesLinhas::semOperacao:
            case CortesLinhas::desconhecida: break;
            case CortesLinhas::diretiva:
                posicao = trataDiretiva(ModoDiretiva::escrita, e.operacao, posicao, e.operandos, ctx.maquina, i,
                                        emissor, ctx.simbolos, ctx.diag);
                if (igualMaiusculas(e.operacao, "ORG")) emissor.mudaEndereco(posicao);
                break;
            case CortesLinhas::numero: {
                const int32_t v = valorNumero(e.operacao, i, ctx.diag);
                armazenaValor(v, ctx.maquina, posicao, i, emissor, ctx.diag);
                const int64_t tamanho = ctx.maquina.tamanhoValorSolto;
                // An address past the memory was reported by armazenaValor already.
                if (posicao < limite && posicao + tamanho > limite)
                    erro(ctx.diag, CodigoMensagem::codigoUltrapassaMemoria, numero,
                         "Código ultrapassa o limite de memória da máquina"_w);
                posicao += tamanho;
                break;
            }
            default: {
                if (static_cast<int64_t>(e.operandos.size()) > instrucao->numOperandos) {
                    erro(ctx.diag, CodigoMensagem::numeroOuTipoDeOperando, numero,
                         "Número ou tipo de operando inválido!!!"_w);
                    break;
                }
                ContextoCodificacao cc{emissor, ctx.simbolos, ctx.instrucoes, ctx.diag,
                                       std::span(lidas).first(std::min(lidas.size(), e.operandos.size()))};
                ctx.maquina.codificador(cc, *instrucao, e.operandos, posicao, i);
                const int32_t lido = cortes ? cortes->tamanhoLido() : 0;
                const int32_t tamanho = lido > 0 ? lido
                                                 : tamanhoLinha(*ctx.instrucoes.maquina(), *instrucao, e.operandos, i,
                                                                ctx.simbolos, ctx.diag);
                // Code past the end of the machine's memory would never reach the image file.
                if (posicao + tamanho > limite)
                    erro(ctx.diag, CodigoMensagem::codigoUltrapassaMemoria, numero,
                         "Código ultrapassa o limite de memória da máquina"_w);
                posicao += tamanho;
            }
            }
        }
    }
}

void armazenaValor(int32_t valor, const DescricaoMaquina& maquina, int64_t endereco, int32_t indiceLinha,
                   Emissor& emissor, Diagnosticos& d) {
    const int64_t numero = int64_t{indiceLinha} + 1;
    if (endereco > maquina.tamanhoMemoria - 1)
        erro(d, CodigoMensagem::valorForaDaMemoria, numero, "Valor não pode ser colocado fora do limite de memória"_w);
    if (maquina.tamanhoValorSolto == 2) {
        if (valor < -32768 || valor > 65535) {
            aviso(d, CodigoMensagem::valorNaoRepresentavel, numero,
                  {"Valor ", decimal(valor), " (decimal) não é possível de ser representado em máquina de 16 bits"_w});
            return;
        }
        emissor.palavra(endereco, static_cast<uint32_t>(valor));
    } else {
        if (valor < -128 || valor > 255) {
            aviso(d, CodigoMensagem::valorNaoRepresentavel, numero,
                  {"Valor ", decimal(valor), " (decimal) não é possível de ser representado em máquina de 8 bits"_w});
            return;
        }
        emissor.byte(endereco, static_cast<uint8_t>(valor));
    }
}

}  // namespace brivox
