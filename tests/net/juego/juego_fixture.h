#pragma once
// One instance of the game protocol on the sample circuit, talking through a
// channel that records what it would send. Cars are made as the protocol
// makes them: remote ones belong to a team, local ones to the own team.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "net/juego/partida_red.h"
#include "tests/race/sesion_muestra.h"

namespace juego {

inline std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

class CanalGrabado : public CanalJuego {
public:
    bool activo = true, servidor = true;
    int propio = 1, host = 1, master = 0, ping = 0;
    struct Envio {
        int equipo;
        std::string texto;
    };
    std::vector<Envio> enviados;     // whole messages, now
    std::vector<std::string> lotes;  // sub-frames into the batch

    bool Activo() const override { return activo; }
    bool EsServidor() const override { return servidor; }
    int IdPropio() const override { return propio; }
    int IdServidor() const override { return host; }
    int PingServidor() const override { return ping; }
    int EquipoMaster() const override { return master; }
    void PonerEquipoMaster(int id) override { master = id; }
    void Enviar(int equipo, const std::string& texto, bool) override { enviados.push_back({equipo, texto}); }
    void AcumularSubTrama(bool, const std::string& texto, bool) override { lotes.push_back(texto); }
    std::vector<int> conCoche;  // teams the host took a car of
    void AnotarCoche(int equipo) override { conCoche.push_back(equipo); }
    std::map<int, std::string> direcciones;  // where each team's link comes from
    std::set<int> caidos;                    // teams whose link is down
    std::string DireccionEquipo(int equipo) const override {
        const auto d = direcciones.find(equipo);
        return d == direcciones.end() ? std::string() : d->second;
    }
    bool EnlaceCaido(int equipo) const override { return caidos.count(equipo) > 0; }
    std::map<int, int> sucede;  // a team, and the team whose rejoin secret it showed
    int Sucede(int equipo) const override {
        const auto s = sucede.find(equipo);
        return s == sucede.end() ? 0 : s->second;
    }
    void Olvidar() {
        enviados.clear();
        lotes.clear();
    }
    // Messages with a control code sent.
    int Controles(int codigo) const {
        int n = 0;
        for (const auto& e : enviados)
            if (!e.texto.empty() && DecodificarByte(e.texto[0]) == codigo) ++n;
        return n;
    }
};

class Instancia {
public:
    // A host (own team 1) or a client (own team 2, host 1).
    explicit Instancia(bool servidor = true) {
        canal.servidor = servidor;
        canal.propio = servidor ? 1 : 2;
        canal.host = 1;
        s.EsperaPeticionCoche = 0;
    }
    // A car of another instance, placed, as its description and placement make it.
    TCoche& Remoto(int id, int equipo, const std::string& nombre) {
        auto* c = new TCoche(s.Motor, s.Entorno, static_cast<int16_t>(id), static_cast<int16_t>(equipo), nombre,
                             "coche.bmp", "mecanicos.bmp", false, false, static_cast<int16_t>(id), 0);
        s.ListaCoches.push_back(c);
        c->VelocidadTope = 600;
        c->EstadoRedCoche = RedEsperando;
        p.Remoto(id).Colocado = true;
        return *c;
    }
    TCoche& Local(int id, const std::string& nombre, bool bot = false) {
        TCoche& c = p.CrearCocheLocal(id, nombre, bot);
        c.VelocidadTope = 600;
        return c;
    }
    // A message, then the rest of its frame's network step (a waiting car picture decoded).
    void Recibir(int emisor, const std::string& texto, int lapso = 30) {
        p.OnlineMensajeRecibido(emisor, texto, static_cast<uint16_t>(lapso));
        p.AtenderImagenes();
    }

    pruebas::SesionPrueba s;
    CanalGrabado canal;
    PartidaRed p{s, canal};
};

// The description another instance (own team `equipo`) gives of its local
// car; `preparar` sets the car's fields first. The car is gone after.
template <class F>
std::string DescripcionDe(int equipo, int id, const std::string& nombre, F preparar) {
    Instancia otra(false);
    otra.canal.propio = equipo;
    TCoche& c = otra.Local(id, nombre);
    preparar(c);
    const std::string doce = DescribirCoche(c);
    otra.s.ListaCoches.clear();
    c.RetirarCoche();
    return doce;
}
inline std::string DescripcionDe(int equipo, int id, const std::string& nombre) {
    return DescripcionDe(equipo, id, nombre, [](TCoche&) {});
}

// The car's position code (a short movement's payload) with the car's
// middle on a cell of the circuit whose ground code is one of `codigos`
// (a timing line); empty when the circuit has none.
inline std::string PosicionEnLinea(const TCoche& c, const TCircuito& circuito, std::string_view codigos) {
    for (int x = 0; x < circuito.Ancho / 4; ++x)
        for (int y = 0; y < circuito.Alto / 4; ++y) {
            const char codigo = static_cast<char>(circuito.SueloEn(x, y));
            if (codigo != 0 && codigos.find(codigo) != std::string_view::npos)
                return CodificarPosicion(x * 4 + 2 - c.MitadImagen, y * 4 + 2 - c.MitadImagen, circuito.Ancho, circuito.Alto);
        }
    return {};
}

// Sub-frame helpers: a kind and car, then a payload.
inline std::string Sub(int tipo, int coche, const std::string& carga = "") { return C(tipo) + C(coche) + carga; }

}  // namespace juego
