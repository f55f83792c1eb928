/*
 * Turns a skin's ini keys into the positions, sizes, colours and texts of a DisenoOSD. Most keys
 * sit in tables that pair a name and a default with a member pointer and a Tipo; Lector walks a
 * table, converts each value by its Tipo and writes it through the pointer. Order matters: [OSD]
 * is read first because RevX and RevY are the origin added to the dashboard offsets, and a right
 * or bottom edge needs its left or top before it. No state is kept between calls.
 */
#include "shell/diseno_osd.h"

#include <cstdlib>
#include <iterator>

#include "engine/comun/colores.h"
#include "platform/core/rtl.h"

namespace {

using D = DisenoOSD;
using N16 = int16_t D::*;

// Keeps the low 16 bits, so an oversized value wraps instead of being clamped: 40000 becomes
// -25536, while -3 stays -3. Going through unsigned types keeps the narrowing to plain bit
// dropping.
int16_t A16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v))); }

// Decides both how a value is converted and which member pointer of Clave is used. Numero handles
// the scaled, origin and plain numbers; Tabla handles the rest itself.
enum class Tipo {
    EscalaX,    // [OSD] x: times EscalaX, rounded
    EscalaY,
    OrigenX,    // dashboard x: origin + offset
    OrigenY,
    Borde,      // right or bottom edge: the stored left or top + the length
    Entero,     // plain number
    Color,      // RRGGBB text
    Texto,
    Logico,
};

// One key: the field it fills and its default (numbers written as text).
struct Clave {
    // Only the pointer that belongs to tipo is set. Tabla follows it without a null check, so
    // build entries with the helpers below rather than by hand.
    const char* clave;
    const char* defecto;
    Tipo tipo;
    N16 n = nullptr;
    N16 base = nullptr;  // Borde: the left or top
    int32_t D::*c = nullptr;
    std::string D::*t = nullptr;
    bool D::*b = nullptr;
};

// These helpers fill Clave by position, with nullptr for the slots skipped. Reordering the fields
// of Clave means changing all of them.
Clave Num(const char* k, const char* d, Tipo t, N16 n) { return {k, d, t, n}; }
// The entry for base must stand earlier in the same table, because the edge is computed from the
// value already stored in it.
Clave Borde(const char* k, const char* d, N16 n, N16 base) { return {k, d, Tipo::Borde, n, base}; }
Clave Col(const char* k, const char* d, int32_t D::*c) { return {k, d, Tipo::Color, nullptr, nullptr, c}; }
Clave Txt(const char* k, const char* d, std::string D::*t) { return {k, d, Tipo::Texto, nullptr, nullptr, nullptr, t}; }
Clave Log(const char* k, const char* d, bool D::*b) { return {k, d, Tipo::Logico, nullptr, nullptr, nullptr, nullptr, b}; }

constexpr Tipo OX = Tipo::OrigenX, OY = Tipo::OrigenY, EN = Tipo::Entero;

// Board positions for a 1024 x 768 surface. RevX and RevY are the dashboard origin, so this table
// has to be read before any with OX or OY entries. With EscalaY at 1.25 the default RevY of 480
// becomes 600.
const Clave kOSD[] = {
    Num("RevX", "10", Tipo::EscalaX, &D::RevX),       Num("RevY", "480", Tipo::EscalaY, &D::RevY),
    Num("PosX", "10", Tipo::EscalaX, &D::PosX),       Num("PosY", "40", Tipo::EscalaY, &D::PosY),
    Num("PoleX", "10", Tipo::EscalaX, &D::PoleX),     Num("PoleY", "40", Tipo::EscalaY, &D::PoleY),
    Num("LogoX", "40", Tipo::EscalaX, &D::LogoX),     Num("LogoY", "690", Tipo::EscalaY, &D::LogoY),
    Num("VueltasX", "485", Tipo::EscalaX, &D::VueltasX), Num("VueltasY", "20", Tipo::EscalaY, &D::VueltasY),
};

