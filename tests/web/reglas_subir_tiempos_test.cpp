// The upload dialog's rules: rating bounds, the low-rating questions, the
// password refusals and the coupled publication switches.
#include "web/reglas_subir_tiempos.h"

#include <gtest/gtest.h>

#include "tests/web/servicios_falsos.h"
#include "web/textos_web.h"

namespace {

TEST(ReglasSubirTiempos, TheRatingStaysBetweenOneAndTen) {
    // A new rating is 0, not yet chosen, and Menos leaves it there. After the first Mas the floor
    // is 1, so the rating can't go back to 0.
    TReglasSubirTiempos r;
    r.Menos();
    EXPECT_EQ(r.Puntuacion, 0);
    r.Mas();
    EXPECT_EQ(r.Puntuacion, 1);
    r.Menos();
    EXPECT_EQ(r.Puntuacion, 1);
    // Fifteen steps up from 1 would reach 16, but the value stops at 10.
    for (int i = 0; i < 15; ++i) r.Mas();
    EXPECT_EQ(r.Puntuacion, 10);
}

TEST(ReglasSubirTiempos, Confirmation) {
    const TTextosWeb& tx = TextosWeb();
    // Each case scripts the presses: 1 is yes, 3 is no. The password is checked before the rating,
    // so the first case, lacking both, shows one message. A 4 closes without questions. A 3
    // answered yes three times shows a fourth message and still stays open.
    struct Caso {
        const char* nombre;
        std::string clave;
        int puntuacion;
        std::deque<int> respuestas;
        bool cierra;
        std::vector<std::string> mensajes;
    } casos[] = {
        {"no password comes first", "", 0, {}, false, {tx.m68}},
        {"no rating", "x", 0, {}, false, {tx.m129}},
        {"a good rating", "x", 4, {}, true, {}},
        {"three times yes to a 3", "x", 3, {1, 1, 1}, false, {tx.m164, tx.m165, tx.m166, tx.m167}},
        {"no stops the questions", "x", 1, {1, 3}, false, {tx.m164, tx.m165}},
    };
    for (auto& c : casos) {
        ServiciosFalsos f;
        f.respuestas = c.respuestas;
        TReglasSubirTiempos r;
        r.Clave = c.clave;
        r.Puntuacion = c.puntuacion;
        EXPECT_EQ(r.Confirmar(f.Servicios()), c.cierra) << c.nombre;
        EXPECT_EQ(f.Textos(), c.mensajes) << c.nombre;
    }
}

TEST(ReglasSubirTiempos, PasswordsRefuseBlanks) {
    ServiciosFalsos f;
    TReglasSubirTiempos r;
    // Clave can hold a stored digest instead of typed text, and ClaveTecleada tells the two apart.
    r.Clave = "remembered digest";
    EXPECT_FALSE(r.ClaveTecleada);
    EXPECT_TRUE(r.TeclaClave('a', f.Servicios()));
    EXPECT_FALSE(r.TeclaClave(' ', f.Servicios()));
    EXPECT_TRUE(r.ClaveTecleada);
    EXPECT_EQ(f.Textos(), std::vector<std::string>{TextosWeb().m69});
    // Text set whole doesn't pass through TeclaClave, so SalirClave removes the blanks, inner ones
    // included.
    r.Clave = " pe ga do ";
    r.SalirClave();
    EXPECT_EQ(r.Clave, "pegado");
}

TEST(ReglasSubirTiempos, PublishingTheSetUpPublishesTheTraction) {
    TReglasSubirTiempos r;
    r.SubirSetUps = true;
    r.SubirTraccion = false;
    r.SwitchPublicacion();
    EXPECT_TRUE(r.SubirTraccion);
    // The coupling works one way: with the set-ups off, the traction switch isn't turned on.
    r.SubirSetUps = false;
    r.SubirTraccion = false;
    r.SwitchPublicacion();
    EXPECT_FALSE(r.SubirTraccion);
}

}  // namespace
