// The camera: the view centred on the followed car or ghost, held inside
// the circuit picture, and the walk to the next car or ghost when the
// player cycles.
#include <algorithm>
#include <vector>

#include "engine/sprites/fantasma_sprite.h"
#include "race/informacion/panel_tv.h"
#include "race/pantalla/pantalla_sprites_sesion.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"

namespace {

// The engine origin on one axis for a target point at `centro`.
double Origen(double centro, int vista, int circuito, double actual) {
    if (vista == circuito) return actual;
    const int mitad = vista / 2;
    if (mitad > centro) return 0;
    if (circuito - mitad < centro) return vista - circuito;
    return mitad - centro;
}

// One entry of the camera's walk: a car or a ghost.
struct Objetivo {
    TCoche* coche = nullptr;
    TSpriteFantasma* fantasma = nullptr;
    bool Visible() const { return coche ? coche->Visible : fantasma->Visible; }
    bool& Bandera() const { return coche ? coche->Seguido : fantasma->SeguidoPorCamara; }
};

}  // namespace

void PantallaSpritesSesion::CambiarCocheCamara(int paso) { s_.CambiarCocheCamara(paso >= 0); }

void PantallaSpritesSesion::CentrarCamara(const plat::Sprite& sprite) {
    // Car and ghost pictures are square: the width serves both ways.
    s_.CentrarPunto(sprite.X + sprite.Width / 2, sprite.Y + sprite.Width / 2);
}

int PantallaSpritesSesion::NivelAgua() const { return s_.NivelAgua; }

bool CamaraSpritesSesion::Leer(EstadoCamara& e) const {
    e = EstadoCamara{};
    if (const TSpriteFantasma* g = s_.FantasmaSeguido()) {
        e.X = g->X, e.Y = g->Y, e.Ancho = g->Width, e.Alto = g->Height, e.Z = g->Z;
        e.EsFantasmaRepeticion = g->CamaraLenta;
        return true;
    }
    const TCoche* c = s_.SpriteCamara;
    if (!c || c->IsDead()) return false;
    e.X = c->X, e.Y = c->Y, e.Ancho = c->Width, e.Alto = c->Height, e.Z = c->Z;
    e.EsCoche = true;
    e.EnApuros = c->EnApuros;
    e.AmarillaDelante = c->AmarillaDelante;
    e.BanderaAzul = c->BanderaAzul, e.BanderaAzulOtro = c->BanderaAzulOtro;
    e.DriveThrough = c->DriveThrough;
    e.Vueltas = c->Vueltas;
    e.TramoActual = c->TramoActual;
    e.TiempoTrasAmarilla = c->TiempoTrasAmarilla;
    e.PasoPorBoxes = c->PasoPorBoxes;
    return true;
}

void SesionPrincipal::CentrarPunto(double x, double y) {
    const int anchoCircuito = Circuito.Empty() ? AnchoVista : Circuito.Width();
    const int altoCircuito = Circuito.Empty() ? AltoVista : Circuito.Height();
    Motor.X = Origen(x, AnchoVista, anchoCircuito, Motor.X);
    Motor.Y = Origen(y, AltoVista, altoCircuito, Motor.Y);
    Pantalla.DesplazamientoX = Motor.X;
    Pantalla.DesplazamientoY = Motor.Y;
}

void SesionPrincipal::CentrarCamara(TCoche& coche) { CentrarPunto(coche.X + coche.Width / 2, coche.Y + coche.Width / 2); }

void SesionPrincipal::CamaraSinCoche(TCoche& coche) {
    if (!EnPantallaCarrera) return;
    // The walk starts from the car's place in the order (its flag went
    // when it left the track).
    coche.Seguido = true;
    CambiarCocheCamara(true);
}

