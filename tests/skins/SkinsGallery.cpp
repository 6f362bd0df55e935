// Writes review pictures of the skin model and the skin locker:
//   xvfb-run -a skins_gallery <output folder> [language 0..7] [model | locker | flow | states]   (both sets without the last word;
//   flow: only the locker's replace flow and the roll row)
// The locker's pictures are listed in locker/LockerGallery.cpp. The skin model's:
// stick-shapes.png: the 13 stick cap shapes; tiers.png: every rarity tier with sample skins, their four colours,
// base colour, names and description lines; creatures.png: the 100 creature rows as colour swatches;
// creature-sheet.png (and creature-sheet-low.png): every creature shell painted at full (low) detail, 10 x 10;
// creature-<n>.png: a few shells at full size; creature-<n>-detail<d>.png: a quarter of a shell at 1:1;
// creature-tiles.png: six skin tiles repeated 2 x 2; signature-finish(-lite).png: the signature finish;
// heads-<p>.png: the head of pattern p (0..9) alone for up to five rows that use it, low detail above, full below;
// legendaries.png: rows 90..99 at low and full detail; legendary-<row>-v<variant>.png: one legendary at 0.6 scale;
// legendary-<row>-head-x3.png: its head end at full detail, magnified 3 times.

#include <juce_gui_basics/juce_gui_basics.h>

#include "locker/LockerGallery.h"
#include "support/GalleryMain.h"

#include "skins/art/PatternPainters.h"
#include "skins/art/SignatureFinish.h"
#include "skins/creature/SkinTile.h"
#include "skins/creature/BodyRibbon.h"
#include "skins/creature/CreaturePainter.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinNames.h"
#include "skins/model/SkinRoll.h"
#include "skins/model/StickShapes.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

namespace
{
const juce::Colour background (0xff0d1020), ink (0xffe4e8f0), dim (0xff8e95a6);

// Leaves its font and colour set on g, so a caller must set its own colour again before the next
// fill. The box is in whole pixels of the current transform, which is why the sheets call this
// outside any scaled section.
void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<int> box, float size, juce::Colour colour,
           juce::Justification j = juce::Justification::centredLeft)
{
    g.setFont (bodyFont (size, false));
    g.setColour (colour);
    drawFitTextPlain (g, s, box, j);
}

