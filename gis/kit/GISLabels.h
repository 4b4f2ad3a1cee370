#pragma once
// The labels the renderer writes beside the points, along the lines and in the areas of a
// vector layer: the layer's parameter "Label.Value" (else the field "Label.Field") with every
// "{FIELD}" replaced by the shape's value of that field (a name with a table prefix "T.FIELD"
// also finds "FIELD"), drawn in "Label.Font.Color" (black without).
#include <QList>
#include <QString>
#include <QStringList>

#include "gis/kit/GISKit.h"

// The label text of a layer's parameters: "Label.Value", else the field "Label.Field" as
// "{FIELD}"; none while "Label.Visible" is False.
QString GISLabelMacro(const TGISLayerParams& Params);
// One line of a label with its style.
struct TGISLabelLine {
  QString Text;
  bool Bold = false;
  bool Underline = false;
  bool Italic = false;
};
// The lines a label is written in: "<br>" (also "</br>", "<br/>") breaks a line, "<b>",
// "<u>" and "<i>" with their closing tags give the style a line's first letters have, other
// tags are left out, empty lines too.
QList<TGISLabelLine> GISLabelStyledLines(const QString& ALabel);
// The texts of those lines.
QStringList GISLabelLines(const QString& ALabel);
// The label of a shape of the layer; empty when the layer has no label text.
QString GISShapeLabel(const TGISLayerVector& Layer, const TGISShape& Shape);

// The visible extent that shows Extent in the viewer's view with the point markers of Layer
// and their labels (in the default font, as the renderer writes them) whole: Extent widened
// by the pixels they stand out of it at the scale it leaves. Extent itself without a view
// size, with a view too small for the marks, or for a layer without points.
TGIS_Extent GISExtentShowingMarks(const TGISViewer& Viewer, const TGIS_Extent& Extent, const TGISLayer& Layer);
