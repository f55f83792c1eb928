#include "web/subidas_principal.h"

#include <memory>

#include "engine/circuito/circuito.h"
#include "engine/comun/colores.h"
#include "engine/coche/coche.h"
#include "lang/estado_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/control.h"
#include "shell/principal.h"
#include "shell/qnb_sonido.h"
#include "web/estado_campeonato.h"
#include "web/f_web.h"
#include "web/informe_sesion.h"
#include "web/ordenes_web.h"
#include "web/principal_web.h"

using namespace plat;

TPerfilSubida PerfilSubida(const TCoche& coche) {
    const DatosPerfil& d = coche.Perfil;
    const TPerfilCircuito& c = d.Circuito;
    TPerfilSubida p;
    p.IDCoche = coche.IDCoche;
    p.Piloto = coche.Nombre;
    p.Pais = coche.Pais;
    p.Escuderia = coche.Escuderia;
    p.Contrasenya = d.Contrasenya;
    p.RegistradoWEB = d.RegistradoWEB;
    p.PublicarSetUps = d.PublicarSetUps;
    p.PublicarTraccion = d.PublicarTraccion;
    p.CambiosWeb = d.CambiosWeb;
    p.MejorTiempo = c.RecordMejor.Tiempo;
    p.FechaMejor = c.RecordMejor.Fecha;
    p.SetUpMejor = c.RecordMejor.Desgaste;
    p.TiempoSemana = c.RecordSemana.Tiempo;
    p.FechaSemana = c.RecordSemana.Fecha;
    p.SetUpSemana = c.RecordSemana.Desgaste;
    p.TiempoHoy = c.RecordHoy.Tiempo;
    p.VecesPole = c.VecesPole;
    p.VecesJugadas = c.VecesJugadas;
    p.VecesGanadas = c.VecesGanadas;
    p.VueltasDadas = c.VueltasDadas;
    p.SubidoAInternet = c.SubidoAInternet;
    p.PuntuacionCircuito = c.PuntuacionCircuito;
    return p;
}

void DevolverPerfil(const TPerfilSubida& p, TCoche& coche) {
    DatosPerfil& d = coche.Perfil;
    TPerfilCircuito& c = d.Circuito;
    const bool web = p.Contrasenya != d.Contrasenya || p.RegistradoWEB != d.RegistradoWEB ||
                     p.PublicarSetUps != d.PublicarSetUps || p.PublicarTraccion != d.PublicarTraccion;
    d.Contrasenya = p.Contrasenya;
    d.RegistradoWEB = coche.RegistradoWEB = p.RegistradoWEB;
    coche.Contrasenya = p.Contrasenya;
    d.PublicarSetUps = p.PublicarSetUps;
    d.PublicarTraccion = p.PublicarTraccion;
    d.CambiosWeb = d.CambiosWeb || p.CambiosWeb || web;
    c.RecordMejor.Tiempo = p.MejorTiempo;
    c.RecordSemana.Tiempo = p.TiempoSemana;
    c.RecordHoy.Tiempo = p.TiempoHoy;
    c.SubidoAInternet = p.SubidoAInternet;
    c.PuntuacionCircuito = static_cast<int16_t>(p.PuntuacionCircuito);
}

TCircuitoSubida CircuitoSubida(const TCircuito& circuito) {
    TCircuitoSubida c;
    c.Id = circuito.Directorio;
    c.Nombre = circuito.Nombre;
    c.Verificacion = circuito.CRC;
    c.Tipo = circuito.Tipo;
    c.Autor = circuito.Autor;
    c.Version = circuito.Version;
    c.RecordTiempo = circuito.TiempoVueltaRapida > 0 ? circuito.TiempoVueltaRapida : SinTiempo;
    c.RecordAutor = circuito.AutorVueltaRapida;
    return c;
}

TCarreraResultados& CarreraResultadosWeb() {
    static TCarreraResultados c;
    return c;
}

void LeerCarrera(const SesionCarrera& sesion, TCarreraResultados& c) {
    c.TipoSesion = sesion.TipoSesion;
    c.FaseCarrera = sesion.FaseCarrera;
    c.Coches.clear();
    for (const TCoche* coche : sesion.ListaCoches) {
        if (!coche) continue;
        // The service is told what the results report of the race shows.
        const TCocheInforme i = CocheInforme(*coche);
        TCocheResultado r;
        r.Piloto = rtl::UpperCase(coche->Nombre);
        r.Bot = coche->Bot;
        r.Estado = coche->EstadoRedCoche;
        r.Retirado = i.Retirado;
        r.MotivoRetirada = i.MotivoRetirada;
        r.TiempoTotal = i.TiempoTotal;
        r.TiempoReaccion = i.TiempoReaccion;
        r.MejorPractica = i.Practica.Vuelta;
        r.MejorClasificacion = i.Clasificacion.Vuelta;
        r.MejorCarrera = i.Carrera.Vuelta;
        r.Paradas = coche->ParadasBoxes;
        r.VueltasCarrera = static_cast<int32_t>(coche->ListaVueltasCarrera.size());
        r.NickSulka = coche->NickSulka;
        c.Coches.push_back(std::move(r));
    }
}

