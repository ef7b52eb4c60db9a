#include "saidas/listagem_montagem.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "base/texto.hpp"
#include "saidas/saida.hpp"

namespace brivox {

namespace {

constexpr std::size_t larguraBytes = bytesPorFileiraListagem * 3 - 1;
// The text is handed over in parts of about this size, so that a listing is never held whole.
constexpr std::size_t tamanhoParte = 256 * 1024;
// A row's columns before the text at their widest: a line number of 20 digits, an address of 16.
constexpr std::size_t larguraColunas = 20 + 2 + 16 + 2 + larguraBytes + 2;

// Upper-case hexadecimal with at least the given digits (at most 16), written at w; its end.
char* hexaEm(char* w, uint64_t v, std::size_t digitos) {
    constexpr const char* algarismos = "0123456789ABCDEF";
    if (digitos == 2 && v < 0x100) {  // a byte, or an address of an 8-bit machine
        w[0] = algarismos[v >> 4];
        w[1] = algarismos[v & 15];
        return w + 2;
    }
    std::size_t n = 1;
    while (n < 16 && v >> (4 * n) != 0) ++n;
    n = std::max(n, digitos);
    for (std::size_t i = n; i-- > 0; v >>= 4) w[i] = algarismos[v & 15];
    return w + n;
}

void hexa(std::string& s, uint64_t v, std::size_t digitos) {
    char num[16];
    s.append(num, static_cast<std::size_t>(hexaEm(num, v, digitos) - num));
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

// The listing's text as it is made, in a buffer handed over whenever it holds tamanhoParte bytes:
// the rows are written straight into it.
class Partes {
public:
    explicit Partes(const RecebeParte& recebe) : recebe_(recebe) {}
    // Room for n more bytes; where they go. fecha takes where the writing ended.
    char* abre(std::size_t n) {
        if (p_.sala - p_.tamanho < n) cresce(n);
        return p_.bytes.get() + p_.tamanho;
    }
    void fecha(const char* fim) {
        p_.tamanho = static_cast<std::size_t>(fim - p_.bytes.get());
        if (p_.tamanho >= tamanhoParte) entrega();
    }
    void acrescenta(std::string_view t) {
        char* w = abre(t.size());
        std::memcpy(w, t.data(), t.size());
        fecha(w + t.size());
    }
    void entrega() {
        if (p_.tamanho > 0) recebe_(p_);
        p_.tamanho = 0;
    }

private:
    void cresce(std::size_t n) {
        // Larger only for a row longer than a part; never cleared, as it is written before it is
        // read. A buffer the receiver left in place of one it took is reused alike.
        const std::size_t sala = std::max(tamanhoParte + 65536, p_.tamanho + n);
        std::unique_ptr<char[]> novo(new char[sala]);
        if (p_.tamanho > 0) std::memcpy(novo.get(), p_.bytes.get(), p_.tamanho);
        p_.bytes = std::move(novo);
        p_.sala = sala;
    }
    const RecebeParte& recebe_;
    ParteTexto p_;
};

// A line number as text, counted up a digit at a time as the lines go: no conversion a line.
class NumeroLinha {
public:
    NumeroLinha() = default;
    // Counting from the line number n (at least 1).
    explicit NumeroLinha(uint64_t n) {
        char* fim = d_ + sizeof d_;
        char* p = fim;
        do {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        n_ = static_cast<std::size_t>(fim - p);
    }
    std::string_view texto() const { return {d_ + sizeof d_ - n_, n_}; }
    void avanca() {
        std::size_t i = sizeof d_ - 1;
        while (d_[i] == '9') d_[i--] = '0';
        if (i < sizeof d_ - n_) {
            d_[i] = '1';
            ++n_;
        } else {
            ++d_[i];
        }
    }

private:
    char d_[20] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '1'};
    std::size_t n_ = 1;
};

constexpr auto brancos = [] {
    std::array<char, larguraColunas> b{};
    b.fill(' ');
    return b;
}();

}  // namespace

std::string textoListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                                  const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                                  std::span<const ForaDe1252NaLinha> foraDe1252) {
    std::string texto;
    produzListagemMontagem(maquina, linhas, gravacao, diagnosticos, simbolos, foraDe1252,
                           [&](ParteTexto& parte) { texto += parte.texto(); });
    return texto;
}

namespace {
// The lines' part of the listing: what every row reads, and the rows of a run of lines with the
// messages under them.
class Fileiras {
public:
    Fileiras(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
             const Diagnosticos& diagnosticos, std::span<const ForaDe1252NaLinha> foraDe1252)
        : linhas_(linhas),
          gravacao_(gravacao),
          mensagens_(diagnosticos.mensagens),
          foraDe1252_(foraDe1252),
          digitosEndereco_(maquina.tamanhoMemoria > 256 ? 4 : 2),
          larguraNumero_(std::max<std::size_t>(4, decimal(static_cast<int64_t>(linhas.size())).size())),
          recuo_(larguraNumero_ + 2, ' '),
          ordem_(mensagens_.size()),
          linhaDe_(mensagens_.size()) {
        // The messages of each line, in the order they were reported; the rest go after the lines.
        for (std::size_t j = 0; j < ordem_.size(); ++j) {
            ordem_[j] = j;
            const int64_t n = mensagens_[j].linha;
            linhaDe_[j] =
                n >= 1 && static_cast<uint64_t>(n) <= linhas.size() ? static_cast<std::size_t>(n) : linhas.size() + 1;
        }
        std::stable_sort(ordem_.begin(), ordem_.end(),
                         [&](std::size_t a, std::size_t b) { return linhaDe_[a] < linhaDe_[b]; });
    }

