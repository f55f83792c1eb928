// The track editor inside the running program, as a user goes through it:
// the editor opened from the main menu makes a new circuit from a picture,
// furnishes and saves it; its AI lap is recorded by a drive on the program's
// own race screen with the player's own keys (the editor making way and
// coming back); then a quick race against bots runs on the new circuit. The
// real start-up over a copy of the generated sample data, clicks and keys as
// the user gives them, frames ticked by hand.
#include <SDL/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "editor/abrir_editor.h"
#include "editor/pintura_suelo.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/dialogos_menus.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture.h"
#include "platform/draw/surface.h"
#include "platform/forms/clipboard.h"
#include "race/informacion/recursos_informacion.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/f_carrera_rapida.h"
#include "shell/inicio.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/f_web.h"
#include "tests/app/enlace/editor_programa.h"
#include "tests/app/teclado_posteado.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/copia_solo_lectura.h"
#include "tests/support/support.h"
#include "tests/tools/piloto_guion.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

constexpr const char* Muestra = "Brakkonring";

using pruebas::EditorPrograma;
using pruebas::Herramientas;
using pruebas::TeclasDelPiloto;

TEST_F(EditorPrograma, ANewCircuitGetsItsAILapFromADriveAndBotsRaceOnIt) {
    const BaseFolder carpetaBase(dir.path());
    TEntornoCircuito entorno;
    entorno.Base = carpetaBase;
    const TCircuito muestra(Muestra, entorno);
    ASSERT_FALSE(muestra.Directorio.empty());
    TDatosIA lineaMuestra;
    ASSERT_TRUE(LeerVueltaIA(Muestra, muestra.NombreIA, lineaMuestra, carpetaBase));

    Pulsar("i_FondoIntro");
    ASSERT_EQ(Pagina(), "ts_Menu");

    std::vector<int> estados;
    bool conducido = false;
    {
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TF_CrearCircuito& v = *vista;
        TControlesEditor& c = Controles();
        Herramientas h{jugador, v, c};
        // A new circuit from the sample's picture (wider than 4096: a warning, and it goes on).
        h.Pagina(PaginaDatos);
        h.Campo(0, "Nuevo");
        h.Campo(1, (dir.path() / "Circuitos" / Muestra / muestra.Fichero).string());
        h.Pagina(PaginaDisco);
        Pulsar(*c.sb_crear);
        EXPECT_TRUE(Dicho("m229")) << ::testing::PrintToString(mensajes);
        ASSERT_TRUE(v.Editor.CircuitoCargado()) << ::testing::PrintToString(mensajes);
        TCircuito& nuevo = *v.Editor.Circuito();
        ASSERT_EQ(nuevo.Directorio, "Nuevo");
        EXPECT_EQ(nuevo.Derrape, muestra.Derrape);
        EXPECT_EQ(nuevo.Velocidad, muestra.Velocidad);
        EXPECT_EQ(nuevo.Frenado, muestra.Frenado);

        // The ground laid from the sample's grid as a mask, a row's run of one
        // kind at a time, with the editor's own brush routine (strokes of the
        // mouse over a 1536 x 1024 grid would take minutes here).
        h.Pagina(PaginaPista);
        for (int y = 0; y <= UltimaFila(nuevo); ++y)
            for (int x = 0; x <= UltimaColumna(nuevo);) {
                const uint8_t codigo = muestra.SueloEn(x, y);
                int fin = x + 1;
                while (fin <= UltimaColumna(nuevo) && muestra.SueloEn(fin, y) == codigo) ++fin;
                PintarArea(nuevo, TAreaPincel{x, y, fin - x, 1}, codigo, nullptr, 0);
                x = fin;
            }
        ASSERT_TRUE(nuevo.TextoDatos() == muestra.TextoDatos());
        v.Editor.MostrarSuelo(true);

        // The places the drive and the race use (the grid slots of the
        // race's four cars, every pit box) and a time-trial start, each
        // turned to the sample's heading with the arrows, placed with a
        // press and set exactly by typing.
        h.Pagina(PaginaCoches);
        const int plazas = c.cb_jugador->Items().Count();
        ASSERT_EQ(plazas, 72);
        for (int p = 0; p < 4; ++p)
            h.Colocar(p, muestra.CocheX[p + 1], muestra.CocheY[p + 1], muestra.CochePosicion[p + 1]);
        for (int b = 1; b <= 8; ++b) h.Colocar(31 + b, muestra.BoxX[b], muestra.BoxY[b], muestra.BoxPosicion[b]);
        h.Colocar(40, muestra.ContrarelojX[1], muestra.ContrarelojY[1], muestra.ContrarelojPosicion[1]);
        EXPECT_EQ(std::make_tuple(nuevo.CocheX[1], nuevo.CocheY[1], nuevo.CochePosicion[1]),
                  std::make_tuple(muestra.CocheX[1], muestra.CocheY[1], muestra.CochePosicion[1]));
        EXPECT_EQ(std::make_tuple(nuevo.BoxX[1], nuevo.BoxY[1], nuevo.BoxPosicion[1]),
                  std::make_tuple(muestra.BoxX[1], muestra.BoxY[1], muestra.BoxPosicion[1]));
        jugador.MoverA(600, 600);
        Capturar("programa_editor_nuevo");

        mensajes.clear();
        h.Pagina(PaginaDisco);
        Pulsar(*c.sb_Grabar);
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m218")});

        // A time-trial ghost lap of the new circuit (the sample's lap: the
        // two circuits are the same ground), then the circuit loaded again
        // lists it.
        const TCircuito guardado("Nuevo", entorno);
        ASSERT_FALSE(guardado.CRC.empty());
        TDatosFantasma fantasma;
        ASSERT_TRUE(LeerVueltaFantasma(Muestra, muestra.NombreFantasma, fantasma, nullptr, carpetaBase));
        fantasma.Circuito = "NUEVO";
        fantasma.VerificacionCircuito = guardado.CRC;
        ASSERT_TRUE(GrabarVueltaFantasma(fantasma, "contrarreloj", nullptr, carpetaBase));
        ASSERT_TRUE(CargarCircuitoEditor(c, "Nuevo", c.Entorno));
        ASSERT_EQ(c.cb_fantasma->Items().Count(), 1);

        // The AI lap: the drive starts on the program's race page, the editor out of the way.
        h.Pagina(PaginaIA);
        h.Escribir(c.e_NombreIA, "nueva");
        h.Elegir(c.cb_fantasma, 0);
        mensajes.clear();
        Pulsar(*c.sb_GrabarIA);
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m295")});
        ASSERT_TRUE(c.GrabacionIA.EnCurso());
        EXPECT_EQ(Pagina(), "ts_pista");
        EXPECT_FALSE(v.Visible());
        EXPECT_EQ(Screen->ActiveForm(), &f());
        ASSERT_TRUE(f().SesionJuego);
        SesionPrincipal& s = *f().SesionJuego;
        EXPECT_TRUE(s.EnPantallaCarrera);
        EXPECT_EQ(s.CircuitoActual().Directorio, "Nuevo");
        ASSERT_NE(s.CocheJugador, nullptr);
        EXPECT_EQ(s.CocheJugador->IDCoche, 1);

        // The player drives the lap with his own keys: he looks at his car
        // and at the sample's line (the two circuits are one ground), holds
        // and lets go his keys through the window layer, and past the second
        // split takes the pit lane through without stopping, as m295 asks.
        TCoche* coche = s.CocheJugador;
        pruebas::PilotoGuion piloto(lineaMuestra, TeclasDelPiloto());
        piloto.VueltaBoxes = 1;
        piloto.PararEnBoxes = false;
        pruebas::TecladoPosteado teclado;
        piloto.Teclear = [&teclado](uint16_t vk, bool abajo) { teclado.Teclear(vk, abajo); };
        // The dashboard on the way: the fuel use is off for the drive, so it
        // shows no fuel figure ("0/?" of an empty tank).
        std::vector<std::string> combustible;
        const ObservadorInformacion antes = ObservarInformacion([&combustible](const TrazoInformacion& t) {
            if (!t.Imagen && t.Texto.find("/?") != std::string::npos) combustible.push_back(t.Texto);
        });
        estados.push_back(s.EstadoGrabacionIA);
        double recorrido = 0;
        bool capturado = false;
        for (int paso = 0; paso < 3000 && c.GrabacionIA.EnCurso(); ++paso) {
            if (s.FaseCarrera == FaseConduciendo)
                piloto.Conducir(*coche);
            else
                teclado.Soltar();
            const double x = coche->CentroX, y = coche->CentroY;
            Application->ProcessMessages();
            Tick();
            if (s.EstadoGrabacionIA != estados.back()) estados.push_back(s.EstadoGrabacionIA);
            // Once the drive is over its car is gone.
            if (!c.GrabacionIA.EnCurso()) break;
            recorrido += std::hypot(coche->CentroX - x, coche->CentroY - y);
            if (s.EstadoGrabacionIA == 3 && !capturado) {
                capturado = true;
                Capturar("programa_grabacion_boxes");
            }
        }
        teclado.Soltar();
        Application->ProcessMessages();
        ObservarInformacion(antes);
        conducido = !c.GrabacionIA.EnCurso();
        EXPECT_GT(recorrido, 1000) << "the car never left its box";
        EXPECT_EQ(combustible, std::vector<std::string>{});
        // Back in the editor on its AI page, the program on its menu.
        EXPECT_TRUE(v.Visible());
        EXPECT_EQ(Pagina(), "ts_Menu");
        EXPECT_EQ(c.pc_controles->ActivePageIndex(), static_cast<int>(PaginaIA));
        Capturar("programa_editor_tras_grabar");
        Salir(c);
    }
    ASSERT_TRUE(conducido) << "the drive never reached the first split line; states " << ::testing::PrintToString(estados);
    EXPECT_EQ(estados, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Dicho("m287")) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(Pagina(), "ts_Menu");
    TDatosIA grabada;
    ASSERT_TRUE(LeerVueltaIA("Nuevo", "nueva.iab", grabada, carpetaBase));
    EXPECT_GT(grabada.TrazadaBoxes.size(), 10u);
    // The circuit names the lap the game reads for its bots.
    EXPECT_EQ(TCircuito("Nuevo", entorno).NombreIA, "nueva.iab");

    // A quick race against three bots on the new circuit, from the menu.
    const auto& carpetas = f().CatalogosMenus->ListaCircuitos;
    const auto it = std::find_if(carpetas.begin(), carpetas.end(),
                                 [](const std::string& c) { return rtl::SameText(c, "Nuevo"); });
    ASSERT_NE(it, carpetas.end()) << "the catalogue was not rebuilt when the editor closed";
    const int indice = static_cast<int>(it - carpetas.begin());
    mensajes.clear();
    CarreraRapida({.piloto = "piloto", .circuito = indice, .bots = 3, .vueltas = 1});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    // Straight to the race session of the weekend.
    Pulsar("sb_Carrera");
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    SesionPrincipal& s = *f().SesionJuego;
    EXPECT_TRUE(rtl::SameText(s.CircuitoActual().Directorio, "Nuevo"));
    std::vector<TCoche*> bots;
    for (TCoche* c : s.ListaCoches)
        if (c->Bot) bots.push_back(c);
    ASSERT_EQ(bots.size(), 3u) << ::testing::PrintToString(mensajes);
    // The race's distance, as the weekend set it (the quick race's shortest).
    const int distancia = s.VueltasCarrera;
    ASSERT_GE(distancia, 1);
    // Laps done: the first crossing of the line starts lap 1.
    auto vueltas = [&] {
        int menos = 99;
        for (const TCoche* b : bots) menos = std::min<int>(menos, b->Vueltas - 1);
        return menos;
    };
    // A bot in trouble: off the track for seconds, spinning or with a
    // broken engine. A bot that cannot keep to the track burns its fuel
    // spinning its wheels and stops dry before the flag.
    std::vector<std::string> apuros, fuera;
    auto anotar = [](std::vector<std::string>& lista, const TCoche& b, const std::string& que) {
        const auto mismo = [&](const std::string& l) { return l.rfind(b.Nombre, 0) == 0; };
        if (std::none_of(lista.begin(), lista.end(), mismo)) lista.push_back(b.Nombre + que);
    };
    // Where a racing bot's centre may be once the lights are out: asphalt,
    // timing and DRS lines, kerbs; the pit lane on its pit line.
    const std::string pista = "a1mqt567f";
    bool capturado = false;
    for (int paso = 0; paso < 12000 && vueltas() < distancia; ++paso) {
        Tick();
        for (const TCoche* b : bots) {
            if (b->EnApuros) anotar(apuros, *b, "");
            const auto codigo = static_cast<char>(std::tolower(
                s.CircuitoActual().SueloEn(static_cast<int>(b->CentroX) / 4, static_cast<int>(b->CentroY) / 4)));
            const bool carril = codigo == 'e' && b->ColocadoEnBox;
            if (b->EstadoRedCoche == RedConduciendo && pista.find(codigo) == std::string::npos && !carril)
                anotar(fuera, *b,
                       " at (" + std::to_string(static_cast<int>(b->CentroX)) + ", " +
                           std::to_string(static_cast<int>(b->CentroY)) + ") on '" + std::string(1, codigo) + "'");
        }
        if (paso == 300 && !capturado) {
            capturado = true;
            Capturar("programa_carrera_bots");
        }
    }
    EXPECT_GE(vueltas(), distancia) << "bots did not complete the race on the new circuit";
    EXPECT_EQ(apuros, std::vector<std::string>{});
    EXPECT_EQ(fuera, std::vector<std::string>{});
    for (const TCoche* b : bots) {
        EXPECT_EQ(b->EstadoCoche, CocheEnCarrera) << b->Nombre;
        EXPECT_FALSE(b->Retirado) << b->Nombre;
        EXPECT_GE(b->ListaVueltasCarrera.size(), static_cast<size_t>(distancia)) << b->Nombre;
    }
}

}  // namespace

