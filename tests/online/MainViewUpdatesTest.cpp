/*
 * Puts a real main view in front of a local HTTPS server that hands out an update manifest and a
 * tiny installer. A test publishes a manifest and runs a check; the view then notes in pendingCard
 * which card is due, and a later tick shows it once nothing else is in the way. The test clock
 * drives the ticks, while the view's first delayed check runs on real time and needs the message
 * loop. The update cache file outlives a view and carries the snooze from one to the next, so it
 * is deleted around each test. Opening files and folders is replaced by handlers that only record
 * what they were given.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "OnlineTestSupport.h"
#include "UpdateTestSupport.h"
#include "online/ServiceClient.h"
#include "online/UpdateCard.h"
#include "online/UpdateCheck.h"
#include "platform/Opener.h"
#include "ui/editor/EditorTestSupport.h"
#include "ui/editor/QSMainView.h"

// The update row, the update card and their glue in a real main view, against the local HTTPS server.

namespace
{
using updatetest::manifestObject;
using updatetest::shaOf;
using updatetest::signer;

// The bytes served as the installer. publish() puts their hash in the manifest by default, so a
// download checks out unless a test passes another hash.
const juce::String blob ("installer bytes");

class MainViewUpdates : public OnlineTest
{
public:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs and has to cope
        // with a view that was never made.
        ASSERT_EQ (signer().publicKey.length(), 518) << "openssl could not make a key";
        ASSERT_TRUE (server.isRunning());
        auto config = server.config();
        // The view accepts only manifests signed with the key in its config, so the test's own key
        // has to be set before a view is made.
        config.updatePublicKey = signer().publicKey;
        qsOnline::setConfigForTests (config);
        qsUpdate::updateCacheFile().deleteFile();
        downloads = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Downloads");
        downloads.deleteRecursively();
        downloads.createDirectory();
        // Both handlers write to the same list and report success. A test can then see what was
        // handed over, and how often, without any window or program being opened.
        qsPlatform::setRevealHandlerForTests ([this] (const juce::File& f) { revealed.add (f.getFullPathName()); return true; });
        qsPlatform::setStartHandlerForTests ([this] (const juce::StringArray& a) { revealed.add (a.joinIntoString (" ")); return true; });
        server.answer ("/setup.exe", testhttps::Answer { 200, blob });
    }

    void TearDown() override
    {
        // The view goes first, and the short pump lets messages already on their way arrive while
        // the handlers are still in place. Only then are the handlers and files removed.
        view.reset();
        testhttps::pumpFor (50);
        qsPlatform::setRevealHandlerForTests ({});
        qsPlatform::setStartHandlerForTests ({});
        downloads.deleteRecursively();
        qsUpdate::updateCacheFile().deleteFile();
        OnlineTest::TearDown();
    }

    void make (bool tourDone = true, const juce::String& whatsNewSeen = {})
    {
        // The old view has to go before its processor is replaced below. Calling make() again acts
        // like a restart: the settings are written afresh, but the update cache and the test clock
        // carry on.
        view.reset();
        editortest::writeSettings ([&] (AppSettings& s)
        {
            s.bootIntro = false;
            s.tourDone = tourDone;
            s.whatsNewSeen = whatsNewSeen;
        });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        view->setBounds (0, 0, QSMainView::designWidth, QSMainView::designHeight);
        view->clock = [this] { return nowMs; };
        view->showingNow = [] { return true; };
        // The test ticks by hand.
        view->stopTimer();
        view->guardTimer.stopTimer();
    }

    /** The manifest the server answers: signed by the test key unless told otherwise. */
    void publish (const juce::String& version, bool signedByUs = true, const juce::String& min = {},
                  const juce::String& notes = "fresh grain", const juce::String& sha = shaOf (blob))
    {
        // With signedByUs false the signature is just "00", which cannot match. Passing a
        // different sha with a good signature gives a manifest that is accepted but whose download
        // fails its check.
        const auto url = server.baseUrl() + "/setup.exe";
        auto manifest = manifestObject (version, url, sha, signedByUs ? signer().signManifest (version, url, sha)
                                                                      : juce::String ("00"), notes);
        if (min.isNotEmpty())
            manifest.getDynamicObject()->setProperty ("min", min);
        server.answer ("/update.json", testhttps::Answer { 200, toSingleLineJson (manifest) });
    }

    /** One check as the button or the timer starts it, waited for. */
    void check (bool force)
    {
        // True stands for the user's button and false for the timer's automatic check. The
        // assertion below ends only this helper, so a timeout is reported while the calling test
        // carries on.
        view->checkForUpdates (force);
        ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateChecking; }, 30000));
    }

    // Moves the test clock on by 16 ms before each tick. Tests that work close to a time limit
    // have to count these steps too.
    void tick()
    {
        nowMs += 16.0;
        view->tick();
    }

    juce::TextButton& row() { return view->onlineButtons[QSMainView::systemUpdateButton]; }
    juce::TextButton& checkButton() { return view->onlineButtons[QSMainView::checkUpdatesButton]; }

    size_t installerRequests() const { return server.requestsTo ("/setup.exe").size(); }
    size_t manifestRequests() const
    {
        size_t n = 0;
        // Matching the start of the path also counts requests that carry a query after the file
        // name.
        for (const auto& r : server.requests())
            n += r.path.startsWith ("/update.json") ? 1 : 0;
        return n;
    }

    static juce::int64 snooze()
    {
        // A missing cache and an unset entry both read as 0, which means not snoozed.
        const auto cache = qsUpdate::readUpdateCache();
        return cache.isObject() ? (juce::int64) cache.getProperty ("snooze", 0) : 0;
    }

    // What a checked download hands to the user: on Windows the shell opens the installer itself, elsewhere its
    // folder is shown and nothing is run.
    static juce::String handedOverText()
    {
        return qsPlatform::opensInstallers() ? "INSTALLER OPEN - SAVE, CLOSE YOUR DAW, THEN INSTALL" : "UPDATE DOWNLOADED";
    }
    static juce::String handedOver (const juce::File& installer)
    {
        return (qsPlatform::opensInstallers() ? installer : installer.getParentDirectory()).getFullPathName();
    }

    testhttps::HttpsFixture server;
    juce::File downloads;
    juce::StringArray revealed;
    // Declared before the view so that it is destroyed after it, as the view holds a reference to
    // the processor.
    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    double nowMs = 100000.0;
};
} // namespace

