#pragma once
// The GIS map document: its ordered layers and its settings, stored as a document of type
// "QGM" whose data are the map's class stream ("Quarlo20-QuarloEmbeddedGISMap", 6.0). At run
// time a map is bound to a viewer of the GIS layer (gis/kit).
#include <QString>

#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

class TGClass_EGIS_Behavior;

class TGClass_EGIS_Map : public TG_Quarlo, public IQuarloStream, public IEGISLayerHost {
  QUARLO_CLASS(TGClass_EGIS_Map, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, EGIS_Layers, TGClass_EGIS_Layers), (Child, 2, MapSettings, TGClass_EGIS_MapSettings))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 165; }
  QString GetDocumentType() override { return QStringLiteral("QGM"); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // Clears the thumbnail's Modified flag, then writes the header (6.0) and the tree.
  void SaveQuarloClassToStream(TQuarloStream& S) override;
  // Checks the header (1633 another identifier or too short, 1627 newer than 6.0: nothing
  // changed); a major version below 3 reads its texts as 8-bit text, the text mode put back
  // on every path.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // The major version of the stream read last; the current one (6) before any read.
  qint32 InternalVersion();
  TGClass_EGIS_LayerElementar* GetLayer(qint32 AIndex) const;
  // True when the stored data differ from ACompareMap's, or the thumbnail is modified.
  bool NeedSave(TGClass_EGIS_Map* ACompareMap);
  // True without an attached map document (attaching documents comes with the map list).
  bool IsReadOnly() const { return true; }
  void InitUserSettings(TGClass_EGIS_Behavior* ASetting) { FUserSettings = ASetting; }
  TGClass_EGIS_Behavior* UserSettings() const { return FUserSettings; }

  TEGISMapMode MapMode() const { return FMapMode; }
  void SetMapMode(TEGISMapMode Value) { FMapMode = Value; }
  TGISViewer* GISView() const { return FGISView; }
  void SetGISView(TGISViewer* Viewer) { FGISView = Viewer; }
  qint32 InvalidateCount() const { return FInvalidateCount; }

  // IEGISLayerHost
  TGISViewer* LayerHostViewer() override { return FGISView; }
  TEGISMapMode LayerHostMapMode() override { return FMapMode; }
  void LayerHostInvalidate() override { ++FInvalidateCount; }
  void LayerHostUniqueNames() override;

 protected:
  TGClass_EGIS_Map() = default;

 private:
  qint32 FInternalVersion = -1;
  TEGISMapMode FMapMode = emm_Interactive;
  TGISViewer* FGISView = nullptr;
  TGClass_EGIS_Behavior* FUserSettings = nullptr;
  qint32 FInvalidateCount = 0;
};
