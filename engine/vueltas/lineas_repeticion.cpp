/*
 * Builds and empties the packed line buffer, with texto_ and fines_ growing together in push_back,
 * which keeps every end offset within 32 bits.
 */
#include "engine/vueltas/lineas_repeticion.h"

#include <limits>

TLineasRepeticion::TLineasRepeticion(std::initializer_list<std::string_view> lineas) {
    size_t bytes = 0;
    for (std::string_view l : lineas) bytes += l.size();
    reserve(lineas.size(), bytes);
    for (std::string_view l : lineas) push_back(l);
}

void TLineasRepeticion::clear() {
    // Swapping with a temporary gives the memory back, where a plain clear() would usually keep
    // the capacity.
    std::string().swap(texto_);
    std::vector<uint32_t>().swap(fines_);
}

void TLineasRepeticion::reserve(size_t lineas, size_t bytes) {
    texto_.reserve(texto_.size() + bytes);
    fines_.reserve(fines_.size() + lineas);
}

void TLineasRepeticion::push_back(std::string_view linea) {
    if (linea.size() > std::numeric_limits<uint32_t>::max() - texto_.size()) return;
    texto_.append(linea);
    // "ab", "" and "c" leave the ends 2, 2 and 3.
    fines_.push_back(static_cast<uint32_t>(texto_.size()));
}

void TLineasRepeticion::assign(size_t n, std::string_view linea) {
    clear();
    reserve(n, n * linea.size());
    for (size_t i = 0; i < n; ++i) push_back(linea);
}