TEST_F (MainViewUpdates, ManualCheckAnswersWithAMessageAndNeverACard)
{
    // serve sets the server's answer for the row and message is the exact text the user must see.
    // A newer version with a bad signature reads the same as no update at all, while a failing
    // host is named together with its port.
    struct Row
    {
        const char* name;
        std::function<void (MainViewUpdates&)> serve;
        juce::String message;
        bool rowShown;
    };
    const Row rows[] = {
        { "signed newer", [] (MainViewUpdates& t) { t.publish ("3.9"); },
          "SYSTEM UPDATE: v3.9 IS OUT - TOP OF THE SYSTEM PAGE", true },
        { "unsigned newer", [] (MainViewUpdates& t) { t.publish ("3.9", false); }, "UP TO DATE - v" + appVersion(), false },
        { "the running version", [] (MainViewUpdates& t) { t.publish (appVersion()); }, "UP TO DATE - v" + appVersion(), false },
        { "host failing", [] (MainViewUpdates& t) { t.server.answer ("/update.json", testhttps::Answer { 503, "down" }); },
          "CAN'T REACH " + testhttps::serverHost().toUpperCase() + ":" + juce::String (server.getPort()) + " - CHECK YOUR INTERNET", false },
    };

    for (const auto& r : rows)
    {
        make (true, appVersion());
        r.serve (*this);
        // Called directly and not through check(), because the button's busy text and disabled
        // state can only be seen before the message loop runs.
        view->checkForUpdates (true);
        EXPECT_EQ (checkButton().getButtonText(), "CHECKING...") << r.name;
        EXPECT_FALSE (checkButton().isEnabled()) << r.name;
        ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateChecking; }, 30000)) << r.name;

        EXPECT_EQ (view->screenMessage, r.message) << r.name;
        EXPECT_EQ (checkButton().getButtonText(), "CHECK FOR UPDATES") << r.name;
        EXPECT_TRUE (checkButton().isEnabled()) << r.name;
        EXPECT_EQ (row().isVisible(), r.rowShown) << r.name;
        EXPECT_EQ (view->pendingCard, 0) << r.name << ": a manual check never offers the card";
        // Removed so that nothing remembered from one row can influence the next.
        qsUpdate::updateCacheFile().deleteFile();
    }

    // The last row's host failed, so this view never received a manifest and its tooltip falls
    // back to the general sentence.
    EXPECT_EQ (row().getTooltip(), juce::String ("A newer GLIMMERKNOLL is out.")) << "no notes held";
    make();
    publish ("3.9");
    check (true);
    EXPECT_EQ (row().getButtonText(), "SYSTEM UPDATE: v3.9 IS READY  -  DOWNLOAD");
    EXPECT_EQ (row().getTooltip(), "WHAT'S NEW IN v3.9: fresh grain");
}

