/*
 * Lists the usable skins, applies the one at IndiceSkin and falls back to "f1" when its graphics
 * fail. AplicarSkin opens the skin's file, runs the CargarGraficos hook, then reads the shadow and
 * gearbox values and finally records the name in the configuration. Because that write happens on
 * success alone, the configuration still names the last skin that worked, and FalloSkin relies on
 * this to decide whether a fallback is possible.
 */
#include "shell/skin.h"

#include <algorithm>

#include "engine/comun/avisos.h"
#include "engine/comun/colores.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/stdctrls.h"

namespace {

constexpr const char* kSkinPorDefecto = "f1";
constexpr const char* kAutorPorDefecto = "Brakkon";

std::string RutaSkin(std::string_view nombre) { return "Skins/" + std::string(nombre) + ".ini"; }

// Keeps the low 16 bits as a signed value: 70000 becomes 4464 and 40000 becomes -25536.
int16_t Ancho16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

}  // namespace

std::vector<std::string> ListarSkins(const plat::BaseFolder& base) {
    std::vector<std::string> lista;
    for (const std::string& fichero : base.ListFiles("Skins", "*.ini")) {
        const plat::IniFile ini(base, "Skins/" + fichero);
        // A file without the key counts as version 1 and is left out.
        if (ini.ReadInteger("Datos", "Version", 1) != 2) continue;
        lista.push_back(rtl::LowerCase(fichero.substr(0, fichero.size() - 4)));
    }
    // The list is never empty, so index 0 is valid even with no skin files.
    if (lista.empty()) lista.push_back(kSkinPorDefecto);
    return lista;
}

int IndiceDeSkin(const std::vector<std::string>& lista, std::string_view nombre) {
    // Just the argument is lowered here; the list entries must already be lower-case, as
    // ListarSkins makes them.
    const std::string buscado = rtl::LowerCase(nombre);
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i] == buscado) return static_cast<int>(i);
    return -1;
}

TSkin::TSkin(const plat::BaseFolder& base, plat::IniFile& config) : base_(base), config_(config) {}

void TSkin::CargarLista() {
    ListaSkins = ListarSkins(base_);
    const int i = IndiceDeSkin(ListaSkins, config_.ReadString("Configuracion", "Skin", kSkinPorDefecto));
    // A configured skin that is no longer listed selects the first one.
    IndiceSkin = static_cast<int16_t>(i < 0 ? 0 : i);
}

bool TSkin::AplicarSkin(bool primera) {
    if (ListaSkins.empty()) CargarLista();
    if (IndiceSkin < 0 || IndiceSkin >= static_cast<int>(ListaSkins.size())) IndiceSkin = 0;
    // Cleared before messages are processed, so a handler that runs meanwhile finds no skin file;
    // CalcularDisenoOSD, for one, then returns early.
    IniSkin.reset();
    plat::Application->ProcessMessages();
    // A skin name comes from a file name in Skins/, so it is a bare name; a
    // missing file reads as empty and every key takes its default.
    IniSkin = std::make_unique<plat::IniFile>(base_, RutaSkin(NombreActual()));
    const plat::IniFile& s = *IniSkin;

    if (l_skin) l_skin->SetCaption(" " + s.ReadString("Datos", "Nombre", "Formula 1") + " ");
    if (l_skin_by) l_skin_by->SetCaption(" skin by " + s.ReadString("Datos", "Autor", kAutorPorDefecto) + " ");

    std::string fichero;
    if (CargarGraficos && !CargarGraficos(primera, fichero)) {
        // No file named: the loader has already ended the program.
        if (!fichero.empty()) FalloSkin(fichero);
        // Returned even when the fallback succeeded; the nested AplicarSkin has by then set the
        // shadow, the gearbox and the configuration for "f1".
        return false;
    }

    ColorSombra = static_cast<uint32_t>(TextoAColor(s.ReadString("Sombra", "Color", "000000")));
    DesplazamientoSombra = Ancho16(s.ReadInteger("Sombra", "Desplazamiento", 2));
    AlphaSombra = Ancho16(s.ReadInteger("Sombra", "Alpha", 64));

    ValoresMarchas& m = Marchas;
    // Speeds and gears are divided by these two: never below 1.
    m.DivVelocidad = std::max<int32_t>(1, Ancho16(s.ReadInteger("Marchas", "DivVelocidad", 25)));
    // The lower bound is applied after the narrowing: 65536 in the file wraps to 0 and then
    // becomes 1.
    m.NumeroMarchas = std::max<int32_t>(1, Ancho16(s.ReadInteger("Marchas", "NumeroMarchas", 7)));
    m.TopeRevoluciones = Ancho16(s.ReadInteger("Marchas", "TopeRevoluciones", 20000));
    m.MinRevoluciones = Ancho16(s.ReadInteger("Marchas", "MinRevoluciones", 6500));
    m.RevolucionesMarchas = Ancho16(s.ReadInteger("Marchas", "RevolucionesMarchas", 18500));
    m.TiempoPuntoMuerto = Ancho16(s.ReadInteger("Marchas", "TiempoPuntoMuerto", 150));
    m.RevPuntoMuerto = Ancho16(s.ReadInteger("Marchas", "RevPuntoMuerto", 700));

    config_.WriteString("Configuracion", "Skin", NombreActual());
    return true;
}

void TSkin::FalloSkin(const std::string& fichero) {
    // Gives -1 when the configured name is not listed, which never equals the index in use, so
    // even a start-up failure can then fall back.
    const int configurada =
        IndiceDeSkin(ListaSkins, config_.ReadString("Configuracion", "Skin", kSkinPorDefecto));
    // The skin the configuration names failing (as at start-up), or "f1"
    // failing in its turn, leaves nothing to fall back to.
    if (configurada == IndiceSkin || enRecambio_) {
        if (SalirConError) SalirConError(Mensaje("m97") + " ..\\Graficos\\" + fichero);
        return;
    }
    // Read now, because the AplicarSkin call below replaces IniSkin.
    const std::string nombre = IniSkin ? IniSkin->ReadString("Datos", "Nombre", "Formula 1") : std::string();
    if (Avisos) Avisos->MostrarMensaje(Mensaje("m342") + " " + nombre, "", Boton(1), "");
    const int f1 = IndiceDeSkin(ListaSkins, kSkinPorDefecto);
    IndiceSkin = static_cast<int16_t>(f1 < 0 ? 0 : f1);
    // Stops endless recursion: a failing "f1" does not update the configuration, so without the
    // flag the test above could keep choosing the fallback.
    enRecambio_ = true;
    AplicarSkin(false);
    enRecambio_ = false;
}
