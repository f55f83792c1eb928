#pragma once
// The player of the program-level tests: what a person does at the screen,
// as input events posted to the window layer, which the program's own loops
// dispatch as they dispatch SDL's events (a modal loop's included: the
// blocked, visible and enabled checks, focus, default and cancel buttons).
// Nothing here sets a modal result or presses a control from code.
//
// The program runs on a thread of its own and the test on its thread, in
// turns: only one of the two runs at any time (a turn passed under a
// mutex), so the program sees one thread as it would. Each action below
// posts its input and lets the program run until it waits for the player
// again: every posted event handled and, when that opened a modal form,
// that form's loop waiting for input. The test then goes on while the
// modal loop waits (EsperarModal, EnEspera say which form waits); its next
// input goes through that loop.
//
//   Pulsar(nombre)            a left click at the middle of the named control,
//                             in the top-most shown form that has it
//   PulsarEn(forma, nombre)   the same in the named form
//   Pulsar(control)           the same on a control the test holds
//   PulsarEnPunto(x, y)       a click at a point of the screen
//   MoverA(x, y), Arrastrar(x0, y0, x1, y1), Rueda(x, y, sentido),
//   PresionarEn(x, y), SoltarEn(x, y), DobleClicEn(x, y)
//   Tecla(vk, shift)          one key: down (with its character), up
//   BajarTecla(vk), SubirTecla(vk)  a key held down, and let go
//   Escribir(texto)           typed characters, as the keyboard gives them
//   EsperarModal(nombre)      waits (a generous bound, while the modal loops
//                             run) until the named form is shown modally and
//                             waits for input
//   EnEspera()                the modal form waiting now (nullptr: none)
//   TextoMensaje()            the text of the message box waiting now
//   EnPrograma(fn)            runs program code on the program's side (code
//                             that may show a modal form, the start-up)
//
// A message box shown while `cerrarMensajes` is on is read by the player
// (its text noted in the list given) and closed with Esc, or answered with
// a click on the button `respuestas` gives for its text; with it off the
// test answers every box itself. A modal form shown by code the test runs
// on its own thread cannot wait for the test: such a box is closed the
// same way, any other form fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/forms/forms.h"
#include "platform/input/vk.h"

namespace pruebas {

class Jugador {
public:
    // What a modal form may take to show up once the input that opens it is
    // given: generous, a loaded machine under the sanitizers included.
    static constexpr std::chrono::seconds kLimite{60};

    explicit Jugador(std::vector<std::string>* mensajes = nullptr) : mensajes_(mensajes) {}
    ~Jugador() { Terminar(); }
    Jugador(const Jugador&) = delete;
    Jugador& operator=(const Jugador&) = delete;

    bool cerrarMensajes = true;
    // Boxes the player reads and answers with a click on one of their
    // buttons (1 to 3) instead of Esc, by the beginning of their text.
    std::map<std::string, int> respuestas;

    // Takes the modal loops' waits (before the program starts).
    void Instalar() {
        plat::Application->OnModalWait = [this](plat::TForm& f) { EsperaModal(f); };
    }

    // Ends the modal runs still open (a test that failed half-way), stops
    // the program's thread and gives the waits back. A form still waiting
    // for an answer when the test ends is a fault of the test.
    void Terminar() {
        if (hilo_.joinable()) {
            if (esperando_ && !::testing::Test::HasFatalFailure())
                ADD_FAILURE() << esperando_->Name() << " still waits for an answer when the test ends";
            {
                std::unique_lock<std::mutex> l(m_);
                soltar_ = salir_ = true;
                plat::Application->Terminate();
                turno_ = Turno::Programa;
            }
            cv_.notify_all();
            hilo_.join();
            plat::Application->ResetTerminated();
            esperando_ = nullptr;
            // A program started again after this one finds the player ready.
            soltar_ = salir_ = false;
            turno_ = Turno::Prueba;
        }
        if (plat::Application->OnModalWait) plat::Application->OnModalWait = nullptr;
    }

    // ---- input ----

