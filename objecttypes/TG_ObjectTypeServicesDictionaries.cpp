// The dictionaries, signs and dependencies of object types: the dictionary lists, loading
// dictionaries and sign libraries once per object type, copying them into another
// installation, where a dictionary is used, and the single sign of a code.
#include <QSet>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeSigns.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Gathers the dictionaries an object type needs and acts on that list: loading, copying,
// stripping, searching and showing it as a tree. BuildDictionaryList is the common source; it
// walks the core tables of a type, adds the dictionaries of ground-description configurations and
// then the type's own list. Loading runs once per type and is remembered in DICSIGNLoaded, whereas
// the copy and tree methods rebuild the list on each call. The reverse questions, where a
// dictionary is used or what it is used for, scan the structures directly. The last part is
// separate: it looks up one code in one dictionary and draws its sign.
constexpr quint16 kMsgGroundDescription = 5985;
constexpr quint16 kMsgDictionaries = 1781;
constexpr quint16 kMsgInputForms = 4130;
constexpr quint16 kMsgFillPatterns = 2556;
constexpr quint16 kMsgSymbols = 2557;
constexpr quint16 kMsgCopyFill = 1978;

// Dictionary and field descriptors are compared without regard to case; only the code lookup in
// SingleSignOf insists on the exact spelling.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A caller can pass its own configurations, for example those of another installation; null falls
// back to the system's. The fallback can be null too, so callers test the result before use.
const IQuarloGroundDescriptionConfigs* ConfigsOr(const IQuarloGroundDescriptionConfigs* AConfigs) {
  return AConfigs ? AConfigs : SystemGroundDescriptionConfigs();
}

// Changes the list in place and hands back the same object, so a call can be wrapped around an
// argument. It has to run before the list is filled: dropping repeats relies on the sorted order,
// and so does the Find in RemoveNeededDictionariesFromList.
TStringList& SortedUnique(TStringList& l) {
  l.SetSorted(true);
  l.SetDuplicates(dupIgnore);
  return l;
}

}  // namespace

// Appends to ADictionaries without clearing it. Whether repeated names are kept depends on how the
// caller set up the list, which is why several callers pass it through SortedUnique first. An
// unknown object type leaves all outputs untouched.
void TGClass_ObjectTypeDefinitions::BuildDictionaryList(const QString& AObjectTypeDescriptor,
                                                        bool ALoadTabsDictionaries, const TLTO_TabSet& ALoadTabs,
                                                        const TLTO_TabSet& ASkipTabs, TStringList& ADictionaries,
                                                        TStringList* AUGLConfigs, QList<qint32>* AUGLLanguages,
                                                        const IQuarloGroundDescriptionConfigs* AConfigs) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  if (!t) return;
  const IQuarloGroundDescriptionConfigs* configs = ConfigsOr(AConfigs);
  ADictionaries.BeginUpdate();
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
    // The two table sets count only when ALoadTabsDictionaries is set. An empty ALoadTabs then
    // means no restriction, and ASkipTabs wins over ALoadTabs: with load {2, 19} and skip {19}, a
    // table of type 2 stays, while types 19 and 1 are passed over. A skipped table also
    // contributes no configuration and no languages.
    const int type = s->Description()->Tab_Type();
    if (ALoadTabsDictionaries && ((ALoadTabs.any() && !TabSetHas(ALoadTabs, type)) || TabSetHas(ASkipTabs, type)))
      continue;
    s->FieldDefs()->GetDictionaryList(&ADictionaries);
    // Class data tables take further dictionaries from their ground-description configuration. The
    // structure descriptor goes into AUGLConfigs even when no configuration answers, so that list
    // names the tables and not the configurations found.
    if (s->Description()->IsClassData()) {
      QStringList dictionaries;
      if (configs && configs->GetDictionaryList(s->StructureDescriptor(), dictionaries, AUGLLanguages))
        for (const QString& d : dictionaries) ADictionaries.Add(d);
      if (AUGLConfigs) AUGLConfigs->Add(s->StructureDescriptor());
    }
  }
  // The type's own dictionaries belong to no table, so the table filter above does not hold them
  // back.
  const TGClass_StringList* own = t->ObjectTypeDictionaries();
  for (qsizetype i = 0; i < own->Count(); ++i) ADictionaries.Add(own->GetString(i));
  ADictionaries.EndUpdate();
}

