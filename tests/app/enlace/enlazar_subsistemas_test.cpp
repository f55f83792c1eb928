// The real start-up on a copy of the generated sample data, with the
// subsystems bound: the audio device and the effect slots, the music
// player's poll in the frame timer, the cars' own sounds, and the lists the
// catalogues fill.
#include "app/enlace/enlazar_subsistemas.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/coche/sonidos_mezclador.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/sound/audio_device.h"
#include "shell/estado_programa.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/qnb_sonido.h"
#include "platform/sound/music.h"
#include "menus/catalogos.h"
#include "menus/records_circuito.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/jugador.h"
#include "tests/app/enlace/muestra_programa.h"
#include "tests/platform/forms/forms_fixture.h"
#include "web/principal_web.h"
#include "web/subidas_principal.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

struct InicioAbortado {};

class EnlazarSubsistemasTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        cwd = fs::current_path();
        const fs::path bin = BRAKKON_BASE_DIR;
        ASSERT_TRUE(fs::exists(bin / ".datos-generados")) << "build the sample data before this test";
        // The sample data only: what other runs left in the shared folder
        // (reports, a server's lock) is not the program's to find here.
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string n = e.path().filename().string();
            if (!EsProgramaDeLaMuestra(e) && n != "Resultados" && e.path().extension() != ".lock")
                fs::copy(e.path(), dir.path() / n, fs::copy_options::recursive);
        }
        FinInmediato = [] { throw InicioAbortado{}; };
        // The boxes of the start-up are read (noted) and closed by the player.
        jugador.Instalar();
        EnlazarAlArrancar();
    }
    void TearDown() override {
        jugador.Terminar();
        CerrarPrincipal();
        AlCrearPrincipal = nullptr;
        FinInmediato = nullptr;
        ArgumentosPrograma.clear();
        EsServidorDedicado = false;
        fs::current_path(cwd);
        FormsTest::TearDown();
    }
    void Ajustar(const std::string& seccion, const std::string& clave, const std::string& valor) {
        IniFile ini((dir.path() / "Brakkon.ini").string());
        ini.WriteString(seccion, clave, valor);
        ini.UpdateFile();
    }
    bool Arrancar() {
        try {
            jugador.EnPrograma([] { IniciarPrograma(); });
            return F_Principal != nullptr;
        } catch (const InicioAbortado&) {
            return false;
        }
    }
    void CerrarPrincipal() {
        if (!F_Principal) return;
        F_Principal->Free();
        F_Principal = nullptr;
    }
    static bool Contiene(const std::vector<std::string>& lista, const std::string& texto) {
        return std::any_of(lista.begin(), lista.end(), [&](const std::string& s) { return rtl::SameText(s, texto); });
    }
    // The .bmp files of a data folder, lower-cased and sorted, but one.
    std::vector<std::string> Pictures(const std::string& carpeta, const std::string& sin) const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dir.path() / carpeta)) {
            const std::string n = rtl::LowerCase(e.path().filename().string());
            if (e.path().extension() == ".bmp" && n != sin) r.push_back(n);
        }
        return Ordenada(r);
    }
    // The sample circuit chosen and loaded: the weekend's session on it.
    SesionPrincipal* SesionEnBrakkonring() {
        TF_Principal& f = *F_Principal;
        if (!f.CatalogosMenus) return nullptr;
        const auto& carpetas = f.CatalogosMenus->ListaCircuitos;
        const auto it = std::find_if(carpetas.begin(), carpetas.end(),
                                     [](const std::string& c) { return rtl::SameText(c, "Brakkonring"); });
        if (it == carpetas.end()) return nullptr;
        f.CatalogosMenus->CircuitoElegido = static_cast<int>(it - carpetas.begin());
        if (!f.CargarCircuitoSeleccionado()) return nullptr;
        return f.SesionJuego.get();
    }
    static std::vector<std::string> Ordenada(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    testsupport::TempDir dir;
    ScopedBase base{dir.path()};
    fs::path cwd;
    std::vector<std::string> messages;
    pruebas::Jugador jugador{&messages};
};