// Read from [rpm] whichever dashboard is active. The second dashboard then replaces Kers_X and
// Kers_Y but leaves the three bar fields as read here.
const Clave kKers[] = {
    Num("Kers_X", "135", OX, &D::Kers_X),           Num("Kers_Y", "149", OY, &D::Kers_Y),
    Num("KersBarra_X", "137", OX, &D::KersBarra_X), Num("KersBarra_Y", "152", OY, &D::KersBarra_Y),
    Num("KersBarra_W", "67", EN, &D::KersBarra_W),
};

// The first dashboard, less its rev lights (read in a loop).
const Clave kSalpicadero1[] = {
    Num("AlphaRevoluciones", "150", EN, &D::AlphaRevoluciones),
    Num("Gasolina_X", "28", OX, &D::Gasolina_X), Num("Gasolina_Y", "0", OY, &D::Gasolina_Y),
    Num("Litros_X", "24", OX, &D::Litros_X), Num("Litros_Y", "19", OY, &D::Litros_Y),
    Txt("Litros_Font", "Tw Cen MT", &D::Litros_Font), Num("Litros_TamFont", "18", EN, &D::Litros_TamFont),
    Col("Litros_ColorFont", "FFFFFF", &D::Litros_ColorFont),
    Num("Aguja_X", "124", OX, &D::Aguja_X), Num("Aguja_Y", "100", OY, &D::Aguja_Y),
    Num("Aguja_A", "5", EN, &D::Aguja_A), Num("Aguja_R", "40", EN, &D::Aguja_R), Num("Aguja_SR", "-30", EN, &D::Aguja_SR),
    Col("Aguja_Color", "3C84E8", &D::Aguja_Color),
    Num("Aguja_Grados", "270", EN, &D::Aguja_Grados), Num("Aguja_Inicio", "0", EN, &D::Aguja_Inicio),
    Log("Aguja_Corona", "1", &D::Aguja_Corona),
    Num("AgujaMax_A", "5", EN, &D::AgujaMax_A), Num("AgujaMax_R", "50", EN, &D::AgujaMax_R),
    Num("AgujaMax_SR", "-30", EN, &D::AgujaMax_SR), Col("AgujaMax_Color", "AB0E47", &D::AgujaMax_Color),
    Log("AgujaMax_Corona", "1", &D::AgujaMax_Corona),
    Num("AgujaG_X", "124", OX, &D::AgujaG_X), Num("AgujaG_Y", "100", OY, &D::AgujaG_Y),
    Num("AgujaG_A", "2", EN, &D::AgujaG_A), Num("AgujaG_R", "85", EN, &D::AgujaG_R),
    Num("AgujaG_SR", "-79", EN, &D::AgujaG_SR), Col("AgujaG_Color", "FF0000", &D::AgujaG_Color),
    Num("AgujaG_Grados", "90", EN, &D::AgujaG_Grados), Num("AgujaG_Inicio", "90", EN, &D::AgujaG_Inicio),
    Log("AgujaG_Corona", "1", &D::AgujaG_Corona),
    Num("Acelerador_X", "141", OX, &D::Acelerador_X), Num("Acelerador_Y", "101", OY, &D::Acelerador_Y),
    Num("Acelerador_W", "74", EN, &D::Acelerador_W),
    Num("Acelerador_Texto_X", "146", OX, &D::Acelerador_Texto_X),
    Num("Acelerador_Texto_Y", "101", OY, &D::Acelerador_Texto_Y),
    Txt("Acelerador_Font", "Tw Cen MT", &D::Acelerador_Font),
    Num("Acelerador_TamFont", "11", EN, &D::Acelerador_TamFont),
    Col("Acelerador_ColorFont", "FFFFFF", &D::Acelerador_ColorFont),
    Num("Freno_X", "141", OX, &D::Freno_X), Num("Freno_Y", "121", OY, &D::Freno_Y),
    Num("Freno_W", "74", EN, &D::Freno_W),
    Num("Freno_Texto_X", "146", OX, &D::Freno_Texto_X), Num("Freno_Texto_Y", "121", OY, &D::Freno_Texto_Y),
    Txt("Acelerador_Font", "Tw Cen MT", &D::Freno_Font),
    Num("Acelerador_TamFont", "11", EN, &D::Freno_TamFont),
    Col("Acelerador_ColorFont", "FFFFFF", &D::Freno_ColorFont),
    Num("Traccion_X", "186", OX, &D::Traccion_X), Num("Traccion_Y", "114", OY, &D::Traccion_Y),
    Borde("Traccion_W", "17", &D::Traccion_W, &D::Traccion_X), Borde("Traccion_H", "16", &D::Traccion_H, &D::Traccion_Y),
    Col("Traccion_Color", "FF8800", &D::Traccion_Color),
    Txt("Traccion_Texto", "TC", &D::Traccion_Texto),
    Num("Traccion_Texto_X", "188", OX, &D::Traccion_Texto_X), Num("Traccion_Texto_Y", "114", OY, &D::Traccion_Texto_Y),
    Txt("Traccion_Font", "Tw Cen MT", &D::Traccion_Font), Num("Traccion_TamFont", "9", EN, &D::Traccion_TamFont),
    Col("Traccion_ColorFont", "000000", &D::Traccion_ColorFont),
    Num("DRS_X", "216", OX, &D::DRS_X), Num("DRS_Y", "121", OY, &D::DRS_Y),
    Borde("DRS_W", "32", &D::DRS_W, &D::DRS_X), Borde("DRS_H", "20", &D::DRS_H, &D::DRS_Y),
    Col("DRS_Color", "00FF00", &D::DRS_ColorAbierto), Col("DRS_Color", "FF8800", &D::DRS_ColorDisponible),
    Txt("DRS_Texto", "DRS", &D::DRS_Texto),
    Num("DRS_Texto_X", "218", OX, &D::DRS_Texto_X), Num("DRS_Texto_Y", "121", OY, &D::DRS_Texto_Y),
    Txt("DRS_Font", "Tw Cen MT", &D::DRS_Font), Num("DRS_TamFont", "11", EN, &D::DRS_TamFont),
    Col("DRS_ColorFont", "FFFFFF", &D::DRS_ColorFont),
    Num("Marcha_X", "95", OX, &D::Marcha_X), Num("Marcha_Y", "70", OY, &D::Marcha_Y),
    Txt("Marcha_Texto", "", &D::Marcha_Texto),
    Txt("Marcha_Font", "Tw Cen MT", &D::Marcha_Font), Num("Marcha_TamFont", "36", EN, &D::Marcha_TamFont),
    Col("Marcha_ColorFont", "FFFFFF", &D::Marcha_ColorFont),
    Num("Velocidad_X", "0", OX, &D::Velocidad_X), Num("Velocidad_Y", "195", OY, &D::Velocidad_Y),
    Txt("Velocidad_Font", "Tw Cen MT", &D::Velocidad_Font), Num("Velocidad_TamFont", "18", EN, &D::Velocidad_TamFont),
    Col("Velocidad_ColorFont", "FFFFFF", &D::Velocidad_ColorFont),
};

