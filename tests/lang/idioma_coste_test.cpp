// A language file of empty lines costs a few plain reads of its size, read
// at start-up or loaded whole (which writes the missing texts back), and
// the load holds a small multiple of its size.
#include <gtest/gtest.h>

#include <string>

#include "lang/cargar_lenguaje.h"
#include "tests/lang/idioma_fixture.h"
#include "tests/support/ajustes_hostiles.h"

namespace idioma_test {
namespace {

struct CasoIdioma {
    std::string nombre;
    bool arrancando;  // the Spanish start reads the global texts only and writes nothing
    size_t tam;
    double memoria;  // as a multiple of the file's size
};

TEST_F(IdiomaTest, ALanguageFileOfEmptyLinesCostsAFewPlainReadsOfItsSize) {
    const CasoIdioma casos[] = {
        {LenguajeEspanol, true, 16 * 1024 * 1024, 1.5},
        // Written back CR LF: the largest that still reads back.
        {"english", false, 7 * 1024 * 1024, 4},
    };
    for (const CasoIdioma& c : casos) {
        const std::string cabecera = "[Idioma]\r\nBandera=en\r\n[Botones]\r\nb1=OK@\r\n";
        const std::string bytes = cabecera + std::string(c.tam - cabecera.size(), '\n');
        const auto escribir = [&] { Fichero(c.nombre, bytes); };
        escribir();
        Usar(c.nombre, c.arrancando);
        const auto ruta = dir.path() / "Lenguajes" / (plat::FileSystemName(c.nombre) + ".lng");
        testsupport::MedirCoste(c.nombre, bytes.size(), [&] { return testsupport::LecturaLlana(ruta, !c.arrancando); }, c.memoria,
                                escribir, [&] { ASSERT_TRUE(CargarLenguaje(entorno)) << c.nombre; });
        EXPECT_TRUE(errores.empty()) << c.nombre;
        EXPECT_EQ(Boton(1), "ok") << c.nombre;
    }
}

}  // namespace
}  // namespace idioma_test
