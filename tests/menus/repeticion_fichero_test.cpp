/*
 * Checks replay files against texts written out by hand: the reader must take the header, drivers
 * and lines from them, and the writer must give the same bytes back. The shared fixture makes a
 * temporary base folder with two installed circuits; its helper writes the bytes as a replay file
 * and reads them into one record, which the test then inspects or saves again. Saves are also
 * tried twice within a minute, with the write cut off and with no folder to write in. The last
 * test goes from the start of a recording to its file read back.
 */
#include "menus/repeticion_fichero.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/comun/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl_strings.h"
#include "tests/support/support.h"

namespace {

std::string Lineas(std::initializer_list<std::string> ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\r\n";
    return s;
}

// Made by hand from the file layout: header, two drivers, three lines.
const std::string kCabecera = Lineas({"vr2.0", "Monza", "0123456789abcdef0123456789abcdef", "5", "10", "-3",
                                      "ALONSO", " 1.50000000000000E-0003", " 5.00000000000000E-0004",
                                      " 1.00000000000000E-0003", " 2.75500000000000E+0002",
                                      " 3.01250000000000E+0002", "-1.00000000000000E+0000", "S", "N", "S", "60",
                                      " 4.60005000000000E+0004"});
// A driver takes fifteen lines, the car number first. The -1 standing where a third car number
// would be ends the drivers, and what follows is read as replay lines.
const std::string kJugadores =
    Lineas({"7", "ALONSO", "Renault", "7", "es", "ALO", "r28.bmp", "mec.bmp", " 3.20000000000000E+0002", "S", "B",
            "2", " 1.10000000000000E-0003", " 8.33332986000000E-0002", " 1.20000000000000E-0003",
            "12", "MASSA", "Ferrari", "12", "br", "MAS", "f2008.bmp", "mec2.bmp", " 3.25000000000000E+0002", "N",
            "M", "1", " 8.33332986000000E-0002", " 8.33332986000000E-0002", " 8.33332986000000E-0002", "-1"});
// Globals of one source file are initialised from top to bottom, so this one must stay below the
// two it is built from. The five asterisks are the end mark.
const std::string kGolden = kCabecera + kJugadores + Lineas({"A1*", "B2*", "C3*", "*****"});

// dir must be declared before base, which takes its path. circuitos is the installed list given to
// the reader; it says MONZA where the golden header says Monza, so the match has to ignore case.
struct Repeticiones : ::testing::Test {
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    std::vector<std::string> circuitos{"MONZA", "Spa"};
    TRepeticiones r;

