#include "menus/lista_repeticiones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "menus/longitudes_repeticiones.h"
#include "menus/repeticion_fichero.h"
#include "menus/reproduccion.h"
#include "platform/core/datetime.h"
#include "tests/menus/repeticion_textos_largos.h"
#include "tests/support/memoria_pico.h"
#include "tests/support/support.h"

namespace {

struct Navegador : ::testing::Test {
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    TListaRepeticiones lista;

    // A replay of `lineas` lines of 60 ms with the circuit folder given.
    void Grabar(const std::string& fichero, const std::string& circuito, int jugadores, double fecha, int lineas) {
        TRepeticiones r;
        r.Circuito = circuito;
        r.VerificacionCircuito = "abc";
        r.IntervaloLineas = 60;
        r.FechaGrabacion = fecha;
        for (int i = 1; i <= jugadores; ++i) {
            auto j = std::make_unique<TJugadorRepeticion>();
            j->IDCoche = static_cast<int16_t>(i);
            j->Nombre = "P" + std::to_string(i);
            j->Local = i == jugadores ? "S" : "N";
            r.Jugadores.push_back(std::move(j));
        }
        r.Lineas.assign(lineas, "L*");
        dir.write("Repeticiones/" + fichero, TextoRepeticion(r));
    }
    void Muchas(int n) {
        for (int i = 0; i < n; ++i) Grabar("R" + std::to_string(100 + i) + ".zvk", "X", 1, 46000 + i, 1);
        lista.Cargar(base, {});
        lista.Mostrar();
    }
};

TEST_F(Navegador, ListsReadableReplaysAndReturnsTheOthers) {
    Grabar("Bueno.zvk", "MONZA", 2, 46000, 10);
    dir.write("Repeticiones/Roto.zvk", "vr2.0\r\nMONZA\r\n");
    dir.write("Repeticiones/Vacio.zvk", "");
    dir.write("Repeticiones/otro.txt", "vr2.0");
    const auto invalidas = lista.Cargar(base, {"MONZA"});
    ASSERT_EQ(lista.Lista.size(), 1u);
    EXPECT_EQ(invalidas, (std::vector<std::string>{"Repeticiones/Roto.zvk", "Repeticiones/Vacio.zvk"}));
}

TEST_F(Navegador, RowTextsAndColours) {
    dir.write("Circuitos/MONZA/Info.ini", "[Circuito]\r\nNombre=Monza GP\r\n[CRC]\r\nCRC=abc\r\n");
    dir.write("Circuitos/SPA/Info.ini", "[Circuito]\r\nNombre=Spa\r\n[CRC]\r\nCRC=old\r\n");
    const double fecha = rtl::EncodeDate(2026, 12, 14) + rtl::EncodeTime(15, 20, 0, 0);
    Grabar("A Monza.zvk", "MONZA", 3, fecha, 61000);  // 1:01:00
    Grabar("B Spa.zvk", "SPA", 1, fecha, 1);
    Grabar("C Imola.zvk", "IMOLA", 1, fecha, 1);
    lista.Cargar(base, {"MONZA", "SPA"});
    lista.Mostrar();
    const FilaRepeticion f = lista.Fila(1);
    EXPECT_EQ(f.Circuito + "|" + f.Jugador + "|" + f.NumeroJugadores + "|" + f.Fecha + "|" + f.Fichero + "|" +
                  f.Longitud,
              "monza gp|p3|03/32|14-12-2026 (15.20)|a monza|1:01:00");
    EXPECT_EQ(f.Color, ColorFilaRepeticion::Blanco);
    EXPECT_EQ(lista.Fila(2).Color, ColorFilaRepeticion::Plata);
    EXPECT_EQ(lista.Fila(3).Color, ColorFilaRepeticion::Gris);
    EXPECT_FALSE(lista.IndiceFila(4));
    lista.ClickFila(2);
    EXPECT_EQ(lista.Fila(2).Color, ColorFilaRepeticion::Rojo);
}

// A recording date no calendar holds (a damaged file) shows no date, and
// the replay is still listed.
TEST_F(Navegador, ARecordingDateThatIsNoDateShowsNone) {
    const struct {
        double fecha;
        const char* texto;
    } filas[] = {{2.68e154, ""}, {-1e9, ""}, {3e6, ""}, {rtl::EncodeDate(2026, 12, 14), "14-12-2026 (00.00)"}};
    for (const auto& c : filas) {
        Grabar("R.zvk", "X", 1, c.fecha, 1);
        lista.Cargar(base, {});
        ASSERT_EQ(lista.Lista.size(), 1u) << c.fecha;
        FilaRepeticion f;
        EXPECT_NO_THROW(f = lista.Fila(1)) << c.fecha;
        EXPECT_EQ(f.Fecha, c.texto) << c.fecha;
    }
}

TEST_F(Navegador, ThirtyReplaysScrollToEight) {
    Muchas(30);
    for (int i = 0; i < 20; ++i) lista.Abajo();
    EXPECT_EQ(lista.PrimeraFila, 8);
    EXPECT_EQ(*lista.IndiceFila(1), 7);
    EXPECT_EQ(*lista.IndiceFila(23), 29);
    for (int i = 0; i < 20; ++i) lista.Arriba();
    EXPECT_EQ(lista.PrimeraFila, 1);
    lista.ClickFila(5);
    EXPECT_EQ(lista.Seleccionada, 4);
}

// Opening the browser reads each replay's header only: a replay's lines
// are counted once its row shows (scrolled to, or every one when sorted by
// length). A header longer than the start read is read whole.
TEST_F(Navegador, OnlyTheRowsShownHaveTheirLinesCounted) {
    for (int i = 0; i < 30; ++i) Grabar("R" + std::to_string(100 + i) + ".zvk", "X", 1, 46000 + i, 1000 + 100 * i);
    lista.Cargar(base, {});
    lista.Mostrar();
    ASSERT_EQ(lista.Lista.size(), 30u);
    auto contadas = [&] {
        std::string s;
        for (const auto& r : lista.Lista) s += r->DuracionContada ? '1' : '0';
        return s;
    };
    EXPECT_EQ(contadas(), std::string(23, '1') + std::string(7, '0'));
    EXPECT_EQ(lista.Fila(23).Longitud, "0:03:12") << "3200 lines of 60 ms";
    lista.Abajo();
    lista.Abajo();
    EXPECT_EQ(contadas(), std::string(25, '1') + std::string(5, '0'));
    EXPECT_EQ(lista.Fila(23).Longitud, "0:03:24");
    EXPECT_EQ(lista.Fila(22).Longitud, "0:03:18");
    lista.Ordenar(ColumnaRepeticion::Longitud);
    EXPECT_EQ(contadas(), std::string(30, '1'));
    EXPECT_EQ(lista.Lista.front()->NombreFichero, "R100");
    EXPECT_EQ(lista.Lista.back()->NombreFichero, "R129");
    // Drivers' names long enough to take the header past the start read.
    TRepeticiones larga;
    larga.Circuito = "X";
    larga.IntervaloLineas = 60;
    larga.FechaGrabacion = 46000;
    for (int i = 1; i <= 60; ++i) {
        auto j = std::make_unique<TJugadorRepeticion>();
        j->IDCoche = static_cast<int16_t>(i);
        j->Nombre = std::string(6000, 'n');
        j->Local = i == 1 ? "S" : "N";
        larga.Jugadores.push_back(std::move(j));
    }
    larga.Lineas.assign(10, "L*");
    dir.write("Repeticiones/A.zvk", TextoRepeticion(larga));
    EXPECT_TRUE(lista.Cargar(base, {}).empty());
    lista.Mostrar();
    ASSERT_EQ(lista.Lista.size(), 31u);
    EXPECT_EQ(lista.Lista[0]->NumeroJugadores, 60);
    EXPECT_EQ(lista.Fila(1).Longitud, "0:00:00");
    EXPECT_TRUE(lista.Lista[0]->DuracionContada);
}

TEST_F(Navegador, KeysMoveTheSelectionAndKeepItInView) {
    Muchas(30);
    lista.Tecla(38);
    EXPECT_EQ(lista.Seleccionada, -1);
    lista.Tecla(40);
    EXPECT_EQ(lista.Seleccionada, 0);
    for (int i = 0; i < 40; ++i) lista.Tecla(40);
    EXPECT_EQ(lista.Seleccionada, 29);
    EXPECT_EQ(lista.PrimeraFila, 8);
    for (int i = 0; i < 25; ++i) lista.Tecla(38);
    EXPECT_EQ(lista.Seleccionada, 4);
    EXPECT_EQ(lista.PrimeraFila, 5);
}

TEST_F(Navegador, OneSortToggleForAllColumnsStartingAscending) {
    Grabar("b.zvk", "X", 5, 46002, 1);
    Grabar("a.zvk", "X", 9, 46001, 3);
    Grabar("C.zvk", "X", 1, 46003, 2);
    lista.Cargar(base, {});
    auto ficheros = [&] {
        std::string s;
        for (const auto& r : lista.Lista) s += r->NombreFichero;
        return s;
    };
    lista.Ordenar(ColumnaRepeticion::Fichero);
    EXPECT_EQ(ficheros(), "abC");
    lista.Ordenar(ColumnaRepeticion::NumeroJugadores);
    EXPECT_EQ(ficheros(), "abC");  // 9, 5, 1: descending
    lista.Ordenar(ColumnaRepeticion::Fecha);
    EXPECT_EQ(ficheros(), "abC");
    lista.Ordenar(ColumnaRepeticion::Longitud);
    EXPECT_EQ(ficheros(), "aCb");
}

// A replay's bytes rewritten in place: the line end between its last two
// recorded lines made two letters, so it holds one line fewer at the same
// size; with `mismaHora` its time is put back as it was.
void UnaLineaMenos(const std::filesystem::path& ruta, bool mismaHora) {
    const auto hora = std::filesystem::last_write_time(ruta);
    std::string b;
    ASSERT_TRUE(plat::ReadWholeFile(ruta, b));
    const size_t fin = b.rfind("\r\n", b.rfind(FinRepeticion) - 5);
    ASSERT_NE(fin, std::string::npos);
    std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fin));
    f.write("xx", 2);
    f.close();
    ASSERT_TRUE(f);
    if (mismaHora) std::filesystem::last_write_time(ruta, hora);
}

