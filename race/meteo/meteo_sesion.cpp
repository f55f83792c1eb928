// The session's weather: the forecast at each session start, the timeline
// minute by minute, the rain strength and its sound, the water passes and
// the wet look of the circuit picture.
#include <algorithm>

#include "engine/circuito/circuito_superficies.h"
#include "platform/core/clock.h"
#include "race/meteo/pixel_mojado.h"
#include "race/sesion/sesion_principal.h"

namespace {

// Keeps one current weather value and makes the rain and its sound, the tyre calls, the water and
// the darkening of the picture follow it. ActualizarMeteo takes the value from the forecast by
// session minute; MojarPista, fed with the elapsed lag, then moves water and picture toward it a
// slice at a time. Painting reads from the dry copy, so it waits until CircuitoSeco has one, and
// it needs a valid surface. TomarAguaCircuito starts the water, the dry copy and the redraw over
// for a circuit.
enum : int { EfectoLluviaAmbiente = 28, EfectoApuntoDeLlover = 31, EfectoRuedasLluvia = 36, EfectoSecandose = 37 };
constexpr int kRuedasMojado = 2;
constexpr int kPasadaAguaCada = 6000;

}  // namespace

void SesionPrincipal::GenerarPrevisionMeteo() {
    if (ModoJuego == 2) {
        PrevisionMeteo = TipoSesion < 3 ? PrevisionPractica : TipoSesion == 3 ? PrevisionClasificacion : PrevisionCarrera;
    } else {
        // Drawn before the reseed below, so the start value comes from the generator's earlier
        // state.
        if (MeteoAleatoria) ValorMeteo = meteo::ValorInicialAleatorio(Azar);
        // A fresh walk each session, seeded from the (injectable) clock.
        Azar.SetSeed(plat::GetTicks() * 2654435761u + 1u);
        PrevisionMeteo = meteo::GenerarPrevision(ValorMeteo, CambiosLluvia, TendenciaMeteo, Azar);
        if (TipoSesion == SesionPracticas) PrevisionPractica = PrevisionMeteo;
        if (TipoSesion == SesionClasificacion) PrevisionClasificacion = PrevisionMeteo;
        if (TipoSesion == SesionCarreraEnCurso) PrevisionCarrera = PrevisionMeteo;
    }
    AcumMeteo = 60000;
    ActualizarMeteo();
    // A move from 20 to 10 is too small for Pendiente, which wants more than 15, so a picture left
    // damp by an earlier session would stay damp. Here the whole dry copy is put back at once and
    // a redraw under way is dropped.
    if (ValorMeteo < 15 && Mojado.MeteoDibujada > 14) {
        Mojado.MeteoDibujada = ValorMeteo;
        // Only a dry copy that is there can have been painted from.
        if (UsarMeteorologia)
            if (const plat::Surface* seco = CircuitoSeco.Lista()) Circuito = seco->Clone();
        Mojado.Dibujando = false;
        Agua.OlvidarPintado();
    }
}

void SesionPrincipal::ActualizarMeteo() {
    if (PrevisionMeteo.empty()) return;
    // Read before FijarValorMeteo overwrites it: the comparison and the tyre calls below work on
    // the change from this value.
    const int antes = ValorMeteo;
    meteo::RelojMeteo r;
    r.TipoSesion = TipoSesion;
    r.Ahora = plat::Now();
    r.FinSesion = FinSesion;
    r.InicioCarrera = InicioCarrera;
    r.MinutosPractica = TiempoPractica;
    r.MinutosClasificacion = TiempoClasificacion;
    MinutoMeteo = meteo::MinutoMeteo(r);
    MinutoSesion = MinutoMeteo;
    FijarValorMeteo(meteo::ValorPrevision(PrevisionMeteo, MinutoMeteo));
    const auto cambio = meteo::CompararMeteo(antes, ValorMeteo, meteo::ValorPrevision(PrevisionMeteo, MinutoMeteo + 1));
    if (cambio.AvisoLluvia) ReproducirEfecto(EfectoApuntoDeLlover);
    if (antes != ValorMeteo) {
        auto conduciendo = [](const TCoche* c) { return c->Local && c->EstadoRedCoche == RedConduciendo; };
        // With the option on, a local driver only hears a call, and only one that his present
        // tyres make useful. With it off, the tyres of local cars are set here, bots included.
        if (Opciones.Ruedas) {
            // Each driver concerned hears the call, with the radio banner naming him.
            for (TCoche* c : ListaCoches) {
                if (!conduciendo(c)) continue;
                if (cambio.Secandose && c->SetUpRuedas == kRuedasMojado) c->ReproducirSonido(EfectoSecandose);
                if (cambio.RuedasLluvia && c->SetUpRuedas != kRuedasMojado) c->ReproducirSonido(EfectoRuedasLluvia);
            }
        } else {
            for (TCoche* c : ListaCoches) {
                if (!c->Local) continue;
                if (ValorMeteo >= 65) c->SetUpRuedas = kRuedasMojado;
                if (Agua.NivelAgua < 40) c->SetUpRuedas = 0;
            }
        }
        // The first pass starts with the rain instead of waiting for MojarPista's count, which
        // restarts so that the next one comes a full interval later.
        if (cambio.EmpiezaLluvia) {
            Agua.IniciarPasada();
            AcumAgua = 0;
        }
    }
    // The dry copy is decoded a minute before the wet drawing first needs it.
    if (UsarMeteorologia && !EsServidorDedicado &&
        meteo::MojadoProximo(ValorMeteo, meteo::ValorPrevision(PrevisionMeteo, MinutoMeteo + 1), Mojado.MeteoDibujada,
                             Agua.NivelAgua))
        CircuitoSeco.Pedir();
}

