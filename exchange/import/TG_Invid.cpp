#include "exchange/import/TG_Invid.h"

#include "base/NumberText.h"
#include "base/SysErrors.h"

QString TGClass_Invid::GetPrjId() const { return Invid().left(6); }

QString TGClass_Invid::GetInvTyp() const { return Invid().size() == 16 ? Invid().mid(10, 3) : QString(); }

qint32 TGClass_Invid::GetLocid() const {
  const QString invid = Invid();
  if (invid.size() < 10) return -1;
  qint32 v = 0;
  return TryStrToIntText(invid.mid(6, 4), v) ? v : -1;
}

qint32 TGClass_Invid::GetNr() const {
  const QString text = Invid().mid(13, 4);
  qint32 v = 0;
  if (!TryStrToIntText(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

void TGClass_Invid::SetNr(qint32 AValue) {
  if (AValue < 0) return;
  SetInvid(Invid().left(13) + IntToStrZeroPad(AValue, 3));
}

QString TGClass_Invid::GetClauselPrjIDLocId(QString& APrjID, qint32& ALocID) const {
  APrjID = GetPrjId();
  ALocID = GetLocid();
  return QStringLiteral("PRJ_ID = :PRJ_ID AND LOCID = :LOCID");
}

QString TGClass_Invid::GetClauselPrjIDLocId() const {
  QString prj = GetPrjId();
  prj.replace(u'\'', QStringLiteral("''"));
  return QStringLiteral("PRJ_ID = '") + prj + QStringLiteral("' AND LOCID = ") + QString::number(GetLocid());
}
