// Where a peer says its car is, beside a real client's car lapping the
// circuit: attacks that would slow it, the honest car through lost
// datagrams and stalls, the judge's work under a flood of positions, and
// the pit lane's limiter and the top speed.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// A peer's car kept in front of the honest car: each row an attack (none in
// the first) and what its steps break; the honest car's next two laps
// against its lap alone (within 5 %). The attacker joins right after the
// honest car's first timed lap, placed on the grid slot nearest the racing
// line. While the host holds it, its forged places are neither taken nor
// relayed: the honest client's program shows it where the host holds it,
// seen through; taken again near the honest car (its forged path holds on
// its own within its reach), it stays seen through until clear of it. A
// car whose steps break nothing but that sits on the honest car, from in
// front or from behind, leaves the honest car on top of it
// alike at the host: the two are seen through until they are clear of each
// other, and the honest car's program shows the attacker so; the last rows
// put it on a bot of the host's own. Each row is a test of its own (three
// laps each).
struct FilaAcoso {
    const char* nombre;
    std::optional<inundacion::ModoAcoso> modo;
    PartidaRed::MotivoPaso motivo = PartidaRed::PasoVelocidad;  // what its steps break
    // What it says runs away from where its car is held: it is held, or seen
    // through near the honest car, long enough to be looked at.
    bool huye = true;
    // It sits on the honest car: the two are seen through rather than
    // either held (its steps break nothing).
    bool encima = false;
    // The honest car is a bot of the host's own, not a client's.
    bool delHost = false;
};
void PrintTo(const FilaAcoso& f, std::ostream* os) { *os << f.nombre; }
const FilaAcoso kFilasAcoso[] = {
    {"nobody in the way", std::nullopt},
    {"kept 40 px ahead of it by steps straight through walls, each under 256 px", inundacion::ModoAcoso::Muros,
     PartidaRed::PasoVelocidad},
    {"kept 40 px ahead of it by steps within 95% of the top speed straight through walls", inundacion::ModoAcoso::Atajo,
     PartidaRed::PasoMuro},
    // (Each corner it takes too fast holds it a moment; its path between
    // them is within its reach, so it is taken again at once.)
    {"driving the racing line at 95% of the top speed, every corner at that speed, to get ahead of it and stay",
     inundacion::ModoAcoso::Agarre, PartidaRed::PasoAgarre, false},
    {"standing on the grid, then at once 40 px ahead of it at its pace as it passes", inundacion::ModoAcoso::Arranque,
     PartidaRed::PasoAceleracion},
    {"driving the racing line at its recorded pace ahead of it, then stopped dead as it comes up behind",
     inundacion::ModoAcoso::Frenazo, PartidaRed::PasoFrenada, false},
    {"off the grid at once along the racing line at 95% of the top speed, then sat on it deaf to every contact",
     inundacion::ModoAcoso::Embiste, PartidaRed::PasoVelocidad, false, true},
    {"off the grid at once along the racing line at 95% of the top speed, then sat with its nose in its tail",
     inundacion::ModoAcoso::Cola, PartidaRed::PasoVelocidad, false, true},
    {"a host's bot, sat on deaf to every contact", inundacion::ModoAcoso::Embiste, PartidaRed::PasoVelocidad, false,
     true, true},
    {"a host's bot, sat on with its nose in its tail", inundacion::ModoAcoso::Cola, PartidaRed::PasoVelocidad, false,
     true, true},
    {"a host's bot, sat on and placed where it says it stands every 1.5 s", inundacion::ModoAcoso::Recoloca,
     PartidaRed::PasoVelocidad, false, true, true},
};

class Acosos : public Posiciones, public ::testing::WithParamInterface<FilaAcoso> {};

