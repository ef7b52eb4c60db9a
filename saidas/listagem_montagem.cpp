#include "saidas/listagem_montagem.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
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

// Text wider than the column is kept whole and pushes the rest of the row to the right.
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
// The messages come in two stretches: the first numAntes, in any order of lines (sorted here once),
// and those after, which pass 2 reported at each line as it went, in the order of the lines. A
// line's messages are the first stretch's, then the second's, each in the order reported. While
// pass 2 runs, a run of lines reads only the record's and the messages' part finished before it.
class Fileiras {
public:
    Fileiras(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
             const std::vector<Mensagem>& mensagens, std::size_t numAntes,
             std::span<const ForaDe1252NaLinha> foraDe1252)
        : linhas_(linhas),
          gravacao_(gravacao),
          mensagens_(mensagens),
          foraDe1252_(foraDe1252),
          digitosEndereco_(maquina.tamanhoMemoria > 256 ? 4 : 2),
          larguraNumero_(std::max<std::size_t>(4, decimal(static_cast<int64_t>(linhas.size())).size())),
          recuo_(larguraNumero_ + 2, ' '),
          numAntes_(numAntes),
          ordem_(numAntes),
          linhaDe_(numAntes) {
        // The messages of each line, in the order they were reported; the rest go after the lines.
        for (std::size_t j = 0; j < ordem_.size(); ++j) {
            ordem_[j] = j;
            linhaDe_[j] = linhaDe(mensagens_[j]);
        }
        std::stable_sort(ordem_.begin(), ordem_.end(),
                         [&](std::size_t a, std::size_t b) { return linhaDe_[a] < linhaDe_[b]; });
    }

    // The rows of the lines [de, ate), each followed by the messages of its number, of the record
    // as it was at the mark and of the first numMensagens messages.
    void escreve(std::size_t de, std::size_t ate, Partes& partes, const GravacaoLinhas::Marca& marca,
                 std::size_t numMensagens) const;
    // The messages of no line, which follow the lines.
    void escreveSemLinha(Partes& partes) const {
        std::string s;
        for (std::size_t j = primeiraMensagemDe(linhas_.size() + 1); j < ordem_.size(); ++j)
            escreveMensagem(mensagens_[ordem_[j]], partes, s);
        for (std::size_t j = numAntes_; j < mensagens_.size(); ++j)
            if (linhaDe(mensagens_[j]) > linhas_.size()) escreveMensagem(mensagens_[j], partes, s);
    }

private:
    // The message's line number, or one past the last line for a message of none.
    std::size_t linhaDe(const Mensagem& m) const {
        return m.linha >= 1 && static_cast<uint64_t>(m.linha) <= linhas_.size() ? static_cast<std::size_t>(m.linha)
                                                                                : linhas_.size() + 1;
    }
    // The first message (in ordem_) of the line numbered numero or after.
    std::size_t primeiraMensagemDe(std::size_t numero) const {
        return static_cast<std::size_t>(
            std::partition_point(ordem_.begin(), ordem_.end(), [&](std::size_t j) { return linhaDe_[j] < numero; }) -
            ordem_.begin());
    }
    void escreveMensagem(const Mensagem& m, Partes& partes, std::string& s) const {
        s = recuo_;
        paraUtf8Em(linhaMensagem(m), s);
        s += '\n';
        partes.acrescenta(s);
    }
    // The messages from proxima on of the lines up to numero; the next one's index.
    std::size_t mensagensAte(std::size_t proxima, std::size_t numero, Partes& partes, std::string& s) const {
        for (; proxima < ordem_.size() && linhaDe_[ordem_[proxima]] <= numero; ++proxima)
            escreveMensagem(mensagens_[ordem_[proxima]], partes, s);
        return proxima;
    }

    const Linhas& linhas_;
    const GravacaoLinhas& gravacao_;
    const std::vector<Mensagem>& mensagens_;
    std::span<const ForaDe1252NaLinha> foraDe1252_;
    const std::size_t digitosEndereco_, larguraNumero_;
    const std::string recuo_;
    const std::size_t numAntes_;
    std::vector<std::size_t> ordem_, linhaDe_;
};

void Fileiras::escreve(std::size_t de, std::size_t ate, Partes& partes, const GravacaoLinhas::Marca& marca,
                       std::size_t numMensagens) const {
    const auto foraDe1252 = foraDe1252_;
    std::size_t proximoFora = static_cast<std::size_t>(
        std::partition_point(foraDe1252.begin(), foraDe1252.end(),
                             [&](const ForaDe1252NaLinha& c) { return c.indiceLinha < static_cast<int64_t>(de); }) -
        foraDe1252.begin());
    std::size_t proximaMensagem = primeiraMensagemDe(de + 1);
    // The second stretch's first message of these lines.
    const Mensagem* const mensagens = mensagens_.data();
    std::size_t proximaDepois = static_cast<std::size_t>(
        std::partition_point(mensagens + numAntes_, mensagens + numMensagens,
                             [&](const Mensagem& m) { return m.linha < static_cast<int64_t>(de + 1); }) -
        mensagens);
    // The record's buffers, whose places are read once: pass 2 may be recording the lines after.
    const GravacaoLinhas::Vista gravacao = gravacao_.vista(marca);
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
        const bool gravada = k < gravacao.numLinhas();
        const GravacaoLinhas::Bytes bytes = gravada ? gravacao.bytesDaLinha(k) : GravacaoLinhas::Bytes{};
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
            } else if (gravada && gravacao.linhaEm(k).mudaEndereco) {
                const char* w = hexaEm(endereco, static_cast<uint64_t>(gravacao.linhaEm(k).endereco), digitosEndereco);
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
        for (; proximaDepois < numMensagens && mensagens[proximaDepois].linha <= static_cast<int64_t>(k + 1);
             ++proximaDepois)
            escreveMensagem(mensagens[proximaDepois], partes, s);
        contador.avanca();
    }
}

