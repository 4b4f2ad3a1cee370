/*
 * Turns the object tree of a legacy query into the current query classes, in memory. The stream
 * loader reads the old object and hands it to the query conversion, which fills the single
 * queries, then, for a group query, the listed projects and objects, and last the pre-selections.
 * Selector filters take the longest path: each condition line is split into field, operator and
 * value, the field's type is looked up, and the value is written in the form that type needs. The
 * one state shared between calls is the installed data type finder, which has to be set before a
 * conversion that should use it.
 */
#include "queries/TG_GQLegacyQuery.h"

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "legacy/Quarlo.LegacyQueries.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {

// Handed out by reference so that the setter replaces the same function object that FindDataType
// tests. It starts empty, which selects the system measurement description.
TLegacyDataTypeFinder& InstalledFinder() {
  static TLegacyDataTypeFinder finder;
  return finder;
}

// Null when an installed finder returns null or, without one, when there is no system description
// or it has no match. The filter conversion then yields an empty macro.
TGClass_MeasurementDataType* FindDataType(const QString& ADescriptor) {
  if (InstalledFinder()) return InstalledFinder()(ADescriptor);
  TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject();
  return description ? description->DATATYPE_ROOT_FindDataType(ADescriptor) : nullptr;
}

// Collects the items that AtAs yields as T and skips the others; a null collection gives an empty
// list. The pointers are borrowed, so the old collection must outlive the list.
template <class T>
QList<T*> ItemsOfColl(const TColl* AColl) {
  QList<T*> out;
  if (!AColl) return out;
  for (int i = 0; i < AColl->Count(); ++i)
    if (T* item = AColl->AtAs<T>(i)) out.append(item);
  return out;
}

void ConvertSingleQuery(const TGQ_Abfrage& AOld, bool AShowValues, TGClass_GQSingleQuery& ASingle) {
  ASingle.SetQueryName(AOld.QName);
  ASingle.SetPreviewTableValues(AShowValues);
  QStringList items;
  // QType holds table names joined by hyphens, optionally led by the mark "$U". "$U-LOCREG-FILREG"
  // becomes a user join of LOCREG and FILREG; without the mark it is a default join. Blank parts
  // are dropped, and if nothing remains the query type is not set here.
  for (const QString& item : AOld.QType.split(u'-')) {
    const QString trimmed = item.trimmed();
    if (!trimmed.isEmpty()) items.append(trimmed);
  }
  if (!items.isEmpty()) {
    if (items.first() == QStringLiteral("$U")) {
      ASingle.SetQueryType(gqsqt_UserJoin);
      items.removeFirst();
    } else {
      ASingle.SetQueryType(gqsqt_DefaultJoin);
    }
    for (const QString& table : items) ASingle.Tables()->AddTable(table);
  }
  // Has to follow the table step: it replaces the join type set there, while the tables already
  // added stay.
  if (AOld.UseAlternateSQL) {
    ASingle.SetQueryType(gqsqt_UserSQL);
    ASingle.UserSQL()->SetSQL(AOld.AlternateSQL);
  }
  for (TGQ_OrClausel* orClause : ItemsOfColl<TGQ_OrClausel>(AOld.Where.get())) {
    TGClass_GQOr* group = ASingle.Where()->AddOr();
    for (TGQ_AndClausel* andClause : ItemsOfColl<TGQ_AndClausel>(orClause->AndClausels.get()))
      group->AddAnd(andClause->TabField, andClause->Clausel, true);
  }
  for (TGQ_VisualField* field : ItemsOfColl<TGQ_VisualField>(AOld.VisFields.get())) {
    // 0 sorts ascending and 1 descending; another stored value leaves the column unsorted.
    TGQ_VisualSort sort = gqvs_NoSort;
    if (field->SortOrder == 0) sort = gqvs_AscSort;
    else if (field->SortOrder == 1) sort = gqvs_DescSort;
    ASingle.Visuals()->AddVisual(field->VisField, field->ExtText, sort);
  }
}

// The first occurrence of ANeedle in ALine; -1 for none.
qsizetype Find(const QString& ALine, const char* ANeedle) { return ALine.indexOf(QLatin1String(ANeedle)); }

