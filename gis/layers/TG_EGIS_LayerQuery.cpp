/*
 * Turns an object query, or a table handed in, into a vector layer of the map and carries
 * selection, look, export and flashing between that layer and the query's settings. A build drops
 * the old kit layer, checks parameters and template on the stored query and a working copy, then
 * lets the loader run and takes over its layer, hash and errors. Both outcomes of a build end in
 * LayerLoaded, with the reasons for a failure on the error stack. The identifier field name set by
 * the build is what selection and flashing later use to find an object's shape.
 */
#include "gis/layers/TG_EGIS_LayerQuery.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "database/QXO_CORE.h"
#include "database/QXO_TypesAndConsts.h"
#include "gis/layers/EGIS_LayerLoaderQuery.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISAttributeQuery.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_TableStructure.h"

namespace {
// The project a layer is limited to, as the loader compares it: a layer names its project by
// the id, whose GUID the map's database holds; a layer made from a tree node carries the GUID
// its node's query had already, and a project the database does not know keeps its text (it
// finds nothing rather than the whole database).
QString LayerProjectGUID(TGClass_Database* ADatabase, const QString& ATemplateObjID) {
  // An empty id means no project limit and is handed back as it is, without asking the database.
  if (!ADatabase || ATemplateObjID.isEmpty()) return ATemplateObjID;
  const QString guid = ADatabase->PROJECT_ProjectGUID(ATemplateObjID);
  return guid.isEmpty() ? ATemplateObjID : guid;
}

// Accepts a null query and an empty list, so callers test just the result. Parameters, template
// check and geometry join all work on this first single query.
TGClass_GQSingleQuery* FirstSingleQuery(const TGClass_GQQuery* AQuery) {
  TGClass_GQSingleQueries* singles = AQuery ? AQuery->SingleQueries() : nullptr;
  return singles && singles->Count() > 0 ? singles->Query(0) : nullptr;
}

// The detail lines of an exception, newest first.
QStringList DetailLines(const std::exception& e) {
  // An EQuarloError carries a list of messages, which is turned round: "a", "b" becomes "b", "a".
  // With an empty list its single message stands in, and any other exception gives its what()
  // text.
  QStringList lines;
  if (const auto* q = dynamic_cast<const EQuarloError*>(&e)) {
    lines = q->Errors();
    if (lines.isEmpty()) lines << q->Message();
    std::reverse(lines.begin(), lines.end());
  } else {
    lines << QString::fromLocal8Bit(e.what());
  }
  // A null QString equals an empty one in Qt, so this drops every empty line.
  lines.removeAll(QString());
  return lines;
}

}  // namespace

// Sets the state back to "not built yet": hash -1, no identifier field, no rows handed in. The
// base goes first, so these values stand on top of whatever it sets.
void TGClass_EGIS_LayerQuery::InitRuntime() {
  TGClass_EGIS_LayerElementarVector::InitRuntime();
  FForeignTable = nullptr;
  FUseEPSGRecordValues = true;
  FContainsWKTGeometry = false;
  FLoadedFromCache = false;
  FStatementHash = -1;
  FObjectIDFieldName.clear();
  ExternalQueryParams.clear();
}

// Releases the parameter descriptions before the base tears down its part. Pointers handed out by
// QueryParameterInfos are invalid from here on.
void TGClass_EGIS_LayerQuery::FreeRuntime() {
  FQueryParameters.reset();
  TGClass_EGIS_LayerElementarVector::FreeRuntime();
}

// The settings are a child object of the query, not of the layer, so without a query there are
// none. Callers must expect nullptr.
TGClass_EGIS_LayerConfig* TGClass_EGIS_LayerQuery::QueryLayerConfig() const {
  TGClass_GQQuery* query = GQQuery();
  return query ? QuarloDynCast<TGClass_EGIS_LayerConfig>(query->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent))
               : nullptr;
}

