// The scale that positions in a form or picture box are given in (its
// ScaleMode: twips, or whole pixels of 15 twips) and the one conversion
// between it, twips and the pixels of the screen.
#pragma once

#include "formshost/scale_modes.h"

namespace fh {

// Twips in a scale and back: pixels are whole; any other ScaleMode counts twips.
double TwipsToScale(int scaleMode, int twips);
int ScaleToTwips(int scaleMode, double v);
// A distance in pixels of the screen in a scale (the mouse's position).
double PixelsToScale(int scaleMode, double pixels);

}  // namespace fh
