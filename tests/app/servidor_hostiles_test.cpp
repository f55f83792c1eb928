// A dedicated server (brakkon -SERVER on the tests' clock) against peers
// that speak the game by hand from this test over raw links, as a program
// written to cheat would, beside the honest rows of the same acts:
//   - records set online, then laps under the floor the circuit was
//     installed with, in the next weekend, the next game and after the
//     server was started again;
//   - one program describing more cars than its players drive while a
//     real client joins;
//   - a name long enough to fill the operator's screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/tipos.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/ini_file.h"
#include "tests/app/servidor_programa.h"
#include "tests/engine/parrilla_cercana.h"
#include "tools/inundacion/multitud.h"

namespace servidor_hostiles {

namespace fs = std::filesystem;
using pruebas::Proceso;
using servidor_prueba::kFotogramaMs;
using servidor_prueba::kMinuto;
using servidor_prueba::kSegundo;
using servidor_prueba::Partida;

std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }
double Dias(double segundos) { return segundos / 86400.0; }
double Segundos(double dias) { return dias * 86400.0; }

// The sessions of the tests' servers: twenty minutes of practice, a race
// of one lap whose grid waits a minute, no finish period.
const char* const kSesiones =
    "[Perfil01]\nNombreCircuito=Brakkonring\nMinutosPractica=20\nMinutosClasificacion=20\n"
    "MinutosInicioCarrera=1\nMinutosFinCarrera=0\nVueltasCarrera=1\n";

// A car described as the game's client describes one (sub-frame 12): no
// laps, no times, a human of team `equipo`, and its driver's data.
std::string Descripcion(int coche, int equipo, const std::string& nombre) {
    std::string t = C(12) + C(coche) + "0" + C(0) + C(0);
    for (int i = 0; i < 3; ++i) t += CodificarTiempo(SinTiempo);
    t += C(equipo) + "1.12C" + std::string(64, '0');
    for (int i = 0; i < 3; ++i) t += CodificarTiempo(SinTiempo);
    t += C(0) + C(0) + C(0) + C(0) + "N" + C(0);
    return t + nombre + "\xC7\xC7&&ES07ABCBmotor.wav==EQUIPO||coche.bmp$$mecanicos.bmp@@";
}

// A program that speaks the game by hand on a raw link to the server: it
// greets, asks for race numbers, describes, places, moves and times its
// cars as it chooses to tell them. Every wait steps the server's clock,
// and the link is kept alive as the transport keeps its own.
class Par {
public:
    Par(Partida& p, const TCircuito& circuito, const std::string& origen)
        : p_(p), circuito_(circuito), link_(origen, p.puerto) {}

    // Hello (241) and the server's welcome: its team id, 0 when none came.
    int Saludar(const std::string& nombre) {
        link_.Enviar(C(241) + C(0) + C(0) + nombre);
        std::string bienvenida;
        Pasos([&] { return !(bienvenida = link_.Con(241)).empty(); }, 5 * kSegundo);
        return equipo_ = bienvenida.size() > 1 ? DecodificarByte(bienvenida[1]) : 0;
    }
    // A race number asked for (111) and the answer to this very request
    // (112): the number, or -1 when it was refused or none came.
    int Numero(const std::string& nombre) {
        link_.Enviar(C(111) + nombre);
        const size_t orden = ++link_.numerosPedidos;
        std::string numero;
        Pasos([&] {
            link_.Leer();
            size_t n = 0;
            for (const std::string& t : link_.recibidas)
                if (!t.empty() && DecodificarByte(t[0]) == 112 && ++n == orden) numero = t;
            return !numero.empty();
        }, 5 * kSegundo);
        return numero.size() >= 3 ? DecodificarByte(numero[1]) : -1;
    }
    // A car described under a number the server gave; the number (0: none given).
    int Describir(const std::string& nombre) {
        const int coche = Numero(nombre);
        if (coche < 1) return 0;
        link_.Enviar(Descripcion(coche, equipo_, nombre));
        // Handled once the next request is answered.
        Numero("MARCA");
        return coche;
    }
    // The car put on a place the game puts one (sub-frame 5), with the
    // top speed of the reference lap, heading 0.
    void Colocar(int coche, double x, double y, int tope) {
        link_.Enviar(C(5) + C(coche) + C(tope % 250) + C(tope / 250) + C(0) + Posicion(x, y) + C(40) + C(0) + C(0));
    }
    // A short movement (sub-frame 2) to a place.
    void Mover(int coche, double x, double y) { link_.Enviar(C(2) + C(coche) + Posicion(x, y)); }
    // A claim (sub-frame 7): a line of kind `tipo` (0 the finish, 1 and 2 the splits) on lap `vuelta`.
    void Reclamar(int coche, int tipo, int vuelta, double tiempo) {
        link_.Enviar(C(7) + C(coche) + C(tipo) + C(vuelta) + CodificarTiempo(tiempo) + CodificarTiempo(0) + C(120));
    }
    // The messages the server sent this program that begin with a
    // sub-frame of kind `subtrama` about car `coche`.
    std::vector<std::string> Recibidas(int subtrama, int coche) {
        link_.Leer();
        std::vector<std::string> r;
        for (const std::string& m : link_.recibidas)
            if (m.size() >= 2 && DecodificarByte(m[0]) == subtrama && DecodificarByte(m[1]) == coche) r.push_back(m);
        return r;
    }
    // What the server told everybody of the car's lines (its echo of sub-frame
    // 7), kind `tipo`: the times it took, no time for a line taken untimed.
    std::vector<double> Ecos(int coche, int tipo) {
        std::vector<double> r;
        for (const std::string& m : Recibidas(7, coche))
            if (m.size() >= 10 && DecodificarByte(m[2]) == tipo) r.push_back(DecodificarTiempo(m.substr(4, 3)));
        return r;
    }
    // Server frames until `hecho` (at most `fotogramas`), the link kept alive.
    bool Pasos(const std::function<bool()>& hecho, int fotogramas) {
        for (int i = 0; i < fotogramas; ++i) {
            if (hecho()) return true;
            Pasos(1);
        }
        return hecho();
    }
    void Pasos(int fotogramas) {
        for (int i = 0; i < fotogramas; ++i) {
            if (++silencio_ >= 2 * kSegundo) {
                silencio_ = 0;
                link_.Enviar(C(243) + "*");
            }
            ASSERT_TRUE(p_.reloj.Pasos(1));
        }
    }
    bool Abierto() { return link_.Leer(); }
    int Equipo() const { return equipo_; }

private:
    std::string Posicion(double x, double y) const { return CodificarPosicion(x, y, circuito_.Ancho, circuito_.Alto); }

