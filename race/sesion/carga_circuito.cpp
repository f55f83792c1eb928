// The circuit chosen for the session: loaded with its AI lap, its picture
// and its minimap; on the host the first session of the weekend starts.
#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/datos_ia.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/draw/picture.h"
#include "platform/forms/display_box.h"
#include "race/sesion/minimapa.h"
#include "race/sesion/sesion_principal.h"

bool SesionPrincipal::HayBotsElegidos() const {
    for (const TCoche* c : ListaCoches)
        if (c->Bot && c->Local) return true;
    return false;
}

void SesionPrincipal::SoltarCircuito() {
    // Owned before it is used: whoever hears of the change may write it.
    // The one it replaces goes at the end of this step.
    std::unique_ptr<TCircuito> vacio = std::make_unique<TCircuito>(EntornoCircuito);
    propio_.swap(vacio);
    UsarCircuito(*propio_);
    CircuitoSeco.Reiniciar(false, {}, nullptr);
    Circuito = plat::Surface();
    FicheroCircuito.clear();
    Mapa = plat::Surface();
    MinimapaDisponible = false;
}

bool SesionPrincipal::CargarCircuitoSeleccionado(std::string& error) {
    CargandoCircuito = true;
    if (ModoJuego != 3 && !GrabandoIA) MostrarEspera(Texto("m56"));
    const bool elegido = CircuitoElegido >= 0 && CircuitoElegido < static_cast<int>(ListaCircuitos.size());
    const std::string carpeta = elegido ? ListaCircuitos[static_cast<size_t>(CircuitoElegido)] : std::string();
    if (!elegido) {
        SoltarCircuito();
    } else if (carpeta != circuito_->Directorio) {
        ValorMeteo = PrevisionMeteo.empty() ? 0 : DecodificarByte(PrevisionMeteo[0]);
        auto nuevo = std::make_unique<TCircuito>(carpeta, EntornoCircuito);
        if (nuevo->Directorio.empty()) {
            error = Texto("m99") + carpeta;
            CargandoCircuito = false;
            OcultarEspera();
            return false;
        }
        // Without its AI lap the bots have no line; the lap is looked for
        // as the catalogue lists it.
        const bool conIA = !nuevo->NombreIA.empty() &&
                           LeerVueltaIA(nuevo->Directorio, nuevo->NombreIA, nuevo->DatosIA, EntornoCircuito.Base);
        if (!EsServidorDedicado) {
            const auto ruta = EntornoCircuito.Base.PathForBareName("Circuitos/" + nuevo->Directorio, nuevo->Fichero);
            std::string motivo;
            // At the depth the frame is drawn at: on a 16-bit screen the copy
            // under the view is then a plain copy of half the bytes.
            plat::Surface imagen =
                ruta ? plat::LoadPicture(ruta->string(), &motivo, plat::TDisplayBox::FrameBpp()) : plat::Surface();
            if (imagen.Width() == 0) {
                // A picture the player can save otherwise is told why in his language.
                const char* costosa = ClaveImagenCostosa(motivo);
                if (*costosa) motivo = Texto(costosa);
                error = Texto("m343") + " " + nuevo->Fichero + (motivo.empty() ? "" : ": " + motivo);
                CargandoCircuito = false;
                OcultarEspera();
                return false;
            }
            Circuito = std::move(imagen);
            FicheroCircuito = ruta->string();
            try {
                Mapa = CrearMinimapa(*nuevo);
                MinimapaDisponible = nuevo->TamanyoMiniMapa != 0;
                EscalaMinimapa = static_cast<double>(Mapa.Width()) / Circuito.Width();
                // The cars put their tags beside their dots on the minimap by it.
                Pantalla.EscalaMapa = EscalaMinimapa;
            } catch (...) {
                // The session goes on without a minimap.
                Mapa = plat::Surface();
                MinimapaDisponible = false;
            }
        }
        propio_.swap(nuevo);
        UsarCircuito(*propio_);
        nuevo.reset();
        // Its ghost laps are listed, and the one it names is its reference
        // ghost (the time trial's rival); a fault leaves the circuit without.
        try {
            CargarVueltasFantasma();
        } catch (...) {
        }
        if (!conIA && HayBotsElegidos()) {
            // No bot can drive here: they are taken off and the player chooses again.
            for (auto it = ListaCoches.begin(); it != ListaCoches.end();) {
                if ((*it)->Bot && (*it)->Local) {
                    TCoche* c = *it;
                    it = ListaCoches.erase(it);
                    c->RetirarCoche();
                } else {
                    ++it;
                }
            }
            if (!EsServidorDedicado && !EntornoCircuito.MinimizadoEnBandeja) MostrarMensaje(Texto("m298"));
            IrAJugadores();
            CargandoCircuito = false;
            OcultarEspera();
            return true;
        }
    } else if (!Circuito.Empty() && Circuito.Bpp() != plat::TDisplayBox::FrameBpp()) {
        // The same circuit on a screen of another depth than when it was
        // loaded (the editor's 16 bits and back): its picture follows, marks
        // and all, and so does its dry copy.
        Circuito.SetBpp(plat::TDisplayBox::FrameBpp());
        CircuitoSeco.Reiniciar(UsarMeteorologia, FicheroCircuito, &Circuito);
    }
    // With its ghosts listed: the reference one is among what it brings.
    TomarMejorVuelta();
    if (Red->EsServidor()) {
        TipoSesion = SesionNinguna;
        if (ModoJuego == 0) {
            FinSesion = plat::Now() + 1.0 / 24;
            IniciarContrareloj();
        } else if (ModoJuego != 3) {
            sb_PracticaClick();
        }
    }
    OcultarEspera();
    CargandoCircuito = false;
    return true;
}
