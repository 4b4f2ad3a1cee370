// The query helper: table resolution, field definitions of results, user SQL structures,
// the statement reader and the user SQL macros.
#include "queries/TG_GQQueryHelper.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <optional>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_BASE.h"
#include "database/QXO_RowFilter.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_ProjectParams.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_UserRights.h"

namespace {
// Stands before the pool part of a long table name. FindTableStructure compares it with an
// upper-cased name, so it has to stay in upper case.
const QString kP = QStringLiteral("QUARLO");

// Gives the caller a copy, so that cached and shared structures are not changed through
// ATableStructure. A null source answers false and leaves ADest as it was, so a failed lookup can
// be passed straight in.
bool CopyStructure(const TGClass_TableStructure* ASource, TGClass_TableStructure& ADest) {
  if (!ASource) return false;
  ADest.AssignClass(const_cast<TGClass_TableStructure*>(ASource));
  return true;
}

// The text before and after the first ".".
void SplitTabField(const QString& AName, QString& ATable, QString& AField) {
  // "T.A" gives "T" and "A", and "T.A.B" gives "T" and "A.B". Without a dot both parts are empty;
  // the name is not taken for the field.
  const qsizetype dot = AName.indexOf(u'.');
  ATable = dot < 0 ? QString() : AName.left(dot);
  AField = dot < 0 ? QString() : AName.mid(dot + 1);
}

// Characters that would carry a macro name on: found before one of them, a macro is just the start
// of a longer name.
bool IsMacroTail(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
}  // namespace

// ---------------------------------------------------------------------------------------
// Parameter infos

TGClass_QueryParameterInfo* TGClass_QueryParameterInfos::Info(int Index) const {
  return ItemAs<TGClass_QueryParameterInfo>(this, Index);
}

void TGClass_QueryParameterInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first and the lines below override its values, so this call
  // has to stay in front.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_QueryParameterInfo::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

// ---------------------------------------------------------------------------------------
// Macros and identifiers

QList<qsizetype> MacroPositions(const QString& AText, const QString& AMacro) {
  QList<qsizetype> result;
  // An empty macro would be found again at the same place without end, since the search moves on
  // by the length of the macro.
  if (AMacro.isEmpty()) return result;
  qsizetype at = 0;
  while ((at = AText.indexOf(AMacro, at, Qt::CaseInsensitive)) >= 0) {
    const qsizetype end = at + AMacro.size();
    // In "a $X, $XY" the macro "$X" is reported at 2, where a comma follows, but not at 6, where
    // "Y" makes it another name. A macro at the very end of the text counts too.
    if (end >= AText.size() || !IsMacroTail(AText[end])) result.append(at);
    at = end;
  }
  return result;
}

// Besides being a whole id, the text may hold just ASCII letters, digits, "?" and "_". Quotes,
// spaces and ";" are thus kept out of the SQL into which ReplaceUserSQLMacros puts the id.
bool IsObjectIDShape(const QString& AObjectID) {
  if (!IsWholeInvid(AObjectID)) return false;
  for (QChar c : AObjectID)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'?' || c == u'_'))
      return false;
  return true;
}

QString ReplaceUserSQLMacros(const QString& ASQL, const QString& AObjectID, const QString& ASchema) {
  // An id of another shape counts as empty, so $INVID$ is then replaced by nothing instead of by
  // the text passed in.
  const QString id = IsObjectIDShape(AObjectID) ? AObjectID : QString();
  if (!ASchema.isEmpty()) {
    QString name = ASchema;
    // ASchema may come with its closing dot, which $Schema$ needs in the text: "own." turns
    // "$Schema$T" into "own.T". The name check gets it without the dot.
    if (name.endsWith(u'.')) name.chop(1);
    CheckQualifiedSQLName(name);
  }
  qint32 loc = 0;
  const QString locText = InvidNumberText(id);
  // Number text that is no integer or cannot be converted gives 0, so $LOCID$ is replaced by a
  // number in each case.
  if (!IsIntegerText(locText) || !TryStrToIntText(locText, loc)) loc = 0;
  QString sql = ASQL;
  // The checked id can hold no "$", so putting it in brings no further macro into the text for the
  // replacements that follow.
  sql.replace(QStringLiteral("$INVID$"), id, Qt::CaseInsensitive);
  sql.replace(QStringLiteral("$PRJID$"), InvidProjectID(id), Qt::CaseInsensitive);
  sql.replace(QStringLiteral("$Schema$"), ASchema, Qt::CaseInsensitive);
  sql.replace(QStringLiteral("$LOCID$"), QString::number(loc), Qt::CaseInsensitive);
  return sql;
}

// No query means there is nothing to restrict, so null is allowed.
bool QueryAllowedForUser(const TGClass_GQQuery* AQuery) { return !AQuery || AQuery->CheckUserRestrictions(); }

// Without a database or its rights no project counts as hidden. With them, one hit on either form
// of the id is enough.
bool ProjectHiddenForUser(const TGClass_Database* ADataBase, const QString& APrjID) {
  const TGClass_UserRights* rights = ADataBase ? ADataBase->UserRights() : nullptr;
  // The rights name a project by its listed id; a query result holds the stored one.
  return rights && (rights->IsHiddenProject(APrjID) || rights->IsHiddenProject(ListedProjectID(APrjID)));
}

// ---------------------------------------------------------------------------------------
// Statements

