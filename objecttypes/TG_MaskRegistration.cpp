/*
 * Keeps the registered input masks, the lists that link them to object types, and the masks loaded
 * so far, and picks the mask to use for an object type. A choice runs from the object type's list
 * through the registration items to the mask file, then is remembered per mask type in
 * LastUsedMasks and per object type in FMaskInitRegistry. Loading or saving the registration also
 * takes a snapshot; user rights remove entries from the live collections and bring them back from
 * that snapshot. One system-wide instance lives behind Root(), and the dialog hook must be set
 * before that instance is created.
 */
#include "objecttypes/TG_MaskRegistration.h"

#include <QFileInfo>
#include <utility>

#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_UserRights.h"

namespace {

void NoClipboard(TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

// The order here is the order of the lines GetMaskTypeNamesAsList produces, so moving an entry
// shifts the index of those after it.
constexpr quint16 kMaskTypeNames[] = {2142, 2164, 2656, 2171, 2762, 2155, 2298, 1136, 1980, 1981, 2857};

// Inverse of the line format built in GetMaskNames. The descriptor stands in the last bracket
// pair, so a display name may hold brackets itself: "Clay [old] [CLAY1]" has to give CLAY1.
QString DescriptorOfLine(const QString& ALine) { return ExtractLastBracketed(ALine, u'[', u']'); }

// A static inside a function is built on first use, so the pointer exists however early another
// static initializer asks for it.
TQuarloPtr<TGClass_InputMaskRegistration>& Root() {
  static TQuarloPtr<TGClass_InputMaskRegistration> root;
  return root;
}

const bool kReset = RegisterProcessStateReset("objecttypes/TG_MaskRegistration", [] { Root().reset(); });

}  // namespace

void GetMaskTypeNamesAsList(TStringList& AList) {
  AList.Clear();
  for (quint16 msg : kMaskTypeNames) AList.Add(ResStr(msg));
}

// Splits an old kind number into a base kind and the flag bit 256. With the flag, layer data
// becomes sub-layer data and any other kind becomes primary: 258 is 256 + 2 and gives
// qmaskt_SubLayerData, not primary, while 260 is 256 + 4 and gives qmaskt_GeneralDataWellDesign,
// primary. Unlisted base kinds count as general data, so 256 alone is a primary general-data mask.
void LegacyMaskKind(qint32 AKind, TQuarloMaskType& AMaskType, bool& AIsPrimary) {
  const bool flag = (AKind & 256) != 0;
  switch (AKind & ~256) {
    case 2: AMaskType = qmaskt_LayerData; break;
    case 3: AMaskType = qmaskt_FilterData; break;
    case 4: AMaskType = qmaskt_GeneralDataWellDesign; break;
    case 5: AMaskType = qmaskt_GeneralDataLayerData; break;
    case 6: AMaskType = qmaskt_GridData; break;
    case 7: AMaskType = qmaskt_GraphicAttributes; break;
    case 8: AMaskType = qmaskt_Documents; break;
    case 9: AMaskType = qmaskt_GeneralDataDataSequence; break;
    case 10: AMaskType = qmaskt_GeneralDataPumpTest; break;
    default: AMaskType = qmaskt_GeneralData; break;
  }
  // Set before the early return, so the caller's variable is defined on every path.
  AIsPrimary = false;
  if (!flag) return;
  if (AMaskType == qmaskt_LayerData)
    AMaskType = qmaskt_SubLayerData;
  else
    AIsPrimary = true;
}

// ---------------------------------------------------------------------------------------
// Items and lists

QString TGClass_InputMaskRegistrationItem::DisplayNameCLDefault() const {
  // Falls back to the plain DisplayName both when there is no string table and when the table has
  // no text for the user's language.
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString text = names ? names->GetUIString(UserLanguage) : QString();
  return text.isEmpty() ? DisplayName() : text;
}

QString TGClass_InputMaskRegistrationItem::DisplayNameIPLocalized() {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  return names ? names->BuildIPString(ResourceLanguage(), DisplayName()) : DisplayName();
}

void TGClass_InputMaskRegistrationItem::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Seeds the string table from the plain name only while it is empty, so existing translations
  // are not overwritten.
  if (names && names->Count() == 0 && !DisplayName().isEmpty()) names->SetupNew(DisplayName());
}

