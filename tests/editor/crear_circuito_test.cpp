// A new circuit made from a picture through the tool window, as a user makes
// it: the information page, the create button, a painted track, the places,
// the start light, a marshal and an object placed with presses on the view,
// colours and physics, the save button, a save that fails, and a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "editor/abrir_editor.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/engine/circuito_carpeta.h"
#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

constexpr int CX = 512, CY = 384, RX = 380, RY = 260;

// The generated picture: a grey oval band on grass.
std::string DibujarLazo(const fs::path& ruta) {
    Surface s(1024, 768, 32);
    s.Fill(MakeColor(40, 140, 40));
    s.Ellipse({CX - RX - 40, CY - RY - 40, 2 * RX + 80, 2 * RY + 80}, MakeColor(90, 90, 90), MakeColor(90, 90, 90));
    s.Ellipse({CX - RX + 40, CY - RY + 40, 2 * RX - 80, 2 * RY - 80}, MakeColor(40, 140, 40), MakeColor(40, 140, 40));
    EXPECT_TRUE(SaveJpeg(s, ruta.string(), 85));
    return ruta.string();
}

// Points along the middle of the band, a step of a few pixels apart.
std::vector<TPoint> Lazo(int pasos) {
    std::vector<TPoint> r;
    for (int i = 0; i <= pasos; ++i) {
        const double a = 2 * M_PI * i / pasos;
        r.push_back({CX + static_cast<int>(std::lround(RX * std::cos(a))), CY + static_cast<int>(std::lround(RY * std::sin(a)))});
    }
    return r;
}

class CrearCircuito : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        herramientas = MakeForm("F_ControlesCrearCircuito", 700, 0, 300, 320);
        controles = &ControlesEditor(*herramientas);
        controles->Avisar = [this](const char* c) { avisos.push_back(c); };
        controles->Preguntar = [this](const char* c) {
            preguntas.push_back(c);
            return true;
        };
        apertura.Entorno = carpeta.entorno;
        imagen = DibujarLazo(carpeta.dir.path() / "lazo.jpg");
        luz = (carpeta.dir.path() / "luces.bmp").string();
        ASSERT_TRUE(SaveBmp(Surface(120, 20, 32), luz));
    }
    void Mover(TF_CrearCircuito& v, int x, int y, bool boton) {
        Application->SetCursorPos(x, y);
        v.FormMouseMove(boton ? TShiftState(ssLeft) : TShiftState());
    }
    void Pulsar(TF_CrearCircuito& v, int x, int y) {
        Mover(v, x, y, false);
        Mover(v, x, y, true);
        Mover(v, x, y, false);
    }
    void Pagina(int p) {
        controles->pc_controles->SetActivePageIndex(p);
        controles->pc_controlesChange();
    }
    void Elegir(TComboBox* cb, int i) {
        cb->SetItemIndex(i);
        if (cb->OnChange) cb->OnChange(cb);
    }
    void Campo(int campo, const std::string& texto) {
        controles->cb_datos->SetItemIndex(campo);
        controles->cb_datosClick();
        (campo == 1 ? controles->fe_datos : controles->e_datos)->SetText(texto);
        controles->e_datosExit();
    }
    std::string Leer(const std::string& f) { return carpeta.dir.read("Circuitos/Lazo/" + f); }
    // With BRAKKON_CAPTURAS set to a folder, the screen is saved there for a
    // person to look at.
    void Captura(const std::string& nombre) {
        const char* salida = std::getenv("BRAKKON_CAPTURAS");
        if (!salida) return;
        if (pantalla.Empty()) {
            Screen->SetSize(1024, 768);
            pantalla.SetSize(1024, 768);
            Application->SetTarget(pantalla.Surface());
        }
        Application->Paint();
        SaveBmp(Surface::Adopt(pantalla.Surface(), false), (fs::path(salida) / nombre).string());
    }
    void TearDown() override {
        if (!pantalla.Empty()) Application->SetTarget(nullptr);
        FormsTest::TearDown();
    }
    TPicture pantalla;

    TForm* herramientas = nullptr;
    TControlesEditor* controles = nullptr;
    CarpetaCircuito carpeta;
    TAperturaEditor apertura;
    std::vector<std::string> avisos, preguntas;
    std::string imagen, luz;
};

