/*
 * Loads, shows and scrolls one page at a time inside a control, and decides where a clicked link
 * leads. Navegar shows blank, local and unusable addresses at once, and hands http(s) ones to a
 * worker job; Atender, called repeatedly, turns the finished job into a page. Showing a page
 * queues its web pictures, which go from download to decoding to the page before it is laid out
 * again. A new navigation first drops the jobs of the one before.
 */
#include "web/navegador_web.h"

#include <algorithm>
#include <filesystem>

#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/draw/surface.h"
#include "platform/forms/canvas.h"
#include "web/gramatica_web.h"
#include "web/servicios_web.h"

using namespace plat;

namespace {

// Changes only A to Z, so the result does not depend on the locale and other bytes stay as they
// are.
std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

// The path of an address, without query or fragment, in lower case.
std::string RutaDe(const std::string& direccion) {
    std::string r = direccion.substr(0, direccion.find_first_of("?#"));
    const size_t sep = r.find("://");
    if (sep != std::string::npos) {
        const size_t barra = r.find('/', sep + 3);
        r = barra == std::string::npos ? "/" : r.substr(barra);
    }
    return Minusculas(r);
}

// A page, as opposed to a download: no extension, or one of the page kinds.
bool EsPagina(const std::string& ruta) {
    const size_t barra = ruta.rfind('/');
    const std::string nombre = ruta.substr(barra == std::string::npos ? 0 : barra + 1);
    // The dot is looked for in the last segment only, so "/v1.2/lista" counts as a page and
    // "/a/x.zip" does not. A path ending in "/" leaves an empty name, which is a page too.
    const size_t punto = nombre.rfind('.');
    if (punto == std::string::npos) return true;
    static const char* paginas[] = {"php", "html", "htm", "asp", "aspx", "jsp", "cgi", "shtml"};
    const std::string ext = nombre.substr(punto + 1);
    return std::any_of(std::begin(paginas), std::end(paginas), [&](const char* p) { return ext == p; });
}

// The base-relative path of a "file:" address inside the base folder, or "".
std::string RutaLocal(const std::string& direccion) {
    if (UrlScheme(direccion) != "file") return {};
    std::string ruta = direccion.substr(5);
    if (ruta.rfind("//", 0) == 0) ruta = ruta.substr(2);
    ruta = ruta.substr(0, ruta.find_first_of("?#"));
    // Both sides are normalised before they are compared, so "a/../../x" under the base comes out
    // as "../x" and is turned down by its first part.
    const std::filesystem::path abs = std::filesystem::path(ruta).lexically_normal();
    const std::filesystem::path rel = abs.lexically_relative(Base().Root().lexically_normal());
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return {};
    return rel.generic_string();
}

HttpRequest Peticion(const std::string& direccion, const std::string& post) {
    HttpRequest r;
    r.url = direccion;
    // An empty body keeps the request's default method; pictures are asked for this way as well.
    if (!post.empty()) {
        r.method = HttpMethod::PostUrlEncoded;
        r.body = post;
    }
    r.connectTimeoutMs = 15000;
    r.readTimeoutMs = 30000;
    // Reading stops at the window's limit: a bigger page is never held whole.
    r.maxBodyBytes = TNavegadorPagina::MaxBytesPagina;
    return r;
}

// The window's own notice, in the player's language, as a page (UTF-8).
std::string Aviso(std::string_view clave) {
    // The characters that HTML would read as markup are escaped, so the message shows as plain
    // text in both the title and the body.
    std::string texto;
    for (char c : Mensaje(clave)) {
        if (c == '<') texto += "&lt;";
        else if (c == '>') texto += "&gt;";
        else if (c == '&') texto += "&amp;";
        else texto += c;
    }
    return PageToUtf8("<html><head><title>" + texto + "</title></head><body><p>" + texto + "</p></body></html>",
                      "text/html; charset=windows-1252");
}
std::string DemasiadoGrande() { return Aviso("pagina_grande"); }
std::string SinRespuesta() { return Aviso("pagina_sin_respuesta"); }

}  // namespace

