#pragma once
// The program's one message box (a text and up to three buttons, shown
// modally), the wait box shown during long operations, and the fatal error
// path that stops the game loop, shows its text and ends the program.
#include <cstdint>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/transparent_wnd.h"

class TF_Mensaje;
inline TF_Mensaje* F_Mensaje = nullptr;

class TF_Mensaje : public plat::TForm {
public:
    explicit TF_Mensaje(plat::TComponent* owner);
    ~TF_Mensaje() override;
    const char* ClassName() const override { return "TF_Mensaje"; }

    plat::TShape* Shape1;
    plat::TShape *s_Boton1, *s_Boton2, *s_Boton3;
    plat::TSpeedButton *sb_Boton1, *sb_Boton2, *sb_Boton3;
    plat::TLabel* l_Texto;
    TTransparentWnd* TransparentWnd;

    // The number of the button that closed the box (1, 2 or 3).
    int16_t Pulsado = 0;

    plat::TSpeedButton* Boton(int n) const;
    plat::TShape* MarcoBoton(int n) const;

private:
    void BotonClick(int n);
    void FormKeyPress(plat::TObject* sender, char& key);
    void FormShow(plat::TObject* sender);
};

// Shows the text with the buttons whose captions are not empty and returns
// the number of the one pressed. On a dedicated server and while minimised
// to the notification area nothing is shown and the box answers as if
// closed: 3 when there is a button 3, else 2.
int16_t MostrarMensaje(const std::string& texto, const std::string& boton1, const std::string& boton2,
                       const std::string& boton3);

class TF_Espera;
inline TF_Espera* F_Espera = nullptr;

class TF_Espera : public plat::TForm {
public:
    explicit TF_Espera(plat::TComponent* owner);
    ~TF_Espera() override;
    const char* ClassName() const override { return "TF_Espera"; }

    plat::TShape* Shape1;
    plat::TLabel* l_Texto;
    TTransparentWnd* TransparentWnd;
    // Set only by OcultarEspera: the box may go.
    bool Cerrando = false;
};

// Shows the wait box with the text, or replaces the text of the one shown.
void MostrarEspera(const std::string& texto);
// Closes and frees the wait box; restores the cursor.
void OcultarEspera();

// The message box to the front, else the page window with the wait box over
// it (what the box waits for is on its way); false when neither shows.
bool CajaOPaginaAlFrente();

// The fatal error: no further frame runs, the text is shown (unless on a
// dedicated server or minimised) and the program ends when control gets
// back to the message loop.
void SalirConError(const std::string& texto);
// The program ended through SalirConError.
inline bool TerminadoConError = false;

// The box's size for a label of that size: width, height.
plat::TPoint TamanoCaja(int anchoEtiqueta, int altoEtiqueta, int altoExtra);
