// Files are written whole or not at all: into a temporary file in the same folder, put in the old
// file's place only when complete (Substituicao says how).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "arquivos/descritor.hpp"
#include "base/parte_texto.hpp"

namespace brivox {

// Takes the old files that escreveArquivoInteiro replaces, so that they are let go outside the
// rename. Letting go of the last name of a file frees its blocks, and on a disk mounted with online
// discard the kernel waits for the device there, up to a millisecond a file, holding the folder: a
// run that replaces thousands of files may rather let them go elsewhere (cli/liberador). Called from
// whatever thread writes.
class RecebeSubstituidos {
public:
    // Whether the old file of a path in the folder is to be held open past the rename and handed to
    // recebe. Asked before every replacement in the folder.
    virtual bool seguraEm(const std::string& pasta) = 0;
    // The replaced file, open as a path only, once the new one is in its place: letting it go is
    // the receiver's from now on.
    virtual void recebe(Descritor antigo) = 0;

protected:
    ~RecebeSubstituidos() = default;
};

// How the new file takes the old one's place; with either, a reader sees the old file or the new,
// whole, never neither.
// - renomeia: a rename over it. ext4 (and btrfs) first start the new file's data to the disk there,
//   so that a crash soon after leaves one of the two whole: for what cannot be made again, the
//   student's source.
// - troca: the two names exchanged (renameat2 RENAME_EXCHANGE) and the old one removed, which skips
//   that write-out (15-43 ms of the million lines' 55.7 MB listing, a fifth of a batch of 1000 small
//   sources on ext4): for the outputs of an assembly, which the next assembly makes again should a
//   crash leave one empty. Falls back to the rename where there is no old regular file or the file
//   system cannot exchange.
enum class Substituicao { renomeia, troca };

// Throws FalhaMontagem naming the path when the file cannot be created or written; the previous
// file, if any, stays as it was and no temporary file is left behind. substituidos: who takes the
// replaced file, where it asks for it (null: it is let go here, as the new file takes its place).
void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo,
                           RecebeSubstituidos* substituidos = nullptr,
                           Substituicao substituicao = Substituicao::renomeia);

// The same for a content made in parts: produz is called once with a function that writes each part
// it is given, in order, into the temporary file, so that the whole content is never held. The
// function takes each part's buffer and leaves another (ParteTexto). A failure thrown by produz
// leaves the old file, as a failed write does.
using EscreveParte = RecebeParte;
void escreveArquivoPorPartes(const std::string& caminho, const std::function<void(const EscreveParte&)>& produz,
                             RecebeSubstituidos* substituidos = nullptr,
                             Substituicao substituicao = Substituicao::renomeia);

}  // namespace brivox
