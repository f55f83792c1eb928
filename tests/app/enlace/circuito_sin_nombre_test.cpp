// A circuit whose information names nobody (a circuit fresh from the
// editor: no name, no author, no record holder) reads "unknown" in the
// player's language: the weekend's circuit, and the garage's names of it
// and of its record's holder.
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/stdctrls.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

namespace fs = std::filesystem;

class CircuitoSinNombre : public pruebas::ProgramaMenus, public ::testing::WithParamInterface<const char*> {
protected:
    void Configurar(plat::IniFile& ini) override {
        ProgramaMenus::Configurar(ini);
        ini.WriteString("Configuracion", "Idioma", GetParam());
        const fs::path circuitos = dir.path() / "Circuitos";
        fs::copy(circuitos / "Brakkonring", circuitos / "Propio", fs::copy_options::recursive);
        plat::IniFile info((circuitos / "Propio" / "Info.ini").string());
        for (const char* clave : {"Nombre", "Autor", "emailAutor"}) info.DeleteKey("Circuito", clave);
        info.EraseSection("VueltaRapida");
        ASSERT_TRUE(info.UpdateFile());
    }
};

TEST_P(CircuitoSinNombre, ItsUnknownNamesAreInThePlayersLanguage) {
    const std::string desconocido = std::string(GetParam()) == "english" ? "Unknown" : "Desconocido";
    Pulsar("i_FondoIntro");
    const auto& carpetas = f().CatalogosMenus->ListaCircuitos;
    const auto it = std::find_if(carpetas.begin(), carpetas.end(), [](const std::string& c) { return rtl::SameText(c, "Propio"); });
    ASSERT_NE(it, carpetas.end());
    CarreraRapida({.circuito = static_cast<int>(it - carpetas.begin()), .bots = 0});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    const TCircuito& c = f().SesionJuego->CircuitoActual();
    ASSERT_TRUE(rtl::SameText(c.Directorio, "Propio"));
    EXPECT_EQ(c.Nombre, desconocido);
    EXPECT_EQ(c.Autor, desconocido);
    EXPECT_EQ(c.AutorVueltaRapida, desconocido);
    // The garage names the circuit and its record's holder so.
    for (const char* etiqueta : {"l_Nombre", "l_AutorRecord"}) {
        const auto* l = f().Find<plat::TLabel>(etiqueta);
        ASSERT_NE(l, nullptr) << etiqueta;
        EXPECT_EQ(l->Caption(), rtl::LowerCase(desconocido)) << etiqueta;
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, CircuitoSinNombre, ::testing::Values("espa\xF1ol", "english"));

}  // namespace
