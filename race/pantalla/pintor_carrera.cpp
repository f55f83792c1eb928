/*
 * Paints one race frame, layer over layer, from the state of the session. Pintar picks the target
 * surface, then runs rain, circuit and sprites, racing line, minimap, markers, weather,
 * information panels and messages in that order, so a later layer covers an earlier one. The
 * chosen surface is held in d_ for the length of the frame and the layer methods draw on it, so
 * they rely on Pintar having set it. Pictures come by name through one cache, and a missing
 * picture or font leaves out its part. Panels drawn elsewhere hook in as callbacks in Capas.
 */
#include "race/pantalla/pintor_carrera.h"

#include <algorithm>
#include <cmath>

#include "engine/comun/codigo_numeros.h"
#include "engine/sprites/efectos.h"
#include "engine/sprites/fantasma_sprite.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/draw/blit.h"
#include "platform/sprites/power_font.h"
#include "race/sesion/minimapa.h"
#include "race/sesion/sesion_principal.h"
#include "shell/graficos_carrera.h"

namespace {

constexpr int kMarcasTrazada = 31;
// Compared with the sum of the lag values passed to Pintar, not with a count of frames.
constexpr int kVidaMensaje = 6000;
constexpr int kAltoLineaMensaje = 17;

}  // namespace

// The painter enters itself in the session and keeps references to the session and the image list,
// so both must outlive it. The font set may be null; the code that writes text tests for that. The
// camera is read from the session once, here.
PintorCarrera::PintorCarrera(SesionPrincipal& sesion, plat::ImageList& imagenes, FuentesCarrera* fuentes)
    : sesion_(sesion), imagenes_(imagenes), fuentes_(fuentes) {
    // The rain drops read the camera the session's sprites read.
    entornoSprites_.Camara = sesion_.EntornoSpritesPista.Camara;
    entornoSprites_.Imagenes = &imagenes_;
    entornoSprites_.Azar = &sesion_.Azar;
    sesion_.Pintor = this;
}

PintorCarrera::~PintorCarrera() {
    // A painter built later on the same session has taken the place already; its entry must not be
    // wiped by the older one.
    if (sesion_.Pintor == this) sesion_.Pintor = nullptr;
}

// Misses are cached too: an unknown or empty picture is stored as null and not searched again, so
// a picture loaded later under that name stays unseen while the entry exists. The result is null
// in that case and callers must test it.
plat::ImageItem* PintorCarrera::Imagen(const char* nombre) {
    auto it = cache_.find(nombre);
    if (it != cache_.end()) return it->second;
    plat::ImageItem* i = imagenes_.Find(nombre);
    if (i && i->Drawing().Empty()) i = nullptr;
    cache_[nombre] = i;
    return i;
}

void PintorCarrera::Pintar(int lag) {
    // A frame skipped here does nothing at all: messages do not age, no drops are made and
    // Fotogramas stands still.
    if (EsServidorDedicado || MinimizadoEnBandeja || !sesion_.EnPantallaCarrera || !Destino || Destino->Empty()) return;
    d_ = Destino;
    // The replacement surface is used only when the circuit will overwrite the whole picture.
    // Otherwise drawing goes straight to Destino.
    if (Lienzo && CircuitoCubre()) d_ = &Lienzo(*Destino);
    // The drops created by Gotas read this environment, so the size has to be set before them.
    entornoSprites_.AnchoPantalla = d_->Width();
    entornoSprites_.AltoPantalla = d_->Height();
    // A ghost's telemetry board lasts while the camera follows a ghost of no car.
    sesion_.Paneles.SiguiendoFantasma = sesion_.FantasmaSeguido() && !sesion_.SpriteCamara;
    // Drops are created before the sprites are drawn, which lets new ones appear in this same
    // frame.
    Gotas();
    Sprites();
    Trazadas();
    if (VerOSDMapa && sesion_.Pantalla.MostrarPanelMapa && sesion_.MinimapaDisponible) Minimapa();
    Marcas();
    if (sesion_.Pantalla.MostrarPanelMeteo) Meteo();
    Informacion(lag);
    if (VerFrames) LineasTecnicas();
    if (ModoTest || VerFisica1 || VerFisica2) {
        try {
            Capas_(CapaInformacion::Depuracion, lag);
        } catch (...) {
            // The debug layer never stops the frame.
        }
    }
    // The TV board's time runs out there, once a frame (a per-frame board,
    // renewed with 50 ms, must outlast one frame).
    Capas_(CapaInformacion::Temporizadores, lag);
    Mensajes(lag);
    ++Fotogramas;
    if (Voltear) Voltear();
    // Done once, after the first frame that was really painted.
    if (!CursorOculto) {
        CursorOculto = true;
        if (OcultarCursor) OcultarCursor();
    }
}