namespace {

// The footer's "-" and "+" size the paint brush, shown between them; they
// act on the ground page only (where the brush paints) and not for the
// timing lines, whose width is their own.
TEST_F(EditorPrograma, TheBrushButtonsShowAndChangeTheBrushOnTheGroundPage) {
    Pulsar("i_FondoIntro");
    bool visto = false;
    {
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TF_CrearCircuito& v = *vista;
        TControlesEditor& c = Controles();
        Herramientas h{jugador, v, c};
        visto = true;
        ASSERT_TRUE(CargarCircuitoEditor(c, Muestra, c.Entorno));
        auto pulsar = [this](TControl* b) { Pulsar(*b); };
        // Elsewhere the buttons stand greyed and change nothing.
        h.Pagina(PaginaDisco);
        EXPECT_FALSE(c.bb_mas->Enabled());
        jugador.PulsarEnPunto(c.bb_mas->ClientToScreen({2, 2}).X, c.bb_mas->ClientToScreen({2, 2}).Y);
        EXPECT_EQ(v.Editor.TamanyoPincel(), 4);
        EXPECT_EQ(c.l_pincel->Caption(), "4 px");
        h.Pagina(PaginaPista);
        h.Elegir(c.cb_pista, PosicionTipoSuelo(CodigoSuelo::Asfalto1));
        ASSERT_TRUE(c.bb_mas->Enabled());
        pulsar(c.bb_mas);
        pulsar(c.bb_mas);
        EXPECT_EQ(v.Editor.TamanyoPincel(), 12);
        EXPECT_EQ(c.l_pincel->Caption(), "12 px");
        pulsar(c.bb_menos);
        EXPECT_EQ(v.Editor.TamanyoPincel(), 8);
        EXPECT_EQ(c.l_pincel->Caption(), "8 px");
        // A timing line keeps its width: neither button changes the brush.
        h.Elegir(c.cb_pista, 21);
        pulsar(c.bb_menos);
        EXPECT_EQ(v.Editor.TamanyoPincel(), 8);
        Salir(c);
    }
    EXPECT_TRUE(visto);
}

// Every unsaved edit, the value still in its edit box included, makes
// leaving ask m221 (by the leave button or Esc): "no" keeps the editor open
// with the edit, "yes" leaves it unsaved; saved, the edit leaves unasked.
TEST_F(EditorPrograma, LeavingAsksOverEveryUnsavedEditAndASavedOneLeavesUnasked) {
    const TEntornoCircuito entorno = Entorno();
    const TCircuito antes(Muestra, entorno);
    ASSERT_FALSE(antes.Directorio.empty());
    jugador.respuestas.erase("");
    const std::string pregunta = Mensaje("m221");
    Pulsar("i_FondoIntro");
    // The editor opened on the sample circuit, loaded by its button.
    auto abrir = [this](const std::function<void(Herramientas&)>& hacer) {
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TControlesEditor& c = Controles();
        Herramientas h{jugador, *vista, c};
        h.Elegir(c.cb_Circuito, c.cb_Circuito->Items().IndexOf(Muestra));
        Pulsar(*c.sb_Cargar);
        ASSERT_TRUE(vista->Editor.CircuitoCargado()) << ::testing::PrintToString(mensajes);
        hacer(h);
    };
    // An information field typed, its box not left.
    auto tecleado = [](int campo, const char* texto) {
        return [=](Herramientas& h) {
            h.Pagina(PaginaDatos);
            h.Elegir(h.c.cb_datos, campo);
            h.j.Rellenar(*h.c.e_datos, texto);
        };
    };
    const struct {
        const char* que;
        std::function<void(Herramientas&)> editar;
        bool esc;  // left by the exit key, else by the leave button
    } casos[] = {
        {"the name typed", tecleado(3, "Otro nombre"), false},
        {"the author typed, then the exit key", tecleado(4, "Otro autor"), true},
        {"the ground painted",
         [](Herramientas& h) {
             h.Pagina(PaginaPista);
             h.Elegir(h.c.cb_pista, PosicionTipoSuelo(CodigoSuelo::Hierba));
             h.Pulsar(300, 500);
         }, false},
        {"a car's X typed, the box not left",
         [](Herramientas& h) {
             h.Pagina(PaginaCoches);
             h.j.Rellenar(*h.c.en_XCoche, "123");
         }, false},
        {"a marshal added",
         [](Herramientas& h) {
             h.Pagina(PaginaComisarios);
             h.Elegir(h.c.cb_comisario, h.c.cb_comisario->Items().Count() - 1);
             h.Pulsar(300, 500);
         }, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        bool probado = false;
        abrir([&](Herramientas& h) {
            caso.editar(h);
            auto salir = [&] {
                mensajes.clear();
                if (caso.esc) Tecla(VK_ESCAPE);
                else Pulsar(*h.c.bb_salir);
                EXPECT_EQ(mensajes, std::vector<std::string>{pregunta});
            };
            jugador.respuestas[pregunta] = 3;
            salir();
            ASSERT_EQ(jugador.EnEspera(), &h.v) << "\"no\" keeps the editor open";
            EXPECT_FALSE(h.v.Editor.CircuitoGrabado);
            jugador.respuestas[pregunta] = 1;
            salir();
            EXPECT_EQ(jugador.EnEspera(), nullptr);
            probado = true;
        });
        EXPECT_TRUE(probado);
        const TCircuito despues(Muestra, entorno);
        EXPECT_EQ(despues.TextoDatos(), antes.TextoDatos()) << "left unsaved";
        EXPECT_EQ(std::make_tuple(despues.Nombre, despues.Autor, despues.CocheX[1], despues.ListaComisarios.size()),
                  std::make_tuple(antes.Nombre, antes.Autor, antes.CocheX[1], antes.ListaComisarios.size()));
    }

    // Typed, saved with the button (its notice closed), left: no question.
    abrir([&](Herramientas& h) {
        tecleado(3, "Nombre grabado")(h);
        h.Pagina(PaginaDisco);
        mensajes.clear();
        Pulsar(*h.c.sb_Grabar);
        Pulsar(*h.c.bb_salir);
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m218")});
        EXPECT_EQ(jugador.EnEspera(), nullptr);
    });
    EXPECT_EQ(TCircuito(Muestra, entorno).Nombre, "Nombre grabado");
}

// A name, author or remarks pasted from a text of several lines: the field
// of one line takes the text up to its first line break, shows what it
// took, and the save (told as done) writes that and reads back the same.
TEST_F(EditorPrograma, ATextPastedWithLineBreaksIsTakenAsTheFieldShowsItAndSaved) {
    const TEntornoCircuito entorno = Entorno();
    const struct {
        int campo;
        const char* copiado;
        const char* queda;
    } casos[] = {
        {3, "Circuito de\r\nla Sierra", "Circuito de"},
        {4, "Ana\tRuiz\nMadrid", "AnaRuiz"},
        {12, "Curvas\rrapidas", "Curvas"},
    };
    Pulsar("i_FondoIntro");
    EnElEditor(true, [&](Herramientas& h) {
        h.Pagina(PaginaDatos);
        for (const auto& c : casos) {
            h.Elegir(h.c.cb_datos, c.campo);
            jugador.Rellenar(*h.c.e_datos, "");
            plat::SetClipboardText(c.copiado);
            Tecla('V', plat::TShiftState(plat::ssCtrl));
            EXPECT_EQ(h.c.e_datos->Text(), c.queda) << c.campo;
            Tecla(plat::VK_TAB);
        }
        h.Pagina(PaginaDisco);
        mensajes.clear();
        Pulsar(*h.c.sb_Grabar);
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m218")});
    });
    const TCircuito leido(Muestra, entorno);
    EXPECT_EQ(std::make_tuple(leido.Nombre, leido.Autor, leido.Observaciones),
              std::make_tuple(casos[0].queda, casos[1].queda, casos[2].queda));
}

// The exit key during the drive abandons it: nothing is written, the game is
// left and the editor comes back with its circuit.
TEST_F(EditorPrograma, TheExitKeyAbandonsTheDriveWithoutAFile) {
    Pulsar("i_FondoIntro");
    bool abandonado = false;
    {
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TF_CrearCircuito& v = *vista;
        TControlesEditor& c = Controles();
        Herramientas h{jugador, v, c};
        ASSERT_TRUE(CargarCircuitoEditor(c, Muestra, c.Entorno));
        h.Pagina(PaginaIA);
        h.Escribir(c.e_NombreIA, "abandonada");
        ASSERT_GT(c.cb_fantasma->Items().Count(), 0);
        h.Elegir(c.cb_fantasma, 0);
        Pulsar(*c.sb_GrabarIA);
        ASSERT_TRUE(c.GrabacionIA.EnCurso());
        ASSERT_EQ(Pagina(), "ts_pista");
        SesionPrincipal& s = *f().SesionJuego;
        for (int i = 0; i < 20; ++i) Tick();
        mensajes.clear();
        Tecla(VK_ESCAPE);
        abandonado = !c.GrabacionIA.EnCurso();
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m286")});
        EXPECT_FALSE(s.GrabandoIA);
        EXPECT_FALSE(s.EnPantallaCarrera);
        EXPECT_TRUE(std::none_of(s.ListaCoches.begin(), s.ListaCoches.end(), [](const TCoche* k) { return k->IDCoche == 1; }));
        EXPECT_EQ(Pagina(), "ts_Menu");
        EXPECT_TRUE(v.Visible());
        EXPECT_EQ(Screen->ActiveForm(), &v);
        EXPECT_TRUE(v.Editor.CircuitoCargado());
        Salir(c);
    }
    EXPECT_TRUE(abandonado);
    EXPECT_FALSE(fs::exists(dir.path() / "Circuitos" / Muestra / "abandonada.iab"));
}

// A circuit picture larger than the program decodes is refused for its size,
// as the user is told for any picture too wide or too tall, not as a picture
// that cannot be read; nothing is made.
TEST_F(EditorPrograma, APictureBeyondWhatTheProgramDecodesIsRefusedForItsSize) {
    // A small JPEG whose frame header declares the size of each row.
    const std::string ruta = (dir.path() / "grande.jpg").string();
    Surface pequenya(16, 8, 32);
    ASSERT_TRUE(SaveJpeg(pequenya, ruta, 75));
    std::string jpeg;
    ASSERT_TRUE(ReadWholeFile(ruta, jpeg));
    size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos) sof = jpeg.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos);
    const struct {
        int ancho, alto;
        std::vector<const char*> claves;  // what the user is told, the width's warning first
    } filas[] = {{8193, 4097, {"m228"}}, {8192, 4097, {"m229", "m230"}}, {16384, 16384, {"m228"}}};
    Pulsar("i_FondoIntro");
    bool probado = false;
    {
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TF_CrearCircuito& v = *vista;
        TControlesEditor& c = Controles();
        Herramientas h{jugador, v, c};
        for (const auto& fila : filas) {
            SCOPED_TRACE(std::to_string(fila.ancho) + "x" + std::to_string(fila.alto));
            if (c.pc_controles->ActivePageIndex() != PaginaDatos) h.Pagina(PaginaDatos);
            std::string bytes = jpeg;
            const auto u16 = [](int n) { return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)}; };
            bytes.replace(sof + 5, 4, u16(fila.alto) + u16(fila.ancho));
            dir.write("grande.jpg", bytes);
            h.Campo(0, "Grande");
            h.Campo(1, ruta);
            mensajes.clear();
            h.Pagina(PaginaDisco);
        Pulsar(*c.sb_crear);
            std::vector<std::string> dichos;
            for (const char* clave : fila.claves) dichos.push_back(Mensaje(clave));
            EXPECT_EQ(mensajes, dichos);
            EXPECT_FALSE(v.Editor.CircuitoCargado());
            EXPECT_FALSE(fs::exists(dir.path() / "Circuitos" / "Grande"));
        }
        probado = true;
        Salir(c);
    }
    EXPECT_TRUE(probado);
}

}  // namespace

