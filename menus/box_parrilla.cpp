// The garage page's grid table: eight rows over the session's cars in race
// order, scrolling, clicks, drag to swap grid places, expel, chat links.
#include <algorithm>

#include "engine/coche/comparadores.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "platform/forms/edits.h"
#include "lang/textos_idioma.h"
#include "menus/pagina_box.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

using namespace plat;

namespace {

// Shows a window of eight rows onto Sesion.ListaCoches, and PrimeraFilaParrilla, counted from 1,
// says which car is in the top row. MostrarParrilla writes the cars into the row controls. Clicks
// and drags go the other way: FilaDeControl turns a control's name into a row, and CocheDeFila
// turns the row into a car. Handlers that scroll or reorder the grid change the state first and
// then redraw. The chat panel works in the same way through PrimeraLineaChat, counted from 0, and
// what other machines must know goes out through Entorno.
const char* const kColumnas[13] = {"i_Parrilla", "i_Tipo", "l_PosicionPiloto", "l_NumeroPiloto", "l_NombrePiloto",
                                   "l_EscuderiaPiloto", "i_BanderaPiloto", "l_VueltasPiloto", "l_RankPiloto",
                                   "l_CRankPiloto", "l_FRankPiloto", "l_TiempoPiloto", "l_DiferenciaPiloto"};
// TColor keeps blue in the high byte and red in the low one: F0, CA, A6 are blue 240, green 202
// and red 166.
constexpr TColor kAzulCielo = 0xF0CAA6;  // RGB(166, 202, 240)
// Indexed by EstadoCoche, 0 to 5, for a car that is not classified.
constexpr const char* kMotivos[6] = {"m246", "m247", "m248", "m249", "m255", "m256"};

}  // namespace

// Gives 0, which is no row, for a null or unnamed control or another ending: "i_Parrilla3" gives 3
// and "s_meteo0" gives 0. Only the last character is looked at, so "sb_chat2" would pass for row
// 2; callers should hand in grid controls only.
int FilaDeControl(const TObject* control) {
    const auto* c = dynamic_cast<const TComponent*>(control);
    if (!c || c->Name().empty()) return 0;
    const char d = c->Name().back();
    return d >= '1' && d <= '8' ? d - '0' : 0;
}

// Limiting before the cast keeps a large value from wrapping in 16 bits: 40000 becomes 100 and -5
// becomes 0. The bar's colour and width both depend on this range.
int16_t RankValido(int rank) { return static_cast<int16_t>(std::clamp(rank, 0, 100)); }

// Finds the first web address in a chat text, or "" if there is none. The search runs on a
// lower-case copy but the result is cut from the original, so both must have the same length.
std::string DireccionEnTexto(const std::string& texto) {
    const std::string bajo = rtl::LowerCase(texto);
    size_t i = std::min(bajo.find("http://"), bajo.find("https://"));
    if (i == std::string::npos) {
        i = bajo.find("www.");
        if (i == std::string::npos) return "";
    }
    size_t f = i;
    // The address ends at a space, a control character, a quote or an angle bracket. The cast
    // makes bytes above 0x7F count as large instead of negative, so they stay in and the check
    // below rejects the address.
    while (f < texto.size() && static_cast<unsigned char>(texto[f]) > ' ' && texto[f] != '"' && texto[f] != '<' &&
           texto[f] != '>')
        ++f;
    std::string d = texto.substr(i, f - i);
    if (bajo.compare(i, 4, "www.") == 0) d = "http://" + d;
    // Only the address's own characters: nothing a shell or a browser would read as more.
    for (char c : d)
        if (static_cast<unsigned char>(c) >= 0x7F || c == '\'' || c == '`' || c == '\\') return "";
    return d.size() > 11 ? d : "";
}