void TGClass_EGIS_LayerQuery::AfterInitClass() {
  TGClass_EGIS_LayerElementarVector::AfterInitClass();
  // -1 stands for "no method chosen". A method already set is kept, and the cursor is taken from
  // the same method as the id so that the two match.
  if (TGClass_EGIS_LayerConfig* config = QueryLayerConfig())
    if (TGClass_EGIS_SingleObjectMethods* methods = config->GetSingleObjectMethods();
        methods && methods->ItemCount() > 0 && FCurrentHotlinkMethodID == -1)
      if (TGClass_EGIS_ObjectMethod* first = methods->MethodAt(0)) {
        FCurrentHotlinkMethodID = first->MethodID();
        FCurrentHotlinkCursorID = first->GetCursorID();
      }
  LayerBasic()->SetLayerType(lt_QuarloQuery);
}

void TGClass_EGIS_LayerQuery::GetJSONExportPropertyNames(QStringList& AList) {
  TGClass_EGIS_LayerElementarVector::GetJSONExportPropertyNames(AList);
  TGClass_GQQuery* query = GQQuery();
  if (!query) return;
  TGClass_FavouredQueryLayouts* favoured = query->FavouredQueryLayouts();
  if (favoured && favoured->ResultLayouts()->Count() > 0) AList << QStringLiteral("SingleObjectLayouts");
  if (favoured && favoured->QueryLayouts()->Count() > 0) AList << QStringLiteral("MultiObjectLayouts");
  if (query->HasParams()) AList << QStringLiteral("QueryParameterInfos");
}

void TGClass_EGIS_LayerQuery::TreeViewUI_CreateChildNodes() {
  TGClass_EGIS_LayerElementarVector::TreeViewUI_CreateChildNodes();
  if (TGClass_EGIS_LayerConfig* config = QueryLayerConfig()) TreeViewUI_AddChildClass(config);
  if (TGClass_GQQuery* query = GQQuery()) TreeViewUI_AddChildClass(query->FavouredQueryLayouts());
}

// Without the field every shape is selectable. Numbers and texts that read as zero block the
// selection (0, "0", "0.0"), while text that is no number, an empty one included, allows it.
bool TGClass_EGIS_LayerQuery::ShapeSelectable(const TGISLayerVector& ALayer, const TGISShape& AShape) {
  const qint32 field = ALayer.FieldIndex(QStringLiteral("%EGIS_SELECTION"));
  if (field < 0) return true;
  const QVariant v = AShape.Values.value(field);
  bool isNumber = false;
  const double n = v.toDouble(&isNumber);
  return !(isNumber && n == 0) && v.toString() != u"0";
}

// Without a kit layer the name is returned unchecked. With one, an exact field wins; otherwise the
// first field in order that contains the name is taken, so "INVID" finds "LOC.INVID". A joined
// query can deliver such qualified names.
QString TGClass_EGIS_LayerQuery::GetObjIDFieldname() const {
  const TGISLayerVector* kit = AsVectorLayer();
  if (FObjectIDFieldName.isEmpty() || !kit) return FObjectIDFieldName;
  if (kit->FieldIndex(FObjectIDFieldName) >= 0) return FObjectIDFieldName;
  const QString wanted = FObjectIDFieldName.toUpper();
  for (const TGISField& f : kit->Fields)
    if (f.Name.toUpper().contains(wanted)) return f.Name.toUpper();
  return {};
}

// Keeps the layer's list of selected identifiers in step with the shape. A vetoed shape has its
// flag cleared first, so the call at the end removes its identifier instead of adding it. An empty
// identifier is never added, but a deselection is passed on even then.
void TGClass_EGIS_LayerQuery::ShapeSelectionChanged(TGISShape& AShape) {
  if (FObjectIDFieldName.isEmpty()) return;
  const TGISLayerVector* kit = AsVectorLayer();
  const QString name = GetObjIDFieldname();
  const qint32 field = kit && !name.isEmpty() ? kit->FieldIndex(name) : -1;
  const QString id = field >= 0 ? AShape.Values.value(field).toString() : QString();
  // A shape that may not be selected stays out of the selection, also when the click's
  // SelectShape had listed its identifier already.
  if (kit && AShape.IsSelected && !ShapeSelectable(*kit, AShape)) AShape.IsSelected = false;
  if (AShape.IsSelected && id.isEmpty()) return;
  SetObjectIDSelected(id, AShape.IsSelected);
}

