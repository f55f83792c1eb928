// The real web page window on the stand-in's pages: a page with a table, a
// background picture and links paints the same pixels each time; its links
// navigate in the window, go to the user's browser (another host, a zip, a
// registration page) or nowhere ("file:", "javascript:"). And two players
// chatting through the stand-in: a third never gets their private line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lang/textos_idioma.h"
#include "platform/forms/canvas.h"
#include "shell/f_chat.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/servicio_local.h"
#include "web/f_web.h"
#include "web/instalar_web.h"
#include "web/navegador_web.h"
#include "web/ventana_chat.h"

namespace {

using namespace plat;

class PaginaReal : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Screen->SetSize(1024, 768);
        servicio_.Guionizar({});
        servicio_.Olvidar();
        TF_Web::Fabrica() = nullptr;
    }
    // Until the browser has its page and pictures (each request bounded by
    // its own time-outs).
    void Esperar(TNavegadorPagina& n) { n.EsperarCarga(); }
    Surface Pintar(TNavegadorPagina& n) {
        TPicture p;
        p.SetSize(n.Width(), n.Height());
        TCanvas c(p.Surface(), 0, 0, TRect{0, 0, n.Width(), n.Height()});
        n.Paint(c);
        Surface s = Surface::Adopt(p.Surface(), false).Clone();
        return s;
    }
    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    HttpWorkers trabajadores_;
};

}  // namespace

TEST_F(PaginaReal, AStandInPagePaintsTheSameAndItsLinksGoWhereTheyShould) {
    TForm* f = MakeForm("anfitrion", 0, 0, 1000, 700);
    auto* n = new TNavegadorPagina(f);
    n->SetParent(f);
    n->SetBounds(8, 8, 977, 613);
    n->Trabajadores = &trabajadores_;
    n->Sitios.Hosts = {"127.0.0.1"};
    std::vector<std::string> fuera;
    n->AbrirFuera = [&](const std::string& d) {
        fuera.push_back(d);
        return true;
    };
    n->Navegar(servicio_.URL() + "tiempos.php?Circuito=MONZA&publi=n", "");
    Esperar(*n);
    EXPECT_EQ(n->Pagina().Title(), "Ranking MONZA");
    const Surface a = Pintar(*n), b = Pintar(*n);
    ASSERT_EQ(a.Width(), 977);
    int distintos = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) distintos += a.Pixel(x, y) != b.Pixel(x, y);
    EXPECT_EQ(distintos, 0);
    // The title bar's picture (dark red checks) was fetched and tiled.
    EXPECT_EQ(a.ColorAt(2, 2), MakeColor(60, 0, 0));
    EXPECT_EQ(a.ColorAt(10, 2), MakeColor(90, 0, 0));
    // Each link of the site's menu (the page's first nine), clicked in the middle of its box.
    const std::string tiempos = servicio_.URL() + "tiempos.php?Circuito=MONZA&publi=n";
    const std::string raiz = servicio_.URL().substr(0, servicio_.URL().size() - std::string("zvkonline/").size());
    const std::vector<std::string> enVentana = {servicio_.URL() + "ranking.php?Circuito=MONZA&publi=n",
                                                servicio_.URL() + "crecords.php?publi=n",
                                                servicio_.URL() + "circuitos.php?publi=n",
                                                raiz + "wiki/index.php?title=Tutorial", tiempos, tiempos, tiempos,
                                                tiempos, tiempos};
    for (size_t i = 0; i < enVentana.size(); ++i) {
        n->Navegar(tiempos, "");
        Esperar(*n);
        const auto enlaces = n->Pagina().Links();
        ASSERT_GT(enlaces.size(), i);
        const Rect caja = enlaces[i].box;
        ASSERT_FALSE(caja.Empty()) << enlaces[i].address;
        n->MouseUp(mbLeft, {}, caja.x + caja.w / 2, caja.y + caja.h / 2);
        if (n->Cargando()) Esperar(*n);
        EXPECT_EQ(n->Pagina().Address(), enVentana[i]) << enlaces[i].address;
    }
    EXPECT_EQ(fuera, (std::vector<std::string>{servicio_.URL() + "registro.php", servicio_.URL() + "descargas/circuito.zip",
                                               "http://otro.invalid/"}));
}