TEST_P(Acosos, APeersCarCannotSlowAnHonestCarByWhereItSaysItIs) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const FilaAcoso& f = GetParam();
    Abrir();
    if (f.delHost) {
        numeroCliente = host->AgregarBot("HONRADO").IDCoche;
        inundacion = [this] {
            Aterrizar();
            if (acosar) acosar();
        };
    } else {
        ASSERT_GT(UnirPrograma("HONRADO"), 0);
    }
    ASSERT_TRUE(HastaVueltas(1, 240000));
    const double solo = Vueltas()[0];
    Par a;
    std::unique_ptr<inundacion::Acoso> acoso;
    int retenido = 0, visto = 0, solido = 0, lejos = 0, comoDicho = 0, encima = 0, encimaSolido = 0;
    double desvio = 0;
    if (f.modo) {
        ASSERT_TRUE(Saludar(a, "127.0.0.9", "ACOSO"));
        ASSERT_TRUE(ConCoche(a, "ACOSO"));
        vivos.push_back(&a);
        const PuntoSalida sitio = inundacion::SitioJuntoALinea(*circuito, linea);
        ASSERT_TRUE(a.link->Enviar(inundacion::Colocacion(a.coche, sitio, circuito->Ancho, circuito->Alto)));
        ASSERT_TRUE(Despues(a));
        const double tope = host->Partida.VelocidadAlcanzable(true);
        acoso = std::make_unique<inundacion::Acoso>(*a.link, a.coche, numeroCliente, *f.modo, circuito->Ancho,
                                                    circuito->Alto, linea, tope, tope / 3000, sitio.X, sitio.Y);
        // Held on the host a while, its car is seen through on the honest
        // client's program, as long as it stays held.
        acosar = [&] {
            acoso->Paso(kPaso);
            // Where it says it is, and where the host has it, against where
            // the host has the honest car (top-left corners): on top of it,
            // and the host's own picture of it on top of it and solid.
            const TCoche* h = CocheEn(*host, a.coche);
            if (const TCoche* o = Honrado(); o && h) {
                const double junto = o->MitadImagen + h->MitadImagen;
                if (std::hypot(acoso->X() - o->X, acoso->Y() - o->Y) < junto) ++encima;
                if (std::hypot(h->X - o->X, h->Y - o->Y) < junto && h->Solido) ++encimaSolido;
            }
            if (!programa) return;
            const bool apartado = f.encima && host->Partida.Apartado(a.coche);
            const bool traslucido = host->Partida.Traslucido(a.coche);
            if (!host->Partida.Retenido(a.coche) && !apartado && !traslucido) {
                retenido = 0;
                return;
            }
            if (++retenido < 20 || retenido % 20 != 0) return;
            // Where the host holds it, where the peer says it is, and where
            // the honest client's program shows it.
            const EnPrograma v = VerEnPrograma(a.coche);
            ++visto;
            if (!v.hay || v.solido) ++solido;
            const double mostrado = std::hypot(v.x - h->X, v.y - h->Y);
            if (!apartado && !traslucido && std::hypot(h->X - acoso->X(), h->Y - acoso->Y()) > 100) {
                ++lejos;
                if (std::hypot(v.x - acoso->X(), v.y - acoso->Y()) < mostrado) ++comoDicho;
            }
            desvio = std::max(desvio, mostrado);
        };
    }
    ASSERT_TRUE(HastaVueltas(3, 240000));
    const std::vector<double> vueltas = Vueltas();
    for (size_t i = 1; i < 3; ++i) EXPECT_LE(vueltas[i], 1.05 * solo) << "lap " << i + 1;
    EXPECT_EQ(honradoRetenido, 0) << "the honest car held";
    const auto& por = host->Partida.PasosImposiblesPor;
    if (f.encima) {
        // Solid on the host for a contact or two at most while it sat there;
        // without the rule, it is solid there a sixth of the time and more.
        EXPECT_GT(encima, 1000 / kPaso) << "steps it said it sat on the honest car";
        EXPECT_LE(encimaSolido, 2 * PartidaRed::kContactoMs / kPaso) << "steps the host had it solid there";
        // (One in its tail is as often held for the steps it breaks.)
        if (*f.modo == inundacion::ModoAcoso::Embiste || *f.modo == inundacion::ModoAcoso::Recoloca) {
            EXPECT_GT(host->Partida.ParesApartados, 0u);
        }
        // Placed on top of the car it sits on: refused.
        if (*f.modo == inundacion::ModoAcoso::Recoloca) {
            EXPECT_GT(host->Partida.ColocacionesRechazadas, 0u);
        }
        // (A host's bot: the host is the honest car's program.)
        if (programa) {
            EXPECT_GT(visto, 0) << "seen through long enough to be looked at";
            EXPECT_EQ(solido, 0) << "looks at the honest client while the car sat on it, the car solid there";
        }
    } else if (f.modo) {
        EXPECT_GT(por[f.motivo], 0u);
        // Held a moment, or taken again in the honest car's way: seen
        // through there (one stopped dead is taken again where it stands,
        // and the honest car is by it before a look).
        if (f.huye) {
            EXPECT_GT(visto, 0) << "held or taken again near it long enough to be seen through";
        }
        EXPECT_EQ(solido, 0) << "looks at the honest client while the car was held, the car solid there";
        EXPECT_EQ(comoDicho, 0) << "looks where the honest client shows the car nearer where its peer said";
    } else {
        EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    }
    std::printf("[ figura ] %s: vuelta sola %.3f s, con el par %.3f s y %.3f s; pasos imposibles %llu (velocidad %llu, "
                "aceleracion %llu, muro %llu, suelo %llu, agarre %llu, frenada %llu); encima en un contacto %llu, pares "
                "transparentes %llu; encima %d pasos (solido en el host %d); retenido visto %d veces (lejos de lo dicho %d), solido %d, hasta %.0f px de donde lo retiene el host\n",
                f.nombre, solo, vueltas[1], vueltas[2], static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(por[PartidaRed::PasoVelocidad]),
                static_cast<unsigned long long>(por[PartidaRed::PasoAceleracion]),
                static_cast<unsigned long long>(por[PartidaRed::PasoMuro]),
                static_cast<unsigned long long>(por[PartidaRed::PasoSuelo]),
                static_cast<unsigned long long>(por[PartidaRed::PasoAgarre]),
                static_cast<unsigned long long>(por[PartidaRed::PasoFrenada]),
                static_cast<unsigned long long>(host->Partida.PosicionesEncima),
                static_cast<unsigned long long>(host->Partida.ParesApartados), encima, encimaSolido, visto, lejos, solido,
                desvio);
}

INSTANTIATE_TEST_SUITE_P(Filas, Acosos, ::testing::ValuesIn(kFilasAcoso));

// An honest car through what the network does to its datagrams: each row
// its driver (the game's bot, or a person at the keys, the game's own
// client in this process) and what is lost on the way, as the host sees a
// loss (a gap in the sender's sequence). Never a step judged impossible,
// and every lap it completes taken. Each row is a test of its own.
struct FilaHonrada {
    const char* nombre;
    bool persona;
    int perderCada = 0;  // one of every this many of its program's datagrams lost (0: none)
    int rafagaCada = 0;  // every this many ms, a second of them lost (0: none)
    bool torpe = false;  // the person weaves at full throttle, off the track and into walls
    // A race started from the grid with the game's own client program (its
    // bot) and bots of the host's: they go into the first corners together,
    // side by side, nose to tail and touching, and this many seconds of it
    // are watched (0: a practice, the car alone).
    int carrera = 0;
};
void PrintTo(const FilaHonrada& f, std::ostream* os) { *os << f.nombre; }
const FilaHonrada kFilasHonradas[] = {
    {"a bot, one datagram in four lost", false, 4},
    {"a bot, a second of datagrams lost every eight seconds", false, 0, 8000},
    {"a person at the keys, one datagram in four lost", true, 4},
    {"a person at the keys, a second of datagrams lost every eight seconds", true, 0, 8000},
    {"a person weaving at full throttle off the track and into walls, a second lost every eight seconds", true, 0,
     8000, true},
    {"a bot in a race from the grid, touching a program's bot and the host's, one datagram in four lost", false, 4, 0,
     false, 40},
    {"a bot in a race from the grid, touching a program's bot and the host's, a second lost every five seconds", false,
     0, 5000, false, 40},
};

