#include "queries/TG_GQQuery.h"
#include "base/Codes.h"
#include "queries/TG_GQLegacyQuery.h"

#include <algorithm>
#include <stdexcept>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.SQLText.h"
#include "base/StoredDates.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "graphics/primitives/TG_Fonts.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"
#include "objecttypes/TG_Mask.h"
#include "project/TG_Databases.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QX_Unnamed = 1955;
constexpr quint16 QX_Query = 2384;
constexpr quint16 QX_InvalidObjectID = 5931;
constexpr int ResultIdent = 7;

// A descriptor names a type by letters and digits only.
void CheckDescriptor(const QString& ADescriptor) {
  for (const QChar c : ADescriptor)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
      throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {ADescriptor}, EC_QXO_Error);
}
}  // namespace

QString TGClass_GQQuery::NewQueryName() { return ResStr(QX_Unnamed); }

const QString& TGClass_GQQuery::StreamIdentifier() {
  static const QString id = QLatin1String(ObjectQueryStreamID);
  return id;
}

// ---------------------------------------------------------------------------------------
// Result access

// By position: a result whose objects are made on ask makes only the one asked for.
int TGClass_GQQuery::ObjectCount() const { return QueryResult()->ObjectRows()->Count(); }

TGClass_GQResultObject* TGClass_GQQuery::ObjectAt(int Idx) const {
  if (Idx < 0 || Idx >= ObjectCount()) throw std::out_of_range("result object index out of range");
  return QueryResult()->ObjectRows()->Object(Idx);
}

void TGClass_GQQuery::ClearResult() {
  QueryResult()->Clear();
  RecCnt = 0;
}

bool TGClass_GQQuery::IsExecuted() const { return QueryExecuteType() == gqqet_group || Executed; }

bool TGClass_GQQuery::HasParams() const {
  return QueryExecuteType() != gqqet_group && SingleQueries()->HasParams();
}

void TGClass_GQQuery::ReSortResultObjects() {
  if (Queries()->SortType() == gqsqs_NoSort || QueryResult()->ObjectRows()->Count() == 0) return;
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  if (Queries()->SortType() == gqsqs_AscSort) objects->SortUp(false);
  else objects->SortDown(false);
  objects->IndexChanged();
}

void TGClass_GQQuery::GetObjectList(TGQ_QueryResultType ResultType, TStrings& AList) const {
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(QueryResult()->Objects())) {
    if (ResultType == gqqrt_loc) AList.Add(o->PRJID() + u',' + QString::number(o->LocationID()));
    else if (ResultType == gqqrt_mes) AList.Add(o->INVID());
  }
}

bool TGClass_GQQuery::DeleteResultObj(const QString& APrjID, qint32 ALocID) {
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  bool removed = false;
  int i = 0;
  while (i < objects->Count()) {
    TGClass_GQResultObject* o = objects->Object(i);
    qint32 loc = -1;
    bool locKnown = true;
    if (ALocID != -1) {
      try {
        loc = o->LocationID();
      } catch (const EQuarloError&) {
        locKnown = false;
      }
    }
    if (o->PRJID() == APrjID && (ALocID == -1 || (locKnown && loc == ALocID))) {
      objects->FreeObject(o);
      objects->IndexChanged();
      removed = true;
      continue;
    }
    ++i;
  }
  QueryResult()->DeleteUnUsedProjects();
  return removed;
}

TGClass_GQResultObject* TGClass_GQQuery::AddResultObject(TGClass_GQResultObject* GQResultObject,
                                                         TGClass_GQResult* DestinationGQResult) {
  if (!GQResultObject || !DestinationGQResult) return nullptr;
  TGClass_ProjectParams* project = QueryResult()->Projects()->FindProjectParams(GQResultObject->PRJID());
  if (!project) return nullptr;
  TGClass_GQResultObjects* dest = DestinationGQResult->Objects();
  if (GQResultObject->ObjectType() == tmofot_location) {
    if (dest->FindLocationObject(GQResultObject->PRJID(), GQResultObject->LocationID())) return nullptr;
  } else if (GQResultObject->ObjectType() == tmofot_mespoint) {
    if (dest->FindMesPointObject(GQResultObject->INVID())) return nullptr;
  } else
    return nullptr;
  DestinationGQResult->CheckAddProject(project);
  auto* added = AddItemOf<TGClass_GQResultObject>(dest);
  added->AssignClass(GQResultObject);
  dest->IndexChanged();
  return added;
}