    void SetUp() override {
        dir.write("Circuitos/MONZA/Info.ini",
                  "[Circuito]\r\nNombre=Monza GP\r\n[CRC]\r\nCRC=0123456789abcdef0123456789abcdef\r\n");
        dir.write("Circuitos/Spa/Info.ini", "[Circuito]\r\nNombre=Spa\r\n[CRC]\r\nCRC=ffff\r\n");
    }
    // Every read goes into the same r, so a second call also shows whether old values are cleared.
    // The file stays behind and counts among the listed replays.
    bool Leer(const std::string& bytes, const std::string& nombre = "x.zvk") {
        dir.write("Repeticiones/" + nombre, bytes);
        return LeerFicheroRepeticion(base, "Repeticiones/" + nombre, r, circuitos);
    }
    std::vector<std::string> Listadas() const { return base.ListFiles(CarpetaRepeticiones, "*.zvk"); }
};

// Each text has 23 characters: a blank or a minus, one digit, the point, 14 decimals, E, the
// exponent's sign and four exponent digits. The exponent of 1e-300 is thus padded to 0300.
TEST(RealRepeticion, DefaultRealForm) {
    const std::pair<double, const char*> casos[] = {
        {1.5, " 1.50000000000000E+0000"},         {0, " 0.00000000000000E+0000"},
        {-2.25, "-2.25000000000000E+0000"},       {SinTiempo, " 8.33332986000000E-0002"},
        {46000.5, " 4.60005000000000E+0004"},     {1e-300, " 1.00000000000000E-0300"},
    };
    for (const auto& [v, texto] : casos) {
        EXPECT_EQ(RealRepeticion(v), texto) << v;
        EXPECT_EQ(RealRepeticion(v).size(), 23u);
    }
}

TEST_F(Repeticiones, GoldenFileReadFieldByFieldAndRewrittenByteForByte) {
    ASSERT_TRUE(Leer(kGolden, "Monza 14-12-2026 (15.20).zvk"));
    EXPECT_EQ(r.NombreFichero, "Monza 14-12-2026 (15.20)");
    EXPECT_EQ(r.Circuito, "Monza");
    EXPECT_EQ(r.VerificacionCircuito, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(r.VueltasPractica, 5);
    EXPECT_EQ(r.VueltasClasificacion, 10);
    EXPECT_EQ(r.VueltasCarrera, -3);
    EXPECT_EQ(r.PilotoVueltaRapida, "ALONSO");
    EXPECT_DOUBLE_EQ(r.TiempoVueltaRapida, 0.0015);
    EXPECT_DOUBLE_EQ(r.Parcial1VueltaRapida, 0.0005);
    EXPECT_DOUBLE_EQ(r.Parcial2VueltaRapida, 0.001);
    EXPECT_DOUBLE_EQ(r.VelocidadesVueltaRapida[0], 275.5);
    EXPECT_DOUBLE_EQ(r.VelocidadesVueltaRapida[1], 301.25);
    EXPECT_DOUBLE_EQ(r.VelocidadesVueltaRapida[2], -1);
    EXPECT_EQ(r.OpcionGasolina + r.OpcionRuedas + r.OpcionSimulacion, "SNS");
    EXPECT_EQ(r.IntervaloLineas, 60);
    EXPECT_DOUBLE_EQ(r.FechaGrabacion, 46000.5);
    ASSERT_EQ(r.Jugadores.size(), 2u);
    EXPECT_EQ(r.NumeroJugadores, 2);
    EXPECT_EQ(r.PilotoLocal, "ALONSO");
    const TJugadorRepeticion& a = *r.Jugadores[0];
    EXPECT_EQ(a.IDCoche, 7);
    EXPECT_EQ(a.Nombre + "|" + a.Escuderia + "|" + a.Numero + "|" + a.Pais + "|" + a.Siglas + "|" + a.ImagenCoche +
                  "|" + a.ImagenMecanicos + "|" + a.Local + "|" + a.Neumaticos,
              "ALONSO|Renault|7|es|ALO|r28.bmp|mec.bmp|S|B");
    EXPECT_DOUBLE_EQ(a.VelocidadTope, 320);
    EXPECT_EQ(a.OrdenEntrada, 2);
    EXPECT_DOUBLE_EQ(a.MejorPractica, 0.0011);
    EXPECT_DOUBLE_EQ(a.MejorClasificacion, SinTiempo);
    EXPECT_DOUBLE_EQ(a.MejorCarrera, 0.0012);
    EXPECT_EQ(r.Jugadores[1]->IDCoche, 12);
    EXPECT_EQ(r.Jugadores[1]->Local, "N");
    EXPECT_EQ(r.Lineas, (TLineasRepeticion{"A1*", "B2*", "C3*"}));
    int h, m, s, ms;
    rtl::DecodeTime(r.Duracion, h, m, s, ms);
    // Three lines at 60 ms each make 180 ms; the duration comes from the count and the interval,
    // as the file has no field for it.
    EXPECT_EQ(ms, 180);
    // Installed under another case, same check value.
    EXPECT_TRUE(r.CircuitoDisponible);
    EXPECT_TRUE(r.CircuitoCoincide);
    EXPECT_EQ(r.NombreCircuito, "Monza GP");
    // This needs the reader to keep the circuit as the file spells it, Monza, although the folder
    // it matched is MONZA.
    EXPECT_EQ(TextoRepeticion(r), kGolden);
}

TEST_F(Repeticiones, NoFastestLapWritesAnEmptyHolderAndTheNoTimeValue) {
    r.Circuito = "Spa";
    r.PilotoVueltaRapida = "";
    r.TiempoVueltaRapida = SinTiempo;
    const auto lineas = rtl::SplitLines(TextoRepeticion(r));
    ASSERT_GT(lineas.size(), 8u);
    EXPECT_EQ(lineas[6], "");
    EXPECT_EQ(lineas[7], " 8.33332986000000E-0002");
}

// A circuit is available when the recorded folder is in the installed list, and matches when the
// check values agree too. If it is not available, the recorded text serves as its name and the
// check value is emptied. The last case is a path to a folder that exists, but it is no entry of
// the list, so it counts as not installed.
TEST_F(Repeticiones, CircuitFlags) {
    struct Caso {
        const char* carpeta;
        const char* crc;
        bool instalado, coincide;
        const char* nombre;
        const char* crcLeido;
    } casos[] = {
        {"MONZA", "0123456789abcdef0123456789abcdef", true, true, "Monza GP", "0123456789abcdef0123456789abcdef"},
        {"Spa", "0123456789abcdef0123456789abcdef", true, false, "Spa", "0123456789abcdef0123456789abcdef"},
        {"Imola", "0123456789abcdef0123456789abcdef", false, false, "Imola", ""},
        {"../Circuitos/MONZA", "0123456789abcdef0123456789abcdef", false, false, "../Circuitos/MONZA", ""},
    };
    for (const auto& c : casos) {
        std::string bytes = kGolden;
        bytes.replace(bytes.find("Monza\r\n"), 5, c.carpeta);
        ASSERT_TRUE(Leer(bytes)) << c.carpeta;
        EXPECT_EQ(r.CircuitoDisponible, c.instalado) << c.carpeta;
        EXPECT_EQ(r.CircuitoCoincide, c.coincide) << c.carpeta;
        EXPECT_EQ(r.NombreCircuito, c.nombre) << c.carpeta;
        // The cases share r, so Imola's empty value also shows that the one read for Spa did not
        // stay behind.
        EXPECT_EQ(r.VerificacionCircuito, c.crcLeido) << c.carpeta;
    }
}

TEST_F(Repeticiones, CorruptFilesAreRefused) {
    std::string textoPorNumero = kGolden;
    textoPorNumero.replace(textoPorNumero.find("\r\n5\r\n"), 5, "\r\ncinco\r\n");
    std::string jugadorCorto = kCabecera + Lineas({"7", "ALONSO", "Renault"});
    std::string idFueraDeRango = kCabecera + Lineas({"70000"});
    // With no drivers and a single line the duration equals the interval: 86400000 ms is exactly
    // 24 hours and is refused, 86399999 ms is accepted below. That read also shows that a replay
    // may have no drivers.
    std::string dia = kCabecera + Lineas({"-1", "A*", "*****"});
    dia.replace(dia.find("\r\n60\r\n"), 6, "\r\n86400000\r\n");
    std::string intervaloNegativo = kGolden;
    intervaloNegativo.replace(intervaloNegativo.find("\r\n60\r\n"), 6, "\r\n-60\r\n");
    // Skipping 7 bytes drops "vr2.0" and its line end, so in the version cases the rest of the
    // file is good. The binary case states its length, 11, because a text starting with a zero
    // byte would otherwise end at once.
    const std::pair<const char*, std::string> casos[] = {
        {"empty", ""},
        {"other version", "vr1.0\r\n" + kGolden.substr(7)},
        {"version in capitals", "VR2.0\r\n" + kGolden.substr(7)},
        {"binary", std::string("\x00\xFF\x7F\x01vr2.0\r\n", 11) + kGolden},
        {"text where a number stands", textoPorNumero},
        {"header cut short", kCabecera.substr(0, kCabecera.size() / 2)},
        {"header without the driver end", kCabecera},
        {"driver entry cut short", jugadorCorto},
        {"car number out of range", idFueraDeRango},
        {"24 hours", dia},
        {"negative interval", intervaloNegativo},
    };
    for (const auto& [caso, bytes] : casos) EXPECT_FALSE(Leer(bytes)) << caso;
    EXPECT_FALSE(LeerFicheroRepeticion(base, "Repeticiones/missing.zvk", r, circuitos));
    std::string casiDia = dia;
    casiDia.replace(casiDia.find("86400000"), 8, "86399999");
    EXPECT_TRUE(Leer(casiDia)) << "just under a day";
}

// At most 100 drivers are read. No -1 is written here: the identifier 101 is used up as the end of
// the list, so fourteen of that driver's fifteen lines are left over and become replay lines.
TEST_F(Repeticiones, A101stIdentifierEndsTheDriversAndTheRestAreLines) {
    std::string bytes = kCabecera;
    for (int i = 1; i <= 101; ++i)
        bytes += Lineas({std::to_string(i), "P" + std::to_string(i), "T", "1", "es", "PPP", "c.bmp", "m.bmp",
                         " 3.00000000000000E+0002", i == 50 ? "S" : "N", "B", "1", " 1.0E-0003", " 1.0E-0003",
                         " 1.0E-0003"});
    ASSERT_TRUE(Leer(bytes + Lineas({"*****"})));
    EXPECT_EQ(r.NumeroJugadores, 100);
    EXPECT_EQ(r.PilotoLocal, "P50");
    ASSERT_EQ(r.Lineas.size(), 14u);  // the 101st driver's other lines
    EXPECT_EQ(r.Lineas[0], "P101");
}

TEST_F(Repeticiones, WithoutEndMarkTheLinesPresentAreKept) {
    ASSERT_TRUE(Leer(kCabecera + kJugadores + Lineas({"A1*", "B2*"})));
    EXPECT_EQ(r.Lineas.size(), 2u);
}

// A line ends at a carriage return, a line feed or the pair, whatever the
// file uses and however it mixes them; a carriage return twice is an empty
// line between.
TEST_F(Repeticiones, EveryKindOfLineEndEndsALine) {
    // Each pair first becomes a byte the text does not contain, then fin, so every line gets
    // exactly one ending of the kind asked for.
    auto con = [](std::string texto, const std::string& fin) {
        std::string r;
        for (size_t p = 0; (p = texto.find("\r\n")) != std::string::npos;) texto.replace(p, 2, "\x01");
        for (char c : texto) r += c == '\x01' ? fin : std::string(1, c);
        return r;
    };
    struct Caso {
        const char* nombre;
        std::string bytes;
        TLineasRepeticion lineas;
    };
    const std::string cuerpo = kCabecera + kJugadores;
    // The end mark counts even without a line end after it, and a last line without one is kept.
    // Each doubled ending, of whichever kind, gives one empty entry, so three texts become six
    // lines.
    for (const Caso& c : {
             Caso{"line feeds", con(cuerpo + Lineas({"A1*", "B2*", "*****"}), "\n"), {"A1*", "B2*"}},
             Caso{"carriage returns", con(cuerpo + Lineas({"A1*", "B2*", "*****"}), "\r"), {"A1*", "B2*"}},
             Caso{"mixed", cuerpo + "A1*\nB2*\rC3*\r\n*****\n", {"A1*", "B2*", "C3*"}},
             Caso{"empty lines", cuerpo + "A1*\r\rB2*\n\nC3*\r\n\r\n*****", {"A1*", "", "B2*", "", "C3*", ""}},
             Caso{"no end mark nor last end", cuerpo + "A1*\r\nB2*", {"A1*", "B2*"}},
         }) {
        ASSERT_TRUE(Leer(c.bytes)) << c.nombre;
        EXPECT_EQ(r.Circuito, "Monza") << c.nombre;
        EXPECT_EQ(r.NumeroJugadores, 2) << c.nombre;
        EXPECT_EQ(r.Lineas, c.lineas) << c.nombre;
    }
}

TEST_F(Repeticiones, AThousandLinesAtSixtyMillisecondsLastAMinute) {
    std::string bytes = kCabecera + kJugadores;
    for (int i = 0; i < 1000; ++i) bytes += "L*\r\n";
    ASSERT_TRUE(Leer(bytes + "*****\r\n"));
    int h, m, s, ms;
    rtl::DecodeTime(r.Duracion, h, m, s, ms);
    // 1000 lines of 60 ms are 60000 ms. A minute as a fraction of a day has no exact binary value,
    // so cutting off instead of rounding could show 59.999 seconds.
    EXPECT_EQ(std::vector<int>({h, m, s, ms}), std::vector<int>({0, 1, 0, 0}));
}

// Unwanted characters are dropped, not replaced, and if nothing is left, as with "..", the name
// becomes Circuito. The byte E3 is kept as it is. Seconds are cut off, not rounded: 09:05:59 gives
// 09.05.
TEST(NombreRepeticion, KeepsOnlyCharactersEveryFileSystemTakes) {
    const double momento = rtl::EncodeDate(2026, 3, 4) + rtl::EncodeTime(9, 5, 59, 0);
    const std::pair<const char*, const char*> casos[] = {
        {"Monza", "Monza 04-03-2026 (09.05)"},
        {"Gilles Villeneuve", "Gilles Villeneuve 04-03-2026 (09.05)"},
        {"../../etc/passwd", "etcpasswd 04-03-2026 (09.05)"},
        {"C:\\a*b?\"<>|", "Cab 04-03-2026 (09.05)"},
        {"S\xE3o Paulo", "S\xE3o Paulo 04-03-2026 (09.05)"},
        {"", "Circuito 04-03-2026 (09.05)"},
        {"..", "Circuito 04-03-2026 (09.05)"},
        {"a\r\nb", "ab 04-03-2026 (09.05)"},
    };
    for (const auto& [circuito, nombre] : casos) {
        EXPECT_EQ(NombreRepeticion(circuito, momento), nombre) << circuito;
        EXPECT_TRUE(plat::IsBareName(NombreRepeticion(circuito, momento) + ".zvk"));
    }
}

TEST_F(Repeticiones, WrittenFileReadsBackAndTwoInOneMinuteKeepBoth) {
    ASSERT_TRUE(Leer(kGolden));
    const double momento = rtl::EncodeDate(2026, 12, 14) + rtl::EncodeTime(15, 20, 1, 0);
    const auto uno = GrabarFicheroRepeticion(r, base, "Monza GP", momento);
    ASSERT_TRUE(uno.Grabada);
    EXPECT_EQ(uno.Fichero, "Repeticiones/Monza GP 14-12-2026 (15.20).zvk");
    // A successful save takes the lines out of the record; they are in the file, as reading it
    // back shows below.
    EXPECT_TRUE(r.Lineas.empty());
    r.Lineas = {"Z*"};
    // Thirty seconds later it is 15:20:31, the same minute and so the same name, and the second
    // file gets (2).
    const auto dos = GrabarFicheroRepeticion(r, base, "Monza GP", momento + 30.0 / 86400);
    ASSERT_TRUE(dos.Grabada);
    EXPECT_EQ(dos.Fichero, "Repeticiones/Monza GP 14-12-2026 (15.20) (2).zvk");
    TRepeticiones a, b;
    ASSERT_TRUE(LeerFicheroRepeticion(base, uno.Fichero, a, circuitos));
    ASSERT_TRUE(LeerFicheroRepeticion(base, dos.Fichero, b, circuitos));
    EXPECT_EQ(a.Lineas.size(), 3u);
    EXPECT_EQ(b.Lineas, TLineasRepeticion{"Z*"});
    EXPECT_NEAR(a.FechaGrabacion, momento, 1e-9);  // 15 digits: within a microsecond
    EXPECT_EQ(Listadas().size(), 3u);  // x.zvk and the two
}

// A writer stopped by the file-size limit, either killed by the signal or
// seeing the write fail, leaves the earlier replay whole and no partial one
// among the listed replays.
TEST_F(Repeticiones, AWriterCutOffLeavesTheEarlierReplayWhole) {
    const double momento = rtl::EncodeDate(2026, 12, 14) + rtl::EncodeTime(15, 20, 0, 0);
    ASSERT_TRUE(Leer(kGolden));
    ASSERT_TRUE(GrabarFicheroRepeticion(r, base, "Monza GP", momento).Grabada);
    const std::string antes = dir.read("Repeticiones/Monza GP 14-12-2026 (15.20).zvk");
    // With the default action the signal kills the child during the write; with the signal ignored
    // the write returns an error, which the save must report.
    for (const bool matar : {true, false}) {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            ::signal(SIGXFSZ, matar ? SIG_DFL : SIG_IGN);
            // Set after the fork, the limit holds for the child only. 20000 lines of 40 characters
            // are at least 800000 bytes, so the write cannot complete within 4096.
            rlimit lim{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &lim);
            TRepeticiones grande;
            grande.Circuito = "MONZA";
            grande.Lineas.assign(20000, std::string(40, 'x'));
            // The child then leaves through _exit, so the exit handlers and buffered output copied
            // by the fork do not run twice. Its code is 0 only if the save failed and kept the
            // lines.
            const auto g = GrabarFicheroRepeticion(grande, base, "Monza GP", momento);
            ::_exit(!g.Grabada && grande.Lineas.size() == 20000 ? 0 : 1);
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        if (matar) EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ);
        else EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "failure reported, lines kept";
        EXPECT_EQ(dir.read("Repeticiones/Monza GP 14-12-2026 (15.20).zvk"), antes);
        for (const auto& f : Listadas()) {
            TRepeticiones leida;
            EXPECT_TRUE(LeerFicheroRepeticion(base, "Repeticiones/" + f, leida, circuitos)) << f;
        }
        // These are x.zvk and the first save; anything a cut-off writer leaves must not match
        // *.zvk.
        EXPECT_EQ(Listadas().size(), 2u);
    }
}

TEST_F(Repeticiones, AFolderThatCannotBeMadeIsAFailureWithTheLinesKept) {
    // A plain file holds the folder's name, so the folder cannot be created. Lines kept in r can
    // still be saved later.
    dir.write("Repeticiones", "a file where the folder goes");
    r.Lineas = {"A*"};
    EXPECT_FALSE(GrabarFicheroRepeticion(r, base, "Monza", 46000).Grabada);
    EXPECT_EQ(r.Lineas.size(), 1u);
}

}  // namespace

