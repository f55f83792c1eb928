/*
 * Turns a loaded replay into plain values that playback can apply, without touching the session or
 * a form. PlanReproduccion first looks for the circuit and gives up if it is absent; then it
 * copies the session's figures and builds the cars in recorded order. DatosPilotoReproduccion
 * supplies each car's driver text. No state is kept between calls.
 */
#include "menus/plan_reproduccion.h"

#include <cmath>

#include "engine/comun/codigo_numeros.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"

namespace {

// A picture name from a file is used only as a bare name.
std::string Desnudo(const std::string& nombre) { return plat::IsBareName(nombre) ? nombre : std::string(); }

// Trims, then keeps the last two characters or pads with zeros: "7" gives "07", "123" gives "23"
// and an empty text "00".
std::string DosCifras(const std::string& numero) {
    const std::string n = rtl::Trim(numero);
    return n.size() >= 2 ? n.substr(n.size() - 2) : std::string(2 - n.size(), '0') + n;
}

}  // namespace

std::string DatosPilotoReproduccion(const TJugadorRepeticion& j) {
    std::string d = j.Pais + DosCifras(j.Numero) + j.Siglas + j.Neumaticos;
    for (int i = 0; i < 4; ++i) d += CodificarByte(0);
    return d + "==" + j.Escuderia + "||" + Desnudo(j.ImagenCoche) + "$$" + Desnudo(j.ImagenMecanicos) + "@@";
}

std::optional<TPlanReproduccion> PlanReproduccion(const TRepeticiones& r, const std::vector<std::string>& circuitos,
                                                  int32_t incVelocidadTope, int32_t numeroMarchas) {
    TPlanReproduccion p;
    // Stops at the first match, so a duplicate folder later in the list is ignored.
    for (size_t i = 0; i < circuitos.size() && p.IndiceCircuito < 0; ++i)
        if (rtl::SameText(circuitos[i], r.Circuito)) p.IndiceCircuito = static_cast<int>(i);
    if (p.IndiceCircuito < 0) return std::nullopt;
    p.VueltasPractica = r.VueltasPractica;
    p.VueltasClasificacion = r.VueltasClasificacion;
    p.VueltasCarrera = r.VueltasCarrera;
    TVuelta& v = p.VueltaRapida;
    v.Piloto = r.PilotoVueltaRapida;
    v.TiempoVuelta = r.TiempoVueltaRapida;
    v.TiempoParcial1 = r.Parcial1VueltaRapida;
    v.TiempoParcial2 = r.Parcial2VueltaRapida;
    // The partials count from the start of the lap, so sectors are differences: partials of 30 and
    // 65 in a lap of 95 give sectors of 30, 35 and 30.
    v.TiempoSector2 = r.Parcial2VueltaRapida - r.Parcial1VueltaRapida;
    v.TiempoSector3 = r.TiempoVueltaRapida - r.Parcial2VueltaRapida;
    v.VelocidadParcial1 = r.VelocidadesVueltaRapida[0];
    v.VelocidadParcial2 = r.VelocidadesVueltaRapida[1];
    v.VelocidadVuelta = r.VelocidadesVueltaRapida[2];
    v.MejorSector1 = v.TiempoParcial1;
    v.MejorSector2 = v.TiempoSector2;
    v.MejorSector3 = v.TiempoSector3;
    p.Gasolina = r.OpcionGasolina == "S";
    p.Ruedas = r.OpcionRuedas == "S";
    p.Simulacion = r.OpcionSimulacion == "S";
    // A negative count becomes 0, which keeps the divisor `marchas + 1` at 1 or more.
    const int32_t marchas = numeroMarchas < 0 ? 0 : numeroMarchas;
    for (const auto& j : r.Jugadores) {
        TCocheReproduccion c;
        c.IDCoche = j->IDCoche;
        c.Nombre = j->Nombre;
        c.ImagenCoche = Desnudo(j->ImagenCoche);
        c.ImagenMecanicos = Desnudo(j->ImagenMecanicos);
        c.ClaveOrden = j->OrdenEntrada;
        c.DatosPiloto = DatosPilotoReproduccion(*j);
        c.VelocidadTope = static_cast<int32_t>(std::trunc(j->VelocidadTope));
        c.VelocidadTopeBase = static_cast<int32_t>(std::trunc(j->VelocidadTope - incVelocidadTope));
        // With a top speed of 300 and 5 gears the step is 300 / 6 = 50; fractions are dropped.
        c.PasoMarcha = static_cast<int32_t>(std::trunc(static_cast<double>(c.VelocidadTope) / (marchas + 1)));
        p.Coches.push_back(std::move(c));
    }
    return p;
}
