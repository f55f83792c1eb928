/*
 * Finds places on the sample circuit where a car's wheels will cross chosen ground codes, then
 * drives a keyboard car from there and records what it reads and which sounds it starts. The
 * searches turn a list of stretches, one code or the AI line into a start, which is a centre and a
 * heading. Placing the car there and stepping the race with fixed controls gives one pair of probe
 * readings per step. The session supplies the race state and the water in each cell, and the
 * searches and the race share one loaded circuit.
 */
#include "tests/tools/suelos_fixture.h"

#include <memory>
#include <utility>

#include "engine/circuito/circuito_superficies.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "tests/tools/muestra_generada.h"
#include "platform/core/rtl.h"
#include "platform/input/input_reader.h"
#include "tools/circuito_muestra.h"

namespace pruebas {

namespace {

// Keeps the water accessors inside the grid: outside it a read gives 0 and a write is dropped.
bool DentroRejilla(int col, int fila) { return col >= 0 && fila >= 0 && col < ColumnasRejilla && fila < FilasRejilla; }

// The front wheels a car reads the ground with: this far ahead of its centre
// and this far to either side (the 32-pixel car of a world without pictures).
constexpr double kEje = 10, kLado = 8;

// Each wheel's track along the stretches, in turn, from a start with the
// front wheels' midpoint at (mx, my); a little to either side of the wheel
// too, where rounding may put it.
bool Recorre(const std::vector<Trecho>& trechos, double mx, double my, double rumbo) {
    const double dx = std::cos(rumbo * kGradARad), dy = std::sin(rumbo * kGradARad);
    // To the left of the direction of travel (y grows downwards).
    const double ix = dy, iy = -dx;
    double s = 0;
    for (const Trecho& t : trechos) {
        // Two pixels at each end are left unchecked: a stretch of 20 from s = 0 is sampled at 2, 4
        // and so on up to 18. One shorter than 4 gets no samples and so passes.
        for (double d = s + 2; d <= s + t.largo - 2; d += 2)
            for (const auto& [codigos, lado] : {std::pair{t.izquierda, 1.0}, {t.derecha, -1.0}}) {
                // An empty set of codes leaves that wheel free to be on any ground.
                if (codigos.empty()) continue;
                for (double margen : {-2.0, 0.0, 2.0}) {
                    const double l = lado * (kLado + margen);
                    if (!Entre(codigos, CodigoMuestra(mx + d * dx + l * ix, my + d * dy + l * iy))) return false;
                }
            }
        s += t.largo;
    }
    return true;
}

}  // namespace

const TCircuito& PistaMuestra() { return *pruebas::Muestra().circuito; }

char CodigoMuestra(double x, double y) {
    const TCircuito& c = PistaMuestra();
    // Tested before the casts, which cut towards zero: x = -3 would otherwise read column 0.
    // Inside, pixels 4 to 7 are column 1.
    if (x < 0 || y < 0 || x >= c.Ancho || y >= c.Alto) return 0;
    return static_cast<char>(c.SueloEn(static_cast<int>(x) / 4, static_cast<int>(y) / 4));
}

SesionMuestra::SesionMuestra() : agua_(CeldasRejilla, 0) {
    TipoSesion = 4;
    FaseCarrera = 3;
    VueltasCarrera = 10;
}

// Overwrites the water of the whole circuit, giving 0 to ground that cannot hold any, so single
// cells must be set after this call. The cell value is narrowed without clamping and has to be
// within 0 to 255.
void SesionMuestra::Mojar(int celdas, int general) {
    const TCircuito& c = PistaMuestra();
    for (int x = 0; x <= c.Ancho / 4; ++x)
        for (int y = 0; y <= c.Alto / 4; ++y)
            agua_[Celda(x, y)] = PuedeTenerAgua(c.SueloEn(x, y)) ? static_cast<uint8_t>(celdas) : 0;
    NivelAgua = general;
    Lluvia = 40;
    ValorMeteo = 90;
}

int SesionMuestra::AguaCelda(int col, int fila) const { return DentroRejilla(col, fila) ? agua_[Celda(col, fila)] : 0; }

void SesionMuestra::PonerAguaCelda(int col, int fila, int valor) {
    if (DentroRejilla(col, fila)) agua_[Celda(col, fila)] = static_cast<uint8_t>(std::clamp(valor, 0, 255));
}

// Counts the cells of each ground code on the first call and keeps the result, which Buscar uses
// to choose its anchor.
const std::array<int, 256>& CensoMuestra() {
    static const std::array<int, 256> censo = [] {
        std::array<int, 256> n{};
        const TCircuito& c = PistaMuestra();
        for (int x = 0; x <= c.Ancho / 4; ++x)
            for (int y = 0; y <= c.Alto / 4; ++y) ++n[c.SueloEn(x, y)];
        return n;
    }();
    return censo;
}

std::optional<Salida> Buscar(const std::vector<Trecho>& trechos) {
    const TCircuito& c = PistaMuestra();
    // The search runs over the cells of the rarest code the stretches name,
    // as a point of its wheel's track.
    char ancla = 0;
    double antes = 0, ladoAncla = 0;
    for (double s = 0; const Trecho& t : trechos) {
        // Just the first code of each set can become the anchor, so the one wanted there goes
        // first. On equal counts the earlier candidate stays.
        for (const auto& [codigos, lado] : {std::pair{t.izquierda, 1.0}, {t.derecha, -1.0}}) {
            if (codigos.empty()) continue;
            const char k = codigos[0];
            if (!ancla || CensoMuestra()[static_cast<uint8_t>(k)] < CensoMuestra()[static_cast<uint8_t>(ancla)])
                ancla = k, antes = s, ladoAncla = lado;
        }
        s += t.largo;
    }
    // With no code named on either side there is nothing to search for.
    if (!ancla) return std::nullopt;
    for (int x = 0; x <= c.Ancho / 4; ++x)
        for (int y = 0; y <= c.Alto / 4; ++y) {
            if (static_cast<char>(c.SueloEn(x, y)) != ancla) continue;
            for (int paso = 0; paso < 60; ++paso) {
                const double rumbo = paso * 6.0;
                const double dx = std::cos(rumbo * kGradARad), dy = std::sin(rumbo * kGradARad);
                // The anchor cell's centre lies on that wheel's track a little
                // way into its stretch.
                const double mx = 4 * x + 2 - ladoAncla * kLado * dy - (antes + 3) * dx;
                // For heading 0, a left-wheel anchor, antes = 0 and cell (10, 10), the cell's
                // centre is (42, 42) and the midpoint (39, 50); three pixels on, the left wheel is
                // at (42, 42).
                const double my = 4 * y + 2 + ladoAncla * kLado * dx - (antes + 3) * dy;
                // The midpoint is that of the front wheels, so the car's centre goes back by kEje.
                if (Recorre(trechos, mx, my, rumbo)) return Salida{mx - kEje * dx, my - kEje * dy, rumbo};
            }
        }
    return std::nullopt;
}

std::optional<Salida> SobreSuelo(char codigo) {
    const TCircuito& c = PistaMuestra();
    // Starting at 1 keeps the neighbours at x - 1 and y - 1 from going negative. The whole three
    // by three block must have the code.
    for (int x = 1; x < c.Ancho / 4; ++x)
        for (int y = 1; y < c.Alto / 4; ++y) {
            bool todas = true;
            for (int i = -1; i <= 1 && todas; ++i)
                for (int j = -1; j <= 1 && todas; ++j) todas = static_cast<char>(c.SueloEn(x + i, y + j)) == codigo;
            if (todas) return Salida{4.0 * x + 2, 4.0 * y + 2, 0};
        }
    return std::nullopt;
}

std::optional<Salida> EnTrazada(std::string_view codigos) {
    const TDatosIA& ia = PistaMuestra().DatosIA;
    TEscalasFotograma escalas;
    escalas.VelocidadTope = ia.VelocidadTope;
    const int n = static_cast<int>(ia.Trazada.size());
    const double mitad = generador::CircuitoMuestra::MitadCoche;
    auto salida = [&](int i) {
        // Adding n lets the index run back past the first frame: with 100 frames, -1 becomes 99.
        const TValoresFotograma f = DecodificarFotograma(ia.Trazada[static_cast<size_t>((i + n) % n)], escalas);
        return Salida{f.X + mitad, f.Y + mitad, static_cast<double>(f.Rumbo)};
    };
    for (int i = 0; i < n; ++i) {
        const Salida en = salida(i);
        if (!Entre(codigos, CodigoMuestra(en.x, en.y))) continue;
        // Walks back along the line to a frame at least 40 pixels away in a straight line, so the
        // car has room to drive up to the ground found.
        for (int j = i - 1; j > i - n; --j)
            if (const Salida s = salida(j); std::hypot(s.x - en.x, s.y - en.y) >= 40) return s;
    }
    return std::nullopt;
}

std::string Donde(const Salida& s) {
    return "at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") heading " + std::to_string(s.rumbo);
}

