// Reading Info.ini: defaults of every key and the reading rules.
#include <gtest/gtest.h>

#include "engine/comun/tipos.h"
#include "platform/core/ini_file.h"
#include "tests/engine/circuito_carpeta.h"

namespace {

// Writes no Datos.trk, which loads as all grass without a message. The picture is needed: without
// one the load stops early and later keys, such as the ghost's name, are not read.
std::unique_ptr<TCircuito> ConInfo(CarpetaCircuito& f, const std::string& info) {
    f.Imagen(11, 7);
    f.Escribir("Info.ini", info);
    return f.Cargar();
}

}  // namespace

TEST(InfoIni, OnlyANameTakesEveryOtherDefault) {
    CarpetaCircuito f;
    auto c = ConInfo(f, "[Circuito]\r\nNombre=Solo\r\n");
    EXPECT_EQ(c->Nombre, "Solo");
    EXPECT_EQ(c->Autor, "Desconocido");
    EXPECT_EQ(c->EmailAutor, "Desconocido");
    EXPECT_EQ(c->Tipo, "INVENTADO");
    EXPECT_EQ(c->Version, "1.0");
    EXPECT_EQ(c->URL, "");
    EXPECT_EQ(c->Fichero, "Circuito.jpg");
    EXPECT_EQ(c->VistaPrevia, "Preview.jpg");
    EXPECT_EQ(c->FechaCreacion, 46000);
    EXPECT_EQ(c->FechaActualizacion, 46000);
    EXPECT_EQ(c->VersionEditor, 1.5);
    EXPECT_EQ(c->TiempoVueltaRapida, SinTiempo);
    EXPECT_EQ(c->AutorVueltaRapida, "Desconocido");
    EXPECT_EQ(c->FechaVueltaRapida, 46000);
    EXPECT_EQ(c->Colores[0], 16776960);
    EXPECT_EQ(c->Colores[43], 16711935);
    // Physics defaults differ by group and by quantity: Nieve has 12 for Derrape but 16 for
    // Frenado, and Hierba 48 for Frenado.
    EXPECT_EQ(c->Derrape[GrupoNieve], 12);
    EXPECT_EQ(c->Velocidad[GrupoAgua], 16);
    EXPECT_EQ(c->Frenado[GrupoNieve], 16);
    EXPECT_EQ(c->Frenado[GrupoHierba], 48);
    // Grid slot 3, boxes 2 and 6, time-trial start 1 (slot 16's place).
    EXPECT_EQ(std::make_tuple(c->CocheX[3], c->CocheY[3], c->CochePosicion[3]), std::make_tuple(0, 120, 9));
    EXPECT_EQ(std::make_tuple(c->BoxX[2], c->BoxY[2], c->BoxPosicion[2]), std::make_tuple(0, 720, 9));
    EXPECT_EQ(std::make_tuple(c->BoxX[6], c->BoxY[6], c->BoxPosicion[6]), std::make_tuple(0, 720, 9));
    EXPECT_EQ(std::make_tuple(c->ContrarelojX[1], c->ContrarelojY[1]), std::make_tuple(0, 640));
    EXPECT_EQ(c->ContrarelojY[4], 520) << "start 4 defaults to slot 13";
    EXPECT_EQ(c->ContrarelojY[5], 640) << "start 5 defaults to start 1";
    EXPECT_EQ(c->CocheY[32], 640) << "slots past 16 default to slot 16";
    EXPECT_EQ(c->SemaforoX, 0);
    EXPECT_EQ(c->NombreFantasma, "");
    EXPECT_EQ(c->NombreIA, "");
}

