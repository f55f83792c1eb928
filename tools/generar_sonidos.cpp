/*
 * Fills a data folder with synthesized WAV files and a music list, writing only what is absent. A
 * sound is a function of time handed to Sintetizar, and Escribir runs its generator only when the
 * file is missing. GenerarSonidos writes the car sounds, then the cues, offering the spoken ones
 * to espeak-ng first; GenerarMusica writes the tracks, then their list. The first failed write
 * ends the run with its path in error and leaves earlier files in place.
 */
#include "tools/generar_sonidos.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <functional>
#include <map>

#include "platform/sound/wave.h"
#include "tools/sintesis.h"

extern char** environ;

namespace generador {

namespace {

constexpr double kDosPi = 6.283185307179586;

double Seno(double f, double t) { return std::sin(kDosPi * f * t); }

// An engine note: 150 Hz at the file's own rate with its harmonics, a whole
// number of cycles in one second so it loops without a click. The car plays
// it at 1.5 x the engine speed in Hz, so the note rises and falls with revs.
plat::Wave Motor(double base, uint32_t semilla) {
    Ruido r(semilla, 0.9);
    // base has to be even, because of the base / 2 term: 150 gives 75 full cycles in the second,
    // while 151 would give 75.5 and break the loop.
    return Sintetizar(1.0, 6500, [&](double t) {
        return Seno(base, t) + 0.5 * Seno(2 * base, t) + 0.3 * Seno(3 * base, t) + 0.15 * Seno(4 * base, t) +
               0.3 * Seno(base / 2, t) + 0.05 * r();
    });
}

// Noise for loops. With modulacion above 0 the level swings between 0.2 and 1.0 that many times a
// second; 0 keeps it steady. Callers keep segundos x modulacion whole, as in 2.0 x 0.5 = 1, so the
// swell joins up at the loop point.
plat::Wave Bucle(double segundos, int pico, uint32_t semilla, double suavizado, double modulacion) {
    Ruido r(semilla, suavizado);
    return Sintetizar(segundos, pico, [&](double t) {
        const double m = modulacion > 0 ? 0.6 + 0.4 * Seno(modulacion, t) : 1;
        return r() * m;
    });
}

plat::Wave Golpe(double f, double segundos, int pico, uint32_t semilla) {
    Ruido r(semilla, 0.5);
    return Sintetizar(segundos, pico, [&](double t) {
        // The level halves about every 0.05 s, so a 0.3 s hit is down to about 1.5% at its end.
        // With f = 0 only the noise is left.
        const double e = std::exp(-t * 14);
        return e * (Seno(f, t) + 0.4 * r()) * Envolvente(t, segundos, 0.003, 0.02);
    });
}

plat::Wave Chirrido(double segundos, int pico, uint32_t semilla) {
    Ruido r(semilla, 0.3);
    return Sintetizar(segundos, pico, [&](double t) {
        return (0.6 * Seno(1100 + 40 * Seno(7, t), t) + 0.4 * r()) * Envolvente(t, segundos, 0.01, 0.04);
    });
}

plat::Wave Cambio(double desde, double hasta) {
    return Sintetizar(0.08, 2500, [&](double t) {
        // f moves in a straight line over the 0.08 s: 900 to 500 passes 700 halfway. The length is
        // written in three lines that must change together.
        const double f = desde + (hasta - desde) * t / 0.08;
        return Seno(f, t) * Envolvente(t, 0.08, 0.004, 0.03);
    });
}

// A short two-note chime for a cue, its notes from the cue's number.
plat::Wave Aviso(int n) {
    // n % 12 counts semitones above 440 Hz and the second note is a fifth higher: n = 5 gives
    // about 587 Hz, then 881 Hz. Cues twelve apart share a chime.
    const double a = 440 * std::pow(2.0, (n % 12) / 12.0), b = a * 1.5;
    return Sintetizar(0.3, 4500, [&](double t) {
        const double f = t < 0.15 ? a : b;
        return (Seno(f, t) + 0.2 * Seno(2 * f, t)) * Envolvente(t, 0.3, 0.01, 0.1);
    });
}

// Cue names are CamelCase Spanish words: "UltimaVuelta" is said "Ultima vuelta".
std::string Frase(const std::string& nombre) {
    std::string s;
    for (char c : nombre) {
        // Initials are split too: "DRSDisponible" becomes "D R S Disponible". The empty test
        // avoids a leading space.
        if (!s.empty() && c >= 'A' && c <= 'Z') s += ' ';
        s += c;
    }
    return s;
}

// espeak-ng, run with an argument list; false when it is missing or fails.
bool Hablar(const std::filesystem::path& fichero, const std::string& texto) {
    std::vector<std::string> args = {"espeak-ng", "-v", "es", "-s", "150", "-w", fichero.string(), texto};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change before the spawn. No shell is
    // involved, so spaces in the path or text need no quoting.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int estado = 0;
    // A missing program can also show up here, as exit status 127, instead of as an error from the
    // spawn.
    if (waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return false;
    plat::Wave w;
    return plat::LoadWave(fichero, w) && !w.Empty();
}

// The 52 named effects of the main list, in their order.
const char* const kEfectos[] = {
    "Sirena", "Chat", "Error", "JugadorEntra", "JugadorSale", "PasoPorMeta", "EnBox", "UltimaVuelta", "Victoria",
    "Record", "CasiSinCombustible", "Descalificacion", "DireccionEquivocada", "Pole", "SinCombustible",
    "UltimaVueltaClasificacion", "VueltaRapida", "SegundaPosicion", "TerceraPosicion", "Practicas", "Clasificacion",
    "Carrera", "Contrareloj", "RecordPersonal", "EntraEnBox", "BanderaNegra", "Empuja", "MotorRemotos",
    "LluviaAmbiente", "Ambiente", "Alcanzando", "ApuntoDeLlover", "BanderaAmarilla", "BanderaAzul", "MejorParcial",
    "RecortandoTiempo", "RuedasLluvia", "Secandose", "FinTiempo", "DRSDisponible", "UtilizaDRS", "Sobrecalentando",
    "NeumaticosDegradados", "PrevisionLluvia", "DriveThrough", "UltVueltaDriveThrough", "NeumaticosSucios", "Kers",
    "MotorRoto", "AhorraCombustible", "NeumaticosFrios", "Faster"};

// Effects that are sounds rather than spoken words.
bool EsSonido(const std::string& n) {
    // These names must match kEfectos letter for letter; one that does not is treated as a spoken
    // cue.
    return n == "Sirena" || n == "Chat" || n == "Error" || n == "JugadorEntra" || n == "JugadorSale" ||
           n == "PasoPorMeta" || n == "MotorRemotos" || n == "LluviaAmbiente" || n == "Ambiente" ||
           n == "FinTiempo" || n == "EnBox";
}

// Names without a sound of their own end in Aviso, whose notes depend on i, so moving an entry in
// kEfectos changes its chime.
plat::Wave Efecto(int i, const std::string& n) {
    if (n == "MotorRemotos") return Motor(150, 41);
    if (n == "LluviaAmbiente") return Bucle(2.0, 2500, 42, 0.6, 0);
    if (n == "Ambiente") return Bucle(2.0, 1500, 43, 0.95, 0.5);
    if (n == "Sirena" || n == "FinTiempo")
        return Sintetizar(1.0, 4000, [](double t) { return Seno(600 + 200 * Seno(1.5, t), t) * Envolvente(t, 1, 0.05, 0.2); });
    return Aviso(i);
}

using Fabrica = std::function<plat::Wave()>;

// The car sounds under their default profile names.
const std::vector<std::pair<std::string, Fabrica>>& SonidosCoche() {
    // Built once. The lambdas put off the synthesis until Escribir asks for it, and each noise has
    // its own seed so that no two are alike.
    static const std::vector<std::pair<std::string, Fabrica>> s = {
        {"Sonidos/Motor/Motor.wav", [] { return Motor(150, 1); }},
        {"Sonidos/Derrape/Derrape.wav", [] { return Chirrido(0.12, 2500, 2); }},
        {"Sonidos/Derrape/DerrapeLluvia.wav", [] { return Golpe(0, 0.12, 2000, 3); }},
        {"Sonidos/Golpe/Golpe.wav", [] { return Golpe(70, 0.3, 9000, 4); }},
        {"Sonidos/Hierba/Hierba.wav", [] { return Bucle(1.0, 3000, 5, 0.7, 0); }},
        {"Sonidos/Arena/Arena.wav", [] { return Bucle(1.0, 3000, 6, 0.3, 35); }},
        {"Sonidos/Piano.wav",
         [] { return Sintetizar(0.5, 4000, [](double t) { return std::tanh(4 * Seno(40, t)); }); }},
        {"Sonidos/Reducir.wav", [] { return Bucle(1.0, 2500, 7, 0.85, 25); }},
        {"Sonidos/SubirMarcha.wav", [] { return Cambio(900, 500); }},
        {"Sonidos/BajarMarcha.wav", [] { return Cambio(400, 700); }},
        {"Sonidos/Nieve.wav", [] { return Bucle(1.0, 2500, 8, 0.5, 12); }},
        {"Sonidos/Agua.wav", [] { return Bucle(1.0, 2500, 9, 0.2, 6); }},
        {"Sonidos/Barro.wav", [] { return Bucle(1.0, 3000, 10, 0.9, 8); }},
        {"Sonidos/Lluvia.wav", [] { return Bucle(1.0, 2500, 11, 0.1, 0); }},
        {"Sonidos/Bolardo.wav", [] { return Golpe(180, 0.15, 6000, 12); }},
    };
    return s;
}

bool Escribir(const plat::BaseFolder& base, const std::string& rel, const Fabrica& f, std::string& error) {
    // An existing file counts as success, and f is not called.
    if (base.FileExists(rel)) return true;
    const auto carpeta = std::filesystem::path(rel).parent_path().string();
    if (!base.CreateFolder(carpeta) || !plat::SaveWave(base.PathFor(rel), f())) {
        error = "cannot write " + rel;
        return false;
    }
    return true;
}

// A loop of four bars on a chord progression: soft pad, bass and arpeggio.
plat::Wave Pista(double tonica, double pulsos, const std::vector<int>& acordes, uint32_t semilla) {
    // Four beats to the bar: 96 beats a minute gives 2.5 s, so four chords last 10 s.
    const double compas = 4 * 60.0 / pulsos;
    const double dur = compas * static_cast<double>(acordes.size());
    Ruido r(semilla, 0.99);
    return Sintetizar(dur, 5500, [&, compas, dur](double t) {
        // The clamp keeps a t that rounds up to the very end on the last chord. acordes must not
        // be empty, or size() - 1 wraps round.
        const size_t k = std::min(acordes.size() - 1, static_cast<size_t>(t / compas));
        // Chords are semitones above the tonic: 7 over 220 Hz puts the root near 329.6 Hz.
        const double raiz = tonica * std::pow(2.0, acordes[k] / 12.0);
        const double tc = std::fmod(t, compas);
        double s = 0;
        for (double intervalo : {0.0, 4.0, 7.0}) s += 0.25 * Seno(raiz * std::pow(2.0, intervalo / 12.0), t);
        s += 0.35 * Seno(raiz / 2, t) * Envolvente(std::fmod(tc, compas / 2), compas / 2, 0.01, compas / 4);
        const double paso = compas / 8;
        const int nota = static_cast<int>(tc / paso);
        const double arpegio[] = {0, 4, 7, 12, 7, 4, 0, 7};
        // Eight notes to the bar, an octave above the root; % 8 keeps a rounded-up index inside
        // arpegio.
        s += 0.2 * Seno(raiz * 2 * std::pow(2.0, arpegio[nota % 8] / 12.0), t) *
             Envolvente(std::fmod(tc, paso), paso, 0.005, paso * 0.7);
        return (s + 0.01 * r()) * Envolvente(t, dur, 0.02, 0.02);
    });
}

// tonica is in Hz, pulsos in beats a minute, and acordes holds one semitone offset per bar.
struct Tema {
    const char* nombre;
    double tonica, pulsos;
    std::vector<int> acordes;
};

const std::vector<Tema>& Temas() {
    static const std::vector<Tema> t = {
        {"TITLE", 220.0, 96, {0, 7, 9, 5}},    {"MENU", 196.0, 100, {0, 5, 7, 5}},
        {"endurance", 174.6, 120, {0, 3, 5, 7}}, {"stock", 207.7, 128, {0, 5, 0, 7}},
        {"rally", 233.1, 132, {0, 10, 8, 7}},  {"f1", 246.9, 136, {0, 7, 9, 5}},
        {"f3000", 185.0, 124, {0, 9, 5, 7}},
    };
    return t;
}

}  // namespace

// Builds the same paths in the same order as GenerarSonidos, so the two must change together.
std::vector<std::string> SonidosMuestra() {
    std::vector<std::string> r;
    for (const auto& s : SonidosCoche()) r.push_back(s.first);
    for (const char* e : kEfectos) r.push_back(std::string("Sonidos/") + e + ".wav");
    return r;
}

bool GenerarSonidos(const plat::BaseFolder& base, const OpcionesSonidos& opciones, std::string& error) {
    for (const auto& [rel, fabrica] : SonidosCoche())
        if (!Escribir(base, rel, fabrica, error)) return false;
    for (int i = 0; i < static_cast<int>(std::size(kEfectos)); ++i) {
        const std::string n = kEfectos[i];
        const std::string rel = "Sonidos/" + n + ".wav";
        // Tested before speaking, because Hablar would write over the player's own file.
        if (base.FileExists(rel)) continue;
        if (opciones.Voces && !EsSonido(n) && base.CreateFolder("Sonidos") && Hablar(base.PathFor(rel), Frase(n)))
            continue;
        if (!Escribir(base, rel, [i, n] { return Efecto(i, n); }, error)) return false;
    }
    return true;
}

std::vector<std::string> MusicasMuestra() {
    std::vector<std::string> r;
    for (const Tema& t : Temas()) r.push_back(std::string(t.nombre));
    return r;
}

bool GenerarMusica(const plat::BaseFolder& base, std::string& error) {
    std::string lista;
    for (const Tema& t : Temas()) {
        const std::string fichero = std::string(t.nombre) + ".wav";
        if (!Escribir(base, "Musica/" + fichero,
                      [&t] { return Pista(t.tonica, t.pulsos, t.acordes, static_cast<uint32_t>(t.tonica)); }, error))
            return false;
        lista += "[" + std::string(t.nombre) + "]\r\nFichero=" + fichero + "\r\n";
    }
    // An existing list is kept whole, so a track added to Temas does not reach it.
    if (base.FileExists("Musica/Musicas.ini")) return true;
    // The folder exists by now: Escribir has either made it or found a track inside.
    if (!plat::WriteFileAtomic(base.PathFor("Musica/Musicas.ini"), lista)) {
        error = "cannot write Musica/Musicas.ini";
        return false;
    }
    return true;
}

}  // namespace generador
