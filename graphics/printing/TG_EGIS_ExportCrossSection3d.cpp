/*
 * Converts the closed polylines drawn on cross-section graphics into polygons in world
 * coordinates, flat or in three dimensions, for preview and saving. The section lines and their
 * documents come either from SetSectionSources or from adapters that MapPreview_InitByLayer builds
 * around a map layer. Execute walks the lines, opens the graphic of each, passes its polygons to
 * ExportPolygon and releases the graphic again. The result is kept in FSectionPolygons, so
 * SaveData writes nothing and DrawPreview shows a blank area until Execute has run.
 */
#include "graphics/printing/TG_EGIS_ExportCrossSection3d.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/printing/TG_SectionExportSources.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/sections/TG_Section.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 kMsgFileMissing = 3692;
constexpr quint16 kMsgShapeFilter = 5756;
constexpr quint16 kMsgDXFFilter = 1613;
const QString kPolygonsLayer = QStringLiteral("Polygons");

// A polygon whose outline sign fills it with a brush pattern (a raster fill).
bool IsRasterFilled(TGClass_DrawPolyLine* AElement) {
  const TGClass_SignOutLine* so = AElement->SignOutLine();
  const TGClass_GraphicSign* sign = so ? so->Sign() : nullptr;
  if (!sign || !sign->SignDefs()) return false;
  // A brush sign with index 0 does not count as a raster, so its polygon is exported even when
  // raster polygons are ignored.
  return sign->SignDefs()->SignType() == FTQL_Brush && sign->SignDefs()->MainSign1()->Index() != 0;
}

// Chooses which world coordinate feeds an axis of the flat output; a source other than useY and
// useZ gives X.
double Pick(TValueToUse ASource, double X, double Y, double Z) {
  switch (ASource) {
    case useY:
      return Y;
    case useZ:
      return Z;
    default:
      return X;
  }
}

}  // namespace

QString TGClass_EGIS_ExportOption2D3D::GetUserClassName() { return ResStr(QX_ExportOption2D3D); }

// Defaulted here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
TGClass_EGIS_ExportCrossSection3d::~TGClass_EGIS_ExportCrossSection3d() = default;

QString TGClass_EGIS_ExportCrossSection3d::GetUserClassName() { return ResStr(QX_ExportCrossSection); }

void TGClass_EGIS_ExportCrossSection3d::SetSectionSources(IQuarloSectionLineLayer* ALines,
                                                          IQuarloSectionDocuments* ADocuments) {
  // Kept as plain pointers, so the caller's objects must outlive their use here. The flag makes
  // these sources win over later MapPreview_InitByLayer calls, even when null was passed.
  FSectionLineLayer = ALines;
  FDocuments = ADocuments;
  FOtherSources = true;
}

void TGClass_EGIS_ExportCrossSection3d::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ASourceLayer);
  FCounter_Poly = 0;
  if (FOtherSources || !ASourceLayer) return;
  FMapLines = std::make_unique<TMapSectionLineLayer>(ASourceLayer);
  FMapDocuments = std::make_unique<TDatabaseSectionDocuments>(ParentMap() ? ParentMap()->Database() : nullptr);
  // Both pointers must follow the new adapters at once, because the assignments above have freed
  // the previous ones.
  FSectionLineLayer = FMapLines.get();
  FDocuments = FMapDocuments.get();
}

void TGClass_EGIS_ExportCrossSection3d::MapPreview_UpdateSources() {
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

// The text appears only in selected-only mode, when there is no line layer or none of its shapes
// is selected; otherwise the hint is empty.
QString TGClass_EGIS_ExportCrossSection3d::CanExecuteHint() {
  if (ExportOption() != teo_ExportSelected) return {};
  if (FSectionLineLayer)
    for (qint32 i = 0; i < FSectionLineLayer->ShapeCount(); ++i)
      if (FSectionLineLayer->ShapeIsSelected(i)) return {};
  return ResStr(QX_ExportCrossSectionNoLine);
}

QString TGClass_EGIS_ExportCrossSection3d::GetSaveDataDescription() {
  return ResStr(QX_ExportCrossSectionSave) + QStringLiteral("...");
}

void TGClass_EGIS_ExportCrossSection3d::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  const QString caption = FSectionLineLayer ? FSectionLineLayer->Caption() : QString();
  // A caption "Lines.shp" suggests "Lines_polygons" for both formats; without a line layer the
  // name is just "_polygons".
  const QString name = QFileInfo(caption).completeBaseName() + QStringLiteral("_polygons");
  AList.append(std::make_shared<TFileSuggestion>(name, ResStr(kMsgShapeFilter)));
  AList.append(std::make_shared<TFileSuggestion>(name, ResStr(kMsgDXFFilter)));
}

