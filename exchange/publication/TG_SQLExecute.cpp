/*
 * Chooses the SQL command for a database provider, collects and checks the values of its
 * parameters, and puts them into the statement. PrepareSQLParamsInput gives each named parameter
 * an input field and its default value, ValidateSQLParams checks what was entered, and
 * ReleaseSQLParamsInput takes the fields away again. In between, the values go into the SQL either
 * as literals (AssignSQLParamsDef) or as placeholders with a list of bound values
 * (BindSQLParamsDef). Both work through the parameters in definition order, and a parameter with
 * an empty ParamExt takes no part.
 */
#include "exchange/publication/TG_SQLExecute.h"

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "database/QXO_BASE.h"
#include "database/QXO_ColumnComparison.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DateTime.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldValidate.h"

namespace {
constexpr quint16 QSM_AllDatabases = 2381;
constexpr quint16 QSM_CommandTwice = 2654;
constexpr quint16 QSM_ValueNeeded = 4579;
constexpr quint16 QSM_InvalidValue = 5109;
constexpr quint16 QSM_InvalidDate = 1645;
constexpr quint16 QSM_EntryHint = 3256;
constexpr quint16 UserConfigMethodID = 1189;

const QString CRLF2 = QStringLiteral("\r\n\r\n");

// Every occurrence of ANeedle in AText, ignoring case, replaced by AWith.
QString ReplaceAllNoCase(const QString& AText, const QString& ANeedle, const QString& AWith) {
  QString s = AText;
  // Qt's replace with an empty search text would insert AWith around every character, so that case
  // returns the text unchanged.
  if (ANeedle.isEmpty()) return s;
  return s.replace(ANeedle, AWith, Qt::CaseInsensitive);
}

// Every occurrence of the date parameter AName in AText, ignoring case, replaced by AWith;
// one that stands as the right side of a comparison of a column instead by that comparison
// over the day, from AFrom (the day's bound) to ANext (the next day's), as SQLite compares
// a date stored date-only or with its time of day.
QString ReplaceDateNoCase(const QString& AText, const QString& AName, const QString& AWith, const QString& AFrom,
                          const QString& ANext) {
  // An empty name would match at position 0 again and again, and the search below would never end.
  if (AName.isEmpty()) return AText;
  QList<qsizetype> at;
  for (qsizetype i = AText.indexOf(AName, 0, Qt::CaseInsensitive); i >= 0;
       i = AText.indexOf(AName, i + AName.size(), Qt::CaseInsensitive))
    at << i;
  QString s = AText;
  // Works from the last occurrence to the first, because a replacement shifts what follows it. In
  // "a = P AND b = P" the name P stands at 4 and 14; replacing at 14 first leaves 4 valid.
  for (qsizetype k = at.size() - 1; k >= 0; --k) {
    // start is where the comparison begins, so the replaced stretch covers column, operator and
    // parameter together. A parameter that is not compared with a column is replaced alone.
    qsizetype start = 0;
    QString operand, op;
    if (SQLColumnComparisonBefore(s, at[k], AName.size(), start, operand, op))
      s.replace(start, at[k] + AName.size() - start, TQXODatabase::QXO_DayRangeCondition(operand, op, AFrom, ANext));
    else
      s.replace(at[k], AName.size(), AWith);
  }
  return s;
}

// The day of a stored date and the next one.
QDate DayOf(const QString& AStoredDate) { return DateTimeToQDateTime(StoredDateToDate(AStoredDate)).date(); }
// A TDateTime counts days from 30 December 1899, so 1 January 1900 is day 2.
QString StoredDayText(const QDate& ADay) { return DateToStoredText(TDateTime(QDate(1899, 12, 30).daysTo(ADay))); }
}  // namespace

// A type outside the list, ProviderType_Unknown among them, gets the text for all databases. That
// fits FindCommand, where a command of the unknown type stands in for providers without their own.
QString ProviderTypeDisplayName(TQXO_ProviderType AType) {
  switch (AType) {
    case ProviderType_MSAccess: return QStringLiteral("Microsoft Access");
    case ProviderType_MSSQLServer: return QStringLiteral("Microsoft SQL-Server");
    case ProviderType_Oracle: return QStringLiteral("Oracle Server");
    case ProviderType_PostGre: return QStringLiteral("PostgreSQL");
    case ProviderType_MySQL: return QStringLiteral("MySQL Server");
    case ProviderType_SQLite: return QStringLiteral("SQLite");
    case ProviderType_Firebird: return QStringLiteral("Firebird");
    default: return ResStr(QSM_AllDatabases);
  }
}

