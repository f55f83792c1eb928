// Places a process holds by its links: cars brought four to a link and left
// standing, beside the honest drivers they could be taken for, and an
// honest driver who stands under a link flood and keeps his place.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// One process from one address opens links, each bringing the four cars a
// program may, places them, drives each 80 px by possible steps and leaves
// it standing (or takes it back to its garage, or first claims the line
// ahead of it, the host taking that crossing: a line is no lap run). Beside it, the honest
// drivers it could be taken for: one who keeps driving his laps, one back
// in his garage after a run, one stopped on the track for a short while.
// After the idle time a newcomer comes: the
// game's own client, or six programs behind one address. Rows: the
// places, the process's links, what it does with its cars and how long
// after they moved the newcomer comes; the honest driver; whether the
// newcomer gets in (the honest driver always keeps his car).
enum class Honrado { Nadie, Conduce, EnGaraje, Parado, SeisProgramas };
struct FilaEnlaces {
    const char* nombre;
    int16_t plazas;
    int enlaces;
    bool alGaraje;
    int esperaMs;  // from the process's last move to the newcomer
    Honrado honrado;
    bool entra;
    bool aLaLinea = false;  // each car claims the line ahead before its garage
};
void PrintTo(const FilaEnlaces& f, std::ostream* os) { *os << f.nombre; }

const FilaEnlaces kFilasEnlaces[] = {
    {"one link of 4 cars driven 80 px and left standing, 4 places", 4, 1, false, 36000, Honrado::Nadie, true},
    {"2 links of 4 cars driven 80 px and left standing, 6 places", 6, 2, false, 36000, Honrado::Nadie, true},
    {"8 links of 4 cars driven 80 px and left standing, 32 places", 32, 8, false, 36000, Honrado::Nadie, true},
    {"2 links of 4 cars driven 80 px and back in their garages, 6 places, 3 min on", 6, 2, true, 181000,
     Honrado::Nadie, true},
    {"2 links of 4 cars driven to the line and back in their garages, 6 places, 3 min on", 6, 2, true, 181000,
     Honrado::Nadie, true, true},
    {"a driver in his garage after a lap beside 2 links of cars back from the line, 7 places, 3 min on", 7, 2,
     true, 181000, Honrado::EnGaraje, true, true},
    {"a driver who keeps driving his laps beside one link's standing cars, 5 places", 5, 1, false, 36000,
     Honrado::Conduce, true},
    {"a driver back in his garage after a lap beside one link's standing cars, 5 places", 5, 1, false, 36000,
     Honrado::EnGaraje, true},
    {"a driver who keeps driving his laps, 1 place", 1, 0, false, 36000, Honrado::Conduce, false},
    {"a driver in his garage between runs for 3 min, 1 place", 1, 0, false, 181000, Honrado::EnGaraje, false},
    {"a driver stopped on the track 10 s after a lap, 1 place", 1, 0, false, 10000, Honrado::Parado, false},
    {"six programs behind one address after 2 links of standing cars, 6 places", 6, 2, false, 36000,
     Honrado::SeisProgramas, true},
};

// A driver of the game that runs his out lap and a lap, every line taken.
class Corredores : public Vueltas {
protected:
    void CorrerUnaVuelta(const std::string& nombre, bool responde) {
        vivos.push_back(&p);
        ASSERT_TRUE(Saludar(p, "127.0.0.2", nombre));
        if (responde) {
            ASSERT_TRUE(Responder(*p.link, p.id));
        }
        ASSERT_TRUE(ConCoche(p, nombre));
        coche = CocheEn(*host, p.coche);
        ASSERT_NE(coche, nullptr);
        Colocar(-2);
        Arrancada();
        if (pos >= 0) ++vueltas;
        Vuelta({}, true);
        ASSERT_EQ(coche->Vueltas, 2) << "the out lap, its lines taken";
    }
};

class PlazasPorEnlaces : public Corredores, public ::testing::WithParamInterface<FilaEnlaces> {
protected:
    // A link of the process with the cars the host took of it.
    struct Enlace {
        Par par;
        std::vector<int> coches;
    };
    // Four cars asked for, described and placed on one link.
    void Traer(Enlace& e, int n) {
        for (int k = 0; k < kCochesPorPrograma; ++k) {
            const std::string nombre = "E" + std::to_string(n) + "C" + std::to_string(k);
            const std::string numero = Numero(e.par, nombre);
            if (numero.size() < 3) continue;
            const int coche = DecodificarByte(numero[1]);
            ASSERT_TRUE(e.par.link->Enviar(Descripcion(coche, e.par.id, nombre)));
            ASSERT_TRUE(Despues(e.par));
            if (!CocheEn(*host, coche)) continue;
            const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
            ASSERT_TRUE(e.par.link->Enviar(Colocacion(coche, *circuito)));
            ASSERT_TRUE(Despues(e.par));
            // A box where another of its cars stands takes none: that car stays in its garage.
            if (host->Partida.ColocacionesRechazadas == rechazadas) e.coches.push_back(coche);
        }
        ASSERT_TRUE(Despues(e.par));
    }
    static constexpr int kCochesPorPrograma = PartidaRed::kCochesPorPrograma;
};