// With PrimeraFilaParrilla at 8, row 3 is index 8 + 3 - 2 = 9. Row 0 needs its own test, since
// once the grid is scrolled it would otherwise give a valid index. An empty row gives nullptr.
TCoche* TPaginaBox::CocheDeFila(int fila) const {
    const int i = PrimeraFilaParrilla + fila - 2;
    return fila >= 1 && i >= 0 && i < static_cast<int>(Sesion.ListaCoches.size()) ? Sesion.ListaCoches[i] : nullptr;
}

// The only place that hides whole rows. When the list gets shorter it must run before
// MostrarParrilla, or old rows stay on the page.
void TPaginaBox::OcultarParrilla() {
    for (int r = 1; r <= FilasParrilla; ++r)
        for (const char* col : kColumnas)
            if (auto* c = C<TControl>(col + std::to_string(r))) c->SetVisible(false);
}

// Fills each row that has a car. It can be called at any time, as it does nothing while the page
// is hidden or on a dedicated server.
void TPaginaBox::MostrarParrilla() {
    if (!PaginaVisible || Entorno.ServidorDedicado()) return;
    const bool red = Entorno.SesionRed();
    for (int i = 0; i < static_cast<int>(Sesion.ListaCoches.size()); ++i) {
        // The inverse of CocheDeFila: with PrimeraFilaParrilla at 8, index 7 goes to row 1 and
        // index 14 to row 8. The other cars are skipped.
        const int r = i + 2 - PrimeraFilaParrilla;
        if (r < 1 || r > FilasParrilla) continue;
        TCoche& c = *Sesion.ListaCoches[i];
        const std::string n = std::to_string(r);
        auto* nombre = L("l_NombrePiloto" + n);
        auto* posicion = L("l_PosicionPiloto" + n);
        auto* barra = L("l_CRankPiloto" + n);
        auto* rank = L("l_RankPiloto" + n);
        L("l_EscuderiaPiloto" + n)->Font().Color = clWhite;
        // The range test relies on the order of the network states. Outside it, a local human gets
        // the info colour and everyone else silver.
        if (c.EstadoRedCoche >= RedEsperando && c.EstadoRedCoche <= RedConduciendo) nombre->SetColor(clWhite);
        else nombre->SetColor(c.Local && !c.Bot ? clInfoBk : clSilver);
        Entorno.PonerImagenCoche(*C<TImage>("i_Parrilla" + n), c);
        // The role icon: the first rule that holds.
        auto* tipo = C<TImage>("i_Tipo" + n);
        // -1 stands for a remote player. The id tests ask for >= 0 so that an unset, negative id
        // can't match a car's team. A team that is both server and master shows as SERVER.
        int rol = -1;
        std::string pista = "REMOTE PLAYER";
        if (c.Bot) rol = 4, pista = "BOT";
        else if (red && Entorno.IdServidor() >= 0 && Entorno.IdServidor() == c.IDEquipo) rol = 1, pista = "SERVER";
        else if (red && Entorno.IdMaster() >= 0 && Entorno.IdMaster() == c.IDEquipo) rol = 2, pista = "MASTER";
        else if (red && Entorno.IdReserva() >= 0 && Entorno.IdReserva() == c.IDEquipo) rol = 3, pista = "RESERVE SERVER";
        else if (c.Local) rol = 0, pista = "LOCAL PLAYER";
        if (rol == 1 || rol == 2) NombreMaster = rtl::LowerCase(c.Nombre);
        Entorno.PonerIconoRol(*tipo, rol);
        tipo->SetHint(pista);
        const int16_t valor = RankValido(c.Rank);
        if (c.EstadoRedCoche == RedFuera) {
            posicion->SetCaption("");
            posicion->SetColor(clGray);
            barra->SetColor(clGray);
        } else {
            // These four are missing from the list shown at the end of the loop, so a car that is
            // out of the session doesn't make them appear.
            for (auto* v : {posicion, rank, barra, L("l_FRankPiloto" + n)}) v->SetVisible(true);
            posicion->SetTransparent(false);
            posicion->SetColor(i == 0 ? clRed : clGray);
            posicion->SetCaption(std::to_string(i + 1));
            // The scale is reversed: rank 100 gives index 0, rank 0 gives 255 and rank 40 gives
            // 255 - 102 = 153. Bots have a fixed colour, and without a colour table the bar is
            // green.
            const int indice = std::clamp(255 - static_cast<int>(rtl::Round(valor * 2.55)), 0, 255);
            barra->SetColor(c.Bot ? kAzulCielo : ColoresRank ? (*ColoresRank)[indice] : clGreen);
        }
        auto* tiempo = L("l_TiempoPiloto" + n);
        auto* diferencia = L("l_DiferenciaPiloto" + n);
        if (c.NoClasificado) {
            tiempo->SetCaption("Not Classified");
            // Only states 0 to 5 have a reason in kMotivos, so the test also keeps the index
            // inside the table. State 6 shows no reason.
            if (c.EstadoCoche < 6) diferencia->SetCaption(Mensaje(kMotivos[c.EstadoCoche]));
            else if (c.EstadoCoche == 6) diferencia->SetCaption("");
        } else {
            tiempo->SetCaption(Entorno.TextoTiempoParrilla(i + 1) + " ");
            diferencia->SetCaption(Entorno.TextoDiferenciaAnterior(i + 1) + " ");
        }
        // The name is cut to ten characters to fit the label, and the leading space keeps it off
        // the edge of the coloured background.
        nombre->SetCaption(" " + c.Nombre.substr(0, 10));
        L("l_EscuderiaPiloto" + n)->SetCaption(" " + c.Escuderia.substr(0, 10));
        auto* numero = L("l_NumeroPiloto" + n);
        numero->SetTransparent(false);
        numero->SetColor(c.TieneKers ? clYellow : clWhite);
        numero->Font().Color = clBlack;
        numero->SetCaption(c.Numero);
        // On the server with the ping switch on, remote cars show their ping in place of the rank:
        // 45 gives "P-045", 1000 or more ">1sec", and 0 or less just "Ping". This has to follow
        // the colouring above, because it repaints the bar white.
        if (red && Entorno.EsServidor() && bcb_ping->Checked() && !c.Local) {
            const int ping = Entorno.Ping(c.IDEquipo);
            rank->SetCaption(ping <= 0 ? "Ping" : ping < 1000 ? "P-" + rtl::FormatFloat("000", ping) : ">1sec");
            barra->SetColor(clWhite);
            barra->SetWidth(28);
        } else if (c.Bot) {
            rank->SetCaption("bot");
            barra->SetWidth(28);
        } else {
            rank->SetCaption(rtl::FormatFloat("000", valor));
            // 3.57 scales the rank to the 28-pixel bar: 100 gives 28, 50 gives 14 and 0 leaves
            // only the frame.
            barra->SetWidth(static_cast<int>(rtl::Round(valor / 3.57)));
        }
        // One less than Vueltas is shown, and never below 0.
        L("l_VueltasPiloto" + n)->SetCaption(std::to_string(std::max(c.Vueltas - 1, 0)));
        Entorno.PonerBandera(*C<TImage>("i_BanderaPiloto" + n), c);
        for (const char* col : {"i_Parrilla", "i_Tipo", "l_NumeroPiloto", "l_NombrePiloto", "l_EscuderiaPiloto",
                                "i_BanderaPiloto", "l_VueltasPiloto", "l_TiempoPiloto", "l_DiferenciaPiloto"})
            C<TControl>(col + n)->SetVisible(true);
        // Places can be swapped only by the server, in a race session that has not started.
        // Elsewhere the pictures go back to manual mode, so a press stays a plain click. EndDrag
        // tests the same conditions again, since they can change after the last redraw.
        const bool arrastre = Sesion.TipoSesion == 4 && Sesion.InicioCarrera == 0 && Entorno.EsServidor();
        for (const char* col : {"i_Parrilla", "i_Tipo"}) C<TControl>(col + n)->SetDragMode(arrastre ? dmAutomatic : dmManual);
    }
}