TEST_F(EnlazarSubsistemasTest, TheSampleDataStartsWithSoundMusicAndCataloguesBound) {
    ASSERT_FALSE(AudioDevice::IsOpen());
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(messages);
    TF_Principal& f = *F_Principal;

    // Sound: the device is open, the named slots live in our mixer, a car's
    // own sounds are made there too.
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_NE(f.ListaSonidos.Mezclador(), nullptr);
    EXPECT_EQ(f.ListaSonidos.Nombres().size(), 52u);
    ASSERT_TRUE(f.EntornoCoches.CrearSonidos);
    auto sonidos = f.EntornoCoches.CrearSonidos();
    EXPECT_NE(dynamic_cast<SonidosMezclador*>(sonidos.get()), nullptr);

    // The catalogues: what the sample data holds is listed.
    EXPECT_TRUE(Contiene(f.ListaCarpetasCircuitos, "Brakkonring")) << ::testing::PrintToString(f.ListaCarpetasCircuitos);
    EXPECT_EQ(f.ListaCircuitos.size(), f.ListaCarpetasCircuitos.size());
    // Every generated car and crew picture but the defaults, which are never offered.
    EXPECT_EQ(Ordenada(f.ListaImagenesCoches), Pictures("Coches", "f1-zvk-zvk-ranvel.bmp"));
    EXPECT_EQ(Ordenada(f.ListaMecanicos), Pictures("Mecanicos", "f1-default-pemo.bmp"));
    EXPECT_FALSE(f.ListaPaises.empty());
    EXPECT_FALSE(f.ListaJugadores.empty());
    EXPECT_FALSE(f.ListaBots.empty());
    // Reading the players again (the profile page's button) keeps the list.
    const auto jugadores = f.ListaJugadores;
    ASSERT_TRUE(f.Acciones.CargarJugadores);
    f.Acciones.CargarJugadores();
    EXPECT_EQ(f.ListaJugadores, jugadores);
    const auto bots = f.ListaBots;
    ASSERT_TRUE(f.Acciones.CargarBots);
    f.Acciones.CargarBots();
    EXPECT_EQ(f.ListaBots, bots);

    // The frame timer polls the music once a frame.
    ASSERT_TRUE(f.DXTimer.OnTimer);
    f.DXTimer.OnTimer(f.DXTimer, 1);

    // The form's end closes what the start opened.
    sonidos.reset();
    CerrarPrincipal();
    EXPECT_FALSE(AudioDevice::IsOpen());
}

TEST_F(EnlazarSubsistemasTest, SoundAndMusicSwitchedOffLeaveTheDeviceClosed) {
    Ajustar("Sonidos", "Sonidos", "0");
    Ajustar("Sonidos", "Musica", "0");
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(messages);
    EXPECT_FALSE(F_Principal->EntornoCoches.CrearSonidos);
    EXPECT_FALSE(AudioDevice::IsOpen());
    // The catalogues are read all the same.
    EXPECT_FALSE(F_Principal->ListaJugadores.empty());
}

TEST_F(EnlazarSubsistemasTest, ADedicatedServerListsNoPicturesAndOpensNoSound) {
    ArgumentosPrograma = {"-SERVER"};
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(messages);
    EXPECT_TRUE(EsServidorDedicado);
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_FALSE(F_Principal->EntornoCoches.CrearSonidos);
    EXPECT_TRUE(F_Principal->ListaImagenesCoches.empty());
    EXPECT_TRUE(F_Principal->ListaMecanicos.empty());
    EXPECT_TRUE(F_Principal->ListaPaises.empty());
    EXPECT_TRUE(Contiene(F_Principal->ListaCarpetasCircuitos, "Brakkonring"));
}

