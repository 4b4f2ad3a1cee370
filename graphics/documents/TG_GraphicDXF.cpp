/*
 * Turns a document into DXF text. GraphicToDXF lets the elements record their outlines, hatches
 * and texts into a tree of export groups, and TDXFWriter walks that tree. The content is written
 * to strings first, because the header and the layer table stand before it in the file but depend
 * on the handles and layer names it uses. Page coordinates count tenths of a millimetre downwards
 * from the top; the writer divides them by the scale and turns y upwards. WriteToDXF puts the
 * finished bytes into a file.
 */
#include "graphics/documents/TG_GraphicDXF.h"

#include <QMap>
#include <QPicture>
#include <QTextStream>
#include <cmath>
#include <numbers>

#include "base/Quarlo.FileWriter.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "platform/DeviceContext.h"

namespace {

// A point's height in points as drawing units of 0.1 mm.
constexpr double kPageUnitsPerPoint = 254.0 / 72.0;

// Meant for one Write: handles, block numbers and layer names gather in the members while the tree
// is walked. The document is held by reference and must outlive the writer.
class TDXFWriter {
 public:
  // A scale other than 10 or 100 counts as 1. A length of 1000 page units, 100 mm on paper, is
  // written as 1000, 100 or 10 for the scales 1, 10 and 100.
  TDXFWriter(TGClass_Graphic& AGraphic, const TGraphicDXFOptions& AOptions)
      : FGraphic(AGraphic),
        FOptions(AOptions),
        FScale(AOptions.Scale == 10 || AOptions.Scale == 100 ? AOptions.Scale : 1),
        FPageHeight(AGraphic.GetPageSizeY()) {}

  QByteArray Write(TGClass_GrfExpGroup& ARoot) {
    // The blocks first (each group's content, its subgroups as references), then the
    // entities of the drawing; the layers named by what was written.
    QString blocks, entities;
    {
      // The streams live in a scope of their own: leaving it flushes them, so both strings are
      // complete before they are read below.
      QTextStream b(&blocks), e(&entities);
      WriteContent(ARoot, e, b, 0);
    }
    QString out;
    QTextStream f(&out);
    Section(f, "HEADER");
    Pair(f, 9, QStringLiteral("$ACADVER"));
    Pair(f, 1, QStringLiteral("AC1015"));
    Pair(f, 9, QStringLiteral("$INSUNITS"));
    Pair(f, 70, QStringLiteral("4"));
    Pair(f, 9, QStringLiteral("$HANDSEED"));
    // The seed must lie above the handles in use, so it is read after the content was written.
    // With three plain entities, handles 20, 21 and 22 (hex) are taken and the seed is 23.
    Pair(f, 5, QString::number(quint32(FHandle), 16).toUpper());
    EndSection(f);
    Section(f, "TABLES");
    Pair(f, 0, QStringLiteral("TABLE"));
    Pair(f, 2, QStringLiteral("LAYER"));
    Pair(f, 70, QString::number(FLayers.size() + 1));
    // Layer 0 is not in FLayers but is what the blocks are written on, so it is put in front and
    // the count above is one higher.
    for (const QString& name : QStringList{QStringLiteral("0")} + FLayers.values()) {
      Pair(f, 0, QStringLiteral("LAYER"));
      Pair(f, 2, name);
      Pair(f, 70, QStringLiteral("0"));
      Pair(f, 62, QStringLiteral("7"));
      Pair(f, 6, QStringLiteral("CONTINUOUS"));
    }
    Pair(f, 0, QStringLiteral("ENDTAB"));
    EndSection(f);
    Section(f, "BLOCKS");
    f << blocks;
    EndSection(f);
    Section(f, "ENTITIES");
    f << entities;
    EndSection(f);
    Pair(f, 0, QStringLiteral("EOF"));
    // The stream is still alive here, so its buffer must be flushed before the string is
    // converted.
    f.flush();
    return out.toUtf8();
  }