TEST(InfoIni, LaterPlacesDefaultToTheOnesReadBefore) {
    CarpetaCircuito f;
    auto c = ConInfo(f,
                     "[Coche16]\r\nX=100\r\nY=200\r\nPosicion=45\r\n"
                     "[Coche17]\r\nX=7\r\n"
                     "[Box03]\r\nX=30\r\nY=31\r\nPosicion=1\r\n"
                     "[Contrareloj02]\r\nX=60\r\n");
    // Slot 17 gives only X, so Y and position come from slot 16. Slot 18 has no section and also
    // takes slot 16, not its neighbour 17: its X is 100 and not 7.
    EXPECT_EQ(std::make_tuple(c->CocheX[17], c->CocheY[17], c->CochePosicion[17]), std::make_tuple(7, 200, 45));
    EXPECT_EQ(std::make_tuple(c->CocheX[18], c->CocheY[18], c->CochePosicion[18]), std::make_tuple(100, 200, 45));
    EXPECT_EQ(std::make_tuple(c->BoxX[7], c->BoxY[7], c->BoxPosicion[7]), std::make_tuple(30, 31, 1));
    // Start 1 falls back on slot 16 as read from the file, (100, 200), and not on the built-in (0,
    // 640). The car slots must therefore be read before the time-trial starts.
    EXPECT_EQ(std::make_tuple(c->ContrarelojX[1], c->ContrarelojY[1]), std::make_tuple(100, 200));
    EXPECT_EQ(c->ContrarelojX[6], 60) << "start 6 defaults to start 2";
}

TEST(InfoIni, PlayerLimitDecidesHowManyPlacesAreRead) {
    // Coche16 has Y=1 so that an unread slot can be told from a defaulted one. Slot 20 would take
    // 1 from slot 16 if it were read without a section; the 0 expected for a limit of 19 means
    // that it was not read at all.
    const std::string info = "[Coche16]\r\nY=1\r\n[Coche20]\r\nY=20\r\n[Contrareloj20]\r\nY=21\r\n";
    const struct {
        int limite;
        int coche20, contrareloj20;
    } casos[] = {{32, 20, 21}, {20, 20, 21}, {19, 0, 0}, {10, 0, 0}, {500, 20, 21}, {-1, 0, 0}};
    for (auto caso : casos) {
        CarpetaCircuito f;
        f.entorno.LimiteJugadores = caso.limite;
        auto c = ConInfo(f, info);
        EXPECT_EQ(c->CocheY[20], caso.coche20) << caso.limite;
        EXPECT_EQ(c->ContrarelojY[20], caso.contrareloj20) << caso.limite;
        EXPECT_EQ(c->CocheY[16], 1) << caso.limite << ": sixteen slots are always read";
    }
}

TEST(InfoIni, RecordTimeOutsideOneHourIsNoTime) {
    const struct {
        const char* texto;
        double tiempo;
    } casos[] = {
        {"0.001", 0.001},     {"-0.001", 0.001},   {"0,002", 0.002},   {"-0.05", SinTiempo},
        {"0.0416666493", SinTiempo}, {"0.0416666", 0.0416666}, {"5e-9", SinTiempo}, {"7e-9", 7e-9},
        {"0", SinTiempo},     {"rapido", SinTiempo}, {"", SinTiempo},
    };
    for (auto caso : casos) {
        CarpetaCircuito f;
        auto c = ConInfo(f, std::string("[VueltaRapida]\r\nTiempo=") + caso.texto + "\r\n");
        EXPECT_DOUBLE_EQ(c->TiempoVueltaRapida, caso.tiempo) << caso.texto;
    }
}

TEST(InfoIni, UnreadableValuesTakeTheirDefaults) {
    CarpetaCircuito f;
    auto c = ConInfo(f,
                     "[Circuito]\r\nVersionEditor=uno\r\nFechaCreacion=ayer\r\nTamanyoMiniMapa=x\r\n"
                     "[Colores]\r\nC_Hierba=verde\r\n[Fisica]\r\nDerrapeArena=\r\n[Coche01]\r\nX=1.5\r\n");
    EXPECT_EQ(c->VersionEditor, 1.5);
    EXPECT_EQ(c->FechaCreacion, 46000);
    // The default depends on the picture: 250 here because it is 11 pixels wide, and 0 for a width
    // of exactly 1024.
    EXPECT_EQ(c->TamanyoMiniMapa, 250);
    EXPECT_EQ(c->Colores[11], 32768);
    // A key with nothing after the '=' counts as unreadable, the same as a missing key, and does
    // not become 0.
    EXPECT_EQ(c->Derrape[GrupoArena], 12);
    // 1.5 is not a whole number, so the entire value is rejected. It is not cut to 1.
    EXPECT_EQ(c->CocheX[1], 0);
}

