// The menu's "create online game" as a host plays it: the dialog filled by
// typing, the game published with what was typed, and a second game after
// a first one that starts afresh, its chat first of all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "race/sesion/sesion_principal.h"
#include "shell/bit_check_box.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/servicio_local.h"

namespace {

class CrearPartidaPrograma : public pruebas::ProgramaMenus {
protected:
    void Configurar(plat::IniFile& ini) override {
        urlServicio = testsupport::ServicioCompartido().URL();
        ProgramaMenus::Configurar(ini);
        ini.WriteString("Conexiones", "Equipo", "ANFITRION");
        ini.WriteInteger("Conexiones", "Puerto2", plat::net::FreePort());
        ini.WriteBool("Conexiones", "PublicarPartida", true);
        ini.WriteString("Conexiones", "Comentario", "");
    }
    void SetUp() override {
        testsupport::ServicioCompartido().Guionizar({});
        testsupport::ServicioCompartido().Olvidar();
        ProgramaMenus::SetUp();
        // Leaving a game is asked, and answered yes.
        jugador.respuestas[Mensaje("m14")] = 1;
    }
    // The menu's command, the comment typed into its field, "crear"; then
    // the first circuit chosen and the roster of one bot, to the garage.
    // The circuits page shows for `fotogramas` frames first, as long as a
    // host takes to read it.
    void Crear(const std::string& comentario, int fotogramas = 0) {
        Pulsar("l_Creditos");
        ASSERT_TRUE(EsperarModal("F_CrearPartida"));
        if (!comentario.empty()) {
            Pulsar(*F_CrearPartida->te_Comentario);
            Escribir(comentario);
        }
        PulsarEn("F_CrearPartida", "sb_crear");
        ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
        for (int i = 0; i < fotogramas; ++i) Fotograma();
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Cat().JugadoresElegidos.clear();
        Cat().BotsElegidos = {Cat().ListaPerfilesBots.at(0)};
        Pulsar("sb_SiguienteJugadores");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    }
    SesionRed* Red() { return dynamic_cast<SesionRed*>(f().SesionJuego.get()); }
    // The garage's chat rows as they read, "sender: text" a row.
    std::vector<std::string> FilasChat() {
        std::vector<std::string> r;
        TPaginaBox* box = GarajeHecho();
        for (int i = 1; box && i <= 19; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            auto* remitente = box->C<plat::TLabel>("l_n" + n);
            auto* texto = box->C<plat::TLabel>("l_m" + n);
            if (remitente && texto && !(remitente->Caption() + texto->Caption()).empty())
                r.push_back(remitente->Caption() + ": " + texto->Caption());
        }
        return r;
    }
    std::vector<std::string> NombresCoches() {
        std::vector<std::string> r;
        for (const TCoche* c : f().SesionActual().ListaCoches) r.push_back(c->Nombre);
        return r;
    }
};

TEST_F(CrearPartidaPrograma, TheCommentTypedInTheDialogIsPublishedWithTheGame) {
    Pulsar("i_FondoIntro");
    // The list's own marks typed in the comment travel as blanks.
    ASSERT_NO_FATAL_FAILURE(Crear("carrera de prueba #1"));
    const auto pub = testsupport::ServicioCompartido().Peticiones("publicarpartida.php");
    ASSERT_FALSE(pub.empty()) << ::testing::PrintToString(mensajes) << testsupport::ServicioCompartido().Peticiones().size();
    EXPECT_EQ(pub.front().Valor("Com"), "carrera de prueba  1");
    EXPECT_EQ(pub.front().Valor("Nueva"), "S");
    EXPECT_EQ(pub.front().Valor("Ser"), "ANFITRION");
    EXPECT_EQ(pub.front().Valor("EEC"), "S");
    // The garage's switch of new players shows what the list was told.
    auto* nuevos = f().Find<TBitCheckBox>("bcb_nuevos_jugadores");
    ASSERT_NE(nuevos, nullptr);
    EXPECT_TRUE(nuevos->Checked());
    ASSERT_NE(Red(), nullptr);
    EXPECT_TRUE(Red()->Partida.NuevosJugadores);
    Pulsar("sb_salir");
    EXPECT_EQ(Pagina(), "ts_intro");
}

TEST_F(CrearPartidaPrograma, ASecondGameStartsInPracticeWithOnlyItsOwnDrivers) {
    Pulsar("i_FondoIntro");
    ASSERT_NO_FATAL_FAILURE(Crear(""));
    const std::vector<std::string> primeros = NombresCoches();
    ASSERT_EQ(primeros.size(), 1u);
    // The first game goes on to qualifying, where its driver has a place,
    // and closes its entry to new players; then the host leaves it.
    Pulsar("sb_Clasificacion");
    Fotograma();
    ASSERT_EQ(f().SesionActual().TipoSesion, SesionClasificacion);
    auto* nuevos = f().Find<TBitCheckBox>("bcb_nuevos_jugadores");
    ASSERT_NE(nuevos, nullptr);
    ASSERT_TRUE(nuevos->Visible());
    Pulsar(*nuevos);
    Fotograma();
    ASSERT_FALSE(nuevos->Checked());
    ASSERT_NE(Red(), nullptr);
    ASSERT_FALSE(Red()->Partida.NuevosJugadores);
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    Pulsar("i_FondoIntro");

    mensajes.clear();
    testsupport::ServicioCompartido().Olvidar();
    ASSERT_NO_FATAL_FAILURE(Crear(""));
    // Nobody was asked whether to restart a race.
    for (const std::string& m : mensajes) EXPECT_NE(m, Mensaje("m29"));
    // Practice, with the roster's driver only, and it stays practice.
    for (int i = 0; i < 40; ++i) Fotograma();
    EXPECT_EQ(f().SesionActual().TipoSesion, SesionPracticas);
    EXPECT_EQ(NombresCoches().size(), 1u) << ::testing::PrintToString(NombresCoches());
    // The new game is open to new players, on the switch and on the list.
    EXPECT_TRUE(f().Find<TBitCheckBox>("bcb_nuevos_jugadores")->Checked());
    ASSERT_NE(Red(), nullptr);
    EXPECT_TRUE(Red()->Partida.NuevosJugadores);
    const auto pub = testsupport::ServicioCompartido().Peticiones("publicarpartida.php");
    ASSERT_FALSE(pub.empty());
    EXPECT_EQ(pub.front().Valor("EEC"), "S");
    EXPECT_EQ(pub.front().Valor("Ses"), "Practicas");
    Pulsar("sb_salir");
}

// The host's chat opens each weekend with its practice: while the host reads
// the circuits page nothing of the game runs out (no qualifying starts
// before its circuit is there), and a second game's chat holds none of the
// first game's lines, which got as far as qualifying.
TEST_F(CrearPartidaPrograma, EachGamesChatOpensWithItsPractice) {
    const std::string practica = "cpu: " + Mensaje("m94");
    Pulsar("i_FondoIntro");
    ASSERT_NO_FATAL_FAILURE(Crear("", 100));
    std::vector<std::string> filas = FilasChat();
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.front(), practica) << ::testing::PrintToString(filas);
    EXPECT_EQ(std::count(filas.begin(), filas.end(), "cpu: " + Mensaje("m95")), 0) << ::testing::PrintToString(filas);
    Pulsar("sb_Clasificacion");
    Fotograma();
    ASSERT_EQ(f().SesionActual().TipoSesion, SesionClasificacion);
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    Pulsar("i_FondoIntro");
    ASSERT_NO_FATAL_FAILURE(Crear("", 100));
    filas = FilasChat();
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.front(), practica) << ::testing::PrintToString(filas);
    EXPECT_EQ(std::count(filas.begin(), filas.end(), "cpu: " + Mensaje("m95")), 0) << ::testing::PrintToString(filas);
    Pulsar("sb_salir");
}

}  // namespace
