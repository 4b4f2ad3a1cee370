#pragma once
// The DXF output of a graphic document: its elements draw themselves into the graphic export
// records (graphics/primitives/TG_GrfIO.h) with the DXF destination, and the records are
// written as an ASCII DXF drawing: one DXF layer for each drawing layer that holds something,
// outlines as polylines, circles, ellipses and arcs, filled areas as solid hatches, texts as
// texts. With the block structure every element's group becomes a block with its reference;
// the linear structure writes the entities of all groups one after the other. DXF runs upwards:
// the page's top edge lies at the drawing's page height.

#include <QByteArray>
#include <QString>

class TGClass_Graphic;

struct TGraphicDXFOptions {
  // Every element a block with its reference (else the entities one after the other).
  bool BlockStructure = true;
  // Filled areas without their fill (only their outlines).
  bool RemoveSolids = false;
  // Page units (0.1 mm) a DXF drawing unit: 1 = 0.1 mm, 10 = 1 mm, 100 = 1 cm; other values
  // count as 1.
  qint32 Scale = 1;
};

// The drawing of the current page (all its elements, calculated first).
QByteArray GraphicToDXF(TGClass_Graphic& AGraphic, const TGraphicDXFOptions& AOptions);
// The same into a file; raises EQuarloError when it cannot be written.
void WriteToDXF(TGClass_Graphic& AGraphic, const QString& AFileName, const TGraphicDXFOptions& AOptions);
