// The sub-frames a car builds about itself: movement (6 full, 2 short),
// placement (5), lap and split times (7), driver data (8) and reset and
// status (9) with its physics summary. Every number is held to the width
// its place has, so a value out of range never moves the fields after it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "engine/coche/subtramas_coche.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {

// A scaled value cut to a whole number. The millionth added keeps a value
// that a receiver rebuilt from its code (code x scale / 249) on that code
// instead of one below it.
int64_t Escalado(double v) { return rtl::Trunc(v + 1e-6); }

// Holds the value to 0..249 and drops its fraction, so callers that pack flags into one code must
// keep their sum within 249.
char Codigo(double v) { return CodificarByte(static_cast<int16_t>(std::clamp(v, 0.0, 249.0))); }

// A whole number in exactly `ancho` decimal digits, held to 0 .. 10^ancho - 1.
std::string Cifras(double v, int ancho) {
    const double tope = std::pow(10.0, ancho) - 1;
    // Infinities and NaN become 0 before the conversion to an integer, negatives become 0 and
    // large values stop at all nines: 7 in three digits is 007, 12345 in four is 9999.
    const long long n = static_cast<long long>(std::clamp<double>(rtl::Trunc(std::isfinite(v) ? v : 0), 0, tope));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", ancho, n);
    return buf;
}

// Two characters, type and car, so every body starts at index 2. The comparisons in
// CrearTramaMovimiento count on that.
std::string Cabecera(int tipo, int id) { return std::string{CodificarByte(static_cast<int16_t>(tipo)), CodificarByte(static_cast<int16_t>(id))}; }

// A fixed-width text field: exactly `ancho` characters, cut or filled.
std::string Ancho(std::string_view t, size_t ancho, char relleno) {
    std::string r(t.substr(0, std::min(t.size(), ancho)));
    r.resize(ancho, relleno);
    return r;
}

}  // namespace

// Length of the body after the two header characters. It must change together with the builders
// below: full movement is 1 + 1 + 1 + 3 + 1 + 1 = 8. The driver frame has no fixed length and
// falls to -1.
int LongitudSubTrama(int tipo) {
    switch (tipo) {
        case SubTramaMovimientoCorto: return 3;
        case SubTramaSinColocar: return 0;
        case SubTramaColocacion: return 9;
        case SubTramaMovimiento: return 8;
        case SubTramaTiempo: return 9;
        case SubTramaFisica: return 54;
        case SubTramaEsperando: return 0;
        default: return -1;
    }
}

// The code's steps across and down a picture (its last step lies on the edge).
constexpr int kPasosAncho = 6249, kPasosAlto = 2499;

// Splits both coordinates into blocks of 250 steps, 25 across and 10 down, and packs the block
// numbers into the first character. Steps 1300 and 600 give 5 + 25 * 2 = 55, then the remainders
// 50 and 100. A size of zero codes as 0.
std::string CodificarPosicion(double x, double y, int ancho, int alto) {
    const int px = ancho > 0 ? std::clamp(static_cast<int>(Escalado(x * kPasosAncho / ancho)), 0, kPasosAncho) : 0;
    const int py = alto > 0 ? std::clamp(static_cast<int>(Escalado(y * kPasosAlto / alto)), 0, kPasosAlto) : 0;
    return {CodificarByte(static_cast<int16_t>(px / 250 + 25 * (py / 250))), CodificarByte(static_cast<int16_t>(px % 250)),
            CodificarByte(static_cast<int16_t>(py % 250))};
}

// Undoes the packing: 55 % 25 = 5 and 55 / 25 = 2 bring back steps 1300 and 600. With fewer than
// three characters x and y stay untouched.
bool DecodificarPosicion(std::string_view c, int ancho, int alto, double& x, double& y) {
    if (c.size() < 3) return false;
    const int celda = DecodificarByte(c[0]);
    const int px = DecodificarByte(c[1]) + (celda % 25) * 250, py = DecodificarByte(c[2]) + (celda / 25) * 250;
    x = px / static_cast<double>(kPasosAncho) * ancho;
    y = py / static_cast<double>(kPasosAlto) * alto;
    return true;
}

// The diagonal of one code step in pixels. Coding cuts each axis down by less than a step, so a
// position inside the picture comes back closer than this.
double PasoPosicion(int ancho, int alto) {
    return std::hypot(ancho / static_cast<double>(kPasosAncho), alto / static_cast<double>(kPasosAlto));
}

// Removes the marks that separate the texts of the driver frame, along with control characters;
// left in a name, a mark could end its field early.
std::string LimpiarTextoTrama(std::string_view texto) {
    std::string r;
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '=' || c == '|' || c == '$' || c == '@' || u == 0 || u == 9 || u == 10 || u == 13 || u == 30 || u == 31)
            continue;
        r += c;
    }
    return r;
}

