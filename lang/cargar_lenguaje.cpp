#include "lang/cargar_lenguaje.h"

#include <optional>
#include <set>

#include "lang/aplicar_pantalla.h"
#include "lang/codec_texto.h"
#include "lang/estado_idioma.h"
#include "lang/fichero_idioma.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/error_log.h"
#include "platform/forms/stdctrls.h"

namespace {

// A language code names a picture and travels in every web request: two or
// three letters a-z, else "xx".
std::string CodigoValido(const std::string& codigo) {
    if (codigo.size() < 2 || codigo.size() > 3) return "xx";
    for (char c : codigo)
        if (c < 'a' || c > 'z') return "xx";
    return codigo;
}

bool CargarBandera(const plat::BaseFolder& base, const std::string& codigo, plat::TPicture& imagen) {
    const auto fichero = base.Find("Paises/" + codigo + ".gif");
    return fichero && imagen.LoadFromFile(fichero->string()) && !imagen.Empty();
}

// Step 3: the flag and the language code; false when even "xx" is missing
// (a neutral flag that is there but cannot be read only shows no picture).
bool AplicarBandera(const TEntornoIdioma& entorno, const TFicheroIdioma& ini) {
    CodigoIdioma = CodigoValido(ini.Leer("Idioma", "Bandera", "es"));
    plat::TPicture bandera;
    if (!CargarBandera(entorno.Base, CodigoIdioma, bandera)) {
        CodigoIdioma = "xx";
        if (!CargarBandera(entorno.Base, "xx", bandera) && !entorno.Base.FileExists("Paises/xx.gif")) {
            if (entorno.SalirConError) entorno.SalirConError(Mensaje("m97") + " ..\\Paises\\xx.gif");
            return false;
        }
    }
    if (auto* i = dynamic_cast<plat::TImage*>(ControlDe("F_Principal", "i_Lenguaje"))) i->Picture() = bandera;
    return true;
}

void LeerSeccionGlobal(const TFicheroIdioma& ini, const char* seccion, uint8_t charset) {
    for (const TTextoDefecto& d : TextosDefecto()) {
        if (std::string_view(d.Seccion) != seccion) continue;
        const std::string defecto = std::string(d.Defecto) + "@";
        PonerTextoIdioma(d.Seccion, d.Clave, DecodificarTexto(ini.Leer(d.Seccion, d.Clave, defecto), charset));
    }
}

// A cue's wave file: a bare name in the folder Sonidos, else the default.
std::string FicheroVoz(const TFicheroIdioma& ini, const std::string& voz) {
    const std::string defecto = voz + ".wav";
    const std::string valor = ini.Leer("Voces", voz, defecto);
    return plat::IsBareName(valor) ? valor : defecto;
}

void LeerVoces(const TEntornoIdioma& entorno, const TFicheroIdioma& ini) {
    const int32_t volumen = entorno.VolumenVoces ? entorno.VolumenVoces() : 90;
    for (const char* voz : NombresVoces()) {
        const std::string fichero = FicheroVoz(ini, voz);
        PonerTextoIdioma("Voces", voz, fichero);
        if (entorno.CargarSonido) entorno.CargarSonido(voz, fichero, std::string(voz) + ".wav", volumen, false);
    }
}

void RefrescarElectores(const TEntornoIdioma& entorno) {
    static constexpr const char* kElectores[] = {"l_j_mop", "l_j_moa", "l_j_mod", "l_j_moc"};
    for (size_t i = 0; i < 4; ++i)
        if (auto* c = ControlDe("F_Principal", kElectores[i])) c->SetCaption(TextoElector(entorno.ValoresElectores[i]));
}

// A language file that cannot be written is logged once.
void AvisarSinEscribir(const TEntornoIdioma& entorno, const std::string& ruta) {
    static std::set<std::string> avisados;
    if (avisados.insert(ruta).second)
        plat::AppendErrorLog(entorno.Base, "No se puede escribir el fichero de lenguaje " + ruta);
}

// Step 13: the first 28 cues written back, so that the file lists them. A
// file that cannot be written (an installed, read-only one) is logged once
// and left alone; an unreadable one is never written over.
void EscribirVoces(const TEntornoIdioma& entorno, TFicheroIdioma& ini) {
    const auto voces = NombresVoces();
    for (int i = 0; i < VocesEscritas; ++i) {
        const std::string voz = voces[i];
        ini.Escribir("Voces", voz, ini.Leer("Voces", voz, voz + ".wav"));
    }
    if (!ini.Grabar()) AvisarSinEscribir(entorno, ini.Ini().FileName().string());
}

// The file whose screen texts the last load applied (none yet, or a
// Spanish start).
struct PantallaAplicada {
    plat::BaseFolder Base;
    std::string Lenguaje;
    int32_t ModoJuego = 1;
};
std::optional<PantallaAplicada>& UltimaPantalla() {
    static std::optional<PantallaAplicada> p;
    return p;
}

}  // namespace

