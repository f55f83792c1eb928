#include "app/enlace/acciones_menus.h"

#include <string>
#include <utility>
#include <vector>

#include "app/enlace/estado_red_forma.h"
#include "app/enlace/sin_efecto.h"
#include "engine/sprites/funciones_imagen.h"
#include "lang/textos_idioma.h"
#include "menus/campeonatos.h"
#include "menus/conexion_jugador.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "shell/conexion_red.h"
#include "shell/f_campeonatos.h"
#include "shell/mensaje.h"
#include "engine/comun/direcciones_web.h"
#include "engine/vueltas/repeticion.h"
#include "lang/estado_idioma.h"
#include "net/juego/sesion_red.h"
#include "shell/f_crear_partida.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/dialogos_cuenta.h"
#include "web/estado_campeonato.h"
#include "web/f_web.h"
#include "web/principal_web.h"
#include "web/servicios_web.h"
#include "web/union_partida.h"

namespace {

// "scheme://host/" of an address ("" when it has no host).
std::string RaizHost(const std::string& direccion) {
    const size_t esquema = direccion.find("://");
    if (esquema == std::string::npos) return {};
    const size_t barra = direccion.find('/', esquema + 3);
    return (barra == std::string::npos ? direccion : direccion.substr(0, barra)) + "/";
}

void EnlazarTeclasPista(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.PararRepeticion = [] {
        if (RepeticionActual) RepeticionActual->Detenida = true;
    };
    f.Acciones.CambiarCocheCamara = [forma](bool siguiente) {
        if (forma->SesionJuego) forma->SesionJuego->CambiarCocheCamara(siguiente);
    };
    f.Acciones.MostrarNombresPilotos = [forma](int ms) {
        if (forma->SesionJuego) forma->SesionJuego->MostrarNombresPilotos(ms);
    };
    f.Acciones.MostrarComparacion = [forma](int posicion) {
        if (forma->SesionJuego) forma->SesionJuego->MostrarComparacion(posicion);
    };
}

void EnlazarRed(TF_Principal& f) {
    TF_Principal* forma = &f;
    // Leaves a game still open and shows "not connected" (also at start-up,
    // with no game at all).
    f.Acciones.Desconectar = [forma] {
        auto* red = dynamic_cast<SesionRed*>(forma->SesionJuego.get());
        if (red && red->Canal.Activo()) red->Desconectar();
        MostrarEstadoConexion(*forma, red);
    };
    // A typed chat line speaks for a car of this program: the driver on
    // display, else the first local human, else the first local car (a
    // program that brought only bots still talks).
    f.Acciones.EnviarLineaChat = [forma](const std::string& texto) {
        auto* red = dynamic_cast<SesionRed*>(forma->SesionJuego.get());
        if (!red) return;
        const TCoche* coche = nullptr;
        for (const TCoche* c : red->ListaCoches) {
            if (!c->Local) continue;
            if (c == forma->CocheJugador) {
                coche = c;
                break;
            }
            if (!coche || (coche->Bot && !c->Bot)) coche = c;
        }
        red->Partida.EnviarLineaChat(coche ? coche->IDCoche : 0, texto);
    };
    // An unreachable port is known only from a reply saying so; no reply
    // lets the game be published.
    f.Acciones.ComprobarPuerto = [] {
        const std::string puerto = F_CrearPartida ? F_CrearPartida->te_Puerto->Text() : std::string("6500");
        TClienteWeb cliente = ClienteWebPrograma();
        return PublicacionWeb().ComprobarPuerto(puerto, cliente, ServiciosWebPrograma()) != TPuertoAccesible::No;
    };
}

void EnlazarWeb(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.BorrarJugadorWeb = [](const std::string& nombre, const std::string& contrasenya) {
        TClienteWeb cliente = ClienteWebPrograma();
        return cliente.Pedir(TPeticionWeb::BorrarJugador,
                             {{"Jugador", nombre}, {"Contrasenya", contrasenya}, {"Lng", CodigoIdioma}});
    };
    // The console's results: the report just written in a page window of
    // its own, or in a championship the standings on the service's site.
    f.Acciones.MostrarResultados = [forma] {
        TPaginaWeb pagina;
        pagina.Direccion = DireccionLocal("Resultados/temporal.html");
        if (forma->ModoJuego == 2) {
            const std::string raiz = RaizHost(ClienteWebPrograma().Base());
            if (!raiz.empty())
                pagina.Direccion = raiz + "clasificacion.php?Codigo=" + EscaparValorUrl(forma->CodigoCampeonato) +
                                   "&Carrera=" + std::to_string(forma->NumeroCarrera) + "#campeonato_pilotos&publi=n";
        }
        AbrirPaginaWeb(pagina);
    };
    // A championship race of an outside account service: its dialog and check.
    f.Acciones.ValidarUsuarioWeb = [forma](const std::string& texto, const std::string& registro,
                                           const std::string& validacion, const std::string& aviso,
                                           const std::string& resultados, bool claveMD5) {
        TEstadoSulka& e = EstadoCampeonato();
        e.EventoSulka = false;
        e.ModoPrueba = "R";
        e.NickSulka.clear(), e.URLAvisoPiloto.clear(), e.URLResultados2.clear();
        forma->NickSulka.clear(), forma->URLAvisoPiloto.clear();
        forma->ModoPrueba = "R";
        const auto cuenta = PedirCuentaExterna(texto, registro);
        if (!cuenta) return false;
        TClienteWeb cliente = ClienteWebPrograma();
        std::string nick;
        if (!ValidarUsuarioWeb(*cuenta, validacion, claveMD5, cliente, ServiciosWebPrograma(), nick)) return false;
        e.NickSulka = forma->NickSulka = nick;
        e.URLAvisoPiloto = forma->URLAvisoPiloto = aviso;
        e.URLResultados2 = resultados;
        return true;
    };
    f.Acciones.AbrirEnSistema = [](const std::string& direccion) { AbrirEnSistema(direccion); };
}

// What the form keeps of itself in the configuration, and the joystick.
void EnlazarForma(TF_Principal& f) {
    TF_Principal* forma = &f;
    // The profile on display (none: nothing is written).
    f.NombreJugadorActual = [forma] { return forma->CocheJugador ? forma->CocheJugador->Nombre : std::string(); };
    // The circuit in play, by its folder, as the catalogue chooses it at the next start.
    f.NombreCircuitoActual = [forma] {
        const TCircuito* c = forma->CircuitoDeSesion();
        return c ? c->Directorio : std::string();
    };
    // The frame tick reads IndiceJoystick on every frame: there is no device to switch.
    f.AplicarJoystick = SinEfecto<void, int>;
}

// The pages' seams that reach the garage, the voice chat, the championships
// and the roster's login.
void EnlazarServicios(TF_Principal& f) {
    TF_Principal* forma = &f;
    TSeamsCampeonatos& c = f.Campeonatos;
    c.CargarSetUpCircuito = [](bool bloqueados) {
        if (TPaginaBox* box = GarajeHecho()) box->CargarSetUpCircuito(bloqueados);
    };
    c.ActualizarControlesSetUp = [forma] {
        if (TPaginaBox* box = GarajeHecho())
            box->ActualizarControlesSetUp(forma->bcb_gasolina->Checked(), forma->bcb_ruedas->Checked());
    };
    f.Acciones.MostrarTeamSpeak = [] { sb_tsClick(); };
    TGanchosTeamSpeak& voz = GanchosTeamSpeak();
    voz.EsAnfitrionActivo = [forma] {
        return forma->ConexionRed && forma->ConexionRed->Activa() && forma->ConexionRed->EsServidor();
    };
    voz.EnviarOpcionesPartida = [forma] {
        if (forma->SesionJuego) forma->SesionJuego->EnviarOpcionesPartida(false);
    };
    ServiciosCampeonato& campeonatos = ServiciosCampeonatoActuales();
    campeonatos.PedirLista = [] {
        TClienteWeb cliente = ClienteWebPrograma();
        return cliente.Pedir(TPeticionWeb::LeerCampeonatos, {{"VerZVK", "112"}, {"Lng", CodigoIdioma}, {"SVer", "C"}});
    };
    // The dialog lists the championships and the coming races of the one chosen.
    campeonatos.Elegir = [](const std::vector<TCampeonatos>& lista, int& campeonato, int& carrera) {
        if (!F_Campeonatos || lista.empty()) return false;
        std::vector<TCampeonatos> copia = lista;
        F_Campeonatos->ListaCampeonatos = &copia;
        F_Campeonatos->CampeonatoActual = nullptr;
        F_Campeonatos->CarreraActual = nullptr;
        const bool aceptado = F_Campeonatos->ShowModal() == plat::mrOk;
        const TCampeonatos* elegido = F_Campeonatos->CampeonatoActual;
        const TCarrerasCampeonatos* elegida = F_Campeonatos->CarreraActual;
        F_Campeonatos->ListaCampeonatos = nullptr;
        F_Campeonatos->CampeonatoActual = nullptr;
        F_Campeonatos->CarreraActual = nullptr;
        if (!aceptado || !elegido || !elegida) return false;
        campeonato = static_cast<int>(elegido - copia.data());
        carrera = static_cast<int>(elegida - elegido->Carreras.data());
        return true;
    };
    ServiciosConexion& roster = ServiciosConexionActuales();
    roster.PedirConexion = [](const std::vector<std::pair<std::string, std::string>>& pares) {
        TClienteWeb cliente = ClienteWebPrograma();
        return cliente.Pedir(TPeticionWeb::ConectarJugador, pares);
    };
    // The picture routines end the program as every fatal error does.
    ServiciosImagen& imagenes = Servicios();
    imagenes.SalirConError = [](const std::string& texto) { SalirConError(texto); };
    imagenes.TextoFicheroNoEncontrado = [] { return Mensaje("m97"); };
}

}  // namespace

