// Writes pictures of stickers:  xvfb-run -a sticker_gallery <folder> [language 0..7]
// designs-S.png, remixes-S.png (S = 20, 36, 60): the 40 designs and 40 remixes, each as the shell paints it
// (left) and as the bare figure without backing (right; remix and generated stickers keep theirs), its
// die-cut outline on top in red;
// generated.png: 24 generated stickers; shell-skin.png: a rolled skin with its stickers and user stickers;
// peel-lifts.png: stickers at lifts 0, 0.25, 0.5 and 1 on a flat and a sloped spot of the shell; tumbling.png: a fall
// frame by frame, face and back; peel-marks.png: the marks at 0, 6 and 12 s;
// stickers.png: the main view with several stuck stickers, one half peeled, one sliding off and one thrown;
// book-*.png: the sticker book on page 1 (plain, mouse preview, pad cursor, locked), on page 25 and closing;
// peel-mode.png: peel mode with a sticker selected and grabbed; preview-card.png: the sticker book's preview card,
// unlocked and locked; toast.png: a challenge toast; controller-picture.png: the still picture at scale 0.6;
// search-*.png: the skin search panel in its states; challenges-*.png, buttons-*.png and meter-sheet.png: the
// challenges panel, the button-set locker and the star dust meter.

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "search/SearchPanelGallery.h"
#include "CollectionPanelsGallery.h"
#include "skins/model/SkinColours.h"
#include "skins/model/SkinNames.h"
#include "ui/screen/shell/StickerPlacement.h"
#include "ui/collect/stickers/StickerArt.h"
#include "ui/look/Fonts.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"
#include "ui/pad/PadGeometry.h"

#include <cstdio>

namespace
{
using testenv::writePng;

juce::Image snapshot (QSMainView& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    view.paintEntireComponent (g, true);
    return image;
}

/** One sticker as the shell paints its face: white paper in the outline, the art clipped to it (a traced
    design as its bare figure at 0.9 S, the others inset by 3), or only the bare figure; the outline on top. */
void paintSheetSticker (juce::Graphics& g, StickerId id, juce::Point<float> c, float size, bool asOnShell)
{
    const auto outline = stickerOutline (id, c, size);
    const bool traced = cachedStickerOutline (id) != nullptr;
    if (asOnShell)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (outline);
        juce::Graphics::ScopedSaveState art (g);
        g.reduceClipRegion (traced ? outline : stickerOutline (id, c, size - std::max (0.09f * size, 3.0f)));
        stickerFigureOnly = traced;
        paintSticker (g, id, c, traced ? 0.9f * size : size - 3.0f);
        stickerFigureOnly = false;
    }
    else
    {
        // Remix and generated stickers always draw their backing square; the shell clips it to the outline.
        juce::Graphics::ScopedSaveState square (g);
        g.reduceClipRegion (juce::Rectangle<float> (2.8f * size, 2.8f * size).withCentre (c).toNearestInt());
        stickerFigureOnly = true;
        paintSticker (g, id, c, traced ? 0.9f * size : size);
        stickerFigureOnly = false;
    }
    g.setColour (juce::Colours::red.withAlpha (0.85f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

/** A sheet of stickers, eight to a row, each twice (as on the shell, and bare), named under it. */
juce::Image stickerSheet (const std::vector<StickerId>& ids, float size)
{
    const float cellW = 5.6f * size + 16.0f, cellH = 2.8f * size + 26.0f;
    const int columns = 8, rows = ((int) ids.size() + columns - 1) / columns;
    juce::Image image (juce::Image::ARGB, (int) (cellW * columns), (int) (cellH * (float) rows), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff6d7480));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const float x = cellW * (float) (i % columns), y = cellH * (float) (i / columns);
        g.setColour (juce::Colour (0xff5c636e));
        g.fillRect (x + 2.0f, y + 2.0f, cellW - 4.0f, cellH - 4.0f);
        paintSheetSticker (g, ids[i], { x + 1.4f * size + 6.0f, y + 1.4f * size + 4.0f }, size, true);
        paintSheetSticker (g, ids[i], { x + 4.2f * size + 10.0f, y + 1.4f * size + 4.0f }, size, false);
        const auto name = translateSkinName (stickerName (ids[i])) + "  " + juce::String (ids[i]);
        g.setColour (juce::Colours::white);
        g.setFont (fontForText (bodyFont (9.0f, false), name));
        g.drawFittedText (name, juce::Rectangle<float> (x + 4.0f, y + cellH - 20.0f, cellW - 8.0f, 16.0f).toNearestInt(),
                          juce::Justification::centred, 1, 0.6f);
    }
    return image;
}

/** Labels a cell of a sheet. */
void label (juce::Graphics& g, const juce::String& english, juce::Rectangle<float> box)
{
    const auto text = ::translate (english);
    g.setColour (juce::Colours::white);
    g.setFont (fontForText (bodyFont (10.0f, true), text));
    g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1, 0.6f);
}

