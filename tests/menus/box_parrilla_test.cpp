// The garage's grid table: scrolling, what each row shows, drag rules,
// expel, clicks and chat links.
#include <gtest/gtest.h>

#include "engine/comun/codigo_numeros.h"
#include "lang/textos_idioma.h"
#include "tests/menus/box_fixture.h"

namespace {

using namespace plat;

// A page has eight rows and a click moves seven cars, so the last car of one page heads the next.
// With 15 cars the second page starts at 8 and shows 8 to 15, which is exactly the end of the
// list. PrimeraFilaParrilla counts from 1.
TEST_F(BoxTest, ScrollingMovesBySevenKeepingARowOfThePreviousPage) {
    Coches(8);
    box->MostrarParrilla();
    // Eight cars fill one page exactly, so the click must leave the first row at 1.
    box->ib_ParrillaAbajoClick();
    EXPECT_EQ(box->PrimeraFilaParrilla, 1);
    EXPECT_EQ(L("l_PosicionPiloto8")->Caption(), "8");
    // Adds seven cars to the eight already there, 15 in all, the smallest number for which a full
    // step of seven still fills the page.
    Coches(7);
    box->ib_ParrillaAbajoClick();
    EXPECT_EQ(box->PrimeraFilaParrilla, 8);
    EXPECT_EQ(L("l_PosicionPiloto1")->Caption(), "8");
    EXPECT_EQ(L("l_PosicionPiloto8")->Caption(), "15");
    // The page already ends at car 15, so a further step is refused rather than leaving empty
    // rows.
    box->ib_ParrillaAbajoClick();
    EXPECT_EQ(box->PrimeraFilaParrilla, 8);
    box->ib_ParrillaArribaClick();
    EXPECT_EQ(L("l_PosicionPiloto1")->Caption(), "1");
    EXPECT_EQ(L("l_PosicionPiloto8")->Caption(), "8");
}

// One call to MostrarParrilla draws five cars that each take a different branch of the row code.
// The cars must be fully set up first, because the labels are filled during that call and do not
// follow later changes.
TEST_F(BoxTest, EachRowShowsItsCarsStateRankAndLaps) {
    TCoche* lider = Coche("Alonso Diaz Fernandez", true);
    // Half of the top rank gives half of the 28 pixel bar, 14. The colour ramp runs downwards as
    // rank grows: rank 100 takes entry 0 and rank 50 takes entry 128.
    lider->Rank = 50;
    lider->Vueltas = 1;
    lider->TieneKers = true;
    TCoche* fuera = Coche("Ido");
    fuera->EstadoRedCoche = RedFuera;
    // This car is both local and a bot, and the expected hint is "BOT", so the bot test has to win
    // over the local one.
    TCoche* bot = Coche("Robot", true, true);
    bot->Vueltas = 6;
    TCoche* alto = Coche("Pirata");
    alto->Rank = 249;  // as a peer may send it
    TCoche* enBox = Coche("Local", true);
    enBox->EstadoRedCoche = RedNoColocado;
    box->MostrarParrilla();
    // The leader: red position, mid-ramp bar 14 wide, yellow number for KERS, lap 1 shows 0.
    EXPECT_EQ(L("l_PosicionPiloto1")->Color(), clRed);
    EXPECT_EQ(L("l_CRankPiloto1")->Width(), 14);
    EXPECT_EQ(L("l_CRankPiloto1")->Color(), rampa[128]);
    EXPECT_EQ(L("l_RankPiloto1")->Caption(), "050");
    // The grid shows one less than Vueltas: 1 becomes 0 here, and the bot's 6 becomes 5.
    EXPECT_EQ(L("l_VueltasPiloto1")->Caption(), "0");
    EXPECT_EQ(L("l_NumeroPiloto1")->Color(), clYellow);
    // The name is upper-cased, cut to ten characters and given a leading space. The space inside
    // the name counts, so "ALONSO DIAZ FERNANDEZ" stops after "DIA".
    EXPECT_EQ(L("l_NombrePiloto1")->Caption(), " ALONSO DIA");
    EXPECT_EQ(L("l_NombrePiloto1")->Color(), clWhite);
    EXPECT_EQ(L("l_TiempoPiloto1")->Caption(), "t1 ");
    EXPECT_EQ(L("l_DiferenciaPiloto1")->Caption(), "d1 ");
    EXPECT_EQ(box->C<TImage>("i_Tipo1")->Hint(), "LOCAL PLAYER");
    // Out of the session: empty grey position, grey bar, silver name.
    EXPECT_EQ(L("l_PosicionPiloto2")->Caption(), "");
    EXPECT_EQ(L("l_PosicionPiloto2")->Color(), clGray);
    EXPECT_EQ(L("l_CRankPiloto2")->Color(), clGray);
    EXPECT_EQ(L("l_NombrePiloto2")->Color(), clSilver);
    EXPECT_EQ(box->C<TImage>("i_Tipo2")->Hint(), "REMOTE PLAYER");
    // A bot: sky-blue bar 28 wide with "bot".
    EXPECT_EQ(L("l_RankPiloto3")->Caption(), "bot");
    EXPECT_EQ(L("l_CRankPiloto3")->Width(), 28);
    EXPECT_EQ(L("l_CRankPiloto3")->Color(), static_cast<TColor>(0xF0CAA6));
    EXPECT_EQ(L("l_VueltasPiloto3")->Caption(), "5");
    EXPECT_EQ(box->C<TImage>("i_Tipo3")->Hint(), "BOT");
    // A rank beyond 100 is held to 100: full green bar.
    EXPECT_EQ(L("l_RankPiloto4")->Caption(), "100");
    EXPECT_EQ(L("l_CRankPiloto4")->Width(), 28);
    EXPECT_EQ(L("l_CRankPiloto4")->Color(), rampa[0]);
    // A local human in the pits: light yellow name.
    EXPECT_EQ(L("l_NombrePiloto5")->Color(), clInfoBk);
    // Five cars leave row 6 without one, and the labels of such a row are hidden.
    EXPECT_FALSE(L("l_PosicionPiloto6")->Visible());
}

TEST_F(BoxTest, NotClassifiedCarsShowTheirReason) {
    TCoche* c = Coche("Ana");
    c->NoClasificado = true;
    // The position in this array is the EstadoCoche value. The keys jump from m249 to m255 between
    // states 3 and 4, so the key cannot be worked out by adding the state to 246.
    const char* claves[6] = {"m246", "m247", "m248", "m249", "m255", "m256"};
    for (int estado = 0; estado < 6; ++estado) {
        c->EstadoCoche = static_cast<uint8_t>(estado);
        box->MostrarParrilla();
        EXPECT_EQ(L("l_TiempoPiloto1")->Caption(), "Not Classified");
        EXPECT_EQ(L("l_DiferenciaPiloto1")->Caption(), Mensaje(claves[estado])) << estado;
    }
    // State 6 is a known state with no text: it clears the label, which still held the reason for
    // state 5.
    c->EstadoCoche = 6;
    box->MostrarParrilla();
    EXPECT_EQ(L("l_DiferenciaPiloto1")->Caption(), "");
    c->EstadoCoche = 9;  // an unknown reason leaves the text
    // The planted "x" tells a label left alone apart from one that was cleared; after state 6 it
    // would be empty either way.
    L("l_DiferenciaPiloto1")->SetCaption("x");
    box->MostrarParrilla();
    EXPECT_EQ(L("l_DiferenciaPiloto1")->Caption(), "x");
}

TEST_F(BoxTest, TheHostWithThePingSwitchSeesPingsOfRemoteCars) {
    entorno.red = true;
    // The first car gets this same id 9, which is what makes its row show "SERVER" instead of a
    // plain local player.
    entorno.idServidor = 9;
    box->bcb_ping->SetChecked(true);
    Coche("Yo", true, false, 9)->Rank = 70;
    // The three forms of the ping text: no measurement yet (0), milliseconds padded to three
    // digits, and a fixed text for a value above one second.
    const std::pair<int, const char*> casos[] = {{0, "Ping"}, {87, "P-087"}, {1500, ">1sec"}};
    for (int i = 0; i < 3; ++i) Coche("R" + std::to_string(i), false, false, i + 1);
    // Pings are looked up by the car's network id, 1 to 3, and not by its row. The host holds row
    // 1, so car i is drawn in row i + 2.
    for (int i = 0; i < 3; ++i) entorno.pings[i + 1] = casos[i].first;
    box->MostrarParrilla();
    // The host's own car keeps its rank, since the ping replaces the rank for remote cars.
    EXPECT_EQ(L("l_RankPiloto1")->Caption(), "070");
    EXPECT_EQ(box->C<TImage>("i_Tipo1")->Hint(), "SERVER");
    EXPECT_EQ(box->NombreMaster, "yo");  // lower-cased for the chat colours
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(L("l_RankPiloto" + std::to_string(i + 2))->Caption(), casos[i].second);
        EXPECT_EQ(L("l_CRankPiloto" + std::to_string(i + 2))->Color(), clWhite);
    }
    // A client shows ranks whatever the switch says.
    entorno.servidor = false;
    box->MostrarParrilla();
    // Row 3 holds the car with the 87 ping. Its rank was not set, so "000" proves that the ping
    // text has been replaced and not merely left over.
    EXPECT_EQ(L("l_RankPiloto3")->Caption(), "000");
}