// Runs over every object type with the table filter off. A dictionary shared by two types is added
// twice unless the list drops repeats.
void TGClass_ObjectTypeDefinitions::BuildDefinitionDictionaryList(TStringList& ADictionaries, TStringList* AUGLConfigs,
                                                                  const IQuarloGroundDescriptionConfigs* AConfigs) const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i)
    BuildDictionaryList(ObjectTypes()->ObjectType(i)->Descriptor(), false, {}, {}, ADictionaries, AUGLConfigs,
                        nullptr, AConfigs);
}

// Takes out of both lists what these definitions still use, so that the names left over are needed
// by none of their object types. Either list may be null and is then skipped.
void TGClass_ObjectTypeDefinitions::RemoveNeededDictionariesFromList(
    TStringList* ADictionaries, TStringList* AUGLConfigs, const IQuarloGroundDescriptionConfigs* AConfigs) const {
  TStringList neededDictionaries;
  TStringList neededConfigs;
  BuildDefinitionDictionaryList(SortedUnique(neededDictionaries), &SortedUnique(neededConfigs), AConfigs);
  auto strip = [](TStringList* list, const TStringList& needed) {
    if (!list) return;
    int i = 0;
    // The index moves on only when nothing was deleted, because a deletion pulls the next entry
    // into the same place. With A, B, C and B needed, B goes at index 1 and C is then tested at
    // index 1 as well.
    while (i < list->Count()) {
      int at = 0;
      if (needed.Find((*list)[i], at))
        list->Delete(i);
      else
        ++i;
    }
  };
  strip(ADictionaries, neededDictionaries);
  strip(AUGLConfigs, neededConfigs);
}

// Loads dictionaries and, unless told otherwise, sign and symbol libraries, once per object type.
// The first call that succeeds settles the matter: a later one with other options or table sets
// returns at once.
void TGClass_ObjectTypeDefinitions::LoadObjectTypeDictionaries(const QString& AObjectTypeDescriptor,
                                                               TDictionaryLoadOptions AOptions,
                                                               const TLTO_TabSet& ALoadTabs,
                                                               const TLTO_TabSet& ASkipTabs,
                                                               QStringList* ADetectedDatabaseDictionaries) const {
  TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  if (!t || t->DICSIGNLoaded) return;
  try {
    TStringList list;
    QList<qint32> languages;
    BuildDictionaryList(AObjectTypeDescriptor, (AOptions & dilopt_LoadTabsDictionaries) != 0, ALoadTabs, ASkipTabs,
                        list, nullptr, &languages);
    QStringList dictionaries = list.ToStringList();
    TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
    // Detection against the database runs over the whole list before the first dictionary is
    // loaded. Without a registration this step is left out, and the libraries below are still
    // handled.
    if (registration) {
      registration->DetectDictionaries(dictionaries, DictionarySourceDatabase, ADetectedDatabaseDictionaries);
      for (const QString& d : dictionaries) registration->LoadStreamDictionary(d);
    }
    // Adds the languages of the tables to those reported by the configurations. All core tables
    // count here, including those the table sets kept out of the dictionary list. The contains
    // test keeps a library from being requested twice for the same language.
    for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
      const qint32 language = s->Description()->Tab_Language();
      if (!languages.contains(language)) languages << language;
    }
    if (!(AOptions & dilopt_IgnoreSGNSYM)) {
      const TGClass_TranslationTypes* standards = TranslationTypesInstance();
      TSGN_SgnReg* signs = SignRegistry();
      TSGN_SymReg* symbols = SymbolRegistry();
      for (const qint32 language : languages) {
        // The libraries are loaded with the registries' second flag set: a missing library
        // of a standard is passed over, as the graphic elements load theirs.
        if (standards && signs) signs->LoadSignLib(standards->GetSignTable(language), true);
        if (standards && symbols) symbols->LoadSymbolLib(standards->GetSymbTable(language), true);
        // Language 1 needs this symbol library in addition to the one its standard names.
        if (language == 1 && symbols) symbols->LoadSymbolLib(QStringLiteral("SLAYSYMB"), true);
      }
    }
    // Set only after everything above went through, so a load that threw can be tried again.
    t->DICSIGNLoaded = true;
  } catch (const std::exception& e) {
    // Standard exceptions are raised again with the display name of the object type in the
    // message, so that the user learns which type failed.
    ReRaiseWithDetailRes(e, 2, QX_ObjectTypeInstallationUpdate, {t->GetDisplayNameCLDefault()}, EC_DataStructureError);
  }
}

