/*
 * Builds legend items, merges those with identical symbols and places the result in a grid. The
 * collection's add operations first create an item with text and type, then fill its symbol list
 * through the item's own helpers. Compact merges what has been added, and CalculatePositions turns
 * the text sizes held in the items' run-time fields into text and symbol rectangles. Merging
 * changes texts and the number of items, so sizes and positions taken before Compact no longer fit
 * after it.
 */
#include "graphics/elements/TG_Legend.h"

#include <QStringList>

#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr int CurveVisualResultClassID = 1134;

// A null child is skipped, so optional children can be passed without a check.
void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}

// The walk starts at the parent, so the object itself is not tested; an object without a parent
// gives false.
bool BelowCurveVisualResult(const TG_Quarlo* Q) {
  for (TG_Quarlo* owner = Q->ParentQuarlo; owner; owner = owner->ParentQuarlo)
    if (owner->QuarloClassRegGUID() == CurveVisualResultClassID) return true;
  return false;
}

// Only the pair CR LF separates lines; a lone LF stays inside its line. An empty text yields one
// empty line, not an empty list.
QStringList TextLines(const QString& AText) { return AText.split(QStringLiteral("\r\n")); }

}  // namespace

// --- TGClass_DataSeqSymbol ---------------------------------------------------------------

QString TGClass_DataSeqSymbol::GetUserClassName() { return ResStr(BelowCurveVisualResult(this) ? 1061 : 2557); }

// Depends on the same ancestor test as the user class name, so name and icon change together when
// the object has another place in the tree.
qint32 TGClass_DataSeqSymbol::GetImageIndex() { return BelowCurveVisualResult(this) ? 350 : 314; }

void TGClass_DataSeqSymbol::InitHelp() {
  SetHelpClassID(1519);
  if (!Symbol()) return;
  SetChildHelp(Symbol()->SymbolDefs(), 1523);
  SetChildHelp(Symbol()->SignOutLine(), 1525);
}

void TGClass_DataSeqSymbol::TreeViewUI_CreateChildNodes() {
  if (!Symbol()) return;
  if (Symbol()->SymbolDefs()) TreeViewUI_AddChildClass(Symbol()->SymbolDefs());
  if (Symbol()->SignOutLine()) TreeViewUI_AddChildClass(Symbol()->SignOutLine());
}

// --- TGClass_SymbolText -----------------------------------------------------------------

void TGClass_SymbolText::SetText(const QString& AText) {
  // Without the string child the text is dropped silently, and Text() then returns an empty
  // string.
  if (SymbolString()) SymbolString()->SetStringValue(AText);
}

// --- TGClass_LegendSymbols --------------------------------------------------------------

bool TGClass_LegendSymbols::HasSymbol(const TGClass_SingleSymbol* SearchSymbol) const {
  if (!SearchSymbol) return false;
  for (TGClass_DataSeqSymbol* s : ItemsOf<TGClass_DataSeqSymbol>(this)) {
    const TGClass_SingleSymbol* defs = s->Symbol() ? s->Symbol()->SymbolDefs() : nullptr;
    // Only table and index decide; size and outline are ignored. Table "A" with index 3 matches
    // "a" with index 3, but not "a" with index 4.
    if (defs && defs->SymbTab().compare(SearchSymbol->SymbTab(), Qt::CaseInsensitive) == 0 &&
        defs->Index() == SearchSymbol->Index())
      return true;
  }
  return false;
}

// --- TGClass_LegendItem -----------------------------------------------------------------

void TGClass_LegendItem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  TextSizeX = TextSizeY = SymbolTextSizeX = SymbolTextSizeY = DrawOrder = 0;
  SymbolRect = TextRect = TIntRect{};
}

void TGClass_LegendItem::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // A source of another class leaves the run-time fields as they are.
  if (auto* s = QuarloDynCast<TGClass_LegendItem>(Source)) {
    TextSizeX = s->TextSizeX;
    TextSizeY = s->TextSizeY;
    SymbolTextSizeX = s->SymbolTextSizeX;
    SymbolTextSizeY = s->SymbolTextSizeY;
    DrawOrder = s->DrawOrder;
    SymbolRect = s->SymbolRect;
    TextRect = s->TextRect;
  }
}

