// The quick race's name check against the local web service, and the help
// pages of the two start dialogs.
#include "lang/textos_idioma.h"
#include "platform/http/http_workers.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"
#include "tests/menus/dialogo_fixture.h"
#include "tests/support/servicio_local.h"
#include "platform/core/rtl_strings.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

namespace {

using namespace plat;

class NombreWeb : public DialogosMenusTest {
protected:
    // The recorded requests are forgotten first, because the service is held by reference and
    // outlives each test's fixture.
    void SetUp() override {
        DialogosMenusTest::SetUp();
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;
    }
    void TearDown() override {
        // Empties the script so that no canned answer is left for the next test using the same
        // service.
        servicio_.Guionizar({});
        DialogosMenusTest::TearDown();
    }
    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    // Declared before the client, which keeps its address: members are destroyed in reverse order,
    // so the workers outlive the client.
    HttpWorkers trabajadores_;
    TClienteWeb cliente_;
};

TEST_F(NombreWeb, TheServiceSaysWhetherTheNameIsTaken) {
    struct Caso {
        const char* nombre;
        std::string jugador, respuesta;
        int estado;
        int boton;  // the button pressed on the last box
        std::vector<std::string> mensajes;
        bool pide;
        std::string pagina;
    };
    const std::string libre = Mensaje("m338");
    // Takes the message by value and swaps its first two-character %d for the name. A message
    // without %d would make replace throw, since find returns npos.
    auto con = [](std::string t, const std::string& n) { return t.replace(t.find("%d"), 2, n); };
    const TSitioWeb sitio;
    // The first two names are refused locally, so their empty answers are not used. An answer of
    // "OOKK" means taken and "nada" means free, while status 500 gives the no-answer text. For a
    // free name, button 1 opens the registration page with the space sent as %20, and button 3
    // opens nothing.
    const Caso casos[] = {
        {"empty name", "  ", "", 200, 2, {Mensaje("m322")}, false, ""},
        {"short name", "A", "", 200, 2, {Mensaje("m339")}, false, ""},
        {"taken", " PEPE ", "OOKK", 200, 2, {con(Mensaje("m337"), "PEPE")}, true, ""},
        {"no answer", "PEPE", "", 500, 2, {TextoSinRespuesta()}, true, ""},
        {"free, registered", "PEPE G", "nada", 200, 1, {con(libre, "PEPE G") + "\r\r" + Mensaje("m340")}, true,
         sitio.Sitio + "registro.php?Lng=es&jugador=PEPE%20G"},
        {"free, not registered", "PEPE", "nada", 200, 3, {con(libre, "PEPE") + "\r\r" + Mensaje("m340")}, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        servicio_.Olvidar();
        servicio_.Guionizar({{"comprobarjugador.php", {c.respuesta, c.estado}}});
        auto* f = new TF_CarreraRapida(nullptr);
        f->ClienteWeb = &cliente_;
        std::vector<std::string> paginas, mensajes;
        f->AbrirPagina = [&](const std::string& d) { paginas.push_back(d); };
        // This responder is re-entered: the click on sb_Comprobar brings up a message box while
        // the dialog's own call is still running. The dialog is told apart by its address, and any
        // other form must be a TF_Mensaje or the reference cast throws.
        Application->SetModalResponder([&](TForm& form) -> TModalResult {
            if (&form == f) {
                f->cb_jugador->SetText(c.jugador);
                f->sb_Comprobar->Click();
                return mrCancel;
            }
            auto& m = dynamic_cast<TF_Mensaje&>(form);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(c.boton)->Click();
            // mrNone leaves standing the result that the clicked button gave the box.
            return mrNone;
        });
        f->ShowModal();
        EXPECT_EQ(mensajes, c.mensajes);
        const auto pedidas = servicio_.Peticiones("comprobarjugador.php");
        // A locally refused name must send no request at all. The assertion also stops the test
        // before pedidas[0] could index an empty list.
        ASSERT_EQ(pedidas.size(), c.pide ? 1u : 0u);
        if (c.pide) {
            // The service gets the trimmed name: " PEPE " is asked about as PEPE.
            EXPECT_EQ(pedidas[0].Valor("Jug"), rtl::Trim(c.jugador));
        }
        EXPECT_EQ(paginas, c.pagina.empty() ? std::vector<std::string>{} : std::vector{c.pagina});
        f->Free();
    }
}

TEST_F(NombreWeb, TheHelpButtonsOpenTheirPages) {
    // Both pages share this address and differ just in the anchor after the #. The buttons are
    // clicked without showing either form, and the final comparison also fixes the order of
    // opening.
    const std::string ayuda = TSitioWeb().Ayuda + "wiki/index.php?title=Tutorial_Brakkon:Opciones_De_Juego#";
    std::vector<std::string> paginas;
    auto* rapida = new TF_CarreraRapida(nullptr);
    rapida->AbrirPagina = [&](const std::string& d) { paginas.push_back(d); };
    rapida->sb_ayuda_menu->Click();
    auto* crear = new TF_CrearPartida(nullptr);
    crear->AbrirPagina = [&](const std::string& d) { paginas.push_back(d); };
    crear->sb_ayuda_menu->Click();
    EXPECT_EQ(paginas, (std::vector{ayuda + "Carrera_Offline", ayuda + "Crear_Partida_Online"}));
}

}  // namespace
