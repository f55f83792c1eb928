// The pages that place the circuit's things: which table a list entry
// writes, typed values, headings, the marshal list, lights and objects from
// the circuit's pictures, and what saving then writes.
#include "editor/muebles_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/engine/circuito_carpeta.h"

namespace {

// Runs a real editor and its TMueblesEditor on a circuit folder on disk. Message keys raised by
// the pages collect in avisos, so a refusal can be checked by its key as well as by the return
// value.
class Muebles : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta.Imagen(1024, 768);
        // The editor writes its own Info.ini; a picture name is all a new one has.
        carpeta.Escribir("Info.ini", "[Datos]\r\nFichero=Circuito.jpg\r\n");
        // The sizes are chosen around the 1024 limit: grande is one pixel too wide, alto one too
        // tall, and justa exactly fits. luz divides into six light frames of 20 by 20, and hoja
        // into object frames.
        for (auto [nombre, ancho, alto] : {std::tuple{"luz.bmp", 120, 20}, {"grande.bmp", 1025, 10},
                                          {"justa.bmp", 1024, 1024}, {"hoja.bmp", 200, 50}, {"alto.bmp", 1024, 1025}})
            Bmp(nombre, ancho, alto);
        // Begins with the BMP signature but has no valid header after it, so it can be listed by
        // name and still has to fail when it is read.
        carpeta.Escribir("rota.bmp", "BM no es un bmp");
        Cargar();
    }
    void Bmp(const std::string& nombre, int ancho, int alto) {
        plat::Surface s(ancho, alto, 32);
        s.Fill(plat::MakeColor(200, 50, 50));
        ASSERT_TRUE(plat::SaveBmp(s, (carpeta.dir.path() / "Circuitos" / "Pista" / nombre).string()));
    }
    // Serves for the first load and for reloading after a save. The pages are dropped before the
    // editor loads and then built anew, so what a test sees after a reload comes from the files
    // and not from leftover page state.
    void Cargar() {
        muebles.reset();
        ASSERT_TRUE(editor.Cargar("Pista", carpeta.entorno));
        muebles = std::make_unique<TMueblesEditor>(editor, 32);
        // Connected before CircuitoCargado so that a message raised while the pages fill is also
        // caught.
        muebles->Avisar = [this](const char* c) { avisos.push_back(c); };
        muebles->CircuitoCargado();
        // Set last, after the pages have filled. From here on, a false flag comes from the test's
        // own edits.
        editor.CircuitoGrabado = true;
    }
    // A press on the view at a picture point (the view not scrolled).
    void Pulsar(PaginaEditor pagina, int x, int y) {
        // Plays released, pressed, released through three mouse moves, so the editor sees one full
        // click and the button ends up. The lambdas hold copies of x and y because the last one
        // stays in the editor after this function returns.
        editor.Pagina = pagina;
        editor.LeerCursor = [=] { return TCursorEditor{x, y, false, false}; };
        editor.FormMouseMove();
        editor.LeerCursor = [=] { return TCursorEditor{x, y, true, false}; };
        editor.FormMouseMove();
        editor.LeerCursor = [=] { return TCursorEditor{x, y, false, false}; };
        editor.FormMouseMove();
    }
    // Asks the editor each time, because Cargar replaces the circuit. A reference kept across a
    // reload would point at the old one.
    TCircuito& C() { return *editor.Circuito(); }
    // Opens the file anew on each call, so a check made after GrabarCircuito sees what is on disk.
    plat::IniFile Info() { return plat::IniFile(carpeta.dir.path() / "Circuitos" / "Pista" / "Info.ini"); }

    CarpetaCircuito carpeta;
    TEditorCircuito editor{1024, 768};
    std::unique_ptr<TMueblesEditor> muebles;
    std::vector<std::string> avisos;
};

