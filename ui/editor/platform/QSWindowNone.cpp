// Built where the X11 libraries are missing: no native window services, the editor stays in its plain window.
#include "ui/editor/platform/QSWindow.h"

namespace qsWin
{
Region::~Region() = default;
Region::Region (Region&& o) noexcept : native (o.native) { o.native = nullptr; }
Region& Region::operator= (Region&& o) noexcept
{
    native = o.native;
    o.native = nullptr;
    return *this;
}
Region Region::fromPolygon (const Polygon&) { return {}; }
Region Region::fromRect (int, int, int, int) { return {}; }
bool Region::isEmpty() const { return true; }
void Region::unite (const Region&) {}
void Region::intersect (const Region&) {}
Rect Region::bounds() const { return {}; }
bool Region::contains (int, int) const { return false; }

bool isAvailable() { return false; }
bool hasShapeExtension() { return false; }
void pretendNoShapeExtension (bool) {}
Handle handleOf (const juce::Component*) { return 0; }
bool setShape (Handle, const Region&, bool) { return false; }
bool removeShape (Handle, bool) { return false; }
std::optional<Rect> shapeBox (Handle) { return std::nullopt; }
std::optional<Rect> windowRect (Handle) { return std::nullopt; }
Handle rootAncestor (Handle) { return 0; }
Handle ownerOf (Handle) { return 0; }
bool setOwner (Handle, Handle) { return false; }
bool isVisible (Handle) { return false; }
bool isMinimised (Handle) { return false; }
// Nothing holds repaints back here.
void flushHeldRepaints (juce::Component&) {}

void dispatchQueuedEvents() {}
int queuedEvents() { return 0; }
int pendingEvents() { return 0; }
juce::String titleOf (Handle, int) { return {}; }
bool isToolWindow (Handle) { return false; }
std::vector<Handle> processWindows() { return {}; }
bool setFullScreenState (Handle, bool) { return false; }
bool sendKey (Handle, unsigned long, unsigned int) { return false; }
}
