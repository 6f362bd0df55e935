/*
 * Supplies label fonts and paints knob value chips, tooltip cards and the menu backdrop. A chip is
 * kept as a picture with its label and redrawn only when a key built from its inputs changes.
 * Tooltips are measured in layoutTooltip, and both the bounds and the painting start from that
 * result, so the window size and the text inside it agree. Only one tooltip layout is held, and a
 * different text replaces it. The paddings added while measuring are taken off again while
 * painting, so both places must change together.
 */
#include "ui/look/QSLook.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"
#include "engine/dsp/SeededRandom.h"
#include "ui/look/LayerCache.h"
#include "ui/look/LookState.h"
#include "ui/look/QSLookPaint.h"
#include "ui/i18n/Translate.h"

#include <cmath>

using namespace qsLookPaint;

namespace
{
bool isRotary (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::Rotary || style == juce::Slider::RotaryHorizontalDrag
        || style == juce::Slider::RotaryVerticalDrag || style == juce::Slider::RotaryHorizontalVerticalDrag;
}

// Needed beside the upper-case test in splitTooltip, because text without letter case, such as
// digits or Chinese, equals its own upper-case form and would pass as a title.
bool hasLetterAToZ (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c >= 'A' && c <= 'Z')
            return true;
    }

    return false;
}

/** A value chip's picture, kept in its label's property set so that it goes with the label. */
struct ChipPicture : juce::ReferenceCountedObject
{
    LayerCache layer;
};

// Returns the label's picture and creates it on first use. The cast gives null for a missing
// property as well as for one of another type, and both lead to a new object. The var holds a
// counted reference, so the picture lives as long as the property does and nobody deletes it by
// hand.
LayerCache& chipPicture (juce::Label& label)
{
    static const juce::Identifier name ("chipPicture");
    auto& props = label.getProperties();
    if (auto* kept = dynamic_cast<ChipPicture*> (props[name].getObject()))
        return kept->layer;
    auto* made = new ChipPicture();
    props.set (name, juce::var (made));
    return made->layer;
}

juce::TextLayout layOut (const juce::AttributedString& text, float width)
{
    juce::TextLayout layout;
    layout.createLayout (text, width);
    return layout;
}

/** A knob's value chip with its text, in the label's own coordinates. */
void drawValueChip (juce::Graphics& g, QSLook& look, juce::Label& label, const juce::String& text, juce::Colour skin)
{
    // Uses the same getLabelFont as ordinary labels, so the height limit and the font switch apply
    // to chips too.
    const auto font = look.getLabelFont (label);
    const auto W = (float) label.getWidth(), H = (float) label.getHeight();
    const auto pw = juce::jmin (W - 2.0f, font.getStringWidthFloat (text) + 20.0f);
    // The limits leave room for the shadow, which falls 3 pixels lower than the chip. In a label
    // 24 high the chip is at most 20 high and spans 0.5 to 20.5, and its shadow ends at 23.5,
    // still inside the label.
    const auto ph = juce::jmin (H - 4.0f, font.getHeight() + 7.0f);
    const auto r = ph / 2.0f;
    const auto x = W / 2.0f - pw / 2.0f, y = H / 2.0f - 1.5f - r;
    const juce::Rectangle<float> chip (x, y, pw, ph);

    g.setColour (alphaByte (juce::Colours::black, 115));
    g.fillRoundedRectangle (chip.translated (0.5f, 3.0f), r);
    g.setColour (juce::Colour (0xff040506u));
    g.fillRoundedRectangle (chip.translated (0.0f, 1.6f), r);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff30343eu), 0.0f, y, juce::Colour (0xff101217u), 0.0f, y + ph, false));
    g.fillRoundedRectangle (chip, r);

    {
        // The grain starts from the same seed on every paint, so it never moves.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path face;
        face.addRoundedRectangle (chip, r);
        // Keeps specks near the ends from spilling past the rounded outline. The saved state lifts
        // the clip again before the edge and the text are drawn.
        g.reduceClipRegion (face);

        Random48 random (12345);
        auto draw = [&random] { return random.nextFloat(); };
        // The number of specks follows the area: a chip of 80 x 20 gets 192, alternating dark and
        // light.
        const auto count = (int) (pw * ph * 0.12f);
        const auto dark = alphaByte (juce::Colours::black, 46), light = alphaByte (juce::Colours::white, 9);

        for (int i = 0; i < count; ++i)
        {
            // Each speck takes two numbers, y first and then x. Swapping these lines or drawing
            // another number in the loop changes the whole pattern.
            const auto gy = y + ph * draw();
            const auto gx = x + pw * draw();
            g.setColour (i % 2 == 0 ? dark : light);
            g.fillRect (juce::Rectangle<float> (gx, gy, 1.0f, 1.0f));
        }
    }

    g.setColour (alphaByte (juce::Colours::white, 46));
    g.drawLine (x + 0.8f * r, y + 1.0f, x + pw - 0.8f * r, y + 1.0f, 1.0f);
    g.setColour (alphaByte (skin, 89));
    g.drawRoundedRectangle (chip, r, 1.0f);

    g.setFont (font);
    // A dark copy goes down first, slightly lower, so the light text on top appears to have a
    // shadow.
    g.setColour (alphaByte (juce::Colours::black, 230));
    drawFitText (g, text, snapped (chip.translated (0.0f, 1.4f)), juce::Justification::centred);
    g.setColour (juce::Colour (0xffeef1f7u));
    drawFitText (g, text, snapped (chip), juce::Justification::centred);
}
}

