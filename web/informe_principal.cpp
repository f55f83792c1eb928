// The results report of the main form's session, with the program's hooks.
#include "lang/estado_idioma.h"
#include "platform/core/clock.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "shell/conexion_red.h"
#include "platform/forms/forms.h"
#include "shell/estado_programa.h"
#include "shell/f_rueda_prensa.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/estado_campeonato.h"
#include "web/informe_sesion.h"
#include "web/principal_web.h"
#include "web/ranking_web.h"
#include "web/servicios_web.h"

namespace {

// The ranks of a reply to the session's cars; a local driver's profile keeps
// it unless the race is on view.
void RepartirRanking(TF_Principal& f, const std::string& respuesta) {
    std::vector<TRankCoche> coches;
    for (TCoche* c : f.SesionActual().ListaCoches) coches.push_back({c->Nombre, &c->Rank, c->Local && !c->Bot});
    const bool enPista = f.PageControl && f.ts_pista && f.PageControl->ActivePage() == f.ts_pista;
    ProcesarRanking(respuesta, coches, enPista, [](const std::string& piloto, int rank) {
        auto ruta = plat::Base().PathForBareName("Jugadores", piloto + ".ini");
        if (ruta && std::filesystem::exists(*ruta))
            plat::IniFile(*ruta, plat::IniFile::Mode::WriteThrough).WriteInteger("Perfil", "Rank", rank);
    });
}

}  // namespace

std::filesystem::path GenerarInformePrincipal(TF_Principal& f, TExtrasInforme x) {
    if (!f.SesionEnJuego && !f.Sesion) return {};
    const TServiciosWeb servicios = ServiciosWebPrograma();
    const TEstadoSulka& campeonato = EstadoCampeonato();
    x.CharSetIdioma = CharSetIdioma;
    x.Himnos = f.bcb_himnos->Checked();
    x.VolumenHimnos = f.tb_vol_himnos->Position();
    x.VolumenGeneral = f.tb_vol_general->Position();
    x.Sitio = LeerSitioWeb(servicios).Sitio;
    if (x.PrevisionCampeonato.empty()) x.PrevisionCampeonato = campeonato.PrevisionCampeonato;
    if (x.PrevisionCampeonatoClasificacion.empty())
        x.PrevisionCampeonatoClasificacion = campeonato.PrevisionCampeonatoClasificacion;
    if (x.PrevisionCampeonatoCarrera.empty()) x.PrevisionCampeonatoCarrera = campeonato.PrevisionCampeonatoCarrera;

    TGanchosInforme g;
    g.GrabarRepeticionActiva = f.bcb_repeticion->Checked();
    g.GrabarRepeticion = f.Acciones.GrabarRepeticion;
    g.OcultarEspera = [] { OcultarEspera(); };
    g.ServidorDedicado = EsServidorDedicado;
    g.MinimizadoEnBandeja = MinimizadoEnBandeja;
    g.CodigoCampeonato = campeonato.CodigoCampeonato;
    g.NumeroCarrera = campeonato.NumeroCarrera;
    g.RuedaPrensa = [&f](const TCocheInforme& c, std::string& texto) {
        if (!F_RuedaPrensa) return false;
        PilotoRuedaPrensa& p = F_RuedaPrensa->Piloto;
        p.Numero = c.Dorsal;
        p.Nombre = c.Nombre;
        p.Escuderia = c.Equipo;
        p.Pais = c.Pais;
        // The driver's place in the race and the garage's picture of his car.
        p.Posicion = 0;
        for (const TCoche* coche : f.SesionActual().ListaCoches)
            if (coche->Local && coche->Nombre == c.Nombre) p.Posicion = coche->PosicionCarrera();
        const auto* imagen = f.Find<plat::TImage>("i_coche");
        p.ImagenCoche = imagen ? &imagen->Picture() : nullptr;
        if (F_RuedaPrensa->ShowModal() != plat::mrOk) return false;
        texto = F_RuedaPrensa->te_texto->Text();
        return true;
    };
    g.AbrirInforme = [servicios](const std::filesystem::path& pagina, const std::string& siguiente) {
        if (servicios.AbrirPagina) servicios.AbrirPagina("file://" + pagina.string(), "", true);
        (void)siguiente;
    };
    g.Aviso = [](const std::string& t) { MostrarMensaje(t, "", Boton(1), ""); };
    // An online game asks for the drivers' ranks; a frame tick hands the reply to the cars.
    g.SesionActiva = f.ConexionRed && f.ConexionRed->Activa();
    g.Ranking = &RankingWeb();
    // The reply may come after this form is gone (a program closing): it goes
    // to the main form of the moment, if any.
    g.ProcesarRanking = [](const std::string& respuesta) {
        if (F_Principal) RepartirRanking(*F_Principal, respuesta);
    };
    TClienteWeb cliente = ClienteWebPrograma();
    // The weekend's session once one runs, else the form's own.
    return GenerarInformeSesion(f.SesionActual(), x, g, cliente, plat::Base());
}

std::function<void(TF_Principal&, TExtrasInforme&)>& ExtrasInformePrograma() {
    static std::function<void(TF_Principal&, TExtrasInforme&)> extras;
    return extras;
}

std::filesystem::path InformeResultadosPrograma(TF_Principal& f) {
    TExtrasInforme x;
    x.FechaHoy = f.FechaHoy;
    x.Ahora = plat::Now();
    if (ExtrasInformePrograma()) ExtrasInformePrograma()(f, x);
    return GenerarInformePrincipal(f, x);
}