 private:
  // DXF is read as pairs of lines, code and value. A line break inside AValue would shift all
  // pairs after it.
  static void Pair(QTextStream& F, int ACode, const QString& AValue) { F << ACode << '\n' << AValue << '\n'; }
  static void Section(QTextStream& F, const char* AName) {
    Pair(F, 0, QStringLiteral("SECTION"));
    Pair(F, 2, QString::fromLatin1(AName));
  }
  static void EndSection(QTextStream& F) { Pair(F, 0, QStringLiteral("ENDSEC")); }
  // QString::number does not follow the user's locale, so the decimal sign is a point, as DXF
  // needs.
  static QString Num(double AValue) { return QString::number(AValue, 'f', 4); }

  QString X(double APageX) const { return Num(APageX / FScale); }
  // On a page 2970 high with scale 10, page y 100 becomes (2970 - 100) / 10 = 287.0000.
  QString Y(double APageY) const { return Num((FPageHeight - APageY) / FScale); }
  QString Length(double APageUnits) const { return Num(APageUnits / FScale); }

  // The DXF layer of a drawing layer: its own name made safe for DXF, else its number.
  QString LayerName(quint8 ALayer) {
    // The name given at the first use is kept, so entities of one layer agree with each other and
    // with the layer table.
    auto at = FLayers.constFind(ALayer);
    if (at != FLayers.constEnd()) return *at;
    QString name;
    if (TGClass_GraphicLayers* layers = FGraphic.GetGraphicLayers())
      if (TGClass_Layer* layer = layers->GetLayers() ? layers->GetLayers()->ByNumber(ALayer) : nullptr)
        name = layer->GetDXFName();
    // The name 0 is refused because the table already has that layer. Of layers 3 and 7, both
    // named WALL, the one used first keeps WALL; if that is 3, the other becomes WALL_7.
    if (name.isEmpty() || name == u"0") name = QStringLiteral("LAYER_%1").arg(ALayer);
    // Two layers of one name stay apart.
    if (FLayers.values().contains(name)) name += QStringLiteral("_%1").arg(ALayer);
    FLayers.insert(ALayer, name);
    return name;
  }

  void Entity(QTextStream& F, const char* AKind, const QString& ALayer) {
    Pair(F, 0, QString::fromLatin1(AKind));
    Pair(F, 5, QString::number(quint32(FHandle++), 16).toUpper());
    Pair(F, 8, DXFValueText(ALayer));
  }

  void Polyline(QTextStream& F, const QString& ALayer, const QList<qint32>& AValues, bool AClosed) {
    const qsizetype n = AValues.size() / 2;
    // Checked before Entity, so a line with too few points leaves no half-written entity behind.
    // An odd last value is ignored.
    if (n < 2) return;
    Entity(F, "LWPOLYLINE", ALayer);
    Pair(F, 90, QString::number(n));
    Pair(F, 70, AClosed ? QStringLiteral("1") : QStringLiteral("0"));
    for (qsizetype i = 0; i < n; ++i) {
      Pair(F, 10, X(AValues[2 * i]));
      Pair(F, 20, Y(AValues[2 * i + 1]));
    }
  }

