/*
 * Checks CargarSonidos against a list of effects that records each load instead of playing it. The
 * fixture holds an ini file, a catalogue and a callback that collects fatal messages; the tests
 * run the load and then read what the list and the callback received. Loads are compared by
 * position, so their order matters.
 */
#include "menus/sonidos_menus.h"

#include <gtest/gtest.h>

#include <set>

#include "menus/textos_menus.h"
#include "platform/core/ini_file.h"
#include "tests/menus/coche_menus.h"

namespace {

// Keeps what was loaded; paths listed in `rotos` fail to load.
class EfectosAnotados : public ListaEfectos {
public:
    // The load is recorded before the answer is worked out, so a path in `rotos` still shows up in
    // `cargados`.
    bool Cargar(const std::string& n, const std::string& r, bool b, int m, int v) override {
        cargados.push_back({n, r, b, m, v});
        return rotos.count(r) == 0;
    }
    struct Carga {
        std::string nombre, ruta;
        bool bucle;
        int maximo, volumen;
    };
    std::vector<Carga> cargados;
    std::set<std::string> rotos;
};

struct Sonidos : ::testing::Test, MundoMenus {
    Catalogos cat;
    plat::IniFile config{dir.path() / "Brakkon.ini"};
    // Takes the address of `config`, so it is declared after it.
    ConfiguracionCatalogos cfg{&config, ""};
    EfectosAnotados efectos;
    std::vector<std::string> fatales;
    // Only collects the message and returns, so the test goes on and can compare it.
    std::function<void(const std::string&)> salir = [this](const std::string& m) { fatales.push_back(m); };
};

}  // namespace

TEST_F(Sonidos, TheElevenCuesWithTheirVolumesAndLoops) {
    dir.write("Sonidos/Motor/V10.wav", "");
    dir.write("Sonidos/Motor/Motor.wav", "");
    dir.write("Sonidos/Sirena.wav", "");
    dir.write("Sonidos/Bocina.wav", "");
    config.WriteString("Volumen", "General", "80");
    config.WriteString("Volumen", "Lluvia", "50");
    config.WriteString("Sonidos", "Sirena", "Bocina.wav");
    config.WriteString("Sonidos", "Chat", "../../secreto.wav");
    const VolumenesSonido v = CargarSonidos(cat, efectos, ctx, cfg, salir);
    EXPECT_EQ(v.General, 80);
    EXPECT_EQ(v.Lluvia, 50);
    EXPECT_EQ(v.Derrape, 88);
    // Written as V10 and then Motor, listed in lower case and sorted.
    EXPECT_EQ(cat.ListasSonidos[0], (std::vector<std::string>{"motor.wav", "v10.wav"}));
    // Stops here on a wrong count, since the checks below index up to 10.
    ASSERT_EQ(efectos.cargados.size(), 11u);
    const auto& c = efectos.cargados;
    EXPECT_EQ(c[0].nombre, "Sirena");
    EXPECT_EQ(c[0].ruta, "Sonidos/Bocina.wav");
    // This gives -3600; the default 88 gives -2960 and the 50 of Lluvia -6000.
    EXPECT_EQ(c[0].volumen, 80 * 80 - 10000);
    EXPECT_EQ(c[1].ruta, "Sonidos/Chat.wav");  // a path from the file is no name
    EXPECT_EQ(c[3].nombre, "JugadorEntra");
    EXPECT_EQ(c[3].volumen, 88 * 80 - 10000);
    EXPECT_EQ(c[8].nombre, "LluviaAmbiente");
    EXPECT_TRUE(c[8].bucle);
    EXPECT_EQ(c[8].volumen, 50 * 80 - 10000);
    EXPECT_TRUE(c[9].bucle);
    EXPECT_EQ(c[10].nombre, "FinTiempo");
    EXPECT_EQ(c[10].maximo, 25);
    EXPECT_TRUE(fatales.empty());
}

TEST_F(Sonidos, AFileThatCannotBeLoadedIsFatal) {
    efectos.rotos = {"Sonidos/Error.wav"};
    CargarSonidos(cat, efectos, ctx, cfg, salir);
    EXPECT_EQ(fatales, std::vector<std::string>{TextosMenus().NoSeEncuentra + " ..\\Sonidos\\Error.wav"});
    ctx.ServidorDedicado = true;
    // Drops the first call's records, so an empty list shows that a dedicated server loads
    // nothing.
    efectos.cargados.clear();
    CargarSonidos(cat, efectos, ctx, cfg, salir);
    EXPECT_TRUE(efectos.cargados.empty());
}