// Reuses key names of the first dashboard with other defaults, and is read from [rpm2]. It lists
// no fonts, font colours or needle shapes, so those fields are not touched on this path.
const Clave kSalpicadero2[] = {
    Num("AlphaRevoluciones", "200", EN, &D::AlphaRevoluciones),
    Num("Acelerador_X", "78", OX, &D::Acelerador_X), Num("Acelerador_Y", "133", OY, &D::Acelerador_Y),
    Num("Freno_X", "78", OX, &D::Freno_X), Num("Freno_Y", "150", OY, &D::Freno_Y),
    Num("Marcha_X", "90", OX, &D::Marcha_X), Num("Marcha_Y", "97", OY, &D::Marcha_Y),
    Num("Marcha_Xizq", "75", OX, &D::Marcha_Xizq), Num("Marcha_Yizq", "100", OY, &D::Marcha_Yizq),
    Num("Marcha_Xder", "120", OX, &D::Marcha_Xder), Num("Marcha_Yder", "100", OY, &D::Marcha_Yder),
    Num("Velocidad_X", "72", OX, &D::Velocidad_X), Num("Velocidad_Y", "45", OY, &D::Velocidad_Y),
    Num("Aguja_X", "115", OX, &D::Aguja_X), Num("Aguja_Y", "91", OY, &D::Aguja_Y),
    Num("Aguja_Grados", "270", EN, &D::Aguja_Grados), Num("Aguja_Inicio", "45", EN, &D::Aguja_Inicio),
    Num("Revoluciones_X", "39", OX, &D::Revoluciones_X), Num("Revoluciones_Y", "16", OY, &D::Revoluciones_Y),
    Num("DRS_X", "193", OX, &D::DRS_X), Num("DRS_Y", "136", OY, &D::DRS_Y),
    Num("Temperatura_X", "4", OX, &D::Temperatura_X), Num("Temperatura_Y", "136", OY, &D::Temperatura_Y),
    Num("Kers_X", "210", OX, &D::Kers_X), Num("Kers_Y", "62", OY, &D::Kers_Y),
    Num("Gasolina_X", "4", OX, &D::Gasolina_X), Num("Gasolina_Y", "62", OY, &D::Gasolina_Y),
    Num("Litros_X", "-3", OX, &D::Litros_X), Num("Litros_Y", "120", OY, &D::Litros_Y),
};

