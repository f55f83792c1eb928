#include "app/enlace/pantalla_carrera_menus.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "app/enlace/acciones_menus.h"
#include "app/enlace/estado_red_forma.h"
#include "app/enlace/partida_red_menus.h"
#include "app/enlace/pista_programa.h"
#include "app/enlace/virtuales_programa.h"
#include "engine/coche/recursos_coche.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "menus/paginas_principal.h"
#include "menus/records_circuito.h"
#include "menus/records_programa.h"
#include "net/juego/sesion_red.h"
#include "platform/draw/surface.h"
#include "platform/forms/display_box.h"
#include "race/informacion/capas_carrera.h"
#include "race/pantalla/formulario_pista.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/f_server.h"
#include "shell/lista_sonidos.h"
#include "shell/mensaje.h"
#include "shell/musica_juego.h"
#include "shell/qnb_sonido.h"
#include "shell/f_estrategia.h"
#include "shell/f_prevision.h"
#include "shell/principal.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "web/cliente_web.h"
#include "web/endpoints_web.h"
#include "web/f_web.h"
#include "web/informe_sesion.h"
#include "web/servicios_web.h"
#include "web/subidas_principal.h"

namespace {

// The circuit's services, made before the session and gone after it: the
// circuits the session loads call them until they are freed.
struct ConServiciosCircuito {
    std::unique_ptr<ServiciosCircuitoPrograma> ServiciosCircuito;
};

// The session (able to host or join a network game) with its painter and
// back surface: they live and die together, the painter first (it is
// attached to the session). Its hooks reach the main form: the garage page,
// the wait and message boxes, the form's own steps of entering and leaving,
// the results step at a race's end.
class SesionEnPantalla : private ConServiciosCircuito, public SesionRed {
public:
    SesionEnPantalla(TF_Principal& f, TCircuito& circuito) : SesionRed(circuito), f_(f) {
        CircuitoModificable(circuito);
        // The circuits it loads: their furniture, messages and ghost picture in this program.
        ServiciosCircuito = std::make_unique<ServiciosCircuitoPrograma>(f, *this);
        EntornoCircuito.Servicios = ServiciosCircuito.get();
        EntornoCircuito.Azar = &rtl::GlobalRandom();
        EntornoCircuito.EsServidorDedicado = ::EsServidorDedicado;
        EntornoCircuito.LimiteJugadores = f.LimiteJugadores;
        AnchoVista = f.ClientWidth() > 0 ? f.ClientWidth() : 1024;
        AltoVista = f.ClientHeight() > 0 ? f.ClientHeight() : 768;
        // At the screen's depth: then the frame is drawn in place on the screen.
        Superficie = plat::Surface(AnchoVista, AltoVista, plat::TDisplayBox::FrameBpp());
        Pintor = std::make_unique<PintorCarrera>(*this, f.DXImageList,
                                                 f.GraficosCarrera ? &f.GraficosCarrera->Fuentes : nullptr);
        Pintor->Destino = &Superficie;
        plat::TDisplayBox* caja = f.DXDrawControl;
        Pintor->Voltear = [caja, this] {
            if (caja) caja->Present(Superficie);
        };
        Pintor->Lienzo = [caja](plat::Surface& trasera) -> plat::Surface& {
            return caja ? caja->FrameTarget(trasera) : trasera;
        };
        Pintor->EstadoRed = [this] { return EstadoRedTecnico(); };
        Pintor->Hora = [] { return rtl::FormatDateTime("hh:nn", plat::Now()); };
        // The first frame drawn takes the entry's wait box and the pointer away.
        Pintor->OcultarCursor = [caja] {
            ::OcultarEspera();
            if (caja) caja->SetCursor(plat::crNone);
        };
        // The boards, dashboard, clock, towers and ticker drawn with the skin.
        Informacion = RecursosDeSkin(f, AnchoVista, AltoVista);
        ConectarInformacionCarrera(*Pintor, *this, Informacion);
        // A decided option vote turns the garage's switch, as a click would.
        Partida.AplicarVotoOpcion = [this](char letra) {
            TPaginaBox* box = GarajeHecho();
            return box && &box->Sesion == this && box->AplicarVotoDecidido(letra);
        };
    }
    ~SesionEnPantalla() override { Pintor.reset(); }
    // The strategy dialog's one warning in qualifying comes with the blink.
    void CambioColorParpadeo() override {
        if (F_Estrategia) F_Estrategia->PedirAvisoClasificacion();
    }