    Partida& p_;
    const TCircuito& circuito_;
    inundacion::Crudo link_;
    int equipo_ = 0;
    int silencio_ = 0;
};

// The sample circuit as the server's folder holds it, and its reference
// lap: what a peer here drives by hand, at a pace of its choosing, its
// positions every few frames and each line claimed as it passes it.
class Vueltas {
public:
    explicit Vueltas(const fs::path& base) {
        TEntornoCircuito entorno;
        entorno.Base = plat::BaseFolder(base);
        circuito = std::make_unique<TCircuito>("Brakkonring", entorno);
        LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, referencia, nullptr, entorno.Base);
    }
    double Referencia() const { return Segundos(referencia.Tiempo); }

    // The peer's car placed on the grid slot nearest the reference lap two
    // seconds before the line, and driven there.
    void Situar(Par& par, int coche) {
        const std::string& f = Fotograma(-2, 1);
        const PuntoSalida sitio = ParrillaCercana(*circuito, FotogramaX(f), FotogramaY(f));
        par.Colocar(coche, sitio.X, sitio.Y, referencia.VelocidadTope);
        par.Pasos(kSegundo);
        par.Mover(coche, FotogramaX(f), FotogramaY(f));
        par.Pasos(kFotogramasPaso);
    }
    // The lap from two seconds before the line: the line passed in
    // silence, then the lap driven at `ritmo` of the reference, each line
    // claimed as it is passed with the time it took at that pace.
    void Vuelta(Par& par, int coche, double ritmo) {
        const double lineas[3] = {Segundos(referencia.Parcial1) * ritmo, Segundos(referencia.Parcial2) * ritmo,
                                  Referencia() * ritmo};
        const double paso = kFotogramasPaso * kFotogramaMs / 1000.0;
        int siguiente = 0;
        for (double t = -2 + paso; siguiente < 3; t += paso) {
            par.Pasos(kFotogramasPaso);
            const std::string& f = Fotograma(t, t < 0 ? 1 : ritmo);
            par.Mover(coche, FotogramaX(f), FotogramaY(f));
            if (t + 1e-9 >= lineas[siguiente]) {
                par.Reclamar(coche, siguiente == 2 ? 0 : siguiente + 1, 1, Dias(lineas[siguiente]));
                ++siguiente;
            }
        }
        par.Pasos(kFotogramasPaso);
    }

    std::unique_ptr<TCircuito> circuito;
    TDatosFantasma referencia;

