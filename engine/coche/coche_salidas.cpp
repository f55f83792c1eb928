// What a car step leaves for the rest of the program: its state queued for
// the network (and relayed by the host for remote cars), the lap frames of
// the driven lap, the overlay marks and labels of the next paint, the TV
// board and texts of the camera car, and the head-up panels it hides.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "engine/coche/subtramas_coche.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {

constexpr int32_t kColorEtiqueta = 0xFFFF00;
// ValorMeteo below this counts as dry for the DRS code on the telemetry board; 65 itself no longer
// does.
constexpr int kSecoHasta = 65;
// Clock times here are in days, so two seconds is 2/86400 of a day.
constexpr double kDosSegundos = 2.0 / 86400;

// Rounds first, so the board lines carry whole numbers without a decimal point. The buffer has
// room for the longest 64-bit value, its sign and the terminator.
std::string Entero(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(rtl::Round(v)));
    return buf;
}

// The car's state for the network: movement while driving, "waiting" while placed.
void EncolarEstado(TCoche& c) {
    // Without a transport the car has nobody to report to, so nothing is queued.
    TransporteCoche* red = c.Entorno.Red;
    if (!red) return;
    if (c.EstadoRedCoche == RedConduciendo) {
        // An empty movement frame means there is nothing to send, and it is not queued.
        const std::string t = c.CrearTramaMovimiento(false);
        if (!t.empty()) red->AcumularSubTrama(false, t, true);
    } else if (c.EstadoRedCoche == RedEsperando) {
        // This sub-frame is only its two-byte header, type and then car number, the same two bytes
        // AplicarSubTrama reads first on the other side.
        red->AcumularSubTrama(false, std::string{CodificarByte(SubTramaEsperando), CodificarByte(c.IDCoche)}, true);
    }
}

// Tells callers to leave out marks that would not be painted. They still run their timers down, so
// a mark does not reappear with old time left.
bool SinDibujo(const OpcionesCarrera& op) { return op.ServidorDedicado || op.Minimizado; }

}  // namespace

void TCoche::EnviarEstadoRed() { EncolarEstado(*this); }

// Only the host relays. It uses the same encoding as EnviarEstadoRed, so a receiver handles a
// relayed car like one sent directly.
void TCoche::RelevoRemoto() {
    if (Entorno.Red && Entorno.Red->EsServidor()) EncolarEstado(*this);
}

// Copies the car's state and the maxima that go with it into plain structures and lets
// CodificarFotograma pack them. Entorno.Marchas and Entorno.Fisica are used without a check, so
// both must be set before a lap is recorded.
TFotogramaVuelta TCoche::FotogramaActual() const {
    TEstadoFotograma e;
    e.X = X, e.Y = Y, e.RumboPreciso = RumboPreciso, e.Rumbo = Rumbo;
    e.Velocidad = Velocidad, e.VelocidadRebufo = VelocidadRebufo, e.VelocidadKers = VelocidadKers;
    e.Acelerador = Acelerador, e.Freno = Freno, e.GiroDerecha = GiroDerecha, e.GiroIzquierda = GiroIzquierda;
    e.BanderaAzul = BanderaAzul, e.DriveThrough = DriveThrough, e.EnApuros = EnApuros;
    // Rebufo takes the slipstream push, EmpujeRebufo; the speed gained from it travels separately
    // in VelocidadRebufo.
    e.DerrapeTraccion = DerrapeTraccion, e.Rebufo = EmpujeRebufo, e.Nivel = Nivel;
    e.Marcha = Marcha, e.TiempoCambio = TiempoCambio, e.Revoluciones = Revoluciones, e.Gasolina = Gasolina;
    e.Direccion = Direccion, e.DerrapeFrenada = DerrapeFrenada, e.DerrapeFrenada2 = DerrapeFrenada2;
    e.DesgasteRuedas = DesgasteRuedas, e.ProfundidadAgua = ProfundidadAgua;
    e.DRSAbierto = DRSAbierto, e.DRSDisponible = DRSDisponible, e.DRSActivado = DRSActivado;
    e.KersPulsado = KersPulsado, e.TieneKers = TieneKers, e.MotorRoto = MotorRoto;
    e.EnergiaKers = EnergiaKers, e.TemperaturaMotor = TemperaturaMotor;
    TEscalasFotograma esc;
    esc.VelocidadTope = VelocidadTope;
    esc.TopeRevoluciones = Entorno.Marchas->TopeRevoluciones;
    esc.MaxTiempoKers = Entorno.Fisica->MaxTiempoKers;
    esc.MaxTemperatura = Entorno.Fisica->MaxTemperatura;
    return CodificarFotograma(e, esc);
}

