// The web forms on the window manager: the driver menu's enabling table,
// the web password kept only with "remember", the account dialog's link,
// the voice link and its dialog, the banner, and the main form's links.
#include <gtest/gtest.h>

#include "platform/core/digest.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/forms/clipboard.h"
#include "shell/bit_check_box.h"
#include "shell/f_conectarse.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/f_team_speak.h"
#include "shell/f_validar_usuario.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"
#include "tests/web/servicios_falsos.h"
#include "web/banner_web.h"
#include "web/dialogos_cuenta.h"
#include "web/enlaces_web.h"
#include "web/instalar_web.h"
#include "web/servicios_web.h"
#include "web/sub_menu_piloto.h"
#include "web/textos_web.h"

namespace {

using namespace plat;

// Fixture for the tests that need live forms; the two plain TEST cases further down call pure
// functions and do without it. Modal dialogs are driven by a responder that plays the user: it
// sets fields and clicks buttons, then returns mrNone so that the button's own handler decides how
// the dialog ends.
class VentanasWeb : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The size matches the 1024 by 768 pages the tests build, so the mouse coordinates used
        // for the banner land inside the screen.
        Screen->SetSize(1024, 768);
        InstalarWeb();
    }
    // Finds a component of f by name and casts it. The result is null both when the name is
    // unknown and when the type differs, because dynamic_cast passes a null through. Many callers
    // dereference it at once, so renaming a control crashes those tests instead of failing an
    // expectation.
    template <class T>
    T* Control(TForm* f, const char* n) {
        return dynamic_cast<T*>(f->FindComponent(n));
    }
};

}  // namespace

