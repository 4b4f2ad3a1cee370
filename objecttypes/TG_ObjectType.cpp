#include "objecttypes/TG_ObjectType.h"

#include "base/Codes.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_TableDescription.h"

namespace {
const char* const kOptionTexts[9] = {
    "Veraltet-ignorieren: Quarlo-Systemobjektart (kann nicht ver\u00e4ndert werden)",
    "SEP1-kompatible Objektart (unterst\u00fctzt SEP1-Text Import",
    "Objektart wird beim 'Anlegen' angezeigt",
    "Objektart verlangt Verkn\u00fcpfung zu anderen Objekten",
    "Objektart erlaubt Erstellung von Standardmessprogrammen",
    "Objektart f\u00fcr Attributierung von Grafikelementen",
    "Objektart enth\u00e4lt Dynamische Einheiten",
    "Objektart f\u00fcr Dokumentbeschreibung",
    "Objektart f\u00fcr mobile Endger\u00e4te verf\u00fcgbar",
};

QString LocalizedOrPlain(const TGClass_LocalizeStrings* texts, const QString& plain) {
  if (texts && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return plain;
}

int IndexOfText(const TGClass_StringList* list, const QString& text) {
  return list ? int(list->IndexOfString(text, true)) : -1;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Groundwater calculations

TObjectTypeGWaterCalculation* TObjectTypeGWaterCalculations::FindCalculation(const QString& ATableDesciptor) const {
  for (TObjectTypeGWaterCalculation* c : List())
    if (SameText(c->TableDesciptor, ATableDesciptor)) return c;
  return nullptr;
}
QString TObjectTypeGWaterCalculations::GetGWSingleTableDesc() const {
  return Count() == 1 ? At(0)->TableDesciptor : QString();
}

// ---------------------------------------------------------------------------------------
// Object type

void TGClass_ObjectType::GetOptionList(TStringList& AList) {
  AList.Clear();
  for (const char* text : kOptionTexts) AList.Add(QString::fromUtf8(text));
}

void TGClass_ObjectType::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDataSequenceTypesHolder = TGClass_DataSequenceTypesHolder::CreateRoot();
  FSystemViewTableStructures = TGClass_TableStructures::CreateRuntime(this);
  FDerivativeTablesStructures = TGClass_TableStructures::CreateRuntime(this);
  FInputMasksRef = TGClass_InputMasksRef::CreateRuntime(this);
}

void TGClass_ObjectType::FreeRuntime() {
  FInputMasksRef.reset();
  FDerivativeTablesStructures.reset();
  FSystemViewTableStructures.reset();
  FDataSequenceTypesHolder.reset();
  FObjectTypeGWaterCalculations.FreeAll();
  TG_Quarlo::FreeRuntime();
}

void TGClass_ObjectType::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString name = GetDisplayNameCLDefault();
  if (names && names->Count() == 0 && !name.isEmpty()) names->SetString(gstr_automatic, name);
}

void TGClass_ObjectType::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(2199);
}

QString TGClass_ObjectType::GetDisplayNameCLDefault() const {
  return LocalizedOrPlain(DisplayName_LocalizeStrings(), DisplayNamePlain());
}
QString TGClass_ObjectType::GetDisplayNameIPLocalized() const {
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString def = GetDisplayNameCLDefault();
  return names ? names->BuildIPString(gstr_automatic, def) : def;
}
QString TGClass_ObjectType::GetLinkInfo() const { return LocalizedOrPlain(LinkInfo_LocalizeStrings(), LinkInfoPlain()); }

QString TGClass_ObjectType::GetCurrentInputCategoryName() const {
  for (TGClass_ObjectTypeInputCategory* c : ItemsOf<TGClass_ObjectTypeInputCategory>(InputCategories()))
    if (c->CategoryCode() == CurrentInputCategory) return c->CategoryName();
  return {};
}

QString TGClass_ObjectType::GetVersionStr() const {
  TGClass_ObjectTypeVersionOptionSets* sets = ObjectTypeVersionOptionSets();
  return sets ? sets->GetLastVersionStr() : QStringLiteral("1.0.0");
}
bool TGClass_ObjectType::VersionIsLower(const QString& AVersionStr) const {
  return CompareVersionTexts(GetVersionStr(), AVersionStr, true) == 0;
}
bool TGClass_ObjectType::HasErrorSinceVersion(const QString& AVersionStr) const {
  TGClass_ObjectTypeVersionOptionSets* sets = ObjectTypeVersionOptionSets();
  return sets && sets->HasError(AVersionStr);
}
void TGClass_ObjectType::PrepareVersionStrFromDB(const QString& AVersionStr) {
  if (TGClass_ObjectTypeVersionOptionSets* sets = ObjectTypeVersionOptionSets()) sets->PrepareVersionStrFromDB(AVersionStr);
}
void TGClass_ObjectType::LoadDataSequenceTypes(const QString& ASyslibFolder) {
  if (FDataSequenceTypesHolder) FDataSequenceTypesHolder->LoadByObjecttypeDesc(Descriptor(), ASyslibFolder);
}

