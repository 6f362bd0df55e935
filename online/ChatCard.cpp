/*
 * Shows incoming messages as a chat thread on a card over the window and lets the player send a
 * reply. showMessages fills the thread and remembers the latest message's id, sendReply passes the
 * cleaned text and that id to onSend, and handleReplyResult takes the answer if its number still
 * matches replySeq. The free functions at the end clean the text, build and post the request and
 * turn the service's answer into a SendResult. Painting also measures the thread's height, which
 * scrolling depends on.
 */
#include "online/ChatCard.h"

#include "online/ServiceClient.h"
#include "ui/i18n/Translate.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

namespace
{
const juce::Colour panelColour { 0xfa141824 };
const juce::Colour mineBubble { 0xff2f6bf0 };
const juce::Colour theirBubble { 0xff222a3a };
const juce::Colour errorColour { 0xffff6b6b };
const char* const defaultSendFailure = "COULDN'T SEND - TRY AGAIN";

// Surrogate units are left out because each is only half a character. Code points above them, such
// as the emoji 0x1f600, count as breakable.
bool breaksAnywhere (juce::juce_wchar c) noexcept
{
    // Scripts written without spaces (CJK, kana, Hangul, full-width forms) may break between any two characters.
    return c >= 0x2e80 && ! (c >= 0xd800 && c <= 0xdfff);
}

// The framework breaks lines only between its text runs' words, so a word wider than the bubble, or a text
// without spaces, would run out of it: such words go in as one run per character.
juce::TextLayout layoutBubbleText (const juce::String& text, float width, juce::Colour colour)
{
    // One font is picked for the whole text, so the widths measured below match what is laid out.
    const auto font = fontForText (bodyFontPlain (13.5f, false), text);
    juce::AttributedString s;
    s.setJustification (juce::Justification::topLeft);
    s.setWordWrap (juce::AttributedString::byWord);

    auto flushWord = [&] (const juce::String& word)
    {
        if (word.isEmpty())
            return;

        // A word is split if it is wider than the bubble or holds a single breakable character;
        // the loop stops at the first one found.
        bool split = font.getStringWidthFloat (word) > width;

        for (auto p = word.getCharPointer(); ! split && ! p.isEmpty();)
            split = breaksAnywhere (p.getAndAdvance());

        if (! split)
        {
            s.append (word, font, colour);
            return;
        }

        // Neighbouring runs of one font and colour are merged again, so every other one is one step less opaque.
        const juce::Colour twin = colour.withAlpha ((juce::uint8) juce::jmax (0, (int) colour.getAlpha() - 1));
        // Flips after each character, so neighbours differ in colour: with an opaque colour the
        // alphas run 255, 254, 255, which the eye cannot tell apart.
        bool other = false;

        for (auto p = word.getCharPointer(); ! p.isEmpty(); other = ! other)
            s.append (juce::String::charToString (p.getAndAdvance()), font, other ? twin : colour);
    };

    juce::String word;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // The word goes in before the whitespace that ends it, which keeps the order; line breaks
        // pass through here too.
        if (juce::CharacterFunctions::isWhitespace (c))
        {
            flushWord (word);
            word.clear();
            s.append (juce::String::charToString (c), font, colour);
        }
        else
        {
            word += c;
        }
    }

    // The last word has no whitespace after it and would otherwise be lost.
    flushWord (word);

    juce::TextLayout layout;
    // On a very small window the width passed in can be negative.
    layout.createLayout (s, juce::jmax (1.0f, width));
    return layout;
}

float widestLine (const juce::TextLayout& layout)
{
    float widest = 0.0f;

    for (int i = 0; i < layout.getNumLines(); ++i)
        widest = juce::jmax (widest, layout.getLine (i).getLineBoundsX().getLength());

    return widest;
}

bool plainModifiers (const juce::KeyPress& key)
{
    const auto m = key.getModifiers();
    return ! m.isShiftDown() && ! m.isCtrlDown() && ! m.isAltDown() && ! m.isCommandDown();
}
}

