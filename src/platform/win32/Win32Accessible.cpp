// The native Windows backend's windows as screen readers see them: a
// window with a name of its own (a box by its caption, a drawn button by
// its text) or items (the drawn menu bar) answers the accessibility
// interface with that name and those items, and the system's standard
// object for everything else.
#include "platform/win32/Win32.h"

#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

namespace elvix::platform::win32 {

namespace {

// The interface ids are taken with __uuidof: the import library of
// oleacc.dll names IID_IAccessible too, as a function stub, and a link
// that meets it first compares against code bytes instead of the id.

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Wraps the standard client object of a window. The window's own name answers for the window
// itself when the name is not empty. When there are items, they answer as children numbered from
// 1, with menu bar and menu item roles. Every other question is forwarded to the standard object.
class TNamedAccessible final : public IAccessible {
public:
    // Takes over the caller's one reference to `standard`, which the destructor releases.
    TNamedAccessible(IAccessible* standard, std::wstring name, std::vector<std::wstring> items)
        : standard_(standard), name_(std::move(name)), items_(std::move(items)) {}
    TNamedAccessible(const TNamedAccessible&) = delete;
    TNamedAccessible& operator=(const TNamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        // One pointer serves all three interfaces, because IAccessible derives from IDispatch and
        // IDispatch from IUnknown.
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    // At zero the object deletes itself, so the count is returned from the local `left` and not
    // read from the freed member.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch, as the standard object answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return standard_->Invoke(member, id, locale, flags, params, result, exception, argument);
    }

    // IAccessible: the name, the role and the items are this window's own.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        // A window with a name but no items keeps the standard object's child count.
        if (items_.empty()) return standard_->get_accChildCount(count);
        *count = static_cast<LONG>(items_.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (items_.empty()) return standard_->get_accChild(child, out);
        *out = nullptr;
        // Items have no IDispatch of their own: a null pointer with S_FALSE tells the client to
        // address the child by its id through this object. Ids outside 1..n give E_INVALIDARG.
        return Item(child) >= 0 ? S_FALSE : E_INVALIDARG;  // items are simple elements
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // An empty name falls through to the standard object's name for the window.
        if (IsSelf(child) && !name_.empty()) {
            *name = SysAllocString(name_.c_str());
            return S_OK;
        }
        // For example, child id 2 names items_[1].
        if (const int item = Item(child); item >= 0) {
            *name = SysAllocString(items_[static_cast<std::size_t>(item)].c_str());
            return S_OK;
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // Items have no value, description, help or shortcut of their own, so those answers are
        // S_FALSE with nothing filled in.
        return Item(child) >= 0 ? S_FALSE : standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Item(child) >= 0 ? S_FALSE : standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Once there are items, the window itself is a menu bar and any other child id answers as
        // a menu item.
        if (items_.empty()) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = IsSelf(child) ? ROLE_SYSTEM_MENUBAR : ROLE_SYSTEM_MENUITEM;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        // An item only reports that it can take the focus; the window and unknown ids keep the
        // standard state.
        if (Item(child) < 0) return standard_->get_accState(child, state);
        state->vt = VT_I4;
        state->lVal = STATE_SYSTEM_FOCUSABLE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Item(child) >= 0 ? S_FALSE : standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return Item(child) >= 0 ? S_FALSE : standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return Item(child) >= 0 ? S_FALSE : standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Item(child) >= 0 ? S_FALSE : standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        // Self maps an item to the window itself, so selecting an item, or asking where it is,
        // acts on the whole bar's rectangle.
        return standard_->accSelect(flags, Self(child));
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, Self(child));
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        // Items have no default action to perform.
        return Item(child) >= 0 ? DISP_E_MEMBERNOTFOUND : standard_->accDoDefaultAction(child);
    }
    // Names and values cannot be set from outside.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so the object is destroyed only through Release.
    ~TNamedAccessible() { standard_->Release(); }
    // The index of an item the child names, or -1.
    int Item(const VARIANT& child) const {
        // Only VT_I4 ids from 1 to the item count are items. CHILDID_SELF is 0, so the window
        // itself gives -1, and so does every id when there are no items.
        if (child.vt != VT_I4 || child.lVal < 1 || static_cast<std::size_t>(child.lVal) > items_.size()) return -1;
        return static_cast<int>(child.lVal - 1);
    }
    // An item stands where the bar does, to the system's object.
    static VARIANT Self(const VARIANT& child) {
        VARIANT self = child;
        // Ids of any other variant type pass through unchanged.
        if (child.vt == VT_I4 && child.lVal != CHILDID_SELF) self.lVal = CHILDID_SELF;
        return self;
    }

    // Starts at 1 for the creator's reference, which AccessibleObject drops after handing the
    // object out.
    LONG references_ = 1;
    IAccessible* standard_;
    std::wstring name_;
    std::vector<std::wstring> items_;
};

}  // namespace

// A return of 0 tells the window procedure to use the standard handling. That happens for a
// missing window, for any object id other than the client area, and for a window with neither a
// name nor items.
LRESULT AccessibleObject(Win32Window* window, WPARAM wParam, LPARAM lParam) {
    // Comparing as LONG looks only at the low 32 bits, so OBJID_CLIENT matches however the upper
    // half of a 64-bit LPARAM is filled.
    if (window == nullptr || static_cast<LONG>(lParam) != OBJID_CLIENT ||
        (window->accessibleName.empty() && window->accessibleItems.empty()))
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window->hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))) ||
        standard == nullptr)
        return 0;
    // Name and items are copied now, so a later SetAccessibleName or SetAccessibleItems takes
    // effect at the next WM_GETOBJECT.
    auto* named = new TNamedAccessible(standard, window->accessibleName, window->accessibleItems);
    // LresultFromObject keeps its own reference for the client. Releasing ours afterwards leaves
    // that reference as the only one, and when LresultFromObject fails, the release deletes the
    // wrapper and the standard object with it.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
    named->Release();
    return result;
}

}  // namespace elvix::platform::win32
