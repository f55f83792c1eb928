// A language whose every text is its own key between « and », chosen on the
// options page by clicks, then the walk with every box it can raise: each
// caption and hint a player sees on a page, a dialog, the editor's tool
// window and each message box (its text and its buttons) comes from the
// language, but for the data the program shows and the few fixed texts
// listed below. A text that still shows a built-in word was never taken
// from the loaded language.
#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "lang/entradas_pantalla.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/net/net_start.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "tests/app/pantallas/programa_web.h"
#include "tests/app/pantallas/revision_pantalla.h"
#include "tools/captura/recorrido.h"

namespace {

using namespace plat;

constexpr char Abre = '\xAB', Cierra = '\xBB';

// The marker of a key: lower case, as every stored text reads back.
std::string Marca(std::string_view seccion, std::string_view clave) {
    return std::string(1, Abre) + rtl::LowerCase(std::string(seccion)) + "." + rtl::LowerCase(std::string(clave)) +
           std::string(1, Cierra);
}

// The text with its markers taken out.
std::string SinMarcas(const std::string& t) {
    std::string r;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == Abre) {
            const size_t fin = t.find(Cierra, i);
            if (fin != std::string::npos) {
                i = fin;
                continue;
            }
        }
        r += t[i];
    }
    return r;
}

// Two letters or more (accented ones too) left outside the markers: a word.
bool ConPalabras(const std::string& t) {
    int letras = 0;
    for (char c : t) {
        const auto u = static_cast<unsigned char>(c);
        letras += std::isalpha(u) || u >= 0xC0;
    }
    return letras >= 2;
}

// What the program shows that is no text of the language: data a player
// typed or the program read (edits, lists, the data labels of Tag 6), and
// the fixed texts the language file holds no key for, by control name.
bool Dato(const TControl& c) {
    const std::string clase = c.ClassName();
    return clase == "TEdit" || clase == "TTransEdit" || clase == "TTransMemo" || clase == "TComboBox" ||
           clase == "TListBox" || clase == "TMemo" || clase == "TFilenameEdit" || clase == "TDateTimePicker" ||
           clase == "TColorComboBox" || (clase == "TLabel" && c.Tag() == 6);
}

