// The eight session switches of the garage page: the host (or the game
// master) applies a change and announces it; anyone else casts a vote.
#include "engine/comun/codigo_numeros.h"
#include "lang/textos_idioma.h"
#include "menus/pagina_box.h"

using namespace plat;

namespace {

// Every switch click ends in ClickOpcion, which finds the switch's row in kOpciones and then casts
// a vote, refuses the change or applies it. Applying goes in order: the set-up controls, then
// Opciones, then the chat line, then the network. AplicarVotoDecidido flips a switch and takes the
// same path, while OpcionesRecibidas takes a whole set of settings without announcing or sending
// anything. The vote state in Votos is shared with Entorno: ClickOpcion reads it first and hands
// it back on leaving, and AvanzarVotos moves its timers.
enum class Restriccion { Ninguna, SoloPracticas, NoEnCarrera };

// One switch and the [Mensajes] keys of what is said about it: refused, turned on, turned off and
// voted for.
struct Opcion {
    const char* nombre;
    // The letter identifies the switch in a vote, both when sent and when it comes back to
    // AplicarVotoDecidido, so no two rows may share one.
    char letra;
    Restriccion restriccion;
    // Empty where the restriction is Ninguna, since those switches are never refused.
    const char* rechazo;
    const char* activada;
    const char* desactivada;
    const char* voto;
};

constexpr Opcion kOpciones[] = {
    {"bcb_colisiones", 'L', Restriccion::Ninguna, "", "m76", "m77", "m89"},
    {"bcb_estrategia", 'T', Restriccion::SoloPracticas, "m235", "m233", "m234", "m232"},
    {"bcb_gasolina", 'A', Restriccion::NoEnCarrera, "m214", "m207", "m208", "m211"},
    {"bcb_ruedas", 'U', Restriccion::NoEnCarrera, "m215", "m209", "m210", "m212"},
    {"bcb_simulacion", 'I', Restriccion::NoEnCarrera, "m180", "m132", "m131", "m213"},
    {"bcb_nuevos_jugadores", 'E', Restriccion::Ninguna, "", "m133", "m134", "m138"},
    {"bcb_setups_bloqueados", 'S', Restriccion::Ninguna, "", "m135", "m136", "m139"},
    {"bcb_repostar", 'J', Restriccion::NoEnCarrera, "m327", "m325", "m326", "m328"},
};

}  // namespace

// Both clocks stop at the first value of 10000 or more, which ClickOpcion takes as "time is up":
// 9990 plus a lag of 30 gives 10020 and stays there. Stopping also keeps them from overflowing in
// a long session.
void TPaginaBox::AvanzarVotos(int lag) {
    if (Votos.TiempoVotoPropio < 10000) Votos.TiempoVotoPropio += lag;
    if (Votos.TiempoVotacion < 10000) Votos.TiempoVotacion += lag;
}

// The switch is flipped first because ClickOpcion expects a box that already shows the new state.
// Where Anfitrion() is false this would cast a vote instead of applying one. The result is true
// once the switch is found, even if ClickOpcion then refuses the change.
bool TPaginaBox::AplicarVotoDecidido(char letra) {
    for (const Opcion& op : kOpciones) {
        if (op.letra != letra) continue;
        auto* casilla = C<TBitCheckBox>(op.nombre);
        if (!casilla) return false;
        casilla->SetChecked(!casilla->Checked());
        ClickOpcion(casilla);
        return true;
    }
    return false;
}

