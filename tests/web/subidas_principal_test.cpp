// The main form's uploads over the stand-in: the players page's upload and
// deletion read the local player's car and the loaded circuit and write
// back to them, a ghost-lap post through the form, and the end-of-race
// results read from the session's cars.
#include "web/subidas_principal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/datetime.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "platform/http/http_request.h"
#include "shell/principal.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/servicio_local.h"
#include "tests/support/support.h"
#include "tests/web/servicios_falsos.h"
#include "web/estado_campeonato.h"
#include "web/textos_web.h"

namespace {

using testsupport::Guion;
namespace fs = std::filesystem;

const std::string Verificacion = "0123456789abcdef0123456789abcdef";

class SubidasPrincipalTest : public plat::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        servicio_.Guionizar({});
        servicio_.Olvidar();
        std::filesystem::remove(servicio_.Datos().path() / "tiempos.json");
        std::filesystem::remove(servicio_.Datos().path() / "semanas.json");
        servicio_.Ajustar("{}");
        CarreraResultadosWeb() = TCarreraResultados{};
        base_.write("Circuitos/MONZA/Info.ini", "[General]\r\nNombre=Monza GP\r\n");

        f_ = new TF_Principal(nullptr);
        f_->ModoJuego = 1;
        f_->FechaHoy = static_cast<int32_t>(hoy_);
        f_->CircuitoActual = std::make_unique<TCircuito>();
        TCircuito& c = *f_->CircuitoActual;
        c.Directorio = "MONZA";
        c.Nombre = "Monza GP";
        c.CRC = Verificacion;
        c.Tipo = "F1";
        c.Autor = "Autor Uno";
        c.Version = "1.0";

        coche_ = new TCoche(motor_, EntornoCoche{}, 1, 0, "ANA", "", "", true, false, 0, 0);
        coche_->Pais = "it";
        coche_->Escuderia = "Equipo Uno";
        TPerfilCircuito& pc = coche_->Perfil.Circuito;
        pc.Circuito = "MONZA";
        pc.RecordMejor.Tiempo = rtl::EncodeTime(0, 1, 23, 456);
        pc.RecordMejor.Desgaste = "050% 064% 032% 040%";
        pc.VecesJugadas = 12;
        pc.VecesGanadas = 3;
        pc.VecesPole = 2;
        pc.VueltasDadas = 345;
        pc.SubidoAInternet = false;
        f_->CocheJugador = coche_;

        TDatosFantasma d;
        LimpiarDatosFantasma(d);
        d.Circuito = "MONZA";
        d.Precision = 90;
        d.Piloto = "ANA";
        d.Tiempo = rtl::EncodeTime(0, 1, 23, 456);
        d.Fecha = hoy_ - 30;
        d.SetUp = "050064032040100050";
        d.VerificacionCircuito = Verificacion;
        d.VersionPrograma = "1,12C";
        for (int i = 0; i < 3; ++i) d.Fotogramas.push_back(std::string(24, static_cast<char>('a' + i)));
        ASSERT_TRUE(GrabarVueltaFantasma(d, "ANA-MONZA", nullptr, plat::Base()));

        TEntornoSubidas e;
        e.Servicios = [this] { return falsos_.Servicios(); };
        e.Cliente = [this] {
            TClienteWeb c;
            c.URLBase = servicio_.URL();
            c.ProcesarMensajes = [] {};
            c.Trabajadores = &trabajadores_;
            c.TiempoEsperaForzado = 10000;
            return c;
        };
        e.Dialogo = [this](TDialogoSubida& d) {
            dialogos_.push_back(d);
            d.Aceptado = true;
            d.ClaveTecleada = true;
            d.Clave = "secreto";
            d.Recordar = true;
            d.Puntuacion = 7;
        };
        EnlazarSubidasPrincipal(*f_, e);
    }
    void TearDown() override {
        trabajadores_.WaitAll();
        f_->CocheJugador = nullptr;
        CarreraResultadosWeb() = TCarreraResultados{};
        FormsTest::TearDown();
    }
    TCoche* Coche(const std::string& nombre, int id, bool bot) {
        return new TCoche(motor_, EntornoCoche{}, static_cast<int16_t>(id), 0, nombre, "", "", false, bot, 0, 0);
    }

    const double hoy_ = rtl::EncodeDate(2026, 12, 16);
    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    testsupport::TempDir base_;
    plat::ScopedBase enBase_{base_.path()};
    plat::HttpWorkers trabajadores_;
    ServiciosFalsos falsos_;
    std::vector<TDialogoSubida> dialogos_;
    plat::SpriteEngine motor_;
    TF_Principal* f_ = nullptr;
    TCoche* coche_ = nullptr;
};