bool PintorCarrera::CircuitoCubre() const {
    // Only then does the frame owe nothing to what the surface held before.
    const plat::Surface& circuito = sesion_.Circuito;
    // With a 1024 x 768 target and a 3000 x 2000 circuit at (-500, -300), the right edge is 2500
    // and the bottom 1700, so it covers. At x = 10 a strip on the left would stay open. The
    // offsets are floored as in Sprites, so the test fits the place where the circuit is drawn.
    const int ox = static_cast<int>(std::floor(sesion_.Motor.X)), oy = static_cast<int>(std::floor(sesion_.Motor.Y));
    return !circuito.Empty() && ox <= 0 && oy <= 0 && ox + circuito.Width() >= Destino->Width() &&
           oy + circuito.Height() >= Destino->Height();
}

// Callbacks run in the order they are stored, and empty ones are skipped. An exception passes
// through to the caller, which decides whether the frame can go on.
void PintorCarrera::Capas_(CapaInformacion donde, int lag) {
    for (Capa& c : Capas[static_cast<size_t>(donde)])
        if (c) c(*d_, lag);
}

// ---- Rain ----

void PintorCarrera::Gotas() {
    const int n = sesion_.Lluvia;
    if (n <= 0) return;
    rtl::Generator& azar = sesion_.Azar;
    // A random divisor makes the rain uneven from frame to frame. Stronger rain narrows its range:
    // 4 gives 1 to 12, 10 gives 1 to 6.
    const int k = azar.Random(std::max(0, 16 - n)) + 1;
    // With rain 4, divisor 2, interval 30 and k = 5 the sum grows by 4 / 2 * 30 / 5 = 12 drops.
    AcumGotas += static_cast<double>(n) / std::max(1, sesion_.DivisorGotas) * sesion_.IntervaloTemporizador / k;
    if (sesion_.ModoJuego == 3) AcumGotas *= VelocidadReproduccion;
    plat::ImageItem* gota = Imagen("Gota");
    const int w = d_->Width(), h = d_->Height();
    // A fraction still yields a drop and the debt is carried over: 0.3 makes one and leaves -0.7
    // for the next frame.
    while (AcumGotas > 0) {
        AcumGotas -= 1;
        // For rain 4 the life lies between 968 and 1467; heavier rain shortens it.
        int vida = azar.Random(500) - 8 * n + 1000;
        // The sum is still worked off without the picture, so no backlog of drops builds up.
        if (!gota) continue;
        auto* g = new TGota(&sesion_.Motor, entornoSprites_);
        g->SetImage(gota);
        g->Z = 40;
        g->AnimCount = gota->PatternCount();
        g->Vida = vida;
        g->RelX = azar.Random(2 * w);
        g->RelY = azar.Random(2 * h);
        // Drops start anywhere in a field twice the screen's size and head for its middle (w, h),
        // which they would reach when their life ends. With w = 1024, a start at 24 and a life of
        // 1000 the speed is 1.
        g->VelX = (w - g->RelX) / vida;
        g->VelY = (h - g->RelY) / vida;
        // Placed now, so that it shows from this frame on.
        g->Mover(0);
        // The draw moves on the generator shared with the session, so removing it would shift the
        // random numbers that follow.
        vida -= azar.Random(400);
        (void)vida;
    }
}

// ---- Circuit and sprites ----

