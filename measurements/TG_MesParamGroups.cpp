#include "measurements/TG_MesParamGroups.h"

#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "tables/TG_SystemStructures.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_TableParts.h"

namespace {
constexpr int kDatabaseClassID = 1066;

template <class F>
void ForEachParam(const TGClass_MeasurementParameterGroups* AGroups, F&& AFunc) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(AGroups))
    for (int i = 0; i < g->ParamCount(); ++i)
      if (TGClass_FieldDef* f = g->Param(i)) AFunc(g, f);
}

bool ValidFail(TTG_ValidInfo& ValidInfo, quint16 AMsg) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = ResStr(AMsg);
  return false;
}
}  // namespace

// --- one group ---------------------------------------------------------------------------

QString TGClass_MeasurementParameterGroup::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return ParamGroupName();
}
QString TGClass_MeasurementParameterGroup::DisplayNameIPLocalized() {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  return names ? names->BuildIPString(ResourceLanguage(), DisplayNameCLDefault()) : DisplayNameCLDefault();
}
void TGClass_MeasurementParameterGroup::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const QString name = DisplayNameCLDefault();
  if (names && names->Count() == 0 && !name.isEmpty()) {
    names->SetString(gstr_automatic, name);
    names->SetString(UserLanguage, name);
  }
}
QString TGClass_MeasurementParameterGroup::GetUserClassName() {
  const QString name = DisplayNameCLDefault();
  return name.isEmpty() ? ResStr(6690) : name;
}
void TGClass_MeasurementParameterGroup::GetClipboardInfo(TG_QuarloClass ClipboardClass,
                                                         TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(112);
}
bool TGClass_MeasurementParameterGroup::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  const QString name = DisplayNameCLDefault();
  if (name.isEmpty()) return ValidFail(ValidInfo, 6933);
  // A "[...]" part: the text inside the last bracket pair is not empty.
  const qsizetype open = name.lastIndexOf(u'[');
  if (open >= 0) {
    const qsizetype close = name.indexOf(u']', open + 1);
    if (close > open + 1) return ValidFail(ValidInfo, 5691);
  }
  if (auto* groups = QuarloDynCast<TGClass_MeasurementParameterGroups>(ParentQuarlo))
    for (TGClass_MeasurementParameterGroup* other : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
      if (other != this && SameText(other->Descriptor(), Descriptor())) return ValidFail(ValidInfo, 5685);
  return true;
}
bool TGClass_MeasurementParameterGroup::CollectionCompareItemID(QString& ID) {
  ID = Descriptor().toUpper();
  return true;
}
void TGClass_MeasurementParameterGroup::BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                                        const QString& ADataTypeDesc, const QString& APrefix,
                                                        TLTO_BuildFieldListOptions AOptions) {
  if (!ATree) return;
  IQuarloMeasurementDescription* system = SystemMeasurementDescription();
  TGClass_MeasurementDataType* systemType = system ? system->DATATYPE_COMPLEX_FindDataType(ADataTypeDesc) : nullptr;
  TGClass_QuarloTreeNode* groupNode = ATree->AddNameDescriptorNode(AParentNode, DisplayNameCLDefault(), Descriptor(), 71, this);
  auto items = TGClass_TreeNodeDatas::CreateRoot();
  if (ParamDefs()) ParamDefs()->GetFieldNamesExt(*items, 0, QString(), -1, -1, 110);
  if (AOptions & MesTreeOpt::AddMesswerteHeader)
    if (TGClass_TableStructure* dattabs = MeasurementSystemStructures()->GetSystemStructure(QStringLiteral("DATTABS")))
      for (const char* name : {"SMPNAME", "SMPDATE", "SMPTIME"})
        if (TGClass_FieldDef* f = dattabs->FieldDefs()->FindFieldDef(QString::fromLatin1(name)))
          items->AddFieldItem(f->Field_Long(), f->Field_Name(), f->Field_Unit(), 110, f);
  items->SortUp(true);
  for (int i = 0; i < items->Count(); ++i) {
    TGClass_TreeNodeData* item = items->Item(i);
    auto* f = item ? static_cast<TGClass_FieldDef*>(item->FieldDef()) : nullptr;
    if (!f) continue;
    if ((AOptions & LtoBit(lbtvo_NumberFieldsOnly)) && f->Field_Type() != QStringLiteral("N")) continue;
    if ((AOptions & LtoBit(lbtvo_WithoutReadOnlyField)) && f->IsReadOnly()) continue;
    item->SetDescriptor(APrefix + ((AOptions & MesTreeOpt::AppendDatTypeDesc) ? ADataTypeDesc + u':' : QString()) +
                        f->Field_Name());
    QString cas;
    if ((AOptions & MesTreeOpt::AddCASNumber) && systemType)
      if (const TGClass_FieldDef* same = systemType->MESPARAM_DATTYPE_FindFieldDef(f->Field_Name()))
        cas = same->GetProperty(QStringLiteral("CAS"));
    item->SetSymbolCAS(cas);
    item->AddToTree(ATree, groupNode);
  }
}
void TGClass_MeasurementParameterGroup::TreeViewUI_CreateChildNodes() {
  // One node per parameter, only while a comparison result is attached.
  if (!Compare_CompareInfo()) return;
  for (int i = 0; i < ParamCount(); ++i) TreeViewUI_AddChildClass(Param(i));
}