    // The rows of the lines [de, ate), each followed by the messages of its number.
    void escreve(std::size_t de, std::size_t ate, Partes& partes) const;
    // The messages of no line, which follow the lines.
    void escreveSemLinha(Partes& partes) const {
        std::string s;
        mensagensAte(primeiraMensagemDe(linhas_.size() + 1), linhas_.size() + 1, partes, s);
    }

private:
    // The first message (in ordem_) of the line numbered numero or after.
    std::size_t primeiraMensagemDe(std::size_t numero) const {
        return static_cast<std::size_t>(
            std::partition_point(ordem_.begin(), ordem_.end(), [&](std::size_t j) { return linhaDe_[j] < numero; }) -
            ordem_.begin());
    }
    // The messages from proxima on of the lines up to numero; the next one's index.
    std::size_t mensagensAte(std::size_t proxima, std::size_t numero, Partes& partes, std::string& s) const {
        for (; proxima < ordem_.size() && linhaDe_[ordem_[proxima]] <= numero; ++proxima) {
            s = recuo_;
            paraUtf8Em(linhaMensagem(mensagens_[ordem_[proxima]]), s);
            s += '\n';
            partes.acrescenta(s);
        }
        return proxima;
    }

    const Linhas& linhas_;
    const GravacaoLinhas& gravacao_;
    const std::vector<Mensagem>& mensagens_;
    std::span<const ForaDe1252NaLinha> foraDe1252_;
    const std::size_t digitosEndereco_, larguraNumero_;
    const std::string recuo_;
    std::vector<std::size_t> ordem_, linhaDe_;
};

void Fileiras::escreve(std::size_t de, std::size_t ate, Partes& partes) const {
    const auto foraDe1252 = foraDe1252_;
    std::size_t proximoFora = static_cast<std::size_t>(
        std::partition_point(foraDe1252.begin(), foraDe1252.end(),
                             [&](const ForaDe1252NaLinha& c) { return c.indiceLinha < static_cast<int64_t>(de); }) -
        foraDe1252.begin());
    std::size_t proximaMensagem = primeiraMensagemDe(de + 1);
    std::string s;
    NumeroLinha contador(de + 1);
    const std::size_t larguraNumero = larguraNumero_, digitosEndereco = digitosEndereco_;
    for (std::size_t k = de; k < ate; ++k) {
        // This line's characters outside Windows-1252.
        const auto numero = static_cast<int64_t>(k);
        while (proximoFora < foraDe1252.size() && foraDe1252[proximoFora].indiceLinha < numero) ++proximoFora;
        std::size_t fimFora = proximoFora;
        while (fimFora < foraDe1252.size() && foraDe1252[fimFora].indiceLinha == numero) ++fimFora;
        const auto foraDaLinha = foraDe1252.subspan(proximoFora, fimFora - proximoFora);
        const bool gravada = k < gravacao_.numLinhas();
        const GravacaoLinhas::Bytes bytes = gravada ? gravacao_.bytesDaLinha(k) : GravacaoLinhas::Bytes{};
        // One row per run of bytes at consecutive addresses (tamanhoFileiraListagem); the first one holds the text.
        std::size_t j = 0;
        do {
            // The columns before the text are written into a row of blanks, then the text after them.
            const std::string_view texto = j == 0 ? linhas_[k] : std::string_view();
            char* const colunas = partes.abre(larguraColunas + maiorUtf8PorByte * texto.size() + 1);
            std::memcpy(colunas, brancos.data(), larguraColunas);
            if (j == 0) {
                const std::string_view digitos = contador.texto();
                std::memcpy(colunas + larguraNumero - digitos.size(), digitos.data(), digitos.size());
            }
            char* const endereco = colunas + larguraNumero + 2;
            std::size_t largura = larguraNumero + 2 + digitosEndereco + 2 + larguraBytes;
            std::size_t n = 0;
            if (j < bytes.size()) {
                // A wider address pushes the columns after it on.
                char* w = hexaEm(endereco, bytes[j].endereco, digitosEndereco) + 2;
                largura += static_cast<std::size_t>(w - 2 - endereco) - digitosEndereco;
                n = tamanhoFileiraListagem(bytes, j);
                for (std::size_t i = 0; i < n; ++i, w += 3) hexaEm(w, bytes[j + i].valor, 2);
            } else if (gravada && gravacao_.linhaEm(k).mudaEndereco) {
                const char* w = hexaEm(endereco, static_cast<uint64_t>(gravacao_.linhaEm(k).endereco), digitosEndereco);
                largura += static_cast<std::size_t>(w - endereco) - digitosEndereco;
            }
            // The first row's two blanks before the text are the row's own.
            char* w = colunas + (j == 0 ? largura + 2 : largura);
            if (j == 0) w = paraUtf8DigitadoAte(w, texto, foraDaLinha);
            // Without the blanks that padded its columns.
            while (w > colunas && w[-1] == ' ') --w;
            *w++ = '\n';
            partes.fecha(w);
            j += n;
        } while (j < bytes.size());
        if (proximaMensagem < ordem_.size() && linhaDe_[ordem_[proximaMensagem]] <= k + 1)
            proximaMensagem = mensagensAte(proximaMensagem, k + 1, partes, s);
        contador.avanca();
    }
}

// The lines a job of a listing spread over threads makes at a time; the runs are handed over in
// order, so a thread whose run is ready waits only for those before it.
constexpr std::size_t linhasPorTrecho = 4096;

// A thread that waits for its turn leaves off when another has failed.
struct Interrompida {};

// The rows of the lines in runs of linhasPorTrecho, made at once on the threads of repartidor and
// handed to recebe in order.
void fileirasRepartidas(const Fileiras& fileiras, std::size_t numLinhas, const RecebeParte& recebe,
                        Repartidor& repartidor) {
    const std::size_t numTrechos = (numLinhas + linhasPorTrecho - 1) / linhasPorTrecho;
    std::atomic<std::size_t> proximo{0};
    // The run whose turn it is to be handed over, and whether a thread failed; a thread that waits
    // for its turn sleeps.
    std::mutex m;
    std::condition_variable passou;
    std::size_t vez = 0;
    bool falhou = false;
    repartidor.executa(repartidor.vias(), [&](std::size_t) {
        std::size_t trecho = 0;
        const RecebeParte naVez = [&](ParteTexto& parte) {
            {
                std::unique_lock trava(m);
                passou.wait(trava, [&] { return vez == trecho || falhou; });
                if (falhou) throw Interrompida{};
            }
            recebe(parte);
        };
        Partes partes(naVez);
        try {
            while ((trecho = proximo.fetch_add(1)) < numTrechos) {
                fileiras.escreve(trecho * linhasPorTrecho, std::min(numLinhas, (trecho + 1) * linhasPorTrecho), partes);
                partes.entrega();
                {
                    std::lock_guard trava(m);
                    vez = trecho + 1;
                }
                passou.notify_all();
            }
        } catch (const Interrompida&) {
            return;
        } catch (...) {
            {
                std::lock_guard trava(m);
                falhou = true;
            }
            passou.notify_all();
            throw;
        }
    });
}
}  // namespace

void produzListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                            const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                            std::span<const ForaDe1252NaLinha> foraDe1252, const RecebeParte& recebe,
                            Repartidor* repartidor) {
    const std::size_t digitosEndereco = maquina.tamanhoMemoria > 256 ? 4 : 2;
    const Fileiras fileiras(maquina, linhas, gravacao, diagnosticos, foraDe1252);
    Partes partes(recebe);
    if (partesPara(repartidor, linhas.size(), linhasPorTrecho) > 1)
        fileirasRepartidas(fileiras, linhas.size(), recebe, *repartidor);
    else
        fileiras.escreve(0, linhas.size(), partes);
    fileiras.escreveSemLinha(partes);
    std::string s;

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
    std::string linha;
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
    partes.acrescenta(s);
    partes.entrega();
}

std::string nomeListagemMontagem(std::string_view nomeImagem) { return trocaExtensao(nomeImagem, "lst"); }

}  // namespace brivox
