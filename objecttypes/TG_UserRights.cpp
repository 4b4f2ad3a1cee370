/*
 * Answers questions about rights by scanning the entries in list order on each call, so a changed
 * entry counts at once. Hidden projects are the exception: CheckProjectHidden notes them in a
 * run-time list, and IsHiddenProject reads only that list. It therefore knows a project only after
 * such a check. The list exists between InitRuntime and FreeRuntime.
 */
#include "objecttypes/TG_UserRights.h"

#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
constexpr quint32 kProjectIsHidden = 1u << 5;
}

TGClass_UserRight* TGClass_UserRights::Right(int Index) const { return ItemAs<TGClass_UserRight>(this, Index); }

TGClass_UserRight* TGClass_UserRights::AddRight(qint32 ATyp, const QString& AVal, const QString& ASel) {
  auto* right = AddItemOf<TGClass_UserRight>(this);
  right->SetTyp(ATyp);
  right->SetVal(AVal);
  right->SetSel(ASel);
  return right;
}

void TGClass_UserRights::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FHiddenProjects = std::make_unique<TStringList>();
  FHiddenProjects->SetCaseSensitive(false);
  FHiddenProjects->SetSorted(true);
  // Noting a project again leaves one entry, also when the letter case differs.
  FHiddenProjects->SetDuplicates(dupIgnore);
}

void TGClass_UserRights::FreeRuntime() {
  FHiddenProjects.reset();
  TG_Quarlo::FreeRuntime();
}

bool TGClass_UserRights::HasRightVal(qint32 ARightVal) const {
  // Compared as text and across all kinds: 7 matches "7", but not "07" or " 7".
  const QString text = QString::number(ARightVal);
  for (TGClass_UserRight* r : ItemsOf<TGClass_UserRight>(this))
    if (r->Val() == text) return true;
  return false;
}

QString TGClass_UserRights::GetValByTyp(qint32 ARightTyp) const {
  for (TGClass_UserRight* r : ItemsOf<TGClass_UserRight>(this))
    if (r->Typ() == ARightTyp) return r->Val();
  return {};
}

qint32 TGClass_UserRights::CheckProjectOptions(const QString& AProjectID, qint32 ALoadedOptions) const {
  for (TGClass_UserRight* r : ItemsOf<TGClass_UserRight>(this)) {
    if (r->Typ() != UserRightType_ProjectOptions) continue;
    const QString val = r->Val();
    const qsizetype eq = val.indexOf(QLatin1Char('='));
    // With "P1=32", the project P1 gets 32; "p1" does not match, as case counts here.
    if (eq < 0 || val.left(eq) != AProjectID) continue;
    bool ok = false;
    const qint32 options = val.mid(eq + 1).trimmed().toInt(&ok);
    // The first matching entry decides even when its number is unreadable; later ones are not
    // consulted.
    return ok ? options : ALoadedOptions;
  }
  return ALoadedOptions;
}

bool TGClass_UserRights::CheckProjectHidden(const QString& AProjectID, qint32 AProjectOptions) {
  // Options 40 (32 + 8) have the bit, 31 does not. A clear bit does not remove an earlier note.
  if ((quint32(AProjectOptions) & kProjectIsHidden) == 0) return false;
  if (FHiddenProjects) FHiddenProjects->Add(AProjectID);
  return true;
}

bool TGClass_UserRights::IsHiddenProject(const QString& AProjectID) const {
  int index = 0;
  return FHiddenProjects && FHiddenProjects->Find(AProjectID, index);
}

bool TGClass_UserRights::HasMethodEntry(qint32 ATyp, qint32 MethodVUID) const {
  if (MethodVUID == -1) return false;
  for (TGClass_UserRight* r : ItemsOf<TGClass_UserRight>(this)) {
    if (r->Typ() != ATyp) continue;
    bool ok = false;
    const qint32 v = r->Val().trimmed().toInt(&ok);
    // Text that is no number counts as 0, so it matches a MethodVUID of 0.
    if ((ok ? v : 0) == MethodVUID) return true;
  }
  return false;
}

bool TGClass_UserRights::IsHiddenMethod(qint32 MethodVUID) const {
  return HasMethodEntry(UserRightType_HiddenMethod, MethodVUID);
}
bool TGClass_UserRights::IsUserMethod(qint32 MethodVUID) const {
  return HasMethodEntry(UserRightType_UserMethod, MethodVUID);
}
