// The object graphics service: the construction of a well (borehole sections, backfill,
// casing strings and screens, special installations, labels, the diameters and spacings of
// the strings), the screens alone, the default label macros, and the sample pictures.
#include <cfenv>
#include <cmath>

#include "base/Ext_math.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "graphics/primitives/TG_Fonts.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectGraphicsSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeSigns.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace gp = SV_GraphicPics;
using objectgraphics::Filled;

namespace {

constexpr quint16 QX_BoreholeDiameter = 2289;
// Strings are numbered from 1, and both the full construction and the screens-only walk stop at
// this number, so records of a string above 9 give no picture and don't count for the spacing.
constexpr int MaxStrings = 9;
// An option set is a bit mask, so the option's ordinal is shifted into its bit here. Well labels
// and sample labels are translated with the same set.
constexpr TSVO_TransOpts LabelOptions = TSVO_TransOpts(1u) << to_UseChar13;

// Rounded to the nearest integer, halves to the even one.
double RoundHalfEven(double v) {
  // nearbyint follows the thread's current rounding mode, so the mode is set for the one call and
  // put back afterwards to leave other floating-point code unaffected. 2.5 gives 2 and 3.5 gives
  // 4, where std::round would give 3 and 4.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(mode);
  return r;
}

// The values of a code's definition that the well drawing uses.
struct TCodeGraphic {
  TDrawSign Sign{};
  // When set, Elements writes a depth text for the top of the element but none for its bottom.
  bool TopDepthOnly = false;
  // Null when the code has no definition. The graphic fields below then keep their defaults, so
  // callers test this pointer before they rely on them.
  const TGClass_DictionaryCodeDef* Def = nullptr;
  quint16 GraphicType = 0, SymbolNumber = 0;
  quint8 LineStyle = 0, DrawOrder = 0, TextAlign = 1;
  // Elements uses it, negated, as the wall value of an element without a thickness of its own.
  qint32 Intensity = 0;
};

// Looks a code up once and copies out what the drawing needs. The sign is reset before the lookup,
// which fills it together with TopDepthOnly; the remaining values are read from the definition, if
// there is one.
TCodeGraphic CodeGraphic(const QString& ACode, const QString& ADictionary, qint32 ALanguage) {
  TCodeGraphic g;
  g.Sign.Reset();
  g.Def = SIGN_CalculateSingleSign(ACode, ADictionary, ALanguage, g.Sign, g.TopDepthOnly);
  if (g.Def) {
    g.GraphicType = g.Def->Graphic()->GraphicType();
    g.SymbolNumber = g.Def->Graphic()->SymbolNumber();
    g.LineStyle = g.Def->Graphic()->LineStyle();
    g.DrawOrder = g.Def->Graphic()->DrawOrder();
    g.TextAlign = g.Def->Graphic()->TextAlign();
    g.Intensity = g.Def->Sign()->Intensity();
  }
  return g;
}

// The display decimals of a depth field for use in labels, limited to what a quint8 can hold. A
// field that isn't found gives 2.
quint8 Decimals(const TGClass_TableStructure& S, int AField) {
  const TGClass_FieldDef* f = S.FieldDefs()->Field(AField);
  return f ? quint8(std::clamp(f->GetLayoutUnitSystemDisplayDecimals(), 0, 255)) : 2;
}

// One run of WELL_CalcPictures: the tables and settings it reads throughout.
class TWellBuilder {
 public:
  // Keeps references and pointers to the caller's objects, so a builder must not outlive the call
  // that made it. Borehole may be null; the methods that use it check for that.
  TWellBuilder(TGClass_QuarloObject& AObject, qint32 AVersion, gp::TSVO_DrawWellElements& AElements,
               const TGClass_Piezometers* APiezometers, const TGClass_WellText* ATexts, double AAngle,
               const QString& AUnitSystem)
      : Object(AObject),
        Version(AVersion),
        E(AElements),
        Piezometers(APiezometers),
        Texts(ATexts),
        Angle(AAngle),
        UnitSystem(AUnitSystem),
        Elevation(AObject.GENDATA_GetElevation()),
        Borehole(AObject.TABLES_FindWellTableByType(27)) {}

