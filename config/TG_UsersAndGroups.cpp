/*
 * Keeps the program-wide tree of users and groups, loads and saves it, and decides web logins and
 * user restrictions. Group members and restrictions refer to users by GUID, so names and logins
 * are looked up in the tree at each call. Web passwords may sit in the tree as plain text until a
 * save turns them into salted PBKDF2 strings; the login check accepts both forms. The instance has
 * to be created before loading or saving, which do nothing without it, and loaded before objects
 * with restrictions are initialised, because those drop GUIDs they cannot find.
 */
#include "config/TG_UsersAndGroups.h"
#include "config/Quarlo.WebPassword.h"
#include "objectmodel/Quarlo.TypedAccess.h"


#include <QFileInfo>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

TQuarloPtr<TGClass_UsersAndGroups> g_instance;
QString g_fileName;

// The constant exists for its initialiser, which registers the reset during static initialisation.
// Both statics are cleared together, so neither the tree nor an override file name carries over.
const bool g_reset = RegisterProcessStateReset("controller/TG_UsersAndGroups", [] {
  g_instance.reset();
  g_fileName.clear();
});

// Lookups made through this use the tree the object itself sits in, which need not be the
// program-wide instance. Callers must handle null.
TGClass_UsersAndGroups* EnclosingUsersAndGroups(const TG_Quarlo* q) {
  return ParentAs<TGClass_UsersAndGroups>(q);
}

}  // namespace

bool ConstantTimeEquals(const QString& A, const QString& B) {
  const QByteArray a = A.toUtf8();
  const QByteArray b = B.toUtf8();
  // The length difference goes into the result first, because the loop pads the shorter text with
  // zero bytes and padding alone could hide a trailing NUL. For "ab" and "abc", 2 ^ 3 gives 1, so
  // the result is already unequal.
  unsigned diff = unsigned(a.size() ^ b.size());
  const qsizetype n = std::max(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? uchar(a[i]) : 0;
    const unsigned char y = i < b.size() ? uchar(b[i]) : 0;
    // Differences are collected instead of returned at once; an early exit would make the running
    // time show where the first mismatch is.
    diff |= unsigned(x ^ y);
  }
  return diff == 0;
}

// --- web passwords ----------------------------------------------------------------------

namespace {
const QString kHashScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kHashRounds = 20000;
constexpr int kHashBytes = 32;

QByteArray DeriveKey(const QString& APassword, const QByteArray& ASalt, int ARounds) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, APassword.toUtf8(), ASalt, ARounds,
                                            kHashBytes);
}

// Decoded form of "scheme$rounds$salt$key", with salt and key as raw bytes. The contents count
// only when ParseHash returned true, since a failed parse may already have set Rounds.
struct TStoredHash {
  int Rounds = 0;
  QByteArray Salt, Key;
};

bool ParseHash(const QString& AStored, TStoredHash& AHash) {
  const QStringList parts = AStored.split(QLatin1Char('$'));
  // Base64 never contains '$', so a well-formed value splits into exactly four parts.
  if (parts.size() != 4 || parts[0] != kHashScheme) return false;
  bool ok = false;
  AHash.Rounds = parts[1].toInt(&ok);
  // A round count beyond what the program writes would let a damaged file stall every check.
  if (!ok || AHash.Rounds < 1 || AHash.Rounds > 10 * kHashRounds) return false;
  const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The key length must match what DeriveKey produces, otherwise no password could ever compare
  // equal.
  if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != kHashBytes) return false;
  AHash.Salt = salt.decoded;
  AHash.Key = key.decoded;
  return true;
}
}  // namespace

// An empty password stays empty rather than becoming a hash, and WebPasswordMatches refuses an
// empty stored value. A fresh salt makes two calls with the same password return different
// strings, so results must be checked with WebPasswordMatches, not compared with each other.
QString HashWebPassword(const QString& APassword) {
  if (APassword.isEmpty()) return {};
  QByteArray salt(16, Qt::Uninitialized);
  // The buffer starts uninitialised and is filled in 32-bit words: 16 / 4 = 4 words cover it
  // completely. A salt size that is not a multiple of 4 would leave its last bytes unset.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  return kHashScheme + QLatin1Char('$') + QString::number(kHashRounds) + QLatin1Char('$') +
         QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
         QString::fromLatin1(DeriveKey(APassword, salt, kHashRounds).toBase64());
}

bool IsHashedWebPassword(const QString& AStored) {
  TStoredHash hash;
  return ParseHash(AStored, hash);
}

