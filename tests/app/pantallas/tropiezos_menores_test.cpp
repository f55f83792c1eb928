// Small stumbles a player met in the real program over the sample data,
// each reached by clicks and keys as a player reaches it: the options
// page's key fields, the menu captions after a page, the bots of a circuit
// without an AI lap, the voice-chat dialog without a voice client, the
// three-button message box and a click between a set-up row's labels.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/canvas.h"
#include "platform/forms/edits.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_set_ups.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/app/pantallas/programa_completo.h"
#include "tests/support/esperas.h"
#include "tests/support/support.h"

namespace {

using namespace plat;

class TropiezosMenores : public pruebas::ProgramaCompleto {
protected:
    // The quick race from the menu on the sample circuit, chosen with a
    // click and keys, with as many bots as the dialog offers first.
    void CarreraRapidaAMano() {
        Pulsar("l_CarreraRapida");
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        TF_CarreraRapida& d = *F_CarreraRapida;
        ElegirCircuitoConTeclas(d);
        ASSERT_GT(d.tb_NumBots->Position(), 0);
        Pulsar(*d.sb_Jugar);
    }
};

// A key captured in a key field binds it and shows its name there; its
// character does not type into the next field, which the focus moves to.
TEST_F(TropiezosMenores, AKeyCapturedOnTheOptionsPageShowsOnlyInItsOwnField) {
    Pulsar("i_FondoIntro");
    Pulsar("l_Opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    auto texto = [&](const char* campo) { return f().Find<TCustomEdit>(campo)->Text(); };
    struct Caso {
        uint16_t tecla;
        const char *campo, *nombre, *siguiente, *antes;
        const char* clave;
        int codigo;
    };
    const Caso casos[] = {
        {'K', "te_t_ayuda", "K", "te_t_nombre", "f2", "TeclaAyuda", 75},
        {VK_BACK, "te_t_nombre", "back space", "te_t_activar_chat", "f3", "TeclaNombres", 8},
        {'5', "te_t_activar_chat", "5", "te_t_fantasma", "f4", "TeclaVerChat", 53},
        {VK_SPACE, "te_t_fantasma", "space", "te_t_chat", "f5", "TeclaFantasma", 32},
    };
    Pulsar(casos[0].campo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        ASSERT_EQ(texto(c.siguiente), c.antes);
        Tecla(c.tecla);
        EXPECT_EQ(texto(c.campo), c.nombre);
        EXPECT_EQ(texto(c.siguiente), c.antes) << "the next field shows what it showed";
    }
    // Back space and space are also the driver's KERS and pit keys: the
    // save asks, and the player keeps them.
    jugador.respuestas[Mensaje("teclas_repetidas")] = 1;
    Pulsar("sb_GrabarOpciones");
    IniFile ini((dir.path() / "Brakkon.ini").string());
    for (const Caso& c : casos) EXPECT_EQ(ini.ReadInteger("Teclas", c.clave, -1), c.codigo) << c.clave;
    EXPECT_EQ(ini.ReadInteger("Teclas", "TeclaChat", -1), 116);
}


// A menu caption clicked is red while the pointer is on it and pressed
// while the button is down; back from the page or dialog it opened, with
// the pointer elsewhere, it is as it was: its colour, its place.
TEST_F(TropiezosMenores, MenuCaptionsAreBackToNormalAfterThePageOrDialogTheyOpened) {
    Pulsar("i_FondoIntro");
    ASSERT_EQ(Pagina(), "ts_Menu");
    struct Caso {
        const char *etiqueta, *forma, *volver;
    };
    const Caso casos[] = {
        {"l_Opciones", "", "sb_AtrasOpciones"},
        {"l_Jugar", "", "sb_AtrasConexion"},
        {"l_CarreraRapida", "F_CarreraRapida", "sb_Cancelar"},
        {"l_repeticiones", "F_Repeticiones", "sb_Salir"},
    };
    auto* fondo = f().Find<TControl>("i_FondoMenu");
    ASSERT_NE(fondo, nullptr);
    const TPoint lejos = fondo->ClientToScreen({10, fondo->Height() - 10});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        auto* l = f().Find<TLabel>(c.etiqueta);
        jugador.MoverA(lejos.X, lejos.Y);
        const TRect sitio = l->BoundsRect();
        const TColor color = l->Font().Color;
        Pulsar(c.etiqueta);
        if (*c.forma) {
            ASSERT_TRUE(EsperarModal(c.forma));
            PulsarEn(c.forma, c.volver);
        } else {
            ASSERT_NE(Pagina(), "ts_Menu");
            Pulsar(c.volver);
        }
        // Some pages lead back through the intro page.
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu");
        jugador.MoverA(lejos.X, lejos.Y);
        EXPECT_EQ(l->BoundsRect(), sitio) << "the caption stays pressed";
        EXPECT_EQ(l->Font().Color, color) << "the caption stays in its pointed-at colour";
    }
}


// Bots asked for on a circuit whose AI lap is gone (its Info.ini still
// names it): the player is told why none races, as the players page tells.
TEST_F(TropiezosMenores, BotsChosenForACircuitWithoutAnAiLapAreDroppedWithAWord) {
    ASSERT_TRUE(std::filesystem::remove(dir.path() / "Circuitos/Brakkonring/Brakkon.iab"));
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(f().SesionActual().ListaCoches.size(), 1u) << "only the player races";
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), Mensaje("m298")), 1)
        << ::testing::PrintToString(mensajes);
}

