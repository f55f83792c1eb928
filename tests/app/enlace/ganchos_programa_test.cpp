// The program's wiring: started as main starts it, on a copy of the sample
// data, every hook table the running program relies on is walked and each
// hook that nothing bound is named; then a race is started as a player
// starts one, and everything the engine reads or draws into (its
// environment and its pictures) is checked the same way, until every table
// the program's headers list has been walked.
#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/enlace/enlazar_programa.h"
#include "app/enlace/servidor_texto.h"
#include "editor/abrir_editor.h"
#include "editor/controles_editor.h"
#include "engine/circuito/circuito.h"
#include "engine/coche/entorno_coche.h"
#include "engine/sprites/entorno_sprites.h"
#include "engine/sprites/funciones_imagen.h"
#include "engine/sprites/mobiliario.h"
#include "lang/cargar_lenguaje.h"
#include "lang/textos_idioma.h"
#include "menus/campeonatos.h"
#include "menus/conexion_jugador.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_opciones.h"
#include "net/juego/sesion_red.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/core/text_codec.h"
#include "platform/sprites/image_list.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_chat.h"
#include "shell/f_conectarse.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/f_server.h"
#include "shell/f_sub_menu.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/f_subir_tiempos.h"
#include "shell/f_team_speak.h"
#include "shell/f_validar_usuario.h"
#include "shell/graficos_carrera.h"
#include "shell/inicio.h"
#include "shell/pantalla_principal.h"
#include "shell/skin.h"
#include "tests/app/enlace/fuentes_ganchos.h"
#include "tests/app/enlace/programa_prueba.h"
#include "web/dialogos_cuenta.h"
#include "web/principal_web.h"
#include "web/servicios_web.h"
#include "web/sub_menu_piloto.h"

