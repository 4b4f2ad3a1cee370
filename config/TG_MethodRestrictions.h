#pragma once
// Method restrictions: one user restriction per restrictable command of the system, kept in
// "MethodRestrictions.set" of the configuration folder. Like the dictionary rights these
// are convenience restrictions of a desktop program, not protection.

#include <QList>
#include <QString>
#include <functional>

#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.Declare.h"
#include "config/QuarloMethods.h"
#include "config/TG_UsersAndGroups.h"

class TGClass_UserRestrictions;


// A restrictable method and the message of its caption.
struct TRestrictableMethod {
  qint32 MethodID;
  quint16 CaptionMsg;
};
const QList<TRestrictableMethod>& RestrictableMethods();
// The method whose restriction governs AMethodID (one alias step); AMethodID itself when it
// has no alias.
qint32 MethodRestrictionAlias(qint32 AMethodID);

class TGClass_MethodRestriction : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MethodRestriction, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(Word32), 1, MethodID, 0xFFFFFFFFu),
                    (Child, 2, UserRestrictions, TGClass_UserRestrictions))
 public:
  QString GetUserClassName() override;
  qint32 MethodID() const { return qint32(GetPVWord32(1)); }
  void SetMethodID(qint32 v) { SetPVWord32(1, quint32(v)); }
  // The method as an identifier (its number taken as one byte), and the images of its host
  // definition: the method's and that of the class it works on; -1 when the host lists no
  // definition for it.
  TMethodIdent MethodIdent() const { return TMethodIdent(quint8(MethodID())); }
  qint32 MethodImageIndex() const;
  qint32 MethodClassImageIndex() const;
  // The restriction's own image is the class image of the method's host definition.
  qint32 GetImageIndex() override { return MethodClassImageIndex(); }

 protected:
  TGClass_MethodRestriction() = default;
};

class TGClass_MethodRestrictions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MethodRestrictions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MethodRestriction, tcfb_allbuttons))
 public:
  QList<TGClass_MethodRestriction*> Restrictions() const;
  TGClass_MethodRestriction* ByMethodID(qint32 AMethodID) const;

 protected:
  TGClass_MethodRestrictions() = default;
};

class TGClass_MethodRestrictionConfig : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_MethodRestrictionConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, MethodRestrictions, TGClass_MethodRestrictions))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // Appends an entry, restrictions off, for every table method that has none.
  void CompleteMethodTable();
  static QString ConfigFileName();
  void LoadConfigFile();
  void SaveConfigFile();
  bool MethodAvailable(qint32 AMethodID, const QString& AUserName) const;
  bool MethodAvailable(qint32 AMethodID) const;
  // As MethodAvailable for the current account; a refused table method is reported once
  // through OnRestrictionMessageEvent with its caption.
  bool MethodAvailableFeedbackMessage(qint32 AMethodID) const;

  std::function<void(const QString& AMessage)> OnRestrictionMessageEvent;

 protected:
  TGClass_MethodRestrictionConfig() = default;
};

TGClass_MethodRestrictionConfig* MethodRestrictionConfigInstance();
TGClass_MethodRestrictionConfig* CreateMethodRestrictionConfigInstance();
void FreeMethodRestrictionConfigInstance();
void SetMethodRestrictionsFile(const QString& FileName);