#include "menus/grabacion_repeticion.h"
#include "tests/menus/coche_menus.h"

namespace {

struct Grabacion : ::testing::Test, MundoMenus {};

TEST_F(Grabacion, RecordsTheSessionHeaderAndEveryCarThenWritesAFileThatReadsBack) {
    std::unique_ptr<TCoche> a(Coche("ALONSO", false, true, 7)), b(Coche("MASSA", true, false, 12));
    SesionGrabada s;
    s.Circuito = "MONZA";
    s.CRC = "abc";
    s.VueltasCarrera = 20;
    s.TiempoVueltaRapida = SinTiempo;
    s.Gasolina = true;
    // Recording starts with one car and ends with two: the second is added at the end, and the
    // first is not entered twice.
    auto r = EmpezarGrabacion(s, {a.get()});
    EXPECT_EQ(r->Jugadores.size(), 1u);
    r->Lineas = {"A*", "B*"};
    const auto g = TerminarGrabacion(*r, {a.get(), b.get()}, base, "Monza", 60, 46000.25);
    ASSERT_TRUE(g.Grabada);
    TRepeticiones leida;
    // With no installed circuits given, the replay is still read.
    ASSERT_TRUE(LeerFicheroRepeticion(base, g.Fichero, leida, {}));
    EXPECT_EQ(leida.Jugadores.size(), 2u);
    EXPECT_EQ(leida.PilotoLocal, "ALONSO");
    EXPECT_EQ(leida.OpcionGasolina + leida.OpcionRuedas, "SN");
    EXPECT_EQ(leida.VueltasCarrera, 20);
    EXPECT_EQ(leida.IntervaloLineas, 60);
    EXPECT_EQ(leida.Lineas.size(), 2u);
    EXPECT_EQ(leida.PilotoVueltaRapida, "");
}

}  // namespace