// Sorting follows the name in the user's language, so the order can differ from one language to
// another.
TVariant TGClass_InputMaskRegistrationItem::GetSortValue() { return TVariant(DisplayNameCLDefault()); }

// The item does not know its object type. It asks the owning registration, which finds the list
// naming this descriptor and translates that list's descriptor; without such a parent the result
// is -1.
qint32 TGClass_InputMaskRegistrationItem::GetLanguageID() {
  auto* registration = ParentAs<TGClass_InputMaskRegistration>(this);
  return registration ? registration->GetChildClassLanguageID(this) : -1;
}

void TGClass_InputMaskRegistrationItem::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

void TGClass_InputMaskRegistrationItem::TreeViewUI_CreateChildNodes() {
  if (DisplayName_LocalizeStrings()) TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
}

QString TGClass_InputMaskRegistrationItems::GetUserClassName() { return ResStr(4130); }

void TGClass_InputMaskRegistrationItems::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboard(ClipboardInfo);
}

void TGClass_InputMaskRegistrationItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_InputMaskRegistrationItem::StaticClass();
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1024);
  CollectionOptions.OrderImportant = false;
}

void TGClass_InputMaskLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_InputMaskList::StaticClass();
}

// ---------------------------------------------------------------------------------------
// Registration: life cycle and file

void TGClass_InputMaskRegistration::InitRuntime() {
  // The base class is set up first here and torn down last in FreeRuntime, so the members created
  // below live entirely within its runtime.
  TG_Quarlo::InitRuntime();
  FLoadedInputMasks = QuarloPtrCast<TGClass_QuarloCollection>(CreateRuntimeClass(TGClass_QuarloCollection::StaticClass()));
  FMaskInitRegistry = std::make_unique<TStringList>();
}

void TGClass_InputMaskRegistration::FreeRuntime() {
  FLoadedInputMasks.reset();
  FSavedRegistrationItems.reset();
  FSavedMaskLists.reset();
  FMaskInitRegistry.reset();
  TG_Quarlo::FreeRuntime();
}

TSTMIdf TGClass_InputMaskRegistration::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2083;
  return SharedStmIdf(u"Quarlo20-MSKREG");
}

// Reads either stream format and ends with a snapshot, so RestoreRegistration returns to what was
// just loaded.
void TGClass_InputMaskRegistration::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  // The version check has already read from the stream, and both readers below expect to start at
  // the beginning.
  S.SetPosition(0);
  if (version.VHi > 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
  } else {
    std::unique_ptr<TSObject> legacy;
    {
      // The string mode applies to reading the old object only; the inner block ends the scope
      // before any conversion starts.
      TStreamStringModeScope ansi(0);
      legacy = GetSObject(S);
    }
    const auto* registration = dynamic_cast<const TLTO_MaskReg*>(legacy.get());
    // Checked before anything is converted, so a stream holding another class leaves the current
    // items and lists untouched.
    if (!registration) RaiseStreamReadError();
    AssignLegacyRegistration(*registration);
  }
  SaveRegistration();
}

// Replaces the whole content with the old registration. Either old collection may be absent, which
// simply leaves the new one empty, and null entries are skipped.
void TGClass_InputMaskRegistration::AssignLegacyRegistration(const TLTO_MaskReg& ALegacy) {
  RegistrationItems()->FreeAll();
  MaskLists()->FreeAll();
  for (int i = 0; ALegacy.LTP_MaskTypes && i < ALegacy.LTP_MaskTypes->Count(); ++i) {
    auto* m = ALegacy.LTP_MaskTypes->AtAs<TLTO_GenericDes>(i);
    if (!m) continue;
    TQuarloMaskType type = qmaskt_GeneralData;
    bool primary = false;
    LegacyMaskKind(m->LT_Options, type, primary);
    TGClass_InputMaskRegistrationItem* item = AddRegistrationItem(m->Descriptor, m->DisplayName, type, primary);
    // The old format supplies a single name, which becomes the starting text of the translations.
    item->DisplayName_LocalizeStrings()->SetupNew(m->DisplayName);
  }
  for (int i = 0; ALegacy.LTP_MaskList && i < ALegacy.LTP_MaskList->Count(); ++i) {
    auto* l = ALegacy.LTP_MaskList->AtAs<TLTO_MaskList>(i);
    if (!l) continue;
    auto* list = AddItemOf<TGClass_InputMaskList>(MaskLists());
    list->SetDescriptor(l->Gen_Desc);
    for (int k = 0; l->Masken && k < l->Masken->Count(); ++k) list->MaskDescriptors()->AddString((*l->Masken)[k]);
  }
}

