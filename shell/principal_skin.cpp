// The main form's skin graphics: the race pictures and fonts, the menu
// pictures and colours, and the race-screen layout, wired to the skin file
// holder and the display.
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

void TF_Principal::PrepararGraficosSkin() {
    if (DXImageList.Count() == 0) CrearListaImagenes(DXImageList);
    GraficosCarrera = std::make_unique<TGraficosCarrera>(plat::Base(), DXImageList);
    GraficosCarrera->SalirConError = [](const std::string& texto) { ::SalirConError(texto); };
    GraficosMenu = std::make_unique<TGraficosMenu>(plat::Base());
    Skin->CargarGraficos = [this](bool primera, std::string& fichero) {
        const plat::IniFile& skin = *Skin->IniSkin;
        if (primera && Pantalla) {
            SetClientWidth(Pantalla->AnchoMenus);
            SetClientHeight(Pantalla->AltoMenus);
        }
        switch (GraficosCarrera->Cargar(skin, fichero)) {
            case ResultadoCarga::Fatal: fichero.clear(); return false;
            case ResultadoCarga::Recambio: return false;
            case ResultadoCarga::Cargada: break;
        }
        std::vector<plat::TComponent*> formas = {this};
        for (const char* dialogo : {"F_CrearPartida", "F_Estrategia", "F_Prevision"})
            if (plat::TForm* f = plat::Screen->FindForm(dialogo)) formas.push_back(f);
        Chat = AplicarColoresMenu(skin, formas);
        plat::Application->ProcessMessages();
        // A menu picture that cannot be read takes the same way back to
        // "f1" as a dashboard picture, instead of escaping the start-up.
        GraficosMenu->Formas = formas;
        GraficosMenu->ServidorDedicado = EsServidorDedicado;
        GraficosMenu->NumeroSkins = static_cast<int>(Skin->ListaSkins.size());
        return GraficosMenu->Cargar(skin, fichero);
    };
    if (Pantalla) Pantalla->CalcularDisposicion = [this] { CalcularDisenoOSD(); };
}

void TF_Principal::CalcularDisenoOSD() {
    if (!Skin || !Skin->IniSkin || !Pantalla) return;
    SuperficieOSD s;
    s.Ancho = Pantalla->DXDraw.Width();
    s.Alto = Pantalla->DXDraw.Height();
    s.EscalaX = Pantalla->EscalaX;
    s.EscalaY = Pantalla->EscalaY;
    if (plat::ImageItem* mapa = DXImageList.Find("Mapa")) {
        s.AnchoMapa = mapa->Picture().Width();
        s.AltoMapa = mapa->Picture().Height();
    }
    s.Rpm2Activo = GraficosCarrera && GraficosCarrera->Rpm2Activo;
    LeerDisenoOSD(*Skin->IniSkin, s, Diseno);
}
