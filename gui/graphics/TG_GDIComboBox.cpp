/*
 * Offers fonts, character sets or palette cells in one combo box, depending on the GDI style.
 * Populate makes the items; those of fonts and character sets carry a name and a number, while the
 * others are numbered places that PaintItem draws from the palettes and registries. The setters
 * move the current item with signals blocked, and a user's choice arrives through UserSelect or
 * the Enter key and leaves as UserChanged. In colour mode row 0 is the free colour and the palette
 * entries start at row 1, so the accessors convert between row and entry.
 */
#include "gui/graphics/TG_GDIComboBox.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>

#include "base/Quarlo.Text.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "gui/graphics/TG_ColorDialog.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"

namespace {

constexpr quint16 kMsgIndividually = 3042;
constexpr quint8 kDefaultCharSet = 1;
constexpr int kFontTypeRaster = 1;
constexpr int kFontTypeTrueType = 4;

// The colour table of a colour style: the sign registry's table of that descriptor, the
// standard palette without a registry.
const TGClass_ColorPalette* StyleColorTable(TSignStyle Style, const QString& ColTab) {
  if (const TSGN_SgnReg* reg = SignRegistry())
    return Style == sbsUniqueColor ? reg->GetUniqueColorTable(ColTab) : reg->GetColorTable(ColTab);
  return StdColorPalette();
}

int StyleColorCount(TSignStyle Style, const QString& ColTab) {
  // A missing table counts as empty, so callers need no null test before they compare an entry
  // with the count.
  const TGClass_ColorPalette* table = StyleColorTable(Style, ColTab);
  return table ? table->Count() : 0;
}

// The character sets of the writing systems a font supports.
struct TScript {
  QFontDatabase::WritingSystem System;
  quint8 CharSet;
};
// Populate sorts the names afterwards, so a new entry may stand anywhere here. It needs a CharSet
// of its own, since a number already listed is skipped.
constexpr TScript Scripts[] = {
    {QFontDatabase::Latin, 0},         {QFontDatabase::Symbol, 2},
    {QFontDatabase::Japanese, 128},    {QFontDatabase::Korean, 129},
    {QFontDatabase::SimplifiedChinese, 134}, {QFontDatabase::TraditionalChinese, 136},
    {QFontDatabase::Greek, 161},       {QFontDatabase::Vietnamese, 163},
    {QFontDatabase::Hebrew, 177},      {QFontDatabase::Arabic, 178},
    {QFontDatabase::Cyrillic, 204},    {QFontDatabase::Thai, 222},
};

class TGDIItemDelegate : public QStyledItemDelegate {
 public:
  explicit TGDIItemDelegate(TQuarloGDIComboBox* Box) : QStyledItemDelegate(Box), FBox(Box) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    Painter->save();
    // The background is filled here because PaintItem draws just the content and the base class's
    // paint is not called; without this a selected row would not stand out.
    Painter->fillRect(Option.rect, (Option.state & QStyle::State_Selected)
                                       ? Option.palette.highlight()
                                       : Option.palette.base());
    FBox->PaintItem(*Painter, Index.row(), Option.rect);
    Painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize size = QStyledItemDelegate::sizeHint(Option, Index);
    size.setHeight(std::max(size.height(), 18));
    return size;
  }

 private:
  TQuarloGDIComboBox* FBox;
};

}  // namespace

TQuarloGDIComboBox::TQuarloGDIComboBox(QWidget* Parent) : QComboBox(Parent) {
  setEditable(false);
  setItemDelegate(new TGDIItemDelegate(this));
  // activated also comes when the current row is chosen again. That lets the user reopen the
  // colour dialog from row 0, where currentIndexChanged would stay silent.
  QuarloConnect(this, &QComboBox::activated, this, [this](int Index) { UserSelect(Index); });
  RequestPopulate();
}

bool TQuarloGDIComboBox::ColorMode() const {
  return (FGDIStyle == sbsColor || FGDIStyle == sbsUniqueColor) && FCustomColorStyle;
}

// --- populating ----------------------------------------------------------------------------

void TQuarloGDIComboBox::RequestPopulate() {
  // Before the window exists a request is merely noted, so several setters in a row cost one fill.
  // The value setters below fill at once when they find the note, as they need the items to select
  // from.
  if (!testAttribute(Qt::WA_WState_Created)) {
    FNeedToPopulate = true;  // filled when the window exists
    return;
  }
  Populate();
}

void TQuarloGDIComboBox::showEvent(QShowEvent* Event) {
  if (FNeedToPopulate) Populate();
  QComboBox::showEvent(Event);
}

