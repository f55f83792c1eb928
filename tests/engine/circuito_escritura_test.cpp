// The writers: write then read back every section, stale furniture sections,
// and failures that must leave the old files as they were.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "engine/comun/tipos.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "tests/engine/circuito_carpeta.h"
#include "tests/engine/limite_escritura.h"

namespace {

// The version line, then one line per grid row with one character per cell. Cells are 4 pixels
// wide and high, so an 11 x 7 picture has three columns and two rows: '5' is cell (0, 0) and 'a'
// is cell (0, 1).
const std::string DatosPequenos = "zvk_ec_2.0\r\n567\r\naeg\r\n";

// Puts a picture and a grid that fit each other on disk and loads them, so the writers start from
// a circuit that has a folder. With an empty info no Info.ini is created and the keys take their
// defaults; if the file is there later, a writer made it.
std::unique_ptr<TCircuito> Pequeno(CarpetaCircuito& f, const std::string& info = "") {
    f.Imagen(11, 7);
    f.Escribir("Datos.trk", DatosPequenos);
    if (!info.empty()) f.Escribir("Info.ini", info);
    return f.Cargar();
}

// Asks the file on disk rather than the circuit in memory, so a check made through it sees what
// the writer left there. Each call builds a new IniFile, which matters in tests that save more
// than once.
plat::IniFile Info(const CarpetaCircuito& f) { return plat::IniFile(f.dir.path() / "Circuitos" / "Pista" / "Info.ini"); }

// Files of the circuit folder, to see that a failed write leaves nothing behind.
std::vector<std::string> Ficheros(const CarpetaCircuito& f) {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(f.dir.path() / "Circuitos" / "Pista"))
        nombres.push_back(e.path().filename().string());
    // directory_iterator gives names in no set order, so two listings can be compared only after
    // sorting. Folders are listed as well as files, so a test that plants a folder must remove it
    // before it compares.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

}  // namespace

TEST(Escritores, CircuitWithoutFolderWritesNothingAndSucceeds) {
    CarpetaCircuito f;
    // Built but not loaded, the circuit has an empty Directorio. The writers take that as nothing
    // to save: they return true and create no folder, so a true result does not prove that a file
    // exists.
    TCircuito c(f.entorno);
    EXPECT_TRUE(c.GrabarDatos());
    EXPECT_TRUE(c.GrabarInfo());
    EXPECT_TRUE(c.GrabarVueltaRapida());
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "Circuitos"));
    EXPECT_EQ(f.servicios.esperas, 0);
}

TEST(Escritores, GridWrittenReadsBackTheSame) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    // The cell read from 'I' is written as 'w', so a save is not a byte copy of the file it came
    // from. The loop at the end shows that both letters load to the same cell value, since d reads
    // 'w' where c read 'I'.
    f.Escribir("Datos.trk", "zvk_ec_2.0\r\n5I7\r\naeg\r\n");
    auto c = f.Cargar();
    // Cell (0, 1) is the first column of the second row, so "aeg" must become "heg". Without a
    // change in memory, a writer that left the old row alone would go unnoticed.
    c->Suelo[Celda(0, 1)] = 'h';
    ASSERT_TRUE(c->GrabarDatos());
    EXPECT_EQ(f.Leer("Datos.trk"), "zvk_ec_2.0\r\n5w7\r\nheg\r\n");
    EXPECT_EQ(f.servicios.esperas, 1);
    auto d = f.Cargar();
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) EXPECT_EQ(d->Suelo[Celda(x, y)], c->Suelo[Celda(x, y)]) << x << "," << y;
}

