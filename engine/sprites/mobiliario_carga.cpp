#include "engine/sprites/mobiliario_carga.h"

#include <iterator>
#include <memory>

#include "engine/sprites/mobiliario.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture_budget.h"

namespace {

// The picture of a marshal's flag, with the flag and as a light panel, its
// first frame and its frame time.
struct BanderaComisario {
    char Bandera;
    const char* ConBandera;
    const char* Pantalla;
    int16_t Fotograma;
    int16_t Periodo;
};
constexpr BanderaComisario Cuadros{'F', "ComisarioCuadros", "PantallaCuadros", 1, 200};
constexpr BanderaComisario BanderasComisario[] = {
    {'Y', "ComisarioAmarillo", "PantallaAmarilla", 0, 125}, {'G', "ComisarioVerde", "PantallaVerde", 2, 150},
    {'B', "ComisarioAzul", "PantallaAzul", 4, 100},         {'K', "ComisarioNegro", "PantallaNegra", 6, 175},
    {'R', "ComisarioRojo", "PantallaRoja", 7, 225},
};

// The furniture whose picture was refused for itself (cut, damaged, or
// costing more to decode than its bytes pay for): the first one and why,
// and how many in all.
struct ImagenesRechazadas {
    std::string Primera;
    int Cuantas = 0;
    void Anotar(const std::string& seccion, const std::string& fichero, const std::string& motivo) {
        if (Cuantas++ > 0) return;
        const char* costosa = ClaveImagenCostosa(motivo);
        Primera = seccion + " (" + fichero + ")\r" + Mensaje(*costosa ? costosa : kClaveImagenDanyada);
    }
};

// The circuit list's item of a picture file of the circuit's folder, made
// with cells of columnas x filas when there is none yet (the first one's
// cells stay for every later user). Null when the file is missing, cannot
// be used or would take the furniture past its budget (with the wet copy
// counted when the weather fills it); a picture refused for itself is
// noted against `seccion`.
plat::ImageItem* ImagenMueble(TCircuito& circuito, const std::string& fichero, const std::string& seccion,
                              int columnas, int filas, plat::PictureBudget& presupuesto, ImagenesRechazadas& rechazadas,
                              const TDestinoMuebles& d) {
    const std::string nombre = fichero.substr(0, fichero.size() < 4 ? 0 : fichero.size() - 4);
    if (plat::ImageItem* hecha = d.ImagenesCircuito->Find(nombre)) return hecha->PatternCount() > 0 ? hecha : nullptr;
    const auto ruta = circuito.Buscar(fichero);
    if (!ruta) return nullptr;
    const bool mojada = d.Entorno->Ops().UsarMeteorologia;
    std::string motivo;
    const int excesivas = presupuesto.Refused();
    plat::Surface imagen = presupuesto.Load(ruta->string(), &motivo, 32, mojada ? 2 : 1);
    if (imagen.Empty() && presupuesto.Refused() == excesivas) rechazadas.Anotar(seccion, fichero, motivo);
    const int ancho = imagen.Width() / columnas, alto = imagen.Height() / filas;
    if (imagen.Empty() || ancho <= 0 || alto <= 0) return nullptr;

    plat::ImageItem& item = d.ImagenesCircuito->Add(nombre);
    item.PatternWidth = ancho;
    item.PatternHeight = alto;
    item.Transparent = true;
    item.SetPicture(std::move(imagen));
    // The wet-track copy: only filled when the weather is in use.
    plat::ImageItem& copia = d.ImagenesCircuito->Add(nombre + "_2");
    if (mojada) {
        copia.PatternWidth = ancho;
        copia.PatternHeight = alto;
        copia.Transparent = true;
        copia.SetPicture(item.Picture().Clone());
    }
    return &item;
}

// A furniture sprite of the record at `indice` with the picture's frames,
// at a place and depth, not animated by the engine.
template <class T>
T* HacerSprite(const TDestinoMuebles& d, int indice, plat::ImageItem* imagen, double x, double y, int z) {
    auto* s = new T(d.Motor, *d.Entorno);
    s->Indice = indice;
    s->SetImage(imagen);
    s->X = x;
    s->Y = y;
    s->Z = z;
    s->AnimCount = imagen->PatternCount();
    s->AnimSpeed = 0;
    s->AnimPos = 0;
    s->AnimLooped = false;
    return s;
}

void CargarObjeto(TCircuito& circuito, const TObjetoCircuito& o, int indice, plat::PictureBudget& presupuesto,
                  ImagenesRechazadas& rechazadas, const TDestinoMuebles& d) {
    const bool quieto = o.FotogramasH == 1 && o.FotogramasV == 1;
    if (!quieto && !d.Entorno->Ops().Animaciones) return;
    plat::ImageItem* imagen = ImagenMueble(circuito, o.Fichero, SeccionObjeto(indice + 1), o.FotogramasH,
                                           o.FotogramasV, presupuesto, rechazadas, d);
    if (!imagen) return;

    auto* s = HacerSprite<TSpriteObjetoCircuito>(d, indice, imagen, o.X, o.Y, o.Z);
    s->Objeto = o;
    s->Objeto.FotogramasH = imagen->Picture().Width() / imagen->Width();
    s->Objeto.FotogramasV = imagen->Picture().Height() / imagen->Height();
    if (o.InicioAleatorio) s->AnimPos = d.Entorno->Random(s->AnimCount);
    s->Objeto.Animando = true;
    s->Objeto.Acumulado = 0;
    s->Mezclado = (o.TipoAlpha != 0 || o.Alpha != 255) && d.Entorno->Ops().Alpha;
    s->FijarOpacidad(o.Alpha);
}

void CargarSemaforo(TCircuito& circuito, const TSemaforoAux& l, int indice, plat::PictureBudget& presupuesto,
                    ImagenesRechazadas& rechazadas, const TDestinoMuebles& d) {
    if (!d.Entorno->Ops().Animaciones) return;
    plat::ImageItem* imagen =
        ImagenMueble(circuito, l.Fichero, SeccionSemaforo(indice + 1), 6, 1, presupuesto, rechazadas, d);
    if (!imagen) return;
    HacerSprite<TSpriteSemaforoAux>(d, indice, imagen, l.X, l.Y, 16)->Semaforo = l;
}

TComisario ConBanderaDe(const TComisario& leido, const BanderaComisario& b) {
    TComisario c = leido;
    c.Bandera = b.Bandera;
    c.Fotograma = b.Fotograma;
    c.Periodo = b.Periodo;
    c.Acumulado = 0;
    return c;
}

// The list keeps the marshal as its last flag: the chequered one at the
// finish line, the red one elsewhere.
TComisario ComisarioListado(const TComisario& leido, bool meta) {
    return ConBanderaDe(leido, meta ? Cuadros : BanderasComisario[std::size(BanderasComisario) - 1]);
}

// The marshal's sprites, one per flag, in the order of the flags.
void CargarComisario(const TComisario& leido, bool meta, int indice, const TDestinoMuebles& d) {
    auto hacer = [&](const BanderaComisario& b) {
        const TComisario c = ConBanderaDe(leido, b);
        plat::ImageItem* imagen = d.Entorno->Imagenes ? d.Entorno->Imagenes->Find(c.ConBandera ? b.ConBandera : b.Pantalla)
                                                      : nullptr;
        if (!imagen) return;
        HacerSprite<TSpriteComisario>(d, indice, imagen, c.X, c.Y, 13)->Comisario = c;
    };
    if (meta)
        hacer(Cuadros);
    else
        for (const BanderaComisario& b : BanderasComisario) hacer(b);
}

}  // namespace

