// The query helper of an object frame: one result per query, object kind and identifier.
#include "graphics/elements/TG_GQFrameQuery.h"

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_Table.h"

namespace {
bool IsPlainIdentifier(const QString& AText) {
  for (QChar c : AText)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'?' || c == u'_'))
      return false;
  return true;
}

// Characters 7-10 of the identifier as a number; "0" when they are none.
QString LocIDText(const QString& AObjectID) {
  const QString part = AObjectID.mid(6, 4);
  qint32 loc = 0;
  if (!IsIntegerText(part) || !TryStrToIntText(part, loc)) loc = 0;
  return QString::number(loc);
}

enum TMacro { mNone, mINVID, mPRJID, mSchema, mLOCID };
TMacro MacroAt(const QString& AText, qsizetype APos, qsizetype& ALength) {
  static const struct {
    const char* Name;
    TMacro Macro;
  } macros[] = {{"$INVID$", mINVID}, {"$PRJID$", mPRJID}, {"$Schema$", mSchema}, {"$LOCID$", mLOCID}};
  for (const auto& m : macros) {
    const QLatin1String name(m.Name);
    if (QStringView(AText).mid(APos).startsWith(name, Qt::CaseInsensitive)) {
      ALength = name.size();
      return m.Macro;
    }
  }
  return mNone;
}

// The first table of the query whose name equals ATable (ignoring case).
bool QueryHasTable(TGClass_GQSingleQuery* AQuery, const QString& ATable) {
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(AQuery->Tables()))
    if (SameText(t->TableName(), ATable)) return true;
  return false;
}
}  // namespace

TQueryStatement ExpandFrameMacros(const TQueryStatement& AStatement, const QString& AObjectID, const QString& ASchema) {
  if (!ASchema.isEmpty()) {
    QString name = ASchema;
    if (name.endsWith(u'.')) name.chop(1);
    CheckQualifiedSQLName(name);
  }
  const QString& s = AStatement.Text;
  TQueryStatement out;
  int existing = 0;
  auto valueOf = [&](TMacro AMacro) -> QString { return AMacro == mINVID ? AObjectID : AObjectID.left(6); };
  // A macro as text: inside a literal that holds more than the macro, or a name or number.
  auto textOf = [&](TMacro AMacro) -> QString {
    switch (AMacro) {
      case mSchema: return ASchema;
      case mLOCID: return LocIDText(AObjectID);
      default: {
        const QString v = valueOf(AMacro);
        if (!IsPlainIdentifier(v)) throw EQuarloError::CreateResFmt(QX_FrameMacroValueRefused, {v});
        return v;
      }
    }
  };
  QChar quote;
  for (qsizetype i = 0; i < s.size();) {
    const QChar c = s[i];
    qsizetype len = 0;
    if (quote.isNull()) {
      if (c == u'\'') {
        // A literal that is exactly one identifier macro becomes one bound value.
        const TMacro m = MacroAt(s, i + 1, len);
        if ((m == mINVID || m == mPRJID) && i + 1 + len < s.size() && s[i + 1 + len] == u'\'' &&
            !(i + 2 + len < s.size() && s[i + 2 + len] == u'\'')) {
          out.Text += u'?';
          out.Values.append(valueOf(m));
          i += len + 2;
          continue;
        }
        quote = c;
      } else if (c == u'"') {
        quote = c;
      } else if (c == u'?') {
        if (existing < AStatement.Values.size()) out.Values.append(AStatement.Values[existing++]);
      } else if (const TMacro m = MacroAt(s, i, len); m != mNone) {
        if (m == mINVID || m == mPRJID) {
          out.Text += u'?';
          out.Values.append(valueOf(m));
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
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out.Text += c;
        out.Text += c;
        i += 2;
        continue;
      }
      quote = QChar();
    } else if (quote == u'\'') {
      if (const TMacro m = MacroAt(s, i, len); m != mNone) {
        out.Text += textOf(m);
        i += len;
        continue;
      }
    }
    out.Text += c;
    ++i;
  }
  while (existing < AStatement.Values.size()) out.Values.append(AStatement.Values[existing++]);
  return out;
}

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
  statement = ExpandFrameMacros(statement, AObjectID, owner);
  statement.Text = AQuery->Tables()->AddDBOwnerNames(owner, statement.Text);
  return statement;
}

