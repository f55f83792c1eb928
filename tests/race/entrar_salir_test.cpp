// Entering the race screen (phase, start light, camera car) and leaving it
// (the day's, week's and best ghost laps as far as the lap holds each
// record), and the rain wetting the track and darkening the picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/circuito/circuito_superficies.h"
#include "engine/comun/codigo_numeros.h"
#include "platform/sprites/image_list.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

// Lap times are fractions of a day, so this turns the seconds in the cases below into them: 80 *
// kSegundo is a lap of 80 seconds.
constexpr double kSegundo = 1.0 / 86400;

TEST(EntrarEnPista, ARaceNotStartedGoesToTheGridAPracticeFromTheBoxToDriving) {
    struct Caso {
        int tipo;
        bool enBox;
        int fase;
        bool luz;
    } casos[] = {
        {SesionCarreraEnCurso, false, FaseParrilla, true},
        {SesionPracticas, true, FaseConduciendo, false},
        {SesionContrareloj, false, FaseConduciendo, false},
    };
    for (const Caso& c : casos) {
        SesionPrueba s(0);
        s.AgregarHumano("ANA");
        s.TipoSesion = c.tipo;
        // Not 0 beforehand, so that the reset checked below for the race can be seen.
        s.AnimacionSemaforo = 3;
        s.EntrarEnPista(c.enBox);
        EXPECT_EQ(s.FaseCarrera, c.fase) << c.tipo;
        EXPECT_EQ(s.SemaforoVisible, c.luz) << c.tipo;
        if (c.luz) {
            EXPECT_EQ(s.AnimacionSemaforo, 0);
        }
        EXPECT_TRUE(s.EnPantallaCarrera);
        EXPECT_EQ(s.esperas.front(), s.Texto("m318"));
    }
    // TipoSesion is left as the session was built, with none started; entering the track then sets
    // practice by itself.
    SesionPrueba s(0);
    s.EntrarEnPista(true);
    EXPECT_EQ(s.TipoSesion, SesionPracticas) << "no session yet: practice";
}

TEST(EntrarEnPista, TheCameraTakesThePlayerElseTheFirstLocalHumanPlacedElseAnyCarPlaced) {
    SesionPrueba s(2);
    TCoche& ana = s.AgregarHumano("ANA");
    TCoche& bea = s.AgregarHumano("BEA");
    s.TipoSesion = SesionPracticas;
    // Without a player's car the camera falls to ANA, the first human added, although the session
    // has two bots as well. Once CocheJugador is set, the next entry must take that car instead.
    s.CocheJugador = nullptr;
    s.EntrarEnPista(true);
    EXPECT_EQ(s.SpriteCamara, &ana);
    s.SalirDePista(false, false, false, false);
    s.CocheJugador = &bea;
    s.EntrarEnPista(true);
    EXPECT_EQ(s.SpriteCamara, &bea);
    // The mark moves with the camera: had ANA kept hers from the first entry, the count would be
    // 2.
    EXPECT_EQ(std::count_if(s.ListaCoches.begin(), s.ListaCoches.end(), [](TCoche* c) { return c->Seguido; }), 1);
}

// Keeps ghost files out of the tests: GrabarFantasma notes the name and reports success without
// writing, and readings of the ghost list are just counted.
class SesionFantasmas : public SesionPrueba {
public:
    SesionFantasmas() : SesionPrueba(0) {}
    std::vector<std::string> grabados;
    bool GrabarFantasma(TCoche&, const std::string& nombre) override {
        grabados.push_back(nombre);
        return true;
    }
    int listasFantasmas = 0;
    void CargarVueltasFantasma() override { ++listasFantasmas; }
};

