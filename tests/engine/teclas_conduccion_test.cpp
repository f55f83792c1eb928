/*
 * Holds down simulated keys and checks both the states the input reader lights and what the car
 * does about them. The fixture joins a track world, its car and a reader through
 * AsignarTeclasConduccion, then advances the world one step at a time with a chosen set of keys.
 * One test walks the default keys; the other rebinds them and switches the keyboard off. The
 * keyboard is a single shared instance, so the fixture clears it when built and when destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/coche/teclas_conduccion.h"
#include "platform/input/keyboard.h"
#include "tests/engine/pista_fixture.h"

namespace {

// A keyboard driver in practice on an open strip, its reader bound to the
// profile's keys; the keyboard is released before and after.
struct ConTeclado {
    MundoPista p{FilasFranjas('a', {})};
    // Taken from p, so p must stay declared above it: members are initialised in declaration
    // order.
    TCoche* c = p.coche;
    plat::TInputReader lector;
    explicit ConTeclado(const TeclasConduccion& teclas = {}, bool teclado = true) {
        plat::Keyboard::Instance().Reset();
        c->Teclado = teclado;
        // The car holds the address of this fixture's own reader, so the fixture must stay where
        // it was built.
        c->Lector = &lector;
        AsignarTeclasConduccion(lector, teclas, teclado);
        p.sesion.HayDRS = true;
        c->TieneKers = true;
        c->EnergiaKers = 1000;
    }
    ~ConTeclado() { plat::Keyboard::Instance().Reset(); }
    // One step with exactly these keys held.
    void Paso(const std::vector<uint16_t>& teclas) {
        plat::Keyboard& kb = plat::Keyboard::Instance();
        // Releasing first makes the list exact; a key left from the previous step would light a
        // state of its own.
        kb.Reset();
        for (uint16_t t : teclas) kb.SetDown(t, true);
        p.Poner(376, c->Velocidad);
        p.Paso(300);
    }
};

constexpr uint16_t kArriba = 38;

TEST(TeclasConduccion, EachDefaultKeyLightsItsStateAndDrivesTheCar) {
    struct Caso {
        uint16_t tecla;
        int estado;
        bool conAcelerador;  // KERS and DRS act only under throttle
        std::function<bool(const TCoche&)> efecto;
        const char* que;
    };
    const Caso casos[] = {
        {37, plat::isLeft, false, [](const TCoche& k) { return k.GiroIzquierda > 0 && k.GiroDerecha == 0; }, "steer left"},
        {39, plat::isRight, false, [](const TCoche& k) { return k.GiroDerecha > 0 && k.GiroIzquierda == 0; }, "steer right"},
        {38, plat::isButton(1), false, [](const TCoche& k) { return k.Acelerador > 0 && k.Freno == 0; }, "throttle"},
        {40, plat::isButton(2), false, [](const TCoche& k) { return k.Freno > 0 && k.Acelerador == 0; }, "brake"},
        {120, plat::isButton(3), false, [](const TCoche& k) { return k.ColocadoEnBox && k.InicioVuelta == -100; }, "restart"},
        {13, plat::isButton(4), false, [](const TCoche& k) { return k.TextoEtiqueta.find(" Ltrs (") != std::string::npos; }, "info"},
        {32, plat::isButton(5), false, [](const TCoche& k) { return k.MostrarEstrategia; }, "pit plan"},
        {8, plat::isButton(6), true, [](const TCoche& k) { return k.KersPulsado; }, "KERS"},
        {9, plat::isButton(7), true, [](const TCoche& k) { return k.DRSAbierto; }, "DRS"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        ConTeclado t;
        // The restart row looks for ColocadoEnBox and a lap start of -100, so both begin at other
        // values and the check before the key reads false.
        t.c->ColocadoEnBox = false;
        t.c->InicioVuelta = 0;
        // For KERS and DRS the throttle is held in both steps, so the effect seen in the second
        // comes from the added key, and two states are expected instead of one.
        const std::vector<uint16_t> antes = k.conAcelerador ? std::vector<uint16_t>{kArriba} : std::vector<uint16_t>{};
        t.Paso(antes);
        EXPECT_FALSE(k.efecto(*t.c)) << "before the key";
        std::vector<uint16_t> teclas = antes;
        teclas.push_back(k.tecla);
        t.Paso(teclas);
        EXPECT_TRUE(t.lector.States[static_cast<size_t>(k.estado)]);
        EXPECT_EQ(t.lector.States.count(), teclas.size()) << "one state per key";
        EXPECT_TRUE(k.efecto(*t.c));
    }
}

TEST(TeclasConduccion, TheProfilesKeysReplaceTheDefaultsAndTheSwitchGatesTheKeyboard) {
    // A driver who accelerates with 'W' and steers with 'A'.
    TeclasConduccion propias;
    propias.TeclaAcelerar = 'W';
    propias.TeclaIzquierda = 'A';
    propias.TeclaKers = 0;  // no key at all
    ConTeclado t(propias);
    t.Paso({kArriba, 37});
    EXPECT_TRUE(t.lector.States.none()) << "the default keys no longer drive";
    EXPECT_EQ(t.c->Acelerador, 0);
    t.Paso({'W', 'A'});
    EXPECT_GT(t.c->Acelerador, 0);
    EXPECT_GT(t.c->GiroIzquierda, 0);
    // Key 0 means no key, and the whole row of slots must hold it, not just the first.
    for (uint16_t k : t.lector.Keys[static_cast<size_t>(plat::isButton(6))]) EXPECT_EQ(k, 0);

    // Bound again with the defaults: nothing of the old binding is left.
    AsignarTeclasConduccion(t.lector, TeclasConduccion{}, true);
    t.Paso({'W'});
    EXPECT_TRUE(t.lector.States.none());

    // A driver on the joystick: the keys are bound but not read.
    ConTeclado sinTeclado(TeclasConduccion{}, false);
    sinTeclado.c->Joystick = true;
    // These keys are bound to throttle and right steering here, so the zeros below come from the
    // switch and not from a missing binding.
    sinTeclado.Paso({kArriba, 39});
    EXPECT_FALSE(sinTeclado.lector.KeyboardEnabled);
    EXPECT_TRUE(sinTeclado.lector.States.none());
    EXPECT_EQ(sinTeclado.c->Acelerador, 0);
    EXPECT_EQ(sinTeclado.c->GiroDerecha, 0);
}

}  // namespace
