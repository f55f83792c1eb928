// Reading Info.ini: every key has a default, so a missing file or key gives a
// usable circuit.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/circuito/circuito.h"
#include "engine/comun/textos.h"
#include "engine/comun/tipos.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"

namespace {

// The width in the format is a minimum, so 7 with "Coche%02d" gives "Coche07". The longest prefix
// used here plus any int fits in the 32 bytes.
std::string Numerada(const char* formato, int n) {
    char texto[32];
    std::snprintf(texto, sizeof texto, formato, n);
    return texto;
}

int16_t Leer16(const plat::IniFile& info, const std::string& seccion, std::string_view clave, int defecto) {
    // A value beyond 16 bits is held at the nearest end instead of wrapping round.
    return static_cast<int16_t>(std::clamp(info.ReadInteger(seccion, clave, defecto), -32768, 32767));
}

}  // namespace

std::string SeccionCoche(int n) { return Numerada("Coche%02d", n); }
std::string SeccionBox(int n) { return Numerada("Box%02d", n); }
std::string SeccionContrareloj(int n) { return Numerada("Contrareloj%02d", n); }
std::string SeccionComisario(int n) { return Numerada("Comisario%02d", n); }
std::string SeccionSemaforo(int n) { return Numerada("Semaforo%d", n); }
std::string SeccionObjeto(int n) { return Numerada("Objeto%03d", n); }

// The cap of 99 keeps section numbers at two digits. A limit of 0 or less gives 0, and the loops
// then read just their fixed places.
int PlazasLeidas(int limiteJugadores) { return std::clamp(limiteJugadores, 0, 99); }

std::string TextoDesconocido() {
    const std::string t = Capitalizar(Mensaje("desconocido"));
    return t.empty() ? "Desconocido" : t;
}

// Overwrites the circuit's fields one by one from the file. entorno_ must be filled in before the
// call: its date stands in for missing dates, and its player limit decides how many places
// LeerPosiciones reads.
void TCircuito::LeerInfo(const plat::IniFile& info) {
    const rtl::TDateTime hoy = entorno_.FechaHoy;
    Fichero = info.ReadString("Datos", "Fichero", "Circuito.jpg");
    VistaPrevia = info.ReadString("Datos", "VistaPrevia", "Preview.jpg");
    const std::string desconocido = TextoDesconocido();
    Nombre = info.ReadString("Circuito", "Nombre", desconocido);
    Autor = info.ReadString("Circuito", "Autor", desconocido);
    EmailAutor = info.ReadString("Circuito", "emailAutor", desconocido);
    Tipo = info.ReadString("Circuito", "Tipo", "INVENTADO");
    Version = info.ReadString("Circuito", "Version", "1.0");
    URL = info.ReadString("Circuito", "URL", "");
    FechaCreacion = info.ReadDate("Circuito", "FechaCreacion", hoy);
    FechaActualizacion = info.ReadDate("Circuito", "FechaActualizacion", hoy);
    VersionEditor = info.ReadFloat("Circuito", "VersionEditor", 1.5);
    Observaciones = info.ReadString("Circuito", "Observaciones", "");

    // A record outside (0, one hour) is no record.
    auto record = [&info](std::string_view clave) {
        // The sign is dropped first, so a negative time is judged by its size. The lower bound
        // just above 0 also rejects a value that is zero but for rounding.
        const double tiempo = std::fabs(info.ReadFloat("VueltaRapida", clave, SinTiempo));
        return (tiempo < 6e-9 || tiempo >= LimiteTiempoValido) ? SinTiempo : tiempo;
    };
    TiempoVueltaRapida = record("Tiempo");
    // The record the circuit came with, only where the file says which:
    // a file without it (an older program's, or one copied from another
    // player) brings a record nobody installed, and none is taken from it.
    RecordInstalado = record("TiempoInstalado");
    AutorVueltaRapida = info.ReadString("VueltaRapida", "Autor", desconocido);
    FechaVueltaRapida = info.ReadDate("VueltaRapida", "Fecha", hoy);

    // Colour i belongs to row i of Superficies, the same index IndiceColorSuelo returns for a
    // code, so a change in that table's order moves the colours too.
    for (int i = 0; i < NumeroSuperficies; ++i)
        Colores[i] = info.ReadInteger("Colores", Superficies[i].ClaveColor, Superficies[i].ColorPorDefecto);

    // The key is the value's name plus the group's: group 4 reads "DerrapeNieve" and falls back to
    // 12. Names and defaults are matched by index alone.
    for (int g = 0; g < NumeroGrupos; ++g)
        Derrape[g] = Leer16(info, "Fisica", "Derrape" + std::string(NombresGrupos[g]),
                            ValoresFisicaPorDefecto[g].Derrape);
    for (int g = 0; g < NumeroGrupos; ++g)
        Velocidad[g] = Leer16(info, "Fisica", "Velocidad" + std::string(NombresGrupos[g]),
                              ValoresFisicaPorDefecto[g].Velocidad);
    for (int g = 0; g < NumeroGrupos; ++g)
        Frenado[g] = Leer16(info, "Fisica", "Frenado" + std::string(NombresGrupos[g]),
                            ValoresFisicaPorDefecto[g].Frenado);

    LeerPosiciones(info);
}