void TGClass_GQQueryHelper::CheckOneStatement(TGClass_Database* ADataBase, const QString& ASQL) {
  // Holds the character that ends the literal or quoted name being read, and is null outside of
  // one. While it is set, other characters are passed over, so the ";" in 'a;b' does not end the
  // statement. A name opened by "[" waits for "]".
  QChar quote;
  for (qsizetype i = 0; i < ASQL.size(); ++i) {
    const QChar c = ASQL[i];
    if (!quote.isNull()) {
      if (c == quote) {
        if (i + 1 < ASQL.size() && ASQL[i + 1] == quote) ++i;  // doubled: stays inside
        else quote = QChar();
      }
      continue;
    }
    if (c == u'\'' || c == u'"' || c == u'`') quote = c;
    else if (c == u'[') quote = u']';
    else if (c == u';') {
      // A closing ";" with nothing after it is the end of the one statement.
      if (ASQL.mid(i + 1).trimmed().isEmpty()) return;
      // Anything but white space after the ";" is refused, even a second one: "SELECT 1;;" fails
      // at its first ";".
      throw EQuarloError::CreateRes(QX_QueryOneStatementOnly);
    }
  }
  // A literal still open at the end means that quotes and semicolons cannot be told apart
  // reliably, so the text is refused like one with two statements.
  if (!quote.isNull()) throw EQuarloError::CreateRes(QX_QueryOneStatementOnly);
  const QString head = ASQL.trimmed();
  // Stays unknown when there is no database. An unknown provider equals neither of the two named
  // below, so EXEC and TRANSFORM are both refused then.
  const TQXO_ProviderType provider =
      ADataBase && ADataBase->QXODatabase() ? ADataBase->QXODatabase()->DialectProvider() : ProviderType_Unknown;
  if (head.startsWith(QLatin1String("EXEC"), Qt::CaseInsensitive) && provider != ProviderType_MSSQLServer)
    throw EQuarloError::CreateRes(QX_QueryStatementNotOnDialect);
  if (head.startsWith(QLatin1String("TRANSFORM"), Qt::CaseInsensitive) && provider != ProviderType_MSAccess)
    throw EQuarloError::CreateRes(QX_QueryStatementNotOnDialect);
}

namespace {
// The reads of a query run read-only: on the read-only connection as it is; on SQLite each
// statement is checked by the library before it runs and refused when it would write (where
// the library cannot tell: query_only for the scope); otherwise in a read-only transaction
// of their own, rolled back at the end. Inside a transaction the caller opened, the
// one-statement rule guards alone. Everywhere the server itself refuses a second statement
// in a read's text (the layer's one-statement reads), whatever CheckOneStatement read.
class TReadOnlyScope {
 public:
  // FOneStatement is built before this body runs and destroyed after the destructor's body, so it
  // covers the early returns and the statements that switch a mode on or off.
  explicit TReadOnlyScope(TQXOBASDatabase& ALink) : FLink(ALink), FOneStatement(ALink) {
    // FKind stays 0 here, so the destructor does not roll back a transaction that belongs to the
    // caller.
    if (FLink.InTransaction()) return;
    // The statement checks cost nothing and hold on a read-only connection too.
    if (FLink.QXO_BeginCheckedReads()) {
      FKind = 3;
      return;
    }
    if (FLink.ConnectReadOnly()) return;
    switch (FLink.GetProviderType()) {
      case ProviderType_SQLite:
        // This setting belongs to the connection and not to one statement. The destructor has to
        // take it back, or later writes on the same link would be refused.
        FLink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA query_only = 1"));
        FKind = 1;
        break;
      case ProviderType_PostGre:
        // PostgreSQL applies SET TRANSACTION to the transaction that is already open, and wants it
        // before the first query in it. So the transaction begins first, the other way round than
        // for MySQL.
        FLink.QXO_BeginTransaction();
        FKind = 2;
        FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SET TRANSACTION READ ONLY"));
        break;
      case ProviderType_MySQL:
        // In MySQL this form applies to the next transaction and is refused while one is open, so
        // it has to come before the begin.
        FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SET TRANSACTION READ ONLY"));
        FLink.QXO_BeginTransaction();
        FKind = 2;
        break;
      default: break;
    }
  }
  ~TReadOnlyScope() {
    // An exception that leaves a destructor ends the program, and this one may run while a failed
    // read is already being unwound. So whatever goes wrong in the clean-up is held back here.
    try {
      if (FKind == 1) FLink.QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA query_only = 0"));
      else if (FKind == 2) FLink.QXO_RollbackTransaction();
      else if (FKind == 3) FLink.QXO_EndCheckedReads();
    } catch (...) {
      // The read is over; the connection reports its state with the next statement.
    }
  }
  // A copy would undo the same mode a second time, so the scope cannot be copied.
  TReadOnlyScope(const TReadOnlyScope&) = delete;
  TReadOnlyScope& operator=(const TReadOnlyScope&) = delete;

 private:
  TQXOBASDatabase& FLink;
  TQXOOneStatementReads FOneStatement;
  // Tells the destructor what to undo: 0 nothing, 1 the query_only setting, 2 a transaction to
  // roll back, 3 the checked reads.
  int FKind = 0;
};

// AText with its "?" marks (outside literals) replaced: by ":P" + (AFirst + n) for the
// bound read, or by NULL for the structure read.
QString RenameMarks(const QString& AText, int AFirst, bool ANull, int& ACount) {
  // With AFirst 3, "a=? AND b='?' AND c=?" becomes "a=:P3 AND b='?' AND c=:P4" and ACount is 2;
  // with ANull both marks become NULL. Callers that just want to know whether there are marks use
  // ACount and drop the text.
  QString out;
  QChar quote;
  ACount = 0;
  // The text between marks goes over in pieces; a text without marks is answered as it is.
  qsizetype from = 0;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText[i];
    if (!quote.isNull()) {
      // A doubled quote needs no case of its own: the first one closes the literal and the second
      // opens it again at once, so the "?" in 'it''s?' is still passed over.
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      continue;
    }
    if (c != u'?') continue;
    if (ACount == 0) out.reserve(AText.size() + 16);
    // from is the start of the text not yet copied. Each mark copies the piece before it, adds its
    // replacement and moves from behind itself.
    out.append(QStringView(AText).mid(from, i - from));
    if (ANull) {
      out.append(QLatin1String("NULL"));
    } else {
      out.append(QLatin1String(":P"));
      out.append(QString::number(AFirst + ACount));
    }
    ++ACount;
    from = i + 1;
  }
  if (ACount == 0) return AText;
  // The piece after the last mark, which is empty when the text ends with a mark.
  out.append(QStringView(AText).mid(from));
  return out;
}
}  // namespace