void TGClass_GQQuery::MakeResultFromObjectID(const QString& ADatabaseName, const QString& AObjectID, bool AClearResult) {
  if (AClearResult) ClearResult();
  if (!IsWholeInvid(AObjectID) || AObjectID.contains(u'$'))
    throw std::runtime_error(ResStrFmt(QX_InvalidObjectID, {AObjectID}).toStdString());
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  if (InvidSubNumberText(AObjectID) != QLatin1String("000")) {
    objects->AddMesPointObject(AObjectID, AObjectID);
    SetQueryResultType(gqqrt_mes);
  } else {
    objects->AddLocationObject(AObjectID, AObjectID);
    SetQueryResultType(gqqrt_loc);
  }
  const QString prj = InvidProjectID(AObjectID);
  TGClass_ProjectList* projects = QueryResult()->Projects();
  if (!projects->FindProjectParams(prj)) {
    auto* p = AddItemOf<TGClass_ProjectParams>(projects);
    p->SetPrjID(prj);
    p->SetPrjDatabaseName(ADatabaseName);
  }
  Executed = true;
}

void TGClass_GQQuery::MakeResultFromObjectIDs(const QString& ADatabaseName, const TStrings& ObjectIDs) {
  ClearResult();
  for (int i = 0; i < ObjectIDs.Count(); ++i) MakeResultFromObjectID(ADatabaseName, ObjectIDs[i], false);
}

// ---------------------------------------------------------------------------------------
// Builders

TGClass_GQSingleQuery* TGClass_GQQuery::AppendTemplateQuery() {
  TGClass_GQSingleQuery* q = SingleQueries()->AddQuery();
  q->SetQueryType(gqsqt_UserTemplate);
  return q;
}

void TGClass_GQQuery::InitSimpleLocQuery(const QString& ATableName, const QString& AConditionField,
                                         const QString& ACondition, bool AddVisual) {
  SingleQueries()->FreeAll();
  SetQueryResultType(gqqrt_loc);
  SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery* q = AppendTemplateQuery();
  q->Tables()->AddTable(ATableName);
  q->TemplateDef()->TemplateJoin()->SetFrom(ATableName);
  if (!AConditionField.isEmpty()) q->Where()->AddOr()->AddAnd(AConditionField, ACondition, true);
  q->TemplateDef()->TemplateDestFields()->SetDestPRJIDField(ATableName + QStringLiteral(".PRJ_ID"));
  q->TemplateDef()->TemplateDestFields()->SetDestLOCIDField(ATableName + QStringLiteral(".LOCID"));
  if (AddVisual) q->Visuals()->AddVisual(ATableName + QStringLiteral(".LONGNAME"));
}

void TGClass_GQQuery::AddCondition(const QString& AConditionField, const QString& ACondition) {
  TGClass_GQSingleQuery* q = SingleQueries()->Query(0);
  if (!q) return;
  TGClass_GQOr* group = q->Where()->Or(0);
  if (!group) group = q->Where()->AddOr();
  group->AddAnd(AConditionField, ACondition, true);
}

void TGClass_GQQuery::InitLocTypeQuery(const QString& ALocType, const QString& ATableSetPrefix) {
  CheckSQLIdentifier(ATableSetPrefix);
  CheckDescriptor(ALocType);
  SetQueryResultType(gqqrt_loc);
  SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery* q = AppendTemplateQuery();
  const QString l = ATableSetPrefix + QStringLiteral("_LOC_LOCREG");
  q->Tables()->AddTable(l);
  q->TemplateDef()->TemplateJoin()->SetFrom(l);
  q->SetDefaultTemplateFieldsToTable(l, templateFields_Where);
  q->SetDefaultTemplateFieldsToTable(l, templateFields_Dest);
  if (!ALocType.isEmpty()) q->Where()->AddOr()->AddAnd(l + QStringLiteral(".LOCTYPE"), u'=' + SQLStringLiteral(ALocType), true);
  q->Visuals()->AddVisual(l + QStringLiteral(".LONGNAME"));
  q->ResultFields()->AddResultField(l + QStringLiteral(".LONGNAME"));
}

