// A host that a hostile program fed for minutes with random and broken
// frames, and that then left, judges the next honest car afresh. The host
// and the honest client are runner programs (brakkon-partida) on the test's
// clock; the hostile program is this test, over a raw link and a datagram
// channel of its own: it asks race numbers, describes cars under its
// numbers and under the one the honest player gets next, and sends seeded
// random positions, placements, line claims, descriptions and the other
// sub-frames about its cars and cars it was not given, whole, cut short or
// garbled, by link and by datagram, then leaves or drops its link. The
// honest client joins under a number the hostile one drove (or was in the
// game all along, the hostile one leaving in practice or from the race's
// grid) and drives practice and a race: every lap counted and timed on
// both programs, no verdict against it, never held more than a moment,
// the same standings on both. Beside them, the operator's log of a
// newcomer under the hostile program's number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/circuito/circuito_carrera.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "net/juego/sesion_red.h"
#include "net/qnb_textos.h"
#include "tests/net/juego/hostiles.h"
#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"
#include "tests/race/sesion_muestra.h"

namespace tras_acoso {

using hostiles::C;
using mesa_partida::Dichas;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;

// When the honest player comes.
enum class Cuando {
    Despues,   // once the hostile program left, under a number it drove
    Durante,   // before it came: it leaves in practice
    Parrilla,  // before it came: it goes on through practice and leaves from the race's grid
};

struct Fila {
    const char* nombre;
    uint32_t semilla;
    int minutos;     // of random frames in practice (0: no hostile program at all)
    bool despedida;  // it says it leaves (242); it just drops its link otherwise
    Cuando cuando;
};
void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

// The hostile program: one raw link and its datagram channel, from an
// address of its own, a seeded generator choosing every byte.
class Acosador {
public:
    Acosador(uint16_t puerto, const TCircuito& circuito, const TDatosFantasma& linea, uint32_t semilla,
             const std::string& origen = "127.0.0.5")
        : puerto_(puerto), circuito_(circuito), linea_(linea), azar_(semilla),
          link_(std::make_unique<inundacion::Crudo>(origen, puerto)), udp_(origen) {}

    // Hello, its datagram channel linked, race numbers asked (1 to 3 when
    // `pedidos` is 0) and cars described under them and under the number
    // after them; false when the host did not let it in.
    bool Entrar(pruebas::RelojProcesos& reloj, int pedidos = 0) {
        link_->Enviar(C(241) + C(0) + C(0) + "ACOSO");
        std::string bienvenida;
        if (!reloj.PasosHasta([&] { return !(bienvenida = link_->Con(241)).empty(); }, 5 * kSegundo)) return false;
        equipo_ = DecodificarByte(bienvenida[1]);
        const std::string token = Parte(bienvenida.substr(3), 2);
        udp_.Enviar(puerto_, hostiles::EnDatagrama(++secuencia_, C(244) + C(equipo_) + "1~" + token));
        if (pedidos == 0) pedidos = 1 + static_cast<int>(Azar(3));
        for (int i = 0; i < pedidos; ++i) link_->Enviar(C(111) + "ACOSO" + std::to_string(i));
        if (!reloj.PasosHasta([&] { return Leer(), static_cast<int>(dados_.size()) >= pedidos; }, 5 * kSegundo))
            return false;
        // Its given numbers and the next one, which nobody was given yet.
        coches_ = dados_;
        coches_.push_back(*std::max_element(dados_.begin(), dados_.end()) + 1);
        for (int n : coches_) {
            link_->Enviar(Descripcion(n, equipo_));
            link_->Enviar(Colocacion(n));
        }
        return true;
    }

