/*
 * Copies a set-up between a car and a TSetUp, with the best lap's times and speeds kept in the
 * car's circuit profile. Saving takes the values as they are, while loading filters them through
 * the session's limits and also refreshes the car's running state. In both directions index 0 of
 * Tiempos and Velocidades is the finish line and 1 to 3 are the partials.
 */
#include "menus/setup_coche.h"

#include "platform/core/rtl_strings.h"

namespace {
constexpr int Libre = 200;  // a limit above this leaves the item to the player
}

// The cuts to 25 and 10 characters match the field widths BytesSetUp writes. Contrasenya and Fecha
// are not filled here.
TSetUp SetUpDeCoche(const TCoche& c, const std::string& carpeta, const std::string& nombreCircuito) {
    TSetUp s;
    const TPerfilCircuito& p = c.Perfil.Circuito;
    s.CarpetaCircuito = carpeta.substr(0, 25);
    s.NombreCircuito = nombreCircuito.substr(0, 25);
    s.Jugador = c.Nombre.substr(0, 10);
    s.ValorKers = c.SetUpValorKers;
    s.Kers = c.SetUpKers;
    s.Relacion = c.SetUpRelacion, s.Direccion = c.SetUpDireccion, s.Traccion = c.SetUpTraccion;
    s.Ruedas = c.SetUpRuedas, s.ABS = c.SetUpABS;
    s.GasolinaQ = c.SetUpGasolinaQ, s.GasolinaR = c.SetUpGasolinaR;
    s.Consumo = c.SetUpConsumo;
    s.DesgasteVuelta = c.DesgasteVuelta;
    s.Tiempos = {p.TiempoLineaMeta, p.TiempoParcial[0], p.TiempoParcial[1], p.TiempoParcial[2]};
    s.Velocidades = {p.VelocidadLineaMeta, p.VelocidadParcial[0], p.VelocidadParcial[1], p.VelocidadParcial[2]};
    s.Nombre = p.FicheroSetUp.substr(0, 25);
    s.Comentario = p.ComentarioSetUp;
    return s;
}

void CargarSetUpEnCoche(const TSetUp& s, TCoche& c, const OpcionesCarrera& l) {
    TPerfilCircuito& p = c.Perfil.Circuito;
    p.FicheroSetUp = s.Nombre;
    p.ComentarioSetUp = s.Comentario;
    c.SetUpValorKers = s.ValorKers;
    if (l.BloqueoKers > Libre) c.SetUpKers = c.TieneKers = s.Kers;
    if (l.BloqueoRelacion > Libre) c.SetUpRelacion = s.Relacion;
    if (l.BloqueoDireccion > Libre) c.SetUpDireccion = s.Direccion;
    if (l.BloqueoTraccion > Libre) {
        c.SetUpTraccion = s.Traccion;
        // Set together with the setting, so a blocked item changes neither.
        c.TraccionMaxima = s.Traccion == 1;
    }
    if (l.BloqueoABS > Libre) c.SetUpABS = s.ABS;
    if (l.BloqueoRuedas > Libre) {
        c.SetUpRuedas = s.Ruedas;
        // The wear figures go with the tyres: when these are blocked, the car keeps its own.
        c.DesgasteVuelta = s.DesgasteVuelta;
    }
    if (l.BloqueoGasolina > Libre) {
        c.SetUpGasolinaQ = s.GasolinaQ;
        c.SetUpGasolinaR = s.GasolinaR;
        // A set-up read from a file carries 0 here, because the file has no field for it.
        c.SetUpConsumo = s.Consumo;
    }
    // The player is stored cut to 10 characters: compare the same cut.
    if (rtl::LowerCase(c.Nombre.substr(0, 10)) == rtl::LowerCase(s.Jugador)) {
        p.TiempoLineaMeta = s.Tiempos[0];
        p.VelocidadLineaMeta = s.Velocidades[0];
        for (int i = 0; i < 3; ++i) p.TiempoParcial[i] = s.Tiempos[i + 1], p.VelocidadParcial[i] = s.Velocidades[i + 1];
    } else {
        p.TiempoLineaMeta = SinTiempo;
        p.VelocidadLineaMeta = 0;
        p.TiempoParcial.fill(SinTiempo);
        p.VelocidadParcial.fill(0);
    }
    // Reads the car's value, not the stored one, so a blocked tyre choice counts too. Choice 2
    // leaves RuedasEstrategia as it was.
    if (c.SetUpRuedas != 2) c.RuedasEstrategia = c.SetUpRuedas;
}