// The file name is appended directly, so DestinationFolder must already end with a path delimiter.
// The snapshot is taken after writing, which makes the written state the one that rights are later
// restored to.
void TGClass_InputMaskRegistration::SaveInputMaskRegistration(const QString& DestinationFolder) {
  SaveQuarloClassToFile(DestinationFolder + QLatin1String(InputMaskRegistrationFileName));
  SaveRegistration();
}

// Stores copies, not references, because SetUserRights deletes entries from the live collections
// and later needs the originals.
void TGClass_InputMaskRegistration::SaveRegistration() {
  FSavedRegistrationItems = RegistrationItems()->CreateCopy();
  FSavedMaskLists = MaskLists()->CreateCopy();
}

void TGClass_InputMaskRegistration::RestoreRegistration() {
  // Without a snapshot nothing has been loaded or saved yet, and the live content stays as it is.
  if (FSavedRegistrationItems) RegistrationItems()->AssignClass(FSavedRegistrationItems.get());
  if (FSavedMaskLists) MaskLists()->AssignClass(FSavedMaskLists.get());
}

// ---------------------------------------------------------------------------------------
// Look-ups

TGClass_InputMaskRegistrationItem* TGClass_InputMaskRegistration::GetRegistrationItemByDescriptor(
    const QString& Descriptor) const {
  // Ignores case and returns the first match; the pointer belongs to the collection and ends with
  // the item.
  for (TGClass_InputMaskRegistrationItem* item : ItemsOf<TGClass_InputMaskRegistrationItem>(RegistrationItems()))
    if (SameText(item->Descriptor(), Descriptor)) return item;
  return nullptr;
}

void TGClass_InputMaskRegistration::RemoveRegistrationItemByDescriptor(const QString& Descriptor) {
  if (TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    RegistrationItems()->FreeCollectionItem(item);
}

TGClass_InputMaskRegistrationItem* TGClass_InputMaskRegistration::AddRegistrationItem(const QString& ADescriptor,
                                                                                      const QString& ADisplayName,
                                                                                      TQuarloMaskType AMaskType,
                                                                                      bool AIsPrimary) {
  auto* item = AddItemOf<TGClass_InputMaskRegistrationItem>(RegistrationItems());
  item->SetDescriptor(ADescriptor);
  item->SetDisplayName(ADisplayName);
  item->SetMaskType(AMaskType);
  item->SetIsPrimaryMask(AIsPrimary);
  return item;
}

TGClass_InputMaskList* TGClass_InputMaskRegistration::FindMaskList(const QString& SearchDesc) const {
  for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(MaskLists()))
    if (SameText(list->Descriptor(), SearchDesc)) return list;
  return nullptr;
}

// Searches backwards from a mask to the object type that uses it. A mask named in several lists
// yields the first of them, and one named in none yields an empty string.
QString TGClass_InputMaskRegistration::FindMaskLink(const QString& MaskDescriptor) const {
  for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(MaskLists()))
    if (list->MaskDescriptors()->HasString(MaskDescriptor, true)) return list->Descriptor();
  return {};
}

qint32 TGClass_InputMaskRegistration::FindMaskTranslationID(const QString& MaskDescriptor) const {
  // Without the handler no translation can be looked up, and -1 reports that.
  if (!OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID) return -1;
  return OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID(FindMaskLink(MaskDescriptor));
}

// Serves both registration items and loaded masks, since both are identified by a mask descriptor;
// other children get the base class answer.
qint32 TGClass_InputMaskRegistration::GetChildClassLanguageID(TG_Quarlo* AClass) {
  if (auto* item = QuarloDynCast<TGClass_InputMaskRegistrationItem>(AClass))
    return FindMaskTranslationID(item->Descriptor());
  if (auto* mask = QuarloDynCast<TGClass_Mask>(AClass)) return FindMaskTranslationID(mask->Descriptor());
  return TG_Quarlo::GetChildClassLanguageID(AClass);
}