// Adds the step's time to an accumulator and records one frame for each full period in it,
// carrying the rest over so that uneven steps do not shift the lap's timing. With a period of 50,
// 10 left over and a lag of 120, the sum 130 gives two frames and leaves 30. The period must be
// positive, or the inner loop would not end.
void TCoche::GrabarFotogramaYPaneles(int lag) {
    SesionCarrera& sesion = *Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    PantallaCarrera& p = sesion.Pantalla;
    const int precision = PrecisionVueltaGrabada(p.PrecisionFantasma);
    AcumuladorFotogramas += lag;
    if (AcumuladorFotogramas >= precision) {
        const TFotogramaVuelta fotograma = FotogramaActual();
        // A long frame records the same state once per period it spans.
        while (AcumuladorFotogramas >= precision) {
            VueltaActual.Fotogramas.push_back(fotograma);
            // The AI recording receives the same frame inside the same loop, so it keeps step with
            // the driven lap while it is active.
            if (sesion.GrabandoIA && sesion.EstadoGrabacionIA > 1) sesion.AnotarFotogramaIA(fotograma);
            AcumuladorFotogramas -= precision;
        }
    }

    // The view offset turns track coordinates into screen ones for the two lists filled below.
    const double ox = p.DesplazamientoX, oy = p.DesplazamientoY;
    if (TiempoEstadoRuedas > 0) {
        TiempoEstadoRuedas -= lag;
        if (!op.ServidorDedicado) {
            TEstadoRuedas r;
            r.TipoRuedas = SetUpRuedas;
            // Wear is capped at 255 before it is narrowed to the mark's integer.
            for (size_t i = 0; i < 4; ++i) r.Desgaste[i] = TruncadoMarca(std::min(255.0, DesgasteRuedas[i]));
            const std::array<int, 4> xs{RuedaDelanteraIzquierdaX(false), RuedaDelanteraDerechaX(false),
                                        RuedaTraseraIzquierdaX(false), RuedaTraseraDerechaX(false)};
            const std::array<int, 4> ys{RuedaDelanteraIzquierdaY(false), RuedaDelanteraDerechaY(false),
                                        RuedaTraseraIzquierdaY(false), RuedaTraseraDerechaY(false)};
            for (size_t i = 0; i < 4; ++i) {
                r.RuedaX[i] = TruncadoMarca(xs[i] + ox);
                r.RuedaY[i] = TruncadoMarca(ys[i] + oy);
            }
            // Subtracting along the heading puts the label behind the car. With CosRumbo 1,
            // SenRumbo 0, no view offset, CentroX 100 and a distance of 30, EtiquetaX is 100 - 30
            // - 10 = 60.
            r.EtiquetaX = static_cast<int16_t>(TruncadoMarca(ox + CentroX - p.DistanciaTemperatura * CosRumbo) - 10);
            r.EtiquetaY = static_cast<int16_t>(TruncadoMarca(oy + CentroY - p.DistanciaTemperatura * SenRumbo) - 7);
            // One level per 850 units, rounded: 8500 gives level 10, and from 17850 upwards the
            // level stays at 21.
            r.NivelTemperatura = static_cast<int32_t>(std::min<int64_t>(21, rtl::Round(TemperaturaMotor / 850.0)));
            sesion.Marcas.ListaEstadoRuedas.push_back(r);
        }
    }
    if (MostrarEstrategia && Visible && !SinDibujo(op)) {
        // The timer was already lowered above, so the label moves back to its usual distance in
        // the same step in which the wheel display runs out.
        const int d = TiempoEstadoRuedas < 1 ? p.DistanciaCoche : p.DistanciaCocheTemp;
        TEstadoEstrategia e;
        e.X = static_cast<int16_t>(TruncadoMarca(ox + CentroX - d * CosRumbo) - 12);
        e.Y = static_cast<int16_t>(TruncadoMarca(oy + CentroY - d * SenRumbo) - 16);
        e.Velocidad = TruncadoMarca(Velocidad);
        // On track the mark shows the plan itself. In the pits it shows 5, or 5 plus RuedasParada
        // under plans 1 and 3, so plan 1 with RuedasParada at 2 gives 7.
        e.Estado = !EnBoxes ? PlanParada : static_cast<int16_t>(PlanParada == 1 || PlanParada == 3 ? RuedasParada + 5 : 5);
        sesion.Marcas.ListaEstadoEstrategia.push_back(e);
    }
}

