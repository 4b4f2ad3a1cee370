#pragma once
// What the editing operations of the graphic document ask of element kinds that live in
// libraries above the document or are not built yet: the borehole log (the layer under a
// click of the section tool), the object frames (the elevation of their first object) and
// the picture element (made from the PNG bytes of the clipboard). Each kind offers its
// interface; the document finds it with a cast and does without it where a kind lacks it.

#include <QByteArray>
#include <QPoint>
#include <functional>

#include "objectmodel/TG_OBJ.h"

class TQO_SectionTool;
class TGClass_GraphicElementar;

// A column that holds layers (the borehole log): adds or changes the tool item of the layer
// under the page point on the page APage; true when it took the click.
class IQuarloSectionToolLayers {
 public:
  virtual ~IQuarloSectionToolLayers() = default;
  virtual bool FindSectionToolLayer(TQO_SectionTool& ATool, qint32 APage, const QPoint& AWorldMousePos,
                                    bool AShiftPress) = 0;
};

// An object frame with data: the elevation of its first object and the paper start (page
// units) of its master element; false when it has none.
class IQuarloFrameElevation {
 public:
  virtual ~IQuarloFrameElevation() = default;
  virtual bool DATA_GetElevationInfo(double& AElevation, qint32& ABeginPY) = 0;
};

// Makes a picture element of the given PNG bytes (nullptr when the bytes are no picture).
// Set by the library of the picture elements; without it a pasted picture is not offered.
using TPictureElementFactory = std::function<TQuarloPtr<TGClass_GraphicElementar>(const QByteArray& APng)>;
void SetPictureElementFactory(TPictureElementFactory AFactory);
const TPictureElementFactory& PictureElementFactory();
