#include "race/sesion/sesion_principal.h"

#include <algorithm>

#include "engine/coche/comparadores.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "race/pantalla/pantalla_sprites_sesion.h"
#include "race/pantalla/pintor_carrera.h"

namespace {

constexpr double kUnSegundo = 1.0 / rtl::SecsPerDay;
constexpr double kUnMinuto = 60.0 / rtl::SecsPerDay;
constexpr int kPitidos = 11;

// A session length in minutes as a day fraction (lengths above an hour are
// not converted: the sliders never give them).
double Minutos(int m) { return std::clamp(m, 0, 60) * kUnMinuto; }

void ReiniciarRecord(TVuelta& v) { v = TVuelta{}; }

}  // namespace

SesionPrincipal::SesionPrincipal(const TCircuito& circuito, uint32_t semilla)
    : Azar(semilla), AzarEfectos(semilla ^ 0x45464543u) {
    UsarCircuito(circuito);
    Entorno.Fisica = &Fisica;
    Entorno.Lag = &Lag;
    Entorno.Marchas = &Marchas;
    Entorno.Opciones = &Opciones;
    Entorno.Sesion = this;
    Entorno.Red = Red;
    Entorno.Azar = &Azar;
    pantallaSprites_ = std::make_unique<PantallaSpritesSesion>(*this);
    camaraSprites_ = std::make_unique<CamaraSpritesSesion>(*this);
    EntornoSpritesPista.Opciones = &OpcionesEfectos;
    EntornoSpritesPista.Fisica = &Fisica;
    EntornoSpritesPista.Camara = camaraSprites_.get();
    EntornoSpritesPista.Sesion = &EstadoSprites;
    EntornoSpritesPista.Marchas = &Marchas;
    EntornoSpritesPista.Pantalla = pantallaSprites_.get();
    EntornoSpritesPista.Azar = &AzarEfectos;
    Entorno.Sprites = &EntornoSpritesPista;
    // The marks are burnt into the picture the race screen draws.
    Entorno.ImagenCircuito = &Circuito;
    ModoJuego = 1;
    FechaHoy = static_cast<double>(rtl::Trunc(plat::Date()));
}

void SesionPrincipal::UsarCircuito(const TCircuito& circuito) {
    circuito_ = &circuito;
    auto pista = std::make_unique<CircuitoCarrera>(circuito);
    Entorno.Circuito = pista.get();
    for (TCoche* c : ListaCoches) c->Entorno.Circuito = pista.get();
    pista_ = std::move(pista);
    HayDRS = circuito.HayDRS;
    TomarAguaCircuito();
    TomarMejorVuelta();
    CircuitoCambiado();
}

void SesionPrincipal::TomarMejorVuelta() {
    const TCircuito& c = *circuito_;
    double mejor = SinTiempo;
    // The record as installed, not the record: that one a lap driven here
    // moves, and it goes back to the file when the game is left.
    for (double t : {c.RecordInstalado, c.DatosIA.Tiempo, c.NombreFantasma.empty() ? 0.0 : c.DatosFantasma.Tiempo})
        if (t > 0 && t < LimiteTiempoValido) mejor = std::min(mejor, t);
    mejorVueltaTomada_ = mejor;
}

std::string SesionPrincipal::Texto(const std::string& clave) const { return Mensaje(clave); }

SesionPrincipal::~SesionPrincipal() {
    // The engine frees the cars; the table keeps none of them.
    for (auto*& c : CochesPorID)
        if (c && &c->Motor == &Motor) c = nullptr;
}

TCoche& SesionPrincipal::NuevoCoche(const std::string& nombre, bool bot) {
    // The first free race number: a car removed from the roster leaves its number free.
    int16_t id = NumeroPedido > 0 && NumeroPedido < 100 ? NumeroPedido : 1;
    NumeroPedido = 0;
    while (id < 99 && std::any_of(ListaCoches.begin(), ListaCoches.end(),
                                  [id](const TCoche* c) { return c->IDCoche == id; }))
        ++id;
    Entorno.Red = Red;
    EntornoSpritesPista.Imagenes = Entorno.Imagenes;
    auto* c = new TCoche(Motor, Entorno, id, 0, nombre, "coche.bmp", "mecanicos.bmp", true, bot, id, 0);
    ListaCoches.push_back(c);
    return *c;
}

TCoche& SesionPrincipal::AgregarBot(const std::string& nombre) { return NuevoCoche(nombre, true); }

