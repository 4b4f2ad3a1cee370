#pragma once
// The document of the graphic file and undo benchmarks: 10,000 elements (rectangles, lines,
// circles and texts in equal numbers, at the same places in every run) and the values a
// QDataStream writes beside it (kind, layer, position, size, text).
#include <QString>
#include <vector>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace benchgraphic {
constexpr int kElements = 10000;

struct TValues {
  quint16 Kind;
  quint8 Layer;
  qint32 X, Y, W, H;
  QString Text;
};

inline const std::vector<TValues>& Values() {
  static const std::vector<TValues> values = [] {
    std::vector<TValues> v;
    for (int i = 0; i < kElements; ++i) {
      const qint32 x = (i * 37) % 2000, y = (i * 53) % 2800;
      v.push_back({quint16(i % 4), 1, x, y, 50 + i % 100, 30 + i % 70,
                   i % 4 == 3 ? QStringLiteral("Text %1").arg(i) : QString()});
    }
    return v;
  }();
  return values;
}

// What the document benchmarks need before the document is made: its classes, the message
// texts and the standard colours, pens and brushes.
inline void StartGraphicDocumentBench() {
  RegisterGraphicDocumentClasses();
  LoadAllStringResources();
  InitStdColorPalette();
  InitStdPenStyles();
  InitStdBrushStyles();
}

// The document with its elements; made once. AWithUndo: it keeps undo steps.
inline TGClass_Graphic* Document(bool AWithUndo = false) {
  static TQuarloPtr<TGClass_Graphic> g = [AWithUndo] {
    TQuarloPtr<TGClass_Graphic> d = TGClass_Graphic::CreateRoot();
    TGClass_GraphicObjects* tree = d->GetGraphicObjects();
    auto font = TGClass_Font::CreateRoot();
    for (const TValues& v : Values()) switch (v.Kind) {
        case 0: d->OBJECTS_AddRectangle(tree, v.X, v.Y, v.W, v.H, v.Layer, nullptr); break;
        case 1: d->OBJECTS_AddLine(tree, v.X, v.Y, v.W, v.H, v.Layer, nullptr); break;
        case 2: {
          auto* c = AddItemOf<TGClass_DrawCircle>(tree);
          c->SetBasicProperties(v.X, v.Y, v.W, v.W, v.Layer);
          break;
        }
        default: d->OBJECTS_AddText(tree, v.X, v.Y, v.Layer, v.Text, 0, font.get());
      }
    if (AWithUndo) d->PrepareBackFunction();
    return d;
  }();
  return g.get();
}

}  // namespace benchgraphic
