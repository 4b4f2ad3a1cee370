#pragma once
// The labels the renderer writes beside the points of a vector layer: the layer's parameter
// "Label.Value" with every "{FIELD}" replaced by the shape's value of that field (a name with
// a table prefix "T.FIELD" also finds "FIELD"), drawn in "Label.Font.Color" (black without).
#include <QString>

#include "gis/kit/GISKit.h"

// The label of a shape of the layer; empty when the layer has no label text.
QString GISShapeLabel(const TGISLayerVector& Layer, const TGISShape& Shape);
