/*
 * Loads and saves the system configuration and manages the record of program updates. The proxy
 * settings take their own way: they are written to the user settings and reset before the
 * configuration is stored, then read back afterwards and after each load. The update record is a
 * tree: one entry per major version, below it the builds, and below each build the actions with
 * their file names. Searches for the latest build run from the end of the build collection, so its
 * order carries meaning. AddBuildUpdate finds or creates the branch for a build and skips one that
 * equals the latest.
 */
#include "config/TG_SystemConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QFileInfo>

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Scramble.h"
#include "base/SysErrors.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {
const QString kProxyKey = QStringLiteral("UserSettings\\");
const QString kProxySection = QStringLiteral("Proxy");

}  // namespace

// --- proxy ------------------------------------------------------------------------------

void TGClass_HTTP_ProxyConfig::InitHelp() { SetHelpClassID(6331); }
QString TGClass_HTTP_ProxyConfig::GetUserClassName() { return ResStr(1701); }

// The property holds the encoded form, which REGSave and REGRestore pass on unchanged. Code that
// needs the plain text must use this pair of accessors, otherwise it sees or stores the wrong
// form.
QString TGClass_HTTP_ProxyConfig::GetDecodedProxyPassword() const { return DecodeStoredPassword(ProxyPassword()); }
void TGClass_HTTP_ProxyConfig::SetDecodedProxyPassword(const QString& Value) {
  SetProxyPassword(EncodeStoredPassword(Value));
}

// Key names and number formats must match REGRestore, which is the only other place here that
// knows them.
void TGClass_HTTP_ProxyConfig::REGSave() {
  RegWriteInteger(kProxyKey, kProxySection, QStringLiteral("ProxyUse"), UseProxy() ? 1 : 0);
  RegWriteString(kProxyKey, kProxySection, QStringLiteral("Proxyserver"), ProxyServer());
  RegWriteInteger(kProxyKey, kProxySection, QStringLiteral("ProxyPort"), ProxyPort());
  RegWriteString(kProxyKey, kProxySection, QStringLiteral("ProxyUserName"), ProxyUserName());
  RegWriteString(kProxyKey, kProxySection, QStringLiteral("ProxyPassword"), ProxyPassword());
}

void TGClass_HTTP_ProxyConfig::REGRestore() {
  // Only the stored number 1 switches the proxy on. With nothing stored, the result is a proxy
  // that is off, with port 80 and empty texts.
  SetUseProxy(RegReadInteger(kProxyKey, kProxySection, QStringLiteral("ProxyUse"), 0) == 1);
  SetProxyServer(RegReadString(kProxyKey, kProxySection, QStringLiteral("Proxyserver"), QString()));
  SetProxyPort(quint16(RegReadInteger(kProxyKey, kProxySection, QStringLiteral("ProxyPort"), 80)));
  SetProxyUserName(RegReadString(kProxyKey, kProxySection, QStringLiteral("ProxyUserName"), QString()));
  SetProxyPassword(RegReadString(kProxyKey, kProxySection, QStringLiteral("ProxyPassword"), QString()));
}

// --- system configuration ---------------------------------------------------------------

void TGClass_User_Config::InitHelp() { SetHelpClassID(6330); }
QString TGClass_User_Config::GetUserClassName() { return ResStr(5451); }

void TGClass_SystemConfig::InitHelp() { SetHelpClassID(11365); }
QString TGClass_SystemConfig::GetUserClassName() { return ResStr(1545); }

TSTMIdf TGClass_SystemConfig::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-SystemConfig");
}

void TGClass_SystemConfig::TreeViewUI_CreateChildNodes() {
  if (TGClass_User_Config* user = GetUser_Config()) TreeViewUI_AddChildClass(user);
}

// Between this call and AfterTGStore the proxy properties hold their reset values, so that the
// user's proxy data stays out of what is stored.
void TGClass_SystemConfig::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  TGClass_User_Config* user = GetUser_Config();
  TGClass_HTTP_ProxyConfig* proxy = user ? user->GetHTTP_ProxyConfig() : nullptr;
  if (!proxy) return;
  // The saving must precede the reset, since AfterTGStore has no other source from which to bring
  // the values back.
  proxy->REGSave();
  proxy->ResetProperties();
}

void TGClass_SystemConfig::AfterTGStore() {
  TGClass_User_Config* user = GetUser_Config();
  // Undoes the reset made by BeforeTGStore, before the base class does its own closing work.
  if (TGClass_HTTP_ProxyConfig* proxy = user ? user->GetHTTP_ProxyConfig() : nullptr) proxy->REGRestore();
  TG_Quarlo::AfterTGStore();
}