// Fills the label only when it is empty, so a message already showing is kept. The timer starts at
// its limit, so MarcasYEtiquetas paints the name once and clears it; a fixed name therefore has to
// be set again for each step.
void TCoche::EtiquetaNombre(int) {
    const SesionCarrera& sesion = *Entorno.Sesion;
    if (!Visible || !TextoEtiqueta.empty() || !sesion.Pantalla.NombresFijos) return;
    TextoEtiqueta = Nombre;
    TiempoEtiqueta = Entorno.Opciones->TiempoMarcadorVisible;
    const TransporteCoche* red = Entorno.Red;
    // Only the host adds the ping, and only for remote human drivers. The longer text then differs
    // from Nombre, so the map label shows it in full instead of Siglas.
    if (!Local && !Bot && red && red->Activo() && red->EsServidor() && sesion.Pantalla.VerPing) {
        const int ping = red->PingEquipo(IDEquipo);
        TextoEtiqueta += ping < 1 ? std::string("/Ping=?") : "/Ping=" + std::to_string(ping);
    }
}

// Pushes this step's marks in track coordinates and runs their timers down by the lag. The
// session's yellow and green flags are only raised here, never lowered, so one car cannot cancel
// what another has reported.
void TCoche::MarcasYEtiquetas(int lag) {
    SesionCarrera& sesion = *Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    PantallaCarrera& p = sesion.Pantalla;
    MarcasCarrera& m = sesion.Marcas;
    if (EnApuros) sesion.AmarillaEnPista = true;
    if (TiempoTrasAmarilla > 0) sesion.VerdeEnPista = true;

    const int16_t yMarca = RedondeoMarca(Y + 40);
    // The green timer starts when the yellow ahead has gone but AmarillaDelanteAnterior is still
    // set. The block below then lowers it in the same step: with a lag of 20 it goes from 3000 to
    // 2980.
    if (EnApuros || AmarillaDelante)
        m.ListaBanderas.push_back({BanderaAmarillaMarca, RedondeoMarca(X - 10), yMarca});
    else if (AmarillaDelanteAnterior)
        TiempoTrasAmarilla = 3000;
    if (TiempoTrasAmarilla > 0) {
        TiempoTrasAmarilla -= lag;
        m.ListaBanderas.push_back({BanderaVerdeMarca, RedondeoMarca(X - 10), yMarca});
    }
    // The different X offsets keep the blue flag, the yellow or green one and the black one side
    // by side when several apply.
    if (BanderaAzul || BanderaAzulOtro) m.ListaBanderas.push_back({BanderaAzulMarca, RedondeoMarca(X - 20), yMarca});
    if (DriveThrough > 0 && !DriveThroughCumplido) m.ListaBanderas.push_back({BanderaNegraMarca, RedondeoMarca(X), yMarca});

    if (TiempoLAG > 0) {
        if (!SinDibujo(op)) m.ListaLAG.push_back({RedondeoMarca(X + 20), yMarca});
        TiempoLAG -= lag;
    }
    if (TiempoSenalInvalida > 0) {
        // For bots the timer runs out without a mark being shown.
        if (!Bot && !SinDibujo(op)) m.ListaRebufos.push_back({RedondeoMarca(X), yMarca});
        TiempoSenalInvalida -= lag;
    }
    if (sesion.FaseCarrera == 3 && (DRSAbierto || KersPulsado || DRSDisponible) && !SinDibujo(op)) {
        TDRSyKERS d;
        // An open DRS is shown for any car, but one that is merely available only for the local
        // human driver.
        if (DRSAbierto) {
            d.MostrarDRS = 1;
            d.TipoDRS = 0;
        } else if (Local && !Bot && DRSDisponible) {
            d.MostrarDRS = 1;
            d.TipoDRS = 1;
        }
        if (d.MostrarDRS) {
            // Both signs sit 40 units behind the centre, with the DRS one 15 units higher so that
            // they do not share a position.
            d.DRSX = RedondeoMarca(CentroX - 40 * CosRumbo - 10);
            d.DRSY = RedondeoMarca(CentroY - 40 * SenRumbo - 15);
        }
        if (KersPulsado) {
            d.MostrarKers = 1;
            d.KersX = RedondeoMarca(CentroX - 40 * CosRumbo - 10);
            d.KersY = RedondeoMarca(CentroY - 40 * SenRumbo);
        }
        m.ListaDRSyKERS.push_back(d);
    }
    if (!TextoEtiqueta.empty()) {
        m.ListaMarcadores.push_back({TextoEtiqueta, static_cast<int16_t>(RedondeoMarca(X) - 12), static_cast<int16_t>(RedondeoMarca(Y) - 15),
                                     kColorEtiqueta, 8, "VERDANA"});
        if (p.VerOSD && p.VerOSDMapa && p.MostrarPanelMapa && p.MapaDisponible) {
            // The map panel is fixed on screen while markers are in track coordinates, so the view
            // offset is taken off here. With X 2000, scale 0.1, MapaX 600 and offset -1500 this
            // gives 2285, which is 785 on screen once the offset is added.
            const auto mx = RedondeoMarca(X * p.EscalaMapa) + p.Diseno.MapaX - rtl::Trunc(p.DesplazamientoX) - 15;
            const auto my = RedondeoMarca(Y * p.EscalaMapa) + p.Diseno.MapaY - rtl::Trunc(p.DesplazamientoY) - 15;
            m.ListaMarcadores.push_back({TextoEtiqueta == Nombre ? Siglas : TextoEtiqueta, TruncadoMarca(static_cast<double>(mx)),
                                         TruncadoMarca(static_cast<double>(my)), kColorEtiqueta, 6, "VERDANA"});
        }
        // This timer counts up to its limit, unlike the mark timers above, which count down to
        // zero.
        TiempoEtiqueta += lag;
        if (TiempoEtiqueta >= op.TiempoMarcadorVisible) {
            TextoEtiqueta.clear();
            p.NombresMostrados = false;
        }
    }
}

