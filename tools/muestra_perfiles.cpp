/*
 * Writes the sample drivers' content under a base folder, driven by the tables of teams and bots.
 * GenerarPerfiles goes through car pictures, crews, flags, sounds, the player and the bots in
 * turn, then deletes the catalogue indexes; the first failure ends it and leaves the files already
 * written. Pictures and sounds are written on each run, while a profile that exists is kept,
 * except that a bot's style outside the slider ranges is replaced. Profiles name cars, crews,
 * flags and sounds by the file names used for writing them.
 */
#include "tools/muestra_perfiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <filesystem>

#include "menus/estilo_bots.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tools/gif.h"
#include "tools/graficos_muestra.h"
#include "tools/lienzo.h"

namespace generador {

namespace {

struct Equipo {
    const char* escuderia;
    const char* coche;
    plat::Color principal, secundario;
};

// Bot::equipo indexes this table without a check, and the player takes entry 2, so reordering it
// changes who drives what. Even and odd positions also decide a bot's crew picture and engine
// sound. A car picture is written for each entry, including the last two, which no bot uses.
const Equipo kEquipos[] = {
    {"Rosso", "f1-ferrari-f2008-brakkon.bmp", plat::MakeColor(200, 16, 24), plat::MakeColor(250, 220, 30)},
    {"Plata", "f1-mclaren-mp423-brakkon.bmp", plat::MakeColor(190, 196, 204), plat::MakeColor(200, 30, 30)},
    {"Azul", "f1-renault-r28-brakkon.bmp", plat::MakeColor(30, 70, 170), plat::MakeColor(250, 200, 20)},
    {"Blanco", "f1-bmw-f108-brakkon.bmp", plat::MakeColor(240, 240, 244), plat::MakeColor(30, 60, 160)},
    {"Toro", "f1-torro-str3-brakkon.bmp", plat::MakeColor(20, 30, 90), plat::MakeColor(220, 30, 40)},
    {"Verde", "f1-honda-ra108-brakkon.bmp", plat::MakeColor(40, 120, 60), plat::MakeColor(240, 240, 240)},
    {"Naranja", "gp2-dallara-gp208-brakkon.bmp", plat::MakeColor(240, 120, 20), plat::MakeColor(30, 30, 30)},
    {"Morado", "gp2-dallara-gp208-zvk.bmp", plat::MakeColor(110, 40, 150), plat::MakeColor(240, 240, 240)},
    {"Negro", "gp2-dallara-gp211-brakkon.bmp", plat::MakeColor(30, 30, 34), plat::MakeColor(250, 200, 20)},
    {"Cian", "kart-tony-k1-brakkon.bmp", plat::MakeColor(20, 170, 200), plat::MakeColor(250, 250, 250)},
    {"Rosa", "kart-birel-r31-brakkon.bmp", plat::MakeColor(230, 90, 160), plat::MakeColor(30, 30, 30)},
    {"Oliva", "kart-birel-r32-zvk.bmp", plat::MakeColor(120, 130, 40), plat::MakeColor(230, 230, 230)},
};

// Rows in kBots follow this field order: MASSANA has team 0, number 2, brusco 25, regular 18,
// agresivo 35, defensivo 35, velocidad 100 and giro 100. Acceleration and braking have no field;
// ValorEstilo supplies them.
struct Bot {
    const char* nombre;
    const char* pais;
    int equipo, numero, brusco, regular, agresivo, defensivo, velocidad, giro;
};

// The bots' [IA] values stay inside the players page's slider ranges: a
// "Regular" is how far to each side the driver's ground probes look, and
// past 25 they stand on the verges of a sample track (92 px wide), so such a
// bot steers away from grass it is not on, spins and runs dry.

const Bot kBots[] = {
    {"MASSANA", "br", 0, 2, 25, 18, 35, 35, 100, 100},  {"RAIKO", "fi", 0, 1, 40, 21, 50, 30, 99, 98},
    {"HAMILTO", "gb", 1, 22, 30, 16, 45, 40, 100, 100}, {"KOVAL", "fi", 1, 23, 20, 19, 30, 35, 97, 99},
    {"ALONSE", "es", 2, 5, 15, 15, 40, 45, 100, 100},   {"PIQUET", "br", 2, 6, 45, 24, 30, 25, 95, 96},
    {"KUBIC", "de", 3, 4, 20, 18, 35, 35, 98, 99},      {"HEIDEL", "de", 3, 3, 25, 19, 25, 50, 97, 97},
    {"VETEL", "de", 4, 15, 35, 18, 55, 30, 98, 100},    {"BOURDA", "fr", 4, 14, 50, 25, 40, 20, 95, 95},
    {"BUTTO", "gb", 5, 16, 20, 16, 30, 40, 96, 98},     {"BARRIC", "br", 5, 17, 10, 15, 25, 55, 95, 97},
    {"TRULLI", "it", 6, 11, 25, 18, 35, 35, 97, 98},    {"GLOCKE", "de", 6, 12, 30, 21, 45, 30, 96, 96},
    {"WEBBE", "au", 7, 10, 35, 19, 50, 35, 98, 97},     {"COULTH", "gb", 7, 9, 15, 16, 20, 50, 96, 99},
    {"ROSBE", "de", 8, 7, 30, 18, 40, 35, 97, 98},      {"NAKAJI", "jp", 8, 8, 45, 22, 35, 30, 95, 95},
    {"FISICO", "it", 9, 21, 40, 24, 30, 30, 95, 94},
};

bool Escribir(const plat::BaseFolder& base, const std::string& rel, const std::string& bytes, std::string& error) {
    const auto carpeta = std::filesystem::path(rel).parent_path().generic_string();
    if (!base.CreateFolder(carpeta) || !base.WriteFile(rel, bytes)) {
        error = "cannot write " + rel;
        return false;
    }
    return true;
}

bool EscribirBmp(const plat::BaseFolder& base, const std::string& rel, const plat::Surface& s, std::string& error) {
    const auto carpeta = std::filesystem::path(rel).parent_path().generic_string();
    if (!base.CreateFolder(carpeta) || !plat::SaveBmp(s, base.PathFor(rel).string())) {
        error = "cannot write " + rel;
        return false;
    }
    return true;
}

// A profile file of the sample, unless the player already has one.
bool EscribirPerfil(const plat::BaseFolder& base, const std::string& rel,
                    const std::function<void(plat::IniFile&)>& rellenar, std::string& error) {
    // An existing profile counts as success and rellenar is not called, so nothing is merged into
    // the player's file.
    if (base.FileExists(rel)) return true;
    const auto carpeta = std::filesystem::path(rel).parent_path().generic_string();
    if (!base.CreateFolder(carpeta)) {
        error = "cannot create " + carpeta;
        return false;
    }
    plat::IniFile ini(base.PathFor(rel));
    rellenar(ini);
    if (!ini.UpdateFile()) {
        error = "cannot write " + rel;
        return false;
    }
    return true;
}

// The [IA] section of a sample bot: its style on the players page's sliders.
constexpr struct {
    // One table serves both writing and range checking, so a slider added here is covered by
    // EscribirEstilo and ReponerEstilo alike.
    const char* clave;
    DeslizadorBot deslizador;
} kClavesEstilo[] = {{"Brusco", DeslizadorBot::Brusco},       {"Regular", DeslizadorBot::Regular},
                     {"Agresivo", DeslizadorBot::Agresivo},   {"Defensivo", DeslizadorBot::Defensivo},
                     {"Velocidad", DeslizadorBot::Velocidad}, {"Aceleracion", DeslizadorBot::Aceleracion},
                     {"Frenado", DeslizadorBot::Frenado},     {"Giro", DeslizadorBot::Giro}};

int ValorEstilo(const Bot& b, DeslizadorBot d) {
    switch (d) {
        case DeslizadorBot::Brusco: return b.brusco;
        case DeslizadorBot::Regular: return b.regular;
        case DeslizadorBot::Agresivo: return b.agresivo;
        case DeslizadorBot::Defensivo: return b.defensivo;
        case DeslizadorBot::Velocidad: return b.velocidad;
        case DeslizadorBot::Giro: return b.giro;
        // Aceleracion and Frenado end here, so each bot gets 100 for them, as would a new slider
        // without a case of its own.
        default: return 100;
    }
}

void EscribirEstilo(plat::IniFile& ini, const Bot& b) {
    for (const auto& k : kClavesEstilo) ini.WriteInteger("IA", k.clave, ValorEstilo(b, k.deslizador));
}

// Earlier samples gave some bots styles no slider reaches (probes too wide
// for the sample track): such a section is written again; a style the player
// set on the sliders is kept. False when the file cannot be written.
bool ReponerEstilo(const plat::BaseFolder& base, const std::string& rel, const Bot& b) {
    plat::IniFile ini(base.PathFor(rel));
    const bool fuera = std::any_of(std::begin(kClavesEstilo), std::end(kClavesEstilo), [&](const auto& k) {
        const ReglaDeslizadorBot& r = ReglaBot(k.deslizador);
        // A key missing from the file is judged by the slider's default; values equal to either
        // limit pass.
        const int v = ini.ReadInteger("IA", k.clave, r.Defecto);
        return v < r.Minimo || v > r.Maximo;
    });
    if (!fuera) return true;
    // All eight keys are replaced, not just the one out of range, so the style matches the table
    // as a whole.
    EscribirEstilo(ini, b);
    return ini.UpdateFile();
}

void Rayas(plat::Surface& s, bool verticales, std::initializer_list<plat::Color> colores) {
    // Each stripe runs from size * i / n to size * (i + 1) / n, so neighbours share an edge and
    // the rounding leaves no gap: three vertical stripes on 22 columns are 7, 7 and 8 wide.
    const int n = static_cast<int>(colores.size());
    int i = 0;
    for (plat::Color c : colores) {
        if (verticales)
            s.FillRect(plat::Rect{22 * i / n, 0, 22 * (i + 1) / n - 22 * i / n, 18}, c);
        else
            s.FillRect(plat::Rect{0, 18 * i / n, 22, 18 * (i + 1) / n - 18 * i / n}, c);
        ++i;
    }
}

// The horizontal bar is centred on the 18 rows for an even grosor, while x places the vertical
// bar, which lets the cross sit off centre.
void Cruz(plat::Surface& s, plat::Color fondo, plat::Color cruz, int x, int grosor) {
    s.FillRect(s.Bounds(), fondo);
    s.FillRect(plat::Rect{x, 0, grosor, 18}, cruz);
    s.FillRect(plat::Rect{0, 9 - grosor / 2, 22, grosor}, cruz);
}

}  // namespace

std::vector<std::string> CochesMuestra() {
    std::vector<std::string> l;
    for (const Equipo& e : kEquipos) l.push_back(e.coche);
    return l;
}

// A code added here needs a branch in PintarBanderaPais, or it gets the us flag; a pais used in
// kBots must be listed here, or its flag file is not written.
std::vector<std::string> PaisesMuestra() { return {"es", "fr", "it", "de", "gb", "br", "fi", "jp", "au", "us"}; }

plat::Surface PintarBanderaPais(const std::string& c) {
    plat::Surface s(22, 18, 32);
    const plat::Color rojo = plat::MakeColor(200, 16, 40), blanco = plat::MakeColor(250, 250, 250),
                      azul = plat::MakeColor(20, 50, 140), amarillo = plat::MakeColor(250, 200, 0),
                      verde = plat::MakeColor(0, 140, 70), negro = plat::MakeColor(10, 10, 10);
    Lienzo l(s);
    if (c == "es") {
        // The repeated yellow makes one wide band: rows 0 to 3 red, 4 to 12 yellow, 13 to 17 red.
        Rayas(s, false, {rojo, amarillo, amarillo, rojo});
    } else if (c == "fr") {
        Rayas(s, true, {azul, blanco, rojo});
    } else if (c == "it") {
        Rayas(s, true, {verde, blanco, rojo});
    } else if (c == "de") {
        Rayas(s, false, {negro, rojo, amarillo});
    } else if (c == "gb") {
        Cruz(s, azul, blanco, 8, 6);
        // Red bars 4 wide over white bars 6 wide leave a white edge of one pixel on both sides.
        s.FillRect(plat::Rect{9, 0, 4, 18}, rojo);
        s.FillRect(plat::Rect{0, 7, 22, 4}, rojo);
    } else if (c == "br") {
        s.FillRect(s.Bounds(), verde);
        // A diamond around (11, 9), reaching 9 columns sideways and 7 rows up and down: (20, 9)
        // gives exactly 1 and lies on its edge.
        l.Rellenar([](double x, double y) { return std::abs(x - 11) / 9 + std::abs(y - 9) / 7 <= 1; }, amarillo,
                   s.Bounds());
        l.Elipse(11, 9, 3.5, 3.5, azul);
    } else if (c == "fi") {
        Cruz(s, blanco, azul, 6, 4);
    } else if (c == "jp") {
        s.FillRect(s.Bounds(), blanco);
        l.Elipse(11, 9, 5, 5, rojo);
    } else if (c == "au") {
        s.FillRect(s.Bounds(), azul);
        for (auto [x, y] : {std::pair{16.0, 4.0}, {18.0, 10.0}, {14.0, 13.0}, {6.0, 13.0}}) l.Elipse(x, y, 1.2, 1.2, blanco);
        s.FillRect(plat::Rect{0, 0, 10, 8}, rojo);
    } else {  // us
        // Six stripes of three rows; the blue corner's nine rows end exactly on a stripe edge.
        Rayas(s, false, {rojo, blanco, rojo, blanco, rojo, blanco});
        s.FillRect(plat::Rect{0, 0, 10, 9}, azul);
    }
    return s;
}

plat::Surface PintarMecanicosMuestra(plat::Color mono) {
    plat::Surface s(32, 160, 32);
    s.FillRect(s.Bounds(), ColorClave);
    Lienzo l(s, ColorClave);
    const plat::Color casco = plat::MakeColor(240, 240, 240);
    // Five frames: the crew closes in on the car and steps back.
    for (int f = 0; f < 5; ++f) {
        // d runs 9, 7.5, 6, 7.5, 9, so the crew is closest in the middle frame and the last frame
        // equals the first. Even at 9, with a radius of 3, the figures stay inside their 32-pixel
        // frame and none spills into the next.
        const double oy = f * 32, d = 6 + 1.5 * std::abs(2 - f);
        for (auto [x, y] : {std::pair{16 - d, 9.0}, {16 + d, 9.0}, {16 - d, 23.0}, {16 + d, 23.0}}) {
            l.Elipse(x, oy + y, 3, 3, mono);
            l.Elipse(x, oy + y, 1.5, 1.5, casco);
        }
    }
    return s;
}

plat::Surface PintarCocheEquipo(plat::Color principal, plat::Color secundario) {
    plat::Surface s = PintarCoche();
    const plat::Color rojo = plat::MakeColor(205, 18, 28), oscuro = plat::MakeColor(120, 8, 14);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            // c is read once before either test, so a principal equal to oscuro is not recoloured
            // again by the second one. Only exact matches change; any other shade stays as it is.
            const plat::Color c = s.ColorAt(x, y);
            if (c == rojo) s.SetColor(x, y, principal);
            if (c == oscuro) s.SetColor(x, y, secundario);
        }
    return s;
}