TEST_F(Muebles, ListEntryChoosesTheTableAndAPressPlacesAtCursorMinusHalfTheCar) {
    struct Caso {
        int entrada;
        int16_t* x;
        int16_t* y;
        int16_t* rumbo;
    };
    // The cases are the first and last entry of each table. Entries 0 to 31 are grid slots 1 to
    // 32, 32 to 39 are boxes 1 to 8, and 40 to 71 are time-trial starts 1 to 32. Slots count from
    // 1, so entry 39 is box 39 - 32 + 1 = 8.
    const Caso casos[] = {
        {0, &C().CocheX[1], &C().CocheY[1], &C().CochePosicion[1]},
        {31, &C().CocheX[32], &C().CocheY[32], &C().CochePosicion[32]},
        {32, &C().BoxX[1], &C().BoxY[1], &C().BoxPosicion[1]},
        {39, &C().BoxX[8], &C().BoxY[8], &C().BoxPosicion[8]},
        {40, &C().ContrarelojX[1], &C().ContrarelojY[1], &C().ContrarelojPosicion[1]},
        {71, &C().ContrarelojX[32], &C().ContrarelojY[32], &C().ContrarelojPosicion[32]},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entrada);
        // Position and heading change with n, so a value written to another case's slot cannot
        // pass by chance.
        muebles->AnguloCoche = 7 + n;
        muebles->ElegirPlaza(caso.entrada);
        Pulsar(PaginaCoches, 300 + n, 200 + n);
        // A press marks the car's centre and the stored point is its corner, 18 less on each axis:
        // the first case presses at 300, 200 and stores 282, 182 with heading 7.
        EXPECT_EQ(std::make_tuple(*caso.x, *caso.y, *caso.rumbo), std::make_tuple(300 + n - 18, 200 + n - 18, 7 + n));
        EXPECT_EQ(muebles->PlazaElegida, caso.entrada + 1) << "the list moves on";
        EXPECT_FALSE(editor.CircuitoGrabado);
        ++n;
    }
    // Past the last entry no place is written (and grid slot 0 stays untouched).
    const int16_t antes = C().CocheX[0];
    // One past entry 71, the last. The press has to be ignored rather than fall into some table.
    muebles->ElegirPlaza(72);
    Pulsar(PaginaCoches, 400, 400);
    EXPECT_EQ(C().CocheX[0], antes);
}

TEST_F(Muebles, HeadingsWrapAndTurningStoresNothing) {
    muebles->AnguloCoche = 0;
    muebles->GirarCoche(-1);
    // There are 60 headings, 0 to 59, so one step back from 0 gives 59 and 60 steps forward come
    // back to 0.
    EXPECT_EQ(muebles->AnguloCoche, 59);
    muebles->GirarCoche(+1);
    EXPECT_EQ(muebles->AnguloCoche, 0);
    const int16_t rumbo = C().CochePosicion[1];
    for (int i = 0; i < 60; ++i) muebles->GirarCoche(+1);
    EXPECT_EQ(muebles->AnguloCoche, 0);
    // The heading belongs to the page until a press places a car, so turning alone changes neither
    // the circuit nor its saved flag.
    EXPECT_EQ(C().CochePosicion[1], rumbo);
    EXPECT_TRUE(editor.CircuitoGrabado);
}

TEST_F(Muebles, TypedBoxCoordinateMovesCarAndCrewAndOutOfRangeIsRefused) {
    // The scrolled view separates the two kinds of coordinate: the circuit keeps picture points,
    // while PosicionEnVista adds the offset.
    editor.PonerOffset(-100, -40);
    muebles->ElegirPlaza(32 + 2);  // Boxes 3
    const int16_t rumbo = C().BoxPosicion[3];
    // True types the X and false the Y. The heading stays as it was, because a typed value changes
    // one coordinate.
    ASSERT_TRUE(muebles->TeclearCoche(true, "500"));
    EXPECT_EQ(C().BoxX[3], 500);
    EXPECT_EQ(C().BoxPosicion[3], rumbo);
    // Car markers are numbered through the tables, so box 3 follows the 32 grid cars as number 35.
    EXPECT_EQ(editor.PosicionEnVista(NombreCoche(32 + 3)).x, 500 - 100);
    // The crew stands 32 to the left of its car: 500 - 32 = 468, before the offset.
    EXPECT_EQ(editor.PosicionEnVista(NombreMecanicos(3)).x, 468 - 100);
    EXPECT_FALSE(editor.CircuitoGrabado) << "a typed value is a change to save";
    // The first two do not fit the 16-bit coordinate, -32769 by just one, and the others are not
    // numbers. The accepted -32768 below is the lowest value that fits.
    for (const char* malo : {"70000", "-32769", "12a", ""}) {
        SCOPED_TRACE(malo);
        EXPECT_FALSE(muebles->TeclearCoche(false, malo));
    }
    EXPECT_TRUE(muebles->TeclearCoche(false, "-32768"));
    EXPECT_EQ(C().BoxY[3], -32768);
}