// A sequence of queries is checked as a whole; otherwise just the first single query counts. False
// makes DoBuildLayer stop with "parameters missing".
bool TGClass_EGIS_LayerQuery::CheckQueryParams() {
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  TGClass_GQQuery* query = GQQuery();
  if (!map || !query) return false;
  // Starts from the last values used. While the map is loading its settings the dialog is switched
  // off, so that opening a map is not held up by questions.
  const TGQ_ParamsSourceOptions options = tsqps_LastValue | (map->MapInLoadSettings() ? tsqps_DisableDialog : 0);
  TGClass_GQQueryHelper helper;
  if (query->Queries()->ExecuteSequence()) return helper.CheckSequenceParams(map->Database(), query, options);
  TGClass_GQSingleQuery* single = FirstSingleQuery(query);
  if (!single) return false;
  // Values given from outside replace the question altogether: they are assigned and the check
  // succeeds without looking at ParamsNeeded.
  if (!ExternalQueryParams.isEmpty()) {
    const TStringList params(ExternalQueryParams);
    helper.AssignExternalParams(map->Database(), single, params);
    return true;
  }
  return helper.ParamsNeeded(map->Database(), single, options);
}

bool TGClass_EGIS_LayerQuery::BeforeRefresh() {
  TGClass_GQQuery* query = GQQuery();
  if (!query || !query->HasParams()) return true;
  // The flag must be true for this one check only. It is cleared on the normal path and before an
  // exception is passed on; otherwise the next build's check would still run with it set.
  query->GetNewParams = true;
  try {
    const bool ok = CheckQueryParams();
    query->GetNewParams = false;
    return ok;
  } catch (...) {
    query->GetNewParams = false;
    throw;
  }
}

// The layer owns the returned object and refills the same one on every call, so a caller should
// not keep it across calls expecting the old content. It needs a map, since the descriptions are
// built against that map's database.
TGClass_QueryParameterInfos* TGClass_EGIS_LayerQuery::QueryParameterInfos() {
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  if (!map) return nullptr;
  if (!FQueryParameters) FQueryParameters = TGClass_QueryParameterInfos::CreateRoot();
  TGClass_GQSingleQuery* single = FirstSingleQuery(GQQuery());
  if (!single) return nullptr;
  TGClass_GQQueryHelper helper;
  helper.BuildParamsInfo(map->Database(), single, FQueryParameters.get());
  return FQueryParameters.get();
}

// The loop returns in its first pass; it serves only to fetch the first visual, and an empty list
// falls through to the empty name.
QString TGClass_EGIS_LayerQuery::GetFirstGQVisualField() const {
  TGClass_GQSingleQuery* single = FirstSingleQuery(GQQuery());
  if (!single) return {};
  for (TGClass_GQVisual* visual : ItemsOf<TGClass_GQVisual>(single->Visuals())) return visual->FieldName();
  return {};
}

// Throws when the template lacks fields a map needs and returns silently otherwise. A user join
// needs OID, X and Y in every case. A user template needs OID and, if coordinates are required,
// either both X and Y or a WKT field: X alone without WKT throws. Other query types pass
// unchecked.
void TGClass_EGIS_LayerQuery::ValidateTemplateFields(const TGClass_GQSingleQuery& ASingleQuery,
                                                     bool ACoordinatesRequired) {
  const TGClass_GQTemplateDestFields* dest = ASingleQuery.TemplateDef()->TemplateDestFields();
  switch (ASingleQuery.QueryType()) {
    case gqsqt_UserJoin:
      if (dest->DestOIDField().isEmpty() || dest->DestXCOORDField().isEmpty() || dest->DestYCOORDField().isEmpty())
        throw EQuarloError::CreateRes(QX_QueryLayerUserJoinFields);
      break;
    case gqsqt_UserTemplate:
      if (dest->DestOIDField().isEmpty())
        throw EQuarloError::CreateResFmt(QX_QueryLayerTemplateField, {QStringLiteral("OID")});
      if (ACoordinatesRequired && (dest->DestXCOORDField().isEmpty() || dest->DestYCOORDField().isEmpty()) &&
          dest->DestWKTField().isEmpty())
        throw EQuarloError::CreateRes(QX_QueryLayerNoGeometry);
      break;
    default: break;
  }
}

