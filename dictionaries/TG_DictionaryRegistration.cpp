/*
 * Keeps the register of known dictionaries and the list of those loaded into memory, both under
 * one process-wide root object. Registration items are persistent and say how a dictionary is
 * named, delimited and stored; the loaded dictionaries hang below the same root as runtime data
 * and are found by descriptor, ignoring case. LoadDictionaryRegistration fills the root first,
 * then LoadStreamDictionary reads single dictionaries from the system library folder and lays the
 * item's settings over what the file says. File names are built from descriptors through
 * DictionaryFileInFolder, whose empty result means that there is no such file. Hooks supply the
 * folder and the EPSG knowledge, and a process state reset clears root, hooks and endings
 * together.
 */
#include "dictionaries/TG_DictionaryRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "legacy/Quarlo.LegacyDictionaries.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.RegisteredChild.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "base/Quarlo.Progress.h"

namespace {

inline constexpr quint16 kMsgEPSGInvalid = 10563;
inline constexpr quint16 kMsgConfirmation = 1732;
inline constexpr quint16 kMsgRegistration = 5531;
inline constexpr quint16 kMsgDoubleClickHint = 3256;
inline constexpr quint16 kMsgCopyDictionary = 1976;
inline constexpr quint16 kMsgLinkedInformation = 10548;
// The class of the row condition of a database dictionary (the query layer's where-tree).
inline constexpr quint16 kGQWhereClassID = 412;

// Saving and loading both append this name to a folder, so the two stay in step through this one
// constant.
const QString kRegistrationFile = QStringLiteral("DICREG.SYS");
const QString kDictionaryExtension = QStringLiteral(".QSD");

// Each hook may be empty: without Folder the configuration names the folder, and without IsEPSG or
// EPSGCodes no dictionary is checked against the EPSG codes.
struct THooks {
  std::function<QString()> Folder;
  std::function<bool(const QString&)> IsEPSG;
  std::function<QList<qint32>()> EPSGCodes;
};
// A function-local static is built at its first use, so the hooks can be set from other static
// initialisers whatever their order. Root and Endings follow the same pattern.
THooks& Hooks() {
  static THooks hooks;
  return hooks;
}

TQuarloPtr<TGClass_DictionaryRegistration>& Root() {
  static TQuarloPtr<TGClass_DictionaryRegistration> root;
  return root;
}

struct TRussianEndings {
  QString ByType[5];
  QString SoftMasculine;
};
TRussianEndings& Endings() {
  static TRussianEndings endings;
  return endings;
}

const bool kReset = RegisterProcessStateReset("objecttypes/TG_DictionaryRegistration", [] {
  // The root goes first, so the dictionaries are destroyed while the hooks are still in place.
  Root().reset();
  Hooks() = THooks();
  Endings() = TRussianEndings();
});

// An empty folder stays empty; with a slash added it would name the root of the file system.
QString WithDelimiter(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
  return folder;
}

// Writes bytes through a temporary file renamed into place; the old file stays on failure.
void WriteFileAtomically(const QString& AFileName, const QByteArray& ABytes) {
  WriteWholeFile(AFileName, ABytes, {QX_StreamUnableToOpenFile});
}

// The object is written to memory in full before the file is touched, so an error while
// serialising leaves the file on disk as it was.
void WriteClassStreamFile(TG_Quarlo& AObject, const QString& AFileName) {
  TQuarloStream s;
  AObject.SaveQuarloClassToStream(s);
  s.SaveToFile(AFileName);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Helpers

bool IsValidDictionaryFileDescriptor(const QString& Descriptor) {
  // One to eight characters from a small set. No dot, slash or backslash matches, so a descriptor
  // cannot bring along an extension or a folder of its own.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_$%]{1,8}$"));
  return pattern.match(Descriptor).hasMatch();
}

QString DictionaryFileInFolder(const QString& Folder, const QString& Descriptor, const QString& Extension) {
  // An empty folder, a descriptor of the wrong form and a path refused by ResolvePathInside all
  // give the same empty string. Callers have to test for it before they use the name, since
  // nothing is thrown.
  if (Folder.isEmpty() || !IsValidDictionaryFileDescriptor(Descriptor)) return {};
  try {
    return ResolvePathInside(Folder, Descriptor + Extension);
  } catch (const EQuarloError&) {
    return {};
  }
}

void SetDictionarySystemFolderHook(std::function<QString()> Hook) { Hooks().Folder = std::move(Hook); }
QString DictionarySystemFolder() {
  // An installed hook has priority over the configuration, even when it returns an empty folder.
  // With neither of them the result is empty, and the file functions then find no file.
  if (Hooks().Folder) return WithDelimiter(Hooks().Folder());
  if (TGClass_QuarloConfig* config = QuarloConfig())
    if (TGClass_QuarloConfigSystem* system = config->ConfigSystem()) return WithDelimiter(system->SyslibFolder);
  return {};
}
void SetDictionaryIsEPSGHook(std::function<bool(const QString&)> Hook) { Hooks().IsEPSG = std::move(Hook); }
void SetEPSGCodesHook(std::function<QList<qint32>()> Hook) { Hooks().EPSGCodes = std::move(Hook); }

// Loads the sign and symbol libraries a dictionary needs: first those of its default standard,
// then those of every language its codes use. Either registry may be absent and is then passed
// over. Without translation types there are no table names, so nothing is loaded.
void LoadDictionaryLibraries(const TGClass_Dictionary& ADictionary) {
  const TGClass_TranslationTypes* standards = TranslationTypesInstance();
  if (!standards) return;
  TSGN_SgnReg* signs = SignRegistry();
  TSGN_SymReg* symbols = SymbolRegistry();
  const TGClass_DictionaryDescription* description = ADictionary.Description();
  // A dictionary without a description is treated as having standard 0.
  const qint32 standard = description ? qint32(description->DefaultStandard()) : 0;
  if (signs) signs->LoadSignLib(standards->GetSignTable(standard), false);
  // The symbol library of the standard is loaded only if the dictionary has symbols for it; the
  // libraries of the languages below are requested without that test.
  if (symbols && ADictionary.HasSymbol(standard)) symbols->LoadSymbolLib(standards->GetSymbTable(standard), false);
  if (!ADictionary.Codes()) return;
  for (const qint32 language : ADictionary.Codes()->Languages()) {
    if (signs) signs->LoadSignLib(standards->GetSignTable(language), true);
    if (symbols) symbols->LoadSymbolLib(standards->GetSymbTable(language), true);
  }
}

void TGClass_DRI_DBOption::InitProperties() {
  TG_Quarlo::InitProperties();
  // The row condition (child 1): its class belongs to the query layer and is declared
  // through the class registry.
  InitRegisteredQuarloClass(*this, kGQWhereClassID, 1);
  InitDeclaredProperties();
}

// ---------------------------------------------------------------------------------------
// The local part of an item and its link information

QString TGClass_DRIL_LinkInfo::GetURL(const QString& ADicDesc, const QString& ACode) const {
  // Codes may contain characters with a meaning in a query string. Encoding each value alone keeps
  // them inside it: the code "a&b" is sent as "a%26b". The encoded bytes are plain ASCII, so the
  // Latin-1 conversion loses nothing.
  auto value = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  return LinkInfoBaseURL() + QStringLiteral("DictionaryItemInfo?Dictionary=") + value(ADicDesc) +
         QStringLiteral("&Code=") + value(ACode);
}

QString TGClass_DRIL_LinkInfo::GetUserClassName() { return ResStr(kMsgLinkedInformation); }

TSTMIdf TGClass_DictionaryRegistrationItemLocal::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-DicRegItemLocal");
}

// The name strings exist from here until FreeRuntime, which releases them before the base class
// cleans up. The methods that use them still test for null.
void TGClass_DictionaryRegistrationItemLocal::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDisplayName_LocalizeStrings = TGClass_LocalizeStrings::CreateRuntime(this);
}

