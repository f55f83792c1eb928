// The results report of the main form's session, with the program's hooks.
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "platform/forms/forms.h"
#include "shell/estado_programa.h"
#include "shell/f_rueda_prensa.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/estado_campeonato.h"
#include "web/informe_sesion.h"
#include "web/servicios_web.h"

std::filesystem::path GenerarInformePrincipal(TF_Principal& f, TExtrasInforme x) {
    if (!f.Sesion) return {};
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
    g.RuedaPrensa = [](const TCocheInforme& c, std::string& texto) {
        if (!F_RuedaPrensa) return false;
        F_RuedaPrensa->Piloto.Numero = c.Dorsal;
        F_RuedaPrensa->Piloto.Nombre = c.Nombre;
        F_RuedaPrensa->Piloto.Escuderia = c.Equipo;
        F_RuedaPrensa->Piloto.Pais = c.Pais;
        if (F_RuedaPrensa->ShowModal() != plat::mrOk) return false;
        texto = F_RuedaPrensa->te_texto->Text();
        return true;
    };
    g.AbrirInforme = [servicios](const std::filesystem::path& pagina, const std::string& siguiente) {
        if (servicios.AbrirPagina) servicios.AbrirPagina("file://" + pagina.string(), "", true);
        (void)siguiente;
    };
    g.Aviso = [](const std::string& t) { MostrarMensaje(t, "", Boton(1), ""); };
    TClienteWeb cliente = ClienteWebPrograma();
    // The weekend's session once the menus made one, else the form's own.
    return GenerarInformeSesion(f.SesionActual(), x, g, cliente, plat::Base());
}
