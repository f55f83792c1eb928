// The sponsored events against the local service: the list, the login
// dialog, the registration, the circuit and what is left behind when any
// step fails.
#include "web/flujo_sulka.h"

#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "platform/http/http_workers.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/mensaje.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/servicio_local.h"
#include "tests/web/captura_dialogo.h"
#include "tests/web/servicios_falsos.h"
#include "web/cliente_web.h"
#include "web/dialogos_campeonatos.h"
#include "web/textos_web.h"

namespace {

using namespace plat;

// One event as the service lists it (the stand-in's own fields otherwise).
std::string Evento(const std::string& circuito, const std::string& limites = "201201050100201201",
                   const std::string& modo = "R") {
    // Fields are told apart by position alone, so the empty one between two "#" has to stay. The
    // race number 7 is the twelfth field, the circuit the thirteenth and the name "Copa" the
    // fourteenth; "%%" ends the record.
    return "SK9#http://sponsor.invalid/b.gif#N#Descripcion#http://sponsor.invalid/v##http://sponsor.invalid/a#"
           "http://sponsor.invalid/r#SNSNNS#" + modo + "#0#7#" + circuito + "#Copa#2#10#2#10#5#1020#30#405060#" +
           limites + "%%";
}

// Runs AbrirCampeonatosSulka with the real client against the local service. The lambdas note what
// the flow asked for: the last mode, the games prepared and the number of events offered.
class FlujoSulka : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        servicio_.Guionizar({});
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;
        e_.Servicios = falsos_.Servicios();
        // The order gives the indexes expected by the tests, with "brakkonring" at 1. Its lower
        // case differs on purpose from the "BrakkonRing" of the event, so the search must ignore
        // case.
        e_.Circuitos = {"Monza", "brakkonring", "Spa"};
        e_.Base = &base_;
        e_.ModoCampeonato = [this] { modo_ = "campeonato"; };
        e_.ModoCarrera = [this] { modo_ = "carrera"; };
        // Hands back a pointer into the list it was given, so the choice is valid only as long as
        // that list is. The test for an empty list protects lista[0].
        e_.ElegirEvento = [this](std::vector<TCampeonatosSulka>& lista, const TCampeonatosSulka*& elegido,
                                 std::string& usuario, std::string& nick) {
            listados_ = lista.size();
            if (!elegir_ || lista.empty()) return false;
            elegido = &lista[0];
            usuario = usuario_;
            nick = "Nick Sulka";
            return true;
        };
        // Keeps a copy of each game, so an empty partidas_ means that the flow stopped before
        // preparing one.
        e_.PrepararPartida = [this](const TPartidaSulka& p) { partidas_.push_back(p); };
    }
    TFinSulka Abrir() { return AbrirCampeonatosSulka(e_, estado_, cliente_); }
    // Scripts one answer for each of the three addresses the flow may ask: the list, the
    // registration and the circuit link. The default registration succeeds with a record of 83456
    // ms, and the default link is empty.
    void Guion(const std::string& lista, const std::string& registro = "##REGISTRADO##$$83456$$",
               const std::string& enlace = "[]") {
        servicio_.Guionizar({{"leercampeonatossulka.php", {lista}},
                             {"registrarusuariosulka.php", {registro}},
                             {"linkcircuito.php", {enlace}}});
    }

    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    testsupport::TempDir dir_;
    // Built from the path of dir_, which must therefore be declared before it.
    BaseFolder base_{dir_.path()};
    ServiciosFalsos falsos_;
    TEntornoSulka e_;
    TEstadoSulka estado_;
    std::string modo_, usuario_ = "piloto";
    bool elegir_ = true;
    size_t listados_ = 0;
    std::vector<TPartidaSulka> partidas_;
};