void EnlazarAcciones(TF_Principal& f) {
    EnlazarTeclasPista(f);
    EnlazarRed(f);
    EnlazarWeb(f);
    EnlazarForma(f);
    EnlazarServicios(f);
}

void EnlazarAvisosPartida(TF_Principal& f, SesionRed& red) {
    TF_Principal* forma = &f;
    SesionRed* sesion = &red;
    red.Partida.ReproducirEfecto = [sesion](int efecto) { sesion->ReproducirEfecto(efecto); };
    red.Partida.PeticionWeb = [](const std::string& ruta) {
        TClienteWeb cliente = ClienteWebPrograma();
        return cliente.Pedir(TPeticionWeb::LinkCircuito, {}, cliente.Base() + ruta);
    };
    // The host's circuit is not installed here: its download, and the
    // program closes as the browser takes over.
    red.Partida.OfrecerDescarga = [forma, sesion](const std::string& enlace) {
        if (MostrarMensaje(Mensaje("m47b"), Boton(3), "", Boton(4)) != 1) return false;
        if (forma->CocheJugador) sesion->Partida.EnviarLineaChat(forma->CocheJugador->IDCoche, Mensaje("m11"));
        MostrarEspera(Mensaje("m144"));
        AbrirEnNavegador(enlace);
        forma->Close();
        return true;
    };
}
