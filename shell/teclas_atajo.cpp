// The main form's hot keys: each binding of [Teclas] is tested in a fixed
// order against the key pressed; a key bound twice runs both functions.
#include "engine/comun/nombres_teclas.h"
#include "engine/sprites/fantasma_sprite.h"
#include "lang/textos_idioma.h"
#include "engine/coche/coche.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

constexpr uint16_t VK_RETURN_ = 13, VK_UP_ = 38, VK_DOWN_ = 40;
// The engine's sound slots that a pause stops on local cars (after slot 0, the engine).
constexpr int SlotsPausaLocales[] = {6, 4, 3, 5, 9, 10, 11, 13};

}  // namespace

// The name's place in FuncionesAtajo is also its index in Teclas. An unknown name gives 0, the
// same value as a function with no key.
uint16_t TF_Principal::TeclaDe(const char* funcion) const {
    const int i = IndiceAtajo(funcion);
    return i < 0 ? 0 : Teclas.Tecla[static_cast<size_t>(i)];
}

std::string TF_Principal::TextoAyudaTeclas() const {
    std::string texto = Mensaje("m18a") + "\r\r";
    for (const auto& [funcion, clave] : AyudaAtajos)
        texto += NombreTecla(TeclaDe(funcion)) + "   " + Mensaje(clave) + "\r";
    // The player's own driving keys, as his profile has them.
    if (CocheJugador) {
        texto += "\r";
        for (const auto& [tecla, clave] : AyudaConduccion)
            texto += NombreTecla(CocheJugador->Perfil.Teclas.*tecla) + "   " + Mensaje(clave) + "\r";
    }
    return texto + Mensaje("m18l");
}

// The reverse of TeclaDe: walks the help's order, so a key bound twice names the function listed
// first there. Key 0 is refused at once, or it would match a function without a key.
std::string TF_Principal::AccionAtajo(uint16_t tecla) const {
    if (tecla == 0) return "";
    for (const auto& [funcion, clave] : AyudaAtajos)
        if (TeclaDe(funcion) == tecla) return rtl::Trim(Mensaje(clave));
    return "";
}

void TF_Principal::FormKeyDown(plat::TObject* sender, uint16_t& tecla, plat::TShiftState estado) {
    TragarCaracter = false;
    // Page and focus are noted before Atajos runs, because its handlers may change both. The old
    // focus is only compared as an address afterwards.
    const std::string pagina = PaginaActiva();
    const plat::TWinControl* foco = ActiveControl();
    Atajos(sender, tecla, estado);
    // The exit key that left the track must not type itself into the
    // garage's chat line, which now has the focus.
    TragarCaracter = PaginaActiva() != pagina || ActiveControl() != foco;
}

