/*
 * Fills the car's tuning constants from whole numbers, with one table row per configuration key. A
 * reader walks the rows from ClavesFisica() and passes each one, with the number it read or the
 * row's own default, to AsignarClaveFisica(), which writes a single member of the caller's struct
 * through the row's member pointer. The table is constant and nothing is remembered between calls.
 * Each default is the number before conversion, so it has to agree with the struct's initialiser
 * after it: 32 with Por64 matches 32 * 64 = 2048. Changing a default means changing both places.
 */
#include "engine/coche/constantes_fisica.h"

#include <array>

namespace {

using C = ConstantesFisica;
using V = ConversionFisica;

// In the order the configuration reader walks them. The last column marks
// the values the car divides by.
const std::array kClaves = {
    ClaveFisica{"z_MaxGasolinaFisica1", 30, &C::MaxGasolinaFisica1, V::Ninguna},
    ClaveFisica{"x_MaxGasolinaFisica2", 60, &C::MaxGasolinaFisica2, V::Ninguna},
    ClaveFisica{"h_MaxGasolinaFisica3", 100, &C::MaxGasolinaFisica3, V::Ninguna},
    ClaveFisica{"a_DistanciaBAzul", 100, &C::DistanciaBAzul, V::Ninguna},
    ClaveFisica{"b_RadioBAzul", 150, &C::RadioBAzul, V::Ninguna},
    ClaveFisica{"c_DistanciaRebufo1", 55, &C::DistanciaRebufo1, V::Ninguna},
    ClaveFisica{"d_RadioRebufo1", 40, &C::RadioRebufo1, V::Ninguna},
    ClaveFisica{"e_DistanciaRebufo2", 145, &C::DistanciaRebufo2, V::Ninguna},
    ClaveFisica{"f_RadioRebufo2", 60, &C::RadioRebufo2, V::Ninguna},
    ClaveFisica{"g_FrenoRebufo", 128, &C::FrenoRebufo, V::Ninguna},
    ClaveFisica{"h_AceleracionRebufo", 256, &C::AceleracionRebufo, V::Ninguna},
    ClaveFisica{"i_DeceleracionRebufo", 32, &C::DeceleracionRebufo, V::Ninguna},
    ClaveFisica{"j_PorVelocidadRebufo", 86, &C::PorVelocidadRebufo, V::Ninguna},
    ClaveFisica{"g_FrenoKers", 512, &C::FrenoKers, V::Ninguna},
    ClaveFisica{"h_AceleracionKers", 1500, &C::AceleracionKers, V::Ninguna},
    ClaveFisica{"i_DeceleracionKers", 128, &C::DeceleracionKers, V::Ninguna},
    ClaveFisica{"c_DistanciaRadarLados", 12, &C::DistanciaRadarLados, V::Ninguna},
    ClaveFisica{"d_DistanciaRadarFront1", 20, &C::DistanciaRadarFront1, V::Ninguna},
    ClaveFisica{"d_DistanciaRadarFront2", 30, &C::DistanciaRadarFront2, V::Ninguna},
    ClaveFisica{"e_DistanciaRadarAdela", 60, &C::DistanciaRadarAdela, V::Ninguna},
    ClaveFisica{"j_DistanciaRadarTapar", 30, &C::DistanciaRadarTapar, V::Ninguna},
    ClaveFisica{"k_DistanciaFrontalIA", 128, &C::DistanciaFrontalIA, V::Ninguna, true},
    ClaveFisica{"f_RadioRadarLados", 36, &C::RadioRadarLados, V::Ninguna},
    ClaveFisica{"g_RadioRadarFront1", 20, &C::RadioRadarFront1, V::Ninguna},
    ClaveFisica{"g_RadioRadarFront2", 16, &C::RadioRadarFront2, V::Ninguna},
    ClaveFisica{"k_IncVelocidadTope", 512, &C::IncVelocidadTope, V::Ninguna},
    ClaveFisica{"l_VelocidadMaxRebufo", 512, &C::VelocidadMaxRebufo, V::Ninguna, true},
    ClaveFisica{"l_VelocidadMaxKers", 512, &C::VelocidadMaxKers, V::Ninguna, true},
    ClaveFisica{"l_MaxTiempoKers", 4096, &C::MaxTiempoKers, V::Ninguna, true},
    ClaveFisica{"i_PesoKers", 3, &C::PesoKers, V::Ninguna},
    ClaveFisica{"j_MaxTemperatura", 18000, &C::MaxTemperatura, V::Ninguna, true},
    ClaveFisica{"k_ValorAleronDRS", 25, &C::ValorAleronDRS, V::Ninguna},
    ClaveFisica{"n_VelocidadMaximaHierba", 600, &C::VelocidadMaximaHierba, V::Ninguna},
    ClaveFisica{"o_DeceleracionHierba", 80, &C::DeceleracionHierba, V::Ninguna},
    ClaveFisica{"p_VelocidadMaximaArena", 450, &C::VelocidadMaximaArena, V::Ninguna},
    ClaveFisica{"q_DeceleracionArena", 175, &C::DeceleracionArena, V::Ninguna},
    ClaveFisica{"r_VelocidadMaximaBolardo", 350, &C::VelocidadMaximaBolardo, V::Ninguna},
    ClaveFisica{"s_DeceleracionBolardo", 400, &C::DeceleracionBolardo, V::Ninguna},
    ClaveFisica{"t_VelocidadMaximaBoxes", 2500, &C::VelocidadMaximaBoxes, V::Ninguna},
    ClaveFisica{"u_DeceleracionBoxes", 80, &C::DeceleracionBoxes, V::Ninguna},
    ClaveFisica{"v_Giro", 30, &C::Giro, V::Ninguna},
    ClaveFisica{"w_FrenadoMaximo", 112, &C::FrenadoMaximo, V::Ninguna},
    ClaveFisica{"x_FrenadoMinimo", 65, &C::FrenadoMinimo, V::Ninguna},
    ClaveFisica{"y_MinimoDerrape", 20, &C::MinimoDerrape, V::Ninguna},
    ClaveFisica{"z_MinimaVelocidadDerrape", 500, &C::MinimaVelocidadDerrape, V::Ninguna},
    ClaveFisica{"a_MinimoDerrapeVisible", 72, &C::MinimoDerrapeVisible, V::Ninguna},
    ClaveFisica{"b_CruzamientoDerrape", 8, &C::CruzamientoDerrape, V::Ninguna},
    ClaveFisica{"c_PenalizacionDerrape", 450, &C::PenalizacionDerrape, V::Ninguna, true},
    ClaveFisica{"d_PenalizacionDerrapeGiro", 32, &C::PenalizacionDerrapeGiro, V::Ninguna, true},
    ClaveFisica{"e_FatorGiroMarchaAtras", 2, &C::FatorGiroMarchaAtras, V::Ninguna},
    ClaveFisica{"f_VelocidadMarchaAtras", 1200, &C::VelocidadMarchaAtras, V::Ninguna},
    ClaveFisica{"g_VelocidadGiroLento", 16, &C::VelocidadGiroLento, V::Ninguna},
    ClaveFisica{"h_VelocidadMaxGiro", 37, &C::VelocidadMaxGiro, V::Ninguna},
    ClaveFisica{"i_VelocidadMinGiro", 32, &C::VelocidadMinGiro, V::Ninguna},
    ClaveFisica{"j_VelocidadMaxima", 9500, &C::VelocidadMaxima, V::Ninguna, true},
    ClaveFisica{"k_VelocidadMinima", 5000, &C::VelocidadMinima, V::Ninguna},
    ClaveFisica{"l_AceleracionMaxima", 95, &C::AceleracionMaxima, V::Ninguna},
    ClaveFisica{"m_AceleracionMinima", 37, &C::AceleracionMinima, V::Ninguna},
    ClaveFisica{"n_DeceleracionMaxima", 20, &C::DeceleracionMaxima, V::Ninguna},
    ClaveFisica{"o_DeceleracionMinima", 12, &C::DeceleracionMinima, V::Ninguna},
    ClaveFisica{"p_MinimaVelocidadSonido", 200, &C::MinimaVelocidadSonido, V::Ninguna},
    ClaveFisica{"q_ControlTraccion", 4, &C::ControlTraccion, V::Ninguna},
    ClaveFisica{"r_ControlABS", 16, &C::ControlABS, V::Ninguna},
    ClaveFisica{"s_TiempoDeHumo", 4096, &C::TiempoDeHumo, V::Ninguna, true},
    ClaveFisica{"t_DerrapeCadaXDistancia", 33, &C::DerrapeCadaXDistancia, V::Ninguna},
    ClaveFisica{"u_HumoCadaXDistancia", 4500, &C::HumoCadaXDistancia, V::Ninguna},
    ClaveFisica{"v_MinimaVelocidadDerrapeArena", 700, &C::MinimaVelocidadDerrapeArena, V::Ninguna},
    ClaveFisica{"w_TiempoEntreColisiones", 500, &C::TiempoEntreColisiones, V::Ninguna},
    ClaveFisica{"x_TiempoEntreColBolardo", 1000, &C::TiempoEntreColBolardo, V::Ninguna},
    ClaveFisica{"y_MaxColisiones", 75, &C::MaxColisiones, V::Ninguna},
    ClaveFisica{"z_MaxColiBolardos", 25, &C::MaxColiBolardos, V::Ninguna},
    ClaveFisica{"a_MaxVelocidad_Perdida", 3500, &C::MaxVelocidad_Perdida, V::Ninguna},
    ClaveFisica{"b_Perdida_APartirDe", 100, &C::Perdida_APartirDe, V::Ninguna},
    ClaveFisica{"c_GranPerdida_APartirDe", 240, &C::GranPerdida_APartirDe, V::Ninguna},
    ClaveFisica{"d_Desgaste_RuedasDuras", 9, &C::Desgaste_RuedasDuras, V::Ninguna},
    ClaveFisica{"v_Desgaste_RuedasAgua", 32, &C::Desgaste_RuedasAgua, V::Ninguna},
    ClaveFisica{"e_Desgaste_Traccion", 2000, &C::Desgaste_Traccion, V::Ninguna, true},
    ClaveFisica{"f_Desgaste_Giro", 200, &C::Desgaste_Giro, V::Ninguna, true},
    ClaveFisica{"g_Desgaste_Freno", 240, &C::Desgaste_Freno, V::Ninguna, true},
    ClaveFisica{"h_Perdida_RuedasDuras", 63, &C::Perdida_RuedasDuras, V::Ninguna},
    ClaveFisica{"w_Perdida_RuedasAgua", 55, &C::Perdida_RuedasAgua, V::Ninguna},
    ClaveFisica{"i_Perdida_Traccion", 32, &C::Perdida_Traccion, V::Por64},
    ClaveFisica{"j_Perdida_Giro", 24, &C::Perdida_Giro, V::Por64},
    ClaveFisica{"k_Perdida_Freno", 20, &C::Perdida_Freno, V::Por64},
    ClaveFisica{"l_DesgasteHierba", 4, &C::DesgasteHierba, V::Entre64},
    ClaveFisica{"m_DesgasteArena", 8, &C::DesgasteArena, V::Entre64},
    ClaveFisica{"n_DesgastePiano", 1, &C::DesgastePiano, V::Entre64},
    ClaveFisica{"o_DesgasteBolardo", 4, &C::DesgasteBolardo, V::Ninguna},
    ClaveFisica{"p_DesgastePared", 8, &C::DesgastePared, V::Ninguna},
    ClaveFisica{"q_MaxTiempoSalidaPista", 30000, &C::MaxTiempoSalidaPista, V::Ninguna},
    ClaveFisica{"r_EstelaLluviaDesde", 24, &C::EstelaLluviaDesde, V::Ninguna},
    ClaveFisica{"t_DerrapeGiroLluvia1", 10, &C::DerrapeGiroLluvia1, V::Ninguna},
    ClaveFisica{"t_DerrapeGiroLluvia2", 20, &C::DerrapeGiroLluvia2, V::Ninguna},
    ClaveFisica{"t_DerrapeGiroLluvia1a2", 10, &C::DerrapeGiroLluvia1a2, V::Ninguna, true},
    ClaveFisica{"u_PerdidaFrenoLluvia1", 25, &C::PerdidaFrenoLluvia1, V::Entre100},
    ClaveFisica{"u_PerdidaFrenoLluvia2", 20, &C::PerdidaFrenoLluvia2, V::Entre100},
    ClaveFisica{"u_PerdidaFrenoLluvia1a2", 10, &C::PerdidaFrenoLluvia1a2, V::Ninguna},
    ClaveFisica{"p_DivisorRuedasAgua", 32, &C::DivisorRuedasAgua, V::Ninguna, true},
    ClaveFisica{"r_DesgasteRuedasLluvia", 1, &C::DesgasteRuedasLluvia, V::Ninguna},
    ClaveFisica{"r_MaxDesgasteRuedasLluvia", 8, &C::MaxDesgasteRuedasLluvia, V::Ninguna},
    ClaveFisica{"a_PerdidaGiroLluvia", 128, &C::PerdidaGiroLluvia, V::Ninguna, true},
    ClaveFisica{"b_VelocidadTrompo", 3500, &C::VelocidadTrompo, V::Ninguna, true},
    ClaveFisica{"c_MaxTrompo", 8, &C::MaxTrompo, V::Ninguna},
    ClaveFisica{"e_FrenoTrompo", 50, &C::FrenoTrompo, V::Ninguna},
    ClaveFisica{"f_MaxSetUpDerrapeGiro", 5, &C::MaxSetUpDerrapeGiro, V::Ninguna},
    ClaveFisica{"u_PerdidaAceleraLluvia1", 25, &C::PerdidaAceleraLluvia1, V::Entre100},
    ClaveFisica{"u_PerdidaAceleraLluvia2", 20, &C::PerdidaAceleraLluvia2, V::Entre100},
    ClaveFisica{"u_PerdidaAceleraLluvia1a2", 10, &C::PerdidaAceleraLluvia1a2, V::Ninguna, true},
    ClaveFisica{"h_MaxDistanciaFantasmaIA", 64, &C::MaxDistanciaFantasmaIA, V::Ninguna},
};

}  // namespace