TCoche& SesionPrincipal::AgregarHumano(const std::string& nombre) {
    TCoche& c = NuevoCoche(nombre, false);
    if (!CocheJugador) CocheJugador = &c;
    return c;
}

bool SesionPrincipal::NingunHumanoCorriendo() const {
    return std::none_of(ListaCoches.begin(), ListaCoches.end(),
                        [](const TCoche* c) { return c->EstadoRedCoche == RedConduciendo && !c->Bot; });
}

void SesionPrincipal::SalirSiNoQuedanCoches() {
    // The garage's table shows at once the car that went back to its box
    // (a player may be watching the session from there).
    MostrarParrilla();
    if (!EnPantallaCarrera) return;
    // Local bots count too: they are put back in their boxes on leaving.
    const bool queda = std::any_of(ListaCoches.begin(), ListaCoches.end(), [](const TCoche* c) {
        return c->Local && c->EstadoRedCoche != RedNoColocado && c->EstadoRedCoche != RedFuera;
    });
    if (!queda) {
        SalirDePista(true, true, false, true);
        return;
    }
    // The view does not stay on a car back in its box for the rest of the
    // session: it follows one still on the track.
    TCoche* seguido = SpriteCamara;
    if (seguido && seguido->Terminado && !FantasmaSeguido() && seguido->EstadoRedCoche == RedNoColocado &&
        (TipoSesion == SesionPracticas || TipoSesion == SesionClasificacion))
        CamaraSinCoche(*seguido);
}

// ---- Session buttons ----

void SesionPrincipal::sb_PracticaClick() { BotonSesion(Boton::Practica); }
void SesionPrincipal::sb_ClasificacionClick() { BotonSesion(Boton::Clasificacion); }
void SesionPrincipal::sb_CarreraClick() { BotonSesion(Boton::Carrera); }

void SesionPrincipal::BotonSesion(Boton boton) {
    if (boton == Boton::Practica && TipoSesion == SesionPracticas) return;
    if (boton == Boton::Clasificacion && TipoSesion == SesionClasificacion) return;
    // Disabled while the handler runs, enabled again whatever happens.
    struct Reactivar {
        bool& activos;
        ~Reactivar() { activos = true; }
    } reactivar{botonesActivos_};
    botonesActivos_ = false;

    if (Red->EsServidor() || EsMaster()) {
        if (TipoSesion == SesionFinalizada && !NingunHumanoCorriendo()) {
            AgregarLineaChat("cpu", Texto("m268"));
            return;
        }
        if (boton == Boton::Carrera && TipoSesion == SesionCarreraEnCurso) {
            if (!PartidaPorVotos && !PreguntarReiniciarCarrera()) return;
            FinalizarCarrera(false);
        }
        const int minutos = boton == Boton::Practica        ? TiempoPractica
                            : boton == Boton::Clasificacion ? TiempoClasificacion
                                                            : TiempoCarrera;
        FinSesion = plat::Now() + Minutos(minutos);
        TiempoRestante = FinSesion - plat::Now();
        if (boton == Boton::Carrera) InicioCarrera = 0;
        switch (boton) {
            case Boton::Practica: IniciarPracticas(); break;
            case Boton::Clasificacion: IniciarClasificacion(); break;
            case Boton::Carrera: IniciarCarrera(); break;
        }
        if (!Red->EsServidor()) EnviarOpcionesPartida(false);
        return;
    }
    // A client votes; the host counts the votes.
    if (boton == Boton::Carrera && TipoSesion == SesionCarreraEnCurso) return;
    const char letra = boton == Boton::Practica ? 'P' : boton == Boton::Clasificacion ? 'Q' : 'R';
    if (TiempoVotoPropio < 10000) return;
    if (TiempoVotacion < 10000 && letra != LetraVotacion) return;
    TiempoVotoPropio = 0;
    if (TiempoVotacion >= 10000) {
        VotosVotacion = 0;
        TiempoVotacion = 0;
        LetraVotacion = letra;
    }
    if (!CocheJugador) return;
    ++VotosVotacion;
    const char* clave = letra == 'P' ? "m85" : letra == 'Q' ? "m86" : "m87";
    AgregarLineaChat(CocheJugador->Nombre, Texto(clave));
    EnviarVoto(letra);
}

void SesionPrincipal::IniciarContrareloj() { RutinaInicio(SesionContrareloj); }
void SesionPrincipal::IniciarPracticas() { RutinaInicio(SesionPracticas); }
void SesionPrincipal::IniciarClasificacion() { RutinaInicio(SesionClasificacion); }
void SesionPrincipal::IniciarCarrera() { RutinaInicio(SesionCarreraEnCurso); }

