#include "menus/textos_menus.h"

TTextosMenus& TextosMenus() {
    static TTextosMenus textos;
    return textos;
}