void SesionPrincipal::CamaraEnCarrera() {
    if (ModoJuego == 3 || !EnPantallaCarrera || TipoSesion != SesionCarreraEnCurso || InicioCarrera == 0 || FantasmaSeguido())
        return;
    TCoche* c = SpriteCamara;
    const bool enLista = c && std::find(ListaCoches.begin(), ListaCoches.end(), c) != ListaCoches.end();
    if (enLista && c->Visible) return;
    // A car the walk can start from, or (none left in the list) a walk from its start.
    if (enLista) {
        CamaraSinCoche(*c);
        return;
    }
    SpriteCamara = nullptr;
    CambiarCocheCamara(true);
}

TSpriteFantasma* SesionPrincipal::FantasmaSeguido() {
    if (!FantasmaCamara) return nullptr;
    // The engine frees dead sprites: a pointer is only trusted while the
    // ghost is still one of its living sprites.
    for (TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>())
        if (g == FantasmaCamara && !g->IsDead()) return g;
    FantasmaCamara = nullptr;
    return nullptr;
}

void SesionPrincipal::CambiarCocheCamara(bool adelante) {
    Paneles.AgujaPico = 0;
    std::vector<Objetivo> lista;
    for (TCoche* c : ListaCoches) lista.push_back({c, nullptr});
    for (TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>())
        if (!g->IsDead()) lista.push_back({nullptr, g});
    const int n = static_cast<int>(lista.size());
    const Objetivo* nuevo = nullptr;
    int vueltas = 0;
    bool tomado = false;
    for (int i = 0; n > 0 && vueltas < 3;) {
        const Objetivo& o = lista[static_cast<size_t>(i)];
        if (o.Visible() && tomado && (o.fantasma || !o.coche->Retirado)) {
            nuevo = &o;
            break;
        }
        if (o.Bandera()) {
            tomado = true;
            o.Bandera() = false;
        }
        i += adelante ? 1 : -1;
        if (i >= n || i < 0) {
            i = i >= n ? 0 : n - 1;
            if (++vueltas >= 2) tomado = true;
        }
    }
    if (!nuevo) {
        if (ModoJuego != 3) SalirDePista(false, true, false, true);
        return;
    }
    // A car is shown by its driver board or its name tag; the car a ghost
    // stands for is shown too, but the flag (which makes a car's own step
    // carry the view) stays with the ghost.
    auto seguirCoche = [this](TCoche& c, bool bandera) {
        c.Seguido = bandera;
        if (Pantalla.VerOSD)
            MostrarPanelPiloto(c);
        else
            c.TextoEtiqueta = c.Nombre, c.TiempoEtiqueta = 0;
    };
    // A finished car and its ghost may both have carried the flag: only the new target keeps one.
    for (const Objetivo& o : lista) o.Bandera() = false;
    FantasmaCamara = nullptr;
    Paneles.SiguiendoFantasma = false;
    // The ghost telemetry board goes as soon as the camera leaves a ghost of no car.
    PanelTVCarrera& tv = Pantalla.PanelTV;
    if (tv.Tipo == PanelTelemetriaFantasma) {
        tv.Tipo = PanelNinguno;
        tv.Lineas.clear();
        tv.Lineas2.clear();
    }
    if (nuevo->coche) {
        seguirCoche(*nuevo->coche, true);
        SpriteCamara = nuevo->coche;
        return;
    }
    TSpriteFantasma& g = *nuevo->fantasma;
    g.SeguidoPorCamara = true;
    FantasmaCamara = &g;
    // A finished car's ghost stands for its car; the reference ghost shows its telemetry.
    TCoche* coche = g.IDCoche > 0 && g.IDCoche < static_cast<int>(CochesPorID.size())
                        ? CochesPorID[static_cast<size_t>(g.IDCoche)]
                        : nullptr;
    if (coche && std::find(ListaCoches.begin(), ListaCoches.end(), coche) == ListaCoches.end()) coche = nullptr;
    if (coche) {
        seguirCoche(*coche, false);
    } else {
        Paneles.SiguiendoFantasma = true;
        Pantalla.PanelTV.Tipo = PanelTelemetriaFantasma;
    }
    SpriteCamara = coche;
}

void SesionPrincipal::PintarPantallaCarrera(int lag) {
    if (Pintor) Pintor->Pintar(lag);
}
