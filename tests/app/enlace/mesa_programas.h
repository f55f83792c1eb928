#pragma once
// The real programs of one networked case, played on loopback: the
// dedicated server (brakkon -SERVER), this test program as a whole program
// of one player (its role "Jugador.Papel" in partida_caida_test.cpp), and the
// network driver brakkon-partida; the test's clock over them, and what a
// case reads of what they said and of the results reports they wrote.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/net_start.h"
#include "tests/net/proceso_prueba.h"
#include "tests/net/reloj_procesos.h"
#include "tests/support/support.h"

namespace partida_caida {

namespace fs = std::filesystem;
using pruebas::Proceso;

inline constexpr const char* kVariablePapel = "BRAKKON_PAPEL";
// A bound on each wait, not a duration: a sanitized program on a machine
// loaded by every test takes long to start; a wait ends once its line came.
inline constexpr int kEsperaMs = 180000;
// The cases (and a player) on the test's clock: frames of 30 ms (a slower
// machine's), and bounds that only a game that never gets there reaches.
inline constexpr int kPasoMs = 30, kSegundo = 1000 / kPasoMs, kMinuto = 60 * kSegundo;

// Waits (at most `ms`) until what the program said holds `parte`.
inline bool Dice(Proceso& p, const std::string& parte, int ms = kEsperaMs) {
    return p.HastaQue([&] { return p.Salida().find(parte) != std::string::npos; }, ms);
}

// The programs of one case.
class Mesa {
public:
    ~Mesa() {
        // Whatever failed, nothing outlives the case.
        for (auto& p : procesos_)
            if (p->Vivo()) ::kill(p->Pid(), SIGKILL);
    }
    // This test program as one player (see Jugador in partida_caida_test.cpp).
    Proceso& Jugador(const std::string& papel) {
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        ::setenv(kVariablePapel, papel.c_str(), 1);
        auto& p = Nuevo({"/proc/self/exe", "--gtest_filter=Jugador.Papel"});
        ::unsetenv(kVariablePapel);
        return p;
    }
    // A dedicated server hosting practice on `puerto`, on a copy of the
    // program folder (its settings and lock are its own), on `reloj`, the
    // test's clock; its game published at the web service at `url`, when
    // given, with that comment.
    Proceso& Servidor(uint16_t puerto, pruebas::RelojProcesos& reloj, const std::string& url = "",
                      const std::string& comentario = "") {
        carpetas_.push_back(std::make_unique<testsupport::TempDir>());
        const fs::path base = carpetas_.back()->path();
        for (const auto& e : fs::directory_iterator(fs::path(BRAKKON_BASE_DIR)))
            if (e.path().filename() != "brakkon-datos" && e.path().extension() != ".lock")
                fs::copy(e.path(), base / e.path().filename(), fs::copy_options::recursive);
        {
            std::ifstream in(base / "Brakkon.ini", std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            std::string ini = s.str();
            // No web service, no web list, unless one is given.
            const size_t k = ini.find("[Configuracion]");
            if (k != std::string::npos) ini.insert(k + 15, "\nURL=" + (url.empty() ? std::string("http://127.0.0.1:9/") : url));
            ini += "\n[Conexiones01]\nPuerto2=" + std::to_string(puerto) + "\nPublicarPartida=" + (url.empty() ? "0" : "1") +
                   "\n" + (comentario.empty() ? std::string() : "Comentario=" + comentario + "\n");
            std::ofstream(base / "Brakkon.ini", std::ios::binary) << ini;
        }
        // A program that closes on its own may keep what SDL never frees.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        Proceso& s = Nuevo({(base / "brakkon").string(), "-SERVER", "-RELOJPRUEBA"});
        ::unsetenv("ASAN_OPTIONS");
        reloj.Anadir(s);
        auto dice = [&](const std::string& parte) {
            return reloj.PasosHasta([&] { return s.Salida().find(parte) != std::string::npos; }, kMinuto, 10);
        };
        EXPECT_TRUE(dice("| desconectado")) << s.Salida();
        s.Orden("conectar");
        EXPECT_TRUE(dice("| conectado | Practicas")) << s.Salida();
        return s;
    }
    // The network driver with its arguments after the program's name.
    Proceso& Partida(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(BRAKKON_TOOLS_DIR) + "/brakkon-partida");
        return Nuevo(std::move(args));
    }
    // Leaves the garage with its button (asked, yes), then the intro and
    // the menu with Esc: the program closes itself.
    static void CerrarDesdeElGaraje(Proceso& p) {
        p.Orden("pulsar sb_salir");
        ASSERT_TRUE(Dice(p, "pagina ts_intro")) << p.Salida();
        CerrarDesdeLaIntro(p);
    }
    static void CerrarDesdeLaIntro(Proceso& p) {
        p.Orden("esc");
        ASSERT_TRUE(Dice(p, "pagina ts_Menu")) << p.Salida();
        p.Orden("esc");
        ASSERT_TRUE(Dice(p, "cerrado")) << p.Salida();
    }
    std::vector<std::unique_ptr<Proceso>>& Procesos() { return procesos_; }

private:
    Proceso& Nuevo(std::vector<std::string> args) {
        procesos_.push_back(std::make_unique<Proceso>(std::move(args)));
        EXPECT_TRUE(procesos_.back()->Vivo());
        return *procesos_.back();
    }
    std::vector<std::unique_ptr<testsupport::TempDir>> carpetas_;
    std::vector<std::unique_ptr<Proceso>> procesos_;
};

inline std::string Puerto() { return std::to_string(plat::net::FreePort()); }

// The last line the program said so far that starts with `inicio`.
inline std::string Ultima(Proceso& p, const std::string& inicio) {
    std::string ultima;
    std::istringstream in(p.Salida());
    for (std::string l; std::getline(in, l);)
        if (l.rfind(inicio, 0) == 0) ultima = l;
    return ultima;
}

// The cars a brakkon-partida has, by number: their network state.
inline std::map<int, int> Coches(Proceso& p) {
    p.Orden("foto");
    std::map<int, int> r;
    for (const std::string& l : p.Hasta("fin foto", kEsperaMs)) {
        std::istringstream in(l);
        std::string marca;
        int id = 0, local = 0, x = 0, y = 0, estado = 0;
        if (in >> marca >> id >> local >> x >> y >> estado && marca == "coche") r[id] = estado;
    }
    return r;
}

inline constexpr int kConduciendo = 3;

// The test's clock over a case's programs, and its waits counted in frames.
struct Pasos {
    pruebas::RelojProcesos reloj{{}, kPasoMs};