int TGClass_GQQueryHelper::ReadQueryStatement(TGClass_Database* ADataBase, const TQueryStatement& AStatement,
                                              TGClass_Table* ATable, bool AStructureOnly,
                                              TReadTableContentOptions AReadOptions) {
  // A missing database, connection or table is answered with 0 rows and no error, before the
  // statement is looked at.
  if (!ADataBase || !ADataBase->QXODatabase() || !ATable) return 0;
  // Checked before the scope opens, so a refused statement does not change the state of the
  // connection.
  CheckOneStatement(ADataBase, AStatement.Text);
  TQXOBASDatabase& link = *ADataBase->QXODatabase();
  // Lives to the end of the method, so the structure read and the bound read both run under it,
  // and it is undone when one of them throws.
  TReadOnlyScope readOnly(link);
  // Taken early, but its count means something only after the structure read has filled the
  // definitions.
  TGClass_FieldDefs* fields = ATable->TableStructure()->FieldDefs();
  int marks = 0;
  if (AStatement.Values.isEmpty()) {
    // Called for the count alone. A mark in a statement without values has nothing to be bound to,
    // so it is an error.
    RenameMarks(AStatement.Text, 0, true, marks);
    if (marks != 0) throw EQuarloError::CreateRes(QX_QueryMarkOutsideLiterals);
    // A copy, so that the structure-only flag can be added to the caller's options.
    TReadTableContentOptions o = AReadOptions;
    if (AStructureOnly) o |= rtcoo(rtcoo_GetStructureOnly);
    return TableDB_ReadTableContent(link, AStatement.Text, *ATable, o);
  }
  // The columns first, from the statement with NULL in place of each value (no value goes
  // into a text); then the rows, the values bound to named marks after the columns. The
  // renamed texts of the last statement text are kept per thread (a frame query reads one
  // text for each object).
  struct TRenamed {
    QString Text, Structure, Bound;
    // BoundFirst is the number Bound was built with for its first mark; -1 says that Bound is not
    // built yet.
    int Marks = 0, BoundFirst = -1;
  };
  // Holds one statement at a time, so two texts read in turn are renamed anew with each change.
  // Being per thread, it needs no lock.
  thread_local TRenamed renamed;
  // The isNull test is needed since a null string compares equal to an empty one: without it, an
  // entry that was not filled yet would pass for the entry of an empty text.
  if (renamed.Text.isNull() || renamed.Text != AStatement.Text) {
    renamed.Structure = RenameMarks(AStatement.Text, 0, true, renamed.Marks);
    renamed.Text = AStatement.Text;
    // The bound text depends on the number of columns, which is not known before the structure
    // read, so the old one is just dropped here.
    renamed.Bound.clear();
    renamed.BoundFirst = -1;
  }
  marks = renamed.Marks;
  // A local copy, since the thread's entry could be overwritten while the structure is read. The
  // strings share their data, so it costs little.
  const QString structureSQL = renamed.Structure;
  // Both directions are refused: two marks with three values as well as three marks with two.
  // After this, value i belongs to mark i.
  if (marks != AStatement.Values.size()) throw EQuarloError::CreateRes(QX_QueryMarkOutsideLiterals);
  // Rows of an earlier read go first, since the columns they were read with are about to be read
  // anew.
  ATable->ClearRecords();
  // Two of the caller's options are carried over, as both concern the columns. The others have no
  // effect in a read with values.
  TReadTableContentOptions structureOptions = rtcoo(rtcoo_GetStructureOnly);
  if (AReadOptions & rtcoo(rtcoo_ExpandStructure)) structureOptions |= rtcoo(rtcoo_ExpandStructure);
  if (AReadOptions & rtcoo(rtcoo_DetectDateTimeFields)) structureOptions |= rtcoo(rtcoo_DetectDateTimeFields);
  TableDB_ReadTableContent(link, structureSQL, *ATable, structureOptions);
  // No rows were read, so the answer is 0; the table now has its columns.
  if (AStructureOnly) return 0;
  const int columns = fields->Count();
  // The structure read may have read another text on this thread (none does now).
  if (renamed.Text != AStatement.Text) {
    renamed.Text = AStatement.Text;
    renamed.Structure = structureSQL;
    renamed.Marks = marks;
    renamed.BoundFirst = -1;
  }
  // The marks are numbered from the column count, so the bound text is built again when the same
  // statement gives another count. With 4 columns and 2 values the marks are :P4 and :P5.
  if (renamed.BoundFirst != columns) {
    renamed.Bound = RenameMarks(AStatement.Text, columns, false, marks);
    renamed.BoundFirst = columns;
  }
  const QString boundSQL = renamed.Bound;
  // The values are columns of the read's own parameter row after the table's columns; the
  // table gets neither field definitions nor a record for them.
  TQXO_DF_TabDef params;
  // Runs in step with params: entry i of both lists belongs to value i.
  QStringList texts;
  texts.reserve(AStatement.Values.size());
  // Where the database compares the texts dates are stored as (SQLite: a date field holds
  // "yyyy-mm-dd 00:00:00.000"), a date is bound in that form.
  const TFieldType dateBinding = link.ComparesStoredDateText(link.ParamDateFormat()) ? ftDateTime : ftDate;
  for (int i = 0; i < AStatement.Values.size(); ++i) {
    const QVariant& v = AStatement.Values[i];
    // Has to be the name RenameMarks wrote for the same value: after 4 columns, value 0 is P4 and
    // value 1 is P5.
    const QString name = QStringLiteral("P") + QString::number(columns + i);
    switch (v.typeId()) {
      case QMetaType::Double:
      case QMetaType::Float: params.Add({name, quardft_Double, 20, 0, ftFloat, -1}); break;
      case QMetaType::Int:
      case QMetaType::LongLong: params.Add({name, quardft_Int, 10, 0, ftInteger, -1}); break;
      case QMetaType::QDate: params.Add({name, quardft_Date, 10, 0, dateBinding, -1}); break;
      case QMetaType::QDateTime: params.Add({name, quardft_TimeStamp, 0, 0, ftDateTime, -1}); break;
      // Strings and whatever else is not listed above are bound as memo text.
      default: params.Add({name, quardft_Memo, 0, 0, ftMemo, -1}); break;
    }
    if (v.typeId() == QMetaType::Double) {
      // Seventeen significant digits bring a double back to exactly the same value; fewer could
      // make a comparison for equality miss. 0.1 goes over as 0.10000000000000001.
      texts << QString::number(v.toDouble(), 'g', 17);
    } else if (v.typeId() == QMetaType::QDate) {
      const QDate d = v.toDate();
      // Day, month and year with leading zeros, built by hand so that the locale has no part in
      // it: day 5 of month 3 starts with "05.03.".
      texts << QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year());
    } else if (v.typeId() == QMetaType::QDateTime) {
      const QDateTime t = v.toDateTime();
      // The same day form with the time after it. The milliseconds follow a colon and have three
      // digits, so 7 ms ends in ":007".
      texts << QString::asprintf("%02d.%02d.%04d %02d:%02d:%02d:%03d", t.date().day(), t.date().month(),
                                 t.date().year(), t.time().hour(), t.time().minute(), t.time().second(),
                                 t.time().msec());
    } else {
      texts << v.toString();
    }
  }
  // Fills the table whose columns the structure read has just set up, so both reads have to use
  // the same ATable.
  TableDB_ReadBoundTableContent(link, boundSQL, *ATable, params, texts);
  // The old rows were cleared above, so the count is that of this read.
  return ATable->RecordCount();
}

