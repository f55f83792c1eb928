#include "tools/idioma_muestra.h"

#include <cstdlib>

#include "lang/cargar_lenguaje.h"
#include "lang/codec_texto.h"
#include "lang/estado_idioma.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "tools/gif.h"

namespace generador {

namespace {

// The program's own writer, then what it leaves to a translator: the
// charset line, the cue keys the loader would add on the first load, and
// the screen texts the writer takes from the forms, which the generator has
// not built (so that loading and writing the sample back changes no byte).
bool Escribir(const plat::BaseFolder& base, const std::string& nombre, const std::string& codigo, const char* charset,
              bool ingles, std::string& error) {
    TEntornoIdioma entorno;
    entorno.Base = base;
    entorno.ListaLenguajes = {nombre};
    CodigoIdioma = codigo;
    const std::string rel = FicheroLenguaje(nombre);
    bool ok = base.CreateFolder("Lenguajes") && GrabarLenguaje(entorno);
    if (ok) {
        plat::IniFile ini(base, rel);
        if (charset) ini.WriteString("Idioma", "CharSet", charset);
        const auto voces = NombresVoces();
        for (int i = 0; i < VocesEscritas; ++i) ini.WriteString("Voces", voces[i], std::string(voces[i]) + ".wav");
        for (const TTextoPantallaMuestra& t : TextosPantallaMuestra())
            ini.WriteString(t.Seccion, t.Clave, std::string(ingles ? t.Ingles : t.Espanol) + "@");
        ok = ini.UpdateFile();
    }
    if (!ok) error = "cannot write " + rel;
    return ok;
}

bool EscribirBandera(const plat::BaseFolder& base, const std::string& codigo, std::string& error) {
    const std::string gif = CodificarGif(PintarBanderaIdioma(codigo));
    const std::string rel = "Paises/" + codigo + ".gif";
    if (gif.empty() || !base.CreateFolder("Paises") || !base.WriteFile(rel, gif)) {
        error = "cannot write " + rel;
        return false;
    }
    return true;
}

}  // namespace

plat::Surface PintarBanderaIdioma(const std::string& codigo) {
    plat::Surface s(22, 18, 32);
    const plat::Color rojo = plat::MakeColor(200, 16, 46), blanco = plat::MakeColor(255, 255, 255);
    const plat::Color amarillo = plat::MakeColor(255, 196, 0), azul = plat::MakeColor(1, 33, 105);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 22; ++x) {
            plat::Color c;
            if (codigo == "es") {
                c = y < 5 || y >= 13 ? rojo : amarillo;
            } else {
                // A blue field with white and red diagonals, and a red cross edged in white.
                const int dx = x * 18 - y * 22, dy = x * 18 + y * 22 - 18 * 22;
                const bool diagonal = std::abs(dx) < 40 || std::abs(dy) < 40;
                const bool diagonalRoja = std::abs(dx) < 14 || std::abs(dy) < 14;
                const bool cruz = std::abs(x * 2 - 21) <= 5 || std::abs(y * 2 - 17) <= 5;
                const bool cruzRoja = std::abs(x * 2 - 21) <= 2 || std::abs(y * 2 - 17) <= 2;
                c = cruzRoja ? rojo : cruz ? blanco : diagonalRoja ? rojo : diagonal ? blanco : azul;
            }
            s.SetColor(x, y, c);
        }
    return s;
}

bool GenerarIdiomas(const plat::BaseFolder& base, std::string& error) {
    if (!EscribirBandera(base, "es", error) || !EscribirBandera(base, "en", error)) return false;
    const std::string codigoAntes = CodigoIdioma;
    RestablecerTextosIdioma();
    bool ok = Escribir(base, LenguajeEspanol, "es", nullptr, false, error);
    if (ok) {
        for (const TTextoMuestra& t : TextosIngles())
            PonerTextoIdioma(t.Seccion, t.Clave, DecodificarTexto(std::string(t.Texto) + "@"));
        ok = Escribir(base, "english", "en", "ANSI_CHARSET", true, error);
    }
    RestablecerTextosIdioma();
    CodigoIdioma = codigoAntes;
    return ok;
}

}  // namespace generador
