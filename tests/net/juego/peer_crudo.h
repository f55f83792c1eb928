#pragma once
// A hosted game (the real host: transport and game) on loopback, on a clock
// the test steps, and raw peers that speak the protocol by hand from
// addresses of their own: each greets, asks for a race number and
// describes a car as the game's client describes one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "net/juego/sesion_red.h"
#include "net/qnb_textos.h"
#include "platform/core/clock.h"
#include "platform/net/sockets.h"
#include "tests/net/juego/sesiones_paso.h"
#include "tests/race/sesion_muestra.h"
#include "tools/inundacion/multitud.h"

namespace peer_crudo {

inline std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

class HostConPares : public ::testing::Test {
protected:
    static constexpr int kPaso = 50;

    plat::FakeClock reloj{45000.5, 100000};
    plat::ScopedClock enUso{reloj};
    std::unique_ptr<TCircuito> circuito = pruebas::CircuitoPropio();
    std::unique_ptr<SesionRed> host;
    std::vector<SesionRed*> sesiones;
    uint16_t puerto = 0;

    struct Par {
        std::unique_ptr<inundacion::Crudo> link;
        int id = 0;
        int coche = 0;
        size_t pedidos = 0;
    };
    std::vector<Par*> vivos;

    // A host in practice, or taken to `sesion` by its own buttons.
    void Hospedar(int sesion = SesionPracticas) {
        host = std::make_unique<SesionRed>(*circuito, 1, 32);
        host->NombreEquipo = "HOST";
        puerto = plat::net::FreePort();
        host->PuertoPropio = std::to_string(puerto);
        ASSERT_TRUE(host->IniciarConexion(true));
        host->sb_PracticaClick();
        if (sesion == SesionClasificacion) host->sb_ClasificacionClick();
        if (sesion == SesionCarreraEnCurso) host->sb_CarreraClick();
        sesiones.push_back(host.get());
        Paso();
    }
    void Asentar(int rondas = 4) {
        sesiones_paso::Asentar(sesiones, [&](SesionRed& s) { En(s, [&] { s.AtenderRed(0); }); }, rondas);
    }
    // One step of the test's clock: each session's frame, then what is in
    // flight lands; raw peers keep their links alive as the transport does.
    void Paso(int ms = kPaso) {
        reloj.Advance(static_cast<uint32_t>(ms));
        for (SesionRed* s : sesiones) En(*s, [&] { sesiones_paso::Tick(*s, ms); });
        sinEnviar += ms;
        if (sinEnviar >= 2000) {
            sinEnviar = 0;
            for (Par* p : vivos)
                if (p->link) p->link->Enviar(C(243) + "*");
        }
        Asentar();
    }
    int sinEnviar = 0;
    template <typename F>
    void En(SesionRed& s, F&& trabajo) {
        // The cars by number are one table per program: here, the session's own.
        for (TCoche* c : s.ListaCoches)
            if (c->IDCoche > 0 && c->IDCoche < 100 && !c->IsDead()) CochesPorID[static_cast<size_t>(c->IDCoche)] = c;
        trabajo();
    }
    // Steps of no clock time until the condition holds.
    bool Llega(const std::function<bool()>& cond) {
        for (int i = 0; i < 3000; ++i) {
            if (cond()) return true;
            Asentar(1);
        }
        return false;
    }
    const TCoche* CocheEn(const SesionRed& s, int numero) const {
        for (const TCoche* c : s.ListaCoches)
            if (c->IDCoche == numero) return c;
        return nullptr;
    }
    // A raw peer greeted, its race number given and its car described (a
    // bot's, as the game's client describes one) and held by the host.
    bool ConCoche(Par& p, const std::string& origen, const std::string& nombre) {
        p.link = std::make_unique<inundacion::Crudo>(origen, puerto);
        if (!p.link->Enviar(C(241) + C(0) + C(0) + nombre)) return false;
        std::string bienvenida;
        if (!Llega([&] { return !(bienvenida = p.link->Con(241)).empty() || !p.link->Leer(); }) || bienvenida.empty())
            return false;
        p.id = DecodificarByte(bienvenida[1]);
        const std::string numero = Numero(p, nombre);
        if (numero.size() < 3) return false;
        p.coche = DecodificarByte(numero[1]);
        vivos.push_back(&p);
        return p.link->Enviar(Descripcion(p.coche, p.id, nombre)) && Despues(p) && CocheEn(*host, p.coche) != nullptr;
    }
    // A race number asked for (111) and the answer to this very request.
    std::string Numero(Par& p, const std::string& nombre) {
        if (!p.link->Enviar(C(111) + nombre)) return {};
        const size_t orden = ++p.pedidos;
        std::string numero;
        Llega([&] {
            p.link->Leer();
            size_t n = 0;
            for (const std::string& t : p.link->recibidas)
                if (!t.empty() && DecodificarByte(t[0]) == 112 && ++n == orden) numero = t;
            return !numero.empty();
        });
        return numero;
    }
    // Waits until what the peer sent so far was handled.
    bool Despues(Par& p) { return !Numero(p, "MARCA").empty(); }
    std::string Descripcion(int numero, int equipo, const std::string& nombre) {
        if (!borrador) borrador = std::make_unique<SesionRed>(*circuito, 3);
        TCoche& c = borrador->Partida.CrearCocheLocal(numero, nombre, true);
        c.IDEquipo = static_cast<int16_t>(equipo);
        const std::string t = DescribirCoche(c);
        borrador->Partida.QuitarJugador(numero, '1', true);
        return t;
    }
    std::unique_ptr<SesionRed> borrador;
    // A placement (sub-frame 5) of the peer's car at `x`, `y` (its top-left
    // corner), handled by the host.
    bool Colocar(Par& p, double x, double y) {
        return p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                              CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(p);
    }

    void TearDown() override {
        vivos.clear();
        sesiones.clear();
        host.reset();
    }
};

}  // namespace peer_crudo