TEST_F(Muebles, ACircuitWithoutMarshalsGetsTheFinishLineOne) {
    ASSERT_EQ(C().ListaComisarios.size(), 1u);
    EXPECT_EQ(std::make_pair(C().ListaComisarios[0]->X, C().ListaComisarios[0]->Y), std::make_pair(20.0, 20.0));
    // The literal is cut after the escape because the a and d that follow are hex digits and would
    // be taken as part of it.
    EXPECT_EQ(muebles->EntradasComisario, (std::vector<std::string>{"meta", "--- a\xF1" "adir nuevo ---"}));
    EXPECT_EQ(muebles->ComisarioElegido, 0);
    // The finish-line marshal can be neither deleted nor given another kind, so both controls are
    // off while it is chosen.
    EXPECT_FALSE(muebles->BanderaHabilitada);
    EXPECT_FALSE(muebles->BorrarComisarioHabilitado);
}

TEST_F(Muebles, MarshalsAddUpTo99AndTakeTheirKindAndDirection) {
    // With one marshal in the list, entry 1 is the last one, which adds. The kind and direction
    // chosen before the press go to the new marshal.
    muebles->ElegirComisario(1);  // add new
    muebles->ElegirBandera(ItemFocos);
    muebles->DireccionComisario = 0;
    muebles->GirarComisario(-1);
    // There are eight directions, 0 to 7, and one step back from 0 wraps to 7.
    EXPECT_EQ(muebles->DireccionComisario, 7);
    Pulsar(PaginaComisarios, 100, 100);
    ASSERT_EQ(C().ListaComisarios.size(), 2u);
    const TComisario& m = *C().ListaComisarios[1];
    // The figure is placed by its centre, 25 in from the corner: 100 - 25 = 75.
    EXPECT_EQ(std::make_tuple(m.X, m.Y, m.Direccion, m.ConBandera), std::make_tuple(75.0, 75.0, 7, false));
    const TMarcadorEditor* marca = editor.BuscarMarcador("Comisario01");
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(std::make_tuple(marca->Etiqueta, marca->EtiquetaX), std::make_tuple(std::string("01"), 0));
    // Back to a flag: the number moves onto the figure.
    muebles->ElegirComisario(1);
    muebles->ElegirBandera(ItemBandera);
    EXPECT_EQ(editor.BuscarMarcador("Comisario01")->EtiquetaX, 18);
    EXPECT_TRUE(C().ListaComisarios[1]->ConBandera);

    // More presses than there is room for. Two marshals exist already, so 98 are added and the
    // rest are ignored: 99 numbered ones plus the finish-line one make 100, and the adding entry
    // stays as the 101st.
    for (int i = 0; i < 120; ++i) {
        muebles->ElegirComisario(static_cast<int>(muebles->EntradasComisario.size()) - 1);
        Pulsar(PaginaComisarios, 200 + i, 200);
    }
    EXPECT_EQ(C().ListaComisarios.size(), 100u);
    EXPECT_EQ(muebles->EntradasComisario.size(), 101u);
    EXPECT_EQ(muebles->EntradasComisario[99], "comisario99");
}