void CargarMuebles(TCircuito& circuito, const plat::IniFile& info, const TDestinoMuebles& d) {
    circuito.ListaObjetos.clear();
    circuito.ListaSemaforos.clear();
    circuito.ListaComisarios.clear();
    // Without an engine to draw in, the records are read all the same.
    const bool sprites = d.Motor && d.ImagenesCircuito && d.Entorno;
    // A section that fails makes no sprites; loading goes on with the next.
    auto intentar = [sprites](auto&& hacer) {
        if (!sprites) return;
        try {
            hacer();
        } catch (...) {
        }
    };
    // The pictures of objects and lights together within one budget, which
    // follows the circuit's size (and its wet copies with the weather).
    const bool mojada = sprites && d.Entorno->Ops().UsarMeteorologia;
    plat::PictureBudget presupuesto = plat::FurnitureBudget(circuito.Ancho, circuito.Alto, mojada ? 2 : 1);
    ImagenesRechazadas rechazadas;
    for (int n = 1; n <= UltimoObjeto && info.SectionExists(SeccionObjeto(n)); ++n) {
        circuito.ListaObjetos.push_back(std::make_unique<TObjetoCircuito>(LeerObjeto(info, SeccionObjeto(n))));
        intentar([&] { CargarObjeto(circuito, *circuito.ListaObjetos.back(), n - 1, presupuesto, rechazadas, d); });
    }
    for (int n = 1; n <= UltimoSemaforo && info.SectionExists(SeccionSemaforo(n)); ++n) {
        circuito.ListaSemaforos.push_back(std::make_unique<TSemaforoAux>(LeerSemaforoAux(info, SeccionSemaforo(n))));
        intentar([&] { CargarSemaforo(circuito, *circuito.ListaSemaforos.back(), n - 1, presupuesto, rechazadas, d); });
    }
    // What the budget left out is said once, and what was refused for its
    // own picture once, naming the first; their records stay in the lists.
    const TEntornoCircuito& entorno = circuito.Entorno();
    if (entorno.Servicios && !entorno.EsServidorDedicado && !entorno.MinimizadoEnBandeja) {
        if (presupuesto.Refused() > 0)
            entorno.Servicios->MostrarMensaje(kClaveMueblesExcesivos, kTextoMueblesExcesivos, "");
        if (rechazadas.Cuantas > 0) {
            std::string detalle = rechazadas.Primera;
            if (rechazadas.Cuantas > 1)
                detalle += "\r" + Mensaje(kClaveMueblesRechazadosOtros) + " " + std::to_string(rechazadas.Cuantas - 1) + ".";
            entorno.Servicios->MostrarMensaje(kClaveMuebleRechazado, kTextoMuebleRechazado, detalle);
        }
    }
    for (int n = 0; n <= UltimoComisario && info.SectionExists(SeccionComisario(n)); ++n) {
        const TComisario leido = LeerComisario(info, SeccionComisario(n));
        circuito.ListaComisarios.push_back(std::make_unique<TComisario>(ComisarioListado(leido, n == 0)));
        intentar([&] { CargarComisario(leido, n == 0, n, d); });
    }
}

void RetirarMuebles(const TDestinoMuebles& d) {
    if (d.Motor) {
        d.Motor->ForEach<TSpriteMueble>([](TSpriteMueble& s) {
            s.Visible = false;
            // Its picture goes with the circuit's list below.
            s.Image = nullptr;
            s.Dead();
        });
    }
    if (d.ImagenesCircuito) d.ImagenesCircuito->Clear();
}
