#pragma once
// The DDL options of one connection: words a user may set to replace the provider's column
// types and ALTER TABLE clauses. Child 13 of TGClass_DatabaseSettings.

#include "objectmodel/Quarlo.Declare.h"

class TGClass_DatabaseSettingsDDL : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseSettingsDDL, TG_Quarlo)
  // The user's words, in the order of DDLKeys() (read through EffectiveWord).
  QUARLO_PROPERTIES((Plain(String), 1, UserDDLSMALLINT),
                    (Plain(String), 2, UserDDLINTEGER),
                    (Plain(String), 3, UserDDLFLOAT),
                    (Plain(String), 4, UserDDLVARCHAR),
                    (Plain(String), 5, UserDDLBLOB),
                    (Plain(String), 6, UserDDLDATE),
                    (Plain(String), 7, UserDDLTIMESTAMP),
                    (Plain(String), 8, UserDDLMEMO),
                    (Plain(String), 9, UserDDLADDCOLUMN),
                    (Plain(String), 10, UserDDLALTERCOLUMN),
                    (Plain(String), 11, UserDDLDROPCOLUMN),
                    (Bool, 12, UserDefined))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;

  // Properties 1 to 11: the user's words, in the order of DDLKeys().
  QString UserDDL(int APropertyIdent) const { return GetPVString(APropertyIdent); }
  void SetUserDDL(int APropertyIdent, const QString& AValue) { SetPVString(APropertyIdent, AValue); }

  bool HasUserDDLSetting() const;
  // The name is spelled so in this system.
  QString GetProviderSecificDDL(const QString& ADDLType, const QString& ADefaultValue) const;

  QString DDLSMALLINT() const { return EffectiveWord(1); }
  QString DDLINTEGER() const { return EffectiveWord(2); }
  QString DDLFLOAT() const { return EffectiveWord(3); }
  QString DDLVARCHAR() const { return EffectiveWord(4); }
  QString DDLBLOB() const { return EffectiveWord(5); }
  QString DDLDATE() const { return EffectiveWord(6); }
  QString DDLTIMESTAMP() const { return EffectiveWord(7); }
  QString DDLMEMO() const { return EffectiveWord(8); }
  QString DDLADDCOLUMN() const { return EffectiveWord(9); }
  QString DDLALTERCOLUMN() const { return EffectiveWord(10); }
  QString DDLDROPCOLUMN() const { return EffectiveWord(11); }

  // The ini key of property n (1 to 11): "DDL_SMALLINT" ... "DDL_DROPCOLUMN".
  static QString DDLKey(int APropertyIdent);

 protected:
  TGClass_DatabaseSettingsDDL() = default;

 private:
  QString EffectiveWord(int APropertyIdent) const;
};