// ---------------------------------------------------------------------------------------
// Loaded masks

TGClass_Mask* TGClass_InputMaskRegistration::FindLoadQuarloMask(const QString& Descriptor) const {
  // Compares the descriptor exactly, case included, whereas the registration look-up ignores case.
  for (TGClass_Mask* mask : ItemsOf<TGClass_Mask>(FLoadedInputMasks.get()))
    if (mask->Descriptor() == Descriptor) return mask;
  return nullptr;
}

void TGClass_InputMaskRegistration::UnloadQuarloMask(const QString& Descriptor) {
  // Frees the mask itself, so pointers handed out earlier by LoadQuarloMask are invalid
  // afterwards. A descriptor that is not loaded is ignored.
  if (TGClass_Mask* mask = FindLoadQuarloMask(Descriptor)) FLoadedInputMasks->FreeCollectionItem(mask);
}

QString TGClass_InputMaskRegistration::MaskFileName(const QString& Descriptor) const {
  // An unset MaskFolder means the system library folder; a set one is given its trailing delimiter
  // here, so callers may assign it either way.
  const QString folder = MaskFolder.isEmpty() ? SystemLibraryFolder() : IncludeTrailingPathDelimiter(MaskFolder);
  return ObjectTypeFileInFolder(folder, Descriptor, QLatin1String(MaskFileExtension));
}

