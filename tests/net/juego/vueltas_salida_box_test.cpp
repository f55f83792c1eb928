// A car sent back to its box outside the race drives out again: its first
// crossing from there counts a lap on its own program (with no time, as the
// out lap's first crossing), and so on the host, whose count every other
// program takes; a crossing the host refused still counts nothing.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

TEST_F(Vueltas, OutsideTheRaceTheFirstCrossingOutOfTheBoxCountsAsOnTheCarsOwnProgram) {
    struct Fila {
        const char* nombre;
        int sesion;
        int tipo;  // the sub-frame the peer sends for its car before it is placed again (0: none)
        std::string carga;
    };
    const std::string fisica = "10" + std::string(52, '0');
    const Fila filas[] = {
        {"practice, placed again", SesionPracticas, 0, ""},
        {"practice, not placed", SesionPracticas, SubTramaSinColocar, ""},
        {"practice, its box (its physics)", SesionPracticas, SubTramaFisica, fisica},
        {"qualifying, its box (its physics)", SesionClasificacion, SubTramaFisica, fisica},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(f.sesion);
        auto& lista = f.sesion == SesionPracticas ? coche->ListaVueltasPractica : coche->ListaVueltasClasificacion;
        auto cronometradas = [&] {
            return std::count_if(lista.begin(), lista.end(),
                                 [](const TTiemposCarrera& v) { return v.TiempoVuelta < LimiteTiempoValido; });
        };
        Vuelta({}, true);
        Vuelta({});
        ASSERT_EQ(coche->Vueltas, vueltas);
        ASSERT_EQ(cronometradas(), 1);
        // Halfway round the next lap the car goes back to its box; it is
        // placed again and drives out: the silent first crossing, an out
        // lap with no time, a timed lap.
        PonerDeNuevo(f.tipo, f.carga, -2);
        if (HasFatalFailure()) return;
        Arrancada();
        if (pos >= 0) ++vueltas;
        Vuelta({}, true);
        EXPECT_EQ(coche->Vueltas, vueltas) << "the out lap after the box";
        Vuelta({});
        EXPECT_EQ(coche->Vueltas, vueltas) << "the timed lap after it";
        EXPECT_EQ(cronometradas(), 2);
        EXPECT_EQ(lista.size(), 4u) << "two out laps with no time, two timed";
        TearDown();
    }
}

}  // namespace hostiles
