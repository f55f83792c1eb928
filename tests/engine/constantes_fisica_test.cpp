/*
 * Checks the table that ties each physics key to a member of ConstantesFisica, with a default and
 * a conversion. ClavesFisica() supplies the entries and AsignarClaveFisica turns an integer into
 * the value the member stores. The tests compare a fully assigned object with the built-in values,
 * pin the list of keys, then push chosen integers through single keys to see scaling and width.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/coche/constantes_fisica.h"

namespace {

// Returns a reference into the table, so the table must outlive the call. An unknown key throws,
// which fails the test instead of handing back another entry.
const ClaveFisica& Clave(const std::string& nombre) {
    for (const ClaveFisica& c : ClavesFisica())
        if (nombre == c.Clave) return c;
    throw std::runtime_error("no key " + nombre);
}

}  // namespace

TEST(ConstantesFisica, FillingEveryKeyWithItsDefaultGivesTheBuiltInValues) {
    // Both start from the same garbage bytes, so padding compares equal and a
    // member that no key fills shows.
    alignas(ConstantesFisica) unsigned char bruto[sizeof(ConstantesFisica)];
    std::memset(bruto, 0x5A, sizeof bruto);
    // No parentheses after the type: an empty pair could zero the object before its initialisers
    // run and wipe out the 0x5A bytes.
    const ConstantesFisica* defecto = new (bruto) ConstantesFisica;
    ConstantesFisica leidas;
    // Runs after the constructor on purpose: it overwrites the built-in values, so a match can
    // only come from the keys.
    std::memset(static_cast<void*>(&leidas), 0x5A, sizeof leidas);
    for (const ClaveFisica& c : ClavesFisica()) AsignarClaveFisica(leidas, c, c.Defecto);
    EXPECT_EQ(0, std::memcmp(&leidas, defecto, sizeof leidas));
}

TEST(ConstantesFisica, KeysAreUniqueAndCoverTheWholeSection) {
    std::set<std::string> vistas;
    for (const ClaveFisica& c : ClavesFisica()) EXPECT_TRUE(vistas.insert(c.Clave).second) << c.Clave;
    EXPECT_EQ(vistas.size(), 109u);
    EXPECT_STREQ(ClavesFisica().front().Clave, "z_MaxGasolinaFisica1");
    EXPECT_STREQ(ClavesFisica().back().Clave, "h_MaxDistanciaFantasmaIA");
}

TEST(ConstantesFisica, ConversionsAndWidths) {
    struct Caso {
        const char* clave;
        int32_t leido;
        double esperado;
    };
    const Caso casos[] = {
        {"i_Perdida_Traccion", 2, 128},         // value x 64
        {"l_DesgasteHierba", 32, 0.5},          // value / 64
        {"u_PerdidaFrenoLluvia1", 50, 0.5},     // value / 100
        {"u_PerdidaAceleraLluvia2", 25, 0.25},  // value / 100
        {"g_VelocidadGiroLento", 300, 44},      // unsigned byte: 300 - 256
        {"j_VelocidadMaxima", 70000, 4464},     // 16-bit: 70000 - 65536
        {"v_Giro", -5, -5},                     // no lower bound
        {"l_MaxTiempoKers", 70000, 70000},      // 32-bit keeps it
        {"g_FrenoRebufo", 100, 100},            // real, no conversion
    };
    for (const Caso& c : casos) {
        ConstantesFisica f;
        const ClaveFisica& k = Clave(c.clave);
        AsignarClaveFisica(f, k, c.leido);
        // Miembro is a variant of member pointers of different types; the cast gives every
        // alternative the single return type std::visit needs.
        const double valor = std::visit([&](auto m) { return static_cast<double>(f.*m); }, k.Miembro);
        EXPECT_DOUBLE_EQ(valor, c.esperado) << c.clave;
    }
}
