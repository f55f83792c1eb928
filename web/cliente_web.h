#pragma once
// How every caller talks to the web service: compose the address (each
// value escaped on its own, then the whole address), start the request on
// a worker, and, for a caller that reads the reply, keep the windows alive
// until that request's own result is in. An empty reply means the service
// gave no answer.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/http_workers.h"
#include "web/endpoints_web.h"

using TParesWeb = std::vector<std::pair<std::string, std::string>>;

// "k=v&k2=v2", each value through EscaparValorUrl.
std::string ConsultaWeb(const TParesWeb& pares);
// The request of an endpoint: `base` + path, the keys as a query or as a
// url-encoded body as the table says, the address through EscaparUrl.
// `direccion`, when not empty, replaces base + path (a complete address).
plat::HttpRequest PeticionWeb(const std::string& base, const TEndpointWeb& endpoint, const TParesWeb& pares,
                              const std::string& direccion = {});

class TClienteWeb {
public:
    TClienteWeb();

    // The configured base address, ending in "/".
    std::string URLBase;
    // Processes pending window messages (never the frame tick). By default
    // the application's; tests count the turns.
    std::function<void()> ProcesarMensajes;
    // The workers the requests run on (the program's unless set).
    plat::HttpWorkers* Trabajadores = nullptr;
    // Time-outs in ms replace the table's when above 0 (tests keep waits short).
    int32_t TiempoEsperaForzado = 0;

    // Starts a request and returns its job without waiting.
    std::shared_ptr<const plat::HttpJob> Lanzar(plat::HttpRequest peticion);
    // Starts a request and pumps messages until its own result is in, at
    // the latest a little past the request's deadline; the reply body,
    // empty on any failure.
    std::string Esperar(plat::HttpRequest peticion);
    // An endpoint of the table with its pairs, waited for.
    std::string Pedir(TPeticionWeb peticion, const TParesWeb& pares, const std::string& direccion = {});
    // An endpoint started and left alone (its reply is not read).
    void Disparar(TPeticionWeb peticion, const TParesWeb& pares, const std::string& direccion = {});
    // A multipart form posted to an address, waited for while the windows
    // stay alive (it runs on a worker too).
    std::string EnviarFormulario(const std::string& direccion, std::vector<plat::HttpFormPart> partes,
                                 int32_t tiempoEspera);

    // URLBase with its final "/" (a base typed without it still works).
    std::string Base() const;
    // A request built from the table with this client's base and time-outs.
    plat::HttpRequest Construir(TPeticionWeb peticion, const TParesWeb& pares, const std::string& direccion) const;

private:
    int32_t Tiempo(int32_t tabla) const { return TiempoEsperaForzado > 0 ? TiempoEsperaForzado : tabla; }
};

// A deferred request: its reply goes to its reader on the first frame tick
// after it has arrived. One per kind (rank list, publication refresh, chat).
class TDiferidaWeb {
public:
    void Iniciar(std::shared_ptr<const plat::HttpJob> trabajo, std::function<void(const std::string&)> lector);
    bool Pendiente() const { return trabajo_ != nullptr; }
    // Called on every tick: hands a finished reply to its reader, once.
    void Atender();
    // Waits for the request still on its way (its own time-outs bound it)
    // and hands its reply to its reader.
    void Terminar();

private:
    std::shared_ptr<const plat::HttpJob> trabajo_;
    std::function<void(const std::string&)> lector_;
};