// A race run to its end and left with Esc: the web's results step runs on
// the weekend's session (not on the form's own, which holds no cars), and
// the results report of that race lands in Resultados once.
TEST_F(EnlazarSubsistemasTest, ARaceLeftAtItsEndWritesTheResultsReportOnce) {
    AlCrearPrincipal = [enlazar = AlCrearPrincipal](TF_Principal& f) {
        if (enlazar) enlazar(f);
        EnlazarWebPrincipal(f);
    };
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(messages);
    TF_Principal& f = *F_Principal;
    ASSERT_NE(SesionEnBrakkonring(), nullptr);
    SesionPrincipal& s = *f.SesionJuego;
    TCoche& ana = s.AgregarBot("ANA");
    TCoche& eva = s.AgregarBot("EVA");
    ASSERT_TRUE(f.Acciones.SalirDePista);

    // The reports written: the folder's pages (its pictures and tune are the data's own).
    auto informes = [this] {
        std::vector<fs::path> r;
        if (fs::exists(dir.path() / "Resultados"))
            for (const auto& e : fs::directory_iterator(dir.path() / "Resultados"))
                if (rtl::LowerCase(e.path().extension().string()).rfind(".htm", 0) == 0) r.push_back(e.path());
        return r;
    };
    auto correrYSalir = [&] {
        // The race ends as the program ends it: its finish moment names the report.
        if (s.TipoSesion != SesionFinalizada) s.FinalizarCarrera(false);
        s.FaseCarrera = FaseConduciendo;
        s.EnPantallaCarrera = true;
        f.MostrarPagina(f.ts_pista);
        f.Acciones.SalirDePista();
    };

    // A car still racing: nothing is closed off yet.
    ana.EstadoRedCoche = RedConduciendo;
    eva.EstadoRedCoche = RedFuera;
    correrYSalir();
    EXPECT_TRUE(informes().empty());
    EXPECT_FALSE(CarreraResultadosWeb().ResultadosSubidos);

    // Every car is in: leaving writes the report of the two drivers.
    ana.EstadoRedCoche = RedFuera;
    correrYSalir();
    const auto escritos = informes();
    ASSERT_EQ(escritos.size(), 1u);
    std::string html;
    ASSERT_TRUE(ReadWholeFile(escritos[0], html));
    EXPECT_NE(html.find("Ana"), std::string::npos);
    EXPECT_NE(html.find("Eva"), std::string::npos);
    EXPECT_TRUE(CarreraResultadosWeb().ResultadosSubidos);
    EXPECT_EQ(s.FaseCarrera, FaseFueraDePista);

    // Leaving again (or a later status message) does not write it again.
    fs::remove(escritos[0]);
    correrYSalir();
    EXPECT_TRUE(informes().empty());
}

// The music player's calls, as the mixer would get them.
class MusicaGrabada : public plat::MusicDevice {
public:
    MusicaGrabada(std::vector<std::string>& llamadas, bool& sonando) : llamadas_(llamadas), sonando_(sonando) {}
    bool Open() override { return true; }
    void Close() override {}
    MusicHandle Load(const fs::path& f) override {
        nombres_.push_back(f.filename().string());
        return nombres_.size();
    }
    void Free(MusicHandle) override {}
    bool Play(MusicHandle h, int loops) override { return Anotar("play " + nombres_[h - 1] + " " + std::to_string(loops)); }
    bool FadeIn(MusicHandle h, int loops, int ms) override {
        return Anotar("fadein " + nombres_[h - 1] + " " + std::to_string(loops) + " " + std::to_string(ms));
    }
    void FadeOut(int ms) override { Anotar("fadeout " + std::to_string(ms)); }
    void Halt() override {
        Anotar("halt");
        sonando_ = false;
    }
    int Volume(int) override { return 128; }
    bool Playing() override { return sonando_; }
    void HaltChannel(int) override {}

private:
    bool Anotar(const std::string& l) {
        llamadas_.push_back(l);
        return sonando_ = true;
    }
    std::vector<std::string>& llamadas_;
    bool& sonando_;
    std::vector<std::string> nombres_;
};