// Pairs of rows isolate one input. The two host rows differ in the fourth flag alone, and that
// turns off the last two items. The row "sin sesion" has the second and third flags set but not
// the first, and loses both expulsar and master, so those rights depend on a session. The sixth
// flag alone grants both without one, yet not reserva.
TEST(SubMenuPiloto, EnablingTable) {
    struct Caso {
        std::string nombre;
        // Filled by position with seven bools, so reordering the fields of this type would still
        // compile while changing what the rows mean.
        TSituacionSubMenu s;
        // ver sesion, ver perfil, comparar, chat, expulsar, reserva, master
        std::array<bool, 7> items;
    } casos[] = {
        {"cliente normal", {true, false, false, false, false, false, false}, {1, 1, 1, 1, 0, 0, 0}},
        {"anfitrion, coche remoto", {true, true, false, false, false, false, false}, {1, 1, 1, 1, 1, 1, 1}},
        {"anfitrion, coche de su maquina", {true, true, false, true, false, false, false}, {1, 1, 1, 1, 1, 0, 0}},
        {"master cliente", {true, false, true, false, false, false, false}, {1, 1, 1, 1, 0, 0, 1}},
        {"piloto fuera", {true, false, false, false, true, false, false}, {1, 1, 1, 0, 0, 0, 0}},
        {"propio en el anfitrion", {true, true, false, true, false, false, true}, {1, 1, 0, 0, 0, 0, 0}},
        {"privilegiado sin sesion", {false, false, false, false, false, true, false}, {1, 1, 1, 1, 1, 0, 1}},
        {"sin sesion", {false, true, true, false, false, false, false}, {1, 1, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        const TItemsSubMenu m = HabilitarSubMenu(c.s);
        // The order here has to follow the column order given for items, since the two arrays are
        // compared element by element.
        const std::array<bool, 7> got = {m.VerSesion, m.VerPerfil, m.Comparar, m.Chat, m.Expulsar, m.Reserva, m.Master};
        EXPECT_EQ(got, c.items) << c.nombre;
    }
    // The privilege is a configured digest; nobody has it by default.
    EXPECT_FALSE(PilotoPrivilegiado("ANA", ""));
    // The digest is taken of the name with its case kept, so the digest of "ana" does not match
    // the pilot "ANA".
    EXPECT_TRUE(PilotoPrivilegiado("ANA", Md5Hex("ANA")));
    EXPECT_FALSE(PilotoPrivilegiado("ANA", Md5Hex("ana")));
}

// Runs one dialog four times: accepted without and with the box ticked, accepted with the password
// left alone, and cancelled. Accepting gives a value even for an empty password, while cancelling
// gives an empty optional, so callers can tell the two apart.
TEST_F(VentanasWeb, TheWebPasswordIsKeptOnlyWithRemember) {
    // The form has to exist in its global before PedirClaveWeb is called, as that function is not
    // handed a form.
    F_Conectarse = new TF_Conectarse(Application);
    for (bool recordar : {false, true}) {
        Application->SetModalResponder([&](TForm& f) {
            Control<TEdit>(&f, "te_clave")->SetText("mi clave");  // a pasted blank goes
            // Set explicitly in both passes, because the same form is reused and could still hold
            // the state of the previous pass.
            Control<TBitCheckBox>(&f, "bcb_recordar")->SetChecked(recordar);
            Control<TSpeedButton>(&f, "sb_Conectar")->Click();
            return mrNone;
        });
        const auto c = PedirClaveWeb("ANA");
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->Digesto, Md5Hex("miclave"));
        // The digest to send is the same in both passes; what the box changes is the value to
        // store, which is empty when it is not ticked.
        EXPECT_EQ(ClaveARecordar(*c), recordar ? Md5Hex("miclave") : "");
    }
    Application->SetModalResponder([&](TForm& f) {
        // An empty password is accepted: the digest of nothing.
        Control<TSpeedButton>(&f, "sb_Conectar")->Click();
        return mrNone;
    });
    EXPECT_EQ(PedirClaveWeb("ANA")->Digesto, "d41d8cd98f00b204e9800998ecf8427e");
    Application->SetModalResponder([&](TForm& f) {
        Control<TSpeedButton>(&f, "sb_cancelar")->Click();
        return mrNone;
    });
    EXPECT_FALSE(PedirClaveWeb("ANA").has_value());
}

TEST_F(VentanasWeb, TheAccountDialogShowsItsLinkOnlyWithAnAddress) {
    F_ValidarUsuario = new TF_ValidarUsuario(Application);
    // Starts as true so that the first run, without an address, has to turn it false. The second
    // run then has to turn it back to true.
    bool visible = true;
    Application->SetModalResponder([&](TForm& f) {
        visible = Control<TLabel>(&f, "l_registrarse")->Visible();
        // Checked on both openings. The first run types "ana" into this field, so the second
        // passes only if the dialog clears the user name before it is shown again.
        EXPECT_EQ(Control<TEdit>(&f, "e_usuario")->Text(), "");
        Control<TEdit>(&f, "e_usuario")->SetText("ana");
        Control<TEdit>(&f, "e_clave")->SetText("x y");
        Control<TSpeedButton>(&f, "sb_Conectar")->Click();
        return mrNone;
    });
    auto c = PedirCuentaExterna("Valida tu cuenta", "");
    EXPECT_FALSE(visible);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Usuario, "ana");
    // Here the password itself comes back, not a digest, with its blank removed: "x y" becomes
    // "xy".
    EXPECT_EQ(c->Clave, "xy");
    PedirCuentaExterna("Valida tu cuenta", "https://patrocinador/registro");
    EXPECT_TRUE(visible);
}

