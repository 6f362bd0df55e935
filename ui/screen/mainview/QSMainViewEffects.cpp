/*
 * Keeps the main view running at a pace the machine can hold and draws the moving extras on top of
 * it. Settings and the hardware tier choose between display sync and a timer as the source of
 * timerCallback, and measured frame times can lower the AUTO level, which feeds back into that
 * choice. The tick work then moves the grain, the panel pop-ins and the on-screen keyboard's
 * position. Several parts depend on child order, so code that restacks children calls
 * raiseOverlays afterwards.
 */
#include "ui/editor/QSMainView.h"

#include "ui/editor/HardwareTier.h"
#include "ui/screen/mainview/ViewEffects.h"
#include "ui/editor/platform/QSWindow.h"
#include "ui/pad/PadGeometry.h"

// Frame pacing, AUTO quality and the machine tuning of the main view.

void QSMainView::tuneForMachine()
{
    HardwareInfo info;
    // Nothing is saved or announced unless the tuning reports a change; info is passed in to be
    // filled and then supplies the summary text.
    if (! tuneForHardware (settings, info))
        return;
    settings.save();
    tuningNote = "TUNED FOR THIS PC: " + hardwareSummary (info);
    toastText = tuningNote;
    toastTime = 4.5f;
}

// Picks the one source that drives timerCallback. Each branch shuts down the other source, since
// with both alive the view would tick twice per frame. It can be called again at any time: a
// source that already fits is left running.
void QSMainView::updateVBlank()
{
    // With ticks given by hand, the timer, the guard timer and the display sync all stop, so none
    // of them can add a tick of its own.
    if (ticksByHand)
    {
        stopTimer();
        guardTimer.stopTimer();
        vblankAttachment.reset();
        return;
    }
    const auto pacing = framePacingFor (standalone, settings.fpsMode3, settings.lowCpu, settings.quality2,
                                        settings.autoLevel);
    if (pacing.vblank)
    {
        stopTimer();
        if (vblankAttachment == nullptr)
            vblankAttachment = std::make_unique<juce::VBlankAttachment> (this, [this] { timerCallback(); });
        return;
    }
    vblankAttachment.reset();
    // startTimer begins the countdown anew, so a timer already at the right period is left alone;
    // otherwise frequent calls would keep pushing the next tick back.
    if (! isTimerRunning() || getTimerInterval() != pacing.periodMs)
        startTimer (pacing.periodMs);
}

// Frame times count only while the view shows. Hidden ticks just set the skip flag, because the
// first frame after a pause would measure the pause and not the drawing.
void QSMainView::autoQualityTick (double frameMs, bool showing)
{
    if (! showing)
        autoMeter.skipNext = true;
    else
        autoQualityStep (frameMs);
}

void QSMainView::autoQualityStep (double frameMs)
{
    // 3 is the AUTO setting; a quality picked by hand is never lowered here.
    if (settings.quality2 != 3)
        return;
    // Without a processor the load counts as 0. The timer interval passed next to it is 0 while
    // display sync drives the view, as stopTimer clears it.
    const double load = processor != nullptr ? processor->getDspLoad() : 0.0;
    if (autoMeter.sample (frameMs, (double) getTimerInterval(), load, bootScreen != nullptr))
        stepDownAutoQuality();
}

// Moves one level at a time, 0 to 1 to 2, and stops there. Nothing here steps back up; only a new
// hardware signature sets the level afresh.
void QSMainView::stepDownAutoQuality()
{
    if (settings.autoLevel >= 2)
        return;
    settings.autoLevel += 1;
    applySettings();
    showScreenMessage (settings.autoLevel == 1 ? "AUTO QUALITY: BALANCED - IT WAS RUNNING HEAVY"
                                               : "AUTO QUALITY: PERFORMANCE - IT WAS RUNNING HEAVY");
    settings.save();
    overlay.refreshAndRepaint();
}

