#pragma once
// The plug-in container: the installed plug-in configurations, kept in "plugins.cfg" of the
// configuration folder, and the installation of plug-ins from the online catalogue.
//
// The catalogue is a memory table that the caller fills, one record per available plug-in
// (its field "PluginGUID"); the container reads each entry's configuration and picture from
// the plug-in download server and unpacks a plug-in's archive into the plug-in folder. For
// an entry with GUID G the server holds base + G + "/config.json", base + G + ".png",
// base + G + "/plugin.zip" and, beside the archive, its SHA-256 checksum as hexadecimal text,
// base + G + "/plugin.zip.sha256".
//
// Installing is guarded: G must be a GUID (it becomes a folder name); the base address is a
// setting and must be https (http only for this computer, 127.0.0.1, ::1 or localhost); the
// archive must match its published checksum before anything is unpacked; it is unpacked
// into a new folder beside the target (entries that would leave it are refused) that
// replaces the old one only when all went well; and only then is the configuration taken
// over and marked official.

#include <QImage>
#include <QList>
#include <QString>

#include "config/TG_PluginConfiguration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "tables/TG_MemTable.h"

class TQuarloHTTP;

inline constexpr quint16 QX_PluginGUIDInvalid = 30461;      // "The plug-in identifier %s is no GUID."
inline constexpr quint16 QX_PluginBaseNotAllowed = 30462;   // "The plug-in download address %s is not allowed ..."
inline constexpr quint16 QX_PluginBaseMissing = 30463;      // "No plug-in download address is set."
inline constexpr quint16 QX_PluginChecksumMismatch = 30464; // "The archive of the plug-in %s does not match ..."

// The base address of the plug-in download server: the settings store's value "DownloadBase"
// of "System\Plugins"; empty when none is set.
QString PluginDownloadBase();
void SetPluginDownloadBase(const QString& ABase);
// Whether the text is a GUID (32 hexadecimal digits in the groups 8-4-4-4-12, with or
// without braces).
bool IsPluginGUID(const QString& AGUID);
// Whether plug-ins may be fetched from that base: https, or http to this computer.
bool PluginBaseAllowed(const QString& ABase);

class TGClass_PluginContainer : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_PluginContainer, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, PluginConfigurations, TGClass_PluginConfigurations, 1))
 public:
  static constexpr quint16 ClassID = 1544;

  // The catalogue (run-time): "PluginGUID" read, "Name" and "Description" written here.
  TQuarloMemTable& MemTable() { return FMemTable; }
  // The configurations read from the server (run-time, never stored).
  TGClass_PluginConfigurations* OnlineConfigs() const { return FOnlineConfigs.get(); }
  // The catalogue pictures, 128 by 128 pixels, in the order they were fetched.
  const QList<QImage>& ImageList() const { return FImageList; }
  static constexpr int ImageSize = 128;

  // The client the container fetches with; the program's own unless one is set.
  TQuarloHTTP& HTTP() const;
  void SetHTTP(TQuarloHTTP* AClient) { FHTTP = AClient; }

  // The file "plugins.cfg" of the configuration folder; empty without a configuration.
  static QString ConfigFileName();
  // Loads that file when it exists (True); otherwise False and nothing changes.
  bool InitFromConfig();
  void SaveToConfig();

  // Every catalogue record's configuration from the server; a record whose fetch fails is
  // skipped. Nothing without a download base.
  void PrepareOnlineConfigs();
  // Every catalogue record's picture; a failed fetch adds none.
  void PrepareImages();
  // For the current record: whether it is installed, and then whether the online version
  // is newer (dotted numbers).
  void CheckCurrentPluginConfig(bool& Installed, bool& Outdated);
  // Installs the current record's plug-in (see the guards above): True when installed,
  // False when the archive or its checksum could not be fetched.
  bool InstallOnlinePlugin();

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return ResStr(10365); }
  qint32 GetImageIndex() override { return 70; }

 protected:
  TGClass_PluginContainer() = default;

 private:
  QString CurrentGUID() const;
  QString EntryURL(const QString& AGUID, const QString& ASuffix) const;
  bool Fetch(const QString& AURL, quint16 ACaption, QByteArray& ABody) const;
  TGClass_PluginConfiguration* FindConfig(const TGClass_PluginConfigurations* AConfigs, const QString& AGUID) const;

  TQuarloMemTable FMemTable;
  TQuarloPtr<TGClass_PluginConfigurations> FOnlineConfigs;
  QList<QImage> FImageList;
  TQuarloHTTP* FHTTP = nullptr;
};
