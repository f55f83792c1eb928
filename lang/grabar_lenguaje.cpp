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
    "EditorCircuitos", "Servidor",
};

void Escribir(TFicheroIdioma& ini, std::string_view seccion, std::string_view clave, const std::string& texto,
              uint8_t charset) {
    // The INI layer quotes a value whose outer blanks reading would trim, so a
    // message piece such as " coches no validos" keeps its blank.
    ini.Escribir(seccion, clave, CodificarTexto(texto, charset));
}

bool EsBlanco(char c) { return static_cast<unsigned char>(c) <= 32; }

// Texts to which the loader adds blanks are stored without those blanks, and
// only those: a blank of the text itself goes round like any other byte.
std::string SinBlancosDelCargador(const TEntradaPantalla& e, std::string texto) {
    switch (e.Regla) {
        case TRegla::CuatroBlancos: return rtl::Trim(texto);  // the loader trims it anyway
        case TRegla::Columna:
            if (!texto.empty() && EsBlanco(texto.back())) texto.pop_back();
            [[fallthrough]];
        case TRegla::BlancoDelante:
            if (!texto.empty() && EsBlanco(texto.front())) texto.erase(0, 1);
            return texto;
        default: return texto;
    }
}

// Global keys of a section (the table's own order), optionally only those
// whose key starts with a letter.
void EscribirGlobales(TFicheroIdioma& ini, std::string_view seccion, char inicial, uint8_t charset) {
    for (const TTextoDefecto& d : TextosDefecto()) {
        if (seccion != d.Seccion || d.Tipo != TTipoTexto::Codificado) continue;
        if (inicial && d.Clave[0] != inicial) continue;
        Escribir(ini, d.Seccion, d.Clave, TextoIdioma(d.Seccion, d.Clave), charset);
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
        Escribir(ini, e.Seccion, e.Clave, SinBlancosDelCargador(e, texto), charset);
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
            EscribirGlobales(ini, s, 0, charset);
        } else if (s == "SetUps" || s == "Servidor") {
            EscribirGlobales(ini, s, 0, charset);
            EscribirEntradas(ini, s, charset, escritas);
        } else if (s == "EditorCircuitos") {
            // Captions b1..b3, the field and surface lists, l1..l4, then the
            // window's own captions and hints. Written as the loader reads
            // them, untrimmed: a surface name such as "pared " keeps the
            // blank that separates it from what follows on screen.
            for (const char* clave : {"b1", "b2", "b3"}) {
                for (const TEntradaPantalla& e : EntradasPantalla()) {
                    if (s != e.Seccion || !e.Clave || std::string_view(e.Clave) != clave) continue;
                    if (const plat::TControl* c = ControlDe(e.Forma, e.Control)) {
                        Escribir(ini, s, clave, c->Caption(), charset);
                        escritas.insert(rtl::LowerCase("EditorCircuitos/" + std::string(clave)));
                    }
                }
            }
            EscribirGlobales(ini, s, 'd', charset);
            EscribirGlobales(ini, s, 'p', charset);
            EscribirGlobales(ini, s, 'l', charset);
            EscribirEntradas(ini, s, charset, escritas, false, true);
            EscribirEntradas(ini, s, charset, escritas, true, false);
        } else {
            EscribirEntradas(ini, s, charset, escritas);
        }
    }
    return ini.Grabar();
}
