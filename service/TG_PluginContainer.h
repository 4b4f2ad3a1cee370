#pragma once
// The plug-in container: the installed plug-in configurations, kept as "plugins.cfg" in the
// configuration folder, and their installation from the plug-in catalogue of the download
// server.
//
// The catalogue is an in-memory table the caller fills, one record per available plug-in;
// this class reads its field "PluginGUID" and writes "Name" and "Description". For a plug-in
// with GUID G the download server serves, below its base address (the setting
// PluginDownloadBase, ending in "/"), G + "/config.json" (its configuration as class JSON),
// G + ".png" (its picture), G + "/plugin.zip" (its archive) and G + "/plugin.zip.sha256"
// (the SHA-256 of the archive as hexadecimal text).
//
// What an installation trusts: a GUID is used in an address or a folder name only when it
// is a GUID (8-4-4-4-12 hexadecimal digits); the base address is https (http only to the
// machine itself); the archive is unpacked only when its SHA-256 matches the published one,
// into a fresh folder that replaces the plug-in's folder only once it is complete, by the
// zip routines that refuse entries leaving it; and only then is the configuration marked as
// an official plug-in.
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

#include "config/TG_PluginConfiguration.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

class TQuarloMemTable;

class TGClass_PluginContainer : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_PluginContainer, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, PluginConfigurations, TGClass_PluginConfigurations))
 public:
  ~TGClass_PluginContainer() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Loads "plugins.cfg" of the configuration folder when it exists (true); otherwise false
  // and nothing changes.
  bool InitFromConfig();
  // Writes the container to "plugins.cfg" (through a temporary file).
  void SaveToConfig();

  // Reads the configuration of every catalogue record into the online configurations and
  // writes the record's "Name" and "Description" in the user-interface language. A record
  // whose GUID is no GUID, or whose configuration cannot be fetched or read, is skipped.
  void PrepareOnlineConfigs();
  // Fetches the picture of every catalogue record into Images; a failed fetch adds nothing.
  void PrepareImages();
  // For the catalogue's current record: whether it is installed, and whether the installed
  // version is lower than the online one.
  void CheckCurrentPluginConfig(bool& Installed, bool& Outdated);
  // Installs the catalogue's current record: raises 11155 when its online configuration is
  // missing; false (nothing changed) when the archive cannot be fetched, does not match its
  // SHA-256 or cannot be unpacked.
  bool InstallOnlinePlugin();

  TQuarloMemTable& MemTable() { return *FMemTable; }
  TGClass_PluginConfigurations* OnlineConfigs() const { return FOnlineConfigs.get(); }
  // The catalogue pictures, 128 by 128 pixels, white transparent, in the order fetched.
  const QList<QImage>& Images() const { return FImages; }

 protected:
  TGClass_PluginContainer();

 private:
  QString CurrentGUID() const;
  std::unique_ptr<TQuarloMemTable> FMemTable;
  TQuarloPtr<TGClass_PluginConfigurations> FOnlineConfigs;
  QList<QImage> FImages;
};

// The download server's base address from the settings store ("UserSettings\", section
// "Plugins", "DownloadBase"), with a trailing "/"; empty when it is not https (or http to
// this machine) with a host.
QString PluginDownloadBase();
void SetPluginDownloadBase(const QString& ABaseURL);
// Whether the text is a GUID of 8-4-4-4-12 hexadecimal digits without braces.
bool IsPluginGUIDText(const QString& AText);