void PintorCarrera::Sprites() {
    plat::SpriteEngine& motor = sesion_.Motor;
    const int ox = static_cast<int>(std::floor(motor.X)), oy = static_cast<int>(std::floor(motor.Y));
    try {
        const plat::Surface& circuito = sesion_.Circuito;
        // Without a circuit picture the surface is filled, so the previous frame does not show
        // through.
        if (circuito.Empty())
            d_->Fill(0);
        else
            plat::Blit(*d_, plat::Rect{ox, oy, circuito.Width(), circuito.Height()}, circuito, circuito.Bounds());
        // Set again each frame, since d_ can switch between Destino and the surface from Lienzo.
        motor.SetSurface(d_);
        motor.Dead();
        motor.Draw();
        if (sesion_.SemaforoVisible) {
            const TCircuito& c = sesion_.CircuitoActual();
            if (plat::ImageItem* luz = Imagen("Semaforo")) {
                // The upper bound is kept at 0 or more, so clamp gets a valid range even for a
                // picture without patterns.
                const int cuadro = std::clamp(sesion_.AnimacionSemaforo, 0, std::max(0, luz->PatternCount() - 1));
                luz->Draw(*d_, c.SemaforoX + ox, c.SemaforoY + oy, cuadro);
            }
        }
    } catch (...) {
        // The wet filters stop; the frame goes on with the other layers.
        sesion_.SuperficieValida = false;
    }
}

void PintorCarrera::Trazadas() {
    const TListaFotogramas& linea = sesion_.CircuitoActual().DatosFantasma.Fotogramas;
    const int n = static_cast<int>(linea.size());
    plat::ImageItem* marca = Imagen("Trazada");
    if (n == 0 || !marca) return;
    const int ox = static_cast<int>(sesion_.Motor.X), oy = static_cast<int>(sesion_.Motor.Y);
    for (const TCoche* c : sesion_.ListaCoches) {
        if (!c->Local || c->Bot || !c->VerTrazada || !c->Visible) continue;
        // The nearest point found last time is kept per car and handed to the next search as its
        // start; a car seen for the first time starts at 0.
        int& punto = PuntoTrazada[c];
        const double cx = c->X, cy = c->Y;
        punto = BuscarPuntoTrazada(punto, n, [&](int i) {
            const auto& f = linea[static_cast<size_t>(i)];
            return std::hypot(FotogramaX(f) - cx, FotogramaY(f) - cy);
        });
        for (int i = 0; i < kMarcasTrazada; ++i) {
            // The index wraps at the end of the lap: with n = 1000 and punto = 990 the 31 marks
            // use frames 990 to 999 and then 0 to 20.
            const std::string& f = linea[static_cast<size_t>((punto + i) % n)];
            // The seventh byte is read only if the frame is long enough; a shorter one counts as
            // speed 0.
            const int v = f.size() >= 7 ? DecodificarByte(f[6]) : 0;
            (void)IndiceColorTrazada(c->Velocidad, c->VelocidadTope * v / 249.0);
            marca->DrawAdd(*d_, plat::Rect{FotogramaX(f) + ox, FotogramaY(f) + oy, marca->Width(), marca->Height()},
                           FotogramaRumbo(f), AlphaMarcaTrazada(i));
        }
    }
}

bool MarcadoEnMinimapa(const TCoche& c) {
    return c.X > 0 && c.Y > 0 && c.EstadoRedCoche != RedNoColocado && c.EstadoRedCoche != RedFuera && c.Visible &&
           !c.Retirado;
}

void PintorCarrera::Minimapa() {
    const plat::Surface& mapa = sesion_.Mapa;
    if (mapa.Empty()) return;
    const DisenoPaneles& diseno = sesion_.Pantalla.Diseno;
    const int mx = diseno.MapaX, my = diseno.MapaY;
    // The map's bottom left pixel gives the transparent colour, so that corner must stay
    // background.
    plat::Blit(*d_, plat::Rect{mx, my, mapa.Width(), mapa.Height()}, mapa, mapa.Bounds(),
               plat::BlitOptions{.key = mapa.Pixel(0, mapa.Height() - 1)});
    const bool carrera = sesion_.TipoSesion == SesionCarreraEnCurso || sesion_.TipoSesion == SesionFinalizada;
    static const char* const kPodio[] = {"1LosOtros", "2LosOtros", "3LosOtros"};
    for (size_t i = 0; i < sesion_.ListaCoches.size(); ++i) {
        const TCoche* c = sesion_.ListaCoches[i];
        if (!MarcadoEnMinimapa(*c)) continue;
        // The first match wins: a local human car keeps its own mark even on the podium. A bot
        // third in the list gets the third podium mark in a race and the bot mark in other
        // sessions, where list order is not used.
        const char* nombre = c->Local && !c->Bot ? "MiCoche"
                             : carrera && i < 3  ? kPodio[i]
                             : c->Bot            ? "LosBots"
                                                 : "LosOtros";
        plat::ImageItem* punto = Imagen(nombre);
        if (!punto) continue;
        int px = 0, py = 0;
        PosicionPuntoMinimapa(c->X, c->Y, sesion_.EscalaMinimapa, mx, my, punto->Width(), punto->Height(), px, py);
        punto->Draw(*d_, px, py, 0);
    }
}

