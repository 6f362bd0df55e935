// The SYSTEM page's layout and painter: its scrolling column's rows, section headers and version line.
#include "ui/editor/QSMainView.h"

#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

// Places the column from top to bottom in content coordinates, and place and row subtract the
// scroll offset at the last moment. The bounds therefore hold for one offset only, kept in
// systemLaidOutScroll, and a new offset needs a new layout. Visibility must be settled before the
// call, because it decides the row widths, the shift b and whether APP exists. Section tops and
// systemContentEnd are stored unscrolled for paintSystemPage, which subtracts the offset itself.
void QSMainView::layoutSettingsPage()
{
    const int W = systemPage.getWidth();
    const int s = juce::roundToInt (systemPage.scrollOffset);
    // Full row width: 10 pixels stay free on the left and 22 on the right, so W = 400 gives 368,
    // ending at 378.
    const int F = W - 32;
    systemLaidOutScroll = s;

    auto place = [s] (juce::Component& c, int x, int y, int w, int h = 34) { c.setBounds (x, y - s, w, h); };
    // The visible ones share the row's width; hidden ones keep their old bounds.
    auto row = [s, W] (std::initializer_list<juce::Component*> controls, int y)
    {
        int n = 0;
        for (auto* c : controls)
            n += c->isVisible() ? 1 : 0;
        // Also keeps the division below from dividing by zero.
        if (n == 0)
            return;
        // Fills the same span as F, less the rounding: with W = 400 and four controls, w is 350 /
        // 4 = 87, and the last one ends at 376.
        const int w = (W - 6 * n - 26) / n;
        int x = 10;
        for (auto* c : controls)
            if (c->isVisible())
            {
                c->setBounds (x, y - s, w, 34);
                x += w + 6;
            }
    };

    // With its wheel turned off, a slider passes the wheel on to its parent, so scrolling over the
    // column does not change values. Only direct children are reached.
    for (auto* child : systemPage.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            slider->setScrollWheelEnabled (false);

    systemSectionTops.clear();
    auto& update = onlineButtons[systemUpdateButton];
    // The update button's 40 pixels plus a gap of 8 push everything below it down.
    const int b = update.isVisible() ? 48 : 0;
    if (update.isVisible())
        place (update, 10, 8, F, 40);
    place (soundButtons[vibeButton], 10, 8 + b, F, 40);
    place (layerButton, 10, 56 + b, F);
    row ({ &eqSectionButtons[eqOnButton], &eqSectionButtons[resetEqButton] }, 98 + b);
    place (eqView, 10, 138 + b, F, 150);
    row ({ &eqBandButtons[0], &eqBandButtons[1], &eqBandButtons[2], &eqBandButtons[3], &eqBandButtons[4], &eqBandButtons[5] }, 294 + b);
    row ({ &eqBandSliders[0], &eqBandSliders[1], &eqBandSliders[2] }, 334 + b);
    row ({ &eqSectionButtons[compOnButton], &compModeButtons[0], &compModeButtons[1], &compModeButtons[2], &compModeButtons[3] }, 374 + b);
    // At W = 400 the slider is 192 wide and ends at 202, 6 pixels before the meter at 208. At 198
    // or less it takes the full row width instead.
    if (compAmountSlider.isVisible())
        place (compAmountSlider, 10, 414 + b, W <= 198 ? W - 32 : W - 208);
    place (compMeter, W - 192, 414 + b, 170);
    row ({ &eqSectionButtons[limiterOnButton], &limiterCeilingSlider }, 454 + b);
    place (starDustMeter, 10, 502 + b, F, 38);
    row ({ &resetGameButtons[rollSkinButton], &resetGameButtons[gyroGlideButton] }, 546 + b);
    if (collectionButtons[dropRatesButton].isVisible())
        place (collectionButtons[dropRatesButton], 10, 586 + b, F);
    if (resetGameButtons[starzyButton].isVisible())
        place (resetGameButtons[starzyButton], 10, 626 + b, F);

    // T is the current section's top. Its first row starts at T + 22, just under the heading's
    // rule at T + 20. The step to the next section is the last row's offset plus its height plus
    // 14, here 102 + 34 + 14 = 150, and it stays the same when the accuracy button is hidden. A
    // new row needs a larger step.
    int T = 674 + b;   // ERA
    systemSectionTops.push_back (T);
    row ({ &eraButtons[0], &eraButtons[1], &eraButtons[2], &eraButtons[3] }, T + 22);
    row ({ &eraButtons[4], &eraButtons[5], &eraButtons[6], &corruptedButton }, T + 62);
    if (accuracyButton.isVisible())
        place (accuracyButton, 10, T + 102, F);

    T += 150;          // COLLECTION
    systemSectionTops.push_back (T);
    place (collectionButtons[skinLockerButton], 10, T + 22, F, 50);
    place (collectionButtons[stickerBookButton], 10, T + 78, F, 50);
    place (collectionButtons[buttonsButton], 10, T + 134, F, 50);

    T += 198;          // SOUND
    systemSectionTops.push_back (T);
    row ({ &pageButtons[presetsButton], &soundButtons[cleanAbButton] }, T + 22);
    place (resetGameButtons[resetKnobsButton], 10, T + 62, F, 50);

    T += 126;          // LOOK
    systemSectionTops.push_back (T);
    if (pageButtons[shellButton].isVisible())
        place (pageButtons[shellButton], 10, T + 22, 170);
    // Set directly, so the scroll offset is subtracted by hand. The last swatch spans 342 to 374,
    // which leaves 10 pixels before the save button at 384.
    for (int i = 0; i < 5; ++i)
        lightBarSwatches[(size_t) i].setBounds (190 + 38 * i, T + 24 - s, 32, 30);
    // At W = 600 this is 194 wide and ends at 578, the column's usual right edge; below 466 the
    // width holds at 60.
    place (collectionButtons[saveSkinButton], 384, T + 22, juce::jmax (60, W - 406));

    T += 70;           // OPEN
    systemSectionTops.push_back (T);
    row ({ &pageButtons[settingsButton], &pageButtons[manualButton], &pageButtons[musicButton], &resetGameButtons[resetUiButton] }, T + 22);

    T += 70;           // TEMPO SYNC
    systemSectionTops.push_back (T);
    row ({ &motionSyncButtons[0], &motionRateButtons[0], &motionSyncButtons[1], &motionRateButtons[1] }, T + 22);

    T += 70;           // STICK MOTION
    systemSectionTops.push_back (T);
    row ({ &motionLoopButtons[recLeftButton], &motionLoopButtons[recRightButton], &motionLoopButtons[recDualButton] }, T + 22);
    row ({ &motionLoopButtons[loopBarsButton], &motionLoopButtons[clearLoopButton] }, T + 62);

    T += 110;          // SCREEN
    systemSectionTops.push_back (T);
    row ({ &soundButtons[autoViewButton], &pageButtons[nextViewButton] }, T + 22);

    T += 70;           // QUALITY
    systemSectionTops.push_back (T);
    row ({ &soundButtons[oversampleButton], &soundButtons[aliasButton], &soundButtons[autoGainButton] }, T + 22);

    // The audio setup button alone decides whether this section exists. Being the last one, it can
    // be left out without shifting the indices of the others.
    if (systemButtons[audioSetupButton].isVisible())
    {
        T += 70;       // APP
        systemSectionTops.push_back (T);
        row ({ &systemButtons[audioSetupButton], &systemButtons[inputButton], &systemButtons[shapedWindowButton] }, T + 22);
    }

    // Works with or without APP, since QUALITY and APP both have a single row and so the same
    // height of 70.
    const int Y = T + 70;
    const int x = W / 2 - 100;
    place (onlineButtons[checkUpdatesButton], x, Y + 28, 200, 24);
    place (onlineButtons[usageStatsButton], x, Y + 56, 200, 24);
    place (onlineButtons[allowMessagesButton], x, Y + 84, 200, 24);
    // The version line is 22 high and starts here, so it ends at Y + 138, with 12 pixels left
    // below it in the content height.
    systemContentEnd = Y + 116;
    systemPage.contentHeight = (float) (Y + 150);
    systemPage.repaint();
}

//==============================================================================
namespace
{
enum class SectionIcon { chip, folder, speaker, eye, star, metronome, circularArrow, monitor, wave };

// Angles are in radians, clockwise from the top; the arc is left open, for stroking.
juce::Path arcPath (float cx, float cy, float rx, float ry, float from, float to)
{
    juce::Path p;
    p.addCentredArc (cx, cy, rx, ry, 0.0f, from, to, true);
    return p;
}

// The caller must already have set the colour: strokes are drawn at once with the current one,
// while solid parts gather in fill and are painted after the switch. The colour parameter only
// serves to restore it after the eye's pupil.
void drawSectionIcon (juce::Graphics& g, SectionIcon icon, float ty, juce::Colour colour)
{
    juce::Path fill;
    const juce::PathStrokeType thin (1.6f), thick (2.0f), wave (1.8f);
    switch (icon)
    {
        case SectionIcon::chip:
            fill.addRoundedRectangle (13.0f, ty + 3.0f, 12.0f, 12.0f, 2.0f);
            for (float x : { 15.0f, 19.0f, 23.0f })
            {
                fill.addRectangle (x, ty, 1.6f, 3.0f);
                fill.addRectangle (x, ty + 15.0f, 1.6f, 3.0f);
            }
            break;
        case SectionIcon::folder:
            fill.addRoundedRectangle (11.0f, ty + 5.0f, 16.0f, 11.0f, 2.0f);
            fill.addRectangle (11.0f, ty + 3.0f, 7.0f, 4.0f);
            break;
        case SectionIcon::speaker:
            g.strokePath (arcPath (21.0f, ty + 9.0f, 5.0f, 6.0f, 0.4f, 2.7f), thin);
            fill.addTriangle (12.0f, ty + 9.0f, 20.0f, ty + 2.0f, 20.0f, ty + 16.0f);
            fill.addRectangle (11.0f, ty + 6.0f, 5.0f, 6.0f);
            break;
        case SectionIcon::eye:
            fill.addEllipse (12.0f, ty + 2.0f, 14.0f, 14.0f);
            break;
        case SectionIcon::star:
            fill.addStar ({ 19.0f, ty + 9.0f }, 8, 4.0f, 8.0f, 0.0f);
            break;
        case SectionIcon::metronome:
            fill.addTriangle (19.0f, ty + 1.0f, 13.0f, ty + 17.0f, 25.0f, ty + 17.0f);
            break;
        case SectionIcon::circularArrow:
            // Stops short of a full turn of about 6.28, which leaves the gap at the top.
            g.strokePath (arcPath (19.0f, ty + 9.0f, 7.0f, 6.0f, 0.3f, 5.9f), thick);
            fill.addTriangle (24.0f, ty + 2.0f, 28.0f, ty + 7.0f, 21.0f, ty + 7.0f);
            break;
        case SectionIcon::monitor:
            fill.addRoundedRectangle (11.0f, ty + 2.0f, 16.0f, 11.0f, 2.0f);
            fill.addRectangle (18.0f, ty + 13.0f, 2.0f, 3.0f);
            fill.addRectangle (14.0f, ty + 16.0f, 10.0f, 1.6f);
            break;
        case SectionIcon::wave:
        {
            juce::Path line;
            line.startNewSubPath (11.0f, ty + 9.0f);
            // 0.785 is about a quarter of pi, so a wave takes 8 pixels and two fit in the 16; k =
            // 2 gives the first crest at ty + 3.5.
            for (int k = 1; k <= 16; ++k)
                line.lineTo (11.0f + (float) k, ty + 9.0f - 5.5f * std::sin (0.785f * (float) k));
            g.strokePath (line, wave);
            fill.addRectangle (11.0f, ty + 16.0f, 16.0f, 1.2f);
            break;
        }
    }
    g.fillPath (fill);
    // The pupil has to follow the fill, which would otherwise cover it.
    if (icon == SectionIcon::eye)
    {
        g.setColour (juce::Colours::black);
        g.fillEllipse (16.0f, ty + 6.0f, 6.0f, 6.0f);
        g.setColour (colour);
    }
}
}

// Relies on the section tops and content end from the last layoutSettingsPage, but reads the
// scroll offset afresh.
void QSMainView::paintSystemPage (juce::Graphics& g)
{
    struct Section { const char* name; SectionIcon icon; };
    // Matched to systemSectionTops by index alone, so this order must follow the order in which
    // the layout pushes its tops.
    static const Section sections[10] { { "ERA", SectionIcon::chip }, { "COLLECTION", SectionIcon::folder },
                                        { "SOUND", SectionIcon::speaker }, { "LOOK", SectionIcon::eye },
                                        { "OPEN", SectionIcon::star }, { "TEMPO SYNC", SectionIcon::metronome },
                                        { "STICK MOTION", SectionIcon::circularArrow }, { "SCREEN", SectionIcon::monitor },
                                        { "QUALITY", SectionIcon::wave }, { "APP", SectionIcon::star } };
    const float W = (float) systemPage.getWidth();
    const int s = juce::roundToInt (systemPage.scrollOffset);
    const auto skin = juce::Colour (lookRecord.skinColour);
    // Moves a channel towards white by keeping about 77% of its distance from 255: 0 becomes 58
    // and 255 stays 255.
    auto lighten = [] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * 0.7692308f); };
    const auto accent = juce::Colour (lighten (skin.getRed()), lighten (skin.getGreen()), lighten (skin.getBlue()), skin.getAlpha());

    for (size_t i = 0; i < systemSectionTops.size(); ++i)
    {
        const auto& section = sections[juce::jmin ((size_t) 9, i)];
        const int top = systemSectionTops[i] - s;
        g.setColour (accent);
        drawSectionIcon (g, section.icon, (float) top + 1.0f, accent);
        g.setFont (bodyFont (11.5f, true));
        g.setColour (juce::Colour (0xffe6e9f0));
        drawFitText (g, section.name, juce::Rectangle<int> (34, top, juce::roundToInt (W - 60.0f), 20), juce::Justification::centredLeft);
        // The rule runs from 34 to W - 22, so a page of 56 pixels or less has no room for it.
        if (W - 22.0f > 34.0f)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
            g.fillRect (34.0f, (float) top + 20.0f, W - 56.0f, 1.0f);
        }
    }

    g.setFont (displayFontCapped (11.0f));
    g.setColour (juce::Colour (0xff9aa1b4));
    drawFitText (g, juce::String ("GLIMMERKNOLL  v") + JucePlugin_VersionString,
                 juce::Rectangle<int> (0, systemContentEnd - s, juce::roundToInt (W), 22), juce::Justification::centred);

    // An empty track means no scroll bar is painted.
    if (const auto track = systemPage.scrollTrack(); ! track.isEmpty())
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 20));
        g.fillRoundedRectangle (track, 2.5f);
        g.setColour (skin.withAlpha ((juce::uint8) 217));
        g.fillRoundedRectangle (systemPage.scrollThumb(), 2.5f);
    }
}
