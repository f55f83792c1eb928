#pragma once
// The root of the object model: TObject, and TComponent with its name, owner
// and owned components. An owner frees what it owns; FindComponent looks a
// name up among the owned components, case-insensitively as the VCL does.
#include <string>
#include <vector>

namespace plat {

class TObject {
public:
    virtual ~TObject() = default;
    // The class's own name ("TEdit"), for code that tells controls apart by exact class.
    virtual const char* ClassName() const { return "TObject"; }
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    const char* ClassName() const override { return "TComponent"; }

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TComponent* Owner() const { return owner_; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    TComponent* FindComponent(const std::string& name) const;
    template <class T>
    T* Find(const std::string& name) const { return dynamic_cast<T*>(FindComponent(name)); }
    // The component named prefix + number written with at least `digits`
    // digits ("l_Piloto" + 3 -> "l_Piloto03"); nullptr when none.
    TComponent* FindNumbered(const std::string& prefix, int number, int digits = 2) const;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Frees the object (it must have been made with new).
    virtual void Free();

protected:
    // Frees every owned component, the last created first. Classes whose
    // owned components point back into them call this first in their destructor.
    void DestroyComponents();

private:
    void Insert(TComponent* c) { components_.push_back(c); }
    void Remove(TComponent* c);

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    int tag_ = 0;
};

// Case-insensitive comparison of two names (ASCII letters).
bool SameName(const std::string& a, const std::string& b);

}  // namespace plat
