/*
 * Finds what a key already does and words it for the player. UsosTecla gathers the uses, TextoUso
 * names one, and the warning on taking a key and the question on leaving the page are both built
 * from these. The drivers compared come from PilotosTeclado.
 */
#include "menus/usos_teclas.h"

#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "menus/teclas_jugador.h"
#include "platform/core/rtl_strings.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

// Key 0 counts as unbound; without the early return, unbound actions would all seem to share a
// key.
std::vector<UsoTecla> UsosTecla(uint16_t tecla, const TeclasAtajo& programa, const std::vector<const TCoche*>& pilotos) {
    std::vector<UsoTecla> usos;
    if (tecla == 0) return usos;
    for (const auto& [funcion, clave] : AyudaAtajos) {
        const int i = IndiceAtajo(funcion);
        if (i >= 0 && programa.Tecla[static_cast<size_t>(i)] == tecla) usos.push_back({i, nullptr, nullptr});
    }
    for (const TCoche* c : pilotos)
        for (const auto& [miembro, clave] : AyudaConduccion)
            if (c->Perfil.Teclas.*miembro == tecla) usos.push_back({-1, c, miembro});
    return usos;
}

// Funcion decides the kind of use: 0 or more is a program function, found again through the help
// table, and below 0 a driver's key.
std::string TextoUso(const UsoTecla& uso, const TCoche* propio) {
    if (uso.Funcion >= 0) {
        for (const auto& [funcion, clave] : AyudaAtajos)
            if (IndiceAtajo(funcion) == uso.Funcion) return rtl::Trim(Mensaje(clave));
        return "";
    }
    std::string texto;
    for (const auto& [miembro, clave] : AyudaConduccion)
        if (miembro == uso.Tecla) texto = rtl::Trim(Mensaje(clave));
    if (uso.Coche && uso.Coche != propio) texto += " (" + uso.Coche->Nombre + ")";
    return texto;
}

namespace {

std::string Lista(const std::vector<UsoTecla>& usos, const TCoche* propio) {
    std::string texto;
    for (const UsoTecla& u : usos) texto += (texto.empty() ? "" : ", ") + TextoUso(u, propio);
    return texto;
}

}  // namespace

std::string AvisoTeclaRepetida(uint16_t tecla, const UsoTecla& propia, const TeclasAtajo& programa,
                               const std::vector<const TCoche*>& pilotos) {
    std::vector<UsoTecla> otros = UsosTecla(tecla, programa, pilotos);
    // Equality covers all three fields and compares the car by address, so `propia` must point to
    // the same object as the list does.
    std::erase(otros, propia);
    return otros.empty() ? std::string() : Mensaje("tecla_repetida") + Lista(otros, propia.Coche);
}

std::string LineasTeclasRepetidas(const std::vector<uint16_t>& teclas, const TeclasAtajo& programa,
                                  const std::vector<const TCoche*>& pilotos, const TCoche* propio) {
    std::string lineas;
    std::vector<uint16_t> vistas;
    for (uint16_t t : teclas) {
        if (t == 0 || std::find(vistas.begin(), vistas.end(), t) != vistas.end()) continue;
        vistas.push_back(t);
        const std::vector<UsoTecla> usos = UsosTecla(t, programa, pilotos);
        // A key's own use is among those found when its driver is in `pilotos`, so only a second
        // one makes a conflict. If accelerate and brake share a key, its first turn writes one
        // line with both actions and `vistas` skips the second.
        if (usos.size() > 1) lineas += NombreTecla(t) + ": " + Lista(usos, propio) + "\r";
    }
    return lineas;
}

std::string PreguntaTeclasRepetidas(const std::string& lineas) {
    // Each line already ends in a return, so the one added here leaves a blank line before the
    // closing text.
    return Mensaje("teclas_repetidas") + "\r\r" + lineas + "\r" + Mensaje("teclas_repetidas_grabar");
}

std::vector<const TCoche*> PilotosTeclado(TF_Principal& f) {
    std::vector<const TCoche*> pilotos;
    // By name: the profile shown may be a copy of a session's driver.
    auto anotar = [&pilotos](const TCoche* c) {
        if (c && !c->Bot && !c->Nombre.empty() &&
            std::none_of(pilotos.begin(), pilotos.end(), [c](const TCoche* p) { return p->Nombre == c->Nombre; }))
            pilotos.push_back(c);
    };
    // Noted first, so the profile on display wins over a session driver of the same name, and its
    // unsaved keys are the ones compared.
    anotar(f.CocheJugador);
    // The session's cars are read only when there is a session.
    if (f.SesionEnJuego || f.Sesion)
        for (const TCoche* c : f.SesionActual().ListaCoches)
            if (c->Local) anotar(c);
    return pilotos;
}

bool TeclasPilotoAceptadas(TF_Principal& f) {
    const TCoche* c = f.CocheJugador;
    // With no named human driver or no change to the controls there is nothing to ask, and the
    // page may be left.
    if (!c || c->Nombre.empty() || c->Bot || !c->Perfil.CambiosControles) return true;
    const std::string lineas = TeclasRepetidasPiloto(*c, f.Teclas, PilotosTeclado(f));
    // Only answer 1, the first button, keeps the repeated keys; any other result holds the player
    // on the page.
    return lineas.empty() || MostrarMensaje(PreguntaTeclasRepetidas(lineas), Boton(3), "", Boton(4)) == 1;
}