// Hands over registration items instead of names. A dictionary that the registration does not hold
// is left out silently, so the result can be shorter than the list it was built from.
void TGClass_ObjectTypeDefinitions::GetObjectTypeDictionaries(const QString& AObjectTypeDesc,
                                                              TGClass_DictionaryRegistrationItems& ARegItems) const {
  TStringList list;
  BuildDictionaryList(AObjectTypeDesc, false, {}, {}, list, nullptr, nullptr);
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) return;
  QStringList dictionaries = list.ToStringList();
  registration->DetectDictionaries(dictionaries, DictionarySourceDatabase, nullptr);
  for (const QString& d : dictionaries)
    if (TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(d))
      ARegItems.AddClassCopyToCollection(item);
}

// Nothing happens for an unknown type or a missing destination. The registration is saved after
// the copying, so that the file in ADPath includes the entries just taken over.
void TGClass_ObjectTypeDefinitions::CopyObjectTypeDictionaries(const QString& AObjectTypeDescriptor,
                                                               TGClass_DictionaryRegistration* ASourceDIC,
                                                               TGClass_DictionaryRegistration* ADestinationDIC,
                                                               const QString& ASPath, const QString& ADPath) const {
  if (!FindObjectType(AObjectTypeDescriptor, false) || !ADestinationDIC) return;
  TStringList list;
  BuildDictionaryList(AObjectTypeDescriptor, false, {}, {}, SortedUnique(list), nullptr, nullptr);
  ADestinationDIC->CopyDictionariesByList(list.ToStringList(), ASourceDIC, ASPath, ADPath);
  ADestinationDIC->SaveDictionaryRegistration(ADPath);
}

void TGClass_ObjectTypeDefinitions::CopyObjectTypeSign(const QString& AObjectTypeDescriptor, const QString& ASPath,
                                                       const QString& ADPath) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  if (!t) return;
  // Identifiers are kept as text because the sorted list then removes repeats. Two tables of
  // language 1 and a TRCList of 1 and 7 give "1" and "7", which are turned back into numbers
  // further down.
  TStringList ids;
  SortedUnique(ids);
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
    ids.Add(QString::number(s->Description()->Tab_Language()));
  for (qsizetype i = 0; i < t->TRCList()->Count(); ++i) ids.Add(QString::number(t->TRCList()->GetID(i)));
  const TGClass_TranslationTypes* standards = TranslationTypesInstance();
  // Library names come from the table of standards: each must be a plain file stem, and
  // both files are resolved inside their folders before anything is copied.
  // Each copy: the library's name (the step text), its source and its target.
  struct TLibraryCopy {
    QString Name, Source, Target;
  };
  QList<TLibraryCopy> copies;
  const auto add = [&](const QString& AName, const QString& AExtension) {
    // A standard without a sign or symbol table gives an empty name; it has no file to copy.
    if (AName.isEmpty()) return;
    copies.append({AName, ObjectTypeFileInFolder(ASPath, AName, AExtension),
                   ObjectTypeFileInFolder(ADPath, AName, AExtension)});
  };
  // Only collects. If resolving a name throws, no file has been copied yet and the progress
  // display has not been started.
  for (int i = 0; i < ids.Count() && standards; ++i) {
    const qint32 id = ids[i].toInt();
    add(standards->GetSignTable(id), QStringLiteral(".SGN"));
    add(standards->GetSymbTable(id), QStringLiteral(".SYM"));
  }
  IQuarloProgress* progress = GAction;
  if (progress) progress->Start(kMsgCopyFill, ids.Count() + 1);
  try {
    for (const TLibraryCopy& c : copies) {
      if (progress) progress->SetActionTxtInc(c.Name);
      CopyFileIfNewer(c.Source, c.Target, 0);
    }
  } catch (...) {
    // The progress display is stopped on the failure path too, before the exception goes on to the
    // caller; otherwise it would stay open.
    if (progress) progress->Stop();
    throw;
  }
  if (progress) progress->Stop();
}

