#include "app/enlace/enlazar_subsistemas.h"

#include "app/enlace/acciones_menus.h"
#include "app/enlace/campeonatos_menus.h"
#include "app/enlace/consola_servidor_menus.h"
#include "app/enlace/editor_menus.h"
#include "app/enlace/pantalla_carrera_menus.h"
#include "app/enlace/partida_red_menus.h"
#include "app/enlace/perfil_nuevo_menus.h"
#include "app/enlace/records_menus.h"
#include "app/enlace/roster_red_menus.h"

#include <memory>
#include <string>

#include "engine/coche/sonidos_mezclador.h"
#include "engine/comun/avisos.h"
#include "menus/catalogos.h"
#include "menus/dialogos_menus.h"
#include "web/dialogos_campeonatos.h"
#include "web/instalar_web.h"
#include "web/principal_web.h"
#include "menus/garaje_programa.h"
#include "menus/paginas_principal.h"
#include "race/sesion/sesion_principal.h"
#include "menus/sonidos_menus.h"
#include "platform/core/paths.h"
#include "platform/sound/audio_device.h"
#include "platform/sound/mixer.h"
#include "shell/estado_programa.h"
#include "shell/inicio.h"
#include "shell/lista_sonidos.h"
#include "shell/musica_juego.h"
#include "shell/principal.h"

namespace {

// The main wave list in the process mixer: the form's named slots, and the
// cues the sound loader fills by name.
class RanurasMezclador : public TRanurasSonido, public ListaEfectos {
public:
    RanurasMezclador() : lista_(plat::AudioDevice::Mixer()) {}
    void CrearRanura(const std::string& nombre) override {
        if (lista_.IndexOf(nombre) < 0) lista_.Add(nombre);
    }
    void Detener(int indice) override { lista_.Stop(indice); }
    void Volumen(int indice, int centesimas) override { lista_.SetVolume(indice, centesimas); }
    void Reproducir(int indice) override { lista_.Play(indice); }
    bool Sonando(int indice) const override { return lista_.Playing(indice); }
    bool Cargar(const std::string& nombre, const std::string& ruta, bool bucle, int maximo,
                int volumenCentesimas) override {
        int i = lista_.IndexOf(nombre);
        if (i < 0) i = lista_.Add(nombre);
        const auto fichero = plat::Base().Find(ruta);
        if (!fichero || !lista_.Load(i, *fichero, bucle, maximo)) return false;
        lista_.SetVolume(i, volumenCentesimas);
        return true;
    }

private:
    plat::WaveList lista_;
};

// The notices of the menus, the race and the editor (a profile that cannot
// be written, a damaged ghost lap) are the main form's message box.
class AvisosPrincipal : public TAvisos {
public:
    int MostrarMensaje(const std::string& texto, const std::string& b1, const std::string& b2,
                       const std::string& b3) override {
        return F_Principal ? F_Principal->Avisos().MostrarMensaje(texto, b1, b2, b3) : 0;
    }
};

// What the bindings own for the main form's life (the form's seams hold it).
struct Subsistemas {
    ~Subsistemas() {
        musica.reset();
        if (dispositivoAbierto) plat::AudioDevice::Close();
    }
    bool dispositivoAbierto = false;
    RanurasMezclador ranuras;
    std::unique_ptr<TQNBSonido> musica;
    Catalogos catalogos;
};

// A fatal catalogue (no circuit, a cue that does not load) ends the start.
void Salir(const std::string& texto) { AbortarInicio(texto); }

ContextoMenus Contexto(const Catalogos& cat) {
    ContextoMenus ctx;
    ctx.ServidorDedicado = EsServidorDedicado;
    ctx.Avisos = AvisosActuales();
    ctx.CategoriaBots = cat.CategoriaBots();
    return ctx;
}

ConfiguracionCatalogos Configuracion(const TF_Principal& f) {
    ConfiguracionCatalogos cfg;
    cfg.Ini = f.IniConfiguracion.get();
    cfg.SufijoInstancia = f.SufijoInstancia;
    return cfg;
}

void CargarCatalogos(TF_Principal& f, Catalogos& cat) {
    ContextoMenus ctx = Contexto(cat);
    const ConfiguracionCatalogos cfg = Configuracion(f);
    CargarIndiceCircuitos(cat, ctx, cfg, std::string(), Salir);
    CargarCoches(cat, ctx);
    CargarMecanicos(cat, ctx);
    CargarBanderas(cat, ctx, nullptr);
    if (f.CocheJugador) CargarJugadores(cat, ctx, cfg, *f.CocheJugador);
    CargarCategoriasBots(cat, ctx, cfg);
    ctx.CategoriaBots = cat.CategoriaBots();
    CargarBots(cat, ctx);
    f.ListaCircuitos = cat.NombresCircuitos;
    f.ListaCarpetasCircuitos = cat.ListaCircuitos;
    f.CircuitosSeleccionados = cat.CircuitosElegidos;
    f.ListaImagenesCoches = cat.ListaImagenesCoches;
    f.ListaMecanicos = cat.ListaMecanicos;
    f.ListaPaises = cat.ListaPaises;
    f.ListaJugadores = cat.ListaPerfilesJugadores;
    f.JugadoresSeleccionados = cat.JugadoresElegidos;
    f.ListaBots = cat.ListaPerfilesBots;
    f.BotsSeleccionados = cat.BotsElegidos;
}

}  // namespace