TEST_F (MainViewUpdates, WithoutAnUpdateHostNothingIsAsked)
{
    auto config = server.config();
    config.webHost = {};
    config.updatePublicKey = signer().publicKey;
    qsOnline::setConfigForTests (config);
    make();

    // Without a host the answer comes at once: no job is started, the flag stays false and only
    // the message is set.
    view->checkForUpdates (true);
    EXPECT_FALSE (view->updateChecking);
    EXPECT_EQ (view->screenMessage, "NO UPDATE TO GET");

    // The 4 s check and the ticks ask nothing either.
    view->screenMessage = {};
    // Two kinds of time are used up here. Pumping for 4.3 real seconds passes the view's own first
    // check, and moving the test clock by more than 600000 ms passes the ten-minute one.
    testhttps::pumpFor (4300);
    tick();
    nowMs += 600001.0;
    tick();
    EXPECT_FALSE (view->updateChecking);
    EXPECT_EQ (view->screenMessage, "");
    EXPECT_EQ (manifestRequests(), 0u);
}

TEST_F (MainViewUpdates, DownloadShowsTheFolderNeverRunsItAndAPressLaterChecksTheFileAgain)
{
    make();
    publish ("3.9");
    check (true);

    view->onInstallerProgress (0.426f);
    EXPECT_EQ (row().getButtonText(), "SYSTEM UPDATE: v3.9 IS READY  -  DOWNLOAD") << "no download runs yet";

    // Two quick presses start one download.
    row().onClick();
    EXPECT_TRUE (view->updateDownloading);
    EXPECT_EQ (view->screenMessage, "DOWNLOADING v3.9 TO YOUR DOWNLOADS FOLDER...");
    EXPECT_FALSE (checkButton().isEnabled());
    // 0.426 is rounded to the nearest percent, so the row shows 43%. The same report before the
    // press changed nothing, because no download was running then.
    view->onInstallerProgress (0.426f);
    EXPECT_EQ (row().getButtonText(), "DOWNLOADING v3.9  -  43%");
    // The second press comes while the first download runs and must be ignored, which the single
    // installer request below confirms.
    view->downloadOrOpenUpdate();
    view->checkForUpdates (true);
    EXPECT_FALSE (view->updateChecking) << "no check while downloading";
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateDownloading; }, 30000));
    EXPECT_EQ (installerRequests(), 1u);

    const auto file = downloads.getChildFile ("setup.exe");
    EXPECT_EQ (view->installerFile, file);
    EXPECT_EQ (view->screenMessage, handedOverText());
    EXPECT_EQ (revealed, juce::StringArray (handedOver (file))) << "off Windows the folder is shown, nothing is run";
#ifndef _WIN32  // Windows files have no modes
    struct stat s {};
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &s), 0);
    // Read and write for the owner and read for the others, without an execute bit. The downloaded
    // file thus cannot be started directly by accident.
    EXPECT_EQ (s.st_mode & 0777, 0644u);
