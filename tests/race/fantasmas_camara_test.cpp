// Ghosts on the race screen: the camera walks through cars and ghosts, a
// ghost of no car shows its telemetry, a finished car drives on as a ghost of
// the reference lap, a faster lap takes over the circuit's reference ghost
// and record; and the informative boards taking turns at the timing points.
#include <gtest/gtest.h>

#include <memory>

#include "engine/comun/textos.h"
#include "engine/sprites/fantasma_sprite.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "race/informacion/panel_tv.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

constexpr double kSegundo = 1.0 / 86400;

TVuelta Vuelta(double segundos, bool penalizada = false) {
    TVuelta v;
    v.TiempoVuelta = segundos * kSegundo;
    v.TiempoParcial1 = segundos / 3 * kSegundo;
    v.TiempoParcial2 = 2 * segundos / 3 * kSegundo;
    v.TiempoSector2 = v.TiempoSector3 = segundos / 3 * kSegundo;
    v.VueltaPenalizada = penalizada;
    return v;
}

// A lap of frames along a straight line, 100 px apart, at a fixed speed.
TListaFotogramas Recta(int n, int velocidad) {
    TListaFotogramas l;
    const TEscalasFotograma escalas{1000, 20000, 0, 0, false};
    for (int i = 0; i < n; ++i) {
        TEstadoFotograma e;
        e.X = 500 + 100.0 * i;
        e.Y = 700;
        e.Velocidad = velocidad;
        l.push_back(CodificarFotograma(e, escalas));
    }
    return l;
}


TSpriteFantasma& Fantasma(SesionPrincipal& s, int idCoche, const std::string& piloto) {
    auto* g = new TSpriteFantasma(&s.Motor, s.EntornoSpritesPista);
    g->IDCoche = idCoche;
    g->Datos.Piloto = piloto;
    g->Datos.Precision = 90;
    g->Datos.Fotogramas = Recta(20, 3000);
    g->Width = g->Height = 40;
    return *g;
}

TEST(CamaraFantasmas, TheWalkTakesTheGhostsAfterTheCarsAndAGhostOfACarBringsItsCar) {
    SesionPrueba s(2);
    s.EnPantallaCarrera = true;
    s.Pantalla.VerOSD = true;
    TCoche& a = *s.ListaCoches[0];
    TCoche& b = *s.ListaCoches[1];
    for (TCoche* c : s.ListaCoches) c->Visible = true;
    TSpriteFantasma& referencia = Fantasma(s, 0, "REFERENCIA");
    TSpriteFantasma& deB = Fantasma(s, b.IDCoche, "B");
    a.Seguido = true;
    s.SpriteCamara = &a;

    struct Paso {
        const char* que;
        TCoche* coche;             // the car the camera's car pointer holds
        TSpriteFantasma* fantasma; // the ghost followed
        bool telemetria;           // the ghost board shows
    } pasos[] = {
        {"the next car", &b, nullptr, false},
        {"the reference ghost: no car, its telemetry", nullptr, &referencia, true},
        {"the finished car's ghost: its car", &b, &deB, false},
        {"round to the first car", &a, nullptr, false},
    };
    for (const Paso& p : pasos) {
        s.CambiarCocheCamara(true);
        EXPECT_EQ(s.SpriteCamara, p.coche) << p.que;
        EXPECT_EQ(s.FantasmaSeguido(), p.fantasma) << p.que;
        EXPECT_EQ(s.Pantalla.PanelTV.Tipo == PanelTelemetriaFantasma, p.telemetria) << p.que;
        // Only the new target carries the flag.
        EXPECT_EQ(referencia.SeguidoPorCamara, p.fantasma == &referencia) << p.que;
        EXPECT_EQ(deB.SeguidoPorCamara, p.fantasma == &deB) << p.que;
        EXPECT_EQ(a.Seguido, p.coche == &a && !p.fantasma) << p.que;
        EXPECT_EQ(b.Seguido, p.coche == &b && !p.fantasma) << p.que;
    }
    // Backwards from the first car: the last entry of the walk, a ghost.
    s.CambiarCocheCamara(false);
    EXPECT_EQ(s.FantasmaSeguido(), &deB);
}