/** The shell of the pad's finish, cut to a window of the design frame around a point, drawn into a cell. */
void shellBehind (QSPad& pad, juce::Graphics& g, juce::Rectangle<float> cell, juce::Point<float> at, float zoom)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (cell.toNearestInt());
    g.addTransform (juce::AffineTransform::translation (-at.x, -at.y).scaled (zoom).translated (cell.getCentre()));
    pad.paintShell (g);
}

/** Peeling stickers at lifts 0, 0.25, 0.5 and 1 (rows: a traced design, one that is white on white, a text design,
    a remix and a generated sticker), on the shell of a flat middle spot and of a rim spot, twice the size. */
juce::Image peelSheet (QSPad& pad)
{
    const StickerId ids[] = { 22, 31, 15, 12, 140, 1040 };
    const float lifts[] = { 0.0f, 0.25f, 0.5f, 1.0f };
    const juce::Point<float> spots[] = { { 660.0f, 560.0f }, { 50.0f, 560.0f } };
    const float zoom = 2.0f, size = 38.0f, cell = 150.0f;
    juce::Image image (juce::Image::ARGB, (int) (cell * 8), (int) (cell * (float) std::size (ids)) + 24, true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff30343c));
    for (size_t spot = 0; spot < 2; ++spot)
        for (size_t l = 0; l < 4; ++l)
            label (g, (spot == 0 ? "MIDDLE  LIFT " : "RIM  LIFT ") + juce::String (lifts[l], 2),
                   { cell * (float) (spot * 4 + l), 0.0f, cell, 24.0f });
    for (size_t row = 0; row < std::size (ids); ++row)
        for (size_t spot = 0; spot < 2; ++spot)
            for (size_t l = 0; l < 4; ++l)
            {
                const juce::Rectangle<float> box (cell * (float) (spot * 4 + l), 24.0f + cell * (float) row, cell, cell);
                const auto at = spots[spot];
                shellBehind (pad, g, box.reduced (2.0f), at, zoom);
                PlacedSticker s;
                s.id = ids[row];
                s.skinIndex = 0;
                s.userIndex = 0;
                s.x = at.x;
                s.y = at.y;
                s.size = size;
                s.rotation = 0.12f;
                s.lift = s.liftTarget = lifts[l];
                s.peelDir = juce::Point<float> (0.8f, -0.6f);
                juce::Graphics::ScopedSaveState save (g);
                g.reduceClipRegion (box.reduced (2.0f).toNearestInt());
                g.addTransform (juce::AffineTransform::translation (-at.x, -at.y).scaled (zoom).translated (box.getCentre()));
                paintPlacedSticker (pad, g, s, 1.0f);
            }
    return image;
}

/** A sticker's fall frame by frame: the slide (face, then its back as it turns) and the throw fading out, each
    frame centred in its cell; under each the time and which side shows. */