  // The order matters: Backfill takes the largest borehole diameter as its fallback width and may
  // raise it, and the spacing at the end needs the largest diameters and the string count of all
  // steps before it.
  void Run() {
    E.Clear();
    // The percentage is an enlargement, so 20 gives a factor of 1.2. It is applied to the borehole
    // width and to the margin beside it, not to the casing diameters.
    const double f = E.BoreHolePercent / 100.0 + 1;
    BoreholeSections();
    Backfill();
    if (E.MaxBoreholeDiameter > E.MaxWellDiameter) E.MaxWellDiameter = E.MaxBoreholeDiameter;
    // The result is the number of casing strings with records, hidden ones included. The count of
    // the special installations on the next line is dropped because they take no place in the row
    // of strings.
    const int n = Elements(29);
    Elements(30);
    if (E.MaxSpecialDiameter > E.MaxWellDiameter) E.MaxWellDiameter = E.MaxSpecialDiameter;
    if (E.MaxWellDiameter == 0) {
      // Without any width from borehole, backfill or special installations, the hole is made wide
      // enough for the strings plus half a diameter for each: two strings of at most 100 give 200
      // + 100 = 300.
      E.MaxWellDiameter = E.MaxBoreholeDiameter = E.MaxCasingDiameter * n + n * (E.MaxCasingDiameter / 2);
    } else if (E.MaxWellDiameter < E.MaxCasingDiameter) {
      E.MaxWellDiameter = E.MaxCasingDiameter;
    }
    // n + 1 is at least 1: no string leaves the whole width to the one gap.
    const double r1 = RoundHalfEven(E.MaxBoreholeDiameter * f);
    // The strings stand side by side with equal gaps, also at both edges. With a width of 300, a
    // factor of 1 and two strings of 100, the gap is (300 - 200) / 3 = 33.3, so the distance
    // between string centres is 133.3 and the first centre lies at 83.3.
    const double d = (r1 - E.MaxCasingDiameter * n) / (n + 1);
    E.CasingDistance = d + E.MaxCasingDiameter;
    // Half of the margin by which the well is wider than the borehole, cut to a whole number. It
    // moves the row of strings into the centred hole: a well of 400 around a hole of 300 gives 50
    // at a factor of 1.
    const double e = std::trunc(RoundHalfEven((E.MaxWellDiameter - E.MaxBoreholeDiameter) * f) / 2);
    E.CasingLeftStart = d + E.MaxCasingDiameter / 2 + e;
    // Comes last because each of the steps above adds to the depth texts.
    E.FinishDepthTexts();
  }

 private:
  TGClass_QuarloObject& Object;
  qint32 Version;
  gp::TSVO_DrawWellElements& E;
  const TGClass_Piezometers* Piezometers;
  const TGClass_WellText* Texts;
  double Angle;
  QString UnitSystem;
  double Elevation;
  TGClass_Table* Borehole;
  // The backfill label written last. Pieces that follow one another with the same label, whether
  // split from one record or from several records, thus get a single text.
  QString PreviousBackfillLabel;

  static bool Used(const TGClass_WellTableText* T) { return T && T->UseText(); }

  // Takes the two depths in either order. Borehole sections and elements widen the range even when
  // their drawing is switched off; backfill does so only when it is drawn.
  void Widen(double ATop, double ABottom) {
    E.MinDepth = std::min({E.MinDepth, ATop, ABottom});
    E.MaxDepth = std::max({E.MaxDepth, ATop, ABottom});
  }

  // Gives an empty string when the text is absent or switched off, which callers take as no text
  // at all. The depths are handed over separately from the record, so a macro can show an interval
  // that differs from the record's current values.
  QString Label(const TGClass_WellTableText* AText, TGClass_Record* ARecord, TGClass_TableStructure* AStructure,
                double ATop, double ABottom, quint8 ADecimals) {
    if (!Used(AText)) return QString();
    TLTO_CalculatedLocTypeVars vars;
    vars.SetFILInfo(ATop, ABottom, Elevation, Angle, ADecimals);
    return Object.TRANSLATE_RecordData(AText->TextMacro(), E.TextLanguageID, UnitSystem, ARecord, AStructure, &vars,
                                       LabelOptions);
  }

  // The diameter of the first borehole section of the version that holds the depth.
  bool BoreholeDiameterAt(double ADepth, double& ADiameter) const {
    // Cleared first because Elements ignores the result and uses the value directly: a depth
    // outside all sections then counts as diameter 0.
    ADiameter = 0;
    if (!Borehole) return false;
    const TGClass_TableStructure* s = Object.TableStructureOf(Borehole);
    if (!s) return false;
    const int beg = s->FieldDefs()->FindFieldIndex(QStringLiteral("BLBEG"));
    const int end = s->FieldDefs()->FindFieldIndex(QStringLiteral("BLEND"));
    const int wide = s->FieldDefs()->FindFieldIndex(QStringLiteral("BLWIDE"));
    for (TGClass_Record* r : Borehole->Records(Version)) {
      // Both ends belong to the section, so at a shared boundary the record order decides: with
      // sections 0 to 10 and 10 to 20, depth 10 takes the diameter of whichever comes first in the
      // table.
      if (CompareFloatNaN(r->GetValueReal(beg), ADepth) <= 0 && CompareFloatNaN(ADepth, r->GetValueReal(end)) <= 0) {
        ADiameter = r->GetValueReal(wide);
        return true;
      }
    }
    return false;
  }