TEST(SalirDePista, TheLapIsSavedAsTheDaysTheWeeksAndTheBestGhostAsFarAsItHoldsEach) {
    // Laps and records are in seconds, and a lap that equals a record holds it. At 85 against 85,
    // 85 and 80 the day's and the week's files are due but not the best; at 88 against 88, 85 and
    // 80 just the day's. The 3700 second lap is under its records of 4000 and still saves nothing.
    struct Caso {
        const char* que;
        double lap, hoy, semana, mejor;
        std::vector<std::string> ficheros;
    } casos[] = {
        {"the best lap ever", 80, 80, 80, 80, {"-HOY", "-SEMANA", ""}},
        {"the day's and the week's", 85, 85, 85, 80, {"-HOY", "-SEMANA"}},
        {"only the day's (equal counts)", 88, 88, 85, 80, {"-HOY"}},
        {"slower than the day's record", 90, 88, 85, 80, {}},
        {"an invalid lap", 3700, 4000, 4000, 4000, {}},
    };
    for (const Caso& c : casos) {
        SesionFantasmas s;
        TCoche& ana = s.AgregarHumano("ANA");
        TPerfilCircuito& pc = ana.Perfil.Circuito;
        ana.MejorVuelta.Tiempo = c.lap * kSegundo;
        pc.RecordHoy.Tiempo = c.hoy * kSegundo;
        pc.RecordSemana.Tiempo = c.semana * kSegundo;
        pc.RecordMejor.Tiempo = c.mejor * kSegundo;
        s.SalirDePista(false, true, false, true);
        std::vector<std::string> esperados;
        // The player's name and the circuit's directory make the file name and the suffix tells
        // the record; the best lap has none. The comparison also fixes the order: day, week, best.
        const std::string base = "ANA-" + s.CircuitoActual().Directorio;
        for (const std::string& f : c.ficheros) esperados.push_back(base + f);
        EXPECT_EQ(s.grabados, esperados) << c.que;
        EXPECT_EQ(s.RecargarFantasmas, !c.ficheros.empty()) << c.que;
        // Two or three files saved still give one reading of the list, and none saved gives none.
        EXPECT_EQ(s.listasFantasmas, c.ficheros.empty() ? 0 : 1) << c.que << ": the circuit's ghost list read again";
    }
}

// Plays the web's part in a sponsored event: a request gets the prepared respuesta, and requests,
// opened addresses and uploads are noted instead of carried out.
class SesionPatrocinada : public SesionFantasmas {
public:
    std::vector<std::string> peticiones, abiertas, subidas;
    std::string respuesta;
    // The player agrees to open, so when the file: address stays unopened it was the session that
    // turned it down, not the answer.
    bool abrir = true;
    std::string PeticionWeb(const std::string& d) override {
        peticiones.push_back(d);
        return respuesta;
    }
    bool PreguntarAbrir(const std::string&) override { return abrir; }
    void AbrirDireccion(const std::string& d) override { abiertas.push_back(d); }
    bool SubirFantasma(const std::string& local, const std::string& remoto) override {
        subidas.push_back(local + ">" + remoto);
        return true;
    }
};

TEST(SalirDePista, ASponsoredTimeTrialSendsTheWeeksLapAndOpensOnlyWebAddresses) {
    // The counts are requests, opened addresses, uploads and messages. A lap of 80 beats the
    // event's 85 and is sent once; the reply decides the rest: get with an address in brackets
    // offers a page, ok leads to the upload. The lap of 90 makes no request and leaves one
    // message.
    struct Caso {
        const char* que;
        double lap, record;
        std::string respuesta;
        size_t peticiones, abiertas, subidas, mensajes;
    } casos[] = {
        {"faster than the event: sent, server silent", 80, 85, "", 1, 0, 0, 1},
        {"an offered web address is opened", 80, 85, "\xBF\xBF" "get\xBF\xBF[https://example.test/p]", 1, 1, 0, 0},
        {"any other address is not", 80, 85, "\xBF\xBF" "get\xBF\xBF[file:///bin/sh]", 1, 0, 0, 1},
        {"the server asks for the ghost", 80, 85, "\xBF\xBF" "ok\xBF\xBF\xB7^\xB7", 1, 0, 1, 1},
        {"slower than the event's record: told, not sent", 90, 85, "", 0, 0, 0, 1},
    };
    for (const Caso& c : casos) {
        SesionPatrocinada s;
        TCoche& ana = s.AgregarHumano("ANA");
        s.ModoJuego = 2;
        s.EventoPatrocinado = true;
        s.ModoPrueba = "C";
        s.respuesta = c.respuesta;
        s.RecordSulka = c.record * kSegundo;
        ana.MejorVuelta.Tiempo = c.lap * kSegundo;
        ana.Perfil.Circuito.RecordHoy.Tiempo = ana.Perfil.Circuito.RecordSemana.Tiempo = c.lap * kSegundo;
        s.SalirDePista(false, false, false, false);
        EXPECT_EQ(s.peticiones.size(), c.peticiones) << c.que;
        EXPECT_EQ(s.abiertas.size(), c.abiertas) << c.que;
        EXPECT_EQ(s.subidas.size(), c.subidas) << c.que;
        EXPECT_EQ(s.mensajes.size(), c.mensajes) << c.que;
        if (!s.peticiones.empty()) {
            EXPECT_NE(s.peticiones[0].find("Jug=ANA&"), std::string::npos);
        }
    }
}

