// The template tree of a query: per creatable object type one template per main table and
// per measurement data type recorded on it, the standard templates and the templates of
// the system configuration; the FROM joins come from table relations.
#include "base/Quarlo.Text.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQSystemQueries.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
// Leading part of the full table names; with "_LOC_" and "LOCREG" it gives "QUARLO_LOC_LOCREG".
const QString kP = QStringLiteral("QUARLO");

// The parent query owns the template through FAllTemplates. The raw pointer stays good while that
// list grows, because only the owning pointers move, and ends when PrepareTemplates clears the
// list.
TGClass_GQSingleQuery* NewTemplate(TGClass_GQQuery* AParent, const QString& ACaption, TGQ_SingleQueryType AType) {
  TQuarloPtr<TGClass_GQSingleQuery> q = TGClass_GQSingleQuery::CreateRuntime(AParent);
  q->SetQueryType(AType);
  q->TempTemplateName = ACaption;
  TGClass_GQSingleQuery* raw = q.get();
  AParent->FAllTemplates.push_back(std::move(q));
  return raw;
}
}  // namespace

// The result points into Items, so it must not be kept across a change of that list; it is null
// when the table is not among the relations.
const TTableRelation* TTableRelations::Relation_LOCREG() const {
  for (const TTableRelation& r : Items)
    if (r.TableName == Prefix_LOC + QStringLiteral("LOCREG")) return &r;
  return nullptr;
}

// Builds the FROM text from left to right, wrapping what exists so far in parentheses at each
// step. Relations A and B, with B at level 1 and both keyed by PRJ_ID and LOCID, give "(A INNER
// JOIN B ON (A.PRJ_ID = B.PRJ_ID) AND (A.LOCID = B.LOCID))". The order of Items matters, since a
// relation may join to the one just before it. The first one only supplies its name, so its
// JoinLevel is not read; no relations give an empty text.
QString GetRelationsJoin(const TTableRelations& ARelations, bool AUseLForLevel2) {
  if (ARelations.Items.empty()) return QString();
  QString J = ARelations.Items[0].TableName;
  for (size_t i = 1; i < ARelations.Items.size(); ++i) {
    const TTableRelation& r = ARelations.Items[i];
    const TTableRelation* q = &ARelations.Items[i - 1];
    switch (r.JoinLevel) {
      case jl_Main:
      case jl_Level1: {
        const QString join = r.JoinLevel == jl_Main ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ");
        // Level 1 hangs on the first table, not on the preceding one: that may come from a LEFT
        // JOIN, and its missing rows would make this INNER JOIN drop objects.
        if (r.JoinLevel == jl_Level1) q = &ARelations.Items[0];
        J = u'(' + J + join + r.TableName + QStringLiteral(" ON (") + q->TableName + u'.' + q->PK1 +
            QStringLiteral(" = ") + r.TableName + u'.' + r.PK1 + QStringLiteral(") AND (") + q->TableName + u'.' +
            q->PK2 + QStringLiteral(" = ") + r.TableName + u'.' + r.PK2 + QStringLiteral("))");
        break;
      }
      case jl_Level2:
      case jl_Level3:
        // Level 2 normally takes the foreign key of the preceding table. With the flag set it
        // takes that of LOCREG, or still the preceding one when LOCREG is not in the list. Level 3
        // ignores the flag.
        if (AUseLForLevel2 && r.JoinLevel == jl_Level2)
          if (const TTableRelation* l = ARelations.Relation_LOCREG()) q = l;
        J = u'(' + J + QStringLiteral(" INNER JOIN ") + r.TableName + QStringLiteral(" ON ") + q->TableName + u'.' +
            q->FK1 + QStringLiteral(" = ") + r.TableName + u'.' + r.PK1 + u')';
        break;
    }
  }
  return J;
}

