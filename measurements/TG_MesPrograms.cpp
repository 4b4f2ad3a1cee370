/*
 * Keeps a data type's measurement programs, comparison-list groups and key shortcut consistent,
 * and answers name lookups on them. A program refers to its siblings through ParentQuarlo, both to
 * move the standard mark and to find name clashes, so these steps need an owning program
 * collection. Edits such as AddProgram and AddList do not validate; the ClassIsValid methods
 * report problems later, as a false result plus a message in ValidInfo. Whether editing is allowed
 * comes from SystemDataEditAllowed and, for a program, from the data type above it.
 */
#include "measurements/TG_MesPrograms.h"

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_TableParts.h"

namespace {
// Returns false so that a check can record its message and leave in one statement. On success the
// callers leave ValidInfo untouched.
bool ValidFail(TTG_ValidInfo& ValidInfo, quint16 AMsg) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = ResStr(AMsg);
  return false;
}
void SetEditableFrame(TCollectionOptions& O) {
  O.CollectionFrameOption = TCollectionFrameOptions::fromInt(SystemDataEditAllowed() ? 8 : 4);
}
}  // namespace

// --- one program -------------------------------------------------------------------------

void TGClass_MesProgram::GetFields(QStringList& AList) const {
  // Cleared before the null test, so a program without a field list yields an empty list, not the
  // caller's old content.
  AList.clear();
  if (const TGClass_StringList* fields = FieldList())
    for (qsizetype i = 0; i < fields->Count(); ++i) AList << fields->GetString(i);
}
// Without an owning program collection nothing changes, not even this program's own flag.
void TGClass_MesProgram::SetStandardProgram(bool AStandard) {
  auto* programs = QuarloDynCast<TGClass_MesPrograms>(ParentQuarlo);
  if (!programs) return;
  if (AStandard) {
    // Every sibling is set and refreshed, so the program that loses the mark is updated along with
    // the one that gains it.
    for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(programs)) {
      p->SetStandard(p == this);
      p->TreeViewUI_RefreshNodeName();
    }
  } else {
    SetStandard(false);
    TreeViewUI_RefreshNodeName();
  }
}
void TGClass_MesProgram::AddList(const QStringList& AList) {
  TGClass_StringList* fields = FieldList();
  if (!fields) return;
  // Runs backwards so that freeing an entry does not shift the ones still to be visited. With
  // fields A, B, C and AList C, D, the entries B and A go, C stays and D is appended, giving C, D.
  for (qsizetype i = fields->Count() - 1; i >= 0; --i)
    if (!AList.contains(fields->GetString(i))) fields->FreeI(fields->Items()[i]);
  // The test runs against the growing list, so a name that occurs twice in AList is added once.
  for (const QString& name : AList)
    if (!fields->HasString(name, false)) fields->AddString(name);
}
bool TGClass_MesProgram::FRAME_CanEdit() const {
  if (!SystemDataEditAllowed()) return false;
  // The nearest owner that is a measurement data type decides; a program outside any data type
  // cannot be edited.
  for (TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (auto* dataType = dynamic_cast<IQuarloMeasurementDataType*>(owner)) return dataType->INFO_FrameCanEdit();
  return false;
}
void TGClass_MesProgram::InitHelp() { SetHelpClassID(8066); }
QString TGClass_MesProgram::GetUserClassName() { return Name().isEmpty() ? ResStr(6124) : Name(); }
bool TGClass_MesProgram::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}
bool TGClass_MesProgram::GetDisplayCompareFrame() {
  return Compare_GetCompareState(this) == ccmpst_SameClassChildsDifferent;
}
// The first failing check supplies the message: empty name, then name clash, then a standard
// program without fields. The clash test ignores case, so "Test" and "TEST" collide here although
// FindProgram tells them apart. A program that is not standard may have no fields.
bool TGClass_MesProgram::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (Name().isEmpty()) return ValidFail(ValidInfo, 1643);
  if (auto* programs = QuarloDynCast<TGClass_MesPrograms>(ParentQuarlo))
    for (TGClass_MesProgram* other : ItemsOf<TGClass_MesProgram>(programs))
      if (other != this && SameText(other->Name(), Name())) return ValidFail(ValidInfo, 5670);
  if (Standard() && (!FieldList() || FieldList()->Count() == 0)) return ValidFail(ValidInfo, 7632);
  return true;
}

