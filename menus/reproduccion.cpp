/*
 * Turns the panel's buttons into changes to the replay holder's speed and direction and to the
 * position in the controls. A pause has no flag of its own: it is speed 0, which is not on the
 * ladder, so the two speed buttons leave a paused replay paused. Play then restarts at 1, since
 * the earlier speed is not kept.
 */
#include "menus/reproduccion.h"

#include <algorithm>
#include <array>

#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {
// The ladder in tenths: speeds are found by round(speed x 10).
constexpr std::array<int, 7> kEscalera = {1, 2, 5, 10, 15, 20, 50};

// Rounding to tenths allows an exact search despite binary fractions: 0.2 becomes 2, and one step
// up gives 5, returned as 0.5. A speed off the ladder comes back unchanged.
double Paso(double velocidad, int sentido) {
    const int decimas = static_cast<int>(rtl::Round(velocidad * 10));
    const auto it = std::find(kEscalera.begin(), kEscalera.end(), decimas);
    if (it == kEscalera.end()) return velocidad;
    const auto i = static_cast<int>(it - kEscalera.begin()) + sentido;
    if (i < 0 || i >= static_cast<int>(kEscalera.size())) return velocidad;
    return kEscalera[i] / 10.0;
}
}  // namespace

double VelocidadMas(double velocidad) { return Paso(velocidad, +1); }
double VelocidadMenos(double velocidad) { return Paso(velocidad, -1); }

std::string TextoVelocidadRepeticion(double velocidad) { return "x " + rtl::FormatFloat("0.#", velocidad); }

void ReproducirRepeticion(TRepeticiones& r, bool haciaAtras, TMandosRepeticion& mandos) {
    r.HaciaAtras = haciaAtras;
    if (r.VelocidadReproduccion == 0) r.VelocidadReproduccion = 1;
    mandos.TextoVelocidad(TextoVelocidadRepeticion(r.VelocidadReproduccion));
}

void PausarRepeticion(TRepeticiones& r, TMandosRepeticion& mandos) {
    r.VelocidadReproduccion = 0;
    mandos.TextoVelocidad("pause");
}

void CambiarVelocidad(TRepeticiones& r, bool mas, TMandosRepeticion& mandos) {
    r.VelocidadReproduccion = mas ? VelocidadMas(r.VelocidadReproduccion) : VelocidadMenos(r.VelocidadReproduccion);
    // While paused the label keeps saying "pause".
    if (r.VelocidadReproduccion != 0) mandos.TextoVelocidad(TextoVelocidadRepeticion(r.VelocidadReproduccion));
}

void SaltarRepeticion(TMandosRepeticion& mandos, bool adelante) {
    const int quinto = static_cast<int>(rtl::Round(mandos.PosicionMaxima() / 5.0));
    const int p = mandos.Posicion() + (adelante ? quinto : -quinto);
    // The inner max keeps the bounds in order if the maximum lies below the minimum; std::clamp is
    // undefined otherwise.
    mandos.FijarPosicion(std::clamp(p, mandos.PosicionMinima(), std::max(mandos.PosicionMinima(), mandos.PosicionMaxima())));
}

// The result is the picture's offset, zero or negative when the picture is larger than the
// display. With a display of 800 and a picture of 2000, box 300 gives 0 and box 1700 gives -1200,
// the far edge.
std::optional<int> InicioCamara(int superficie, int imagen, int box, int motor) {
    if (superficie == imagen) return std::nullopt;
    const double mitad = superficie / 2.0;
    if (mitad > box) return 0;
    if (imagen - mitad < box) return superficie - imagen;
    return static_cast<int>(rtl::Round(motor / 2.0 - box));
}
