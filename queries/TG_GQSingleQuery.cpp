/*
 * Turns the parts of one query (tables, where tree, display fields, orders, template fields, user
 * SQL) into pieces of SQL, and keeps the results loaded for single objects. The pieces come in two
 * forms: readable text with the values written in as literals, and fragments whose question marks
 * are matched by position with a list of values. Owner names are added last, by a scan over text
 * that is already built. Loaded results live in an owning list with a lookup index beside it, and
 * a request copies a stored table into the caller's table before filtering and interpreting it
 * there.
 */
#include "queries/TG_GQSingleQuery.h"

#include <algorithm>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysErrors.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QX_Unnamed = 1955;
constexpr quint16 QX_SubQuery = 3467;
constexpr quint16 QX_Tables = 1137;
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_DoubleClickHint = 3256;
constexpr quint16 QX_AlternateSQLNotSelect = 2566;
// A class identifier compared with those of the owners in AfterAddCollectionItem, not the number
// of a text like the constants above.
constexpr quint16 SingleQueriesClassID = 414;

// The dot is deliberately not part of an identifier here: AddDBOwnerNames has to see "T.COL" as
// two tokens, so that it can tell the table from the column behind the dot.
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// "(" + A + " = " + B + ")".
QString Equals(const QString& A, const QString& B) { return u'(' + A + QStringLiteral(" = ") + B + u')'; }

// The object number of an object identifier (characters 7 to 10 after a project id of six) as
// an integer; a conversion error otherwise.
qint32 LocationNumberOf(const QString& AObjectID) {
  // The text is tested for integer form before it is converted, and a failure in either step
  // raises the same error. Callers put the result into SQL as plain digits, so nothing but a
  // converted number may leave this function.
  const QString part = InvidNumberText(AObjectID);
  qint32 value = 0;
  if (!IsIntegerText(part) || !TryStrToIntText(part, value))
    throw EConvertError(u'\'' + part + QStringLiteral("' is not a valid integer value"));
  return value;
}
}  // namespace

// The value it's becomes 'it''s', and an empty value becomes two apostrophes. Doubling keeps an
// apostrophe in the value from ending the literal early.
QString SQLStringLiteral(const QString& AValue) {
  return u'\'' + QString(AValue).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A kept node is asked first, because its stored identifier is the one that counts and not that of
// the C++ class standing in for it. A null object and a class without identifier both give 0, so 0
// cannot be used to look for a particular class.
quint16 QueryClassIDOf(const TG_Quarlo* AObject) {
  if (!AObject) return 0;
  if (const auto* loaded = dynamic_cast<const TG_QuarloLoaded*>(AObject)) return loaded->LoadedQuarloClassID;
  try {
    return AObject->QuarloClassRegGUID();
  } catch (const EQuarloError&) {
    return 0;  // a class without identifier
  }
}

// The search starts at the parent, so the object itself never matches, even when it has the wanted
// identifier. A null object gives nullptr.
TG_Quarlo* QueryOwnerWithClassID(const TG_Quarlo* AObject, quint16 AClassID) {
  for (TG_Quarlo* owner = AObject ? AObject->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo)
    if (QueryClassIDOf(owner) == AClassID) return owner;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Tables

QString TGClass_GQTable::GetUserClassName() {
  return TableName().isEmpty() ? ResStr(QX_NotDefined) : TableName();
}
// The help topic depends on where the table hangs: below an owner with PublicationSQLClassID it is
// 10614, elsewhere 6894.
qint32 TGClass_GQTable::GetHelpClassID(TG_Quarlo* ReferenzType) {
  (void)ReferenzType;
  return QueryOwnerWithClassID(this, TGClass_GQSingleQuery::PublicationSQLClassID) ? 10614 : 6894;
}

TGClass_GQTable* TGClass_GQTables::Table(int Index) const { return ItemAs<TGClass_GQTable>(this, Index); }
void TGClass_GQTables::GetTableNames(TStrings& AList) const {
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(this)) AList.Add(t->TableName());
}
TGClass_GQTable* TGClass_GQTables::AddTable(const QString& TableName) {
  auto* t = AddItemOf<TGClass_GQTable>(this);
  t->SetTableName(TableName);
  return t;
}
void TGClass_GQTables::AddTables(const TStrings& List) {
  for (int i = 0; i < List.Count(); ++i) AddTable(List[i]);
}
bool TGClass_GQTables::HasTable(const QString& TableName) const {
  TStringList names;
  GetTableNames(names);
  return names.IndexOf(TableName) >= 0;
}
// Tables A and B give "A.*,B.*"; an empty list gives an empty text.
QString TGClass_GQTables::TablesSelectAll() const {
  QStringList parts;
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(this)) parts << t->TableName() + QStringLiteral(".*");
  return parts.join(u',');
}
// Finds the first table whose name is the prefix, "_MES_", three characters equal to DATTYPEDESC
// and one of the four kinds. With prefix P and LAB, the name P_MES_LABVAL01 leaves LABVAL01, which
// splits into LAB and VAL01 and matches. The prefix is compared with case, and characters after
// the kind are not looked at. No match gives an empty text.
QString TGClass_GQTables::GetFullMESTableName(const QString& ATableSetPrefix, const QString& DATTYPEDESC) const {
  const QString p = ATableSetPrefix + QStringLiteral("_MES_");
  static const char* const kinds[] = {"TAB01", "VAL01", "TXT01", "DAT01"};
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(this)) {
    const QString name = t->TableName();
    if (!name.startsWith(p)) continue;
    const QString rest = name.mid(p.size());
    const QString kind = rest.mid(3, 5);
    const bool known = std::any_of(std::begin(kinds), std::end(kinds),
                                   [&](const char* k) { return SameText(kind, QString::fromLatin1(k)); });
    if (known && SameText(rest.left(3), DATTYPEDESC)) return name;
  }
  return QString();
}