// --- commands ---------------------------------------------------------------------------

bool TGClass_SQLCommand::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // A provider type may occur once in a collection, since FindCommand returns the first match and
  // a second one would never be reached. The base check runs only when no duplicate is found; a
  // command outside a collection counts as valid at once.
  auto* owner = QuarloDynCast<TGClass_SQLCommands>(ParentQuarlo);
  if (!owner) return true;
  for (TGClass_SQLCommand* other : ItemsOf<TGClass_SQLCommand>(owner))
    if (other != this && other->ProviderType() == ProviderType()) {
      ValidInfo.ErrorMessage = ResStr(QSM_CommandTwice);
      ValidInfo.IsValid = false;
      return false;
    }
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

QString TGClass_SQLCommands::GetUserClassName() { return ResStr(2312); }

void TGClass_SQLCommands::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = QSM_EntryHint;
}

// Does not look for an existing command of the same type; a duplicate shows up later in
// ClassIsValid.
TGClass_SQLCommand* TGClass_SQLCommands::AddCommand(TQXO_ProviderType AType, const QString& ASQL) {
  TGClass_SQLCommand* c = AddItemOf<TGClass_SQLCommand>(this);
  c->SetProviderType(AType);
  c->SetSQL(ASQL);
  return c;
}

// Two passes, so an exact match wins over the general command whatever their order. With an
// unknown-type command first and an Oracle one second, Oracle gets the second and MySQL the first.
// nullptr means that neither kind exists.
TGClass_SQLCommand* TGClass_SQLCommands::FindCommand(TQXO_ProviderType AType) const {
  for (TGClass_SQLCommand* c : ItemsOf<TGClass_SQLCommand>(this))
    if (c->ProviderType() == AType) return c;
  for (TGClass_SQLCommand* c : ItemsOf<TGClass_SQLCommand>(this))
    if (c->ProviderType() == ProviderType_Unknown) return c;
  return nullptr;
}

// --- parameter types --------------------------------------------------------------------

QString SQLParamTypePrefix(TSQLParamType AType) {
  switch (AType) {
    case SQLParamType_Numeric: return QStringLiteral("%NUMERICPARAM");
    case SQLParamType_String: return QStringLiteral("%STRINGPARAM");
    case SQLParamType_Date: return QStringLiteral("%DATEPARAM");
    case SQLParamType_DateTime: return QStringLiteral("%DATETIMEPARAM");
    case SQLParamType_Replace: return QStringLiteral("%REPLACEPARAM");
  }
  // Reached only by a value outside the enumeration, which is treated as numeric here and in
  // SQLParamTypeFieldType alike.
  return QStringLiteral("%NUMERICPARAM");
}

TQuarloFieldType SQLParamTypeFieldType(TSQLParamType AType) {
  switch (AType) {
    case SQLParamType_Numeric: return quardft_Double;
    case SQLParamType_String: return quardft_Text;
    case SQLParamType_Date: return quardft_Date;
    case SQLParamType_DateTime: return quardft_TimeStamp;
    // The unknown type marks text that goes into the statement as it stands; ParamLiteral returns
    // such a value without quotes.
    case SQLParamType_Replace: return quardft_Unknown;
  }
  return quardft_Double;
}

// --- enumeration values -----------------------------------------------------------------

QString TGClass_SQLParamEnumerationValue::DisplayText() const {
  return DisplayLocalizeStrings() ? DisplayLocalizeStrings()->GetUIString(UserLanguage) : QString();
}

QString TGClass_SQLParamEnumerationValues::GetUserClassName() { return ResStr(4228); }

void TGClass_SQLParamEnumerationValues::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = QSM_EntryHint;
  CollectionOptions.MinItemCount = 0;
}

TGClass_SQLParamEnumerationValue* TGClass_SQLParamEnumerationValues::AddValue(const QString& AValue,
                                                                             const QString& ADisplay) {
  TGClass_SQLParamEnumerationValue* v = AddItemOf<TGClass_SQLParamEnumerationValue>(this);
  v->SetValue(AValue);
  v->DisplayLocalizeStrings()->SetUIString(ADisplay);
  return v;
}

