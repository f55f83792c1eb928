// The report of the running session: the cars as the race left them become
// the report's data, and the report is written from them.
#include "web/informe_sesion.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "platform/core/paths.h"
#include "platform/http/http_workers.h"
#include "platform/sprites/sprite.h"
#include "tests/support/support.h"
#include "web/cliente_web.h"

namespace {

constexpr double Segundo = 1.0 / 86400;

TTiemposCarrera Vuelta(int n, double segundos, double parada = 0, int posicion = 1) {
    TTiemposCarrera t;
    t.Vuelta = static_cast<int16_t>(n);
    t.TiempoVuelta = segundos < 0 ? SinTiempo : segundos * Segundo;
    t.TiempoParada = parada * Segundo;
    t.Posicion = static_cast<int16_t>(posicion);
    t.TiempoParcial1 = 30 * Segundo;
    return t;
}

class InformeSesion : public ::testing::Test {
protected:
    TCoche* Coche(const std::string& nombre, int id, std::vector<TTiemposCarrera> vueltas) {
        auto* c = new TCoche(motor_, entorno_, static_cast<int16_t>(id), 0, nombre, "", "", id == 1, id != 1, 0, 0);
        c->ListaVueltasCarrera = std::move(vueltas);
        c->Vueltas = static_cast<int16_t>(c->ListaVueltasCarrera.size() + 1);
        sesion_.ListaCoches.push_back(c);
        return c;
    }
    void SetUp() override {
        sesion_.TipoSesion = 5;
        sesion_.VueltasCarrera = 3;
        sesion_.InicioCarrera = 46094.75;
        sesion_.PrevisionMeteo = std::string(61, '\x40');
        x_.FinCarrera = 46094.7535;
        x_.FechaHoy = x_.Ahora = 46094.76;
        x_.Circuito = "Brakkonring";
    }
    plat::SpriteEngine motor_;
    EntornoCoche entorno_;
    SesionCarrera sesion_;
    TExtrasInforme x_;
};

TEST_F(InformeSesion, TheCarsAsTheRaceLeftThem) {
    TCoche* a = Coche("ANA", 1, {Vuelta(1, 95), Vuelta(2, 90, 23.4), Vuelta(3, 91)});
    a->MejorVueltaCarrera = 90 * Segundo;
    a->Escuderia = "Rojo & <Negro>";
    a->Numero = "7";
    TCoche* b = Coche("BRUNO", 2, {Vuelta(1, 96, 0, 2), Vuelta(2, -1, 0, 2)});  // a lap without a time
    b->Retirado = true;
    b->EstadoCoche = CocheSinGasolina;
    TCoche* c = Coche("CARLA", 3, {Vuelta(1, 97, 0, 3)});
    c->Retirado = true;  // retired while still counted as racing: no reason
    c->Pais = "";

    const TDatosInforme d = DatosInformeSesion(sesion_, x_);
    ASSERT_EQ(d.Coches.size(), 3u);
    EXPECT_EQ(d.Coches[0].Nombre, "ANA");
    EXPECT_EQ(d.Coches[1].Nombre, "BRUNO");
    EXPECT_TRUE(d.Coches[0].Local);
    EXPECT_TRUE(d.Coches[1].Bot);
    EXPECT_EQ(d.Coches[0].Equipo, "Rojo & <Negro>");
    EXPECT_EQ(d.Coches[0].Dorsal, "7");
    EXPECT_EQ(d.Coches[2].Pais, "xx");
    // Finish reasons: none, out of fuel (4), none.
    EXPECT_EQ(d.Coches[0].MotivoRetirada, 6);
    EXPECT_EQ(d.Coches[1].MotivoRetirada, 4);
    EXPECT_EQ(d.Coches[2].MotivoRetirada, 6);
    // The race time adds the timed laps only.
    EXPECT_NEAR(d.Coches[0].TiempoTotal / Segundo, 276, 1e-6);
    EXPECT_NEAR(d.Coches[1].TiempoTotal / Segundo, 96, 1e-6);
    EXPECT_EQ(d.Coches[0].VueltasRapidas, 1);
    // A pit stop is kept on its lap; no stop is no time.
    ASSERT_EQ(d.Coches[0].VueltasCarrera.size(), 3u);
    EXPECT_LT(d.Coches[0].VueltasCarrera[0].Parada, 0);
    EXPECT_NEAR(d.Coches[0].VueltasCarrera[1].Parada / Segundo, 23.4, 1e-6);
    EXPECT_EQ(d.Coches[1].VueltasCarrera[1].Tiempo, SinTiempo);
    // Outside a championship the race's weather is the session's forecast.
    EXPECT_EQ(d.PrevisionCampeonatoCarrera, sesion_.PrevisionMeteo);
    x_.PrevisionCampeonatoCarrera = "\x10\x20";
    EXPECT_EQ(DatosInformeSesion(sesion_, x_).PrevisionCampeonatoCarrera, "\x10\x20");
}

TEST_F(InformeSesion, TheReportOfAFinishedRaceIsWrittenFromTheSession) {
    Coche("ANA", 1, {Vuelta(1, 95), Vuelta(2, 90), Vuelta(3, 91)});
    Coche("<B>", 2, {Vuelta(1, 96, 0, 2), Vuelta(2, 92, 0, 2), Vuelta(3, 93, 0, 2)});
    testsupport::TempDir dir;
    plat::BaseFolder base(dir.path());
    plat::HttpWorkers trabajadores;
    TClienteWeb cliente;
    cliente.Trabajadores = &trabajadores;
    TGanchosInforme g;
    std::vector<std::filesystem::path> abiertas;
    g.AbrirInforme = [&](const std::filesystem::path& p, const std::string&) { abiertas.push_back(p); };
    const auto ruta = GenerarInformeSesion(sesion_, x_, g, cliente, base);
    EXPECT_EQ(ruta.filename(), "Brakkonring 13-03-2026 (18.05).html");
    EXPECT_EQ(abiertas, std::vector{ruta});
    std::string html;
    ASSERT_TRUE(plat::ReadWholeFile(ruta, html));
    EXPECT_NE(html.find("ANA"), std::string::npos);
    EXPECT_NE(html.find("&lt;B&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<B>"), std::string::npos);
    EXPECT_NE(html.find("meteo"), std::string::npos);
}

}  // namespace
