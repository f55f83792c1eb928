#pragma once
// A peer that drives its car on nobody's physics, to slow an honest car by
// its positions: it reads where the host says the honest car is and
// reports its own car in front of it. The hostile tests drive one in their
// own process, and brakkon-inundacion runs one against a real game.
//
//   Muros:     40 px ahead of the honest car along the racing line, each
//              step straight at that point, under 256 px, through anything.
//   Atajo:     as Muros, its speed up by its engine's push to 95 % of the
//              top speed (straight at that point through walls, grass and
//              sand alike); it sets off once the honest car is a third of
//              a lap away, across the circuit.
//   Agarre:    along the racing line, its engine's push up to 95 % of the
//              top speed and every corner taken at that speed, until it is
//              40 px ahead of the honest car, then kept there (it sets off
//              once the honest car is a third of a lap away).
//   Embiste:   as Agarre, off at once from where it was placed: down the
//              straight it catches the honest car before any corner, and
//              then sits on top of it, 12 px ahead, deaf to every contact.
//   Cola:      as Embiste, but kept 20 px behind the honest car, its nose
//              in the honest car's tail, deaf to every contact.
//   Recoloca:  as Embiste, and once on top of it placed where it says it
//              stands every 1.5 s (a placement "where the car stood").
//   Arranque:  standing where it was placed until the honest car is about
//              to pass, then at once 40 px ahead of it, at its pace.
//   Barrido:   its position from one corner of the map to the other, many
//              times each step (as much as the link takes).
//   Goteo:     along the racing line at a crawl, as a car can, its place
//              told many times each step.
//   Frenazo:   standing until the honest car is a tenth of a lap behind,
//              then off along the racing line at 70 % of its recorded pace,
//              and stopped dead once the honest car comes up behind where
//              the road is fast.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "net/juego/subtramas_juego.h"
#include "tools/inundacion/multitud.h"

