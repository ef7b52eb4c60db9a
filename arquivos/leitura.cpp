#include "arquivos/leitura.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace brivox {

namespace {

// A lease broken by another process's open is told by SIGIO, whose default ends the process; the
// break itself needs no answer but letting the lease go, which the assembly does when it is done.
void ignoraAvisoDoArrendamento() {
    static const bool feito = [] {
        struct sigaction ignora {};
        ignora.sa_handler = SIG_IGN;
        sigemptyset(&ignora.sa_mask);
        return ::sigaction(SIGIO, &ignora, nullptr) == 0;
    }();
    (void)feito;
}

}  // namespace

BytesFonte::~BytesFonte() { solta(); }

void BytesFonte::solta() {
    if (mapa_ != nullptr) ::munmap(mapa_, tamanho_);
    if (arrendado_ >= 0) ::fcntl(arrendado_, F_SETLEASE, F_UNLCK);
    mapa_ = nullptr;
    arrendado_ = -1;
    dados_ = nullptr;
    tamanho_ = 0;
}

bool BytesFonte::le(int fd) {
    solta();
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    const auto tamanho = regular ? static_cast<std::size_t>(st.st_size) : 0;
    // A descriptor already read into (a standard input that another program read part of) goes on
    // from where it stands, as a read does: a mapping would begin at the file's first byte.
    if (tamanho >= menorMapeado && ::lseek(fd, 0, SEEK_CUR) == 0 && mapeia(fd, tamanho)) return true;
    return leTudo(fd, tamanho);
}

bool BytesFonte::mapeia(int fd, std::size_t tamanho) {
    // The mapping saves copying the file in (the page cache's pages are the text) and the first
    // touch of a buffer's pages: on the million lines' 15.6 MB, 12 ms of read() against 1.5 ms.
    ignoraAvisoDoArrendamento();
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) return false;
    arrendado_ = fd;
    // The size under the lease, which no other process can change now.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) != tamanho) {
        solta();
        return false;
    }
    void* m = ::mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (m == MAP_FAILED) {
        solta();
        return false;
    }
    mapa_ = dados_ = static_cast<char*>(m);
    tamanho_ = tamanho;
    return true;
}

// A regular file is read into a buffer of its size, taken once; the byte past it only sees the end
// of the file (or that it grew). A pipe's buffer grows by doubling. A string's resize would clear
// the buffer first, a pass over the whole text and the first touch of its pages.
bool BytesFonte::leTudo(int fd, std::size_t tamanho) {
    const auto cresce = [this](std::size_t n) {
        std::unique_ptr<char[]> novo(new char[n]);
        if (tamanho_ > 0) std::memcpy(novo.get(), buffer_.get(), tamanho_);
        buffer_ = std::move(novo);
        sala_ = n;
        dados_ = buffer_.get();
    };
    cresce(tamanho > 0 ? tamanho + 1 : std::size_t{1} << 16);
    for (;;) {
        if (tamanho_ == sala_) cresce(2 * sala_);
        const ssize_t n = ::read(fd, buffer_.get() + tamanho_, sala_ - tamanho_);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        tamanho_ += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace brivox
