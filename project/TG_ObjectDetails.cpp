// The index of objects and measuring points that carry details.
#include "project/TG_ObjectDetails.h"

#include "base/Codes.h"
#include "project/TG_Database.h"

namespace {

// Different project ids can lead to the same GUID and then share one project entry; the id in the
// key keeps their objects apart there.
QString ObjectKey(const QString& AProjectID, qint32 AObjectID) { return AProjectID + QString::number(AObjectID); }

// The object number's four characters after the project id as an integer (digits only);
// false when they are none.
bool ObjectNumberOf(const QString& AINVID, qint32& ANumber) {
  // The characters are checked one by one because only plain digits count, with no sign or blank:
  // "0042" gives 42, "00A2" gives false and leaves ANumber alone.
  const QString part = InvidNumberText(AINVID);
  for (QChar c : part)
    if (c < u'0' || c > u'9') return false;
  ANumber = part.toInt();
  return true;
}

// The sub-number "000" stands for the object itself, other values for parts such as its measuring
// points.
bool IsObjectPart(const QString& AINVID) { return InvidSubNumberText(AINVID) == QLatin1String("000"); }
}  // namespace

void TGClass_ObjectDetails::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FInitialized = false;
  FSearcher.clear();
  FPrjList.clear();
}

void TGClass_ObjectDetails::FreeRuntime() {
  FSearcher.clear();
  FPrjList.clear();
  TG_Quarlo::FreeRuntime();
}

// Remembers each answer of the database, an empty one included, until InitRuntime or FreeRuntime
// clears the list. Without a parent database nothing is remembered, so a later call tries again.
QString TGClass_ObjectDetails::ProjectGUIDOf(const QString& AProjectID) {
  auto it = FPrjList.constFind(AProjectID);
  if (it != FPrjList.constEnd()) return it.value();
  IQuarloDatabase* owner = nullptr;
  if (!ParentSupports(owner)) return QString();
  const QString guid = owner->GetProjectGUIDByPrjID(AProjectID);
  FPrjList.insert(AProjectID, guid);
  return guid;
}

TObjectDetailsProject* TGClass_ObjectDetails::FindProject(const QString& AProjectID) {
  const QString guid = ProjectGUIDOf(AProjectID);
  if (guid.isEmpty()) return nullptr;
  auto it = FSearcher.find(guid);
  return it == FSearcher.end() ? nullptr : it->second.get();
}

// AProject can be set even when the result is nullptr, namely when the project is known but the
// object is not. AKey is filled only after the project and the number were found, so use it only
// with a non-null result.
TObjectDetailsObject* TGClass_ObjectDetails::FindObject(const QString& AINVID, TObjectDetailsProject*& AProject,
                                                        QString& AKey) {
  AProject = nullptr;
  if (!IsWholeInvid(AINVID)) return nullptr;
  const QString projectID = InvidProjectID(AINVID);
  AProject = FindProject(projectID);
  qint32 number = 0;
  if (!AProject || !ObjectNumberOf(AINVID, number)) return nullptr;
  AKey = ObjectKey(projectID, number);
  auto it = AProject->ProjectObjects().find(AKey);
  return it == AProject->ProjectObjects().end() ? nullptr : it->second.get();
}

// Adds to what is already there and clears nothing; identifiers that AddINVID rejects are skipped
// silently.
void TGClass_ObjectDetails::Initialize(const TStringList& AINVIDList) {
  for (int i = 0; i < AINVIDList.Count(); ++i) AddINVID(AINVIDList[i]);
  FInitialized = true;
}

void TGClass_ObjectDetails::AddINVID(const QString& AINVID) {
  if (!IsWholeInvid(AINVID)) return;
  const QString projectID = InvidProjectID(AINVID);
  const QString guid = ProjectGUIDOf(projectID);
  if (guid.isEmpty()) return;
  // The index operator makes an empty slot for a new GUID, which the next line must fill before it
  // is used.
  auto& project = FSearcher[guid];
  if (!project) project = std::make_unique<TObjectDetailsProject>(guid);
  qint32 number = 0;
  if (!ObjectNumberOf(AINVID, number)) return;
  auto& object = project->ProjectObjects()[ObjectKey(projectID, number)];
  if (!object) object = std::make_unique<TObjectDetailsObject>(number);
  if (IsObjectPart(AINVID)) object->SetIsObject(true);
  const QString part = InvidRecordPart(AINVID);
  // The map serves as a set of record parts. The test keeps the value of a part that is already
  // present from being set back to 0.
  if (!object->ObjectMesPoints().contains(part)) object->ObjectMesPoints().insert(part, 0);
}

void TGClass_ObjectDetails::CheckAddINVID(const QString& AINVID) {
  if (!HasINVID(AINVID)) AddINVID(AINVID);
}

// Clears from the inside out: the part, then an object without parts, then a project without
// objects. If "000" goes while a measuring point remains, the object stays but no longer counts as
// an object with details of its own.
void TGClass_ObjectDetails::DeleteINVID(const QString& AINVID) {
  TObjectDetailsProject* project = nullptr;
  QString key;
  TObjectDetailsObject* object = FindObject(AINVID, project, key);
  if (!object) return;
  const QString part = InvidRecordPart(AINVID);
  if (!object->ObjectMesPoints().contains(part)) return;
  object->ObjectMesPoints().remove(part);
  if (IsObjectPart(AINVID)) object->SetIsObject(false);
  // Frees the object, so nothing may use it after this line.
  if (object->ObjectMesPoints().isEmpty()) project->ProjectObjects().erase(key);
  if (project->ProjectObjects().empty()) FSearcher.erase(project->ProjectGUID());
}

void TGClass_ObjectDetails::DeleteObject(const QString& AProjectID, qint32 AObjectID) {
  TObjectDetailsProject* project = FindProject(AProjectID);
  if (!project) return;
  project->ProjectObjects().erase(ObjectKey(AProjectID, AObjectID));
  if (project->ProjectObjects().empty()) FSearcher.erase(project->ProjectGUID());
}

// Works by GUID, so objects stored under another project id with the same GUID go as well.
void TGClass_ObjectDetails::DeleteProject(const QString& AProjectID) {
  const QString guid = ProjectGUIDOf(AProjectID);
  if (!guid.isEmpty()) FSearcher.erase(guid);
}

bool TGClass_ObjectDetails::HasINVID(const QString& AINVID) {
  TObjectDetailsProject* project = nullptr;
  QString key;
  TObjectDetailsObject* object = FindObject(AINVID, project, key);
  return object && object->ObjectMesPoints().contains(InvidRecordPart(AINVID));
}

// True as soon as a single part is known, even if that is only a measuring point; HasObjectINVID
// also demands the object's own "000" entry.
bool TGClass_ObjectDetails::HasObject(const QString& AProjectID, qint32 AObjectID) {
  TObjectDetailsProject* project = FindProject(AProjectID);
  return project && project->ProjectObjects().count(ObjectKey(AProjectID, AObjectID)) > 0;
}

bool TGClass_ObjectDetails::HasObjectINVID(const QString& AProjectID, qint32 AObjectID) {
  TObjectDetailsProject* project = FindProject(AProjectID);
  if (!project) return false;
  // Uses find because the index operator would add an empty object for each unknown key.
  auto it = project->ProjectObjects().find(ObjectKey(AProjectID, AObjectID));
  return it != project->ProjectObjects().end() && it->second->IsObject();
}
