/*
 * Shows the recorder's state and turns mouse gestures on the finished file into a desktop drag or
 * an opened folder. Both gestures use the same 6 px limit, so one press can't count as both. The
 * dragging flag spans the whole external drag and is cleared by the callback given to
 * startFileDrag.
 */
#include "ui/screen/DragChip.h"

#include "engine/PluginProcessor.h"
#include "platform/Opener.h"
#include "ui/look/FitText.h"
#include "ui/look/Fonts.h"

#include <cmath>

namespace
{
// Rounds the straight-line distance: an offset of (4, 4) is 5.66, so it counts as 6 and starts a
// drag.
int movedPixels (const juce::MouseEvent& e)
{
    const auto offset = e.getOffsetFromDragStart();
    return juce::roundToInt (std::hypot ((double) offset.x, (double) offset.y));
}
} // namespace

DragChip::DragChip (NewProjectAudioProcessor& p, const LookRecord* record) : processor (&p), lookRecord (record)
{
    juce::Component::SafePointer<DragChip> safe (this);
    startFileDrag = [safe] (const juce::StringArray& files, std::function<void()> done)
    {
        // If the drag can't start, done is called here; otherwise dragging would stay set and
        // block later gestures.
        if (! juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, safe.getComponent(), done))
            done();
    };
}

DragChip::~DragChip() = default;

bool DragChip::isFileReady() const
{
    // The path is checked first because juce::File expects an absolute one.
    if (filePath.isEmpty() || ! juce::File::isAbsolutePath (filePath))
        return false;
    return juce::File (filePath).existsAsFile();
}

juce::String DragChip::statusText() const
{
    if (processor->isRecording())
    {
        const double rate = processor->preparedSampleRate();
        // A rate of 0 shows 0.0 s instead of dividing by it; position 120000 at 48000 shows 2.5.
        const double seconds = rate > 0.0 ? processor->recordPosition.load() / rate : 0.0;
        return "REC  " + juce::String (seconds, 1) + "s   (X TO STOP)";
    }
    return isFileReady() ? "DRAG ME INTO YOUR DAW  >" : "X = RECORD THE OUTPUT";
}

void DragChip::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging || movedPixels (e) < 6 || ! isFileReady())
        return;
    // Set before the call, because a failed start runs the callback inside it; setting it
    // afterwards would leave it on. The safe pointer covers a chip deleted during the drag.
    dragging = true;
    juce::Component::SafePointer<DragChip> safe (this);
    startFileDrag (juce::StringArray (filePath), [safe]
    {
        if (safe != nullptr)
            safe->dragging = false;
    });
}

void DragChip::mouseUp (const juce::MouseEvent& e)
{
    if (dragging || movedPixels (e) >= 6 || ! isFileReady())
        return;
    // The folder opens through an argument list: the path never meets a shell.
    qsPlatform::revealInFileManager (juce::File (filePath).getParentDirectory());
}

void DragChip::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float d = juce::jmax (W - 2.0f, 0.0f), e = juce::jmax (H - 2.0f, 0.0f);
    const juce::Rectangle<float> body (1.0f, 1.0f, d, e);
    g.setColour (juce::Colour (0xff060709u));
    g.fillRoundedRectangle (body, 6.0f);
    g.setColour (juce::Colour (0x80000000u));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);

    g.setFont (bodyFont (12.0f, true));
    const int tw = juce::jmax (0, juce::roundToInt (d - 20.0f)), th = juce::jmax (0, juce::roundToInt (e));
    const juce::Rectangle<int> textBox (11, 1, tw, th);
    const auto skin = juce::Colour (lookRecord != nullptr ? lookRecord->skinColour : 0xff3d7bffu);

    if (processor->isRecording())
    {
        g.setColour (juce::Colour (0xffff3d5au).withAlpha (isDotLit() ? (juce::uint8) 255 : (juce::uint8) 0x4c));
        g.fillEllipse (11.0f, e / 2.0f + 1.0f - 5.0f, 10.0f, 10.0f);
        g.setColour (juce::Colour (inkColour()));
        drawFitText (g, statusText(), juce::Rectangle<int> (29, 1, juce::jmax (tw - 18, 0), th), juce::Justification::centredLeft);
    }
    else if (! isFileReady())
    {
        g.setColour (juce::Colour (0xff7a8194u));
        drawFitText (g, "X = RECORD THE OUTPUT", textBox, juce::Justification::centred);
    }
    else
    {
        g.setColour (skin);
        drawFitText (g, "DRAG ME INTO YOUR DAW  >", textBox, juce::Justification::centredRight);
        g.setColour (juce::Colour (inkColour()));
        // Gives up 190 px on the right to make room for the drag hint in the same row.
        drawFitText (g, "RECORDING.WAV", juce::Rectangle<int> (11, 1, juce::jmax (tw - 190, 0), th), juce::Justification::centredLeft);
    }
}