TEST(CamaraFantasmas, TheFollowedGhostCarriesTheViewAndItsEndMovesTheCameraOn) {
    SesionPrueba s(1);
    s.EnPantallaCarrera = true;
    s.Circuito = plat::Surface(4000, 3000, 32);
    s.AnchoVista = 1024, s.AltoVista = 768;
    TCoche& coche = *s.ListaCoches[0];
    coche.Visible = true;
    TSpriteFantasma& g = Fantasma(s, 0, "REFERENCIA");
    g.X = 2000, g.Y = 1500;
    g.Datos.Fotogramas.resize(3);  // ends after its third frame
    g.SeguidoPorCamara = true;
    s.FantasmaCamara = &g;
    // The ghost's own step centres the view on it.
    s.Motor.Move(30);
    EXPECT_DOUBLE_EQ(s.Motor.X, 512 - (g.X + 20));
    EXPECT_DOUBLE_EQ(s.Motor.Y, 384 - (g.Y + 20));
    // At its end the camera goes on to the car, and nothing points at the freed ghost.
    for (int i = 0; i < 10 && s.FantasmaSeguido(); ++i) {
        s.Motor.Move(90);
        s.Motor.Dead();
    }
    EXPECT_EQ(s.FantasmaSeguido(), nullptr);
    EXPECT_EQ(s.FantasmaCamara, nullptr);
    EXPECT_EQ(s.SpriteCamara, &coche);
    EXPECT_TRUE(coche.Seguido);
}

TEST(CamaraFantasmas, TheGhostBoardReadsTheGhostsFrameWithItsDrsState) {
    struct Caso {
        bool hayDRS, abierto, disponible, activado;
        int meteo, sesion;
        const char* drs;
    } casos[] = {
        {false, true, true, true, 0, SesionPracticas, "0"},
        {true, true, true, false, 100, SesionPracticas, "3"},
        {true, false, true, false, 100, SesionPracticas, "4"},
        {true, false, false, true, 65, SesionPracticas, "1"},
        {true, false, false, true, 64, SesionCarreraEnCurso, "2"},
        {true, false, false, false, 0, SesionCarreraEnCurso, "1"},
        {true, false, false, false, 0, SesionFinalizada, "1"},
        {true, false, false, false, 0, SesionContrareloj, "2"},
    };
    for (const Caso& c : casos) {
        SesionPrueba s(0);
        TSpriteFantasma& g = Fantasma(s, 0, "ana lopez");
        g.Datos.Escuderia = "rojos";
        g.Acelerador = 128, g.Freno = 0, g.Velocidad = 3456;
        g.TieneKers = true, g.EnergiaKers = 700, g.KersPulsado = false;
        g.DRSAbierto = c.abierto, g.DRSDisponible = c.disponible, g.DRSActivado = c.activado;
        s.HayDRS = c.hayDRS;
        s.ValorMeteo = c.meteo;
        s.TipoSesion = c.sesion;
        EXPECT_TRUE(s.LineasTelemetriaFantasma().empty()) << "no ghost followed";
        s.FantasmaCamara = &g;
        const std::vector<std::string> esperado{"Ana lopez", "Rojos", "128", "0", "3456", c.drs, "1", "700", "0"};
        EXPECT_EQ(s.LineasTelemetriaFantasma(), esperado) << c.drs << " " << c.meteo << " " << c.sesion;
    }
}

// A race of two local drivers on a circuit whose reference lap is known.
struct CarreraConReferencia {
    std::unique_ptr<TCircuito> circuito = CircuitoPropio();
    SesionPrueba s{*circuito, 0};
    TCoche& uno = s.AgregarHumano("UNO");
    TCoche& dos = s.AgregarHumano("DOS");
    CarreraConReferencia() {
        s.CircuitoModificable(*circuito);
        circuito->DatosFantasma.Circuito = circuito->Directorio;
        circuito->DatosFantasma.Piloto = "REF";
        circuito->DatosFantasma.Tiempo = 80 * kSegundo;
        circuito->DatosFantasma.Precision = 90;
        circuito->DatosFantasma.VelocidadTope = 1000;
        circuito->DatosFantasma.Fotogramas = Recta(10, 3000);
        s.TipoSesion = SesionCarreraEnCurso;
        s.VueltasCarrera = 1;
        s.InicioCarrera = 45000;
        s.Pantalla.VerOSD = true;
        uno.X = 300, uno.Y = 700, uno.Velocidad = 1000;
    }
    bool Vuelta(TCoche& c, double t) {
        c.UltimoTiempoLinea = t * kSegundo;
        return s.VueltaCompletada(pruebas::Vuelta(90), c);
    }
};

