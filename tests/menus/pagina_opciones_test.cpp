// The options page: what saving writes, the switches that need a restart,
// the TV-board, key, button and joystick choices, the language flag and the
// housekeeping buttons.
#include "menus/pagina_opciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/comun/nombres_teclas.h"
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "shell/inicio.h"
#include "tests/menus/coche_menus.h"
#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

// Opens the options page over a configuration file that each test supplies, which is why the setup
// sits in Abrir and not in SetUp. Closing the program and leaving the page are replaced with
// recorders, so a test can press those buttons and carry on.
class PaginaOpcionesTest : public DialogosMenusTest {
protected:
    void Abrir(const std::string& ini) {
        // The file has to be on disk before the form opens its configuration, and the options have
        // to be loaded before the page that shows them is built.
        dir.write("Brakkon.ini", ini);
        f = new TF_Principal(nullptr);
        f->AvisosConfiguracion = &avisos;
        f->AbrirConfiguracion();
        f->CargarOpciones();
        hoja = new TPanel(f);
        hoja->SetName("ts_Opciones");
        hoja->SetParent(f);
        hoja->SetBounds(0, 0, 1024, 700);
        pagina = std::make_unique<TPaginaOpciones>(*f, *hoja);
        pagina->CerrarPrograma = [this] { cerrado = true; };
        pagina->Volver = [this](bool box) { vuelta = box ? "box" : "intro"; };
        pagina->MostrarOpciones(false);
    }
    // The page goes first because it was built on the form and the panel; the form then takes the
    // panel it owns with it. The language code is a global that a test changes, so it is put back
    // for the next one.
    void TearDown() override {
        pagina.reset();
        delete f;
        CodigoIdioma = "es";
        DialogosMenusTest::TearDown();
    }
    // "section/key" of every key of the file on disk.
    std::vector<std::string> Claves() {
        // Opens the file afresh, so the result is what was really saved and not what the form
        // holds in memory. Sorting makes the comparison independent of the order of writing.
        IniFile ini(dir.path() / "Brakkon.ini");
        std::vector<std::string> r;
        for (const auto& s : ini.ReadSections())
            for (const auto& k : ini.ReadSection(s)) r.push_back(s + "/" + k);
        std::sort(r.begin(), r.end());
        return r;
    }
    std::string Valor(const std::string& s, const std::string& k) {
        // The fallback text tells a missing key from one saved empty.
        return IniFile(dir.path() / "Brakkon.ini").ReadString(s, k, "(none)");
    }
    TBitCheckBox* B(const std::string& n) { return pagina->B(n); }
    TF_Principal* f = nullptr;
    TPanel* hoja = nullptr;
    std::unique_ptr<TPaginaOpciones> pagina;
    AvisosGuion avisos;
    bool cerrado = false;
    std::string vuelta;
};