void QSMainView::applyHardwareTier()
{
    const auto& info = processHardware();
    const auto sig = hardwareTierSignature (info);
    // The same signature means this machine was rated before. Leaving early keeps a level that
    // stepDownAutoQuality has lowered since; rating again would overwrite it.
    if (settings.autoSig == sig)
        return;
    const auto power = qsPlatform::readPowerStatus (qsPlatform::hardwareSource());
    // A fresh power reading wins over the battery state in the hardware info, which serves only
    // when the reading is unknown.
    const auto tier = autoTierFor (info, power.known ? power.onBattery : info.onBattery);
    settings.autoLevel = tier.autoLevel;
    settings.autoOsCap = tier.autoOsCap;
    settings.autoSig = sig;
    autoMeter.restart();
    settings.save();
}

void QSMainView::applyPacing()
{
    // The tier must come before updateVBlank, because the pacing is computed from the autoLevel it
    // may change.
    if (settings.quality2 == 3)
        applyHardwareTier();
    updateVBlank();
    if (! settings.animations || settings.getEffectiveQuality() > 1)
        fxOverlay.clear();
}

void QSMainView::tickEffects (float dt)
{
    tickGrainLayer();
    if (! popIns.empty())
        tickPopIns (dt);
    // The keyboard has to follow a moved window or a sliding player, but every sixth tick is
    // enough for that.
    if (tickState.tickCount % 6 == 0 && keyboard.isVisible())
        placeKeyboard();
}

//==============================================================================
// Grain and scan lines.

void QSMainView::tickGrainLayer()
{
    auto& layer = devOverlays[1];
    // The same thresholds as in paintGrainAndScanlines; if they drifted apart, the layer could be
    // visible with nothing to draw, or hidden while something is wanted.
    const bool wanted = settings.scanlines > 0.001f || (settings.grain && settings.grainAmount > 0.001f);
    if (wanted != layer.isVisible())
    {
        layer.setVisible (wanted);
        raiseOverlays();
    }
    if (! wanted)
        return;
    // Over the settings page the layer lies above the overlay, elsewhere under every panel.
    const bool onSettings = grainOnSettingsPage();
    if (onSettings != grainWasOnSettings)
    {
        grainWasOnSettings = onSettings;
        raiseOverlays();
        layer.repaint();
    }
    const double now = clock();
    // A new grain frame comes at most every 83 ms, about 12 a second, whatever the tick rate. With
    // animations off or the locker showing, the grain stands still but stays visible.
    if (settings.grain && settings.animationsActive() && ! overlay.isLockerShowing() && now - lastGrainMs >= 83.0)
    {
        ++grainFrame;
        lastGrainMs = now;
        // Only where the grain lies: the settings panel, or the controller; with another page open, nowhere.
        if (onSettings)
            layer.repaint (settingsGrainArea());
        else if (! overlay.isOpen())
            for (const auto& r : viewfx::grainRepaintArea())
                layer.repaint (r);
    }
    if (tickState.tickCount % 12 == 0)
        raiseOverlays();
}

void QSMainView::placeCardOccluder()
{
    // The card is drawn opaque, without a fade layer, once the overlay stands fully open and untransformed; its
    // rounded corners stay outside the stand-in.
    const bool covers = overlay.isVisible() && overlay.isOpen() && overlay.fade >= 1.0f && overlay.getParentComponent() == this
                        && overlay.getTransform().isIdentity() && overlay.getAlpha() >= 1.0f;
    // A child only while it stands in, so the view's own children stay as built.
    if (! covers)
    {
        if (cardOccluder.getParentComponent() == this)
            removeChildComponent (&cardOccluder);
        return;
    }
    const auto card = overlay.restingCard().reduced (5.0f).toNearestInt() + overlay.getPosition();
    if (cardOccluder.getBounds() != card)
        cardOccluder.setBounds (card);
    if (cardOccluder.getParentComponent() != this)
        addChildComponent (cardOccluder, getIndexOfChildComponent (&overlay));
    else if (getIndexOfChildComponent (&cardOccluder) > getIndexOfChildComponent (&overlay))
        cardOccluder.toBehind (&overlay);
    if (! cardOccluder.isVisible())
        cardOccluder.setVisible (true);
}

