// A received sub-frame applied to the car it names: the values its sender
// coded, back in the car's fields. Names of files that come with driver data
// are taken only as bare names of files this instance has.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "engine/coche/subtramas_coche.h"

namespace {

// A speed that reads as reversing but is too slow to move the car visibly.
constexpr double kMarchaAtrasMinima = 1e-6;

// A position past the end reads as 0 instead of going out of bounds.
int Valor(std::string_view t, size_t i) { return i < t.size() ? DecodificarByte(t[i]) : 0; }

// Without a circuit, or with a code that does not decode, the car stays where it was. The centre
// moves with the corner because drawing and marks use both.
void Posicion(TCoche& c, std::string_view codigo) {
    const CircuitoCoche* circuito = c.Entorno.Circuito;
    double x = 0, y = 0;
    if (!circuito || !DecodificarPosicion(codigo, circuito->Ancho(), circuito->Alto(), x, y)) return;
    c.X = x;
    c.Y = y;
    c.CentroX = x + c.MitadImagen;
    c.CentroY = y + c.MitadImagen;
}

// A name from a peer, kept only when it is a bare name of a file in `carpeta`.
std::string NombreCatalogo(const plat::BaseFolder& base, std::string_view carpeta, std::string_view nombre) {
    if (!plat::IsBareName(nombre) || nombre.find("..") != std::string_view::npos) return {};
    const auto ruta = base.PathForBareName(carpeta, nombre);
    std::error_code ec;
    // The error_code form makes a failed file lookup count as "not a file" instead of throwing;
    // the caller then stores an empty name.
    if (!ruta || !std::filesystem::is_regular_file(*ruta, ec)) return {};
    return std::string(nombre);
}

bool Letras(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// Unpacks eight bytes: flags, heading, speed, three of position, steering and KERS.
// AplicarSubTrama has already checked the length, so p[0] and the substr are within bounds.
void AplicarMovimiento(TCoche& c, std::string_view p) {
    const int banderas = static_cast<unsigned char>(p[0]);
    c.ParadoEnBox = banderas & 1;
    c.ParadaEnCurso = banderas & 2;
    // The bit only says that a penalty exists, so a count already known is kept: 3 stays 3, while
    // 0 becomes 1. A cleared bit removes it.
    c.DriveThrough = (banderas & 4) ? std::max<int16_t>(c.DriveThrough, 1) : 0;
    c.BanderaAzul = banderas & 8;
    c.DerrapeTraccion = banderas & 32;
    c.Rumbo = Valor(p, 1) * 359.0 / 249;
    c.RumboPreciso = c.Rumbo;
    // The reverse flag holds even when the speed is below one code, so the
    // gear shown and the state relayed by the host stay those of the sender.
    const double rapidez = Valor(p, 2) * static_cast<double>(c.VelocidadTope) / 249;
    c.Velocidad = (banderas & 16) ? -std::max(rapidez, kMarchaAtrasMinima) : rapidez;
    // The two extra speeds are zeroed so that sums of all three give just the received speed.
    c.VelocidadRebufo = c.VelocidadKers = 0;
    Posicion(c, p.substr(3, 3));
    // Flags worth 120, 60, 30 and 15 are stacked on a steering value offset by 7, and must be
    // taken off from the largest down. Code 143 leaves 23 after KERS, then 8 after the braking
    // skid, so Direccion is 1.
    int dir = Valor(p, 6);
    c.KersPulsado = dir >= 120;
    if (c.KersPulsado) dir -= 120;
    c.Trompo = dir >= 60;
    if (c.Trompo) dir -= 60;
    c.DerrapeFrenada2 = dir >= 30;
    if (c.DerrapeFrenada2) dir -= 30;
    c.DerrapeFrenada = dir >= 15;
    if (c.DerrapeFrenada) dir -= 15;
    c.Direccion = static_cast<int16_t>(dir - 7);
    // Packed the same way, with 0 to 29 left for energy. Code 104 means a broken engine, then an
    // open DRS, and 14/29 of the full KERS charge.
    int kers = Valor(p, 7);
    c.Nivel = kers >= 120;
    if (kers >= 120) kers -= 120;
    c.MotorRoto = kers >= 60;
    if (kers >= 60) kers -= 60;
    c.DRSAbierto = kers >= 30;
    if (kers >= 30) kers -= 30;
    const int maxKers = c.Entorno.Fisica ? c.Entorno.Fisica->MaxTiempoKers : 0;
    c.EnergiaKers = kers * static_cast<double>(maxKers) / 29;
}

void AplicarColocacion(TCoche& c, std::string_view p) {
    // Two base-250 digits, low one first: 70 and 1 make 320. The largest pair would exceed 16
    // bits, hence the cap.
    c.VelocidadTope = static_cast<int16_t>(std::min(32767, Valor(p, 0) + 250 * Valor(p, 1)));
    int rumbo = Valor(p, 2);
    c.TieneKers = rumbo >= 64;
    if (c.TieneKers) rumbo -= 64;
    c.Rumbo = c.RumboPreciso = RumboAGrados(rumbo);
    Posicion(c, p.substr(3, 3));
    c.PasoMarcha = static_cast<int16_t>(std::min(32767, Valor(p, 6) + 250 * Valor(p, 7)));
    c.SetUpRuedas = static_cast<int16_t>(Valor(p, 8));
    // A car in the middle of a pit stop keeps its state, engine and visibility. This must be
    // tested before EstadoRedCoche is overwritten below.
    if (!(c.EstadoRedCoche == RedConduciendo && c.ParadaEnCurso)) {
        c.EstadoCoche = CocheEnCarrera;
        c.MotorRoto = c.DRSAbierto = false;
        c.Visible = true;
    }
    c.EstadoRedCoche = RedEsperando;
}

// The first byte chooses which fields the two times go to: lap, first split, second split or, for
// any other value, the start. The start case leaves Vueltas alone.
void AplicarTiempo(TCoche& c, std::string_view p) {
    const int tipo = Valor(p, 0);
    const double t1 = DecodificarTiempo(p.substr(2, 3)), t2 = DecodificarTiempo(p.substr(5, 3));
    c.Velocidad = Valor(p, 8) * static_cast<double>(c.VelocidadTope) / 249;
    switch (tipo) {
        case 0:
            c.Vueltas = static_cast<int16_t>(Valor(p, 1));
            c.TiempoVuelta = t1;
            c.UltimoTiempoLinea = t2;
            break;
        case 1:
            c.Vueltas = static_cast<int16_t>(Valor(p, 1));
            c.TiempoParcial1 = t1;
            c.UltimoTiempoLinea = t2;
            break;
        case 2:
            c.Vueltas = static_cast<int16_t>(Valor(p, 1));
            c.TiempoParcial2 = t1;
            c.UltimoTiempoLinea = t2;
            break;
        default:
            c.TiempoLineaSalida = t1;
            c.TiempoSalida = t2;
            break;
    }
}

// Reads eight fixed characters (country 2, number 2, initials 3, tyres 1), then engine sound,
// team, car image and mechanics image, split by ==, || and $$ and ended by @@. Missing or
// misordered separators return false before any field of the car changes.
bool AplicarJugador(TCoche& c, std::string_view p, const plat::BaseFolder& base) {
    const size_t fin = p.find("@@");
    if (p.size() < 8 || fin == std::string_view::npos) return false;
    const std::string_view resto = p.substr(8, fin - 8);
    const size_t a = resto.find("=="), b = resto.find("||"), d = resto.find("$$");
    if (a == std::string_view::npos || b == std::string_view::npos || d == std::string_view::npos || !(a < b && b < d))
        return false;
    const std::string_view pais = p.substr(0, 2), numero = p.substr(2, 2);
    c.Pais = Letras(pais) ? std::string(pais) : "xx";
    int n = 0;
    // Characters that are not digits are skipped, so a 7 padded with a space still reads as 7.
    for (char ch : numero) n = ch >= '0' && ch <= '9' ? n * 10 + (ch - '0') : n;
    c.Numero = std::to_string(n);
    c.Siglas = std::string(p.substr(4, 3));
    c.Neumaticos = std::string(p.substr(7, 1));
    c.SonidosFichero[0] = NombreCatalogo(base, "Sonidos/Motor", resto.substr(0, a));
    c.Escuderia = std::string(resto.substr(a + 2, b - a - 2));
    c.ImagenCoche = NombreCatalogo(base, "Coches", resto.substr(b + 2, d - b - 2));
    c.ImagenMecanicos = NombreCatalogo(base, "Mecanicos", resto.substr(d + 2));
    return true;
}

void AplicarFisica(TCoche& c, std::string_view p) {
    const char estado = p[0];
    if (estado == '1') {
        c.EstadoEspecial = false;
        c.EstadoCoche = CocheEnCarrera;
    } else if (estado >= '2' && estado <= '9') {
        c.EstadoEspecial = true;
        // Digits 2 to 9 become states 0 to 7, so '5' gives 3. Any character outside 1 to 9 leaves
        // both fields as they were.
        c.EstadoCoche = static_cast<uint8_t>(estado - '0' - 2);
    }
    c.TraccionMaxima = p[1] == '1';
    c.TextoFisica = std::string(p.substr(2, 50));
    const std::string_view cifra = p.substr(52, 2);
    c.CifraReloj = std::all_of(cifra.begin(), cifra.end(), [](char ch) { return ch >= '0' && ch <= '9'; })
                       ? static_cast<int16_t>((cifra[0] - '0') * 10 + (cifra[1] - '0'))
                       : 0;
}

}  // namespace

// Returns false for a sub-frame meant for another car, of unknown type or of the wrong size.
// Driver data goes first because its length varies; for the rest, the exact length check is what
// lets the functions above index without checks of their own.
bool AplicarSubTrama(TCoche& coche, std::string_view t, const plat::BaseFolder& base) {
    if (t.size() < 2 || DecodificarByte(t[1]) != coche.IDCoche) return false;
    const int tipo = DecodificarByte(t[0]);
    const std::string_view p = t.substr(2);
    if (tipo == SubTramaJugador) return AplicarJugador(coche, p, base);
    const int longitud = LongitudSubTrama(tipo);
    if (longitud < 0 || static_cast<int>(p.size()) != longitud) return false;
    switch (tipo) {
        case SubTramaMovimiento:
            // A movement's flag byte must have its top bit set; without it the frame is refused
            // before the car is touched.
            if (static_cast<unsigned char>(p[0]) < 128) return false;
            AplicarMovimiento(coche, p);
            break;
        case SubTramaMovimientoCorto: Posicion(coche, p); break;
        case SubTramaColocacion: AplicarColocacion(coche, p); break;
        case SubTramaTiempo: AplicarTiempo(coche, p); break;
        case SubTramaFisica: AplicarFisica(coche, p); break;
        case SubTramaSinColocar:
            if (coche.EstadoRedCoche != RedFuera) coche.EstadoRedCoche = RedNoColocado;
            break;
        case SubTramaEsperando:
            // Only an unplaced car moves to waiting, so this message cannot pull a driving car out
            // of its state.
            if (coche.EstadoRedCoche == RedNoColocado) coche.EstadoRedCoche = RedEsperando;
            break;
        default: return false;
    }
    return true;
}
