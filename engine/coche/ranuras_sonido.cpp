/*
 * Ties each sound slot to its settings and turns volumes into an attenuation. A slot's Volumen
 * text is a key for Categoria, whose result suits VolumenCentesimas together with the general
 * volume. The two tables are joined by spelling alone, so a key renamed in one of them falls
 * through to 100.
 */
#include "engine/coche/ranuras_sonido.h"

#include <algorithm>

// The position is the slot number, so the order matters; several slots may share a category, as
// Nieve and Agua do.
const std::array<RanuraSonido, 15> RanurasSonido = {{
    {"Motor", "Sonidos/Motor", "SonidoMotor", true, 99, "Motor"},
    {"Derrape", "Sonidos/Derrape", "SonidoDerrape", false, 25, "Derrape"},
    {"Golpe", "Sonidos/Golpe", "SonidoGolpe", false, 25, "Golpe"},
    {"Hierba", "Sonidos/Hierba", "SonidoHierba", true, 25, "Hierba"},
    {"Arena", "Sonidos/Arena", "SonidoArena", true, 25, "Arena"},
    {"Piano", "Sonidos", "SonidoPiano", true, 25, "Piano"},
    {"Reducir", "Sonidos", "SonidoReducir", true, 25, "Reducir"},
    {"SubirMarcha", "Sonidos", "SonidoSubirMarcha", false, 25, "Marchas"},
    {"BajarMarcha", "Sonidos", "SonidoBajarMarcha", false, 25, "Marchas"},
    {"Nieve", "Sonidos", "SonidoNieve", true, 25, "Lluvia"},
    {"Agua", "Sonidos", "SonidoAgua", true, 25, "Lluvia"},
    {"Barro", "Sonidos", "SonidoBarro", true, 25, "Lluvia"},
    {"Bolardo", "Sonidos", "SonidoBolardo", false, 25, "Golpe"},
    {"Lluvia", "Sonidos", "SonidoLluvia", true, 25, "Lluvia"},
    {"DerrapeLluvia", "Sonidos/Derrape", "SonidoDerrapeLluvia", false, 25, "Derrape"},
}};

// slot must be 0..14, since operator[] does not check it.
std::string FicheroDefectoSonido(int slot) { return std::string(RanurasSonido[slot].Nombre) + ".wav"; }

int VolumenCentesimas(int categoria, int general) {
    // 80 at general 50 gives 4000 - 10000 = -6000.
    return std::clamp(categoria, 0, 100) * std::clamp(general, 0, 100) - 10000;
}

int VolumenesSonido::Categoria(const std::string& clave) const {
    const std::pair<const char*, int> tabla[] = {
        {"Motor", Motor},   {"MotorRemotos", MotorRemotos}, {"Derrape", Derrape}, {"Golpe", Golpe},
        {"Hierba", Hierba}, {"Arena", Arena},               {"Piano", Piano},     {"Lluvia", Lluvia},
        {"Reducir", Reducir}, {"Marchas", Marchas},
    };
    for (const auto& [k, v] : tabla)
        if (clave == k) return v;
    return 100;
}
