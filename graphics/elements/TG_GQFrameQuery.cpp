// The query helper of an object frame: one result per query, object kind and identifier.
#include "graphics/elements/TG_GQFrameQuery.h"

#include <optional>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "graphics/pages/TG_PortalData.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
// Accepts ASCII letters and digits, "?" and "_"; an empty text passes. It guards macro values that
// are written into a literal instead of being bound, so a quote in an identifier cannot end that
// literal early.
bool IsPlainIdentifier(const QString& AText) {
  for (QChar c : AText)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'?' || c == u'_'))
      return false;
  return true;
}

// The object number of the identifier (characters 7-10 after a project id of six) as a number;
// "0" when they are none.
QString LocIDText(const QString& AObjectID) {
  const QString part = InvidNumberText(AObjectID);
  qint32 loc = 0;
  // Both tests must pass, otherwise the number is set to 0 explicitly. The result is a plain
  // number without leading zeros ("0012" gives "12"), which is why $LOCID$ can go into a statement
  // as text without a further check.
  if (!IsIntegerText(part) || !TryStrToIntText(part, loc)) loc = 0;
  return QString::number(loc);
}

// mINVID and mPRJID can become bound values; mSchema and mLOCID are written as text wherever they
// occur.
enum TMacro { mNone, mINVID, mPRJID, mSchema, mLOCID };
// ALength is set only when a macro is found, so callers may use it only after a result other than
// mNone.
TMacro MacroAt(const QString& AText, qsizetype APos, qsizetype& ALength) {
  static const struct {
    const char* Name;
    TMacro Macro;
  } macros[] = {{"$INVID$", mINVID}, {"$PRJID$", mPRJID}, {"$Schema$", mSchema}, {"$LOCID$", mLOCID}};
  // Every macro starts with "$": any other character starts none.
  if (APos >= AText.size() || AText[APos] != u'$') return mNone;
  for (const auto& m : macros) {
    const QLatin1String name(m.Name);
    if (QStringView(AText).mid(APos).startsWith(name, Qt::CaseInsensitive)) {
      ALength = name.size();
      return m.Macro;
    }
  }
  return mNone;
}

// The first table of the query whose name equals ATable (ignoring case); empty when none.
QString QueryTable(TGClass_GQSingleQuery* AQuery, const QString& ATable) {
  // Gives the query's own spelling of the name, not the caller's. The empty result is how
  // BuildSelectList recognises a field of a table that the query does not use.
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AQuery->Tables()))
    if (SameText(t->TableName(), ATable)) return t->TableName();
  return QString();
}

QString Prefixed(const char* AName) { return TQXODatabase::QXO_GetPrefixTabName(QLatin1String(AName)); }

// Letters, digits and "_" only (ASCII); an empty text passes.
bool IsNamePart(const QString& AText) {
  // Stricter than IsPlainIdentifier: "?" is refused, because these texts become part of a table
  // name outside any literal, where it would count as a parameter mark.
  for (QChar c : AText)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'))
      return false;
  return true;
}

// The value of the first NAME=VALUE line named AName (ignoring case); empty when none.
QString ParamValue(const QStringList& AParams, const QString& AName) {
  for (const QString& line : AParams) {
    const qsizetype eq = line.indexOf(u'=');
    // Only the first "=" separates, so "Param1=a=b" gives "a=b". The name is trimmed but the value
    // keeps its blanks; callers that don't want them trim it themselves. A missing line and an
    // empty value look the same to the caller.
    if (eq >= 0 && SameText(line.left(eq).trimmed(), AName)) return line.mid(eq + 1);
  }
  return QString();
}

// The default applies when the line is missing, is not a whole number or does not fit into 32
// bits.
qint32 IntParam(const QStringList& AParams, const QString& AName, qint32 ADefault) {
  bool ok = false;
  const qint32 v = ParamValue(AParams, AName).trimmed().toInt(&ok);
  return ok ? v : ADefault;
}

// The register table of the table types 8, 9 and 10 (prefixed); empty for others.
QString RegisterTable(qint32 AType) {
  switch (AType) {
    case 8: return Prefixed("LOC_FILREG");
    case 9: return Prefixed("LOC_PRBREG");
    case 10: return Prefixed("LOC_SNDREG");
    default: return QString();
  }
}

// Doubles each quote inside the text, so O'Neil becomes 'O''Neil'. Here it only serves an error
// message; statement values are bound.
QString SQLQuoted(const QString& AText) { return u'\'' + QString(AText).replace(u'\'', QStringLiteral("''")) + u'\''; }
}  // namespace

