// The plug-in container and the guarded installation of plug-ins.
#include "project/TG_PluginContainer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo.NetUtils.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.JSON.h"

namespace {
const QString kSettingsKey = QStringLiteral("System");
const QString kSettingsSection = QStringLiteral("Plugins");
const QString kSettingsValue = QStringLiteral("DownloadBase");

// A blank base stays empty instead of becoming "/", so it can still be recognised as not set.
QString BaseWithSlash(QString ABase) {
  ABase = ABase.trimmed();
  if (!ABase.isEmpty() && !ABase.endsWith(u'/')) ABase += u'/';
  return ABase;
}

// A folder beside ATarget that no one uses yet.
QString FreshSibling(const QString& ATarget) {
  // Counts up past folders that already exist: with ".new1" present the result ends in ".new2".
  // Lying in the same parent folder as the target, the result can later take its place by a
  // rename.
  for (int n = 1;; ++n) {
    const QString candidate = ATarget + QStringLiteral(".new") + QString::number(n);
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}
}  // namespace

QString PluginDownloadBase() { return RegReadString(kSettingsKey, kSettingsSection, kSettingsValue, QString()); }
void SetPluginDownloadBase(const QString& ABase) { RegWriteString(kSettingsKey, kSettingsSection, kSettingsValue, ABase); }

bool IsPluginGUID(const QString& AGUID) {
  // Two full alternatives instead of optional braces, so that a text with only one of the two
  // braces does not match. The expression is static and built once.
  static const QRegularExpression guid(QStringLiteral(
      "^(\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}|"
      "[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12})$"));
  return guid.match(AGUID).hasMatch();
}

bool PluginBaseAllowed(const QString& ABase) {
  const QUrl url(ABase.trimmed(), QUrl::StrictMode);
  // An address without a host, or with a user name or password in it, is refused whatever its
  // scheme.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QStringLiteral("https")) return true;
  // Plain http passes only for a loopback host; any other scheme, such as ftp or file, ends here
  // as False.
  return scheme == QStringLiteral("http") && IsLoopbackHost(url.host());
}

// --- life cycle and file

void TGClass_PluginContainer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FMemTable.Clear();
  // The online configurations start as an empty root object, which PrepareOnlineConfigs fills
  // without testing for null.
  FOnlineConfigs = TGClass_PluginConfigurations::CreateRoot();
  FImageList.clear();
}

void TGClass_PluginContainer::FreeRuntime() {
  FOnlineConfigs.reset();
  FImageList.clear();
  TG_Quarlo::FreeRuntime();
}

TSTMIdf TGClass_PluginContainer::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo Plugin Container Config");
}

// A client given to SetHTTP is kept as a plain pointer and not owned, so it must live as long as
// the container may fetch.
TQuarloHTTP& TGClass_PluginContainer::HTTP() const { return FHTTP ? *FHTTP : QuarloHTTPInstance(); }

QString TGClass_PluginContainer::ConfigFileName() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  // Without a configuration the name is empty; InitFromConfig takes that as nothing to load,
  // SaveToConfig as an error.
  if (!config || !config->ConfigSystem()) return QString();
  return config->ConfigSystem()->GetConfigFolder() + QStringLiteral("plugins.cfg");
}

bool TGClass_PluginContainer::InitFromConfig() {
  const QString file = ConfigFileName();
  if (file.isEmpty() || !QFileInfo::exists(file)) return false;
  LoadQuarloClassFromFile(file, true);
  return true;
}

void TGClass_PluginContainer::SaveToConfig() {
  const QString file = ConfigFileName();
  if (file.isEmpty()) throw EQuarloError::CreateResFmt(1686, {QStringLiteral("plugins.cfg")});
  WriteWholeFile(file, SaveQuarloClassToBytes());
}

// --- the catalogue

QString TGClass_PluginContainer::CurrentGUID() const {
  // A catalogue without the field and a cursor behind the last record both give an empty text,
  // which the callers treat as no plug-in.
  const int field = FMemTable.FindColumn(QStringLiteral("PluginGUID"));
  return field < 0 || FMemTable.Eof() ? QString() : FMemTable.Text(field).trimmed();
}

QString TGClass_PluginContainer::EntryURL(const QString& AGUID, const QString& ASuffix) const {
  // Braces are no characters of an address path: the GUID goes in percent-encoded.
  return BaseWithSlash(PluginDownloadBase()) + QString::fromLatin1(QUrl::toPercentEncoding(AGUID)) + ASuffix;
}

