#pragma once
// The labels the renderer writes beside the points of a vector layer: the layer's parameter
// "Label.Value" with every "{FIELD}" replaced by the shape's value of that field (a name with
// a table prefix "T.FIELD" also finds "FIELD"), drawn in "Label.Font.Color" (black without).
#include <QString>

#include "gis/kit/GISKit.h"

// The label of a shape of the layer; empty when the layer has no label text.
QString GISShapeLabel(const TGISLayerVector& Layer, const TGISShape& Shape);

// The visible extent that shows Extent in the viewer's view with the point markers of Layer
// and their labels (in the default font, as the renderer writes them) whole: Extent widened
// by the pixels they stand out of it at the scale it leaves. Extent itself without a view
// size, with a view too small for the marks, or for a layer without points.
TGIS_Extent GISExtentShowingMarks(const TGISViewer& Viewer, const TGIS_Extent& Extent, const TGISLayer& Layer);