    // A brakkon-partida on this clock.
    Proceso& Partida(Mesa& m, std::vector<std::string> args) {
        Proceso& p = m.Partida(std::move(args));
        reloj.Anadir(p);
        return p;
    }
    // This test program as one player (see Jugador in partida_caida_test.cpp) on this clock.
    Proceso& Jugador(Mesa& m, const std::string& papel) {
        Proceso& p = m.Jugador(papel + " pasos");
        reloj.Anadir(p);
        return p;
    }
    // Frames until `p` said `parte` after `desde` (at most `fotogramas`).
    bool Dice(Proceso& p, const std::string& parte, int fotogramas, size_t desde = 0) {
        return reloj.PasosHasta([&] { return p.Salida().find(parte, desde) != std::string::npos; }, fotogramas, 5);
    }
    // The last line the program said that starts with `inicio`, once it is
    // `esperada` (at most `fotogramas`); the last such line either way.
    std::string UltimaLinea(Proceso& p, const std::string& inicio, const std::string& esperada, int fotogramas) {
        std::string ultima;
        reloj.PasosHasta([&] { return (ultima = Ultima(p, inicio)) == esperada; }, fotogramas, 5);
        return ultima;
    }
    // This test program as a player joined to the game at port `ph`, in
    // the garage; `regreso` gets where it keeps his rejoin secret ("" when
    // it did not tell).
    Proceso& Invitado(Mesa& m, const std::string& ph, std::string& regreso) {
        Proceso& p = Jugador(m, "join " + ph);
        EXPECT_TRUE(Dice(p, "listo", kMinuto)) << p.Salida();
        std::string linea;
        reloj.PasosHasta([&] { return p.Llego("regreso ", &linea); }, kMinuto);
        regreso = linea.size() > 8 ? linea.substr(8) : std::string();
        return p;
    }
    // Frames until a brakkon-partida's cars are as wanted (asked every tenth frame).
    bool Cuando(Proceso& p, const std::function<bool(const std::map<int, int>&)>& bien, int fotogramas = kMinuto) {
        return reloj.PasosHasta([&] { return bien(Coches(p)); }, fotogramas, 10);
    }
};

// The lines of a results report, as a program wrote it or as a
// brakkon-partida tells it ("html <line>" up to "fin html").
inline std::vector<std::string> LineasInforme(const std::string& texto) {
    std::vector<std::string> r;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) r.push_back(l);
    }
    return r;
}
inline std::vector<std::string> InformeDe(Proceso& p) {
    p.Orden("html");
    std::vector<std::string> r;
    for (const std::string& l : p.Hasta("fin html", kEsperaMs))
        if (l.rfind("html ", 0) == 0) r.push_back(l.substr(5));
    return r;
}

// A report's lines each ended as a program writes them (a report has no
// empty line).
inline std::string InformeEntero(const std::vector<std::string>& lineas) {
    std::string r;
    for (const std::string& l : lineas) r += l + "\r\n";
    return r;
}
// The report a whole program wrote in the folder `resultados` (empty
// before it wrote one), and a file's bytes.
inline fs::path InformeEscrito(const fs::path& resultados) {
    std::error_code e;
    for (const auto& f : fs::directory_iterator(resultados, e))
        if (f.path().extension() == ".html") return f.path();
    return fs::path();
}
inline std::string Leido(const fs::path& fichero) {
    std::ifstream in(fichero, std::ios::binary);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}
// Where two reports part, a few lines of each (from a little before, in a
// long line).
inline std::string Diferencia(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const size_t linea = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    const size_t desde = std::max(linea, i > 150 ? i - 150 : 0);
    return "at byte " + std::to_string(i) + ":\n" + a.substr(desde, 300) + "\n----\n" + b.substr(desde, 300);
}

// Plays a case on a table of its own; then every program not killed ends
// with success: none met a sanitizer error.
inline void Jugar(void (*caso)(Mesa&)) {
    for (const char* p : {"brakkon", ".datos-generados"})
        ASSERT_TRUE(fs::exists(fs::path(BRAKKON_BASE_DIR) / p)) << "build everything before this test";
    ASSERT_TRUE(fs::exists(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida")) << "build everything before this test";
    Mesa m;
    caso(m);
    // A case cut short by a failure leaves its programs to the table, which
    // kills them: one on the test's clock would wait for steps no one gives.
    if (::testing::Test::HasFatalFailure()) return;
    for (auto& p : m.Procesos()) {
        if (!p->Vivo()) continue;
        EXPECT_EQ(p->Fin(kEsperaMs), 0) << p->Salida();
    }
}

}  // namespace partida_caida
