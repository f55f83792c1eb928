// Contacts between cars: the pixel-exact test, each car's response by the
// corner that touched, the speed difference and the heading difference,
// engine damage, tyre wear, contact points that end in a drive-through, the
// hit sound and sparks; and the radio cues about the gap to the cars ahead
// and behind.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "engine/sprites/efectos.h"
#include "engine/sprites/punto_sobre_sprite.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"
#include "platform/sprites/image_list.h"

namespace {

constexpr int kImagenChispas = 76;

enum Rueda { DelanteraIzquierda = 0, DelanteraDerecha = 1, TraseraIzquierda = 2, TraseraDerecha = 3 };

int Cerca(double v) { return static_cast<int>(rtl::Round(v)); }

// The other car as it was when the contact was found: a car driven here that
// responds to the same contact sees the first car before its response.
struct Otro {
    double Velocidad, Rumbo, CentroX, CentroY, X, Y, Ancho, Alto;
    bool BanderaAzul;
    int16_t IDCoche;
};

Otro Foto(const TCoche& c) {
    return {c.Velocidad, c.Rumbo, c.CentroX, c.CentroY, c.X, c.Y, c.Width, c.Height,
            c.BanderaAzul || c.BanderaAzulOtro, c.IDCoche};
}

void Trompo(TCoche& a, bool sentido, bool giro) {
    a.Trompo = true;
    a.AnguloTrompo = a.RumboPreciso;
    a.SentidoTrompo = sentido;
    a.GiroTrompo = giro;
}

// One front corner; `s` is -1 on the right and +1 on the left.
void EsquinaDelantera(TCoche& a, const Otro& b, int F, int h, double E, int s) {
    const double Va = std::max(a.Velocidad, 1000.0), Vb = std::max(b.Velocidad, 1000.0);
    const bool derecha = s < 0;
    if (F <= -6000) {
        a.Velocidad = h < 90 ? Vb / 2 : Vb / 4;
        a.Rumbo = b.Rumbo;
        Trompo(a, derecha, !derecha);
        a.DRSAbierto = false;
    } else if (F < -2000) {
        if (h < 90) {
            a.Velocidad = std::min((E / 8 + 1) * Va, 0.7 * Vb);
            a.Rumbo += s * h / 4.0;
        } else {
            a.Velocidad = -b.Velocidad / 8;
            a.Rumbo += s * (h - 90) / 4.0;
        }
    } else if (F <= 2000) {
        if (h < 90) {
            a.Velocidad = (1 - h / 512.0) * Va;
            a.Rumbo += s * h / 8.0;
        } else {
            a.Velocidad = -Va / 4;
            a.Rumbo += s * (h - 90) / 8.0;
        }
    } else if (F < 6000) {
        a.Velocidad = (1 - h / 512.0) * Va;
        a.Rumbo += s * std::min(h, 90) / 8.0;
    } else {
        a.Rumbo += s * 20;
        Trompo(a, !derecha, derecha);
        a.DRSAbierto = false;
    }
}

// One rear corner; `s` is -1 on the right and +1 on the left.
void EsquinaTrasera(TCoche& a, const Otro& b, int F, int g, int h, double x, int s) {
    const double Va = std::max(a.Velocidad, 1000.0), Vb = std::max(b.Velocidad, 1000.0);
    const bool derecha = s < 0;
    const bool haciaIzquierda = g <= 0;
    if (F <= -6000) {
        if (h < 40) {
            a.Velocidad = std::max({1.3 * a.Velocidad, 0.8 * b.Velocidad, 1000.0});
            return;
        }
        a.Velocidad = std::max(h < 120 ? b.Velocidad / 2 : b.Velocidad / 4, 1000.0);
        a.GiroTrompo = h < 120 ? haciaIzquierda : derecha;
        a.Rumbo = b.Rumbo;
        a.Trompo = true;
        a.AnguloTrompo = a.RumboPreciso;
        a.DRSAbierto = false;
    } else if (F < 0) {
        const int giro = derecha ? 60 : 70;
        if (h < 30) {
            a.Velocidad = std::max({1.2 * a.Velocidad, 0.7 * b.Velocidad, 1000.0});
        } else if (h < giro) {
            a.Velocidad = std::max({1.1 * a.Velocidad, 0.6 * b.Velocidad, 1000.0});
            a.SentidoDerrape = haciaIzquierda;
            a.DerrapeGiro = std::min(a.DerrapeGiro + h / 8.0 * x, 64.0);
        } else {
            a.Velocidad = Vb / 4;
            a.GiroTrompo = haciaIzquierda;
            a.Rumbo = b.Rumbo;
            a.Trompo = true;
            a.AnguloTrompo = a.RumboPreciso;
        }
    } else if (F < 6000) {
        if (h < 60) {
            a.Velocidad = (1 - h / 512.0) * Va;
            a.SentidoDerrape = haciaIzquierda;
            a.DerrapeGiro = std::min(a.DerrapeGiro + h / 16.0 * x, 64.0);
        } else {
            a.Velocidad = Va / 3;
            a.GiroTrompo = !(g > 0);
            a.Rumbo += g > 0 ? -15 : 15;
            a.Trompo = true;
            a.AnguloTrompo = a.RumboPreciso;
        }
    } else {
        a.Rumbo += s * 20;
        Trompo(a, !derecha, derecha);
        a.DRSAbierto = false;
    }
}

}  // namespace

