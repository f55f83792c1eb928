// A settings file saved by an editor that puts the UTF-8 mark first (as
// some Windows editors do): the program starts with the settings of its
// first section, and its own save keeps them there, in one section of that
// name, for the next start.
#include <string>

#include "platform/core/ini_file.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

using plat::IniFile;

class AjustesConMarca : public pruebas::ProgramaPrueba {
protected:
    void Configurar(IniFile& ini) override {
        ASSERT_FALSE(ini.SectionExists("Conexiones")) << "the sample already sets the section of this test";
        // Written after the settings object's own changes, which it saves
        // before the program starts.
        ASSERT_TRUE(ini.UpdateFile());
        dir.write("Brakkon.ini", "\xEF\xBB\xBF[Conexiones]\r\nIP=192.0.2.7\r\nEquipo=Sur\r\nMaxJugadores=9\r\n" +
                                     dir.read("Brakkon.ini"));
    }
};

TEST_F(AjustesConMarca, TheFirstSectionsSettingsTakeEffectAndSurviveTheProgramsSave) {
    EXPECT_EQ(f().te_IP->Text(), "192.0.2.7");
    EXPECT_EQ(f().te_Equipo->Text(), "Sur");
    EXPECT_EQ(f().MaxJugadores, 9);

    // The quick race stands for the circuits page left forward: the
    // settings are saved.
    Pulsar("i_FondoIntro");
    CarreraRapida();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);

    const std::string guardado = dir.read("Brakkon.ini");
    EXPECT_FALSE(guardado.starts_with("\xEF\xBB\xBF"));
    const IniFile leido(dir.path() / "Brakkon.ini");
    EXPECT_EQ(leido.ReadString("Conexiones", "IP", ""), "192.0.2.7");
    EXPECT_EQ(leido.ReadString("Conexiones", "Equipo", ""), "Sur");
    // A key the save does not write stays where it was.
    EXPECT_EQ(leido.ReadInteger("Conexiones", "MaxJugadores", 0), 9);
    int conexiones = 0;
    for (size_t p = guardado.find("[Conexiones]"); p != std::string::npos; p = guardado.find("[Conexiones]", p + 1))
        ++conexiones;
    EXPECT_EQ(conexiones, 1) << guardado;
}

}  // namespace