namespace {
// How the values of an expanded statement came about, and whether its text depends on the
// object identifier (a macro written as text: $LOCID$, or one inside a longer literal).
struct TExpansionTrace {
  std::vector<TMacro> Values;  // per value: mINVID, mPRJID, or mNone for one of the statement's own
  // $Schema$ does not set this: the owner is compared separately when a kept expansion is looked
  // up, so its text may be reused for another object.
  bool TextOfObject = false;
};

// Walks the text once, keeping track of the quote it is in, and appends each value in the order of
// its mark, which binding relies on. "INVID='$INVID$' AND PRJ_ID=$PRJID$" becomes "INVID=? AND
// PRJ_ID=?" with the object identifier and the project id as values.
TQueryStatement ExpandFrameMacrosTraced(const TQueryStatement& AStatement, const QString& AObjectID,
                                        const QString& ASchema, TExpansionTrace* ATrace) {
  // The schema goes into the text unbound, so its form is checked before anything is built. One
  // trailing dot is tolerated for the check only; the text inserted later is ASchema as given.
  if (!ASchema.isEmpty()) {
    QString name = ASchema;
    if (name.endsWith(u'.')) name.chop(1);
    CheckQualifiedSQLName(name);
  }
  const QString& s = AStatement.Text;
  TQueryStatement out;
  // Counts how many of the statement's own values have been placed, so that they keep their order
  // among the macro values.
  int existing = 0;
  // Meant for mINVID and mPRJID only: everything that is not mINVID yields the project id.
  auto valueOf = [&](TMacro AMacro) -> QString { return AMacro == mINVID ? AObjectID : InvidProjectID(AObjectID); };
  // A macro as text: inside a literal that holds more than the macro, or a name or number.
  auto textOf = [&](TMacro AMacro) -> QString {
    if (ATrace && AMacro != mSchema) ATrace->TextOfObject = true;
    switch (AMacro) {
      case mSchema: return ASchema;
      case mLOCID: return LocIDText(AObjectID);
      default: {
        const QString v = valueOf(AMacro);
        // The value lands unbound inside a literal here, so an identifier with a quote, blank or
        // other special character stops the expansion with an error.
        if (!IsPlainIdentifier(v)) throw EQuarloError::CreateResFmt(QX_FrameMacroValueRefused, {v});
        return v;
      }
    }
  };
  out.Text.reserve(s.size());
  // A null character means outside quotes; otherwise it holds the quote character that will end
  // the current literal or quoted name.
  QChar quote;
  for (qsizetype i = 0; i < s.size();) {
    // The characters that start nothing (no quote, mark or macro) are copied as one run.
    qsizetype run = i;
    // What ends a run depends on the quote state. Inside a literal "?" is ordinary text and only a
    // quote or "$" matters; inside a double-quoted name even "$" is copied, so macros there are
    // not expanded.
    if (quote.isNull()) {
      while (run < s.size() && s[run] != u'\'' && s[run] != u'"' && s[run] != u'?' && s[run] != u'$') ++run;
    } else if (quote == u'\'') {
      while (run < s.size() && s[run] != u'\'' && s[run] != u'$') ++run;
    } else {
      while (run < s.size() && s[run] != quote) ++run;
    }
    if (run > i) {
      out.Text += QStringView(s).mid(i, run - i);
      i = run;
      // Back to the loop head, because the run may have reached the end of the text and s[i] must
      // not be read then.
      continue;
    }
    const QChar c = s[i];
    qsizetype len = 0;
    if (quote.isNull()) {
      if (c == u'\'') {
        // A literal that is exactly one identifier macro becomes one bound value.
        const TMacro m = MacroAt(s, i + 1, len);
        // The closing quote must follow the macro directly and must not be doubled, since two
        // quotes stand for a quote within the literal. So '$INVID$' is bound, while '$INVID$''x'
        // goes on as a longer literal and takes the macro as text.
        if ((m == mINVID || m == mPRJID) && i + 1 + len < s.size() && s[i + 1 + len] == u'\'' &&
            !(i + 2 + len < s.size() && s[i + 2 + len] == u'\'')) {
          out.Text += u'?';
          out.Values.append(valueOf(m));
          if (ATrace) ATrace->Values.push_back(m);
          // Skips the macro and both quotes: for '$INVID$' the macro has 7 characters and the
          // position moves on by 9.
          i += len + 2;
          continue;
        }
        quote = c;
      } else if (c == u'"') {
        quote = c;
      } else if (c == u'?') {
        // A mark of the statement itself takes the next of its own values. With "A = ? AND B =
        // $INVID$ AND C = ?" and the values 1 and 2, the result binds 1, the identifier, 2. A mark
        // without a value left is copied and adds none.
        if (existing < AStatement.Values.size()) {
          out.Values.append(AStatement.Values[existing++]);
          if (ATrace) ATrace->Values.push_back(mNone);
        }
      } else if (const TMacro m = MacroAt(s, i, len); m != mNone) {
        // An unquoted identifier macro is bound just like a quoted one; only the schema and the
        // object number are inserted as text.
        if (m == mINVID || m == mPRJID) {
          out.Text += u'?';
          out.Values.append(valueOf(m));
          if (ATrace) ATrace->Values.push_back(m);
        } else {
          out.Text += textOf(m);
        }
        i += len;
        continue;
      }
      out.Text += c;
      ++i;
      continue;
    }
    if (c == quote) {
      // A doubled quote is copied as a pair and leaves the quote state unchanged. Taking its first
      // half for the end would make the rest of the literal look like statement text, with marks
      // and macros in it.
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out.Text += c;
        out.Text += c;
        i += 2;
        continue;
      }
      quote = QChar();
    } else if (quote == u'\'') {
      // Reached for macros that share a literal with other text: 'P_$LOCID$' becomes 'P_12' for
      // object number 12. A bound mark would not work here, since "?" within a literal is plain
      // text.
      if (const TMacro m = MacroAt(s, i, len); m != mNone) {
        out.Text += textOf(m);
        i += len;
        continue;
      }
    }
    out.Text += c;
    ++i;
  }
  // Values for which the text had no mark are appended at the end in their order, so none of the
  // incoming values is dropped.
  while (existing < AStatement.Values.size()) {
    out.Values.append(AStatement.Values[existing++]);
    if (ATrace) ATrace->Values.push_back(mNone);
  }
  return out;
}
}  // namespace

TQueryStatement ExpandFrameMacros(const TQueryStatement& AStatement, const QString& AObjectID, const QString& ASchema) {
  return ExpandFrameMacrosTraced(AStatement, AObjectID, ASchema, nullptr);
}

