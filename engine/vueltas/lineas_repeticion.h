#pragma once
// The recorded lines of a replay, one after the other in one buffer, with
// where each ends: a line costs its bytes and four more however short it is
// (a string of its own costs 32 bytes, and a heap block past 15 bytes), so a
// file of tiny lines holds a small multiple of its size.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class TLineasRepeticion {
public:
    TLineasRepeticion() = default;
    TLineasRepeticion(std::initializer_list<std::string_view> lineas);

    size_t size() const { return fines_.size(); }
    bool empty() const { return fines_.empty(); }
    // The bytes of every line together.
    size_t Bytes() const { return texto_.size(); }
    // Empty, with the memory given back.
    void clear();
    // Room for `lineas` more lines of `bytes` bytes together.
    void reserve(size_t lineas, size_t bytes);
    // A line that would take the lines past 4 GB is not kept.
    void push_back(std::string_view linea);
    // `n` copies of one line in place of what there was.
    void assign(size_t n, std::string_view linea);

    // Valid until the next line is added.
    std::string_view operator[](size_t i) const {
        const size_t inicio = i == 0 ? 0 : fines_[i - 1];
        return std::string_view(texto_).substr(inicio, fines_[i] - inicio);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator() = default;
        const_iterator(const TLineasRepeticion* l, size_t i) : l_(l), i_(i) {}
        std::string_view operator*() const { return (*l_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator antes = *this;
            ++i_;
            return antes;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const TLineasRepeticion* l_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    bool operator==(const TLineasRepeticion& o) const { return fines_ == o.fines_ && texto_ == o.texto_; }

private:
    std::string texto_;
    // Where each line ends in texto_.
    std::vector<uint32_t> fines_;
};