  // AFolgDum has two uses: casing passes the number of the string, the other parts pass a diameter
  // or -1 for none given. AHalfDum is half the element's diameter for casing and -1 otherwise.
  void TextPicture(double ATop, double ABottom, quint8 AAlign, double AFolgDum, double AHalfDum,
                   const QString& ALabel, bool AMarker, double ADeltaX) {
    double depth = (ATop + ABottom) / 2;
    switch (E.WellTextOptions->DepthAlign()) {
      case da_Top: depth = ATop; break;
      case da_Center: break;
      case da_Bottom: depth = ABottom; break;
      case da_Automatic:
        // The automatic mode starts from the middle and steps aside once when another text is
        // closer than 0.5. For an interval 10 to 20 with a text already at 15.2, the middle 15
        // moves to (15 + 20) / 2 = 17.5. The break ends the search, so the new depth isn't
        // compared again. The result depends on the order in which texts are inserted.
        for (qsizetype i = 0; i < E.ElementTexts.Count(); ++i) {
          const double other = E.ElementTexts.At(i)->Teufe;
          if (std::max(other, depth) - std::abs(std::min(other, depth)) < 0.5) {
            depth = (depth + ABottom) / 2;
            break;
          }
        }
        break;
    }
    double diameter = 0;
    // Looked up only now because the diameter must be that of the section at the final text depth,
    // which the alignment above may have moved into another section.
    if (AAlign == 0 && AFolgDum == -1 && BoreholeDiameterAt(depth, diameter)) AFolgDum = diameter;
    E.ElementTexts.Insert(
        gp::TSVO_WellTextPic::CreateWellTextPic(depth, AAlign, AFolgDum, AHalfDum, ALabel, AMarker, ADeltaX));
  }

  void BoreholeSections() {
    // Set before the early returns, so that an object without a borehole table leaves 0 here and
    // Run derives the width from the casing.
    E.MaxBoreholeDiameter = 0;
    if (!Borehole) return;
    TGClass_TableStructure* s = Object.TableStructureOf(Borehole);
    if (!s) return;
    const TGClass_FieldDefs* fields = s->FieldDefs();
    const int beg = fields->FindFieldIndex(QStringLiteral("BLBEG"));
    const int end = fields->FindFieldIndex(QStringLiteral("BLEND"));
    const int wide = fields->FindFieldIndex(QStringLiteral("BLWIDE"));
    const int code = fields->FindFieldIndex(QStringLiteral("BLCODE"));
    const QString codeDic = code >= 0 ? fields->Field(code)->Field_Dic() : QString();
    const quint8 decimals = Decimals(*s, beg);
    const TGClass_WellTableText* text = Texts ? Texts->TextBorehole() : nullptr;
    for (TGClass_Record* r : Borehole->Records(Version)) {
      if (!Filled(*r, beg) || !Filled(*r, end)) continue;
      const double top = r->GetValueReal(beg);
      // An end above the beginning gives a section of no length instead of a reversed one: 12 to
      // 10 becomes 12 to 12.
      const double bottom = std::max(top, r->GetValueReal(end));
      bool ok = false;
      const double diameter = r->GetValueReal(wide, ok);
      Widen(top, bottom);
      // Depth range and largest diameter are taken before the drawing switch is tested, so hiding
      // the borehole doesn't change the spacing of the strings.
      if (ok && diameter > E.MaxBoreholeDiameter) E.MaxBoreholeDiameter = diameter;
      if (!E.WellGraphicOptions->DrawBorehole()) continue;
      E.DepthTexts.Add(top);
      E.DepthTexts.Add(bottom);
      const QString label = Label(text, r, s, top, bottom, decimals);
      // A label that isn't empty implies that text is not null. With alignment 0, the first -1
      // lets TextPicture fill in the borehole diameter.
      if (!label.isEmpty()) TextPicture(top, bottom, text->TickAlign() == 1 ? 1 : 0, -1, -1, label, true, 0);
      TDrawSign sign;
      sign.Reset();
      // Stays at -1, as for backfill pictures, when no code definition supplies a line style.
      qint32 line = -1;
      if (E.WellGraphicOptions->UseBLCODE() && code >= 0 && LoadedDictionaryByDescriptor(codeDic)) {
        const TCodeGraphic g = CodeGraphic(r->GetValue(code), codeDic, E.SignLanguageID);
        if (g.Def) {
          line = g.LineStyle;
          sign = g.Sign;
        }
      }
      E.BoreholeElements.Insert(new gp::TSVO_BackFillPic(top, bottom, ok ? diameter : 0, sign, line));
    }
  }

