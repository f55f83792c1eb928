#pragma once
// The running program's own digest, sent with its laps and to the peers.
#include <cstddef>
#include <string>

// MD5 of the running program's file; empty when it cannot be read.
std::string CalcularDigestoEjecutable();

// The running program's digest, hashed the first time it is read (when a
// session or a network roster is built): hashing the whole executable at
// every start cost a sixth of the start-up, and the menus never read it.
class DigestoPerezoso {
public:
    const std::string& Valor() const {
        if (!calculado_) {
            valor_ = CalcularDigestoEjecutable();
            calculado_ = true;
        }
        return valor_;
    }
    operator const std::string&() const { return Valor(); }
    size_t size() const { return Valor().size(); }
    bool Calculado() const { return calculado_; }

private:
    mutable std::string valor_;
    mutable bool calculado_ = false;
};
