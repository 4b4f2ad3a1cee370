// The in-memory cache of the object registry rows of an open project database.
#include "project/TG_ObjectRegistry.h"

#include <cmath>

#include "base/Codes.h"
#include "base/EXT_EXC.h"

// The whole record is replaced by a default one, so a field added to the struct later is emptied
// here without further code.
void TObjectLOCRegistry::Clear() {
  // A copy, not a reference: the assignment that follows overwrites the member before it is put
  // back.
  const QString guid = ProjectGUID;
  *this = TObjectLOCRegistry();
  ProjectGUID = guid;
}

bool TObjectLOCRegistry::HasCoordinates() const {
  // A NaN compares unequal to 0, so it counts as a coordinate.
  return !(XCOORD == 0) || !(YCOORD == 0);
}

// Every look-up, insert and delete builds its key here, so all of them agree on the form: "ABC123"
// and 42 give "ABC12342".
QString TGClass_ObjectRegistry::ItemKey(const QString& AProjectID, qint32 AObjectID) {
  // The decimal digits are written straight behind the id: one allocation per key.
  char16_t digits[11];
  qsizetype count = 0;
  // Subtracting in unsigned arithmetic keeps the lowest qint32 defined: -2147483648 becomes
  // 2147483648, whose ten digits still fit the buffer.
  quint32 rest = AObjectID < 0 ? 0u - quint32(AObjectID) : quint32(AObjectID);
  do {
    // Digits come out lowest first, 42 as '2' then '4', and are read back from the end. The do
    // loop runs once even for 0, which gives "0".
    digits[count++] = char16_t(u'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  QString key;
  key.reserve(AProjectID.size() + count + 1);
  key.append(AProjectID);
  if (AObjectID < 0) key.append(u'-');
  while (count > 0) key.append(QChar(digits[--count]));
  return key;
}

void TGClass_ObjectRegistry::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FSearcher = std::make_unique<TSearcher>();
}

void TGClass_ObjectRegistry::FreeRuntime() {
  FSearcher.reset();
  TG_Quarlo::FreeRuntime();
}

// Null stands both for an unknown GUID and for a cache that is not set up, so callers need one
// test only.
TObjectLOCRegistryProject* TGClass_ObjectRegistry::Project(const QString& AProjectGUID) const {
  if (!FSearcher) return nullptr;
  auto it = FSearcher->find(AProjectGUID);
  return it == FSearcher->end() ? nullptr : it->second.get();
}

TObjectLOCRegistryItem* TGClass_ObjectRegistry::FindObjectLOCRegistryItem(const QString& AProjectGUID,
                                                                          const QString& AProjectID,
                                                                          qint32 AObjectID) const {
  TObjectLOCRegistryProject* project = Project(AProjectGUID);
  if (!project) return nullptr;
  auto it = project->ProjectObjects().find(ItemKey(AProjectID, AObjectID));
  return it == project->ProjectObjects().end() ? nullptr : it->second.get();
}

TObjectLOCRegistryItem* TGClass_ObjectRegistry::FindObjectLOCRegistryItem(const QString& AProjectGUID,
                                                                          const QString& AINVID) const {
  bool ok = false;
  // Converting to a number drops leading zeros, so "0042" finds the item stored under LOCID 42.
  const qint32 number = InvidNumberText(AINVID).toInt(&ok);
  if (!ok) return nullptr;
  return FindObjectLOCRegistryItem(AProjectGUID, InvidProjectID(AINVID), number);
}

TObjectLOCRegistryItem* TGClass_ObjectRegistry::AddObjectLOCRegistryItem(TObjectLOCRegistry ALOCRegistry) {
  // Lets rows be added even when InitRuntime has not run or FreeRuntime has already dropped the
  // cache.
  if (!FSearcher) FSearcher = std::make_unique<TSearcher>();
  const QString key = ItemKey(ALOCRegistry.PRJ_ID, ALOCRegistry.LOCID);
  TObjectLOCRegistryProject* project = Project(ALOCRegistry.ProjectGUID);
  // Tested before anything is created, so a duplicate leaves the cache as it was, without a new
  // empty project.
  if (project && project->ProjectObjects().count(key))
    throw EQuarloError::CreateResFmt(QX_ObjectRegistryDuplicateItem, {key}, EC_QXO_Error);
  auto item = std::make_unique<TObjectLOCRegistryItem>(ALOCRegistry.LOCID, ALOCRegistry.INVID, ALOCRegistry.LOCTYPE,
                                                       ALOCRegistry.CREADATE, ALOCRegistry.OPT_PARAM);
  if (!project) {
    auto created = std::make_unique<TObjectLOCRegistryProject>();
    created->SetProjectGUID(ALOCRegistry.ProjectGUID);
    project = created.get();
    (*FSearcher)[ALOCRegistry.ProjectGUID] = std::move(created);
  }
  // Taken before the move, which leaves the unique_ptr empty. The map holds pointers, so later
  // inserts do not move the item itself.
  TObjectLOCRegistryItem* result = item.get();
  // The key is known to be new: placed with one look-up.
  project->ProjectObjects().emplace(key, std::move(item));
  return result;
}

void TGClass_ObjectRegistry::DeleteLOCRegistryItem(const QString& AProjectGUID, const QString& AProjectID,
                                                   qint32 AObjectID) {
  TObjectLOCRegistryProject* project = Project(AProjectGUID);
  if (!project) return;
  project->ProjectObjects().erase(ItemKey(AProjectID, AObjectID));
  // Keeps the rule that a cached project has at least one item, on which HasProject and
  // ProjectCount rest. The local project pointer dangles after this erase.
  if (project->ProjectObjects().empty()) FSearcher->erase(AProjectGUID);
}

bool TGClass_ObjectRegistry::HasProject(const QString& AProjectGUID) const { return Project(AProjectGUID) != nullptr; }

void TGClass_ObjectRegistry::DeleteProject(const QString& AProjectGUID) {
  if (FSearcher) FSearcher->erase(AProjectGUID);
}