ChatCard::ChatCard()
{
    setVisible (false);
    setWantsKeyboardFocus (true);

    replyBox.setMultiLine (true, true);
    // Return then reaches textEditorReturnKeyPressed, which sends the reply, instead of adding a
    // line.
    replyBox.setReturnKeyStartsNewLine (false);
    replyBox.setScrollbarsShown (true);
    replyBox.setInputRestrictions (maxReplyLength);
    replyBox.setIndents (10, 8);
    replyBox.addListener (this);

    // The casts give the differently typed children one common pointer type, which the list in the
    // loop needs.
    for (auto* child : { static_cast<juce::Component*> (&replyBox), static_cast<juce::Component*> (&sendButton),
                         static_cast<juce::Component*> (&closeButton), static_cast<juce::Component*> (&keyboardButton) })
        addAndMakeVisible (child);

    sendButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2f6bf0));
    sendButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    sendButton.onClick = [this] { sendReply(); };
    closeButton.onClick = [this] { close(); };
    keyboardButton.onClick = [this] { if (onKeyboard) onKeyboard(); };

    refreshButtons();
}

ChatCard::~ChatCard()
{
    replyBox.removeListener (this);
}

// Runs when the card is shown and whenever sending starts or ends, so the labels and the send
// button's state follow the sending flag.
void ChatCard::refreshButtons()
{
    sendButton.setButtonText (::translate (sending ? "SENDING..." : "SEND"));
    closeButton.setButtonText (::translate ("CLOSE"));
    keyboardButton.setButtonText (::translate ("KEYBOARD"));
    sendButton.setEnabled (! sending);

    const auto hint = ::translate ("type a reply...");
    // The hint is part of the text the font is chosen for, so that it is covered even while the
    // box is empty.
    replyBox.applyFontToAllText (fontForText (bodyFontPlain (14.0f, false), replyBox.getText() + hint));
    replyBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0b0e16));
    replyBox.setColour (juce::TextEditor::outlineColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x2e));
    replyBox.setColour (juce::TextEditor::focusedOutlineColourId, accent);
    replyBox.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    replyBox.setColour (juce::TextEditor::highlightColourId, accent.withAlpha ((juce::uint8) 0x59));
    replyBox.setColour (juce::CaretComponent::caretColourId, accent);
    replyBox.setTextToShowWhenEmpty (hint, juce::Colours::white.withAlpha ((juce::uint8) 0x59));
}

void ChatCard::showMessages (const std::vector<ChatMessage>& messages)
{
    if (messages.empty())
        return;

    // A card being opened starts with an empty thread. One that is already open keeps its lines
    // and any reply on its way, and the new messages are added below.
    if (! isVisible())
    {
        lines.clear();
        status.clear();
        statusIsError = false;
        sending = false;
    }

    for (const auto& m : messages)
    {
        lines.push_back ({ m.text, false, {} });
        // After the loop this holds the last message's id, the one a reply is sent against.
        currentMid = m.mid;
        shownIds.addIfNotAlreadyThere (m.mid);
    }

    // The oldest lines go first: with three too many, the first three are erased.
    if ((int) lines.size() > maxLines)
        lines.erase (lines.begin(), lines.begin() + (ptrdiff_t) (lines.size() - (size_t) maxLines));

    scrollOffset = 0.0f;
    refreshButtons();
    setVisible (true);
    toFront (false);
    resized();
    repaint();

    if (onSound)
        onSound (84);
}

void ChatCard::close()
{
    // Lets onClose fire once per opening, even if close is called again.
    if (! isVisible())
        return;

    setVisible (false);
    lines.clear();
    replyBox.clear();
    sending = false;
    status.clear();
    ++replySeq;   // an answer still on its way belongs to the closed card

    if (onClose)
        onClose();
}

void ChatCard::sendReply()
{
    // Return in the reply box also ends up here, so disabling the button alone would not stop a
    // second send.
    if (sending)
        return;

    const auto text = clipReplyText (replyBox.getText());

    if (text.isEmpty())
    {
        // JUCE expects a component to be showing when it takes the keyboard focus.
        if (isShowing())
            replyBox.grabKeyboardFocus();

        return;
    }

    sending = true;
    // The box stays editable during the send, so the text is kept apart; the thread then shows
    // what was really sent.
    pendingReply = text;
    status = "SENDING...";
    statusIsError = false;
    refreshButtons();
    repaint();

    // Raised before onSend, so an answer arriving within that call is already compared with the
    // new number.
    ++replySeq;

    if (onSound)
        onSound (79);

    if (onSend)
        onSend (text, currentMid);
}

