#pragma once
// The layer-joining section tool of cross-section layouts: the user clicks one layer of a
// borehole column after the other; each clicked layer becomes an item with the layer's
// rectangle on the page. The tool keeps the items sorted from left to right, builds the
// closed outline polygon that joins them, and prepares the fill sign of the new area from the
// signs of the first and the last layer. The graphic document drives the tool and creates
// the area element from the result; the borehole column finds the clicked layer.

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "base/SignRecords.h"
#include "graphics/elements/TG_SectionTool.h"

class TGClass_GraphicPage;
class TGClass_PolyPoints;
class TGClass_SignOutLine;

// --- sign records (beside TLayerSign)
// The draw sign of the non-empty main entries of LayerSign from Start (0-based) on, with the
// colours of the entry at Start and the additional signs.
void LayerSignToDrawSign(const TLayerSign& LayerSign, TDrawSign& DrawSign, qint32 Start);
// Two draw signs are equal field by field.
bool SameDrawSign(const TDrawSign& A, const TDrawSign& B);

// The tool itself and its items live with the elements (graphics/elements/TG_SectionTool.h);
// its settings (TSectionToolSettings, ReadSectionToolSettings) are the graphic editor's, in
// graphics/pages/TG_SectionToolSettings.h.
