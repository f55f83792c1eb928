// The championship menu against the local service: what each answer opens,
// the new championship (its password only in the POST body), the race
// choice with the key the service checks.
#include "web/flujo_campeonatos.h"

#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/http/http_workers.h"
#include "shell/f_campeonatos.h"
#include "shell/mensaje.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/servicio_local.h"
#include "tests/web/campeonatos_prueba.h"
#include "tests/web/captura_dialogo.h"
#include "tests/web/servicios_falsos.h"
#include "shell/f_crear_campeonato.h"
#include "shell/f_opciones_campeonatos.h"
#include "web/cliente_web.h"
#include "web/dialogos_campeonatos.h"
#include "web/textos_web.h"

namespace {

using namespace plat;

using campeonatos_prueba::Campeonato;
using campeonatos_prueba::Carrera;

// Joins the real web client to the local service and replaces the dialogs with lambdas. These read
// the members when called, so a test sets respuesta_, anfitrion_ or clave_ and then calls
// MenuCampeonatos, without installing the lambdas again.
class FlujoCampeonatos : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstalarDialogosCampeonatos();
        // The service is shared between tests: an earlier script or earlier requests would
        // otherwise show up in this test's answers and counts.
        servicio_.Guionizar({});
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;
        e_.Servicios = falsos_.Servicios();
        // Counts the rounds of message processing, which lets a test measure how long the menu
        // waited.
        e_.ProcesarMensajes = [this] { ++bombeos_; };
        e_.MostrarMenu = [this] { return respuesta_; };
        // Name and key come back through the references and the result tells whether the player
        // accepted. Both are filled in even when aceptar_ is false, so the caller has to go by the
        // result.
        e_.PedirCampeonato = [this](std::string& n, std::string& c) {
            n = nombre_;
            c = clave_;
            return aceptar_;
        };
        e_.AnfitrionActivo = [this] { return anfitrion_; };
        e_.PartidaPublicada = [this] { return publicada_; };
        e_.MostrarModoCampeonato = [this] { ++modos_; };
    }

    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    // Declared before cliente_, which keeps a pointer to it: members are destroyed in reverse
    // order, so the workers outlast the client.
    HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    ServiciosFalsos falsos_;
    TEntornoCampeonatos e_;
    // Answer 6 is the menu's cancel button and opens nothing, so a test that sets no answer of its
    // own has no side effects.
    int respuesta_ = 6, bombeos_ = 0, modos_ = 0;
    bool anfitrion_ = false, publicada_ = false, aceptar_ = true;
    std::string nombre_ = "Liga de invierno", clave_ = "PW";
};

