// Hook lists: the members an aggregate holds are counted (so that a list
// leaving one out fails the build), and a table's hooks are visited by
// name in the list's order, bound or not.
#include "platform/core/hook_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct TablaPrueba {
    std::function<void(int)> Uno;
    std::function<std::string(const std::string&)> Dos, Tres;
    int* Puntero = nullptr;
};
#define GANCHOS_TABLA_PRUEBA(X) X(Uno) X(Dos) X(Tres) X(Puntero)
HOOK_LIST(TablaPrueba, GANCHOS_TABLA_PRUEBA);

// A class with state beside its hooks lists only the hooks.
class ConEstado {
public:
    int Estado = 3;
    std::function<void()> Gancho;
};
#define GANCHOS_CON_ESTADO(X) X(Gancho)
HOOK_LIST_OF(ConEstado, GANCHOS_CON_ESTADO);

struct Vacia {};
struct Mixta {
    std::function<void()> a;
    bool b = false;
    double c = 0;
    std::vector<int> d;
    const char* e = nullptr;
};

}  // namespace

TEST(HookList, CountsTheMembersOfAnAggregate) {
    EXPECT_EQ(plat::CountMembers<Vacia>(), 0u);
    EXPECT_EQ(plat::CountMembers<TablaPrueba>(), 4u);
    EXPECT_EQ(plat::CountMembers<Mixta>(), 5u);
}

TEST(HookList, VisitsEveryListedHookByNameInOrder) {
    TablaPrueba t;
    int n = 7;
    t.Dos = [](const std::string& s) { return s; };
    t.Puntero = &n;
    std::vector<std::string> vistos;
    ForEachHook(t, [&](const char* nombre, const auto& m) {
        vistos.push_back(std::string(nombre) + (static_cast<bool>(m) ? "+" : "-"));
    });
    EXPECT_EQ(vistos, (std::vector<std::string>{"Uno-", "Dos+", "Tres-", "Puntero+"}));

    const ConEstado c;
    std::vector<std::string> ganchos;
    ForEachHook(c, [&](const char* nombre, const auto&) { ganchos.emplace_back(nombre); });
    EXPECT_EQ(ganchos, std::vector<std::string>{"Gancho"});
}