private:
    // Frames between two positions: about half a second, whole frames so
    // that the server's clock sees the lap last what the claims say.
    static constexpr int kFotogramasPaso = 16;
    // The reference lap's frame `segundos` into a lap driven at `ritmo`
    // (before 0: the end of the lap before).
    const std::string& Fotograma(double segundos, double ritmo) const {
        const auto n = static_cast<long>(referencia.Fotogramas.size());
        long i = std::lround(segundos * 1000 / ritmo / referencia.Precision);
        i = ((i % n) + n) % n;
        return referencia.Fotogramas[static_cast<size_t>(i)];
    }
};

// ---- Records set online and the floor of a lap ----

// The server's circuit, installed with a record far slower than its
// reference lap, and with neither a ghost lap nor an AI lap (a server
// needs neither): the floor of a lap is a share of that record alone.
class Suelo : public ::testing::Test {
protected:
    // The record the circuit came with, as a share of the reference lap.
    static constexpr double kInstalado = 1.4;
    // A record set here: slower than the reference, above the floor.
    static constexpr double kRecord = 1.1;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Instalar(kInstalado, true, false));
        // The floor falls between the two laps this test drives.
        ASSERT_GT(0.75 * kInstalado, 1.0 + 2.0 / vueltas->Referencia());
        ASSERT_LE(0.75 * kRecord, 1.0);
    }
    // The program folder, its circuit's file holding a record of `record`
    // reference laps (below 0: seconds), and `clave`: the installed record's key beside it at
    // the same time; `conVueltas`: the AI lap and the reference ghost kept.
    void Instalar(double record, bool clave, bool conVueltas) {
        ASSERT_NO_FATAL_FAILURE(p.Preparar(kSesiones));
        vueltas = std::make_unique<Vueltas>(p.base.path());
        ASSERT_GT(vueltas->Referencia(), 20) << "the sample circuit's reference lap";
        ASSERT_GT(vueltas->referencia.Fotogramas.size(), 100u);
        plat::IniFile info(Info());
        const double instalado = Dias(record > 0 ? record * vueltas->Referencia() : -record);
        info.WriteFloat("VueltaRapida", "Tiempo", instalado);
        if (clave) info.WriteFloat("VueltaRapida", "TiempoInstalado", instalado);
        else info.DeleteKey("VueltaRapida", "TiempoInstalado");
        if (conVueltas) {
            ASSERT_TRUE(info.UpdateFile());
            return;
        }
        info.WriteString("Fantasma", "Nombre", "");
        info.WriteString("IA", "Nombre", "");
        ASSERT_TRUE(info.UpdateFile());
        for (const fs::path& f : {p.base.path() / "VueltasFantasma" / "Brakkonring" / vueltas->circuito->NombreFantasma,
                                  p.base.path() / "Circuitos" / "Brakkonring" / vueltas->circuito->NombreIA})
            ASSERT_TRUE(fs::remove(f)) << f;
    }
    fs::path Info() const { return p.base.path() / "Circuitos" / "Brakkonring" / "Info.ini"; }
    // The record the circuit's file holds: time (s) and holder.
    std::pair<double, std::string> RecordGuardado() const {
        const plat::IniFile info(Info());
        return {Segundos(info.ReadFloat("VueltaRapida", "Tiempo", 0)), info.ReadString("VueltaRapida", "Autor", "")};
    }
    // A new peer's car in the game, two seconds before the line.
    int Entrar(std::unique_ptr<Par>& par, const std::string& origen) {
        par = std::make_unique<Par>(p, *vueltas->circuito, origen);
        if (par->Saludar("FORJA") < 1) return 0;
        const int coche = par->Describir("FORJA");
        if (coche > 0) vueltas->Situar(*par, coche);
        return coche;
    }
    // A lap driven at `ritmo` of the reference: what the server took of its
    // two splits and its line.
    struct Tomado {
        size_t parciales;
        std::vector<double> meta;
    };
    Tomado Vuelta(Par& par, int coche, double ritmo) {
        const size_t antes = par.Ecos(coche, 1).size() + par.Ecos(coche, 2).size();
        const size_t metas = par.Ecos(coche, 0).size();
        vueltas->Vuelta(par, coche, ritmo);
        std::vector<double> meta = par.Ecos(coche, 0);
        meta.erase(meta.begin(), meta.begin() + static_cast<long>(metas));
        for (double& t : meta) t = t < LimiteTiempoValido ? Segundos(t) : -1;
        return {par.Ecos(coche, 1).size() + par.Ecos(coche, 2).size() - antes, meta};
    }
    // The record lap: both splits and the line timed at its pace.
    void RecordEnLinea(Par& par, int coche) {
        const Tomado r = Vuelta(par, coche, kRecord);
        EXPECT_EQ(r.parciales, 2u);
        ASSERT_EQ(r.meta.size(), 1u);
        EXPECT_NEAR(r.meta[0], kRecord * vueltas->Referencia(), 0.01) << "an honest record, timed";
    }
    // A lap at the reference pace: a quarter above the record set online,
    // under the floor the circuit was installed with. Its splits are taken;
    // its line is not timed.
    void BajoElSuelo(Par& par, int coche, const char* donde) {
        SCOPED_TRACE(donde);
        const Tomado r = Vuelta(par, coche, 1.0);
        EXPECT_EQ(r.parciales, 2u) << "the lap was driven through its splits";
        for (double t : r.meta) EXPECT_LT(t, 0) << "a lap under the installed floor was timed: " << t << " s";
    }

    Partida p;
    std::unique_ptr<Vueltas> vueltas;
};

