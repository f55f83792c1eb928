/*
 * Keeps one shared set of notices, built on first use.
 */
#include "shell/textos_shell.h"

TTextosShell& TextosShell() {
    static TTextosShell textos;
    return textos;
}
