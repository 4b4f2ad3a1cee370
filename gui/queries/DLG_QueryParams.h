#pragma once
// The parameter input of a query run: one row per parameter condition of the single queries
// given (the field, the operator and the value), filled with the value in force, else the
// value entered last, else the condition's default. OK gives every condition its value and
// operator for this run and keeps them as the values entered last; a value that does not
// fit its field (a text for a number, a malformed IN list) is shown and the dialog stays
// open at that row. Cancel changes nothing.
#include <QList>
#include <QString>

#include "ui/Q3BForm.h"

class TGClass_Database;
class TGClass_GQAnd;
class TGClass_GQQuery;
class TGClass_GQSingleQuery;
class TQuarloButton;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloLabel;

class TDlgQueryParams : public TQuarloDlgForm {
  Q_OBJECT
 public:
  TDlgQueryParams(TGClass_Database* ADatabase, const QList<TGClass_GQSingleQuery*>& AQueries,
                  QWidget* AOwner = nullptr);

  struct TParamRow {
    TGClass_GQSingleQuery* Query;
    TGClass_GQAnd* Condition;
    TQuarloLabel* LBField;
    TQuarloComboBox* CBOperator;
    TQuarloEdit* EDValue;
  };
  QList<TParamRow> Rows;
  TQuarloLabel* LBFieldHeader;
  TQuarloLabel* LBOperatorHeader;
  TQuarloLabel* LBValueHeader;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

  void ButtonOKClick();

  // The operator of a condition text: the text before its parameter mark, trimmed.
  static QString ConditionOperator(const QString& ACondition);

 private:
  TGClass_Database* FDatabase;
};

// The parameters of one single query; false on Cancel.
bool ExecuteQueryParamsDialog(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery);
// The parameters of every single query of a query's sequence (user SQL has none here);
// false on Cancel.
bool ExecuteQuerySequenceDialog(TGClass_Database* ADatabase, TGClass_GQQuery* AQuery);
