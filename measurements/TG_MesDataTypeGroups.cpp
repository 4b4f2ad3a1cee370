/*
 * Gives the groups of sub data types their display names, tree nodes and collection rules, and
 * handles the ">DYM:" names by which graphics address run-time result tables. A group and its
 * collection both ask OwnerDescriptionType about the data type above them, and outside a system
 * description their clipboard information is emptied. PrepareDynFieldNames puts a table's
 * descriptor in front of its field names, FindGraphicMacroTable reads that descriptor back out of
 * a macro, and ResetDynFieldNames strips the prefix again.
 */
#include "measurements/TG_MesDataTypeGroups.h"

#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableParts.h"

namespace {
// The data type that owns a group (or the groups); mesdest_NotDefined without one.
TMESDescriptionType OwnerDescriptionType(const TG_Quarlo* AObject) {
  const auto* dataType = ParentAs<TGClass_MeasurementDataType>(AObject);
  // mesdest_NotDefined differs from mesdest_System, so a group without an owning data type is
  // treated like one outside the system description.
  return dataType ? dataType->GetDescriptionType() : mesdest_NotDefined;
}
}  // namespace

// --- data type groups --------------------------------------------------------------------

QString TGClass_MeasurementDataTypeGroup::GetUserClassName() { return Name().isEmpty() ? ResStr(8317) : Name(); }
void TGClass_MeasurementDataTypeGroup::GetJSONExportPropertyNames(QStringList& AList) {
  // NotUsedDescriptor, the third stored property, is left out of the export.
  AList << QStringLiteral("GUID") << QStringLiteral("Name") << QStringLiteral("MeasurementDataTypes");
}
TG_Quarlo* TGClass_MeasurementDataTypeGroup::NamedCollectionItems() { return MeasurementDataTypes(); }
void TGClass_MeasurementDataTypeGroup::TreeViewUI_CreateChildNodes() {
  if (TGClass_MeasurementDataTypes* types = MeasurementDataTypes())
    for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(types)) TreeViewUI_AddChildNode(d, nullptr);
}
void TGClass_MeasurementDataTypeGroup::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  // The base call runs first, so whatever it fills in is dropped here for groups outside the
  // system description.
  if (OwnerDescriptionType(this) != mesdest_System) ClipboardInfo.ClipboardInfo = {};
}

TGClass_MeasurementDataTypeGroup* TGClass_MeasurementDataTypeGroups::Group(int Index) const {
  // An index out of range gives nullptr instead of reaching ItemAs.
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_MeasurementDataTypeGroup>(this, Index) : nullptr;
}
TGClass_MeasurementDataTypeGroup* TGClass_MeasurementDataTypeGroups::AddGroup(const QString& AName) {
  auto* g = AddItemOf<TGClass_MeasurementDataTypeGroup>(this);
  g->SetName(AName);
  return g;
}
QString TGClass_MeasurementDataTypeGroups::GetUserClassName() { return ResStr(8316); }
void TGClass_MeasurementDataTypeGroups::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MeasurementDataTypeGroup::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
  // The 2 is the number Name has in the property list of TGClass_MeasurementDataTypeGroup;
  // renumbering the property there means changing it here.
  CollectionOptions.CheckUniqueProperty = 2;  // Name
  // Both conditions must hold: the owner is a system data type and editing of system data is
  // allowed.
  const bool editable = OwnerDescriptionType(this) == mesdest_System && SystemDataEditAllowed();
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(editable ? 8 : 4);
}
void TGClass_MeasurementDataTypeGroups::GetClipboardInfo(TG_QuarloClass ClipboardClass,
                                                         TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  if (OwnerDescriptionType(this) != mesdest_System) ClipboardInfo.ClipboardInfo = {};
}

// --- differences and load options --------------------------------------------------------

TVariant TGClass_MeasurementDataTypeDiff::GetSortValue() { return TVariant(SourceParameterName()); }
QString TGClass_MeasurementDataTypeLoadOptions::GetUserClassName() { return ResStr(3452); }

// --- dynamic measurement data ------------------------------------------------------------

void TGClass_DynamicMeasurementData::PrepareDynFieldNames(TGClass_Table& ATable) {
  TGClass_TableStructure* structure = ATable.GetTableStructure();
  TGClass_FieldDefs* fields = structure ? structure->FieldDefs() : nullptr;
  if (!fields) return;
  // With the descriptor RES the field PH becomes ">DYM:RES.PH". The descriptor must hold no ".",
  // because both ways back cut at the first one.
  const QString prefix = QStringLiteral(">DYM:") + structure->StructureDescriptor() + u'.';
  for (int i = 0; i < fields->Count(); ++i) fields->Field(i)->SetField_Name(prefix + fields->Field(i)->Field_Name());
}
void TGClass_DynamicMeasurementData::ResetDynFieldNames(TGClass_Table& ATable) {
  TGClass_TableStructure* structure = ATable.GetTableStructure();
  TGClass_FieldDefs* fields = structure ? structure->FieldDefs() : nullptr;
  if (!fields) return;
  for (int i = 0; i < fields->Count(); ++i) {
    TGClass_FieldDef* f = fields->Field(i);
    const qsizetype dot = f->Field_Name().indexOf(u'.');
    // Cutting at the first "." keeps later ones: ">DYM:RES.A.B" gives "A.B". One call undoes one
    // PrepareDynFieldNames; a second call would empty a plain name such as "PH".
    f->SetField_Name(dot < 0 ? QString() : f->Field_Name().mid(dot + 1));
  }
}
QString TGClass_DynamicMeasurementData::GetUserClassName() { return ResStr(8875); }
TGClass_Table* TGClass_DynamicMeasurementData::FindGraphicMacroTable(const QString& AGraphicMacro) const {
  QStringList macros;
  ExtractDollarMacros(AGraphicMacro, macros, nullptr, false, false, true);
  const TGClass_Tables* tables = DynTables();
  TGClass_Table* found = nullptr;
  for (const QString& macro : macros) {
    static const QString marker = QStringLiteral(">DYM:");
    const qsizetype at = macro.indexOf(marker, 0, Qt::CaseInsensitive);
    // For ">DYM:RES.PH" this leaves "RES.PH", and the cut at the "." below leaves "RES" as the
    // descriptor to find.
    QString name = at < 0 ? macro : macro.mid(at + marker.size());
    const qsizetype dot = name.indexOf(u'.');
    name = dot < 0 ? QString() : name.left(dot);
    // Without DynTables no macro can be resolved, so the first one ends the search with nullptr.
    // Otherwise each hit replaces the one before it.
    found = tables ? tables->FindTableByDescriptor(name) : nullptr;
    if (!found) return nullptr;
  }
  return found;
}
void TGClass_DynamicMeasurementData::TreeViewUI_CreateChildNodes() {
  if (TGClass_Tables* tables = DynTables())
    for (TGClass_Table* t : ItemsOf<TGClass_Table>(tables)) TreeViewUI_AddChildNode(t, nullptr);
}
TSTMIdf TGClass_DynamicMeasurementData::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-DynamicMeasurementData");
}
