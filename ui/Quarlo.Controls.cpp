/*
 * Gives plain Qt widgets the behaviour the forms rely on: edge alignment, captioned panels, image
 * buttons, menus, and a tree and a list view whose items carry objects. Alignment is stored as
 * properties on the control, and an event filter on its parent calls QuarloRealign when the parent
 * is resized or an aligned control is shown, hidden or reparented. In the tree, a change of the
 * current node runs through CurrentChanged, where a listener can refuse it; a click on a state
 * image and the Space key both end in ToggleNodeState. Look-ups of nodes and rows walk the items
 * anew on each call.
 */
#include "ui/Quarlo.Controls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ViewImages.h"

namespace {

constexpr qint32 kImageOk = 644;      // the OK glyph of the shared image list
constexpr qint32 kImageDelete = 93;   // the Cancel (delete) glyph

// Without complete, the caption only has to be a prefix: "Main" then finds "Main menu", and an
// empty caption matches every text.
bool CaptionMatches(const QString& text, const QString& caption, bool complete, bool ignoreCase) {
  const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  return complete ? text.compare(caption, cs) == 0 : text.startsWith(caption, cs);
}

QString Descriptor(const QString& text) { return ExtractLastBracketed(text, u'[', u']'); }

// Aligned controls keep their kind and margins as properties; the parent's aligner places
// them.
const char* const kAlignProperty = "quarloAlign";
const char* const kMarginsProperty = "quarloAlignMargins";

// One aligner serves one parent widget. It is a child object of that parent, so it goes when the
// parent goes and FParent stays valid for its whole life.
class TQuarloAligner : public QObject {
 public:
  explicit TQuarloAligner(QWidget* Parent) : QObject(Parent), FParent(Parent) {
    setObjectName(QStringLiteral("QuarloAligner"));
    Parent->installEventFilter(this);
  }
  // A control can be aligned any number of times; its filter is still installed only once, so one
  // event leads to one realignment.
  void Watch(QWidget* Child) {
    Child->removeEventFilter(this);
    Child->installEventFilter(this);
  }
  // The parent is watched for its size, the children for appearing, leaving and changing parent. A
  // child's own resize is left out on purpose, because QuarloRealign resizes the children itself
  // and would otherwise call itself again. Returning false lets the widget handle the event as
  // usual.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    const QEvent::Type t = Event->type();
    if (Watched == FParent ? t == QEvent::Resize
                           : (t == QEvent::Show || t == QEvent::Hide || t == QEvent::ParentChange))
      QuarloRealign(FParent);
    return false;
  }

 private:
  QWidget* FParent;
};