// Read from [rpm] for both dashboards, even when the rest comes from [rpm2].
const Clave kAmbos[] = {
    Col("Acelerador_Color", "00FF00", &D::Acelerador_Color), Txt("Acelerador_Texto", "Throttle", &D::Acelerador_Texto),
    Col("Freno_Color", "FF0000", &D::Freno_Color), Txt("Freno_Texto", "Brake", &D::Freno_Texto),
};

// The rev lights of the first dashboard and their default offsets.
struct Luces {
    // Keys are made of this prefix, a number from 1 and the axis, as in LedV1_X.
    const char* prefijo;
    // Lights in use, which must not exceed the size of the matching array in DisenoOSD. Unused
    // places in defecto stay at zero and are not read.
    int n;
    PuntoOSD defecto[6];
};
// The order must match destinos in LucesRevoluciones, which pairs the two lists by index.
const Luces kLuces[] = {
    {"LedV", 6, {{177, 178}, {165, 178}, {154, 178}, {143, 178}, {132, 178}, {121, 178}}},
    {"LedA", 6, {{108, 178}, {96, 176}, {85, 172}, {74, 168}, {64, 163}, {55, 157}}},
    {"LedN", 4, {{47, 150}, {40, 143}, {34, 134}, {29, 125}}},
    {"LedR", 2, {{26, 116}, {24, 105}}},
};

// Holds references only, so the skin, the surface and the layout must outlive it. It reads d_ as
// well as writing it: the origin and the base of an edge come from fields filled earlier.
class Lector {
public:
    Lector(const plat::IniFile& skin, const SuperficieOSD& s, D& d) : skin_(skin), s_(s), d_(d) {}

    // Reads one integer, or the default if the key is missing, and converts it. Scaling applies to
    // the stored number and to the default alike.
    int16_t Numero(const char* seccion, const char* clave, int32_t defecto, Tipo tipo) const {
        const int32_t v = skin_.ReadInteger(seccion, clave, defecto);
        switch (tipo) {
            // For example, 485 at a scale of 1.25 is 606.25 and is stored as 606.
            case Tipo::EscalaX: return A16(rtl::Round(v * s_.EscalaX));
            case Tipo::EscalaY: return A16(rtl::Round(v * s_.EscalaY));
            // The origin is already scaled, the offset is not: with RevY at 600, a Kers_Y of 149
            // gives 749.
            case Tipo::OrigenX: return A16(d_.RevX + v);
            case Tipo::OrigenY: return A16(d_.RevY + v);
            default: return A16(v);
        }
    }