// ---- Overlay queues ----

namespace {

// The small font's picture for a label part: red with "+", green with "-"
// (a "-" wins).
const char* ColorEtiqueta(const std::string& t) {
    if (t.find('-') != std::string::npos) return "FontsPequesVerde";
    if (t.find('+') != std::string::npos) return "FontsPequesRojo";
    return "FontsPequesBlanco";
}

// Strips spaces only, not tabs. For two spaces, "ab" and one space, a is 2 and the last letter is
// at 3, so two characters are kept; a blank text gives an empty string.
std::string Recortar(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

}  // namespace

// The local class is the drawing side of the session's marker queues: Marcas.Pintar calls back one
// method per kind of item. Items tied to the track add the engine offset ox, oy, while the
// strategy and wheel boards use screen positions as they are.
void PintorCarrera::Marcas() {
    struct Pintor : PintorMarcas {
        PintorCarrera& p;
        plat::Surface& d;
        int ox, oy;
        Pintor(PintorCarrera& p_, plat::Surface& d_, int x, int y) : p(p_), d(d_), ox(x), oy(y) {}
        void Dibujar(const char* nombre, int x, int y, int cuadro = 0) {
            if (plat::ImageItem* i = p.Imagen(nombre)) i->Draw(d, x, y, cuadro);
        }
        void Texto(const std::string& t, int x, int y) {
            if (!p.fuentes_) return;
            plat::PowerFont& f = p.fuentes_->DXPFPeques;
            // This changes the shared small font, and a missing colour picture leaves the last one
            // in place.
            if (plat::ImageItem* color = p.Imagen(ColorEtiqueta(t))) f.SetImage(color);
            f.TextOut(d, x, y, t);
        }
        void Marcador(const TMarcador& m) override {
            const int x = m.X + ox, y = m.Y + oy;
            const auto barra = m.Texto.find('/');
            if (barra == std::string::npos) {
                Texto(m.Texto, x, y);
                return;
            }
            // A label is split at its first slash: "P1 / -0.3" puts "P1" in white 16 pixels above
            // "-0.3" in green. The lower part is cut to 100 characters.
            Texto(Recortar(m.Texto.substr(0, barra)), x, y - 16);
            Texto(Recortar(m.Texto.substr(barra + 1)).substr(0, 100), x, y);
        }
        void Bandera(const TBandera& b) override {
            static const char* const kBanderas[] = {"BanderaAzul",    "BanderaNegra", "BanderaAmarilla",
                                                    "BanderaCuadros", "BanderaVerde", "BanderaRoja"};
            if (b.Tipo < 6) Dibujar(kBanderas[b.Tipo], b.X + ox, b.Y + oy);
        }
        void LAG(const TLAG& l) override { Dibujar("LAG", l.X + ox, l.Y + oy); }
        void EstadoEstrategia(const TEstadoEstrategia& e) override {
            // States count from 1, so entry 0 is only a filler and the range check keeps it from
            // being used.
            static const char* const kEstados[] = {"",       "EstGasolinaRuedas", "EstGasolina",      "EstRuedas",
                                                   "EstPenalizacion", "EstSin",   "EstRuedasBlandas", "EstRuedasDuras",
                                                   "EstRuedasMojado"};
            if (e.Estado < 1 || e.Estado > 8) return;
            Dibujar(kEstados[e.Estado], e.X, e.Y);
            if (!p.Simulacion) return;
            // The limit is compared with the raw speed, before DivVelocidad turns it into the
            // figure shown.
            Dibujar("EstCuadroVelocidad", e.X + p.XVelocidad, e.Y + p.YVelocidad,
                    e.Velocidad > p.VelocidadMaximaBoxes ? 0 : 1);
            if (p.fuentes_) {
                // The sign is dropped and the divisor kept at 1 or more: -240 with a divisor of 2
                // shows 120. The remainder by 1000 holds the text to three digits, so it fits the
                // buffer.
                const int kmh = std::abs(e.Velocidad / std::max(1, p.DivVelocidad));
                char texto[8];
                std::snprintf(texto, sizeof texto, "%03d", kmh % 1000);
                p.fuentes_->DXPFVelocidad.TextOut(d, e.X + p.Kmh_X, e.Y + p.Kmh_Y, texto);
            }
        }
        void EstadoRuedas(const TEstadoRuedas& r) override {
            if (!p.Ruedas) return;
            // Each tyre type has its own run of pictures, 22 apart. Wear 120 is step 10, which
            // gives picture 10, 32 for type 1 and 54 for type 2.
            const int base = r.TipoRuedas == 1 ? 22 : r.TipoRuedas == 2 ? 44 : 0;
            for (size_t i = 0; i < 4; ++i)
                Dibujar("DesgasteRuedas", r.RuedaX[i], r.RuedaY[i],
                        static_cast<int>(rtl::Round(r.Desgaste[i] / 12.0)) + base);
            if (p.Simulacion) Dibujar("Temperatura", r.EtiquetaX, r.EtiquetaY, r.NivelTemperatura);
        }
        void Rebufo(const TRebufo& r) override { Dibujar("Rebufo", r.X + ox, r.Y + oy); }
        void DRSyKERS(const TDRSyKERS& k) override {
            if (k.MostrarDRS) Dibujar("UsandoDRS", k.DRSX + ox, k.DRSY + oy, k.TipoDRS);
            if (k.MostrarKers) Dibujar("UsandoKERS", k.KersX + ox, k.KersY + oy);
        }
    } pintor(*this, *d_, static_cast<int>(sesion_.Motor.X), static_cast<int>(sesion_.Motor.Y));
    sesion_.Marcas.Pintar(pintor);
    // Puts the small font back to white, since later layers such as LineasTecnicas use it without
    // choosing a colour.
    if (fuentes_)
        if (plat::ImageItem* blanco = Imagen("FontsPequesBlanco")) fuentes_->DXPFPeques.SetImage(blanco);
}

// ---- Weather widget ----

void PintorCarrera::Meteo() {
    const int x = d_->Width() - 56, y = 3;
    const int valor = sesion_.ValorMeteo;
    if (plat::ImageItem* marco = Imagen("MeteoMarco")) marco->Draw(*d_, x - 1, y - 2, 0);
    static const char* const kIconos[] = {"Meteo1", "Meteo2", "Meteo3", "Meteo4", "Meteo5"};
    // Each icon spans 22 units: 50 gives index 2, and from 88 up the last icon is used.
    if (plat::ImageItem* icono = Imagen(kIconos[std::min(valor / 22, 4)])) icono->Draw(*d_, x, y, 0);
    if (plat::ImageItem* barras = Imagen("MeteoBarras"))
        for (int i = 0; i < 5; ++i) {
            // The five bars show the forecast from the current minute to four minutes ahead, 4
            // pixels apart; a value of 45 picks picture 5.
            const int v = meteo::ValorPrevision(sesion_.PrevisionMeteo, sesion_.MinutoMeteo + i);
            barras->Draw(*d_, x + 32 + 4 * i, y, static_cast<int>(rtl::Round(v / 9.0)));
        }
}

// ---- Head-up display ----

void PintorCarrera::Informacion(int lag) {
    const PantallaCarrera& p = sesion_.Pantalla;
    // With the full display off, the compact layer replaces all the panels below, whatever their
    // own switches say.
    if (!VerOSD) {
        Capas_(CapaInformacion::Compacta, lag);
        return;
    }
    if (p.MostrarPanelLogo)
        if (plat::ImageItem* logo = Imagen("Logo")) logo->Draw(*d_, p.Diseno.LogoX, p.Diseno.LogoY, 0);
    if (VerOSDKm && p.MostrarPanelRev) Capas_(CapaInformacion::Salpicadero, lag);
    if (p.MostrarPanelTV) {
        try {
            Capas_(CapaInformacion::AreaTV, lag);
        } catch (...) {
            // A board that fails to draw never stops the frame.
        }
    }
    if (p.MostrarPanelVueltas) Capas_(CapaInformacion::RelojSesion, lag);
    // The two towers exclude each other by session type: in a race the timing tower stays away
    // even if the race tower is switched off. Elsewhere it waits for a valid fastest lap.
    if (sesion_.TipoSesion == SesionCarreraEnCurso || sesion_.TipoSesion == SesionFinalizada) {
        if (p.MostrarPanelPos) Capas_(CapaInformacion::TorreCarrera, lag);
    } else if (p.MostrarPanelPole && sesion_.VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido) {
        Capas_(CapaInformacion::TorreTiempos, lag);
    }
}

void PintorCarrera::LineasTecnicas() {
    if (!fuentes_) return;
    plat::PowerFont& f = fuentes_->DXPFPeques;
    if (Hora) f.TextOut(*d_, 0, 0, Hora());
    f.TextOut(*d_, 0, 10, "FPS: " + std::to_string(FotogramasPorSegundo));
    const std::vector<std::string> red = LineasRed();
    // Network lines follow from row 20 in steps of 10: a client's lag, ping and link stand at 20,
    // 30 and 40. A host has no ping line, so its link moves up to 30.
    for (size_t i = 0; i < red.size(); ++i) f.TextOut(*d_, 0, 20 + 10 * static_cast<int>(i), red[i]);
}

std::vector<std::string> PintorCarrera::LineasRed() const {
    // Without a state callback, or with an inactive network, the list is empty and the caller
    // draws no rows.
    if (!EstadoRed) return {};
    const EstadoRedTecnico e = EstadoRed();
    if (!e.Activo) return {};
    const std::string lag = "LAG: " + std::to_string(e.Lapso);
    const std::string enlace = e.UDP ? "UDP" : "TCP";
    if (e.EsServidor) return {lag, enlace};
    return {lag, "PING: " + std::to_string(e.Ping), enlace};
}

// ---- Messages ----

void PintorCarrera::Mensajes(int lag) {
    try {
        const int x = VerOSD ? 300 : 35;
        size_t largo = 0;
        // The top line ages once a frame; a line that moves up starts from 0.
        if (!ListaMensajesPista.empty()) TiempoPrimerMensaje += lag;
        for (size_t i = 0; i < ListaMensajesPista.size();) {
            if (fuentes_)
                fuentes_->DXPFGrandes.TextOut(*d_, x, static_cast<int>(i) * kAltoLineaMensaje + 80, ListaMensajesPista[i]);
            if (TiempoPrimerMensaje >= kVidaMensaje) {
                // Only the top line ages; the next one takes its place now.
                ListaMensajesPista.erase(ListaMensajesPista.begin());
                // The reset also stops the loop from removing the next line at once, so at most
                // one message goes per frame. The index stays at 0 because the erase has moved the
                // next line there.
                TiempoPrimerMensaje = 0;
                continue;
            }
            largo = std::max(largo, ListaMensajesPista[i].size());
            ++i;
        }
        if (!ListaMensajesPista.empty() && AlphaOSD) {
            // The frame is measured from the lines that remain: three lines with a longest of 20
            // characters give 3 * 17 + 10 = 61 high and 22 * 12 = 264 wide.
            AltoMarcoMensajes = static_cast<int>(ListaMensajesPista.size()) * kAltoLineaMensaje + 10;
            AnchoMarcoMensajes = static_cast<int>(largo + 2) * 12;
        } else {
            // Zero sizes mean no frame, so an old one does not outlive its messages.
            AnchoMarcoMensajes = AltoMarcoMensajes = 0;
        }
    } catch (...) {
        // The message lines never stop the frame.
    }
}
