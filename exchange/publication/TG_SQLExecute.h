#pragma once
// A parametrised SQL statement (TGClass_SQLExecute): a description, the tables it names, one
// SQL text per database provider, a switch that lets errors pass and the definitions of the
// parameters the user (or a web caller) fills in.
//
// Parameters are named in the SQL text by a type prefix and a name part ("%NUMERICPARAMDEPTH").
// AssignSQLParamsDef writes the values into the text as literals (the stored behaviour the
// service configuration shows); a run of a publication uses BindSQLParamsDef instead, which
// turns every typed parameter into a placeholder with its value bound, so that no entered
// value can change what the statement does. A replace parameter inserts SQL text by design;
// its value must be one of its possible entries when it has them.

#include <QList>
#include <QString>
#include <QVariant>

#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_GQQueryHelper;

// Messages of the system's own.
inline constexpr quint16 QX_ReplaceValueNotListed = 20140;  // "The value %s of the parameter %s is not one of its possible entries."
inline constexpr quint16 QX_ReplaceNeedsEntries = 20141;    // "The parameter %s inserts SQL text and needs a list of possible entries."
inline constexpr quint16 QX_StatementMarker = 20142;        // "The statement contains a control character and is not run."

// The display name of a provider ("All databases", message 2381, for Unknown and anything
// not known).
QString ProviderTypeDisplayName(TQXO_ProviderType AType);

class TGClass_SQLCommand : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLCommand, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ProviderType, TQXO_ProviderType, ProviderType_Unknown), (Memo, 2, SQL))
 public:
  QString GetUserClassName() override { return ProviderTypeDisplayName(ProviderType()); }
  qint32 GetImageIndex() override { return 163; }
  void InitHelp() override { SetHelpClassID(10614); }
  // Invalid (2654) when another command of the same collection has the same provider.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SQLCommand() = default;
};

class TGClass_SQLCommands : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLCommands, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SQLCommand, tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 163; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_SQLCommand* AddCommand(TQXO_ProviderType AType, const QString& ASQL);
  // The first command of that provider, else the first "All databases" command, else nullptr.
  TGClass_SQLCommand* FindCommand(TQXO_ProviderType AType) const;

 protected:
  TGClass_SQLCommands() = default;
};

enum TSQLParamType : quint8 {
  SQLParamType_Numeric = 0,
  SQLParamType_String = 1,
  SQLParamType_Date = 2,
  SQLParamType_DateTime = 3,
  SQLParamType_Replace = 4,
};
QString SQLParamTypePrefix(TSQLParamType AType);
TQuarloFieldType SQLParamTypeFieldType(TSQLParamType AType);

class TGClass_SQLParamEnumerationValue : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLParamEnumerationValue, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Value), (Child, 2, DisplayLocalizeStrings, TGClass_LocalizeStrings))
 public:
  TGClass_LocalizeStrings* GetDisplayLocalizeStrings() const { return DisplayLocalizeStrings(); }
  QString DisplayText() const;
  QString GetUserClassName() override { return Value() + QStringLiteral(" : ") + DisplayText(); }
  qint32 GetImageIndex() override { return 265; }
  void InitHelp() override { SetHelpClassID(10918); }

 protected:
  TGClass_SQLParamEnumerationValue() = default;
};

class TGClass_SQLParamEnumerationValues : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLParamEnumerationValues, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SQLParamEnumerationValue, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 264; }
  void InitHelp() override { SetHelpClassID(10918); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_SQLParamEnumerationValue* AddValue(const QString& AValue, const QString& ADisplay);
  bool HasValue(const QString& AValue) const;

 protected:
  TGClass_SQLParamEnumerationValues() = default;
};

