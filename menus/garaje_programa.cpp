#include "menus/garaje_programa.h"

#include "menus/controles_pagina.h"
#include "menus/lugares_menu.h"

#include <map>
#include <memory>

#include "lang/cargar_lenguaje.h"
#include "menus/grabacion_repeticion.h"
#include "menus/grafico_meteo.h"
#include "menus/pagina_box.h"
#include "menus/pagina_opciones.h"
#include "menus/reglas_paginas.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/process_priority.h"
#include "platform/core/clock.h"
#include "platform/forms/application.h"
#include "race/informacion/textos_diferencia.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/f_chat.h"
#include "shell/f_estrategia.h"
#include "shell/f_prevision.h"
#include "shell/f_sub_menu.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/colores_menu.h"
#include "shell/graficos_menu.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/skin.h"
#include "web/banner_web.h"
#include "web/f_web.h"
#include "web/informe_sesion.h"
#include "web/sub_menu_piloto.h"

using namespace plat;

namespace {

// A picture of the base folder into an image; a missing one leaves it blank.
void CargarImagen(TImage& imagen, const std::string& rel, int lado = 0) {
    const auto ruta = plat::Base().Find(rel);
    if (!ruta || !imagen.Picture().LoadFromFile(ruta->string())) {
        imagen.Picture().Clear();
        return;
    }
    if (lado > 0 && imagen.Picture().Width() == imagen.Picture().Height()) imagen.SetStretch(true);
    // Car pictures stand on their key colour, as on the players page.
    if (lado > 0) imagen.Picture().Transparent = true;
    imagen.Invalidate();
}

void InformeSesion(TF_Principal& f);
void MostrarPrevisionSesion(TF_Principal& f);

// The program around the garage: no network game until the game frames
// come (this instance is its own host), the message box, the profile.
class ProgramaBox : public EntornoBox {
public:
    explicit ProgramaBox(TF_Principal& f) : f_(f) {}
    int Mensaje(const std::string& t, const std::string& b1, const std::string& b2, const std::string& b3) override {
        return MostrarMensaje(t, b1, b2, b3);
    }
    void AbrirEnlace(const std::string& d) override {
        if (f_.Acciones.AbrirEnSistema) f_.Acciones.AbrirEnSistema(d);
    }
    void GrabarSetUpCircuito(TCoche& c) override {
        if (f_.Acciones.GrabarSetUpCircuito) f_.Acciones.GrabarSetUpCircuito(c);
    }
    void CargarRecordsCircuito(TCoche& c) override {
        if (f_.Acciones.CargarRecordsCircuito) f_.Acciones.CargarRecordsCircuito(c);
    }
    void PonerImagenCoche(TImage& i, const TCoche& c) override { CargarImagen(i, "Coches/" + c.ImagenCoche, 36); }
    void PonerBandera(TImage& i, const TCoche& c) override {
        if (plat::Base().FileExists("Paises/" + c.Pais + ".gif")) CargarImagen(i, "Paises/" + c.Pais + ".gif");
        else CargarImagen(i, "Paises/xx.gif");
    }
    std::string CarpetaCircuito() const override { return Actual() ? Actual()->Directorio : ""; }
    std::string NombreCircuito() const override { return Actual() ? Actual()->Nombre : ""; }
    bool ServidorDedicado() const override { return EsServidorDedicado; }
    TCircuito* Circuito() override {
        // A loaded circuit (named folder): the ghost arrows load the chosen
        // ghost into it.
        TCircuito* c = f_.CircuitoDeSesion();
        return c && !c->Directorio.empty() ? c : nullptr;
    }
    std::vector<std::string> ListaFantasmas() const override {
        if (!Actual() || !plat::IsBareName(Actual()->Directorio)) return {};
        return plat::Base().ListFiles("VueltasFantasma/" + Actual()->Directorio, "*.zip");
    }
    void PonerVistaPrevia(TImage& i) override {
        if (!Actual()) return;
        const TCircuito& c = *Actual();
        if (plat::IsBareName(c.Directorio) && plat::IsBareName(c.VistaPrevia))
            CargarImagen(i, "Circuitos/" + c.Directorio + "/" + c.VistaPrevia);
    }
    void PonerImagenFantasma(TImage& i, const std::string& fichero) override {
        const bool existe = plat::IsBareName(fichero) && plat::Base().FileExists("Coches/" + fichero);
        CargarImagen(i, "Coches/" + (existe ? fichero : std::string("f1-zvk-zvk-ranvel.bmp")), 36);
    }
    void GuardarTrazada(const TCoche& c) override {
        const std::string fichero = c.Nombre + ".ini";
        if (!plat::IsBareName(fichero)) return;
        plat::IniFile perfil(plat::Base(), "Jugadores/" + fichero);
        perfil.WriteBool("Perfil", "Trazada", c.VerTrazada);
        perfil.UpdateFile();
    }
    const std::vector<std::string>* ListaChat() const override { return &f_.ListaChat; }
    std::array<int, 3> VueltasSesiones() const override {
        return {f_.VueltasPractica, f_.VueltasClasificacion, f_.VueltasCarrera};
    }
    // ---- The weekend's network game, when one is open ----
    bool SesionRed() const override { return Juego() && Juego()->Red && Juego()->Red->Activo(); }
    bool EsServidor() const override { return !SesionRed() || Juego()->Red->EsServidor(); }
    bool EsMaster() const override { return Juego() && Juego()->EsMaster(); }
    bool PartidaPorVotos() const override { return Juego() && Juego()->PartidaPorVotos; }
    int Ping(int32_t equipo) const override { return SesionRed() ? Juego()->Red->PingEquipo(equipo) : 0; }
    int32_t IdServidor() const override { return SesionRed() ? Juego()->Red->IdServidor() : -1; }
    int32_t IdMaster() const override { return SesionRed() ? Juego()->Red->IdMaster() : -1; }
    int32_t IdReserva() const override { return SesionRed() ? Juego()->Red->IdReserva() : -1; }
    void EnviarOpcionesPartida() override {
        if (!Juego()) return;
        if (auto* nuevos = f_.Find<TBitCheckBox>("bcb_nuevos_jugadores")) Juego()->AdmitirNuevosJugadores(nuevos->Checked());
        Juego()->EnviarOpcionesPartida(false);
    }
    void EnviarVoto(int16_t, char letra) override {
        if (Juego()) Juego()->EnviarVoto(letra);
    }
    void LeerVotos(VotacionSesion& v) override {
        if (const SesionPrincipal* s = Juego())
            v.TiempoVotoPropio = s->TiempoVotoPropio, v.TiempoVotacion = s->TiempoVotacion,
            v.VotosVotacion = s->VotosVotacion, v.Letra = s->LetraVotacion;
    }
    void GuardarVotos(const VotacionSesion& v) override {
        if (SesionPrincipal* s = Juego())
            s->TiempoVotoPropio = v.TiempoVotoPropio, s->TiempoVotacion = v.TiempoVotacion,
            s->VotosVotacion = v.VotosVotacion, s->LetraVotacion = v.Letra;
    }
    // The weekend's cars read its own copy of the options; the form's copy
    // is the one the next circuit starts from.
    void OpcionesCambiadas() override {
        SesionPrincipal* s = Juego();
        if (!s || &s->Opciones == &f_.OpcionesSesion) return;
        CopiarOpcionesSesion(f_.OpcionesSesion, s->Opciones);
    }
    std::string NombreEquipoPropio() const override { return f_.te_Equipo ? f_.te_Equipo->Text() : ""; }
    void MostrarChatWeb() override {
        if (F_Chat) F_Chat->Show();
    }
    void EnfocarEquipo() override {
        if (f_.PaginaActiva() == "ts_conexion" && f_.te_Equipo && f_.te_Equipo->Visible() && f_.te_Equipo->CanFocus())
            f_.te_Equipo->SetFocus();
    }
    // Sub-frames of the grid and of an expel, and a car's removal, through the weekend's game.
    void EnviarSubtrama(const std::string& subtrama, bool inmediata) override {
        if (!SesionRed()) return;
        if (inmediata) Juego()->Red->Enviar(0, subtrama, false);
        else Juego()->Red->AcumularSubTrama(true, subtrama, false);
    }
    void QuitarJugador(int16_t idCoche, char motivo) override {
        if (Juego()) Juego()->QuitarJugador(idCoche, motivo);
    }
    void PublicarPartida() override {
        if (Juego()) Juego()->PublicarPartida(false);
    }
    // The driver's menu and the chat line's menu, at the mouse.
    void AbrirSubMenu(TCoche& c) override {
        if (!F_SubMenu) return;
        ElegirCocheSubMenu(*F_SubMenu, &c);
        F_SubMenu->Show();
    }
    void AbrirChatSubMenu(const std::string& texto) override {
        if (!F_SubMenuChat) return;
        FilaSubMenuChat(*F_SubMenuChat, texto);
        F_SubMenuChat->Show();
    }
    // The grid's time and gap columns, from the standings' texts.
    std::string TextoTiempoParrilla(int posicion) override { return TextoParrilla(posicion, false); }
    std::string TextoDiferenciaAnterior(int posicion) override { return TextoParrilla(posicion, true); }
    void PonerIconoRol(TImage& i, int rol) override {
        const TGraficosMenu* g = f_.GraficosMenu.get();
        const TPicture* iconos[] = {g ? &g->ImagenLocal : nullptr, g ? &g->ImagenServidor : nullptr,
                                    g ? &g->ImagenMaster : nullptr, g ? &g->ImagenReserva : nullptr,
                                    g ? &g->ImagenBot : nullptr};
        if (rol >= 0 && rol < 5 && iconos[rol]) i.Picture() = *iconos[rol];
        else i.Picture().Clear();
        i.Invalidate();
    }
    // The chosen compound's picture of the skin; a missing one leaves it blank.
    void PonerImagenRuedas(TImage& i, int compuesto) override {
        const char* claves[] = {"RuedasBlandas", "RuedasDuras", "RuedasMojado"};
        if (compuesto < 0 || compuesto > 2) return;
        std::string nombre = std::string("Boxes") + claves[compuesto] + ".bmp";
        if (f_.Skin && f_.Skin->IniSkin) nombre = f_.Skin->IniSkin->ReadString("Boxes", claves[compuesto], nombre);
        if (plat::IsBareName(nombre)) CargarImagen(i, "Graficos/" + nombre);
        else i.Picture().Clear();
    }
    bool PonerCandado(TImage& i, bool fijo) override {
        const TGraficosMenu* g = f_.GraficosMenu.get();
        if (!g || g->ImagenCandado.Empty()) return false;
        i.Picture() = fijo ? g->ImagenCandado : g->ImagenCandadoGris;
        return true;
    }
    void MostrarEspera(const std::string& t) override { ::MostrarEspera(t); }
    void GenerarInformeResultados() override { InformeSesion(f_); }
    void MostrarPrevision() override { MostrarPrevisionSesion(f_); }

private:
    std::string TextoParrilla(int posicion, bool diferencia) const {
        const SesionCarrera& s = f_.SesionActual();
        if (posicion < 1 || posicion > static_cast<int>(s.ListaCoches.size()) || !s.ListaCoches[posicion - 1]) return "";
        const SesionTextos t{s.TipoSesion, s.InicioCarrera, f_.VueltasPractica, f_.VueltasClasificacion,
                             f_.VueltasCarrera, &s.ListaCoches};
        const TCoche& c = *s.ListaCoches[posicion - 1];
        return diferencia ? ::TextoDiferenciaAnterior(t, c, posicion) : ::TextoTiempoParrilla(t, c, posicion);
    }
    // The circuit in play: the weekend's once the menus loaded one.
    const TCircuito* Actual() const { return f_.CircuitoDeSesion(); }
    // The weekend's session, once the menus made one.
    SesionPrincipal* Juego() const { return f_.SesionJuego.get(); }
    TF_Principal& f_;
};

// The session's fastest lap kept as the practice or qualifying one, the
// results marked as not uploaded, then the report of what the session holds.
void InformeSesion(TF_Principal& f) {
    SesionPrincipal* s = f.SesionJuego.get();
    if (!s) {
        OcultarEspera();
        return;
    }
    if (s->TipoSesion == 2) s->VueltaRapidaPracticas = s->VueltaRapidaSesion;
    else if (s->TipoSesion == 3) s->VueltaRapidaClasificacion = s->VueltaRapidaSesion;
    // A report made again is a new one to upload.
    s->BorrarResultadosEnviados();
    TExtrasInforme x;
    x.FinCarrera = s->FinCarrera;
    x.FechaHoy = s->FechaHoy;
    x.Ahora = plat::Now();
    x.Circuito = s->NombreCircuitoCarrera();
    x.VueltaRapidaPracticas = s->VueltaRapidaPracticas;
    x.VueltaRapidaClasificacion = s->VueltaRapidaClasificacion;
    GenerarInformePrincipal(f, x);
    OcultarEspera();
}

// The forecast dialog over the session's forecast, once the message box and
// the web page window are gone (a minute at most: a window left open does
// not hold the program for ever).
void MostrarPrevisionSesion(TF_Principal& f) {
    const uint32_t inicio = plat::GetTicks();
    while (((F_Mensaje && F_Mensaje->Visible()) || HayVentanaWeb()) && plat::GetTicks() - inicio < 60000)
        Application->ProcessMessages();
    if (!F_Prevision) return;
    const SesionCarrera& s = f.SesionActual();
    F_Prevision->PrevisionMeteo = s.PrevisionMeteo;
    F_Prevision->MinutoMeteo = s.MinutoSesion;
    if (const auto* p = dynamic_cast<const SesionPrincipal*>(&s)) F_Prevision->MinutoMeteo = p->MinutoMeteo;
    for (int i = 0; i < 256; ++i) F_Prevision->ColoresMeteo[i] = f.PaletaMeteo[i];
    F_Prevision->ShowModal();
}

struct Garaje {
    std::unique_ptr<ProgramaBox> entorno;
    std::unique_ptr<TPaginaBox> box;
    const SesionCarrera* sesionBox = nullptr;  // the session the garage shows
    std::unique_ptr<TPaginaOpciones> opciones;
};

// One per main form, for its life.
std::shared_ptr<Garaje>& GarajeDe() {
    static std::shared_ptr<Garaje> g;
    return g;
}

TPageControl& Paginas(TF_Principal& f) {
    auto* p = f.PageControl ? f.PageControl : f.Find<TPageControl>("PageControl");
    if (!p) {
        // The menus' page control, when the pages are not laid out yet.
        p = new TPageControl(&f);
        p->SetName("PageControl");
        p->SetParent(&f);
        p->SetBounds(0, 0, f.ClientWidth(), f.ClientHeight());
    }
    return *p;
}

TTabSheet& Pagina(TF_Principal& f, const std::string& nombre) {
    TPageControl& p = Paginas(f);
    for (int i = 0; i < p.PageCount(); ++i)
        if (p.Pages(i)->Name() == nombre) return *p.Pages(i);
    auto* hoja = new TTabSheet(&f);
    hoja->SetName(nombre);
    hoja->SetPageControl(&p);
    hoja->SetColor(clBlack);
    return *hoja;
}

// A page made after the start-up's layout: the controls it placed take the
// layout offsets (on a larger screen the menus stand in its middle), the
// skin's pictures and its text colours.
void DisponerPaginaNueva(TF_Principal& f, TWinControl& pagina, const std::map<TControl*, TRect>& antes) {
    for (int i = 0; i < pagina.ControlCount(); ++i) {
        TControl* c = pagina.Controls(i);
        const auto previo = antes.find(c);
        if (previo != antes.end() && previo->second == c->BoundsRect()) continue;
        // What stands off the page (a hidden focus catcher) stays off it.
        if (c->Left() < 0 || c->Top() < 0) continue;
        c->SetBounds(c->Left() + f.DesplazamientoX, c->Top() + f.DesplazamientoY, c->Width(), c->Height());
    }
    if (f.GraficosMenu) f.GraficosMenu->Vestir(f);
    if (f.Skin && f.Skin->IniSkin && !EsServidorDedicado) AplicarColoresMenu(*f.Skin->IniSkin, {&f});
    // Its captions in the language the program shows.
    AplicarIdiomaACreados();
}

std::map<TControl*, TRect> LugaresActuales(TWinControl& pagina) {
    std::map<TControl*, TRect> r;
    for (int i = 0; i < pagina.ControlCount(); ++i) r[pagina.Controls(i)] = pagina.Controls(i)->BoundsRect();
    return r;
}

// The switches and sliders of a page made after the skin was loaded take
// its pictures (both looks: a disabled control draws the grey one; the KERS
// power shows no thumb while disabled).
void GlifosDePagina(TF_Principal& f, TWinControl& pagina) {
    if (!f.GraficosMenu || EsServidorDedicado) return;
    for (int i = 0; i < pagina.ControlCount(); ++i) {
        if (auto* b = dynamic_cast<TBitCheckBox*>(pagina.Controls(i))) f.GraficosMenu->PonerGlifos(*b);
        if (auto* t = dynamic_cast<TTrackBar*>(pagina.Controls(i)))
            f.GraficosMenu->PonerDeslizador(*t, t->Name() == "tb_kers");
    }
}

// The session's forecast in the garage's forecast picture.
void DibujarPrevisionBox(TF_Principal& f, const SesionCarrera& s) {
    auto* imagen = f.Find<TImage>("i_meteo_box");
    if (!imagen) return;
    imagen->Picture().SetSize(imagen->Width(), imagen->Height());
    RampaMeteo colores{};
    for (int i = 0; i < 256; ++i) colores[i] = f.PaletaMeteo[i];
    TCanvas lienzo(imagen->Picture());
    const auto* p = dynamic_cast<const SesionPrincipal*>(&s);
    DibujarPrevision(lienzo, s.PrevisionMeteo, p ? p->MinutoMeteo : s.MinutoSesion, colores);
    imagen->Invalidate();
}

Garaje& Preparar(TF_Principal& f) {
    auto& g = GarajeDe();
    if (!g) g = std::make_shared<Garaje>();
    if (!g->entorno) g->entorno = std::make_unique<ProgramaBox>(f);
    return *g;
}

// The championship standings picture of the garage: made once, shown only
// in championship mode; a click opens the standings page.
void ImagenCampeonato(TF_Principal& f, TTabSheet& hoja) {
    auto* i = f.Find<TImage>("i_campeonato");
    if (!i) {
        i = new TImage(&f);
        i->SetName("i_campeonato");
        i->SetParent(&hoja);
        i->SetBounds(288, 7, 48, 48);
        i->SetCursor(crHandPoint);
        std::string nombre = "Campeonato.bmp";
        if (f.Skin && f.Skin->IniSkin) nombre = f.Skin->IniSkin->ReadString("Boxes", "Campeonato", nombre);
        CargarImagen(*i, "Graficos/" + (plat::IsBareName(nombre) ? nombre : std::string("Campeonato.bmp")));
        i->OnClick = [&f](TObject*) { f.i_campeonatoClick(); };
    }
    i->SetVisible(f.ModoJuego == 2);
}

// A button of the garage's own, at its place in the layout, in the pages' look.
TSpeedButton* BotonGaraje(TF_Principal& f, TTabSheet& hoja, const char* nombre, const char* texto) {
    auto* b = new TSpeedButton(&f);
    b->SetName(nombre);
    b->SetParent(&hoja);
    const lugares::Caja c = lugares::Boton("Boxes", nombre);
    b->SetBounds(c.x, c.y, c.ancho, c.alto);
    b->SetCaption(texto);
    EstiloBotonPagina(*b);
    return b;
}

// The garage's record button and its label, made once: the button turns
// the record switch over (its picture shows the switch's state).
void BotonGrabar(TF_Principal& f, TTabSheet& hoja) {
    if (f.Find<TSpeedButton>("sb_rec")) return;
    // In the header, after the page's title.
    auto* b = BotonGaraje(f, hoja, "sb_rec", "rec");
    b->OnClick = [&f](TObject*) { f.sb_recClick(); };
    const lugares::Caja c = lugares::Boton("Boxes", "sb_rec");
    auto* l = new TLabel(&f);
    l->SetName("l_rec");
    l->SetParent(&hoja);
    l->SetBounds(c.x + c.ancho + 6, c.y + 6, 32, 16);
    l->SetTransparent(true);
    // Bright while a recording runs, dim otherwise.
    l->Font().Color = f.bcb_repeticion && f.bcb_repeticion->Checked() ? ColorRecEncendido : ColorRecApagado;
    l->Font().Style = fsBold;
    l->SetCaption("REC");
}

// The garage's voice-chat button, made once, under the set-up buttons.
void BotonTeamSpeak(TF_Principal& f, TTabSheet& hoja) {
    if (f.Find<TSpeedButton>("sb_ts")) return;
    BotonGaraje(f, hoja, "sb_ts", "teamspeak")->OnClick = [&f](TObject*) {
        if (f.Acciones.MostrarTeamSpeak) f.Acciones.MostrarTeamSpeak();
    };
}

}  // namespace