// Splits a condition into field, operator and value; false when it has no operator.
bool SplitCondition(const QString& ALine, QString& AField, QString& AOperator, QString& AValue) {
  // Each operator found overwrites the one before, so the order of the list decides, not the
  // position in the text. "<" and ">" come after "=" here, which puts the start on the first
  // character of "<=" and ">=", and the later "<" does the same for "<>". The word operators come
  // last and win over signs inside a value. The search is case-sensitive.
  qsizetype start = -1;
  for (const char* op : {"=", ">", "<", " LIKE ", " HAS ", "IS NULL", "IS NOT NULL"}) {
    const qsizetype p = Find(ALine, op);
    if (p >= 0) start = p;
  }
  struct TEnd {
    const char* Op;
    int Length;
  };
  // The order differs from the loop above so that the end falls behind the second character: "<",
  // ">", "=". In "(LOCID >= 5)" the start is 7 and the end 9, giving field "LOCID", operator ">="
  // and value "5". The lengths 3 and 7 stop before NULL, which becomes the value.
  qsizetype end = -1;
  for (const TEnd e : {TEnd{"<", 1}, TEnd{">", 1}, TEnd{"=", 1}, TEnd{" LIKE ", 6}, TEnd{" HAS ", 5},
                       TEnd{"IS NULL", 3}, TEnd{"IS NOT NULL", 7}}) {
    const qsizetype p = Find(ALine, e.Op);
    if (p >= 0) end = p + e.Length;
  }
  if (start < 0 || end < start) return false;
  qsizetype first = 0;
  while (first < start && (ALine[first] == u' ' || ALine[first] == u'(')) ++first;
  AField = ALine.mid(first, start - first).trimmed();
  // Not trimmed: FormatValue compares with " LIKE " and " HAS " including their blanks, and the
  // macro needs them as separators.
  AOperator = ALine.mid(start, end - start);
  QString value = ALine.mid(end).trimmed();
  while (!value.isEmpty() && (value.endsWith(u')') || value.endsWith(u' '))) value.chop(1);
  AValue = value;
  return true;
}

QString Quoted(const QString& AText) { return u'\'' + AText + u'\''; }

// dd.mm.yyyy as 'YYYYMMDD'; another text in apostrophes as it is.
QString DateValue(const QString& AValue) {
  const QStringList parts = AValue.split(u'.');
  if (parts.size() == 3) {
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].trimmed().toInt(&okD), m = parts[1].trimmed().toInt(&okM), y = parts[2].trimmed().toInt(&okY);
    // Each part is checked by itself, and blanks or missing leading zeros are accepted: 5.3.1998
    // gives '19980305'. A part that is no number or out of range falls through to the plain quoted
    // text.
    if (okD && okM && okY && d >= 1 && d <= 31 && m >= 1 && m <= 12 && y >= 0 && y <= 9999)
      return Quoted(QStringLiteral("%1%2%3").arg(y, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0')));
  }
  return Quoted(AValue);
}

// Only the first letter of the type counts, in either case. Types other than D and C return the
// value unquoted. For C, LIKE turns the jokers * and ? into % and _, so AB* becomes 'AB%', and HAS
// turns A,B into ('A','B') but leaves a single value without brackets.
QString FormatValue(const QString& AType, const QString& AOperator, const QString& AValue) {
  if (AType.startsWith(u'D', Qt::CaseInsensitive)) return DateValue(AValue);
  if (!AType.startsWith(u'C', Qt::CaseInsensitive)) return AValue;
  if (AOperator == QStringLiteral(" LIKE ")) {
    QString pattern = AValue;
    pattern.replace(u'*', u'%');
    pattern.replace(u'?', u'_');
    return Quoted(pattern);
  }
  if (AOperator == QStringLiteral(" HAS ")) {
    if (!AValue.contains(u',')) return Quoted(AValue);
    QStringList items;
    for (const QString& item : AValue.split(u',')) items.append(Quoted(item));
    return u'(' + items.join(u',') + u')';
  }
  return Quoted(AValue);
}

// Empty for a null field, which the filter conversion treats as an unknown field.
QString FieldTypeOf(TGClass_FieldDef* AField) { return AField ? AField->Field_Type() : QString(); }

}  // namespace