// Finds the parent's aligner or makes it on first use. The class has no Q_OBJECT, so the look-up
// rests on the object name set in the constructor; searching direct children only keeps the
// aligner of a nested panel from being taken.
TQuarloAligner* AlignerOf(QWidget* Parent) {
  if (auto* a = Parent->findChild<TQuarloAligner*>(QStringLiteral("QuarloAligner"), Qt::FindDirectChildrenOnly))
    return a;
  return new TQuarloAligner(Parent);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Aligned controls

void QuarloAlignWithMargins(QWidget* AControl, TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom) {
  if (!AControl) return;
  // Both properties must be in place before QuarloRealign runs, since it reads them back from the
  // control. A control without a parent only stores them: nothing is watched or placed until this
  // is called again under a parent.
  AControl->setProperty(kAlignProperty, int(AAlign));
  AControl->setProperty(kMarginsProperty, QVariant::fromValue(QMargins(Left, Top, Right, Bottom)));
  if (QWidget* parent = AControl->parentWidget()) {
    AlignerOf(parent)->Watch(AControl);
    QuarloRealign(parent);
  }
}

TQuarloAlign QuarloAlignOf(const QWidget* AControl) {
  const QVariant v = AControl ? AControl->property(kAlignProperty) : QVariant();
  // A control that was never aligned has no such property and counts as alNone, which
  // QuarloRealign passes over.
  return v.isValid() ? TQuarloAlign(v.toInt()) : alNone;
}

QMargins QuarloAlignMarginsOf(const QWidget* AControl) {
  return AControl ? AControl->property(kMarginsProperty).value<QMargins>() : QMargins();
}

// Places the aligned children by cutting each one, margins included, off the rectangle still free.
// Top and bottom go first and get the full width, left and right share the height between them,
// and client controls take what is left. Within one kind the order of the parent's child list
// decides, the earlier child lying nearer to the edge.
void QuarloRealign(QWidget* AParent) {
  if (!AParent) return;
  QRect rest = AParent->contentsRect();
  for (TQuarloAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (QObject* o : AParent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // isHidden is true only for a child that is itself hidden, so children can be laid out
      // before the parent is first shown. Windows are skipped because their position is not
      // relative to the parent.
      if (!w || w->isWindow() || w->isHidden() || QuarloAlignOf(w) != kind) continue;
      const QMargins m = QuarloAlignMarginsOf(w);
      // Margins wider than the free space give size zero instead of a negative one.
      const int width = std::max(0, rest.width() - m.left() - m.right());
      const int height = std::max(0, rest.height() - m.top() - m.bottom());
      switch (kind) {
        case alTop:
          // The control keeps its own height and only its width is stretched. With the free area
          // starting at 0, margins 2 above and 3 below and a height of 20, it sits at 2 and the
          // next control starts from 25.
          w->setGeometry(rest.left() + m.left(), rest.top() + m.top(), width, w->height());
          rest.setTop(rest.top() + m.top() + w->height() + m.bottom());
          break;
        case alBottom:
          // QRect::bottom is the last row inside the rectangle, hence the + 1 for the edge behind
          // it. For rows 0 to 99, margins 2 above and 3 below and a height of 20, the control
          // starts at 77 and the free area ends at row 74.
          w->setGeometry(rest.left() + m.left(), rest.bottom() + 1 - m.bottom() - w->height(), width, w->height());
          rest.setBottom(rest.bottom() - m.bottom() - w->height() - m.top());
          break;
        case alLeft:
          w->setGeometry(rest.left() + m.left(), rest.top() + m.top(), w->width(), height);
          rest.setLeft(rest.left() + m.left() + w->width() + m.right());
          break;
        case alRight:
          w->setGeometry(rest.right() + 1 - m.right() - w->width(), rest.top() + m.top(), w->width(), height);
          rest.setRight(rest.right() - m.right() - w->width() - m.left());
          break;
        default:
          // Client controls do not reduce the free area, so several visible ones lie on top of
          // each other in the same place.
          w->setGeometry(rest.left() + m.left(), rest.top() + m.top(), width, height);
          break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Label

TQuarloLabel::TQuarloLabel(QWidget* Parent) : QLabel(Parent) { setAttribute(Qt::WA_TranslucentBackground); }

void TQuarloLabel::SetTracing(int Value) {
  if (FTracing == Value) return;
  FTracing = Value;
  QFont f = font();
  f.setLetterSpacing(QFont::AbsoluteSpacing, Value);
  setFont(f);
  update();
}

// MaxRightEnd is a running maximum: passing the same variable through a column of labels leaves
// the right end of the widest one, behind which input fields can be lined up. The label must be
// resized to its text first, or RightEnd would still reflect the old caption.
void TQuarloLabel::CaptionCEnd(quint16 ACaption, int& MaxRightEnd) {
  setText(ResStrColon(ACaption));
  adjustSize();
  MaxRightEnd = std::max(MaxRightEnd, RightEnd());
}

// Measures the text without moving or resizing the label. With word wrap the label's present width
// sets the line breaks, so the caller must set that width first; without it the 100000 leaves the
// text practically unbounded. The result always starts at 0,0.
QRect TQuarloLabel::GetRect() const {
  const QFontMetrics fm(font());
  int flags = Qt::TextExpandTabs;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  const int width = wordWrap() ? std::max(1, this->width()) : 100000;
  QRect r = fm.boundingRect(QRect(0, 0, width, 100000), flags, text());
  r.moveTopLeft(QPoint(0, 0));
  if (FTracing > 0) r.setRight(r.right() + 2 * int(text().size()));
  return r;
}

void TQuarloLabel::SetMaskEditStyles(const QString& AFontName, int AFontSize, const QColor& AFontColor) {
  QFont f = font();
  f.setFamily(AFontName);
  // A size of zero or less keeps the present one, as QFont accepts only positive point sizes.
  if (AFontSize > 0) f.setPointSize(AFontSize);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, AFontColor);
  setPalette(p);
}

void TQuarloLabel::SetFontClassAlignment(bool Left, bool Center, bool Right) {
  Q_UNUSED(Right);  // right when neither of the others
  // Left wins over Center when both are set. The vertical part of the alignment is kept.
  const Qt::Alignment horizontal = Left ? Qt::AlignLeft : Center ? Qt::AlignHCenter : Qt::AlignRight;
  setAlignment((alignment() & Qt::AlignVertical_Mask) | horizontal);
}

// ---------------------------------------------------------------------------------------
// Panels

TQuarloPanel::TQuarloPanel(QWidget* Parent) : QFrame(Parent) { setFrameShape(QFrame::NoFrame); }

// Qt's frame styles cover part of the panel styles. Those that fall to the default get no frame
// here, and some of them are drawn by paintEvent instead, which is why the closing update is
// needed.
void TQuarloPanel::SetPanelStyle(TQuarloPanelStyle Value) {
  if (FPanelStyle == Value) return;
  FPanelStyle = Value;
  switch (Value) {
    case qps_Raised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case qps_Lowered:
    case qps_StatusPanel:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case qps_Frame:
    case qps_Border:
    case qps_HighlightBorder:
      setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      break;
    case qps_Single:
      setFrameStyle(QFrame::Box | QFrame::Plain);
      break;
    default:
      setFrameStyle(QFrame::NoFrame);
      break;
  }
  if (Value == qps_HighlightBorder || Value == qps_HighlightPanel) ForceColor(palette().color(QPalette::Light));
  update();
}

void TQuarloPanel::ForceColor(const QColor& AColor) {
  QPalette p = palette();
  p.setColor(QPalette::Window, AColor);
  setPalette(p);
  // A child widget does not fill its own background by default, so the palette colour would not
  // show without this.
  setAutoFillBackground(true);
}

QImage TQuarloPanel::GetImage() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  // The fill stands in for the panel's background, because render is told to draw without the
  // window background. Without it the image would start with undefined pixels.
  image.fill(palette().color(backgroundRole()));
  render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

void TQuarloPanel::AlignMargins(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom) {
  QuarloAlignWithMargins(this, AAlign, Left, Top, Right, Bottom);
}

void TQuarloPanel::AlignMarginsHeight(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom, int AHeight) {
  // The height must be set before aligning: top and bottom alignment read the control's present
  // height to place it and to reduce the free area. The width given here is replaced by the
  // alignment in those cases.
  resize(width(), AHeight);
  AlignMargins(AAlign, Left, Top, Right, Bottom);
}

void TQuarloPanel::AlignMarginsHeightColor(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom, int AHeight,
                                           const QColor& AColor) {
  AlignMarginsHeight(AAlign, Left, Top, Right, Bottom, AHeight);
  ForceColor(AColor);
}

int TQuarloPanel::TextWidth(const QString& Text) const { return QFontMetrics(font()).horizontalAdvance(Text); }

// Draws the styles QFrame has no shape for, on top of the normal frame painting.
void TQuarloPanel::paintEvent(QPaintEvent* Event) {
  QFrame::paintEvent(Event);
  QPainter p(this);
  const QRect r = rect();
  switch (FPanelStyle) {
    case qps_PropertyBox: {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(palette().color(QPalette::Mid));
      p.setBrush(palette().color(QPalette::Button));
      const QRect box = r.adjusted(1, 1, -2, -2);
      p.drawRoundedRect(box, 10, 10);
      // Separates a head strip at a fixed height from the rest of the box, whatever the panel's
      // size.
      p.drawLine(box.left(), 25, box.right(), 25);
      break;
    }
    case qps_SingleWithoutBottom:
      p.setPen(palette().color(QPalette::Mid));
      p.drawLine(r.bottomLeft(), r.topLeft());
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topRight(), r.bottomRight());
      break;
    case qps_SingleLight:
      p.setPen(QColor(192, 192, 192));
      // An outline drawn with a one pixel pen covers one pixel more than its rectangle, so the
      // rectangle is made one smaller to keep the right and bottom lines inside the panel.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    default:
      break;
  }
}

TQuarloCaptionPanel::TQuarloCaptionPanel(QWidget* Parent) : TQuarloPanel(Parent), FCaptionLabel(new TQuarloLabel(this)) {
  FCaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString TQuarloCaptionPanel::Caption() const { return FCaptionLabel->text(); }

void TQuarloCaptionPanel::SetCaption(const QString& Value) {
  if (FCaptionLabel->text() == Value) return;
  FCaptionLabel->setText(Value);
  AdjustLabel();
}

void TQuarloCaptionPanel::SetHAlignment(TAlignment Value) {
  FHAlignment = Value;
  AdjustLabel();
}
void TQuarloCaptionPanel::SetVAlignment(TAlignment Value) {
  FVAlignment = Value;
  AdjustLabel();
}
void TQuarloCaptionPanel::SetHTextOffset(int Value) {
  FHTextOffset = Value;
  AdjustLabel();
}
void TQuarloCaptionPanel::SetVTextOffset(int Value) {
  FVTextOffset = Value;
  AdjustLabel();
}
void TQuarloCaptionPanel::SetWordWrap(bool Value) {
  FCaptionLabel->setWordWrap(Value);
  AdjustLabel();
}
void TQuarloCaptionPanel::SetTracing(int Value) {
  FCaptionLabel->SetTracing(Value);
  AdjustLabel();
}

// Places the label by alignment and offset. It runs after each change of a setting and after each
// resize. For a panel 200 wide, a text 60 wide and an offset of 10, the label starts at 10 when
// left, at 70 when centred and at 130 when right; centring ignores the offset. Vertically,
// taLeftJustify means top and taRightJustify means bottom.
void TQuarloCaptionPanel::AdjustLabel() {
  const int w = width() - (FHAlignment == taCenter ? 0 : FHTextOffset);
  const int h = height() - (FVAlignment == taCenter ? 0 : FVTextOffset);
  // The label first gets all the room there is, since GetRect breaks wrapped text at the label's
  // current width. Measuring before this would use the width left from the last, tighter
  // placement.
  FCaptionLabel->setGeometry(0, 0, std::max(w, 0), std::max(h, 0));
  const QRect r = FCaptionLabel->GetRect();
  const int right = r.right() + 1, bottom = r.bottom() + 1;  // exclusive edges
  int left = FHTextOffset;
  if (FHAlignment == taCenter) left = (width() - right) / 2;
  if (FHAlignment == taRightJustify) left = width() - right - FHTextOffset;
  int top = FVTextOffset;
  if (FVAlignment == taCenter) top = (height() - bottom) / 2;
  if (FVAlignment == taRightJustify) top = height() - bottom - FVTextOffset;
  int lw = right, lh = bottom;
  if (width() < right) lw = right - 4;
  if (height() < bottom) lh = bottom - 4;
  FCaptionLabel->setGeometry(left, top, lw, lh);
}

// Fits the panel's height to its caption, for instance to wrapped text after the width is known.
// Only a caption at the top left is handled, because in the other alignments the position itself
// depends on the height. An offset of 5 and a text 30 high give a panel of 35.
void TQuarloCaptionPanel::AdjustPanelHeight() {
  if (FHAlignment != taLeftJustify || FVAlignment != taLeftJustify) return;
  FCaptionLabel->setGeometry(FHTextOffset, FVTextOffset, width() - FHTextOffset, height());
  resize(width(), FVTextOffset + FCaptionLabel->GetRect().bottom() + 1);
}

void TQuarloCaptionPanel::resizeEvent(QResizeEvent* Event) {
  TQuarloPanel::resizeEvent(Event);
  AdjustLabel();
}

// ---------------------------------------------------------------------------------------
// Buttons and small controls

void TQuarloCheckBox::AutoDimension(int ALeft, int ATop, int ATextWidth, const QString& Text) {
  setGeometry(ALeft, ATop, ATextWidth + 30, height());
  setText(Text);
}

void TQuarloButton::SetQuarloImage(qint32 AImageIndex) {
  FImageIndex = AImageIndex;
  setIcon(QuarloPropertyImage(AImageIndex));
}

// Screen positions for a menu or message opened from the button: its lower right corner, and the
// middle of its lower edge.
QPoint TQuarloButton::PopupPos() const { return mapToGlobal(QPoint(width(), height())); }
QPoint TQuarloButton::MessagePos() const { return mapToGlobal(QPoint(width() / 2, height())); }

TQuarloSpeedButton::TQuarloSpeedButton(QWidget* Parent) : QToolButton(Parent) {
  setAutoRaise(true);
  resize(24, 24);
}

// Value counts pairs in the combined image list, the enabled picture first and the disabled one
// right after it: 93 uses pictures 186 and 187.
void TQuarloSpeedButton::SetImageIndex(qint32 Value) {
  FEnabledImage = 2 * Value;
  FDisabledImage = 2 * Value + 1;
  QIcon icon;
  const QIcon on = QuarloCombinedImage(FEnabledImage);
  const QIcon off = QuarloCombinedImage(FDisabledImage);
  for (const QSize& size : {QSize(16, 16), QSize(24, 24)}) {
    icon.addPixmap(on.pixmap(size), QIcon::Normal);
    // Giving the icon its own disabled picture keeps Qt from deriving a greyed one from the normal
    // picture.
    icon.addPixmap(off.pixmap(size, QIcon::Disabled), QIcon::Disabled);
  }
  setIcon(icon);
}

QPoint TQuarloSpeedButton::PopupPos() const { return mapToGlobal(QPoint(width(), height())); }

void TQuarloSpeedButton::AlignMargins(TQuarloAlign AAlign, int Left, int Top, int Right, int Bottom) {
  QuarloAlignWithMargins(this, AAlign, Left, Top, Right, Bottom);
}

void TQuarloSpeedButton::QuarloSetup(int ALeft, int ATop, int AGroupIndex, int ATag, quint16 AHint,
                                     qint32 AImageIndex, std::function<void()> ClickEvent) {
  setGeometry(ALeft, ATop, 24, 24);
  SetImageIndex(AImageIndex);
  setToolTip(ResStr(AHint));
  FTag = ATag;
  // An empty function must not be connected, as calling it would throw std::bad_function_call.
  if (ClickEvent) QuarloConnect(this, &QToolButton::clicked, this, [ClickEvent] { ClickEvent(); });
  FGroupIndex = AGroupIndex;
  // Group 0 is a plain push button. Any other group makes the button stay down, and Qt's
  // auto-exclusive mode releases its siblings, so the buttons of a group have to share one parent.
  if (AGroupIndex != 0) {
    setCheckable(true);
    setAutoExclusive(true);
  }
}

TQuarloOkCancelPanel::TQuarloOkCancelPanel(QWidget* Parent)
    : QFrame(Parent), FBtn_OK(new TQuarloSpeedButton(this)), FBtn_Cancel(new TQuarloSpeedButton(this)) {
  FBtn_OK->setObjectName(QStringLiteral("BtOK"));
  FBtn_Cancel->setObjectName(QStringLiteral("BtCancel"));
  FBtn_OK->SetImageIndex(kImageOk);
  FBtn_Cancel->SetImageIndex(kImageDelete);
  // Leaves 8 pixels above and below the buttons, matching the top position used in resizeEvent.
  setFixedHeight(FBtn_OK->height() + 16);
  // The handler is looked up at the click and not here, so it may be assigned or exchanged after
  // the panel is built.
  QuarloConnect(FBtn_OK, &QToolButton::clicked, this, [this] {
    if (OnOkClicked) OnOkClicked();
  });
  QuarloConnect(FBtn_Cancel, &QToolButton::clicked, this, [this] {
    if (OnCancelClicked) OnCancelClicked();
  });
}

bool TQuarloOkCancelPanel::OkButtonEnabled() const { return FBtn_OK->isEnabled(); }
void TQuarloOkCancelPanel::SetOkButtonEnabled(bool Value) { FBtn_OK->setEnabled(Value); }

void TQuarloOkCancelPanel::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  const int bw = FBtn_OK->width();
  // Keeps the pair at the right edge, 4 pixels apart and 8 from the border. With buttons 24 wide
  // and a panel of 200, OK stands at 140 and Cancel at 168.
  FBtn_OK->move(width() - 2 * bw - 12, 8);
  FBtn_Cancel->move(width() - bw - 8, 8);
}

TQuarloScrollBox::TQuarloScrollBox(QWidget* Parent) : QScrollArea(Parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // The scroll area takes ownership of this widget in setWidget. As the area is resizable, the
  // content grows with the view and scrolls only when its minimum size does not fit.
  auto* content = new QWidget();
  setWidget(content);
}

// Adds to AParentItem when given, else to this menu. The tag is stored twice: as the action's
// data, which EnabledStatePopupItem compares, and in the object name, so that tag 12 can be found
// as "M12".
QAction* TQuarloPopupMenu::AddPopupItem(const QString& ACaption, bool AChecked, bool AEnabled,
                                        std::function<void()> AOnClickEvent, int ATag, qint32 AImageIndex,
                                        QMenu* AParentItem) {
  QMenu* target = AParentItem ? AParentItem : this;
  QAction* action = target->addAction(ACaption);
  action->setObjectName(QStringLiteral("M%1").arg(ATag));
  // An entry can be checked only if it was added checked. This must come before setChecked, which
  // has no effect on an action that is not checkable.
  action->setCheckable(AChecked);
  action->setChecked(AChecked);
  action->setEnabled(AEnabled);
  action->setData(ATag);
  if (AImageIndex >= 0) action->setIcon(QuarloPropertyImage(AImageIndex));
  if (AOnClickEvent) QuarloConnect(action, &QAction::triggered, action, [AOnClickEvent] { AOnClickEvent(); });
  return action;
}

QAction* TQuarloPopupMenu::AddSeparatorLine() { return addSeparator(); }

// Looks at this menu's own entries only; those added to a submenu through AParentItem are not
// included. The same holds for EnabledStatePopupItem.
bool TQuarloPopupMenu::HasCheckedItems() const {
  const QList<QAction*> list = actions();
  return std::any_of(list.begin(), list.end(), [](QAction* a) { return a->isChecked(); });
}

void TQuarloPopupMenu::EnabledStatePopupItem(int ATag, bool AEnabled) {
  for (QAction* a : actions()) {
    // An entry without data is skipped, because its empty value would read as 0 and be taken for
    // tag 0.
    if (!a->isSeparator() && a->data().isValid() && a->data().toInt() == ATag) {
      a->setEnabled(AEnabled);
      return;
    }
  }
}

QAction* AddNamedMenuItem(QMenu* Menu, const QString& AName, const QString& ACaption, std::function<void()> OnClick) {
  QAction* action = Menu->addAction(ACaption);
  action->setObjectName(AName);
  if (OnClick) QuarloConnect(action, &QAction::triggered, action, [OnClick] { OnClick(); });
  return action;
}

// ---------------------------------------------------------------------------------------
// Tree view

TQuarloTreeView::TQuarloTreeView(QWidget* Parent)
    : TQuarloItemView(Parent), FTreeViewHandler(std::make_unique<TGE_ComCtrlTreeViewHandler>(this)) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QuarloConnect(this, &QTreeWidget::currentItemChanged, this, &TQuarloTreeView::CurrentChanged);
  QuarloConnect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (OnDblClick) OnDblClick(item);
  });
}