// The owner text is put directly in front of a matching token; no dot is added here. The SQL is
// copied from left to right in one pass, so text already written is never scanned again and an
// inserted owner cannot be matched itself.
QString TGClass_GQTables::AddDBOwnerNames(const QString& DBOwner, const QString& SQL) const {
  if (DBOwner.isEmpty()) return SQL;
  // The names sorted without case, each once; a name that begins with another is covered by it.
  QStringList names;
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(this)) {
    const QString n = t->TableName();
    if (n.isEmpty()) continue;
    if (std::none_of(names.begin(), names.end(), [&](const QString& s) { return SameText(s, n); })) names << n;
  }
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
  // With P_LOC and P_LOC_LOCREG only P_LOC stays, since tokens are compared by their beginning
  // further down. Names that are equal apart from case are left out of this test, otherwise a name
  // would remove itself.
  QStringList kept;
  for (const QString& n : names)
    if (std::none_of(names.begin(), names.end(),
                     [&](const QString& o) { return !SameText(o, n) && n.startsWith(o, Qt::CaseInsensitive); }))
      kept << n;
  // Identifier tokens only: quoted texts and names, comments and qualified parts stay.
  QString result;
  result.reserve(SQL.size() + 16);
  const qsizetype n = SQL.size();
  qsizetype i = 0;
  // Each branch copies what it consumes and moves i forward by at least one character, which is
  // what ends the loop. A new branch has to do both.
  while (i < n) {
    const QChar c = SQL[i];
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      const QChar close = c == u'[' ? QChar(u']') : c;
      qsizetype j = i + 1;
      while (j < n) {
        if (SQL[j] == close) {
          // A doubled quote belongs to the quoted text, so both characters are skipped and the
          // search goes on; in 'it''s' the text ends at the last apostrophe. A bracketed name ends
          // at its first closing bracket.
          if (close != u']' && j + 1 < n && SQL[j + 1] == close) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // For a quote that is never closed, j has reached n and j + 1 would lie past the end; the
      // limit makes the rest of the SQL count as quoted.
      const qsizetype end = std::min(j + 1, n);
      result += SQL.mid(i, end - i);
      i = end;
    } else if (c == u'-' && i + 1 < n && SQL[i + 1] == u'-') {
      // The line break is not taken with the comment; the last branch copies it on the next turn.
      // A comment without a line break runs to the end of the SQL.
      qsizetype j = SQL.indexOf(u'\n', i);
      if (j < 0) j = n;
      result += SQL.mid(i, j - i);
      i = j;
    } else if (IsIdentChar(c)) {
      qsizetype j = i;
      while (j < n && IsIdentChar(SQL[j])) ++j;
      const QString token = SQL.mid(i, j - i);
      // In "P_TAB.VALUE" the token VALUE has a dot right before it and stays as it is, while P_TAB
      // gets the owner. A table name that is already qualified is left alone by the same test.
      const bool qualified = i > 0 && SQL[i - 1] == u'.';
      if (!qualified && !token.front().isDigit() &&
          std::any_of(kept.begin(), kept.end(), [&](const QString& k) { return token.startsWith(k, Qt::CaseInsensitive); }))
        result += DBOwner;
      result += token;
      i = j;
    } else {
      result += c;
      ++i;
    }
  }
  return result;
}

