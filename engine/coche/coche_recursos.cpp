// The car's pictures and sounds: its entries in the main image list (car,
// 8-bit copy, shadow, crew), the frame size that gives the car its half
// width, the steering frames of the picture strip, its sub-sprites, its flag,
// its sound slots and, for a local car, its input device.
#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/coche/recursos_coche.h"
#include "engine/comun/imagenes_defecto.h"
#include "engine/sprites/funciones_imagen.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/sprites/image_list.h"

namespace {

constexpr plat::Color kSombraFisica = 0x008000;  // green

// A picture of a data folder named by a bare file name; false when the name
// is not bare, the file is missing or it is not a picture.
bool CargarDe(plat::ImageItem& item, const char* carpeta, const std::string& nombre) {
    const auto ruta = plat::Base().PathForBareName(carpeta, nombre);
    if (!ruta) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*ruta, ec)) return false;
    return item.LoadFromFile(ruta->string());
}

// Square frames as wide as the picture, keyed by the bottom-left pixel of the first.
void Fotogramas(plat::ImageItem& item) {
    const int ancho = item.Picture().Width();
    item.PatternWidth = item.PatternHeight = ancho;
    item.TransparentColor.reset();
}

// An entry takes a template's picture and frame size.
void CopiarPlantilla(plat::ImageList& lista, const std::string& destino, const char* plantilla) {
    plat::ImageItem* p = lista.Find(plantilla);
    plat::ImageItem* d = lista.Find(destino);
    if (!p || !d || p->Picture().Empty()) return;
    d->SetPicture(p->Picture().Clone());
    d->PatternWidth = p->PatternWidth;
    d->PatternHeight = p->PatternHeight;
    d->TransparentColor = p->TransparentColor;
}

// A sound file of a data folder when its name is bare and it exists.
bool Existe(const std::string& carpeta, const std::string& nombre) {
    return plat::IsBareName(nombre) && plat::Base().FileExists(carpeta + "/" + nombre);
}

// "Sonidos/Motor" as the messages show it: " ..\Sonidos\Motor\".
std::string CarpetaMensaje(const std::string& carpeta) {
    std::string t = " ..\\" + carpeta + "\\";
    std::replace(t.begin(), t.end(), '/', '\\');
    return t;
}

}  // namespace

void TCoche::UsarImagen(SpriteBase& sprite, const std::string& nombre) {
    if (&sprite == this) ImagenActual = nombre;
    sprite.Image = Entorno.Imagenes ? Entorno.Imagenes->Find(nombre) : nullptr;
}

void TCoche::DibujarTranslucido(bool translucido) {
    const OpcionesCarrera* op = Entorno.Opciones;
    if (op && (op->ServidorDedicado || op->Minimizado)) return;
    Alpha = translucido ? (op ? op->AlphaLAG : 130) : 255;
    UsarImagen(*this, NombreImagen(translucido ? "ca" : "c", IDCoche));
}

void TCoche::ImagenEnGris() {
    if (!Entorno.Imagenes) return;
    for (const std::string& n : {NombreImagen("c", IDCoche), NombreImagen("ca", IDCoche)}) {
        plat::ImageItem* item = Entorno.Imagenes->Find(n);
        if (!item || item->Picture().Width() == 0) continue;
        plat::Surface gris = item->Picture().Clone();
        EscalaGrises(gris);
        item->SetPicture(std::move(gris));
    }
    // The drawn picture is the item's; keep the pointer current.
    UsarImagen(*this, ImagenActual.empty() ? NombreImagen("c", IDCoche) : ImagenActual);
}

void DarLectorPropio(TCoche& c) {
    if (c.Lector || !c.Local || c.Bot) return;
    if (!c.LectorPropio) c.LectorPropio = std::make_unique<plat::TInputReader>();
    c.Lector = c.LectorPropio.get();
}

void PrepararDispositivo(TCoche& c) {
    // A human driver here reads its own device; a bot's controls come from its driver.
    if (!c.Lector && !c.Bot) {
        if (!c.LectorPropio) c.LectorPropio = std::make_unique<plat::TInputReader>();
        c.Lector = c.LectorPropio.get();
    }
    if (!c.Lector) return;
    c.Lector->MouseEnabled = c.Raton;
    c.Lector->JoystickEnabled = c.Joystick;
    c.Lector->JoystickID = c.Perfil.IDJoystick;
    AsignarTeclasConduccion(*c.Lector, c.Perfil.Teclas, c.Teclado);
}