void ChatCard::handleReplyResult (const SendResult& result, int seq)
{
    // Drops answers that are no longer wanted: if reply 4 is pending and the card closes, replySeq
    // becomes 5 and the answer to 4 is ignored.
    if (seq != replySeq || ! sending || ! isVisible())
        return;

    sending = false;

    if (result.ok)
    {
        lines.push_back ({ pendingReply, true, "SENT" });
        replyBox.clear();
        status.clear();
        statusIsError = false;
        scrollOffset = 0.0f;

        if (onSound)
            onSound (88);
    }
    else
    {
        // The reply box is left alone on failure, so the player can send the same text again.
        status = result.message.isNotEmpty() ? result.message : juce::String (defaultSendFailure);
        statusIsError = true;

        if (onSound)
            onSound (48);
    }

    pendingReply.clear();
    refreshButtons();
    repaint();
}

// The panel is at most 620 by 480 and keeps 20 pixels free on each side: a 1280 by 720 card puts
// it at 330, 120. The lower limit of zero covers windows smaller than the margins.
juce::Rectangle<int> ChatCard::panelBounds() const
{
    const int w = getWidth(), h = getHeight();
    const int pw = juce::jmax (0, juce::jmin (w - 40, 620));
    const int ph = juce::jmax (0, juce::jmin (h - 40, 480));
    return { (w - pw) / 2, (h - ph) / 2, pw, ph };
}

// In a full-height panel of 480 the thread runs from 62 to 312, leaving 12 pixels above the reply
// box. paintThread clips to this area and the mouse wheel is tested against it, so both must use
// this method.
juce::Rectangle<int> ChatCard::threadBounds() const
{
    const auto p = panelBounds();
    return { p.getX() + 26, p.getY() + 62, juce::jmax (0, p.getWidth() - 52), juce::jmax (p.getHeight() - 230, 40) };
}

void ChatCard::resized()
{
    const auto p = panelBounds();
    const int cx = p.getX() + 26, cw = juce::jmax (0, p.getWidth() - 52);
    const int rowY = p.getBottom() - 70;

    // Positions count from the panel's bottom. At 480 high, the box covers 324 to 386, the status
    // line painted between them 390 to 406, and the buttons 410 to 446.
    replyBox.setBounds (cx, p.getBottom() - 156, cw, 62);
    keyboardButton.setBounds (cx, rowY, 150, 36);
    sendButton.setBounds (cx + cw - 150, rowY, 150, 36);
    closeButton.setBounds (cx + cw - 150 - 10 - 130, rowY, 130, 36);
}

void ChatCard::paint (juce::Graphics& g)
{
    // Messages count as seen once they are painted, not when they arrive. The list is cleared
    // first so that each id is reported once, and the call is put off because onSeen might change
    // components in the middle of painting. The guarded pointer covers a card deleted in the
    // meantime. Without an onSeen handler the ids are kept.
    if (! shownIds.isEmpty() && onSeen)
    {
        auto ids = shownIds;
        shownIds.clear();
        juce::Component::SafePointer<ChatCard> self (this);
        juce::MessageManager::callAsync ([self, ids]
        {
            if (self != nullptr && self->onSeen)
                self->onSeen (ids);
        });
    }

    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));

    const auto p = panelBounds().toFloat();
    const float cx = p.getX() + 26.0f, cw = juce::jmax (0.0f, p.getWidth() - 52.0f);

    g.setColour (panelColour);
    g.fillRoundedRectangle (p, 18.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x99));
    g.drawRoundedRectangle (p, 18.0f, 1.5f);

    // Envelope.
    const juce::Rectangle<float> env (cx, p.getY() + 24.0f, 22.0f, 15.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (env, 2.5f, 1.6f);
    juce::Path flap;
    flap.startNewSubPath (env.getX() + 1.0f, env.getY() + 1.5f);
    flap.lineTo (env.getX() + 11.0f, env.getY() + 9.0f);
    flap.lineTo (env.getX() + 21.0f, env.getY() + 1.5f);
    g.strokePath (flap, juce::PathStrokeType (1.6f));

    const juce::String title ("MESSAGE FROM GLIMMERKNOLL");
    g.setColour (juce::Colours::white);
    g.setFont (fontForText (displayFont (17.0f), ::translate (title)));
    drawFitText (g, title, juce::Rectangle<float> (p.getX() + 58.0f, p.getY() + 16.0f, p.getWidth() - 84.0f, 30.0f),
                 juce::Justification::centredLeft);

    paintThread (g, threadBounds().toFloat());

    const float statusY = p.getBottom() - 90.0f;

    if (status.isNotEmpty())
    {
        g.setFont (fontForText (bodyFont (10.5f, true), ::translate (status)));
        g.setColour (statusIsError ? errorColour : juce::Colours::white.withAlpha ((juce::uint8) 0xb2));
        // Leaves 90 pixels at the right for the character counter on the same line.
        drawFitText (g, status, juce::Rectangle<float> (cx, statusY, juce::jmax (cw - 90.0f, 0.0f), 16.0f),
                     juce::Justification::centredLeft);
    }

    const int typed = replyBox.getTotalNumChars();
    const float counterW = juce::jmin (cw, 90.0f);
    g.setFont (bodyFont (10.5f, true));
    // The counter brightens from 40 to 85 percent opacity once 451 characters are typed, as a hint
    // that the limit is near.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (typed < 451 ? 102 : 217)));
    g.drawText (juce::String (typed) + " / " + juce::String (maxReplyLength),
                juce::Rectangle<float> (cx + cw - counterW, statusY, counterW, 16.0f), juce::Justification::centredRight,
                false);

    const juce::String footer ("turn off messages in SETTINGS");
    g.setFont (fontForText (bodyFont (10.0f, true), ::translate (footer)));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x73));
    drawFitText (g, footer, juce::Rectangle<float> (cx, p.getBottom() - 28.0f, cw, 16.0f), juce::Justification::centred);
}