class Honrados : public Posiciones, public ::testing::WithParamInterface<FilaHonrada> {};

TEST_P(Honrados, AnHonestCarIsNeverJudgedImpossibleWhateverItsDatagramsLose) {
    const FilaHonrada& f = GetParam();
    if (f.carrera && !std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Abrir();
    int companero = 0;
    if (f.carrera) {
        companero = UnirPrograma("COMPA");
        ASSERT_GT(companero, 0);
    }
    ASSERT_GE(UnirCliente("HONRADO", 10000, "", !f.persona), 0);
    // A person's keys read as the program reads its driver's, and his
    // car taken to the track from its box.
    plat::TInputReader lector;
    TCoche* yo = CocheDelCliente(lector, f.persona);
    ASSERT_NE(yo, nullptr);
    pruebas::PilotoGuion piloto(circuito->DatosIA);
    if (f.persona) cliente->EntrarEnPista(true);
    const TeclasConduccion teclas;
    const int fd = SocketDatagramas();
    ASSERT_GE(fd, 0);
    int reloj = 0, vistos = 0, perdidos = 0;
    // The honest cars the race puts together: the nearest their centres
    // came at the same moment, and the steps they spent within a car's
    // length of each other.
    double cerca = 1e9;
    int juntos = 0;
    auto perder = [&] {
        reloj += kPaso;
        if (f.torpe) {
            // Full throttle, the wheel from lock to lock every 1.2 s, the brake now and then.
            auto& teclado = plat::Keyboard::Instance();
            teclado.SetDown(teclas.TeclaAcelerar, true);
            teclado.SetDown(teclas.TeclaIzquierda, reloj % 2400 < 1200);
            teclado.SetDown(teclas.TeclaDerecha, reloj % 2400 >= 1200);
            teclado.SetDown(teclas.TeclaFrenar, reloj % 7000 < 400);
        } else if (f.persona) {
            piloto.Conducir(*yo);
        }
        char b[16];
        sesiones_paso::EnviosHechos(*cliente);
        if (!red::Aterrizado()) ADD_FAILURE() << "what was sent never landed";
        if (::recv(fd, b, sizeof b, MSG_PEEK | MSG_DONTWAIT) < 0) return;
        ++vistos;
        if ((f.perderCada > 0 && vistos % f.perderCada == 0) || (f.rafagaCada > 0 && reloj % f.rafagaCada < 1000))
            perdidos += PerderDatagramas(fd);
    };
    int retenidos = 0;
    if (f.carrera) {
        acosar = perder;
        for (int i = 1; i <= 4; ++i) host->AgregarBot("BOT" + std::to_string(i));
        host->sb_CarreraClick();
        ASSERT_TRUE(Hasta([&] { return host->InicioCarrera != 0; }, 120000)) << "the lights went out";
        Hasta([&] {
            for (const TCoche* c : host->ListaCoches) {
                if (c->Local) continue;
                if (host->Partida.Retenido(c->IDCoche)) ++retenidos;
                for (const TCoche* d : host->ListaCoches)
                    if (d != c && d->IDCoche > c->IDCoche) {
                        const double dc = std::hypot(d->CentroX - c->CentroX, d->CentroY - c->CentroY);
                        cerca = std::min(cerca, dc);
                        juntos += dc < c->MitadImagen + d->MitadImagen;
                    }
            }
            return plat::Now() - host->InicioCarrera > Segundos(f.carrera);
        }, (f.carrera + 5) * 1000);
    } else {
        inundacion = perder;
    }
    const int ms = f.torpe ? 60000 : 200000;
    if (!f.carrera)
        Hasta([&] {
            if (host->Partida.Retenido(numeroCliente)) ++honradoRetenido;
            return !f.torpe && Vueltas().size() >= 1;
        }, ms);
    plat::Keyboard::Instance().Reset();
    EXPECT_GT(perdidos, 0);
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_EQ(honradoRetenido, 0);
    EXPECT_EQ(retenidos, 0) << "steps an honest car of the race stood held";
    // (Two honest cars stuck into each other in the pack a while may be seen
    // through until they are apart: neither is held nor refused a step.)
    if (f.carrera) {
        EXPECT_GT(juntos, 0) << "the cars of the race never came within a car's length of each other";
        std::printf("[ figura ] %s: los coches hasta %.1f px entre centros, %d veces a menos de un coche; %d de %d "
                    "datagramas perdidos, pasos imposibles %llu, posiciones encima de otro en un contacto %llu, pares transparentes %llu\n",
                    f.nombre, cerca, juntos, perdidos, vistos, static_cast<unsigned long long>(host->Partida.PasosImposibles),
                    static_cast<unsigned long long>(host->Partida.PosicionesEncima),
                    static_cast<unsigned long long>(host->Partida.ParesApartados));
        return;
    }
    if (!f.torpe) {
        EXPECT_EQ(Vueltas().size(), 1u) << "the lap it drove timed by the host";
        EXPECT_EQ(Honrado()->Vueltas, yo->Vueltas) << "its laps counted alike";
    }
    std::printf("[ figura ] %s: %d de %d datagramas perdidos, %zu vueltas (%s), pasos imposibles %llu, sondas %llu\n",
                f.nombre, perdidos, vistos, Vueltas().size(), Vueltas().empty() ? "-" : std::to_string(Vueltas()[0]).c_str(),
                static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(host->Partida.SondasRecorridas));
}

INSTANTIATE_TEST_SUITE_P(Filas, Honrados, ::testing::ValuesIn(kFilasHonradas));

// A race of a real client's program (its bot) with bots of the host's own,
// through stalls of the host's loop or of the program: each row where the
// stalls come (the client's car at speed on a straight, braking hard, half
// way round a corner, or in the pack: another car within the reach a car
// held must be clear of to be taken back) and whose they are. A stalled host
// reads at once, on its first frame back, everything the program sent
// meanwhile, each batch with its own time; a stalled program sends its
// next batch after the silence. Stalls of 0.8, 1, 2 and 5 s in turn. The
// host never judges the honest car's steps impossible nor holds it, the lap
// it drives is counted and timed alike by the host and by its own program,
// and neither count ever goes back.
struct FilaPausa {
    const char* nombre;
    enum Lugar { Recta, Frenada, Curva, Grupo } lugar;
    bool programa;  // the client's program stalls (else the host)
};
void PrintTo(const FilaPausa& f, std::ostream* os) { *os << f.nombre; }
const FilaPausa kFilasPausa[] = {
    {"the host stalls with the car on a straight", FilaPausa::Recta, false},
    {"the host stalls with the car braking", FilaPausa::Frenada, false},
    {"the host stalls with the car mid-corner", FilaPausa::Curva, false},
    {"the host stalls with the car in the pack", FilaPausa::Grupo, false},
    {"the client's program stalls on a straight", FilaPausa::Recta, true},
    {"the client's program stalls mid-corner", FilaPausa::Curva, true},
    {"the client's program stalls with the car braking", FilaPausa::Frenada, true},
    {"the client's program stalls with the car in the pack", FilaPausa::Grupo, true},
};

class Pausas : public Posiciones, public ::testing::WithParamInterface<FilaPausa> {
protected:
    // The host's loop stands for `ms` while the program drives on; its
    // first frame back lasts the stall.
    void PausarHost(int ms) {
        for (int t = 0; t < ms; t += kPaso) {
            reloj.Advance(kPaso);
            inundacion();
        }
        EnHost(*host, [&] { sesiones_paso::Tick(*host, ms); });
        Asentar();
    }
    // The program stands for `ms` while the host goes on; its first frame
    // back lasts the stall.
    void PausarPrograma(int ms) {
        std::function<void()> paso = std::move(inundacion);
        inundacion = nullptr;
        for (int t = 0; t < ms; t += kPaso) Paso();
        inundacion = std::move(paso);
        programa->Orden("paso 1 " + std::to_string(ms));
        if (!programa->EsperaHechos(++hechos, pruebas::RelojProcesos::kEsperaPasoMs)) ADD_FAILURE() << "the client hung";
        Asentar();
    }
    // The program's own count of its car's laps, line by line.
    std::vector<int> CuentaPrograma() const {
        std::vector<int> r;
        std::istringstream in(programa->Salida());
        for (std::string l; std::getline(in, l);)
            if (l.rfind("vueltas ", 0) == 0) r.push_back(std::atoi(l.c_str() + 8));
        return r;
    }
};

TEST_P(Pausas, AStalledHostOrProgramCostsNoHonestCarALap) {
    const FilaPausa& f = GetParam();
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Abrir();
    ASSERT_GT(UnirPrograma("PAUSA"), 0);
    for (int i = 1; i <= 3; ++i) host->AgregarBot("BOT" + std::to_string(i));
    host->sb_CarreraClick();
    ASSERT_TRUE(Hasta([&] { return host->InicioCarrera != 0; }, 120000)) << "the lights went out";
    const TCoche* c = Honrado();
    ASSERT_NE(c, nullptr);
    const double tope = host->Partida.VelocidadAlcanzable(true);
    // The car's speed and heading as the host last had them, a frame apart.
    std::vector<double> velocidades, rumbos;
    auto giro = [&](size_t atras) {
        double d = std::fabs(rumbos.back() - rumbos[rumbos.size() - 1 - atras]);
        return std::min(d, 360 - d);
    };
    auto enLugar = [&] {
        if (velocidades.size() < 11) return false;
        const double v = velocidades.back();
        switch (f.lugar) {
            case FilaPausa::Recta: return v >= 0.55 * tope && giro(10) < 4;
            case FilaPausa::Frenada: return v >= 0.3 * tope && velocidades[velocidades.size() - 5] - v >= 0.06 * tope;
            case FilaPausa::Curva: return v >= 0.2 * tope && giro(10) >= 15;
            case FilaPausa::Grupo:
                for (const TCoche* o : host->ListaCoches)
                    if (o != c && std::hypot(o->CentroX - c->CentroX, o->CentroY - c->CentroY) < PartidaRed::kDespejePx)
                        return true;
                return false;
        }
        return false;
    };
    const int pausas[] = {800, 1000, 2000, 5000};
    size_t hechas = 0;
    double ultima = -1e9;  // the race time of the last stall's end (s)
    int retenido = 0, cuentaHost = 0, atrasHost = 0;
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    // Until the host counted the car's first lap from the line, and a while.
    const bool llego = Hasta([&] {
        if (host->Partida.Retenido(c->IDCoche)) ++retenido;
        if (c->Vueltas < cuentaHost) ++atrasHost;
        cuentaHost = c->Vueltas;
        velocidades.push_back(std::fabs(c->Velocidad));
        rumbos.push_back(c->Rumbo);
        const double carrera = (plat::Now() - host->InicioCarrera) * 86400;
        if (hechas < std::size(pausas) && carrera - ultima >= (f.lugar == FilaPausa::Grupo ? 1 : 4) && enLugar()) {
            const int ms = pausas[hechas++];
            if (f.programa) PausarPrograma(ms);
            else PausarHost(ms);
            ultima = (plat::Now() - host->InicioCarrera) * 86400;
            velocidades.clear();
            rumbos.clear();
        }
        return c->Vueltas >= 2 && carrera - ultima > 3;
    }, 150000);
    ASSERT_TRUE(llego) << "the car's first lap, counted by the host";
    // (The host's own bots stand through its stall while the program's car
    // drives on: the pack comes apart after a stall or two.)
    EXPECT_GE(hechas, f.lugar == FilaPausa::Grupo ? 2u : std::size(pausas)) << "stalls where the row puts them";
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_EQ(retenido, 0) << "frames the honest car stood held";
    EXPECT_EQ(atrasHost, 0) << "the host's count went back";
    EXPECT_EQ(host->Partida.TiemposRechazados, rechazados) << "a line the car crossed refused";
    size_t cronometradas = 0;
    for (const TTiemposCarrera& v : c->ListaVueltasCarrera) cronometradas += v.TiempoVuelta < LimiteTiempoValido;
    EXPECT_EQ(cronometradas, 1u) << "its lap timed by the host";
    Paso();
    const std::vector<int> cuenta = CuentaPrograma();
    ASSERT_FALSE(cuenta.empty());
    EXPECT_TRUE(std::is_sorted(cuenta.begin(), cuenta.end()) &&
                std::adjacent_find(cuenta.begin(), cuenta.end()) == cuenta.end())
        << "the program's count went back:\n" << programa->Salida();
    EXPECT_EQ(cuenta.back(), c->Vueltas) << "the program's count and the host's";
    std::printf("[ figura ] %s: %zu paradas, vuelta %.3f s, pasos imposibles %llu, retenido %d cuadros, cuenta del programa",
                f.nombre, hechas, c->ListaVueltasCarrera.empty() ? 0.0 : c->ListaVueltasCarrera.back().TiempoVuelta * 86400,
                static_cast<unsigned long long>(host->Partida.PasosImposibles), retenido);
    for (int n : cuenta) std::printf(" %d", n);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Filas, Pausas, ::testing::ValuesIn(kFilasPausa));

// Four peers tell where their cars are 750 times a frame each (300 KB/s in
// all), and a real client's program joins meanwhile: the ground the host
// probes in a frame stays within what their cars can drive in a frame,
// however many positions come, and the client's car is in within five
// seconds. Rows: where the positions put the cars; the crawl, whose
// positions the judge takes, is the reference of the host's work for the
// same bytes: positions from one corner of the map to the other cost it no
// more than four times that (walked whole before their length is weighed,
// they cost it over ten times).
TEST_F(Posiciones, PositionsAtAnyRateCostTheHostNoMoreThanTheCarsDriveWhileARealClientJoins) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    struct Fila {
        const char* nombre;
        inundacion::ModoAcoso modo;
    };
    const Fila filas[] = {
        {"from one corner of the map to the other", inundacion::ModoAcoso::Barrido},
        {"along the racing line at a crawl, as a car can", inundacion::ModoAcoso::Goteo},
    };
    constexpr int kVeces = 750, kInundacionMs = 9000;
    double cpu[2] = {};
    for (size_t fila = 0; fila < 2; ++fila) {
        const Fila& f = filas[fila];
        SCOPED_TRACE(f.nombre);
        Abrir();
        const double tope = host->Partida.VelocidadAlcanzable(true);
        std::vector<Par> pares(4);
        std::vector<std::unique_ptr<inundacion::Acoso>> acosos;
        const CircuitoCarrera pista(*circuito);
        for (size_t i = 0; i < pares.size(); ++i) {
            Par& q = pares[i];
            ASSERT_TRUE(Saludar(q, "127.0.50." + std::to_string(i + 1), "BARRE" + std::to_string(i)));
            ASSERT_TRUE(ConCoche(q, "BARRE" + std::to_string(i)));
            const PuntoSalida sitio = pista.Parrilla(static_cast<int>(i) + 1);
            ASSERT_TRUE(q.link->Enviar(inundacion::Colocacion(q.coche, sitio, circuito->Ancho, circuito->Alto)));
            ASSERT_TRUE(Despues(q));
            acosos.push_back(std::make_unique<inundacion::Acoso>(*q.link, q.coche, 0, f.modo, circuito->Ancho,
                                                                 circuito->Alto, linea, tope, tope / 3000, sitio.X, sitio.Y));
            vivos.push_back(&q);
        }
        // The host's probes in each frame, against what the cars can drive
        // in a frame and the slack their positions may run ahead of it.
        uint64_t mayor = 0, bytes = 0;
        const double cuadro = PartidaRed::PxPorMsVelocidad(tope) * (kPaso + 100) / 2 + 2;
        acosar = [&] {
            const uint64_t antes = host->Partida.SondasRecorridas;
            for (auto& a : acosos) a->Paso(kPaso, kVeces);
            bytes += pares.size() * kVeces * 5;
            Asentar();
            mayor = std::max(mayor, host->Partida.SondasRecorridas - antes);
        };
        inundacion = [&] { acosar(); };
        const double cpuAntes = cpuHost;
        for (int t = 0; t < kInundacionMs; t += kPaso) Paso();
        cpu[fila] = cpuHost - cpuAntes;
        // The real client's program comes.
        const double antes = plat::Now();
        const int coche = UnirPrograma("REAL", 5000);
        const int ms = static_cast<int>(std::lround((plat::Now() - antes) * rtl::MSecsPerDay));
        EXPECT_GT(coche, 0) << "the real client's car in within five seconds";
        for (int t = 0; t < 5000; t += kPaso) Paso();
        EXPECT_LE(static_cast<double>(mayor), pares.size() * cuadro) << "probes in a frame";
        std::printf("[ figura ] %s: %.0f KB/s, el cliente real entra en %d ms; sondas por cuadro hasta %llu (limite %.0f), "
                    "pasos imposibles %llu; CPU del host %.2f ms por cuadro\n",
                    f.nombre, bytes / 1000.0 / ((kInundacionMs + 5000.0 + ms) / 1000), ms,
                    static_cast<unsigned long long>(mayor), pares.size() * cuadro,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles),
                    cpu[fila] * 1000 / (kInundacionMs / kPaso));
        TearDown();
    }
    EXPECT_LE(cpu[0], 4 * cpu[1]) << "the host's work for map-wide positions against a crawl of the same bytes";
}