void TQuarloGDIComboBox::Populate() {
  // clear() and the first addItem move the current row, which must not look like a change to
  // listeners. The old selection is not restored: a filled box stands on row 0, an empty one on
  // -1, so a value has to be set again after a refill.
  const QSignalBlocker block(this);
  clear();
  switch (FGDIStyle) {
    case sbsFont: {
      QStringList seen;
      for (const QString& family : QFontDatabase::families()) {
        if (seen.contains(family)) continue;
        seen << family;
        addItem(family, QFontDatabase::isScalable(family) ? kFontTypeTrueType : kFontTypeRaster);
      }
      break;
    }
    case sbsCharSet: {
      // Without a font name there is nothing to ask the database for, and the box stays empty.
      if (FCharSetFontName.isEmpty()) break;
      const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(FCharSetFontName);
      QList<std::pair<QString, quint8>> items;
      for (const TScript& script : Scripts) {
        if (!systems.contains(script.System)) continue;
        if (std::any_of(items.cbegin(), items.cend(), [&](const auto& i) { return i.second == script.CharSet; }))
          continue;
        items.append({QFontDatabase::writingSystemName(script.System), script.CharSet});
      }
      std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return AnsiCompareText(a.first, b.first) < 0;
      });
      for (const auto& [name, charSet] : items) addItem(name, int(charSet));
      break;
    }
    default: {
      int n = 0;
      switch (FGDIStyle) {
        case sbsBitMap: n = StdBrushStylePalette() ? StdBrushStylePalette()->Count() : 0; break;
        case sbsVector: n = SignRegistry() ? SignRegistry()->GetSignCount(ActSignTable) : 0; break;
        case sbsSymbol: n = SymbolRegistry() ? SymbolRegistry()->GetSymbolCount(ActSymbTable) : 0; break;
        case sbsColor:
        case sbsUniqueColor: n = StyleColorCount(FGDIStyle, FColTab); break;
        case sbsLine: n = StdPenStylePalette() ? StdPenStylePalette()->Count() : 0; break;
        default: break;
      }
      // The free colour has a row even when the palette is empty: 16 entries give 17 rows, 0
      // entries give 1.
      if (ColorMode()) ++n;
      for (int i = 0; i < n; ++i) addItem(QString::number(i));
      break;
    }
  }
  FNeedToPopulate = false;
}

void TQuarloGDIComboBox::SetGDIStyle(TSignStyle Value) {
  // Unlike the setters below, this one asks for a refill even when the style stays the same.
  FGDIStyle = Value;
  RequestPopulate();
}

void TQuarloGDIComboBox::SetCustomColorStyle(bool Value) {
  if (Value == FCustomColorStyle) return;
  FCustomColorStyle = Value;
  // The other styles have no free-colour row, so the flag is kept for later and their items stay.
  if (FGDIStyle == sbsColor || FGDIStyle == sbsUniqueColor) RequestPopulate();
}

void TQuarloGDIComboBox::SetColTab(const QString& Value) {
  if (Value == FColTab) return;
  FColTab = Value;
  RequestPopulate();
}

void TQuarloGDIComboBox::SetCharSetFontName(const QString& Value) {
  // The style has to be sbsCharSet first; a font name given under another style is dropped.
  if (FGDIStyle != sbsCharSet || Value == FCharSetFontName) return;
  FCharSetFontName = Value;
  RequestPopulate();
}

// --- properties --------------------------------------------------------------------------

bool TQuarloGDIComboBox::ValidEntry(int Value) const {
  // Value is a palette entry and not a row: with 16 colours 0 to 15 are valid, whether or not a
  // free-colour row stands before them.
  if (Value < 0) return false;
  switch (FGDIStyle) {
    case sbsBitMap: return StdBrushStylePalette() && Value < StdBrushStylePalette()->Count();
    case sbsVector:
      return SignRegistry() && SignRegistry()->FindSignLib(ActSignTable) &&
             Value < SignRegistry()->GetSignCount(ActSignTable);
    case sbsSymbol:
      return SymbolRegistry() && SymbolRegistry()->FindSymbolLib(ActSymbTable) &&
             Value < SymbolRegistry()->GetSymbolCount(ActSymbTable);
    case sbsColor:
    case sbsUniqueColor: return Value < StyleColorCount(FGDIStyle, FColTab);
    case sbsLine: return StdPenStylePalette() && Value < StdPenStylePalette()->Count();
    default: return false;
  }
}

int TQuarloGDIComboBox::GDIIndex() const {
  // In colour mode row 0 gives -1, the free colour, and row 3 gives entry 2. In the other styles
  // -1 means that nothing is selected.
  return ColorMode() ? currentIndex() - 1 : currentIndex();
}