// Gives false when the file cannot be opened or the PNG cannot be written. The test of openedOk
// comes first, so nothing is encoded into a stream that failed to open.
bool save (const juce::Image& image, const juce::File& file)
{
    // A juce::FileOutputStream on an existing file starts writing at its end. Without the delete,
    // a second run would append the new PNG behind the old one and viewers would still show the
    // old picture.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

juce::Image stickShapes()
{
    juce::Image image (juce::Image::ARGB, 13 * 110 + 20, 300, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);

    // Shape 0 gives an empty path (StickShapesTest checks this), so the first cell shows its two
    // discs with no symbol on them. That cell is expected to look bare.
    for (int shape = 0; shape < 13; ++shape)
    {
        // Cells are 110 wide. The last one, shape 12, is centred at 65 + 1320 = 1385 and its disc
        // ends at 1433, inside the 1450 wide image. A further shape needs both the loop's end and
        // the image width raised.
        const juce::Point<float> centre (65.0f + 110.0f * (float) shape, 80.0f);
        g.setColour (juce::Colour (0xff2a3050));
        g.fillEllipse (centre.x - 48.0f, centre.y - 48.0f, 96.0f, 96.0f);
        const auto path = stickShapePath (shape, centre, 40.0f);
        g.setColour (juce::Colour (0xffffd24a));
        g.fillPath (path);
        g.setColour (juce::Colours::black);
        g.strokePath (path, juce::PathStrokeType (1.5f));

        // Small and outlined only, as a cap at its smallest.
        const juce::Point<float> small (centre.x, 190.0f);
        g.setColour (juce::Colour (0xff2a3050));
        g.fillEllipse (small.x - 14.0f, small.y - 14.0f, 28.0f, 28.0f);
        g.setColour (juce::Colour (0xff7fdbff));
        g.fillPath (stickShapePath (shape, small, 12.0f));

        text (g, juce::String (shape) + " " + translateSkinName (stickShapeName (shape)),
              { (int) centre.x - 52, 230, 104, 20 }, 12.0f, ink, juce::Justification::centred);
    }

    return image;
}

juce::Image tiers()
{
    constexpr int rowHeight = 150, samples = 3;
    juce::Image image (juce::Image::ARGB, 1500, 10 * rowHeight + 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    // One generator with a fixed start serves the whole sheet, so two runs of the same code can be
    // compared picture by picture. Changing the order of the loops, or the number of samples,
    // changes which skins appear.
    Random48 random (2026);

    for (int tier = 0; tier < 10; ++tier)
    {
        const int y = 10 + tier * rowHeight;
        g.setColour (rarityColour (tier));
        g.fillRoundedRectangle (10.0f, (float) y + 4.0f, 170.0f, (float) rowHeight - 8.0f, 8.0f);
        text (g, translateSkinName (rarityName (tier)), { 18, y + 10, 156, 24 }, 15.0f, juce::Colours::black);
        // A weight is shown divided by 100 with two decimals, so a weight of 250 reads "2.50 %".
        // The label is a true percentage only while the weights of all tiers add up to 10,000.
        text (g, juce::String (rollWeights[(size_t) tier] / 100.0, 2) + " %", { 18, y + 36, 156, 20 }, 12.0f,
              juce::Colours::black);

        for (int k = 0; k < samples; ++k)
        {
            const auto seed = makeSeedForTier (tier, random);
            // Samples stand 430 apart: the third starts at 1060, and its 420 wide text ends at
            // 1480, just inside the 1500 wide image. A fourth sample would need a wider image.
            const int x = 200 + k * 430;
            const auto colours = skinColours (seed);

            for (int c = 0; c < 4; ++c)
            {
                g.setColour (colours[(size_t) c]);
                g.fillRect (x + c * 40, y + 8, 38, 60);
            }

            g.setColour (skinBaseColour (seed));
            g.fillRect (x + 170, y + 8, 60, 60);
            g.setColour (dim);
            g.drawRect (x + 170, y + 8, 60, 60);

            // Slots as the sticker layer passes them: 3 x sticker id + its place in the list.
            const auto stickers = skinStickers (seed);
            for (int s = 0; s < 6; ++s)
            {
                // With sticker id 7 in third place the slot is 3 x 7 + 2 = 23. Circles past the
                // end of the list use their bare place, so six colours show even for a skin with
                // fewer stickers.
                const auto slot = s < (int) stickers.size() ? 3 * stickers[(size_t) s] + s : s;
                g.setColour (stickerColourFor (seed, slot));
                g.fillEllipse ((float) (x + 240 + s * 28), (float) y + 12.0f, 24.0f, 24.0f);
            }

            g.setColour (ink);
            // A skin whose stick shape is 0 draws nothing here, because that path is empty.
            g.fillPath (stickShapePath (decodeSkin (seed).stickShape, { (float) x + 254.0f, (float) y + 54.0f }, 12.0f));

            text (g, translateSkinName (skinName (seed)), { x, y + 74, 420, 22 }, 14.0f, ink);
            text (g, skinSpecLine (seed), { x, y + 98, 420, 18 }, 10.0f, dim);
            // The cast to int does not change how the seed reads: toHexString prints the bits as
            // unsigned, so a seed with its top bit set shows as eight hex digits and no minus
            // sign.
            text (g, juce::String::toHexString ((int) seed) + "   " + juce::String ((int) skinStickers (seed).size())
                       + " stickers   motion " + juce::String (skinMotionMode (18, seed)),
                  { x, y + 118, 420, 16 }, 10.0f, dim);
        }
    }

    return image;
}

juce::Image creatures()
{
    // Four columns of 25 rows hold exactly 100 creatures. The loop runs to creatureCount, so with
    // more rows in the table the extra ones would land in a fifth column, past the image's edge,
    // unless columns grows too.
    constexpr int columns = 4, cellW = 370, cellH = 64;
    juce::Image image (juce::Image::ARGB, columns * cellW + 20, 25 * cellH + 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);

    for (int i = 0; i < creatureCount; ++i)
    {
        const auto& c = creatureAt (i);
        const int x = 10 + (i / 25) * cellW, y = 10 + (i % 25) * cellH;

        for (int k = 0; k < 6; ++k)
        {
            g.setColour (juce::Colour (c.colours[k]));
            g.fillRect (x + k * 24, y + 4, 22, cellH - 10);
        }

        // The seed that stands for a plain table row: the two top bits set and the row number in
        // the low byte, so row 57 is 0xC0000039. The other pictures build their creature skins
        // from the same pattern, and legendaryShell adds a variant in the bits above the row.
        const auto seed = static_cast<SkinSeed> (0xC0000000u | (std::uint32_t) i);
        text (g, juce::String (i) + "  " + translateSkinName (c.name), { x + 150, y + 4, 215, 22 }, 13.0f,
              rarityColour (skinTier (seed)));
        text (g, juce::String (creatureFamilyName (c.family)) + " / " + creatureElementName (c.style) + "  head "
                   + juce::String (c.pattern) + "  mark " + juce::String (c.marking) + "  size " + juce::String (c.size),
              { x + 150, y + 28, 215, 16 }, 10.0f, dim);
    }

    return image;
}

// Given in the unscaled 1320 x 990 space of a shell, centred across it (392 to 928, middle 660).
// Shells are scaled by a transform on the graphics context, so this rectangle must not be scaled
// by hand.
const juce::Rectangle<float> touchpadArea (392, 80, 536, 296);

// Paints in 1320 x 990 shell coordinates at any scale, since the transform shrinks the drawing to
// the image. At 0.2 the picture is 264 x 198, the size creatureSheet's cells rely on. The image
// starts transparent and is not filled, so whatever lies under it shows through where the creature
// leaves gaps.
juce::Image creatureShell (int index, int detail, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (1320 * scale), juce::roundToInt (990 * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paintCreature (g, makeCreatureSkin (0xC0000000u | (std::uint32_t) index), touchpadArea, detail);
    // Where the SCREEN covers the shell.
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // Taking 12 off each edge of the 536 x 296 touchpad area leaves a 512 x 272 outline. It is
    // drawn after the creature, so that body parts reaching under the screen can be spotted.
    g.drawRect (touchpadArea.reduced (12.0f), 2.0f);
    return image;
}

juce::Image creatureSheet (int detail)
{
    constexpr float scale = 0.2f;
    // The cell follows from the scale: 1320 x 0.2 = 264 wide and 990 x 0.2 = 198 high, plus 22 for
    // the label. The label's y below uses the same 198, so a new scale means changing all of these
    // together.
    constexpr int cellW = 264, cellH = 198 + 22;
    juce::Image image (juce::Image::ARGB, 10 * cellW + 20, 10 * cellH + 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    for (int i = 0; i < creatureCount; ++i)
    {
        const int x = 10 + (i % 10) * cellW, y = 10 + (i / 10) * cellH;
        g.drawImageAt (creatureShell (i, detail, scale), x, y);
        const auto& c = creatureAt (i);
        text (g, juce::String (i) + " " + translateSkinName (c.name) + "  " + juce::String (creatureFamilyName (c.family)).substring (0, 4)
                   + " s" + juce::String (c.shape),
              { x, y + 198, cellW - 4, 20 }, 11.0f, ink);
    }
    return image;
}

// The image is left transparent instead of getting the sheet background, so the PNG holds the
// finish alone. Only the full finish is told where the touchpad is; the lite one gets just the
// graphics context.
juce::Image signatureScene (bool full)
{
    juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    if (full)
        paintSignatureFinish (g, touchpadArea);
    else
        paintSignatureFinishLite (g);
    return image;
}

/** Part of a shell at full size, to judge legs, scales and marks. */
juce::Image shellDetail (int index, int detail, juce::Rectangle<int> area)
{
    // Renders the whole shell and then cuts the area out, so the crop matches the full picture
    // pixel for pixel. getClippedImage only refers to the shell's pixels; the copy lets the large
    // image go when the function returns.
    const auto shell = creatureShell (index, detail, 1.0f);
    return shell.getClippedImage (area).createCopy();
}

/** The skin tiles of six families, each repeated 2 x 2 to show the seams. */
juce::Image tileSheet()
{
    juce::Image image (juce::Image::ARGB, 6 * 276, 276, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    int column = 0;
    for (int index : { 0, 12, 27, 29, 42, 51 })
    {
        // The fill is anchored at the square's own corner, so each square begins with a whole tile
        // and the seams between its four tiles cross in the middle. With a common anchor for the
        // row, the 276 step would shift the pattern from column to column.
        g.setTiledImageFill (renderCreatureTile (makeCreatureSkin (0xC0000000u | (std::uint32_t) index)), 10 + column * 276, 10, 1.0f);
        g.fillRect (10 + column * 276, 10, 256, 256);
        ++column;
    }
    return image;
}
}

namespace
{
/** Up to five rows of a head pattern, other families first so the forms show. */
std::vector<int> rowsOfPattern (int pattern)
{
    // The result is in order of choice, not of row number. If rows 3 and 4 share a family and row
    // 20 has another, the first pass takes 3 and 20 and the second adds 4, giving 3, 20, 4. Fewer
    // than five matches give a shorter list, and none an empty one.
    std::vector<int> rows;
    bool familySeen[6] = {};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < creatureCount && rows.size() < 5; ++i)
        {
            const auto& c = creatureAt (i);
            // The search through the rows already taken matters in the second pass, which walks
            // the whole table again and would otherwise list the first pass's rows twice.
            if (c.pattern != pattern || std::find (rows.begin(), rows.end(), i) != rows.end())
                continue;
            // Only the first pass is held to one row per family; the second fills the places still
            // free with any match. The family number indexes six flags, so it must stay within
            // 0..5.
            if (pass == 0 && familySeen[c.family])
                continue;
            familySeen[c.family] = true;
            rows.push_back (i);
        }
    return rows;
}

juce::Image headSheet (int pattern)
{
    constexpr int cellW = 330, cellH = 230;
    constexpr float scale = 1.6f;
    const auto rows = rowsOfPattern (pattern);
    // Always sized for five cells across, so the sheets of all patterns have one size. A pattern
    // with fewer rows leaves its right-hand cells blank.
    juce::Image image (juce::Image::ARGB, 5 * cellW + 20, 2 * cellH + 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    for (int detail = 1; detail <= 2; ++detail)
        for (size_t k = 0; k < rows.size(); ++k)
        {
            const int x = 10 + (int) k * cellW, y = 10 + (detail - 1) * cellH;
            const auto skin = makeCreatureSkin (0xC0000000u | (std::uint32_t) rows[k]);
            {
                // Ends the clip and the zoom before the label is drawn. Without it the label would
                // be enlarged and cut off, and each further cell would add its transform to the
                // ones before.
                juce::Graphics::ScopedSaveState state (g);
                // Clipping comes before the transform, so these are sheet pixels: a 324 x 206
                // window that keeps a large head out of the label and the next cell.
                g.reduceClipRegion (x, y, cellW - 6, cellH - 24);
                // Puts the head's origin at (x + 80, y + 110) and enlarges around it by 1.6, so a
                // point 10 to the right of the origin lands at x + 96.
                g.addTransform (juce::AffineTransform::scale (scale).translated ((float) x + 80.0f, (float) y + 110.0f));
                // A neck stub so the seam at the head's back edge shows.
                g.setColour (skin.colour (2));
                // The stub ends at x = 0, where the head's back edge joins the body. At 1.6 it
                // would begin 16 pixels left of the cell, which the clip cuts off. It is painted
                // before the head so that the head covers the joint as it would on a body.
                g.fillRect (-60.0f, -21.0f, 60.0f, 42.0f);
                paintCreaturePattern (pattern, g, skin, detail);
            }
            const auto& c = creatureAt (rows[k]);
            text (g, juce::String (rows[k]) + " " + translateSkinName (c.name) + "  " + creatureFamilyName (c.family)
                       + " / " + creatureElementName (c.style) + "  mark " + juce::String (c.marking) + "  detail "
                       + juce::String (detail),
                  { x, y + cellH - 22, cellW - 6, 18 }, 11.0f, ink);
        }
    return image;
}

// Like creatureShell but without the screen outline, and with a variant placed above the row's
// byte: row 95 as variant 1 is seed 0xC000015F. The row must stay below 256 or it would run into
// the variant.
juce::Image legendaryShell (int index, int variant, int detail, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (1320 * scale), juce::roundToInt (990 * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paintCreature (g, makeCreatureSkin (0xC0000000u | ((std::uint32_t) variant << 8) | (std::uint32_t) index), touchpadArea,
                   detail);
    return image;
}

/** A 1:1 close-up of a legendary around the body point at a fraction (1 = the head end). */
juce::Image legendaryCloseUp (int index, float fraction)
{
    // The row must be one for which bodyRibbon yields a body, since the result is used straight
    // away; the callers pass 90..99.
    const auto skin = makeCreatureSkin (0xC0000000u | (std::uint32_t) index);
    const auto& body = *bodyRibbon (skin);
    const auto at = body.points[(size_t) body.indexAt (fraction)].toInt();
    const auto shell = legendaryShell (index, 0, 2, 1.0f);
    // constrainedWithin moves the box back inside the shell instead of shrinking it. A head at
    // (1250, 500) asks for x 950 to 1550 and gets 720 to 1320, so the crop keeps its 600 x 450 but
    // the head is no longer in its middle.
    const auto area = juce::Rectangle<int> (600, 450).withCentre (at).constrainedWithin (shell.getBounds());
    return shell.getClippedImage (area).createCopy();
}

/** The head end of a legendary through paintCreature at full detail, magnified 3 times, to judge its strokes. */
juce::Image legendaryHeadMagnified (int index)
{
    constexpr float zoom = 3.0f;
    const auto skin = makeCreatureSkin (0xC0000000u | (std::uint32_t) index);
    const auto& body = *bodyRibbon (skin);
    const auto at = body.points.back();
    juce::Image image (juce::Image::ARGB, 900, 900, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    // Read from left to right: the head end moves to the origin, everything grows 3 times, then
    // the origin moves to the middle of the image. The picture therefore covers 300 x 300 shell
    // units, and a point 10 right of the head end lands at x = 480. Another order would scale the
    // offsets as well.
    g.addTransform (juce::AffineTransform::translation (-at.x, -at.y).scaled (zoom).translated (450.0f, 450.0f));
    paintCreature (g, skin, touchpadArea, 2);
    return image;
}

/** Rows 90..99: the first five at low then full detail, then the other five the same way. */
juce::Image legendarySheet()
{
    constexpr float scale = 0.35f;
    // 1320 x 0.35 = 462 wide, and 990 x 0.35 = 346.5 high, which fits in 347, plus 22 for the
    // label.
    constexpr int cellW = 462, cellH = 347 + 22;
    juce::Image image (juce::Image::ARGB, 5 * cellW + 20, 4 * cellH + 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    for (int k = 0; k < 10; ++k)
        for (int detail = 1; detail <= 2; ++detail)
        {
            const int x = 10 + (k % 5) * cellW, y = 10 + ((k / 5) * 2 + detail - 1) * cellH;
            g.drawImageAt (legendaryShell (90 + k, 0, detail, scale), x, y);
            const auto& c = creatureAt (90 + k);
            text (g, juce::String (90 + k) + " " + translateSkinName (c.name) + "  type " + juce::String (c.legendary)
                       + "  head " + juce::String (c.pattern) + "  detail " + juce::String (detail),
                  { x, y + 347, cellW - 4, 20 }, 12.0f, ink);
        }
    return image;
}
} // namespace

bool writeModelPictures (const juce::File& folder);

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("skins_gallery <output folder> [language 0..7] [model | locker | flow | states]");
    // The locker's pictures come from a real editor, which must not touch the user's settings.
    gallery.privateHome = "skins-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        const auto& folder = args.output;
        const juce::String set = args.words[1];
        bool ok = true;
        // Set before anything is drawn, so that the whole run uses the one language.
        currentLanguage = args.language;
        // "states" stands alone: it skips the model pictures here and the locker gallery below. A
        // missing or unknown last word passes both negative tests and so writes both sets.
        if (set == "states")
            writeLockerStates (folder);
        else if (set != "locker" && set != "flow")
            ok = writeModelPictures (folder);
        // "flow" reaches this call with true, "locker" and the default with false. Only the model
        // pictures feed the result; the locker writers do not change ok.
        if (set != "model" && set != "states")
            writeLockerGallery (folder, set == "flow");
        return ok;
    });
}

bool writeModelPictures (const juce::File& folder)
{
    // The && chain stops at the first sheet that cannot be saved and skips the rest of these five.
    // The pictures after it are attempted either way, and their results do not enter the return
    // value.
    const bool ok = save (stickShapes(), folder.getChildFile ("stick-shapes.png"))
                 && save (tiers(), folder.getChildFile ("tiers.png"))
                 && save (creatures(), folder.getChildFile ("creatures.png"))
                 && save (creatureSheet (2), folder.getChildFile ("creature-sheet.png"))
                 && save (creatureSheet (1), folder.getChildFile ("creature-sheet-low.png"));
    save (signatureScene (true), folder.getChildFile ("signature-finish.png"));
    save (signatureScene (false), folder.getChildFile ("signature-finish-lite.png"));
    save (tileSheet(), folder.getChildFile ("creature-tiles.png"));
    for (int index : { 2, 12, 27, 29, 45, 51 })
        for (int detail : { 1, 2 })
            save (shellDetail (index, detail, { 0, 0, 660, 495 }),
                  folder.getChildFile ("creature-" + juce::String (index) + "-detail" + juce::String (detail) + ".png"));
    // At 0.75 scale, so these are 990 pixels wide and not 1:1; the detail crops above are the ones
    // to use for judging single pixels.
    for (int index : { 0, 12, 27, 45, 61, 95 })
        save (creatureShell (index, 2, 0.75f), folder.getChildFile ("creature-" + juce::String (index) + ".png"));
    for (int pattern = 0; pattern <= 9; ++pattern)
        save (headSheet (pattern), folder.getChildFile ("heads-" + juce::String (pattern) + ".png"));
    save (legendarySheet(), folder.getChildFile ("legendaries.png"));
    for (int index = 90; index < 100; ++index)
        for (int variant : { 0, 1 })
            save (legendaryShell (index, variant, 2, 0.6f),
                  folder.getChildFile ("legendary-" + juce::String (index) + "-v" + juce::String (variant) + ".png"));
    for (int index = 90; index < 100; ++index)
    {
        // 0.5 is the middle of the body and is saved as "-body", 1.0 is the head end and is saved
        // as "-head". A third fraction below 1 would overwrite the "-body" file.
        for (float fraction : { 0.5f, 1.0f })
            save (legendaryCloseUp (index, fraction),
                  folder.getChildFile ("legendary-" + juce::String (index) + (fraction < 1 ? "-body.png" : "-head.png")));
        save (legendaryHeadMagnified (index), folder.getChildFile ("legendary-" + juce::String (index) + "-head-x3.png"));
    }
    return ok;
}