// The comparison is exact, including case and blanks. BindSQLParamsDef relies on it to limit a
// replace parameter to its listed values.
bool TGClass_SQLParamEnumerationValues::HasValue(const QString& AValue) const {
  for (TGClass_SQLParamEnumerationValue* v : ItemsOf<TGClass_SQLParamEnumerationValue>(this))
    if (v->Value() == AValue) return true;
  return false;
}

// --- parameters -------------------------------------------------------------------------

void TGClass_SQLParam::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FInputFieldDef.reset();
  InputValue.clear();
}

void TGClass_SQLParam::FreeRuntime() {
  FInputFieldDef.reset();
  TG_Quarlo::FreeRuntime();
}

// Without an input field the type is text whatever ParamType says, so numbers and dates are only
// recognised between PrepareSQLParamsInput and ReleaseSQLParamsInput.
TQuarloFieldType TGClass_SQLParam::InputFieldType() const {
  return FInputFieldDef ? FInputFieldDef->FieldType() : quardft_Text;
}

TVAL_InpFldType TGClass_SQLParam::InputDictionaryType() const {
  return FInputFieldDef ? FInputFieldDef->DictionaryInputType() : TV_NoDict;
}

QString TGClass_SQLParam::InputDictionary() const { return FInputFieldDef ? FInputFieldDef->Field_Dic() : QString(); }

QString TGClass_SQLParam::LocalizeHintText() const {
  return HintTextLocalizeStrings() ? HintTextLocalizeStrings()->GetUIString(UserLanguage) : QString();
}

// Checks in the order empty, type, dictionary, and stops at the first failure with the localized
// hint above the message. A value that passes without a dictionary leaves ValidInfo untouched, so
// callers should go by the return value.
bool TGClass_SQLParam::ValidInputValue(TTG_ValidInfo& ValidInfo) {
  auto fail = [&](const QString& AMessage) {
    ValidInfo.ErrorMessage = LocalizeHintText() + CRLF2 + AMessage;
    ValidInfo.IsValid = false;
    return false;
  };
  if (InputValue.isEmpty()) return fail(ResStr(QSM_ValueNeeded));
  const TQuarloFieldType type = InputFieldType();
  // A decimal comma is accepted: "1,5" is tested as "1.5". InputValue itself keeps the comma, and
  // the literal and bind functions convert it again.
  if ((type == quardft_Int || type == quardft_Double) && !IsNumberText(QString(InputValue).replace(u',', u'.')))
    return fail(ResStr(QSM_InvalidValue));
  if (type == quardft_Date && !IsValidStoredDate(InputValue)) return fail(ResStrFmt(QSM_InvalidDate, {InputValue}));
  if (type == quardft_TimeStamp && !IsValidStoredDateTime(InputValue))
    return fail(ResStrFmt(QSM_InvalidDate, {InputValue}));
  if (InputDictionaryType() != TV_NoDict) {
    ValidInfo.ErrorMessage = LocalizeHintText() + CRLF2;
    // The outcome is read back from IsValid, so it starts as true; a false left by an earlier
    // check could otherwise count against this value.
    ValidInfo.IsValid = true;
    QString edit;
    DictionaryContentValidate(*FInputFieldDef, InputValue, true, ValidInfo, edit);
    return ValidInfo.IsValid;
  }
  return true;
}

QString TGClass_SQLParams::GetUserClassName() { return ResStr(5911); }

void TGClass_SQLParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = QSM_EntryHint;
  CollectionOptions.MinItemCount = 0;
}

TGClass_SQLParam* TGClass_SQLParams::AddParam(TSQLParamType AType, const QString& AParamExt) {
  TGClass_SQLParam* p = AddItemOf<TGClass_SQLParam>(this);
  p->SetParamType(AType);
  p->SetParamExt(AParamExt);
  return p;
}

// Ends at the first invalid parameter, so ValidInfo describes that one alone.
bool TGClass_SQLParamsDef::ValidateSQLParams(TTG_ValidInfo& ValidInfo) {
  for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(SQLParams()))
    if (!p->ParamExt().isEmpty() && !p->ValidInputValue(ValidInfo)) return false;
  return true;
}

