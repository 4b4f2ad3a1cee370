/*
 * Manages the installed plug-ins and fetches official ones from a download server. The memory
 * table lists plug-in GUIDs, and its current record selects the plug-in that the check and install
 * methods act on. PrepareOnlineConfigs has to run first, because it fills the online
 * configurations those methods search. An install downloads, verifies and unpacks an archive, then
 * records the plug-in in the configuration file. Most download failures are quiet: the record is
 * skipped or false is returned.
 */
#include "service/TG_PluginContainer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "config/Quarlo.NetUtils.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_MemTable.h"

namespace {
enum : quint16 {
  QX_ConfigurePlugins = 10365,
  QX_UpdatingOfficialPlugins = 11154,
  QX_PluginConfigMissing = 11155,
  QX_Download = 10556,
};

const QString kPluginsFile = QStringLiteral("plugins.cfg");
const QString kSettingsKey = QStringLiteral("UserSettings\\");
const QString kSettingsSection = QStringLiteral("Plugins");
const QString kSettingsIdent = QStringLiteral("DownloadBase");
const QString kDefaultBase = QStringLiteral("https://update.quarlo-system.de/plugins/");

// Returns an empty string while no configuration system exists; InitFromConfig and SaveToConfig
// both test for that.
QString ConfigFile() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  return config && config->GetConfigSystem() ? config->GetConfigSystem()->GetConfigFolder() + kPluginsFile : QString();
}

// The body of an address of the download server; false for any failure.
bool Fetch(const QString& AURL, QByteArray& ABody) {
  ABody.clear();
  QBuffer buffer(&ABody);
  buffer.open(QIODevice::WriteOnly);
  try {
    if (QuarloHTTPInstance().GetSilent(QX_UpdatingOfficialPlugins, AURL, &buffer)) return true;
  } catch (const EQuarloError&) {
  }
  // Drops whatever part of the body arrived before the failure, so callers never see a partial
  // answer.
  ABody.clear();
  return false;
}

