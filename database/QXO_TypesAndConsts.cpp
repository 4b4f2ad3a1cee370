/*
 * Lookups over two constant tables, and tests that decide which names may enter SQL text. A
 * connection's driver text becomes a provider number, and that number with a DDL key picks the
 * provider's word. Column types are sorted into families, which the mapping to the system's own
 * field types asks in turn. The name tests share one ASCII identifier rule, except for condition
 * field names, which have a wider Unicode rule; the Check functions and the quoting throw where a
 * test fails. Nothing here keeps state between calls.
 */
#include "database/QXO_TypesAndConsts.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"

const TProviderNameType ProviderNameTypes[7] = {
    {"MSAcc", ProviderType_MSAccess}, {"MSSQL", ProviderType_MSSQLServer},
    {"Ora", ProviderType_Oracle},     {"PG", ProviderType_PostGre},
    {"MySQL", ProviderType_MySQL},    {"SQLite", ProviderType_SQLite},
    {"FB", ProviderType_Firebird},
};

TQXO_ProviderType ProviderTypeOfDriverID(const QString& ADriverID) {
  for (const TProviderNameType& row : ProviderNameTypes)
    if (SameText(ADriverID, QString::fromLatin1(row.NameString))) return row.NameType;
  return ProviderType_Unknown;
}

bool IsODBCDriverID(const QString& ADriverID) { return SameText(ADriverID, QString::fromLatin1(ODBCDriverID)); }

// "ODBC" with "PG" gives ProviderType_PostGre; with "PG" as the driver the second argument is not
// looked at. "ODBC" with an empty ARDBMS gives unknown, since neither is a row of the table.
TQXO_ProviderType ProviderTypeOfConnection(const QString& ADriverID, const QString& ARDBMS) {
  return IsODBCDriverID(ADriverID) ? ProviderTypeOfDriverID(ARDBMS) : ProviderTypeOfDriverID(ADriverID);
}

QString ProviderDisplayName(TQXO_ProviderType AProvider) {
  // The position in this array is the enum value, so a new provider needs its name at the same
  // index and the bound below raised with it.
  static const char* const names[8] = {"Unknown",       "Microsoft Access", "Microsoft SQL-Server",
                                       "Oracle Server", "PostgreSQL",       "MySQL Server",
                                       "SQLite",        "Firebird"};
  return AProvider < 8 ? QString::fromLatin1(names[AProvider]) : QString::fromLatin1(names[0]);
}

// An empty last column means that the column before it applies. A row with both empty still counts
// as found: DDL_DROPCOLUMN for Oracle yields an empty word, not the caller's default. The
// PostgreSQL DDL_ALTERCOLUMN text is handed out with its two %s marks unfilled.
const TDDLFieldType DDLFieldTypes[26] = {
    {ProviderType_Oracle, "DDL_VARCHAR", "NVARCHAR", ""},
    {ProviderType_Oracle, "DDL_BLOB", "BLOB", ""},
    {ProviderType_Oracle, "DDL_MEMO", "CLOB", ""},
    {ProviderType_Oracle, "DDL_DATETIME", "DATE", ""},
    {ProviderType_Oracle, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_Oracle, "DDL_ALTERCOLUMN", "MODIFY", ""},
    {ProviderType_Oracle, "DDL_DROPCOLUMN", "", ""},
    {ProviderType_MSSQLServer, "DDL_VARCHAR", "NVARCHAR", ""},
    {ProviderType_MSSQLServer, "DDL_DATETIME", "DATETIME", ""},
    {ProviderType_MSSQLServer, "DDL_BLOB", "VARBINARY(MAX)", ""},
    {ProviderType_MSSQLServer, "DDL_MEMO", "NVARCHAR(MAX)", ""},
    {ProviderType_MSSQLServer, "DDL_ADDCOLUMN", "ADD", ""},
    {ProviderType_PostGre, "DDL_VARCHAR", "CHARACTER VARYING", ""},
    {ProviderType_PostGre, "DDL_DATETIME", "TIMESTAMP", ""},
    {ProviderType_PostGre, "DDL_BLOB", "BYTEA", ""},
    {ProviderType_PostGre, "DDL_FLOAT", "DOUBLE PRECISION", ""},
    {ProviderType_PostGre, "DDL_MEMO", "TEXT", ""},
    {ProviderType_PostGre, "DDL_ALTERCOLUMN", "ALTER COLUMN %s TYPE %s", ""},
    {ProviderType_MySQL, "DDL_FLOAT", "DOUBLE", ""},
    {ProviderType_MySQL, "DDL_BLOB", "LONGBLOB", ""},
    {ProviderType_MySQL, "DDL_MEMO", "LONGTEXT", ""},
    {ProviderType_MySQL, "DDL_ALTERCOLUMN", "MODIFY COLUMN", ""},
    {ProviderType_SQLite, "DDL_DATE", "DATETIME", ""},
    {ProviderType_SQLite, "DDL_BLOB", "BLOB", ""},
    {ProviderType_MSAccess, "DDL_VARCHAR", "TEXT", "TEXT"},
    {ProviderType_MSAccess, "DDL_BLOB", "IMAGE", ""},
};

