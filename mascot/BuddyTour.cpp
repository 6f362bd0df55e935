#include "mascot/BuddyTour.h"

#include "mascot/BuddyBubble.h"
#include "mascot/StarzyDrawing.h"

#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"

BuddyTour::BuddyTour (AppSettings& s) : settings (s)
{
    setWantsKeyboardFocus (true);
    setVisible (false);
    typewriter.onChar = [this] (juce::juce_wchar c)
    {
        if (onChar)
            onChar (c, currentStep().mood);
    };
}

const TourStep& BuddyTour::currentStep() const
{
    const auto& steps = tourSteps();
    return steps[(size_t) juce::jlimit (0, (int) steps.size() - 1, stepIndex)];
}

juce::String BuddyTour::targetName() const
{
    if (! juce::isPositiveAndBelow (stepIndex, (int) tourSteps().size()))
        return {};
    return currentStep().target;
}

juce::String BuddyTour::stepText() const
{
    return translateTip (currentStep().text);
}

void BuddyTour::showStep()
{
    typewriter.setText (stepText());
    actionDone = colourDone = viewDone = false;
    rumblePulsesLeft = currentStep().action == 12 ? 6 : 0;
    rumbleTimer = 0.3f;
    if ((currentStep().action == 11 || currentStep().action == 12) && takeSnapshot)
        snapshot = takeSnapshot();
    if (onTarget)
        onTarget (targetName());
    repaint();
}

void BuddyTour::step (int delta)
{
    if (delta > 0 && typewriter.hurry())
    {
        repaint();
        return;
    }
    stepIndex = juce::jmax (0, stepIndex + delta);
    if (stepIndex < (int) tourSteps().size())
        showStep();
    else
        finish();
}

void BuddyTour::skip()
{
    finish();
}

void BuddyTour::finish()
{
    setVisible (false);
    settings.tourDone = true;
    settings.save();
    if (onFinished)
        onFinished();
}

juce::Rectangle<float> BuddyTour::panelBounds() const
{
    const float w = juce::jmin (760.0f, (float) getWidth() - 40.0f), h = 190.0f;
    return { ((float) getWidth() - w) * 0.5f, (float) getHeight() - h - 40.0f, w, h };
}

juce::Rectangle<float> BuddyTour::buttonBounds (int which) const
{
    const auto p = panelBounds();
    const float w = 150.0f, y = p.getBottom() - 46.0f;
    if (which == 2)
        return { p.getX() + 20.0f, y, w + 40.0f, 32.0f };
    return { p.getRight() - 20.0f - (which == 1 ? w : 2.0f * w + 12.0f), y, w, 32.0f };
}

void BuddyTour::paint (juce::Graphics& g)
{
    const auto hole = targetBounds ? targetBounds (targetName()).toFloat() : juce::Rectangle<float>();
    juce::Path dim;
    dim.addRectangle (getLocalBounds().toFloat());
    if (! hole.isEmpty())
    {
        dim.addRoundedRectangle (hole.expanded (10.0f), 12.0f);
        dim.setUsingNonZeroWinding (false);
    }
    g.setColour (juce::Colour (0xc8070910));
    g.fillPath (dim);
    if (! hole.isEmpty())
    {
        const float pulse = 0.6f + 0.4f * std::sin (clock * 4.0f);
        g.setColour (juce::Colour (0xffffb347).withAlpha (0.85f * pulse));
        g.drawRoundedRectangle (hole.expanded (10.0f), 12.0f, 3.0f);
    }

    const auto p = panelBounds();
    g.setColour (juce::Colour (0xf010131b));
    g.fillRoundedRectangle (p, 16.0f);
    g.setColour (juce::Colour (0xffffb347).withAlpha (0.7f));
    g.drawRoundedRectangle (p, 16.0f, 1.5f);

    drawStarzyMood (g, { p.getX() + 14.0f, p.getY() + 14.0f, 104.0f, 104.0f }, currentStep().mood, clock, isTyping(), 0);

    const auto counter = juce::String (stepIndex + 1) + " / " + juce::String ((int) tourSteps().size());
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.setFont (bodyFont (13.0f, true));
    g.drawText (counter, p.withTrimmedLeft (p.getWidth() - 90.0f).withHeight (34.0f).reduced (14.0f, 0.0f),
                juce::Justification::centredRight);

    // The line runs across the panel to its right margin, word by word, and keeps its breaks while it types.
    const juce::Rectangle<float> textBox (p.getX() + 128.0f, p.getY() + 40.0f, p.getWidth() - 128.0f - 28.0f,
                                          p.getHeight() - 40.0f - 56.0f);
    const auto& whole = typewriter.text;
    const auto layout = layOutSpeech (typewriter.shownText(), whole, fontForText (bodyFont (17.0f, true), whole),
                                      juce::Colours::white, textBox.getWidth());
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (textBox.getSmallestIntegerContainer());
        layout.draw (g, textBox.withHeight (juce::jmax (textBox.getHeight(), layout.getHeight())));
    }

    const bool last = stepIndex >= (int) tourSteps().size() - 1;
    const juce::String labels[3] { "BACK", last ? "LET'S GO!" : "NEXT", "SKIP TOUR" };
    for (int i = 0; i < 3; ++i)
    {
        const auto b = buttonBounds (i);
        if (i == 0 && stepIndex == 0)
            continue;
        g.setColour (i == 1 ? juce::Colour (0xffffb347) : juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (b, 10.0f);
        const auto text = ::translate (labels[i]);
        g.setColour (i == 1 ? juce::Colour (0xff10131b) : juce::Colours::white);
        g.setFont (fontForText (bodyFont (14.0f, true), text));
        g.drawFittedText (text, b.reduced (8.0f, 0.0f).toNearestInt(), juce::Justification::centred, 1, 0.7f);
    }
}

void BuddyTour::mouseDown (const juce::MouseEvent& e)
{
    for (int i = 0; i < 3; ++i)
        if (buttonBounds (i).contains (e.position))
        {
            if (i == 2)
                skip();
            else if (i == 1 || stepIndex > 0)
                step (i == 1 ? 1 : -1);
            return;
        }
}

bool BuddyTour::keyPressed (const juce::KeyPress& key)
{
    const bool plain = ! key.getModifiers().isAnyModifierKeyDown();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey && plain)
        skip();
    else if (targetName() == "momentsPad" && (code == 'M' || code == 'm') && onMomentsKey)
        onMomentsKey();
    else if (targetName() == "dpad" && onDpad
             && (code == juce::KeyPress::leftKey || code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey))
        onDpad (code == juce::KeyPress::leftKey ? 2 : code == juce::KeyPress::upKey ? 0 : code == juce::KeyPress::rightKey ? 3 : 1);
    else if (plain && (code == juce::KeyPress::leftKey || code == juce::KeyPress::backspaceKey))
        step (-1);
    else if (plain && (code == juce::KeyPress::rightKey || code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey || code == juce::KeyPress::tabKey))
        step (1);
    return true;
}