bool WebPasswordMatches(const QString& AStored, const QString& APassword) {
  if (AStored.isEmpty()) return false;
  TStoredHash hash;
  // Anything that does not parse as a hash is taken as a plain-text password, as found in a tree
  // that has not been saved since the password was entered.
  if (!ParseHash(AStored, hash)) return ConstantTimeEquals(AStored, APassword);
  // Salt and round count come from the stored value, so existing hashes still verify after
  // kHashRounds is changed, as long as their count stays within the limit in ParseHash.
  const QByteArray key = DeriveKey(APassword, hash.Salt, hash.Rounds);
  return ConstantTimeEquals(QString::fromLatin1(key.toBase64()), QString::fromLatin1(hash.Key.toBase64()));
}

// --- user -------------------------------------------------------------------------------

QString TGClass_User::GetUserClassName() {
  if (!DisplayName().isEmpty()) return DisplayName();
  if (!DesktopLogin().isEmpty()) return DesktopLogin();
  return ResStr(1042);
}

void TGClass_UserRef::InitRuntime() {
  TG_Quarlo::InitRuntime();
  UserRefOK = true;
}

// UserRefOK is not among the declared properties, so it has to be carried over here. A source of
// another class leaves the flag as it is.
void TGClass_UserRef::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* source = QuarloDynCast<TGClass_UserRef>(Source)) UserRefOK = source->UserRefOK;
}

// Shows the name of the user referred to, or an empty text when the reference has no enclosing
// root or its GUID matches no user.
QString TGClass_UserRef::GetUserClassName() {
  const TGClass_UsersAndGroups* all = EnclosingUsersAndGroups(this);
  TGClass_User* user = all && all->Users() ? all->Users()->UserByGUID(GUID()) : nullptr;
  return user ? user->GetUserClassName() : QString();
}

QString TGClass_UserList::GetUserClassName() { return ResStr(1163); }
QList<TGClass_UserRef*> TGClass_UserList::Refs() const { return ItemsOf<TGClass_UserRef>(this).ToList(); }

// --- group ------------------------------------------------------------------------------

QString TGClass_UserGroup::GetUserClassName() {
  return GroupName().isEmpty() ? ResStr(1042) : GroupName();
}

// Refreshes UserRefOK for each member from the enclosing tree. Without an enclosing root the flags
// keep their values, as nothing can be checked; with a root that has no Users, all of them become
// false.
void TGClass_UserGroup::VerifyUserRefs() {
  const TGClass_UsersAndGroups* all = EnclosingUsersAndGroups(this);
  TGClass_UserList* list = UserList();
  if (!all || !list) return;
  for (TGClass_UserRef* ref : list->Refs()) ref->UserRefOK = all->Users() && all->Users()->UserByGUID(ref->GUID());
}

void TGClass_UserGroup::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  // The flags must be fresh here, because the loop below deletes by flag alone.
  VerifyUserRefs();
  // Refs() returns a separate list, so freeing items of the collection does not disturb the
  // iteration.
  if (TGClass_UserList* list = UserList())
    for (TGClass_UserRef* ref : list->Refs())
      if (!ref->UserRefOK) list->FreeCollectionItem(ref);
}

void TGClass_UserGroup::GetUserNames(TStringList& AList) {
  AList.Clear();
  VerifyUserRefs();
  const TGClass_UsersAndGroups* all = EnclosingUsersAndGroups(this);
  if (!all || !all->Users() || !UserList()) return;
  for (TGClass_UserRef* ref : UserList()->Refs()) {
    if (!ref->UserRefOK) continue;
    if (TGClass_User* user = all->Users()->UserByGUID(ref->GUID()))
      AList.AddObject(user->DisplayName() + QStringLiteral(" [") + user->DesktopLogin() + QLatin1Char(']'), ref);
  }
}

// Returns false when the GUID is already listed or the group has no list. Whether the user exists
// is not checked here; VerifyUserRefs finds that out later.
bool TGClass_UserGroup::AddUserRef(const QString& AGUID) {
  TGClass_UserList* list = UserList();
  if (!list) return false;
  for (TGClass_UserRef* ref : list->Refs())
    if (ref->GUID() == AGUID) return false;
  AddItemOf<TGClass_UserRef>(list)->SetGUID(AGUID);
  return true;
}

// --- collections ------------------------------------------------------------------------

void TGClass_Users::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
}
void TGClass_Users::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}
QString TGClass_Users::GetUserClassName() { return ResStr(1163); }
QList<TGClass_User*> TGClass_Users::UserItems() const { return ItemsOf<TGClass_User>(this).ToList(); }
TGClass_User* TGClass_Users::AddUser() {
  return AddItemOf<TGClass_User>(this);
}
TGClass_User* TGClass_Users::UserByGUID(const QString& AGUID) const {
  for (TGClass_User* u : UserItems())
    if (u->GUID() == AGUID) return u;
  return nullptr;
}