TGClass_Line* TGClass_LegendItem::AddLineLegendSymbol(const TGClass_Line* ALine) {
  auto* l = AddItemOf<TGClass_Line>(LegendSymbols());
  // A null line still leaves a new line with default properties in the list. The cast only drops
  // const for AssignClass.
  if (ALine) l->AssignClass(const_cast<TGClass_Line*>(ALine));
  return l;
}

TGClass_SignOutLine* TGClass_LegendItem::AddSignOutLineFromSignOutLine(const TGClass_SignOutLine* ASignOutLine) {
  auto* so = AddItemOf<TGClass_SignOutLine>(LegendSymbols());
  if (ASignOutLine) so->AssignClass(const_cast<TGClass_SignOutLine*>(ASignOutLine));
  return so;
}

TGClass_DataSeqSymbol* TGClass_LegendItem::AddSymbolLegendSymbol(const TGClass_DataSeqSymbol* ASymbol) {
  auto* s = AddItemOf<TGClass_DataSeqSymbol>(LegendSymbols());
  if (ASymbol) s->AssignClass(const_cast<TGClass_DataSeqSymbol*>(ASymbol));
  return s;
}

TGClass_Line* TGClass_LegendItem::AddLineFromSignOutLine(const TGClass_SignOutLine* ASignOutLine) {
  // A null sign outline is passed on as a null line, so a default line is appended even then.
  return AddLineLegendSymbol(ASignOutLine ? ASignOutLine->OutLine() : nullptr);
}

TG_Quarlo* TGClass_LegendItem::AddCurveLegendSymbol(const TGClass_SignOutLine* ASignOutLine) {
  // Unlike AddLineFromSignOutLine, a null argument appends nothing here.
  if (!ASignOutLine) return nullptr;
  if (!ASignOutLine->Sign() || ASignOutLine->Sign()->IsEmptySign()) return AddLineFromSignOutLine(ASignOutLine);
  return AddSignOutLineFromSignOutLine(ASignOutLine);
}

TGClass_DataSeqSymbol* TGClass_LegendItem::NewDataSeqSymbol(qint32 XWide, qint32 YWide) {
  auto* s = AddItemOf<TGClass_DataSeqSymbol>(LegendSymbols());
  // Both sizes are stored in 16 bits, so callers must stay within -32768 to 32767; -1 passes
  // unchanged.
  s->SetXWide(qint16(XWide));
  s->SetYWide(qint16(YWide));
  return s;
}

TGClass_DataSeqSymbol* TGClass_LegendItem::AddLegendSymbol(const TGClass_GraphicSymbol* ASymbol, qint32 XWide,
                                                           qint32 YWide) {
  TGClass_DataSeqSymbol* s = NewDataSeqSymbol(XWide, YWide);
  // Only the graphic symbol is copied; the widths set just before belong to the enclosing
  // data-sequence symbol and stay.
  if (ASymbol) s->Symbol()->AssignClass(const_cast<TGClass_GraphicSymbol*>(ASymbol));
  return s;
}

TGClass_SymbolText* TGClass_LegendItem::AddSymbolText(const QString& AText) {
  auto* t = AddItemOf<TGClass_SymbolText>(LegendSymbols());
  t->SetText(AText);
  return t;
}

TGClass_SymbolText* TGClass_LegendItem::FirstSymbolText() const {
  const TGClass_LegendSymbols* symbols = LegendSymbols();
  if (!symbols || symbols->Count() == 0) return nullptr;
  // Only position 0 is looked at: a symbol text that follows a line or a sign is not found, and
  // HasTextSymbol is false for such an item.
  return QuarloDynCast<TGClass_SymbolText>(symbols->CollectionItemClass(0));
}

bool TGClass_LegendItem::HasTextSymbol() const { return FirstSymbolText() != nullptr; }

// --- TGClass_LegendItems ----------------------------------------------------------------

void TGClass_LegendItems::InitRuntime() {
  TG_Quarlo::InitRuntime();
  TextSymbolX = TextSymbolY = 0;
  // -1 means no language override; values from 0 up are taken as a language by GetLanguageID.
  FTextLanguage = -1;
}

