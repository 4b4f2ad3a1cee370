#include "gui/graphics/GraphicFrameIcons.h"

#include "graphics/documents/TG_FrameIcons.h"
#include "ui/QuarloImages.h"

void InstallFrameIcons() {
  // The list is looked up at each draw: it may be made after the hook is set, and a
  // process without it draws no icons.
  SetFrameIconSource([](qint32 AImageIndex) { return PropertyImages ? PropertyImages->Image(AImageIndex) : QImage(); });
}
