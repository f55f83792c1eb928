// The sponsored time trial's lap sent to the event when the driver leaves
// the track, and what the server's reply asks for.
#include "engine/comun/formato_tiempo.h"
#include "race/sesion/sesion_principal.h"
#include "race/vueltas/subida_patrocinada.h"

void SesionPrincipal::SubirTiempoPatrocinado(TCoche& coche, double L) {
    const bool avisos = !EsServidorDedicado && !Opciones.Minimizado;
    if (L > RecordSulka) {
        MostrarMensaje(Texto("m315") + "\n\n" + Texto("m315a") + FormatoTiempoVuelta(RecordSulka) + "\n" + Texto("m315b") +
                       FormatoTiempoVuelta(L));
        return;
    }
    MostrarEspera(Texto("m311"));
    SubidaPatrocinada s;
    s.URLBase = URLBase;
    s.Nombre = coche.Nombre;
    s.Circuito = CircuitoActual().Directorio;
    s.CRC = CircuitoActual().CRC;
    s.Tiempo = L;
    s.SetUpFantasma = coche.MejorVuelta.SetUp;
    s.Idioma = CodigoIdioma;
    s.VersionFantasma = coche.MejorVuelta.VersionPrograma;
    s.Nick = NickSulka;
    s.Campeonato = CodigoCampeonato;
    s.Carrera = NumeroCarrera;
    const RespuestaPatrocinada r = LeerRespuestaPatrocinada(PeticionWeb(DireccionSubidaPatrocinada(s)));
    if (r.Vacia) {
        if (avisos) MostrarMensaje(Texto("m22a") + "\n\n" + Texto("m22b"));
        return;
    }
    if (!r.Direccion.empty()) {
        // Only a plain web address goes to the browser; the program stays open.
        if (avisos && DireccionWebSegura(r.Direccion) && PreguntarAbrir(r.Texto)) {
            MostrarEspera(Texto("m144"));
            AbrirDireccion(r.Direccion);
            return;
        }
    } else if (r.SubirFantasma) {
        const std::string fichero = coche.Nombre + "-" + s.Circuito;
        try {
            SubirFantasma("VueltasFantasma/" + s.Circuito + "/" + fichero + "-SEMANA.zip",
                          "../vueltas/" + CodigoCampeonato + "/" + fichero + ".zip");
        } catch (...) {
            // A failed upload leaves the local ghost files as they are.
        }
    }
    if (!r.Texto.empty() && avisos) MostrarMensaje(r.Texto);
}
