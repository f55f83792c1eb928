/*
 * Makes a session's weather as a string of coded values and reads it back by minute.
 * GenerarPrevision walks from a start value, MinutoMeteo turns the clock into an index,
 * ValorPrevision decodes the entry there and CompararMeteo judges the move between two readings.
 */
#include "race/meteo/prevision_meteo.h"

#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "platform/core/datetime.h"

namespace meteo {

int ValorInicialAleatorio(rtl::Generator& azar) { return std::max(0, azar.Random(200) - 73); }

std::string GenerarPrevision(int inicio, int amplitud, int tendencia, rtl::Generator& azar) {
    int v = std::clamp(inicio, 0, 127);
    const int a = std::clamp(amplitud, 0, 100);
    // The start value is entry 0 and the walk adds 60 more, so the minute after 59 still has an
    // entry of its own.
    std::string r(1, CodificarByte(static_cast<int16_t>(v)));
    for (int i = 1; i < ValoresPrevision; ++i) {
        int paso = 0;
        switch (tendencia) {
            // With a at 100 this is 5 less a draw from 0 to 19, so +5 to -14: mostly drier,
            // sometimes wetter. The next case mirrors it; the default gives -12 to +12.
            case TendenciaSecando: paso = a / 20 - azar.Random(a / 5); break;
            case TendenciaMojando: paso = azar.Random(a / 5) - a / 20; break;
            default: paso = azar.Random(a / 4) - a / 8; break;
        }
        v += paso;
        if (v < 0) v = 0;
        if (v >= 128) v = 127;
        r += CodificarByte(static_cast<int16_t>(v));
    }
    return r;
}

int ValorPrevision(const std::string& prevision, int i) {
    if (prevision.empty()) return 0;
    const int n = static_cast<int>(prevision.size());
    // The second remainder brings negative indexes into range: with 61 values, -1 reads entry 60
    // and 61 reads entry 0.
    return DecodificarByte(prevision[static_cast<size_t>(((i % n) + n) % n)]);
}

namespace {

// The minute field of a time span (day fraction) as a clock shows it.
int MinutoDe(double lapso) {
    if (lapso < 0) return 0;
    // The small addition keeps a whole second that floating point puts just below its value from
    // being cut to the one before.
    const int64_t segundos = rtl::Trunc(lapso * rtl::SecsPerDay + 1e-6);
    return static_cast<int>((segundos / 60) % 60);
}

}  // namespace

int MinutoMeteo(const RelojMeteo& r) {
    constexpr double minuto = 60.0 / rtl::SecsPerDay;
    switch (r.TipoSesion) {
        case 1: return MinutoDe(r.Ahora - (r.FinSesion - 60 * minuto));
        // The end less the length gives the start: for 20 minutes ending at 12:20, 12:07 is minute
        // 7.
        case 2: return MinutoDe(r.Ahora - (r.FinSesion - r.MinutosPractica * minuto));
        case 3: return MinutoDe(r.Ahora - (r.FinSesion - r.MinutosClasificacion * minuto));
        case 4:
        case 5: return r.InicioCarrera > 0 ? MinutoDe(r.Ahora - r.InicioCarrera) : 0;
        default: return 0;
    }
}

int VolumenLluvia(int volumenGeneral, int volumenLluvia, int nivelLluvia) {
    // With both volumes at 100, strength 63 gives 9000 - 10000 - 32 = -1032 and strength 1 gives
    // -3016.
    return static_cast<int>(rtl::Round(volumenGeneral * volumenLluvia * 0.9)) - 10000 - (64 - nivelLluvia) * 32;
}

CambioMeteo CompararMeteo(int antes, int ahora, int siguiente) {
    CambioMeteo c;
    if (antes == ahora) return c;
    c.AvisoLluvia = ahora < UmbralLluvia && siguiente >= UmbralLluvia;
    c.Secandose = ahora < 40 && antes >= 40;
    c.RuedasLluvia = ahora > 65 && antes <= 65;
    // A move from 60 to 70 sets this flag and RuedasLluvia together.
    c.EmpiezaLluvia = antes <= UmbralLluvia && ahora > UmbralLluvia;
    return c;
}

}  // namespace meteo
