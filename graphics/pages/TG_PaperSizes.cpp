/*
 * Ties page sizes to printer paper codes and keeps the lists of named sizes a user can choose
 * from. Two units meet here: paper-size objects hold centimetres as doubles, while the format
 * table and the page size are whole 1/100 cm, which equals a tenth of a millimetre, so page sizes
 * go into the table look-ups unconverted. The page parameters derive their size from the
 * paper-size child and fall back to the stored integers without one. Saving refreshes those
 * integers and the paper code from the current size. List entries are matched by an identifier
 * that ignores orientation.
 */
#include "graphics/pages/TG_PaperSizes.h"

#include <algorithm>
#include <cmath>

#include "base/SysFormat.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

inline constexpr quint16 QX_PaperSizeNotPositive = 8676;
inline constexpr quint16 QX_PaperSizeCustom = 4721;
inline constexpr quint16 QX_PaperSizeUserDefined = 1219;
inline constexpr int kLookupRows = 12;  // rows 0 to 11: the EXECUTIVE row is never a result
// Counts the unlimited USER row as well, so only a page with a side of 100000 or more fits none of
// these rows.
inline constexpr int kDINRows = 7;

// Width and height are in centimetres, unlike the rows of PaperFormatTable, and go to AddPaperSize
// unchanged.
struct TBuiltInSize {
  const char* Name;
  double Width;
  double Height;
};
constexpr TBuiltInSize kBuiltInSizes[] = {
    {"A0", 84.1, 118.9},         {"A1", 59.4, 84.1},          {"A2", 42, 59.4},
    {"A3", 29.7, 42},            {"A4", 21, 29.7},            {"A5", 14.8, 21},
    {"A6", 10.5, 14.8},          {"A7", 7.4, 10.5},           {"A8", 5.2, 7.4},
    {"A9", 3.7, 5.2},            {"A10", 2.6, 3.7},           {"Extra", 30.48, 47.52},
    {"Tabloid", 27.94, 43.18},   {"Legal", 21.59, 35.56},     {"Legal 13", 21.59, 33.02},
    {"Letter", 21.59, 27.94},    {"Executive", 18.41, 26.67}, {"Statement", 13.97, 21.59},
    {"Commercial #10", 10.48, 24.13}, {"Monarch", 9.84, 19.05}, {"5 x 7 Card", 12.7, 17.78},
    {"4 x 6 Card", 10.16, 15.24}};
static_assert(std::size(kBuiltInSizes) == 22);

// Tenths of a millimetre to whole millimetres, halves to the even neighbour.
qint64 WholeMM(qint32 tenths) { return Round(tenths / 10.0); }

}  // namespace

// Row positions matter. SetDefaultPageSizes takes 0 to 5 as A5 to A0, the DIN search needs its
// rows in ascending size to find the smallest fit, and the last row must stay outside kLookupRows.
// The USER code -1 is the same value a failed code look-up gives.
const std::array<TPaperFormatRow, PaperFormatCount> PaperFormatTable{{
    {"A5", 1480, 2100, 11},
    {"A4", 2100, 2970, 9},
    {"A3", 2970, 4200, 8},
    {"A2", 4200, 5940, 66},
    {"A1", 5940, 8410, -11},
    {"A0", 8410, 11890, -12},
    {"USER", 100000, 100000, -1},
    {"TABLOID", 2794, 4318, 3},
    {"LETTER", 2159, 2794, 1},
    {"MONARCH", 984, 1905, 37},
    {"STATEMENT", 1397, 2159, 6},
    {"LEGAL", 2159, 3556, 5},
    {"EXECUTIVE", 1841, 2667, 7},
}};

// Each side is rounded on its own, so small deviations still match: 2095 and 2105 both become 210
// mm because halves go to the even neighbour, while 2094 becomes 209 and differs from A4's 2100.
bool SamePaperSizeMM(qint32 A1, qint32 B1, qint32 A2, qint32 B2) {
  return WholeMM(A1) == WholeMM(A2) && WholeMM(B1) == WholeMM(B2);
}

