/*
 * Stores chains of field names in which each field limits the choices of the one after it, plus
 * the settings for creating records from scanned codes. A definition owns a collection of
 * dependencies, and the position of an item in that collection is its place in the chain.
 * GetFieldNames flattens the chain into a list, and RestrictingFieldOf searches that list for a
 * neighbour. Both collection classes describe themselves through one shared helper.
 */
#include "tables/TG_FieldDependency.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_DoubleClickHint = 3256;

// Runs after the inherited GetCollectionClassInfo in both callers, so the values set here replace
// whatever the base class filled in.
void DependencyCollectionInfo(TCollectionOptions& CollectionOptions, TG_QuarloClass AItemClass) {
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.OrderImportant = false;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
}
}  // namespace

QString TGClass_FieldDependency::GetUserClassName() {
  return FieldName().isEmpty() ? ResStr(5896) : FieldName();
}

TGClass_FieldDependency* TGClass_FieldDependencies::AddFieldDependency(const QString& AFieldName) {
  TGClass_FieldDependency* d = AddItemOf<TGClass_FieldDependency>(this);
  d->SetFieldName(AFieldName);
  return d;
}
QString TGClass_FieldDependencies::GetUserClassName() { return ResStr(1119); }
void TGClass_FieldDependencies::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DependencyCollectionInfo(CollectionOptions, TGClass_FieldDependency::StaticClass());
}

void TGClass_FieldDependencyDef::GetFieldNames(QStringList& AList) const {
  for (TGClass_FieldDependency* d : ItemsOf<TGClass_FieldDependency>(FieldDependencies())) AList << d->FieldName();
}
QString TGClass_FieldDependencyDef::RestrictingFieldOf(const QString& AFieldName) const {
  QStringList names;
  GetFieldNames(names);
  // Starts at 1 because the first field has no predecessor. With Country, Region, City, a search
  // for "city" matches at 2 and returns Region, while "Country" finds nothing and returns an empty
  // string.
  for (qsizetype i = 1; i < names.size(); ++i)
    if (SameText(names[i], AFieldName)) return names[i - 1];
  return {};
}
QString TGClass_FieldDependencyDef::GetUserClassName() { return Name().isEmpty() ? ResStr(4639) : Name(); }

TGClass_FieldDependencyDef* TGClass_FieldDependencyDefs::AddFieldDependencyDef(const QString& AName) {
  TGClass_FieldDependencyDef* d = AddItemOf<TGClass_FieldDependencyDef>(this);
  d->SetName(AName);
  return d;
}
QString TGClass_FieldDependencyDefs::GetUserClassName() { return ResStr(4129); }
void TGClass_FieldDependencyDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DependencyCollectionInfo(CollectionOptions, TGClass_FieldDependencyDef::StaticClass());
}

void TGClass_CodeScanConfig::ResetSettings() {
  SetNewRecord(false);
  SetNewRecordCodeField(QString());
  SetNewRecordSelectField(QString());
  SetNewRecordComplete(false);
  Formulas()->FreeAll();
}
QString TGClass_CodeScanConfig::GetUserClassName() { return ResStr(4557); }
void TGClass_CodeScanConfig::InitHelp() { SetHelpClassID(10875); }
void TGClass_CodeScanConfig::TreeViewUI_CreateChildNodes() {
  // Tests the flag alone, so formulas that are still stored while NewRecord is off stay hidden
  // instead of being deleted.
  if (NewRecord()) TreeViewUI_AddChildClass(Formulas());
}