    // The main list's effects (the voices, the lights, the crowd) in the
    // program's mixer; silent with sound off, on a dedicated server and
    // while hidden in the notification area.
    void ReproducirEfecto(int n) override {
        if (TRanurasSonido* m = Efectos()) m->Reproducir(n);
    }
    void VolumenEfecto(int n, int volumen) override {
        if (TRanurasSonido* m = f_.ListaSonidos.Mezclador()) m->Volumen(n, volumen);
    }
    bool EfectoSonando(int n) const override {
        const TRanurasSonido* m = f_.ListaSonidos.Mezclador();
        return m && m->Sonando(n);
    }
    void DetenerEfecto(int n) override {
        if (TRanurasSonido* m = f_.ListaSonidos.Mezclador()) m->Detener(n);
    }

    void CerrarDialogosGaraje(bool alSemaforo) override {
        if (F_Estrategia && F_Estrategia->Visible()) F_Estrategia->SetModalResult(alSemaforo ? plat::mrOk : plat::mrCancel);
        if (!alSemaforo && F_Prevision && F_Prevision->Visible()) F_Prevision->SetModalResult(plat::mrCancel);
    }
    void IrABox() override { f_.IrABox(); }
    void MostrarEspera(const std::string& texto) override { ::MostrarEspera(texto); }
    void OcultarEspera() override { ::OcultarEspera(); }
    void ProcesarMensajes() override { plat::Application->ProcessMessages(); }
    void MostrarMensaje(const std::string& texto) override { ::MostrarMensaje(texto, "", ::Boton(1), ""); }
    void AbrirDireccion(const std::string& direccion) override {
        if (f_.Acciones.AbrirEnSistema) f_.Acciones.AbrirEnSistema(direccion);
    }
    bool SubirFantasma(const std::string& local, const std::string& remoto) override {
        return f_.SubirFantasma(local, remoto);
    }
    void EnviarEstadisticas() override {
        if (Canal.Activo()) Partida.EnviarEstadisticas();
    }
    void Musica(const std::string& nombre) override {
        TQNBSonido* m = f_.Acciones.ReproductorMusica ? f_.Acciones.ReproductorMusica() : nullptr;
        if (!m) return;
        if (nombre.empty()) {
            m->PararMusica(kFundidoMusica);
        } else if (nombre != kMusicaMenu) {
            m->ReproducirMusica(nombre, -1, kFundidoMusica);
        } else if (m->MusicaActual != kMusicaMenu && !HayVentanaWeb()) {
            m->ReproducirMusica(kMusicaMenu, -1, kFundidoMusica);
        }
    }
    // The driver's per-circuit section, checked against the circuit in play:
    // written when the race screen is left, read again before a human car
    // is placed.
    void GrabarRecordsCircuito(TCoche& coche) override {
        ::GrabarRecordsCircuito(coche, ContextoRecordsSesion(), EntornoRecordsSesion());
    }
    void CargarRecordsCircuito(TCoche& coche) override {
        ::CargarRecordsCircuito(coche, ContextoRecordsSesion(), EntornoRecordsSesion());
    }
    void CargarVueltasFantasma() override {
        if (f_.Acciones.CargarVueltasFantasma) f_.Acciones.CargarVueltasFantasma();
    }
    // The question turns the form's setting off, which the frames follow.
    bool PreguntarDesactivarOSD() override {
        const bool si = ::MostrarMensaje(Texto("m319"), ::Boton(3), "", ::Boton(4)) == 1;
        if (si) f_.VerOSD = false;
        return si;
    }
    // The frame timer's rate: the technical lines and the slow-race question read it.
    int FrecuenciaFotogramas() const override { return f_.DXTimer.FrecuenciaFotogramas(); }
    void PintarPantallaCarrera(int lag) override {
        TomarAjustesPantalla(f_, *this);
        SesionRed::PintarPantallaCarrera(lag);
    }
    bool PreguntarAbrir(const std::string& texto) override {
        return ::MostrarMensaje(texto, ::Boton(3), "", ::Boton(4)) == 1;
    }
    // The sponsored time trial's lap goes to the championship server.
    std::string PeticionWeb(const std::string& direccion) override {
        TClienteWeb cliente = ClienteWebPrograma();
        return cliente.Pedir(TPeticionWeb::SubirTiempoSulka, {}, direccion);
    }
    void BorrarResultadosEnviados() override { CarreraResultadosWeb().ResultadosSubidos = false; }
    void SubirResultados() override {
        // Only a race that finished here: a session said finished while a
        // joined game's circuit loads ran none, and has no date to report.
        if (FinCarrera <= 0) return;
        TCarreraResultados& c = CarreraResultadosWeb();
        c.PilotosEnSalida = PilotosEnSalida;
        c.PartidaEnInternet = PartidaEnInternet || f_.PartidaEnInternet;
        c.Activo = Canal.Activo();
        c.EsServidor = !c.Activo || Conexion.EsServidor;
        c.CodigoCampeonato = f_.CodigoCampeonato;
        c.NumeroCarrera = f_.NumeroCarrera;
        c.URLAvisoPiloto = f_.URLAvisoPiloto;
        c.MinimizadoEnBandeja = f_.MinimizadoEnBandeja;
        f_.SubirResultados();
        // The web step empties the list once it has reported it.
        PilotosEnSalida = c.PilotosEnSalida;
    }
    void PasoFormularioPista(PasoFormulario paso) override {
        EstadoConexionPista red;
        red.EnLinea = Canal.Activo();
        red.Servidor = Conexion.EsServidor;
        red.HayEnlace = Conexion.Activo;
        red.UDP = ::UDPEnUso(Conexion);
        ::PasoFormularioPista(f_, paso, red, Circuito.Empty() ? AnchoVista : Circuito.Width(),
                              Circuito.Empty() ? AltoVista : Circuito.Height());
        if (paso == PasoFormulario::ChatAlEntrar) {
            FrecuenciaPanelesTV = {f_.OSDPosicionesCada, f_.OSDParadasCada, f_.OSDDiferenciasCada,
                                   f_.OSDComparacionCada};
            MusicaPista = !f_.bcb_musica_pista || f_.bcb_musica_pista->Checked();
            TomarOpcionesEfectos(f_, Opciones, OpcionesEfectos);
        }
        // Leaving took today's date: the profiles read it.
        if (paso == PasoFormulario::ResolucionMenus) f_.FechaHoy = static_cast<int32_t>(FechaHoy);
        if (paso == PasoFormulario::Fisica) {
            Fisica = f_.Fisica;
            Lag = f_.Lag;
        }
    }
    // The car step hands the recording drive's frames and its end to the editor.
    void AnotarFotogramaIA(const std::string& fotograma) override {
        if (AnotarIA) AnotarIA(fotograma);
    }
    void GrabarIA() override {
        if (PedirIA) PedirIA();
    }
    std::function<void(const std::string&)> AnotarIA;
    std::function<void()> PedirIA;

