#pragma once
// The named no-op of the hooks that have nothing to do in this program:
// bound to it, such a hook is told apart from a forgotten one by the
// program's wiring check. Each binding says in a line why it does nothing.
template <class R = void, class... A>
R SinEfecto(A...) {
    return R();
}