// Changes the single query it is given, so pass a working copy. All checks come before the first
// change: on false the query is as it was, and the caller must then ask for coordinate fields
// instead.
bool TGClass_EGIS_LayerQuery::AddGeometryJoin(TGClass_Database* ADataBase, const TGClass_GQQuery& AQuery,
                                              TGClass_GQSingleQuery& ASingleQuery) {
  if (AQuery.ObjectDescriptor.isEmpty() || !ADataBase || !ADataBase->ObjectTypeDefinitions() ||
      !ADataBase->QXODatabase())
    return false;
  TGClass_TableStructure* geometry =
      ADataBase->ObjectTypeDefinitions()->FindObjectTypeDataStructure(AQuery.ObjectDescriptor, 34, false, -1);
  if (!geometry || ASingleQuery.Tables()->Count() != 1) return false;
  const QString t = ASingleQuery.Tables()->Table(0)->TableName();
  const QString g = ADataBase->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") +
                                                                          geometry->StructureDescriptor());
  // Both names go into the statement as they are: only plain (qualified) SQL names.
  if (!IsValidQualifiedSQLName(t) || !IsValidQualifiedSQLName(g)) return false;
  ASingleQuery.Tables()->AddTable(g);
  // For table A and geometry table LOC_B the text reads, apart from doubled blanks, "A INNER JOIN
  // LOC_B ON (A.LOCID = LOC_B.LOCID) AND (A.PRJ_ID = LOC_B.PRJ_ID)". Being an inner join, it
  // leaves out objects that have no geometry row.
  ASingleQuery.TemplateDef()->TemplateJoin()->SetFrom(t + QStringLiteral(" ") + QStringLiteral(" INNER JOIN ") + g +
                                                      QStringLiteral(" ") + QStringLiteral(" ON ") + u'(' + t +
                                                      QStringLiteral(".LOCID = ") + g + QStringLiteral(".LOCID) AND ") +
                                                      u'(' + t + QStringLiteral(".PRJ_ID = ") + g +
                                                      QStringLiteral(".PRJ_ID)"));
  ASingleQuery.ResultFields()->AddResultField(g + QStringLiteral(".GEOWKT"));
  return true;
}

// Uses the same lookup as AddGeometryJoin, so the two must change together. It does not test the
// number of tables or the form of the name, so a name returned here does not prove that a build
// makes the join.
QString TGClass_EGIS_LayerQuery::GetGeometrieTableName() const {
  const TGClass_EGIS_Map* map = EGISOwningMap(this);
  TGClass_Database* db = map ? map->Database() : nullptr;
  const TGClass_GQQuery* query = const_cast<TGClass_EGIS_LayerQuery*>(this)->GQQuery();
  if (!db || !query || query->ObjectDescriptor.isEmpty() || !FirstSingleQuery(query) ||
      !db->ObjectTypeDefinitions() || !db->QXODatabase())
    return QString();
  const TGClass_TableStructure* geometry =
      db->ObjectTypeDefinitions()->FindObjectTypeDataStructure(query->ObjectDescriptor, 34, false, -1);
  return geometry ? db->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") +
                                                                  geometry->StructureDescriptor())
                  : QString();
}

