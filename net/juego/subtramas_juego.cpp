// Builders and lengths of the game sub-frames the car does not build.
#include "net/juego/subtramas_juego.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"

namespace {

// Where the two-character terminator `fin` ends in `t`, searched from `desde`;
// npos when it is not there.
size_t FinTerminador(std::string_view t, std::string_view fin, size_t desde) {
    if (desde > t.size()) return std::string_view::npos;
    const size_t p = t.find(fin, desde);
    // The result counts the terminator itself, so a caller that searches a sub-frame gets its
    // whole length and not the place of the mark.
    return p == std::string_view::npos ? p : p + fin.size();
}

// Exactly `ancho` digits come out, since the reader finds the next field by position: a value too
// large is held at the top and not widened. With a width of 4, 7 gives "0007" and 12345 gives
// "9999". Fractions are cut off, and negative, infinite or NaN values give zeros.
std::string Cifras(double v, int ancho) {
    const double tope = std::pow(10.0, ancho) - 1;
    const long long n = static_cast<long long>(std::clamp(std::isfinite(v) ? std::trunc(v) : 0.0, 0.0, tope));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", ancho, n);
    return buf;
}

// A number outside 0..249 is held at the nearer end and not refused: 300 laps travel as 249.
char Cod(int n) { return CodificarByte(static_cast<int16_t>(std::clamp(n, 0, 249))); }

// The fixed part of a description: 97 characters after the car character.
constexpr size_t kFijoDescripcion = 97;

}  // namespace

// The braces build a string of two characters. Code that wants only the payload of a sub-frame
// drops these two, as DescribirCoche does with the player's sub-frame.
std::string CabeceraSubTrama(int tipo, int coche) { return {Cod(tipo), Cod(coche)}; }

std::string MensajeControl(int codigo, std::string_view cuerpo) {
    std::string m(1, Cod(codigo));
    m += cuerpo;
    return m;
}

// The fixed lengths must match what the builders write. A grid number is 2: the car character and
// one coded number.
size_t LongitudConCoche(int tipo, std::string_view r) {
    if (r.empty()) return 0;
    size_t n = 0;
    switch (tipo) {
        case SubTramaMovimientoCorto: n = 4; break;
        case SubTramaSinColocar:
        case SubTramaEsperando: n = 1; break;
        case SubTramaColocacion:
        case SubTramaTiempo: n = 10; break;
        case SubTramaMovimiento: n = 9; break;
        case SubTramaFisica: n = 55; break;
        // The car character and the 49 that TramaEstadisticas writes after its header: three times
        // of 3, one number of 6, six of 4 and two of 5.
        case SubTramaEstadisticas: n = 50; break;
        case SubTramaParrilla:
        case SubTramaVoto:
        case SubTramaQuitar:
        case SubTramaControlCarrera: n = 2; break;
        // The search starts after the car character, which is a coded value and could otherwise
        // pair with the text's first character as a mark.
        case SubTramaChat: n = FinTerminador(r, "$$", 1); break;
        case SubTramaJugador: n = FinTerminador(r, "@@", 1); break;
        // Coded values side by side in the fixed part can read as "@@": the
        // terminator is searched from the driver name on.
        case SubTramaCoche: n = FinTerminador(r, "@@", 1 + kFijoDescripcion); break;
        default: return 0;
    }
    // A fixed kind with fewer characters left than it needs ends here as 0, as does a text kind
    // whose terminator has not been found.
    return n == std::string_view::npos || n > r.size() ? 0 : n;
}

std::string SinControles(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters below 32, so accented letters would be lost.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) continue;
        r += c;
    }
    return r;
}

std::string NombreDePar(std::string_view nombre) {
    std::string n = SinControles(nombre);
    // A name of spaces alone finds no other character, and the erase then takes it all: the result
    // is an empty pair of quotes.
    n.erase(0, n.find_first_not_of(' '));
    if (n.size() > kMaxNombrePar) n.resize(kMaxNombrePar);
    // Trailing spaces go after the cut, because the cut may leave one at the end.
    n.erase(n.find_last_not_of(' ') + 1);
    return "\"" + n + "\"";
}