// A move needs three things together: being the host, session type 4, and InicioCarrera still at
// 0. Each refused case breaks just one of them, so a failure points to the condition that was
// lost.
TEST_F(BoxTest, GridPlacesAreSwappedOnlyByTheHostBeforeTheRaceStarts) {
    struct Caso {
        const char* que;
        bool servidor;
        int tipo;
        double inicio;
        bool cambia;
    } casos[] = {{"host, race not started", true, 4, 0, true},
                 {"client", false, 4, 0, false},
                 {"practice", true, 2, 0, false},
                 {"after the lights", true, 4, 45000.5, false}};
    for (const auto& c : casos) {
        // Both lists hold pointers to the same cars. They are emptied right after the deletion, so
        // that Coches(3) starts again from PILOTO1 and nothing reads a deleted car.
        for (TCoche* x : coches) delete x;
        coches.clear();
        sesion.ListaCoches.clear();
        entorno.subtramas.clear();
        Coches(3);
        entorno.servidor = c.servidor;
        sesion.TipoSesion = c.tipo;
        sesion.InicioCarrera = c.inicio;
        // Drag mode is set while the grid is drawn, so role, session type and start time have to
        // be in place before this call.
        box->MostrarParrilla();
        EXPECT_EQ(box->C<TImage>("i_Parrilla1")->DragMode(), c.cambia ? dmAutomatic : dmManual) << c.que;
        // The drop is delivered even where dragging is switched off, so EndDrag has to check the
        // conditions itself. Places 1 and 3 trade cars, and the one in between stays.
        box->EndDrag(box->C<TImage>("i_Parrilla1"), box->C<TImage>("i_Tipo3"));
        EXPECT_EQ(sesion.ListaCoches.front()->Nombre, c.cambia ? "PILOTO3" : "PILOTO1") << c.que;
        // Three sub-frames go out although two cars moved: the whole grid is sent, one sub-frame
        // for each car.
        EXPECT_EQ(entorno.subtramas.size(), c.cambia ? 3u : 0u) << c.que;
    }
    // Every car's new grid number travels in sub-frame 11.
    EXPECT_EQ(entorno.subtramas.empty(), true);
    // The last case refused its move, so the cars still stand in the order in which they were
    // built. The bytes expected below depend on that.
    sesion.TipoSesion = 4, sesion.InicioCarrera = 0, entorno.servidor = true;
    box->EndDrag(box->C<TImage>("i_Parrilla1"), box->C<TImage>("i_Parrilla2"));
    ASSERT_EQ(entorno.subtramas.size(), 3u);
    EXPECT_EQ(entorno.subtramas[0], std::string({CodificarByte(11), CodificarByte(2), CodificarByte(1)}));
    // A drop from a label is not a grid move.
    entorno.subtramas.clear();
    box->EndDrag(L("l_NombrePiloto1"), box->C<TImage>("i_Parrilla2"));
    EXPECT_TRUE(entorno.subtramas.empty());
}