// --- the groups --------------------------------------------------------------------------

TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::Group(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_MeasurementParameterGroup>(this, Index) : nullptr;
}
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::AddGroup(const QString& ADescriptor) {
  auto* g = AddItemOf<TGClass_MeasurementParameterGroup>(this);
  g->SetDescriptor(ADescriptor);
  return g;
}
qint32 TGClass_MeasurementParameterGroups::PARAMID_GetHighest() const {
  qint32 highest = 0;
  ForEachParam(this, [&](auto*, TGClass_FieldDef* f) { highest = std::max(highest, f->Param_ID()); });
  return highest;
}
void TGClass_MeasurementParameterGroups::PARAMID_Actualize(qint32 ALastParamID) {
  qint32 counter = ALastParamID;
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->PARAMID_Actualize(counter);
}
void TGClass_MeasurementParameterGroups::PARAMID_ClearAll() {
  ForEachParam(this, [](auto*, TGClass_FieldDef* f) { f->SetParam_ID(0); });
}
TGClass_FieldDef* TGClass_MeasurementParameterGroups::MESPARAM_FindFieldDefByParamID(qint32 AParamID) const {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs())
      if (TGClass_FieldDef* f = g->ParamDefs()->FindFieldDefByParamId(AParamID)) return f;
  return nullptr;
}
void TGClass_MeasurementParameterGroups::MESPARAM_GetParameters(TGClass_FieldDefs& AList) const {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) AList.AppendFields(*g->ParamDefs());
}
void TGClass_MeasurementParameterGroups::MESPARAM_ResetValueCount() {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->MES_ResetValueCount();
}
bool TGClass_MeasurementParameterGroups::MESPARAM_WithoutValueCount(const TGClass_FieldDefs* AOptional) const {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs() && g->ParamDefs()->MES_WithoutValueCount(AOptional)) return true;
  return false;
}
void TGClass_MeasurementParameterGroups::MESPARAM_SetStateIndexes(qint32 AValue) {
  ForEachParam(this, [&](auto*, TGClass_FieldDef* f) { f->StateIndex = AValue; });
}
int TGClass_MeasurementParameterGroups::MESPARAM_CountStateIndexes(qint32 AValue) const {
  int n = 0;
  ForEachParam(this, [&](auto*, TGClass_FieldDef* f) { n += f->StateIndex == AValue ? 1 : 0; });
  return n;
}
void TGClass_MeasurementParameterGroups::MESPARAM_GetByProperty(QStringList& AList, const QString& AProperty) const {
  ForEachParam(this, [&](auto*, TGClass_FieldDef* f) {
    if (f->HasProperty(AProperty)) AList << f->Field_Name();
  });
}
void TGClass_MeasurementParameterGroups::MESPARAM_ReduceOnFieldList(const QStringList& AList) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this)) {
    TGClass_FieldDefs* defs = g->ParamDefs();
    if (!defs) continue;
    for (int i = defs->Count() - 1; i >= 0; --i)
      if (!AList.contains(defs->Field(i)->Field_Name(), Qt::CaseInsensitive)) defs->FreeI(defs->Field(i));
  }
  GROUPS_RemoveEmptyGroups();
}
void TGClass_MeasurementParameterGroups::MESPARAM_ReduceOnProperty(const QString& AProperty) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->DeleteByMissingProperty(AProperty);
  GROUPS_RemoveEmptyGroups();
}
void TGClass_MeasurementParameterGroups::MESPARAM_ReduceOnFieldDefs(const TGClass_FieldDefs& AList) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->DeleteByNotInFieldDefs(AList);
  GROUPS_RemoveEmptyGroups();
}
bool TGClass_MeasurementParameterGroups::MESPARAM_HasTimeStampParameter() const {
  bool found = false;
  ForEachParam(this, [&](auto*, TGClass_FieldDef* f) { found = found || f->Field_Type() == QStringLiteral("S"); });
  return found;
}
void TGClass_MeasurementParameterGroups::MESPARAM_ChangeDictionaryItemDescriptor(const QString& AOld,
                                                                                 const QString& ANew) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->ChangeDictionaryItemDescriptor(AOld, ANew);
}
void TGClass_MeasurementParameterGroups::DICT_GetList(QStringList& AList) const {
  ForEachParam(this, [&](auto*, TGClass_FieldDef* f) {
    if (!f->Field_Dic().isEmpty() && !AList.contains(f->Field_Dic(), Qt::CaseInsensitive)) AList << f->Field_Dic();
  });
}
void TGClass_MeasurementParameterGroups::GROUPS_RemoveEmptyGroups() {
  for (int i = Count() - 1; i >= 0; --i)
    if (TGClass_MeasurementParameterGroup* g = Group(i); g && g->ParamCount() == 0) FreeI(g);
}
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::GROUPS_FindGroup(const QString& ADescriptor) const {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->Descriptor() == ADescriptor) return g;
  return nullptr;
}
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::GROUPS_FindGroupByFieldName(
    const QString& AFieldName) const {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs() && g->ParamDefs()->FindFieldDef(AFieldName)) return g;
  return nullptr;
}
void TGClass_MeasurementParameterGroups::MESPARAM_DeleteParamByFieldName(const QString& AFieldName) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs())
      if (TGClass_FieldDef* f = g->ParamDefs()->FindFieldDef(AFieldName)) {
        g->ParamDefs()->FreeI(f);
        return;
      }
}
bool TGClass_MeasurementParameterGroups::FRAME_CanEdit() const {
  auto* dataType = dynamic_cast<IQuarloMeasurementDataType*>(ParentQuarlo);
  return dataType && dataType->INFO_FrameCanEdit();
}
void TGClass_MeasurementParameterGroups::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->CopyUnitSystem(ASourceGUID, ADestGUID);
}
bool TGClass_MeasurementParameterGroups::HasUnitSystem(const QString& AGUID) const {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs() && g->ParamDefs()->HasUnitSystem(AGUID)) return true;
  return false;
}
void TGClass_MeasurementParameterGroups::RemoveUnitSystem(const QString& AGUID) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->RemoveUnitSystem(AGUID);
}
void TGClass_MeasurementParameterGroups::ConvertDynamicUnitToUCSSystem() {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) g->ParamDefs()->ConvertDynamicUnitToUCSSystem();
}
int TGClass_MeasurementParameterGroups::DetectUnknownUnitSymbols(QStringList& AProtocol) const {
  int n = 0;
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(this))
    if (g->ParamDefs()) n += g->ParamDefs()->DetectUnknownUnitSymbols(AProtocol);
  return n;
}
bool TGClass_MeasurementParameterGroups::IsInDataBase() const { return HasAsParent(kDatabaseClassID); }

void TGClass_MeasurementParameterGroups::InitHelp() { SetHelpClassID(IsInDataBase() ? 8630 : 8505); }
QString TGClass_MeasurementParameterGroups::GetUserClassName() { return ResStr(3050); }
void TGClass_MeasurementParameterGroups::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MeasurementParameterGroup::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
  if (IsInDataBase()) {
    CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(64);
    CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(48);
  } else if (SystemDataEditAllowed()) {
    CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(64);
    CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(57);
  } else {
    CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(4);
  }
}
void TGClass_MeasurementParameterGroups::GetClipboardInfo(TG_QuarloClass ClipboardClass,
                                                          TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  if (IsInDataBase()) ClipboardInfo.ClipboardInfo = {};
}
TG_QuarloClass TGClass_MeasurementParameterGroups::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (IsInDataBase()) return TGFrame_MeasurementParameterGroupsDB::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
void TGClass_MeasurementParameterGroups::TreeViewUI_CreateChildNodes() {
  if (!Compare_CompareInfo()) return;
  TG_Quarlo::TreeViewUI_CreateChildNodes();
}
