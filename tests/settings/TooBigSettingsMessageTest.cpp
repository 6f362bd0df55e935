/*
 * Drives a main view on a fake clock through four start-ups, pairing a too big or an unreadable
 * settings file with a folder that can or cannot be changed. Each pass writes the bad file, builds
 * the processor and view, ticks until the language picker opens, hides it and then looks for the
 * message. The picker flag and the data folder outlive the view, so each pass resets them first.
 */
#include <gtest/gtest.h>

#include "settings/SettingsFileTroubles.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

#include <functional>
#include <optional>

// The main view says once what became of a settings file too big to read or one that does not parse, when the
// SCREEN is clear to show it.
TEST (TooBigSettingsMessage, ShowsOnceWhenNothingCoversTheScreen)
{
    const auto tooBig = [] { settingstest::writeTooBigSettings(); };
    const auto unreadable = [] { settingstest::writeUnreadableSettings(); };
    const struct Row
    {
        std::function<void()> write;
        bool movable;
        const char* message;
    } rows[] = {
        { tooBig, true, "SETTINGS FILE TOO BIG - KEPT ASIDE, STARTING FRESH" },
        { tooBig, false, "SETTINGS FILE TOO BIG - NOTHING GETS SAVED" },
        { unreadable, true, "SETTINGS FILE UNREADABLE - KEPT ASIDE, STARTING FRESH" },
        { unreadable, false, "SETTINGS FILE UNREADABLE - NOTHING GETS SAVED" },
    };

    const bool pickerDecided = QSMainView::languagePickerDecided();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.message);
        dataFolder().deleteRecursively (false);
        row.write();
        // The freeze comes after the write, since the bad file has to get into the folder first. A
        // folder that will not freeze skips the row instead of failing it.
        std::optional<settingstest::FrozenFolder> frozen;
        if (! row.movable)
        {
            frozen.emplace (dataFolder());
            if (! frozen->isFrozen())
                continue;
        }

        // A fresh start: the intro plays, then the first-run language picker opens.
        QSMainView::languagePickerDecided() = false;
        auto processor = editortest::makeProcessor (false);
        auto view = std::make_unique<QSMainView> (*processor);
        double now = 100000.0;
        view->clock = [&now] { return now; };
        view->lastTickMs = now;
        view->showingNow = [] { return true; };
        const auto tick = [&] (int n)
        {
            for (int i = 0; i < n; ++i)
            {
                now += 16.0;
                view->tick();
            }
        };

        const auto shown = [&] { return view->screenMessageLife > 0 && view->screenMessage == row.message; };
        bool shownEarly = false;
        // Looks after every tick, because a message has a limited life and one that came and went
        // during the intro would be missed by a single look at the end. The cap is 400 x 16 = 6400
        // ms of fake time.
        for (int i = 0; i < 400 && ! view->langPick.isVisible(); ++i)
        {
            tick (1);
            shownEarly = shownEarly || shown();
        }
        ASSERT_TRUE (view->langPick.isVisible());
        tick (30);
        EXPECT_FALSE (shownEarly || shown()) << "hidden under the intro or the picker";

        view->langPick.setVisible (false);
        tick (1);
        EXPECT_TRUE (shown());
        EXPECT_EQ (view->settings.tooBigFile, AppSettings::TooBigFile::none);
        EXPECT_EQ (view->settings.unreadableFile, AppSettings::UnreadableFile::none);

        tick (200);
        EXPECT_FALSE (shown()) << "once only";
        // The view's clock refers to now, which is declared after the view and so would end before
        // it. Dropping the view here keeps that reference valid for as long as the view lives.
        view.reset();
    }

    QSMainView::languagePickerDecided() = pickerDecided;
    dataFolder().deleteRecursively (false);
}