    // One frame of the hostile program: what came read, then its frames.
    void Paso(int ms) {
        Leer();
        if ((vivo_ += ms) >= 2000) {
            vivo_ = 0;
            link_->Enviar(C(243) + "*");
        }
        // A race number now and then (every 20 s or so).
        if (pedir_ && Azar(600) == 0) link_->Enviar(C(111) + "ACOSO" + std::to_string(Azar(10)));
        const int mensajes = static_cast<int>(Azar(4));
        for (int i = 0; i < mensajes; ++i) {
            const uint32_t q = Azar(100);
            if (q < 55) {
                link_->Enviar(Trama());
            } else if (q < 85) {
                // A batch of datagrams, telling any time.
                std::string t = C(249) + C(1 + static_cast<int>(Azar(249)));
                const int n = 1 + static_cast<int>(Azar(4));
                for (int k = 0; k < n; ++k) t += Azar(4) == 0 ? Subtrama() : Movimiento(Coche());
                udp_.Enviar(puerto_, hostiles::EnDatagrama(++secuencia_, t));
            } else if (q < 93) {
                link_->Enviar(Control());
            } else {
                // Bytes of nothing.
                std::string t;
                for (uint32_t k = Azar(40); k > 0; --k) t += static_cast<char>(Azar(256));
                link_->Enviar(t);
            }
        }
        udp_.Recibidos();
    }

    // Its last act: its cars taken out, race numbers asked one by one
    // until the host hands them out again from the start (the lowest free
    // number, `W`, then the only one it keeps from newcomers), cars
    // described under `W` (which frees it) and the number after it, and
    // both driven as before for `ms`. Once its cars are gone `W` is the
    // number the next player gets; 0 when the host never started again.
    int Rematar(pruebas::RelojProcesos& reloj, int ms) {
        for (int n = 1; n < 100; ++n) link_->Enviar(C(14) + C(n) + "1");
        // With no car of its own left its numbers come up one by one, each
        // above the one before, until the host starts again.
        int ultimo = 0, w = 0;
        for (int i = 0; i < 200 && w == 0; ++i) {
            const size_t antes = dados_.size();
            link_->Enviar(C(111) + "RESTO");
            if (!reloj.PasosHasta([&] { return Leer(), dados_.size() > antes; }, 5 * kSegundo)) return 0;
            if (dados_.back() <= ultimo) w = dados_.back();
            ultimo = dados_.back();
        }
        if (w == 0) return 0;
        coches_ = {w, w + 1};
        for (int n : coches_) {
            link_->Enviar(Descripcion(n, equipo_));
            link_->Enviar(Colocacion(n));
        }
        pedir_ = false;
        for (int t = 0; t < ms; t += reloj.FotogramaMs()) {
            Paso(reloj.FotogramaMs());
            if (!reloj.Pasos(1)) return 0;
        }
        return w;
    }

    // Placements of a car at the map's corner, where the game puts none.
    void Descolocar(int coche, int veces) {
        for (int i = 0; i < veces; ++i)
            link_->Enviar(C(5) + C(coche) + C(200) + C(0) + C(0) + CodificarPosicion(0, 0, circuito_.Ancho, circuito_.Alto) +
                          C(40) + C(0) + C(0));
    }
    void Salir(bool despedida) {
        if (despedida) link_->Enviar(C(242) + C(equipo_));
        link_.reset();
    }
    // Whether the host still heard it at the end (it may close a link that floods it).
    bool Oido() const { return oido_; }

    const std::vector<int>& Dados() const { return dados_; }
    const std::vector<int>& Coches() const { return coches_; }
    // The name its cars bear (then their number).
    std::string nombre = "ACOSO";

private:
    uint32_t Azar(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(azar_() % n); }

    void Leer() {
        oido_ = link_->Leer() && oido_;
        for (const std::string& t : link_->recibidas)
            if (t.size() >= 3 && DecodificarByte(t[0]) == 112) dados_.push_back(DecodificarByte(t[1]));
        link_->recibidas.clear();
    }

