#pragma once
// The base of every vector map layer: the identifiers of its selected objects, selection by
// click, rectangle, condition and inversion, field and value look-ups, the scope condition
// that hides shapes, the web-map form of its look, and the quick-search action.
//
// Conditions are attribute conditions of TGISAttributeQuery, evaluated on the shapes in
// memory.
#include <QStringList>
#include <functional>

#include "gis/layers/TG_EGIS_LayerElementar.h"

class TGClass_EGIS_BehaviorQuickSearch;
class TGClass_FieldDefs;
class TGClass_Table;

enum TConnectedObject : quint8 { lo_TatukLayer = 0, lo_ElementarLayer = 1, lo_TatukField = 2, lo_None = 3 };

struct TNamedColor {
  const char* Name;
  quint32 Color;  // 0xRRGGBB
};
extern const TNamedColor NamedColors[16];

class TGClass_EGIS_LayerElementarVector : public TGClass_EGIS_LayerElementar {
  QUARLO_CLASS(TGClass_EGIS_LayerElementarVector, TGClass_EGIS_LayerElementar)
 public:
  using TSelectionFlag = std::function<bool(const TGISShape&)>;

  void InitRuntime() override;

  // Called after a click or rectangle changed a shape's flag; concrete layers bring
  // SelectedObjectIDs in line with it.
  virtual void ShapeSelectionChanged(TGISShape& AShape);
  // The field holding an object's identifier; empty here.
  virtual QString GetObjIDFieldname() const { return {}; }
  // Writes the layer for a web map (GeoJSON here).
  virtual void WEBMAP_LayerToJSON(const QString& ATempFileName);

  // The identifiers of the selected objects: sorted, each once.
  const QStringList& SelectedObjectIDs() const { return FSelectedObjectIDs; }
  QStringList& SelectedObjectIDsRef() { return FSelectedObjectIDs; }
  // Puts AID into the sorted list (once) or takes it out.
  void SetObjectIDSelected(const QString& AID, bool ASelected);
  bool UseForSearch() const { return FUseForSearch; }
  void SetUseForSearch(bool Value) { FUseForSearch = Value; }
  QString SelectCondition() const { return FSelectCondition; }
  // Selects every shape that matches (after deselecting all); nothing without a kit layer
  // or a map. The map's selection-changed notice follows.
  void SetSelectCondition(const QString& ACondition);
  std::function<void()> OnMapSelectionChanged;

  void DeselectAll();
  // DeselectAll when the owning map is in hot-link mode, or selects anew (selection mode New)
  // without Shift held; nothing without an owning map.
  void DeselectIfNessesary();
  // Sets the flag and adds the shape's identifier (when not empty and not yet listed).
  void SelectShape(TGISShape& AShape, bool AFlag);
  void SelectShapeByID(qint64 auid, bool AFlag);
  // The click: the nearest shape within 5 pixels of the map point gets the flag, after
  // DeselectIfNessesary.
  void OnDoSelect(const QPointF& AMapPoint, const TSelectionFlag& AFlag);
  // The rectangle (in the viewer's system): every shape within it gets the flag, after
  // DeselectIfNessesary.
  void OnDoSelectRect(const TGIS_Extent& AMapRect, const TSelectionFlag& AFlag);
  void InvertSelection();
  void ZoomToShape(qint64 auid);
  static TGISShape CreateShapeFromExtent(const TGIS_Extent& AExtent);

  void GetFieldNames(QStringList& AList) const;
  void GetNumericFieldNames(QStringList& AList) const;
  const QStringList& FieldNames();
  const TGISField* GetFieldInfo(const QString& AFieldName) const;
  bool HasField(const QString& AFieldName) const { return GetFieldInfo(AFieldName) != nullptr; }
  // The non-empty values of the field of the shapes that match, in layer order; AMaxToFetch
  // -1 for all. AUids receives the shapes' identifiers beside their values.
  void GetFieldValues(const QString& AFieldName, const QString& ACondition, QStringList& AValueList,
                      bool noDuplicates, qint32 AMaxToFetch, QList<qint64>* AUids = nullptr) const;
  QString GetFieldValuesAtPoint(const QPointF& AGisPoint, const QString& AFieldName) const;
  // The values of the shapes that meet AShape, joined with ";".
  QString GetFieldValuesByMatchingShape(const TGISShape& AShape, const QString& AFieldName) const;

  QString ScopeCondition() const { return FScopeCondition; }
  // Hides every shape that does not match; an empty condition shows all.
  void SetScopeCondition(const QString& ACondition);
  bool HasScopeCondition() const { return !FScopeCondition.isEmpty(); }
  bool HasPoints() const;
  bool HasLines() const;
  bool HasPolygons() const;

  // The layer configuration with its colour values as "$RRGGBB" (keys ending in "Color").
  QString StyleLayerConfigString() const;
  static QString StyleColorValue(const QString& AValue);
  QString WEBMAP_ExportToJSON(const QString& ATempFileName);
  // The layer's attribute rows in ATable, the table's earlier structure and rows replaced:
  // one field per kit field, one record per shape of the layer in its order (the whole
  // extent, no condition, no limit). Nothing without a kit layer.
  void ConnectGISDataset(TGClass_Table& ATable) const;
  // The field definition that holds a kit field's values.
  static void AddKitFieldDef(TGClass_FieldDefs& AFields, const TGISField& AField);

  TGISViewer* Viewer() const;

 protected:
  TGClass_EGIS_LayerElementarVector() = default;

 private:
  void AddSelectedID(const TGISShape& AShape);
  QStringList FSelectedObjectIDs;
  QStringList FFieldNames;
  bool FUseForSearch = true;
  QString FSelectCondition;
  QString FScopeCondition;
};

// The quick-search action for a shape of ALayer: with UseSelect and a vector active layer it
// selects the shape there; with UseZoom it centres the viewer on the shape at ZoomPercent;
// with UseFlash it calls AFlash.
void DoQuickSearch(const TGClass_EGIS_BehaviorQuickSearch& ASettings, TGClass_EGIS_LayerElementar* AActiveLayer,
                   TGClass_EGIS_LayerElementarVector& ALayer, qint64 AShapeUid,
                   const std::function<void(const TGISShape&)>& AFlash);