TEST(EntrarEnPista, TheCircuitsMusicPlaysByItsCategoryOnlyWithTheTrackMusicOn) {
    // The menus' music fades first; then the circuit's track, a fade for
    // no circuit or the track music off, nothing more for another category.
    struct Caso {
        const char* tipo;
        bool pista, cargado;
        std::vector<std::string> musicas;
    } casos[] = {
        {"INVENTADO", true, true, {"", "endurance"}}, {"MICRO", true, true, {"", "stock"}},
        {"RALLY", true, true, {"", "rally"}},         {"REAL", true, true, {"", "f1"}},
        {"KARTING", true, true, {"", "f3000"}},       {"OVAL", true, true, {""}},
        {"REAL", false, true, {"", ""}},              {"REAL", true, false, {"", ""}},
    };
    // One circuit serves all the cases, changed before each session is built on it. An empty
    // Directorio means no circuit loaded, so the real one is kept aside and put back for the next
    // case.
    std::unique_ptr<TCircuito> circuito = CircuitoPropio();
    const std::string carpeta = circuito->Directorio;
    for (const Caso& c : casos) {
        circuito->Tipo = c.tipo;
        circuito->Directorio = c.cargado ? carpeta : "";
        SesionPrueba s(*circuito, 0);
        s.MusicaPista = c.pista;
        s.EntrarEnPista(true);
        // An empty entry is a fade. OVAL has the first fade and no more, while track music off, or
        // no circuit, gives a second.
        EXPECT_EQ(s.musicas, c.musicas) << c.tipo << " " << c.pista << c.cargado;
    }
}

TEST(SalirDePista, TheMusicFadesWhenAskedAndTheMenusMusicIsAskedForOnEveryLeave) {
    struct Caso {
        bool volverAlBox, pararMusica;
        std::vector<std::string> musicas;
    } casos[] = {
        {true, true, {"", "MENU"}},
        {false, true, {"", "MENU"}},
        {true, false, {"MENU"}},
        {false, false, {"MENU"}},
    };
    for (const Caso& c : casos) {
        SesionPrueba s(0);
        s.AgregarHumano("ANA");
        // The second argument is the return to the garage and the fourth stops the music. The
        // cases show that the fade depends on the fourth alone, and that the menus' music is asked
        // for after it.
        s.SalirDePista(true, c.volverAlBox, true, c.pararMusica);
        EXPECT_EQ(s.musicas, c.musicas) << c.volverAlBox << c.pararMusica;
    }
}

TEST(SalirDePista, OnlyUnder28FramesASecondOverMoreThan500FramesAsksToTurnTheDisplayOff) {
    // Both limits are strict: 501 frames at 27.9 ask the question, while 500 frames or an average
    // of exactly 28 do not. The display must also be on, the game not minimised and the leave one
    // back to the garage.
    struct Caso {
        const char* que;
        int frames;
        double media;
        bool verOSD, volverAlBox, minimizado, respuesta;
        int preguntas;
        bool verOSDDespues;
    } casos[] = {
        {"slow, answered yes", 501, 27.9, true, true, false, true, 1, false},
        {"slow, answered no", 501, 27.9, true, true, false, false, 1, true},
        {"only 500 frames", 500, 10, true, true, false, true, 0, true},
        {"400 frames", 400, 27.9, true, true, false, true, 0, true},
        {"28 a second", 501, 28, true, true, false, true, 0, true},
        {"the display already off", 501, 10, false, true, false, true, 0, false},
        {"not back to the garage", 501, 10, true, false, false, true, 0, true},
        {"minimised", 501, 10, true, true, true, true, 0, true},
    };
    for (const Caso& c : casos) {
        SesionPrueba s(0);
        s.Pantalla.VerOSD = c.verOSD;
        s.Opciones.Minimizado = c.minimizado;
        s.desactivarOSD = c.respuesta;
        s.FramesCarrera = c.frames;
        // The session keeps the sum of the frame rates and not their average, so the case's
        // average is multiplied by its frames: 27.9 * 501 = 13977.9.
        s.SumaFPSCarrera = c.media * c.frames;
        s.SalirDePista(false, c.volverAlBox, false, true);
        EXPECT_EQ(s.preguntasOSD, c.preguntas) << c.que;
        EXPECT_EQ(s.Pantalla.VerOSD, c.verOSDDespues) << c.que;
    }
}