// Three attempts on the same car, from the one stopped earliest to the one that goes through. The
// record stays empty until the last, so its final contents belong to that attempt alone.
TEST_F(BoxTest, ExpellingSendsTheLeaveSubFrameAndRemovesTheCar) {
    TCoche* c = Coche("Tramposo");
    box->ExpulsarPiloto(*c);  // offline: nothing
    EXPECT_TRUE(entorno.registro.empty());
    entorno.red = true;
    entorno.respuesta = 3;  // "no"
    box->ExpulsarPiloto(*c);
    // The question was put even though the answer was no, which shows that the network check comes
    // before the question and the answer check after it.
    EXPECT_EQ(entorno.mensajes.back(), Mensaje("m52") + "TRAMPOSO ?");
    EXPECT_TRUE(entorno.registro.empty());
    entorno.respuesta = 1;
    box->ExpulsarPiloto(*c);
    // The last element is the plain character '4', while the two before it go through
    // CodificarByte; a reader of this sub-frame has to treat them differently.
    EXPECT_EQ(entorno.subtramas, std::vector<std::string>{std::string({CodificarByte(14), CodificarByte(1), '4'})});
    // The order matters: the sub-frame is sent before the car is removed, and the grid is
    // published once the car is gone.
    EXPECT_EQ(entorno.registro, (std::vector<std::string>{"enviar", "quitar 14", "publicar"}));
}