bool TGClass_SQLParamsDef::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // The nearest enclosing user configuration method, recognised by its class name, decides on
  // validity in place of the base check. It receives this object as the class to be checked.
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
    if (p->ClassName() == QLatin1String("TGClass_PublicationMethodUserConfig"))
      return p->ClassIsValid(this, ValidInfo);
  (void)UserConfigMethodID;
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

// Counts all parameters, including those with an empty ParamExt that the input and substitution
// steps pass over. Missing definitions give 0.
int TGClass_SQLExecute::ParamCount() const {
  return SQLParamsDef() && SQLParamsDef()->SQLParams() ? int(SQLParamsDef()->SQLParams()->ItemCount()) : 0;
}

// --- input, release, substitution -------------------------------------------------------

void PrepareSQLParamsInput(TGClass_SQLParamsDef* ADefs, TGClass_Database* ADatabase, TGClass_GQQueryHelper* AHelper) {
  if (!ADefs || !ADefs->SQLParams()) return;
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(ADefs->SQLParams())) {
    if (p->ParamExt().isEmpty()) continue;
    // The input field is built once and kept until it is released. A repeated call therefore only
    // puts the default value back.
    if (!p->FInputFieldDef) {
      p->FInputFieldDef = TGClass_FieldDef::CreateRoot();
      TGClass_FieldDef& f = *p->FInputFieldDef;
      // The type from ParamType is the starting point; the helper then gets the same field
      // definition together with the name of the database field.
      f.SetFieldTypeType(SQLParamTypeFieldType(p->ParamType()));
      if (!p->QuarloFieldName().isEmpty() && AHelper && ADatabase)
        AHelper->FieldDefNeeded(ADatabase, p->QuarloFieldName(), 1, f);
      bool usesDictionary = false;
      // Listed enumeration values take precedence; the dictionary of the field is considered only
      // when there are none.
      if (!p->HasEnumerationValues()) {
        if (!f.Field_Dic().isEmpty() && ADatabase && ADatabase->IsOpen()) {
          try {
            ADatabase->DICTIONARY_LoadDictionary(f.Field_Dic(), 0);
          } catch (const EQuarloError&) {
            // A dictionary that cannot be loaded is not offered as a choice.
          }
          const TVAL_InpFldType t = f.DictionaryInputType();
          usesDictionary = t == TVKK_NoEditC || t == TVKK_NoEditK || t == TVKK_EditK;
        }
      } else if (registration) {
        QStringList lines;
        // One line per choice, value and display text parted by a tab, for example "1", tab,
        // "Yes".
        for (TGClass_SQLParamEnumerationValue* v : ItemsOf<TGClass_SQLParamEnumerationValue>(p->EnumerationValues()))
          lines << v->Value() + u'\t' + v->DisplayText();
        // A dictionary of an earlier input may still be registered under this name, so it is
        // unloaded before the new one is created.
        registration->UnLoadDictionary(p->InputRuntimeDictionaryName());
        registration->CreateInMemDic(p->InputRuntimeDictionaryName(), QString(), 0, &lines);
        f.SetField_Dic(p->InputRuntimeDictionaryName());
        f.SetDictionaryInputType(TVKK_NoEditC);
        usesDictionary = true;
      }
      // Comes after the dictionary name and input type are set, and before ValidateOptions is
      // used, which may still be null afterwards.
      f.PrepareValidationOptions();
      if (usesDictionary && registration && registration->GetDictionaryByDescriptor(f.Field_Dic()) &&
          f.ValidateOptions) {
        TStringList longs;
        registration->GetDefaultLongs(f.Field_Dic(), longs, true);
        f.ValidateOptions->SetDictionaryLongItems(longs);
      }
    }
    // Stands outside the block above, so each call discards what was entered before and starts
    // from the default.
    p->InputValue = p->DefaultValue();
  }
}

// Counterpart of PrepareSQLParamsInput. It unloads the dictionaries made from enumeration values,
// while one loaded for a database field stays. InputValue survives, but its type falls back to
// text, so AssignSQLParamsDef has to run before this or numbers come out quoted.
void ReleaseSQLParamsInput(TGClass_SQLParamsDef* ADefs) {
  if (!ADefs || !ADefs->SQLParams()) return;
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(ADefs->SQLParams())) {
    if (p->ParamExt().isEmpty()) continue;
    if (p->HasEnumerationValues() && registration) registration->UnLoadDictionary(p->InputRuntimeDictionaryName());
    p->FInputFieldDef.reset();
  }
}