TQuarloTreeView::~TQuarloTreeView() {
  // Signals of the dying widget reach no listener any more.
  ++FInternalChange;
  OnChanging = nullptr;
  OnChange = nullptr;
}

// Qt can have a current item that is not selected, for instance after the selection was cleared.
// Such an item does not count as the selected node here.
QTreeWidgetItem* TQuarloTreeView::SelectedNode() const {
  QTreeWidgetItem* item = currentItem();
  return item && item->isSelected() ? item : nullptr;
}

// Handles each change of the current node. Changes made under an internal change are only noted,
// without calling a listener. Otherwise OnChanging is asked first, also when the new node is
// nullptr, and OnChange follows only if it agreed.
void TQuarloTreeView::CurrentChanged(QTreeWidgetItem* Current, QTreeWidgetItem* Previous) {
  if (FRollingBack) return;
  if (InternalChange()) {
    FLastCurrent = Current;
    return;
  }
  // The node being left may already be gone (deleted items report no previous node).
  QTreeWidgetItem* from = Previous;
  if (OnChanging && from && Current != from && !OnChanging(from, Current)) {
    // Setting the old node back raises the same signal again. The flag makes that nested call
    // return at once; without it the listener would be asked about the way back as well.
    FRollingBack = true;
    setCurrentItem(from);
    FRollingBack = false;
    return;
  }
  FLastCurrent = Current;
  if (OnChange) OnChange(Current);
}

