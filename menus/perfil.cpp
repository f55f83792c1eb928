// Reading a profile into the car and writing it back by groups.
#include "menus/perfil.h"

#include "engine/comun/imagenes_defecto.h"
#include "engine/coche/coche.h"
#include "engine/coche/ranuras_sonido.h"
#include "menus/perfil_fichero.h"
#include "menus/textos_menus.h"
#include "engine/coche/recursos_coche.h"
#include "platform/core/ini_file.h"

namespace {

const char* const kPerfil = "Perfil";
const char* const kIA = "IA";

// Keeps only the low 16 bits of the number read: 70000 comes back as 4464.
int16_t Entero16(const plat::IniFile& ini, const char* seccion, const std::string& clave, int def) {
    return static_cast<int16_t>(ini.ReadInteger(seccion, clave, def));
}

// The nine driving keys with their profile names.
struct ClaveTecla {
    const char* clave;
    // A member pointer, so that LeerHumano and EscribirControles walk the same table and cannot
    // disagree about which key belongs to which field.
    uint16_t TeclasConduccion::*campo;
};
const ClaveTecla kTeclas[] = {
    {"TeclaAcelerar", &TeclasConduccion::TeclaAcelerar}, {"TeclaFrenar", &TeclasConduccion::TeclaFrenar},
    {"TeclaDerecha", &TeclasConduccion::TeclaDerecha},   {"TeclaIzquierda", &TeclasConduccion::TeclaIzquierda},
    {"TeclaReiniciar", &TeclasConduccion::TeclaReiniciar}, {"TeclaInfo", &TeclasConduccion::TeclaInfo},
    {"TeclaBox", &TeclasConduccion::TeclaBox},           {"TeclaKers", &TeclasConduccion::TeclaKers},
    {"TeclaDRS", &TeclasConduccion::TeclaDRS},
};

// The seven joystick buttons in their profile order, with their defaults 1..7.
struct ClaveBoton {
    const char* clave;
    int16_t TCoche::*campo;
};
// A row's position sets its default: LeerHumano counts from 1 along the table, so TeclaBoxJoy, the
// fifth row, defaults to 5. Moving or inserting rows changes the defaults of profiles that lack
// these keys.
const ClaveBoton kBotones[] = {
    {"TeclaAcelerarJoy", &TCoche::TeclaAcelerarJoy}, {"TeclaFrenarJoy", &TCoche::TeclaFrenarJoy},
    {"TeclaReiniciarJoy", &TCoche::TeclaReiniciarJoy}, {"TeclaInfoJoy", &TCoche::TeclaInfoJoy},
    {"TeclaBoxJoy", &TCoche::TeclaBoxJoy},           {"TeclaKersJoy", &TCoche::TeclaKersJoy},
    {"TeclaDRSJoy", &TCoche::TeclaDRSJoy},
};

// The bot style of [IA] kept in the AI driver and the car; Agresivo and
// Defensivo are the car's 16-bit probe radii.
struct ClaveIA {
    const char* clave;
    int def;
    // Points into the car given to EstiloIA, so an entry is valid only while that car lives.
    int* campo;
};
// Built anew for the car at hand and used for both reading and writing. The two 16-bit radii
// cannot be reached through an int pointer, so LeerBot and EscribirIA handle them apart; a new
// 16-bit field needs a line in both.
std::array<ClaveIA, 6> EstiloIA(TCoche& c) {
    return {{{"Brusco", 25, &c.IA.IABrusco},
             {"Regular", 20, &c.IA.IARegular},
             {"Velocidad", 100, &c.IAVelocidad},
             {"Aceleracion", 100, &c.IAAceleracion},
             {"Frenado", 100, &c.IAFrenado},
             {"Giro", 100, &c.IAGiro}}};
}

// Key of a numbered slot: "Pais" and 3 give "Pais3".
std::string Clave(const char* base, int n) { return std::string(base) + std::to_string(n); }

// Slot n of the file goes to Guardadas[n - 1]. The number in the key keeps a slot apart from the
// identity in use, which has the same names without a number. Missing keys read as empty text, so
// a slot never saved comes back with all its fields empty.
void LeerGuardadas(const plat::IniFile& ini, DatosPerfil& p) {
    for (int n = 1; n <= 6; ++n) {
        ConfiguracionGuardada& g = p.Guardadas[n - 1];
        g.ImagenCoche = ini.ReadString(kPerfil, Clave("ImagenCoche", n), "");
        g.ImagenMecanicos = ini.ReadString(kPerfil, Clave("ImagenMecanicos", n), "");
        g.Pais = ini.ReadString(kPerfil, Clave("Pais", n), "");
        g.Escuderia = ini.ReadString(kPerfil, Clave("Escuderia", n), "");
        g.Siglas = ini.ReadString(kPerfil, Clave("Siglas", n), "");
        g.Numero = ini.ReadString(kPerfil, Clave("Numero", n), "");
        g.Neumaticos = ini.ReadString(kPerfil, Clave("Neumaticos", n), "");
        g.NombrePerfil = ini.ReadString(kPerfil, Clave("NombrePerfil", n), "");
    }
}

void LeerHumano(const plat::IniFile& ini, TCoche& c) {
    DatosPerfil& p = c.Perfil;
    p.Contrasenya = ini.ReadString(kPerfil, "Contrasenya", "");
    // A freshly made object supplies the default of each key, so those defaults are changed in
    // TeclasConduccion and not here.
    const TeclasConduccion defecto;
    for (const ClaveTecla& t : kTeclas)
        p.Teclas.*t.campo = static_cast<uint16_t>(ini.ReadInteger(kPerfil, t.clave, defecto.*t.campo));
    c.DireccionAtras = Entero16(ini, kPerfil, "DireccionAtras", 1);
    c.Fantasma = ini.ReadBool(kPerfil, "Fantasma", false);
    p.Trazada = ini.ReadBool(kPerfil, "Trazada", true);
    c.Teclado = ini.ReadBool(kPerfil, "Teclado", true);
    c.Raton = ini.ReadBool(kPerfil, "Raton", false);
    c.Joystick = ini.ReadBool(kPerfil, "Joystick", false);
    p.IDJoystick = Entero16(ini, kPerfil, "IDJoystick", 0);
    int n = 1;
    for (const ClaveBoton& b : kBotones) c.*b.campo = Entero16(ini, kPerfil, b.clave, n++);
    c.InvertirDireccion = ini.ReadBool(kPerfil, "InvertirDireccion", false);
    p.RegistradoWEB = ini.ReadBool(kPerfil, "RegistradoWEB", false);
    p.PublicarSetUps = ini.ReadBool(kPerfil, "PublicarSetUps", true);
    p.PublicarTraccion = ini.ReadBool(kPerfil, "PublicarTraccion", true);
    // The driver's own device follows the switches.
    DarLectorPropio(c);
    // This and the call before it must stay below the reads of Teclado, Raton and Joystick; any
    // earlier and they would work from the values the car had before this load.
    PrepararDispositivo(c);
}

// The ghost and Trazada are switched off instead of read, so a car that held a human's profile
// before does not carry them over to the bot.
void LeerBot(const plat::IniFile& ini, TCoche& c) {
    c.Fantasma = false;
    c.Perfil.Trazada = false;
    for (const ClaveIA& k : EstiloIA(c)) *k.campo = ini.ReadInteger(kIA, k.clave, k.def);
    c.IAAgresivo = Entero16(ini, kIA, "Agresivo", 35);
    c.IADefensivo = Entero16(ini, kIA, "Defensivo", 35);
}

void EscribirIdentidad(plat::IniFile& ini, const TCoche& c) {
    ini.WriteString(kPerfil, "ImagenCoche", c.ImagenCoche);
    ini.WriteString(kPerfil, "ImagenMecanicos", c.ImagenMecanicos);
    ini.WriteString(kPerfil, "Pais", c.Pais);
    ini.WriteString(kPerfil, "Escuderia", c.Escuderia);
    ini.WriteString(kPerfil, "Siglas", c.Siglas);
    ini.WriteString(kPerfil, "Numero", c.Numero);
    ini.WriteString(kPerfil, "Neumaticos", c.Neumaticos);
}

void EscribirWeb(plat::IniFile& ini, const TCoche& c) {
    const DatosPerfil& p = c.Perfil;
    ini.WriteString(kPerfil, "Contrasenya", p.Contrasenya);
    ini.WriteBool(kPerfil, "RegistradoWEB", p.RegistradoWEB);
    ini.WriteBool(kPerfil, "PublicarSetUps", p.PublicarSetUps);
    ini.WriteBool(kPerfil, "PublicarTraccion", p.PublicarTraccion);
    // The circuit's record has a section of its own, so saving one circuit leaves the others'
    // records alone: a circuit named "Monza" goes to "Perfil Circuito Monza". With no circuit name
    // there is no section to write to and the record is skipped.
    if (!p.Circuito.Circuito.empty()) {
        const std::string seccion = "Perfil Circuito " + p.Circuito.Circuito;
        ini.WriteBool(seccion, "SubidoAInternet", p.Circuito.SubidoAInternet);
        ini.WriteInteger(seccion, "PuntuacionCircuito", p.Circuito.PuntuacionCircuito);
    }
}

// Fantasma is not part of this group although LeerHumano reads it; the ghost switch's click
// handler writes that key by itself.
void EscribirControles(plat::IniFile& ini, const TCoche& c) {
    for (const ClaveTecla& t : kTeclas) ini.WriteInteger(kPerfil, t.clave, c.Perfil.Teclas.*t.campo);
    ini.WriteInteger(kPerfil, "DireccionAtras", c.DireccionAtras);
    ini.WriteBool(kPerfil, "Teclado", c.Teclado);
    ini.WriteBool(kPerfil, "Raton", c.Raton);
    ini.WriteBool(kPerfil, "Joystick", c.Joystick);
    for (const ClaveBoton& b : kBotones) ini.WriteInteger(kPerfil, b.clave, c.*b.campo);
    ini.WriteInteger(kPerfil, "IDJoystick", c.Perfil.IDJoystick);
    ini.WriteBool(kPerfil, "InvertirDireccion", c.InvertirDireccion);
}

// The car is not const only because EstiloIA hands out writable pointers; nothing in it is changed
// here.
void EscribirIA(plat::IniFile& ini, TCoche& c) {
    for (const ClaveIA& k : EstiloIA(c)) ini.WriteInteger(kIA, k.clave, *k.campo);
    ini.WriteInteger(kIA, "Agresivo", c.IAAgresivo);
    ini.WriteInteger(kIA, "Defensivo", c.IADefensivo);
}

}  // namespace