// The row is found from whichever control was clicked, so name, rank and picture controls are
// mixed on purpose. The single record at the end checks both what each click did and the order of
// it.
TEST_F(BoxTest, ClicksSelectLocalCarsAndOpenTheMenuOfRemoteOnes) {
    TCoche* yo = Coche("Yo", true);
    TCoche* otro = Coche("Otro", true);
    Coche("Remoto");
    Coche("Bot", true, true);
    sesion.CocheJugador = yo;
    box->MostrarParrilla();
    // Choosing another local car first saves the one being left, YO, and then loads the records of
    // the new one, OTRO. Saving after the switch would store the wrong car.
    box->ParrillaClick(L("l_NombrePiloto2"));
    EXPECT_EQ(sesion.CocheJugador, otro);
    box->ParrillaClick(box->C<TImage>("i_Parrilla3"));
    // This bot is also marked local, so without a bot check it would become the player's car.
    box->ParrillaClick(L("l_RankPiloto4"));  // a bot: nothing
    box->ParrillaBotonDerecho(L("l_RankPiloto7"));  // an empty row: nothing
    // A right click opens the menu on a local car too, where a left click would select it.
    box->ParrillaBotonDerecho(L("l_RankPiloto1"));
    EXPECT_EQ(entorno.registro, (std::vector<std::string>{"grabar YO", "records OTRO", "submenu REMOTO", "submenu YO"}));
}

TEST(ChatEnlaces, OneHttpAddressIsTakenFromAChatLine) {
    const std::pair<const char*, const char*> casos[] = {
        {"mira http://brakkon.net/x?a=1 ya", "http://brakkon.net/x?a=1"},
        {"HTTPS://Ejemplo.org/Pag", "HTTPS://Ejemplo.org/Pag"},
        {"en www.brakkon.net hay", "http://www.brakkon.net"},
        {"hola a todos", ""},
        {"http://", ""},
        {"http://a.b/`rm -rf`", ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& [texto, direccion] : casos) EXPECT_EQ(DireccionEnTexto(texto), direccion) << texto;
}

TEST_F(BoxTest, ChatLinksOpenOnlyFromPlayersLines) {
    box->ChatClick("cpu", "http://brakkon.net/aviso");
    // The line holds two addresses and the record must show one: the first is opened and the
    // second ignored.
    box->ChatClick("ana", "ver http://brakkon.net/a y http://otro.net/b");
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"abrir http://brakkon.net/a"});
}

}  // namespace

namespace {

// A picture of the garage with ten cars (saved when BRAKKON_CAPTURAS names a folder).
TEST_F(BoxTest, TheGarageWithTenCarsIsDrawn) {
    const char* nombres[10] = {"Alonso", "Hamilton", "Vettel", "Button", "Webber",
                               "Massa", "Kubica", "Rosberg", "Trulli", "Glock"};
    for (int i = 0; i < 10; ++i) {
        TCoche* c = Coche(nombres[i], i == 1, i >= 6);
        // Ranks fall from 95 to 14, so the picture covers most of the colour ramp. Laps use
        // integer division: three cars each on 12, 11 and 10, and the last on 9.
        c->Rank = 95 - 9 * i;
        c->Vueltas = static_cast<int16_t>(12 - i / 3);
        c->Numero = std::to_string(i + 1);
        c->TieneKers = i % 3 == 0;
    }
    // Indices count from 0 and rows from 1, so this is row 5, and the not classified car below is
    // row 6.
    coches[4]->EstadoRedCoche = RedFuera;
    coches[5]->NoClasificado = true;
    coches[5]->EstadoCoche = 3;
    sesion.CocheJugador = coches[1];
    coches[1]->SetUpConsumo = 3.2;
    coches[1]->DesgasteVuelta = {2, 2, 2.5, 2.5};
    coches[1]->DesgasteRuedas = {60, 50, 120, 110};
    box->bcb_gasolina->SetChecked(true);
    box->bcb_ruedas->SetChecked(true);
    box->bcb_colisiones->SetChecked(true);
    // The cap is set before ActualizarControlesSetUp so that the controls are drawn with it.
    opciones.BloqueoGasolina = 90;
    box->bcb_setups_bloqueados->SetChecked(true);
    box->ActualizarControlesSetUp(true, true);
    box->MostrarParrilla();
    // Ten cars do not fit in eight rows, so the last two are absent from the picture.
    EXPECT_EQ(L("l_PosicionPiloto8")->Caption(), "8");
    EXPECT_EQ(L("l_TiempoPiloto6")->Caption(), "Not Classified");
    forma->Show();
    Capturar(*forma, "garaje_diez_coches");
}

}  // namespace