QString TGClass_UserGroups::GetUserClassName() { return ResStr(11025); }
QList<TGClass_UserGroup*> TGClass_UserGroups::Groups() const { return ItemsOf<TGClass_UserGroup>(this).ToList(); }
TGClass_UserGroup* TGClass_UserGroups::AddGroup() {
  return AddItemOf<TGClass_UserGroup>(this);
}
TGClass_UserGroup* TGClass_UserGroups::GroupByGUID(const QString& AGUID) const {
  for (TGClass_UserGroup* g : Groups())
    if (g->GUID() == AGUID) return g;
  return nullptr;
}

// --- root -------------------------------------------------------------------------------

QString TGClass_UsersAndGroups::GetUserClassName() { return ResStr(11026); }
TSTMIdf TGClass_UsersAndGroups::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-USERSANDGROUPS");
}

// A name set through SetUsersAndGroupsFile wins over the configuration's. The result is empty when
// neither is available, and loading and saving then do nothing.
QString TGClass_UsersAndGroups::ConfigFileName() {
  if (!g_fileName.isEmpty()) return g_fileName;
  return QuarloConfig() ? QuarloConfig()->GetConfigSystem()->GetUsersAndGroupsConfFile() : QString();
}

// Works on the program-wide instance, not on the object it is called on; SaveConfigFile does the
// same.
void TGClass_UsersAndGroups::LoadConfigFile() {
  TGClass_UsersAndGroups* instance = UsersAndGroupsInstance();
  const QString file = ConfigFileName();
  if (!instance || file.isEmpty() || !QFileInfo::exists(file)) return;
  instance->LoadQuarloClassFromFile(file, true);
}

void TGClass_UsersAndGroups::SaveConfigFile() {
  TGClass_UsersAndGroups* instance = UsersAndGroupsInstance();
  const QString file = ConfigFileName();
  if (!instance || file.isEmpty()) return;
  // Hashing happens in the live tree before it is serialised, so plain text does not reach the
  // file and the passwords in memory are hashed afterwards too. Values that are already hashed are
  // skipped, as hashing them again would lock their users out.
  if (instance->Users())
    for (TGClass_User* u : instance->Users()->UserItems())
      if (!u->WebPassword().isEmpty() && !IsHashedWebPassword(u->WebPassword()))
        u->SetWebPassword(HashWebPassword(u->WebPassword()));
  const QByteArray bytes = instance->SaveQuarloClassToBytes();
  // Owner-only from the first byte: the new file gets the mode before the content.
  WriteWholeFile(file, bytes, {1686, true});
}

bool TGClass_UsersAndGroups::CheckWebUserLogin(const QString& AUserName, const QString& APassword) const {
  const TGClass_UsersAndGroups* instance = UsersAndGroupsInstance();
  if (!instance || !instance->Users() || AUserName.isEmpty()) return false;
  int candidates = 0;
  bool passwordOK = false;
  // The loop does not stop at the first match, because a second user with the same login must be
  // noticed. passwordOK holds the result of the last candidate, which is meaningful only when
  // candidates is 1.
  for (const TGClass_User* u : instance->Users()->UserItems()) {
    if (!u->AllowWebLogin() || !SameText(u->WebLogin(), AUserName)) continue;
    ++candidates;
    passwordOK = WebPasswordMatches(u->WebPassword(), APassword);
  }
  return candidates == 1 && passwordOK;
}

// Returns the first user whose login of the given type matches exactly; unlike CheckWebUserLogin,
// case matters here.
QString TGClass_UsersAndGroups::GetUserDisplayName(const QString& AUserLogin, TLoginType ALoginType) const {
  const TGClass_UsersAndGroups* instance = UsersAndGroupsInstance();
  if (!instance || !instance->Users()) return {};
  for (const TGClass_User* u : instance->Users()->UserItems())
    if (u->Login(ALoginType) == AUserLogin) return u->DisplayName();
  return {};
}

TGClass_UsersAndGroups* UsersAndGroupsInstance() { return g_instance.get(); }

// Replaces an instance that already exists with a new root; LoadConfigFile has to be called
// separately to fill it.
TGClass_UsersAndGroups* CreateUsersAndGroupsInstance() {
  g_instance = TGClass_UsersAndGroups::CreateRoot();
  return g_instance.get();
}

// The file name set by SetUsersAndGroupsFile stays in force for an instance created later.
void FreeUsersAndGroupsInstance() { g_instance.reset(); }

void SetUsersAndGroupsFile(const QString& FileName) { g_fileName = FileName; }

// --- user restrictions ------------------------------------------------------------------

void TGClass_UserRestrictions::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  RemoveDanglingRefs();
}

QString TGClass_UserRestrictions::GetUserClassName() { return ResStr(11053); }

