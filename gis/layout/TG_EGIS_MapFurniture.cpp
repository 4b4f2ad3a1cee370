/*
 * Builds the page elements that go with a map: a scale bar, a rotation point for the north arrow,
 * a legend, and the pictures that mini layouts lay over map objects. The legend takes two stages:
 * RebuildLegend reads a viewer's layers into entries and sample images, then GetElementList stacks
 * those entries from top to bottom on the page. For overlays, the helper's notices add or drop
 * objects in the manager, and a later placing pass gives these objects their pictures. That pass
 * needs the page and the map-to-page system which HandleOverlays stores, so objects may exist for
 * a while without a picture.
 */
#include "gis/layout/TG_EGIS_MapFurniture.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/kit/GISKit.h"
#include "gis/layout/EGIS_OverlayHelper.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// A child is new when it is neither present nor in the stored form being read.
bool ChildIsNew(const TG_Quarlo* AObject, int AIdent) {
  return AObject->GetChildObject(AIdent) == nullptr &&
         !(AObject->LoadedQuarlo() && AObject->LoadedQuarlo()->GetChildObject(AIdent));
}

// A picture element of PNG bytes at that place and size: the one the document makes when it
// offers that, else a picture element added to the list itself (nullptr without a list).
TGClass_DrawPicture* AddPngPicture(IQuarloGraphic* AGraphic, TG_Quarlo* AList, qint32 X, qint32 Y, qint32 W, qint32 H,
                                   qint32 ALayer, const QByteArray& APng) {
  TGClass_DrawPicture* picture = nullptr;
  if (auto* images = dynamic_cast<IQuarloGraphicImages*>(AGraphic))
    picture = QuarloDynCast<TGClass_DrawPicture>(images->OBJECTS_AddImage(AList, X, Y, W, H, ALayer, APng));
  if (picture || !AList) return picture;
  return TGClass_DrawPicture::AddPngPicture(AList, X, Y, W, H, ALayer, APng);
}
}  // namespace

// --- scale bar --------------------------------------------------------------------------

QString TGClass_ScaleBar::GetUserClassName() { return ResStr(1117); }
QString TGClass_ScaleBarText::GetUserClassName() { return ResStr(1118); }
QString TGClass_ScaleBarParams::GetUserClassName() { return ResStr(2494); }
QString TGClass_EGIS_MapScaleBar::GetUserClassName() { return ResStr(8144); }

void TGClass_ScaleBarParams::InitProperties() {
  TG_Quarlo::InitProperties();
  // Both answers are taken before InitDeclaredProperties runs and kept in fields, because
  // AfterInitClass needs them only later.
  FNewFirstBar = ChildIsNew(this, 3);
  FNewSecondBar = ChildIsNew(this, 4);
  InitDeclaredProperties();
}

// Gives the default colours only to bars that are new, so colours read from a stored form are not
// overwritten. The flags are cleared at the end, so a second call changes nothing.
void TGClass_ScaleBarParams::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (FNewFirstBar) {
    FirstBar()->SetSolidSingleColor(0x000000);
    FirstBar()->OutLine()->SetColor(0);
  }
  if (FNewSecondBar) {
    SecondBar()->SetSolidSingleColor(0xFFFFFF);
    SecondBar()->OutLine()->SetColor(0);
  }
  FNewFirstBar = FNewSecondBar = false;
}

void TGClass_ScaleBarParams::InitHelp() {
  FirstBar()->SetHelpClassID(10560);
  SecondBar()->SetHelpClassID(10561);
}

// Keeps the first non-zero digit of the number's text and turns every later digit into 0, so it
// cuts down rather than rounds: 75 gives 70, 347.5 gives 300 and 0.0789 gives 0.07. The loop stops
// at the first character that is neither digit nor point, so an exponent keeps its digits. A
// negative number stops it at the sign and comes back unchanged.
double RoundToLeadingDigit(double Value) {
  QString text = FloatToStrGeneralDot(Value);
  bool leading = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'.' && !c.isDigit()) break;
    if (!c.isDigit() || c == u'0') continue;
    if (leading) text[i] = u'0';
    leading = true;
  }
  double result = 0;
  return TryTextToFloat(text, result) ? result : Value;
}

// Hangs the four parameter groups directly under the scale bar's node, without a node for the
// parameter object between them.
void TGClass_EGIS_MapScaleBar::TreeViewUI_CreateChildNodes() {
  TGClass_ScaleBarParams* p = ScaleBarParams();
  for (TG_Quarlo* child : {static_cast<TG_Quarlo*>(p->ScaleBar()), static_cast<TG_Quarlo*>(p->ScaleBarText()),
                           static_cast<TG_Quarlo*>(p->FirstBar()), static_cast<TG_Quarlo*>(p->SecondBar())})
    TreeViewUI_AddChildClass(child);
}

// Finds the drawing interface through the parents and hands over to the overload below; without
// one, nothing is added.
void TGClass_EGIS_MapScaleBar::GetElementList(TG_Quarlo* AElementList, qint32 ALayer, double VEXMin, double VEXMax,
                                              qint32 AScreenMapWidth, qint32 AScreenScaleWidth,
                                              const QString& AMapUnits) {
  IQuarloGraphic* graphic = nullptr;
  if (!ParentSupports(graphic)) return;
  GetElementList(graphic, AElementList, ALayer, VEXMin, VEXMax, AScreenMapWidth, AScreenScaleWidth, AMapUnits);
}

