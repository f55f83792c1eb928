/*
 * Holds texts and their objects in two vectors matched by index, which every insertion, removal
 * and replacement must keep equal in length. Edits to the texts end in Changed, except
 * SetSilently; bad indexes are ignored or read as empty or null. The objects are not owned:
 * removing an item never deletes its object.
 */
#include "platform/forms/strings.h"

#include "platform/core/rtl_strings.h"
#include "platform/forms/component.h"

namespace plat {

namespace {
// Gives Strings something lasting to refer to for a bad index.
const std::string kEmpty;
}  // namespace

void TStrings::Changed() {
    if (OnChange) OnChange();
}

const std::string& TStrings::Strings(int index) const {
    return index >= 0 && index < Count() ? items_[index] : kEmpty;
}

void TStrings::Set(int index, const std::string& s) {
    if (index < 0 || index >= Count()) return;
    items_[index] = s;
    Changed();
}

TObject* TStrings::Objects(int index) const { return index >= 0 && index < Count() ? objects_[index] : nullptr; }

void TStrings::SetObject(int index, TObject* o) {
    // Objects are not part of the text, so OnChange is not called.
    if (index >= 0 && index < Count()) objects_[index] = o;
}

int TStrings::AddObject(const std::string& s, TObject* o) {
    items_.push_back(s);
    objects_.push_back(o);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& s) {
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count()) return;
    items_.insert(items_.begin() + index, s);
    objects_.insert(objects_.begin() + index, nullptr);
    Changed();
}

void TStrings::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    objects_.erase(objects_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (items_.empty()) return;
    items_.clear();
    objects_.clear();
    Changed();
}

void TStrings::Assign(const std::vector<std::string>& items) {
    items_ = items;
    // All objects are dropped, even where a text stays the same.
    objects_.assign(items.size(), nullptr);
    Changed();
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (rtl::AnsiSameText(items_[i], s)) return i;
    return -1;
}

std::string TStrings::Text() const { return rtl::JoinLines(items_); }

std::string TStrings::JoinedText() const {
    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += "\r\n";
        out += items_[i];
    }
    return out;
}

void TStrings::SetText(const std::string& text) { Assign(rtl::SplitLines(text)); }

void TStrings::SetSilently(std::vector<std::string> items) {
    // Unlike Assign, objects stay with their positions. The size must be read before items is
    // moved from.
    objects_.resize(items.size(), nullptr);
    items_ = std::move(items);
}

}  // namespace plat