// An upload from the form takes the car's profile and the circuit, and its
// reply reaches the car (account, upload flag, remembered digest) and the
// circuit's information file (the record).
TEST_F(SubidasPrincipalTest, TheUploadReadsTheCarAndWritesTheReplyBack) {
    servicio_.Guionizar({{"subirtiempo.php", Guion{"{1:22:001#NOM}\xBF\xBFsubido\xBF\xBF"}}});
    // Not registered yet: "registrarse" opens the site's registration page, then the upload goes on.
    falsos_.respuestas = {3};
    f_->sb_SubirTiemposClick();
    trabajadores_.WaitAll();

    ASSERT_EQ(dialogos_.size(), 1u);
    EXPECT_EQ(dialogos_[0].Piloto, "ANA");
    EXPECT_EQ(dialogos_[0].Circuito, "Monza GP");
    auto vistas = servicio_.Peticiones("subirtiempo.php");
    ASSERT_EQ(vistas.size(), 1u);
    const std::pair<const char*, std::string> esperados[] = {
        {"Jug", "ANA"}, {"IdC", "MONZA"}, {"NCi", "Monza GP"}, {"CRC", Verificacion}, {"VJ", "12"}, {"VG", "3"},
        {"VD", "345"},  {"VP", "2"},      {"Pa", "it"},        {"Es", "Equipo Uno"}, {"PC", "7"},
        {"Con", plat::Md5Hex("secreto")}};
    for (auto& [clave, valor] : esperados) EXPECT_EQ(vistas[0].Valor(clave), valor) << clave;

    EXPECT_TRUE(coche_->Perfil.RegistradoWEB);
    EXPECT_TRUE(coche_->Perfil.Circuito.SubidoAInternet);
    EXPECT_EQ(coche_->Perfil.Circuito.PuntuacionCircuito, 7);
    EXPECT_EQ(coche_->Perfil.Contrasenya, plat::Md5Hex("secreto"));
    EXPECT_TRUE(coche_->Perfil.CambiosWeb);
    plat::IniFile info((base_.path() / "Circuitos/MONZA/Info.ini").string());
    EXPECT_EQ(info.ReadString("VueltaRapida", "Autor", ""), "NOM");
    EXPECT_NEAR(info.ReadFloat("VueltaRapida", "Tiempo", 0), rtl::EncodeTime(0, 1, 22, 1), 1e-9);
    EXPECT_EQ(f_->CircuitoActual->AutorVueltaRapida, "NOM");
    EXPECT_EQ(falsos_.Textos().back(), "subido");
    ASSERT_EQ(falsos_.paginas.size(), 1u);
    EXPECT_NE(falsos_.paginas[0].first.find("registro.php?"), std::string::npos);
    EXPECT_NE(falsos_.paginas[0].first.find("jugador=ANA"), std::string::npos);
}

// With the stand-in's own answers the ghost goes through the form's post
// and the lap shows on the circuit's ranking page.
TEST_F(SubidasPrincipalTest, AnUploadFromTheFormShowsOnTheRankingPage) {
    falsos_.respuestas = {1};
    f_->sb_SubirTiemposClick();
    trabajadores_.WaitAll();
    EXPECT_TRUE(fs::exists(servicio_.Datos().path() / "vueltas/ANA-MONZA.zip"));
    plat::HttpRequest pagina;
    pagina.url = servicio_.URL() + "ranking.php?Circuito=MONZA";
    const plat::HttpResult r = plat::PerformHttp(pagina);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(r.body.find("<td>ANA</td><td>1:23.456</td>"), std::string::npos) << r.body;
}