#endif
    EXPECT_EQ (row().getButtonText(), "OPEN THE v3.9 INSTALLER");
    EXPECT_TRUE (checkButton().isEnabled());

    // A later press re-checks the file and shows the folder again without downloading.
    view->screenMessage = {};
    // The installer is already there, so this press goes to the file and not to the server: the
    // request count stays at 1 and the hand-over list grows to 2.
    view->downloadOrOpenUpdate();
    EXPECT_EQ (installerRequests(), 1u);
    EXPECT_EQ (revealed.size(), 2);
    EXPECT_EQ (view->screenMessage, handedOverText());

    // Altered since: not shown, forgotten, and the next press downloads anew.
    file.replaceWithText ("something else");
    view->downloadOrOpenUpdate();
    EXPECT_EQ (revealed.size(), 2);
    EXPECT_EQ (view->screenMessage, "THE DOWNLOAD DIDN'T CHECK OUT - TRY AGAIN");
    EXPECT_EQ (view->installerFile, juce::File());
    EXPECT_EQ (row().getButtonText(), "SYSTEM UPDATE: v3.9 IS READY  -  DOWNLOAD");
    view->downloadOrOpenUpdate();
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateDownloading; }, 30000));
    EXPECT_EQ (installerRequests(), 2u);
    EXPECT_EQ (view->installerFile, downloads.getChildFile ("setup-2.exe")) << "the altered file is not ours to replace";

    // A deleted download is fetched again.
    view->installerFile.deleteFile();
    // With the remembered file gone from disk, the press falls through to a new download, the
    // third request.
    view->downloadOrOpenUpdate();
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateDownloading; }, 30000));
    EXPECT_EQ (installerRequests(), 3u);

    // A newer version is published: the older download is no longer offered.
    publish ("4.0");
    // A manual check asks the server even though a recent answer is cached, otherwise 4.0 would
    // not be seen here. The new version also makes the view let go of the 3.9 installer.
    check (true);
    EXPECT_EQ (view->installerFile, juce::File());
    EXPECT_EQ (row().getButtonText(), "SYSTEM UPDATE: v4.0 IS READY  -  DOWNLOAD");
}

TEST_F (MainViewUpdates, FailedDownloadShowsWhyAndOffersTheUpdateAgain)
{
    make();
    // The signature covers the hash of other bytes, so the manifest itself is accepted and the
    // update is offered. The failure comes only when the downloaded blob is compared with that
    // hash.
    publish ("3.9", true, {}, "n", shaOf ("other bytes"));
    check (true);
    view->downloadOrOpenUpdate();
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateDownloading; }, 30000));
    EXPECT_EQ (view->screenMessage, "THE DOWNLOAD DIDN'T CHECK OUT - TRY AGAIN");
    EXPECT_EQ (view->installerFile, juce::File());
    // A file that fails the check must never reach the user, so neither handler may have been
    // called.
    EXPECT_TRUE (revealed.isEmpty());
    EXPECT_EQ (row().getButtonText(), "SYSTEM UPDATE: v3.9 IS READY  -  DOWNLOAD");
}

TEST_F (MainViewUpdates, AutomaticCheckOffersTheCardAndLaterSnoozesItForADay)
{
    make();
    publish ("3.9", true, {}, "GLIMMERKNOLL 3.9 - warmer tape");
    check (false);
    // 1 stands for the update card and 2 for the release notes. The check only marks the card as
    // due; it becomes visible on the next tick.
    EXPECT_EQ (view->pendingCard, 1);
    EXPECT_EQ ((juce::String) qsUpdate::readUpdateCache().getProperty ("told", {}), "3.9");
    tick();
    auto card = [this]() -> UpdateCard& { return view->updateCard; };
    ASSERT_TRUE (card().isVisible());
    EXPECT_EQ (card().getBounds(), view->getLocalBounds());
    EXPECT_FALSE (card().whatsNew);
    EXPECT_EQ (card().version, "3.9");
    // No minimum version was published, so there is no countdown and LATER can be pressed at once.
    EXPECT_EQ (card().countdown, 0);
    EXPECT_TRUE (card().laterButton.isEnabled());
    EXPECT_EQ (card().laterButton.getButtonText(), "LATER");
    // The card's corner is at (380, 335), and the offsets inside it are kept apart so they can be
    // read. The buttons take 312 and 176 with a gap of 16, between margins of 28.
    EXPECT_EQ (card().nowButton.getBounds(), juce::Rectangle<int> (380 + 28, 335 + 256, 312, 38));
    EXPECT_EQ (card().laterButton.getBounds(), juce::Rectangle<int> (380 + 356, 335 + 256, 176, 38));
    EXPECT_EQ (processor->uiSoundQueue.getNumReady(), 1) << "the card's chime";

    const auto before = juce::Time::currentTimeMillis();
    card().laterButton.onClick();
    EXPECT_FALSE (card().isVisible());
    // The snooze is an end time in real milliseconds and not on the test clock. The check asks for
    // at least 23 hours ahead, which leaves room around the one day.
    EXPECT_GE (snooze(), before + 23 * 3600 * 1000);

    // Snoozed for every view of the program: no card, the row still shows the update.
    check (false);
    EXPECT_EQ (view->pendingCard, 0);
    // A new view reads the snooze from the cache file, so the card stays away there as well.
    make();
    check (false);
    EXPECT_EQ (view->pendingCard, 0);
    EXPECT_TRUE (row().isVisible());

    // Once the snooze has passed the card comes back; a click beside it means LATER, UPDATE NOW downloads.
    qsUpdate::changeUpdateCache ([] (juce::DynamicObject& c) { c.setProperty ("snooze", 0); });
    check (false);
    tick();
    ASSERT_TRUE (card().isVisible());
    // The card component fills the whole view, so a click at (10, 10) still reaches it but lies
    // outside the drawn card.
    const juce::MouseEvent beside (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, {}, 1.0f, 0.0f,
                                   0.0f, 0.0f, 0.0f, &card(), &card(), juce::Time::getCurrentTime(), { 10.0f, 10.0f },
                                   juce::Time::getCurrentTime(), 1, false);
    card().mouseDown (beside);
    EXPECT_FALSE (card().isVisible());
    EXPECT_GT (snooze(), 0);

    // The click beside the card has just snoozed it again, so the entry must be cleared once more
    // before UPDATE NOW can be tried.
    qsUpdate::changeUpdateCache ([] (juce::DynamicObject& c) { c.setProperty ("snooze", 0); });
    check (false);
    tick();
    ASSERT_TRUE (card().isVisible());
    card().nowButton.onClick();
    EXPECT_FALSE (card().isVisible());
    EXPECT_TRUE (view->updateDownloading);
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateDownloading; }, 30000));
    EXPECT_EQ (view->screenMessage, handedOverText());
}

