// Writes a gallery picture of the look kit for review:  xvfb-run -a look_gallery <output.png> [language]
// (JUCE opens the X display at start, so run it under a display or xvfb-run).
// Every painter of the kit in its main states, on the dark editor background.

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/look/DrawingHelpers.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "ui/look/HintLines.h"
#include "ui/look/Logo.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLook.h"
#include "ui/look/ThemeTables.h"
#include "input/screens/ButtonNames.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "ui/i18n/Translate.h"

namespace
{
// The sections sit at fixed heights, so a new or taller one needs this size checked. The lowest
// item is the app icon: 990 + 20 + 256 = 1266, inside 1320.
constexpr int galleryWidth = 1400, galleryHeight = 1320;

// Paints a component that has no parent and is on no window. The origin moves to x, y for this one
// paint and the saved state puts it back, so callers can keep using gallery coordinates. Child
// components, such as a slider's text box, are painted too.
void paintComponentAt (juce::Graphics& g, juce::Component& c, int x, int y)
{
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (x, y);
    c.paintEntireComponent (g, true);
}

// Leaves its font and colour set on the context, so code that draws text after a caption must set
// its own.
void caption (juce::Graphics& g, const juce::String& text, int x, int y, int w = 200)
{
    g.setFont (bodyFont (9.0f, false));
    g.setColour (juce::Colour (0xff8e95a6u));
    drawFitText (g, text, juce::Rectangle<int> (x, y, w, 14), juce::Justification::centredLeft);
}

void sectionTitle (juce::Graphics& g, const juce::String& text, int y)
{
    g.setFont (displayFont (12.0f));
    g.setColour (juce::Colour (inkColour()));
    drawFitText (g, text, juce::Rectangle<int> (20, y, 600, 22), juce::Justification::centredLeft);
}

// Each control lives only long enough to be painted once. The states are not set through the look
// but as named properties on the slider, which the look reads while painting.
void drawKnobs (juce::Graphics& g, QSLook& look, int y)
{
    sectionTitle (g, "KNOBS AND SLIDERS", y);
    struct Knob { const char* name; double value; bool off; int notches; };
    // Eight notches have seven gaps between them, so 3/7 puts the knob exactly on the dot with
    // index 3. A count of 0 means a knob without notches.
    const Knob knobs[] = { { "knob", 0.35, false, 0 }, { "knob moved", 0.8, false, 0 }, { "off", 0.5, true, 0 },
                           { "notched 8", 3.0 / 7.0, false, 8 }, { "value chip", 0.62, false, 0 } };
    int x = 20;

    for (auto& k : knobs)
    {
        juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag,
                           juce::String (k.name) == "value chip" ? juce::Slider::TextBoxBelow : juce::Slider::NoTextBox);
        knob.setLookAndFeel (&look);
        knob.setRange (0.0, 1.0);
        knob.setValue (k.value, juce::dontSendNotification);
        // The text box below the dial needs room of its own, hence 30 more pixels of height for
        // the value chip.
        knob.setSize (110, juce::String (k.name) == "value chip" ? 140 : 110);
        knob.getProperties().set ("off", k.off);
        knob.getProperties().set ("notches", k.notches);

        // A first paint takes the current value as both the last position and the ghost, so a
        // fresh knob never looks moved. Presetting them to 0.3 and 0.45 under a value of 0.8 gives
        // this one a past to show.
        if (juce::String (k.name) == "knob moved")
        {
            knob.getProperties().set ("lp", 0.3);
            knob.getProperties().set ("ghost", 0.45);
        }

        paintComponentAt (g, knob, x, y + 28);
        caption (g, k.name, x + 10, y + 170);
        knob.setLookAndFeel (nullptr);
        // Five knobs at a step of 130 end at 20 + 4 * 130 + 110 = 650, which leaves the column
        // from 700 on free for the linear sliders.
        x += 130;
    }