// Page 17 is the settings page. Beyond half its fade the texture moves onto it; until then an open
// overlay shows none.
bool QSMainView::grainOnSettingsPage() const
{
    return overlay.isOpen() && overlay.page == 17 && overlay.fade > 0.5f;
}

// The overlay's bounds less 24 units left and right and 20 above and below, so 1000 x 600 gives
// 952 x 560. A smaller overlay gives an empty area instead of a negative size.
juce::Rectangle<int> QSMainView::settingsGrainArea() const
{
    const auto b = overlay.getBounds().toFloat();
    return { juce::roundToInt (b.getX() + 24.0f), juce::roundToInt (b.getY() + 20.0f),
             juce::roundToInt (std::max (b.getWidth() - 48.0f, 0.0f)), juce::roundToInt (std::max (b.getHeight() - 40.0f, 0.0f)) };
}

// Clips first, then draws the scan lines in view units and the grain in device pixels. The grain
// comes last because it changes the transform, which the saved state undoes on return.
void QSMainView::paintGrainAndScanlines (juce::Graphics& g)
{
    const bool scan = settings.scanlines > 0.001f;
    const bool grain = settings.grain && settings.grainAmount > 0.001f;
    if (! scan && ! grain)
        return;
    // Over the settings overlay only its settings page shows the texture, on its panel, so that the two settings
    // can be seen while they change; any other page, or the page still fading in, shows none.
    const bool onSettings = overlay.isOpen();
    if (onSettings && ! grainOnSettingsPage())
        return;

    const juce::Graphics::ScopedSaveState keep (g);
    if (onSettings)
    {
        g.reduceClipRegion (settingsGrainArea());
    }
    else
    {
        // Clipping to the outline is needed only when the area to repaint reaches beyond it, so
        // repaints well inside skip the path clip.
        if (viewfx::touchesOutside (g.getClipBounds()))
            g.reduceClipRegion (controllerOutline());
        for (juce::Component* c : std::initializer_list<juce::Component*> { &stickerBook, &challengesPanel,
                                                                            &skinSearchPanel, &devPanel })
            if (c->isVisible() && c->getParentComponent() == this)
                g.excludeClipRegion (c->getBoundsInParent());
        if (player.isOpen() && std::max (player.barAmount, player.libraryAmount) > 0.01f)
            g.excludeClipRegion (player.getBoundsInParent());
    }
    const auto clip = g.getClipBounds();
    if (clip.isEmpty())
        return;

    if (scan)
    {
        // Every third row darkened: solid rows look the same as the tiled 64 x 3 picture and cost a third, and
        // filled as one list they are cut against the clip once rather than row by row.
        g.setColour (juce::Colours::black.withAlpha (viewfx::scanlineAlpha (settings.scanlines, onSettings)));
        juce::RectangleList<float> rows;
        // Starts at the first multiple of 3 at or below the clip's top: for a top of 100, (3 - 1)
        // % 3 = 2 gives row 102. Partial repaints thus hit the same rows as a full one.
        for (int y = clip.getY() + ((3 - clip.getY() % 3) % 3); y < clip.getBottom(); y += 3)
            rows.addWithoutMerging (juce::Rectangle<int> (clip.getX(), y, clip.getWidth(), 1).toFloat());
        g.fillRectList (rows);
    }

    if (grain)
    {
        // Drawn in screen pixels: tiles blitted unscaled cost a fraction of resampled ones.
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (scale > 0.0f && std::abs (scale - 1.0f) > 1.0e-3f)
            g.addTransform (juce::AffineTransform::scale (1.0f / scale));
        // Read after the transform, so the area is in device pixels; the view's width and height
        // are multiplied by the scale below to match.
        const auto area = g.getClipBounds();
        const auto& tile = viewfx::grainTile (grainFrame & 3);
        const auto off = viewfx::grainOffset (grainFrame);
        g.setOpacity (viewfx::grainOpacity (settings.grainAmount));
        const int right = std::min (area.getRight(), juce::roundToInt (getWidth() * scale));
        const int bottom = std::min (area.getBottom(), juce::roundToInt (getHeight() * scale));
        // Steps back to the tile edge at or before the area, so partial repaints line up with
        // their surroundings. With a top of 500 and an offset of 30, 530 / 160 = 3 and the first
        // row starts at 480 - 30 = 450.
        for (int y = ((std::max (area.getY(), 0) + off.y) / 160) * 160 - off.y; y < bottom; y += 160)
            for (int x = ((std::max (area.getX(), 0) + off.x) / 160) * 160 - off.x; x < right; x += 160)
                g.drawImageAt (tile, x, y);
        g.setOpacity (1.0f);
    }
}

