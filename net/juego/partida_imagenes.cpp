// Car pictures between instances (114 asks, 115 carries): the picture's
// pixels deflated, with its size in front, in base64. A picture is checked
// against its size before it is taken, and one that comes broken is asked
// for again, five times at most. A car picture is a narrow strip of frames:
// a size beyond that is refused before anything is inflated, and a stream
// that inflates past its size is cut there. Pictures wait in a queue (the
// latest per car) and the frame tick decodes one at a time.
#include <algorithm>

#include "engine/comun/base64.h"
#include "engine/comun/codigo_numeros.h"
#include "net/juego/partida_red.h"
#include "net/trama_tcp.h"
#include "platform/core/compresion.h"
#include "platform/sprites/image_list.h"

namespace {

constexpr int kIntentosImagen = 5;

std::string Cifras4(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d", std::clamp(v, 0, 9999));
    return b;
}

plat::ImageItem* ImagenDe(const SesionPrincipal& s, int idCoche) {
    return s.Entorno.Imagenes ? s.Entorno.Imagenes->Find(NombreImagen("c", idCoche)) : nullptr;
}

}  // namespace

std::string DatosImagen(const plat::Surface& imagen) {
    std::string pixeles;
    pixeles.reserve(static_cast<size_t>(imagen.Width()) * static_cast<size_t>(imagen.Height()) * 3);
    for (int y = 0; y < imagen.Height(); ++y)
        for (int x = 0; x < imagen.Width(); ++x) {
            const plat::Color c = imagen.ColorAt(x, y);
            pixeles += static_cast<char>(plat::RedOf(c));
            pixeles += static_cast<char>(plat::GreenOf(c));
            pixeles += static_cast<char>(plat::BlueOf(c));
        }
    return Cifras4(imagen.Width()) + Cifras4(imagen.Height()) + plat::Comprimir(pixeles);
}