// Runs in two stages. The first prepares the query and may throw, which is caught here and ends
// the build. The second runs the loader, whose errors come back as text. The kit layer is cleared
// at the start, so a build that fails in the first stage leaves none behind.
void TGClass_EGIS_LayerQuery::DoBuildLayer(TEGIS_LoadMode ALoadMode) {
  ErrorStack().clear();
  if (const std::shared_ptr<TGISLayer>& old = TatukLayer()) {
    // The viewer finds layers by name, so the entry is deleted only if it is this very layer;
    // another layer under the same name stays.
    if (TGISViewer* viewer = GISView(); viewer && viewer->Get(old->Name) == old) viewer->Delete(old->Name);
    SetKitLayer(nullptr);
  }
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  // The working copy of this build (made after the parameter check, which sets the values):
  // the geometry join goes into it, not into the stored query.
  TQuarloPtr<TG_Quarlo> work;
  auto copyQuery = [&] {
    work = GQQuery()->CreateRootClassCopy();
    auto* q = QuarloDynCast<TGClass_GQQuery>(work.get());
    // The two values are set on the copy by hand. The join depends on the descriptor:
    // AddGeometryJoin returns false when it is empty.
    q->ObjectDescriptor = GQQuery()->ObjectDescriptor;
    q->TemplateObjID = GQQuery()->TemplateObjID;
    return q;
  };
  TGClass_GQQuery* query = nullptr;
  FObjectIDFieldName.clear();
  try {
    // Rows handed in and queries of another execute type skip parameters, join and template check;
    // they get their plain copy further down.
    if (!FForeignTable && GQQuery()->QueryExecuteType() == gqqet_sqlselect) {
      if (!CheckQueryParams()) throw EQuarloError::CreateRes(QX_QueryLayerParamsMissing);
      query = copyQuery();
      if (TGClass_GQSingleQuery* single = FirstSingleQuery(query)) {
        // The join must come before the validation: once it has added the GEOWKT column, a user
        // template no longer has to name coordinate fields.
        const bool joined = query->QueryType() == gqgqt_LocTypes &&
                            AddGeometryJoin(map ? map->Database() : nullptr, *query, *single);
        ValidateTemplateFields(*single, !joined);
        FObjectIDFieldName = single->TemplateDef()->TemplateDestFields()->DestINVIDField();
      }
    }
    // The fallback when the template names no field, and also for rows handed in.
    if (FObjectIDFieldName.isEmpty()) FObjectIDFieldName = QStringLiteral("INVID");
  } catch (const std::exception& e) {
    QStringList lines = DetailLines(e);
    // The general load message comes first, followed by the details from newest to oldest.
    lines.prepend(MsgLoadError());
    ErrorStack().append(lines);
    if (FObjectIDFieldName.isEmpty()) FObjectIDFieldName = QStringLiteral("INVID");
    LayerLoaded(this);
    return;
  }
  if (!query) query = copyQuery();
  // The loader works on the copy that "work" owns, so "work" has to stay alive until Execute has
  // returned.
  TEGISLoaderQuery loader(GISView());
  loader.SetSourceQuery(query);
  loader.ForeignTable = FForeignTable;
  loader.UseEPSGRecordValues = FUseEPSGRecordValues;
  loader.BasicSettings = LayerBasic();
  loader.SourceDatabase = map ? map->Database() : nullptr;
  // The loader gets the project twice: the id as the layer stores it, and below the GUID it
  // compares with.
  loader.SourcePrjID = TemplateObjID();
  loader.TemplateObjID = LayerProjectGUID(loader.SourceDatabase, TemplateObjID());
  loader.LayerEPSGCode = qint32(LayerEPSGCode());
  loader.MapEPSGCode = map && map->MapSettings() ? qint32(map->MapSettings()->EPSGCode()) : 0;
  loader.WasLoaded = LoadedFromStream();
  loader.OnRequestCacheLayer = OnRequestCacheLayer;
  (void)ALoadMode;  // the load runs in the calling thread in both modes
  loader.Execute();
  SetKitLayer(loader.TatukLayer());
  FContainsWKTGeometry = loader.HasWKTGeometry();
  FLoadedFromCache = loader.CacheHit();
  const qint32 hash = loader.StatementHash();
  // -1 is kept for "no statement"; a real hash of -1 becomes 1 and cannot be mistaken for it. The
  // smallest qint32 is left as it is because its absolute value does not fit the type and std::abs
  // would overflow.
  FStatementHash = loader.SQLStatement().isEmpty() ? -1 : (hash == std::numeric_limits<qint32>::min() ? hash : std::abs(hash));
  if (!loader.ErrorDescription().isEmpty()) {
    QStringList lines = loader.ErrorDescription().split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    ErrorStack().append(lines);
  }
  LayerLoaded(this);
}