void TF_Principal::Atajos(plat::TObject*, uint16_t& tecla, plat::TShiftState estado) {
    if (EsServidorDedicado || MinimizadoEnBandeja) return;
    // Read once: the tests below go by the page on which the key was pressed, even after Salir has
    // led elsewhere.
    const std::string pagina = PaginaActiva();
    // On the intro page whatever key is pressed leads to the menu, and no binding is tested.
    if (pagina == "ts_intro") {
        if (Acciones.IrAMenu) Acciones.IrAMenu();
        return;
    }
    // No hot key acts on the options page, so a key pressed while editing the bindings does not
    // fire its function.
    if (pagina == "ts_Opciones") return;
    // The arrows are fixed keys, not bindings. There is no return here, so a function bound to an
    // arrow still runs below.
    if (pagina == "ts_conexion" && (tecla == VK_UP_ || tecla == VK_DOWN_) && Acciones.MoverSeleccionPartida) {
        Acciones.MoverSeleccionPartida(tecla == VK_UP_ ? -1 : 1);
        if (Acciones.MostrarPartidas) Acciones.MostrarPartidas();
    }
    const bool pista = pagina == "ts_pista";
    // The session whose race the page shows (the weekend's once one runs;
    // a form still without one has an empty race).
    SesionCarrera ninguna;
    // The fallback lives in this function's scope, so the reference holds until the end. Its car
    // list is empty, so the loops over cars do nothing.
    SesionCarrera& sesion = SesionEnJuego ? *SesionEnJuego : Sesion ? *Sesion : ninguna;
    auto es = [&](const char* funcion) {
        const uint16_t t = TeclaDe(funcion);
        return t != 0 && t == tecla;
    };
    auto aviso = [&](const char* clave) { sesion.AgregarLineaChat("cpu", Mensaje(clave)); };
    // Run after a dialog or a capture: on the track the pointer goes back to hidden and is moved
    // far to the corner; other pages keep theirs.
    auto ocultarCursor = [&] {
        if (!pista) return;
        plat::Screen->SetCursor(plat::crNone);
        plat::Application->SetCursorPos(5000, 5000);
    };

    if (es("Salir")) {
        if (Acciones.CerrarWeb) Acciones.CerrarWeb();
        // This comes before the page tests: while GrabandoIA answers true, the key calls GrabarIA
        // and does not leave the page.
        if (Acciones.GrabandoIA && Acciones.GrabandoIA()) {
            if (Acciones.GrabarIA) Acciones.GrabarIA();
        } else if (pagina == "ts_Menu") {
            Close();
        } else if (pagina == "ts_conexion") {
            if (Acciones.IrAMenu) Acciones.IrAMenu();
        } else if (pagina == "ts_Circuitos") {
            PulsarBoton("sb_AtrasCircuitos");
        } else if (pagina == "ts_Jugadores") {
            // The players page steps back with its own button.
            PulsarBoton("sb_AtrasJugadores");
        } else if (pagina == "ts_Box") {
            sb_salirClick();
        } else if (pista && sesion.ModoJuego == 3) {
            if (Acciones.PararRepeticion) Acciones.PararRepeticion();
            if (Acciones.AbandonarPartida) Acciones.AbandonarPartida(0);
            // Leaving in mode 3 ends the whole handler, so a second function on the same key does
            // not run here, unlike in the other branches.
            return;
        } else if (pista) {
            // In session types 4 and 5 the local human cars are settled before SalirDePista: a
            // driving car with Vueltas at 3 leaves with 2, while 0 stays 0. With the fuel option
            // on, an empty tank also retires the car, unless it already was.
            if (sesion.TipoSesion == 4 || sesion.TipoSesion == 5)
                for (TCoche* c : sesion.ListaCoches) {
                    if (!c->Local || c->Bot) continue;
                    if (c->EstadoRedCoche == RedConduciendo && c->Vueltas > 0) --c->Vueltas;
                    if (bcb_gasolina->Checked() && c->Gasolina <= 0 && !c->Retirado) {
                        c->Retirado = c->EstadoEspecial = true;
                        c->EstadoCoche = CocheSinGasolina;
                    }
                }
            if (Acciones.SalirDePista) Acciones.SalirDePista();
        }
    }
    if (es("VerFrames")) VerFrames = !VerFrames;
    if (es("VerInfo") && pista && sesion.FaseCarrera == 3 && (sesion.TipoSesion == 4 || sesion.TipoSesion == 5))
        SiguientePanelInfo();
    if (es("VerOSD")) {
        // All on, no speed, map only, all off, all on: the minimap goes
        // only with everything else. The settings saved stay those of the
        // options page.
        const bool o = VerOSD, k = VerOSDKm, m = VerOSDMapa;
        if (!o && m) VerOSD = VerOSDKm = VerOSDMapa = false;
        else if (!o || (k && !m)) VerOSD = VerOSDKm = VerOSDMapa = true;
        else if (k) VerOSDKm = false;
        else if (m) VerOSD = false;
        else VerOSDMapa = true;
    }
    if (es("Chat") && pista && sesion.ModoJuego != 3) {
        te_Chat->SetVisible(!te_Chat->Visible());
        if (te_Chat->Visible()) te_Chat->SetFocus();
    }
    if (es("JugadorSiguiente") && pista && Acciones.CambiarCocheCamara) Acciones.CambiarCocheCamara(true);
    if (es("JugadorAnterior") && pista && Acciones.CambiarCocheCamara) Acciones.CambiarCocheCamara(false);
    // Alt+Enter is fixed and not one of the bindings. With no Pantalla the argument is true, as it
    // is when the screen is windowed.
    if (estado.Contains(plat::ssAlt) && tecla == VK_RETURN_) {
        GuardarConfiguracion();
        plat::Application->ProcessMessages();
        CargarOpciones();
        CambiarModoPantalla(!(Pantalla && Pantalla->PantallaCompleta()));
    }
    if (es("Nombres") && Acciones.MostrarNombresPilotos) Acciones.MostrarNombresPilotos(1500);
    if (es("VerChat")) {
        // In both directions the notice is added while ChatEnPista is true: the flag falls after
        // m81 but rises before m82.
        if (ChatEnPista) {
            ListaMensajesPista.clear();
            aviso("m81");
            ChatEnPista = false;
        } else {
            ChatEnPista = true;
            aviso("m82");
        }
    }
    if (es("Trazada") && CocheJugador) {
        // The player's car decides the new value and the local cars copy it, so cars that differed
        // agree after one press.
        const bool activar = !CocheJugador->VerTrazada;
        aviso(activar ? "m344" : "m345");
        CocheJugador->VerTrazada = activar;
        for (TCoche* c : sesion.ListaCoches)
            if (c->Local) c->VerTrazada = activar;
    }
    if (es("Fantasma") && CocheJugador) {
        const bool activar = !CocheJugador->Fantasma;
        aviso(activar ? "m84" : "m83");
        CocheJugador->Fantasma = activar;
        for (TCoche* c : sesion.ListaCoches) {
            if (c->Local) c->Fantasma = activar;
            // Switching off clears this mark on every car of the session, not just the local ones,
            // to match the removal of all ghosts below.
            if (!activar) c->FantasmaCreado = false;
        }
        if (!activar) {
            sesion.QuitarFantasmas();
            if (MotorSprites) MotorSprites->ForEach<TSpriteFantasma>([](TSpriteFantasma& g) { g.Dead(); });
        }
    }
    if (es("Ayuda")) {
        MostrarMensaje(TextoAyudaTeclas(), "", Boton(1), "");
        ocultarCursor();
    }
    // Pausing needs a running timer and no active network connection.
    if (es("Pause") && DXTimer.Enabled() && !(ConexionRed && ConexionRed->Activa())) {
        const double t0 = plat::Now();
        DXTimer.SetEnabled(false);
        for (TCoche* c : sesion.ListaCoches) {
            if (!c->Sonidos) continue;
            // Slot 0 is stopped on each car that has sounds, the other slots on local cars alone.
            c->Sonidos->Detener(0);
            if (c->Local)
                for (int s : SlotsPausaLocales) c->Sonidos->Detener(s);
        }
        MostrarMensaje(Mensaje("m145"), "", Boton(1), "");
        ocultarCursor();
        // The length of the pause is added to the stored times, so that it does not count. A lap
        // begun at 100 and paused from 130 to 135 now begins at 105, and still measures 30 at 135.
        const double d = plat::Now() - t0;
        for (TCoche* c : sesion.ListaCoches)
            if (c->Local && c->EstadoRedCoche == RedConduciendo) {
                c->InicioVuelta += d;
                c->ReproducirSonidoCoche(0);
            }
        // The session's end moves by the same amount, before the timer runs again and can compare
        // against it.
        FinSesion += d;
        sesion.AplazarSesion(d);
        DXTimer.SetEnabled(true);
    }
    if (es("Captura")) {
        CapturarPantalla(this);
        ocultarCursor();
    }
}

