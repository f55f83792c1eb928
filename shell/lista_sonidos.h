#pragma once
// The main form's named effect slots. Other parts find a slot by its name;
// the sound mixer binds itself through Enlazar and fills the slots.
#include <array>
#include <functional>
#include <string>
#include <vector>

inline constexpr std::array<const char*, 52> NombresRanurasSonido = {
    "Sirena",          "Chat",          "Error",           "JugadorEntra",     "JugadorSale",
    "PasoPorMeta",     "EnBox",         "UltimaVuelta",    "Victoria",         "Record",
    "CasiSinCombustible", "Descalificacion", "DireccionEquivocada", "Pole", "SinCombustible",
    "UltimaVueltaClasificacion", "VueltaRapida", "SegundaPosicion", "TerceraPosicion", "Practicas",
    "Clasificacion",   "Carrera",       "Contrareloj",     "RecordPersonal",   "EntraEnBox",
    "BanderaNegra",    "Empuja",        "MotorRemotos",    "LluviaAmbiente",   "Ambiente",
    "Alcanzando",      "ApuntoDeLlover", "BanderaAmarilla", "BanderaAzul",     "MejorParcial",
    "RecortandoTiempo", "RuedasLluvia", "Secandose",       "FinTiempo",        "DRSDisponible",
    "UtilizaDRS",      "Sobrecalentando", "NeumaticosDegradados", "PrevisionLluvia", "DriveThrough",
    "UltVueltaDriveThrough", "NeumaticosSucios", "Kers", "MotorRoto",       "AhorraCombustible",
    "NeumaticosFrios", "Faster",
};

// What a sound mixer does with the slots (play, stop; the mixer owns the samples).
class TRanurasSonido {
public:
    virtual ~TRanurasSonido() = default;
    virtual void CrearRanura(const std::string& nombre) = 0;
    virtual void Detener(int indice) = 0;
    // The slot's volume in hundredths of a decibel (0 full, -10000 silent).
    virtual void Volumen(int indice, int centesimas) { (void)indice, (void)centesimas; }
    // Plays a further copy of the slot's sound; whether one plays now.
    virtual void Reproducir(int indice) { (void)indice; }
    virtual bool Sonando(int indice) const { return (void)indice, false; }
};

class TListaSonidos {
public:
    // Adds the 52 slots in their order (nothing when already there).
    void CrearRanuras();
    // The slot's index by name (any case); -1 when there is none.
    int Indice(const std::string& nombre) const;
    const std::vector<std::string>& Nombres() const { return nombres_; }
    // The mixer that holds the sounds; the slots made so far are made there too.
    void Enlazar(TRanurasSonido* mezclador);
    TRanurasSonido* Mezclador() const { return mezclador_; }
    void Vaciar() { nombres_.clear(); }

private:
    std::vector<std::string> nombres_;
    TRanurasSonido* mezclador_ = nullptr;
};
