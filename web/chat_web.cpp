/*
 * Turns a chat reply into lists of lines, players and rooms, and works out how the lines are drawn
 * and copied. ProcesarChat cuts the reply into "@@" sections, those into "##" entries and each
 * line into "|" fields. Dibujo carries colour state from call to call, so lines need drawing in
 * order after each reply.
 */
#include "web/chat_web.h"

#include "platform/core/rtl.h"
#include "platform/draw/color.h"

// Fields count from 1, and one that does not exist is empty: field 2 of "a|b|c" is "b", field 4 is
// "".
std::string Campo(const std::string& texto, const std::string& sep, int n) {
    if (n < 1 || sep.empty()) return n == 1 ? texto : std::string();
    size_t inicio = 0;
    for (int i = 1; i < n; ++i) {
        const size_t p = texto.find(sep, inicio);
        if (p == std::string::npos) return {};
        inicio = p + sep.size();
    }
    const size_t fin = texto.find(sep, inicio);
    // The last field runs to the end of the text.
    if (n == NumCampos(texto, sep)) return texto.substr(inicio);
    return texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
}

// Empty text has no fields, while a separator at the end opens one more: "a|" has 2.
int NumCampos(const std::string& texto, const std::string& sep) {
    if (texto.empty()) return 0;
    if (sep.empty()) return 1;
    int n = 1;
    for (size_t p = texto.find(sep); p != std::string::npos; p = texto.find(sep, p + sep.size())) ++n;
    return n;
}

namespace {

// The entries of a "##"-ended list; text after the last "##" is ignored.
std::vector<std::string> Entradas(const std::string& lista) {
    std::vector<std::string> r;
    size_t inicio = 0;
    for (size_t p = lista.find("##"); p != std::string::npos; p = lista.find("##", inicio)) {
        r.push_back(lista.substr(inicio, p - inicio));
        inicio = p + 2;
    }
    return r;
}

}  // namespace

void TEstadoChat::ProcesarChat(const std::string& respuesta, const std::string& yo) {
    // Reset before the reply is looked at, so a reply without its marks still ends the wait and
    // leaves the lists as they were.
    Pendiente = false;
    Colores = true;
    LineasRehechas = false;
    try {
        const size_t a = respuesta.find("#CHAT#");
        if (a == std::string::npos) return;
        const size_t b = respuesta.find("#FCHAT#", a + 6);
        if (b == std::string::npos) return;
        const std::string util = respuesta.substr(a + 6, b - a - 6);
        Lineas.clear();
        const auto entradas = Entradas(Campo(util, "@@", 2));
        std::string emisor, texto;
        for (const std::string& e : entradas) {
            TChat c{Campo(e, "|", 1), Campo(e, "|", 2), Campo(e, "|", 3), Campo(e, "|", 4)};
            // Taken before the filter, so the change test below sees the last entry received even
            // if it is a private line between two others.
            emisor = c.Emisor;
            texto = c.Texto;
            if (c.Receptor.empty() || c.Emisor == yo || c.Receptor == yo) Lineas.push_back(std::move(c));
        }
        if (emisor != UltimoEmisor || texto != UltimoTexto) LineasRehechas = true;
        UltimoEmisor = emisor;
        UltimoTexto = texto;
        // Entry 0 stands for no chosen receiver; the search for Receptor therefore starts at 1 and
        // falls back to 0 when that player is gone.
        Jugadores = {"----------"};
        for (const std::string& j : Entradas(Campo(util, "@@", 3))) Jugadores.push_back(j);
        JugadorElegido = 0;
        for (size_t i = 1; i < Jugadores.size(); ++i)
            if (!Receptor.empty() && Jugadores[i] == Receptor) JugadorElegido = static_cast<int>(i);
        Salas = Entradas(Campo(util, "@@", 4));
        // -1 means no rooms; otherwise the first one is chosen unless Sala is in the list.
        SalaElegida = Salas.empty() ? -1 : 0;
        for (size_t i = 0; i < Salas.size(); ++i)
            if (Salas[i] == Sala) SalaElegida = static_cast<int>(i);
    } catch (...) {
    }
}

TParesWeb TEstadoChat::Pares(const std::string& jugador, const std::string& mensaje, const std::string& digesto) const {
    return {{"j", jugador}, {"m", mensaje}, {"l", Sala}, {"d", Receptor}, {"k", digesto}};
}

TEstadoChat::TDibujoLinea TEstadoChat::Dibujo(size_t i, const std::string& yo) {
    TDibujoLinea d;
    if (i >= Lineas.size()) return d;
    const TChat& c = Lineas[i];
    // The colours flip only when the sender changes, so consecutive lines of one sender look
    // alike. Drawing the same lines in another order can give other colours.
    if (c.Emisor != EmisorDibujadoPrevio) Colores = !Colores;
    EmisorDibujadoPrevio = c.Emisor;
    d.ColorHora = Colores ? plat::MakeColor(0, 255, 0) : plat::MakeColor(255, 255, 0);
    d.ColorTexto = Colores ? plat::MakeColor(255, 255, 255) : plat::MakeColor(128, 128, 128);
    d.ConReceptor = !c.Receptor.empty() && (c.Receptor == yo || c.Emisor == yo);
    return d;
}

// The sender's width counts 1.4 times to leave a gap: 10, 40 and 50 give 10 + 40 + 70 = 120.
int XMensajeChat(int izquierda, int anchoHora, int anchoEmisor) {
    return izquierda + anchoHora + static_cast<int>(rtl::Round(1.4 * anchoEmisor));
}

std::string TextoChatCopiado(const std::vector<std::string>& lineas) {
    std::string r;
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i) r += "\r\n";
        for (char ch : lineas[i]) {
            // The cast is needed because a signed char would never equal 0xAC.
            if (static_cast<unsigned char>(ch) == 0xAC)
                r += " : ";
            else
                r += ch;
        }
    }
    return r;
}