// Only the second character of a mark is dropped, so "a$$b" gives "a$b", while "a$$" gives "a"
// once the tail is trimmed.
std::string LimpiarCampo(std::string_view texto) {
    static constexpr std::string_view kMarcas[] = {"==", "||", "$$", "@@", "\xC7\xC7", "&&", "##"};
    std::string r;
    for (char c : SinControles(texto)) {
        r += c;
        // A mark that forms as the characters come is taken out at once, so
        // taking one out never makes another.
        for (std::string_view m : kMarcas)
            if (r.size() >= 2 && std::string_view(r).substr(r.size() - 2) == m) r.resize(r.size() - 1);
    }
    // A last character that would join the terminator after it.
    while (!r.empty() && (r.back() == '$' || r.back() == '@' || r.back() == '&' || r.back() == '#' ||
                          r.back() == '=' || r.back() == '|' || r.back() == '\xC7'))
        r.pop_back();
    return r;
}

std::string LimpiarChat(std::string_view texto) {
    // Each "$$" goes, from the left: a run of dollars keeps one when it is odd.
    std::string r;
    // Control characters go first, so two dollars with one between them count as a pair here.
    // "a$$b" gives "ab" and "a$$$b" gives "a$b".
    for (char c : SinControles(texto)) {
        if (c == '$' && !r.empty() && r.back() == '$') {
            r.pop_back();
            continue;
        }
        r += c;
    }
    while (!r.empty() && r.back() == '$') r.pop_back();
    return r;
}

std::string TramaChat(int coche, std::string_view texto) {
    // Once cleaned, the text holds no "$$" of its own, so LongitudConCoche finds the end mark
    // added here and not an earlier one.
    return CabeceraSubTrama(SubTramaChat, coche) + LimpiarChat(texto) + "$$";
}
std::string TramaParrilla(int coche, int numero) { return CabeceraSubTrama(SubTramaParrilla, coche) + Cod(numero); }
// The letter travels as it is, while the grid number and the Race Control code are coded.
std::string TramaVoto(int coche, char letra) { return CabeceraSubTrama(SubTramaVoto, coche) + letra; }
std::string TramaQuitar(int coche, char motivo) { return CabeceraSubTrama(SubTramaQuitar, coche) + motivo; }
std::string TramaControlCarrera(int coche, int codigo) {
    return CabeceraSubTrama(SubTramaControlCarrera, coche) + Cod(codigo);
}

std::string TramaEstadisticas(const TCoche& c) {
    const TPerfilCircuito& p = c.Perfil.Circuito;
    const DatosPerfil& d = c.Perfil;
    std::string t = CabeceraSubTrama(SubTramaEstadisticas, c.IDCoche);
    t += CodificarTiempo(p.RecordMejor.Tiempo);
    // Cifras cuts fractions off, so without the rounding a date held as 45122.9999 would go out as
    // 045122 and not 045123.
    t += Cifras(std::round(p.RecordMejor.Fecha), 6);
    t += Cifras(p.VecesJugadas, 4);
    t += Cifras(p.VecesGanadas, 4);
    t += Cifras(p.VueltasDadas, 5);
    t += Cifras(d.TotalJugadas, 4);
    t += Cifras(d.TotalGanadas, 4);
    t += Cifras(d.TotalVueltas, 5);
    t += Cifras(p.VecesPole, 4);
    t += Cifras(d.TotalPoles, 4);
    t += CodificarTiempo(p.RecordHoy.Tiempo);
    t += CodificarTiempo(p.RecordSemana.Tiempo);
    return t;
}

