#pragma once
// The cars' tuning constants with their built-in defaults. The program reads
// them from section [Fisica] of Brakkon.ini (and the lag keys from
// [Conexiones]); ClavesFisica() lists every key in reading order with the
// member it fills, so a reader only walks the table.
#include <cstdint>
#include <span>
#include <variant>

struct ConstantesFisica {
    // Fuel weight bands.
    int16_t MaxGasolinaFisica1 = 30;
    int16_t MaxGasolinaFisica2 = 60;
    int16_t MaxGasolinaFisica3 = 100;
    // Blue flag.
    int16_t DistanciaBAzul = 100;
    int16_t RadioBAzul = 150;
    // Slipstream.
    int16_t DistanciaRebufo1 = 55;
    int16_t RadioRebufo1 = 40;
    int16_t DistanciaRebufo2 = 145;
    int16_t RadioRebufo2 = 60;
    double FrenoRebufo = 128;
    double AceleracionRebufo = 256;
    double DeceleracionRebufo = 32;
    int16_t PorVelocidadRebufo = 86;
    // KERS.
    double FrenoKers = 512;
    double AceleracionKers = 1500;
    double DeceleracionKers = 128;
    // Proximity radar.
    int16_t DistanciaRadarLados = 12;
    int16_t DistanciaRadarFront1 = 20;
    int16_t DistanciaRadarFront2 = 30;
    int16_t DistanciaRadarAdela = 60;
    int16_t DistanciaRadarTapar = 30;
    int16_t DistanciaFrontalIA = 128;
    int16_t RadioRadarLados = 36;
    int16_t RadioRadarFront1 = 20;
    int16_t RadioRadarFront2 = 16;
    // Top speed, KERS, temperature and DRS.
    int16_t IncVelocidadTope = 512;
    int16_t VelocidadMaxRebufo = 512;
    int16_t VelocidadMaxKers = 512;
    int32_t MaxTiempoKers = 4096;
    int32_t PesoKers = 3;
    int32_t MaxTemperatura = 18000;
    int16_t ValorAleronDRS = 25;
    // Ground types.
    int16_t VelocidadMaximaHierba = 600;
    int16_t DeceleracionHierba = 80;
    int16_t VelocidadMaximaArena = 450;
    int16_t DeceleracionArena = 175;
    int16_t VelocidadMaximaBolardo = 350;
    int16_t DeceleracionBolardo = 400;
    int16_t VelocidadMaximaBoxes = 2500;
    int16_t DeceleracionBoxes = 80;
    // Steering and braking.
    int16_t Giro = 30;
    int16_t FrenadoMaximo = 112;
    int16_t FrenadoMinimo = 65;
    // Skids.
    int16_t MinimoDerrape = 20;
    int16_t MinimaVelocidadDerrape = 500;
    int16_t MinimoDerrapeVisible = 72;
    int16_t CruzamientoDerrape = 8;
    int16_t PenalizacionDerrape = 450;
    int16_t PenalizacionDerrapeGiro = 32;
    // Reverse gear and turning.
    int16_t FatorGiroMarchaAtras = 2;
    int16_t VelocidadMarchaAtras = 1200;
    uint8_t VelocidadGiroLento = 16;
    uint8_t VelocidadMaxGiro = 37;
    uint8_t VelocidadMinGiro = 32;
    // Engine and driving aids.
    int16_t VelocidadMaxima = 9500;
    int16_t VelocidadMinima = 5000;
    int16_t AceleracionMaxima = 95;
    int16_t AceleracionMinima = 37;
    int16_t DeceleracionMaxima = 20;
    int16_t DeceleracionMinima = 12;
    int16_t MinimaVelocidadSonido = 200;
    int16_t ControlTraccion = 4;
    int16_t ControlABS = 16;
    // Smoke and skid marks.
    int16_t TiempoDeHumo = 4096;
    int16_t DerrapeCadaXDistancia = 33;
    int16_t HumoCadaXDistancia = 4500;
    int16_t MinimaVelocidadDerrapeArena = 700;
    // Collisions.
    int16_t TiempoEntreColisiones = 500;
    int16_t TiempoEntreColBolardo = 1000;
    int16_t MaxColisiones = 75;
    int16_t MaxColiBolardos = 25;
    // Wear and losses.
    int32_t MaxVelocidad_Perdida = 3500;
    int32_t Perdida_APartirDe = 100;
    int32_t GranPerdida_APartirDe = 240;
    int32_t Desgaste_RuedasDuras = 9;
    int32_t Desgaste_RuedasAgua = 32;
    int32_t Desgaste_Traccion = 2000;
    int32_t Desgaste_Giro = 200;
    int32_t Desgaste_Freno = 240;
    int32_t Perdida_RuedasDuras = 63;
    int32_t Perdida_RuedasAgua = 55;
    int32_t Perdida_Traccion = 32 * 64;
    int32_t Perdida_Giro = 24 * 64;
    int32_t Perdida_Freno = 20 * 64;
    double DesgasteHierba = 4 / 64.0;
    double DesgasteArena = 8 / 64.0;
    double DesgastePiano = 1 / 64.0;
    int32_t DesgasteBolardo = 4;
    int32_t DesgastePared = 8;
    int32_t MaxTiempoSalidaPista = 30000;
    // Wet track.
    int16_t EstelaLluviaDesde = 24;
    int16_t DerrapeGiroLluvia1 = 10;
    int16_t DerrapeGiroLluvia2 = 20;
    int16_t DerrapeGiroLluvia1a2 = 10;
    double PerdidaFrenoLluvia1 = 0.25;
    double PerdidaFrenoLluvia2 = 0.20;
    int16_t PerdidaFrenoLluvia1a2 = 10;
    int16_t DivisorRuedasAgua = 32;
    int16_t DesgasteRuedasLluvia = 1;
    int16_t MaxDesgasteRuedasLluvia = 8;
    int16_t PerdidaGiroLluvia = 128;
    // Spins.
    int16_t VelocidadTrompo = 3500;
    int16_t MaxTrompo = 8;
    int16_t FrenoTrompo = 50;
    int16_t MaxSetUpDerrapeGiro = 5;
    // Wet acceleration.
    double PerdidaAceleraLluvia1 = 0.25;
    double PerdidaAceleraLluvia2 = 0.20;
    int16_t PerdidaAceleraLluvia1a2 = 10;
    // AI driver.
    int16_t MaxDistanciaFantasmaIA = 64;
};

