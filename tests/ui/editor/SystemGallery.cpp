// Writes pictures of the SYSTEM page's sound editors for review:  xvfb-run -a system_gallery <folder> [language 0..7]
// eq-view.png: the EQ view with shaped bands, a live trace of a tone mix and the hover box; eq-off.png: the same
// with the EQ off; comp-meter.png: the meter at 3.2 dB of reduction, on and off; system-top.png, system-middle.png,
// system-bottom.png: the SYSTEM page (512 x 246) scrolled to its top, middle and end; system-column.png: the whole
// column with the update row, unscrolled.

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/ParameterIds.h"
#include "support/GalleryFiles.h"
#include "support/GalleryMain.h"
#include "engine/PluginProcessor.h"
#include "ui/editor/QSEqView.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

#include <cmath>
#include <cstdio>

namespace
{
using testenv::writePng;

// Paints the component with its children over a filled background. The software image type keeps
// the pixels in plain memory, so no graphics card is involved.
juce::Image render (juce::Component& c, juce::Colour background)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, true);
    return image;
}

// Takes the value in the parameter's own unit and converts it, since setValueNotifyingHost()
// expects 0 to 1. The id must exist, because the pointer is used without a check.
void set (NewProjectAudioProcessor& p, const juce::String& id, float v)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (v));
}
}

int main (int argc, char* argv[])
{
    testenv::Gallery gallery ("system_gallery <folder> [language 0..7]");
    gallery.privateHome = "glimmerknoll-system-gallery";
    return gallery.run (argc, argv, [] (const testenv::GalleryArgs& args)
    {
        bool ok = true;
        currentLanguage = args.language;
        const auto& folder = args.output;
        const auto shell = juce::Colour (0xff2a2f3a);

        NewProjectAudioProcessor processor;
        constexpr double rate = 48000.0;
        constexpr int block = 512;
        // Must come before the processBlock() calls below, which feed the analysis ring that the
        // EQ view reads.
        processor.prepareToPlay (rate, block);
        set (processor, qsParamId::eqGain[0], 5.0f);
        set (processor, qsParamId::eqGain[2], -6.5f);
        set (processor, qsParamId::eqFrequency[3], 2500.0f);
        set (processor, qsParamId::eqGain[3], 9.0f);
        set (processor, qsParamId::eqWidth[3], 2.2f);
        set (processor, qsParamId::eqGain[5], -4.0f);

        // Three tones and a little noise, so the trace has something to show.
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        // The fixed seed gives the same noise on each run, so pictures from two runs can be
        // compared.
        juce::Random random (7);
        // Time runs on across the blocks; restarting it per block would put a jump into the tones
        // at each block edge.
        double t = 0.0;
        // 40 blocks of 512 samples are 20480 samples, about 0.43 s at 48 kHz.
        for (int b = 0; b < 40; ++b)
        {
            for (int i = 0; i < block; ++i, t += 1.0 / rate)
            {
                const float s = (float) (0.2 * std::sin (2 * juce::MathConstants<double>::pi * 110.0 * t)
                                         + 0.1 * std::sin (2 * juce::MathConstants<double>::pi * 1500.0 * t)
                                         + 0.05 * std::sin (2 * juce::MathConstants<double>::pi * 6000.0 * t))
                                + 0.02f * (random.nextFloat() - 0.5f);
                // The buffer is filled anew for each block, because processBlock() writes its
                // output into the same buffer.
                buffer.setSample (0, i, s);
                buffer.setSample (1, i, s);
            }
            processor.processBlock (buffer, midi);
        }

        QSEqView view (processor.parameters);
        view.setSize (620, 260);
        view.sampleRate = rate;
        view.curveColour = 0xff3d7bff;
        // The view reads the processor's ring through these raw pointers, so the processor has to
        // outlive it; being declared earlier, it is destroyed later.
        view.scopeLeft = processor.analysisRingL.data();
        view.scopeRight = processor.analysisRingR.data();
        view.scopeSize = NewProjectAudioProcessor::analysisRingSize;
        view.scopeWritePos = &processor.analysisWritePos;
        // Called by hand after the ring is connected and filled, so the trace is ready before the
        // first picture.
        view.updateSpectrum();
        view.selectBand (3);
        const auto dot = view.dotPosition (3);
        // The pointer is placed exactly on the dot of the selected band, which brings up the hover
        // box.
        view.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), dot, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                          0.0f, &view, &view, juce::Time(), dot, juce::Time(), 1, false));
        // The write stands before "&& ok", so a failed picture does not stop the later ones from
        // being written, yet the failure stays in the result.
        ok = writePng (render (view, shell), folder.getChildFile ("eq-view.png")) && ok;
        set (processor, qsParamId::eqOn, 0.0f);
        ok = writePng (render (view, shell), folder.getChildFile ("eq-off.png")) && ok;

        float reduction = 3.2f;
        bool active = true;
        // Both lambdas capture by reference, so changing the locals later changes what the meter
        // reads.
        QSCompMeter meter ([&] { return reduction; }, [&] { return active; });
        meter.setSize (300, 44);
        // One step is enough to show 3.2 dB, as the meter rises to a higher reading at once.
        meter.step();
        juce::Image both (juce::Image::ARGB, 300, 100, true, juce::SoftwareImageType());
        {
            juce::Graphics g (both);
            g.fillAll (shell);
            g.drawImageAt (render (meter, shell), 0, 0);
            active = false;
            // The second meter starts at 54, leaving 10 pixels below the 44 of the first, and ends
            // at 98 of 100.
            g.drawImageAt (render (meter, shell), 0, 54);
        }
        ok = writePng (both, folder.getChildFile ("comp-meter.png")) && ok;
        processor.releaseResources();

        QSMainView main (processor);
        // Set again after the main view is built, so the pictures use the requested language
        // whatever its construction left there.
        currentLanguage = args.language;
        auto& page = main.systemPage;
        page.setVisible (true);
        page.setSize (512, 246);
        main.layoutSettingsPage();
        // The layout above has to run first, as it works out contentHeight. The column's height
        // less the visible 246 is the offset that shows its end.
        const float end = page.contentHeight - 246.0f;
        const std::pair<const char*, float> stops[] { { "system-top.png", 0.0f }, { "system-middle.png", 700.0f },
                                                      { "system-bottom.png", end } };
        for (const auto& [name, offset] : stops)
        {
            page.scrollOffset = offset;
            main.layoutSettingsPage();
            ok = writePng (render (page, shell), folder.getChildFile (name)) && ok;
        }
        // The update row as a signed manifest of a newer version brings it.
        qsUpdate::Info update;
        // Filled in by hand, so the row appears without any download or signature check taking
        // place.
        update.ok = update.signatureOk = true;
        update.version = "9.1";
        update.url = "https://example.com/GLIMMERKNOLL-9.1.deb";
        update.sha256 = juce::String::repeatedString ("ab", 32);
        main.onUpdateChecked (true, update);
        // The loop above left the offset at the column's end; without this the tall picture would
        // start scrolled.
        page.scrollOffset = 0.0f;
        page.setSize (512, 246);
        main.layoutSettingsPage();
        // The first layout yields the height with the update row. The page then grows to that
        // height and is laid out again, so the whole column fits.
        page.setSize (512, (int) page.contentHeight);
        main.layoutSettingsPage();
        ok = writePng (render (page, shell), folder.getChildFile ("system-column.png")) && ok;
        return ok;
    });
}