// Two weekends of one server, the circuit kept in memory between them: the
// record a peer set in the first is the circuit's record from then on, and
// the second weekend's floor is still the installed one.
TEST_F(Suelo, ARecordSetInOneWeekendDoesNotLowerTheNextWeekendsFloor) {
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    std::unique_ptr<Par> par;
    int coche = Entrar(par, "127.0.0.2");
    ASSERT_GT(coche, 0) << s.Salida();
    ASSERT_NO_FATAL_FAILURE(RecordEnLinea(*par, coche));

    // The race, which nobody takes: called off after its grid minute, and
    // the next weekend starts on the same circuit.
    size_t desde = p.Leido();
    s.Orden("carrera");
    ASSERT_TRUE(p.Dice("| conectado | Carrera", desde, kMinuto)) << s.Salida();
    ASSERT_TRUE(par->Pasos([&] { return s.Salida().find("| conectado | Practicas", desde) != std::string::npos; },
                           3 * kMinuto))
        << s.Salida().substr(desde);
    ASSERT_TRUE(par->Abierto());
    vueltas->Situar(*par, coche);
    BajoElSuelo(*par, coche, "the next weekend");
    desde = p.Leido();
    s.Orden("conectar");
    ASSERT_TRUE(p.Dice("| desconectado", desde, kMinuto)) << s.Salida().substr(desde);
    p.Cerrar();
    // The record set online is kept with the circuit.
    const auto [tiempo, autor] = RecordGuardado();
    EXPECT_NEAR(tiempo, kRecord * vueltas->Referencia(), 0.01);
    EXPECT_EQ(autor, "FORJA");
}

// The record a peer set in one game goes into the circuit's file as the
// game is left; the server's next game, and the server started again, read
// it back as the circuit's record and hold a lap to the floor the circuit
// was installed with all the same.
TEST_F(Suelo, ARecordKeptWithTheCircuitDoesNotLowerTheFloorOfTheNextGameNorAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    std::unique_ptr<Par> par;
    int coche = Entrar(par, "127.0.0.2");
    ASSERT_GT(coche, 0) << p.Servidor().Salida();
    ASSERT_NO_FATAL_FAILURE(RecordEnLinea(*par, coche));
    size_t desde = p.Leido();
    p.Servidor().Orden("conectar");
    ASSERT_TRUE(p.Dice("| desconectado", desde, kMinuto)) << p.Servidor().Salida().substr(desde);
    auto [tiempo, autor] = RecordGuardado();
    EXPECT_NEAR(tiempo, kRecord * vueltas->Referencia(), 0.01) << "the record set online, kept with the circuit";
    EXPECT_EQ(autor, "FORJA");

    desde = p.Leido();
    p.Servidor().Orden("conectar");
    ASSERT_TRUE(p.Dice("| conectado | Practicas", desde, kMinuto)) << p.Servidor().Salida().substr(desde);
    coche = Entrar(par, "127.0.0.3");
    ASSERT_GT(coche, 0) << p.Servidor().Salida().substr(desde);
    BajoElSuelo(*par, coche, "the next game");

    p.Cerrar();
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    coche = Entrar(par, "127.0.0.4");
    ASSERT_GT(coche, 0) << p.Servidor().Salida();
    BajoElSuelo(*par, coche, "the server started again");
    p.Cerrar();
    std::tie(tiempo, autor) = RecordGuardado();
    EXPECT_NEAR(tiempo, kRecord * vueltas->Referencia(), 0.01);
    EXPECT_EQ(autor, "FORJA");
}

// A circuit's file as it reaches the server: the record the circuit was
// installed with is the one its file names as such (`TiempoInstalado`); a
// file without that key (an older program's, one copied from another
// player) brings a record nobody installed. Its floor's base is then the
// AI lap and the reference ghost alone, and the server's write as it leaves
// the game makes no installed record of it. Rows: the record and whether
// the key names it; whether the AI lap and ghost stay; whether a lap at the
// reference pace is timed.
struct FilaSuelo {
    const char* nombre;
    double record;  // in reference laps (below 1: seconds / the reference)
    bool clave, conVueltas;
    bool cronometrada;
};
void PrintTo(const FilaSuelo& f, std::ostream* os) { *os << f.nombre; }

