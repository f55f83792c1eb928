// A key bound on either key page, the program's keys of the options page
// and the drivers' keys of the players page, told to the player when it is
// taken and asked about when it is saved if it does something else too; Tab
// refused as a program key; and the leave key that takes the player off the
// track typing nothing into the garage's chat. All on the real program,
// reached from the garage of a quick race by clicks, keys posted to the
// fields, every box read and answered by the player.
#include <string>
#include <vector>

#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/edits.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

using namespace plat;

class TeclasDobles : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        ProgramaMenus::SetUp();
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = 1});
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        ASSERT_NE(f().CocheJugador, nullptr);
        ASSERT_EQ(f().CocheJugador->Nombre, "PILOTO");
    }
    // What the player reads for a use of a key.
    static std::string Uso(const char* clave) { return rtl::Trim(Mensaje(clave)); }
    static std::string Ya(const std::string& usos) { return Mensaje("tecla_repetida") + usos; }
    // A click on the field, the key: the boxes it raised, as read.
    std::vector<std::string> Tomar(const char* campo, uint16_t tecla) {
        mensajes.clear();
        Pulsar(campo);
        Tecla(tecla);
        return mensajes;
    }
    std::string Campo(const char* campo) { return f().Find<TCustomEdit>(campo)->Text(); }
    int Configurado(const char* seccion, const char* clave) {
        return IniFile((dir.path() / "Brakkon.ini").string()).ReadInteger(seccion, clave, -1);
    }
    int Perfil(const char* clave) {
        return IniFile((dir.path() / "Jugadores" / "PILOTO.ini").string()).ReadInteger("Perfil", clave, -1);
    }
    // The save's question, answered with its first (keep) or third (mend) button.
    void Guardar(const char* boton, bool guardar) {
        mensajes.clear();
        jugador.respuestas[Mensaje("teclas_repetidas")] = guardar ? 1 : 3;
        Pulsar(boton);
    }
    // The line of the save's question for a key and its uses.
    static std::string Linea(uint16_t tecla, const std::string& usos) { return NombreTecla(tecla) + ": " + usos; }

    struct Fila {
        const char* campo;
        uint16_t tecla;
        std::string aviso;  // "" for none
        const char* clave;  // where the key is saved
        int guardada;
    };
    void Recorrer(const std::vector<Fila>& filas) {
        for (const Fila& r : filas) {
            SCOPED_TRACE(r.campo);
            const std::vector<std::string> avisos = Tomar(r.campo, r.tecla);
            EXPECT_EQ(avisos, r.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.aviso});
        }
    }
};