// Returns the already loaded mask if there is one, so repeated calls share a single object owned
// by FLoadedInputMasks. Errors from reading the file are passed on to the caller.
TGClass_Mask* TGClass_InputMaskRegistration::LoadQuarloMask(const QString& Descriptor) {
  if (TGClass_Mask* loaded = FindLoadQuarloMask(Descriptor)) return loaded;
  const QString file = MaskFileName(Descriptor);
  auto* mask = AddItemOf<TGClass_Mask>(FLoadedInputMasks.get());
  try {
    mask->SetDescriptor(Descriptor);
    mask->LoadQuarloClassFromFile(file, true);
    // Set again because the file can bring its own descriptor, and FindLoadQuarloMask must find
    // the mask under the requested one.
    mask->SetDescriptor(Descriptor);
  } catch (...) {
    // Without this removal the half-read mask would stay in the collection, and the next call
    // would return it as loaded.
    FLoadedInputMasks->FreeCollectionItem(mask);
    throw;
  }
  // The registered type takes precedence over the one the mask came with; an unregistered mask
  // keeps its own.
  if (TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    mask->MaskType = item->MaskType();
  return mask;
}

// Despite its name it lets load errors through, and callers that want to carry on catch them. It
// differs from LoadQuarloMask in recording the mask as last used.
TGClass_Mask* TGClass_InputMaskRegistration::TryLoadQuarloMask(TQuarloMaskType MaskType, const QString& Descriptor) {
  TGClass_Mask* mask = LoadQuarloMask(Descriptor);
  // Reached only after a successful load, so a failed attempt leaves the previous choice in place.
  // The range check keeps an unusual type value from indexing outside the array.
  if (quint8(MaskType) < MaskTypeCount) LastUsedMasks[MaskType] = Descriptor;
  return mask;
}

TGClass_Mask* TGClass_InputMaskRegistration::TryLoadGridMask(const QString& GridTableDescriptor) {
  TGClass_InputMaskList* list = FindMaskList(GridTableDescriptor);
  // Only the first mask of the grid's list is considered; a missing or empty list and a failed
  // load all give nullptr.
  if (!list || list->MaskDescriptors()->Count() == 0) return nullptr;
  try {
    return TryLoadQuarloMask(qmaskt_GridData, list->MaskDescriptors()->GetString(0));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// ---------------------------------------------------------------------------------------
// Choice

void TGClass_InputMaskRegistration::GetMaskNames(const QString& SearchDesc, TQuarloMaskType MaskType,
                                                 const QString& InputCategory, TStringList& List) {
  List.BeginUpdate();
  List.Clear();
  if (TGClass_InputMaskList* list = FindMaskList(SearchDesc)) {
    for (qsizetype i = 0; i < list->MaskDescriptors()->Count(); ++i) {
      const QString desc = list->MaskDescriptors()->GetString(i);
      TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(desc);
      if (!item || item->MaskType() != MaskType) continue;
      // The category is known only from the mask itself, so a filter forces each candidate to be
      // loaded; one that cannot be loaded is skipped. LoadQuarloMask is used here so that mere
      // filtering does not alter LastUsedMasks.
      if (!InputCategory.isEmpty()) {
        TGClass_Mask* mask = nullptr;
        try {
          mask = LoadQuarloMask(desc);
        } catch (const std::exception&) {
          continue;
        }
        if (!mask->HasInputCategory(InputCategory)) continue;
      }
      List.Add(item->DisplayNameIPLocalized() + QStringLiteral(" [") + item->Descriptor() + QStringLiteral("]"));
    }
  }
  List.EndUpdate();
}

TGClass_Mask* TGClass_InputMaskRegistration::PrepareSpecificMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                                                 const QString& InputCategory,
                                                                 TSpecificMaskOptions ARequiredMaskOptions) {
  // Tries the candidates in list order and returns the first that has every required option and
  // also loads. With no options set, any mask of the type qualifies.
  TStringList names;
  GetMaskNames(SearchDesc, MaskType, InputCategory, names);
  for (int i = 0; i < names.Count(); ++i) {
    const QString desc = DescriptorOfLine(names[i]);
    TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(desc);
    if (!item) continue;
    // Each option is tested only when requested, so its absence means "either way", not "must not
    // be".
    if ((ARequiredMaskOptions & MaskOptionBit(smo_Primary)) && !item->IsPrimaryMask()) continue;
    if ((ARequiredMaskOptions & MaskOptionBit(smo_MapsModule)) && !item->IsMapsModuleMask()) continue;
    try {
      return TryLoadQuarloMask(MaskType, desc);
    } catch (const std::exception&) {
    }
  }
  return nullptr;
}

qint32 TGClass_InputMaskRegistration::PrimaryMaskFieldDecimals(const QString& SearchDesc, const QString& FieldName) {
  // Goes through the normal selection, so the mask found is loaded and becomes the last used
  // general-data mask.
  TGClass_Mask* mask = PrepareSpecificMask(SearchDesc, qmaskt_GeneralData, QString(), MaskOptionBit(smo_Primary));
  TGClass_MaskItem_Edit* item = mask ? mask->FindItem_Edit(FieldName) : nullptr;
  // Zero covers a missing mask, a missing field and a field that is not validated as a real
  // number, so it does not prove that the field has no decimals.
  if (!item || item->GetValidationType() != VRealV) return 0;
  return item->EditValidFloat()->MaxDecimals();
}

TGClass_Mask* TGClass_InputMaskRegistration::LoadQuarloEditMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                                                TMaskSelectionOptions Options, bool& MskChanged) {
  // Read before any load, because TryLoadQuarloMask overwrites LastUsedMasks and the comparison in
  // take needs the old value.
  const QString previous = quint8(MaskType) < MaskTypeCount ? LastUsedMasks[MaskType] : QString();
  const qint32 editDimension = MaskEditDimension();
  MskChanged = false;
  QString inputCategory, inputCategoryName;
  if (OnGetInputCategory) OnGetInputCategory(this, inputCategory, inputCategoryName);
  TGClass_Mask* result = nullptr;
  // Every successful step ends here. A null mask is ignored, which lets the next step run.
  const auto take = [&](TGClass_Mask* M) {
    if (!M) return;
    result = M;
    // Only ever raises the flag. It stays false when the descriptor is the previous one and the
    // edit dimension has not changed since the call began.
    if (!(SameText(M->Descriptor(), previous) && editDimension == MaskEditDimension())) MskChanged = true;
    // Stores the LastUsedMasks entry rather than M's descriptor, so whatever supplied M must have
    // updated that entry first.
    PutIniMask(SearchDesc, quint8(MaskType) < MaskTypeCount ? LastUsedMasks[MaskType] : QString(), MaskType);
  };
  // 1
  if (MaskType == qmaskt_GeneralData && (Options & MaskOptionBit(mslop_AutoSelectPrimaryMask))) {
    // For general data this comes before the dialog and the remembered choices, so a primary mask
    // wins over both. If none loads, the steps below decide.
    take(PrepareSpecificMask(SearchDesc, MaskType, inputCategory, MaskOptionBit(smo_Primary)));
    if (result) return result;
  }
  // 2
  TStringList names;
  GetMaskNames(SearchDesc, MaskType, inputCategory, names);
  // Duplicates are dropped only in a sorted list, so both settings belong together. Sorting also
  // decides which line names[0] is in the last step.
  names.SetDuplicates(dupIgnore);
  names.SetSorted(true);
  // 3
  if (Options & MaskOptionBit(mslop_ShowDialog)) {
    take(OnSelectInputMask ? OnSelectInputMask(this, names, MaskType, inputCategoryName) : nullptr);
    // A forced dialog reports a change even when the same mask, or none at all, comes back.
    MskChanged = true;
    return result;
  }
  // 4
  for (int i = 0; i < names.Count() && !previous.isEmpty(); ++i)
    if (SameText(DescriptorOfLine(names[i]), previous)) take(FindLoadQuarloMask(DescriptorOfLine(names[i])));
  if (result) return result;
  // 5
  const QString ini = GetIniMask(SearchDesc, MaskType);
  if (!ini.isEmpty()) {
    try {
      for (int i = 0; i < names.Count(); ++i)
        if (SameText(DescriptorOfLine(names[i]), ini)) take(TryLoadQuarloMask(MaskType, DescriptorOfLine(names[i])));
    } catch (const std::exception&) {
    }
    if (result) return result;
  }
  // 6
  if (Options & MaskOptionBit(mslop_AllowDialog)) {
    take(OnSelectInputMask ? OnSelectInputMask(this, names, MaskType, inputCategoryName) : nullptr);
    // Returns even when the dialog gives no mask, so a cancelled choice is not replaced by the
    // automatic one below.
    return result;
  }
  // 7
  if (names.Count() > 0) {
    // Without a dialog a primary mask is preferred, then the first name in sorted order. Only that
    // one name is tried; if it fails to load, the result is nullptr.
    take(PrepareSpecificMask(SearchDesc, MaskType, inputCategory, MaskOptionBit(smo_Primary)));
    if (!result) {
      try {
        take(TryLoadQuarloMask(MaskType, DescriptorOfLine(names[0])));
      } catch (const std::exception&) {
      }
    }
  }
  return result;
}

TGClass_Mask* TGClass_InputMaskRegistration::LoadQuarloEditMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                                                TMaskSelectionOptions MaskSelectionOptions) {
  bool changed = false;
  return LoadQuarloEditMask(SearchDesc, MaskType, MaskSelectionOptions, changed);
}