void TGClass_GQQuery::InitInvTypeQuery(const QString& AInvType, TMesPointRegType RegTyp,
                                       const QString& ATableSetPrefix) {
  CheckSQLIdentifier(ATableSetPrefix);
  CheckDescriptor(AInvType);
  SetQueryResultType(gqqrt_mes);
  SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery* q = AppendTemplateQuery();
  const QString l = ATableSetPrefix + QStringLiteral("_LOC_LOCREG");
  QString r, j, word;
  switch (RegTyp) {
    case mprt_LocReg:
      r = j = l;
      q->Tables()->AddTable(l);
      q->Visuals()->AddVisual(l + QStringLiteral(".LONGNAME"), QString());
      q->ResultFields()->AddResultField(l + QStringLiteral(".LONGNAME"));
      break;
    case mprt_FilReg:
    case mprt_PrbReg:
      word = RegTyp == mprt_FilReg ? QStringLiteral("FILREG") : QStringLiteral("PRBREG");
      r = ATableSetPrefix + QStringLiteral("_LOC_") + word;
      j = SqlInnerJoinOnLocation(l, r);
      q->Tables()->AddTable(r);
      q->Tables()->AddTable(l);
      for (const QString& f : {l + QStringLiteral(".SHORTNAME"), r + QStringLiteral(".INVNAME"),
                               r + QStringLiteral(".INVZBEG"), r + QStringLiteral(".INVZEND")}) {
        q->Visuals()->AddVisual(f);
        q->ResultFields()->AddResultField(f);
      }
      q->SetVisualMacro(u'$' + l + QStringLiteral(".SHORTNAME$ : $") + r + QStringLiteral(".INVNAME$ ($") + r +
                        QStringLiteral(".INVZBEG$ - $") + r + QStringLiteral(".INVZEND$$") + r +
                        QStringLiteral(".INVZEND~US$)"));
      q->SetVisualUpdateMacro(QStringLiteral("$SHORTNAME$ : $") + word + QStringLiteral("(%INVID).INVNAME$ ($") + word +
                              QStringLiteral("(%INVID).INVZBEG$ - $") + word + QStringLiteral("(%INVID).INVZEND$$") +
                              word + QStringLiteral("(%INVID).INVZEND~US$)"));
      break;
    default: q->Tables()->AddTable(l); break;
  }
  q->TemplateDef()->TemplateJoin()->SetFrom(j);
  q->SetDefaultTemplateFieldsToTable(l, templateFields_Where);
  TGClass_GQTemplateDestFields* d = q->TemplateDef()->TemplateDestFields();
  d->SetDestPRJIDField(l + QStringLiteral(".PRJ_ID"));
  d->SetDestLOCIDField(l + QStringLiteral(".LOCID"));
  d->SetDestXCOORDField(l + QStringLiteral(".XCOORD"));
  d->SetDestYCOORDField(l + QStringLiteral(".YCOORD"));
  d->SetDestINVIDField(r + QStringLiteral(".INVID"));
  d->SetDestOIDField(r + QStringLiteral(".INVID"));
  d->SetDestEPSGField(l + QStringLiteral(".EPSG"));
  // The type is the identifiers' record code, read from their end: a project stored with a
  // shorter id has its codes that much further to the front.
  if (!AInvType.isEmpty())
    q->Where()->AddOr()->AddAnd(r + QStringLiteral(".INVID"),
                                QStringLiteral(" LIKE ") + SQLStringLiteral(InvidRecordCodeLikePattern(AInvType)), true);
}

void TGClass_GQQuery::InitQLQQuery(quint32 ALayerQueryID, bool WithResID) {
  const QString l = QStringLiteral("QUARLO_LOC_LOCREG"), qt = QStringLiteral("QUARLO_QLQ_LAYER");
  TGClass_GQSingleQuery* q = AppendTemplateQuery();
  q->Tables()->AddTable(l);
  q->Tables()->AddTable(qt);
  TGClass_GQTemplateWhereFields* w = q->TemplateDef()->TemplateWhereFields();
  w->SetWherePRJIDField(l + QStringLiteral(".PRJ_ID"));
  w->SetWhereLOCIDField(l + QStringLiteral(".LOCID"));
  TGClass_GQTemplateDestFields* d = q->TemplateDef()->TemplateDestFields();
  d->SetDestPRJIDField(l + QStringLiteral(".PRJ_ID"));
  d->SetDestLOCIDField(l + QStringLiteral(".LOCID"));
  d->SetDestXCOORDField(l + QStringLiteral(".XCOORD"));
  d->SetDestYCOORDField(l + QStringLiteral(".YCOORD"));
  d->SetDestINVIDField(l + QStringLiteral(".INVID"));
  d->SetDestOIDField(l + QStringLiteral(".INVID"));
  d->SetDestEPSGField(l + QStringLiteral(".EPSG"));
  q->Visuals()->AddVisual(l + QStringLiteral(".LONGNAME"));
  for (const char* f : {".PRJ_ID", ".LOCID", ".INVID", ".LONGNAME", ".SHORTNAME"})
    q->ResultFields()->AddResultField(l + QLatin1String(f));
  q->TemplateDef()->TemplateJoin()->SetFrom(SqlInnerJoinOnLocation(l, qt));
  TGClass_GQOr* group = q->Where()->AddOr();
  group->AddAnd(qt + QStringLiteral(".QLQ_ID"), u'=' + QString::number(ALayerQueryID), true);
  if (WithResID) group->AddAnd(qt + QStringLiteral(".RES_ID"), QStringLiteral("<>0"), true);
}