void FindPaperFormatCode(qint32 Width, qint32 Height, qint32& Code, qint32& Orientation) {
  // Set even when no row matches; a square page counts as portrait. A page of 2970 x 2100 gets
  // orientation 2, is compared with the rows' sides swapped and finds A4, code 9.
  Orientation = Height < Width ? 2 : 1;
  Code = -1;
  for (int i = 0; i < kLookupRows; ++i) {
    const TPaperFormatRow& row = PaperFormatTable[i];
    const bool match = Orientation == 1 ? SamePaperSizeMM(Width, Height, row.Width, row.Height)
                                        : SamePaperSizeMM(Width, Height, row.Height, row.Width);
    if (match) {
      Code = row.Code;
      return;
    }
  }
}

void FindDINPaperFormat(qint32 Width, qint32 Height, qint32& Index, bool& Landscape) {
  Index = 0;
  Landscape = false;
  if (Width == 0) return;
  for (int i = 0; i < kDINRows; ++i) {
    const TPaperFormatRow& row = PaperFormatTable[i];
    // The comparison is strict, so a page of exactly 2100 x 2970 does not fit the A4 row and gives
    // index 2 (A3), portrait. A page of 2000 x 1400 fits A5 only when turned and gives index 0,
    // landscape.
    const bool portrait = Width < row.Width && Height < row.Height;
    const bool landscape = Width < row.Height && Height < row.Width;
    if (portrait || landscape) {
      Index = i;
      Landscape = landscape && !portrait;
      return;
    }
  }
  // One past the DIN rows. In PaperFormatTable this position holds TABLOID, so a caller must test
  // for it before using the index as a row.
  Index = kDINRows;
}

// --- one paper size ------------------------------------------------------------------------

void TGClass_PaperSize::InitRuntime() {
  TG_Quarlo::InitRuntime();
  IsGraphicOnly = false;
  SetIsInGraphic(false);
}

void TGClass_PaperSize::InitHelp() { SetHelpClassID(8814); }

QString TGClass_PaperSize::GetUserClassName() { return Name().isEmpty() ? ResStr(1046) : Name(); }

TVariant TGClass_PaperSize::GetSortValue() { return TVariant(Name().toUpper()); }

bool TGClass_PaperSize::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  const auto* size = QuarloDynCast<TGClass_PaperSize>(AClass);
  // Judges AClass, not this object; objects of other classes pass. A dimension that is not a
  // number fails too, since it is not above 0.
  if (!size || (size->Width() > 0 && size->Height() > 0)) return true;
  ValidInfo.IsValid = false;
  ValidInfo.ErrorNumber = QX_PaperSizeNotPositive;
  ValidInfo.ErrorMessage = ResStr(QX_PaperSizeNotPositive);
  return false;
}

// A4 gives "21000+29700" whichever way it is turned. Rounding to 1/1000 cm lets sizes match here
// that differ slightly as doubles.
QString TGClass_PaperSize::GetIdent() const {
  const qint64 w = Round(Width() * 1000);
  const qint64 h = Round(Height() * 1000);
  return QString::number(std::min(w, h)) + u'+' + QString::number(std::max(w, h));
}

bool TGClass_PaperSize::SetPageAlign(bool ALandscape) {
  if (ALandscape == IsLandscape()) return false;
  const double w = Width();
  SetWidth(Height());
  SetHeight(w);
  return true;
}

// --- the list of paper sizes ---------------------------------------------------------------

void TGClass_PaperSizes::InitRuntime() {
  TG_Quarlo::InitRuntime();
  IsQVC = false;
}

QString TGClass_PaperSizes::GetUserClassName() { return ResStr(8673); }

qint32 TGClass_PaperSizes::GetHelpClassID(TG_Quarlo*) {
  return HasAsParent(TGClass_PageParams::StaticClass()) ? 8754 : 8750;
}

TG_QuarloClass TGClass_PaperSizes::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (!HasAsParent(TGClass_PageParams::StaticClass())) return TG_Quarlo::GetFrameClass(ReferenzType);
  return IsQVC ? TGFrame_QVC_PaperSizes::StaticClass() : TGFrame_Graphic_PaperSizes::StaticClass();
}

QList<TGClass_PaperSize*> TGClass_PaperSizes::Sizes() const { return ItemsOf<TGClass_PaperSize>(this).ToList(); }

TGClass_PaperSize* TGClass_PaperSizes::AddPaperSize(const QString& AName, double AWidth, double AHeight) {
  TGClass_PaperSize* size = AddItemOf<TGClass_PaperSize>(this);
  size->SetName(AName);
  size->SetWidth(AWidth);
  size->SetHeight(AHeight);
  return size;
}