bool TGClass_InputMaskRegistration::SelectNewQuarloEditMask(const QString& SearchDesc, TQuarloMaskType MaskType,
                                                            bool& MskChanged, bool ForceDialog) {
  // With ForceDialog the dialog step is always taken. Otherwise the previous or remembered mask is
  // accepted silently, and the dialog comes up only when neither fits.
  return LoadQuarloEditMask(SearchDesc, MaskType,
                            MaskOptionBit(ForceDialog ? mslop_ShowDialog : mslop_AllowDialog), MskChanged) != nullptr;
}

QString TGClass_InputMaskRegistration::GetCurrentMaskDisplayName(TQuarloMaskType MaskType) const {
  if (quint8(MaskType) >= MaskTypeCount) return {};
  // Looks only among loaded masks and loads nothing, so an unloaded last mask gives an empty name.
  TGClass_Mask* mask = FindLoadQuarloMask(LastUsedMasks[MaskType]);
  return mask ? mask->Name() : QString();
}

namespace {
QString IniKey(const QString& SearchDesc, TQuarloMaskType MaskType) {
  // Layers and sub-layers share one SearchDesc; the suffix keeps their choices apart. For "SOIL"
  // the keys are "SOIL" and "SOIL_", so both reading and writing must go through this function.
  return MaskType == qmaskt_SubLayerData ? SearchDesc + QLatin1Char('_') : SearchDesc;
}
}  // namespace