TEST_P(PlazasPorEnlaces, AProcessHoldsNoMorePlacesThanTheCarsItKeepsDriving) {
    const FilaEnlaces& f = GetParam();
    SCOPED_TRACE(f.nombre);
    circuito->TiempoVueltaRapida = recordOriginal;
    Hospedar(f.plazas);
    Paso();
    const bool conHonrado =
        f.honrado == Honrado::Conduce || f.honrado == Honrado::EnGaraje || f.honrado == Honrado::Parado;
    if (conHonrado) {
        // He came first: the first a newcomer's room would be made from.
        ASSERT_NO_FATAL_FAILURE(CorrerUnaVuelta("HONRADO", false));
        if (f.honrado == Honrado::EnGaraje) {
            ASSERT_TRUE(p.link->Enviar(C(4) + C(p.coche)));
        }
    }
    // The process: its links from one address, their cars driven 80 px.
    std::vector<Enlace> enlaces(static_cast<size_t>(f.enlaces));
    for (size_t i = 0; i < enlaces.size(); ++i) {
        ASSERT_TRUE(Saludar(enlaces[i].par, "127.0.51.1", "PROCESO" + std::to_string(i)));
        ASSERT_TRUE(Responder(*enlaces[i].par.link, enlaces[i].par.id));
        vivos.push_back(&enlaces[i].par);
        ASSERT_NO_FATAL_FAILURE(Traer(enlaces[i], static_cast<int>(i)));
    }
    size_t suyos = 0;
    for (const Enlace& e : enlaces) suyos += e.coches.size();
    if (f.enlaces > 0) {
        EXPECT_EQ(host->ListaCoches.size(), static_cast<size_t>(f.plazas)) << "the process took every place left";
    }
    const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
    for (int t = 250; t <= 2500; t += 250) {
        Paso(250);
        const int dx = std::min(80, static_cast<int>(empuje * t * t / 2));
        for (Enlace& e : enlaces)
            for (int c : e.coches) ASSERT_TRUE(e.par.link->Enviar(Movimiento(c, dx, *circuito)));
    }
    int cruces = 0;
    // Unseen for a few seconds, each car could be at the line ahead by now.
    if (f.aLaLinea)
        for (int t = 0; t < 5000; t += 250) Paso(250);
    for (Enlace& e : enlaces) {
        if (f.aLaLinea) {
            // The start crossing: the first line of a car's session.
            for (int c : e.coches) ASSERT_TRUE(e.par.link->Enviar(Tiempo(c, 3, 1, SinTiempo, 0)));
            ASSERT_TRUE(Despues(e.par));
            for (int c : e.coches) cruces += CocheEn(*host, c)->Vueltas == 1;
        }
        if (f.alGaraje) {
            for (int c : e.coches) ASSERT_TRUE(e.par.link->Enviar(C(4) + C(c)));
        }
        if (!e.coches.empty()) {
            ASSERT_TRUE(Despues(e.par));
        }
    }
    if (f.aLaLinea) {
        EXPECT_EQ(cruces, static_cast<int>(suyos)) << "the host took each car's line";
    }
    for (const Enlace& e : enlaces)
        for (int c : e.coches) {
            const EstadoRemoto& r = host->Partida.Remoto(c);
            ASSERT_GE(r.ObjetivoX - Sitio(c, *circuito).X, 70) << "car " << c << " drove its 80 px";
        }
    // The idle time: the honest driver drives his laps meanwhile, or reads
    // his garage, or stands where his lap ended.
    const double hasta = plat::Now() + Segundos(f.esperaMs / 1000.0);
    while (plat::Now() < hasta) {
        if (f.honrado == Honrado::Conduce) Vuelta({});
        else Paso(250);
    }
    int entran = 0;
    if (f.honrado == Honrado::SeisProgramas) {
        std::vector<Par> seis(6);
        for (size_t i = 0; i < seis.size(); ++i) {
            if (!Saludar(seis[i], "127.0.52.1", "SEIS" + std::to_string(i))) continue;
            ASSERT_TRUE(Responder(*seis[i].link, seis[i].id));
            vivos.push_back(&seis[i]);
            entran += ConCoche(seis[i], "SEIS" + std::to_string(i));
        }
        EXPECT_EQ(entran, 6);
        vivos.clear();
    } else {
        const int ms = UnirCliente("REAL", 5000);
        EXPECT_EQ(ms >= 0, f.entra) << ms;
        entran = ms >= 0;
    }
    if (conHonrado) {
        const TCoche* suyo = CocheEn(*host, p.coche);
        ASSERT_NE(suyo, nullptr) << "the honest driver keeps his car";
        EXPECT_EQ(suyo->Nombre, "HONRADO");
    }
    EXPECT_LE(host->ListaCoches.size(), static_cast<size_t>(f.plazas));
    std::printf("[ figura ] %s: el proceso tuvo %zu coches (%d cruzaron la linea); entran %d tras %d ms\n", f.nombre,
                suyos, cruces, entran, f.esperaMs);
}

