// Editing the profile on display on the players page: the car picture by
// type, brand, model and author, the pit crew, the flag and country, the
// six saved configurations, the search labels and the bot set.
#include <algorithm>
#include <string>

#include "engine/comun/textos.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "menus/reglas_paginas.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/edits.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// Position of a value in a list, ignoring case, or -1 when it is absent.
int Indice(const std::vector<std::string>& lista, const std::string& valor) {
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const std::string& x) { return rtl::SameText(x, valor); });
    return it == lista.end() ? -1 : static_cast<int>(it - lista.begin());
}

// Guards the editing methods: without a car, a driver name and loaded catalogues they return
// before using any of them.
bool ConPerfil(const TF_Principal& f) { return f.CocheJugador && !f.CocheJugador->Nombre.empty() && f.CatalogosMenus; }

// Common end of the picture edits: saves the pictures, marks the identity as changed and redraws
// the profile. Callers must set the new names on the car first.
void ImagenesEscritas(TF_Principal& f) {
    GrabarImagenesPerfil(*f.CocheJugador, ContextoPaginas(f));
    f.CocheJugador->Perfil.CambiosIdentidad = true;
    f.MostrarPerfil();
}

}  // namespace

// Steps one part of the car picture: 0 type, 1 brand, 2 model, anything else the author. The
// current parts are taken from the picture's file name. Changing a part rebuilds the lists below
// it, and the car takes the first picture of the resulting author list.
void TF_Principal::CambiarImagenCoche(int parte, int paso) {
    if (!ConPerfil(*this)) return;
    Catalogos& cat = *CatalogosMenus;
    const std::string& imagen = CocheJugador->ImagenCoche;
    std::string tipo = ParteTipo(imagen), marca = ParteMarca(imagen), modelo = ParteModelo(imagen);
    switch (parte) {
        case 0: {
            // A negative position means there is no type to move to, so the car is left alone.
            const int i = PasoCiclico(Indice(cat.ListaTipos, tipo), static_cast<int>(cat.ListaTipos.size()), paso);
            if (i < 0) return;
            tipo = cat.ListaTipos[static_cast<size_t>(i)];
            // Each list depends on the choice above it, so they are filled from brand down to
            // author, taking the first entry at each level. An empty level ends the change with
            // the picture untouched.
            ListarMarcas(cat, tipo);
            if (cat.ListaMarcas.empty()) return;
            ListarModelos(cat, tipo, cat.ListaMarcas.front());
            if (cat.ListaModelos.empty()) return;
            ListarAutores(cat, tipo, cat.ListaMarcas.front(), cat.ListaModelos.front());
            break;
        }
        case 1: {
            // The shared lists may still describe another picture, so they are refilled from this
            // car's own type before its brand is looked up.
            ListarMarcas(cat, tipo);
            const int actual = Indice(cat.ListaMarcas, marca);
            if (Indice(cat.ListaTipos, tipo) < 0 || actual < 0) return;
            marca = cat.ListaMarcas[static_cast<size_t>(PasoCiclico(actual, static_cast<int>(cat.ListaMarcas.size()), paso))];
            ListarModelos(cat, tipo, marca);
            if (cat.ListaModelos.empty()) return;
            ListarAutores(cat, tipo, marca, cat.ListaModelos.front());
            break;
        }
        case 2: {
            ListarMarcas(cat, tipo);
            ListarModelos(cat, tipo, marca);
            const int actual = Indice(cat.ListaModelos, modelo);
            // A step needs a known starting point, so a picture whose type, brand or model is not
            // in the catalogues is not changed.
            if (Indice(cat.ListaTipos, tipo) < 0 || Indice(cat.ListaMarcas, marca) < 0 || actual < 0) return;
            modelo = cat.ListaModelos[static_cast<size_t>(PasoCiclico(actual, static_cast<int>(cat.ListaModelos.size()), paso))];
            ListarAutores(cat, tipo, marca, modelo);
            break;
        }
        default: {
            ListarAutores(cat, tipo, marca, modelo);
            // The author list holds whole picture file names, so the full name is searched, not
            // just its author part. This case saves and returns by itself, because the shared
            // ending would put back the first author.
            const int actual = Indice(cat.ListaAutores, imagen);
            if (actual < 0) return;
            const int i = PasoCiclico(actual, static_cast<int>(cat.ListaAutores.size()), paso);
            CocheJugador->ImagenCoche = cat.ListaAutores[static_cast<size_t>(i)];
            ImagenesEscritas(*this);
            return;
        }
    }
    if (cat.ListaAutores.empty()) return;
    CocheJugador->ImagenCoche = cat.ListaAutores.front();
    ImagenesEscritas(*this);
}

