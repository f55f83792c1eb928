#pragma once
// The garage page on a form of its own: a session with cars made in their
// own sprite engine, and a program around it that records what it is asked.
#include <memory>
#include <string>
#include <vector>

#include "engine/comun/colores.h"
#include "menus/pagina_box.h"
#include "platform/forms/comctrls.h"
#include "tests/menus/coche_menus.h"
#include "tests/menus/dialogo_fixture.h"

class EntornoGrabado : public EntornoBox {
public:
    // The defaults describe a host playing off the network; a client test has to set red to true
    // and servidor to false.
    bool red = false, servidor = true, master = false, votos = false;
    int32_t idServidor = -1, idMaster = -1, idReserva = -1;
    std::vector<int> pings = std::vector<int>(10, 0);
    std::vector<std::string> registro, subtramas, mensajes;
    int respuesta = 1;
    bool SesionRed() const override { return red; }
    bool EsServidor() const override { return servidor; }
    bool EsMaster() const override { return master; }
    bool PartidaPorVotos() const override { return votos; }
    int32_t IdServidor() const override { return idServidor; }
    int32_t IdMaster() const override { return idMaster; }
    int32_t IdReserva() const override { return idReserva; }
    // Ids 0 to 9 have a ping. Any other id, the default -1 of the id fields included, makes at()
    // throw.
    int Ping(int32_t id) const override { return pings.at(id); }
    void EnviarOpcionesPartida() override { registro.push_back("103"); }
    void EnviarSubtrama(const std::string& s, bool inmediata) override {
        // One call leaves two traces: the content in subtramas and only the way of sending in
        // registro, "enviar" for immediate and "lote" otherwise.
        subtramas.push_back(s);
        registro.push_back(inmediata ? "enviar" : "lote");
    }
    void QuitarJugador(int16_t id, char motivo) override {
        // The reason follows the id without a blank: id 3 with reason 'x' gives "quitar 3x".
        registro.push_back("quitar " + std::to_string(id) + motivo);
    }
    void PublicarPartida() override { registro.push_back("publicar"); }
    int Mensaje(const std::string& t, const std::string&, const std::string&, const std::string&) override {
        // Only the first text is kept, and the answer is whatever respuesta holds, so a test sets
        // that field before the click that asks.
        mensajes.push_back(t);
        return respuesta;
    }
    void AbrirSubMenu(TCoche& c) override { registro.push_back("submenu " + c.Nombre); }
    void AbrirEnlace(const std::string& d) override { registro.push_back("abrir " + d); }
    void GrabarSetUpCircuito(TCoche& c) override { registro.push_back("grabar " + c.Nombre); }
    void CargarRecordsCircuito(TCoche& c) override { registro.push_back("records " + c.Nombre); }
    std::array<double, 4> DesgasteCompuesto(const TCoche&, int compuesto) override {
        // The values differ by compound and between the first and second pair: compound 2 gives 3,
        // 3, 4, 4.
        return {1.0 + compuesto, 1.0 + compuesto, 2.0 + compuesto, 2.0 + compuesto};
    }
    std::string TextoTiempoParrilla(int p) override { return "t" + std::to_string(p); }
    std::string TextoDiferenciaAnterior(int p) override { return "d" + std::to_string(p); }
};

class SesionBoxPrueba : public SesionCarrera {
public:
    std::vector<std::string> chat;
    void AgregarLineaChat(const std::string& r, const std::string& t) override { chat.push_back(r + ": " + t); }
};

class BoxTest : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        forma = new plat::TForm(nullptr);
        forma->SetName("F_Box");
        forma->SetClientWidth(1024);
        forma->SetClientHeight(700);
        forma->SetColor(plat::clBlack);
        CrearDegradado({0x008000, 0x00FFFF, 0x0000FF}, rampa);
        box = std::make_unique<TPaginaBox>(*forma, *forma, sesion, opciones, entorno);
        // The page gets the address of the fixture's array and not a copy, so rampa has to stay
        // alive as long as the page uses it.
        box->ColoresRank = &rampa;
    }
    void TearDown() override {
        // The page goes before the cars and the form it was given.
        box.reset();
        // The session's list holds these same pointers, so the cars are deleted through coches
        // alone.
        for (TCoche* c : coches) delete c;
        delete forma;
        DialogosMenusTest::TearDown();
    }
    TCoche* Coche(const std::string& nombre, bool local = false, bool bot = false, int equipo = 0) {
        // The two flags change places here: this method takes local before bot, mundo.Coche takes
        // bot before local. The number is taken before the car is stored, so the first car gets 1,
        // the same as its grid place below.
        TCoche* c = mundo.Coche(nombre, bot, local, static_cast<int>(coches.size()) + 1);
        c->IDEquipo = equipo;
        c->EstadoRedCoche = RedConduciendo;
        c->NumeroParrilla = static_cast<int16_t>(coches.size() + 1);
        coches.push_back(c);
        sesion.ListaCoches.push_back(c);
        return c;
    }
    void Coches(int n) {
        // Names start again at piloto1 on each call, while grid places go on from the cars already
        // made: after one earlier car, piloto1 starts second.
        for (int i = 0; i < n; ++i) Coche("piloto" + std::to_string(i + 1));
    }
    plat::TLabel* L(const std::string& n) { return box->L(n); }
    MundoMenus mundo;
    plat::TForm* forma = nullptr;
    SesionBoxPrueba sesion;
    OpcionesCarrera opciones;
    EntornoGrabado entorno;
    std::array<int32_t, 256> rampa{};
    std::unique_ptr<TPaginaBox> box;
    std::vector<TCoche*> coches;
};