// Covers the building of the link, the dialog's checks and the opener's filter. The parameters are
// separated by a question mark each time, and an empty password still leaves its parameter in
// place. Within values, reserved characters are escaped: "sala?x=1&y" becomes "sala%3Fx%3D1%26y",
// so the host's text stays one channel name.
TEST_F(VentanasWeb, TheVoiceLinkAndItsDialog) {
    EXPECT_EQ(EnlaceTeamSpeak("S", "ANA", "C", ""), "teamspeak://S?nickname=ANA?channel=C?channelpassword=");
    // Values from a host's message cannot add parameters or leave the scheme.
    EXPECT_EQ(EnlaceTeamSpeak("ts.example:9987", "A B", "sala?x=1&y", "p w"),
              "teamspeak://ts.example%3A9987?nickname=A%20B?channel=sala%3Fx%3D1%26y?channelpassword=p%20w");
    F_TeamSpeak = new TF_TeamSpeak(Application);
    std::vector<std::string> abiertos, mensajes;
    int reenvios = 0;
    // A reference to the shared hooks, so the assignments below are what sb_tsClick sees. Several
    // of the lambdas capture locals of this test by reference, which is why the hooks are reset
    // before it ends.
    auto& g = GanchosTeamSpeak();
    g.NombrePiloto = [] { return std::string("ANA"); };
    g.AbrirEnlace = [&](const std::string& e) {
        abiertos.push_back(e);
        return true;
    };
    g.Mensaje = [&](const std::string& t) { mensajes.push_back(t); };
    g.EsAnfitrionActivo = [] { return true; };
    g.EnviarOpcionesPartida = [&] { ++reenvios; };
    // Empty server, then empty channel keep the dialog open; then it connects.
    Application->SetModalResponder([&](TForm& f) {
        auto* ok = Control<TSpeedButton>(&f, "sb_Conectar");
        ok->Click();
        Control<TEdit>(&f, "e_servidor")->SetText("S");
        ok->Click();
        // Two refused clicks have happened by now, one without a server and one without a channel.
        // The result is still mrNone, so neither closed the dialog.
        EXPECT_EQ(f.ModalResult(), mrNone);
        Control<TEdit>(&f, "e_canal")->SetText("C");
        ok->Click();
        return mrNone;
    });
    sb_tsClick();
    // The order matters: the server is checked before the channel, and a refused click gives one
    // message, not both.
    EXPECT_EQ(mensajes, (std::vector<std::string>{TextosWeb().m178, TextosWeb().m179}));
    EXPECT_EQ(abiertos, std::vector<std::string>{"teamspeak://S?nickname=ANA?channel=C?channelpassword="});
    // Three clicks on the button count as one sending, which belongs to the end of the dialog and
    // not to the click.
    EXPECT_EQ(reenvios, 1);
    // Cancel opens nothing, but the host still sends the settings.
    Application->SetModalResponder([&](TForm& f) {
        Control<TSpeedButton>(&f, "sb_cancelar")->Click();
        return mrNone;
    });
    sb_tsClick();
    // Both counters run on from the first dialog: the links stay at one while the sendings rise to
    // two.
    EXPECT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(reenvios, 2);
    // No driver: m37 and no dialog.
    g.NombrePiloto = [] { return std::string(); };
    sb_tsClick();
    EXPECT_EQ(mensajes.back(), TextosWeb().m37);
    // The responder that cancels is still installed, and a cancelled dialog sends the settings.
    // Had the dialog opened, the count would now be three.
    EXPECT_EQ(reenvios, 2);
    // Drops the lambdas before the locals they refer to go out of scope.
    g = TGanchosTeamSpeak{};
    // The opener refuses anything but the voice scheme.
    EXPECT_FALSE(AbrirEnlaceVoz("file:///bin/sh"));
    // The right scheme is not enough: a raw blank is refused too. EnlaceTeamSpeak writes blanks as
    // %20, so its links do not fail on this.
    EXPECT_FALSE(AbrirEnlaceVoz("teamspeak://a b"));
}