    // A car of the game is gone, however it went (expelled, lost, left,
    // retired, the game ended): the form's driver was that car, it is the
    // profile's car again (the garage shows that one when it refreshes).
    void OlvidarCoche(TCoche& coche) override {
        SesionRed::OlvidarCoche(coche);
        if (f_.CocheJugador == &coche) f_.CocheJugador = f_.CochePerfil;
    }
    // The garage reads the circuit in play from the form.
    void CircuitoCambiado() override { f_.CircuitoEnJuego = CircuitoEscribible(); }
    // The garage's grid table follows the session: the race start, the cars
    // taken out, a bot placed, every lap (it draws only while it shows).
    void MostrarParrilla() override {
        if (TPaginaBox* box = GarajeHecho(); box && &box->Sesion == this) box->MostrarParrilla();
    }
    // A circuit without an AI lap took the bots off: the players page, to choose again.
    void IrAJugadores() override { f_.IrAJugadores(); }
    // The race button during a race asks before the race starts again.
    bool PreguntarReiniciarCarrera() override {
        return ::MostrarMensaje(Texto("m29"), ::Boton(3), "", ::Boton(4)) == 1;
    }
    // A time trial hosted and published online refreshes its entry in the
    // web game list (nothing when it is not published).
    void PublicarPartida(bool nueva) override {
        if (f_.Acciones.PublicarPartida) f_.Acciones.PublicarPartida(nueva);
    }
    // A dedicated server's console hears of the race's end.
    bool SiguienteEventoConsola() override {
        if (!F_Server) return false;
        F_Server->CarreraTerminada();
        return true;
    }

