#pragma once
// What the editing operations of the graphic document ask of element kinds it cannot name:
// the borehole log (the layer under a click of the section tool, `IQuarloSectionToolLayers`
// of graphics/elements/TG_SectionTool.h; its layer preview, `IQuarloLayerPreviewLog` of
// graphics/elements/TG_LayerPreviewLog.h), the object frames (the elevation of their first object) and
// the picture element (made from the PNG bytes of the clipboard). Each kind offers its
// interface; the document finds it with a cast and does without it where a kind lacks it.

#include <QByteArray>
#include <QString>
#include <QPoint>
#include <functional>

#include "graphics/elements/TG_LayerPreviewLog.h"
#include "graphics/elements/TG_SectionTool.h"
#include "objectmodel/TG_OBJ.h"

class TQO_SectionTool;
class TGClass_GraphicElementar;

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

class TWO_System;

// The location a layer preview shows (the frame's first data object): copies the edited
// layer record into its preview layer table, each layer ALayerHeight depth units high.
class IQuarloLayerPreviewLocation {
 public:
  virtual ~IQuarloLayerPreviewLocation() = default;
  virtual void LAYERS_LayerPreview_Change(TG_Quarlo* ASource, const QString& ADataTableDescriptor,
                                          const QString& ADrawTableDescriptor, TG_Quarlo* AUGLLayers,
                                          qint32 ARecordIndex, double ALayerHeight) = 0;
};

// The single-object frame of a layer preview: bound to a run-time copy of the location
// (the location's library makes the copy); false when it could not be made.
class IQuarloLayerPreviewFrame {
 public:
  virtual ~IQuarloLayerPreviewFrame() = default;
  virtual bool LayerPreview_Bind(TG_Quarlo* AQuarloObject) = 0;
};