TEST(Escritores, EverySectionReadsBackAndTheCheckValueMatchesTheNextLoad) {
    CarpetaCircuito f;
    auto c = Pequeno(f);
    c->Fichero = "Circuito.jpg";
    c->VistaPrevia = "Vista.jpg";
    // 0xD1 lies outside ASCII and must come back as the same single byte, not converted to another
    // encoding on the way.
    c->Nombre = "Nombre \xD1";
    c->Autor = "Autora";
    c->EmailAutor = "a@b.c";
    c->Tipo = "REAL";
    c->Version = "2.3";
    // The address and the remarks hold '=' and ';'. Just the first '=' of the line may end the
    // key, and a ';' inside a value must not cut it short as a comment would.
    c->URL = "http://x/y?z=1";
    c->FechaCreacion = 45000;
    c->FechaActualizacion = 45123;
    c->VersionEditor = 1.75;
    c->TamanyoMiniMapa = 333;
    c->Observaciones = "una; dos = tres";
    // Every surface gets its own number, so a colour written from the wrong index or left out
    // shows up when the whole arrays are compared.
    for (int i = 0; i < NumeroSuperficies; ++i) c->Colores[i] = 1000 + i;
    for (int g = 0; g < NumeroGrupos; ++g) {
        // The first three groups get -3, -2 and -1, so negative numbers pass through the file and
        // also through the physics text behind the check value.
        c->Derrape[g] = static_cast<int16_t>(g - 3);
        c->Velocidad[g] = static_cast<int16_t>(100 + g);
        c->Frenado[g] = static_cast<int16_t>(200 + g);
    }
    // Places count from 1, and index 0 is left alone. Cars and time-trial starts get different
    // series, so mixing them up is noticed: place 5 is (5, 10) at position 5 for the car and (-5,
    // 15) at position 12 for the start. All 32 are written because the default player limit of
    // these tests reaches that far.
    for (int n = 1; n <= 32; ++n) {
        c->CocheX[n] = static_cast<int16_t>(n);
        c->CocheY[n] = static_cast<int16_t>(2 * n);
        c->CochePosicion[n] = static_cast<int16_t>(n % 60);
        c->ContrarelojX[n] = static_cast<int16_t>(-n);
        c->ContrarelojY[n] = static_cast<int16_t>(3 * n);
        c->ContrarelojPosicion[n] = static_cast<int16_t>((n + 7) % 60);
    }
    for (int n = 1; n <= 8; ++n) {
        c->BoxX[n] = static_cast<int16_t>(500 + n);
        c->BoxY[n] = static_cast<int16_t>(600 + n);
        c->BoxPosicion[n] = static_cast<int16_t>(40 + n);
    }
    c->SemaforoX = 77;
    c->SemaforoY = 88;
    ASSERT_TRUE(c->GrabarDatos());
    ASSERT_TRUE(c->GrabarInfo());
    const std::string crcEscrito = Info(f).ReadString("CRC", "CRC", "");
    // The load worked out CRC from the default physics, and the physics have changed since.
    // Equality with the value in the file means that saving also refreshed the circuit's own copy.
    EXPECT_EQ(crcEscrito, c->CRC);

    auto d = f.Cargar();
    EXPECT_TRUE(f.servicios.mensajes.empty());
    // The check value depends on the physics and on the bytes of the grid file, so the next load
    // agrees with the written one when both came back exactly as saved.
    EXPECT_EQ(d->CRC, crcEscrito);
    EXPECT_EQ(d->VistaPrevia, "Vista.jpg");
    EXPECT_EQ(d->Nombre, "Nombre \xD1");
    EXPECT_EQ(d->Autor, "Autora");
    EXPECT_EQ(d->EmailAutor, "a@b.c");
    EXPECT_EQ(d->Tipo, "REAL");
    EXPECT_EQ(d->Version, "2.3");
    EXPECT_EQ(d->URL, "http://x/y?z=1");
    EXPECT_EQ(d->FechaCreacion, 45000);
    EXPECT_EQ(d->FechaActualizacion, 45123);
    EXPECT_EQ(d->VersionEditor, 1.75);
    EXPECT_EQ(d->TamanyoMiniMapa, 333);
    EXPECT_EQ(d->Observaciones, "una; dos = tres");
    EXPECT_EQ(d->Colores, c->Colores);
    EXPECT_EQ(d->Derrape, c->Derrape);
    EXPECT_EQ(d->Velocidad, c->Velocidad);
    EXPECT_EQ(d->Frenado, c->Frenado);
    EXPECT_EQ(d->CocheX, c->CocheX);
    EXPECT_EQ(d->CocheY, c->CocheY);
    EXPECT_EQ(d->CochePosicion, c->CochePosicion);
    EXPECT_EQ(d->ContrarelojX, c->ContrarelojX);
    EXPECT_EQ(d->ContrarelojY, c->ContrarelojY);
    EXPECT_EQ(d->ContrarelojPosicion, c->ContrarelojPosicion);
    EXPECT_EQ(d->BoxX, c->BoxX);
    EXPECT_EQ(d->BoxY, c->BoxY);
    EXPECT_EQ(d->BoxPosicion, c->BoxPosicion);
    EXPECT_EQ(d->SemaforoX, 77);
    EXPECT_EQ(d->SemaforoY, 88);
}