const FilaSuelo kFilasSuelo[] = {
    {"installed with its key: 1.4 reference laps, no AI lap nor ghost", 1.4, true, false, false},
    {"the same record in an older program's file, without the key", 1.4, false, false, true},
    {"a forged 8.64 s record without the key, beside the AI lap and the ghost", -8.64, false, true, true},
};

class SueloFichero : public Suelo, public ::testing::WithParamInterface<FilaSuelo> {
protected:
    void SetUp() override {}
};

TEST_P(SueloFichero, OnlyTheRecordTheFileNamesAsInstalledSetsTheFloorAndAWriteInventsNone) {
    const FilaSuelo& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(Instalar(f.record, f.clave, f.conVueltas));
    const double record = f.record > 0 ? f.record * vueltas->Referencia() : -f.record;
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    std::unique_ptr<Par> par;
    const int coche = Entrar(par, "127.0.0.2");
    ASSERT_GT(coche, 0) << p.Servidor().Salida();
    const Tomado r = Vuelta(*par, coche, 1.0);
    EXPECT_EQ(r.parciales, 2u) << "the lap was driven through its splits";
    const bool cronometrada = std::any_of(r.meta.begin(), r.meta.end(), [](double t) { return t > 0; });
    EXPECT_EQ(cronometrada, f.cronometrada);
    // The game left: the server writes the circuit's record file.
    const size_t desde = p.Leido();
    p.Servidor().Orden("conectar");
    ASSERT_TRUE(p.Dice("| desconectado", desde, kMinuto)) << p.Servidor().Salida().substr(desde);
    p.Cerrar();
    const plat::IniFile info(Info());
    EXPECT_EQ(info.ValueExists("VueltaRapida", "TiempoInstalado"), f.clave);
    if (f.clave) {
        EXPECT_NEAR(Segundos(info.ReadFloat("VueltaRapida", "TiempoInstalado", 0)), record, 0.01);
    }
    // The record itself: the one the file had, or the lap timed under it.
    const double esperado = f.cronometrada ? std::min(record, vueltas->Referencia()) : record;
    EXPECT_NEAR(RecordGuardado().first, esperado, 0.01);
    std::printf("[ figura ] %s: vuelta de referencia (%.3f s) %s\n", f.nombre, vueltas->Referencia(),
                cronometrada ? "cronometrada" : "sin tiempo");
}

INSTANTIATE_TEST_SUITE_P(Filas, SueloFichero, ::testing::ValuesIn(kFilasSuelo));

// ---- The places of the game ----

// A server of six places and the sample circuit as its folder holds it.
class ServidorPlazas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(p.Preparar("MaxJugadores=6\n" + std::string(kSesiones)));
        TEntornoCircuito entorno;
        entorno.Base = plat::BaseFolder(p.base.path());
        circuito = std::make_unique<TCircuito>("Brakkonring", entorno);
        ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    }
    // A car of the program described, placed on grid slot `plaza` and moved
    // `px` from there a second later (it drove).
    int Conducido(Par& par, const std::string& nombre, int plaza, int px = 60) {
        const int coche = par.Describir(nombre);
        if (coche < 1) return 0;
        const PuntoSalida sitio = CircuitoCarrera(*circuito).Parrilla(plaza);
        par.Colocar(coche, sitio.X, sitio.Y, 200);
        par.Pasos(kSegundo);
        par.Mover(coche, sitio.X + px, sitio.Y);
        par.Pasos(kSegundo / 3);
        return coche;
    }
    // What the server told its operator since `desde`, each chat line
    // whole (the console prints a long one in pieces of 50 characters, each
    // piece after the first on a line of its own that starts ": ").
    std::string Dicho(size_t desde = 0) {
        std::string t = p.Servidor().Salida().substr(desde);
        for (size_t k = t.find("\n: "); k != std::string::npos; k = t.find("\n: ", k)) t.erase(k, 3);
        return t;
    }
    // Times it told that `texto`, once it did `veces` times (at most a minute of frames).
    int Veces(const std::string& texto, int veces = 1) {
        auto contar = [&] {
            const std::string t = Dicho();
            int n = 0;
            for (size_t k = t.find(texto); k != std::string::npos; k = t.find(texto, k + 1)) ++n;
            return n;
        };
        p.reloj.PasosHasta([&] { return contar() >= veces; }, kMinuto, 10);
        return contar();
    }

    Partida p;
    std::unique_ptr<TCircuito> circuito;
};

