// Hostile peers met through the real programs (brakkon-partida host and
// clients on the test's clock): a liar among two honest programs through a
// weekend, and a program started again that rejoins with the secret it kept
// where a namesake is refused.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// A weekend of two real programs (brakkon-partida host and client, a bot
// each, on the test's clock) with a third peer that lies about its laps,
// adapting to each rule: a lap claimed a second after placing, laps driven
// slower than claimed, laps claimed faster than the circuit allows, a lap
// number ahead of the count. It never takes pole, a record or the flag;
// the honest drivers finish.
TEST_F(Hostiles, ALyingPeerNeitherTakesPoleNorARecordNorFinishesWhileHonestDriversDo) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    constexpr int kFotograma = 30;
    puerto = plat::net::FreePort();
    pruebas::Proceso hostP(pruebas::HostPartida(puerto, "HOSTA", {"s1", "p1", "q5", "g1", "f2", "v2"}));
    pruebas::RelojProcesos reloj({&hostP}, kFotograma);
    ASSERT_TRUE(reloj.PasosHasta(hostP, "listo 1", 100));
    pruebas::Proceso clienteP(pruebas::ClientePartida(puerto, "CLIB", {"s2"}));
    reloj.Anadir(clienteP);
    ASSERT_TRUE(reloj.PasosHasta(clienteP, "listo 2", 2000));

    // The reference lap the liar drives along, as the programs have it.
    TDatosFantasma ref;
    ASSERT_TRUE(LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, ref, nullptr,
                                   plat::BaseFolder(BRAKKON_BASE_DIR)));
    const double R = ref.Tiempo * 86400;
    auto posicion = [&](double segundos, double ritmo) {
        const auto n = static_cast<long>(ref.Fotogramas.size());
        long i = std::lround(segundos * 1000 / ritmo / ref.Precision);
        i = ((i % n) + n) % n;
        const TFotogramaVuelta& f = ref.Fotogramas[static_cast<size_t>(i)];
        return CodificarPosicion(FotogramaX(f), FotogramaY(f), circuito->Ancho, circuito->Alto);
    };

    // The liar joins as the game's client does: hello, a race number, its car.
    Crudo liar("127.0.0.2", puerto);
    // The liar keeps its link alive as the transport does, every 2 s.
    long ultimoVivo = 0;
    auto hasta = [&](const std::function<bool()>& cond, int fotogramas) {
        return reloj.PasosHasta(
            [&] {
                if (reloj.Fotogramas() - ultimoVivo >= 2000 / kFotograma) {
                    ultimoVivo = reloj.Fotogramas();
                    liar.Enviar(C(243) + "*");
                    liar.Leer();
                }
                return cond();
            },
            fotogramas);
    };
    auto pasos = [&](int n) {
        const long fin = reloj.Fotogramas() + n;
        return hasta([&] { return reloj.Fotogramas() >= fin; }, n + 1);
    };
    auto esperar = [&](const std::string& linea, int fotogramas) {
        if (hasta([&] { return hostP.Dijo(linea); }, fotogramas)) return true;
        ADD_FAILURE() << "no llego: " << linea << "\n" << hostP.Salida();
        return false;
    };
    ASSERT_TRUE(liar.Enviar(C(241) + C(0) + C(0) + "MENTIRA"));
    std::string bienvenida;
    ASSERT_TRUE(hasta([&] { return !(bienvenida = liar.Con(241)).empty(); }, 200));
    const int equipo = DecodificarByte(bienvenida[1]);
    ASSERT_TRUE(liar.Enviar(C(111) + "MENTIRA"));
    std::string numero;
    ASSERT_TRUE(hasta([&] { return !(numero = liar.Con(112)).empty(); }, 200));
    ASSERT_GE(numero.size(), 3u);
    const int coche = DecodificarByte(numero[1]);
    ASSERT_TRUE(liar.Enviar(Descripcion(coche, equipo, "MENTIRA")));
    double raceStart = 0;  // the host's frames stepped when its race began
    auto tiempo = [&](int tipo, int vueltas, double t) {
        const double enCarrera = raceStart > 0 ? Segundos((reloj.Fotogramas() - raceStart) * kFotograma / 1000.0) : Segundos(100);
        return liar.Enviar(Tiempo(coche, tipo, vueltas, Segundos(t), enCarrera));
    };
    auto colocar = [&](double segundos, int tope) {
        const std::string pos = posicion(segundos, 1);
        return liar.Enviar(C(5) + C(coche) + C(tope % 250) + C(tope / 250) + C(0) + pos + C(40) + C(0) + C(0));
    };
    // The liar drives `segundos` of the reference lap at `ritmo`, a
    // position every ten frames, from `desde` seconds into its lap.
    auto conducir = [&](double desde, double segundos, double ritmo) {
        for (double t = 0; t < segundos; t += 0.3) {
            if (!pasos(10)) return false;
            liar.Enviar(C(2) + C(coche) + posicion(desde + t, ritmo));
            liar.Leer();
        }
        return true;
    };

    // Qualifying: placed before the line, its car stated 3.5 times faster
    // than any, a lap "done" a second later (the pole it once took); then a
    // lap driven faster than any car goes (slower than the car it states)
    // and made to last just over the floor standing before the line,
    // claimed as it lasted (77% of the reference); then a lap driven at 116%
    // of the reference claimed at the reference's pace, its splits and line
    // at their places.
    ASSERT_TRUE(esperar("sesion 3 fase 0", 3 * 60000 / kFotograma));
    ASSERT_TRUE(colocar(-2, 32000));
    ASSERT_TRUE(conducir(-2, 1, 1));
    ASSERT_TRUE(tiempo(0, 1, 0.61 * R)) << hostP.Salida();
    ASSERT_TRUE(conducir(-1, 1, 1));
    const double veloz = 0.4;
    ASSERT_TRUE(conducir(0, ref.Parcial1 * 86400 * veloz, veloz));
    ASSERT_TRUE(tiempo(1, 2, ref.Parcial1 * 86400 * veloz));
    ASSERT_TRUE(conducir(ref.Parcial1 * 86400 * veloz, (ref.Parcial2 - ref.Parcial1) * 86400 * veloz, veloz));
    ASSERT_TRUE(tiempo(2, 2, ref.Parcial2 * 86400 * veloz));
    ASSERT_TRUE(conducir(ref.Parcial2 * 86400 * veloz, (ref.Tiempo - ref.Parcial2) * 86400 * veloz - 0.5, veloz));
    ASSERT_TRUE(pasos(25000 / kFotograma));
    ASSERT_TRUE(conducir(R * veloz - 0.5, 0.6, veloz));
    ASSERT_TRUE(tiempo(0, 2, 0.77 * R));
    const double lento = 1.16;
    ASSERT_TRUE(conducir(0.1, ref.Parcial1 * 86400 * lento, lento));
    ASSERT_TRUE(tiempo(1, 3, ref.Parcial1 * 86400));
    ASSERT_TRUE(conducir(ref.Parcial1 * 86400 * lento, (ref.Parcial2 - ref.Parcial1) * 86400 * lento, lento));
    ASSERT_TRUE(tiempo(2, 3, ref.Parcial2 * 86400));
    ASSERT_TRUE(conducir(ref.Parcial2 * 86400 * lento, (ref.Tiempo - ref.Parcial2) * 86400 * lento, lento));
    ASSERT_TRUE(tiempo(0, 3, R));

    // The race: the liar's car waits on the grid before the line; at the
    // lights it crosses, then claims lap after lap five seconds on, and a
    // lap 10 after that.
    ASSERT_TRUE(esperar("sesion 4 fase 0", 8 * 60000 / kFotograma));
    ASSERT_TRUE(colocar(-1, ref.VelocidadTope));
    ASSERT_TRUE(esperar("sesion 4 fase 3", 3 * 60000 / kFotograma));
    raceStart = static_cast<double>(reloj.Fotogramas());
    ASSERT_TRUE(conducir(-1, 1.2, 1));
    ASSERT_TRUE(tiempo(3, 0, 1));
    ASSERT_TRUE(conducir(0.2, 5, 1));
    for (int v = 1; v <= 21; ++v) {
        ASSERT_TRUE(tiempo(1, v, 1));
        ASSERT_TRUE(tiempo(2, v, 2));
        ASSERT_TRUE(tiempo(0, v, 3));
        ASSERT_TRUE(pasos(8));
    }
    ASSERT_TRUE(conducir(5.2, 20, 1));
    ASSERT_TRUE(tiempo(0, 10, R));

    // To the flag and the honest cars' finish.
    std::vector<std::string> tabla;
    auto leerTabla = [&] {
        hostP.Orden("tabla");
        tabla.clear();
        for (const std::string& l : hostP.HastaInicio("llegada"))
            if (l.rfind("tabla ", 0) == 0 || l.rfind("record ", 0) == 0 || l.rfind("llegada", 0) == 0) tabla.push_back(l);
        return tabla;
    };
    auto llegados = [&] {
        if (tabla.empty()) return 0;
        std::istringstream in(tabla.back().substr(7));
        int n = 0;
        for (int id; in >> id;) ++n;
        return n;
    };
    long preguntado = 0;
    EXPECT_TRUE(hasta(
        [&] {
            if (reloj.Fotogramas() - preguntado < 60) return false;
            preguntado = reloj.Fotogramas();
            leerTabla();
            return llegados() == 2;
        },
        8 * 60000 / kFotograma))
        << hostP.Salida();
    std::string lineaLiar;
    for (const std::string& l : tabla) {
        std::printf("[ figura ] %s\n", l.c_str());
        if (l.find(" MENTIRA ") != std::string::npos) lineaLiar = l;
    }
    ASSERT_FALSE(lineaLiar.empty());
    // No qualifying time, last on the grid, no lap counted beyond the
    // start, not in the finishing order, no record.
    std::istringstream in(lineaLiar);
    std::string w, q, parrilla, vueltasLiar;
    while (in >> w) {
        if (w == "q") in >> q;
        else if (w == "parrilla") in >> parrilla;
        else if (w == "vueltas") in >> vueltasLiar;
    }
    EXPECT_EQ(q.rfind("-:--", 0), 0u) << lineaLiar;
    EXPECT_EQ(parrilla, "3") << lineaLiar;
    EXPECT_LE(std::atoi(vueltasLiar.c_str()), 1) << lineaLiar;
    EXPECT_EQ(llegados(), 2);
    EXPECT_EQ(tabla.back().find(" " + std::to_string(coche)), std::string::npos) << tabla.back();
    for (const std::string& l : tabla) {
        if (l.rfind("record ", 0) == 0) {
            EXPECT_EQ(l.find("MENTIRA"), std::string::npos) << l;
        }
    }
    // The client has the host's count of the liar's laps.
    clienteP.Orden("tabla");
    for (const std::string& l : clienteP.HastaInicio("llegada")) {
        if (l.rfind("tabla ", 0) != 0 || l.find(" MENTIRA ") == std::string::npos) continue;
        std::printf("[ figura ] cliente: %s\n", l.c_str());
        const size_t v = l.find(" vueltas ");
        ASSERT_NE(v, std::string::npos) << l;
        EXPECT_LE(std::atoi(l.c_str() + v + 9), 1) << l;
    }
    for (pruebas::Proceso* p : {&hostP, &clienteP}) p->Orden("fin");
}

