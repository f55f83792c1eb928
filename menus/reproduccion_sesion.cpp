#include "menus/reproduccion_sesion.h"

#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/repeticion/linea_repeticion.h"
#include "race/sesion/sesion_principal.h"

bool PrepararReproduccionSesion(SesionPrincipal& s, const TRepeticiones& r, const TPlanReproduccion& p,
                                std::string& error) {
    s.ModoJuego = 3;
    s.CircuitoElegido = p.IndiceCircuito;
    if (!s.CargarCircuitoSeleccionado(error)) return false;
    s.VueltasCarrera = p.VueltasCarrera;
    s.VueltaRapidaSesion = p.VueltaRapida;
    s.Opciones.Gasolina = p.Gasolina;
    s.Opciones.Ruedas = p.Ruedas;
    s.Opciones.Simulacion = p.Simulacion;
    // A replay being played is not recorded into.
    s.Opciones.Repeticion = false;
    // The session's own cars give way to the recorded ones.
    for (TCoche* c : s.ListaCoches) {
        if (c->IDCoche >= 0 && c->IDCoche < static_cast<int>(CochesPorID.size()) && CochesPorID[c->IDCoche] == c)
            CochesPorID[c->IDCoche] = nullptr;
        s.OlvidarCoche(*c);
        c->Dead();
    }
    s.ListaCoches.clear();
    s.CocheJugador = nullptr;
    // What was said before (a game left, its drivers each leaving) is not the
    // replay's: the race screen shows only what the replay says.
    if (s.Pintor) s.Pintor->ListaMensajesPista.clear();
    s.Entorno.Red = s.Red;
    for (size_t i = 0; i < p.Coches.size(); ++i) {
        const TCocheReproduccion& rc = p.Coches[i];
        const TJugadorRepeticion* j = r.BuscarJugador(rc.IDCoche);
        const std::string imagen = rc.ImagenCoche.empty() ? "coche.bmp" : rc.ImagenCoche;
        const std::string mecanicos = rc.ImagenMecanicos.empty() ? "mecanicos.bmp" : rc.ImagenMecanicos;
        auto* c = new TCoche(s.Motor, s.Entorno, rc.IDCoche, 0, rc.Nombre, imagen, mecanicos, false, false,
                             rc.ClaveOrden, 0);
        c->VelocidadTope = static_cast<int16_t>(rc.VelocidadTope);
        c->PasoMarcha = static_cast<int16_t>(rc.PasoMarcha);
        s.ListaCoches.push_back(c);
        if (rc.IDCoche > 0 && rc.IDCoche < static_cast<int>(CochesPorID.size())) CochesPorID[rc.IDCoche] = c;
        // The driver data arrive as a peer's driver-data sub-frame would, and
        // go through the same reader (bare picture names, defaults).
        if (j) s.AplicarSubtramasRepeticion(std::string(1, CodificarByte(SubTramaJugador)) + CodificarByte(rc.IDCoche) +
                                           rc.DatosPiloto);
        // A picture name the file could not give stays the default.
        if (c->ImagenCoche.empty()) c->ImagenCoche = imagen;
        if (c->ImagenMecanicos.empty()) c->ImagenMecanicos = mecanicos;
        if (i == 0) {
            s.SpriteCamara = c;
            c->Seguido = true;
        }
    }
    s.FaseCarrera = 3;
    return true;
}

void AbrirReproduccion(SesionPrincipal& s, TRepeticiones& r, TMandosRepeticion& mandos) {
    r.Rebobinar(s.ListaCoches, mandos);
    auto enPista = [&s]() -> TCoche* {
        // The camera's car when it is there, else the first recorded one.
        if (s.SpriteCamara && MarcadoEnMinimapa(*s.SpriteCamara)) return s.SpriteCamara;
        for (TCoche* c : s.ListaCoches)
            if (MarcadoEnMinimapa(*c)) return c;
        return nullptr;
    };
    TCoche* camara = nullptr;
    for (size_t i = 0; i < r.Lineas.size() && !camara; ++i) {
        AplicarLineaRepeticion(s, r.Lineas[i]);
        camara = enPista();
        if (camara) mandos.FijarPosicion(static_cast<int>(i));
    }
    if (!camara) {
        // Nobody ever drives in it: its first line, as a rewind shows it.
        r.Rebobinar(s.ListaCoches, mandos);
        if (!r.Lineas.empty()) AplicarLineaRepeticion(s, r.Lineas.front());
        return;
    }
    for (TCoche* c : s.ListaCoches) c->Seguido = false;
    camara->Seguido = true;
    s.SpriteCamara = camara;
    s.CentrarCamara(*camara);
}
