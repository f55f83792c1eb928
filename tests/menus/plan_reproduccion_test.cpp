// What playing a replay sets up: the circuit found without regard to case,
// the fastest lap's sectors, the options, one car per driver with its
// driver data, picture names from the file only as bare names.
#include "menus/plan_reproduccion.h"

#include <gtest/gtest.h>

#include "engine/comun/codigo_numeros.h"

namespace {

constexpr double Segundo = 1.0 / 86400;

std::unique_ptr<TJugadorRepeticion> Piloto(int id, const std::string& nombre, int orden) {
    auto j = std::make_unique<TJugadorRepeticion>();
    j->IDCoche = static_cast<int16_t>(id);
    j->Nombre = nombre;
    j->Pais = "es";
    j->Numero = "7";
    j->Siglas = "ALO";
    j->Neumaticos = "B";
    j->Escuderia = "Renault F1";
    j->ImagenCoche = "renault.bmp";
    j->ImagenMecanicos = "mecanicos.bmp";
    j->VelocidadTope = 3100.7;
    j->OrdenEntrada = static_cast<int16_t>(orden);
    return j;
}

TEST(PlanReproduccion, TheCircuitIsFoundWhateverItsCase) {
    struct Caso {
        std::string carpeta;
        int indice;  // -1: no plan
    };
    const std::vector<std::string> catalogo = {"Imola", "Monza", "Spa"};
    for (const Caso& c : {Caso{"monza", 1}, Caso{"SPA", 2}, Caso{"Imola", 0}, Caso{"Suzuka", -1},
                          Caso{"../Monza", -1}, Caso{"", -1}}) {
        TRepeticiones r;
        r.Circuito = c.carpeta;
        const auto p = PlanReproduccion(r, catalogo, 512, 7);
        EXPECT_EQ(p ? p->IndiceCircuito : -1, c.indice) << c.carpeta;
    }
}

TEST(PlanReproduccion, TheRecordedSessionAndItsDrivers) {
    TRepeticiones r;
    r.Circuito = "Monza";
    r.VueltasPractica = 5;
    r.VueltasClasificacion = 3;
    r.VueltasCarrera = 12;
    r.PilotoVueltaRapida = "ALONSO";
    r.TiempoVueltaRapida = 90 * Segundo;
    r.Parcial1VueltaRapida = 30 * Segundo;
    r.Parcial2VueltaRapida = 65 * Segundo;
    r.OpcionGasolina = "S";
    r.OpcionRuedas = "s";  // only a capital S is on
    r.OpcionSimulacion = "N";
    r.Jugadores.push_back(Piloto(4, "ALONSO", 2));
    r.Jugadores.push_back(Piloto(9, "HOSTIL", 1));
    r.Jugadores[1]->Numero = "123";
    r.Jugadores[1]->ImagenCoche = "../../Brakkon.ini";
    r.Jugadores[1]->ImagenMecanicos = "/etc/passwd";
    const auto p = PlanReproduccion(r, {"monza"}, 512, 7);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->VueltasCarrera, 12);
    EXPECT_NEAR(p->VueltaRapida.TiempoSector2 / Segundo, 35, 1e-6);
    EXPECT_NEAR(p->VueltaRapida.TiempoSector3 / Segundo, 25, 1e-6);
    EXPECT_NEAR(p->VueltaRapida.MejorSector1 / Segundo, 30, 1e-6);
    EXPECT_EQ(p->VueltaRapida.Piloto, "ALONSO");
    EXPECT_TRUE(p->Gasolina);
    EXPECT_FALSE(p->Ruedas);
    EXPECT_FALSE(p->Simulacion);

    ASSERT_EQ(p->Coches.size(), 2u);
    const TCocheReproduccion& a = p->Coches[0];
    EXPECT_EQ(a.IDCoche, 4);
    EXPECT_EQ(a.ClaveOrden, 2);
    EXPECT_EQ(a.VelocidadTope, 3100);
    EXPECT_EQ(a.VelocidadTopeBase, 2588);
    EXPECT_EQ(a.PasoMarcha, 3100 / 8);
    const std::string ceros(4, CodificarByte(0));
    EXPECT_EQ(a.DatosPiloto, "es07ALOB" + ceros + "==Renault F1||renault.bmp$$mecanicos.bmp@@");
    // Names from the file that are not bare go: the car takes the default pictures.
    const TCocheReproduccion& h = p->Coches[1];
    EXPECT_EQ(h.ImagenCoche, "");
    EXPECT_EQ(h.ImagenMecanicos, "");
    EXPECT_EQ(h.DatosPiloto, "es23ALOB" + ceros + "==Renault F1||$$@@");
}

}  // namespace
