/*
 * Writes the texts of a language file, and a font charset, into the forms that exist, finding
 * forms and controls by name. AplicarEntradasPantalla walks the entry table in order: it files
 * plain captions in the map that TextoPantalla reads, then sets the caption or hint of the
 * control. Entries without a key go to AplicarEspecial, which takes texts from other controls as
 * they stand at that moment, so a source has to be filled before its copies. AplicarCharsets works
 * apart from this, from its own table of forms and classes.
 */
#include "lang/aplicar_pantalla.h"

#include <cstring>
#include <map>
#include <string>

#include "lang/codec_texto.h"
#include "lang/entradas_pantalla.h"
#include "lang/textos_idioma.h"
#include "lang/fichero_idioma.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

using plat::TControl;

namespace {

// One row of the charset table. Forms without a row, and classes a row does not name, keep the
// charset they have.
struct TCharsetForma {
    const char* Forma;
    const char* Clases;  // blank-separated exact class names
    bool SaltaEtiquetasDatos;  // labels whose Tag is 6 show data and keep their charset
};

constexpr TCharsetForma kCharsets[] = {
    {"F_Principal", "TEdit TLabel TSpeedButton TTransEdit TTransMemo", true},
    {"F_Creditos", "TLabel TSpeedButton", false},
    {"F_Repeticiones", "TLabel TSpeedButton", false},
    {"F_OpcionesCampeonatos", "TLabel TSpeedButton", false},
    {"F_CrearPartida", "TEdit TLabel TSpeedButton", false},
    {"F_SubirTiempos", "TEdit TLabel TSpeedButton", false},
    {"F_Conectarse", "TEdit TLabel TSpeedButton", false},
    {"F_Contrasenya", "TEdit TLabel TSpeedButton", false},
    {"F_ValidarUsuario", "TEdit TLabel TSpeedButton", false},
    {"F_RuedaPrensa", "TEdit TLabel TSpeedButton", false},
    {"F_TeamSpeak", "TEdit TLabel TSpeedButton", false},
    {"F_SetUps", "TEdit TLabel TSpeedButton", false},
    {"F_CrearCampeonato", "TEdit TLabel TSpeedButton", false},
    {"F_Chat", "TEdit TLabel TSpeedButton TListBox", false},
    {"F_Estrategia", "TLabel TSpeedButton", true},
    {"F_Prevision", "TLabel TSpeedButton", true},
    {"F_Campeonatos", "TComboBox TEdit TLabel TSpeedButton", false},
    {"F_CampeonatosSulka", "TComboBox TEdit TLabel TSpeedButton", false},
    {"F_CarreraRapida", "TComboBox TEdit TLabel TSpeedButton", false},
    {"F_SubMenu", "TLabel", false},
    {"F_SubMenuChat", "TLabel", false},
    {"F_ControlesCrearCircuito", "TEdit TLabel TSpeedButton TComboBox TDateTimePicker TFilenameEdit", false},
};

// Captions under "form.control", shared by the loader and TextoPantalla. Being a local static, the
// map is built on first use, whatever the order in which other globals start.
std::map<std::string, std::string>& TextosPantalla() {
    static std::map<std::string, std::string> t;
    return t;
}

// The blanks around both strings make whole names match: "TEdit" is not found inside "TTransEdit".
bool ClaseListada(const char* clases, const char* clase) {
    const std::string lista = std::string(" ") + clases + " ";
    return lista.find(std::string(" ") + clase + " ") != std::string::npos;
}

plat::TForm* Forma(const char* nombre) { return plat::Screen->FindForm(nombre); }

// Searches depth first and returns the first match; a container's own name is tested before its
// children.
TControl* EnHijos(const plat::TWinControl& padre, const char* nombre) {
    for (int i = 0; i < padre.ControlCount(); ++i) {
        TControl* c = padre.Controls(i);
        if (plat::SameName(c->Name(), nombre)) return c;
        if (auto* w = dynamic_cast<plat::TWinControl*>(c))
            if (TControl* r = EnHijos(*w, nombre)) return r;
    }
    return nullptr;
}

// The text an entry sets or a copy reads.
std::string TextoDe(const TControl& c, bool hint) { return hint ? c.Hint() : c.Caption(); }
void PonerTexto(TControl& c, bool hint, const std::string& s) {
    if (hint)
        c.SetHint(s);
    else
        c.SetCaption(s);
}

// Handles the entries that have no key in the file. A rule not listed here leaves the control as
// it is.
void AplicarEspecial(const TEntradaPantalla& e, TControl& c, int32_t modoJuego) {
    switch (e.Regla) {
        case TRegla::CopiaTexto:
        case TRegla::CopiaHint: {
            // Without a form of its own the source is looked up on the entry's form; when it is
            // not found the control keeps its text.
            const TControl* fuente = ControlDe(e.FormaFuente ? e.FormaFuente : e.Forma, e.Fuente);
            if (fuente) PonerTexto(c, e.Regla == TRegla::CopiaHint, TextoDe(*fuente, e.Regla == TRegla::CopiaHint));
            break;
        }
        case TRegla::SesionFantasma:
            c.SetCaption(modoJuego != 0 ? Mensaje("m72a") : std::string());
            break;
        case TRegla::TiposCarrera:
            if (auto* combo = dynamic_cast<plat::TComboBox*>(&c)) {
                // Emptied first, so that loading another language replaces the items instead of
                // adding to them.
                combo->Items().Clear();
                for (const char* modo : {"sb_mjContrareloj", "sb_mjCarrera"}) {
                    const TControl* boton = ControlDe("F_Principal", modo);
                    // A missing button still adds an empty item, which keeps the second mode at
                    // index 1.
                    combo->Items().Add(boton ? boton->Caption() : std::string());
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace

TControl* ControlDe(const char* forma, const char* control) {
    plat::TForm* f = Forma(forma);
    if (!f) return nullptr;
    if (auto* c = dynamic_cast<TControl*>(f->FindComponent(control))) return c;
    // A control that a page or a panel owns (the lobby's table, a page
    // built later) lies on the form all the same.
    return EnHijos(*f, control);
}

void AplicarCharsets(uint8_t charset) {
    for (const TCharsetForma& fc : kCharsets) {
        plat::TForm* f = Forma(fc.Forma);
        if (!f) continue;
        // Goes through what the form owns, at whatever depth it is shown, and not through the
        // child windows as EnHijos does.
        for (int i = 0; i < f->ComponentCount(); ++i) {
            auto* c = dynamic_cast<TControl*>(f->Components(i));
            if (!c || !ClaseListada(fc.Clases, c->ClassName())) continue;
            if (fc.SaltaEtiquetasDatos && std::strcmp(c->ClassName(), "TLabel") == 0 && c->Tag() == 6) continue;
            c->Font().Charset = charset;
        }
    }
}

std::string TextoPantalla(const std::string& forma, const std::string& control) {
    const auto i = TextosPantalla().find(forma + "." + control);
    return i == TextosPantalla().end() ? std::string() : i->second;
}

void AplicarEntradasPantalla(const TFicheroIdioma& fichero, uint8_t charsetFichero, int32_t modoJuego) {
    // Captions of the language loaded before must not show through where the new file lacks the
    // key.
    TextosPantalla().clear();
    for (const TEntradaPantalla& e : EntradasPantalla()) {
        // The file's captions are kept also for controls not built here (other
        // windows copy them).
        if (e.Clave && !EsClaveHint(e.Clave) && e.Regla == TRegla::Normal) {
            // Given to Leer as the default: getting it back means the key is absent, and then no
            // caption is filed, which a present but empty value would be.
            const std::string ausente = "\x01@";
            const std::string v = fichero.Leer(e.Seccion, e.Clave, ausente);
            if (v != ausente)
                TextosPantalla()[std::string(e.Forma) + "." + e.Control] = DecodificarTexto(v, charsetFichero);
        }
        TControl* c = ControlDe(e.Forma, e.Control);
        if (!c) continue;
        // Must come before the EsClaveHint call below, since these entries have a null key.
        if (!e.Clave) {
            AplicarEspecial(e, *c, modoJuego);
            continue;
        }
        const bool hint = EsClaveHint(e.Clave);
        std::string actual = TextoDe(*c, hint);
        // The default comes from another control of the same form, or stays the control's own text
        // when that one is not found.
        if (e.Regla == TRegla::DefectoDe) {
            const TControl* fuente = ControlDe(e.Forma, e.Fuente);
            if (fuente) actual = TextoDe(*fuente, hint);
        } else if (e.Regla == TRegla::Columna || e.Regla == TRegla::BlancoDelante) {
            // The blanks the entry adds are not part of the default, so a
            // missing key does not grow the caption load after load.
            actual = rtl::Trim(actual);
        }
        // The current text serves as the default, so a key absent from the file does not blank the
        // control.
        std::string texto = DecodificarTexto(fichero.Leer(e.Seccion, e.Clave, actual + "@"), charsetFichero);
        switch (e.Regla) {
            case TRegla::BlancoDelante: texto = " " + texto; break;
            // "Box" becomes " Box "; at the next load without the key it is trimmed to "Box" and
            // padded to the same text again.
            case TRegla::Columna: texto = " " + texto + " "; break;
            // Trimmed here, after reading, so blanks from the file and from an earlier load both
            // go before the four are added.
            case TRegla::CuatroBlancos: texto = "    " + rtl::Trim(texto); break;
            default: break;
        }
        PonerTexto(*c, hint, texto);
    }
}