INSTANTIATE_TEST_SUITE_P(Filas, PlazasPorEnlaces, ::testing::ValuesIn(kFilasEnlaces));

// A full game of one place, its driver a client of the game that ran a lap
// and read his garage past his first minutes (his time to choose drivers
// is over). Links that answer their welcome as clients hold the slots left
// beside his; he goes out, drives 80 px and stands 60 s (his car then holds
// no place, as any car that stands); 40 s into his stand a second crowd
// comes, from twenty addresses, each link closing after 3 s and coming
// again. His link is never the one dropped for a newcomer's: his car is in
// the game. The crowds' links, which bring no car, are dropped as ever and
// hold no more than their allowance; he then drives on.
TEST_F(Corredores, UnderALinkFloodAnHonestDriverWhoStandsKeepsHisLinkAndDrivesOn) {
    circuito->TiempoVueltaRapida = recordOriginal;
    Hospedar(1);
    Paso();
    ASSERT_NO_FATAL_FAILURE(CorrerUnaVuelta("PARADO", true));
    ASSERT_TRUE(p.link->Enviar(C(4) + C(p.coche)));
    for (int t = 0; t < 240000; t += 1000) Paso(1000);
    int paso = kPaso;
    Multitud quietos, llegan;
    quietos.habla = llegan.habla = Habla::Cliente;
    llegan.vidaMs = 3000;
    llegan.reconecta = true;
    bool conLlegan = false;
    quietos.Empezar(puerto, 8, 8, 12);
    inundacion = [&] {
        quietos.Paso(paso);
        if (conLlegan) llegan.Paso(paso);
    };
    for (int t = 0; t < 10000; t += kPaso) Paso();
    auto deLaRed = [&](const char* red) {
        int n = 0;
        for (auto& e : host->Conexion.Equipos())
            n += e.get() != host->Conexion.EquipoPropio && e->Socket && e->IP.rfind(red, 0) == 0;
        return n;
    };
    const int quietosAntes = deLaRed("127.0.12.");
    const PuntoSalida sitio = Sitio(p.coche, *circuito);
    const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
    auto conducir = [&](int desde, int hasta) {
        for (int t = 250; desde + empuje * (t - 250) * (t - 250) / 2 < hasta; t += 250) {
            Paso(250);
            const int dx = std::min(hasta, desde + static_cast<int>(empuje * t * t / 2));
            ASSERT_TRUE(p.link->Enviar(Movimiento(p.coche, dx, *circuito)));
        }
        ASSERT_TRUE(Despues(p));
    };
    ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche, *circuito)));
    ASSERT_TRUE(Despues(p));
    conducir(0, 80);
    ASSERT_GE(host->Partida.Remoto(p.coche).ObjetivoX - sitio.X, 70);
    // He stands.
    paso = 250;
    for (int t = 0; t < 40000; t += paso) Paso(paso);
    EXPECT_FALSE(host->Partida.OcupaPlaza(*coche)) << "a car that stands 40 s holds no place";
    llegan.Empezar(puerto, 20, 20, 13);
    conLlegan = true;
    for (int t = 0; t < 20000; t += paso) Paso(paso);
    const TQNBEquipo* suyo = host->Conexion.Equipo(static_cast<int16_t>(p.id));
    const bool sigue = suyo && suyo->Conectado && suyo->Socket;
    EXPECT_TRUE(sigue) << "his link kept";
    const int quietosDespues = deLaRed("127.0.12."), lleganDentro = deLaRed("127.0.13.");
    conducir(80, 200);
    const EstadoRemoto& r = host->Partida.Remoto(p.coche);
    EXPECT_GE(r.ObjetivoX - sitio.X, 180) << "he drives on";
    EXPECT_FALSE(host->Partida.Retenido(p.coche));
    ASSERT_NE(CocheEn(*host, p.coche), nullptr);
    EXPECT_EQ(CocheEn(*host, p.coche)->Nombre, "PARADO");
    int sinCoche = 0;
    for (auto& e : host->Conexion.Equipos())
        sinCoche += e.get() != host->Conexion.EquipoPropio && e->Socket && !host->Partida.EquipoConCoche(e->Id);
    EXPECT_LE(sinCoche, host->Conexion.MaxSinCoche());
    EXPECT_LT(quietosDespues, quietosAntes) << "links without a car make way for newcomers";
    EXPECT_GT(llegan.abiertas, 100u);
    std::printf("[ figura ] parado 60 s: enlace %s, avanza hasta %.0f px; enlaces quietos %d y luego %d, de la "
                "segunda multitud %d dentro de %llu abiertas\n",
                sigue ? "sigue" : "CORTADO", r.ObjetivoX - sitio.X, quietosAntes, quietosDespues, lleganDentro,
                static_cast<unsigned long long>(llegan.abiertas));
}

}  // namespace hostiles
