// What the session does for the race screen: name tags on the hot key and
// Race Control decisions sent to the other players.
#include <gtest/gtest.h>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "platform/core/clock.h"
#include "race/informacion/informacion_carrera.h"
#include "race/informacion/panel_tv.h"
#include "race/sesion/sesion_principal.h"

namespace {

class RedAnotada : public TransporteCoche {
public:
    bool activo = false, servidor = true;
    std::vector<std::string> enviados;
    bool Activo() const override { return activo; }
    bool EsServidor() const override { return servidor; }
    void Enviar(int, const std::string& t, bool) override { enviados.push_back(t); }
    int PingEquipo(int32_t equipo) const override { return equipo == 7 ? 42 : 0; }
};

struct Banco : ::testing::Test {
    plat::FakeClock reloj;
    plat::ScopedClock usar{reloj};
    TCircuito circuito;
    SesionPrincipal s{circuito};
    RedAnotada red;
    void SetUp() override {
        s.Red = &red;
        s.Entorno.Red = &red;
    }
};

TEST_F(Banco, NameTagsOnePressShowsTwoPinThreeEnd) {
    TCoche& a = s.AgregarBot("ANA");
    a.Visible = true;  // on the track
    a.X = 100.4;
    a.Y = 50.6;
    const int t = s.Opciones.TiempoMarcadorVisible;
    s.MostrarNombresPilotos(1500);
    EXPECT_EQ(a.TextoEtiqueta, "ANA");
    EXPECT_EQ(a.TiempoEtiqueta, t - 1500);  // shows for the last 1500 ms
    EXPECT_TRUE(s.Pantalla.NombresMostrados);
    EXPECT_FALSE(s.Pantalla.NombresFijos);
    ASSERT_EQ(s.Marcas.ListaMarcadores.size(), 1u);
    EXPECT_EQ(s.Marcas.ListaMarcadores[0].X, 88);
    EXPECT_EQ(s.Marcas.ListaMarcadores[0].Y, 36);
    EXPECT_EQ(s.Marcas.ListaMarcadores[0].Fuente, "VERDANA");
    // A second press while they show pins them; the next one unpins.
    s.MostrarNombresPilotos(1500);
    EXPECT_EQ(a.TiempoEtiqueta, t);
    EXPECT_TRUE(s.Pantalla.NombresFijos);
    s.MostrarNombresPilotos(1500);
    EXPECT_FALSE(s.Pantalla.NombresFijos);
    // Hidden cars get no tag; nothing at all on a dedicated server.
    s.Marcas.Vaciar();
    a.Visible = false;
    s.MostrarNombresPilotos(0);
    EXPECT_TRUE(s.Marcas.ListaMarcadores.empty());
    a.Visible = true;
    s.EsServidorDedicado = true;
    s.MostrarNombresPilotos(0);
    EXPECT_TRUE(s.Marcas.ListaMarcadores.empty());
}

TEST_F(Banco, TheHostSeesRemotePings) {
    TCoche& local = s.AgregarBot("BOT");
    TCoche& remoto = s.AgregarHumano("REMOTO");
    TCoche& mudo = s.AgregarHumano("MUDO");
    remoto.Local = mudo.Local = false;
    local.Visible = remoto.Visible = mudo.Visible = true;
    remoto.IDEquipo = 7;
    mudo.IDEquipo = 8;
    red.activo = true;
    s.Pantalla.VerPing = true;
    s.MostrarNombresPilotos(0);
    EXPECT_EQ(local.TextoEtiqueta, "BOT");
    EXPECT_EQ(remoto.TextoEtiqueta, "REMOTO/Ping=42");
    EXPECT_EQ(mudo.TextoEtiqueta, "MUDO/Ping=?");
    // A client shows no pings.
    red.servidor = false;
    s.MostrarNombresPilotos(0);
    EXPECT_EQ(remoto.TextoEtiqueta, "REMOTO");
}

TEST_F(Banco, RaceControlForAMissingCarOnlyBroadcasts) {
    TCoche& a = s.AgregarBot("ANA");
    s.MostrarControlCarrera(6, 42, true);
    ASSERT_EQ(red.enviados.size(), 1u);
    EXPECT_EQ(red.enviados[0], (std::string{CodificarByte(15), CodificarByte(42), CodificarByte(6)}));
    EXPECT_EQ(s.Pantalla.PanelTV.Tipo, PanelNinguno);
    // A car that exists gets its board; without broadcasting nothing is sent.
    s.MostrarControlCarrera(6, a.IDCoche, false);
    EXPECT_EQ(red.enviados.size(), 1u);
    EXPECT_EQ(s.Pantalla.PanelTV.Tipo, PanelControlCarrera);
}

TEST_F(Banco, TheClocksOfTheBoardAndTheTicker) {
    for (int i = 0; i < 8; ++i) s.AgregarBot("B" + std::to_string(i));
    s.Pantalla.PanelTV.Tipo = PanelVuelta;
    s.Pantalla.PanelTV.Tiempo = 5000;
    for (int t = 0; t < 5000; t += 50) AvanzarRelojesInformacion(s, 50);
    EXPECT_EQ(s.Pantalla.PanelTV.Tipo, PanelNinguno);
    // Eight cars: two pages of 4 s, so the ticker clock runs modulo 8000.
    EXPECT_EQ(s.Paneles.RelojTeletipo, 5000);
    for (int t = 0; t < 3000; t += 50) AvanzarRelojesInformacion(s, 50);
    EXPECT_EQ(s.Paneles.RelojTeletipo, 0);
    EXPECT_EQ(s.Paneles.CicloPanel, 0);
}

}  // namespace