// Builds the full frame first and then decides whether the short one is enough. Empty unless the
// car is racing. The order of the characters is fixed, since the comparison at the end addresses
// them by index.
std::string TCoche::CrearTramaMovimiento(bool Completa) {
    if (EstadoCoche != CocheEnCarrera) return {};
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    const int edad = Entorno.Red ? Entorno.Red->EdadSlot() : 0;
    const int maxKers = Entorno.Fisica ? Entorno.Fisica->MaxTiempoKers : 0;
    const CircuitoCoche* c = Entorno.Circuito;
    std::string t = Cabecera(SubTramaMovimiento, IDCoche);
    // Seven flags on a base of 128 fill 128..255, beyond what Codigo allows, so this byte is
    // written directly.
    t += static_cast<char>(128 + (ParadoEnBox ? 1 : 0) + (ParadaEnCurso ? 2 : 0) + (DriveThrough > 0 ? 4 : 0) +
                           (BanderaAzul ? 8 : 0) + (Velocidad < 0 ? 16 : 0) + (DerrapeTraccion ? 32 : 0) +
                           (TiempoLAG > edad ? 64 : 0));
    // 360 degrees go into 250 codes, about 1.4 degrees each: 180 becomes 124.
    t += Codigo(Escalado(std::clamp(Rumbo, 0.0, 359.0) * 249 / 359));
    // Only the size of the total speed, relative to VelocidadTope; the reversing flag above
    // carries the sign.
    t += Codigo(VelocidadTope > 0 ? Escalado(std::abs(total) * 249 / VelocidadTope) : 0);
    t += CodificarPosicion(X, Y, c ? c->Ancho() : 0, c ? c->Alto() : 0);
    // Steering -7..7 keeps clear of the flags added above it.
    t += Codigo(std::clamp(Direccion + 7, 0, 14) + (DerrapeFrenada ? 15 : 0) + (DerrapeFrenada2 ? 30 : 0) +
                (Trompo ? 60 : 0) + (KersPulsado ? 120 : 0));
    // Energy takes 0..29, so the flags start at 30. With all of them set the sum is 29 + 30 + 60 +
    // 120 = 239, still one code.
    t += Codigo(std::clamp<double>(maxKers > 0 ? Escalado(EnergiaKers * 29 / maxKers) : 0, 0, 29) +
                (DRSAbierto ? 30 : 0) + (MotorRoto ? 60 : 0) + (Nivel != 0 ? 120 : 0));
    if (Completa) return t;

    const size_t s = static_cast<size_t>(std::clamp(Entorno.Red ? Entorno.Red->SlotActual() : 0, 0, 3));
    const std::string& r = UltimasTramasMovimiento[s];
    // Flags, heading, steering and energy must equal the slot's last full frame, and speed may
    // differ by up to 16 codes. Position is not compared, as the short frame carries it. The size
    // test covers a slot with nothing stored yet.
    if (r.size() >= t.size() && r[2] == t[2] && r[3] == t[3] &&
        std::abs(static_cast<unsigned char>(r[4]) - static_cast<unsigned char>(t[4])) <= 16 && r[8] == t[8] &&
        r[9] == t[9]) {
        // The stored frame is left as it is, so a slow drift in speed adds up against the last
        // full frame until one is due again.
        return Cabecera(SubTramaMovimientoCorto, IDCoche) + t.substr(5, 3);
    }
    UltimasTramasMovimiento[s] = t;
    return t;
}

std::string TCoche::CrearTramaEstado() {
    if (IsDead() || EstadoRedCoche == RedFuera) return {};
    const CircuitoCoche* c = Entorno.Circuito;
    // 62499 is the most two base-250 digits can hold, 249 * 250 + 249. The low digit goes first:
    // 31234 is sent as 234, then 124.
    const int tope = std::clamp<int>(VelocidadTope, 0, 62499), paso = std::clamp<int>(PasoMarcha, 0, 62499);
    // Adding 60 before the remainder turns a small negative index into a valid one: -3 becomes 57.
    // Staying below 60 leaves 64 free for the KERS flag.
    const int indice = static_cast<int>(rtl::Mod(static_cast<int64_t>(GradosARumbo(Rumbo)) + 60, 60));
    std::string t = Cabecera(SubTramaColocacion, IDCoche);
    t += CodificarByte(static_cast<int16_t>(tope % 250));
    t += CodificarByte(static_cast<int16_t>(tope / 250));
    t += CodificarByte(static_cast<int16_t>(indice + (TieneKers ? 64 : 0)));
    t += CodificarPosicion(X, Y, c ? c->Ancho() : 0, c ? c->Alto() : 0);
    t += CodificarByte(static_cast<int16_t>(paso % 250));
    t += CodificarByte(static_cast<int16_t>(paso / 250));
    t += Codigo(SetUpRuedas);
    return t;
}