    juce::Slider hue (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    hue.setLookAndFeel (&look);
    hue.setRange (0.0, 1.0);
    hue.setValue (0.62, juce::dontSendNotification);
    // This property turns a plain horizontal slider into the hue bar; the next slider has the same
    // style without it.
    hue.getProperties().set ("hue", true);
    hue.setSize (260, 40);
    paintComponentAt (g, hue, 700, y + 40);
    caption (g, "hue bar", 700, y + 80);

    juce::Slider bar (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    bar.setLookAndFeel (&look);
    bar.setRange (0.0, 1.0);
    bar.setValue (0.4, juce::dontSendNotification);
    bar.setSize (260, 40);
    paintComponentAt (g, bar, 700, y + 110);
    caption (g, "horizontal bar", 700, y + 150);

    // The look passes vertical sliders on to JUCE's own painter, so this one shows what an
    // unstyled control looks like beside the others.
    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    vertical.setLookAndFeel (&look);
    vertical.setValue (0.3);
    vertical.setSize (40, 140);
    paintComponentAt (g, vertical, 1000, y + 30);
    caption (g, "framework default", 980, y + 170);

    hue.setLookAndFeel (nullptr);
    bar.setLookAndFeel (nullptr);
    vertical.setLookAndFeel (nullptr);
}

void drawButtons (juce::Graphics& g, QSLook& look, int y)
{
    sectionTitle (g, "BUTTONS AND TOGGLES", y);
    // The word is the property that picks the kind of button, and value is what it is set to. A
    // null word sets no property and gives the plain keycap.
    struct Kind { const char* name; const char* word; juce::var value; bool on; bool enabled; int w, h; };
    const Kind kinds[] = {
        { "keycap", nullptr, {}, false, true, 120, 36 },      { "keycap on", nullptr, {}, true, true, 120, 36 },
        { "keycap off", nullptr, {}, false, false, 120, 36 }, { "pill", "pill", true, false, true, 110, 28 },
        { "pill on", "pill", true, true, true, 110, 28 },     { "power", "power", true, false, true, 40, 40 },
        { "power on", "power", true, true, true, 40, 40 },    { "swatch", "swatch", true, true, true, 40, 40 },
        { "help", "tipsIcon", true, false, true, 36, 36 },    { "help on", "tipsIcon", true, true, true, 36, 36 },
        { "era MF2", "eraIcon", 2, false, true, 130, 36 },    { "hit target", "hitOnly", true, false, true, 80, 36 } };
    // Buttons flow from left to right and wrap. The two positions are shared by the whole loop, so
    // changing one width moves the buttons after it.
    int x = 20, row = y + 30;

    for (auto& k : kinds)
    {
        juce::TextButton button (juce::String (k.name).toUpperCase());
        button.setLookAndFeel (&look);
        button.setClickingTogglesState (true);
        button.setToggleState (k.on, juce::dontSendNotification);
        button.setEnabled (k.enabled);
        // On and off get the same colour, so a difference between the two pictures comes from the
        // look and not from the colour passed in.
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffff9fd6u));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff9fd6u));
        button.setSize (k.w, k.h);

        if (k.word != nullptr)
            button.getProperties().set (k.word, k.value);

        // The button shows just the era's short name, while the caption below still uses the name
        // from the table.
        if (juce::String (k.name) == "era MF2")
            button.setButtonText ("MF2");

        paintComponentAt (g, button, x, row);
        caption (g, k.name, x, row + k.h + 4, 110);
        button.setLookAndFeel (nullptr);
        // A step counts at least 70 pixels so that the caption of a 40 pixel button has room.
        x += juce::jmax (k.w, 70) + 20;

        // With the present widths "era MF2" starts at 1150, which is not yet past the limit; it
        // moves x to 1300, so "hit target" alone opens the second row.
        if (x > 1150)
        {
            x = 20;
            row += 70;
        }
    }

    int tx = 20;
    for (auto on : { false, true })
    {
        juce::ToggleButton toggle ("MOTION TRAILS");
        toggle.setLookAndFeel (&look);
        toggle.setToggleState (on, juce::dontSendNotification);
        toggle.setSize (260, 32);
        // The toggles stand at 420 and 710 on the level of the second button row. They stay clear
        // of it only while that row is short.
        paintComponentAt (g, toggle, tx + 400, y + 100);
        toggle.setLookAndFeel (nullptr);
        tx += 290;
    }
    caption (g, "toggles off / on", 420, y + 134);
}