  // An ellipse of the box X1, Y1, X2, Y2 from the angle AFrom to ATo (radians, counter-
  // clockwise as the drawing shows it).
  void Ellipse(QTextStream& F, const QString& ALayer, const QList<qint32>& V, double AFrom, double ATo) {
    // Needs four values, which both callers check. The corners may come in either order, since the
    // radii are taken as absolute values.
    const double cx = (V[0] + V[2]) / 2.0, cy = (V[1] + V[3]) / 2.0;
    const double rx = std::abs(V[2] - V[0]) / 2.0, ry = std::abs(V[3] - V[1]) / 2.0;
    // A flat box is dropped; the ratio below would have no meaning or divide by zero.
    if (rx <= 0 || ry <= 0) return;
    Entity(F, "ELLIPSE", ALayer);
    Pair(F, 10, X(cx));
    Pair(F, 20, Y(cy));
    Pair(F, 30, QStringLiteral("0"));
    // The major axis along x or y, the ratio of the minor one to it.
    const bool wide = rx >= ry;
    // DXF wants the longer axis as the major one, with a ratio of at most 1. The box 0, 0, 200,
    // 100 at scale 10 gives the axis 10, 0 and the ratio 0.5.
    Pair(F, 11, Length(wide ? rx : 0));
    Pair(F, 21, Length(wide ? 0 : ry));
    Pair(F, 31, QStringLiteral("0"));
    Pair(F, 40, Num(wide ? ry / rx : rx / ry));
    // DXF counts the angles from the major axis. In a tall ellipse that axis points upwards, so a
    // start of pi / 2 becomes 0, and a full turn runs from -pi / 2 to 3 pi / 2.
    const double shift = wide ? 0 : std::numbers::pi / 2;
    Pair(F, 41, Num(AFrom - shift));
    Pair(F, 42, Num(ATo - shift));
  }

  void OutLine(QTextStream& F, const TGClass_GrfExpOutLine& ARecord, const QString& ALayer) {
    const QList<qint32> v = ARecord.GrfExpBaseInfo()->Points()->Values();
    switch (ARecord.OutLineType()) {
      case exolt_linepoly: Polyline(F, ALayer, v, ARecord.Closed); break;
      case exolt_circle:
        // A circle is recorded as centre x, centre y and radius.
        if (v.size() < 3) return;
        Entity(F, "CIRCLE", ALayer);
        Pair(F, 10, X(v[0]));
        Pair(F, 20, Y(v[1]));
        Pair(F, 30, QStringLiteral("0"));
        Pair(F, 40, Length(v[2]));
        break;
      case exolt_ellipse:
        if (v.size() >= 4) Ellipse(F, ALayer, v, 0, 2 * std::numbers::pi);
        break;
      case exolt_arc: {
        // The box, then the points whose rays from the centre start and end the arc.
        if (v.size() < 8) return;
        const double cx = (v[0] + v[2]) / 2.0, cy = (v[1] + v[3]) / 2.0;
        // (The page runs downwards, the drawing upwards.)
        const double from = std::atan2(cy - v[5], v[4] - cx), to = std::atan2(cy - v[7], v[6] - cx);
        // The end must lie after the start for a counter-clockwise arc. From 135 to -135 degrees,
        // the end becomes 225 and the arc spans 90 degrees on the left side. Equal angles give the
        // whole ellipse.
        Ellipse(F, ALayer, v, from, to > from ? to : to + 2 * std::numbers::pi);
        break;
      }
    }
  }

  // Writes one filled polygon through the recorded points. Whatever the record is like otherwise,
  // the pattern is SOLID.
  void Hatch(QTextStream& F, const TGClass_GrfExpHatch& ARecord, const QString& ALayer) {
    const QList<qint32> v = ARecord.GrfExpBaseInfo()->Points()->Values();
    const qsizetype n = v.size() / 2;
    if (n < 3) return;
    Entity(F, "HATCH", ALayer);
    // This first point is the hatch's elevation, not a corner. The codes 10 and 20 come again for
    // the corners, and only their place after the count in 93 tells them apart, so the order of
    // the pairs must stay.
    Pair(F, 10, QStringLiteral("0"));
    Pair(F, 20, QStringLiteral("0"));
    Pair(F, 30, QStringLiteral("0"));
    Pair(F, 210, QStringLiteral("0"));
    Pair(F, 220, QStringLiteral("0"));
    Pair(F, 230, QStringLiteral("1"));
    Pair(F, 2, QStringLiteral("SOLID"));
    Pair(F, 70, QStringLiteral("1"));
    Pair(F, 71, QStringLiteral("0"));
    Pair(F, 91, QStringLiteral("1"));
    Pair(F, 92, QStringLiteral("2"));
    Pair(F, 72, QStringLiteral("0"));
    Pair(F, 73, QStringLiteral("1"));
    Pair(F, 93, QString::number(n));
    for (qsizetype i = 0; i < n; ++i) {
      Pair(F, 10, X(v[2 * i]));
      Pair(F, 20, Y(v[2 * i + 1]));
    }
    Pair(F, 97, QStringLiteral("0"));
    Pair(F, 75, QStringLiteral("0"));
    Pair(F, 76, QStringLiteral("1"));
    Pair(F, 98, QStringLiteral("0"));
  }

