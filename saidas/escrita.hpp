// Output files are written whole or not at all: into a temporary file in the same folder, renamed
// over the old file only when complete.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace brivox {

// Throws FalhaMontagem naming the path when the file cannot be created or written; the previous
// file, if any, stays as it was and no temporary file is left behind.
void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo);

// While one lives, the old files that escreveArquivoInteiro replaces (from any thread) are let go
// by threads of its own, after the rename, instead of inside it. Letting go of the last name of a
// file frees its blocks, and on a disk mounted with online discard the kernel waits for the device
// there, up to a millisecond a file, holding the folder: a run that replaces thousands of files
// overlaps those waits with its own work and with each other. The new files are in place when
// escreveArquivoInteiro returns, as without it; the destructor returns when every old file has
// been let go. At most one at a time in a process, and no escreveArquivoInteiro may be running
// when it goes.
class LiberadorSubstituidos {
public:
    explicit LiberadorSubstituidos(unsigned tarefas = 8);
    ~LiberadorSubstituidos();
    LiberadorSubstituidos(const LiberadorSubstituidos&) = delete;
    LiberadorSubstituidos& operator=(const LiberadorSubstituidos&) = delete;

    struct Fila;

private:
    std::unique_ptr<Fila> fila_;
};

}  // namespace brivox
