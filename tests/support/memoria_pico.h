#pragma once
// The memory a piece of work holds at its most: every allocation through
// operator new is counted, so a reader's memory can be stated as a multiple
// of the bytes it read. This header replaces the program's operator new and
// delete: include it in one test file of a program only.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace testsupport {

namespace memoria {

inline std::atomic<uint64_t> actual{0}, pico{0};

inline void* Reservar(size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p) return nullptr;
    const uint64_t tam = malloc_usable_size(p);
    const uint64_t ahora = actual.fetch_add(tam) + tam;
    uint64_t visto = pico.load();
    while (ahora > visto && !pico.compare_exchange_weak(visto, ahora)) {
    }
    return p;
}

inline void Liberar(void* p) {
    if (!p) return;
    actual.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

inline void* ReservarOFallar(size_t n) {
    void* p = Reservar(n);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace memoria

// The most bytes allocated at once while `trabajo` ran, above what was
// allocated when it began.
template <typename F>
uint64_t MemoriaPico(F&& trabajo) {
    const uint64_t antes = memoria::actual.load();
    memoria::pico.store(antes);
    trabajo();
    const uint64_t pico = memoria::pico.load();
    return pico > antes ? pico - antes : 0;
}

}  // namespace testsupport

void* operator new(size_t n) { return testsupport::memoria::ReservarOFallar(n); }
void* operator new[](size_t n) { return testsupport::memoria::ReservarOFallar(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return testsupport::memoria::Reservar(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return testsupport::memoria::Reservar(n); }
void operator delete(void* p) noexcept { testsupport::memoria::Liberar(p); }
void operator delete[](void* p) noexcept { testsupport::memoria::Liberar(p); }
void operator delete(void* p, size_t) noexcept { testsupport::memoria::Liberar(p); }
void operator delete[](void* p, size_t) noexcept { testsupport::memoria::Liberar(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { testsupport::memoria::Liberar(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { testsupport::memoria::Liberar(p); }