namespace {

void HabilitarBotones(TF_Principal& f, bool si) {
    for (const char* n : {"sb_SiguienteJugadores", "sb_AtrasJugadores", "sb_Crear", "sb_Borrar", "sb_SubirTiempos", "sb_Bots"})
        if (auto* c = dynamic_cast<TControl*>(f.FindComponent(n))) c->SetEnabled(si);
}

void ColorearBotones(TF_Principal& f) {
    auto color = [&f](const char* boton, const char* seccion, const char* clave) {
        auto* c = dynamic_cast<TControl*>(f.FindComponent(boton));
        if (!c) return;
        const std::string texto =
            f.Skin && f.Skin->IniSkin ? f.Skin->IniSkin->ReadString(seccion, clave, "FFFFFF") : std::string("FFFFFF");
        c->Font().Color = static_cast<TColor>(TextoAColor(texto));
        c->Invalidate();
    };
    color("sb_SubirTiempos", "Jugadores", "col_letras_botones");
    color("sb_Jugadore", "Boxes", "col_letras_botones_opci");
}

// What the lap-time upload and its deletion read of the form, with the
// hooks that write back to it.
struct Subida {
    TPerfilSubida perfil;
    TCircuitoSubida circuito;
    TSubidaTiempo datos;
    TGanchosSubida ganchos;
};

std::unique_ptr<Subida> PrepararSubida(TF_Principal& f, const TEntornoSubidas& e) {
    auto s = std::make_unique<Subida>();
    if (f.CocheJugador) s->perfil = PerfilSubida(*f.CocheJugador);
    // The weekend's circuit once one is loaded, else the form's own.
    if (const TCircuito* circuito = f.CircuitoDeSesion()) s->circuito = CircuitoSubida(*circuito);
    TSubidaTiempo& d = s->datos;
    d.Perfil = &s->perfil;
    d.Circuito = &s->circuito;
    d.ModoJuego = f.ModoJuego;
    d.EventoSulka = f.CampeonatoPatrocinado;
    d.CodigoIdioma = CodigoIdioma;
    d.FechaHoy = f.FechaHoy;
    d.SubirTiemposA = f.IniConfiguracion ? f.IniConfiguracion->ReadString("Configuracion", "SubirTiemposA", "") : "";
    d.Base = plat::Base();
    TGanchosSubida& g = s->ganchos;
    g.Servicios = e.Servicios();
    g.Dialogo = e.Dialogo;
    g.Botones = [&f](bool si) { HabilitarBotones(f, si); };
    g.ColorearBotones = [&f] { ColorearBotones(f); };
    // The record lands in the circuit the upload was for, as long as it is
    // still the one in play (the garage shows it from there).
    g.GrabarVueltaRapida = [&f](const TCircuitoSubida& c) {
        TCircuito* circuito = f.CircuitoDeSesion();
        if (!circuito || circuito->Directorio.empty() || circuito->Directorio != c.Id) return;
        if (c.RecordTiempo != circuito->TiempoVueltaRapida || c.RecordAutor != circuito->AutorVueltaRapida) {
            circuito->TiempoVueltaRapida = c.RecordTiempo;
            circuito->AutorVueltaRapida = c.RecordAutor;
            circuito->FechaVueltaRapida = plat::Now();
        }
        circuito->GrabarVueltaRapida();
    };
    g.EjecutarOrdenes = [&f, perfil = &s->perfil, circuito = s->circuito.Id, piloto = s->perfil.Piloto](const std::string& r) {
        TContextoOrdenes ctx;
        ctx.Base = plat::Base();
        ctx.Circuito = circuito;
        ctx.Piloto = piloto;
        // The upload's copy of the times is what goes back to the car at
        // its end: both forget them.
        ctx.OlvidarTiempos = [&f, perfil] {
            perfil->MejorTiempo = perfil->TiempoSemana = perfil->TiempoHoy = SinTiempo;
            if (!f.CocheJugador) return;
            TPerfilCircuito& c = f.CocheJugador->Perfil.Circuito;
            c.RecordMejor.Tiempo = c.RecordHoy.Tiempo = c.RecordSemana.Tiempo = SinTiempo;
        };
        ctx.CargarIndiceCircuitos = [&f] {
            if (f.Acciones.CargarCatalogos) f.Acciones.CargarCatalogos();
        };
        // The circuit's ghost laps as the pages listed them go with it, and
        // the list is read again (empty now).
        if (f.Acciones.FantasmasCircuito) ctx.FantasmasCircuito = f.Acciones.FantasmasCircuito();
        ctx.CargarVueltasFantasma = [&f](const std::string&) {
            if (f.Acciones.CargarVueltasFantasma) f.Acciones.CargarVueltasFantasma();
        };
        EjecutarOrdenesWeb(r, ctx);
    };
    // The registration page is waited for, as a modal window would be.
    g.AbrirRegistro = [sv = g.Servicios](const std::string& direccion) {
        if (sv.AbrirPagina) sv.AbrirPagina(direccion, "", true);
        EsperarSinVentanas();
    };
    g.CargarVueltasFantasma = [&f] {
        if (f.Acciones.CargarVueltasFantasma) f.Acciones.CargarVueltasFantasma();
    };
    g.Cerrando = [&f] { return f.Cerrando; };
    return s;
}

// The results step's hooks that the form gives; the session's side adds
// the report and the master election when it binds them.
bool SubirResultadosPrincipal(TF_Principal& f, const TEntornoSubidas& e) {
    TCarreraResultados& c = CarreraResultadosWeb();
    // The weekend's session once one runs, else the form's own.
    if (f.SesionEnJuego || f.Sesion) LeerCarrera(f.SesionActual(), c);
    c.ModoJuego = f.ModoJuego;
    c.CodigoIdioma = CodigoIdioma;
    c.EsServidorDedicado = EsServidorDedicado;
    c.PartidaEnInternet = c.PartidaEnInternet || PublicacionWeb().PartidaEnInternet;
    // A sponsored event's own results address (empty outside one).
    c.URLResultados2 = EstadoCampeonato().URLResultados2;
    // The circuit the race ran on: the weekend's (the form's own is blank then).
    if (const TCircuito* circuito = f.CircuitoDeSesion()) c.Circuito = circuito->Directorio;
    TGanchosResultados g;
    g.Servicios = e.Servicios();
    g.SalirDePista = [&f] {
        if (f.Acciones.SalirDePista) f.Acciones.SalirDePista();
    };
    // The drivers (bots left out) as the start list has them: each followed
    // by " , ", the last comma taken off; with `nicks` each one's sponsor
    // account where he has one.
    g.TextoListaPilotos = [&c](bool nicks) {
        std::string t;
        for (const TCocheResultado& r : c.Coches)
            if (!r.Bot) t += (nicks && !r.NickSulka.empty() ? r.NickSulka : r.Piloto) + " , ";
        return t.size() >= 2 ? t.substr(0, t.size() - 2) : t;
    };
    if (e.GenerarInforme) g.GenerarInformeResultados = [&f, &e] { e.GenerarInforme(f); };
    // A fade only: the player stays for the menus' music.
    g.PararMusica = [&f] {
        if (TQNBSonido* m = f.Acciones.ReproductorMusica ? f.Acciones.ReproductorMusica() : nullptr) m->PararMusica(200);
    };
    g.ElegirMaster = [&f] {
        if (f.Acciones.ElegirMaster) f.Acciones.ElegirMaster();
    };
    TClienteWeb cliente = e.Cliente();
    return SubirResultados(c, g, cliente);
}

}  // namespace

