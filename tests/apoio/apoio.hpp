// Shared by the engine tests: a temporary folder, and one assembly of a UTF-8 source with its
// messages in UTF-8 and its files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arquivos/saidas_montagem.hpp"
#include "base/texto.hpp"
#include "maquinas/registro.hpp"
#include "montagem/montador.hpp"

namespace apoio {

// Owns a folder of its own for as long as the object lives; the destructor removes it with
// whatever the test left inside.
class PastaTemporaria {
public:
    PastaTemporaria() {
        // mkdtemp overwrites the six X in place to make the name unique, so the template has to be
        // a writable string.
        std::string modelo = (std::filesystem::temp_directory_path() / "brivox-teste-XXXXXX").string();
        caminho_ = ::mkdtemp(modelo.data());
    }
    ~PastaTemporaria() {
        std::error_code ec;
        // The error_code overload reports a failed removal without a filesystem_error, which must
        // not leave a destructor.
        std::filesystem::remove_all(caminho_, ec);
    }
    // A copy would hold the same path, and the first of the two destroyed would delete the folder
    // under the other.
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    std::string operator/(std::string_view nome) const { return caminho_ + "/" + std::string(nome); }
    const std::string& caminho() const { return caminho_; }

private:
    std::string caminho_;
};

// Binary mode keeps CR LF and zero bytes as stored. A file that cannot be opened reads as an empty
// string.
inline std::string leArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline void gravaArquivo(const std::string& caminho, std::string_view bytes) {
    std::ofstream f(caminho, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> mensagensUtf8(const brivox::Diagnosticos& d) {
    std::vector<std::string> r;
    for (const auto& l : linhasMensagens(d)) r.push_back(brivox::paraUtf8(l));
    return r;
}

// One assembly of a source given in UTF-8, its files written into a temporary folder, as the edges
// run it.
struct Montagem {
    // Declared first, so it exists before the other members and is destroyed after them; the
    // written files stay readable while the Montagem lives.
    PastaTemporaria pasta;
    std::unique_ptr<brivox::Estado> estado = std::make_unique<brivox::Estado>();
    std::string texto;
    std::vector<std::string> mensagens;

    Montagem(std::string_view fonteUtf8, int indiceSeletor) {
        brivox::DestinoSaidas destino;
        destino.nomeArquivoMem = pasta / "prog.mem";
        texto = fonteUtf8;
        std::vector<brivox::CaractereForaDe1252> fora;
        // The order matters: the conversion rewrites texto in place and notes in fora what did not
        // fit, the lines are cut from the converted text, and foraDe1252PorLinha needs all three.
        brivox::deUtf8FonteNoLugar(texto, &fora);
        const auto linhas = brivox::divideLinhas(texto);
        brivox::montaEGrava(*estado, linhas, indiceSeletor, brivox::foraDe1252PorLinha(texto, linhas, fora), destino);
        mensagens = mensagensUtf8(estado->diagnosticos);
    }
    int32_t erros() const { return estado->diagnosticos.numErros; }
    uint8_t byte(int64_t a) const { return estado->memoria.le(a); }
    // Reads n cells from address de on; an n of 0 or less gives an empty vector.
    std::vector<int> bytes(int64_t de, int64_t n) const {
        std::vector<int> r;
        for (int64_t a = de; a < de + n; ++a) r.push_back(estado->memoria.le(a));
        return r;
    }
    // True only when both files exist; prog.map is the name nomeListagem derives from prog.mem.
    bool gravouArquivos() const {
        return std::filesystem::exists(pasta / "prog.mem") && std::filesystem::exists(pasta / "prog.map");
    }
};

// Selector indices, as montar takes them.
inline const int pelvo = brivox::maquinaPelvo.indiceSeletor, kostil = brivox::maquinaKostil.indiceSeletor,
                 virlo = brivox::maquinaVirlo.indiceSeletor, torvik = brivox::maquinaTorvik.indiceSeletor;

}  // namespace apoio