void TGClass_DictionaryRegistrationItemLocal::FreeRuntime() {
  FDisplayName_LocalizeStrings.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DictionaryRegistrationItemLocal::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_DictionaryRegistrationItemLocal>(Source))
    if (FDisplayName_LocalizeStrings && s->FDisplayName_LocalizeStrings)
      FDisplayName_LocalizeStrings->AssignClass(s->FDisplayName_LocalizeStrings.get());
}

QString TGClass_DictionaryRegistrationItemLocal::GetUserClassName() {
  return FDisplayName_LocalizeStrings ? FDisplayName_LocalizeStrings->GetUIString(gstr_automatic) : QString();
}

// ---------------------------------------------------------------------------------------
// Registration items

QString TGClass_DictionaryRegistrationItem::DisplayNameCLDefault() const {
  // An empty string list counts like a missing one, so an item with only a plain DisplayName still
  // shows a name.
  if (TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings(); names && names->Count() > 0)
    return names->GetUIString(gstr_automatic);
  return DisplayName();
}

QString TGClass_DictionaryRegistrationItem::DisplayNameIPLocalized() const {
  if (TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings(); names && names->Count() > 0)
    return names->BuildIPString(gstr_automatic, DisplayNameCLDefault());
  return DisplayNameCLDefault();
}

void TGClass_DictionaryRegistrationItem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // A database dictionary starts as not loaded; CanUseDictionary refuses it until
  // Dic_DatabaseSuccLoad is set.
  Dic_DatabaseSuccLoad = false;
  Dic_DatabaseLoadError.clear();
  Dic_DatabaseName.clear();
  Dic_UGLConfigDescriptor.clear();
  FDictionaryRegistrationItemLocal = TGClass_DictionaryRegistrationItemLocal::CreateRuntime(this);
}

void TGClass_DictionaryRegistrationItem::FreeRuntime() {
  FDictionaryRegistrationItemLocal.reset();
  TG_Quarlo::FreeRuntime();
}

// The local part lies in a file named after the descriptor, and the descriptor is known only once
// the item itself has been read.
void TGClass_DictionaryRegistrationItem::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  AddDRIL();
}

// Fills the local part from its file, if there is one, and then sets its names from the item. The
// order matters: names stored in the file are replaced, so the local part shows the same names as
// the registration. It may be called again after the descriptor or the names change.
void TGClass_DictionaryRegistrationItem::AddDRIL() {
  TGClass_DictionaryRegistrationItemLocal* local = FDictionaryRegistrationItemLocal.get();
  if (!local) return;
  // The descriptor names a file only as the registration's other files do: a valid
  // descriptor, resolved inside the system library folder.
  const QString folder = DictionarySystemFolder();
  const QString file = DictionaryFileInFolder(folder, Descriptor(), QString::fromLatin1(DictionaryLocalPartExtension));
  if (!file.isEmpty() && QFileInfo(file).isFile()) local->LoadQuarloClassFromFile(file, true);
  TGClass_LocalizeStrings* names = local->DisplayName_LocalizeStrings();
  TGClass_LocalizeStrings* own = DisplayName_LocalizeStrings();
  if (!names) return;
  // Without localised names the plain display name is entered as the English text, and texts left
  // from the file are removed first.
  if (!own || own->Count() == 0) {
    names->ClearContent();
    names->SetString(gstr_english, DisplayName());
  } else {
    names->AssignClass(own);
  }
}

void TGClass_DictionaryRegistrationItem::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Seeds the localised names from the plain name, but leaves existing entries alone.
  if (names && names->Count() == 0 && !DisplayName().isEmpty())
    names->SetString(gstr_automatic, DisplayName());
}

