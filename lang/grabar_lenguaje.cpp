// The writer: every text the program holds goes back into the current
// language's file, section by section, so that the file of the language
// being left holds every key the loader reads. The file is written whole
// beside the old one and renamed over it; its other lines stay.
#include <set>

#include "lang/aplicar_pantalla.h"
#include "lang/cargar_lenguaje.h"
#include "lang/codec_texto.h"
#include "lang/entradas_pantalla.h"
#include "lang/estado_idioma.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "lang/fichero_idioma.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/control.h"

namespace {

constexpr const char* kOrden[] = {
    "Botones", "Menu", "Mensajes", "Conexion", "Circuito", "Jugadores", "Bots", "Boxes", "Opciones", "Creditos",
    "SubirTiempos", "Chat", "Conectarse", "ValidarUsuario", "RuedaPrensa", "Estrategia", "TeamSpeak", "Repeticiones",
    "SetUps", "Campeonato", "OpcionesCampeonatos", "CrearCampeonato", "CarreraRapida", "SubMenu", "SubMenuChat",
    "EditorCircuitos",
};

void Escribir(TFicheroIdioma& ini, std::string_view seccion, std::string_view clave, const std::string& texto,
              uint8_t charset) {
    // The INI layer quotes a value whose outer blanks reading would trim, so a
    // message piece such as " coches no validos" keeps its blank.
    ini.Escribir(seccion, clave, CodificarTexto(texto, charset));
}

// Texts to which the loader adds blanks are stored without them.
bool SeRecorta(const TEntradaPantalla& e) {
    return e.Regla == TRegla::BlancoDelante || e.Regla == TRegla::Columna || e.Regla == TRegla::CuatroBlancos ||
           std::string_view(e.Seccion) == "EditorCircuitos";
}

// Global keys of a section (the table's own order), optionally only those
// whose key starts with a letter.
void EscribirGlobales(TFicheroIdioma& ini, std::string_view seccion, char inicial, uint8_t charset, bool recortar) {
    for (const TTextoDefecto& d : TextosDefecto()) {
        if (seccion != d.Seccion || d.Tipo != TTipoTexto::Codificado) continue;
        if (inicial && d.Clave[0] != inicial) continue;
        const std::string& texto = TextoIdioma(d.Seccion, d.Clave);
        Escribir(ini, d.Seccion, d.Clave, recortar ? rtl::Trim(texto) : texto, charset);
    }
}

// The screen entries of a section; a key set on several controls is
// written once, from the first one, and copies are not written.
void EscribirEntradas(TFicheroIdioma& ini, std::string_view seccion, uint8_t charset, std::set<std::string>& escritas,
                      bool soloHints = false, bool soloTextos = false) {
    for (const TEntradaPantalla& e : EntradasPantalla()) {
        if (seccion != e.Seccion || !e.Clave) continue;
        const bool hint = EsClaveHint(e.Clave);
        if ((soloHints && !hint) || (soloTextos && hint)) continue;
        const plat::TControl* c = ControlDe(e.Forma, e.Control);
        if (!c) continue;
        if (!escritas.insert(rtl::LowerCase(std::string(e.Seccion) + "/" + e.Clave)).second) continue;
        const std::string texto = hint ? c->Hint() : c->Caption();
        Escribir(ini, e.Seccion, e.Clave, SeRecorta(e) ? rtl::Trim(texto) : texto, charset);
    }
}

}  // namespace

bool GrabarLenguaje(const TEntornoIdioma& entorno) {
    const std::string nombre = entorno.Lenguaje();
    TFicheroIdioma ini(entorno.Base, nombre);
    // Texts go back in the charset the file declares (a translator's entry).
    const uint8_t charset = CharSetDeNombre(ini.Leer("Idioma", "CharSet", "DEFAULT_CHARSET"));
    ini.Escribir("Idioma", "Bandera", CodigoIdioma);
    std::set<std::string> escritas;
    for (const char* seccion : kOrden) {
        const std::string_view s = seccion;
        if (s == "Botones" || s == "Mensajes") {
            EscribirGlobales(ini, s, 0, charset, false);
        } else if (s == "SetUps") {
            EscribirGlobales(ini, s, 0, charset, false);
            EscribirEntradas(ini, s, charset, escritas);
        } else if (s == "EditorCircuitos") {
            // Captions b1..b3, the field and surface lists, l1..l4, then the
            // window's own captions and hints.
            for (const char* clave : {"b1", "b2", "b3"}) {
                for (const TEntradaPantalla& e : EntradasPantalla()) {
                    if (s != e.Seccion || !e.Clave || std::string_view(e.Clave) != clave) continue;
                    if (const plat::TControl* c = ControlDe(e.Forma, e.Control)) {
                        Escribir(ini, s, clave, rtl::Trim(c->Caption()), charset);
                        escritas.insert(rtl::LowerCase("EditorCircuitos/" + std::string(clave)));
                    }
                }
            }
            EscribirGlobales(ini, s, 'd', charset, true);
            EscribirGlobales(ini, s, 'p', charset, true);
            EscribirGlobales(ini, s, 'l', charset, true);
            EscribirEntradas(ini, s, charset, escritas, false, true);
            EscribirEntradas(ini, s, charset, escritas, true, false);
        } else {
            EscribirEntradas(ini, s, charset, escritas);
        }
    }
    return ini.Grabar();
}
