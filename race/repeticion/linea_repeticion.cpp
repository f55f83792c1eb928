/*
 * Writes the session's state as replay lines while recording and turns such lines back into
 * session state during playback. PasoRepeticion picks one of the two on each call: mode 3 plays,
 * the other modes record, so both never run in the same step. A line opens with a five-character
 * header that CabeceraLineaRepeticion writes and AplicarLineaRepeticion reads by position, so a
 * change to the layout in one needs the same change in the other. After the header comes a run of
 * sub-frames, which AplicarSubtramasACoches splits and hands to the cars found through
 * CochesPorID.
 */
#include "race/repeticion/linea_repeticion.h"

#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/repeticion.h"
#include "platform/core/clock.h"
#include "race/sesion/sesion_principal.h"

namespace {

// Pads with zeros so that the count fills the three characters after the letter: 4 gives "004".
std::string TresCifras(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%03d", n);
    return t;
}

// "000".."006" as the lights lit; anything else is no count.
int Luces(std::string_view cifras) {
    // No upper limit is applied here: "042" gives 42, and the caller drops a count above 6.
    int n = 0;
    for (char c : cifras) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string CabeceraLineaRepeticion(const SesionPrincipal& s) {
    std::string h;
    switch (s.TipoSesion) {
        case SesionContrareloj: h = "R000"; break;
        case SesionPracticas: h = "P" + CodificarTiempo(s.TiempoRestante); break;
        case SesionClasificacion: h = "C" + CodificarTiempo(s.TiempoRestante); break;
        case SesionCarreraEnCurso:
            if (s.FaseCarrera == FaseParrilla)
                h = "E" + CodificarTiempo(s.TiempoRestante);
            else if (s.FaseCarrera == FaseSemaforo)
                h = "S" + TresCifras(s.AnimacionSemaforo);
            else
                h = "A" + CodificarTiempo(plat::Now() - s.InicioCarrera);
            break;
        case SesionFinalizada: h = "F" + CodificarTiempo(plat::Now() - s.InicioCarrera); break;
        default: return {};
    }
    // Playback reads the weather at index 4, so each case above has to put exactly three
    // characters after its letter.
    h += CodificarByte(static_cast<int16_t>(s.ValorMeteo));
    return h;
}

void GrabarLineasRepeticion(SesionPrincipal& s, TRepeticiones& r, int lag, int precision) {
    // Asked first, so that a tick with no line due does not build the car states for nothing.
    const int lineas = r.LineasDebidas(lag, precision);
    if (lineas == 0) return;
    std::string coches;
    // Cars waiting on the grid or back in their box add nothing to the line.
    for (TCoche* c : s.ListaCoches)
        if (c->EstadoRedCoche == RedConduciendo) coches += c->CrearTramaMovimiento(true);
    const std::string cabecera = CabeceraLineaRepeticion(s);
    for (int i = 0; i < lineas; ++i) {
        s.RotuloGrabando = !s.RotuloGrabando;  // the record label blinks once per line
        r.CerrarLinea(cabecera, coches);
    }
}

void ReproducirLineaRepeticion(SesionPrincipal& s, TRepeticiones& r, TMandosRepeticion& mandos, int& lag) {
    if (r.Detenida) return;
    // Scaled before the replay advances, so that its position moves by the same lag the caller
    // gets back: 20 ms at speed 0.5 becomes 10.
    lag = rtl::Round(lag * r.VelocidadReproduccion);
    const std::string_view linea = r.AvanzarReproduccion(lag, s.ListaCoches, mandos);
    if (!linea.empty()) AplicarLineaRepeticion(s, linea);
}

void AplicarLineaRepeticion(SesionPrincipal& s, std::string_view linea) {
    if (linea.size() < 5) return;
    const std::string_view cifras = linea.substr(1, 3);
    auto apagarLuces = [&] {
        if (s.AnimacionSemaforo != 0) s.AnimacionSemaforo = 0;
    };
    // Both clocks are cleared first: a letter sets at most one of them, and the other would keep
    // its value from an earlier line.
    s.TiempoRestante = 0;
    s.InicioCarrera = 0;
    switch (linea[0]) {
        case 'R':
            s.RotuloSesionRepeticion = "sb_mjContrareloj";
            s.TipoSesion = SesionContrareloj;
            s.FaseCarrera = FaseConduciendo;
            break;
        case 'P':
        case 'C':
            s.TiempoRestante = DecodificarTiempo(cifras);
            s.RotuloSesionRepeticion = linea[0] == 'P' ? "sb_Practica" : "sb_Clasificacion";
            s.TipoSesion = linea[0] == 'P' ? SesionPracticas : SesionClasificacion;
            s.FaseCarrera = FaseConduciendo;
            break;
        case 'E':
            s.TiempoRestante = DecodificarTiempo(cifras);
            s.RotuloSesionRepeticion = "sb_Carrera";
            s.TipoSesion = SesionCarreraEnCurso;
            s.FaseCarrera = FaseParrilla;
            s.SemaforoVisible = true;
            apagarLuces();
            break;
        case 'S': {
            s.RotuloSesionRepeticion = "sb_Carrera";
            s.TipoSesion = SesionCarreraEnCurso;
            // The first "S" line starts the lights; later ones only set the count.
            s.IniciarSemaforo();
            // IniciarSemaforo zeroes this on the first line, so it is set after the call.
            // CicloCarrera counts it down by the lag and hides the lights once it drops below 1,
            // which keeps them up for about three seconds.
            s.AcumSemaforo = 3000;
            s.FaseCarrera = FaseSemaforo;
            s.SemaforoVisible = true;
            const int n = Luces(cifras);
            // An unreadable count (-1) or one above 6 leaves the lights as they were.
            if (n >= 0 && n <= 6 && n != s.AnimacionSemaforo) s.AnimacionSemaforo = n;
            break;
        }
        case 'A':
            // The line holds the time since the start, so the start is put that far back from now:
            // with 90 seconds recorded, Now() - InicioCarrera gives 90 seconds again.
            s.InicioCarrera = plat::Now() - DecodificarTiempo(cifras);
            s.RotuloSesionRepeticion = "sb_Carrera";
            s.TipoSesion = SesionCarreraEnCurso;
            s.FaseCarrera = FaseConduciendo;
            apagarLuces();
            break;
        case 'F':
            s.TiempoRestante = DecodificarTiempo(cifras);
            s.RotuloSesionRepeticion = "sb_Carrera";
            s.TipoSesion = SesionFinalizada;
            s.FaseCarrera = FaseConduciendo;
            break;
        default:
            s.RotuloSesionRepeticion.clear();
            s.TipoSesion = SesionNinguna;
            break;
    }
    s.ValorMeteo = DecodificarByte(linea[4]);
    // Cuts off the five header characters and the closing "*": a line of 20 characters passes on
    // 14.
    if (linea.size() > 6) s.AplicarSubtramasRepeticion(std::string(linea.substr(5, linea.size() - 6)));
}

// Each sub-frame is a kind byte, a car number byte and a body. Nothing separates one from the
// next, so the end of each must be known before the following one can be read.
int AplicarSubtramasACoches(std::string_view t) {
    int aplicadas = 0;
    size_t i = 0;
    while (i + 2 <= t.size()) {
        const int tipo = DecodificarByte(t[i]);
        const int id = DecodificarByte(t[i + 1]);
        size_t fin;
        if (tipo == SubTramaJugador) {
            // This kind has no fixed length: its body runs up to and including the "@@" mark.
            const size_t marca = t.find("@@", i + 2);
            if (marca == std::string_view::npos) break;
            fin = marca + 2;
        } else {
            const int largo = LongitudSubTrama(tipo);
            // The length counts the body alone: 4 at i = 10 ends the sub-frame at 16.
            if (largo < 0 || i + 2 + static_cast<size_t>(largo) > t.size()) break;
            fin = i + 2 + static_cast<size_t>(largo);
        }
        // Number 0, a number past the table or an empty slot has no car; the sub-frame is then
        // skipped and the walk goes on behind it.
        TCoche* coche = id > 0 && id < static_cast<int>(CochesPorID.size()) ? CochesPorID[static_cast<size_t>(id)] : nullptr;
        if (coche && AplicarSubTrama(*coche, t.substr(i, fin - i))) {
            ++aplicadas;
            // A car's full state in a line says it was driving then: one that
            // took the track before the recording began was never placed in
            // it, and would drive on unseen.
            if (tipo == SubTramaMovimiento && coche->EstadoRedCoche == RedNoColocado) {
                coche->EstadoRedCoche = RedEsperando;
                coche->EstadoCoche = CocheEnCarrera;
                coche->Visible = true;
            }
        }
        i = fin;
    }
    return aplicadas;
}

// ---- The session's side ----

void SesionPrincipal::PasoRepeticion(int& lag) {
    if (!RepeticionActual) return;
    // Playback may change the caller's lag, recording leaves it alone. Outside a session the
    // header would be empty, so nothing is recorded then.
    if (ModoJuego == 3) {
        if (MandosRepeticion) ReproducirLineaRepeticion(*this, *RepeticionActual, *MandosRepeticion, lag);
    } else if (Opciones.Repeticion && TipoSesion != SesionNinguna) {
        // The uncapped lag: recording runs before the lag cap.
        GrabarLineasRepeticion(*this, *RepeticionActual, lag, PrecisionRepeticion);
    }
}

// Callers need not check whether a recording is running: without the switch or a replay the
// sub-frame is dropped.
void SesionPrincipal::AnotarRepeticion(const std::string& subtrama) {
    if (Opciones.Repeticion && RepeticionActual) RepeticionActual->AnotarMensaje(subtrama);
}

void SesionPrincipal::AplicarSubtramasRepeticion(const std::string& subtramas) { AplicarSubtramasACoches(subtramas); }
