// brakkon-inundacion's hostile peer: one raw link that joins a game as the
// game's client does (hello, a race number, its car described), places its
// car on the grid slot nearest the racing line and then drives it on
// nobody's physics against the honest car it is given (tools/inundacion/acoso.h).
#include "tools/inundacion/acosador.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/circuito/circuito_carrera.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "net/juego/sesion_red.h"
#include "tools/inundacion/acoso.h"
#include "tools/lineas_programa.h"
#include "tools/muestra_cargada.h"

namespace {

constexpr int kPasoMs = 15;

// The first frame that came starting with the code, waiting up to a few
// seconds of real time for it (the host answers at once).
std::string Esperar(inundacion::Crudo& link, int codigo) {
    for (int i = 0; i < 3000; ++i) {
        const std::string t = link.Con(codigo);
        if (!t.empty()) return t;
        if (!link.Leer()) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

bool Modo(const std::string& nombre, inundacion::ModoAcoso& modo) {
    const std::pair<const char*, inundacion::ModoAcoso> modos[] = {
        {"muros", inundacion::ModoAcoso::Muros},       {"atajo", inundacion::ModoAcoso::Atajo},       {"agarre", inundacion::ModoAcoso::Agarre},
        {"arranque", inundacion::ModoAcoso::Arranque}, {"frenazo", inundacion::ModoAcoso::Frenazo},
        {"embiste", inundacion::ModoAcoso::Embiste}, {"cola", inundacion::ModoAcoso::Cola},
        {"recoloca", inundacion::ModoAcoso::Recoloca},
        {"barrido", inundacion::ModoAcoso::Barrido},   {"goteo", inundacion::ModoAcoso::Goteo},
    };
    for (const auto& [n, m] : modos)
        if (nombre == n) return modo = m, true;
    return false;
}

}  // namespace

int Acosador(int argc, char** argv) {
    inundacion::ModoAcoso modo{};
    if (argc < 5 || !Modo(argv[3], modo)) {
        std::fprintf(stderr, "uso: brakkon-inundacion <puerto> acoso <muros|atajo|agarre|arranque|frenazo|embiste|cola|recoloca|barrido|goteo> "
                             "<coche honrado> [base] [t]\n");
        return 2;
    }
    const auto puerto = static_cast<uint16_t>(std::atoi(argv[1]));
    const int objetivo = std::atoi(argv[4]);
    std::error_code ec;
    const bool conBase = argc > 5 && std::filesystem::exists(std::filesystem::path(argv[5]) / ".datos-generados", ec);
    const bool pasos = std::string(argv[argc - 1]) == "t";
    std::string error;
    std::unique_ptr<TCircuito> circuito;
    std::filesystem::path temporal;
    plat::BaseFolder base(conBase ? argv[5] : "");
    if (conBase) {
        circuito = generador::LeerMuestra(base, error);
    } else {
        temporal = std::filesystem::temp_directory_path(ec) / ("brakkon-acoso-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(temporal, ec);
        base = plat::BaseFolder(temporal.string());
        circuito = generador::CargarMuestra(base, error);
    }
    if (!circuito) {
        std::fprintf(stderr, "brakkon-inundacion: %s\n", error.c_str());
        return 1;
    }
    TDatosFantasma linea;
    if (!LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, linea, nullptr, base)) {
        std::fprintf(stderr, "brakkon-inundacion: sin vuelta de referencia\n");
        return 1;
    }

    // Joins as the game's client does.
    const std::string nombre = "ACOSO";
    inundacion::Crudo link("127.0.0.9", puerto);
    link.Enviar(inundacion::Byte(241) + inundacion::Byte(0) + inundacion::Byte(0) + nombre);
    const std::string bienvenida = Esperar(link, 241);
    if (bienvenida.size() < 2) return 1;
    const int equipo = DecodificarByte(bienvenida[1]);
    link.Enviar(inundacion::Byte(MensajePedirNumero) + nombre);
    const std::string numero = Esperar(link, MensajeNumero);
    if (numero.size() < 2) return 1;
    const int coche = DecodificarByte(numero[1]);
    SesionRed borrador(*circuito, 3);
    TCoche& c = borrador.Partida.CrearCocheLocal(coche, nombre, true);
    c.IDEquipo = static_cast<int16_t>(equipo);
    link.Enviar(DescribirCoche(c));
    const double tope = borrador.Partida.VelocidadAlcanzable(true);

    // On the grid slot nearest the racing line.
    const PuntoSalida sitio = inundacion::SitioJuntoALinea(*circuito, linea);
    link.Enviar(inundacion::Colocacion(coche, sitio, circuito->Ancho, circuito->Alto));
    Decir("listo " + std::to_string(coche));
    inundacion::Acoso acoso(link, coche, objetivo, modo, circuito->Ancho, circuito->Alto, linea, tope, tope / 3000, sitio.X,
                            sitio.Y);

    std::string pendiente, orden;
    int vivo = 0;
    auto paso = [&](int ms) {
        acoso.Paso(ms, modo == inundacion::ModoAcoso::Barrido ? 200 : 1);
        // Its link kept alive as the transport keeps one.
        if ((vivo += ms) >= 2000) {
            vivo = 0;
            link.Enviar(inundacion::Byte(243) + "*");
        }
    };
    for (;;) {
        if (!pasos) paso(kPasoMs);
        bool fin = false;
        while (LineaDisponible(pendiente, orden)) {
            // Closed input tells "fin" at every call: it ends the loop too.
            if (orden == "fin") {
                fin = true;
                break;
            }
            if (pasos && orden.rfind("paso", 0) == 0) {
                int n = 1, ms = kPasoMs;
                std::sscanf(orden.c_str() + 4, "%d %d", &n, &ms);
                for (int k = 0; k < n; ++k) paso(std::clamp(ms, 1, 1000));
                Decir("hecho");
            }
        }
        if (fin || !link.Leer()) break;
        if (pasos) {
            pollfd p{0, POLLIN, 0};
            ::poll(&p, 1, -1);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPasoMs));
        }
    }
    return 0;
}
