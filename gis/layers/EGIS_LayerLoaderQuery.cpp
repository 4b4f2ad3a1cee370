#include "gis/layers/EGIS_LayerLoaderQuery.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "database/QXO_CORE.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 kNoAttributeTable = 4860;  // "For layer %s no attribute table could be created."
constexpr quint16 kAttributeRefused = 8425;  // the object, the field, "field=value"

// The detail lines of an error, newest first.
QString ErrorLines(const std::exception& e) {
  if (const auto* q = dynamic_cast<const EQuarloError*>(&e)) {
    QStringList lines = q->Errors();
    if (lines.isEmpty()) return q->Message();
    std::reverse(lines.begin(), lines.end());
    return lines.join(QStringLiteral("\r\n"));
  }
  return QString::fromLocal8Bit(e.what());
}

// The look of a new layer whose query has no look of its own: the converter's point style and
// a label of the query's visible fields (an object group's objects by their short names).
void AddInitialLayerStyle(TG_Quarlo* AQuery, TGISLayerVector& ALayer) {
  auto* query = QuarloDynCast<TGClass_GQQuery>(AQuery);
  auto* config =
      query ? QuarloDynCast<TGClass_EGIS_LayerConfig>(query->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent)) : nullptr;
  if (config && !config->LayerConfigString().isEmpty()) return;
  ApplyInitialLayerStyle(ALayer);
  if (query) ALayer.Params.SetValue(QStringLiteral("Label.Value"), query->GetQueryLabelMacro(true));
  ALayer.Params.SetValue(QStringLiteral("Label.OutlineWidth"), QStringLiteral("2"));
  ALayer.Params.ApplyTo(ALayer.Look);
}

}  // namespace

qint32 EGISStatementHash(const QString& AStatement) {
  quint32 h = 0;
  for (const QChar c : AStatement) h = ((h << 5) | (h >> 27)) ^ c.unicode();
  return qint32(h);
}

TEGISLoaderQuery::TEGISLoaderQuery(TGISViewer* AGISView) : FGISView(AGISView) {}
TEGISLoaderQuery::~TEGISLoaderQuery() = default;

void TEGISLoaderQuery::SetSourceQuery(const TGClass_GQQuery* AQuery) {
  FQuery.reset();
  if (AQuery) FQuery = const_cast<TGClass_GQQuery*>(AQuery)->CreateRootClassCopy();
}

void TEGISLoaderQuery::BeforeExecuteSQL(const QString& ASQLStatement, bool& DoExecute) {
  FSQLStatement = ASQLStatement;
  FCacheLayer.reset();
  // Cached under the absolute value of the hash (the most negative number stays as it is).
  const qint32 hash = EGISStatementHash(ASQLStatement);
  if (OnRequestCacheLayer) FCacheLayer = OnRequestCacheLayer(hash == std::numeric_limits<qint32>::min() ? hash : std::abs(hash));
  DoExecute = FCacheLayer == nullptr;
}