TPaginaBox* MostrarGaraje(TF_Principal& f) {
    if (!f.Sesion) return nullptr;
    Garaje& g = Preparar(f);
    TTabSheet& hoja = Pagina(f, "ts_Box");
    // The weekend's session once the menus made it, else the form's own; a
    // new one gets a new page over the same controls.
    SesionCarrera& sesion = f.SesionActual();
    if (g.box && g.sesionBox != &sesion) g.box.reset();
    if (!g.box) {
        const auto antes = LugaresActuales(hoja);
        g.box = std::make_unique<TPaginaBox>(f, hoja, sesion, f.OpcionesSesion, *g.entorno);
        ImagenCampeonato(f, hoja);
        BotonGrabar(f, hoja);
        BotonTeamSpeak(f, hoja);
        DisponerPaginaNueva(f, hoja, antes);
        g.sesionBox = &sesion;
        g.box->ColoresRank = &f.PaletaValores;
        TF_Principal* forma = &f;
        g.box->AbrirOpciones = [forma] { MostrarPaginaOpciones(*forma); };
        GlifosDePagina(f, hoja);
        if (auto* chat = f.Find<TCustomEdit>("e_chat"))
            chat->OnKeyPress = [forma](TObject* s, char& k) { forma->e_chatKeyPress(s, k); };
    }
    Paginas(f).SetActivePage(&hoja);
    // The switch of new players shows what the game admits (and publishes).
    if (f.SesionJuego && f.SesionEnJuego == f.SesionJuego.get())
        g.box->bcb_nuevos_jugadores->SetChecked(f.SesionJuego->AdmiteNuevosJugadores());
    if (!sesion.CocheJugador) sesion.CocheJugador = f.CocheJugador;
    g.box->ActualizarControlesSetUp(f.bcb_gasolina->Checked(), f.bcb_ruedas->Checked());
    g.box->MostrarParrilla();
    g.box->MostrarRecordCircuito();
    // Lines that came while another page showed.
    g.box->RefrescarPanelChat();
    ImagenCampeonato(f, hoja);
    BotonGrabar(f, hoja);
    // The banner in the header where the layout puts it.
    if (auto* banner = dynamic_cast<TBannerWeb*>(f.FindComponent("WBPubli"))) banner->Restaurar();
    DibujarPrevisionBox(f, sesion);
    MarcarSesionGaraje(f);
    return g.box.get();
}