// One program describes a car for every place of the game and drives each
// a little, so that each would keep its place for as long as its link
// lives: the server takes as many as one program's players drive, and
// tells that program why it took no more. Another program behind the
// same address still brings its car, and a real client still joins.
TEST_F(ServidorPlazas, OneProgramCannotHoldTheGamesPlaces) {
    Par acaparador(p, *circuito, "127.0.0.2");
    ASSERT_GT(acaparador.Saludar("ACAPARA"), 0) << p.Servidor().Salida();
    std::vector<int> coches;
    for (int i = 1; i <= 6; ++i) coches.push_back(Conducido(acaparador, "ACAPARA" + std::to_string(i), i));
    // The players one program seats at its screen, keyboard and joysticks.
    const int tope = 4;
    EXPECT_EQ(Veces("se ha unido a la partida.", tope), tope) << Dicho();
    EXPECT_EQ(Veces("un programa lleva como mucho " + std::to_string(tope) + " jugadores.", 6 - tope), 6 - tope)
        << Dicho();
    // Each car over the cap is taken out on the program, which is told why.
    for (size_t i = tope; i < coches.size(); ++i) {
        ASSERT_GT(coches[i], 0);
        EXPECT_FALSE(acaparador.Recibidas(14, coches[i]).empty()) << "car " << coches[i];
    }
    bool dicho = false;
    for (const std::string& m : acaparador.Recibidas(3, 0))
        dicho = dicho || m.find("\"ACAPARA5\"  no puede entrar") != std::string::npos;
    EXPECT_TRUE(dicho) << "the program is told why its car is not in the game";

    // Another program of the same address (a player beside the first) brings his car.
    Par vecino(p, *circuito, "127.0.0.2");
    ASSERT_GT(vecino.Saludar("VECINO"), 0);
    EXPECT_GT(Conducido(vecino, "VECINO", 8), 0);
    EXPECT_EQ(Veces("\"VECINO\"  se ha unido a la partida."), 1) << Dicho();
    // A real player still finds a place.
    p.Cliente("REAL");
    EXPECT_EQ(Veces("\"REAL\"  se ha unido a la partida."), 1) << Dicho();
    ASSERT_TRUE(acaparador.Abierto()) << "the program keeps the cars it drives";
    p.Cerrar();
}

// One program opens two links and brings four cars on each, each driven
// 80 px and left standing: they fill the six places. Once they stood the
// idle time a real client gets a place all the same.
TEST_F(ServidorPlazas, TwoLinksOfOneProgramKeepNoPlaceWithCarsLeftStanding) {
    std::vector<std::unique_ptr<Par>> enlaces;
    for (int e = 0; e < 2; ++e) {
        enlaces.push_back(std::make_unique<Par>(p, *circuito, "127.0.0.2"));
        ASSERT_GT(enlaces.back()->Saludar("ENLACE" + std::to_string(e)), 0) << p.Servidor().Salida();
        for (int k = 0; k < 4; ++k)
            Conducido(*enlaces.back(), "E" + std::to_string(e) + "C" + std::to_string(k), 1 + 4 * e + k, 80);
    }
    EXPECT_EQ(Veces("se ha unido a la partida.", 6), 6) << Dicho();
    // The idle time, both links kept alive.
    for (int s = 0; s < 36; ++s) enlaces[static_cast<size_t>(s % 2)]->Pasos(kSegundo);
    p.Cliente("REAL");
    EXPECT_EQ(Veces("\"REAL\"  se ha unido a la partida."), 1) << Dicho();
    p.Cerrar();
}

// ---- What a peer names ----

// A peer whose name is 300 characters long: every notice of his driver
// and of his program on the operator's console names him quoted and cut,
// each on its line, as he joins and as his program goes.
TEST_F(ServidorPlazas, ALongNameIsQuotedAndCutInEveryNotice) {
    const std::string nombre = "LARGO" + std::string(295, 'X'), cortado = "\"LARGOXXXXXXXXXX\"";
    size_t desde = p.Leido();
    auto par = std::make_unique<Par>(p, *circuito, "127.0.0.3");
    ASSERT_GT(par->Saludar(nombre), 0);
    ASSERT_GT(Conducido(*par, nombre, 1), 0);
    par.reset();
    ASSERT_EQ(Veces("ha caido de la partida."), 1) << Dicho(desde);
    const std::string dicho = Dicho(desde);
    for (const std::string& notice : {"equipo " + cortado + "  se ha unido", "jugador " + cortado + "  se ha unido",
                                     "equipo " + cortado + "  ha caido", "jugador " + cortado + "  ha caido"})
        EXPECT_NE(dicho.find(notice), std::string::npos) << notice << "\n" << dicho;
    const std::string lineas = p.Servidor().Salida().substr(desde);
    EXPECT_EQ(lineas.find(std::string(11, 'X')), std::string::npos) << lineas;
    // Four notices (a status line may come between), each on one line or two.
    EXPECT_LE(std::count(lineas.begin(), lineas.end(), '\n'), 9) << lineas;
    p.Cerrar();
}