void TGClass_EGIS_MapScaleBar::GetElementList(IQuarloGraphic* G, TG_Quarlo* List, qint32 ALayer, double VEXMin,
                                              double VEXMax, qint32 AScreenMapWidth, qint32 AScreenScaleWidth,
                                              const QString& AMapUnits) {
  // Without a map width or an extent width the bar's length cannot be computed.
  if (!G || AScreenMapWidth <= 0 || !(VEXMax > VEXMin)) return;
  TGClass_ScaleBarParams* p = ScaleBarParams();
  // u is the map distance covered by one pixel. With an extent of 1000, a map width of 500, a
  // wished bar width of 150 and 3 dividers: u = 2, L = 300, n = 4, L / n = 75 is cut to 70, T =
  // 280, and each bar is 140 / 4 = 35 wide.
  const double u = (VEXMax - VEXMin) / double(AScreenMapWidth);
  const double L = double(AScreenScaleWidth) * u;
  const qint32 n = p->ScaleBar()->Dividers() + 1;
  // The length of one bar is cut to a single digit, not the total, so each division stands for a
  // plain number. The bar therefore never gets longer than the requested width.
  const double T = RoundToLeadingDigit(L / n) * n;
  // Also ends the method when n is 0, since the product is then zero or not a number; the integer
  // division by n further down relies on this.
  if (!std::isfinite(T) || T <= 0) return;
  // The length is checked as a double first, because a value beyond the qint32 range must not
  // reach the conversion below.
  const double segments = std::round(T / u);
  if (!(segments < 1e9)) return;
  // The integer division drops the remainder, so all bars are equally wide and the drawn length n
  // * g can be up to n - 1 short of the exact one.
  const qint32 g = qint32(Round(T / u)) / n;
  const bool right = p->ScaleBar()->Alignment() == sba_Right;
  for (qint32 i = 0; i < n; ++i) {
    // Y1 and X1 fix one end only: with right alignment X1 is the right edge and the bars run
    // leftwards. For X1 = 400 and g = 35 they start at 365, 330, 295 and 260, so the first bar
    // colour is then the rightmost.
    const qint32 x = right ? X1() - (i + 1) * g : X1() + i * g;
    G->OBJECTS_AddRectangle(List, x, Y1(), g, ScaleBarHeight(), ALayer, i % 2 == 0 ? p->FirstBar() : p->SecondBar());
  }
  // The label is placed from n * g, the length really drawn, so it stays in the middle of the bars
  // even when a remainder was dropped.
  const qint32 labelX = right ? X1() - (n * g) / 2 : X1() + (n * g) / 2;
  G->OBJECTS_AddText(List, labelX, Y1() + ScaleBarHeight() + 5, ALayer, FloatToStrGeneral(T) + u' ' + AMapUnits, 6,
                     p->ScaleBarText()->Font());
}

// --- north arrow ------------------------------------------------------------------------

QString TGClass_EGIS_MapNorthArrow::GetUserClassName() { return ResStr(10095); }

// The user's point counts only for that rotation type; every other type turns about the centre of
// the given extent.
QPointF TGClass_EGIS_MapNorthArrow::GetRotationPoint(const TGIS_Extent& E) const {
  if (RotationType() == rpt_UserPoint) return {UserRotationPointX(), UserRotationPointY()};
  return {E.XMin + (E.XMax - E.XMin) / 2, E.YMin + (E.YMax - E.YMin) / 2};
}

// --- legend -----------------------------------------------------------------------------

QString TGClass_EGIS_MapLegend_LayerOptions::GetUserClassName() { return ResStr(10185); }
QString TGClass_EGIS_MapLegend_ItemOptions::GetUserClassName() { return ResStr(10186); }
QString TGClass_EGIS_MapLegend::GetUserClassName() { return ResStr(1335); }

void TGClass_EGIS_MapLegend_LayerOptions::InitProperties() {
  TG_Quarlo::InitProperties();
  // Newness has to be asked before InitDeclaredProperties, while the defaults can be set only
  // after it. Stored fonts and lines thus keep their own size and colour.
  const bool newFont = ChildIsNew(this, 2), newLine = ChildIsNew(this, 3);
  InitDeclaredProperties();
  if (newFont) Font()->SetFontSize(10);
  if (newLine) Line()->SetColor(0xEE0000);
}

void TGClass_EGIS_MapLegend_ItemOptions::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newFont = ChildIsNew(this, 1);
  InitDeclaredProperties();
  if (newFont) Font()->SetFontSize(8);
}

void TGClass_EGIS_MapLegend::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FCurrentLegend = nullptr;
}

// Keeps the legend without owning it, so it must live until GetElementList has run or another one
// is connected. Because SetImageSize empties the picture list, RebuildLegend has to run after this
// call for the legend to have pictures. With nullptr the rectangle is still stored and only the
// background is drawn later.
void TGClass_EGIS_MapLegend::ConnectCurrentLegend(TQuarloEGISLegend* ADynamicLegend, const QRect& ALegendRect) {
  FCurrentLegend = ADynamicLegend;
  FLegendRect = ALegendRect;
  if (!ADynamicLegend) return;
  // ImageSize counts hundredths of a centimetre, and DPI / 2.54 gives pixels per centimetre: 50 at
  // 96 DPI is 18.9, so the pictures become 19 pixels wide and high.
  const qint32 side = qint32(Round(ADynamicLegend->DPI / 2.54 * ItemOptions()->ImageSize() / 100.0));
  ADynamicLegend->SetImageSize(side, side);
}