TEST_F(PaginaReal, BrokenAndHugePagesKeepTheWindow) {
    TForm* f = MakeForm("anfitrion", 0, 0, 1000, 700);
    auto* n = new TNavegadorPagina(f);
    n->SetParent(f);
    n->SetBounds(0, 0, 400, 300);
    n->Trabajadores = &trabajadores_;
    // A page past the window's limit, announced or endless, is not read
    // past it: the window says it is too big, in the player's language.
    const std::string grande = "too big <b>", sinRespuesta = "no answer & gone";
    PonerTextoIdioma("Mensajes", "pagina_grande", grande);
    PonerTextoIdioma("Mensajes", "pagina_sin_respuesta", sinRespuesta);
    struct Caso {
        std::string nombre;
        testsupport::Guion guion;
        std::string titulo;
    } casos[] = {
        {"roto.php", {"<table><tr><td><img src=\"x.bmp\"><div style=\"background:url(y)\">"}, ""},
        {"grande.php", {std::string(10u << 20, 'a')}, grande},
        {"sinfin.php", {"<p>otra vez</p>", 200, 0, -1, -1, true}, grande},
        {"error.php", {"<html>fallo</html>", 500}, sinRespuesta},
        {"cortado.php", {"<html><body>" + std::string(1000, 'x'), 200, 0, 100}, sinRespuesta}};
    for (const Caso& c : casos) {
        servicio_.Guionizar({{c.nombre, c.guion}});
        n->Navegar(servicio_.URL() + c.nombre, "");
        Esperar(*n);
        EXPECT_TRUE(n->Pagina().Loaded()) << c.nombre;
        EXPECT_EQ(n->Pagina().Title(), c.titulo) << c.nombre;
        Pintar(*n);
    }
    RestablecerTextosIdioma();
}

TEST_F(PaginaReal, TwoPlayersChatAndAThirdNeverSeesTheirPrivateLine) {
    InstalarWeb();
    servicio_.Datos().write("ajustes.json", "{\"espera_chat\": 0}");
    struct Jugador {
        TF_Chat* forma;
        TVentanaChat* v;
    };
    auto crear = [&](const std::string& nombre) {
        auto* f = new TF_Chat(Application);
        f->SetName("");
        TVentanaChat* v = VentanaChat(f);
        v->NombreConductor = [nombre] { return nombre; };
        v->NombreJugador = v->NombreConductor;
        v->DigestoJugador = [] { return std::string(); };
        v->Cliente = [&] {
            TClienteWeb c;
            c.URLBase = servicio_.URL();
            c.Trabajadores = &trabajadores_;
            c.ProcesarMensajes = [] {};
            return c;
        };
        return Jugador{f, v};
    };
    Jugador ana = crear("ANA_C"), eva = crear("EVA_C"), pepe = crear("PEPE_C");
    for (Jugador* j : {&ana, &eva, &pepe}) j->forma->Show();  // showing sends the first poll
    trabajadores_.WaitAll();
    auto turno = [&](Jugador& j, const std::string& m) {
        if (!m.empty()) j.v->EnviarChat(m);
        trabajadores_.WaitAll();
        j.v->Atender();  // the reply is processed and the next poll goes out
        trabajadores_.WaitAll();
    };
    turno(ana, "hola a todos");
    eva.v->Estado.Receptor = "ANA_C";
    turno(eva, "solo para ana");
    // A reader's first reply may predate the lines: the next poll brings them.
    turno(pepe, "");
    turno(pepe, "");
    turno(ana, "");
    turno(ana, "");
    auto textos = [](const Jugador& j) {
        std::vector<std::string> t;
        for (const auto& l : j.v->Estado.Lineas) t.push_back(l.Emisor + ":" + l.Texto);
        return t;
    };
    EXPECT_EQ(textos(ana), (std::vector<std::string>{"ANA_C:hola a todos", "EVA_C:solo para ana"}));
    EXPECT_EQ(textos(pepe), (std::vector<std::string>{"ANA_C:hola a todos"}));
    EXPECT_EQ(ana.v->lb_chat->Items().Count(), 2);
    // The private line shows its receiver to its two parties.
    ana.v->Estado.EmisorDibujadoPrevio.clear();
    ana.v->Estado.Dibujo(0, "ANA_C");
    EXPECT_TRUE(ana.v->Estado.Dibujo(1, "ANA_C").ConReceptor);
    const auto vistas = servicio_.Peticiones("chat.php");
    ASSERT_FALSE(vistas.empty());
    // Messages and polls go as a POST body, never in the address.
    bool hola = false;
    for (const auto& v : vistas) {
        EXPECT_EQ(v.metodo, "POST");
        EXPECT_EQ(v.consulta, "");
        hola |= v.Valor("m") == "hola a todos" && v.Valor("j") == "ANA_C";
    }
    EXPECT_TRUE(hola);
}