// A human named ANA gives "Jugadores/ANA.ini"; a bot of that name in the set "F1" gives
// "Bots/F1/ANA.ini". An empty result makes CargarPerfil fall back to defaults and makes
// EscribirPerfil fail.
std::string RutaPerfil(const TCoche& coche, const ContextoMenus& ctx) {
    const std::string fichero = coche.Nombre + ".ini";
    // Hidden files are no profiles either.
    if (coche.Nombre.empty() || coche.Nombre[0] == '.' || !plat::IsBareName(fichero)) return "";
    if (!coche.Bot) return "Jugadores/" + fichero;
    // The set's name becomes a folder of the path, so it must be a bare name as well.
    if (!plat::IsBareName(ctx.CategoriaBots)) return "";
    return "Bots/" + ctx.CategoriaBots + "/" + fichero;
}

// Nombre, Bot and Local must be set before the call: they choose the file, the defaults and which
// half of the profile is read.
bool CargarPerfil(TCoche& c, const ContextoMenus& ctx) {
    // A car driven elsewhere keeps the fields it has, and this counts as success.
    if (!c.Local) return true;
    const std::string ruta = RutaPerfil(c, ctx);
    const auto fichero = ruta.empty() ? std::nullopt : ctx.Carpeta().Find(ruta);
    // The bytes themselves are not used. The trial read tells a file that exists but cannot be
    // read from one that is missing: the first warns and returns before any field of the car
    // changes, the second goes on with defaults.
    std::string bytes;
    if (fichero && !plat::ReadWholeFile(*fichero, bytes)) {
        ctx.Avisar(TextosMenus().ErrorLeyendoPerfil, TextosMenus().Aceptar);
        return false;
    }
    // A missing or refused file reads as all defaults.
    plat::IniFile ini(fichero ? *fichero : ctx.Carpeta().Root() / "Jugadores" / ".sin-perfil.ini");
    c.ImagenCoche = ini.ReadString(kPerfil, "ImagenCoche", kImagenCocheDefecto);
    c.ImagenMecanicos = ini.ReadString(kPerfil, "ImagenMecanicos", kImagenMecanicosDefecto);
    c.Pais = ini.ReadString(kPerfil, "Pais", "es");
    c.Escuderia = ini.ReadString(kPerfil, "Escuderia", "ZVK Team");
    // Cut twice: the default is the first three characters of the name, so FERNANDO gives FER, and
    // the outer cut holds a longer value from the file to three as well.
    c.Siglas = ini.ReadString(kPerfil, "Siglas", c.Nombre.substr(0, 3)).substr(0, 3);
    c.Numero = ini.ReadString(kPerfil, "Numero", "1");
    c.Neumaticos = ini.ReadString(kPerfil, "Neumaticos", "B");
    LeerGuardadas(ini, c.Perfil);
    // The slot's index picks its key, its default file and its place in SonidosFichero, so the
    // three must keep the same order.
    for (size_t i = 0; i < RanurasSonido.size(); ++i)
        c.SonidosFichero[i] = ini.ReadString(kPerfil, RanurasSonido[i].Clave, FicheroDefectoSonido(static_cast<int>(i)));
    if (c.Bot)
        LeerBot(ini, c);
    else
        LeerHumano(ini, c);
    return true;
}