void TGClass_SystemConfig::LoadFromConfig(const QString& FileName) {
  // A given file name takes precedence over the one from QuarloConfig. With neither, the text is
  // empty and loading is skipped.
  const QString file = !FileName.isEmpty() ? FileName : QuarloConfig() ? QuarloConfig()->GetSystemConfigFile() : QString();
  if (!file.isEmpty() && QFileInfo::exists(file)) LoadQuarloClassFromFile(file, true);
  // Runs even when no file was loaded, because the proxy values come from the user settings in
  // either case. It must follow the load, which could otherwise overwrite them, and the user
  // object is fetched only now so that the pointer fits the loaded state.
  TGClass_User_Config* user = GetUser_Config();
  if (TGClass_HTTP_ProxyConfig* proxy = user ? user->GetHTTP_ProxyConfig() : nullptr) proxy->REGRestore();
}

void TGClass_SystemConfig::SaveToConfig(const QString& FileName) {
  const QString file = !FileName.isEmpty() ? FileName : QuarloConfig() ? QuarloConfig()->GetSystemConfigFile() : QString();
  // Without a file name nothing is saved and the caller gets no sign of it.
  if (file.isEmpty()) return;
  SaveQuarloClassToFile(file);
}

// --- builds -----------------------------------------------------------------------------

QString TGClass_UpdateActions::GetUserClassName() { return ResStr(5655); }
QList<TGClass_UpdateAction*> TGClass_UpdateActions::Actions() const { return ItemsOf<TGClass_UpdateAction>(this).ToList(); }
// Doesn't look for an existing action with the same file name, so repeated calls add further
// entries.
TGClass_UpdateAction* TGClass_UpdateActions::AddAction(const QString& FileName) {
  auto* a = AddItemOf<TGClass_UpdateAction>(this);
  a->SetFileName(FileName);
  return a;
}

void TGClass_BuildUpdate::TreeViewUI_CreateChildNodes() {
  if (TGClass_UpdateActions* actions = UpdateActions()) TreeViewUI_AddChildClass(actions);
}

// Compares the three plain values first and the action lists only if those agree.
bool TGClass_BuildUpdate::IsEqual(TGClass_BuildUpdate* ABuildUpdate) {
  if (!ABuildUpdate) return false;
  if (Version() != ABuildUpdate->Version() || BuildNr() != ABuildUpdate->BuildNr() ||
      BuildTime() != ABuildUpdate->BuildTime())
    return false;
  TGClass_UpdateActions* mine = UpdateActions();
  TGClass_UpdateActions* theirs = ABuildUpdate->UpdateActions();
  // Reached with at least one list missing: two builds without a list count as equal, one with and
  // one without as different.
  if (!mine || !theirs) return mine == theirs;
  return mine->Compare_ClassIdenticalWith(theirs);
}

bool TGClass_BuildUpdate::HasUpdateFile(const QString& ATargetFile) const {
  if (const TGClass_UpdateActions* actions = UpdateActions())
    for (const TGClass_UpdateAction* a : actions->Actions())
      if (a->FileName().contains(ATargetFile)) return true;
  return false;
}

QString TGClass_BuildUpdates::GetUserClassName() { return ResStr(5654); }
void TGClass_BuildUpdates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Replaces the buttons set by the base class instead of adding to them, so exactly these four
  // are offered.
  CollectionOptions.CollectionFrameButton = tcfbtn_Duplicate | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
}
QList<TGClass_BuildUpdate*> TGClass_BuildUpdates::Builds() const { return ItemsOf<TGClass_BuildUpdate>(this).ToList(); }

// ACountMinus says how many matching builds to pass over, counted from the end. With builds A, B,
// C of which A and C contain the file, 0 returns C, 1 returns A and 2 returns null; B is never
// counted. Negative numbers act like 0.
TGClass_BuildUpdate* TGClass_BuildUpdates::GetLastUpdateByUpdateFile(const QString& AUpdateFile,
                                                                     qint32 ACountMinus) const {
  const QList<TGClass_BuildUpdate*> builds = Builds();
  qint32 skip = ACountMinus;
  for (qsizetype i = builds.size() - 1; i >= 0; --i) {
    if (!builds[i]->HasUpdateFile(AUpdateFile)) continue;
    if (skip <= 0) return builds[i];
    --skip;
  }
  return nullptr;
}