void TCoche::CargarRecursos() {
    ServiciosRecursos* servicios = Entorno.Recursos;
    const AjustesRecursos ajustes = servicios ? servicios->Ajustes : AjustesRecursos{};
    if (Local && servicios) servicios->CargarPerfil(*this);
    Alpha = 255;
    Blend = plat::BlendMode::Normal;
    const bool carrera = servicios && servicios->PaginaCarrera();
    const std::string nc = NombreImagen("c", IDCoche), nca = NombreImagen("ca", IDCoche),
                      ns = NombreImagen("s", IDCoche), nm = NombreImagen("m", IDCoche);
    int ancho = 32, alto = 32;
    std::string sombra = ns, mecanicos = nm;
    if (plat::ImageList* lista = Entorno.Imagenes) {
        for (const std::string& n : {nc, nca, ns, nm})
            if (!lista->Find(n)) lista->Add(n);
        plat::ImageItem& coche = *lista->Find(nc);
        if (carrera) {
            // A car that appears during a race shows the skin's pictures
            // and is loaded in full when the race screen is left.
            Recursos.CargaPendiente = true;
            if (ImagenActual != nc) {
                CopiarPlantilla(*lista, nc, "c00");
                CopiarPlantilla(*lista, nca, "ca00");
            }
            if (!Sombra->Image || Sombra->Image != lista->Find(ns)) sombra = "s00";
            if (!Mecanicos->Image || Mecanicos->Image != lista->Find(nm)) mecanicos = "m00";
            if (const plat::ImageItem* c00 = lista->Find("c00"); c00 && !c00->Picture().Empty()) {
                ancho = c00->Picture().Width();
                alto = c00->Picture().Height();
            }
        } else {
            Recursos.CargaPendiente = false;
            if (ImagenCoche != ImagenCocheCargada || coche.Picture().Empty()) {
                if (Recursos.ImagenRecibida && !coche.Picture().Empty()) {
                    ImagenCocheCargada = ImagenCoche;  // sent by its owner: no file to look for
                } else {
                    const bool propia = CargarDe(coche, "Coches", ImagenCoche);
                    if (!propia) CargarDe(coche, "Coches", kImagenCocheDefecto);
                    // A local driver's missing picture is not looked for again; a
                    // remote car keeps the default until its owner sends its own.
                    ImagenCocheCargada = (propia || Local) ? ImagenCoche : kImagenCocheDefecto;
                    if (!propia && !Local) {
                        Recursos.EsperandoImagen = true;
                        Recursos.IntentosImagen = 0;
                        if (servicios) servicios->PedirImagen(*this);
                    }
                }
            }
            Recursos.ImagenRecibida = false;
            if (!coche.Picture().Empty()) {
                Fotogramas(coche);
                plat::ImageItem& ocho = *lista->Find(nca);
                ocho.SetPicture(Copia8Bits(coche.Picture()));
                Fotogramas(ocho);
                plat::ImageItem& s = *lista->Find(ns);
                const bool verde = Bot && ajustes.VerFisica1;
                s.SetPicture(CrearMascara(coche.Picture(), verde ? kSombraFisica : ajustes.ColorSombra));
                Fotogramas(s);
                ancho = coche.Picture().Width();
                alto = coche.Picture().Height();
            }
            plat::ImageItem& crew = *lista->Find(nm);
            if (ImagenMecanicos != ImagenMecanicosCargada || crew.Picture().Empty()) {
                if (!CargarDe(crew, "Mecanicos", ImagenMecanicos)) {
                    ImagenMecanicos = kImagenMecanicosDefecto;
                    CargarDe(crew, "Mecanicos", ImagenMecanicos);
                }
                ImagenMecanicosCargada = ImagenMecanicos;
                if (!crew.Picture().Empty()) Fotogramas(crew);
            }
        }
    }
    UsarImagen(*this, nc);
    UsarImagen(*Sombra, sombra);
    UsarImagen(*Mecanicos, mecanicos);
    // The crew is drawn one square frame at a time: without its size it drew
    // nothing and a stop showed no crew.
    if (Mecanicos->Image) {
        Mecanicos->Width = Mecanicos->Image->Width();
        Mecanicos->Height = Mecanicos->Image->Height();
    }

    // The strip holds 2k + 1 steering frames three times over: k frames each side.
    DesplazamientoFotograma = 0;
    if (Entorno.Opciones && (Entorno.Opciones->PermitirMotos || !Local) && ancho > 0)
        DesplazamientoFotograma = std::max(0, (alto / 3 / ancho - 1) / 2);
    std::string mayusculas = ImagenCoche;
    std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EsMoto = DesplazamientoFotograma >= 1 && mayusculas.find("MOTO") != std::string::npos;
    // A steering frame beyond 7 would not fit the network's steering byte.
    MaxDireccion = static_cast<int16_t>(std::min(DesplazamientoFotograma, 7));

    AnimCount = 60;
    Width = Height = ancho;
    MitadImagen = static_cast<int16_t>(ancho / 2);
    Z = (Local && !Bot) ? 11 : 10;
    Mecanicos->Z = 12;
    Mecanicos->X = Mecanicos->Y = -200;
    Mecanicos->AnimPos = 0;
    Mecanicos->Visible = false;

    // The shadow: translucent on the translucent-smoke switch of the car's side.
    const bool translucida = ajustes.Alpha && ((ajustes.HumoTransparente && Local) ||
                                               (ajustes.HumoTransparenteOtros && !Local));
    Sombra->Z = 8;
    Sombra->Alpha = translucida && !(Bot && ajustes.VerFisica1) ? ajustes.AlphaSombra : 255;
    Sombra->X = X - ajustes.DesplazamientoSombra;
    Sombra->Y = Y + ajustes.DesplazamientoSombra;
    Sombra->Visible = false;

    const char* const efectos[4] = {"Nieve", "Agua", "Barro", "Lluvia"};
    for (int i = 0; i < 4; ++i) {
        TTerrenoCoche* t = TerrenoRuedas[i];
        UsarImagen(*t, efectos[i]);
        t->Z = 9;
        t->X = X;
        t->Y = Y;
        t->AnimPos = static_cast<int>(AnimPos) / 3;
        t->Visible = false;
    }
    const bool rocio = (ajustes.Alpha && ajustes.HumoTransparente && Local) || (ajustes.HumoTransparenteOtros && !Local);
    TerrenoRuedas[3]->Alpha = rocio ? ajustes.AlphaLluvia : 255;

    PingCoche->Image = Image;
    PingCoche->AnimCount = AnimCount;
    PingCoche->Width = PingCoche->Height = ancho;
    PingCoche->Z = 1;
    PingCoche->Alpha = ajustes.AlphaFantasma;
    PingCoche->X = X;
    PingCoche->Y = Y;
    PingCoche->Rumbo = Rumbo;
    PingCoche->Visible = false;

    CargarBandera();
    CargarSonidos(carrera);
    if (Local) PrepararDispositivo(*this);
    if (Entorno.Opciones && Entorno.Opciones->Repeticion && IDCoche > 0 && servicios) servicios->AnotarJugador(*this);
}

