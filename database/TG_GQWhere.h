#pragma once
// The where tree of a single query: groups (TGClass_GQOr) of conditions (TGClass_GQAnd).
// A condition is a field name and a condition text (">=1000", "= :?" with ":?" the parameter
// mark). The tree gives the text of the WHERE clause (without the word WHERE), the fields it
// tests and the state of its parameters. With every field name between two "$" it serves the
// selection in memory.
//
// A normal tree joins its groups by " OR " and the conditions of a group by " AND "; an
// inverted tree (the owning single query's AndTree, property 12) the other way round.
//
// Values from outside (the parameter values of a run) never enter the statement text that
// runs: SetFinalConditionParam(Literal, Value) keeps the literal for the shown texts and the
// value beside it, and GetWhereFragment gives the clause with "?" in its place and the values
// in the order of their marks, to be bound. The field names of used conditions must be SQL
// names or a table and a field name joined by "." (EQuarloError 30041 otherwise).

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"

// The options of every SQL builder of the queries.
enum TGQ_QueryBuildSQLOption : quint8 {
  qbusqlo_GIS = 1u << 0,
  qbusqlo_Preview = 1u << 1,
  qbusqlo_Execute = 1u << 2,
  qbusqlo_NoDistinct = 1u << 3,
};
using TGQ_QueryBuildSQLOptions = quint8;

// A piece of SQL text with the values of its "?" marks, in order.
struct TQXO_SQLFragment {
  QString Text;
  QVariantList Values;
  bool IsEmpty() const { return Text.isEmpty(); }
  void Append(const QString& AText) { Text += AText; }
  void Append(const TQXO_SQLFragment& AOther) {
    Text += AOther.Text;
    Values += AOther.Values;
  }
};

// The property-change code of the tree, its groups and conditions.
inline constexpr quint16 GQWhereChangeMsg = 306;
// What a tree asks of its owning single query: whether the tree is inverted.
class IGQWhereOwner {
 public:
  virtual ~IGQWhereOwner() = default;
  virtual bool WhereIsAndTree() const = 0;
};

class TGClass_GQAnd : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQAnd, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FieldName),
                    (String, 2, Condition),
                    (String, 3, DefaultValue),
                    (Bool, 4, ParamRequired, true),
                    (String, 5, LastParamValue),
                    (String, 6, LastOperator),
                    (Bool, 7, AddDistanceValue),
                    (Real, 8, DistanceValue))
 public:
  static constexpr quint16 ClassID = 409;

  // Run-time fields (not stored; copied by AssignRuntime).
  QString RuntimeParam;    // the parameter value of this run, as entered
  QString FinalCondition;  // the condition as shown, with the parameter literal in place
  QString FinalOperator;   // an operator chosen for this run; empty: the one of Condition
  // The value of the parameter mark, bound in the executed statement (null: the condition
  // holds no outside value, FinalCondition stands as it is).
  QVariant FinalValue;
  QString FinalBoundCondition;  // FinalCondition with "?" in place of the literal
  // A date compared as a range over its day (where the database compares dates so,
  // TQXODatabase::QXO_ComparesDateAsDayRange): the condition's operator, and the literals
  // and bound values of the day's and the next day's bound; empty operator: no range.
  QString FinalDayOperator;
  QString FinalDayLiterals[2];
  QVariant FinalDayValues[2];

  bool IsDefined() const;
  bool IsParam() const;
  bool UseExtendedSyntax() const;
  bool UseInWhere() const;

  // FinalCondition from a parameter value already formatted as an SQL literal.
  void SetFinalConditionParam(const QString& S);
  // As above, and AValue (the value the literal shows) is bound in the executed statement.
  void SetFinalConditionParam(const QString& S, const QVariant& AValue);
  // After SetFinalConditionParam of a date: the condition becomes the range over the day
  // when its operator is one of =, <>, !=, <, <=, >, >= (otherwise it stays as it is).
  void SetFinalDayRange(const QString& AFromLiteral, const QString& ANextLiteral, const QVariant& AFrom,
                        const QVariant& ANext);
  void SetFinalOperatorParam(const QString& S);
  // Empties RuntimeParam, FinalCondition and the bound value (FinalOperator stays).
  void ClearParam();
  // The codes named in the condition text.
  void GetCodeList(TStrings& List) const;
  // The condition's own SQL text (bracketed) for the clause; with ABound, "?" marks with
  // their values appended to AValues. Raises a conversion error for an interval value that
  // is no number, 30041 for a field name that is no SQL name.
  QString ConditionText(TGQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars, bool ABound,
                        QVariantList* AValues) const;
  // The inverted-tree flag of the owning single query (False without one).
  bool AndTree() const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return AndTree() ? 155 : 154; }
  quint16 GetClassChangeMsg() override { return GQWhereChangeMsg; }
  void InitHelp() override { SetHelpClassID(6926); }
  bool CollectionCompareItemID(QString& ID) override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_GQAnd() = default;
};

class TGClass_GQAnds : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQAnds, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQAnd))
 public:
  static constexpr quint16 ClassID = 410;
  int Count() const { return int(ItemCount()); }
  TGClass_GQAnd* And(int Index) const;

  QString GetUserClassName() override;
  quint16 GetClassChangeMsg() override { return GQWhereChangeMsg; }
  void InitHelp() override { SetHelpClassID(6926); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQAnds() = default;
};

class TGClass_GQOr : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQOr, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Ands, TGClass_GQAnds))
 public:
  static constexpr quint16 ClassID = 411;

  TGClass_GQAnd* AddAnd();
  TGClass_GQAnd* AddAnd(const QString& AFieldName, const QString& ACondition, bool ARequired);
  int Count() const { return Ands() ? Ands()->Count() : 0; }
  TGClass_GQAnd* And(int Index) const { return Ands() ? Ands()->And(Index) : nullptr; }
  bool UseExtendedSyntax() const;
  bool AndTree() const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return AndTree() ? 154 : 155; }
  quint16 GetClassChangeMsg() override { return GQWhereChangeMsg; }
  void InitHelp() override { SetHelpClassID(6922); }
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_GQOr() = default;
};

class TGClass_GQWhere : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQWhere, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQOr))
 public:
  static constexpr quint16 ClassID = 412;

  int Count() const { return int(ItemCount()); }
  TGClass_GQOr* Or(int Index) const;
  TGClass_GQOr* AddOr();

  // The WHERE clause as shown (previews, the logged statement): parameter literals in place.
  QString GetWhereClausel(TGQ_QueryBuildSQLOptions QueryBuildSQLOptions, bool FieldNamesInDollars);
  // The same clause as it runs: "?" in place of each bound value, the values beside.
  TQXO_SQLFragment GetWhereFragment(TGQ_QueryBuildSQLOptions QueryBuildSQLOptions, bool FieldNamesInDollars);
  bool CheckFinalConditions();
  bool HasParams() const;
  bool HasEmptyParams() const;
  void ClearParams();
  bool UseExtendedSyntax() const;
  bool HasTable(const QString& ATableName) const;
  QString GetFieldList() const;
  void AddToSelectList(TStrings& List) const;
  bool AndTree() const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 92; }
  quint16 GetClassChangeMsg() override { return GQWhereChangeMsg; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQWhere() = default;

 private:
  TQXO_SQLFragment BuildClause(TGQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars, bool ABound) const;
};

// Registers the where tree's classes (run at start-up with the database layer's classes).
void RegisterWhereTreeClasses();