void TGClass_LegendItems::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // FTextLanguage is not copied, because it is an override valid only during a call on its own
  // object.
  if (auto* s = QuarloDynCast<TGClass_LegendItems>(Source)) {
    TextSymbolX = s->TextSymbolX;
    TextSymbolY = s->TextSymbolY;
  }
}

qint32 TGClass_LegendItems::GetLanguageID() {
  return FTextLanguage >= 0 ? FTextLanguage : TG_Quarlo::GetLanguageID();
}

TGClass_LegendItem* TGClass_LegendItems::Item(qint32 Index) const { return ItemAs<TGClass_LegendItem>(this, Index); }

TGClass_LegendItem* TGClass_LegendItems::AddItem(const QString& AText, TLegendItemType AType) {
  // Nothing is checked for duplicates here; equal items pile up until Compact runs.
  auto* item = AddItemOf<TGClass_LegendItem>(this);
  item->SetText(AText);
  item->SetItemType(AType);
  return item;
}

bool TGClass_LegendItems::HasSymbol(const TGClass_SingleSymbol* SearchSymbol) const {
  for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(this))
    if (item->LegendSymbols() && item->LegendSymbols()->HasSymbol(SearchSymbol)) return true;
  return false;
}

bool TGClass_LegendItems::HasTextSymbol() const {
  // One item with a leading symbol text is enough to change the symbol box of the whole legend in
  // CalculatePositions.
  for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(this))
    if (item->HasTextSymbol()) return true;
  return false;
}

TGClass_SignOutLine* TGClass_LegendItems::AddSignOutLineItem(const QString& ItemText, TLegendItemType ItemType,
                                                             const QString& SgnTabDesc,
                                                             const TLegendSign& LegendSign) {
  TGClass_LegendItem* item = AddItem(ItemText, ItemType);
  // Null gives a sign outline with default properties, whose sign is then filled from the legend
  // record.
  TGClass_SignOutLine* so = item->AddSignOutLineFromSignOutLine(nullptr);
  so->Sign()->BuildFromLegendSign(SgnTabDesc, LegendSign);
  return so;
}

TGClass_LegendItem* TGClass_LegendItems::AddComponentLegendSymbol(const QString& SymTabDesc, const QString& ItemText,
                                                                  qint32 Index, qint32 XWide, qint32 YWide,
                                                                  const TGClass_SignOutLine* SignOutLine) {
  TGClass_LegendItem* item = AddItem(ItemText, legit_LayerComponent);
  TGClass_DataSeqSymbol* s = item->NewDataSeqSymbol(XWide, YWide);
  s->Symbol()->SymbolDefs()->SetSymbTab(SymTabDesc);
  // The index is stored as an unsigned 16-bit number, so it must lie between 0 and 65535.
  s->Symbol()->SymbolDefs()->SetIndex(quint16(Index));
  if (SignOutLine) s->Symbol()->SignOutLine()->AssignClass(const_cast<TGClass_SignOutLine*>(SignOutLine));
  return item;
}

qint32 TGClass_LegendItems::AddConsistencyLegendSymbol(const TConsistencyRefs& Consistency, const QString& SgnTabDesc,
                                                       const TGClass_Line* LineType) {
  qint32 added = 0;
  for (const TConsistencyRef& ref : Consistency) {
    // Skipped references are not counted: draw types 0, 5 and 42 give one item and a result of 1.
    if (ref.DrawType == 0 || ref.DrawType == 42) continue;
    TGClass_LegendItem* item = AddItem(ref.LegendText, legit_Consistency);
    item->NewDataSeqSymbol(-1, -1)->Symbol()->PrepareFromConsistency(ref, SgnTabDesc, LineType);
    ++added;
  }
  return added;
}

TGClass_LegendItem* TGClass_LegendItems::AddFilterLegendSymbol(const TLegendWellPic& WellPic,
                                                               const QString& SgnTabDesc) {
  TGClass_LegendItem* item = AddItem(WellPic.LegendText, legit_MeasurementPoint);
  // The width is fixed at 35, while -1 leaves the height to the legend's symbol box.
  TGClass_GraphicSymbol* symbol = item->NewDataSeqSymbol(35, -1)->Symbol();
  symbol->SymbolDefs()->SetSymbTab(SymTabSampletypes);
  symbol->SymbolDefs()->SetIndex(0);
  TGClass_GraphicSign* sign = symbol->SignOutLine()->Sign();
  sign->SignDefs()->SetSignTab(SgnTabDesc);
  sign->BuildFromDrawSign(WellPic.FillSign);
  return item;
}