TEST_F(VentanasWeb, CopyLineAndCopyAllOfTheGameChat) {
    F_SubMenuChat = new TF_SubMenuChat(Application);
    // Byte 0xAC separates the name from the text and is copied as " : ". The second line has a
    // single blank for a name, so it comes out as two blanks, a colon and the text.
    LineasChatPartida() = [] { return std::vector<std::string>{"ANA\xAChola", " \xAC" "sigue"}; };
    FilaSubMenuChat(*F_SubMenuChat, "ANA : hola");
    F_SubMenuChat->Show();
    Control<TLabel>(F_SubMenuChat, "l_linea")->Click();
    EXPECT_EQ(ClipboardText(), "ANA : hola");
    F_SubMenuChat->Show();
    Control<TLabel>(F_SubMenuChat, "l_todo")->Click();
    // Lines are joined with a carriage return and line feed, with none after the last one.
    EXPECT_EQ(ClipboardText(), "ANA : hola\r\n  : sigue");
    // The provider is shared by the whole program, so it is cleared to keep later tests from
    // reading these lines.
    LineasChatPartida() = nullptr;
}

TEST_F(VentanasWeb, TheBannerShowsTheDefaultForAnythingButHttpAndTakesNoClick) {
    testsupport::TempDir dir;
    // The banner's default is a relative path, which has to resolve inside the temporary
    // directory, where the test puts its own picture.
    ScopedBase base(dir.path());
    Surface defecto(468, 60, 32);
    defecto.Fill(MakeColor(0, 0, 255));
    std::filesystem::create_directories(dir.path() / "graficos");
    // The file holds BMP data under a .gif name, and the picture is still expected to load, so
    // loading must not depend on the extension.
    ASSERT_TRUE(SaveBmp(defecto, (dir.path() / "graficos" / "banner.gif").string()));
    TForm* caja = MakeForm("ts_Box", 0, 0, 1024, 768);
    // With its size of 468 by 60 the banner spans 277 to 744 across and 261 to 320 down, so the
    // clicks at 300, 280 fall on it.
    auto* b = new TBannerWeb(caja, 277, 261);
    b->SetParent(caja);
    int clics = 0;
    b->OnClick = [&](TObject*) { ++clics; };
    for (const std::string d : {"", "file:///etc/passwd", "javascript:alert(1)", "  ", "graficos/banner.gif"}) {
        b->DireccionBanner = d;
        // Setting the address is not enough; this call makes the banner choose what it shows, so
        // it has to follow the assignment.
        b->VaciarNavegador();
        EXPECT_EQ(b->Mostrada(), "graficos/banner.gif") << d;
        EXPECT_NE(b->Picture().Surface(), nullptr) << d;
    }
    caja->Show();
    Application->DispatchMouseDown(mbLeft, 300, 280);
    Application->DispatchMouseUp(mbLeft, 300, 280);
    Application->DispatchMouseDown(mbRight, 300, 280);
    Application->DispatchMouseUp(mbRight, 300, 280);
    // Calls the control directly, past the mouse dispatch. The handler is assigned and must still
    // not run, so the banner itself has to swallow the click.
    b->Click();
    EXPECT_EQ(clics, 0);
    b->NuevaVentana();
    EXPECT_EQ(b->Picture().Surface(), nullptr);
    // Stretches the banner over the whole page so that Restaurar has something to undo: it must
    // bring back both the position given at construction and the banner's size.
    b->SetBounds(0, 0, 1024, 768);
    b->Restaurar();
    EXPECT_EQ(b->Left(), 277);
    EXPECT_EQ(b->Width(), 468);
    EXPECT_EQ(b->Height(), 60);
}

