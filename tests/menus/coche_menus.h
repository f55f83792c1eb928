#pragma once
// Cars for the profile and catalogue tests: made in a sprite engine of their
// own with no neighbours (no pictures, silent sounds), under a temporary
// base folder.
#include <memory>
#include <string>

#include "engine/coche/coche.h"
#include "menus/contexto_menus.h"
#include "platform/core/paths.h"
#include "tests/support/support.h"

// Answers every message with a fixed button and keeps the texts.
class AvisosGuion : public TAvisos {
public:
    int MostrarMensaje(const std::string& t, const std::string&, const std::string&, const std::string&) override {
        textos.push_back(t);
        return respuesta;
    }
    int respuesta = 1;
    std::vector<std::string> textos;
};

struct MundoMenus {
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    plat::ScopedBase baseGlobal{dir.path()};
    plat::SpriteEngine motor;
    EntornoCoche entorno;
    AvisosGuion avisos;
    ContextoMenus ctx;

    MundoMenus() {
        ctx.Base = &base;
        ctx.Avisos = &avisos;
        ctx.CategoriaBots = "F1-2008";
    }
    TCoche* Coche(const std::string& nombre, bool bot = false, bool local = true, int id = 1) {
        return new TCoche(motor, entorno, static_cast<int16_t>(id), 0, nombre, "", "", local, bot, 0, 0);
    }
    std::string Leer(const std::string& rel) const {
        std::string b;
        plat::ReadWholeFile(dir.path() / rel, b);
        return b;
    }
};
