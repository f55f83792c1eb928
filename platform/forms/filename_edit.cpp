/*
 * Lets the user type a path or pick an existing file in a modal chooser. Browse opens the chooser
 * at StartFolder, waits for it to close and copies the accepted path into the text. Inside the
 * chooser, Open fills the list, Choose follows a folder or names a file, and Accept alone sets the
 * result that counts as a choice. Disk queries use the error_code overloads, so a missing or
 * unreadable path leads to a fallback or a refusal.
 */
#include "platform/forms/filename_edit.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/canvas.h"
#include "platform/forms/paint_util.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/lists.h"
#include "platform/input/vk.h"

namespace plat {

namespace fs = std::filesystem;

namespace {
// Width of the strip at the right edge that acts as the button; MouseDown and Paint both use it,
// so the click area and the picture move together.
constexpr int kButton = 20;

std::string Lower(std::string s) {
    // tolower is undefined for negative values, hence the cast for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Compares case-sensitively; MatchesMask lowers both sides first. A '*' tries the rest of the mask
// at each remaining position, the end included: "a.jpg" against "*.jpg" fails at 'a' and succeeds
// at the dot. So "*" takes any name, while "*.*" needs a dot in it.
bool Match(const char* n, const char* m) {
    for (; *m; ++m, ++n) {
        if (*m == '*') {
            for (const char* k = n;; ++k) {
                if (Match(k, m + 1)) return true;
                if (!*k) return false;
            }
        }
        if (!*n || (*m != '?' && *m != *n)) return false;
    }
    return !*n;
}
}  // namespace

std::vector<std::string> FilterMasks(const std::string& filter) {
    std::vector<std::string> masks;
    const size_t bar = filter.find('|');
    // Without a '|' the whole filter is read as masks. "Text|*.txt; *.log|All|*" keeps "*.txt;
    // *.log" and gives two masks.
    std::string list = bar == std::string::npos ? filter : filter.substr(bar + 1);
    list = list.substr(0, list.find('|'));
    size_t start = 0;
    // The <= lets an empty list pass once; the last part moves start beyond the size and ends the
    // loop.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string m = list.substr(start, end - start);
        m.erase(0, m.find_first_not_of(' '));
        // For an empty part find_last_not_of gives npos, and adding 1 wraps to 0, so the erase is
        // harmless and the part is skipped.
        m.erase(m.find_last_not_of(' ') + 1);
        if (!m.empty()) masks.push_back(m);
        start = end + 1;
    }
    if (masks.empty()) masks.push_back("*");
    return masks;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
    return Match(Lower(name).c_str(), Lower(mask).c_str());
}

std::vector<std::string> ChooserEntries(const fs::path& folder, const std::vector<std::string>& masks) {
    std::vector<std::string> folders, files;
    std::error_code ec;
    // A folder that cannot be read ends the loop at once and leaves just "..". The increment
    // resets ec when it succeeds, so a failed type test on one entry does not end the listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Folders skip the masks, otherwise a filter such as "*.jpg" would leave no way down the
        // tree.
        if (it->is_directory(ec)) {
            folders.push_back("[" + name + "]");
        } else if (it->is_regular_file(ec) &&
                   std::any_of(masks.begin(), masks.end(), [&](const std::string& m) { return MatchesMask(name, m); })) {
            files.push_back(name);
        }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    std::vector<std::string> entries{".."};
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

// ---- TFileChooser ----

TFileChooser::TFileChooser(const std::string& title, const std::string& filter, const fs::path& folder)
    : TForm(nullptr), masks_(FilterMasks(filter)) {
    SetName("FileChooser");
    SetCaption(title);
    // Above every tool window that stays on top of the form it was opened from.
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 330);
    l_Carpeta = new TLabel(this);
    l_Carpeta->SetName("l_Carpeta");
    l_Carpeta->SetParent(this);
    l_Carpeta->SetBounds(8, 8, 400, 16);
    lb_Entradas = new TListBox(this);
    lb_Entradas->SetName("lb_Entradas");
    lb_Entradas->SetParent(this);
    lb_Entradas->SetBounds(8, 28, 400, 210);
    lb_Entradas->OnClick = [this](TObject*) { Choose(lb_Entradas->ItemIndex()); };
    e_Nombre = new TEdit(this);
    e_Nombre->SetName("e_Nombre");
    e_Nombre->SetParent(this);
    e_Nombre->SetBounds(8, 246, 400, 21);
    b_Aceptar = new TButton(this);
    b_Aceptar->SetName("b_Aceptar");
    b_Aceptar->SetParent(this);
    b_Aceptar->SetCaption("Aceptar");
    b_Aceptar->SetDefault(true);
    b_Aceptar->SetBounds(232, 276, 84, 25);
    b_Aceptar->OnClick = [this](TObject*) { Accept(); };
    b_Cancelar = new TButton(this);
    b_Cancelar->SetName("b_Cancelar");
    b_Cancelar->SetParent(this);
    b_Cancelar->SetCaption("Cancelar");
    b_Cancelar->SetCancel(true);
    b_Cancelar->SetModalResult(mrCancel);
    b_Cancelar->SetBounds(324, 276, 84, 25);
    // Needs the label and the list to exist, as it writes to both, and masks_ to be filled
    // already.
    Open(folder);
    DoCreate();
}

void TFileChooser::Open(const fs::path& folder) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(f, ec)) {
        // Later failures keep the folder and list as they are. On the first call there is nothing
        // to keep, so the working folder is used.
        if (!folder_.empty()) return;
        f = fs::current_path(ec);
    }
    folder_ = f;
    l_Carpeta->SetCaption(folder_.string());
    lb_Entradas->Items().Assign(ChooserEntries(folder_, masks_));
    // Clears the selection, since an index from the old folder would point at an unrelated entry.
    lb_Entradas->SetItemIndex(-1);
}