namespace {

// A car's sound list, heard as the slots it starts.
class Oidos : public SonidosCoche {
public:
    explicit Oidos(std::vector<int>& registro) : registro_(registro) {}
    void Reproducir(int slot) override { registro_.push_back(slot); }

private:
    std::vector<int>& registro_;
};

// The keyboard driver's car, heard.
TCoche& Humano(generador::CarreraBots& carrera, std::vector<int>& registro) {
    // The sound lists hold a reference to the vector, so it must outlive them.
    carrera.UsarSonidos([&registro] { return std::make_unique<Oidos>(registro); });
    TCoche& c = carrera.AgregarHumano("PILOTO");
    c.Teclado = true;
    c.Arrancado = true;
    return c;
}

}  // namespace

void Poner(TCoche& c, const Salida& s, double velocidad) {
    // A start gives the centre, but X and Y are the picture's corner. The previous position is set
    // to match, so the jump does not look like movement.
    c.X = c.XAnterior = s.x - c.MitadImagen;
    c.Y = c.YAnterior = s.y - c.MitadImagen;
    c.CentroX = s.x;
    c.CentroY = s.y;
    c.Rumbo = c.RumboPreciso = s.rumbo;
    // The wheels stand where the last step's heading put them.
    const double r = static_cast<double>(rtl::Round(s.rumbo)) * kGradARad;
    // Taken from the heading in whole degrees: 6.4 gives the cosine and sine of 6.
    c.CosRumbo = c.CosAvance = std::cos(r);
    c.SenRumbo = c.SenAvance = std::sin(r);
    c.Velocidad = velocidad;
    c.Acelerador = c.Freno = c.GiroIzquierda = c.GiroDerecha = 0;
    c.RampaAcelerador = c.RampaFreno = c.RampaIzquierda = c.RampaDerecha = 0;
    c.Entrada.reset();
    c.EstadosAnteriores.reset();
}

// The car is created through carrera, which must therefore be declared before it: members are
// initialised in declaration order.
Prueba::Prueba() : carrera(PistaMuestra(), 0, 10, 2026, &sesion), coche(Humano(carrera, sonidos)) {}

void Prueba::Paso(const Mandos& mandos) {
    plat::TInputStates& e = coche.Entrada;
    // Cleared first, so a control lasts one step unless it is passed again.
    e.reset();
    e[plat::isButton(1)] = mandos.Acelerar;
    e[plat::isButton(2)] = mandos.Frenar;
    e[plat::isLeft] = mandos.Izquierda;
    e[plat::isRight] = mandos.Derecha;
    carrera.Paso(30);
}

std::vector<Prueba::Lectura> Prueba::Conducir(const Salida& s, double velocidad, Mandos mandos, int pasos) {
    Poner(s, velocidad);
    std::vector<Lectura> l;
    for (int i = 0; i < pasos; ++i) {
        Paso(mandos);
        // Read after the step, so the first entry already includes one step of driving and the
        // start itself is not recorded.
        l.push_back({coche.Sonda1, coche.Sonda2});
    }
    return l;
}

}  // namespace pruebas
