#include "tests/tools/piloto_guion.h"

#include <algorithm>
#include <cmath>

#include "platform/input/keyboard.h"
#include "tools/circuito_muestra.h"

namespace pruebas {

namespace {

constexpr double kGrados = 180 / 3.14159265358979323846;

// The turn from heading a to heading b, -180..180 degrees, clockwise positive.
double Giro(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

Ruta LeerRuta(const TListaFotogramas& linea, int32_t velocidadTope, bool cerrada) {
    Ruta r;
    r.Cerrada = cerrada;
    const TEscalasFotograma escalas{velocidadTope, 0, 0, 0, false};
    for (const TFotogramaVuelta& f : linea) {
        // Frames hold the corner of a car picture of the generator's size.
        const double x = FotogramaX(f) + generador::CircuitoMuestra::MitadCoche;
        const double y = FotogramaY(f) + generador::CircuitoMuestra::MitadCoche;
        r.S.push_back(r.X.empty() ? 0 : r.S.back() + std::hypot(x - r.X.back(), y - r.Y.back()));
        r.X.push_back(x);
        r.Y.push_back(y);
        r.V.push_back(DecodificarFotograma(f, escalas).Velocidad);
    }
    return r;
}

bool Ruta::Siguiente(size_t& i) const {
    if (i + 1 < Size()) {
        ++i;
        return true;
    }
    i = 0;
    return Cerrada;
}

double Ruta::Distancia(size_t i, size_t j) const { return std::hypot(X[j] - X[i], Y[j] - Y[i]); }

PilotoGuion::PilotoGuion(const TDatosIA& ia, const TeclasConduccion& teclas)
    : pista_(LeerRuta(ia.Trazada, ia.VelocidadTope, true)),
      boxes_(LeerRuta(ia.TrazadaBoxes, ia.VelocidadTope, false)),
      teclas_(teclas) {}

size_t PilotoGuion::Cercano(const Ruta& r, double x, double y) const {
    size_t mejor = 0;
    double d = 1e18;
    for (size_t i = 0; i < r.Size(); ++i) {
        const double e = std::hypot(r.X[i] - x, r.Y[i] - y);
        if (e < d) d = e, mejor = i;
    }
    return mejor;
}

// The nearest frame a little behind or ahead of the last one.
size_t PilotoGuion::Seguir(const Ruta& r, size_t i, double x, double y) const {
    const auto n = static_cast<int64_t>(r.Size());
    size_t mejor = i;
    double d = 1e18;
    for (int64_t k = -5; k <= 60; ++k) {
        int64_t j = static_cast<int64_t>(i) + k;
        if (r.Cerrada)
            j = (j % n + n) % n;
        else if (j < 0 || j >= n)
            continue;
        const double e = std::hypot(r.X[static_cast<size_t>(j)] - x, r.Y[static_cast<size_t>(j)] - y);
        if (e < d) d = e, mejor = static_cast<size_t>(j);
    }
    return mejor;
}

// The speed it can carry here: what the line recorded ahead allows with the
// braking it counts on, and on the pit line no more than stopping at the crew.
double PilotoGuion::VelocidadObjetivo(const TCoche& c) const {
    const Ruta& r = Actual();
    const double b = 2 * Frenada * 512;
    double v = 1e9;
    size_t i = indice_;
    const bool aFondo = AFondoEnCarril && c.EnBoxes && fase_ != Fase::Pista;
    for (double d = 0; d < 2500 && !aFondo;) {
        v = std::min(v, std::sqrt(Ritmo * Ritmo * r.V[i] * r.V[i] + b * d));
        const size_t antes = i;
        if (!r.Siguiente(i) || i == indice_) break;
        d += r.Distancia(antes, i);
    }
    if (fase_ == Fase::Boxes && !paradaHecha_ && PararEnBoxes) {
        // Along the lane to the crew's place; close to it, straight at it.
        double hasta = boxes_.S[Cercano(boxes_, crewX_, crewY_)] - boxes_.S[indice_];
        if (hasta < 100) hasta = (crewX_ - c.CentroX) * c.CosAvance + (crewY_ - c.CentroY) * c.SenAvance;
        v = std::min(v, std::sqrt(b * std::max(0.0, hasta - 4)));
    }
    return v;
}

void PilotoGuion::Tecla(uint16_t vk, bool abajo) {
    if (Teclear)
        Teclear(vk, abajo);
    else
        plat::Keyboard::Instance().SetDown(vk, abajo);
}

void PilotoGuion::Conducir(const TCoche& c) {
    const double x = c.CentroX, y = c.CentroY, v = c.Velocidad;
    if (!situado_) {
        // Put in its box, it first drives the pit line out.
        if (c.ColocadoEnBox) fase_ = Fase::Salida;
        indice_ = Cercano(Actual(), x, y);
        situado_ = true;
    }
    indice_ = Seguir(Actual(), indice_, x, y);

    // The pit stop: onto the pit line after the second split of the chosen
    // lap, stopped while the crew works, away once the crew is done and the
    // tank is full.
    if (fase_ == Fase::Pista && !paradaHecha_ && VueltaBoxes > 0 && c.Vueltas == VueltaBoxes && c.TramoActual == 0) {
        fase_ = Fase::Boxes;
        indice_ = Cercano(boxes_, x, y);
    }
    if (fase_ == Fase::Boxes && PararEnBoxes) {
        if (c.Mecanicos && c.Mecanicos->Visible) {
            crewX_ = c.Mecanicos->X + c.Mecanicos->Width / 2;
            crewY_ = c.Mecanicos->Y + c.Mecanicos->Height / 2;
        } else {
            const PuntoSalida box = c.Entorno.Circuito->Box(c.PosicionCarrera() % 8 + 1);
            crewX_ = box.X + c.MitadImagen;
            crewY_ = box.Y + c.MitadImagen;
        }
        if (c.ParadoEnBox) fase_ = Fase::Parado;
    }
    // Done: the crew shows the work finished and the tank is full, or the
    // stop was for tyres only.
    if (fase_ == Fase::Parado && c.Mecanicos->AnimPos >= 3 && (c.Gasolina >= c.CapacidadDeposito || c.PlanParada == 3)) {
        fase_ = Fase::Salida;
        paradaHecha_ = true;
    }
    if ((fase_ == Fase::Boxes || fase_ == Fase::Salida) && indice_ + 2 >= boxes_.Size()) {
        fase_ = Fase::Pista;
        indice_ = Cercano(pista_, x, y);
    }

    // Steering: towards a point of the line ahead, further at speed.
    const Ruta& r = Actual();
    const double alcance = 40 + 12 * std::abs(v) / 512;
    size_t i = indice_;
    for (double d = 0; d < alcance;) {
        const size_t antes = i;
        if (!r.Siguiente(i)) {
            i = antes;
            break;
        }
        d += r.Distancia(antes, i);
    }
    const double error = Giro(c.Rumbo, std::atan2(r.Y[i] - y, r.X[i] - x) * kGrados);
    const bool parado = fase_ == Fase::Parado;
    Tecla(teclas_.TeclaDerecha, !parado && error > 1.5);
    Tecla(teclas_.TeclaIzquierda, !parado && error < -1.5);

    // Pedals: up to the speed the line allows, never the brake to a standstill
    // (it would drive the car backwards), and the throttle released once after
    // the car was put on the grid.
    objetivo_ = parado ? 0 : VelocidadObjetivo(c);
    const bool acelera = !parado && c.Arrancado && v < objetivo_ - 30;
    const bool frena = !parado && v > objetivo_ + 80 && v > 150;
    Tecla(teclas_.TeclaAcelerar, acelera);
    Tecla(teclas_.TeclaFrenar, frena);

    // The pit plan: fuel and tyres, chosen on the way to the pit lane.
    Tecla(teclas_.TeclaBox,
          PararEnBoxes && fase_ == Fase::Boxes && !c.EnBoxes && (!c.MostrarEstrategia || c.PlanParada != 1));
}

}  // namespace pruebas
