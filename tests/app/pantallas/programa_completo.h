#pragma once
// The real program as main starts it (every binding of main, the web
// client's included) on a quiet copy of the sample data; nothing leaves the
// machine. A fixture says what else differs in Ajustar.
#include "app/enlace/enlazar_programa.h"
#include "app/enlace/enlazar_subsistemas.h"
#include "menus/campeonatos.h"
#include "menus/conexion_jugador.h"
#include "tests/app/enlace/programa_prueba.h"
#include "web/principal_web.h"

namespace pruebas {

class ProgramaCompleto : public ProgramaPrueba {
protected:
    void Configurar(plat::IniFile& ini) override {
        // No web service answers here, and the port check of a published game is not asked.
        ini.WriteString("Configuracion", "URL", "http://127.0.0.1:9/");
        ini.WriteBool("Conexiones", "Comprobar", false);
        Ajustar(ini);
    }
    virtual void Ajustar(plat::IniFile&) {}
    void Enlazar() override { EnlazarPrograma(); }
    void Desenlazar() override {
        ServiciosConexionActuales() = {};
        ServiciosCampeonatoActuales() = {};
        GanchosUnionWeb() = {};
        PublicacionWeb() = {};
        Desatar();
    }
    virtual void Desatar() {}
};

}  // namespace pruebas
