#pragma once
// The web chat window's parts and behaviour, laid on the start-up's F_Chat:
// the owner-drawn lines, the players and rooms, the message and room
// fields; each shown window keeps one poll of chat.php outstanding.
#include <functional>
#include <string>

#include "platform/forms/edits.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"
#include "web/chat_web.h"

class TF_Chat;

class TVentanaChat : public plat::TComponent {
public:
    explicit TVentanaChat(TF_Chat& forma);
    const char* ClassName() const override { return "TVentanaChat"; }

    plat::TListBox *lb_chat = nullptr, *lb_jugadores = nullptr, *lb_salas = nullptr;
    plat::TEdit *te_texto = nullptr, *te_sala = nullptr;
    plat::TSpeedButton *sb_enviar = nullptr, *sb_ocultar = nullptr;
    plat::TLabel *l_chat = nullptr, *l_jugadores = nullptr, *l_salas = nullptr;

    TEstadoChat Estado;
    // The local driver's name (else the online team name) and his password digest.
    std::function<std::string()> NombreJugador, DigestoJugador, NombreConductor;
    // The client the requests go through (the program's by default).
    std::function<TClienteWeb()> Cliente;

    void EnviarChat(const std::string& mensaje);
    void ProcesarChat(const std::string& respuesta);
    // The poll's hand-over: a finished reply is processed and the next poll
    // sent, while the window shows.
    void Atender();
    void DibujarLinea(int indice, plat::TRect r, bool seleccionada);

private:
    TF_Chat& forma_;
    TDiferidaWeb poll_;
    std::string respuesta_;
    bool llegada_ = false;
    plat::TTimer* atender_ = nullptr;
};

// The window component of F_Chat (nullptr before the window is laid out).
TVentanaChat* VentanaChat(TF_Chat* forma);
void PrepararVentanaChat(TF_Chat& forma);
