#pragma once
// A file-name edit: a typed path with a browse button that opens the
// in-program file chooser (folders and the files of the filter), which
// accepts only an existing file. Files cannot be dropped onto it: the one
// SDL window brings no file drops.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/forms/edits.h"
#include "platform/forms/form.h"

namespace plat {

class TLabel;
class TListBox;
class TButton;

// The masks of a filter's first pair ("Pictures (*.jpg)|*.jpg;*.jpeg" gives
// "*.jpg" and "*.jpeg"); "*" when it has none.
std::vector<std::string> FilterMasks(const std::string& filter);
// A name against a mask of '*' and '?', without regard to ASCII case.
bool MatchesMask(const std::string& name, const std::string& mask);
// What the chooser lists for a folder: "..", the sub-folders as "[name]",
// then the files that match one of the masks, each group sorted.
std::vector<std::string> ChooserEntries(const std::filesystem::path& folder, const std::vector<std::string>& masks);

// The modal chooser of one existing file.
class TFileChooser : public TForm {
public:
    TFileChooser(const std::string& title, const std::string& filter, const std::filesystem::path& folder);
    const char* ClassName() const override { return "TFileChooser"; }

    const std::filesystem::path& Folder() const { return folder_; }
    // Lists a folder (the current one stays when it cannot be read).
    void Open(const std::filesystem::path& folder);
    // An entry chosen: a folder (or "..") is opened, a file is named in the box.
    void Choose(int index);
    // The named file, when it exists, ends the chooser with mrOk; a named
    // folder is opened instead. False while nothing acceptable is named.
    bool Accept();
    const std::filesystem::path& FileName() const { return fileName_; }

    TLabel* l_Carpeta;
    TListBox* lb_Entradas;
    TEdit* e_Nombre;
    TButton *b_Aceptar, *b_Cancelar;

private:
    std::vector<std::string> masks_;
    std::filesystem::path folder_, fileName_;
};

class TFilenameEdit : public TEdit {
public:
    explicit TFilenameEdit(TComponent* owner);
    const char* ClassName() const override { return "TFilenameEdit"; }

    std::string Filter = "*|*";
    std::string DialogTitle;
    // The chooser's two buttons.
    std::string AcceptCaption = "Aceptar", CancelCaption = "Cancelar";
    // Where the chooser starts when the typed path names no existing folder.
    std::filesystem::path InitialDir;

    // Opens the chooser; when a file is chosen the text takes its path
    // (raising OnChange) and the result is true.
    bool Browse();
    // The folder the chooser opens in.
    std::filesystem::path StartFolder() const;

    void KeyDown(uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(TCanvas& canvas) override;
};

}  // namespace plat