QString ProviderSpecificDDL(TQXO_ProviderType AProvider, TQXO_DataBaseType ADatabaseType,
                            const QString& ADDLType, const QString& ADefaultValue) {
  // The first row with both the provider and the key decides; a second row for the same pair would
  // never be reached.
  for (const TDDLFieldType& row : DDLFieldTypes) {
    if (row.ProviderType != AProvider || !SameText(QString::fromLatin1(row.DDL_Type), ADDLType))
      continue;
    // Other database types keep the generic default, as a row that is not there would.
    if (ADatabaseType != FDC_DataBase) return ADefaultValue;
    QString result = QString::fromLatin1(row.DDL_ValueFD);
    // For Microsoft Access, DDL_VARCHAR has the FD word TEXT, while DDL_BLOB has none and falls
    // back to IMAGE.
    if (result.isEmpty()) result = QString::fromLatin1(row.DDL_ValueDefault);
    return result;
  }
  return ADefaultValue;
}

bool IsIntegerFieldType(TFieldType t) {
  switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
    case ftLongWord: case ftShortint:
      return true;
    default:
      return false;
  }
}

bool IsFloatFieldType(TFieldType t) {
  return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}

bool IsMemoFieldType(TFieldType t) { return t == ftMemo || t == ftFmtMemo || t == ftWideMemo; }

bool IsTextFamily(TFieldType t) {
  switch (t) {
    case ftString: case ftMemo: case ftFmtMemo: case ftFixedChar: case ftWideString:
    case ftOraClob: case ftFixedWideChar: case ftWideMemo:
      return true;
    default:
      return false;
  }
}

bool IsNumericFamily(TFieldType t) { return IsIntegerFieldType(t) || IsFloatFieldType(t); }
bool IsDateFamily(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }
bool IsTimeStampFamily(TFieldType t) { return t == ftDateTime || t == ftTimeStamp; }
bool IsDateTimeBindFamily(TFieldType t) {
  return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp;
}

void MapLibraryFieldType(TFieldType AFieldType, int AColumnSize, bool ADetectDateTimeFields,
                         TQuarloFieldType& AQuarloFieldType, quint8& ALength) {
  if (IsIntegerFieldType(AFieldType)) {
    AQuarloFieldType = quardft_Int;
    ALength = 10;
  } else if (IsFloatFieldType(AFieldType)) {
    AQuarloFieldType = quardft_Double;
    ALength = 20;
  } else if (AFieldType == ftDate || AFieldType == ftTime || AFieldType == ftDateTime ||
             AFieldType == ftTimeStamp) {
    // Only types that hold a date and a time can become a time stamp, and only on request:
    // ftDateTime gives quardft_TimeStamp with length 20, or without detection quardft_Date with
    // 10, as ftDate and ftTime do in either case.
    if (ADetectDateTimeFields && IsTimeStampFamily(AFieldType)) {
      AQuarloFieldType = quardft_TimeStamp;
      ALength = 20;
    } else {
      AQuarloFieldType = quardft_Date;
      ALength = 10;
    }
  } else if (IsMemoFieldType(AFieldType)) {
    AQuarloFieldType = quardft_Memo;
    ALength = 0;
  } else {
    // A size of 80 stays 80 and 4000 becomes 255; a size of 0 or less is recorded as 254.
    AQuarloFieldType = quardft_Text;
    // The one-byte length cannot hold a wider column: it keeps the widest it can record
    // rather than the low eight bits (a 256-character column would otherwise become 0).
    ALength = AColumnSize >= 1 ? quint8(qMin(AColumnSize, 255)) : 254;
  }
}