// True means that ABody holds the answer. An EQuarloError becomes False, so one unreachable entry
// does not end a loop over the catalogue; other exceptions pass through.
bool TGClass_PluginContainer::Fetch(const QString& AURL, quint16 ACaption, QByteArray& ABody) const {
  ABody.clear();
  // The buffer writes straight into ABody, so ABody must not be touched until the request is over.
  QBuffer buffer(&ABody);
  buffer.open(QIODevice::WriteOnly);
  try {
    return HTTP().GetSilent(ACaption, AURL, &buffer);
  } catch (const EQuarloError&) {
    // The client names the address and the cause; a failed fetch only skips the entry.
    ABody.clear();
    return false;
  }
}

TGClass_PluginConfiguration* TGClass_PluginContainer::FindConfig(const TGClass_PluginConfigurations* AConfigs,
                                                                 const QString& AGUID) const {
  if (!AConfigs) return nullptr;
  for (TGClass_PluginConfiguration* c : AConfigs->Plugins())
    if (SameText(c->PluginGUID(), AGUID)) return c;
  return nullptr;
}

void TGClass_PluginContainer::PrepareOnlineConfigs() {
  const QString base = PluginDownloadBase();
  // A missing or refused base ends quietly here, while InstallOnlinePlugin raises an error for the
  // same cases.
  if (base.trimmed().isEmpty() || !PluginBaseAllowed(base)) return;
  const int guidField = FMemTable.FindColumn(QStringLiteral("PluginGUID"));
  const int nameField = FMemTable.FindColumn(QStringLiteral("Name"));
  const int descField = FMemTable.FindColumn(QStringLiteral("Description"));
  if (guidField < 0) return;
  for (int r = 0; r < FMemTable.RecordCount(); ++r) {
    // Moves the table's current record, and the loop does not restore it. CheckCurrentPluginConfig
    // and InstallOnlinePlugin work on the current record, so the caller must select one again
    // before using them.
    FMemTable.SetRecNo(r);
    const QString guid = FMemTable.Text(guidField).trimmed();
    if (!IsPluginGUID(guid)) continue;  // never part of an address
    QByteArray body;
    if (!Fetch(EntryURL(guid, QStringLiteral("/config.json")), 11154, body)) continue;
    // Parsed into an object of its own first, so that a damaged configuration never reaches the
    // online collection.
    TQuarloPtr<TGClass_PluginConfiguration> config = TGClass_PluginConfiguration::CreateRoot();
    try {
      LoadFromClassJSONString(*config, QString::fromUtf8(body));
    } catch (const EQuarloError&) {
      continue;  // a damaged configuration counts as not fetched
    }
    // From here on the copy inside the collection is used; the parsed object is released at the
    // end of the pass.
    TGClass_PluginConfiguration* online =
        QuarloCast<TGClass_PluginConfiguration>(FOnlineConfigs->AddClassCopyToCollection(config.get()));
    // Every record's change stands at once: also the last one is kept.
    if (nameField >= 0) FMemTable.SetValue(nameField, online->DisplayName());
    if (descField >= 0) FMemTable.SetValue(descField, online->DescriptionLocalizeStrings()->GetUIString(UserLanguage));
  }
}

void TGClass_PluginContainer::PrepareImages() {
  if (FMemTable.RecordCount() == 0 || PluginDownloadBase().trimmed().isEmpty() || !PluginBaseAllowed(PluginDownloadBase()))
    return;
  const int guidField = FMemTable.FindColumn(QStringLiteral("PluginGUID"));
  if (guidField < 0) return;
  for (int r = 0; r < FMemTable.RecordCount(); ++r) {
    FMemTable.SetRecNo(r);
    const QString guid = FMemTable.Text(guidField).trimmed();
    if (!IsPluginGUID(guid)) continue;
    QByteArray body;
    // Skipped entries leave no gap in the list: if the second of three records fails, pictures 0
    // and 1 belong to records 0 and 2. A picture's index is therefore not a record number.
    if (!Fetch(EntryURL(guid, QStringLiteral(".png")), 11154, body)) continue;
    QImage picture;
    if (!picture.loadFromData(body, "PNG")) continue;
    // White stands for transparent.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32)
                       .scaled(ImageSize, ImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < image.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      // The mask leaves out the alpha byte, so only the colour decides: 0xFFFFFFFF gets alpha 0,
      // while a nearly white 0xFFFEFEFE stays as it is.
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = qRgba(255, 255, 255, 0);
    }
    FImageList.append(image);
  }
}

