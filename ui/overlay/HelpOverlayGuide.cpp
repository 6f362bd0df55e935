/*
 * Fills guidePages with one entry per page and answers which entry and which sub-item the overlay
 * is on. A page's position in the list is its index, and its figure number decides how many
 * sub-items it has, so subItemCount, selectedSubItem and stepSubItem all lean on currentGuidePage.
 * Stepping wraps around that count, except that the screen page can hand the step to the real
 * SCREEN and read the view back.
 */
#include "ui/overlay/HelpOverlay.h"

// The guide's pages: the page list and the sub-items its figures step through. Stand-in until the guide is built:
// the pages carry their titles, subtitles and figure numbers for the frame, but no bodies, tips, captions or
// figures; the page body draws nothing.

void HelpOverlay::addGuidePage (int figure, const char* title, const char* subtitle, const char* body, const char* tip)
{
    // A null body becomes an empty string, so readers of the list can test for emptiness instead
    // of null.
    guidePages.push_back ({ juce::String::fromUTF8 (title), juce::String::fromUTF8 (subtitle),
                            body != nullptr ? juce::String::fromUTF8 (body) : juce::String(), juce::String::fromUTF8 (tip), figure });
}

// The order is the page index: page 7 is THE SCREEN with figure 14, page 12 THE BUTTONS with
// figure 15. An inserted entry moves the index of each page after it, and the last entry must stay
// the settings page.
void HelpOverlay::buildGuidePages()
{
    addGuidePage (0, "GLIMMERKNOLL", "make anything sound like an old game console", nullptr, "");
    addGuidePage (1, "THE SIGNAL CHAIN", "the path your sound takes, in order", nullptr, "");
    addGuidePage (30, "THE 8 KNOBS", "four on each grip - flip through them below", nullptr, "");
    addGuidePage (31, "MIX + ON / OFF", "how much you hear, and quick before / after", nullptr, "");
    addGuidePage (16, "LEFT STICK - PERFORM", "grab it and move - the sound follows", nullptr, "");
    addGuidePage (32, "RIGHT STICK - MOODS", "six ready-made sounds around one stick", nullptr, "");
    addGuidePage (33, "THE TOUCHPAD", "the screen in the middle has 3 pages", nullptr, "");
    addGuidePage (14, "THE SCREEN", "16 ways to watch your sound", nullptr, "");
    addGuidePage (10, "ERAS + PRESETS", "ready-made starting points", nullptr, "");
    addGuidePage (13, "SAVE CARDS", "8 quillstones for your own sounds", nullptr, "");
    addGuidePage (17, "RECORD + DRAG", "turn anything into a sample", nullptr, "");
    addGuidePage (18, "THE MEDIA PLAYER", "built-in radio + your own songs", nullptr, "");
    addGuidePage (15, "THE BUTTONS", "every button does something - flip through them below", nullptr, "");
    addGuidePage (34, "KEYBOARD", "shortcuts for everything", nullptr, "");
    addGuidePage (35, "SKINS", "make the controller yours", nullptr, "");
    addGuidePage (36, "GAMEPAD", "play it with a real controller", nullptr, "");
    addGuidePage (36, "FILTER", "the DJ filter on your triggers", nullptr, "");
    addGuidePage (37, "HELP + TIPS", "little things that make it easier", nullptr, "");
    addGuidePage (-1, "SETTINGS", "make it yours", nullptr, "");
}

const HelpOverlay::GuidePage& HelpOverlay::currentGuidePage() const
{
    // Static because the method returns a reference, which has to outlive the call.
    static const GuidePage none;
    // The settings page shows the last entry; a guide page its own.
    const size_t index = page >= 17 ? guidePages.size() - 1 : (size_t) juce::jmax (0, page);
    // For an empty list size() - 1 has wrapped to the largest size_t, so this check fails and the
    // blank page is returned.
    return index < guidePages.size() ? guidePages[index] : none;
}

int HelpOverlay::subItemCount() const
{
    if (page >= 17)
        return 0;
    switch (currentGuidePage().figure)
    {
        case 14: return screenViewTotal ? screenViewTotal() : 16;
        case 15: return 13;
        case 30: return 8;
        case 32: return 6;
        case 33: return 3;
        default: return 0;
    }
}

int HelpOverlay::selectedSubItem() const
{
    // The real SCREEN's view wins over subItemIndex here, limited to 0 .. count - 1; with a count
    // of 0 the inner jmax keeps the upper limit at 0.
    if (page < 17 && currentGuidePage().figure == 14 && currentScreenView)
        return juce::jlimit (0, juce::jmax (0, subItemCount() - 1), currentScreenView());
    return subItemIndex;
}

void HelpOverlay::stepSubItem (int delta)
{
    const int count = subItemCount();
    if (count < 1)
        return;
    int step = delta;
    if (currentGuidePage().figure == 14 && stepScreenView)
    {
        // The real SCREEN changes view; the selection is read back from it.
        stepScreenView (delta);
        step = 0;
    }
    subItemProgress = 0.0f;
    subItemDirection = delta < 0 ? -1 : 1;
    // Adding count before the second % wraps backward steps: from item 0 of 8 with step -1, (-1 %
    // 8 + 8) % 8 gives 7.
    subItemIndex = ((selectedSubItem() + step) % count + count) % count;
    if (playCue)
        playCue (delta < 0 ? 72 : 76);
    repaint();
}

HelpOverlay::GuidePageLayout HelpOverlay::guidePageLayout (juce::Rectangle<float>) const
{
    return {};
}

void HelpOverlay::paintGuidePage (juce::Graphics&, juce::Rectangle<float>) {}
