// The garage and options pages in the program: made on the main form's
// page control when first needed, and reached through its seams.
#include "menus/garaje_programa.h"

#include <gtest/gtest.h>

#include "menus/pagina_box.h"
#include "menus/pagina_opciones.h"
#include "shell/principal.h"
#include "tests/menus/coche_menus.h"
#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

class GarajePrograma : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        dir.write("Brakkon.ini", "[Version]\r\nVersion=1.12\r\n");
        f = new TF_Principal(nullptr);
        f->AvisosConfiguracion = &avisos;
        f->AbrirConfiguracion();
        f->CargarOpciones();
        f->Sesion = std::make_unique<SesionCarrera>();
        EnlazarGaraje(*f);
    }
    void TearDown() override {
        delete f;
        DialogosMenusTest::TearDown();
    }
    TF_Principal* f = nullptr;
    AvisosGuion avisos;
};

TEST_F(GarajePrograma, TheSeamsReachTheOptionsAndGaragePagesAndBack) {
    ASSERT_TRUE(f->Acciones.MostrarOpciones);
    f->Acciones.MostrarOpciones();
    EXPECT_EQ(f->PaginaActiva(), "ts_Opciones");
    TPaginaBox* box = MostrarGaraje(*f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(f->PaginaActiva(), "ts_Box");
    // The page's switches are the main form's own.
    EXPECT_EQ(box->bcb_gasolina, f->bcb_gasolina);
    EXPECT_EQ(box->tb_Relacion, f->tb_Relacion);
    // Options opened from the garage go back to it on saving.
    TPaginaOpciones* o = MostrarPaginaOpciones(*f);
    EXPECT_EQ(o->OrigenPagina, 4);
    o->sb_GrabarOpcionesClick();
    EXPECT_EQ(f->PaginaActiva(), "ts_Box");
}

}  // namespace
