/*
 * Keeps the published list of object type versions and the list of pending updates, plus one
 * process-wide state that holds the system updates list and substitute rows for the critical
 * check. The published list comes in through its holder's stream load and is then searched by
 * descriptor. Pending updates enter through AddUpdate, which copies the object types it is given,
 * so an update does not depend on the definitions or the published list afterwards. An online
 * check shares the abort flag of the updates list it works on.
 */
#include "objecttypes/TG_OnlineOTVersions.h"

#include "base/Codes.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {
struct TUpdatesState {
  TQuarloPtr<TGClass_ObjectTypeUpdates> System;
  QList<TCriticalObjectType> TestRows;
};
TUpdatesState& State() {
  // Built on the first call, so it is ready even when another static initialiser needs it early.
  static TUpdatesState state;
  return state;
}
// The registration is the side effect of this initialiser. The callback assigns a fresh state,
// which drops the system list and the test rows together.
const bool kReset = RegisterProcessStateReset("ObjectTypeUpdates", [] { State() = TUpdatesState(); });

void CopyObjectType(TGClass_ObjectType* ADest, const TGClass_ObjectType* ASource) {
  // A null on either side leaves ADest as it was. The const_cast is needed because AssignClass is
  // given a non-const source.
  if (ADest && ASource) ADest->AssignClass(const_cast<TGClass_ObjectType*>(ASource));
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The published list

QString TGClass_OnlineObjectTypeVersion::GetUserClassName() {
  TGClass_ObjectType* type = ObjectType();
  return type ? type->Descriptor() + QStringLiteral(" ") + type->GetVersionStr() : URLFile();
}

TGClass_OnlineObjectTypeVersion* TGClass_OnlineObjectTypeVersions::Entry(int AIndex) const {
  return ItemAs<TGClass_OnlineObjectTypeVersion>(this, AIndex);
}

TGClass_OnlineObjectTypeVersion* TGClass_OnlineObjectTypeVersions::AddEntry(const QString& ADescriptor,
                                                                            const QString& AURLFile) {
  auto* entry = QuarloDynCast<TGClass_OnlineObjectTypeVersion>(
      AddClassToCollection(TGClass_OnlineObjectTypeVersion::StaticClass()));
  entry->SetURLFile(AURLFile);
  // The new entry has to come with its ObjectType child, because the descriptor goes straight into
  // it. The version is left to the caller.
  entry->ObjectType()->SetDescriptor(ADescriptor);
  return entry;
}

TGClass_OnlineObjectTypeVersion* TGClass_OnlineObjectTypeVersions::GetByDescriptor(const QString& ADescriptor) const {
  for (TGClass_OnlineObjectTypeVersion* e : ItemsOf<TGClass_OnlineObjectTypeVersion>(this)) {
    const TGClass_ObjectType* type = e->ObjectType();
    // An entry without an object type never matches, not even for an empty descriptor.
    if (type && SameText(type->Descriptor(), ADescriptor)) return e;
  }
  return nullptr;
}

QString TGClass_OnlineObjectTypeVersions::GetVersionStr(const QString& ADescriptor) const {
  TGClass_OnlineObjectTypeVersion* e = GetByDescriptor(ADescriptor);
  return e && e->ObjectType() ? e->ObjectType()->GetVersionStr() : QString();
}

QString TGClass_OnlineObjectTypeVersions::GetURLFile(const QString& ADescriptor) const {
  TGClass_OnlineObjectTypeVersion* e = GetByDescriptor(ADescriptor);
  return e ? e->URLFile() : QString();
}

void TGClass_OnlineObjectTypeVersions::GetDescriptors(QStringList& AList, QStringList& ADuplicates) const {
  for (TGClass_OnlineObjectTypeVersion* e : ItemsOf<TGClass_OnlineObjectTypeVersion>(this)) {
    // An entry without an object type takes part with an empty descriptor. Starting from empty
    // lists, the entries A, a, B give AList = A, B and ADuplicates = a.
    const QString d = e->ObjectType() ? e->ObjectType()->Descriptor() : QString();
    if (AList.contains(d, Qt::CaseInsensitive))
      ADuplicates.append(d);
    else
      AList.append(d);
  }
}

void TGClass_OnlineObjectTypeVersions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_OnlineObjectTypeVersion::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

TSTMIdf TGClass_OnlineObjectTypeVersionsHolder::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-ONLINEOTVERSIONS");
}

void TGClass_OnlineObjectTypeVersionsHolder::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  S.CheckStream(GetStmIdf(oldID));
  // Back to the start after the identifier check, so that the inherited load does not begin behind
  // what the check has read.
  S.SetPosition(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

// ---------------------------------------------------------------------------------------
// Updates

bool TGClass_ObjectTypeUpdate::HasError() const {
  const TGClass_ObjectType* source = SourceObjectType();
  const TGClass_ObjectType* dest = DestObjectType();
  if (!source || !dest || !dest->ObjectTypeVersionOptionSets()) return false;
  // The sets are kept newest first; the walk stops at the first set not newer than the
  // installed version.
  return dest->ObjectTypeVersionOptionSets()->HasError(source->GetVersionStr());
}

void TGClass_ObjectTypeUpdate::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // Both flags are plain members outside the property list, so a new run-time member has to be
  // added here by hand. A source of another class passes on only what the inherited method copies.
  if (auto* s = QuarloDynCast<TGClass_ObjectTypeUpdate>(Source)) {
    WasUpdated = s->WasUpdated;
    NeedSndConvert = s->NeedSndConvert;
  }
}