void TEGISLoaderQuery::DoPrepareQuery() {
  FTable = TGClass_Table::CreateRoot();
  auto* query = QuarloDynCast<TGClass_GQQuery>(FQuery.get());
  if (query) query->TemplateObjID = TemplateObjID;
  if (ForeignTable) {
    FTable->AssignClass(ForeignTable);
    return;
  }
  if (!query) return;
  if (query->QueryExecuteType() == gqqet_sqlselect) {
    TGClass_GQSingleQueries* singles = query->SingleQueries();
    TGClass_GQSingleQuery* single = singles && singles->Count() > 0 ? singles->Query(0) : nullptr;
    if (!single) return;
    // The columns are those the template names.
    const TGClass_GQTemplateDestFields* dest = single->TemplateDef()->TemplateDestFields();
    XField = dest->DestXCOORDField();
    YField = dest->DestYCOORDField();
    INVIDField = dest->DestINVIDField();
    WKTField = dest->DestWKTField();
    EPSGField = dest->DestEPSGField();
    const QString displayName = BasicSettings ? BasicSettings->DisplayName() : QString();
    // Without a database there is nothing to run the statement on.
    if (!SourceDatabase) throw EQuarloError::CreateResFmt(kNoAttributeTable, {displayName});
    TGClass_GQGISQuery helper;
    helper.OnBeforeExecuteSQL = [this](const QString& s, bool& doExecute) { BeforeExecuteSQL(s, doExecute); };
    if (!helper.GetGISResultTable(SourceDatabase, single, TemplateObjID.isEmpty() ? QString() : SourcePrjID,
                                  FTable.get(), TemplateObjID.isEmpty()))
      throw EQuarloError::CreateResFmt(kNoAttributeTable, {displayName});
  } else if (query->QueryExecuteType() == gqqet_group) {
    // An object group: the registry row of each object, in order; the columns keep their
    // default names (XCOORD, YCOORD, EPSG, INVID).
    if (query->ObjectCount() == 0) return;
    if (!SourceDatabase)
      throw EQuarloError::CreateResFmt(kNoAttributeTable, {BasicSettings ? BasicSettings->DisplayName() : QString()});
    for (int i = 0; i < query->ObjectCount(); ++i) {
      const TGClass_GQResultObject* object = query->ObjectAt(i);
      TQuarloPtr<TGClass_Table> row = TGClass_Table::CreateRoot();
      SourceDatabase->OBJECT_ReadREGTable(QStringLiteral("LOC_LOCREG"), *row, object->PRJID(), object->LocationID(),
                                          rtcoo(rtcoo_ExpandStructure), QString());
      if (i == 0) FTable->TableStructure()->AssignClass(row->TableStructure());
      if (row->RecordCount() == 0) continue;
      const TGClass_Record* source = row->GetRecord(0);
      TGClass_Record* target = FTable->AppendRecord();
      const int fields = FTable->TableStructure()->FieldDefs()->Count();
      for (int f = 0; f < fields; ++f) target->SetValue(f, source->GetValue(f));
    }
  }
}

void TEGISLoaderQuery::PrepareNewLayer() {
  FErrorDescription.clear();
  auto layer = std::make_shared<TGISLayerVector>();
  if (!WasLoaded) AddInitialLayerStyle(FQuery.get(), *layer);
  if (BasicSettings) {
    layer->Name = BasicSettings->GUID();
    layer->Caption = BasicSettings->DisplayName();
  }
  layer->CodePage = 65001;
  FTatukLayer = layer;
}

