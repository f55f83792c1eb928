// Places, and who a driver is: whose place a newcomer takes, places behind
// one address, a driver's time given only to him, and a team id handed on
// that carries nothing of its first holder.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

class Plazas : public Hostiles {
protected:
    static constexpr int kPasoLargo = 250;
    // The player drives: his car placed, then a few car lengths of road,
    // driven off as a car can (its top speed in six seconds); then he is
    // back in his garage.
    void Conducir(Par& p) {
        ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche, *circuito)));
        const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
        for (int t = kPasoLargo; t <= 2500; t += kPasoLargo) {
            Paso(kPasoLargo);
            ASSERT_TRUE(p.link->Enviar(Movimiento(p.coche, static_cast<int>(empuje * t * t / 2), *circuito)));
        }
        ASSERT_TRUE(p.link->Enviar(C(4) + C(p.coche)));
        ASSERT_TRUE(Despues(p));
    }
    void Esperar(int ms) {
        for (int t = 0; t < ms; t += kPasoLargo) Paso(kPasoLargo);
    }
    // The host's chat store as one text (its lines are cut at 50 characters).
    std::string Chat() const {
        std::string t;
        for (const EntradaChat& e : host->Partida.ListaChat) {
            const size_t marca = e.Texto.find('\xAC');
            t += marca == std::string::npos ? e.Texto : e.Texto.substr(marca + 1);
        }
        return t;
    }
    TCoche* Coche(int numero) const {
        for (TCoche* c : host->ListaCoches)
            if (c->IDCoche == numero) return c;
        return nullptr;
    }
};