TEST_F(PaginaOpcionesTest, SavingWritesExactlyThePagesKeys) {
    Abrir("[Version]\r\nVersion=1.12\r\n");
    pagina->sb_GrabarOpcionesClick();
    // The list is compared whole, so a key too many fails the test just as a missing one does. The
    // version key was in the file beforehand and has to survive the saving.
    std::vector<std::string> esperadas = {"Version/Version"};
    for (const char* k : {"OSDPosicionesCada", "OSDParadasCada", "OSDDiferenciasCada", "OSDComparacionCada", "MaxAncho",
                          "VentanasTransparentes", "PantallaCompleta", "Intervalo", "AceleracionHardware", "do3D",
                          "Alpha", "AlphaOSD", "VerSombra", "VerSombraOtros", "VerDerrapes", "Animaciones", "Humo",
                          "HumoOtros", "AlphaHumo", "AlphaHumoOtros", "32bits", "VerOSD", "VerOSDKm", "VerOSDMapa",
                          "OcultarOSD"})
        esperadas.push_back(std::string("Pantalla/") + k);
    for (const char* k : {"Musica", "MusicaPista", "Sonidos", "SonidosRemotos", "Himnos"})
        esperadas.push_back(std::string("Sonidos/") + k);
    for (const char* k : {"Prioridad", "SurfaceLock", "UsarMeteorologia", "Ping", "CPUMeteorologia"})
        esperadas.push_back(std::string("Configuracion/") + k);
    esperadas.push_back("Conexiones/ASincrono");
    esperadas.push_back("Conexiones/MultiThread");
    for (const char* k : {"General", "Motor", "MotorRemotos", "Derrape", "Golpe", "Hierba", "Arena", "Lluvia", "Voces",
                          "PasoPorMeta", "Musica", "Himnos"})
        esperadas.push_back(std::string("Volumen/") + k);
    // Each action gives two keys, one for the keyboard and one for the joystick: 13 actions make
    // 26 keys, and the joystick index is added after them.
    for (const char* k : {"Pause", "Salir", "Chat", "VerFrames", "VerInfo", "VerOSD", "JugadorSiguiente",
                          "JugadorAnterior", "Ayuda", "Nombres", "VerChat", "Fantasma", "Captura"}) {
        esperadas.push_back(std::string("Teclas/Tecla") + k);
        esperadas.push_back(std::string("Joystick/Boton") + k);
    }
    esperadas.push_back("Joystick/Indice");
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(Claves(), esperadas);
    EXPECT_EQ(vuelta, "intro");
    f->Show();
    Capturar(*f, "pagina_opciones");
    // None of these keys was in the opening file, so the values saved are the defaults.
    EXPECT_EQ(Valor("Volumen", "General"), "95");
    EXPECT_EQ(Valor("Teclas", "TeclaSalir"), "27");
    EXPECT_EQ(Valor("Joystick", "BotonSalir"), "8");
}

TEST_F(PaginaOpcionesTest, WithoutAsynchronousSendingMultiThreadIsOffAndSavedOff) {
    // The file asks for multithreading, but it depends on asynchronous sending, which is off. The
    // page therefore shows the box cleared and locked, and saving replaces the stored 1 with 0.
    Abrir("[Conexiones]\r\nASincrono=0\r\nMultiThread=1\r\n");
    EXPECT_FALSE(B("bcb_multithread")->Checked());
    EXPECT_FALSE(B("bcb_multithread")->Enabled());
    pagina->sb_GrabarOpcionesClick();
    EXPECT_EQ(Valor("Conexiones", "MultiThread"), "0");
}

TEST_F(PaginaOpcionesTest, ARestartSwitchWritesItsOneKeyOrGoesBack) {
    Abrir("[Conexiones]\r\nASincrono=1\r\n[Pantalla]\r\nVerOSD=1\r\n");
    const std::string antes = dir.read("Brakkon.ini");
    avisos.respuesta = 3;  // "no"
    B("bcb_asincrono")->Click();
    // Declining puts the box back as it was and leaves the file untouched, down to its exact text.
    EXPECT_TRUE(B("bcb_asincrono")->Checked());
    EXPECT_FALSE(cerrado);
    EXPECT_EQ(dir.read("Brakkon.ini"), antes);
    avisos.respuesta = 1;
    B("bcb_do3D")->Click();
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(avisos.textos.back(), Mensaje("m320"));
    // Accepting adds the key of the switch and none of the other keys the save button would write.
    // "do3D" sorts after "VerOSD" because capitals come before small letters.
    EXPECT_EQ(Claves(), (std::vector<std::string>{"Conexiones/ASincrono", "Pantalla/VerOSD", "Pantalla/do3D"}));
    EXPECT_EQ(Valor("Pantalla", "do3D"), "0");
}

TEST_F(PaginaOpcionesTest, TVBoardArrowsWrapBetweenNeverAndTwenty) {
    Abrir("[Pantalla]\r\nOSDPosicionesCada=20\r\n");
    EXPECT_EQ(pagina->L("l_j_mop")->Caption(), Boton(10) + " 20 " + Boton(11));
    // The first argument picks the interval and the second is the step. The range is 0 to 20 and
    // wraps at both ends: 20 + 1 gives 0, which has a caption without a number, and 0 - 1 gives 20
    // again.
    pagina->FlechaTV(0, 1);
    EXPECT_EQ(f->OSDPosicionesCada, 0);
    EXPECT_EQ(pagina->L("l_j_mop")->Caption(), Boton(8));
    pagina->FlechaTV(0, -1);
    EXPECT_EQ(f->OSDPosicionesCada, 20);
    // 20 - 19 = 1, which also has a caption of its own in place of the numbered one.
    pagina->FlechaTV(0, -19);
    EXPECT_EQ(pagina->L("l_j_mop")->Caption(), Boton(9));
}

