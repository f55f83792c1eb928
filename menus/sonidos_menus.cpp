/*
 * Reads the configured volumes, lists the wave files offered for five sound folders and loads a
 * fixed table of cues into the main wave list. CargarSonidos reads the volumes first because the
 * general one scales each cue, then hands the cues one by one to CargarSonido. A dedicated server
 * gets the volumes alone: its lists and its wave list stay untouched.
 */
#include "menus/sonidos_menus.h"

#include "menus/catalogos_comun.h"
#include "menus/textos_menus.h"

// Each field's initial value goes in as the default of its own key, so a key missing from the
// configuration leaves the value VolumenesSonido starts with.
VolumenesSonido LeerVolumenes(const ConfiguracionCatalogos& cfg) {
    VolumenesSonido v;
    auto leer = [&](const char* clave, int& campo) { campo = NumeroDecimal(cfg.Leer("Volumen", clave, std::to_string(campo))); };
    leer("General", v.General);
    leer("Motor", v.Motor);
    leer("MotorRemotos", v.MotorRemotos);
    leer("Derrape", v.Derrape);
    leer("Golpe", v.Golpe);
    leer("Hierba", v.Hierba);
    leer("Arena", v.Arena);
    leer("Piano", v.Piano);
    leer("Lluvia", v.Lluvia);
    leer("Reducir", v.Reducir);
    leer("Marchas", v.Marchas);
    return v;
}

void CargarSonido(ListaEfectos& lista, const ContextoMenus& ctx, const std::string& cue, const std::string& fichero,
                  bool bucle, int volumen, int general, const std::string& defecto,
                  const std::function<void(const std::string&)>& salir) {
    if (ctx.ServidorDedicado) return;
    // The name comes from the configuration, so it must be a bare name before it is joined to the
    // folder. The default is not looked for here: if it is missing too, the load below fails and
    // reports its path.
    const std::string elegido =
        plat::IsBareName(fichero) && ctx.Carpeta().FileExists("Sonidos/" + fichero) ? fichero : defecto;
    // With an empty `salir` a failed load passes silently.
    if (!lista.Cargar(cue, "Sonidos/" + elegido, bucle, 25, VolumenCentesimas(volumen, general)) && salir)
        salir(TextosMenus().NoSeEncuentra + " ..\\Sonidos\\" + elegido);
}

VolumenesSonido CargarSonidos(Catalogos& cat, ListaEfectos& lista, const ContextoMenus& ctx,
                              const ConfiguracionCatalogos& cfg, const std::function<void(const std::string&)>& salir) {
    const VolumenesSonido v = LeerVolumenes(cfg);
    if (ctx.ServidorDedicado) return v;
    const char* const carpetas[5] = {"Motor", "Derrape", "Golpe", "Hierba", "Arena"};
    for (int i = 0; i < 5; ++i) {
        // Cleared first, so a second call does not list each file twice. The index follows the
        // order of `carpetas`, which must match that of ListasSonidos.
        cat.ListasSonidos[i].clear();
        for (const std::string& f : ctx.Carpeta().ListFiles(std::string("Sonidos/") + carpetas[i], "*.wav"))
            cat.ListasSonidos[i].push_back(Minusculas(f));
    }
    auto volumen = [&](const char* clave, int def) { return NumeroDecimal(cfg.Leer("Volumen", clave, std::to_string(def))); };
    struct Cue {
        const char* nombre;
        bool bucle;
        const char* clave;
        int def;
    };
    // `clave` names the volume key, which several cues may share: JugadorEntra and JugadorSale
    // follow Chat, and FinTiempo follows Sirena.
    const Cue cues[] = {
        {"Sirena", false, "Sirena", 80},         {"Chat", false, "Chat", 88},
        {"Error", false, "Error", 80},           {"JugadorEntra", false, "Chat", 88},
        {"JugadorSale", false, "Chat", 88},      {"PasoPorMeta", false, "PasoPorMeta", 80},
        {"EnBox", false, "EnBox", 80},           {"MotorRemotos", false, "MotorRemotos", 80},
        {"LluviaAmbiente", true, "Lluvia", 95},  {"Ambiente", true, "PasoPorMeta", 80},
        {"FinTiempo", false, "Sirena", 80},
    };
    for (const Cue& c : cues) {
        const std::string defecto = std::string(c.nombre) + ".wav";
        CargarSonido(lista, ctx, c.nombre, cfg.Leer("Sonidos", c.nombre, defecto), c.bucle, volumen(c.clave, c.def),
                     v.General, defecto, salir);
    }
    return v;
}
