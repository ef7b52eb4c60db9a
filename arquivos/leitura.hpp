// A source file's bytes, for an assembly that converts them in place.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace brivox {

// The bytes of a file, writable: deUtf8FonteNoLugar shortens the text where it stands.
//
// A regular file of at least menorMapeado bytes is mapped, private to the process (a page the
// conversion writes becomes the process's own), under a read lease (F_SETLEASE): while it is held,
// another process that opens the file for writing or cuts it short waits, so the text cannot change
// or end under the assembly (a mapping cut short would end the process with SIGBUS). The lease is
// let go when the object goes, or at the latest when the kernel's lease-break-time (45 s by
// default) passes after another process asked for the file. Where the lease cannot be had (a file
// already open for writing, another user's file, a file system without leases) the file is read,
// as every other file and a pipe are: into a buffer taken at the file's size without clearing it.
class BytesFonte {
public:
    static constexpr std::size_t menorMapeado = std::size_t{1} << 20;

    BytesFonte() = default;
    ~BytesFonte();
    BytesFonte(const BytesFonte&) = delete;
    BytesFonte& operator=(const BytesFonte&) = delete;

    // Everything fd gives, replacing what the object held; false with errno set. The descriptor is
    // the caller's and must stay open while the object is used (the lease is on it).
    bool le(int fd);

    std::span<char> bytes() const { return {dados_, tamanho_}; }
    bool mapeado() const { return mapa_ != nullptr; }

private:
    bool mapeia(int fd, std::size_t tamanho);
    bool leTudo(int fd, std::size_t tamanho);
    void solta();

    std::unique_ptr<char[]> buffer_;
    std::size_t sala_ = 0;
    char* mapa_ = nullptr;
    int arrendado_ = -1;  // the descriptor holding the lease
    char* dados_ = nullptr;
    std::size_t tamanho_ = 0;
};

}  // namespace brivox