  void Backfill() {
    TGClass_Table* source = Object.TABLES_FindWellTableByType(28);
    TGClass_TableStructure* s = source ? Object.TableStructureOf(source) : nullptr;
    if (!source || !s || source->RecordCount() == 0) return;
    // The pieces of the version's backfill; a piece split off at a borehole section keeps
    // the interval of the record it came from for its label.
    struct TPiece {
      // Points into the work table below, so it is valid only as long as that table lives.
      TGClass_Record* Record;
      QString From, To;
      bool Split;
    };
    // The pieces are records of a private table with the same structure. Their depths get
    // rewritten while splitting and labelling, which must not touch the object's own backfill
    // data.
    TQuarloPtr<TGClass_Table> work = TGClass_Table::CreateRoot();
    work->TableStructureInstance()->AssignClass(s);
    QList<TPiece> pieces;
    const TGClass_FieldDefs* fields = s->FieldDefs();
    const int beg = fields->FindFieldIndex(QStringLiteral("VFBEG"));
    const int end = fields->FindFieldIndex(QStringLiteral("VFEND"));
    const int wide = fields->FindFieldIndex(QStringLiteral("VFWIDE"));
    const int code = fields->FindFieldIndex(QStringLiteral("VFCODE"));
    const QString codeDic = code >= 0 ? fields->Field(code)->Field_Dic() : QString();
    for (TGClass_Record* r : source->Records(Version)) {
      TGClass_Record* copy = work->AddRecord(r);
      pieces.append({copy, r->GetValue(beg), r->GetValue(end), false});
    }
    const quint8 decimals = Decimals(*s, beg);
    const TGClass_WellTableText* text = Texts ? Texts->TextBackfill() : nullptr;
    TGClass_TableStructure* bs = Borehole ? Object.TableStructureOf(Borehole) : nullptr;
    const int bBeg = bs ? bs->FieldDefs()->FindFieldIndex(QStringLiteral("BLBEG")) : -1;
    const int bEnd = bs ? bs->FieldDefs()->FindFieldIndex(QStringLiteral("BLEND")) : -1;
    const int bWide = bs ? bs->FieldDefs()->FindFieldIndex(QStringLiteral("BLWIDE")) : -1;
    // Taken before the loop because explicit backfill widths raise E.MaxBoreholeDiameter on the
    // way. Pieces without a width get the borehole's own maximum, independent of the record order.
    const double m = E.MaxBoreholeDiameter;
    bool anyExplicit = false;
    QList<gp::TSVO_BackFillPic*> collected;
    // Writes the original interval back into the piece before translating, so that a macro reading
    // the record's fields shows the undivided depths: the part 10 to 20 of a record 0 to 30 is
    // still labelled 0 to 30. The text itself is placed at the drawn part, ATop to ABottom.
    const auto label = [&](const TPiece& APiece, double ATop, double ABottom, double AWidth) {
      if (!Used(text)) return;
      APiece.Record->SetValue(beg, APiece.From);
      APiece.Record->SetValue(end, APiece.To);
      bool okFrom = false, okTo = false;
      const double from = APiece.Record->GetValueReal(beg, okFrom), to = APiece.Record->GetValueReal(end, okTo);
      const QString l = Label(text, APiece.Record, s, from, to, decimals);
      if (l.isEmpty() || l == PreviousBackfillLabel) return;
      TextPicture(ATop, ABottom, text->TickAlign() == 0 || text->TickAlign() == 2 ? 0 : 1, AWidth, -1, l, true, 0);
      PreviousBackfillLabel = l;
    };
    // The list grows during the loop: parts split off are inserted right behind the current piece
    // and handled next, so the size must be read anew on each pass.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      // A copy, not a reference, since the inserts below may move the list's storage.
      const TPiece piece = pieces[i];
      TGClass_Record* r = piece.Record;
      const double top = r->GetValueReal(beg);
      const double bottom = std::max(top, r->GetValueReal(end));
      double diameter = 0;
      bool isExplicit = false;
      if (wide >= 0) {
        bool ok = false;
        const double w = r->GetValueReal(wide, ok);
        // Only a width that is filled in and readable counts as explicit. Such a piece is drawn
        // over its whole interval and isn't cut at the borehole sections.
        if (ok && Filled(*r, wide)) {
          diameter = w;
          if (w > E.MaxBoreholeDiameter) E.MaxBoreholeDiameter = w;
          isExplicit = anyExplicit = true;
        } else {
          diameter = m;
        }
      }
      // With backfill switched off, explicit widths have still been counted above, but the depth
      // range and depth texts get nothing from it.
      if (!E.WellGraphicOptions->DrawBackfill()) continue;
      const TCodeGraphic g = CodeGraphic(code >= 0 ? r->GetValue(code) : QString(), codeDic, E.SignLanguageID);
      if (!Borehole || isExplicit) {
        collected << new gp::TSVO_BackFillPic(top, bottom, diameter, g.Sign, -1);
        label(piece, top, bottom, diameter > 0 ? diameter : -1);
      } else {
        bool found = false;
        for (int b = 0; b < Borehole->RecordCount() && !found; ++b) {
          const TGClass_Record* section = Borehole->GetRecord(b);
          const double sTop = section->GetValueReal(bBeg), sBottom = section->GetValueReal(bEnd);
          double lo = 0, hi = 0;
          // A section of no length is passed over. The first section that overlaps ends the
          // search; the rest of the piece is matched against the sections again when its parts
          // come up in the loop.
          if (CompareFloatNaN(sTop, sBottom) == 0 || !IntervalOverlap(top, bottom, sTop, sBottom, lo, hi)) continue;
          found = true;
          // The part above the section and the part below it become pieces of their own,
          // directly after this one (the lower part first).
          if (lo > top) {
            TGClass_Record* upper = work->AddRecord(r);
            upper->SetValueReal(end, lo, 4);
            pieces.insert(i + 1, {upper, piece.From, piece.To, true});
          }
          if (hi < bottom) {
            TGClass_Record* lower = work->AddRecord(r);
            lower->SetValueReal(beg, hi, 4);
            pieces.insert(i + 1, {lower, piece.From, piece.To, true});
          }
          collected << new gp::TSVO_BackFillPic(lo, hi, section->GetValueReal(bWide), g.Sign, -1);
          // Must follow the splitting: the label call resets this record's depths to the original
          // interval, and the parts above are copied from the record with its current depths.
          label(piece, lo, hi, -1);
        }
        // Backfill outside all sections is still drawn, with the fallback width.
        if (!found) {
          collected << new gp::TSVO_BackFillPic(top, bottom, diameter, g.Sign, -1);
          label(piece, top, bottom, -1);
        }
      }
      Widen(top, bottom);
      E.DepthTexts.Add(top);
      E.DepthTexts.Add(bottom);
    }
    // Pictures are collected first so that they can be put in order of width before insertion. The
    // sort is stable, so pictures of equal width keep their depth sequence from the loop; without
    // explicit widths the order stays as it is.
    if (anyExplicit)
      gp::StableSortItems<gp::TSVO_BackFillPic>(collected, gp::TBackFillPicWideComparer());
    for (gp::TSVO_BackFillPic* pic : collected) E.BackFillElements.Insert(pic);
  }

