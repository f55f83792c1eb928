/*
 * Turns lists of key and value pairs into HTTP requests, runs them on workers and hands the reply
 * text back. Construir builds a request through PeticionWeb and ConsultaWeb, and Lanzar starts it;
 * Pedir then waits in Esperar, while Disparar lets the job go. TDiferidaWeb serves callers that
 * cannot wait: it keeps a job with its reader until Atender finds the job done. On all the reading
 * paths a failed request gives an empty text.
 */
#include "web/cliente_web.h"

#include <chrono>
#include <thread>

#include "engine/comun/direcciones_web.h"
#include "platform/forms/application.h"

namespace {

// How long past a request's deadline its wait goes on before it gives up.
constexpr int64_t kMargenEsperaMs = 2000;

}  // namespace

// Keys are written as they are, so they must already be fit for an address. The pairs (a, 1) and
// (b, 2) give "a=1&b=2"; an empty list gives an empty text.
std::string ConsultaWeb(const TParesWeb& pares) {
    std::string consulta;
    for (const auto& [clave, valor] : pares) {
        if (!consulta.empty()) consulta += '&';
        consulta += clave;
        consulta += '=';
        consulta += EscaparValorUrl(valor);
    }
    return consulta;
}

plat::HttpRequest PeticionWeb(const std::string& base, const TEndpointWeb& endpoint, const TParesWeb& pares,
                              const std::string& direccion) {
    plat::HttpRequest r;
    std::string url = direccion.empty() ? base + std::string(endpoint.Ruta) : direccion;
    std::string consulta = ConsultaWeb(pares);
    switch (endpoint.Envio) {
    case TEnvioWeb::Consulta:
        r.method = plat::HttpMethod::Get;
        // An address that already carries a query is extended, not given a second "?": "x.php?a=1"
        // with b=2 becomes "x.php?a=1&b=2".
        if (!consulta.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + consulta;
        break;
    case TEnvioWeb::CuerpoPost:
        // Credentials never travel in an address, where logs keep them.
        r.method = plat::HttpMethod::PostUrlEncoded;
        r.body = consulta;
        break;
    // The pairs are not used for this kind; a multipart request carries its data in r.form, as
    // EnviarFormulario fills it.
    case TEnvioWeb::Multiparte:
        r.method = plat::HttpMethod::PostForm;
        break;
    }
    r.url = EscaparUrl(url);
    r.connectTimeoutMs = r.readTimeoutMs = endpoint.TiempoEspera;
    return r;
}

// plat::Application is read on each call, not when the client is built.
TClienteWeb::TClienteWeb() : ProcesarMensajes([] { plat::Application->ProcessMessages(); }) {}

std::string TClienteWeb::Base() const {
    std::string base = URLBase;
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

plat::HttpRequest TClienteWeb::Construir(TPeticionWeb peticion, const TParesWeb& pares,
                                         const std::string& direccion) const {
    const TEndpointWeb& e = EndpointWeb(peticion);
    plat::HttpRequest r = PeticionWeb(Base(), e, pares, direccion);
    // Replaces the table's time-outs that PeticionWeb has just set, so that TiempoEsperaForzado
    // can take effect.
    r.connectTimeoutMs = r.readTimeoutMs = Tiempo(e.TiempoEspera);
    return r;
}

std::shared_ptr<const plat::HttpJob> TClienteWeb::Lanzar(plat::HttpRequest peticion) {
    plat::HttpWorkers& w = Trabajadores ? *Trabajadores : plat::WebWorkers();
    return w.Start(std::move(peticion));
}

std::string TClienteWeb::Esperar(plat::HttpRequest peticion) {
    // The worker ends by the request's deadline; the wait has its own end a
    // little later all the same, so nothing a worker does holds the windows.
    const auto limite = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(peticion.DeadlineMs() + kMargenEsperaMs);
    // The limit has to be worked out before this line, because the move gives the request away.
    auto trabajo = Lanzar(std::move(peticion));
    while (!trabajo->Done()) {
        if (std::chrono::steady_clock::now() >= limite) return {};  // the worker is left to end alone
        // Window handlers run inside this call, so the caller's own state may have changed by the
        // time Esperar returns.
        if (ProcesarMensajes) ProcesarMensajes();
        // A short pause keeps a core free for the worker; the windows stay live.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return trabajo->Result().ok ? trabajo->Result().body : std::string();
}

std::string TClienteWeb::Pedir(TPeticionWeb peticion, const TParesWeb& pares, const std::string& direccion) {
    return Esperar(Construir(peticion, pares, direccion));
}

void TClienteWeb::Disparar(TPeticionWeb peticion, const TParesWeb& pares, const std::string& direccion) {
    Lanzar(Construir(peticion, pares, direccion));
    if (ProcesarMensajes) ProcesarMensajes();
}

std::string TClienteWeb::EnviarFormulario(const std::string& direccion, std::vector<plat::HttpFormPart> partes,
                                          int32_t tiempoEspera) {
    plat::HttpRequest r;
    r.method = plat::HttpMethod::PostForm;
    // The address is used as given, without Base() or EscaparUrl, so it must be complete and
    // already escaped.
    r.url = direccion;
    r.form = std::move(partes);
    r.connectTimeoutMs = r.readTimeoutMs = Tiempo(tiempoEspera);
    return Esperar(std::move(r));
}

// A second call before the first reply is read replaces both job and reader, and the first reader
// is then never called; Pendiente tells whether one is waiting.
void TDiferidaWeb::Iniciar(std::shared_ptr<const plat::HttpJob> trabajo,
                           std::function<void(const std::string&)> lector) {
    trabajo_ = std::move(trabajo);
    lector_ = std::move(lector);
}

void TDiferidaWeb::Terminar() {
    if (!trabajo_) return;
    // Blocks without processing window messages, unlike Esperar; Atender then finds the job done
    // and delivers at once.
    trabajo_->Wait();
    Atender();
}

void TDiferidaWeb::Atender() {
    if (!trabajo_ || !trabajo_->Done()) return;
    // Job and reader are moved out before the reader runs, so Pendiente is already false and the
    // reader may call Iniciar for a next request.
    auto trabajo = std::move(trabajo_);
    trabajo_ = nullptr;
    auto lector = std::move(lector_);
    if (lector) lector(trabajo->Result().ok ? trabajo->Result().body : std::string());
}
