/*
 * Turns the section lines of referenced documents into one vector layer of a map. A build walks
 * the references, takes each document's lines either from the copies kept on the reference or from
 * the freshly prepared graphic, and passes them to AddSectionLine, which appends shapes to the kit
 * layer. The document's time stamp decides between the two sources. Problems collect in the error
 * stack, and LayerLoaded closes the build. The document number stored in each shape later links a
 * selected line back to its document.
 */
#include "gis/layers/TG_EGIS_LayerCrossSection.h"

#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISFormatConverter.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"

namespace {
// EQuarloError brings its text as a QString; the text of other exceptions is a byte string and is
// decoded in the local 8-bit encoding.
QString ReasonOf(const std::exception& e) {
  const auto* q = dynamic_cast<const EQuarloError*>(&e);
  return q ? q->Message() : QString::fromLocal8Bit(e.what());
}
}  // namespace

QList<TGClass_SectionPoints*> TGClass_EGIS_BufferedSectionPoints::Lines() const {
  return ItemsOf<TGClass_SectionPoints>(this).ToList();
}

QList<TGClass_CrossSectionRef*> TGClass_CrossSectionRefs::Refs() const {
  return ItemsOf<TGClass_CrossSectionRef>(this).ToList();
}

// Numbers are not checked for duplicates: adding one document twice gives two references, and a
// build then draws its lines twice.
TGClass_CrossSectionRef* TGClass_CrossSectionRefs::AddRef(quint32 AADCID) {
  TGClass_CrossSectionRef* ref = AddItemOf<TGClass_CrossSectionRef>(this);
  ref->SetADCID(AADCID);
  return ref;
}

void TGClass_EGIS_LayerCrossSection::AfterInitClass() {
  TGClass_EGIS_LayerElementarVector::AfterInitClass();
  LayerBasic()->SetLayerType(lt_QuarloQGF);
  // An empty method collection gives nullptr here and leaves both hotlink fields at -1. A method
  // already chosen, that is any value other than -1, is kept.
  if (TGClass_EGIS_ObjectMethod* first = SingleObjectMethods()->MethodAt(0); first && FCurrentHotlinkMethodID == -1) {
    FCurrentHotlinkMethodID = first->MethodID();
    FCurrentHotlinkCursorID = first->GetCursorID();
  }
}

void TGClass_EGIS_LayerCrossSection::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  auto* info = QuarloDynCast<TGClass_DocumentLinksChangeInfo>(ChangeInfo);
  if (!info || !info->GetADCIDMap()) return;
  for (TGClass_CrossSectionRef* ref : CrossSectionRefs()->Refs()) {
    // Each reference is looked up once by its current number, so an exchange such as 5 to 7 and 7
    // to 5 comes out right. A missing or non-numeric entry leaves the reference as it was.
    const QString mapped = info->GetADCIDMap()->GetValue(QString::number(ref->ADCID()));
    bool ok = false;
    const quint32 id = mapped.toUInt(&ok);
    if (!mapped.isEmpty() && ok) ref->SetADCID(id);
  }
}

void TGClass_EGIS_LayerCrossSection::GetLayerParamsFromGIS() {
  TGClass_EGIS_LayerElementarVector::GetLayerParamsFromGIS();
  // EPSGCode is unsigned, so a negative code is raised to 0 first; -1 would otherwise turn into
  // 4294967295. The value 0 makes DoBuildLayer fall back to the map's code.
  if (TatukLayer()) SetEPSGCode(quint32(qMax(0, TatukLayer()->StoredEPSG())));
}

void TGClass_EGIS_LayerCrossSection::ShapeSelectionChanged(TGISShape& AShape) {
  TGISLayerVector* layer = AsVectorLayer();
  // Without a vector layer or the field the index stays -1 and the identifier is empty. A shape
  // with too few values also gives an empty text, because value() tolerates an index past the end.
  const qint32 field = layer ? layer->FieldIndex(QStringLiteral("ADC_ID")) : -1;
  const QString id = field >= 0 ? AShape.Values.value(field).toString() : QString();
  SetObjectIDSelected(id, AShape.IsSelected);
}

