#include "database/TG_DatabaseSettingsDDL.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "database/QXO_CORE.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/TG_StringResources.h"

namespace {
struct TDDLWord {
  const char* Key;
  const char* GenericDefault;
};
const TDDLWord kWords[11] = {
    {"DDL_SMALLINT", "SMALLINT"},     {"DDL_INTEGER", "INTEGER"},
    {"DDL_FLOAT", "FLOAT"},           {"DDL_VARCHAR", "VARCHAR"},
    {"DDL_BLOB", "BLOB"},             {"DDL_DATE", "DATE"},
    {"DDL_DATETIME", "DATETIME"},     {"DDL_MEMO", "MEMO"},
    {"DDL_ADDCOLUMN", "ADD COLUMN"},  {"DDL_ALTERCOLUMN", "ALTER COLUMN"},
    {"DDL_DROPCOLUMN", "DROP COLUMN"},
};
}  // namespace

QString TGClass_DatabaseSettingsDDL::GetUserClassName() { return ResStr(11044); }
qint32 TGClass_DatabaseSettingsDDL::GetImageIndex() { return 423; }

QString TGClass_DatabaseSettingsDDL::DDLKey(int APropertyIdent) {
  return APropertyIdent >= 1 && APropertyIdent <= 11 ? QString::fromLatin1(kWords[APropertyIdent - 1].Key)
                                                     : QString();
}

bool TGClass_DatabaseSettingsDDL::HasUserDDLSetting() const {
  for (int i = 1; i <= 11; ++i)
    if (!GetPVString(i).isEmpty()) return true;
  return false;
}

QString TGClass_DatabaseSettingsDDL::GetProviderSecificDDL(const QString& ADDLType,
                                                          const QString& ADefaultValue) const {
  auto* settings = ParentAs<TGClass_DatabaseSettings>(this);
  if (!settings || !settings->QXODatabasePointer()) return ADefaultValue;
  return ProviderSpecificDDL(settings->QXODatabasePointer()->GetProviderType(), settings->DatabaseType(),
                             ADDLType, ADefaultValue);
}

QString TGClass_DatabaseSettingsDDL::EffectiveWord(int APropertyIdent) const {
  if (UserDefined()) return GetPVString(APropertyIdent);
  const TDDLWord& w = kWords[APropertyIdent - 1];
  return GetProviderSecificDDL(QString::fromLatin1(w.Key), QString::fromLatin1(w.GenericDefault));
}