void TF_Principal::CambiarMecanicos(int paso) {
    if (!ConPerfil(*this)) return;
    const auto& lista = CatalogosMenus->ListaMecanicos;
    // A crew picture that is not listed counts as position 0, so the step starts from the first
    // entry.
    const int i = std::max(0, Indice(lista, CocheJugador->ImagenMecanicos));
    if (lista.empty()) return;
    CocheJugador->ImagenMecanicos = lista[static_cast<size_t>(PasoCiclico(i, static_cast<int>(lista.size()), paso))];
    ImagenesEscritas(*this);
}

void TF_Principal::CambiarBandera(int paso) {
    if (!ConPerfil(*this)) return;
    const auto& lista = CatalogosMenus->ListaPaises;
    const int i = PasoCiclico(Indice(lista, CocheJugador->Pais), static_cast<int>(lista.size()), paso);
    // Nothing is saved or redrawn when no country can be chosen.
    if (i < 0) return;
    CocheJugador->Pais = lista[static_cast<size_t>(i)];
    CocheJugador->Perfil.CambiosIdentidad = true;
    MostrarPerfil();
}

void TF_Principal::te_PaisJugadorExit() {
    auto* e = Find<TCustomEdit>("te_PaisJugador");
    if (!e || !ConPerfil(*this)) return;
    const std::string pais = rtl::LowerCase(e->Text());
    // The typed code is lowercased, and one that is not in the country list is stored as "xx".
    CocheJugador->Pais = Indice(CatalogosMenus->ListaPaises, pais) >= 0 ? pais : "xx";
    CocheJugador->Perfil.CambiosIdentidad = true;
    MostrarPerfil();
}

// Loads one of the six saved configurations over the current identity, after a confirmation. Slots
// are numbered from 1, so n = 6 reads index 5.
void TF_Principal::i_PerfGuardadoClick(int n) {
    if (!ConPerfil(*this) || n < 1 || n > 6) return;
    const ConfiguracionGuardada g = CocheJugador->Perfil.Guardadas[static_cast<size_t>(n - 1)];
    // A slot without a car picture counts as unused, so the question is not even asked.
    if (g.ImagenCoche.empty()) return;
    if (MostrarMensaje(Mensaje("m269"), Boton(3), "", Boton(4)) != 1) return;
    TCoche& c = *CocheJugador;
    c.ImagenCoche = g.ImagenCoche;
    c.ImagenMecanicos = g.ImagenMecanicos;
    c.Pais = g.Pais;
    c.Escuderia = g.Escuderia;
    c.Siglas = g.Siglas;
    c.Numero = g.Numero;
    c.Neumaticos = g.Neumaticos;
    Catalogos& cat = *CatalogosMenus;
    // The brand, model and author lists are rebuilt for the restored picture, so that later steps
    // and searches start from it.
    ListarMarcas(cat, ParteTipo(c.ImagenCoche));
    ListarModelos(cat, ParteTipo(c.ImagenCoche), ParteMarca(c.ImagenCoche));
    ListarAutores(cat, ParteTipo(c.ImagenCoche), ParteMarca(c.ImagenCoche), ParteModelo(c.ImagenCoche));
    ImagenesEscritas(*this);
}

// The reverse of loading: copies the current identity into slot n and saves that slot. It does not
// ask before replacing what was there.
void TF_Principal::GuardarEnPerfilGuardado(int n) {
    if (!ConPerfil(*this) || n < 1 || n > 6) return;
    TCoche& c = *CocheJugador;
    ConfiguracionGuardada& g = c.Perfil.Guardadas[static_cast<size_t>(n - 1)];
    g.ImagenCoche = c.ImagenCoche;
    g.ImagenMecanicos = c.ImagenMecanicos;
    g.Pais = c.Pais;
    g.Escuderia = c.Escuderia;
    g.Siglas = c.Siglas;
    g.Numero = c.Numero;
    g.Neumaticos = c.Neumaticos;
    // The slot's title comes from its edit box; if the box does not exist, the previous title is
    // kept.
    if (auto* e = Find<TCustomEdit>("ts_NombrePerfil" + std::to_string(n))) g.NombrePerfil = e->Text();
    GrabarPerfilGuardado(c, n, ContextoPaginas(*this));
    MostrarPerfil();
}

void TF_Principal::l_BusquedaClick(TObject* sender) {
    auto* elegida = dynamic_cast<TLabel*>(sender);
    if (!elegida) return;
    // The state is read before all five labels are cleared. An opaque label is the one chosen for
    // searching, so clicking it again reads false here and ends up transparent, leaving none
    // chosen.
    const bool eraTransparente = elegida->Transparent();
    for (const char* n : {"l_tipo_coche", "l_marca_coche", "l_modelo_coche", "l_autor_coche", "l_mecanico"})
        if (auto* l = Find<TLabel>(n)) l->SetTransparent(true);
    elegida->SetTransparent(!eraTransparente);
}