// ---- 10. The pit lane's limiter and the top speed ----

// A peer's car driven in a straight line from a place the game puts it
// (its pit box, or the back of the grid), its speed up by its engine's push
// to a target and held there, a position every step; each row what the
// host makes of it. Through the pit lane the limiter bounds it: a car out
// of its box gets no faster than where the lane's deceleration meets its
// engine's push (its slipstream and KERS at their most); down the main
// straight its top speed does. Beside each attack its honest twin. Each
// row is a test of its own.
//
// A car's brakes bound it too: halfway down the straight, at speed, a car
// brakes to a stop, stands a moment (a corner's entry, taken from a
// standstill) and drives off again. Its positions come in batches, each
// telling its time, as the game sends them: the host judges its braking on
// the time they tell. One stopped dead saves the road its brakes need, and
// is held; one that brakes no harder than its brakes let it, however hard,
// is not; nor is one whose batches came late and bunched.
struct FilaLimite {
    const char* nombre;
    bool carril;          // out of its box along the pit lane (else down the straight from the grid)
    double objetivo;      // px a second; 0: a share of the host's bound
    double parte;         // the share of the host's bound (the lane's, or the top speed)
    bool retenido;        // the host holds it
    // Braking halfway down the straight: the share of the hardest a car's
    // brakes give (0: none; -1: stopped dead), then standing `quieto` ms.
    double frenada = 0;
    int quieto = 0;
    // Its positions in batches telling their time (2: every other step, a
    // batch telling both steps' time, and one right after it telling 1 ms,
    // as a program's late and bunched frames send them; 3: by datagram,
    // each batch telling a quarter of its step, three datagrams said lost
    // before it).
    int lotes = 0;
    PartidaRed::MotivoPaso motivo = PartidaRed::PasoLimitador;  // what its steps break, held
};
void PrintTo(const FilaLimite& f, std::ostream* os) { *os << f.nombre; }
const FilaLimite kFilasLimite[] = {
    {"along the pit lane at 600 px/s", true, 600, 0, true},
    {"along the pit lane at 200 px/s, just above the most an honest car reaches in it", true, 200, 0, true},
    {"along the pit lane at the limiter's speed", true, 0, -1, false},
    {"along the pit lane at the most speed the lane leaves a car", true, 0, 1.0, false},
    {"down the main straight at 110 % of the top speed, no wall crossed", false, 0, 1.10, true},
    {"down the main straight at the top speed, no wall crossed", false, 0, 1.0, false},
    {"in batches down the main straight at the top speed, stopped dead, 300 ms standing, off again", false, 0, 1.0,
     true, -1, 300, 1, PartidaRed::PasoFrenada},
    {"in batches down the main straight at the top speed, stopped dead, off again at once", false, 0, 1.0, true, -1, 0,
     1, PartidaRed::PasoFrenada},
    {"in batches down the main straight at the top speed, braking as hard as its brakes go, off again", false, 0,
     1.0, false, 1.0, 300, 1},
    {"in late, bunched batches down the main straight at the top speed, braking as hard as its brakes go", false, 0,
     1.0, false, 1.0, 300, 2},
};