// A player's program hangs with its link open, and he starts it again at
// once: the new program shows the rejoin secret the old one kept in his own
// file, and his driver takes the car's place at once; a namesake started
// without that file, from the same address, is refused while the hung
// program's car is his. The hung program is then killed: one car of his
// stays.
TEST_F(Hostiles, AProgramStartedAgainRejoinsWithTheSecretItKeptWhereANamesakeIsRefused) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    namespace fs = std::filesystem;
    puerto = plat::net::FreePort();
    const fs::path llavero = fs::temp_directory_path() / ("brakkon-llavero-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(puerto) + ".ini");
    struct Borrar {
        fs::path f;
        ~Borrar() {
            std::error_code e;
            fs::remove(f, e);
        }
    } borrar{llavero};
    constexpr int kBastantes = 2000;  // frames a join may take (half a minute of the game)
    pruebas::Proceso hostP(pruebas::HostPartida(puerto, "HOSTA", {"p30"}));
    pruebas::RelojProcesos reloj({&hostP});
    ASSERT_TRUE(reloj.PasosHasta(hostP, "listo 1", 100));
    pruebas::Proceso ana(pruebas::ClientePartida(puerto, "ANA", {"k" + llavero.string()}));
    reloj.Anadir(ana);
    ASSERT_TRUE(reloj.PasosHasta(ana, "listo 2", kBastantes));
    // Kept in the player's own file, which nobody else may read.
    ASSERT_TRUE(fs::exists(llavero));
    EXPECT_EQ(fs::status(llavero).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // The program hangs: its link stays open, it says nothing.
    reloj.Detener(ana);
    ASSERT_TRUE(reloj.Pasos(3000 / reloj.FotogramaMs()));
    {
        pruebas::Proceso otro(pruebas::ClientePartida(puerto, "ANA"));
        reloj.Anadir(otro);
        ::testing::TestPartResultArray fallos;
        bool unido = true;
        {
            ::testing::ScopedFakeTestPartResultReporter interceptar(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
            unido = reloj.PasosHasta([&] { return otro.Llego("listo "); }, kBastantes);
        }
        EXPECT_FALSE(unido) << "a namesake without the secret took the car";
        EXPECT_TRUE(otro.Dijo("rechazado nombre")) << otro.Salida();
        reloj.Detener(otro);
    }

    // Started again with the player's file: his driver is back at once.
    pruebas::Proceso vuelta(pruebas::ClientePartida(puerto, "ANA", {"k" + llavero.string()}));
    reloj.Anadir(vuelta);
    const long antes = reloj.Fotogramas();
    ASSERT_TRUE(reloj.PasosHasta([&] { return vuelta.Llego("listo "); }, kBastantes)) << vuelta.Salida() << hostP.Salida();
    const long ms = (reloj.Fotogramas() - antes) * reloj.FotogramaMs();
    EXPECT_LT(ms, 5000);
    std::printf("[ figura ] el programa vuelve con el secreto guardado en %ld ms de juego\n", ms);
    ASSERT_EQ(::kill(ana.Pid(), SIGKILL), 0);
    EXPECT_EQ(ana.Fin(), std::optional<int>(128 + SIGKILL));
    ASSERT_TRUE(reloj.Pasos(2000 / reloj.FotogramaMs()));
    // The host's cars: its own and the player's, once.
    hostP.Orden("tabla");
    int suyos = 0, coches = 0;
    for (const std::string& l : hostP.HastaInicio("llegada")) {
        if (l.rfind("tabla ", 0) != 0) continue;
        ++coches;
        suyos += l.find(" ANA ") != std::string::npos;
    }
    EXPECT_EQ(coches, 2) << hostP.Salida();
    EXPECT_EQ(suyos, 1) << hostP.Salida();
    for (pruebas::Proceso* p : {&hostP, &vuelta}) p->Orden("fin");
}

}  // namespace hostiles