bool TGClass_ObjectType::CanUseMask(TQuarloMaskType AMaskType) const {
  if (GetIsGraphicAttribute()) return false;
  if (AMaskType == gmaskt_GeneralData) return !GetIsDocumentDescription();
  if (AMaskType == gmaskt_Documents) return GetIsDocumentDescription();
  return false;
}

void TGClass_ObjectType::SetCoreTableDescriptors(const QStringList& AItems) {
  TGClass_StringList* list = CoreTableNames();
  list->Clear();
  for (const QString& s : AItems) list->AddString(s);
}
void TGClass_ObjectType::AddCoreTableDescriptor(const QString& ADescriptor) { CoreTableNames()->AddString(ADescriptor); }
void TGClass_ObjectType::AddCoreTableDescriptorCondition(const QString& ASearch, const QString& AAdd) {
  if (IndexOfText(CoreTableNames(), ASearch) >= 0) CoreTableNames()->AddString(AAdd);
}
void TGClass_ObjectType::ReplaceCoreTableDescriptor(const QString& ASearch, const QString& AReplace) {
  const int i = IndexOfText(CoreTableNames(), ASearch);
  if (i >= 0) CoreTableNames()->SetString(i, AReplace);
}
void TGClass_ObjectType::DeleteCoreTableDescriptor(const QString& ADescriptor) {
  const int i = IndexOfText(CoreTableNames(), ADescriptor);
  if (i >= 0) CoreTableNames()->AtFree(i);
}

QString TGClass_ObjectType::GetUserClassName() {
  const QString name = GetDisplayNameCLDefault();
  if (HasAsParent(QuarloClassID_ObjectTypeDefinitionsHolder))
    return name + QStringLiteral("[") + Descriptor() + QStringLiteral("]");
  return name;
}

qint32 TGClass_ObjectType::GetLanguageID() {
  TG_Quarlo* owner = GetParentClass(QuarloClassID_ObjectTypeDefinitions);
  return owner ? owner->GetChildClassLanguageID(this) : -1;
}

void TGClass_ObjectType::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Descriptor") << QStringLiteral("DisplayNameCLDefault") << QStringLiteral("Options")
        << QStringLiteral("CoreTableNames") << QStringLiteral("ObjectTypeVars")
        << QStringLiteral("DisplayName_LocalizeStrings") << QStringLiteral("ObjectTypeDictionaries")
        << QStringLiteral("LinkedObjectTypes") << QStringLiteral("VersionStr") << QStringLiteral("SystemDataTypes")
        << QStringLiteral("TRCList");
}

void TGClass_ObjectType::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TVariant TGClass_ObjectType::GetSortValue() { return TVariant(GetUserClassName()); }

void TGClass_ObjectType::TreeViewUI_CreateChildNodes() {
  const auto addChildren = [this](TG_Quarlo* owner) {
    if (!owner) return;
    for (TG_Object* item : owner->Items())
      if (TG_Quarlo* q = item->AsQuarlo()) TreeViewUI_AddChildNode(q, nullptr);
  };
  if (HasAsParent(QuarloClassID_ObjectTypeDefinitionsHolder)) {
    TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
    TreeViewUI_AddChildClass(ObjectTypeVars());
    TreeViewUI_AddChildClass(CoreTableNames());
    if (FInputMasksRef) TreeViewUI_AddChildClass(FInputMasksRef.get());
    addChildren(InputCategories());
    addChildren(ObjectTypeVersionOptionSets());
    return;
  }
  if (FSystemViewTableStructures && FSystemViewTableStructures->Count() > 0) addChildren(FSystemViewTableStructures.get());
  TreeViewUI_AddChildClass(ObjectTypeVars());
  if (InputCategories()->Count() > 0) addChildren(InputCategories());
  if (ObjectTypeVersionOptionSets()->Count() > 0) addChildren(ObjectTypeVersionOptionSets());
}

TG_QuarloClass TGClass_ObjectType::GetFrameClass(TG_Quarlo*) { return TGFrame_ObjectTypeSystem::StaticClass(); }

// ---------------------------------------------------------------------------------------
// Object types

TGClass_ObjectType* TGClass_ObjectTypes::ObjectType(int Index) const { return ItemAs<TGClass_ObjectType>(this, Index); }

TGClass_ObjectType* TGClass_ObjectTypes::AddObjectType(const QString& ADescriptor) {
  auto* t = AddItemOf<TGClass_ObjectType>(this);
  t->SetDescriptor(ADescriptor);
  return t;
}

TGClass_ObjectType* TGClass_ObjectTypes::ObjectTypeByDescriptor(const QString& ADescriptor) const {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this))
    if (SameText(t->Descriptor(), ADescriptor)) return t;
  return nullptr;
}

void TGClass_ObjectTypes::DeleteTable(const QString& ATableDescriptor) {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(this)) t->DeleteCoreTableDescriptor(ATableDescriptor);
}