// Works upwards from the newest line at the bottom, so y falls with each bubble. A positive
// scrollOffset pushes everything down and brings older lines into view.
void ChatCard::paintThread (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());

    const float maxW = area.getWidth() * 0.8f;
    float y = area.getBottom() + scrollOffset;

    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    {
        const auto& line = *it;
        const auto textColour = line.mine ? juce::Colours::white : juce::Colour (0xffe6ebf5);
        const auto layout = layoutBubbleText (line.text, maxW - 24.0f, textColour);
        const float textH = layout.getHeight();
        // The bubble shrinks to its widest line plus 12 pixels of padding on each side and 2 to
        // spare, up to 80 percent of the area: for a width of 568 that is 454.4, with 430.4 for
        // text.
        const float bw = juce::jmin (widestLine (layout) + 26.0f, maxW);
        const float bh = textH + 16.0f;

        // The tag sits below its bubble, so when moving upwards its 15 pixels are taken first.
        if (line.tag.isNotEmpty())
        {
            y -= 15.0f;
            g.setColour (accent);
            g.setFont (fontForText (bodyFont (9.5f, true), ::translate (line.tag)));
            drawFitText (g, line.tag, juce::Rectangle<float> (area.getRight() - 160.0f, y + 1.0f, 158.0f, 13.0f),
                         juce::Justification::centredRight);
        }

        y -= bh;
        const float bx = line.mine ? area.getRight() - bw : area.getX();

        // Bubbles out of view are not drawn but are still laid out, because their heights count
        // towards contentHeight.
        if (y + bh > area.getY() - 4.0f && y < area.getBottom() + 4.0f)
        {
            const juce::Rectangle<float> bubble (bx, y, bw, bh);
            g.setColour (line.mine ? mineBubble : theirBubble);
            g.fillRoundedRectangle (bubble, 12.0f);

            if (! line.mine)
            {
                g.setColour (accent.withAlpha ((juce::uint8) 0x59));
                g.drawRoundedRectangle (bubble.reduced (0.5f), 12.0f, 1.0f);
            }

            layout.draw (g, { bx + 12.0f, y + 8.0f, maxW - 24.0f, textH });
        }

        y -= 10.0f;
    }

    // The offset cancels out, as y started from it, leaving the height of the whole thread: two
    // untagged bubbles of 40 and 60 give 120 with their gaps.
    contentHeight = area.getBottom() + scrollOffset - y;

    // The fade at the top shows that older lines lie above. With 400 pixels of content in an area
    // of 250 it appears at offset 0 and is gone at the furthest offset, 150.
    if (contentHeight > area.getHeight() && contentHeight - 2.0f > area.getHeight() + scrollOffset)
    {
        g.setGradientFill (juce::ColourGradient (panelColour, 0.0f, area.getY(), panelColour.withAlpha ((juce::uint8) 0),
                                                 0.0f, area.getY() + 26.0f, false));
        g.fillRect (area.withHeight (26.0f));
    }
}

void ChatCard::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto area = threadBounds();

    if (! area.contains (event.getPosition()))
        return;

    scrollOffset += wheel.deltaY * 80.0f;
    // Keeps the thread between its newest line at 0 and its oldest. The limit uses the height from
    // the last paint, so a thread shorter than the area cannot scroll.
    scrollOffset = juce::jlimit (0.0f, juce::jmax (contentHeight - (float) area.getHeight(), 0.0f), scrollOffset);
    repaint();
}