juce::Image tumbleSheet (QSPad& pad)
{
    PlacedSticker s;
    s.id = 140;
    s.userIndex = 0;
    s.x = 300.0f;
    s.y = 500.0f;
    s.size = 38.0f;
    s.rotation = 0.1f;
    s.peelDir = { 0.6f, 0.8f };
    s.peeledOff = true;
    pad.startStickerFall (s);
    pad.peelResidues.clear();
    const int columns = 8, rows = 2;
    const float cell = 130.0f;
    juce::Image image (juce::Image::ARGB, (int) cell * columns, (int) cell * rows, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff5c636e));
    const float total = s.slideDuration + 3.2f;
    for (int k = 0; k < columns * rows; ++k)
    {
        s.fallTime = total * (float) k / (float) (columns * rows - 1) * 0.999f;
        const auto pose = fallPose (s);
        const juce::Rectangle<float> box (cell * (float) (k % columns), cell * (float) (k / columns), cell, cell);
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (box.reduced (2.0f).toNearestInt());
            g.addTransform (juce::AffineTransform::translation (box.getCentreX() - pose.x, box.getCentreY() - 8.0f - pose.y));
            paintTumblingSticker (pad, g, s);
        }
        label (g, juce::String (s.fallTime, 2) + " S  " + (std::cos (pose.phase) >= 0.0f ? "FACE" : "BACK")
                      + (s.fallTime < s.slideDuration ? "  SLIDE" : "  THROW"),
               { box.getX(), box.getBottom() - 20.0f, cell, 16.0f });
    }
    return image;
}

/** The marks three peeled stickers left, at 0, 6 and 12 s, on the shell around them and twice the size. */
juce::Image markSheet (QSPad& pad)
{
    const float ages[] = { 0.0f, 6.0f, 12.0f };
    const float zoom = 2.0f, cell = 220.0f;
    juce::Image image (juce::Image::ARGB, (int) (cell * 3), (int) cell + 24, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff30343c));
    pad.peelResidues.clear();
    const juce::Point<float> at (660.0f, 620.0f);
    for (size_t i = 0; i < 3; ++i)
    {
        PlacedSticker s;
        s.id = (StickerId) (22 + i * 9);
        s.x = at.x;
        s.y = at.y;
        s.size = 40.0f;
        s.rotation = -0.2f;
        pad.peelResidues = { { s, ages[i] } };
        const juce::Rectangle<float> box (cell * (float) i, 24.0f, cell, cell);
        label (g, "AGE " + juce::String ((int) ages[i]) + " S", { box.getX(), 0.0f, cell, 24.0f });
        shellBehind (pad, g, box.reduced (2.0f), at, zoom);
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (box.reduced (2.0f).toNearestInt());
        g.addTransform (juce::AffineTransform::translation (-at.x, -at.y).scaled (zoom).translated (box.getCentre()));
        pad.paintPeelResidue (g);
    }
    pad.peelResidues.clear();
    return image;
}

/** A skin seed that brings at least this many stickers. */
std::int32_t seedWithStickers (size_t count)
{
    for (std::int32_t seed = 1234;; ++seed)
        if (skinStickers ((SkinSeed) seed).size() >= count)
            return seed;
}