TG_Quarlo* TGClass_EGIS_MapLegend::GetElementList(TG_Quarlo* AElementList, qint32 ALayer) {
  IQuarloGraphic* graphic = nullptr;
  if (!ParentSupports(graphic)) return nullptr;
  return GetElementList(graphic, AElementList, ALayer);
}

// Stacks the legend with y as the running top of the next element and returns the background. With
// Y = 100, a heading 12 high, a separator and two items of image size 50, the heading stands at
// 130, the line at 152, the items at 162 and 222, and the background ends at 302.
TG_Quarlo* TGClass_EGIS_MapLegend::GetElementList(IQuarloGraphic* G, TG_Quarlo* List, qint32 ALayer) {
  if (!G) return nullptr;
  const qint32 X = FLegendRect.left(), Y = FLegendRect.top(), W = FLegendRect.width(), H = FLegendRect.height();
  TGClass_EGIS_MapLegend_LayerOptions* lo = LayerOptions();
  TGClass_EGIS_MapLegend_ItemOptions* io = ItemOptions();
  const qint32 ls = lo->XShift(), is = io->XShift(), s = io->ImageSize();
  // The background is added before everything else so that it comes first in the list. Its height
  // is provisional until the contents have been laid out.
  TG_Quarlo* background = G->OBJECTS_AddRectangle(List, X, Y, W, H, ALayer, Background());
  qint32 y = Y + 10;
  // The height is asked from the finished element, since it depends on how the text came out;
  // anything that is no graphic element counts as 0.
  auto heightOf = [](TG_Quarlo* e) {
    auto* el = dynamic_cast<TGClass_GraphicElementar*>(e);
    return el ? el->GetBasic()->YWide() : 0;
  };
  // OBJECTS_AddLine is handed an outline while the options hold only a line, so a temporary
  // outline takes over the line's settings for all separators.
  auto separator = TGClass_OutLine::CreateRoot();
  separator->Line()->AssignClass(lo->Line());
  if (FCurrentLegend) {
    // Layers run from last to first but their items from first to last. li and ii stay the real
    // indexes, because GetLegendPicture looks the image up by them.
    for (qsizetype li = FCurrentLegend->Layers.size() - 1; li >= 0; --li) {
      const TLegendLayer& layer = FCurrentLegend->Layers.at(li);
      if (lo->ShowLayerNames()) {
        y += 20;
        TG_Quarlo* head = G->OBJECTS_AddTextClipped(List, ALayer, layer.DisplayName, lo->Font(), X + ls, y, W - 2 * ls - 8);
        y += (head ? heightOf(head) : 0) + 10;
      }
      if (lo->DrawSeparatorLine()) {
        G->OBJECTS_AddLine(List, X, y, W, 0, ALayer, separator.get());
        y += 10;
      }
      for (qsizetype ii = 0; ii < layer.LegendItems.size(); ++ii) {
        const QByteArray png = FCurrentLegend->GetLegendPicture(qint32(li), qint32(ii));
        // The page size s is independent of the image's pixel size. An item without an image
        // leaves its place empty, and its caption stays aligned with the others.
        if (!png.isEmpty()) AddPngPicture(G, List, X + is, y, s, s, ALayer, png);
        TG_Quarlo* caption = G->OBJECTS_AddTextClipped(List, ALayer, layer.LegendItems.at(ii).Caption, io->Font(),
                                                       X + is + s + 8, y, W - 2 * ls - s - 8);
        if (auto* el = dynamic_cast<TGClass_GraphicElementar*>(caption)) {
          // Centres the caption on its picture, which is possible only once its height is known:
          // with y = 162, s = 50 and a height of 12 it moves to 162 + 25 - 6 = 181.
          el->GetBasic()->SetYPos(y + s / 2 - el->GetBasic()->YWide() / 2);
        }
        y += s + 10;
      }
    }
  }
  y += 20;
  // The bottom follows the contents in both directions, so the background can end above or below
  // the connected rectangle.
  if (auto* el = dynamic_cast<TGClass_GraphicElementar*>(background)) el->ExtR.Bottom = y;
  return background;
}

// Images drawn at the old size are dropped, but Layers keeps its entries and their indexes. Until
// RebuildLegend runs again, GetLegendPicture returns empty bytes for them.
void TQuarloEGISLegend::SetImageSize(qint32 AWidth, qint32 AHeight) {
  FImageWidth = AWidth;
  FImageHeight = AHeight;
  ImageList.clear();
}

namespace {
// One "[...]" section of a layer's parameter list as key/value pairs (keys without case).
using TSection = QList<QPair<QString, QString>>;

// Splits the parameter text at its "[" lines; the section names themselves are not kept. Entries
// before the first header form a section of their own. Only the first "=" separates, so
// "Legend=a=b" has the value "a=b", and lines without a key are skipped.
QList<TSection> ParamSections(const TGISLayerParams& P) {
  QList<TSection> sections;
  for (const QString& raw : P.SaveToStrings().split(QStringLiteral("\r\n"))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u'[')) {
      sections.append(TSection());
      continue;
    }
    if (sections.isEmpty()) sections.append(TSection());
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0) sections.last().append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
  }
  return sections;
}

