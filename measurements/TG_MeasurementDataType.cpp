/*
 * Answers what a measurement data type is and may do, keeps its runtime state and validates it.
 * Much of this depends on where the object stands: it walks up its parents to the owning
 * description and asks that for investigation types, language and duplicates. Some answers also
 * come from the data type with the same descriptor in the system description, a process-wide
 * pointer that has to be set first; without it the local answer or false is used. The collection
 * at the end finds data types by descriptor.
 */
#include "measurements/TG_MeasurementDataType.h"

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_SystemStructures.h"
#include "database/QXO_TypesAndConsts.h"  // QX_InvalidSQLName
#include "tables/TG_TableParts.h"

namespace {
constexpr int kDatabaseClassID = 1066;

// Not owned: whoever sets it must keep the description alive until it is replaced or reset. It may
// be null, so users test it.
IQuarloMeasurementDescription* gSystemDescription = nullptr;
TQuarloPtr<TGClass_SystemStructures> gSystemStructures;
// The variable exists so that the reset is registered during static initialisation. The reset
// drops both globals together, and neither outlives the process state it belongs to.
const bool gMeasurementStateReset = RegisterProcessStateReset("SystemMeasurementDescription", [] {
  gSystemDescription = nullptr;
  gSystemStructures.reset();
});

// Its result is always false, so a check can report its message and leave in one return statement.
bool ValidFail(TTG_ValidInfo& ValidInfo, quint16 AMsg) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = ResStr(AMsg);
  return false;
}
}  // namespace

IQuarloMeasurementDescription* SystemMeasurementDescription() { return gSystemDescription; }
void SetSystemMeasurementDescription(IQuarloMeasurementDescription* ADescription) {
  gSystemDescription = ADescription;
}
TGClass_SystemStructures* MeasurementSystemStructures() {
  // Built on first use and again after a reset. The caller gets a borrowed pointer, which a reset
  // makes invalid.
  if (!gSystemStructures) gSystemStructures = TGClass_SystemStructures::CreateRoot();
  return gSystemStructures.get();
}

TComplexDataTypeJoin::TComplexDataTypeJoin() : ComplexStructure(TGClass_TableStructure::CreateRoot()) {}

// --- owners ------------------------------------------------------------------------------

IQuarloMeasurementDescription* TGClass_MeasurementDataType::ParentDescription() const {
  // Starts at the parent, not at the object itself, and takes the nearest owner that implements
  // the interface. A data type without such an owner yields nullptr, which the callers have to
  // handle.
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (auto* description = dynamic_cast<IQuarloMeasurementDescription*>(owner)) return description;
  return nullptr;
}
TMESDescriptionType TGClass_MeasurementDataType::GetDescriptionType() const {
  IQuarloMeasurementDescription* description = ParentDescription();
  return description ? description->MES_DescriptionType() : mesdest_NotDefined;
}
bool TGClass_MeasurementDataType::GetCanChangeSystemDT() const {
  // Within the system description the object's own flag decides; elsewhere the system type with
  // the same descriptor is asked.
  if (GetDescriptionType() == mesdest_System) return GetPVBoolean(16);
  IQuarloMeasurementDescription* system = SystemMeasurementDescription();
  TGClass_MeasurementDataType* systemType = system ? system->DATATYPE_COMPLEX_FindDataType(Descriptor()) : nullptr;
  // The test against this prevents endless recursion should the lookup return the object itself. A
  // data type the system does not know yields false.
  return systemType && systemType != this && systemType->GetCanChangeSystemDT();
}

// --- display names -----------------------------------------------------------------------

QString TGClass_MeasurementDataType::GetDisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return DataTypeName();
}
QString TGClass_MeasurementDataType::GetDisplayNameIPLocalized() {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  return names ? names->BuildIPString(ResourceLanguage(), GetDisplayNameCLDefault()) : GetDisplayNameCLDefault();
}
QString TGClass_MeasurementDataType::GetDisplayNameUIWithDescriptor() const {
  // For the name "Level" and the descriptor "ABC" this gives "Level  [ABC]", with two spaces
  // before the bracket.
  return GetDisplayNameCLDefault() + QStringLiteral("  [") + Descriptor() + QLatin1Char(']');
}

// --- options and queries -----------------------------------------------------------------