namespace {

using namespace plat;

template <class M>
bool Atado(const M& m) {
    if constexpr (std::is_pointer_v<M>)
        return m != nullptr;
    else
        return static_cast<bool>(m);
}

// The hooks nothing bound, as "Table::Hook"; and the tables walked, by
// their class (the first word of the name given).
class Vacios {
public:
    template <class T>
    void Revisar(const std::string& tabla, const T& t) {
        tablas.insert(tabla.substr(0, tabla.find(' ')));
        ForEachHook(t, [&](const char* nombre, const auto& m) {
            ++revisados;
            if (!Atado(m)) nombres.push_back(tabla + "::" + nombre);
        });
    }
    template <class M>
    void Uno(const std::string& nombre, const M& m) {
        ++revisados;
        if (!Atado(m)) nombres.push_back(nombre);
    }
    std::vector<std::string> nombres;
    std::set<std::string> tablas;
    int revisados = 0;
};

// The real program, bound as main binds it, with its sound on (the dummy
// audio driver takes it).
class ProgramaComoMain : public pruebas::ProgramaPrueba {
protected:
    void Configurar(plat::IniFile& ini) override { ini.WriteBool("Sonidos", "Sonidos", true); }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override { DesenlazarPrograma(); }
};

// Every table the menus rely on, bound at start-up.
void RevisarArranque(Vacios& v, TF_Principal& p) {
    v.Revisar("TAccionesPrincipal", p.Acciones);
    v.Revisar("TSeamsCampeonatos", p.Campeonatos);
    v.Uno("TF_Principal::NombreJugadorActual", p.NombreJugadorActual);
    v.Uno("TF_Principal::NombreCircuitoActual", p.NombreCircuitoActual);
    v.Uno("TF_Principal::AplicarJoystick", p.AplicarJoystick);
    ASSERT_TRUE(p.Skin && p.Pantalla && p.GraficosCarrera);
    v.Revisar("TSkin", *p.Skin);
    v.Revisar("TPantallaPrincipal", *p.Pantalla);
    v.Revisar("TGraficosCarrera", *p.GraficosCarrera);
    v.Revisar("TEntornoIdioma", p.EntornoIdioma());
    // What the dialogs made later are given when they are made.
    v.Uno("ConectarChat", ConectarChat);
    v.Uno("ConectarConectarse", ConectarConectarse);
    v.Uno("ConectarSubMenu", ConectarSubMenu);
    v.Uno("ConectarSubMenuChat", ConectarSubMenuChat);
    v.Uno("ConectarSubirTiempos", ConectarSubirTiempos);
    v.Uno("ConectarTeamSpeak", ConectarTeamSpeak);
    v.Uno("ConectarValidarUsuario", ConectarValidarUsuario);
    v.Uno("PaginaCarreraActiva", PaginaCarreraActiva);
    // The process-wide tables of the roster, the lobby, the driver's menu,
    // the voice chat, the championships, the picture routines and the web.
    v.Revisar("ServiciosConexion", ServiciosConexionActuales());
    v.Revisar("TGanchosUnion", GanchosUnionWeb());
    v.Revisar("TAccionesSubMenu", AccionesSubMenu());
    v.Revisar("TGanchosTeamSpeak", GanchosTeamSpeak());
    v.Revisar("ServiciosCampeonato", ServiciosCampeonatoActuales());
    v.Revisar("ServiciosImagen", Servicios());
    v.Revisar("TServiciosWeb", ServiciosWebPrograma());
    // The options page, made when first shown.
    TPaginaOpciones* opciones = MostrarPaginaOpciones(p);
    ASSERT_NE(opciones, nullptr);
    v.Revisar("TPaginaOpciones", *opciones);
}

TEST_F(ProgramaComoMain, EveryHookTheMenusRelyOnIsBoundAtStartUp) {
    Vacios v;
    RevisarArranque(v, f());
    EXPECT_GT(v.revisados, 100);
    EXPECT_TRUE(v.nombres.empty()) << "unbound: " << ::testing::PrintToString(v.nombres);
}

// A quick race started as a player starts one: everything the cars, their
// effects, the circuit's furniture and the race screen read is set, and
// every picture they draw or draw into holds one.
TEST_F(ProgramaComoMain, ARaceStartedAsAPlayerStartsOneLeavesNothingTheEngineReadsEmpty) {
    plat::FakeClock reloj(plat::Now(), plat::GetTicks());
    plat::ScopedClock usar(reloj);
    Pulsar("i_FondoIntro");
    CarreraRapida({.bots = 2, .meteoFija = true});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    for (int i = 0; i < 20; ++i) {
        reloj.Advance(30);
        f().DXTimer.OnTimer(f().DXTimer, 30);
    }
    ASSERT_TRUE(f().SesionJuego);
    SesionPrincipal& s = *f().SesionJuego;
    ASSERT_EQ(s.ListaCoches.size(), 3u);

    Vacios v;
    v.Revisar("EntornoCoche (session)", s.Entorno);
    for (const TCoche* c : s.ListaCoches) v.Revisar("EntornoCoche (" + c->Nombre + ")", c->Entorno);
    // The human driver's keys reach the car through its own device.
    for (const TCoche* c : s.ListaCoches)
        if (c->Local && !c->Bot) v.Uno("TCoche::Lector (" + c->Nombre + ")", c->Lector);
    ASSERT_NE(s.Entorno.Sprites, nullptr);
    v.Revisar("EntornoSprites", *s.Entorno.Sprites);
    v.Revisar("TEntornoCircuito", s.EntornoCircuito);
    ASSERT_NE(s.Pintor, nullptr);
    v.Revisar("PintorCarrera", *s.Pintor);
    auto* red = dynamic_cast<SesionRed*>(&s);
    ASSERT_NE(red, nullptr);
    v.Revisar("SesionRed", *red);
    v.Revisar("PartidaRed", red->Partida);
    v.Revisar("TQNBOnline", red->Conexion);
    EXPECT_TRUE(v.nombres.empty()) << "unset: " << ::testing::PrintToString(v.nombres);

    // The pictures: the circuit the marks are burnt into, each car's own,
    // and those of the smoke, sparks, spray, terrain, rain and ghost.
    EXPECT_FALSE(s.Circuito.Empty());
    EXPECT_EQ(s.Entorno.ImagenCircuito, &s.Circuito);
    std::vector<std::string> sinImagen;
    for (const TCoche* c : s.ListaCoches)
        if (!c->Image || c->Image->Drawing().Empty()) sinImagen.push_back("car " + c->Nombre);
    for (const char* n : {"HumoAsfalto", "HumoMotor", "HumoNoAsfalto", "Estela", "Chispas", "Gota", "Nieve", "Agua",
                          "Barro", "Lluvia", "Semaforo", "Trazada"}) {
        const plat::ImageItem* i = f().DXImageList.Find(n);
        if (!i || i->Drawing().Empty()) sinImagen.push_back(n);
    }
    EXPECT_TRUE(sinImagen.empty()) << ::testing::PrintToString(sinImagen);
    // The circuit's marshals and objects stand on the track.
    EXPECT_FALSE(s.Motor.SpritesOf<TSpriteComisario>().empty());
    EXPECT_FALSE(s.Motor.SpritesOf<TSpriteObjetoCircuito>().empty());

    // With the menus' tables (still standing, the options page shown last),
    // every table the program's headers list has been walked (the dedicated
    // server's console by the server's test below, the editor's tool window
    // by the editor's).
    RevisarArranque(v, f());
    EXPECT_TRUE(v.nombres.empty()) << "unbound: " << ::testing::PrintToString(v.nombres);
    std::vector<std::string> sinRecorrer;
    for (const fuentes::ListaGanchos& l : fuentes::ListasGanchos())
        if (!v.tablas.count(l.tipo) && l.tipo != "TF_Server" && l.tipo != "TControlesEditor")
            sinRecorrer.push_back(l.tipo + " (" + l.cabecera + ")");
    EXPECT_TRUE(sinRecorrer.empty()) << "tables never walked: " << ::testing::PrintToString(sinRecorrer);
}

// The track editor opened from the main menu as a player opens it: its tool
// window has everything the program gives it (its messages, its help, and
// the AI-lap drive's car made the player's own and the screen around it);
// the leave button closes it.
TEST_F(ProgramaComoMain, TheEditorOpenedFromTheMenuHasEveryHookBound) {
    jugador.respuestas[""] = 1;
    Pulsar("i_FondoIntro");
    Pulsar("l_EditorCircuitos");
    ASSERT_TRUE(EsperarModal("F_CrearCircuito")) << ::testing::PrintToString(mensajes);
    ASSERT_NE(F_ControlesCrearCircuito, nullptr);
    TControlesEditor& c = ControlesEditor(*F_ControlesCrearCircuito);
    Vacios v;
    v.Revisar("TControlesEditor", c);
    EXPECT_EQ(v.revisados, 6);
    EXPECT_TRUE(v.nombres.empty()) << "unbound: " << ::testing::PrintToString(v.nombres);
    EXPECT_NE(c.SesionIA, nullptr);
    Pulsar(*c.bb_salir);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
}

// The dedicated server's console and what it presses, started as main
// starts "-SERVER": with the text console.
class ServidorComoMain : public ProgramaComoMain {
protected:
    void SetUp() override {
        ArgumentosPrograma = {"-SERVER"};
        PrepararServidorTexto();
        ProgramaComoMain::SetUp();
    }
    void TearDown() override {
        ProgramaComoMain::TearDown();
        AlCrearConsola = nullptr;
        ArgumentosPrograma.clear();
    }
};

TEST_F(ServidorComoMain, TheMenusAndTheConsolesHooksAreBoundOnADedicatedServerToo) {
    ASSERT_TRUE(EsServidorDedicado);
    ASSERT_NE(F_Server, nullptr);
    Vacios v;
    v.Revisar("TAccionesPrincipal", f().Acciones);
    v.Revisar("TSeamsCampeonatos", f().Campeonatos);
    v.Revisar("TF_Server", *F_Server);
    EXPECT_TRUE(v.nombres.empty()) << "unbound: " << ::testing::PrintToString(v.nombres);
}

// No box shows on a dedicated server: a question of the console (turning the
// dedicated mode off asks to close the program) reaches the operator on the
// text console, a line for each line of the box.
TEST_F(ServidorComoMain, TheConsolesQuestionIsWrittenOnTheTextConsoleALineForEachOfItsLines) {
    ASSERT_NE(F_Server, nullptr);
    ::testing::internal::CaptureStdout();
    Pulsar(*F_Server->cb_ServidorDedicado);
    const std::string salida = ::testing::internal::GetCapturedStdout();
    std::string pregunta = Mensaje("m267");
    std::replace(pregunta.begin(), pregunta.end(), '|', '\n');
    std::string lineas;
    for (const std::string& l : rtl::SplitLines(pregunta)) lineas += plat::Cp1252ToUtf8(l) + "\n";
    ASSERT_GE(rtl::SplitLines(pregunta).size(), 2u) << pregunta;
    EXPECT_NE(salida.find(lineas), std::string::npos) << salida;
    EXPECT_FALSE(Application->Terminated()) << "no box answered yes: the program goes on";
}

}  // namespace
