#pragma once
// One car of a race on the generated sample circuit, for the tests that
// drive it over the real ground grid: a session that keeps what the car
// hands it (boards, voices, laps, a water grid), and places of the grid found
// by what lies under the car's front wheels there.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "engine/coche/entorno_coche.h"
#include "tools/carrera_bots.h"

namespace pruebas {

// The generated sample circuit, once per test program.
const TCircuito& PistaMuestra();
// The ground code under a pixel of the sample circuit; 0 outside it.
char CodigoMuestra(double x, double y);

inline bool Entre(std::string_view codigos, char c) { return c != 0 && codigos.find(c) != std::string_view::npos; }

// A race on the sample circuit that keeps what the car hands it: boards,
// voices, laps, and a water grid with the wet-pixel repaint counted.
class SesionMuestra : public SesionCarrera {
public:
    SesionMuestra();
    // Rain as a load under a wet weather value leaves it: every cell that
    // keeps water holds `celdas`; the rest of the ground has the track's
    // general level.
    void Mojar(int celdas, int general);
    int AguaCelda(int col, int fila) const override;
    void PonerAguaCelda(int col, int fila, int valor) override;
    bool PuedeSecar() const override { return true; }
    void PixelMojado(int, int, int) override { ++pixeles; }
    void MostrarControlCarrera(int tipo, int, bool) override { tableros.push_back(tipo); }
    // Books the lap as the race screen does.
    bool VueltaCompletada(const TVuelta& v, TCoche& c) override {
        vueltas.push_back(v);
        ++c.Vueltas;
        return false;
    }
    void ReproducirEfecto(int n) override { efectos.push_back(n); }

    int Tableros(int tipo) const { return static_cast<int>(std::count(tableros.begin(), tableros.end(), tipo)); }

    std::vector<int> tableros, efectos;
    std::vector<TVuelta> vueltas;
    int pixeles = 0;

private:
    std::vector<uint8_t> agua_;
};

// One stretch of a straight drive: how long it is, and the codes allowed
// under the left-hand and the right-hand front wheel along it (empty: any).
struct Trecho {
    double largo;
    std::string_view izquierda, derecha;
};

// Where a car starts: its centre and heading in degrees.
struct Salida {
    double x = 0, y = 0, rumbo = 0;
};

constexpr double kGradARad = 0.017453292519943295;

// How many cells of the sample circuit's grid hold each code.
const std::array<int, 256>& CensoMuestra();

// The first place of the grid (by columns, headings in steps of 6 degrees)
// where a car can drive the stretches straight in turn, its front wheels at
// the start of the first; none when the circuit has no such place.
std::optional<Salida> Buscar(const std::vector<Trecho>& trechos);

// A cell whose neighbours all hold the same code: a place to stand on it.
std::optional<Salida> SobreSuelo(char codigo);

// The racing line some way before its car's centre first reaches one of the
// codes: a place on the track, heading the way the lap goes.
std::optional<Salida> EnTrazada(std::string_view codigos);

std::string Donde(const Salida& s);

// The turn from one heading to another, -180..180 degrees.
inline double Giro(double de, double a) { return std::remainder(a - de, 360.0); }

enum Rueda { DI = 0, DD = 1, TI = 2, TD = 3 };

// The keys a player holds during a step.
struct Mandos {
    bool Acelerar = false, Frenar = false, Izquierda = false, Derecha = false;
};

// A car with its centre at (x, y), heading `rumbo` degrees (0 along +x,
// clockwise) at `velocidad`, its pedals and steering at rest.
void Poner(TCoche& c, const Salida& s, double velocidad);

// A keyboard driver's car alone in a race on the sample circuit, with the
// session and the sounds its cars play.
struct Prueba {
    Prueba();

    SesionMuestra sesion;
    std::vector<int> sonidos;  // sound slots the cars started, in order
    generador::CarreraBots carrera;
    TCoche& coche;

    // Puts the car at `s` at `velocidad`.
    void Poner(const Salida& s, double velocidad) { pruebas::Poner(coche, s, velocidad); }
    // One step of 30 ms with these keys held.
    void Paso(const Mandos& mandos = {});
    // What the probes read at each step of a drive.
    struct Lectura {
        char sonda1, sonda2;
    };
    // The car put at `s` at `velocidad`, driven `pasos` steps with `mandos`.
    std::vector<Lectura> Conducir(const Salida& s, double velocidad, Mandos mandos, int pasos);
    // Times the car started its sound `slot`.
    int Sonidos(int slot) const { return static_cast<int>(std::count(sonidos.begin(), sonidos.end(), slot)); }
};

}  // namespace pruebas