// Takes the query's own SQL, applies the portal parameters kept by AssignPortalParams, expands the
// macros for the object and adds the owner names last.
TQueryStatement TGClass_GQFrameQuery::BuildUserSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                                   const QString& AObjectID) {
  const QString owner = ADatabase && ADatabase->QXODatabase() ? ADatabase->QXODatabase()->DBOwner() : QString();
  TQueryStatement statement;
  statement.Text = AQuery->CheckAlternateSQL();
  if (AQuery->PortalQueryParams && !AQuery->PortalQueryParams->isEmpty()) {
    TStringList params;
    for (const QString& p : *AQuery->PortalQueryParams) params.Add(p);
    AssignUserSQLQueryParams(ADatabase, params, statement.Text, &statement);
  }
  // A statement that already carries values is expanded anew each time: the kept entry records
  // only macro kinds and could not restore such values.
  if (!statement.Values.isEmpty()) {
    statement = ExpandFrameMacros(statement, AObjectID, owner);
  } else {
    // The text a query's user SQL expands to is the same for every object, unless a macro
    // goes into it as text: the last one is kept per thread and only its values are new.
    struct TExpanded {
      // Source and Owner are the key; Text is the expanded statement before owner names are added.
      // The entry is per thread, so no lock is needed, and it holds just one statement:
      // alternating between two queries expands each time.
      QString Source, Owner, Text;
      std::vector<TMacro> Values;
    };
    thread_local std::optional<TExpanded> last;
    if (last && last->Source == statement.Text && last->Owner == owner) {
      statement.Text = last->Text;
      statement.Values.reserve(qsizetype(last->Values.size()));
      // Only statements without values of their own get here, so each recorded kind is mINVID or
      // mPRJID and the two branches cover all cases.
      for (const TMacro m : last->Values) statement.Values.append(m == mINVID ? AObjectID : InvidProjectID(AObjectID));
    } else {
      TExpansionTrace trace;
      TQueryStatement expanded = ExpandFrameMacrosTraced(statement, AObjectID, owner, &trace);
      // Text that contains the object's number or identifier must not be reused: 'P_$LOCID$'
      // expanded for object 12 would be run for object 13 as well. The entry is filled before
      // statement is overwritten below, because its key is the text before expansion.
      if (trace.TextOfObject) last.reset();
      else last = TExpanded{statement.Text, owner, expanded.Text, std::move(trace.Values)};
      statement = std::move(expanded);
    }
  }
  // Runs for both the kept and the newly expanded text, since the kept text does not contain these
  // names yet.
  statement.Text = AQuery->Tables()->AddDBOwnerNames(owner, statement.Text);
  return statement;
}


// The table holding the data of the query's portal object type for one table type. Callers take an
// empty result as "no such table" and then fall back to unqualified names or leave the step out.
QString TGClass_GQFrameQuery::PortalDataTable(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                              qint32 ATableType) {
  if (!ADatabase || !ADatabase->ObjectTypeDefinitions() || AQuery->PortalObjectType.isEmpty()) return QString();
  const QString desc = ADatabase->ObjectTypeDefinitions()->FindObjectTypeDataStructureDesc(AQuery->PortalObjectType,
                                                                                          ATableType, false, 0);
  return desc.isEmpty() ? QString() : TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + desc);
}

// --- portal requests -----------------------------------------------------------------------

void TGClass_GQFrameQuery::SetFrameQueriesParams(TGClass_Database* ADatabase, TGClass_GQSingleQueries* AFrameQueries,
                                                 const std::vector<std::unique_ptr<TQO_PortalQuery>>* APortalQueries) {
  // Portal requests come first, then the source parameters of all queries, including those that no
  // request names.
  if (!AFrameQueries) return;
  if (APortalQueries)
    for (const auto& portal : *APortalQueries) {
      TGClass_GQSingleQuery* q = portal ? AFrameQueries->FindQuery(portal->QueryName) : nullptr;
      // A request for a query that the frame does not have is passed over.
      if (!q) continue;
      // This order matters: the first call may replace the query's tables and conditions, and
      // AssignPortalParams then gives values to the conditions that are there at that time.
      BuildPortalObjectQuery(ADatabase, q, portal->QueryParams);
      AssignPortalFieldList(q, portal->QueryParams);
      AssignPortalParams(ADatabase, q, portal->QueryParams);
    }
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(AFrameQueries))
    AssignSourceParams(ADatabase, q, tsqps_DefaultValue);
}

