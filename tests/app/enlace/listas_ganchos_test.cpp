// The wiring check's reading of the program's sources. A class that keeps
// its hooks among other state (HOOK_LIST_OF) cannot be counted by the
// compiler as an aggregate table is: its header is read instead, and every
// public std::function member must be in its list, so that the walk of the
// running program (ganchos_programa_test.cpp) sees it. And every virtual
// whose default does nothing, in the classes the program completes with its
// own (the sessions and the car's transport), is named in
// app/enlace/virtuales_programa.h, as given a body or as left empty on
// purpose: a new empty default fails here until someone decides.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/enlace/virtuales_programa.h"
#include "engine/coche/entorno_coche.h"
#include "net/transporte_coche_qnb.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/enlace/fuentes_ganchos.h"

namespace {

// The car's transport of the network game gives every default a body.
#define BRAKKON_TRANSPORTE_CON_CUERPO(Base, metodo)                                            \
    static_assert(!std::is_same_v<ClaseDelMiembro<decltype(&TransporteCocheQNB::metodo)>, Base>, \
                  #Base "::" #metodo " is named as given a body, but the network's transport leaves it empty");
VIRTUALES_TRANSPORTE_CON_CUERPO(BRAKKON_TRANSPORTE_CON_CUERPO)
#undef BRAKKON_TRANSPORTE_CON_CUERPO

// The reader on small headers of its own: what counts as a hook and as an
// empty default, so that the checks below cannot pass by reading nothing.
TEST(FuentesGanchos, TheReaderFindsHooksAndEmptyDefaultsAsDeclared) {
    const std::string texto = R"(
class Otra;
class Tabla : public Base {
public:
    using Evento = std::function<void(int)>;
    Tabla(int a) : a_(a) { Hacer("{;}"); }
    std::function<void(const std::string&)> Uno;
    Evento Dos, Tres = [](int) {};
    std::function<int()> Cuatro{[] { return 1; }};
    std::vector<std::function<void()>> Lista;
    int Dato = 0;
    void Metodo() { Cinco(); }
    virtual void Vacio() {}
    virtual bool Falso(int x) const { return (void)x, false; }
    virtual std::string Clave(const std::string& c) const { return c; }
    virtual void Ceros(double& x, double& y) { x = y = 0; }
    virtual std::vector<std::string> Lineas() { return {}; }
    virtual void Llama() { Otro(); }
    virtual void Condicion(int x) {
        if (x) y_ += x;
    }
    virtual void Abstracto() = 0;
    virtual void Declarado();
private:
    std::function<void()> Privado;
    virtual void PrivadoVacio() {}
    int a_;
};
struct Publica {
    std::function<void()> Seis;
};
)";
    bool encontrada = false;
    EXPECT_EQ(fuentes::GanchosDeClase(texto, "Tabla", encontrada),
              (std::set<std::string>{"Uno", "Dos", "Tres", "Cuatro"}));
    EXPECT_TRUE(encontrada);
    EXPECT_EQ(fuentes::GanchosDeClase(texto, "Publica", encontrada), (std::set<std::string>{"Seis"}));
    EXPECT_TRUE(fuentes::GanchosDeClase(texto, "Otra", encontrada).empty());
    EXPECT_FALSE(encontrada);
    EXPECT_EQ(fuentes::VirtualesVacios(texto, "Tabla", encontrada),
              (std::set<std::string>{"Vacio", "Falso", "Clave", "Ceros", "Lineas", "PrivadoVacio"}));
}

TEST(ListasGanchos, EveryClassListedWithHookListOfListsEveryHookItDeclares) {
    const std::vector<fuentes::ListaGanchos> listas = fuentes::ListasGanchos();
    std::vector<std::string> sinLeer, fuera;
    int parciales = 0, ganchos = 0;
    for (const fuentes::ListaGanchos& l : listas) {
        if (!l.parcial) continue;  // an aggregate: the compiler counts its members
        ++parciales;
        bool encontrada = false;
        const std::set<std::string> declarados =
            fuentes::GanchosDeClase(fuentes::LeerSinComentarios(l.cabecera), l.tipo, encontrada);
        if (!encontrada) sinLeer.push_back(l.tipo + " in " + l.cabecera);
        ganchos += static_cast<int>(declarados.size());
        for (const std::string& g : declarados)
            if (!l.nombres.count(g)) fuera.push_back(l.tipo + "::" + g);
        // A name listed that the class does not hold would not compile.
    }
    EXPECT_GE(parciales, 10);
    EXPECT_GE(ganchos, 40);
    EXPECT_TRUE(sinLeer.empty()) << ::testing::PrintToString(sinLeer);
    EXPECT_TRUE(fuera.empty()) << "hooks missing from their lists: " << ::testing::PrintToString(fuera);
}

TEST(ListasGanchos, EveryEmptyVirtualDefaultOfTheSessionsAndTheTransportIsNamed) {
    std::set<std::string> conCuerpo, vacios;
    auto anotar = [](std::set<std::string>& en, const char* base, const char* metodo) {
        en.insert(std::string(base) + "::" + metodo);
    };
#define BRAKKON_CON_CUERPO(Base, metodo) anotar(conCuerpo, #Base, #metodo);
#define BRAKKON_VACIO(Base, metodo) anotar(vacios, #Base, #metodo);
    VIRTUALES_SESION_CON_CUERPO(BRAKKON_CON_CUERPO)
    VIRTUALES_TRANSPORTE_CON_CUERPO(BRAKKON_CON_CUERPO)
    VIRTUALES_SESION_VACIOS(BRAKKON_VACIO)
#undef BRAKKON_CON_CUERPO
#undef BRAKKON_VACIO
    struct Clase {
        const char* nombre;
        const char* cabecera;
    } clases[] = {{"SesionCarrera", "engine/coche/entorno_coche.h"},
                  {"TransporteCoche", "engine/coche/entorno_coche.h"},
                  {"SesionPrincipal", "race/sesion/sesion_principal.h"}};
    std::set<std::string> leidos;
    for (const Clase& c : clases) {
        bool encontrada = false;
        for (const std::string& v : fuentes::VirtualesVacios(fuentes::LeerSinComentarios(c.cabecera), c.nombre, encontrada))
            leidos.insert(std::string(c.nombre) + "::" + v);
        EXPECT_TRUE(encontrada) << c.nombre;
    }
    std::vector<std::string> sinNombrar, nombradosSinSerlo, dosVeces;
    for (const std::string& v : leidos)
        if (!conCuerpo.count(v) && !vacios.count(v)) sinNombrar.push_back(v);
    for (const std::set<std::string>* lista : {&conCuerpo, &vacios})
        for (const std::string& v : *lista) {
            if (!leidos.count(v)) nombradosSinSerlo.push_back(v);
            if (conCuerpo.count(v) && vacios.count(v)) dosVeces.push_back(v);
        }
    EXPECT_GT(leidos.size(), 60u);
    EXPECT_TRUE(sinNombrar.empty()) << "empty defaults nobody decided on: " << ::testing::PrintToString(sinNombrar);
    EXPECT_TRUE(nombradosSinSerlo.empty()) << "named, but no empty default (gone, or given a body): "
                                           << ::testing::PrintToString(nombradosSinSerlo);
    EXPECT_TRUE(dosVeces.empty()) << ::testing::PrintToString(dosVeces);
}

}  // namespace
