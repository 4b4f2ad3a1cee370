// The database states and project rights, and the project information of the
// workflow-management database.
#include <QSqlDatabase>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/QXO_BASE.h"
#include "database/QXO_Logger.h"
#include "project/TG_Database.h"
#include "project/TG_FDQuery.h"

// --- database states

bool TGClass_Database::StateBit(int ABit) const {
  return FQXODatabase && (FQXODatabase->StatusFlag() & (1 << ABit)) != 0;
}

bool TGClass_Database::INFO_StateIsReadOnly() const { return StateBit(0); }
bool TGClass_Database::INFO_StateQueriesOnly() const { return StateBit(1); }
bool TGClass_Database::INFO_StateEditExistingDataOnly() const { return StateBit(2); }
bool TGClass_Database::INFO_StateAllowCopyProject() const { return !StateBit(3); }
bool TGClass_Database::INFO_StateAllowDataTypeManager() const { return !StateBit(4); }
bool TGClass_Database::INFO_StateProjectCreateDelete() const { return !StateBit(5); }
bool TGClass_Database::INFO_StateNeedUserRights() const { return StateBit(6); }

bool TGClass_Database::INFO_ObjectDataReadOnly() const { return INFO_StateIsReadOnly() || INFO_StateQueriesOnly(); }
bool TGClass_Database::INFO_DocumentsReadOnly() const { return INFO_StateIsReadOnly() || INFO_StateQueriesOnly(); }
bool TGClass_Database::INFO_AllowAddObject() const {
  return !INFO_ObjectDataReadOnly() && !INFO_StateEditExistingDataOnly();
}
bool TGClass_Database::INFO_AllowDeleteObject() const {
  return !INFO_ObjectDataReadOnly() && !INFO_StateEditExistingDataOnly();
}
bool TGClass_Database::INFO_AllowDuplicateObject() const { return INFO_AllowAddObject(); }
bool TGClass_Database::INFO_AllowProjectCreate() const {
  return !INFO_StateIsReadOnly() && !INFO_StateQueriesOnly() && !INFO_StateEditExistingDataOnly() &&
         INFO_StateProjectCreateDelete();
}
bool TGClass_Database::INFO_AllowProjectDelete() const { return INFO_AllowProjectCreate(); }

bool TGClass_Database::INFO_LocEditSABIS() const {
  return FQXODatabase && FQXODatabase->LocEditProc().compare(QLatin1String("SABIS"), Qt::CaseInsensitive) == 0;
}
bool TGClass_Database::INFO_LocEditLRLP() const {
  return FQXODatabase && FQXODatabase->LocEditProc().compare(QLatin1String("LRLP"), Qt::CaseInsensitive) == 0;
}
bool TGClass_Database::INFO_LocEditRAVO() const {
  return FQXODatabase && FQXODatabase->LocEditProc().compare(QLatin1String("RAVO"), Qt::CaseInsensitive) == 0;
}

// --- project rights

TGClass_ProjectParams* TGClass_Database::StateProjectParams(const QString& AProjectID) const {
  return ProjectList() ? ProjectList()->FindProjectParams(AProjectID) : nullptr;
}

bool TGClass_Database::PROJECT_IsReadOnly(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || INFO_StateQueriesOnly()) return true;
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return p && p->IsReadOnly();
}

bool TGClass_Database::PROJECT_CanExportObjects(const QString& AProjectID) const {
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return !p || !p->NoObjectExport();
}

bool TGClass_Database::PROJECT_CanAddObjects(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || !INFO_AllowAddObject()) return false;
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return !p || (!p->IsReadOnly() && !p->NoObjectInsert());
}

bool TGClass_Database::PROJECT_CanImportObjects(const QString& AProjectID) const {
  return PROJECT_CanAddObjects(AProjectID);
}

bool TGClass_Database::PROJECT_CanDeleteObjects(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || !INFO_AllowDeleteObject()) return false;
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return !p || (!p->IsReadOnly() && !p->NoObjectDelete());
}

bool TGClass_Database::PROJECT_CanEditMesData(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly() || INFO_StateQueriesOnly()) return false;
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return !p || !p->IsReadOnly();
}

bool TGClass_Database::PROJECT_CanEditDocuments(const QString& AProjectID) const {
  if (INFO_DocumentsReadOnly()) return false;
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return !p || !p->IsReadOnly();
}

