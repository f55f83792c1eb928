// The reply commands on a temporary base folder: what goes, and what a bad
// circuit or driver name spares.
#include "web/ordenes_web.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary tree and its own counters. The context's callbacks capture this
// fixture, so a context must not outlive the test that made it.
class OrdenesWeb : public ::testing::Test {
protected:
    // Every target has a neighbour that should survive it: a second circuit, a second driver,
    // ANA's ghost on SPA, and a file outside the game's folders.
    void SetUp() override {
        base_.write("Circuitos/MONZA/Info.ini", "[Circuito]\n");
        base_.write("Circuitos/MONZA/sub/Datos.trk", "x");
        base_.write("Circuitos/SPA/Info.ini", "[Circuito]\n");
        base_.write("VueltasFantasma/MONZA/ANA-MONZA.zip", "g");
        base_.write("VueltasFantasma/MONZA/ANA-MONZA-HOY.zip", "g");
        base_.write("VueltasFantasma/MONZA/ANA-MONZA-SEMANA.zip", "g");
        base_.write("VueltasFantasma/MONZA/PEDRO-MONZA.zip", "g");
        base_.write("VueltasFantasma/SPA/ANA-SPA.zip", "g");
        base_.write("Jugadores/ANA.ini", "[Perfil]\n");
        base_.write("Jugadores/PEDRO.ini", "[Perfil]\n");
        base_.write("fuera/importante.txt", "no tocar");
    }
    TContextoOrdenes Contexto(const std::string& circuito, const std::string& piloto) {
        TContextoOrdenes c;
        c.Base = plat::BaseFolder(base_.path());
        c.Circuito = circuito;
        c.Piloto = piloto;
        // The list leaves out the HOY and SEMANA ghosts, so a test can tell removal by list from
        // removal of the whole folder. Its last entry, taken from VueltasFantasma/MONZA, climbs
        // two levels to the base and lands on fuera/importante.txt, which must survive.
        c.FantasmasCircuito = {"ANA-MONZA.zip", "PEDRO-MONZA.zip", "../../fuera/importante.txt"};
        c.OlvidarTiempos = [this] { ++olvidos_; };
        c.CargarIndiceCircuitos = [this] { ++indices_; };
        return c;
    }
    bool Existe(const std::string& rel) const { return fs::exists(base_.path() / rel); }

    testsupport::TempDir base_;
    int olvidos_ = 0, indices_ = 0;
};

TEST_F(OrdenesWeb, TheCircuitCommandRemovesTheCircuitAndItsListedGhosts) {
    // On POSIX, deleting a file needs write permission on its folder, so for an ordinary user
    // sub/Datos.trk cannot go until sub is made writable again.
    fs::permissions(base_.path() / "Circuitos/MONZA/Info.ini", fs::perms::owner_read);
    fs::permissions(base_.path() / "Circuitos/MONZA/sub", fs::perms::owner_read | fs::perms::owner_exec);
    EjecutarOrdenesWeb("\xBF\xBFok\xBF\xBF##FFIINN", Contexto("MONZA", "ANA"));
    EXPECT_FALSE(Existe("Circuitos/MONZA"));
    EXPECT_FALSE(Existe("VueltasFantasma/MONZA/ANA-MONZA.zip"));
    EXPECT_FALSE(Existe("VueltasFantasma/MONZA/PEDRO-MONZA.zip"));
    EXPECT_TRUE(Existe("VueltasFantasma/MONZA/ANA-MONZA-HOY.zip"));
    EXPECT_TRUE(Existe("Circuitos/SPA/Info.ini"));
    EXPECT_TRUE(Existe("fuera/importante.txt"));
    EXPECT_TRUE(Existe("Jugadores/ANA.ini"));
    // Two listed ghosts went, yet each callback ran once: they count commands, not files.
    EXPECT_EQ(olvidos_, 1);
    EXPECT_EQ(indices_, 1);
}

TEST_F(OrdenesWeb, TheProfileCommandRemovesTheProfileAndItsThreeGhosts) {
    EjecutarOrdenesWeb("$$", Contexto("MONZA", "ANA"));
    EXPECT_FALSE(Existe("Jugadores/ANA.ini"));
    // HOY and SEMANA are not in FantasmasCircuito, so these names have to come from the driver and
    // the circuit.
    for (const char* f : {"ANA-MONZA.zip", "ANA-MONZA-HOY.zip", "ANA-MONZA-SEMANA.zip"})
        EXPECT_FALSE(Existe(std::string("VueltasFantasma/MONZA/") + f)) << f;
    EXPECT_TRUE(Existe("VueltasFantasma/MONZA/PEDRO-MONZA.zip"));
    EXPECT_TRUE(Existe("VueltasFantasma/SPA/ANA-SPA.zip"));
    EXPECT_TRUE(Existe("Jugadores/PEDRO.ini"));
    EXPECT_TRUE(Existe("Circuitos/MONZA/Info.ini"));
}

TEST_F(OrdenesWeb, BadNamesSpareEverything) {
    // Joined to Circuitos, an empty name is the folder itself, ".." is the base, and "MONZA/.."
    // comes back to Circuitos, so a recursive delete would take every circuit.
    struct Caso {
        const char* circuito;
        const char* piloto;
    } casos[] = {{"", ""}, {"..", ".."}, {"../fuera", "../fuera/importante"}, {"/", "/"}, {"MONZA/..", "A/B"}};
    for (const Caso& c : casos) {
        EjecutarOrdenesWeb("## $$", Contexto(c.circuito, c.piloto));
        EXPECT_TRUE(Existe("Circuitos/MONZA/Info.ini")) << c.circuito;
        EXPECT_TRUE(Existe("Circuitos/SPA/Info.ini")) << c.circuito;
        EXPECT_TRUE(Existe("VueltasFantasma/MONZA/ANA-MONZA.zip")) << c.circuito;
        EXPECT_TRUE(Existe("Jugadores/ANA.ini")) << c.piloto;
        EXPECT_TRUE(Existe("fuera/importante.txt")) << c.circuito;
    }
    EXPECT_EQ(indices_, 0);
}

TEST_F(OrdenesWeb, LinksInsideTheCircuitAreRemovedNotFollowed) {
    // A delete that followed this link would empty fuera, outside the circuit.
    fs::create_directory_symlink(base_.path() / "fuera", base_.path() / "Circuitos/MONZA/enlace");
    EjecutarOrdenesWeb("##", Contexto("MONZA", "ANA"));
    EXPECT_FALSE(Existe("Circuitos/MONZA"));
    EXPECT_TRUE(Existe("fuera/importante.txt"));
}

TEST_F(OrdenesWeb, RepliesWithoutWholeCommandsDeleteNothing) {
    // Here ## sits between @@ marks, inside the chat block, or after FFIINN, and the last reply
    // has $$ at both ends of a text.
    for (const char* r : {"@@a##b#@@\xBF\xBFok\xBF\xBF", "#CHAT#a@@b##c#FCHAT#", "okFFIINN##", "$$a#$$"}) {
        EjecutarOrdenesWeb(r, Contexto("MONZA", "ANA"));
        EXPECT_TRUE(Existe("Circuitos/MONZA/Info.ini")) << r;
        EXPECT_TRUE(Existe("Jugadores/ANA.ini")) << r;
    }
    EXPECT_EQ(olvidos_, 0);
}

}  // namespace