void drawTilesAndIcons (juce::Graphics& g, QSLook& look, int y)
{
    sectionTitle (g, "MENU TILES AND ERA ICONS", y);
    const char* const titles[] = { "SKIN LOCKER", "STICKER BOOK", "BUTTON STYLES", "RESET" };
    const char* const subs[] = { "your saved skins, in 3D", "peel them off, stick them on", "pick the buttons you wear",
                                 "every knob, stick + switch back to the start (your slots stay)" };

    for (int i = 0; i < 4; ++i)
    {
        juce::TextButton tile (titles[i]);
        tile.setLookAndFeel (&look);
        // Tile kinds are counted from 1, unlike the loop index, and choose the icon.
        tile.getProperties().set ("tile", i + 1);
        tile.getProperties().set ("sub", subs[i]);
        tile.setSize (300, 70);
        // Four tiles of 300 at a step of 320 end at 20 + 3 * 320 + 300 = 1280.
        paintComponentAt (g, tile, 20 + i * 320, y + 30);
        tile.setLookAndFeel (nullptr);
    }

    // Covers the era indices 0 to 7; the look draws any other index like 7.
    for (int era = 0; era < 8; ++era)
    {
        juce::Graphics::ScopedSaveState state (g);
        const juce::Rectangle<float> box (30.0f + (float) era * 70.0f, (float) y + 116.0f, 26.0f, 20.0f);
        drawEraIcon (g, box, era, juce::Colour (inkColour()));
        caption (g, juce::String (era), (int) box.getX() + 8, y + 140, 30);
    }
}

void drawTextAndTips (juce::Graphics& g, QSLook& look, int y)
{
    sectionTitle (g, "FITTED TEXT, TOOLTIP AND MENU", y);

    g.setFont (displayFont (20.0f));
    g.setColour (juce::Colours::white);
    drawFitText (g, "GLIMMERKNOLL 1320", juce::Rectangle<int> (20, y + 30, 330, 30), juce::Justification::centredLeft);
    // The outline has the same rectangle as the text that follows, so it shows at once whether the
    // squeezed words stay inside.
    g.setColour (juce::Colour (0xff3d7bffu).withAlpha (0.5f));
    g.drawRect (20, y + 70, 140, 24);
    g.setColour (juce::Colours::white);
    drawFitText (g, "SQUEEZED DISPLAY TEXT", juce::Rectangle<int> (20, y + 70, 140, 24), juce::Justification::centred);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (juce::Colour (shellFinishColour (6)));
        g.fillRoundedRectangle (20.0f, (float) y + 104.0f, 330.0f, 36.0f, 8.0f);
        // This is a global switch, not part of the graphics state, so the saved state does not
        // restore it. It has to go back to false before the next text, or everything painted later
        // would be drawn as if on a bright shell.
        LookState::brightShell = true;
        g.setFont (displayFont (15.0f));
        g.setColour (juce::Colour (0xff1c1f26u));
        drawFitText (g, "ON A BRIGHT SHELL", juce::Rectangle<int> (30, y + 104, 310, 36), juce::Justification::centredLeft);
        LookState::brightShell = false;
    }

    g.setFont (bodyFont (14.0f, false));
    g.setColour (juce::Colour (inkColour()));
    drawFitText (g, "Body text in Titillium Web", juce::Rectangle<int> (20, y + 150, 330, 22), juce::Justification::centredLeft);
    // Literals outside ASCII must go through fromUTF8, because juce::String's plain constructor
    // expects ASCII text.
    drawFitText (g, juce::String::fromUTF8 ("言語を選んでね  ·  언어를 선택하세요"), juce::Rectangle<int> (20, y + 176, 330, 24),
                 juce::Justification::centredLeft);
    g.setFont (displayFont (14.0f));
    drawFitText (g, juce::String::fromUTF8 ("日本語 한국어"), juce::Rectangle<int> (20, y + 204, 330, 24), juce::Justification::centredLeft);

    const juce::String tip ("TOOLTIPS - hover help is on. Tap the ? again to turn it off, or hold it for the guide.");
    // The layout has to come first, as it alone knows how large the card must be for this text.
    const auto& layout = look.layoutTooltip (tip);
    juce::Image card (juce::Image::ARGB, (int) layout.width, (int) layout.height, true);
    {
        // The context for the card ends with this block, before the card is drawn into the
        // gallery.
        juce::Graphics cg (card);
        look.drawTooltip (cg, tip, card.getWidth(), card.getHeight());
    }
    g.drawImageAt (card, 380, y + 30);

    juce::Image menu (juce::Image::ARGB, 200, 120, true);
    {
        juce::Graphics mg (menu);
        // The look supplies only the background. The four rows are drawn by hand and end at 10 +
        // 26 * 3 + 22 = 110 of 120 pixels.
        look.drawPopupMenuBackground (mg, 200, 120);
        mg.setFont (bodyFont (12.0f, false));
        mg.setColour (juce::Colour (0xffdfe3ecu));
        for (int i = 0; i < 4; ++i)
            mg.drawText (juce::String ("PRESET ") + juce::String (i + 1), 12, 10 + 26 * i, 180, 22, juce::Justification::centredLeft);
    }
    g.drawImageAt (menu, 760, y + 30);
    caption (g, "menu background", 760, y + 154);
}

