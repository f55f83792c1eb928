#include "web/imagen_web.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/draw/gif_frames.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"

namespace {

std::atomic<int> enCurso{0};

// Told as each decoding ends (its picture in, its thread free). Never
// destroyed: a decoding may end while the program exits.
std::mutex& MutexFin() {
    static auto* m = new std::mutex;
    return *m;
}
std::condition_variable& FinDecodificacion() {
    static auto* c = new std::condition_variable;
    return *c;
}

}  // namespace

namespace {

// The first picture of a GIF, as the platform's own GIF reader gives it
// (transparent pixels black, as the pages draw pictures opaque): only the
// frame shown is decoded, never the ones after it.
plat::Surface PrimerCuadroGif(const std::string& bytes) {
    plat::PictureHeader cabecera;
    plat::GifAnimation a;
    if (!plat::ReadPictureHeader(bytes, cabecera) || !plat::DecodeGifFrames(bytes, a, nullptr, 1) || a.frames.empty())
        return plat::Surface();
    plat::Surface s(a.width, a.height, 32);
    plat::SurfaceLock bloqueo(s);
    if (!bloqueo.ok()) return plat::Surface();
    // The canvas's 0xAARRGGBB into the surface's 0x00RRGGBB, row by row.
    const uint32_t* px = a.frames[0].pixels.data();
    for (int y = 0; y < a.height; ++y, px += a.width) {
        auto* fila = reinterpret_cast<uint32_t*>(s.Row(y));
        for (int x = 0; x < a.width; ++x) fila[x] = (px[x] >> 24) ? px[x] & 0xFFFFFF : 0;
    }
    return s;
}

}  // namespace

plat::Surface DecodificarImagenWeb(const std::string& bytes) {
    // The image library's GIF reader keeps its state in globals, so it must
    // never run on two threads at once, and on some files it never returns.
    // A GIF is read by the platform's own reader, which holds no such state
    // and bounds its work; every other kind by the picture loader.
    if (plat::PictureFormatOf(bytes) == plat::PictureFormat::Gif) return PrimerCuadroGif(bytes);
    return plat::LoadPictureBytes(bytes);
}

struct TDecodificacionImagen::Estado {
    std::atomic<bool> lista{false};
    plat::Surface imagen;  // written by the decoding thread before `lista`
};

TDecodificacionImagen::TDecodificacionImagen(std::string bytes)
    : estado_(std::make_shared<Estado>()), bytes_(std::move(bytes)) {
    Iniciar();
}

void TDecodificacionImagen::Iniciar() {
    if (bytes_.empty()) {
        iniciada_ = true;
        estado_->lista.store(true, std::memory_order_release);
        return;
    }
    if (enCurso.fetch_add(1) >= MaxDecodificaciones) {
        enCurso.fetch_sub(1);
        return;  // asked again on the next look
    }
    iniciada_ = true;
    try {
        std::thread([estado = estado_, bytes = std::move(bytes_)] {
            plat::Surface s = DecodificarImagenWeb(bytes);
            {
                std::lock_guard<std::mutex> l(MutexFin());
                estado->imagen = std::move(s);
                estado->lista.store(true, std::memory_order_release);
                enCurso.fetch_sub(1);
            }
            FinDecodificacion().notify_all();
        }).detach();
    } catch (...) {
        // No thread to be had: no picture.
        enCurso.fetch_sub(1);
        estado_->lista.store(true, std::memory_order_release);
    }
}

bool TDecodificacionImagen::Lista() {
    if (!iniciada_) Iniciar();
    return estado_->lista.load(std::memory_order_acquire);
}

void TDecodificacionImagen::Esperar() {
    std::unique_lock<std::mutex> l(MutexFin());
    FinDecodificacion().wait(l, [this] { return Lista(); });
}

bool TDecodificacionImagen::Esperar(std::chrono::milliseconds limite) {
    std::unique_lock<std::mutex> l(MutexFin());
    return FinDecodificacion().wait_for(l, limite, [this] { return Lista(); });
}

plat::Surface TDecodificacionImagen::Tomar() {
    if (!Lista()) return plat::Surface();
    return std::move(estado_->imagen);
}

int TDecodificacionImagen::EnCurso() { return enCurso.load(); }

bool TDecodificacionImagen::EsperarMenosDe(int n, std::chrono::milliseconds limite) {
    std::unique_lock<std::mutex> l(MutexFin());
    return FinDecodificacion().wait_for(l, limite, [n] { return enCurso.load() < n; });
}