//==============================================================================
juce::Font QSLook::getLabelFont (juce::Label& label)
{
    auto font = bodyFont (14.0f, false);
    // Keeps the font inside low labels: a label 12 high allows at most 11.4.
    const auto limit = 0.95f * (float) label.getHeight();

    if (font.getHeight() > limit)
        font.setHeight (limit);

    // The framework's label drawing uses this font as it is: switch it for texts the body face lacks.
    return fontForText (font, label.getText());
}

void QSLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A label without a parent, or inside something that is not a slider, gives null here and is
    // drawn by the framework. So is a knob's label while it is edited, since the text editor then
    // shows the text.
    auto* slider = dynamic_cast<juce::Slider*> (label.getParentComponent());

    if (slider == nullptr || ! isRotary (slider->getSliderStyle()) || label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    // The knob's value chip: a picture redrawn only when its text, size, text look or skin colour change (its
    // speckles and text cost more than the copy, and the knob repaints it with every frame of its arc).
    const auto text = label.getText();
    const auto W = (float) label.getWidth(), H = (float) label.getHeight();
    // The key must cover everything drawValueChip reads. A new input left out of it would leave an
    // outdated picture on screen.
    auto key = mixKey (textLookKey(), (long long) text.hashCode64());
    key = mixKey (mixKey (key, label.getWidth()), label.getHeight());
    key = mixKey (key, (unsigned int) record->skinColour);
    chipPicture (label).draw (g, { 0.0f, 0.0f, W, H }, key, g.getInternalContext().getPhysicalPixelScaleFactor(),
                              [&] (juce::Graphics& cg) { drawValueChip (cg, *this, label, text, juce::Colour (record->skinColour)); });
}

//==============================================================================
void splitTooltip (const juce::String& text, juce::String& title, juce::String& body)
{
    body = text.trim();
    title = {};

    // Also rejects -1, the result when a separator is not found, and 0, which would give an empty
    // title.
    auto counts = [] (int at) { return at >= 1 && at <= 26; };
    const auto dash = body.indexOf (" - ");
    const auto colon = body.indexOf (": ");
    int at = -1, length = 0;

    if (counts (dash))
    {
        at = dash;
        length = 3;
    }

    // The earlier separator wins. In "GAIN - Sets level: low" the dash is at 4 and the colon at
    // 17, so the title is "GAIN" and the body "Sets level: low".
    if (counts (colon) && (at < 0 || colon < at))
    {
        at = colon;
        length = 2;
    }

    if (at >= 0)
    {
        const auto head = body.substring (0, at).trim();

        // Only a head already written in capitals becomes a title. "Note: use with care" keeps its
        // first word and stays whole in the body.
        if (head == head.toUpperCase() && hasLetterAToZ (head))
        {
            title = head;
            body = body.substring (at + length).trim();
        }
    }

    if (body.isNotEmpty())
        body = body.substring (0, 1).toUpperCase() + body.substring (1);
}