namespace {
// A literal of the value in the type of the parameter's input field (as the text form of the
// publication's stored behaviour writes it).
QString ParamLiteral(const TGClass_SQLParam& AParam, TGClass_Database* ADatabase) {
  // The input field's type decides the form, not ParamType, as a database field may have changed
  // it.
  const TQuarloFieldType type = AParam.InputFieldType();
  const TQXODatabase* link = ADatabase ? ADatabase->QXODatabase() : nullptr;
  QString ignored;
  switch (type) {
    case quardft_Int:
    // Numbers stand without quotes and with a decimal point: "12,5" becomes 12.5.
    case quardft_Double: return QString(AParam.InputValue).replace(u',', u'.');
    case quardft_Date:
    case quardft_TimeStamp:
      // The database link knows its own date form. Without a link a date falls through to the
      // quoted text at the end.
      if (link) return link->QXO_FormatPortalParameter(AParam.InputValue, type, ignored);
      [[fallthrough]];
    case quardft_Unknown:
      if (type == quardft_Unknown) return AParam.InputValue;
      [[fallthrough]];
    // Inner quotes are doubled, so it's becomes 'it''s'.
    default: return u'\'' + QString(AParam.InputValue).replace(u'\'', QStringLiteral("''")) + u'\'';
  }
}
}  // namespace

// Returns the statement with literals in place of the parameter names; ASQL stays as it is. Each
// parameter works on the text left by the ones before it, so the definition order can affect the
// result.
QString AssignSQLParamsDef(const QString& ASQL, TGClass_SQLParamsDef* ADefs, TGClass_Database* ADatabase) {
  QString sql = ASQL;
  if (!ADefs || !ADefs->SQLParams()) return sql;
  const TQXODatabase* link = ADatabase ? ADatabase->QXODatabase() : nullptr;
  // False without a database link, in which case dates are replaced as plain literals like the
  // other types.
  const bool dayRanges = link && link->QXO_ComparesDateAsDayRange();
  for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(ADefs->SQLParams())) {
    if (p->ParamExt().isEmpty() || !sql.contains(p->ParamName(), Qt::CaseInsensitive)) continue;
    const QString literal = ParamLiteral(*p, ADatabase);
    // An empty or invalid date has no next day to compute, so it takes the plain replacement.
    if (dayRanges && p->InputFieldType() == quardft_Date && !p->InputValue.isEmpty() &&
        IsValidStoredDate(p->InputValue)) {
      // The upper bound is the start of the following day: a value of 31 January gives 1 February.
      // The literal itself serves as the lower bound and also replaces occurrences outside a
      // comparison.
      const QString next = link->QXO_FormatSQLParameter(StoredDayText(DayOf(p->InputValue).addDays(1)), quardft_Date);
      sql = ReplaceDateNoCase(sql, p->ParamName(), literal, literal, next);
    } else {
      sql = ReplaceAllNoCase(sql, p->ParamName(), literal);
    }
  }
  return sql;
}

// Converts the entered text to a typed value and throws where it does not fit, so a caller that
// skipped ValidInputValue still gets an error rather than a wrong value.
QVariant SQLParamBindValue(const QString& AValue, TQuarloFieldType AType) {
  switch (AType) {
    case quardft_Int:
    // Whole numbers are bound as double too, so "3" becomes 3.0.
    case quardft_Double: {
      double d = 0;
      if (!TryTextToFloat(QString(AValue).replace(u',', u'.').trimmed(), d))
        throw EQuarloError::CreateRes(QSM_InvalidValue);
      return QVariant(d);
    }
    case quardft_Date:
      // Emptiness is tested on its own, so an empty date is refused even if the format check
      // accepts it.
      if (!IsValidStoredDate(AValue) || AValue.isEmpty()) throw EQuarloError::CreateResFmt(QSM_InvalidDate, {AValue});
      return QVariant(DateTimeToQDateTime(StoredDateToDate(AValue)).date());
    case quardft_TimeStamp:
      if (!IsValidStoredDateTime(AValue) || AValue.isEmpty())
        throw EQuarloError::CreateResFmt(QSM_InvalidDate, {AValue});
      return QVariant(DateTimeToQDateTime(StoredTextToDateTime(AValue)));
    default: return QVariant(AValue);
  }
}

