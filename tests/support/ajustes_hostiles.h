#pragma once
// The settings files whose cost once outgrew their bytes (see
// tests/platform/core/bad-settings), made as their generators make them, and
// the reference their cost is measured against: a plain read of a file of
// the same size, its lines walked once, and (for a save) the same bytes
// written back, measured in the same run; memory as tests/support/memoria_pico.h
// counts it.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/paths.h"
#include "tests/support/coste_cpu.h"
#include "tests/support/memoria_pico.h"

namespace testsupport {

// One section, then empty lines (LF, or bare CR) up to `tam` bytes.
inline std::string LineasEnBlanco(size_t tam, bool cr = false) {
    std::string t = "[Circuito]\r\nNombre=X\r\n";
    t.append(tam > t.size() ? tam - t.size() : 0, cr ? '\r' : '\n');
    return t;
}

// A settings file followed by bare line feeds up to `tam` bytes (as
// bad-settings/make_bare_lf_settings.py and make_bare_lf_info_ini.py make
// them): it reads, and written back CR LF it would double.
inline std::string LineasLFTras(std::string texto, size_t tam) {
    texto.append(tam > texto.size() ? tam - texto.size() : 0, '\n');
    return texto;
}

// `pares` pairs of the empty sections [Objeto500] and [B] after the name.
inline std::string SeccionesAlternas(size_t pares) {
    std::string t = "[Circuito]\r\nNombre=X\r\n";
    t.reserve(t.size() + pares * 18);
    for (size_t i = 0; i < pares; ++i) t += "[Objeto500]\r\n[B]\r\n";
    return t;
}

// The least CPU of three plain reads of the file (and writes of its bytes
// back beside it when `grabar`).
inline double LecturaLlana(const std::filesystem::path& fichero, bool grabar) {
    double mejor = 1e9;
    for (int k = 0; k < 3; ++k) {
        const double t0 = CpuHilo();
        std::string bytes;
        EXPECT_TRUE(plat::ReadWholeFile(fichero, bytes));
        size_t lineas = 0, secciones = 0;
        bool inicio = true;
        for (char c : bytes) {
            if (c == '\r' || c == '\n') {
                ++lineas;
                inicio = true;
            } else if (inicio) {
                secciones += c == '[';
                inicio = false;
            }
        }
        if (grabar) {
            EXPECT_TRUE(plat::WriteFileAtomic(fichero.string() + ".copia", bytes));
        }
        mejor = std::min(mejor, CpuHilo() - t0);
        EXPECT_GE(lineas, secciones);
    }
    return mejor;
}

// The work on input of `bytes` bytes, each run after `preparar` (outside
// the measure): its least CPU at most twenty plain reads (`referencia`,
// measured at the start and again beside the work when it is over; the
// faults this guards against cost from a hundred to thousands, a sound
// reader a few, under the sanitizers several more), and the most it holds
// at most `memoria` times `bytes`.
inline void MedirCoste(const std::string& nombre, size_t bytes, const std::function<double()>& referencia,
                       double memoria, const std::function<void()>& preparar, const std::function<void()>& trabajo) {
    const CosteJuzgado coste =
        JuzgarCoste(referencia(), [](double r) { return 20 * r; }, preparar, trabajo, referencia);
    preparar();
    const MemoriaUsada usada = MedirMemoria(trabajo);
    const int64_t pico = usada.pico;
    const double veces = static_cast<double>(pico) / static_cast<double>(bytes);
    const double por64 = coste.cpu * 1000 / static_cast<double>(bytes / 65536 + 1);
    std::printf("%s: %.1f ms, %.1f plain reads, %.1f ms per 64 KB, memory %.2f times its size\n", nombre.c_str(),
                coste.cpu * 1000, coste.cpu / coste.referencia, por64, veces);
    EXPECT_LE(coste.cpu, coste.limite) << nombre << ": " << coste.cpu * 1000 << " ms, a plain read "
                                       << coste.referencia * 1000 << " ms";
    if (usada.medida) {
        EXPECT_LE(veces, memoria) << nombre << ": " << pico << " bytes at most for " << bytes;
    }
}

}  // namespace testsupport