QString TGClass_GQTables::GetUserClassName() { return ResStr(QX_Tables); }
// The base class fills the options first and the lines below overwrite some of them, so the base
// call has to stay at the top.
void TGClass_GQTables::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_GQTable::StaticClass();
  CollectionOptions.PropsMsg = GQPartChangeMsg;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

// ---------------------------------------------------------------------------------------
// Loaded results

TLoadedSingleQueryResult::TLoadedSingleQueryResult() : FResultTable(TGClass_Table::CreateRoot()) {}
TLoadedSingleQueryResult::~TLoadedSingleQueryResult() = default;

// Returns the new result even when one with the same kind and identifier exists. Both are then
// kept in the list, but FindResult goes on answering with the earlier one. The index holds plain
// pointers, which stay valid when the list grows because only the owning pointers move, not the
// results.
TLoadedSingleQueryResult* TLoadedSingleQueryResults::Add(TGQResultObjectType AType, const QString& AINVID) {
  auto r = std::make_unique<TLoadedSingleQueryResult>();
  r->ResultObjectType = AType;
  r->ResultINVID = AINVID;
  FItems.push_back(std::move(r));
  // One look-up: the slot of a new key starts empty; an earlier result of that key stays.
  TLoadedSingleQueryResult*& slot = FIndex[TKey(int(AType), AINVID)];
  if (!slot) slot = FItems.back().get();
  return FItems.back().get();
}
// Going through the list in order and skipping known keys restores the rule that the first added
// answers. The key is taken from the result's public fields, so these must not change while the
// result is indexed.
void TLoadedSingleQueryResults::Reindex() const {
  FIndex.clear();
  for (const auto& r : FItems) {
    const TKey key(int(r->ResultObjectType), r->ResultINVID);
    if (!FIndex.contains(key)) FIndex.insert(key, r.get());
  }
}
// Gives nullptr for an unknown key. The pointer still belongs to the list and ends with Remove,
// Clear or ClearEmptyINVIDResults.
TLoadedSingleQueryResult* TLoadedSingleQueryResults::FindResult(TGQResultObjectType ObjectType,
                                                                const QString& INVID) const {
  const auto it = FIndex.constFind(TKey(int(ObjectType), INVID));
  return it == FIndex.cend() ? nullptr : it.value();
}
void TLoadedSingleQueryResults::Remove(TLoadedSingleQueryResult* AResult) {
  const auto before = FItems.size();
  std::erase_if(FItems, [&](const std::unique_ptr<TLoadedSingleQueryResult>& r) { return r.get() == AResult; });
  // After an erase the index still points to the freed result, so it is rebuilt before anyone can
  // search it. The rebuild also lets a later result with the same key take over. A pointer that is
  // not in the list changes nothing.
  if (FItems.size() != before) Reindex();
}
void TLoadedSingleQueryResults::ClearEmptyINVIDResults() {
  std::erase_if(FItems, [](const std::unique_ptr<TLoadedSingleQueryResult>& r) { return r->ResultINVID.isEmpty(); });
  Reindex();
}

// ---------------------------------------------------------------------------------------
// Single query

QString TGClass_GQSingleQuery::NewSingleQueryName() { return ResStr(QX_Unnamed); }

bool TGClass_GQSingleQuery::IsGraphicFrameQuery() const {
  return QueryOwnerWithClassID(this, FrameQueriesClassID) != nullptr;
}

// The options are bits joined with or: a user SQL query with DetectDateTimeFields set gives 1 | 2
// = 3, a default join without it gives 0.
TGQ_DetectTableStructureOptions TGClass_GQSingleQuery::DetectTableStructureOptions() const {
  TGQ_DetectTableStructureOptions o = 0;
  if (QueryType() == gqsqt_UserSQL || QueryType() == gqsqt_UserTemplate) o |= dtsopt_LongTableNames;
  if (DetectDateTimeFields()) o |= dtsopt_DetectExternalTimeStampFields;
  return o;
}