// Rebuilds the query when the request asks for an object query or a measurement data query; the
// former wins when both are given. Without either, tables and conditions stay as the layout
// defined them.
void TGClass_GQFrameQuery::BuildPortalObjectQuery(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                                  const QStringList& AParams) {
  // Reset first, so that the kind and object type of an earlier request do not influence field
  // names and results of this one.
  AQuery->PortalObjectQueryType = -1;
  AQuery->PortalObjectType = ParamValue(AParams, QStringLiteral("BuildObjectQuery")).trimmed();
  if (!AQuery->PortalObjectType.isEmpty()) {
    const qint32 type = IntParam(AParams, QStringLiteral("ObjectQueryType"), 1);
    // Stored before the early returns below, because the later steps on fields and results decide
    // by this type even if no template is found.
    AQuery->PortalObjectQueryType = type;
    // The templates of the object types; without their definitions there are none.
    if (!ADatabase || !ADatabase->ObjectTypeDefinitions()) return;
    auto templates = TGClass_GQQuery::CreateRoot();
    auto tree = TGClass_QuarloTree::CreateRoot();
    PrepareTemplates(ADatabase, templates.get(), tree.get(), 0);
    // Type 11 has no template search of its own: it uses the one of type 10 to find the sequence's
    // record, and LoadDataSequenceValues later replaces that record by the sequence's values.
    TGClass_GQSingleQuery* t =
        type == 11 ? templates->FindObjectDataQueryTemplate(AQuery->PortalObjectType, QString(), 10)
                   : templates->FindObjectDataQueryTemplate(AQuery->PortalObjectType,
                                                            ParamValue(AParams, QStringLiteral("TAB_DESC")).trimmed(),
                                                            type);
    if (!t) return;
    // The templates live only for the duration of this call, so their tables and joins are taken
    // over into the query's own parts.
    AQuery->Tables()->AssignClass(t->Tables());
    AQuery->TemplateDef()->AssignClass(t->TemplateDef());
    AQuery->Where()->FreeAll();
    TGClass_GQOr* group = AQuery->Where()->AddOr();
    const QString reg = Prefixed("LOC_LOCREG");
    // The order of the conditions is part of the request's format: AssignPortalParams numbers
    // parameters within a group, so Param1 is the project id and Param2 the object identifier.
    group->AddAnd(reg + QStringLiteral(".PRJ_ID"), QStringLiteral("=:?"), false);
    group->AddAnd(reg + QStringLiteral(".INVID"), QStringLiteral("=:?"), false);
    // The sequence number is a fixed condition, not a numbered parameter. It goes into the text as
    // a converted integer, 1 when the request gives none, so "SNDID=3" yields "=3".
    if (type == 11) {
      const QString sequences = PortalDataTable(ADatabase, AQuery, 10);
      group->AddAnd(sequences.isEmpty() ? QStringLiteral("SNDID") : sequences + QStringLiteral(".SNDID"),
                    u'=' + QString::number(IntParam(AParams, QStringLiteral("SNDID"), 1)), true);
    }
    return;
  }
  const QString code = ParamValue(AParams, QStringLiteral("BuildMesdataQuery")).trimmed();
  const QString ext = ParamValue(AParams, QStringLiteral("QueryExt")).trimmed();
  // Code and extension become part of a table name, which cannot be bound, so only name characters
  // are let through. The code needs exactly three characters, while the extension may be empty.
  // Otherwise the query stays unchanged.
  if (code.size() != 3 || !IsNamePart(code) || !IsNamePart(ext)) return;
  const QString T = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + code + QStringLiteral("TAB01")) + ext;
  AQuery->Tables()->FreeAll();
  AQuery->Tables()->AddTable(T);
  AQuery->TemplateDef()->TemplateJoin()->SetFrom(T);
  AQuery->Where()->FreeAll();
  TGClass_GQOr* group = AQuery->Where()->AddOr();
  // Param1 is the object identifier, Param2 the first and Param3 the last sample date; both dates
  // are included in the range.
  group->AddAnd(T + QStringLiteral(".INVID"), QStringLiteral("=:?"), true);
  group->AddAnd(T + QStringLiteral(".SMPDATE"), QStringLiteral(">=:?"), false);
  group->AddAnd(T + QStringLiteral(".SMPDATE"), QStringLiteral("<=:?"), false);
  AQuery->Orders()->FreeAll();
  AQuery->Orders()->AddOrder(T + QStringLiteral(".SMPDATE"));
  TGClass_MeasurementDataType* dt = ADatabase && ADatabase->MeasurementDescription()
                                        ? ADatabase->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(code)
                                        : nullptr;
  // When the data type does not use a time stamp, the time is a second sort column, so that
  // samples of one day come in order. Without a known data type the date alone sorts.
  if (dt && !dt->INFO_UseTimeStamp()) AQuery->Orders()->AddOrder(T + QStringLiteral(".SMPTIME"));
}

// Collects the values of all lines whose name begins with "Fld", in line order: "Fld1=INVID" adds
// "INVID". Lines with an empty value are skipped.
void TGClass_GQFrameQuery::AssignPortalFieldList(TGClass_GQSingleQuery* AQuery, const QStringList& AParams) {
  if (AQuery->PortalFieldList) AQuery->PortalFieldList->clear();
  else AQuery->PortalFieldList = std::make_unique<QStringList>();
  for (const QString& line : AParams) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || !line.startsWith(QLatin1String("Fld"), Qt::CaseInsensitive)) continue;
    const QString value = line.mid(eq + 1).trimmed();
    if (!value.isEmpty()) AQuery->PortalFieldList->append(value);
  }
  // A null list, not an empty one, means that no fields were requested; FrameResultNeeded tests
  // the pointer and would otherwise ignore the query's result fields.
  if (AQuery->PortalFieldList->isEmpty()) AQuery->PortalFieldList.reset();
}

void TGClass_GQFrameQuery::AssignPortalParams(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                              const QStringList& AParams) {
  // Clears the parameters of an earlier request, as conditions without a value in this one are
  // skipped below and would keep the old value.
  AQuery->Where()->ClearParams();
  TQXOBASDatabase* link = ADatabase ? ADatabase->QXODatabase() : nullptr;
  for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(AQuery->Where())) {
    // Counting starts anew in each group, so Param1 goes to the first parameter of every
    // alternative.
    int n = 0;
    for (TGClass_GQAnd* a : ItemsOf<TGClass_GQAnd>(group->Ands())) {
      a->FinalCondition = a->Condition();
      if (!a->IsParam()) continue;
      // The counter advances before the value is tested, so a missing Param1 leaves its condition
      // without value and does not move Param2 into its place.
      const QString value = ParamValue(AParams, QStringLiteral("Param") + QString::number(++n));
      if (value.isEmpty()) continue;
      TQuarloFieldType type = GetFieldType(ADatabase, AQuery, a->FieldName());
      try {
        // The value must fit the field's type; it is then bound, its literal only shown.
        QString literal = value;
        // With a database link the formatting call checks the value against the field type.
        // Without one only numeric types are checked, and a comma counts as the decimal sign:
        // "1,5" is read as 1.5.
        if (link) link->QXO_FormatPortalParameter(value, type, literal);
        else if (type == quardft_Int || type == quardft_Double) StrToFloatStrict(QString(value).replace(u',', u'.'));
        if (literal.isEmpty()) continue;
        // A field whose type could not be found still gets a numeric parameter when the value
        // reads as a number.
        if (type == quardft_Unknown && IsSqlNumberText(value.trimmed())) type = quardft_Double;
        AssignDefaultParamValue(ADatabase, a, type, value);
      } catch (const std::exception&) {
        // A value that does not fit counts as not given.
        a->ClearParam();
        // Together with clearing the parameter this puts the condition back to its state before
        // the value was tried, whichever step threw.
        a->FinalCondition = a->Condition();
      }
    }
  }
  // User SQL has no conditions to fill from here, so the request's lines are kept whole and
  // BuildUserSQL applies them for each object.
  if (AQuery->QueryType() == gqsqt_UserSQL && !AParams.isEmpty()) {
    if (AQuery->PortalQueryParams) AQuery->PortalQueryParams->clear();
    else AQuery->PortalQueryParams = std::make_unique<QStringList>();
    *AQuery->PortalQueryParams = AParams;
  }
}

