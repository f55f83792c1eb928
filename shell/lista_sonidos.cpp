/*
 * Keeps the ordered list of slot names and passes each one on to the mixer, whether that is bound
 * before or after the list is filled.
 */
#include "shell/lista_sonidos.h"

#include "platform/core/rtl_strings.h"

void TListaSonidos::CrearRanuras() {
    // After Vaciar the names are made again, in the mixer too.
    if (!nombres_.empty()) return;
    for (const char* n : NombresRanurasSonido) {
        nombres_.emplace_back(n);
        if (mezclador_) mezclador_->CrearRanura(n);
    }
}

int TListaSonidos::Indice(const std::string& nombre) const {
    for (size_t i = 0; i < nombres_.size(); ++i)
        if (rtl::SameText(nombres_[i], nombre)) return static_cast<int>(i);
    return -1;
}

void TListaSonidos::Enlazar(TRanurasSonido* mezclador) {
    mezclador_ = mezclador;
    if (mezclador_)
        for (const std::string& n : nombres_) mezclador_->CrearRanura(n);
}