void TGClass_GQQueryHelper::PrepareTemplates(TGClass_Database* ADataBase, TGClass_GQQuery* AParentGQQuery,
                                             TGClass_QuarloTree* AQuarloTree, TBuildQueryTemplateOptions Options) {
  // Frees the templates of an earlier run, so tree nodes that still hold them must no longer be
  // used. A user without permission ends up with an empty list and no new nodes.
  AParentGQQuery->FAllTemplates.clear();
  if (!QueryAllowedForUser(AParentGQQuery)) return;
  TGClass_QuarloTreeNode* top = AQuarloTree->AddNameNode(nullptr, ResStr(5861), 95, nullptr);
  auto standard = [&](quint16 AMessage, qint32 AImage, TGQ_SingleQueryType AType) {
    // The empty-node cleanup may have taken the top node away; the standard templates need one.
    bool alive = false;
    // Only addresses are compared, because top may already be deleted and must not be
    // dereferenced. As top is captured by reference, a node created anew also serves the later
    // calls.
    if (TGClass_QuarloTreeNodes* items = AQuarloTree->Items())
      for (TGClass_QuarloTreeNode* t : ItemsOf<TGClass_QuarloTreeNode>(items)) alive = alive || t == top;
    if (!alive) top = AQuarloTree->AddNameNode(nullptr, ResStr(5861), 95, nullptr);
    TGClass_GQSingleQuery* q = NewTemplate(AParentGQQuery, ResStr(AMessage), AType);
    AQuarloTree->AddNameNode(top, q->TempTemplateName, AImage, q);
    return q;
  };
  TGClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  // An empty ATypes means each table type except 33; otherwise only the listed types count. Type
  // 17, for example, is taken with the empty list but not with the list passed further down.
  // Without a database just the three fixed tables are added, and the layer table if asked for.
  auto userJoins = [&](const QList<int>& ATypes, bool AQLQ) {
    TGClass_GQSingleQuery* q = standard(2412, 125, gqsqt_UserJoin);
    for (const char* t : {"LOCREG", "FILREG", "PRBREG"}) q->Tables()->AddTable(QString::fromLatin1(t));
    if (defs)
      for (TGClass_TableStructure* s : defs->DefinitionsDataStructures()) {
        const int type = s->Description()->Tab_Type();
        if (ATypes.isEmpty() ? type != 33 : ATypes.contains(type)) q->Tables()->AddTable(s->StructureDescriptor());
      }
    if (AQLQ) q->Tables()->AddTable(QStringLiteral("QLQLAYER"));
  };
  if (AParentGQQuery->QueryResultType() == gqqrt_mes) {
    AddObjectTypeTemplates(ADataBase, AParentGQQuery, AQuarloTree, top, true);
    if (Options & bqtop_AddUserJoins) userJoins({}, false);
    if (Options & bqtop_AddUserSQL) standard(1949, 163, gqsqt_UserSQL);
  } else {
    // Runs before the object types, so the top node already has a child and survives the cleanup
    // at the end of AddObjectTypeTemplates.
    if (Options & bqtop_AddLOCREG) standard(2316, 126, gqsqt_DefaultJoin)->InitLocRegQuery(kP);
    AddObjectTypeTemplates(ADataBase, AParentGQQuery, AQuarloTree, top, false);
    if (Options & bqtop_AddUserJoins)
      userJoins({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 22, 23, 26, 27, 28, 29, 30, 31, 32},
                Options & bqtop_AddQLQTabs);
    if (Options & bqtop_AddUserSQL) standard(1949, 163, gqsqt_UserSQL);
  }
  if (!(Options & bqtop_AddSystemQueries) || !GlobalSystemQueries()) return;
  // Added after that cleanup has run, so this node stays even when no system query matches below.
  TGClass_QuarloTreeNode* systemNode = AQuarloTree->AddNameNode(nullptr, ResStr(5862), 95, nullptr);
  for (TGClass_GQSystemQuery* s : ItemsOf<TGClass_GQSystemQuery>(GlobalSystemQueries())) {
    if (!s->Usable()) continue;
    TGClass_GQQuery* q = s->GQQuery();
    if (q->QueryType() != gqgqt_SysTemplate || q->QueryResultType() != AParentGQQuery->QueryResultType()) continue;
    // The conditions can only be checked against a database; without one the query is offered
    // unchecked.
    if (ADataBase && !ADataBase->INFO_CheckConfigConditions(*q->QueryConfig()->QueryConditions())) continue;
    for (TGClass_GQSingleQuery* sq : ItemsOf<TGClass_GQSingleQuery>(q->SingleQueries())) {
      // The parent gets its own copy, so the tree does not point into the shared collection, whose
      // items are freed on a reload.
      TGClass_GQSingleQuery* t = NewTemplate(AParentGQQuery, sq->QueryName(), sq->QueryType());
      t->AssignClass(sq);
      t->TempTemplateName = sq->QueryName();
      AQuarloTree->AddNameNode(systemNode, sq->QueryName(), 235, t);
    }
  }
}

