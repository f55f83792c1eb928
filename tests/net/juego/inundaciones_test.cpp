// Floods of connections and of cars that would keep real players out: raw
// peers from many loopback addresses (and crowds that are programs of their
// own) while a real client joins and must stay.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

struct CasoInundacion {
    const char* nombre;
    int conexiones, direcciones, red;
    int vidaMs;
    bool reconecta;
    Habla habla = Habla::Nada;
    int coches = 0;  // cars the crowd's first address brought before it (peers that stay)
};

void PrintTo(const CasoInundacion& c, std::ostream* os) { *os << c.nombre; }

const CasoInundacion kInundaciones[] = {
    {"40 hellos from 5 addresses, each closing after 8 s and reconnecting at once", 40, 5, 2, 8000, true},
    {"40 hellos from 20 addresses, each closing after 8 s and reconnecting at once", 40, 20, 3, 8000, true},
    {"16 hellos from the real client's own address", 16, 1, 0, 0, false},
    {"10 links of one address keeping alive, reconnecting every 4.5 s", 10, 1, 4, 4500, true, Habla::Transporte},
    {"10 links of one address answering their welcome, reconnecting every 4.5 s", 10, 1, 5, 4500, true,
     Habla::Cliente},
    {"120 links from 60 addresses keeping alive, reconnecting every 4.5 s", 120, 60, 6, 4500, true,
     Habla::Transporte},
    {"120 links from 60 addresses answering their welcome, reconnecting every 4.5 s", 120, 60, 7, 4500, true,
     Habla::Cliente},
    {"60 addresses answering their welcome and holding their links", 60, 60, 8, 0, true, Habla::Cliente},
    {"60 silent addresses holding their links", 60, 60, 9, 0, true, Habla::Nada},
    {"60 addresses answering their welcome, each link closing after 20 s and reconnecting", 60, 60, 11, 20000,
     true, Habla::Cliente},
    {"one address: 7 cars, and 8 links answering their welcome, reconnecting every 4.5 s", 8, 1, 10, 4500, true,
     Habla::Cliente, 7},
};

// Each flood runs nine seconds before a real client comes, and on while it
// joins and ten seconds more: the client's car is in the host's game within
// five seconds, and stays, its link with it. Each flood is a test of its
// own: they run side by side.
class Inundaciones : public Hostiles, public ::testing::WithParamInterface<CasoInundacion> {};

TEST_P(Inundaciones, UnderEachFloodARealClientJoinsWithinFiveSecondsAndStays) {
    const CasoInundacion& c = GetParam();
    SCOPED_TRACE(c.nombre);
    Hospedar();
    std::vector<Par> pares(static_cast<size_t>(c.coches));
    for (size_t i = 0; i < pares.size(); ++i) {
        const std::string nombre = "PREVIO" + std::to_string(i);
        ASSERT_TRUE(Saludar(pares[i], "127.0." + std::to_string(c.red) + ".1", nombre));
        ASSERT_TRUE(ConCoche(pares[i], nombre));
        ASSERT_TRUE(pares[i].link->Enviar(Colocacion(pares[i].coche, *circuito)));
        vivos.push_back(&pares[i]);
    }
    Multitud m;
    m.vidaMs = c.vidaMs;
    m.reconecta = c.reconecta;
    m.habla = c.habla;
    m.Empezar(puerto, c.conexiones, c.direcciones, c.red);
    inundacion = [&] { m.Paso(kPaso); };
    for (int t = 0; t < 9000; t += kPaso) Paso();
    const int ms = UnirCliente("REAL", 10000);
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 5000);
    const int16_t id = cliente && cliente->Conexion.EquipoPropio ? cliente->Conexion.EquipoPropio->Id : 0;
    for (int t = 0; t < 10000; t += kPaso) Paso();
    const TCoche* coche = CocheEn(*host, numeroCliente);
    const bool queda = ms >= 0 && coche && coche->Nombre == "REAL" && cliente->Conexion.Activo &&
                       host->Conexion.Equipo(id) && host->Conexion.Equipo(id)->Conectado;
    EXPECT_TRUE(queda);
    std::printf("[ figura ] %s: el cliente real entra en %d ms y %s (%llu conexiones de la multitud)\n", c.nombre,
                ms, queda ? "sigue" : "NO SIGUE", static_cast<unsigned long long>(m.abiertas));
    // The flood holds no more than its allowance.
    int sinCoche = 0;
    for (auto& e : host->Conexion.Equipos())
        sinCoche += e.get() != host->Conexion.EquipoPropio && e->Socket && !host->Partida.EquipoConCoche(e->Id);
    EXPECT_LE(sinCoche, host->Conexion.MaxSinCoche());
}

