/*
 * Gives a test a temporary base folder and an environment whose callbacks append to vectors, so
 * what the loader asks for can be compared afterwards. A test writes language files with Fichero,
 * makes one current with Usar, adds the controls it needs with Control, and then calls the loader
 * or the writer. The texts, CodigoIdioma and CharSetIdioma are not the fixture's own members, so
 * they are put back to their defaults both before and after a test.
 */
#pragma once
// A base folder with flags, language files and stand-in forms named as the
// program's, for the loader, the screen entries and the writer.
#include <string>
#include <vector>

#include "lang/cargar_lenguaje.h"
#include "lang/estado_idioma.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/forms/stdctrls.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

namespace idioma_test {

// A one-pixel GIF: enough for a flag picture to load.
inline const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                              "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;",
                              43);

inline const std::string kEspanol = LenguajeEspanol;

class IdiomaTest : public plat::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        RestablecerTextosIdioma();
        CodigoIdioma = "es";
        CharSetIdioma = 0;
        for (const char* codigo : {"xx", "es", "en"}) dir.write(std::string("Paises/") + codigo + ".gif", kGif);
        // Writing a file and removing it leaves an empty Lenguajes folder, so the list of
        // languages starts with nothing in it.
        dir.write("Lenguajes/.keep", "");
        std::filesystem::remove(dir.path() / "Lenguajes/.keep");
        entorno.Base = plat::BaseFolder(dir.path());
        // One call becomes one string: voice v, file f, default d, volume 50 and looping give
        // "v=f|d|50|b"; without the loop the "|b" is absent.
        entorno.CargarSonido = [this](const std::string& voz, const std::string& fichero, const std::string& defecto,
                                      int32_t volumen, bool bucle) {
            sonidos.push_back(voz + "=" + fichero + "|" + defecto + "|" + std::to_string(volumen) + (bucle ? "|b" : ""));
        };
        entorno.SalirConError = [this](const std::string& t) { errores.push_back(t); };
        // Showing and hiding the wait box go to the same vector, so a single comparison with
        // "+text", "-" checks the order and that the box was closed.
        entorno.MostrarEspera = [this](const std::string& t) { esperas.push_back("+" + t); };
        entorno.OcultarEspera = [this] { esperas.push_back("-"); };
        entorno.MostrarMensaje = [this](const std::string& t) { mensajes.push_back(t); };
    }
    void TearDown() override {
        RestablecerTextosIdioma();
        CodigoIdioma = "es";
        CharSetIdioma = 0;
        FormsTest::TearDown();
    }

    // Writes Lenguajes/<name>.lng (name in Windows-1252, UTF-8 on disk).
    void Fichero(const std::string& nombre, const std::string& bytes) {
        dir.write("Lenguajes/" + plat::FileSystemName(nombre) + ".lng", bytes);
    }
    std::string Leer(const std::string& nombre) {
        std::string bytes;
        plat::ReadWholeFile(dir.path() / "Lenguajes" / (plat::FileSystemName(nombre) + ".lng"), bytes);
        return bytes;
    }
    bool Existe(const std::string& nombre) {
        return std::filesystem::exists(dir.path() / "Lenguajes" / (plat::FileSystemName(nombre) + ".lng"));
    }
    // Makes the current language the named one (listed or not).
    void Usar(const std::string& nombre, bool arrancando) {
        // The list is read from disk again on each call, so a file counts as listed only if
        // Fichero wrote it before this.
        entorno.ListaLenguajes = ListarLenguajes(entorno.Base);
        entorno.IndiceLenguaje = IndiceDeLenguaje(entorno.ListaLenguajes, nombre);
        // A name that the lookup did not select is appended and chosen by its position: after two
        // listed languages it gets index 2. This lets a test write a language that has no file
        // yet.
        if (entorno.Lenguaje() != nombre) {
            entorno.ListaLenguajes.push_back(nombre);
            entorno.IndiceLenguaje = static_cast<int32_t>(entorno.ListaLenguajes.size()) - 1;
        }
        entorno.Arrancando = arrancando;
    }

    plat::TForm* Forma(const std::string& nombre) {
        // A form is reused by its name, so controls added in separate calls for one form name end
        // up together on it.
        if (plat::TForm* f = plat::Screen->FindForm(nombre)) return f;
        return MakeForm(nombre, 0, 0, 640, 480);
    }
    template <class T = plat::TLabel>
    T* Control(const std::string& forma, const std::string& nombre, const std::string& caption = "",
               const std::string& hint = "") {
        plat::TForm* f = Forma(forma);
        // The form is both owner and parent, and the name is what Caption and Hint later search
        // for on that form.
        T* c = new T(f);
        c->SetName(nombre);
        c->SetParent(f);
        c->SetCaption(caption);
        c->SetHint(hint);
        return c;
    }
    std::string Caption(const std::string& forma, const std::string& nombre) {
        // The control must have been added with Control first, because the lookup's result is used
        // at once. A misspelt form name does not stop here: Forma makes an empty form for it.
        return dynamic_cast<plat::TControl*>(Forma(forma)->FindComponent(nombre))->Caption();
    }
    std::string Hint(const std::string& forma, const std::string& nombre) {
        return dynamic_cast<plat::TControl*>(Forma(forma)->FindComponent(nombre))->Hint();
    }

    testsupport::TempDir dir;
    TEntornoIdioma entorno;
    std::vector<std::string> sonidos, errores, esperas, mensajes;
};

}  // namespace idioma_test