void TEGISLoaderQuery::CreateShapesOnLayer() {
  TGISLayerVector& layer = *FTatukLayer;
  TGClass_FieldDefs* defs = FTable->TableStructure()->FieldDefs();
  qint32 wkt = WKTField.isEmpty() ? -1 : defs->FindFieldIndex(WKTField);
  if (wkt < 0) wkt = defs->FindFieldIndex(QStringLiteral("GEOWKT"));
  if (wkt < 0)
    for (int i = 0; i < defs->Count(); ++i)
      if (defs->Field(i)->Field_Name().section(u'.', 1).compare(QStringLiteral("GEOWKT"), Qt::CaseInsensitive) == 0) {
        wkt = i;
        break;
      }
  FHasWKTGeometry = wkt >= 0;
  const bool hasEPSG = !EPSGField.isEmpty() && defs->FindFieldIndex(EPSGField) >= 0;
  TEGISFormatConverter converter;
  converter.CreateStructureFromTable(*FTable, layer);
  const bool toMapSystem = UseEPSGRecordValues && MapEPSGCode > 0 && hasEPSG;
  if (toMapSystem)
    converter.OnShapeTransformCoordinate = [&converter, this](double& x, double& y, qint32 code) {
      converter.CoordConvert2D(code, MapEPSGCode, x, y, x, y);
    };
  // The row's values into the new shape, by field name; values the field refuses are left
  // out and named in the error description.
  const int invid = defs->FindTableFieldIndex(INVIDField);
  converter.OnShapeAdded = [&](TGClass_Record* rec, TGISShape& shape) {
    for (int i = 0; i < defs->Count(); ++i) {
      const QString name = defs->Field(i)->Field_Name();
      if (name.contains(QStringLiteral("GEOWKT"), Qt::CaseInsensitive)) continue;
      const QString text = rec->GetValue(i);
      if (!TrySetShapeFieldText(layer, shape, name, text))
        FErrorDescription += QStringLiteral("\r\n") +
                             ResStrFmt(kAttributeRefused, {invid >= 0 ? rec->GetValue(invid) : QString(), name, name, text});
    }
  };
  if (FHasWKTGeometry) {
    converter.AddObjectsToLayer(*FTable, layer, wkt, hasEPSG ? EPSGField : QString(), INVIDField, MapEPSGCode);
  } else {
    converter.AddPointsToLayer(*FTable, layer, XField, YField, hasEPSG ? EPSGField : QString(), INVIDField);
    // Points converted row by row stand in the map's system, whatever code the layer was
    // given: the layer's system names the system its coordinates are in (the rectangle of a
    // selection and the web export convert by it).
    layer.EPSG = 0;  // the unknown system
    if (toMapSystem)
      layer.EPSG = MapEPSGCode;
    else if (LayerEPSGCode != 0)
      layer.EPSG = LayerEPSGCode;
  }
  TGIS_Extent e{0, 0, 0, 0};
  bool first = true;
  for (const TGISShape& s : layer.Shapes) {
    e = first ? s.Extent
              : TGIS_Extent{std::min(e.XMin, s.Extent.XMin), std::min(e.YMin, s.Extent.YMin),
                            std::max(e.XMax, s.Extent.XMax), std::max(e.YMax, s.Extent.YMax)};
    first = false;
  }
  layer.Extent = e;
}

void TEGISLoaderQuery::Execute() {
  FCacheHit = false;
  FTatukLayer.reset();
  bool prepared = true;
  try {
    DoPrepareQuery();
  } catch (const std::exception& e) {
    prepared = false;
    FErrorDescription = ResStrFmt(QX_GISLayerNotCreated, {BasicSettings ? BasicSettings->DisplayName() : QString()}) +
                        QStringLiteral("\r\n\r\n") + ErrorLines(e);
  }
  const QString error = FErrorDescription;
  if (FCacheLayer) {
    FCacheHit = true;
    FTatukLayer = std::shared_ptr<TGISLayerVector>(FCacheLayer.release());
    if (!WasLoaded) AddInitialLayerStyle(FQuery.get(), *FTatukLayer);
    if (BasicSettings) {
      FTatukLayer->Name = BasicSettings->GUID();
      FTatukLayer->Caption = BasicSettings->DisplayName();
    }
  } else {
    PrepareNewLayer();
    FErrorDescription = error;
    if (prepared) {
      try {
        CreateShapesOnLayer();
      } catch (const std::exception& e) {
        // The layer stays empty; the build still reports, with the reason.
        FErrorDescription = ResStrFmt(QX_GISLayerNotCreated, {FTatukLayer->Caption}) + QStringLiteral("\r\n\r\n") +
                            ErrorLines(e);
      }
    }
  }
  // Rows placed in the map's system, or a layer from the cache, stand in another system than
  // the code the layer's settings name: the settings keep their code.
  if (FTatukLayer && LayerEPSGCode != 0 && FTatukLayer->EPSG != 0 && FTatukLayer->EPSG != LayerEPSGCode &&
      FTatukLayer->SourceEPSG == 0)
    FTatukLayer->SourceEPSG = LayerEPSGCode;
  if (FGISView && FTatukLayer && !FGISView->Get(FTatukLayer->Name)) FGISView->Add(FTatukLayer);
  if (OnLoaded) OnLoaded(this);
}