class TGClass_SQLParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLParam, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ParamType, TSQLParamType, SQLParamType_Numeric), (String, 2, ParamExt),
                    (String, 3, QuarloFieldName), (Child, 4, HintTextLocalizeStrings, TGClass_LocalizeStrings),
                    (String, 5, DefaultValue),
                    (Child, 6, EnumerationValues, TGClass_SQLParamEnumerationValues, 1))
 public:
  TGClass_LocalizeStrings* GetHintTextLocalizeStrings() const { return HintTextLocalizeStrings(); }
  TGClass_SQLParamEnumerationValues* GetEnumerationValues() const { return EnumerationValues(); }
  bool HasEnumerationValues() const { return EnumerationValues() && EnumerationValues()->ItemCount() > 0; }

  QString ParamName() const { return SQLParamTypePrefix(ParamType()) + ParamExt(); }
  QString InputRuntimeDictionaryName() const { return QStringLiteral("%IMD") + ParamName(); }
  TQuarloFieldType InputFieldType() const;
  TVAL_InpFldType InputDictionaryType() const;
  QString InputDictionary() const;
  QString LocalizeHintText() const;

  // Run-time members (never stored).
  TGClass_FieldDef* InputFieldDef() const { return FInputFieldDef.get(); }
  QString InputValue;

  // The entered value checked by the type of the input field (4579, 5109, 1645) and by its
  // dictionary; the message begins with the hint and CR LF CR LF.
  bool ValidInputValue(TTG_ValidInfo& ValidInfo);

  QString GetUserClassName() override { return ParamName() + QStringLiteral(" : ") + QuarloFieldName(); }
  qint32 GetImageIndex() override { return 110; }
  void InitHelp() override { SetHelpClassID(10918); }
  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_SQLParam() = default;

 private:
  friend void PrepareSQLParamsInput(class TGClass_SQLParamsDef*, TGClass_Database*, TGClass_GQQueryHelper*);
  friend void ReleaseSQLParamsInput(class TGClass_SQLParamsDef*);
  TQuarloPtr<TGClass_FieldDef> FInputFieldDef;
};

class TGClass_SQLParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SQLParam, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void InitHelp() override { SetHelpClassID(10918); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_SQLParam* AddParam(TSQLParamType AType, const QString& AParamExt);

 protected:
  TGClass_SQLParams() = default;
};

class TGClass_SQLParamsDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLParamsDef, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SQLParams, TGClass_SQLParams))
 public:
  TGClass_SQLParams* GetSQLParams() const { return SQLParams(); }
  // Every parameter with a name part, in order, until the first whose value fails.
  bool ValidateSQLParams(TTG_ValidInfo& ValidInfo);
  // Decided by the user publication method above the definitions, when there is one.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SQLParamsDef() = default;
};

class TGClass_SQLExecute : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SQLExecute, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Description), (Child, 2, TableNames, TGClass_GQTables),
                    (Child, 3, SQLCommands, TGClass_SQLCommands), (Bool, 4, IgnoreSQLError, false),
                    (Child, 5, SQLParamsDef, TGClass_SQLParamsDef))
 public:
  TGClass_GQTables* GetTableNames() const { return TableNames(); }
  TGClass_SQLCommands* GetSQLCommands() const { return SQLCommands(); }
  TGClass_SQLParamsDef* GetSQLParamsDef() const { return SQLParamsDef(); }
  int ParamCount() const;

 protected:
  TGClass_SQLExecute() = default;
};

// The key of the frame that edits the value of one parameter (frame-class registry).
class TGFrame_SQLParamValue : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_SQLParamValue, TG_Quarlo)
 protected:
  TGFrame_SQLParamValue() = default;
};

// Input fields, dictionaries and start values of every parameter with a name part.
void PrepareSQLParamsInput(TGClass_SQLParamsDef* ADefs, TGClass_Database* ADatabase, TGClass_GQQueryHelper* AHelper);
// Unloads the parameters' in-memory dictionaries and frees their input fields; values stay.
void ReleaseSQLParamsInput(TGClass_SQLParamsDef* ADefs);
// The values written into the text as literals of the database's provider; where the database
// compares dates as a range over the day, a date parameter compared with a column becomes the
// comparison over its day.
QString AssignSQLParamsDef(const QString& ASQL, TGClass_SQLParamsDef* ADefs, TGClass_Database* ADatabase);

// A statement with "?" placeholders and the values bound to them, in text order.
struct TBoundSQL {
  QString SQL;
  QList<QVariant> Values;
};
// Every typed parameter whose name occurs (ignoring case) becomes a placeholder; replace
// parameters are written into the text after their value was checked against their possible
// entries (20140). Parameters go in definition order, as AssignSQLParamsDef does. Where the
// database compares dates as a range over the day (TQXODatabase::QXO_ComparesDateAsDayRange),
// a date parameter compared with a column becomes that range here as in AssignSQLParamsDef.
void BindSQLParamsDef(TBoundSQL& AStatement, TGClass_SQLParamsDef* ADefs, TGClass_Database* ADatabase = nullptr);
// The value of an entered text for binding: a number with "," or "." as a double, a stored
// date or date-time as a date (time), anything else as the text.
QVariant SQLParamBindValue(const QString& AValue, TQuarloFieldType AType);