juce::Font tooltipTitleFont (float k)
{
    // The same clamp as QSLook::textFactor, which is private and out of reach for this free
    // function. If they differ, title and body no longer grow together. A text scale of 1.5 gives
    // 1.25, so the title is 11.5 high at k = 1.
    const auto t = juce::jlimit (1.0f, 1.3f, LookState::textScale / 1.2f);
    juce::Font font (displayTypeface());
    font.setHeight (9.2f * k * t);
    font.setExtraKerningFactor (0.1f);
    return font;
}

// Works against the zoom: a scale of 2 gives 0.5 and a scale of 0.5 gives 2. The inner floor of
// 0.3 prevents a division by zero, and the result stays within 0.4 to 3.
float QSLook::tooltipFactor() const noexcept
{
    return juce::jlimit (0.4f, 3.0f, 1.0f / juce::jmax (scale, 0.3f));
}

float QSLook::textFactor() const noexcept
{
    return juce::jlimit (1.0f, 1.3f, LookState::textScale / 1.2f);
}

// The reference points to the one stored layout, so its contents change when another text is laid
// out. Callers should finish with it before asking for the next one.
const TooltipLayout& QSLook::layoutTooltip (const juce::String& tipText)
{
    const auto k = tooltipFactor(), t = textFactor();
    const auto language = currentLanguage.load();

    // The factors are compared with a small tolerance because they are floats. The initial empty
    // entry cannot match: its key is 0, while t * k is at least 0.4.
    if (tooltip.source == tipText && std::abs (tooltip.key - t * k) < 0.0001f && tooltip.language == language)
        return tooltip;

    juce::String title, body;
    // Splits the translated text, so the title is recognised by the capitals and separators of the
    // translation. The fonts are picked afterwards, each for the text it has to show.
    splitTooltip (::translateTooltip (tipText), title, body);

    juce::Font bodyFace (bodyTypeface (false));
    bodyFace.setHeight (13.5f * k * t);
    bodyFace = fontForText (bodyFace, body);
    const auto titleFont = fontForText (tooltipTitleFont (k), title);

    // The extra 14 k makes room for the diamond and gap that drawTooltip puts before the title,
    // which starts 11.4 k in.
    const auto minW = title.isEmpty() ? 0.0f : titleFont.getStringWidthFloat (title) + 14.0f * k;
    // At k = t = 1 the body may be 228 wide. A wider title raises this limit, so maxW is never
    // below minW.
    const auto maxW = juce::jmax (250.0f * k * t - 22.0f * k, minW);

    juce::AttributedString text;
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    text.append (body, bodyFace, juce::Colour (0xffe9ecf3u));

    // The 2 k of slack keeps a body that just fits on one line from wrapping through rounding.
    const auto w = juce::jmin (juce::jmax (minW, bodyFace.getStringWidthFloat (body) + 2.0f * k), maxW);
    auto layout = layOut (text, w);
    const auto lines = layout.getNumLines();

    if (lines > 1)
    {
        // Keep the line count but make the body as narrow as that allows.
        auto lo = juce::jmax (w / (float) lines, minW), hi = w;

        // Halves the range between lo and hi, where hi is always a width that keeps the line
        // count. With w = 228 and three lines it starts at 76 to 228, unless the title needs more,
        // and ten steps narrow those 152 pixels to about 0.15. The final layout uses hi plus half
        // a pixel as a margin.
        for (int i = 0; i < 10; ++i)
        {
            const auto mid = (lo + hi) / 2.0f;

            if (layOut (text, mid).getNumLines() <= lines)
                hi = mid;
            else
                lo = mid;
        }

        layout = layOut (text, hi + 0.5f);
    }

    auto contentW = minW;

    // Wrapped lines often end short of the width they were given, so the card is fitted to the
    // longest real line, but never below the title's width.
    for (int i = 0; i < layout.getNumLines(); ++i)
        contentW = juce::jmax (contentW, layout.getLine (i).getLineBoundsX().getEnd());

    const auto titleHeight = title.isEmpty() ? 0.0f : titleFont.getHeight() * 1.2f + 5.0f * k;
    const auto bodyHeight = body.isEmpty() ? 0.0f : layout.getHeight();

    tooltip.source = tipText;
    tooltip.title = title;
    tooltip.body = std::move (layout);
    tooltip.key = t * k;
    // The 34 k is 6 k of outer margin and 11 k of padding on both sides, and the 28 k below is 6 k
    // and 8 k, as drawTooltip subtracts them. With k = 1 and content of 200.3 the window is 236
    // wide, which leaves 202 for the text.
    tooltip.width = std::ceil (contentW + 34.0f * k + 1.0f);
    tooltip.height = std::ceil (bodyHeight + titleHeight + 28.0f * k);
    tooltip.titleHeight = titleHeight;
    tooltip.language = language;
    ++tooltipLayoutCount;
    return tooltip;
}

