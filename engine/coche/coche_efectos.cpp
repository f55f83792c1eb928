// The car seen beyond its own picture: skid marks burnt into the circuit
// picture, the snow, water, mud and spray overlays riding on it, sparks,
// the smoke of a blown engine, tyre smoke, dust and rain spray. Puffs are
// spaced by distance and marks by time, so their number per second does not
// depend on the frame rate.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/coche/coche.h"
#include "engine/coche/quemar_marca.h"
#include "engine/sprites/efectos.h"
#include "engine/sprites/entorno_sprites.h"
#include "platform/core/rtl.h"
#include "platform/sprites/image_list.h"

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative char value.
char Minuscula(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whole-number halving as the placement formulas use it (toward zero).
double Mitad(double v) { return static_cast<double>(rtl::Trunc(v / 2)); }

// A wheel's place in circuit pixels, and whether that wheel is sliding now.
struct Rueda {
    int x, y;
    bool derrape;
};

// Smoke applies to the player's own car with its option, to the others with theirs.
bool HumoAplica(const TCoche& c, const OpcionesSprites& o) {
    // A bot driven on this machine counts as one of the others: with Local and Bot both set, only
    // HumoOtros decides.
    return (o.Humo && c.Local && !c.Bot) || (o.HumoOtros && (!c.Local || c.Bot));
}

// A new smoke puff of the car: translucent when its side's option says so.
THumo* NuevoHumo(TCoche& c, const EntornoSprites& es, const char* imagen, double vx, double vy) {
    // Image and animation length are set here, but the caller places the puff afterwards, because
    // centring it needs the width of the loaded picture. Without an image list the puff has no
    // picture and AnimCount is left alone.
    auto* h = new THumo(&c.Motor, es);
    h->Propio = c.Local;
    h->SetImage(c.Entorno.Imagenes ? c.Entorno.Imagenes->Find(imagen) : nullptr);
    if (h->Image) h->AnimCount = h->Image->PatternCount();
    h->VelX = vx;
    h->VelY = vy;
    h->Z = 15;
    h->Edad = 0;
    h->Alpha = es.Ops().Alpha && HumoTransparente(es.Ops(), c.Local) ? 170 : 255;
    return h;
}

}  // namespace