TGClass_LegendItem* TGClass_LegendItems::AddSampleLegendSymbol(const TSVO_SamplePic& SamplePic,
                                                               const QString& SgnTabDesc, const QString& SymTabDesc,
                                                               const TGClass_Line* LineType) {
  TGClass_LegendItem* item = AddItem(SamplePic.LegendText, legit_Samples);
  item->NewDataSeqSymbol(30, -1)->Symbol()->PrepareFromSample(SamplePic, SgnTabDesc, SymTabDesc, LineType);
  return item;
}

quint16 TGClass_LegendItems::GroundwaterTextMessage(quint8 GWType) {
  // Types 5, 8, 9 and those above 19 have no message and give 0. The caller handles the first
  // three itself, so a type above 19 ends as an item with empty text.
  switch (GWType) {
    case 0: case 1: case 16: return 1812;
    case 2: case 18: return 2701;
    case 3: case 17: return 2702;
    case 4: case 15: return 2703;
    case 6: return 2704;
    case 7: return 2705;
    case 10: return 2707;
    case 11: return 2716;
    case 12: return 2711;
    case 13: return 2717;
    case 14: return 2734;
    case 19: return 6134;
    default: return 0;
  }
}

TGClass_LegendItem* TGClass_LegendItems::AddGroundwaterLegendSymbol(const TSVO_GWaterPic& GWaterPic, qint32 Language,
                                                                    const TGClass_Line* LineType,
                                                                    bool SymbolColorFromDictionary) {
  // Returns before an item is created, so the collection stays unchanged.
  if (GWaterPic.GWType == 8 || GWaterPic.GWType == 9) return nullptr;
  QString text;
  if (GWaterPic.GWType == 5) {
    text = QStringLiteral("-");
  } else if (const quint16 msg = GroundwaterTextMessage(GWaterPic.GWType)) {
    // While ResourceLanguage runs, GetLanguageID answers Language instead of the inherited value;
    // a negative Language leaves the inherited value in force.
    FTextLanguage = Language;
    TResourceLanguage textLanguage = gstr_german;
    try {
      textLanguage = ResourceLanguage();
    } catch (...) {
      // The override is cleared before the exception goes on; otherwise later GetLanguageID calls
      // on this collection would keep answering Language.
      FTextLanguage = -1;
      throw;
    }
    FTextLanguage = -1;
    TUserLanguageScope scope(textLanguage);  // the message language comes back on every path
    text = ResStr(msg);
  }
  // The item is added only once the text is known, so an exception during the text lookup leaves
  // no half-filled item behind.
  TGClass_LegendItem* item = AddItem(text, legit_Groundwater);
  item->NewDataSeqSymbol(-1, -1)->Symbol()->PrepareFromGroundwater(GWaterPic, Language, LineType,
                                                                   SymbolColorFromDictionary);
  return item;
}

void TGClass_LegendItems::Compact() {
  // Sorting comes before merging, so that of several items with identical symbols the first in the
  // sorted order survives and its lines stay on top.
  RemoveDuplicateCollectionItems(this);
  SortUp(false);  // by GetSortValue: the draw order
  for (qint32 a = 0; a < Count(); ++a) {
    TGClass_LegendItem* A = Item(a);
    if (!A) continue;
    // The loop has no step of its own: b moves on only when nothing was merged, because after
    // AtFree the following item sits at b.
    for (qint32 b = a + 1; b < Count();) {
      TGClass_LegendItem* B = Item(b);
      // An item without a symbol list is never merged. Item types are not compared, so a merged
      // item takes the type of A.
      if (!B || !A->LegendSymbols() || !B->LegendSymbols() ||
          !A->LegendSymbols()->Compare_ClassIdenticalWith(B->LegendSymbols())) {
        ++b;
        continue;
      }
      // Lines are checked against the growing text, which also drops repeats within B. "Sand",
      // "fine" merged with "fine", "Clay", "Clay" becomes "Sand", "fine", "Clay".
      QString text = A->Text();
      for (const QString& line : TextLines(B->Text())) {
        if (TextLines(text).contains(line)) continue;  // whole lines, case-sensitive
        text += QStringLiteral("\r\n") + line;
      }
      A->SetText(text);
      AtFree(b);
    }
  }
}