void TGClass_GQQuery::InitRUREProjectQuery(qint32 PNR, const QString& OneTableSetPrefix, const QString& VisNameField) {
  CheckSQLIdentifier(OneTableSetPrefix);
  // The field follows the table name with its dot: ".NAME".
  if (!VisNameField.startsWith(u'.')) CheckSQLIdentifier(VisNameField);
  CheckSQLIdentifier(VisNameField.mid(1));
  SetQueryType(gqgqt_VirtualProjekt);
  TGClass_GQSingleQuery* q = SingleQueries()->AddQuery();
  q->SetQueryType(gqsqt_UserSQL);
  const QString t = OneTableSetPrefix + QStringLiteral("_RURE_PRJLOC");
  q->UserSQL()->SetSQL(QStringLiteral("SELECT ") + t + QStringLiteral(".PRJ_ID,") + t + QStringLiteral(".LOCID,") + t +
                       VisNameField + QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ") + t +
                       QStringLiteral(".PNR = ") + QString::number(PNR));
  q->Visuals()->AddVisual(t + VisNameField);
}

void TGClass_GQQuery::InitCreateLocNowQuery(const QString& LocRegTabName) {
  SetQueryResultType(gqqrt_loc);
  SetQueryExecuteType(gqqet_sqlselect);
  TGClass_GQSingleQuery* q = AppendTemplateQuery();
  q->Tables()->AddTable(LocRegTabName);
  q->TemplateDef()->TemplateJoin()->SetFrom(LocRegTabName);
  q->Where()->AddOr()->AddAnd(LocRegTabName + QStringLiteral(".PHYSFILE"), u'=' + DateToSqlDateText(Date(), true), true);
  q->TemplateDef()->TemplateDestFields()->SetDestPRJIDField(LocRegTabName + QStringLiteral(".PRJ_ID"));
  q->TemplateDef()->TemplateDestFields()->SetDestLOCIDField(LocRegTabName + QStringLiteral(".LOCID"));
  q->Visuals()->AddVisual(LocRegTabName + QStringLiteral(".LONGNAME"));
}

// ---------------------------------------------------------------------------------------
// Object groups

void TGClass_GQQuery::HandleGroupDBName(const QString& DataBaseCompareName) {
  if (QueryExecuteType() != gqqet_group) return;
  for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(QueryResult()->Projects()))
    p->SetPrjDatabaseName(DataBaseCompareName);
}

void TGClass_GQQuery::RemoveObjectsFromHiddenProjects(const TStringList& AHiddenProjectsList) {
  if (QueryExecuteType() != gqqet_group) return;
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  int i = 0;
  while (i < objects->Count()) {
    TGClass_GQResultObject* o = objects->Object(i);
    // The list names the projects as the objects store them, in whatever order it was
    // filled: IndexOf reads a list not marked sorted line by line.
    if (AHiddenProjectsList.IndexOf(o->PRJID()) >= 0) {
      objects->FreeObject(o);
      objects->IndexChanged();
      continue;
    }
    ++i;
  }
}

void TGClass_GQQuery::ChangeQueryPrjID(const QString& OldPrjID, const QString& NewPrjID) {
  if (OldPrjID == NewPrjID) return;
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(SingleQueries())) q->ChangeQueryPrjID(OldPrjID, NewPrjID);
}

// ---------------------------------------------------------------------------------------
// Capability tests

