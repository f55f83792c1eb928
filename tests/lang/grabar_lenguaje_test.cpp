// Writing the current texts back: a load, a write and a load give the same
// texts; what the program does not own stays in the file; a file that
// cannot be written keeps the language.
#include <filesystem>

#include "lang/aplicar_pantalla.h"
#include "lang/cargar_lenguaje.h"
#include "lang/entradas_pantalla.h"
#include "platform/core/ini_file.h"
#include "tests/lang/idioma_fixture.h"

namespace idioma_test {
namespace {

class GrabarTest : public IdiomaTest {
protected:
    void Pantallas() {
        Control("F_Principal", "l_Opciones", " OPCIONES", "Ir a las opciones");
        Control("F_Principal", "l_par_citcuito", " Circuito ");
        Control("F_Principal", "l_nombre_equipo", "Equipo");
        Control("F_CrearPartida", "l_nombre_equipo", "Equipo (dialogo)");
        Control("F_SubMenu", "l_ver_sesion", "    ver sesion");
        Control("F_ControlesCrearCircuito", "sb_cargar", " Cargar ", "Cargar un circuito ");
        Control("F_Principal", "l_multilinea", "");
        for (int i = 1; i <= 5; ++i) Control("F_Principal", "i_PrevCircuito" + std::to_string(i), "", "Vista");
    }
    std::vector<std::string> Globales() {
        std::vector<std::string> out;
        for (const TTextoDefecto& d : TextosDefecto()) out.push_back(TextoIdioma(d.Seccion, d.Clave));
        return out;
    }
    // Every global text and every screen text the stand-in forms hold.
    std::vector<std::string> Textos() {
        std::vector<std::string> out = Globales();
        for (const TEntradaPantalla& e : EntradasPantalla()) {
            const plat::TControl* c = ControlDe(e.Forma, e.Control);
            if (c) out.push_back(c->Caption() + "|" + c->Hint());
        }
        return out;
    }
};

TEST_F(GrabarTest, LoadWriteLoadGivesTheSameTexts) {
    Pantallas();
    Fichero("otro",
            "[Idioma]\r\nBandera=en\r\nCharSet=ANSI_CHARSET\r\n[Mensajes]\r\nm310=elija:||zip|exe@\r\nm2=  con blancos  @\r\n"
            "[Extra]\r\nmia=sin tocar\r\n[Botones]\r\n; comentario\r\nb99=desconocida@\r\n");
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    // The global texts go round from the first write on, the built-in ones
    // too; two controls that share a key agree once it has been written.
    const auto globales = Globales();
    ASSERT_TRUE(GrabarLenguaje(entorno));
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Globales(), globales);
    const auto antes = Textos();
    ASSERT_TRUE(GrabarLenguaje(entorno));
    RestablecerTextosIdioma();
    ASSERT_TRUE(CargarLenguaje(entorno));
    const auto despues = Textos();
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(despues[i], antes[i]) << i;
    EXPECT_EQ(Mensaje("m310"), "elija:\r\rzip\rexe");

    plat::IniFile ini(entorno.Base, FicheroLenguaje("otro"));
    EXPECT_EQ(ini.ReadString("Idioma", "CharSet", ""), "ANSI_CHARSET");
    EXPECT_EQ(ini.ReadString("Extra", "mia", ""), "sin tocar");
    EXPECT_EQ(ini.ReadString("Botones", "b99", ""), "desconocida@");
    EXPECT_NE(ini.Text().find("; comentario"), std::string::npos);
    // Padded captions are stored without their blanks; a key on two forms
    // comes from the main form.
    EXPECT_EQ(ini.ReadString("Menu", "b2", ""), "opciones@");
    EXPECT_EQ(ini.ReadString("Menu", "h2", ""), "ir a las opciones@");
    EXPECT_EQ(ini.ReadString("Conexion", "l20", ""), "circuito@");
    EXPECT_EQ(ini.ReadString("Conexion", "l2", ""), "equipo@");
    EXPECT_EQ(ini.ReadString("SubMenu", "l1", ""), "ver sesion@");
    // The editor's texts go as they are: the loader adds nothing to them.
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "b1", ""), " cargar @");
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "h21", ""), "cargar un circuito @");
    EXPECT_EQ(ini.ReadString("Circuito", "h3", ""), "vista@");
}

TEST_F(GrabarTest, WritesEveryGlobalKeyButNeverCharSetOrCues) {
    Usar("nuevo", false);
    CodigoIdioma = "xx";
    ASSERT_TRUE(GrabarLenguaje(entorno));
    plat::IniFile ini(entorno.Base, FicheroLenguaje("nuevo"));
    EXPECT_EQ(ini.ReadString("Idioma", "Bandera", ""), "xx");
    EXPECT_FALSE(ini.ValueExists("Idioma", "CharSet"));
    EXPECT_FALSE(ini.SectionExists("Voces"));
    // The numbered messages and the program's own texts past them.
    EXPECT_EQ(ini.ReadSection("Mensajes").size(), 398u + 32u);
    EXPECT_EQ(ini.ReadSection("Botones").size(), 12u);
    EXPECT_EQ(ini.ReadString("Botones", "b3", ""), "s\xED@");
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "p15", ""), "pared @");  // its blank goes round
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "p43", ""), "drs desactivaci\xF3n@");
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "d12", ""), "observaciones@");
    EXPECT_EQ(ini.ReadString("SetUps", "b8", ""), "cargar@");
    EXPECT_EQ(ini.ReadSections().front(), "Idioma");
}