void TGClass_PluginContainer::CheckCurrentPluginConfig(bool& Installed, bool& Outdated) {
  // Set first, so it stays False when the plug-in is not installed or has no online configuration
  // to compare with.
  Outdated = false;
  const QString guid = CurrentGUID();
  const TGClass_PluginConfiguration* installed = guid.isEmpty() ? nullptr : FindConfig(PluginConfigurations(), guid);
  Installed = installed != nullptr;
  if (!installed) return;
  if (const TGClass_PluginConfiguration* online = FindConfig(FOnlineConfigs.get(), guid))
    Outdated = CompareDottedNumbers(installed->PluginVersion(), online->PluginVersion()) < 0;
}

bool TGClass_PluginContainer::InstallOnlinePlugin() {
  const QString guid = CurrentGUID();
  // The GUID test comes before the look-up because this text later becomes part of an address and
  // a folder name. PrepareOnlineConfigs must have fetched the entry, otherwise it is not found and
  // error 11155 follows.
  TGClass_PluginConfiguration* online = IsPluginGUID(guid) ? FindConfig(FOnlineConfigs.get(), guid) : nullptr;
  if (!online) throw EQuarloError::CreateResFmt(11155, {guid});
  const QString base = PluginDownloadBase();
  // The address and the configuration are checked before the first request, so these errors leave
  // the disk untouched.
  if (base.trimmed().isEmpty()) throw EQuarloError::CreateRes(QX_PluginBaseMissing);
  if (!PluginBaseAllowed(base)) throw EQuarloError::CreateResFmt(QX_PluginBaseNotAllowed, {base});
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (!config || !config->ConfigSystem()) throw EQuarloError::CreateRes(QX_PluginBaseMissing);

  // The archive; a failed fetch installs nothing. It comes over https or from this computer
  // (PluginBaseAllowed). A server that publishes a checksum beside it is held to it; one that
  // serves none (the catalogue's three paths only) is trusted as its address is.
  QByteArray archive, published;
  if (!Fetch(EntryURL(guid, QStringLiteral("/plugin.zip")), 10556, archive)) return false;
  if (Fetch(EntryURL(guid, QStringLiteral("/plugin.zip.sha256")), 10556, published)) {
    // Only the first word counts, so a line of the form "digest  plugin.zip" works too. Lower case
    // is needed because toHex writes lower-case digits; 64 of them are the 32 bytes of SHA-256.
    const QByteArray expected = published.trimmed().split(' ').value(0).split('\t').value(0).trimmed().toLower();
    const QByteArray actual = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
    if (expected.size() != 64 || expected != actual) throw EQuarloError::CreateResFmt(QX_PluginChecksumMismatch, {guid});
  }

  // Unpacked beside the target; the old plug-in folder gives way only to a complete one.
  QString folder = config->ConfigSystem()->GetPluginFolder();
  while (folder.endsWith(u'/')) folder.chop(1);
  const QString target = folder + u'/' + guid;
  const QString fresh = FreshSibling(target);
  try {
    UnzipStreamToFolder(archive, fresh, 0);
  } catch (...) {
    // Removes what was unpacked so far; the exception then goes on to the caller and the installed
    // plug-in has not been touched.
    QDir(fresh).removeRecursively();
    throw;
  }
  // The rename needs the target name to be free, so the old folder has to go first. If it cannot
  // be removed, the new one is dropped and the error names the target.
  if (QFileInfo::exists(target) && !QDir(target).removeRecursively()) {
    QDir(fresh).removeRecursively();
    throw EQuarloError::CreateResFmt(1686, {target});
  }
  if (!QDir().rename(fresh, target)) {
    QDir(fresh).removeRecursively();
    throw EQuarloError::CreateResFmt(1686, {target});
  }

  // Reached only with the files in place. An update reuses the existing entry, so a GUID does not
  // get a second one; a first installation adds an entry.
  TGClass_PluginConfiguration* installed = FindConfig(PluginConfigurations(), guid);
  if (!installed) installed = AddItemOf<TGClass_PluginConfiguration>(PluginConfigurations());
  installed->AssignClass(online);
  // Set after AssignClass, so the mark holds whatever the server's configuration said.
  installed->SetOfficialQuarloPlugin(true);
  SaveToConfig();
  // Without a connected tree view there are no nodes to refresh, and the installation counts all
  // the same.
  if (TreeViewUI_HasConnection()) TreeViewUI_RefreshChildNodes(false);
  return true;
}