namespace {
// ASCII ranges rather than QChar::isLetter, which would also let accented and non-Latin letters
// through.
bool IsIdentStart(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool IsIdentChar(QChar c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); }
}  // namespace

bool IsValidSQLIdentifier(const QString& AName) {
  if (AName.isEmpty() || AName.size() > 63 || !IsIdentStart(AName[0])) return false;
  for (QChar c : AName)
    if (!IsIdentChar(c)) return false;
  return true;
}

bool IsValidQualifiedSQLName(const QString& AName) {
  const qsizetype dot = AName.indexOf(u'.');
  if (dot < 0) return IsValidSQLIdentifier(AName);
  // The split is at the first dot only: in "a.b.c" the second part is "b.c", whose dot IsIdentChar
  // refuses. A dot at either end leaves an empty part, which fails too.
  return IsValidSQLIdentifier(AName.left(dot)) && IsValidSQLIdentifier(AName.mid(dot + 1));
}

bool IsQuotableSQLIdentifier(const QString& AName) {
  if (IsValidSQLIdentifier(AName)) return true;
  if (AName.isEmpty() || AName.size() > 63 || !IsIdentStart(AName[0]) || AName.back() == u' ') return false;
  for (qsizetype i = 0; i < AName.size(); ++i) {
    const QChar c = AName[i];
    // Index i - 1 is in range because the first character had to be a letter or "_". "QUARLO X I1"
    // passes; of two blanks in a row the second one fails.
    if (c == u' ' ? AName[i - 1] == u' ' : !IsIdentChar(c)) return false;
  }
  return true;
}

QString QuotedSQLIdentifier(const QString& AName, QChar AQuote) {
  if (IsValidSQLIdentifier(AName)) return AName;
  if (!IsQuotableSQLIdentifier(AName)) throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AName}, EC_QXO_Error);
  // No quote character needs doubling: a name that reaches this line holds letters, digits, "_"
  // and blanks alone.
  return AQuote + AName + AQuote;
}

void CheckSQLIdentifier(const QString& AName) {
  if (!IsValidSQLIdentifier(AName))
    throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AName}, EC_QXO_Error);
}

void CheckQualifiedSQLName(const QString& AName) {
  if (!IsValidQualifiedSQLName(AName))
    throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AName}, EC_QXO_Error);
}

bool IsValidConditionFieldName(const QString& AName) {
  const QStringList parts = AName.split(u'.');
  if (parts.size() > 3) return false;
  for (const QString& part : parts) {
    if (part.isEmpty() || part.size() > 128 || !(part[0].isLetter() || part[0] == u'_')) return false;
    // Combining marks count because a letter may be stored decomposed, as a base letter followed
    // by its accent; such a mark cannot come first in a part.
    for (QChar c : part)
      if (!(c.isLetterOrNumber() || c == u'_' || c.category() == QChar::Mark_NonSpacing)) return false;
  }
  return true;
}

void CheckConditionFieldName(const QString& AName) {
  if (!IsValidConditionFieldName(AName))
    throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AName}, EC_QXO_Error);
}

void CheckSQLColumnList(const QString& AList) {
  // An empty list or a trailing comma yields an empty item and so raises the message; "A, B"
  // passes once trimmed.
  for (const QString& item : AList.split(u',')) CheckSQLIdentifier(item.trimmed());
}
