#include "tools/vuelta_conducida.h"

#include <algorithm>

#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/datetime.h"
#include "tools/carrera_bots.h"

namespace generador {

namespace {

// A frame every third step: the AI lap's 90 ms.
constexpr int kPasoMs = 30;
// Three laps of a slow car at most.
constexpr int kMaximoPasos = 3 * 180 * 1000 / kPasoMs;

}  // namespace

VueltaConducida ConducirVuelta(const TCircuito& circuito) {
    VueltaConducida r;
    // A race, so that the car wears the sample car's picture and its frames
    // place the picture where a racing car's lie; it starts on the fuel the
    // race gives it.
    ModoCarrera modo;
    modo.Carrera = true;
    CarreraBots carrera(circuito, 1, 10, 2026, nullptr, modo);
    if (carrera.Coches().empty()) return r;
    TCoche& c = *carrera.Coches().front();
    TListaFotogramas todos;
    const int precision = std::max(1, circuito.DatosIA.Precision / kPasoMs);
    // Frames and steps at the second and third crossings (the start is the first).
    size_t desde = 0, hasta = 0;
    int pasoDesde = 0, pasoHasta = 0, paso1 = 0, paso2 = 0;
    for (int paso = 1; paso <= kMaximoPasos && carrera.CrucesMeta(0) < 3; ++paso) {
        const int antes = carrera.CrucesMeta(0);
        carrera.Paso(kPasoMs);
        if (paso % precision == 0) todos.push_back(c.FotogramaActual());
        if (carrera.CrucesMeta(0) != antes && carrera.CrucesMeta(0) == 2) desde = todos.size(), pasoDesde = paso;
        if (carrera.CrucesMeta(0) != antes && carrera.CrucesMeta(0) == 3) hasta = todos.size(), pasoHasta = paso;
        if (carrera.CrucesMeta(0) != 2) continue;
        const char codigo = carrera.Codigo(c.CentroX, c.CentroY);
        if (codigo == 'q' && paso1 == 0) paso1 = paso;
        if (codigo == 't' && paso2 == 0) paso2 = paso;
    }
    // A drive-through takes the bot down the pit line at its next second split.
    c.DriveThrough = 1;
    bool enLinea = false;
    for (int paso = 1; paso <= kMaximoPasos / 3; ++paso) {
        carrera.Paso(kPasoMs);
        if (c.ColocadoEnBox) enLinea = true;
        else if (enLinea) break;
        if (enLinea && paso % precision == 0) r.Boxes.push_back(c.FotogramaActual());
    }
    if (hasta <= desde || paso1 <= pasoDesde || paso2 <= paso1 || pasoHasta <= paso2) return r;
    r.Fotogramas.assign(todos.begin() + static_cast<std::ptrdiff_t>(desde),
                        todos.begin() + static_cast<std::ptrdiff_t>(hasta));
    const auto dia = [&](int pasos) { return static_cast<double>(pasos) * kPasoMs / rtl::MSecsPerDay; };
    r.Tiempo = dia(pasoHasta - pasoDesde);
    r.Parcial1 = dia(paso1 - pasoDesde);
    r.Parcial2 = dia(paso2 - pasoDesde);
    r.VelocidadTope = c.VelocidadTope;
    TEscalasFotograma escalas;
    escalas.VelocidadTope = r.VelocidadTope;
    for (const TFotogramaVuelta& f : r.Fotogramas)
        r.VelocidadMaxima = std::max<double>(r.VelocidadMaxima, DecodificarFotograma(f, escalas).Velocidad);
    r.Valida = true;
    return r;
}

}  // namespace generador
