// Honest players' cars as the dedicated server places them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/servidor_programa.h"

namespace {

using pruebas::Proceso;
using servidor_prueba::kMinuto;
using servidor_prueba::Partida;

// Three players join the server's practice at once, and later leave their
// garages together for qualifying. A program picks a free box as it sees
// the game: one whose news of the others has not come yet picks a box the
// server already gave another car. The server refuses that placement (no
// car onto another) and sends it in again, and its log blames nobody:
// the operator reads no judge line of an honest player, and every car
// crosses its line in both sessions.
TEST(ServidorColocaciones, PlayersWhoJoinTogetherTakeTheirBoxesWithoutAJudgeLine) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar("[Perfil01]\nNombreCircuito=Brakkonring\nMinutosPractica=20\n"
                                       "MinutosClasificacion=20\n"));
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    const std::vector<Proceso*> clientes = p.Clientes({"ANA", "BEA", "CARL"});
    for (Proceso* c : clientes)
        ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "vueltas 1", kMinuto).empty()) << c->Salida() << s.Salida();
    const size_t desde = p.Leido();
    s.Orden("clasificacion");
    ASSERT_TRUE(p.Dice("| conectado | Clasificacion", desde, kMinuto)) << s.Salida();
    for (Proceso* c : clientes)
        ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "vueltas 1", kMinuto).empty()) << c->Salida() << s.Salida();
    EXPECT_EQ(s.Salida().find("judge:"), std::string::npos) << s.Salida();
    p.Cerrar();
}

}  // namespace
