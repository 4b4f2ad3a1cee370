/*
 * Walks the descendants of a widget one control type at a time and compares the width each caption
 * needs with the room its control has. The needed width comes from the text without its mnemonic
 * marks or from the control's size hint; the room comes from the geometry, the style's sub-control
 * rectangles or the header sections. Geometry is read as it stands, so the caller has to size and
 * lay out the window first. Controls hidden within the root or without width are passed over,
 * while the root itself need not be on screen.
 */
#pragma once
// Whether a window shows its captions whole, measured with the font metrics of each control:
// the text of every visible label (a wrapped one has the height its lines need), button, check box, choice, group box title, column header
// and date field fits the room the control gives it; a list's entry fits its column or carries
// its whole text as its tool tip. Gives one line per cut caption (empty when none is cut).
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

namespace caption_fit {

inline QString Plain(QString AText) {
  // The mnemonic marks take no room ("&&" stands for one "&").
  AText.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  // The doubled marks are parked as a control character first, otherwise this removal would take
  // them as well: "Save && &Close" becomes "Save & Close".
  AText.remove(QLatin1Char('&'));
  AText.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return AText;
}

// Gives the width of the widest line, not the sum: a caption of "Yes" over "Cancel" needs the room
// of "Cancel". An empty text gives 0.
inline int TextWidth(const QWidget& AWidget, const QString& AText) {
  int widest = 0;
  const QFontMetrics metrics(AWidget.font());
  for (QString line : Plain(AText).split(QLatin1Char('\n'))) {
    // Splitting at the line feed leaves the carriage return of a CR LF pair at the end of the
    // line, where it would be measured too.
    line.remove(QLatin1Char('\r'));
    // A tab is drawn up to the next tab stop, as the label lays it out.
    widest = std::max(widest, line.contains(QLatin1Char('\t'))
                                  ? metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 10), Qt::TextExpandTabs, line).width()
                                  : metrics.horizontalAdvance(line));
  }
  return widest;
}

}  // namespace caption_fit

