// Runs the built brivox-asm as a shell would, and keeps what it printed and its exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../apoio/apoio.hpp"

extern char** environ;

namespace execucao {

struct Execucao {
    int status = -1;
    std::string saida, erros;
};

// A fixture of tests/data/nucleo.
inline std::string dados(const std::string& nome) { return std::string(BRIVOX_DADOS_TESTE) + "/nucleo/" + nome; }

// Runs brivox-asm with the arguments in the folder `pasta`, standard input from `entrada` (or from
// the file `entradaDe` when given); standard output to `saidaPadrao` when given. `comando`: a
// program and its arguments that run brivox-asm in their turn (setpriv, to run it as another user).
inline Execucao roda(const std::vector<std::string>& args, const std::string& pasta, const std::string& entrada = "",
                     const char* saidaPadrao = nullptr, const char* entradaDe = nullptr,
                     const std::vector<std::string>& comando = {}) {
    const std::string arqEntrada = pasta + "/.stdin", arqSaida = pasta + "/.stdout", arqErros = pasta + "/.stderr";
    apoio::gravaArquivo(arqEntrada, entrada);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 0, entradaDe ? entradaDe : arqEntrada.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 1, saidaPadrao ? saidaPadrao : arqSaida.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acoes, 2, arqErros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&acoes, pasta.c_str());
    std::vector<std::string> todos = comando;
    todos.push_back(BRIVOX_ASM);
    todos.insert(todos.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : todos) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    Execucao r;
    if (posix_spawn(&pid, todos.front().c_str(), &acoes, nullptr, argv.data(), environ) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&acoes);
    r.saida = apoio::leArquivo(arqSaida);
    r.erros = apoio::leArquivo(arqErros);
    for (const auto* f : {&arqEntrada, &arqSaida, &arqErros}) std::filesystem::remove(*f);
    return r;
}

}  // namespace execucao
