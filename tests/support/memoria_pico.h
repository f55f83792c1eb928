#pragma once
// The heap a piece of work takes: the most bytes it held at once, and what
// it still holds at its end, above what was held before it. Counted by the
// address checker's allocation hooks, so only in a build with it (the
// tests' build); elsewhere nothing is measured and the result says so.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAKKON_CON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRAKKON_CON_ASAN 1
#endif

#ifdef BRAKKON_CON_ASAN
// The address checker's own (not every compiler ships its header).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(void (*reservar)(const volatile void*, size_t),
                                              void (*liberar)(const volatile void*));
}
#endif

namespace testsupport {

struct MemoriaUsada {
    bool medida = false;   // false in a build without the address checker
    int64_t pico = 0;      // the most bytes held at once above the start
    int64_t final = 0;     // bytes still held at the end above the start
};

namespace detalle {
inline std::atomic<bool> midiendo{false};
inline std::atomic<int64_t> actual{0}, pico{0};
#ifdef BRAKKON_CON_ASAN
inline void AlReservar(const volatile void*, size_t n) {
    if (!midiendo.load(std::memory_order_relaxed)) return;
    const int64_t ahora = actual.fetch_add(static_cast<int64_t>(n)) + static_cast<int64_t>(n);
    int64_t antes = pico.load();
    while (ahora > antes && !pico.compare_exchange_weak(antes, ahora)) {
    }
}
inline void AlLiberar(const volatile void* p) {
    if (!p || !midiendo.load(std::memory_order_relaxed)) return;
    actual.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)));
}
// Once for the program (hooks cannot be taken off again).
inline void Instalar() {
    static std::once_flag instalados;
    std::call_once(instalados, [] { __sanitizer_install_malloc_and_free_hooks(AlReservar, AlLiberar); });
}
#endif
}  // namespace detalle

// Runs `trabajo` and tells the heap it took. A block freed during it that
// was made before it counts as given back, so the figures never overstate.
template <typename F>
MemoriaUsada MedirMemoria(F&& trabajo) {
    MemoriaUsada m;
#ifdef BRAKKON_CON_ASAN
    detalle::Instalar();
    detalle::actual = 0;
    detalle::pico = 0;
    detalle::midiendo = true;
    trabajo();
    detalle::midiendo = false;
    m.medida = true;
    m.pico = detalle::pico.load();
    m.final = detalle::actual.load();
#else
    trabajo();
#endif
    return m;
}

}  // namespace testsupport