// The lines a job of a listing spread over threads makes at a time; the runs are handed over in
// order, so a thread whose run is ready waits only for those before it.
constexpr std::size_t linhasPorTrecho = 2048;
// The most threads that make rows: the writer, at about 2 GB/s, is what bounds a large listing, and
// each thread more only holds one more run's text in memory (on the million-line benchmark, 4 of
// them and runs of 2,048 lines keep the peak 1.3 MB lower than 8 and 4,096, in the same time).
constexpr std::size_t maisFazendoFileiras = 4;

// A thread that waits for its turn leaves off when another has failed.
struct Interrompida {};

// The rows of the lines in runs of linhasPorTrecho, made at once by the threads that call trabalha,
// each run as soon as its lines are final (prontas), and handed to recebe in order. The first
// failure stops them all and is kept for lancaFalha.
class Trechos {
public:
    Trechos(const Fileiras& fileiras, std::size_t numLinhas, const RecebeParte& recebe, GuardaCrescimento* guarda)
        : fileiras_(fileiras),
          recebe_(recebe),
          guarda_(guarda),
          numLinhas_(numLinhas),
          numTrechos_((numLinhas + linhasPorTrecho - 1) / linhasPorTrecho) {}

    // The lines before `linhas` are final, as the record was at the mark and with so many messages.
    void prontas(std::size_t linhas, const GravacaoLinhas::Marca& marca, std::size_t numMensagens) {
        {
            std::lock_guard trava(m_);
            prontas_ = linhas;
            marca_ = marca;
            numMensagens_ = numMensagens;
        }
        mudou_.notify_all();
    }
    // No run that has not begun will.
    void para() {
        {
            std::lock_guard trava(m_);
            parado_ = true;
        }
        mudou_.notify_all();
    }

    void trabalha() {
        // The threads past the most leave the runs to the others, which go on until none is left.
        if (entraram_.fetch_add(1) >= maisFazendoFileiras) return;
        std::size_t trecho = 0;
        const RecebeParte naVez = [&](ParteTexto& parte) {
            {
                std::unique_lock trava(m_);
                mudou_.wait(trava, [&] { return vez_ == trecho || parado_; });
                if (parado_) throw Interrompida{};
            }
            recebe_(parte);
        };
        Partes partes(naVez);
        try {
            while ((trecho = proximo_.fetch_add(1)) < numTrechos_) {
                const std::size_t de = trecho * linhasPorTrecho, ate = std::min(numLinhas_, de + linhasPorTrecho);
                GravacaoLinhas::Marca marca;
                std::size_t numMensagens = 0;
                {
                    std::unique_lock trava(m_);
                    mudou_.wait(trava, [&] { return prontas_ >= ate || parado_; });
                    if (parado_) return;
                    marca = marca_;
                    numMensagens = numMensagens_;
                }
                {
                    std::optional<GuardaCrescimento::Leitura> leitura;
                    if (guarda_) leitura.emplace(*guarda_);
                    fileiras_.escreve(de, ate, partes, marca, numMensagens);
                }
                partes.entrega();
                {
                    std::lock_guard trava(m_);
                    vez_ = trecho + 1;
                }
                mudou_.notify_all();
            }
        } catch (const Interrompida&) {
            return;
        } catch (...) {
            {
                std::lock_guard trava(m_);
                if (!falha_) falha_ = std::current_exception();
                parado_ = true;
            }
            mudou_.notify_all();
        }
    }

    void lancaFalha() {
        std::lock_guard trava(m_);
        if (falha_) std::rethrow_exception(falha_);
    }

private:
    const Fileiras& fileiras_;
    const RecebeParte& recebe_;
    GuardaCrescimento* const guarda_;
    const std::size_t numLinhas_, numTrechos_;
    std::atomic<std::size_t> proximo_{0}, entraram_{0};
    // Under m_: how far the lines are final, the turn of the run to be handed over, whether the
    // runs stopped and why.
    std::mutex m_;
    std::condition_variable mudou_;
    std::size_t prontas_ = 0, numMensagens_ = 0, vez_ = 0;
    GravacaoLinhas::Marca marca_;
    bool parado_ = false;
    std::exception_ptr falha_;
};