TEST_F(Muebles, DeletingMarshal02Of3RenumbersAndLeavesNoStaleSection) {
    for (int i = 0; i < 3; ++i) {
        muebles->ElegirComisario(static_cast<int>(muebles->EntradasComisario.size()) - 1);
        Pulsar(PaginaComisarios, 100 + 100 * i, 300);
    }
    // Saved once before deleting, so that Comisario03 is really in the file and the second save
    // has something to remove.
    ASSERT_TRUE(C().GrabarCircuito());
    ASSERT_TRUE(Info().SectionExists("Comisario03"));
    muebles->ElegirComisario(2);
    muebles->BorrarComisario();
    EXPECT_EQ(muebles->EntradasComisario,
              (std::vector<std::string>{"meta", "comisario01", "comisario02", "--- a\xF1" "adir nuevo ---"}));
    // After a deletion the choice goes to the adding entry, index 3 here, so pressing again does
    // not move a surviving marshal.
    EXPECT_EQ(muebles->ComisarioElegido, 3);
    EXPECT_EQ(editor.BuscarMarcador("Comisario03"), nullptr);
    ASSERT_TRUE(C().GrabarCircuito());
    EXPECT_FALSE(Info().SectionExists("Comisario03"));
    // The third was pressed at x = 300 and so stored at 275. Finding it under number 02 shows that
    // the data moved along with the names.
    EXPECT_EQ(Info().ReadInteger("Comisario02", "X", 0), 300 - 25) << "the former 03";
}

TEST_F(Muebles, ExtraLightsFromPictureStripsUpToNine) {
    // The list is sorted and goes by file name: the unreadable rota.bmp is in it, and the
    // circuit's own jpg is not.
    EXPECT_EQ(muebles->Graficos,
              (std::vector<std::string>{"alto.bmp", "grande.bmp", "hoja.bmp", "justa.bmp", "luz.bmp", "rota.bmp"}));
    EXPECT_EQ(muebles->EntradasSemaforo, (std::vector<std::string>{"semaforo"}));
    EXPECT_FALSE(muebles->BorrarSemaforoHabilitado);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(muebles->AnyadirSemaforo("luz.bmp"));
    ASSERT_TRUE(muebles->AnyadirSemaforo("luz.bmp"));
    EXPECT_EQ(muebles->EntradasSemaforo.back(), "semaforo4");
    EXPECT_EQ(muebles->SemaforoElegido, 4);
    // The main light is kept outside ListaSemaforos, so semaforo4 is entry 4 of the page's list
    // but index 3 here.
    const TSemaforoAux& cuarta = *C().ListaSemaforos[3];
    EXPECT_EQ(std::make_tuple(cuarta.X, cuarta.Y, cuarta.Fichero), std::make_tuple(10.0, 10.0, std::string("luz.bmp")));
    EXPECT_EQ(std::make_pair(editor.AnchoCuadro(), editor.AltoCuadro()), std::make_pair(20, 20)) << "a sixth of 120";
    EXPECT_EQ(muebles->ImagenesCircuito.Count(), 1) << "one picture item per file";
    // Four exist already, so five more reach the limit of nine and the tenth is refused. The main
    // light does not count towards it.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(muebles->AnyadirSemaforo("luz.bmp"));
    EXPECT_FALSE(muebles->AnyadirSemaforo("luz.bmp")) << "nine at most";
    EXPECT_EQ(C().ListaSemaforos.size(), 9u);
}

TEST_F(Muebles, LightAndObjectPicturesOverThe1024LimitOrUnreadableAreRefused) {
    struct Caso {
        const char* fichero;
        bool aceptado;
        const char* aviso;
    };
    for (const Caso& c : {Caso{"grande.bmp", false, "m285"}, Caso{"alto.bmp", false, "m285"},
                          Caso{"justa.bmp", true, ""}, Caso{"rota.bmp", false, "m97"}, Caso{"falta.bmp", false, "m97"}}) {
        SCOPED_TRACE(c.fichero);
        avisos.clear();
        EXPECT_EQ(muebles->AnyadirObjeto(c.fichero), c.aceptado);
        EXPECT_EQ(muebles->AnyadirSemaforo(c.fichero), c.aceptado);
        // Two messages are expected because the object and the light each raise their own. A
        // picture over the size limit and one that cannot be read have different keys.
        const std::vector<std::string> esperados =
            c.aceptado ? std::vector<std::string>() : std::vector<std::string>(2, c.aviso);
        EXPECT_EQ(avisos, esperados);
    }
    // Just justa.bmp got in; a refused picture must not leave a half-made entry behind.
    EXPECT_EQ(C().ListaObjetos.size(), 1u);
    EXPECT_EQ(C().ListaSemaforos.size(), 1u);
}