// The length of each replay is read once: the browser notes what it counts
// and 500 replays sort by length from those notes; the writer notes the
// length of what it writes. The proof: a replay changed behind the notes'
// back (same size, same time) keeps its noted length; one whose time
// changed is counted again; a note of another size, or damaged notes, are
// no notes.
TEST_F(Navegador, ReplaysSortByLengthFromTheirNotedLengths) {
    constexpr int n = 500;
    // Lines of one second each.
    auto preparar = [](TRepeticiones& r, int lineas) {
        r.Circuito = "X";
        r.IntervaloLineas = 1000;
        r.Lineas.assign(static_cast<size_t>(lineas), "L*");
    };
    for (int i = 0; i < n; ++i) {
        TRepeticiones r;
        preparar(r, 2 + (i * 37) % n);
        dir.write("Repeticiones/R" + std::to_string(i) + ".zvk", TextoRepeticion(r));
    }
    lista.Cargar(base, {});
    ASSERT_EQ(lista.Lista.size(), static_cast<size_t>(n));
    lista.Ordenar(ColumnaRepeticion::Longitud);
    for (int k = 0; k < n; ++k) ASSERT_EQ(std::lround(lista.Lista[static_cast<size_t>(k)]->Duracion * 86400), k + 2);
    // Every file one line shorter behind the notes' back: the next opening
    // and sort (descending now) show what was counted, so they read none.
    for (int i = 0; i < n; ++i) UnaLineaMenos(dir.path() / ("Repeticiones/R" + std::to_string(i) + ".zvk"), true);
    lista.Cargar(base, {});
    lista.Ordenar(ColumnaRepeticion::Longitud);
    for (int k = 0; k < n; ++k)
        ASSERT_EQ(std::lround(lista.Lista[static_cast<size_t>(k)]->Duracion * 86400), n + 1 - k)
            << "the noted length, not a count";

    struct Caso {
        const char* que;
        std::function<void(const std::filesystem::path&)> cambio;
        const char* longitud;  // shown, of a replay written with 10 s
    };
    const std::vector<Caso> casos = {
        {"untouched", [](const auto&) {}, "0:00:10"},
        {"rewritten at the same size and time", [](const auto& p) { UnaLineaMenos(p, true); }, "0:00:10"},
        {"rewritten at the same size, later", [](const auto& p) { UnaLineaMenos(p, false); }, "0:00:09"},
        {"a forged note of another size",
         [this](const auto& p) {
             UnaLineaMenos(p, true);
             const auto bytes = std::filesystem::file_size(p);
             const auto hora = std::filesystem::last_write_time(p).time_since_epoch().count();
             dir.write(FicheroLongitudes, "junk\r\n|||\r\n-5|1|1|c.zvk\r\n3000|" + std::to_string(bytes + 1) + "|" +
                                              std::to_string(hora) + "|" + p.filename().string() + "\r\n");
         },
         "0:00:09"},
        {"notes of a megabyte of junk",
         [this](const auto& p) {
             UnaLineaMenos(p, true);
             dir.write(FicheroLongitudes, std::string(3 << 20, '|'));
         },
         "0:00:09"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Repeticiones"))
            std::filesystem::remove(e.path());
        TRepeticiones r;
        preparar(r, 10);
        const auto g = GrabarFicheroRepeticion(r, base, "c", 46000);
        ASSERT_TRUE(g.Grabada);
        // Changed before the browser ever saw it: only the writer's note knows 10 s.
        c.cambio(dir.path() / g.Fichero);
        lista.Cargar(base, {});
        lista.Ordenar(ColumnaRepeticion::Longitud);
        EXPECT_EQ(lista.Fila(1).Longitud, c.longitud);
    }
}

// The list keeps what a row shows, whatever a header holds: drivers'
// texts of 32 KB each, a circuit folder of 64 KB that is not installed, an
// installed circuit whose name is 64 KB. Reading a header costs its file's
// bytes once; what stays of each replay is a few kilobytes, and its row
// shows the start of each text.
TEST_F(Navegador, TheListKeepsWhatARowShowsWhateverTheHeaderHolds) {
    dir.write("Circuitos/LARGO/Info.ini", "[Circuito]\r\nNombre=" + std::string(65536, 'L') + "\r\n");
    const struct {
        const char* fichero;
        std::string circuito;
        size_t texto;  // the length of every driver text
        std::string filaCircuito, filaJugador;  // the start of each
    } casos[] = {
        {"a.zvk", "X", 32768, "x", "aaaa"},
        {"b.zvk", std::string(65536, 'C'), 8, "cccc", "bbbb"},
        {"c.zvk", "LARGO", 8, "llll", "cccc"},
    };
    size_t mayor = 0;
    for (const auto& c : casos) {
        const std::string texto = pruebas::RepeticionDeTextosLargos(c.circuito, c.texto, c.fichero[0], 10, "L*");
        mayor = std::max(mayor, texto.size());
        dir.write(std::string("Repeticiones/") + c.fichero, texto);
    }
    const auto usada = testsupport::MedirMemoria([&] {
        EXPECT_TRUE(lista.Cargar(base, {"LARGO"}).empty());
        lista.Mostrar();
    });
    ASSERT_EQ(lista.Lista.size(), 3u);
    for (int fila = 1; fila <= 3; ++fila) {
        const auto& c = casos[fila - 1];
        const FilaRepeticion f = lista.Fila(fila);
        EXPECT_EQ(f.Circuito.substr(0, c.filaCircuito.size()), c.filaCircuito) << c.fichero;
        EXPECT_EQ(f.Jugador.substr(0, c.filaJugador.size()), c.filaJugador) << c.fichero;
        EXPECT_LE(f.Circuito.size() + f.Jugador.size(), 2048u) << c.fichero;
        EXPECT_EQ(f.NumeroJugadores, "24/32") << c.fichero;
        EXPECT_EQ(f.Longitud, "0:00:00") << c.fichero;
    }
    if (usada.medida) {
        EXPECT_LE(usada.final, 3 * 16384) << "held for three rows";
        EXPECT_LE(usada.pico, static_cast<int64_t>(mayor + mayor / 2)) << "a file of " << mayor << " bytes";
    }
}

TEST_F(Navegador, NothingSelectedDeletesAndTakesNothing) {
    Grabar("a.zvk", "X", 1, 46000, 1);
    Grabar("b.zvk", "X", 1, 46000, 1);
    lista.Cargar(base, {});
    EXPECT_FALSE(lista.BorrarElegida(base));
    lista.ClickFila(2);
    EXPECT_TRUE(lista.BorrarElegida(base));
    EXPECT_EQ(lista.Seleccionada, -1);
    EXPECT_EQ(base.ListFiles("Repeticiones", "*.zvk"), std::vector<std::string>{"a.zvk"});
    EXPECT_EQ(lista.Tomar(), nullptr);
    lista.Cargar(base, {});
    lista.ClickFila(1);
    auto r = lista.Tomar();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->NombreFichero, "a");
    EXPECT_TRUE(lista.Lista.empty());
}