void TGClass_DictionaryRegistrationItem::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_DictionaryRegistrationItem>(Source)) {
    Dic_DatabaseSuccLoad = s->Dic_DatabaseSuccLoad;
    Dic_DatabaseLoadError = s->Dic_DatabaseLoadError;
    Dic_DatabaseName = s->Dic_DatabaseName;
    Dic_UGLConfigDescriptor = s->Dic_UGLConfigDescriptor;
    // The local part is copied by content, so each item keeps its own object.
    if (FDictionaryRegistrationItemLocal && s->FDictionaryRegistrationItemLocal)
      FDictionaryRegistrationItemLocal->AssignClass(s->FDictionaryRegistrationItemLocal.get());
  }
}

void TGClass_DictionaryRegistrationItem::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Descriptor") << QStringLiteral("DisplayName_LocalizeStrings");
}

// Items are ordered by the name the user sees, not by descriptor.
TVariant TGClass_DictionaryRegistrationItem::GetSortValue() { return TVariant(DisplayNameCLDefault()); }

TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistrationItems::Item(int Index) const {
  return ItemAs<TGClass_DictionaryRegistrationItem>(this, Index);
}

void TGClass_DictionaryRegistrationItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1033);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = kMsgDoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}

QString TGClass_DictionaryRegistrationItems::GetUserClassName() { return ResStr(kMsgRegistration); }

// The decision lies with the registration that owns this list. A list without such a parent lets
// its items go.
bool TGClass_DictionaryRegistrationItems::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  if (auto* owner = ParentAs<TGClass_DictionaryRegistration>(this))
    return owner->CanDeleteCollectionItem(Item, MessageText);
  return true;
}

void TGClass_DictionaryRegistrationItems::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  if (auto* owner = ParentAs<TGClass_DictionaryRegistration>(this))
    owner->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

TGClass_Dictionary* TGClass_LoadedDictionaries::Dictionary(int Index) const {
  return ItemAs<TGClass_Dictionary>(this, Index);
}

// ---------------------------------------------------------------------------------------
// The registration: persistent-class operations

TSTMIdf TGClass_DictionaryRegistration::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2051;
  return SharedStmIdf(u"Quarlo20-DICREG");
}

void TGClass_DictionaryRegistration::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  // The version is read ahead to choose the reader, then the stream is rewound because both
  // readers start from the beginning.
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  if (version.VHi > 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // The earlier form: one legacy registry object with a record per dictionary, read with
  // 8-bit texts; the items are replaced only once it was read whole.
  std::unique_ptr<TSObject> legacy;
  {
    // The 8-bit text mode ends with this block, so it covers the legacy objects and nothing that
    // is read later.
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(S);
  }
  const auto* registry = dynamic_cast<const TWBO_DicReg*>(legacy.get());
  if (!registry) RaiseStreamReadError();
  TGClass_DictionaryRegistrationItems* items = RegistrationItems();
  items->FreeAll();
  const TColl* types = registry->WBO_DicTypes.get();
  // A registry without a type list leaves the items empty, and entries of another class are
  // skipped.
  for (int i = 0; types && i < types->Count(); ++i) {
    const auto* type = types->AtAs<TWBO_DicType>(i);
    if (!type) continue;
    TGClass_DictionaryRegistrationItem* item = AddRegistrationItem(
        type->Descriptor, type->DisplayName, type->Dic_Char, quint32(type->DicOptions), type->Dic_DefLng);
    // The database fields are no parameters of AddRegistrationItem and are set afterwards one by
    // one.
    item->SetIsDatabaseDictionary(type->Dic_ExtWB);
    item->SetDatabaseSource(type->Dic_ExtTab);
    item->SetDatabaseFieldCode(type->Dic_ExtTabCode);
    item->SetDatabaseFieldLong(type->Dic_ExtTabLong);
    item->SetDatabaseFieldNorm(type->Dic_ExtTabNorm);
  }
}

// The loaded dictionaries are created as runtime data, apart from the registered items, and are
// released in FreeRuntime. Look-ups made outside that span find no list.
void TGClass_DictionaryRegistration::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLoadedDictionaries = TGClass_LoadedDictionaries::CreateRuntime(this);
}

void TGClass_DictionaryRegistration::FreeRuntime() {
  FLoadedDictionaries.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DictionaryRegistration::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("RegistrationItems");
}

bool TGClass_DictionaryRegistration::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  auto* item = QuarloDynCast<TGClass_DictionaryRegistrationItem>(Item);
  // The callback is optional; when it is not installed, use in a measurement description does not
  // block the deletion.
  if (item && OnGLOBAL_MeasurementDescription_DictionaryUsed && OnGLOBAL_MeasurementDescription_DictionaryUsed(item)) {
    MessageText += ResStr(QX_DicRegItemCannotBeDeleted);
    return false;
  }
  return TG_Quarlo::CanDeleteCollectionItem(Item, MessageText);
}

// Removes a registered dictionary completely: entry, file and loaded copy. When it returns early,
// because the item is not in this list or no system folder is known, ItemRemoved stays as it was
// and nothing has been changed.
void TGClass_DictionaryRegistration::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  auto* item = QuarloDynCast<TGClass_DictionaryRegistrationItem>(Item);
  TGClass_DictionaryRegistrationItems* items = RegistrationItems();
  if (!item || !items || items->IndexOf(item) < 0) return;
  const QString folder = DictionarySystemFolder();
  if (folder.isEmpty()) return;
  // The registration is written without the item first; only when that succeeded is the
  // dictionary file removed, so a failed write never leaves a registered dictionary without
  // its file.
  const int index = items->IndexOf(item);
  // The item is only taken out of the list here, not destroyed: it is needed to restore the list
  // after a failed save, and its descriptor is used below.
  items->AtDelete(index);
  try {
    SaveDictionaryRegistration(folder);
  } catch (...) {
    // Back to the same index, so a failed save leaves the order as it was; the caller still gets
    // the exception.
    items->AtInsert(index, item);
    throw;
  }
  const QString file = DictionaryFileInFolder(folder, item->Descriptor(), kDictionaryExtension);
  if (!file.isEmpty() && QFileInfo(file).isFile()) QFile::remove(file);  // a failure is ignored
  // The descriptor belongs to the item, so the dictionary has to be unloaded before the item is
  // freed.
  UnLoadDictionary(item->Descriptor());
  item->Free();
  // Tells the caller that the item no longer exists and must not be removed or freed a second
  // time.
  ItemRemoved = true;
}

