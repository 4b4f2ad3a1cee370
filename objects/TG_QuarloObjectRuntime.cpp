// Regional edit rules of agency object types and the simple macros of new objects.
#include <cmath>

#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_QuarloObjectTranslate.h"

namespace {

// Tests which regional edit rules hold for an object by comparing its type descriptor and the edit
// procedure named by its database. The yes/no queries answer false without a database. The check
// after saving applies the same two tests, shows at most one message and reports whether it did.
// Separately, macros are translated with the current day and time supplied as values.
bool IsType(const TGClass_QuarloObject& AObject, const char* ADescriptor) {
  return SameText(AObject.ObjectDescriptor(), QString::fromLatin1(ADescriptor));
}

bool IsProcedure(IQuarloObjectDatabase* ADatabase, const char* AProcedure) {
  return ADatabase && SameText(ADatabase->LocationEditProcedure().trimmed(), QString::fromLatin1(AProcedure));
}

void ShowRuleWarning(quint16 AMessage) {
  ShowMessageText(ResStr(QX_EditRuleWarning) + u' ' + ResStr(AMessage), ResStr(QX_EditRuleCaption), mtWarning);
}

}  // namespace

bool TGClass_QuarloObject::RUNTIME_LocEditSABIS() const {
  IQuarloObjectDatabase* database = GetDatabase();
  return database && (IsType(*this, "GSANHA") || IsType(*this, "ABDBSEP3")) && IsProcedure(database, "SABIS");
}

bool TGClass_QuarloObject::RUNTIME_LocEditSABIS_SEP3() const {
  IQuarloObjectDatabase* database = GetDatabase();
  return database && IsType(*this, "ABDBSEP3") && IsProcedure(database, "SABIS");
}

bool TGClass_QuarloObject::RUNTIME_CanDeleteFromDatabase() const {
  IQuarloObjectDatabase* database = GetDatabase();
  return database && database->CanDeleteObjects(ProjectID());
}

// Returns true once a message has been shown; the first rule that fails ends the check, so later
// ones are not reached.
bool TGClass_QuarloObject::RUNTIME_SpecialWarningAfterEditAfterSave() {
  IQuarloObjectDatabase* database = GetDatabase();
  if (!database) return false;
  const bool hlug = IsType(*this, "ABDBHLUG");
  if ((hlug && IsProcedure(database, "RAVO")) || (IsType(*this, "ALGBRLP") && IsProcedure(database, "LRLP"))) {
    if (!GENDATA_CHECK_TK25PRJID(ProjectID())) {
      ShowRuleWarning(QX_MapSheetNotProject);
      return true;
    }
    // Reached only when the map sheet check has passed; the name handed over follows the object
    // type that opened this branch.
    if (!GENDATA_CHECK_HLUGARNUM(hlug ? QStringLiteral("HLUGSTM") : QStringLiteral("LRLPSTM"), true)) {
      ShowRuleWarning(QX_ArchiveNumberTaken);
      return true;
    }
  }
  if (IsType(*this, "GSANHA")) {
    const double deepest =
        std::max(TABLES_GetMaxTableDepth(QStringLiteral("GSASCHGE")), TABLES_GetMaxTableDepth(QStringLiteral("GSASCHS3")));
    const double endDepth = GENDATA_GetEndDepth();  // NaN: no value
    // Without a layer depth or an end depth there is nothing to compare. Layers down to 12.50 and
    // an end depth of 13.00 show the message; equal depths do not.
    if (deepest > 0 && std::isfinite(endDepth) && endDepth > deepest) {
      ShowMessageText(ResStr(QX_EndDepthBelowLastLayer), ResStr(QX_EditRuleCaption), mtInformation);
      return true;
    }
  }
  return false;
}

QString TGClass_QuarloObject::RUNTIME_CalcSimpleMacros(const QString& Macro) {
  TLTO_CalculatedLocTypeVars values;
  const TDateTime now = Now();
  // A TDateTime counts days, with the time as the fraction: 45000.25 gives 45000 as value 11 and
  // 0.25 as value 12.
  const double day = std::floor(now);
  values.Add(new TLTO_CalculatedLocTypeVar(11, QString::number(qint64(day))));
  values.Add(new TLTO_CalculatedLocTypeVar(12, FloatToStrLocal(now - day)));
  return TRANSLATE_GeneralData(Macro, 0, QString(), &values, 0);
}