TEST_F(PaginaOpcionesTest, KeysButtonsAndTheJoystickAreChosenAndSaved) {
    // TeclaTrazada has no place among the keys the page saves, so it must come through the saving
    // unchanged. TeclaVerFrames is on the page but is not touched in this test, so its 50 must be
    // written back.
    Abrir("[Teclas]\r\nTeclaTrazada=99\r\nTeclaVerFrames=50\r\n[Joystick]\r\nBotonSalir=32\r\n");
    // Escape pressed in the leave edit binds it and is swallowed.
    uint16_t tecla = 27;
    // 11 is the position of the leave action and 0 that of the help action; keys and buttons share
    // this numbering.
    pagina->CapturarTecla(11, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(pagina->C<TEdit>("te_t_salir")->Text(), NombreTecla(27));
    uint16_t f1 = 65;
    pagina->CapturarTecla(0, f1);
    EXPECT_EQ(pagina->C<TEdit>("te_t_ayuda")->Text(), NombreTecla(65));
    // Buttons wrap 32 -> 0 -> 32.
    EXPECT_EQ(pagina->L("l_j_salir")->Caption(), "boton 32");
    pagina->FlechaBoton(11, 1);
    EXPECT_EQ(pagina->L("l_j_salir")->Caption(), "-----");
    pagina->FlechaBoton(11, -1);
    EXPECT_EQ(pagina->L("l_j_salir")->Caption(), "boton 32");
    // Leaves the button at 0, the value the saved file is checked for further down.
    pagina->FlechaBoton(11, 1);
    // The joystick index: -1 .. 15 both ways.
    std::vector<std::string> vistos;
    // The index starts at -1, so the first step shows 0 and the sixteenth 15. The seventeenth
    // wraps to -1, shown as dashes, and the eighteenth is back at 0.
    for (int i = 0; i < 18; ++i) pagina->FlechaJoystick(1), vistos.push_back(pagina->L("l_indice_joystick")->Caption());
    EXPECT_EQ(vistos.front(), "0");
    EXPECT_EQ(vistos[15], "15");
    EXPECT_EQ(vistos[16], "-----");
    EXPECT_EQ(vistos[17], "0");
    // Two steps down from 0 pass through -1 and arrive at 15, which is then the index saved.
    pagina->FlechaJoystick(-1);
    pagina->FlechaJoystick(-1);
    EXPECT_EQ(pagina->L("l_indice_joystick")->Caption(), "15");
    // Nothing reaches the file before the save button.
    EXPECT_EQ(Valor("Teclas", "TeclaSalir"), "(none)");
    pagina->sb_GrabarOpcionesClick();
    EXPECT_EQ(Valor("Teclas", "TeclaSalir"), "27");
    EXPECT_EQ(Valor("Teclas", "TeclaAyuda"), "65");
    EXPECT_EQ(Valor("Joystick", "BotonSalir"), "0");
    EXPECT_EQ(Valor("Joystick", "Indice"), "15");
    EXPECT_EQ(Valor("Teclas", "TeclaVerFrames"), "50");
    EXPECT_EQ(Valor("Joystick", "BotonVerFrames"), "0");
    EXPECT_EQ(Valor("Teclas", "TeclaTrazada"), "99");
    // The running form answers with the new key without reading its configuration again.
    EXPECT_EQ(f->TeclaDe("Salir"), 27);
    // They hold after a restart: the configuration reader takes them back.
    TF_Principal otra(nullptr);
    otra.AvisosConfiguracion = &avisos;
    otra.AbrirConfiguracion();
    otra.CargarOpciones();
    EXPECT_EQ(otra.TeclaDe("Ayuda"), 65);
    EXPECT_EQ(otra.IndiceJoystick, 15);
}

TEST_F(PaginaOpcionesTest, BackDropsUnsavedChanges) {
    Abrir("[Volumen]\r\nGeneral=40\r\n");
    pagina->C<TTrackBar>("tb_vol_general")->SetPosition(70);
    EXPECT_EQ(pagina->L("lv_vol_general")->Caption(), "70 %");
    // Going back restores the stored 40 in the slider as well, so an abandoned change does not
    // come back the next time the page is used.
    pagina->sb_AtrasOpcionesClick();
    EXPECT_EQ(f->tb_vol_general->Position(), 40);
    EXPECT_EQ(Valor("Volumen", "General"), "40");
}

TEST_F(PaginaOpcionesTest, AMissingLanguageFlagNeverChangesTheLanguageCode) {
    Abrir("");
    // Set after the page was first shown, so the second showing has a different code to look up
    // and must leave it as it is. The true passed there is also what sets the page of origin to 4.
    CodigoIdioma = "de";
    pagina->MostrarOpciones(true);
    EXPECT_EQ(CodigoIdioma, "de");
    EXPECT_EQ(pagina->OrigenPagina, 4);
}

TEST_F(PaginaOpcionesTest, EmptyingAFolderNeverFollowsALink) {
    Abrir("");
    // A second folder outside the game's own, whose one file must outlive both deletions.
    testsupport::TempDir fuera;
    fuera.write("importante.txt", "no tocar");
    dir.write("Resultados/informe.html", "x");
    dir.write("Resultados/sub/otro.html", "y");
    // Two different traps: here the link lies inside the folder being emptied, and in the next
    // line the folder to empty is itself a link.
    std::filesystem::create_directory_symlink(fuera.path(), dir.path() / "Resultados" / "enlace");
    std::filesystem::create_directory_symlink(fuera.path(), dir.path() / "Capturas");
    avisos.respuesta = 1;
    pagina->BorrarCarpeta("Resultados", "m150");
    pagina->BorrarCarpeta("Capturas", "m151");
    EXPECT_EQ(fuera.read("importante.txt"), "no tocar");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Resultados"));
    // The subfolder and the link are gone along with the report, while the emptied folder itself
    // stays.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "Resultados"));
    // The link is replaced with a real, separate folder. Emptying through it would have removed
    // the file outside.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "Capturas"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Capturas"));
}

TEST_F(PaginaOpcionesTest, TheIndexButtonDeletesTheIndexesEvenWhenTheRestartIsDeclined) {
    Abrir("");
    for (const char* i : {"IndiceCircuitos", "IndiceBanderas", "IndiceMecanicos", "IndiceCoches"}) dir.write(i, "x");
    // Answers no to the restart. The indexes must be gone all the same, since the question decides
    // the restart and not the deletion.
    avisos.respuesta = 3;
    pagina->sb_indicesClick();
    EXPECT_FALSE(cerrado);
    EXPECT_FALSE(ReiniciarAlSalir);
    for (const char* i : {"IndiceCircuitos", "IndiceBanderas", "IndiceMecanicos", "IndiceCoches"})
        EXPECT_FALSE(std::filesystem::exists(dir.path() / i)) << i;
    // "sí": the game closes to start again.
    avisos.respuesta = 1;
    // The second press finds no index files left, and still has to reach the restart question.
    pagina->sb_indicesClick();
    EXPECT_TRUE(cerrado);
    EXPECT_TRUE(ReiniciarAlSalir);
    // This flag is a global, so it is cleared by hand to keep the restart request out of later
    // tests.
    ReiniciarAlSalir = false;
}

}  // namespace