TDestinoEnlace DestinoEnlace(const std::string& direccion, const std::string& paginaActual, const TSitiosPropios& sitios) {
    const std::string esquema = UrlScheme(direccion);
    if (esquema == "file") {
        // Local pages lead only to local pages beside them (the results report).
        return UrlScheme(paginaActual) == "file" && !RutaLocal(direccion).empty() && EsPagina(RutaDe(direccion))
                   ? TDestinoEnlace::Ventana
                   : TDestinoEnlace::Nada;
    }
    if (esquema != "http" && esquema != "https") return TDestinoEnlace::Nada;
    if (!EnlaceAbrible(direccion)) return TDestinoEnlace::Nada;
    const std::string host = UrlHost(direccion);
    // Whole host names are compared, so a subdomain of a listed host is not one of ours unless it
    // is listed itself.
    const bool propio = std::any_of(sitios.Hosts.begin(), sitios.Hosts.end(), [&](const std::string& h) { return Minusculas(h) == host; });
    const std::string ruta = RutaDe(direccion);
    // The path is already in lower case. "registro" matches anywhere in it, so "/registros.php"
    // also leaves the window, while "/foro/" needs both slashes.
    const bool cuentas = ruta.find("registro") != std::string::npos || ruta.find("/foro/") != std::string::npos;
    if (!propio || cuentas || !EsPagina(ruta)) return TDestinoEnlace::Navegador;
    return TDestinoEnlace::Ventana;
}

TNavegadorPagina::TNavegadorPagina(TComponent* owner) : TControl(owner) {
    AbrirFuera = [](const std::string& d) { return AbrirEnNavegador(d); };
}

TNavegadorPagina::~TNavegadorPagina() { Parar(); }

void TNavegadorPagina::Navegar(const std::string& direccion, const std::string& post) {
    // Runs before Parar, while the old page and its jobs are still in place.
    if (AntesDeNavegar) AntesDeNavegar(direccion);
    Parar();
    // Kept because a web reply arrives later, in Atender, which needs the address to load the page
    // under.
    direccionPedida_ = direccion;
    scrollX_ = scrollY_ = 0;
    if (direccion == "about:blank") {
        MostrarHtml("", direccion);
        if (DocumentoCompleto) DocumentoCompleto(true);
        return;
    }
    if (UrlScheme(direccion) == "file") {
        std::string bytes;
        const std::string rel = RutaLocal(direccion);
        // A file outside the base folder, an unreadable one and one above the limit each show a
        // notice instead, and the document still counts as complete. For local pages that event
        // comes before Navegar returns.
        if (rel.empty() || !Base().ReadFile(rel, bytes))
            MostrarHtml(SinRespuesta(), direccion);
        else if (bytes.size() > MaxBytesPagina)
            MostrarHtml(DemasiadoGrande(), direccion);
        else
            MostrarHtml(PageToUtf8(bytes, ""), direccion);
        if (DocumentoCompleto) DocumentoCompleto(true);
        return;
    }
    if (!IsHttpAddress(direccion)) {
        MostrarHtml(SinRespuesta(), direccion);
        if (DocumentoCompleto) DocumentoCompleto(true);
        return;
    }
    // Only the job is started here: the page shown before stays until Atender loads the reply.
    HttpWorkers& w = Trabajadores ? *Trabajadores : WebWorkers();
    pagina_ = w.Start(Peticion(direccion, post));
}

// Forgets the page job, the pictures being fetched and those being decoded, so Cargando turns
// false and no late result reaches the next page. The page already loaded stays.
void TNavegadorPagina::Parar() {
    pagina_.reset();
    imagenes_.clear();
    decodificaciones_.clear();
}

void TNavegadorPagina::Desplazar(int x, int y) {
    // A page smaller than the control gives 0 here, so the range for the clamp is valid and the
    // page stays at its origin. A page 900 high in a control of 600 scrolls down to 300.
    const int maxX = std::max(0, page_.ContentWidth() - Width());
    const int maxY = std::max(0, page_.ContentHeight() - Height());
    scrollX_ = std::clamp(x, 0, maxX);
    scrollY_ = std::clamp(y, 0, maxY);
    Invalidate();
}

void TNavegadorPagina::MostrarHtml(const std::string& utf8, const std::string& direccion) {
    // The layout gets at least 1 by 1, even when the control has no size.
    page_.Load(utf8, direccion, std::max(1, Width()), std::max(1, Height()));
    PedirImagenes();
    Invalidate();
}

void TNavegadorPagina::PedirImagenes() {
    HttpWorkers& w = Trabajadores ? *Trabajadores : WebWorkers();
    bool cambio = false;
    for (const std::string& u : page_.WantedPictures()) {
        if (IsHttpAddress(u)) {
            HttpRequest r = Peticion(u, "");
            imagenes_.emplace_back(u, w.Start(r));
            continue;
        }
        // Local pictures only beside a local page; anything else stays empty.
        std::string bytes;
        const std::string rel = RutaLocal(u);
        if (UrlScheme(page_.Address()) != "file" || rel.empty() || !Base().ReadFile(rel, bytes) || bytes.size() > MaxBytesPagina)
            bytes.clear();
        // Set even when the bytes are empty, so each address handled here gets an answer.
        page_.SetPicture(u, bytes);
        cambio = true;
    }
    // One new layout serves all the local pictures; the fetched ones get theirs in Atender.
    if (cambio) page_.Relayout();
}