// ---- What the judge tells the operator ----

// The server's log says what its judge refused of a peer's car, naming the
// car and why: a car out of its box along the pit lane at 600 px/s (an
// honest one before it at the limiter's speed gets no line), a lap claimed
// while it stands held, a placement where the game puts no car. Then the
// peer floods it with impossible steps for fifteen seconds, a position a
// frame: each reason gets a line at most every five seconds of the
// server's clock, the next one counting those kept quiet.
TEST_F(ServidorPlazas, TheLogSaysWhyAPeersCarWasRefusedAtABoundedRate) {
    const CircuitoCarrera pista(*circuito);
    const double limitador = 2500 / (512.0 * 30);  // px a ms: the pit lane's limit
    // Out of pit box `box` eastwards along the lane, its speed up to
    // `objetivo` (px a ms) within its engine's push, a position a frame,
    // for `ms` of the clock or until the server's log names the car.
    auto porElCarril = [&](Par& par, int coche, int box, double objetivo, int ms, const std::string& linea) {
        const PuntoSalida sitio = pista.Box(box);
        par.Colocar(coche, sitio.X, sitio.Y, 200);
        par.Pasos(kSegundo);
        double x = sitio.X, v = 0;
        for (int t = 0; t < ms && Dicho().find(linea) == std::string::npos; t += servidor_prueba::kFotogramaMs) {
            v = std::min(objetivo, v + 0.0002 * servidor_prueba::kFotogramaMs);
            x += v * servidor_prueba::kFotogramaMs;
            par.Mover(coche, x, sitio.Y);
            par.Pasos(1);
        }
    };
    Par honrado(p, *circuito, "127.0.0.3"), tramposo(p, *circuito, "127.0.0.4");
    ASSERT_GT(honrado.Saludar("HONRADO"), 0);
    ASSERT_GT(tramposo.Saludar("TRAMPAS"), 0);
    const int h = honrado.Describir("HONRADO"), t = tramposo.Describir("TRAMPAS");
    ASSERT_GT(h, 0);
    ASSERT_GT(t, 0);
    const std::string delHonrado = "judge: car " + std::to_string(h) + " \"HONRADO\"";
    const std::string delTramposo = "judge: car " + std::to_string(t) + " \"TRAMPAS\": ";
    porElCarril(honrado, h, 3, limitador, 4000, delHonrado);
    porElCarril(tramposo, t, 1, 0.6, 6000, delTramposo);
    EXPECT_EQ(Veces(delTramposo + "impossible step: faster in the pit lane than its limiter lets a car"), 1) << Dicho();
    tramposo.Reclamar(t, 0, 1, Dias(20));
    EXPECT_EQ(Veces(delTramposo + "lap claim refused"), 1) << Dicho();
    tramposo.Colocar(t, 3000, 1000, 200);
    EXPECT_EQ(Veces(delTramposo + "placement refused"), 1) << Dicho();

    // The flood: from one side of the map to the other every frame.
    const size_t desde = p.Leido();
    constexpr int kInundacionMs = 15000;
    int posiciones = 0;
    for (int ms = 0; ms < kInundacionMs; ms += servidor_prueba::kFotogramaMs, ++posiciones) {
        tramposo.Mover(t, posiciones % 2 ? 200 : circuito->Ancho - 200, posiciones % 2 ? 200 : circuito->Alto - 200);
        tramposo.Pasos(1);
    }
    tramposo.Pasos(kSegundo);
    std::map<std::string, int> porMotivo;
    int calladas = 0;
    std::istringstream dicho(Dicho(desde));
    for (std::string l; std::getline(dicho, l);) {
        if (l.rfind(delTramposo, 0) != 0) continue;
        const size_t cuenta = l.find(" (");
        ++porMotivo[l.substr(delTramposo.size(), cuenta - delTramposo.size())];
        if (cuenta != std::string::npos) calladas += std::atoi(l.c_str() + cuenta + 2);
    }
    ASSERT_FALSE(porMotivo.empty()) << Dicho(desde);
    int lineas = 0;
    for (const auto& [motivo, n] : porMotivo) {
        EXPECT_LE(n, kInundacionMs / 5000 + 2) << motivo;
        lineas += n;
    }
    EXPECT_GT(calladas, posiciones / 2) << "the lines count what they kept quiet";
    EXPECT_EQ(Dicho().find(delHonrado), std::string::npos) << Dicho();
    std::printf("[ figura ] %d posiciones imposibles en %d s: %d lineas en el registro (%zu motivos), %d calladas\n",
                posiciones, kInundacionMs / 1000, lineas, porMotivo.size(), calladas);
    std::istringstream todo(Dicho());
    for (std::string l; std::getline(todo, l);)
        if (l.rfind("judge: ", 0) == 0) std::printf("[ registro ] %s\n", l.c_str());
    p.Cerrar();
}

}  // namespace servidor_hostiles