inline QStringList CutCaptions(QWidget& ARoot) {
  using namespace caption_fit;
  // Polishing applies the style's fonts; before it, the metrics could belong to another font than
  // the one drawn.
  ARoot.ensurePolished();
  QStringList cut;
  // Asks for visibility relative to the root, so controls count even while the root is not shown.
  const auto shown = [&ARoot](const QWidget* AWidget) { return AWidget->isVisibleTo(&ARoot) && AWidget->width() > 0; };
  for (QLabel* label : ARoot.findChildren<QLabel*>()) {
    if (shown(label) && label->wordWrap() && !label->text().isEmpty() && label->height() < label->heightForWidth(label->width()))
      cut << QStringLiteral("text \"%1\" (%2 of %3 pixels high)").arg(label->text()).arg(label->height()).arg(label->heightForWidth(label->width()));
    // Wrapped labels were judged by their height above. Rich text is left out because its markup
    // would be measured as if it were drawn.
    if (!shown(label) || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
        Qt::mightBeRichText(label->text()))
      continue;
    // An indent of -1 means that the style chooses it, and taken as it is it would widen the room
    // by a pixel. A contents width of 100 with margin 2 and indent -1 gives 100 - 4 - 0 = 96.
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    // A label can be wide enough for its text and still reach past its parent's right edge, which
    // cuts it on screen.
    if (TextWidth(*label, label->text()) > room || label->geometry().right() > label->parentWidget()->rect().right())
      cut << QStringLiteral("label \"%1\"").arg(label->text());
  }
  for (QAbstractButton* button : ARoot.findChildren<QAbstractButton*>()) {
    if (!shown(button) || button->text().isEmpty()) continue;
    // The style's room for the text beside or under the icon, from the same font metrics.
    if (button->width() < button->sizeHint().width() || button->geometry().right() > button->parentWidget()->rect().right())
      cut << QStringLiteral("button \"%1\" (%2 of %3 pixels)")
                 .arg(Plain(button->text()))
                 .arg(button->width())
                 .arg(button->sizeHint().width());
    else if (TextWidth(*button, button->text()) > button->width())
      cut << QStringLiteral("button \"%1\"").arg(Plain(button->text()));
  }
  for (QGroupBox* box : ARoot.findChildren<QGroupBox*>()) {
    if (!shown(box) || box->title().isEmpty()) continue;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    // The style places the title according to the parts it is told of; without the check box flag
    // the title of a checkable box would seem to have the check box's room too.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (TextWidth(*box, box->title()) > label.width() || label.right() > box->rect().right())
      cut << QStringLiteral("group box \"%1\"").arg(Plain(box->title()));
  }
  for (QComboBox* box : ARoot.findChildren<QComboBox*>()) {
    // Only the choice currently selected is measured; the other entries of the box are not looked
    // at.
    if (!shown(box) || box->currentText().isEmpty() || box->isEditable()) continue;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.currentText = box->currentText();
    // The edit field is the part left for the text once the style has set aside the frame and the
    // arrow.
    const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    if (TextWidth(*box, box->currentText()) > text.width())
      cut << QStringLiteral("choice \"%1\"").arg(box->currentText());
  }
  for (QAbstractSpinBox* field : ARoot.findChildren<QAbstractSpinBox*>()) {
    if (!shown(field)) continue;
    if (field->width() < field->sizeHint().width())
      cut << QStringLiteral("field \"%1\" (%2 of %3 pixels)").arg(field->text()).arg(field->width()).arg(field->sizeHint().width());
  }
  for (QHeaderView* header : ARoot.findChildren<QHeaderView*>()) {
    // Headers inside lists and tables are found here too, as descendants of the root. A header
    // without a model has no captions to ask for.
    if (!shown(header) || header->orientation() != Qt::Horizontal || !header->model()) continue;
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      // The index is the logical one in all these calls, so a column that was moved is still
      // reported with its own caption.
      if (header->sectionSize(i) < header->sectionSizeHint(i))
        cut << QStringLiteral("column \"%1\" (%2 of %3 pixels)")
                   .arg(header->model()->headerData(i, Qt::Horizontal).toString())
                   .arg(header->sectionSize(i))
                   .arg(header->sectionSizeHint(i));
    }
  }
  for (QTreeWidget* list : ARoot.findChildren<QTreeWidget*>()) {
    if (!shown(list)) continue;
    const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
    const int gap = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
      QTreeWidgetItem* item = *it;
      // An item in a collapsed branch has an empty rectangle and is skipped; its cells have no
      // place on screen to measure.
      if (item->isHidden() || list->visualItemRect(item).isEmpty()) continue;
      for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c) || item->text(c).isEmpty() || item->toolTip(c) == item->text(c)) continue;
        const QRect cell = list->visualRect(list->indexFromItem(item, c));
        int needed = QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) + gap;
        // Text, gap, icon and check box add up: a text of 80 with a gap of 6, an icon of 16 + 4
        // and an indicator of 13 + 4 needs 123 pixels. Without a valid icon size in the list, 20
        // pixels are reckoned for the icon.
        if (!item->icon(c).isNull()) needed += list->iconSize().isValid() ? list->iconSize().width() + 4 : 20;
        if (item->data(c, Qt::CheckStateRole).isValid()) needed += indicator + 4;
        // The right edge of a QRect is its last pixel, hence the + 1: a cell from 20 to 119 in a
        // wider viewport has 100 pixels. A column running past the viewport counts only up to the
        // viewport's edge.
        const int room = std::min(cell.right(), list->viewport()->width()) - cell.left() + 1;
        if (needed > room) cut << QStringLiteral("entry \"%1\" (%2 of %3 pixels)").arg(item->text(c)).arg(room).arg(needed);
      }
    }
  }
  return cut;
}