// An empty side is dropped together with the AND, so the result never starts or ends with a
// dangling AND. It carries no WHERE keyword.
QString TGClass_GQSingleQuery::AppendWhere(const QString& ExistWhere, TGQ_QueryBuildSQLOptions QueryBuildSQLOptions) {
  const QString w = Where()->GetWhereClausel(QueryBuildSQLOptions, false);
  if (w.isEmpty()) return ExistWhere;
  if (ExistWhere.isEmpty()) return w;
  return ExistWhere + QStringLiteral(" AND ") + w;
}

TQXO_SQLFragment TGClass_GQSingleQuery::AppendWhereFragment(const TQXO_SQLFragment& ExistWhere,
                                                            TGQ_QueryBuildSQLOptions Options) {
  const TQXO_SQLFragment w = Where()->GetWhereFragment(Options, false);
  if (w.IsEmpty()) return ExistWhere;
  if (ExistWhere.IsEmpty()) return w;
  // The existing part stays in front in both text and values. The values are matched to the
  // question marks by position, so the two must be joined in the same order.
  TQXO_SQLFragment result = ExistWhere;
  result.Append(QStringLiteral(" AND "));
  result.Append(w);
  return result;
}

// For tables A and B and project P the text is (A.PRJ_ID = ?) AND (B.PRJ_ID = ?) AND (A.LOCID =
// B.LOCID), with P twice in the values. One table gives only its project condition, an empty list
// an empty fragment.
TQXO_SQLFragment TGClass_GQSingleQuery::GetProjectJoinedWhereFragment(const QString& ProjectID,
                                                                      const TStrings& TabList) const {
  TQXO_SQLFragment result;
  QStringList a, b;
  for (int i = 0; i < TabList.Count(); ++i) {
    // A table name is part of the statement text and cannot be bound as a value, so it is checked
    // before it is joined in.
    CheckQualifiedSQLName(TabList[i]);
    a << Equals(TabList[i] + QStringLiteral(".PRJ_ID"), QStringLiteral("?"));
    result.Values << ProjectID;
  }
  for (int i = 1; i < TabList.Count(); ++i)
    b << Equals(TabList[0] + QStringLiteral(".LOCID"), TabList[i] + QStringLiteral(".LOCID"));
  const QString pa = a.join(QStringLiteral(" AND ")), pb = b.join(QStringLiteral(" AND "));
  // The AND is written only when both parts exist; otherwise at least one of them is empty and pa
  // + pb is simply the other.
  result.Text = !pa.isEmpty() && !pb.isEmpty() ? pa + QStringLiteral(" AND ") + pb : pa + pb;
  return result;
}

QString TGClass_GQSingleQuery::GetProjectJoinedWhere(const QString& ProjectID, const TStrings& TabList) const {
  TQXO_SQLFragment f = GetProjectJoinedWhereFragment(ProjectID, TabList);
  // Every mark in this fragment stands for the same project, so one replacement of "= ?" serves
  // them all. It depends on Equals writing exactly one blank after the equals sign.
  return f.Text.replace(QStringLiteral("= ?"), QStringLiteral("= ") + SQLStringLiteral(ProjectID));
}

// Joins each further table to the first one without naming a project: A and B give (A.PRJ_ID =
// B.PRJ_ID) AND (A.LOCID = B.LOCID). Both columns are compared, so rows of different projects with
// the same LOCID do not meet. Fewer than two tables need no join.
QString TGClass_GQSingleQuery::GetDatabaseJoinedWhere(const TStrings& TabList) const {
  if (TabList.Count() < 2) return QString();
  QStringList pairs;
  const QString t0 = TabList[0];
  CheckQualifiedSQLName(t0);
  for (int i = 1; i < TabList.Count(); ++i) {
    CheckQualifiedSQLName(TabList[i]);
    pairs << Equals(t0 + QStringLiteral(".PRJ_ID"), TabList[i] + QStringLiteral(".PRJ_ID")) + QStringLiteral(" AND ") +
                 Equals(t0 + QStringLiteral(".LOCID"), TabList[i] + QStringLiteral(".LOCID"));
  }
  return pairs.join(QStringLiteral(" AND "));
}

// The order fields come first here and the display fields after them; the overload with a field
// list puts them the other way round. The order of the parts decides the sorting, so the two
// cannot be exchanged.
QString TGClass_GQSingleQuery::GetVisualAndOrderOrderBy(bool ForQOM) const {
  QString result = Orders()->GetOrderBy(ForQOM);
  const QString visual = Visuals()->GetOrderBy();
  if (!visual.isEmpty()) result += (result.isEmpty() ? QString() : QStringLiteral(", ")) + visual;
  return result;
}

