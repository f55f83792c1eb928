/*
 * Takes the player from a list of events to a game set up for one of them, through a chain of
 * steps that can each end the flow. AbrirCampeonatosSulka reads the list, lets the player choose,
 * registers the account, finds the circuit and only then writes the event into the shared state
 * and hands a TPartidaSulka to PrepararPartida. Every early end goes through Abandonar, which
 * undoes the mode change made at the start. EnviarCuentaSulka and BorrarFantasmasSulka can also be
 * called from outside this flow.
 */
#include "web/flujo_sulka.h"

#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "web/cabecera_web.h"
#include "web/cliente_web.h"
#include "web/gramatica_web.h"
#include "web/textos_web.h"

namespace {

void Avisar(const TEntornoSulka& e, const std::string& texto) {
    if (e.Servicios.Mensaje) e.Servicios.Mensaje(texto, "", Boton(1), "");
}
void Espera(const TEntornoSulka& e, const std::string& texto) {
    if (e.Servicios.MostrarEspera) e.Servicios.MostrarEspera(texto);
}
void FinEspera(const TEntornoSulka& e) {
    if (e.Servicios.OcultarEspera) e.Servicios.OcultarEspera();
}

// Back to race mode with no event half set.
template <class R>
R Abandonar(TEntornoSulka& e, TEstadoSulka& estado, R fin) {
    // The state is cleared before ModoCarrera runs, so that callback finds no event set. `fin`
    // comes straight back, which lets a caller clean up and return in one statement.
    OlvidarEventoSulka(estado);
    FinEspera(e);
    if (e.ModoCarrera) e.ModoCarrera();
    return fin;
}

// Gives the text between the first two occurrences of one mark, or "" when either is absent. For
// "x$$abc$$y" and "$$", a is 1 and b is 6, so three characters are taken from position 3.
std::string EntreMarcas(const std::string& texto, std::string_view marca) {
    const size_t a = texto.find(marca);
    if (a == std::string::npos) return "";
    const size_t b = texto.find(marca, a + marca.size());
    if (b == std::string::npos) return "";
    return texto.substr(a + marca.size(), b - a - marca.size());
}

// The event list of the day; empty (with its message said) when none.
std::vector<TCampeonatosSulka> LeerLista(TEntornoSulka& e, TClienteWeb& cliente) {
    Espera(e, Mensaje("m300"));
    std::string r = cliente.Pedir(TPeticionWeb::LeerCampeonatosSulka,
                                  {{"VerZVK", "112"}, {"Lng", e.CodigoIdioma}, {"SVer", "C"}});
    if (r.empty()) {
        FinEspera(e);
        Avisar(e, Mensaje("m301"));
        return {};
    }
    if (r.find("@@") != std::string::npos) ProcesarCabeceraWeb(EntreMarcas(r, "@@"), false, e.Servicios);
    if (const size_t fin = r.find("FFIINN"); fin != std::string::npos) r.resize(fin);
    // The list is sought after the cut at "FFIINN", so a closing "$$" beyond that point does not
    // count and the list is then taken as empty.
    const std::string texto = EntreMarcas(r, "$$");
    std::vector<TCampeonatosSulka> lista;
    if (!texto.empty())
        lista = LeerCampeonatosSulka(texto, [&e](const std::string& aviso) { Avisar(e, aviso); });
    FinEspera(e);
    if (lista.empty()) Avisar(e, Mensaje("m302"));
    return lista;
}

int BuscarCircuito(const std::vector<std::string>& circuitos, const std::string& carpeta) {
    for (size_t i = 0; i < circuitos.size(); ++i)
        if (rtl::SameText(circuitos[i], carpeta)) return static_cast<int>(i);
    return -1;
}

// The circuit is missing: say so and offer its download when the service
// has one. True when the download was started (the program then closes).
bool OfrecerDescarga(TEntornoSulka& e, TClienteWeb& cliente, const std::string& carpeta) {
    const std::string r = cliente.Pedir(TPeticionWeb::LinkCircuitoSulka, {{"Circuito", carpeta}});
    const std::string texto = Mensaje("m10a") + "\"" + carpeta + "\" " + Mensaje("m10b");
    // A "[" in the reply is the sign that a link is offered; without it the player is only told
    // that the circuit is missing.
    if (r.find('[') == std::string::npos) {
        Avisar(e, texto);
        return false;
    }
    // Only answer 1 goes on. Without a message callback nobody can agree, so no download starts.
    if (!e.Servicios.Mensaje || e.Servicios.Mensaje(texto + "\r" + Mensaje("m10c"), Boton(3), "", Boton(4)) != 1)
        return false;
    const std::string enlace = EnlaceWeb(r);
    // Only a web address goes to the user's browser, never a file or a program.
    if (!EnlaceAbrible(enlace)) return false;
    Espera(e, Mensaje("m144"));
    if (e.Servicios.AbrirEnlace) e.Servicios.AbrirEnlace(enlace);
    if (e.Servicios.CerrarPrograma) e.Servicios.CerrarPrograma();
    return true;
}

}  // namespace

