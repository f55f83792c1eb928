// Recording replay lines from the tick and playing them back.
#include "race/repeticion/linea_repeticion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/repeticion.h"
#include "platform/core/clock.h"
#include "race/sesion/sesion_principal.h"

namespace {

// One second as a fraction of a day, the unit of the session's times and of the clock.
constexpr double S = 1.0 / 86400;

// Stands in for the replay's position control. It stores what it is given without clamping, so a
// test sees exactly the position the playback asked for.
class Mandos : public TMandosRepeticion {
public:
    int posicion = 0, maximo = 100;
    int Posicion() const override { return posicion; }
    void FijarPosicion(int p) override { posicion = p; }
    int PosicionMinima() const override { return 0; }
    int PosicionMaxima() const override { return maximo; }
};

// A session that notes what playback does to it. Sub-frames are noted and then passed to the base
// class, so their real effect remains; sound effects are only noted.
class Sesion : public SesionPrincipal {
public:
    // The pointer leads to a member of this same object, so a Sesion must not be copied or moved.
    explicit Sesion(const TCircuito& c) : SesionPrincipal(c) { MandosRepeticion = &mandos; }
    std::vector<std::string> subtramas;
    std::vector<int> efectos;
    void AplicarSubtramasRepeticion(const std::string& t) override {
        subtramas.push_back(t);
        SesionPrincipal::AplicarSubtramasRepeticion(t);
    }
    void ReproducirEfecto(int n) override { efectos.push_back(n); }
    Mandos mandos;
};

// The order of the members matters: the fake clock exists first, usar installs it, and only then
// is the session built, so the session sees fake time from its first moment. Destruction runs the
// other way round.
struct Banco : ::testing::Test {
    plat::FakeClock reloj;
    plat::ScopedClock usar{reloj};
    TCircuito circuito;
    Sesion s{circuito};
    void SetUp() override {
        // The replay is a global, so each test gets a new one and TearDown drops it; no lines or
        // messages pass from one test to the next. R() may be used only between the two.
        RepeticionActual = std::make_unique<TRepeticiones>();
        s.Opciones.Repeticion = true;
    }
    void TearDown() override { RepeticionActual.reset(); }
    TRepeticiones& R() { return *RepeticionActual; }
    // A bot driving, whose full state goes into every line.
    TCoche& Conduciendo() {
        TCoche& c = s.AgregarBot("BOT");
        c.EstadoRedCoche = RedConduciendo;
        return c;
    }
};

TEST_F(Banco, OneLongTickWritesALinePerIntervalAndKeepsTheRest) {
    TCoche& c = Conduciendo();
    s.TipoSesion = SesionPracticas;
    s.TiempoRestante = 600 * S;
    s.ValorMeteo = 70;
    s.AnotarRepeticion("\x07\x01mensaje");
    // Taken before the step to compare with later. The car does not move meanwhile, so the same
    // state is expected in all three lines.
    const std::string estado = c.CrearTramaMovimiento(true);
    ASSERT_FALSE(estado.empty());

    int lag = 200;
    s.PasoRepeticion(lag);
    ASSERT_EQ(R().Lineas.size(), 3u);
    EXPECT_EQ(R().Reloj, 20);
    EXPECT_EQ(lag, 200);  // recording leaves the lag to the cap after it
    const std::string cabecera = "P" + CodificarTiempo(600 * S) + CodificarByte(70);
    // A line is header, gathered messages, car states and a closing asterisk. The messages go into
    // the first line due and are then cleared, so the other two lines carry only the state.
    EXPECT_EQ(R().Lineas[0], cabecera + "\x07\x01mensaje" + estado + "*");
    EXPECT_EQ(R().Lineas[1], cabecera + estado + "*");
    EXPECT_EQ(R().Lineas[2], R().Lineas[1]);
    EXPECT_TRUE(R().Mensajes.empty());
    // The record label blinked three times.
    EXPECT_TRUE(s.RotuloGrabando);

    // The switch off: nothing gathered, nothing written.
    s.Opciones.Repeticion = false;
    s.AnotarRepeticion("xx");
    s.PasoRepeticion(lag);
    EXPECT_EQ(R().Lineas.size(), 3u);
    EXPECT_TRUE(R().Mensajes.empty());
}

// Each header is a letter for session and phase, then a time or digits, then the weather byte.
// Time trial has fixed zeros and the lights phase has the number of lights. Grid, practice and
// qualifying carry the 90 s remaining, while a running or finished race carries the 30 s since its
// start.
TEST_F(Banco, HeadersBySessionAndPhase) {
    // A clock well away from zero keeps InicioCarrera positive when 30 seconds are taken off it.
    reloj.SetNow(45000.5);
    struct Caso {
        int tipo, fase, luces;
        std::string cabecera;
    } casos[] = {
        {SesionContrareloj, FaseConduciendo, 0, "R000"},
        {SesionPracticas, FaseConduciendo, 0, "P" + CodificarTiempo(90 * S)},
        {SesionClasificacion, FaseConduciendo, 0, "C" + CodificarTiempo(90 * S)},
        {SesionCarreraEnCurso, FaseParrilla, 0, "E" + CodificarTiempo(90 * S)},
        {SesionCarreraEnCurso, FaseSemaforo, 4, "S004"},
        {SesionCarreraEnCurso, FaseConduciendo, 0, "A" + CodificarTiempo(30 * S)},
        {SesionFinalizada, FaseConduciendo, 0, "F" + CodificarTiempo(30 * S)},
    };
    for (const Caso& k : casos) {
        s.TipoSesion = k.tipo;
        s.FaseCarrera = k.fase;
        s.AnimacionSemaforo = k.luces;
        s.TiempoRestante = 90 * S;
        s.InicioCarrera = plat::Now() - 30 * S;
        s.ValorMeteo = 0;
        EXPECT_EQ(CabeceraLineaRepeticion(s), k.cabecera + CodificarByte(0)) << k.cabecera;
    }
    s.TipoSesion = SesionNinguna;
    EXPECT_EQ(CabeceraLineaRepeticion(s), "");
}

TEST_F(Banco, PlaybackAtSpeedFourTakesOneLineATick) {
    // Line i carries i as its weather byte, so ValorMeteo tells which line was played last.
    for (int i = 0; i < 20; ++i) R().Lineas.push_back("R000" + std::string(1, CodificarByte(static_cast<int16_t>(i))) + "*");
    R().IntervaloLineas = 60;
    R().VelocidadReproduccion = 4;
    // With this mode the same PasoRepeticion plays lines back instead of writing them.
    s.ModoJuego = 3;
    for (int t = 1; t <= 5; ++t) {
        int lag = 15;
        s.PasoRepeticion(lag);
        // The lag is scaled in place, 15 x 4 = 60, which is exactly one line interval, so each
        // tick is due one line.
        EXPECT_EQ(lag, 60);
        EXPECT_EQ(s.mandos.posicion, t);
        EXPECT_EQ(s.ValorMeteo, t);  // the weather of line t
    }
    // A long tick still plays one line, never two.
    int lag = 66;
    // At speed 4 these 66 ms would be 264, more than four intervals, and the position still goes
    // from 5 to 6 only.
    s.PasoRepeticion(lag);
    EXPECT_EQ(s.mandos.posicion, 6);
    // Paused: no line, the lag unscaled.
    R().Detenida = true;
    lag = 15;
    s.PasoRepeticion(lag);
    EXPECT_EQ(lag, 15);
    EXPECT_EQ(s.mandos.posicion, 6);
}

// The counterpart of the recording table. A running race turns its time into a start 75 s before
// now, and a finished one puts it in TiempoRestante. The grid line is the one that sets phase 1.
TEST_F(Banco, HeaderTableOnPlayback) {
    reloj.SetNow(45000.5);
    const std::string t = CodificarTiempo(75 * S);
    struct Caso {
        std::string linea;
        int tipo, fase;
        double restante, carrera;
        const char* rotulo;
    } casos[] = {
        {"R000" + std::string(1, CodificarByte(3)) + "*", 1, 3, 0, 0, "sb_mjContrareloj"},
        {"P" + t + CodificarByte(3) + "*", 2, 3, 75 * S, 0, "sb_Practica"},
        {"C" + t + CodificarByte(3) + "*", 3, 3, 75 * S, 0, "sb_Clasificacion"},
        {"E" + t + CodificarByte(3) + "*", 4, 1, 75 * S, 0, "sb_Carrera"},
        {"A" + t + CodificarByte(3) + "*", 4, 3, 0, 75 * S, "sb_Carrera"},
        {"F" + t + CodificarByte(3) + "*", 5, 3, 75 * S, 0, "sb_Carrera"},
        // An unknown letter: no session; the phase stays.
        {"X" + t + CodificarByte(3) + "*", 0, 3, 0, 0, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.linea.substr(0, 1));
        s.FaseCarrera = 3;
        // Both start at 1 so that an expected 0 proves the line cleared them, not that they were
        // never touched.
        s.TiempoRestante = 1;
        s.InicioCarrera = 1;
        AplicarLineaRepeticion(s, k.linea);
        EXPECT_EQ(s.TipoSesion, k.tipo);
        EXPECT_EQ(s.FaseCarrera, k.fase);
        EXPECT_NEAR(s.TiempoRestante, k.restante, 1e-9);
        if (k.carrera == 0)
            EXPECT_EQ(s.InicioCarrera, 0);
        else
            EXPECT_NEAR(plat::Now() - s.InicioCarrera, k.carrera, 1e-9);
        EXPECT_EQ(s.RotuloSesionRepeticion, k.rotulo);
        EXPECT_EQ(s.ValorMeteo, 3);
    }
    // An unknown letter still hands its sub-frames on; a header-only line has none.
    s.subtramas.clear();
    // The literal is split because a hex escape takes as many hex digits as follow: "\x05abc"
    // would be read as one character.
    AplicarLineaRepeticion(s, "X000\x05" "abc*");
    AplicarLineaRepeticion(s, "R000\x05*");
    EXPECT_EQ(s.subtramas, std::vector<std::string>{"abc"});
    // Shorter than five characters: nothing.
    s.TipoSesion = 2;
    AplicarLineaRepeticion(s, "R000");
    EXPECT_EQ(s.TipoSesion, 2);
}

// Plays the lines of a whole start in order: grid, lights 0 to 5, then the race under way.
TEST_F(Banco, ARecordedStartLightsOnceOnPlayback) {
    std::vector<std::string> lineas = {"E" + CodificarTiempo(10 * S) + "\x05*"};
    for (int n = 0; n <= 5; ++n) lineas.push_back("S00" + std::to_string(n) + "\x05*");
    lineas.push_back("A" + CodificarTiempo(S) + "\x05*");
    // The grid line must clear this, or the new start would begin with lights already on.
    s.AnimacionSemaforo = 2;  // left over from an earlier start
    AplicarLineaRepeticion(s, lineas[0]);
    EXPECT_EQ(s.AnimacionSemaforo, 0);
    EXPECT_TRUE(s.SemaforoVisible);
    for (int n = 0; n <= 5; ++n) {
        AplicarLineaRepeticion(s, lineas[static_cast<size_t>(n) + 1]);
        EXPECT_EQ(s.FaseCarrera, FaseSemaforo);
        EXPECT_EQ(s.AnimacionSemaforo, n);
        EXPECT_EQ(s.AcumSemaforo, 3000);
    }
    AplicarLineaRepeticion(s, lineas.back());
    EXPECT_EQ(s.FaseCarrera, FaseConduciendo);
    EXPECT_EQ(s.AnimacionSemaforo, 0);
    // The siren of the lights sounded once.
    EXPECT_EQ(std::count(s.efectos.begin(), s.efectos.end(), EfectoSirena), 1);
}

TEST_F(Banco, EveryCutOfARecordedLinePlaysWithoutFault) {
    TCoche& c = Conduciendo();
    c.X = 40;
    c.Y = 30;
    s.TipoSesion = SesionCarreraEnCurso;
    s.FaseCarrera = FaseConduciendo;
    // Puts a time sub-frame among the gathered messages, so the recorded line holds more than one
    // kind of sub-frame to cut through.
    c.EnviarTramaTiempo(1);  // gathered through the record switch
    ASSERT_FALSE(R().Mensajes.empty());
    int lag = 60;
    s.PasoRepeticion(lag);
    ASSERT_EQ(R().Lineas.size(), 1u);
    const std::string linea(R().Lineas[0]);
    // The prefixes run from the empty string to the full line, so each field is cut at every byte.
    // Those under five characters are ignored; the longer ones reach the header and sub-frame
    // readers.
    for (size_t n = 0; n <= linea.size(); ++n) AplicarLineaRepeticion(s, std::string_view(linea).substr(0, n));
    // Junk after a good header.
    AplicarLineaRepeticion(s, "A\xff\xff\xff\xff\x06\x01\x02*");
    // The explicit length keeps the zero bytes; built from the literal alone, the string would end
    // after the S.
    AplicarLineaRepeticion(s, std::string("S\0\0\0\0*", 6));
    // There is no value to compare: getting here without a crash or an exception is the result.
    SUCCEED();
}

TEST(SubtramasACoches, EachSubframeToTheCarItNames) {
    plat::FakeClock reloj;
    plat::ScopedClock usar{reloj};
    TCircuito circuito;
    Sesion s{circuito};
    TCoche& a = s.AgregarBot("A");
    TCoche& b = s.AgregarBot("B");
    a.EstadoRedCoche = b.EstadoRedCoche = RedConduciendo;
    // A sub-frame of this kind is two bytes, the kind and the number of the car it is for.
    const std::string sinColocarA{CodificarByte(SubTramaSinColocar), CodificarByte(a.IDCoche)};
    const std::string sinColocarB{CodificarByte(SubTramaSinColocar), CodificarByte(b.IDCoche)};
    const std::string sinCoche{CodificarByte(SubTramaSinColocar), CodificarByte(77)};
    // The result counts the sub-frames that found their car. The one for 77 finds none, but its
    // two bytes are still consumed, which is how the one for B behind it is read correctly.
    EXPECT_EQ(AplicarSubtramasACoches(sinColocarA + sinCoche + sinColocarB), 2);
    EXPECT_EQ(a.EstadoRedCoche, RedNoColocado);
    EXPECT_EQ(b.EstadoRedCoche, RedNoColocado);
    // An unknown kind ends the line: what follows cannot be told apart.
    a.EstadoRedCoche = RedConduciendo;
    // The length of a sub-frame depends on its kind, so after 99 there is no telling where the
    // next begins. The valid one for A behind it is dropped, and its state stays as it was.
    EXPECT_EQ(AplicarSubtramasACoches(std::string(1, CodificarByte(99)) + "\x01" + sinColocarA), 0);
    EXPECT_EQ(a.EstadoRedCoche, RedConduciendo);
}

}  // namespace