void SetLegacyDataTypeFinder(TLegacyDataTypeFinder AFinder) { InstalledFinder() = std::move(AFinder); }

void AssignLegacyProjectParams(const TPJO_PrjID& AOld, TGClass_ProjectParams& ATarget) {
  // Must come first, since it would otherwise wipe the values set below.
  ATarget.ClearProperties();
  ATarget.SetPrjID(AOld.PrjId);
  ATarget.SetPrjName(AOld.PrjName);
  ATarget.SetPrjAlias(AOld.PrjAlias);
  ATarget.SetPrjOptions(quint32(AOld.PrjOpt));
  ATarget.SetPrjAuthor(AOld.PrjAutor);
  ATarget.SetPrjCreateDate(AOld.PrjDate);
  ATarget.SetPrjDatabaseName(AOld.DBIdent);
  if (TGClass_StringList* lines = ATarget.GetEnhancedProjectParams()) {
    const TStringList none;
    // A missing old list empties the target's lines instead of leaving earlier ones.
    lines->SetItems(AOld.ExtPrjInfo ? *AOld.ExtPrjInfo : none);
  }
}

QString ConvertLegacySelectorFilter(const TIVO_Selector& ASelector, const TLegacyFieldTypeLookup& ALookup) {
  if (!ALookup || !ASelector.Filter) return QString();
  const TStringList& lines = *ASelector.Filter;
  // Counts the raw lines, connecting words included, so a condition keeps its brackets even if
  // others are left out. With a numeric LOCID and a text NAME, the lines "LOCID > 5", " AND ",
  // "NAME LIKE A*" give "($LOCID$>5) AND ($NAME$ LIKE 'A%')".
  const bool several = lines.Count() > 1;
  QString out;
  for (int i = 0; i < lines.Count(); ++i) {
    const QString& line = lines[i];
    if (i % 2 == 1) {
      out += line;
      continue;
    }
    QString field, op, value;
    if (!SplitCondition(line, field, op, value)) continue;
    const QString type = ALookup(field);
    if (type.isEmpty()) continue;
    const QString condition = u'$' + field + u'$' + op + FormatValue(type, op, value);
    out += several ? u'(' + condition + u')' : condition;
  }
  return out;
}

QString ConvertLegacySelectorFilter(const TIVO_Selector& ASelector, TGClass_MeasurementDataType* ADataType) {
  if (!ADataType) return QString();
  return ConvertLegacySelectorFilter(ASelector, [ADataType](const QString& AField) {
    // A parameter field that is found settles the type, even an empty one; DATTABS is asked only
    // when there is none.
    if (TGClass_FieldDef* f = ADataType->MESPARAM_DATTYPE_FindFieldDef(AField)) return FieldTypeOf(f);
    if (TGClass_SystemStructures* structures = MeasurementSystemStructures())
      if (TGClass_TableStructure* dattabs = structures->GetSystemStructure(QStringLiteral("DATTABS")))
        if (dattabs->FieldDefs()) return FieldTypeOf(dattabs->FieldDefs()->FindFieldDef(AField));
    return QString();
  });
}

// Replaces the target's selectors. The name is set and the list emptied before the null check, so
// an old selection without selectors still gives a named, empty pre-selection.
void ConvertLegacyDatSelection(const TIVO_DatSelection& AOld, TGClass_PreSelection& ATarget) {
  ATarget.SetSelectionName(AOld.IV_Name);
  TGClass_Selectors* selectors = ATarget.Selectors();
  while (selectors->Count() > 0) selectors->AtFree(0);
  if (!AOld.Selectors) return;
  const QList<TIVO_Selector*> old = ItemsOfColl<TIVO_Selector>(AOld.Selectors.get());
  auto convert = [&](const TIVO_Selector& s, bool AllTypes) {
    if (s.GetFilterString().isEmpty()) return;
    // The macro is empty when the data type is not found, yet the selector is still added under
    // its name.
    const QString macro = ConvertLegacySelectorFilter(s, FindDataType(s.IV_Desc));
    selectors->AddSelector(s.IV_Name, macro, AllTypes ? QString() : s.IV_Desc);
  };
  // For all data types only the first selector is taken, and its descriptor is stored empty. Its
  // own descriptor still serves to look up the field types.
  if (AOld.IsForAllDatTypes()) {
    if (!old.isEmpty()) convert(*old.first(), true);
    return;
  }
  for (TIVO_Selector* s : old) convert(*s, false);
}