QString TGClass_GQSingleQuery::GetVisualAndOrderOrderBy(bool ForQOM, const TStrings& AFieldList) const {
  const QStringList fields = AFieldList.ToStringList();
  QString result = Visuals()->GetOrderBy(fields);
  const QString orders = Orders()->GetOrderBy(ForQOM, fields);
  if (!orders.isEmpty()) result += (result.isEmpty() ? QString() : QStringLiteral(", ")) + orders;
  return result;
}

// Always gives a complete clause with a leading blank, ready to be put behind a statement. Without
// any chosen order it sorts by the first table, by INVID for gqqrt_mes and by LOCID otherwise.
QString TGClass_GQSingleQuery::GetOrderBy(TGQ_QueryResultType ResultType, const TStrings& TabList) const {
  const QString order = GetVisualAndOrderOrderBy(true);
  if (!order.isEmpty()) return QStringLiteral(" ORDER BY ") + order;
  const QString t0 = TabList.Count() > 0 ? TabList[0] : QString();
  CheckQualifiedSQLName(t0);
  return QStringLiteral(" ORDER BY ") + t0 + (ResultType == gqqrt_mes ? QStringLiteral(".INVID") : QStringLiteral(".LOCID"));
}

// The display fields are gathered in a list of their own and appended to what the caller's list
// already holds. Fields from the where tree follow only when it uses the extended syntax.
void TGClass_GQSingleQuery::GetVisualSelectList(TStrings& List) const {
  QStringList fields;
  Visuals()->AddToSelectList(fields);
  for (const QString& f : fields) List.Add(f);
  if (Where()->UseExtendedSyntax()) Where()->AddToSelectList(List);
}

// The form with bound values of GetUserTemplateObjIDWhere; a change to the conditions of one
// belongs in the other too. Node types without a start object, such as gqqn_Database, give an
// empty fragment.
TQXO_SQLFragment TGClass_GQSingleQuery::GetUserTemplateObjIDWhereFragment(TGQ_QueryParentNodeType NodeType,
                                                                          const QString& ATemplateObjID) {
  TQXO_SQLFragment result;
  TGClass_GQTemplateWhereFields* w = TemplateDef()->TemplateWhereFields();
  switch (NodeType) {
    case gqqn_Project:
    case gqqn_ProjectQueries:
      // An empty field name is filled in and stays stored in the template, so building the
      // fragment can change the query itself. This is why the method is not const.
      if (w->WhereProjectGUIDField().isEmpty()) w->SetWhereProjectGUIDField(QStringLiteral("ProjectGUID"));
      CheckQueryFieldName(w->WhereProjectGUIDField());
      result.Text = Equals(w->WhereProjectGUIDField(), QStringLiteral("?"));
      result.Values << ATemplateObjID;
      break;
    case gqqn_Location: {
      CheckQueryFieldName(w->WherePRJIDField());
      CheckQueryFieldName(w->WhereLOCIDField());
      // The number is written as digits and only the project identifier is bound, so this
      // condition has one question mark and one value. An identifier without a valid number raises
      // a conversion error here.
      const qint32 loc = LocationNumberOf(ATemplateObjID);
      result.Text = Equals(w->WherePRJIDField(), QStringLiteral("?")) + QStringLiteral(" AND ") +
                    Equals(w->WhereLOCIDField(), QString::number(loc));
      result.Values << InvidProjectID(ATemplateObjID);
      break;
    }
    case gqqn_Mespoint:
      CheckQueryFieldName(w->WhereINVIDField());
      result.Text = Equals(w->WhereINVIDField(), QStringLiteral("?"));
      result.Values << ATemplateObjID;
      break;
    default: break;
  }
  return result;
}