    plat::Surface Superficie;
    std::unique_ptr<PintorCarrera> Pintor;
    RecursosInformacion Informacion;

private:
    // The records as the program keeps them, with the session's own drive and date.
    ContextoMenus ContextoRecordsSesion() const {
        ContextoMenus ctx = ContextoRecords(f_);
        ctx.GrabandoIA = ctx.GrabandoIA || GrabandoIA;
        return ctx;
    }
    EntornoRecords EntornoRecordsSesion() const {
        EntornoRecords records = EntornoRecordsPrincipal(f_);
        records.FechaHoy = FechaHoy;
        return records;
    }
    TRanurasSonido* Efectos() const {
        if (!f_.SonidosActivos || ::EsServidorDedicado || f_.MinimizadoEnBandeja) return nullptr;
        return f_.ListaSonidos.Mezclador();
    }
    PintorCarrera::EstadoRedTecnico EstadoRedTecnico() const {
        PintorCarrera::EstadoRedTecnico e;
        e.Activo = Canal.Activo() && Conexion.EquipoPropio;
        e.EsServidor = Conexion.EsServidor;
        e.Lapso = Conexion.EsServidor ? Conexion.LapsoEnviado : Conexion.LapsoRecibido;
        e.Ping = Conexion.EquipoServidor ? Conexion.EquipoServidor->Ping : 0;
        e.UDP = ::UDPEnUso(Conexion);
        return e;
    }

    TF_Principal& f_;

