/*
 * Stands in for a renderer by keeping a stack of drawing states and a flat log of requests. The
 * top state supplies the transform, clip and fill for each request, and add() stores the result
 * with bounds already in device space. Saving copies the top state and restoring drops it, but the
 * bottom one stays, so there is always a current state. The counting methods only read the log,
 * which grows for the object's whole life unless a test clears it.
 */
#include "support/RecordingContext.h"

namespace testsupport
{
RecordingContext::RecordingContext (juce::Rectangle<int> area)
{
    // The base state: no transform, the whole area as clip and a black fill.
    states.push_back ({ {}, area, juce::FillType (juce::Colours::black), juce::Font() });
}

void RecordingContext::add (Kind kind, juce::Rectangle<float> bounds, int subPaths)
{
    // Bounds are stored as given, so callers transform them first. Depth leaves out the base
    // state: 0 means no save is open.
    log.push_back ({ kind, states.back().fill, bounds, subPaths, (int) states.size() - 1 });
}

int RecordingContext::count (Kind kind) const
{
    int n = 0;
    for (const auto& e : log)
        n += e.kind == kind ? 1 : 0;
    return n;
}

int RecordingContext::fillsInColour (juce::Colour colour) const
{
    int n = 0;
    // The match includes alpha. Rectangle fills are not counted, even in the same colour.
    for (const auto& e : log)
        n += (e.kind == Kind::fillPath && e.fill.isColour() && e.fill.colour == colour) ? 1 : 0;
    return n;
}

int RecordingContext::gradientFills() const
{
    int n = 0;
    for (const auto& e : log)
        n += (e.kind == Kind::fillPath && e.fill.isGradient()) ? 1 : 0;
    return n;
}

int RecordingContext::drawCount() const
{
    int n = 0;
    for (const auto& e : log)
        n += (e.kind == Kind::fillPath || e.kind == Kind::fillRect || e.kind == Kind::drawLine
              || e.kind == Kind::drawImage || e.kind == Kind::drawGlyph)
                 ? 1
                 : 0;
    return n;
}

// The stack size alone is not enough: a stray restore followed by a matched pair also ends with
// one state.
bool RecordingContext::balanced() const { return states.size() == 1 && unmatchedRestores == 0; }

void RecordingContext::setOrigin (juce::Point<int> o)
{
    addTransform (juce::AffineTransform::translation ((float) o.x, (float) o.y));
}

void RecordingContext::addTransform (const juce::AffineTransform& t)
{
    auto& s = states.back();
    // The new transform applies first and the one in force after it. With a scale of 2 in force, a
    // translation by 10 moves the origin to device x = 20.
    s.transform = t.followedBy (s.transform);
    add (Kind::transform, {});
}

bool RecordingContext::clipToRectangle (const juce::Rectangle<int>& r)
{
    auto& s = states.back();
    // The clip is a whole-pixel box rounded outwards: a 5 by 5 rectangle at the origin under a
    // scale of 1.5 reaches 7.5 and is kept as 8 by 8. It can only shrink until a restore brings
    // back the earlier one.
    s.clip = s.clip.getIntersection (r.toFloat().transformedBy (s.transform).getSmallestIntegerContainer());
    add (Kind::clip, s.clip.toFloat());
    return ! s.clip.isEmpty();
}

bool RecordingContext::clipToRectangleList (const juce::RectangleList<int>& list)
{
    // The list is reduced to its bounding box, so gaps between its rectangles count as inside the
    // clip.
    return clipToRectangle (list.getBounds());
}

void RecordingContext::clipToPath (const juce::Path& path, const juce::AffineTransform& t)
{
    auto& s = states.back();
    // Only the path's bounding box limits the clip, not its outline.
    s.clip = s.clip.getIntersection (path.getBoundsTransformed (t.followedBy (s.transform)).getSmallestIntegerContainer());
    add (Kind::clip, s.clip.toFloat());
}

void RecordingContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t)
{
    auto& s = states.back();
    // The image's alpha is not looked at; its transformed frame is the clip.
    s.clip = s.clip.getIntersection (
        image.getBounds().toFloat().transformedBy (t.followedBy (s.transform)).getSmallestIntegerContainer());
    add (Kind::clip, s.clip.toFloat());
}

juce::Rectangle<int> RecordingContext::getClipBounds() const
{
    const auto& s = states.back();
    // Painters expect their own coordinates, so the device clip goes back through the inverse:
    // 1320 by 990 under a scale of 2 reads as 660 by 495.
    return s.clip.toFloat().transformedBy (s.transform.inverted()).getSmallestIntegerContainer();
}

void RecordingContext::saveState()
{
    // Logged before the push, as the restore is logged after the pop, so a matching pair has the
    // same depth and what lies between is one deeper.
    add (Kind::save, {});
    states.push_back (states.back());
}

void RecordingContext::restoreState()
{
    // The base state is never popped, because the other methods call states.back() unchecked.
    if (states.size() > 1)
        states.pop_back();
    else
        ++unmatchedRestores;
    add (Kind::restore, {});
}

void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool)
{
    add (Kind::fillRect, r.toFloat().transformedBy (states.back().transform));
}

void RecordingContext::fillRect (const juce::Rectangle<float>& r)
{
    add (Kind::fillRect, r.transformedBy (states.back().transform));
}

void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
{
    // Each rectangle becomes its own entry, so a list of three adds 3 to drawCount() and an empty
    // list adds nothing.
    for (const auto& r : list)
        fillRect (r);
}

void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    int subPaths = 0;
    // Counts the starts of sub-paths, so a ring made of two circles gives 2.
    for (juce::Path::Iterator it (path); it.next();)
        subPaths += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    add (Kind::fillPath, path.getBoundsTransformed (t.followedBy (states.back().transform)), subPaths);
}

void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    add (Kind::drawImage, image.getBounds().toFloat().transformedBy (t.followedBy (states.back().transform)));
    // Relies on add() having just appended the entry. A juce::Image shares its pixels, so later
    // drawing into the picture shows in the log too.
    log.back().image = image;
}

void RecordingContext::drawLine (const juce::Line<float>& line)
{
    // A level or upright line has bounds with no height or width, so an emptiness test on them
    // says nothing about whether it was drawn.
    add (Kind::drawLine, juce::Rectangle<float> (line.getStart(), line.getEnd()).transformedBy (states.back().transform));
}

void RecordingContext::drawGlyph (int, const juce::AffineTransform& t)
{
    // The bounds have no size; only their position, where the glyph's origin lands, carries
    // meaning.
    add (Kind::drawGlyph, juce::Rectangle<float>().transformedBy (t.followedBy (states.back().transform)));
}
} // namespace testsupport
