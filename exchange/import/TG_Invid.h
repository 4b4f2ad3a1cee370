#pragma once
// One measuring-point identifier (INVID) taken apart: characters 1-6 the project, 7-10 the
// location number, 11-13 the investigation type, 14-16 the number; and the pairs of a
// measurement unit and a factor kept by older class streams.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Invid : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Invid, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Invid))
 public:
  static constexpr quint16 ClassID = 849;

  // The first 6 characters.
  QString GetPrjId() const;
  // Characters 11-13 when the identifier has exactly 16 characters, else empty.
  QString GetInvTyp() const;
  // Characters 7-10 as a number; -1 when the identifier is shorter than 10 characters or
  // they are no number.
  qint32 GetLocid() const;
  // The text from character 14 (at most 4 characters) as a number; raises EQuarloError when
  // it is none.
  qint32 GetNr() const;
  // The first 13 characters and the number with at least 3 digits; a negative value is
  // ignored.
  void SetNr(qint32 AValue);
  // The condition that selects the location of the identifier, with the project and the
  // location as bound values: "PRJ_ID = :PRJ_ID AND LOCID = :LOCID" and the two values.
  QString GetClauselPrjIDLocId(QString& APrjID, qint32& ALocID) const;
  // The same condition written out, the project quoted as an SQL literal (a quote doubled).
  QString GetClauselPrjIDLocId() const;
  bool HasSameInvid(const QString& AInvid) const { return Invid() == AInvid; }
  bool HasSameInvTyp(const QString& AInvTyp) const { return GetInvTyp() == AInvTyp; }

 protected:
  TGClass_Invid() = default;
};

class TGClass_MesTransformation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesTransformation, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, MesUnit), (Real, 2, Factor))
 public:
  static constexpr quint16 ClassID = 320;

 protected:
  TGClass_MesTransformation() = default;
};

class TGClass_MesTransformations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesTransformations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesTransformation))
 public:
  static constexpr quint16 ClassID = 319;

 protected:
  TGClass_MesTransformations() = default;
};
