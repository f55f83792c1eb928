// The judge's view read from the session it watches.
#include "net/juego/vista_juez.h"

#include "race/sesion/sesion_principal.h"

// The public members are bound as references to the session's own fields, so the judge reads their
// current values without any refresh, and the session must outlive this view.
VistaJuez::VistaJuez(const SesionPrincipal& sesion)
    : Fisica(sesion.Fisica), Opciones(sesion.Opciones), ListaCoches(sesion.ListaCoches), TipoSesion(sesion.TipoSesion),
      InicioCarrera(sesion.InicioCarrera), Lluvia(sesion.Lluvia), NivelAgua(sesion.NivelAgua), sesion_(sesion) {}

const TCircuito& VistaJuez::CircuitoActual() const { return sesion_.CircuitoActual(); }

const CircuitoCarrera& VistaJuez::Pista() const { return sesion_.Pista(); }

double VistaJuez::MejorVueltaTomada() const { return sesion_.MejorVueltaTomada(); }

int VistaJuez::AguaCelda(int columna, int fila) const { return sesion_.AguaCelda(columna, fila); }

// The range is checked before the cast, which would turn a negative id into a huge index.
TCoche* VistaJuez::CochePorID(int id) const { return id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr; }