// The first entry with the key wins. A key present with an empty value returns that empty value,
// not the default.
QString SectionValue(const TSection& S, const QString& Key, const QString& Default = QString()) {
  for (const auto& [k, v] : S)
    if (k.compare(Key, Qt::CaseInsensitive) == 0) return v;
  return Default;
}

// A missing or unreadable number becomes 0, which OutOfScale takes as "no limit".
double SectionReal(const TSection& S, const QString& Key) {
  double v = 0;
  return TryTextToFloat(SectionValue(S, Key), v) ? v : 0;
}

// Outside the section's scale range: a non-zero MinScale above the scale, or a non-zero
// MaxScale below it.
bool OutOfScale(const TSection& S, double Scale) {
  // Both limits are inclusive: with MinScale 0.001 and MaxScale 0.01, a scale of 0.01 is still
  // inside and 0.02 is outside.
  const double mn = SectionReal(S, QStringLiteral("MinScale")), mx = SectionReal(S, QStringLiteral("MaxScale"));
  return (mn != 0 && mn > Scale) || (mx != 0 && mx < Scale);
}

// A multipoint counts as a point, so such layers also get a marker sample.
bool LayerHas(const TGISLayerVector& L, TGISShapeType T) {
  for (const TGISShape& s : L.Shapes)
    if (s.ShapeType == T || (T == TGISShapeType::Point && s.ShapeType == TGISShapeType::MultiPoint)) return true;
  return false;
}
}  // namespace

// Turns each layer's parameter sections into legend items. The old result is dropped first, so a
// viewer without layers leaves an empty legend. Items refer to images by their index in ImageList;
// the two lists must therefore be filled and cleared together. SetImageSize has to come first, as
// vector samples are drawn only at a known size.
void TQuarloEGISLegend::RebuildLegend(const TGISViewer& V) {
  ImageList.clear();
  Layers.clear();
  if (V.Items().isEmpty()) return;
  FScale = V.Scale();
  const TGIS_Extent E = V.VisibleExtent();
  const double cx = E.XMin + (E.XMax - E.XMin) / 2, cy = E.YMin + (E.YMax - E.YMin) / 2;
  // A quarter of the extent to each side of the centre makes the sample fill the middle half: in
  // an extent from 0 to 100 it reaches from 25 to 75.
  const double rx = (E.XMax - E.XMin) / 4, ry = (E.YMax - E.YMin) / 4;
  auto addPicture = [&](const QImage& img) {
    ImageList.append(img);
    return qint32(ImageList.size() - 1);
  };
  // Draws one sample by rendering a temporary viewer that holds a single layer with the section's
  // settings and one shape. Rendering through the map's own renderer makes the sample look like
  // the layer does. Without an image size it returns -1, which GetLegendPicture answers with empty
  // bytes.
  auto vectorSample = [&](const TSection& S, TGISShapeType T) -> qint32 {
    if (FImageWidth <= 0 || FImageHeight <= 0) return -1;
    TGISViewer snapshot;
    snapshot.SetEPSG(V.EPSG());
    auto layer = std::make_shared<TGISLayerVector>();
    layer->Name = QStringLiteral("snapshot");
    TGISLayerParams params;
    for (const auto& [k, v] : S) params.SetValue(k, v);
    params.ApplyTo(layer->Look);
    TGISShape shape;
    shape.Uid = 1;
    shape.ShapeType = T;
    const QPointF lowerLeft(cx - rx, cy - ry), upperRight(cx + rx, cy + ry);
    // A line becomes the rising diagonal. An area becomes a triangle whose first corner is
    // repeated to close it: (25,25), (75,25), (75,75), (25,25) for an extent from 0 to 100.
    if (T == TGISShapeType::Point) shape.Parts = {{QPointF(cx, cy)}};
    else if (T == TGISShapeType::Arc) shape.Parts = {{lowerLeft, upperRight}};
    else shape.Parts = {{lowerLeft, QPointF(upperRight.x(), lowerLeft.y()), upperRight, lowerLeft}};
    // The border is a polygon around the whole extent in the same layer, so it is drawn with the
    // section's own settings too.
    if (Options & LegendOption(lo_ImageBorders)) {
      TGISShape border;
      border.Uid = 2;
      border.ShapeType = TGISShapeType::Polygon;
      border.Parts = {{QPointF(E.XMin, E.YMin), QPointF(E.XMax, E.YMin), QPointF(E.XMax, E.YMax),
                       QPointF(E.XMin, E.YMax), QPointF(E.XMin, E.YMin)}};
      layer->Shapes.append(border);
    }
    layer->Shapes.append(shape);
    layer->Extent = E;
    snapshot.Add(layer);
    snapshot.SetViewSize(FImageWidth, FImageHeight, DPI);
    snapshot.SetVisibleExtent(E);
    snapshot.Lock();
    return addPicture(TGISRenderer::RenderExtent(snapshot, QSize(FImageWidth, FImageHeight)));
  };
  const TImageFromColorValues colors;
  for (const auto& kit : V.Items()) {
    QList<TSection> sections = ParamSections(kit->Params);
    // Only the first section can hide the whole layer; the same entry in a later section has no
    // effect.
    if (!sections.isEmpty() && SectionValue(sections.first(), QStringLiteral("HideFromLegend")) == u"1") continue;
    if ((Options & LegendOption(lo_IgnoreInactiveLayers)) && !kit->Active) continue;
    TLegendLayer entry{kit->Caption, kit->Active, !kit->Collapsed, {}, kit->Name};
    const auto* vec = kit->IsVector() ? static_cast<const TGISLayerVector*>(kit.get()) : nullptr;
    for (const TSection& S : sections) {
      // Sections outside the current scale give no items, so the legend has to be rebuilt when the
      // scale changes.
      if (OutOfScale(S, FScale)) continue;
      const QString caption = SectionValue(S, QStringLiteral("Legend"));
      if (vec && (Options & LegendOption(lo_VectorLayers))) {
        const struct {
          TGISShapeType Type;
          const char* Key;
        } kinds[] = {{TGISShapeType::Point, "Marker.ShowLegend"},
                     {TGISShapeType::Arc, "Line.ShowLegend"},
                     {TGISShapeType::Polygon, "Area.ShowLegend"}};
        // A section can give up to three items with the same caption, one for each kind of shape
        // the layer really holds. A missing key counts as "1", and only the exact value "0" hides
        // a kind.
        for (const auto& k : kinds)
          if (LayerHas(*vec, k.Type) && SectionValue(S, QLatin1String(k.Key), QStringLiteral("1")) != u"0")
            entry.LegendItems.append({caption, vectorSample(S, k.Type)});
      }
      if (!vec && (Options & LegendOption(lo_PixelLayers))) {
        for (const QString& zone : SectionValue(S, QStringLiteral("AltitudeMapZones")).split(u'|')) {
          // A zone must have exactly four comma-separated parts, of which the third is the colour
          // and the fourth the caption. A caption containing a comma is therefore skipped, as is
          // the single empty text that splitting a missing entry yields.
          if (zone.count(u',') != 3) continue;
          const QStringList f = zone.split(u',');
          const TColorValuesResult c = colors.GetColorFrom(f.at(2).trimmed());
          if (!c.Successful) continue;
          // At least one pixel each way, because an image of size 0 would be null. Unlike vector
          // samples, a colour zone gets its image even before a size was set.
          QImage img(qMax(FImageWidth, 1), qMax(FImageHeight, 1), QImage::Format_ARGB32_Premultiplied);
          img.fill(QColor(c.Red, c.Green, c.Blue, c.Alpha));
          entry.LegendItems.append({f.at(3), addPicture(img)});
        }
      }
    }
    Layers.append(entry);
  }
  // Filtering comes last, when all items are known. The layers that remain move up, but their
  // image indexes stay valid because ImageList is untouched.
  if (Options & LegendOption(lo_IgnoreLayerWithoutItems))
    Layers.removeIf([](const TLegendLayer& l) { return l.LegendItems.isEmpty(); });
}