void drawHintsAndHelpers (juce::Graphics& g, int y)
{
    sectionTitle (g, "HINT LINES, GLYPHS AND HELPERS", y);
    const auto line = juce::String ("UP / DOWN PICK   A LOAD   L1 / R1 TYPE   TOUCHPAD MENU   B CLOSE");
    int row = y + 30;

    for (auto family : { 0, 1, 2, 3 })
    {
        // The family of button labels is global state that the hint painter reads, so it must be
        // set before each line is drawn.
        padLabelFamily = family;
        padTouchpadLabelKind = family == 3 ? 1 : 0;
        g.setFont (bodyFont (12.0f, true));
        drawHintLine (g, line, juce::Rectangle<float> (20.0f, (float) row, 640.0f, 26.0f), juce::Justification::left,
                      juce::Colour (inkColour()).withAlpha (0.6f));
        caption (g, "family " + juce::String (family), 670, row + 6, 80);
        row += 30;
    }

    // The loop ends with family 3, so it is set back here for the long hint line and the face
    // buttons below.
    padLabelFamily = 0;
    g.setFont (bodyFont (12.0f, true));
    // The box is 300 wide against 640 above and the text is longer, so the line has to break; 44
    // pixels of height leave room for two rows.
    drawHintLine (g, line + "   X DELETE   Y RENAME", juce::Rectangle<float> (20.0f, (float) row, 300.0f, 44.0f),
                  juce::Justification::centred, juce::Colour (inkColour()));
    g.setColour (juce::Colour (0x403d7bffu));
    g.drawRect (20, row, 300, 44);
    caption (g, "broken onto two lines", 330, row + 14);

    // Even positions pass a dark last colour and odd ones a transparent one, so both variants
    // stand side by side.
    for (int i = 0; i < 4; ++i)
        drawFaceButtonLetter (g, i, juce::Rectangle<float> (800.0f + (float) i * 50.0f, (float) y + 34.0f, 36.0f, 36.0f),
                              juce::Colour (0xffe4e8f0u), 0.6f, i % 2 == 0 ? juce::Colour (0xff101218u) : juce::Colours::transparentBlack);

    for (int i = 0; i < 6; ++i)
        drawSoftDot (g, 820.0f + (float) i * 40.0f, (float) y + 110.0f, 14.0f, juce::Colour::fromHSV ((float) i / 6.0f, 0.8f, 1.0f, 0.9f).getARGB(), i % 2);

    for (int i = 0; i < 3; ++i)
        drawFlameStar (g, { 840.0f + (float) i * 70.0f, (float) y + 170.0f }, 18.0f, 0.7f * (float) i, 0xff3d7bff);

    // Both ends are included: 21 bars in steps of 0.05 from 0 to 1. Each is 12 wide at a step of
    // 14, which leaves a gap of 2.
    for (int i = 0; i <= 20; ++i)
    {
        g.setColour (juce::Colour (levelRampColour ((float) i / 20.0f, 0xff3d7bff)));
        g.fillRect (1060 + i * 14, y + 40, 12, 30);
    }
    caption (g, "level ramp", 1060, y + 74);

    for (int style = 2; style <= 4; ++style)
        g.drawImageAt (cursorImage (style, 0xff3d7bff), 1060 + (style - 2) * 44, y + 100);
    caption (g, "cursors", 1060, y + 136);

    // The two panels differ only in the flag, so any difference between them comes from it.
    drawRaisedPanel (g, { 1200.0f, (float) y + 100.0f, 80.0f, 30.0f }, 6.0f, 0xff2b3048, false, 1.0f);
    drawRaisedPanel (g, { 1290.0f, (float) y + 100.0f, 80.0f, 30.0f }, 6.0f, 0xff2b3048, true, 1.0f);

    {
        juce::Graphics::ScopedSaveState state (g);
        // JUCE draws images with the opacity of the current fill, so it is set to full here and
        // does not depend on the colour used last.
        g.setOpacity (1.0f);
        g.drawImage (grainTexture (0), juce::Rectangle<float> (1200.0f, (float) y + 150.0f, 80.0f, 60.0f), juce::RectanglePlacement::fillDestination);
    }
    caption (g, "grain", 1290, y + 170);
}