TEST(Escritores, FurnitureWrittenFromTheLists) {
    CarpetaCircuito f;
    auto c = Pequeno(f);
    auto comisario = std::make_unique<TComisario>();
    // Positions have fractions in memory but are whole numbers in the file: 10.5 becomes 10, 11.4
    // becomes 11, and below 7.5 becomes 8 and -2.5 becomes -2. A save can therefore move an item
    // by up to half a unit.
    comisario->X = 10.5;
    comisario->Y = 11.4;
    comisario->Direccion = 6;
    comisario->ConBandera = false;
    c->ListaComisarios.push_back(std::move(comisario));
    auto luz = std::make_unique<TSemaforoAux>();
    luz->X = 3;
    luz->Y = 4;
    luz->Fichero = "luz.bmp";
    c->ListaSemaforos.push_back(std::move(luz));
    auto objeto = std::make_unique<TObjetoCircuito>();
    objeto->X = 7.5;
    objeto->Y = -2.5;
    objeto->Z = 30;
    objeto->FotogramasH = 4;
    objeto->FotogramasV = 2;
    objeto->Velocidad = 90;
    objeto->Retardo = 500;
    objeto->Alpha = 128;
    objeto->AlphaAuto = 60;
    objeto->TipoAlpha = 1;
    objeto->Fichero = "grua.bmp";
    objeto->InicioAleatorio = false;
    c->ListaObjetos.push_back(std::move(objeto));
    ASSERT_TRUE(c->GrabarInfo());

    const plat::IniFile info = Info(f);
    // The sections are read one by one with the Leer functions, since loading a circuit with the
    // services of these tests leaves its furniture lists empty. The first marshal is number 00,
    // while the first light and the first object are number 1, the object's padded to 001.
    const TComisario m = LeerComisario(info, "Comisario00");
    EXPECT_EQ(std::make_tuple(m.X, m.Y, m.Direccion, m.ConBandera), std::make_tuple(10.0, 11.0, 6, false))
        << "positions are rounded, halves to even";
    const TSemaforoAux s = LeerSemaforoAux(info, "Semaforo1");
    EXPECT_EQ(std::make_tuple(s.X, s.Y, s.Fichero), std::make_tuple(3.0, 4.0, std::string("luz.bmp")));
    const TObjetoCircuito o = LeerObjeto(info, "Objeto001");
    EXPECT_EQ(std::make_tuple(o.X, o.Y, o.Z, o.FotogramasH, o.FotogramasV, o.Velocidad, o.Retardo, o.Alpha, o.AlphaAuto,
                              o.TipoAlpha, o.Fichero, o.InicioAleatorio),
              std::make_tuple(8.0, -2.0, 30, 4, 2, 90, 500, 128, 60, 1, std::string("grua.bmp"), false));
}