bool GrabarPerfil(TCoche& c, const ContextoMenus& ctx) {
    // The marks are left set when saving is barred, for instance on the race screen, so a later
    // save still writes those changes.
    if (PerfilNoSeGraba(c, ctx)) return true;
    DatosPerfil& p = c.Perfil;
    // Nothing marked changed: nothing to do, and the file is not touched.
    const bool humano = !c.Bot;
    // These conditions mirror the ones inside the writer below and must change with them. The web
    // and control groups count only for humans and the AI group only for bots: a bot with nothing
    // but CambiosWeb marked returns here without opening its file.
    if (!p.CambiosIdentidad && !(p.CambiosWeb && humano) && !p.CambiosSonidos && !(p.CambiosControles && humano) &&
        !((p.CambiosIA || c.IAModificada) && c.Bot))
        return true;
    // The web and sound groups stay marked once changed: they are written
    // again at every later save.
    const bool ok = EscribirPerfil(RutaPerfil(c, ctx), ctx, [&](plat::IniFile& ini) {
        if (p.CambiosIdentidad) EscribirIdentidad(ini, c);
        if (p.CambiosWeb && !c.Bot) EscribirWeb(ini, c);
        if (p.CambiosSonidos)
            for (size_t i = 0; i < RanurasSonido.size(); ++i)
                ini.WriteString(kPerfil, RanurasSonido[i].Clave, c.SonidosFichero[i]);
        if (p.CambiosControles && !c.Bot) EscribirControles(ini, c);
        // The shell's speed, acceleration and grip sliders mark the car itself.
        if ((p.CambiosIA || c.IAModificada) && c.Bot) EscribirIA(ini, c);
    });
    if (ok) {
        // Marks are cleared only once the file is saved, so a failed save is tried again at the
        // next call. Each kind of driver clears just the groups it can write.
        p.CambiosIdentidad = false;
        if (!c.Bot) p.CambiosControles = false;
        if (c.Bot) p.CambiosIA = c.IAModificada = false;
    }
    return ok;
}

