// The driver's per-circuit records in the real program on a copy of the
// sample data: the set-up stored for the sample circuit reaches the garage
// and a change made there is kept; laps leave their counters with a valid
// check value, and the best ghost is replaced only by a faster lap.
#include <string>

#include "app/enlace/enlazar_programa.h"
#include "engine/circuito/circuito.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "menus/records_circuito.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/input/vk.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

using namespace plat;

constexpr double kSegundoRecord = 1.0 / 86400;
const std::string kSeccionPiloto = "Perfil Circuito Brakkonring";

class RecordsPrograma : public pruebas::ProgramaPrueba {
protected:
    void Configurar(IniFile&) override {
        IniFile perfil((dir.path() / "Jugadores" / "PILOTO.ini").string());
        perfil.WriteInteger(kSeccionPiloto, "SetUpRelacion", 77);
        perfil.WriteInteger(kSeccionPiloto, "SetUpGasolinaR", 33);
        ASSERT_TRUE(perfil.UpdateFile());
        // PILOTO's best lap on the circuit as it stands: 80 s.
        const TCircuito circuito("Brakkonring", TEntornoCircuito{});
        ASSERT_FALSE(circuito.CRC.empty());
        crc = circuito.CRC;
        ASSERT_TRUE(GrabarVueltaFantasma(Lap(80), "PILOTO-Brakkonring", nullptr));
        ASSERT_TRUE(ReadWholeFile(Fantasma(""), mejorAntes));
    }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override { DesenlazarPrograma(); }
    TDatosFantasma Lap(double segundos) const {
        TDatosFantasma g;
        g.Circuito = "Brakkonring";
        g.Piloto = "PILOTO";
        g.Tiempo = segundos * kSegundoRecord;
        g.Precision = 90;
        g.Fecha = 45000;
        g.VerificacionCircuito = crc;
        return g;
    }
    std::filesystem::path Fantasma(const std::string& sufijo) const {
        return dir.path() / "VueltasFantasma" / "Brakkonring" / ("PILOTO-Brakkonring" + sufijo + ".zip");
    }
    // The ghost file's lap time in seconds (0 when none can be read).
    double TiempoFantasma(const std::string& sufijo) const {
        TDatosFantasma g;
        if (!LeerVueltaFantasma("Brakkonring", "PILOTO-Brakkonring" + sufijo + ".zip", g, nullptr)) return 0;
        return g.Tiempo / kSegundoRecord;
    }
    IniFile Perfil() const { return IniFile((dir.path() / "Jugadores" / "PILOTO.ini").string()); }
    void AlGaraje() {
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = 1, .meteoFija = true});
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    }
    // A lap of `segundos` booked for the player's car, as its timing books one at the line.
    void Vuelta(double segundos) {
        SesionPrincipal& s = *f().SesionJuego;
        TVuelta v;
        v.TiempoParcial1 = segundos / 3 * kSegundoRecord;
        v.TiempoParcial2 = 2 * segundos / 3 * kSegundoRecord;
        v.TiempoSector2 = v.TiempoParcial2 - v.TiempoParcial1;
        v.TiempoSector3 = segundos / 3 * kSegundoRecord;
        v.TiempoVuelta = segundos * kSegundoRecord;
        v.Piloto = "PILOTO";
        // A clean lap: started at the line, nothing cut on the way.
        s.CocheJugador->VueltaInvalida = false;
        s.VueltaCompletada(v, *s.CocheJugador);
    }

    std::string crc, mejorAntes;
};

TEST_F(RecordsPrograma, TheStoredSetUpShowsInTheGarageAndAChangeThereIsKept) {
    AlGaraje();
    TPaginaBox* box = GarajeHecho();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tb_Relacion->Position(), 77);
    ASSERT_NE(f().CocheJugador, nullptr);
    EXPECT_TRUE(rtl::SameText(f().CocheJugador->Perfil.Circuito.Circuito, "Brakkonring"))
        << f().CocheJugador->Perfil.Circuito.Circuito;
    EXPECT_EQ(f().CocheJugador->SetUpGasolinaR, 33);

    // The slider moved as the mouse moves it; leaving the garage keeps the change.
    Deslizar(*box->tb_Relacion, 45);
    EXPECT_EQ(f().CocheJugador->SetUpRelacion, 45);
    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    EXPECT_EQ(Perfil().ReadInteger(kSeccionPiloto, "SetUpRelacion", 0), 45);
}

TEST_F(RecordsPrograma, LapsLeaveTheirCountersAndOnlyAFasterLapReplacesTheBestGhost) {
    FakeClock reloj(Now(), GetTicks());
    ScopedClock usar(reloj);
    AlGaraje();
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    SesionPrincipal& s = *f().SesionJuego;
    ASSERT_NE(s.CocheJugador, nullptr);
    const TPerfilCircuito& pc = s.CocheJugador->Perfil.Circuito;
    // The stored best is the player's best from the start.
    EXPECT_NEAR(pc.RecordMejor.Tiempo / kSegundoRecord, 80, 1e-3);

    // A slower lap is the day's best, not the best ever.
    Vuelta(90);
    EXPECT_NEAR(pc.RecordMejor.Tiempo / kSegundoRecord, 80, 1e-3);
    Tecla(VK_ESCAPE);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    std::string mejor;
    ASSERT_TRUE(ReadWholeFile(Fantasma(""), mejor));
    EXPECT_EQ(mejor, mejorAntes) << "a slower lap replaced the stored best ghost";
    EXPECT_NEAR(TiempoFantasma("-HOY"), 90, 1e-3);
    IniFile perfil = Perfil();
    EXPECT_EQ(perfil.ReadInteger(kSeccionPiloto, "VueltasDadas", 0), 1);
    const int jugadas = perfil.ReadInteger(kSeccionPiloto, "VecesJugadas", -1);
    EXPECT_EQ(perfil.ReadString(kSeccionPiloto, "CRC2", ""), CalcularCRC2(0, jugadas, 0, 1, crc));

    // The next entry reads the counters back (their check value holds) and a
    // faster lap becomes the best ghost.
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(pc.VueltasDadas, 1);
    Vuelta(70);
    EXPECT_NEAR(pc.RecordMejor.Tiempo / kSegundoRecord, 70, 1e-3);
    Tecla(VK_ESCAPE);
    EXPECT_NEAR(TiempoFantasma(""), 70, 1e-3);
    perfil = Perfil();
    EXPECT_EQ(perfil.ReadInteger(kSeccionPiloto, "VueltasDadas", 0), 2);
    EXPECT_EQ(perfil.ReadString(kSeccionPiloto, "CRC2", ""),
              CalcularCRC2(0, perfil.ReadInteger(kSeccionPiloto, "VecesJugadas", -1), 0, 2, crc));
}

}  // namespace