// ---------------------------------------------------------------------------------------
// Registration items

TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::GetRegistrationItemByDescriptor(
    const QString& Descriptor) const {
  // Case is ignored and the first match wins. Nothing here prevents two items with the same
  // descriptor, so a later one would stay hidden.
  for (TGClass_DictionaryRegistrationItem* item : ItemsOf<TGClass_DictionaryRegistrationItem>(RegistrationItems()))
    if (SameText(item->Descriptor(), Descriptor)) return item;
  return nullptr;
}

TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::GetRegistrationItemByDisplayName(
    const QString& DisplayName) const {
  for (TGClass_DictionaryRegistrationItem* item : ItemsOf<TGClass_DictionaryRegistrationItem>(RegistrationItems()))
    if (AnsiSameText(item->DisplayName(), DisplayName)) return item;
  return nullptr;
}

// Appends an item without looking for one that already has this descriptor; a caller that must not
// create duplicates has to search first.
TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::AddRegistrationItem(
    const QString& Descriptor, const QString& DisplayName, const QString& Delimiters, quint32 Options,
    quint16 AClassLanguage, const QString& UGLConfigDescriptor) {
  auto* item = AddItemOf<TGClass_DictionaryRegistrationItem>(RegistrationItems());
  item->SetDescriptor(Descriptor);
  // Cleared so that exactly the given name remains, whatever the new item came with.
  item->DisplayName_LocalizeStrings()->ClearContent();
  item->DisplayName_LocalizeStrings()->SetString(gstr_automatic, DisplayName);
  item->SetOptions(Options);
  item->SetDefaultStandard(AClassLanguage);
  item->SetDelimiters(Delimiters);
  item->Dic_UGLConfigDescriptor = UGLConfigDescriptor;
  // Comes last because it reads the descriptor to find the local file and copies the names set
  // above.
  item->AddDRIL();
  return item;
}

TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::AddRegistrationItem(
    const QString& Descriptor, const QString& Delimiters, quint32 Options, quint16 AClassLanguage,
    const TGClass_LocalizeStrings& ANamelocalize, const QString& UGLConfigDescriptor) {
  auto* item = AddItemOf<TGClass_DictionaryRegistrationItem>(RegistrationItems());
  item->SetDescriptor(Descriptor);
  // AssignClass takes a pointer to non-const, hence the cast; the passed strings are meant as a
  // source only.
  item->DisplayName_LocalizeStrings()->AssignClass(const_cast<TGClass_LocalizeStrings*>(&ANamelocalize));
  item->SetOptions(Options);
  item->SetDefaultStandard(AClassLanguage);
  item->SetDelimiters(Delimiters);
  item->Dic_UGLConfigDescriptor = UGLConfigDescriptor;
  item->AddDRIL();
  return item;
}

// Copies a changed item over the registered one with the same descriptor. An unknown descriptor
// adds nothing, and the registered item itself is not assigned to itself.
void TGClass_DictionaryRegistration::UpdateObjectRegistrationItem(TGClass_DictionaryRegistrationItem* RegistrationItem) {
  if (!RegistrationItem) return;
  if (TGClass_DictionaryRegistrationItem* own = GetRegistrationItemByDescriptor(RegistrationItem->Descriptor());
      own && own != RegistrationItem)
    own->AssignClass(RegistrationItem);
}

void TGClass_DictionaryRegistration::RemoveRegistrationItemByDescriptor(const QString& Descriptor) {
  if (TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    RegistrationItems()->FreeI(item);
}

QString TGClass_DictionaryRegistration::GetDictionaryName(const QString& Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item ? item->DisplayNameCLDefault() : QString();
}

QString TGClass_DictionaryRegistration::GetDictionaryNameIPLocalized(const QString& Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item ? item->DisplayNameIPLocalized() : QString();
}

void TGClass_DictionaryRegistration::GetDictionaryNameDescList(TStringList& List) const {
  for (TGClass_DictionaryRegistrationItem* item : ItemsOf<TGClass_DictionaryRegistrationItem>(RegistrationItems()))
    List.AddObject(item->UserClassNameWithDesc(1), item);
}

bool TGClass_DictionaryRegistration::IsSEP3Dictionary(const QString& Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item && item->IsSEP3();
}

bool TGClass_DictionaryRegistration::IsKA4Dictionary(const QString& Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item && item->IsKA4();
}

QString TGClass_DictionaryRegistration::DatabaseLoadError(const QString& Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item ? item->Dic_DatabaseLoadError : QString();
}

QString TGClass_DictionaryRegistration::GetDictionary_ReloadTableStructureName(
    const QString& ADictionaryDescriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADictionaryDescriptor);
  return item && item->DRI_DBOption() ? item->DRI_DBOption()->ReloadTableStructureName() : QString();
}

// Being loaded is the first condition. A registered stream or XML dictionary is then usable; a
// database dictionary also needs a successful load of its data. One without a registration item
// counts only if its description marks it as in-memory.
bool TGClass_DictionaryRegistration::CanUseDictionary(const QString& Descriptor) const {
  const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Descriptor);
  if (!dictionary) return false;
  if (const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    return !item->IsDatabaseDictionary() || item->Dic_DatabaseSuccLoad;
  return dictionary->Description() && dictionary->Description()->IsInMem();
}