QString TGClass_GQSingleQuery::GetUserTemplateObjIDWhere(TGQ_QueryParentNodeType NodeType,
                                                         const QString& ATemplateObjID, bool AsPreview) {
  TGClass_GQTemplateWhereFields* w = TemplateDef()->TemplateWhereFields();
  switch (NodeType) {
    case gqqn_Project:
    case gqqn_ProjectQueries:
      if (w->WhereProjectGUIDField().isEmpty()) w->SetWhereProjectGUIDField(QStringLiteral("ProjectGUID"));
      CheckQueryFieldName(w->WhereProjectGUIDField());
      return Equals(w->WhereProjectGUIDField(),
                    AsPreview ? QStringLiteral("'$ProjectGUID'") : SQLStringLiteral(ATemplateObjID));
    case gqqn_Location:
      CheckQueryFieldName(w->WherePRJIDField());
      CheckQueryFieldName(w->WhereLOCIDField());
      return Equals(w->WherePRJIDField(), AsPreview ? QStringLiteral("'$PRJID'") : SQLStringLiteral(InvidProjectID(ATemplateObjID))) +
             QStringLiteral(" AND ") +
             Equals(w->WhereLOCIDField(),
                    AsPreview ? QStringLiteral("$LOCID") : QString::number(LocationNumberOf(ATemplateObjID)));
    case gqqn_Mespoint:
      CheckQueryFieldName(w->WhereINVIDField());
      return Equals(w->WhereINVIDField(), AsPreview ? QStringLiteral("'$INVID'") : SQLStringLiteral(ATemplateObjID));
    default: return QString();
  }
}

// Returns the user SQL unchanged when it begins with one of the three words in any case. The text
// is not trimmed, so a leading blank leads to the error, as does an empty text.
QString TGClass_GQSingleQuery::CheckAlternateSQL() const {
  const QString sql = UserSQL()->SQL();
  for (const char* word : {"SELECT", "EXEC", "TRANSFORM"})
    if (sql.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return sql;
  throw EQuarloError::CreateRes(QX_AlternateSQLNotSelect);
}

// Takes the table field out of a function call: with table P_TAB, "Max(P_TAB.VALUE)" gives
// "P_TAB.VALUE". A text without an opening parenthesis comes back as it is. When no table name
// occurs in it, the whole text is returned although FieldFunctionDetected is true.
QString TGClass_GQSingleQuery::CheckFieldFunction(const QString& ATabFieldName, bool& FieldFunctionDetected) const {
  FieldFunctionDetected = false;
  if (!ATabFieldName.contains(u'(')) return ATabFieldName;
  FieldFunctionDetected = true;
  const QString upper = UpperCase(ATabFieldName);
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(Tables())) {
    const QString name = UpperCase(t->TableName());
    if (name.isEmpty()) continue;
    const qsizetype at = upper.indexOf(name);
    if (at < 0) continue;
    // The position was found in the upper-case copy and is used on the original text to keep its
    // spelling; this needs both to have the same length.
    QString rest = ATabFieldName.mid(at);
    // The scan starts at the last character of the table name, so an unusual character earlier in
    // the name does not stop it. In "P_TAB.VALUE)" it runs from index 4 to the parenthesis at
    // index 11, and the 11 characters before that are the result.
    qsizetype end = name.size() - 1;
    while (end < rest.size()) {
      const QChar c = rest[end];
      const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'.';
      if (!allowed) break;
      ++end;
    }
    return rest.left(end);
  }
  return ATabFieldName;
}

// Adds four entries of the form name=text, with the keywords left out of the texts. Other query
// types add nothing, so the caller's list may stay as it was.
void TGClass_GQSingleQuery::GetTemplateSQLParams(const QString& ADBUserName, TStrings& Items) {
  if (QueryType() != gqsqt_UserTemplate) return;
  // The where tree is checked before the first entry is added, so an error raised there leaves
  // Items untouched.
  Where()->CheckFinalConditions();
  TGClass_GQTables* t = Tables();
  Items.Add(QStringLiteral("SELECT=") + t->AddDBOwnerNames(ADBUserName, t->TablesSelectAll()));
  Items.Add(QStringLiteral("FROM=") + t->AddDBOwnerNames(ADBUserName, TemplateDef()->TemplateJoin()->From()));
  Items.Add(QStringLiteral("WHERE=") + t->AddDBOwnerNames(ADBUserName, AppendWhere(QString(), qbusqlo_Execute)));
  Items.Add(QStringLiteral("ORDER BY=") + t->AddDBOwnerNames(ADBUserName, GetVisualAndOrderOrderBy(false)));
}

// Replaces the old identifier only where it fills a whole literal: 'ABC' is changed, while 'ABC1'
// and an ABC without apostrophes stay. Only the user SQL is touched, not the where tree or the
// template.
void TGClass_GQSingleQuery::ChangeQueryPrjID(const QString& OldPrjID, const QString& NewPrjID) {
  if (OldPrjID == NewPrjID || UserSQL()->SQL().isEmpty()) return;
  QString sql = UserSQL()->SQL();
  sql.replace(u'\'' + OldPrjID + u'\'', u'\'' + NewPrjID + u'\'');
  UserSQL()->SetSQL(sql);
}