void SesionPrincipal::RutinaInicio(int tipo) {
    const int anterior = TipoSesion;
    PitidosCuentaAtras = kPitidos;
    try {
        SalirDePista(true, EnPantallaCarrera, true, false);
        if (tipo != SesionContrareloj) CerrarDialogosGaraje(false);
        static const char* const kEspera[] = {"", "m59", "m60", "m61", "m62"};
        if (!(tipo == SesionPracticas && GrabandoIA)) MostrarEspera(Texto(kEspera[tipo]));
        // The fastest laps: the one that ends becomes the practice or pole
        // record, the new session starts with none.
        vueltasContadas_.clear();
        switch (tipo) {
            case SesionContrareloj:
            case SesionPracticas:
                ReiniciarRecord(VueltaRapidaSesion);
                ReiniciarRecord(VueltaRapidaPracticas);
                ReiniciarRecord(VueltaRapidaClasificacion);
                break;
            case SesionClasificacion:
                if (anterior == SesionPracticas) VueltaRapidaPracticas = VueltaRapidaSesion;
                if (anterior == SesionCarreraEnCurso || anterior == SesionFinalizada) ReiniciarRecord(VueltaRapidaPracticas);
                ReiniciarRecord(VueltaRapidaSesion);
                ReiniciarRecord(VueltaRapidaClasificacion);
                break;
            default:
                if (anterior == SesionPracticas) VueltaRapidaPracticas = VueltaRapidaSesion;
                if (anterior == SesionClasificacion) VueltaRapidaClasificacion = VueltaRapidaSesion;
                ReiniciarRecord(VueltaRapidaSesion);
                break;
        }
    } catch (...) {
        // The start goes on whatever the leave-and-reset block met.
    }
    SemaforoVisible = false;
    TipoSesion = tipo;
    InicioCarrera = 0;
    if (tipo == SesionCarreraEnCurso) {
        OrdenLlegada.clear();
        banderaCaida_ = false;
        FinCarrera = 0;
        NombreCircuitoHost.clear();
        BorrarResultadosEnviados();
    }
    ProcesarMensajes();
    static const int kVoz[] = {0, EfectoContrareloj, EfectoPracticas, EfectoClasificacion, EfectoCarrera};
    if (!(tipo == SesionPracticas && GrabandoIA)) ReproducirEfecto(kVoz[tipo]);
    ProcesarMensajes();
    if (Red->EsServidor()) GenerarPrevisionMeteo();
    QuitarCochesRetirados();
    if (Red->Activo() && Red->EsServidor()) EnviarOpcionesPartida(false);
    if (Mojado.Pendiente(ValorMeteo)) ReiniciarDibujoLluvia();
    FijarAguaPista();
    // Two seconds of water drawing while the drivers wait (on the session's clock).
    for (int segundo = 0; segundo < 2; ++segundo) {
        ProcesarMensajes();
        const uint32_t inicio = plat::GetTicks();
        int pasos = 0;
        do {
            PintarAguaPista();
            if (Mojado.Dibujando) PintarMojadoPista();
            if (EsperaInicioSesion) plat::Delay(15);
        } while (EsperaInicioSesion ? plat::GetTicks() - inicio < 1000 : ++pasos < 1000 / 15);
    }
    ProcesarMensajes();
    const int n = static_cast<int>(ListaCoches.size());
    for (TCoche* c : ListaCoches) {
        if (tipo == SesionCarreraEnCurso) {
            c->ParadasBoxes = 0;
            if (c->Local) c->GuardarDatosEstrategia();
            c->BorrarVueltasCarrera();
        } else if (tipo == SesionClasificacion && anterior == SesionPracticas) {
            c->BorrarVueltasClasificacion();
        } else {
            c->BorrarTodasLasVueltas();
        }
        c->Vueltas = 0;
        // A new session: every car may drive its laps again.
        c->Terminado = false;
        if (!c->Local || !c->Bot) continue;
        const int tope = tipo == SesionCarreraEnCurso ? 10000 : tipo == SesionClasificacion ? n * 5000 : n * 10000;
        c->RetrasoSalida = tope > 0 ? Azar.Random(tope) : 0;
    }
    static const char* const kAviso[] = {"", "", "m94", "m95", "m96"};
    if (*kAviso[tipo]) AgregarLineaChat("cpu", Texto(kAviso[tipo]));
    OcultarEspera();
    PrimeraFilaParrilla = 1;
    if (tipo == SesionCarreraEnCurso) {
        // The host (an offline game is its own) lines the cars up as they
        // qualified and tells the others.
        if (Red->EsServidor()) {
            NumerarParrilla();
            if (Red->Activo()) EnviarParrilla();
        }
        std::stable_sort(ListaCoches.begin(), ListaCoches.end(), [this](const TCoche* a, const TCoche* b) {
            return CompararPosicionCarrera(*a, *b, InicioCarrera) < 0;
        });
    }
    MostrarParrilla();
    if (Red->Activo() && Red->EsServidor()) EnviarOpcionesPartida(false);
}