// A car whose owner's picture came during the race (or that was made then)
// loads it in full when the screen is left: its frames and its shadow take
// the new size. The lap statistics go out once, and only when one did.
TEST(SalirDePista, CarsMarkedForAFullLoadTakeTheirPicturesAndTheStatisticsGoOnce) {
    SesionPrueba s(2);
    TCoche& uno = *s.ListaCoches[0];
    TCoche& dos = *s.ListaCoches[1];
    s.SalirDePista(true, false, true, false);
    EXPECT_EQ(s.estadisticas, 0) << "nothing marked";

    plat::ImageList& lista = *s.Entorno.Imagenes;
    const int anchoDos = lista.Find(NombreImagen("c", dos.IDCoche))->Picture().Width();
    plat::Surface nueva(24, 72, 32);
    nueva.Fill(plat::MakeColor(200, 30, 30));
    // Puts the new picture straight into the list under the car's own name, as if it had come
    // during the race.
    lista.Find(NombreImagen("c", uno.IDCoche))->SetPicture(std::move(nueva));
    // ImagenRecibida goes with a picture that is in the list already: the load must keep the 24
    // wide one and make the shadow to its size. CargaPendiente marks the car for the load on
    // leaving.
    uno.Recursos.ImagenRecibida = true;
    uno.Recursos.CargaPendiente = true;
    uno.ImagenCocheCargada.clear();
    s.SalirDePista(true, false, true, false);
    // Both marks have to be gone, so that the next leave finds nothing to load and sends no
    // statistics again.
    EXPECT_FALSE(uno.Recursos.CargaPendiente);
    EXPECT_FALSE(uno.Recursos.ImagenRecibida);
    const plat::ImageItem* sombra = lista.Find(NombreImagen("s", uno.IDCoche));
    ASSERT_NE(sombra, nullptr);
    EXPECT_EQ(sombra->Picture().Width(), 24);
    EXPECT_EQ(sombra->Picture().Height(), 72);
    EXPECT_EQ(lista.Find(NombreImagen("c", uno.IDCoche))->Picture().Width(), 24) << "the sent picture, not a file";
    EXPECT_EQ(lista.Find(NombreImagen("c", dos.IDCoche))->Picture().Width(), anchoDos);
    EXPECT_EQ(s.estadisticas, 1);

    s.SalirDePista(true, false, true, false);
    EXPECT_EQ(s.estadisticas, 1) << "loaded once";
}

