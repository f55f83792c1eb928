#pragma once
// The browser inside the web page window, as the window sees it: navigate
// (a GET, or a POST with a url-encoded body), stop, scroll, its place, and
// the four events the window handles. The program's browser lays pages out
// with the platform's page layout and draws them; tests give the window a
// recording one.
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/control.h"
#include "platform/http/http_workers.h"
#include "platform/web/web_page.h"
#include "web/imagen_web.h"

class INavegadorWeb {
public:
    virtual ~INavegadorWeb() = default;
    // Starts loading the address (a POST when `post` is not empty).
    virtual void Navegar(const std::string& direccion, const std::string& post) = 0;
    virtual void Parar() = 0;
    virtual void Desplazar(int x, int y) = 0;
    // Puts the browser back at its place and size.
    virtual void Colocar(int x, int y, int ancho, int alto) = 0;
    virtual plat::TRect Lugar() const = 0;

    // Before each navigation (also of a frame).
    std::function<void(const std::string& direccion)> AntesDeNavegar;
    // A document is complete; `principal` for the top-level one.
    std::function<void(bool principal)> DocumentoCompleto;
    // The page asks for a new window on this address.
    std::function<void(const std::string& direccion)> NuevaVentana;
    // The page asks for full screen.
    std::function<void()> PantallaCompleta;
};

// Where a link of a page goes.
enum class TDestinoEnlace { Ventana, Navegador, Nada };

// The hosts whose pages the window shows: the service, its site and the help site.
struct TSitiosPropios {
    std::vector<std::string> Hosts;
};
// A link goes to the window when it is an http(s) page of our own hosts (or
// a local page beside the one shown); to the user's browser when it is an
// http(s) address of another host, a download (a file that is not a page) or
// a registration or forum page; and nowhere for every other scheme
// ("javascript:", "file:" from a web page, "mailto:" ...).
TDestinoEnlace DestinoEnlace(const std::string& direccion, const std::string& paginaActual, const TSitiosPropios& sitios);

// The program's browser: a control that draws the page and scrolls it. Web
// pages come through the web client's workers and are decoded by their
// charset; "file://" pages are read from the base folder (the results
// report). Clicked links follow DestinoEnlace.
class TNavegadorPagina : public plat::TControl, public INavegadorWeb {
public:
    explicit TNavegadorPagina(plat::TComponent* owner);
    ~TNavegadorPagina() override;
    const char* ClassName() const override { return "TNavegadorPagina"; }

    void Navegar(const std::string& direccion, const std::string& post) override;
    void Parar() override;
    void Desplazar(int x, int y) override;
    void Colocar(int x, int y, int ancho, int alto) override { SetBounds(x, y, ancho, alto); }
    plat::TRect Lugar() const override { return plat::TRect{Left(), Top(), Left() + Width(), Top() + Height()}; }

    // Called by the window's timer: hands finished replies to the page.
    void Atender();
    // Blocks until the page and its pictures are in (each request bounded
    // by its own time-outs), handing them to the page as they come.
    void EsperarCarga();
    bool Cargando() const { return pagina_ != nullptr || !imagenes_.empty() || !decodificaciones_.empty(); }
    const plat::WebPage& Pagina() const { return page_; }
    // Opens addresses outside the window (xdg-open by default).
    std::function<bool(const std::string&)> AbrirFuera;
    TSitiosPropios Sitios;
    plat::HttpWorkers* Trabajadores = nullptr;

    void Paint(plat::TCanvas& canvas) override;
    void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
    bool MouseWheel(int delta) override;

    // Largest page and picture read (a bigger one shows a short notice).
    static constexpr size_t MaxBytesPagina = 4u << 20;

private:
    void MostrarHtml(const std::string& utf8, const std::string& direccion);
    void PedirImagenes();
    plat::WebPage page_;
    std::shared_ptr<const plat::HttpJob> pagina_;
    std::string direccionPedida_;
    std::vector<std::pair<std::string, std::shared_ptr<const plat::HttpJob>>> imagenes_;
    // Fetched pictures being decoded away from the windows' thread.
    std::vector<std::pair<std::string, std::unique_ptr<TDecodificacionImagen>>> decodificaciones_;
    int scrollX_ = 0, scrollY_ = 0;
};