// Tells the listener about the new current node after a removal. OnChanging is not asked, since
// the node that was left no longer exists to go back to.
void TQuarloTreeView::CurrentNodeRemoved() {
  if (InternalChange()) return;
  FLastCurrent = currentItem();
  if (OnChange) OnChange(currentItem());
}

// Switches the state of a node and, depending on AutoTraverse, carries it up and down the tree.
// State 2 becomes 1, which counts as checking; 1 becomes 2, and 3 becomes 4 where allowed, which
// count as unchecking. With any other state nothing changes and OnToggleNodeState is not called.
void TQuarloTreeView::ToggleNodeState(QTreeWidgetItem* Node) {
  if (!Node) return;
  const int state = ItemState(Node);
  bool checking;
  if (state == 2) {
    SetItemState(Node, 1);
    checking = true;
  } else if (state == 1) {
    SetItemState(Node, 2);
    checking = false;
  } else if (state == 3 && AllowUncheckDisabled) {
    SetItemState(Node, 4);
    checking = false;
  } else {
    return;
  }
  if (AutoTraverse & qtto_TraverseUp) {
    for (QTreeWidgetItem* p = Node->parent(); p; p = p->parent()) {
      if (checking) {
        // Checking a node checks each ancestor in state 2, up to the root. Ancestors in other
        // states are left alone, but the walk goes on past them.
        if (ItemState(p) == 2) SetItemState(p, 1);
        continue;
      }
      if (ItemState(p) != 1) continue;
      // A parent stays checked while any of its children is checked; the child on the way
      // up counts too, so a checked group keeps its own parent checked.
      bool childChecked = false;
      for (int i = 0; i < p->childCount(); ++i)
        if (ItemState(p->child(i)) == 1) childChecked = true;
      if (!childChecked) SetItemState(p, 2);
    }
  }
  // Walks all descendants with a stack of its own instead of recursion. Only states 1 and 2 are
  // switched, so nodes in other states keep theirs while their children are still visited.
  if (AutoTraverse & qtto_TraverseDown) {
    QList<QTreeWidgetItem*> stack;
    for (int i = 0; i < Node->childCount(); ++i) stack.append(Node->child(i));
    while (!stack.isEmpty()) {
      QTreeWidgetItem* item = stack.takeLast();
      if (checking && ItemState(item) == 2) SetItemState(item, 1);
      if (!checking && ItemState(item) == 1) SetItemState(item, 2);
      for (int i = 0; i < item->childCount(); ++i) stack.append(item->child(i));
    }
  }
  viewport()->update();
  // Called once per toggle with the node that was switched, after the traversal; the ancestors and
  // descendants changed along with it get no call of their own.
  if (OnToggleNodeState) OnToggleNodeState(this, Node);
}

