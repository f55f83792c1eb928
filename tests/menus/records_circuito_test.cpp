/*
 * Checks what a player's profile keeps for one circuit: signed counters, the records taken from
 * ghost laps, the set-up, and the totals over the circuits. Tests write ANA.ini and ghost files,
 * call CargarRecordsCircuito, and then look at the car, the files and the notices. The circuit's
 * CRC ties these together, as it enters the signature of the counters and is stored in each ghost,
 * so changing it makes earlier data stale. The file must be written before the load, and the load
 * comes before the set-up and record writers.
 */
#include "menus/records_circuito.h"

#include <gtest/gtest.h>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "menus/textos_menus.h"
#include "tests/menus/coche_menus.h"

namespace {

// Check value shared by the circuit, the signatures and most ghosts; data made with another value
// counts as belonging to a different circuit.
const std::string kCRC = "0123456789abcdef0123456789abcdef";

struct Records : ::testing::Test, MundoMenus {
    std::unique_ptr<TCircuito> circuito;
    EntornoRecords entorno;
    // Counts how often the load asks for the ghost list to be refreshed.
    int listasFantasmas = 0;

    // The circuit starts without a fastest lap, so a valid ghost of the player can become its
    // record. The entorno keeps a plain pointer to the circuit, which the fixture owns.
    void SetUp() override {
        TEntornoCircuito ec;
        ec.Base = base;
        circuito = std::make_unique<TCircuito>(ec);
        circuito->Directorio = "MONZA";
        circuito->CRC = kCRC;
        circuito->TiempoVueltaRapida = SinTiempo;
        dir.write("Circuitos/MONZA/Info.ini", "[Circuito]\r\nNombre=Monza\r\n");
        entorno.Circuito = circuito.get();
        // A fixed day keeps the results independent of the clock; the ghosts are dated 100 days
        // earlier.
        entorno.FechaHoy = 46000;
        entorno.CargarVueltasFantasma = [this](const std::string&) { ++listasFantasmas; };
    }
    // Writes a ghost whose driver, circuit check value and time the test chooses. The file name is
    // given separately, so it can disagree with the driver inside. The partial times follow from
    // the time: 0.0012 gives 0.0004 and 0.0006.
    void Fantasma(const std::string& fichero, const std::string& piloto, const std::string& crc, double tiempo) {
        TDatosFantasma f;
        LimpiarDatosFantasma(f);
        f.Circuito = "MONZA";
        f.Precision = 90;
        f.Sesion = "Carrera";
        f.EnLinea = "N";
        f.Parcial1 = tiempo / 3;
        f.Parcial2 = tiempo / 2;
        for (int i = 0; i < 3; ++i) f.Fotogramas.push_back(std::string(24, static_cast<char>('a' + i)));
        f.Piloto = piloto;
        f.VerificacionCircuito = crc;
        f.Tiempo = tiempo;
        f.Fecha = 45900;
        f.VersionPrograma = "1.12C";
        // Read back as four groups of three digits, shown as 010% 020% 030% 040%.
        f.Reservado = "010020030040";
        ASSERT_TRUE(GrabarVueltaFantasma(f, fichero, nullptr, base));
    }
    // Replaces the whole file. The circuit section comes last, so the body falls into it, and the
    // text is returned for later comparison.
    std::string Perfil(const std::string& cuerpo) {
        dir.write("Jugadores/ANA.ini", "[Perfil]\r\nPais=es\r\n[Perfil Circuito MONZA]\r\n" + cuerpo);
        return Leer("Jugadores/ANA.ini");
    }
    // Opens the file anew on each call to see what is on disk. "?" marks a missing key and cannot
    // be mistaken for a stored 0.
    std::string Clave(const std::string& clave) {
        return plat::IniFile(dir.path() / "Jugadores/ANA.ini").ReadString("Perfil Circuito MONZA", clave, "?");
    }
    bool Existe(const std::string& rel) const { return std::filesystem::exists(dir.path() / rel); }
};

}  // namespace

TEST(CalcularCRC2, FourDigitCountersThenTheTrimmedCircuitValue) {
    struct Caso {
        int p, j, g;
        int64_t v;
        const char* verif;
        const char* texto;
    };
    // Four digits is a minimum width: 3, 12, 1 and 250 give 0003 0012 0001 0250, while 12345 and
    // 100000 stay whole. A minus sign stands before the four digits, and the spaces around the
    // circuit value are dropped.
    const Caso casos[] = {
        {3, 12, 1, 250, "abc", "0003001200010250abc"},
        {3, 12, 1, 250, "  abc ", "0003001200010250abc"},
        {-5, 0, 12345, 100000, "x", "-0005000012345100000x"},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(TextoCRC2(k.p, k.j, k.g, k.v, k.verif), k.texto);
        EXPECT_EQ(CalcularCRC2(k.p, k.j, k.g, k.v, k.verif), plat::Md5Hex(k.texto));
    }
}