void TGClass_EGIS_LayerCrossSection::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  const TGISLayerVector* layer = AsVectorLayer();
  if (!layer) return;
  TGISLayerVector copy = *layer;
  // Runs from the last field to the first, so a removal does not shift the indexes still to be
  // visited. Shape values are matched to fields by position, so both lists must lose the same
  // index; a shape with a shorter value list is left alone.
  for (qsizetype i = copy.Fields.size() - 1; i >= 0; --i) {
    if (!copy.Fields[i].Name.contains(QStringLiteral("ADC_ID"))) continue;
    copy.Fields.removeAt(i);
    for (TGISShape& s : copy.Shapes)
      if (i < s.Values.size()) s.Values.removeAt(i);
  }
  QString path = ATempFileName;
  ExportLayerToFile(copy, GISExportJSON, path, 0);
}

TGClass_CrossSectionRef* TGClass_EGIS_LayerCrossSection::AddDocReference(const TGClass_DocumentItem& ADoc) {
  return CrossSectionRefs()->AddRef(quint32(ADoc.ADC_ID()));
}

// Needs an owning map, and for a usable line also the kit layer; otherwise it returns silently.
// The first line with a code fixes the system of a layer that has none: with the layer at 0, a
// line in 4326 sets 4326, and a later line in another non-zero code is refused with an error. A
// line with code 0 is accepted into any system.
void TGClass_EGIS_LayerCrossSection::AddSectionLine(const TGClass_SectionPoints& APoints, qint32 AADCID,
                                                    const QString& AADCName, qint32 AEPSG) {
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  if (!map) return;
  TGISLayerVector* layer = AsVectorLayer();
  if (APoints.Count() > 1) {
    if (!layer) return;
    if (AEPSG != 0 && layer->EPSG != 0 && AEPSG != layer->EPSG) {
      ErrorStack().append(ResStr(QX_CrossSectionSeveralSystems));
      return;
    }
    TGISShape shape;
    shape.ShapeType = TGISShapeType::Arc;
    QVector<QPointF> part;
    for (qsizetype i = 0; i < APoints.Count(); ++i) part.append(QPointF(APoints.Point(i)->XCoord(), APoints.Point(i)->YCoord()));
    shape.Parts.append(part);
    // The order must match the fields set up in DoBuildLayer: "ADC_ID" first, then "Name".
    shape.Values = {QVariant(qint64(AADCID)), QVariant(AADCName)};
    // Numbers continue from the last shape, so they rise from 1 as long as shapes are only
    // appended.
    shape.Uid = layer->Shapes.isEmpty() ? 1 : layer->Shapes.last().Uid + 1;
    shape.Extent = GISShapeExtent(shape);
    layer->Shapes.append(std::move(shape));
    if (AEPSG != 0 && layer->EPSG == 0) layer->EPSG = AEPSG;
    return;
  }
  // With a single reference a missing line leaves nothing to show, so it counts as a load error.
  // With several, the map just gets a message naming the document and the other lines still make
  // up the layer.
  if (CrossSectionRefs()->ItemCount() < 2)
    ErrorStack().append(ResStr(QX_CrossSectionNoLine));
  else if (map->OnMapMessage)
    map->OnMapMessage(AADCName + QStringLiteral(": ") + ResStr(QX_CrossSectionNoLine));
}