namespace servidor_hostiles {

// The log flooded through the server as a program that reads the code
// would flood it: two programs bring two cars each, named 30,000
// characters, and for twenty seconds claim lines of every kind byte 4-249
// and jump across the map every frame, while a third program's car is put
// once where no car goes. That car's line is printed; the flooding cars'
// lines carry a name cut as notices cut it, one line a reason every five
// seconds, and a few hundred bytes a car a second at most.
TEST_F(ServidorPlazas, AFloodByKindsNamesAndCarsKeepsTheLogSmallAndAnotherCarsLine) {
    Par a(p, *circuito, "127.0.0.5"), b(p, *circuito, "127.0.0.6"), testigo(p, *circuito, "127.0.0.7");
    ASSERT_GT(a.Saludar("INUNDA"), 0);
    ASSERT_GT(b.Saludar("INUNDB"), 0);
    ASSERT_GT(testigo.Saludar("TESTIGO"), 0);
    std::vector<std::pair<Par*, int>> coches;
    for (Par* par : {&a, &b})
        for (int i = 0; i < 2; ++i) {
            const int plaza = static_cast<int>(coches.size()) + 1;
            const int coche = Conducido(*par, std::string(30000, static_cast<char>('A' + plaza)), plaza);
            ASSERT_GT(coche, 0) << Dicho();
            coches.emplace_back(par, coche);
        }
    const int t = Conducido(testigo, "TESTIGO", 6);
    ASSERT_GT(t, 0);
    testigo.Pasos(kSegundo);

    const size_t desde = p.Leido();
    constexpr int kInundacionMs = 20000;
    const int fotogramas = kInundacionMs / servidor_prueba::kFotogramaMs;
    Par* pares[] = {&a, &b, &testigo};
    for (int f = 0; f < fotogramas; ++f) {
        for (const auto& [par, coche] : coches) {
            for (int k = 0; k < 8; ++k) par->Reclamar(coche, 4 + (f * 8 + k) % 246, 1, Dias(f % 90 + 1));
            par->Mover(coche, f % 2 ? 200 : circuito->Ancho - 200, f % 2 ? 200 : circuito->Alto - 200);
        }
        if (f == fotogramas / 2) testigo.Colocar(t, 3000, 1000, 200);
        pares[f % 3]->Pasos(1);
    }
    testigo.Pasos(kSegundo);

    const std::string delTestigo = "judge: car " + std::to_string(t) + " \"TESTIGO\": placement refused";
    EXPECT_EQ(Veces(delTestigo), 1) << Dicho(desde);
    std::map<int, size_t> bytesPorCoche;
    std::map<int, int> porTipos;
    size_t lineas = 0, bytes = 0;
    std::istringstream dicho(Dicho(desde));
    for (std::string l; std::getline(dicho, l);) {
        if (l.rfind("judge: car ", 0) != 0) continue;
        ++lineas;
        bytes += l.size();
        const int coche = std::atoi(l.c_str() + 11);
        bytesPorCoche[coche] += l.size();
        if (l.find("time claim refused") != std::string::npos) ++porTipos[coche];
        EXPECT_LE(l.size(), 160u) << l;
        // The name as notices show it: quoted, at most 15 characters.
        const size_t comilla = l.find('"'), cierre = l.find('"', comilla + 1);
        EXPECT_TRUE(comilla != std::string::npos && cierre != std::string::npos && cierre - comilla - 1 <= 15) << l;
    }
    for (const auto& [par, coche] : coches) {
        EXPECT_GT(porTipos[coche], 0) << "car " << coche << "\n" << Dicho(desde);
        EXPECT_LE(porTipos[coche], kInundacionMs / 5000 + 2) << "car " << coche;
        EXPECT_LE(bytesPorCoche[coche], 320u * (kInundacionMs / 1000 + 2)) << "car " << coche;
    }
    std::printf("[ figura ] %zu lineas del juez, %zu bytes en %d s de inundacion de %zu coches\n", lineas, bytes,
                kInundacionMs / 1000, coches.size());
    p.Cerrar();
}

}  // namespace servidor_hostiles