bool TCoche::SolapaPixeles(const SpriteBase& b) const {
    const TCoche& a = *this;
    if (!(a.X + a.Width > b.X && b.X + b.Width > a.X && a.Y + a.Height > b.Y && b.Y + b.Height > a.Y)) return false;
    // A sprite without a picture has no drawn pixel: nothing to sample.
    if (!a.Image || !b.Image) return false;
    const int fx = std::max(0, Cerca(b.X - a.X)), fy = std::max(0, Cerca(b.Y - a.Y));
    const int gx = std::max(0, Cerca(a.X - b.X)), gy = std::max(0, Cerca(a.Y - b.Y));
    const int w = static_cast<int>(std::min({a.Width - fx, b.Width - gx, b.Width, a.Width}));
    const int h = static_cast<int>(std::min({a.Height - fy, b.Height - gy, b.Height, a.Height}));
    if (w <= 0 || h <= 0) return false;
    const int n = w * h;
    const PuntosSobreSprite puntosA(a), puntosB(b);
    // Each column and row of the common rectangle, placed in either sprite
    // and tested against its rectangle once rather than at every point.
    struct Eje {
        std::vector<int> a, b;
        std::vector<char> dentro;
    };
    auto eje = [](int largo, auto&& enA, auto&& enB, auto&& dentroA, auto&& dentroB) {
        Eje e{std::vector<int>(static_cast<size_t>(largo)), std::vector<int>(static_cast<size_t>(largo)),
              std::vector<char>(static_cast<size_t>(largo))};
        for (size_t p = 0; p < e.a.size(); ++p) {
            e.a[p] = enA(static_cast<int>(p));
            e.b[p] = enB(static_cast<int>(p));
            e.dentro[p] = dentroA(e.a[p]) && dentroB(e.b[p]);
        }
        return e;
    };
    const Eje ex = eje(
        w, [&](int p) { return Cerca(a.X + fx + p); }, [&](int p) { return Cerca(b.X + gx + p); },
        [&](int x) { return puntosA.DentroX(x); }, [&](int x) { return puntosB.DentroX(x); });
    const Eje ey = eje(
        h, [&](int p) { return Cerca(a.Y + fy + p); }, [&](int p) { return Cerca(b.Y + gy + p); },
        [&](int y) { return puntosA.DentroY(y); }, [&](int y) { return puntosB.DentroY(y); });
    // Eight passes, each over every eighth point of the rectangle read row
    // by row, so that a real overlap is met early.
    for (int i = 0; i < 8 && i < n; ++i) {
        size_t px = static_cast<size_t>(i % w), py = static_cast<size_t>(i / w);
        for (int k = i; k < n; k += 8) {
            if (ex.dentro[px] && ey.dentro[py] && puntosA.Dibujado(ex.a[px], ey.a[py]) &&
                puntosB.Dibujado(ex.b[px], ey.b[py]))
                return true;
            px += 8;
            while (px >= ex.a.size()) {
                px -= ex.a.size();
                ++py;
            }
        }
    }
    return false;
}

