/*
 * Drives the server form from typed lines and reports it back as text. Orden turns a line into a
 * click, a list choice or a close on the form's own controls, while Estado reads those controls
 * into one line. Novedades calls Estado and remembers the last state and the chat count, so
 * repeated calls give only what changed.
 */
#include "shell/consola_texto.h"

#include <algorithm>

#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "shell/f_server.h"

std::string TextoConsolaTexto(const char* clave) { return TextoIdioma("Servidor", clave); }

std::string FraseConsolaTexto(const char* clave) {
    std::string t = TextoConsolaTexto(clave);
    // Only plain a to z is raised; a text starting with an accented letter stays as it is.
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

std::string NombreSesionConsola(int tipoSesion) {
    static const char* const claves[] = {"l46", "l47", "l48", "l49", "l50"};
    // Kind 3 takes index 2, l48; a kind outside 1 to 5 gives an empty name.
    return tipoSesion >= 1 && tipoSesion <= 5 ? FraseConsolaTexto(claves[tipoSesion - 1]) : std::string();
}

std::string PalabrasConsola() {
    return FraseConsolaTexto(kConsolaOrdenes) + " conectar, actualizar, practica, clasificacion, carrera, circuito N, salir";
}

std::string TConsolaTexto::Orden(const std::string& linea) {
    std::string palabra = rtl::LowerCase(rtl::Trim(linea));
    if (palabra.empty()) return {};
    std::string argumento;
    // Cut at the first blank: "Circuito 3" arrives in lower case and becomes "circuito" and "3".
    if (const size_t espacio = palabra.find(' '); espacio != std::string::npos) {
        argumento = rtl::Trim(palabra.substr(espacio + 1));
        palabra.resize(espacio);
    }
    const struct {
        const char* palabra;
        plat::TSpeedButton* TF_Server::*boton;
    } botones[] = {{"conectar", &TF_Server::sb_Conectar},
                   {"actualizar", &TF_Server::sb_Actualizar},
                   {"practica", &TF_Server::sb_Practica},
                   {"clasificacion", &TF_Server::sb_Clasificacion},
                   {"carrera", &TF_Server::sb_Carrera}};
    // A button word with an argument matches nothing here, so "carrera 5" falls through to the
    // word list at the end.
    for (const auto& b : botones)
        if (palabra == b.palabra && argumento.empty()) {
            (consola_.*b.boton)->Click();
            return {};
        }
    if (palabra == "circuito") {
        // Numbered from 1, as the list shows them; choosing applies, as the list does.
        int32_t n = 0;
        const int total = consola_.cb_Circuitos->Items().Count();
        if (!rtl::TryStrToInt(argumento, n) || n < 1 || n > total)
            return "circuito: 1.." + std::to_string(total);
        // The index is set before the handler is called by hand, so the handler finds the new
        // choice: "circuito 3" selects index 2.
        consola_.cb_Circuitos->SetItemIndex(n - 1);
        if (consola_.cb_Circuitos->OnChange) consola_.cb_Circuitos->OnChange(consola_.cb_Circuitos);
        return "circuito " + std::to_string(n) + ": " + consola_.cb_Circuitos->Items()[n - 1];
    }
    if (palabra == "salir" && argumento.empty()) {
        consola_.Close();
        return {};
    }
    return PalabrasConsola();
}

std::string TConsolaTexto::Estado() const {
    std::string s = consola_.Caption();
    // An unset Conectado counts as disconnected.
    s += " | " + TextoConsolaTexto(Conectado && Conectado() ? kConsolaConectado : kConsolaDesconectado);
    if (DescribirSesion) {
        const std::string sesion = DescribirSesion();
        if (!sesion.empty()) s += " | " + sesion;
    }
    // The circuit of the next event (the one in play while hosting).
    const int circuito = consola_.cb_Circuitos->ItemIndex();
    if (circuito >= 0 && circuito < consola_.cb_Circuitos->Items().Count())
        s += " | " + consola_.cb_Circuitos->Items()[circuito];
    if (consola_.ConexionRetrasada()) s += " | " + TextoConsolaTexto(kConsolaEmpiezaEn) + consola_.sb_Conectar->Caption();
    return s;
}

std::vector<std::string> TConsolaTexto::Novedades(const std::vector<std::string>& listaChat, uint64_t anadidas,
                                                  const void* almacen) {
    std::vector<std::string> lineas;
    const std::string estado = Estado();
    // The remembered state starts empty, so the first call prints the state line.
    if (estado != ultimoEstado_) {
        ultimoEstado_ = estado;
        lineas.push_back(estado);
    }
    // The chat count is left alone here, so the same store coming back resumes where it stopped.
    if (!almacen) return lineas;
    // A count below the one already seen also means a fresh start; without this test the unsigned
    // subtraction below would wrap round.
    if (almacen != almacen_ || anadidas < chatVistos_) {
        almacen_ = almacen;
        chatVistos_ = 0;
    }
    // Counted, not compared: the same line said three times prints three times.
    const uint64_t nuevas = std::min<uint64_t>(anadidas - chatVistos_, listaChat.size());
    // With 10 seen, 14 added and 50 kept, the loop starts at 46 and prints four. If only 3 are
    // kept, it prints those three.
    for (size_t i = listaChat.size() - static_cast<size_t>(nuevas); i < listaChat.size(); ++i) {
        std::string linea = listaChat[i];
        if (const size_t marca = linea.find('\xAC'); marca != std::string::npos) linea.replace(marca, 1, ": ");
        lineas.push_back(linea);
    }
    // Entries the store had already dropped count as seen too, so they are not looked for again.
    chatVistos_ = anadidas;
    return lineas;
}