    // A car number: one it holds, one of the numbers a game hands out
    // first (given to nobody, or to the host and the next player), or any.
    int Coche() {
        const uint32_t q = Azar(10);
        if (q < 5) return coches_[Azar(static_cast<uint32_t>(coches_.size()))];
        if (q < 9) return 1 + static_cast<int>(Azar(12));
        return static_cast<int>(Azar(250));
    }
    // A place: where the car was told last (a little or a lot away), on
    // the racing line, on a grid slot or a box, or anywhere on the map.
    std::string Posicion(int coche) {
        auto& [x, y] = lugares_[coche];
        const uint32_t q = Azar(10);
        const CircuitoCarrera pista(circuito_);
        if (q < 4) {
            x += static_cast<double>(Azar(61)) - 30;
            y += static_cast<double>(Azar(61)) - 30;
        } else if (q < 5) {
            x += static_cast<double>(Azar(801)) - 400;
            y += static_cast<double>(Azar(801)) - 400;
        } else if (q < 7 && !linea_.Fotogramas.empty()) {
            const TFotogramaVuelta& f = linea_.Fotogramas[Azar(static_cast<uint32_t>(linea_.Fotogramas.size()))];
            x = FotogramaX(f), y = FotogramaY(f);
        } else if (q < 8) {
            const PuntoSalida s = pista.Parrilla(1 + static_cast<int>(Azar(12)));
            x = s.X, y = s.Y;
        } else if (q < 9) {
            const PuntoSalida s = pista.Box(1 + static_cast<int>(Azar(8)));
            x = s.X, y = s.Y;
        } else {
            x = Azar(static_cast<uint32_t>(circuito_.Ancho)), y = Azar(static_cast<uint32_t>(circuito_.Alto));
        }
        return CodificarPosicion(x, y, circuito_.Ancho, circuito_.Alto);
    }
    std::string Movimiento(int coche) {
        if (Azar(2) == 0) return C(2) + C(coche) + Posicion(coche);
        return C(6) + C(coche) + static_cast<char>(128 + Azar(8)) + C(static_cast<int>(Azar(250))) +
               C(static_cast<int>(Azar(250))) + Posicion(coche) + C(static_cast<int>(Azar(8))) + C(0);
    }
    std::string Colocacion(int coche) {
        const int tope = static_cast<int>(Azar(600));
        return C(5) + C(coche) + C(tope % 250) + C(tope / 250) + C(static_cast<int>(Azar(250))) + Posicion(coche) +
               C(static_cast<int>(Azar(250))) + C(static_cast<int>(Azar(4))) + C(0);
    }
    std::string Tiempo(int coche) {
        return C(7) + C(coche) + C(static_cast<int>(Azar(5))) + C(static_cast<int>(Azar(6))) +
               CodificarTiempo(hostiles::Segundos(static_cast<double>(Azar(200000)) / 1000)) +
               CodificarTiempo(hostiles::Segundos(static_cast<double>(Azar(900000)) / 1000)) + C(120);
    }
    // A car's description as the game builds one, for a team.
    std::string Descripcion(int coche, int equipo) {
        TCoche& c = borrador_.Partida.CrearCocheLocal(coche, nombre + std::to_string(coche), Azar(2) == 0);
        c.IDEquipo = static_cast<int16_t>(equipo);
        const std::string t = DescribirCoche(c);
        borrador_.Partida.QuitarJugador(coche, '1', true);
        return t;
    }
    std::string Relleno(size_t n, const std::string& fin = "") {
        std::string t;
        for (size_t i = 0; i < n; ++i) t += static_cast<char>(33 + Azar(200));
        return t + fin;
    }
    // One sub-frame of any kind, whole, cut short or with a byte changed.
    std::string Subtrama() {
        const int coche = Coche();
        std::string t;
        switch (Azar(16)) {
            case 0:
            case 1:
            case 2: t = Movimiento(coche); break;
            case 3:
            case 4: t = Colocacion(coche); break;
            case 5:
            case 6: t = Tiempo(coche); break;
            case 7: t = Descripcion(std::clamp(coche, 1, 99), Azar(8) == 0 ? static_cast<int>(Azar(250)) : equipo_); break;
            case 8: t = C(Azar(2) == 0 ? 4 : 16) + C(coche); break;
            case 9: t = C(9) + C(coche) + static_cast<char>('1' + Azar(7)) + Relleno(53); break;
            case 10: t = C(10) + C(coche) + Relleno(49); break;
            case 11: t = C(14) + C(coche) + static_cast<char>('1' + Azar(4)); break;
            case 12: t = C(11 + 2 * static_cast<int>(Azar(3))) + C(coche) + C(static_cast<int>(Azar(250))); break;
            case 13: t = C(3) + C(coche) + Relleno(Azar(30), "$$"); break;
            case 14: t = C(8) + C(coche) + Relleno(Azar(60), "@@"); break;
            default: t = C(static_cast<int>(Azar(250))) + Relleno(Azar(12)); break;
        }
        const uint32_t q = Azar(10);
        if (q == 0 && t.size() > 1) t.resize(1 + Azar(static_cast<uint32_t>(t.size() - 1)));
        else if (q == 1) t[Azar(static_cast<uint32_t>(t.size()))] = static_cast<char>(Azar(256));
        return t;
    }
    std::string Trama() {
        std::string t;
        for (uint32_t n = 1 + Azar(3); n > 0; --n) t += Subtrama();
        return t;
    }
    // A control message of any code a client may send or not, with a body
    // of its own.
    std::string Control() { return C(100 + static_cast<int>(Azar(22))) + Relleno(Azar(20)); }