  void Text(QTextStream& F, const TGClass_GrfExpText& ARecord, const QString& ALayer) {
    const QList<qint32> v = ARecord.GrfExpBaseInfo()->Points()->Values();
    if (v.size() < 2 || ARecord.Text().isEmpty()) return;
    const TGClass_Font* font = ARecord.Font();
    // Without a font 8 points are assumed: 8 * 254 / 72 is about 28.2 page units, or 2.8 mm.
    const double height = (font ? font->FontSize() : 8) * kPageUnitsPerPoint;
    Entity(F, "TEXT", ALayer);
    // The text's place is its top left corner on the page, DXF's its base line.
    Pair(F, 10, X(v[0]));
    // The height is added because page y grows downwards; Y then turns the result over.
    Pair(F, 20, Y(v[1] + height));
    Pair(F, 30, QStringLiteral("0"));
    Pair(F, 40, Length(height));
    Pair(F, 1, DXFValueText(ARecord.Text()));
    // The font's angle is in tenths of a degree, DXF's in degrees: 900 is written as 90.0000.
    // Without the pair the text is horizontal.
    if (font && font->FontAngle() != 0) Pair(F, 50, Num(font->FontAngle() / 10.0));
  }

  // The running number keeps names apart even when their first 20 characters are the same. As the
  // first block, "Säule 1" becomes S_ule_1_1, and a group without a name becomes BLOCK_1.
  QString BlockName(const TGClass_GrfExpGroup& AGroup) {
    QString base;
    for (const QChar c : AGroup.GrfExpBaseInfo()->Name().left(20))
      base += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QChar(u'_');
    return (base.isEmpty() ? QStringLiteral("BLOCK") : base) + QStringLiteral("_%1").arg(++FBlocks);
  }

  // The records and subgroups of AGroup as entities into E; with the block structure the
  // subgroups as blocks into B with their references in E.
  void WriteContent(const TGClass_GrfExpGroup& AGroup, QTextStream& E, QTextStream& B, int ADepth) {
    TGClass_GrfExpElements* elements = AGroup.Elements();
    if (!elements) return;
    for (int i = 0; i < elements->Count(); ++i) {
      TG_Quarlo* item = elements->CollectionItemClass(i);
      if (auto* group = QuarloDynCast<TGClass_GrfExpGroup>(item)) {
        // Asking for the name also enters the layer in the table, even if the group turns out
        // empty.
        const QString layer = LayerName(group->GrfExpBaseInfo()->Layer());
        // (Blocks nest as deep as the groups; a chain far deeper than any drawing is written
        // flat.)
        if (!FOptions.BlockStructure || ADepth > 64) {
          // Written flat, the group's records go straight to E, each on its own layer, and the
          // group's layer is not used.
          WriteContent(*group, E, B, ADepth + 1);
          continue;
        }
        // The content goes to a string first, because the recursion writes the blocks of inner
        // groups to B. They are complete there before this block begins; written directly, they
        // would end up inside it, and DXF blocks cannot contain definitions of blocks.
        QString content;
        {
          QTextStream c(&content);
          WriteContent(*group, c, B, ADepth + 1);
        }
        // A group without any output gets neither a block nor a reference.
        if (content.isEmpty()) continue;
        // Set before DXF_Write, which is not handed the name.
        group->DXFBlockName = BlockName(*group);
        Pair(B, 0, QStringLiteral("BLOCK"));
        Pair(B, 5, QString::number(quint32(FHandle++), 16).toUpper());
        Pair(B, 8, QStringLiteral("0"));
        Pair(B, 2, DXFValueText(group->DXFBlockName));
        Pair(B, 70, QStringLiteral("0"));
        // The base point is the origin, as the content already has its final drawing coordinates.
        Pair(B, 10, QStringLiteral("0"));
        Pair(B, 20, QStringLiteral("0"));
        Pair(B, 30, QStringLiteral("0"));
        Pair(B, 3, DXFValueText(group->DXFBlockName));
        B << content;
        Pair(B, 0, QStringLiteral("ENDBLK"));
        Pair(B, 5, QString::number(quint32(FHandle++), 16).toUpper());
        Pair(B, 8, QStringLiteral("0"));
        // E may itself be the content of an enclosing block, which is how references nest.
        group->DXF_Write(layer, E, FHandle);
      } else if (auto* outline = QuarloDynCast<TGClass_GrfExpOutLine>(item)) {
        OutLine(E, *outline, LayerName(outline->GrfExpBaseInfo()->Layer()));
      } else if (auto* hatch = QuarloDynCast<TGClass_GrfExpHatch>(item)) {
        // With RemoveSolids the layer name is not asked for either, so a layer used by hatches
        // alone stays out of the table.
        if (!FOptions.RemoveSolids) Hatch(E, *hatch, LayerName(hatch->GrfExpBaseInfo()->Layer()));
      } else if (auto* text = QuarloDynCast<TGClass_GrfExpText>(item)) {
        Text(E, *text, LayerName(text->GrfExpBaseInfo()->Layer()));
      }
    }
  }

