// The on-screen keyboard's pictures for pad_screens_gallery: keyboard-pad.png (pad hint, cursor on K),
// keyboard-mouse.png (mouse hint, a hovered key, the placeholder), keyboard-long.png (a long reply, cursor on DONE)
// and keyboard-opening.png (half way through the opening).

#include <juce_gui_basics/juce_gui_basics.h>

#include "input/screens/QSKeyboard.h"
#include "support/GalleryFiles.h"

namespace
{
juce::Image renderKeyboard (QSKeyboard& kb)
{
    // Over a stand-in of the play screen, so the panel's translucency shows.
    juce::Image image (juce::Image::ARGB, kb.getWidth() + 40, kb.getHeight() + 40, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b3a58), 0.0f, 0.0f, juce::Colour (0xff5a3b62),
                                             (float) image.getWidth(), (float) image.getHeight(), false));
    g.fillAll();
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    for (int x = 0; x < image.getWidth(); x += 40)
        g.drawVerticalLine (x, 0.0f, (float) image.getHeight());
    g.setOrigin (20, 20);
    kb.paintEntireComponent (g, true);
    return image;
}
}

bool writeKeyboardPictures (const juce::File& folder)
{
    bool ok = true;
    QSKeyboard kb;
    kb.setSize (620, 262);
    kb.openProgress = 1.0f;
    kb.layoutKeys();

    kb.title = "SEARCH";
    kb.text = "LO-FI";
    kb.cursorRow = 2;
    kb.cursorCol = 7;
    kb.padMode = true;
    ok &= testenv::writePng (renderKeyboard (kb), folder.getChildFile ("keyboard-pad.png"));

    kb.title = "REPLY";
    kb.placeholder = "type a reply...";
    kb.text.clear();
    kb.padMode = false;
    kb.cursorRow = 1;
    kb.cursorCol = 0;
    kb.hoverRow = 3;
    kb.hoverCol = 4;
    kb.accent = 0xffff7a3d;
    ok &= testenv::writePng (renderKeyboard (kb), folder.getChildFile ("keyboard-mouse.png"));

    kb.title = "NOTE";
    kb.text = "THE TAPE WOBBLE ON THE SECOND KNOB IS GREAT BUT I WANT A LITTLE MORE CRACKLE ON THE DRUMS";
    kb.hoverRow = kb.hoverCol = -1;
    kb.padMode = true;
    kb.cursorRow = 4;
    kb.cursorCol = 3;
    kb.accent = 0xff4f7cff;
    ok &= testenv::writePng (renderKeyboard (kb), folder.getChildFile ("keyboard-long.png"));

    kb.title = "SKIN SEARCH";
    kb.text = "GOLD";
    kb.openProgress = 0.25f;
    kb.cursorRow = 4;
    kb.cursorCol = 0;
    ok &= testenv::writePng (renderKeyboard (kb), folder.getChildFile ("keyboard-opening.png"));
    return ok;
}