void TGClass_MeasurementDataType::SetOptionBit(int ABit, bool AOn) {
  // ABit is a position from 0 to 31, not a mask. Position 3 gives mask 8: switching it on turns
  // Options 5 into 13, switching it off turns 13 back into 5.
  const quint32 bit = 1u << ABit;
  SetOptions(AOn ? (Options() | bit) : (Options() & ~bit));
}
bool TGClass_MeasurementDataType::INFO_UseTimeStamp() const {
  // The time stamp option has no effect unless both date and time are recorded.
  return Option_UseTimpStamp() && Option_WithDateTime() && Option_WithTime();
}
bool TGClass_MeasurementDataType::INFO_NeedMESREGExtension() const {
  return INFO_IsSubDatType() || INFO_HasSubDataTypes() || Option_QuarloGUID() || INFO_UseTimeStamp();
}
bool TGClass_MeasurementDataType::INFO_CanImportData() const {
  return !Option_QuarloClass() && !Option_Hidden() && !Option_ReadOnly();
}
bool TGClass_MeasurementDataType::INFO_IsGeotechnical() const {
  const QString d = Descriptor();
  // Accepts L01 to L99; L00 fails on n > 0.
  if (d.size() != 3 || d[0] != u'L') return false;
  bool ok = false;
  const int n = d.mid(1).toInt(&ok, 10);
  // The digit tests are needed beside toInt, which also accepts a sign: "L+5" would parse as 5 but
  // is refused here.
  return ok && d[1].isDigit() && d[2].isDigit() && n > 0;
}
bool TGClass_MeasurementDataType::INFO_FrameCanEdit() const {
  if (!SystemDataEditAllowed()) return false;
  return !(Option_System() && GetCanChangeSystemDT());
}
bool TGClass_MeasurementDataType::INFO_SupportsTimeLineRuler() const {
  // The system type can only take the ruler away, never grant it: the local conditions must hold
  // first. If there is no system description or no matching type in it, the local result stands.
  bool result = INFO_IsRootDataType() && Option_WithDateTime();
  if (IQuarloMeasurementDescription* system = SystemMeasurementDescription())
    if (TGClass_MeasurementDataType* systemType = system->DATATYPE_COMPLEX_FindDataType(Descriptor()))
      result = result && systemType->LoadOptions() && systemType->LoadOptions()->UseTimeLineRuler();
  return result;
}
bool TGClass_MeasurementDataType::INFO_HasCodeScanSupport() const {
  const TGClass_CodeScanConfig* scan = CodeScanConfig();
  // A configuration that names a field the data type does not have counts as no support.
  return scan && scan->NewRecord() && FIELDDEFS_DATTYPE_FindFieldIndex(scan->NewRecordCodeField()) != -1;
}
qint32 TGClass_MeasurementDataType::INFO_Language() const {
  IQuarloMeasurementDescription* description = ParentDescription();
  return description ? description->DATATYPE_COMPLEX_ResourceLanguage(Descriptor()) : 1;
}
QString TGClass_MeasurementDataType::INFO_GetModelName() const { return ResStr(Option_SDM() ? 5212 : 5213); }
int TGClass_MeasurementDataType::INFO_FieldCount() const {
  int n = 0;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef*) { ++n; });
  return n;
}
bool TGClass_MeasurementDataType::INFO_HasParentDatabase() const { return HasAsParent(kDatabaseClassID); }
QString TGClass_MeasurementDataType::INFO_FindFirstInvTypeDescriptor() const {
  QStringList list;
  INVTYPES_GetList(list);
  return list.isEmpty() ? QString() : list.first();
}
void TGClass_MeasurementDataType::INVTYPES_GetList(QStringList& AList) const {
  // Without an owning description the list is left as it came in, so
  // INFO_FindFirstInvTypeDescriptor then returns an empty string.
  if (IQuarloMeasurementDescription* description = ParentDescription())
    description->INVTYPES_GetDescListForDatTyp(Descriptor(), AList);
}
bool TGClass_MeasurementDataType::IsTableNameDescriptor(const QString& ADescriptor) {
  if (ADescriptor.size() != 3) return false;
  for (QChar c : ADescriptor) {
    const char16_t u = c.unicode();
    // The ranges are spelled out because QChar::isLetter would also let in letters outside ASCII.
    // "a1_" passes, "a-1" and "Ä12" do not.
    const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
    if (!ok) return false;
  }
  return true;
}
QString TGClass_MeasurementDataType::TableName(const QString& ASuffix) const {
  // The name reaches SQL text unquoted: refuse it here, before any statement exists.
  if (!IsTableNameDescriptor(Descriptor()))
    throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {Descriptor() + ASuffix}, EC_QXO_Error);
  return Descriptor() + ASuffix;
}
QString TGClass_MeasurementDataType::INFO_DatabaseTableName(TDataTypeTableType ATableType) const {
  switch (ATableType) {
    case dttt_tab01: return QStringLiteral("MES_") + INFO_TableTab01();
    case dttt_val: return QStringLiteral("MES_") + INFO_TableTabVal();
    case dttt_txt: return QStringLiteral("MES_") + INFO_TableTabTxt();
    case dttt_dat: return QStringLiteral("MES_") + INFO_TableTabDat();
  }
  return {};
}
bool TGClass_MeasurementDataType::DICT_Need(const QString& ADictionaryDesc) const {
  // An empty dictionary descriptor is never needed, even if a parameter has none set.
  if (ADictionaryDesc.isEmpty() || !MeasurementParameterGroups()) return false;
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(MeasurementParameterGroups()))
    if (g->ParamDefs() && g->ParamDefs()->HasDictionaryDesc(ADictionaryDesc)) return true;
  return false;
}

