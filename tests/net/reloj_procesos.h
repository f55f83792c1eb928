#pragma once
// The test's clock over several programs started with the option "t"
// (brakkon-partida), or on the clock of platform/core/step_clock.h (brakkon
// with -RELOJPRUEBA, a whole player's program of the tests): their time
// stands still until this clock steps them.
// It steps them frame by frame, one program after another in the order they
// were added, each frame done (the program tells "hecho") before the next
// program's: what a program sends in a frame has reached its peers before
// they run theirs. Every program's timeline is then the clock's, however
// fast or loaded the machine; tests count frames, never wall time. A
// program left out stands still (as one whose process hangs) while the
// others go on. Programs that never speak to each other may be stepped
// side by side (AnadirAlLado).
//
//   pruebas::Proceso host({programa, "host", puerto, "HOSTA", base, "t"});
//   pruebas::RelojProcesos reloj({&host});
//   ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
//   pruebas::Proceso cliente({programa, "join", puerto, propio, "CLIB", base, "t"});
//   reloj.Anadir(cliente);
//   ASSERT_TRUE(reloj.PasosHasta(cliente, "listo 2", 2000));
//   reloj.Pasos(200);  // three seconds of the game on both
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/net_start.h"
#include "tests/net/proceso_prueba.h"

namespace pruebas {

// brakkon-partida of this build, and the orders that start it on the test's
// clock with the build's sample data: a host on `puerto`, or a client of the
// host on `puerto` (on a free port of its own). Its chance is seeded from
// its name, so a run plays out the same each time; `mas` adds options.
inline std::string ProgramaPartida() { return std::string(BRAKKON_TOOLS_DIR) + "/brakkon-partida"; }
inline std::vector<std::string> OpcionesPartida(const std::string& nombre, std::vector<std::string> mas) {
    uint32_t semilla = 2166136261u;
    for (const char c : nombre) semilla = (semilla ^ static_cast<uint8_t>(c)) * 16777619u;
    std::vector<std::string> r = {nombre, BRAKKON_BASE_DIR, "t", "s" + std::to_string(semilla)};
    r.insert(r.end(), mas.begin(), mas.end());
    return r;
}
inline std::vector<std::string> HostPartida(uint16_t puerto, const std::string& nombre,
                                            std::vector<std::string> mas = {}) {
    std::vector<std::string> r = {ProgramaPartida(), "host", std::to_string(puerto)};
    for (std::string& o : OpcionesPartida(nombre, std::move(mas))) r.push_back(std::move(o));
    return r;
}
inline std::vector<std::string> ClientePartida(uint16_t puerto, const std::string& nombre,
                                               std::vector<std::string> mas = {}) {
    std::vector<std::string> r = {ProgramaPartida(), "join", std::to_string(puerto), std::to_string(plat::net::FreePort())};
    for (std::string& o : OpcionesPartida(nombre, std::move(mas))) r.push_back(std::move(o));
    return r;
}

class RelojProcesos {
public:
    // A frame of the game: the programs' own frame.
    static constexpr int kFotogramaMs = 15;
    // Real time a program may take for one frame before the test fails:
    // only a hung program takes it.
    static constexpr int kEsperaPasoMs = 120000;

    explicit RelojProcesos(std::vector<Proceso*> procesos = {}, int fotogramaMs = kFotogramaMs)
        : fotogramaMs_(fotogramaMs) {
        for (Proceso* p : procesos) Anadir(*p);
    }

    void Anadir(Proceso& p) {
        if (std::find(procesos_.begin(), procesos_.end(), &p) == procesos_.end()) procesos_.push_back(&p);
        pedidos_.emplace(&p, p.Hechos());
    }
    // Stepped beside the program added just before it: both take each order
    // at once and the clock waits for both. For programs that never speak
    // to each other, only to those stepped before or after them (crowds of
    // links against one host): what each sends in a frame has still landed
    // before the next program's frame, and the machine's cores share them.
    void AnadirAlLado(Proceso& p) {
        Anadir(p);
        alLado_.push_back(&p);
    }
    // No longer stepped: its time stands still.
    void Detener(Proceso& p) {
        std::erase(procesos_, &p);
        std::erase(alLado_, &p);
    }
    // No longer stepped, its time given freely from now on (its frames as
    // fast as it runs them): a program being closed closes by its own way,
    // however many frames that takes, without the others' steps. For a
    // program on a StepClock, which spends the time only as it runs
    // (brakkon-partida would run all those frames before its next order).
    void Soltar(Proceso& p) {
        Detener(p);
        p.Orden("paso 100000 " + std::to_string(fotogramaMs_));
    }
    void Reanudar(Proceso& p) { Anadir(p); }
    // `p` stands `ms` while the others go on (a program its system stopped),
    // then runs one frame that lasts the stall.
    bool Parado(Proceso& p, int ms) {
        Detener(p);
        const bool bien = Pasos(ms / fotogramaMs_);
        return Reanudado(p, ms) && bien;
    }
    // `p` stands `n` frames while the others go on, then runs them back to
    // back (a program whose frames come late and bunched).
    bool Atrasado(Proceso& p, int n) {
        Detener(p);
        const bool bien = Pasos(n);
        Anadir(p);
        p.Orden("paso " + std::to_string(n) + " " + std::to_string(fotogramaMs_));
        return p.EsperaHechos(++pedidos_[&p], kEsperaPasoMs) && bien;
    }
    // `p` stands while the others go on until `listo()` holds (asked every
    // `cada` frames, for at most `fotogramas`), then runs one frame that
    // lasts the stall: the stall's ms, 0 when `listo()` never held.
    int ParadoHasta(Proceso& p, const std::function<bool()>& listo, int fotogramas, int cada = 1) {
        Detener(p);
        const long desde = fotogramas_;
        const bool bien = PasosHasta(listo, fotogramas, cada);
        const int ms = static_cast<int>(fotogramas_ - desde) * fotogramaMs_;
        return Reanudado(p, std::max(ms, 1)) && bien ? ms : 0;
    }

