// The camera: the view centred on the followed car, held inside the circuit
// picture, and the walk to the next car when the player cycles.
#include <vector>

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

}  // namespace

void SesionPrincipal::CentrarCamara(TCoche& coche) {
    const int anchoCircuito = Circuito.Empty() ? AnchoVista : Circuito.Width();
    const int altoCircuito = Circuito.Empty() ? AltoVista : Circuito.Height();
    // Car pictures are square: the width serves both ways.
    const double x = coche.X + coche.Width / 2, y = coche.Y + coche.Width / 2;
    Motor.X = Origen(x, AnchoVista, anchoCircuito, Motor.X);
    Motor.Y = Origen(y, AltoVista, altoCircuito, Motor.Y);
    Pantalla.DesplazamientoX = Motor.X;
    Pantalla.DesplazamientoY = Motor.Y;
}

void SesionPrincipal::CambiarCocheCamara(bool adelante) {
    const std::vector<TCoche*> lista = ListaCoches;
    const int n = static_cast<int>(lista.size());
    TCoche* nuevo = nullptr;
    int vueltas = 0;
    bool tomado = false;
    for (int i = 0; n > 0 && vueltas < 3;) {
        TCoche* c = lista[static_cast<size_t>(i)];
        if (c->Visible && tomado && !c->Retirado) {
            nuevo = c;
            break;
        }
        if (c->Seguido) {
            tomado = true;
            c->Seguido = false;
        }
        i += adelante ? 1 : -1;
        if (i >= n || i < 0) {
            i = i >= n ? 0 : n - 1;
            if (++vueltas >= 2) tomado = true;
        }
    }
    if (nuevo) {
        nuevo->Seguido = true;
        if (Pantalla.VerOSD)
            MostrarPanelPiloto(*nuevo);
        else
            nuevo->TextoEtiqueta = nuevo->Nombre, nuevo->TiempoEtiqueta = 0;
        SpriteCamara = nuevo;
        return;
    }
    if (ModoJuego != 3) SalirDePista(false, true, false, true);
}

void SesionPrincipal::PintarPantallaCarrera(int lag) {
    if (Pintor) Pintor->Pintar(lag);
}
