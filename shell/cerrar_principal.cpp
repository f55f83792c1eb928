// The main form's closing in the reverse of its creation, and the Box
// page's leave and play buttons.
#include "lang/textos_idioma.h"
#include "platform/core/error_log.h"
#include "platform/core/rtl.h"
#include "platform/forms/application.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

constexpr const char* BotonesNavegacionBox[] = {"sb_jugar", "sb_salir", "sb_Jugadore", "sb_circuitos", "sb_opciones"};

void Cierre(TF_Principal& f, const char* nombre) { f.PasosCierre.emplace_back(nombre); }

template <class T>
void Vaciar(std::vector<T>& lista) {
    lista.clear();
    lista.shrink_to_fit();
}

}  // namespace

bool TF_Principal::PulsarBoton(const std::string& nombre) {
    auto* b = Find<plat::TSpeedButton>(nombre);
    if (!b || !b->Enabled()) return false;
    b->Click();
    return true;
}

void TF_Principal::FormClose(plat::TObject*, plat::TCloseAction& accion) {
    using plat::Application;
    if (Cerrando) {
        accion = plat::caNone;
        return;
    }
    Cerrando = true;
    // Every step runs whatever the one before did: a step that fails is
    // noted in the error log and the closing goes on, so the program always
    // ends (a close refused after a failed step would leave it running with
    // nothing to close it).
    auto paso = [this](const char* nombre, auto&& hacer) {
        try {
            hacer();
        } catch (const std::exception& e) {
            plat::AppendErrorLog(std::string("Cerrando (") + nombre + "): " + e.what());
        } catch (...) {
            plat::AppendErrorLog(std::string("Cerrando (") + nombre + ")");
        }
        Cierre(*this, nombre);
    };
    paso("DXTimer", [&] {
        DXTimer.SetEnabled(false);
        Application->ProcessMessages();
    });
    paso("AbandonarPartida", [&] {
        if (Acciones.AbandonarPartida) Acciones.AbandonarPartida(0);
        Application->ProcessMessages();
    });
    paso("Espera", [&] {
        MostrarEspera(Mensaje("m55"));
        Application->ProcessMessages();
    });
    // No registry values were changed and the fonts go with the process.
    // Every way out keeps the settings (the first-run notice shows only
    // until they have been saved once).
    paso("Configuracion", [&] {
        GuardarConfiguracion();
        if (IniConfiguracion) IniConfiguracion->UpdateFile();
    });
    paso("CocheJugador", [&] {
        if (CocheJugador) CocheJugador->RetirarCoche();
    });
    paso("CircuitoActual", [&] { CircuitoActual.reset(); });
    paso("ConexionRed", [&] { ConexionRed.reset(); });
    paso("ListaCoches", [&] {
        if (!Sesion) return;
        const std::vector<TCoche*> coches = Sesion->ListaCoches;
        Sesion->ListaCoches.clear();
        for (TCoche* c : coches)
            if (c != CocheJugador) c->RetirarCoche();
    });
    paso("Listas", [&] {
        for (auto* l : {&ListaJugadores, &ListaBots, &ListaCircuitos, &ListaCarpetasCircuitos, &CircuitosSeleccionados,
                        &JugadoresSeleccionados, &BotsSeleccionados, &ListaImagenesCoches, &ListaMecanicos, &ListaPaises,
                        &ListaMensajesPista, &ListaChat})
            Vaciar(*l);
        Vaciar(ListaLenguajes);
        Vaciar(ListaCategoriasBots);
        ListaSonidos.Vaciar();
    });
    paso("Instancia", [&] {
        if (Acciones.DetenerMusica) Acciones.DetenerMusica();
        // The cars go with the sprite engine that owns them.
        Sesion.reset();
        CocheJugador = nullptr;
        MotorSprites.reset();
        // A dedicated server's number is free for the next one.
        BloqueoInstancia.reset();
    });
    paso("Terminar", [&] { Application->ProcessMessages(); });
    Application->Terminate();
}

void TF_Principal::sb_salirClick() {
    if (MostrarMensaje(Mensaje("m14"), Boton(3), "", Boton(4)) == 3) return;
    if (bcb_repeticion->Checked() && MostrarMensaje(Mensaje("m188"), Boton(3), "", Boton(4)) == 1 &&
        Acciones.GrabarRepeticion)
        Acciones.GrabarRepeticion();
    HabilitarNavegacionBox(false);
    if (Acciones.AbandonarPartida) Acciones.AbandonarPartida(0);
    HabilitarNavegacionBox(true);
}

void TF_Principal::HabilitarNavegacionBox(bool si) {
    for (const char* n : BotonesNavegacionBox)
        if (auto* b = Find<plat::TSpeedButton>(n)) b->SetEnabled(si);
}

namespace {

bool HumanoLocal(const TCoche& c) { return c.Local && !c.Bot && c.EstadoRedCoche != RedFuera; }

}  // namespace

void TF_Principal::sb_jugarClick() {
    HabilitarNavegacionBox(false);
    struct Rehabilitar {
        TF_Principal* f;
        ~Rehabilitar() { f->HabilitarNavegacionBox(true); }
    } rehabilitar{this};
    SesionCarrera& sesion = SesionActual();
    auto& coches = sesion.ListaCoches;
    if (coches.empty()) {
        MostrarMensaje(Mensaje("m16"), "", Boton(1), "");
        return;
    }
    if (!CircuitoDeSesion() || CircuitoDeSesion()->Nombre.empty()) {
        MostrarMensaje(Mensaje("m15"), "", Boton(1), "");
        return;
    }
    if (CocheJugador && Acciones.GrabarSetUpCircuito) Acciones.GrabarSetUpCircuito(*CocheJugador);
    rtl::Randomize();
    const int tipo = sesion.TipoSesion;
    if ((bcb_ruedas->Checked() || bcb_gasolina->Checked()) && (tipo == 4 || (tipo == 3 && bcb_estrategia->Checked()))) {
        for (TCoche* c : coches) {
            // A driver through with his qualifying has no run to plan.
            if (!HumanoLocal(*c) || c->Terminado) continue;
            if (c != CocheJugador) {
                CocheJugador = sesion.CocheJugador = c;
                if (Acciones.CargarRecordsCircuito) Acciones.CargarRecordsCircuito(*c);
                if (Acciones.MostrarSetUp) Acciones.MostrarSetUp();
            }
            // Once the lights are on there is no time left to choose.
            if (tipo == 4 && sesion.FaseCarrera == 2) break;
            sesion.EligiendoEstrategia = true;
            const bool aceptada = !Acciones.MostrarEstrategia || Acciones.MostrarEstrategia();
            sesion.EligiendoEstrategia = false;
            if (!aceptada) return;
            if (bcb_estrategia->Checked()) c->Gasolina = c->GasolinaInicial = tb_Gasolina->Position();
            if (Acciones.GrabarSetUpCircuito) Acciones.GrabarSetUpCircuito(*c);
        }
    }
    const bool uniendose = !((tipo == 4 && sesion.InicioCarrera == 0) || tipo == 1);
    bool hayHumano = false;
    for (TCoche* c : coches) hayHumano = hayHumano || HumanoLocal(*c);
    if (!hayHumano && MostrarMensaje(Mensaje("m17a") + "\r" + Mensaje("m17b"), Boton(3), "", Boton(4)) == 3) return;
    if (Acciones.EntrarEnPista) Acciones.EntrarEnPista(uniendose);
}