bool TGClass_GQQuery::CanCreateLoc() const {
  switch (QueryType()) {
    case gqgqt_AllObjects:
    case gqgqt_AllObjectsReplace: return true;
    case gqgqt_LocTypes: {
      const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
      return defs && defs->HasObjectType(ObjectDescriptor, true);
    }
    default: return false;
  }
}

bool TGClass_GQQuery::CanDuplicateLoc() const {
  if (QueryExecuteType() != gqqet_sqlselect) return false;
  switch (QueryType()) {
    case gqgqt_AllObjects:
    case gqgqt_LocTypes:
    case gqgqt_User:
    case gqgqt_UserSys:
    case gqgqt_SysExecute:
    case gqgqt_AllObjectsReplace: return true;
    default: return false;
  }
}

bool TGClass_GQQuery::CanSEPExport() const {
  if (QueryType() != gqgqt_LocTypes) return true;
  if (SameText(ObjectDescriptor, QStringLiteral("ABDBSEP3"))) return false;
  const TSVO_SEPFltrs* filters = SEPFiltersInstance();
  return filters && filters->GetFltr(ObjectDescriptor);
}

void TGClass_GQQuery::ChangeGroupProjectParams(const QString& ANewDatabaseName, const QString& ANewProjectID) {
  TGClass_ProjectList* projects = QueryResult()->Projects();
  if (projects->ItemCount() == 0) return;
  if (TGClass_QuarloApplication* app = QuarloApplicationInstance())
    app->GetDatabases()->ChangeProjectParams(ANewDatabaseName, ANewProjectID,
                                             ItemAs<TGClass_ProjectParams>(projects, 0));
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(objects))
    o->SetObjectIdent(ANewProjectID + o->ObjectIdent().mid(InvidProjectLength(o->ObjectIdent())));
  objects->IndexChanged();
}

QString TGClass_GQQuery::GetChangedObjectName(TGClass_GQResultObject* ResultObject, TGClass_QuarloObject* AnObject,
                                              bool& Founded) {
  Founded = false;
  QString result;
  if (!ResultObject || !AnObject) return result;
  TGClass_GQSingleQuery* S =
      ResultObject->SourceQueryName.isEmpty() ? nullptr : SingleQueries()->FindQuery(ResultObject->SourceQueryName);
  if (!S) return result;
  if (!S->VisualUpdateMacro().isEmpty()) {
    Founded = true;
    return AnObject->Translate_GeneralData(S->VisualUpdateMacro(), 0, CurrentUnitSystemName(), ResultObject->ObjectIdent(),
                                           nullptr, TransOptBit(to_UseUILanguage));
  }
  for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(S->Visuals())) {
    const QString F = v->FieldName();
    if (F.isEmpty()) continue;
    const qsizetype dot = F.indexOf(u'.');
    const QString f = dot < 0 ? QString() : F.mid(dot + 1);
    TGClass_TableStructure* structure = nullptr;
    if (f == QLatin1String("LOCID")) {
      result += QString::number(ResultObject->LocationID());
      Founded = true;
    } else if (f == QLatin1String("PRJ_ID")) {
      result += ResultObject->PRJID();
      Founded = true;
    } else if (!f.isEmpty() && AnObject->GENDATA_FindField(f, &structure)) {
      const QString upper = UpperCase(f);
      if (structure && AnObject->TABLES_TableIsClassData(structure->StructureDescriptor()) &&
          (upper == QLatin1String("LONGNAME") || upper == QLatin1String("SHORTNAME"))) {
        const QVariant value = AnObject->LOCREG_GetFieldContent(f);
        if (!value.isNull()) result += value.toString();
        Founded = !result.isEmpty();
      } else {
        Founded = true;
        result += AnObject->GENDATA_GetFieldContent(f);
      }
    }
    result += v->ExtendText();
  }
  return result;
}

bool TGClass_GQQuery::HasGroundDescription() const {
  if (QueryType() != gqgqt_LocTypes) return false;
  const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  return defs && defs->GroundDescription_Exists(ObjectDescriptor);
}

bool TGClass_GQQuery::CanLocTypeExport(const QString& LocTypeDesc) const {
  return QueryType() == gqgqt_LocTypes && SameText(LocTypeDesc, ObjectDescriptor);
}

bool TGClass_GQQuery::HasEPSGField() const {
  TGClass_GQSingleQuery* q = SingleQueries()->Query(0);
  return q && !q->TemplateDef()->TemplateDestFields()->DestEPSGField().isEmpty();
}