// Compares without regard to case, because the GUIDs come from separate sources: the table, the
// stored configuration and the downloaded JSON.
TGClass_PluginConfiguration* FindByGUID(TGClass_PluginConfigurations* AList, const QString& AGUID) {
  if (!AList) return nullptr;
  for (TGClass_PluginConfiguration* c : AList->Plugins())
    if (c->PluginGUID().compare(AGUID, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

// The first 64 hexadecimal digits of a published checksum ("<hex>" or "<hex>  plugin.zip").
QByteArray PublishedSHA256(const QByteArray& ABody) {
  // Cutting at 64 characters removes a file name after the digits. Lower case is needed because
  // the computed hash, from toHex, is compared byte for byte.
  const QByteArray text = ABody.trimmed().left(64).toLower();
  static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
  return hex.match(QString::fromLatin1(text)).hasMatch() ? text : QByteArray();
}
}  // namespace

// Accepts only the bare 8-4-4-4-12 form without braces. Since slashes and dots cannot match, an
// accepted GUID can be joined into URLs and folder names without changing the path around it.
bool IsPluginGUIDText(const QString& AText) {
  static const QRegularExpression guid(
      QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
  return guid.match(AText).hasMatch();
}

// Reads and checks the stored setting on each call. An empty result means there is no usable base,
// and callers then fetch nothing.
QString PluginDownloadBase() {
  QString text = RegReadString(kSettingsKey, kSettingsSection, kSettingsIdent, kDefaultBase).trimmed();
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // User info, a query or a fragment would break the addresses, which are formed by appending a
  // path to this text.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
    return {};
  // Plain http is accepted only for a loopback host; anything else must use https.
  if (scheme != QStringLiteral("https") && !(scheme == QStringLiteral("http") && IsLoopbackHost(url.host())))
    return {};
  if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  return text;
}

// Stores the text unchecked; an unusable address shows up as an empty result from
// PluginDownloadBase.
void SetPluginDownloadBase(const QString& ABaseURL) {
  RegWriteString(kSettingsKey, kSettingsSection, kSettingsIdent, ABaseURL);
}

TGClass_PluginContainer::TGClass_PluginContainer() = default;
TGClass_PluginContainer::~TGClass_PluginContainer() = default;

void TGClass_PluginContainer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FMemTable = std::make_unique<TQuarloMemTable>();
  FOnlineConfigs = TGClass_PluginConfigurations::CreateRoot();
  FImages.clear();
}

// Releases this class's own runtime objects before the base class ends its part, the reverse of
// InitRuntime.
void TGClass_PluginContainer::FreeRuntime() {
  FOnlineConfigs.reset();
  FMemTable.reset();
  FImages.clear();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_PluginContainer::GetUserClassName() { return ResStr(QX_ConfigurePlugins); }

TSTMIdf TGClass_PluginContainer::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo Plugin Container Config");
  idf.STM_SVHi = idf.STM_LVHi = 1;
  idf.STM_SVLo = idf.STM_LVLo = 0;
  return idf;
}

// False means there was no file to load, which leaves the container unchanged.
bool TGClass_PluginContainer::InitFromConfig() {
  const QString file = ConfigFile();
  if (file.isEmpty() || !QFileInfo::exists(file)) return false;
  LoadQuarloClassFromFile(file, true);
  return true;
}

void TGClass_PluginContainer::SaveToConfig() {
  const QString file = ConfigFile();
  // Unlike loading, saving without a configuration folder is an error, so that a change is not
  // lost silently.
  if (file.isEmpty()) throw EQuarloError::CreateResFmt(1709, {kPluginsFile}, EC_IOError);
  SaveQuarloClassToFile(file);
}

// Gives an empty string when the table has no GUID column or no current record.
QString TGClass_PluginContainer::CurrentGUID() const {
  const int field = FMemTable->FindColumn(QStringLiteral("PluginGUID"));
  if (field < 0 || FMemTable->Eof()) return {};
  return FMemTable->Text(field).trimmed();
}

// Downloads the configuration for each GUID in the table and copies its name and description into
// that record. It moves the table's current record as it goes, so a caller that needs its
// selection must restore it. Records with an invalid GUID or a failed download keep their values.
void TGClass_PluginContainer::PrepareOnlineConfigs() {
  const QString base = PluginDownloadBase();
  const int guidField = FMemTable->FindColumn(QStringLiteral("PluginGUID"));
  const int nameField = FMemTable->FindColumn(QStringLiteral("Name"));
  const int descriptionField = FMemTable->FindColumn(QStringLiteral("Description"));
  if (base.isEmpty() || guidField < 0) return;
  for (int recNo = 0; recNo < FMemTable->RecordCount(); ++recNo) {
    FMemTable->SetRecNo(recNo);
    const QString guid = FMemTable->Text(guidField).trimmed();
    if (!IsPluginGUIDText(guid)) continue;
    QByteArray body;
    if (!Fetch(base + guid + QStringLiteral("/config.json"), body)) continue;
    // Only a JSON object is a configuration; anything else adds no entry.
    if (!QJsonDocument::fromJson(body).isObject()) continue;
    // The entry is later found by the GUID inside the loaded JSON, not by the one in the download
    // address.
    auto* config = AddItemOf<TGClass_PluginConfiguration>(FOnlineConfigs.get());
    try {
      LoadFromClassJSONString(*config, QString::fromUtf8(body));
    } catch (const EQuarloError&) {
      // Removes the entry that was added before loading failed, so no half-read configuration can
      // be found later.
      FOnlineConfigs->FreeCollectionItem(config);
      continue;
    }
    // The values are written at once: no record is left half edited.
    if (nameField >= 0) FMemTable->SetValue(nameField, config->DisplayName());
    if (descriptionField >= 0) {
      const TGClass_LocalizeStrings* texts = config->DescriptionLocalizeStrings();
      FMemTable->SetValue(descriptionField, texts ? texts->GetUIString(UserLanguage) : QString());
    }
  }
}

// Also moves the table's current record. A record without a usable picture adds nothing, so
// FImages can be shorter than the table: if the second of three downloads fails, the third picture
// lands at index 1.
void TGClass_PluginContainer::PrepareImages() {
  const QString base = PluginDownloadBase();
  const int guidField = FMemTable->FindColumn(QStringLiteral("PluginGUID"));
  if (base.isEmpty() || guidField < 0 || FMemTable->RecordCount() == 0) return;
  for (int recNo = 0; recNo < FMemTable->RecordCount(); ++recNo) {
    FMemTable->SetRecNo(recNo);
    const QString guid = FMemTable->Text(guidField).trimmed();
    if (!IsPluginGUIDText(guid)) continue;
    QByteArray body;
    if (!Fetch(base + guid + QStringLiteral(".png"), body)) continue;
    QImage picture;
    if (!picture.loadFromData(body, "PNG")) continue;
    // A bitmap of the list's size with white as its transparent colour.
    QImage bitmap = picture.convertToFormat(QImage::Format_ARGB32)
                        .scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Runs after scaling, so the final pixels are tested. The mask ignores alpha: 0xFFFFFFFF
    // becomes 0, fully transparent, while the near-white 0xFFFEFEFE stays as it is.
    for (int y = 0; y < bitmap.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
      for (int x = 0; x < bitmap.width(); ++x)
        if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = 0;
    }
    FImages.append(bitmap);
  }
}

// Outdated can become true only when the plug-in is both installed and among the online
// configurations. Before PrepareOnlineConfigs has run it is therefore false.
void TGClass_PluginContainer::CheckCurrentPluginConfig(bool& Installed, bool& Outdated) {
  Outdated = false;
  const QString guid = CurrentGUID();
  TGClass_PluginConfiguration* installed = guid.isEmpty() ? nullptr : FindByGUID(PluginConfigurations(), guid);
  Installed = installed != nullptr;
  if (!installed) return;
  if (TGClass_PluginConfiguration* online = FindByGUID(FOnlineConfigs.get(), guid))
    Outdated = CompareDottedNumbers(installed->PluginVersion(), online->PluginVersion()) < 0;
}

// Installs or updates the plug-in of the current record. A missing online configuration raises an
// error, while failed downloads, checks and unpacking return false. The installed configuration is
// touched only after the new folder is in place.
bool TGClass_PluginContainer::InstallOnlinePlugin() {
  const QString guid = CurrentGUID();
  TGClass_PluginConfiguration* online =
      IsPluginGUIDText(guid) ? FindByGUID(FOnlineConfigs.get(), guid) : nullptr;
  if (!online)
    throw EQuarloError::CreateResFmt(QX_PluginConfigMissing, {guid}, EC_DataStructureError);
  const QString base = PluginDownloadBase();
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (base.isEmpty() || !config) return false;

  // The archive, checked against the checksum published beside it.
  QByteArray archive, checksum;
  // The checksum comes first, so that without a valid one the archive is not downloaded at all.
  if (!Fetch(base + guid + QStringLiteral("/plugin.zip.sha256"), checksum)) return false;
  const QByteArray expected = PublishedSHA256(checksum);
  if (expected.isEmpty()) return false;
  {
    QBuffer buffer(&archive);
    buffer.open(QIODevice::WriteOnly);
    bool fetched = false;
    try {
      fetched = QuarloHTTPInstance().Get(QX_Download, base + guid + QStringLiteral("/plugin.zip"), &buffer);
    } catch (const EQuarloError&) {
      fetched = false;
    }
    if (!fetched) return false;
  }
  // Compared before unpacking, so nothing from a damaged or incomplete archive reaches the disk.
  if (QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() != expected) return false;

  // Unpacked into a fresh folder beside the plug-in's own, which it replaces only when
  // complete.
  if (!config->GetConfigSystem()) return false;
  const QString pluginFolder = IncludeTrailingPathDelimiter(config->GetConfigSystem()->GetPluginFolder());
  const QString target = pluginFolder + guid;
  const QString staging = pluginFolder + guid + QStringLiteral(".part");
  // Clears what an interrupted earlier attempt may have left, so old files cannot mix with the new
  // ones.
  DeleteDirectoryTree(staging);
  try {
    if (!QDir().mkpath(staging)) return false;
    UnzipStreamToFolder(archive, staging, 0);
  } catch (const EQuarloError&) {
    DeleteDirectoryTree(staging);
    return false;
  }
  // The old folder has to go first, because the rename does not replace an existing folder that
  // has files in it. By now the new content is fully unpacked.
  DeleteDirectoryTree(target);
  if (!QDir().rename(staging, target)) {
    DeleteDirectoryTree(staging);
    return false;
  }

  // An update reuses the existing entry, so a plug-in is not listed twice.
  TGClass_PluginConfiguration* installed = FindByGUID(PluginConfigurations(), guid);
  if (!installed) installed = AddItemOf<TGClass_PluginConfiguration>(PluginConfigurations());
  installed->AssignClass(online);
  // Set after the copy, so the flag holds whatever the online configuration contains.
  installed->SetOfficialQuarloPlugin(true);
  // Raises an error when there is no configuration file path; in that case the tree view is not
  // refreshed.
  SaveToConfig();
  TreeViewUI_RefreshChildNodes(false);
  return true;
}