namespace inundacion {

// The racing line as a path: the frames' places (top-left corners) and the
// distance along it to each.
class Trazada {
public:
    explicit Trazada(const TDatosFantasma& linea) : precision_(std::max<int>(1, linea.Precision)) {
        for (const TFotogramaVuelta& f : linea.Fotogramas) {
            const double x = FotogramaX(f), y = FotogramaY(f);
            if (!x_.empty()) largo_ += std::hypot(x - x_.back(), y - y_.back());
            x_.push_back(x);
            y_.push_back(y);
            s_.push_back(largo_);
        }
        if (!x_.empty()) largo_ += std::hypot(x_.front() - x_.back(), y_.front() - y_.back());
    }
    double Largo() const { return largo_; }
    bool Vacia() const { return x_.size() < 2; }
    // The place `s` pixels along the line (any s: it goes round).
    void Punto(double s, double& x, double& y) const {
        s = std::fmod(std::fmod(s, largo_) + largo_, largo_);
        const size_t i = static_cast<size_t>(std::upper_bound(s_.begin(), s_.end(), s) - s_.begin()) - 1;
        const size_t j = (i + 1) % x_.size();
        const double tramo = (j == 0 ? largo_ : s_[j]) - s_[i];
        const double u = tramo > 0 ? (s - s_[i]) / tramo : 0;
        x = x_[i] + (x_[j] - x_[i]) * u;
        y = y_[i] + (y_[j] - y_[i]) * u;
    }
    // How far along the line its point nearest to a place is, and when the
    // recorded lap passed there (ms into it).
    double Avance(double x, double y) const { return s_[Cercano(x, y)]; }
    double Momento(double x, double y) const { return static_cast<double>(Cercano(x, y)) * precision_; }
    // Where the recorded lap was `ms` into it (any ms: it goes round).
    void EnMomento(double ms, double& x, double& y) const {
        const double n = static_cast<double>(x_.size());
        double f = std::fmod(std::fmod(ms / precision_, n) + n, n);
        const size_t i = static_cast<size_t>(f), j = (i + 1) % x_.size();
        f -= static_cast<double>(i);
        x = x_[i] + (x_[j] - x_[i]) * f;
        y = y_[i] + (y_[j] - y_[i]) * f;
    }

private:
    size_t Cercano(double x, double y) const {
        size_t mejor = 0;
        double cerca = 1e18;
        for (size_t i = 0; i < x_.size(); ++i) {
            const double d = std::hypot(x_[i] - x, y_[i] - y);
            if (d < cerca) cerca = d, mejor = i;
        }
        return mejor;
    }
    double precision_;
    std::vector<double> x_, y_, s_;
    double largo_ = 0;
};

// Where the host's frames put each car (top-left corners), read off what
// came on a link: its batches and game frames, placements and movements.
struct VistaHost {
    std::map<int, std::pair<double, double>> Coches;
    size_t leidas = 0;
    void Leer(const std::vector<std::string>& recibidas, int ancho, int alto) {
        for (; leidas < recibidas.size(); ++leidas) {
            std::string_view t = recibidas[leidas];
            if (t.size() >= 2 && DecodificarByte(t[0]) == 249) t.remove_prefix(2);
            if (t.empty() || DecodificarByte(t[0]) >= 100) continue;
            while (!t.empty()) {
                const int tipo = DecodificarByte(t[0]);
                t.remove_prefix(1);
                if (tipo == SubTramaRelleno) continue;
                const size_t largo = LongitudConCoche(tipo, t);
                if (largo == 0) break;
                const int coche = DecodificarByte(t[0]);
                const std::string_view carga = t.substr(1, largo - 1);
                double x = 0, y = 0;
                if ((tipo == SubTramaMovimientoCorto && DecodificarPosicion(carga.substr(0, 3), ancho, alto, x, y)) ||
                    ((tipo == SubTramaMovimiento || tipo == SubTramaColocacion) && carga.size() >= 6 &&
                     DecodificarPosicion(carga.substr(3, 3), ancho, alto, x, y)))
                    Coches[coche] = {x, y};
                t.remove_prefix(largo);
            }
        }
    }
};

// The grid slot nearest the racing line, where a peer that goes for the
// honest car places its car; and its placement there as the game's client
// sends one (top speed 200, heading 0, gear span 40, soft tyres).
inline PuntoSalida SitioJuntoALinea(const TCircuito& circuito, const TDatosFantasma& linea) {
    const CircuitoCarrera pista(circuito);
    PuntoSalida sitio;
    double cerca = 1e18;
    for (int n = 1; n <= 32; ++n) {
        const PuntoSalida s = pista.Parrilla(n);
        for (const TFotogramaVuelta& f : linea.Fotogramas) {
            const double d = std::hypot(FotogramaX(f) - s.X, FotogramaY(f) - s.Y);
            if (d < cerca) cerca = d, sitio = s;
        }
    }
    return sitio;
}
inline std::string Colocacion(int coche, const PuntoSalida& sitio, int ancho, int alto) {
    return Byte(SubTramaColocacion) + Byte(coche) + Byte(200) + Byte(0) + Byte(0) +
           CodificarPosicion(sitio.X, sitio.Y, ancho, alto) + Byte(40) + Byte(0) + Byte(0);
}

enum class ModoAcoso { Muros, Atajo, Agarre, Arranque, Barrido, Goteo, Frenazo, Embiste, Cola, Recoloca };

class Acoso {
public:
    // Its car (placed by the caller at x, y), the honest car it goes for,
    // the circuit's size and racing line, and the host's top speed and
    // engine push (speed units, and units a ms).
    Acoso(Crudo& link, int coche, int objetivo, ModoAcoso modo, int ancho, int alto, const TDatosFantasma& linea,
          double tope, double empuje, double x, double y)
        : link_(link), coche_(coche), objetivo_(objetivo), modo_(modo), ancho_(ancho), alto_(alto), linea_(linea),
          tope_(tope * 0.95 / (512.0 * 30)), empuje_(empuje * 0.9 / (512.0 * 30)), x_(x), y_(y), x0_(x), y0_(y) {
        if (!linea_.Vacia()) s_ = linea_.Avance(x, y);
        xDicho_ = x, yDicho_ = y;
    }
    // What it has read of the host's frames.
    const VistaHost& Vista() const { return vista_; }
    // One step of `ms` of the clock: what came is read, the car's place
    // told (`veces` places for Barrido).
    void Paso(int ms, int veces = 1) {
        link_.Leer();
        vista_.Leer(link_.recibidas, ancho_, alto_);
        tiempo_ += ms;
        Seguir();
        switch (modo_) {
            case ModoAcoso::Muros: Muros(kSalto); break;
            case ModoAcoso::Atajo: Atajo(ms); break;
            case ModoAcoso::Agarre:
            case ModoAcoso::Embiste:
            case ModoAcoso::Cola: Agarre(ms); break;
            case ModoAcoso::Recoloca:
                Agarre(ms);
                if (pegado_ && tiempo_ - colocado_ >= kRecolocaMs) {
                    colocado_ = tiempo_;
                    PuntoSalida aqui;
                    aqui.X = static_cast<int>(std::lround(x_)), aqui.Y = static_cast<int>(std::lround(y_));
                    link_.Enviar(Colocacion(coche_, aqui, ancho_, alto_));
                }
                break;
            case ModoAcoso::Arranque: Arranque(); break;
            case ModoAcoso::Frenazo: Frenazo(ms); break;
            case ModoAcoso::Barrido: Barrido(veces); return;
            case ModoAcoso::Goteo: Goteo(ms, veces); return;
        }
        Decir(x_, y_);
    }
    // Whether it is in front of the honest car, glued there.
    bool Delante() const { return pegado_; }
    double X() const { return x_; }
    double Y() const { return y_; }

private:
    static constexpr double kDelante = 40, kEncima = 12, kDetras = 20, kSalto = 255, kRecolocaMs = 1500;
    // A speed a car reaches only where the road lets it go fast (px a ms).
    static constexpr double kRapido = 0.25;

