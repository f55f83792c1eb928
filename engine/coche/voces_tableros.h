#pragma once
// The numbers of the voice effects a car plays for its driver (entries of
// the main list of named effects) and of the Race Control boards it shows,
// shared by every phase of the step and by the session.

// Voices.
constexpr int kVozEnBox = 6;
constexpr int kVozCasiSinCombustible = 10;
constexpr int kVozDescalificacion = 11;
constexpr int kVozDireccionEquivocada = 12;
constexpr int kVozSinCombustible = 14;
constexpr int kVozEntraEnBox = 24;
constexpr int kVozBanderaNegra = 25;
constexpr int kVozEmpuja = 26;
constexpr int kVozAlcanzando = 30;
constexpr int kVozBanderaAzul = 33;
constexpr int kVozMejorParcial = 34;
constexpr int kVozRecortandoTiempo = 35;
constexpr int kVozDRSDisponible = 39;
constexpr int kVozUtilizaDRS = 40;
constexpr int kVozSobrecalentando = 41;
constexpr int kVozNeumaticosDegradados = 42;
constexpr int kVozDriveThrough = 44;
constexpr int kVozUltimaVueltaDriveThrough = 45;
constexpr int kVozKers = 47;
constexpr int kVozMotorRoto = 48;

// Race Control boards.
enum Tablero {
    TableroControlPenalizacion = 1,  // repeated contacts
    TableroLimites = 2,
    TableroBolardos = 3,
    TableroPasoBoxes = 4,            // pit-lane speeding
    TableroSalidaBoxes = 5,          // the pit-exit line
    TableroSalidaAnticipada = 6,     // jump start
    TableroNoCumplido = 7,           // drive-through not served
    TableroSegundaPenalizacion = 8,
    TableroLineaOmitida = 9,
    TableroAvisoVelocidadBoxes = 10,
    TableroAvisoLimites = 11,
    TableroRetirado = 12,            // 30 s off the track
    TableroDRS = 13
};
