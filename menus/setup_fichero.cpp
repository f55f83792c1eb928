/*
 * Turns a set-up into a record of fixed offsets and back, and keeps it on disk enciphered as a
 * whole. Saving goes from name to bytes to cipher to file, and loading runs the same steps
 * backwards; one CifrarFichero call serves both directions. The password travels as an ordinary
 * text field: LeerSetUp hands it over as stored, and comparing it with a typed one is left to
 * ContrasenyaCorrecta.
 */
#include "menus/setup_fichero.h"

#include <cmath>
#include <cstring>

#include "engine/vueltas/cifrar_fichero.h"
#include "platform/core/datetime.h"
#include "platform/core/digest.h"
#include "platform/core/rtl_strings.h"

namespace {

// Offsets of the fields in the file.
constexpr size_t OffContrasenya = 5, OffCarpeta = 20, OffNombreCircuito = 45, OffJugador = 70, OffFecha = 80,
                 OffComentario = 88, OffEnteros = 343, OffDesgaste = 357, OffTiempos = 389, OffVelocidades = 421,
                 OffKers = 453, OffValorKers = 454;
// The stored form of a protected password: mark, four hex of salt, ten of digest.
constexpr char MarcaDigesto = '$';
// 1 + 4 + 10 characters fill the file's password field exactly, so a digest is neither cut nor
// padded.
constexpr size_t LongitudContrasenya = 15;

// Replaces exactly n bytes with n bytes, so the fields behind it keep their offsets.
void Texto(std::string& b, size_t off, size_t n, const std::string& v) {
    std::string t = v.substr(0, n);
    t.resize(n, ' ');
    b.replace(off, n, t);
}

// The type of v decides how many bytes are written, and the caller must leave room for them.
// Copying bytes also copes with offsets that are not aligned, such as 343.
template <class T>
void Valor(std::string& b, size_t off, T v) {
    std::memcpy(b.data() + off, &v, sizeof v);  // little-endian hosts only, as the file
}

// Trimming removes the padding, but also blanks the text itself began or ended with.
std::string LeerTexto(const std::string& b, size_t off, size_t n) { return rtl::Trim(b.substr(off, n)); }

template <class T>
T LeerValor(const std::string& b, size_t off) {
    T v{};
    std::memcpy(&v, b.data() + off, sizeof v);
    return v;
}

// An empty text passes, so the caller checks the length first.
bool EsHex(const std::string& t) {
    return t.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// A day on which a set-up could have been saved: from 1899-12-31 on.
bool EsFechaGuardado(double f) { return rtl::IsValidDateTime(f) && f >= 1; }

// Keeps the low 16 bits, filled in from the last digit: 0x1A2B gives "1a2b".
std::string Hex4(uint32_t v) {
    static const char* d = "0123456789abcdef";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, v >>= 4) s[i] = d[v & 15];
    return s;
}

}  // namespace

// The fields follow each other without gaps: seven integers from 343 end at 357, three blocks of
// four doubles end at 453, then come the KERS byte and its two-byte value, up to 456. Widening a
// field would shift all those after it and make existing files unreadable.
std::string BytesSetUp(const TSetUp& s) {
    std::string b(LongitudSetUp, ' ');
    Texto(b, 0, 5, VersionSetUp);
    Texto(b, OffContrasenya, 15, s.Contrasenya);
    Texto(b, OffCarpeta, 25, s.CarpetaCircuito);
    Texto(b, OffNombreCircuito, 25, s.NombreCircuito);
    Texto(b, OffJugador, 10, s.Jugador);
    Valor(b, OffFecha, s.Fecha);
    Texto(b, OffComentario, 255, s.Comentario);
    // This order is the file's order; the pointer table in LeerBytesSetUp must list the same
    // fields in the same places.
    const int16_t enteros[7] = {s.Relacion, s.Direccion, s.Traccion, s.Ruedas, s.ABS, s.GasolinaQ, s.GasolinaR};
    for (int i = 0; i < 7; ++i) Valor(b, OffEnteros + 2 * i, enteros[i]);
    for (int i = 0; i < 4; ++i) {
        Valor(b, OffDesgaste + 8 * i, s.DesgasteVuelta[i]);
        Valor(b, OffTiempos + 8 * i, s.Tiempos[i]);
        Valor(b, OffVelocidades + 8 * i, s.Velocidades[i]);
    }
    b[OffKers] = s.Kers ? 1 : 0;
    Valor(b, OffValorKers, s.ValorKers);
    return b;
}