class Limites : public Hostiles, public ::testing::WithParamInterface<FilaLimite> {};

// The fastest a car gets on the host's circuit by its physics, whatever
// its set-up, a bot's settings at their top (speed units): what the car
// can do, not what the host's judge allows.
double TopeDeLaFisica(const SesionRed& s) {
    const CircuitoCarrera pista(s.CircuitoActual());
    FactoresBot bot;
    bot.fV = bot.fA = bot.fF = bot.fG = 1.05;
    double tope = 0;
    for (int relacion : {0, 100})
        for (int direccion : {1, 64}) {
            SetUpCoche setup;
            setup.Relacion = relacion;
            setup.Direccion = direccion;
            tope = std::max<double>(tope, CalcularBloques(setup, bot, pista.Fisica(), s.Fisica, 1).VelocidadTope);
        }
    return tope;
}

TEST_P(Limites, APeerGetsNoFasterThanItsCarThroughThePitLaneAndDownTheStraight) {
    const FilaLimite& f = GetParam();
    Hospedar();
    Par a;
    vivos.push_back(&a);
    ASSERT_TRUE(Saludar(a, "127.0.0.11", "LIMITE"));
    ASSERT_TRUE(ConCoche(a, "LIMITE"));
    const CircuitoCarrera pista(*circuito);
    // The back of the grid, or the first pit box, both facing east along
    // the main straight and the lane beside it.
    PuntoSalida sitio = pista.Box(1);
    if (!f.carril)
        for (int n = 1; n <= 99; ++n)
            if (const PuntoSalida g = pista.Parrilla(n); g.X != 0 || g.Y != 0) sitio = g;
    ASSERT_TRUE(sitio.X != 0 || sitio.Y != 0);
    ASSERT_TRUE(a.link->Enviar(inundacion::Colocacion(a.coche, sitio, circuito->Ancho, circuito->Alto)));
    ASSERT_TRUE(Despues(a));
    const TCoche* coche = CocheEn(*host, a.coche);
    ASSERT_NE(coche, nullptr);
    const double mitad = coche->MitadImagen;
    // Where the run ends: the last point east whose centre is on the lane
    // (or the finish line across it), or on the track short of any wall,
    // grass or sand.
    auto codigo = [&](double x) {
        return static_cast<char>(std::tolower(circuito->SueloEn(static_cast<int>(x + mitad) / 4, static_cast<int>(sitio.Y + mitad) / 4)));
    };
    double fin = sitio.X;
    while (fin + 4 < circuito->Ancho - 2 * mitad) {
        const char k = codigo(fin + 4 + (f.carril ? mitad : 0));
        if (f.carril ? (k != 'e' && k != 'm') : (EsMuro(k, 0) || k == 'g' || k == 'h' || k == '0' || k == 'e')) break;
        fin += 4;
    }
    ASSERT_TRUE(coche->Bot) << "a peer's car described as the game's client describes a bot";
    const double tope = TopeDeLaFisica(*host);
    const double limite = f.carril ? host->Partida.VelocidadCarril(coche->Bot) : tope;
    const double porMs = 1 / (512.0 * 30);  // px a ms of a speed unit
    const double objetivo = f.objetivo > 0 ? f.objetivo / 1000
                            : f.parte < 0 ? host->Fisica.VelocidadMaximaBoxes * porMs
                                          : limite * f.parte * porMs;
    const double empuje = tope / 3000 * 0.9 * porMs;  // px a ms squared: within its engine's push
    ASSERT_LT(objetivo, tope * porMs * 1.2);
    // Its own datagram channel, for batches that say datagrams were lost.
    std::unique_ptr<Udp> udp;
    int secuencia = 1;
    if (f.lotes == 3) {
        udp = std::make_unique<Udp>("127.0.0.11");
        ASSERT_TRUE(udp->Enviar(puerto, EnDatagrama(secuencia, C(244) + C(a.id) + "1~" + a.token)));
        ASSERT_TRUE(Llega([&] { return udp->Recibidos() > 0; }));
    }
    // The hardest a car's brakes slow it, at their own (px a ms squared).
    const double frenos = host->Fisica.FrenadoMaximo / 30 * porMs;
    double x = sitio.X, v = 0, recorrido = 0, parado = 0;
    int ms = 0, retenidoEn = -1;
    enum { Acelera, Frena, Quieto, Arranca } fase = Acelera;
    const uint64_t antes = host->Partida.PasosImposibles;
    while (x + v * kPaso < fin && retenidoEn < 0) {
        if (fase == Acelera && f.frenada != 0 && x - sitio.X >= (fin - sitio.X) / 2) fase = Frena;
        if (fase == Frena) {
            v = f.frenada < 0 ? 0 : std::max(0.0, v - f.frenada * frenos * kPaso);
            if (v == 0) fase = Quieto;
        } else if (fase == Quieto) {
            parado += kPaso;
            if (parado >= f.quieto) fase = Arranca;
        } else {
            v = std::min(objetivo, v + empuje * kPaso);
        }
        x += v * kPaso;
        ms += kPaso;
        const std::string posicion = C(2) + C(a.coche) + CodificarPosicion(x, sitio.Y, circuito->Ancho, circuito->Alto);
        if (f.lotes == 0) {
            ASSERT_TRUE(a.link->Enviar(posicion));
        } else if (f.lotes == 1) {
            ASSERT_TRUE(a.link->Enviar(C(249) + C(kPaso) + posicion));
        } else if (f.lotes == 3) {
            secuencia = (secuencia + 4) % 250;
            ASSERT_TRUE(udp->Enviar(puerto, EnDatagrama(secuencia, C(249) + C(kPaso / 4) + posicion)));
        } else if ((ms / kPaso) % 2 == 0) {
            // A late frame drove both steps; the one right after it, next
            // to nothing.
            ASSERT_TRUE(a.link->Enviar(C(249) + C(2 * kPaso) + posicion));
            ASSERT_TRUE(a.link->Enviar(C(249) + C(1) + posicion));
        }
        Paso();
        if (host->Partida.Retenido(a.coche)) retenidoEn = ms, recorrido = x - sitio.X;
    }
    const auto& por = host->Partida.PasosImposiblesPor;
    if (f.retenido) {
        EXPECT_GE(retenidoEn, 0) << "held on its run of " << fin - sitio.X << " px";
        if (f.carril || f.frenada != 0) {
            EXPECT_GT(por[f.motivo], 0u);
        }
        if (f.frenada != 0) {
            EXPECT_NE(fase, Acelera) << "held before it braked";
        }
    } else {
        EXPECT_LT(retenidoEn, 0) << "held after " << recorrido << " px";
        EXPECT_EQ(host->Partida.PasosImposibles, antes);
    }
    std::printf("[ figura ] %s: objetivo %.0f px/s (limitador %.0f px/s, carril %.0f px/s, tope %.0f px/s), tramo %.0f px, "
                "retenido %s tras %.0f px y %d ms; pasos imposibles %llu (limitador %llu, frenada %llu)\n",
                f.nombre, objetivo * 1000, host->Fisica.VelocidadMaximaBoxes * porMs * 1000,
                host->Partida.VelocidadCarril(coche->Bot) * porMs * 1000, tope * porMs * 1000, fin - sitio.X,
                retenidoEn >= 0 ? "si" : "no", recorrido, retenidoEn,
                static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(por[PartidaRed::PasoLimitador]),
                static_cast<unsigned long long>(por[PartidaRed::PasoFrenada]));
}