void EnlazarSubidasPrincipal(TF_Principal& f, const TEntornoSubidas& entorno) {
    auto e = std::make_shared<TEntornoSubidas>(entorno);
    f.Acciones.SubirTiempos = [&f, e] {
        auto s = PrepararSubida(f, *e);
        TClienteWeb cliente = e->Cliente();
        SubirTiempo(s->datos, s->ganchos, cliente);
        if (f.CocheJugador && f.CocheJugador->Nombre == s->perfil.Piloto) DevolverPerfil(s->perfil, *f.CocheJugador);
    };
    f.Acciones.BorrarTiempo = [&f, e] {
        auto s = PrepararSubida(f, *e);
        TClienteWeb cliente = e->Cliente();
        if (BorrarTiempo(s->datos, s->ganchos, cliente) == TFinBorrado::Borrado && f.CocheJugador &&
            f.CocheJugador->Nombre == s->perfil.Piloto)
            DevolverPerfil(s->perfil, *f.CocheJugador);
    };
    f.Acciones.SubirFantasma = [e](const std::string& local, const std::string& remota) {
        TClienteWeb cliente = e->Cliente();
        return SubirFantasma(cliente, plat::Base(), local, remota);
    };
    f.Acciones.SubirResultados = [&f, e] { return SubirResultadosPrincipal(f, *e); };
    if (auto* b = dynamic_cast<TControl*>(f.FindComponent("sb_SubirTiempos")))
        b->OnClick = [&f](TObject*) { f.sb_SubirTiemposClick(); };
    if (auto* b = dynamic_cast<TControl*>(f.FindComponent("sb_BorrarTiempo")))
        b->OnClick = [&f](TObject*) { f.sb_BorrarTiempoClick(); };
}