int TGClass_GQQueryHelper::ReadQueryRows(TGClass_Database* ADataBase, const QString& ASQL, TQXOTable& ATable,
                                         TQXORowFilter* AFilter) {
  if (!ADataBase || !ADataBase->QXODatabase()) return 0;
  CheckOneStatement(ADataBase, ASQL);
  int marks = 0;
  // This read has no values to bind, so one mark outside a literal is already an error. The
  // renamed text is dropped, and ASQL itself is what gets read.
  RenameMarks(ASQL, 0, true, marks);
  if (marks != 0) throw EQuarloError::CreateRes(QX_QueryMarkOutsideLiterals);
  TQXOBASDatabase& link = *ADataBase->QXODatabase();
  TReadOnlyScope readOnly(link);
  // The filter decides which reader is used; the columns are expanded the same way in both.
  if (AFilter) return QXO_ReadFilteredTableContent(link, ASQL, ATable, rtcoo(rtcoo_ExpandStructure), *AFilter);
  return link.ReadTableContent(ASQL, ATable, -1, -1, rtcoo(rtcoo_ExpandStructure));
}

// ---------------------------------------------------------------------------------------
// Tables

TGClass_GQQueryHelper::TGClass_GQQueryHelper() : FExternalTableStrucs(TGClass_TableStructures::CreateRoot()) {}
TGClass_GQQueryHelper::~TGClass_GQQueryHelper() = default;

void TGClass_GQQueryHelper::ClearExternalTableStrucs() {
  // The keys hold plain pointers to structures owned by FExternalTableStrucs. They go first, so
  // that no key is left pointing to a freed entry.
  FCacheKeys.clear();
  FExternalTableStrucs->FreeAll();
}

// The list owns the new entry and FCacheKeys just points to it. Callers ask CachedStructure first,
// so a key gets one entry, and they fill in the fields themselves.
TGClass_TableStructure* TGClass_GQQueryHelper::NewCacheEntry(const QString& AKey) {
  TGClass_TableStructure* s = AddItemOf<TGClass_TableStructure>(FExternalTableStrucs.get());
  // The key doubles as the display name: an upper-case table name, or the whole statement for user
  // SQL.
  s->Description()->DisplayName_LocalizeStrings()->SetupNew(AKey);
  FCacheKeys.insert(AKey, s);
  return s;
}