    void Pulsar(const std::string& nombre) {
        const plat::TControl* c = nullptr;
        const auto orden = plat::Screen->ZOrder();
        for (auto it = orden.rbegin(); it != orden.rend() && !c; ++it)
            if ((*it)->Visible()) c = Buscar(**it, nombre);
        if (!c) {
            ADD_FAILURE() << "no shown form shows a control named " << nombre << Estado();
            return;
        }
        Pulsar(*c);
    }
    void PulsarEn(const std::string& forma, const std::string& nombre) {
        plat::TForm* f = plat::Screen->FindForm(forma);
        const plat::TControl* c = f ? Buscar(*f, nombre) : nullptr;
        if (!c) {
            ADD_FAILURE() << forma << " shows no control named " << nombre << Estado();
            return;
        }
        Pulsar(*c);
    }
    void Pulsar(const plat::TControl& c, plat::TMouseButton boton = plat::mbLeft) {
        if (!c.Showing()) {
            ADD_FAILURE() << c.Name() << " is not on the screen: no one can click it" << Estado();
            return;
        }
        plat::Application->Paint();
        const plat::TPoint p = LejosDelUltimo(c);
        PulsarEnPunto(p.X, p.Y, boton);
    }
    void PulsarEnPunto(int x, int y, plat::TMouseButton boton = plat::mbLeft) {
        Poner({plat::TInputEvent::MouseMove, 0, 0, boton, x, y});
        Poner({plat::TInputEvent::MouseDown, 0, 0, boton, x, y});
        Poner({plat::TInputEvent::MouseUp, 0, 0, boton, x, y});
        ultimoClic_ = {x, y};
        ultimoTiempo_ = plat::GetTicks();
        Correr();
    }
    // ---- filling a dialog as a player does ----

    // An edit's text replaced: a click into it, all of it selected with
    // Home and Shift+End, deleted, the new text typed.
    void Rellenar(const plat::TCustomEdit& e, const std::string& texto) {
        Pulsar(e);
        Tecla(plat::VK_HOME);
        Tecla(plat::VK_END, plat::TShiftState(plat::ssShift));
        Tecla(plat::VK_DELETE);
        Escribir(texto);
    }
    // A check box (or a switch) clicked when it is not as wanted.
    template <class Casilla>
    void Marcar(const Casilla& c, bool marcada) {
        if (c.Checked() != marcada) Pulsar(c);
    }
    // A track bar brought to a position by keys once a click gave it the
    // focus: Home, then page steps and single steps.
    // A position beyond the bar's ends stops at the end, as the bar does.
    void Deslizar(const plat::TTrackBar& t, int posicion) {
        posicion = std::clamp(posicion, t.Min(), t.Max());
        Pulsar(t);
        Tecla(plat::VK_HOME);
        for (int n = 0; t.Position() < posicion && n < 1000; ++n)
            Tecla(t.PageSize > 0 && posicion - t.Position() >= t.PageSize ? plat::VK_NEXT : plat::VK_RIGHT);
        EXPECT_EQ(t.Position(), posicion) << t.Name();
    }
    // A list's entry chosen with the arrow keys after a click on it (a list
    // that dropped down is closed with Enter).
    void Elegir(const plat::TComboBox& c, int indice) {
        Pulsar(c);
        if (c.ItemIndex() < 0 && indice >= 0) Tecla(plat::VK_DOWN);
        for (int n = 0; c.ItemIndex() < indice && n < 1000; ++n) Tecla(plat::VK_DOWN);
        for (int n = 0; c.ItemIndex() > indice && n < 1000; ++n) Tecla(plat::VK_UP);
        if (c.DroppedDown()) Tecla(plat::VK_RETURN);
        EXPECT_EQ(c.ItemIndex(), indice) << c.Name();
    }