bool TQuarloTreeView::NodeIsObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const {
  return NodeObjectClass(Node, AObjectClass) != nullptr;
}

TG_Quarlo* TQuarloTreeView::NodeObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const {
  TG_Quarlo* object = ViewItemQuarlo(Node);
  return object && AObjectClass && object->InheritsFrom(AObjectClass) ? object : nullptr;
}

TG_Quarlo* TQuarloTreeView::SelectedObjectClass(TG_QuarloClass AObjectClass) const {
  return NodeObjectClass(SelectedNode(), AObjectClass);
}

// Begins at the parent, so the node's own object is never the answer. The nearest fitting ancestor
// wins.
TG_Quarlo* TQuarloTreeView::GetParentClassNode(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const {
  for (QTreeWidgetItem* p = Node ? Node->parent() : nullptr; p; p = p->parent())
    if (TG_Quarlo* object = NodeObjectClass(p, AObjectClass)) return object;
  return nullptr;
}

// Walks from the node to the root and puts each caption in front: node C under B under A gives
// "A/B/C" for the separator '/'. Without a node the result is empty.
QString TQuarloTreeView::GetFullItemName(QTreeWidgetItem* Node, QChar Separator) const {
  QStringList parts;
  for (QTreeWidgetItem* p = Node; p; p = p->parent()) parts.prepend(p->text(0));
  return parts.join(Separator);
}

QTreeWidgetItem* TQuarloTreeView::FindNodeByCaption(const QString& ACaption, bool CompleteCaption,
                                                   bool IgnoreCase) const {
  for (QTreeWidgetItem* item : AllViewItems(this))
    if (CaptionMatches(item->text(0), ACaption, CompleteCaption, IgnoreCase)) return item;
  return nullptr;
}

QTreeWidgetItem* TQuarloTreeView::FindChildNodeByCaption(QTreeWidgetItem* ParentNode, const QString& ACaption,
                                                        bool CompleteCaption) const {
  if (!ParentNode) return nullptr;
  for (int i = 0; i < ParentNode->childCount(); ++i)
    if (CaptionMatches(ParentNode->child(i)->text(0), ACaption, CompleteCaption, false)) return ParentNode->child(i);
  return nullptr;
}

QTreeWidgetItem* TQuarloTreeView::FindSiblingNodeByCaption(QTreeWidgetItem* Node, const QString& ACaption,
                                                          bool CompleteCaption, bool IgnoreCurrentNode) const {
  if (!Node) return nullptr;
  QTreeWidgetItem* parent = Node->parent();
  // A top-level node has no parent item, so its siblings are the tree's top-level items.
  const int count = parent ? parent->childCount() : topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* item = parent ? parent->child(i) : topLevelItem(i);
    if (IgnoreCurrentNode && item == Node) continue;
    if (CaptionMatches(item->text(0), ACaption, CompleteCaption, false)) return item;
  }
  return nullptr;
}