// Moves the descriptors whose source is among the wanted types from the first list to the second,
// keeping their order. When the second list is null they are simply dropped.
void TGClass_DictionaryRegistration::DetectDictionaries(QStringList& ADictionariesList, quint32 DictionarySourceTypes,
                                                        QStringList* ADetectedDictionariesList) const {
  for (int i = 0; i < ADictionariesList.size();) {
    const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADictionariesList[i]);
    quint32 kind = 0;
    // The database test comes first, so a database dictionary counts as such even if its XML flag
    // is set. An unregistered descriptor keeps kind 0, matches no mask and stays in the list.
    if (item)
      kind = item->IsDatabaseDictionary() ? DictionarySourceDatabase
                                          : (item->ClassXMLFormat() ? DictionarySourceXML : DictionarySourceStream);
    if (kind & DictionarySourceTypes) {
      const QString taken = ADictionariesList.takeAt(i);
      if (ADetectedDictionariesList) ADetectedDictionariesList->append(taken);
    } else {
      // The index moves on only when nothing was taken: takeAt pulls the next descriptor into the
      // same position. With A and B both matching, B is examined at index 0 as well.
      ++i;
    }
  }
}

void TGClass_DictionaryRegistration::SortRegistrationItems() {
  if (RegistrationItems()) RegistrationItems()->SortUp(true);
}

void TGClass_DictionaryRegistration::SaveDictionaryRegistration(const QString& DestinationFolder) {
  // The runtime dictionaries are taken out for the time of writing, so they do not reach the file,
  // and are put back afterwards.
  RemoveRuntimeDictionaries();
  WriteClassStreamFile(*this, WithDelimiter(DestinationFolder) + kRegistrationFile);
  AddRuntimeDictionaries();
}

// Brings the listed dictionaries from another registration into this one, both the files and the
// items. A descriptor that is not registered at the source still has its file copied but gets no
// item here.
void TGClass_DictionaryRegistration::CopyDictionariesByList(const QStringList& DList,
                                                            TGClass_DictionaryRegistration* SourceDICREG,
                                                            const QString& SourceFolder,
                                                            const QString& DestinationFolder) {
  if (!SourceDICREG) return;
  if (GAction) GAction->Start(kMsgCopyDictionary, qint32(DList.size()) + 1);
  // The destructor ends the progress display on every way out of the method, including an
  // exception from copying.
  struct TStop {
    ~TStop() {
      if (GAction) GAction->Stop();
    }
  } stop;
  for (const QString& descriptor : DList) {
    if (GAction) GAction->SetActionTxtInc(descriptor);
    const QString source = DictionaryFileInFolder(SourceFolder, descriptor, kDictionaryExtension);
    const QString target = DictionaryFileInFolder(DestinationFolder, descriptor, kDictionaryExtension);
    if (source.isEmpty() || target.isEmpty()) continue;  // a descriptor that cannot name a file
    // The target is kept only if it is strictly newer than the source; with equal times the source
    // is copied over it.
    if (QFileInfo(source).isFile() &&
        !(QFileInfo(target).isFile() && QFileInfo(target).lastModified() > QFileInfo(source).lastModified()))
      CopyFileForced(source, target);
    TGClass_DictionaryRegistrationItem* from = SourceDICREG->GetRegistrationItemByDescriptor(descriptor);
    if (!from) continue;
    TGClass_DictionaryRegistrationItem* own = GetRegistrationItemByDescriptor(descriptor);
    if (!own) own = AddItemOf<TGClass_DictionaryRegistrationItem>(RegistrationItems());
    // These have to be read before AssignClass, which overwrites the item with the source's
    // values. They hold the connection to the local database, which is put back for a database
    // dictionary when the source names a table of its own.
    const QString keptSource = own->DatabaseSource(), keptCode = own->DatabaseFieldCode(),
                  keptLong = own->DatabaseFieldLong(), keptNorm = own->DatabaseFieldNorm();
    own->AssignClass(from);
    if (own->IsDatabaseDictionary() && !from->DatabaseSource().isEmpty()) {
      own->SetDatabaseSource(keptSource);
      own->SetDatabaseFieldCode(keptCode);
      own->SetDatabaseFieldLong(keptLong);
      own->SetDatabaseFieldNorm(keptNorm);
    }
  }
}

// Creates a file for each registered dictionary that has none, or for a single one if a descriptor
// is given. Existing files are left alone, so repeated calls do no harm to their content.
void TGClass_DictionaryRegistration::CreateEmptyFiles(const QString& AFolderName,
                                                      const QString& ASingleDicDescriptor) {
  for (TGClass_DictionaryRegistrationItem* item : ItemsOf<TGClass_DictionaryRegistrationItem>(RegistrationItems())) {
    if (!ASingleDicDescriptor.isEmpty() && !SameText(item->Descriptor(), ASingleDicDescriptor)) continue;
    const QString file = DictionaryFileInFolder(AFolderName, item->Descriptor(), kDictionaryExtension);
    if (file.isEmpty() || QFileInfo::exists(file)) continue;
    // A free-standing object that is released after writing; it does not enter the list of loaded
    // dictionaries.
    auto dictionary = TGClass_Dictionary::CreateRoot();
    dictionary->PrepareEmptyDictionary(item->Descriptor(), item->DisplayNameCLDefault(), item->Delimiters(),
                                       item->Options(), item->DefaultStandard());
    WriteClassStreamFile(*dictionary, file);
  }
}

// ---------------------------------------------------------------------------------------
// Loaded dictionaries