//==============================================================================
// Pop-ins.

void QSMainView::panelShown (juce::Component& c)
{
    // These three pages appear at once; the reset clears any transform or alpha still on them.
    if (&c == &systemPage || &c == &mediaPage || &c == &flipPage)
    {
        c.setTransform ({});
        c.setAlpha (1.0f);
        return;
    }
    popIn (c);
}

void QSMainView::popIn (juce::Component& c)
{
    if (! settings.animations || settings.performanceMode)
        return;
    // One record per component: a panel shown again in mid-flight starts over, where a second
    // record would have two animations fighting over its transform and alpha.
    for (auto& rec : popIns)
        if (rec.component.getComponent() == &c)
        {
            rec.progress = 0.0f;
            return;
        }
    popIns.push_back ({ &c, 0.0f });
    // Invisible until the first tick, so the panel does not flash at full size before it starts to
    // grow.
    c.setAlpha (0.0f);
}

// Runs each pop-in for 0.3 s. The alpha rises 2.5 times as fast as the progress, so a panel is
// opaque at progress 0.4, after 0.12 s, while it is still moving.
void QSMainView::tickPopIns (float dt)
{
    for (auto& rec : popIns)
    {
        auto* c = rec.component.getComponent();
        if (c == nullptr)
        {
            // 2 marks a record for removal. Deleted components and finished pop-ins are both
            // erased after the loop, so the list does not change while it is walked.
            rec.progress = 2.0f;
            continue;
        }
        rec.progress = std::min (rec.progress + dt / 0.3f, 1.0f);
        const float e = viewfx::popInEase (rec.progress);
        // The last step sets a plain identity, so no rounding remainder of the easing keeps the
        // panel transformed.
        c->setTransform (rec.progress >= 1.0f ? juce::AffineTransform() : viewfx::popInTransform (c->getBounds(), e));
        const float alpha = juce::jlimit (0.0f, 1.0f, 2.5f * rec.progress);
        // Compared in 8-bit steps, so a change too small to show triggers no repaint.
        if (juce::roundToInt (alpha * 255.0f) != juce::roundToInt (c->getAlpha() * 255.0f))
            c->setAlpha (alpha);
        if (rec.progress >= 1.0f)
            rec.progress = 2.0f;
    }
    popIns.erase (std::remove_if (popIns.begin(), popIns.end(), [] (const PopIn& r) { return r.progress >= 2.0f; }),
                  popIns.end());
}

//==============================================================================
// The on-screen keyboard's place.

void QSMainView::placeKeyboard()
{
    // As its own window the keyboard is placed in screen coordinates, from the main window and the
    // usable area of the display it is on; without a display the window's bounds stand in.
    if (keyboard.isOnDesktop())
    {
        auto* top = getTopLevelComponent();
        const auto r = top != nullptr ? top->getScreenBounds() : getScreenBounds();
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (r);
        const auto d = display != nullptr ? display->userArea : r;
        const auto at = viewfx::floatingKeyboardPosition (r, d, { keyboard.getWidth(), keyboard.getHeight() });
        if (keyboard.getPosition() != at)
            keyboard.setTopLeftPosition (at);
        return;
    }
    // Inside the view it stands clear of the big music player once that is more than half in.
    int playerTop = -1;
    if (player.isVisible() && player.isBigOpen() && player.libraryAmount > 0.5f)
        playerTop = player.getY() + juce::roundToInt (player.libraryArea().getY());
    const auto bounds = viewfx::inViewKeyboardBounds (playerTop);
    if (keyboard.getBounds() != bounds)
        keyboard.setBounds (bounds);
    // A restack (the big screen going on or off) must not bury it under the player.
    if (keyboard.isVisible() && getIndexOfChildComponent (&keyboard) < getIndexOfChildComponent (&player))
    {
        keyboard.toFront (false);
        raiseOverlays();
    }
}