// Returns the first candidate that meets every criterion switched on in SearchOptions; arguments
// of criteria that are off are ignored. With no criterion set the first candidate is returned.
// Searching children only covers the direct children, and without a ParentNode finds nothing.
QTreeWidgetItem* TQuarloTreeView::SearchNode(TQuarloSearchOptions SearchOptions, QTreeWidgetItem* ParentNode,
                                            TG_QuarloClass AObjectClass, const void* AObjectData,
                                            const QString& ASearchString) const {
  QList<QTreeWidgetItem*> candidates;
  if (SearchOptions & qso_SearchChildsOnly) {
    if (ParentNode)
      for (int i = 0; i < ParentNode->childCount(); ++i) candidates.append(ParentNode->child(i));
  } else {
    candidates = AllViewItems(this);
  }
  for (QTreeWidgetItem* item : candidates) {
    if ((SearchOptions & qso_ClassData) && ViewItemData(item) != AObjectData) continue;
    if ((SearchOptions & qso_ClassType) && !NodeIsObjectClass(item, AObjectClass)) continue;
    if ((SearchOptions & qso_Descriptor) && Descriptor(item->text(0)) != ASearchString) continue;
    return item;
  }
  return nullptr;
}

QTreeWidgetItem* TQuarloTreeView::SearchNodeByData(const void* AObjectData) {
  QTreeWidgetItem* item = SearchNode(qso_ClassData, nullptr, nullptr, AObjectData, QString());
  // This is a normal change of node that runs through CurrentChanged. If OnChanging refuses it,
  // the found node is still returned although it did not become current.
  if (item) setCurrentItem(item);
  return item;
}

QPoint TQuarloTreeView::NodeMethodPosition(QTreeWidgetItem* Node) const {
  if (!Node) return mapToGlobal(QPoint(0, 0));
  // The item's rectangle is in viewport coordinates, so the viewport has to do the mapping and not
  // the tree itself.
  return viewport()->mapToGlobal(visualItemRect(Node).bottomRight());
}

void TQuarloTreeView::AddSelectedMacroParameter(QLineEdit* EditComponent) const {
  QTreeWidgetItem* node = SelectedNode();
  // Only a leaf stands for a parameter; nodes with children are groups and insert nothing.
  if (!node || node->childCount() > 0 || !EditComponent) return;
  const QString desc = Descriptor(node->text(0));
  const int pos = EditComponent->cursorPosition();
  QString text = EditComponent->text();
  text.insert(pos, QLatin1Char('$') + desc + QLatin1Char('$'));
  EditComponent->setText(text);
  // setText moves the cursor to the end, so it is put behind the inserted text again. A descriptor
  // "NAME" inserted at 3 adds six characters with its two '$', and the cursor goes to 9.
  EditComponent->setCursorPosition(pos + int(desc.size()) + 2);
}

void TQuarloTreeView::FullExpand() {
  TViewBatch batch(this);
  for (int i = 0; i < topLevelItemCount(); ++i) ExpandItem(topLevelItem(i), true);
}

// Counts the leaves in state 1, below AStartNode or in the whole tree. The start node itself is
// not counted, so a start node without children gives 0.
int TQuarloTreeView::GetStateSelectedCount(QTreeWidgetItem* AStartNode) const {
  QList<QTreeWidgetItem*> items;
  if (AStartNode) {
    QList<QTreeWidgetItem*> stack{AStartNode};
    while (!stack.isEmpty()) {
      QTreeWidgetItem* item = stack.takeLast();
      if (item != AStartNode) items.append(item);
      for (int i = 0; i < item->childCount(); ++i) stack.append(item->child(i));
    }
  } else {
    items = AllViewItems(this);
  }
  return int(std::count_if(items.begin(), items.end(),
                           [this](QTreeWidgetItem* i) { return i->childCount() == 0 && ItemState(i) == 1; }));
}

