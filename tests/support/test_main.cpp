// The entry point of every test program: headless SDL drivers, and the
// sanitizer settings compiled in, so a test program run by hand behaves as
// it does under ctest.
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/memoria_pico.h"
#include "tests/support/reparto.h"

// A large block is mapped afresh on every allocation whatever the options;
// its shadow (an eighth of it) is cleared in place rather than unmapped and
// faulted in again page by page, a fifth of the page faults of the tests
// that decode the largest pictures. What is checked is the same
// (tests/pruebas/memoria_liberada_test.cpp).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:clear_shadow_mmap_threshold=1099511627776";
}

#ifdef BRAKKON_CON_ASAN
namespace {
// A large block is mapped afresh on every allocation: a decoded picture of
// 16 MB was faulted in page by page, 4096 faults, and given back on its
// free. Its whole stretches of 2 MB are taken in large pages where the
// system gives them on asking (one fault each). Only how the memory is
// mapped changes: a freed block is still held back and its use reported.
void EnPaginasGrandes(const volatile void* p, size_t bytes) {
    constexpr uintptr_t kGrande = uintptr_t{2} << 20;
    if (bytes < 2 * kGrande) return;
    const uintptr_t desde = (reinterpret_cast<uintptr_t>(p) + kGrande - 1) & ~(kGrande - 1);
    const uintptr_t hasta = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kGrande - 1);
    if (hasta > desde) ::madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);
}
void AlLiberarNada(const volatile void*) {}
}  // namespace
#endif

// Leaks inside system libraries we cannot free (SDL 1.2 and what it loads).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL\n"
           "leak:libSDL_ttf\n"
           "leak:libSDL_image\n"
           "leak:libSDL_mixer\n"
           "leak:libfreetype\n"
           "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libasound\n"
           "leak:libdbus\n"
           "leak:libpulse\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace {

// Each test's wall seconds, the CPU seconds of this process and of the
// programs it started and waited for, and the machine's load meanwhile, one
// line a test in a file of the folder BRAKKON_MEDIR names (`make
// test-costes` gathers them).
class Medidor : public ::testing::EmptyTestEventListener {
public:
    Medidor(std::string programa, const std::string& carpeta)
        : programa_(std::move(programa)),
          salida_(carpeta + "/" + programa_ + "-" + std::to_string(::getpid()) + ".txt", std::ios::app) {}

private:
    static double Cpu() {
        double s = 0;
        for (int quien : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage u{};
            ::getrusage(quien, &u);
            s += u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
        }
        return s;
    }
    // The machine's load: on a busy one a test gets less than the cores it
    // would keep busy, and the measure says by how much.
    static double Carga() {
        double carga = 0;
        std::ifstream("/proc/loadavg") >> carga;
        return carga;
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        inicio_ = std::chrono::steady_clock::now();
        cpu_ = Cpu();
        carga_ = Carga();
    }
    void OnTestEnd(const ::testing::TestInfo& t) override {
        const double pared = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
        salida_ << programa_ << ' ' << t.test_suite_name() << '.' << t.name() << ' ' << pared << ' ' << Cpu() - cpu_
                << ' ' << (carga_ + Carga()) / 2 << std::endl;
    }

    std::string programa_;
    std::ofstream salida_;
    std::chrono::steady_clock::time_point inicio_;
    double cpu_ = 0;
    double carga_ = 0;
};

std::vector<std::string> TodosLosTests() {
    std::vector<std::string> todos;
    const auto& u = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < u.total_test_suite_count(); ++i) {
        const auto& s = *u.GetTestSuite(i);
        for (int j = 0; j < s.total_test_count(); ++j) {
            const std::string nombre = std::string(s.name()) + "." + s.GetTestInfo(j)->name();
            // Disabled tests do not run: a process dealt only those would run none.
            if (nombre.find("DISABLED_") == std::string::npos) todos.push_back(nombre);
        }
    }
    return todos;
}

// Narrows the run to this process's share when ctest started it as one of a
// program's shards (tests/CMakeLists.txt): BRAKKON_REPARTO holds "<cores>
// <index> <processes> <solo tenths> <default tenths> <cores of new tests>",
// BRAKKON_COSTES the
// measured costs. False when the share is empty: a shard that runs nothing
// hides that its tests moved or vanished.
bool Repartir(const std::string& programa) {
    const char* reparto = std::getenv("BRAKKON_REPARTO");
    const char* costes = std::getenv("BRAKKON_COSTES");
    if (!reparto || !costes) return true;
    pruebas::Reparto r;
    std::istringstream campos(reparto);
    if (!(campos >> r.nucleos >> r.indice >> r.procesos >> r.soloDecimas >> r.defectoDecimas >> r.nucleosNuevos)) {
        std::fprintf(stderr, "BRAKKON_REPARTO=\"%s\" is not \"<cores> <index> <processes> <solo> <default> <new>\"\n",
                     reparto);
        return false;
    }
    const auto mios = pruebas::TestsDelReparto(TodosLosTests(), pruebas::LeerCostes(costes, programa), r);
    if (mios.empty()) {
        std::fprintf(stderr, "This shard has no tests: refresh %s (make test-costes)\n", costes);
        return false;
    }
    std::string filtro;
    for (const auto& t : mios) filtro += (filtro.empty() ? "" : ":") + t;
    GTEST_FLAG_SET(filter, filtro);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
#ifdef BRAKKON_CON_ASAN
    __sanitizer_install_malloc_and_free_hooks(EnPaginasGrandes, AlLiberarNada);
#endif
    std::string programa = std::filesystem::path(argv[0]).filename().string();
    if (programa.rfind("test_", 0) == 0) programa.erase(0, 5);
    // A death test's child runs the program again for its one test.
    const bool hijoDeMuerte = !GTEST_FLAG_GET(internal_run_death_test).empty();
    if (!hijoDeMuerte && !Repartir(programa)) return 1;
    if (const char* carpeta = std::getenv("BRAKKON_MEDIR"); carpeta && !hijoDeMuerte)
        ::testing::UnitTest::GetInstance()->listeners().Append(new Medidor(programa, carpeta));
    // The programs a test starts (this one again, as a player) run what
    // they are told and are measured as part of the test.
    for (const char* v : {"BRAKKON_REPARTO", "BRAKKON_COSTES", "BRAKKON_MEDIR"}) ::unsetenv(v);
    return RUN_ALL_TESTS();
}