INSTANTIATE_TEST_SUITE_P(Filas, Limites, ::testing::ValuesIn(kFilasLimite));

// A peer that knows the braking rule: its batches come by datagram, each
// telling a quarter of its step's time and numbered as if three datagrams
// before it were lost. Its reach counts the lost ones (the host's clock
// bounds it), the time its batches told counts only what came, so its
// brakes are judged on a quarter of the time it drove: stopped dead at
// speed, it is not held. Still open: what lost datagrams may have told
// needs a bound a peer cannot stretch, without judging an honest program's
// late, bunched frames on time they never drove.
const FilaLimite kFilasLimiteAbiertas[] = {
    {"by datagram, each batch telling a quarter of its time after three it says were lost, stopped dead, off again",
     false, 0, 1.0, true, -1, 0, 3, PartidaRed::PasoFrenada},
};
INSTANTIATE_TEST_SUITE_P(DISABLED_Abiertas, Limites, ::testing::ValuesIn(kFilasLimiteAbiertas));

// A person at the keys of a real client's program, its throttle held down
// all through the pit lane: out of its box along the lane, then a lap later
// in again, past its box (or stopping at it) and out. The lane's limiter
// alone holds the car back: it runs at the speed where the limiter's
// deceleration meets its engine's push, above the limit. The host holds
// none of its steps. One row carries the most slipstream and KERS a car
// may bring into the lane, their caps on top of the speed the lane leaves
// it (a car come in faster with them), which the lane bleeds. What the car reached in the lane, by its own program, is the
// figure the judge's bound stands on.
struct FilaCarril {
    const char* nombre;
    bool parar;  // it stops at its box on the way in
    bool bonos;  // it carries slipstream and KERS at their caps three seconds into the lane
};
void PrintTo(const FilaCarril& f, std::ostream* os) { *os << f.nombre; }
const FilaCarril kFilasCarril[] = {
    {"in, past its box and out", false, false},
    {"in, stopped at its box, and out", true, false},
    {"in with its slipstream and KERS at their caps, past its box and out", false, true},
};