std::string OndaMuestra(double frecuencia, double ruido, int milisegundos) {
    // 400 ms gives 8820 samples. The product is computed in int, which holds up to about 97
    // seconds.
    const int hz = 22050, n = hz * milisegundos / 1000;
    std::string datos;
    uint32_t semilla = 12345;
    for (int i = 0; i < n; ++i) {
        semilla = semilla * 134775813u + 1;
        // The top 16 bits, 0 to 65535, map to -1 up to just under 1 before ruido scales them.
        const double r = (static_cast<double>(semilla >> 16) / 32768.0 - 1.0) * ruido;
        const double v = 0.4 * std::sin(2 * std::numbers::pi * frecuencia * i / hz) + r;
        // Tone and noise can pass 1 together (0.4 + 0.8 for the gravel sound); clamping first
        // keeps the sample within 20000 either way, which fits 16 bits.
        const auto m = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 20000));
        // Low byte first, as WAV wants, whatever the host's byte order.
        datos += static_cast<char>(m & 0xFF);
        datos += static_cast<char>((m >> 8) & 0xFF);
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The 36 counts what follows the size field before the samples: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data header. For 400 ms, 17640 bytes of samples give 17676.
    return "RIFF" + u32(36 + static_cast<uint32_t>(datos.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(hz) +
           u32(hz * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(datos.size())) + datos;
}

bool GenerarPerfiles(const plat::BaseFolder& base, std::string& error) {
    for (const Equipo& e : kEquipos)
        if (!EscribirBmp(base, std::string("Coches/") + e.coche, PintarCocheEquipo(e.principal, e.secundario), error))
            return false;
    if (!EscribirBmp(base, "Mecanicos/f1-rojo-brakkon.bmp", PintarMecanicosMuestra(plat::MakeColor(200, 20, 30)), error) ||
        !EscribirBmp(base, "Mecanicos/f1-azul-brakkon.bmp", PintarMecanicosMuestra(plat::MakeColor(30, 60, 170)), error))
        return false;
    for (const std::string& p : PaisesMuestra()) {
        const plat::Surface bandera = PintarBanderaPais(p);
        const std::string gif = CodificarGif(bandera);
        if (gif.empty() || !Escribir(base, "Paises/" + p + ".gif", gif, error)) {
            // A failed write has already set error; an empty one here means the encoder returned
            // nothing. This relies on the caller passing error in empty.
            if (error.empty()) error = "cannot encode the flag " + p;
            return false;
        }
        if (!EscribirBmp(base, "Graficos/Paises/" + p + ".bmp", bandera, error)) return false;
    }
    const struct {
        const char* rel;
        double frecuencia, ruido;
    } ondas[] = {
        {"Sonidos/Motor/V8.wav", 180, 0.05},      {"Sonidos/Motor/V10.wav", 260, 0.05},
        {"Sonidos/Derrape/Chirrido.wav", 1200, 0.2}, {"Sonidos/Golpe/Seco.wav", 90, 0.6},
        {"Sonidos/Hierba/Cesped.wav", 60, 0.5},   {"Sonidos/Arena/Grava.wav", 40, 0.8},
    };
    for (const auto& o : ondas)
        if (!Escribir(base, o.rel, OndaMuestra(o.frecuencia, o.ruido, 400), error)) return false;

    if (!EscribirPerfil(base, std::string("Jugadores/") + JugadorMuestra + ".ini", [](plat::IniFile& ini) {
            ini.WriteString("Perfil", "ImagenCoche", kEquipos[2].coche);
            ini.WriteString("Perfil", "ImagenMecanicos", "f1-azul-brakkon.bmp");
            ini.WriteString("Perfil", "Pais", "es");
            ini.WriteString("Perfil", "Escuderia", "Brakkon");
            ini.WriteString("Perfil", "Siglas", "PIL");
            ini.WriteString("Perfil", "Numero", "7");
            ini.WriteString("Perfil", "SonidoMotor", "V10.wav");
        }, error))
        return false;
    for (const Bot& b : kBots) {
        const Equipo& e = kEquipos[b.equipo];
        const std::string rel = std::string("Bots/") + CategoriaBotsMuestra + "/" + b.nombre + ".ini";
        // Taken before EscribirPerfil, since afterwards the file exists either way; only profiles
        // that were already there need their style checked.
        const bool existia = base.FileExists(rel);
        if (!EscribirPerfil(base, rel, [&](plat::IniFile& ini) {
                ini.WriteString("Perfil", "ImagenCoche", e.coche);
                // Odd teams get the blue crew and V8, even ones the red crew and V10: HAMILTO,
                // team 1, gets blue and V8.
                ini.WriteString("Perfil", "ImagenMecanicos", b.equipo % 2 ? "f1-azul-brakkon.bmp" : "f1-rojo-brakkon.bmp");
                ini.WriteString("Perfil", "Pais", b.pais);
                ini.WriteString("Perfil", "Escuderia", e.escuderia);
                ini.WriteString("Perfil", "Siglas", std::string(b.nombre).substr(0, 3));
                ini.WriteInteger("Perfil", "Numero", b.numero);
                ini.WriteString("Perfil", "SonidoMotor", b.equipo % 2 ? "V8.wav" : "V10.wav");
                EscribirEstilo(ini, b);
            }, error))
            return false;
        if (existia && !ReponerEstilo(base, rel, b)) {
            error = "cannot write " + rel;
            return false;
        }
    }
    // The catalogues are scanned again at the next start.
    for (const char* indice : {"IndiceCircuitos", "IndiceCoches", "IndiceMecanicos", "IndiceBanderas"})
        base.DeleteFile(indice);
    return true;
}

}  // namespace generador
