// Lines from a pipe arrive whole, never block, and a long line cannot grow without end.
#include "platform/core/line_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/platform/core/tubo_prueba.h"

namespace {

using pruebas_core::Tubo;

TEST(LineInput, HandsOnWholeLinesAndKeepsThePartialOne) {
    Tubo t;
    plat::LineInput in(t.fd[0]);
    EXPECT_TRUE(in.Poll().empty());  // nothing typed: returns at once
    t.Escribir("conectar\r\ncarr");
    EXPECT_EQ(in.Poll(), std::vector<std::string>{"conectar"});
    t.Escribir("era\n\ncircuito 2\n");
    EXPECT_EQ(in.Poll(), (std::vector<std::string>{"carrera", "", "circuito 2"}));
    t.Escribir("salir");
    t.Cerrar();
    EXPECT_EQ(in.Poll(), std::vector<std::string>{"salir"});
    EXPECT_TRUE(in.Closed());
}

TEST(LineInput, ARunawayLineIsCut) {
    Tubo t;
    plat::LineInput in(t.fd[0]);
    t.Escribir(std::string(10000, 'x'));
    EXPECT_TRUE(in.Poll().empty());
    t.Escribir("\n");
    const auto lineas = in.Poll();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_LE(lineas[0].size(), 4096u);
}

}  // namespace