void TPaginaBox::ClickOpcion(TBitCheckBox* casilla) {
    const Opcion* o = nullptr;
    for (const Opcion& op : kOpciones)
        if (casilla->Name() == op.nombre) o = &op;
    if (!o) return;
    // By now the box already shows the new state, so every way out that rejects the click has to
    // put back !nuevo.
    const bool nuevo = casilla->Checked();
    // One vote state with the session's own buttons.
    Entorno.LeerVotos(Votos);
    // The destructor hands Votos back to Entorno on every return below, the early ones included.
    // It has to be set up after LeerVotos, or a stale state could be written back.
    struct Devolver {
        TPaginaBox& b;
        ~Devolver() { b.Entorno.GuardarVotos(b.Votos); }
    } devolver{*this};
    if (!Anfitrion()) {
        // A vote: the switch stays as the host has it.
        casilla->SetChecked(!nuevo);
        // A player who voted less than 10000 ago is ignored, and so is a vote for one switch while
        // another switch's vote is still running.
        if (Votos.TiempoVotoPropio < 10000) return;
        if (Votos.TiempoVotacion < 10000 && Votos.Letra != o->letra) return;
        Votos.TiempoVotoPropio = 0;
        // With no vote running, this click opens one: count 0, clock 0 and this switch's letter.
        // With one running for the same letter, the count simply goes on, so the first vote gives
        // 1 and the next 2.
        if (Votos.TiempoVotacion >= 10000) Votos.VotosVotacion = 0, Votos.TiempoVotacion = 0, Votos.Letra = o->letra;
        TCoche* c = Sesion.CocheJugador;
        if (!c) return;
        ++Votos.VotosVotacion;
        std::string linea = Mensaje(o->voto);
        // In a game run by votes the line also shows the tally, such as " (2/5)". Bots and cars
        // that are out of the network session are not counted as voters.
        if (Entorno.PartidaPorVotos()) {
            int votantes = 0;
            for (const TCoche* v : Sesion.ListaCoches) votantes += !v->Bot && v->EstadoRedCoche != RedFuera;
            linea += " (" + std::to_string(Votos.VotosVotacion) + "/" + std::to_string(votantes) + ")";
        }
        Sesion.AgregarLineaChat(c->Nombre, linea);
        Entorno.EnviarVoto(c->IDCoche, o->letra);
        if (casilla == bcb_setups_bloqueados) MostrarSetUp();
        return;
    }
    // A race counts as started only once InicioCarrera is above 0, so NoEnCarrera switches can
    // still be changed while the cars wait on the grid.
    const bool carreraEmpezada = Sesion.TipoSesion == 4 && Sesion.InicioCarrera > 0;
    if ((o->restriccion == Restriccion::SoloPracticas && Sesion.TipoSesion != 2) ||
        (o->restriccion == Restriccion::NoEnCarrera && carreraEmpezada)) {
        // The refusal undoes the click and gives its reason in the chat. Opciones has not been
        // touched yet, so nothing else needs undoing.
        casilla->SetChecked(!nuevo);
        Sesion.AgregarLineaChat("cpu", Mensaje(o->rechazo));
        return;
    }
    if (casilla == bcb_gasolina) {
        // The new states are passed as arguments because Opciones still holds the old ones at this
        // point.
        ActualizarControlesSetUp(bcb_gasolina->Checked(), bcb_ruedas->Checked());
    } else if (casilla == bcb_ruedas) {
        ActualizarControlesSetUp(bcb_gasolina->Checked(), bcb_ruedas->Checked());
        AplicarCambioRuedas();
    } else if (casilla == bcb_setups_bloqueados) {
        // On locking, the player's set-up is stored before CargarSetUpCircuito(true) runs further
        // down. On unlocking, the records of every local car are loaded, not only those of the car
        // on display.
        if (nuevo) {
            if (Sesion.CocheJugador) Entorno.GrabarSetUpCircuito(*Sesion.CocheJugador);
        } else {
            for (TCoche* c : Sesion.ListaCoches)
                if (c->Local) Entorno.CargarRecordsCircuito(*c);
        }
    }
    // The car and the session read the switches as plain options.
    Opciones.Colisiones = bcb_colisiones->Checked();
    Opciones.Estrategia = bcb_estrategia->Checked();
    Opciones.Gasolina = bcb_gasolina->Checked();
    Opciones.Ruedas = bcb_ruedas->Checked();
    Opciones.Simulacion = bcb_simulacion->Checked();
    Opciones.SetupsBloqueados = bcb_setups_bloqueados->Checked();
    Opciones.Repostar = bcb_repostar->Checked();
    Sesion.AgregarLineaChat("cpu", Mensaje(nuevo ? o->activada : o->desactivada));
    // This waits until Opciones.SetupsBloqueados holds the new state.
    if (casilla == bcb_setups_bloqueados) CargarSetUpCircuito(nuevo);
    Entorno.OpcionesCambiadas();
    // In a network session the settings go out to the others, and any running vote ends, since the
    // settings it was about have just changed.
    if (Entorno.SesionRed()) {
        Entorno.EnviarOpcionesPartida();
        Votos.Terminar();
    }
    if (casilla == bcb_setups_bloqueados) MostrarSetUp();
}

// Copies field by field from o to d and leaves the rest of d as it was, so a new session option
// must be added here to reach the others. The seven locks are included even though ClickOpcion
// doesn't change them.
void CopiarOpcionesSesion(const OpcionesCarrera& o, OpcionesCarrera& d) {
    d.Colisiones = o.Colisiones, d.Estrategia = o.Estrategia, d.Gasolina = o.Gasolina, d.Ruedas = o.Ruedas;
    d.Simulacion = o.Simulacion, d.SetupsBloqueados = o.SetupsBloqueados, d.Repostar = o.Repostar;
    d.BloqueoKers = o.BloqueoKers, d.BloqueoRelacion = o.BloqueoRelacion, d.BloqueoDireccion = o.BloqueoDireccion;
    d.BloqueoTraccion = o.BloqueoTraccion, d.BloqueoABS = o.BloqueoABS, d.BloqueoRuedas = o.BloqueoRuedas;
    d.BloqueoGasolina = o.BloqueoGasolina;
}

// nuevosJugadores comes separately because CopiarOpcionesSesion has no field for it; its only
// trace here is the check box.
void TPaginaBox::OpcionesRecibidas(const OpcionesCarrera& o, bool nuevosJugadores) {
    const struct {
        TBitCheckBox* casilla;
        bool valor;
    } estados[] = {{bcb_colisiones, o.Colisiones},         {bcb_estrategia, o.Estrategia},
                   {bcb_gasolina, o.Gasolina},             {bcb_ruedas, o.Ruedas},
                   {bcb_simulacion, o.Simulacion},         {bcb_nuevos_jugadores, nuevosJugadores},
                   {bcb_setups_bloqueados, o.SetupsBloqueados}, {bcb_repostar, o.Repostar}};
    for (const auto& e : estados) e.casilla->SetChecked(e.valor);
    // The caller may pass the page's own Opciones just to bring the boxes into line, and then
    // there is nothing to copy.
    if (&o != &Opciones) CopiarOpcionesSesion(o, Opciones);
    // The limits, the fuel and tyre controls and the panel as the settings allow.
    ActualizarControlesSetUp(o.Gasolina, o.Ruedas);
}