void TQuarloTreeView::mousePressEvent(QMouseEvent* Event) {
  QTreeWidgetItem* item = itemAt(Event->position().toPoint());
  if (Event->button() == Qt::RightButton && OnRightMouseDown) {
    OnRightMouseDown(item, Event->globalPosition().toPoint());
    // The base class does not see this press, so a right click handled by the listener does not
    // move the selection.
    return;
  }
  if (Event->button() == Qt::LeftButton) {
    if (QTreeWidgetItem* stateItem = StateImageItemAt(Event->position().toPoint())) {
      setCurrentItem(stateItem);
      // OnChanging may have refused the move to this node. The state is switched only if the node
      // really became the selected one.
      if (SelectedNode() == stateItem) ToggleNodeState(stateItem);
      return;
    }
  }
  TQuarloItemView::mousePressEvent(Event);
}

void TQuarloTreeView::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Space && ShowStateImages() && SelectedNode()) {
    ToggleNodeState(SelectedNode());
    // The key is used up here, so the base class does not also act on Space.
    return;
  }
  TQuarloItemView::keyPressEvent(Event);
}

// ---------------------------------------------------------------------------------------
// List view

TQuarloListView::TQuarloListView(QWidget* Parent)
    : TQuarloItemView(Parent), FListViewHandler(std::make_unique<TGE_ComCtrlListViewHandler>(this)) {
  setRootIsDecorated(false);
  setColumnCount(2);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TQuarloListView::~TQuarloListView() = default;

// Switching on gives a box to the rows that have none and keeps existing check marks. Switching
// off removes the stored state, as Qt draws a box for any item that has one; switching on again
// therefore starts with all rows unchecked.
void TQuarloListView::SetCheckboxes(bool Value) {
  FCheckboxes = Value;
  for (int i = 0; i < Count(); ++i) {
    QTreeWidgetItem* item = Item(i);
    if (Value) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      if (!item->data(0, Qt::CheckStateRole).isValid()) item->setCheckState(0, Qt::Unchecked);
    } else {
      item->setData(0, Qt::CheckStateRole, QVariant());
    }
  }
}

QTreeWidgetItem* TQuarloListView::GetFirstSelected() const {
  const int i = GetFirstSelectedIndex();
  return i < 0 ? nullptr : Item(i);
}

int TQuarloListView::GetFirstSelectedIndex() const {
  for (int i = 0; i < Count(); ++i)
    if (Item(i)->isSelected()) return i;
  return -1;
}

int TQuarloListView::GetLastSelectedIndex() const {
  for (int i = Count() - 1; i >= 0; --i)
    if (Item(i)->isSelected()) return i;
  return -1;
}

// The first free row behind the whole selection: with rows 1 and 3 of 6 selected it is 4, not 2.
// Gives -1 when nothing is selected or when the selection reaches the last row.
int TQuarloListView::GetFirstUnSelectedIndex() const {
  const int last = GetLastSelectedIndex();
  if (last < 0 || last == Count() - 1) return -1;
  for (int i = last + 1; i < Count(); ++i)
    if (!Item(i)->isSelected()) return i;
  return -1;
}

int TQuarloListView::GetItemsDownIndex() const { return GetFirstSelectedIndex() < 0 ? -1 : GetFirstUnSelectedIndex(); }

int TQuarloListView::GetDragDropDestinationIndex(int X, int Y) const {
  QTreeWidgetItem* item = itemAt(X, Y);
  if (!item) return -1;
  const int index = indexOfTopLevelItem(item);
  // The last row stands for the place behind it, as there is no row below to drop on. In a list of
  // 5 rows, row 2 gives 2 and row 4 gives 5; a point outside the rows gives -1.
  return index == Count() - 1 ? index + 1 : index;
}

void TQuarloListView::UnSelectAll() { selectionModel()->clear(); }

QTreeWidgetItem* TQuarloListView::FindItemByCaption(const QString& ACaption, bool IgnoreCase) const {
  for (int i = 0; i < Count(); ++i)
    if (CaptionMatches(Item(i)->text(0), ACaption, true, IgnoreCase)) return Item(i);
  return nullptr;
}

QTreeWidgetItem* TQuarloListView::SelectItemByCaption(const QString& ACaption) {
  QTreeWidgetItem* item = FindItemByCaption(ACaption, false);
  if (item) {
    setCurrentItem(item);
    scrollToItem(item);
  }
  return item;
}

QTreeWidgetItem* TQuarloListView::AddDescItem(const QString& AName, const QString& ADescriptor, void* AData) {
  FListViewHandler->AddDescItem(AName, ADescriptor, AData);
  // Takes the last row as the new one, which relies on the handler adding at the end.
  return Item(Count() - 1);
}

void TQuarloListView::AddDescItems(const TStringList& List) { FListViewHandler->AddDescItems(List); }

// Compares every column after the name, exactly and with case. GetItemDescByCaption and
// SelectedDesc, in contrast, read column 1 only.
QTreeWidgetItem* TQuarloListView::FindItemByDesc(const QString& ADesc) const {
  for (int i = 0; i < Count(); ++i)
    for (int c = 1; c < Item(i)->columnCount(); ++c)
      if (Item(i)->text(c) == ADesc) return Item(i);
  return nullptr;
}

QString TQuarloListView::GetItemDescByCaption(const QString& ACaption, bool IgnoreCase) const {
  QTreeWidgetItem* item = FindItemByCaption(ACaption, IgnoreCase);
  return item ? item->text(1) : QString();
}

