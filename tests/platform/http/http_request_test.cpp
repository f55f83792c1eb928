// Requests against the local stand-in service: time-outs, error statuses,
// cut replies, byte-exact bodies, forms, and workers that keep each
// request's reply apart.
#include "platform/http/http_request.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/http/http_workers.h"
#include "tests/support/servicio_local.h"

namespace {

using testsupport::Guion;
using testsupport::ServicioLocal;
using Reloj = std::chrono::steady_clock;

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { servicio = new ServicioLocal(); }
    static void TearDownTestSuite() {
        delete servicio;
        servicio = nullptr;
    }
    void SetUp() override {
        servicio->Guionizar({});
        servicio->Olvidar();
    }
    static plat::HttpRequest Get(const std::string& endpoint, int32_t tiempo = 10000) {
        plat::HttpRequest r;
        r.url = servicio->URL() + endpoint;
        r.connectTimeoutMs = r.readTimeoutMs = tiempo;
        return r;
    }
    static double Segundos(Reloj::time_point desde) {
        return std::chrono::duration<double>(Reloj::now() - desde).count();
    }
    static ServicioLocal* servicio;
};
ServicioLocal* HttpTest::servicio = nullptr;

TEST_F(HttpTest, NothingListeningFailsWithinTheConnectTimeOut) {
    plat::HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(ServicioLocal::PuertoCerrado()) + "/zvkonline/leerpartidas.php";
    r.connectTimeoutMs = r.readTimeoutMs = 500;
    auto inicio = Reloj::now();
    plat::HttpResult res = plat::PerformHttp(r);
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(res.body.empty());
    // Refused at once: far within the bound only a hung request reaches.
    EXPECT_LT(Segundos(inicio), 30.0);
}

TEST_F(HttpTest, ASilentServiceEndsAtTheReadTimeOut) {
    servicio->Guionizar({{"lento.php", Guion{"tarde", 200, 120.0}}});
    auto inicio = Reloj::now();
    plat::HttpResult res = plat::PerformHttp(Get("lento.php", 300));
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, "read time-out");
    EXPECT_TRUE(res.body.empty());
    // The progress watch looks about once a second when nothing moves: the
    // request ends long before the reply would come, however loaded the machine.
    EXPECT_LT(Segundos(inicio), 60.0);
}

TEST_F(HttpTest, FailuresGiveNoBody) {
    struct Caso {
        const char* nombre;
        Guion guion;
    } casos[] = {
        {"error status with a body", Guion{"cuerpo del error FFIINN", 500}},
        {"not found", Guion{"no", 404}},
        {"reply cut short", Guion{"@@cabecera@@\xBF\xBF" "aviso\xBF\xBF" "FFIINN", 200, 0, 9}},
    };
    for (const Caso& c : casos) {
        servicio->Guionizar({{"x.php", c.guion}});
        plat::HttpResult res = plat::PerformHttp(Get("x.php"));
        EXPECT_FALSE(res.ok) << c.nombre;
        EXPECT_TRUE(res.body.empty()) << c.nombre;
    }
}

TEST_F(HttpTest, BodiesArriveByteForByte) {
    std::string todos;
    for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);
    servicio->Guionizar({{"bytes.php", Guion{todos}}});
    plat::HttpResult res = plat::PerformHttp(Get("bytes.php"));
    ASSERT_TRUE(res.ok) << res.error;
    EXPECT_EQ(res.body, todos);
}

TEST_F(HttpTest, OnlyHttpAddressesAreRequested) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/x", "javascript:x"}) {
        plat::HttpRequest r;
        r.url = url;
        EXPECT_FALSE(plat::PerformHttp(r).ok) << url;
    }
    EXPECT_TRUE(plat::IsHttpAddress("HTTPS://a.b/"));
    EXPECT_FALSE(plat::IsHttpAddress("https://"));
}