    // The wiring check's other half: every virtual default of the session
    // named as given a body is given one here or in a class between.
    [[maybe_unused]] static void ComprobarVirtuales();
};

void SesionEnPantalla::ComprobarVirtuales() {
#define BRAKKON_CON_CUERPO(Base, metodo)                                                                    \
    static_assert(!std::is_same_v<ClaseDelMiembro<decltype(&SesionEnPantalla::metodo)>, Base>,             \
                  #Base "::" #metodo " is named as given a body, but the program's session leaves it empty");
#define BRAKKON_VACIO(Base, metodo)                                                                         \
    static_assert(std::is_same_v<ClaseDelMiembro<decltype(&SesionEnPantalla::metodo)>, Base>,              \
                  #Base "::" #metodo " is named as left empty, but the program's session gives it a body");
    VIRTUALES_SESION_CON_CUERPO(BRAKKON_CON_CUERPO)
    VIRTUALES_SESION_VACIOS(BRAKKON_VACIO)
#undef BRAKKON_CON_CUERPO
#undef BRAKKON_VACIO
}

// What the cars' resource loading asks of the program: whether the race
// screen shows (a car made then, or whose picture comes then, is loaded in
// full when it is left) and the picture of a remote car from its owner.
class RecursosPrograma : public ServiciosRecursos {
public:
    explicit RecursosPrograma(TF_Principal& f) : f_(f) {}
    bool PaginaCarrera() const override { return f_.SesionJuego && f_.SesionJuego->EnPantallaCarrera; }
    void PedirImagen(TCoche& coche) override {
        if (auto* red = dynamic_cast<SesionRed*>(f_.SesionJuego.get())) red->Partida.SolicitarImagen(coche);
    }

private:
    TF_Principal& f_;
};

}  // namespace

void EnlazarPantallaCarrera(TF_Principal& f) {
    // One per main form; the form's cars read it while they live.
    static std::unique_ptr<RecursosPrograma> recursos;
    recursos = std::make_unique<RecursosPrograma>(f);
    f.EntornoCoches.Recursos = recursos.get();
    FabricaSesion = [](TF_Principal& forma) -> std::shared_ptr<SesionPrincipal> {
        auto s = std::make_shared<SesionEnPantalla>(forma, *forma.CircuitoActual);
        // The game protocol's hooks hold from the start: an offline race
        // shows its notices and chat lines through them too.
        s->Configuracion = forma.IniConfiguracion.get();
        EnlazarSesionRed(forma, *s);
        EnlazarAvisosPartida(forma, *s);
        return s;
    };
    // The results report names what the weekend's session keeps beside its cars.
    ExtrasInformePrograma() = [](TF_Principal& forma, TExtrasInforme& x) {
        if (!forma.SesionJuego) return;
        const SesionPrincipal& s = *forma.SesionJuego;
        x.FinCarrera = s.FinCarrera;
        x.Circuito = s.NombreCircuitoCarrera();
        x.VueltaRapidaPracticas = s.VueltaRapidaPracticas;
        x.VueltaRapidaClasificacion = s.VueltaRapidaClasificacion;
    };
    ColocarCajaCarrera(f);
}

bool EntregarGrabacionIA(SesionPrincipal& sesion, std::function<void(const std::string&)> anotar,
                         std::function<void()> pedir) {
    auto* s = dynamic_cast<SesionEnPantalla*>(&sesion);
    if (!s) return false;
    s->AnotarIA = std::move(anotar);
    s->PedirIA = std::move(pedir);
    return true;
}

void ColocarCajaCarrera(TF_Principal& f) {
    plat::TDisplayBox* caja = f.DXDrawControl;
    if (!caja || !f.ts_pista) return;
    // The race surface covers the form's client area, wherever the race
    // page lies (the page control stands a few pixels off the form's corner).
    caja->SetParent(f.ts_pista);
    const plat::TPoint pagina = f.ts_pista->ClientOrigin(), forma = f.ClientOrigin();
    caja->SetBounds(forma.X - pagina.X, forma.Y - pagina.Y, f.ClientWidth(), f.ClientHeight());
    caja->SetVisible(true);
}

void PrepararDisenoCarrera(TF_Principal& f) {
    ColocarCajaCarrera(f);
    if (!f.SesionJuego) return;
    SesionPrincipal& s = *f.SesionJuego;
    SuperficieOSD sup;
    sup.Ancho = s.AnchoVista, sup.Alto = s.AltoVista;
    sup.EscalaX = s.AnchoVista / 1024.0, sup.EscalaY = s.AltoVista / 768.0;
    sup.AnchoMapa = s.Mapa.Width(), sup.AltoMapa = s.Mapa.Height();
    DisenoOSD d;
    if (f.Skin && f.Skin->IniSkin) LeerDisenoOSD(*f.Skin->IniSkin, sup, d);
    s.Pantalla.Diseno.MapaX = d.Mapa.X, s.Pantalla.Diseno.MapaY = d.Mapa.Y;
    s.Pantalla.Diseno.LogoX = d.LogoX, s.Pantalla.Diseno.LogoY = d.LogoY;
}
