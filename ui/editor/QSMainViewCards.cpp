#include "ui/editor/QSMainView.h"

#include "online/MessageInbox.h"
#include "skins/model/SkinNames.h"
#include "ui/look/ThemeTables.h"

// What the main view does for its panels and cards: pad map, controls screen, profiles, the message card,
// skin search and challenges. Answers from the service reach the view only through a safe pointer.

void QSMainView::padMapChanged()
{
    if ((settings.featuresUsed & 0x40) == 0)
    {
        settings.featuresUsed |= 0x40;
        settings.save();
    }
    processor->setPadMap (settings.padMap);
}

void QSMainView::padMapClosed()     { giveFocusBack(); }
void QSMainView::controlsClosed()   { giveFocusBack(); }
void QSMainView::controlsSound (int note) { processor->playUiNote (note, 0.15f, 0.25f); }

void QSMainView::profileSelected (int index)
{
    switchProfile (index);
}

void QSMainView::profileNew()
{
    const auto before = settings.profiles.size();
    addProfile();
    if (settings.profiles.size() > before)
        showScreenMessage ("NEW PROFILE: " + settings.profiles.back().name);
}

void QSMainView::profileDeleted (int)
{
    // The panel deletes the active profile; its index argument is only what it showed. An index edited by hand
    // past the list shows as the last profile, so that is the one deleted.
    if (! settings.profiles.empty() && settings.activeProfile >= (int) settings.profiles.size())
        settings.activeProfile = (int) settings.profiles.size() - 1;
    deleteActiveProfile();
}

void QSMainView::profileClosed()
{
    storeActiveProfile();
    settings.save();
    giveFocusBack();
}

void QSMainView::chatSend (const juce::String& text, const juce::String& messageId)
{
    const int seq = chatCard.replySeq;
    juce::Component::SafePointer<QSMainView> safe (this);
    sendChatReply (text, messageId, [safe, seq] (SendResult result)
    {
        if (safe != nullptr)
            safe->chatCard.handleReplyResult (result, seq);
    });
}

void QSMainView::chatSeen (const juce::StringArray& ids)
{
    postSeenIds (ids);
}

void QSMainView::chatClosed()
{
    if (keyboard.isVisible())
        closeKeyboard();
    giveFocusBack();
}

void QSMainView::chatKeyboard()
{
    juce::Component::SafePointer<ChatCard> card (&chatCard);
    // The box takes no more than its 500 characters, whatever the keyboard started from.
    const auto toBox = [card] (const juce::String& t)
    {
        if (card != nullptr)
            card->replyBox.setText (t.substring (0, 500), true);
    };
    showKeyboard ("REPLY", chatCard.replyBox.getText(), toBox, toBox);
    keyboard.maxLength = 500;
    keyboard.placeholder = "type a reply...";
}

void QSMainView::chatSound (int note)
{
    if (settings.uiClicks)
        processor->playUiNote (note, 0.12f, 0.22f);
}

juce::Image QSMainView::skinPicture (int finish, int seed)
{
    return overlay.renderSkinPicture ? overlay.renderSkinPicture (finish, seed) : juce::Image();
}

void QSMainView::skinSearchApply (int finish, int seed)
{
    settings.shell = finish;
    if (finish == 18)
        settings.skinSeed = seed;
    settings.save();
    applySettings();
    // Stored in English and translated where it is drawn, like every screen message.
    showScreenMessage ("SKIN: " + (finish == 18 ? skinName (seed) : juce::String (shellFinishName (finish))));
}

void QSMainView::skinSearchSound (int note) { processor->playUiNote (note, 0.12f, 0.25f); }
void QSMainView::skinSearchClosed()         { giveFocusBack(); }
void QSMainView::challengesSound (int note) { processor->playUiNote (note, 0.12f, 0.25f); }
void QSMainView::challengesClosed()         { giveFocusBack(); }

void QSMainView::openChallenges()
{
    challengesPanel.accentColour = lookRecord.skinColour;
    challengesPanel.setBounds (0, 0, getWidth(), getHeight());
    challengesPanel.selected = 0;
    challengesPanel.openTime = 0.0f;
    challengesPanel.scroll = 0.0f;
    challengesPanel.setVisible (true);
    challengesPanel.toFront (false);
    challengesPanel.startTimer (33);
    if (isShowing())
        challengesPanel.grabKeyboardFocus();
    raiseOverlays();
    if (onWindowShapeChanged)
        onWindowShapeChanged();
}