  // Casing strings and screens (29) or special installations (30); the number of strings
  // that have elements.
  int Elements(qint32 ATableType) {
    const bool casing = ATableType == 29;
    (casing ? E.MaxCasingDiameter : E.MaxSpecialDiameter) = 0;
    TGClass_Table* table = Object.TABLES_FindWellTableByType(ATableType);
    TGClass_TableStructure* s = table ? Object.TableStructureOf(table) : nullptr;
    if (!table || !s || table->RecordCount() == 0) return 0;
    const TGClass_WellTableText* text = Texts ? (casing ? Texts->TextWellDesign() : Texts->TextSpecial()) : nullptr;
    const TGClass_WellTableText* filterText = Texts ? Texts->TextFilter() : nullptr;
    const TGClass_FieldDefs* fields = s->FieldDefs();
    const int beg = fields->FindFieldIndex(QStringLiteral("ELBEG"));
    const int end = fields->FindFieldIndex(QStringLiteral("ELEND"));
    const int wide = fields->FindFieldIndex(QStringLiteral("ELWIDE"));
    const int thick = fields->FindFieldIndex(QStringLiteral("ELTHICKN"));
    const int code = fields->FindFieldIndex(QStringLiteral("ELCODE"));
    const int invid = fields->FindFieldIndex(QStringLiteral("INVID"));
    const QString codeDic = code >= 0 ? fields->Field(code)->Field_Dic() : QString();
    const quint8 decimals = Decimals(*s, beg);
    // Counts the strings that have records, so k + 1 numbers them without gaps: if only strings 1
    // and 3 are filled, they become 1 and 2. Picture, text and the test for hidden piezometers all
    // use this number.
    int k = 0;
    for (int string = 1; string <= (casing ? MaxStrings : 1); ++string) {
      // Gathered in a list because graphic type 5 below has to search the other records of the
      // same string.
      QList<TGClass_Record*> records;
      for (TGClass_Record* r : table->Records(Version, string)) records << r;
      if (records.isEmpty()) continue;
      for (TGClass_Record* r : records) {
        const double top = r->GetValueReal(beg);
        double bottom = std::max(top, r->GetValueReal(end));
        double diameter = r->GetValueRealZero(wide);
        Widen(top, bottom);
        double& largest = casing ? E.MaxCasingDiameter : E.MaxSpecialDiameter;
        // Done before the tests for hidden parts, so that switching off a string or the whole
        // casing keeps the widths and spacing of the rest.
        if (diameter > largest) largest = diameter;
        if (casing && (!E.WellGraphicOptions->DrawCasing() || (Piezometers && Piezometers->HidePiezometer(k + 1))))
          continue;
        if (!casing && !E.WellGraphicOptions->DrawSpecialCasing()) continue;
        bool ok = false;
        const double t = thick >= 0 ? r->GetValueReal(thick, ok) : 0;
        // Thicknesses that are missing, unreadable or not positive count as 0.
        const double t0 = ok && t > 0 ? t : 0;
        double wall = t0;
        bool marker = true;
        TCodeGraphic g = CodeGraphic(code >= 0 ? r->GetValue(code) : QString(), codeDic, E.SignLanguageID);
        if (g.Def) {
          if (g.TextAlign == 0) g.TextAlign = casing ? 1 : 2;
          // A negative wall tells that the value comes from the code and not from a measured
          // thickness: intensity 3 gives -3. The graphic types below may replace it.
          if (wall == 0) wall = -g.Intensity;
          switch (g.GraphicType) {
            // Drawn as a point at its top depth: no diameter, no length and no marker at the text.
            // The label then gets the top depth for both ends.
            case 4:
              diameter = 0;
              bottom = top;
              marker = false;
              break;
            // The wall value carries the width of the first record that begins exactly where this
            // one ends. For an element from 0 to 10 followed by one of width 80 starting at 10, it
            // is 80; without such a record it is 0.
            case 5: {
              wall = 0;
              for (TGClass_Record* o : records)
                if (CompareFloatNaN(o->GetValueReal(beg), bottom) == 0 && Filled(*o, wide)) {
                  wall = std::max(0.0, o->GetValueReal(wide));
                  break;
                }
              break;
            }
            // These types use the real thickness only, so the negative value from the intensity is
            // taken back to 0.
            case 12: case 18: case 19: case 21: wall = t0; break;
            default: break;
          }
        } else {
          g.TextAlign = 1;
        }
        double atTop = 0;
        BoreholeDiameterAt(top, atTop);
        auto* pic = new gp::TSVO_WellPic(1, top, bottom, diameter, atTop, wall, g.Sign, quint8(g.GraphicType),
                                         g.DrawOrder, g.LineStyle, quint8(g.SymbolNumber));
        if (casing) pic->Folge = quint8(k + 1);
        (casing ? E.CasingElements : E.SpecialElements).Insert(pic);
        E.DepthTexts.Add(top);
        if (!g.TopDepthOnly) E.DepthTexts.Add(bottom);
        QString label = Label(text, r, s, top, bottom, decimals);
        // A screen's label is extended with data from the filter record found by its identifier.
        // The part after the comma appears only if there was a label before it, so the filter text
        // can also stand alone.
        if (casing && code >= 0 && MeasuringPointCode(r->GetValue(code), codeDic)) {
          TGClass_Record* filter = nullptr;
          TGClass_TableStructure* filterStructure = nullptr;
          if (invid >= 0 && Object.WELL_FindFilterByInvID(r->GetValue(invid), filter, filterStructure) && filter) {
            const QString more = Label(filterText, filter, filterStructure, top, bottom, decimals);
            if (!more.isEmpty()) label += (label.isEmpty() ? QString() : QStringLiteral(", ")) + more;
            const QString fd = filterStructure ? filterStructure->StructureDescriptor() : QString();
            const int level = filterStructure ? filterStructure->FieldDefs()->FindFieldIndex(QStringLiteral("SPDSTGW")) : -1;
            if ((SameText(fd, u"IBSPDATA") || SameText(fd, u"SOTSPDAT")) && Filled(*filter, level)) {
              // These two filter structures hold a level in SPDSTGW. It gives a further picture in
              // the same string, at its own depth and with the borehole diameter there.
              const double depth = filter->GetValueReal(level);
              double at = 0;
              BoreholeDiameterAt(depth, at);
              E.CasingElements.Insert(gp::TSVO_WellPic::CreateGW(quint8(k + 1), depth, at));
            }
          }
        }
        // Skips only the text; the picture and its depths have been added above.
        if (label.isEmpty()) continue;
        // Types 18 and 19 shift the text by the thickness in opposite directions: 5 gives +5 and
        // -5. Without a thickness there is no shift, as wall is 0 for both.
        const double deltaX = g.GraphicType == 18 ? wall : (g.GraphicType == 19 ? -wall : 0);
        // The text settings can be null here even though there is a label, because the filter text
        // alone may have supplied it.
        const quint8 tick = text ? text->TickAlign() : 0;
        if (casing) {
          // A tick setting of 1 or 2 overrides the code. Setting 0 takes the alignment of the code
          // if that is 1 or 2, else 1.
          quint8 align = tick == 1 ? 1 : (tick == 2 ? 2 : g.TextAlign);
          if (tick == 0) {
            align = g.TextAlign == 1 || g.TextAlign == 2 ? g.TextAlign : 1;
            if (g.GraphicType == 21) {
              // Only half of this value is passed on, which comes to half the diameter + 40 + the
              // wall: for diameter 100 and wall 5 it is (100 - 10 + 5) * 2 = 190, so 95. The
              // picture and the largest diameter already hold the original value.
              diameter = (diameter + (40 - diameter / 2) + RoundHalfEven(wall)) * 2;
              align = 2;
            }
          }
          TextPicture(top, bottom, align, k + 1, diameter / 2, label, marker, deltaX);
        } else {
          quint8 align = g.TextAlign == 1 ? 1 : 0;
          if (tick == 1) align = 1;
          if (tick == 2) align = 0;
          // Special installations have no string number. At alignment 0 the text gets the
          // element's own diameter, so TextPicture doesn't put the borehole's in its place.
          TextPicture(top, bottom, align, align == 0 ? diameter : -1, -1, label, marker, deltaX);
        }
      }
      // Reached also when all elements of the string were hidden, so the string keeps its number
      // and its place.
      ++k;
    }
    return k;
  }