// Everything up to the rank must add up to kFijoDescripcion, 97 characters after the car
// character, and LeerDescripcion reads it by fixed offsets. A field added, widened or moved here
// has to change in both places.
std::string DescribirCoche(TCoche& c) {
    std::string t = CabeceraSubTrama(SubTramaCoche, c.IDCoche);
    // One plain digit; the reader refuses a description whose state is not '0' to '4'.
    t += static_cast<char>('0' + std::min<int>(c.EstadoRedCoche, 4));
    t += Cod(c.Vueltas);
    t += Cod(c.ClaveOrden);
    t += CodificarTiempo(c.MejorVueltaPractica);
    t += CodificarTiempo(c.MejorVueltaClasificacion);
    t += CodificarTiempo(c.MejorVueltaCarrera);
    t += Cod(c.IDEquipo);
    std::string version = c.VersionPrograma.empty() ? std::string(kTextoVersion) : c.VersionPrograma;
    // The resize both pads a short version and cuts a long one, so the fields after it keep their
    // places. The signature and digest below are held to 32 in the same way.
    version.resize(5, ' ');
    t += version;
    std::string firma = c.FirmaDigital, digesto = c.DigestoPrograma;
    firma.resize(32, '0');
    digesto.resize(32, '0');
    t += firma + digesto;
    t += CodificarTiempo(c.MejorVueltaPropia.TiempoParcial1);
    t += CodificarTiempo(c.MejorVueltaPropia.TiempoParcial2);
    t += CodificarTiempo(c.MejorVueltaPropia.TiempoVuelta);
    t += Cod(c.VueltasLider);
    t += Cod(c.VueltasSesion);
    t += Cod(c.Penalizaciones);
    t += Cod(c.ParadasBoxes);
    t += c.Bot ? 'S' : 'N';
    t += Cod(0);  // the rank comes from the web service's rankings
    t += LimpiarCampo(c.Nombre) + kMarcaPatrocinio + LimpiarCampo(c.NickSulka) + "&&";
    // The player's sub-frame loses its kind and car characters, which this description already has
    // at its start. Its "@@" also closes the description.
    t += c.CrearTramaJugador().substr(2);
    return t;
}

// `p` starts after the kind and car characters, so p[0] is the state. The marks are checked before
// `d` is touched, but an empty name gives false with `d` already filled.
bool LeerDescripcion(std::string_view p, DescripcionCoche& d) {
    if (p.size() < kFijoDescripcion + 2) return false;
    const char estado = p[0];
    if (estado < '0' || estado > '4') return false;
    // The search skips the fixed part, whose coded values could look like a mark. Each later
    // search starts past the mark before it, so the marks must come in order.
    const size_t marca = p.find(kMarcaPatrocinio, kFijoDescripcion);
    if (marca == std::string_view::npos) return false;
    const size_t y = p.find("&&", marca + 2);
    if (y == std::string_view::npos) return false;
    const size_t fin = p.find("@@", y + 2);
    if (fin == std::string_view::npos) return false;
    d.EstadoRed = estado - '0';
    d.Vueltas = DecodificarByte(p[1]);
    d.ClaveOrden = DecodificarByte(p[2]);
    d.MejorPracticas = DecodificarTiempo(p.substr(3, 3));
    d.MejorClasificacion = DecodificarTiempo(p.substr(6, 3));
    d.MejorCarrera = DecodificarTiempo(p.substr(9, 3));
    d.Equipo = DecodificarByte(p[12]);
    d.Version = std::string(p.substr(13, 5));
    d.Firma = std::string(p.substr(18, 32));
    d.Digesto = std::string(p.substr(50, 32));
    d.Parcial1 = DecodificarTiempo(p.substr(82, 3));
    d.Parcial2 = DecodificarTiempo(p.substr(85, 3));
    d.Parcial3 = DecodificarTiempo(p.substr(88, 3));
    d.VueltasLider = DecodificarByte(p[91]);
    d.ContadorSesion = DecodificarByte(p[92]);
    d.Penalizaciones = DecodificarByte(p[93]);
    d.Paradas = DecodificarByte(p[94]);
    d.Bot = p[95] == 'S';
    d.Rank = DecodificarByte(p[96]);
    d.Nombre = std::string(p.substr(kFijoDescripcion, marca - kFijoDescripcion));
    d.Patrocinio = std::string(p.substr(marca + 2, y - marca - 2));
    // The length runs to fin + 2, so the "@@" stays in the data as it would in a sub-frame of its
    // own.
    d.DatosJugador = std::string(p.substr(y + 2, fin + 2 - (y + 2)));
    return !d.Nombre.empty();
}