  TGClass_Graphic& FGraphic;
  const TGraphicDXFOptions FOptions;
  const qint32 FScale;
  const double FPageHeight;
  QMap<quint8, QString> FLayers;
  qint32 FHandle = 0x20;
  int FBlocks = 0;
};

}  // namespace

// Recalculates the document, records it and returns the whole drawing as UTF-8 text.
QByteArray GraphicToDXF(TGClass_Graphic& AGraphic, const TGraphicDXFOptions& AOptions) {
  const qint32 sx = AGraphic.GetPageSizeX(), sy = AGraphic.GetPageSizeY();
  // One device unit a page unit: the elements record page coordinates.
  const TWO_System world(0, sy, sx, 0, 0, sy, sx, 0, false, UnFit);
  TQL_DrawOptions options;
  InitDrawOptions(AGraphic.ActLayer(), options);
  options.OutDest = QLDT_DXF;
  options.DrawGroup = false;
  options.ClipRect = AGraphic.GetFullPageRect();
  // Must run before the elements are drawn, so that they record their current places.
  AGraphic.CalcAllDraw();
  TQuarloPtr<TGClass_GrfExpGroup> root = TGClass_GrfExpGroup::CreateRoot();
  // Each element its own group, so that it becomes one block; what an element draws on a
  // device instead of recording it goes to a picture that is not kept.
  QPicture unused;
  {
    // Leaving this scope ends the painting before the picture is destroyed; the records live on in
    // root.
    TPainterDC dc(unused);
    TGClass_GraphicObjects* objects = AGraphic.GetGraphicObjects();
    for (qint32 i = 0; i < objects->ElementCount(); ++i) {
      TGClass_GraphicElementar* e = objects->Element(i);
      if (!e) continue;
      TG_Quarlo* block = e->CheckExportBlock(root.get(), QString());
      // An element that gives no export block is left out of the drawing.
      if (block) e->CheckDraw(&dc, block, world, options);
    }
  }
  return TDXFWriter(AGraphic, AOptions).Write(*root);
}

void WriteToDXF(TGClass_Graphic& AGraphic, const QString& AFileName, const TGraphicDXFOptions& AOptions) {
  // The text is complete before WriteWholeFile is called, so a failure while drawing does not
  // touch the file.
  WriteWholeFile(AFileName, GraphicToDXF(AGraphic, AOptions));
}