QString TGClass_ObjectTypeUpdate::GetUserClassName() {
  const TGClass_ObjectType* source = SourceObjectType();
  return source ? source->Descriptor() : URLFile();
}

const QList<TCriticalObjectType>& CriticalObjectTypes() {
  static const QList<TCriticalObjectType> rows{
      {QStringLiteral("CRITICALTYPE1"), QStringLiteral("1.0.0"), QStringLiteral("CRITICALTYPE1.zip")},
      {QStringLiteral("CRITICALTYPE2"), QStringLiteral("1.0.0"), QStringLiteral("CRITICALTYPE2.zip")},
      {QStringLiteral("CRITICALTYPE3"), QStringLiteral("1.0.0"), QStringLiteral("CRITICALTYPE3.zip")},
  };
  // The result refers to shared state: a reference kept across a call that sets or resets the rows
  // may show different rows.
  return State().TestRows.isEmpty() ? rows : State().TestRows;
}

void SetCriticalObjectTypesForTest(const QList<TCriticalObjectType>& ARows) { State().TestRows = ARows; }

TGClass_ObjectTypeUpdate* TGClass_ObjectTypeUpdates::Update(int AIndex) const {
  return ItemAs<TGClass_ObjectTypeUpdate>(this, AIndex);
}

TGClass_ObjectTypeUpdate* TGClass_ObjectTypeUpdates::AddUpdate(const TGClass_ObjectType* ASource,
                                                               const TGClass_ObjectType* ADest,
                                                               const QString& AURLFile) {
  auto* update = QuarloDynCast<TGClass_ObjectTypeUpdate>(AddClassToCollection(TGClass_ObjectTypeUpdate::StaticClass()));
  CopyObjectType(update->SourceObjectType(), ASource);
  // With a null ADest the newer type stays as the new update created it; the critical check relies
  // on this, as it knows only the installed type.
  CopyObjectType(update->DestObjectType(), ADest);
  update->SetURLFile(AURLFile);
  return update;
}

TGClass_ObjectTypeUpdate* TGClass_ObjectTypeUpdates::FindBySourceDescriptor(const QString& ADescriptor) const {
  for (TGClass_ObjectTypeUpdate* u : ItemsOf<TGClass_ObjectTypeUpdate>(this))
    if (u->SourceObjectType() && SameText(u->SourceObjectType()->Descriptor(), ADescriptor)) return u;
  return nullptr;
}

bool TGClass_ObjectTypeUpdates::CheckCriticalObjectTypes(const TGClass_ObjectTypeDefinitions* ADefinitions) {
  UpdateList.clear();
  const TGClass_ObjectTypeDefinitions* definitions = ADefinitions ? ADefinitions : SystemObjectTypeDefinitions();
  // UpdateList is already empty here, so names from an earlier check do not survive this early
  // exit.
  if (!definitions) return false;
  for (const TCriticalObjectType& row : CriticalObjectTypes()) {
    TGClass_ObjectType* installed = definitions->FindObjectType(row.Descriptor, false);
    // Only a strictly lower version counts: against a row of 1.0.0, an installed 0.9.0 gives an
    // update and an installed 1.0.0 does not.
    if (!installed || !installed->VersionIsLower(row.Version)) continue;
    UpdateList.append(installed->Descriptor());
    // Each call appends again, so a repeated check on an uncleared list holds the same type twice,
    // while UpdateList names it once per row.
    AddUpdate(installed, nullptr, row.URLFile);
  }
  return !UpdateList.isEmpty();
}

bool TGClass_ObjectTypeUpdates::HasError() const {
  for (TGClass_ObjectTypeUpdate* u : ItemsOf<TGClass_ObjectTypeUpdate>(this)) {
    const TGClass_ObjectType* dest = u->DestObjectType();
    // No installed version is passed, unlike in the single update's HasError, so the answer does
    // not depend on the version the update starts from.
    if (dest && dest->ObjectTypeVersionOptionSets() && dest->ObjectTypeVersionOptionSets()->HasError()) return true;
  }
  return false;
}

void TGClass_ObjectTypeUpdates::FireAddDownloadUpdate() {
  // Calling an empty std::function would throw, so an unassigned handler is skipped.
  if (AddDownloadUpdate) AddDownloadUpdate(this);
}

bool TGClass_ObjectTypeUpdates::AbortDownload() const { return FAbort->load(); }
void TGClass_ObjectTypeUpdates::SetAbortDownload(bool AValue) { FAbort->store(AValue); }

void TGClass_ObjectTypeUpdates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_ObjectTypeUpdate::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

// The pointer is borrowed from the process state; setting another list or resetting the state
// replaces the list behind it.
TGClass_ObjectTypeUpdates* SystemObjectTypeUpdates() { return State().System.get(); }
void SetSystemObjectTypeUpdates(TQuarloPtr<TGClass_ObjectTypeUpdates> AUpdates) {
  State().System = std::move(AUpdates);
}