TEST(InfoIni, FurnitureSectionsWithTheirDefaults) {
    CarpetaCircuito f;
    f.Escribir("Info.ini",
               "[Comisario00]\r\n[Comisario01]\r\nConBandera=0\r\nX=5\r\nY=6\r\nDireccion=3\r\n"
               "[Semaforo1]\r\nFichero=luz.bmp\r\n"
               "[Objeto001]\r\n[Objeto002]\r\nPosiciones=0\r\nPosicionesV=-3\r\nInicioAleatorio=0\r\nZ=4\r\n"
               "[Objeto003]\r\nVelocidad=0\r\nRetardo=-50\r\n[Objeto004]\r\nVelocidad=-7\r\nRetardo=20\r\n");
    // The sections are read straight from the file without loading a circuit, so this checks the
    // Leer functions alone and needs no picture.
    plat::IniFile info(f.dir.path() / "Circuitos" / "Pista" / "Info.ini");
    const TComisario vacio = LeerComisario(info, SeccionComisario(0));
    // An empty section still gives a complete marshal, at (20, 20) and with his flag. A light
    // without a position stands at (0, 0) instead.
    EXPECT_EQ(std::make_tuple(vacio.X, vacio.Y, vacio.Direccion, vacio.ConBandera), std::make_tuple(20.0, 20.0, 0, true));
    const TComisario c1 = LeerComisario(info, SeccionComisario(1));
    EXPECT_EQ(std::make_tuple(c1.X, c1.Y, c1.Direccion, c1.ConBandera), std::make_tuple(5.0, 6.0, 3, false));
    const TSemaforoAux s = LeerSemaforoAux(info, SeccionSemaforo(1));
    EXPECT_EQ(std::make_tuple(s.Fichero, s.X, s.Y), std::make_tuple(std::string("luz.bmp"), 0.0, 0.0));
    const TObjetoCircuito o1 = LeerObjeto(info, SeccionObjeto(1));
    EXPECT_EQ(std::make_tuple(o1.FotogramasH, o1.FotogramasV, o1.InicioAleatorio, o1.Z, o1.Velocidad, o1.Retardo,
                              o1.Alpha, o1.AlphaAuto, o1.TipoAlpha),
              std::make_tuple(1, 1, true, 20, 1000, 0, 255, 180, 0));
    const TObjetoCircuito o2 = LeerObjeto(info, SeccionObjeto(2));
    // FotogramasH and FotogramasV come from the keys Posiciones and PosicionesV. Counts of 0 and
    // -3 both come back as 1, so an object has at least one frame each way.
    EXPECT_EQ(std::make_tuple(o2.FotogramasH, o2.FotogramasV, o2.InicioAleatorio, o2.Z), std::make_tuple(1, 1, false, 4));
    // A frame time below 1 ms would never move the animation on; a rest below 0 is none.
    const TObjetoCircuito o3 = LeerObjeto(info, SeccionObjeto(3)), o4 = LeerObjeto(info, SeccionObjeto(4));
    EXPECT_EQ(std::make_tuple(o3.Velocidad, o3.Retardo, o4.Velocidad, o4.Retardo), std::make_tuple(1, 0, 1, 20));
    // The padding differs by kind: three digits for objects, two for marshals and none for lights.
    // Readers and writers must agree on it or they will miss each other's sections.
    EXPECT_EQ(SeccionObjeto(2), "Objeto002");
    EXPECT_EQ(SeccionComisario(7), "Comisario07");
    EXPECT_EQ(SeccionSemaforo(9), "Semaforo9");
}