TEST_F(FlujoCampeonatos, EachAnswerOfTheMenu) {
    struct Caso {
        int respuesta;
        bool anfitrion, publicada;
        std::string pagina;      // the page opened, "" for none
        std::string mensaje;     // the message shown, "" for none
        int modos;               // championship modes shown
    };
    const TSitioWeb s;
    // Answer 1 needs both an active host and a published game; with either missing the message is
    // m257. Answer 3 is not in this table because it asks the service, and this test ends by
    // requiring that no request was made.
    const Caso casos[] = {
        {1, false, false, "", Mensaje("m257"), 0},
        {1, true, false, "", Mensaje("m257"), 0},  // a local-network game
        {1, false, true, "", Mensaje("m257"), 0},
        {1, true, true, "", "", 1},
        {2, true, true, s.Sitio + "admincampeonato.php?publi=n", "", 0},
        {4, false, false, s.Sitio + "campeonatos.php?publi=n", "", 0},
        {5, false, false, s.Sitio + "campeonatos_pro.php?publi=n", "", 0},
        {6, true, true, "", "", 0},
        {0, true, true, "", "", 0},  // the window closed some other way
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        // Drops the pages and messages of the previous case, which would otherwise be counted in
        // this one.
        falsos_ = {};
        e_.Servicios = falsos_.Servicios();
        modos_ = 0;
        respuesta_ = c.respuesta;
        anfitrion_ = c.anfitrion;
        publicada_ = c.publicada;
        MenuCampeonatos(e_, cliente_);
        // An assertion and not an expectation, because the comparison below indexes the first
        // page.
        ASSERT_EQ(falsos_.paginas.size(), c.pagina.empty() ? 0u : 1u);
        if (!c.pagina.empty()) {
            EXPECT_EQ(falsos_.paginas[0], std::make_pair(c.pagina, std::string()));
        }
        EXPECT_EQ(falsos_.Textos(), c.mensaje.empty() ? std::vector<std::string>{} : std::vector{c.mensaje});
        EXPECT_EQ(modos_, c.modos);
    }
    // Looked at once after the loop, so it covers every case: these answers open pages or modes
    // without the client asking the service anything.
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(FlujoCampeonatos, TheMenuWaitsForAnOpenBoxOrPageWindow) {
    int vueltas = 3;
    bool mostrado = false;
    // The value is tested before it is lowered: 3, 2 and 1 report busy and 0 reports free, which
    // gives exactly three waiting rounds.
    e_.Ocupado = [&] { return vueltas-- > 0; };
    e_.MostrarMenu = [&] {
        // Checked inside the menu itself, which proves that the waiting came before the menu was
        // shown and not after.
        EXPECT_EQ(bombeos_, 3);
        mostrado = true;
        return 6;
    };
    MenuCampeonatos(e_, cliente_);
    // Without this the test would pass if the menu never appeared, since the check inside it would
    // not run.
    EXPECT_TRUE(mostrado);
}

TEST_F(FlujoCampeonatos, ANewChampionshipIsRefusedWithoutNameOrPassword) {
    struct Caso {
        std::string nombre, clave, mensaje;
    };
    // The name is looked at first: with both empty the message is m258, the one for the name, and
    // m259 appears only when a name is there.
    const Caso casos[] = {{"", "", Mensaje("m258")}, {"", "PW", Mensaje("m258")}, {"Liga", "", Mensaje("m259")}};
    respuesta_ = 3;
    for (const auto& c : casos) {
        falsos_ = {};
        e_.Servicios = falsos_.Servicios();
        nombre_ = c.nombre;
        clave_ = c.clave;
        MenuCampeonatos(e_, cliente_);
        EXPECT_EQ(falsos_.Textos(), std::vector{c.mensaje});
        EXPECT_TRUE(falsos_.paginas.empty());
    }
    // Now the player cancels. The request count below covers this run and the three refused ones,
    // as nothing clears it in between.
    aceptar_ = false;
    MenuCampeonatos(e_, cliente_);
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(FlujoCampeonatos, ANewChampionshipLogsItsAdministratorIn) {
    // The code is what stands between "&&" and "#": "x&&C123#y" gives C123, and the text on either
    // side is ignored. The login body expected below is built from it.
    servicio_.Guionizar({{"crearcampeonato.php", {"x&&C123#y"}}});
    respuesta_ = 3;
    nombre_ = "Liga #1 de invierno";
    MenuCampeonatos(e_, cliente_);
    EXPECT_EQ(falsos_.esperas, std::vector{Mensaje("m260")});
    ASSERT_EQ(falsos_.paginas.size(), 1u);
    EXPECT_EQ(falsos_.paginas[0].first, TSitioWeb().Sitio + "admincampeonato.php?publi=n");
    EXPECT_EQ(falsos_.paginas[0].second, "camp=C123&pass=PW&act=log");
    const auto pedidas = servicio_.Peticiones("crearcampeonato.php");
    ASSERT_EQ(pedidas.size(), 1u);
    // The password goes in the body only: the address (and so every log of it) never has it.
    EXPECT_EQ(pedidas[0].metodo, "POST");
    EXPECT_EQ(pedidas[0].consulta, "");
    // The address escaping turns "#" into "*" (the service reads no fragment).
    EXPECT_EQ(pedidas[0].Valor("nombre"), "Liga *1 de invierno");
    EXPECT_EQ(pedidas[0].Valor("pass"), "PW");
}

TEST_F(FlujoCampeonatos, NoCodeFromTheServiceOpensNoPage) {
    respuesta_ = 3;
    // Three ways of having no code: an empty answer, one without the "&&" mark, and one where the
    // mark is there but no "#" closes the code. All end in the same message.
    for (const char* r : {"", "sin marca", "&&sin fin"}) {
        falsos_ = {};
        e_.Servicios = falsos_.Servicios();
        servicio_.Guionizar({{"crearcampeonato.php", {r}}});
        MenuCampeonatos(e_, cliente_);
        EXPECT_TRUE(falsos_.paginas.empty()) << r;
        EXPECT_EQ(falsos_.Textos(), std::vector{TextoSinRespuesta()}) << r;
    }
}

// The race choice of the host, driven as the player would, against the
// stand-in's own championships and keys.
class DialogoCampeonatos : public FlujoCampeonatos {
protected:
    // Runs the dialog with `accion`, pressing the message boxes' middle button.
    int Mostrar(TF_Campeonatos& f, std::function<void()> accion) {
        // The responder is called for each modal form, including message boxes opened while
        // `accion` is still running, so the calls nest. The address of the form tells the dialog
        // under test from a box.
        Application->SetModalResponder([&](TForm& form) -> TModalResult {
            if (&form == &f) {
                accion();
                // A result set by `accion` is left alone by answering mrNone. If there is none,
                // mrCancel ends the dialog, because ShowModal would otherwise have nothing to end
                // it.
                return f.ModalResult() != mrNone ? mrNone : mrCancel;
            }
            // A cast to a reference throws when the form is of another type, so an unexpected
            // dialog fails the test instead of being pressed through.
            auto& m = dynamic_cast<TF_Mensaje&>(form);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(2)->Click();
            return mrNone;
        });
        return f.ShowModal();
    }
    std::vector<std::string> mensajes;
};

TEST_F(DialogoCampeonatos, TheRaceListStartsTodayAndTheServiceChecksTheKey) {
    // A championship the stand-in knows, with the key typed at its creation.
    respuesta_ = 3;
    // The mixed case matters: "clave9" is tried later and has to be refused.
    clave_ = "Clave9";
    MenuCampeonatos(e_, cliente_);
    ASSERT_EQ(falsos_.paginas.size(), 1u);
    // The body reads "camp=CODE&pass=...". "camp=" takes 5 characters, so the code starts at 5 and
    // its length is the position of "&" less 5: for C123 the "&" is at 9, giving 4.
    const std::string codigo = falsos_.paginas[0].second.substr(5, falsos_.paginas[0].second.find('&') - 5);

    // The whole part is the day and the fraction the time, so this is 06:00 on day 46000. Race
    // 45999.99 belongs to the day before and is left out, while 46000 + 1439/1440 is 23:59 of the
    // same day and stays.
    FakeClock reloj(46000.25);
    // Declared after the clock it installs, so it is destroyed first and the clock is never in use
    // after its own end.
    ScopedClock usar(reloj);
    std::vector<TCampeonatos> lista = {
        Campeonato(codigo, "Liga",
                   {Carrera("Ayer", 45999.99, 1), Carrera("Hoy a las 23:59", 46000 + 1439.0 / 1440, 2),
                    Carrera("Manana", 46001.5, 3)}),
        Campeonato("C-vacio", "Sin carreras", {Carrera("Pasada", 45900, 1)}),
    };
    auto* f = new TF_Campeonatos(nullptr);
    // The dialog works on this vector itself: CarreraActual and CampeonatoActual are compared with
    // addresses inside it. It must not grow or move while they are in use.
    f->ListaCampeonatos = &lista;
    f->ComprobarClave = [this](const TCampeonatos& c, const TCarrerasCampeonatos& r, const std::string& k) {
        return ComprobarClaveEnServicio(cliente_, c.Codigo, r.NumeroCarrera, k);
    };
    const int r = Mostrar(*f, [&] {
        ASSERT_EQ(f->cb_carreras->Items().Count(), 2);
        EXPECT_EQ(f->cb_carreras->Items()[0], "Hoy a las 23:59");
        // A race left out of the combo box is marked with -1, so it matches no row.
        EXPECT_EQ(lista[0].Carreras[0].IndiceLista, -1);
        EXPECT_EQ(f->CarreraActual, &lista[0].Carreras[1]);
        // Row numbers and vector positions differ once past races are skipped: row 1 is
        // Carreras[2] here.
        f->cb_carreras->UserSelect(1);
        EXPECT_EQ(f->CarreraActual, &lista[0].Carreras[2]);

        // An empty key is refused before the service is asked.
        f->sb_Crear->Click();
        EXPECT_TRUE(servicio_.Peticiones("comprobarclavecampeonato.php").empty());
        // A blank typed is refused; pasted blanks go when the edit is left.
        char blanco = ' ';
        // The handler takes the character by reference, and setting it to 0 is how it discards the
        // key.
        f->te_clave->OnKeyPress(f->te_clave, blanco);
        EXPECT_EQ(blanco, 0);
        // The blank in the middle goes as well as those at the ends, so leaving the edit does more
        // than trim.
        f->te_clave->SetText(" cla ve9 ");
        f->te_clave->OnExit(f->te_clave);
        EXPECT_EQ(f->te_clave->Text(), "clave9");
        f->sb_Crear->Click();  // differs in letter case only
        EXPECT_EQ(f->ModalResult(), mrNone);

        // A championship with no race to come: no OK even with a key.
        f->cb_campeonatos->UserSelect(1);
        EXPECT_EQ(f->cb_carreras->Items().Count(), 0);
        EXPECT_EQ(f->CarreraActual, nullptr);
        f->sb_Crear->Click();

        // Coming back selects the first race to come again, not the one picked earlier. That is
        // why the result is Carreras[1] and the service is sent race number 2.
        f->cb_campeonatos->UserSelect(0);
        f->te_clave->SetText("Clave9");
        CapturarDialogo(*f, "campeonatos");
        f->sb_Crear->Click();
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(mensajes, (std::vector<std::string>{Mensaje("m159"), Mensaje("m69"), Mensaje("m161"), Mensaje("m161")}));
    EXPECT_EQ(f->CampeonatoActual, &lista[0]);
    EXPECT_EQ(f->CarreraActual, &lista[0].Carreras[1]);
    const auto pedidas = servicio_.Peticiones("comprobarclavecampeonato.php");
    // The create button was clicked four times but only two keys reached the service: the empty
    // key and the championship without races were stopped in the dialog. Index 1 is thus the
    // accepted key.
    ASSERT_EQ(pedidas.size(), 2u);
    EXPECT_EQ(pedidas[1].consulta, "");
    EXPECT_EQ(pedidas[1].Valor("camp"), codigo);
    EXPECT_EQ(pedidas[1].Valor("car"), "2");
}

TEST_F(DialogoCampeonatos, NoAnswerOnTheKeyKeepsTheDialogOpen) {
    // An empty body with status 500 stands for a service that fails, as opposed to one that
    // answers that the key is wrong.
    servicio_.Guionizar({{"comprobarclavecampeonato.php", {"", 500}}});
    std::vector<TCampeonatos> lista = {Campeonato("C1", "Liga", {Carrera("Hoy", Now(), 1)})};
    auto* f = new TF_Campeonatos(nullptr);
    f->ListaCampeonatos = &lista;
    f->ComprobarClave = [this](const TCampeonatos& c, const TCarrerasCampeonatos& r, const std::string& k) {
        return ComprobarClaveEnServicio(cliente_, c.Codigo, r.NumeroCarrera, k);
    };
    const int r = Mostrar(*f, [&] {
        f->te_clave->SetText("PW");
        f->sb_Crear->Click();
    });
    // mrCancel comes from Mostrar, which gives it only when the click left no result. It therefore
    // shows that the dialog had stayed open.
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(mensajes, std::vector{TextoSinRespuesta()});
}

TEST_F(DialogoCampeonatos, EveryMenuButtonClosesWithItsAnswer) {
    auto* f = new TF_OpcionesCampeonatos(nullptr);
    const std::pair<TSpeedButton*, int> casos[] = {{f->sb_CrearPartida, 1},   {f->sb_AdministrarCampeonato, 2},
                                                   {f->sb_CrearCampeonato, 3}, {f->sb_InfoCampeonato, 4},
                                                   {f->sb_DailyZVK, 5},       {f->sb_cancelar, 6}};
    // One form is shown again for every button, so a result left over from the previous round
    // would appear here as a wrong answer.
    for (auto [boton, respuesta] : casos) {
        Application->SetModalResponder([&](TForm& form) -> TModalResult {
            CapturarDialogo(form, "opciones_campeonatos");
            boton->Click();
            return mrNone;
        });
        EXPECT_EQ(f->ShowModal(), respuesta) << boton->Name();
    }
    // Help opens its page and the menu stays open.
    std::vector<std::string> paginas;
    f->AbrirPagina = [&](const std::string& d) { paginas.push_back(d); };
    Application->SetModalResponder([&](TForm&) -> TModalResult {
        f->sb_ayuda_menu->Click();
        EXPECT_EQ(f->ModalResult(), mrNone);
        // The help button sets no result, so the responder has to end the dialog itself.
        return mrCancel;
    });
    f->ShowModal();
    EXPECT_EQ(paginas, std::vector{TSitioWeb().Ayuda +
                                   "wiki/index.php?title=Tutorial_Brakkon:El_Menu_De_Circuito#Campeonato"});
}

TEST_F(DialogoCampeonatos, TheNewChampionshipEditsKeepTheirLimits) {
    auto* f = new TF_CrearCampeonato(nullptr);
    Application->SetModalResponder([&](TForm&) -> TModalResult {
        f->te_nombre->SetFocus();
        // Typed inside the responder, while the dialog is open. Of the 60 characters the edit
        // keeps 50, and of the 20 typed for the key it keeps 15.
        drive::Type(std::string(60, 'n'));
        // Enter in the name moves on to the key and does not accept the dialog, which would create
        // a championship without a password.
        drive::Type("\r");
        EXPECT_EQ(f->ActiveControl(), f->te_clave);
        drive::Type(std::string(20, 'c'));
        CapturarDialogo(*f, "crear_campeonato");
        f->sb_Crear->Click();
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->te_nombre->Text().size(), 50u);
    EXPECT_EQ(f->te_clave->Text().size(), 15u);
}

}  // namespace