// Returns the item's image as PNG bytes. With no images at all the answer is empty before the
// indexes are even checked; otherwise an index out of range raises an error. An item without an
// image also gives empty bytes.
QByteArray TQuarloEGISLegend::GetLegendPicture(qint32 ALayerIndex, qint32 AItemIndex) const {
  if (ImageList.isEmpty()) return {};
  if (ALayerIndex < 0 || ALayerIndex >= Layers.size() || AItemIndex < 0 ||
      AItemIndex >= Layers.at(ALayerIndex).LegendItems.size())
    throw EQuarloError::CreateStr(QStringLiteral("Legend item %1/%2 out of range").arg(ALayerIndex).arg(AItemIndex));
  const qint32 index = Layers.at(ALayerIndex).LegendItems.at(AItemIndex).ImageIndex;
  if (index < 0 || index >= ImageList.size()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ImageList.at(index).save(&buffer, "PNG");
  return bytes;
}

// --- overlays ---------------------------------------------------------------------------

namespace {
constexpr quint16 kClassOverlay = 1373;
}

void TGClass_EGIS_OverlayObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // NaN marks a position not yet known, since 0 is a valid map coordinate; CalcCornerPosition does
  // nothing while either value is NaN.
  MapX = MapY = NAN;
  DrawPicture = nullptr;
}

// The text, such as "Parcel: 17", is also the element name that AddPicture writes and
// FindObjectPicture searches for. Changing its form would cut the link to pictures already on a
// page.
QString TGClass_EGIS_OverlayObject::NameID() const {
  TG_Quarlo* overlay = GetParentClass(kClassOverlay);
  return overlay ? overlay->GetUserClassName() + QStringLiteral(": ") + ObjectID() : QString();
}

// Turns the map point into the top left corner of a W by H picture, so that the chosen corner lies
// on the point. For a point at (300, 200) and a 40 by 20 picture, the bottom right corner gives
// (260, 180), the centre (280, 190), and the top left leaves it as it is.
void TGClass_EGIS_OverlayObject::CalcCornerPosition(TPlacementCorner C, qint32 W, qint32 H, const TWO_System& World) {
  if (std::isnan(MapX) || std::isnan(MapY)) return;
  qint32 x = World.ConWX(MapX), y = World.ConWY(MapY);
  if (C == pc_TopCenter || C == pc_CenterCenter || C == pc_BottomCenter) x -= qint32(Round(W / 2.0));
  if (C == pc_TopRight || C == pc_CenterRight || C == pc_BottomRight) x -= W;
  if (C == pc_CenterLeft || C == pc_CenterCenter || C == pc_CenterRight) y -= qint32(Round(H / 2.0));
  if (C == pc_BottomLeft || C == pc_BottomCenter || C == pc_BottomRight) y -= H;
  SetLayoutX(x);
  SetLayoutY(y);
}