TEST_F (MainViewUpdates, BelowTheMinimumLaterCountsDownFromFiveAndThenStopsTheCard)
{
    make();
    // The running version is lower than 3.50, which makes the view treat the update as pressing:
    // the card opens with LATER locked for five steps.
    publish ("3.9", true, "3.50");
    check (false);
    tick();
    auto& card = view->updateCard;
    ASSERT_TRUE (view->isBelowMinimumVersion());
    ASSERT_TRUE (card.isVisible());
    EXPECT_EQ (card.countdown, 5);

    // While counting, neither Escape nor a click beside the card dismisses it.
    EXPECT_TRUE (card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    const juce::MouseEvent beside (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 1.0f, 0.0f,
                                   0.0f, 0.0f, 0.0f, &card, &card, juce::Time::getCurrentTime(), { 5.0f, 5.0f },
                                   juce::Time::getCurrentTime(), 1, false);
    card.mouseDown (beside);
    EXPECT_TRUE (card.isVisible());

    juce::StringArray seen;
    // The text is read before each step, so the list starts at LATER (5). The fifth step reaches
    // zero and unlocks the button, which the sixth reading sees. The message loop is not run here,
    // so the card's own timer cannot add steps.
    for (int i = 0; i < 6; ++i)
    {
        seen.add (card.laterButton.getButtonText() + (card.laterButton.isEnabled() ? " on" : " off"));
        card.timerCallback();
    }
    EXPECT_EQ (seen.joinIntoString (","), "LATER (5) off,LATER (4) off,LATER (3) off,LATER (2) off,LATER (1) off,LATER on");
    EXPECT_FALSE (card.isTimerRunning());

    // LATER below the minimum writes no snooze and keeps the card away for this view.
    card.laterButton.onClick();
    EXPECT_FALSE (card.isVisible());
    // This choice is remembered in the view and not in the cache, so it does not silence other
    // views the way a snooze would.
    EXPECT_TRUE (view->laterUsedBelowMin);
    EXPECT_EQ (snooze(), 0);
    check (false);
    EXPECT_EQ (view->pendingCard, 0);
}

TEST_F (MainViewUpdates, ReleaseNotesShowOncePerVersionAndOnlyAfterTheTour)
{
    // The tour not done: no card, the version is marked as seen anyway.
    make (false);
    publish (appVersion(), true, {}, "GLIMMERKNOLL 3.08 - night theme");
    check (false);
    EXPECT_EQ (view->pendingCard, 0);
    // Someone still in the tour is new to the program, so the notes are skipped and marked as
    // seen. They will not pop up once the tour is finished.
    EXPECT_EQ (view->settings.whatsNewSeen, appVersion());
    AppSettings stored;
    stored.load();
    EXPECT_EQ (stored.whatsNewSeen, appVersion()) << "saved at once";

    // The tour done: once, in its OK form.
    make (true);
    check (false);
    EXPECT_EQ (view->pendingCard, 2);
    tick();
    auto& card = view->updateCard;
    ASSERT_TRUE (card.isVisible());
    EXPECT_TRUE (card.whatsNew);
    EXPECT_EQ (card.version, appVersion());
    EXPECT_FALSE (card.laterButton.isVisible());
    EXPECT_EQ (card.nowButton.getButtonText(), "OK");
    // The notes keep their title in the card and only the shown text drops it.
    EXPECT_EQ (UpdateCard::notesShown (card.notes), "night theme");
    card.nowButton.onClick();
    EXPECT_FALSE (card.isVisible());
    EXPECT_FALSE (view->updateDownloading) << "OK starts nothing";
    // The same view is asked again, then a new one whose settings already name the version.
    // Neither may show the notes a second time.
    check (false);
    EXPECT_EQ (view->pendingCard, 0);
    make (true, appVersion());
    check (false);
    EXPECT_EQ (view->pendingCard, 0);

    // Unsigned notes never show, nor mark the version as seen.
    make (true);
    publish (appVersion(), false);
    // Forced, because an automatic check could be answered from the signed manifest still in the
    // cache.
    check (true);
    EXPECT_EQ (view->pendingCard, 0);
    EXPECT_EQ (view->settings.whatsNewSeen, "");
}

TEST_F (MainViewUpdates, UnsignedManifestAfterASignedOneChangesNothing)
{
    make();
    publish ("3.9", true, {}, "signed notes");
    check (true);
    ASSERT_TRUE (view->updateInfo.isUsable());
    // This manifest would raise both the offered version and the minimum if it were accepted. Each
    // of the checks below looks at one value it tried to change.
    publish ("9.9", false, "9.0", "unsigned notes");
    // Makes the cached answer look old, so the automatic check goes to the server. Without it the
    // unsigned manifest might never be fetched and the test would prove nothing.
    qsUpdate::changeUpdateCache ([] (juce::DynamicObject& c) { c.setProperty ("checked", 0); });
    check (false);
    EXPECT_EQ (manifestRequests(), 2u) << "fetched, not taken from the cache";
    EXPECT_EQ (view->updateInfo.version, "3.9");
    EXPECT_EQ (view->updateInfo.notes, "signed notes");
    EXPECT_FALSE (view->isBelowMinimumVersion());
    EXPECT_EQ (view->pendingCard, 0);
    check (true);
    // The view still holds the signed 3.9, so it reports that version and not that the program is
    // up to date.
    EXPECT_EQ (view->screenMessage, "SYSTEM UPDATE: v3.9 IS OUT - TOP OF THE SYSTEM PAGE");
}

TEST_F (MainViewUpdates, CardWaitsForPanelsTheBootScreenAndTheBigScreen)
{
    make();
    publish ("3.9", true, {}, juce::String::fromUTF8 ("a\u202enote\u200b with controls"));
    check (false);
    EXPECT_EQ (view->updateInfo.notes, "anote with controls") << "bidi and zero-width characters are dropped";
    ASSERT_EQ (view->pendingCard, 1);

    // Three obstacles are put up one at a time, each with a tick while it is in place. pendingCard
    // has to stay 1 through all of them, so the offer is delayed and not lost.
    view->chatCard.setVisible (true);
    tick();
    view->chatCard.setVisible (false);
    view->playState.bigScreen = true;
    tick();
    view->playState.bigScreen = false;
    view->bootScreen = std::make_unique<BootScreen> (&view->lookRecord);
    // Calls the update step alone, so the rest of tick() does not run while the boot screen is in
    // place.
    view->tickUpdates();
    view->bootScreen.reset();
    EXPECT_FALSE (view->updateCard.isVisible());
    EXPECT_EQ (view->pendingCard, 1);
    tick();
    EXPECT_TRUE (view->updateCard.isVisible());
    EXPECT_EQ (view->pendingCard, 0);
}

TEST_F (MainViewUpdates, TickChecksEveryTenMinutesAndTheFirstTickOnlySchedules)
{
    make();
    publish ("3.08");
    tick();
    EXPECT_FALSE (view->updateChecking) << "the first tick only schedules";
    // The first tick sets the next check 600000 ms ahead. With the 16 ms of each tick the clock is
    // then at 599016, still too early, and the last step brings it to 600032, which starts the
    // check.
    nowMs += 599000.0;
    tick();
    EXPECT_FALSE (view->updateChecking);
    nowMs += 1000.0;
    tick();
    EXPECT_TRUE (view->updateChecking);
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateChecking; }, 30000));
    EXPECT_EQ (manifestRequests(), 1u);
}