TEST_F(Muebles, DeletingLight2Of3Renumbers) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(muebles->AnyadirSemaforo("luz.bmp"));
    // Marks the third light so it can be recognised once it has moved down to index 1.
    C().ListaSemaforos[2]->X = 333;
    muebles->ElegirSemaforo(2);
    muebles->BorrarSemaforo();
    EXPECT_EQ(muebles->EntradasSemaforo, (std::vector<std::string>{"semaforo", "semaforo1", "semaforo2"}));
    EXPECT_EQ(muebles->SemaforoElegido, 0) << "the main light is chosen afterwards";
    EXPECT_EQ(C().ListaSemaforos[1]->X, 333);
    EXPECT_EQ(editor.BuscarMarcador("Semaforo3"), nullptr);
    // Entry 0 is the main light, whose position goes to SemaforoX and to its own marker rather
    // than to the list.
    muebles->ElegirSemaforo(0);
    ASSERT_TRUE(muebles->TeclearSemaforo(true, "300"));
    EXPECT_EQ(C().SemaforoX, 300);
    EXPECT_EQ(editor.BuscarMarcador("i_Semaforo")->X, 300);
}

TEST_F(Muebles, ObjectDefaultsLayersFramesAndTimes) {
    ASSERT_TRUE(muebles->AnyadirObjeto("hoja.bmp"));
    EXPECT_EQ(muebles->EntradasObjeto, (std::vector<std::string>{"objeto001"}));
    const TObjetoCircuito& o = *C().ListaObjetos[0];
    EXPECT_EQ(std::make_tuple(o.X, o.Y, o.Z, o.FotogramasH, o.FotogramasV, o.Velocidad, o.Retardo, o.Alpha, o.TipoAlpha,
                              o.InicioAleatorio),
              std::make_tuple(10.0, 10.0, 20, 1, 1, 1000, 0, 255, 0, false));

    struct Capa {
        const char* tecleado;
        int capa;
    };
    // Values from 7 to 19 are not kept: 15 and 19 fall back to 6. From 20 to 39 the value stays,
    // and 50 is cut to 39.
    for (Capa c : {Capa{"15", 6}, Capa{"19", 6}, Capa{"20", 20}, Capa{"25", 25}, Capa{"39", 39}, Capa{"50", 39},
                   Capa{"6", 6}}) {
        SCOPED_TRACE(c.tecleado);
        ASSERT_TRUE(muebles->TeclearObjeto("Z", c.tecleado));
        EXPECT_EQ(o.Z, c.capa);
    }
    // The frame shown is the sheet divided by the counts: 200 / 4 = 50 wide and 50 / 1 = 50 high.
    ASSERT_TRUE(muebles->TeclearAnimaciones("4", "1"));
    EXPECT_EQ(std::make_pair(editor.AnchoCuadro(), editor.AltoCuadro()), std::make_pair(50, 50));
    // Frame counts below 1 and times below 1 ms would stall the animation.
    ASSERT_TRUE(muebles->TeclearAnimaciones("0", "-2"));
    EXPECT_EQ(std::make_pair(o.FotogramasH, o.FotogramasV), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(editor.AnchoCuadro(), editor.AltoCuadro()), std::make_pair(200, 50));
    // Numbers that are too low are accepted and raised to the minimum, 1 for the time and 0 for
    // the delay. Text that is no number is refused.
    ASSERT_TRUE(muebles->TeclearObjeto("Tiempo", "0"));
    ASSERT_TRUE(muebles->TeclearObjeto("Retardo", "-5"));
    EXPECT_EQ(std::make_pair(o.Velocidad, o.Retardo), std::make_pair(1, 0));
    EXPECT_FALSE(muebles->TeclearObjeto("Tiempo", "rapido"));
}

