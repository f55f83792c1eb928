/*
 * Turns stored chat entries into a fixed page of coloured rows, handles Enter in the edit line and
 * finds the address in a clicked text. Refrescar builds Filas from ListaChat and PrimeraLineaChat,
 * and DibujarPanelChat reads nothing but Filas, so a new entry or a scroll shows only after
 * another Refrescar.
 */
#include "race/informacion/panel_chat.h"

#include <algorithm>
#include <cctype>

#include "platform/core/rtl_strings.h"
#include "platform/draw/color.h"
#include "platform/draw/surface.h"
#include "platform/draw/text.h"

namespace {

constexpr size_t kLargoTexto = 150;

std::string Minusculas(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

bool EmpiezaPor(const std::string& t, const char* p) { return t.rfind(p, 0) == 0; }

}  // namespace

void PanelChat::Limpiar() {
    ListaChat.clear();
    PrimeraLineaChat = 0;
    Filas = {};
}

void PanelChat::Refrescar() {
    for (int i = 1; i <= kFilasChat; ++i) {
        FilaChat& f = Filas[static_cast<size_t>(i - 1)];
        f = {};
        // Row 1 takes the entry at PrimeraLineaChat itself: with 5 there, rows 1 to 19 cover
        // indexes 5 to 23. Rows outside the store stay blank because they were reset just before.
        const int indice = i + PrimeraLineaChat - 1;
        if (indice < 0 || indice >= static_cast<int>(ListaChat.size())) continue;
        const std::string& entrada = ListaChat[static_cast<size_t>(indice)];
        const size_t marca = entrada.find('\xAC');
        f.Remitente = marca == std::string::npos ? "" : Minusculas(entrada.substr(0, marca));
        // Without the mark the whole entry is text with no sender. A mark in last place gives an
        // empty text, since substr accepts a start equal to the size.
        f.Texto = entrada.substr(marca == std::string::npos ? 0 : marca + 1, kLargoTexto);
        const bool sistema = f.Remitente == "cpu" || f.Remitente == "error";
        // The first match wins, so the local player who is also the master gets the Admin colour.
        f.ColorRemitente = sistema                          ? Colores.Cpu
                           : f.Remitente == RemitentePrivado ? Colores.Privado
                           : f.Remitente == NombreMaster     ? Colores.Admin
                           : f.Remitente == NombrePropio     ? Colores.Yo
                                                             : Colores.Otro;
        const std::string bajo = Minusculas(f.Texto);
        f.Enlace = !sistema && (bajo.find("www.") != std::string::npos || bajo.find("http://") != std::string::npos);
        f.ColorTexto = f.Enlace ? ColorAqua : Colores.Letras;
    }
}

bool PanelChat::Intro(std::string& edicion, const std::function<void(const std::string&)>& enviar) {
    const std::string limpio = rtl::Trim(edicion);
    if (limpio.empty() || limpio == "\r") {
        edicion.clear();
        return false;
    }
    // With 25 entries the page starts at 6; with 19 or fewer it stays at 0.
    PrimeraLineaChat = std::max(0, static_cast<int>(ListaChat.size()) - kFilasChat);
    // The trimmed copy serves only the blank test; the line goes out as typed.
    if (enviar) enviar(edicion);
    edicion = PrefijoChatPrivado;
    return true;
}

std::string EnlaceChat(const std::string& texto) {
    // The address is the word that holds the link mark.
    const std::string bajo = Minusculas(texto);
    size_t i = std::string::npos;
    for (const char* marca : {"https://", "http://", "www."}) {
        const size_t p = bajo.find(marca);
        if (p != std::string::npos) {
            i = p;
            break;
        }
    }
    if (i == std::string::npos) return "";
    size_t fin = i;
    while (fin < texto.size() && !std::isspace(static_cast<unsigned char>(texto[fin]))) ++fin;
    std::string direccion = texto.substr(i, fin - i);
    // Nothing that a shell or a second program could read as its own.
    for (char c : direccion)
        if (static_cast<unsigned char>(c) < 32 || c == '"' || c == '\'' || c == '`') return "";
    const std::string d = Minusculas(direccion);
    // The prefix tests use the lower-case copy, but the result keeps the typed case.
    if (EmpiezaPor(d, "www.")) return "http://" + direccion;
    if (EmpiezaPor(d, "http://") || EmpiezaPor(d, "https://")) return direccion;
    return "";
}

void DibujarPanelChat(plat::Surface& s, const PanelChat& p, int x, int y, int anchoRemitente, int alto) {
    // Splits 0xRRGGBB by shifts: 0x339966 gives 0x33, 0x99 and 0x66.
    auto color = [](int32_t rgb) {
        return plat::MakeColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
    };
    for (size_t i = 0; i < p.Filas.size(); ++i) {
        const FilaChat& f = p.Filas[i];
        const int fy = y + static_cast<int>(i) * alto;
        if (!f.Remitente.empty())
            plat::TextOut(s, x, fy, f.Remitente, plat::Font{"Verdana", 8, true, color(f.ColorRemitente)});
        if (!f.Texto.empty())
            plat::TextOut(s, x + anchoRemitente, fy, f.Texto, plat::Font{"Verdana", 8, false, color(f.ColorTexto)});
    }
}