// DireccionEnlace maps a control's name to a page, using the current data and two base addresses,
// one for the site and one for the help. An empty result means there is no page to open, as for an
// unknown control.
TEST(EnlacesWeb, PagesOfTheMainFormsLinks) {
    const std::string s = "https://sitio/z/", a = "https://ayuda/";
    TDatosEnlaces d;
    // Contains an ampersand and a blank, which must become %26 and %20. Left raw, the ampersand
    // would end the name and start another parameter.
    d.Piloto = "A&B C";
    // Differs from the current circuit so that the table shows which field feeds which link: the
    // chosen folder goes to lrx_VerTiempos2 and the current circuit to lrx_VerTiempos.
    d.CarpetaElegida = "MONZA&1";
    d.CircuitoActual = "SPA";
    struct Caso {
        std::string control, direccion;
    } casos[] = {
        {"sb_Rank", s + "jugadores.php?nombre=A%26B%20C&publi=n"},
        {"sb_Perfil", s + "foro/memberlist.php?mode=viewprofile&un=A%26B%20C&publi=n"},
        {"lrx_VerTiempos2", s + "tiempos.php?Circuito=MONZA%261&publi=n"},
        {"lrx_VerTiempos", s + "tiempos.php?Circuito=SPA&publi=n"},
        {"lrx_Records", s + "crecords.php?publi=n"},
        {"l_mas_circuitos", s + "circuitos.php?publi=n"},
        {"sb_ayuda_menu", a + "wiki/index.php?title=Tutorial_Brakkon:El_Menu_Principal"},
        {"sb_ayuda_conexion", a + "wiki/index.php?title=Tutorial_Brakkon:Opciones_De_Partida#Jugar_Online"},
        {"sb_ayuda_jugador", a + "wiki/index.php?title=Tutorial_Brakkon:El_Menu_De_Jugadores"},
        {"sb_ayuda_opciones", a + "wiki/index.php?title=Tutorial_Brakkon:Configurando_Brakkon._Menu_Opciones"},
        {"desconocido", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(DireccionEnlace(c.control, d, s, a), c.direccion) << c.control;
    d.CarpetaElegida.clear();
    d.CircuitoActual.clear();
    // Without a circuit the link is dropped altogether; no address with an empty parameter is
    // produced.
    EXPECT_EQ(DireccionEnlace("lrx_VerTiempos2", d, s, a), "");
    EXPECT_EQ(DireccionEnlace("lrx_VerTiempos", d, s, a), "");
    // The table above relies on this flag being true by default. Once it is off, the ranking has
    // no page, and the help button of the same panel leads to the page on bots instead.
    d.VerJugadores = false;
    EXPECT_EQ(DireccionEnlace("sb_Rank", d, s, a), "");
    EXPECT_EQ(DireccionEnlace("sb_ayuda_jugador", d, s, a), a + "wiki/index.php?title=Tutorial_Brakkon:El_Menu_De_Bots");
}

#include "web/tabla_partidas.h"

// Thirty games are more than the table's rows, so scrolling has something to do. PrimeraPartida
// counts from 1, and row r shows game PrimeraPartida + r - 1.
TEST_F(VentanasWeb, TheLobbyTableScrollsSortsAndColoursItsRows) {
    TForm* pagina = MakeForm("ts_conexion", 0, 0, 1024, 768);
    auto* t = new TTablaPartidas(pagina, 10, 10);
    ServiciosFalsos f;
    TListaLeida lista;
    lista.Resultado = TListaLeida::Tipo::Lista;
    for (int i = 0; i < 30; ++i) {
        TPartidaOnline p;
        p.TituloCircuito = "C" + std::to_string(100 + i);
        p.Version = 112;
        // The second game alone gets another sub-version, so row 2 is the one expected in grey.
        p.SubVersion = i == 1 ? "D" : "C";
        p.MaxJugadores = 8;
        p.DireccionIP = "10.0.0." + std::to_string(i) + ":5555";
        lista.Partidas.push_back(p);
    }
    lista.RegistroErroneo = true;
    t->TomarLista(lista, f.Servicios());
    // A registration error is reported with one message but does not discard the list, whose rows
    // are checked next.
    EXPECT_EQ(f.Textos(), std::vector<std::string>{TextosWeb().m45});
    EXPECT_EQ(t->Etiqueta("l_PartidasCircuito", 1)->Caption(), "C100");
    // The maximum is padded to two digits, so 8 shows as "08". In the version label below, 112 is
    // split into "1.12" and followed by the sub-version.
    EXPECT_EQ(t->Etiqueta("l_PartidasJugadores", 1)->Caption(), "0/0/08");
    EXPECT_EQ(t->Etiqueta("l_PartidasVersion", 2)->Caption(), "1.12-D");
    // The sub-version's grey and the selection's red.
    EXPECT_EQ(t->Etiqueta("l_PartidasCircuito", 2)->Font().Color, static_cast<TColor>(0xC0C0C0));
    t->ElegirFila(3);
    EXPECT_EQ(t->IdPartidaWeb, "10.0.0.2:5555");
    // TColor keeps blue in the high byte and red in the low one, so 0x0000FF is red.
    EXPECT_EQ(t->Etiqueta("l_PartidasCircuito", 3)->Font().Color, static_cast<TColor>(0x0000FF));
    // Forty steps are more than the list allows, so this tests the stop at the end. The first game
    // shown stays at 9, and row 22 then holds game 9 + 21 = 30, titled C129.
    for (int i = 0; i < 40; ++i) t->Abajo();
    EXPECT_EQ(t->PrimeraPartida, 9);
    EXPECT_EQ(t->Etiqueta("l_PartidasCircuito", 22)->Caption(), "C129");
    for (int i = 0; i < 40; ++i) t->Arriba();
    EXPECT_EQ(t->PrimeraPartida, 1);
    // The first header click sorts ascending, the second descending.
    t->Ordenar(TColumnaPartidas::Circuito);
    // Sorting reorders ListaPartidas itself, so positions noted before a sort may point at other
    // games afterwards.
    EXPECT_EQ(t->ListaPartidas.front().TituloCircuito, "C100");
    t->Ordenar(TColumnaPartidas::Circuito);
    EXPECT_EQ(t->ListaPartidas.front().TituloCircuito, "C129");
    // No game was given any players, so the search fails; it returns false and also tells the
    // user, as the newest message.
    EXPECT_FALSE(t->BuscarJugador("NADIE", f.Servicios()));
    EXPECT_EQ(f.Textos().back(), TextosWeb().m316);
}

// Checks the layout by relations between controls, not by fixed coordinates, so row heights may
// change as long as nothing overlaps.
TEST_F(VentanasWeb, TheLobbyRowsLieOneUnderAnotherBelowTheHeaderWithTheDetailUnderThem) {
    TForm* pagina = MakeForm("ts_conexion", 0, 0, 1024, 768);
    auto* t = new TTablaPartidas(pagina, 20, 98);
    auto etiqueta = [&](const std::string& n) { return Control<TLabel>(pagina, n.c_str()); };
    // Carries the lowest edge reached so far: first that of the headers, then that of the latest
    // row, and at the end the limit the detail controls must stay below.
    int arriba = 0;
    for (const char* h : {"l_par_citcuito", "l_par_sesion", "l_par_jugadores", "l_par_servidor", "l_par_comentario", "l_par_version"}) {
        ASSERT_NE(etiqueta(h), nullptr) << h;
        EXPECT_GE(etiqueta(h)->Top(), 98) << h;
        arriba = std::max(arriba, etiqueta(h)->Top() + etiqueta(h)->Height());
    }
    // Each row starts under the one above it (the header above the first);
    // its pictures stay within its height.
    for (int r = 1; r <= FilasPartidas; ++r) {
        TLabel* l = t->Etiqueta("l_PartidasCircuito", r);
        ASSERT_NE(l, nullptr) << r;
        EXPECT_GE(l->Top(), arriba) << "row " << r;
        for (const char* c : {"l_PartidasSesion", "l_PartidasVersion"}) EXPECT_EQ(t->Etiqueta(c, r)->Top(), l->Top()) << c << r;
        char n[32];
        // Row numbers in these names have two digits, so row 3 is i_ParrillaIdioma03.
        std::snprintf(n, sizeof n, "i_ParrillaIdioma%02d", r);
        TImage* idioma = Control<TImage>(pagina, n);
        ASSERT_NE(idioma, nullptr) << n;
        EXPECT_GE(idioma->Top(), l->Top()) << n;
        arriba = l->Top() + l->Height();
        EXPECT_LE(idioma->Top() + idioma->Height(), l->Top() + TTablaPartidas::AltoFila) << n;
    }
    // After the loop this is the bottom of the last row, which must lie within the height the
    // table declares, measured from its top at 98.
    EXPECT_LE(arriba, 98 + TTablaPartidas::Alto());
    // The arrows beside the first and the last row.
    EXPECT_EQ(Control<TControl>(pagina, "ib_PartidasArriba")->Top(), t->Etiqueta("l_PartidasCircuito", 1)->Top());
    EXPECT_EQ(Control<TControl>(pagina, "ib_PartidasAbajo")->Top(), t->Etiqueta("l_PartidasCircuito", FilasPartidas)->Top());
    for (const char* d : {"l_Jugadores", "l_ParrillaTitulos", "i_ParrillaMeteo"}) {
        ASSERT_NE(Control<TControl>(pagina, d), nullptr) << d;
        EXPECT_GE(Control<TControl>(pagina, d)->Top(), arriba) << d;
    }
}

// The two games have opposite settings, so choosing one after the other shows that pictures are
// hidden again as well as shown. The connection and weather pictures do not depend on these flags
// and appear for both.
TEST_F(VentanasWeb, TheChosenGamesSettingsShowAsPicturesAndNoneWithoutAChoice) {
    TForm* pagina = MakeForm("ts_conexion", 0, 0, 1024, 768);
    auto* t = new TTablaPartidas(pagina, 20, 98);
    ServiciosFalsos f;
    TListaLeida lista;
    lista.Resultado = TListaLeida::Tipo::Lista;
    TPartidaOnline p;
    p.TituloCircuito = "MONZA";
    p.Version = 112;
    p.SubVersion = "C";
    p.MaxJugadores = 8;
    p.Sesion = "Practicas";
    p.Campeonato = true;
    p.Colisiones = true;
    p.ConsumoGasolina = true;
    lista.Partidas = {p};
    // The list already holds its own copy of p, so changing p here builds the second game and
    // leaves the first as it was.
    p.Campeonato = p.Colisiones = p.ConsumoGasolina = false;
    p.Arcade = true;
    p.PorVotacion = p.SetUpsBloqueados = p.DesgasteRuedas = true;
    lista.Partidas.push_back(p);
    t->TomarLista(lista, f.Servicios());
    struct Caso {
        const char* imagen;
        bool primera, segunda;  // shown for the first game, for the second
    } casos[] = {
        {"i_ParrillaConexion", true, true}, {"i_ParrillaMeteo", true, true},   {"i_ParrillaCampe", true, false},
        {"i_ParrillaVotar", false, true},   {"i_ParrillaColis", true, false},  {"i_ParrillaSetUp", false, true},
        // The simulation picture stands for "not arcade".
        {"i_ParrillaArcade", true, false},  {"i_ParrillaGasolina", true, false}, {"i_ParrillaRuedas", false, true},
    };
    for (const Caso& c : casos) EXPECT_FALSE(Control<TImage>(pagina, c.imagen)->Visible()) << c.imagen << " with no game chosen";
    t->ElegirFila(1);
    for (const Caso& c : casos) EXPECT_EQ(Control<TImage>(pagina, c.imagen)->Visible(), c.primera) << c.imagen;
    // Chosen straight after the first game, with no reset between, so the pictures that belong to
    // the first alone have to disappear.
    t->ElegirFila(2);
    for (const Caso& c : casos) EXPECT_EQ(Control<TImage>(pagina, c.imagen)->Visible(), c.segunda) << c.imagen;
    // A fresh list drops the choice, and the pictures with it.
    t->TomarLista(lista, f.Servicios());
    // The very same list was taken again, so the choice is dropped even when the chosen game is
    // still in it.
    for (const Caso& c : casos) EXPECT_FALSE(Control<TImage>(pagina, c.imagen)->Visible()) << c.imagen << " after a new list";
}

#include "shell/f_subir_tiempos.h"
#include "web/dialogo_subir_tiempos.h"
#include "web/subir_tiempo.h"

// TDialogoSubida carries data both ways: it fills the dialog, and the answer is written back into
// it. The same d goes through three runs, so each starts from what the one before left.
TEST_F(VentanasWeb, TheUploadDialogGivesItsAnswerBack) {
    F_SubirTiempos = new TF_SubirTiempos(Application);
    TDialogoSubida d;
    d.Piloto = "ANA";
    d.Tiempo = "1:23.456";
    d.Clave = "0123456789abcdef0123456789abcdef";  // remembered
    d.Recordar = true;
    std::string mostrado;
    Application->SetModalResponder([&](TForm& f) {
        // Message boxes reach the same responder as the dialog. They must be answered first, since
        // the lookups below would find none of their controls there.
        if (f.IsMessageBox()) return mrOk;  // the sample strips are missing here
        mostrado = Control<TLabel>(&f, "l_piloto")->Caption() + " " + Control<TLabel>(&f, "l_tiempo")->Caption();
        // Seven clicks give a score of 7, so it starts at 0 and rises by one per click.
        for (int i = 0; i < 7; ++i) Control<TSpeedButton>(&f, "ib_mas")->Click();
        Control<TSpeedButton>(&f, "sb_subir")->Click();
        return mrNone;
    });
    MostrarDialogoSubida(d);
    EXPECT_EQ(mostrado, "ANA 1:23.456");
    EXPECT_TRUE(d.Aceptado);
    EXPECT_EQ(d.Puntuacion, 7);
    // The remembered digest was not typed over: it stays the one to send.
    EXPECT_FALSE(d.ClaveTecleada);
    EXPECT_EQ(d.Clave, "0123456789abcdef0123456789abcdef");
    // A typed password with a blank pasted in; set-up switches traction on.
    Application->SetModalResponder([&](TForm& f) {
        if (f.IsMessageBox()) return mrOk;  // the sample strips are missing here
        auto* clave = Control<TEdit>(&f, "te_clave");
        clave->SetText("nueva clave");
        // The test fires the exit event by hand, in place of a user leaving the field after
        // typing.
        clave->OnExit(clave);
        Control<TBitCheckBox>(&f, "bcb_SubirSetUps")->SetChecked(true);
        // Changing the box in code is followed by its click handler, called by hand. The traction
        // option is never ticked here, yet it is expected to be on at the end.
        Control<TBitCheckBox>(&f, "bcb_SubirSetUps")->OnClick(nullptr);
        Control<TSpeedButton>(&f, "sb_subir")->Click();
        return mrNone;
    });
    MostrarDialogoSubida(d);
    EXPECT_TRUE(d.Aceptado);
    EXPECT_TRUE(d.ClaveTecleada);
    // A typed password comes back as plain text without its blank, whereas a remembered one comes
    // back as the stored digest. ClaveTecleada tells the caller which of the two Clave holds.
    EXPECT_EQ(d.Clave, "nuevaclave");
    EXPECT_TRUE(d.SubirSetUps);
    EXPECT_TRUE(d.SubirTraccion);
    Application->SetModalResponder([&](TForm& f) {
        if (f.IsMessageBox()) return mrOk;  // the sample strips are missing here
        Control<TSpeedButton>(&f, "sb_cancelar")->Click();
        return mrNone;
    });
    MostrarDialogoSubida(d);
    // Aceptado was still true from the previous run, so cancelling has to write false and not
    // merely leave the field alone.
    EXPECT_FALSE(d.Aceptado);
}
