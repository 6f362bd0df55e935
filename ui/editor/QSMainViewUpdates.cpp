#include "ui/editor/QSMainView.h"

#include "online/OnlineSettings.h"
#include "online/ServiceClient.h"
#include "online/UpdateCheck.h"
#include "platform/Opener.h"
#include "ui/i18n/Translate.h"

// The update row, the update card and the update jobs' answers. Jobs answer through updateAlive and a safe
// pointer, so a closed view receives nothing. A downloaded installer is handed over only while it matches its
// signed checksum: Windows opens it, elsewhere its folder is shown and it is never run.

namespace
{
constexpr double automaticCheckEveryMs = 600000.0;
}

void QSMainView::checkForUpdates (bool force)
{
    if (updateChecking || updateDownloading)
        return;

    // Without a web host there is nothing to ask: a manual check says so, an automatic one does nothing.
    if (! qsUpdate::updateHostConfigured())
    {
        if (force)
            showScreenMessage (qsUpdate::downloadText::noUpdate);
        return;
    }

    updateChecking = true;
    refreshUpdateRow();
    juce::Component::SafePointer<QSMainView> safe (this);
    qsUpdate::launchUpdateCheck (force, updateAlive, [safe, force] (qsUpdate::Info info)
    {
        if (safe != nullptr)
            safe->onUpdateChecked (force, info);
    });
}

void QSMainView::onUpdateChecked (bool force, const qsUpdate::Info& info)
{
    updateChecking = false;

    // An unsigned manifest never replaces one that can be used.
    const bool unsignedAnswer = info.ok && ! info.signatureOk;

    if (info.ok && ! (unsignedAnswer && updateInfo.isUsable()))
        updateInfo = info;

    const bool usable = updateInfo.isUsable();

    // A download of another version is not offered for this one.
    if (installerFile != juce::File() && (! usable || installerVersion != updateInfo.version))
    {
        installerFile = juce::File();
        installerVersion = {};
    }

    if (force)
    {
        if (! info.ok)
            showScreenMessage (::translateArgs ("CAN'T REACH %1 - CHECK YOUR INTERNET",
                                                qsOnline::acceptedWebHost (qsOnline::currentConfig().webHost).toUpperCase()));
        else if (usable)
            showScreenMessage ("SYSTEM UPDATE: v" + updateInfo.version + " IS OUT - TOP OF THE SYSTEM PAGE");
        else
            showScreenMessage ("UP TO DATE - v" + appVersion());
    }
    else if (usable && ! unsignedAnswer)
    {
        qsUpdate::markUpdateTold (updateInfo.version);
        bool want = false;

        if (isBelowMinimumVersion())
        {
            want = ! laterUsedBelowMin;
        }
        else
        {
            const auto cache = qsUpdate::readUpdateCache();
            const auto snooze = cache.isObject() ? (juce::int64) cache.getProperty ("snooze", 0) : (juce::int64) 0;
            want = juce::Time::currentTimeMillis() >= snooze;
        }

        if (want && ! updateCard.isVisible())
            pendingCard = 1;
    }

    // Release notes once per version, after the tour, from a signed manifest only.
    if (info.ok && info.signatureOk && qsUpdate::compareVersions (info.version, appVersion()) == 0
        && settings.whatsNewSeen != appVersion())
    {
        if (settings.tourDone)
        {
            whatsNewNotes = info.notes;
            pendingCard = 2;
        }

        settings.whatsNewSeen = appVersion();
        settings.save();
    }

    refreshUpdateRow();
}

bool QSMainView::isBelowMinimumVersion() const
{
    return updateInfo.isUsable() && updateInfo.min.isNotEmpty()
           && qsUpdate::compareVersions (appVersion(), updateInfo.min) == -1;
}