// Works on the system's definitions, not on the object it is called on. Action 0 adds, 1 removes
// and 2 asks. Only action 2 can return true, so a false from 0 or 1 says nothing about success.
bool TGClass_ObjectTypeDefinitions::DoObjectTypeDictionary(const QString& AObjectTypeDesc, const QString& ADicDesc,
                                                           int AAction) const {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  TGClass_ObjectType* t = system ? system->FindObjectType(AObjectTypeDesc, false) : nullptr;
  if (!t) return false;
  TGClass_StringList* own = t->ObjectTypeDictionaries();
  switch (AAction) {
    case 0:
      own->AddString(ADicDesc);
      return false;
    // Removes until no match is left, because action 0 does not look whether the name is already
    // there.
    case 1:
      while (own->HasString(ADicDesc, true)) own->DeleteString(ADicDesc, true);
      return false;
    case 2:
      return own->HasString(ADicDesc, true);
    default:
      return false;
  }
}

// Looks only at the types' own lists. A dictionary used by nothing but table fields gives false
// here; DICT_DictionaryUsageTree covers both.
bool TGClass_ObjectTypeDefinitions::DICT_IsObjectTypeDictionary(const QString& ADesc) const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i)
    if (ObjectTypes()->ObjectType(i)->ObjectTypeDictionaries()->HasString(ADesc, true)) return true;
  return false;
}

// True when a core table of type 1 has a field EPSG that draws on this dictionary. The descriptor
// of the dictionary itself plays no part, so any name can qualify.
bool TGClass_ObjectTypeDefinitions::DICT_DictionaryIsEPSG(const QString& ADicDesc) const {
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    if (s->Description()->Tab_Type() != 1) continue;
    if (const TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(QStringLiteral("EPSG")))
      if (SameText(f->Field_Dic(), ADicDesc)) return true;
  }
  return false;
}