TEST_F(GrabarTest, WritingTwiceChangesNoByte) {
    Pantallas();
    Usar("nuevo", false);
    ASSERT_TRUE(GrabarLenguaje(entorno));
    const std::string primero = Leer("nuevo");
    ASSERT_TRUE(CargarLenguaje(entorno));
    ASSERT_TRUE(GrabarLenguaje(entorno));
    ASSERT_TRUE(CargarLenguaje(entorno));
    const std::string segundo = Leer("nuevo");
    ASSERT_TRUE(GrabarLenguaje(entorno));
    EXPECT_EQ(Leer("nuevo"), segundo);
    EXPECT_NE(primero.find("[Mensajes]"), std::string::npos);
}

// Language files that lost text on a write and a read: each is loaded,
// written and loaded again, and every global text comes back byte for byte;
// a second write changes no byte of the file.
TEST_F(GrabarTest, HostileFilesGoRoundByteForByte) {
    const std::filesystem::path carpeta = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/lang/bad-language";
    const struct {
        const char* fichero;
        const char* seccion;
        const char* clave;
        const char* texto;  // what the file shows for the key, the same before and after
    } filas[] = {
        {"trailing-blank-after-break.lng", "Mensajes", "m293",
         "se necesita un fantasma de precisi\xF3n 120 o menor \rla precisi\xF3n del fantasma seleccionado es de "},
        {"trailing-blank-after-break.lng", "EditorCircuitos", "p15", "pared "},
    };
    for (const auto& f : filas) {
        std::string bytes;
        ASSERT_TRUE(plat::ReadWholeFile(carpeta / f.fichero, bytes)) << f.fichero;
        RestablecerTextosIdioma();
        Fichero("english", bytes);
        Usar("english", false);
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(TextoIdioma(f.seccion, f.clave), f.texto) << f.fichero << " " << f.clave;
        const auto antes = Globales();
        ASSERT_TRUE(GrabarLenguaje(entorno));
        RestablecerTextosIdioma();
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(TextoIdioma(f.seccion, f.clave), f.texto) << f.fichero << " " << f.clave;
        const auto despues = Globales();
        ASSERT_EQ(despues.size(), antes.size());
        for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(despues[i], antes[i]) << f.fichero << " text " << i;
        const std::string escrito = Leer("english");
        ASSERT_TRUE(GrabarLenguaje(entorno));
        EXPECT_EQ(Leer("english"), escrito) << f.fichero;
    }
}

// Captions to which the loader adds blanks are stored without those blanks
// alone: a blank of the translator's own stays.
TEST_F(GrabarTest, OnlyTheBlanksTheLoaderAddsAreLeftOut) {
    Pantallas();
    Fichero("otro", "[Menu]\r\nb2=opciones  @\r\n[Conexion]\r\nl20=\" circuito @\"\r\n");
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Caption("F_Principal", "l_Opciones"), " opciones  ");
    EXPECT_EQ(Caption("F_Principal", "l_par_citcuito"), "  circuito  ");
    ASSERT_TRUE(GrabarLenguaje(entorno));
    plat::IniFile ini(entorno.Base, FicheroLenguaje("otro"));
    EXPECT_EQ(ini.ReadString("Menu", "b2", ""), "opciones  @");
    EXPECT_EQ(ini.ReadString("Conexion", "l20", ""), " circuito @");
}

TEST_F(GrabarTest, HandEditedListKeysBeyondTheListsStay) {
    Fichero("otro", "[EditorCircuitos]\r\np44=extra@\r\nd13=otro@\r\n");
    Usar("otro", false);
    ASSERT_TRUE(GrabarLenguaje(entorno));
    plat::IniFile ini(entorno.Base, FicheroLenguaje("otro"));
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "p44", ""), "extra@");
    EXPECT_EQ(ini.ReadString("EditorCircuitos", "d13", ""), "otro@");
}

TEST_F(GrabarTest, FailedWriteStillChangesTheLanguageAndClosesTheWaitBox) {
    Fichero("uno", "[Mensajes]\r\nm2=uno@\r\n");
    Fichero("dos", "[Mensajes]\r\nm2=dos@\r\n");
    entorno.ListaLenguajes = ListarLenguajes(entorno.Base);
    entorno.IndiceLenguaje = IndiceDeLenguaje(entorno.ListaLenguajes, "uno");
    ASSERT_TRUE(CargarLenguaje(entorno));
    // A file that cannot be written is never written over, and the change
    // goes on: the language asked for is loaded, with no box to answer.
    std::filesystem::remove(dir.path() / "Lenguajes/uno.lng");
    std::filesystem::create_directories(dir.path() / "Lenguajes/uno.lng");
    EXPECT_TRUE(CambiarLenguaje(entorno, 1));
    EXPECT_EQ(entorno.Lenguaje(), "dos");
    EXPECT_EQ(Mensaje("m2"), "dos");
    EXPECT_EQ(esperas, (std::vector<std::string>{"+cargando lenguaje", "-"}));
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Lenguajes/uno.lng"));
}

TEST_F(GrabarTest, ArrowsGoRoundTheList) {
    for (const char* n : {"a", "b", "c"}) Fichero(n, std::string("[Mensajes]\r\nm2=") + n + "@\r\n");
    entorno.ListaLenguajes = ListarLenguajes(entorno.Base);
    entorno.IndiceLenguaje = 0;
    ASSERT_TRUE(CargarLenguaje(entorno));
    const struct {
        int paso;
        const char* lenguaje;
    } pasos[] = {{-1, "c"}, {1, "a"}, {1, "b"}, {1, "c"}, {1, "a"}};
    for (const auto& p : pasos) {
        ASSERT_TRUE(CambiarLenguaje(entorno, p.paso));
        EXPECT_EQ(entorno.Lenguaje(), p.lenguaje);
        EXPECT_EQ(Mensaje("m2"), p.lenguaje);
    }
    EXPECT_TRUE(mensajes.empty());
}

}  // namespace
}  // namespace idioma_test