namespace {

// A connection whose state is set by plain fields. Counting the changes shows whether one click
// switched the transport once or several times.
class RedUDP : public TConexionRed {
public:
    bool Activa() const override { return activa; }
    bool EsServidor() const override { return servidor; }
    bool UDPActivo() const override { return udp; }
    void ActivarUDP(bool a) override { udp = a, ++cambios; }
    bool activa = true, servidor = true, udp = true;
    int cambios = 0;
};

TEST_F(PaginaOpcionesTest, TheUDPSwitchIsTheHostsAndReachesTheTransport) {
    Abrir("");
    auto red = std::make_unique<RedUDP>();
    // The form takes ownership in the next line, so this plain pointer is how the test still
    // reaches the connection; it is good while the form keeps it.
    RedUDP* r = red.get();
    f->ConexionRed = std::move(red);
    // The page was first shown without a connection, so it is shown again to pick up the state of
    // this one.
    pagina->MostrarOpciones(false);
    EXPECT_TRUE(B("bcb_udp")->Checked());
    EXPECT_TRUE(B("bcb_udp")->Enabled());
    B("bcb_udp")->Click();
    EXPECT_FALSE(r->udp);
    EXPECT_EQ(r->cambios, 1);
    // As a client the player may not choose the transport, so the box is locked the next time the
    // page is shown.
    r->servidor = false;
    pagina->MostrarOpciones(false);
    EXPECT_FALSE(B("bcb_udp")->Enabled());
}

}  // namespace