INSTANTIATE_TEST_SUITE_P(Filas, Inundaciones, ::testing::ValuesIn(kInundaciones));

// The crowds as processes of their own (brakkon-inundacion), beside a host
// and a real client that are programs of their own too, every one on the
// test's clock: two machines of 60 links from 30 addresses each, answering
// their welcome and reconnecting every 4.5 s (and at once whenever the
// host drops a link: dozens of links a frame). The crowds run `antes` ms
// before the client starts; its car is in within five seconds of its start
// (and in the host's table), and it plays on `despues` ms more, still in
// the table. The client's join and its stay are two tests, each short.
class InundacionProcesos : public ::testing::Test {
protected:
    void Inundar(int antesMs, int despuesMs) {
        const std::string inundar = std::string(BRAKKON_TOOLS_DIR) + "/brakkon-inundacion";
        if (!std::filesystem::exists(pruebas::ProgramaPartida()) || !std::filesystem::exists(inundar))
            GTEST_SKIP() << "sin " << pruebas::ProgramaPartida() << " o " << inundar;
        const char* nombre =
            "two machines of 60 links from 30 addresses each, answering their welcome, reconnecting every 4.5 s";
        const std::vector<std::vector<std::string>> ordenes = {{"60", "30", "21", "4500", "cliente"},
                                                              {"60", "30", "22", "4500", "cliente"}};
        SCOPED_TRACE(nombre);
        const uint16_t puerto = plat::net::FreePort();
        pruebas::Proceso hostP(pruebas::HostPartida(puerto, "HOSTA", {"p30"}));
        // The client starts now and connects at its first step: its start-up
        // runs beside the crowds'.
        pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB"));
        pruebas::RelojProcesos reloj({&hostP});
        ASSERT_TRUE(reloj.PasosHasta(hostP, "listo 1", 100));
        // The two machines step side by side: neither speaks to the other.
        std::vector<std::unique_ptr<pruebas::Proceso>> multitudes;
        for (const auto& m : ordenes) {
            std::vector<std::string> orden = {inundar, std::to_string(puerto)};
            orden.insert(orden.end(), m.begin(), m.end());
            orden.push_back("t");
            multitudes.push_back(std::make_unique<pruebas::Proceso>(orden));
            reloj.AnadirAlLado(*multitudes.back());
        }
        ASSERT_TRUE(reloj.Pasos(antesMs / reloj.FotogramaMs()));
        reloj.Anadir(cliente);
        const long antes = reloj.Fotogramas();
        const int porSegundo = 1000 / reloj.FotogramaMs();
        std::string listo;
        ASSERT_TRUE(reloj.PasosHasta([&] { return cliente.Llego("listo ", &listo); }, 10 * porSegundo))
            << cliente.Salida() << hostP.Salida();
        const long ms = (reloj.Fotogramas() - antes) * reloj.FotogramaMs();
        EXPECT_LE(ms, 5000);
        auto enTabla = [&] {
            hostP.Orden("tabla");
            bool en = false;
            for (const std::string& l : hostP.HastaInicio("llegada"))
                en = en || (l.rfind("tabla ", 0) == 0 && l.find(" CLIB ") != std::string::npos);
            return en;
        };
        bool sigue = enTabla();
        EXPECT_TRUE(sigue) << hostP.Salida();
        if (despuesMs > 0) {
            // On under the flood: the client still plays, its car in the host's game.
            EXPECT_TRUE(reloj.Pasos(despuesMs / reloj.FotogramaMs())) << cliente.Salida();
            EXPECT_FALSE(cliente.Llego("cerrado")) << cliente.Salida();
            sigue = enTabla();
            EXPECT_TRUE(sigue) << hostP.Salida();
        }
        long abiertas = 0;
        for (auto& m : multitudes) {
            m->Orden("abiertas");
            for (const std::string& l : m->HastaInicio("abiertas "))
                if (l.rfind("abiertas ", 0) == 0) abiertas += std::atol(l.c_str() + 9);
        }
        std::printf("[ figura ] %s, %.1f s antes: el cliente real entra en %ld ms de juego y %s %.1f s despues (%ld "
                    "conexiones de las multitudes)\n",
                    nombre, antesMs / 1000.0, ms, sigue ? "sigue" : "NO SIGUE", despuesMs / 1000.0, abiertas);
        for (auto& m : multitudes) m->Orden("fin");
        for (pruebas::Proceso* p : {&hostP, &cliente}) p->Orden("fin");
    }
};