namespace {

// This car's response to a contact with the other car as it was.
void Responder(TCoche& a, const Otro& b, double x) {
    const ConstantesFisica& f = *a.Entorno.Fisica;
    const OpcionesCarrera& op = *a.Entorno.Opciones;
    a.Colisionado = true;
    a.CocheContacto = b.IDCoche;
    const double E = a.VelocidadReferencia > 0 ? std::abs(a.Velocidad - b.Velocidad) / (2.0 * a.VelocidadReferencia) : 0;
    const double dFR = Distancia(a.RuedaDelanteraDerechaX(true), a.RuedaDelanteraDerechaY(true), b.CentroX, b.CentroY);
    const double dFL = Distancia(a.RuedaDelanteraIzquierdaX(true), a.RuedaDelanteraIzquierdaY(true), b.CentroX, b.CentroY);
    const double dRR = Distancia(a.RuedaTraseraDerechaX(true), a.RuedaTraseraDerechaY(true), b.CentroX, b.CentroY);
    const double dRL = Distancia(a.RuedaTraseraIzquierdaX(true), a.RuedaTraseraIzquierdaY(true), b.CentroX, b.CentroY);
    const int F = static_cast<int>(std::clamp<double>(rtl::Round(a.Velocidad - b.Velocidad), -1e9, 1e9));
    const bool fresco = a.TiempoEntreChoques < 1;
    if (op.Simulacion && fresco) {
        if (std::abs(F) > 6500)
            a.MotorRoto = true;
        else
            a.TemperaturaMotor += std::abs(F / 4);
    }
    const int g = DiferenciaAngulo(a.Rumbo, b.Rumbo), h = std::abs(g);
    a.VelocidadRebufo = a.VelocidadKers = 0;

    bool frontal = false;
    auto menor = [&](double d) { return d <= dFR && d <= dFL && d <= dRR && d <= dRL; };
    auto desgaste = [&](int rueda) {
        if (fresco) a.DesgasteRuedas[static_cast<size_t>(rueda)] += f.DesgastePared;
    };
    if (menor(dFR)) {
        frontal = true;
        desgaste(DelanteraDerecha);
        EsquinaDelantera(a, b, F, h, E, -1);
    }
    if (menor(dFL)) {
        frontal = true;
        desgaste(DelanteraIzquierda);
        EsquinaDelantera(a, b, F, h, E, +1);
    }
    if (menor(dRR)) {
        desgaste(TraseraDerecha);
        EsquinaTrasera(a, b, F, g, h, x, -1);
    }
    if (menor(dRL)) {
        desgaste(TraseraIzquierda);
        EsquinaTrasera(a, b, F, g, h, x, +1);
    }

    if (a.CentroX > b.CentroX && b.X + b.Ancho > a.X)
        a.X += 4 * x;
    else if (a.CentroX < b.CentroX && a.X + a.Width > b.X)
        a.X -= 4 * x;
    if (a.CentroY > b.CentroY && b.Y + b.Alto > a.Y)
        a.Y += 4 * x;
    else if (a.CentroY < b.CentroY && a.Y + a.Height > b.Y)
        a.Y -= 4 * x;
    a.CentroX = a.X + a.MitadImagen;
    a.CentroY = a.Y + a.MitadImagen;

    if (fresco) {
        if (frontal && op.Simulacion) {
            const bool azulA = a.BanderaAzul || a.BanderaAzulOtro;
            a.ContadorColisiones += azulA && !b.BanderaAzul ? 3 : (!azulA && b.BanderaAzul ? 0 : 1);
            if (a.ContadorColisiones > f.MaxColisiones) {
                if (a.DriveThrough == 0) {
                    const bool negra = a.Entorno.Azar && a.Entorno.Azar->Random(2) == 0;
                    a.ReproducirSonido(negra ? kVozBanderaNegra : kVozDriveThrough);
                    a.Entorno.Sesion->MostrarControlCarrera(TableroControlPenalizacion, a.IDCoche, true);
                }
                ++a.DriveThrough;
                ++a.Penalizaciones;
                a.DriveThroughCumplido = false;
                a.PlanParada = 4;
                a.ContadorColisiones = 0;
            }
        }
        if (a.Velocidad > f.MinimaVelocidadSonido) {
            a.ReproducirSonidoCoche(SonGolpe);
            auto* chispas = new TChispas(&a.Motor);
            plat::ImageList* lista = a.Entorno.Imagenes;
            if (lista && lista->Count() > kImagenChispas) chispas->SetImage(lista->Items(kImagenChispas));
            chispas->X = a.X + (a.Width - chispas->Width) / 2;
            chispas->Y = a.Y + (a.Width - chispas->Width) / 2;
            chispas->Edad = 0;
            chispas->Z = 9;
            chispas->Vida = 400;
        }
        if (a.Trompo) {
            a.GiroTrompo = !a.GiroTrompo;
            a.Rumbo += a.SentidoTrompo ? 15 : -15;
        }
    }
    a.RampaIzquierda = a.RampaDerecha = 0;
    a.TiempoEntreChoques = f.TiempoEntreColisiones;
}

}  // namespace