TEST_F(FlujoSulka, AnEventOfTheDaySetsTheGameUp) {
    // The player and circuit are written in different case in the first two names, and both files
    // have to go. The third has the same player and circuit but ends in MES, so only the ending
    // saves it.
    dir_.write("VueltasFantasma/brakkonring/PILOTO-brakkonring-HOY.zip", "dia");
    dir_.write("VueltasFantasma/brakkonring/piloto-Brakkonring-SEMANA.zip", "semana");
    dir_.write("VueltasFantasma/brakkonring/PILOTO-brakkonring-MES.zip", "otra");
    // The events stand between the "$$" marks, with other text before and after them to be
    // skipped. The credit mark in the registration answer is what adds m307 to the message.
    Guion("@@x#1#1#0# #0# #@@$$" + Evento("BrakkonRing") + "$$FFIINN", "##REGISTRADO####CREDITO##$$83456$$");
    EXPECT_EQ(Abrir(), TFinSulka::Preparado);
    EXPECT_EQ(modo_, "campeonato");
    EXPECT_EQ(falsos_.Textos(), std::vector{Mensaje("m306") + "Copa\r" + Mensaje("m307")});
    ASSERT_EQ(partidas_.size(), 1u);
    const TPartidaSulka& p = partidas_[0];
    EXPECT_EQ(p.IndiceCircuito, 1);
    // With three circuits, index 1 less 2 is -1, which wraps round to 2.
    EXPECT_EQ(p.PrimerCircuitoVisible, 2);  // two before, wrapping round
    // The six groups of three digits in the event become seven limits: 050 comes out as 32 and 100
    // as 64, while 201 passes unchanged.
    EXPECT_EQ(p.Limites, (std::array<int16_t, 7>{201, 201, 201, 32, 64, 201, 201}));
    EXPECT_TRUE(p.SetUpsBloqueados);
    EXPECT_FALSE(p.Contrarreloj);
    // The chooser gave "piloto": the name is put in capitals, and the registration below sends it
    // that way too. The nick keeps its letter case.
    EXPECT_EQ(p.Jugador, "PILOTO");
    EXPECT_EQ(p.Nick, "Nick Sulka");
    // The event's state: set once registered, with the record told by the service.
    EXPECT_TRUE(estado_.EventoSulka);
    EXPECT_EQ(estado_.CodigoCampeonato, "SK9");
    EXPECT_EQ(estado_.NumeroCarrera, 7);
    EXPECT_EQ(estado_.NickSulka, "Nick Sulka");
    // The record is stored as a fraction of a day, so multiplying by the 86,400,000 ms of a day
    // gives back the 83456 of the answer. The tolerance allows for rounding.
    EXPECT_NEAR(estado_.RecordSulka * 86400000.0, 83456, 0.01);
    EXPECT_EQ(estado_.URLResultados2, "http://sponsor.invalid/r");
    // The registration as the service saw it.
    const auto r = servicio_.Peticiones("registrarusuariosulka.php");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Valor("NIL"), "Nick Sulka");
    EXPECT_EQ(r[0].Valor("Nom"), "PILOTO");
    EXPECT_EQ(r[0].Valor("Cam"), "SK9");
    EXPECT_EQ(r[0].Valor("Car"), "7");
    const auto l = servicio_.Peticiones("leercampeonatossulka.php");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Valor("VerZVK"), "112");
    EXPECT_EQ(l[0].Valor("SVer"), "C");
    // The ghost laps of the day and week go, whatever their letter case; others stay.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "VueltasFantasma/brakkonring/PILOTO-brakkonring-HOY.zip"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "VueltasFantasma/brakkonring/piloto-Brakkonring-SEMANA.zip"));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "VueltasFantasma/brakkonring/PILOTO-brakkonring-MES.zip"));
}