// Fills s as it goes, so a false from the number check leaves it partly changed. The length test
// comes first because the reads up to the KERS fields rely on it.
bool LeerBytesSetUp(const std::string& b, TSetUp& s) {
    if (b.size() < LongitudSetUpSinKers || LeerTexto(b, 0, 5) != VersionSetUp) return false;
    s.Contrasenya = LeerTexto(b, OffContrasenya, 15);
    s.CarpetaCircuito = LeerTexto(b, OffCarpeta, 25);
    s.NombreCircuito = LeerTexto(b, OffNombreCircuito, 25);
    s.Jugador = LeerTexto(b, OffJugador, 10);
    s.Fecha = LeerValor<double>(b, OffFecha);
    // A value that is no date shows none, and never reaches the date formats.
    if (!EsFechaGuardado(s.Fecha)) s.Fecha = SinFechaSetUp;
    s.Comentario = LeerTexto(b, OffComentario, 255);
    int16_t* enteros[7] = {&s.Relacion, &s.Direccion, &s.Traccion, &s.Ruedas, &s.ABS, &s.GasolinaQ, &s.GasolinaR};
    for (int i = 0; i < 7; ++i) *enteros[i] = LeerValor<int16_t>(b, OffEnteros + 2 * i);
    for (int i = 0; i < 4; ++i) {
        s.DesgasteVuelta[i] = LeerValor<double>(b, OffDesgaste + 8 * i);
        s.Tiempos[i] = LeerValor<double>(b, OffTiempos + 8 * i);
        s.Velocidades[i] = LeerValor<double>(b, OffVelocidades + 8 * i);
        // These go into the car's physics and onto the screen.
        if (!std::isfinite(s.DesgasteVuelta[i]) || !std::isfinite(s.Tiempos[i]) || !std::isfinite(s.Velocidades[i]))
            return false;
    }
    // Older files end before the KERS fields: no KERS, full power.
    s.Kers = b.size() > OffKers && b[OffKers] != 0;
    // Both bytes must be there: a file of 455 bytes still gets 100.
    s.ValorKers = b.size() >= OffValorKers + 2 ? LeerValor<int16_t>(b, OffValorKers) : int16_t{100};
    s.Consumo = 0;
    // Comes after the password and the values, since the summary is made from them.
    s.Resumen = ResumenSetUp(s);
    return true;
}

// Only the low 16 bits of the salt count, as only four digits are stored for the later comparison.
// A blank password gives an empty text, which stands for no password.
std::string ProtegerContrasenya(const std::string& clara, uint32_t sal) {
    const std::string t = rtl::Trim(clara).substr(0, LongitudContrasenya);
    if (t.empty()) return "";
    const std::string s = Hex4(sal & 0xFFFF);
    return MarcaDigesto + s + plat::Md5Hex(s + t).substr(0, LongitudContrasenya - 5);
}

bool ContrasenyaCorrecta(const std::string& guardada, const std::string& tecleada) {
    const std::string g = rtl::Trim(guardada);
    // The same trim and cut as in ProtegerContrasenya, so a password of 20 characters typed in
    // full still matches.
    const std::string t = rtl::Trim(tecleada).substr(0, LongitudContrasenya);
    if (g.empty()) return t.empty();
    // The digest form is all hex after its mark; anything else is a clear
    // password of an older writer, "$" first or not.
    if (g.size() == LongitudContrasenya && g[0] == MarcaDigesto && EsHex(g.substr(1))) {
        // EsHex has already passed these digits, so stoul cannot throw.
        const uint32_t sal = static_cast<uint32_t>(std::stoul(g.substr(1, 4), nullptr, 16));
        if (ProtegerContrasenya(t, sal) == g) return true;
    }
    return g == t;
}