    // `n` frames of every program stepped; false (and a failure) when one
    // ended, refused its join or hung.
    bool Pasos(int n = 1) {
        for (int i = 0; i < n; ++i)
            if (!Paso()) return false;
        return true;
    }
    // `n` frames of every program, `seguidos` at a time in one order to each
    // (one program after another): for stretches where the programs need
    // not see each other's frames in step (a car that waits in its box), far
    // fewer exchanges; what one sends reaches the others within their next
    // `seguidos` frames.
    bool PasosSeguidos(int n, int seguidos) {
        for (int hechos = 0; hechos < n; hechos += seguidos) {
            const int k = std::min(seguidos, n - hechos);
            if (!Ordenar("paso " + std::to_string(k) + " " + std::to_string(fotogramaMs_))) return false;
            fotogramas_ += k;
        }
        return true;
    }
    // Frames until `listo()` holds, at most `fotogramas`; true when it
    // held. It is asked every `cada` frames (a question that costs orders
    // to the programs need not be asked every frame).
    bool PasosHasta(const std::function<bool()>& listo, int fotogramas, int cada = 1) {
        for (int i = 0; i < fotogramas; ++i) {
            if (i % cada == 0 && listo()) return true;
            if (!Paso()) return false;
        }
        return listo();
    }
    // Frames until `p` tells the line `linea` (at most `fotogramas`); a
    // failure with what it said when it does not.
    bool PasosHasta(Proceso& p, const std::string& linea, int fotogramas) {
        if (PasosHasta([&] { return p.Dijo(linea); }, fotogramas)) return true;
        ADD_FAILURE() << "no llego en " << fotogramas << " fotogramas: " << linea << "\n" << p.Salida();
        return false;
    }
    // Frames until `p` tells a line that starts with `inicio`; the line is
    // passed (see Proceso::Pasa) and returned, empty when it did not come.
    std::string PasosHastaInicio(Proceso& p, const std::string& inicio, int fotogramas) {
        if (!PasosHasta([&] { return p.Llego(inicio); }, fotogramas)) {
            ADD_FAILURE() << "no llego en " << fotogramas << " fotogramas: " << inicio << "...\n" << p.Salida();
            return {};
        }
        return p.Pasa(inicio, 0).value_or("");
    }
    // Frames stepped so far.
    long Fotogramas() const { return fotogramas_; }
    int FotogramaMs() const { return fotogramaMs_; }

private:
    bool Paso() {
        if (!Ordenar("paso 1 " + std::to_string(fotogramaMs_))) return false;
        ++fotogramas_;
        return true;
    }
    // The order to every program in turn, each done before the next; those
    // stepped side by side take it together.
    bool Ordenar(const std::string& orden) {
        for (size_t i = 0; i < procesos_.size();) {
            size_t j = i + 1;
            while (j < procesos_.size() && std::find(alLado_.begin(), alLado_.end(), procesos_[j]) != alLado_.end()) ++j;
            for (size_t k = i; k < j; ++k) procesos_[k]->Orden(orden);
            for (size_t k = i; k < j; ++k)
                if (!procesos_[k]->EsperaHechos(++pedidos_[procesos_[k]], kEsperaPasoMs)) return false;
            i = j;
        }
        return true;
    }

    int fotogramaMs_;
    long fotogramas_ = 0;
    // Stepped again after a stall, with one frame that lasts it.
    bool Reanudado(Proceso& p, int ms) {
        Anadir(p);
        p.Orden("paso 1 " + std::to_string(ms));
        return p.EsperaHechos(++pedidos_[&p], kEsperaPasoMs);
    }
    std::vector<Proceso*> procesos_;
    std::vector<Proceso*> alLado_;  // stepped beside the one before
    std::map<Proceso*, uint64_t> pedidos_;  // "hecho" lines each program owes
};

}  // namespace pruebas