void TGClass_PaperSizes::AddSystemPaperSizes() {
  for (const TBuiltInSize& s : kBuiltInSizes) AddPaperSize(QString::fromLatin1(s.Name), s.Width, s.Height);
}

int TGClass_PaperSizes::GetIndexByIdent(const QString& AIdent) const {
  // Two sides of at least 1 cm give nine characters or more, as in "1000+1000"; shorter
  // identifiers are never looked up.
  if (AIdent.size() < 9) return -1;
  const QList<TGClass_PaperSize*> sizes = Sizes();
  for (int i = 0; i < sizes.size(); ++i)
    if (sizes[i]->GetIdent() == AIdent) return i;
  return -1;
}

bool TGClass_PaperSizes::HasGraphicOnlyPaperSize() const {
  for (const TGClass_PaperSize* size : ItemsOf<TGClass_PaperSize>(this))
    if (size->IsGraphicOnly) return true;
  return false;
}

// Compares the doubles exactly and respects orientation: 29.7 x 21 does not find an A4 entry
// stored as 21 x 29.7, though GetIndexByIdent would.
TGClass_PaperSize* TGClass_PaperSizes::Find(double AWidth, double AHeight) const {
  for (TGClass_PaperSize* size : ItemsOf<TGClass_PaperSize>(this))
    if (size->Width() == AWidth && size->Height() == AHeight) return size;
  return nullptr;
}

void TGClass_PaperSizes::AddGraphicPaperSizeList(const TGClass_PaperSizes* AGraphicList) {
  if (!AGraphicList) return;
  for (TGClass_PaperSize* source : AGraphicList->Sizes()) {
    // The search also sees copies appended earlier in this loop, so a size that occurs twice in
    // the graphic's list, in either orientation, is added once and then only marked.
    const int index = GetIndexByIdent(source->GetIdent());
    if (index >= 0) {
      Sizes()[index]->SetIsInGraphic(true);
      continue;
    }
    auto* copy = QuarloCast<TGClass_PaperSize>(AddClassCopyToCollection(source));
    copy->IsGraphicOnly = true;
    copy->SetIsInGraphic(true);
  }
}

// Also changes the caller's object: its user-defined flag is set on both paths, and an unlisted
// size becomes graphic-only and gets a name if it had none. These changes come before the copy is
// made, so that the list entry shows the name.
void TGClass_PaperSizes::AddGraphicPaperSize(TGClass_PaperSize* APaperSize) {
  if (!APaperSize) return;
  const QString ident = APaperSize->GetIdent();
  if (ident.size() <= 8) return;
  const int index = GetIndexByIdent(ident);
  if (index >= 0) {
    TGClass_PaperSize* listed = Sizes()[index];
    listed->SetIsInGraphic(true);
    APaperSize->SetIsUserDefined(listed->Name() == ResStr(QX_PaperSizeUserDefined));
    return;
  }
  APaperSize->IsGraphicOnly = true;
  APaperSize->SetIsUserDefined(true);
  if (APaperSize->Name().isEmpty()) APaperSize->SetName(ResStr(QX_PaperSizeCustom));
  auto* copy = QuarloCast<TGClass_PaperSize>(AddClassCopyToCollection(APaperSize));
  // IsGraphicOnly is a plain field and not a declared property, so it is set on the copy
  // explicitly.
  copy->IsGraphicOnly = true;
}

// The order matters: the built-in sizes must be present first so that the graphic's sizes mark
// them instead of adding doubles, and sorting comes last to place the additions. Nothing is
// cleared, so a second call on the same list appends the built-in sizes again.
void TGClass_PaperSizes::PrepareForQVC(const TGClass_PaperSizes* AGraphicList, TGClass_PaperSize* AGraphicPaperSize) {
  AddSystemPaperSizes();
  AddGraphicPaperSizeList(AGraphicList);
  AddGraphicPaperSize(AGraphicPaperSize);
  SortUp(false);
}

// --- page parameters -----------------------------------------------------------------------

void TGClass_PageParams::InitProperties() {
  TG_Quarlo::InitProperties();
  // Must be asked before InitDeclaredProperties, after which a paper size created with its
  // defaults could not be told from one that was already there or is being loaded. Only a new one
  // takes the stored size: 2100 and 2970 become 21 x 29.7 cm.
  const bool paperSizeKnown = GetChildObject(5) || LoaderHasClass(5);
  InitDeclaredProperties();
  if (paperSizeKnown) return;
  if (TGClass_PaperSize* paper = PaperSize()) {
    paper->SetWidth(PrevPageSizeX() / 100.0);
    paper->SetHeight(PrevPageSizeY() / 100.0);
  }
}