TEST(Escritores, StaleFurnitureSectionsGoOtherSectionsStay) {
    CarpetaCircuito f;
    auto c = Pequeno(f,
                     "[Extra]\r\nClave=1\r\n[Comisario00]\r\nX=1\r\n[Comisario01]\r\nX=2\r\n[Comisario02]\r\nX=3\r\n"
                     "[Semaforo1]\r\nX=1\r\n[Semaforo2]\r\nX=2\r\n[Objeto001]\r\nX=1\r\n[Objeto002]\r\nX=2\r\n"
                     "[Objeto003]\r\nX=3\r\n[VueltaRapida]\r\nAutor=Ana\r\n[Fantasma]\r\nNombre=g.zip\r\n"
                     "[IA]\r\nNombre=ia.iab\r\n[Coche40]\r\nX=4\r\n");
    // Despite the three marshal sections in the file, the list holds just this one after the load.
    // The save therefore keeps Comisario00 and drops 01 and 02. No light is added, so both light
    // sections go.
    c->ListaComisarios.push_back(std::make_unique<TComisario>());
    c->ListaObjetos.push_back(std::make_unique<TObjetoCircuito>());
    c->ListaObjetos.push_back(std::make_unique<TObjetoCircuito>());
    ASSERT_TRUE(c->GrabarInfo());
    const plat::IniFile info = Info(f);
    // Coche40 lies past the player limit but is no furniture, so it stays. Coche32 and
    // Contrareloj32 were not in the file: the save adds the places up to the limit of 32, and the
    // absence of Coche33 shows where it stops.
    const std::pair<const char*, bool> secciones[] = {
        {"Comisario00", true}, {"Comisario01", false}, {"Comisario02", false}, {"Semaforo1", false},
        {"Semaforo2", false},  {"Objeto001", true},    {"Objeto002", true},    {"Objeto003", false},
        {"Extra", true},       {"VueltaRapida", true}, {"Fantasma", true},     {"IA", true},
        {"Coche40", true},     {"Coche32", true},      {"Coche33", false},     {"Contrareloj32", true},
    };
    for (auto [seccion, queda] : secciones) EXPECT_EQ(info.SectionExists(seccion), queda) << seccion;
    EXPECT_EQ(info.ReadString("VueltaRapida", "Autor", ""), "Ana");
}

TEST(Escritores, PlayerLimitDecidesThePlacesWritten) {
    // The limit is the last place written, for cars and time-trial starts alike. With 10 the
    // writer stops at place 10, although a load reads at least sixteen cars. The eight boxes do
    // not depend on it.
    for (int limite : {20, 10}) {
        CarpetaCircuito f;
        f.entorno.LimiteJugadores = limite;
        auto c = Pequeno(f);
        ASSERT_TRUE(c->GrabarInfo());
        const plat::IniFile info = Info(f);
        EXPECT_TRUE(info.SectionExists(SeccionCoche(limite))) << limite;
        EXPECT_FALSE(info.SectionExists(SeccionCoche(limite + 1))) << limite;
        EXPECT_TRUE(info.SectionExists(SeccionContrareloj(limite))) << limite;
        EXPECT_FALSE(info.SectionExists(SeccionContrareloj(limite + 1))) << limite;
        EXPECT_TRUE(info.SectionExists("Box08"));
    }
}

TEST(Escritores, RecordAndLapNamesReadBack) {
    CarpetaCircuito f;
    auto c = Pequeno(f, "[Circuito]\r\nNombre=Queda\r\n");
    // Times are fractions of a day, so this is 0.00098765 * 86400, about 85.33 seconds. The exact
    // comparison after loading requires the writer to put out enough digits to give the same
    // double back.
    c->TiempoVueltaRapida = 0.00098765;
    c->AutorVueltaRapida = "Ana";
    c->FechaVueltaRapida = 45500;
    c->NombreFantasma = "Ana-Pista.zip";
    c->NombreIA = "rapida.iab";
    ASSERT_TRUE(c->GrabarVueltaRapida());
    auto d = f.Cargar();
    EXPECT_EQ(d->TiempoVueltaRapida, 0.00098765);
    EXPECT_EQ(d->AutorVueltaRapida, "Ana");
    EXPECT_EQ(d->FechaVueltaRapida, 45500);
    EXPECT_EQ(d->NombreFantasma, "Ana-Pista.zip");
    EXPECT_EQ(d->NombreIA, "rapida.iab");
    EXPECT_EQ(d->Nombre, "Queda");
    EXPECT_FALSE(Info(f).SectionExists("CRC")) << "only the record and the two names are written";
}