void drawArtwork (juce::Graphics& g, int y)
{
    sectionTitle (g, "LOGO AND APP ICON", y);
    // Exactly half of the 560 x 302 logo, so it fills this area without a margin.
    drawLogo (g, { 20.0f, (float) y + 30.0f, 280.0f, 151.0f }, 1.0f);
    drawLogo (g, { 320.0f, (float) y + 30.0f, 140.0f, 76.0f }, 0.5f);
    g.drawImageAt (appIconImage(), 500, y + 20);
    g.drawImage (appIconImage(), juce::Rectangle<float> (780.0f, (float) y + 30.0f, 64.0f, 64.0f));
}
}

// Draws the whole gallery with one look and returns whether the PNG could be written. The language
// is global and is set first, because text painted before that would use the old one.
static bool writePictures (const testenv::GalleryArgs& args)
{
    currentLanguage = args.language;

    // Time and level are fixed numbers and not a running clock, so the same build draws the same
    // picture each time. The look keeps a pointer to the record, which therefore has to be
    // declared first and destroyed last.
    LookRecord record;
    record.time = 1.3f;
    record.level = 0.4f;
    record.finish = 1;
    QSLook look (&record);

    juce::Image gallery (juce::Image::ARGB, galleryWidth, galleryHeight, true, juce::SoftwareImageType());
    {
        // The context closes before the picture is written out.
        juce::Graphics g (gallery);
        const auto background = backgroundColours (1);
        // Both points have x = 0, so the gradient runs straight down over the full height.
        g.setGradientFill (juce::ColourGradient (juce::Colour (background.first), 0.0f, 0.0f,
                                                 juce::Colour (background.second), 0.0f, (float) galleryHeight, false));
        g.fillAll();

        // Each number is the top of a section and none is computed from the one before. The button
        // section, for example, ends with the captions of its second row at 200 + 100 + 36 + 4 +
        // 14 = 354, before the tiles start at 380.
        drawKnobs (g, look, 10);
        drawButtons (g, look, 200);
        drawTilesAndIcons (g, look, 380);
        drawTextAndTips (g, look, 540);
        drawHintsAndHelpers (g, 780);
        drawArtwork (g, 990);
    }

    return testenv::writePng (gallery, args.output);
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("look_gallery <output.png> [language 0..7]");
    gallery.outputIsFile = true;
    // The gallery object handles the arguments and calls writePictures with them; its result
    // becomes the exit code.
    return gallery.run (argc, argv, writePictures);
}