class IdiomaMarcas : public pruebas::ProgramaWeb {
protected:
    void Ajustar(IniFile&) override {
        // Every key of the table and of the screens, each its own marker.
        IniFile ini((dir.path() / "Lenguajes" / "marcas.lng").string());
        ini.WriteString("Idioma", "Bandera", "es");
        for (const TTextoDefecto& d : TextosDefecto())
            if (d.Tipo == TTipoTexto::Codificado) ini.WriteString(d.Seccion, d.Clave, Marca(d.Seccion, d.Clave) + "@");
        for (const TEntradaPantalla& e : EntradasPantalla())
            if (e.Clave) ini.WriteString(e.Seccion, e.Clave, Marca(e.Seccion, e.Clave) + "@");
        ASSERT_TRUE(ini.UpdateFile());
    }
    std::string Lenguaje() {
        const auto& l = f().ListaLenguajes;
        return f().IndiceLenguaje >= 0 && f().IndiceLenguaje < static_cast<int>(l.size()) ? l[f().IndiceLenguaje] : "";
    }
    // The marker language chosen on the options page by clicks, back at the menu.
    void ElegirMarcas() {
        Pulsar("i_FondoIntro");
        Pulsar("l_Opciones");
        ASSERT_EQ(f().PaginaActiva(), "ts_Opciones");
        for (size_t i = 0; i < f().ListaLenguajes.size() && Lenguaje() != "marcas"; ++i) Pulsar("ib_LenguajeDer");
        ASSERT_EQ(Lenguaje(), "marcas");
        Pulsar("sb_AtrasOpciones");
    }
    // A message box: its text noted, and every text it shows checked.
    void RevisarCaja(const captura::Vista& v) {
        ASSERT_NE(F_Mensaje, nullptr);
        cajas.push_back(F_Mensaje->l_Texto->Caption());
        Revisar({"box \"" + F_Mensaje->l_Texto->Caption() + "\"", v.dialogo});
    }
    void ExpectSinFallos() {
        std::string lista;
        for (const std::string& l : fallos) lista += "\n  " + l;
        EXPECT_TRUE(fallos.empty()) << fallos.size() << " texts outside the language:" << lista;
    }
    // Every shown text of a view outside the markers, as "view: control 'text'".
    void Revisar(const captura::Vista& v) {
        vistas.push_back(v.nombre);
        TWinControl* raiz = v.dialogo ? static_cast<TWinControl*>(v.dialogo) : f().PageControl->ActivePage();
        ASSERT_NE(raiz, nullptr) << v.nombre;
        // The picture chooser's title is its own text.
        if (v.dialogo && v.dialogo->Name() == "FileChooser" && ConPalabras(SinMarcas(v.dialogo->Caption())))
            fallos.push_back(v.nombre + ": title \"" + v.dialogo->Caption() + "\"");
        for (const revision::Visible& vis : revision::ControlesVisibles(*raiz)) {
            const TControl& c = *vis.control;
            // The entries of a choice of kinds are the language's words.
            const TStrings* entradas = nullptr;
            if (auto* rg = dynamic_cast<const TRadioGroup*>(&c)) entradas = &rg->Items();
            if (auto* cb = dynamic_cast<const TComboBox*>(&c); cb && ListaDelIdioma(raiz->Name(), c.Name()))
                entradas = &cb->Items();
            for (int i = 0; entradas && i < entradas->Count(); ++i)
                if (ConPalabras(SinMarcas((*entradas)[i])))
                    fallos.push_back(v.nombre + ": " + c.Name() + " entry \"" + (*entradas)[i] + "\"");
            if (Dato(c)) continue;
            for (const std::string* t : {&c.Caption(), &c.Hint()})
                if (ConPalabras(SinMarcas(*t)) && !Fijo(c, *t))
                    fallos.push_back(v.nombre + ": " + c.Name() + (t == &c.Hint() ? " hint" : "") + " \"" + *t + "\"");
        }
    }
    // The editor's lists whose entries are the language's words (the others
    // list circuits, pictures and ghost laps, or the circuit types as stored).
    static bool ListaDelIdioma(const std::string& forma, const std::string& nombre) {
        if (forma != "F_ControlesCrearCircuito") return false;
        static const std::set<std::string> listas = {"cb_pista",    "cb_datos",    "cb_jugador",  "cb_comisario",
                                                     "cb_semaforo", "cb_objeto",   "cb_TipoAlpha"};
        return listas.count(nombre) > 0;
    }
    // The fixed texts the language holds no key for, and the data of the
    // sample the walk shows (names, teams, authors, sound names).
    static bool Fijo(const TControl& c, const std::string& t) {
        static const std::vector<std::string> controles = {
            // The voice-chat dialog's link to the voice client's site.
            "Label1",
            // The folder the picture chooser shows.
            "l_Carpeta",
            // Names: drivers, teams, profiles, authors, cars, pit crews, sounds;
            // the chat lines that name a driver; the record's time and holder.
            "l_NombrePiloto", "l_NombrePiloto#", "l_EscuderiaPiloto*", "sb_NombrePer#", "l_NombrePerfil",
            "l_AutorRecord", "l_AutorFantasma", "l_autor", "l_marca_coche", "l_autor_coche", "l_mecanico", "l_Sonido*",
            "l_m##", "l_VueltaRapida"};
        for (const std::string& p : controles) {
            std::string re;
            for (char ch : p) re += ch == '#' ? std::string("[0-9]") : ch == '*' ? std::string(".*") : std::string(1, ch);
            if (std::regex_match(c.Name(), std::regex(re))) return true;
        }
        std::string s;
        for (char ch : rtl::LowerCase(SinMarcas(t)))
            if (!std::isdigit(static_cast<unsigned char>(ch))) s += ch;
        s = rtl::Trim(s);
        static const std::set<std::string> textos = {
            "skin by brakkon",         // the skin's author after its fixed words
            "px", "min",               // the editor's brush and the sessions' minutes
            "record", "teamspeak",     // captions with no key
            "rec",                     // the replay switch
            "cpu",                     // the chat's system sender
            "bot", "local player",     // the garage grid's rank text and hint
            "ltrs (? laps)",           // the garage's fuel label
            "piloto", "brakkon ring", "brakkon",  // the sample's player, circuit and author
        };
        return textos.count(s) > 0;
    }

    std::string PaginaAyuda() {
        return ProgramaWeb::PaginaAyuda([this](const captura::Vista& v) { Revisar(v); });
    }

    std::vector<std::string> vistas, fallos, cajas;
};

TEST_F(IdiomaMarcas, EveryTextOfTheWalkAndOfEachBoxItRaisesComesFromTheLoadedLanguage) {
    ElegirMarcas();
    captura::RecorrerConAvisos(
        f(), [this](const captura::Vista& v) { Revisar(v); }, [this](const captura::Vista& v) { RevisarCaja(v); });
    ExpectSinFallos();

    // The walk came everywhere, and each wrong input raised its box.
    std::vector<std::string> esperadas = captura::NombresRecorridoConAvisos();
    std::vector<std::string> vistasSinCajas;
    for (const std::string& v : vistas)
        if (v.rfind("box ", 0) != 0) vistasSinCajas.push_back(v);
    EXPECT_EQ(vistasSinCajas, esperadas);
    const struct {
        const char* que;
        std::vector<std::string> claves;
    } avisos[] = {
        {"the lobby without a team", {"m46"}},
        {"the editor's page without a circuit", {"m216"}},
        {"the name check without an answer", {"m22a", "m22b"}},
        {"the voice chat without a server", {"m178"}},
        {"the voice chat without a room", {"m179"}},
    };
    for (const auto& a : avisos) {
        bool visto = false;
        for (const std::string& c : cajas) {
            bool todas = true;
            for (const std::string& k : a.claves) todas &= c.find(Marca("Mensajes", k)) != std::string::npos;
            visto |= todas;
        }
        EXPECT_TRUE(visto) << a.que << " raised no box; boxes:\n" << ::testing::PrintToString(cajas);
    }
}

