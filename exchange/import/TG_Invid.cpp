/*
 * Reads and rewrites one identifier by character position. The location and number accessors count
 * from the end of the project part, whose length InvidProjectLength gives, so a fixed offset must
 * not replace it. Nothing is cached: each getter works on the current Invid() text.
 */
#include "exchange/import/TG_Invid.h"

#include "base/Codes.h"
#include "base/NumberText.h"
#include "base/SysErrors.h"

// The parts stand where a project stored with an id shorter than six puts them (base/Codes.h).
QString TGClass_Invid::GetPrjId() const { return InvidProjectID(Invid()); }

QString TGClass_Invid::GetInvTyp() const {
  return IsWholeInvid(Invid()) ? RecordIdCodePart(Invid()) : QString();
}

qint32 TGClass_Invid::GetLocid() const {
  const QString invid = Invid();
  if (invid.size() < InvidProjectLength(invid) + 4) return -1;
  qint32 v = 0;
  return TryStrToIntText(InvidNumberText(invid), v) ? v : -1;
}

qint32 TGClass_Invid::GetNr() const {
  const QString text = Invid().mid(InvidProjectLength(Invid()) + 7, 4);
  qint32 v = 0;
  if (!TryStrToIntText(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

// Keeps the project, location and type and replaces what follows. After a six-character project
// that is the first 13 characters; 5 is then written as "005", while 1000 keeps its four digits,
// which GetNr reads back.
void TGClass_Invid::SetNr(qint32 AValue) {
  if (AValue < 0) return;
  SetInvid(Invid().left(InvidProjectLength(Invid()) + 7) + IntToStrZeroPad(AValue, 3));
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