// --- update list ------------------------------------------------------------------------

TVariant TGClass_Update::GetSortValue() { return TVariant(qint32(MajorVersion())); }
void TGClass_Update::TreeViewUI_CreateChildNodes() {
  if (TGClass_BuildUpdates* builds = GetBuildUpdates()) TreeViewUI_AddChildClass(builds);
}
TGClass_BuildUpdate* TGClass_Update::GetLastBuildUpdate() const {
  const TGClass_BuildUpdates* builds = GetBuildUpdates();
  // A later build that doesn't contain kMainUpdateFile is passed over, so the result need not be
  // the last entry of the collection.
  return builds ? builds->GetLastUpdateByUpdateFile(kMainUpdateFile, 0) : nullptr;
}

QString TGClass_Updates::GetUserClassName() { return ResStr(5653); }
TSTMIdf TGClass_Updates::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-UPDATES");
}

void TGClass_Updates::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  // The check has to come first, as it supplies the version that decides how the rest is read.
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  if (version.VHi > 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // Streams with a high version of 1 or less are read in string mode 0. The scope object must live
  // until the load has finished, so it needs a name and its place before the call.
  TStreamStringModeScope mode(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

QList<TGClass_Update*> TGClass_Updates::UpdateItems() const { return ItemsOf<TGClass_Update>(this).ToList(); }

TGClass_Update* TGClass_Updates::FindUpdate(quint8 MajorVersion) const {
  const QList<TGClass_Update*> items = UpdateItems();
  // 0 stands for "no particular version" and returns the first entry in collection order, whatever
  // its number is.
  if (MajorVersion == 0) return items.isEmpty() ? nullptr : items.first();
  for (TGClass_Update* u : items)
    if (u->MajorVersion() == MajorVersion) return u;
  return nullptr;
}

TGClass_BuildUpdate* TGClass_Updates::GetLastBuildUpdate(qint32 ASpecificMajorVersion) const {
  if (UpdateItems().isEmpty()) return nullptr;
  // Every number below 1 becomes 0, so -1 also asks FindUpdate for the first entry.
  const quint8 major = ASpecificMajorVersion < 1 ? 0 : quint8(ASpecificMajorVersion);
  const TGClass_Update* u = FindUpdate(major);
  return u ? u->GetLastBuildUpdate() : nullptr;
}

TGClass_BuildUpdate* TGClass_Updates::GetLastUpdateFromFileByUpdateFile(const QString& AFileName,
                                                                        const QString& AUpdateFile,
                                                                        quint8 AMajorVersion, qint32 ACountMinus) {
  if (!QFileInfo::exists(AFileName)) return nullptr;
  // Loads into this very object, so the call changes its contents and is more than a query. The
  // result points into the loaded tree. If the file doesn't exist, the method has already returned
  // null and the contents are untouched.
  LoadQuarloClassFromFile(AFileName, true);
  const TGClass_Update* u = FindUpdate(AMajorVersion);
  const TGClass_BuildUpdates* builds = u ? u->GetBuildUpdates() : nullptr;
  return builds ? builds->GetLastUpdateByUpdateFile(AUpdateFile, ACountMinus) : nullptr;
}

void TGClass_Updates::AddBuildUpdate(TGClass_BuildUpdate* ABuildUpdate) {
  if (!ABuildUpdate) return;
  const QString version = ABuildUpdate->Version();
  const qsizetype dot = version.indexOf(QLatin1Char('.'));
  // The major version is the text before the first dot: "12.3.1" gives 12, and "7" without a dot
  // gives 7.
  const QString majorText = dot < 0 ? version : version.left(dot);
  qint32 major = 0;
  // The exception is thrown before the tree is touched, so a version such as "x.1" leaves no
  // half-made entry behind.
  if (!TryStrToIntText(majorText, major))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(majorText));
  TGClass_Update* update = FindUpdate(quint8(major));
  // The first build of a major version creates its branch; its number must be set so that the next
  // FindUpdate recognises it.
  if (!update) {
    update = AddItemOf<TGClass_Update>(this);
    update->SetMajorVersion(quint8(major));
  }
  TGClass_BuildUpdate* last = update->GetLastBuildUpdate();
  // Adding the same build twice in a row has no effect. Only the latest build with the main update
  // file is compared, so an equal build further back doesn't prevent the addition.
  if (last && last->IsEqual(ABuildUpdate)) return;
  if (TGClass_BuildUpdates* builds = update->GetBuildUpdates()) builds->AddClassCopyToCollection(ABuildUpdate);
}