// --- overridden operations ---------------------------------------------------------------

void TGClass_MeasurementDataType::InitRuntime() {
  TG_Quarlo::InitRuntime();
  RecordCount = -1;
  DicsLoaded = false;
  // Each initialisation makes a new join, so pointers taken from an earlier one must not be kept.
  ComplexDataTypeJoin = std::make_unique<TComplexDataTypeJoin>();
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
  LastUserRulerMaxDateSet = false;
}
void TGClass_MeasurementDataType::FreeRuntime() {
  // Released before the base frees its part, the reverse of the order in InitRuntime.
  ComplexDataTypeJoin.reset();
  TG_Quarlo::FreeRuntime();
}
void TGClass_MeasurementDataType::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Only an empty list is filled, which keeps existing translations. The plain name is stored both
  // as the automatic text and for the user's language.
  if (names && names->Count() == 0 && !DataTypeName().isEmpty()) {
    names->SetString(gstr_automatic, DataTypeName());
    names->SetString(UserLanguage, DataTypeName());
  }
}
void TGClass_MeasurementDataType::InitHelp() { SetHelpClassID(8083); }
QString TGClass_MeasurementDataType::GetUserClassName() {
  const QString name = GetDisplayNameCLDefault();
  return name.isEmpty() ? ResStr(6420) : name;
}
qint32 TGClass_MeasurementDataType::GetLanguageID() {
  TG_Quarlo* owner = GetParentClass(kMeasurementDescriptionClassID);
  return owner ? owner->GetChildClassLanguageID(this) : -1;
}
void TGClass_MeasurementDataType::GetJSONExportPropertyNames(QStringList& AList) {
  // The base is not called, so this class contributes just these three names; the list is not
  // cleared.
  AList << QStringLiteral("Descriptor") << QStringLiteral("DisplayName_LocalizeStrings")
        << QStringLiteral("MeasurementDataTypeGroups");
}
void TGClass_MeasurementDataType::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  // Set after the base call, because it discards what the base has entered in this member; the
  // other members of the structure stay.
  ClipboardInfo.ClipboardInfo = {};
}
void TGClass_MeasurementDataType::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  // Pasting overwrites this data type with the content of the other one. Pasting onto itself, a
  // foreign class or another insert option does nothing.
  if (InsertOption == tclpo_PasteClass && ClipClass && ClipClass != this &&
      ClipClass->InheritsFrom(TGClass_MeasurementDataType::StaticClass()))
    AssignClass(ClipClass);
}
TVariant TGClass_MeasurementDataType::GetSortValue() { return TVariant(GetDisplayNameCLDefault()); }
bool TGClass_MeasurementDataType::CollectionCompareItemID(QString& ID) {
  ID = Descriptor();
  return true;
}
void TGClass_MeasurementDataType::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // An added copy gets a GUID of its own here instead of sharing the one of its source.
  SetGUID(NewGuidText());
}
void TGClass_MeasurementDataType::TreeViewUI_CreateChildNodes() {
  // In a comparison the nodes come with what is below them (the groups with their
  // parameters); otherwise each node alone, its frame shows the rest.
  const bool compared = Compare_CompareInfo() != nullptr;
  const auto add = [this, compared](TG_Quarlo* AChild) {
    if (compared)
      TreeViewUI_AddChildClass(AChild);
    else
      TreeViewUI_AddChildNode(AChild, nullptr);
  };
  add(MeasurementParameterGroups());
  // Data types outside the system description show only their parameter groups and perhaps the
  // data type groups.
  if (GetDescriptionType() == mesdest_System) {
    if (INFO_IsRootDataType() && Option_WithDateTime()) add(LoadOptions());
    add(MesPrograms());
    if (Option_ListCompare()) add(CompareLists());
    add(CalcFormulas());
    add(Plausibilities());
    add(CodeScanConfig());
  }
  TGClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups();
  // Outside a database and a comparison the groups node appears even when empty; in the other
  // cases only when there is something in it.
  if ((!INFO_HasParentDatabase() && !compared) || (groups && groups->Count() > 0)) add(groups);
}
TG_QuarloClass TGClass_MeasurementDataType::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (INFO_HasParentDatabase()) return TGFrame_MeasurementDataTypeDB::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
qint32 TGClass_MeasurementDataType::GetHelpClassID(TG_Quarlo*) { return INFO_HasParentDatabase() ? 8627 : 8083; }