// Handles keys while the card itself has the focus, and reports each as used so that none is
// passed on to the components behind it.
bool ChatCard::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey && plainModifiers (key))
    {
        close();
    }
    else if (key.getKeyCode() == juce::KeyPress::returnKey && plainModifiers (key))
    {
        // Here Return moves the focus into the box; it sends only when pressed inside it.
        if (replyBox.isShowing())
            replyBox.grabKeyboardFocus();
    }
    else
    {
        const auto c = key.getTextCharacter();
        const auto m = key.getModifiers();

        // Control characters, delete and combinations with Ctrl or Alt are not text.
        if (c > 31 && c != 127 && ! m.isCtrlDown() && ! m.isAltDown())
        {
            if (replyBox.isShowing())
                replyBox.grabKeyboardFocus();

            // The key was delivered to the card, not the box, so its character is inserted by
            // hand; otherwise the first letter typed would be lost.
            replyBox.insertTextAtCaret (juce::String::charToString (c));
        }
    }

    return true;
}

void ChatCard::textEditorTextChanged (juce::TextEditor&)
{
    const auto wanted = fontForText (bodyFontPlain (14.0f, false), replyBox.getText() + ::translate ("type a reply..."));

    // The font is replaced only if the text now needs another typeface, not on each keystroke.
    if (wanted.getTypefaceName() != replyBox.getFont().getTypefaceName())
        replyBox.applyFontToAllText (wanted);

    // Editing dismisses an error, but the notice of a running send stays.
    if (statusIsError)
    {
        statusIsError = false;
        status.clear();
    }

    repaint();
}

void ChatCard::textEditorReturnKeyPressed (juce::TextEditor&)
{
    sendReply();
}

// Escape in the box hands the focus to the card, so a second Escape reaches keyPressed and closes
// it.
void ChatCard::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (isShowing())
        grabKeyboardFocus();
}

juce::String clipReplyText (const juce::String& text)
{
    // Trimming comes last because the cut can leave a space at the end. Text of nothing but
    // whitespace comes out empty, which the callers treat as nothing to send.
    return cleanMessageText (text, true).substring (0, ChatCard::maxReplyLength).trim();
}

juce::String buildReplyBody (const juce::String& id, const juce::String& text, const juce::String& mid)
{
    // The var created below shares ownership of the object by reference count, so it must not be
    // deleted here.
    auto* object = new juce::DynamicObject();
    object->setProperty ("id", id);
    object->setProperty ("text", text);
    object->setProperty ("mid", mid);
    return toSingleLineJson (juce::var (object));
}

SendResult parseSendResult (bool ok, const juce::String& reply)
{
    // Starts as a failure with the standard text, so each early return already has something to
    // show.
    SendResult result { false, defaultSendFailure };

    if (! ok)
        return result;

    const auto parsed = parseServiceJson (reply);

    if (! parsed.isObject())
        return result;

    const auto okMember = parsed["ok"];

    // Only a real boolean true counts as sent; the string "true" or the number 1 is a failure.
    if (okMember.isBool() && static_cast<bool> (okMember))
        return { true, {} };

    if (parsed["message"].isString())
    {
        // The raw text is cut first to limit the work, and again at the end because repairing and
        // cleaning can change its length.
        const auto m = cleanMessageText (repairDoubleEncodedUtf8 (parsed["message"].toString().substring (0, 560)), false)
                           .substring (0, 140);

        if (m.isNotEmpty())
            result.message = m;
    }

    return result;
}

void sendChatReply (const juce::String& text, const juce::String& mid, std::function<void (SendResult)> callback)
{
    const auto clipped = clipReplyText (text);

    // Without a service nothing is sent and no id is made.
    if (clipped.isEmpty() || mid.isEmpty() || apiBase().isEmpty())
    {
        // The refusal is also reported later from the message loop, so the callback does not run
        // inside this call. parseSendResult with false supplies the standard failure text.
        if (callback)
            juce::MessageManager::callAsync ([callback] { callback (parseSendResult (false, {})); });

        return;
    }

    postJson ("/v1/chat/reply", buildReplyBody (statsIdIfShared(), clipped, mid), 10000,
              [callback] (bool ok, juce::String reply)
              {
                  if (callback)
                      callback (parseSendResult (ok, reply));
              });
}
