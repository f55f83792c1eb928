// A new player's first tries, as he makes them at the screen: the quick
// race on a fresh copy of the game, on a copy nobody may write, and the
// program started again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/input/vk.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

// Every folder and file of the copy loses its write bits, as a copy made
// from a read-only medium has them.
void SoloLectura(const fs::path& raiz) {
    const auto quitar = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (!e.is_symlink()) fs::permissions(e.path(), quitar, fs::perm_options::remove);
    fs::permissions(raiz, quitar, fs::perm_options::remove);
}

void Escribible(const fs::path& raiz) {
    fs::permissions(raiz, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (!e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
}

class PrimerArranque : public pruebas::ProgramaMenus {
protected:
    void TearDown() override {
        ProgramaMenus::TearDown();
        Escribible(dir.path());
    }
    // The quick race from the menu: the name typed over the one offered,
    // the circuit list as it comes, no bots, "jugar".
    void CarreraRapidaCon(const std::string& nombre) {
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu");
        Pulsar("l_CarreraRapida");
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        TF_CarreraRapida& d = *F_CarreraRapida;
        jugador.Pulsar(*d.cb_jugador);
        Tecla(VK_END);
        for (size_t i = d.cb_jugador->Text().size(); i > 0; --i) Tecla(VK_BACK);
        Escribir(nombre);
        jugador.Pulsar(*d.tb_NumBots);
        Tecla(VK_HOME);
        jugador.Pulsar(*d.sb_Jugar);
    }
};

// Where nothing can be saved, every failed save says once what failed and
// why, and nothing claims a success; the game is still played.
TEST_F(PrimerArranque, ACopyNobodyMayWriteSaysOnceWhatCouldNotBeSavedAndWhy) {
    SoloLectura(dir.path());
    const std::string motivo = ": " + std::make_error_code(std::errc::permission_denied).message();
    // A new player cannot be made: one message, no "created", no race.
    CarreraRapidaCon("NUEVO");
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(mensajes[0].starts_with(Mensaje("m3"))) << mensajes[0];
    EXPECT_NE(mensajes[0].find((dir.path() / "Jugadores").string() + motivo), std::string::npos) << mensajes[0];
    EXPECT_FALSE(fs::exists(dir.path() / "Jugadores" / "NUEVO.ini"));
    EXPECT_EQ(Pagina(), "ts_Menu");

    // The player the copy holds races: his profile and the settings cannot
    // be saved, each said once on the way to the track, back and out.
    mensajes.clear();
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    Tecla(VK_ESCAPE);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    PulsarJugar();
    Tecla(VK_ESCAPE);
    jugador.respuestas[Mensaje("m14")] = 1;
    jugador.respuestas[Mensaje("m188")] = 3;
    Pulsar("sb_salir");
    const fs::path perfil = dir.path() / "Jugadores" / "PILOTO.ini";
    const std::vector<std::string> fallos = {Mensaje("m3") + "\r\r" + perfil.string() + motivo,
                                             Mensaje("m7") + "\r\r" + (dir.path() / "Brakkon.ini").string() + motivo};
    std::vector<std::string> vistos;
    for (const std::string& m : mensajes)
        if (m != Mensaje("m14") && m != Mensaje("m188")) vistos.push_back(m);
    EXPECT_EQ(vistos, fallos);
}

}  // namespace