// The span is a view of the constant table, not a copy; the table lives as long as the program, so
// rows may be kept by reference. Rows have to be told apart by the whole key, because the letter
// prefixes repeat: h_MaxGasolinaFisica3, h_AceleracionRebufo and h_AceleracionKers are three
// different keys.
std::span<const ClaveFisica> ClavesFisica() { return kClaves; }

// Works in a fixed order: convert, cut to the member's width, then raise a divisor to 1. The
// number is prepared twice, as an integer and as a real, and the type of the member decides which
// of the two is stored. The row's key and default are not looked at here, so the caller has to
// pass the default itself when the key is missing. No range is checked beyond the divisor rule: a
// negative number for an ordinary int16_t member is stored as it is.
void AsignarClaveFisica(ConstantesFisica& c, const ClaveFisica& clave, int32_t valor) {
    // Conversions act on the whole number as read; the integer one wraps like
    // the 32-bit multiplication it stands for.
    const int64_t entero = clave.Conversion == ConversionFisica::Por64
                               ? static_cast<int32_t>(static_cast<uint32_t>(valor) * 64u)
                               : valor;
    // Every 32-bit integer fits a double exactly, so an unconverted real member gets precisely the
    // number read: 1500 for AceleracionKers becomes 1500.0.
    double real = static_cast<double>(valor);
    // Lets the file give fractions as whole 64ths: 4 for DesgasteHierba is stored as 0.0625. Only
    // real members see this division; an integer member takes the undivided number.
    if (clave.Conversion == ConversionFisica::Entre64) real /= 64.0;
    // Turns a percentage into a fraction: 25 becomes 0.25 and 20 becomes 0.20, the same values as
    // the struct's initialisers. As above, it has an effect on real members only, so a row using
    // it needs a double member.
    if (clave.Conversion == ConversionFisica::Entre100) real /= 100.0;
    // The lambda is compiled once for each member pointer type the variant can hold, and the row's
    // pointer picks the one that runs. A member of a further type first needs its pointer type
    // added to MiembroFisica.
    std::visit(
        [&](auto miembro) {
            using T = std::remove_reference_t<decltype(c.*miembro)>;
            // The member expression has a reference type, so the reference has to be stripped
            // before this comparison. Otherwise it would never match double, and fractions would
            // go down the integer path: 4 with Entre64 would be stored as 4 instead of 0.0625.
            if constexpr (std::is_same_v<T, double>) {
                // The real value does not carry the factor of 64, so Por64 has to take the integer
                // product, wrapped to 32 bits. The three Por64 rows of the table all fill int32_t
                // members; this choice keeps the conversion right for a double one too.
                c.*miembro = clave.Conversion == ConversionFisica::Por64 ? static_cast<double>(entero) : real;
            } else {
                // Going through uint32_t keeps the low bits, and the second cast keeps as many as
                // the member holds. In an int16_t, 70000 becomes 70000 - 65536 = 4464 and 40000
                // becomes -25536; in a uint8_t, 300 becomes 44. Numbers within the member's range,
                // negative ones included, come out unchanged.
                c.*miembro = static_cast<T>(static_cast<uint32_t>(entero));
                // Has to follow the cut, since the cut itself can produce a zero or a negative:
                // 65536 for VelocidadMaxKers is positive as read but is stored as 0, and only then
                // raised to 1. The rule exists in this integer branch alone, which suffices
                // because the rows marked as divisors all fill integer members.
                if (clave.Divisor && c.*miembro < 1) c.*miembro = 1;
            }
        },
        clave.Miembro);
}
