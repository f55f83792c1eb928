/*
 * Checks what happens when two cars touch: whether a contact counts, how the touched corner, the
 * speed difference and the headings change the car, and what follows in wear, heat, penalties,
 * sound and sparks. Most tests call ChocarConCoche on A directly, without running the engine, so
 * Preparar must first write positions, speeds and contact state by hand. The call returns whether
 * a contact was handled, and its second argument lets the other car respond as well. The last test
 * leaves contacts aside and feeds line times to the cues about the cars ahead and behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sprites/image_list.h"
#include "tests/engine/coche_fixture.h"

namespace {

constexpr int kVozAlcanzando = 30;
constexpr int kVozRecortandoTiempo = 35;

// Two solid 32 x 32 cars, A heading east at (400, 100), with opaque pictures.
struct Choque : ::testing::Test {
    MundoCoche m{FilasAnillo(300, 100, 30)};
    plat::ImageList lista;
    TCoche *a = nullptr, *b = nullptr;

    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        plat::ImageItem& item = lista.Add("c01");
        plat::Surface s(32, 32, 32);
        s.Fill(plat::MakeColor(0, 0, 200));
        item.SetPicture(std::move(s));
        item.Transparent = false;
        // No ghost time after the placement: one standing step makes both solid.
        m.lag.TiempoSalto = 0;
        a = Poner(1, 400, 100, 0);
        // At 70 apart the 32-wide pictures do not overlap, so the standing step below cannot start
        // with a contact.
        b = Poner(2, 470, 100, 0);
        m.motor.Move(30);
        // The cases below give each car its heading and speed scale by hand.
        for (TCoche* c : {a, b}) {
            c->Angle = 0;
            c->VelocidadReferencia = 7000;
        }
        Situar(b, 410, 108, 0);
    }
    TCoche* Poner(int id, double cx, double cy, double rumbo) {
        TCoche* c = m.Crear(id, true, false, "PILOTO" + std::to_string(id));
        c->ColocarEnSalida(false);
        c->SetImage(lista.Find("c01"));
        c->MitadImagen = 16;
        c->VelocidadReferencia = 7000;
        Situar(c, cx, cy, rumbo);
        return c;
    }
    // Places a car by its centre; X and Y are the top left corner, 16 less for a 32-wide picture.
    // No step runs between this and the contact call, so the centre and both headings have to be
    // written here too.
    static void Situar(TCoche* c, double cx, double cy, double rumbo) {
        c->X = cx - 16;
        c->Y = cy - 16;
        c->CentroX = cx;
        c->CentroY = cy;
        c->Rumbo = c->RumboPreciso = rumbo;
    }
    // B's centre relative to A's, its speed and heading; A's speed.
    void Preparar(double dx, double dy, double va, double vb, double rumboB) {
        // Clears what a contact leaves behind, so that rows do not affect each other.
        // TiempoEntreChoques at 0 makes the next contact a fresh one, and DRSAbierto starts open
        // so that a hit that closes it shows. DriveThrough, Penalizaciones and ContadorColisiones
        // are not reset and add up over calls.
        Situar(a, 400, 100, 0);
        Situar(b, 400 + dx, 100 + dy, rumboB);
        for (TCoche* c : {a, b}) {
            c->Colisionado = c->Trompo = false;
            c->SentidoTrompo = c->GiroTrompo = 0;
            c->DerrapeGiro = 0;
            c->TiempoEntreChoques = 0;
            c->DesgasteRuedas = {};
            c->MotorRoto = false;
            c->TemperaturaMotor = 0;
            c->DRSAbierto = true;
            c->BanderaAzul = c->BanderaAzulOtro = false;
        }
        a->Velocidad = va;
        b->Velocidad = vb;
    }
};

}  // namespace

TEST_F(Choque, TheCornerSpeedAndHeadingDifferencesDecideTheResponse) {
    struct Caso {
        const char* que;
        double dx, dy;  // B's centre from A's: +x ahead, +y to the right
        double va, vb, rumboB;
        double v, rumbo;
        bool trompo;
        int sentido, giro;
        bool drs;
        double derrape;
    };
    // The speed difference va - vb and B's heading choose the response. Exactly -2000 and 2000
    // still belong to the middle row, while exactly 6000 already spins. In the first row 2000 -
    // 9000 = -7000 throws A to half of B's speed, 4500; with B heading 100 it gets a quarter,
    // 2250, and takes over that heading.
    const Caso casos[] = {
        {"front right, hit hard from behind", 10, 8, 2000, 9000, 0, 4500, 0, true, 1, 0, false, 0},
        {"front right, hard, crossing", 10, 8, 2000, 9000, 100, 2250, 100, true, 1, 0, false, 0},
        {"front right, -4000, shallow", 10, 8, 3000, 7000, 20, std::min((4000.0 / 14000 / 8 + 1) * 3000, 4900.0), -5,
         false, 0, 0, true, 0},
        {"front right, -4000, crossing", 10, 8, 3000, 7000, 120, -7000.0 / 8, -7.5, false, 0, 0, true, 0},
        {"front right, exactly -2000 is the middle row", 10, 8, 3000, 5000, 16, (1 - 16 / 512.0) * 3000, -2, false, 0,
         0, true, 0},
        {"front right, same speed", 10, 8, 5000, 5000, 40, (1 - 40 / 512.0) * 5000, -5, false, 0, 0, true, 0},
        {"front right, same speed, crossing", 10, 8, 5000, 5000, 120, -1250, -3.75, false, 0, 0, true, 0},
        {"front right, exactly 2000 is the middle row", 10, 8, 7000, 5000, 16, (1 - 16 / 512.0) * 7000, -2, false, 0,
         0, true, 0},
        {"front right, +4000", 10, 8, 9000, 5000, 120, (1 - 120 / 512.0) * 9000, -90 / 8.0, false, 0, 0, true, 0},
        {"front right, exactly 6000 spins", 10, 8, 8000, 2000, 0, 8000, -20, true, 0, 1, false, 0},
        {"front left, same speed", 10, -8, 5000, 5000, 40, (1 - 40 / 512.0) * 5000, 5, false, 0, 0, true, 0},
        {"front left, hard from behind", 10, -8, 2000, 9000, 0, 4500, 0, true, 0, 1, false, 0},
        {"front left, exactly 6000 spins", 10, -8, 8000, 2000, 0, 8000, 20, true, 1, 0, false, 0},
        {"rear right, exactly -6000 pushed", -10, 8, 2000, 8000, 0, 6400, 0, false, 0, 0, true, 0},
        {"rear right, -6000 turned round", -10, 8, 2000, 8000, 60, 4000, 60, true, 0, 0, false, 0},
        {"rear right, -6000 from the side", -10, 8, 2000, 8000, 150, 2000, 150, true, 0, 1, false, 0},
        {"rear right, -3000 shallow", -10, 8, 4000, 7000, 20, 4900, 0, false, 0, 0, true, 0},
        {"rear right, -3000 slides", -10, 8, 4000, 7000, 40, 4400, 0, false, 0, 0, true, 5},
        {"rear right, -3000 spins at 65", -10, 8, 4000, 7000, 65, 1750, 65, true, 0, 0, true, 0},
        {"rear right, exactly 0", -10, 8, 5000, 5000, 20, (1 - 20 / 512.0) * 5000, 0, false, 0, 0, true, 1.25},
        {"rear right, +3000 turned", -10, 8, 8000, 5000, 90, 8000 / 3.0, -15, true, 0, 0, true, 0},
        {"rear right, exactly 6000", -10, 8, 8000, 2000, 0, 8000, -20, true, 0, 1, false, 0},
        {"rear left, -3000 slides at 65", -10, -8, 4000, 7000, 65, 4400, 0, false, 0, 0, true, 65 / 8.0},
        {"rear left, -6000 from the side", -10, -8, 2000, 8000, 150, 2000, 150, true, 0, 0, false, 0},
        {"rear left, exactly 6000", -10, -8, 8000, 2000, 0, 8000, 20, true, 1, 0, false, 0},
    };
    for (const Caso& c : casos) {
        // In the middle row, with both cars at 5000 and B heading 40, A keeps 1 - 40 / 512 of its
        // speed, 4609.375, and turns by 40 / 8 = 5: negative for the front right corner, positive
        // for the front left.
        Preparar(c.dx, c.dy, c.va, c.vb, c.rumboB);
        ASSERT_TRUE(a->ChocarConCoche(*b, false, 1)) << c.que;
        // A spin in a fresh contact turns the heading 15 more, and flips its turn.
        const double giroFresco = c.trompo ? (a->SentidoTrompo ? 15 : -15) : 0;
        EXPECT_NEAR(a->Velocidad, c.v, 1e-6) << c.que;
        // The table holds the heading before the fresh contact's extra turn. For the front right
        // at exactly 6000 it says -20 with sentido 0, so the car ends at -20 - 15 = -35, and its
        // giro of 1 is found as 0.
        EXPECT_NEAR(a->Rumbo, c.rumbo + giroFresco, 1e-9) << c.que;
        EXPECT_EQ(a->Trompo, c.trompo) << c.que;
        if (c.trompo) {
            EXPECT_EQ(a->SentidoTrompo, c.sentido) << c.que;
            EXPECT_EQ(a->GiroTrompo, c.giro ? 0 : 1) << c.que << " (flipped by the fresh contact)";
        }
        EXPECT_EQ(a->DRSAbierto, c.drs) << c.que;
        // A slide grows with B's heading: 40 / 8 = 5 at -3000, but 20 / 16 = 1.25 at equal speeds.
        // At -3000 and heading 65 the corner decides: the rear right spins, the rear left slides
        // by 8.125.
        EXPECT_NEAR(a->DerrapeGiro, c.derrape, 1e-9) << c.que;
        EXPECT_TRUE(a->Colisionado);
        EXPECT_EQ(a->TiempoEntreChoques, m.fisica.TiempoEntreColisiones);
        EXPECT_DOUBLE_EQ(a->VelocidadRebufo, 0);
    }
}

TEST_F(Choque, TheTouchingTyreWearsAndAHardHitHeatsOrBreaksTheEngine) {
    struct Caso {
        double dx, dy, va, vb;
        size_t rueda;
        bool roto;
        int calor;
    };
    // Heat is a quarter of the speed difference: 8500 - 2000 = 6500 gives 1625, and 1000 gives
    // 250. A difference of 7000, in either direction, breaks the engine instead and adds no heat.
    // The wheel is that of the touched corner: 0 front left, 1 front right, 2 rear left, 3 rear
    // right.
    for (const Caso& c : {Caso{10, 8, 8500, 2000, 1, false, 1625}, Caso{10, -8, 9000, 2000, 0, true, 0},
                          Caso{-10, 8, 2000, 9000, 3, true, 0}, Caso{-10, -8, 5000, 4000, 2, false, 250}}) {
        Preparar(c.dx, c.dy, c.va, c.vb, 0);
        ASSERT_TRUE(a->ChocarConCoche(*b, false, 1));
        EXPECT_EQ(a->MotorRoto, c.roto) << c.va - c.vb;
        EXPECT_EQ(a->TemperaturaMotor, c.calor) << c.va - c.vb;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(a->DesgasteRuedas[i], i == c.rueda ? m.fisica.DesgastePared : 0) << i;
    }
    // A lasting contact: the response again, but no new wear or heat until the timer has run out.
    Preparar(10, 8, 5000, 4000, 0);
    a->ChocarConCoche(*b, false, 1);
    // Preparar is not used for the second contact, because it would zero TiempoEntreChoques and
    // make that contact a fresh one too.
    a->Colisionado = false;
    Situar(b, 410, 108, 0);
    ASSERT_TRUE(a->ChocarConCoche(*b, false, 1));
    EXPECT_DOUBLE_EQ(a->DesgasteRuedas[1], m.fisica.DesgastePared);
    EXPECT_EQ(a->TemperaturaMotor, 250);
}

TEST_F(Choque, NoContactUnlessBothCanTouch) {
    struct Caso {
        const char* que;
        void (*preparar)(TCoche& a, TCoche& b, OpcionesCarrera& op);
        bool choca;
    };
    const Caso casos[] = {
        {"both can", [](TCoche&, TCoche&, OpcionesCarrera&) {}, true},
        {"option off", [](TCoche&, TCoche&, OpcionesCarrera& op) { op.Colisiones = false; }, false},
        {"other bridge level", [](TCoche&, TCoche& b, OpcionesCarrera&) { b.Nivel = 1; }, false},
        {"ghost after placement", [](TCoche& a, TCoche&, OpcionesCarrera&) { a.TiempoSalto = 10; }, false},
        {"other shows the lag mark", [](TCoche&, TCoche& b, OpcionesCarrera&) { b.TiempoLAG = 10; }, false},
        {"other already hit", [](TCoche&, TCoche& b, OpcionesCarrera&) { b.Colisionado = true; }, false},
        {"stopping in the pits", [](TCoche& a, TCoche&, OpcionesCarrera&) { a.ParadaEnCurso = true; }, false},
        {"not solid", [](TCoche&, TCoche& b, OpcionesCarrera&) { b.Solido = false; }, false},
        {"hidden", [](TCoche&, TCoche& b, OpcionesCarrera&) { b.Visible = false; }, false},
        {"far apart", [](TCoche&, TCoche& b, OpcionesCarrera&) { b.X += 40; }, false},
        {"arcade, own blue flag",
         [](TCoche& a, TCoche&, OpcionesCarrera& op) {
             op.Simulacion = false;
             a.BanderaAzul = true;
         },
         false},
        {"arcade, other being lapped",
         [](TCoche&, TCoche& b, OpcionesCarrera& op) {
             op.Simulacion = false;
             b.BanderaAzulOtro = true;
         },
         false},
        {"arcade, lapping another does not stop it",
         [](TCoche& a, TCoche&, OpcionesCarrera& op) {
             op.Simulacion = false;
             a.BanderaAzulOtro = true;
         },
         true},
        {"simulation, blue flags only count",
         [](TCoche& a, TCoche& b, OpcionesCarrera&) {
             a.BanderaAzul = true;
             b.BanderaAzulOtro = true;
         },
         true},
    };
    for (const Caso& c : casos) {
        m.opciones = OpcionesCarrera{};
        Preparar(10, 8, 5000, 5000, 0);
        // Preparar does not touch the level, the ghost and lag times, the solidity or the
        // visibility, so a row's change to them is undone here before the next row.
        for (TCoche* x : {a, b}) {
            x->Nivel = 0;
            x->TiempoSalto = x->TiempoLAG = 0;
            x->ParadaEnCurso = false;
            x->Solido = x->Visible = true;
            x->BanderaAzul = x->BanderaAzulOtro = false;
        }
        // The row's change comes after all the resets, or they would wipe it out. The far apart
        // row moves B's X from 394 to 434, past A's right edge at 384 + 32 = 416, and leaves
        // CentroX as it was.
        c.preparar(*a, *b, m.opciones);
        EXPECT_EQ(a->ChocarConCoche(*b, false, 1), c.choca) << c.que;
        EXPECT_EQ(a->Colisionado, c.choca) << c.que;
    }
}

TEST_F(Choque, OnlyDrawnPixelsTouch) {
    plat::ImageItem& hueco = lista.Add("c02");
    plat::Surface s(32, 32, 32);
    const plat::Color clave = plat::MakeColor(255, 0, 255);
    s.Fill(clave);
    s.FillRect(plat::Rect{0, 0, 4, 4}, plat::MakeColor(0, 200, 0));  // one corner drawn
    hueco.SetPicture(std::move(s));
    hueco.Transparent = true;
    hueco.TransparentColor = clave;
    b->SetImage(&hueco);
    Preparar(10, 8, 5000, 5000, 0);
    // B's picture starts at (370, 70), so its drawn pixels end at 373, short of A's first column
    // at 384.
    Situar(b, 386, 86, 0);  // boxes overlap, B's drawn corner lies outside A
    EXPECT_FALSE(a->SolapaPixeles(*b));
    // The drawn corner now covers 390 to 393, within A's 384 to 415. The answer must be the same
    // whichever car asks.
    Situar(b, 406, 106, 0);  // B's corner over A's body
    EXPECT_TRUE(a->SolapaPixeles(*b));
    EXPECT_TRUE(b->SolapaPixeles(*a));
    // B starts at 416, one past A's last column.
    Situar(b, 432, 100, 0);  // boxes only meet at the edge
    EXPECT_FALSE(a->SolapaPixeles(*b));
}

TEST_F(Choque, BothCarsDrivenHereRespond) {
    Preparar(10, 8, 3000, 5000, 0);
    ASSERT_TRUE(a->ChocarConCoche(*b, true, 1));
    EXPECT_TRUE(a->Colisionado);
    EXPECT_TRUE(b->Colisionado);
    // A touched with its front right at -2000 and B with its rear left at +2000,
    // each seeing the other's speed from before the contact.
    EXPECT_NEAR(a->Velocidad, 3000, 1e-9);
    EXPECT_NEAR(b->Velocidad, 5000, 1e-9);
    EXPECT_EQ(b->TiempoEntreChoques, m.fisica.TiempoEntreColisiones);
    // Seen from B, A lies 10 behind and 8 to the left, so B is touched at its rear left, wheel 2.
    EXPECT_DOUBLE_EQ(b->DesgasteRuedas[2], m.fisica.DesgastePared);
    // The two are pushed apart.
    EXPECT_LT(a->X, 400 - 16);
    EXPECT_GT(b->X, 410 - 16);
    // B's own step then handles nothing more this frame.
    EXPECT_FALSE(b->ChocarConCoche(*a, true, 1));
    // Without hand-over (a remote car) only the stepping car responds.
    Preparar(10, 8, 3000, 5000, 0);
    ASSERT_TRUE(a->ChocarConCoche(*b, false, 1));
    EXPECT_FALSE(b->Colisionado);
}

TEST_F(Choque, TheOtherCarKeepsItsOwnConditionsToRespond) {
    // B stands at its crew: A bounces off it, B stays on its stop.
    Preparar(10, 8, 3000, 0, 0);
    // A stop in progress keeps B from responding, but it does not keep A from hitting B.
    b->ParadaEnCurso = true;
    const double bx = b->X, by = b->Y;
    ASSERT_TRUE(a->ChocarConCoche(*b, true, 1));
    EXPECT_TRUE(a->Colisionado);
    EXPECT_FALSE(b->Colisionado);
    EXPECT_DOUBLE_EQ(b->X, bx);
    EXPECT_DOUBLE_EQ(b->Y, by);
    EXPECT_DOUBLE_EQ(b->Velocidad, 0);
    // Preparar does not reset ParadaEnCurso, so it would still block B's response in the part
    // below.
    b->ParadaEnCurso = false;
    // Without the simulation option a contact with a car that carries a
    // blue flag (for either reason) is not handled: A's own lapping flag
    // does not stop A, but from B's side A is such a car.
    m.opciones.Simulacion = false;
    Preparar(10, 8, 3000, 5000, 0);
    a->BanderaAzulOtro = true;
    ASSERT_TRUE(a->ChocarConCoche(*b, true, 1));
    EXPECT_FALSE(b->Colisionado);
    EXPECT_DOUBLE_EQ(b->Velocidad, 5000);
}

TEST_F(Choque, RepeatedFrontContactsEndInADriveThrough) {
    struct Caso {
        bool azulPropia, azulOtro;
        int contactos;
    };
    // A car under its own blue flag reaches the penalty after 26 contacts instead of 76.
    for (const Caso& c : {Caso{false, false, 76}, Caso{true, false, 26}}) {
        m.sesion.efectos.clear();
        m.sesion.tableros.clear();
        a->DriveThrough = a->Penalizaciones = 0;
        a->ContadorColisiones = 0;
        int n = 0;
        // ContadorColisiones survives Preparar while the contact timer does not, so each pass adds
        // one more fresh contact. The bound of 200 ends the loop if no penalty comes.
        while (a->DriveThrough == 0 && n < 200) {
            Preparar(10, 8, 5000, 5000, 0);
            a->BanderaAzul = c.azulPropia;
            b->BanderaAzul = c.azulOtro;
            ASSERT_TRUE(a->ChocarConCoche(*b, false, 1));
            ++n;
        }
        EXPECT_EQ(n, c.contactos);
        EXPECT_EQ(a->PlanParada, 4);
        EXPECT_EQ(a->Penalizaciones, 1);
        // The penalty empties the counter, so the next one takes the full 76 contacts again, as
        // the loop further down expects.
        EXPECT_EQ(a->ContadorColisiones, 0);
        EXPECT_EQ(m.sesion.efectos.size(), 1u);
        EXPECT_EQ(m.sesion.tableros, std::vector<int>{1});
    }
    // A second penalty while one is due: no voice.
    m.sesion.efectos.clear();
    for (int i = 0; i < 76; ++i) {
        Preparar(10, 8, 5000, 5000, 0);
        a->ChocarConCoche(*b, false, 1);
    }
    EXPECT_EQ(a->DriveThrough, 2);
    EXPECT_TRUE(m.sesion.efectos.empty());
    // A car that hits one being lapped collects nothing.
    a->ContadorColisiones = 0;
    Preparar(10, 8, 5000, 5000, 0);
    // This has to follow Preparar, which clears the flag. With the simulation option on, the
    // contact itself is still handled.
    b->BanderaAzulOtro = true;
    a->ChocarConCoche(*b, false, 1);
    EXPECT_EQ(a->ContadorColisiones, 0);
}

TEST_F(Choque, SoundAndSparksNeedSpeedAfterTheResponse) {
    // Front right at the same speed: straight on keeps the speed, crossing sends the car back.
    for (const auto& [rumboB, golpe] : {std::pair{0.0, true}, std::pair{120.0, false}}) {
        m.sonidos.clear();
        const int antes = m.motor.AllCount();
        // With B heading 0, A still does 5000 after the response, so the hit is heard and seen. At
        // 120 the response gives -5000 / 4 = -1250, and neither the sound nor new sprites appear
        // although the cars touched.
        Preparar(10, 8, 5000, 5000, rumboB);
        ASSERT_TRUE(a->ChocarConCoche(*b, false, 1));
        EXPECT_EQ(std::count(m.sonidos.begin(), m.sonidos.end(), "+2") > 0, golpe) << rumboB;
        EXPECT_EQ(m.motor.AllCount() > antes, golpe) << rumboB;
    }
}

TEST_F(Choque, GapCuesSpeakOnTheEighthShrinkingGap) {
    m.sesion.TipoSesion = 4;
    // The order of the list is the race order, so B is the car ahead of A, and A the car behind B.
    m.sesion.ListaCoches = {b, a};  // B leads
    a->UltimoTiempoLinea = 0.01;
    for (int i = 0; i < 9; ++i) {
        // The gap is 0.001 at i = 0 and loses 0.00001 on each pass. The first pass has no earlier
        // gap to shrink from, so the eighth shrink comes at i = 8, with the gap at 0.00092.
        b->UltimoTiempoLinea = a->UltimoTiempoLinea - (0.001 - i * 0.00001);  // the gap shrinks
        a->VigilarCocheDelante();
        b->VigilarCocheDetras();
        const bool voz = i == 8;
        EXPECT_EQ(std::count(m.sesion.efectos.begin(), m.sesion.efectos.end(), kVozRecortandoTiempo), voz ? 1 : 0) << i;
        EXPECT_EQ(std::count(m.sesion.efectos.begin(), m.sesion.efectos.end(), kVozAlcanzando), voz ? 1 : 0) << i;
    }
    EXPECT_EQ(a->ContadorDelante, 0);
    EXPECT_EQ(a->NombreDelante, "PILOTO2");
    // The leader's cue ahead and the last car's cue behind only reset.
    b->ContadorDelante = 3;
    a->ContadorDetras = 3;
    b->VigilarCocheDelante();
    a->VigilarCocheDetras();
    EXPECT_EQ(b->ContadorDelante, 0);
    EXPECT_EQ(a->ContadorDetras, 0);
    // A growing gap starts counting again.
    a->ContadorDelante = 5;
    // The stored gap is made smaller than the real one, which is still 0.00092, so the next look
    // sees it grow and drops the count of 5.
    a->DiferenciaDelante = 0.0001;
    a->VigilarCocheDelante();
    EXPECT_EQ(a->ContadorDelante, 0);
}