// When the service has withdrawn the circuit and deleted the player, the
// upload's reply takes them off this computer: the circuit's folder and
// ghost laps, the player's profile.
TEST_F(SubidasPrincipalTest, TheServicesCommandsTakeTheCircuitAndThePlayerAway) {
    base_.write("Jugadores/ANA.ini", "[Perfil]\r\nNombre=ANA\r\n");
    base_.write("Jugadores/EVA.ini", "[Perfil]\r\nNombre=EVA\r\n");
    base_.write("Circuitos/OTRO/Info.ini", "[General]\r\nNombre=Otro\r\n");
    servicio_.Ajustar(R"({"circuitos_retirados": ["MONZA"], "jugadores_borrados": ["ANA"]})");
    falsos_.respuestas = {1};
    f_->sb_SubirTiemposClick();
    trabajadores_.WaitAll();
    servicio_.Ajustar("{}");
    EXPECT_FALSE(fs::exists(base_.path() / "Circuitos/MONZA"));
    EXPECT_FALSE(fs::exists(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA.zip"));
    EXPECT_FALSE(fs::exists(base_.path() / "Jugadores/ANA.ini"));
    EXPECT_TRUE(fs::exists(base_.path() / "Jugadores/EVA.ini"));
    EXPECT_TRUE(fs::exists(base_.path() / "Circuitos/OTRO/Info.ini"));
    EXPECT_EQ(coche_->Perfil.Circuito.RecordMejor.Tiempo, SinTiempo);
}

// Without a player's car or a loaded circuit the form says so and sends
// nothing; a sponsored event stops the upload but not the deletion.
TEST_F(SubidasPrincipalTest, NoCarOrNoCircuitStopsBeforeTheService) {
    const TTextosWeb& tx = TextosWeb();
    const std::string pregunta =
        tx.m41a + "ANA\r" + tx.m41b + "Monza GP\r" + tx.m41c + "1:23.456\r\r" + tx.m41d;
    struct Caso {
        std::function<void(TF_Principal&)> preparar;
        std::vector<std::string> textos;  // of the upload, then of the deletion
    } casos[] = {
        {[](TF_Principal& f) { f.CocheJugador = nullptr; }, {tx.m147, tx.m147}},
        {[](TF_Principal& f) { f.CircuitoActual->Directorio.clear(); }, {tx.m38, tx.m38}},
        {[](TF_Principal& f) { f.ModoJuego = 2, f.CampeonatoPatrocinado = true; }, {tx.m313, pregunta}},
    };
    for (auto& c : casos) {
        c.preparar(*f_);
        falsos_.mensajes.clear();
        f_->sb_SubirTiemposClick();
        f_->sb_BorrarTiempoClick();  // the question is answered "no"
        EXPECT_EQ(falsos_.Textos(), c.textos);
        f_->CocheJugador = coche_;
        f_->CircuitoActual->Directorio = "MONZA";
        f_->ModoJuego = 1, f_->CampeonatoPatrocinado = false;
    }
    trabajadores_.WaitAll();
    EXPECT_TRUE(servicio_.Peticiones().empty());
    EXPECT_TRUE(dialogos_.empty());
    EXPECT_TRUE(fs::exists(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA.zip"));
}

// The deletion forgets the car's three times of the circuit and its files.
TEST_F(SubidasPrincipalTest, TheDeletionClearsTheCarsTimesAndTellsTheService) {
    coche_->Perfil.RegistradoWEB = true;
    coche_->Perfil.Contrasenya = plat::Md5Hex("secreto");
    TPerfilCircuito& pc = coche_->Perfil.Circuito;
    pc.RecordSemana.Tiempo = rtl::EncodeTime(0, 1, 24, 0);
    pc.RecordHoy.Tiempo = rtl::EncodeTime(0, 1, 25, 0);
    base_.write("VueltasFantasma/MONZA/ANA-MONZA-HOY.zip", "x");
    falsos_.respuestas = {1};
    f_->sb_BorrarTiempoClick();
    trabajadores_.WaitAll();
    EXPECT_EQ(pc.RecordMejor.Tiempo, SinTiempo);
    EXPECT_EQ(pc.RecordSemana.Tiempo, SinTiempo);
    EXPECT_EQ(pc.RecordHoy.Tiempo, SinTiempo);
    EXPECT_FALSE(fs::exists(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA.zip"));
    EXPECT_FALSE(fs::exists(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA-HOY.zip"));
    auto vistas = servicio_.Peticiones("borrartiempo.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Valor("Circuito"), "MONZA");

    // "no" to the question keeps everything.
    pc.RecordMejor.Tiempo = rtl::EncodeTime(0, 1, 23, 0);
    falsos_.respuestas = {3};
    f_->sb_BorrarTiempoClick();
    EXPECT_EQ(pc.RecordMejor.Tiempo, rtl::EncodeTime(0, 1, 23, 0));
}

TEST_F(SubidasPrincipalTest, TheFormsGhostPostSaysWhetherItWentThrough) {
    EXPECT_TRUE(f_->SubirFantasma("VueltasFantasma/MONZA/ANA-MONZA.zip", "../vueltas/x/ANA-MONZA.zip"));
    auto vistas = servicio_.Peticiones("subirfantasma.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Valor("ruta"), "../vueltas/x/ANA-MONZA.zip");
    ASSERT_EQ(vistas[0].ficheros.size(), 1u);
    EXPECT_EQ(vistas[0].ficheros[0].md5, *plat::Md5HexOfFile(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA.zip"));

    servicio_.Guionizar({{"subirfantasma.php", Guion{"", 500}}});
    EXPECT_FALSE(f_->SubirFantasma("VueltasFantasma/MONZA/ANA-MONZA.zip", "../vueltas/ANA-MONZA.zip"));
    EXPECT_FALSE(f_->SubirFantasma("VueltasFantasma/MONZA/NADIE-MONZA.zip", "../vueltas/NADIE-MONZA.zip"));
}

// The results step reads the session's cars: it waits while one still
// races, then reports the drivers at the start and at the finish once.
TEST_F(SubidasPrincipalTest, TheResultsStepReadsTheSessionsCarsAndRunsOnce) {
    f_->Sesion = std::make_unique<SesionCarrera>();
    SesionCarrera& s = *f_->Sesion;
    s.TipoSesion = 5;
    TCoche* eva = Coche("Eva", 2, false);
    TCoche* bot = Coche("Bot", 3, true);
    s.ListaCoches = {coche_, eva, bot};
    eva->EstadoRedCoche = RedConduciendo;
    TCarreraResultados& c = CarreraResultadosWeb();
    c.PilotosEnSalida = "ANA , EVA ";
    c.PartidaEnInternet = c.Activo = c.EsServidor = true;

    std::vector<std::string> pasos;
    // The music fades; the player itself is never taken away.
    f_->Acciones.ReproductorMusica = [&]() -> TQNBSonido* {
        pasos.push_back("musica");
        return nullptr;
    };
    f_->Acciones.DetenerMusica = [&] { pasos.push_back("player destroyed"); };
    f_->Acciones.ElegirMaster = [&] { pasos.push_back("master"); };
    EXPECT_FALSE(f_->SubirResultados());
    EXPECT_TRUE(pasos.empty()) << "nothing happens while a car still races";
    eva->EstadoRedCoche = RedFuera;
    EXPECT_TRUE(f_->SubirResultados());
    EXPECT_FALSE(f_->SubirResultados());
    EXPECT_EQ(pasos, (std::vector<std::string>{"musica", "master"})) << "the music stops first, the master is chosen last";
    trabajadores_.WaitAll();
    auto vistas = servicio_.Peticiones("subirposiciones.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Valor("JI"), "ANA , EVA ");
    // The drivers at the finish as at the start: the bot is no driver of the list.
    EXPECT_EQ(vistas[0].Valor("JF"), "ANA , EVA ");
    EXPECT_EQ(vistas[0].Valor("IC"), "MONZA");
    EXPECT_TRUE(c.ResultadosSubidos);

    // A weekend's race reports the circuit it ran on, not the form's own.
    TCircuito fin;
    fin.Directorio = "SPA";
    f_->CircuitoEnJuego = &fin;
    c.ResultadosSubidos = false;
    c.PilotosEnSalida = "ANA , EVA ";
    EXPECT_TRUE(f_->SubirResultados());
    trabajadores_.WaitAll();
    vistas = servicio_.Peticiones("subirposiciones.php");
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1].Valor("IC"), "SPA");
    f_->CircuitoEnJuego = nullptr;
    s.ListaCoches.clear();
}

// A sponsored championship race: every driver's results as his car holds
// them (a driver off the track too long, a finisher; the bot left out), one
// notice for the driver under a sponsor's account, the copy to the event's
// own address, and the driver list at the finish by the sponsor's accounts.
TEST_F(SubidasPrincipalTest, AChampionshipRaceSendsWhatTheCarsHold) {
    f_->Sesion = std::make_unique<SesionCarrera>();
    SesionCarrera& s = *f_->Sesion;
    s.TipoSesion = 5;
    TCoche* eva = Coche("EVA", 2, false);
    TCoche* bot = Coche("BOT", 3, true);
    s.ListaCoches = {bot, eva, coche_};
    auto vuelta = [](int n, int ms) {
        TTiemposCarrera t;
        t.Vuelta = static_cast<int16_t>(n);
        t.TiempoVuelta = ms / rtl::MSecsPerDay;
        return t;
    };
    eva->ListaVueltasCarrera = {vuelta(1, 95000), vuelta(2, 91500)};
    eva->TiempoSalida = 4200 / rtl::MSecsPerDay;
    eva->TiempoLineaSalida = 375 / rtl::MSecsPerDay;
    // The race clock, from the lights out, at each one's last crossing of the
    // line: her laps, the first timed from her own throttle 375 ms late.
    eva->UltimoTiempoLinea = 186875 / rtl::MSecsPerDay;
    eva->TramoActual = 1;
    // ANA stayed off the track: her car keeps the reason, not the retired flag.
    coche_->ListaVueltasCarrera = {vuelta(1, 99000)};
    coche_->UltimoTiempoLinea = 99600 / rtl::MSecsPerDay;
    coche_->TramoActual = 1;
    coche_->EstadoEspecial = true;
    coche_->EstadoCoche = CocheRetirado;
    coche_->NickSulka = "ana sulka";
    f_->ModoJuego = 2;
    TCarreraResultados& c = CarreraResultadosWeb();
    c.PilotosEnSalida = "ANA , EVA ";
    c.PartidaEnInternet = c.Activo = c.EsServidor = true;
    c.CodigoCampeonato = "SK1";
    c.NumeroCarrera = 7;
    c.URLAvisoPiloto = servicio_.URL() + "avisosulka.php";
    EstadoCampeonato().URLResultados2 = servicio_.URL() + "resultadossulka.php";

    EXPECT_TRUE(f_->SubirResultados());
    EstadoCampeonato().URLResultados2.clear();
    const auto resultados = servicio_.Peticiones("resultadoscampeonato.php");
    ASSERT_EQ(resultados.size(), 1u);
    const std::pair<const char*, const char*> campos[] = {
        {"CA", "SK1"}, {"CO", "7"}, {"JU", "EVA|ANA|"}, {"TT", "186875|99600|"}, {"TR", "375|0|"}, {"AB", "1|5|"},
        {"VU", "2|1|"}};
    for (auto [clave, valor] : campos) EXPECT_EQ(resultados[0].Valor(clave), valor) << clave;
    const auto avisos = servicio_.Peticiones("avisosulka.php");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].Valor("nil"), "ana sulka");
    EXPECT_EQ(avisos[0].Valor("servicio"), "781");
    const auto copia = servicio_.Peticiones("resultadossulka.php");
    ASSERT_EQ(copia.size(), 1u);
    EXPECT_EQ(copia[0].Valor("AB"), "1|5|");
    EXPECT_EQ(c.PilotosFin, "EVA , ana sulka ");
    s.ListaCoches.clear();
}

// A form whose uploads were never bound does nothing on the clicks.
TEST(SubidasSinEnlazar, TheSeamsDoNothing) {
    TF_Principal* f = new TF_Principal(nullptr);
    f->sb_SubirTiemposClick();
    f->sb_BorrarTiempoClick();
    EXPECT_FALSE(f->SubirFantasma("a", "b"));
    EXPECT_FALSE(f->SubirResultados());
    f->Free();
}

}  // namespace
