// The roster's online side: which cars a press took off or changed, and a
// remote car that left the game taken over by this instance.
#include "menus/roster_red.h"

#include <gtest/gtest.h>

#include "tests/menus/coche_menus.h"

namespace {

// Numbers and names are parallel lists, so a car is a number with the name at the same place. A
// number is reported as gone when it is missing afterwards or belongs to another name, as 2 does
// when B becomes E. A new car only sets the changed flag, and a different order is no change.
TEST(RosterRed, ThePeersHearOfEveryCarThatWentAndWhetherAnythingChanged) {
    struct Caso {
        const char* que;
        FotoRoster antes, despues;
        std::vector<int> quitados;
        bool cambiado;
    } casos[] = {
        {"unchanged", {{1, 2}, {"A", "B"}}, {{1, 2}, {"A", "B"}}, {}, false},
        {"same cars in another order", {{1, 2}, {"A", "B"}}, {{2, 1}, {"B", "A"}}, {}, false},
        {"one unticked", {{1, 2, 3}, {"A", "B", "C"}}, {{1, 3}, {"A", "C"}}, {2}, true},
        {"one new", {{1}, {"A"}}, {{1, 4}, {"A", "D"}}, {}, true},
        {"a number reused by another driver", {{1, 2}, {"A", "B"}}, {{1, 2}, {"A", "E"}}, {2}, true},
        {"all gone", {{5, 6}, {"A", "B"}}, {{}, {}}, {5, 6}, true},
        {"none before, none after", {{}, {}}, {{}, {}}, {}, false},
    };
    for (const Caso& c : casos) {
        const CambiosRoster r = CompararRoster(c.antes, c.despues);
        EXPECT_EQ(r.Quitados, c.quitados) << c.que;
        EXPECT_EQ(r.Cambiado, c.cambiado) << c.que;
    }
}

TEST(RosterRed, ATakenOverCarBecomesOursWithOneLapLessAndItsRemoteStateGone) {
    // One lap is taken off, so 4 becomes 3 and 1 becomes 0, but 0 stays 0 and does not go
    // negative.
    struct Caso {
        int vueltas, vueltasDespues;
    } casos[] = {{4, 3}, {1, 0}, {0, 0}};
    for (const Caso& k : casos) {
        MundoMenus m;
        std::unique_ptr<TCoche> c(m.Coche("RIVAL", false, false, 7));
        c->EstadoRedCoche = RedFuera;
        c->Retirado = true;
        c->Vueltas = static_cast<int16_t>(k.vueltas);
        c->VersionPrograma = "1.10B";
        c->FirmaDigital = "firma-del-otro";
        // The times and the collision count start at values that the takeover must visibly
        // replace.
        c->MejorVuelta.Tiempo = 0.001;
        c->VueltaActual.Tiempo = 0.002;
        c->ContadorColisiones = 9;
        IdentidadInstancia propia;
        propia.FirmaDigital = "mi-firma";
        propia.DigestoPrograma = "mi-digesto";
        TomarCocheRemoto(*c, propia);
        EXPECT_TRUE(c->Local);
        EXPECT_EQ(c->Vueltas, k.vueltasDespues);
        EXPECT_FALSE(c->Retirado);
        // Left out: the name pass revives it as one of this instance's cars.
        EXPECT_EQ(c->EstadoRedCoche, RedFuera);
        // The test fills no version in propia, yet the other program's 1.10B must give way to this
        // one's.
        EXPECT_EQ(c->VersionPrograma, "1.12C");
        EXPECT_EQ(c->FirmaDigital, "mi-firma");
        EXPECT_EQ(c->DigestoPrograma, "mi-digesto");
        EXPECT_EQ(c->MejorVuelta.Tiempo, SinTiempo);
        EXPECT_EQ(c->VueltaActual.Tiempo, SinTiempo);
        EXPECT_EQ(c->ContadorColisiones, 0);
        EXPECT_EQ(c->Sonidos, nullptr);
    }
}

}  // namespace