void TFileChooser::Choose(int index) {
    if (index < 0 || index >= lb_Entradas->Items().Count()) return;
    const std::string entry = lb_Entradas->Items()[index];
    // At the root, parent_path gives the root again, so ".." simply lists it anew.
    if (entry == "..") return Open(folder_.parent_path());
    if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']')
        return Open(folder_ / entry.substr(1, entry.size() - 2));
    // A file is only named here; Accept checks it when the button is pressed.
    e_Nombre->SetText(entry);
}

bool TFileChooser::Accept() {
    const std::string name = e_Nombre->Text();
    if (name.empty()) return false;
    // A relative name is taken from the folder on show, not from the program's working folder.
    const fs::path p = fs::path(name).is_absolute() ? fs::path(name) : folder_ / name;
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        Open(p);
        e_Nombre->SetText("");
        return false;
    }
    // A name with no regular file behind it leaves the chooser open, with the name still in the
    // box.
    if (!fs::is_regular_file(p, ec)) return false;
    fileName_ = p.lexically_normal();
    SetModalResult(mrOk);
    return true;
}

// ---- TFilenameEdit ----

TFilenameEdit::TFilenameEdit(TComponent* owner) : TEdit(owner) {}

// Tries the typed folder, the typed file's folder, InitialDir and then the working folder.
// "/docs/new.txt" starts in "/docs" even if the file does not exist; a bare "new.txt" has no
// parent and goes on to InitialDir.
fs::path TFilenameEdit::StartFolder() const {
    std::error_code ec;
    const fs::path typed(Text());
    if (!Text().empty()) {
        if (fs::is_directory(typed, ec)) return typed;
        if (typed.has_parent_path() && fs::is_directory(typed.parent_path(), ec)) return typed.parent_path();
    }
    if (!InitialDir.empty() && fs::is_directory(InitialDir, ec)) return InitialDir;
    return fs::current_path(ec);
}

bool TFilenameEdit::Browse() {
    if (!Enabled() || ReadOnly()) return false;
    auto* chooser = new TFileChooser(DialogTitle, Filter, StartFolder());
    chooser->b_Aceptar->SetCaption(AcceptCaption);
    chooser->b_Cancelar->SetCaption(CancelCaption);
    const bool chosen = chooser->ShowModal() == mrOk;
    // Copied before Free, because the path belongs to the chooser.
    const std::string name = chooser->FileName().string();
    chooser->Free();
    if (!chosen) return false;
    SetText(name);
    // SetText returns early when the same file is picked again, so the flag is set here for that
    // case too.
    SetModified(true);
    return true;
}

void TFilenameEdit::KeyDown(uint16_t& key, TShiftState shift) {
    // Ctrl+Enter opens the chooser, as the button does.
    if (key == VK_RETURN && shift.Contains(ssCtrl)) {
        // Cleared before the modal call, so the Enter counts as used and is not acted on further.
        key = 0;
        Browse();
        return;
    }
    TEdit::KeyDown(key, shift);
}

void TFilenameEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && x >= Width() - kButton) {
        // Goes past TEdit's handler, so a click on the button leaves the caret and selection where
        // they were.
        TWinControl::MouseDown(button, shift, x, y);
        Browse();
        return;
    }
    TEdit::MouseDown(button, shift, x, y);
}

void TFilenameEdit::Paint(TCanvas& c) {
    // The field is painted first, so the button covers text that reaches into its strip.
    TEdit::Paint(c);
    const TRect btn = MakeRect(Width() - kButton, 2, Width() - 2, Height() - 2);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBtnFace;
    c.FillRect(btn);
    Frame3D(c, btn, true);
    c.Font = Font();
    if (!Enabled()) c.Font.Color = clGrayText;
    c.Brush.Style = bsClear;
    c.TextOut(btn.Left + (btn.Width() - TextExtent(Font(), "...").X) / 2, btn.Top, "...");
}

}  // namespace plat