// Takes the first car each time instead of walking the list, because QuitarJugador shortens it
// along the way.
void TPaginaBox::EliminarJugadores() {
    for (int vueltas = 0; !Sesion.ListaCoches.empty() && vueltas < 100; ++vueltas) {
        const size_t antes = Sesion.ListaCoches.size();
        Entorno.QuitarJugador(Sesion.ListaCoches.front()->IDCoche, '1');
        // A removal that did not take the car off must not loop for ever.
        if (Sesion.ListaCoches.size() == antes) break;
    }
    OcultarParrilla();
    // Clears whatever the loop left behind. The list holds plain pointers, so this does not delete
    // any car.
    Sesion.ListaCoches.clear();
    PrimeraFilaParrilla = 1;
    MostrarParrilla();
}

// Moves seven rows, not eight, so one car stays in view as a reference. From 5 it stops at 1.
void TPaginaBox::ib_ParrillaArribaClick() {
    if (PrimeraFilaParrilla <= 1) return;
    PrimeraFilaParrilla = std::max(PrimeraFilaParrilla - 7, 1);
    MostrarParrilla();
}

void TPaginaBox::ib_ParrillaAbajoClick() {
    const int n = static_cast<int>(Sesion.ListaCoches.size());
    // The last possible top row is n - 7. With 20 cars it goes from 8 to min(15, 13) = 13, which
    // shows cars 13 to 20. With eight cars or fewer it never moves.
    if (PrimeraFilaParrilla > n - 8) return;
    PrimeraFilaParrilla = std::min(PrimeraFilaParrilla + 7, n - 7);
    MostrarParrilla();
}