void TGClass_PageParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FOldPaperSize = TGClass_PaperSize::CreateRoot();
}

void TGClass_PageParams::FreeRuntime() {
  FOldPaperSize.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_PageParams::InitHelp() { SetHelpClassID(1895); }
QString TGClass_PageParams::GetUserClassName() { return ResStr(1045); }

void TGClass_PageParams::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_PageParams::TreeViewUI_CreateChildNodes() {
  if (AllowQuickConfig())
    if (TG_Quarlo* sizes = PaperSizes()) TreeViewUI_AddChildClass(sizes);
}

void TGClass_PageParams::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  const qint32 x = GetPageSizeX();
  const qint32 y = GetPageSizeY();
  qint32 code = -1;
  qint32 orientation = 1;
  FindPaperFormatCode(x, y, code, orientation);
  // Negative codes wrap into the byte: -1 (no match) is stored as 255, A1's -11 as 245 and A0's
  // -12 as 244.
  SetOldPageFormat(quint8(quint32(code) & 0xFFu));
  SetOldPageLandscape(orientation == 2);
  SetPrevPageSizeX(x);
  SetPrevPageSizeY(y);
}

namespace {

// A paper width or height in cm that gives a page size of 1/100 cm in 32 bits.
bool PageSizeStorable(double Cm) {
  // Tests the rounded value, as it would be stored; the upper limit is 21474836.47 cm.
  const double size = std::nearbyint(Cm * 100);
  return std::isfinite(size) && size >= -2147483648.0 && size <= 2147483647.0;
}

}  // namespace

// A stored paper size that is not a number or beyond 32 bits of 1/100 cm could be loaded but
// never saved again (the page size written with it could not be computed): the stream is
// damaged, and the load is refused before the document takes it.
void TGClass_PageParams::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  if (const TGClass_PaperSize* paper = PaperSize())
    if (!PageSizeStorable(paper->Width()) || !PageSizeStorable(paper->Height())) RaiseStreamReadError();
}

qint32 TGClass_PageParams::GetPageSizeX() const {
  const TGClass_PaperSize* paper = PaperSize();
  // Rounding is needed because a product can fall just short: 0.29 * 100 is slightly below 29 as a
  // double, and truncation would give 28.
  return paper ? qint32(Round(paper->Width() * 100)) : PrevPageSizeX();
}

qint32 TGClass_PageParams::GetPageSizeY() const {
  const TGClass_PaperSize* paper = PaperSize();
  return paper ? qint32(Round(paper->Height() * 100)) : PrevPageSizeY();
}

void TGClass_PageParams::SetPageSizeX(qint32 Value) {
  // Without a paper size the value is dropped, and GetPageSizeX goes on reading the stored one.
  if (TGClass_PaperSize* paper = PaperSize()) paper->SetWidth(Value / 100.0);
}

void TGClass_PageParams::SetPageSizeY(qint32 Value) {
  if (TGClass_PaperSize* paper = PaperSize()) paper->SetHeight(Value / 100.0);
}

qint32 TGClass_PageParams::GetDefaultPageFormat() const {
  qint32 code = -1;
  qint32 orientation = 1;
  FindPaperFormatCode(GetPageSizeX(), GetPageSizeY(), code, orientation);
  // The orientation is dropped, so upright and turned A4 both give 9.
  return code;
}

void TGClass_PageParams::SetDefaultPageSizes(int AFormatIndex, bool Landscape) {
  if (AFormatIndex < 0 || AFormatIndex > 5) return;
  const TPaperFormatRow& row = PaperFormatTable[AFormatIndex];
  // Index 1 with Landscape sets 2970 x 2100, which the paper size holds as 29.7 x 21 cm.
  SetPageSizeX(Landscape ? row.Height : row.Width);
  SetPageSizeY(Landscape ? row.Width : row.Height);
}

void TGClass_PageParams::SetOldPaperSize() {
  // The snapshot object exists only between InitRuntime and FreeRuntime; its contents are
  // overwritten, so pointers from OldPaperSize stay valid.
  if (FOldPaperSize && PaperSize()) FOldPaperSize->AssignClass(PaperSize());
}