// Burns a row of 3x3 dots for each sliding wheel along the car's last move. The step count is the
// longer axis of the move divided by 3, so the dots touch: 30 pixels give 10 steps of 3. The cap
// of 100 steps bounds the work, and a 600 pixel jump is spread in steps of 6.
void TCoche::MarcasDerrape(int lag) {
    const ConstantesFisica& f = *Entorno.Fisica;
    if (!Entorno.Opciones->Derrapes || Nivel != 0 || ProfundidadAgua >= f.EstelaLluviaDesde) return;
    const double dx = X - XAnterior, dy = Y - YAnterior;
    const double s = std::min(100.0, std::max(std::abs(dx), std::abs(dy)) / 3);
    // What accumulates is lag, so the threshold is an amount of time in spite of its name.
    // Subtracting it, not zeroing, carries the remainder to the next call; at most one interval is
    // spent per call.
    AcumuladorDerrape += lag;
    if (AcumuladorDerrape < f.DerrapeCadaXDistancia) return;
    AcumuladorDerrape -= f.DerrapeCadaXDistancia;
    // Darker the harder the wheels slide or brake.
    int a = 5;
    if (Trompo) {
        a = 50;
    } else if (Local) {
        // Only a local car is shaded by its slip and brake; the others keep 5 unless spinning.
        // Freno 95 with no visible slip gives 5 + 30 = 35.
        if (Patinaje > f.MinimoDerrapeVisible) a += static_cast<int>(rtl::Trunc((Patinaje - f.MinimoDerrapeVisible) / 6.0));
        if (Freno > 35) a += static_cast<int>(rtl::Trunc((Freno - 35) / 2));
    }
    a = std::clamp(a, 0, 255);
    // The test on s also protects the divisions by s below when the car has not moved.
    if (s <= 0 || !Entorno.ImagenCircuito || !(DerrapeTraccion || DerrapeFrenada || DerrapeFrenada2)) return;
    // Each front wheel has its own braking flag, while the two rear wheels share the traction
    // flag.
    const Rueda ruedas[] = {
        {RuedaDelanteraDerechaX(true), RuedaDelanteraDerechaY(true), DerrapeFrenada2},
        {RuedaDelanteraIzquierdaX(true), RuedaDelanteraIzquierdaY(true), DerrapeFrenada},
        {RuedaTraseraDerechaX(true), RuedaTraseraDerechaY(true), DerrapeTraccion},
        {RuedaTraseraIzquierdaX(true), RuedaTraseraIzquierdaY(true), DerrapeTraccion},
    };
    plat::Surface& dibujo = *Entorno.ImagenCircuito;
    plat::SurfaceLock cierre(dibujo);
    if (!cierre.ok()) return;
    const int pasos = static_cast<int>(rtl::Round(s));
    // Where the car stands seeds the rounding of a 16-bit picture's dots,
    // each dot its own (they overlap).
    const uint64_t x = std::bit_cast<uint64_t>(X), y = std::bit_cast<uint64_t>(Y);
    // The high bits are folded down because a double holding a small whole number has zeros in its
    // low 32 bits; a plain cast would give such positions the same seed.
    const uint32_t semilla = static_cast<uint32_t>(x ^ (x >> 32)) * 0x9E3779B1u ^ static_cast<uint32_t>(y ^ (y >> 29));
    for (int i = 0; i <= pasos; ++i)
        for (size_t k = 0; k < std::size(ruedas); ++k) {
            const Rueda& r = ruedas[k];
            if (!r.derrape) continue;
            const int px = static_cast<int>(rtl::Round(r.x + dx / s * i));
            const int py = static_cast<int>(rtl::Round(r.y + dy / s * i));
            // The index i * 4 + k is different for each step and wheel, which is what gives each
            // dot its own seed.
            QuemarMarca(dibujo, plat::Rect{px - 1, py - 1, 3, 3}, a,
                        semilla + static_cast<uint32_t>(i * 4 + static_cast<int>(k)) * 0x632BE5ABu);
        }
}