void QSMainView::downloadOrOpenUpdate()
{
    if (updateDownloading)
        return;

    if (installerFile.existsAsFile())
    {
        handOverInstaller();
        refreshUpdateRow();
        return;
    }

    if (! updateInfo.isUsable())
        return;

    updateDownloading = true;
    updateProgress = 0.0f;
    refreshUpdateRow();
    showScreenMessage ("DOWNLOADING v" + updateInfo.version + " TO YOUR DOWNLOADS FOLDER...");

    juce::Component::SafePointer<QSMainView> safe (this);
    qsUpdate::launchInstallerDownload (updateInfo, updateAlive,
        [safe] (float fraction)
        {
            if (safe != nullptr)
                safe->onInstallerProgress (fraction);
        },
        [safe, version = updateInfo.version] (bool ok, juce::File file, juce::String message)
        {
            if (safe != nullptr)
                safe->onInstallerDownloaded (ok, file, message, version);
        });
}

void QSMainView::onInstallerProgress (float fraction)
{
    updateProgress = fraction;
    refreshUpdateRow();
}

void QSMainView::onInstallerDownloaded (bool ok, const juce::File& installer, const juce::String& message,
                                        const juce::String& version)
{
    updateDownloading = false;

    if (ok)
    {
        installerFile = installer;
        installerVersion = version;
        handOverInstaller();
    }
    else
    {
        showScreenMessage (message);
    }

    refreshUpdateRow();
}

bool QSMainView::handOverInstaller()
{
    // The file may have changed since the download checked it: it is handed over only while it still matches.
    if (! qsUpdate::installerMatches (installerFile, installerVersion, updateInfo))
    {
        installerFile = juce::File();
        installerVersion = {};
        showScreenMessage (qsUpdate::downloadText::badHash);
        return false;
    }

    // The shell's or the file manager's answer is not examined: the file is there either way.
    qsPlatform::openInstaller (installerFile);
    showScreenMessage (qsPlatform::opensInstallers() ? "INSTALLER OPEN - SAVE, CLOSE YOUR DAW, THEN INSTALL"
                                                     : qsUpdate::downloadText::done);
    return true;
}

void QSMainView::refreshUpdateRow()
{
    auto& check = onlineButtons[checkUpdatesButton];
    check.setButtonText (updateChecking ? "CHECKING..." : "CHECK FOR UPDATES");
    check.setEnabled (! updateChecking && ! updateDownloading);

    auto& row = onlineButtons[systemUpdateButton];
    const auto v = "v" + updateInfo.version;

    if (updateDownloading)
        row.setButtonText ("DOWNLOADING " + v + "  -  " + juce::String (juce::roundToInt (updateProgress * 100.0f)) + "%");
    else if (! installerFile.existsAsFile())
        row.setButtonText ("SYSTEM UPDATE: " + v + " IS READY  -  DOWNLOAD");
    else
        row.setButtonText ("OPEN THE " + v + " INSTALLER");

    row.setTooltip (updateInfo.notes.isNotEmpty() ? "WHAT'S NEW IN " + v + ": " + updateInfo.notes
                                                  : juce::String ("A newer GLIMMERKNOLL is out."));

    const bool visible = updateInfo.isUsable();

    if (row.isVisible() != visible)
    {
        row.setVisible (visible);
        layoutSettingsPage();
    }
}

void QSMainView::tickUpdates()
{
    const double now = clock();

    if (now >= nextUpdateCheckMs)
    {
        if (nextUpdateCheckMs > 0.0)
            checkForUpdates (false);
        nextUpdateCheckMs = now + automaticCheckEveryMs;
    }

    if (pendingCard == 0 || bootScreen != nullptr || isAnyPanelOpen() || playState.bigScreen)
        return;

    const int request = pendingCard;
    pendingCard = 0;
    updateCard.setBounds (getLocalBounds());

    if (request == 1 && updateInfo.isUsable())
        updateCard.show (false, updateInfo.version, updateInfo.notes, isBelowMinimumVersion() ? 5 : 0);
    else if (request == 2)
        updateCard.show (true, appVersion(), whatsNewNotes, 0);
}

// The card's callbacks.

void QSMainView::updateNow()
{
    downloadOrOpenUpdate();
}

void QSMainView::updateLater()
{
    if (isBelowMinimumVersion())
        laterUsedBelowMin = true;
    else
        qsUpdate::snoozeUpdates (24.0);
}

void QSMainView::updateCardClosed()
{
    if (isShowing())
        grabKeyboardFocus();
}

void QSMainView::updateCardSound (int note)
{
    if (settings.uiClicks)
        processor->playUiNote (note, 0.15f, 0.25f);
}