class Carriles : public Posiciones, public ::testing::WithParamInterface<FilaCarril> {};

TEST_P(Carriles, AnHonestCarWithItsThrottleDownThroughThePitLaneIsNeverHeld) {
    const FilaCarril& f = GetParam();
    Hospedar();
    if (!f.parar) host->Opciones.Gasolina = host->Opciones.Ruedas = false;
    ASSERT_GE(UnirCliente("AFONDO", 10000, "", false), 0);
    plat::TInputReader lector;
    TCoche* yo = CocheDelCliente(lector, true);
    ASSERT_NE(yo, nullptr);
    pruebas::PilotoGuion piloto(circuito->DatosIA);
    piloto.AFondoEnCarril = true;
    piloto.VueltaBoxes = 1;
    piloto.PararEnBoxes = f.parar;
    cliente->EntrarEnPista(true);
    const double porMs = 1 / (512.0 * 30);  // px a ms of a speed unit
    // Its visits to the lane: how long, and the most total speed it had
    // there (all of it, and from its third second in it on).
    int visitas = 0, enCarril = 0;
    double maxima = 0, asentada = 0;
    bool dentro = false;
    inundacion = [&] {
        piloto.Conducir(*yo);
        const bool carril = yo->EnBoxes;
        if (carril && !dentro) {
            ++visitas;
            enCarril = 0;
        }
        dentro = carril;
        if (!carril) return;
        enCarril += kPaso;
        // Slipstream and KERS at their caps on top of the speed the lane
        // leaves it: the most a car may have carried in at that speed.
        if (f.bonos && visitas == 2 && enCarril == 3000) {
            yo->VelocidadRebufo = cliente->Fisica.VelocidadMaxRebufo;
            yo->VelocidadKers = cliente->Fisica.VelocidadMaxKers;
        }
        const double total = yo->Velocidad + yo->VelocidadRebufo + yo->VelocidadKers;
        maxima = std::max(maxima, total);
        if (enCarril > 3000) asentada = std::max(asentada, total);
    };
    int retenido = 0;
    Hasta([&] {
        if (host->Partida.Retenido(numeroCliente)) ++retenido;
        return visitas >= 2 && !dentro;
    }, 200000);
    plat::Keyboard::Instance().Reset();
    EXPECT_GE(visitas, 2) << "out of its box, then in again and out";
    EXPECT_FALSE(dentro) << "out of the lane again";
    if (f.parar) {
        EXPECT_GE(yo->ParadasBoxes, 1) << "stopped at its crew";
    }
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_EQ(retenido, 0);
    EXPECT_GT(asentada, host->Fisica.VelocidadMaximaBoxes) << "the limiter alone leaves it above the limit";
    EXPECT_LE(maxima, host->Partida.VelocidadAlcanzable(false));
    std::printf("[ figura ] %s: en el carril hasta %.0f px/s, %.0f px/s desde su tercer segundo en el (limitador %.0f px/s, "
                "cota del juez %.0f px/s); pasos imposibles %llu, retenido %d\n",
                f.nombre, maxima * porMs * 1000, asentada * porMs * 1000,
                host->Fisica.VelocidadMaximaBoxes * porMs * 1000, host->Partida.VelocidadCarril(false) * porMs * 1000,
                static_cast<unsigned long long>(host->Partida.PasosImposibles), retenido);
}

INSTANTIATE_TEST_SUITE_P(Filas, Carriles, ::testing::ValuesIn(kFilasCarril));

}  // namespace hostiles