void TGClass_UserRestrictions::InitHelp() {
  if (!ParentQuarlo) return;
  // The owner is recognised by its class name as text, so renaming one of these classes means
  // changing the string here as well. Other owners leave the help ID untouched.
  const QString owner = ParentQuarlo->ClassName();
  if (owner == QLatin1String("TGClass_DatabaseSettings")) SetHelpClassID(11348);
  else if (owner == QLatin1String("TGClass_GQQuery")) SetHelpClassID(11350);
  else if (owner == QLatin1String("TGClass_PluginNode")) SetHelpClassID(11385);
}

void TGClass_UserRestrictions::RemoveDanglingRefs() {
  // Without the program-wide users and groups nothing can be checked: keep every GUID, so
  // that loading a configuration outside a core start loses nothing.
  const TGClass_UsersAndGroups* all = UsersAndGroupsInstance();
  // An instance that exists but has not been loaded passes this test, and every GUID would then
  // count as dangling. The users file therefore has to be loaded first.
  if (!all || !all->Users() || !all->UserGroups()) return;
  if (TGClass_StringList* groups = UserGroupRefs()) {
    // The index advances only past entries that are kept, since a deletion moves the next one into
    // the current place. With A, X, B and X unknown, X goes at index 1 and B is then checked at
    // index 1.
    for (qsizetype i = 0; i < groups->Count();) {
      if (!all->UserGroups()->GroupByGUID(groups->GetString(i))) groups->DeleteString(groups->GetString(i), false);
      else ++i;
    }
  }
  if (TGClass_StringList* users = SingleUserRefs()) {
    for (qsizetype i = 0; i < users->Count();) {
      if (!all->Users()->UserByGUID(users->GetString(i))) users->DeleteString(users->GetString(i), false);
      else ++i;
    }
  }
}

// GUIDs that match no group are left out, so the list can be shorter than the stored references.
// Each entry carries its group as the attached object.
void TGClass_UserRestrictions::GetUserGroupNames(TStringList& AList) const {
  AList.Clear();
  const TGClass_UsersAndGroups* all = UsersAndGroupsInstance();
  const TGClass_StringList* refs = UserGroupRefs();
  if (!all || !all->UserGroups() || !refs) return;
  for (qsizetype i = 0; i < refs->Count(); ++i)
    if (TGClass_UserGroup* g = all->UserGroups()->GroupByGUID(refs->GetString(i)))
      AList.AddObject(g->GetUserClassName(), g);
}

void TGClass_UserRestrictions::GetSingleUserNames(TStringList& AList) const {
  AList.Clear();
  const TGClass_UsersAndGroups* all = UsersAndGroupsInstance();
  const TGClass_StringList* refs = SingleUserRefs();
  if (!all || !all->Users() || !refs) return;
  for (qsizetype i = 0; i < refs->Count(); ++i)
    if (TGClass_User* u = all->Users()->UserByGUID(refs->GetString(i))) AList.AddObject(u->GetUserClassName(), u);
}

// Empty while restrictions are switched off, even if groups are still stored.
QString TGClass_UserRestrictions::GetUserGroupNamesCommaSeparated() const {
  if (!RestrictionsEnabled()) return {};
  TStringList names;
  GetUserGroupNames(names);
  return names.CommaText();
}

// Does not look at RestrictionsEnabled; the two wrappers below do that first. Without the
// program-wide users and groups the answer is no.
bool TGClass_UserRestrictions::GetUserAllowed(const QString& AUser, TLoginType ALoginType) const {
  const TGClass_UsersAndGroups* all = UsersAndGroupsInstance();
  if (!all || !all->Users() || !all->UserGroups()) return false;
  // The GUID is resolved again for each comparison, so a reference whose UserRefOK is still true
  // although its user has gone does not match.
  auto matches = [&](const QString& guid) {
    const TGClass_User* u = all->Users()->UserByGUID(guid);
    return u && SameText(u->Login(ALoginType), AUser);
  };
  if (const TGClass_StringList* groups = UserGroupRefs())
    for (qsizetype i = 0; i < groups->Count(); ++i) {
      TGClass_UserGroup* g = all->UserGroups()->GroupByGUID(groups->GetString(i));
      if (!g) return false;
      if (TGClass_UserList* list = g->UserList())
        for (TGClass_UserRef* ref : list->Refs())
          if (ref->UserRefOK && matches(ref->GUID())) return true;
    }
  if (const TGClass_StringList* users = SingleUserRefs())
    for (qsizetype i = 0; i < users->Count(); ++i)
      if (matches(users->GetString(i))) return true;
  return false;
}

// With restrictions off the answer is yes before any lookup, so it does not depend on the users
// and groups being loaded.
bool TGClass_UserRestrictions::GetCurrentUserAllowed() const {
  return !RestrictionsEnabled() || GetUserAllowed(CurrentAccountName(), nt_DesktopLogin);
}

bool TGClass_UserRestrictions::GetWebUserAllowed(const QString& AUserName) const {
  return !RestrictionsEnabled() || GetUserAllowed(AUserName, nt_WebLogin);
}
