#pragma once
// Lists of hooks kept beside the tables that hold them, so that the
// program's wiring check can walk every hook by name and name each one that
// nothing bound.
//
// A table lists its members in an X-macro of names:
//
//     #define HOOKS_OF_TABLE(X) X(First) X(Second)
//     HOOK_LIST(Table, HOOKS_OF_TABLE)
//
// which defines ForEachHook(table, f), calling f("First", table.First) and
// so on. For a table made only of hooks (an aggregate) HOOK_LIST also fails
// the build when the table has a member its list leaves out; HOOK_LIST_OF
// lists some members of a class that holds other state too.
#include <cstddef>
#include <utility>

namespace plat {

namespace hook_detail {

// Stands in for any member in a brace initialiser.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class T, size_t... I>
constexpr bool BracedWith(std::index_sequence<I...>) {
    return requires { T{((void)I, AnyMember{})...}; };
}

}  // namespace hook_detail

// The number of members of an aggregate.
template <class T, size_t N = 0>
constexpr size_t CountMembers() {
    if constexpr (!hook_detail::BracedWith<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return CountMembers<T, N + 1>();
}

}  // namespace plat

#define PLAT_HOOK_VISIT_(m) f(#m, t.m);
#define PLAT_HOOK_COUNT_(m) +1

#define PLAT_HOOK_FOR_EACH_(Type, List)                                     \
    template <class F>                                                      \
    inline void ForEachHook(Type& t, F&& f) {                               \
        List(PLAT_HOOK_VISIT_)                                              \
    }                                                                       \
    template <class F>                                                      \
    inline void ForEachHook(const Type& t, F&& f) {                         \
        List(PLAT_HOOK_VISIT_)                                              \
    }

#define HOOK_LIST_OF(Type, List)                                            \
    PLAT_HOOK_FOR_EACH_(Type, List)                                         \
    static_assert(true, "")

#define HOOK_LIST(Type, List)                                               \
    PLAT_HOOK_FOR_EACH_(Type, List)                                         \
    static_assert(::plat::CountMembers<Type>() == 0 List(PLAT_HOOK_COUNT_), \
                  "every member of " #Type " belongs in its hook list")