void TGClass_LegendItems::CalculatePositions(TGClass_GraphicLegend* ALegendStructure, qint32& ASizeX, qint32& ASizeY,
                                             qint32 AMaxSizeX, qint32 AMaxSizeY) {
  TGClass_LegendItemStructure* st = ALegendStructure ? ALegendStructure->LegendItemStructure() : nullptr;
  TGClass_LegendOptions* op = ALegendStructure ? ALegendStructure->LegendOptions() : nullptr;
  // Without the legend or one of its two settings objects, sizes and rectangles keep their old
  // values.
  if (!st || !op) return;
  qint32 SW = st->SymbolWidth(), SH = st->SymbolHeight();
  // The text-symbol size replaces the configured box for all items, not just those with a symbol
  // text. TextSymbolX and TextSymbolY must be set beforehand, since InitRuntime leaves them at 0.
  if (HasTextSymbol()) {
    SW = TextSymbolX;
    SH = TextSymbolY;
  }
  const qint32 EX = op->ElementSpaceX(), EY = op->ElementSpaceY();
  const qint32 BX = op->BorderSpaceX(), BY = op->BorderSpaceY();
  const quint8 align = st->TextAlign();
  // 2 puts the text above the symbol and 3 below it; 0 and 1 place them side by side.
  const bool stacked = align == 2 || align == 3;
  // Pitches include the gap to the next cell. With a symbol box of 100 by 50, largest text of 200
  // by 40 and both spacings 50, the side-by-side row pitch is 50 + 50 = 100 and the column pitch
  // 100 + 200 + 100 = 400. Stacked, they are 50 + 40 + 100 = 190 and 200 + 50 = 250.
  const qint32 RP = stacked ? SH + AMaxSizeY + 2 * EY : qMax(SH, AMaxSizeY) + EY;
  const qint32 CP = stacked ? qMax(SW, AMaxSizeX) + EX : SW + AMaxSizeX + 2 * EX;
  // A column pitch of 0 leaves the column count open: one column then.
  qint32 C = CP > 0 ? (ASizeX + EX - 2 * BX) / CP : 1;
  // The last column needs no trailing gap, hence the added EX above. With a width of 900, a border
  // of 30 and a pitch of 400, (900 + 50 - 60) / 400 gives 2 columns. A width too small for one
  // column still gets one.
  if (C < 1) C = 1;
  const qint32 N = Count();
  const qint32 n = qMin(C, N);
  // The available width is overwritten here, so the column count has to be known before. Two
  // columns give 2 * 400 + 60 - 50 = 810; a single column keeps its trailing gap and gives 460.
  ASizeX = n * CP + 2 * BX;
  if (n >= 2) ASizeX -= EX;
  // Rounds up: 5 items in 2 columns need 3 rows. An empty collection still gets the height of one
  // row.
  qint32 R = N / C + (N % C >= 1 ? 1 : 0);
  if (R < 1) R = 1;
  // The gap after the last row is taken off: 3 rows of pitch 100 with a border of 20 give 300 + 40
  // - 50 = 290.
  ASizeY = R * RP + 2 * BY - EY;

  // Common height on which text and symbol are centred when they stand side by side.
  const qint32 A = qMax(AMaxSizeY, SH);
  for (qint32 i = 0; i < N; ++i) {
    TGClass_LegendItem* item = Item(i);
    // A missing item leaves its cell empty, because the cell follows from i.
    if (!item) continue;
    // Cells are filled row by row. With 2 columns, item 3 lies in column 1 of row 1, at X0 = 400 +
    // 30 = 430 and Y0 = 100 + 20 = 120.
    const qint32 X0 = (i % C) * CP + BX;
    const qint32 Y0 = (i / C) * RP + BY;
    const qint32 TW = item->TextSizeX, TH = item->TextSizeY;
    TIntRect& T = item->TextRect;
    TIntRect& S = item->SymbolRect;
    switch (align) {
      case 0:
        // Texts end at a common right edge, so the symbols of a column line up. A text 120 wide in
        // a column of 200 starts at X0 + 80, and its symbol starts at X0 + 250.
        T.Left = X0 + AMaxSizeX - TW;
        T.Right = T.Left + TW;
        S.Left = T.Right + EX;
        S.Right = S.Left + SW;
        // Centred by the item's own height: with A = 50 and a text 20 high, the top is Y0 + 25 -
        // 10 = Y0 + 15.
        T.Top = Y0 + A / 2 - TH / 2;
        T.Bottom = T.Top + TH;
        S.Top = Y0 + A / 2 - SH / 2;
        S.Bottom = S.Top + SH;
        break;
      case 1:
        S.Left = X0;
        S.Right = S.Left + SW;
        T.Left = S.Right + EX;
        // The rectangle takes the largest text width and height, not the item's own; only its top
        // depends on TH.
        T.Right = T.Left + AMaxSizeX;
        S.Top = Y0 + A / 2 - SH / 2;
        S.Bottom = S.Top + SH;
        T.Top = Y0 + A / 2 - TH / 2;
        T.Bottom = T.Top + AMaxSizeY;
        break;
      case 2:
      case 3:
        // The text is centred in the widest text, and the symbol on the text's middle. With a text
        // of 120 in 200 and a symbol of 100, the text starts at X0 + 40 and the symbol at X0 + 50.
        T.Left = X0 + (AMaxSizeX - TW) / 2;
        T.Right = T.Left + TW;
        S.Left = T.Left + TW / 2 - SW / 2;
        S.Right = S.Left + SW;
        if (align == 2) {
          T.Top = Y0;
          T.Bottom = T.Top + AMaxSizeY;
          // The offset uses the largest text height, so symbols in one row share a top edge even
          // when their texts differ in height.
          S.Top = Y0 + AMaxSizeY + EY;
          S.Bottom = S.Top + SH;
        } else {
          S.Top = Y0;
          S.Bottom = S.Top + SH;
          T.Top = Y0 + SH + EY;
          T.Bottom = T.Top + AMaxSizeY;
        }
        break;
      // Any other value leaves the rectangles untouched, although the sizes above were computed as
      // for side by side.
      default:
        break;
    }
  }
}

