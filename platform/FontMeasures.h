#pragma once
// What a device context measures of its fonts, kept per thread.
//
// A text width is measured once per font and text, a font's heights once per font, and kept
// for the thread that measured them; everything kept is forgotten when the application's
// fonts change (its fontDatabaseChanged), when the thread has kept too many, and by
// ForgetFontMeasurements.

#include <QtGlobal>

#include "platform/DeviceContext.h"

// A font's ascent, descent and leading at 96 pixels per inch.
struct TFontHeights {
  int Ascent = 0;
  int Descent = 0;
  int Leading = 0;
};
TFontHeights FontHeightsOf(const TGdiFont& Font);

// How many times a text width or a font's heights were measured with the font metrics
// rather than taken from what the thread kept.
qint64 FontMeasurementsTaken();
void ForgetFontMeasurements();
// A number that changes whenever what was kept is forgotten for a change of the fonts (the
// application's fonts, a new application object, ForgetFontMeasurements): what a caller keeps
// of measured texts holds while it stays.
quint64 FontMeasuresGeneration();