bool TGClass_MeasurementDataType::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  // The checks run in order and the first failure supplies the message. This is more than a query:
  // for a root data type it also changes the investigation types of the description.
  if (GetDisplayNameCLDefault().isEmpty()) return ValidFail(ValidInfo, 1643);
  if (Descriptor().size() != 3) return ValidFail(ValidInfo, 7049);
  if (IQuarloMeasurementDescription* description = ParentDescription()) {
    const QString own = Descriptor();
    TGClass_MeasurementDataType* hit = nullptr;
    // The lookup should find another data type with this descriptor, not this one. If two share
    // "ABC" and this one comes first, a search would stop here and hide the duplicate, so the
    // descriptor is replaced for its duration.
    SetDescriptor(QStringLiteral("***"));
    try {
      hit = description->DATATYPE_COMPLEX_FindDataType(own);
    } catch (...) {
      // An exception must not leave the placeholder behind as the descriptor.
      SetDescriptor(own);
      throw;
    }
    SetDescriptor(own);
    if (hit && hit != this) return ValidFail(ValidInfo, 5687);
    // Needs the real descriptor back in place. A root data type must be allowed by some
    // investigation type; the sub data types are then added to those types before descriptors
    // without a data type are removed.
    if (INFO_IsRootDataType()) {
      if (!description->INVTYPES_HasDataType(own)) return ValidFail(ValidInfo, 5699);
      description->DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(this);
      description->INVTYPES_RemoveUselessDataTypes();
    }
  }
  if (ShortCut() && !ShortCut()->IsValidCombination()) return ValidFail(ValidInfo, 8629);
  return true;
}
bool TGClass_MeasurementDataType::CheckClassWarning(QString& WarningCaption, QString& WarningMessage) {
  // Reserved field names only cause a warning, which is why ClassIsValid does not report them. The
  // result is true when there is nothing to warn about.
  const QString report = MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage();
  if (report.isEmpty()) return true;
  WarningCaption = ResStr(6291);
  WarningMessage = report + QLatin1Char('\n') + ResStr(5223) + QStringLiteral("\n\n") + ResStr(5226);
  return false;
}

// --- the collection ----------------------------------------------------------------------

TGClass_MeasurementDataType* TGClass_MeasurementDataTypes::DataType(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_MeasurementDataType>(this, Index) : nullptr;
}
TGClass_MeasurementDataType* TGClass_MeasurementDataTypes::AddDataType(const QString& ADescriptor) {
  // No search for an existing descriptor is made here; a duplicate shows up only in ClassIsValid.
  auto* d = AddItemOf<TGClass_MeasurementDataType>(this);
  d->SetDescriptor(ADescriptor);
  return d;
}
TGClass_MeasurementDataType* TGClass_MeasurementDataTypes::FindDataType(const QString& ADescriptor) const {
  // Case matters here, unlike in the search for investigation types: "abc" and "ABC" are two data
  // types. The first match wins.
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this))
    if (d->Descriptor() == ADescriptor) return d;
  return nullptr;
}