bool LeerImagen(std::string_view datos, plat::Surface& imagen) {
    if (datos.size() < 8 || !std::all_of(datos.begin(), datos.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int ancho = std::stoi(std::string(datos.substr(0, 4))), alto = std::stoi(std::string(datos.substr(4, 4)));
    if (ancho < 1 || alto < 1 || ancho > kMaxAnchoImagenCoche || alto > kMaxFotogramasImagenCoche * ancho ||
        static_cast<long>(ancho) * alto > kMaxPixelesImagenCoche)
        return false;
    const size_t bytes = static_cast<size_t>(ancho) * static_cast<size_t>(alto) * 3;
    std::string pixeles;
    if (!plat::Descomprimir(datos.substr(8), bytes, pixeles) || pixeles.size() != bytes) return false;
    plat::Surface s(ancho, alto, 32);
    size_t i = 0;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x, i += 3)
            s.SetColor(x, y,
                       plat::MakeColor(static_cast<uint8_t>(pixeles[i]), static_cast<uint8_t>(pixeles[i + 1]),
                                       static_cast<uint8_t>(pixeles[i + 2])));
    imagen = std::move(s);
    return true;
}

bool ImagenCortada(const plat::Surface& s) {
    if (s.Empty()) return true;
    const plat::Color arriba = s.ColorAt(0, 0);
    const bool filaIgual = s.Width() >= 4 && s.ColorAt(1, 0) == arriba && s.ColorAt(2, 0) == arriba && s.ColorAt(3, 0) == arriba;
    return arriba != s.ColorAt(0, s.Height() - 1) && filaIgual;
}

bool PartidaRed::EnviarImagenCoche(int equipo, int idCoche) {
    if (idCoche < 1 || idCoche > 99 || !CochesPorID[static_cast<size_t>(idCoche)]) return false;
    const plat::ImageItem* item = ImagenDe(s_, idCoche);
    if (!item || item->Picture().Empty()) return false;
    const std::string mensaje = MensajeControl(MensajeImagen, std::string(1, CodificarByte(static_cast<int16_t>(idCoche))) +
                                                                 CodificarBase64(DatosImagen(item->Picture())));
    // A picture that does not fit in one frame is not sent, and the caller knows.
    if (mensaje.size() > kMaxCarga) return false;
    canal_.Enviar(equipo, mensaje, false);
    return true;
}

void PartidaRed::PedirImagen(int emisor, int idCoche) {
    TCoche* c = idCoche > 0 && idCoche < 100 ? CochesPorID[static_cast<size_t>(idCoche)] : nullptr;
    if (!c || !(c->Local || EsServidor())) return;
    if (c->Recursos.EsperandoImagen) {
        Remoto(idCoche).EquipoEsperandoImagen = emisor;
        return;
    }
    EnviarImagenCoche(emisor, idCoche);
}

void PartidaRed::SolicitarImagen(const TCoche& coche) {
    if (!canal_.Activo() || coche.Local) return;
    const int destino = Destino(coche.IDEquipo);
    if (destino > 0)
        canal_.Enviar(destino, MensajeControl(MensajePedirImagen, std::string(1, CodificarByte(coche.IDCoche))), false);
}

void PartidaRed::RecibirImagen(int emisor, std::string_view b) {
    if (b.empty()) return;
    const int idCoche = DecodificarByte(b[0]);
    TCoche* c = idCoche > 0 && idCoche < 100 ? CochesPorID[static_cast<size_t>(idCoche)] : nullptr;
    if (!c || c->Local) return;
    // A host takes a car's picture only from the car's owner.
    if (EsServidor() && !DelPrograma(*c, emisor)) {
        ++SubtramasAjenas;
        return;
    }
    // Only the latest picture of a car waits: a flood keeps one per car.
    std::erase_if(imagenesPendientes_, [idCoche](const ImagenPendiente& p) { return p.Coche == idCoche; });
    imagenesPendientes_.push_back({idCoche, emisor, std::string(b.substr(1))});
}

void PartidaRed::AtenderImagenes() {
    if (imagenesPendientes_.empty()) return;
    const ImagenPendiente p = std::move(imagenesPendientes_.front());
    imagenesPendientes_.pop_front();
    ++ImagenesDecodificadas;
    AplicarImagen(p.Emisor, p.Coche, p.Base64);
}

void PartidaRed::AplicarImagen(int emisor, int idCoche, std::string_view base64) {
    // The car may have gone, or changed hands, while its picture waited.
    TCoche* c = idCoche > 0 && idCoche < 100 ? CochesPorID[static_cast<size_t>(idCoche)] : nullptr;
    if (!c || c->Local || (EsServidor() && !DelPrograma(*c, emisor))) return;
    std::string datos;
    plat::Surface imagen;
    const bool buena = DecodificarBase64(base64, datos) && LeerImagen(datos, imagen) && !ImagenCortada(imagen);
    if (!buena) {
        if (++c->Recursos.IntentosImagen < kIntentosImagen) {
            canal_.Enviar(emisor, MensajeControl(MensajePedirImagen, std::string(1, CodificarByte(c->IDCoche))), false);
            c->Recursos.EsperandoImagen = true;
        } else {
            c->Recursos.EsperandoImagen = false;
        }
        return;
    }
    if (s_.Entorno.Imagenes) {
        plat::ImageItem* item = ImagenDe(s_, idCoche);
        if (!item) item = &s_.Entorno.Imagenes->Add(NombreImagen("c", idCoche));
        item->SetPicture(std::move(imagen));
    }
    c->Recursos.EsperandoImagen = false;
    c->Recursos.IntentosImagen = 0;
    c->Recursos.ImagenRecibida = true;
    // Its frames, 8-bit copy and shadow are made from it: at once in the
    // menus, when the race screen is left otherwise.
    c->ImagenCocheCargada.clear();
    if (s_.EnPantallaCarrera) c->Recursos.CargaPendiente = true;
    else c->CargarRecursos();
    if (RefrescarParrilla) RefrescarParrilla();
    EstadoRemoto& r = Remoto(idCoche);
    if (EsServidor() && r.EquipoEsperandoImagen >= 0) {
        EnviarImagenCoche(r.EquipoEsperandoImagen, idCoche);
        r.EquipoEsperandoImagen = -1;
    }
}