// Asks the configuration of each class data table for its dictionaries. Without any configurations
// the answer is false.
bool TGClass_ObjectTypeDefinitions::IsUGLDictionary(const QString& ADicDesc,
                                                    const IQuarloGroundDescriptionConfigs* AConfigs) const {
  const IQuarloGroundDescriptionConfigs* configs = ConfigsOr(AConfigs);
  if (!configs) return false;
  for (const TGClass_TableStructure* s : DefinitionsDataStructures()) {
    if (!s->Description()->IsClassData()) continue;
    QStringList dictionaries;
    if (configs->GetDictionaryList(s->StructureDescriptor(), dictionaries, nullptr) &&
        dictionaries.contains(ADicDesc, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

void TGClass_ObjectTypeDefinitions::DICT_DictionaryUsageTree(const TGClass_DictionaryRegistrationItem& ARegistrationItem,
                                                             TGClass_QuarloTree& ATree) const {
  const QString dic = ARegistrationItem.Descriptor();
  // A ground-description dictionary belongs to one configuration, whose descriptor is also the
  // table descriptor used to find the object type. That gives at most one branch, and the scan
  // over all types is not needed.
  if (ARegistrationItem.Dic_UGLDict()) {
    const QString config = ARegistrationItem.Dic_UGLConfigDescriptor;
    if (TGClass_ObjectType* t = FindObjectTypeByTable(config)) {
      TGClass_QuarloTreeNode* root =
          ATree.AddNameDescriptorNode(nullptr, t->GetDisplayNameCLDefault(), t->Descriptor(), 171, t);
      ATree.AddNameDescriptorNode(root, ResStr(kMsgGroundDescription), config, 521, nullptr);
    }
    return;
  }
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    // The node of the type is created at its first matching table, so types without a use leave no
    // empty node. Two matching tables out of three give one type node with two children.
    TGClass_QuarloTreeNode* root = nullptr;
    for (TGClass_TableStructure* s : ObjectTypeCoreStructures(t->Descriptor(), -1)) {
      if (!s->FieldDefs()->HasDictionaryDesc(dic)) continue;
      if (!root) root = ATree.AddNameDescriptorNode(nullptr, t->GetDisplayNameCLDefault(), t->Descriptor(), 171, t);
      ATree.AddNameDescriptorNode(root, s->Description()->DisplayNameCLDefault(), s->StructureDescriptor(), 505, s);
    }
    // The type's own list is consulted only when no table matched; a type therefore appears once
    // even if it uses the dictionary in both ways.
    if (!root && t->ObjectTypeDictionaries()->HasString(dic, true))
      ATree.AddNameDescriptorNode(nullptr, t->GetDisplayNameCLDefault(), t->Descriptor(), 171, t);
  }
}

// Builds one root with three branches: dictionaries, input masks and libraries. The branch nodes
// are added before their content is known, so an empty branch shows that nothing was found.
void TGClass_ObjectTypeDefinitions::DisplayDependencies(const QString& AObjectTypeDescriptor,
                                                        TGClass_QuarloTree& ATree) const {
  TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  if (!t) return;
  TGClass_QuarloTreeNode* root = ATree.AddNameNode(nullptr, t->GetDisplayNameCLDefault(), 171, t);
  // Dictionaries known to the registration, sorted by display name.
  TGClass_QuarloTreeNode* dictionaries = ATree.AddNameNode(root, ResStr(kMsgDictionaries), 168, nullptr);
  if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot()) {
    TStringList list;
    BuildDictionaryList(AObjectTypeDescriptor, false, {}, {}, SortedUnique(list), nullptr, nullptr);
    QList<TGClass_DictionaryRegistrationItem*> items;
    // Names without a registration item have no display name to show and are dropped.
    for (int i = 0; i < list.Count(); ++i)
      if (TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(list[i]))
        items << item;
    // The stable sort leaves items of equal display name in the order of the sorted descriptor
    // list, so the tree looks the same each time.
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) {
      return a->DisplayNameCLDefault().compare(b->DisplayNameCLDefault(), Qt::CaseInsensitive) < 0;
    });
    for (TGClass_DictionaryRegistrationItem* item : items)
      ATree.AddNameDescriptorNode(dictionaries, item->DisplayNameCLDefault(), item->Descriptor(), 169, item);
  }
  // Input masks of the type that the system registration holds.
  TGClass_QuarloTreeNode* masks = ATree.AddNameNode(root, ResStr(kMsgInputForms), 107, nullptr);
  if (TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration()) {
    TStringList list;
    CollectObjectTypeMasks(AObjectTypeDescriptor, SortedUnique(list), registration, nullptr);
    QList<QPair<QString, QString>> named;
    for (int i = 0; i < list.Count(); ++i)
      if (const TGClass_InputMaskRegistrationItem* item = registration->GetRegistrationItemByDescriptor(list[i]))
        named << qMakePair(item->DisplayNameCLDefault(), list[i]);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (const auto& n : named) ATree.AddNameDescriptorNode(masks, n.first, n.second, 107, nullptr);
  }
  // The sign and symbol libraries of the type's translation identifier.
  TGClass_QuarloTreeNode* libraries =
      ATree.AddNameNode(root, ResStr(kMsgFillPatterns) + u'/' + ResStr(kMsgSymbols), 30, nullptr);
  // A negative identifier means that the type has no translation, and the branch stays empty.
  const qint32 id = FindObjectTypeTranslationID(AObjectTypeDescriptor);
  if (const TGClass_TranslationTypes* standards = TranslationTypesInstance(); standards && id >= 0) {
    const QString sign = standards->GetSignTable(id);
    const QString symbol = standards->GetSymbTable(id);
    if (!sign.isEmpty()) ATree.AddNameNode(libraries, sign, 172, nullptr);
    if (!symbol.isEmpty()) ATree.AddNameNode(libraries, symbol, 173, nullptr);
  }
}

