/*
 * Keeps the ownership tree: a component enters its owner's list when constructed and leaves it
 * when destroyed, and it deletes what it still owns first. Lookups by name search the direct
 * children in order of creation and return the first match, without going down to grandchildren.
 * An empty name finds nothing.
 */
#include "platform/forms/component.h"

#include <algorithm>
#include "platform/core/rtl_strings.h"
#include <cstdio>

namespace plat {

bool SameName(const std::string& a, const std::string& b) { return rtl::SameText(a, b); }

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // Unlinked before the delete, so the child's destructor does not call Remove on this list.
        // The loop tests the list afresh each time, as a destructor may take siblings with it.
        components_.pop_back();
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::Remove(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
}

TComponent* TComponent::Components(int index) const {
    return index >= 0 && index < ComponentCount() ? components_[index] : nullptr;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    // A form owns hundreds of components and the frame looks names up among
    // them: one of another length is passed over without comparing letters.
    for (TComponent* c : components_)
        if (c->Name().size() == name.size() && SameName(c->Name(), name)) return c;
    return nullptr;
}

TComponent* TComponent::FindNumbered(const std::string& prefix, int number, int digits) const {
    char buf[32];
    // The width is a minimum: with 2 digits, 3 becomes 03 while 123 stays 123.
    std::snprintf(buf, sizeof buf, "%0*d", digits, number);
    return FindComponent(prefix + buf);
}

void TComponent::Free() { delete this; }

}  // namespace plat
