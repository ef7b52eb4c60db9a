// Output files are written whole or not at all: into a temporary file in the same folder, renamed
// over the old file only when complete.
#pragma once

#include <string>
#include <string_view>

namespace brivox {

// Throws FalhaMontagem naming the path when the file cannot be created or written; the previous
// file, if any, stays as it was and no temporary file is left behind.
void escreveArquivoInteiro(const std::string& caminho, std::string_view conteudo);

}  // namespace brivox