  static bool MeasuringPointCode(const QString& ACode, const QString& ADictionary) {
    // An empty dictionary result or a blank code counts as no measuring point.
    const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(ADictionary);
    return d && !ACode.trimmed().isEmpty() && d->SEARCH_CODEIsMeasurementPointCode(ACode);
  }
};

}  // namespace

void TGClass_QuarloObjectGraphics::WELL_CalcPictures(TGClass_QuarloObject& AQuarloObject, qint32 AWellVersion,
                                                     gp::TSVO_DrawWellElements& ADrawWellElements,
                                                     const TGClass_Piezometers* APiezometersSettings,
                                                     const TGClass_WellText* AWellText, double AAngleFactor,
                                                     const QString& AUnitSystem) {
  TWellBuilder(AQuarloObject, AWellVersion, ADrawWellElements, APiezometersSettings, AWellText, AAngleFactor,
               AUnitSystem)
      .Run();
}

// Adds the elements whose code marks a measuring point, without diameters, wall or labels. The
// list isn't cleared first, so the result is also true if it already held pictures from the
// caller.
bool TGClass_QuarloObjectGraphics::WELL_CalcFILPics(TGClass_QuarloObject& AQuarloObject, qint32 AWellVersion,
                                                    quint8 ATRCDrv, gp::TSVO_WellPics& ResFILPics) {
  TGClass_Table* table = AQuarloObject.TABLES_FindWellTableByType(29);
  TGClass_TableStructure* s = table ? AQuarloObject.TableStructureOf(table) : nullptr;
  if (table && s && table->RecordCount() > 0) {
    const int beg = s->FieldDefs()->FindFieldIndex(QStringLiteral("ELBEG"));
    const int end = s->FieldDefs()->FindFieldIndex(QStringLiteral("ELEND"));
    const int code = s->FieldDefs()->FindFieldIndex(QStringLiteral("ELCODE"));
    const QString dic = code >= 0 ? s->FieldDefs()->Field(code)->Field_Dic() : QString();
    const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(dic);
    for (int string = 1; d && code >= 0 && string <= MaxStrings; ++string)
      for (TGClass_Record* r : table->Records(AWellVersion, string)) {
        const QString c = r->GetValue(code);
        if (c.trimmed().isEmpty() || !d->SEARCH_CODEIsMeasurementPointCode(c)) continue;
        const double top = r->GetValueReal(beg);
        const double bottom = std::max(top, r->GetValueReal(end));
        const TCodeGraphic g = CodeGraphic(c, dic, ATRCDrv);
        auto* pic = new gp::TSVO_WellPic(0, top, bottom, 0, 0, 0, g.Sign, quint8(g.GraphicType), g.DrawOrder,
                                         g.LineStyle, quint8(g.SymbolNumber));
        if (g.Def) pic->LegendText = g.Def->LongWithoutComment();
        ResFILPics.Insert(pic);
      }
  }
  return ResFILPics.Count() > 0;
}