void EnlazarSubsistemas(TF_Principal& f) {
    static AvisosPrincipal avisos;
    FijarAvisos(&avisos);
    auto s = std::make_shared<Subsistemas>();
    TF_Principal* forma = &f;
    EnlazarGaraje(f);
    f.ListaSonidos.Enlazar(&s->ranuras);
    EnlazarRepeticiones(f);
    f.Acciones.IniciarSonido = [s, forma] {
        s->dispositivoAbierto = s->dispositivoAbierto || plat::AudioDevice::Open();
        forma->EntornoCoches.CrearSonidos = FabricaSonidosMezclador(plat::Base());
    };
    f.Acciones.IniciarMusica = [s](bool musica, int volumen) {
        s->musica = CrearReproductorMusica(musica, volumen);
    };
    f.Acciones.DetenerMusica = [s] { s->musica.reset(); };
    f.Acciones.ReproductorMusica = [s] { return s->musica.get(); };
    f.Acciones.CargarCatalogos = [s, forma] {
        CargarCatalogos(*forma, s->catalogos);
        // The cues (nothing on a dedicated server).
        CargarSonidos(s->catalogos, s->ranuras, Contexto(s->catalogos), Configuracion(*forma), Salir);
    };
    // The language's voices go into the same list (nothing on a dedicated server).
    f.Acciones.CargarSonido = [s, forma](const std::string& cue, const std::string& fichero,
                                         const std::string& defecto, int32_t volumen, bool bucle) {
        ::CargarSonido(s->ranuras, Contexto(s->catalogos), cue, fichero, bucle, volumen, forma->VolumenGeneral, defecto,
                       Salir);
    };
    f.Acciones.CargarJugadores = [s, forma] {
        if (!forma->CocheJugador) return;
        CargarJugadores(s->catalogos, Contexto(s->catalogos), Configuracion(*forma), *forma->CocheJugador);
        forma->ListaJugadores = s->catalogos.ListaPerfilesJugadores;
        forma->JugadoresSeleccionados = s->catalogos.JugadoresElegidos;
    };
    f.Acciones.CargarBots = [s, forma] {
        CargarBots(s->catalogos, Contexto(s->catalogos));
        forma->ListaBots = s->catalogos.ListaPerfilesBots;
        forma->BotsSeleccionados = s->catalogos.BotsElegidos;
    };
    // The menu pages, before the creation lays their controls out.
    f.CatalogosMenus = &s->catalogos;
    CrearPaginasMenu(f);
    EnlazarPantallaCarrera(f);
    EnlazarPartidaRed(f);
    EnlazarRosterRed(f);
    EnlazarEditor(f);
    EnlazarConsolaServidor(f);
    EnlazarCampeonatos(f);
    EnlazarRecords(f);
    EnlazarPerfilNuevo(f);
    EnlazarAcciones(f);
    if (!f.Acciones.EntrarEnPista)
        f.Acciones.EntrarEnPista = [forma](bool uniendose) {
            if (!forma->SesionJuego) return;
            forma->LiberarMemoria();
            PrepararDisenoCarrera(*forma);
            // A car joining a session under way (practice, qualifying, a race
            // already started) leaves from its pit box; at a race's start it
            // lines up on the grid for the lights.
            forma->SesionJuego->EntrarEnPista(uniendose);
            forma->MostrarPagina(forma->ts_pista);
        };
    if (!f.Acciones.SalirDePista)
        f.Acciones.SalirDePista = [forma] {
            // The race screen's own leave shows the garage (Esc: the local cars back to their boxes).
            if (forma->SesionJuego) forma->SesionJuego->SalirDePista(false, true, false, true);
            if (!forma->PageControl || forma->PageControl->ActivePage() != forma->ts_Box) forma->IrABox();
        };
    // The frame tick drives the weekend's session; the music's fades and
    // track ends are followed once a frame.
    f.ConectarTickSesion();
    auto previo = f.DXTimer.OnTimer;
    f.DXTimer.OnTimer = [s, previo, forma](TCustomDXTimer& t, int lag) {
        if (previo) previo(t, lag);
        if (s->musica) s->musica->ActualizarMusica();
        // A session that starts or ends while the garage shows moves its mark there.
        if (forma->PageControl && forma->PageControl->ActivePage() == forma->ts_Box) MarcarSesionGaraje(*forma);
    };
}

void EnlazarAlArrancar() { AlCrearPrincipal = [](TF_Principal& f) { EnlazarSubsistemas(f); }; }