    // Two presses at one point within the double-click time.
    void DobleClicEn(int x, int y) {
        for (int i = 0; i < 2; ++i) {
            Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, x, y});
            Poner({plat::TInputEvent::MouseDown, 0, 0, plat::mbLeft, x, y});
            Poner({plat::TInputEvent::MouseUp, 0, 0, plat::mbLeft, x, y});
        }
        ultimoClic_ = {x, y};
        ultimoTiempo_ = plat::GetTicks();
        Correr();
    }
    // The left button pressed, or released, at a point (a press held).
    void PresionarEn(int x, int y) {
        Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, x, y});
        Poner({plat::TInputEvent::MouseDown, 0, 0, plat::mbLeft, x, y});
        Correr();
    }
    void SoltarEn(int x, int y) {
        Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, x, y});
        Poner({plat::TInputEvent::MouseUp, 0, 0, plat::mbLeft, x, y});
        Correr();
    }
    void MoverA(int x, int y) {
        Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, x, y});
        Correr();
    }
    // Pressed at one point, moved to the other, released there.
    void Arrastrar(int x0, int y0, int x1, int y1) {
        Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, x0, y0});
        Poner({plat::TInputEvent::MouseDown, 0, 0, plat::mbLeft, x0, y0});
        Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, x1, y1});
        Poner({plat::TInputEvent::MouseUp, 0, 0, plat::mbLeft, x1, y1});
        Correr();
    }
    // One notch of the wheel: +1 away from the user, -1 towards.
    void Rueda(int x, int y, int sentido) {
        Poner({plat::TInputEvent::MouseWheel, static_cast<uint16_t>(sentido > 0 ? 1 : 0), 0, plat::mbLeft, x, y});
        Correr();
    }
    // A key as the keyboard gives it: the modifiers down first, the key
    // down with its character (none with Ctrl or Alt), then all up.
    void Tecla(uint16_t vk, plat::TShiftState shift = {}) {
        PonerTecla(vk, Caracter(vk, shift), shift);
        Correr();
    }
    // A key held down, and let go (the pedals on the track).
    void BajarTecla(uint16_t vk) {
        Poner({plat::TInputEvent::KeyDown, vk, 0});
        Correr();
    }
    void SubirTecla(uint16_t vk) {
        Poner({plat::TInputEvent::KeyUp, vk});
        Correr();
    }
    void Escribir(const std::string& texto) {
        for (char ch : texto) {
            const auto u = static_cast<unsigned char>(ch);
            bool mayuscula = false;
            uint16_t vk = 0;
            if (u >= 'a' && u <= 'z') vk = static_cast<uint16_t>(u - 'a' + 'A');
            else if (u >= 'A' && u <= 'Z') vk = u, mayuscula = true;
            else if (u >= '0' && u <= '9') vk = u;
            else if (u == ' ') vk = plat::VK_SPACE;
            else if (u == '\r') vk = plat::VK_RETURN;
            else if (u == '\b') vk = plat::VK_BACK;
            PonerTecla(vk, ch, mayuscula ? plat::TShiftState(plat::ssShift) : plat::TShiftState());
        }
        Correr();
    }

    // ---- waiting ----

    ::testing::AssertionResult EsperarModal(const std::string& nombre, std::chrono::seconds limite = kLimite) {
        auto es = [nombre] {
            plat::TForm* f = plat::Application->ModalForm();
            return f && plat::SameName(f->Name(), nombre) && f->Visible();
        };
        if (esperando_ && es()) return ::testing::AssertionSuccess();
        if (esperando_) {
            hasta_ = es;
            limiteEspera_ = std::chrono::steady_clock::now() + limite;
            Correr();
            hasta_ = nullptr;
            if (esperando_ && es()) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << nombre << " is not shown modally" << Estado();
    }
    plat::TForm* EnEspera() const { return esperando_; }
    // The text of the message box that waits now (empty when none does).
    std::string TextoMensaje() const {
        if (!esperando_ || !esperando_->IsMessageBox()) return "";
        return Texto(*esperando_);
    }

    // Runs `fn` on the program's side, where it may show modal forms; returns
    // once the program waits for the player (fn done, or a modal form
    // waiting). An exception out of fn comes out here, or out of the action
    // during which fn ends.
    void EnPrograma(std::function<void()> fn) {
        orden_ = std::move(fn);
        Correr();
    }

private:
    enum class Turno { Prueba, Programa };

    static const plat::TControl* Buscar(const plat::TWinControl& w, const std::string& nombre) {
        for (int i = 0; i < w.ControlCount(); ++i) {
            const plat::TControl* c = w.Controls(i);
            if (plat::SameName(c->Name(), nombre) && c->Showing()) return c;
            if (auto* cw = dynamic_cast<const plat::TWinControl*>(c))
                if (const plat::TControl* r = Buscar(*cw, nombre)) return r;
        }
        return nullptr;
    }
    static std::string Texto(const plat::TForm& f) {
        for (const char* n : {"l_Texto", "Message"})
            if (auto* l = f.Find<plat::TLabel>(n)) return l->Caption();
        return "";
    }
    std::string Estado() const {
        if (!esperando_) return " (no modal form waits)";
        std::string r = " (" + esperando_->Name() + " waits";
        if (esperando_->IsMessageBox()) r += ": \"" + Texto(*esperando_) + "\"";
        return r + ")";
    }
    // The middle of the control; a few pixels off when the last click was
    // there a moment ago, as a second press is not a double click.
    plat::TPoint LejosDelUltimo(const plat::TControl& c) const {
        plat::TPoint p = c.ClientToScreen({c.ClientWidth() / 2, c.ClientHeight() / 2});
        const bool cerca = std::abs(p.X - ultimoClic_.X) <= 4 && std::abs(p.Y - ultimoClic_.Y) <= 4;
        if (!cerca || plat::GetTicks() - ultimoTiempo_ > 600) return p;
        const plat::TPoint izquierda = c.ClientToScreen({0, 0});
        if (p.X + 6 < izquierda.X + c.ClientWidth()) return {p.X + 6, p.Y};
        if (p.X - 6 >= izquierda.X) return {p.X - 6, p.Y};
        if (p.Y + 6 < izquierda.Y + c.ClientHeight()) return {p.X, p.Y + 6};
        plat::Delay(600);
        return p;
    }
    static char Caracter(uint16_t vk, plat::TShiftState shift) {
        if (shift.Contains(plat::ssAlt) || shift.Contains(plat::ssCtrl)) return 0;
        if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift.Contains(plat::ssShift) ? vk : vk - 'A' + 'a');
        if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
        switch (vk) {
            case plat::VK_SPACE: return ' ';
            case plat::VK_RETURN: return '\r';
            case plat::VK_BACK: return '\b';
            case plat::VK_TAB: return '\t';
            case plat::VK_ESCAPE: return 27;
            default: return 0;
        }
    }
    void PonerTecla(uint16_t vk, char ch, plat::TShiftState shift) {
        const std::pair<plat::TShiftFlag, uint16_t> modificadores[] = {
            {plat::ssShift, plat::VK_SHIFT}, {plat::ssCtrl, plat::VK_CONTROL}, {plat::ssAlt, plat::VK_MENU}};
        for (const auto& [bit, tecla] : modificadores)
            if (shift.Contains(bit)) Poner({plat::TInputEvent::KeyDown, tecla});
        Poner({plat::TInputEvent::KeyDown, vk, ch});
        if (vk) Poner({plat::TInputEvent::KeyUp, vk});
        for (const auto& [bit, tecla] : modificadores)
            if (shift.Contains(bit)) Poner({plat::TInputEvent::KeyUp, tecla});
    }
    static void Poner(const plat::TInputEvent& e) { plat::Application->PostEvent(e); }

    // ---- turns ----

    // The test's side: the program runs (what was posted, the order given,
    // the wait asked) until it waits for the player again.
    void Correr() {
        if (!hilo_.joinable()) {
            hilo_ = std::thread([this] { Programa(); });
        }
        if (!esperando_ && !orden_) {
            // At the top of the program: its pump takes what was posted.
            orden_ = [] {
                while (plat::Application->InputPending()) plat::Application->ProcessMessages();
                plat::Application->Paint();
            };
        }
        {
            std::unique_lock<std::mutex> l(m_);
            turno_ = Turno::Programa;
            cv_.notify_all();
            cv_.wait(l, [this] { return turno_ == Turno::Prueba; });
        }
        if (error_) {
            std::exception_ptr e = error_;
            error_ = nullptr;
            std::rethrow_exception(e);
        }
    }
    // The program's side: hands the turn to the test, and takes it back.
    void Ceder(plat::TForm* esperando) {
        std::unique_lock<std::mutex> l(m_);
        if (soltar_) return;
        esperando_ = esperando;
        turno_ = Turno::Prueba;
        cv_.notify_all();
        cv_.wait(l, [this] { return turno_ == Turno::Programa; });
    }
    // Runs the orders the test gives while the program waits at `donde`.
    void Atender(plat::TForm* donde) {
        while (orden_ && !soltar_) {
            std::function<void()> orden = std::move(orden_);
            orden_ = nullptr;
            esperando_ = nullptr;
            try {
                orden();
            } catch (...) {
                error_ = std::current_exception();
            }
            Ceder(donde);
        }
    }
    void Programa() {
        {
            std::unique_lock<std::mutex> l(m_);
            cv_.wait(l, [this] { return turno_ == Turno::Programa; });
        }
        programa_ = std::this_thread::get_id();
        while (!salir_) {
            if (orden_) Atender(nullptr);
            else Ceder(nullptr);
        }
        std::unique_lock<std::mutex> l(m_);
        turno_ = Turno::Prueba;
        cv_.notify_all();
    }
    // A modal loop's pass with nothing queued.
    void EsperaModal(plat::TForm& f) {
        if (soltar_) return;
        const bool enPrograma = std::this_thread::get_id() == programa_;
        if (f.IsMessageBox() && (cerrarMensajes || !enPrograma) && !(hasta_ && hasta_())) {
            if (cerradoEn_ == plat::Application->ModalRuns()) {
                ADD_FAILURE() << "the message box \"" << Texto(f) << "\" took its answer and stayed";
                plat::Application->Terminate();
                return;
            }
            const std::string texto = Texto(f);
            if (mensajes_) mensajes_->push_back(texto);
            cerradoEn_ = plat::Application->ModalRuns();
            const plat::TControl* boton = nullptr;
            for (const auto& [comienzo, numero] : respuestas)
                if (texto.rfind(comienzo, 0) == 0)
                    for (const char* prefijo : {"sb_Boton", "Button"})
                        if (!boton) boton = Buscar(f, prefijo + std::to_string(numero));
            if (!boton) {
                PonerTecla(plat::VK_ESCAPE, 27, {});
                return;
            }
            const plat::TPoint p = LejosDelUltimo(*boton);
            ultimoClic_ = p;
            ultimoTiempo_ = plat::GetTicks();
            Poner({plat::TInputEvent::MouseMove, 0, 0, plat::mbLeft, p.X, p.Y});
            Poner({plat::TInputEvent::MouseDown, 0, 0, plat::mbLeft, p.X, p.Y});
            Poner({plat::TInputEvent::MouseUp, 0, 0, plat::mbLeft, p.X, p.Y});
            return;
        }
        if (!enPrograma) {
            ADD_FAILURE() << f.Name() << " was shown modally by code the test ran on its own thread: "
                          << "reach it with the player's input or EnPrograma";
            plat::Application->Terminate();
            return;
        }
        if (hasta_ && !hasta_() && std::chrono::steady_clock::now() < limiteEspera_) return;
        Ceder(&f);
        Atender(&f);
    }

    std::vector<std::string>* mensajes_;
    std::mutex m_;
    std::condition_variable cv_;
    Turno turno_ = Turno::Prueba;
    std::thread hilo_;
    std::thread::id programa_;
    // Set by the test while it has the turn, read by the program in its turn.
    std::function<void()> orden_;
    std::function<bool()> hasta_;
    std::chrono::steady_clock::time_point limiteEspera_;
    bool soltar_ = false, salir_ = false;
    // Set by the program while it has the turn.
    plat::TForm* esperando_ = nullptr;
    std::exception_ptr error_;
    unsigned cerradoEn_ = 0;
    plat::TPoint ultimoClic_{-100, -100};
    uint32_t ultimoTiempo_ = 0;
};

}  // namespace pruebas