TEST(FantasmaLlegada, AFinishedCarDrivesOnAsAGhostJoiningTheReferenceLap) {
    CarreraConReferencia r;
    r.uno.Seguido = true;
    r.s.SpriteCamara = &r.uno;
    r.Vuelta(r.uno, 10);
    EXPECT_TRUE(r.s.Motor.SpritesOf<TSpriteFantasma>().empty()) << "no finish yet";
    EXPECT_TRUE(r.Vuelta(r.uno, 100));
    auto fantasmas = r.s.Motor.SpritesOf<TSpriteFantasma>();
    ASSERT_EQ(fantasmas.size(), 1u);
    TSpriteFantasma& g = *fantasmas[0];
    EXPECT_EQ(g.IDCoche, r.uno.IDCoche);
    EXPECT_EQ(g.Datos.Piloto, "REF");
    EXPECT_EQ(g.Z, 7);
    EXPECT_EQ(g.Datos.Transcurrido, -180) << "two frame intervals before its first frame";
    EXPECT_DOUBLE_EQ(g.X, 300);
    // It drifts into the third frame (x 700) over six intervals.
    EXPECT_DOUBLE_EQ(g.PasoX, (700.0 - 300.0) / (6 * 90));
    EXPECT_DOUBLE_EQ(g.PasoY, 0);
    EXPECT_EQ(r.s.FantasmaSeguido(), &g) << "the camera followed the car";
    EXPECT_FALSE(r.uno.Seguido) << "the ghost carries the view now";
    // The second car home makes its own ghost, not followed; a later crossing none.
    EXPECT_TRUE(r.Vuelta(r.dos, 101));
    EXPECT_EQ(r.s.Motor.SpritesOf<TSpriteFantasma>().size(), 2u);
    EXPECT_EQ(r.s.FantasmaSeguido(), &g);
    EXPECT_TRUE(r.Vuelta(r.dos, 190));
    EXPECT_EQ(r.s.Motor.SpritesOf<TSpriteFantasma>().size(), 2u);
}

TEST(FantasmaLlegada, NoGhostFromAnotherCircuitsLapOrOnADedicatedServer) {
    for (int caso = 0; caso < 2; ++caso) {
        CarreraConReferencia r;
        if (caso == 0) r.circuito->DatosFantasma.Circuito = "OTRO";
        if (caso == 1) r.s.EsServidorDedicado = true;
        r.Vuelta(r.uno, 10);
        EXPECT_TRUE(r.Vuelta(r.uno, 100));
        EXPECT_TRUE(r.s.Motor.SpritesOf<TSpriteFantasma>().empty()) << caso;
    }
}

TEST(FantasmaReferencia, AFasterCleanLapOfALocalDriverTakesOverTheCircuitsGhostAndRecord) {
    struct Caso {
        const char* que;
        double segundos;
        bool bot, infraccion, penalizada;
        bool toma;
    } casos[] = {
        {"faster", 79, false, false, false, true},
        {"as fast", 80, false, false, false, true},
        {"slower", 81, false, false, false, false},
        {"an infraction on the lap", 70, false, true, false, false},
        {"a lap that broke the rules", 70, false, false, true, false},
        {"a bot's", 70, true, false, false, false},
        {"an hour or more", 3700, false, false, false, false},
    };
    for (const Caso& c : casos) {
        CarreraConReferencia r;
        r.s.TipoSesion = SesionPracticas;
        TCoche& coche = c.bot ? r.s.AgregarBot("BOT") : r.uno;
        coche.VueltaInvalida = c.infraccion;
        coche.SetUpRelacion = 50, coche.SetUpDireccion = 1, coche.SetUpABS = 64, coche.SetUpTraccion = 33;
        coche.GasolinaInicial = 42, coche.SetUpValorKers = 7;
        r.s.VueltaCompletada(Vuelta(c.segundos, c.penalizada), coche);
        const TDatosFantasma& f = r.circuito->DatosFantasma;
        EXPECT_EQ(f.Piloto == coche.Nombre, c.toma) << c.que;
        if (!c.toma) continue;
        EXPECT_DOUBLE_EQ(f.Tiempo, c.segundos * kSegundo) << c.que;
        // The percentages are cut: (64 - 1) -> 100, (64 - 64) -> 0, (64 - 33) / 63 -> 49.2 -> 49.
        EXPECT_EQ(f.SetUp, "050100000049042007") << c.que;
    }
}