bool TGClass_GQQuery::ObjectsHasFILPRBRegType(const TGClass_MeasurementDescription* AMeasurementDescription) const {
  const TGClass_MeasurementInvTypes* types = AMeasurementDescription ? AMeasurementDescription->GetInvTypes() : nullptr;
  if (!types) return false;
  for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(QueryResult()->Objects())) {
    const TMesPointRegType t = types->GetRegType(o->INVTYPE());
    if (t == mprt_FilReg || t == mprt_PrbReg) return true;
  }
  return false;
}

bool TGClass_GQQuery::CheckUserRestrictions() const {
  const TGClass_UserRestrictions* r = UserRestrictions();
  if (!r || !r->RestrictionsEnabled()) return true;
  return r->GetCurrentUserAllowed();
}

// ---------------------------------------------------------------------------------------
// Other operations

TGClass_GQSingleQuery* TGClass_GQQuery::FindObjectDataQueryTemplate(const QString& AObjectDescriptor,
                                                                    const QString& ObjectTableDescriptor,
                                                                    qint32 ObjectDataType) const {
  for (const auto& t : FAllTemplates) {
    if (!SameText(t->TempTemplateLocType, AObjectDescriptor) || t->TempTemplateTabType != ObjectDataType) continue;
    if (!ObjectTableDescriptor.isEmpty() && !SameText(t->TempTemplateTabDesc, ObjectTableDescriptor)) continue;
    return t.get();
  }
  return nullptr;
}

QString TGClass_GQQuery::GetQueryLabelMacro(bool AUseFieldnamesWithTableNames) const {
  if (QueryExecuteType() == gqqet_group) return QStringLiteral("{SHORTNAME}");
  TGClass_GQSingleQuery* q = SingleQueries()->Query(0);
  if (!q) return QString();
  QString result;
  for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(q->Visuals())) {
    QString name = v->FieldName();
    if (!AUseFieldnamesWithTableNames) {
      const qsizetype dot = name.indexOf(u'.');
      if (dot >= 0) name = name.mid(dot + 1);
    }
    result += u'{' + name + u'}' + v->ExtendText();
  }
  return result;
}

bool TGClass_GQQuery::LastSQuerySysTemplate() const {
  TGClass_GQSingleQuery* q = SingleQueries()->Query(0);
  return q && q->QueryType() == gqsqt_UserTemplate;
}

QString TGClass_GQQuery::LastSQueryExecuteSQL() const {
  TGClass_GQSingleQuery* q = SingleQueries()->Query(0);
  return q ? q->LastExecuteSQL : QString();
}

QString TGClass_GQQuery::LastSQueryPluginParams(const QString& ADBUserName) const {
  TGClass_GQSingleQuery* q = SingleQueries()->Query(0);
  if (!q) return QString();
  TStringList lines;
  q->GetTemplateSQLParams(ADBUserName, lines);
  QString text;
  for (int i = 0; i < lines.Count(); ++i) text += lines[i] + QStringLiteral("\r\n");
  return QStringLiteral("[Query]\r\n") + text + QStringLiteral("\r\n");
}

// ---------------------------------------------------------------------------------------
// Streams and the object's life

void TGClass_GQQuery::SetQueryKind(quint8 AExecuteKind, quint8 AResultKind, const QString& AName) {
  SetQueryExecuteType(AExecuteKind == gqqet_group ? gqqet_group : gqqet_sqlselect);
  SetQueryResultType(AResultKind == gqqrt_mes ? gqqrt_mes : gqqrt_loc);
  SetQueryName(AName);
}

TSTMIdf TGClass_GQQuery::GetStmIdf(qint16& AOldStreamClassID) {
  AOldStreamClassID = OldStreamClassID;
  TSTMIdf idf = SharedStmIdf(StreamIdentifier());
  idf.STM_LVHi = LoadedStreamVersion.VHi;
  idf.STM_LVLo = LoadedStreamVersion.VLo;
  return idf;
}

namespace {
// The class of the map-layer configuration (registered by name with the query classes).
constexpr quint16 kEGISLayerConfigClassID = 770;
constexpr int kEGISLayerConfigMethodsIdent = 2;
}  // namespace