// Leaves the text unchanged when the object type has no variables. Otherwise a default macro
// stored with the object type wins, and one is put together from the structure's fields only if
// none is found.
void TGClass_QuarloObjectGraphics::WELL_CreateDefaultTranslations(TGClass_QuarloObject& AQuarloObject, quint8 ATRCDrv,
                                                                  TGClass_WellTableText& WellTableText) {
  const TGClass_ObjectTypeDefinitions* defs = AQuarloObject.QuarloObjectDefinitions();
  const TGClass_ObjectTypeVars* vars = defs ? defs->FindObjectTypeVars(AQuarloObject.ObjectDescriptor()) : nullptr;
  if (!vars) return;
  // 0 stands for no particular language: it is used when none is requested or when the requested
  // one is the object's own.
  const qint32 language = ATRCDrv != 0 && ATRCDrv != AQuarloObject.TRC_GetASBDrvNumb() ? ATRCDrv : 0;
  const qint32 tabType = WellTableText.TabType();
  // The structure of the older table type, else of the newer one.
  const auto structureOf = [&](qint32 AOld, qint32 ANew) {
    TGClass_TableStructure* s = AQuarloObject.TABLES_FindDataStructure(AOld, false);
    return s ? s : AQuarloObject.TABLES_FindDataStructure(ANew, false);
  };
  struct TKind {
    qint32 VarType, NewType;
  };
  // Indexed by table type - 4, so type 4 takes {7, 27} and type 8 takes {11, 31}. The range test
  // must stay ahead of the access.
  const TKind kinds[] = {{7, 27}, {8, 28}, {9, 29}, {10, 30}, {11, 31}};
  if (tabType < 4 || tabType > 8) return;
  const TKind kind = kinds[tabType - 4];
  TGClass_TableStructure* s = structureOf(tabType, kind.NewType);
  QString macro;
  if (s && vars->FindDefaultMacro(s->StructureDescriptor(), s->Description()->IsMainTab(), kind.VarType, language, macro)) {
    WellTableText.SetTextMacro(macro);
    return;
  }
  // Without a structure no field is found, so the macros below fall back to the plain code field.
  const auto has = [&](const char* AField) { return s && s->FieldDefs()->FindFieldIndex(QLatin1String(AField)) >= 0; };
  switch (tabType) {
    case 4: macro = ResStr(QX_BoreholeDiameter) + QStringLiteral(" $BLWIDE$mm"); break;
    case 5:
      macro = has("VFTYP") ? QStringLiteral("$VFTYP$") : QStringLiteral("$VFCODE$");
      // The grain range is added only if both limits exist. With VFTYP present the macro is then
      // $VFTYP$$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$.
      if (has("VFKGVON") && has("VFKGBIS")) macro += QStringLiteral("$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$");
      break;
    case 6:
      macro = has("ELTYP") ? QStringLiteral("$ELTYP$") : QStringLiteral("$ELCODE$");
      if (has("ELMAT")) macro += QStringLiteral("$[ ]ELMAT$");
      break;
    case 7: macro = has("ELTYP") ? QStringLiteral("$ELTYP$") : QStringLiteral("$ELCODE$"); break;
    // Type 8 has no built-in macro, so its text is set to an empty one.
    default: macro.clear(); break;
  }
  WellTableText.SetTextMacro(macro);
}