// Produces two lists from the requested fields: ASelect with the names to read from the database
// and ARequested with the names the caller expects in the result. They differ for register tables
// and measurement tables.
void TGClass_GQFrameQuery::QualifyPortalFields(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                               QStringList& ASelect, QStringList& ARequested) {
  if (!AQuery->PortalFieldList) return;
  const qint32 type = AQuery->PortalObjectQueryType;
  for (QString& entry : *AQuery->PortalFieldList) {
    if (const qsizetype dot = entry.indexOf(u'.'); dot >= 0) {
      ARequested << entry;
      const QString reg = RegisterTable(type);
      if (!reg.isEmpty() && SameText(entry.left(dot), reg)) {
        // Fields asked of the register table are read from the object type's own data table;
        // AddRegisterIDFields later offers the identifying ones under the register name again.
        // Without a data table the entry stays as requested.
        const QString data = PortalDataTable(ADatabase, AQuery, type);
        if (!data.isEmpty()) entry = data + entry.mid(dot);
      }
    } else {
      QString table, dataType;
      // A field that is not found in the query's tables keeps its bare name, and BuildSelectList
      // drops it because it has no table part.
      if (FindQueryFieldDef(ADatabase, entry, AQuery->Tables(), AQuery->DetectTableStructureOptions(), table, dataType,
                            nullptr)) {
        // A measurement table's column is named by its data type in the result.
        ARequested << (dataType.isEmpty() ? table : dataType) + u'.' + entry;
        entry = table + u'.' + entry;
      }
    }
    if (!ASelect.contains(entry, Qt::CaseInsensitive)) ASelect << entry;
  }
}

// --- statements ----------------------------------------------------------------------------

void TGClass_GQFrameQuery::BuildSelectList(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                           const QStringList* AFields, QString& ASelect, QString& AOrder) {
  // Both results stay empty for user SQL and when no fields are given; BuildUserTemplateSQL then
  // selects everything from the query's tables.
  ASelect.clear();
  AOrder.clear();
  if (!AFields || AQuery->QueryType() == gqsqt_UserSQL) return;
  QStringList fields = *AFields;
  // Sort columns are added to the selection, since with DISTINCT many databases accept only
  // selected columns in ORDER BY.
  AQuery->Orders()->AddToSelectList(false, fields);
  const TGQ_DetectTableStructureOptions options = AQuery->DetectTableStructureOptions();
  TQuarloPtr<TGClass_TableStructure> structure = TGClass_TableStructure::CreateRoot();
  QStringList taken;
  for (const QString& entry : fields) {
    try {
      const qsizetype dot = entry.indexOf(u'.');
      if (dot <= 0) continue;
      QString table = entry.left(dot).trimmed();
      const QString field = entry.mid(dot + 1).trimmed();
      // A table name of three characters is tried as a measurement type code and replaced by the
      // full table name; if there is none, it is looked up as it stands.
      if (table.size() == 3) {
        const QString full = AQuery->Tables()->GetFullMESTableName(QStringLiteral("QUARLO"), table);
        if (!full.isEmpty()) table = full;
      }
      // From here the name is one the query itself uses; fields of other tables are skipped, as
      // they would not be covered by its FROM part.
      table = QueryTable(AQuery, table);
      if (table.isEmpty()) continue;
      CheckSQLIdentifier(table);
      QString dataType;
      if (!TableStructureNeeded(ADatabase, table, options, dataType, *structure)) continue;
      QStringList names;
      // "*" is written out as the table's fields, so duplicates can be removed name by name and
      // the result columns can be assigned.
      if (field == QLatin1String("*")) {
        for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(structure->FieldDefs())) names << f->Field_Name();
      } else if (TGClass_FieldDef* f = structure->FieldDefs()->FindFieldDef(field)) {
        names << f->Field_Name();
      }
      for (const QString& name : names) {
        // Names cannot be bound, so each is checked before it enters the text. If one is refused,
        // the rest of this entry is left out, but names already taken from it stay.
        CheckSQLIdentifier(name);
        const QString item = table + u'.' + name;
        if (!taken.contains(item, Qt::CaseInsensitive)) taken << item;
      }
    } catch (const std::exception&) {
      // An entry that cannot be resolved is left out.
    }
  }
  if (!taken.isEmpty()) {
    ASelect = taken.join(u',');
    TStringList list;
    for (const QString& t : taken) list.Add(t);
    AOrder = AQuery->GetVisualAndOrderOrderBy(false, list);
    return;
  }
  // Nothing could be resolved: the first field of the first table is selected, so the query still
  // delivers its records. If even that field is unknown or refused, "*" remains, which
  // FrameResultNeeded treats as "no select list" when it names the columns.
  ASelect = QStringLiteral("*");
  if (TGClass_GQTable* first = AQuery->Tables()->Table(0)) {
    QString dataType;
    try {
      if (TableStructureNeeded(ADatabase, first->TableName(), options, dataType, *structure))
        if (TGClass_FieldDef* f = structure->FieldDefs()->Field(0)) {
          CheckSQLIdentifier(f->Field_Name());
          ASelect = first->TableName() + u'.' + f->Field_Name();
        }
    } catch (const std::exception&) {
      ASelect = QStringLiteral("*");
    }
  }
}

