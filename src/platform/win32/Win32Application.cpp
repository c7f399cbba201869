// The native Windows backend's application object and the desktop's
// services: the message loop, the message box, the desktop's open request,
// the clipboard, the copy shortcut and the context-menu item, and the text
// resources.
#include "platform/Application.h"
#include "platform/win32/Win32.h"
#include "values/Cp1251.h"
#include "values/Desktop.h"
#include "values/MessageBox.h"
#include "values/SaveDialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>
#include <cstdio>
#include <cstring>
#include <shellapi.h>

namespace elvix::platform {

struct TApplication::TToolkit {};

TApplication::TApplication(int&, char**) : toolkit_(std::make_unique<TToolkit>()) {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    // The common control classes are registered before any control or balloon window is made from
    // them.
    InitCommonControlsEx(&init);
    // The accessibility objects screen readers ask the windows for are
    // handed over through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The message box, the clipboard and the save dialog find the main window through this
    // instance; the destructor clears it only while it still points here.
    instance_ = this;
}

TApplication::~TApplication() {
    DestroyWindows();
    if (instance_ == this) instance_ = nullptr;
}

// Only the caption is kept; the second argument is ignored.
void TApplication::SetTaskbarEntry(const std::string& caption, const std::string&) { caption_ = caption; }

int TApplication::Run() { return win32::RunLoop(); }

void TApplication::EndLoop() { PostQuitMessage(0); }

void TApplication::DestroyWindows() {
    // Every top-level window of this program that is left, with its
    // controls and the windows it owns; the elements notice (their
    // windows forget them on WM_NCDESTROY) and do not destroy them again.
    std::vector<HWND> left;
    // The handles are gathered first and destroyed afterwards, so the set being enumerated does
    // not change under the callback.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) {
            if (win32::IsFormWindow(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&left));
    // Destroying a form also destroys the windows it owns, which may come later in the list;
    // IsWindow skips those.
    for (HWND hwnd : left)
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    // Shortcuts and the main window are dropped as well, so later lookups through MainWindow get
    // null rather than a destroyed form.
    win32::ForgetShortcuts();
    mainWindow_ = nullptr;
}

void UseParentConsole() {
    // Started from a console, the program writes its output there; with no parent console,
    // AttachConsole fails and the streams stay as they were.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}

void InstallMessageBox() {
    SetMessageBoxFunction([](const std::string& text, const std::string& caption, bool ownedByMainWindow) {
        HWND owner = nullptr;
        // Without an application, or when not asked for, the box has no owner and blocks no
        // window.
        if (ownedByMainWindow && TApplication::Instance() != nullptr)
            owner = win32::HwndOf(TApplication::Instance()->MainWindow());
        MessageBoxW(owner, win32::Wide(text).c_str(), win32::Wide(caption).c_str(), MB_OK);
    });
}

void InstallDesktopOpen() {
    SetOpenFunction([](const std::string& target) {
        // Hands the request to the desktop and returns; the result is not
        // checked.
        ShellExecuteW(nullptr, L"open", win32::Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    });
}

void SetClipboardText(const std::string& cp1251) {
    // Windows' programs take text with CR LF line ends.
    std::string crlf;
    for (char c : cp1251) {
        // A line feed gets a CR only when the previous character is not one: "a\nb" becomes
        // "a\r\nb", while "a\r\nb" stays as it is.
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
        crlf += c;
    }
    const std::wstring text = win32::Wide(crlf);
    HWND owner = TApplication::Instance() != nullptr ? win32::HwndOf(TApplication::Instance()->MainWindow()) : nullptr;
    if (!win32::OpenClipboardFor(owner)) {
        MessageBeep(MB_ICONWARNING);  // another program holds the clipboard
        return;
    }
    EmptyClipboard();
    // The byte count includes the terminating null: three characters take 8 bytes with a 2-byte
    // wchar_t.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool put = false;
    if (memory != nullptr) {
        void* data = GlobalLock(memory);
        std::memcpy(data, text.c_str(), bytes);
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds, the system owns the memory; only on failure is it freed
        // here.
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!put) GlobalFree(memory);
    }
    CloseClipboard();
    if (!put) MessageBeep(MB_ICONWARNING);
}

char DesktopDecimalMark() {
    wchar_t mark[4] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, mark, 4);
    // Only a comma is kept; any other decimal mark the locale names is read as a point.
    return mark[0] == L',' ? ',' : '.';
}

void AddShortcut(TForm* form, char key, bool shift, std::function<void()> action) {
    win32::SetShortcutAction(win32::HwndOf(form), key, shift, std::move(action));
}

void AddContextMenuItem(TWindow* edit, const std::string& caption, const std::string& name,
                        std::function<void()> action) {
    // Items go in call order; ShowEditMenu numbers them by index from WM_APP + 2 and runs the
    // chosen one's action.
    auto* w = dynamic_cast<win32::Win32Window*>(edit);
    if (w == nullptr) return;
    w->contextItems.push_back({win32::Wide(caption), name, std::move(action)});
}

void InstallSaveDialog() {
    SetSaveDialogFunction([](const std::string& suggested) {
        const std::wstring path = WideFromUtf8(suggested);
        const std::size_t slash = path.find_last_of(L"\\/");
        const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
        std::wstring file(32768, L'\0');
        // Copies the name after the last slash: "C:\docs\a.rtf" gives folder "C:\docs" and file
        // "a.rtf". With no slash, npos + 1 wraps to 0 and the whole path is copied. The cap leaves
        // room for the closing null.
        path.copy(file.data(), std::min(path.size() - (slash + 1), file.size() - 1), slash + 1);
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        TForm* main = TApplication::Instance() != nullptr ? TApplication::Instance()->MainWindow() : nullptr;
        ofn.hwndOwner = main != nullptr ? win32::HwndOf(main) : nullptr;
        ofn.lpstrFilter = L"Документ RTF (*.rtf)\0*.rtf\0";
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        ofn.lpstrTitle = L"Сохранить расчет";
        ofn.lpstrDefExt = L"rtf";
        ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
        // A cancelled or failed dialog returns an empty string.
        if (!GetSaveFileNameW(&ofn)) return std::string();
        // c_str stops at the first null, so the rest of the 32768-character buffer is dropped.
        return Utf8FromWide(file.c_str());
    });
}

std::string DocumentsFolder() {
    std::string folder;
    wchar_t* path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)) && path != nullptr)
        folder = Utf8FromWide(path);
    // The path is freed on every path, failure included; CoTaskMemFree accepts null.
    CoTaskMemFree(path);
    return folder;
}

std::string LoadText(const std::string& name) {
    // The help texts are resources of type 100.
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, win32::Wide(name).c_str(), MAKEINTRESOURCEW(100));
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const char* data = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (data == nullptr) return {};
    const std::string text(data, SizeofResource(module, found));
    // The text ends at the first null byte: a 10-byte resource "abc\0…" gives "abc". A resource
    // with no null keeps its full size.
    return text.substr(0, text.find('\0'));
}

}  // namespace elvix::platform
