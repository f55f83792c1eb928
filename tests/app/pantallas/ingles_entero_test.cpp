// English chosen on the options page by clicks, in the real program over
// the sample data: every caption a player sees on every page and dialog of
// the walk is English, not the Spanish text the control showed at the
// start; and going back to Spanish leaves both language files, the
// settings and the four TV-board frequencies of the options page as they
// were (the sample files already hold every key the writer writes).
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lang/aplicar_pantalla.h"
#include "lang/codec_texto.h"
#include "lang/entradas_pantalla.h"
#include "lang/fichero_idioma.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/forms/canvas.h"
#include "platform/net/net_start.h"
#include "shell/bit_check_box.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "tests/app/pantallas/programa_web.h"
#include "tests/app/pantallas/revision_pantalla.h"
#include "tools/captura/recorrido.h"

namespace {

using namespace plat;

// The text as a player reads it: lower case, no blanks at the ends.
std::string Leido(const std::string& t) {
    std::string s;
    for (char c : t) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t a = s.find_first_not_of(" \r\n"), b = s.find_last_not_of(" \r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool ConLetras(const std::string& t) {
    int letras = 0;
    for (char c : t) letras += std::isalpha(static_cast<unsigned char>(c)) != 0;
    return letras >= 2;
}

bool Dato(const std::string& t) {
    for (char c : t)
        if (std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return true;
    return false;
}

// Words that are the same in both languages.
bool Neutro(const std::string& t) {
    static const std::set<std::string> neutros = {"kers",  "drs",    "ok",      "ip",      "f1",     "no",
                                                  "chat",  "piloto", "web",     "info",    "bots",   "rank",
                                                  "setup", "password", "banner", "e-mail", "record", "joystick",
                                                  "internet / lan", "force feedback", "66 fps", "32 bits", "udp",
                                                  "surface lock", "multithread", "3d", "osd", "cpu", "bot",
                                                  "rec", "abs", "k.e.r.s.", "brakkon", "brakkon ring", "renault",
                                                  "f1-azul-brakkon", "teamspeak", "www.teamspeak.com", "yes"};
    return neutros.count(t) > 0;
}

class InglesEntero : public pruebas::ProgramaWeb {
protected:
    void SetUp() override {
        ProgramaCompleto::SetUp();
        // A box on the way is answered with its first button, clicked.
        jugador.respuestas[Mensaje("m14")] = 1;
    }
    void Recorrer(const captura::Visitante& ver, std::vector<std::string>* avisos = nullptr) {
        captura::RecorrerPrograma(f(), ver, avisos);
    }
    // The caption and hint of every control of every form, as the start left them.
    void Fotografiar() {
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TForm* forma = Screen->Forms(i);
            for (int k = 0; k < forma->ComponentCount(); ++k)
                if (auto* c = dynamic_cast<TControl*>(forma->Components(k)))
                    espanol[forma->Name() + "." + c->Name()] = {c->Caption(), c->Hint()};
        }
    }
    std::string Fichero(const std::string& nombre) {
        std::string bytes;
        ReadWholeFile(dir.path() / "Lenguajes" / (FileSystemName(nombre) + ".lng"), bytes);
        return bytes;
    }
    // The configuration file but for the language's own line, which a
    // change of language keeps at once.
    std::string Configuracion() {
        std::string bytes;
        ReadWholeFile(dir.path() / "Brakkon.ini", bytes);
        const size_t idioma = bytes.find("\r\nIdioma=");
        if (idioma != std::string::npos) bytes.erase(idioma, bytes.find("\r\n", idioma + 2) - idioma);
        return bytes;
    }
    std::string Lenguaje() {
        const auto& l = f().ListaLenguajes;
        return f().IndiceLenguaje >= 0 && f().IndiceLenguaje < static_cast<int>(l.size()) ? l[f().IndiceLenguaje] : "";
    }
    std::vector<std::string> Frecuencias() {
        std::vector<std::string> v;
        for (const char* n : {"l_j_mop", "l_j_moa", "l_j_mod", "l_j_moc"}) v.push_back(f().Find<TControl>(n)->Caption());
        return v;
    }
    // Every caption of a view still the Spanish one, as "view: control 'text'".
    void Revisar(const captura::Vista& v) {
        vistas.push_back(v.nombre);
        TWinControl* raiz = v.dialogo ? static_cast<TWinControl*>(v.dialogo) : f().PageControl->ActivePage();
        ASSERT_NE(raiz, nullptr) << v.nombre;
        const std::string forma = v.dialogo ? v.dialogo->Name() : std::string("F_Principal");
        for (const revision::Visible& vis : revision::ControlesVisibles(*raiz)) {
            TControl* c = vis.control;
            const auto it = espanol.find(forma + "." + c->Name());
            if (it == espanol.end()) continue;
            // What a player typed or the program filled in is no caption:
            // the edits' and lists' texts, the data labels (Tag 6), names and
            // figures (the interface's words are lower case, without digits).
            const std::string clase = c->ClassName();
            if (clase == "TEdit" || clase == "TTransEdit" || clase == "TTransMemo" || clase == "TComboBox" ||
                clase == "TListBox" || (clase == "TLabel" && c->Tag() == 6))
                continue;
            if (Dato(c->Caption())) continue;
            const std::string caption = Leido(c->Caption()), hint = Leido(c->Hint());
            if (ConLetras(caption) && !Neutro(caption) && caption == Leido(it->second.first))
                fallos.push_back(v.nombre + ": " + c->Name() + " \"" + c->Caption() + "\"");
            if (ConLetras(hint) && !Dato(c->Hint()) && hint == Leido(it->second.second))
                fallos.push_back(v.nombre + ": hint of " + c->Name() + " \"" + c->Hint() + "\"");
        }
    }

    // English chosen on the options page by clicks, back at the menu; the
    // Spanish words a box may still show noted: each message and button word
    // the English file gives another text.
    void ElegirIngles() {
        Pulsar("i_FondoIntro");
        Pulsar("l_Opciones");
        Pulsar("ib_LenguajeDer");
        ASSERT_EQ(Lenguaje(), "english");
        Pulsar("sb_AtrasOpciones");
        for (const TTextoDefecto& d : TextosDefecto()) {
            const std::string_view seccion = d.Seccion;
            if (seccion != "Mensajes" && seccion != "Botones") continue;
            const std::string es = Leido(TextoDefectoDecodificado(d.Seccion, d.Clave));
            if (es.size() >= 2 && es != Leido(TextoIdioma(d.Seccion, d.Clave))) espanolas.push_back({d.Clave, es});
        }
    }
    // A box: no Spanish message in its text, no Spanish word on its buttons.
    void RevisarCaja(const captura::Vista& v) {
        ASSERT_NE(F_Mensaje, nullptr);
        const std::string texto = Leido(F_Mensaje->l_Texto->Caption());
        cajas.push_back(texto);
        for (const auto& [clave, es] : espanolas) {
            // A message (long enough to be no common word) inside the box's text.
            if (es.size() >= 12 && texto.find(es) != std::string::npos)
                fallos.push_back("box \"" + texto + "\" holds " + clave + " \"" + es + "\"");
            for (const revision::Visible& vis : revision::ControlesVisibles(*v.dialogo))
                if (dynamic_cast<TSpeedButton*>(vis.control) && Leido(vis.control->Caption()) == es)
                    fallos.push_back("box \"" + texto + "\": button " + clave + " \"" + es + "\"");
        }
    }
    // A control the language gives a text shows the English file's.
    void RevisarEntrada(const TEntradaPantalla& e, const TControl& c) {
        if (!e.Clave || e.Regla != TRegla::Normal) return;
        if (!ingles) ingles = std::make_unique<TFicheroIdioma>(plat::BaseFolder(dir.path()), "english");
        const std::string falta = "\x01";
        const std::string valor = ingles->Leer(e.Seccion, e.Clave, falta);
        const std::string donde = std::string(e.Seccion) + "/" + e.Clave + " (" + e.Forma + "." + e.Control + ")";
        if (valor == falta) {
            fallos.push_back(donde + " is not in the English file");
            return;
        }
        const std::string mostrado = EsClaveHint(e.Clave) ? c.Hint() : c.Caption();
        if (mostrado != DecodificarTexto(valor)) fallos.push_back(donde + " shows \"" + mostrado + "\"");
    }
    // The editor's Spanish words: each text of its section and each button
    // word the Spanish file gives and the English file words otherwise.
    void PalabrasEditor() {
        const TFicheroIdioma es(plat::BaseFolder(dir.path()), "espa\xF1ol"), en(plat::BaseFolder(dir.path()), "english");
        auto anotar = [&](const char* seccion, const char* clave) {
            const std::string a = Leido(DecodificarTexto(es.Leer(seccion, clave, "@"))),
                              b = Leido(DecodificarTexto(en.Leer(seccion, clave, "@")));
            if (ConLetras(a) && a != b && !Neutro(a)) espanolEditor.insert(a);
        };
        for (const TTextoDefecto& d : TextosDefecto())
            if (std::string_view(d.Seccion) == "EditorCircuitos" || std::string_view(d.Seccion) == "Botones")
                anotar(d.Seccion, d.Clave);
        for (const TEntradaPantalla& e : EntradasPantalla())
            if (e.Clave && std::string_view(e.Seccion) == "EditorCircuitos") anotar(e.Seccion, e.Clave);
    }
    // A view of the editor: no caption, hint, entry of a list or title it
    // shows is one of the Spanish words (the digits of a numbered entry aside).
    void RevisarEditor(const captura::Vista& v) {
        if (v.nombre.rfind("editor-", 0) != 0) return;
        ASSERT_NE(v.dialogo, nullptr) << v.nombre;
        vistasEditor.push_back(v.nombre);
        auto revisar = [&](const std::string& que, const std::string& texto) {
            std::string sinCifras;
            for (char c : Leido(texto))
                if (!std::isdigit(static_cast<unsigned char>(c))) sinCifras += c;
            if (espanolEditor.count(Leido(sinCifras))) fallos.push_back(v.nombre + ": " + que + " \"" + texto + "\"");
        };
        revisar("title", v.dialogo->Caption());
        // The picture chooser is read whole: no window (the tool window
        // staying on top of the editor) lies over any part of it.
        if (v.dialogo->Name() == "FileChooser") {
            const TForm& d = *v.dialogo;
            for (const TPoint p : {TPoint{d.Left() + 2, d.Top() + 2}, TPoint{d.Left() + d.Width() - 3, d.Top() + 2},
                                   TPoint{d.Left() + 2, d.Top() + d.Height() - 3},
                                   TPoint{d.Left() + d.Width() - 3, d.Top() + d.Height() - 3},
                                   TPoint{d.Left() + d.Width() / 2, d.Top() + d.Height() / 2}})
                if (const TForm* encima = Screen->FormAt(p.X, p.Y); encima != &d)
                    fallos.push_back(v.nombre + ": at " + std::to_string(p.X) + "," + std::to_string(p.Y) + " " +
                                     (encima ? encima->Name() : std::string("nothing")) + " lies over the chooser");
        }
        for (const revision::Visible& vis : revision::ControlesVisibles(*v.dialogo)) {
            const TControl& c = *vis.control;
            revisar(c.Name(), c.Caption());
            revisar(c.Name() + " hint", c.Hint());
            const TStrings* entradas = nullptr;
            if (auto* rg = dynamic_cast<const TRadioGroup*>(&c)) entradas = &rg->Items();
            if (auto* cb = dynamic_cast<const TComboBox*>(&c)) entradas = &cb->Items();
            for (int i = 0; entradas && i < entradas->Count(); ++i) revisar(c.Name() + " entry", (*entradas)[i]);
        }
    }
    // A dialog while it waits: each shown control the language gives a text.
    void RevisarDialogo(const captura::Vista& v) {
        ASSERT_NE(v.dialogo, nullptr) << v.nombre;
        ++dialogosRevisados;
        const std::vector<revision::Visible> vistos = revision::ControlesVisibles(*v.dialogo);
        for (const TEntradaPantalla& e : EntradasPantalla()) {
            if (!SameName(e.Forma, v.dialogo->Name())) continue;
            for (const revision::Visible& vis : vistos)
                if (SameName(vis.control->Name(), e.Control)) {
                    entradasVistas.push_back(e.Control);
                    RevisarEntrada(e, *vis.control);
                }
        }
    }
    void ExpectSinFallos() {
        std::string lista;
        for (const std::string& l : fallos) lista += "\n  " + l;
        EXPECT_TRUE(fallos.empty()) << fallos.size() << " texts not in English:" << lista;
    }

    std::map<std::string, std::pair<std::string, std::string>> espanol;
    std::set<std::string> espanolEditor;
    std::vector<std::string> vistasEditor;
    std::vector<std::string> vistas, fallos, cajas;
    std::vector<std::pair<std::string, std::string>> espanolas;
    std::unique_ptr<TFicheroIdioma> ingles;
    int dialogosRevisados = 0;
    // The controls of the dialogs seen that the language gives a text.
    std::vector<std::string> entradasVistas;
};

TEST_F(InglesEntero, EnglishChosenByClicksShowsEveryCaptionInEnglishAndBackChangesNothing) {
    const std::string espanolAntes = Fichero("espa\xF1ol"), inglesAntes = Fichero("english");
    ASSERT_FALSE(inglesAntes.empty()) << "the sample data has no english.lng";
    // The walk in Spanish builds every page; what each control then shows
    // is the Spanish text. Leaving the garage's game takes the program back
    // to the intro, and from it to the menu.
    Recorrer([](const captura::Vista&) {});
    Fotografiar();
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    Pulsar("i_FondoIntro");
    ASSERT_EQ(Pagina(), "ts_Menu");
    // The options page from the menu; its right arrow takes the next language.
    Pulsar("l_Opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    const std::vector<std::string> frecuencias = Frecuencias();
    EXPECT_EQ(frecuencias, (std::vector<std::string>{"cada 5 parcial", "cada 6 parcial", "cada 3 parcial",
                                                     "cada 3 parcial"}));
    const std::string configuracion = Configuracion();
    Pulsar("ib_LenguajeDer");
    ASSERT_EQ(Lenguaje(), "english");
    EXPECT_EQ(Configuracion(), configuracion) << "a change of language changes no other setting";
    EXPECT_EQ(Frecuencias(), (std::vector<std::string>{"every 5 split", "every 6 split", "every 3 split",
                                                       "every 3 split"}));
    Pulsar("sb_AtrasOpciones");
    ASSERT_EQ(Pagina(), "ts_Menu");

    std::vector<std::string> avisos;
    Recorrer([this](const captura::Vista& v) { Revisar(v); }, &avisos);
    EXPECT_EQ(vistas, captura::NombresRecorrido());
    std::string lista;
    for (const std::string& l : fallos) lista += "\n  " + l;
    EXPECT_TRUE(fallos.empty()) << fallos.size() << " texts still in Spanish:" << lista;

    // Back to Spanish from the garage's options.
    Pulsar("sb_opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    const std::string configuracionIngles = Configuracion();
    Pulsar("ib_LenguajeIzq");
    ASSERT_EQ(Lenguaje(), "espa\xF1ol");
    EXPECT_EQ(Configuracion(), configuracionIngles);
    EXPECT_EQ(Frecuencias(), frecuencias);
    EXPECT_EQ(f().OSDPosicionesCada, 5);
    EXPECT_EQ(f().OSDParadasCada, 6);
    EXPECT_EQ(f().OSDDiferenciasCada, 3);
    EXPECT_EQ(f().OSDComparacionCada, 3);
    EXPECT_EQ(Leido(f().Find<TControl>("l_Opciones")->Caption()), "opciones");
    // The writer wrote each file with what it had read from it.
    EXPECT_EQ(Fichero("english"), inglesAntes);
    EXPECT_EQ(Fichero("espa\xF1ol"), espanolAntes);
}

// The walk with every box it can raise, in English: no box shows a Spanish
// message or button word; every caption and hint the language gives a
// control the walk built (the lobby's headings and the editor's tool window,
// built after the load, included) is in the English file and shows its text.
TEST_F(InglesEntero, InEnglishEveryBoxTheWalkRaisesAndEveryControlItBuiltIsEnglish) {
    ASSERT_NO_FATAL_FAILURE(ElegirIngles());
    PalabrasEditor();
    // The editor's tab captions and buttons among the words looked for.
    for (const char* palabra : {"disco", "borrar", "a\xF1" "adir", "crear ia", "aceptar", "cancelar", "bandera",
                                "seleccione el gr\xE1" "fico del circuito"})
        EXPECT_TRUE(espanolEditor.count(palabra)) << palabra;
    captura::RecorrerConAvisos(
        f(), [this](const captura::Vista& v) { RevisarEditor(v); }, [this](const captura::Vista& v) { RevisarCaja(v); });
    EXPECT_GE(cajas.size(), 5u) << "the walk raised too few boxes";
    // The editor's every page and its picture chooser were looked at.
    std::vector<std::string> editor = {"editor-herramientas"};
    for (const std::string& n : captura::NombresPaginasEditor()) editor.push_back(n);
    EXPECT_EQ(vistasEditor, editor);

    // The forms as the walk left them, the editor's tool window included.
    for (const TEntradaPantalla& e : EntradasPantalla())
        if (const TControl* c = ControlDe(e.Forma, e.Control)) RevisarEntrada(e, *c);
    ExpectSinFallos();
}

// In English, the page window's own notice when a page does not come (no
// service answers here) and its exit button are English.
TEST_F(InglesEntero, InEnglishThePageWindowsOwnNoticeIsEnglish) {
    ASSERT_NO_FATAL_FAILURE(ElegirIngles());
    Fotografiar();
    const std::string titulo = PaginaAyuda([this](const captura::Vista& v) { Revisar(v); });
    EXPECT_EQ(Leido(titulo), "the page could not be loaded.");
    ExpectSinFallos();
}

// On a copy nobody may write, English is chosen all the same: the one box
// that says the choice cannot be kept, the options page and the page
// window's notice are English.
using InglesEnteroSoloLectura = pruebas::EnCopiaSoloLectura<InglesEntero>;

TEST_F(InglesEnteroSoloLectura, OnACopyNobodyMayWriteEnglishIsChosenAndShown) {
    Fotografiar();
    ASSERT_NO_FATAL_FAILURE(ElegirIngles());
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(Leido(mensajes[0]).starts_with("error saving the configuration\r\r")) << mensajes[0];
    Pulsar("l_Opciones");
    Revisar({"options", nullptr});
    Pulsar("sb_AtrasOpciones");
    const std::string titulo = PaginaAyuda([this](const captura::Vista& v) { Revisar(v); });
    EXPECT_EQ(Leido(titulo), "the page could not be loaded.");
    EXPECT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    ExpectSinFallos();
}

// In English with the web service answering: the upload dialog of the best
// lap, the login of a published game's driver and the boxes on their way
// show English texts while they wait.
class InglesEnteroWeb : public InglesEntero {
protected:
    InglesEnteroWeb() { conServicio = true; }
};

TEST_F(InglesEnteroWeb, InEnglishTheWebDialogsAndTheBoxesOnTheirWayAreEnglish) {
    ASSERT_NO_FATAL_FAILURE(ElegirIngles());
    RecorrerWeb([this](const captura::Vista& v) { RevisarDialogo(v); }, [this](const captura::Vista& v) { RevisarCaja(v); });
    EXPECT_EQ(vistasWeb, (std::vector<std::string>{"subir-tiempos", "conectarse"}));
    EXPECT_EQ(dialogosRevisados, 2);
    EXPECT_GE(cajas.size(), 2u) << "no login was asked on the way";
    ExpectSinFallos();
}

// In English after a championship race: the press conference shows the
// English file's texts, and no box on the way is Spanish.
TEST_F(InglesEnteroWeb, InEnglishThePressConferenceAfterAChampionshipRaceIsEnglish) {
    ASSERT_NO_FATAL_FAILURE(ElegirIngles());
    RecorrerRuedaPrensa([this](const captura::Vista& v) { RevisarDialogo(v); },
                        [this](const captura::Vista& v) { RevisarCaja(v); });
    EXPECT_EQ(vistasWeb, std::vector<std::string>{"rueda-prensa"});
    EXPECT_EQ(dialogosRevisados, 1);
    // Its title, its prompt and both buttons were there to read.
    EXPECT_EQ(entradasVistas, (std::vector<std::string>{"l_titulo", "l_Texto", "sb_Enviar", "sb_Cancelar"}));
    ExpectSinFallos();
}

// The dedicated server started in English (its settings' choice): no
// control of its console, as the start made it, hosting and after leaving,
// shows a Spanish text (a caption the console is built with, or a text of
// its section in the Spanish file), each caption fits its control, and the
// notice of a port that cannot be is English.
class InglesConsola : public pruebas::ServidorEnIdioma<InglesEntero> {
protected:
    InglesConsola() : ServidorEnIdioma("english") {}
    // The console's Spanish words: the captions a console is built with,
    // and the Spanish file's texts of its section.
    std::set<std::string> PalabrasConsola() {
        std::set<std::string> palabras;
        auto anotar = [&](const std::string& t) {
            if (ConLetras(Leido(t)) && !Neutro(Leido(t))) palabras.insert(Leido(t));
        };
        {
            const TF_Server hecha(nullptr);
            for (int i = 0; i < hecha.ComponentCount(); ++i)
                // The connect button's caption is already the language's.
                if (auto* c = dynamic_cast<const TControl*>(hecha.Components(i)); c && c->Name() != "sb_Conectar")
                    anotar(c->Caption());
        }
        const TFicheroIdioma es(plat::BaseFolder(dir.path()), "espa\xF1ol");
        for (const TEntradaPantalla& e : EntradasPantalla())
            if (e.Clave && std::string_view(e.Seccion) == "Servidor") anotar(DecodificarTexto(es.Leer(e.Seccion, e.Clave, "@")));
        for (const TTextoDefecto& d : TextosDefecto())
            if (std::string_view(d.Seccion) == "Servidor") anotar(DecodificarTexto(es.Leer(d.Seccion, d.Clave, "@")));
        return palabras;
    }
};

TEST_F(InglesConsola, InEnglishTheServerConsoleShowsNoSpanishTextAndItsNoticeIsEnglish) {
    ASSERT_NE(F_Server, nullptr);
    const std::set<std::string> espanolConsola = PalabrasConsola();
    for (const char* palabra : {"nombre sesi\xF3n", "conectar", "desconectar", "actualizar", "ver log",
                                "el puerto no es correcto.", "meteorolog\xED" "a aleatoria", "tracci\xF3n"})
        EXPECT_TRUE(espanolConsola.count(palabra)) << palabra;
    std::vector<std::string> avisos, conectar;
    F_Server->AlAvisar = [&avisos](const std::string& t) { avisos.push_back(t); };
    captura::RecorrerConsola(net::FreePort(), [&](const captura::Vista& v) {
        vistas.push_back(v.nombre);
        conectar.push_back(Leido(F_Server->sb_Conectar->Caption()));
        for (const revision::Visible& vis : revision::ControlesVisibles(*F_Server)) {
            const TControl& c = *vis.control;
            const std::string clase = c.ClassName();
            if (clase == "TEdit" || clase == "TComboBox") continue;
            const std::string donde = v.nombre + ": " + c.Name() + " \"" + c.Caption() + "\"";
            if (espanolConsola.count(Leido(c.Caption()))) fallos.push_back(donde + " is Spanish");
            // A box or a round button has its mark before the caption.
            const int marca = clase == "TCheckBox" || clase == "TRadioButton" ? 18 : 0;
            if (TextExtent(c.Font(), c.Caption()).X + marca > c.Width())
                fallos.push_back(donde + " does not fit in " + std::to_string(c.Width()));
        }
    });
    EXPECT_EQ(vistas, captura::NombresRecorridoConsola());
    ExpectSinFallos();
    EXPECT_EQ(conectar, (std::vector<std::string>{"connect", "disconnect", "connect"}));
    EXPECT_EQ(avisos, std::vector<std::string>{"the port is not valid."});
}

}  // namespace