void TCoche::CargarBandera() {
    ServiciosRecursos* servicios = Entorno.Recursos;
    plat::Surface bandera;
    for (const std::string& pais : {Pais, std::string("xx")}) {
        const auto ruta = plat::Base().PathForBareName("Paises", pais + ".gif");
        std::error_code ec;
        if (ruta && std::filesystem::is_regular_file(*ruta, ec)) bandera = plat::LoadPicture(ruta->string());
        if (!bandera.Empty()) break;
    }
    Recursos.ImagenBandera = plat::Surface(20, 20, 32);
    if (!bandera.Empty())  // stretched, nearest pixel
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                Recursos.ImagenBandera.SetColor(x, y, bandera.ColorAt(x * bandera.Width() / 20, y * bandera.Height() / 20));
    IndicePais = servicios ? servicios->IndiceBandera(Pais) : -1;
    if (IndicePais < 0 && servicios) IndicePais = servicios->IndiceBandera("xx");
}

void TCoche::CargarSonidos(bool carrera) {
    if (!Sonidos) return;
    ServiciosRecursos* servicios = Entorno.Recursos;
    const AjustesRecursos ajustes = servicios ? servicios->Ajustes : AjustesRecursos{};
    const VolumenesSonido& v = ajustes.Volumenes;
    auto fatal = [&](const std::string& carpeta, const std::string& fichero) {
        const std::string texto = (servicios ? servicios->TextoFicheroNoEncontrado() : std::string("No se encuentra el fichero")) +
                                  CarpetaMensaje(carpeta) + fichero;
        if (servicios) servicios->SalirConError(texto);
    };
    // A slot whose file is missing falls back to its default file; only a
    // missing default ends the program.
    auto cargar = [&](int i) {
        const RanuraSonido& r = RanurasSonido[i];
        std::string fichero = SonidosFichero[i];
        if (!Existe(r.Carpeta, fichero)) fichero = FicheroDefectoSonido(i);
        if (!Existe(r.Carpeta, fichero)) return fatal(r.Carpeta, fichero);
        Sonidos->Cargar(i, r.Nombre, std::string(r.Carpeta) + "/" + fichero, r.Bucle, r.Maximo);
    };
    const RanuraSonido& motor = RanurasSonido[SonMotor];
    if (Local) {
        cargar(SonMotor);
    } else if (!carrera && Existe(motor.Carpeta, SonidosFichero[SonMotor])) {
        Sonidos->Cargar(SonMotor, motor.Nombre, std::string(motor.Carpeta) + "/" + SonidosFichero[SonMotor], motor.Bucle,
                        motor.Maximo);
    } else {
        if (!Existe("Sonidos", ajustes.MotorRemotos)) fatal("Sonidos", ajustes.MotorRemotos);
        Sonidos->Compartir(SonMotor, motor.Nombre, "MotorRemotos", motor.Bucle, motor.Maximo);
    }
    Sonidos->Volumen(SonMotor, VolumenCentesimas(Local ? v.Motor : v.MotorRemotos, v.General));
    if (!Local) return;
    for (int i = 1; i < static_cast<int>(RanurasSonido.size()); ++i) {
        cargar(i);
        Sonidos->Volumen(i, VolumenCentesimas(v.Categoria(RanurasSonido[i].Volumen), v.General));
    }
}