void MarcarSesionGaraje(TF_Principal& f) {
    // The session bar marks the session in progress (race modes only).
    const int tipo = f.SesionActual().TipoSesion;
    const std::pair<const char*, bool> marcas[] = {{"i_Practicas", SesionMarcada(2, tipo)},
                                                   {"i_Clasificacion", SesionMarcada(3, tipo)},
                                                   {"i_Carrera", SesionMarcada(4, tipo)}};
    for (const auto& [nombre, marcada] : marcas)
        if (auto* i = f.Find<TControl>(nombre)) i->SetVisible(f.ModoJuego != 0 && marcada);
}

TPaginaBox* GarajeHecho() {
    auto& g = GarajeDe();
    return g ? g->box.get() : nullptr;
}

TPaginaOpciones* MostrarPaginaOpciones(TF_Principal& f) {
    Garaje& g = Preparar(f);
    const bool desdeBox = f.PaginaActiva() == "ts_Box";
    TTabSheet& hoja = Pagina(f, "ts_Opciones");
    if (!g.opciones) {
        const auto antes = LugaresActuales(hoja);
        g.opciones = std::make_unique<TPaginaOpciones>(f, hoja);
        DisponerPaginaNueva(f, hoja, antes);
        TF_Principal* forma = &f;
        GlifosDePagina(f, hoja);
        g.opciones->CerrarPrograma = [forma] { forma->Close(); };
        g.opciones->Musica = [forma]() -> TQNBSonido* {
            return forma->Acciones.ReproductorMusica ? forma->Acciones.ReproductorMusica() : nullptr;
        };
        // A refusal (no right to raise it) leaves the priority as it was.
        g.opciones->PrioridadAlta = [](bool alta) { plat::SetHighPriority(alta); };
        // Sound switched on: the device opened and the cars' sounds made there.
        g.opciones->ReiniciarSonido = [forma] {
            if (!forma->Acciones.IniciarSonido) return false;
            forma->Acciones.IniciarSonido();
            return static_cast<bool>(forma->EntornoCoches.CrearSonidos);
        };
        g.opciones->AplicarResolucion = [forma] {
            if (!forma->Pantalla) return;
            const TCircuito* c = forma->CircuitoDeSesion();
            forma->AplicarResolucion(c && c->Ancho > 0 ? c->Ancho : 1024, c && c->Alto > 0 ? c->Alto : 768);
        };
        g.opciones->Volver = [forma](bool box) {
            if (box) MostrarGaraje(*forma);
            else if (forma->Acciones.IrAMenu) forma->Acciones.IrAMenu();
        };
    }
    g.opciones->MostrarOpciones(desdeBox);
    Paginas(f).SetActivePage(&hoja);
    return g.opciones.get();
}