std::string TextoFechaSetUp(double fecha) {
    return fecha == SinFechaSetUp ? std::string() : rtl::FormatDateTime("dd-mm-yyyy", fecha);
}

// Relacion is shown as it is; the other three run backwards from 64 (0%) to 1 (100%), so 43 gives
// 21 / 63, about 33%. A set-up with a password shows dashes instead of its values.
std::string ResumenSetUp(const TSetUp& s) {
    if (!s.Contrasenya.empty()) return "---% ---% ---% ---%";
    auto p = [](double v) { return rtl::FormatFloat("000% ", v); };
    return p(s.Relacion) + p((64 - s.Direccion) / 63.0 * 100) + p((64 - s.ABS) / 63.0 * 100) +
           p((64 - s.Traccion) / 63.0 * 100);
}

bool LeerSetUp(const plat::BaseFolder& base, const std::string& fichero, TSetUp& s,
               const std::optional<std::string>& circuito) {
    // Five characters are the least that leave a name once the four of the ending are cut off.
    if (!plat::IsBareName(fichero) || fichero.size() < 5) return false;
    std::string bytes;
    const auto ruta = base.PathForBareName(CarpetaSetUps, fichero);
    // A set-up file is 456 bytes: a much larger one is not ours.
    if (!ruta || !plat::ReadWholeFile(*ruta, bytes, 64 * 1024)) return false;
    CifrarFichero(bytes);
    // Read into a local, so the caller's set-up stays untouched on any failure.
    TSetUp leido;
    if (!LeerBytesSetUp(bytes, leido)) return false;
    if (circuito && rtl::LowerCase(leido.CarpetaCircuito) != rtl::LowerCase(*circuito)) return false;
    // The record has no field for the name, so renaming the file renames the set-up.
    leido.Nombre = fichero.substr(0, fichero.size() - 4).substr(0, 25);
    s = leido;
    return true;
}

// " Monza.MSU " becomes "Monza.msu". The second trim is for a cut that ends on a blank; a name
// with nothing left, such as ".msu", gives an empty text.
std::string FicheroDeSetUp(const std::string& nombre) {
    std::string n = rtl::Trim(nombre);
    if (n.size() >= 4 && rtl::LowerCase(n.substr(n.size() - 4)) == ".msu") n = rtl::Trim(n.substr(0, n.size() - 4));
    n = rtl::TrimRight(n.substr(0, MaxNombreSetUp));
    if (n.empty() || !plat::IsBareName(n + ".msu")) return "";
    return n + ".msu";
}

// The question is put only when the file exists, and without a callback an existing file is
// refused. Rechazado means nothing was written by choice, Fallo that the name, the folder or the
// writing failed.
ResultadoGrabacion GrabarSetUp(const plat::BaseFolder& base, const TSetUp& s,
                               const std::function<bool()>& sobrescribir) {
    const std::string fichero = FicheroDeSetUp(s.Nombre);
    if (fichero.empty() || !base.CreateFolder(CarpetaSetUps)) return ResultadoGrabacion::Fallo;
    const std::string rel = std::string(CarpetaSetUps) + "/" + fichero;
    if (base.FileExists(rel) && !(sobrescribir && sobrescribir())) return ResultadoGrabacion::Rechazado;
    std::string bytes = BytesSetUp(s);
    CifrarFichero(bytes);
    // Written beside and renamed over the old file, which a failure keeps.
    return base.WriteFile(rel, bytes) ? ResultadoGrabacion::Grabado : ResultadoGrabacion::Fallo;
}
