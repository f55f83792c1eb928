// Whose a car is once its team id changed hands: a program leaves with its
// qualifier in the table (out, with her time) and the next program that
// joins is handed its team id. The host, and a client that takes the game
// over later, own that car to the id's next holder in no way, whether the
// client saw the first holder go, stood meanwhile (its link cut and back),
// or joined only after the id passed on: every message of the new holder
// about her car (by its link or by datagram) is refused and counted, and a
// car it describes under her name (on its link, or on a new one that shows
// its secret) takes neither her car nor her time. The new holder's own car
// is its own, and a program that stayed speaks for its car on the new host
// as before.
#include "tests/net/juego/hostiles.h"

namespace duenyos_relevo {

using hostiles::C;
using hostiles::Colocacion;
using hostiles::Crudo;
using hostiles::EnDatagrama;
using hostiles::Hostiles;
using hostiles::Movimiento;
using hostiles::Segundos;
using hostiles::Tiempo;
using hostiles::Udp;

// When the client that takes the game over joined it (none: the host that
// saw the id pass on judges); or it joined before and its program stood
// while the id passed on, long enough for the host to cut its link, and
// came back on a new one.
enum class Reserva { Ninguna, AntesDeIrse, ParadaAlPasarElId, TrasPasarElId };

struct Fila {
    const char* nombre;
    Reserva reserva;
    bool sale;  // PRIMERO's program leaves, and SEGUNDO's is handed its id
};
void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

const Fila kFilas[] = {
    {"the id's next holder, to the host that handed it on", Reserva::Ninguna, true},
    {"the id's next holder, to a client that saw its first holder leave", Reserva::AntesDeIrse, true},
    {"the id's next holder, to a client that stood while the id passed on", Reserva::ParadaAlPasarElId, true},
    {"the id's next holder, to a client that joined after the id passed on", Reserva::TrasPasarElId, true},
    {"the car's own program, to a client that joined after it", Reserva::TrasPasarElId, false},
};

class DuenyosDeUnId : public Hostiles, public ::testing::WithParamInterface<Fila> {
protected:
    std::unique_ptr<SesionRed> reserva, viejo;
    uint16_t puertoReserva = 0;
    void TearDown() override {
        Hostiles::TearDown();
        reserva.reset();
        viejo.reset();
    }
    // Whether the host holds the backup's link as connected.
    bool EnlaceDeLaReserva() const {
        const TQNBEquipo* e = host->Conexion.Equipo(reserva->Conexion.EquipoPropio->Id);
        return e && e->Conectado;
    }
    static TCoche* En(const SesionRed& s, int numero) {
        for (TCoche* c : s.ListaCoches)
            if (c->IDCoche == numero) return c;
        return nullptr;
    }
    // A peer back on the new host under its id and secret, as the
    // transport's rejoin does; its datagram token is the new welcome's.
    bool Volver(Par& p, const std::string& origen, const std::string& nombre) {
        p.link = std::make_unique<Crudo>(origen, puerto);
        if (!p.link->Enviar(C(241) + C(p.id) + C(0) + nombre + "~" + p.secreto)) return false;
        std::string bienvenida;
        if (!Llega([&] { return !(bienvenida = p.link->Con(241)).empty(); })) return false;
        p.token = Parte(bienvenida.substr(3), 2);
        return true;
    }
};

TEST_P(DuenyosDeUnId, AHostTakesAMessageAboutACarOnlyFromTheProgramThatBroughtIt) {
    const Fila& f = GetParam();
    Hospedar(8);
    host->sb_ClasificacionClick();
    Paso();
    if (f.reserva == Reserva::AntesDeIrse || f.reserva == Reserva::ParadaAlPasarElId) {
        reserva = UnirReserva(puertoReserva);
        ASSERT_NE(reserva, nullptr);
    }
    Par primero, segundo;
    ASSERT_TRUE(Saludar(primero, "127.0.45.1", "PRIMERO"));
    ASSERT_TRUE(ConCoche(primero, "PRIMERO"));
    ASSERT_TRUE(primero.link->Enviar(Colocacion(primero.coche, *circuito)));
    ASSERT_TRUE(Despues(primero));
    vivos = {&primero};
    // She set a time: her car stays in the table, out, when her program goes.
    const double suTiempo = Segundos(69.022);
    auto conTiempo = [&](const SesionRed& s) {
        TCoche* c = En(s, primero.coche);
        if (c) c->MejorVueltaClasificacion = suTiempo;
        return c != nullptr;
    };
    ASSERT_TRUE(conTiempo(*host));
    if (reserva) {
        ASSERT_TRUE(Hasta([&] { return conTiempo(*reserva); }));
    }
    if (f.reserva == Reserva::ParadaAlPasarElId) {
        std::erase(sesiones, reserva.get());
        ASSERT_TRUE(Hasta([&] { return !EnlaceDeLaReserva(); }, 20000)) << "the host cut its link";
    }
    if (f.sale) {
        vivos.clear();
        ASSERT_TRUE(primero.link->Enviar(C(242) + C(primero.id)));
        ASSERT_TRUE(Llega([&] { return host->Conexion.Equipo(static_cast<int16_t>(primero.id)) == nullptr; }));
        ASSERT_EQ(En(*host, primero.coche)->EstadoRedCoche, RedFuera);
    }
    ASSERT_TRUE(Saludar(segundo, "127.0.45.2", "SEGUNDO"));
    if (f.sale) {
        ASSERT_EQ(segundo.id, primero.id) << "the id is handed out again";
    }
    ASSERT_TRUE(ConCoche(segundo, "SEGUNDO"));
    vivos.push_back(&segundo);
    if (f.reserva == Reserva::ParadaAlPasarElId) {
        // It comes back on a new link, and hears again that it is the
        // backup (the peers' rejoin secrets come with that word).
        const int16_t suId = reserva->Conexion.EquipoPropio->Id;
        reserva->Conexion.IdReserva = 0;
        sesiones.push_back(reserva.get());
        ASSERT_TRUE(Hasta([&] { return EnlaceDeLaReserva() && reserva->Conexion.IdReserva == suId; }, 20000));
    }
    if (f.reserva == Reserva::TrasPasarElId) {
        reserva = UnirReserva(puertoReserva);
        ASSERT_NE(reserva, nullptr);
    }
    if (reserva) {
        ASSERT_TRUE(Hasta([&] {
            const TCoche* suyo = En(*reserva, primero.coche);
            return suyo && (suyo->EstadoRedCoche == RedFuera) == f.sale && En(*reserva, segundo.coche);
        }));
        // The host leaves; the client takes the game over on its own port
        // and the programs follow it.
        host->Conexion.Salir();
        std::erase(sesiones, host.get());
        viejo = std::move(host);
        ASSERT_TRUE(Hasta([&] { return reserva->Conexion.EsServidor && reserva->Conexion.Activo; }, 40000));
        host = std::move(reserva);
        puerto = puertoReserva;
        ASSERT_TRUE(Volver(segundo, "127.0.45.2", "SEGUNDO"));
        if (!f.sale) {
            ASSERT_TRUE(Volver(primero, "127.0.45.1", "PRIMERO"));
        }
    }
    Paso();
    TCoche* suyo = En(*host, primero.coche);
    ASSERT_NE(suyo, nullptr);
    const uint8_t estado = suyo->EstadoRedCoche;
    // Her time as the host holds it (a description carries it to the millisecond).
    const double tiempo = suyo->MejorVueltaClasificacion;
    ASSERT_NEAR(tiempo, suTiempo, Segundos(0.001));

    // Who speaks for her car: the id's holder, by its link and by datagram.
    Par& habla = f.sale ? segundo : primero;
    const std::string origen = f.sale ? "127.0.45.2" : "127.0.45.1";
    Udp canal(origen);
    ASSERT_TRUE(canal.Enviar(puerto, EnDatagrama(1, C(244) + C(habla.id) + "1~" + habla.token)));
    ASSERT_TRUE(Llega([&] { return canal.Recibidos() > 0; }));
    struct Caso {
        const char* que;
        bool porDatagrama;
        std::string texto;
    };
    const int coche = primero.coche;
    const Caso casos[] = {
        {"a placement", false, Colocacion(coche, *circuito)},
        {"a position", false, Movimiento(coche, 4, *circuito)},
        {"a lap claim", false, Tiempo(coche, 0, 1, Segundos(60.5), Segundos(61))},
        {"a chat line", false, C(3) + C(coche) + "soy primero$$"},
        {"a vote", false, C(13) + C(coche) + "P"},
        {"a position by datagram", true, C(249) + C(30) + Movimiento(coche, 8, *circuito)},
        {"off the track by datagram", true, C(249) + C(30) + C(4) + C(coche)},
        {"leaving", false, C(14) + C(coche) + "1"},
    };
    int secuencia = 1;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const uint64_t ajenas = host->Partida.SubtramasAjenas;
        ASSERT_TRUE(k.porDatagrama ? canal.Enviar(puerto, EnDatagrama(++secuencia, k.texto)) : habla.link->Enviar(k.texto));
        ASSERT_TRUE(Despues(habla));
        Paso();
        EXPECT_EQ(host->Partida.SubtramasAjenas, ajenas + (f.sale ? 1 : 0)) << (f.sale ? "refused, and counted" : "taken");
        if (!f.sale) continue;
        ASSERT_EQ(En(*host, coche), suyo);
        EXPECT_EQ(suyo->EstadoRedCoche, estado);
        EXPECT_EQ(suyo->MejorVueltaClasificacion, tiempo);
        EXPECT_TRUE(suyo->ListaVueltasClasificacion.empty());
        EXPECT_EQ(suyo->Vueltas, 0);
    }
    if (!f.sale) {
        // Her program's word on leaving took her out.
        const TCoche* ella = En(*host, coche);
        EXPECT_TRUE(ella == nullptr || ella->EstadoRedCoche == RedFuera);
        return;
    }
    // A car the new holder describes under her name takes neither her car
    // nor her time: over its own link (its secret the one the id's holder
    // showed), nor over a new one that shows that secret.
    Par otro;
    ASSERT_TRUE(Saludar(otro, "127.0.45.2", "OTRO", "~" + segundo.secreto));
    vivos.push_back(&otro);
    for (Par* p : {&segundo, &otro}) {
        SCOPED_TRACE(p == &segundo ? "its own link" : "a new link with its secret");
        const std::string numero = Numero(*p, "PRIMERO");
        ASSERT_GE(numero.size(), 3u);
        ASSERT_TRUE(p->link->Enviar(Descripcion(DecodificarByte(numero[1]), p->id, "PRIMERO")));
        ASSERT_TRUE(Despues(*p));
        Paso();
        ASSERT_EQ(En(*host, coche), suyo);
        EXPECT_EQ(suyo->EstadoRedCoche, RedFuera);
        EXPECT_EQ(suyo->MejorVueltaClasificacion, tiempo);
        for (const TCoche* c : host->ListaCoches)
            if (c != suyo) {
                EXPECT_NE(c->MejorVueltaClasificacion, tiempo) << c->Nombre << " took her time";
            }
    }
    // Its own car is its own.
    const uint64_t ajenas = host->Partida.SubtramasAjenas;
    ASSERT_TRUE(segundo.link->Enviar(Colocacion(segundo.coche, *circuito)));
    ASSERT_TRUE(Despues(segundo));
    EXPECT_EQ(host->Partida.SubtramasAjenas, ajenas);
}

INSTANTIATE_TEST_SUITE_P(Filas, DuenyosDeUnId, ::testing::ValuesIn(kFilas), [](const auto& info) {
    return "Fila" + std::to_string(info.index);
});

}  // namespace duenyos_relevo
