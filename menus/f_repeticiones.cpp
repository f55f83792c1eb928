#include "shell/f_repeticiones.h"

#include "lang/textos_idioma.h"
#include "shell/dialogo_menu.h"
#include "shell/mensaje.h"

using namespace plat;

namespace {
const char* const kColumnas[6] = {"circuito", "jugador", "numjug", "fecha", "fichero", "longitud"};
const int kX[6] = {16, 190, 300, 385, 535, 712};
constexpr int kAncho = 800, kAlto = 540, kPrimeraY = 56, kPaso = 19;

std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TColor ColorDe(ColorFilaRepeticion c) {
    switch (c) {
        case ColorFilaRepeticion::Rojo: return clRed;
        case ColorFilaRepeticion::Blanco: return clWhite;
        case ColorFilaRepeticion::Plata: return clSilver;
        case ColorFilaRepeticion::Gris: return clGray;
    }
    return clGray;
}
}  // namespace

TF_Repeticiones::TF_Repeticiones(TComponent* owner) : TForm(owner) {
    SetName("F_Repeticiones");
    Shape1 = dialogo::Preparar(this, kAncho, kAlto);
    dialogo::Etiqueta(this, "l_titulo", "repeticiones", 16, 8, -16);
    const char* const titulos[6] = {"circuito", "jugador", "jugadores", "fecha", "fichero", "duracion"};
    for (int c = 0; c < 6; ++c) {
        TLabel* t = dialogo::Etiqueta(this, std::string("l_t") + kColumnas[c], titulos[c], kX[c], 36);
        t->OnMouseEnter = [t](TObject*) { t->Font().Color = clRed, t->Invalidate(); };
        t->OnMouseLeave = [t](TObject*) { t->Font().Color = clWhite, t->Invalidate(); };
        t->OnClick = [this, c](TObject*) { OrdenarPor(static_cast<ColumnaRepeticion>(c)); };
        Titulos[c] = t;
    }
    for (int fila = 1; fila <= FilasRepeticiones; ++fila)
        for (int c = 0; c < 6; ++c) {
            TLabel* l = dialogo::Etiqueta(this, std::string("l_") + kColumnas[c] + DosCifras(fila), "",
                                          kX[c], kPrimeraY + (fila - 1) * kPaso);
            l->OnClick = [this](TObject* s) { RepeticionClick(s); };
            l->OnDblClick = [this](TObject* s) {
                RepeticionClick(s);
                sb_CargarClick();
            };
        }
    ib_Arriba = dialogo::Boton(this, "ib_Arriba", "^", kAncho - 30, kPrimeraY, 22, 22);
    ib_Abajo = dialogo::Boton(this, "ib_Abajo", "v", kAncho - 30, kPrimeraY + 22 * kPaso - 4, 22, 22);
    ib_Arriba->OnClick = [this](TObject*) { ib_ArribaClick(); };
    ib_Abajo->OnClick = [this](TObject*) { ib_AbajoClick(); };
    sb_Cargar = dialogo::Boton(this, "sb_Cargar", "cargar", kAncho - 330, kAlto - 36);
    sb_Borrar = dialogo::Boton(this, "sb_Borrar", "borrar", kAncho - 220, kAlto - 36);
    sb_Salir = dialogo::Boton(this, "sb_Salir", "salir", kAncho - 110, kAlto - 36);
    sb_Cargar->OnClick = [this](TObject*) { sb_CargarClick(); };
    sb_Borrar->OnClick = [this](TObject*) { sb_BorrarClick(); };
    sb_Salir->OnClick = [this](TObject*) { sb_SalirClick(); };
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, uint16_t& k, TShiftState) { FormKeyDown(k); };
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

const BaseFolder& TF_Repeticiones::Carpeta() const { return Base ? *Base : plat::Base(); }

void TF_Repeticiones::FormShow() {
    dialogo::AlMostrar(this);
    Datos.Mostrar();
    MostrarRepeticiones();
}

void TF_Repeticiones::MostrarRepeticiones() {
    for (int fila = 1; fila <= FilasRepeticiones; ++fila) {
        const auto i = Datos.IndiceFila(fila);
        const FilaRepeticion f = Datos.Fila(fila);
        const std::string* textos[6] = {&f.Circuito, &f.Jugador, &f.NumeroJugadores, &f.Fecha, &f.Fichero, &f.Longitud};
        for (int c = 0; c < 6; ++c) {
            auto* l = Find<TLabel>(std::string("l_") + kColumnas[c] + DosCifras(fila));
            l->SetVisible(i.has_value());
            l->SetCaption(*textos[c]);
            l->Font().Color = ColorDe(f.Color);
            l->Invalidate();
        }
    }
}

void TF_Repeticiones::FormKeyDown(uint16_t& tecla) {
    if (tecla != 38 && tecla != 40) return;
    Datos.Tecla(tecla);
    MostrarRepeticiones();
}

void TF_Repeticiones::sb_CargarClick() {
    if (Datos.Elegida()) SetModalResult(1);
}

void TF_Repeticiones::sb_BorrarClick() {
    if (!Datos.Elegida()) return;
    if (MostrarMensaje(Mensaje("m185"), Boton(3), "", Boton(4)) != 1) return;
    Datos.BorrarElegida(Carpeta());
    MostrarRepeticiones();
}

void TF_Repeticiones::RepeticionClick(TObject* etiqueta) {
    const auto* l = dynamic_cast<TComponent*>(etiqueta);
    if (!l || l->Name().size() < 2) return;
    const std::string n = l->Name().substr(l->Name().size() - 2);
    Datos.ClickFila(std::stoi(n));
    MostrarRepeticiones();
}

void TF_Repeticiones::ib_ArribaClick() {
    Datos.Arriba();
    MostrarRepeticiones();
}

void TF_Repeticiones::ib_AbajoClick() {
    Datos.Abajo();
    MostrarRepeticiones();
}

void TF_Repeticiones::OrdenarPor(ColumnaRepeticion columna) {
    Datos.Ordenar(columna);
    MostrarRepeticiones();
}

std::unique_ptr<TRepeticiones> ElegirRepeticion(const std::vector<std::string>& circuitos) {
    if (!F_Repeticiones) return nullptr;
    TF_Repeticiones& f = *F_Repeticiones;
    const BaseFolder& base = f.Base ? *f.Base : plat::Base();
    const auto invalidas = f.Datos.Cargar(base, circuitos);
    if (!invalidas.empty()) {
        const std::string texto = Mensaje("m9a") + std::to_string(invalidas.size()) + " " + Mensaje("m9f") + "\r" +
                                  Mensaje("m9c");
        if (MostrarMensaje(texto, Boton(3), "", Boton(4)) == 1)
            for (const auto& fichero : invalidas) base.DeleteFile(fichero);
    }
    const int resultado = f.ShowModal();
    std::unique_ptr<TRepeticiones> elegida = resultado == 1 ? f.Datos.Tomar() : nullptr;
    f.Datos.Lista.clear();
    if (!elegida) return nullptr;
    if (!elegida->CircuitoDisponible) {
        MostrarMensaje(Mensaje("m186"), Boton(1), "", "");
        return nullptr;
    }
    if (!elegida->CircuitoCoincide) {
        MostrarMensaje(Mensaje("m187"), Boton(1), "", "");
        return nullptr;
    }
    return elegida;
}