TGClass_Dictionary* TGClass_DictionaryRegistration::GetDictionaryByDescriptor(const QString& Descriptor) const {
  // The list is missing before InitRuntime and after FreeRuntime, and then nothing counts as
  // loaded.
  if (!FLoadedDictionaries) return nullptr;
  for (TGClass_Dictionary* dictionary : ItemsOf<TGClass_Dictionary>(FLoadedDictionaries.get()))
    if (dictionary->Description() && SameText(dictionary->Description()->Descriptor(), Descriptor))
      return dictionary;
  return nullptr;
}

// Returns the dictionary already in memory or reads it from its file. The result nullptr means
// that this descriptor is not one to be read from a file; a file that cannot be read raises an
// error instead. The returned object belongs to the list of loaded dictionaries.
TGClass_Dictionary* TGClass_DictionaryRegistration::LoadStreamDictionary(const QString& Descriptor) {
  if (Descriptor.trimmed().isEmpty()) return nullptr;
  if (TGClass_Dictionary* loaded = GetDictionaryByDescriptor(Descriptor)) return loaded;
  if (Descriptor.startsWith(u'$')) return nullptr;  // in-memory dictionaries only
  TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  if (item && item->IsDatabaseDictionary()) return nullptr;  // the database layer builds those
  const QString folder = DictionarySystemFolder();
  const QString file = DictionaryFileInFolder(folder, Descriptor, kDictionaryExtension);
  if (file.isEmpty()) return nullptr;  // a descriptor that cannot name a file inside the folder

  TGClass_LoadedDictionaries* loaded = LoadedDictionaries();
  // The dictionary joins the list before it is read. Each failure below therefore has to take it
  // out again, or look-ups would find one that is half filled.
  auto* dictionary = AddItemOf<TGClass_Dictionary>(loaded);
  try {
    if (item && item->ClassXMLFormat()) {
      try {
        LoadFromClassXMLFile(*dictionary, file);
      } catch (const std::exception&) {
        // A registration may say XML while the file still has the other form, so the general
        // reader gets a second try. If that fails too, its error is the one reported.
        dictionary->LoadQuarloClassFromFile(file, false);
      }
    } else {
      dictionary->LoadQuarloClassFromFile(file, false);
    }
    TGClass_DictionaryDescription* description = dictionary->Description();
    // The requested descriptor replaces the one stored in the file. If the two differed, later
    // look-ups would miss this dictionary and load it once more.
    description->SetDescriptor(Descriptor);
    if (item) {
      // Name and options of the registration override those in the file, so changing an item takes
      // effect without rewriting the dictionary. The delimiters are taken over only for items with
      // Dic_UGLDict.
      description->SetDisplayName(item->DisplayNameCLDefault());
      description->SetSystemOptions(item->Options());
      if (item->Dic_UGLDict()) description->SetDelimiters(item->Delimiters());
    }
    // Still inside the try block: a library that fails to load with an exception discards the
    // dictionary as well.
    LoadDictionaryLibraries(*dictionary);
  } catch (const std::exception& e) {
    loaded->FreeI(dictionary);
    ReRaiseWithDetailRes(e, 2, QX_DicRegDictionaryNotLoaded, {Descriptor}, EC_IOError);
  }
  // Done outside the try block, with the dictionary already complete: an error from this check is
  // passed on as it is and the dictionary stays loaded.
  if (Hooks().IsEPSG && Hooks().IsEPSG(Descriptor)) CheckEPSGDictionaryCodes(*dictionary, folder);
  return dictionary;
}

// Frees the dictionary at once. Pointers to it or its codes held elsewhere, such as the
// FieldDictionary of a parse helper, are invalid afterwards, so walks have to be finished first.
void TGClass_DictionaryRegistration::UnLoadDictionary(const QString& Descriptor) {
  if (TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Descriptor)) LoadedDictionaries()->FreeI(dictionary);
}

void TGClass_DictionaryRegistration::UnLoadDatabaseDictionaries() {
  // Goes through the registration items rather than the loaded list, because unloading removes
  // entries from the latter.
  for (TGClass_DictionaryRegistrationItem* item : ItemsOf<TGClass_DictionaryRegistrationItem>(RegistrationItems()))
    if (item->IsDatabaseDictionary()) UnLoadDictionary(item->Descriptor());
}

void TGClass_DictionaryRegistration::FindLoadedDBDictionaries(const QString& ATableName,
                                                              QStringList& AResultList) const {
  for (TGClass_Dictionary* dictionary : ItemsOf<TGClass_Dictionary>(FLoadedDictionaries.get())) {
    const QString descriptor = dictionary->Description()->Descriptor();
    const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    if (item && item->IsDatabaseDictionary() && SameText(item->DatabaseSource(), ATableName))
      AResultList.append(descriptor);
  }
}

// Writes the loaded copy to the given folder; a dictionary that is not loaded is passed over
// without an error.
void TGClass_DictionaryRegistration::SaveDictionary(const QString& Descriptor, const QString& Folder) {
  TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Descriptor);
  if (!dictionary) return;
  try {
    const QString file = DictionaryFileInFolder(Folder, Descriptor, kDictionaryExtension);
    // Thrown inside the try block on purpose of the flow: the handler below wraps it in the same
    // "not saved" message as a failed write.
    if (file.isEmpty()) throw EQuarloError::CreateResFmt(QX_DicRegBadDescriptor, {Descriptor}, EC_IOError);
    // The form depends on the description of the loaded dictionary, whereas LoadStreamDictionary
    // goes by the registration item.
    if (dictionary->Description()->ClassXMLFormat())
      WriteFileAtomically(file, SaveToClassXMLBytes(*dictionary));
    else
      WriteClassStreamFile(*dictionary, file);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_DicRegDictionaryNotSaved, {dictionary->Description()->DisplayName()}, EC_IOError);
  }
}

