/*
 * Settles what a source's report says around the assembly itself: input that is not text, a result
 * that differs from the reference, and outputs of a batch that would overwrite one another or
 * another source. The batch check works on names alone, through one key per file, and gives one
 * Recusa per source in the order of the options. relatoRecusado then turns such a refusal into a
 * finished report without assembling.
 */
#include "cli/entregas.hpp"

#include <filesystem>
#include <map>
#include <system_error>

#include "base/fonte.hpp"
#include "base/texto.hpp"
#include "saidas/listagem_montagem.hpp"
#include "saidas/saida.hpp"

namespace brivox::cli {

namespace {

namespace fs = std::filesystem;

// The same file under two spellings ("a.vid", "./a.vid", through a linked folder) gives the same
// key. Each folder is resolved once: a grader's thousand sources sit in a few folders.
class ChavesArquivo {
public:
    // "a.vid" has the parent "" and "./a.vid" the parent ".": two entries in pastas_, both
    // resolved to the current folder, hence one key. Only the folder is resolved; the file name is
    // kept as spelled.
    std::string chave(const std::string& caminho) {
        const fs::path p(caminho);
        const auto [pasta, nova] = pastas_.try_emplace(p.parent_path().string());
        if (nova) {
            std::error_code ec;
            const fs::path absoluta = fs::absolute(pasta->first.empty() ? fs::path(".") : fs::path(pasta->first), ec);
            fs::path canonica = fs::weakly_canonical(absoluta, ec);
            if (ec) canonica = absoluta.lexically_normal();
            pasta->second = canonica.string();
        }
        return pasta->second + "/" + p.filename().string();
    }

private:
    std::map<std::string, std::string> pastas_;
};

}  // namespace

// True means the text is accepted and r is left as it was; on false, r already holds the whole
// failure.
bool recusaSeNaoTexto(Relato& r, std::string_view bytes, Repartidor* repartidor) {
    if (ehTextoFonte(bytes, repartidor)) return true;
    r.codigoFalha = CodigoMensagem::fonteNaoTexto;
    r.falha = paraUtf8(mensagemFonteNaoTexto()) + ": " + (r.fonte == "-" ? "a entrada padrão" : r.fonte);
    r.falhaNomeiaFonte = true;
    r.status = statusFalha;
    return false;
}

void comparaComReferencia(const Referencia& referencia, const Memoria& memoria, Relato& r) {
    r.comparacao = compara(referencia, *r.maquina, memoria);
    // max keeps a worse status that the report already has; a difference only raises it to 1.
    if (r.comparacao->resultado != ResultadoComparacao::igual) r.status = std::max(r.status, 1);
}

// An entry with an empty texto means that the source is not refused, so each refusal must carry a
// text.
std::vector<Recusa> recusasDoLote(const Opcoes& opcoes) {
    std::vector<Recusa> recusas(opcoes.fontes.size());
    if (!opcoes.varias() || opcoes.semArquivos) return recusas;
    ChavesArquivo chaves;
    struct Dona {
        std::size_t fonte;
        std::string nome;  // as this source spells it
    };
    std::map<std::string, std::size_t> fontes;
    std::map<std::string, Dona> saidas;
    // A source named twice keeps its first index, as emplace does not replace.
    for (std::size_t i = 0; i < opcoes.fontes.size(); ++i) fontes.emplace(chaves.chave(opcoes.fontes[i]), i);
    auto recusa = [&](std::size_t i, CodigoMensagem codigo, std::string texto) {
        // The first reason found for a source stays; later conflicts do not overwrite it.
        if (recusas[i].texto.empty()) recusas[i] = {codigo, std::move(texto)};
    };
    for (std::size_t i = 0; i < opcoes.fontes.size(); ++i) {
        const std::string& fonte = opcoes.fontes[i];
        const std::string imagem = imagemDaFonte(opcoes, fonte, maquinaDaFonte(opcoes, fonte));
        std::vector<std::string> saidasDaFonte{imagem, nomeListagem(imagem)};
        if (opcoes.listagem) saidasDaFonte.push_back(nomeListagemMontagem(imagem));
        for (const std::string& saida : saidasDaFonte) {
            const std::string chave = chaves.chave(saida);
            if (const auto f = fontes.find(chave); f != fontes.end() && f->second != i)
                recusa(i, CodigoMensagem::saidaSobreOutroFonte,
                       fonte + " gravaria " + saida + " sobre o fonte " + opcoes.fontes[f->second]);
            // The first source to claim a key owns it. If sources 0 and 1 both give x, source 1
            // finds Dona 0 and both are refused; a source 2 giving x is refused as well, while
            // source 0 keeps its first text. Keys repeated within one source are no conflict.
            const auto [s, nova] = saidas.try_emplace(chave, Dona{i, saida});
            if (nova || s->second.fonte == i) continue;
            const std::string& outra = opcoes.fontes[s->second.fonte];
            recusa(i, CodigoMensagem::saidasEmConflito, fonte + " e " + outra + " gravariam o mesmo arquivo " + saida);
            recusa(s->second.fonte, CodigoMensagem::saidasEmConflito,
                   outra + " e " + fonte + " gravariam o mesmo arquivo " + s->second.nome);
        }
    }
    return recusas;
}

Relato relatoRecusado(const std::string& fonte, const Opcoes& opcoes, const Recusa& recusa) {
    Relato r;
    r.fonte = fonte;
    // Filled in although nothing was assembled, so the report still tells the machine.
    r.maquina = &maquinaDaFonte(opcoes, fonte);
    r.status = statusFalha;
    r.codigoFalha = recusa.codigo;
    r.falha = recusa.texto;
    r.falhaNomeiaFonte = true;
    return r;
}

}  // namespace brivox::cli