// Records written over the one the circuit came with, one after another
// and each read back as a later run of the program reads it: the record
// moves, the one it was installed with stays. A circuit that came without
// a record, or whose file does not say which record it was installed with
// (an older program's), keeps having none of its own: no write makes one.
TEST(Escritores, TheRecordAsInstalledOutlivesEveryRecordWrittenOverIt) {
    const struct {
        const char* nombre;
        std::string info;
        double instalado;
    } casos[] = {
        {"installed with a record", "[VueltaRapida]\r\nTiempo=0.001\r\nTiempoInstalado=0.001\r\nAutor=Ana\r\n", 0.001},
        {"a record the file does not name as installed", "[VueltaRapida]\r\nTiempo=0.001\r\nAutor=Ana\r\n", SinTiempo},
        {"installed without one", "", SinTiempo},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaCircuito f;
        auto c = Pequeno(f, caso.info);
        EXPECT_EQ(c->RecordInstalado, caso.instalado);
        // Two rounds are needed. By the second save the circuit was loaded with 0.0009 as its
        // current record, so a writer or loader that took the current record for the installed one
        // would show 0.0009 here instead of the case's value.
        for (double nuevo : {0.0009, 0.0007}) {
            c->TiempoVueltaRapida = nuevo;
            c->AutorVueltaRapida = "OTRO";
            ASSERT_TRUE(c->GrabarVueltaRapida());
            c = f.Cargar();
            EXPECT_EQ(c->TiempoVueltaRapida, nuevo);
            EXPECT_EQ(c->RecordInstalado, caso.instalado);
            // The key must be in the file exactly when the case has a valid installed time. For
            // the second case this means that saving does not promote the 0.001 it found to an
            // installed record.
            EXPECT_EQ(Info(f).ValueExists("VueltaRapida", "TiempoInstalado"), caso.instalado < LimiteTiempoValido);
        }
    }
}

TEST(Escritores, FolderThatIsAFileFailsEveryWriter) {
    CarpetaCircuito f;
    TCircuito c(f.entorno);
    // The folder name is set by hand because loading would not get this far. It has to be filled
    // in: with an empty Directorio the writers would return true without trying anything.
    c.Directorio = "Pista";
    c.Ancho = c.Alto = 8;
    f.dir.write("Circuitos/Pista", "no soy una carpeta");
    EXPECT_FALSE(c.GrabarDatos());
    EXPECT_FALSE(c.GrabarInfo());
    EXPECT_FALSE(c.GrabarVueltaRapida());
    EXPECT_EQ(f.dir.read("Circuitos/Pista"), "no soy una carpeta");
    // A folder name that is a path is refused as well.
    c.Directorio = "../Pista";
    EXPECT_FALSE(c.GrabarDatos());
    EXPECT_FALSE(c.GrabarInfo());
}

TEST(Escritores, FailedWriteLeavesTheOldFilesIntact) {
    CarpetaCircuito f;
    auto c = Pequeno(f, "[Circuito]\r\nNombre=Vieja\r\n");
    // The old contents and the list of names are taken before the circuit is changed, and both are
    // needed: equal contents alone would not reveal a leftover temporary file.
    const std::string datos = f.Leer("Datos.trk"), info = f.Leer("Info.ini");
    const auto antes = Ficheros(f);
    c->Ancho = 400;  // a grid file of about 10 kB
    c->Alto = 400;
    // Makes the information file exceed the 4096 bytes allowed below by its name alone, so that
    // GrabarInfo fails for the same reason as GrabarDatos.
    c->Nombre = std::string(20000, 'n');
    {
        // The limit holds until the closing brace. It has to be gone before the last GrabarDatos,
        // whose success shows that the limit caused the failure and that a failed save does not
        // spoil the next one.
        LimiteEscritura limite(4096);
        EXPECT_FALSE(c->GrabarDatos());
        EXPECT_FALSE(c->GrabarInfo());
    }
    EXPECT_EQ(f.Leer("Datos.trk"), datos);
    EXPECT_EQ(f.Leer("Info.ini"), info);
    EXPECT_EQ(Ficheros(f), antes) << "no temporary file is left behind";
    EXPECT_TRUE(c->GrabarDatos());
}

