/*
 * Converts the bot style sliders between three forms: the slider position, the value kept in a
 * TCoche and the label text. The conversions share one table of ranges, looked up through
 * ReglaBot. A value read with LeerValorBot goes through PosicionDeslizadorBot to be shown, and a
 * position goes through ValorPerfilBot before PonerValorBot stores it.
 */
#include "menus/estilo_bots.h"

#include <algorithm>

#include "engine/coche/coche.h"
#include "platform/core/rtl_strings.h"

// Rows must stay in the order of the enum, because ReglaBot uses the enum value as the index.
const std::array<ReglaDeslizadorBot, 9> DeslizadoresBot{{
    {DeslizadorBot::Brusco, "tb_BruscoIA", "lv_BruscoIA", "brusco", 0, 50, 25},
    {DeslizadorBot::Regular, "tb_RegularIA", "lv_RegularIA", "regular", 15, 25, 20},
    {DeslizadorBot::Agresivo, "tb_AgresivoIA", "lv_AgresivoIA", "agresivo", 10, 60, 36},
    {DeslizadorBot::Defensivo, "tb_DefensivoIA", "lv_DefensivoIA", "defensivo", 10, 60, 36},
    {DeslizadorBot::Nivel, "tb_NivelIA", "lv_NivelIA", "nivel", 90, 110, 100},
    {DeslizadorBot::Velocidad, "tb_VelocidadIA", "lv_VelocidadIA", "velocidad", 95, 105, 100},
    {DeslizadorBot::Aceleracion, "tb_AceleracionIA", "lv_AceleracionIA", "aceleracion", 90, 110, 100},
    {DeslizadorBot::Frenado, "tb_FrenadoIA", "lv_FrenadoIA", "frenado", 90, 110, 100},
    {DeslizadorBot::Giro, "tb_GiroIA", "lv_GiroIA", "giro", 90, 110, 100},
}};

const ReglaDeslizadorBot& ReglaBot(DeslizadorBot d) { return DeslizadoresBot[static_cast<size_t>(d)]; }

// Regular is mirrored within its range: position 15 gives 25 + 15 - 15 = 25, and 25 gives 15.
// Mirroring twice returns the start value, so PosicionDeslizadorBot reuses this for the way back.
int ValorPerfilBot(DeslizadorBot d, int posicion) {
    const ReglaDeslizadorBot& r = ReglaBot(d);
    return d == DeslizadorBot::Regular ? r.Maximo + r.Minimo - posicion : posicion;
}

// The clamp comes after the mirroring: a Regular value of 0 becomes 40 and is then held to 25.
int PosicionDeslizadorBot(DeslizadorBot d, int valor) {
    const ReglaDeslizadorBot& r = ReglaBot(d);
    return std::clamp(ValorPerfilBot(d, valor), r.Minimo, r.Maximo);
}

// Expects a position, not a stored value. The first four sliders are stretched to 0-100: Agresivo
// at 36 shows (36 - 10) * 2 = 52. The others already are percentages.
std::string TextoDeslizadorBot(DeslizadorBot d, int v) {
    int porcentaje = v;
    switch (d) {
        case DeslizadorBot::Brusco: porcentaje = 2 * v; break;
        case DeslizadorBot::Regular: porcentaje = (v - 15) * 10; break;
        case DeslizadorBot::Agresivo:
        case DeslizadorBot::Defensivo: porcentaje = (v - 10) * 2; break;
        default: break;
    }
    return rtl::FormatFloat("0 %", porcentaje);
}

bool LeerValorBot(const TCoche& c, DeslizadorBot d, int& valor) {
    switch (d) {
        case DeslizadorBot::Brusco: valor = c.IA.IABrusco; return true;
        case DeslizadorBot::Regular: valor = c.IA.IARegular; return true;
        case DeslizadorBot::Agresivo: valor = c.IAAgresivo; return true;
        case DeslizadorBot::Defensivo: valor = c.IADefensivo; return true;
        case DeslizadorBot::Velocidad: valor = c.IAVelocidad; return true;
        case DeslizadorBot::Aceleracion: valor = c.IAAceleracion; return true;
        case DeslizadorBot::Frenado: valor = c.IAFrenado; return true;
        case DeslizadorBot::Giro: valor = c.IAGiro; return true;
        // valor is left untouched here, so the caller must test the result before using it.
        case DeslizadorBot::Nivel: return false;
    }
    return false;
}

void PonerValorBot(TCoche& c, DeslizadorBot d, int valor) {
    switch (d) {
        case DeslizadorBot::Brusco: c.IA.IABrusco = valor; break;
        case DeslizadorBot::Regular: c.IA.IARegular = valor; break;
        case DeslizadorBot::Agresivo: c.IAAgresivo = static_cast<int16_t>(valor); break;
        case DeslizadorBot::Defensivo: c.IADefensivo = static_cast<int16_t>(valor); break;
        case DeslizadorBot::Velocidad: c.IAVelocidad = valor; break;
        case DeslizadorBot::Aceleracion: c.IAAceleracion = valor; break;
        case DeslizadorBot::Frenado: c.IAFrenado = valor; break;
        case DeslizadorBot::Giro: c.IAGiro = valor; break;
        // Returns before the flag below, so Nivel never marks the profile as changed.
        case DeslizadorBot::Nivel: return;
    }
    c.Perfil.CambiosIA = true;
}