struct Mandos : TMandosRepeticion {
    int pos = 0, max = 99;
    std::string texto;
    int Posicion() const override { return pos; }
    void FijarPosicion(int p) override { pos = p; }
    int PosicionMinima() const override { return 0; }
    int PosicionMaxima() const override { return max; }
    void TextoVelocidad(const std::string& t) override { texto = t; }
};

TEST(Reproduccion, SpeedLadderHoldsItsEnds) {
    const std::tuple<double, double, double> casos[] = {
        {0.1, 0.2, 0.1}, {0.2, 0.5, 0.1}, {0.5, 1, 0.2}, {1, 1.5, 0.5},
        {1.5, 2, 1},     {2, 5, 1.5},     {5, 5, 2},     {0, 0, 0},
    };
    for (const auto& [v, mas, menos] : casos) {
        EXPECT_DOUBLE_EQ(VelocidadMas(v), mas) << v;
        EXPECT_DOUBLE_EQ(VelocidadMenos(v), menos) << v;
    }
    EXPECT_EQ(TextoVelocidadRepeticion(1.5), "x 1.5");
    EXPECT_EQ(TextoVelocidadRepeticion(1), "x 1");
}

TEST(Reproduccion, PauseThenPlayResumesAtOne) {
    TRepeticiones r;
    Mandos m;
    ReproducirRepeticion(r, false, m);
    CambiarVelocidad(r, true, m);
    CambiarVelocidad(r, true, m);
    EXPECT_DOUBLE_EQ(r.VelocidadReproduccion, 2);
    EXPECT_EQ(m.texto, "x 2");
    PausarRepeticion(r, m);
    EXPECT_EQ(m.texto, "pause");
    CambiarVelocidad(r, true, m);
    EXPECT_EQ(m.texto, "pause");
    ReproducirRepeticion(r, true, m);
    EXPECT_DOUBLE_EQ(r.VelocidadReproduccion, 1);
    EXPECT_TRUE(r.HaciaAtras);
    EXPECT_EQ(m.texto, "x 1");
}

TEST(Reproduccion, SkipsStopAtTheEnds) {
    Mandos m;
    m.pos = 90;
    SaltarRepeticion(m, true);
    EXPECT_EQ(m.pos, 99);
    m.pos = 30;
    SaltarRepeticion(m, true);
    EXPECT_EQ(m.pos, 50);
    m.pos = 10;
    SaltarRepeticion(m, false);
    EXPECT_EQ(m.pos, 0);
}

TEST(Reproduccion, CameraStartPerAxis) {
    // surface, picture, box 1, engine size -> offset
    EXPECT_EQ(InicioCamara(800, 800, 100, 800), std::nullopt);  // same size: left alone
    EXPECT_EQ(InicioCamara(800, 3000, 300, 800), 0);            // box within the first half screen
    EXPECT_EQ(InicioCamara(800, 3000, 2800, 800), -2200);       // box near the far edge
    EXPECT_EQ(InicioCamara(800, 3000, 1000, 800), -600);        // centred on the box
    EXPECT_EQ(InicioCamara(600, 2000, 1000, 600), -700);
}

}  // namespace