// Types 0 to 2 pair their own time with UltimoTiempoLinea; any other value is treated as the start
// crossing. The frame is noted for the replay even when there is no network.
void TCoche::EnviarTramaTiempo(int tipo) {
    double t1 = 0, t2 = UltimoTiempoLinea;
    int vueltas = Vueltas;
    switch (tipo) {
        case 0: t1 = TiempoVuelta; break;
        case 1: t1 = TiempoParcial1; break;
        case 2: t1 = TiempoParcial2; break;
        default:
            // The start crossing carries the lap it begins too: a peer that
            // set 0 from it put the car a lap behind its place.
            tipo = 3;
            t1 = std::abs(TiempoLineaSalida);
            t2 = TiempoSalida;
            break;
    }
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    std::string t = Cabecera(SubTramaTiempo, IDCoche);
    t += Codigo(tipo);
    t += Codigo(std::abs(vueltas));
    t += CodificarTiempo(t1);
    t += CodificarTiempo(t2);
    t += Codigo(VelocidadTope > 0 ? Escalado(std::abs(total) * 249 / VelocidadTope) : 0);
    if (Entorno.Opciones && Entorno.Opciones->Repeticion && Entorno.Sesion) Entorno.Sesion->AnotarRepeticion(t);
    if (Entorno.Red) Entorno.Red->Enviar(0, t, false);
}

// An empty frame is neither recorded nor queued, so a car that is out announces nothing.
void TCoche::AnunciarEstado() {
    const std::string t = CrearTramaEstado();
    if (t.empty()) return;
    if (Entorno.Opciones && Entorno.Opciones->Repeticion && Entorno.Sesion) Entorno.Sesion->AnotarRepeticion(t);
    if (Entorno.Red) Entorno.Red->AcumularSubTrama(true, t, false);
}

// Cleans the car's own fields and keeps the result. Cleaning comes before padding because it can
// shorten a text, and the first eight characters of the body have fixed places. The free texts
// follow, each closed by its own double mark.
std::string TCoche::CrearTramaJugador() {
    Pais = LimpiarTextoTrama(Pais);
    Siglas = LimpiarTextoTrama(Siglas);
    Neumaticos = LimpiarTextoTrama(Neumaticos);
    if (Pais.size() < 2) Pais.resize(2, 'X');
    if (Siglas.size() < 3) Siglas.resize(3, 'X');
    if (Neumaticos.empty()) Neumaticos = "B";
    // A race number that is not a whole number goes as 0.
    long long numero = 0;
    const std::string n = rtl::Trim(Numero);
    // Nine digits at most, so that stoll cannot overflow and throw.
    if (!n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        numero = std::stoll(n.substr(0, 9));
    char cifras[32];
    std::snprintf(cifras, sizeof cifras, "%02lld", numero);
    std::string t = Cabecera(SubTramaJugador, IDCoche);
    t += Pais.substr(0, 2);
    t += std::string(cifras).substr(0, 2);
    t += Siglas.substr(0, 3);
    t += Neumaticos.substr(0, 1);
    t += LimpiarTextoTrama(SonidosFichero[0]) + "==" + LimpiarTextoTrama(Escuderia) + "||" +
         LimpiarTextoTrama(ImagenCoche) + "$$" + LimpiarTextoTrama(ImagenMecanicos) + "@@";
    return t;
}

// The widths add up to 50, the length CrearTramaFisica reserves for the text, and no field has a
// separator, so order and widths are the format. Without physics constants it is 50 zeros.
std::string TCoche::ResumenFisica() const {
    if (!Entorno.Fisica) return std::string(50, '0');
    const ConstantesFisica& f = *Entorno.Fisica;
    std::string r;
    r += Cifras(f.Giro, 2);
    r += Cifras(f.FrenadoMaximo, 3);
    r += Cifras(f.FrenadoMinimo, 3);
    r += Cifras(f.PorVelocidadRebufo, 3);
    r += Cifras(f.ControlTraccion, 2);
    r += Cifras(f.ControlABS, 2);
    r += Cifras(f.ValorAleronDRS, 2);
    r += Cifras(f.VelocidadMaxima, 4);
    r += Cifras(f.VelocidadMinima, 4);
    r += Cifras(f.AceleracionMaxima, 3);
    r += Cifras(f.AceleracionMinima, 3);
    r += Cifras(SetUpRelacion, 3);
    r += Cifras(SetUpDireccion, 3);
    r += Cifras(f.MaxTiempoKers, 5);
    r += Cifras(f.MaxColisiones, 2);
    r += Cifras(SetUpTraccion, 3);
    r += Cifras(SetUpABS, 3);
    return r;
}

std::string TCoche::CrearTramaFisica() {
    std::string t = Cabecera(SubTramaFisica, IDCoche);
    // A digit for the state: 1 for a racing car or one without EstadoEspecial, otherwise
    // EstadoCoche + 2, so 3 is sent as 5.
    t += (!EstadoEspecial || EstadoCoche == CocheEnCarrera) ? '1' : static_cast<char>('0' + std::clamp(EstadoCoche + 2, 0, 9));
    t += TraccionMaxima ? '1' : '0';
    // TextoFisica is forced to 50 characters, which keeps the clock digits after it in place even
    // when the text is empty.
    t += Ancho(TextoFisica, 50, '0');
    t += Cifras(CifraReloj, 2);
    return t;
}