// Adds one node per creatable object type, below it one template per candidate table, and below
// that one per measurement data type. The lambdas share R and tableList, which describe the
// template in progress and must stay in step: initMain resets both, addLevel extends both, then
// the join is built, and addTemplate and description read the result. Without object type
// definitions it returns before the cleanup at the end.
void TGClass_GQQueryHelper::AddObjectTypeTemplates(TGClass_Database* ADataBase, TGClass_GQQuery* AParentGQQuery,
                                                   TGClass_QuarloTree* AQuarloTree, TGClass_QuarloTreeNode* AParentNode,
                                                   bool ForMesPoints) {
  TGClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  TGClass_MeasurementDescription* md = ADataBase ? ADataBase->MeasurementDescription() : nullptr;
  if (!defs) return;
  TTableRelations R;
  R.Prefix_LOC = kP + QStringLiteral("_LOC_");
  const QString L = R.Prefix_LOC + QStringLiteral("LOCREG");
  for (TGClass_ObjectType* type : ItemsOf<TGClass_ObjectType>(defs->GetObjectTypes())) {
    if (!type->GetAllowCreateObject()) continue;
    TStringList mainTables, candidates;
    defs->AddQueryObjectTypeTables(type->Descriptor(), mainTables, TabSetOf({1}), kP);
    defs->AddQueryObjectTypeTables(type->Descriptor(), candidates, TabSetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 18, 19}),
                                   kP);
    // Only the candidates are sorted. The order of mainTables is left alone, because its first
    // entry becomes the root of the FROM text.
    candidates.Sort();
    TGClass_QuarloTreeNode* typeNode = AQuarloTree->AddNameNode(AParentNode, type->GetDisplayNameCLDefault(), 171, nullptr);
    QStringList tableList;
    auto initMain = [&] {
      R.Items.clear();
      tableList.clear();
      for (int i = 0; i < mainTables.Count(); ++i) {
        TTableRelation r;
        r.TableName = mainTables[i];
        r.PK1 = QStringLiteral("PRJ_ID");
        r.PK2 = QStringLiteral("LOCID");
        // Only LOCREG among the main tables gets a foreign key, so a level 2 join that starts from
        // a main table has to start from this one.
        if (r.TableName == L) r.FK1 = QStringLiteral("INVID");
        R.Items.push_back(r);
        tableList << r.TableName;
      }
    };
    auto addLevel = [&](const QString& AName, TJoinLevel ALevel, const char* APK1, const char* APK2, const char* AFK1) {
      // A table already in the list is not joined twice. It keeps its role as a main table,
      // without the foreign key asked for here, and the caller learns this from the false result.
      if (tableList.contains(AName)) return false;
      TTableRelation r;
      r.TableName = AName;
      r.JoinLevel = ALevel;
      r.PK1 = QString::fromLatin1(APK1);
      r.PK2 = QString::fromLatin1(APK2);
      r.FK1 = QString::fromLatin1(AFK1);
      R.Items.push_back(r);
      tableList << AName;
      return true;
    };
    auto addTemplate = [&](TGClass_TableStructure* S, const QString& ACaption, qint32 AImage, qint32 ATabType,
                           bool ADataTypeTemplate, const QString& ATabDesc, const QString& AT, bool AObjectLevel,
                           const QString& AJoin, TGClass_QuarloTreeNode* AParent) {
      TGClass_GQSingleQuery* q = NewTemplate(AParentGQQuery, ACaption, gqsqt_UserTemplate);
      for (const QString& t : tableList) q->Tables()->AddTable(t);
      q->TemplateDef()->TemplateJoin()->SetFrom(AJoin);
      q->TempTemplateLocType = type->Descriptor();
      q->TempTemplateTabDesc = ATabDesc;
      q->TempTemplateTabType = ATabType;
      q->SetDefaultTemplateFieldsToTable(L, templateFields_Where);
      TGClass_GQTemplateDestFields* d = q->TemplateDef()->TemplateDestFields();
      // The table that supplies the investigation's own fields. In a data type template the last
      // table holds measurements or parameter texts, so the name is built from S instead.
      const QString RT = ADataTypeTemplate ? R.Prefix_LOC + S->StructureDescriptor() : tableList.last();
      if (ForMesPoints) {
        if (AObjectLevel) {
          q->Visuals()->AddVisual(L + QStringLiteral(".LONGNAME"));
          d->SetDestINVIDField(L + QStringLiteral(".INVID"));
          d->SetDestOIDField(ADataTypeTemplate ? AT + QStringLiteral(".SMPID") : L + QStringLiteral(".INVID"));
        } else {
          d->SetDestINVIDField(RT + QStringLiteral(".INVID"));
          d->SetDestOIDField(ADataTypeTemplate ? AT + QStringLiteral(".SMPID") : RT + QStringLiteral(".INVID"));
          // The second arguments are the texts between and after the fields, so a point reads like
          // "B1 : P3 (2 - 4m)".
          q->Visuals()->AddVisual(L + QStringLiteral(".SHORTNAME"), QStringLiteral(" : "));
          q->Visuals()->AddVisual(RT + QStringLiteral(".INVNAME"), QStringLiteral(" ("));
          q->Visuals()->AddVisual(RT + QStringLiteral(".INVZBEG"), QStringLiteral(" - "));
          q->Visuals()->AddVisual(RT + QStringLiteral(".INVZEND"), QStringLiteral("m)"));
        }
        d->SetDestPRJIDField(RT + QStringLiteral(".PRJ_ID"));
        d->SetDestLOCIDField(RT + QStringLiteral(".LOCID"));
        d->SetDestXCOORDField(L + QStringLiteral(".XCOORD"));
        d->SetDestYCOORDField(L + QStringLiteral(".YCOORD"));
        d->SetDestEPSGField(L + QStringLiteral(".EPSG"));
      } else {
        q->SetDefaultTemplateFieldsToTable(L, templateFields_Dest);
        // Comes after the defaults for LOCREG, so that a data type template identifies its rows by
        // sample and not by object.
        d->SetDestOIDField(ADataTypeTemplate ? AT + QStringLiteral(".SMPID") : L + QStringLiteral(".INVID"));
        q->Visuals()->AddVisual(L + QStringLiteral(".LONGNAME"));
      }
      AQuarloTree->AddNameNode(AParent, ACaption, AImage, q);
      return q;
    };
    auto description = [&](TGClass_GQSingleQuery* q, const QString& AMiddle) {
      QStringList lines{ResStr(3983), QString(), AMiddle, QString(), ResStr(3991), QString()};
      // Lists the tables of the template just built, so this must run before initMain resets
      // tableList for the next one.
      lines << tableList;
      q->SetQueryDescription(lines.join(QStringLiteral("\r\n")));
    };
    for (int c = 0; c < candidates.Count(); ++c) {
      auto* S = static_cast<TGClass_TableStructure*>(candidates.Objects(c));
      if (!S) continue;
      const int tabType = S->Description()->Tab_Type();
      // Tables of types 8, 9 and 31 hold investigations of their own, so their points take ID and
      // name from the table's row; type 1, for example, takes them from LOCREG.
      const bool objectLevel = tabType != 8 && tabType != 9 && tabType != 31;
      initMain();
      // True when the candidate is itself a main table; it then has no level 1 relation, which
      // decides below how measurements are joined.
      const bool alreadyMain = !addLevel(R.Prefix_LOC + S->StructureDescriptor(), jl_Level1, "PRJ_ID", "LOCID", "INVID");
      const QString join = GetRelationsJoin(R, objectLevel);
      const QString display = S->Description()->DisplayNameCLDefault();
      TGClass_GQSingleQuery* tableTemplate = addTemplate(S, display, S->GetImageIndex(), tabType, false,
                                                         S->StructureDescriptor(), QString(), objectLevel, join, typeNode);
      description(tableTemplate, Format(ResStr(3992), {ResStr(2142), display, type->GetDisplayNameCLDefault()}));
      if (!(tabType == 1 || tabType == 8 || tabType == 9 || tabType == 31) || !md || !md->GetInvTypes()) continue;
      TGClass_MeasurementInvType* inv = md->GetInvTypes()->FindInvType(S->Description()->GetInvTypeDesc());
      if (!inv) continue;
      // addTemplate returns the query and not its node, so the node is found by the data it
      // carries. If none is found, the data type templates go directly below the object type.
      TGClass_QuarloTreeNode* tableNode = nullptr;
      for (TGClass_QuarloTreeNode* n = typeNode->GetFirstChild(); n; n = n->GetNextSibling())
        if (n->Data() == tableTemplate) tableNode = n;
      for (const QString& dtName : inv->DataTypeList()) {
        TGClass_MeasurementDataType* dt = md->DATATYPE_ROOT_FindDataType(dtName);
        if (!dt) continue;
        // Starts again from the main tables, since the measurement tables of the previous data
        // type would otherwise stay in the join.
        initMain();
        addLevel(R.Prefix_LOC + S->StructureDescriptor(), jl_Level1, "PRJ_ID", "LOCID", "INVID");
        QString T;
        if (dt->Option_LDM()) {
          // A data type "ABC" gives "QUARLO_MES_ABCVAL01" here and "QUARLO_MES_ABCTAB01" in the
          // other branch.
          T = kP + QStringLiteral("_MES_") + dtName + QStringLiteral("VAL01");
          addLevel(T, jl_Level2, "INVID", "", "PARAM_DESC");
          // Must follow the value table directly: level 3 joins to the preceding relation, here by
          // PARAM_DESC = TAB_DESC.
          addLevel(kP + QStringLiteral("_SYS_MESSTRS"), jl_Level3, "TAB_DESC", "", "");
        } else {
          T = kP + QStringLiteral("_MES_") + dtName + QStringLiteral("TAB01");
          addLevel(T, jl_Level2, "INVID", "", "");
        }
        // A candidate that is a main table may have no foreign key, so the measurements then join
        // through LOCREG. With LOCREG as the only main table and the candidate, "ABC" gives
        // "(QUARLO_LOC_LOCREG INNER JOIN QUARLO_MES_ABCTAB01 ON QUARLO_LOC_LOCREG.INVID =
        // QUARLO_MES_ABCTAB01.INVID)". Otherwise the candidate precedes the measurements and its
        // own INVID is used.
        const QString dtJoin = GetRelationsJoin(R, alreadyMain);
        TGClass_GQSingleQuery* q = addTemplate(S, dt->GetDisplayNameUIWithDescriptor(), 111, 17, true, dtName, T,
                                               alreadyMain, dtJoin, tableNode ? tableNode : typeNode);
        description(q, Format(ResStr(3993), {ResStr(2142), display, dt->GetDisplayNameCLDefault(),
                                             type->GetDisplayNameCLDefault()}));
      }
    }
  }
  // Empty top-level nodes go: scan from the first; after a removal go on from the second.
  QList<TGClass_QuarloTreeNode*> tops;
  // The nodes are collected first, so that deleting one does not disturb the walk over the tree's
  // own list.
  if (TGClass_QuarloTreeNodes* items = AQuarloTree->Items())
    for (TGClass_QuarloTreeNode* t : ItemsOf<TGClass_QuarloTreeNode>(items)) tops << t;
  // A node goes only if it has neither data nor children. This can hit AParentNode itself, so the
  // caller must check that it still exists before using it again.
  for (TGClass_QuarloTreeNode* t : tops)
    if (!t->Data() && !t->HasChildren()) t->Delete();
}