void TGClass_GQSingleQuery::SetDefaultTemplateFieldsToTable(const QString& ATableName, TWhatFields WhatFields) {
  const QString t = ATableName + u'.';
  if (WhatFields == templateFields_Where) {
    TGClass_GQTemplateWhereFields* w = TemplateDef()->TemplateWhereFields();
    w->SetWherePRJIDField(t + QStringLiteral("PRJ_ID"));
    w->SetWhereLOCIDField(t + QStringLiteral("LOCID"));
    w->SetWhereINVIDField(t + QStringLiteral("INVID"));
    w->SetWhereProjectGUIDField(t + QStringLiteral("ProjectGUID"));
  } else {
    TGClass_GQTemplateDestFields* d = TemplateDef()->TemplateDestFields();
    d->SetDestPRJIDField(t + QStringLiteral("PRJ_ID"));
    d->SetDestLOCIDField(t + QStringLiteral("LOCID"));
    d->SetDestINVIDField(t + QStringLiteral("INVID"));
    d->SetDestXCOORDField(t + QStringLiteral("XCOORD"));
    d->SetDestYCOORDField(t + QStringLiteral("YCOORD"));
    // The object identifier field reads the same INVID column as DestINVIDField.
    d->SetDestOIDField(t + QStringLiteral("INVID"));
    d->SetDestEPSGField(t + QStringLiteral("EPSG"));
  }
}

// Sets up a template query on one table; prefix P gives P_LOC_LOCREG. The same name goes into the
// table list, the join and the field names, because AddDBOwnerNames recognises only tables that
// are in the list.
void TGClass_GQSingleQuery::InitLocRegQuery(const QString& ATableSetPrefix) {
  const QString t = ATableSetPrefix + QStringLiteral("_LOC_LOCREG");
  SetQueryType(gqsqt_UserTemplate);
  Tables()->AddTable(t);
  Visuals()->AddVisual(t + QStringLiteral(".LONGNAME"), QString());
  ResultFields()->AddResultField(t + QStringLiteral(".LONGNAME"));
  TemplateDef()->TemplateJoin()->SetFrom(t);
  SetDefaultTemplateFieldsToTable(t, templateFields_Where);
  SetDefaultTemplateFieldsToTable(t, templateFields_Dest);
}

// The caller's table is emptied before the lookup, so an object without a loaded result leaves it
// without records and fields instead of with those of the previous object. The selections work on
// the caller's table, after the stored one has been assigned to it.
void TGClass_GQSingleQuery::GetActFrameResult(TGQResultObjectType ActFrameObjectType, const QString& ActFrameObjectID,
                                              TGClass_PreSelection* PreSelection, const QString& TableSelectionString,
                                              TSVO_InterpretationTypes Options, TGClass_Table* ResultTable) {
  if (!ResultTable) return;
  ResultTable->ClearRecords();
  // The field definitions go, the structure stays: a table without one raises on every use.
  ResultTable->TableStructure()->FieldDefs()->FreeAll();
  TLoadedSingleQueryResult* found = LoadedResults.FindResult(ActFrameObjectType, ActFrameObjectID);
  if (!found) return;
  ResultTable->AssignClass(found->ResultTable());
  // Runs before the selections, which therefore see the table as this step leaves it.
  if (Options & InterpretationBit(tsvo_BuildSMPDATTIM)) ResultTable->BuildSMPDATTIM();
  if (PreSelection && PreSelection->Selectors())
    for (TGClass_Selector* s : ItemsOf<TGClass_Selector>(PreSelection->Selectors())) {
      try {
        ResultTable->TryMakeSelection(s->Expression(), u'%', u'_');
      } catch (const EQuarloError&) {
        // An error in a selection is ignored.
      }
    }
  // The caller's own selection comes after those of PreSelection and narrows what they left. It
  // has its own try block, so an error in it does not keep the interpretation below from running.
  try {
    ResultTable->TryMakeSelection(TableSelectionString, u'%', u'_');
  } catch (const EQuarloError&) {
  }
  if (Options & InterpretationBit(tsvo_DoInterpret)) ResultTable->MakeInterpretation(Options);
}