// How a key's whole number becomes the stored value.
enum class ConversionFisica : uint8_t { Ninguna, Por64, Entre64, Entre100 };

using MiembroFisica = std::variant<int16_t ConstantesFisica::*, int32_t ConstantesFisica::*,
                                   uint8_t ConstantesFisica::*, double ConstantesFisica::*>;

struct ClaveFisica {
    const char* Clave;  // key of section [Fisica], letter prefix included
    int32_t Defecto;    // the whole number read when the key is missing
    MiembroFisica Miembro;
    ConversionFisica Conversion;
    // The car divides by this value: a file value that would store below 1
    // (0 or negative, or cut to 0 by the width) is stored as 1.
    bool Divisor = false;
};

// Every [Fisica] key in reading order.
std::span<const ClaveFisica> ClavesFisica();

// Stores a key's whole number: converted as its row says, then cut to the
// member's width (higher bits dropped); a divisor below 1 becomes 1.
void AsignarClaveFisica(ConstantesFisica& c, const ClaveFisica& clave, int32_t valor);

// The lag-compensation settings of [Conexiones] (and two display switches
// of [Configuracion]) that the car, the race screen and the network read.
struct ConstantesLag {
    int16_t MaxLAGmrVelocidad = 600;
    int32_t MaxLAGmrFantasma = 15000;
    int16_t TiempoLag = 3000;
    int16_t TiempoSalto = 3000;
    int16_t DistanciaMaxErrorRemoto = 256;
    int16_t DistanciaMaxFantasmaLAG = 210;
    int32_t MinVelocidadFantasmaLAG = 800;
    bool VerCochePing = false;
    bool VerCocheReferencia = false;
    bool VerCochePrediccion = false;
    bool VerFisica1 = false;
    bool VerFisica2 = false;
    bool UsarPrediccion = true;
    double DivisorPrediccion = 1.2;
};

// The gear values of the skin's section [Marchas].
struct ValoresMarchas {
    int32_t NumeroMarchas = 7;
    int32_t MinRevoluciones = 6500;
    int32_t RevolucionesMarchas = 18500;
    int32_t TiempoPuntoMuerto = 150;
    int32_t RevPuntoMuerto = 700;
    int32_t TopeRevoluciones = 20000;
    int32_t DivVelocidad = 25;
};