// Works in order: overlays, sparks, engine smoke, then tyre smoke, dust or spray. The overlays
// need no sprite environment; everything after them does. The early returns near the end skip only
// the last group.
void TCoche::EfectosTerreno(int lag) {
    const ConstantesFisica& f = *Entorno.Fisica;
    const OpcionesCarrera& o = *Entorno.Opciones;
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    const double dt = lag / 30.0;
    const bool seco = ProfundidadAgua < f.EstelaLluviaDesde;
    const CircuitoCoche& c = *Entorno.Circuito;
    const char delanteraDerecha = Minuscula(c.Codigo(RuedaDelanteraDerechaX(true), RuedaDelanteraDerechaY(true)));
    const char delanteraIzquierda = Minuscula(c.Codigo(RuedaDelanteraIzquierdaX(true), RuedaDelanteraIzquierdaY(true)));
    const EntornoSprites* es = Entorno.Sprites;
    const OpcionesSprites* ops = es ? &es->Ops() : nullptr;
    const bool mezcla = ops && ops->Alpha && HumoTransparente(*ops, Local);

    // The overlays keep their state when slow or on the bridge level.
    if (total > f.MinimaVelocidadDerrapeArena && Nivel == 0) {
        auto colocar = [this](TTerrenoCoche& t, int fotograma) {
            if (t.Image) t.SetImage(t.Image);
            t.Visible = true;
            t.AnimPos = fotograma;
            t.Angle = Angle;
        };
        // Slot 3 is the rain spray; slots 0 to 2 follow the order of the table below, so the two
        // must be changed together.
        TTerrenoCoche& rocio = *TerrenoRuedas[3];
        if (seco) {
            rocio.Visible = false;
            const struct {
                char letra;
                bool* latch;
                int slot;
            } capas[] = {{'x', &SonandoX, SonNieve}, {'y', &SonandoY, SonAgua}, {'z', &SonandoZ, SonBarro}};
            for (int k = 0; k < 3; ++k) {
                TTerrenoCoche& t = *TerrenoRuedas[static_cast<size_t>(k)];
                // An overlay shows only when both front wheels stand on its surface; one wheel on
                // it is not enough.
                if (delanteraDerecha != capas[k].letra || delanteraIzquierda != capas[k].letra) {
                    t.Visible = false;
                    continue;
                }
                colocar(t, t.Fotograma);
                t.X = X + Mitad(Width - t.Width);
                t.Y = Y + Mitad(Height - t.Height);
                // The latch starts the sound once, not on each step. Nothing in this method clears
                // it.
                if (Local && !*capas[k].latch && total > f.MinimaVelocidadSonido) {
                    ReproducirSonidoCoche(capas[k].slot);
                    *capas[k].latch = true;
                }
            }
        } else {
            if (mezcla) {
                // Spray puffs take the overlay's place.
                rocio.Visible = false;
            } else {
                // The picture holds three frames per row: Fila 2 with Fotograma 1 is frame 7.
                colocar(rocio, rocio.Fila * 3 + rocio.Fotograma);
                // Behind the car.
                const double h0 = (rocio.Height - Height) / 2;
                // Centres the overlay on the car, then moves it back along the heading by half the
                // height difference and one pixel sideways, so it trails the car at any angle.
                rocio.X = X + (Width - rocio.Width) / 2 - (h0 * CosRumbo + SenRumbo);
                rocio.Y = Y + (Height - rocio.Height) / 2 - (h0 * SenRumbo - CosRumbo);
                rocio.VelocidadCoche = static_cast<int16_t>(rtl::Round(Velocidad));
                rocio.Profundidad = ProfundidadAgua;
            }
            if (Local) {
                // The rain sound fades as speed falls below the maximum, and less so for higher
                // rows: 800 below it takes off 100 in row 0 but 50 in row 1.
                if (Sonidos)
                    Sonidos->Volumen(SonLluvia, o.NivelVolumen(o.VolumenLluvia) -
                                                    static_cast<int>(rtl::Round((f.VelocidadMaxima - Velocidad) /
                                                                                ((rocio.Fila + 1) * 8))));
                if (!SonandoEstela && total > f.MinimaVelocidadSonido) {
                    ReproducirSonidoCoche(SonLluvia);
                    SonandoEstela = true;
                }
            }
        }
    }

    if (!es) return;
    // The effects' own chances: the race does not depend on what shows.
    auto azarN = [es](int n) { return es->Random(n); };
    plat::ImageList* lista = Entorno.Imagenes;
    auto imagen = [lista](const char* nombre) { return lista ? lista->Find(nombre) : nullptr; };

    // Sparks.
    if (((Velocidad > 6000 && azarN(200) == 1) || (MotorRoto && Velocidad > 100 && azarN(10) == 1)) && seco) {
        // The draws are made per call and only once the speed test has passed: one value in 200
        // when fast, one in 10 with a broken engine. A wet track gives no sparks.
        auto* chispas = new TChispas(&Motor);
        chispas->SetImage(imagen("Chispas"));
        if (chispas->Image) chispas->AnimCount = chispas->Image->PatternCount();
        chispas->X = X + (Width - chispas->Width) / 2;
        chispas->Y = Y + (Height - chispas->Height) / 2;
        chispas->Edad = 0;
        chispas->Z = 9;
        chispas->Vida = 400;
    }

    // ops is null only when es is, so it can be dereferenced from here on.
    const bool humoAplica = HumoAplica(*this, *ops);
    auto puff = [&](const char* nombre, double vx, double vy) { return NuevoHumo(*this, *es, nombre, vx, vy); };
    const bool sinSalto = TiempoSalto < 1 && TiempoLAG < 1;

    // A blown engine smokes from behind its centre.
    if (MotorRoto && sinSalto && humoAplica && Nivel == 0) {
        // The added 200 keeps a standing car smoking: at dt 1 it passes 4000 on the 21st call.
        DistanciaHumoMotor += static_cast<double>(rtl::Round((total + 200) * dt));
        if (DistanciaHumoMotor > 4000) {
            DistanciaHumoMotor = 0;
            const double vx = azarN(2), vy = azarN(2);
            THumo* h = puff("HumoMotor", vx, vy);
            h->Desvanecer = 0;
            h->X = CentroX - 10 * CosRumbo - rtl::Trunc(h->Width / 2);
            h->Y = CentroY - 10 * SenRumbo - rtl::Trunc(h->Height / 2);
            // The faster the car, the older the puff starts: speed 6400 gives an age of 200.
            h->Edad = static_cast<int32_t>(rtl::Round(Velocidad / 32));
        }
    }

    // Tyre smoke, dust and rain spray.
    DistanciaHumo += static_cast<double>(rtl::Round(total * dt));
    // At speed the threshold grows with it, so puffs become evenly spaced in time: at 1000 the
    // limit is 3000, reached in three calls of lag 30 if HumoCadaXDistancia is no larger.
    const double umbral = std::max<double>(f.HumoCadaXDistancia, 3 * Velocidad);
    if (DistanciaHumo < umbral || !sinSalto || !humoAplica || Nivel != 0) return;
    // Reset before knowing whether any wheel smokes, so an interval without sliding or dust is
    // spent too.
    DistanciaHumo = 0;
    if (ProfundidadAgua > f.EstelaLluviaDesde) {
        // Without alpha a wet track gets no puff at all, tyre smoke included.
        if (!ops->Alpha) return;
        auto* e = new TEstela(&Motor, *es);
        e->Propio = Local;
        e->SetImage(imagen("Estela"));
        e->X = X;
        e->Y = Y;
        e->Edad = 0;
        e->Z = 15;
        e->Alpha = 40;
        // Deeper water and more speed make the spray last longer: depth 2 at 2560 gives 10.
        e->Vida = static_cast<int32_t>(rtl::Round(ProfundidadAgua * Velocidad / 512));
        return;
    }
    const Rueda ruedas[] = {
        {RuedaDelanteraDerechaX(true), RuedaDelanteraDerechaY(true), DerrapeFrenada2},
        {RuedaDelanteraIzquierdaX(true), RuedaDelanteraIzquierdaY(true), DerrapeFrenada},
        {RuedaTraseraDerechaX(true), RuedaTraseraDerechaY(true), DerrapeTraccion},
        {RuedaTraseraIzquierdaX(true), RuedaTraseraIzquierdaY(true), DerrapeTraccion},
    };
    for (int i = 0; i < 4; ++i) {
        const Rueda& r = ruedas[i];
        // The front codes were already read above; only the rear wheels need a lookup.
        const char codigo = i == 0 ? delanteraDerecha : i == 1 ? delanteraIzquierda : Minuscula(c.Codigo(r.x, r.y));
        const bool polvo = codigo == 'g' || codigo == 'h' || codigo == 'c';
        // Loose ground raises dust under a rolling wheel, while asphalt smokes only under a
        // sliding one.
        if (!polvo && !r.derrape) continue;
        int16_t desvanecer = static_cast<int16_t>(rtl::Round(Velocidad / 128));
        // At speed 1280 the base value is 10; dust on 'g' or 'h' gets 40, and 'c' a fixed 16
        // whatever the speed.
        if (polvo) desvanecer = codigo == 'c' ? 16 : static_cast<int16_t>(desvanecer * 4);
        THumo* h = puff(polvo ? "HumoNoAsfalto" : "HumoAsfalto", CosAvance, SenAvance);
        h->Desvanecer = desvanecer;
        h->X = r.x - rtl::Trunc(h->Width / 2) + 2;
        h->Y = r.y - rtl::Trunc(h->Height / 2) + 2;
    }
}

// Makes one puff per call at the car's centre, drifting along its direction of travel. There is no
// spacing by distance here, so the caller sets how often it appears.
void TCoche::HumoPared() {
    const EntornoSprites* es = Entorno.Sprites;
    if (!es || !HumoAplica(*this, es->Ops())) return;
    THumo* h = NuevoHumo(*this, *es, "HumoMotor", CosAvance, SenAvance);
    h->X = CentroX - rtl::Trunc(h->Width / 2);
    h->Y = CentroY - rtl::Trunc(h->Height / 2);
    h->Desvanecer = 32;
}