TEST_F(Muebles, DeletingObject002Of3RenumbersAndDisplaySettingsSaveForOneObject) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(muebles->AnyadirObjeto("hoja.bmp"));
    C().ListaObjetos[2]->X = 444;
    muebles->ElegirObjeto(1);
    muebles->BorrarObjeto();
    EXPECT_EQ(muebles->EntradasObjeto, (std::vector<std::string>{"objeto001", "objeto002"}));
    EXPECT_EQ(muebles->ObjetoElegido, 0);
    EXPECT_EQ(editor.BuscarMarcador("Objeto003"), nullptr);
    // Entry 1 is now the former third object. The settings and the press that follow have to reach
    // it and leave objeto001 alone.
    muebles->ElegirObjeto(1);
    muebles->PonerTipoAlpha(2);
    muebles->PonerAlpha(128);
    muebles->PonerInicioAleatorio(true);
    Pulsar(PaginaObjetos, 600, 500);
    ASSERT_TRUE(C().GrabarCircuito());
    plat::IniFile info = Info();
    // The object is placed by the centre of its frame; the sheet is 200 wide with a single frame,
    // so 100 is taken off.
    EXPECT_EQ(info.ReadInteger("Objeto002", "X", 0), 600 - 100) << "the former 003, placed by a press";
    EXPECT_EQ(info.ReadInteger("Objeto002", "TipoAlpha", 0), 2);
    EXPECT_EQ(info.ReadInteger("Objeto002", "Alpha", 0), 128);
    // The default of 9 tells a missing key from a stored 0.
    EXPECT_EQ(info.ReadInteger("Objeto001", "TipoAlpha", 9), 0);
    EXPECT_FALSE(info.SectionExists("Objeto003"));
}