TEST_F(Records, HandEditedCountersAreZeroedAndSignedAfresh) {
    // Signed for 3 poles while the file says 9, so the signature does not match.
    const std::string firma = CalcularCRC2(3, 12, 1, 250, kCRC);
    Perfil("VecesPole=9\r\nVecesJugadas=12\r\nVecesGanadas=1\r\nVueltasDadas=250\r\nCRC2=" + firma + "\r\n");
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    const TPerfilCircuito& p = c->Perfil.Circuito;
    EXPECT_EQ(p.VecesPole + p.VecesJugadas + p.VecesGanadas + p.VueltasDadas, 0);
    EXPECT_EQ(Clave("VueltasDadas"), "0");
    // The zeroed counters are signed too, so the file holds a matching pair for the next load.
    EXPECT_EQ(Clave("CRC2"), CalcularCRC2(0, 0, 0, 0, kCRC));
    ASSERT_EQ(avisos.textos.size(), 1u);
    EXPECT_EQ(avisos.textos[0], TextosMenus().CircuitoCambiado);
}

TEST_F(Records, SignedCountersAndUndrivenCircuitsAreKept) {
    const std::string firma = CalcularCRC2(3, 12, 1, 250, kCRC);
    Perfil("VecesPole=3\r\nVecesJugadas=12\r\nVecesGanadas=1\r\nVueltasDadas=250\r\nCRC2=" + firma + "\r\n");
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    EXPECT_EQ(c->Perfil.Circuito.VueltasDadas, 250);
    EXPECT_EQ(c->Perfil.Circuito.VecesPole, 3);
    // No laps driven: the check value is never compared.
    const std::string antes = Perfil("VecesPole=4\r\nVueltasDadas=0\r\nCRC2=basura\r\n");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    EXPECT_EQ(c->Perfil.Circuito.VecesPole, 4);
    EXPECT_EQ(Leer("Jugadores/ANA.ini"), antes);
    EXPECT_TRUE(avisos.textos.empty());
}

TEST_F(Records, GhostLapsCountOnlyForThePlayerAndTheCircuitAsItIs) {
    Perfil("VueltasDadas=0\r\n");
    // The name's ending picks the record: none for the best, HOY for today, SEMANA for the week.
    Fantasma("ANA-MONZA", "ANA", kCRC, 0.001);
    Fantasma("ANA-MONZA-HOY", "ANA", kCRC, 0.0012);
    Fantasma("ANA-MONZA-SEMANA", "PEPE", kCRC, 0.0011);  // a copied file of another player
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    const TPerfilCircuito& p = c->Perfil.Circuito;
    EXPECT_DOUBLE_EQ(p.RecordMejor.Tiempo, 0.001);
    EXPECT_EQ(p.RecordMejor.Desgaste, "010% 020% 030% 040%");
    EXPECT_EQ(p.RecordMejor.Version, "1.12C");
    EXPECT_DOUBLE_EQ(p.RecordHoy.Tiempo, 0.0012);
    // The driver stored inside the ghost decides, not the file name. A record left without a time
    // carries today's date.
    EXPECT_EQ(p.RecordSemana.Tiempo, SinTiempo);
    EXPECT_EQ(p.RecordSemana.Fecha, 46000);
    // The player's best beats the circuit record and becomes it.
    EXPECT_DOUBLE_EQ(circuito->TiempoVueltaRapida, 0.001);
    EXPECT_EQ(circuito->AutorVueltaRapida, "ANA");
    // SetUp wrote Info.ini without this section, so it comes from the new record being saved.
    EXPECT_NE(Leer("Circuitos/MONZA/Info.ini").find("[VueltaRapida]"), std::string::npos);
}

TEST_F(Records, AChangedCircuitDeletesTheThreeGhostsAndTheCounters) {
    // Valid when written; the change of CRC below makes this signature and all three ghosts stale
    // together.
    const std::string firma = CalcularCRC2(3, 12, 1, 250, kCRC);
    Perfil("VecesPole=3\r\nVecesJugadas=12\r\nVecesGanadas=1\r\nVueltasDadas=250\r\nCRC2=" + firma + "\r\n");
    Fantasma("ANA-MONZA", "ANA", kCRC, 0.001);
    Fantasma("ANA-MONZA-HOY", "ANA", kCRC, 0.0012);
    Fantasma("ANA-MONZA-SEMANA", "ANA", kCRC, 0.0011);
    circuito->CRC = "ffffffffffffffffffffffffffffffff";  // the surface was edited
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    for (const char* f : {"ANA-MONZA.zip", "ANA-MONZA-HOY.zip", "ANA-MONZA-SEMANA.zip"})
        EXPECT_FALSE(Existe(std::string("VueltasFantasma/MONZA/") + f)) << f;
    EXPECT_EQ(c->Perfil.Circuito.RecordMejor.Tiempo, SinTiempo);
    EXPECT_EQ(c->Perfil.Circuito.VueltasDadas, 0);
    EXPECT_EQ(Clave("VecesPole"), "0");
    EXPECT_EQ(Clave("CRC2"), CalcularCRC2(0, 0, 0, 0, circuito->CRC));
    // One refresh serves the three deletions.
    EXPECT_EQ(listasFantasmas, 1);
    ASSERT_EQ(avisos.textos.size(), 1u);
    // Because ghosts were deleted, a second line joins the notice; with bad counters alone there
    // is only the first.
    EXPECT_EQ(avisos.textos[0], TextosMenus().CircuitoCambiado + "\r" + TextosMenus().SeBorraTiempo);
}

