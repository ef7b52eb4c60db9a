#include "saidas/listagem_montagem.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "base/texto.hpp"
#include "saidas/saida.hpp"

namespace brivox {

namespace {

constexpr std::size_t larguraBytes = bytesPorFileiraListagem * 3 - 1;
// The text is handed over in parts of about this size, so that a listing is never held whole.
constexpr std::size_t tamanhoParte = 256 * 1024;

// Upper-case hexadecimal with at least the given digits.
void hexa(std::string& s, uint64_t v, std::size_t digitos) {
    char num[24];
    char* fim = std::to_chars(num, num + sizeof num, v, 16).ptr;
    const auto n = static_cast<std::size_t>(fim - num);
    if (n < digitos) s.append(digitos - n, '0');
    for (char* c = num; c < fim; ++c) s.push_back(maiuscula(*c));
}

void alinhaDireita(std::string& s, std::string_view t, std::size_t largura) {
    if (t.size() < largura) s.append(largura - t.size(), ' ');
    s += t;
}

// Ends a row of the listing without the blanks that padded its columns.
void terminaLinha(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    s += '\n';
}

}  // namespace

std::string textoListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                                  const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                                  std::span<const ForaDe1252NaLinha> foraDe1252) {
    std::string texto;
    produzListagemMontagem(maquina, linhas, gravacao, diagnosticos, simbolos, foraDe1252,
                           [&](std::string_view parte) { texto += parte; });
    return texto;
}

void produzListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                            const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                            std::span<const ForaDe1252NaLinha> foraDe1252, const RecebeParte& recebe) {
    const std::size_t digitosEndereco = maquina.tamanhoMemoria > 256 ? 4 : 2;
    const std::size_t larguraNumero = std::max<std::size_t>(4, decimal(static_cast<int64_t>(linhas.size())).size());
    const std::string recuo(larguraNumero + 2, ' ');

    // The messages of each line, in the order they were reported; the rest go after the lines.
    const auto& mensagens = diagnosticos.mensagens;
    std::vector<std::size_t> ordem(mensagens.size());
    std::vector<std::size_t> linhaDe(ordem.size());
    for (std::size_t j = 0; j < ordem.size(); ++j) {
        ordem[j] = j;
        const int64_t n = mensagens[j].linha;
        linhaDe[j] =
            n >= 1 && static_cast<uint64_t>(n) <= linhas.size() ? static_cast<std::size_t>(n) : linhas.size() + 1;
    }
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return linhaDe[a] < linhaDe[b]; });
    std::size_t proximaMensagem = 0;
    auto mensagensAte = [&](std::size_t numero, std::string& s) {
        for (; proximaMensagem < ordem.size() && linhaDe[ordem[proximaMensagem]] <= numero; ++proximaMensagem) {
            s += recuo;
            paraUtf8Em(linhaMensagem(mensagens[ordem[proximaMensagem]]), s);
            s += '\n';
        }
    };

    std::string s;
    s.reserve(tamanhoParte + 4096);
    std::string linha;
    std::size_t proximoFora = 0;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        // This line's characters outside Windows-1252.
        const auto numero = static_cast<int64_t>(k);
        while (proximoFora < foraDe1252.size() && foraDe1252[proximoFora].indiceLinha < numero) ++proximoFora;
        std::size_t fimFora = proximoFora;
        while (fimFora < foraDe1252.size() && foraDe1252[fimFora].indiceLinha == numero) ++fimFora;
        const auto foraDaLinha = foraDe1252.subspan(proximoFora, fimFora - proximoFora);
        const bool gravada = k < gravacao.numLinhas();
        const GravacaoLinhas::Bytes bytes = gravada ? gravacao.bytesDaLinha(k) : GravacaoLinhas::Bytes{};
        // One row per run of bytes at consecutive addresses (tamanhoFileiraListagem); the first one holds the text.
        std::size_t j = 0;
        do {
            linha.clear();
            alinhaDireita(linha, j == 0 ? decimal(static_cast<int64_t>(k + 1)) : std::string(), larguraNumero);
            linha += "  ";
            std::size_t n = 0;
            if (j < bytes.size()) {
                hexa(linha, bytes[j].endereco, digitosEndereco);
                linha += "  ";
                n = tamanhoFileiraListagem(bytes, j);
                for (std::size_t i = 0; i < n; ++i) {
                    if (i > 0) linha += ' ';
                    hexa(linha, bytes[j + i].valor, 2);
                }
                linha.append(larguraBytes - (n * 3 - 1), ' ');
            } else if (gravada && gravacao.linhaEm(k).mudaEndereco) {
                hexa(linha, static_cast<uint64_t>(gravacao.linhaEm(k).endereco), digitosEndereco);
                linha.append(2 + larguraBytes, ' ');
            } else {
                linha.append(digitosEndereco + 2 + larguraBytes, ' ');
            }
            if (j == 0) {
                linha += "  ";
                paraUtf8DigitadoEm(linhas[k], foraDaLinha, linha);
            }
            terminaLinha(linha);
            s += linha;
            j += n;
        } while (j < bytes.size());
        mensagensAte(k + 1, s);
        if (s.size() >= tamanhoParte) {
            recebe(s);
            s.clear();
        }
    }
    mensagensAte(linhas.size() + 1, s);

    // The symbols by name, with their values in hexadecimal and decimal.
    std::vector<const tipoSimbolo*> porNome;
    for (const auto& simbolo : simbolos.linhas()) porNome.push_back(&simbolo);
    std::sort(porNome.begin(), porNome.end(),
              [](const tipoSimbolo* a, const tipoSimbolo* b) { return a->nome < b->nome; });
    std::size_t larguraNome = 4;
    for (const auto* simbolo : porNome) larguraNome = std::max(larguraNome, simbolo->nome.size());
    s += "\n";
    paraUtf8Em("Tabela de símbolos"_w, s);
    s += "\n";
    if (porNome.empty()) {
        paraUtf8Em("(nenhum símbolo)"_w, s);
        s += "\n";
    }
    for (const auto* simbolo : porNome) {
        linha.clear();
        paraUtf8Em(simbolo->nome, linha);
        linha.append(larguraNome - simbolo->nome.size() + 2, ' ');
        if (simbolo->valor < 0) linha += '-';
        hexa(linha, static_cast<uint64_t>(simbolo->valor < 0 ? -int64_t{simbolo->valor} : simbolo->valor),
             digitosEndereco);
        linha += "  ";
        alinhaDireita(linha, decimal(simbolo->valor), 6);
        terminaLinha(linha);
        s += linha;
    }
    recebe(s);
}

std::string nomeListagemMontagem(std::string_view nomeImagem) { return trocaExtensao(nomeImagem, "lst"); }

}  // namespace brivox