namespace {

// Keeps the last volume given to each slot and ignores the rest of what is asked of it.
class MezcladorGrabado : public TRanurasSonido {
public:
    void CrearRanura(const std::string&) override {}
    void Detener(int) override {}
    void Volumen(int i, int c) override { volumenes[i] = c; }
    std::map<int, int> volumenes;
};

TEST_F(PaginaOpcionesTest, SavingSetsTheEffectsVolumesInTheMixer) {
    Abrir("[Volumen]\r\nGeneral=50\r\nVoces=40\r\nChat=60\r\n");
    MezcladorGrabado m;
    // The slots are created before the mixer is linked, and the volumes are then looked up by the
    // position of each name in the list.
    f->ListaSonidos.CrearRanuras();
    f->ListaSonidos.Enlazar(&m);
    pagina->sb_GrabarOpcionesClick();
    // The level is the general volume times the sound's own, less 10000: for Victoria 50 x 40 -
    // 10000 = -8000, and 100 with 100 would give 0. JugadorSale follows the Chat value, a key that
    // the page reads although it does not save it. The 80 of the last two is not in the file and
    // comes from the defaults.
    const std::pair<const char*, int> casos[] = {{"Victoria", 50 * 40 - 10000}, {"JugadorSale", 50 * 60 - 10000},
                                                 {"Sirena", 50 * 80 - 10000}, {"Ambiente", 50 * 80 - 10000}};
    for (const auto& [nombre, centesimas] : casos) {
        const int i = f->ListaSonidos.Indice(nombre);
        // Without this stop a negative index would quietly add an entry to the map and compare its
        // zero.
        ASSERT_GE(i, 0) << nombre;
        EXPECT_EQ(m.volumenes[i], centesimas) << nombre;
    }
    // The mixer is local to this test while the form lives on until TearDown, so the link has to
    // be cut before the mixer is destroyed.
    f->ListaSonidos.Enlazar(nullptr);
}

}  // namespace

