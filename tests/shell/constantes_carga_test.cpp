/*
 * Checks that the physics constants and the lag constants are read from INI text with the right
 * defaults, conversions and limits. Each case builds an IniPrueba from a piece of text, runs the
 * loader on its ini and compares the filled struct with what is expected. The physics values go
 * through the key table and are compared as doubles, so one loop covers members of different
 * types; the lag values are compared member by member. A missing key must give its default and a
 * true result, a bad value its default, a false result and one notice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/comun/avisos.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "shell/constantes_carga.h"
#include "tests/shell/avisos_anotados.h"
#include "tests/support/support.h"

namespace {

// Miembro is a variant of pointers to members. The visitor applies the pointer it holds to f and
// widens the result to double, which holds every 8, 16 or 32 bit integer exactly, so equality
// tests on the result stay valid.
double Valor(const ConstantesFisica& f, const ClaveFisica& k) {
    return std::visit([&](auto m) { return static_cast<double>(f.*m); }, k.Miembro);
}

// The comparison is on the characters, because nombre is a std::string. A key missing from the
// table throws, so a misspelt case fails instead of testing another constant.
const ClaveFisica& Clave(const std::string& nombre) {
    for (const ClaveFisica& c : ClavesFisica())
        if (nombre == c.Clave) return c;
    throw std::runtime_error("no key " + nombre);
}

}  // namespace

TEST(CargarFisica, AnEmptyOrMissingSectionGivesExactlyTheBuiltInDefaults) {
    // Three ways of having no key: no text at all, the section without keys, and v_Giro in a
    // different section, where its 3 must not be picked up.
    for (const char* texto : {"", "[Fisica]\r\n", "[Otra]\r\nv_Giro=3\r\n"}) {
        IniPrueba f(texto);
        // Start from garbage so that a key the loader skipped shows.
        ConstantesFisica leidas;
        // A fresh object already holds the defaults, so without this fill a skipped key would
        // still pass. Writing over the bytes is allowed only while the struct stays trivially
        // copyable.
        std::memset(static_cast<void*>(&leidas), 0x5A, sizeof leidas);
        // A null notices pointer is accepted, and keys that are missing do not count as a read
        // error.
        ASSERT_TRUE(CargarFisica(f.ini, leidas, nullptr));
        const ConstantesFisica defecto;
        for (const ClaveFisica& k : ClavesFisica()) EXPECT_EQ(Valor(leidas, k), Valor(defecto, k)) << k.Clave;
    }
}

TEST(CargarFisica, EachConversionKindWidthAndDivisorFromTheFile) {
    struct Caso {
        const char* clave;
        const char* texto;
        double esperado;
    };
    // Width is applied before the lower limit of the divisors: 65536 in 16 bits is 0, and 0 is
    // then raised to 1. In the other order 65536 would pass the limit and end as 0, a division by
    // zero later. In the same way 300 in a byte is 300 - 256 = 44.
    const Caso casos[] = {
        {"i_Perdida_Traccion", "2", 128},          // value x 64
        {"l_DesgasteHierba", "32", 0.5},           // value / 64
        {"u_PerdidaFrenoLluvia1", "50", 0.5},      // value / 100
        {"g_FrenoRebufo", "100", 100},             // real without conversion
        {"j_VelocidadMaxima", "70000", 4464},      // 16 bits: 70000 - 65536
        {"g_VelocidadGiroLento", "300", 44},       // unsigned byte
        {"l_MaxTiempoKers", "70000", 70000},       // 32 bits keep it
        {"v_Giro", "-5", -5},                      // no lower bound on ordinary keys
        {"v_Giro", " 7 ", 7},                      // blanks around
        {"p_DivisorRuedasAgua", "0", 1},           // divisors never reach 0
        {"k_DistanciaFrontalIA", "-3", 1},
        {"s_TiempoDeHumo", "", 4096},              // empty: the default
        {"s_TiempoDeHumo", "65536", 1},            // cut to 0 by the width, then 1
        {"j_MaxTemperatura", "0", 1},
        {"d_Desgaste_RuedasDuras", "0", 0},        // not a divisor: 0 stays
    };
    for (const Caso& c : casos) {
        IniPrueba f(std::string("[Fisica]\r\n") + c.clave + "=" + c.texto + "\r\n");
        ConstantesFisica leidas;
        ASSERT_TRUE(CargarFisica(f.ini, leidas, nullptr)) << c.clave;
        // The expected value is what the member holds after conversion, not what the file says:
        // "2" for i_Perdida_Traccion is stored as 128.
        EXPECT_DOUBLE_EQ(Valor(leidas, Clave(c.clave)), c.esperado) << c.clave << "=" << c.texto;
    }
}

TEST(CargarFisica, ABadValueTakesItsOwnDefaultAndTheOtherKeysAreReadWithTheMessage) {
    // z_MaxGasolinaFisica1 comes first, b_RadioBAzul fifth, v_Giro much later.
    IniPrueba f("[Fisica]\r\nz_MaxGasolinaFisica1=11\r\nb_RadioBAzul=abc\r\nv_Giro=99\r\n");
    ConstantesFisica leidas;
    // Preset values show that both members are written: Giro must go from 1 to the 99 of the file,
    // and RadioBAzul must lose its 2 even though its text cannot be read.
    leidas.Giro = 1;
    leidas.RadioBAzul = 2;
    AvisosAnotados avisos;
    // One bad value makes the whole result false, yet the loading does not stop there: v_Giro,
    // which is read after it, still arrives.
    EXPECT_FALSE(CargarFisica(f.ini, leidas, &avisos));
    EXPECT_EQ(leidas.MaxGasolinaFisica1, 11);
    EXPECT_EQ(leidas.RadioBAzul, ConstantesFisica{}.RadioBAzul);
    EXPECT_EQ(leidas.Giro, 99);
    ASSERT_EQ(avisos.textos.size(), 1u);
    // The expected text comes from the same lookup by key, so the test does not depend on the
    // wording of the message.
    EXPECT_EQ(avisos.textos[0], Mensaje("m6"));
}

TEST(CargarConstantesLag, DefaultsBoundsAndSwitches) {
    struct Caso {
        const char* ini;
        ConstantesLag esperado;
    };
    // Builds an expected struct from the defaults plus one change, so each case names just the
    // members that differ, and a key that disturbs another member is noticed.
    auto con = [](auto cambio) {
        ConstantesLag l;
        cambio(l);
        return l;
    };
    // Values above a limit are cut to it: 20000 becomes 9999 for TiempoLag, 200000 becomes 99999
    // for MaxLAGmrFantasma and 1000 becomes 999 for DistanciaMaxFantasmaLAG. A negative distance
    // is kept, and TiempoSalto takes 30000 unchanged. A decimal comma is understood, and a switch
    // is on for 7 as well as for 1.
    const Caso casos[] = {
        {"", ConstantesLag{}},
        {"[Conexiones]\r\nTiempoLag=20000\r\n", con([](ConstantesLag& l) { l.TiempoLag = 9999; })},
        {"[Conexiones]\r\nMaxLAGmrFantasma=200000\r\n", con([](ConstantesLag& l) { l.MaxLAGmrFantasma = 99999; })},
        {"[Conexiones]\r\nDistanciaMaxErrorRemoto=-5\r\n",
         con([](ConstantesLag& l) { l.DistanciaMaxErrorRemoto = -5; })},
        {"[Conexiones]\r\nMaxLAGmrVelocidad=12000\r\nMinVelocidadFantasmaLAG=10000\r\nDistanciaMaxFantasmaLAG=1000\r\n",
         con([](ConstantesLag& l) {
             l.MaxLAGmrVelocidad = 9999;
             l.MinVelocidadFantasmaLAG = 9999;
             l.DistanciaMaxFantasmaLAG = 999;
         })},
        {"[Conexiones]\r\nTiempoSalto=30000\r\n", con([](ConstantesLag& l) { l.TiempoSalto = 30000; })},
        {"[Conexiones]\r\nVerCochePing=1\r\nUsarPrediccion=0\r\nDivisorPrediccion=2,5\r\n"
         "[Configuracion]\r\nVerFisica2=7\r\n",
         con([](ConstantesLag& l) {
             l.VerCochePing = true;
             l.UsarPrediccion = false;
             l.DivisorPrediccion = 2.5;
             l.VerFisica2 = true;
         })},
        // The prediction time is divided by it.
        {"[Conexiones]\r\nDivisorPrediccion=0\r\n", con([](ConstantesLag& l) { l.DivisorPrediccion = 1; })},
        // VerFisica1 lives in [Configuracion], not [Conexiones].
        {"[Conexiones]\r\nVerFisica1=1\r\n", ConstantesLag{}},
    };
    for (const Caso& c : casos) {
        IniPrueba f(c.ini);
        ConstantesLag l;
        l.TiempoLag = 1;  // overwritten by the default when missing
        ASSERT_TRUE(CargarConstantesLag(f.ini, l, nullptr)) << c.ini;
        const ConstantesLag& e = c.esperado;
        // A member added to ConstantesLag needs its own line here, or no case would notice a wrong
        // value in it.
        EXPECT_EQ(l.MaxLAGmrVelocidad, e.MaxLAGmrVelocidad) << c.ini;
        EXPECT_EQ(l.MaxLAGmrFantasma, e.MaxLAGmrFantasma) << c.ini;
        EXPECT_EQ(l.TiempoLag, e.TiempoLag) << c.ini;
        EXPECT_EQ(l.TiempoSalto, e.TiempoSalto) << c.ini;
        EXPECT_EQ(l.DistanciaMaxErrorRemoto, e.DistanciaMaxErrorRemoto) << c.ini;
        EXPECT_EQ(l.DistanciaMaxFantasmaLAG, e.DistanciaMaxFantasmaLAG) << c.ini;
        EXPECT_EQ(l.MinVelocidadFantasmaLAG, e.MinVelocidadFantasmaLAG) << c.ini;
        EXPECT_EQ(l.VerCochePing, e.VerCochePing) << c.ini;
        EXPECT_EQ(l.VerCocheReferencia, e.VerCocheReferencia) << c.ini;
        EXPECT_EQ(l.VerCochePrediccion, e.VerCochePrediccion) << c.ini;
        EXPECT_EQ(l.VerFisica1, e.VerFisica1) << c.ini;
        EXPECT_EQ(l.VerFisica2, e.VerFisica2) << c.ini;
        EXPECT_EQ(l.UsarPrediccion, e.UsarPrediccion) << c.ini;
        EXPECT_DOUBLE_EQ(l.DivisorPrediccion, e.DivisorPrediccion) << c.ini;
    }
}

TEST(CargarConstantesLag, ABadValueTakesItsDefaultAndShowsTheReadErrorLikeThePhysics) {
    IniPrueba f("[Conexiones]\r\nMaxLAGmrVelocidad=700\r\nTiempoLag=x\r\n");
    ConstantesLag l;
    l.TiempoLag = 5;
    AvisosAnotados avisos;
    // The key before the bad one keeps its 700, while TiempoLag loses both its preset 5 and the
    // unreadable x in favour of the default.
    EXPECT_FALSE(CargarConstantesLag(f.ini, l, &avisos));
    EXPECT_EQ(l.MaxLAGmrVelocidad, 700);
    EXPECT_EQ(l.TiempoLag, ConstantesLag{}.TiempoLag);
    EXPECT_EQ(avisos.textos.size(), 1u);
}