// A display setting of an object and a marshal's flag kind are edits to
// save when they change a value, and none when they set the same one.
TEST_F(Muebles, ChangedDisplaySettingsAndFlagKindsAreUnsavedEditsTheSameValuesNot) {
    ASSERT_TRUE(muebles->AnyadirObjeto("hoja.bmp"));
    muebles->ElegirComisario(1);  // add new
    Pulsar(PaginaComisarios, 300, 300);
    ASSERT_EQ(C().ListaComisarios.size(), 2u);
    // Cases come in pairs, one that changes the value set by the reset in the loop and one that
    // repeats it. The two marshal cases also choose the marshal first, which shows that choosing
    // alone is no edit.
    const struct {
        const char* que;
        std::function<void(TMueblesEditor&)> poner;
        bool cambia;
    } casos[] = {
        {"kind to alpha", [](TMueblesEditor& m) { m.PonerTipoAlpha(1); }, true},
        {"kind as it was", [](TMueblesEditor& m) { m.PonerTipoAlpha(0); }, false},
        {"opacity 128", [](TMueblesEditor& m) { m.PonerAlpha(128); }, true},
        {"opacity as it was", [](TMueblesEditor& m) { m.PonerAlpha(255); }, false},
        {"no random start", [](TMueblesEditor& m) { m.PonerInicioAleatorio(false); }, true},
        {"random start as it was", [](TMueblesEditor& m) { m.PonerInicioAleatorio(true); }, false},
        {"marshal to lights", [](TMueblesEditor& m) { m.ElegirComisario(1), m.ElegirBandera(1); }, true},
        {"marshal's flag as it was", [](TMueblesEditor& m) { m.ElegirComisario(1), m.ElegirBandera(0); }, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        muebles->ElegirObjeto(0);
        // Written straight into the circuit, so each case starts from the same values whatever the
        // one before did. The saved flag is set after this, leaving the setter as the one thing
        // that can clear it.
        C().ListaObjetos[0]->TipoAlpha = 0, C().ListaObjetos[0]->Alpha = 255, C().ListaObjetos[0]->InicioAleatorio = true;
        C().ListaComisarios[1]->ConBandera = true;
        editor.CircuitoGrabado = true;
        caso.poner(*muebles);
        EXPECT_EQ(editor.CircuitoGrabado, !caso.cambia);
    }
}

TEST_F(Muebles, SwitchesHideEveryMarkerOfTheirKindAndRebuiltOnesStayHidden) {
    ASSERT_TRUE(muebles->AnyadirObjeto("hoja.bmp"));
    ASSERT_TRUE(muebles->AnyadirObjeto("hoja.bmp"));
    muebles->VerObjetos(false);
    muebles->VerCoches(false);
    EXPECT_FALSE(editor.BuscarMarcador("Objeto001")->Visible);
    EXPECT_FALSE(editor.BuscarMarcador(NombreMecanicos(1))->Visible);
    muebles->ElegirObjeto(0);
    // The second object becomes Objeto001 and its marker is made again while the switch is off, so
    // it has to come back hidden.
    muebles->BorrarObjeto();
    EXPECT_FALSE(editor.BuscarMarcador("Objeto001")->Visible);
    EXPECT_TRUE(editor.BuscarMarcador("Comisario00")->Visible);
}

TEST_F(Muebles, OnANewCircuitOnlyThePlacedCarMarkersShowTheUnsetOnesDoNotPileUpInTheCorner) {
    // Grid slot 1, pit box 1 (and its crew), time-trial start 1: none set yet.
    const char* const marcadores[] = {"Coche1", "Coche33", "Coche41"};
    auto visibles = [&] {
        std::vector<bool> v;
        // A marker that does not exist counts as not visible, and testing for it first keeps the
        // null pointer from being read.
        for (const char* m : marcadores) v.push_back(editor.BuscarMarcador(m) && editor.BuscarMarcador(m)->Visible);
        v.push_back(editor.BuscarMarcador(NombreMecanicos(1))->Visible);
        return v;
    };
    EXPECT_EQ(visibles(), (std::vector<bool>{false, false, false, false}));
    // Entry 32 is box 1, so a single press has to show two markers, the car and its crew, and no
    // others.
    muebles->ElegirPlaza(32);
    Pulsar(PaginaCoches, 400, 300);
    EXPECT_EQ(visibles(), (std::vector<bool>{false, true, false, true}));
    // The switch hides them all and brings back only the placed ones.
    muebles->VerCoches(false);
    EXPECT_EQ(visibles(), (std::vector<bool>{false, false, false, false}));
    muebles->VerCoches(true);
    EXPECT_EQ(visibles(), (std::vector<bool>{false, true, false, true}));
    ASSERT_TRUE(C().GrabarCircuito());
    Cargar();
    EXPECT_EQ(visibles(), (std::vector<bool>{false, true, false, true})) << "nor once saved and loaded";
}

TEST_F(Muebles, ReloadedCircuitShowsWhatWasSaved) {
    muebles->ElegirPlaza(0);
    Pulsar(PaginaCoches, 500, 400);
    ASSERT_TRUE(muebles->AnyadirSemaforo("luz.bmp"));
    ASSERT_TRUE(muebles->AnyadirObjeto("hoja.bmp"));
    ASSERT_TRUE(C().GrabarCircuito());
    Cargar();
    // Pressed at 500, 400, less 18 on each axis. The casts give both pairs the same type, as the
    // fields are 16 bits wide.
    EXPECT_EQ(std::make_pair(int(C().CocheX[1]), int(C().CocheY[1])), std::make_pair(482, 382));
    // The main light plus the one that was added.
    EXPECT_EQ(muebles->EntradasSemaforo.size(), 2u);
    EXPECT_EQ(muebles->EntradasObjeto.size(), 1u);
    EXPECT_EQ(editor.BuscarMarcador("Coche1")->X, 482);
    EXPECT_EQ(C().ListaComisarios.size(), 1u) << "the finish-line marshal was saved, not made twice";
}

}  // namespace