TEST_F (MainViewUpdates, TheFirstCheckComesFourSecondsAfterTheViewAndNotAfterItCloses)
{
    publish ("3.08");
    make();
    // Nothing is ticked here: the check comes from the view's own delay in real time, so the loop
    // only has to run. The limit of 60 s leaves room for a slow machine.
    testhttps::pumpUntil ([this] { return view->updateChecking; }, 60000);
    EXPECT_TRUE (view->updateChecking);
    ASSERT_TRUE (testhttps::pumpUntil ([this] { return ! view->updateChecking; }, 30000));
    EXPECT_EQ (manifestRequests(), 1u);

    // Closed early: the delayed check finds no view. Closed during a check: the job's answer is dropped.
    make();
    // The flag is shared and outlives the view, so a delayed call or a finished job can ask
    // whether the view still exists before touching it.
    auto alive = view->updateAlive;
    view.reset();
    EXPECT_FALSE (alive->load());
    // Pumps past the 4 s delay of the closed view. The request count stays at 1, so its delayed
    // check did not run.
    testhttps::pumpFor (4300);
    EXPECT_EQ (manifestRequests(), 1u);

    qsUpdate::updateCacheFile().deleteFile();
    make();
    view->checkForUpdates (true);
    // The view is destroyed while its check is still under way. The request reaches the server all
    // the same, and the last pump gives the answer time to arrive with no view to take it.
    view.reset();
    EXPECT_TRUE (testhttps::pumpUntil ([this] { return manifestRequests() == 2; }, 20000));
    testhttps::pumpFor (300);
}

