// The user rights of a project database.
#include "tables/TG_UserRights.h"

TGClass_UserRight* TGClass_UserRights::AddRight(qint32 ATyp, const QString& AVal, const QString& ASel) {
  TGClass_UserRight* r = AddItemOf<TGClass_UserRight>(this);
  r->SetTyp(ATyp);
  r->SetVal(AVal);
  r->SetSel(ASel);
  return r;
}

QList<TGClass_UserRight*> TGClass_UserRights::Rights() const { return ItemsOf<TGClass_UserRight>(this).ToList(); }

bool TGClass_UserRights::HasRightVal(qint32 ARightVal) const {
  const QString text = QString::number(ARightVal);
  for (const TGClass_UserRight* r : Rights())
    if (r->Val() == text) return true;
  return false;
}

QString TGClass_UserRights::GetValByTyp(qint32 ARightTyp) const {
  for (const TGClass_UserRight* r : Rights())
    if (r->Typ() == ARightTyp) return r->Val();
  return QString();
}

qint32 TGClass_UserRights::CheckProjectOptions(const QString& AProjectID, qint32 ALoadedOptions) const {
  for (const TGClass_UserRight* r : Rights()) {
    if (r->Typ() != urt_ProjectOptions) continue;
    const QString val = r->Val();
    const qsizetype eq = val.indexOf(u'=');
    if (eq < 0 || val.left(eq) != AProjectID) continue;
    return val.mid(eq + 1).trimmed().toInt();  // 0 when it is no whole number
  }
  return ALoadedOptions;
}

bool TGClass_UserRights::CheckProjectHidden(const QString& AProjectID, qint32 AProjectOptions) {
  if (!(AProjectOptions & ProjectIsHidden)) return false;
  FHiddenProjects.insert(AProjectID.toUpper());
  return true;
}

bool TGClass_UserRights::IsHiddenProject(const QString& AProjectID) const {
  return FHiddenProjects.count(AProjectID.toUpper()) > 0;
}

bool TGClass_UserRights::HasMethodOfTyp(qint32 ATyp, qint32 MethodVUID) const {
  if (MethodVUID == -1) return false;
  for (const TGClass_UserRight* r : Rights())
    if (r->Typ() == ATyp && r->Val().trimmed().toInt() == MethodVUID) return true;
  return false;
}

bool TGClass_UserRights::IsHiddenMethod(qint32 MethodVUID) const { return HasMethodOfTyp(urt_HiddenMethod, MethodVUID); }

bool TGClass_UserRights::IsUserMethod(qint32 MethodVUID) const { return HasMethodOfTyp(urt_UserMethod, MethodVUID); }