// A two-place game, both places taken, a newcomer comes: he gets the place of
// a driver who never drove (his car, which holds no place, goes for the
// newcomer's: he is told of as gone, or as dropped out when his program
// died, never as removed for problems), never that of a driver who ran. Rows: what the first driver did; whether
// the newcomer gets in; the line the first driver goes with (none: he stays).
TEST_F(Plazas, ANewcomerNeverTakesThePlaceOfADriverWhoRan) {
    enum class Hecho { NuncaConduce, ConduceYLee, TiempoYMuere, Gana, Paja, MuereSinConducir };
    struct Caso {
        const char* nombre;
        Hecho hecho;
        bool entra;
        const char* motivo;
    } casos[] = {
        {"a driver who never drove, 40 s in his garage", Hecho::NuncaConduce, true, "m73c"},
        {"a driver who drove, reading his garage for a minute", Hecho::ConduceYLee, false, nullptr},
        {"a qualifier with a time, his program dead", Hecho::TiempoYMuere, false, nullptr},
        {"the winner back in his box after the flag, 44 s still", Hecho::Gana, false, nullptr},
        {"a car placed again every 5 s that never drives", Hecho::Paja, true, "m73c"},
        {"a driver who never drove, his program dead", Hecho::MuereSinConducir, true, "m73d"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar(2);
        if (c.hecho == Hecho::TiempoYMuere) host->sb_ClasificacionClick();
        if (c.hecho == Hecho::Gana) host->sb_CarreraClick();
        Par a, b;
        ASSERT_TRUE(Saludar(a, "127.0.40.1", "PRIMERO"));
        ASSERT_TRUE(ConCoche(a, "PRIMERO"));
        ASSERT_TRUE(Saludar(b, "127.0.40.2", "SEGUNDO"));
        ASSERT_TRUE(ConCoche(b, "SEGUNDO"));
        Conducir(b);
        vivos = {&a, &b};
        switch (c.hecho) {
            case Hecho::NuncaConduce: Esperar(40000); break;
            case Hecho::ConduceYLee:
                Conducir(a);
                Esperar(60000);
                break;
            case Hecho::TiempoYMuere:
                Conducir(a);
                Coche(a.coche)->MejorVueltaClasificacion = Segundos(69.022);
                Esperar(11000);
                vivos = {&b};
                a.link.reset();
                // The transport gives his link up: his car stays, out, with its time.
                Esperar(40000);
                ASSERT_NE(Coche(a.coche), nullptr);
                EXPECT_EQ(Coche(a.coche)->EstadoRedCoche, RedFuera);
                break;
            case Hecho::Gana: {
                Conducir(a);
                TCoche* g = Coche(a.coche);
                host->InicioCarrera = plat::Now();
                g->Vueltas = 2;
                host->OrdenLlegada.push_back(g);
                host->FinalizarCarrera(false);
                ASSERT_TRUE(a.link->Enviar(Colocacion(a.coche, *circuito)));
                Esperar(44000);
                break;
            }
            case Hecho::Paja:
                for (int t = 0; t < 40000; t += 5000) {
                    ASSERT_TRUE(a.link->Enviar(Colocacion(a.coche, *circuito)));
                    Esperar(5000);
                }
                break;
            case Hecho::MuereSinConducir:
                Esperar(11000);
                vivos = {&b};
                a.link.reset();
                Esperar(2000);
                break;
        }
        const int ms = UnirCliente("NUEVO", 5000);
        EXPECT_EQ(ms >= 0, c.entra) << ms << " " << Chat();
        // (The newcomer may get the number of the car that went.)
        EXPECT_EQ(Coche(a.coche) == nullptr || Coche(a.coche)->Nombre != "PRIMERO", c.entra);
        EXPECT_NE(Coche(b.coche), nullptr) << "the driver who drove keeps his place";
        const std::string chat = Chat();
        EXPECT_EQ(chat.find("\"PRIMERO\" " + host->Texto("m73f")), std::string::npos) << chat;
        if (c.motivo) {
            EXPECT_NE(chat.find("\"PRIMERO\" " + host->Texto(c.motivo)), std::string::npos) << chat;
        } else {
            ASSERT_NE(Coche(a.coche), nullptr);
            EXPECT_EQ(Coche(a.coche)->Nombre, "PRIMERO");
        }
        if (c.hecho == Hecho::Gana) {
            ASSERT_EQ(host->OrdenLlegada.size(), 1u);
            EXPECT_EQ(host->OrdenLlegada[0]->Nombre, "PRIMERO");
        }
        TearDown();
    }
}

// Places are the game's, whatever address the players come from; every
// car one program drives is its own. Rows: the places, the programs (all
// from one address) and the cars each brings; how many get in, and whether
// a car is refused in the game (told that the table is full, with the
// drivers it holds), the program that finds every place taken too.
TEST_F(Plazas, PlayersBehindOneAddressFillThePlacesOfTheGame) {
    struct Caso {
        const char* nombre;
        int16_t plazas;
        int programas, cochesCada, entran;
        bool lineaLleno;
    } casos[] = {
        {"six players behind one router, 32 places", 32, 6, 1, 6, false},
        {"one program with its driver and two bots, 8 places", 8, 1, 3, 3, false},
        {"nine players behind one router, 8 places", 8, 9, 1, 8, true},
        {"three programs of three drivers each, 8 places", 8, 3, 3, 8, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar(c.plazas);
        std::vector<Par> pares(static_cast<size_t>(c.programas));
        std::vector<bool> conCoche(pares.size());
        int entran = 0;
        for (int i = 0; i < c.programas; ++i) {
            Par& p = pares[static_cast<size_t>(i)];
            if (!Saludar(p, "127.0.41.1", "PROGRAMA" + std::to_string(i))) continue;
            ASSERT_TRUE(Responder(*p.link, p.id));
            vivos.push_back(&p);
            for (int k = 0; k < c.cochesCada; ++k) {
                const bool dentro = ConCoche(p, "P" + std::to_string(i) + "C" + std::to_string(k));
                entran += dentro;
                conCoche[static_cast<size_t>(i)] = conCoche[static_cast<size_t>(i)] || dentro;
            }
        }
        EXPECT_EQ(entran, c.entran);
        EXPECT_EQ(static_cast<int>(host->ListaCoches.size()), c.entran);
        const std::string lleno = host->Texto("m73g") + std::to_string(c.plazas) + " " + host->Texto("m73h");
        EXPECT_EQ(Chat().find(lleno) != std::string::npos, c.lineaLleno) << Chat();
        // Every program that brought a car keeps its link.
        for (size_t i = 0; i < pares.size(); ++i) {
            if (!conCoche[i]) continue;
            EXPECT_TRUE(pares[i].link->Leer()) << i;
        }
        TearDown();
    }
}

// A driver whose program died in qualifying, kept out with his time: who
// takes his place, and what comes with it. Rows: where the newcomer comes
// from, whether he shows the driver's rejoin secret; whether he gets in and
// takes the driver's time and grid place.
TEST_F(Plazas, ADriversTimeGoesOnlyToHimByProof) {
    struct Caso {
        const char* nombre;
        const char* origen;
        bool secreto;
        bool entra;
    } casos[] = {
        {"back with his secret from another address", "127.0.42.2", true, true},
        {"a namesake from his address without the secret", "127.0.42.1", false, false},
        {"a namesake from another address without the secret", "127.0.42.3", false, false},
    };
    // The weekend messages (117) a link got as its own car's: every one but
    // the copies of the cars' standings that any program joining is sent
    // (their laps part, the message's third byte, is 3).
    auto FinesDeSemanaPropios = [](Par& p) {
        p.link->Leer();
        int n = 0;
        for (const std::string& t : p.link->recibidas)
            if (t.size() > 2 && DecodificarByte(t[0]) == 117 && DecodificarByte(t[2]) != 3) ++n;
        return n;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar(4);
        host->sb_ClasificacionClick();
        Par victima;
        ASSERT_TRUE(Saludar(victima, "127.0.42.1", "VICTIMA"));
        ASSERT_TRUE(ConCoche(victima, "VICTIMA"));
        Conducir(victima);
        TCoche* v = Coche(victima.coche);
        v->MejorVueltaClasificacion = Segundos(69.022);
        v->MejoresSectoresClasificacion = {Segundos(20.1), Segundos(25.2), Segundos(23.722)};
        TTiemposCarrera vuelta;
        vuelta.Vuelta = 2;
        vuelta.TiempoVuelta = Segundos(69.022);
        v->ListaVueltasClasificacion = {TTiemposCarrera{}, vuelta};
        v->NumeroParrilla = 1;
        vivos = {&victima};
        Esperar(11000);
        vivos.clear();
        victima.link.reset();
        Esperar(40000);
        ASSERT_NE(Coche(victima.coche), nullptr);
        Par otro;
        ASSERT_TRUE(Presentar(otro, c.origen, "VICTIMA", c.secreto ? "~" + victima.secreto : ""));
        // (He is handed the out driver's number, and may be handed his team id.)
        const TCoche* nuevo = Coche(otro.coche);
        const TCoche* viejo = otro.coche == victima.coche ? nullptr : Coche(victima.coche);
        EXPECT_EQ(nuevo != nullptr && nuevo->EstadoRedCoche != RedFuera, c.entra);
        if (c.entra) {
            ASSERT_NE(nuevo, nullptr);
            EXPECT_EQ(viejo, nullptr);
            EXPECT_DOUBLE_EQ(nuevo->MejorVueltaClasificacion, Segundos(69.022));
            EXPECT_EQ(nuevo->ListaVueltasClasificacion.size(), 2u);
            EXPECT_EQ(nuevo->NumeroParrilla, 1);
            // His own program is told his weekend.
            EXPECT_GT(FinesDeSemanaPropios(otro), 0);
        } else {
            // The driver's car stays, out, with his time.
            const TCoche* suyo = Coche(victima.coche);
            ASSERT_NE(suyo, nullptr);
            EXPECT_EQ(suyo->EstadoRedCoche, RedFuera);
            EXPECT_DOUBLE_EQ(suyo->MejorVueltaClasificacion, Segundos(69.022));
            // Only the standings every program that joins is sent.
            EXPECT_EQ(FinesDeSemanaPropios(otro), 0);
        }
        TearDown();
    }
}

// A team id handed to another program carries none of its first holder's
// marks: a namesake of the new holder's driver, from the new holder's
// address, never takes his car.
TEST_F(Plazas, ARecycledTeamIdCarriesNoMarkOfItsFirstHolder) {
    Hospedar(8);
    Par primero;
    ASSERT_TRUE(Saludar(primero, "127.0.43.1", "PRIMERO"));
    ASSERT_TRUE(ConCoche(primero, "PRIMERO"));
    Conducir(primero);
    const int id = primero.id;
    primero.link.reset();
    Esperar(40000);
    ASSERT_EQ(host->Conexion.Equipo(static_cast<int16_t>(id)), nullptr);
    Par segundo;
    ASSERT_TRUE(Saludar(segundo, "127.0.43.2", "SEGUNDO"));
    ASSERT_EQ(segundo.id, id) << "the id is handed out again";
    ASSERT_TRUE(ConCoche(segundo, "SEGUNDO"));
    Conducir(segundo);
    vivos = {&segundo};
    Par homonimo;
    ASSERT_TRUE(Presentar(homonimo, "127.0.43.2", "SEGUNDO"));
    const TCoche* suyo = Coche(segundo.coche);
    ASSERT_NE(suyo, nullptr);
    EXPECT_EQ(suyo->IDEquipo, segundo.id);
    EXPECT_EQ(Coche(homonimo.coche), nullptr);
}

// A program that left keeps its qualifier in the table, out with his
// time; the next program handed its team id speaks for that car in no way,
// over its link or by its own datagram channel: the car stays out, its
// time and laps as they were, each message counted as refused. The
// program behind the same address as the one that left drives on, and the
// new holder's own car is taken.
TEST_F(Plazas, ATeamIdHandedOnSpeaksForNoneOfItsFirstHoldersCars) {
    Hospedar(8);
    host->sb_ClasificacionClick();
    Paso();
    Par primero, vecino, segundo;
    ASSERT_TRUE(Saludar(primero, "127.0.44.1", "PRIMERO"));
    ASSERT_TRUE(ConCoche(primero, "PRIMERO"));
    Conducir(primero);
    Coche(primero.coche)->MejorVueltaClasificacion = Segundos(69.022);
    ASSERT_TRUE(Saludar(vecino, "127.0.44.1", "VECINO"));
    ASSERT_TRUE(ConCoche(vecino, "VECINO"));
    // The neighbour's car out of its box.
    const PuntoSalida box = CircuitoCarrera(*circuito).Box(2);
    auto enBox = [&](int tipo, int dx) {
        std::string t = C(tipo) + C(vecino.coche);
        if (tipo == 5) t += C(200) + C(0) + C(0);
        return t + CodificarPosicion(box.X + dx, box.Y, circuito->Ancho, circuito->Alto) + (tipo == 5 ? C(40) + C(0) + C(0) : "");
    };
    ASSERT_TRUE(vecino.link->Enviar(enBox(5, 0)));
    ASSERT_TRUE(Despues(vecino));
    ASSERT_EQ(Coche(vecino.coche)->EstadoRedCoche, RedEsperando);
    vivos = {&vecino};
    ASSERT_TRUE(primero.link->Enviar(C(242) + C(primero.id)));
    ASSERT_TRUE(Llega([&] { return host->Conexion.Equipo(static_cast<int16_t>(primero.id)) == nullptr; }));
    const TCoche* suyo = Coche(primero.coche);
    ASSERT_NE(suyo, nullptr);
    ASSERT_EQ(suyo->EstadoRedCoche, RedFuera);

    ASSERT_TRUE(Saludar(segundo, "127.0.44.2", "SEGUNDO"));
    ASSERT_EQ(segundo.id, primero.id) << "the id is handed out again";
    vivos.push_back(&segundo);
    Udp canal("127.0.44.2");
    ASSERT_TRUE(canal.Enviar(puerto, EnDatagrama(1, C(244) + C(segundo.id) + "1~" + segundo.token)));
    ASSERT_TRUE(Llega([&] { return canal.Recibidos() > 0; }));
    struct Caso {
        const char* que;
        bool porDatagrama;
        std::string texto;
    };
    const Caso casos[] = {
        {"a placement", false, Colocacion(primero.coche, *circuito)},
        {"a position", false, Movimiento(primero.coche, 4, *circuito)},
        {"a lap claim", false, Tiempo(primero.coche, 0, 1, Segundos(60.5), Segundos(61))},
        {"a position by datagram", true, C(249) + C(30) + Movimiento(primero.coche, 4, *circuito)},
        {"off the track by datagram", true, C(249) + C(30) + C(4) + C(primero.coche)},
    };
    int secuencia = 1;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const uint64_t ajenas = host->Partida.SubtramasAjenas;
        ASSERT_TRUE(k.porDatagrama ? canal.Enviar(puerto, EnDatagrama(++secuencia, k.texto)) : segundo.link->Enviar(k.texto));
        EXPECT_TRUE(Llega([&] { return host->Partida.SubtramasAjenas > ajenas; })) << "refused, and counted";
        Paso();
        EXPECT_EQ(suyo->EstadoRedCoche, RedFuera);
        EXPECT_EQ(suyo->MejorVueltaClasificacion, Segundos(69.022));
        EXPECT_TRUE(suyo->ListaVueltasClasificacion.empty());
        EXPECT_EQ(suyo->Vueltas, 0);
    }
    // The honest ones: the neighbour drives off its place, the new holder brings its own car.
    const EstadoRemoto& suPosicion = host->Partida.Remoto(vecino.coche);
    const int antesX = static_cast<int>(suPosicion.ObjetivoX);
    ASSERT_TRUE(vecino.link->Enviar(enBox(2, 6)));
    EXPECT_TRUE(Llega([&] { return suPosicion.ObjetivoX > antesX + 4; }));
    EXPECT_TRUE(ConCoche(segundo, "SEGUNDO"));
    EXPECT_EQ(Coche(segundo.coche)->IDEquipo, segundo.id);
    EXPECT_EQ(host->Partida.SubtramasAjenas, std::size(casos));
}

// A player who joins a game under way sees the whole table, the cars of
// drivers who are out included.
TEST_F(Plazas, AJoinerSeesTheWholeTableOutCarsIncluded) {
    Hospedar(8);
    host->sb_ClasificacionClick();
    std::vector<Par> pares(3);
    for (size_t i = 0; i < pares.size(); ++i) {
        ASSERT_TRUE(Saludar(pares[i], "127.0.44." + std::to_string(i + 1), "FUERA" + std::to_string(i)));
        ASSERT_TRUE(ConCoche(pares[i], "FUERA" + std::to_string(i)));
        Conducir(pares[i]);
        Coche(pares[i].coche)->MejorVueltaClasificacion = Segundos(70 + static_cast<double>(i));
        vivos.push_back(&pares[i]);
    }
    Esperar(11000);
    // Two leave the game; their cars stay, out, with their times.
    vivos = {&pares[0]};
    pares[1].link.reset();
    pares[2].link.reset();
    Esperar(40000);
    ASSERT_EQ(host->ListaCoches.size(), 3u);
    ASSERT_GE(UnirCliente("REAL", 5000), 0);
    for (int t = 0; t < 2000; t += kPaso) Paso();
    std::vector<std::string> enHost, enCliente;
    for (const TCoche* c : host->ListaCoches) enHost.push_back(c->Nombre);
    for (const TCoche* c : cliente->ListaCoches) enCliente.push_back(c->Nombre);
    std::sort(enHost.begin(), enHost.end());
    std::sort(enCliente.begin(), enCliente.end());
    EXPECT_EQ(enCliente, enHost);
}

}  // namespace hostiles