// A player whose program sends the chat's own marks as typed (its end
// mark, its separators, in the text and in the name) cuts nothing: every
// client still gets every line, the players and the rooms, the marks'
// characters in them as harmless ones.
TEST_F(PaginaReal, ChatMarksSentByAPlayerCutNothing) {
    InstalarWeb();
    servicio_.Ajustar("{\"espera_chat\": 0}");
    std::filesystem::remove(servicio_.Datos().path() / "chat.json");
    auto* f = new TF_Chat(Application);
    f->SetName("");
    TVentanaChat* eva = VentanaChat(f);
    eva->NombreConductor = [] { return std::string("EVA_M"); };
    eva->NombreJugador = eva->NombreConductor;
    eva->DigestoJugador = [] { return std::string(); };
    eva->Cliente = [&] {
        TClienteWeb c;
        c.URLBase = servicio_.URL();
        c.Trabajadores = &trabajadores_;
        c.ProcesarMensajes = [] {};
        return c;
    };
    // Another program, with nothing escaped, in the name, the text and the room.
    struct Caso {
        const char* consulta;
        const char* emisor;
        const char* texto;
    } casos[] = {
        {"j=ANA%23FCHAT%23&m=corta+%23FCHAT%23+aqui&l=ZVK", "ANA*FCHAT*", "corta *FCHAT* aqui"},
        {"j=ANA%23FCHAT%23&m=y+%23%23+o+%7C+tambien+%40%40+fin+%23&l=ZVK", "ANA*FCHAT*", "y ** o / tambien @ fin *"},
        {"j=LUIS%40&m=%40%40%40x%7C%7C&l=ZVK&d=", "LUIS@", "@x//"},
    };
    for (const Caso& c : casos) {
        plat::HttpRequest r;
        r.url = servicio_.URL() + "chat.php";
        r.method = plat::HttpMethod::PostUrlEncoded;
        r.body = c.consulta;
        ASSERT_TRUE(plat::PerformHttp(r).ok);
    }
    f->Show();  // showing sends the first poll
    trabajadores_.WaitAll();
    eva->EnviarChat("sigo aqui");
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        trabajadores_.WaitAll();
        eva->Atender();
    }
    trabajadores_.WaitAll();
    const auto& lineas = eva->Estado.Lineas;
    ASSERT_EQ(lineas.size(), std::size(casos) + 1);
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(lineas[i].Emisor, casos[i].emisor);
        EXPECT_EQ(lineas[i].Texto, casos[i].texto);
        EXPECT_EQ(lineas[i].Receptor, "") << "a public line";
    }
    EXPECT_EQ(lineas.back().Texto, "sigo aqui");
    const auto& jugadores = eva->Estado.Jugadores;
    for (const char* j : {"ANA*FCHAT*", "LUIS@", "EVA_M"})
        EXPECT_EQ(std::count(jugadores.begin(), jugadores.end(), j), 1) << j << ::testing::PrintToString(jugadores);
    EXPECT_EQ(eva->Estado.Salas, std::vector<std::string>{"ZVK"});
    servicio_.Ajustar("{}");
}