TEST(MeteoSesion, RainWetsTheWaterCellsAndDarkensThePicture) {
    SesionPrueba s(0);
    const TCircuito& c = s.CircuitoActual();
    ASSERT_FALSE(c.ListaAgua.empty());
    s.UsarMeteorologia = true;
    // One flat colour with a green of 160 makes the darkening measurable: a lower green at the end
    // comes from the rain.
    plat::Surface dibujo(c.Ancho, c.Alto, 32);
    dibujo.Fill(plat::MakeColor(120, 160, 120));
    s.Circuito = std::move(dibujo);
    s.TomarAguaCircuito();
    s.FactorCPUMeteo = 4096;  // the budgets of a fast machine, so that the test is short
    s.TipoSesion = SesionPracticas;
    s.TiempoPractica = 20;
    s.FinSesion = s.reloj.Now() + 20 * 60 * kSegundo;
    s.EnPantallaCarrera = true;
    // Dry for two minutes, then heavy rain.
    s.PrevisionMeteo = std::string(2, CodificarByte(10)) + std::string(59, CodificarByte(100));
    s.SesionPrincipal::ActualizarMeteo();
    EXPECT_EQ(s.ValorMeteo, 10);
    EXPECT_EQ(s.Lluvia, 0);
    // The forecast holds one value a minute: two of 10, then 59 of 100. Two minutes on, the third
    // value, 100, is due.
    s.reloj.Advance(2 * 60 * 1000);
    s.SesionPrincipal::ActualizarMeteo();
    EXPECT_EQ(s.ValorMeteo, 100);
    EXPECT_EQ(s.Lluvia, 36);
    EXPECT_EQ(s.Cuantos(28), 1) << "the rain loop starts on the race page";
    EXPECT_TRUE(s.Agua.PasadaActiva) << "a water pass starts with the rain";
    const TMapaAgua celda = c.ListaAgua.front();
    // Find a pixel that is not a water cell's.
    int sx = -1, sy = -1;
    // The ground is kept in cells of 4 by 4 pixels, hence the divisions by 4 here and the products
    // by 4 where a water cell's colour is read.
    for (int y = 0; y < c.Alto && sx < 0; y += 7)
        for (int x = 0; x < c.Ancho; x += 7)
            if (!PuedeTenerAgua(c.SueloEn(x / 4, y / 4))) {
                sx = x, sy = y;
                break;
            }
    ASSERT_GE(sx, 0);
    // A pass every six seconds, ten up a visit.
    for (int i = 0; i < 4000 && (s.Agua.PasadaActiva || s.Mojado.Dibujando || s.AguaCelda(celda.X, celda.Y) < 100); ++i)
        s.MojarPista(30);
    // The loop gives up after 4000 visits, so water that never rises fails here and does not hang
    // the test.
    EXPECT_EQ(s.AguaCelda(celda.X, celda.Y), 100) << "ten more a pass up to the weather value";
    EXPECT_EQ(s.NivelAgua, 100);
    EXPECT_LT(plat::GreenOf(s.Circuito.ColorAt(celda.X * 4, celda.Y * 4)), 160) << "a water cell darkens";
    EXPECT_LT(plat::GreenOf(s.Circuito.ColorAt(sx, sy)), 160) << "the rest of the picture darkens too";
    EXPECT_EQ(plat::GreenOf(s.CircuitoSeco.Esperar().ColorAt(sx, sy)), 160) << "the dry copy stays";
}

// Rain coming on dry tyres: each local driver on the track hears his own
// team's call; one in the garage and one already on wet tyres hear none.
TEST(MeteoSesion, EachDrivingDriverOnDryTyresHearsHisOwnRainCall) {
    SesionPrueba s(0);
    s.Opciones.Ruedas = true;
    s.TipoSesion = SesionPracticas;
    s.TiempoPractica = 20;
    s.FinSesion = s.reloj.Now() + 20 * 60 * kSegundo;
    TCoche& ana = s.AgregarHumano("ANA");
    TCoche& bea = s.AgregarHumano("BEA");
    TCoche& box = s.AgregarHumano("BOX");
    TCoche& mojado = s.AgregarHumano("MOJADO");
    // ANA and BEA drive on dry tyres and should hear the call. BOX is not driving and MOJADO has
    // wet tyres, set by SetUpRuedas = 2, so four cars give two calls.
    for (TCoche* c : {&ana, &bea, &mojado}) c->EstadoRedCoche = RedConduciendo;
    box.EstadoRedCoche = RedEsperando;
    mojado.SetUpRuedas = 2;
    s.PrevisionMeteo = std::string(2, CodificarByte(10)) + std::string(59, CodificarByte(100));
    // The first update settles the dry value; the calls come with the change to rain that the
    // second one finds two minutes later.
    s.SesionPrincipal::ActualizarMeteo();
    s.reloj.Advance(2 * 60 * 1000);
    s.SesionPrincipal::ActualizarMeteo();
    EXPECT_EQ(s.Cuantos(36), 2) << "one call per driver concerned";
    EXPECT_EQ(s.Paneles.AvisoRadio, "Bea") << "the banner names the last one called";
}

}  // namespace
}  // namespace pruebas
