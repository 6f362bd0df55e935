#include "SearchPanelGallery.h"

#include "SearchTestSupport.h"
#include "support/GalleryFiles.h"
#include "ui/editor/QSMainView.h"

namespace
{
using namespace searchtest;

/** Ticks until the pictures of the page shown and the next are in (the view draws them on request). */
void loadPictures (QSSkinSearchPanel& panel)
{
    for (int tick = 0; tick < 40; ++tick)
        panel.timerCallback();
    panel.clock = 1.3f;
}

void search (QSSkinSearchPanel& panel, std::initializer_list<const char*> words)
{
    panel.chips.clear();
    for (auto* w : words)
        panel.chips.add (tagDictionary().indexOf (w));
    panel.rebuildTagCloud();
    panel.restartSearch();
}
} // namespace

bool writeSkinSearchPictures (QSMainView& view, const juce::File& folder, const juce::String& suffix)
{
    auto& panel = view.skinSearchPanel;
    bool ok = true;
    // The view's own provider asks the settings overlay's picture cache, which the gallery has not got: the pictures
    // come from the controller view as that cache renders them.
    const auto provider = panel.onPicture;
    panel.onPicture = [&view] (int finish, int value) { return view.pad.renderSkinPicture (finish, value, 0.6f, false); };
    const auto shot = [&] (const char* name)
    {
        ok = testenv::writePng (testenv::renderComponent (view), folder.getChildFile (juce::String (name) + suffix + ".png")) && ok;
    };

    openPanel (panel);
    panel.stopTimer();
    view.tickPopIns (1.0f);   // the view's pop-in of a panel that appears, run to its end

    // Opening, a sixth of a second in: the box still grows.
    panel.clock = 0.1f;
    shot ("search-opening");

    waitUntilWaiting (panel.engine);
    loadPictures (panel);
    shot ("search-no-chips");

    // Two chips from typed text, the results focused on the fourth one (its tags line shows).
    panel.textField.setText ("metallic + glow", false);
    panel.textEditorReturnKeyPressed (panel.textField);
    waitFor (panel.engine, [] (const SkinSearchSnapshot& s) { return s.waitingForMore || s.done; });
    loadPictures (panel);
    panel.focus = 1;
    panel.resultCursor = 3;
    shot ("search-chips");

    // Two pages on, with the cursor in the tag cloud.
    panel.handlePadInput (9);
    panel.handlePadInput (9);
    waitFor (panel.engine, [] (const SkinSearchSnapshot& s) { return s.results.size() >= 54u || s.done; });
    panel.focus = 0;
    panel.tagCursor = 40;
    loadPictures (panel);
    shot ("search-page-3");

    // Still searching, a moment after the start: pink and glossy skins with stickers are rare, pictures still to come.
    search (panel, { "pink", "glossy", "stickers" });
    waitFor (panel.engine, [] (const SkinSearchSnapshot& s) { return s.results.size() >= 2u || s.done; });
    panel.clock = 2.2f;
    shot ("search-searching");

    search (panel, { "creature", "plastic" });
    waitUntilDone (panel.engine);
    shot ("search-nothing-found");

    search (panel, { "classic", "no glow" });
    panel.handlePadInput (9);
    panel.handlePadInput (9);
    waitUntilDone (panel.engine);
    loadPictures (panel);
    shot ("search-past-the-end");

    search (panel, { "glow" });
    panel.textField.setText ("batman", false);
    panel.rebuildTagCloud();
    waitFor (panel.engine, [] (const SkinSearchSnapshot& s) { return s.waitingForMore || s.done; });
    loadPictures (panel);
    shot ("search-blocked-word");

    panel.textField.clear();
    panel.close();
    panel.onPicture = provider;
    return ok;
}