// Steps ModoPanelInfo and shows its panel: 1 is panel type 9, 2 is type 10, 3 compares the
// camera's car with the one ahead, 4 with the one behind. With fuel or tyres in play, modes 1 and
// 2 stay until their panel is in its last 4000 of Tiempo; Tipo 0 then lets the next one open
// afresh.
void TF_Principal::SiguientePanelInfo() {
    const bool estrategia = bcb_gasolina->Checked() || bcb_ruedas->Checked();
    uint16_t& modo = ModoPanelInfo;
    SesionCarrera& sesion = SesionActual();
    PanelTVCarrera& tv = sesion.Pantalla.PanelTV;
    if (estrategia) {
        if (modo == 1) {
            if (tv.Tipo == 9 && tv.Tiempo < 4000) modo = 2, tv.Tipo = 0;
        } else if (modo == 2) {
            if (tv.Tipo == 10 && tv.Tiempo < 4000) modo = 3, tv.Tipo = 0;
        } else if (modo == 3) {
            modo = 4;
        } else {
            modo = 1;
        }
    } else {
        // Without fuel or tyres mode 2 is passed over: 0 goes to 1, 1 to 3, 3 to 4, and 4 to 1.
        modo = modo >= 4 ? 1 : modo == 1 ? 3 : static_cast<uint16_t>(modo + 1);
    }
    if (tv.Tipo == 9 || tv.Tipo == 10) {
        tv.Tipo = modo == 1 ? 9 : modo == 2 ? 10 : 0;
        // Drops to the multiple of 4000 below, ending the current stretch early: 9500 becomes
        // 8000.
        tv.Tiempo = tv.Tiempo / 4000 * 4000;
        return;
    }
    const int coches = static_cast<int>(sesion.ListaCoches.size());
    if (modo == 3 || modo == 4) {
        TCoche* camara = sesion.SpriteCamara;
        if (!camara || camara->IsDead()) return;
        const int p = camara->PosicionCarrera();
        // The leader has nobody ahead, so 3 turns into 4; the last car has nobody behind, so 4
        // turns into 1 and nothing is shown. A car alone passes through both tests.
        if (modo == 3 && p == 1) modo = 4;
        if (modo == 4 && p == coches) {
            modo = 1;
            return;
        }
        // The argument is the position of the front car of the pair: for a car in fifth place, 4
        // in mode 3 and 5 in mode 4.
        if (Acciones.MostrarComparacion) Acciones.MostrarComparacion(modo == 3 ? p - 1 : p);
        return;
    }
    tv.Tipo = modo == 1 ? 9 : 10;
    // One stretch of 4000 for each full eight cars and one more: 20 cars give 3 stretches, 12000.
    tv.Tiempo = (coches / 8 + 1) * 4000;
    tv.Lineas.clear();
}
