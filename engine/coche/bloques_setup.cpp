/*
 * Turns a set-up, a bot's factors, the circuit's surface values and the physics constants into the
 * numbers a car drives with. CalcularBloques runs Bloque twice, with the plain steering value and
 * with the one raised for DRS, then derives the reference speeds and gear step from the results.
 * Nothing is kept between calls, so a changed input needs a new calculation.
 */
#include "engine/coche/bloques_setup.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/rtl.h"

namespace {

// Groups Asfalto1..Barro give the seven top speeds; the slide factors skip
// the Boxes group.
constexpr std::array<int, 9> kGrupoAgarre{0, 1, 2, 3, 4, 5, 6, 8, 9};

BloqueParametros Bloque(int dir, int rel, const FactoresBot& f, const FisicaSuperficies& sup,
                        const ConstantesFisica& c) {
    BloqueParametros b;
    const double vMin = c.VelocidadMinima, vMax = c.VelocidadMaxima;
    for (size_t i = 0; i < b.VelocidadesTope.size(); ++i) {
        // A surface value of 64 gives a factor of 1, and 16 gives 0.625.
        const double k = sup.Velocidad[i] / 128.0 + 0.5;
        const double bajo = f.fV * k * vMin;
        const double tramo = f.fV * k * vMax - bajo;
        // Gear ratio and steering each add up to half a percent of the range per point: 50 and 32
        // give 25% + 16% = 41% above the low end.
        b.VelocidadesTope[i] = static_cast<int16_t>(rtl::Round(bajo + (tramo / 100 * rel) / 2 + (tramo / 100 * dir) / 2));
    }
    const double g1 = f.fG * c.VelocidadMaxGiro, g2 = f.fG * c.VelocidadMinGiro;
    b.VelocidadGiro = static_cast<int16_t>(rtl::Round(g1 - (g1 - g2) / 64 * dir));
    for (size_t j = 0; j < b.AgarreSuperficie.size(); ++j) {
        double g = sup.Derrape[kGrupoAgarre[j]];
        if (j < 4) g = std::min(g, 2.0);
        // With dir 32 and g 2 this is 1.5 * 2 / 8 = 0.375.
        b.AgarreSuperficie[j] = (dir / 64.0 + 1) * g / 8;
    }
    return b;
}

}  // namespace

ResultadoBloques CalcularBloques(const SetUpCoche& s, const FactoresBot& f, const FisicaSuperficies& sup,
                                 const ConstantesFisica& c, int numeroMarchas) {
    ResultadoBloques r;
    const int rel = s.Relacion;
    // Held at 64, where the steering rate in Bloque reaches its low end; beyond that it would run
    // past it.
    const int dirDRS = std::min(s.Direccion + c.ValorAleronDRS, 64);
    r.Normal = Bloque(s.Direccion, rel, f, sup, c);
    r.DRS = Bloque(dirDRS, rel, f, sup, c);

    const double a1 = f.fA * c.AceleracionMaxima, a2 = f.fA * c.AceleracionMinima;
    r.Aceleracion = static_cast<int16_t>(rtl::Round(a1 - (a1 - a2) / 100 * rel));
    const double e1 = c.DeceleracionMaxima, e2 = c.DeceleracionMinima;
    r.Deceleracion = static_cast<int16_t>(rtl::Round(e1 - (e1 - e2) / 100 * rel));
    r.FactorFrenada = f.fF;
    r.FactorRelacion = 2 - rel / 100.0;
    r.FactorTraccion = static_cast<int16_t>(s.Traccion);
    r.FactorABS = std::max(1.0, s.ABS / 10.0);

    const int n = r.Normal.VelocidadesTope[0];
    r.VelocidadReferencia = static_cast<int16_t>(n);
    r.VelocidadesTemperatura = {static_cast<int16_t>(rtl::Round(n / 4.0)), static_cast<int16_t>(rtl::Round(n / 2.0)),
                                static_cast<int16_t>(rtl::Round(3.0 * n / 4.0)), static_cast<int16_t>(n)};
    r.VelocidadTope = static_cast<int16_t>(rtl::Round(r.DRS.VelocidadesTope[0] + c.IncVelocidadTope));
    // A skin with a negative gear count would divide by zero or flip the sign.
    const int divisor = std::max(1, numeroMarchas + 1);
    // The fraction is dropped: a speed of 300 with 6 gears gives 300 / 7, so 42.
    r.PasoMarcha = static_cast<int16_t>(rtl::Trunc(rtl::Round(n + c.IncVelocidadTope) / static_cast<double>(divisor)));
    return r;
}

std::string TextoResumenSetUp(const SetUpCoche& s) {
    auto pct = [](int v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%03d%% ", static_cast<int>(v));
        return std::string(buf);
    };
    // The scale runs backwards: 64 shows as 0%, 32 as 51% and 1 as 100%.
    auto recorrido = [](int v) { return static_cast<int>(rtl::Round((64 - v) / 63.0 * 100)); };
    return pct(s.Relacion) + pct(recorrido(s.Direccion)) + pct(recorrido(s.ABS)) + pct(recorrido(s.Traccion));
}