TQueryStatement TGClass_GQFrameQuery::BuildUserTemplateSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                                           TGQResultObjectType AObjectType, const QString& AObjectID,
                                                           const TStringList* AFieldList, bool AUseDistinct) {
  QString select, order;
  if (AFieldList) {
    const QStringList fields = AFieldList->ToStringList();
    BuildSelectList(ADatabase, AQuery, &fields, select, order);
  }
  // The last argument asks for the complete statement with conditions and order.
  return BuildUserTemplateSQL(ADatabase, AQuery, AObjectType, AObjectID, select, order, AUseDistinct, true);
}

TQueryStatement TGClass_GQFrameQuery::BuildUserTemplateSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                                           TGQResultObjectType AObjectType, const QString& AObjectID,
                                                           const QString& ASelect, const QString& AOrder,
                                                           bool AUseDistinct, bool AFull) {
  // Builds SELECT and FROM, and only with AFull the conditions and the order. FrameResultNeeded
  // relies on the short form having no WHERE, because it appends its own.
  const QString owner = ADatabase && ADatabase->QXODatabase() ? ADatabase->QXODatabase()->DBOwner() : QString();
  TQueryStatement statement;
  statement.Text = QStringLiteral("SELECT ");
  if (!ASelect.isEmpty()) statement.Text += (AUseDistinct ? QStringLiteral("DISTINCT ") : QString()) + ASelect;
  else statement.Text += AQuery->Tables()->TablesSelectAll();
  statement.Text += QStringLiteral(" FROM ") + AQuery->TemplateDef()->TemplateJoin()->From();
  if (AFull) {
    // The parent node's object, then the object by its project and number or its identifier
    // (the template's destination fields); all values bound.
    TQXO_SQLFragment where = AQuery->GetUserTemplateObjIDWhereFragment(AQuery->ParentNodeType,
                                                                       AQuery->ParentTemplateObjID);
    TQXO_SQLFragment object;
    const TGClass_GQTemplateDestFields* dest = AQuery->TemplateDef()->TemplateDestFields();
    // An empty identifier adds no object condition, so the records are limited only by the parent
    // node and the query's own conditions.
    if (!AObjectID.isEmpty()) {
      const bool invid = !dest->DestINVIDField().isEmpty();
      const bool prjloc = !dest->DestPRJIDField().isEmpty() && !dest->DestLOCIDField().isEmpty();
      // A location is found by project and number if the template names both fields. In all other
      // cases the identifier field is used, and with neither there is no object condition.
      if (AObjectType == tmofot_location && prjloc) {
        bool ok = false;
        // Unlike $LOCID$, which falls back to 0, a part that is no number is an error here.
        // "ABCDEF0012" binds "ABCDEF" and the integer 12, in the order of the two marks.
        const qint32 loc = InvidNumberText(AObjectID).toInt(&ok);
        if (!ok)
          throw EQuarloError::CreateStr(SQLQuoted(InvidNumberText(AObjectID)) + QStringLiteral(" is no object number."));
        // Field names go into the text and cannot be bound, so their form is checked first; the
        // values themselves are bound.
        CheckQualifiedSQLName(dest->DestPRJIDField());
        CheckQualifiedSQLName(dest->DestLOCIDField());
        object.Text = u'(' + dest->DestPRJIDField() + QStringLiteral(" = ?) AND (") + dest->DestLOCIDField() +
                      QStringLiteral(" = ?)");
        object.Values << InvidProjectID(AObjectID) << loc;
      } else if (invid) {
        CheckQualifiedSQLName(dest->DestINVIDField());
        object.Text = u'(' + dest->DestINVIDField() + QStringLiteral(" = ?)");
        object.Values << AObjectID;
      }
    }
    if (!object.IsEmpty()) {
      if (!where.IsEmpty()) where.Append(QStringLiteral(" AND "));
      where.Append(object);
    }
    where = AQuery->AppendWhereFragment(where, qbusqlo_Execute);
    if (!where.IsEmpty()) {
      statement.Text += QStringLiteral(" WHERE ");
      statement.Append(where);
    }
    // With a select list the order computed along with it is used, so both fit together; otherwise
    // the query gives its own order.
    const QString order = !ASelect.isEmpty() ? AOrder : AQuery->GetVisualAndOrderOrderBy(false);
    if (!order.isEmpty()) statement.Text += QStringLiteral(" ") + QStringLiteral(" ORDER BY ") + order;
  }
  statement.Text = AQuery->Tables()->AddDBOwnerNames(owner, statement.Text);
  // The values bound so far keep their places, as the expansion walks through the marks and
  // inserts the macro values between them.
  return ExpandFrameMacros(statement, AObjectID, owner);
}

// --- the result ----------------------------------------------------------------------------

