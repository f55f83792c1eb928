/*
 * Runs GenerarInformeResultados from end to end: a real temporary folder takes the report, a local
 * web service takes the requests, and recording lambdas stand in for the program's window, dialog
 * and notices. SetUp prepares a finished championship race, a test changes what it needs, and
 * Generar() makes the call and waits for the background requests. The tests then compare the
 * returned path, the files on disk, the recorded hook calls and the requests the service received.
 */
#include "web/generar_informe.h"

#include <gtest/gtest.h>

#include "platform/http/http_workers.h"
#include "tests/support/servicio_local.h"
#include "tests/web/informe_prueba.h"
#include "web/cliente_web.h"

namespace {

using namespace informe_prueba;

class GenerarInformeTest : public ::testing::Test {
protected:
    // The service is held by reference from ServicioCompartido(), so it is not rebuilt with the
    // fixture. It is reset here because the tests count requests, and leftovers from an earlier
    // test would spoil those counts.
    void SetUp() override {
        servicio_.Guionizar({});
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;
        d_ = Fin();
        d_.Circuito = "Monza";
        // The mode, with the championship code and race number below, decides the address handed
        // to AbrirInforme and the CP and CA fields of the post.
        d_.ModoJuego = 2;
        g_.CodigoCampeonato = "C123";
        g_.NumeroCarrera = 4;
        g_.OcultarEspera = [this] { ++esperas_; };
        g_.AbrirInforme = [this](const std::filesystem::path& p, const std::string& siguiente) {
            abiertas_.push_back(p);
            siguiente_ = siguiente;
        };
        g_.HacerCocheActual = [this](const TCocheInforme& c) { actuales_.push_back(c.Nombre); };
        g_.RuedaPrensa = [this](const TCocheInforme&, std::string& texto) {
            ++dialogos_;
            // The text is filled in even when the dialog is refused, so a cancelled dialog can be
            // told apart from an accepted one with no text.
            texto = textoPrensa_;
            return aceptar_;
        };
        g_.Aviso = [this](const std::string& t) { avisos_.push_back(t); };
    }
    std::filesystem::path Generar() {
        auto r = GenerarInformeResultados(d_, base_, g_, cliente_);
        // Requests go out on the workers; without this wait a test could look at the service
        // before a post has arrived.
        trabajadores_.WaitAll();
        return r;
    }

    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    plat::HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    // Declared before base_, whose initializer reads its path.
    testsupport::TempDir dir_;
    plat::BaseFolder base_{dir_.path()};
    TDatosInforme d_;
    TGanchosInforme g_;
    int esperas_ = 0, dialogos_ = 0;
    bool aceptar_ = true;
    std::string textoPrensa_ = "Buena carrera <3";
    std::vector<std::filesystem::path> abiertas_;
    std::vector<std::string> actuales_, avisos_;
    std::string siguiente_;
};

TEST_F(GenerarInformeTest, AFinishedRaceIsWrittenOnceAndShownEveryTime) {
    const auto ruta = Generar();
    // 18.05 is the finish time of Fin(), not its present moment of 18:07.
    EXPECT_EQ(ruta, dir_.path() / "Resultados" / "Monza 13-03-2026 (18.05).html");
    ASSERT_TRUE(std::filesystem::exists(ruta));
    EXPECT_EQ(abiertas_, std::vector<std::filesystem::path>{ruta});
    EXPECT_EQ(siguiente_,
              "https://brakkon.invalid/zvkonline/"
              "clasificacion.php?Codigo=C123&Carrera=4&Sesion=camppilot&publi=n");
    // The press conference of the one local human driver, posted once.
    EXPECT_EQ(dialogos_, 1);
    auto posts = servicio_.Peticiones("ruedaprensa.php");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Valor("CP"), "C123");
    EXPECT_EQ(posts[0].Valor("CA"), "4");
    EXPECT_EQ(posts[0].Valor("JU"), "ANA GARCIA");
    EXPECT_EQ(posts[0].Valor("RP"), "Buena carrera <3");

    // A second call: the file stays as it was, the window and the dialog come
    // again.
    dir_.write("Resultados/Monza 13-03-2026 (18.05).html", "kept");
    // New data that a rewrite would carry into the file, while "kept" must survive the call.
    d_.Coches[0].Nombre = "OTRA";
    Generar();
    EXPECT_EQ(dir_.read("Resultados/Monza 13-03-2026 (18.05).html"), "kept");
    EXPECT_EQ(abiertas_.size(), 2u);
    EXPECT_EQ(dialogos_, 2);
    EXPECT_EQ(esperas_, 2);
}