TQueryStatement TGClass_GQFrameQuery::BuildUserTemplateSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                                           TGQResultObjectType AObjectType, const QString& AObjectID,
                                                           const TStringList* AFieldList, bool AUseDistinct) {
  const QString owner = ADatabase && ADatabase->QXODatabase() ? ADatabase->QXODatabase()->DBOwner() : QString();
  // The select list: the caller's fields of the query's tables, plain names only.
  QStringList select;
  if (AFieldList)
    for (int i = 0; i < AFieldList->Count(); ++i) {
      const QString entry = (*AFieldList)[i];
      const qsizetype dot = entry.indexOf(u'.');
      if (dot <= 0 || !QueryHasTable(AQuery, entry.left(dot))) continue;
      try {
        CheckSQLIdentifier(entry.left(dot));
        CheckSQLIdentifier(entry.mid(dot + 1));
      } catch (const std::exception&) {
        continue;  // an entry that is no plain table and field name is skipped
      }
      if (!select.contains(entry, Qt::CaseInsensitive)) select << entry;
    }
  TQueryStatement statement;
  statement.Text = QStringLiteral("SELECT ");
  if (!select.isEmpty()) statement.Text += (AUseDistinct ? QStringLiteral("DISTINCT ") : QString()) + select.join(u',');
  else statement.Text += AQuery->Tables()->TablesSelectAll();
  statement.Text += QStringLiteral(" FROM ") + AQuery->TemplateDef()->TemplateJoin()->From();
  // The object: its project and number, or its identifier, by the template's destination fields.
  TQXO_SQLFragment where;
  const TGClass_GQTemplateDestFields* dest = AQuery->TemplateDef()->TemplateDestFields();
  if (!AObjectID.isEmpty()) {
    const bool invid = !dest->DestINVIDField().isEmpty();
    const bool prjloc = !dest->DestPRJIDField().isEmpty() && !dest->DestLOCIDField().isEmpty();
    if (AObjectType == tmofot_location && prjloc) {
      bool ok = false;
      const qint32 loc = AObjectID.mid(6, 4).toInt(&ok);
      if (!ok) throw EQuarloError::CreateStr(QStringLiteral("'") + AObjectID.mid(6, 4) + QStringLiteral("' is no object number."));
      where.Text = u'(' + dest->DestPRJIDField() + QStringLiteral(" = ?) AND (") + dest->DestLOCIDField() +
                   QStringLiteral(" = ?)");
      where.Values << AObjectID.left(6) << loc;
    } else if (invid) {
      where.Text = u'(' + dest->DestINVIDField() + QStringLiteral(" = ?)");
      where.Values << AObjectID;
    }
  }
  where = AQuery->AppendWhereFragment(where, qbusqlo_Execute);
  if (!where.IsEmpty()) {
    statement.Text += QStringLiteral(" WHERE ");
    statement.Append(where);
  }
  const QString order = AQuery->GetVisualAndOrderOrderBy(false);
  if (!order.isEmpty()) statement.Text += QStringLiteral(" ") + QStringLiteral(" ORDER BY ") + order;
  statement.Text = AQuery->Tables()->AddDBOwnerNames(owner, statement.Text);
  return ExpandFrameMacros(statement, AObjectID, owner);
}

TLoadedSingleQueryResult* TGClass_GQFrameQuery::FrameResultNeeded(TGClass_Database* ADatabase,
                                                                  TGClass_GQSingleQuery* AQuery,
                                                                  TGQResultObjectType AObjectType,
                                                                  const QString& AObjectID,
                                                                  const TStringList* AOptionalFieldList,
                                                                  bool AUseDistinct) {
  if (!AQuery || (AQuery->QueryType() != gqsqt_UserSQL && AQuery->QueryType() != gqsqt_UserTemplate)) return nullptr;
  if (TLoadedSingleQueryResult* cached = AQuery->LoadedResults.FindResult(AObjectType, AObjectID)) return cached;
  const TQueryStatement statement =
      AQuery->QueryType() == gqsqt_UserSQL
          ? BuildUserSQL(ADatabase, AQuery, AObjectID)
          : BuildUserTemplateSQL(ADatabase, AQuery, AObjectType, AObjectID, AOptionalFieldList, AUseDistinct);
  TLoadedSingleQueryResult* result = AQuery->LoadedResults.Add(AObjectType, AObjectID);
  try {
    ++FStatementsRun;
    ReadQueryStatement(ADatabase, statement, result->ResultTable(), false);
  } catch (...) {
    AQuery->LoadedResults.Remove(result);
    throw;
  }
  return result;
}

TG_Quarlo* TGClass_GQFrameQuery::CurrentFrameResultNeeded(TGClass_Database* ADatabase, TG_Quarlo* AGQSingleQuery,
                                                          qint32 AActFrameObjectType, const QString& AActFrameObjectID,
                                                          const TStringList* AOptionalFieldList, bool AUseDistinct,
                                                          const QString&, bool AForceReload) {
  auto* query = QuarloDynCast<TGClass_GQSingleQuery>(AGQSingleQuery);
  if (!query) return nullptr;
  const TGQResultObjectType kind = AActFrameObjectType == tmofot_mespoint ? tmofot_mespoint : tmofot_location;
  if (AForceReload)
    if (TLoadedSingleQueryResult* cached = query->LoadedResults.FindResult(kind, AActFrameObjectID))
      query->LoadedResults.Remove(cached);
  TLoadedSingleQueryResult* result =
      FrameResultNeeded(ADatabase, query, kind, AActFrameObjectID, AOptionalFieldList, AUseDistinct);
  return result ? result->ResultTable() : nullptr;
}