bool TGClass_Database::PROJECT_CanEditQueries(const QString& AProjectID) const {
  if (INFO_StateIsReadOnly()) return false;
  const TGClass_ProjectParams* p = StateProjectParams(AProjectID);
  return !p || (!p->IsReadOnly() && !p->QueryReadOnly());
}

// --- the workflow-management database

QString TGClass_Database::PROJECT_WorkflowStatement(TQXO_ProviderType AProvider, const QString& AProcedure) {
  if (!IsValidQualifiedSQLName(AProcedure))
    throw EQuarloError::CreateResFmt(30041, {AProcedure}, EC_QXO_Error);
  switch (AProvider) {
    case ProviderType_PostGre:
      return QStringLiteral("SELECT * FROM ") + AProcedure + QStringLiteral("(:ALIAS)");
    case ProviderType_MySQL:
      // The driver returns no rows of a prepared CALL: the alias goes into a session variable
      // with a bound SET first (PROJECT_WorkflowAliasStatement).
      return QStringLiteral("CALL ") + AProcedure + QStringLiteral("(@QUARLO_WXP_ALIAS)");
    case ProviderType_Oracle:
      return QStringLiteral("SELECT * FROM TABLE(") + AProcedure + QStringLiteral("(:ALIAS))");
    case ProviderType_Firebird:
      return QStringLiteral("SELECT * FROM ") + AProcedure + QStringLiteral("(:ALIAS)");
    default:
      return QStringLiteral("exec ") + AProcedure + QStringLiteral(" :ALIAS");
  }
}

EQuarloError TGClass_Database::PROJECT_WorkflowErrorMasked(const std::exception& e,
                                                           const QString& AConnectionString) {
  EQuarloError out = dynamic_cast<const EQuarloError*>(&e)
                         ? *static_cast<const EQuarloError*>(&e)
                         : EQuarloError::CreateStr(ExceptionMessage(e));
  const QString masked = QStringLiteral("*****");
  auto mask = [&](QString line) {
    if (!AConnectionString.isEmpty()) line.replace(AConnectionString, masked);
    return MaskPasswords(line);
  };
  QStringList lines = out.Errors();
  for (QString& l : lines) l = mask(l);
  out.SetErrors(lines);
  out.SetMessage(mask(out.Message()));
  return out;
}

void TGClass_Database::PROJECT_GetHOLT_WXP_Info(TGClass_ProjectParams& ProjectParams) {
  TGClass_StringList* enhanced = ProjectParams.EnhancedProjectParams();
  enhanced->Clear();
  const QString alias = ProjectParams.PrjAlias();
  QString connection, procedure;
  if (TGClass_QuarloConfig* config = QuarloConfig())
    if (TGClass_QuarloConfigSpecialFunctions* sf = config->ConfigSpecialFunctions()) {
      connection = sf->HOLT_WXP_FireDACConnection;
      procedure = sf->HOLT_WXP_Procedure;
    }
  try {
    try {
      TQXOBASDatabase link(FDC_DataBase, QStringLiteral("QUARLO_WXPDB"));
      struct TCloseScope {
        TQXOBASDatabase& Link;
        ~TCloseScope() { Link.QXO_CloseDataBase(); }
      } closeScope{link};
      link.QXO_OpenConnection(connection, QString(), true);
      TGFDQuery query(link);
      if (link.ProviderType() == ProviderType_MySQL) {
        query.SetSQL(QStringLiteral("SET @QUARLO_WXP_ALIAS = :ALIAS"));
        query.BindValue(QStringLiteral("ALIAS"), alias);
        query.ExecSQL();
      }
      query.SetSQL(PROJECT_WorkflowStatement(link.ProviderType(), procedure));
      if (query.SQL().contains(QLatin1String(":ALIAS"))) query.BindValue(QStringLiteral("ALIAS"), alias);
      query.Open();
      if (query.RecordCount() == 0) throw EQuarloError::CreateResFmt(4138, {alias});
      for (int i = 1; i < query.FieldCount(); ++i) {
        QString value = query.FieldValue(i).toString();
        while (!value.isEmpty() && value.back().isSpace()) value.chop(1);
        enhanced->AddString(value);
      }
    } catch (const std::exception& e) {
      throw PROJECT_WorkflowErrorMasked(e, connection);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 4137, {alias});
  }
}