std::string EnviarCuentaSulka(TClienteWeb& cliente, const TCampeonatosSulka& evento, const std::string& usuario,
                              const std::string& clave) {
    // Only a web address is posted to; the password never goes in it.
    if (!EnlaceAbrible(evento.URLValidacion)) return "";
    return cliente.EnviarFormulario(evento.URLValidacion, FormularioCuentaSulka(usuario, clave), 20000);
}

void BorrarFantasmasSulka(const plat::BaseFolder& base, const std::string& circuito, const std::string& usuario) {
    const std::string carpeta = "VueltasFantasma/" + circuito;
    // For user "ana" and circuit "Monza" the names are "ana-Monza-HOY.zip" and
    // "ana-Monza-SEMANA.zip". The folder is listed instead of deleting by the built name, so a
    // file spelt "ANA-monza-hoy.zip" is found and deleted under its own spelling.
    for (const char* cola : {"-HOY.zip", "-SEMANA.zip"}) {
        const std::string nombre = usuario + "-" + circuito + cola;
        for (const auto& f : base.ListFiles(carpeta, "*.zip"))
            if (rtl::SameText(f, nombre)) base.DeleteFile(carpeta + "/" + f);
    }
}

TFinSulka AbrirCampeonatosSulka(TEntornoSulka& e, TEstadoSulka& estado, TClienteWeb& cliente) {
    if (e.ModoCampeonato) e.ModoCampeonato();
    std::vector<TCampeonatosSulka> lista = LeerLista(e, cliente);
    if (lista.empty()) return Abandonar(e, estado, TFinSulka::SinLista);

    while (e.Ocupado && e.Ocupado())
        if (e.ProcesarMensajes) e.ProcesarMensajes();
    const TCampeonatosSulka* evento = nullptr;
    std::string usuario, nick;
    // The account name is checked here because it goes into the registration request and later
    // into the ghost file names.
    if (!e.ElegirEvento || !e.ElegirEvento(lista, evento, usuario, nick) || !evento || !NombreCuentaValido(usuario))
        return Abandonar(e, estado, TFinSulka::Cancelado);

    Espera(e, Mensaje("m304"));
    const std::string r = cliente.Pedir(
        TPeticionWeb::RegistrarUsuarioSulka,
        {{"NIL", nick}, {"Nom", rtl::UpperCase(usuario)}, {"Cam", evento->Codigo}, {"Car", std::to_string(evento->Carrera)}});
    FinEspera(e);
    const TRespuestaRegistroSulka registro = LeerRegistroSulka(r, evento->Nombre);
    // The service's message is shown whatever the outcome, so it can accompany a successful
    // registration as well as a refusal.
    if (!registro.Mensaje.empty()) Avisar(e, registro.Mensaje);
    if (registro.Resultado != TRegistroSulka::Registrado) return Abandonar(e, estado, TFinSulka::SinRegistro);

    // The match ignores case, so from here on the catalogue's spelling, e.Circuitos[indice], names
    // the ghost folder and not the event's.
    const int indice = BuscarCircuito(e.Circuitos, evento->Circuito);
    if (indice < 0) {
        const bool descarga = OfrecerDescarga(e, cliente, evento->Circuito);
        return Abandonar(e, estado, descarga ? TFinSulka::Descarga : TFinSulka::SinCircuito);
    }
    // The ghost laps of the day and week belong to the free game, not to the event.
    if (e.Base) BorrarFantasmasSulka(*e.Base, e.Circuitos[indice], usuario);

    // The state is written after the last step that can end in Abandonar; moving it up would set
    // an event for a game that may not start.
    AplicarEventoSulka(estado, *evento, nick, registro.Record);
    TPartidaSulka p;
    // The list of events is local to this call, so a pointer into it is good only until the
    // function returns: PrepararPartida must not keep it.
    p.Evento = evento;
    p.IndiceCircuito = indice;
    p.PrimerCircuitoVisible = indice - 2;
    // With 10 circuits, index 1 gives -1 and wraps to 9, while index 5 simply gives 3.
    if (p.PrimerCircuitoVisible < 0) p.PrimerCircuitoVisible += static_cast<int>(e.Circuitos.size());
    p.Limites = LimitesSesionSulka(evento->LimitesSetUp, p.SetUpsBloqueados);
    p.Contrarreloj = evento->Modo != "R";
    p.Jugador = rtl::UpperCase(usuario);
    p.Nick = nick;
    if (e.PrepararPartida) e.PrepararPartida(p);
    FinEspera(e);
    return TFinSulka::Preparado;
}