// With its AI lap the same choice races the bots and says nothing of them.
TEST_F(TropiezosMenores, BotsChosenForACircuitWithAnAiLapRaceWithoutAWord) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_GT(f().SesionActual().ListaCoches.size(), 1u);
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), Mensaje("m298")), 0);
}


void GuardarTexto(const std::filesystem::path& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

// The environment of the desktop's link handlers, as a test sets it, put
// back as it was.
class EntornoEscritorio {
public:
    explicit EntornoEscritorio(std::vector<std::pair<std::string, std::string>> valores) {
        for (auto& [nombre, valor] : valores) {
            const char* antes = std::getenv(nombre.c_str());
            antes_.emplace_back(nombre, antes ? std::optional<std::string>(antes) : std::nullopt);
            setenv(nombre.c_str(), valor.c_str(), 1);
        }
    }
    ~EntornoEscritorio() {
        for (auto& [nombre, valor] : antes_)
            if (valor) setenv(nombre.c_str(), valor->c_str(), 1);
            else unsetenv(nombre.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> antes_;
};

// The voice-chat dialog connects: with a voice client the room's link goes
// to it without a word; without one (no program takes such links, or no
// opener to start it) the player is told, instead of nothing happening.
TEST_F(TropiezosMenores, TheVoiceChatDialogSaysSoWhenNoVoiceClientIsThere) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    const std::filesystem::path escritorio = dir.path() / "escritorio";
    struct Caso {
        const char* que;
        bool manejador, abridor;
    };
    const Caso casos[] = {
        {"no program takes the links", false, true},
        {"a program for them, no opener", true, false},
        {"a program for them and the opener", true, true},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::filesystem::path raiz = escritorio / std::to_string(n++);
        const std::filesystem::path recibido = raiz / "recibido.txt";
        std::filesystem::create_directories(raiz / "bin");
        std::filesystem::create_directories(raiz / "datos/applications");
        if (c.manejador)
            GuardarTexto(raiz / "datos/applications/voz.desktop",
                                           "[Desktop Entry]\nName=Voz\nExec=voz %u\n"
                                           "MimeType=text/plain;x-scheme-handler/teamspeak;\n");
        if (c.abridor) {
            GuardarTexto(raiz / "bin/xdg-open",
                                           "#!/bin/sh\nprintf '%s' \"$1\" > '" + recibido.string() + "'\n");
            std::filesystem::permissions(raiz / "bin/xdg-open", std::filesystem::perms::owner_all);
        }
        const EntornoEscritorio entorno({{"PATH", (raiz / "bin").string()},
                                         {"XDG_DATA_HOME", (raiz / "datos").string()},
                                         {"XDG_DATA_DIRS", (raiz / "nada").string()},
                                         {"XDG_CONFIG_HOME", (raiz / "nada").string()},
                                         {"XDG_CONFIG_DIRS", (raiz / "nada").string()}});
        mensajes.clear();
        Pulsar("sb_ts");
        ASSERT_TRUE(EsperarModal("F_TeamSpeak"));
        // Typed once: the dialog keeps what was typed.
        if (n == 1) {
            PulsarEn("F_TeamSpeak", "e_servidor");
            Escribir("ts.example\rsala");
        }
        PulsarEn("F_TeamSpeak", "sb_Conectar");
        EXPECT_EQ(jugador.EnEspera(), nullptr);
        EXPECT_EQ(Pagina(), "ts_Box");
        const bool abierto = c.manejador && c.abridor;
        EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), Mensaje("m178b")), abierto ? 0 : 1)
            << ::testing::PrintToString(mensajes);
        if (!abierto) continue;
        // The opener runs on its own: its note is waited for as it is written, generously.
        std::string enlace;
        testsupport::VigiaCarpeta carpeta(raiz);
        ASSERT_TRUE(carpeta.Hasta([&] { return ReadWholeFile(recibido, enlace) && !enlace.empty(); },
                                  std::chrono::steady_clock::now() + std::chrono::seconds(60)));
        EXPECT_EQ(enlace.rfind("teamspeak://ts.example?nickname=", 0), 0u) << enlace;
    }
}


