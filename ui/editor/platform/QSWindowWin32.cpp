// Windows: regions are GDI regions and window shapes window regions; owners, states and titles come from the
// window manager's own calls, and keys go to another window as posted key messages.
#include "ui/editor/platform/QSWindow.h"

#include "platform/WindowsHeaders.h"

namespace qsWin
{
namespace
{
HRGN rgn (const Region& r) noexcept
{
    return static_cast<HRGN> (r.getNative());
}

HWND hwnd (Handle window) noexcept
{
    return reinterpret_cast<HWND> (window);
}

bool noShapeForTests = false;
}

Region::~Region()
{
    if (native != nullptr)
        DeleteObject (static_cast<HRGN> (native));
}

Region::Region (Region&& o) noexcept : native (o.native)
{
    o.native = nullptr;
}

Region& Region::operator= (Region&& o) noexcept
{
    if (this != &o)
    {
        if (native != nullptr)
            DeleteObject (static_cast<HRGN> (native));
        native = o.native;
        o.native = nullptr;
    }
    return *this;
}

Region Region::fromPolygon (const Polygon& polygon)
{
    if (polygon.size() < 3)
        return {};
    std::vector<POINT> points;
    points.reserve (polygon.size());
    for (auto p : polygon)
        points.push_back ({ p.x, p.y });
    return Region (CreatePolygonRgn (points.data(), (int) points.size(), WINDING));
}

Region Region::fromRect (int x, int y, int width, int height)
{
    return Region (width > 0 && height > 0 ? CreateRectRgn (x, y, x + width, y + height) : CreateRectRgn (0, 0, 0, 0));
}

bool Region::isEmpty() const
{
    RECT box {};
    return native == nullptr || GetRgnBox (static_cast<HRGN> (native), &box) == NULLREGION;
}

void Region::unite (const Region& other)
{
    if (other.native == nullptr)
        return;
    if (native == nullptr)
        native = CreateRectRgn (0, 0, 0, 0);
    CombineRgn (static_cast<HRGN> (native), static_cast<HRGN> (native), rgn (other), RGN_OR);
}

void Region::intersect (const Region& other)
{
    if (native == nullptr)
        return;
    if (other.native == nullptr)
    {
        SetRectRgn (static_cast<HRGN> (native), 0, 0, 0, 0);
        return;
    }
    CombineRgn (static_cast<HRGN> (native), static_cast<HRGN> (native), rgn (other), RGN_AND);
}

Rect Region::bounds() const
{
    RECT box {};
    if (native == nullptr || GetRgnBox (static_cast<HRGN> (native), &box) == NULLREGION)
        return {};
    return { box.left, box.top, box.right - box.left, box.bottom - box.top };
}

bool Region::contains (int x, int y) const
{
    return native != nullptr && PtInRegion (static_cast<HRGN> (native), x, y);
}

//==============================================================================
bool isAvailable() { return true; }
bool hasShapeExtension() { return ! noShapeForTests; }
void pretendNoShapeExtension (bool pretend) { noShapeForTests = pretend; }

// The framework's own message loop reads the window messages; nothing waits anywhere else.
void dispatchQueuedEvents() {}
int queuedEvents() { return 0; }
int pendingEvents() { return 0; }

void flushHeldRepaints (juce::Component& component)
{
    if (auto* peer = component.getPeer())
        peer->performAnyPendingRepaintsNow();
}

Handle handleOf (const juce::Component* component)
{
    if (component == nullptr)
        return 0;
    if (auto* peer = component->getPeer())
        return reinterpret_cast<Handle> (peer->getNativeHandle());
    return 0;
}

bool setShape (Handle window, const Region& r, bool redraw)
{
    if (window == 0 || ! IsWindow (hwnd (window)) || r.isNull() || ! hasShapeExtension())
        return false;
    // The window takes the region it is given and deletes it itself: it gets a copy.
    HRGN copy = CreateRectRgn (0, 0, 0, 0);
    if (copy == nullptr || CombineRgn (copy, rgn (r), nullptr, RGN_COPY) == ERROR)
    {
        if (copy != nullptr)
            DeleteObject (copy);
        return false;
    }
    if (SetWindowRgn (hwnd (window), copy, redraw ? TRUE : FALSE) == 0)
    {
        DeleteObject (copy);
        return false;
    }
    return true;
}

bool removeShape (Handle window, bool redraw)
{
    return window != 0 && hasShapeExtension() && IsWindow (hwnd (window))
           && SetWindowRgn (hwnd (window), nullptr, redraw ? TRUE : FALSE) != 0;
}

std::optional<Rect> shapeBox (Handle window)
{
    if (window == 0 || ! hasShapeExtension())
        return std::nullopt;
    RECT box {};
    const int kind = GetWindowRgnBox (hwnd (window), &box);
    if (kind == ERROR)
        return std::nullopt;
    return Rect { box.left, box.top, box.right - box.left, box.bottom - box.top };
}

std::optional<Rect> windowRect (Handle window)
{
    RECT r {};
    if (window == 0 || ! GetWindowRect (hwnd (window), &r))
        return std::nullopt;
    return Rect { r.left, r.top, r.right - r.left, r.bottom - r.top };
}

Handle rootAncestor (Handle window)
{
    if (window == 0)
        return 0;
    return reinterpret_cast<Handle> (GetAncestor (hwnd (window), GA_ROOT));
}

Handle ownerOf (Handle window)
{
    if (window == 0)
        return 0;
    return reinterpret_cast<Handle> (GetWindow (hwnd (window), GW_OWNER));
}

bool setOwner (Handle window, Handle owner)
{
    if (window == 0 || owner == 0 || ! IsWindow (hwnd (window)) || ! IsWindow (hwnd (owner)))
        return false;
    // For a top-level window this slot is its owner, not a parent.
    SetLastError (0);
    const auto previous = SetWindowLongPtrW (hwnd (window), GWLP_HWNDPARENT, (LONG_PTR) owner);
    return previous != 0 || GetLastError() == 0;
}

bool isVisible (Handle window)
{
    return window != 0 && IsWindowVisible (hwnd (window));
}

bool isMinimised (Handle window)
{
    return window != 0 && IsIconic (hwnd (window));
}

juce::String titleOf (Handle window, int maxChars)
{
    if (window == 0 || maxChars <= 0)
        return {};
    std::vector<wchar_t> text ((size_t) maxChars + 1, 0);
    const int length = GetWindowTextW (hwnd (window), text.data(), maxChars + 1);
    return length > 0 ? juce::String (text.data(), (size_t) length) : juce::String();
}

bool isToolWindow (Handle window)
{
    return window != 0 && (GetWindowLongPtrW (hwnd (window), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

namespace
{
BOOL CALLBACK collectProcessWindow (HWND window, LPARAM list)
{
    DWORD process = 0;
    GetWindowThreadProcessId (window, &process);
    if (process == GetCurrentProcessId())
        reinterpret_cast<std::vector<Handle>*> (list)->push_back (reinterpret_cast<Handle> (window));
    return TRUE;
}
}

std::vector<Handle> processWindows()
{
    std::vector<Handle> found;
    EnumWindows (collectProcessWindow, reinterpret_cast<LPARAM> (&found));
    return found;
}

// The framework's kiosk mode covers the monitor itself on Windows; there is no separate state to ask for.
bool setFullScreenState (Handle, bool) { return false; }

// The framework's Windows key codes are virtual-key codes (special keys carry 0x10000); characters are themselves.
unsigned long keysymForKeyCode (int k) noexcept
{
    return k < 1 ? 0ul : (unsigned long) k;
}

unsigned int modifierMask (juce::ModifierKeys m) noexcept
{
    return (m.isShiftDown() ? 1u : 0u) | (m.isCtrlDown() ? 4u : 0u) | (m.isAltDown() ? 8u : 0u);
}

bool sendKey (Handle window, unsigned long key, unsigned int modifiers)
{
    if (window == 0 || key == 0 || ! IsWindow (hwnd (window)))
        return false;

    constexpr unsigned long extended = 0x10000;
    UINT virtualKey = 0;
    wchar_t character = 0;

    if ((key & extended) != 0)
        virtualKey = (UINT) (key & 0xffff);
    else if (key < 0x20)
        virtualKey = (UINT) key;  // Return, Tab, Escape, Backspace
    else if (key <= 0xffff)
    {
        character = (wchar_t) key;
        const SHORT scan = VkKeyScanW (character);
        virtualKey = scan == -1 ? 0 : (UINT) (scan & 0xff);
    }

    if (virtualKey == 0 && character == 0)
        return false;

    // A posted message carries no keyboard state: the modifiers reach the other window only as the character
    // they make (a capital letter), which is what a host's key shortcuts of plain keys need.
    juce::ignoreUnused (modifiers);
    const UINT scanCode = virtualKey != 0 ? MapVirtualKeyW (virtualKey, MAPVK_VK_TO_VSC) : 0;
    const LPARAM down = 1 | ((LPARAM) scanCode << 16);
    const LPARAM up = down | (1 << 30) | ((LPARAM) 1 << 31);
    bool sent = true;

    if (virtualKey != 0)
        sent = PostMessageW (hwnd (window), WM_KEYDOWN, virtualKey, down) != 0;
    if (sent && character != 0)
        sent = PostMessageW (hwnd (window), WM_CHAR, character, down) != 0;
    if (sent && virtualKey != 0)
        sent = PostMessageW (hwnd (window), WM_KEYUP, virtualKey, up) != 0;
    return sent;
}
}
