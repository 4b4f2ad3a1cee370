// The parameters of one project and a database's list of them.
#include "project/TG_ProjectParams.h"

#include "base/Codes.h"
#include "base/Quarlo.Text.h"

void TGClass_ProjectParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  DatabaseNameChanged = false;
}

// A change of letter case alone, "ab12" to "AB12", leaves PrjIDs as it is and reaches only
// property 1.
void TGClass_ProjectParams::SetPrjID(const QString& Value) {
  // Read before property 1 is overwritten: afterwards the identifier to take out of PrjIDs would
  // no longer be known.
  const QString current = GetPrjID();
  if (!SameText(Value, current)) {
    TGClass_StringList* ids = PrjIDs();
    ids->DeleteString(current, true);
    ids->AddString(Value);
  }
  SetPVString(1, Value);
  NoteProjectID(Value);
}

void TGClass_ProjectParams::ClearProperties() {
  SetPrjID(QString());
  SetPrjName(QString());
  SetPrjAlias(QString());
  SetPrjAuthor(QString());
  SetPrjDatabaseName(QString());
  SetPrjOptions(0);
  SetPrjCreateDate(TDateTime(0));
  EnhancedProjectParams()->SetText(QString());
}

QString ListedProjectID(const QString& AStoredID) {
  const QString id = AStoredID.toUpper();
  return id.size() < 6 ? QString(6 - id.size(), u'?') + id : id;
}

QString TGClass_ProjectParams::ListedPrjID() const { return ListedProjectID(GetPrjID()); }

bool TGClass_ProjectParams::HasPrjID(const QString& APrjID) const {
  return SameText(APrjID, GetPrjID()) || SameText(APrjID, ListedPrjID()) || PrjIDs()->HasString(APrjID, true);
}

TGClass_ProjectParams* TGClass_ProjectList::FindProjectParams(const QString& APrjID) const {
  // The project stored with that id first: "??AB12" is the listed form of "AB12" and "?AB12" too,
  // and may be a stored id of its own.
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(this))
    if (SameText(APrjID, p->GetPrjID())) return p;
  // Only now do listed forms and further identifiers count; if several projects match, the first
  // in list order wins.
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(this))
    if (p->HasPrjID(APrjID)) return p;
  return nullptr;
}

// Letter case counts here, unlike with identifiers, and an empty AProjectGUID finds the first
// project that has no GUID.
TGClass_ProjectParams* TGClass_ProjectList::FindProjectParamsByGUID(const QString& AProjectGUID) const {
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(this))
    if (p->PrjGUID() == AProjectGUID) return p;
  return nullptr;
}

void TGClass_ProjectList::CheckAddProjectParams(TGClass_ProjectParams* AProjectParams) {
  // The wide search also refuses a project whose main identifier is just a further identifier of a
  // listed one.
  if (!AProjectParams || FindProjectParams(AProjectParams->GetPrjID())) return;
  AddClassCopyToCollection(AProjectParams);
}

void TGClass_ProjectList::RemoveProjectParams(const QString& APrjID) {
  // A listed form or a further identifier removes the whole project, not just that identifier.
  if (TGClass_ProjectParams* p = FindProjectParams(APrjID)) FreeI(p);
}

// An empty result can also mean that the project was found but has no GUID.
QString TGClass_ProjectList::FindProjectGUID(const QString& APrjID) const {
  const TGClass_ProjectParams* p = FindProjectParams(APrjID);
  return p ? p->PrjGUID() : QString();
}

void TGClass_ProjectList::ChangeDatabaseName(const QString& ADatabaseName) {
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(this)) p->SetPrjDatabaseName(ADatabaseName);
}

TGClass_ProjectParams* TGClass_DatabaseProjects::FindProjectParams(const QString& PrjID) const {
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(this))
    if (SameText(p->GetPrjID(), PrjID)) return p;
  return nullptr;
}
