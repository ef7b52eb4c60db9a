#include "base/alocador.hpp"

#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace brivox {

void povoaPaginas(void* p, std::size_t n) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto pagina = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto de = (reinterpret_cast<uintptr_t>(p) + pagina - 1) & ~(pagina - 1);
    const auto ate = (reinterpret_cast<uintptr_t>(p) + n) & ~(pagina - 1);
    // A kernel without it (before 5.14) answers EINVAL, and the pages are met by the writes instead.
    if (ate > de) ::madvise(reinterpret_cast<void*>(de), ate - de, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}

}  // namespace brivox