void SesionPrincipal::NumerarParrilla() {
    std::stable_sort(ListaCoches.begin(), ListaCoches.end(),
                     [](const TCoche* a, const TCoche* b) { return CompararParrilla(*a, *b) < 0; });
    int16_t n = 0;
    for (TCoche* c : ListaCoches) c->NumeroParrilla = ++n;
}

void SesionPrincipal::QuitarCochesRetirados() {
    for (auto it = ListaCoches.begin(); it != ListaCoches.end();) {
        TCoche* c = *it;
        // A qualifier whose program's link was lost keeps his time and his
        // place on the grid of the race now set (out, on every program
        // alike): his player may come back to it.
        const bool suParrilla = TipoSesion == SesionCarreraEnCurso && Red->Activo() && !c->Local &&
                                c->EstadoCoche == 0 && c->MejorVueltaClasificacion < LimiteTiempoValido;
        if (c->EstadoRedCoche == RedFuera && suParrilla) {
            ++it;
            continue;
        }
        if (c->EstadoRedCoche == RedFuera) {
            it = ListaCoches.erase(it);
            c->RetirarCoche();
            continue;
        }
        c->EstadoRedCoche = RedNoColocado;
        ++it;
    }
    MostrarParrilla();
}

void SesionPrincipal::OlvidarCoche(TCoche& coche) {
    SesionCarrera::OlvidarCoche(coche);
    std::erase(OrdenLlegada, &coche);
    if (Pintor) Pintor->OlvidarCoche(coche);
}

void SesionPrincipal::FinalizarCarrera(bool QuitarRetirados) {
    PitidosCuentaAtras = kPitidos;
    // Nothing is left to choose for a race that is over.
    CerrarDialogosGaraje(false);
    TipoSesion = SesionFinalizada;
    FinCarrera = plat::Now();
    if (QuitarRetirados) QuitarCochesRetirados();
    if (Red->EsServidor()) {
        FinSesion = plat::Now() + Minutos(TiempoFinCarrera);
        TiempoRestante = FinSesion - plat::Now();
        EnviarOpcionesPartida(QuitarRetirados);
    }
}

namespace {

// A local car the start takes: not out, and on the grid unless a bot. A
// player who never took the grid watches from the garage: his car stays
// unplaced, on every program, until he goes out from his box.
bool EnLaSalida(const TCoche& c) {
    return c.Local && c.EstadoRedCoche != RedFuera && (c.Bot || c.EstadoRedCoche != RedNoColocado);
}

}  // namespace

void SesionPrincipal::IniciarSemaforo() {
    if (FaseCarrera == FaseSemaforo) return;
    if (Red->EsServidor()) EnviarControl(MensajeSemaforo);
    ProcesarMensajes();
    ReproducirEfecto(EfectoSirena);
    ProcesarMensajes();
    for (TCoche* c : ListaCoches)
        if (EnLaSalida(*c)) c->EstadoRedCoche = RedSemaforo;
    PilotosEnSalida = TextoListaPilotos(ApodosEnSalida);
    FaseCarrera = FaseSemaforo;
    AnimacionSemaforo = 0;
    SemaforoVisible = true;
    AcumSemaforo = 0;
    FinSesion = plat::Now();
    // Online the lights do not wait for a driver choosing his strategy: he
    // goes to the grid with what he chose so far.
    if (EligiendoEstrategia) CerrarDialogosGaraje(true);
}

// ---- Phases ----

void SesionPrincipal::EtiquetasFuera() {
    for (TCoche* c : ListaCoches) {
        c->TextoEtiqueta.clear();
        c->TiempoEtiqueta = 0;
    }
}

