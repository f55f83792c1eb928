// The circuit record the web service answers a lap-time upload with, in the
// real program against the local stand-in, reached as a player reaches it:
// from the players page of a quick race's weekend, and again after a second
// circuit was chosen on the circuits page. The record lands in the circuit
// the upload was for (the one in play), in its information file, in the
// garage's record line and on the circuits page; the other circuit keeps
// its own.
#include <filesystem>
#include <string>

#include "app/enlace/enlazar_programa.h"
#include "engine/circuito/circuito.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/datetime.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/forms.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_subir_tiempos.h"
#include "shell/mensaje.h"
#include "tests/app/enlace/programa_prueba.h"
#include "tests/support/servicio_local.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

class RecordSubida : public pruebas::ProgramaPrueba {
protected:
    void Configurar(IniFile& ini) override {
        servicio.Apuntar(ini);
        // A registered driver with a remembered password: no login question.
        IniFile perfil((dir.path() / "Jugadores" / "PILOTO.ini").string());
        perfil.WriteBool("Perfil", "RegistradoWEB", true);
        perfil.WriteString("Perfil", "Contrasenya", "0123456789abcdef0123456789abcdef");
        ASSERT_TRUE(perfil.UpdateFile());
        // A second circuit beside the sample's, with a name of its own.
        fs::copy(dir.path() / "Circuitos" / "Brakkonring", dir.path() / "Circuitos" / "Segunda",
                 fs::copy_options::recursive);
        IniFile info((dir.path() / "Circuitos" / "Segunda" / "Info.ini").string());
        info.WriteString("Circuito", "Nombre", "Segunda Pista");
        ASSERT_TRUE(info.UpdateFile());
        // PILOTO's best lap on each (80 s): the upload's matter.
        for (const char* carpeta : {"Brakkonring", "Segunda"}) {
            const TCircuito circuito(carpeta, TEntornoCircuito{});
            ASSERT_FALSE(circuito.CRC.empty()) << carpeta;
            TDatosFantasma vuelta;
            vuelta.Circuito = carpeta;
            vuelta.Piloto = "PILOTO";
            vuelta.Tiempo = 80.0 / 86400;
            vuelta.Precision = 90;
            vuelta.Fecha = 45000;
            vuelta.VerificacionCircuito = circuito.CRC;
            ASSERT_TRUE(GrabarVueltaFantasma(vuelta, std::string("PILOTO-") + carpeta, nullptr));
        }
    }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override {
        DesenlazarPrograma();
        servicio.Guionizar({});
    }
    void SetUp() override {
        ProgramaPrueba::SetUp();
        jugador.cerrarMensajes = false;
    }
    // From the players page: "subir tiempo", the rating raised to 5 with its
    // arrow, "subir tiempo" in the dialog, the service's notice read.
    void SubirTiempo(const std::string& respuesta) {
        servicio.Guionizar({{"subirtiempo.php", {respuesta}}});
        servicio.Olvidar();
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Pulsar("sb_SubirTiempos");
        ASSERT_TRUE(EsperarModal("F_SubirTiempos")) << ::testing::PrintToString(mensajes);
        auto* puntos = F_SubirTiempos->Find<TLabel>("l_puntuacion");
        ASSERT_NE(puntos, nullptr);
        for (int i = 0; i < 10 && rtl::StrToIntDef(puntos->Caption(), 0) < 5; ++i) PulsarEn("F_SubirTiempos", "ib_mas");
        ASSERT_EQ(puntos->Caption(), "5");
        mensajes.clear();
        Contestando([this] { PulsarEn("F_SubirTiempos", "sb_subir"); });
        ASSERT_EQ(jugador.EnEspera(), nullptr);
        ASSERT_EQ(servicio.Peticiones("subirtiempo.php").size(), 1u) << ::testing::PrintToString(mensajes);
    }
    struct Record {
        std::string autor;
        double tiempo;
    };
    Record EnFichero(const std::string& carpeta) const {
        IniFile info((dir.path() / "Circuitos" / carpeta / "Info.ini").string());
        return {info.ReadString("VueltaRapida", "Autor", ""), info.ReadFloat("VueltaRapida", "Tiempo", 0)};
    }
    // The circuit in play, its file, the garage's record line and the
    // circuits page all tell the record; the player is left on the garage.
    void ExpectRecord(const std::string& carpeta, const std::string& autor, double tiempo, const std::string& texto) {
        SCOPED_TRACE(carpeta);
        ASSERT_TRUE(f().SesionJuego);
        const TCircuito& enJuego = f().SesionJuego->CircuitoActual();
        EXPECT_TRUE(rtl::SameText(enJuego.Directorio, carpeta)) << enJuego.Directorio;
        EXPECT_EQ(enJuego.AutorVueltaRapida, autor);
        EXPECT_NEAR(enJuego.TiempoVueltaRapida, tiempo, 1e-9);
        const Record r = EnFichero(carpeta);
        EXPECT_EQ(r.autor, autor);
        EXPECT_NEAR(r.tiempo, tiempo, 1e-9);

        Pulsar("sb_AtrasJugadores");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        EXPECT_EQ(f().Find<TLabel>("l_Record")->Caption(), texto);
        EXPECT_EQ(f().Find<TLabel>("l_AutorRecord")->Caption(), rtl::LowerCase(autor));
        Pulsar("sb_circuitos");
        ASSERT_EQ(Pagina(), "ts_Circuitos");
        EXPECT_EQ(f().Find<TLabel>("l_VueltaRapida")->Caption(), texto + "   " + autor);
        Pulsar("sb_AtrasCircuitos");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    }

    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
};

