// The race screen's information layers as the sample skin places them, on
// the real program's skin at 1024 x 768 and at 1920 x 1080, in the dry and
// in the wet, at the start of a race, in the middle of it and after the
// flag. Each layer's place is what it draws on its own; no two places
// meet. Inside a layer every text lies on a plate drawn under it, on a
// plain part of it (no badge under the letters), no picture drawn later
// covers it, and no plate lies partly over another.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/coche/coche.h"
#include "race/informacion/informacion_carrera.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/textos_diferencia.h"
#include "race/informacion/torres.h"
#include "race/pantalla/carrera_offline.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

constexpr double kS = 1.0 / 86400;
// The colour under a layer drawn alone: no picture of the skin uses it.
constexpr plat::Color kVacio = 0x00FE01FD;

struct Caja {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // x1, y1 past the last pixel
    bool Vacia() const { return x1 < 0; }
    void Sumar(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
    }
    void Unir(const Caja& o) {
        if (o.Vacia()) return;
        Sumar(o.x0, o.y0);
        Sumar(o.x1 - 1, o.y1 - 1);
    }
    Caja Mover(int dx, int dy) const { return Vacia() ? *this : Caja{x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    bool Corta(const Caja& o) const { return !Vacia() && !o.Vacia() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contiene(const Caja& o) const { return !Vacia() && x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    std::string Texto() const {
        return "(" + std::to_string(x0) + "," + std::to_string(y0) + ")-(" + std::to_string(x1) + "," +
               std::to_string(y1) + ")";
    }
};

Caja Dibujado(const plat::Surface& s, const Caja& dentro) {
    Caja c;
    for (int y = std::max(0, dentro.y0); y < std::min(s.Height(), dentro.y1); ++y)
        for (int x = std::max(0, dentro.x0); x < std::min(s.Width(), dentro.x1); ++x)
            if (s.ColorAt(x, y) != kVacio) c.Sumar(x, y);
    return c;
}
Caja Dibujado(const plat::Surface& s) { return Dibujado(s, Caja{0, 0, s.Width(), s.Height()}); }

// What a primitive paints, relative to where it is drawn: the frame's cells
// other than the transparent colour, a text's letters.
using Opacos = std::map<std::pair<const void*, std::string>, Caja>;
Caja Opaco(const TrazoInformacion& t, Opacos& hechas) {
    const std::string clave = t.Imagen ? std::to_string(t.Fotograma) : t.Texto + "\x01" + std::to_string(t.Fotograma);
    const void* fuente = t.Imagen ? static_cast<const void*>(t.Imagen) : t.Fuente;
    if (auto it = hechas.find({fuente, clave}); it != hechas.end()) return it->second;
    plat::Surface s;
    if (t.Imagen) {
        s = plat::Surface(t.Imagen->Width(), t.Imagen->Height(), 32);
        s.Fill(kVacio);
        t.Imagen->Draw(s, 0, 0, t.Fotograma);
    } else {
        const plat::ImageItem* letras = t.Fuente->Image();
        s = plat::Surface(t.Fuente->TextWidth(t.Texto) + letras->Width() + 4, letras->Height(), 32);
        s.Fill(kVacio);
        t.Fuente->TextOut(s, 0, 0, t.Texto, t.Fotograma);
    }
    return hechas[{fuente, clave}] = Dibujado(s);
}

// One layer drawn alone: its pixels, and each picture and text in the
// order drawn with what it covers on the screen.
struct Capa {
    std::string nombre;
    plat::Surface dibujo;     // as drawn
    plat::Surface placas;     // its pictures alone
    struct Pieza {
        TrazoInformacion trazo;
        Caja caja;
    };
    std::vector<Pieza> piezas;
    Caja caja;
};

Capa DibujarSola(const std::string& nombre, int ancho, int alto, const RecursosInformacion& r, Opacos& opacos,
                 const std::function<void(plat::Surface&, const RecursosInformacion&)>& dibujar) {
    Capa c;
    c.nombre = nombre;
    c.dibujo = plat::Surface(ancho, alto, 32);
    c.dibujo.Fill(kVacio);
    const ObservadorInformacion antes = ObservarInformacion([&c, &opacos](const TrazoInformacion& t) {
        c.piezas.push_back({t, Opaco(t, opacos).Mover(t.X, t.Y)});
    });
    dibujar(c.dibujo, r);
    ObservarInformacion(antes);
    // The plates: the layer's pictures alone (a dial's needle or a flag is
    // no plate).
    c.placas = plat::Surface(ancho, alto, 32);
    c.placas.Fill(kVacio);
    for (const Capa::Pieza& p : c.piezas)
        if (p.trazo.Imagen) p.trazo.Imagen->Draw(c.placas, p.trazo.X, p.trazo.Y, p.trazo.Fotograma);
    c.caja = Dibujado(c.dibujo);
    return c;
}

// Where a layer's texts stand against its plates, as "text: fault".
std::vector<std::string> FallosTextos(const Capa& c) {
    std::vector<std::string> fallos;
    auto nombre = [&](const Capa::Pieza& p) { return c.nombre + ": \"" + p.trazo.Texto + "\" at " + p.caja.Texto(); };
    for (size_t i = 0; i < c.piezas.size(); ++i) {
        const Capa::Pieza& t = c.piezas[i];
        if (t.trazo.Imagen || t.caja.Vacia()) continue;
        // On a plate drawn before it, whole.
        bool sobrePlaca = false;
        for (size_t j = 0; j < i; ++j)
            if (c.piezas[j].trazo.Imagen && c.piezas[j].caja.Contiene(t.caja)) sobrePlaca = true;
        int fuera = 0;
        for (int y = t.caja.y0; y < t.caja.y1; ++y)
            for (int x = t.caja.x0; x < t.caja.x1; ++x)
                if (c.placas.ColorAt(x, y) == kVacio) ++fuera;
        if (!sobrePlaca || fuera > 0)
            fallos.push_back(nombre(t) + " runs off its plate (" + std::to_string(fuera) + " pixels on nothing)");
        // A picture drawn before it that it straddles: a badge under part of it.
        for (size_t j = 0; j < i; ++j) {
            const Capa::Pieza& p = c.piezas[j];
            if (p.trazo.Imagen && p.caja.Corta(t.caja) && !p.caja.Contiene(t.caja))
                fallos.push_back(nombre(t) + " lies partly on " + p.trazo.Imagen->Name + " " + p.caja.Texto());
        }
        // Nothing drawn after it covers it.
        for (size_t j = i + 1; j < c.piezas.size(); ++j) {
            const Capa::Pieza& p = c.piezas[j];
            if (p.trazo.Imagen && p.caja.Corta(t.caja))
                fallos.push_back(nombre(t) + " is covered by " + p.trazo.Imagen->Name + " " + p.caja.Texto());
        }
        // The plate is plain under the letters: one colour, but for a few
        // pixels of a soft edge.
        std::map<plat::Color, int> colores;
        for (int y = t.caja.y0; y < t.caja.y1; ++y)
            for (int x = t.caja.x0; x < t.caja.x1; ++x) ++colores[c.placas.ColorAt(x, y)];
        int mayor = 0, total = 0;
        for (const auto& [color, n] : colores) mayor = std::max(mayor, n), total += n;
        if (total > 0 && (total - mayor) * 100 > total * 4)
            fallos.push_back(nombre(t) + " lies on a plate that is not plain under it (" +
                             std::to_string((total - mayor) * 100 / total) + "% of other colours)");
    }
    // Plates: one inside another, or apart.
    for (size_t i = 0; i < c.piezas.size(); ++i)
        for (size_t j = i + 1; j < c.piezas.size(); ++j) {
            const Capa::Pieza &a = c.piezas[i], &b = c.piezas[j];
            if (!a.trazo.Imagen || !b.trazo.Imagen || !a.caja.Corta(b.caja)) continue;
            if (a.caja.Contiene(b.caja) || b.caja.Contiene(a.caja)) continue;
            fallos.push_back(c.nombre + ": " + b.trazo.Imagen->Name + " " + b.caja.Texto() + " lies partly over " +
                             a.trazo.Imagen->Name + " " + a.caja.Texto());
        }
    return fallos;
}

// Practice (the time tower and the boards of the timed sessions), then a
// race: its start, its middle and after the flag.
enum class Momento { Practica, Salida, Carrera, Bandera };

struct Escena {
    int ancho, alto;
    bool mojado;
};

std::string Nombre(const Escena& e, Momento m) {
    const char* momento[] = {" practice", " start", " mid-race", " after the flag"};
    return std::to_string(e.ancho) + "x" + std::to_string(e.alto) + (e.mojado ? " wet" : " dry") +
           momento[static_cast<int>(m)];
}

// The longest name the name rule lets a driver take, and a long team.
const std::string kNombre = "Kovalainen", kEquipo = "Scuderia Azul";

class CapasPantalla : public pruebas::ProgramaPrueba, public ::testing::WithParamInterface<Escena> {
protected:
    void SetUp() override {
        ProgramaPrueba::SetUp();
        const Escena e = GetParam();
        AjustesCarreraOffline a;
        a.Ancho = e.ancho, a.Alto = e.alto;
        a.Bots = 20;
        a.Vueltas = 40;
        a.ValorMeteo = e.mojado ? 100 : 10;
        carrera = std::make_unique<CarreraOffline>(f());
        std::string error;
        ASSERT_TRUE(carrera->Preparar(a, error)) << error;
        ASSERT_EQ(carrera->Sesion->ListaCoches.size(), 20u);
    }
    void TearDown() override {
        carrera.reset();
        ProgramaPrueba::TearDown();
    }

    SesionPrincipal& s() { return *carrera->Sesion; }
    const std::vector<TCoche*>& coches() { return s().ListaCoches; }
    static bool EnCarrera(Momento m) { return m != Momento::Practica; }

    // The session at a moment, with the longest texts each panel takes
    // there: the camera on the player's car (the fuel gauge shows) in the
    // middle of the field, gaps of seconds, a lapped car, a car in the pits
    // and one out.
    void Poner(Momento m) {
        SesionPrincipal& ses = s();
        const Escena e = GetParam();
        ses.ValorMeteo = e.mojado ? 100 : 10;
        ses.TipoSesion = m == Momento::Practica ? SesionPracticas
                         : m == Momento::Bandera ? SesionFinalizada
                                                 : SesionCarreraEnCurso;
        ses.VueltasCarrera = 40;
        ses.InicioCarrera = EnCarrera(m) ? 45000.5 : 0;
        ses.TiempoRestante = m == Momento::Practica ? 19 * 60 * kS : m == Momento::Bandera ? 58 * kS : 0;
        ses.VueltaRapidaSesion.TiempoVuelta = 89.2 * kS;
        const int vueltas = m == Momento::Salida ? 1 : m == Momento::Bandera ? 41 : 23;
        for (size_t i = 0; i < coches().size(); ++i) {
            TCoche& c = *coches()[i];
            const int n = static_cast<int>(i);
            c.Vueltas = static_cast<int16_t>(i >= 17 && m != Momento::Salida ? vueltas - 12 : vueltas);
            c.TramoActual = 1;
            c.NumeroParrilla = static_cast<int16_t>((n * 7) % 20 + 1);
            c.PosicionUltimaVuelta = static_cast<int16_t>(n + 1);
            c.PosicionVueltaAnterior =
                static_cast<int16_t>(m == Momento::Salida ? n + 1 : n % 3 == 0 ? n + 2 : n % 3 == 1 ? n : n + 1);
            c.UltimoTiempoLinea = ses.InicioCarrera + (m == Momento::Salida ? 4.0 + 0.4 * n : 12.345 * n) * kS;
            c.MejorVueltaPractica = (89.2 + 1.234 * n) * kS;
            c.Retirado = m != Momento::Salida && i == 12;
            c.EnBoxes = m != Momento::Salida && i == 9;
            c.ParadoEnBox = c.EnBoxes;
            c.ParadasBoxes = static_cast<int16_t>(m == Momento::Salida ? 0 : 2);
        }
        TCoche& yo = *coches()[10];
        yo.Local = true, yo.Bot = false;
        yo.Gasolina = 150, yo.SetUpConsumo = 0;
        yo.TieneKers = true, yo.KersPulsado = true, yo.EnergiaKers = 4000;
        yo.DRSDisponible = true;
        yo.Marcha = 6, yo.Revoluciones = 18000, yo.Velocidad = 8700, yo.Acelerador = 128, yo.Freno = 128;
        yo.TemperaturaMotor = 18000;
        carrera->Seguir(&yo);
        PantallaCarrera& pan = ses.Pantalla;
        pan.MostrarPaneles();
        pan.TextoRelojCamara = m == Momento::Salida ? "0:04.812" : "1:31.447";
        pan.TextoDiferenciaCamara = m == Momento::Carrera ? "+12.345" : "";
        pan.PanelTV = PanelTVCarrera{};
        ses.Paneles.AvisoRadio.clear();
        ses.Paneles.RelojTeletipo = 4000;  // the ticker's second page: positions 8 to 14
    }

    RecursosInformacion& r() { return carrera->Informacion; }

    // The TV boards a moment shows, each with a full set of lines: the
    // lap, split and telemetry boards outside races, the fastest race lap,
    // winner, pit stop and comparison boards in races.
    std::vector<std::pair<int, std::vector<std::string>>> Tableros(Momento m) {
        std::vector<std::pair<int, std::vector<std::string>>> t;
        auto control = [&](int codigo) {
            PanelTVCarrera tv;
            TCoche& c = *coches()[7];
            const std::string nombre = c.Nombre, equipo = c.Escuderia;
            c.Nombre = kNombre, c.Escuderia = kEquipo;
            MostrarControlCarrera(tv, codigo, &c, [this](const std::string& k) { return s().Texto(k); });
            c.Nombre = nombre, c.Escuderia = equipo;
            t.push_back({PanelControlCarrera, tv.Lineas});
        };
        const std::vector<std::string> piloto = {kNombre, kEquipo, "12", "1:31.447", "+1.234", "3", "B"};
        switch (m) {
            case Momento::Practica:
                t.push_back({PanelPole, {kNombre, kEquipo, "1:31.447", "B"}});
                t.push_back({PanelPiloto, piloto});
                t.push_back({PanelVueltaEnCurso, {kNombre, "1:31.447", "P", "+12.345"}});
                t.push_back({PanelParcial, {kNombre, "1:31.447", "312.5 Km/h", "Intermediate 1", "+12.345"}});
                t.push_back({PanelVuelta, {kNombre, "1:31.447", "312.5 Km/h", "Finish Line", "- 1.412", "12"}});
                t.push_back({PanelTelemetria, {kNombre, kEquipo, "128", "128", "8700", "3", "1", "4000", "1", "",
                                               "Alonse", "Verde", "128", "128", "8000", "4", "1", "4000", "1"}});
                control(2);
                break;
            case Momento::Salida:
                t.push_back({PanelPiloto, {kNombre, kEquipo, "12", "", "", "", "B"}});
                control(6);
                control(13);
                break;
            case Momento::Carrera: {
                t.push_back({PanelVueltaRapida, {kNombre, kEquipo, "1:31.447", "B"}});
                t.push_back({PanelPiloto, {kNombre, kEquipo, "12", "", "", "", "B"}});
                t.push_back({PanelBoxes, {kNombre, "12", "24.5", "3.2", "2", "Alonse", "3", "22.1", "2.8", "3"}});
                PanelTVCarrera tv;
                SesionTextos st;
                st.TipoSesion = s().TipoSesion;
                st.InicioCarrera = s().InicioCarrera;
                st.VueltasCarrera = s().VueltasCarrera;
                st.Coches = &coches();
                MostrarComparacion(tv, st, 11);
                t.push_back({PanelComparacion, tv.Lineas});
                for (int codigo : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12}) control(codigo);
                break;
            }
            case Momento::Bandera:
                t.push_back({PanelGanador, {kNombre, kEquipo, "1:02:31.447", "40 Laps", "1:31.447"}});
                t.push_back({PanelVueltaRapida, {kNombre, kEquipo, "1:31.447", "B"}});
                break;
        }
        return t;
    }

    std::vector<Capa> Capas(Momento m) {
        const Escena e = GetParam();
        Poner(m);
        SesionPrincipal& ses = s();
        std::vector<Capa> capas;
        auto sola = [&](const std::string& nombre, const std::function<void(plat::Surface&, const RecursosInformacion&)>& d) {
            capas.push_back(DibujarSola(nombre, e.ancho, e.alto, r(), opacos, d));
        };
        sola("dashboard", [&](plat::Surface& d, const RecursosInformacion& rec) {
            ses.Paneles.AgujaPico = 0;
            DibujarCapaSalpicadero(d, ses, rec, 0);
        });
        sola("clock box", [&](plat::Surface& d, const RecursosInformacion& rec) { DibujarCapaReloj(d, ses, rec); });
        if (m == Momento::Practica) {
            // The time tower in both halves of its cycle: times, then gaps.
            for (int ciclo : {0, 6000})
                sola(ciclo ? "time tower with the gaps" : "time tower", [&, ciclo](plat::Surface& d, const RecursosInformacion& rec) {
                    ses.Paneles.CicloPanel = ciclo;
                    DibujarTorreTiempos(d, rec, PanelesDe(ses), ses.Paneles, 45001.0);
                });
        } else {
            // The tower and the ticker also with the board that changes what
            // they show: the places gained and lost, the pit stops.
            for (int tipo : {PanelNinguno, PanelPosiciones})
                sola(tipo ? "race tower with the places gained" : "race tower",
                     [&, tipo](plat::Surface& d, const RecursosInformacion& rec) {
                         PanelTVCarrera tv;
                         tv.Tipo = static_cast<uint8_t>(tipo);
                         DibujarTorreCarrera(d, rec, PanelesDe(ses), tv, ses.Paneles);
                     });
            for (int tipo : {PanelNinguno, PanelParadas})
                sola(tipo ? "ticker with the pit stops" : "ticker", [&, tipo](plat::Surface& d, const RecursosInformacion& rec) {
                    PanelTVCarrera tv;
                    tv.Tipo = static_cast<uint8_t>(tipo);
                    DibujarTeletipo(d, rec, PanelesDe(ses), tv, ses.Paneles);
                });
            sola("lap box", [&](plat::Surface& d, const RecursosInformacion& rec) {
                DibujarCajaVuelta(d, rec, PanelesDe(ses));
            });
        }
        sola("team radio", [&](plat::Surface& d, const RecursosInformacion& rec) {
            ses.Paneles.AvisoRadio = kNombre;
            ses.Paneles.TiempoRadio = 0;
            ses.Pantalla.PanelTV = PanelTVCarrera{};
            DibujarCapaAreaTV(d, ses, rec, 0);
        });
        for (const auto& [tipo, lineas] : Tableros(m)) {
            const std::vector<std::string> l = lineas;
            sola("TV board " + std::to_string(tipo), [&, tipo = tipo, l](plat::Surface& d, const RecursosInformacion& rec) {
                ses.Paneles.AvisoRadio.clear();
                ses.Pantalla.PanelTV = PanelTVCarrera{};
                ses.Pantalla.PanelTV.Tipo = static_cast<uint8_t>(tipo);
                ses.Pantalla.PanelTV.Tiempo = 5000;
                ses.Pantalla.PanelTV.Lineas = l;
                ses.Pantalla.PanelTV.Lineas2 = {"0"};
                DibujarCapaAreaTV(d, ses, rec, 0);
            });
        }
        ses.Pantalla.PanelTV = PanelTVCarrera{};
        // The pictures the renderer draws itself, each by the frame with it
        // against the frame without it (the same at every moment of a race).
        if (m == Momento::Salida || m == Momento::Bandera) return capas;
        for (const auto& [nombre, quitar] : std::vector<std::pair<std::string, std::function<void()>>>{
                 {"logo", [&] { ses.Pantalla.MostrarPanelLogo = false; }},
                 {"minimap", [&] { ses.Pantalla.MostrarPanelMapa = false; }},
                 {"weather", [&] { ses.Pantalla.MostrarPanelMeteo = false; }}}) {
            Capa c;
            c.nombre = nombre;
            c.dibujo = Cuadro({});
            const plat::Surface sin = Cuadro(quitar);
            for (int y = 0; y < e.alto; ++y)
                for (int x = 0; x < e.ancho; ++x)
                    if (c.dibujo.ColorAt(x, y) != sin.ColorAt(x, y)) c.caja.Sumar(x, y);
            capas.push_back(std::move(c));
        }
        return capas;
    }

    // A whole frame with every panel but the boards on, but for the panel
    // the function takes off.
    plat::Surface Cuadro(const std::function<void()>& quitar) {
        SesionPrincipal& ses = s();
        ses.Pantalla.MostrarPaneles();
        ses.Paneles.AvisoRadio.clear();
        if (quitar) quitar();
        // No new rain drops: two frames differ only by the panel.
        const int lluvia = ses.Lluvia;
        ses.Lluvia = 0;
        carrera->Pintor->Pintar(0);
        ses.Lluvia = lluvia;
        return carrera->Pantalla.Clone();
    }

    std::unique_ptr<CarreraOffline> carrera;
    Opacos opacos;
};

TEST_P(CapasPantalla, EveryLayerKeepsToItsPlaceAndEveryTextToItsPlate) {
    std::vector<std::string> fallos;
    for (Momento m : {Momento::Practica, Momento::Salida, Momento::Carrera, Momento::Bandera}) {
        const std::string escena = Nombre(GetParam(), m) + ": ";
        const std::vector<Capa> capas = Capas(m);
        for (const Capa& c : capas) {
            // Every panel has something to show at these moments, but the
            // clock box at the start (no lap done, no time running).
            if (c.caja.Vacia() && !(m == Momento::Salida && c.nombre == "clock box"))
                fallos.push_back(escena + c.nombre + " draws nothing");
            for (const std::string& f : FallosTextos(c)) fallos.push_back(escena + f);
            // After the flag the board keeps the race's laps beside its label,
            // the time left on the plate under it.
            if (m == Momento::Bandera && c.nombre == "clock box") {
                std::vector<std::string> textos;
                for (const Capa::Pieza& p : c.piezas)
                    if (!p.trazo.Imagen) textos.push_back(p.trazo.Texto);
                EXPECT_EQ(textos, (std::vector<std::string>{"00:58", "40/40", "Lap"})) << escena;
            }
        }
        // The TV boards take turns in one place; the tower and the ticker
        // have their variants; the others stand apart.
        auto grupo = [](const std::string& n) {
            if (n.rfind("TV board", 0) == 0 || n == "team radio") return std::string("TV");
            if (n.rfind("race tower", 0) == 0 || n.rfind("time tower", 0) == 0) return std::string("tower");
            if (n.rfind("ticker", 0) == 0) return std::string("ticker");
            return n;
        };
        for (size_t i = 0; i < capas.size(); ++i)
            for (size_t j = i + 1; j < capas.size(); ++j)
                if (grupo(capas[i].nombre) != grupo(capas[j].nombre) && capas[i].caja.Corta(capas[j].caja))
                    fallos.push_back(escena + capas[i].nombre + " " + capas[i].caja.Texto() + " meets " +
                                     capas[j].nombre + " " + capas[j].caja.Texto());
        // Nothing but the layers' own pictures on the screen's edge: the
        // view covers the whole screen.
        const plat::Surface cuadro = Cuadro({});
        int negros = 0;
        for (int x = 0; x < cuadro.Width(); ++x) negros += cuadro.ColorAt(x, cuadro.Height() - 1) == 0;
        for (int y = 0; y < cuadro.Height(); ++y) negros += cuadro.ColorAt(cuadro.Width() - 1, y) == 0;
        if (negros > 0) fallos.push_back(escena + std::to_string(negros) + " black pixels along the right and bottom edges");
    }
    std::string texto;
    for (const std::string& f : fallos) texto += "\n  " + f;
    EXPECT_TRUE(fallos.empty()) << fallos.size() << " faults:" << texto;
}

std::string NombreEscena(const ::testing::TestParamInfo<Escena>& i) {
    return std::to_string(i.param.ancho) + "x" + std::to_string(i.param.alto) + (i.param.mojado ? "Wet" : "Dry");
}

INSTANTIATE_TEST_SUITE_P(Escenas, CapasPantalla,
                         ::testing::Values(Escena{1024, 768, false}, Escena{1024, 768, true}, Escena{1920, 1080, false},
                                           Escena{1920, 1080, true}),
                         NombreEscena);

}  // namespace
