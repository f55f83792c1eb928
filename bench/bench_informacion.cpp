// The race screen's information layers for 20 cars at 1024 x 768, 32 bits,
// with the generated skin: boards, clock, tower, ticker and dashboard.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "platform/core/ini_file.h"
#include "race/informacion/informacion_carrera.h"
#include "race/informacion/panel_tv.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/graficos_carrera.h"
#include "tools/generar_skin.h"
#include "tools/graficos_comisarios.h"
#include "tools/graficos_efectos.h"
#include "tools/graficos_muestra.h"

namespace {

// Shared body of both rows. Files, skin and session are prepared before the state loop, so their
// cost stays out of the timing; rpm2 only changes one skin setting.
void Informacion(benchmark::State& state, bool rpm2) {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec) / ("bench-info-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir, ec);
    const plat::BaseFolder base(dir);
    std::string error;
    // The || chain stops at the first step that returns false, and its error text becomes the skip
    // message.
    if (!generador::GenerarGraficos(base, error) || !generador::GenerarSkin(base, {}, error) ||
        !generador::EscribirGraficos(base, "Graficos", generador::GraficosEfectos(), error) ||
        !generador::EscribirGraficos(base, "Graficos", generador::GraficosComisarios(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        plat::IniFile ini(base, "Skins/f1.ini");
        // Has to be written before Cargar reads the ini, since g.Rpm2Activo is passed on below to
        // both the layout and the drawing resources.
        if (rpm2) ini.WriteString("rpm2", "Activo", "1");
        plat::ImageList lista;
        CrearListaImagenes(lista);
        TGraficosCarrera g(base, lista);
        std::string fichero;
        if (g.Cargar(ini, fichero) != ResultadoCarga::Cargada) {
            state.SkipWithError(fichero.c_str());
            return;
        }
        RecursosInformacion r;
        SuperficieOSD sup;
        sup.Rpm2Activo = g.Rpm2Activo;
        LeerDisenoOSD(ini, sup, r.Diseno);
        // r keeps plain pointers to lista and g.Fuentes, so both must outlive it; they are
        // declared earlier in this block.
        r.Imagenes = &lista;
        r.Fuentes = &g.Fuentes;
        r.Rpm2 = g.Rpm2Activo;
        r.AlphaOSD = true;

        TCircuito circuito;
        SesionPrincipal s(circuito);
        for (int i = 0; i < 20; ++i) {
            TCoche& c = s.AgregarBot("PILOTO" + std::to_string(i));
            c.EstadoRedCoche = RedConduciendo;
            c.Vueltas = 12;
            c.TramoActual = 1;
            // Seconds as a fraction of a day, 1.7 s apart: car 0 gets 1080 s (0.0125), car 19 gets
            // 1112.3 s.
            c.UltimoTiempoLinea = (1080 + 1.7 * i) / 86400;
            // Runs against the line times: car 0 gets 20, car 19 gets 1.
            c.NumeroParrilla = static_cast<int16_t>(20 - i);
            c.Revoluciones = 15000;
            c.Marcha = 5;
            c.Velocidad = 6500;
            c.TieneKers = true;
            c.EnergiaKers = 2000;
        }
        s.TipoSesion = 4;
        s.FaseCarrera = 3;
        s.InicioCarrera = 1;
        s.VueltasCarrera = 40;
        s.SpriteCamara = s.ListaCoches[12];
        s.Pantalla.TextoRelojCamara = "1:31.447";
        plat::Surface sup32(1024, 768, 32);
        for (auto _ : state) {
            // Filled again on every pass, so each frame starts with the same lap panel whatever
            // the clock step below did to it. The string assignments are therefore timed too.
            s.Pantalla.PanelTV.Tipo = PanelVuelta;
            s.Pantalla.PanelTV.Tiempo = 5000;
            s.Pantalla.PanelTV.Lineas = {"Piloto", "1:31.447", "203.4 Km/h", "Finish Line", "+ 0.412", "4"};
            DibujarInformacionCarrera(sup32, s, r, 15);
            AvanzarRelojesInformacion(s, 15);
            benchmark::DoNotOptimize(sup32.Pixel(10, 10));
        }
    }
    // The inner block has ended, so the ini, graphics and session are destroyed before their
    // folder goes. With ec, a failed removal does not throw.
    std::filesystem::remove_all(dir, ec);
}

void BM_InformacionClasica(benchmark::State& state) { Informacion(state, false); }
void BM_InformacionRpm2(benchmark::State& state) { Informacion(state, true); }
BENCHMARK(BM_InformacionClasica)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InformacionRpm2)->Unit(benchmark::kMicrosecond);

}  // namespace