    uint16_t puerto_;
    const TCircuito& circuito_;
    const TDatosFantasma& linea_;
    std::mt19937 azar_;
    std::unique_ptr<inundacion::Crudo> link_;
    hostiles::Udp udp_;
    SesionRed borrador_{circuito_, 3};
    int equipo_ = 0, secuencia_ = 0, vivo_ = 0;
    bool oido_ = true;
    std::vector<int> dados_;   // the race numbers the host gave it
    std::vector<int> coches_;  // the numbers it drives most
    bool pedir_ = true;        // it asks a race number now and then
    std::map<int, std::pair<double, double>> lugares_;
};

class TrasAcoso : public ::testing::TestWithParam<Fila> {};

TEST_P(TrasAcoso, TheNextHonestCarIsJudgedAfresh) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const Fila& f = GetParam();
    const std::unique_ptr<TCircuito> circuito = pruebas::CircuitoPropio();
    TDatosFantasma linea;
    ASSERT_TRUE(LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, linea, nullptr, pruebas::BaseMuestra()));

    // Practice long enough for the hostile minutes and two laps after
    // them (or the hostile minutes alone, the honest car driving through
    // them), no qualifying, a race of two laps.
    const bool antes = f.cuando != Cuando::Despues;
    mesa_partida::Mesa m;
    const int practica = f.cuando == Cuando::Parrilla ? f.minutos : f.minutos + 4;
    pruebas::Proceso host(pruebas::HostPartida(m.Puerto(), "HOSTA", {"p" + std::to_string(practica), "q0", "g1", "f1", "v2"}));
    pruebas::RelojProcesos reloj({&host}, mesa_partida::kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));

    std::unique_ptr<pruebas::Proceso> beaP;
    int coche = 0;
    size_t juezAntes = 0;  // the judge's lines before the honest car came
    auto unirse = [&] {
        juezAntes = Dichas(host, "judge:").size();
        beaP = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), "BEA", {"s3"}));
        reloj.Anadir(*beaP);
        const std::string listo = reloj.PasosHastaInicio(*beaP, "listo ", 2000);
        ASSERT_FALSE(listo.empty());
        coche = std::atoi(listo.c_str() + 6);
    };
    if (antes) {
        ASSERT_NO_FATAL_FAILURE(unirse());
    }

    std::unique_ptr<Acosador> acoso;
    int siguiente = 2;  // the lowest number free when the honest player comes
    if (f.minutos > 0) {
        acoso = std::make_unique<Acosador>(m.Puerto(), *circuito, linea, f.semilla);
        ASSERT_TRUE(acoso->Entrar(reloj)) << host.Salida();
        auto paso = [&] {
            acoso->Paso(mesa_partida::kFotogramaMs);
            return reloj.Pasos(1);
        };
        for (int i = 0; i < f.minutos * kMinuto; ++i) ASSERT_TRUE(paso());
        if (f.cuando == Cuando::Parrilla) {
            for (int i = 0; !host.Llego("sesion 4 fase"); ++i) {
                ASSERT_LT(i, 2 * kMinuto) << "no race";
                ASSERT_TRUE(paso());
            }
            for (int i = 0; i < 20 * kSegundo; ++i) ASSERT_TRUE(paso());
        }
        if (!antes) {
            siguiente = acoso->Rematar(reloj, 10000);
            ASSERT_GT(siguiente, 0) << "the host never handed its numbers out again";
        }
        acoso->Salir(f.despedida);
    }
    // A link dropped without a word is lost once the transport hears
    // nothing of it for long enough: its cars go then.
    ASSERT_TRUE(reloj.Pasos((f.despedida || antes ? 2 : 40) * kSegundo));

    if (!antes) {
        ASSERT_NO_FATAL_FAILURE(unirse());
        // The row is about a number the hostile program drove last: the one
        // it was given, or (its car under it kept as out for a driver whose
        // link was lost) the one after it, which it was not.
        EXPECT_TRUE(coche == siguiente || (!f.despedida && coche == siguiente + 1)) << coche << ", " << siguiente;
    }
    pruebas::Proceso& bea = *beaP;
    ASSERT_TRUE(reloj.PasosHasta([&] { return host.Dijo("sesion 5 fase 0") || host.Dijo("sesion 5 fase 3"); },
                                 15 * kMinuto, kSegundo))
        << host.Salida();
    ASSERT_TRUE(reloj.Pasos(5 * kSegundo));

    // Practice: the out lap from the box has no time, every lap after it
    // has; the race: both laps timed. The same on both programs.
    const std::string delHost = mesa_partida::LineaTabla(host, coche), suya = mesa_partida::LineaTabla(bea, coche);
    for (const char* sesion : {"practica", "carrera"}) {
        const bool practica = std::string(sesion) == "practica";
        const std::vector<std::string> vueltas = mesa_partida::VueltasDe(delHost, sesion);
        EXPECT_EQ(vueltas, mesa_partida::VueltasDe(suya, sesion)) << sesion << "\nhost: " << delHost << "\nBEA: " << suya;
        EXPECT_GE(vueltas.size(), 2u) << sesion << ": " << delHost;
        for (size_t i = practica ? 1 : 0; i < vueltas.size(); ++i)
            EXPECT_GT(mesa_partida::Segundos(vueltas[i]), 50) << sesion << " lap " << i + 1 << " untimed: " << delHost;
    }
    // No verdict against the honest car, no hold beyond a moment. Its
    // placement onto a car that stood in its box as it came out is
    // refused (its program goes in again where none stands), as without
    // any hostile program: it is counted, not judged here.
    const std::vector<std::string> juez = Dichas(host, "judge:");
    std::string contra;
    int colocaciones = 0;
    for (size_t i = juezAntes; i < juez.size(); ++i) {
        if (juez[i].find("\"BEA\"") == std::string::npos) continue;
        if (juez[i].find("placement refused") != std::string::npos) ++colocaciones;
        else contra += "  " + juez[i] + "\n";
    }
    EXPECT_EQ(contra, "");
    bool visto = false;
    for (const std::string& l : mesa_partida::Respuesta(host, "retenciones", "retencion ")) {
        int n = 0, ms = 0, ahora = 0;
        if (std::sscanf(l.c_str(), "retencion %d %d %d", &n, &ms, &ahora) != 3 || n != coche) continue;
        visto = true;
        EXPECT_LE(ms, 1000) << l;
        EXPECT_EQ(ahora, 0) << l;
    }
    EXPECT_TRUE(visto);
    m.MismasPosiciones(reloj, host, {&bea}, "tras la bandera");
    std::printf("[ figura ] %s: numeros dados al acoso %zu, oido hasta el final %d; BEA coche %d, veredictos antes %zu, "
                "colocaciones de BEA rechazadas %d\n  host: %s\n",
                f.nombre, acoso ? acoso->Dados().size() : 0, acoso && acoso->Oido() ? 1 : 0, coche, juezAntes,
                colocaciones, delHost.c_str());
    host.Orden("fin");
    bea.Orden("fin");
}

