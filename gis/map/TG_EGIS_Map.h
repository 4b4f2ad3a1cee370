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
class TGClass_Database;
class TGClass_DocumentItem;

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
  // Hands the change information to every layer, in collection order.
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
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
  // The map document the map was read from (not owned; nullptr for none) and the database
  // used while none is attached.
  TGClass_DocumentItem* CurrentMapADC() const { return FCurrentMapADC; }
  void SetCurrentMapADC(TGClass_DocumentItem* ADCObject) { FCurrentMapADC = ADCObject; }
  TGClass_Database* CurrentDB() const { return FCurrentDB; }
  void SetCurrentDB(TGClass_Database* ADatabase) { FCurrentDB = ADatabase; }
  // With a map document: the configured database named by its ADCLink_DatabaseName
  // (nullptr when none is); without: CurrentDB.
  TGClass_Database* Database() const;
  // True without a map document, else the document's read-only flag.
  bool IsReadOnly() const;
  // The project identifier of the attached map document; empty without one.
  QString GetParentProjectID() const;
  // Reads a document of type "QGM" whose data are fetched (ADC_DATA) into this map and
  // attaches it; the stream's failures propagate and leave the document unattached.
  void LoadFromMapDocument(TGClass_DocumentItem& ADocument);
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
  TGClass_DocumentItem* FCurrentMapADC = nullptr;
  TGClass_Database* FCurrentDB = nullptr;
  TEGISMapMode FMapMode = emm_Interactive;
  TGISViewer* FGISView = nullptr;
  TGClass_EGIS_Behavior* FUserSettings = nullptr;
  qint32 FInvalidateCount = 0;
};