// Rewrites AStatement.SQL in place and appends to AStatement.Values, one value for each
// placeholder. An exception can leave the text with markers in it or the values incomplete, so the
// statement must not be run after one.
void BindSQLParamsDef(TBoundSQL& AStatement, TGClass_SQLParamsDef* ADefs, TGClass_Database* ADatabase) {
  if (!ADefs || !ADefs->SQLParams()) return;
  const TQXODatabase* link = ADatabase ? ADatabase->QXODatabase() : nullptr;
  const bool dayRanges = link && link->QXO_ComparesDateAsDayRange();
  // Each occurrence becomes a marker first (in definition order, so a shorter name is also
  // found inside a longer one, as in the text form); the markers then become placeholders in
  // text order.
  constexpr QChar Open(0x1), Close(0x2);
  QString& sql = AStatement.SQL;
  auto hasMarker = [&](const QString& AText) { return AText.contains(Open) || AText.contains(Close); };
  // Marker characters already in the text could not be told from the ones set below, so such a
  // statement is refused before anything is changed.
  if (hasMarker(sql)) throw EQuarloError::CreateRes(QX_StatementMarker);
  QList<QVariant> values;
  for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(ADefs->SQLParams())) {
    if (p->ParamExt().isEmpty() || !sql.contains(p->ParamName(), Qt::CaseInsensitive)) continue;
    // Replaced text can be part of the SQL itself, such as a table name, which a placeholder
    // cannot stand for. It goes in directly, and when values are listed only one of them is
    // accepted.
    if (p->ParamType() == SQLParamType_Replace) {
      if (p->HasEnumerationValues() && !p->EnumerationValues()->HasValue(p->InputValue))
        throw EQuarloError::CreateResFmt(QX_ReplaceValueNotListed, {p->InputValue, p->ParamName()});
      // The same refusal as for the statement, since this text becomes part of it.
      if (hasMarker(p->InputValue)) throw EQuarloError::CreateRes(QX_StatementMarker);
      sql = ReplaceAllNoCase(sql, p->ParamName(), p->InputValue);
      continue;
    }
    // Takes the index of the next value to be added, so it has to be called before that value is
    // appended.
    const auto marker = [&] { return Open + QString::number(values.size()) + Close; };
    // Unlike InputFieldType alone, this falls back to the type of the parameter when no input
    // field exists, so binding also works without prepared input.
    const TQuarloFieldType type = p->InputFieldDef() ? p->InputFieldType() : SQLParamTypeFieldType(p->ParamType());
    const QString plain = marker();
    values << SQLParamBindValue(p->InputValue, type);
    // Three values are stored for one date: starting from an empty list, 0 is the date itself, 1
    // the day's text and 2 the next day's. Those whose marker does not end up in the text are
    // never copied to the statement.
    if (dayRanges && type == quardft_Date) {
      // The day's and the next day's bound as their date-only texts.
      const QDate day = values.last().toDate();
      const QString from = marker();
      values << QVariant(day.toString(QStringLiteral("yyyy-MM-dd")));
      const QString next = marker();
      values << QVariant(day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
      sql = ReplaceDateNoCase(sql, p->ParamName(), plain, from, next);
    } else {
      sql = ReplaceAllNoCase(sql, p->ParamName(), plain);
    }
  }
  QString out;
  out.reserve(sql.size());
  // Values are stored in definition order but have to be handed over in text order. If marker 1
  // stands before marker 0, the text gets two question marks and Values receives value 1, then
  // value 0. A parameter used twice has its value added twice.
  for (qsizetype i = 0; i < sql.size(); ++i) {
    if (sql[i] != Open) {
      out += sql[i];
      continue;
    }
    const qsizetype end = sql.indexOf(Close, i);
    bool ok = false;
    const int n = end > i ? sql.mid(i + 1, end - i - 1).toInt(&ok) : -1;
    // A marker without an end, without a number or with an index outside the list stops the
    // binding, as placeholders and values would no longer match.
    if (!ok || n < 0 || n >= values.size()) throw EQuarloError::CreateRes(QX_StatementMarker);
    out += u'?';
    AStatement.Values << values[n];
    // Continues behind the closing character, so the marker's number is not copied to the output.
    i = end;
  }
  sql = out;
}
