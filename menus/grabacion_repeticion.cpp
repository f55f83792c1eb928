/*
 * Builds a replay holder from the session's values when recording starts; when it stops, brings
 * the car entries up to date and hands the holder to the file writer. The caller owns the holder
 * between the two calls.
 */
#include "menus/grabacion_repeticion.h"

#include <algorithm>

#include "engine/coche/coche.h"

std::unique_ptr<TRepeticiones> EmpezarGrabacion(const SesionGrabada& s, const std::vector<TCoche*>& coches) {
    auto r = std::make_unique<TRepeticiones>();
    r->Circuito = s.Circuito;
    r->VerificacionCircuito = s.CRC;
    r->VueltasPractica = s.VueltasPractica;
    r->VueltasClasificacion = s.VueltasClasificacion;
    r->VueltasCarrera = s.VueltasCarrera;
    r->PilotoVueltaRapida = s.PilotoVueltaRapida;
    r->TiempoVueltaRapida = s.TiempoVueltaRapida;
    r->Parcial1VueltaRapida = s.Parcial1;
    r->Parcial2VueltaRapida = s.Parcial2;
    std::copy(std::begin(s.Velocidades), std::end(s.Velocidades), r->VelocidadesVueltaRapida);
    r->OpcionGasolina = s.Gasolina ? "S" : "N";
    r->OpcionRuedas = s.Ruedas ? "S" : "N";
    r->OpcionSimulacion = s.Simulacion ? "S" : "N";
    for (TCoche* c : coches)
        if (c) r->AnotarJugador(*c);
    // Cleared after the cars are entered, so the holder starts without messages even if entering a
    // car left some.
    r->Mensajes.clear();
    return r;
}

GrabacionRepeticion TerminarGrabacion(TRepeticiones& r, const std::vector<TCoche*>& coches,
                                      const plat::BaseFolder& base, const std::string& nombreCircuito,
                                      int32_t precisionMs, rtl::TDateTime momento) {
    for (TCoche* c : coches)
        if (c) r.AnotarJugador(*c);
    // Set before the write, because the writer gets the interval only through the holder.
    r.IntervaloLineas = precisionMs;
    return GrabarFicheroRepeticion(r, base, nombreCircuito, momento);
}

std::string MensajeGrabacionFallida() {
    return "No se pudo guardar la repeticion. Las vueltas grabadas se conservan para intentarlo de nuevo.";
}