// Builds a dictionary in memory from lines of the form code, tab, long text and an optional third
// field. One already loaded under the same descriptor is freed first, so old pointers to it must
// not be used again. With DicItems null the result has a description but no codes added here.
TGClass_Dictionary* TGClass_DictionaryRegistration::CreateInMemDic(const QString& DicDesc, const QString& DicName,
                                                                   quint16 Trc, const QStringList* DicItems) {
  UnLoadDictionary(DicDesc);
  auto* dictionary = AddItemOf<TGClass_Dictionary>(LoadedDictionaries());
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(DicDesc);
  description->SetDisplayName(DicName);
  description->SetDefaultStandard(Trc);
  dictionary->MaxLongLen = 0;
  if (DicItems) {
    TGClass_DictionaryCodes* codes = dictionary->Codes();
    QSet<QString> takenCodes, takenLongs;
    for (const QString& line : *DicItems) {
      QStringList parts;
      // Empty fields are dropped while splitting, so two tabs in a row act like one. Trimming
      // comes after that, which is why a field of blanks can still arrive empty and is tested
      // below.
      for (const QString& part : line.split(u'\t', Qt::SkipEmptyParts)) parts << part.trimmed();
      // The first line with a code wins; the comparison respects case, so "a" and "A" are two
      // codes.
      if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty() || takenCodes.contains(parts[0])) continue;
      QString longText = parts[1];
      // Long texts are made distinct by adding the code: "A, Sand" followed by "B, Sand" gives
      // "Sand" and "Sand [B]".
      if (takenLongs.contains(longText)) longText += QStringLiteral(" [") + parts[0] + u']';
      takenCodes.insert(parts[0]);
      // The text without the addition is remembered, so a third "Sand" with code C is recognised
      // too and becomes "Sand [C]".
      takenLongs.insert(parts[1]);
      codes->CODE_Add(parts[0], longText, parts.size() > 2 ? parts[2] : QString());
      // Measured with the addition: "Sand [B]" counts as 8 characters, not 4.
      dictionary->MaxLongLen = qMax(dictionary->MaxLongLen, qint32(longText.size()));
    }
    // Called once after the last code, so the runtime data is prepared for the full list.
    codes->PrepareRuntimes();
  }
  return dictionary;
}

void TGClass_DictionaryRegistration::UGL_CreateDictionary(int AType, const QString& AFileName, const QString& DDesc,
                                                          const QString& DName, const QString& DDelis,
                                                          quint16 ALanguage) {
  auto dictionary = TGClass_Dictionary::CreateRoot();
  // Type 1 gets neither delimiters nor options, and DDelis is then ignored; the other types use
  // DDelis with a fixed set of options.
  if (AType == 1)
    dictionary->PrepareEmptyDictionary(DDesc, DName, QString(), 0, ALanguage);
  else
    dictionary->PrepareEmptyDictionary(DDesc, DName, DDelis, 560, ALanguage);
  WriteClassStreamFile(*dictionary, AFileName);
  // A copy still in memory would hide the new file, since LoadStreamDictionary returns a loaded
  // dictionary before it looks at the disk.
  UnLoadDictionary(DDesc);
}

// Adjusts loaded dictionaries in memory for the conversion. Nothing is loaded or saved here, so
// dictionaries that are needed must be loaded before the call, and unloading them drops the
// changes.
void TGClass_DictionaryRegistration::SEP3_PrepareDicsForConv() {
  // The two tables are read with the same index: "gw" at position 3 gets graphic type 1. An entry
  // added to one needs its partner in the other, and the loop limit of 8 has to follow.
  static const char* const kCodes[] = {"gwa", "gwg", "sik", "gw", "gwf", "gws", "gwr", "ow"};
  static const quint16 kGraphicTypes[] = {11, 12, 13, 1, 2, 3, 4, 14};
  for (const char* name : {"SGZUSA", "GSAZUSA", "LBZUSA"}) {
    TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(QString::fromLatin1(name));
    if (!dictionary) continue;
    for (int k = 0; k < 8; ++k) {
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(QString::fromLatin1(kCodes[k]), false);
      if (!code) continue;
      code->SetSymbolLogGroup(2);
      TGClass_DictionaryCodeDefs* defs = code->CodeDefs();
      // Comes before DefaultCodeDef is asked for, so that a code without a default definition can
      // be given one.
      defs->CheckDefaultItem();
      if (TGClass_DictionaryCodeDef* def = defs->DefaultCodeDef()) def->Graphic()->SetGraphicType(kGraphicTypes[k]);
    }
  }
  if (TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(QStringLiteral("S3SART")))
    dictionary->Codes()->CODE_DeleteCode(QStringLiteral("c"));
}

void TGClass_DictionaryRegistration::GOTEONLY_GetLanguageList(TGClass_IDList& ALanguageList) const {
  for (TGClass_Dictionary* dictionary : ItemsOf<TGClass_Dictionary>(FLoadedDictionaries.get()))
    for (qint32 language : dictionary->Codes()->Languages()) ALanguageList.AddNotExistingID(quint32(language));
}

