// A file descriptor that closes itself on every path out of the scope that opened it.
#pragma once

#include <unistd.h>

#include <utility>

namespace brivox::cli {

class Descritor {
public:
    Descritor() = default;
    explicit Descritor(int fd) noexcept : fd_(fd) {}
    ~Descritor() { fecha(); }
    Descritor(Descritor&& outro) noexcept : fd_(std::exchange(outro.fd_, -1)) {}
    Descritor& operator=(Descritor&& outro) noexcept {
        if (this != &outro) {
            fecha();
            fd_ = std::exchange(outro.fd_, -1);
        }
        return *this;
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;

    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    void fecha() noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

}  // namespace brivox::cli