void TQuarloListView::TrySelectItemByDesc(const QString& ADesc) {
  QTreeWidgetItem* item = FindItemByDesc(ADesc);
  // Falls back to the first row when no descriptor fits, so a filled list gets a current row in
  // either case.
  if (!item) item = Item(0);
  if (!item) return;
  setCurrentItem(item);
  scrollToItem(item);
}

QString TQuarloListView::SelectedDesc() const {
  QTreeWidgetItem* item = GetFirstSelected();
  return item ? item->text(1) : QString();
}

// False stands for no selected row as well as for a selected row with an empty descriptor; ADesc
// is overwritten in both cases.
bool TQuarloListView::SelectedDesc(QString& ADesc) const {
  ADesc = SelectedDesc();
  return !ADesc.isEmpty();
}

QString TQuarloListView::SelectedName() const {
  QTreeWidgetItem* item = GetFirstSelected();
  return item ? item->text(0) : QString();
}

QTreeWidgetItem* TQuarloListView::AddSimpleItem(const QString& ACaption) {
  // Constructed with the list as parent, the item adds itself as the last row and belongs to the
  // list.
  auto* item = new QTreeWidgetItem(this);
  item->setText(0, ACaption);
  if (FCheckboxes) item->setCheckState(0, Qt::Unchecked);
  return item;
}

QTreeWidgetItem* TQuarloListView::AddObject(const QString& ACaption, TG_Object* AObject) {
  QTreeWidgetItem* item = AddSimpleItem(ACaption);
  SetViewItemObject(item, AObject);
  return item;
}

QTreeWidgetItem* TQuarloListView::FindItemByData(const void* Data, bool SelectItem, bool ScrollToItem) {
  for (int i = 0; i < Count(); ++i) {
    if (ViewItemData(Item(i)) != Data) continue;
    if (SelectItem) setCurrentItem(Item(i));
    if (ScrollToItem) scrollToItem(Item(i));
    return Item(i);
  }
  return nullptr;
}

bool TQuarloListView::ItemIsObjectClass(QTreeWidgetItem* Item, TG_QuarloClass AObjectClass) const {
  return ItemObjectClass(Item, AObjectClass) != nullptr;
}

TG_Quarlo* TQuarloListView::ItemObjectClass(QTreeWidgetItem* Item, TG_QuarloClass AObjectClass) const {
  TG_Quarlo* object = ViewItemQuarlo(Item);
  return object && AObjectClass && object->InheritsFrom(AObjectClass) ? object : nullptr;
}

TG_Quarlo* TQuarloListView::SelectedObjectClass(TG_QuarloClass AObjectClass) const {
  return ItemObjectClass(GetFirstSelected(), AObjectClass);
}

void TQuarloListView::CheckAllItems() {
  if (!FCheckboxes) SetCheckboxes(true);
  for (int i = 0; i < Count(); ++i) Item(i)->setCheckState(0, Qt::Checked);
}

int TQuarloListView::CheckedCount() const {
  if (!FCheckboxes) return 0;
  int n = 0;
  for (int i = 0; i < Count(); ++i)
    if (Item(i)->checkState(0) == Qt::Checked) ++n;
  return n;
}

// Column 0 is ordered as text by the rules of the user's locale, the other columns as numbers, so
// 9 comes before 10. The values are compared and not subtracted, as a difference could overflow.
int TQuarloListView::CompareNameID(const QTreeWidgetItem* Item1, const QTreeWidgetItem* Item2) const {
  if (ColumnToSort == 0) return QString::localeAwareCompare(Item1->text(0), Item2->text(0));
  const qint32 a = StrToIntOrZero(Item1->text(ColumnToSort));
  const qint32 b = StrToIntOrZero(Item2->text(ColumnToSort));
  return a < b ? -1 : (a > b ? 1 : 0);
}

void TQuarloListView::ExecuteCompareID(int Column) {
  // Must be set before sorting, because CompareNameID reads the column from here.
  ColumnToSort = Column;
  TViewBatch batch(this);
  TViewInternalChange internal(this);
  // Holds the rows while they are out of the widget; until addTopLevelItems hands them back, no
  // view owns them. The stable sort keeps rows with equal values in their former order, so sorting
  // by one column and then another keeps the first order within ties.
  QList<QTreeWidgetItem*> items;
  while (topLevelItemCount() > 0) items.append(takeTopLevelItem(0));
  std::stable_sort(items.begin(), items.end(),
                   [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return CompareNameID(a, b) < 0; });
  addTopLevelItems(items);
}

TQuarloListView* MakeChoiceListView(QWidget* AParent, int AColumnCount, int AFirstWidth) {
  auto* list = new TQuarloListView(AParent);
  list->setObjectName(QStringLiteral("ListView"));
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  // Replaces the extended selection set by the list's constructor: a choice list lets one row be
  // picked.
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setColumnCount(AColumnCount);
  list->setColumnWidth(0, AFirstWidth);
  return list;
}

// Builds the button row of a dialog and hands the buttons back through the two references. The
// caller puts the row into its layout and connects the clicks. OK starts disabled, so the caller
// also has to enable it once there is something to confirm.
QHBoxLayout* MakeOkCancelRow(QWidget* AParent, TQuarloButton*& AOk, TQuarloButton*& ACancel) {
  constexpr quint16 QX_OK = 1651, QX_Cancel = 1652;
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AOk = new TQuarloButton(AParent);
  AOk->setObjectName(QStringLiteral("ButtonOk"));
  AOk->setText(ResStr(QX_OK));
  AOk->setDefault(true);
  AOk->setEnabled(false);
  ACancel = new TQuarloButton(AParent);
  ACancel->setObjectName(QStringLiteral("ButtonCancel"));
  ACancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(AOk);
  buttons->addWidget(ACancel);
  return buttons;
}