//==============================================================================
// Press and knob sparks.

void QSMainView::PressFX::mouseDown (const juce::MouseEvent& e)
{
    // Runs ahead of the filters, so presses that give no sparks still check the cursor.
    view.checkPadCursor();
    auto* pressed = e.eventComponent;
    if (pressed == nullptr || pressed == &view.overlay || view.overlay.isParentOf (pressed)
        || dynamic_cast<juce::ToggleButton*> (pressed) != nullptr)
        return;
    // Stamped before the next test, so buttons inside the SCREEN get their flash time although
    // they give no sparks.
    if (dynamic_cast<juce::Button*> (pressed) != nullptr)
        pressed->getProperties().set ("flashT", view.lookRecord.time);
    if (pressed == &view.pad || pressed == &view.screenView || view.screenView.isParentOf (pressed))
        return;
    const bool slider = dynamic_cast<juce::Slider*> (pressed) != nullptr;
    view.fxOverlay.emitSparks (e.getEventRelativeTo (&view).position, view.lookRecord.skinColour, slider ? 0.6f : 1.0f);
}

void QSMainView::PressFX::mouseDrag (const juce::MouseEvent& e)
{
    view.checkPadCursor();
    auto* slider = dynamic_cast<juce::Slider*> (e.eventComponent);
    // At most one spark per 0.05 s of look time, however many drag events arrive.
    if (slider == nullptr || ! view.settings.knobTrails || view.lookRecord.time - lastKnobSpark < 0.05f)
        return;
    lastKnobSpark = view.lookRecord.time;
    auto area = slider->getBounds().withTrimmedBottom (18).toFloat();
    // The slider's bounds are relative to its parent. Adding one parent position gives view
    // coordinates for sliders in the view itself or in a direct child of it.
    if (auto* parent = slider->getParentComponent(); parent != nullptr && parent != &view)
        area += parent->getPosition().toFloat();
    // Half the shorter side less 4: a 108 x 114 knob is trimmed to 108 x 96, giving 44.
    const float r = juce::jmin (area.getHeight(), area.getWidth()) * 0.5f - 4.0f;
    const auto rotary = slider->getRotaryParameters();
    // JUCE measures rotary angles clockwise from the top, hence sin for x and minus cos for y:
    // angle 0 puts the spark straight above the centre.
    const float t = rotary.startAngleRadians
                    + (rotary.endAngleRadians - rotary.startAngleRadians)
                          * (float) slider->valueToProportionOfLength (slider->getValue());
    const auto c = area.getCentre();
    view.fxOverlay.emitSparks ({ c.x + std::sin (t) * r, c.y - std::cos (t) * r }, view.lookRecord.skinColour, 0.35f);
}

