#pragma once
// The layer column of a borehole log: TSGN_SgnReg::DINFillRect (declared in TG_SignLib.h)
// fills one layer rectangle with its layer sign. The layer-sign type decides the areas: one
// area with all signs merged, two halves, a main area followed by help-sign columns by
// share, one column per main sign, or the first main sign between two percentages. Each
// area gets its background, its edge lines and its signs, as vector signs or as tiles of one
// sign cell picture, on a device or into an export group.

#include <QVector>

#include "base/Ext_math.h"
#include "base/SignRecords.h"
#include "graphics/primitives/TG_Picture.h"
#include "graphics/primitives/TG_SignLib.h"

class QImage;
class TDeviceContext;

// One area of a layer rectangle: its corners (world units), its draw sign and the column
// width handed to the fill (percent scale of MaxXWide is the caller's width).
struct TLayerArea {
  TIntRect Rect;
  TDrawSign Sign;
  qint32 ColumnWidth = 0;
};

// The areas of the layer rectangle OP for AnSign laid out by Type; colours are forced to
// black on white when DrawWithCol is false. Types outside the list give no area.
// LeftEdgeOnly (optional) becomes true for a first-main-percent layer without a share: it
// draws only its left edge line.
QVector<TLayerArea> LayerSignAreas(const TIntRect& OP, const TLayerSign& AnSign,
                                   TLayerSignType Type, bool DrawWithCol, qint32 BreakProz,
                                   bool* LeftEdgeOnly = nullptr);

// Copies the tile Tile to (X, Y) of DC with the raster operation Rop (SRCCOPY, SRCAND,
// SRCINVERT of TG_Picture.h, or 0x990066, the inverse of SRCINVERT). Raster devices combine
// the pixels; vector devices (PDF, recorded pictures) draw the same result by composition: SRCAND keeps the destination under white tile
// pixels. A recording device logs "BitBlt x y w h rop".
void CopyTile(TDeviceContext& DC, qint32 X, qint32 Y, const QImage& Tile, quint32 Rop);