// Defaults chain from place to place, so a place must be read before another borrows from it. The
// grid comes first because the time-trial starts fall back to it.
void TCircuito::LeerPosiciones(const plat::IniFile& info) {
    const int plazas = PlazasLeidas(entorno_.LimiteJugadores);
    // Each key falls back by itself: a section with only X keeps that X and takes Y and Posicion
    // from the defaults.
    auto leer = [&](const std::string& seccion, int16_t& x, int16_t& y, int16_t& posicion, int dx, int dy, int dp) {
        x = Leer16(info, seccion, "X", dx);
        y = Leer16(info, seccion, "Y", dy);
        posicion = Leer16(info, seccion, "Posicion", dp);
    };
    // Sixteen grid slots always; later ones default to slot 16.
    for (int n = 1; n <= 16; ++n) leer(SeccionCoche(n), CocheX[n], CocheY[n], CochePosicion[n], 0, 40 * n, 9);
    // These borrow slot 16 as just read from the file, not its built-in Y of 640. With 16 places
    // or fewer the loop does nothing.
    for (int n = 17; n <= plazas; ++n)
        leer(SeccionCoche(n), CocheX[n], CocheY[n], CochePosicion[n], CocheX[16], CocheY[16], CochePosicion[16]);
    for (int n = 1; n <= 8; ++n) {
        // Boxes 1 to 4 default to Y 680, 720, 760 and 800, carrying on from grid slot 16 at 640;
        // box 6 takes whatever box 2 ended up with.
        if (n <= 4) leer(SeccionBox(n), BoxX[n], BoxY[n], BoxPosicion[n], 0, 640 + 40 * n, 9);
        else leer(SeccionBox(n), BoxX[n], BoxY[n], BoxPosicion[n], BoxX[n - 4], BoxY[n - 4], BoxPosicion[n - 4]);
    }
    // Starts 1..4 default to grid slots 16..13, later ones to the start four before.
    for (int n = 1; n <= std::max(4, plazas); ++n) {
        // Start 1 takes slot 16 and start 4 takes slot 13, which are read even with a limit of 0.
        // Start 9 takes start 5, which may itself have taken start 1.
        const int16_t dx = n <= 4 ? CocheX[17 - n] : ContrarelojX[n - 4];
        const int16_t dy = n <= 4 ? CocheY[17 - n] : ContrarelojY[n - 4];
        const int16_t dp = n <= 4 ? CochePosicion[17 - n] : ContrarelojPosicion[n - 4];
        leer(SeccionContrareloj(n), ContrarelojX[n], ContrarelojY[n], ContrarelojPosicion[n], dx, dy, dp);
    }
    SemaforoX = Leer16(info, "Semaforo", "X", 0);
    SemaforoY = Leer16(info, "Semaforo", "Y", 0);
}

// Fields with no key here, such as Periodo and Bandera, keep the initialisers of TComisario.
TComisario LeerComisario(const plat::IniFile& info, const std::string& seccion) {
    TComisario c;
    c.ConBandera = info.ReadBool(seccion, "ConBandera", true);
    c.X = info.ReadInteger(seccion, "X", 20);
    c.Y = info.ReadInteger(seccion, "Y", 20);
    c.Direccion = static_cast<int16_t>(info.ReadInteger(seccion, "Direccion", 0));
    return c;
}

TSemaforoAux LeerSemaforoAux(const plat::IniFile& info, const std::string& seccion) {
    TSemaforoAux s;
    s.Fichero = info.ReadString(seccion, "Fichero", "");
    s.X = info.ReadInteger(seccion, "X", 0);
    s.Y = info.ReadInteger(seccion, "Y", 0);
    return s;
}

// The defaults repeat the initialisers of TObjetoCircuito, so an object made without a file
// matches one read from an empty section; change both together.
TObjetoCircuito LeerObjeto(const plat::IniFile& info, const std::string& seccion) {
    TObjetoCircuito o;
    o.Fichero = info.ReadString(seccion, "Fichero", "");
    // A count of 0 or below in the file becomes 1, so there is at least one frame each way.
    o.FotogramasH = std::max(1, info.ReadInteger(seccion, "Posiciones", 1));
    o.FotogramasV = std::max(1, info.ReadInteger(seccion, "PosicionesV", 1));
    o.InicioAleatorio = info.ReadBool(seccion, "InicioAleatorio", true);
    o.X = info.ReadInteger(seccion, "X", 0);
    o.Y = info.ReadInteger(seccion, "Y", 0);
    o.Z = info.ReadInteger(seccion, "Z", 20);
    // A frame time of 0 would never move the animation on; a rest below 0 means none.
    o.Velocidad = std::max(1, info.ReadInteger(seccion, "Velocidad", 1000));
    o.Retardo = std::max(0, info.ReadInteger(seccion, "Retardo", 0));
    o.Alpha = info.ReadInteger(seccion, "Alpha", 255);
    o.AlphaAuto = info.ReadInteger(seccion, "AlphaAuto", 180);
    o.TipoAlpha = static_cast<int16_t>(info.ReadInteger(seccion, "TipoAlpha", 0));
    return o;
}