void ConvertLegacyDatSelections(const TIVO_Selections* AOld, TGClass_PreSelections& ATarget) {
  for (TIVO_DatSelection* selection : ItemsOfColl<TIVO_DatSelection>(AOld))
    ConvertLegacyDatSelection(*selection, *AddItemOf<TGClass_PreSelection>(&ATarget));
}

void ConvertLegacyObjectQuery(const TGQ_ObjQuery& AOld, TGClass_GQQuery& AQuery) {
  AQuery.SetQueryName(AOld.LocQueryName);
  // The stored numbers are cast straight to the enumerations, so the limits here and at the sort
  // type keep larger ones out; the target then keeps the value it had.
  if (AOld.ObjQueryArt <= 5) AQuery.SetQueryType(TGQ_QueryType(AOld.ObjQueryArt));
  if (AOld.ObjQueryType <= 1) AQuery.SetQueryExecuteType(gqqet_sqlselect);
  else if (AOld.ObjQueryType == 2) AQuery.SetQueryExecuteType(gqqet_group);
  if (AOld.ObjQuerySubType == 0) AQuery.SetQueryResultType(gqqrt_loc);
  else if (AOld.ObjQuerySubType == 1) AQuery.SetQueryResultType(gqqrt_mes);
  for (TGQ_Abfrage* part : ItemsOfColl<TGQ_Abfrage>(AOld.TeilAbfragen.get()))
    ConvertSingleQuery(*part, AOld.ShowValues, *AQuery.SingleQueries()->AddQuery());
  if (AOld.TeilQuerySortO <= 2) AQuery.Queries()->SetSortType(TGQ_SingleQueriesSort(AOld.TeilQuerySortO));
  // Only a group query (type 2) carries its result with it: the projects and objects are taken
  // over as stored. Items that are neither a location nor a measuring point are skipped.
  if (AOld.ObjQueryType == 2) {
    TGClass_GQResult* result = AQuery.QueryResult();
    for (TPJO_PrjID* project : ItemsOfColl<TPJO_PrjID>(AOld.QueryPrjList.get())) {
      TQuarloPtr<TGClass_ProjectParams> params = TGClass_ProjectParams::CreateRoot();
      AssignLegacyProjectParams(*project, *params);
      result->CheckAddProject(params.get());
    }
    for (int i = 0; AOld.QueryObjList && i < AOld.QueryObjList->Count(); ++i) {
      TSObject* item = AOld.QueryObjList->At(i);
      if (auto* loc = dynamic_cast<TGQ_Location*>(item))
        result->Objects()->AddLocationObject(loc->FPrjID, loc->FLocID, loc->LocName);
      else if (auto* mes = dynamic_cast<TGQ_InvID*>(item))
        result->Objects()->AddMesPointObject(mes->InvIDAsString(), mes->MesName);
    }
  }
  ConvertLegacyDatSelections(AOld.Selections.get(), *AQuery.QuerySelections());
}

void LoadLegacyQueryStream(TGClass_GQQuery& AQuery, TQuarloStream& S) {
  std::unique_ptr<TSObject> object;
  {
    // The scope ends right after the read, so the 8-bit text mode is gone before the conversion
    // starts, also when the read raises.
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  // Points into the object held above, which must live until the conversion is done. Null means
  // that nothing was read or that it was another class.
  auto* old = dynamic_cast<TGQ_ObjQuery*>(object.get());
  if (!old) RaiseStreamReadError();
  // The conversion leaves some properties unset for values it does not know. Starting from a new
  // query gives these their initial state rather than leftovers of AQuery, and AQuery is touched
  // only once the conversion has succeeded.
  TQuarloPtr<TGClass_GQQuery> fresh = TGClass_GQQuery::CreateRoot();
  ConvertLegacyObjectQuery(*old, *fresh);
  AQuery.AssignClass(fresh.get());
}
