// brivox-asm: one assembly of one source for one machine, on the same engine as the windows.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/erros_sistema.hpp"
#include "base/falha.hpp"
#include "montagem/montador.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "saidas/saida.hpp"

namespace {

constexpr int saidaFalha = 2;

void escreve(std::FILE* f, const std::string& s) { std::fwrite(s.data(), 1, s.size(), f); }

void falha(const std::string& textoUtf8) { escreve(stderr, "brivox-asm: " + textoUtf8 + "\n"); }

std::string minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// -m, or the source's extension: .ped PELVO, .kod KOSTIL, anything else VIRLO (the window's default).
int indiceMaquina(const std::string& nome, const std::string& fonte) {
    if (!nome.empty()) {
        const std::string n = minusculas(nome);
        for (const auto* m : brivox::maquinas())
            if (minusculas(std::string(m->chave)) == n) return m->indiceSeletor;
        return -1;
    }
    const std::string f = minusculas(fonte);
    auto termina = [&](const char* ext) { return f.size() >= 4 && f.compare(f.size() - 4, 4, ext) == 0; };
    if (termina(".ped")) return brivox::maquinaPelvo.indiceSeletor;
    if (termina(".kod")) return brivox::maquinaKostil.indiceSeletor;
    return brivox::maquinaVirlo.indiceSeletor;
}

// A regular file is read into a buffer of its size, taken once; the byte past it only sees the
// end of the file (or that it grew). A pipe's buffer grows by doubling.
bool leTudo(int fd, std::string& bytes) {
    struct stat st {};
    std::size_t tamanho = 1 << 16;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) tamanho = static_cast<std::size_t>(st.st_size) + 1;
    bytes.resize(tamanho);
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == bytes.size()) bytes.resize(2 * bytes.size());
        const ssize_t n = ::read(fd, bytes.data() + lidos, bytes.size() - lidos);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        lidos += static_cast<std::size_t>(n);
    }
    bytes.resize(lidos);
    return true;
}

bool leFonte(const std::string& fonte, std::string& bytes) {
    if (fonte == "-") {
        if (!leTudo(STDIN_FILENO, bytes)) {
            const int codigo = errno;
            falha("não foi possível ler a entrada padrão: " + brivox::textoErroSistema(codigo));
            return false;
        }
        return true;
    }
    const int fd = ::open(fonte.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !leTudo(fd, bytes)) {
        const int codigo = errno;
        falha("não foi possível ler " + fonte + ": " + brivox::textoErroSistema(codigo));
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Standard output in blocks of about 64 KB: a write each, and never all the text held at once.
class Saida {
public:
    Saida() { texto_.reserve(bloco + 256); }
    ~Saida() { esvazia(); }
    std::string& texto() { return texto_; }
    void talvezEsvazie() {
        if (texto_.size() >= bloco) esvazia();
    }
    void esvazia() {
        escreve(stdout, texto_);
        texto_.clear();
    }

private:
    static constexpr std::size_t bloco = 1 << 16;
    std::string texto_;
};

void escreveMensagens(const brivox::Diagnosticos& d) {
    Saida s;
    for (const auto& l : d.linhas) {
        brivox::paraUtf8Em(l, s.texto());
        s.texto() += '\n';
        s.talvezEsvazie();
    }
}

// Decimal, or upper-case hexadecimal without leading zeros (as printf's %d and %X).
void acrescentaNumero(std::string& s, unsigned v, bool hexa) {
    char num[8];
    char* fim = std::to_chars(num, num + sizeof num, v, hexa ? 16 : 10).ptr;
    for (char* c = num; c < fim; ++c) *c = brivox::maiuscula(*c);
    s.append(num, fim);
}

void escreveMapa(const brivox::Memoria& memoria, int indice, bool hexa) {
    // The map window's rows follow the selector: all 65536 addresses for VIRLO, 256 otherwise.
    const unsigned linhas = indice == brivox::maquinaVirlo.indiceSeletor ? 65536 : 256;
    Saida s;
    s.texto() = "End.\tValor\n";
    for (unsigned a = 0; a < linhas; ++a) {
        acrescentaNumero(s.texto(), a, hexa);
        s.texto() += '\t';
        acrescentaNumero(s.texto(), memoria.le(a), hexa);
        s.texto() += '\n';
        s.talvezEsvazie();
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Montador de Brivox Multi Assembler para TORVIK, PELVO, KOSTIL e VIRLO.", "brivox-asm"};
    std::string maquina, imagem, mapa, fonte;
    app.add_option("-m,--machine", maquina, "máquina alvo: torvik, pelvo, kostil ou virlo");
    app.add_option("-o,--output", imagem, "arquivo de imagem de memória (a listagem fica ao lado, .map)");
    app.add_option("--memory-map", mapa, "mostra o mapa de memória: hex ou dec")
        ->check(CLI::IsMember({"hex", "dec"}));
    app.add_option("SOURCE", fonte, "arquivo fonte, ou - para a entrada padrão")->required();
    app.set_version_flag("--version", std::string("brivox-asm ") + BRIVOX_VERSAO);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        falha(e.what());
        falha("use --help para ver as opções");
        return saidaFalha;
    }

    const int indice = indiceMaquina(maquina, fonte);
    if (indice < 0) {
        falha("máquina desconhecida: " + maquina + " (use torvik, pelvo, kostil ou virlo)");
        return saidaFalha;
    }

    std::string bytes;
    if (!leFonte(fonte, bytes)) return saidaFalha;
    std::vector<brivox::CaractereForaDe1252> fora;
    brivox::deUtf8FonteNoLugar(bytes, &fora);
    const std::string texto = std::move(bytes);
    const auto linhas = brivox::divideLinhas(texto);
    const auto foraDe1252 = brivox::foraDe1252PorLinha(texto, linhas, fora);

    brivox::Estado estado;
    if (fonte != "-") estado.nomeArquivoFonte = fonte;
    if (!imagem.empty())
        estado.nomeArquivoMem = imagem;
    else if (fonte != "-")
        estado.nomeArquivoMem = brivox::derivaNomeArquivoMem(fonte);

    try {
        brivox::montar(estado, linhas, indice, foraDe1252);
    } catch (const brivox::FalhaMontagem& e) {
        escreveMensagens(estado.diagnosticos);
        std::fflush(stdout);
        falha(brivox::paraUtf8(e.what()));
        return saidaFalha;
    }
    escreveMensagens(estado.diagnosticos);
    if (!mapa.empty()) escreveMapa(estado.memoria, indice, mapa == "hex");
    // A large block goes straight to the file and fails there: fflush alone would not say so.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int codigo = errno;
        falha("não foi possível escrever na saída padrão: " + brivox::textoErroSistema(codigo));
        return saidaFalha;
    }
    return estado.diagnosticos.numErros == 0 ? 0 : 1;
}