// The operator's log after the hostile program left: a newcomer under its
// number who breaks a rule gets his own line at once, and it tells nothing
// of the lines the old car's flood had kept quiet.
TEST(TrasAcosoRegistro, ANewCarUnderTheNumberIsLoggedAsItsOwn) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const std::unique_ptr<TCircuito> circuito = pruebas::CircuitoPropio();
    TDatosFantasma linea;
    ASSERT_TRUE(LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, linea, nullptr, pruebas::BaseMuestra()));
    mesa_partida::Mesa m;
    pruebas::Proceso host(pruebas::HostPartida(m.Puerto(), "HOSTA", {"p5"}));
    pruebas::RelojProcesos reloj({&host}, mesa_partida::kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));

    Acosador acoso(m.Puerto(), *circuito, linea, 4);
    ASSERT_TRUE(acoso.Entrar(reloj));
    for (int i = 0; i < kMinuto; ++i) {
        acoso.Paso(mesa_partida::kFotogramaMs);
        ASSERT_TRUE(reloj.Pasos(1));
    }
    const int w = acoso.Rematar(reloj, 3000);
    ASSERT_GT(w, 0);
    // Its last word: placements no car takes, most of them kept quiet.
    acoso.Descolocar(w, 20);
    ASSERT_TRUE(reloj.Pasos(1));
    acoso.Salir(true);
    ASSERT_TRUE(reloj.Pasos(kSegundo / 2));

    Acosador nuevo(m.Puerto(), *circuito, linea, 5, "127.0.0.6");
    nuevo.nombre = "NUEVO";
    ASSERT_TRUE(nuevo.Entrar(reloj, 1));
    ASSERT_EQ(nuevo.Coches().front(), w);
    nuevo.Descolocar(w, 1);
    const std::string marca = "judge: car " + std::to_string(w) + " \"NUEVO";
    ASSERT_TRUE(reloj.PasosHasta([&] { return host.Llego(marca); }, kSegundo))
        << "no line of the newcomer's refused placement\n" << mesa_partida::Texto(Dichas(host, "judge: car " + std::to_string(w)));
    const std::string primera = Dichas(host, marca).front();
    EXPECT_EQ(primera.find("more since"), std::string::npos) << primera;
    host.Orden("fin");
}

const Fila kFilas[] = {
    {"NoHostilePeer", 0, 0, true, Cuando::Despues},
    {"Seed1ThreeMinutesLeaves", 1, 3, true, Cuando::Despues},
    {"Seed2ThreeMinutesDrops", 2, 3, false, Cuando::Despues},
    {"Seed3ThreeMinutesLeaves", 3, 3, true, Cuando::Despues},
    {"Seed7TenMinutesLeaves", 7, 10, true, Cuando::Despues},
    {"Seed4BesideItLeavesInPractice", 4, 3, true, Cuando::Durante},
    {"Seed5BesideItDropsOnTheGrid", 5, 3, false, Cuando::Parrilla},
    {"Seed6BesideItLeavesTheGrid", 6, 3, true, Cuando::Parrilla},
};

INSTANTIATE_TEST_SUITE_P(Filas, TrasAcoso, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

}  // namespace tras_acoso
