// The SYSTEM page's switches: each saves the settings at once and says what it did on the SCREEN.
#include "ui/editor/QSMainView.h"

void QSMainView::toggleAllowMessages()
{
    settings.allowMessages = ! settings.allowMessages;
    settings.save();
    refreshAllowMessagesToggle();
    overlay.refreshRows();
    overlay.repaint();
    showScreenMessage (settings.allowMessages ? "ALLOW MESSAGES: ON" : "ALLOW MESSAGES: OFF - NONE GET SHOWN");
}

void QSMainView::toggleUsageStats()
{
    settings.shareStats = ! settings.shareStats;
    settings.save();
    refreshUsageStatsToggle();
    showScreenMessage (settings.shareStats ? "USAGE STATS: ON - ANONYMOUS, NO NAME OR FILES" : "USAGE STATS: OFF - NOTHING GETS SENT");
}

void QSMainView::toggleStarzy()
{
    // The button follows what is on screen, not the stored value.
    settings.freeStarzy = ! overlay.isStarBuddyOnView();
    settings.save();
    overlay.setStarBuddyOnView (this, settings.freeStarzy);
    raiseOverlays();
    shapeChanged();
    refreshStarzyToggle();
    showScreenMessage (settings.freeStarzy ? "STARZY: ON - GRAB HIM, THROW HIM, PLAY HIM A SONG" : "STARZY: OFF - HE WENT HOME");
}

void QSMainView::toggleGyroGlide()
{
    settings.glideOn = ! settings.glideOn;
    if (! settings.glideOn)
        forgetGlideNeutral();
    settings.save();
    processor->glideSettings.enabled.store (settings.glideOn);
    overlay.refreshRows();
    updateGyroGlideButton();
    showScreenMessage (settings.glideOn ? "GYRO GLIDE: ON - TILT TO BEND THE MELODY" : "GYRO GLIDE: OFF");
}
