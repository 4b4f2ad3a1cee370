#pragma once
// The layer kinds of a map, the settings object of every layer (kind, caption, flags and the
// configuration text of its look) and the base of every map layer with its build protocol.
// A layer builds exactly one layer of the GIS layer (gis/kit) and reports when it is done.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/Codes.h"
#include "gis/kit/GISKit.h"
#include "objectmodel/Quarlo.Declare.h"

// The layer kind, one byte in streams.
enum TEGISLayerType : quint8 {
  lt_SHP = 0,
  lt_DXF = 1,
  lt_JPG = 2,
  lt_DNG = 3,
  lt_QuarloQuery = 4,
  lt_ECW = 5,
  lt_TIFF = 6,
  lt_QuarloQGF = 7,
  lt_GRD = 8,
  lt_IMG = 9,
  lt_CSV = 10,
  lt_WMS = 11,
  lt_MIF = 12,
  lt_KML = 13,
  lt_TMS = 14,
  lt_MDB = 15,
  lt_PNG = 16,
  lt_GML = 17,
  lt_WMTS = 18,
  lt_GEOJSON = 19,
  lt_ALL = 20,  // no layer has it: every kind where a kind filter is asked for
  lt_QuarloDatapool = 21,
};
inline constexpr int EGISLayerTypeCount = 22;

bool IsEGISVectorLayerType(TEGISLayerType T);    // EGISVectorLayerTypes
bool IsEGISFileLayerType(TEGISLayerType T);      // EGISFileLayerTypes
bool IsEGISDocumentLayerType(TEGISLayerType T);  // the kinds a document layer loads
// "SHP", "Query", "Database" ...; empty for the kinds without one.
QString EGISLayerTypeShortText(TEGISLayerType T);

// The document types of layers: 16 rows, looked up first match first.
struct TLayerTypeInfo {
  qint32 Id;
  TEGISLayerType LayerType;
  const char* LayerTypeFileExt;
};
extern const TLayerTypeInfo LayerTypeInfos[16];

enum TEGISMapMode : quint8 { emm_Interactive = 0, emm_Layout = 1 };
enum TEGIS_LoadMode : quint8 { UseThreadLoading = 0, UseCompleteLoading = 1 };

// What a layer asks of the map that owns it.
class IEGISLayerHost {
 public:
  virtual ~IEGISLayerHost() = default;
  virtual TGISViewer* LayerHostViewer() = 0;
  virtual TEGISMapMode LayerHostMapMode() = 0;
  virtual void LayerHostInvalidate() = 0;
  // Gives every layer of the map a unique display name.
  virtual void LayerHostUniqueNames() = 0;
};

class TGClass_Database;
class TGClass_EGIS_LayerElementarVector;

class TGClass_EGIS_QuickSearchParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_QuickSearchParams, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SearchField, QStringLiteral("SHORTNAME")), (Bool, 2, UseQuickSearch))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 322; }
  // The vector layer the settings lie below; nullptr outside one.
  TGClass_EGIS_LayerElementarVector* QuickSearchLayer() const;
  // The layer exists, UseQuickSearch is set and the layer has the field SearchField.
  bool CanQuickSearch() const;
  // The values of SearchField of every shape of the layer (no condition, duplicates kept,
  // no limit), the shapes' identifiers beside them in AUids; empty without a layer.
  void UpdatePrefetchedFieldValues(QStringList& AList, QList<qint64>* AUids = nullptr) const;

 protected:
  TGClass_EGIS_QuickSearchParams() = default;
};

// The settings of a layer. LayerConfigString holds the stored form of the look's parameter
// list: the symbol library folder with single backslashes (the live form has each doubled
// twice over) and the program-data folder as the root macro; read and write it through
// GetLayerConfigString / SetLayerConfigString, which take the live form.
class TGClass_EGIS_LayerBasic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_LayerBasic, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, LayerConfigString), (Enum, 2, LayerType, TEGISLayerType, lt_SHP),
                    (String, 3, DisplayName), (Bool, 4, Active, true), (Bool, 5, LegendExpanded, true),
                    (Byte, 6, Transparency, 100), (Bool, 7, ObjectsSelectable, true), (Bool, 10, UseForMiniMap),
                    (Child, 12, EGIS_QuickSearchParams, TGClass_EGIS_QuickSearchParams),
                    (Bool, 13, LabelsOnTop, true), (Word32, 14, CodePage), (String, 15, GUID, NewGuidText()))
 public:
  void InitHelp() override { SetHelpClassID(5954); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 316; }
  void TreeViewUI_RefreshChildNodes(bool WithExpand) override;

  QString GetLayerConfigString() const;
  void SetLayerConfigString(const QString& Value);
  // The stored text as it stands.
  QString StoredLayerConfigString() const { return GetPVString(1); }
  TEGISLayerType GetLayerType() const { return LayerType(); }
  // lt_SHP, then the kind of the first row of LayerTypeInfos whose file type equals AType
  // without regard to case.
  void SetLayerTypeByADCType(const QString& AType);
  TGClass_EGIS_QuickSearchParams* GetQuickSearchParams() const { return EGIS_QuickSearchParams(); }
  // "(SHP)" and so on; empty for the kinds without a short text.
  QString LayerTypeShortDescription() const;

  // The symbol library folder the stored form folds (the core configuration's, else the
  // program-data folder's "CGMLIB").
  static QString SymbolLibraryFolder();

 protected:
  TGClass_EGIS_LayerBasic() = default;
};