// Removes the entries whose code is not a known EPSG number and offers to save the result. The
// loaded dictionary is changed in any case; the answer decides only about the file.
void TGClass_DictionaryRegistration::CheckEPSGDictionaryCodes(TGClass_Dictionary& ADictionary, const QString& Folder) {
  const QList<qint32> known = Hooks().EPSGCodes ? Hooks().EPSGCodes() : QList<qint32>();
  // Without any known code the check could only delete every entry: it is skipped.
  if (known.isEmpty()) return;
  const QSet<qint32> knownSet(known.cbegin(), known.cend());
  TGClass_DictionaryCodes* codes = ADictionary.Codes();
  QStringList removed;
  // Runs backwards because freeing an entry shifts those behind it. Putting each removed code at
  // the front of the list restores the original order for the message.
  for (int k = codes->CodeCount() - 1; k >= 0; --k) {
    TGClass_DictionaryCode* code = codes->CodeAt(k);
    bool ok = false;
    const qint32 number = code->Code().trimmed().toInt(&ok);
    // Text that is not an integer, such as "12a", or a number too large for one fails the
    // conversion and is removed like an unknown number.
    if (ok && knownSet.contains(number)) continue;
    // The code text is saved first; after FreeI the object is gone.
    removed.prepend(code->Code());
    codes->FreeI(code);
  }
  if (removed.isEmpty()) return;
  codes->PrepareRuntimes();
  QString list = removed.join(u',').trimmed();
  // Keeps the question readable when many codes were removed: at most 120 characters are shown,
  // followed by dots.
  if (list.size() > 120) list = list.left(120) + QStringLiteral("...");
  const QString descriptor = ADictionary.Description()->Descriptor();
  // Nobody to ask (no dialog service installed): the corrected dictionary is not saved.
  if (dynamic_cast<TNoDialogs*>(&QuarloDialogs())) return;
  const int answer = MessageDlgDefault(ResStrFmt(kMsgEPSGInvalid, {descriptor, list}), ResStr(kMsgConfirmation),
                                       MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation, -1, -1, pmCenter);
  if (answer == mrYes) SaveDictionary(descriptor, Folder);
}

// ---------------------------------------------------------------------------------------
// Code look-ups

void TGClass_DictionaryRegistration::GetDefaultLongs(const QString& Dictionary, TStringList& List,
                                                     bool AddEmptyEntry) const {
  // If the dictionary is not loaded, the list keeps its former entries and at most gains an empty
  // one; it is cleared only when new texts follow.
  TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Dictionary);
  if (!dictionary) {
    if (AddEmptyEntry) List.Add(QString());
    return;
  }
  List.Clear();
  if (AddEmptyEntry) List.Add(QString());
  TGClass_DictionaryCodes* codes = dictionary->Codes();
  // Each text carries a pointer to its code. The codes belong to the dictionary, so the list must
  // not outlive it being loaded.
  for (int k = 0; k < codes->CodeCount(); ++k)
    if (TGClass_DictionaryCode* code = codes->CodeAt(k)) List.AddObject(code->DefaultLong(), code);
}

QString TGClass_DictionaryRegistration::GetDefaultNormText(const QString& ACode, const QString& DictionaryDesc) const {
  if (ACode.isEmpty()) return {};
  TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  if (!dictionary) return {};
  TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(ACode, false);
  return code ? code->DefaultNormText() : QString();
}

bool TGClass_DictionaryRegistration::CODEIsMeasurementPointCode(const QString& ACode,
                                                                const QString& DictionaryDesc) const {
  TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  // An unloaded dictionary and an unknown code both answer false, so a caller cannot tell them
  // from a code without this option.
  TGClass_DictionaryCode* code = dictionary ? dictionary->Codes()->SEARCH_SearchCode(ACode, false) : nullptr;
  return code && code->SyntaxOptionMeasurementPoint();
}

bool TGClass_DictionaryRegistration::CODEIsWellDesignPoint(const QString& ACode, const QString& DictionaryDesc) const {
  TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  TGClass_DictionaryCode* code = dictionary ? dictionary->Codes()->SEARCH_SearchCode(ACode, false) : nullptr;
  return code && code->SyntaxOptionWellDesignPoint();
}

// ---------------------------------------------------------------------------------------
// The root and the endings

TGClass_DictionaryRegistration* DictionaryRegistrationRoot() { return Root().get(); }

TGClass_DictionaryRegistration* CreateDictionaryRegistrationRoot() {
  // Replaces an existing root, which is destroyed together with its items and loaded dictionaries;
  // pointers into the old one become invalid.
  Root() = TGClass_DictionaryRegistration::CreateRoot();
  return Root().get();
}

void FreeDictionaryRegistrationRoot() { Root().reset(); }

// Reads the registration into the existing root or creates one if there is none. The runtime
// dictionaries are added before sorting, so that they take their place among the others.
void LoadDictionaryRegistration(const QString& Folder) {
  TGClass_DictionaryRegistration* root = Root() ? Root().get() : CreateDictionaryRegistrationRoot();
  root->LoadQuarloClassFromFile(WithDelimiter(Folder) + kRegistrationFile, true);
  root->AddRuntimeDictionaries();
  root->SortRegistrationItems();
  PrepareRussianGrammatik();
}

QString RussianGrammarEnding(TCWB_GrammatikType AType) {
  const int index = int(AType);
  // A type outside 0 to 4 gives an empty ending, as does a call before PrepareRussianGrammatik has
  // filled the table.
  return index >= 0 && index < 5 ? Endings().ByType[index] : QString();
}

QString RussianSoftMasculineEnding() { return Endings().SoftMasculine; }

void PrepareRussianGrammatik() {
  // The index is the grammar type; types 0 and 1 share the same text.
  static const quint16 kByType[5] = {9235, 9235, 9236, 9237, 9238};
  for (int k = 0; k < 5; ++k) Endings().ByType[k] = ResStr(kByType[k]);
  Endings().SoftMasculine = ResStr(9234);
}

// Adds a loaded dictionary that takes its description from the item and gets no codes here;
// filling it is left to the caller. A dictionary already loaded under the descriptor is not
// replaced, and look-ups would go on finding that earlier one, so it has to be unloaded
// beforehand.
TGClass_Dictionary* TGClass_DictionaryRegistration::AddLoadedDictionaryFor(const TGClass_DictionaryRegistrationItem& AItem) {
  auto* dictionary = AddItemOf<TGClass_Dictionary>(LoadedDictionaries());
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(AItem.Descriptor());
  description->SetDisplayName(AItem.DisplayNameCLDefault());
  description->SetOptions(AItem.Options());
  description->SetDefaultStandard(AItem.DefaultStandard());
  description->SetDelimiters(AItem.Delimiters());
  return dictionary;
}