// ---- samples ------------------------------------------------------------------------------

qint32 TGClass_QuarloObjectGraphics::SAMPLES_CalculatePictures(
    TGClass_QuarloObject& AQuarloObject, quint8 ATRCDrv, quint8 TRCTx, const QString& AUnitSystem, double Von,
    double Bis, double Angle, bool Auto, const QString& SymbolField, const QString& Macro, const QString& PBArten,
    const QString& PBArtenField, bool PBArtenAsExcl, const QString& OptionalSelection, gp::TSVO_SamplePics& ResPRBPic,
    const QString& SampleBegField, const QString& SampleEndField) {
  TGClass_TableStructure* s = AQuarloObject.TABLES_FindDataStructure(9, false);
  // Results: -2 if the structure, a depth field, the table or any matching sample is absent, -1 if
  // samples were found but the picture list is empty at the end, 0 if it holds pictures.
  if (!s) return -2;
  const TGClass_FieldDefs* fields = s->FieldDefs();
  const int beg = fields->FindFieldIndex(SampleBegField);
  const int end = fields->FindFieldIndex(SampleEndField);
  if (beg < 0 || end < 0) return -2;
  QStringList invids;
  AQuarloObject.INVID_PrepareINVIDs(9, QString(), PBArten, PBArtenField, PBArtenAsExcl, OptionalSelection, invids);
  TGClass_Table* table = AQuarloObject.TABLES_FindTable(s->StructureDescriptor());
  if (invids.isEmpty() || !table) return -2;
  // Without a named field, the structure's first primary sign field supplies the codes. If there
  // is none either, the samples are drawn with the black band below.
  const int signField = SymbolField.isEmpty() ? fields->GetFirstPrimarySignField() : fields->FindFieldIndex(SymbolField);
  const QString dic = signField >= 0 ? fields->Field(signField)->Field_Dic() : QString();
  const double elevation = AQuarloObject.GENDATA_GetElevation();
  const quint8 decimals = Decimals(*s, 3);
  TLTO_CalculatedLocTypeVars vars;
  for (const QString& invid : invids) {
    TGClass_Record* r = table->FindRecordByINVID(invid);
    if (!r || !Filled(*r, beg) || !Filled(*r, end)) continue;
    const double top = r->GetValueReal(beg), bottom = r->GetValueReal(end);
    double hg = top, lg = bottom;
    // The picture is cut to the requested range, but the label keeps the full depths: a sample 4
    // to 8 in a range 5 to 10 is drawn from 5 to 8 and labelled with 4 and 8.
    if (!Auto && !IntervalOverlap(top, bottom, Von, Bis, hg, lg)) continue;
    TCodeGraphic g = CodeGraphic(signField >= 0 ? r->GetValue(signField) : QString(), dic, ATRCDrv);
    QString legend;
    qint32 line = 1;
    if (g.Def) {
      legend = g.Def->LongWithoutComment();
      line = g.LineStyle;
    } else {
      // A sample without a sign of its own is drawn as a black band.
      g.Sign.Reset();
      g.Sign.MainSign[0] = {0, 1};
      g.Sign.MainSignC = 1;
      g.Sign.BackColor = 0;
    }
    // One vars object serves all samples, so its values must be set anew before each translation.
    vars.SetPRBInfo(top, bottom, elevation, Angle, decimals);
    const QString label = AQuarloObject.TRANSLATE_RecordData(Macro, TRCTx, AUnitSystem, r, s, &vars, LabelOptions);
    ResPRBPic.Insert(new gp::TSVO_SamplePic(hg, lg, g.Sign, quint8(g.GraphicType), line, label, legend,
                                            g.SymbolNumber));
  }
  return ResPRBPic.Count() > 0 ? 0 : -1;
}
