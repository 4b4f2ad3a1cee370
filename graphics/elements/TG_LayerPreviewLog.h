#pragma once
// What the layer preview of the graphic document asks of its borehole log: it stands here,
// below the document and the column library, so that the log can offer it and the document
// can find it with a cast.

#include <QString>

class TGClass_GraphicElementar;

// The borehole log of a layer preview: initialised from the template log for the draw
// table (nullptr: none), its text translation, and the text macro of its text settings after
// its calculation was prepared.
class IQuarloLayerPreviewLog {
 public:
  virtual ~IQuarloLayerPreviewLog() = default;
  virtual void LayerPreview_Init(const QString& AObjectTypeDescriptor, const QString& ADrawTableDescriptor,
                                 qint32 ATranslationID, TGClass_GraphicElementar* ATemplateLog) = 0;
  virtual void SetTextTRC(quint8 ATranslationID) = 0;
  virtual QString LayerPreview_TextMacro() = 0;
};
