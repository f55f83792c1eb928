// The lap-time upload against the local stand-in: its preconditions, the
// ghost-lap checks, the exact request, every kind of reply, the buttons
// coming back, the deletion, and no credential anywhere it does not belong.
#include "web/subir_tiempo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/datetime.h"
#include "platform/core/digest.h"
#include "platform/http/http_request.h"
#include "tests/support/servicio_local.h"
#include "tests/support/support.h"
#include "tests/web/servicios_falsos.h"
#include "web/endpoints_web.h"
#include "web/gramatica_web.h"
#include "web/textos_web.h"

namespace {

using testsupport::Guion;

// The same value goes into the ghosts and into circuito_, so they match unless a test changes one
// of them.
const std::string Verificacion = "fedcba9876543210fedcba9876543210";
// A fixed day keeps the week checks independent of the real clock.
const double Hoy = rtl::EncodeDate(2026, 12, 16);  // a Wednesday, ISO week 51 of 2026

// Makes a small but complete ghost lap. The fields are cleared first, so whatever is not set here
// has its cleared value.
TDatosFantasma Fantasma(const std::string& piloto, const std::string& circuito, double fecha, int ms) {
    TDatosFantasma d;
    LimpiarDatosFantasma(d);
    d.Circuito = circuito;
    d.Precision = 90;
    d.Piloto = piloto;
    // Splits the milliseconds: 83456 gives 83456 / 60000 = 1 minute, 83 % 60 = 23 seconds and 456
    // ms, shown as 1:23.456.
    d.Tiempo = rtl::EncodeTime(0, ms / 60000, ms / 1000 % 60, ms % 1000);
    d.Fecha = fecha;
    d.SetUp = "050064032040100050";
    d.Sesion = "Contrareloj";
    d.EnLinea = "N";
    d.VerificacionCircuito = Verificacion;
    d.VersionPrograma = "1,12C";
    // Three frames of 24 equal bytes, filled with a, b and c in turn, so that the frames differ
    // from each other.
    for (int i = 0; i < 3; ++i) d.Fotogramas.push_back(std::string(24, static_cast<char>('a' + i)));
    return d;
}

class SubirTiempoTest : public ::testing::Test {
public:
    void SetUp() override {
        // Some cases start afresh inside one test.
        perfil_ = TPerfilSubida{};
        s_ = TSubidaTiempo{};
        f_ = ServiciosFalsos{};
        botones_.clear();
        servicio_.Guionizar({});
        servicio_.Olvidar();
        std::filesystem::remove(servicio_.Datos().path() / "tiempos.json");
        std::filesystem::remove(servicio_.Datos().path() / "semanas.json");
        servicio_.Ajustar("{}");
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;

        perfil_.IDCoche = 1;
        perfil_.Piloto = "ANA";
        perfil_.Pais = "es";
        perfil_.Escuderia = "Equipo Uno";
        // The profile keeps the MD5 digest, not the password. The typed form only appears when the
        // dialog hook fills it in.
        perfil_.Contrasenya = plat::Md5Hex("secreto");
        perfil_.RegistradoWEB = true;
        perfil_.SetUpMejor = "050% 064% 032% 040%";
        perfil_.SetUpSemana = "051% 065% 033% 041%";
        perfil_.VecesJugadas = 12;
        perfil_.VecesGanadas = 3;
        perfil_.VueltasDadas = 345;
        perfil_.VecesPole = 2;
        // Differs from the 7 that the dialog hook gives, so a test can see which of the two is
        // sent and kept.
        perfil_.PuntuacionCircuito = 8;
        // The last two values say that the circuit has no record yet, so a record found later must
        // have come from a reply.
        circuito_ = {"MONZA", "Monza GP", Verificacion, "F1", "Autor Uno", "1.0", SinTiempo, ""};

        // These are pointers: a test may change perfil_ or circuito_ after SetUp and the upload
        // sees it, and what the upload writes back can be read from the same objects.
        s_.Perfil = &perfil_;
        s_.Circuito = &circuito_;
        s_.FechaHoy = Hoy;
        s_.Base = plat::BaseFolder(base_.path());

        g_.Servicios = f_.Servicios();
        g_.Dialogo = [this](TDialogoSubida& d) {
            // The copy is taken before the answers are filled in, so it holds what the player
            // would have been shown.
            dialogo_ = d;
            d.Aceptado = aceptar_;
            d.ClaveTecleada = tecleada_;
            // Only a typed password is given in plain form. Otherwise the field is left as it
            // came.
            if (tecleada_) d.Clave = "secreto";
            d.Recordar = true;
            d.Puntuacion = 7;
        };
        g_.Botones = [this](bool h) { botones_.push_back(h); };
        // Keeps a copy of the circuit as it was at the moment of writing, since circuito_ may
        // change with the next reply.
        g_.GrabarVueltaRapida = [this](const TCircuitoSubida& c) { grabados_.push_back(c); };
        g_.EjecutarOrdenes = [this](const std::string& r) { ordenes_.push_back(r); };

        // The best lap is a month old and the week lap is from yesterday, a Tuesday in the same
        // ISO week as Hoy. The two times differ so that they cannot be confused in the request.
        Grabar(Fantasma("ANA", "MONZA", Hoy - 30, 83456), "ANA-MONZA");
        Grabar(Fantasma("ANA", "MONZA", Hoy - 1, 84000), "ANA-MONZA-SEMANA");
    }
    void Grabar(const TDatosFantasma& d, const std::string& nombre) {
        // In a helper this ASSERT ends only the helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(GrabarVueltaFantasma(d, nombre, nullptr, plat::BaseFolder(base_.path())));
    }
    // Does not wait for the workers. A test that looks at requests sent in the background must
    // call WaitAll first.
    TFinSubida Subir() { return SubirTiempo(s_, g_, cliente_); }
    void Responder(const std::string& r) { servicio_.Guionizar({{"subirtiempo.php", Guion{r}}}); }
    // Lists the remote path of each post in the order received, so comparing the result checks the
    // order as well.
    std::vector<std::string> Rutas(const std::string& endpoint) {
        std::vector<std::string> r;
        for (auto& p : servicio_.Peticiones(endpoint)) r.push_back(p.Valor("ruta"));
        return r;
    }
    // The buttons were taken and are back.
    void BotonesDeVuelta() {
        // Must be an ASSERT, because front and back on an empty vector are undefined.
        ASSERT_FALSE(botones_.empty());
        EXPECT_FALSE(botones_.front());
        EXPECT_TRUE(botones_.back());
    }

    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    testsupport::TempDir base_;
    plat::HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    ServiciosFalsos f_;
    TPerfilSubida perfil_;
    TCircuitoSubida circuito_;
    // Points into perfil_ and circuito_ above, which are members of the same fixture and so live
    // as long as it is used.
    TSubidaTiempo s_;
    TGanchosSubida g_;
    TDialogoSubida dialogo_;
    bool aceptar_ = true, tecleada_ = false;
    std::vector<bool> botones_;
    std::vector<TCircuitoSubida> grabados_;
    std::vector<std::string> ordenes_;
};

TEST_F(SubirTiempoTest, PreconditionsStopBeforeAnythingIsSent) {
    const TTextosWeb& tx = TextosWeb();
    // The change is kept as a function so that it can be applied after SetUp has rebuilt the
    // profile and the circuit.
    struct Caso {
        std::function<void(SubirTiempoTest&)> preparar;
        std::string mensaje;
    } casos[] = {
        {[](SubirTiempoTest& t) { t.perfil_.IDCoche = 0; }, tx.m147},
        {[](SubirTiempoTest& t) { t.perfil_.Piloto.clear(); }, tx.m37},
        {[](SubirTiempoTest& t) { t.circuito_.Id.clear(); }, tx.m38},
        {[](SubirTiempoTest& t) { t.s_.ModoJuego = 2, t.s_.EventoSulka = true; }, tx.m313},
    };
    for (auto& c : casos) {
        SetUp();
        f_.mensajes.clear();
        c.preparar(*this);
        EXPECT_EQ(Subir(), TFinSubida::Precondicion) << c.mensaje;
        EXPECT_EQ(f_.Textos(), std::vector<std::string>{c.mensaje});
        // The preconditions are checked before the buttons are taken, so there is nothing to give
        // back.
        EXPECT_TRUE(botones_.empty());
    }
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(SubirTiempoTest, AGhostThatDoesNotMatchStopsTheUpload) {
    struct Caso {
        const char* nombre;
        TDatosFantasma fantasma;
    } casos[] = {
        {"another driver", Fantasma("PEDRO", "MONZA", Hoy, 83456)},
        {"another circuit", Fantasma("ANA", "SPA", Hoy, 83456)},
        {"another circuit version", [] {
             // Everything matches here except the verification value, so this case shows that the
             // name of the circuit is not enough.
             auto d = Fantasma("ANA", "MONZA", Hoy, 83456);
             d.VerificacionCircuito = "00000000000000000000000000000000";
             return d;
         }()},
    };
    for (auto& c : casos) {
        // The file keeps the expected name while its contents differ, so it is the data inside the
        // ghost that must be compared.
        Grabar(c.fantasma, "ANA-MONZA");
        f_.mensajes.clear();
        EXPECT_EQ(Subir(), TFinSubida::SinFantasma) << c.nombre;
        EXPECT_EQ(f_.Textos(), std::vector<std::string>{TextosWeb().m148}) << c.nombre;
    }
    // A file that is no archive at all ends in the same way as a ghost that does not match, and so
    // does a folder that is gone.
    base_.write("VueltasFantasma/MONZA/ANA-MONZA.zip", "basura");
    f_.respuestas = {3, 3, 3};
    EXPECT_EQ(Subir(), TFinSubida::SinFantasma);
    std::filesystem::remove_all(base_.path() / "VueltasFantasma");
    EXPECT_EQ(Subir(), TFinSubida::SinFantasma);
    // SetUp is not called again inside this test, so the empty record covers all the uploads
    // above.
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(SubirTiempoTest, TheRequestCarriesTheTwentyFiveKeysInTheBody) {
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    auto vistas = servicio_.Peticiones("subirtiempo.php");
    ASSERT_EQ(vistas.size(), 1u);
    const auto& p = vistas[0];
    EXPECT_EQ(p.metodo, "POST");
    // An empty query means that no key, the password digest included, is part of the address.
    EXPECT_EQ(p.consulta, "");
    std::vector<std::string> claves;
    for (auto& [k, v] : p.campos) claves.push_back(k);
    std::vector<std::string> esperadas;
    // The expected names come from the endpoint table, so this compares both the set of keys and
    // their order with it.
    for (auto k : EndpointWeb(TPeticionWeb::SubirTiempo).Claves) esperadas.emplace_back(k);
    EXPECT_EQ(claves, esperadas);
    int anio = 0;
    // Rec is the best ghost's time and Tie the week ghost's, both in milliseconds. PC is the 7
    // from the dialog, not the 8 of the profile. Se is the ISO week of the week ghost's own date,
    // and the set-ups are masked because nothing allowed publishing them.
    std::map<std::string, std::string> valores = {
        {"Jug", "ANA"},        {"Con", plat::Md5Hex("secreto")}, {"IdC", "MONZA"}, {"NCi", "Monza GP"},
        {"CRC", Verificacion}, {"Rec", "83456"},  {"VJ", "12"},   {"VG", "3"},     {"VD", "345"},
        {"VP", "2"},           {"Ver", "112"},    {"PC", "7"},    {"SUp", "---% ---% ---% ---%"},
        {"SU2", "---% ---% ---% ---%"}, {"Lng", "es"}, {"SVer", "C"}, {"Tie", "84000"},
        {"Se", std::to_string(rtl::WeekOfTheYear(Hoy - 1, anio))}, {"TC", "F1"}, {"AC", "Autor Uno"},
        {"VC", "1.0"},         {"Pa", "es"},      {"Es", "Equipo Uno"}, {"VF", "1,12C"}, {"VFS", "1,12C"},
    };
    for (auto& [k, v] : valores) EXPECT_EQ(p.Valor(k), v) << k;
    EXPECT_EQ(dialogo_.Tiempo, "1:23.456");
    EXPECT_EQ(dialogo_.TiempoSemana, "1:24.000");
    // The score given in the dialog replaces the one in the profile, and CambiosWeb is then set.
    EXPECT_EQ(perfil_.PuntuacionCircuito, 7);
    EXPECT_TRUE(perfil_.CambiosWeb);
    BotonesDeVuelta();
}

TEST_F(SubirTiempoTest, TheWeekGhostCountsOnlyInThisIsoWeekOfThisYear) {
    struct Caso {
        const char* nombre;
        double fecha;
        bool cuenta;
    } casos[] = {
        {"this week", Hoy - 2, true},
        {"last week", Hoy - 7, false},
        {"same week number last year", rtl::EncodeDate(2025, 12, 17), false},
    };
    for (auto& c : casos) {
        // Clears the record on each turn, so that at(0) below is the request of this case and not
        // of the one before.
        servicio_.Olvidar();
        Grabar(Fantasma("ANA", "MONZA", c.fecha, 84000), "ANA-MONZA-SEMANA");
        ASSERT_EQ(Subir(), TFinSubida::Subida) << c.nombre;
        auto p = servicio_.Peticiones("subirtiempo.php").at(0);
        // A week ghost that does not count sends 0 for both its time and its week, but its version
        // still goes out because the file exists.
        EXPECT_EQ(p.Valor("Tie"), c.cuenta ? "84000" : "0") << c.nombre;
        EXPECT_EQ(p.Valor("Se") != "0", c.cuenta) << c.nombre;
        EXPECT_EQ(p.Valor("VFS"), "1,12C") << c.nombre;
        EXPECT_EQ(dialogo_.TiempoSemana, c.cuenta ? "1:24.000" : "-:--:---") << c.nombre;
    }
    // Without the file there is no version to send either. The missing week ghost does not stop
    // the upload, while a missing best ghost does.
    std::filesystem::remove(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA-SEMANA.zip");
    servicio_.Olvidar();
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_EQ(servicio_.Peticiones("subirtiempo.php").at(0).Valor("VFS"), "");
}

TEST(SetUpPublicado, FollowsThePublicationSwitches) {
    // The first switch publishes the whole text. With only the second one on, the fourth value
    // stays and the first three are masked.
    EXPECT_EQ(SetUpPublicado("050% 064% 032% 040%", true, false), "050% 064% 032% 040%");
    EXPECT_EQ(SetUpPublicado("050% 064% 032% 040%", false, true), "---% ---% ---% 040%");
    EXPECT_EQ(SetUpPublicado("050% 064% 032% 040%", false, false), "---% ---% ---% ---%");
    // A text too short to have a fourth value leaves that place empty, after the three masks.
    EXPECT_EQ(SetUpPublicado("corto", false, true), "---% ---% ---% ");
}

TEST_F(SubirTiempoTest, RepliesAndWhatTheyDo) {
    const std::string digesto = plat::Md5Hex("secreto");
    // A refused password is forgotten; the message still shows.
    Responder("\xB7\xB7\xB7\xBF\xBF" "clave mal\xBF\xBF" "FFIINN");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    // The stored digest is cleared, so it will not be sent again, yet the upload still counts as
    // done because the reply held a notice.
    EXPECT_EQ(perfil_.Contrasenya, "");
    EXPECT_EQ(f_.Textos().back(), "clave mal");

    // The record held by the service.
    perfil_.Contrasenya = digesto;
    Responder("{-1:23:456#NOM}\xBF\xBFok\xBF\xBF");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    // The part in braces is the time and, after the #, its holder. The leading minus is ignored:
    // -1:23:456 is read as 1:23.456.
    ASSERT_EQ(grabados_.size(), 1u);
    EXPECT_EQ(circuito_.RecordAutor, "NOM");
    // The times are doubles, so they are compared with a tolerance far below one millisecond.
    EXPECT_NEAR(circuito_.RecordTiempo, rtl::EncodeTime(0, 1, 23, 456), 1e-12);
    // No holder: the record stays, and is still written.
    Responder("{2:00:000#}\xBF\xBFok\xBF\xBF");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    // The count rises although nothing changed: an empty holder leaves the record alone, but the
    // circuit is written all the same.
    EXPECT_EQ(grabados_.size(), 2u);
    EXPECT_EQ(circuito_.RecordAutor, "NOM");
    // Numbers out of range, or a holder with a line break, skip the record.
    for (const char* parte : {"{1:75:000#X}", "{1:00:000#X\r\n[Circuito]\r\nNombre=Y}", "{1:00:000#X\nY}"}) {
        SCOPED_TRACE(parte);
        Responder(std::string(parte) + "\xBF\xBFok\xBF\xBF");
        EXPECT_EQ(Subir(), TFinSubida::Subida);
        // Still two: the whole record is skipped and the circuit is not written, while the notice
        // in the same reply is accepted as usual.
        EXPECT_EQ(grabados_.size(), 2u);
        EXPECT_EQ(circuito_.RecordAutor, "NOM");
    }

    // No notice: the upload was not taken; the reply is shown without the digest.
    Responder("algo fue mal " + digesto);
    f_.mensajes.clear();
    EXPECT_EQ(Subir(), TFinSubida::NoActualizada);
    ASSERT_EQ(f_.mensajes.size(), 1u);
    // A position of 0 means that the message starts with this text; the reply itself comes after
    // it.
    EXPECT_EQ(f_.mensajes[0].texto.find(TextosWeb().m40 + "\rERROR:\r"), 0u);
    EXPECT_EQ(f_.mensajes[0].texto.find(digesto), std::string::npos);

    // A long reply without a notice is shown in part.
    Responder(std::string(3 * 1024 * 1024, '#'));
    f_.mensajes.clear();
    EXPECT_EQ(Subir(), TFinSubida::NoActualizada);
    ASSERT_EQ(f_.mensajes.size(), 1u);
    // Three megabytes of reply must come down to a message that a window can show.
    EXPECT_LT(f_.mensajes[0].texto.size(), 2000u);
    // One past the cap of a reply is no answer at all.
    Responder(std::string(10 * 1024 * 1024, '#'));
    f_.mensajes.clear();
    // A reply that is too large is not cut and shown like the one above; it ends as if the service
    // had not answered.
    EXPECT_EQ(Subir(), TFinSubida::SinRespuesta);
    EXPECT_EQ(f_.Textos(), std::vector<std::string>{TextoSinRespuesta()});

    // No answer.
    servicio_.Guionizar({{"subirtiempo.php", Guion{"\xBF\xBFok\xBF\xBF", 500}}});
    f_.mensajes.clear();
    EXPECT_EQ(Subir(), TFinSubida::SinRespuesta);
    EXPECT_EQ(f_.Textos(), std::vector<std::string>{TextoSinRespuesta()});
    BotonesDeVuelta();
}

TEST_F(SubirTiempoTest, GhostRequestsPostTheFilesWithTheirRemotePaths) {
    // The ^^^ asks for the best ghost, and each name between the week mark and # asks for the week
    // ghost in that folder. Blanks around the name are dropped, and tres comes after FFIINN, so it
    // is ignored. The literal is split before dos because a hex escape would take the d as one
    // more digit.
    Responder("@@a#b#c#0# # # #@@\xBF\xBFok\xBF\xBF^^^\xB7^\xB7 uno#\xB7^\xB7" "dos#FFIINN\xB7^\xB7tres#");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_EQ(Rutas("subirfantasma.php"), (std::vector<std::string>{"../vueltas/ANA-MONZA.zip",
                                                                   "../vueltas/uno/ANA-MONZA.zip",
                                                                   "../vueltas/dos/ANA-MONZA.zip"}));
    auto posts = servicio_.Peticiones("subirfantasma.php");
    std::string mejor, semana;
    base_.path();
    // The raw bytes of the files are read to compare digests, which shows that the best ghost went
    // to the main folder and the week ghost to the others.
    plat::BaseFolder(base_.path()).ReadFile("VueltasFantasma/MONZA/ANA-MONZA.zip", mejor);
    plat::BaseFolder(base_.path()).ReadFile("VueltasFantasma/MONZA/ANA-MONZA-SEMANA.zip", semana);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].ficheros.at(0).md5, plat::Md5Hex(mejor));
    EXPECT_EQ(posts[1].ficheros.at(0).md5, plat::Md5Hex(semana));
    EXPECT_EQ(posts[0].ficheros.at(0).tipo, "file");
    // The signature page is requested from a worker, so counting it before this point could come
    // too early.
    trabajadores_.WaitAll();
    EXPECT_EQ(servicio_.Peticiones("generar_firma.php").size(), 1u);
    // The cut reply went to the commands; the header's empty fields are no command there.
    ASSERT_EQ(ordenes_.size(), 1u);
    EXPECT_EQ(ordenes_[0].find("FFIINN"), std::string::npos);
    EXPECT_EQ(f_.Textos().back(), "ok");
}

TEST_F(SubirTiempoTest, AWeekFolderThatClimbsOutIsNotAskedFor) {
    // Names with a slash or a climb to the parent are passed over one by one, and the reading goes
    // on: the valid name after them is still served.
    Responder("\xBF\xBFok\xBF\xBF\xB7^\xB7../../etc#\xB7^\xB7" "a/b#\xB7^\xB7 bien#");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_EQ(Rutas("subirfantasma.php"), std::vector<std::string>{"../vueltas/bien/ANA-MONZA.zip"});
}

TEST_F(SubirTiempoTest, LinksAreOfferedOnlyWhenTheyAreHttp) {
    // The file link is dropped without stopping the rest, so the best ghost asked for by ^^^ is
    // still sent.
    Responder("[file:///x]\xBF\xBFok\xBF\xBF^^^");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_TRUE(f_.enlaces.empty());
    EXPECT_EQ(f_.cierres, 0);
    EXPECT_EQ(servicio_.Peticiones("subirfantasma.php").size(), 1u);

    // A late request from a worker would otherwise land in the record after it had been cleared.
    trabajadores_.WaitAll();
    servicio_.Olvidar();
    Responder("[ ]\xBF\xBFok\xBF\xBF");
    f_.mensajes.clear();
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_EQ(f_.mensajes.back().b2, TextosWeb().b1);

    trabajadores_.WaitAll();
    servicio_.Olvidar();
    // Blanks around the link are dropped, and the slash in the notice becomes a line break in the
    // message. The split literal keeps the d of descargar out of the hex escape.
    Responder("[ https://a.b/nueva.zip ]\xBF\xBF" "descargar/ya\xBF\xBF^^^");
    f_.respuestas = {1};
    f_.mensajes.clear();
    // Accepting the download opens the link and closes the program, so the ghost asked for by ^^^
    // is not sent and no signature is requested.
    EXPECT_EQ(Subir(), TFinSubida::Descarga);
    EXPECT_EQ(f_.mensajes.back().texto, "descargar\rya");
    EXPECT_EQ(f_.enlaces, std::vector<std::string>{"https://a.b/nueva.zip"});
    EXPECT_EQ(f_.cierres, 1);
    trabajadores_.WaitAll();
    EXPECT_TRUE(servicio_.Peticiones("subirfantasma.php").empty());
    EXPECT_TRUE(servicio_.Peticiones("generar_firma.php").empty());
    BotonesDeVuelta();
}

TEST_F(SubirTiempoTest, ASecondaryAddressWarnsAndGetsNoGhosts) {
    s_.SubirTiemposA = servicio_.URL() + "otro/subirtiempo.php";
    // The reply asks for both the best and the week ghost, so the empty list below comes from the
    // address and not from a lack of requests.
    Responder("\xBF\xBFok\xBF\xBF^^^\xB7^\xB7uno#");
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    auto vistas = servicio_.Peticiones("subirtiempo.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].ruta, "/zvkonline/otro/subirtiempo.php");
    EXPECT_TRUE(servicio_.Peticiones("subirfantasma.php").empty());
    // The warning is the first message, shown ahead of the reply's own notice.
    EXPECT_NE(f_.mensajes.at(0).texto.find("brakkon.invalid"), std::string::npos);
}

TEST_F(SubirTiempoTest, CancellingOrAFailureGivesTheButtonsBack) {
    // The player says no in the dialog, when the buttons have already been taken, so this way out
    // must return them as well.
    aceptar_ = false;
    EXPECT_EQ(Subir(), TFinSubida::Cancelada);
    EXPECT_TRUE(servicio_.Peticiones("subirtiempo.php").empty());
    BotonesDeVuelta();
    aceptar_ = true;
    // Starts the record again, so that the check at the end sees only the run that fails.
    botones_.clear();
    // The exception must not leave SubirTiempo: it is turned into the Error result, and the
    // buttons come back on that path too.
    g_.EjecutarOrdenes = [](const std::string&) { throw std::runtime_error("fallo"); };
    EXPECT_EQ(Subir(), TFinSubida::Error);
    BotonesDeVuelta();
}

TEST_F(SubirTiempoTest, AnUnregisteredPlayerIsOfferedTheRegistrationPage) {
    perfil_.RegistradoWEB = false;
    std::vector<std::string> registros;
    // Keeps the address instead of opening a browser.
    g_.AbrirRegistro = [&](const std::string& d) { registros.push_back(d); };
    f_.respuestas = {3};
    // The offer does not interrupt anything: the upload goes on after it.
    EXPECT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_EQ(f_.mensajes.at(0).texto, TextosWeb().m170a + " ANA " + TextosWeb().m170b);
    ASSERT_EQ(registros.size(), 1u);
    // The values are escaped for an address, so the blank in the team name becomes %20.
    EXPECT_NE(registros[0].find("registro.php?Lng=es&jugador=ANA&pais=es&equipo=Equipo%20Uno&publi=n"),
              std::string::npos);
    // The profile is marked as registered once the page has been offered and opened.
    EXPECT_TRUE(perfil_.RegistradoWEB);
}

TEST_F(SubirTiempoTest, NoPasswordOrDigestLeavesTheBody) {
    tecleada_ = true;
    // With no stored digest, the one sent must have been worked out from the typed password.
    perfil_.Contrasenya.clear();
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    f_.respuestas = {1};
    ASSERT_EQ(BorrarTiempo(s_, g_, cliente_), TFinBorrado::Borrado);
    // The deletion is posted from a worker, so it has to finish before the requests are listed.
    trabajadores_.WaitAll();
    const std::string digesto = plat::Md5Hex("secreto");
    EXPECT_EQ(perfil_.Contrasenya, digesto);
    auto vistas = servicio_.Peticiones();
    // Makes sure that the loop below has requests to examine and does not pass on an empty list.
    ASSERT_GE(vistas.size(), 3u);
    for (auto& p : vistas) {
        // Looks for both the typed password and its digest, in the path and in the query.
        for (const std::string& secreto : {std::string("secreto"), digesto}) {
            EXPECT_EQ(p.ruta.find(secreto), std::string::npos) << p.ruta;
            EXPECT_EQ(p.consulta.find(secreto), std::string::npos) << p.consulta;
        }
    }
    for (auto& m : f_.mensajes) EXPECT_EQ(m.texto.find(digesto), std::string::npos) << m.texto;
    // The digest does travel in the form of the deletion, which is the place where the service
    // expects it.
    EXPECT_EQ(servicio_.Peticiones("borrartiempo.php").at(0).Valor("Con"), digesto);
}

TEST_F(SubirTiempoTest, DeletionForgetsTheTimesAndTellsTheService) {
    const TTextosWeb& tx = TextosWeb();
    // Without a time there is nothing to delete: a message is shown and no question is asked.
    perfil_.MejorTiempo = SinTiempo;
    EXPECT_EQ(BorrarTiempo(s_, g_, cliente_), TFinBorrado::SinTiempo);
    EXPECT_EQ(f_.Textos(), std::vector<std::string>{tx.m39 + "Monza GP"});

    perfil_.MejorTiempo = rtl::EncodeTime(0, 1, 23, 456);
    f_.respuestas = {3};
    EXPECT_EQ(BorrarTiempo(s_, g_, cliente_), TFinBorrado::Cancelado);
    // Cancelling must leave the files as they were, so this is checked before the deletion that is
    // confirmed.
    EXPECT_TRUE(std::filesystem::exists(base_.path() / "VueltasFantasma/MONZA/ANA-MONZA.zip"));

    base_.write("VueltasFantasma/MONZA/ANA-MONZA-HOY.zip", "x");
    // Another driver's ghost in the same folder shows that only this driver's files are removed,
    // not the whole folder.
    base_.write("VueltasFantasma/MONZA/PEDRO-MONZA.zip", "x");
    f_.mensajes.clear();
    f_.respuestas = {1};
    EXPECT_EQ(BorrarTiempo(s_, g_, cliente_), TFinBorrado::Borrado);
    // The question names the driver, the circuit and the time about to be lost, with a blank line
    // before the last sentence.
    EXPECT_EQ(f_.mensajes.at(0).texto, tx.m41a + "ANA\r" + tx.m41b + "Monza GP\r" + tx.m41c + "1:23.456\r\r" + tx.m41d);
    EXPECT_EQ(f_.mensajes.back().texto, tx.m42);
    // All three times go together, in step with the three ghost files checked below.
    EXPECT_EQ(perfil_.MejorTiempo, SinTiempo);
    EXPECT_EQ(perfil_.TiempoSemana, SinTiempo);
    EXPECT_EQ(perfil_.TiempoHoy, SinTiempo);
    for (const char* f : {"ANA-MONZA.zip", "ANA-MONZA-HOY.zip", "ANA-MONZA-SEMANA.zip"})
        EXPECT_FALSE(std::filesystem::exists(base_.path() / "VueltasFantasma/MONZA" / f)) << f;
    EXPECT_TRUE(std::filesystem::exists(base_.path() / "VueltasFantasma/MONZA/PEDRO-MONZA.zip"));
    // The local deletion is already complete here; telling the service happens in the background.
    trabajadores_.WaitAll();
    auto vistas = servicio_.Peticiones("borrartiempo.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Valor("NoBloquear"), "S");
    EXPECT_EQ(vistas[0].Valor("Jugador"), "ANA");
    EXPECT_EQ(vistas[0].Valor("Circuito"), "MONZA");
}

// With the stand-in's own answers, an uploaded lap shows on its ranking page.
TEST_F(SubirTiempoTest, AnUploadedLapShowsOnTheRankingPage) {
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    trabajadores_.WaitAll();
    EXPECT_EQ(circuito_.RecordAutor, "ANA");
    // The ghost was asked for in the reply to the upload, so its file shows that the second step
    // worked too.
    EXPECT_TRUE(std::filesystem::exists(servicio_.Datos().path() / "vueltas/ANA-MONZA.zip"));
    plat::HttpRequest pagina;
    pagina.url = servicio_.URL() + "ranking.php?Circuito=MONZA";
    plat::HttpResult r = plat::PerformHttp(pagina);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(r.body.find("<td>ANA</td><td>1:23.456</td>"), std::string::npos) << r.body;
}

// With the stand-in's own answers: the first upload of a week's best is
// asked for into the week's folder (ISO week 51 of the week ghost's date),
// and the same times again ask for nothing.
TEST_F(SubirTiempoTest, TheStandInAsksForTheWeekGhostOfANewWeekBestOnce) {
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    // The best ghost goes first and then the week ghost. The folder number is that of the ISO
    // week, 51, of yesterday's lap.
    EXPECT_EQ(Rutas("subirfantasma.php"),
              (std::vector<std::string>{"../vueltas/ANA-MONZA.zip", "../vueltas/semana51/ANA-MONZA.zip"}));
    EXPECT_TRUE(std::filesystem::exists(servicio_.Datos().path() / "vueltas/semana51/ANA-MONZA.zip"));
    trabajadores_.WaitAll();
    servicio_.Olvidar();
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    EXPECT_TRUE(Rutas("subirfantasma.php").empty());
}

// The stand-in's commands and download offer, switched on by its settings,
// reach the client's own paths: a withdrawn circuit and a deleted player
// come back as the two commands (none otherwise); an older program is
// offered the new version, which it opens before the program closes.
TEST_F(SubirTiempoTest, TheStandInsCommandsAndDownloadOfferReachTheClient) {
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    // The hook receives the reply even when it holds no command, so the entry must be read to know
    // that nothing was ordered.
    ASSERT_EQ(ordenes_.size(), 1u);
    EXPECT_FALSE(LeerOrdenesWeb(ordenes_[0]).BorrarCircuito);
    EXPECT_FALSE(LeerOrdenesWeb(ordenes_[0]).BorrarPerfil);

    servicio_.Ajustar(R"({"circuitos_retirados": ["monza"], "jugadores_borrados": ["ana"]})");
    ASSERT_EQ(Subir(), TFinSubida::Subida);
    ASSERT_EQ(ordenes_.size(), 2u);
    EXPECT_TRUE(LeerOrdenesWeb(ordenes_[1]).BorrarCircuito);
    EXPECT_TRUE(LeerOrdenesWeb(ordenes_[1]).BorrarPerfil);

    trabajadores_.WaitAll();
    servicio_.Olvidar();
    // The upload sends 112 as its version, so 113 makes the program an older one and brings the
    // offer.
    servicio_.Ajustar(R"({"version_actual": 113})");
    // Answer 1 accepts the download.
    f_.respuestas = {1};
    EXPECT_EQ(Subir(), TFinSubida::Descarga);
    const std::string enlace = servicio_.URL() + "descargas/brakkon-113.zip";
    EXPECT_EQ(f_.enlaces, std::vector<std::string>{enlace});
    EXPECT_EQ(f_.cierres, 1);
    trabajadores_.WaitAll();
    EXPECT_TRUE(servicio_.Peticiones("subirfantasma.php").empty());
    plat::HttpRequest descarga;
    descarga.url = enlace;
    EXPECT_TRUE(plat::PerformHttp(descarga).ok) << "the offered download is there";
    servicio_.Ajustar("{}");
}

}  // namespace
