// The race screen's information layers as the sample skin places them, on
// the real program's skin at 1024 x 768 and at 1920 x 1080: each layer's
// place is what it draws (the frame with it against the frame without it),
// with its fullest content, and no two places meet.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "race/pantalla/carrera_offline.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

constexpr double kS = 1.0 / 86400;

// The sessions a layer shows in.
enum : int { Carrera = 1, OtrasSesiones = 2, Siempre = 3 };

struct Caja {
    std::string nombre;
    int sesiones = Siempre;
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
    bool Corta(const Caja& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string Texto(const Caja& c) {
    return c.nombre + " (" + std::to_string(c.x0) + "," + std::to_string(c.y0) + ")-(" + std::to_string(c.x1) + "," +
           std::to_string(c.y1) + ")";
}

class CapasPantalla : public pruebas::ProgramaPrueba {
protected:
    // The race of the sample circuit at a size with the camera on a car:
    // what the layers draw with is the program's skin.
    std::vector<Caja> Capas(int ancho, int alto) {
        AjustesCarreraOffline a;
        a.Ancho = ancho, a.Alto = alto;
        a.Bots = 20;
        CarreraOffline carrera(f());
        std::string error;
        EXPECT_TRUE(carrera.Preparar(a, error)) << error;
        SesionPrincipal& s = *carrera.Sesion;
        if (s.ListaCoches.empty()) return {};
        carrera.Seguir(s.ListaCoches[s.ListaCoches.size() / 2]);
        PintorCarrera& p = *carrera.Pintor;
        PantallaCarrera& pan = s.Pantalla;
        // Every board off but the one looked at; the longest texts they take.
        auto frame = [&](const std::function<void()> ajustar) {
            pan.MostrarPaneles();
            pan.PanelTV = PanelTVCarrera{};
            s.Paneles.AvisoRadio.clear();
            if (ajustar) ajustar();
            p.Pintar(0);
            return carrera.Pantalla.Clone();
        };
        auto caja = [&](const std::string& nombre, const std::function<void()>& con, const std::function<void()>& sin) {
            const plat::Surface a1 = frame(con), a2 = frame([&] {
                if (con) con();
                sin();
            });
            Caja c{nombre};
            for (int y = 0; y < alto; ++y)
                for (int x = 0; x < ancho; ++x)
                    if (a1.ColorAt(x, y) != a2.ColorAt(x, y)) c.Sumar(x, y);
            EXPECT_FALSE(c.Vacia()) << nombre << " draws nothing at " << ancho << "x" << alto;
            return c;
        };
        std::vector<Caja> r;
        pan.TextoRelojCamara = "1:23.456";
        pan.TextoDiferenciaCamara.clear();
        s.TiempoRestante = 42 * kS;
        r.push_back(caja("dashboard", {}, [&] { pan.MostrarPanelRev = false; }));
        r.push_back(caja("logo", {}, [&] { pan.MostrarPanelLogo = false; }));
        r.push_back(caja("clock box", {}, [&] { pan.MostrarPanelVueltas = false; }));
        r.push_back(caja("minimap", {}, [&] { pan.MostrarPanelMapa = false; p.VerOSDMapa = false; }));
        p.VerOSDMapa = true;
        r.push_back(caja("weather", {}, [&] { pan.MostrarPanelMeteo = false; }));
        // The race block: the tower at the top left, the ticker along the
        // bottom, the lap box at the top right.
        const Caja bloque = caja("race block", {}, [&] { pan.MostrarPanelPos = false; });
        const plat::Surface con = frame({}), sin = frame([&] { pan.MostrarPanelPos = false; });
        Caja torre{"race tower", Carrera}, teletipo{"ticker", Carrera}, vuelta{"lap box", Carrera};
        for (int y = bloque.y0; y < bloque.y1; ++y)
            for (int x = bloque.x0; x < bloque.x1; ++x) {
                if (con.ColorAt(x, y) == sin.ColorAt(x, y)) continue;
                (y >= alto - 40 ? teletipo : x >= ancho - 150 && y < 100 ? vuelta : torre).Sumar(x, y);
            }
        r.insert(r.end(), {torre, teletipo, vuelta});
        r.push_back(caja("team radio", [&] {
            s.Paneles.AvisoRadio = "Alonse";
            s.Paneles.TiempoRadio = 0;
        }, [&] { pan.MostrarPanelTV = false; }));
        // The TV boards share one place: every kind with a full set of lines;
        // the lap, split and telemetry boards show outside races, the
        // fastest race lap, winner and comparison boards in races.
        Caja tvCarrera{"TV boards", Carrera}, tvOtras{"TV boards", OtrasSesiones};
        const std::vector<std::string> lineas = {"Bourdais Sebast", "Scuderia Azul", "1:31.447", "Intermediate 1",
                                                 "+ 0.412", "12", "1", "1:31.447", "2"};
        for (int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13}) {
            const bool todas = tipo == 3 || tipo == 8 || tipo == 13;
            const bool enCarrera = todas || tipo == 2 || tipo == 7 || tipo == 11;
            std::vector<std::string> l = lineas;
            if (tipo == 8) l = {"Bourdais", "12", "4.5", "3.2", "1", "Alonse", "3", "2.1", "1.9", "2"};
            if (tipo == 11) l = {"12", "Bourdais", "0.412", "-13", "Piloto"};
            if (tipo == 12) l = {"Bourdais", "Azul", "128", "128", "8000", "3", "1", "4000", "1", "",
                                 "Alonse", "Verde", "128", "128", "8000", "3", "1", "4000", "1"};
            if (tipo == 13)
                l = {"Race Control", "DRIVE THROUGH PARA BOURDAIS SEBAST (SCUDERIA AZUL)", "POR PISAR LA LINEA DE SALIDA DE BOXES"};
            const Caja c = caja("TV board " + std::to_string(tipo), [&] {
                pan.PanelTV.Tipo = static_cast<uint8_t>(tipo);
                pan.PanelTV.Tiempo = 5000;
                pan.PanelTV.Lineas = l;
                pan.PanelTV.Lineas2 = {"0"};
            }, [&] { pan.MostrarPanelTV = false; });
            if (enCarrera) tvCarrera.Unir(c);
            if (todas || !enCarrera) tvOtras.Unir(c);
        }
        r.insert(r.end(), {tvCarrera, tvOtras});
        // Practice: the time tower in the race tower's place.
        s.TipoSesion = SesionPracticas;
        s.VueltaRapidaSesion.TiempoVuelta = 89.2 * kS;
        for (size_t i = 0; i < s.ListaCoches.size(); ++i)
            s.ListaCoches[i]->MejorVueltaSesion = s.ListaCoches[i]->MejorVueltaPractica = (89.2 + 0.3 * i) * kS;
        Caja tiempos = caja("time tower", {}, [&] { pan.MostrarPanelPole = false; });
        tiempos.sesiones = OtrasSesiones;
        r.push_back(tiempos);
        return r;
    }

    void SinCruces(int ancho, int alto) {
        const std::vector<Caja> capas = Capas(ancho, alto);
        for (size_t i = 0; i < capas.size(); ++i)
            for (size_t j = i + 1; j < capas.size(); ++j) {
                if (capas[i].nombre == capas[j].nombre || !(capas[i].sesiones & capas[j].sesiones)) continue;
                EXPECT_FALSE(capas[i].Corta(capas[j]))
                    << ancho << "x" << alto << ": " << Texto(capas[i]) << " meets " << Texto(capas[j]);
            }
    }
};

TEST_F(CapasPantalla, NoInformationLayerCoversAnotherAt1024x768) { SinCruces(1024, 768); }

TEST_F(CapasPantalla, NoInformationLayerCoversAnotherAt1920x1080) { SinCruces(1920, 1080); }

}  // namespace
