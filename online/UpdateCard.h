#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The modal card over the whole view that offers an update (UPDATE NOW / LATER) or, in its second form, shows the
    release notes once after the program was updated (OK). */
class UpdateCard : public juce::Component, public juce::Timer
{
public:
    UpdateCard();
    ~UpdateCard() override;

    std::function<void()> onUpdate;
    std::function<void()> onLater;
    std::function<void()> onClose;        ///< the card was hidden, by any path
    std::function<void (int note)> onSound;

    int countdown = 0;                    ///< seconds; while above 0 LATER is off and the card cannot be dismissed
    juce::TextButton nowButton, laterButton;
    bool whatsNew = false;
    juce::String version;
    juce::String notes;

    /** On Linux the installer is never run, so the footer about it closing the program would be false. */
    static constexpr bool drawsInstallerFooter =
#if JUCE_WINDOWS
        true;
#else
        false;
#endif

    void show (bool releaseNotesForm, const juce::String& versionText, const juce::String& notesText, int seconds);
    void hide();
    void refreshLaterButton();

    /** The 560 x 320 card, centred. */
    juce::Rectangle<int> cardBounds() const;

    /** The notes as drawn: a leading "GLIMMERKNOLL ... - " title (its " - " within the first 30 characters) is
        dropped; empty notes read "FIXES + IMPROVEMENTS" (English; translated when drawn). */
    static juce::String notesShown (const juce::String& notes);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;

private:
    void buttonPressed (bool now);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateCard)
};