// A left click on another team's driver opens the menu, and on a local driver makes that car the
// one being set up. Bots and empty rows do nothing.
void TPaginaBox::ParrillaClick(TObject* control) {
    TCoche* c = CocheDeFila(FilaDeControl(control));
    if (!c || c->Bot) return;
    if (!c->Local) {
        Entorno.AbrirSubMenu(*c);
        return;
    }
    if (c == Sesion.CocheJugador) return;
    // The old car's set-up must be stored while CocheJugador still points at it; then the new
    // car's records are loaded and the panel shows them.
    if (Sesion.CocheJugador) Entorno.GrabarSetUpCircuito(*Sesion.CocheJugador);
    Sesion.CocheJugador = c;
    Entorno.CargarRecordsCircuito(*c);
    MostrarSetUp();
}

void TPaginaBox::ParrillaBotonDerecho(TObject* control) {
    // An empty row has no driver to act on.
    TCoche* c = CocheDeFila(FilaDeControl(control));
    // Unlike the left click, this opens the menu for local drivers too.
    if (c && !c->Bot) Entorno.AbrirSubMenu(*c);
}

void TPaginaBox::EndDrag(TObject* origen, TObject* destino) {
    // The drop target can be null or something other than a picture; the cast turns both away.
    if (!dynamic_cast<TImage*>(origen) || !dynamic_cast<TImage*>(destino)) return;
    if (!Entorno.EsServidor() || Sesion.TipoSesion != 4 || Sesion.InicioCarrera != 0) return;
    TCoche* a = CocheDeFila(FilaDeControl(origen));
    TCoche* b = CocheDeFila(FilaDeControl(destino));
    if (!a || !b || a == b) return;
    // Only the two grid numbers change hands. The list has to be sorted again because the page
    // shows the cars in list order, and the stable sort keeps cars that compare equal in their old
    // order.
    std::swap(a->NumeroParrilla, b->NumeroParrilla);
    std::stable_sort(Sesion.ListaCoches.begin(), Sesion.ListaCoches.end(),
                     [this](const TCoche* x, const TCoche* y) { return CompararPosicionCarrera(*x, *y, Sesion.InicioCarrera) < 0; });
    // Every car's grid place travels in sub-frame 11.
    for (const TCoche* c : Sesion.ListaCoches)
        Entorno.EnviarSubtrama(std::string{CodificarByte(11), CodificarByte(c->IDCoche), CodificarByte(c->NumeroParrilla)}, false);
    MostrarParrilla();
}