    // N is deduced from the array, so a table can grow without a separate count. Entries are
    // handled strictly in table order.
    template <size_t N>
    void Tabla(const char* seccion, const Clave (&tabla)[N]) const {
        for (const Clave& k : tabla) {
            switch (k.tipo) {
                // The default goes through the same conversion as the skin's text, so both are
                // written as RRGGBB.
                case Tipo::Color: d_.*k.c = TextoAColor(skin_.ReadString(seccion, k.clave, k.defecto)); break;
                case Tipo::Texto: d_.*k.t = skin_.ReadString(seccion, k.clave, k.defecto); break;
                case Tipo::Logico: d_.*k.b = skin_.ReadBool(seccion, k.clave, std::atoi(k.defecto) != 0); break;
                // The width or height is added to the stored left or top, which already includes
                // the origin. With RevX at 10, Traccion_X is 196 and a width of 17 puts the right
                // edge at 213.
                case Tipo::Borde:
                    d_.*k.n = A16(d_.*k.base + skin_.ReadInteger(seccion, k.clave, std::atoi(k.defecto)));
                    break;
                default: d_.*k.n = Numero(seccion, k.clave, std::atoi(k.defecto), k.tipo); break;
            }
        }
    }

    // Fills the four groups of lights from generated keys. RevX and RevY must already be set, as
    // each light is an offset from them.
    void LucesRevoluciones() const {
        PuntoOSD* const destinos[] = {d_.LedV, d_.LedA, d_.LedN, d_.LedR};
        for (size_t k = 0; k < std::size(kLuces); ++k) {
            const Luces& l = kLuces[k];
            PuntoOSD* p = destinos[k];
            for (int i = 0; i < l.n; ++i) {
                const std::string base = std::string(l.prefijo) + std::to_string(i + 1);
                p[i].X = Numero("rpm", (base + "_X").c_str(), l.defecto[i].X, Tipo::OrigenX);
                p[i].Y = Numero("rpm", (base + "_Y").c_str(), l.defecto[i].Y, Tipo::OrigenY);
            }
        }
    }

private:
    const plat::IniFile& skin_;
    const SuperficieOSD& s_;
    D& d_;
};

}  // namespace

void LeerDisenoOSD(const plat::IniFile& skin, const SuperficieOSD& s, DisenoOSD& d) {
    const int sw = s.Ancho, sh = s.Alto;
    // The map sits in the right-hand corner, 30 pixels above the bottom: a 200 x 150 map on 1024 x
    // 768 goes to 824, 588.
    d.Mapa = {A16(sw - s.AnchoMapa), A16(sh - s.AltoMapa - 30)};
    d.Meteo = {A16(sw - 56), 3};
    d.KersCompacto = {A16(sw - 140), 2};

    const Lector lector(skin, s, d);
    lector.Tabla("OSD", kOSD);
    lector.Tabla("rpm", kKers);
    // Keeps the bar at the same distance from the lamp as on the dashboard; the origin cancels
    // out. With the defaults on a 1024 wide surface it lands at 886, 5. This must precede the
    // [rpm2] table, which moves Kers_X and Kers_Y but not the bar.
    d.KersBarraCompacta = {A16(d.KersBarra_X - d.Kers_X + sw - 140), A16(d.KersBarra_Y - d.Kers_Y + 2)};
    d.AlphaOSD = A16(skin.ReadInteger("OSD", "AlphaOSD", 150));
    // Only one dashboard is read per call. The rev lights belong to the first, so the second
    // leaves their positions alone.
    if (s.Rpm2Activo) {
        lector.Tabla("rpm2", kSalpicadero2);
    } else {
        lector.LucesRevoluciones();
        lector.Tabla("rpm", kSalpicadero1);
    }
    lector.Tabla("rpm", kAmbos);
}