// The race screen in the running program: the circuit's music (by its
// category, only with the track music option), the menus' music back on
// leaving; a slow race asks to turn the head-up display off. (The driver's
// records on leaving: records_programa_test.cpp.)
TEST_F(EnlazarSubsistemasTest, TheRaceScreenPlaysTheCircuitsMusicAndASlowRaceAsksToTurnTheDisplayOff) {
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(messages);
    TF_Principal& f = *F_Principal;
    // The options page's track music switch, from the main menu or the
    // garage, saved.
    auto musicaEnPista = [&f, this](bool en) {
        if (f.PaginaActiva() == "ts_intro") jugador.PulsarEn("F_Principal", "i_FondoIntro");
        jugador.PulsarEn("F_Principal", f.PaginaActiva() == "ts_Box" ? "sb_opciones" : "l_Opciones");
        ASSERT_EQ(f.PaginaActiva(), "ts_Opciones");
        jugador.Marcar(*f.bcb_musica_pista, en);
        jugador.PulsarEn("F_Principal", "sb_GrabarOpciones");
        ASSERT_EQ(f.bcb_musica_pista->Checked(), en);
    };
    musicaEnPista(true);
    SesionPrincipal* sesion = SesionEnBrakkonring();
    ASSERT_NE(sesion, nullptr);
    SesionPrincipal& s = *sesion;
    ASSERT_EQ(s.CircuitoActual().Tipo, "INVENTADO");
    std::vector<std::string> llamadas;
    bool sonando = false;
    TQNBSonido musica(false, true, 200, 100, std::make_unique<MusicaGrabada>(llamadas, sonando));
    ASSERT_TRUE(musica.CargarListaMusicas(dir.path() / "Musica" / "Musicas.ini"));
    musica.MusicaActiva = true;
    f.Acciones.ReproductorMusica = [&musica] { return &musica; };
    s.AgregarHumano("ANA");
    ASSERT_TRUE(f.Acciones.EntrarEnPista);
    ASSERT_TRUE(f.Acciones.SalirDePista);

    // Track music on: the menus' music fades, the circuit's plays without end.
    ASSERT_TRUE(f.bcb_musica_pista->Checked());
    f.Acciones.EntrarEnPista(true);
    EXPECT_EQ(llamadas, (std::vector<std::string>{"fadeout 500", "fadein endurance.wav -1 500"}));

    // Leaving after a slow race (600 frames at 10 a second).
    llamadas.clear();
    s.FramesCarrera = 600;
    s.SumaFPSCarrera = 6000;
    jugador.cerrarMensajes = false;
    jugador.EnPrograma([&f] { f.Acciones.SalirDePista(); });
    ASSERT_TRUE(jugador.EsperarModal("F_Mensaje"));
    EXPECT_NE(rtl::LowerCase(jugador.TextoMensaje()).find("cpu"), std::string::npos) << jugador.TextoMensaje();
    jugador.PulsarEn("F_Mensaje", "sb_Boton1");
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    jugador.cerrarMensajes = true;
    EXPECT_EQ(llamadas, (std::vector<std::string>{"fadeout 500", "fadein MENU.wav -1 500"}));
    EXPECT_FALSE(s.Pantalla.VerOSD) << "the first button turns the display off";
    EXPECT_FALSE(f.VerOSD) << "and the setting the frames follow";

    // The menus' music still playing is not started again by a leave.
    llamadas.clear();
    s.SalirDePista(true, false, true, false);
    EXPECT_TRUE(llamadas.empty()) << ::testing::PrintToString(llamadas);

    // Track music off: entering only fades the menus' music out; once it
    // has ended, leaving starts it again.
    musicaEnPista(false);
    f.Acciones.EntrarEnPista(true);
    EXPECT_EQ(llamadas, (std::vector<std::string>{"fadeout 500", "fadeout 500"}));
    sonando = false;
    musica.ActualizarMusica();
    llamadas.clear();
    f.Acciones.SalirDePista();
    EXPECT_EQ(llamadas, (std::vector<std::string>{"fadeout 500", "fadein MENU.wav -1 500"}));
}

}  // namespace