// Holds the value to 0..127 and derives the rain from it: 64 gives Lluvia 0, 70 gives 6, 127 gives
// 63. The loop starts or stops only when Lluvia leaves or reaches zero on the race screen; for
// rain already falling, EntrarEnPista starts it.
void SesionPrincipal::FijarValorMeteo(int valor) {
    ValorMeteo = std::clamp(valor, 0, 127);
    const int antes = Lluvia;
    Lluvia = meteo::NivelLluvia(ValorMeteo);
    if (EnPantallaCarrera) {
        if (antes == 0 && Lluvia > 0) ReproducirEfecto(EfectoLluviaAmbiente);
        if (antes > 0 && Lluvia == 0) DetenerEfecto(EfectoLluviaAmbiente);
    }
    VolumenEfecto(EfectoLluviaAmbiente, meteo::VolumenLluvia(Opciones.VolumenGeneral, Opciones.VolumenLluvia, Lluvia));
}

void SesionPrincipal::TomarAguaCircuito() {
    Agua.Tomar(CircuitoActual());
    NivelAgua = 0;
    CircuitoSeco.Reiniciar(UsarMeteorologia, FicheroCircuito, &Circuito);
    // A fresh state has MeteoDibujada at 0, which stands for a picture not yet darkened.
    Mojado = meteo::DibujoMojado{};
}

void SesionPrincipal::FijarAguaPista() {
    Agua.Fijar(ValorMeteo);
    NivelAgua = Agua.NivelAgua;
    AcumAgua = 0;
}

void SesionPrincipal::EvolucionarAguaPista() {
    try {
        Agua.Evolucionar(ValorMeteo, IntervaloTemporizador);
    } catch (...) {
        // The pass goes on from the same cell next frame.
    }
    // Copied after the catch, so the session's level matches Agua even when the step threw.
    NivelAgua = Agua.NivelAgua;
}

void SesionPrincipal::PintarAguaPista() {
    if (Agua.NivelAgua == 0 || Circuito.Empty() || !SuperficieValida) return;
    // Until the dry copy is there the cells wait, unpainted.
    const plat::Surface* seco = CircuitoSeco.Pedida();
    if (!seco) return;
    // The slice grows with the timer interval, and sixfold off the race screen. With interval 16
    // and factor 100 the product is 1600 on the race screen, so n ends at 100, or at 50 while the
    // wet redraw shares the frame.
    int n = IntervaloTemporizador * FactorCPUMeteo * (EnPantallaCarrera ? 1 : 6);
    n /= Mojado.Dibujando ? 32 : 16;
    const bool pintar = UsarMeteorologia && !EsServidorDedicado && !Opciones.Minimizado;
    Agua.Pintar(Circuito, *seco, n, pintar);
}

void SesionPrincipal::ReiniciarDibujoLluvia() {
    if (EsServidorDedicado) return;
    Mojado.Reiniciar(ValorMeteo);
}

void SesionPrincipal::PintarMojadoPista() {
    if (!UsarMeteorologia || EsServidorDedicado || Opciones.Minimizado || !CircuitoSeco.Debida() || !SuperficieValida) {
        // With Dibujando cleared, MojarPista calls here again only after Pendiente finds a redraw
        // due.
        Mojado.Dibujando = false;
        return;
    }
    // The redraw starts once the dry copy is there.
    const plat::Surface* seco = CircuitoSeco.Pedida();
    if (!seco) return;
    const int presupuesto = IntervaloTemporizador * FactorCPUMeteo * (EnPantallaCarrera ? 1 : 6) / 2;
    const TCircuito& c = CircuitoActual();
    // The level is half the weather value, so 0 to 63. Pixel places are divided by 4 because one
    // ground cell covers 4 x 4 pixels.
    Mojado.Pintar(Circuito, *seco, presupuesto, ValorMeteo / 2,
                  [&c](int x, int y) { return PuedeTenerAgua(c.SueloEn(x / 4, y / 4)); }, Azar);
}

void SesionPrincipal::MojarPista(int lag) {
    if (CargandoCircuito || CircuitoActual().Directorio.empty() || GrabandoIA) return;
    if (Mojado.Pendiente(ValorMeteo)) ReiniciarDibujoLluvia();
    if (Mojado.Dibujando) PintarMojadoPista();
    // At 0 the water part ends here. The redraw comes before this test so that the picture can
    // still return to its dry look.
    if (ValorMeteo <= 0) return;
    AcumAgua += lag;
    // Lag keeps adding up during a pass, so a pass that outlasts the interval is followed by the
    // next one without a further wait.
    if (AcumAgua > kPasadaAguaCada && !Agua.PasadaActiva) {
        Agua.IniciarPasada();
        AcumAgua = 0;
    }
    if (Agua.PasadaActiva) EvolucionarAguaPista();
    PintarAguaPista();
}

bool SesionPrincipal::PuedeSecar() const { return SuperficieValida && CircuitoSeco.Hecha(); }

void SesionPrincipal::PixelMojado(int x, int y, int humedad) {
    const plat::Surface* seco = SuperficieValida ? CircuitoSeco.Pedida() : nullptr;
    if (!seco) return;
    // No colour key is passed, so a dry pixel of whatever colour is painted.
    meteo::PixelMojado(Circuito, *seco, x, y, std::nullopt, humedad);
}
