// The replay browser driven as a player would: listing, the question about
// damaged files, selection, sort, delete and the refusals of a missing or
// changed circuit.
#include "shell/f_repeticiones.h"

#include "lang/textos_idioma.h"
#include "menus/repeticion_fichero.h"
#include "race/sesion/sesion_principal.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

#include "tests/menus/dialogo_fixture.h"
#include "tests/menus/repeticion_textos_largos.h"
#include "tests/support/memoria_pico.h"

namespace {

using namespace plat;

class NavegadorForm : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        F_Repeticiones = new TF_Repeticiones(nullptr);
        dir.write("Circuitos/MONZA/Info.ini", "[Circuito]\r\nNombre=Monza\r\n[CRC]\r\nCRC=abc\r\n");
        dir.write("Circuitos/SPA/Info.ini", "[Circuito]\r\nNombre=Spa-Francorchamps\r\n[CRC]\r\nCRC=new\r\n");
    }
    void Grabar(const std::string& fichero, const std::string& circuito, int lineas, double fecha) {
        TRepeticiones r;
        r.Circuito = circuito;
        r.VerificacionCircuito = "abc";
        r.IntervaloLineas = 60;
        r.FechaGrabacion = fecha;
        auto j = std::make_unique<TJugadorRepeticion>();
        j->IDCoche = 1;
        j->Nombre = "ALONSO";
        j->Local = "S";
        r.Jugadores.push_back(std::move(j));
        r.Lineas.assign(lineas, "L*");
        dir.write("Repeticiones/" + fichero, TextoRepeticion(r));
    }
    // Answers the question about damaged files, then acts on the browser.
    std::unique_ptr<TRepeticiones> Elegir(int respuestaBorrar, std::function<void(TF_Repeticiones&)> accion) {
        Application->SetModalResponder([&](TForm& f) -> TModalResult {
            if (auto* n = dynamic_cast<TF_Repeticiones*>(&f)) {
                accion(*n);
                return n->ModalResult() != mrNone ? mrNone : 2;
            }
            auto& m = dynamic_cast<TF_Mensaje&>(f);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(respuestaBorrar)->Click();
            return mrNone;
        });
        return ElegirRepeticion({"MONZA", "SPA"});
    }
    std::vector<std::string> mensajes;
};

TEST_F(NavegadorForm, DamagedFilesAreOfferedForDeletionAndAPlayableReplayIsChosen) {
    Grabar("Monza 01-12-2026 (20.00).zvk", "MONZA", 1000, 46000.8);
    Grabar("Spa 02-12-2026 (21.30).zvk", "SPA", 40000, 46001.9);
    Grabar("Imola 03-12-2026 (19.15).zvk", "IMOLA", 3000, 46002.5);
    dir.write("Repeticiones/roto.zvk", "vr2.0\r\nMONZA\r\nabc\r\ncinco\r\n");
    dir.write("Repeticiones/vacio.zvk", "");
    auto r = Elegir(1, [](TF_Repeticiones& f) {
        EXPECT_TRUE(f.Find<TLabel>("l_circuito03")->Visible());
        EXPECT_FALSE(f.Find<TLabel>("l_circuito04")->Visible());
        EXPECT_EQ(f.Find<TLabel>("l_numjug01")->Caption(), "01/32");
        EXPECT_EQ(f.Find<TLabel>("l_circuito02")->Font().Color, clWhite);
        EXPECT_EQ(f.Find<TLabel>("l_circuito03")->Font().Color, clSilver);
        EXPECT_EQ(f.Find<TLabel>("l_circuito01")->Font().Color, clGray);
        f.sb_Cargar->Click();  // nothing selected: nothing happens
        EXPECT_EQ(f.ModalResult(), mrNone);
        f.Find<TLabel>("l_fecha02")->Click();
        Capturar(f, "navegador");
        f.Titulos[0]->Click();  // by circuit, ascending: imola, monza, spa
        f.Find<TLabel>("l_circuito02")->Click();
        EXPECT_EQ(f.Find<TLabel>("l_circuito02")->Font().Color, clRed);
        f.sb_Cargar->Click();
    });
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].substr(0, Mensaje("m9a").size()), Mensaje("m9a"));
    EXPECT_NE(mensajes[0].find("2 "), std::string::npos);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->NombreCircuito, "Monza");
    EXPECT_EQ(r->Lineas.size(), 1000u);  // read whole once chosen
    EXPECT_FALSE(plat::Base().FileExists("Repeticiones/roto.zvk"));
    EXPECT_TRUE(plat::Base().FileExists("Repeticiones/Spa 02-12-2026 (21.30).zvk"));
}