// The options page, opened from the garage: a key of another program
// function, one a driver of this keyboard drives with, a program key the
// page does not show, Tab, Esc and a free key. The save lists the keys that
// do two things and asks; "no" keeps the page and the file as they were.
TEST_F(TeclasDobles, TheOptionsPageTellsEveryKeyInUseOnTakingAndAsksBeforeSavingIt) {
    Pulsar("sb_opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    const std::string info = Campo("te_t_info");
    const std::vector<Fila> filas = {
        {"te_t_pause", VK_F1, Ya(Uso("m18b")), "TeclaPause", VK_F1},
        {"te_t_captura", VK_UP, Ya(Uso("tecla_acelerar") + " (PILOTO)"), "TeclaCaptura", VK_UP},
        {"te_t_osd", VK_F7, Ya(Uso("m18p")), "TeclaVerOSD", VK_F7},
        {"te_t_info", VK_TAB, Mensaje("tecla_tabulador"), "TeclaVerInfo", VK_F12},
        {"te_t_coche_ant", VK_ESCAPE, Ya(Uso("m18i")), "TeclaJugadorAnterior", VK_ESCAPE},
        {"te_t_coche_sig", 'J', "", "TeclaJugadorSiguiente", 'J'},
    };
    Recorrer(filas);
    EXPECT_EQ(Campo("te_t_info"), info) << "Tab is not taken";
    EXPECT_EQ(Campo("te_t_coche_ant"), NombreTecla(VK_ESCAPE));
    EXPECT_EQ(Pagina(), "ts_Opciones") << "Esc taken in a field leaves no page";

    Guardar("sb_GrabarOpciones", false);
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    const std::string& pregunta = mensajes[0];
    for (const std::string& linea :
         {Linea(VK_F1, Uso("m18b") + ", " + Uso("m18m")), Linea(VK_UP, Uso("m18n") + ", " + Uso("tecla_acelerar") + " (PILOTO)"),
          Linea(VK_F7, Uso("m18p") + ", " + Uso("m18g")), Linea(VK_ESCAPE, Uso("m18i") + ", " + Uso("m18j"))})
        EXPECT_NE(pregunta.find(linea + "\r"), std::string::npos) << linea << " in " << pregunta;
    EXPECT_EQ(pregunta.find(NombreTecla('J') + ":"), std::string::npos) << pregunta;
    EXPECT_EQ(Pagina(), "ts_Opciones");
    EXPECT_NE(Configurado("Teclas", "TeclaPause"), VK_F1) << "nothing saved";

    Guardar("sb_GrabarOpciones", true);
    EXPECT_EQ(Pagina(), "ts_Box");
    for (const Fila& r : filas) EXPECT_EQ(Configurado("Teclas", r.clave), r.guardada) << r.clave;
}

// The players page: another of the driver's actions, a program key, Tab
// (his DRS key unless he changed it), Esc and a free key; the next button
// asks before his keys are written.
TEST_F(TeclasDobles, ThePlayersPageTellsEveryKeyInUseOnTakingAndAsksBeforeSavingIt) {
    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    const std::vector<Fila> filas = {
        {"te_Frenar", VK_UP, Ya(Uso("tecla_acelerar")), "TeclaFrenar", VK_UP},
        {"te_Izquierda", VK_F1, Ya(Uso("m18b")), "TeclaIzquierda", VK_F1},
        {"te_Derecha", VK_TAB, Ya(Uso("tecla_drs")), "TeclaDerecha", VK_TAB},
        {"te_reiniciar", VK_ESCAPE, Ya(Uso("m18i")), "TeclaReiniciar", VK_ESCAPE},
        {"te_info", 'J', "", "TeclaInfo", 'J'},
    };
    Recorrer(filas);
    EXPECT_EQ(Pagina(), "ts_Jugadores") << "Esc taken in a field leaves no page";

    Guardar("sb_SiguienteJugadores", false);
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    const std::string& pregunta = mensajes[0];
    for (const std::string& linea :
         {Linea(VK_UP, Uso("tecla_acelerar") + ", " + Uso("tecla_frenar")), Linea(VK_F1, Uso("m18b") + ", " + Uso("tecla_izquierda")),
          Linea(VK_TAB, Uso("tecla_derecha") + ", " + Uso("tecla_drs")),
          Linea(VK_ESCAPE, Uso("m18i") + ", " + Uso("tecla_reiniciar"))})
        EXPECT_NE(pregunta.find(linea + "\r"), std::string::npos) << linea << " in " << pregunta;
    EXPECT_EQ(Pagina(), "ts_Jugadores");
    EXPECT_NE(Perfil("TeclaFrenar"), VK_UP) << "nothing saved";

    Guardar("sb_SiguienteJugadores", true);
    EXPECT_EQ(Pagina(), "ts_Box");
    for (const Fila& r : filas) EXPECT_EQ(Perfil(r.clave), r.guardada) << r.clave;
}

// A letter bound to leave, on the track: it takes the player to the garage
// and types nothing into its chat line, which then takes what he types.
TEST_F(TeclasDobles, ALetterBoundToLeaveLeavesTheTrackWithoutTypingIntoTheChat) {
    Pulsar("sb_opciones");
    EXPECT_EQ(Tomar("te_t_salir", 'Q'), std::vector<std::string>{});
    Guardar("sb_GrabarOpciones", true);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista");
    Fotograma();
    Tecla('Q');
    ASSERT_EQ(Pagina(), "ts_Box");
    auto* chat = f().Find<TCustomEdit>("e_chat");
    EXPECT_EQ(chat->Text(), "");
    Escribir("ok");
    EXPECT_EQ(chat->Text(), "ok");
}

}  // namespace
