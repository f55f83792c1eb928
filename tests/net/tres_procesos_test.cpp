// A session across three processes on loopback (the brakkon-red driver): a
// host and two clients join, carry batches by UDP and TCP, and when the host
// quits its backup takes over and the other client follows.

#include <filesystem>

#include "tests/net/proceso_prueba.h"
#include "tests/net/red_fixture.h"

namespace {

using pruebas::Proceso;

TEST(TresProcesos, JoinCarryBatchesAndFollowTheBackupWhenTheHostQuits) {
    const std::string programa = std::string(BRAKKON_BASE_DIR) + "/brakkon-red";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string pa = std::to_string(plat::net::FreePort());
    const std::string pb = std::to_string(plat::net::FreePort());
    // Time runs ten times faster in the drivers' timers.
    Proceso h({programa, "host", ph, "HOST", "10"});
    ASSERT_TRUE(h.Vivo());
    ASSERT_TRUE(h.Espera("id 1"));
    Proceso a({programa, "join", ph, pa, "ANA", "S", "10"});
    ASSERT_TRUE(a.Espera("id 2"));
    Proceso b({programa, "join", ph, pb, "BEA", "N", "10"});
    ASSERT_TRUE(b.Espera("id 3"));
    ASSERT_TRUE(a.Espera("entra 3"));
    // The UDP handshakes succeed; droppable batches then travel by datagram.
    ASSERT_TRUE(a.Espera("udp 1"));
    ASSERT_TRUE(b.Espera("udp 1"));
    h.Orden("lote del-host");
    a.Orden("lote de-ana");
    b.Orden("fiable de-bea");
    ASSERT_TRUE(a.Espera("msg 1 del-host"));
    ASSERT_TRUE(b.Espera("msg 1 del-host"));
    ASSERT_TRUE(h.Espera("msg 2 de-ana"));
    ASSERT_TRUE(h.Espera("msg 3 de-bea"));
    // The host quits: ANA (the backup) takes over, BEA follows it.
    h.Orden("salir");
    ASSERT_TRUE(h.Espera("salida"));
    ASSERT_TRUE(a.Espera("nuevo 2"));
    ASSERT_TRUE(b.Espera("nuevo 2"));
    b.Orden("fiable sigue-bea");
    ASSERT_TRUE(a.Espera("msg 3 sigue-bea"));
    a.Orden("lote sigue-ana");
    ASSERT_TRUE(b.Espera("msg 2 sigue-ana"));
    a.Orden("fin");
    b.Orden("fin");
}

}  // namespace