// A join that cannot connect asks with three buttons (retry, cancel,
// help): each stands whole beside the others, inside the box, its caption
// within it; cancel leaves the player on the page.
TEST_F(TropiezosMenores, TheCannotConnectBoxShowsItsThreeButtonsWhole) {
    Pulsar("i_FondoIntro");
    Pulsar("l_Jugar");
    ASSERT_EQ(Pagina(), "ts_conexion");
    auto rellenar = [&](const char* campo, const std::string& texto) {
        auto* e = f().Find<TCustomEdit>(campo);
        Pulsar(*e);
        for (size_t i = e->Text().size(); i > 0; --i) Tecla(VK_BACK);
        Escribir(texto);
        EXPECT_EQ(e->Text(), texto) << campo;
    };
    rellenar("te_Equipo", "EQUIPO");
    rellenar("te_IP", "127.0.0.1:" + std::to_string(testsupport::PuertoLibre()));
    jugador.cerrarMensajes = false;
    Pulsar("sb_SiguienteConexion");
    ASSERT_TRUE(EsperarModal("F_Mensaje"));
    TF_Mensaje& m = *F_Mensaje;
    const std::string captions[] = {Boton(5), Boton(2), Boton(7)};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const TSpeedButton* b = m.Boton(n);
        ASSERT_TRUE(b->Visible());
        EXPECT_EQ(b->Caption(), captions[n - 1]);
        EXPECT_LE(TextExtent(b->Font(), b->Caption()).X, b->Width());
        EXPECT_GE(b->Left(), 0);
        EXPECT_LE(b->Left() + b->Width(), m.ClientWidth());
        for (int k = n + 1; k <= 3; ++k) {
            const TSpeedButton* o = m.Boton(k);
            EXPECT_TRUE(b->Left() + b->Width() <= o->Left() || o->Left() + o->Width() <= b->Left())
                << "buttons " << n << " and " << k << " overlap";
        }
        EXPECT_EQ(m.MarcoBoton(n)->BoundsRect(), b->BoundsRect()) << "its frame";
    }
    PulsarEn("F_Mensaje", "sb_Boton2");
    jugador.cerrarMensajes = true;
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_EQ(Pagina(), "ts_conexion");
}


// Two set-ups saved from the garage; in the load dialog a click on a row
// between its texts, or under them in the row's band, selects that row as
// a click on a text does.
TEST_F(TropiezosMenores, AClickBetweenASetUpRowsTextsSelectsTheRow) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    for (const char* nombre : {"uno", "dos"}) {
        Pulsar("sb_guardar");
        ASSERT_TRUE(EsperarModal("F_SetUps"));
        Pulsar(*F_SetUps->e_nombre);
        Escribir(nombre);
        PulsarEn("F_SetUps", "sb_Cargar");
        ASSERT_EQ(jugador.EnEspera(), nullptr) << ::testing::PrintToString(mensajes);
    }
    Pulsar("sb_cargar");
    ASSERT_TRUE(EsperarModal("F_SetUps"));
    TF_SetUps& d = *F_SetUps;
    const int paso = d.Etiqueta(0, 2)->Top() - d.Etiqueta(0, 1)->Top();
    struct Caso {
        const char* donde;
        int fila;
        bool debajo;
    };
    const Caso casos[] = {{"between the circuit and the name", 2, false}, {"under the texts", 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        const TLabel* circuito = d.Etiqueta(0, c.fila);
        const TLabel* nombre = d.Etiqueta(1, c.fila);
        ASSERT_TRUE(circuito->Visible());
        const TPoint texto = TextExtent(circuito->Font(), circuito->Caption());
        const int finTexto = circuito->Left() + texto.X;
        ASSERT_LT(finTexto + 4, nombre->Left()) << "no room between the texts";
        const TPoint p = c.debajo ? TPoint{circuito->Left() + 2, circuito->Top() + paso - 2}
                                  : TPoint{(finTexto + nombre->Left()) / 2, circuito->Top() + texto.Y / 2};
        ASSERT_LT(texto.Y, paso - 2) << "no room under the texts";
        const TPoint en = d.ClientToScreen(p);
        jugador.PulsarEnPunto(en.X, en.Y);
        EXPECT_EQ(nombre->Font().Color, clRed) << "the row is not the selected one";
        EXPECT_EQ(d.e_nombre->Text(), nombre->Caption());
    }
    Tecla(VK_ESCAPE);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
}

}  // namespace
