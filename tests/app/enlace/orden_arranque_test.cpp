// The start-up's last steps in the real program on a copy of the sample
// data: the title music starts only once the menus are laid out, the
// process priority follows the setting from the start, and the connection
// state is reset (the "not connected" pictures shown) before the frame
// timer runs.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "app/enlace/enlazar_programa.h"
#include "platform/core/process_priority.h"
#include "platform/forms/stdctrls.h"
#include "shell/qnb_sonido.h"
#include "tests/app/enlace/programa_prueba.h"

namespace {

using namespace plat;

int NiceAhora() {
    errno = 0;
    const int n = getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? n : 0;
}

class OrdenArranque : public pruebas::ProgramaPrueba {
protected:
    void SetUp() override {
        niceAntes = NiceAhora();
        ProgramaPrueba::SetUp();
    }
    void TearDown() override {
        ProgramaPrueba::TearDown();
        (void)SetHighPriority(false);
    }
    void Configurar(IniFile& ini) override {
        ini.WriteBool("Sonidos", "Sonidos", true);
        ini.WriteBool("Sonidos", "Musica", true);
        ini.WriteBool("Configuracion", "Prioridad", true);
    }
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override { DesenlazarPrograma(); }
    size_t Paso(const std::string& nombre) const {
        const auto& p = F_Principal->PasosCreacion;
        return static_cast<size_t>(std::find(p.begin(), p.end(), nombre) - p.begin());
    }

    int niceAntes = 0;
};

TEST_F(OrdenArranque, MusicAfterTheLayoutPriorityFromTheSettingAndNoGameBeforeTheTimer) {
    const auto& pasos = f().PasosCreacion;
    ASSERT_LT(Paso("Disposicion"), pasos.size()) << ::testing::PrintToString(pasos);
    ASSERT_LT(Paso("MusicaTitulo"), pasos.size()) << ::testing::PrintToString(pasos);
    EXPECT_LT(Paso("Disposicion"), Paso("MusicaTitulo"));
    ASSERT_TRUE(f().Acciones.ReproductorMusica);
    ASSERT_NE(f().Acciones.ReproductorMusica(), nullptr);
    EXPECT_EQ(f().Acciones.ReproductorMusica()->MusicaActual, "TITLE");

    // High priority asked: taken where the system allows it (an unprivileged
    // process may not raise its own).
    EXPECT_LT(Paso("Prioridad"), Paso("DXTimer"));
    if (geteuid() == 0) {
        // Read on the program's own thread (the player runs it on one of its own).
        int ahora = 0;
        EnPrograma([&ahora] { ahora = NiceAhora(); });
        EXPECT_LT(ahora, niceAntes);
    }

    // The connection reset, last before the timer: the pages show the
    // "not connected" picture from the start.
    EXPECT_EQ(Paso("Desconectar") + 1, Paso("DXTimer")) << ::testing::PrintToString(pasos);
    for (const char* icono : {"i_EstadoConexion", "i_EstadoConexionC", "i_EstadoConexionJ", "i_EstadoConexionO"}) {
        auto* i = f().Find<TImage>(icono);
        ASSERT_NE(i, nullptr) << icono;
        EXPECT_FALSE(i->Picture().Empty()) << icono;
    }
}

}  // namespace
