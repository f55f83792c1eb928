// A session across three processes on loopback (the brakkon-red driver): a
// host and two clients join, carry batches by UDP and TCP, and when the host
// quits its backup takes over and the other client follows. The drivers run
// on the test's clock, stepped in turn, so their time-outs count steps, not
// the machine's speed.

#include <filesystem>

#include "tests/net/red_fixture.h"
#include "tests/net/reloj_procesos.h"

namespace {

using pruebas::Proceso;

TEST(TresProcesos, JoinCarryBatchesAndFollowTheBackupWhenTheHostQuits) {
    const std::string programa = std::string(BRAKKON_TOOLS_DIR) + "/brakkon-red";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string pa = std::to_string(plat::net::FreePort());
    const std::string pb = std::to_string(plat::net::FreePort());
    // A few seconds of the drivers' time at most for each step of the session.
    constexpr int kPasos = 1000;
    pruebas::RelojProcesos reloj;
    Proceso h({programa, "host", ph, "HOST", "t"});
    reloj.Anadir(h);
    ASSERT_TRUE(reloj.PasosHasta(h, "id 1", kPasos));
    Proceso a({programa, "join", ph, pa, "ANA", "S", "t"});
    reloj.Anadir(a);
    ASSERT_TRUE(reloj.PasosHasta(a, "id 2", kPasos));
    Proceso b({programa, "join", ph, pb, "BEA", "N", "t"});
    reloj.Anadir(b);
    ASSERT_TRUE(reloj.PasosHasta(b, "id 3", kPasos));
    ASSERT_TRUE(reloj.PasosHasta(a, "entra 3", kPasos));
    // The UDP handshakes succeed; droppable batches then travel by datagram.
    ASSERT_TRUE(reloj.PasosHasta(a, "udp 1", kPasos));
    ASSERT_TRUE(reloj.PasosHasta(b, "udp 1", kPasos));
    h.Orden("lote del-host");
    a.Orden("lote de-ana");
    b.Orden("fiable de-bea");
    ASSERT_TRUE(reloj.PasosHasta(a, "msg 1 del-host", kPasos));
    ASSERT_TRUE(reloj.PasosHasta(b, "msg 1 del-host", kPasos));
    ASSERT_TRUE(reloj.PasosHasta(h, "msg 2 de-ana", kPasos));
    ASSERT_TRUE(reloj.PasosHasta(h, "msg 3 de-bea", kPasos));
    // The host quits: ANA (the backup) takes over, BEA follows it.
    h.Orden("salir");
    ASSERT_TRUE(h.Espera("salida"));
    reloj.Detener(h);
    ASSERT_TRUE(reloj.PasosHasta(a, "nuevo 2", kPasos));
    ASSERT_TRUE(reloj.PasosHasta(b, "nuevo 2", kPasos));
    b.Orden("fiable sigue-bea");
    ASSERT_TRUE(reloj.PasosHasta(a, "msg 3 sigue-bea", kPasos));
    a.Orden("lote sigue-ana");
    ASSERT_TRUE(reloj.PasosHasta(b, "msg 2 sigue-ana", kPasos));
    a.Orden("fin");
    b.Orden("fin");
}

}  // namespace