TEST_F(RecordSubida, TheRecordAnUploadReturnsLandsInTheCircuitInPlay) {
    const double primero = rtl::EncodeTime(0, 1, 11, 222);
    const double segundo = rtl::EncodeTime(0, 1, 9, 876);

    // A weekend's garage: the record lands in the weekend's circuit.
    Pulsar("i_FondoIntro");
    Contestando([this] { CarreraRapida({.bots = 0, .meteoFija = true}); });
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_TRUE(rtl::SameText(f().SesionJuego->CircuitoActual().Directorio, "Brakkonring"));
    Pulsar("sb_Jugadore");
    ASSERT_NO_FATAL_FAILURE(SubirTiempo("\xBF\xBFTiempo subido\xBF\xBF{-1:11:222#CAMPEON}FFIINN"));
    EXPECT_EQ(mensajes, std::vector<std::string>{"Tiempo subido"});
    ASSERT_NO_FATAL_FAILURE(ExpectRecord("Brakkonring", "CAMPEON", primero, "1:11.222"));

    // The second circuit chosen on the circuits page: its record changes,
    // the first circuit's stays.
    Pulsar("sb_circuitos");
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    // The player clicks the previews until the one named "segunda pista" is chosen.
    for (const char* previa : {"i_PrevCircuito1", "i_PrevCircuito2"})
        if (f().Find<TLabel>("l_CircuitoNombre")->Caption() != "segunda pista") Pulsar(previa);
    ASSERT_EQ(f().Find<TLabel>("l_CircuitoNombre")->Caption(), "segunda pista");
    Contestando([this] { Pulsar("sb_SiguienteCircuitos"); });
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_Jugadore");
    ASSERT_NO_FATAL_FAILURE(SubirTiempo("\xBF\xBFTiempo subido\xBF\xBF{1:09:876#OTRO PILOTO}FFIINN"));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord("Segunda", "OTRO PILOTO", segundo, "1:09.876"));
    const Record primerCircuito = EnFichero("Brakkonring");
    EXPECT_EQ(primerCircuito.autor, "CAMPEON");
    EXPECT_NEAR(primerCircuito.tiempo, primero, 1e-9);

    // A record part without a holder leaves the record as it was.
    Pulsar("sb_Jugadore");
    ASSERT_NO_FATAL_FAILURE(SubirTiempo("\xBF\xBFTiempo subido\xBF\xBF{0:59:000#}FFIINN"));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord("Segunda", "OTRO PILOTO", segundo, "1:09.876"));

    // Nor does a holder with line breaks, and the circuit's information
    // file keeps its own lines.
    Pulsar("sb_Jugadore");
    ASSERT_NO_FATAL_FAILURE(
        SubirTiempo("\xBF\xBFTiempo subido\xBF\xBF{0:58:000#X\r\n[Circuito]\r\nNombre=Robado}FFIINN"));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord("Segunda", "OTRO PILOTO", segundo, "1:09.876"));
    IniFile info((dir.path() / "Circuitos" / "Segunda" / "Info.ini").string());
    EXPECT_EQ(info.ReadString("Circuito", "Nombre", ""), "Segunda Pista");
}

}  // namespace
