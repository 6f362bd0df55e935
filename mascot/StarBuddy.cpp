#include "mascot/StarBuddy.h"

#include "mascot/SaidLines.h"
#include "mascot/StarzyDrawing.h"
#include "ui/i18n/Translate.h"
#include "ui/look/Fonts.h"

HelpOverlay::StarBuddy::StarBuddy (HelpOverlay& o) : owner (&o)
{
    setInterceptsMouseClicks (false, false);
}

void HelpOverlay::StarBuddy::startVisit()
{
    visiting = true;
    steps.assign (1, VisitStep { 0, 5.0f, 0.0f, false });
    stepIndex = 0;
    beginStep();
}

void HelpOverlay::StarBuddy::beginStep()
{
    stepTime = 0.0f;
}

void HelpOverlay::StarBuddy::update (float dt)
{
    animTime += dt;
    if (bubbleHold > 0.0f)
    {
        speech.advance (dt);
        if (speech.isDone())
            bubbleHold = juce::jmax (0.0f, bubbleHold - dt);
        repaint();
    }

    if (! visiting || stepIndex >= steps.size())
        return;
    stepTime += dt;
    if (stepTime < steps[stepIndex].duration || (roaming && stepIndex + 1 >= steps.size()))
        return;
    if (++stepIndex < steps.size())
        beginStep();
    else
        visiting = false;
}

void HelpOverlay::StarBuddy::say (const juce::String& line, int newPose)
{
    saidLog.emplace_back (line, newPose);
    if (line.isEmpty())
        return;
    pose = newPose;
    shownLine = translateTip (line);
    speech.setText (shownLine);
    bubbleHold = 3.8f;
    rememberSaid (line);
    repaint();
}

void HelpOverlay::StarBuddy::paint (juce::Graphics& g)
{
    if (bubbleHold <= 0.0f || shownLine.isEmpty())
        return;
    // The poses' faces: happy, excited, thinking, surprised, pleased, sleepy, then the five hat reactions.
    static const int poseMoods[] { 0, 1, 2, 3, 4, 5, 0, 1, 7, 4, 0 };
    const int mood = poseMoods[juce::jlimit (0, 10, pose)];
    const float alpha = juce::jlimit (0.0f, 1.0f, bubbleHold / 0.4f);
    const float h = (float) juce::jmin (getHeight(), 130), size = h * 0.72f;
    // Right of the page title, clear of the search box.
    const juce::Rectangle<float> face (juce::jmin (140.0f, juce::jmax (0.0f, (float) getWidth() - size)), h - size - 6.0f, size, size);
    drawStarzyMood (g, face, mood, animTime, ! speech.isDone(), 0);

    const auto font = fontForText (bodyFont (17.0f, true), shownLine);
    const float textW = juce::jmin (font.getStringWidthFloat (shownLine) + 28.0f, 330.0f, (float) getWidth() - face.getRight() - 12.0f);
    if (textW <= 28.0f)
        return;
    const juce::Rectangle<float> bubble (face.getRight() + 6.0f, face.getY() + 4.0f, textW, juce::jmin (54.0f, size));
    g.setColour (juce::Colour (0xff10131b).withAlpha (0.88f * alpha));
    g.fillRoundedRectangle (bubble, 12.0f);
    g.setColour (juce::Colour (0xffffb347).withAlpha (0.6f * alpha));
    g.drawRoundedRectangle (bubble, 12.0f, 1.3f);
    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.setFont (font);
    g.drawFittedText (speech.shownText(), bubble.reduced (14.0f, 4.0f).toNearestInt(), juce::Justification::centredLeft, 2, 0.8f);
}