QString TGClass_EGIS_OverlayObjects::GetUserClassName() { return ResStr(10212); }
QString TGClass_EGIS_Overlays::GetUserClassName() { return ResStr(10212); }
QString TGClass_EGIS_OverlayManager::GetUserClassName() { return ResStr(10212); }

void TGClass_EGIS_OverlayObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_EGIS_OverlayObject::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

void TGClass_EGIS_Overlays::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_EGIS_Overlay::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

// Returns a separate list of pointers, which lets a caller free items of the collection while it
// walks the list, as PlacePictures does.
QList<TGClass_EGIS_OverlayObject*> TGClass_EGIS_OverlayObjects::Objects() const {
  return ItemsOf<TGClass_EGIS_OverlayObject>(this).ToList();
}

QList<TGClass_EGIS_Overlay*> TGClass_EGIS_Overlays::OverlayList() const {
  return ItemsOf<TGClass_EGIS_Overlay>(this).ToList();
}

// Identifiers are compared with case here, while GetRequestedINVIDs ignores case.
TGClass_EGIS_OverlayObject* TGClass_EGIS_Overlay::FindObject(const QString& AObjectID) const {
  for (TGClass_EGIS_OverlayObject* o : EGIS_OverlayObjects()->Objects())
    if (o->ObjectID() == AObjectID) return o;
  return nullptr;
}

void TGClass_EGIS_OverlayManager::InitProperties() {
  TG_Quarlo::InitProperties();
  FWasLoaded = LoadedQuarlo() && LoadedQuarlo()->GetChildObject(1);
  InitDeclaredProperties();
}

TGClass_EGIS_Overlay* TGClass_EGIS_OverlayManager::FindOverlay(const QString& ALayoutName) const {
  for (TGClass_EGIS_Overlay* o : EGIS_Overlays()->OverlayList())
    if (o->GetUserClassName() == ALayoutName) return o;
  return nullptr;
}

// Adds to what AList already holds. An identifier used by several overlays, or differing only in
// case, is added once.
void TGClass_EGIS_OverlayManager::GetRequestedINVIDs(QStringList& AList) const {
  for (TGClass_EGIS_Overlay* o : EGIS_Overlays()->OverlayList())
    for (TGClass_EGIS_OverlayObject* obj : o->EGIS_OverlayObjects()->Objects())
      if (!AList.contains(obj->ObjectID(), Qt::CaseInsensitive)) AList.append(obj->ObjectID());
}

// Records the object only; its picture is made by the next placing pass. The corner is taken over
// just when the overlay is new, so a corner set later is kept. An object already known is left
// alone, and PlacePictures renews its map position.
void TGClass_EGIS_OverlayManager::OverlayImageCreated(const QString& ALayoutName, const QString& AObjectID,
                                                      double AMapX, double AMapY, TPlacementCorner ACorner) {
  TGClass_EGIS_Overlay* overlay = FindOverlay(ALayoutName);
  if (!overlay) {
    overlay = AddItemOf<TGClass_EGIS_Overlay>(EGIS_Overlays());
    overlay->SetDisplayName(ALayoutName);
    overlay->SetPlacementCorner(ACorner);
  }
  if (overlay->FindObject(AObjectID)) return;
  auto* obj = AddItemOf<TGClass_EGIS_OverlayObject>(overlay->EGIS_OverlayObjects());
  obj->SetObjectID(AObjectID);
  obj->MapX = AMapX;
  obj->MapY = AMapY;
}

void TGClass_EGIS_OverlayManager::OverlayImageRemoved(const QString& ALayoutName, const QString& AObjectID) {
  TGClass_EGIS_Overlay* overlay = FindOverlay(ALayoutName);
  TGClass_EGIS_OverlayObject* obj = overlay ? overlay->FindObject(AObjectID) : nullptr;
  if (obj) RemoveOverlayObject(*overlay, obj);
}

// Frees the object that belongs to the picture but not the picture itself. It returns at once,
// since obj is gone after the call.
void TGClass_EGIS_OverlayManager::OVLManager_DeleteDrawPicture(TG_Quarlo* ADrawPicture) {
  if (!ADrawPicture) return;
  for (TGClass_EGIS_Overlay* o : EGIS_Overlays()->OverlayList())
    for (TGClass_EGIS_OverlayObject* obj : o->EGIS_OverlayObjects()->Objects())
      if (obj->DrawPicture == ADrawPicture) {
        o->EGIS_OverlayObjects()->FreeCollectionItem(obj);
        return;
      }
}

TGClass_EGIS_OverlayManager::TGClass_EGIS_OverlayManager() = default;
TGClass_EGIS_OverlayManager::~TGClass_EGIS_OverlayManager() = default;

void TGClass_EGIS_OverlayManager::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FHelper = nullptr;
  FGraphic = nullptr;
  FGraphicObject = nullptr;
  FMapWorld.reset();
}