// Hides each panel that the local driver's car or the followed car runs under. It only clears the
// flags, so they must be set again elsewhere before a panel can return.
void TCoche::PanelesBajoCoche() {
    PantallaCarrera& p = Entorno.Sesion->Pantalla;
    if (!p.VerOSD || !p.OcultarOSD || !((Local && !Bot) || Seguido)) return;
    // X and Y are the image's corner, not its centre, which is why the zones below reach further
    // out on the left and top.
    const double sx = X + p.DesplazamientoX, sy = Y + p.DesplazamientoY, w = Width, h = Height;
    const DisenoPaneles& d = p.Diseno;
    // The position and pole panels grow by 22 units per car, so 20 cars make them 440 high.
    const double filas = 22.0 * static_cast<double>(Entorno.Sesion->ListaCoches.size());
    auto dentro = [&](double x0, double x1, double y0, double y1) { return x0 < sx && sx < x1 && y0 < sy && sy < y1; };
    const auto& tv = p.RectanguloPanelTV;
    if (p.PanelTV.Tipo != 0 && dentro(tv[0] - 2 * w, tv[2], tv[1] - 2 * h, tv[3])) p.MostrarPanelTV = false;
    if (dentro(d.VueltasX - 36, d.VueltasX + 105, d.VueltasY - 36, d.VueltasY + 50)) p.MostrarPanelVueltas = false;
    if (dentro(d.RevX - 36, d.RevX + 256, d.RevY - 36, d.RevY + 310)) p.MostrarPanelRev = false;
    // The map zone has no right or lower limit and the weather zone no right or upper one, so
    // everything beyond them counts as covered.
    if (sx > d.MapaX - 36 && sy > d.MapaY - 36) p.MostrarPanelMapa = false;
    if (sx > d.MeteoX - 40 && sy < d.MeteoY + 40) p.MostrarPanelMeteo = false;
    if (dentro(d.LogoX - 36, d.LogoX + 80, d.LogoY - 36, d.LogoY + 40)) p.MostrarPanelLogo = false;
    if (dentro(d.PosX - 36, d.PosX + 80, d.PosY - 36, d.PosY + filas)) p.MostrarPanelPos = false;
    if (dentro(d.PoleX - 36, d.PoleX + 270, d.PoleY - 36, d.PoleY + filas)) p.MostrarPanelPole = false;
}