// A dictionary is referred to from two places, the types' own lists and the table fields, and both
// have to change together; otherwise BuildDictionaryList would go on reporting the old name. Only
// these definitions are changed, not the dictionary registration.
void TGClass_ObjectTypeDefinitions::ObjectType_ChangeDictionaryItemDescriptor(const QString& AOldDesc,
                                                                              const QString& ANewDesc) {
  for (int i = 0; i < ObjectTypes()->Count(); ++i)
    ObjectTypes()->ObjectType(i)->ObjectTypeDictionaries()->ReplaceString(AOldDesc, ANewDesc, true);
  for (TGClass_TableStructure* s : DefinitionsDataStructures()) {
    TGClass_FieldDefs* fields = s->FieldDefs();
    for (int f = 0; f < fields->Count(); ++f)
      if (SameText(fields->Field(f)->Field_Dic(), AOldDesc)) fields->Field(f)->SetField_Dic(ANewDesc);
  }
}

// ---------------------------------------------------------------------------------------
// The single sign of a code

namespace {
TGClass_DictionaryCodeDef* SingleSignOf(const TGClass_Dictionary* dictionary, const QString& ACode,
                                        qint32 TranslateLanguage, TDrawSign& CreatedSign, bool& TopDepthOnly) {
  if (!dictionary) return nullptr;
  const TGClass_DictionaryCode* code = dictionary->Codes() ? dictionary->Codes()->SEARCH_SearchCode(ACode, false) : nullptr;
  // The search can land on a code that is not the one asked for. Only an exact match is accepted,
  // letter case included.
  if (!code || code->Code() != ACode) return nullptr;
  TopDepthOnly = code->TranslateOptionTopDepthOnly();
  // Language 0 stands for the dictionary's default standard. With TranslateLanguage 0 and a
  // default of 7 the definition for 7 is taken; with TranslateLanguage 3 the default is not looked
  // at.
  const qint32 language = TranslateLanguage != 0
                              ? TranslateLanguage
                              : (dictionary->Description() ? qint32(dictionary->Description()->DefaultStandard()) : 0);
  TGClass_DictionaryCodeDef* def = code->CodeDefs() ? code->CodeDefs()->FindCodeDef(language) : nullptr;
  // A definition without a sign is still returned. The caller then has a result while CreatedSign
  // stays as it was reset, so a non-null return does not prove that something was drawn.
  if (def && def->Sign()) def->Sign()->DrawSign(CreatedSign);
  return def;
}
}  // namespace

TGClass_DictionaryCodeDef* SIGN_CalculateSingleSign(const TGClass_DictionaryRegistration* ARegistration,
                                                    const QString& ACode, const QString& DictionaryDesc,
                                                    qint32 TranslateLanguage, TDrawSign& CreatedSign,
                                                    bool& TopDepthOnly) {
  // Both outputs are reset before the first early return, so that a failed lookup cannot leave the
  // sign of the previous code in the caller's hands.
  CreatedSign.Reset();
  TopDepthOnly = false;
  if (ACode.isEmpty() || !ARegistration) return nullptr;
  return SingleSignOf(ARegistration->GetDictionaryByDescriptor(DictionaryDesc), ACode, TranslateLanguage, CreatedSign,
                      TopDepthOnly);
}

TGClass_DictionaryCodeDef* SIGN_CalculateSingleSign(const QString& ACode, const QString& DictionaryDesc,
                                                    qint32 TranslateLanguage, TDrawSign& CreatedSign,
                                                    bool& TopDepthOnly) {
  // The loaded dictionaries of the process (LoadedDictionaryByDescriptor answers from the
  // process-wide registration unless a lookup of its own is installed).
  CreatedSign.Reset();
  TopDepthOnly = false;
  if (ACode.isEmpty()) return nullptr;
  return SingleSignOf(LoadedDictionaryByDescriptor(DictionaryDesc), ACode, TranslateLanguage, CreatedSign, TopDepthOnly);
}