TEST_F(NavegadorForm, MissingAndChangedCircuitsAreRefusedWithTheirMessages) {
    Grabar("a.zvk", "IMOLA", 10, 46000);
    Grabar("b.zvk", "SPA", 10, 46000);
    for (const char* fila : {"l_fichero01", "l_fichero02"}) {
        mensajes.clear();
        auto r = Elegir(1, [fila](TF_Repeticiones& f) {
            f.Find<TLabel>(fila)->Click();
            f.sb_Cargar->Click();
        });
        EXPECT_EQ(r, nullptr);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0], Mensaje(std::string(fila) == "l_fichero01" ? "m186" : "m187"));
    }
}

// A replay whose drivers' texts are 48 KB each, as the program opens the
// browser: listing it costs its bytes once and the rows keep what they show;
// the replay chosen is read whole, names and all, its bytes and its texts
// held once each.
TEST_F(NavegadorForm, LongNamesCostTheBrowserItsBytesOnce) {
    const std::string texto = pruebas::RepeticionDeTextosLargos("MONZA", 49152, 'B', 1000, std::string(200, 'L') + "*");
    dir.write("Repeticiones/largos.zvk", texto);
    const auto bytes = static_cast<int64_t>(texto.size());
    const struct {
        const char* que;
        bool cargar;   // after choosing the first row: load, or leave
        int64_t pico;  // the most held at once, in bytes of the file
    } casos[] = {{"listed and left", false, bytes + bytes / 2}, {"chosen", true, 2 * bytes + bytes / 2}};
    for (const auto& c : casos) {
        std::unique_ptr<TRepeticiones> elegida;
        const auto usada = testsupport::MedirMemoria([&] {
            elegida = Elegir(1, [&](TF_Repeticiones& f) {
                EXPECT_EQ(f.Find<TLabel>("l_jugador01")->Caption().substr(0, 4), "bbbb") << c.que;
                EXPECT_EQ(f.Find<TLabel>("l_numjug01")->Caption(), "24/32") << c.que;
                f.Find<TLabel>("l_fichero01")->Click();
                (c.cargar ? f.sb_Cargar : f.sb_Salir)->Click();
            });
        });
        EXPECT_TRUE(mensajes.empty()) << c.que;
        EXPECT_EQ(elegida != nullptr, c.cargar) << c.que;
        if (elegida) {
            ASSERT_EQ(elegida->Jugadores.size(), 24u);
            EXPECT_EQ(elegida->Jugadores[23]->ImagenMecanicos, std::string(49152, 'B' + 23));
            EXPECT_EQ(elegida->Lineas.size(), 1000u);
        }
        if (usada.medida) {
            EXPECT_LE(usada.pico, c.pico) << c.que << ": a file of " << bytes << " bytes";
        }
    }
}

