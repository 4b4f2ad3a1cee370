/*
 * Resets and copies the records that carry a content check between caller and user interface,
 * turns an error number into its message text, and turns the marks of an edit field into coloured
 * underlines. `TTG_ValidInfo` owns one restriction object for its whole life and resets it
 * together with its own fields. For the marks, the geometry is kept apart from the painting:
 * `SpellMarkLines` needs just a width function and a rectangle, and `DrawSpellElements` supplies
 * the painter's font and draws the segments it gets back.
 */
#include "objectmodel/TG_ValidInfo.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>

#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"

void TDictionaryQueryRestriction::Clear() {
  ClassNodes.clear();
  CodeStartsWith.clear();
  InputCategory.clear();
  InputCategoryName.clear();
  InputCategoryWarning = false;
  EmptyClass = false;
}

void TDictionaryQueryRestriction::Assign(const TDictionaryQueryRestriction& Source) {
  ClassNodes = Source.ClassNodes;
  CodeStartsWith = Source.CodeStartsWith;
  InputCategory = Source.InputCategory;
  InputCategoryName = Source.InputCategoryName;
  EmptyClass = Source.EmptyClass;
}

TTG_ValidInfo::TTG_ValidInfo()
    : InFieldDictionaryRestriction(std::make_unique<TDictionaryQueryRestriction>()) {
  Clear();
}

// Resets the caller's inputs as well as the results, so it has to run before the In fields are
// filled, not between filling them and the check.
void TTG_ValidInfo::Clear() {
  InFieldIndex = -1;
  InFieldLongName.clear();
  InFieldMaxLen = 0;
  InFieldDictionary.clear();
  // The pointer is const, so the restriction is emptied in place and never replaced.
  InFieldDictionaryRestriction->Clear();
  InFieldLayerSEP1 = false;
  InFieldLayerSEP1Dict = 2;
  InLayerValidType = rt_standard;
  InLayerSubLayer = false;
  InLayerTop = 0;
  InLayerBottom = 0;
  InLayerFieldData.clear();
  MaskPageIdx = 0;
  MaskEntryIdx = 0;
  CheckReadOnlyFields = false;
  WithShowMessage = true;
  ShowF1Text = false;
  IsValid = true;
  InvalidEmpty = false;
  InvalidClass = nullptr;
  ErrorMessage.clear();
  ErrorStart = 0;
  ErrorLength = 0;
  ErrorNumber = 0;
  ErrorNumber2 = 0;
  ErrorChar = QChar();
  ErrorNode = 0;
  ErrorRelNode = nullptr;
  ErrorExtInfo.clear();
}

TG_Quarlo* TTG_ValidInfo::FindVisibleInvalidClass() const {
  return InvalidClass ? InvalidClass->TreeViewUI_FindVisibleClass() : nullptr;
}

QString TTG_ValidInfo::ValidMessageByErrorNumber() const {
  // Message numbers have 16 bits. Without the upper bound 65537 would be cast to 1 and answer an
  // unrelated message.
  if (ErrorNumber <= 0 || ErrorNumber > 0xFFFF) return QString();
  const quint16 n = quint16(ErrorNumber);
  switch (n) {
    case 1855: return ResStrFmt(n, {ErrorChar});
    case 8894: return ResStrFmt(n, {InFieldMaxLen});
    default: return ResStr(n);
  }
}

void TQuarloEditSpellChecker::AddSpellElement(qint32 AErrorPosition, TSpellErrorType AErrorType,
                                              const QString& AErrorString) {
  FSpellElements.push_back(std::make_unique<TSpellElement>(AErrorPosition, AErrorType, AErrorString));
}

namespace {
// A stored colour value (0x00BBGGRR) as a Qt colour.
QColor ColorFromValue(quint32 v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
}  // namespace

std::vector<TSpellMarkLine> TQuarloEditSpellChecker::SpellMarkLines(
    const std::function<int(const QString&)>& TextWidth, const QRect& TextUnderlineBounds) const {
  std::vector<TSpellMarkLine> lines;
  const int left = TextUnderlineBounds.left();
  // Computed by hand because `QRect::right()` answers left + width - 1, while the cut here needs
  // the exclusive edge.
  const int right = TextUnderlineBounds.left() + TextUnderlineBounds.width();
  const int y = TextUnderlineBounds.top() + 1;
  for (const auto& mark : FSpellElements) {
    // `SetContent` leaves the marks alone, so a position may lie beyond a shortened text; it is
    // then taken as the end of the text.
    const qsizetype pos = std::clamp<qsizetype>(mark->ErrorPosition, 0, FContent.size());
    const int x = left + TextWidth(FContent.left(pos));
    if (x >= right) continue;
    // With left 10 and width 100, a mark after 80 pixels of text that is 40 wide runs from 90 to
    // min(130, 110) = 110. A mark of no width is dropped by the next test.
    const int end = std::min(x + TextWidth(mark->ErrorString), right);
    if (end <= x) continue;
    lines.push_back({x, end, y,
                     mark->ErrorType == mispct_Error ? SpellErrorColor : SpellCategoryWarningColor});
  }
  return lines;
}

void TQuarloEditSpellChecker::DrawSpellElements(QPainter* ACanvas, const QRect& TextUnderlineBounds) const {
  if (!ACanvas) return;
  const QFontMetrics fm = ACanvas->fontMetrics();
  const auto lines = SpellMarkLines([&](const QString& s) { return fm.horizontalAdvance(s); },
                                    TextUnderlineBounds);
  for (const TSpellMarkLine& line : lines) {
    const QPen saved = ACanvas->pen();
    QPen pen(ColorFromValue(line.Color));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    ACanvas->setPen(pen);
    // The end point is not drawn, as with the usual line routine.
    ACanvas->drawLine(line.X1, line.Y, line.X2 - 1, line.Y);
    ACanvas->setPen(saved);
  }
}