void TGClass_EGIS_OverlayManager::FreeRuntime() {
  FMapWorld.reset();
  FPageWorld.reset();
  TG_Quarlo::FreeRuntime();
}

// Keeps the helper without owning it, together with its token, and installs both handlers.
// Assigning them replaces earlier ones, so a helper reports to the manager connected last.
void TGClass_EGIS_OverlayManager::ConnectCurrentOverlayManager(TQuarloEGISOverlayHelper* AOverlayHelper) {
  FHelper = AOverlayHelper;
  FHelperAlive = AOverlayHelper ? AOverlayHelper->AliveToken() : std::weak_ptr<int>();
  if (!FHelper) return;
  // The helper may outlive the manager (and the other way round): each side checks.
  const std::weak_ptr<int> alive = FAlive;
  FHelper->OnOverlayImageCreate = [this, alive](const QString& ALayoutName, TEGISOverlayObject& AObject) {
    // The captured token is tested before any member is touched, because this may point to a
    // manager that is already gone.
    if (alive.expired()) return;
    const QPointF c = EGISShapeCentroid(AObject.Shape);
    TQuarloEGISOverlayHelper* helper = OverlayHelper();
    OverlayImageCreated(ALayoutName, AObject.INVID, c.x(), c.y(),
                        helper ? helper->OverlayPlacementByName(ALayoutName) : pc_TopLeft);
  };
  FHelper->OnOverlayImageRemove = [this, alive](const QString& ALayoutName, TEGISOverlayObject& AObject) {
    if (!alive.expired()) OverlayImageRemoved(ALayoutName, AObject.INVID);
  };
}

// Finds the picture by its element name, without case, among the page's objects. This reconnects
// objects whose DrawPicture was reset by InitRuntime to pictures that are already on the page.
TGClass_DrawPicture* TGClass_EGIS_OverlayManager::FindObjectPicture(const TGClass_EGIS_OverlayObject& AObject) const {
  TG_Quarlo* objects = FGraphic ? FGraphic->GetGraphicObjectsIntf() : nullptr;
  if (!objects) return nullptr;
  const QString name = AObject.NameID();
  for (TGClass_DrawPicture* p : ItemsOf<TGClass_DrawPicture>(objects))
    if (p->GetBasic()->ElementName().compare(name, Qt::CaseInsensitive) == 0) return p;
  return nullptr;
}

void TGClass_EGIS_OverlayManager::RemoveOverlayObject(TGClass_EGIS_Overlay& AOverlay, TGClass_EGIS_OverlayObject* AObject) {
  // No picture is looked up before the page is known.
  TG_Quarlo* picture = AObject->DrawPicture;
  if (!picture && FGraphic) picture = FindObjectPicture(*AObject);
  if (picture) {
    // The picture is disconnected from this manager before it is freed, and the object goes last
    // because its pointer or name is needed to find the picture.
    if (auto* p = QuarloDynCast<TGClass_DrawPicture>(picture)) p->DisconnectOvlManager();
    picture->FreeMySelf();
  }
  AOverlay.EGIS_OverlayObjects()->FreeCollectionItem(AObject);
}

// Stores everything the placing pass needs, then runs it without forcing position or size. The
// helper's DisplayExtent must be set before. The page and the device are kept as plain pointers
// and used again by later passes, so they must still exist then.
void TGClass_EGIS_OverlayManager::HandleOverlays(TG_Quarlo* AParentGraphic, const TIntRect& AExtRect,
                                                 TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                                 const TWO_System* World, const TQL_DrawOptions& DrawOpt) {
  IQuarloGraphic* graphic = nullptr;
  if (!AParentGraphic || !(graphic = dynamic_cast<IQuarloGraphic*>(AParentGraphic))) return;
  // The page is remembered even when no helper is connected, so that RemoveOverlayObject can still
  // look up pictures on it.
  FGraphic = graphic;
  FGraphicObject = AParentGraphic;
  TQuarloEGISOverlayHelper* helper = OverlayHelper();
  if (!helper) return;
  const TGIS_Extent& E = helper->DisplayExtent;
  // YMin is paired with the rectangle's bottom and YMax with its top, because map y grows upwards
  // and page y downwards.
  FMapWorld = std::make_unique<TWO_System>(E.XMin, E.YMin, E.XMax, E.YMax, AExtRect.Left, AExtRect.Bottom,
                                           AExtRect.Right, AExtRect.Top, true, Center);
  FExtRect = AExtRect;
  FDrawDC = DrawDC;
  FParentClass = ParentClass;
  // The page system is copied, so the caller's object need not outlive the call. Without one, new
  // pictures are added but not drawn at once.
  FPageWorld = World ? std::make_unique<TWO_System>(*World) : nullptr;
  FDrawOpt = DrawOpt;
  DoProcessOverlays(false, false);
}

void TGClass_EGIS_OverlayManager::DoProcessOverlays(bool ForceRePosition, bool ForceResize) {
  for (TGClass_EGIS_Overlay* o : EGIS_Overlays()->OverlayList()) {
    // The layer comes first, because AddPicture puts new pictures on the number that is settled
    // here.
    EnsureDrawingLayer(*o);
    PlacePictures(*o, ForceRePosition, ForceResize);
  }
}

