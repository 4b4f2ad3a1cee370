#pragma once
// What the depth selection, the ground-unit links, the layer preview and search and replace
// of a location object take from the layer queries and the ground descriptions: a depth
// selector as a plain value, and the ground description kept as class data of a table behind
// a narrow interface, answered by the system's own ground descriptions unless a test sets
// another.

#include <QString>

class TG_Quarlo;
class TGClass_Table;

// One selector of a pre-selection of measurement data, as far as the depth selection needs it.
struct TLayerDepthSelector {
  QString SelectionObject;  // the table descriptor the condition refers to
  QString Expression;       // the condition text (empty: no condition)
  bool IsDataTypeSelection = false;
  bool ContainsHasAny = false;
};

// A ground description (the class data of a layer table) and its boreholes.
class IObjectGroundDescriptionLayers {
 public:
  virtual ~IObjectGroundDescriptionLayers() = default;
  // AData is a ground description whose boreholes have layer data.
  virtual bool HasLayerData(TG_Quarlo* AData) = 0;
  // ALayerData (what TABLES_FindLayerDataClass answers) is a ground-description borehole.
  virtual bool IsBorehole(TG_Quarlo* ALayerData) = 0;
  // Whether the depth satisfies the condition in the borehole's layers.
  virtual bool CalculateLayerSelection(TG_Quarlo* ABorehole, double ABottomDepth, const QString& AExpression) = 0;
  // The ground unit of the borehole's main layer at the depth; false when no layer holds it.
  virtual bool MainLayerGroundUnit(TG_Quarlo* ABorehole, double ADepth, QString& AGroundUnit) = 0;
  // Appends a record per layer of that ground unit to ADepthTable.
  virtual void AddLayersOfGroundUnit(TG_Quarlo* ABorehole, const QString& AGroundUnit, TGClass_Table* ADepthTable) = 0;
  // Top of the first and bottom of the last layer of the first borehole; false when there is
  // no borehole or no layer.
  virtual bool FirstBoreholeDepthRange(TG_Quarlo* AData, double& ATop, double& ABottom) = 0;
  // The borehole's own search and replace: the number of values changed.
  virtual int SearchAndReplace(TG_Quarlo* ABorehole, const QString& AFieldName, const QString& ASearch,
                               const QString& AReplace) = 0;
  // The preview: layer ALayerIndex of the layer list ALayers (of a borehole) copied into the
  // first borehole of ADrawData (added when it has none), scaled to ALayerHeight metres.
  virtual void PreviewLayer(TG_Quarlo* ALayers, int ALayerIndex, TG_Quarlo* ADrawData, double ALayerHeight) = 0;
};

// Not owned; nullptr: the system's own ground descriptions (ground/description) answer, as
// they do before any is set.
void SetObjectGroundDescriptionLayers(IObjectGroundDescriptionLayers* ALayers);
IObjectGroundDescriptionLayers* ObjectGroundDescriptionLayers();