// Writes the two pictures whatever the marks say and clears none of them, so a pending identity
// change is still written by the next GrabarPerfil.
bool GrabarImagenesPerfil(TCoche& c, const ContextoMenus& ctx) {
    if (PerfilNoSeGraba(c, ctx)) return true;
    return EscribirPerfil(RutaPerfil(c, ctx), ctx, [&](plat::IniFile& ini) {
        ini.WriteString(kPerfil, "ImagenCoche", c.ImagenCoche);
        ini.WriteString(kPerfil, "ImagenMecanicos", c.ImagenMecanicos);
    });
}

// Stores what Guardadas already holds, so the caller fills the slot first. Slot 2 is Guardadas[1]
// and goes to "Pais2", "Siglas2" and so on, the keys LeerGuardadas reads back. A bot or a slot
// outside 1 to 6 writes nothing and still returns true.
bool GrabarPerfilGuardado(TCoche& c, int slot, const ContextoMenus& ctx) {
    if (PerfilNoSeGraba(c, ctx) || c.Bot || slot < 1 || slot > 6) return true;
    const ConfiguracionGuardada& g = c.Perfil.Guardadas[slot - 1];
    return EscribirPerfil(RutaPerfil(c, ctx), ctx, [&](plat::IniFile& ini) {
        ini.WriteString(kPerfil, Clave("Pais", slot), g.Pais);
        ini.WriteString(kPerfil, Clave("Siglas", slot), g.Siglas);
        ini.WriteString(kPerfil, Clave("Numero", slot), g.Numero);
        ini.WriteString(kPerfil, Clave("Escuderia", slot), g.Escuderia);
        ini.WriteString(kPerfil, Clave("Neumaticos", slot), g.Neumaticos);
        ini.WriteString(kPerfil, Clave("ImagenCoche", slot), g.ImagenCoche);
        ini.WriteString(kPerfil, Clave("NombrePerfil", slot), g.NombrePerfil);
        ini.WriteString(kPerfil, Clave("ImagenMecanicos", slot), g.ImagenMecanicos);
    });
}