// Chooses where the look comes from: a layer read with its map uses its own stored settings
// through the base, a new one takes those of the query's layer settings, if there are any. Without
// a kit layer nothing happens, so this belongs after a build.
void TGClass_EGIS_LayerQuery::AssignLayerParams() {
  const std::shared_ptr<TGISLayer>& kit = TatukLayer();
  if (!kit) return;
  if (LoadedFromStream()) {
    TGClass_EGIS_LayerElementarVector::AssignLayerParams();
  } else if (TGClass_EGIS_LayerConfig* config = QueryLayerConfig(); config && !config->LayerConfigString().isEmpty()) {
    LayerBasic()->SetLayerConfigString(config->LayerConfigString());
    kit->Params.LoadFromStrings(config->LayerConfigString());
    kit->Params.ApplyTo(kit->Look);
    kit->Active = Active();
    if (IEGISLayerHost* host = Host()) host->LayerHostInvalidate();
  }
  if (TGClass_EGIS_Map* map = EGISOwningMap(this); map && map->InternalVersion() < 2)
    throw EQuarloError::CreateStr(QStringLiteral("internal Error: query layer of a map below version 2"));
  kit->Caption = DisplayName();
}

void TGClass_EGIS_LayerQuery::GetLayerParamsFromGIS() {
  TGClass_EGIS_LayerElementarVector::GetLayerParamsFromGIS();
  const std::shared_ptr<TGISLayer>& kit = TatukLayer();
  if (!kit) return;
  // Saves the look into the query's layer settings too, the place from which AssignLayerParams
  // gives a new layer its look.
  if (TGClass_EGIS_LayerConfig* config = QueryLayerConfig()) config->SetLayerConfigString(kit->Params.SaveToStrings());
  // The property is unsigned: without the lower bound a stored -1 would turn into 4294967295.
  SetLayerEPSGCode(quint32(std::max(0, kit->StoredEPSG())));
}

void TGClass_EGIS_LayerQuery::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  const TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return;
  // Shapes and fields are removed below, so the work is done on a copy.
  TGISLayerVector copy = *layer;
  qint32 epsg = -1;
  for (qint32 i = 0; i < copy.Fields.size() && epsg < 0; ++i)
    if (copy.Fields[i].Name.contains(QStringLiteral("EPSG"))) epsg = i;
  // Without an EPSG field no shape is taken for one without a system.
  if (epsg >= 0)
    copy.Shapes.removeIf([epsg](const TGISShape& s) { return s.Values.value(epsg).toString().isEmpty(); });
  // Runs backwards so that a removal does not shift the fields still to be visited. With INVID,
  // XCOORD, YCOORD, EPSG the indexes 3, 2 and 1 are removed and INVID stays at 0.
  for (qsizetype i = copy.Fields.size() - 1; i >= 0; --i) {
    const QString& name = copy.Fields[i].Name;
    if (!name.contains(QStringLiteral("XCOORD")) && !name.contains(QStringLiteral("YCOORD")) &&
        !name.contains(QStringLiteral("EPSG")))
      continue;
    copy.Fields.removeAt(i);
    // Fields and values belong together by index, so each shape loses the same position; a shape
    // with a shorter value list is left alone.
    for (TGISShape& s : copy.Shapes)
      if (i < s.Values.size()) s.Values.removeAt(i);
  }
  QString path = ATempFileName;
  ExportLayerToFile(copy, GISExportJSON, path, 0);
}

bool TGClass_EGIS_LayerQuery::FlashObject(const QString& ainvid) {
  const TGISLayerVector* layer = AsVectorLayer();
  const QString field = GetObjIDFieldname();
  if (!layer || field.isEmpty()) return false;
  // The identifier goes into the condition as a quoted literal, so quotes within it do not end the
  // text early.
  const TGISAttributeQuery condition(field + u'=' + TGISAttributeQuery::QuotedLiteral(ainvid), *layer);
  for (const TGISShape& s : layer->Shapes)
    if (condition.Matches(s)) {
      if (OnFlash)
        OnFlash(s);
      else if (TGClass_EGIS_Map* map = EGISOwningMap(this))
        map->FlashShape(s);
      return true;
    }
  return false;
}