TEST_F(FlujoSulka, EveryFailureReturnsToRaceModeWithNoEventLeft) {
    // The last four fields have defaults, so a row names them only when it opens a link, cancels
    // or uses another player name.
    struct Caso {
        const char* nombre;
        std::string lista, registro, enlace;
        // Used in the order the boxes appear. In the download rows the first 0 answers the
        // registration notice and the second number the download question: 1 accepts it and 3
        // refuses it.
        std::vector<int> respuestas;  // message boxes' answers
        TFinSulka fin;
        std::vector<std::string> mensajes;
        size_t enlaces = 0;
        int cierres = 0;
        bool elegir = true;
        std::string usuario = "piloto";
    };
    const std::string bueno = "$$" + Evento("brakkonring") + "$$";
    const std::string falta = Mensaje("m10a") + "\"Imola\" " + Mensaje("m10b");
    // The rows follow the flow from the list to the download, each one stopping a step later or
    // for another reason. The accepted link has blanks inside its brackets, which must not prevent
    // it from opening.
    const Caso casos[] = {
        {"no answer", "", "", "[]", {}, TFinSulka::SinLista, {Mensaje("m301")}},
        {"no list", "@@x@@$$$$FFIINN", "", "[]", {}, TFinSulka::SinLista, {Mensaje("m302")}},
        // Nothing readable: the mode does not stay championship.
        {"broken record", "$$SK1#x%%$$", "", "[]", {}, TFinSulka::SinLista, {Mensaje("m160"), Mensaje("m302")}},
        {"cancelled", bueno, "", "[]", {}, TFinSulka::Cancelado, {}, 0, 0, false},
        {"name with a path", bueno, "", "[]", {}, TFinSulka::Cancelado, {}, 0, 0, true, "../piloto"},
        {"registration error", bueno, "##ERROR##", "[]", {}, TFinSulka::SinRegistro, {Mensaje("m305") + "Copa"}},
        {"registration unanswered", bueno, "", "[]", {}, TFinSulka::SinRegistro, {Mensaje("m301")}},
        {"circuit missing, no link", "$$" + Evento("Imola") + "$$", "##REGISTRADO##", "nada", {},
         TFinSulka::SinCircuito, {Mensaje("m306") + "Copa", falta}},
        {"download refused", "$$" + Evento("Imola") + "$$", "##REGISTRADO##", "[https://x.invalid/imola.zip]", {0, 3},
         TFinSulka::SinCircuito, {Mensaje("m306") + "Copa", falta + "\r" + Mensaje("m10c")}},
        {"download accepted", "$$" + Evento("Imola") + "$$", "##REGISTRADO##", "[ https://x.invalid/imola.zip ]",
         {0, 1}, TFinSulka::Descarga, {Mensaje("m306") + "Copa", falta + "\r" + Mensaje("m10c")}, 1, 1},
        // Only a web address goes to the browser.
        {"file link", "$$" + Evento("Imola") + "$$", "##REGISTRADO##", "[file:///etc/passwd]", {0, 1},
         TFinSulka::SinCircuito, {Mensaje("m306") + "Copa", falta + "\r" + Mensaje("m10c")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        falsos_ = {};
        falsos_.respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        e_.Servicios = falsos_.Servicios();
        partidas_.clear();
        // Cleared so that the race mode expected below has to be set by this run, not left from
        // the row before.
        modo_.clear();
        elegir_ = c.elegir;
        usuario_ = c.usuario;
        // A previous event must not survive a failed one.
        estado_.EventoSulka = true;
        estado_.CodigoCampeonato = "VIEJO";
        Guion(c.lista, c.registro, c.enlace);
        EXPECT_EQ(Abrir(), c.fin);
        EXPECT_EQ(falsos_.Textos(), c.mensajes);
        // Only the last mode set is kept, so this holds whether or not the flow had gone into
        // championship mode before failing.
        EXPECT_EQ(modo_, "carrera");
        EXPECT_TRUE(partidas_.empty());
        EXPECT_FALSE(estado_.EventoSulka);
        EXPECT_EQ(estado_.CodigoCampeonato, "");
        EXPECT_EQ(estado_.ModoPrueba, "R");
        // Only the accepted download opens a link and asks the program to close. Every other row
        // expects zero for both.
        EXPECT_EQ(falsos_.enlaces.size(), c.enlaces);
        EXPECT_EQ(falsos_.cierres, c.cierres);
    }
}

TEST_F(FlujoSulka, ATimeTrialEventWithoutLimitsIsNotLocked) {
    // All six limits are 201, the value that restricts nothing, so the setups stay free. The
    // record of 90,000,000 ms is 25 hours.
    Guion("$$" + Evento("Spa", "201201201201201201", "C") + "$$", "##REGISTRADO##$$90000000$$");
    EXPECT_EQ(Abrir(), TFinSulka::Preparado);
    ASSERT_EQ(partidas_.size(), 1u);
    EXPECT_TRUE(partidas_[0].Contrarreloj);
    EXPECT_FALSE(partidas_[0].SetUpsBloqueados);
    EXPECT_EQ(estado_.ModoPrueba, "C");
    // 25 hours is no time of day: no record.
    EXPECT_DOUBLE_EQ(estado_.RecordSulka, 0.0416666493);
}

// The login dialog against the stand-in's sponsor account check.
class DialogoSulka : public FlujoSulka {
protected:
    // Shows the dialog and runs `accion` once it is open. Message boxes raised by `accion` come
    // back through the same responder, where they are noted and closed with their button 2.
    int Mostrar(TF_CampeonatosSulka& f, std::function<void()> accion) {
        Application->SetModalResponder([&](TForm& form) -> TModalResult {
            if (&form == &f) {
                accion();
                // Gives mrCancel only if `accion` left the dialog without a result, so an mrOk
                // from ShowModal is the dialog's own.
                return f.ModalResult() != mrNone ? mrNone : mrCancel;
            }
            auto& m = dynamic_cast<TF_Mensaje&>(form);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(2)->Click();
            return mrNone;
        });
        return f.ShowModal();
    }
    std::vector<std::string> mensajes;
};

TEST_F(DialogoSulka, TheSponsorChecksTheAccountFromTheFormBody) {
    InstalarDialogosCampeonatos();
    // The second event has no registration address, which is what hides the link when it is
    // selected. The dialog points into this vector, so it keeps its size from here on.
    std::vector<TCampeonatosSulka> lista(2);
    lista[0].Nombre = "Copa";
    lista[0].Descripcion = "Carrera de hoy";
    // The account check goes to the address that comes with the event, not to one fixed in the
    // client, so the test can direct it to the local service.
    lista[0].URLValidacion = servicio_.URL() + "validarsulka.php";
    lista[0].URLRegistro = servicio_.URL() + "alta.php";
    lista[1].Nombre = "Sin registro";
    auto* f = new TF_CampeonatosSulka(nullptr);
    f->ListaCampeonatos = &lista;
    std::vector<std::string> paginas;
    f->AbrirPagina = [&](const std::string& d) { paginas.push_back(d); };
    // The dialog itself sends nothing: it calls this function, and here the real client makes the
    // request so that its body can be examined afterwards.
    f->EnviarCuenta = [this](const TCampeonatosSulka& c, const std::string& u, const std::string& k) {
        return EnviarCuentaSulka(cliente_, c, u, k);
    };
    const int r = Mostrar(*f, [&] {
        EXPECT_EQ(f->l_texto->Caption(), "Carrera de hoy");
        EXPECT_TRUE(f->l_registrarse->Visible());
        // Opens the registration page and leaves the dialog open, as the steps after it need.
        f->l_registrarse->Click();
        f->cb_campeonatos->UserSelect(1);
        EXPECT_FALSE(f->l_registrarse->Visible());
        f->cb_campeonatos->UserSelect(0);
        f->e_usuario->SetText("piloto");
        // The wrong password goes first: the refusal shows a message and sets no result, so the
        // player can correct it and try again in the same dialog.
        f->e_clave->SetText("mala");
        f->sb_Validar->Click();
        EXPECT_EQ(f->ModalResult(), mrNone);
        f->e_clave->SetText("clave");
        CapturarDialogo(*f, "campeonatos_sulka");
        f->sb_Validar->Click();
    });
    EXPECT_EQ(r, mrOk);
    // The user typed was "piloto", so this nick does not come from the edit. The flow keeps the
    // two apart as well, as Jugador and Nick.
    EXPECT_EQ(f->NickSulka, "Piloto Sulka");
    EXPECT_EQ(f->CampeonatoActual, &lista[0]);
    EXPECT_EQ(paginas, std::vector{servicio_.URL() + "alta.php"});
    EXPECT_EQ(mensajes, std::vector<std::string>{"Usuario o clave incorrectos.\rRevise sus datos."});
    const auto cuentas = servicio_.Peticiones("validarsulka.php");
    // Both attempts reached the sponsor, and index 1 is the accepted one.
    ASSERT_EQ(cuentas.size(), 2u);
    EXPECT_EQ(cuentas[1].consulta, "");  // the password is in no address
    EXPECT_EQ(cuentas[1].Valor("nick"), "piloto");
    EXPECT_EQ(cuentas[1].Valor("contrasena"), "clave");
    EXPECT_EQ(cuentas[1].Valor("servicio"), "781");
}

}  // namespace
