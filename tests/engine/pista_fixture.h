#pragma once
// A car on a synthetic strip for the tyre, surface, control, timing and pit
// tests: a field of one ground code with bands of other codes across it, a
// session that records boards, voices and laps, and a fake clock.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "tests/engine/coche_fixture.h"

// `columnas` x `filas` cells of `fondo` with vertical bands: (first column, code), three cells wide.
inline std::vector<std::string> FilasFranjas(char fondo, std::vector<std::pair<int, char>> franjas, int columnas = 200,
                                             int filas = 30) {
    std::vector<std::string> f(static_cast<size_t>(filas), std::string(static_cast<size_t>(columnas), fondo));
    for (auto& fila : f)
        for (const auto& [col, c] : franjas)
            for (int k = 0; k < 3 && col + k < columnas; ++k) fila[static_cast<size_t>(col + k)] = c;
    return f;
}

class SesionPista : public SesionPrueba {
public:
    void MostrarControlCarrera(int tipo, int id, bool difundir) override {
        (void)id;
        tableros.push_back(tipo);
        difundidos.push_back(difundir);
    }
    bool VueltaCompletada(const TVuelta& v, TCoche& c) override {
        vueltas.push_back(v);
        ++c.Vueltas;
        return terminar;
    }
    int AguaCelda(int col, int fila) const override {
        const auto it = agua.find({col, fila});
        return it == agua.end() ? aguaFondo : it->second;
    }
    void PonerAguaCelda(int col, int fila, int v) override { agua[{col, fila}] = v; }
    bool PuedeSecar() const override { return true; }
    void VolumenEfecto(int n, int v) override { volumenes.push_back({n, v}); }
    bool EfectoSonando(int n) const override { return n == sonando; }
    void GrabarIA() override { ++grabacionesIA; }
    void PixelMojado(int x, int y, int c) override {
        (void)x, (void)y, (void)c;
        ++pixeles;
    }
    int Cuenta(int tablero) const {
        int n = 0;
        for (int t : tableros) n += t == tablero;
        return n;
    }
    int Voces(int v) const {
        int n = 0;
        for (int e : efectos) n += e == v;
        return n;
    }
    std::vector<int> tableros;
    std::vector<bool> difundidos;
    std::vector<TVuelta> vueltas;
    std::map<std::pair<int, int>, int> agua;
    int aguaFondo = 0, pixeles = 0;
    std::vector<std::pair<int, int>> volumenes;  // effect, volume
    int sonando = -1, grabacionesIA = 0;
    bool terminar = false;
};

// A human car driving on the strip at a place, with its world and a fake clock.
struct MundoPista {
    explicit MundoPista(std::vector<std::string> filas, int tipo = 2) : m(std::move(filas)) {
        m.entorno.Sesion = &sesion;
        sesion.TipoSesion = tipo;
        sesion.FaseCarrera = 3;
        coche = m.Crear(1);
        // The tests hold the driver's device: they write its input states.
        coche->Lector = nullptr;
        sesion.ListaCoches.push_back(coche);
        coche->ColocarEnSalida(true);
        Poner(0);
        coche->Deceleracion = 0;
    }
    // The car standing with its front wheels at pixel column x, centre row 60.
    void Poner(double x, double velocidad = 0) {
        coche->X = x - 24;
        coche->Y = 44;
        coche->Velocidad = velocidad;
        coche->Rumbo = coche->RumboPreciso = 0;
    }
    // One step of the car, `ms` later on the clock (the frame itself lasts `lag`).
    void Paso(int ms = 30, int lag = 30) {
        reloj.Advance(static_cast<uint32_t>(ms));
        coche->Mover(lag);
    }
    // A step standing at x after `ms` on the clock.
    void En(double x, int ms = 30) {
        Poner(x);
        Paso(ms);
    }

    MundoCoche m;
    SesionPista sesion;
    plat::FakeClock reloj{45000.5, 1000};
    plat::ScopedClock ambito{reloj};
    TCoche* coche = nullptr;
};
