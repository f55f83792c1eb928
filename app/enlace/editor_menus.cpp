#include "app/enlace/editor_menus.h"

#include "editor/abrir_editor.h"
#include "platform/core/paths.h"
#include "platform/forms/forms.h"
#include "shell/principal.h"

void EnlazarEditor(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.AbrirEditorCircuitos = [forma] {
        // The tool window, made the first time and kept (hidden) for the next opening.
        auto* herramientas = forma->Find<plat::TForm>("F_ControlesCrearCircuito");
        if (!herramientas) {
            herramientas = new plat::TForm(forma);
            herramientas->SetName("F_ControlesCrearCircuito");
            herramientas->SetBorderStyle(plat::bsNone);
            herramientas->SetBounds(700, 0, 300, 320);
        }
        TAperturaEditor apertura;
        apertura.Entorno.Base = plat::Base();
        if (forma->IniConfiguracion)
            apertura.LimiteJugadores = forma->IniConfiguracion->ReadInteger("Configuracion", "LimiteJugadores", 32);
        apertura.AnchoPantalla = forma->ClientWidth();
        apertura.AltoPantalla = forma->ClientHeight();
        apertura.ReconstruirCatalogo = [forma] {
            if (forma->Acciones.CargarCatalogos) forma->Acciones.CargarCatalogos();
        };
        if (forma->CocheJugador && !forma->CocheJugador->Nombre.empty())
            apertura.NombreJugador = forma->CocheJugador->Nombre;
        AbrirEditorCircuitos(*herramientas, apertura);
    };
}
