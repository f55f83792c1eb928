#pragma once
// The local stand-in of the web service (tools/servicio_web.py) for tests:
// started on 127.0.0.1 on a free port with a temporary state folder,
// scripted per endpoint, its record of requests read back, stopped with
// the object. Nothing leaves the machine.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ini_file.h"
#include "tests/support/support.h"

namespace testsupport {

// A canned answer for one endpoint ("subirtiempo.php").
struct Guion {
    std::string respuesta;  // bytes (Windows-1252)
    int estado = 200;
    double demora = 0;      // seconds before answering
    int cortar = -1;        // send only this many bytes of a reply announced whole
    long tamano = -1;       // the text repeated to this many bytes
    bool sinFin = false;    // the text sent over and over until the client goes
    double goteo = 0;       // seconds between two bytes, each sent alone
    std::string retener{};  // the reply held until Soltar(retener) (a minute at most)
};

struct FicheroRegistrado {
    std::string nombre, fichero, tipo, md5;
    long tamano = 0;
};

// One request as the service saw it; texts are the bytes that arrived.
struct PeticionRegistrada {
    std::string metodo, ruta, consulta, tipo;
    std::vector<std::pair<std::string, std::string>> pares;   // query pairs, decoded
    std::vector<std::pair<std::string, std::string>> campos;  // body fields, decoded
    std::vector<FicheroRegistrado> ficheros;
    // The endpoint: the last part of the path.
    std::string Endpoint() const;
    // A query pair or body field by name; "" when absent.
    std::string Valor(const std::string& clave) const;
    bool Tiene(const std::string& clave) const;
};

class ServicioLocal {
public:
    // On a free port, or on `puerto` (a service that comes back where a
    // program already looks for it).
    explicit ServicioLocal(int puerto = 0);
    ~ServicioLocal();
    ServicioLocal(const ServicioLocal&) = delete;
    ServicioLocal& operator=(const ServicioLocal&) = delete;

    int Puerto() const { return puerto_; }
    // The base address of the endpoints: http://127.0.0.1:<port>/zvkonline/
    std::string URL() const;
    const TempDir& Datos() const { return datos_; }

    // Replaces the script: endpoint name -> answer. An empty map restores
    // the service's own answers.
    void Guionizar(const std::map<std::string, Guion>& guion) const;
    // Replaces the service's settings (<datos>/ajustes.json) by this JSON
    // object; "{}" gives its defaults back.
    void Ajustar(const std::string& json) const;
    // Every request since the last Olvidar, in arrival order.
    std::vector<PeticionRegistrada> Peticiones() const;
    std::vector<PeticionRegistrada> Peticiones(const std::string& endpoint) const;
    // Sleeps until `n` requests to `endpoint` are recorded (the record's
    // folder changes as each lands), at most `tiempo`; true when they are.
    bool EsperarPeticiones(const std::string& endpoint, size_t n,
                           std::chrono::milliseconds tiempo = std::chrono::minutes(1)) const;
    void Olvidar() const;
    // Lets the replies held under `nombre` (Guion::retener) go.
    void Soltar(const std::string& nombre) const;
    // A program's settings pointed at this service (its endpoints and its
    // site), the service scripted afresh with `guion` and its requests forgotten.
    void Apuntar(plat::IniFile& ini, const std::map<std::string, Guion>& guion = {}) const;

    // A loopback port where nothing listens.
    static int PuertoCerrado();

private:
    TempDir datos_;
    pid_t pid_ = -1;
    int entrada_ = -1;  // the service's standard input, kept open
    int salida_ = -1;   // its standard output, read for the port
    int puerto_ = 0;
};

}  // namespace testsupport

namespace testsupport {
// One stand-in for the whole test program, started on first use and stopped
// at exit; each test scripts it afresh (Guionizar, Olvidar).
ServicioLocal& ServicioCompartido();
}  // namespace testsupport
