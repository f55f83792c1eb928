// The report of the running session: the cars as the race left them become
// the report's data, and the report is written from them.
#include "web/informe_sesion.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/coche/coche.h"
#include "platform/core/paths.h"
#include "platform/http/http_workers.h"
#include "platform/sprites/sprite.h"
#include "tests/support/support.h"
#include "web/cliente_web.h"
#include "web/subidas_principal.h"

namespace {

constexpr double Segundo = 1.0 / 86400;

TTiemposCarrera Vuelta(int n, double segundos, double parada = 0, int posicion = 1) {
    TTiemposCarrera t;
    t.Vuelta = static_cast<int16_t>(n);
    t.TiempoVuelta = segundos < 0 ? SinTiempo : segundos * Segundo;
    t.TiempoParada = parada * Segundo;
    t.Posicion = static_cast<int16_t>(posicion);
    t.TiempoParcial1 = 30 * Segundo;
    return t;
}

class InformeSesion : public ::testing::Test {
protected:
    TCoche* Coche(const std::string& nombre, int id, std::vector<TTiemposCarrera> vueltas) {
        auto* c = new TCoche(motor_, entorno_, static_cast<int16_t>(id), 0, nombre, "", "", id == 1, id != 1, 0, 0);
        c->ListaVueltasCarrera = std::move(vueltas);
        c->Vueltas = static_cast<int16_t>(c->ListaVueltasCarrera.size() + 1);
        sesion_.ListaCoches.push_back(c);
        return c;
    }
    void SetUp() override {
        sesion_.TipoSesion = 5;
        sesion_.VueltasCarrera = 3;
        sesion_.InicioCarrera = 46094.75;
        sesion_.PrevisionMeteo = std::string(61, '\x40');
        x_.FinCarrera = 46094.7535;
        x_.FechaHoy = x_.Ahora = 46094.76;
        x_.Circuito = "Brakkonring";
    }
    // Writes the session's report into a fresh base folder; its path.
    std::filesystem::path Escribir(TGanchosInforme& g) {
        plat::BaseFolder base(dir_.path());
        TClienteWeb cliente;
        cliente.Trabajadores = &trabajadores_;
        return GenerarInformeSesion(sesion_, x_, g, cliente, base);
    }
    testsupport::TempDir dir_;
    plat::HttpWorkers trabajadores_;
    plat::SpriteEngine motor_;
    EntornoCoche entorno_;
    SesionCarrera sesion_;
    TExtrasInforme x_;
};

TEST_F(InformeSesion, TheCarsAsTheRaceLeftThem) {
    TCoche* a = Coche("ANA", 1, {Vuelta(1, 95), Vuelta(2, 90, 23.4), Vuelta(3, 91)});
    a->MejorVueltaCarrera = 90 * Segundo;
    a->Escuderia = "Rojo & <Negro>";
    a->Numero = "7";
    TCoche* b = Coche("BRUNO", 2, {Vuelta(1, 96, 0, 2), Vuelta(2, -1, 0, 2)});  // a lap without a time
    b->Retirado = true;
    b->EstadoCoche = CocheSinGasolina;
    TCoche* c = Coche("CARLA", 3, {Vuelta(1, 97, 0, 3)});
    c->Retirado = true;  // retired while still counted as racing: no reason
    c->Pais = "";
    // Ana took the flag; Bruno's last line was the finish line too.
    a->TramoActual = b->TramoActual = 1;
    a->UltimoTiempoLinea = 276.8 * Segundo;
    a->TiempoLineaParcial1 = 215.5 * Segundo;
    a->TiempoLineaParcial2 = 245.1 * Segundo;
    a->TiempoLineaMeta = 185.0 * Segundo;  // the crossing before: the clock at the flag replaces it
    b->UltimoTiempoLinea = 96.4 * Segundo;

    const TDatosInforme d = DatosInformeSesion(sesion_, x_);
    ASSERT_EQ(d.Coches.size(), 3u);
    EXPECT_EQ(d.Coches[0].Nombre, "ANA");
    EXPECT_EQ(d.Coches[1].Nombre, "BRUNO");
    EXPECT_TRUE(d.Coches[0].Local);
    EXPECT_TRUE(d.Coches[1].Bot);
    EXPECT_EQ(d.Coches[0].Equipo, "Rojo & <Negro>");
    EXPECT_EQ(d.Coches[0].Dorsal, "7");
    EXPECT_EQ(d.Coches[2].Pais, "xx");
    // Finish reasons: none, out of fuel (4), none.
    EXPECT_EQ(d.Coches[0].MotivoRetirada, 6);
    EXPECT_EQ(d.Coches[1].MotivoRetirada, 4);
    EXPECT_EQ(d.Coches[2].MotivoRetirada, 6);
    // The race time is the race clock at the last line crossed, from the
    // common start: not the laps' sum, whose first lap starts at the car's
    // own first throttle. A car that crossed no line has none.
    EXPECT_NEAR(d.Coches[0].TiempoTotal / Segundo, 276.8, 1e-6);
    EXPECT_NEAR(d.Coches[1].TiempoTotal / Segundo, 96.4, 1e-6);
    EXPECT_EQ(d.Coches[2].TiempoTotal, 0);
    // The leader's clock at each line: the one crossed last is the race time.
    EXPECT_NEAR(d.Coches[0].TiemposLinea[1] / Segundo, 215.5, 1e-6);
    EXPECT_NEAR(d.Coches[0].TiemposLinea[2] / Segundo, 245.1, 1e-6);
    EXPECT_NEAR(d.Coches[0].TiemposLinea[0] / Segundo, 276.8, 1e-6);
    EXPECT_EQ(d.Coches[0].VueltasRapidas, 1);
    // A pit stop is kept on its lap; no stop is no time.
    ASSERT_EQ(d.Coches[0].VueltasCarrera.size(), 3u);
    EXPECT_LT(d.Coches[0].VueltasCarrera[0].Parada, 0);
    EXPECT_NEAR(d.Coches[0].VueltasCarrera[1].Parada / Segundo, 23.4, 1e-6);
    EXPECT_EQ(d.Coches[1].VueltasCarrera[1].Tiempo, SinTiempo);
    // Outside a championship the race's weather is the session's forecast.
    EXPECT_EQ(d.PrevisionCampeonatoCarrera, sesion_.PrevisionMeteo);
    x_.PrevisionCampeonatoCarrera = "\x10\x20";
    EXPECT_EQ(DatosInformeSesion(sesion_, x_).PrevisionCampeonatoCarrera, "\x10\x20");
}

TEST_F(InformeSesion, TheReportOfAFinishedRaceIsWrittenFromTheSession) {
    Coche("ANA", 1, {Vuelta(1, 95), Vuelta(2, 90), Vuelta(3, 91)});
    Coche("<B>", 2, {Vuelta(1, 96, 0, 2), Vuelta(2, 92, 0, 2), Vuelta(3, 93, 0, 2)});
    TGanchosInforme g;
    std::vector<std::filesystem::path> abiertas;
    g.AbrirInforme = [&](const std::filesystem::path& p, const std::string&) { abiertas.push_back(p); };
    const auto ruta = Escribir(g);
    EXPECT_EQ(ruta.filename(), "Brakkonring 13-03-2026 (18.05).html");
    EXPECT_EQ(abiertas, std::vector{ruta});
    std::string html;
    ASSERT_TRUE(plat::ReadWholeFile(ruta, html));
    // Neither crossed a line on the race clock: no podium, both in the tables.
    EXPECT_NE(html.find(">Ana<"), std::string::npos);
    EXPECT_NE(html.find(">&lt;b&gt;<"), std::string::npos);
    EXPECT_EQ(html.find("<B>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("meteo"), std::string::npos);
}

// The report's cells of one section, by driver (upper case): the `n`-th
// cell of class `clase` after the driver's name cell `celdaNombre`.
std::map<std::string, std::string> Celdas(const std::string& html, const std::string& desde, const std::string& hasta,
                                          const std::string& celdaNombre, const std::string& clase, int n) {
    std::map<std::string, std::string> r;
    const size_t a = html.find(desde);
    const size_t b = html.find(hasta, a);
    if (a == std::string::npos) return r;
    const std::string seccion = html.substr(a, b == std::string::npos ? std::string::npos : b - a);
    const std::string abre = "<td class=\"" + celdaNombre + "\">", celda = "<td class=\"" + clase + "\">";
    for (size_t p = seccion.find(abre); p != std::string::npos; p = seccion.find(abre, p + 1)) {
        const size_t i = p + abre.size();
        const std::string nombre = seccion.substr(i, seccion.find("</td>", i) - i);
        size_t q = i;
        for (int k = 0; k < n && q != std::string::npos; ++k) q = seccion.find(celda, q + 1);
        if (q == std::string::npos) continue;
        q += celda.size();
        std::string mayusculas = nombre;
        for (char& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        r[mayusculas] = seccion.substr(q, seccion.find("</td>", q) - q);
    }
    return r;
}

// A time cell as the upload writes times: whole milliseconds, "0" for none.
std::string Milisegundos(const std::string& celda) {
    int m = 0, s = 0, ms = 0;
    if (std::sscanf(celda.c_str(), "%d:%d.%d", &m, &s, &ms) != 3) return "0";
    return std::to_string((m * 60 + s) * 1000 + ms);
}

std::map<std::string, std::string> Lista(const std::vector<plat::HttpFormPart>& formulario, const std::string& campo,
                                         const std::string& pilotos) {
    auto valor = [&](const std::string& n) {
        for (const auto& p : formulario)
            if (p.name == n) return p.value;
        return std::string();
    };
    std::map<std::string, std::string> r;
    std::string a = valor(pilotos), b = valor(campo);
    for (size_t i, j; (i = a.find('|')) != std::string::npos && (j = b.find('|')) != std::string::npos;) {
        r[a.substr(0, i)] = b.substr(0, j);
        a.erase(0, i + 1);
        b.erase(0, j + 1);
    }
    return r;
}

}  // namespace

// The service is told what the report of the same race shows: a finisher,
// a lapped car (after a jump start), a car of each retirement reason
// (reasons 0 to 2 as a peer's status sent them, a driver off the track too
// long, out of fuel, disqualified) and one out with no reason, each field of
// the results form against the report's cells.
TEST_F(InformeSesion, TheResultsUploadAndTheReportAgreeFieldForField) {
    struct Caso {
        const char* nombre;
        std::vector<TTiemposCarrera> vueltas;
        double reaccion, clasificacion;  // seconds; < 0 none
        bool retirado, especial;
        int estado;  // EstadoCoche
        const char* motivo;  // the report's reason text ("" none)
        const char* codigo;  // the finish code the service must get
    } casos[] = {
        {"ANA", {Vuelta(1, 95), Vuelta(2, 90), Vuelta(3, 91)}, 0.412, 88.5, false, false, CocheEnCarrera, "", "1"},
        {"BEA", {Vuelta(1, 99, 0, 2), Vuelta(2, 98, 0, 2)}, -0.25, -1, false, false, CocheEnCarrera, "", "1"},
        {"CAIDA", {Vuelta(1, 97, 0, 3)}, 0.5, 89, false, true, 0, "caida", "2"},
        {"EXPULSADO", {Vuelta(1, 97.5, 0, 4)}, 0.6, -1, false, true, 1, "expulsion", "3"},
        {"ERRONEO", {}, 0.7, -1, false, true, 2, "error", "4"},
        {"FUERA", {Vuelta(1, 99.5, 0, 5)}, 0.3, 90, false, true, CocheRetirado, "abandono", "5"},
        {"SECO", {Vuelta(1, 100, 0, 6)}, 0.35, -1, true, true, CocheSinGasolina, "gasolina", "6"},
        {"PENAS", {}, 0.45, -1, true, true, CocheDescalificado, "penalizacion", "7"},
        {"IDO", {Vuelta(1, 101, 0, 8)}, -1, -1, true, false, CocheEnCarrera, "", "1"},
    };
    int id = 2;
    for (const Caso& c : casos) {
        TCoche* coche = Coche(c.nombre, id++, c.vueltas);
        coche->Bot = false;
        coche->Local = std::string(c.nombre) == "FUERA";
        coche->Retirado = c.retirado;
        coche->EstadoEspecial = c.especial;
        coche->EstadoCoche = static_cast<uint8_t>(c.estado);
        coche->EstadoRedCoche = RedNoColocado;
        for (const auto& v : c.vueltas) coche->MejorVueltaCarrera = std::min(coche->MejorVueltaCarrera, v.TiempoVuelta);
        if (c.clasificacion >= 0) coche->MejorVueltaClasificacion = c.clasificacion * Segundo;
        coche->MejorVueltaPractica = 92 * Segundo;
        if (c.reaccion > -1) {
            // The first crossing of the line turned the start moment into its
            // time from the lights out (negative: before them).
            coche->TiempoSalida = 4.5 * Segundo;
            coche->TiempoLineaSalida = c.reaccion * Segundo;
        }
        // The race clock at its last crossing of the line: its laps, the
        // first timed from its own throttle half a second after the lights.
        if (!c.vueltas.empty()) {
            double laps = 0.5;
            for (const auto& v : c.vueltas)
                if (v.TiempoVuelta < LimiteTiempoValido) laps += v.TiempoVuelta / Segundo;
            coche->UltimoTiempoLinea = laps * Segundo;
            coche->TramoActual = 1;
        }
    }
    // A bot won: the service never hears of it.
    TCoche* bot = Coche("ROBOT", 1, {Vuelta(1, 89), Vuelta(2, 89), Vuelta(3, 89)});
    bot->Bot = true;
    bot->TiempoSalida = 4 * Segundo;
    bot->TiempoLineaSalida = 0.2 * Segundo;
    bot->UltimoTiempoLinea = 267.2 * Segundo;
    bot->TramoActual = 1;

    TCarreraResultados carrera;
    LeerCarrera(sesion_, carrera);
    const auto formulario = FormularioResultados(carrera);

    TGanchosInforme g;
    std::string html;
    ASSERT_TRUE(plat::ReadWholeFile(Escribir(g), html));

    const auto final1 = Celdas(html, "clasificacion final", "mejores vueltas de", "nombre blanco", "tiempo negro", 1);
    const auto final2 = Celdas(html, "clasificacion final", "mejores vueltas de", "nombre blanco", "tiempo negro", 2);
    const auto clasificacion = Celdas(html, "mejores vueltas de clasificacion", "<hr", "nombre blanco", "tiempo negro", 1);
    const auto practica = Celdas(html, "mejores vueltas de practicas", "<hr", "nombre blanco", "tiempo negro", 1);
    const auto carrera1 = Celdas(html, "mejores vueltas de carrera", "Sector1", "blanco left", "negro", 1);
    // The race lap table: the drivers' columns in its head row, then the reaction row.
    std::map<std::string, std::string> reaccion;
    {
        const size_t t = html.find("todas las vueltas de carrera");
        ASSERT_NE(t, std::string::npos);
        const size_t cabeza = html.find("<tr><td class=\"pos rojo\">", t);
        const size_t tr = html.find("<tr><td class=\"gris\">TR</td>", cabeza);
        ASSERT_NE(tr, std::string::npos);
        const std::string abreNombre = "<td colspan=\"2\" class=\"blanco\">", abreTiempo = "<td colspan=\"2\" class=\"negro inicio nobg\">";
        size_t n = cabeza, v = tr;
        while ((n = html.find(abreNombre, n)) < tr && (v = html.find(abreTiempo, v)) != std::string::npos) {
            n += abreNombre.size();
            v += abreTiempo.size();
            std::string nombre = html.substr(n, html.find("</td>", n) - n);
            for (char& c : nombre) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            reaccion[nombre] = html.substr(v, html.find("</td>", v) - v);
        }
    }

    const auto tt = Lista(formulario, "TT", "JU"), tc = Lista(formulario, "TC", "JU"), tp = Lista(formulario, "TP", "JU"),
               ta = Lista(formulario, "TA", "JU"), tr = Lista(formulario, "TR", "JU"), ab = Lista(formulario, "AB", "JU");
    EXPECT_EQ(ab.size(), std::size(casos));
    EXPECT_EQ(ab.count("ROBOT"), 0u);
    for (const Caso& c : casos) {
        const std::string n = c.nombre;
        SCOPED_TRACE(n);
        ASSERT_TRUE(final1.count(n) && final2.count(n) && reaccion.count(n)) << html;
        const bool clasificado = final1.at(n) != "Not Classified";
        // Finish code: "1" for a car in the classification or out with no
        // reason, else the reason the report names.
        EXPECT_EQ(clasificado ? "" : final2.at(n), c.motivo);
        EXPECT_EQ(ab.at(n), c.codigo);
        if (clasificado) {
            EXPECT_EQ(tt.at(n), Milisegundos(final2.at(n)));
        }
        EXPECT_NE(tt.at(n), c.vueltas.empty() ? "x" : "0") << "a race time for a car that crossed the line";
        EXPECT_EQ(tr.at(n), Milisegundos(reaccion.at(n)));
        EXPECT_EQ(tc.at(n), Milisegundos(clasificacion.at(n)));
        EXPECT_EQ(tp.at(n), Milisegundos(practica.at(n)));
        EXPECT_EQ(ta.at(n), Milisegundos(carrera1.at(n)));
    }
    // The race times and starts themselves: ANA's race clock at the flag
    // (her 276 s of laps from her own start, half a second after the
    // lights), a jump start counted as its size.
    EXPECT_EQ(tt.at("ANA"), "276500");
    EXPECT_EQ(tr.at("ANA"), "412");
    EXPECT_EQ(tr.at("BEA"), "250");
    EXPECT_EQ(tr.at("IDO"), "0");
    EXPECT_EQ(tt.at("ERRONEO"), "0");
}