TEST_F(Records, TodaysGhostCountsEvenWhenTheCircuitChanged) {
    Perfil("");
    // Its check value differs from the circuit's, yet its time is still taken as today's record.
    // The best record stays without a time.
    Fantasma("ANA-MONZA-HOY", "ANA", "otro", 0.0012);
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    EXPECT_DOUBLE_EQ(c->Perfil.Circuito.RecordHoy.Tiempo, 0.0012);
    EXPECT_EQ(c->Perfil.Circuito.RecordMejor.Tiempo, SinTiempo);
}

TEST_F(Records, ImposedSetUpsAreTakenButNeverStored) {
    Perfil("SetUpDireccion=10\r\nSetUpGasolinaR=90\r\nSetUpGasolinaQ=300\r\nSetUpRelacion=150\r\n");
    entorno.SetUps.Bloqueados = true;
    entorno.SetUps.Direccion = 20;
    entorno.SetUps.Gasolina = 50;
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    // The imposed 20 reaches the car as 45, and the 10 in the profile is passed over. The single
    // imposed fuel value replaces both the 90 for R and the 300 for Q.
    EXPECT_EQ(c->SetUpDireccion, 45);
    EXPECT_EQ(c->SetUpGasolinaR, 50);
    EXPECT_EQ(c->SetUpGasolinaQ, 50);
    EXPECT_EQ(c->SetUpRelacion, 100);  // held to the slider
    EXPECT_EQ(c->SetUpTraccion, 1);
    EXPECT_TRUE(c->TraccionMaxima);
    ASSERT_TRUE(GrabarSetUpCircuito(*c, ctx, entorno));
    // The player's own steering value stays in the file. The ratio was not imposed, so its limited
    // 100 is stored, and fuel is written even when imposed: 50 replaces 90.
    EXPECT_EQ(Clave("SetUpDireccion"), "10");
    EXPECT_EQ(Clave("SetUpRelacion"), "100");
    EXPECT_EQ(Clave("SetUpGasolinaR"), "50");
}

TEST_F(Records, WritersFollowTheirGuards) {
    const std::string antes = Perfil("VecesPole=2\r\n");
    TCoche* c = Coche("ana");
    ASSERT_TRUE(CargarRecordsCircuito(*c, ctx, entorno));
    // Differs from the 2 in the file, so any write would show. The other two cars get a copy for
    // the same reason.
    c->Perfil.Circuito.VecesPole = 7;
    ContextoMenus carrera = ctx;
    carrera.PaginaCarrera = true;
    EXPECT_TRUE(GrabarSetUpCircuito(*c, carrera, entorno));
    TCoche* perfil = Coche("ana", false, true, 0);  // the profile car has no number
    perfil->Perfil.Circuito = c->Perfil.Circuito;
    EXPECT_TRUE(GrabarRecordsCircuito(*perfil, ctx, entorno));
    TCoche* bot = Coche("ana", true);
    bot->Perfil.Circuito = c->Perfil.Circuito;
    EXPECT_TRUE(GrabarRecordsCircuito(*bot, ctx, entorno));
    EXPECT_EQ(Leer("Jugadores/ANA.ini"), antes);
    // The race screen blocks the set-up writer but not this one.
    EXPECT_TRUE(GrabarRecordsCircuito(*c, carrera, entorno));  // records are written on the race screen
    EXPECT_EQ(Clave("VecesPole"), "7");
}

// MONZA and SPA count: 4 + 2 races and 30 + 12 laps. GONE has no circuit folder and IMOLA has no
// laps, so both are left out. Keys missing from SPA add 0.
TEST_F(Records, TotalsCountInstalledCircuitsWithLapsDriven) {
    dir.write("Circuitos/SPA/Info.ini", "");
    dir.write("Jugadores/ANA.ini",
              "[Perfil]\r\n[Perfil Circuito MONZA]\r\nVecesPole=1\r\nVecesJugadas=4\r\nVecesGanadas=2\r\n"
              "VueltasDadas=30\r\n[Perfil Circuito SPA]\r\nVecesJugadas=2\r\nVueltasDadas=12\r\n"
              "[Perfil Circuito GONE]\r\nVecesJugadas=9\r\nVueltasDadas=99\r\n"
              "[Perfil Circuito IMOLA]\r\nVueltasDadas=0\r\n");
    dir.write("Circuitos/IMOLA/Info.ini", "");
    TCoche* c = Coche("ana");
    ASSERT_TRUE(SumarRecordsCircuitos(*c, ctx));
    const DatosPerfil& p = c->Perfil;
    EXPECT_EQ(p.TotalCircuitos, 2);
    EXPECT_EQ(p.TotalPoles, 1);
    EXPECT_EQ(p.TotalJugadas, 6);
    EXPECT_EQ(p.TotalGanadas, 2);
    EXPECT_EQ(p.TotalVueltas, 42);
}
