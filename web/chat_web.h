#pragma once
// The web chat's state apart from its window: one reply of chat.php
// applied to the lines, players and rooms, the request's pairs, and how a
// line is coloured and where its message starts.
#include <cstdint>
#include <string>
#include <vector>

#include "web/cliente_web.h"

struct TChat {
    std::string Hora, Emisor, Texto, Receptor;
};

// The n-th field (from 1) of the text split at the separator; the last runs to the end.
std::string Campo(const std::string& texto, const std::string& separador, int n);
// Occurrences of the separator plus 1; 0 for an empty text.
int NumCampos(const std::string& texto, const std::string& separador);

class TEstadoChat {
public:
    std::vector<TChat> Lineas;
    std::string Receptor;     // "" = public
    std::string Sala = "ZVK";
    std::string UltimoEmisor, UltimoTexto;
    std::string EmisorDibujadoPrevio;
    bool Colores = false;
    bool Pendiente = false;
    // The lists as shown: players (item 0 "----------" = everyone) and rooms, with their selections.
    std::vector<std::string> Jugadores, Salas;
    int JugadorElegido = -1, SalaElegida = -1;
    // The line list was rebuilt by the last reply (the window refills its list).
    bool LineasRehechas = false;

    // Applies one reply; `yo` is the local driver's name.
    void ProcesarChat(const std::string& respuesta, const std::string& yo);
    // The request's pairs: player, message, room, receiver and the sender's
    // password digest (in a POST body, so the service can check the sender).
    TParesWeb Pares(const std::string& jugador, const std::string& mensaje, const std::string& digesto) const;

    // How item i is drawn, in drawing order (the colour pair flips when the sender changes).
    struct TDibujoLinea {
        uint32_t ColorHora = 0, ColorTexto = 0;
        bool ConReceptor = false;  // "(receiver)" in aqua before the message
    };
    TDibujoLinea Dibujo(size_t indice, const std::string& yo);
};

// Where a line's message starts: after the time and 1.4 times the sender's width (halves to even).
int XMensajeChat(int izquierda, int anchoHora, int anchoEmisor);

// "copiar todo" of the game chat: its lines joined with CR LF, each
// separator byte 0xAC replaced by " : ".
std::string TextoChatCopiado(const std::vector<std::string>& lineas);