namespace {

// A music device that records what the player asks of it; the menu track
// loads unless told otherwise.
struct RegistroMusica {
    // What Open answers: false stands for a machine without a sound device.
    bool abre = true;
    std::vector<std::string> llamadas;
    int volumen = 128;
    bool sonando = false;
};

// The player owns its device, so the calls are kept in a record outside it that the test can read.
// That record has to outlive the player.
class MusicaGrabada : public plat::MusicDevice {
public:
    explicit MusicaGrabada(RegistroMusica& r) : r_(r) {}
    bool Open() override { return r_.abre; }
    void Close() override {}
    plat::MusicHandle Load(const std::filesystem::path&) override { return 1; }
    void Free(plat::MusicHandle) override {}
    bool Play(plat::MusicHandle, int loops) override {
        r_.llamadas.push_back("play " + std::to_string(loops));
        return r_.sonando = true;
    }
    bool FadeIn(plat::MusicHandle, int loops, int ms) override {
        r_.llamadas.push_back("fadein " + std::to_string(loops) + " " + std::to_string(ms));
        return r_.sonando = true;
    }
    // Records the call and leaves the playing flag alone; Halt is what clears it.
    void FadeOut(int ms) override { r_.llamadas.push_back("fadeout " + std::to_string(ms)); }
    void Halt() override { r_.sonando = false; }
    int Volume(int v) override {
        const int antes = r_.volumen;
        // A negative volume is a question: the stored value stays and is returned. Otherwise the
        // former value is returned and the new one kept.
        if (v >= 0) r_.volumen = v;
        return antes;
    }
    bool Playing() override { return r_.sonando; }
    void HaltChannel(int) override {}

private:
    RegistroMusica& r_;
};

class OpcionesMusica : public PaginaOpcionesTest {
protected:
    // The page bound to a player over the recording device, music on.
    void AbrirConMusica(bool dispositivo, const std::string& ini = "") {
        NuevaMusica(dispositivo);
        Abrir(ini);
        // The page asks for the player through a function, so NuevaMusica can put another in its
        // place without binding the page again.
        pagina->Musica = [this] { return musica.get(); };
    }
    void NuevaMusica(bool dispositivo, bool conPista = true) {
        // Reset in place, because the device of the former player still refers to this same object
        // until that player is replaced below.
        registro = {};
        registro.abre = dispositivo;
        musica = std::make_unique<TQNBSonido>(false, true, 10, 10, std::make_unique<MusicaGrabada>(registro));
        if (conPista) musica->CargarMusica("menu", "menu.ogg");
        musica->MusicaActiva = musica->DispositivoAbierto();
    }
    // Declared before the player so that it is destroyed after it.
    RegistroMusica registro;
    std::unique_ptr<TQNBSonido> musica;
};

TEST_F(OpcionesMusica, TheMusicSwitchStartsTheMenuTrackOrSaysWhyItCannot) {
    // The message says why: no sound device at all, or a menu track that
    // would not play on the device there is.
    const std::string sinDispositivo = Mensaje("m142"), sinPista = Mensaje("m13a") + "\r" + Mensaje("m13b");
    // The first four fields set the scene: device present, track loaded, box to be ticked, music
    // already playing. The others are the expected device calls, the final state of the box and
    // the notice. In "fadein -1 500" the numbers are the loops and the milliseconds.
    struct Caso {
        bool dispositivo, pista, marcar, sonandoAntes;
        std::vector<std::string> llamadas;
        bool marcada;
        std::string aviso;
    } casos[] = {
        {true, true, true, false, {"fadein -1 500"}, true, ""},
        {true, true, true, true, {}, true, ""},                  // the menu track already plays
        {false, true, true, false, {}, false, sinDispositivo},   // no device: music stays off
        {true, false, true, false, {}, false, sinPista},         // no track to play
        {true, true, false, true, {"fadeout 500"}, false, ""},
    };
    AbrirConMusica(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dispositivo) + std::to_string(c.pista) + std::to_string(c.marcar) +
                     std::to_string(c.sonandoAntes));
        NuevaMusica(c.dispositivo, c.pista);
        // Forced on in each round, so that finding it off after a failure proves that the handler
        // cleared it.
        f->MusicaActiva = true;
        if (c.sonandoAntes) musica->ReproducirMusica("MENU", -1, 0);
        // Starting the track beforehand records a call of its own, which must not be taken for one
        // made by the switch.
        registro.llamadas.clear();
        avisos.textos.clear();
        // The state is set outright and the handler called by hand, because Click would flip
        // whatever the previous round left.
        B("bcb_musica")->SetChecked(c.marcar);
        B("bcb_musica")->OnClick(B("bcb_musica"));
        EXPECT_EQ(registro.llamadas, c.llamadas);
        EXPECT_EQ(B("bcb_musica")->Checked(), c.marcada);
        // The track switch and the music volume are of use only with music on, so they follow the
        // final state of the box, even when it has sprung back.
        EXPECT_EQ(B("bcb_musica_pista")->Enabled(), c.marcada);
        EXPECT_EQ(pagina->C<TTrackBar>("tb_vol_musica")->Enabled(), c.marcada);
        EXPECT_EQ(avisos.textos, c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
        if (!c.aviso.empty()) {
            EXPECT_FALSE(f->MusicaActiva);
        }
    }
}