// Tries the known pools by name prefix and falls back to reading an external table from the
// database. The display name and the data type are filled just in the branches that know them.
// ADataTypeDescriptor can be set even when the answer is false, so it counts only after true.
bool TGClass_GQQueryHelper::FindTableStructure(TGClass_Database* ADataBase, const QString& ATableName,
                                               TGQ_DetectTableStructureOptions Options, QString& ADisplayName,
                                               QString& ADataTypeDescriptor, TGClass_TableStructure& ATableStructure) {
  ADisplayName.clear();
  ADataTypeDescriptor.clear();
  if (!ADataBase || !ADataBase->ObjectTypeDefinitions() || !ADataBase->MeasurementDescription()) return false;
  const TGClass_ObjectTypeDefinitions& defs = *ADataBase->ObjectTypeDefinitions();
  // Upper case makes the lookups and the cache keys independent of how the query writes the name.
  const QString U = UpperCase(ATableName);
  // Short names carry no pool prefix, so two pools are tried in turn and LOC wins over QLQ. No
  // external table is read in this mode.
  if (!(Options & dtsopt_LongTableNames))
    return defs.FindQuarloLOCTab(U, ATableStructure) || defs.FindQuarloQLQTab(U, ATableStructure);
  // For "_LOC_" the name "QUARLO_LOC_ABC" gives "ABC". The optional tells a name of another pool
  // apart from one of this pool with nothing after its prefix.
  auto rest = [&](const char* APool) -> std::optional<QString> {
    const QString prefix = kP + QLatin1String(APool);
    if (!U.startsWith(prefix)) return std::nullopt;
    return U.mid(prefix.size());
  };
  // A fitting prefix whose table is unknown does not end the search: it goes on below and may end
  // in the external read.
  if (const auto r = rest("_LOC_"); r && defs.FindQuarloLOCTab(*r, ATableStructure)) return true;
  if (const auto r = rest("_HIS_"); r && defs.FindQuarloHISTab(*r, ATableStructure)) return true;
  if (const auto r = rest("_QLQ_"); r && defs.FindQuarloQLQTab(*r, ATableStructure)) return true;
  if (const auto r = rest("_ADC_"); r && defs.FindQuarloADCTab(*r, ATableStructure)) return true;
  if (const auto r = rest("_MES_")) {
    TGClass_MeasurementDescription* md = ADataBase->MeasurementDescription();
    const TGClass_SystemStructures& system = SharedSystemStructures();
    if (*r == QLatin1String("MESREG")) {
      // The register table is put together from two shared structures: a copy of the first, then a
      // copy of each field of the second behind it. Without the second, the first alone is the
      // answer.
      if (CopyStructure(system.GetSystemStructure(QStringLiteral("MESREG")), ATableStructure)) {
        if (const TGClass_TableStructure* ext = system.GetSystemStructure(QStringLiteral("MESREGEXT")))
          for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(ext->FieldDefs()))
            AddItemOf<TGClass_FieldDef>(ATableStructure.FieldDefs())->AssignClass(f);
        return true;
      }
    } else if (r->size() == 8) {
      // Three characters of data type and five of table kind: "ABCTAB01" splits into "ABC" and
      // "TAB01".
      const QString dataType = r->left(3);
      const QString tail = r->mid(3);
      if (tail == QLatin1String("TAB01")) {
        ADataTypeDescriptor = dataType;
        if (TGClass_MeasurementDataType* dt = md->DATATYPE_COMPLEX_FindDataType(dataType)) {
          // The fields of a data type are worked out once and then kept under the full table name.
          // A later change of its definition shows up here after ClearExternalTableStrucs.
          TGClass_TableStructure* entry = CachedStructure(U);
          if (!entry) {
            entry = NewCacheEntry(U);
            dt->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*entry->FieldDefs(), dtfltp_DatabaseTable);
          }
          // Set here and for external tables. The other ways leave it empty, and
          // BuildTableParameters then takes the name from the structure.
          ADisplayName = dt->GetDisplayNameCLDefault();
          return CopyStructure(entry, ATableStructure);
        }
      } else {
        // These three kinds have the same columns for each data type, so one system structure per
        // kind is enough; another tail gives null and the search goes on.
        const char* system3 = tail == QLatin1String("VAL01")   ? "LDMVAL"
                              : tail == QLatin1String("TXT01") ? "LDMTXT"
                              : tail == QLatin1String("DAT01") ? "LDMDAT"
                                                               : nullptr;
        if (system3) {
          ADataTypeDescriptor = dataType;
          // The data type is looked up just to see that it exists, since the structure itself does
          // not depend on it.
          if (md->DATATYPE_COMPLEX_FindDataType(dataType) &&
              CopyStructure(system.GetSystemStructure(QString::fromLatin1(system3)), ATableStructure))
            return true;
        }
      }
    }
  }
  if (const auto r = rest("_SYS_"); r && ADataBase->DatabaseStructures() &&
                                      CopyStructure(ADataBase->DatabaseStructures()->TableStructureByDescriptor(*r),
                                                    ATableStructure))
    return true;
  // From here on the database may be asked. A caller that sets this option gets false instead, and
  // an unknown name costs no read.
  if (Options & dtsopt_DetectQuarloTablesOnly) return false;
  // An external table: read once, its structure kept.
  TGClass_TableStructure* entry = CachedStructure(U);
  if (!entry) {
    // Tested after the cache, so a table already known is answered without a connection.
    if (!ADataBase->QXODatabase()) return false;
    // Checked before the name is handed to the reader.
    CheckQualifiedSQLName(U);
    // Read into a structure of its own, so a read that throws leaves no empty entry in the cache.
    // An empty entry would be taken for the answer the next time.
    TQuarloPtr<TGClass_TableStructure> read = TGClass_TableStructure::CreateRoot();
    // Counted before the read, so a read that fails is counted too.
    ++FStructureReads;
    TableDB_CreateTabStructureFromTable(*ADataBase->QXODatabase(), U, *read->FieldDefs(),
                                        (Options & dtsopt_DetectExternalTimeStampFields)
                                            ? rtcoo(rtcoo_DetectDateTimeFields)
                                            : TReadTableContentOptions(0));
    entry = NewCacheEntry(U);
    entry->FieldDefs()->AssignClass(read->FieldDefs());
  }
  ADisplayName = U;
  return CopyStructure(entry, ATableStructure);
}

bool TGClass_GQQueryHelper::TableStructureNeeded(TGClass_Database* ADataBase, const QString& ATableName,
                                                 TGQ_DetectTableStructureOptions Options, QString& ADataTypeDescriptor,
                                                 TGClass_TableStructure& ATableStructure) {
  // The display name is dropped here; callers that need it use FindTableStructure.
  QString display;
  return FindTableStructure(ADataBase, ATableName, Options, display, ADataTypeDescriptor, ATableStructure);
}

bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database* ADataBase, const QString& ATabFieldName,
                                           TGQ_DetectTableStructureOptions Options, TGClass_FieldDef& DataField) {
  QString table, field, dataType;
  SplitTabField(ATabFieldName, table, field);
  TQuarloPtr<TGClass_TableStructure> s = TGClass_TableStructure::CreateRoot();
  if (!TableStructureNeeded(ADataBase, table, Options, dataType, *s)) return false;
  TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(field);
  if (!f) return false;
  // The field found belongs to the local structure, so its contents are copied out before that
  // structure is freed.
  DataField.AssignClass(f);
  return true;
}

bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                           const QString& ATabFieldName, TGClass_FieldDef& DataField,
                                           bool& FieldFunctionDetected) {
  // The lookup uses the name that CheckFieldFunction answers and not the one passed in. The table
  // options come from the query itself.
  const QString name = AGQSingleQuery->CheckFieldFunction(ATabFieldName, FieldFunctionDetected);
  return FieldDefNeeded(ADataBase, name, AGQSingleQuery->DetectTableStructureOptions(), DataField);
}

bool TGClass_GQQueryHelper::FieldDefNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                           const QString& ATabFieldName, TGClass_FieldDef& DataField) {
  // The flag is dropped here. GetFieldType needs it and calls the longer form.
  bool detected = false;
  return FieldDefNeeded(ADataBase, AGQSingleQuery, ATabFieldName, DataField, detected);
}

TQuarloFieldType TGClass_GQQueryHelper::GetFieldType(TGClass_Database* ADataBase,
                                                     TGClass_GQSingleQuery* AGQSingleQuery,
                                                     const QString& ATabFieldName) {
  TQuarloPtr<TGClass_FieldDef> f = TGClass_FieldDef::CreateRoot();
  bool detected = false;
  // With a function around it, the type of the field says nothing sure about the result, so it
  // counts as text, and so does an unknown field.
  if (!FieldDefNeeded(ADataBase, AGQSingleQuery, ATabFieldName, *f, detected) || detected) return quardft_Text;
  return f->GetFieldTypeType();
}

bool TGClass_GQQueryHelper::FindQueryFieldDef(TGClass_Database* ADataBase, const QString& AFieldName,
                                              TGClass_GQTables* AGQTables, TGQ_DetectTableStructureOptions Options,
                                              QString& ATableName, QString& ADataTypeDescriptor,
                                              TGClass_FieldDef* DataField) {
  if (!AGQTables) return false;
  TQuarloPtr<TGClass_TableStructure> s = TGClass_TableStructure::CreateRoot();
  // The tables are tried in the order of the list and the first hit ends the search, so a bare
  // name found in two tables belongs to the earlier one.
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AGQTables)) {
    // Written for each table tried, so after a false answer it holds the last table and not a
    // match.
    ATableName = t->TableName();
    if (!TableStructureNeeded(ADataBase, ATableName, Options, ADataTypeDescriptor, *s)) continue;
    QString field = AFieldName;
    if (const qsizetype dot = AFieldName.indexOf(u'.'); dot >= 0) {
      // "T1.A" passes over T2 and is then looked up in T1 as "A". Upper and lower case make no
      // difference for the table.
      if (!SameText(AFieldName.left(dot), ATableName)) continue;
      field = AFieldName.mid(dot + 1);
    }
    if (TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(field)) {
      // May be null when the caller wants just the table and the data type.
      if (DataField) DataField->AssignClass(f);
      return true;
    }
  }
  return false;
}

void TGClass_GQQueryHelper::MakeGoodTableStructureSQL(TGClass_Database* ADataBase, TGClass_GQTables* AGQTables,
                                                      TGClass_Table* ATable) {
  // Replaces the definitions that came from the database by the known ones where a field can be
  // traced back to a table.
  for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(ATable->TableStructure()->FieldDefs())) {
    const QString name = f->Field_Name();
    TQuarloPtr<TGClass_FieldDef> found = TGClass_FieldDef::CreateRoot();
    bool hit = false;
    if (name.contains(u'.')) {
      // The option for known tables keeps this to structures at hand: a column that cannot be
      // placed causes no read of an external table.
      hit = FieldDefNeeded(ADataBase, name, dtsopt_LongTableNames | dtsopt_DetectQuarloTablesOnly, *found);
    } else {
      // A bare name is tried against each table in turn, and the loop ends at the first one that
      // has the field. hit keeps the result of the last try.
      for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AGQTables))
        if ((hit = FieldDefNeeded(ADataBase, t->TableName() + u'.' + name,
                                  dtsopt_LongTableNames | dtsopt_DetectQuarloTablesOnly, *found)))
          break;
    }
    // Without a hit, as for a computed column, the definition stays as the database gave it.
    if (hit) f->AssignClass(found.get());
  }
}

