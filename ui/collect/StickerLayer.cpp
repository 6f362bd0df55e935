#include "ui/pad/QSPad.h"

// Stand-in for the sticker layer hosted by the controller view: no stickers are placed yet.
// The sticker issue replaces it in place.

juce::Path stickerOutline (std::int32_t, juce::Point<float>, float)
{
    return {};
}

void QSPad::layoutStickers() {}
void QSPad::paintStickers (juce::Graphics&) {}
void QSPad::paintStickersOverControls (juce::Graphics&) {}

void QSPad::peelSticker (bool)
{
    peelIndex = -1;
}

void QSPad::pullSticker (std::int32_t, juce::Point<float>, float) {}

bool QSPad::tickStickers (float)
{
    return false;
}
