#pragma once
// The program started on a temporary base folder holding the pictures the
// start needs and a configuration of this version; the message boxes are
// answered by a script and their texts recorded.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "shell/crear_principal.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/shell/graficos_skin_fixture.h"
#include "tests/support/support.h"

class PrincipalTest : public plat::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        cwd = std::filesystem::current_path();
        plat::TPicture p;
        p.SetSize(8, 6);
        plat::TCanvas c(p);
        c.Brush.Color = plat::clNavy;
        c.FillRect(plat::MakeRect(0, 0, 8, 6));
        for (const char* rel : {"Graficos/Logo.bmp", "Coches/f1-zvk-zvk-ranvel.bmp", "Mecanicos/f1-Default-pemo.bmp"}) {
            std::filesystem::create_directories((dir.path() / rel).parent_path());
            ASSERT_TRUE(plat::SaveBmp(plat::Surface::Adopt(p.Surface(), false), (dir.path() / rel).string()));
        }
        dir.write("Paises/xx.gif", "GIF89a");
        // The skin's pictures: without them the start-up stops with m97.
        pruebas::EscribirGraficosSkin(plat::BaseFolder(dir.path()));
        dir.write("Brakkon.ini", "[Version]\r\nVersion=1.12\r\nSubVersion=C\r\n" + configuracion);
        plat::Application->SetModalResponder([this](plat::TForm& f) {
            textos.push_back(f.Name() == "F_Mensaje" ? F_Mensaje->l_Texto->Caption() : f.Name());
            if (respuestas.empty()) return plat::mrOk;
            const int r = respuestas.front();
            respuestas.pop_front();
            if (f.Name() == "F_Mensaje") F_Mensaje->Boton(r)->Click();
            return f.ModalResult() != plat::mrNone ? f.ModalResult() : plat::mrOk;
        });
    }
    void TearDown() override {
        std::filesystem::current_path(cwd);
        FormsTest::TearDown();
        EsServidorDedicado = false;
        PrimerArgumentoPrograma.clear();
    }
    // Starts the program; the main form with `argumento` as its first argument.
    TF_Principal& Arrancar(const std::string& argumento = "") {
        PrimerArgumentoPrograma = argumento;
        IniciarPrograma();
        return *F_Principal;
    }
    std::string configuracion;
    testsupport::TempDir dir;
    plat::ScopedBase base{dir.path()};
    std::filesystem::path cwd;
    std::vector<std::string> textos;
    // The buttons the next message boxes are answered with (none: OK).
    std::deque<int> respuestas;
};