void TGClass_GQQuery::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  // The map-layer configuration: the class of the stored child, kept as read; otherwise a
  // new one where the map's class is built (the map library registers it), none else.
  if (LoaderHasClass(EGISLayerConfigIdent))
    InitVariantQuarloClass(EGISLayerConfigIdent);
  else if (TG_QuarloClass layerConfig = QuarloClassRegistry().GetQuarloClass(kEGISLayerConfigClassID))
    InitQuarloClass(layerConfig, EGISLayerConfigIdent, 0);
}

void TGClass_GQQuery::InitRuntime() {
  TG_Quarlo::InitRuntime();
  Executed = false;
  RecCnt = 0;
  GetNewParams = false;
  TemplateObjID.clear();
  ObjectDescriptor.clear();
  FAllTemplates.clear();
  QueryWizzardActive = false;
  const TSTMIdf idf = SharedStmIdf(StreamIdentifier());
  LoadedStreamVersion = {idf.STM_SVHi, idf.STM_SVLo};
}

void TGClass_GQQuery::FreeRuntime() {
  FAllTemplates.clear();
  if (FSavedResults) {
    FSavedResults->Free();
    FSavedResults = nullptr;
  }
  TG_Quarlo::FreeRuntime();
}

void TGClass_GQQuery::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* s = QuarloDynCast<TGClass_GQQuery>(Source)) {
    TemplateObjID = s->TemplateObjID;
    ObjectDescriptor = s->ObjectDescriptor;
  }
}

void TGClass_GQQuery::InitHelp() {
  SetHelpClassID(11458);
  QueryConfig()->SetHelpClassID(11463);
  QueryConfig()->ConfigSysExecute()->SetHelpClassID(11467);
  QueryConfig()->ConfigQOM()->SetHelpClassID(11469);
  SingleQueries()->SetHelpClassID(11472);
  if (TG_Quarlo* layers = GetChildObject(EGISLayerConfigIdent)) {
    layers->SetHelpClassID(11483);
    // The configuration's single-object methods (its child 2).
    if (TG_Quarlo* methods = layers->GetChildObject(kEGISLayerConfigMethodsIdent)) methods->SetHelpClassID(11489);
  }
}

void TGClass_GQQuery::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  if (QueryExecuteType() != gqqet_group && !FSavedResults)
    if (TG_Object* result = GetObject(ResultIdent)) {
      // Taken out for the writing and put back at its place afterwards.
      FSavedResultsIndex = IndexOf(result);
      FSavedResults = AtDelete(FSavedResultsIndex);
    }
}

void TGClass_GQQuery::AfterTGStore() {
  if (FSavedResults) {
    AtInsert(std::min(FSavedResultsIndex, Count()), FSavedResults);
    FSavedResults = nullptr;
  }
  TG_Quarlo::AfterTGStore();
}

QString TGClass_GQQuery::GetUserClassName() { return ResStr(QX_Query); }

void TGClass_GQQuery::LoadQuarloClassFromStream(TQuarloStream& S) {
  const TSTMIdf idf = SharedStmIdf(StreamIdentifier());
  const qint64 start = S.Position();
  // 1633 for a foreign identifier, 1627 for a newer version; nothing is changed then.
  const TSTMVersion version = S.CheckStream(idf);
  if (version.VHi <= 2) {
    // A legacy object query, converted into a new query that this one takes over only
    // when the whole object was read and converted.
    S.SetPosition(start);
    LoadLegacyQueryStream(*this, S);
    LoadedStreamVersion = version;
    Executed = false;
    return;
  }
  {
    const TStreamStringModeScope mode(version.VHi == 3 ? 0 : 3);
    TG_Quarlo::LoadQuarloClassFromStream(S);
  }
  LoadedStreamVersion = version;
  Executed = false;
}

void TGClass_GQQuery::TreeViewUI_CreateChildNodes() {
  if (!QueryWizzardActive) {
    TreeViewUI_AddChildClass(QueryConfig());
    TreeViewUI_AddChildClass(SingleQueries());
    if (Compare_HasCompareInfo(this)) return;
  }
  TreeViewUI_AddChildClass(FavouredQueryLayouts());
  if (TG_Quarlo* layers = GetChildObject(EGISLayerConfigIdent)) TreeViewUI_AddChildClass(layers);
  TreeViewUI_AddChildClass(UserRestrictions());
}

TG_QuarloClass TGClass_GQQuery::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (QueryWizzardActive) return TGFrame_QuerySimple::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
