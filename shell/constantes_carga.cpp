/*
 * Fills the physics and lag constants from an ini file by walking tables of keys, where an entry
 * ties a key name and a default to the struct member it sets. A Leer function reads its whole
 * table through one LectorOpciones and turns the failures that reader remembers into its result.
 * The lag values then get a second pass that applies their upper bounds. The Cargar functions run
 * a Leer function and add the error message.
 */
#include "shell/constantes_carga.h"

#include <array>
#include <type_traits>

#include "engine/comun/avisos.h"
#include "lang/textos_idioma.h"
#include "shell/lector_opciones.h"

namespace {

using L = ConstantesLag;

// A Tope works only for a key that kOrdenTopes also names. Naming there a key whose Tope is 0
// would cut its positive values to 0.
const std::array kClavesLag = {
    ClaveLag{"Conexiones", "MaxLAGmrVelocidad", 600, &L::MaxLAGmrVelocidad, 9999},
    ClaveLag{"Conexiones", "MaxLAGmrFantasma", 15000, &L::MaxLAGmrFantasma, 99999},
    ClaveLag{"Conexiones", "TiempoLag", 3000, &L::TiempoLag, 9999},
    ClaveLag{"Conexiones", "TiempoSalto", 3000, &L::TiempoSalto, 0},
    ClaveLag{"Conexiones", "DistanciaMaxErrorRemoto", 256, &L::DistanciaMaxErrorRemoto, 999},
    ClaveLag{"Conexiones", "DistanciaMaxFantasmaLAG", 210, &L::DistanciaMaxFantasmaLAG, 999},
    ClaveLag{"Conexiones", "MinVelocidadFantasmaLAG", 800, &L::MinVelocidadFantasmaLAG, 9999},
    ClaveLag{"Conexiones", "VerCochePing", 0, &L::VerCochePing, 0},
    ClaveLag{"Conexiones", "VerCocheReferencia", 0, &L::VerCocheReferencia, 0},
    ClaveLag{"Conexiones", "VerCochePrediccion", 0, &L::VerCochePrediccion, 0},
    ClaveLag{"Configuracion", "VerFisica1", 0, &L::VerFisica1, 0},
    ClaveLag{"Configuracion", "VerFisica2", 0, &L::VerFisica2, 0},
    ClaveLag{"Conexiones", "UsarPrediccion", 1, &L::UsarPrediccion, 0},
    ClaveLag{"Conexiones", "DivisorPrediccion", 1.2, &L::DivisorPrediccion, 0},
};

// The bounds apply in this order once every key is read.
constexpr const char* kOrdenTopes[] = {"TiempoLag", "MaxLAGmrVelocidad", "MaxLAGmrFantasma",
                                       "MinVelocidadFantasmaLAG", "DistanciaMaxErrorRemoto",
                                       "DistanciaMaxFantasmaLAG"};

void MostrarErrorLectura(TAvisos* avisos) {
    if (!avisos) return;
    avisos->MostrarMensaje(Mensaje("m6"), "", Boton(1), "");
}

}  // namespace

std::span<const ClaveLag> ClavesLag() { return kClavesLag; }

bool LeerFisica(const plat::IniFile& ini, ConstantesFisica& fisica) {
    const LectorOpciones lector(ini);
    for (const ClaveFisica& clave : ClavesFisica())
        AsignarClaveFisica(fisica, clave, lector.Entero("Fisica", clave.Clave, clave.Defecto));
    return !lector.Fallo();
}

bool LeerConstantesLag(const plat::IniFile& ini, ConstantesLag& lag) {
    const LectorOpciones lector(ini);
    for (const ClaveLag& clave : kClavesLag) {
        // The variant carries the member's own type, so the lambda is compiled once per type and T
        // picks the matching read at compile time.
        std::visit(
            [&](auto miembro) {
                using T = std::remove_reference_t<decltype(lag.*miembro)>;
                if constexpr (std::is_same_v<T, bool>) {
                    lag.*miembro = lector.Booleano(clave.Seccion, clave.Clave, clave.Defecto != 0);
                } else if constexpr (std::is_same_v<T, double>) {
                    // The prediction time is divided by: a value not above 0 reads as 1.
                    const double v = lector.Real(clave.Seccion, clave.Clave, clave.Defecto);
                    // 1.2 is kept, while 0 or -2 is stored as 1.0.
                    lag.*miembro = v > 0 ? v : 1.0;
                } else {
                    const int32_t v = lector.Entero(clave.Seccion, clave.Clave, static_cast<int32_t>(clave.Defecto));
                    // Narrowing keeps the low bits: 70000 in an int16_t member becomes 4464. This
                    // happens before the bounds, which therefore compare the stored number.
                    lag.*miembro = static_cast<T>(static_cast<uint32_t>(v));
                }
            },
            clave.Miembro);
    }
    for (const char* nombre : kOrdenTopes) {
        for (const ClaveLag& clave : kClavesLag) {
            // Compares the characters; two equal literals need not share an address.
            if (std::string_view(clave.Clave) != nombre) continue;
            std::visit(
                [&](auto miembro) {
                    using T = std::remove_reference_t<decltype(lag.*miembro)>;
                    // Only the upper side is limited: a TiempoLag of 12000 becomes 9999, and a
                    // negative value stays as read.
                    if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, double>)
                        if (lag.*miembro > clave.Tope) lag.*miembro = static_cast<T>(clave.Tope);
                },
                clave.Miembro);
        }
    }
    // Lowering a value to its bound is no failure; only the reading counts here.
    return !lector.Fallo();
}

namespace {

// Runs a reader; an unreadable file or a value that does not convert shows
// the read error once every key is read.
template <class T>
bool Cargar(bool (*leer)(const plat::IniFile&, T&), const plat::IniFile& ini, T& destino, TAvisos* avisos) {
    // However many keys failed, one message is shown, and `destino` keeps what was read.
    if (leer(ini, destino)) return true;
    MostrarErrorLectura(avisos);
    return false;
}

}  // namespace

bool CargarFisica(const plat::IniFile& ini, ConstantesFisica& fisica, TAvisos* avisos) {
    return Cargar(&LeerFisica, ini, fisica, avisos);
}

bool CargarConstantesLag(const plat::IniFile& ini, ConstantesLag& lag, TAvisos* avisos) {
    return Cargar(&LeerConstantesLag, ini, lag, avisos);
}
