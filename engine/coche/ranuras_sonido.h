#pragma once
// The car's fifteen sound slots: name, folder under "Sonidos", profile key,
// looping, most simultaneous plays and the [Volumen] category, in slot
// order (SonMotor .. SonDerrapeLluvia). The default file of a slot is its
// name followed by ".wav".
#include <array>
#include <string>

struct RanuraSonido {
    const char* Nombre;
    const char* Carpeta;  // data folder of its files
    const char* Clave;    // profile key
    bool Bucle;
    int Maximo;
    const char* Volumen;  // category key of [Volumen]; the engine's depends on the car
};

extern const std::array<RanuraSonido, 15> RanurasSonido;

std::string FicheroDefectoSonido(int slot);

// A category volume (0..100) at a general volume (0..100) in hundredths of
// a decibel: 0 full, -10000 silent. Values outside 0..100 are held to it.
int VolumenCentesimas(int categoria, int general);

// The category volumes of [Volumen] (0..100) and the general volume.
struct VolumenesSonido {
    int General = 100;
    int Motor = 80, MotorRemotos = 80, Derrape = 88, Golpe = 80, Hierba = 90, Arena = 90, Piano = 80, Lluvia = 95,
        Reducir = 87, Marchas = 83;
    // The volume of a category by its key; 100 for an unknown one.
    int Categoria(const std::string& clave) const;
};
