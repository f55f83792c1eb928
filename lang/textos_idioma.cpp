/*
 * Keeps the program's global texts in one table, filled from the built-in defaults on first use
 * and then overwritten entry by entry as a language loads. A lower-case index gives each key a
 * position that is the same in the defaults and in the current texts. A counter rises when texts
 * change, so that a caller can tell that something built from them is out of date.
 */
#include "lang/textos_idioma.h"

#include <cstdio>
#include <map>

#include "lang/codec_texto.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture_header.h"

namespace {

// Both parts are lowered so that lookups ignore case: "Botones" and "B8" give "botones/b8".
std::string Llave(std::string_view seccion, std::string_view clave) {
    return rtl::LowerCase(std::string(seccion)) + "/" + rtl::LowerCase(std::string(clave));
}

// DecodificarTexto drops the last character, so the end mark is added first; without it a default
// would lose its own last letter.
std::string Inicial(const TTextoDefecto& d) {
    return d.Tipo == TTipoTexto::Crudo ? std::string(d.Defecto) : DecodificarTexto(std::string(d.Defecto) + "@");
}

struct Tabla {
    std::map<std::string, size_t> indice;
    std::vector<std::string> textos;
    Tabla() {
        const auto defectos = TextosDefecto();
        for (size_t i = 0; i < defectos.size(); ++i) {
            // One text is pushed per row, even for a repeated key, which would point to its later
            // row; positions must stay equal to those of TextosDefecto().
            indice[Llave(defectos[i].Seccion, defectos[i].Clave)] = i;
            textos.push_back(Inicial(defectos[i]));
        }
    }
    const size_t* Buscar(std::string_view seccion, std::string_view clave) const {
        auto it = indice.find(Llave(seccion, clave));
        return it == indice.end() ? nullptr : &it->second;
    }
};

Tabla& LaTabla() {
    static Tabla t;
    return t;
}

// Returned by reference for an unknown key, so it has to outlive the call.
const std::string kVacio;
unsigned version = 0;

std::vector<std::string> Lista(const char* prefijo, int cuantos) {
    std::vector<std::string> out;
    for (int i = 0; i < cuantos; ++i) {
        char clave[16];
        // Two digits with a leading zero: prefix "d" and 13 give d00 to d12.
        std::snprintf(clave, sizeof clave, "%s%02d", prefijo, i);
        out.push_back(TextoIdioma("EditorCircuitos", clave));
    }
    return out;
}

}  // namespace

// The reference follows later changes to the same key; copy the string to keep the text of this
// moment.
const std::string& TextoIdioma(std::string_view seccion, std::string_view clave) {
    const Tabla& t = LaTabla();
    const size_t* i = t.Buscar(seccion, clave);
    return i ? t.textos[*i] : kVacio;
}

const std::string& Mensaje(std::string_view clave) { return TextoIdioma("Mensajes", clave); }

const std::string& Boton(int numero) { return TextoIdioma("Botones", "b" + std::to_string(numero)); }

std::string TextoDefectoDecodificado(std::string_view seccion, std::string_view clave) {
    const size_t* i = LaTabla().Buscar(seccion, clave);
    return i ? Inicial(TextosDefecto()[*i]) : std::string();
}

bool PonerTextoIdioma(std::string_view seccion, std::string_view clave, std::string texto) {
    Tabla& t = LaTabla();
    const size_t* i = t.Buscar(seccion, clave);
    if (!i) return false;
    // Compared before the move empties texto; storing an equal text leaves the counter alone.
    if (t.textos[*i] != texto) ++version;
    t.textos[*i] = std::move(texto);
    return true;
}

void RestablecerTextosIdioma() {
    Tabla& t = LaTabla();
    const auto defectos = TextosDefecto();
    for (size_t i = 0; i < defectos.size(); ++i) t.textos[i] = Inicial(defectos[i]);
    ++version;
}

unsigned VersionTextosIdioma() { return version; }

// The order matters: EscribirVoces writes back only the first VocesEscritas names, so inserting a
// cue among them pushes another out.
std::span<const char* const> NombresVoces() {
    static constexpr const char* kVoces[] = {
        "UltimaVuelta", "Victoria", "Record", "CasiSinCombustible", "Descalificacion", "DireccionEquivocada", "Pole",
        "SinCombustible", "UltimaVueltaClasificacion", "VueltaRapida", "SegundaPosicion", "TerceraPosicion",
        "Practicas", "Clasificacion", "Carrera", "Contrareloj", "RecordPersonal", "EntraEnBox", "BanderaNegra",
        "Empuja", "Alcanzando", "ApuntoDeLlover", "BanderaAmarilla", "BanderaAzul", "MejorParcial",
        "RecortandoTiempo", "RuedasLluvia", "Secandose", "DRSDisponible", "UtilizaDRS", "Sobrecalentando",
        "NeumaticosDegradados", "PrevisionLluvia", "DriveThrough", "UltVueltaDriveThrough", "NeumaticosSucios",
        "Kers", "MotorRoto", "AhorraCombustible", "NeumaticosFrios", "Faster",
    };
    return kVoces;
}

std::vector<std::string> NombresDatosEditor() { return Lista("d", 13); }
std::vector<std::string> NombresSuelosEditor() { return Lista("p", 44); }

const char* ClaveImagenCostosa(std::string_view error) {
    switch (plat::CostRefusalOf(error)) {
        case plat::PictureCostRefusal::DataTooShort: return "imagen_datos_cortos";
        case plat::PictureCostRefusal::CmykDataTooShort: return "imagen_cmyk_corta";
        case plat::PictureCostRefusal::None: break;
    }
    return "";
}
