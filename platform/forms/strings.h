#pragma once
// A list of texts with an optional object per item, as the lists, combo
// boxes, memos and radio groups hold them. Changes call OnChange.
#include <functional>
#include <string>
#include <vector>

namespace plat {

class TObject;

class TStrings {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The item; empty for an index out of range.
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    void Set(int index, const std::string& s);
    TObject* Objects(int index) const;
    void SetObject(int index, TObject* o);

    int Add(const std::string& s) { return AddObject(s, nullptr); }
    int AddObject(const std::string& s, TObject* o);
    void Insert(int index, const std::string& s);
    void Delete(int index);
    void Clear();
    void Assign(const std::vector<std::string>& items);
    // Case-insensitive; -1 when absent.
    int IndexOf(const std::string& s) const;

    // The items joined by CR LF, each line ended; setting splits at CR LF, CR or LF.
    std::string Text() const;
    void SetText(const std::string& text);
    // The items joined by CR LF without a final line end (a memo's text).
    std::string JoinedText() const;

    std::vector<std::string> Items() const { return items_; }
    std::function<void()> OnChange;
    // Replaces the items without calling OnChange (the owning control syncing itself).
    void SetSilently(std::vector<std::string> items);

private:
    void Changed();
    std::vector<std::string> items_;
    std::vector<TObject*> objects_;
};

}  // namespace plat
