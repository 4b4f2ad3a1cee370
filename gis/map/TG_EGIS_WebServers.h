#pragma once
// The user's list of web map servers (WMS, TMS, WMTS): one entry per server with its kind and
// address, the ordered collection of entries and the settings object that owns it. The
// settings are kept in the user's settings store as the class XML form; when the user has
// none, a ready list can be fetched from the update server. One entry goes to and comes from
// a ".srv" file of "Key=Value" lines.
#include <QString>

#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

class TStringList;

class TGClass_EGIS_WebServerConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_WebServerConfig, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DisplayName), (Enum, 2, ServerType, TEGISLayerType, lt_WMS), (String, 3, URL),
                    (String, 4, Comment))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 297; }
  // Valid with a display name and an address (10811 otherwise).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // Writes the entry to a ".srv" file the user chooses; false when the user cancels.
  bool ExportQuarloClass() override;

  // DisplayName, URL and Type from "Key=Value" lines (keys in any case, the first line of a
  // key counts, the value everything after the first "="); Comment stays.
  void AssignFromKeyValueList(const TStringList& AList);
  // Clears the list, then DisplayName, URL and Type, each only when not empty.
  void AssignToKeyValueList(TStringList& AList) const;
  // The ".srv" form (CR LF lines in the system's code page) and back.
  void SaveToSrvFile(const QString& AFileName) const;
  void LoadFromSrvFile(const QString& AFileName);

 protected:
  TGClass_EGIS_WebServerConfig() = default;
};

class TGClass_EGIS_WebServerConfigs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_WebServerConfigs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_WebServerConfig))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 295; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // A new stand-alone entry read from a ".srv" file the user chooses (the caller owns it);
  // null when the user cancels.
  TG_Quarlo* ImportQuarloClass() override;

  QList<TGClass_EGIS_WebServerConfig*> Servers() const;
  TGClass_EGIS_WebServerConfig* AddServer(const QString& AName, TEGISLayerType AType, const QString& AURL);

 protected:
  TGClass_EGIS_WebServerConfigs() = default;
};

class TGClass_EGIS_WebServerSettings : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_EGIS_WebServerSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, EGIS_WebServerConfigs, TGClass_EGIS_WebServerConfigs, 1))
 public:
  static constexpr const char* StreamID = "QuarloWMSConfiguration";
  static constexpr const char* RegistrySection = "ChildWindows\\EGIS";
  static constexpr const char* RegistryValue = "WebServerSettings";
  // The largest downloaded list taken.
  static constexpr qint64 MaxListSize = qint64(1) << 20;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // The settings from the user's settings store; when they hold no entry, the offer to
  // download the ready list (11013). Always false.
  bool PrepareFromConfig();
  // The ready list from the update server read into a new settings object, its entries
  // with an http or https address taken over; on any failure (EQuarloError) these
  // settings stay as they were.
  void DownloadServerList();
  // The bytes of a downloaded list: read into a new settings object, the entries with an
  // http or https address appended to these settings; a damaged or foreign list raises
  // (EQuarloError) and changes nothing.
  void AssignDownloadedList(const QByteArray& body);

 protected:
  TGClass_EGIS_WebServerSettings() = default;
};

// The update server the ready list comes from (its path "/quarlo/wms.lst"); a setting,
// "https://update.quarlo-system.de" unless changed.
void SetWebServerListServer(const QString& ABaseURL);
QString WebServerListURL();