// A replay of a million tiny lines, as the program opens the browser and
// the player chooses it: its lines cost their bytes and a few more each
// (a text apiece cost 32 bytes, sixteen times a line of "*" and its end),
// and the player gets every line as it was written.
TEST_F(NavegadorForm, TinyLinesCostTheChosenReplayASmallMultipleOfTheirBytes) {
    const std::string sinLineas = pruebas::RepeticionDeTextosLargos("MONZA", 8, 'B', 0, "");
    const std::string cabecera = sinLineas.substr(0, sinLineas.size() - std::string("*****\r\n").size());
    constexpr size_t kLineas = 1000000;
    auto repetidas = [&](const std::string& linea) {
        std::string t = cabecera;
        t.reserve(t.size() + kLineas * linea.size() + 7);
        for (size_t i = 0; i < kLineas; ++i) t += linea;
        return t + "*****\r\n";
    };
    const struct {
        const char* que;
        std::string bytes;
        std::string linea;  // as the player gets it
        double pico, final;      // the most held while choosing, and by the replay, in bytes of the file
    } casos[] = {
        {"a million lines of one byte", repetidas("*\n"), "*", 4, 3},
        {"a million empty lines", repetidas("\n"), "", 5.5, 4.5},
        {"a million lines of \"L*\" and CR LF", repetidas("L*\r\n"), "L*", 3, 2},
        {"a million lines of 60 bytes", repetidas(std::string(60, 'x') + "\r\n"), std::string(60, 'x'), 2.5, 1.5},
    };
    for (const auto& c : casos) {
        dir.write("Repeticiones/cortas.zvk", c.bytes);
        std::unique_ptr<TRepeticiones> elegida;
        const auto usada = testsupport::MedirMemoria([&] {
            elegida = Elegir(1, [&](TF_Repeticiones& f) {
                f.Find<TLabel>("l_fichero01")->Click();
                f.sb_Cargar->Click();
            });
        });
        EXPECT_TRUE(mensajes.empty()) << c.que;
        ASSERT_NE(elegida, nullptr) << c.que;
        ASSERT_EQ(elegida->Lineas.size(), kLineas) << c.que;
        EXPECT_EQ(elegida->Lineas[0], c.linea) << c.que;
        EXPECT_EQ(elegida->Lineas[kLineas - 1], c.linea) << c.que;
        const auto bytes = static_cast<double>(c.bytes.size());
        std::printf("%s: %.2f times the file's bytes at most, %.2f held by the replay\n", c.que,
                    static_cast<double>(usada.pico) / bytes, static_cast<double>(usada.final) / bytes);
        if (usada.medida) {
            EXPECT_LE(static_cast<double>(usada.pico), c.pico * bytes) << c.que;
            EXPECT_LE(static_cast<double>(usada.final), c.final * bytes) << c.que;
        }
    }
}

TEST_F(NavegadorForm, DeleteAsksAndLeavingChoosesNothing) {
    Grabar("a.zvk", "MONZA", 10, 46000);
    Grabar("b.zvk", "MONZA", 10, 46000);
    auto r = Elegir(1, [](TF_Repeticiones& f) {
        f.sb_Borrar->Click();  // nothing selected: no question
        f.Find<TLabel>("l_jugador01")->Click();
        f.sb_Borrar->Click();
        EXPECT_FALSE(f.Find<TLabel>("l_jugador02")->Visible());
        f.sb_Salir->Click();
    });
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m185")});
    EXPECT_EQ(plat::Base().ListFiles("Repeticiones", "*.zvk"), std::vector<std::string>{"b.zvk"});
}

TEST_F(NavegadorForm, AReplayWhoseCircuitDoesNotLoadSaysSoAndLeavesTheGame) {
    // Monza is in the catalogue and its Info.ini matches, but its track files are gone.
    Grabar("a.zvk", "MONZA", 10, 46000);
    auto* f = new TF_Principal(nullptr);
    f->ListaCarpetasCircuitos = {"MONZA", "SPA"};
    f->CircuitoActual = std::make_unique<TCircuito>();
    int abandonos = 0;
    f->Acciones.AbandonarPartida = [&](int) { ++abandonos; };
    Application->SetModalResponder([&](TForm& form) -> TModalResult {
        if (auto* n = dynamic_cast<TF_Repeticiones*>(&form)) {
            n->Find<TLabel>("l_fichero01")->Click();
            n->sb_Cargar->Click();
            return mrNone;
        }
        auto& m = dynamic_cast<TF_Mensaje&>(form);
        mensajes.push_back(m.l_Texto->Caption());
        m.Boton(2)->Click();
        return mrNone;
    });
    f->l_repeticionesClick();
    EXPECT_EQ(mensajes, std::vector{Mensaje("m202")});
    EXPECT_EQ(abandonos, 1);
    EXPECT_EQ(RepeticionActual, nullptr);
    EXPECT_NE(f->ModoJuego, 3);
    // Nor on the session the failed setup began on.
    ASSERT_TRUE(f->SesionJuego);
    EXPECT_NE(f->SesionJuego->ModoJuego, 3);
}

}  // namespace
