#pragma once

#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

// A test's own Xlib connection to the server the framework draws on: it makes plain "host" windows and reads
// back what the program asked of the server (shapes, owners, titles), as another client would see it. No X
// header shows here, so tests can use the framework's names (KeyPress, None) freely.
namespace testenv
{
class TestX
{
public:
    using Win = unsigned long;

    TestX();
    ~TestX();
    TestX (const TestX&) = delete;
    TestX& operator= (const TestX&) = delete;

    bool ok() const { return x != nullptr; }

    /** A top-level window with a title (none when empty) and this process's id; mapped when asked. */
    Win makeWindow (int left, int top, int width, int height, const std::string& title, bool mapped = true);
    Win makeChild (Win parent, int width, int height);
    void destroy (Win w);
    void setOwner (Win w, Win owner);
    void markAsTool (Win w);
    /** A mapped top-level window of this process with this title; 0 when there is none. Tests share one server,
        so another test's window of the same title never counts. */
    Win findViewableWindow (const std::string& title);
    /** The window's owner (transient-for); 0 without one. */
    Win ownerOf (Win w);

    struct Rectangle
    {
        int x, y, width, height;
    };
    struct Shape
    {
        bool shaped = false;
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<Rectangle> rectangles;

        /** The pixel belongs to the window (every pixel does while it is not shaped). */
        bool contains (int px, int py) const;
    };
    Shape shapeOf (Win w);

    /** The whole screen as 0xRRGGBB pixels, row by row; empty when it cannot be read. */
    std::vector<unsigned int> captureScreen (int& width, int& height);
    /** Fills the desktop behind all windows with a check pattern, so a window's shape shows. */
    void paintDesktop();

    /** Key presses and releases that reached w since the last call. */
    std::pair<int, int> takeKeyEvents (Win w);

    _XDisplay* x = nullptr;

private:
    std::vector<Win> made;
};
}