void EnlazarGaraje(TF_Principal& f) {
    TF_Principal* forma = &f;
    GarajeDe().reset();
    f.Acciones.MostrarOpciones = [forma] { MostrarPaginaOpciones(*forma); };
    if (!f.Acciones.MostrarSetUp)
        f.Acciones.MostrarSetUp = [] {
            if (auto& g = GarajeDe(); g && g->box) g->box->MostrarSetUp();
        };
    if (!f.Acciones.MostrarPrevision) f.Acciones.MostrarPrevision = [forma] { MostrarPrevisionSesion(*forma); };
    // The driver's menu acts on the garage of the moment.
    TAccionesSubMenu& menu = AccionesSubMenu();
    auto enGaraje = [](void (TPaginaBox::*accion)(TCoche&)) {
        return [accion](TCoche& c) {
            if (TPaginaBox* box = GarajeHecho()) (box->*accion)(c);
        };
    };
    menu.MostrarEstadisticasPiloto = enGaraje(&TPaginaBox::MostrarEstadisticasPiloto);
    menu.IniciarChatPrivado = enGaraje(&TPaginaBox::IniciarChatPrivado);
    menu.ExpulsarPiloto = enGaraje(&TPaginaBox::ExpulsarPiloto);
    menu.MostrarParrilla = [] {
        if (TPaginaBox* box = GarajeHecho()) box->MostrarParrilla();
    };
    if (!menu.Situacion)
        menu.Situacion = [forma](TCoche& c) {
            TSituacionSubMenu s;
            const SesionPrincipal* juego = forma->SesionJuego.get();
            s.Activo = juego && juego->Red && juego->Red->Activo();
            s.EsServidor = !s.Activo || juego->Red->EsServidor();
            s.EsMaster = juego && juego->EsMaster();
            s.Local = c.Local;
            s.Fuera = c.EstadoRedCoche == RedFuera;
            s.Propio = &c == forma->SesionActual().CocheJugador;
            return s;
        };
    f.Acciones.MostrarEstrategia = [forma] {
        auto& g = GarajeDe();
        if (!F_Estrategia || !g || !g->box) return true;
        F_Estrategia->Box = g->box.get();
        for (int i = 0; i < 256; ++i) F_Estrategia->ColoresMeteo[i] = forma->PaletaMeteo[i];
        return F_Estrategia->ShowModal() == mrOk;
    };
}
