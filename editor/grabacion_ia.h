#pragma once
// Recording a circuit's AI lap from the editor: the checks before the drive,
// the drive itself (a race with one car, whose step advances the recording
// state and hands over its lap frames), and its end, which writes the AI-lap
// file made of the chosen ghost lap and the recorded pit line.
#include <optional>
#include <string>
#include <vector>

#include "engine/vueltas/datos_fantasma.h"
#include "platform/core/paths.h"
#include "race/sesion/sesion_principal.h"

// What the AI page holds when its button is pressed.
struct TSolicitudIA {
    bool CircuitoGrabado = true;
    std::string Nombre;    // e_NombreIA: the file name without extension
    std::string Fantasma;  // the ghost file chosen in cb_fantasma ("" for none)
    std::string Carpeta;   // the loaded circuit's folder
    plat::BaseFolder Base = plat::Base();
};

// A refusal: its message key and what follows the text (the precision of m293).
struct TRechazoIA {
    std::string Clave, Extra;
};

constexpr int PrecisionMaximaIA = 120;

// The checks in order (m289, m290, m291, m294, m292, m293); on success the
// ghost lap is read into `fantasma`. A name that is not a bare file name is
// refused like a missing one.
std::optional<TRechazoIA> ComprobarGrabacionIA(const TSolicitudIA& s, TDatosFantasma& fantasma);

// A ghost lap's set-up text as the recording car's set-up: the first group
// of three digits as it is, the next three each as 64 - v * 63 / 100
// (halves to the even number). Groups that are not digits read 0.
struct TSetUpIA {
    int Relacion = 0, Direccion = 64, ABS = 64, Traccion = 64;
};
int ValorSetUpIA(int v);
TSetUpIA SetUpDesdeFantasma(const std::string& texto);

// The drive: set up on a session, fed by the car step, ended once.
class TGrabacionIA {
public:
    // Prepares `sesion` for the drive: the circuit folder joins its list
    // when missing and is chosen, race mode, fuel use and tyre wear off,
    // simulation on, frames every ghost precision ms, recording state 1, and
    // car #1 made with the ghost's set-up and the player's name in upper
    // case. What it changed is put back by Terminar.
    TCoche& Empezar(SesionPrincipal& sesion, const TDatosFantasma& fantasma, const std::string& carpeta,
                    const std::string& nombre, const std::string& piloto, const plat::BaseFolder& base);

    // The car step's calls, through the session.
    void Anotar(const std::string& fotograma) { Fotogramas.push_back(fotograma); }
    // The car step at the first split line, or the exit key: the drive ends
    // at the end of this tick (never inside the car step that asked).
    void Pedir() { pendiente_ = true; }
    bool Pendiente() const { return pendiente_; }
    bool EnCurso() const { return sesion_ != nullptr; }
    // The AI-lap file's name (without extension) of the last drive.
    const std::string& Nombre() const { return nombre_; }

    // Ends the drive: the car back in its box, the session's switches as
    // they were, and the file written when the pit line is complete. The
    // message key: m287 written, m286 not recorded, m288 not written.
    std::string Terminar();

    TListaFotogramas Fotogramas;
    TDatosFantasma Fantasma;

private:
    SesionPrincipal* sesion_ = nullptr;
    std::string carpeta_, nombre_;
    plat::BaseFolder base_;
    bool pendiente_ = false;
    struct Guardado {
        int ModoJuego = 0;
        bool Gasolina = true, Desgaste = true, Simulacion = false;
        int Precision = 0;
        int CircuitoElegido = -1;
    } antes_;
};

// A session whose car step feeds a recording.
class TSesionGrabacionIA : public SesionPrincipal {
public:
    using SesionPrincipal::SesionPrincipal;
    TGrabacionIA* Grabacion = nullptr;
    void AnotarFotogramaIA(const std::string& fotograma) override {
        if (Grabacion) Grabacion->Anotar(fotograma);
    }
    void GrabarIA() override {
        if (Grabacion) Grabacion->Pedir();
    }
};