namespace {

TEST_F(BoxTest, StatisticsAndPrivateChatOfADriver) {
    TCoche* c = Coche("Ana");
    // One win in four races gives 25 %. The overall totals are left unset, and their line shows
    // "--" rather than dividing by zero.
    c->Perfil.Circuito.VecesJugadas = 4;
    c->Perfil.Circuito.VecesGanadas = 1;
    c->Perfil.Circuito.RecordMejor.Tiempo = 0.001;
    box->MostrarEstadisticasPiloto(*c);
    ASSERT_EQ(sesion.chat.size(), 21u);
    EXPECT_EQ(sesion.chat.front(), ": " + std::string(50, '-'));
    EXPECT_EQ(sesion.chat[12], ":       Porcentaje de victorias: 25 %");
    EXPECT_EQ(sesion.chat[18], ":       Porcentaje del total de victorias: -- %");
    // A best record was stored above, yet today's lap still shows dashes: the two times are kept
    // apart.
    EXPECT_EQ(sesion.chat[5], ":       Vuelta rapida hoy: -:--.---");
    auto* e = box->C<TEdit>("e_chat");
    e->SetText("hola");
    box->IniciarChatPrivado(*c);
    EXPECT_EQ(e->Text(), "/ANA hola");
    // The stored prefix is the whole text of the box, including the "hola" already typed, and not
    // just "/ANA ".
    EXPECT_EQ(box->PrefijoChatPrivado, "/ANA hola");
    box->IniciarChatPrivado(*c);  // already private: unchanged
    EXPECT_EQ(e->Text(), "/ANA hola");
    // Leaving private chat empties both the box and the prefix, so the typed text goes too.
    box->i_ChatPrivadoClick();
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(box->PrefijoChatPrivado, "");
}

}  // namespace

namespace {

class EntornoChat : public EntornoGrabado {
public:
    // Hands out the address of the list itself, so lines changed in a test are what the panel
    // reads at its next refresh.
    const std::vector<std::string>* ListaChat() const override { return &lineas; }
    void AbrirChatSubMenu(const std::string& t) override { registro.push_back("menu chat " + t); }
    std::vector<std::string> lineas;
};

TEST(PanelChat, NineteenRowsScrollByOneAndTheirClicks) {
    MundoMenus m;
    TForm forma(nullptr);
    SesionBoxPrueba sesion;
    OpcionesCarrera opciones;
    EntornoChat entorno;
    // The byte 0xAC parts author from text: "ana" goes to the l_n label and "linea 0" to the l_m
    // label of the same row.
    for (int i = 0; i < 21; ++i) entorno.lineas.push_back("ana\xAClinea " + std::to_string(i));
    entorno.lineas[1] = "cpu\xAC" "ver http://brakkon.net/cpu";
    entorno.lineas[2] = "luis\xAC" "ver http://brakkon.net/luis";
    // Declared last, so it is destroyed first, while the form, session, options and environment it
    // was built on still exist.
    TPaginaBox box(forma, forma, sesion, opciones, entorno);
    // The refresh starts at the oldest line and does not jump to the newest: row 19 shows "linea
    // 18" although 21 lines exist.
    box.RefrescarPanelChat();
    EXPECT_EQ(box.L("l_n01")->Caption(), "ana");
    EXPECT_EQ(box.L("l_m19")->Caption(), "linea 18");
    box.ib_ChatArribaClick();
    EXPECT_EQ(box.PrimeraLineaChat, 0);
    box.ib_ChatAbajoClick();
    box.ib_ChatAbajoClick();
    box.ib_ChatAbajoClick();
    EXPECT_EQ(box.PrimeraLineaChat, 2);  // 21 lines - 19 rows
    EXPECT_EQ(box.L("l_m19")->Caption(), "linea 20");
    // Moves the first line from 2 to 1, so row 1 is now the "cpu" line and row 2 the "luis" line.
    // The clicks below depend on this position.
    box.ib_ChatArribaClick();
    box.L("l_m01")->Click();  // the "cpu" line: never opened
    box.L("l_m02")->Click();
    box.ChatDerechoClickFila(2);
    EXPECT_EQ(entorno.registro,
              (std::vector<std::string>{"abrir http://brakkon.net/luis", "menu chat ver http://brakkon.net/luis"}));
}

}  // namespace