TEST(RecordCircuito, TheRecordIsWrittenIntoTheCircuitInPlayOnlyWhenItMayBe) {
    for (bool modificable : {false, true}) {
        auto circuito = CircuitoPropio();
        circuito->TiempoVueltaRapida = 100 * kSegundo;
        const std::string autor = circuito->AutorVueltaRapida;
        SesionPrueba s(*circuito, 0);
        if (modificable) s.CircuitoModificable(*circuito);
        s.TipoSesion = SesionPracticas;
        TCoche& c = s.AgregarHumano("ANA");
        s.VueltaCompletada(Vuelta(90), c);
        EXPECT_DOUBLE_EQ(circuito->TiempoVueltaRapida, (modificable ? 90 : 100) * kSegundo);
        EXPECT_EQ(circuito->AutorVueltaRapida, modificable ? "ANA" : autor);
        // Another circuit than the one in play is never taken as writable.
        TCircuito& otro = *CircuitoPropio().release();
        s.CircuitoModificable(otro);
        EXPECT_EQ(s.CircuitoEscribible(), modificable ? circuito.get() : nullptr);
        delete &otro;
    }
}

// Which board each of eight timing points brings, with a board never
// showing at the moment (each is taken down before the next point): "-"
// none, "p" positions, "s" pit stops, "d" the car against the one ahead,
// "c" the one behind against it.
std::string Rotacion(std::array<int, 4> frecuencias, bool paradas, int posicion) {
    SesionPrueba s(3);
    s.FrecuenciaPanelesTV = frecuencias;
    s.Opciones.Gasolina = s.Opciones.Ruedas = paradas;
    TCoche& c = *s.ListaCoches[static_cast<size_t>(posicion - 1)];
    std::string r;
    for (int i = 0; i < 8; ++i) {
        s.RotarPanelesInformacion(c);
        PanelTVCarrera& tv = s.Pantalla.PanelTV;
        switch (tv.Tipo) {
            case PanelNinguno: r += '-'; break;
            case PanelPosiciones: r += 'p'; break;
            case PanelParadas: r += 's'; break;
            case PanelComparacion: r += tv.Lineas.size() > 4 && tv.Lineas[4] == Capitalizar(c.Nombre) ? 'd' : 'c'; break;
            default: r += '?'; break;
        }
        tv.Tipo = PanelNinguno;
    }
    return r;
}

TEST(RotacionPaneles, EachBoardComesAtItsOwnFrequencyPerCar) {
    struct Caso {
        std::array<int, 4> frecuencias;  // positions, pit stops, differences, comparison
        bool paradas;                    // fuel or tyre wear on
        int posicion;
        const char* tableros;
    } casos[] = {
        {{5, 0, 0, 0}, true, 2, "----p---"},
        {{0, 0, 0, 0}, true, 2, "--------"},
        // The comparison's count only moves when the positions board is not due.
        {{2, 0, 0, 3}, false, 2, "-p-pcp-p"},
        {{0, 2, 0, 0}, true, 2, "-s-s-s-s"},
        {{0, 2, 0, 0}, false, 2, "--------"},
        {{0, 0, 2, 0}, false, 2, "-d-d-d-d"},
        // The leader's difference board is the second car against it.
        {{0, 0, 2, 0}, false, 1, "-c-c-c-c"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Rotacion(k.frecuencias, k.paradas, k.posicion), k.tableros)
            << k.frecuencias[0] << k.frecuencias[1] << k.frecuencias[2] << k.frecuencias[3] << " " << k.paradas;
}

TEST(RotacionPaneles, ABoardOnShowStopsTheRotationAndItsCounting) {
    SesionPrueba s(2);
    s.FrecuenciaPanelesTV = {2, 0, 0, 0};
    TCoche& c = *s.ListaCoches[0];
    s.Pantalla.PanelTV.Tipo = PanelPiloto;
    for (int i = 0; i < 5; ++i) s.RotarPanelesInformacion(c);
    EXPECT_EQ(s.Pantalla.PanelTV.Tipo, PanelPiloto);
    s.Pantalla.PanelTV.Tipo = PanelNinguno;
    s.RotarPanelesInformacion(c);
    EXPECT_EQ(s.Pantalla.PanelTV.Tipo, PanelNinguno) << "nothing was counted while the board showed";
    s.RotarPanelesInformacion(c);
    EXPECT_EQ(s.Pantalla.PanelTV.Tipo, PanelPosiciones);
    EXPECT_EQ(s.Pantalla.PanelTV.Tiempo, (3 / 8 + 1) * 4000);
}

}  // namespace
}  // namespace pruebas