// The page window's own notice when a page does not come (no service
// answers here) is the language's, and so is its exit button; the help page
// is asked of the service the configuration names.
TEST_F(IdiomaMarcas, ThePageWindowsOwnNoticeComesFromTheLoadedLanguage) {
    ElegirMarcas();
    ASSERT_EQ(f().PaginaActiva(), "ts_Menu");
    const std::string titulo = PaginaAyuda();
    EXPECT_NE(titulo.find("mensajes.pagina_sin_respuesta"), std::string::npos) << titulo;
    EXPECT_TRUE(direccionAyuda.starts_with("http://127.0.0.1:9/ayuda/wiki/")) << direccionAyuda;
    ExpectSinFallos();
}

// On a copy nobody may write: the markers are chosen all the same, the one
// box that says the choice cannot be kept is the language's, and so are the
// options page and the page window.
using IdiomaMarcasSoloLectura = pruebas::EnCopiaSoloLectura<IdiomaMarcas>;

TEST_F(IdiomaMarcasSoloLectura, OnACopyNobodyMayWriteTheMarkersAreChosenAndEveryTextIsTheirs) {
    Pulsar("i_FondoIntro");
    Pulsar("l_Opciones");
    for (size_t i = 0; i < f().ListaLenguajes.size() && Lenguaje() != "marcas"; ++i) Pulsar("ib_LenguajeDer");
    ASSERT_EQ(Lenguaje(), "marcas");
    Revisar({"options", nullptr});
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(mensajes[0].starts_with(Marca("Mensajes", "m7"))) << mensajes[0];
    Pulsar("sb_AtrasOpciones");
    const std::string titulo = PaginaAyuda();
    EXPECT_NE(titulo.find("mensajes.pagina_sin_respuesta"), std::string::npos) << titulo;
    EXPECT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    ExpectSinFallos();
}

// The same language with the web service answering: the upload dialog of
// the best lap, the login of a published game's driver and every box on
// their way show only the language's texts.
class IdiomaMarcasWeb : public IdiomaMarcas {
protected:
    IdiomaMarcasWeb() { conServicio = true; }
};

TEST_F(IdiomaMarcasWeb, EveryTextOfTheWebDialogsAndOfTheBoxesOnTheirWayComesFromTheLoadedLanguage) {
    ElegirMarcas();
    RecorrerWeb([this](const captura::Vista& v) { Revisar(v); }, [this](const captura::Vista& v) { RevisarCaja(v); });
    EXPECT_EQ(vistasWeb, (std::vector<std::string>{"subir-tiempos", "conectarse"}));
    // An unregistered driver is asked to log in before each of them.
    EXPECT_EQ(std::count_if(cajas.begin(), cajas.end(),
                            [](const std::string& c) { return c.find(Marca("Mensajes", "m170a")) != std::string::npos; }),
              2)
        << ::testing::PrintToString(cajas);
    ExpectSinFallos();
}

// The same language after a championship race: the press conference that
// asks the player for his comment shows only the language's texts.
TEST_F(IdiomaMarcasWeb, ThePressConferenceAfterAChampionshipRaceShowsOnlyTheLanguagesTexts) {
    ElegirMarcas();
    RecorrerRuedaPrensa([this](const captura::Vista& v) { Revisar(v); },
                        [this](const captura::Vista& v) { RevisarCaja(v); });
    EXPECT_EQ(vistasWeb, std::vector<std::string>{"rueda-prensa"});
    ExpectSinFallos();
}

// The dedicated server started in the marker language (its settings'
// choice): every control of its console, as the start made it, hosting
// and after leaving, shows the language's texts, and so does the notice of
// a port that cannot be.
class IdiomaMarcasConsola : public pruebas::ServidorEnIdioma<IdiomaMarcas> {
protected:
    IdiomaMarcasConsola() : ServidorEnIdioma("marcas") {}
};

TEST_F(IdiomaMarcasConsola, EveryTextOfTheServerConsoleAndOfItsNoticeComesFromTheLoadedLanguage) {
    ASSERT_NE(F_Server, nullptr);
    std::vector<std::string> avisos, conectar;
    F_Server->AlAvisar = [&avisos](const std::string& t) { avisos.push_back(t); };
    captura::RecorrerConsola(net::FreePort(), [&](const captura::Vista& v) {
        Revisar(v);
        conectar.push_back(F_Server->sb_Conectar->Caption());
    });
    EXPECT_EQ(vistas, captura::NombresRecorridoConsola());
    ExpectSinFallos();
    // The connect button's both captions were seen: the game was hosted and left.
    const std::string si = Marca("Servidor", "l40"), no = Marca("Servidor", "l41");
    EXPECT_EQ(conectar, (std::vector<std::string>{si, no, si}));
    EXPECT_EQ(avisos, std::vector<std::string>{Marca("Servidor", "l42")});
}

}  // namespace