void TNavegadorPagina::EsperarCarga() {
    // One round may not be enough: a page brings pictures to fetch, and each fetched picture
    // becomes a decoding. Atender moves the finished work on between the waits until nothing is
    // pending.
    while (Cargando()) {
        if (pagina_) pagina_->Wait();
        for (const auto& [direccion, peticion] : imagenes_) peticion->Wait();
        for (const auto& [direccion, decodificacion] : decodificaciones_) decodificacion->Esperar();
        Atender();
    }
}

void TNavegadorPagina::Atender() {
    if (pagina_ && pagina_->Done()) {
        const HttpResult r = pagina_->Result();
        // Released before the page is shown and the event fires, so a handler that navigates again
        // keeps its new job. The result was copied above for the same reason.
        pagina_.reset();
        std::string html;
        // The size is tested before `ok`, so a reply over the limit gets its own notice even if it
        // also counts as failed.
        if (r.tooLarge || r.body.size() > MaxBytesPagina)
            html = DemasiadoGrande();
        else if (!r.ok)
            html = SinRespuesta();
        else
            html = PageToUtf8(r.body, r.contentType);
        MostrarHtml(html, direccionPedida_);
        if (DocumentoCompleto) DocumentoCompleto(true);
    }
    // A fetched picture goes to its decoding; a decoded one to the page.
    for (auto it = imagenes_.begin(); it != imagenes_.end();) {
        if (!it->second->Done()) {
            ++it;
            continue;
        }
        const HttpResult& r = it->second->Result();
        // Queued before the erase below, which destroys the entry that holds the address. A failed
        // fetch goes on as empty bytes, so it takes the same way to the page as the others.
        decodificaciones_.emplace_back(it->first, std::make_unique<TDecodificacionImagen>(r.ok ? r.body : std::string()));
        it = imagenes_.erase(it);
    }
    bool cambio = false;
    for (auto it = decodificaciones_.begin(); it != decodificaciones_.end();) {
        if (!it->second->Lista()) {
            ++it;
            continue;
        }
        page_.SetPicture(it->first, it->second->Tomar());
        it = decodificaciones_.erase(it);
        cambio = true;
    }
    // Waits for the last pending picture, so a page with 30 of them is laid out again once, not
    // for each arrival. `cambio` keeps idle calls from doing any layout.
    if (cambio && imagenes_.empty() && decodificaciones_.empty()) {
        page_.Relayout();
        Invalidate();
    }
}

void TNavegadorPagina::Paint(TCanvas& canvas) {
    Surface s = Surface::Adopt(canvas.Surface(), false);
    const TRect clip = canvas.ClipRect();
    const Rect area = Intersect(Rect{canvas.OriginX(), canvas.OriginY(), Width(), Height()},
                                Rect{clip.Left, clip.Top, clip.Width(), clip.Height()});
    if (area.Empty()) return;
    page_.Draw(s, Rect{canvas.OriginX(), canvas.OriginY(), Width(), Height()}, scrollX_, scrollY_);
    // A thin bar at the right shows where a long page is.
    const int alto = page_.ContentHeight();
    if (alto > Height() && Height() > 0) {
        // With a control 600 high and a page of 2400 the bar is 150 long; scrolled to 900 of 1800
        // it starts at 225. The minimum of 12 keeps it visible on very long pages.
        const int largo = std::max(12, Height() * Height() / alto);
        const int y = (Height() - largo) * scrollY_ / std::max(1, alto - Height());
        s.FillRect(Intersect(Rect{canvas.OriginX() + Width() - 6, canvas.OriginY() + y, 5, largo}, area), MakeColor(128, 128, 128));
    }
}

void TNavegadorPagina::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    std::string destino;
    const std::string direccion = page_.Click(x, y, scrollX_, scrollY_, &destino);
    if (direccion.empty()) return;
    switch (DestinoEnlace(direccion, page_.Address(), Sitios)) {
        case TDestinoEnlace::Ventana:
            // The three names listed mean this same window. Any other target, such as "_blank",
            // asks for a new one, but without a handler for that the link opens here.
            if (!destino.empty() && destino != "_self" && destino != "_top" && destino != "_parent" && NuevaVentana)
                NuevaVentana(direccion);
            else
                Navegar(direccion, "");
            break;
        case TDestinoEnlace::Navegador:
            if (AbrirFuera) AbrirFuera(direccion);
            break;
        case TDestinoEnlace::Nada: break;
    }
}

bool TNavegadorPagina::MouseWheel(int delta) {
    // A positive delta moves towards the top, 40 pixels a unit; Desplazar keeps the result in
    // range.
    Desplazar(scrollX_, scrollY_ - delta * 40);
    return true;
}