// Centres the view on the followed car, keeps its clock text current and rebuilds its TV board
// from nothing in each step that may show one.
void TCoche::CocheCamara(int lag) {
    if (!Seguido) return;
    SesionCarrera& sesion = *Entorno.Sesion;
    PantallaCarrera& p = sesion.Pantalla;
    sesion.CentrarCamara(*this);
    const double ahora = plat::Now();
    // A gap text stays until its timer runs out; only then does the running lap clock take its
    // place.
    if (p.TiempoDiferenciaCamara >= 1) {
        p.TiempoDiferenciaCamara -= lag;
    } else {
        p.TextoDiferenciaCamara.clear();
        p.TextoRelojCamara = rtl::Trim(FormatoTiempoCorto(ahora - InicioVuelta));
    }
    const int tipo = sesion.TipoSesion;
    const bool sesionConTablero = tipo == 1 || ((tipo == 2 || tipo == 3) && !VueltaSalida && !InicioDeVuelta);
    const uint8_t k = p.PanelTV.Tipo;
    // Only an empty board or one of types 4, 12 and 14 may be replaced; any other type is left to
    // finish.
    if (!p.VerOSD || !sesionConTablero || !(k == 0 || k == 4 || k == 12 || k == 14)) return;
    PanelTVCarrera& tv = p.PanelTV;
    tv.Tiempo = 50;
    tv.Lineas.clear();
    if (tipo == 1 && FantasmaCreado && !PanelTelemetria) {
        tv.Tipo = 12;
        const bool seco = sesion.ValorMeteo < kSecoHasta;
        // The first match wins. In this branch tipo is 1, so the last choice rests on the weather
        // alone: ValorMeteo 64 gives "2" and 65 gives "1".
        const char* drs = !sesion.HayDRS                                        ? "0"
                          : DRSAbierto                                          ? "3"
                          : DRSDisponible                                       ? "4"
                          : seco && (DRSActivado || !(tipo == 4 || tipo == 5)) ? "2"
                                                                                : "1";
        tv.Lineas = {Capitalizar(Nombre), Capitalizar(Escuderia), Entero(Acelerador), Entero(Freno),
                     Entero(Velocidad + VelocidadRebufo + VelocidadKers), drs};
        if (TieneKers) {
            tv.Lineas.insert(tv.Lineas.end(), {"1", Entero(EnergiaKers), KersPulsado ? "1" : "0"});
        } else {
            // Three entries are added with or without KERS, so the ghost's lines start at the same
            // index, 10, in both cases.
            tv.Lineas.insert(tv.Lineas.end(), {"0", "0", "0"});
        }
        tv.Lineas.emplace_back();
        tv.Lineas2 = {std::to_string(IndicePais)};
        const std::vector<std::string> fantasma = sesion.TelemetriaFantasma(*this);
        tv.Lineas.insert(tv.Lineas.end(), fantasma.begin(), fantasma.end());
        return;
    }
    tv.Tipo = 4;
    tv.Lineas.push_back(Capitalizar(Nombre));
    if (DriveThrough != 0) {
        // A pending drive-through replaces time and reference with placeholders, keeping the board
        // at four lines.
        tv.Lineas.insert(tv.Lineas.end(), {"-.---", "N", ""});
        return;
    }
    const double enVuelta = ahora - InicioVuelta;
    tv.Lineas.push_back(FormatoTiempoCorto(enVuelta));
    tv.Lineas.push_back(VueltaInvalida ? "P" : "N");
    const TVuelta& r = sesion.VueltaRapidaSesion;
    // The reference follows the sector being driven: first split, second split, or the whole lap
    // in the last one.
    const double ref = TramoActual == 1 ? r.TiempoParcial1 : TramoActual == 2 ? r.TiempoParcial2 : r.TiempoVuelta;
    // The reference appears two seconds before it is due: one of 80 seconds shows from second 78
    // of the lap.
    const bool verRef = enVuelta >= ref - kDosSegundos && !InicioDeVuelta && !VueltaSalida && !PasoPorBoxes;
    tv.Lineas.push_back(verRef ? FormatoTiempoMs(ref) : std::string());
}