void TGClass_EGIS_ExportCrossSection3d::SaveData(const QString& AFileName) {
  if (FSectionPolygons) FSectionPolygons->SaveTo(AFileName);
}

void TGClass_EGIS_ExportCrossSection3d::ExportPolygon(TGClass_DrawPolyLine* AElement, TGClass_Section* ASection) {
  const TGClass_EGIS_ExportOption2D3D* o = ExportOption2D3D();
  const bool is3D = o->Dimension() == ed_3D;
  QList<TSectionPolygonPoint> points;
  // Every converted point is kept (the ring is closed by the layer).
  const TGClass_PolyPoints* pts = AElement->PolyPoints();
  for (qint32 k = 0; pts && k < pts->PointCount(); ++k) {
    double nx, ny, nz;
    // A point that the section cannot convert is left out, and the ring goes on with the next one.
    if (!ASection->CalcWorldVertex(pts->PointAt(k)->X(), pts->PointAt(k)->Y(), nx, ny, nz)) continue;
    // In 3D the height changes sign and the factors and sources are not applied. In 2D they are:
    // with sources X and Z and factors 1 and -1, the vertex (100, 200, 12) becomes (100, -12).
    if (is3D)
      points.append({nx, ny, -nz});
    else
      points.append({o->FactorX() * Pick(o->SourceX(), nx, ny, nz), o->FactorY() * Pick(o->SourceY(), nx, ny, nz), 0});
  }
  qint32 layer = 0;
  const QString layerName = AElement->GetLayerName(layer);
  const QString elementName = AElement->GetBasic() ? AElement->GetBasic()->ElementName() : QString();
  // Only polygons that the layer accepts are counted.
  if (FSectionPolygons->AddPolygon(points, layerName, elementName)) ++FCounter_Poly;
}

void TGClass_EGIS_ExportCrossSection3d::Execute() {
  const bool is3D = ExportOption2D3D()->Dimension() == ed_3D;
  // The new layer replaces the last result before the sources are tested, so a run without sources
  // leaves an empty layer rather than old polygons.
  FSectionPolygons = std::make_unique<TSectionPolygonLayer>(kPolygonsLayer, FSectionLineLayer ? FSectionLineLayer->EPSG() : 0, is3D);
  FCounter_Poly = FCounter_Line = 0;
  if (!FSectionLineLayer || !FDocuments) return;
  for (qint32 i = 0; i < FSectionLineLayer->ShapeCount(); ++i) {
    if (ExportOption() == teo_ExportSelected && !FSectionLineLayer->ShapeIsSelected(i)) continue;
    const qint32 id = FSectionLineLayer->ShapeDocumentID(i);
    QString fileName;
    if (!FDocuments->PrepareSectionFile(id, fileName)) continue;
    // An empty name passes without a test, while a named file that does not exist ends the whole
    // export. The throw comes before this line's graphic is prepared, so none is left to release.
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName))
      throw EQuarloError::CreateResFmt(kMsgFileMissing, {fileName});
    TGClass_Graphic* graphic = FDocuments->PrepareSectionGraphic(id);
    TGClass_Section* section = graphic ? graphic->GetMasterCross() : nullptr;
    if (section && graphic->GetGraphicObjects()) {
      section->CalcSectionPointsDistance();
      TGClass_GraphicObjects* elements = graphic->GetGraphicObjects();
      for (qint32 k = 0; k < elements->ElementCount(); ++k) {
        auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(elements->Element(k));
        if (!poly) continue;
        // Tested before the closed/open choice, so an ignored raster element appears in neither
        // counter.
        if (IgnoreRasterPolygons() && IsRasterFilled(poly)) continue;
        if (poly->IsClosed())
          ExportPolygon(poly, section);
        else
          ++FCounter_Line;
      }
    }
    // Pairs with PrepareSectionGraphic, also when that gave no graphic or the graphic has no
    // section.
    FDocuments->UnPrepareSectionGraphic(id);
  }
  // Runs after all lines are collected, so that polygons from different sections are compared too.
  // If it leaves 8 of 10 polygons, the counter drops to 8; it is never raised.
  if (!is3D && SplitMode() == psm_Difference) FSectionPolygons->RemoveOverlappings();
  FCounter_Poly = std::min(FCounter_Poly, FSectionPolygons->Count());
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