void TGClass_GQQueryHelper::AdoptResultFieldDefs(TGClass_Database* ADataBase, TGClass_Table* ATable,
                                                 TGClass_GQTables* AGQTables, TGQ_DetectTableStructureOptions Options,
                                                 quint8 AdoptOptions, const QString& AFieldNames,
                                                 const QString& ASeparator) {
  // The names go by position: names[i] is meant for column i. Names passed in come first;
  // otherwise the fields of the tables are listed in order, as a select of all columns would give
  // them.
  QStringList names;
  if (!AFieldNames.isEmpty()) {
    // Empty parts are dropped, so "A, ,B" gives two names and "B" belongs to the second column.
    for (const QString& n : AFieldNames.split(u','))
      if (!n.trimmed().isEmpty()) names << n.trimmed();
  } else if (AGQTables) {
    TQuarloPtr<TGClass_TableStructure> s = TGClass_TableStructure::CreateRoot();
    QString dataType;
    for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AGQTables)) {
      if (!TableStructureNeeded(ADataBase, t->TableName(), Options, dataType, *s)) {
        // One unknown table makes the positions of the columns after it unknown too, so the whole
        // list is given up and the columns keep the names they came with.
        names.clear();
        break;
      }
      for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(s->FieldDefs())) names << t->TableName() + u'.' + f->Field_Name();
    }
  }
  bool timeStamps = false;
  TGClass_FieldDefs* fields = ATable->TableStructure()->FieldDefs();
  TQuarloPtr<TGClass_FieldDef> source = TGClass_FieldDef::CreateRoot();
  static const QRegularExpression numberedSuffix(QStringLiteral("_\\d+$"));
  for (int i = 0; i < fields->Count(); ++i) {
    TGClass_FieldDef* R = fields->Field(i);
    // Columns beyond the end of the list keep their own names.
    if (i < names.size()) R->SetField_Name(names[i]);
    QString table, dataType;
    const QString name = R->Field_Name();
    bool found = FindQueryFieldDef(ADataBase, name, AGQTables, Options, table, dataType, source.get());
    if (!found && !name.contains(u'.') && i < names.size()) {
      const qsizetype dot = names[i].indexOf(u'.');
      if (dot > 0) found = FindQueryFieldDef(ADataBase, names[i].left(dot) + u'.' + name, AGQTables, Options, table,
                                            dataType, source.get());
    }
    if (!found) {
      // "NAME_2" is looked up as "NAME" when nothing has that name. It is the last try, so a field
      // whose own name ends in a number is found as it is first.
      const QRegularExpressionMatch m = numberedSuffix.match(name);
      if (m.hasMatch())
        found = FindQueryFieldDef(ADataBase, name.left(m.capturedStart()), AGQTables, Options, table, dataType,
                                  source.get());
    }
    // A column that belongs to no table keeps its type and length from the database.
    if (!found) continue;
    QString newName;
    if (!dataType.isEmpty()) {
      // A field of a data type table gets the data type in front and not the table: with ":" as
      // separator, "ABC:NAME". One data type with time stamps is enough to set timeStamps for the
      // whole result.
      newName = dataType + ASeparator + source->Field_Name();
      if (TGClass_MeasurementDataType* dt = ADataBase->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(dataType))
        timeStamps = timeStamps || dt->INFO_UseTimeStamp();
    } else {
      newName = table + ASeparator + source->Field_Name();
    }
    // The name is the one part that depends on AdoptRename. That is why the definition is copied
    // value by value here and not as a whole.
    if (AdoptOptions & AdoptRename) R->SetField_Name(newName);
    R->SetField_Type(source->Field_Type());
    R->SetField_Len(source->Field_Len());
    R->SetField_Dec(source->Field_Dec());
    R->SetField_Opt(source->Field_Opt());
    R->Field_LongLocalizeStrings()->SetupNew(source->Field_Long());
    R->SetField_Dic(source->Field_Dic());
    if (!source->Field_Dic().isEmpty()) {
      try {
        // Loaded and caught for each field on its own, so after a failure the columns behind it
        // still get their definitions.
        ADataBase->DICTIONARY_LoadDictionary(source->Field_Dic(), 4);
      } catch (const std::exception&) {
        // A dictionary that cannot be loaded leaves its codes shown as they are.
      }
    }
    R->SetField_Grp(source->Field_Grp());
    R->SetField_Unit(source->Field_Unit());
    R->SetField_Fmt(source->Field_Fmt());
    R->SetField_Def(source->Field_Def());
    if ((AdoptOptions & AdoptParameterViews) && source->Field_ParameterViews() && R->Field_ParameterViews())
      R->Field_ParameterViews()->AssignClass(source->Field_ParameterViews());
    // Applies to fields whose table has no data type, those of the register table included.
    if (dataType.isEmpty()) R->SetOption(FieldOpt::MesParamNegativeAllowed, true);
  }
  // Waits for the end of the loop, since the date column may stand before the column that brings
  // in a data type with time stamps. It is searched with ":" after the table name, the form the
  // renaming gives with that separator.
  if (timeStamps)
    if (TGClass_FieldDef* smp = fields->FindFieldDef(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_MESREG")) +
                                                     QStringLiteral(":SMPDATE")))
      MES_SMPDateToTimeStamp(*smp);
}

void TGClass_GQQueryHelper::ReadResultTableStructure(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                                     const QString& ASelectFrom, TGClass_Table* ADestTable,
                                                     quint8 AdoptOptions, const QString& AFieldNames,
                                                     const QString& ASeparator) {
  TQueryStatement s;
  // The condition is never true, so the server answers with columns and no rows. It is added at
  // the end, so ASelectFrom must not have a WHERE of its own.
  s.Text = ASelectFrom + QStringLiteral(" WHERE 1=2");
  ReadQueryStatement(ADataBase, s, ADestTable, true);
  // Needs the columns of the read before it, which it then matches with the fields of the query's
  // tables.
  AdoptResultFieldDefs(ADataBase, ADestTable, AGQSingleQuery->Tables(), AGQSingleQuery->DetectTableStructureOptions(),
                       AdoptOptions, AFieldNames, ASeparator);
}