void TQuarloGDIComboBox::SetGDIIndex(int Value) {
  if (FGDIStyle == sbsFont || FGDIStyle == sbsCharSet) return;
  if (FNeedToPopulate) Populate();  // a value set before the window exists is kept
  // An invalid entry falls back to entry 0. In colour mode entry 5 becomes row 6, -1 becomes row
  // 0, and an invalid 99 becomes row 1, the first palette colour. With an empty palette that row 1
  // does not exist, so the next check moves it to row 0, or to -1 in a box without rows.
  int item = ValidEntry(Value) ? Value : 0;
  if (ColorMode()) item = Value == -1 ? 0 : item + 1;
  if (item >= count()) item = count() > 0 ? 0 : -1;
  if (item != currentIndex()) {
    const QSignalBlocker block(this);
    setCurrentIndex(item);
  }
}

TColorRef TQuarloGDIComboBox::GDIColor() const {
  if (FGDIStyle != sbsColor && FGDIStyle != sbsUniqueColor) return 0;
  const TGClass_ColorPalette* table = StyleColorTable(FGDIStyle, FColTab);
  int entry = currentIndex();
  if (ColorMode()) {
    if (entry == 0) return FCustomColor;
    --entry;
  }
  // Having no table or no selected row gives 0, the same value as black.
  return table && entry >= 0 ? table->GetColor(entry) : 0;
}

void TQuarloGDIComboBox::SetGDIColor(TColorRef AColor) {
  if (FGDIStyle != sbsColor && FGDIStyle != sbsUniqueColor) return;
  if (FNeedToPopulate) Populate();
  const TGClass_ColorPalette* table = StyleColorTable(FGDIStyle, FColTab);
  const int entry = table ? table->GetColorIndexByColor(AColor) : -1;
  const QSignalBlocker block(this);
  if (ColorMode()) {
    // The colour is kept even when the palette has it. A colour at entry 4 selects row 5; one the
    // palette lacks selects row 0, so GDIColor still returns it exactly. Outside colour mode such
    // a colour leaves nothing selected.
    FCustomColor = AColor;
    setCurrentIndex(entry >= 0 && entry + 1 < count() ? entry + 1 : (count() > 0 ? 0 : -1));
  } else {
    setCurrentIndex(entry >= 0 && entry < count() ? entry : -1);
  }
  // The free colour can change while row 0 stays current, and then no index change would repaint
  // the box.
  update();
}

QString TQuarloGDIComboBox::GDIFontName() const {
  return FGDIStyle == sbsFont ? currentText() : QString();
}

void TQuarloGDIComboBox::SetGDIFontName(const QString& Value) {
  if (FGDIStyle != sbsFont) return;
  if (FNeedToPopulate) Populate();
  if (Value == currentText()) return;
  const QSignalBlocker block(this);
  for (int i = 0; i < count(); ++i) {
    // Setting "arial" selects an installed "Arial", and GDIFontName then returns the installed
    // spelling.
    if (itemText(i).compare(Value, Qt::CaseInsensitive) == 0) {  // the same on every machine
      setCurrentIndex(i);
      return;
    }
  }
  if (Value.isEmpty()) return;
  // A font this machine lacks is added at the end, so that its name is not lost. The next refill
  // drops it again.
  addItem(Value, kFontTypeTrueType);
  setCurrentIndex(count() - 1);
}