// A text the file cannot hold (a line break in a name, an author, remarks,
// a picture's name) is no save: both writers say so and leave the files as
// they were, rather than report a save that kept the old value.
TEST(Escritores, ATextWithALineBreakFailsTheSaveAndLeavesTheFiles) {
    const struct {
        const char* que;
        std::function<void(TCircuito&)> poner;
    } casos[] = {
        {"name", [](TCircuito& c) { c.Nombre = "Nueva\r\nlinea"; }},
        {"author", [](TCircuito& c) { c.Autor = "Ana\n"; }},
        {"remarks", [](TCircuito& c) { c.Observaciones = "a\rb"; }},
        {"preview", [](TCircuito& c) { c.VistaPrevia = "p\n.jpg"; }},
    };
    for (const auto& caso : casos) {
        CarpetaCircuito f;
        auto c = Pequeno(f, "[Circuito]\r\nNombre=Vieja\r\n");
        const std::string datos = f.Leer("Datos.trk"), info = f.Leer("Info.ini");
        const auto antes = Ficheros(f);
        c->Suelo[Celda(0, 1)] = 'h';  // a grid that differs from the file's
        caso.poner(*c);
        // GrabarCircuito must notice the bad text before it replaces the grid. If it wrote
        // Datos.trk first and then failed on Info.ini, the 'h' set above would appear in the file.
        EXPECT_FALSE(c->GrabarCircuito()) << caso.que;
        EXPECT_FALSE(c->GrabarInfo()) << caso.que;
        EXPECT_TRUE(f.Leer("Datos.trk") == datos) << caso.que;
        EXPECT_EQ(f.Leer("Info.ini"), info) << caso.que;
        EXPECT_EQ(Ficheros(f), antes) << caso.que;
    }
}

// Saving both files at once: a failure at either leaves both old files as
// they were, and the check value written covers the new grid.
TEST(Escritores, BothFilesTogetherOrNeither) {
    enum Fallo { Ninguno, EnDatos, EnInfo };
    for (Fallo fallo : {EnDatos, EnInfo, Ninguno}) {
        // A failure prints the number of the case: 0 is Ninguno, 1 is EnDatos and 2 is EnInfo.
        SCOPED_TRACE(fallo);
        CarpetaCircuito f;
        auto c = Pequeno(f, "[Circuito]\r\nNombre=Vieja\r\n");
        const std::string datos = f.Leer("Datos.trk"), info = f.Leer("Info.ini");
        const auto antes = Ficheros(f);
        c->Ancho = 400;  // a grid file of about 10 kB, an information file of about 5
        c->Alto = 400;
        c->Nombre = "Nueva";
        const auto carpeta = f.dir.path() / "Circuitos" / "Pista";
        bool escrito = false;
        if (fallo == EnDatos) {
            LimiteEscritura limite(4096);
            escrito = c->GrabarCircuito();
        } else {
            // Where the information file's temporary goes stands a folder.
            if (fallo == EnInfo) std::filesystem::create_directory(carpeta / "Info.ini.nuevo");
            escrito = c->GrabarCircuito();
            // The planted folder must go before the names are compared, or Ficheros would list it
            // as a leftover. It is empty, which std::filesystem::remove requires of a folder.
            if (fallo == EnInfo) std::filesystem::remove(carpeta / "Info.ini.nuevo");
        }
        if (fallo != Ninguno) {
            EXPECT_FALSE(escrito);
            EXPECT_TRUE(f.Leer("Datos.trk") == datos);
            EXPECT_TRUE(f.Leer("Info.ini") == info);
            EXPECT_EQ(Ficheros(f), antes) << "no temporary file is left behind";
            continue;
        }
        ASSERT_TRUE(escrito);
        EXPECT_TRUE(f.Leer("Datos.trk") == c->TextoDatos());
        EXPECT_EQ(Info(f).ReadString("Circuito", "Nombre", ""), "Nueva");
        // The expected value is worked out here from the physics and the MD5 of the new 400 x 400
        // grid text. A save that hashed the old Datos.trk while the new one was still waiting to
        // replace it would fail this.
        EXPECT_EQ(Info(f).ReadString("CRC", "CRC", ""),
                  TCircuito::CalcularCRC(c->VerificacionFisica(), plat::Md5Hex(c->TextoDatos())));
        EXPECT_EQ(Ficheros(f), antes);
    }
}

