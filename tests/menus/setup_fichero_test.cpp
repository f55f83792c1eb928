// Set-up files: the byte layout at its offsets, older and broken files,
// names, overwrite and failed writes, protected set-ups.
#include "menus/setup_fichero.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/vueltas/cifrar_fichero.h"
#include "platform/core/paths.h"
#include "tests/support/support.h"

namespace {

// The values differ within each group, so two fields swapped in the file would show up. No
// password is set, which leaves the summary readable.
TSetUp Muestra() {
    TSetUp s;
    s.Nombre = "lluvia";
    s.CarpetaCircuito = "Montmelo";
    s.NombreCircuito = "Circuit de Catalunya";
    s.Jugador = "Ana";
    s.Fecha = 46005;
    s.Comentario = "poco alero";
    s.Relacion = 61, s.Direccion = 10, s.Traccion = 64, s.Ruedas = 2, s.ABS = 1, s.GasolinaQ = 25, s.GasolinaR = 140;
    s.DesgasteVuelta = {1.5, 1.25, 2.5, 2.25};
    s.Tiempos = {0.001, 0.0003, 0.0006, 0.0009};
    s.Velocidades = {301, 250, 180, 220};
    s.Kers = true;
    s.ValorKers = 77;
    return s;
}

class SetUpFicheroTest : public ::testing::Test {
protected:
    // CifrarFichero undoes itself: the same call that scrambles the bytes for Escribir gives the
    // plain ones back here. Offsets in the tests refer to these plain bytes.
    std::string Crudo(const std::string& fichero) {
        std::string b = dir.read(std::string("SetUps/") + fichero);
        CifrarFichero(b);
        return b;
    }
    void Escribir(const std::string& fichero, std::string bytes) {
        CifrarFichero(bytes);
        dir.write(std::string("SetUps/") + fichero, bytes);
    }
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
};

// Copies the bytes instead of casting the pointer, because fields start at odd offsets such as 343
// and 357, where a direct read would be misaligned.
template <class T>
T En(const std::string& b, size_t off) {
    T v{};
    std::memcpy(&v, b.data() + off, sizeof v);
    return v;
}

TEST_F(SetUpFicheroTest, WrittenFileHasEveryFieldAtItsOffsetAndReadsBack) {
    ASSERT_EQ(GrabarSetUp(base, Muestra(), {}), ResultadoGrabacion::Grabado);
    const std::string b = Crudo("lluvia.msu");
    ASSERT_EQ(b.size(), 456u);
    // Texts have fixed widths and are padded with blanks. After the comment's 255 bytes come seven
    // 16-bit numbers from 343, then four doubles each of wear (357), times (389) and speeds (421),
    // so the fourth speed is at 421 + 24 = 445. One byte for Kers and its 16-bit value bring the
    // size to 456.
    EXPECT_EQ(b.substr(0, 5), "vs1.0");
    // The password's place, blank because this set-up has none; a protected password is exactly 15
    // characters long.
    EXPECT_EQ(b.substr(5, 15), std::string(15, ' '));
    EXPECT_EQ(b.substr(20, 25), "Montmelo" + std::string(17, ' '));
    EXPECT_EQ(b.substr(45, 25), "Circuit de Catalunya     ");
    EXPECT_EQ(b.substr(70, 10), "Ana       ");
    EXPECT_EQ(En<double>(b, 80), 46005.0);
    EXPECT_EQ(b.substr(88, 10), "poco alero");
    EXPECT_EQ(b.substr(98, 245), std::string(245, ' '));
    const int16_t enteros[7] = {61, 10, 64, 2, 1, 25, 140};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(En<int16_t>(b, 343 + 2 * i), enteros[i]) << i;
    EXPECT_EQ(En<double>(b, 357), 1.5);
    EXPECT_EQ(En<double>(b, 381), 2.25);
    EXPECT_EQ(En<double>(b, 389), 0.001);
    EXPECT_EQ(En<double>(b, 445), 220.0);
    EXPECT_EQ(b[453], 1);
    EXPECT_EQ(En<int16_t>(b, 454), 77);

    TSetUp l;
    ASSERT_TRUE(LeerSetUp(base, "lluvia.msu", l));
    const TSetUp m = Muestra();
    // The layout has no field for the name, so it comes from the file name without its extension.
    EXPECT_EQ(l.Nombre, "lluvia");
    EXPECT_EQ(l.CarpetaCircuito, m.CarpetaCircuito);
    EXPECT_EQ(l.NombreCircuito, m.NombreCircuito);
    EXPECT_EQ(l.Jugador, m.Jugador);
    EXPECT_EQ(l.Comentario, m.Comentario);
    EXPECT_EQ(l.Fecha, m.Fecha);
    EXPECT_EQ(std::tie(l.Relacion, l.Direccion, l.Traccion, l.Ruedas, l.ABS, l.GasolinaQ, l.GasolinaR, l.Kers, l.ValorKers),
              std::tie(m.Relacion, m.Direccion, m.Traccion, m.Ruedas, m.ABS, m.GasolinaQ, m.GasolinaR, m.Kers, m.ValorKers));
    EXPECT_EQ(l.DesgasteVuelta, m.DesgasteVuelta);
    EXPECT_EQ(l.Tiempos, m.Tiempos);
    EXPECT_EQ(l.Velocidades, m.Velocidades);
    // Summary: gear ratio, then the wings, ABS and traction slider shares.
    EXPECT_EQ(l.Resumen, "061% 086% 100% 000% ");
}

// A file may end right after the speeds, at 453 bytes. With 454 the Kers switch is there but its
// value is not; with 455 only half the value is, which is ignored, so the value stays at 100. Only
// the full 456 bytes give 77.
TEST_F(SetUpFicheroTest, OlderFilesWithoutKersReadAsKersOffAtFullPower) {
    const std::string b = BytesSetUp(Muestra());
    struct Caso {
        size_t longitud;
        bool kers;
        int16_t valor;
    } casos[] = {{453, false, 100}, {454, true, 100}, {455, true, 100}, {456, true, 77}};
    for (const auto& c : casos) {
        Escribir("viejo.msu", b.substr(0, c.longitud));
        TSetUp l;
        ASSERT_TRUE(LeerSetUp(base, "viejo.msu", l)) << c.longitud;
        EXPECT_EQ(l.Kers, c.kers) << c.longitud;
        EXPECT_EQ(l.ValorKers, c.valor) << c.longitud;
        EXPECT_EQ(l.Relacion, 61) << c.longitud;
    }
}

// 452 bytes is one less than the shortest file accepted. Bytes that were never scrambled are
// refused too, since the reader's unscrambling spoils their version mark. A refused read must
// leave both the caller's set-up and the file as they were.
TEST_F(SetUpFicheroTest, BrokenFilesAreRefusedAndLeftAlone) {
    std::string otra = BytesSetUp(Muestra());
    otra.replace(0, 5, "vs2.0");
    struct Caso {
        const char* que;
        std::string bytes;
        bool cifrar;
    } casos[] = {
        {"empty", "", true},
        {"cut short", BytesSetUp(Muestra()).substr(0, 452), true},
        {"another version", otra, true},
        {"garbage", std::string(456, '\x7F'), false},
        {"not scrambled", BytesSetUp(Muestra()), false},
    };
    for (const auto& c : casos) {
        std::string b = c.bytes;
        if (c.cifrar) CifrarFichero(b);
        dir.write("SetUps/roto.msu", b);
        TSetUp l;
        l.Nombre = "sin tocar";
        EXPECT_FALSE(LeerSetUp(base, "roto.msu", l)) << c.que;
        EXPECT_EQ(l.Nombre, "sin tocar") << c.que;
        EXPECT_EQ(dir.read("SetUps/roto.msu"), b) << c.que;
    }
    TSetUp l;
    EXPECT_FALSE(LeerSetUp(base, "falta.msu", l));
    EXPECT_FALSE(LeerSetUp(base, "../roto.msu", l));
}

// Files that once threw out of the reader or the dialog's list: each reads
// with its bad field replaced (a date that is none shows none; a clear
// password of an older writer that begins with "$" opens with itself), or
// is refused as a bad file.
TEST_F(SetUpFicheroTest, HostileFilesReadWithTheirBadFieldReplacedOrAreRefused) {
    const std::filesystem::path carpeta = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/menus/bad-setups";
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Overwrites one double of a good file: 80 is the date, 357 the first wear value, 389 + 8 the
    // second time and 421 + 24 the fourth speed.
    auto con = [](size_t off, double v) {
        std::string b = BytesSetUp(Muestra());
        std::memcpy(b.data() + off, &v, sizeof v);
        return b;
    };
    const struct {
        const char* que;
        std::string bytes;  // unscrambled
        bool lee;
        const char* fecha;       // as the list shows it
        const char* contrasenya;  // the one that opens it
    } casos[] = {
        {"date-out-of-range.bin", "", true, "", nullptr},
        {"password-not-hex.bin", "", true, "", "$zzzz0123456789"},
        {"date not a number", con(80, nan), true, "", ""},
        {"date before 1899-12-31", con(80, -5), true, "", ""},
        {"date beyond 9999", con(80, 3e6), true, "", ""},
        {"a good date", con(80, 46005), true, "14-12-2025", ""},
        {"wear not a number", con(357, nan), false, "", nullptr},
        {"time infinite", con(389 + 8, -inf), false, "", nullptr},
        {"speed not a number", con(421 + 24, nan), false, "", nullptr},
    };
    for (const auto& c : casos) {
        std::string bytes = c.bytes;
        // An empty text means that the case's name is a file in the samples folder. Those samples
        // are kept unscrambled, like the built ones, and Escribir scrambles both.
        if (bytes.empty()) {
            ASSERT_TRUE(plat::ReadWholeFile(carpeta / c.que, bytes)) << c.que;
        }
        Escribir("malo.msu", bytes);
        TSetUp l;
        bool leido = false;
        EXPECT_NO_THROW(leido = LeerSetUp(base, "malo.msu", l)) << c.que;
        ASSERT_EQ(leido, c.lee) << c.que;
        if (!leido) continue;
        std::string fecha;
        EXPECT_NO_THROW(fecha = TextoFechaSetUp(l.Fecha)) << c.que;
        EXPECT_EQ(fecha, c.fecha) << c.que;
        if (!c.contrasenya) continue;
        bool abre = false;
        EXPECT_NO_THROW(abre = ContrasenyaCorrecta(l.Contrasenya, c.contrasenya)) << c.que;
        EXPECT_TRUE(abre) << c.que;
        EXPECT_FALSE(ContrasenyaCorrecta(l.Contrasenya, "otra")) << c.que;
    }
    // Stored forms of every kind: digests with their salt, clear ones with or
    // without the mark, whatever their characters.
    const struct {
        std::string guardada, tecleada;
        bool abre;
    } claves[] = {
        {ProtegerContrasenya("clave", 0x12), "clave", true},
        {ProtegerContrasenya("clave", 0x12), "clavo", false},
        {"$zzzz0123456789", "$zzzz0123456789", true},
        {"$00g0123456789a", "$00g0123456789a", true},
        {"$-1230123456789", "$-1230123456789", true},
        {"$", "$", true},
        {"$abc", "x", false},
    };
    // Three of the clear passwords are 15 characters long, like a protected one, but hold a z, a g
    // or a minus, which are no hexadecimal digits. They must be compared as typed and not fail in
    // a number conversion.
    for (const auto& c : claves) {
        bool abre = false;
        EXPECT_NO_THROW(abre = ContrasenyaCorrecta(c.guardada, c.tecleada)) << c.guardada;
        EXPECT_EQ(abre, c.abre) << c.guardada;
    }
}

// An empty result means the name is refused. The extension is recognised in capitals too and
// replaced by .msu, while the name keeps its case. A long name is cut to 21 characters, which
// makes 25 with the extension.
TEST(SetUpNombre, TypedNamesBecomeOneBareFileName) {
    const std::pair<const char*, const char*> casos[] = {
        {"x", "x.msu"},
        {"x.msu", "x.msu"},
        {"X.MSU", "X.msu"},
        {"  rapido  ", "rapido.msu"},
        {"   ", ""},
        {".msu", ""},
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstu.msu"},
        {"../fuera", ""},
        {"a/b", ""},
        {"c:\\x", ""},
    };
    for (const auto& [tecleado, fichero] : casos) EXPECT_EQ(FicheroDeSetUp(tecleado), fichero) << tecleado;
}

TEST_F(SetUpFicheroTest, AnExistingFileIsReplacedOnlyWhenThePlayerAgrees) {
    TSetUp s = Muestra();
    ASSERT_EQ(GrabarSetUp(base, s, {}), ResultadoGrabacion::Grabado);
    const std::string antes = dir.read("SetUps/lluvia.msu");
    s.Relacion = 5;
    int preguntas = 0;
    // The comma counts the question and then gives the answer. A refusal must leave the old file
    // byte for byte the same.
    EXPECT_EQ(GrabarSetUp(base, s, [&] { return ++preguntas, false; }), ResultadoGrabacion::Rechazado);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(dir.read("SetUps/lluvia.msu"), antes);
    EXPECT_EQ(GrabarSetUp(base, s, [&] { return ++preguntas, true; }), ResultadoGrabacion::Grabado);
    TSetUp l;
    ASSERT_TRUE(LeerSetUp(base, "lluvia.msu", l));
    EXPECT_EQ(l.Relacion, 5);
}

// Files may not grow past a limit while it is in force (a full disk).
class LimiteFichero {
public:
    // The signal is ignored before the limit is set, so a write past it returns an error instead
    // of killing the test program. Only the soft limit is lowered; a lowered hard limit could not
    // be raised again without privileges.
    explicit LimiteFichero(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = antes_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // Undone in reverse order, so the signal is never active again while the small limit still
    // holds.
    ~LimiteFichero() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }

private:
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};

TEST_F(SetUpFicheroTest, AFailedWriteKeepsTheOldFile) {
    TSetUp s = Muestra();
    ASSERT_EQ(GrabarSetUp(base, s, {}), ResultadoGrabacion::Grabado);
    const std::string antes = dir.read("SetUps/lluvia.msu");
    s.Relacion = 5;
    {
        // A set-up takes 456 bytes, so 100 make the write fail partway. The block ends the limit
        // before the files are checked.
        LimiteFichero limite(100);
        EXPECT_EQ(GrabarSetUp(base, s, [] { return true; }), ResultadoGrabacion::Fallo);
    }
    EXPECT_EQ(dir.read("SetUps/lluvia.msu"), antes);
    // Lists every name, so a temporary file left by the failed write would be counted.
    EXPECT_EQ(base.ListFiles("SetUps", "*").size(), 1u);
}

TEST_F(SetUpFicheroTest, APasswordIsStoredAsADigestAndOpensOnlyWithItself) {
    TSetUp s = Muestra();
    s.Contrasenya = ProtegerContrasenya("secreto", 0xBEEF);
    ASSERT_EQ(s.Contrasenya.size(), 15u);
    ASSERT_EQ(GrabarSetUp(base, s, {}), ResultadoGrabacion::Grabado);
    EXPECT_EQ(Crudo("lluvia.msu").find("secreto"), std::string::npos);
    TSetUp l;
    ASSERT_TRUE(LeerSetUp(base, "lluvia.msu", l));
    EXPECT_EQ(l.Resumen, "---% ---% ---% ---%");
    // Blanks around the typed password are ignored, but its case matters.
    EXPECT_TRUE(ContrasenyaCorrecta(l.Contrasenya, " secreto "));
    EXPECT_FALSE(ContrasenyaCorrecta(l.Contrasenya, "Secreto"));
    EXPECT_FALSE(ContrasenyaCorrecta(l.Contrasenya, ""));
    // Two salts give two stored forms of one password.
    EXPECT_NE(ProtegerContrasenya("secreto", 1), ProtegerContrasenya("secreto", 2));
    // Without a password anything typed but blanks is wrong; an older file's clear password still opens.
    EXPECT_TRUE(ContrasenyaCorrecta("", "  "));
    EXPECT_FALSE(ContrasenyaCorrecta("", "x"));
    EXPECT_TRUE(ContrasenyaCorrecta("viejaclave", "viejaclave"));
    EXPECT_FALSE(ContrasenyaCorrecta("viejaclave", "otra"));
}

// The filter is compared with the circuit's folder, Montmelo, without regard to case, and not with
// its full name. Leaving the filter out accepts a set-up of another circuit.
TEST_F(SetUpFicheroTest, TheCircuitFilterRefusesOtherCircuits) {
    ASSERT_EQ(GrabarSetUp(base, Muestra(), {}), ResultadoGrabacion::Grabado);
    TSetUp l;
    EXPECT_TRUE(LeerSetUp(base, "lluvia.msu", l, std::string("montmelo")));
    EXPECT_FALSE(LeerSetUp(base, "lluvia.msu", l, std::string("Monza")));
    EXPECT_TRUE(LeerSetUp(base, "lluvia.msu", l));
}

}  // namespace
