#include "web/informe_resultados.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/comun/tipos.h"
#include "lang/textos_idioma.h"
#include "tests/web/informe_prueba.h"
#include "web/celdas_informe.h"

namespace {

using namespace informe_prueba;

std::filesystem::path Golden(const std::string& nombre) {
    return std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/web/informes" / nombre;
}

// Compares with the golden file; BRAKKON_REGENERAR_INFORMES=1 writes it.
void ComoGolden(const std::string& html, const std::string& nombre) {
    const auto ruta = Golden(nombre);
    if (std::getenv("BRAKKON_REGENERAR_INFORMES")) {
        std::ofstream(ruta, std::ios::binary) << html;
        return;
    }
    std::ifstream f(ruta, std::ios::binary);
    ASSERT_TRUE(f) << ruta;
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(html, ss.str()) << nombre;
}

int Cuenta(const std::string& texto, const std::string& buscado) {
    int n = 0;
    for (size_t p = texto.find(buscado); p != std::string::npos; p = texto.find(buscado, p + 1)) ++n;
    return n;
}

TEST(InformeResultados, Goldens) {
    ComoGolden(EscribirInformeResultados(EnSesion(2)), "practica.html");
    ComoGolden(EscribirInformeResultados(EnSesion(3)), "clasificacion.html");
    ComoGolden(EscribirInformeResultados(Fin()), "carrera.html");
}

// A finished race's title rows carry the day it finished (on its host,
// which every program's report gives), not the day of writing nor the
// program's start; before the race finished they carry those.
TEST(InformeResultados, AFinishedRaceIsDatedByItsFinish) {
    TDatosInforme d = Fin();
    d.FechaHoy = rtl::EncodeDate(2025, 12, 30);
    d.FinCarrera = rtl::EncodeDate(2025, 12, 31) + S(23 * 3600 + 58 * 60);
    d.Ahora = rtl::EncodeDate(2026, 1, 1) + S(10 * 60);
    const std::string fila = "<tr><td class=\"titulo blanco\">";
    EXPECT_EQ(Cuenta(EscribirInformeResultados(d), fila + "2025 Brakkon\x99 &nbsp;&nbsp;Monza &amp; &lt;Co&gt; 31/12/2025<"), 3);
    EXPECT_EQ(NombreInforme(d), "Monza & _Co_ 31-12-2025 (23.58).html");
    d.TipoSesion = 4;
    EXPECT_EQ(Cuenta(EscribirInformeResultados(d), fila + "2025 Brakkon\x99 &nbsp;&nbsp;Monza &amp; &lt;Co&gt; 01/01/2026<"), 3);
}

TEST(InformeResultados, SectionsOfEachSession) {
    struct Caso {
        int tipo;
        bool podio, clasifCarrera, mejoresClasif, sectores, vueltasCarrera, vueltasClasif;
    };
    for (const Caso& k :
         {Caso{1, false, false, false, false, false, false}, Caso{2, false, false, false, false, false, false},
          Caso{3, false, false, true, false, false, true}, Caso{4, false, true, true, true, true, true},
          Caso{5, true, true, true, true, true, true}}) {
        const std::string h = EscribirInformeResultados(EnSesion(k.tipo));
        EXPECT_EQ(h.find("podio2.gif") != std::string::npos, k.podio) << k.tipo;
        EXPECT_EQ(h.find(Mensaje("m119")) != std::string::npos, k.clasifCarrera) << k.tipo;
        EXPECT_EQ(h.find(Mensaje("m116")) != std::string::npos, k.mejoresClasif) << k.tipo;
        EXPECT_EQ(h.find("Sector1") != std::string::npos, k.sectores) << k.tipo;
        EXPECT_EQ(h.find(Mensaje("m123")) != std::string::npos, k.vueltasCarrera) << k.tipo;
        EXPECT_EQ(h.find(Mensaje("m117")) != std::string::npos, k.vueltasClasif) << k.tipo;
        // Practice best laps, statistics, the separator of section 8 and the
        // practice laps: always.
        EXPECT_NE(h.find(Mensaje("m107")), std::string::npos);
        EXPECT_NE(h.find(Mensaje("m113")), std::string::npos);
        EXPECT_NE(h.find("images/T100.gif"), std::string::npos);
    }
}

TEST(InformeResultados, HostileNamesAreEscaped) {
    const std::string h = EscribirInformeResultados(Fin());
    EXPECT_EQ(h.find("<SCRIPT>"), std::string::npos);
    EXPECT_EQ(h.find("<script>alert"), std::string::npos);
    EXPECT_EQ(h.find("<Co>"), std::string::npos);
    EXPECT_EQ(h.find('\x01'), std::string::npos);
    EXPECT_NE(h.find("&lt;SCRIPT&gt;ALERT(&#39;X&#39;)&lt;/SCRIPT&gt;"), std::string::npos);
    EXPECT_NE(h.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(h.find("A&amp;b &quot;q&quot;"), std::string::npos);
    EXPECT_NE(h.find("Monza &amp; &lt;Co&gt;"), std::string::npos);
}

TEST(InformeResultados, SoundCharsetAndPodium) {
    TDatosInforme d = Fin();
    std::string h = EscribirInformeResultados(d);
    EXPECT_NE(h.find("volume=\"-0\" src=\"../Himnos/es.mid\""), std::string::npos);
    EXPECT_NE(h.find("charset=iso-8859-1"), std::string::npos);
    d.VolumenHimnos = 0;
    d.Himnos = false;
    d.CharSetIdioma = 128;
    h = EscribirInformeResultados(d);
    EXPECT_NE(h.find("volume=\"-5000\" src=\"jsilence.mid\""), std::string::npos);
    EXPECT_NE(h.find("charset=shift_jis"), std::string::npos);
    // The sound button still plays the winner's anthem.
    EXPECT_NE(h.find("src = \"../Himnos/es.mid\""), std::string::npos);
    // Before the finish the background sound is silent.
    h = EscribirInformeResultados(EnSesion(4));
    EXPECT_NE(h.find("src=\"jsilence.mid\""), std::string::npos);

    // Two cars: the third place is empty with the flag "xx".
    d = Fin();
    d.Coches.pop_back();
    h = EscribirInformeResultados(d);
    EXPECT_NE(h.find("<div class=\"podio tercero\"></div>"), std::string::npos);
    EXPECT_NE(h.find("id=\"btercero\" src=\"../Paises/xx.gif\""), std::string::npos);
    // No set race lap: the fastest-lap cell is empty.
    for (auto& c : d.Coches) c.Carrera.Vuelta = SinTiempo;
    h = EscribirInformeResultados(d);
    EXPECT_NE(h.find("title=\"Fast Lap\" alt=\"Fast Lap\" /></td>\r\n<td "
                     "width=\"96\" class=\"blanco\" "
                     "style=\"padding-left:5px\"></td>"),
              std::string::npos);
    // A pole holder's name with no qualifying time set (none, or an hour
    // or more): the pole cell is empty, on every program alike.
    for (double sinPole : {SinTiempo, LimiteTiempoValido, 2.0 / 24}) {
        d = Fin();
        d.VueltaRapidaClasificacion.Piloto = "JUGADORB";
        d.VueltaRapidaClasificacion.Tiempo = sinPole;
        h = EscribirInformeResultados(d);
        EXPECT_NE(h.find("alt=\"Pole\" /></td>\r\n<td width=\"96\" class=\"blanco\" style=\"padding-left:5px\"></td>"),
                  std::string::npos)
            << sinPole;
        EXPECT_EQ(h.find("JUGADORB"), std::string::npos) << sinPole;
    }
    d.VueltaRapidaClasificacion.Tiempo = 80.0 / 86400;
    h = EscribirInformeResultados(d);
    EXPECT_NE(h.find("style=\"padding-left:5px\">JUGADORB</td>"), std::string::npos);
}

// The podium stands only classified drivers, in race order: a retired
// driver, or one with no race time, leaves his step to the next classified
// car behind him, or empty with the flag "xx" when none is left; the anthem
// is the winner's, the first step's (with nobody classified, the first
// car's). Fin() has Ana and the bot classified, Pedro retired third.
TEST(InformeResultados, OnlyClassifiedDriversStandOnThePodium) {
    const std::string bot = "&lt;SCRIPT&gt;ALERT(&#39;X&#39;)&lt;/SCRIPT&gt;";
    const std::string pedro = "PEDRO DE LOS PALOTES Y DE LA ESQUINA DEL FONDO DEL MAR";
    struct Caso {
        const char* que;
        std::function<void(TDatosInforme&)> cambio;
        std::array<std::string, 3> escalones, banderas;
        std::string himno = "";  // when nobody stands on the podium
    };
    const Caso casos[] = {
        {"the retired third", [](TDatosInforme&) {}, {"ANA GARCIA", bot, ""}, {"es", "fr", "xx"}},
        {"the third classified", [](TDatosInforme& d) { d.Coches[2].Retirado = false, d.Coches[2].TiempoTotal = S(310); },
         {"ANA GARCIA", bot, pedro}, {"es", "fr", "it"}},
        // Retired on the last lap, ahead of the bot in race order.
        {"a retired leader", [](TDatosInforme& d) { d.Coches[0].Retirado = true; }, {bot, "", ""}, {"fr", "xx", "xx"}},
        // Running, but never crossing the line after the start: no race time.
        {"no race time", [](TDatosInforme& d) { d.Coches[1].TiempoTotal = 0; }, {"ANA GARCIA", "", ""},
         {"es", "xx", "xx"}},
        {"all retired", [](TDatosInforme& d) { for (auto& c : d.Coches) c.Retirado = true; }, {"", "", ""},
         {"xx", "xx", "xx"}, "es"},
    };
    for (const Caso& k : casos) {
        TDatosInforme d = Fin();
        k.cambio(d);
        const std::string h = EscribirInformeResultados(d);
        int i = 0;
        for (const char* puesto : {"primero", "segundo", "tercero"}) {
            EXPECT_NE(h.find(std::string("<div class=\"podio ") + puesto + "\">" + k.escalones[i] + "</div>"),
                      std::string::npos)
                << k.que << ": " << puesto;
            EXPECT_NE(h.find(std::string("id=\"b") + puesto + "\" src=\"../Paises/" + k.banderas[i] + ".gif\""),
                      std::string::npos)
                << k.que << ": " << puesto;
            ++i;
        }
        EXPECT_NE(h.find("src = \"../Himnos/" + (k.escalones[0].empty() ? k.himno : k.banderas[0]) + ".mid\""),
                  std::string::npos)
            << k.que;
    }
}

// The classification's gap is the standings' gap, on the race clock of the
// common start: at the same timing line as the leader, else at the line
// the car crossed last, with the leader's time at that line. Ana leads
// after 4 crossings of the finish line at 300 s, her splits of that lap at
// 240 s and 270 s; the second car's race time and its last line vary.
TEST(InformeResultados, TheClassificationGapsRunOnTheRaceClockAtTheSameLine) {
    struct Caso {
        int16_t vueltas, tramo;
        double reloj;
        const char* hueco;
    } casos[] = {
        {4, 1, 301.5, " +0:01.500"},   // the same line: the difference of the race times
        {3, 3, 272.4, " +0:02.400"},   // one line behind: on split 2, against her 270 s there
        {3, 2, 250.0, " +0:10.000"},   // two lines behind: on split 1, against her 240 s
        {3, 1, 301.0, " +0:01.000"},   // a lap behind at the finish line: her 300 s
        {2, 3, 200.0, " a 01 LAPS"},   // more than a lap behind
        // Two lines behind, where the leader has no moment: no gap, never
        // one made from the no-time value.
        {3, 2, 250.0, "><"},
    };
    for (const Caso& c : casos) {
        TDatosInforme d = Fin();
        d.Coches[0].TiemposLinea = {S(300), c.hueco[0] == '>' ? SinTiempo : S(240), S(270)};
        TCocheInforme& b = d.Coches[1];
        b.Vueltas = c.vueltas;
        b.TramoActual = c.tramo;
        b.UltimoTiempoLinea = b.TiempoTotal = S(c.reloj);
        const std::string h = EscribirInformeResultados(d);
        if (c.hueco[0] == '>') {
            EXPECT_EQ(h.find("> -"), std::string::npos);
            continue;
        }
        EXPECT_NE(h.find(std::string(">") + c.hueco + "<"), std::string::npos) << c.hueco;
    }
}

// Two cars whose times read the same to the millisecond rank by the
// tie-break (the entry order) in every best-time table, whichever holds the
// time as a difference of two moments of the clock (a program that timed
// the crossings) and whichever as sent (a program that read it): every
// program lists them alike. A millisecond apart, the faster leads. So
// too in the race order, for two cars that crossed the same line.
TEST(InformeResultados, TimesEqualToTheMillisecondRankByTheTieBreakOnEveryProgram) {
    using Campo = double& (*)(TCocheInforme&);
    const struct Orden {
        const char* nombre;
        OrdenCoches orden;
        Campo campo;
    } ordenes[] = {
        {"race", OrdenMejorCarrera, [](TCocheInforme& c) -> double& { return c.Carrera.Vuelta; }},
        {"sector 1", OrdenSector1, [](TCocheInforme& c) -> double& { return c.Carrera.Sectores[0]; }},
        {"sector 2", OrdenSector2, [](TCocheInforme& c) -> double& { return c.Carrera.Sectores[1]; }},
        {"sector 3", OrdenSector3, [](TCocheInforme& c) -> double& { return c.Carrera.Sectores[2]; }},
        {"practice", OrdenMejorPractica, [](TCocheInforme& c) -> double& { return c.Practica.Vuelta; }},
        {"qualifying", OrdenMejorClasificacion, [](TCocheInforme& c) -> double& { return c.Clasificacion.Vuelta; }},
    };
    // 17.640 s as a program takes it between two crossings of the race.
    const double dia = rtl::EncodeDate(2026, 12, 18) + S(17 * 3600);
    const double tomado = (dia + S(70.380)) - (dia + S(52.740));
    ASSERT_NE(tomado, S(17.640)) << "the clock's difference is the sent time to the bit";
    const struct Caso {
        const char* nombre;
        double primero, segundo;  // the times of the cars entered first and second
        int delante;              // the entry (1 or 2) listed first
    } casos[] = {
        {"taken, then sent", tomado, S(17.640), 1},
        {"sent, then taken", S(17.640), tomado, 1},
        {"the second a millisecond faster", S(17.640), S(17.639), 2},
        {"the first a millisecond faster", S(17.639), tomado, 1},
    };
    for (const Orden& o : ordenes)
        for (const Caso& c : casos)
            for (const bool alReves : {false, true}) {
                TCocheInforme uno, dos;
                uno.Nombre = dos.Nombre = "MISMO";
                uno.ClaveOrden = 1;
                dos.ClaveOrden = 2;
                o.campo(uno) = c.primero;
                o.campo(dos) = c.segundo;
                std::vector<const TCocheInforme*> lista{&uno, &dos};
                if (alReves) std::swap(lista[0], lista[1]);
                OrdenarCoches(lista, o.orden, 0);
                EXPECT_EQ(lista[0]->ClaveOrden, c.delante) << o.nombre << ", " << c.nombre << (alReves ? ", listed the other way" : "");
            }
    // The race order alike: two cars at the same line, at the same
    // millisecond of the race as each program holds it.
    for (const Caso& c : casos)
        for (const bool alReves : {false, true}) {
            TCocheInforme uno, dos;
            uno.Nombre = dos.Nombre = "MISMO";
            uno.ClaveOrden = uno.NumeroParrilla = 1;
            dos.ClaveOrden = dos.NumeroParrilla = 2;
            uno.Vueltas = dos.Vueltas = 3;
            uno.UltimoTiempoLinea = c.primero;
            dos.UltimoTiempoLinea = c.segundo;
            std::vector<const TCocheInforme*> lista{&uno, &dos};
            if (alReves) std::swap(lista[0], lista[1]);
            OrdenarCoches(lista, OrdenPosicionCarrera, dia);
            EXPECT_EQ(lista[0]->ClaveOrden, c.delante) << "race order, " << c.nombre << (alReves ? ", listed the other way" : "");
        }
}

TEST(InformeResultados, CellRules) {
    const std::string h = EscribirInformeResultados(Fin());
    // The retired driver: not classified with the reason; one crossing: no
    // average.
    EXPECT_NE(h.find("Not Classified</td><td width=\"2\"></td>\r\n<td class=\"tiempo "
                     "negro\">abandono</td>"
                     "<td width=\"2\"></td>\r\n<td class=\"tiempo negro\">&nbsp;</td>"),
              std::string::npos);
    // The leader's laps and the runner-up's gap.
    EXPECT_NE(h.find(">03/03 LAPS<"), std::string::npos);
    EXPECT_NE(h.find("> +0:00.523<"), std::string::npos);
    // Qualifying: half a second and 23 ms slower.
    EXPECT_NE(h.find(">+0.523<"), std::string::npos);
    // The pit lap that is also the best lap.
    EXPECT_NE(h.find("<div class=\"total personal\">1:35.000</div><div "
                     "class=\"total boxes\">Pit(23.4)</div>"),
              std::string::npos);
    // An invalid lap equal to the record: the record rule comes last; its sectors
    // are bad.
    EXPECT_NE(h.find("<div class=\"total record\">1:34.000</div>"), std::string::npos);
    EXPECT_NE(h.find("<div class=\"total mal\">1:45.523</div><div class=\"sector "
                     "mal\">35.000</div>"),
              std::string::npos);
    // Long names: 50 characters in the standings, whole in the lap tables.
    EXPECT_NE(h.find(">Pedro de los palotes y de la esquina del fondo del<"), std::string::npos);
    EXPECT_NE(h.find(">pedro de los palotes y de la esquina del fondo del mar<"), std::string::npos);
    // The race's rows 01..03, a dash where the car has no lap.
    EXPECT_NE(h.find("<tr><td class=\"gris nobg\">03</td>"), std::string::npos);
    EXPECT_EQ(Cuenta(h, "<td colspan=\"2\" class=\"negro nobg\">-:--:---</td>"), 3);
    // Weather pictures.
    EXPECT_NE(h.find("images/meteo10.bmp\" alt=\"\" /><img "
                     "src=\"images/meteo00.bmp\" alt=\"\" /><img "
                     "src=\"images/meteo01.bmp\""),
              std::string::npos);
    EXPECT_EQ(Cuenta(h, "images/meteo"), 3 + 61 + 61);
}

TEST(InformeResultados, QualifyingEveryoneOneLapEndsWithOneDashRow) {
    TDatosInforme d = EnSesion(3);
    for (auto& c : d.Coches) c.VueltasClasificacion.resize(1);
    d.Coches[2].VueltasClasificacion.clear();
    const std::string h = EscribirInformeResultados(d);
    const auto inicio = h.find(Mensaje("m117"));
    const auto fin = h.find("</table>", h.find("class=\"vueltas\"", inicio));
    const std::string tabla = h.substr(inicio, fin - inicio);
    EXPECT_EQ(Cuenta(tabla, "<td class=\"gris nobg\">"), 1);
    EXPECT_EQ(Cuenta(tabla, "<td class=\"negro nobg\">-:--:---</td>"), 3);
    // A car without a qualifying time stands last with no position and "No Time".
    d.Coches[0].Clasificacion.Vuelta = SinTiempo;
    const std::string h2 = EscribirInformeResultados(d);
    EXPECT_NE(h2.find("<tr><td class=\"pos gris\">&nbsp;</td>\r\n<td "
                      "class=\"nombre blanco\">Ana garcia</td>"),
              std::string::npos);
}

TEST(InformeResultados, FileName) {
    TDatosInforme d = Fin();
    d.Circuito = "Monza";
    EXPECT_EQ(NombreInforme(d), "Monza 13-03-2026 (18.05).html");
    struct Caso {
        const char* circuito;
        const char* esperado;
    };
    for (const Caso& k :
         {Caso{"../x", "_x 13-03-2026 (18.05).html"}, Caso{"a/b\\c:d", "a_b_c_d 13-03-2026 (18.05).html"},
          Caso{"..", "carrera 13-03-2026 (18.05).html"}, Caso{"", "carrera 13-03-2026 (18.05).html"},
          Caso{"x\ty", "x_y 13-03-2026 (18.05).html"}}) {
        d.Circuito = k.circuito;
        EXPECT_EQ(NombreInforme(d), k.esperado) << k.circuito;
    }
    d.TipoSesion = 3;
    EXPECT_EQ(NombreInforme(d), "temporal.html");
}

// Every golden parses as HTML without one parse error (html5lib, strict).
TEST(InformeResultados, GoldensAreWellFormedHtml) {
    // Debian's interpreter, where python3-html5lib installs, before any other.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string orden = python + " '" BRAKKON_SOURCE_DIR "/tests/web/comprobar_html.py'";
    for (const char* nombre : {"practica.html", "clasificacion.html", "carrera.html"})
        orden += " '" + Golden(nombre).string() + "'";
    const int r = std::system(orden.c_str());
    if (WIFEXITED(r) && WEXITSTATUS(r) == 2) GTEST_SKIP() << "python3-html5lib is not installed";
    EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 0);
}

}  // namespace