// The rebuild has to come first: its notices add and drop objects, and the pass after it gives the
// new ones their pictures.
void TGClass_EGIS_OverlayManager::SyncToCurrentView() {
  if (TQuarloEGISOverlayHelper* helper = OverlayHelper()) helper->RebuildOverlays(nullptr);
  DoProcessOverlays(false, false);
}

void TGClass_EGIS_OverlayManager::EnsureDrawingLayer(TGClass_EGIS_Overlay& AOverlay) {
  if (!FGraphic) return;
  // A layer that already has the overlay's name wins over the stored number. Otherwise one is
  // defined, and the number is taken over only when that succeeds.
  const qint32 found = FGraphic->LAYER_NumberByName(AOverlay.DisplayName());
  if (found >= 0) {
    AOverlay.SetGraphicLayerID(qint16(found));
    return;
  }
  const qint32 made = FGraphic->LAYER_Define(AOverlay.GraphicLayerID(), AOverlay.DisplayName(), -1);
  if (made >= 0) AOverlay.SetGraphicLayerID(qint16(made));
}

// Makes the object's picture, names it and ties it to this manager. FMapWorld must be set, which
// the caller checks. Returns nullptr without a page.
TGClass_DrawPicture* TGClass_EGIS_OverlayManager::AddPicture(TGClass_EGIS_Overlay& AOverlay,
                                                             TGClass_EGIS_OverlayObject& AObject, const QImage& AImage,
                                                             qint32 AXSize, qint32 AYSize) {
  TG_Quarlo* objects = FGraphic ? FGraphic->GetGraphicObjectsIntf() : nullptr;
  if (!objects) return nullptr;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "PNG");
  }
  AObject.CalcCornerPosition(AOverlay.PlacementCorner(), AXSize, AYSize, *FMapWorld);
  // The number is limited before it is narrowed to one byte: 300 becomes 255 instead of wrapping
  // round to 44.
  const quint8 layer = quint8(std::clamp<qint32>(AOverlay.GraphicLayerID(), 0, 255));
  TGClass_DrawPicture* picture =
      AddPngPicture(FGraphic, objects, AObject.LayoutX(), AObject.LayoutY(), AXSize, AYSize, layer, bytes);
  picture->GetBasic()->SetElementName(AObject.NameID());
  picture->Picture()->PictureDrawOptions()->SetTransparentByColor(true);
  picture->Picture()->PictureDrawOptions()->SetTransparentColor(0);
  picture->GetBasic()->SetStyle(31);
  picture->ConnectOvlManager(this);
  AObject.DrawPicture = picture;
  // With a device and a page system at hand the new picture is also drawn right away; otherwise it
  // is only added to the page.
  if (FDrawDC && FPageWorld) {
    picture->CalcDraw();
    picture->DrawToDevice(FDrawDC, FParentClass, *FPageWorld, FDrawOpt);
  }
  return picture;
}

// Brings the pictures in line with the helper's current objects. An object the helper no longer
// has is removed with its picture, and the others get their map position renewed. An existing
// picture keeps its place and size unless forced, so changes made on the page survive; a missing
// one is created.
void TGClass_EGIS_OverlayManager::PlacePictures(TGClass_EGIS_Overlay& AOverlay, bool ForceRePosition, bool ForceResize) {
  TQuarloEGISOverlayHelper* helper = OverlayHelper();
  if (!helper) return;
  const QString name = AOverlay.DisplayName();
  qint32 xSize = 0, ySize = 0;
  helper->OverlayDimensionByName(name, xSize, ySize);
  const QList<TGClass_EGIS_OverlayObject*> objects = AOverlay.EGIS_OverlayObjects()->Objects();
  for (TGClass_EGIS_OverlayObject* obj : objects) {
    TEGISOverlayObject* runtime = helper->FindActiveOverlayObject(name, obj->ObjectID());
    if (!runtime) {
      RemoveOverlayObject(AOverlay, obj);
      continue;
    }
    const QPointF c = EGISShapeCentroid(runtime->Shape);
    obj->MapX = c.x();
    obj->MapY = c.y();
    // The search by name comes before DrawPicture is used, so a picture already on the page is
    // taken over instead of a second one being made.
    if (TGClass_DrawPicture* found = FindObjectPicture(*obj)) {
      found->ConnectOvlManager(this);
      obj->DrawPicture = found;
    }
    if (auto* picture = QuarloDynCast<TGClass_DrawPicture>(obj->DrawPicture)) {
      TGClass_GraphicBasic* b = picture->GetBasic();
      const qint32 w = ForceResize ? xSize : b->XWide(), h = ForceResize ? ySize : b->YWide();
      qint32 x = b->XPos(), y = b->YPos();
      if (ForceRePosition && FMapWorld) {
        // The corner is worked out with the final size, so when both are forced the chosen corner
        // still lies on the map point.
        obj->CalcCornerPosition(AOverlay.PlacementCorner(), w, h, *FMapWorld);
        x = obj->LayoutX();
        y = obj->LayoutY();
      }
      if (ForceRePosition || ForceResize) picture->SetElementPosition(x, y, w, h);
    } else if (runtime->HasPicture() && FMapWorld) {
      // Reached only when the object has no picture yet. If the helper has no image or the map
      // system is unknown, the object stays and a later pass tries again.
      AddPicture(AOverlay, *obj, runtime->Png, xSize, ySize);
    }
  }
}
