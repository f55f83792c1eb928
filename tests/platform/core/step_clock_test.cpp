// The clock a test steps: time moves only as the orders on its input give
// it, the program hears "hecho" once it wants more than it was given, the
// other lines stay the program's, and a closed input or a stop frees it.
#include "platform/core/step_clock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/line_input.h"
#include "platform/core/stop_signal.h"
#include "tests/platform/core/tubo_prueba.h"

namespace {

// A clock on a pipe the test writes its orders into; what it says goes to a
// file the test reads back.
struct RelojEnTubo {
    pruebas_core::Tubo tubo;
    std::FILE* salida = std::tmpfile();
    std::unique_ptr<plat::StepClock> reloj;
    RelojEnTubo() {
        EXPECT_NE(salida, nullptr);
        reloj = std::make_unique<plat::StepClock>(45000.5, tubo.fd[0], salida);
    }
    ~RelojEnTubo() {
        if (salida) std::fclose(salida);
    }
    // Everything the clock said so far.
    std::string Dicho() {
        std::fflush(salida);
        std::rewind(salida);
        std::string r;
        for (int c; (c = std::fgetc(salida)) != EOF;) r += static_cast<char>(c);
        return r;
    }
};

struct CasoPasos {
    const char* nombre;
    std::string entrada;              // what the test wrote before the waits
    bool cerrada;                     // ... and then it closed the input
    std::vector<uint32_t> esperas;    // the program's waits, in order
    uint32_t avance;                  // milliseconds the clock moved
    std::string dicho;                // what the program said
    std::vector<std::string> lineas;  // the program's own lines
};

TEST(StepClock, TimeMovesOnlyAsTheOrdersGiveIt) {
    const CasoPasos casos[] = {
        {"two frames of 30 ms spent in four waits", "paso 2 30\n", false, {15, 15, 15, 15}, 60, "", {}},
        {"frames of 15 ms by default", "paso 3\n", false, {45}, 45, "", {}},
        {"a wait longer than the frames given: done, then free once the input closed", "paso 1 30\n", true, {45}, 45,
         "hecho\n", {}},
        {"the program's lines between the orders stay its own", "hola\npaso 1 20\r\nconectar\n", false, {20}, 20, "",
         {"hola", "conectar"}},
        {"words that only begin like the order are lines", "pasos\npaso1 5\npaso 1 5\n", false, {5}, 5, "",
         {"pasos", "paso1 5"}},
        {"nothing given and the input closed: free at once, nothing owed", "", true, {100, 100}, 200, "", {}},
    };
    for (const CasoPasos& c : casos) {
        SCOPED_TRACE(c.nombre);
        RelojEnTubo r;
        r.tubo.Escribir(c.entrada);
        if (c.cerrada) r.tubo.Cerrar();
        const uint32_t antes = r.reloj->Ticks();
        const double ahora = r.reloj->Now();
        for (uint32_t ms : c.esperas) r.reloj->Delay(ms);
        EXPECT_EQ(r.reloj->Ticks() - antes, c.avance);
        EXPECT_NEAR((r.reloj->Now() - ahora) * 86400000.0, c.avance, 0.01);
        EXPECT_EQ(r.Dicho(), c.dicho);
        EXPECT_EQ(r.reloj->Lines(), c.lineas);
    }
}

// The program's own reader of that input, while the clock is in force, hands
// on only its lines; an order it happened to read first is still the clock's.
TEST(StepClock, ALineReaderOfItsInputLeavesTheOrdersToTheClock) {
    RelojEnTubo r;
    plat::ScopedClock enUso(*r.reloj);
    ASSERT_EQ(plat::StepClock::InForce(), r.reloj.get());
    plat::LineInput entrada(r.tubo.fd[0]);
    r.tubo.Escribir("carrera\npaso 1 30\n");
    EXPECT_EQ(entrada.Poll(), std::vector<std::string>{"carrera"});
    const uint32_t antes = plat::GetTicks();
    plat::Delay(30);
    EXPECT_EQ(plat::GetTicks() - antes, 30u);
    EXPECT_EQ(r.Dicho(), "");
    r.tubo.Escribir("salir\n");
    r.tubo.Cerrar();
    plat::Delay(10);
    EXPECT_EQ(r.Dicho(), "hecho\n");
    EXPECT_EQ(entrada.Poll(), std::vector<std::string>{"salir"});
    EXPECT_TRUE(entrada.Closed());
}

// A stop asked for frees the clock while its input stays open: the program
// closes by its own path without the test's steps.
TEST(StepClock, AStopFreesTheClock) {
    RelojEnTubo r;
    plat::InstallStopSignals();
    std::raise(SIGTERM);
    ASSERT_TRUE(plat::StopRequested());
    const uint32_t antes = r.reloj->Ticks();
    r.reloj->Delay(500);
    EXPECT_EQ(r.reloj->Ticks() - antes, 500u);
    plat::ClearStopRequest();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