bool TGClass_GQQueryHelper::GetUserSQLTableStructure(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                                     TGClass_TableStructure& ATableStructure) {
  QString sql = AGQSingleQuery->CheckAlternateSQL();
  // Just the columns matter here, so the macros get fixed values instead of those of an object.
  // That also keeps the text, and with it the cache key, the same for each object.
  sql.replace(QStringLiteral("$INVID$"), QString(), Qt::CaseInsensitive);
  sql.replace(QStringLiteral("$PRJID$"), QString(), Qt::CaseInsensitive);
  // Gets 0 and not an empty text, since it can stand where the statement needs a number.
  sql.replace(QStringLiteral("$LOCID$"), QStringLiteral("0"), Qt::CaseInsensitive);
  sql = AssignPreviewParamValues(ADataBase, sql);
  const QString owner = ADataBase && ADataBase->QXODatabase() ? ADataBase->QXODatabase()->DBOwner() : QString();
  sql = AGQSingleQuery->Tables()->AddDBOwnerNames(owner, sql);
  // Looked up after the last replacement, because the finished text is the key: another owner or
  // other preview values give an entry of their own.
  if (const TGClass_TableStructure* cached = CachedStructure(sql)) return CopyStructure(cached, ATableStructure);
  if (!ADataBase) return false;
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TQueryStatement s;
  s.Text = sql;
  ++FStructureReads;
  // A statement that fails throws here, before an entry is made, so the next call tries it again.
  ReadQueryStatement(ADataBase, s, table.get(), true);
  TGClass_TableStructure* structure = table->TableStructure();
  if (ADataBase->ObjectTypeDefinitions())
    ADataBase->ObjectTypeDefinitions()->UserSQLFieldMapping(AGQSingleQuery->UserSQL()->UserSQLFieldMapping()->FieldMapping(),
                                                            *structure);
  // Comes after the field mapping, which thus sees the names as the statement gave them. Both are
  // done before the fields are stored, so a cached answer has them as well.
  structure->FieldDefs()->RenameDotFieldNames();
  TGClass_TableStructure* entry = NewCacheEntry(sql);
  entry->FieldDefs()->AssignClass(structure->FieldDefs());
  return CopyStructure(entry, ATableStructure);
}

void TGClass_GQQueryHelper::BuildTableParameters(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                                 TGClass_QuarloTree* ATree, quint32 ATVOptions,
                                                 const QString& AUnitSystem) {
  // Adds one node for each table of the query, with its fields below it. Without a query or a tree
  // there is nothing to do.
  if (!AGQSingleQuery || !ATree) return;
  // These bits are read from ATVOptions here, and the same value also goes on to GetFieldNamesExt.
  constexpr quint32 kSkipDataTypeTables = 0x400;
  constexpr quint32 kSkipOtherTables = 0x200;
  constexpr quint32 kPrefixDataType = 0x4000;
  constexpr quint32 kPrefixTableName = 0x800;
  constexpr quint32 kPrefixDelCharDD = 0x800000;
  auto addTable = [&](const TGClass_TableStructure& AStructure, const QString& ACaption, const QString& ADescriptor,
                      qint32 AImage, const QString& ADataType) {
    // Which bit counts depends on the table: 0x400 leaves out those with a data type, 0x200 the
    // others. A user SQL has no data type, so 0x200 leaves it out too.
    if (!ADataType.isEmpty() ? (ATVOptions & kSkipDataTypeTables) : (ATVOptions & kSkipOtherTables)) return;
    TGClass_QuarloTreeNode* node = ATree->AddNameDescriptorNode(nullptr, ACaption, ADescriptor, AImage, nullptr);
    auto items = TGClass_TreeNodeDatas::CreateRoot();
    // The data type goes before the table name when both prefixes are asked for. A table without a
    // data type gets its descriptor if 0x800 is set, and no prefix when 0x4000 stands alone.
    if ((ATVOptions & kPrefixDataType) && !ADataType.isEmpty())
      AStructure.FieldDefs()->GetFieldNamesExt(*items, ATVOptions | kPrefixDelCharDD, ADataType, -1, -1, 110);
    else if (ATVOptions & kPrefixTableName)
      AStructure.FieldDefs()->GetFieldNamesExt(*items, ATVOptions | kPrefixDelCharDD, ADescriptor, -1, -1, 110);
    else
      AStructure.FieldDefs()->GetFieldNamesExt(*items, ATVOptions, QString(), -1, -1, 110);
    // The field definitions belong to AStructure, which is replaced for the next table and freed
    // at the end. The items must not keep pointers to them.
    for (int i = 0; i < items->Count(); ++i) items->Item(i)->SetFieldDef(nullptr);
    items->SortUp(false);
    items->AddToTree(ATree, node);
  };
  auto structure = TGClass_TableStructure::CreateRoot();
  // User SQL takes its columns from the statement, so it gets one node under the name of the query
  // and its table list is not used.
  if (AGQSingleQuery->QueryType() == gqsqt_UserSQL) {
    if (GetUserSQLTableStructure(ADataBase, AGQSingleQuery, *structure))
      addTable(*structure, AGQSingleQuery->QueryName(), QString(), 163, QString());
    return;
  }
  // Units are prepared for user templates, and then just when a unit system is named.
  const bool prepareUnits = AGQSingleQuery->QueryType() == gqsqt_UserTemplate && !AUnitSystem.isEmpty();
  for (TGClass_GQTable* table : ItemsOf<TGClass_GQTable>(AGQSingleQuery->Tables())) {
    QString display, dataType;
    // A new structure for each table, so neither fields nor prepared units carry over from the
    // table before.
    structure = TGClass_TableStructure::CreateRoot();
    // An unknown table is passed over and the others still get their nodes.
    if (!FindTableStructure(ADataBase, table->TableName(), AGQSingleQuery->DetectTableStructureOptions(), display,
                            dataType, *structure))
      continue;
    // Works on the copy from FindTableStructure, so the cached structure keeps its own units.
    if (prepareUnits) structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    if (display.isEmpty()) display = structure->Description()->DisplayNameCLDefault();
    addTable(*structure, display, table->TableName(), structure->GetImageIndex(), dataType);
  }
}