void AplicarIdiomaACreados() {
    const std::optional<PantallaAplicada>& p = UltimaPantalla();
    if (!p) return;
    const TFicheroIdioma ini(p->Base, p->Lenguaje);
    const uint8_t charset = CharSetDeNombre(ini.Leer("Idioma", "CharSet", "DEFAULT_CHARSET"));
    AplicarCharsets(charset);
    AplicarEntradasPantalla(ini, charset, p->ModoJuego);
}

std::string TEntornoIdioma::Lenguaje() const {
    if (IndiceLenguaje < 0 || IndiceLenguaje >= static_cast<int32_t>(ListaLenguajes.size())) return std::string();
    return ListaLenguajes[IndiceLenguaje];
}

std::string TextoElector(int32_t valor) {
    if (valor == 0) return Boton(8);
    if (valor == 1) return Boton(9);
    return Boton(10) + " " + std::to_string(valor) + " " + Boton(11);
}

bool CargarLenguaje(const TEntornoIdioma& entorno) {
    const std::string nombre = entorno.Lenguaje();
    TFicheroIdioma ini(entorno.Base, nombre);
    if (auto* l = ControlDe("F_Principal", "l_idioma")) l->SetCaption(nombre);
    if (!AplicarBandera(entorno, ini)) return false;
    // The texts are decoded in the file's own charset, read first so that a
    // multi-byte file decodes right even on a Spanish start.
    const uint8_t charset = CharSetDeNombre(ini.Leer("Idioma", "CharSet", "DEFAULT_CHARSET"));
    LeerSeccionGlobal(ini, "Botones", charset);
    LeerSeccionGlobal(ini, "Mensajes", charset);
    LeerVoces(entorno, ini);
    LeerSeccionGlobal(ini, "EditorCircuitos", charset);
    LeerSeccionGlobal(ini, "SetUps", charset);
    LeerSeccionGlobal(ini, "Servidor", charset);
    if (nombre == LenguajeEspanol && entorno.Arrancando) {
        UltimaPantalla().reset();
        return true;
    }
    UltimaPantalla() = PantallaAplicada{entorno.Base, nombre, entorno.ModoJuego};
    CharSetIdioma = charset;
    AplicarCharsets(charset);
    AplicarEntradasPantalla(ini, charset, entorno.ModoJuego);
    RefrescarElectores(entorno);
    EscribirVoces(entorno, ini);
    return true;
}

bool CambiarLenguaje(TEntornoIdioma& entorno, int paso) {
    if (entorno.MostrarEspera) entorno.MostrarEspera(Mensaje("m177"));
    // The file of the language left is only kept up to date for its
    // translator: an installed, read-only one stays as it is, logged once,
    // and the player still gets the language he asked for.
    if (!GrabarLenguaje(entorno))
        AvisarSinEscribir(entorno, (entorno.Base.Root() / FicheroLenguaje(entorno.Lenguaje())).string());
    const int32_t n = static_cast<int32_t>(entorno.ListaLenguajes.size());
    if (n > 0) entorno.IndiceLenguaje = ((entorno.IndiceLenguaje + paso) % n + n) % n;
    entorno.Arrancando = false;
    CargarLenguaje(entorno);
    if (entorno.OcultarEspera) entorno.OcultarEspera();
    return true;
}