void TGClass_GQFrameQuery::AddRegisterIDFields(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                               const QStringList& ARequested, TGClass_Table* AResult) {
  // Applies to table types 8, 9 and 10, whose rows come from the object type's data table. Their
  // identifying columns are repeated under the register table's name, so a result can be read by
  // either name.
  const qint32 type = AQuery->PortalObjectQueryType;
  const QString reg = RegisterTable(type);
  const QString data = reg.isEmpty() ? QString() : PortalDataTable(ADatabase, AQuery, type);
  if (data.isEmpty()) return;
  static const char* const kRegister[] = {"INVID", "INVZBEG", "INVZEND", "INVNAME"};
  static const char* const kSequence[] = {"SNDID", "SNDNAME"};
  QStringList names;
  if (type == 10) for (const char* n : kSequence) names << QLatin1String(n);
  else for (const char* n : kRegister) names << QLatin1String(n);
  TGClass_FieldDefs* fields = AResult->TableStructure()->FieldDefs();
  for (const QString& name : names) {
    // An empty request means that all of these columns are wanted. Requests separate table and
    // field by a dot, result columns by a colon, hence the two spellings here and below.
    if (!ARequested.isEmpty() && !ARequested.contains(reg + u'.' + name, Qt::CaseInsensitive)) continue;
    const int source = fields->FindFieldIndex(data + u':' + name);
    if (source < 0) continue;
    if (type == 10 && fields->FindFieldIndex(reg + u':' + name) >= 0) continue;
    auto* copy = AddItemOf<TGClass_FieldDef>(fields);
    copy->AssignClass(fields->Field(source));
    copy->SetField_Name(reg + u':' + name);
    // The copied definition was appended last, so its index is the count less one; each record
    // then gets the source column's value there.
    const int dest = fields->Count() - 1;
    for (int i = 0; i < AResult->RecordCount(); ++i) {
      TGClass_Record* r = AResult->GetRecord(i);
      r->SetValue(dest, r->GetValue(source));
    }
  }
}

void TGClass_GQFrameQuery::LoadDataSequenceValues(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                                  TGClass_Table* AResult) {
  // For type 11 the query has only found the sequence. Its first record supplies the project,
  // object number and sequence number with which the values are read, and the table is then
  // rebuilt from them.
  if (AQuery->PortalObjectQueryType != 11 || !ADatabase || AResult->RecordCount() == 0) return;
  const TGClass_FieldDefs* fields = AResult->TableStructure()->FieldDefs();
  const QString reg = Prefixed("LOC_LOCREG");
  const QString sequences = PortalDataTable(ADatabase, AQuery, 10);
  const int prj = fields->FindFieldIndex(reg + QStringLiteral(":PRJ_ID"));
  const int loc = fields->FindFieldIndex(reg + QStringLiteral(":LOCID"));
  const int snd =
      fields->FindFieldIndex(sequences.isEmpty() ? QStringLiteral("SNDID") : sequences + QStringLiteral(":SNDID"));
  // Without all three key columns the result stays as the query read it; the same holds when one
  // of the numbers below cannot be converted.
  if (prj < 0 || loc < 0 || snd < 0) return;
  const TGClass_Record* first = AResult->GetRecord(0);
  bool okLoc = false, okSnd = false;
  const qint32 locID = first->GetValue(loc).trimmed().toInt(&okLoc);
  const qint32 sndID = first->GetValue(snd).trimmed().toInt(&okSnd);
  if (!okLoc || !okSnd) return;
  // Must run before the records are cleared, because first points to one of them.
  const QString values = ADatabase->OBJECT_ReadDataSequenceBlob(first->GetValue(prj), locID, sndID,
                                                                sequences.isEmpty() ? QString() : sequences);
  AResult->ClearRecords();
  TGClass_ObjectTypeDefinitions* defs = ADatabase->ObjectTypeDefinitions();
  TGClass_TableStructure* structure =
      defs ? defs->FindObjectTypeDataStructure(AQuery->PortalObjectType, 11, false, 0) : nullptr;
  // The records are already gone at this point, so an object type without a structure for the
  // values gives an empty table.
  if (!structure) return;
  AResult->TableStructure()->FieldDefs()->AssignClass(structure->FieldDefs());
  AResult->AddDataSequenceBlobString(sndID, values);
  AResult->RemoveFields({0, 1, 2});
}

// An empty request keeps every column; only portal requests fill this list. The colon in a column
// name is turned into a dot for the comparison, so "T:F" is kept by the request "T.F".
void TGClass_GQFrameQuery::RemoveUnrequestedFields(const QStringList& ARequested, TGClass_Table* AResult) {
  if (ARequested.isEmpty()) return;
  const TGClass_FieldDefs* fields = AResult->TableStructure()->FieldDefs();
  // The indexes are gathered first and removed in one call, since removing columns one at a time
  // would shift those still to be tested.
  QList<int> unrequested;
  for (int i = 0; i < fields->Count(); ++i)
    if (!ARequested.contains(QString(fields->Field(i)->Field_Name()).replace(u':', u'.'), Qt::CaseInsensitive))
      unrequested << i;
  if (!unrequested.isEmpty()) AResult->RemoveFields(unrequested);
}