namespace {

// A ghost reader that hands out a record naming a car picture, and a picture
// item that records what it was given.
struct ServiciosFantasma : ServiciosGrabados {
    bool lee = true, pista = false;
    std::string imagenCoche;
    std::vector<std::filesystem::path> imagenes;
    int ancho = 40, alto = 1200;
    // Fills in the picture name only when the read is to succeed, so an unreadable ghost leaves
    // datos as the caller passed it. The folder and the names asked for are ignored.
    bool LeerVueltaFantasma(const plat::BaseFolder&, const std::string&, const std::string&, TDatosFantasma& datos) override {
        if (lee) datos.ImagenCoche = imagenCoche;
        return lee;
    }
    bool PaginaCarreraVisible() override { return pista; }
    // Keeps each path in order and reports a made-up size, so the files of Coches need not be real
    // pictures. The default of 40 x 1200 is what the steering frame count in the test is worked
    // out from.
    bool PonerImagenFantasma(const std::filesystem::path& ruta, int& w, int& h) override {
        imagenes.push_back(ruta);
        w = ancho;
        h = alto;
        return true;
    }
};

}  // namespace

TEST(Escritores, GhostLapTakesItsCarPictureFromTheCarsFolder) {
    const struct {
        const char* nombre;
        bool lee, pista;
        std::string imagen;
        const char* cargada;  // file of Coches given to the picture item, or none
    } casos[] = {
        {"own car", true, false, "f3-rojo.bmp", "f3-rojo.bmp"},
        {"missing car", true, false, "otro.bmp", "f1-zvk-zvk-ranvel.bmp"},
        {"a path", true, false, "../Circuitos/Pista/Info.ini", "f1-zvk-zvk-ranvel.bmp"},
        {"race page showing", true, true, "f3-rojo.bmp", nullptr},
        {"unreadable ghost", false, false, "f3-rojo.bmp", nullptr},
    };
    for (const auto& caso : casos) {
        CarpetaCircuito f;
        ServiciosFantasma servicios;
        servicios.lee = caso.lee;
        servicios.pista = caso.pista;
        // The blanks at the end stand for a padded name field. The loader has to trim them, or no
        // file of Coches would match.
        servicios.imagenCoche = caso.imagen + "   ";
        // Set before Pequeno loads the circuit, so that loading already uses these services. c is
        // declared after servicios and is therefore destroyed before it.
        f.entorno.Servicios = &servicios;
        f.dir.write("Coches/f3-rojo.bmp", "x");
        f.dir.write("Coches/f1-zvk-zvk-ranvel.bmp", "x");
        auto c = Pequeno(f, "[Fantasma]\r\nNombre=antes.zip\r\n");
        c->CargarFantasma("nuevo.zip");
        // The name changes only when the ghost could be read. With the race page showing it still
        // changes, though no picture is handed over.
        EXPECT_EQ(c->NombreFantasma, caso.lee ? "nuevo.zip" : "antes.zip") << caso.nombre;
        if (!caso.cargada) {
            EXPECT_TRUE(servicios.imagenes.empty()) << caso.nombre;
            continue;
        }
        ASSERT_EQ(servicios.imagenes.size(), 1u) << caso.nombre;
        EXPECT_EQ(servicios.imagenes[0], f.dir.path() / "Coches" / caso.cargada) << caso.nombre;
        // Half the steering frames: ((1200 / 2) / 40 - 1) / 2.
        EXPECT_EQ(c->DatosFantasma.MaxDireccion, 7) << caso.nombre;
    }
}
