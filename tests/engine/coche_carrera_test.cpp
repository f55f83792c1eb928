#include <gtest/gtest.h>

#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "engine/coche/subtramas_coche.h"
#include "platform/sprites/image_list.h"
#include "tests/engine/coche_fixture.h"

// A field of solid cars at full throttle in a line on one instance, mirrored
// on another from what they send: they draft, touch and pile up, and every
// state they send rebuilds there.
TEST(Carrera, AFieldRacesWithTrafficAndEveryStateRebuildsElsewhere) {
    MundoCoche aqui{FilasAnillo(300, 100, 30)}, alli{FilasAnillo(300, 100, 30)};
    plat::ImageList lista;
    plat::ImageItem& item = lista.Add("c01");
    plat::Surface s(24, 24, 32);
    s.Fill(plat::MakeColor(200, 0, 0));
    item.SetPicture(std::move(s));
    item.Transparent = false;
    aqui.sesion.TipoSesion = alli.sesion.TipoSesion = 4;
    aqui.sesion.FaseCarrera = alli.sesion.FaseCarrera = 3;
    // The cars are ghosts for the first 20 frames after their placement.
    aqui.lag.TiempoSalto = 600;

    std::vector<TCoche*> coches, espejos;
    for (int id = 1; id <= 6; ++id) {
        TCoche* c = aqui.Crear(id, true, false, "PILOTO" + std::to_string(id));
        c->ColocarEnSalida(false);
        c->SetImage(&item);
        c->MitadImagen = 12;
        c->EstadoRedCoche = RedConduciendo;
        c->Rumbo = c->RumboPreciso = 0;
        c->X = 100 + 30.0 * (6 - id);  // car 1 leads
        c->Y = 88 + (id % 2) * 4;
        c->Gasolina = 100;
        c->VelocidadReferencia = 7000;
        c->Velocidad = 4000 + 300 * id;  // the ones behind are faster
        coches.push_back(c);
        TCoche* e = alli.Crear(id, false, false, c->Nombre);
        ASSERT_TRUE(AplicarSubTrama(*e, c->CrearTramaEstado()));
        espejos.push_back(e);
    }

    double rebufo = 0;
    int contactos = 0;
    for (int frame = 0; frame < 150; ++frame) {
        aqui.red.acumuladas.clear();
        aqui.red.slot = frame % 4;
        for (TCoche* c : coches) c->Acelerador = 128;
        aqui.motor.Move(30);
        for (TCoche* c : coches) {
            rebufo = std::max(rebufo, c->VelocidadRebufo);
            contactos += c->Colisionado ? 1 : 0;
        }
        // Everything queued applies to the car it names.
        for (const auto& sub : aqui.red.acumuladas) {
            const int id = DecodificarByte(sub.texto[1]);
            ASSERT_TRUE(id >= 1 && id <= 6);
            EXPECT_TRUE(AplicarSubTrama(*espejos[static_cast<size_t>(id - 1)], sub.texto)) << frame;
        }
        // And the full state of every car rebuilds there to the same text.
        for (size_t i = 0; i < coches.size(); ++i) {
            const std::string t = coches[i]->CrearTramaMovimiento(true);
            ASSERT_TRUE(AplicarSubTrama(*espejos[i], t));
            EXPECT_EQ(espejos[i]->CrearTramaMovimiento(true), t) << frame << " car " << i + 1;
        }
        aqui.sesion.Marcas.Vaciar();
    }
    EXPECT_GT(rebufo, 0);
    EXPECT_GT(contactos, 0);
}