void TGClass_EGIS_ExportCrossSection3d::DrawPreview(QPainter& APainter, const QRect& ARect) const {
  APainter.fillRect(ARect, Qt::white);
  if (!FSectionPolygons || FSectionPolygons->Count() == 0) return;
  // The shapes in the plane of the picture (world units, y up), with their depth: the
  // oblique view moves a point by half its northing along 30 degrees.
  const bool oblique = FSectionPolygons->Is3D();
  constexpr double kReceding = 0.5, kCos = 0.8660254037844386, kSin = 0.5;
  // Order remembers the position in the layer, so that a polygon keeps its fill colour after the
  // depth sort.
  struct TFlat {
    QList<QPolygonF> Rings;
    double Depth = 0;
    int Order = 0;
  };
  QList<TFlat> flats;
  // Bounds of all flattened rings. The scale depends on them, so every shape is collected before
  // the first one is painted.
  QRectF e;
  const QList<TSectionPolygonShape> shapes = FSectionPolygons->Shapes();
  for (int k = 0; k < shapes.size(); ++k) {
    const TSectionPolygonShape& s = shapes[k];
    TFlat flat;
    flat.Order = k;
    double northSum = 0;
    qsizetype points = 0;
    for (int r = 0; r < s.Rings.size(); ++r) {
      QPolygonF ring;
      for (int i = 0; i < s.Rings[r].size(); ++i) {
        const QPointF p = s.Rings[r][i];
        if (!oblique) {
          ring << p;
          continue;
        }
        // A missing elevation counts as 0.
        const double z = r < s.RingElevations.size() && i < s.RingElevations[r].size() ? s.RingElevations[r][i] : 0;
        // The point (100, 40) at elevation -10 lands at x = 100 + 0.5 * 40 * 0.866 = 117.32 and y
        // = -10 + 0.5 * 40 * 0.5 = 0.
        ring << QPointF(p.x() + kReceding * p.y() * kCos, z + kReceding * p.y() * kSin);
        northSum += p.y();
        ++points;
      }
      e = e.isNull() ? ring.boundingRect() : e.united(ring.boundingRect());
      flat.Rings << ring;
    }
    // The mean northing over the points of all rings. Flat shapes count no points and get 0, but
    // they are not sorted either.
    flat.Depth = points ? northSum / double(points) : 0;
    flats << flat;
  }
  // Farther (more northern) polygons first, so that the nearer ones lie over them.
  if (oblique)
    std::stable_sort(flats.begin(), flats.end(), [](const TFlat& A, const TFlat& B) { return A.Depth > B.Depth; });
  // The lower bound avoids a division by zero when all points share one x or y; the other
  // direction then sets the scale.
  const double w = std::max(e.width(), 1e-9), h = std::max(e.height(), 1e-9);
  // A world extent of 200 x 100 in a 400 x 400 area gives min(2, 4) * 0.95 = 1.9, which leaves a
  // small margin.
  const double scale = std::min(ARect.width() / w, ARect.height() / h) * 0.95;
  const QPointF centre = ARect.center();
  // Centres the extent in the area and flips y, which grows upwards in the world and downwards in
  // the picture.
  auto map = [&](const QPointF& p) {
    return QPointF(centre.x() + (p.x() - e.center().x()) * scale, centre.y() - (p.y() - e.center().y()) * scale);
  };
  static const QColor fills[] = {QColor(0xE0, 0xC0, 0x80), QColor(0x90, 0xC0, 0xE0), QColor(0xB0, 0xE0, 0x90),
                                 QColor(0xE0, 0xA0, 0xA0)};
  APainter.setRenderHint(QPainter::Antialiasing);
  for (const TFlat& flat : flats) {
    QPainterPath path;
    // With the odd-even rule, a ring inside another one shows as a hole.
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& ring : flat.Rings) {
      QPolygonF mapped;
      for (const QPointF& p : ring) mapped << map(p);
      path.addPolygon(mapped);
      path.closeSubpath();
    }
    APainter.setPen(QPen(Qt::black, 1));
    APainter.setBrush(fills[flat.Order % 4]);
    APainter.drawPath(path);
  }
}