/** Sticks a few stickers where the open-spot scan finds room. */
void stickSome (QSMainView& view)
{
    view.findOpenShellSpots();
    const std::int32_t ids[] = { 7, 23, 1234567, 47, 35, 2000000001, 140, 31 };
    const juce::Point<float> places[] = { { 150, 120 }, { 1160, 420 }, { 560, 470 }, { 760, 470 },
                                          { 140, 620 }, { 1180, 640 }, { 380, 300 }, { 940, 300 } };
    for (size_t i = 0; i < std::size (ids); ++i)
        view.dropSticker (ids[i], places[i]);
    view.pad.layoutStickers();
    // Each drop bursts with a flash of glitch bars across the view that the running program's next frames fade
    // out; this view never ticks, so the pictures show the stickers as they are once the flash is over.
    view.fxOverlay.clear();
}
} // namespace

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("sticker_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-sticker-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        const auto& folder = args.output;
        const int language = args.language;
        const juce::String suffix = language == 0 ? juce::String() : "-" + juce::String (language);
        currentLanguage = language;
        const float sizes[] = { 20.0f, 36.0f, 60.0f };
        std::vector<StickerId> designs, remixes, generated;
        for (int d = 0; d < 40; ++d)
        {
            designs.push_back (d);
            remixes.push_back (40 + 25 * d + d % 25);
        }
        for (const StickerId id : { 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, -1, -2, -1000, 2000000001, 1234567,
                                    77777, 424242, 99999999, 31337, 5555555, 123456789, 987654321, 60000, 70000, 80000, 90000 })
            generated.push_back (id);
        for (const float size : sizes)
        {
            const auto tag = juce::String ((int) size) + suffix;
            if (language == 0 || size == 36.0f)
                ok = writePng (stickerSheet (designs, size), folder.getChildFile ("designs-" + tag + ".png")) && ok;
            if (language == 0)
                ok = writePng (stickerSheet (remixes, size), folder.getChildFile ("remixes-" + tag + ".png")) && ok;
        }
        ok = writePng (stickerSheet (generated, 36.0f), folder.getChildFile ("generated" + suffix + ".png")) && ok;

        {
            LookRecord look;
            look.finish = 3;
            QSPad pad (&look);
            pad.setBounds (0, 0, 1320, 990);
            ok = writePng (peelSheet (pad), folder.getChildFile ("peel-lifts" + suffix + ".png")) && ok;
            ok = writePng (tumbleSheet (pad), folder.getChildFile ("tumbling" + suffix + ".png")) && ok;
            ok = writePng (markSheet (pad), folder.getChildFile ("peel-marks" + suffix + ".png")) && ok;
        }

        NewProjectAudioProcessor processor;
        {
            // A rolled skin with its own stickers, and two stuck on by the user.
            const auto seed = seedWithStickers (5);
            AppSettings rolled;
            rolled.load();
            rolled.shell = 18;
            rolled.skinSeed = seed;
            rolled.customStickers = { stickerRecord (1040, 560.0f, 470.0f, 0.2f, 38.0f), stickerRecord (27, 760.0f, 470.0f, -0.1f, 30.0f) };
            rolled.save();
            {
                QSMainView view (processor);
                view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
                view.resized();
                view.findOpenShellSpots();
                view.pad.layoutSeed = -1;
                view.pad.layoutStickers();
                for (const auto& st : view.pad.placedStickers)
                    std::printf ("seed %d sticker %d %s at %.0f, %.0f size %.1f\n", seed, st.id, stickerName (st.id).toRawUTF8(), st.x, st.y, st.size);
                ok = writePng (snapshot (view), folder.getChildFile ("shell-skin" + suffix + ".png")) && ok;
            }
            // The view saved its settings as it closed: back to the plain shell for the pictures below.
            AppSettings plain;
            plain.load();
            plain.shell = 0;
            plain.customStickers.clear();
            plain.save();
        }
        {
            QSMainView view (processor);
            currentLanguage = language;
            view.setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
            view.resized();
            stickSome (view);
            for (const auto& e : view.settings.customStickers)
                std::printf ("entry %s\n", e.toRawUTF8());

            auto& placed = view.pad.placedStickers;
            if (placed.size() >= 3)
            {
                view.pad.pullSticker (1, { -1.0f, 0.6f }, 0.4f);
                placed[1].lift = 0.4f;
                view.pad.peelSticker (false);
                view.pad.pullSticker (2, { 0.3f, 1.0f }, 1.0f);
                view.pad.peelSticker (true);
                placed[2].fallTime = placed[2].slideDuration * 0.45f;
                // One thrown past the edge: it passes behind the controller.
                if (placed.size() >= 4)
                {
                    view.pad.pullSticker (3, { 0.0f, 1.0f }, 1.0f);
                    view.pad.peelSticker (true);
                    placed[3].fallTime = placed[3].slideDuration + 0.3f;
                }
                for (auto& mark : view.pad.peelResidues)
                    mark.age = 3.0f;
            }
            // The peel layer shows while a sticker is lifted or sliding.
            view.tickPaintLayers (0.0f);
            view.raiseOverlays();
            ok = writePng (snapshot (view), folder.getChildFile ("stickers" + suffix + ".png")) && ok;
            view.pad.peelResidues.clear();

            // Peel mode with the leftmost sticker grabbed and pulled half way.
            for (auto& st : placed)
                if (st.fallTime >= 0.0f)
                    st.fallTime = -1.0f;
            view.enterPeelMode();
            view.peelModeInput (0x0008, 0.0f, 0.0f, 0.016f); // one to the right
            ok = writePng (snapshot (view), folder.getChildFile ("peel-pick" + suffix + ".png")) && ok;
            view.peelModeInput (0x1000, 0.0f, 0.0f, 0.016f);
            view.peelModeInput (0, 0.5f, 0.45f, 0.016f);
            if (view.peelSelection >= 0)
                placed[(size_t) view.peelSelection].lift = placed[(size_t) view.peelSelection].liftTarget;
            ok = writePng (snapshot (view), folder.getChildFile ("peel-mode" + suffix + ".png")) && ok;
            view.exitPeelMode (false);

            // A challenge toast, shown after its first half second.
            view.settings.chStats[0] = 4;
            view.recordChallengeEvent (0, 1);
            view.toastTime = 3.0f;
            view.screenMessageLife = 0;
            view.peelLayer.setBounds (view.getLocalBounds());
            view.peelLayer.setVisible (true);
            ok = writePng (snapshot (view), folder.getChildFile ("toast" + suffix + ".png")) && ok;
            view.addStarDust (100);
            view.toastTime = 3.0f;
            ok = writePng (snapshot (view), folder.getChildFile ("toast-spin" + suffix + ".png")) && ok;
            view.toastTime = 0.0f;
            view.peelLayer.setVisible (false);

            // The book as the view opens it, slid all the way up: the default stickers, the mouse's preview,
            // the pad's cursor and a locked preview; then page 25 of a full book, and the book half way down.
            auto& book = view.stickerBook;
            const auto openBook = [&]
            {
                view.openStickerBook();
                for (int i = 0; i < 60 && book.tickSlide (1.0f / 60.0f); ++i)
                    ;
                view.tickPaintLayers (0.0f);
            };
            openBook();
            ok = writePng (snapshot (view), folder.getChildFile ("book-page1" + suffix + ".png")) && ok;
            view.settings.stickersOwned.addArray (juce::StringArray { "3", juce::String (40 + 25 * 3 + 5), "1234567", "2000000001", "23", "47" });
            book.previewIndex = 6;
            ok = writePng (snapshot (view), folder.getChildFile ("book-preview" + suffix + ".png")) && ok;
            book.moveCursor (7, 0);
            ok = writePng (snapshot (view), folder.getChildFile ("book-cursor" + suffix + ".png")) && ok;
            book.toggleLockPreview();
            ok = writePng (snapshot (view), folder.getChildFile ("book-locked" + suffix + ".png")) && ok;
            book.close();
            for (int i = 0; i < 60 && book.tickSlide (1.0f / 60.0f); ++i)
                ;
            for (int i = 0; i < 990; ++i)
                view.settings.stickersOwned.add (juce::String (40 + (i * 7) % 1000 + (i / 1000) * 2000));
            for (int i = 0; i < 40; ++i)
                view.settings.stickersOwned.add (juce::String (5000 + i * 977));
            // Left from the first cell runs round to the last one, on page 25.
            book.setPage (0);
            openBook();
            book.moveCursor (-1, 0);
            ok = writePng (snapshot (view), folder.getChildFile ("book-page25" + suffix + ".png")) && ok;
            book.close();
            for (int i = 0; i < 3; ++i)
                book.tickSlide (1.0f / 60.0f);
            ok = writePng (snapshot (view), folder.getChildFile ("book-closing" + suffix + ".png")) && ok;
            for (int i = 0; i < 60 && book.tickSlide (1.0f / 60.0f); ++i)
                ;

            // The preview card over a smaller book: a hologram that follows the cursor, then locked.
            view.settings.stickersOwned = { "3", juce::String (40 + 25 * 3 + 5), "1234567", "2000000001", "23", "47" };
            book.setBounds (180, 470, 520, 300);
            openBook();
            const std::int32_t shown[] = { 1, 2, 3 };
            for (const auto index : shown)
            {
                book.previewIndex = index;
                book.lockIndex = -1;
                book.cursorShown = index == 2;
                ok = writePng (snapshot (view), folder.getChildFile ("preview-card-" + juce::String (index) + suffix + ".png")) && ok;
            }
            book.lockIndex = book.previewIndex = 1;
            ok = writePng (snapshot (view), folder.getChildFile ("preview-card-locked" + suffix + ".png")) && ok;
            // The controller picture leaves the book and its card out.
            ok = writePng (view.renderControllerImage (0.6f), folder.getChildFile ("controller-picture" + suffix + ".png")) && ok;
            book.setVisible (false);
            ok = writeSkinSearchPictures (view, folder, suffix) && ok;
            ok = writeCollectionPanelPictures (view, folder, suffix) && ok;
        }
        return ok;
    });
}
