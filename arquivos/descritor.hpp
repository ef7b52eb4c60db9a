// A file descriptor that is closed when it leaves scope, so that no path of a writer or reader
// forgets it; fecha() closes it first when the caller must know how closing went.
#pragma once

#include <unistd.h>

namespace brivox {

class Descritor {
public:
    explicit Descritor(int fd = -1) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    Descritor(Descritor&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Descritor& operator=(Descritor&& o) noexcept {
        if (this != &o) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = o.fd_;
            o.fd_ = -1;
        }
        return *this;
    }

    int fd() const { return fd_; }
    bool aberto() const { return fd_ >= 0; }
    // close's result (0, or -1 with errno set); the descriptor is given up either way.
    int fecha() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

}  // namespace brivox