// Opens the keyboard, or reuses it if already open. Callbacks come first, then the host (own
// window or child), the place, the typing state and finally visibility; placeKeyboard needs the
// host settled, since it asks whether the keyboard is on the desktop.
void QSMainView::showKeyboard (const juce::String& title, const juce::String& text,
                               std::function<void (const juce::String&)> onChange,
                               std::function<void (const juce::String&)> onDone)
{
    keyboardOnChange = std::move (onChange);
    keyboardOnDone = std::move (onDone);

    keyboard.accent = lookRecord.skinColour;
    keyboard.maxLength = 40;
    keyboard.placeholder = "type to search...";
    keyboard.padMode = settings.gamepad && padState.connected;

    keyboard.onChange = [this] (const juce::String& t)
    {
        if (keyboardOnChange)
            keyboardOnChange (t);
    };
    keyboard.onDone = [this] (const juce::String& t)
    {
        // The final text also goes through the change callback, so a listener that only follows
        // changes ends up with it.
        if (keyboardOnChange)
            keyboardOnChange (t);
        // After the current event, with its own copy: the callback may open the keyboard again.
        if (auto done = keyboardOnDone)
            juce::MessageManager::callAsync ([done, t] { done (t); });
    };
    juce::Component::SafePointer<QSMainView> safe (this);
    // Each opening has its own number. If opening 1 ends and its done callback opens number 2, the
    // delayed close of 1 finds 2 and leaves the keyboard up. The safe pointer covers a view
    // deleted before the message arrives.
    keyboard.onClose = [safe, opening = ++keyboardOpenings]
    {
        juce::MessageManager::callAsync ([safe, opening]
        {
            // A done callback that opened the keyboard again keeps the new opening.
            if (auto* v = safe.getComponent(); v != nullptr && v->keyboardOpenings == opening)
                v->closeKeyboard();
        });
    };
    keyboard.onSound = [this] (int note)
    {
        if (settings.uiClicks && processor != nullptr)
            processor->playUiNote (note, 0.1f, 0.2f);
    };

    // Only the standalone program outside window mode 2 gives the keyboard its own window;
    // otherwise it is a child of the view.
    if (standalone && settings.windowMode != 2)
    {
        if (auto* parent = keyboard.getParentComponent())
            parent->removeChildComponent (&keyboard);
        keyboard.setSize (620, 262);
        if (! keyboard.isOnDesktop())
            keyboard.addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIsSemiTransparent);
        keyboard.setAlwaysOnTop (true);
    }
    else
    {
        if (keyboard.isOnDesktop())
            keyboard.removeFromDesktop();
        if (keyboard.getParentComponent() != this)
            addChildComponent (keyboard);
    }
    placeKeyboard();

    keyboard.title = title;
    keyboard.text = text;
    keyboard.cursorRow = 1;
    keyboard.cursorCol = 0;
    keyboard.hoverRow = keyboard.hoverCol = -1;
    keyboard.blinkTime = 0.0f;
    keyboard.openProgress = 0.0f;
    keyboard.layoutKeys();
    keyboard.startBlink();
    keyboard.repaint();
    keyboard.setVisible (true);
    keyboard.toFront (false);
    if (keyboard.getParentComponent() == this)
        raiseOverlays();
    else
        shapeKeyboardWindow();
}

void QSMainView::shapeKeyboardWindow()
{
    // Its own window is cut to the rounded panel, so no square corners show where nothing blends them.
    const auto handle = qsWin::handleOf (&keyboard);
    const auto rect = qsWin::windowRect (handle);
    const auto w = (float) keyboard.getWidth(), h = (float) keyboard.getHeight();
    if (handle == 0 || ! rect || w <= 8.0f || h <= 8.0f)
        return;
    juce::Path panel;
    panel.addRoundedRectangle (3.0f, 3.0f, w - 6.0f, h - 6.0f, 17.0f);
    qsWin::Polygon outline;
    // Window pixels per component unit: a 930 pixel window for a width of 620 scales the outline
    // by 1.5. The outline takes the end point of each flattened segment.
    const auto toWindow = juce::AffineTransform::scale ((float) rect->width / w, (float) rect->height / h);
    for (juce::PathFlatteningIterator it (panel, toWindow, 0.5f); it.next();)
        outline.push_back ({ juce::roundToInt (it.x2), juce::roundToInt (it.y2) });
    const auto region = qsWin::Region::fromPolygon (outline);
    if (! region.isNull())
        qsWin::setShape (handle, region, true);
}

void QSMainView::closeKeyboard()
{
    keyboard.stopBlink();
    keyboard.setVisible (false);
    if (keyboard.isOnDesktop())
        keyboard.removeFromDesktop();
    // JUCE expects a component to be showing when it grabs the focus, so a hidden view leaves it
    // alone.
    if (isShowing())
        grabKeyboardFocus();
}