void TPaginaBox::ExpulsarPiloto(TCoche& coche) {
    if (!Entorno.SesionRed() || !Entorno.EsServidor()) return;
    // Anything but the first button, answer 1, leaves the driver in.
    if (Entorno.Mensaje(Mensaje("m52") + coche.Nombre + " ?", Boton(3), "", Boton(4)) != 1) return;
    // The others are told before the car is removed here. coche should not be used after
    // QuitarJugador, as the car may no longer exist.
    Entorno.EnviarSubtrama(std::string(1, CodificarByte(14)) + CodificarByte(coche.IDCoche) + "4", true);
    Entorno.QuitarJugador(coche.IDCoche, '4');
    // The session is tested again because QuitarJugador has run since the first test.
    if (Entorno.SesionRed() && Entorno.EsServidor()) Entorno.PublicarPartida();
}

// Lines from "cpu" are the program's own announcements and are never followed as links.
void TPaginaBox::ChatClick(const std::string& remitente, const std::string& texto) {
    if (remitente == "cpu") return;
    const std::string d = DireccionEnTexto(texto);
    if (!d.empty()) Entorno.AbrirEnlace(d);
}

// Puts "/name " before whatever is already typed: "hola" becomes "/name hola". A text that already
// starts with "/" is left alone, so a second call doesn't add another prefix.
void TPaginaBox::IniciarChatPrivado(TCoche& coche) {
    auto* e = C<TEdit>("e_chat");
    if (!e || (!e->Text().empty() && e->Text()[0] == '/')) return;
    e->SetText("/" + coche.Nombre + " " + e->Text());
    e->SetSelStart(static_cast<int>(e->Text().size()));
    // Keeps the whole text as it stands now, including anything that was typed before the prefix
    // went in.
    PrefijoChatPrivado = e->Text();
    C<TImage>("i_ChatPrivado")->SetVisible(true);
}

// Ends what IniciarChatPrivado began; the typed message goes along with the prefix.
void TPaginaBox::i_ChatPrivadoClick() {
    PrefijoChatPrivado.clear();
    C<TImage>("i_ChatPrivado")->SetVisible(false);
    if (auto* e = C<TEdit>("e_chat")) e->SetText("");
}

void TPaginaBox::sb_opcionesClick() {
    // The set-up is stored before the options open. AbrirOpciones may be unset, and then nothing
    // else happens.
    if (Sesion.CocheJugador) Entorno.GrabarSetUpCircuito(*Sesion.CocheJugador);
    if (AbrirOpciones) AbrirOpciones();
}