// Returns the kept result for the object or reads it: fields are chosen, parameters assigned, the
// statement built and run, and the table brought into the form requested. The result stays owned
// by the query's LoadedResults.
TLoadedSingleQueryResult* TGClass_GQFrameQuery::FrameResultNeeded(TGClass_Database* ADatabase,
                                                                  TGClass_GQSingleQuery* AQuery,
                                                                  TGQResultObjectType AObjectType,
                                                                  const QString& AObjectID,
                                                                  const TStringList* AOptionalFieldList,
                                                                  bool AUseDistinct, const QString& AUnitSystem) {
  if (!AQuery || (AQuery->QueryType() != gqsqt_UserSQL && AQuery->QueryType() != gqsqt_UserTemplate)) return nullptr;
  // Only the object kind and identifier are compared. A kept result is returned whatever field
  // list, DISTINCT flag or unit system is passed now; a caller that needs other ones has to force
  // a reload.
  if (TLoadedSingleQueryResult* cached = AQuery->LoadedResults.FindResult(AObjectType, AObjectID)) return cached;
  const bool template_ = AQuery->QueryType() == gqsqt_UserTemplate;
  // The requested fields and the select list.
  QStringList requested;
  QString select, order;
  // The portal's field list comes first, then the query's own result fields. The caller's optional
  // list counts only when the query has none.
  if (AQuery->PortalFieldList) {
    QStringList entries;
    QualifyPortalFields(ADatabase, AQuery, entries, requested);
    BuildSelectList(ADatabase, AQuery, &entries, select, order);
  } else if (AQuery->ResultFields()->ItemCount() == 0) {
    if (AOptionalFieldList) {
      const QStringList fields = AOptionalFieldList->ToStringList();
      BuildSelectList(ADatabase, AQuery, &fields, select, order);
    }
  } else {
    QStringList fields;
    AQuery->ResultFields()->AddToSelectList(fields);
    BuildSelectList(ADatabase, AQuery, &fields, select, order);
  }
  // The entry is created before reading, because its table is the one to be filled; the handler at
  // the end takes it out again if anything fails.
  TLoadedSingleQueryResult* result = AQuery->LoadedResults.Add(AObjectType, AObjectID);
  try {
    // Parameters and final conditions must be settled before the statement is built, since its
    // WHERE part is made from them.
    AssignSourceParams(ADatabase, AQuery, tsqps_DefaultValue);
    AQuery->Where()->CheckFinalConditions();
    TGClass_Table* table = result->ResultTable();
    TQueryStatement statement;
    if (template_) {
      // The columns first, named by table and field from the source tables.
      TQueryStatement structure =
          BuildUserTemplateSQL(ADatabase, AQuery, AObjectType, AObjectID, select, order, AUseDistinct, false);
      // A condition that is never true yields the columns without any rows.
      structure.Text += QStringLiteral(" WHERE 1=2");
      ReadQueryStatement(ADatabase, structure, table, true);
      if (ADatabase && ADatabase->QXODatabase())
        AdoptResultFieldDefs(ADatabase, table, AQuery->Tables(), AQuery->DetectTableStructureOptions(), AdoptRename,
                             select == QLatin1String("*") ? QString() : select, QStringLiteral(":"));
      statement = BuildUserTemplateSQL(ADatabase, AQuery, AObjectType, AObjectID, select, order, AUseDistinct, true);
    } else {
      statement = BuildUserSQL(ADatabase, AQuery, AObjectID);
    }
    // Counts runs for a result, not calls: a kept result adds nothing, nor does the read of the
    // columns. A statement that then fails is counted.
    ++FStatementsRun;
    // A template's rows go into the columns its structure read named; user SQL takes the
    // result's columns, with time stamps kept when the query asks for them.
    TReadTableContentOptions options = 0;
    if (!template_) {
      options = rtcoo(rtcoo_ExpandStructure);
      if (AQuery->DetectDateTimeFields()) options |= rtcoo(rtcoo_DetectDateTimeFields);
    }
    ReadQueryStatement(ADatabase, statement, table, false, options);
    if (!template_ && ADatabase && ADatabase->ObjectTypeDefinitions())
      ADatabase->ObjectTypeDefinitions()->UserSQLFieldMapping(AQuery->UserSQL()->UserSQLFieldMapping()->FieldMapping(),
                                                              *table->TableStructure());
    // Without a unit system the values stay as they were read.
    if (!AUnitSystem.isEmpty()) {
      table->UNITSYSTEM_ConvertValues(AUnitSystem, 0);
      table->TableStructure()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    }
    if (!template_) table->TableStructure()->FieldDefs()->RenameDotFieldNames();
    // The order matters: register names must exist and a data sequence must have replaced the
    // columns before those not requested are removed, otherwise requested columns would be missing
    // from the comparison.
    AddRegisterIDFields(ADatabase, AQuery, requested, table);
    LoadDataSequenceValues(ADatabase, AQuery, table);
    RemoveUnrequestedFields(requested, table);
  } catch (...) {
    // A result that was read only in part must not stay, or the next call would find it and return
    // it as complete.
    AQuery->LoadedResults.Remove(result);
    throw;
  }
  return result;
}

// Entry for callers that hold the query as a general object; gives the table itself, or nullptr
// for other objects and query types. The table belongs to the query's LoadedResults, so a pointer
// to it should not be kept across a forced reload.
TG_Quarlo* TGClass_GQFrameQuery::CurrentFrameResultNeeded(TGClass_Database* ADatabase, TG_Quarlo* AGQSingleQuery,
                                                          qint32 AActFrameObjectType, const QString& AActFrameObjectID,
                                                          const TStringList* AOptionalFieldList, bool AUseDistinct,
                                                          const QString& AUnitSystemName, bool AForceReload) {
  auto* query = QuarloDynCast<TGClass_GQSingleQuery>(AGQSingleQuery);
  if (!query) return nullptr;
  // Every kind except a measuring point counts as a location, so results are kept under just these
  // two kinds.
  const TGQResultObjectType kind = AActFrameObjectType == tmofot_mespoint ? tmofot_mespoint : tmofot_location;
  // Only the result of this one object is dropped; those of other objects stay.
  if (AForceReload)
    if (TLoadedSingleQueryResult* cached = query->LoadedResults.FindResult(kind, AActFrameObjectID))
      query->LoadedResults.Remove(cached);
  TLoadedSingleQueryResult* result =
      FrameResultNeeded(ADatabase, query, kind, AActFrameObjectID, AOptionalFieldList, AUseDistinct, AUnitSystemName);
  return result ? result->ResultTable() : nullptr;
}