// --- settings ---------------------------------------------------------------------------

QString TGClass_LegendItemStructure::GetUserClassName() { return ResStr(3866); }

QString TGClass_LegendOptions::GetUserClassName() { return ResStr(2253); }

QString TGClass_LegendOptions::DisplaySourceElementName() const {
  const QString stored = SourceElementName();
  if (stored.compare(ObjectFrameLegendName, Qt::CaseInsensitive) == 0) return ResStr(1032);
  return stored;
}

void TGClass_LegendOptions::SetDisplaySourceElementName(const QString& AValue) {
  // The comparison uses the current language, so the display text of another language is stored as
  // an ordinary name.
  if (AValue.compare(ResStr(1032), Qt::CaseInsensitive) == 0)
    SetSourceElementName(ObjectFrameLegendName);
  else
    SetSourceElementName(AValue);
}

QString TGClass_GraphicLegend::GetUserClassName() { return ResStr(2494); }

void TGClass_GraphicLegend::InitHelp() {
  SetHelpClassID(2701);
  SetChildHelp(LegendOptions(), 2696);
  if (TGClass_LegendItemStructure* st = LegendItemStructure()) {
    SetChildHelp(st, 2703);
    SetChildHelp(st->Font(), 2734);
  }
  if (TGClass_SignOutLine* so = SignOutline()) {
    SetChildHelp(so, 2716);
    // Guarded because the sign's own children are fetched through it; the children themselves may
    // be null.
    if (so->Sign()) {
      SetChildHelp(so->Sign(), 2718);
      SetChildHelp(so->Sign()->SignDefs(), 2720);
      SetChildHelp(so->Sign()->Colors(), 2722);
    }
    SetChildHelp(so->OutLine(), 2724);
  }
}