// Every way out of this method has to pass through LayerLoaded, the early returns included, or the
// caller waits for a report that does not come. Failures that end in continue cost one reference;
// those that end in return stop the whole build but keep the lines added so far.
void TGClass_EGIS_LayerCrossSection::DoBuildLayer(TEGIS_LoadMode) {
  ErrorStack().clear();  // a new build starts without the errors of the last one
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = GUID();
  layer->Caption = DisplayName();
  // The layer's own code comes first, then the map's. If both are 0, the first line that has a
  // code decides in AddSectionLine.
  qint32 code = qint32(EPSGCode());
  if (code == 0)
    if (TGClass_EGIS_Map* map = EGISOwningMap(this); map && map->MapSettings()) code = qint32(map->MapSettings()->EPSGCode());
  layer->EPSG = code;
  layer->Fields = {{QStringLiteral("ADC_ID"), TGISFieldType::Number, 0, 0},
                   {QStringLiteral("Name"), TGISFieldType::String, 250, 0}};
  // Must come before the loop over the references, because AddSectionLine fetches its target
  // through AsVectorLayer.
  SetKitLayer(layer);
  if (TGISViewer* viewer = GISView(); viewer && !viewer->Get(layer->Name)) viewer->Add(layer);
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  TGClass_Database* database = map ? map->Database() : nullptr;
  for (TGClass_CrossSectionRef* ref : CrossSectionRefs()->Refs()) {
    // Without a database the lines are those last read.
    if (!database) {
      for (TGClass_SectionPoints* line : ref->BufferedSectionPoints()->Lines())
        AddSectionLine(*line, qint32(ref->ADCID()), QString(), qint32(ref->EPSG()));
      continue;
    }
    // A number the store does not hold is skipped, one that cannot be read is reported and
    // skipped.
    TQuarloPtr<TGClass_DocumentItem> doc;
    try {
      doc = database->DOCUMENTS_ReadDocumentItem(qint32(ref->ADCID()));
    } catch (const EQuarloError&) {
      ErrorStack().append(MsgLoadError());
      ErrorStack().append(ResStrFmt(2132, {qint32(ref->ADCID())}));
      continue;
    }
    if (!doc) continue;
    const QString name = doc->ADC_NAME();
    QString path;
    try {
      path = database->DOCUMENTS_ADCPrepareOLE(*doc, true);
    } catch (const std::exception& e) {
      ErrorStack().append(MsgLoadError());
      ErrorStack().append(ReasonOf(e));
      continue;
    }
    // An empty path is no error and the build goes on with the document; only a named file that
    // does not exist stops it.
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
      ErrorStack().append(MsgLoadError());
      ErrorStack().append(ResStrFmt(3692, {path}));
      LayerLoaded(this);
      return;
    }
    // Unchanged since the lines were last read (to the millisecond): the copies serve.
    const TDateTime changed = doc->GetLastDate(path);
    // Dates count in days, so the factor 86400000 gives whole milliseconds: 1.5 becomes 129600000.
    // Comparing rounded values keeps tiny floating-point differences from forcing a new read.
    if (qRound64(changed * 86400000.0) == qRound64(ref->CSTimeStamp() * 86400000.0)) {
      for (TGClass_SectionPoints* line : ref->BufferedSectionPoints()->Lines())
        AddSectionLine(*line, qint32(ref->ADCID()), name, qint32(ref->EPSG()));
      continue;
    }
    // Otherwise the lines of the graphic's main section and of its further sections.
    ref->BufferedSectionPoints()->Clear();
    try {
      database->DOCUMENTS_ADCPrepare(*doc, AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc);
    } catch (const std::exception& e) {
      ErrorStack().append(MsgLoadError());
      ErrorStack().append(ReasonOf(e));
      LayerLoaded(this);
      return;
    }
    if (auto* graphic = QuarloDynCast<TGClass_Graphic>(doc->PreparedDrawObject())) {
      // Copies each line to the reference before drawing it, so a line that AddSectionLine refuses
      // is still kept. AMain stops the further sections from overwriting the main section's code
      // on the reference.
      auto take = [&](TGClass_Section* ASection, bool AMain) {
        TGClass_SectionPoints* points = ASection ? ASection->SectionPoints() : nullptr;
        if (!points) return;
        ref->BufferedSectionPoints()->AddClassCopyToCollection(points);
        const qint32 epsg = ASection->SectionParams() ? ASection->SectionParams()->EPSG() : 0;
        if (AMain) ref->SetEPSG(quint32(epsg));
        AddSectionLine(*points, qint32(ref->ADCID()), name, epsg);
      };
      take(graphic->GetMasterCross(), true);
      if (TGClass_Sections* subs = graphic->GetSubSections())
        for (qsizetype i = 0; i < subs->Count(); ++i) take(subs->Section(i), false);
    }
    // Set only after the graphic was read, so a failed preparation leaves the old stamp and the
    // next build tries again. A document that is no graphic is stamped too, with no lines kept.
    ref->SetCSTimeStamp(changed);
  }
  // The flag is needed because the zero start value is not a real extent: merging shapes from 500
  // to 600 into it would give 0 to 600. A layer without shapes keeps the zeros.
  TGIS_Extent extent{0, 0, 0, 0};
  bool first = true;
  for (const TGISShape& s : layer->Shapes) {
    extent = first ? s.Extent
                   : TGIS_Extent{qMin(extent.XMin, s.Extent.XMin), qMin(extent.YMin, s.Extent.YMin),
                                 qMax(extent.XMax, s.Extent.XMax), qMax(extent.YMax, s.Extent.YMax)};
    first = false;
  }
  layer->Extent = extent;
  LayerLoaded(this);
}