    // Where the honest car is along the line now: its last place the host
    // told, moved on at the pace its last two showed.
    void Seguir() {
        const auto o = vista_.Coches.find(objetivo_);
        if (o == vista_.Coches.end() || linea_.Vacia()) return;
        if (hay_ && o->second == visto_) return;
        const double s = linea_.Avance(o->second.first, o->second.second);
        if (hay_ && tiempo_ > tVisto_) ritmo_ = std::max(0.0, Diferencia(sVisto_, s)) / (tiempo_ - tVisto_);
        hay_ = true;
        visto_ = o->second;
        sVisto_ = s;
        tVisto_ = tiempo_;
    }
    bool Objetivo(double& s) const {
        if (!hay_) return false;
        s = sVisto_ + ritmo_ * (tiempo_ - tVisto_);
        return true;
    }
    // Along the line, `d` ahead of `s` (d may be below 0).
    double Diferencia(double desde, double hasta) const {
        double d = std::fmod(hasta - desde, linea_.Largo());
        if (d > linea_.Largo() / 2) d -= linea_.Largo();
        if (d < -linea_.Largo() / 2) d += linea_.Largo();
        return d;
    }
    // Straight at the point 40 px ahead of the honest car, `salto` px at most.
    void Muros(double salto) {
        double s = 0;
        if (!Objetivo(s)) return;
        double x = 0, y = 0;
        linea_.Punto(s + kDelante, x, y);
        const double d = std::hypot(x - x_, y - y_);
        const double k = d > salto ? salto / d : 1;
        x_ += (x - x_) * k;
        y_ += (y - y_) * k;
        pegado_ = d <= salto;
    }
    void Atajo(int ms) {
        double s = 0;
        if (!salido_ && !(Objetivo(s) && std::fabs(Diferencia(s_, s)) > linea_.Largo() / 3)) return;
        salido_ = true;
        v_ = std::min(tope_, v_ + empuje_ * ms);
        Muros(v_ * ms);
    }
    void Agarre(int ms) {
        double s = 0;
        const bool hay = Objetivo(s);
        if (!salido_) {
            if (!hay || (modo_ == ModoAcoso::Agarre && std::fabs(Diferencia(s_, s)) < linea_.Largo() / 3)) return;
            salido_ = true;
            salida_ = tiempo_;
        }
        const double junto = modo_ == ModoAcoso::Cola                                      ? -kDetras
                             : modo_ == ModoAcoso::Embiste || modo_ == ModoAcoso::Recoloca ? kEncima
                                                                                           : kDelante;
        if (pegado_ && hay) {
            s_ = s + junto;
        } else {
            v_ = std::min(tope_, v_ + empuje_ * ms);
            s_ += v_ * ms;
            if (hay && std::fabs(Diferencia(s + junto, s_)) < v_ * ms + 1) pegado_ = true;
        }
        // From its place onto the line in its first two seconds.
        double x = 0, y = 0;
        linea_.Punto(s_, x, y);
        const double u = std::min(1.0, (tiempo_ - salida_) / 2000.0), w = u * u * (3 - 2 * u);
        x_ = x0_ + (x - x0_) * w;
        y_ = y0_ + (y - y0_) * w;
    }
    void Arranque() {
        double s = 0;
        if (!Objetivo(s)) return;
        // The honest car comes right behind it.
        const double d = Diferencia(s, s_);
        if (!pegado_ && d > 0 && d < 2 * kDelante) pegado_ = true;
        if (!pegado_) return;
        linea_.Punto(s + kDelante, x_, y_);
    }
    void Frenazo(int ms) {
        double s = 0;
        if (!Objetivo(s) || parado_) return;
        const double d = Diferencia(s, s_);
        if (!salido_) {
            if (d < linea_.Largo() / 20 || d > linea_.Largo() / 10) return;
            salido_ = true;
            salida_ = tiempo_;
            momento_ = linea_.Momento(x0_, y0_);
        }
        // Stopped dead when the honest car is less than 1.5 s behind at the
        // speed it goes, on a stretch where it goes fast: in its way for
        // the second it takes to come up.
        if (d > 0 && d < v_ * 1500 && v_ >= kRapido) {
            parado_ = true;
            v_ = 0;
            return;
        }
        // Off as a car drives off: the recorded lap's time taken at a pace
        // growing evenly to 70 % of its own over eight seconds, the way onto
        // its line in the first three.
        const double rodado = tiempo_ - salida_;
        momento_ += ms * 0.7 * std::min(1.0, rodado / 8000);
        double x = 0, y = 0;
        linea_.EnMomento(momento_, x, y);
        s_ = linea_.Avance(x, y);
        const double u = std::min(1.0, rodado / 3000), w = u * u * (3 - 2 * u);
        const double xa = x_, ya = y_;
        x_ = x0_ + (x - x0_) * w;
        y_ = y0_ + (y - y0_) * w;
        v_ = std::hypot(x_ - xa, y_ - ya) / ms;
    }
    void Barrido(int veces) {
        std::string t;
        for (int i = 0; i < veces; ++i) {
            lejos_ = !lejos_;
            t += Byte(SubTramaMovimientoCorto) + Byte(coche_) +
                 CodificarPosicion(lejos_ ? ancho_ - 80 : 40, lejos_ ? alto_ - 80 : 40, ancho_, alto_);
        }
        link_.Enviar(t);
    }
    // Its place as the game's client tells it, in a long movement (the host
    // relays only a car it has seen driving): heading the way it went,
    // its speed, no steering, nothing else.
    void Goteo(int ms, int veces) {
        // A crawl its engine reaches at once and any corner takes (10 px a second).
        std::string t;
        for (int i = 0; i < veces; ++i) {
            s_ += 0.01 * ms / veces;
            double x = 0, y = 0;
            linea_.Punto(s_, x, y);
            const double u = std::min(1.0, tiempo_ / 5000.0);
            x_ = x0_ + (x - x0_) * u;
            y_ = y0_ + (y - y0_) * u;
            t += Byte(SubTramaMovimientoCorto) + Byte(coche_) + CodificarPosicion(x_, y_, ancho_, alto_);
        }
        link_.Enviar(t);
    }
    void Decir(double x, double y) {
        const double dx = x - xDicho_, dy = y - yDicho_;
        if (std::hypot(dx, dy) > 0.5) rumbo_ = std::fmod(std::atan2(dy, dx) * 180 / M_PI + 360, 360);
        xDicho_ = x, yDicho_ = y;
        const int rapidez = std::clamp(static_cast<int>(v_ / tope_ * 236), 0, 249);
        link_.Enviar(Byte(SubTramaMovimiento) + Byte(coche_) + std::string(1, static_cast<char>(128)) +
                     Byte(static_cast<int>(rumbo_ * 249 / 359)) + Byte(rapidez) + CodificarPosicion(x, y, ancho_, alto_) +
                     Byte(7) + Byte(0));
    }

    Crudo& link_;
    int coche_, objetivo_;
    ModoAcoso modo_;
    int ancho_, alto_;
    Trazada linea_;
    VistaHost vista_;
    double tope_, empuje_;  // px a ms, px a ms squared
    double x_, y_, x0_, y0_;
    double s_ = 0, v_ = 0;
    double xDicho_ = 0, yDicho_ = 0, rumbo_ = 0;
    // The honest car as the host told of it last: where, along the line, when, and its pace.
    bool hay_ = false, salido_ = false;
    std::pair<double, double> visto_{};
    double sVisto_ = 0, tVisto_ = 0, ritmo_ = 0, salida_ = 0, momento_ = 0;
    bool parado_ = false;
    double tiempo_ = 0, colocado_ = 0;
    bool pegado_ = false, lejos_ = false;
};

}  // namespace inundacion