void SesionPrincipal::CicloParrilla() {
    if (Cerrando) return;
    if (ModoJuego != 3) {
        const bool completa = std::none_of(ListaCoches.begin(), ListaCoches.end(),
                                           [](const TCoche* c) { return c->EstadoRedCoche == RedNoColocado; });
        if (Red->Activo()) {
            // Online one more tick lets the last car's state reach the peers.
            if (completa || TiempoRestante <= 0) {
                if (++ContadorParrilla > 1) {
                    if (Red->EsServidor())
                        IniciarSemaforo();
                    else
                        EnviarControl(MensajeSemaforo);
                }
            } else {
                ContadorParrilla = 0;
            }
        } else if (completa) {
            IniciarSemaforo();
        }
    }
    // The start is timed from here: the first throttle press sets the
    // car's start moment only while it is 0.
    for (TCoche* c : ListaCoches) {
        c->TiempoEtiqueta = 0;
        c->TiempoLineaSalida = 0;
        c->TiempoFueraDePista = 0;
    }
    MostrarNombresPilotos(1500);
}

void SesionPrincipal::CicloSemaforo(int lag) {
    if (Cerrando || ModoJuego == 3) return;
    AcumSemaforo += lag;
    // A long frame (the program stood) lights every light of its seconds:
    // the race started when they went out, not when this program looked again.
    while (AcumSemaforo >= 1000 && FaseCarrera == FaseSemaforo) {
        AcumSemaforo -= 1000;
        ++AnimacionSemaforo;
        if (AnimacionSemaforo == 3) EtiquetasFuera();
        if (AnimacionSemaforo < 6) continue;
        const int tarde = AcumSemaforo;
        EtiquetasFuera();
        for (TCoche* c : ListaCoches)
            if (EnLaSalida(*c)) c->EstadoRedCoche = RedConduciendo;
        FaseCarrera = FaseConduciendo;
        AcumSemaforo = 5000;
        AnimacionSemaforo = 0;
        InicioCarrera = plat::Now() - tarde / rtl::MSecsPerDay;
        CuentaAtrasSalida = 5000;
        if (Red->EsServidor()) EnviarControl(MensajeSalida);
    }
}

void SesionPrincipal::CicloCarrera(int lag) {
    if (Cerrando) return;
    const int paso = rtl::Round(lag / 4.0);
    if (SemaforoVisible || AcumSemaforo > 1) {
        volumenAmbiente_ -= paso;
        VolumenEfecto(EfectoAmbiente, volumenAmbiente_);
        AcumSemaforo -= lag;
        if (AcumSemaforo < 1) {
            SemaforoVisible = false;
            VolumenEfecto(EfectoAmbiente, -10000);
        }
    } else if (EfectoSonando(EfectoAmbiente) && volumenAmbiente_ < Opciones.VolumenGeneral * 80 - 10000) {
        volumenAmbiente_ += paso;
        VolumenEfecto(EfectoAmbiente, volumenAmbiente_);
    }
    if (!EnPantallaCarrera) {
        FaseCarrera = FaseFueraDePista;
        AcumSemaforo = 0;
    }
    ++FramesCarrera;
    SumaFPSCarrera += FrecuenciaFotogramas();
}

void SesionPrincipal::CicloFueraDePista(int lag) {
    if (Cerrando) return;
    // A dedicated server only shows its clock (on the console).
    if (!EsServidorDedicado) {
        Azar.Random();
        if (TiempoVotoPropio < 10000) TiempoVotoPropio += lag;
        if (TiempoVotacion < 10000) TiempoVotacion += lag;
        const int colorAntes = RelojParpadeo / 200;
        RelojParpadeo += lag;
        if (RelojParpadeo >= 600) RelojParpadeo -= 600;
        if (RelojParpadeo / 200 != colorAntes) CambioColorParpadeo();
    }
    if (Forma) Forma->FueraDePista(*this, lag);
    Marcas = MarcasCarrera{};
}

std::vector<TCoche*> SesionPrincipal::Clasificacion() const {
    std::vector<TCoche*> r = OrdenLlegada;
    std::vector<TCoche*> resto;
    for (TCoche* c : ListaCoches)
        if (std::find(r.begin(), r.end(), c) == r.end()) resto.push_back(c);
    std::stable_sort(resto.begin(), resto.end(), [this](const TCoche* a, const TCoche* b) {
        return CompararPosicionCarrera(*a, *b, InicioCarrera == 0 ? 1 : InicioCarrera) < 0;
    });
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}