// Appends the field definitions without clearing those already there, so calls for several objects
// can gather their fields in one table. No records are copied.
void TGClass_GQSingleQuery::AddActResultStructure(TGQResultObjectType ActFrameObjectType,
                                                  const QString& ActFrameObjectID, TGClass_Table* ResultTable) {
  TLoadedSingleQueryResult* found = LoadedResults.FindResult(ActFrameObjectType, ActFrameObjectID);
  if (!found || !ResultTable) return;
  TGClass_TableStructure* source = found->ResultTable()->TableStructure();
  TGClass_TableStructure* dest = ResultTable->TableStructure();
  if (source && dest && source->FieldDefs() && dest->FieldDefs()) dest->FieldDefs()->AppendFields(*source->FieldDefs());
}

QString TGClass_GQSingleQuery::GetUserClassName() {
  return QueryName().isEmpty() ? ResStr(QX_SubQuery) : QueryName();
}

void TGClass_GQSingleQuery::InitHelp() {
  SetHelpClassID(6975);
  Tables()->SetHelpClassID(6894);
  TemplateDef()->SetHelpClassID(6898);
  TemplateDef()->TemplateJoin()->SetHelpClassID(6976);
  TemplateDef()->TemplateDestFields()->SetHelpClassID(6977);
  TemplateDef()->TemplateWhereFields()->SetHelpClassID(6978);
  Where()->SetHelpClassID(6920);
  Visuals()->SetHelpClassID(6934);
  Orders()->SetHelpClassID(6951);
  ResultFields()->SetHelpClassID(6958);
}

// The base class is set up first here and released last in FreeRuntime. The value -1 for
// EmbeddedLayoutLayer is what IsInEmbeddedLayout reads as not embedded.
void TGClass_GQSingleQuery::InitRuntime() {
  TG_Quarlo::InitRuntime();
  LoadedResults.Clear();
  ParentTemplateObjID.clear();
  ParentNodeType = gqqn_Database;
  EmbeddedLayoutLayer = -1;
  PortalFieldList.reset();
  PortalQueryParams.reset();
  PortalObjectType.clear();
  PortalObjectQueryType = -1;
}

void TGClass_GQSingleQuery::FreeRuntime() {
  LoadedResults.Clear();
  PortalFieldList.reset();
  PortalQueryParams.reset();
  TG_Quarlo::FreeRuntime();
}

bool TGClass_GQSingleQuery::CollectionCompareItemID(QString& ID) {
  ID = QueryName();
  return true;
}

// The name can be made unique only once the query is in its list, since the list compares it with
// its other items. A query without such an owner keeps its name.
void TGClass_GQSingleQuery::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  if (TG_Quarlo* list = QueryOwnerWithClassID(this, SingleQueriesClassID)) list->NeedUniqueCollectionItemNames();
}

// A user SQL query shows only its tables and its text, and the other types show no text node.
// Below a graphic frame the display fields are left out, which fits the paste method emptying them
// there.
void TGClass_GQSingleQuery::TreeViewUI_CreateChildNodes() {
  if (QueryType() == gqsqt_UserSQL) {
    TreeViewUI_AddChildClass(Tables());
    TreeViewUI_AddChildClass(UserSQL());
    return;
  }
  TreeViewUI_AddChildClass(Tables());
  TreeViewUI_AddChildClass(TemplateDef());
  TreeViewUI_AddChildClass(Where());
  if (!IsGraphicFrameQuery()) TreeViewUI_AddChildClass(Visuals());
  TreeViewUI_AddChildClass(Orders());
  TreeViewUI_AddChildClass(ResultFields());
}

TG_QuarloClass TGClass_GQSingleQuery::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (IsGraphicFrameQuery()) return TGFrame_GQSingleQueryGraphicFrame::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// Pasting replaces the content of this query and ignores any other insert option. The display
// fields are removed after the assignment, because the assignment may bring in those of the
// source.
void TGClass_GQSingleQuery::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  AssignClass(ClipClass);
  if (IsGraphicFrameQuery()) Visuals()->FreeAll();
}

// Copies the start object and the record count only. The loaded results stay with the source: they
// are held by unique pointers and cannot simply be assigned. A source of another class changes
// none of these fields.
void TGClass_GQSingleQuery::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* s = QuarloDynCast<TGClass_GQSingleQuery>(Source)) {
    ParentTemplateObjID = s->ParentTemplateObjID;
    ParentNodeType = s->ParentNodeType;
    RecCnt = s->RecCnt;
  }
}