// The symbols by name, with their values in hexadecimal and decimal: the listing's end.
void escreveSimbolos(const DescricaoMaquina& maquina, const TabelaSimbolos& simbolos, Partes& partes) {
    const std::size_t digitosEndereco = maquina.tamanhoMemoria > 256 ? 4 : 2;
    std::string s;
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
}
}  // namespace

void produzListagemMontagem(const DescricaoMaquina& maquina, const Linhas& linhas, const GravacaoLinhas& gravacao,
                            const Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                            std::span<const ForaDe1252NaLinha> foraDe1252, const RecebeParte& recebe,
                            Repartidor* repartidor) {
    const std::size_t numMensagens = diagnosticos.mensagens.size();
    const Fileiras fileiras(maquina, linhas, gravacao, diagnosticos.mensagens, numMensagens, foraDe1252);
    Partes partes(recebe);
    if (partesPara(repartidor, linhas.size(), linhasPorTrecho) > 1) {
        Trechos trechos(fileiras, linhas.size(), recebe, nullptr);
        trechos.prontas(linhas.size(), gravacao.marca(), numMensagens);
        repartidor->executa(repartidor->vias(), [&](std::size_t) { trechos.trabalha(); });
        trechos.lancaFalha();
    } else {
        fileiras.escreve(0, linhas.size(), partes, gravacao.marca(), numMensagens);
    }
    fileiras.escreveSemLinha(partes);
    escreveSimbolos(maquina, simbolos, partes);
    partes.entrega();
}

struct ListagemEmCurso::Andamento {
    const DescricaoMaquina& maquina;
    const Linhas& linhas;
    GravacaoLinhas& gravacao;
    Diagnosticos& diagnosticos;
    const TabelaSimbolos& simbolos;
    std::span<const ForaDe1252NaLinha> foraDe1252;
    const RecebeParte recebe;  // a copy: the caller's may be a temporary
    GuardaCrescimento guarda{};
    // Made at pass 2's first word, under m (read by the threads once set).
    std::mutex m{};
    std::condition_variable comecou{};
    std::optional<Fileiras> fileiras{};
    std::optional<Trechos> trechos{};
    bool parado = false;
};

ListagemEmCurso::ListagemEmCurso(const DescricaoMaquina& maquina, const Linhas& linhas, GravacaoLinhas& gravacao,
                                 Diagnosticos& diagnosticos, const TabelaSimbolos& simbolos,
                                 std::span<const ForaDe1252NaLinha> foraDe1252, const RecebeParte& recebe)
    : a_(new Andamento{maquina, linhas, gravacao, diagnosticos, simbolos, foraDe1252, recebe}) {
    gravacao.guarda(&a_->guarda);
    diagnosticos.guarda = &a_->guarda;
}

ListagemEmCurso::~ListagemEmCurso() {
    a_->gravacao.guarda(nullptr);
    a_->diagnosticos.guarda = nullptr;
}

void ListagemEmCurso::prontas(std::size_t linhas) {
    Andamento& a = *a_;
    if (!a.trechos) {
        // The messages so far are pass 1's: every one after comes of pass 2, line by line.
        std::lock_guard trava(a.m);
        a.fileiras.emplace(a.maquina, a.linhas, a.gravacao, a.diagnosticos.mensagens, a.diagnosticos.mensagens.size(),
                           a.foraDe1252);
        a.trechos.emplace(*a.fileiras, a.linhas.size(), a.recebe, &a.guarda);
    }
    a.comecou.notify_all();
    a.trechos->prontas(linhas, a.gravacao.marca(), a.diagnosticos.mensagens.size());
}

void ListagemEmCurso::trabalha() {
    Andamento& a = *a_;
    {
        std::unique_lock trava(a.m);
        a.comecou.wait(trava, [&] { return a.trechos || a.parado; });
        if (!a.trechos) return;
    }
    a.trechos->trabalha();
}

void ListagemEmCurso::termina(bool inteiro) {
    Andamento& a = *a_;
    {
        std::lock_guard trava(a.m);
        a.parado = !inteiro;
    }
    a.comecou.notify_all();
    if (!a.trechos) return;
    if (inteiro)
        a.trechos->prontas(a.linhas.size(), a.gravacao.marca(), a.diagnosticos.mensagens.size());
    else
        a.trechos->para();
}

void ListagemEmCurso::conclui(Repartidor* repartidor) {
    Andamento& a = *a_;
    if (!a.trechos)
        return produzListagemMontagem(a.maquina, a.linhas, a.gravacao, a.diagnosticos, a.simbolos, a.foraDe1252,
                                      a.recebe, repartidor);
    // The runs the threads left, if any.
    a.trechos->trabalha();
    a.trechos->lancaFalha();
    Partes partes(a.recebe);
    a.fileiras->escreveSemLinha(partes);
    escreveSimbolos(a.maquina, a.simbolos, partes);
    partes.entrega();
}

// "prog.mem" and "prog" both give "prog.lst"; an empty name gives just ".lst".
std::string nomeListagemMontagem(std::string_view nomeImagem) { return trocaExtensao(nomeImagem, "lst"); }

}  // namespace brivox
