/*
 * Tests the SYSTEM page from its EQ view and compressor meter up to the layout and painting of the
 * whole column. Mouse, wheel, key and pad input is handed straight to the components, and the
 * results are read from the processor's parameters, the screen message and the stored settings. A
 * listener on the processor records what a host would see, so the edits can be checked for
 * properly paired gestures. EqViewFixture tests the EQ view alone; EqPage puts it inside the main
 * view, where buttons and sliders share its selected band. The layout and painter tests build
 * their own main views and lay the page out again after each change of size, scroll offset or
 * visible row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ParameterIds.h"
#include "support/TestEnvironment.h"
#include "ui/editor/EditorTestSupport.h"
#include "online/UpdateCheck.h"
#include "ui/editor/QSMainView.h"
#include "ui/i18n/Translate.h"

namespace
{
// Records the host-side events per parameter, in order: 'b' begin, 'v' value, 'e' end.
struct HostLog : juce::AudioProcessorListener
{
    // Events are kept per parameter index, so one clean drag reads "bve" and a second one makes it
    // "bvebve". The order between different parameters is not recorded.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override { events[i] += 'v'; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override { events[i] += 'b'; ++open[i]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override { events[i] += 'e'; --open[i]; }
    // A count above 0 is a gesture left open and one below 0 a gesture ended twice; both fail
    // here.
    bool allClosed() const
    {
        for (auto& [i, n] : open)
            if (n != 0)
                return false;
        return true;
    }
    std::map<int, std::string> events;
    std::map<int, int> open;
};

// Builds an event whose press position equals its current position, so the distance from the
// drag's start is 0 in each one. A drag shows only as a change of position between calls.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {})
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false);
}

juce::MouseWheelDetails wheel (float dy, float dx = 0.0f)
{
    juce::MouseWheelDetails w {};
    w.deltaX = dx;
    w.deltaY = dy;
    return w;
}

int indexOf (NewProjectAudioProcessor& p, const juce::String& id)
{
    // The host callbacks identify a parameter by this index, while the tests know its id. An
    // unknown id would give a null pointer here, so pass only existing ones.
    return dynamic_cast<juce::AudioProcessorParameterWithID*> (p.parameters.getParameter (id))->getParameterIndex();
}

// An EQ view on a real processor without the main view around it. Anything the main view would
// connect, such as the analysis ring, a test must set itself.
class EqViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSEqView> (processor->parameters);
        view->setSize (620, 260);
        // The listener joins last, so nothing that happens while the processor and view are built
        // gets into the log.
        processor->addListener (&host);
    }
    void TearDown() override
    {
        // The listener leaves before the processor goes, and the view is destroyed before the
        // parameters it was built on.
        processor->removeListener (&host);
        view.reset();
        processor.reset();
    }
    // The raw value is in the parameter's own unit, such as dB or Hz, unlike getValue(), which
    // runs from 0 to 1.
    float value (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }
    void setValue (const juce::String& id, float v)
    {
        auto* p = processor->parameters.getParameter (id);
        // Sends the value without a gesture, so the log gets a 'v' with no 'b' or 'e' around it.
        // Keep that in mind when comparing the events of the same parameter.
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }
    void drag (int band, juce::Point<float> to, juce::ModifierKeys mods = {})
    {
        // The press lands exactly on the dot, so the dot's travel equals the mouse's without a
        // starting offset. The modifiers go with the move only, not with the press or release.
        const auto from = view->dotPosition (band);
        view->mouseDown (mouseAt (*view, from));
        view->mouseDrag (mouseAt (*view, to, mods));
        view->mouseUp (mouseAt (*view, to));
    }

    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSEqView> view;
    HostLog host;
};
}

TEST (EqText, FrequencyAndNoteNames)
{
    // Whole hertz below 1000, then kHz with two decimals, and one decimal from 10 kHz: 9994 gives
    // 9.99k and 12000 gives 12.0k.
    const struct { double hz; const char* text; } frequencies[] {
        { 80.0, "80" }, { 999.4, "999" }, { 1200.0, "1.20k" }, { 9994.0, "9.99k" }, { 12000.0, "12.0k" }, { 20000.0, "20.0k" } };
    for (auto& c : frequencies)
        EXPECT_EQ (formatEqFrequency (c.hz), c.text) << c.hz;

    // The name comes from the nearest MIDI note, with octave = note / 12 - 1. 1244.5 Hz is note
    // 87: 87 / 12 = 7 with 3 left over, so D#6. 8.18 Hz is note 0, the lowest; 5 Hz lies below it
    // and 20 kHz, about note 135, lies above 127, so both give an empty name.
    const struct { double hz; const char* name; } notes[] {
        { 440.0, "A4" }, { 261.63, "C4" }, { 1244.5, "D#6" }, { 8.18, "C-1" }, { 5.0, "" }, { 20000.0, "" } };
    for (auto& c : notes)
        EXPECT_EQ (eqNoteName (c.hz), c.name) << c.hz;
    // Bands count from 0 in the code but from 1 in the parameter ids.
    EXPECT_EQ (eqParamId (0, "g"), "eq1_g");
    EXPECT_EQ (eqParamId (9, "q"), "eq6_q") << "out-of-range bands clamp";
}

TEST (EqText, BandResponseMatchesTheDesign)
{
    // A bell peaks at its gain at its own frequency; flat elsewhere far away; zero gain is exactly flat.
    EXPECT_NEAR (eqBandResponseDb (1, 48000.0, 1000.0, 6.0, 1.0, 1000.0), 6.0, 0.05);
    // The last argument is the frequency being asked about; the third is the band's own. 30 Hz
    // lies about five octaves below the bell.
    EXPECT_NEAR (eqBandResponseDb (1, 48000.0, 1000.0, 6.0, 1.0, 30.0), 0.0, 0.2);
    EXPECT_EQ (eqBandResponseDb (1, 48000.0, 1000.0, 0.0, 1.0, 1000.0), 0.0);
    EXPECT_NEAR (eqBandResponseDb (0, 48000.0, 200.0, -9.0, 0.71, 20.0), -9.0, 0.5) << "low shelf below its corner";
    EXPECT_NEAR (eqBandResponseDb (2, 48000.0, 5000.0, 12.0, 0.71, 18000.0), 12.0, 1.0) << "high shelf above its corner";
}

TEST_F (EqViewFixture, DragsClampAndOpenOneGesturePairPerDrag)
{
    // Switched off first, so the check further down proves that the drag itself turns the EQ on.
    setValue (qsParamId::eqOn, 0.0f);
    drag (1, { -500.0f, -500.0f });   // far up and left
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[1]), 18.0f);
    EXPECT_NEAR (value (qsParamId::eqFrequency[1]), 20.0f, 0.01f);
    EXPECT_GT (value (qsParamId::eqOn), 0.5f) << "a drag switches the EQ on";
    // The exact string works because drag() makes a single move; a second move that changed the
    // value would add another 'v'.
    EXPECT_EQ (host.events[indexOf (*processor, qsParamId::eqFrequency[1])], "bve");
    EXPECT_EQ (host.events[indexOf (*processor, qsParamId::eqGain[1])], "bve");

    // This drag starts from the corner where the first one left the dot, so it crosses the whole
    // range.
    drag (1, { 5000.0f, 5000.0f });
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[1]), -18.0f);
    EXPECT_NEAR (value (qsParamId::eqFrequency[1]), 20000.0f, 0.5f);
    EXPECT_TRUE (host.allClosed());
}

TEST_F (EqViewFixture, ShiftDragIsFine)
{
    const auto start = view->dotPosition (3);
    view->mouseDown (mouseAt (*view, start));
    view->mouseDrag (mouseAt (*view, start + juce::Point<float> (0.0f, -50.0f), juce::ModifierKeys::shiftModifier));
    // The release is back at the start and without Shift. It must not move the dot, or the 10
    // pixels checked next would be lost.
    view->mouseUp (mouseAt (*view, start));
    EXPECT_NEAR (view->dotPosition (3).y, start.y - 10.0f, 0.3f) << "a fifth of the mouse's travel";
}

TEST_F (EqViewFixture, WidthStopsAtItsLimits)
{
    view->selectBand (2);
    // Forty turns are more than the range needs, so the later ones push against the limit.
    for (int i = 0; i < 40; ++i)
        view->mouseWheelMove (mouseAt (*view, {}, juce::ModifierKeys::shiftModifier), wheel (0.2f));
    EXPECT_FLOAT_EQ (value (qsParamId::eqWidth[2]), 8.0f);
    // A key at the limit still counts as handled, so it does not pass on to the parent component.
    EXPECT_TRUE (view->keyPressed (juce::KeyPress (']', {}, ']')));
    EXPECT_FLOAT_EQ (value (qsParamId::eqWidth[2]), 8.0f);
    for (int i = 0; i < 40; ++i)
        view->keyPressed (juce::KeyPress ('[', {}, '['));
    EXPECT_FLOAT_EQ (value (qsParamId::eqWidth[2]), 0.3f);

    // A horizontal-only wheel with Shift counts; a plain wheel never touches Q.
    view->mouseWheelMove (mouseAt (*view, {}, juce::ModifierKeys::shiftModifier), wheel (0.0f, 0.3f));
    // Some systems turn a wheel with Shift into sideways movement, so deltaX has to count when
    // deltaY is 0. Here 0.3 of wheel raises Q by a quarter, from 0.3 to 0.375.
    EXPECT_NEAR (value (qsParamId::eqWidth[2]), 0.375f, 0.01f);
    view->mouseWheelMove (mouseAt (*view, {}), wheel (0.5f));
    EXPECT_NEAR (value (qsParamId::eqWidth[2]), 0.375f, 0.01f);
    EXPECT_TRUE (host.allClosed());
}

TEST_F (EqViewFixture, KeysDuringADragLeaveNoGestureOpen)
{
    const auto start = view->dotPosition (0);
    view->mouseDown (mouseAt (*view, start));
    view->mouseDrag (mouseAt (*view, start + juce::Point<float> (20.0f, -20.0f)));
    // The key selects another band while the first one's gesture is open, so that gesture has to
    // end here.
    EXPECT_TRUE (view->keyPressed (juce::KeyPress ('4', {}, '4')));
    EXPECT_EQ (view->selectedBand, 3);
    view->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    // The release comes after the gesture has already ended. A second end would take the open
    // count to -1, which allClosed() also rejects.
    view->mouseUp (mouseAt (*view, start));
    EXPECT_TRUE (host.allClosed());
    EXPECT_EQ (host.events[indexOf (*processor, qsParamId::eqFrequency[0])], "bve");
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[3]), 0.5f) << "the arrow edited the band the key selected";
}

TEST_F (EqViewFixture, KeysAndDoubleClickReset)
{
    EXPECT_TRUE (view->keyPressed (juce::KeyPress ('2', {}, '2')));
    view->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    // One arrow press moves the frequency by a semitone: 200 * 2^(1/12) is about 211.9 Hz.
    EXPECT_NEAR (value (qsParamId::eqFrequency[1]), 200.0f * std::pow (2.0f, 1.0f / 12.0f), 0.1f);
    view->keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0));
    // A plain press is 0.5 dB, so a quarter is 0.125, which the parameter stores as 0.12 or 0.13.
    // The tolerance of 0.006 accepts either.
    EXPECT_NEAR (value (qsParamId::eqGain[1]), -0.125f, 0.006f) << "a quarter step (the parameter keeps 0.01 dB)";
    // An unused key reports false, which lets the parent component handle it.
    EXPECT_FALSE (view->keyPressed (juce::KeyPress ('x', {}, 'x')));

    // The dot's position is read afresh, because the arrow keys have just moved it.
    view->mouseDoubleClick (mouseAt (*view, view->dotPosition (1)));
    EXPECT_FLOAT_EQ (value (qsParamId::eqFrequency[1]), 200.0f);
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[1]), 0.0f);
    setValue (qsParamId::eqWidth[5], 3.0f);
    view->selectBand (5);
    EXPECT_TRUE (view->keyPressed (juce::KeyPress ('R', {}, 'R')));
    EXPECT_NEAR (value (qsParamId::eqWidth[5]), 0.71f, 0.005f);
    EXPECT_TRUE (host.allClosed());
}

TEST_F (EqViewFixture, SpectrumFollowsAToneThroughTheProcessor)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    processor->prepareToPlay (rate, block);
    view->sampleRate = rate;
    view->scopeLeft = processor->analysisRingL.data();
    view->scopeRight = processor->analysisRingR.data();
    view->scopeSize = NewProjectAudioProcessor::analysisRingSize;
    // The view follows the processor's write position through this pointer, so it needs no notice
    // when new blocks arrive.
    view->scopeWritePos = &processor->analysisWritePos;

    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    double phase = 0.0;
    for (int b = 0; b < 40; ++b)
    {
        for (int i = 0; i < block; ++i)
        {
            const float s = 0.3f * (float) std::sin (phase);
            // The phase carries on from block to block; a restart would add clicks and spread the
            // peak over other bins.
            phase += 2.0 * juce::MathConstants<double>::pi * 1500.0 / rate;
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        processor->processBlock (buffer, midi);
    }
    view->updateSpectrum();
    const auto& s = view->getSpectrum();
    ASSERT_EQ (s.size(), 2048u);
    // Bin 0 is skipped because it holds the constant part, not a tone. Subtracting begin() keeps
    // the result a true bin number.
    const int peak = (int) (std::max_element (s.begin() + 1, s.end()) - s.begin());
    // A bin is 48000 / 4096, about 11.72 Hz wide, so 1500 Hz falls on bin 128. The 60 Hz allowed
    // are about five bins.
    EXPECT_NEAR (peak * rate / 4096.0, 1500.0, 60.0);
    EXPECT_GT (s[(size_t) peak], 0.5f);
    processor->releaseResources();
}

TEST_F (EqViewFixture, RenderedDotsAndCurve)
{
    setValue (qsParamId::eqGain[3], 12.0f);
    view->selectBand (3);
    juce::Image image (juce::Image::ARGB, view->getWidth(), view->getHeight(), true);
    {
        // The inner block destroys the Graphics object before any pixel is read, so the drawing is
        // finished by then.
        juce::Graphics g (image);
        view->paintEntireComponent (g, true);
    }
    const auto dot = view->dotPosition (3);
    // Compares the red channel alone, 5 pixels to the right of the dot's centre.
    EXPECT_EQ (image.getPixelAt ((int) dot.x + 5, (int) dot.y).getRed(), 0x3f) << "band 4's own colour at its dot";
    // Where the boost is, the curve sits well above the 0 dB line.
    const double hz = 1200.0;
    const auto x = (int) view->xForFrequency (hz);
    // The expected height uses band 4's frequency of 2000 Hz and Q of 1, which this test leaves at
    // their defaults. If those defaults change, these numbers must change too.
    const auto curveY = (int) view->yForGain (eqBandResponseDb (1, 48000.0, 2000.0, 12.0, 1.0, hz));
    // Smaller y is higher up. This makes sure the scan below lies clear of the 0 dB line, which
    // could otherwise be taken for the curve.
    ASSERT_LT (curveY, (int) view->yForGain (4.0));
    bool curveFound = false;
    // Five rows are searched, since the position was cut to whole pixels and the line's edges are
    // smoothed.
    for (int y = curveY - 2; y <= curveY + 2; ++y)
        curveFound |= image.getPixelAt (x, y).getBrightness() > 0.5f;
    EXPECT_TRUE (curveFound);
}

TEST (CompMeter, RisesAtOnceAndFallsByAQuarter)
{
    float reduction = 3.2f;
    bool active = true;
    // The meter calls these on demand, so the test steers it by changing the two locals.
    QSCompMeter meter ([&] { return reduction; }, [&] { return active; });
    meter.step();
    EXPECT_EQ (meter.text(), "COMP  -3.2 dB");
    reduction = 0.0f;
    meter.step();
    // Each step down keeps three quarters of the shown value: 3.2, 2.4, 1.8, 1.35, 1.0125.
    EXPECT_NEAR (meter.getShownReduction(), 2.4f, 1e-4f);
    meter.step();
    EXPECT_NEAR (meter.getShownReduction(), 1.8f, 1e-4f);
    reduction = -5.0f;   // a negative reading counts as none
    meter.step();
    EXPECT_NEAR (meter.getShownReduction(), 1.35f, 1e-4f);
    reduction = 9.0f;
    active = false;      // a switched-off compressor decays too
    meter.step();
    EXPECT_NEAR (meter.getShownReduction(), 1.0125f, 1e-4f);
    // 0.75 to the power of 40 is about 0.00001, so practically nothing is left.
    for (int i = 0; i < 40; ++i)
        meter.step();
    EXPECT_LT (meter.getShownReduction(), 0.05f);
    EXPECT_EQ (meter.text(), "COMP  0.0 dB") << "no reduction has no minus sign";
}

//==============================================================================
namespace
{
// The complete main view with its EQ page, on a plug-in processor, with the same host log as
// above.
class EqPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests here write settings to disk, so the data folder must lie inside the test home
        // before anything is saved.
        ASSERT_TRUE (dataFolder().isAChildOf (testenv::homeFolder()));
        // Written before the view is built, so that the view finds the setting when it starts.
        editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
        processor = editortest::makeProcessor (false);
        view = std::make_unique<QSMainView> (*processor);
        // The page has not been laid out, and the dot positions depend on the view's size, so it
        // gets one here.
        view->eqView.setSize (620, 260);
        processor->addListener (&host);
    }
    void TearDown() override
    {
        processor->removeListener (&host);
        view.reset();
        processor.reset();
    }
    float value (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }

    std::unique_ptr<NewProjectAudioProcessor> processor;
    std::unique_ptr<QSMainView> view;
    HostLog host;
};
}

TEST_F (EqPage, AnEqDragReachesTheHostAndSurvivesTheState)
{
    auto& eq = view->eqView;
    view->eqBandButtons[4].onClick();
    ASSERT_EQ (eq.selectedBand, 4);
    EXPECT_TRUE (view->eqBandButtons[4].getToggleState());

    const auto from = eq.dotPosition (4);
    // The target goes through the view's own mapping from Hz and dB to pixels, so the test does
    // not depend on the drawing margins.
    const auto to = juce::Point<float> (eq.xForFrequency (3000.0), eq.yForGain (-7.5));
    eq.mouseDown (mouseAt (eq, from));
    eq.mouseDrag (mouseAt (eq, to));
    eq.mouseUp (mouseAt (eq, to));

    const auto gIndex = indexOf (*processor, qsParamId::eqGain[4]);
    // front() and back() need a string that is not empty, and looking up an untouched parameter
    // yields an empty one.
    ASSERT_FALSE (host.events[gIndex].empty());
    EXPECT_EQ (host.events[gIndex].front(), 'b');
    EXPECT_EQ (host.events[gIndex].back(), 'e');
    EXPECT_NE (host.events[gIndex].find ('v'), std::string::npos);
    EXPECT_TRUE (host.allClosed());
    EXPECT_NEAR (value (qsParamId::eqGain[4]), -7.5f, 0.1f);
    EXPECT_NEAR (value (qsParamId::eqFrequency[4]), 3000.0f, 15.0f);
    // The expected text is built from the stored value instead of -7.5, as the drag lands on
    // whatever the pixels and the parameter's steps allow.
    EXPECT_EQ (view->eqBandSliders[1].getTextFromValue (view->eqBandSliders[1].getValue()), "GAIN  " + juce::String (value (qsParamId::eqGain[4]), 1) + " dB")
        << "the page's gain readout follows the drag";

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // A second processor starts from its own defaults, so matching values can only have come
    // through the saved state.
    auto second = editortest::makeProcessor (false);
    second->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_NEAR (second->parameters.getRawParameterValue (qsParamId::eqGain[4])->load(), value (qsParamId::eqGain[4]),
                 1e-3f);
    EXPECT_NEAR (second->parameters.getRawParameterValue (qsParamId::eqFrequency[4])->load(),
                 value (qsParamId::eqFrequency[4]), 0.05f);
}

TEST_F (EqPage, ButtonsSlidersAndReadouts)
{
    // A mode pressed while the compressor is off switches it on and lights only that mode.
    ASSERT_LT (value (qsParamId::compOn), 0.5f);
    for (auto& b : view->compModeButtons)
        EXPECT_FALSE (b.getToggleState());
    view->compModeButtons[2].onClick();
    EXPECT_GT (value (qsParamId::compOn), 0.5f);
    EXPECT_EQ (juce::roundToInt (value (qsParamId::compMode)), 2);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (view->compModeButtons[(size_t) j].getToggleState(), j == 2);
    EXPECT_EQ (view->eqSectionButtons[QSMainView::compOnButton].getButtonText(), "COMP: ON");

    view->eqSectionButtons[QSMainView::eqOnButton].onClick();
    view->eqSectionButtons[QSMainView::limiterOnButton].onClick();
    EXPECT_EQ (view->eqSectionButtons[QSMainView::eqOnButton].getButtonText(), "EQ: OFF");
    EXPECT_EQ (view->eqSectionButtons[QSMainView::limiterOnButton].getButtonText(), "LIMITER: ON");

    // A slider moved while the EQ is off edits the selected band and switches the EQ on; the amount leaves it alone.
    view->eqView.selectBand (2);
    // The synchronous notification runs the slider's callback before setValue() returns, so the
    // parameters can be checked on the next line.
    view->eqBandSliders[1].setValue (3.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[2]), 3.5f);
    EXPECT_GT (value (qsParamId::eqOn), 0.5f);
    // The slider has just switched the EQ on, so this click switches it off again for the check of
    // the amount slider.
    view->eqSectionButtons[QSMainView::eqOnButton].onClick();
    view->compAmountSlider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_LT (value (qsParamId::eqOn), 0.5f);

    auto text = [] (QSWheelSlider& s, double v) { return s.getTextFromValue (v); };
    EXPECT_EQ (text (view->eqBandSliders[0], 1200.0), "FREQ  1.20k Hz");
    EXPECT_EQ (text (view->eqBandSliders[1], 3.5), "GAIN  +3.5 dB");
    EXPECT_EQ (text (view->eqBandSliders[2], 0.71), "WIDTH  Q 0.71");
    EXPECT_EQ (text (view->compAmountSlider, 0.5), "AMOUNT  50%");
    EXPECT_EQ (text (view->limiterCeilingSlider, -0.3), "CEILING  -0.3 dB");
    // A linear bar would place 1 kHz near its left end, so this also checks the slider's skew.
    EXPECT_NEAR (view->eqBandSliders[0].valueToProportionOfLength (1000.0), 0.5, 1e-6) << "1 kHz mid-bar";

    // A change of language puts the captions the sliders show in the new language at once.
    {
        // Reads the label inside the slider, which is the text on screen. getTextFromValue() alone
        // would already give the new language while the label still showed the old one.
        auto shown = [] (juce::Slider& s)
        {
            for (auto* child : s.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label->getText();
            return juce::String();
        };
        // The language is shared by the whole program, so it is put back below, or later tests
        // would see translated texts.
        const int before = currentLanguage.load();
        currentLanguage = 6;
        view->languageChanged();
        for (auto* s : { &view->eqBandSliders[0], &view->eqBandSliders[1], &view->eqBandSliders[2], &view->compAmountSlider,
                         &view->limiterCeilingSlider })
            EXPECT_EQ (shown (*s), s->getTextFromValue (s->getValue()));
        EXPECT_TRUE (shown (view->eqBandSliders[0]).startsWith (::translate ("FREQ"))) << shown (view->eqBandSliders[0]);
        // Makes sure this language really translates the word; otherwise the check above would
        // pass on an unchanged caption.
        EXPECT_NE (::translate ("FREQ"), "FREQ");
        currentLanguage = before;
        view->languageChanged();
    }

    // Another band moves the three EQ sliders to its values.
    view->eqView.selectBand (0);
    // Band 1 still has its starting values, 80 Hz and 0 dB, while the band selected before it had
    // a gain of 3.5 dB.
    EXPECT_NEAR (view->eqBandSliders[0].getValue(), 80.0, 0.01);
    EXPECT_NEAR (view->eqBandSliders[1].getValue(), 0.0, 0.01);

    view->eqSectionButtons[QSMainView::resetEqButton].onClick();
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[2]), 0.0f);
    EXPECT_EQ (view->screenMessage, "EQ: FLAT");
    EXPECT_TRUE (host.allClosed());
}

TEST_F (EqPage, PadEditing)
{
    EXPECT_FALSE (view->handleEqPadInput (0)) << "no target: the caller handles it";

    // Targets 0 to 5 are the EQ bands, 6 is the compressor amount, 7 is the limiter ceiling and -1
    // means that nothing is being edited.
    view->eqEditTarget = 7;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (view->handleEqPadInput (3));
    EXPECT_FLOAT_EQ (value (qsParamId::limCeil), 0.0f) << "ceiling stops at 0 dB";
    EXPECT_TRUE (view->handleEqPadInput (6));
    EXPECT_FLOAT_EQ (value (qsParamId::limCeil), 0.0f) << "X on the limiter is consumed without effect";
    view->handleEqPadInput (1);
    // One press downwards takes 0.1 dB off the ceiling.
    EXPECT_NEAR (value (qsParamId::limCeil), -0.1f, 1e-4f);

    view->eqEditTarget = 6;
    for (int i = 0; i < 30; ++i)
        view->handleEqPadInput (2);
    EXPECT_FLOAT_EQ (value (qsParamId::compAmt), 0.0f);

    view->eqEditTarget = 3;
    view->handleEqPadInput (0);
    view->handleEqPadInput (6);
    EXPECT_EQ (view->eqView.selectedBand, 3);
    EXPECT_FLOAT_EQ (value (qsParamId::eqGain[3]), 0.5f);
    // Input 6 widens Q by 15 percent on a band, from 1 to 1.15, although it did nothing on the
    // limiter above.
    EXPECT_NEAR (value (qsParamId::eqWidth[3]), 1.15f, 0.005f);

    // Input 5 ends the editing, and the target returns to -1, so the next input is left to the
    // caller again.
    EXPECT_TRUE (view->handleEqPadInput (5));
    EXPECT_EQ (view->eqEditTarget, -1);
    EXPECT_EQ (view->screenMessage, "EQ: DONE");
    EXPECT_TRUE (host.allClosed());
}

TEST_F (EqPage, TheEqViewKeepsTheKeyboardFocusItNeeds)
{
    // The number, arrow and bracket keys reach the view only while it has the focus. The band
    // button must therefore not take it when clicked.
    EXPECT_TRUE (view->eqView.getWantsKeyboardFocus());
    EXPECT_EQ (view->eqView.getParentComponent(), &view->systemPage);
    EXPECT_EQ (view->compMeter.getParentComponent(), &view->systemPage);
    EXPECT_FALSE (view->eqBandButtons[0].getWantsKeyboardFocus());
    EXPECT_EQ (view->eqView.scopeSize, NewProjectAudioProcessor::analysisRingSize);
}

TEST_F (EqPage, SystemSwitchesSaveAtOnceAndSaySo)
{
    // Loads a fresh copy of the settings from disk on each call, so it shows what was saved and
    // not what the view holds in memory.
    auto stored = [] { AppSettings s; s.load(); return s; };
    // The messages are checked relative to the starting value, so the test holds whichever way the
    // default is set.
    const bool allowBefore = view->settings.allowMessages;
    view->onlineButtons[QSMainView::allowMessagesButton].onClick();
    EXPECT_EQ (view->screenMessage, allowBefore ? "ALLOW MESSAGES: OFF - NONE GET SHOWN" : "ALLOW MESSAGES: ON");
    EXPECT_EQ (stored().allowMessages, ! allowBefore) << "saved at once";
    view->onlineButtons[QSMainView::allowMessagesButton].onClick();
    EXPECT_EQ (view->screenMessage, allowBefore ? "ALLOW MESSAGES: ON" : "ALLOW MESSAGES: OFF - NONE GET SHOWN");
    EXPECT_EQ (stored().allowMessages, allowBefore);

    const bool statsBefore = view->settings.shareStats;
    view->onlineButtons[QSMainView::usageStatsButton].onClick();
    EXPECT_EQ (stored().shareStats, ! statsBefore);
    EXPECT_EQ (view->screenMessage, statsBefore ? "USAGE STATS: OFF - NOTHING GETS SENT" : "USAGE STATS: ON - ANONYMOUS, NO NAME OR FILES");

    // STARZY follows what is on screen: pressed while he is out, he goes home whatever was stored.
    view->settings.freeStarzy = false;
    // The setting says he is home while he is on screen. A plain flip of the setting would store
    // true; going by the screen stores false.
    view->overlay.setStarBuddyOnView (view.get(), true);
    view->resetGameButtons[QSMainView::starzyButton].onClick();
    EXPECT_FALSE (stored().freeStarzy);
    EXPECT_FALSE (view->overlay.isStarBuddyOnView());
    EXPECT_EQ (view->screenMessage, "STARZY: OFF - HE WENT HOME");
    view->resetGameButtons[QSMainView::starzyButton].onClick();
    EXPECT_TRUE (stored().freeStarzy);
    EXPECT_TRUE (view->overlay.isStarBuddyOnView());
    EXPECT_EQ (view->screenMessage, "STARZY: ON - GRAB HIM, THROW HIM, PLAY HIM A SONG");

    const bool glideBefore = view->settings.glideOn;
    view->resetGameButtons[QSMainView::gyroGlideButton].onClick();
    EXPECT_EQ (stored().glideOn, ! glideBefore);
    // Saving alone would not change the sound, so the running processor's own flag is checked as
    // well.
    EXPECT_EQ (processor->glideSettings.enabled.load(), ! glideBefore) << "the engine takes the switch";
    EXPECT_EQ (view->screenMessage, glideBefore ? "GYRO GLIDE: OFF" : "GYRO GLIDE: ON - TILT TO BEND THE MELODY");
}

TEST_F (EqPage, CheckForUpdatesWithoutAServiceSaysSo)
{
    if (qsUpdate::updateHostConfigured())
        GTEST_SKIP() << "an update service is set in this environment";
    view->onlineButtons[QSMainView::checkUpdatesButton].onClick();
    EXPECT_EQ (view->screenMessage, "NO UPDATE TO GET");
    EXPECT_FALSE (view->updateCard.isVisible());
}

//==============================================================================
TEST (SystemPageLayout, ColumnHeightsSectionsAndScrolling)
{
    editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
    // The update row adds 48 pixels to either form, as in 1758 + 48 = 1806. The standalone form
    // adds 70 pixels and one section, as in 1758 + 70 = 1828.
    const struct { bool standalone; bool updateRow; int height; size_t sections; } cases[] {
        { false, false, 1758, 9 }, { true, false, 1828, 10 }, { false, true, 1806, 9 }, { true, true, 1876, 10 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.standalone ? "standalone" : "plug-in") + (c.updateRow ? " with the update row" : ""));
        auto processor = editortest::makeProcessor (c.standalone);
        QSMainView view (*processor);
        view.systemPage.setSize (500, 600);
        // The layout goes by the button's visible flag, so it has to be set before the layout
        // call.
        view.onlineButtons[QSMainView::systemUpdateButton].setVisible (c.updateRow);
        view.layoutSettingsPage();
        EXPECT_EQ (view.systemPage.contentHeight, (float) c.height);
        EXPECT_EQ (view.systemContentEnd, c.height - 34);
        ASSERT_EQ (view.systemSectionTops.size(), c.sections);
        const int b = c.updateRow ? 48 : 0;
        EXPECT_EQ (view.systemSectionTops.front(), 674 + b);
        EXPECT_EQ (view.eqView.getBounds(), juce::Rectangle<int> (10, 138 + b, 468, 150));
        // Six buttons share 500 - 36 - 26 = 438 pixels, 73 each, with five gaps of 6. The last one
        // ends at 10 + 438 + 30 = 478, level with the right edge of the EQ view.
        EXPECT_EQ (view.eqBandButtons[5].getRight(), 10 + 6 * ((500 - 36 - 26) / 6) + 5 * 6);
        EXPECT_EQ (view.onlineButtons[QSMainView::allowMessagesButton].getY(), c.height - 150 + 84);

        // Scrolling moves every control up and leaves the section tops in content coordinates.
        const auto tops = view.systemSectionTops;
        // The offset is rounded to whole pixels before the controls move, so 300.4 shifts them by
        // 300.
        view.systemPage.scrollOffset = 300.4f;
        view.layoutSettingsPage();
        EXPECT_EQ (view.eqView.getY(), 138 + b - 300);
        // Whoever draws from these tops has to subtract the scroll offset, as the picture test
        // below does.
        EXPECT_EQ (view.systemSectionTops, tops);
    }
}

TEST (SystemPageLayout, HiddenSlotsStayEmptyAndANarrowPageWidensTheAmount)
{
    editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
    auto processor = editortest::makeProcessor (false);
    QSMainView view (*processor);
    view.systemPage.setSize (500, 600);
    view.layoutSettingsPage();
    const auto eraTop = view.systemSectionTops.front();
    view.collectionButtons[QSMainView::dropRatesButton].setVisible (false);
    view.resetGameButtons[QSMainView::starzyButton].setVisible (false);
    view.layoutSettingsPage();
    // Hiding a button leaves its place empty, so the content below does not jump when a button
    // comes or goes.
    EXPECT_EQ (view.systemSectionTops.front(), eraTop);
    EXPECT_EQ (view.compAmountSlider.getWidth(), 500 - 208);
    EXPECT_FALSE (view.compAmountSlider.isScrollWheelEnabled()) << "the wheel scrolls the page";

    view.systemPage.setSize (198, 600);
    view.layoutSettingsPage();
    // At this width the wide page's rule would give 198 - 208, a negative width, so the slider
    // takes the page's width less 32.
    EXPECT_EQ (view.compAmountSlider.getWidth(), 198 - 32);
}

TEST (SystemPagePainter, HeadersAndScrollThumbInAPicture)
{
    editortest::writeSettings ([] (AppSettings& s) { s.bootIntro = false; });
    auto processor = editortest::makeProcessor (false);
    QSMainView view (*processor);
    auto& page = view.systemPage;
    page.setSize (512, 246);
    auto picture = [&page]
    {
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        // Calls the page's own painter without its child controls, onto a transparent image. The
        // alpha of a pixel therefore tells what the painter itself drew there.
        page.onPaint (g);
        return image;
    };
    const auto skin = juce::Colour (view.lookRecord.skinColour);

    // Scrolled to the end: the thumb sits at the bottom of the track, the QUALITY wave icon at its header.
    page.scrollOffset = 0.0f;
    // The first layout gives contentHeight, from which the end offset follows; the second one
    // applies that offset.
    view.layoutSettingsPage();
    const float end = page.contentHeight - 246.0f;
    page.scrollOffset = end;
    view.layoutSettingsPage();
    auto image = picture();
    EXPECT_NEAR (image.getPixelAt (505, 234).getAlpha(), 217, 3) << "thumb at the end";
    EXPECT_NEAR (image.getPixelAt (505, 234).getHue(), skin.getHue(), 0.02f);
    EXPECT_EQ (image.getPixelAt (505, 10).getAlpha(), 20) << "only the track at the top";
    // Section tops are in content coordinates, so the rounded scroll offset comes off to get the
    // place in the picture. Index 8 is the last of the plug-in's nine sections.
    const int quality = view.systemSectionTops[8] - juce::roundToInt (end);
    ASSERT_GT (quality, 0);
    EXPECT_GT (image.getPixelAt (15, quality + 17).getAlpha(), 200) << "the wave icon's bar";

    page.scrollOffset = 0.0f;
    view.layoutSettingsPage();
    image = picture();
    EXPECT_GT (image.getPixelAt (505, 12).getAlpha(), 200) << "thumb at the top";

    // A column that fits draws no scroll bar; a narrow page no hairlines.
    page.setSize (56, 3000);
    view.layoutSettingsPage();
    image = picture();
    // The scroll offset is still 0, so the section's top can be used as a picture coordinate
    // directly.
    const int top = view.systemSectionTops[0];
    EXPECT_EQ (image.getPixelAt (40, top + 20).getAlpha(), 0);
    // x = 49 is 7 pixels from the right edge, where the scroll track was checked before at 505 of
    // 512.
    EXPECT_EQ (image.getPixelAt (49, 100).getAlpha(), 0);
}