QFont TQuarloGDIComboBox::ItemFont(int Index, int PixelSize) const {
  QFont own = font();
  own.setPixelSize(PixelSize);
  if (FGDIStyle != sbsFont || Index < 0 || Index >= count()) return own;
  const QString family = itemText(Index);
  // A font that is missing or has no Latin letters could not show its name readably, so the name
  // is drawn in the box's own font.
  if (!QFontDatabase::hasFamily(family) || !QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
    return own;
  QFont item(family);
  item.setPixelSize(PixelSize);
  return item;
}

quint8 TQuarloGDIComboBox::CharSet() const {
  return currentIndex() >= 0 ? quint8(currentData().toInt()) : kDefaultCharSet;
}

void TQuarloGDIComboBox::SetCharSet(quint8 Value) {
  if (FNeedToPopulate) Populate();
  const int i = findData(int(Value));
  // A character set the font does not offer leaves the selection as it is.
  if (i < 0) return;
  const QSignalBlocker block(this);
  setCurrentIndex(i);
}

// --- the user ------------------------------------------------------------------------------

void TQuarloGDIComboBox::showPopup() {
  // By the time UserSelect runs, the box already stands on the new row, so the row to return to
  // after a cancel is noted here.
  FIndexBeforePopup = currentIndex();
  QComboBox::showPopup();
}

void TQuarloGDIComboBox::hidePopup() {
  // QComboBox closes the list before it emits activated, so UserSelect can tell a choice in the
  // list from one by wheel or arrow key. Closing without a choice sets the flag too; the next key
  // press clears it.
  FListSelected = true;
  QComboBox::hidePopup();
}

bool TQuarloGDIComboBox::ChooseFreeColor() {
  TColorRef color = FCustomColor;
  if (!ChooseColorDialog(this, color)) return false;
  FCustomColor = color;
  update();
  return true;
}

void TQuarloGDIComboBox::UserSelect(int Index) {
  // The flag is read and cleared at once, so it counts for one choice. Reaching row 0 by wheel or
  // arrow key selects the free colour without opening the dialog.
  const bool fromList = FListSelected;
  FListSelected = false;
  if (fromList && ColorMode() && Index == 0 && !ChooseFreeColor()) {
    // Cancelled: nothing changes, and the box shows what it showed before.
    const QSignalBlocker block(this);
    // With the list opened on row 4 and the dialog cancelled at row 0, the box goes back to row 4
    // and UserChanged is not emitted.
    if (FIndexBeforePopup >= 0 && FIndexBeforePopup < count()) setCurrentIndex(FIndexBeforePopup);
    return;
  }
  FIndexBeforePopup = currentIndex();
  emit UserChanged();
}

void TQuarloGDIComboBox::keyPressEvent(QKeyEvent* Event) {
  FListSelected = false;
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && ColorMode() &&
      currentIndex() == 0) {
    // The key ends here, so a surrounding dialog does not take Enter for its default button. Row 0
    // is already current, so a cancel has nothing to restore.
    Event->accept();
    if (ChooseFreeColor()) emit UserChanged();
    return;
  }
  FIndexBeforePopup = currentIndex();
  QComboBox::keyPressEvent(Event);
}

// --- painting ------------------------------------------------------------------------------

void TQuarloGDIComboBox::PaintItem(QPainter& Painter, int Index, const QRect& ARect) const {
  if (Index < 0 || Index >= count()) return;
  // The painter belongs to the caller; save and restore keep the pen and font set here from
  // reaching what it draws next.
  Painter.save();
  const QRect r = ARect;
  const auto textRect = [&](int Left) { return QRect(Left, r.top(), std::max(0, r.right() - Left), r.height()); };
  if (ColorMode() && Index == 0) {
    // In a field 90 pixels wide the swatch takes 28 pixels from the left edge plus 1, and the
    // caption starts at 35.
    const int third = r.width() / 3;
    const QRect swatch(r.left() + 1, r.top() + 1, std::max(0, third - 2), std::max(0, r.height() - 2));
    Painter.fillRect(swatch, ColorRefToQColor(FCustomColor));
    Painter.setPen(palette().text().color());
    Painter.drawText(textRect(r.left() + third + 5), Qt::AlignLeft | Qt::AlignVCenter,
                     ResStr(kMsgIndividually) + QStringLiteral("..."));
  } else if (FGDIStyle == sbsFont) {
    // The letters leave 6 pixels of the row free but are never below 8: a row of 18 gives 12.
    Painter.setFont(ItemFont(Index, std::max(8, r.height() - 6)));
    Painter.setPen(palette().text().color());
    Painter.drawText(textRect(r.left() + 3), Qt::AlignLeft | Qt::AlignVCenter, itemText(Index));
  } else if (FGDIStyle == sbsCharSet) {
    Painter.setPen(palette().text().color());
    Painter.drawText(textRect(r.left() + 3), Qt::AlignLeft | Qt::AlignVCenter, itemText(Index));
  } else {
    TPainterDC dc(Painter);
    // DrawCell takes the palette entry, so in colour mode row 3 draws entry 2.
    TGRF_UserPalettesREG::DrawCell(dc, FGDIStyle, ActSignTable, ActSymbTable, FColTab,
                                   ColorMode() ? Index - 1 : Index, false, r);
  }
  Painter.restore();
}

void TQuarloGDIComboBox::paintEvent(QPaintEvent* Event) {
  Q_UNUSED(Event);
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // For palette styles the item text is a bare number, so text and icon are removed and the closed
  // box gets its content from PaintItem, just as the list does.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
  // With nothing selected the row is -1, and PaintItem leaves the field empty.
  PaintItem(painter, currentIndex(), field);
}
