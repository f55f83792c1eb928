#include "web/textos_web.h"

TTextosWeb& TextosWeb() {
    static TTextosWeb textos;
    return textos;
}

std::string TextoSinRespuesta() { return TextosWeb().m22a + "\r\r" + TextosWeb().m22b; }