// The base of every map layer: child 1 is its settings object.
class TGClass_EGIS_LayerElementar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_LayerElementar, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LayerBasic, TGClass_EGIS_LayerBasic, 0))
 public:
  using TNotifyEvent = std::function<void(TGClass_EGIS_LayerElementar*)>;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterTGLoad() override;
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override { return 210; }
  void InitHelp() override {}
  QString GetUniqueCollectionItemName() override { return DisplayName(); }
  void SetUniqueCollectionItemName(const QString& AName) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // The build: start time, the map's viewer, unique names; an inactive layer of a map in
  // layout mode stops there (nothing built, nothing reported); else DoBuildLayer.
  void BuildLayer(TEGIS_LoadMode ALoadMode);
  // The completion step: end time; a layer read with its map that failed and has no kit
  // layer gets an empty inactive one under its caption, added to the viewer; then the
  // settings go to the kit layer and OnLayerLoaded is called.
  virtual void LayerLoaded(TGClass_EGIS_LayerElementar* Sender);
  // Settings to kit layer and back (nothing without a kit layer).
  virtual void AssignLayerParams();
  virtual void GetLayerParamsFromGIS();
  virtual bool BeforeRefresh() { return false; }
  // Applies the settings when the kit layer's parameter text differs (case ignored).
  void ReloadLayerParams();

  bool IsVectorLayer() const { return IsEGISVectorLayerType(LayerBasic()->GetLayerType()); }
  bool IsQuarloQueryLayer() const { return LayerBasic()->GetLayerType() == lt_QuarloQuery; }
  bool IsCrossSectionLayer() const { return LayerBasic()->GetLayerType() == lt_QuarloQGF; }
  // A query layer whose query runs as an object group.
  bool IsQOMGroupLayer() const;

  const std::shared_ptr<TGISLayer>& TatukLayer() const { return FKitLayer; }
  void SetKitLayer(std::shared_ptr<TGISLayer> Layer) { FKitLayer = std::move(Layer); }
  TGISLayerVector* AsVectorLayer() const;
  TGISLayerPixel* AsPixelLayer() const;

  TNotifyEvent OnLayerLoaded;
  // A cached copy of a query layer by its statement hash; null when there is none.
  std::function<std::unique_ptr<TGISLayerVector>(qint32 ALayerHash)> OnRequestCacheLayer;
  QStringList& ErrorStack() { return FErrorStack; }
  QString ErrorText() const { return FErrorStack.join(u'\n'); }
  QString MsgLoadError();
  bool HasLoadErrors() const { return !FErrorStack.isEmpty() || (Active() && !FKitLayer); }
  bool LoadedFromStream() const { return FLoadedFromStream; }
  bool Active() const { return LayerBasic()->Active(); }
  void SetActive(bool Value) { LayerBasic()->SetActive(Value); }
  QString DisplayName() const { return LayerBasic()->DisplayName(); }
  // Writes the setting, and the kit layer's caption when there is a kit layer.
  void SetDisplayName(const QString& Value);
  QString GUID() const { return LayerBasic()->GUID(); }
  bool ObjectsSelectable() const { return LayerBasic()->ObjectsSelectable(); }
  quint8 Transparency() const { return LayerBasic()->Transparency(); }
  // The owning map's database; nullptr without a map.
  TGClass_Database* MapDatabase() const;
  qint64 MillisecondsBuildTime() const { return FStartBuild.msecsTo(FFinalizeBuild); }
  TGISViewer* GISView() const { return FGISView; }
  qint32 CurrentHotlinkMethodID() const { return FCurrentHotlinkMethodID; }
  qint32 CurrentHotlinkCursorID() const { return FCurrentHotlinkCursorID; }
  bool CanSelect() const;

 protected:
  TGClass_EGIS_LayerElementar() = default;
  // Makes the kit layer; ends, at once or later, in LayerLoaded. The base has nothing to
  // build and reports at once.
  virtual void DoBuildLayer(TEGIS_LoadMode ALoadMode);
  IEGISLayerHost* Host() const;

  qint32 FCurrentHotlinkMethodID = -1;
  qint32 FCurrentHotlinkCursorID = -1;

 private:
  std::shared_ptr<TGISLayer> FKitLayer;
  QStringList FErrorStack;
  bool FLoadedFromStream = false;
  TGISViewer* FGISView = nullptr;
  QDateTime FStartBuild;
  QDateTime FFinalizeBuild;
};