// A whole life of the crowds' links, then the client comes as every one of
// them closes and opens again at once: each link the host holds is one its
// address opened again, counted against it, as after any later round (no
// link of theirs outlives its 4.5 s).
TEST_F(InundacionProcesos, UnderAFloodFromOtherProcessesARealClientProgramJoinsWithinFiveSeconds) {
    Inundar(4500, 0);
}

// The client comes with the crowds' first links (newcomers the host may
// still shelter, as it shelters the client) and plays on under them six
// seconds: through their reconnecting round and past the five seconds a
// newcomer is sheltered.
TEST_F(InundacionProcesos, UnderAFloodFromOtherProcessesARealClientProgramThatJoinedStays) {
    Inundar(0, 6000);
}

// Forty peers of one address describe a car each: leaving the link at once
// frees the car at once; staying, their cars that never drive hold their
// places only for the transport's hold of a silent peer. Either way a real
// client's car gets in within five seconds once they hold none.
TEST_F(Hostiles, CarsOfOneAddressThatNeverDriveHoldNoPlaceForLong) {
    struct Caso {
        const char* nombre;
        bool cierran;
        size_t maxCochesInundacion;
        int esperaMs;  // before the real client comes
    } casos[] = {
        {"40 peers describe a car and close the link", true, 0, 0},
        {"40 peers describe a car and stay, never driving", false, 32, 36000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar();
        std::vector<Par> pares(40);
        int coches = 0;
        for (size_t i = 0; i < pares.size(); ++i) {
            const std::string nombre = "INUNDA" + std::to_string(i);
            // Once the table is closed to the address its peers stay without
            // a car, few are let in, and the next ones are refused.
            if (Saludar(pares[i], "127.0.4.1", nombre)) coches += ConCoche(pares[i], nombre);
            if (c.cierran) pares[i].link.reset();
            else vivos.push_back(&pares[i]);
            Paso();
        }
        Paso();
        for (int t = 0; t < c.esperaMs; t += 1000) Paso(1000);
        size_t enTabla = 0;
        for (const TCoche* coche : host->ListaCoches) enTabla += coche->Nombre.rfind("INUNDA", 0) == 0;
        EXPECT_LE(enTabla, c.maxCochesInundacion);
        EXPECT_GE(coches, static_cast<int>(c.maxCochesInundacion));
        const int ms = UnirCliente("REAL", 10000);
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 5000);
        std::printf("[ figura ] %s: %zu de sus coches en la tabla; el cliente real entra en %d ms\n", c.nombre, enTabla, ms);
        TearDown();
    }
}

}  // namespace hostiles