// Writes the driver's figures as chat lines with an empty sender, first for this circuit and then
// for all of them. No call here sends them to other players.
void TPaginaBox::MostrarEstadisticasPiloto(TCoche& coche) {
    const TPerfilCircuito& p = coche.Perfil.Circuito;
    const DatosPerfil& t = coche.Perfil;
    auto linea = [this](const std::string& texto) { Sesion.AgregarLineaChat("", texto); };
    auto porcentaje = [](int ganadas, int jugadas) {
        // With no games played it gives "-- %" and avoids dividing by zero. The factor 100.0 also
        // makes the division a real one: 1 win in 4 gives "25 %".
        return jugadas > 0 ? rtl::FormatFloat("0 %", ganadas * 100.0 / jugadas) : std::string("-- %");
    };
    // The round brackets give fifty dashes; curly ones would build a string of just two
    // characters.
    const std::string raya(50, '-');
    linea(raya);
    linea("      Nombre = " + coche.Nombre);
    linea("      Escuderia = " + coche.Escuderia);
    linea("      Equipo = " + Entorno.NombreEquipo(coche.IDEquipo));
    linea("Datos del circuito " + Entorno.NombreCircuito());
    linea("      Vuelta rapida hoy: " + FormatoTiempoVuelta(p.RecordHoy.Tiempo));
    linea("      Vuelta rapida semana: " + FormatoTiempoVuelta(p.RecordSemana.Tiempo));
    linea("      Vuelta rapida total: " + FormatoTiempoVuelta(p.RecordMejor.Tiempo));
    linea("      Fecha vuelta rapida total: " + rtl::FormatDateTime("dd/mm/yyyy", p.RecordMejor.Fecha));
    linea("      Vueltas dadas: " + std::to_string(p.VueltasDadas));
    linea("      Partidas jugadas: " + std::to_string(p.VecesJugadas));
    linea("      Victorias: " + std::to_string(p.VecesGanadas));
    linea("      Porcentaje de victorias: " + porcentaje(p.VecesGanadas, p.VecesJugadas));
    linea("      Poles: " + std::to_string(p.VecesPole));
    linea("Datos de todos los circuitos");
    linea("      Total vueltas dadas: " + std::to_string(t.TotalVueltas));
    linea("      Total partidas jugadas: " + std::to_string(t.TotalJugadas));
    linea("      Total victorias: " + std::to_string(t.TotalGanadas));
    linea("      Porcentaje del total de victorias: " + porcentaje(t.TotalGanadas, t.TotalJugadas));
    linea("      Total Poles: " + std::to_string(t.TotalPoles));
    linea(raya);
}

namespace {
// Must equal the number of chat rows that CrearParrilla makes, or L would be asked for labels that
// don't exist.
constexpr int FilasChat = 19;
std::string Fila2(int r) { return (r < 10 ? "0" : "") + std::to_string(r); }
// Sender and text of a stored chat line ("sender" "\xAC" "text").
std::pair<std::string, std::string> PartesChat(const std::string& linea) {
    // Only the first \xAC splits the line, so a later one stays in the text. A line without it is
    // all text with no sender.
    const size_t p = linea.find('\xAC');
    return p == std::string::npos ? std::pair{std::string(), linea} : std::pair{linea.substr(0, p), linea.substr(p + 1)};
}
}  // namespace

// Writes all 19 rows every time, so rows past the end of the list, or all of them when there is no
// list, are blanked.
void TPaginaBox::RefrescarPanelChat() {
    const std::vector<std::string>* lista = Entorno.ListaChat();
    for (int r = 1; r <= FilasChat; ++r) {
        const int i = PrimeraLineaChat + r - 1;
        const bool hay = lista && i >= 0 && i < static_cast<int>(lista->size());
        const auto [remitente, texto] = hay ? PartesChat((*lista)[i]) : std::pair<std::string, std::string>{};
        L("l_n" + Fila2(r))->SetCaption(remitente);
        L("l_m" + Fila2(r))->SetCaption(texto);
    }
}

void TPaginaBox::ib_ChatArribaClick() {
    if (PrimeraLineaChat > 0) --PrimeraLineaChat;
    RefrescarPanelChat();
}

void TPaginaBox::ib_ChatAbajoClick() {
    const auto* lista = Entorno.ListaChat();
    // Stops when the last line is in the bottom row: with 25 lines the first one shown is at most
    // 6. The size is cast to int so that a list shorter than 19 gives a negative limit instead of
    // a huge unsigned one.
    if (lista && PrimeraLineaChat < static_cast<int>(lista->size()) - FilasChat) ++PrimeraLineaChat;
    RefrescarPanelChat();
}

void TPaginaBox::ChatClickFila(int fila) {
    // Sender and text come from the labels, so the click acts on what the user sees even if the
    // list has grown since.
    ChatClick(L("l_n" + Fila2(fila))->Caption(), L("l_m" + Fila2(fila))->Caption());
}

void TPaginaBox::ChatDerechoClickFila(int fila) {
    const std::string texto = L("l_m" + Fila2(fila))->Caption();
    // A blank row has no text to offer a menu for.
    if (!texto.empty()) Entorno.AbrirChatSubMenu(texto);
}