TEST_F(HttpTest, FormsCarryFieldsAndFileParts) {
    std::string fichero("\x00\x01zip\xFF", 6);
    plat::HttpRequest r = Get("subirfantasma.php");
    r.method = plat::HttpMethod::PostForm;
    r.form = {{"vuelta", fichero, true, "ANA-C.zip", "file"}, {"ruta", "../vueltas/ANA-C.zip", false, {}, {}}};
    ASSERT_TRUE(plat::PerformHttp(r).ok);
    auto vistas = servicio->Peticiones("subirfantasma.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].metodo, "POST");
    EXPECT_EQ(vistas[0].Valor("ruta"), "../vueltas/ANA-C.zip");
    ASSERT_EQ(vistas[0].ficheros.size(), 1u);
    EXPECT_EQ(vistas[0].ficheros[0].nombre, "vuelta");
    EXPECT_EQ(vistas[0].ficheros[0].tipo, "file");
    EXPECT_EQ(vistas[0].ficheros[0].tamano, 6);
}

TEST_F(HttpTest, UrlEncodedBodiesStayOutOfTheAddress) {
    plat::HttpRequest r = Get("subirtiempo.php");
    r.method = plat::HttpMethod::PostUrlEncoded;
    r.body = "Jug=ANA&Con=0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(plat::PerformHttp(r).ok);
    auto vistas = servicio->Peticiones("subirtiempo.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].consulta, "");
    EXPECT_EQ(vistas[0].Valor("Con"), "0123456789abcdef0123456789abcdef");
}

// A reply past the request's cap is cut off where the cap is reached and
// counts as none; one within it is taken whole.
TEST_F(HttpTest, RepliesPastTheCapAreNotTaken) {
    constexpr size_t kTope = 64 * 1024;
    struct Caso {
        const char* nombre;
        Guion guion;
        bool entera;
    } casos[] = {
        {"announced length at the cap", Guion{"ab", 200, 0, -1, static_cast<long>(kTope)}, true},
        {"announced length one past the cap", Guion{"ab", 200, 0, -1, static_cast<long>(kTope) + 1}, false},
        {"a hundred times the cap", Guion{"ab", 200, 0, -1, static_cast<long>(kTope) * 100}, false},
        {"endless chunks", Guion{"FFIINN", 200, 0, -1, -1, true}, false},
    };
    for (const Caso& c : casos) {
        servicio->Guionizar({{"grande.php", c.guion}});
        plat::HttpRequest r = Get("grande.php");
        r.maxBodyBytes = kTope;
        const plat::HttpResult res = plat::PerformHttp(r);
        EXPECT_EQ(res.ok, c.entera) << c.nombre << ": " << res.error;
        EXPECT_EQ(res.tooLarge, !c.entera) << c.nombre;
        EXPECT_EQ(res.body.size(), c.entera ? kTope : 0u) << c.nombre;
    }
    // The program's requests carry a cap of a few megabytes unless told otherwise.
    EXPECT_EQ(plat::HttpRequest{}.maxBodyBytes, plat::HttpRequest::DefaultMaxBodyBytes);
    EXPECT_LE(plat::HttpRequest::DefaultMaxBodyBytes, 8u << 20);
}

// A service that keeps sending a byte now and then never trips the read
// time-out; the whole exchange ends at its deadline all the same.
TEST_F(HttpTest, ATricklingServiceEndsAtTheDeadline) {
    struct Caso {
        const char* nombre;
        Guion guion;
    } casos[] = {
        {"endless trickle", Guion{"FFIINN", 200, 0, -1, -1, true, 0.1}},
        {"a long reply sent byte by byte", Guion{std::string(200, 'x') + "FFIINN", 200, 0, -1, -1, false, 0.1}},
    };
    for (const Caso& c : casos) {
        servicio->Guionizar({{"goteo.php", c.guion}});
        plat::HttpRequest r = Get("goteo.php", 5000);
        r.deadlineMs = 800;
        const plat::HttpResult res = plat::PerformHttp(r);
        EXPECT_FALSE(res.ok) << c.nombre;
        EXPECT_EQ(res.error, "deadline") << c.nombre;
        EXPECT_TRUE(res.body.empty()) << c.nombre;
    }
    // Without a deadline of its own a request gets its two time-outs added.
    plat::HttpRequest r;
    r.connectTimeoutMs = 15000;
    r.readTimeoutMs = 20000;
    EXPECT_EQ(r.DeadlineMs(), 35000);
    r.deadlineMs = 900;
    EXPECT_EQ(r.DeadlineMs(), 900);
}

TEST_F(HttpTest, OverlappingWorkersKeepTheirOwnReplies) {
    servicio->Guionizar({{"a.php", Guion{"respuesta A", 200, 0.4}}, {"b.php", Guion{"respuesta B"}}});
    plat::HttpWorkers w;
    auto a = w.Start(Get("a.php"));
    auto b = w.Start(Get("b.php"));
    // Each ends by its own time-outs at the latest.
    a->Wait();
    b->Wait();
    EXPECT_EQ(a->Result().body, "respuesta A");
    EXPECT_EQ(b->Result().body, "respuesta B");
}

TEST_F(HttpTest, ClosingCancelsRunningRequestsAndJoinsThem) {
    servicio->Guionizar({{"lento.php", Guion{"tarde", 200, 120.0}}});
    plat::HttpWorkers w;
    auto a = w.Start(Get("lento.php", 200000));
    auto b = w.Start(Get("lento.php", 200000));
    // Both requests are at the service, which holds its reply two minutes.
    ASSERT_TRUE(servicio->EsperarPeticiones("lento.php", 2));
    ASSERT_EQ(servicio->Peticiones("lento.php").size(), 2u);
    auto inicio = Reloj::now();
    w.Close();
    EXPECT_LT(Segundos(inicio), 60.0);
    EXPECT_TRUE(a->Done());
    EXPECT_TRUE(b->Done());
    EXPECT_FALSE(a->Result().ok);
    EXPECT_EQ(w.Count(), 0u);
}

}  // namespace
