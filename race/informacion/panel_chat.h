#pragma once
// The garage page's 19-row chat view over the chat store, its edit line, and
// the drivers' name tags on the race screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Chat colours of the skin's [Boxes], 0xRRGGBB.
struct ColoresPanelChat {
    int32_t Letras = 0xFFFFFF, Yo = 0x008000, Cpu = 0xFF0000, Otro = 0x339966, Admin = 0xFFFF00, Privado = 0x00FFFF;
};
inline constexpr int32_t ColorAqua = 0x00FFFF;
inline constexpr int kFilasChat = 19;

struct FilaChat {
    std::string Remitente, Texto;
    int32_t ColorRemitente = 0, ColorTexto = 0;
    bool Enlace = false;  // hand cursor; a click opens the link
};

struct PanelChat {
    std::vector<std::string> ListaChat;  // sender + "\xAC" + text
    int PrimeraLineaChat = 0;
    std::string NombreMaster;            // lower case
    std::string NombrePropio;            // the local player's car, lower case
    std::string RemitentePrivado;        // language text b12, lower case
    std::string PrefijoChatPrivado;
    ColoresPanelChat Colores;
    std::array<FilaChat, kFilasChat> Filas;

    void Limpiar();
    void Refrescar();
    // Enter in the chat edit: sends a non-blank line through `enviar`, jumps to
    // the last page and puts the private prefix back; a blank line is only
    // cleared. True when a line was sent.
    bool Intro(std::string& edicion, const std::function<void(const std::string&)>& enviar);
};

// The address a clicked chat text opens: only an http(s) address or one that
// begins with "www." (given "http://"); empty for anything else.
std::string EnlaceChat(const std::string& texto);

namespace plat {
class Surface;
}
// The 19 rows as the garage page shows them: the sender's column, then the
// text, one row every `alto` pixels from (x, y).
void DibujarPanelChat(plat::Surface& s, const PanelChat& p, int x, int y, int anchoRemitente = 90, int alto = 15);
