/*
 * Provides RAII owners for Windows handles, GDI selections, COM pointers and COM initialisation.
 * Unique pairs a handle type with a stateless close functor and an invalid value; it can be moved
 * but not copied, so exactly one owner closes a handle. UniqueFind and WindowDc cover handles
 * whose invalid value or release call differs. ComPtr releases an interface pointer once, and
 * ComScope pairs CoInitializeEx with CoUninitialize for one scope.
 */
#pragma once
// One owner type per kind of Windows handle: copies deleted, moves allowed.
#include <windows.h>
#include <objbase.h>

#include "win/late_bound.h"

#include <utility>

namespace mb::win {

// The invalid value defaults to null, so a handle type that signals failure with
// INVALID_HANDLE_VALUE needs a different owner, as with UniqueFind.
template <typename H, typename Close, H Invalid = H{}>
class Unique {
public:
    Unique() = default;
    explicit Unique(H h) : h_(h) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    // The source is left invalid, so its destructor closes nothing.
    Unique(Unique&& o) noexcept : h_(std::exchange(o.h_, Invalid)) {}
    Unique& operator=(Unique&& o) noexcept {
        // Closes what this owner held before taking over the other's handle; a self-move is
        // skipped.
        if (this != &o) reset(std::exchange(o.h_, Invalid));
        return *this;
    }
    H get() const { return h_; }
    explicit operator bool() const { return h_ != Invalid; }
    // Gives up ownership without closing, returning the handle to the caller.
    H release() { return std::exchange(h_, Invalid); }
    void reset(H h = Invalid) {
        if (h_ != Invalid) Close{}(h_);
        h_ = h;
    }

private:
    H h_ = Invalid;
};

// The closers hold no state and are constructed afresh for each close.
struct CloseKernel { void operator()(HANDLE h) const { CloseHandle(h); } };
struct CloseKey { void operator()(HKEY h) const { RegCloseKey(h); } };
// Fonts, bitmaps, brushes and pens share DeleteObject, so their owner types differ only in the
// handle type.
struct CloseGdi { void operator()(HGDIOBJ h) const { DeleteObject(h); } };
struct CloseDc { void operator()(HDC h) const { DeleteDC(h); } };
struct DestroyWin { void operator()(HWND h) const { DestroyWindow(h); } };
struct CloseIcon { void operator()(HICON h) const { DestroyIcon(h); } };
struct CloseMenu { void operator()(HMENU h) const { DestroyMenu(h); } };

using UniqueHandle = Unique<HANDLE, CloseKernel>;
using UniqueKey = Unique<HKEY, CloseKey>;
using UniqueFont = Unique<HFONT, CloseGdi>;
using UniqueBitmap = Unique<HBITMAP, CloseGdi>;
using UniqueBrush = Unique<HBRUSH, CloseGdi>;
using UniquePen = Unique<HPEN, CloseGdi>;
using UniqueDc = Unique<HDC, CloseDc>;
using UniqueWindow = Unique<HWND, DestroyWin>;
using UniqueIcon = Unique<HICON, CloseIcon>;
using UniqueMenu = Unique<HMENU, CloseMenu>;

// FindFirstFile's handle is invalid as INVALID_HANDLE_VALUE, not null.
class UniqueFind {
public:
    // The deleted copy operations also suppress the implicit moves, so this owner can neither be
    // copied nor moved.
    explicit UniqueFind(HANDLE h) : h_(h) {}
    ~UniqueFind() { if (h_ != INVALID_HANDLE_VALUE) FindClose(h_); }
    UniqueFind(const UniqueFind&) = delete;
    UniqueFind& operator=(const UniqueFind&) = delete;
    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// A window's DC from GetDC, given back with ReleaseDC.
class WindowDc {
public:
    // With a null window, GetDC returns the screen DC; it is released only if it was obtained.
    explicit WindowDc(HWND w) : w_(w), dc_(GetDC(w)) {}
    ~WindowDc() { if (dc_) ReleaseDC(w_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND w_;
    HDC dc_;
};

// Selects an object into a DC for one scope.
class Selected {
public:
    // Keeps the object that SelectObject displaced and puts it back on destruction, so the
    // selected object is out of the DC before anything else that outlives this scope deletes it.
    Selected(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) { reset(); p_ = std::exchange(o.p_, nullptr); }
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    // Releases any held interface first, so that filling the out-parameter does not leak the old
    // one.
    T** put() { reset(); return &p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { if (p_) { p_->Release(); p_ = nullptr; } }

private:
    T* p_ = nullptr;
};

// COM for the life of a scope; COM itself is loaded at the first.
class ComScope {
public:
    ComScope() {
        // Bound once per process at the first ComScope; if ole32 or either function is missing,
        // the constructor throws.
        static const auto initialize = LateBound<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        static const auto uninitialize = LateBound<decltype(&CoUninitialize)>(L"ole32.dll", "CoUninitialize");
        // Any success code counts, including the one for a thread already initialised, and each
        // such success needs its own CoUninitialize.
        ok_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
        if (ok_) uninitialize_ = uninitialize;
    }
    ~ComScope() {
        if (ok_) uninitialize_();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool ok_ = false;
    decltype(&CoUninitialize) uninitialize_ = nullptr;
};

}  // namespace mb::win