TEST (UpdateCardLook, NotesTitleIsDroppedOnlyWithinThirtyCharacters)
{
    // The title goes only if the notes begin with the program's name, in upper or lower case, and
    // " - " starts before position 30. In the first row it starts at 16. Notes that are blank are
    // replaced by a general line.
    struct Row { const char* notes; const char* shown; };
    const Row rows[] = {
        { "GLIMMERKNOLL 3.9 - warmer tape", "warmer tape" },
        { "glimmerknoll v3.9 - warmer tape", "warmer tape" },
        { "GLIMMERKNOLL big release no.39 - x", "GLIMMERKNOLL big release no.39 - x" },  // " - " at 30
        { "GLIMMERKNOLL big release no.3 - x", "x" },                                   // " - " at 29
        { "GLIMMERKNOLL warmer tape", "GLIMMERKNOLL warmer tape" },
        { "warmer tape - GLIMMERKNOLL", "warmer tape - GLIMMERKNOLL" },
        { "   ", "FIXES + IMPROVEMENTS" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (UpdateCard::notesShown (r.notes), juce::String (r.shown)) << r.notes;
}

#ifndef _WIN32
TEST (UpdateCardLook, LinuxDrawsNoInstallerFooter)
{
    EXPECT_FALSE (UpdateCard::drawsInstallerFooter);
    UpdateCard card;
    card.setBounds (0, 0, 1320, 990);
    card.show (false, "3.9", "n", 0);
    juce::Image image (juce::Image::ARGB, 1320, 990, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        card.paint (g);
    }
    // The footer's line lies between the notes and the buttons: it holds only the card's own fill.
    const auto fill = image.getPixelAt (380 + 300, 335 + 242);
    for (int x = 380 + 28; x < 380 + 532; x += 3)
        for (int y = 335 + 234; y < 335 + 250; ++y)
            ASSERT_EQ (image.getPixelAt (x, y), fill) << x << ", " << y;
}
#endif