namespace {

// The page windows open (one at most is ever wanted).
std::vector<TForm*> VentanasWeb() {
    std::vector<TForm*> v;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (std::string(Screen->Forms(i)->ClassName()) == "TF_Web" && Screen->Forms(i)->Visible()) v.push_back(Screen->Forms(i));
    return v;
}

// The player's help site, a setting of his configuration.
class EditorAyuda : public EditorPrograma {
protected:
    static constexpr const char* Sitio = "http://ayuda.prueba/";
    void Configurar(plat::IniFile& ini) override {
        EditorPrograma::Configurar(ini);
        ini.WriteString("Configuracion", "URLAyuda", Sitio);
    }
};

// The footer's "?" opens the tutorial of the open tool page in the page
// window over the editor, on the player's help site; pressed again on
// another page it leaves one page window, on that page's tutorial; its exit
// button closes it and the editor goes on.
TEST_F(EditorAyuda, TheHelpButtonOpensTheOpenPagesTutorialOverTheEditor) {
    Pulsar("i_FondoIntro");
    bool visto = false;
    EnElEditor(true, [&](Herramientas& h) {
        const std::string tutorial = std::string(Sitio) + "wiki/index.php?title=Tutorial_Editor_Circuitos:";
        h.Pagina(PaginaComisarios);
        Pulsar(*h.c.sb_Ayuda);
        ASSERT_EQ(VentanasWeb().size(), 1u);
        EXPECT_EQ(paginas, std::vector<std::string>{tutorial + "Posicion_Comisarios_de_Pista"});
        h.Pagina(PaginaIA);
        Pulsar(*h.c.sb_Ayuda);
        ASSERT_EQ(VentanasWeb().size(), 1u);
        EXPECT_EQ(paginas.back(), tutorial + "Crear_Inteligencia_Artificial_de_los_Bots-IA");
        // The page window's exit, clicked where the player sees it; the
        // loop's next pass frees the window it closed.
        PulsarEn("F_Web", "sb_Boton");
        EnPrograma([] { Application->ProcessMessages(); });
        EXPECT_TRUE(VentanasWeb().empty());
        EXPECT_EQ(jugador.EnEspera(), &h.v);
        visto = true;
    });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
}

// The player plays in English.
class EditorIngles : public EditorPrograma {
protected:
    void Configurar(plat::IniFile& ini) override {
        EditorPrograma::Configurar(ini);
        ini.WriteString("Configuracion", "Idioma", "english");
    }
};

// The time-trial starts are listed and marked on the view in English.
TEST_F(EditorIngles, TheTimeTrialStartsAreListedAndMarkedInEnglish) {
    ASSERT_EQ(Mensaje("m7"), "error saving the configuration") << "the program does not speak English";
    Pulsar("i_FondoIntro");
    bool visto = false;
    EnElEditor(true, [&](Herramientas& h) {
        h.Pagina(PaginaCoches);
        // 32 grid slots, 8 boxes, then the time-trial starts.
        ASSERT_EQ(h.c.cb_jugador->Items().Count(), 72);
        EXPECT_EQ(h.c.cb_jugador->Items()[40], "time trial 1");
        EXPECT_EQ(h.c.cb_jugador->Items()[71], "time trial 32");
        const auto& marcadores = h.v.Editor.Marcadores;
        ASSERT_TRUE(marcadores.count("Coche41") && marcadores.count("Coche72"));
        EXPECT_EQ(marcadores.at("Coche41").Etiqueta, "tt01");
        EXPECT_EQ(marcadores.at("Coche72").Etiqueta, "tt32");
        EXPECT_TRUE(marcadores.at("Coche41").Visible);
        visto = true;
    });
    EXPECT_TRUE(visto);
}

// On a copy nobody may write, "create" says in the player's language that
// the circuits folder cannot be written, and why; nothing is made and the
// editor goes on.
TEST_F(EditorIngles, OnACopyNobodyMayWriteCreatingSaysTheCircuitsFolderCannotBeWritten) {
    const fs::path imagen = dir.path() / "mi_circuito.jpg";
    Surface dibujo(1024, 768, 32);
    dibujo.Fill(MakeColor(40, 120, 40));
    ASSERT_TRUE(SaveJpeg(dibujo, imagen.string(), 80));
    testsupport::SoloLectura(dir.path());
    Pulsar("i_FondoIntro");
    bool probado = false;
    EnElEditor(false, [&](Herramientas& h) {
        h.Pagina(PaginaDatos);
        h.Campo(0, "MiCircuito");
        h.Campo(1, imagen.string());
        h.Pagina(PaginaDisco);
        mensajes.clear();
        Pulsar(*h.c.sb_crear);
        const std::string motivo = ": " + std::make_error_code(std::errc::permission_denied).message();
        EXPECT_EQ(mensajes, std::vector<std::string>{"the circuits folder cannot be written.\r\r" +
                                                     (dir.path() / "Circuitos").string() + motivo});
        EXPECT_FALSE(h.v.Editor.CircuitoCargado());
        EXPECT_EQ(jugador.EnEspera(), &h.v);
        probado = true;
    });
    testsupport::Escribible(dir.path());
    EXPECT_TRUE(probado);
    EXPECT_FALSE(fs::exists(dir.path() / "Circuitos" / "MiCircuito"));
    EXPECT_FALSE(fs::exists(dir.path() / "Circuitos" / "MiCircuito.nuevo"));
}

}  // namespace
