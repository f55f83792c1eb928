// The connection page's chat button in the program: the web chat speaks
// under the team's name, so without one it asks for it where it is typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/forms/stdctrls.h"
#include "shell/f_chat.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

using pruebas::ProgramaMenus;

class ChatConexion : public ProgramaMenus {};

TEST_F(ChatConexion, TheChatAsksForATeamNameFirst) {
    Pulsar("i_FondoIntro");
    Pulsar("l_Jugar");
    ASSERT_EQ(f().PaginaActiva(), "ts_conexion");
    Rellenar(*f().te_Equipo, "");
    mensajes.clear();
    Pulsar("sb_chat");
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m46")});
    EXPECT_TRUE(f().te_Equipo->Focused()) << "the team name is asked for where it is typed";
    ASSERT_NE(F_Chat, nullptr);
    EXPECT_FALSE(F_Chat->Visible());
    Rellenar(*f().te_Equipo, "escuderia");
    mensajes.clear();
    Pulsar("sb_chat");
    EXPECT_TRUE(mensajes.empty());
    EXPECT_TRUE(F_Chat->Visible());
    F_Chat->Hide();
}

}  // namespace