namespace {

// What one car of a contact needs on its own side to respond: not stopping
// at its crew, and, without the simulation option, no blue flag between them.
bool PuedeResponder(const TCoche& a, const TCoche& b, const OpcionesCarrera& op) {
    if (a.ParadaEnCurso) return false;
    return op.Simulacion || !(a.BanderaAzul || b.BanderaAzul || b.BanderaAzulOtro);
}

}  // namespace

bool TCoche::ChocarConCoche(TCoche& b, bool relevo, double x) {
    const OpcionesCarrera& op = *Entorno.Opciones;
    if (!op.Colisiones || &b == this || Nivel != b.Nivel || !b.Visible || !Solido || !b.Solido) return false;
    if (TiempoSalto > 0 || b.TiempoSalto > 0 || TiempoLAG > 0 || b.TiempoLAG > 0) return false;
    if (Colisionado || b.Colisionado || !PuedeResponder(*this, b, op)) return false;
    if (!SolapaPixeles(b)) return false;
    const Otro antesA = Foto(*this), antesB = Foto(b);
    Responder(*this, antesB, x);
    // A car driven here responds to the same contact from its side, seeing
    // this car as it was before its response, when it could have been hit
    // from its own side (a car stopped at its crew stays on its stop); a
    // remote car responds on its own instance.
    if (relevo && b.Local && Entorno.Completo() && b.Entorno.Completo() && PuedeResponder(b, *this, op))
        Responder(b, antesA, x);
    return true;
}

namespace {

// One gap cue: a voice with the eighth gap in a row to the same car that was
// smaller than the one before.
void VigilarHueco(TCoche& c, const TCoche* q, double d, std::string& nombre, double& diferencia, int16_t& contador,
                  int voz) {
    if (q && q->Nombre == nombre && d < diferencia) {
        diferencia = d;
        if (++contador > 7) {
            c.ReproducirSonido(voz);
            contador = 0;
            diferencia = LimiteTiempoValido;
        }
        return;
    }
    contador = 0;
    diferencia = LimiteTiempoValido;
    if (q) nombre = q->Nombre;
}

}  // namespace

void TCoche::VigilarCocheDelante() {
    const SesionCarrera& sesion = *Entorno.Sesion;
    if (sesion.TipoSesion != 4 || Bot) return;
    const int p = PosicionCarrera();
    const TCoche* q = p > 1 ? sesion.ListaCoches[static_cast<size_t>(p - 2)] : nullptr;
    VigilarHueco(*this, q, q ? UltimoTiempoLinea - q->UltimoTiempoLinea : 0, NombreDelante, DiferenciaDelante,
                 ContadorDelante, kVozRecortandoTiempo);
}

void TCoche::VigilarCocheDetras() {
    const SesionCarrera& sesion = *Entorno.Sesion;
    if (sesion.TipoSesion != 4 || Bot) return;
    const int p = PosicionCarrera();
    const TCoche* q = p < static_cast<int>(sesion.ListaCoches.size()) ? sesion.ListaCoches[static_cast<size_t>(p)] : nullptr;
    VigilarHueco(*this, q, q ? q->UltimoTiempoLinea - UltimoTiempoLinea : 0, NombreDetras, DiferenciaDetras,
                 ContadorDetras, kVozAlcanzando);
}