TEST_F(CrearCircuito, FromAPictureToASavedCircuitThatLoadsBack) {
    auto cuerpo = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        Pagina(PaginaDatos);
        Campo(0, "La zo");
        Campo(1, imagen);
        c.sb_crear->Click();
        ASSERT_EQ(avisos, std::vector<std::string>{});
        ASSERT_TRUE(v.Editor.CircuitoCargado());
        EXPECT_EQ(v.Editor.Circuito()->Directorio, "Lazo");
        EXPECT_EQ(c.cb_datos->Items().Count(), 11);
        EXPECT_FALSE(v.Editor.CircuitoGrabado) << "a new circuit is unsaved until saved";
        // Nothing painted yet: the picture shows, not a plain ground overlay over it.
        EXPECT_FALSE(v.Editor.SueloVisible());
        EXPECT_FALSE(c.sb_VerSuelo->Down());
        // A picture for the lights, put in the folder and found by the next load.
        fs::copy_file(luz, carpeta.dir.path() / "Circuitos/Lazo/luces.bmp");
        ASSERT_TRUE(c.sb_CargarClick());
        EXPECT_EQ(preguntas, std::vector<std::string>{"m217"});
        preguntas.clear();

        // The track painted along the band with the largest brush.
        Pagina(PaginaPista);
        Elegir(c.cb_pista, PosicionTipoSuelo(CodigoSuelo::Asfalto1));
        for (int i = 0; i < 22; ++i) c.bb_mas->Click();
        EXPECT_EQ(v.Editor.TamanyoPincel(), 92);
        const auto lazo = Lazo(120);
        Mover(v, lazo[0].X, lazo[0].Y, false);
        for (const TPoint& p : lazo) Mover(v, p.X, p.Y, true);
        Mover(v, lazo.back().X, lazo.back().Y, false);
        for (const TPoint& p : lazo) EXPECT_EQ(v.Editor.Circuito()->SueloEn(p.X / 4, p.Y / 4), CodigoSuelo::Asfalto1);
        c.tb_derrape->SetPosition(5);

        // Places: grid slots 1 and 2, pit box 1, time-trial start 1.
        Pagina(PaginaCoches);
        Elegir(c.cb_jugador, 0);
        Pulsar(v, CX + RX, CY);
        Pulsar(v, CX + RX, CY - 40);
        Elegir(c.cb_jugador, 32);
        c.bb_MasAngulo->Click();
        Pulsar(v, CX + RX - 60, CY);
        Elegir(c.cb_jugador, 40);
        Pulsar(v, CX + RX, CY + 40);
        EXPECT_EQ(c.en_XCoche->Text(), std::to_string(v.Editor.Circuito()->ContrarelojX[2]));

        // The main start light, an extra light, a marshal and an object.
        Pagina(PaginaSemaforos);
        Pulsar(v, 900, 100);
        EXPECT_EQ(c.en_XSemaforo->Text(), std::to_string(v.Editor.Circuito()->SemaforoX));
        ASSERT_EQ(c.cb_GraficoSemaforo->Items().Count(), 1);
        c.bb_AynadirSemaforo->Click();
        EXPECT_EQ(c.cb_semaforo->Items().Count(), 2);
        Pagina(PaginaComisarios);
        EXPECT_EQ(c.cb_comisario->Items()[0], "meta");
        Elegir(c.cb_comisario, 1);
        Pulsar(v, 300, 300);
        EXPECT_EQ(c.cb_comisario->Items()[1], "comisario01");
        Pagina(PaginaObjetos);
        c.bb_AnyadirObjeto->Click();
        Pulsar(v, 500, 380);
        Captura("nuevo_objetos.bmp");
        Pagina(PaginaSemaforos);
        Captura("nuevo_semaforos.bmp");
        Pagina(PaginaCoches);
        Mover(v, 600, 600, false);
        Captura("nuevo_coches.bmp");
        Pagina(PaginaComisarios);
        Captura("nuevo_comisarios.bmp");

        c.sb_Grabar->Click();
        EXPECT_EQ(avisos, std::vector<std::string>{"m218"});
        EXPECT_TRUE(v.Editor.CircuitoGrabado);

        // A save that cannot write the information file changes nothing on disk.
        const std::string datos = Leer("Datos.trk"), info = Leer("Info.ini");
        Pagina(PaginaPista);
        Pulsar(v, 100, 700);
        fs::create_directory(carpeta.dir.path() / "Circuitos/Lazo/Info.ini.nuevo");
        c.sb_Grabar->Click();
        fs::remove(carpeta.dir.path() / "Circuitos/Lazo/Info.ini.nuevo");
        EXPECT_EQ(avisos.back(), "m219");
        EXPECT_FALSE(v.Editor.CircuitoGrabado);
        EXPECT_TRUE(Leer("Datos.trk") == datos);
        EXPECT_TRUE(Leer("Info.ini") == info);
        c.sb_Grabar->Click();
        EXPECT_EQ(avisos.back(), "m218");

        // Loaded back, the circuit is what was made.
        const auto suelo = v.Editor.Circuito()->TextoDatos();
        const int16_t x1 = v.Editor.Circuito()->CocheX[1], bx = v.Editor.Circuito()->BoxX[1];
        Pagina(PaginaDisco);
        ASSERT_TRUE(c.sb_CargarClick());
        const TCircuito& r = *v.Editor.Circuito();
        EXPECT_TRUE(r.TextoDatos() == suelo);
        EXPECT_EQ(std::make_tuple(r.CocheX[1], r.CocheY[1]), std::make_tuple(int16_t(CX + RX - 18), int16_t(CY - 18)));
        EXPECT_EQ(r.CocheX[1], x1);
        EXPECT_EQ(std::make_tuple(r.BoxX[1], r.BoxPosicion[1]), std::make_tuple(bx, int16_t(1)));
        EXPECT_EQ(r.Derrape[GrupoAsfalto1], 5);
        EXPECT_EQ(std::make_tuple(r.ListaSemaforos.size(), r.ListaComisarios.size(), r.ListaObjetos.size()),
                  std::make_tuple(size_t(1), size_t(2), size_t(1)));
        // The object shares the light's picture item, frames of 20 x 20.
        EXPECT_EQ(r.ListaObjetos[0]->X, 500 - 10);
        EXPECT_EQ(c.cb_datos->Items().Count(), 13);
        c.sb_VerSuelo->SetDown(false);
        c.sb_VerSuelo->Click();
        Captura("nuevo_recargado_sin_suelo.bmp");
    };
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        cuerpo(v, c);
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
    EXPECT_EQ(preguntas, std::vector<std::string>{}) << "a saved circuit leaves without asking";
}

