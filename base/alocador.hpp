// An allocator for vectors that are written in full before they are read: resize leaves the new
// elements as they come (no zeros written), so the room of a large buffer costs neither a pass that
// clears it nor memory for the part never written.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace brivox {

template <class T> struct AlocadorSemZero : std::allocator<T> {
    template <class U> struct rebind { using other = AlocadorSemZero<U>; };
    AlocadorSemZero() = default;
    template <class U> AlocadorSemZero(const AlocadorSemZero<U>&) noexcept {}
    // Default-initialised: nothing is written for a trivial type.
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

// Asks the system to give the pages of [p, p + n) their memory now, as a first write would, without
// changing what they hold: a thread with nothing else to do takes the page faults that another would
// meet as it writes there. Only whole pages inside the range; where the system cannot, nothing.
void povoaPaginas(void* p, std::size_t n);

}  // namespace brivox
