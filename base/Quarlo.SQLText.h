#pragma once
// SQL fragments and condition texts: field values as SQL literals by field type, user-typed
// values in their stored form, selector placeholders, the location join and coordinate
// window, value lists written in conditions, "INTREE" markers, "%"/"_" patterns, aggregate
// function calls, points as well-known text and field names of at most 30 characters.
//
// Values that end up in SQL text are made harmless here: a text literal has its apostrophes
// doubled (and, for a server that reads backslashes as escapes, its backslashes as well), a
// value for a numeric field that is not a plain number is written as a quoted literal, and
// a "%NUMERICPARAM" value that is not a number is refused with message 7038.

#include <QString>

#include <QtGlobal>
#include "base/StringList.h"

enum TQuarloFieldType : quint8 {
  quardft_Text = 0,
  quardft_Int = 1,
  quardft_Double = 2,
  quardft_Date = 3,
  quardft_TimeStamp = 4,
  quardft_Blob = 5,
  quardft_Memo = 6,
  quardft_Unknown = 7,
};

// Selector parameter types.
enum : int {
  sptNone = 0,
  sptString = 1,   // "%STRINGPARAM"
  sptNumeric = 2,  // "%NUMERICPARAM"
  sptDate = 3,     // "%DATEPARAM"
};

// How the server reads a backslash inside an apostrophe literal. The system's connections
// run with standard strings (MariaDB with NO_BACKSLASH_ESCAPES), where it is an ordinary
// character; sbeEscape doubles it for a server that reads it as an escape.
enum TSqlBackslashRule : quint8 { sbeLiteral = 0, sbeEscape = 1 };

struct TSinglePoint {
  float X = 0;
  float Y = 0;
};

// The 15 aggregate function names, in their fixed order.
extern const char* const AggregateFunctionNames[15];

bool IsNumericFieldType(TQuarloFieldType fieldType);
TQuarloFieldType CellValueTypeToFieldType(quint8 valueType);
QString NormalizeValueText(const QString& value, TQuarloFieldType fieldType);

// The text in apostrophes, each apostrophe inside doubled (and each backslash with sbeEscape).
QString SqlQuotedText(const QString& text, TSqlBackslashRule rule = sbeLiteral);
// A plain SQL number: optional sign, digits with an optional "." part, optional exponent;
// blanks around it allowed.
bool IsSqlNumberText(const QString& text);

QString FieldValueToSqlLiteral(const QString& value, TQuarloFieldType fieldType, bool EmptyAsEmpty,
                               TSqlBackslashRule rule = sbeLiteral);

int SelectorParamTypeOfText(const QString& sqlText);
// Raises 7038 ("Invalid Number!") for a numeric parameter value that is not a number.
QString ReplaceSelectorParam(const QString& sqlText, int paramType, const QString& value,
                             TSqlBackslashRule rule = sbeLiteral);

QString SqlInnerJoinOnLocation(const QString& tableA, const QString& tableB);
QString SqlToleranceRangeCondition(const QString& fieldX, const QString& fieldY, double x,
                                   double y, double tolerance);
bool TextMatchesAnyPattern(const QString& text, const TStringList& patterns);
bool ParseFunctionCall(const QString& text, QString& Name, QString& Arguments);
QString PointToWktText(const TSinglePoint& point);
QString MakeFieldName30(const QString& name);
void ExpandInTreeMacro(const QString& text, TStringList& target);

// Condition-text readers; indexes are 0-based.
int IndexOfCharAfterBlanks(const QString& text, int start, QChar c);
bool ReadQuotedAt(const QString& text, int position, int offset, QString& Value, int& EndIndex);
bool ParseValueListAt(const QString& text, int position, int offset, TStringList& target,
                      int& EndIndex);
void SplitQuotedValues(const QString& text, TStringList& target);
void SplitQuotedParts(const QString& text, QString& Quoted, QString& Rest);