// The cars page shows the car at the heading the next placement takes, the
// marshals page the marshal picture; the view's pointer carries the same.
TEST_F(CrearCircuito, PreviewsOfTheCarAndTheMarshalFollowTheirButtons) {
    // The default car: a red body with a white nose, so each heading differs.
    Surface coche(32, 32, 32);
    coche.Fill(MakeColor(255, 0, 255));
    coche.FillRect({10, 4, 12, 24}, MakeColor(200, 0, 0));
    coche.FillRect({12, 2, 8, 6}, MakeColor(255, 255, 255));
    fs::create_directories(carpeta.dir.path() / "Coches");
    ASSERT_TRUE(SaveBmp(coche, (carpeta.dir.path() / "Coches" / "f1-zvk-zvk-ranvel.bmp").string()));
    auto igual = [](const TPicture& a, const Surface& b) {
        if (a.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if ((a.Pixel(x, y) & 0xFFFFFF) != (b.ColorAt(x, y) & 0xFFFFFF)) return false;
        return true;
    };
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        Pagina(PaginaDatos);
        Campo(0, "Lazo");
        Campo(1, imagen);
        c.sb_crear->Click();
        ASSERT_TRUE(v.Editor.CircuitoCargado());
        Pagina(PaginaCoches);
        ASSERT_FALSE(c.i_Coche->Picture().Empty());
        EXPECT_TRUE(igual(c.i_Coche->Picture(), v.Editor.ImagenPuntero));
        TPicture rumbo0 = c.i_Coche->Picture();
        c.bb_MasAngulo->Click();
        EXPECT_TRUE(igual(c.i_Coche->Picture(), v.Editor.ImagenPuntero));
        for (int i = 0; i < 14; ++i) c.bb_MasAngulo->Click();
        TPicture rumbo15 = c.i_Coche->Picture();
        EXPECT_NE(rumbo15.Pixel(18, 4), rumbo0.Pixel(18, 4)) << "a quarter turn moves the nose";
        for (int i = 0; i < 45; ++i) c.bb_MasAngulo->Click();
        for (int y = 0; y < rumbo0.Height(); ++y)
            for (int x = 0; x < rumbo0.Width(); ++x)
                ASSERT_EQ(c.i_Coche->Picture().Pixel(x, y), rumbo0.Pixel(x, y)) << "sixty steps come round";
        Captura("previa_coche.bmp");

        // Marshals: the finish-line marshal, then a numbered one as flag and as lights.
        Pagina(PaginaComisarios);
        auto centro = [&] { return c.i_comisario->Picture().Pixel(20, 20) & 0xFFFFFF; };
        EXPECT_EQ(centro(), clWhite & 0xFFFFFF);
        Elegir(c.cb_comisario, 1);
        Pulsar(v, 300, 300);
        Elegir(c.cb_comisario, 1);
        EXPECT_EQ(c.cb_comisario->Items()[1], "comisario01");
        EXPECT_EQ(centro(), clYellow & 0xFFFFFF);
        c.rg_Bandera->SetItemIndex(ItemFocos);
        c.rg_Bandera->OnClick(c.rg_Bandera);
        EXPECT_EQ(centro(), clBlue & 0xFFFFFF);
        EXPECT_TRUE(igual(c.i_comisario->Picture(), v.Editor.ImagenPuntero));
        TPicture antes = c.i_comisario->Picture();
        c.bb_MasAnguloC->Click();
        bool cambio = false;
        for (int y = 0; y < antes.Height() && !cambio; ++y)
            for (int x = 0; x < antes.Width() && !cambio; ++x) cambio = antes.Pixel(x, y) != c.i_comisario->Picture().Pixel(x, y);
        EXPECT_TRUE(cambio) << "turning redraws the preview";
        Captura("previa_comisario.bmp");
        c.sb_Grabar->Click();
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
}

// The picture chosen in the file chooser (through a folder) and the dates
// picked in the calendar, as a user gives them, reach the saved Info.ini.
TEST_F(CrearCircuito, PictureFromTheChooserAndDatesFromTheCalendar) {
    fs::create_directories(carpeta.dir.path() / "fotos");
    fs::copy_file(imagen, carpeta.dir.path() / "fotos" / "Lazo.JPG");
    const rtl::TDateTime creado = rtl::EncodeDate(2019, 2, 28), puesto = rtl::EncodeDate(2026, 12, 1);
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        Pagina(PaginaDatos);
        Campo(0, "Lazo");
        c.cb_datos->SetItemIndex(1);
        c.cb_datosClick();
        ASSERT_TRUE(c.fe_datos->Visible());
        // The chooser opens in the typed folder; the picture is in a sub-folder.
        c.fe_datos->SetText(carpeta.dir.str());
        std::vector<std::string> listados;
        Application->SetModalResponder([&](TForm& f) {
            auto* ch = dynamic_cast<TFileChooser*>(&f);
            if (!ch) return mrNone;
            listados = ch->lb_Entradas->Items().Items();
            ch->Choose(ch->lb_Entradas->Items().IndexOf("[fotos]"));
            ch->Choose(ch->lb_Entradas->Items().IndexOf("Lazo.JPG"));
            Captura("selector_fichero.bmp");
            return ch->Accept() ? mrNone : mrCancel;
        });
        EXPECT_TRUE(c.fe_datos->Browse());
        Application->SetModalResponder({});
        // Only the folders and the ".jpg" pictures are offered (the light's BMP is not).
        auto listado = [&](const char* n) { return std::count(listados.begin(), listados.end(), n) == 1; };
        EXPECT_TRUE(listado("[fotos]") && listado("lazo.jpg") && !listado("luces.bmp"));
        c.e_datosExit();
        EXPECT_EQ(fs::path(c.Nuevos.Imagen), fs::weakly_canonical(carpeta.dir.path() / "fotos" / "Lazo.JPG"));
        c.sb_crear->Click();
        ASSERT_EQ(avisos, std::vector<std::string>{});
        ASSERT_TRUE(v.Editor.CircuitoCargado());
        // Creation date: a day picked in the month calendar; update date: stepped with the keys.
        c.cb_datos->SetItemIndex(9);
        c.cb_datosClick();
        ASSERT_TRUE(c.dtp_fecha->Visible());
        c.dtp_fecha->SetDroppedDown(true);
        Captura("fecha_calendario.bmp");
        c.dtp_fecha->UserSelect(creado + 0.6);
        c.e_datosExit();
        c.cb_datos->SetItemIndex(10);
        c.cb_datosClick();
        c.dtp_fecha->SetDate(rtl::EncodeDate(2026, 11, 1));
        c.dtp_fecha->SetPart(1);
        uint16_t arriba = VK_UP;
        c.dtp_fecha->KeyDown(arriba, {});
        c.e_datosExit();
        c.sb_Grabar->Click();
        ASSERT_EQ(avisos, std::vector<std::string>{"m218"});
        Pagina(PaginaDisco);
        ASSERT_TRUE(c.sb_CargarClick());
        EXPECT_EQ(v.Editor.Circuito()->FechaCreacion, creado);
        EXPECT_EQ(v.Editor.Circuito()->FechaActualizacion, puesto);
        // Shown again by the picker from the loaded circuit.
        c.cb_datos->SetItemIndex(9);
        c.cb_datosClick();
        EXPECT_EQ(c.dtp_fecha->Text(), "28/02/2019");
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
}

TEST_F(CrearCircuito, ARefusedCreationShowsTheFieldToMendAndMakesNothing) {
    struct Caso {
        const char* id;
        bool conImagen;
        const char* aviso;
        int campo;
    };
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        for (const Caso& caso : {Caso{"../x", true, "m224", 0}, Caso{"Bueno", false, "m225", 1}}) {
            SCOPED_TRACE(caso.id);
            avisos.clear();
            Pagina(PaginaDisco);
            controles->Nuevos = {};
            Campo(0, caso.id);
            if (caso.conImagen) Campo(1, imagen);
            c.sb_crear->Click();
            EXPECT_EQ(avisos, std::vector<std::string>{caso.aviso});
            EXPECT_EQ(c.pc_controles->ActivePageIndex(), PaginaDatos);
            EXPECT_EQ(c.cb_datos->ItemIndex(), caso.campo);
            EXPECT_FALSE(v.Editor.CircuitoCargado());
        }
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
    EXPECT_FALSE(fs::exists(carpeta.dir.path() / "Circuitos"));
    EXPECT_FALSE(fs::exists(carpeta.dir.path() / "x"));
}

}  // namespace