TEST_F(OpcionesMusica, TheMusicVolumeFollowsTheGeneralAndMusicSlidersAtOnceAndTheFileOnSaving) {
    AbrirConMusica(true, "[Volumen]\r\nGeneral=50\r\nMusica=40\r\n");
    pagina->C<TTrackBar>("tb_vol_musica")->SetPosition(80);
    EXPECT_EQ(registro.volumen, 51);  // round(80 x 1.27 x 50 / 100)
    pagina->C<TTrackBar>("tb_vol_general")->SetPosition(100);
    // The general slider alone has moved, yet the music volume is worked out again with the
    // unsaved 80: 80 x 1.27 x 100 / 100 = 101.6, rounded to 102.
    EXPECT_EQ(registro.volumen, 102);
    pagina->C<TTrackBar>("tb_vol_musica")->SetPosition(20);
    pagina->sb_GrabarOpcionesClick();
    EXPECT_EQ(registro.volumen, 25);  // the saved 20 at general 100
}

class SonidosGrabados : public SonidosCoche {
public:
    std::map<int, int> volumenes;
    void Volumen(int slot, int v) override { volumenes[slot] = v; }
};

TEST_F(PaginaOpcionesTest, EachCarsOwnListTakesItsVolumesAndAnotherCarOnlyItsEngine) {
    MundoMenus mundo;
    std::unique_ptr<TCoche> propio(mundo.Coche("YO", false, true, 1)), otro(mundo.Coche("EL", false, false, 2));
    // The cars own these lists from here on; the plain pointers stay valid for as long as the cars
    // do.
    auto* a = new SonidosGrabados;
    auto* b = new SonidosGrabados;
    propio->Sonidos.reset(a);
    otro->Sonidos.reset(b);
    IniFile ini(dir.path() / "v.ini");
    ini.WriteInteger("Volumen", "Motor", 70);
    ini.WriteInteger("Volumen", "MotorRemotos", 30);
    ini.WriteInteger("Volumen", "Marchas", 60);
    // The empty entry checks that a place without a car is skipped.
    VolumenesCoches({propio.get(), otro.get(), nullptr}, ini, 50);
    EXPECT_EQ(a->volumenes.size(), 15u);
    // The engine takes its own key, 50 x 70 - 10000 = -6500, and both gear changes share the one
    // for gears. The 80, 95 and 88 have no key in this file, so they are defaults.
    const std::pair<int, int> casos[] = {{SonMotor, 50 * 70 - 10000},     {SonSubirMarcha, 50 * 60 - 10000},
                                         {SonBajarMarcha, 50 * 60 - 10000}, {SonBolardo, 50 * 80 - 10000},
                                         {SonBarro, 50 * 95 - 10000},      {SonDerrapeLluvia, 50 * 88 - 10000}};
    for (const auto& [slot, v] : casos) EXPECT_EQ(a->volumenes[slot], v) << slot;
    // The whole map is compared, which proves that no other slot was set. The engine of another
    // car uses the remote volume: 50 x 30 - 10000 = -8500.
    EXPECT_EQ(b->volumenes, (std::map<int, int>{{SonMotor, 50 * 30 - 10000}}));
}

TEST_F(PaginaOpcionesTest, SavingSetsThePriorityAndAppliesTheDisplayUnlessTheProgramCloses) {
    Abrir("[Configuracion]\r\nPrioridad=1\r\n");
    std::vector<std::string> hechos;
    // Hooked up after the page has opened, so the list holds what saving does. The order counts
    // too: the priority is set before the display is applied.
    pagina->PrioridadAlta = [&](bool alta) { hechos.push_back(alta ? "alta" : "normal"); };
    pagina->AplicarResolucion = [&] { hechos.push_back("resolucion"); };
    pagina->sb_GrabarOpcionesClick();
    EXPECT_EQ(hechos, (std::vector<std::string>{"alta", "resolucion"}));
    hechos.clear();
    B("bcb_Prioridad")->SetChecked(false);
    pagina->sb_GrabarOpcionesClick();
    EXPECT_EQ(hechos, (std::vector<std::string>{"normal", "resolucion"}));
}

}  // namespace
