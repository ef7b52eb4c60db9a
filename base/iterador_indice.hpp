// A forward iterator over a container read by index (operator[] giving a value, not a reference):
// the lines of a source, the bytes a line stored.
#pragma once

#include <cstddef>
#include <iterator>

namespace brivox {

template <class Dono, class Valor> class IteradorIndice {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Valor;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Valor;

    IteradorIndice() = default;
    IteradorIndice(const Dono* dono, std::size_t i) : dono_(dono), i_(i) {}
    Valor operator*() const { return (*dono_)[i_]; }
    IteradorIndice& operator++() {
        ++i_;
        return *this;
    }
    IteradorIndice operator++(int) {
        IteradorIndice t = *this;
        ++i_;
        return t;
    }
    bool operator==(const IteradorIndice& o) const { return i_ == o.i_; }

private:
    const Dono* dono_ = nullptr;
    std::size_t i_ = 0;
};

}  // namespace brivox
