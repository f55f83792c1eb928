// A host that took the game over in practice or qualifying judges a
// finish-line claim a car made while nobody hosted at the claim's own
// moment: the start of the lap as the host knew it plus the time claimed,
// from where the old host relayed the car last. A lap driven in that time
// counts; the line claimed sooner than the car could get there from that
// place does not, and a later moment buys reach only with a slower lap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "tests/net/juego/juego_fixture.h"

namespace relevo_hueco {

constexpr double kSegundo = 1.0 / 86400;

// A line claim (sub-frame 7's body): kind, lap, time on the lap.
std::string Linea(int tipo, int vuelta, double t) {
    return juego::C(tipo) + juego::C(vuelta) + CodificarTiempo(t) + CodificarTiempo(0) + juego::C(120);
}

struct Fila {
    const char* nombre;
    int sesion;
    double enLaVuelta;  // the time claimed past the old host's last relay of the car (s)
    bool cuenta;
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

class RelevoHueco : public ::testing::TestWithParam<Fila> {};

// The old host relayed the car last 60 s into its lap, past its second
// split, five seconds at the host's top speed along the reference lap's
// line before the finish line (round the walls, as a car gets there). The
// old host dies; twenty seconds later the car's program tells the new host
// the line it crossed in that gap.
TEST_P(RelevoHueco, ALineCrossedInTheGapCountsOnlyIfTheCarGotThereInTheTimeItClaims) {
    const Fila& f = GetParam();
    juego::Instancia host;
    host.s.TipoSesion = f.sesion;
    TCoche& c = host.Remoto(5, 2, "BEA");
    const TCircuito& circuito = host.s.CircuitoActual();

    // The finish line's cells (its ground codes).
    std::vector<std::pair<int, int>> meta;
    for (int x = 0; x < circuito.Ancho / 4; ++x)
        for (int y = 0; y < circuito.Alto / 4; ++y)
            if (std::string_view("mop").find(static_cast<char>(circuito.SueloEn(x, y))) != std::string_view::npos)
                meta.emplace_back(x * 4 + 2, y * 4 + 2);
    ASSERT_FALSE(meta.empty());
    const double pxPorS = PartidaRed::PxPorMsVelocidad(host.p.VelocidadAlcanzable(false)) * 1000;
    TDatosFantasma referencia;
    ASSERT_TRUE(LeerVueltaFantasma(circuito.Directorio, circuito.NombreFantasma, referencia, nullptr, pruebas::BaseMuestra()));
    const TListaFotogramas& vuelta = referencia.Fotogramas;
    ASSERT_GT(vuelta.size(), 100u);
    double camino = 0;
    size_t i = vuelta.size() - 1;
    for (; i > 0 && camino < 5 * pxPorS; --i)
        camino += std::hypot(FotogramaX(vuelta[i]) - FotogramaX(vuelta[i - 1]), FotogramaY(vuelta[i]) - FotogramaY(vuelta[i - 1]));
    const double cx = FotogramaX(vuelta[i]) + c.MitadImagen, cy = FotogramaY(vuelta[i]) + c.MitadImagen;
    // Beyond a straight run of three seconds from the line too.
    double cerca = 1e18;
    for (const auto& [x, y] : meta) cerca = std::min(cerca, std::hypot(x - cx, y - cy));
    ASSERT_GT(cerca, 3 * pxPorS);

    const double ahora = plat::Now();
    c.Vueltas = 2;
    c.TramoActual = 0;  // past its second split
    c.TiempoParcial1 = 20 * kSegundo;
    c.TiempoParcial2 = 45 * kSegundo;
    c.InicioVuelta = ahora - 60 * kSegundo;
    c.X = cx - c.MitadImagen;
    c.Y = cy - c.MitadImagen;
    c.TiempoSinTrama = 0;
    c.EstadoRedCoche = RedConduciendo;
    host.p.TomarCronos();
    host.s.reloj.Advance(20000);
    const auto& lista = f.sesion == SesionClasificacion ? c.ListaVueltasClasificacion : c.ListaVueltasPractica;
    const size_t antes = lista.size();
    host.Recibir(2, juego::Sub(SubTramaTiempo, 5, Linea(0, 2, (60 + f.enLaVuelta) * kSegundo)));
    EXPECT_EQ(lista.size(), antes + (f.cuenta ? 1 : 0));
}

const Fila kFilas[] = {
    {"practice: the line 8 s after the relay, 5 s away", SesionPracticas, 8, true},
    {"qualifying: the line 8 s after the relay, 5 s away", SesionClasificacion, 8, true},
    {"practice: the line 2 s after the relay, 5 s away", SesionPracticas, 2, false},
    {"qualifying: the line 2 s after the relay, 5 s away", SesionClasificacion, 2, false},
    {"qualifying: a lap claimed slower than the gap lasted", SesionClasificacion, 30, true},
};

INSTANTIATE_TEST_SUITE_P(Filas, RelevoHueco, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return "fila" + std::to_string(i.index); });

}  // namespace relevo_hueco