TEST_F(GenerarInformeTest, TemporaryReportIsRewrittenWithoutPressConference) {
    d_ = EnSesion(3);
    // EnSesion() replaced the whole of d_, including the mode that SetUp had chosen.
    d_.ModoJuego = 2;
    dir_.write("Resultados/temporal.html", "old");
    const auto ruta = Generar();
    EXPECT_EQ(ruta.filename(), "temporal.html");
    EXPECT_NE(dir_.read("Resultados/temporal.html"), "old");
    EXPECT_EQ(dialogos_, 0);
    // Only the car marked Local is handed to HacerCocheActual; the bot and the third driver are
    // not.
    EXPECT_EQ(actuales_, std::vector<std::string>{"ANA GARCIA"});
    EXPECT_TRUE(servicio_.Peticiones("ruedaprensa.php").empty());
}

TEST_F(GenerarInformeTest, CancelOrEmptyTextPostsNothing) {
    // First a refusal with text present, then an acceptance with empty text. Both calls open the
    // dialog, which gives the count of 2.
    aceptar_ = false;
    Generar();
    aceptar_ = true;
    textoPrensa_.clear();
    Generar();
    EXPECT_EQ(dialogos_, 2);
    EXPECT_TRUE(servicio_.Peticiones("ruedaprensa.php").empty());
}

TEST_F(GenerarInformeTest, ADedicatedServerOnlyWrites) {
    g_.ServidorDedicado = true;
    g_.SesionActiva = true;
    TDiferidaWeb ranking;
    g_.Ranking = &ranking;
    const auto ruta = Generar();
    EXPECT_TRUE(std::filesystem::exists(ruta));
    EXPECT_TRUE(abiertas_.empty());
    EXPECT_EQ(dialogos_, 0);
    // No rank request is left waiting, although a session is active and a place for the reply was
    // supplied.
    EXPECT_FALSE(ranking.Pendiente());
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(GenerarInformeTest, AnOnlineGameAsksForTheRanks) {
    d_.ModoJuego = 0;
    g_.SesionActiva = true;
    TDiferidaWeb ranking;
    g_.Ranking = &ranking;
    std::string respuesta;
    g_.ProcesarRanking = [&respuesta](const std::string& r) { respuesta = r; };
    Generar();
    // With mode 0 no following page is given, unlike the championship race in the first test.
    EXPECT_EQ(siguiente_, "");
    // The reply reaches ProcesarRanking through this call, made once Generar() has waited for the
    // request.
    ranking.Atender();
    EXPECT_EQ(respuesta, "<<<<<<");
    auto pedidas = servicio_.Peticiones("ranks.php");
    ASSERT_EQ(pedidas.size(), 1u);
    // The names of all three cars go in one field, in the order of Coches and joined by " , ", the
    // bot included.
    EXPECT_EQ(pedidas[0].Valor("JIni"), "ANA GARCIA , <SCRIPT>ALERT('X')</SCRIPT> , " + d_.Coches[2].Nombre);
}

TEST_F(GenerarInformeTest, AHostileCircuitNameStaysInsideResultados) {
    d_.Circuito = "../../fuera";
    const auto ruta = Generar();
    EXPECT_EQ(ruta.parent_path(), dir_.path() / "Resultados");
    // The slashes become underscores and the leading dots go: "../../fuera" turns into
    // "_.._fuera", a plain name with no folder in it.
    EXPECT_EQ(ruta.filename(), "_.._fuera 13-03-2026 (18.05).html");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "fuera 13-03-2026 (18.05).html"));
}

TEST_F(GenerarInformeTest, AFolderThatCannotBeWrittenGivesAMessageAndNoWindow) {
    // A regular file holding the folder's name makes it impossible to create the folder.
    dir_.write("Resultados", "a file where the folder should be");
    const auto ruta = Generar();
    EXPECT_TRUE(ruta.empty());
    EXPECT_EQ(avisos_.size(), 1u);
    EXPECT_TRUE(abiertas_.empty());
    // The waiting notice is hidden on failure too, so it can't stay on screen.
    EXPECT_EQ(esperas_, 1);
    EXPECT_EQ(dir_.read("Resultados"), "a file where the folder should be");
}

}  // namespace
