#pragma once
// The program's start: the splash picture shaped by its key colour, the
// start-up form whose creation prepares the data folders, checks the
// required pictures, registers the fonts and creates the dialogs and the
// main form.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"

class TF_Inicio;
class TF_Principal;
inline TF_Inicio* F_Inicio = nullptr;

// The splash: borderless, on top, centred, sized to its picture [Graficos] Logo.
class TF_Inicio : public plat::TForm {
public:
    explicit TF_Inicio(plat::TComponent* owner);
    ~TF_Inicio() override;
    const char* ClassName() const override { return "TF_Inicio"; }
    plat::TImage* i_logo;

private:
    void FormCreate();
};

class TF_Inicializacion;
inline TF_Inicializacion* F_Inicializacion = nullptr;

// Never shown; its creation does the start-up work.
class TF_Inicializacion : public plat::TForm {
public:
    explicit TF_Inicializacion(plat::TComponent* owner);
    ~TF_Inicializacion() override;
    const char* ClassName() const override { return "TF_Inicializacion"; }
    // The fonts of the folder Fonts that were registered, sorted by name.
    plat::TListBox* flb_fuentes;

private:
    void FormCreate();
};

// Every pixel of the colour of the picture's pixel (0,0) becomes a hole in the window.
void RecortarVentanaConImagen(plat::TForm* ventana, const plat::TPicture& imagen);

// Shows the text in the system's error dialog and ends the process at once.
void AbortarInicio(const std::string& texto);
// How the process ends at once (tests replace it).
inline std::function<void()> FinInmediato;

// The data folders made beside the executable (23).
const std::vector<std::string>& CarpetasDatos();

// The program's start up to the main form: the splash, the start-up work,
// the dialogs and the main form (shown, the application's main form);
// both start-up forms are gone afterwards.
void IniciarPrograma();
// What binds the subsystems above the shell to a new main form's seams,
// before its creation runs (empty: nothing is bound).
inline std::function<void(TF_Principal&)> AlCrearPrincipal;
// The program's command-line arguments, without the program's name; the
// main form takes the first ("-SERVER" makes a dedicated server).
inline std::vector<std::string> ArgumentosPrograma;
// The player asked for the game to start again once it has closed (new
// indexes): the entry point runs the program anew with the same arguments.
inline bool ReiniciarAlSalir = false;
// The whole program with its command line: the window, the start, the
// message loop. Returns the exit code.
// The program's window and the frame timer's idle step; false (reported
// on standard error) when there is no video.
bool AbrirVentanaPrograma();
int EjecutarPrograma(int argc, char** argv);