QString TGClass_InputMaskRegistration::GetIniMask(const QString& SearchDesc, TQuarloMaskType MaskType) const {
  return FMaskInitRegistry ? FMaskInitRegistry->Values(IniKey(SearchDesc, MaskType)) : QString();
}

void TGClass_InputMaskRegistration::PutIniMask(const QString& SearchDesc, const QString& MaskDesc,
                                               TQuarloMaskType MaskType) {
  // The registry exists only between InitRuntime and FreeRuntime; outside that span the choice is
  // dropped, and GetIniMask answers with an empty string.
  if (FMaskInitRegistry) FMaskInitRegistry->SetValues(IniKey(SearchDesc, MaskType), MaskDesc);
}

// ---------------------------------------------------------------------------------------
// Mask lists

bool TGClass_InputMaskRegistration::InputMaskListHasItem(const QString& AObjecttypeDescriptor,
                                                         const QString& AItemDescriptor) const {
  // The first list with this exact descriptor decides, even if it lacks the mask.
  for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(MaskLists()))
    if (list->Descriptor() == AObjecttypeDescriptor) return list->MaskDescriptors()->HasString(AItemDescriptor, true);
  return false;
}

void TGClass_InputMaskRegistration::AddToMaskLists(const QString& AObjecttypeDescriptor,
                                                   const QString& AItemDescriptor) {
  TGClass_InputMaskList* found = nullptr;
  for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(MaskLists()))
    if (list->Descriptor() == AObjecttypeDescriptor) {
      found = list;
      break;
    }
  // The list is created on the first mask added to an object type, matching DeleteFromMaskLists,
  // which removes it with the last one.
  if (!found) {
    found = AddItemOf<TGClass_InputMaskList>(MaskLists());
    found->SetDescriptor(AObjecttypeDescriptor);
  }
  if (!found->MaskDescriptors()->HasString(AItemDescriptor, true)) found->MaskDescriptors()->AddString(AItemDescriptor);
}

void TGClass_InputMaskRegistration::DeleteFromMaskLists(const QString& AObjecttypeDescriptor,
                                                        const QString& AItemDescriptor) {
  for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(MaskLists())) {
    if (list->Descriptor() != AObjecttypeDescriptor) continue;
    const qsizetype i = list->MaskDescriptors()->IndexOfString(AItemDescriptor, true);
    if (i >= 0) list->MaskDescriptors()->FreeCollectionItem(list->MaskDescriptors()->At(int(i)));
    if (list->MaskDescriptors()->Count() == 0) MaskLists()->FreeCollectionItem(list);
    // The loop must stop here, since the line above may have freed the list and changed the
    // collection being walked.
    return;
  }
}

// Appends copies to AItems, which the caller keeps; what it already held is not cleared. The order
// is that of the registration, and listed masks without a registration item do not appear.
void TGClass_InputMaskRegistration::GetCompareRegistrationItems(const QString& ADescriptor,
                                                                TGClass_InputMaskRegistrationItems* AItems) const {
  TGClass_InputMaskList* list = FindMaskList(ADescriptor);
  if (!list || !AItems) return;
  for (TGClass_InputMaskRegistrationItem* item : ItemsOf<TGClass_InputMaskRegistrationItem>(RegistrationItems()))
    if (list->MaskDescriptors()->HasString(item->Descriptor(), true)) AItems->AddClassCopyToCollection(item);
}

// ---------------------------------------------------------------------------------------
// User rights

