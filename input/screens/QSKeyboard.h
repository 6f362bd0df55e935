#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The on-screen keyboard: four character rows and SPACE / DEL / CLEAR / DONE, typed on with a game pad (the main
    view routes the pad to it), the mouse or a real keyboard. The main view opens it with QSMainView::showKeyboard,
    which sets the fields below and binds the callbacks, and hides it when onClose asks. */
class QSKeyboard : public juce::Component, private juce::Timer
{
public:
    QSKeyboard();

    /** The five key rows: four of characters, then the command row (SPACE, DEL, CLEAR, DONE). */
    static const juce::StringArray& keyRows();
    static constexpr int commandRow = 4;
    /** Keys in a row: 10 characters, 4 commands; 0 for a row that does not exist. */
    static int rowLength (int row);

    juce::String title { "SEARCH" };
    juce::String placeholder { "type to search..." };
    juce::String text;                 ///< counted in code points
    int maxLength = 40;                ///< most code points the keys may type
    juce::uint32 accent = 0xff4f7cff;  ///< frame, cursor key and caret
    bool padMode = true;               ///< the pad hint line, else the mouse / keyboard one
    int cursorRow = 1, cursorCol = 0;  ///< row 1 column 0 is "Q"
    int hoverRow = -1, hoverCol = -1;
    float blinkTime = 0.0f;            ///< caret phase in seconds, 0 after every change
    float openProgress = 0.0f;         ///< 0..1 opening animation
    juce::Rectangle<float> keyArea;    ///< where the keys were last laid out

    std::function<void (const juce::String&)> onChange, onDone;
    std::function<void()> onClose;
    std::function<void (int note)> onSound;

    /** Moves the key cursor: rows clamp (the column is clamped into the new row), columns wrap. */
    void moveCursor (int dx, int dy);
    /** Acts as the key at that place. */
    void pressKey (int row, int column);
    /** Appends while the text is shorter than maxLength (note 79), else plays the refusal (48). */
    void typeText (const juce::String& typed);
    /** Removes the last code point of a non-empty text (note 60 when asked); false when the text was empty. */
    bool deleteLast (bool withSound);
    void textChanged();
    /** DONE: onDone with the text, then asks to close. */
    void finish();
    /** Asks to close without DONE. */
    void cancel();

    /** Lays keyArea out for the current size and opening (the painting and the timer do it too). */
    void layoutKeys();
    /** The key under a point as (row, column), or (-1, -1) outside every key. */
    juce::Point<int> keyAt (juce::Point<float> p) const;
    /** The key's rectangle inside a key area laid out as the painting does. */
    static juce::Rectangle<float> keyBounds (juce::Rectangle<float> area, int row, int column);
    /** What the field shows for a text: the text itself up to 60 code points, else "..." and its last 57. */
    static juce::String displayText (const juce::String& text);

    const juce::String& getText() const noexcept { return text; }
    bool isBlinking() const { return isTimerRunning(); }
    /** Starts the 33 ms caret and opening timer. */
    void startBlink() { startTimer (33); }
    void stopBlink() { stopTimer(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Every 33 ms while open: the caret phase and the opening advance. */
    void timerCallback() override;

private:
    /** The eased opening, 1 - (1 - openProgress)^3. */
    float eased() const;
    /** The panel's top for the current opening. */
    float panelTop() const;
    void setHover (juce::Point<int> key);
    void sound (int note) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSKeyboard)
};