juce::Rectangle<int> QSLook::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea)
{
    const auto& layout = layoutTooltip (tipText);
    const auto k = tooltipFactor();
    const auto w = (int) layout.width, h = (int) layout.height;

    // The card opens towards the middle of the area: above the pointer in the lower half, left of
    // it in the right half. With k = 1, an area of 1000 x 800 and the pointer at (900, 700), a 236
    // x 80 card goes to x = 657, y = 616.
    const auto y = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2
                       ? screenPos.y - (int) (4.0f * k) - h
                       : screenPos.y + (int) (4.0f * k);
    const auto x = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2
                       ? screenPos.x - (int) (14.0f * k) / 2 - w
                       : screenPos.x + (int) (14.0f * k);

    // Moves the card inside the area, and also shrinks it if it is larger than the area.
    // drawTooltip can therefore receive a smaller size than the layout asked for.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void QSLook::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto& layout = layoutTooltip (text);
    const auto k = tooltipFactor();
    const auto S = juce::Colour (record->skinColour);
    // The margin around the card is where the shadow shows; its blur radius is the same 6 k,
    // rounded.
    const auto m = 6.0f * k;
    const auto bw = juce::jmax ((float) width - 2.0f * m, 0.0f), bh = juce::jmax ((float) height - 2.0f * m, 0.0f);
    const juce::Rectangle<float> card (m, m, bw, bh);
    const auto corner = 7.0f * k;

    juce::Path shadowShape;
    shadowShape.addRoundedRectangle (card.translated (0.0f, 1.5f * k), corner);
    juce::DropShadow (alphaByte (juce::Colours::black, 153), juce::roundToInt (6.0f * k), { 0, juce::roundToInt (1.5f * k) })
        .drawForPath (g, shadowShape);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff171b25u).interpolatedWith (S, 0.1f).withAlpha ((juce::uint8) 237), 0.0f, m,
                                             juce::Colour (0xed07080du), 0.0f, m + bh, false));
    g.fillRoundedRectangle (card, corner);

    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path face;
        face.addRoundedRectangle (card, corner);
        // Holds the stripes and the glow inside the rounded corners. The border is drawn after the
        // clip is lifted, so it is not cut.
        g.reduceClipRegion (face);

        g.setColour (alphaByte (juce::Colours::black, 41));
        // The step is at least 1.2 pixels, as k never falls below 0.4, and a stripe is at least
        // 0.6 thick so that it stays visible on small cards.
        for (auto yl = m + 1.0f; yl < m + bh; yl += 3.0f * k)
            g.fillRect (juce::Rectangle<float> (m, yl, bw, juce::jmax (0.8f * k, 0.6f)));

        const auto glow = juce::jmin (bh, 26.0f * k);
        g.setGradientFill (juce::ColourGradient (alphaByte (S, 56), 0.0f, m, alphaByte (S, 0), 0.0f, m + glow, false));
        g.fillRect (juce::Rectangle<float> (m, m, bw, juce::jmax (glow, 0.0f)));
    }

    g.setGradientFill (juce::ColourGradient (alphaByte (S.brighter (0.3f), 242), 0.0f, m, alphaByte (S, 76), 0.0f, m + bh, false));
    g.drawRoundedRectangle (m + 0.5f, m + 0.5f, juce::jmax (bw - 1.0f, 0.0f), juce::jmax (bh - 1.0f, 0.0f), corner,
                            juce::jmax (1.1f * k, 1.0f));

    g.setColour (alphaByte (juce::Colours::white, 41));
    g.drawLine (m + 7.0f * k, m + 1.5f * k, m + bw - 7.0f * k, m + 1.5f * k, 0.8f * k);

    const auto cx = m + 11.0f * k, cy = m + 8.0f * k;
    const auto cw = juce::jmax (bw - 22.0f * k, 0.0f), ch = juce::jmax (bh - 16.0f * k, 0.0f);
    auto tH = 0.0f;

    if (layout.title.isNotEmpty())
    {
        // Limited to the height available, so the space left for the body cannot become negative
        // on a shrunken card.
        tH = juce::jmin (layout.titleHeight, ch);
        // Must be the same font layoutTooltip measured with, or the title may not fit the width
        // reserved for it.
        const auto titleFont = fontForText (tooltipTitleFont (k), layout.title);
        const auto fh = titleFont.getHeight();
        // The middle of the title row, which is 1.2 font heights tall. The diamond and the fading
        // rule are both centred on it.
        const auto my = cy + 0.6f * fh;

        juce::Path diamond;
        diamond.startNewSubPath (cx + 3.2f * k, my - 3.2f * k);
        diamond.lineTo (cx + 6.4f * k, my);
        diamond.lineTo (cx + 3.2f * k, my + 3.2f * k);
        diamond.lineTo (cx, my);
        diamond.closeSubPath();
        g.setColour (S.brighter (0.4f));
        g.fillPath (diamond);

        const auto titleWidth = titleFont.getStringWidthFloat (layout.title);
        g.setFont (titleFont);
        g.setColour (S.interpolatedWith (juce::Colours::white, 0.55f));
        g.drawText (layout.title, juce::Rectangle<float> (cx + 11.4f * k, cy, titleWidth + 4.0f * k, 1.2f * fh),
                    juce::Justification::centredLeft, false);

        const auto e = cx + 11.4f * k + titleWidth;

        // The rule starts 8 k after the title and runs to the right edge of the content. It is
        // left out when 30 k or less remains, so it is always longer than 22 k.
        if (cx + cw > e + 30.0f * k)
        {
            g.setGradientFill (juce::ColourGradient (alphaByte (S, 115), e + 8.0f * k, 0.0f, alphaByte (S, 0), cx + cw, 0.0f, false));
            g.fillRect (juce::Rectangle<float> (e + 8.0f * k, my - 0.5f * k, cx + cw - (e + 8.0f * k), juce::jmax (k, 0.8f)));
        }
    }

    layout.body.draw (g, juce::Rectangle<float> (cx, cy + tH, cw, ch - tH));
}

//==============================================================================
void QSLook::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Fills the whole menu with an opaque colour first, then adds a one-pixel frame in the skin
    // colour, partly see-through so that it blends with the dark fill.
    g.fillAll (juce::Colour (0xff0b0d12u));
    g.setColour (alphaByte (juce::Colour (record->skinColour), 153));
    g.drawRect (0, 0, width, height, 1);
}