void TGClass_InputMaskRegistration::SetUserRights(const TGClass_UserRights* AUserRights, const QString& Selector) {
  // An empty selector starts over from the snapshot; a call with a selector applies its rights on
  // top of the current state. The empty one therefore has to come first, and it restores even when
  // there are no rights to apply.
  if (Selector.isEmpty()) RestoreRegistration();
  if (!AUserRights || AUserRights->Count() == 0) return;
  struct TMaskRight {
    QString Descriptor;
    qint32 Value;
  };
  QList<TMaskRight> rights;
  for (TGClass_UserRight* r : ItemsOf<TGClass_UserRight>(AUserRights)) {
    if (r->Typ() != urt_InputMask || !SameText(r->Sel(), Selector)) continue;
    const QString val = r->Val();
    const qsizetype eq = val.indexOf(QLatin1Char('='));
    // A right reads "descriptor=value", split at the first equals sign: "clay1=0" gives CLAY1 and
    // 0. Entries without the sign, without a descriptor or without a whole number are ignored.
    if (eq < 0) continue;
    const QString desc = val.left(eq).toUpper();
    bool ok = false;
    const qint32 value = val.mid(eq + 1).toInt(&ok);
    if (desc.isEmpty() || !ok) continue;
    rights.append({desc, value});
  }
  for (const TMaskRight& r : rights) {
    // All removals run before all grants, so a descriptor given both 0 and 1 ends up granted.
    // Values other than 0 and 1 have no effect.
    if (r.Value != 0) continue;
    for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(MaskLists())) {
      const qsizetype i = list->MaskDescriptors()->IndexOfString(r.Descriptor, false);
      // A list emptied here stays in place, unlike in DeleteFromMaskLists, because the grants
      // below add only to lists that still exist.
      if (i >= 0) list->MaskDescriptors()->FreeCollectionItem(list->MaskDescriptors()->At(int(i)));
    }
    RemoveRegistrationItemByDescriptor(r.Descriptor);
  }
  for (const TMaskRight& r : rights) {
    if (r.Value != 1) continue;
    // A right granted again (or a mask never taken away) adds nothing twice.
    if (FSavedRegistrationItems && !GetRegistrationItemByDescriptor(r.Descriptor))
      for (TGClass_InputMaskRegistrationItem* saved :
           ItemsOf<TGClass_InputMaskRegistrationItem>(FSavedRegistrationItems.get()))
        if (SameText(saved->Descriptor(), r.Descriptor)) {
          // A copy is added, so the snapshot stays whole and can serve the next restore.
          RegistrationItems()->AddClassCopyToCollection(saved);
          break;
        }
    if (!FSavedMaskLists) continue;
    for (TGClass_InputMaskList* saved : ItemsOf<TGClass_InputMaskList>(FSavedMaskLists.get())) {
      if (!saved->MaskDescriptors()->HasString(r.Descriptor, false)) continue;
      // Puts the mask back into the lists that named it in the snapshot, and into no others; a
      // list missing from the live collection is not created again.
      TGClass_InputMaskList* current = FindMaskList(saved->Descriptor());
      if (current && !current->MaskDescriptors()->HasString(r.Descriptor, true))
        current->MaskDescriptors()->AddString(r.Descriptor);
    }
  }
}

// ---------------------------------------------------------------------------------------
// The system registration

namespace {
TSelectInputMaskHook& SelectHook() {
  static TSelectInputMaskHook hook;
  return hook;
}
}  // namespace

// Affects only registrations created afterwards, as the hook is copied into the instance when it
// is created.
void SetSelectInputMaskHook(TSelectInputMaskHook AHook) { SelectHook() = std::move(AHook); }
const TSelectInputMaskHook& SelectInputMaskHook() { return SelectHook(); }

// Null until a registration has been created and again after it is freed or the process state is
// reset.
TGClass_InputMaskRegistration* SystemInputMaskRegistration() { return Root().get(); }

TGClass_InputMaskRegistration* CreateSystemInputMaskRegistration() {
  (void)kReset;
  // Replaces any earlier instance, so pointers obtained from SystemInputMaskRegistration before
  // this call must not be used any more.
  Root() = TGClass_InputMaskRegistration::CreateRoot();
  Root()->OnSelectInputMask = SelectHook();
  return Root().get();
}

void LoadSystemInputMaskRegistration(const QString& ASyslibFolder) {
  const QString folder = IncludeTrailingPathDelimiter(ASyslibFolder);
  // The new instance is in place before its file is read, so a failed load leaves the new
  // registration behind, not the former one.
  TGClass_InputMaskRegistration* registration = CreateSystemInputMaskRegistration();
  // Mask files are then looked up in the same folder as the registration file.
  registration->MaskFolder = folder;
  const QString file = folder + QLatin1String(InputMaskRegistrationFileName);
  registration->LoadQuarloClassFromFile(file, true);
}

void FreeSystemInputMaskRegistration() { Root().reset(); }