// --- the programs ------------------------------------------------------------------------

TGClass_MesProgram* TGClass_MesPrograms::Program(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_MesProgram>(this, Index) : nullptr;
}
// Takes the name as given; an empty or repeated one is reported later by the program's
// ClassIsValid.
TGClass_MesProgram* TGClass_MesPrograms::AddProgram(const QString& AName) {
  auto* p = AddItemOf<TGClass_MesProgram>(this);
  p->SetName(AName);
  return p;
}
TGClass_MesProgram* TGClass_MesPrograms::FindProgram(const QString& AName) const {
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(this))
    if (p->Name() == AName) return p;
  return nullptr;
}
int TGClass_MesPrograms::CountMesProgram(const QString& AName) const {
  int n = 0;
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(this))
    if (p->Name().startsWith(AName)) ++n;
  return n;
}
// Appends to both lists without clearing them, so they stay parallel only if they were equally
// long before the call.
void TGClass_MesPrograms::GetNames(QStringList& ANames, QList<TGClass_MesProgram*>* AObjects) const {
  // Sorted as a sorted string list sorts (without regard to case), equal names all kept.
  TStringList sorted;
  sorted.SetSorted(true);
  // Has to be set before the first add, or programs that share a name could be dropped along with
  // their object.
  sorted.SetDuplicates(dupAccept);
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(this)) sorted.AddObject(p->Name(), p);
  for (int i = 0; i < sorted.Count(); ++i) {
    ANames << sorted[i];
    if (AObjects) *AObjects << static_cast<TGClass_MesProgram*>(sorted.Objects(i));
  }
}
QString TGClass_MesPrograms::GetUserClassName() { return ResStr(6569); }
void TGClass_MesPrograms::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MesProgram::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.MinItemCount = 0;
  SetEditableFrame(CollectionOptions);
}
bool TGClass_MesPrograms::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(this))
    if (p->Standard()) {
      if (!p->FieldList() || p->FieldList()->Count() == 0) return ValidFail(ValidInfo, 7632);
      // Relies on SetStandardProgram leaving at most one standard program, so the first one found
      // settles the result.
      break;
    }
  return true;
}

// --- comparison-list groups --------------------------------------------------------------

TGClass_CompListGroup* TGClass_CompListGroups::GROUP_Get(const QString& AGroupName) const {
  for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(this))
    if (g->GroupName() == AGroupName) return g;
  return nullptr;
}
void TGClass_CompListGroups::LISTS_GetAll(QStringList& AList) const {
  AList.clear();
  for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(this)) {
    // A fresh list per group keeps the names of one group from appearing under the next.
    QStringList names;
    g->COMPLIST_GetListNames(names);
    for (const QString& n : names) AList << g->GroupName() + QStringLiteral(": ") + n;
  }
}
void TGClass_CompListGroups::GROUPS_GetList(TStringList& AList) const {
  AList.Clear();
  // The objects are the live groups, not copies, so the list must not be used after a group is
  // freed.
  for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(this)) AList.AddObject(g->GroupName(), g);
}
QString TGClass_CompListGroups::GetUserClassName() { return ResStr(5663); }
void TGClass_CompListGroups::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_CompListGroup::StaticClass();
  CollectionOptions.PropsMsg = 0;
  // Differs from the program collection: at least one group is required, and order is marked as
  // unimportant.
  CollectionOptions.MinItemCount = 1;
  CollectionOptions.OrderImportant = false;
  SetEditableFrame(CollectionOptions);
}

// --- shortcut ----------------------------------------------------------------------------

bool TGClass_ShortCut::IsSameShortCut(const TGClass_ShortCut& AOther) const {
  // Letters compare with case, so "a" and "A" differ. Two empty shortcuts count as the same.
  return Shift() == AOther.Shift() && Ctrl() == AOther.Ctrl() && Alt() == AOther.Alt() &&
         Letter() == AOther.Letter();
}
bool TGClass_ShortCut::IsValidCombination() const {
  const bool modifier = Shift() || Ctrl() || Alt();
  // Ctrl with K passes and K alone fails; below, without a letter, Ctrl alone fails and nothing at
  // all passes.
  if (!Letter().isEmpty()) return modifier;
  return !modifier;
}