void TF_Principal::CambiarCategoriaBots(int paso) {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    const int total = static_cast<int>(cat.ListaCategoriasBots.size());
    if (total == 0) return;
    // Unlike the picture arrows, this stops at the ends: with three sets and position 2, a step of
    // 1 stays at 2.
    cat.CategoriaBotsActual = std::clamp(cat.CategoriaBotsActual + paso, 0, total - 1);
    // The chosen bots belong to the old set, so they are dropped before the new one is loaded.
    cat.BotsElegidos.clear();
    CargarBots(cat, ContextoPaginas(*this));
    // An empty name makes ConPerfil fail, which blocks profile editing until a driver is loaded
    // again.
    if (CochePerfil) CochePerfil->Nombre.clear();
    CocheJugador = CochePerfil;
    MostrarPerfil();
    OcultarEspera();
}

// Looks up the search text in the list of whichever label is opaque and puts the first match on
// the car. A match on model, brand or type also refills the lists below it, because the car needs
// a complete picture name.
void TF_Principal::BuscarEnPerfil() {
    if (!ConPerfil(*this)) return;
    Catalogos& cat = *CatalogosMenus;
    TCoche& c = *CocheJugador;
    auto opaca = [this](const char* n) {
        auto* l = Find<TLabel>(n);
        return l && !l->Transparent();
    };
    auto caption = [this](const char* n) {
        auto* l = Find<TLabel>(n);
        return l ? l->Caption() : std::string();
    };
    bool elegido = false;
    if (opaca("l_mecanico")) {
        const int i = PrimeraCoincidencia(cat.ListaMecanicos, TextoBusqueda);
        if (i >= 0) c.ImagenMecanicos = cat.ListaMecanicos[static_cast<size_t>(i)], elegido = true;
    }
    if (opaca("l_autor_coche")) {
        // The authors are extracted in list order, so the index found here also points at the
        // right picture file.
        std::vector<std::string> autores;
        for (const std::string& f : cat.ListaAutores) autores.push_back(ParteAutor(f));
        const int i = PrimeraCoincidencia(autores, TextoBusqueda);
        if (i >= 0) c.ImagenCoche = cat.ListaAutores[static_cast<size_t>(i)], elegido = true;
    }
    if (opaca("l_modelo_coche")) {
        const int i = PrimeraCoincidencia(cat.ListaModelos, TextoBusqueda);
        if (i >= 0) {
            // Type and brand come from the captions on the page, so the models found are combined
            // with what the user sees there.
            ListarAutores(cat, caption("l_tipo_coche"), caption("l_marca_coche"), cat.ListaModelos[static_cast<size_t>(i)]);
            if (!cat.ListaAutores.empty()) c.ImagenCoche = cat.ListaAutores.front(), elegido = true;
        }
    }
    if (opaca("l_marca_coche")) {
        const int i = PrimeraCoincidencia(cat.ListaMarcas, TextoBusqueda);
        if (i >= 0) {
            const std::string tipo = caption("l_tipo_coche"), marca = cat.ListaMarcas[static_cast<size_t>(i)];
            ListarModelos(cat, tipo, marca);
            // The author list is refilled only when a model exists, since front on an empty list
            // is not allowed.
            if (!cat.ListaModelos.empty()) ListarAutores(cat, tipo, marca, cat.ListaModelos.front());
            if (!cat.ListaModelos.empty() && !cat.ListaAutores.empty()) c.ImagenCoche = cat.ListaAutores.front(), elegido = true;
        }
    }
    if (opaca("l_tipo_coche")) {
        const int i = PrimeraCoincidencia(cat.ListaTipos, TextoBusqueda);
        if (i >= 0) {
            const std::string tipo = cat.ListaTipos[static_cast<size_t>(i)];
            ListarMarcas(cat, tipo);
            if (!cat.ListaMarcas.empty()) ListarModelos(cat, tipo, cat.ListaMarcas.front());
            if (!cat.ListaMarcas.empty() && !cat.ListaModelos.empty())
                ListarAutores(cat, tipo, cat.ListaMarcas.front(), cat.ListaModelos.front());
            // All three lists must have an entry before the first picture is taken; otherwise the
            // author list could still belong to an earlier type.
            if (!cat.ListaMarcas.empty() && !cat.ListaModelos.empty() && !cat.ListaAutores.empty())
                c.ImagenCoche = cat.ListaAutores.front(), elegido = true;
        }
    }
    // Saving and redrawing happen once, and only after a match; a failed search leaves the car as
    // it was.
    if (elegido) ImagenesEscritas(*this);
}
