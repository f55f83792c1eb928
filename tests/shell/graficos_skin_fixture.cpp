/*
 * Builds a temporary skin folder in which each picture named by default exists, so that a test
 * need only change or remove the one it is about. The key lists of the loaders supply the names,
 * so a newly listed picture is covered without a change here.
 */
#include "tests/shell/graficos_skin_fixture.h"

#include <filesystem>
#include <set>

#include "platform/draw/picture.h"
#include "shell/graficos_carrera.h"
#include "shell/graficos_menu.h"

namespace pruebas {

void EscribirGrafico(const plat::BaseFolder& base, const std::string& fichero, int ancho, int alto) {
    plat::Surface s(ancho, alto, 32);
    uint8_t h = 0;
    // Wraps at 256, so two names can share a colour.
    for (char c : fichero) h = static_cast<uint8_t>(h * 31 + c);
    s.Fill(plat::MakeColor(h, 90, 40));
    s.SetColor(0, alto - 1, plat::MakeColor(255, 0, 255));
    base.CreateFolder("Graficos");
    plat::SaveBmp(s, base.PathFor("Graficos/" + fichero).string());
}

void EscribirGraficosSkin(const plat::BaseFolder& base) {
    // A set, so a shared default is written once.
    std::set<std::string> ficheros;
    for (const ClaveSkin& c : ClavesGraficosCarrera()) ficheros.insert(c.defecto);
    for (const auto& c : ClavesGraficosMenu()) ficheros.insert(c[2]);
    for (const std::string& f : ficheros) EscribirGrafico(base, f, 104, 96);
}

CarpetaSkin::CarpetaSkin(const std::string& extra) {
    EscribirGraficosSkin(base);
    dir.write("Skins/f1.ini", "[Datos]\r\nVersion=2\r\nNombre=Prueba\r\n" + extra);
}

void CarpetaSkin::Quitar(const std::string& fichero) const {
    std::filesystem::remove(base.PathFor("Graficos/" + fichero));
}

}  // namespace pruebas
