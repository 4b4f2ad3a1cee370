/*
 * Provides an RTF editor with its toolbar, colour menu, character grid and the property frame
 * around them. Loading turns stored RTF or plain text into the editor's document; a click on a
 * button then goes through TcxREController, which merges formats into the selection. Cursor and
 * selection signals flow the other way and bring buttons and boxes in line with the text. A text
 * change reaches the frame, which writes the RTF back to its object unless it is loading or serves
 * a dialog. Load the text first and refresh the controls afterwards, as the setup methods do.
 */
#include "ui/QuarloRichEdit.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloImageNames.h"
#include "ui/QuarloImages.h"
#include "graphics/primitives/QuarloRtf.h"
#include "graphics/primitives/TG_Colors.h"

namespace {

constexpr quint16 kMsgBold = 3046;
constexpr quint16 kMsgItalic = 3047;
constexpr quint16 kMsgUnderline = 3048;
constexpr quint16 kMsgSubscript = 3699;
constexpr quint16 kMsgSuperscript = 5800;
constexpr quint16 kMsgFontColour = 5801;
constexpr quint16 kMsgBackColour = 3161;
constexpr quint16 kMsgCharMap = 5812;
constexpr quint16 kMsgLeft = 5802;
constexpr quint16 kMsgCentered = 5803;
constexpr quint16 kMsgRight = 5804;
constexpr quint16 kMsgBullets = 5805;
constexpr quint16 kMsgNumbering = 5806;
constexpr quint16 kMsgReduceIndent = 5807;
constexpr quint16 kMsgEnlargeIndent = 5808;
constexpr quint16 kMsgUserDefined = 1219;
constexpr quint16 kChangeRTF = 202;
// The custom entry carries this as its data, where palette entries carry their colour.
constexpr int kCustomTag = 2;

// Every character format of the selection (at the caret: the caret's format).
QList<QTextCharFormat> SelectionFormats(const QTextCursor& cursor) {
  if (!cursor.hasSelection()) return {cursor.charFormat()};
  QList<QTextCharFormat> formats;
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  QTextDocument* doc = cursor.document();
  for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      // Keeps fragments that overlap the half-open range. For a selection from 3 to 7, a fragment
      // at 0 of length 3 and one at 7 are skipped, while one at 2 of length 4 counts.
      if (f.position() + f.length() <= start || f.position() >= end) continue;
      formats.append(f.charFormat());
    }
  }
  // A selection holding no text, such as a single paragraph break, has no fragments. Callers rely
  // on at least one entry: SelectionStyle would otherwise report all three styles as set.
  if (formats.isEmpty()) formats.append(cursor.charFormat());
  return formats;
}

// Answers the blocks from the selection's start to the one holding its end, or the caret's block
// when nothing is selected. A block's length includes its separator: with blocks at 0 (length 5)
// and 5, a selection from 1 to 4 gives the first only, one from 1 to 5 gives both.
QList<QTextBlock> SelectionBlocks(const QTextCursor& cursor) {
  QList<QTextBlock> blocks;
  QTextDocument* doc = cursor.document();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  for (QTextBlock b = doc->findBlock(start); b.isValid(); b = b.next()) {
    blocks.append(b);
    if (b.position() + b.length() > end) break;
  }
  return blocks;
}

// Semi-bold already counts as bold.
bool IsBold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }

// A function-local static, so that it is constructed on first use, whatever order the static
// initialisers run in.
TQuarloColorPopup::TColorDialog& ColorDialogHook() {
  static TQuarloColorPopup::TColorDialog dialog;
  return dialog;
}

// Once the reset has run, the popups ask QColorDialog again.
const bool kReset = RegisterProcessStateReset("colour popup hooks", [] { ColorDialogHook() = nullptr; });

// The standard palette, created on first use when the start-up has not made it yet.
const TGClass_ColorPalette& StandardPalette() {
  if (!StdColorPalette()) InitStdColorPalette();
  return *StdColorPalette();
}

QIcon Swatch(const QColor& c) {
  QPixmap pm(18, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's width and height, so 17
  // by 13 outlines the full 18 by 14 pixmap.
  p.fillRect(QRect(0, 0, 17, 13), c);
  p.setPen(Qt::black);
  p.drawRect(QRect(0, 0, 17, 13));
  return QIcon(pm);
}

// The image lists are null until CreateGlobalImages has run; buttons made before that get an empty
// icon.
QIcon PropertyIcon(int index) {
  if (!PropertyImages) return {};
  return PropertyImages->Icon(index);
}

}  // namespace

// ---------------------------------------------------------------------------------------

TcxRTFBridge::TcxRTFBridge(QWidget* Parent) : QTextEdit(Parent) { setAcceptRichText(false); }

// Writes the whole document as RTF, even when it was loaded from plain text.
QString TcxRTFBridge::RTFText() const { return RtfBytesToString(WriteRtfFrom(document())); }

// Takes an empty string, RTF or plain text; what IsRtfText does not recognise is shown literally.
void TcxRTFBridge::SetRTFText(const QString& Value) {
  if (Value.isEmpty()) {
    document()->clear();
  } else if (!IsRtfText(Value)) {
    setPlainText(Value);
  } else {
    try {
      ReadRtfInto(RtfStringToBytes(Value), document());
    } catch (...) {
      // A failed read may leave half a document behind, so it is emptied before the error goes on
      // to the caller.
      document()->clear();
      throw;
    }
  }
  // Without this, the first undo of the user could step back behind the loaded text.
  document()->clearUndoRedoStacks();
}

void TcxRTFBridge::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_A) {
    // The keypad flag says nothing about the shortcut, so it is masked out before the exact
    // comparison with Ctrl.
    const Qt::KeyboardModifiers mods = Event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
      // Whatever letter case Caps Lock gives the key, Ctrl+A selects all.
      selectAll();
      Event->accept();
      return;
    }
    // Ctrl+A together with Shift or Alt is left to the parent widgets; the ignored event travels
    // on to them.
    if ((mods & Qt::ControlModifier) && (mods & (Qt::ShiftModifier | Qt::AltModifier))) {
      Event->ignore();
      return;
    }
  }
  QTextEdit::keyPressEvent(Event);
}

// ---------------------------------------------------------------------------------------

TcxREController::TcxREController(QTextEdit* RichEdit) : FRichEdit(RichEdit) {
  // The editor is held as a plain pointer and used without further tests, so it must exist and
  // outlive the controller.
  if (!RichEdit) RaiseInternalError("RE-1");
}

// Merging changes just the properties set in Format, so the setters below build a format with only
// what they mean to change. Without a selection it applies to text typed next.
void TcxREController::MergeFormat(const QTextCharFormat& Format) { FRichEdit->mergeCurrentCharFormat(Format); }

// Reads the format at the cursor only, so a selection with several fonts still answers one name.
// Text without a family of its own takes the editor's font.
QString TcxREController::FontName() const {
  const QTextCharFormat f = FRichEdit->textCursor().charFormat();
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) return families.first();
  return FRichEdit->font().family();
}

void TcxREController::SetFontName(const QString& Value) {
  if (Value.isEmpty()) return;
  QTextCharFormat f;
  f.setFontFamilies({Value});
  MergeFormat(f);
}

// Answers the size shared by the whole selection, or 0 when sizes differ: 8, 8 and 12 stop at the
// third format with 0. Sizes are rounded first, so 10.5 counts as 11.
int TcxREController::FontSize() const {
  int size = -1;
  for (const QTextCharFormat& f : SelectionFormats(FRichEdit->textCursor())) {
    const double pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : FRichEdit->font().pointSizeF();
    const int s = qRound(pt);
    if (size >= 0 && s != size) return 0;
    size = s;
  }
  return qMax(size, 0);
}

void TcxREController::SetFontSize(int Value) {
  if (Value <= 0) return;
  QTextCharFormat f;
  f.setFontPointSize(Value);
  MergeFormat(f);
}

// Falls back to the palette's text colour where the text sets none; BackColor falls back to white
// in the same way.
QColor TcxREController::FontColor() const {
  const QTextCharFormat f = FRichEdit->textCursor().charFormat();
  return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : FRichEdit->palette().text().color();
}

void TcxREController::SetFontColor(const QColor& Value) {
  QTextCharFormat f;
  f.setForeground(Value);
  MergeFormat(f);
}

QColor TcxREController::BackColor() const {
  const QTextCharFormat f = FRichEdit->textCursor().charFormat();
  return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor(Qt::white);
}

void TcxREController::SetBackColor(const QColor& Value) {
  QTextCharFormat f;
  f.setBackground(Value);
  MergeFormat(f);
}

TRESubscriptFormat TcxREController::GetScriptStyle() const {
  switch (FRichEdit->textCursor().charFormat().verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: return cfSuperscript;
    case QTextCharFormat::AlignSubScript: return cfSubscript;
    default: return cfNormal;
  }
}

// One property holds both positions, so setting subscript ends superscript. cfNormal writes
// AlignNormal explicitly, because a merge would leave an absent property unchanged.
void TcxREController::SetSubSuperScript(TRESubscriptFormat Format) {
  QTextCharFormat f;
  f.setVerticalAlignment(Format == cfSuperscript ? QTextCharFormat::AlignSuperScript
                         : Format == cfSubscript ? QTextCharFormat::AlignSubScript
                                                 : QTextCharFormat::AlignNormal);
  f.setProperty(RtfOffsetFormatProperty, 0);  // the offset is the only thing set
  MergeFormat(f);
}

// Starts with all three styles and drops those that any format lacks. A bold run followed by a
// bold italic run gives fsBold alone.
TREFontStyles TcxREController::SelectionStyle() const {
  TREFontStyles all = fsBold | fsItalic | fsUnderline;
  for (const QTextCharFormat& f : SelectionFormats(FRichEdit->textCursor())) {
    if (!IsBold(f)) all &= ~fsBold;
    if (!f.fontItalic()) all &= ~fsItalic;
    if (!f.fontUnderline()) all &= ~fsUnderline;
  }
  return all;
}

// Acts on a selection only. A style is removed only when the whole selection has it: on a
// half-bold selection the first call makes everything bold and the second makes everything normal.
void TcxREController::ChangeStyle(TREFontStyles Style) {
  if (!FRichEdit->textCursor().hasSelection() || !Style) return;
  const bool remove = (SelectionStyle() & Style) != 0;
  QTextCharFormat f;
  if (Style & fsBold) f.setFontWeight(remove ? QFont::Normal : QFont::Bold);
  if (Style & fsItalic) f.setFontItalic(!remove);
  if (Style & fsUnderline) f.setFontUnderline(!remove);
  MergeFormat(f);
}

void TcxREController::SetAlignment(Qt::Alignment Alignment) { FRichEdit->setAlignment(Alignment); }

Qt::Alignment TcxREController::Alignment() const {
  // The mask drops vertical flags, so callers can test the horizontal ones alone.
  return FRichEdit->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// True for a list of any style, bullets included; IsBulleted and IsNumbered tell them apart.
bool TcxREController::GetNumbering() const { return FRichEdit->textCursor().currentList() != nullptr; }

bool TcxREController::IsBulleted() const {
  const QTextList* l = FRichEdit->textCursor().currentList();
  return l && (l->format().style() == QTextListFormat::ListDisc || l->format().style() == QTextListFormat::ListCircle ||
               l->format().style() == QTextListFormat::ListSquare);
}

// Any list style other than disc, circle and square counts as numbered, letters and roman numerals
// too.
bool TcxREController::IsNumbered() const { return GetNumbering() && !IsBulleted(); }

namespace {
void SetListStyle(QTextEdit* edit, QTextListFormat::Style style) {
  QTextCursor c = edit->textCursor();
  // Inside a list the whole list changes its style, including items outside the selection. This is
  // also how bullets turn into numbers without being removed first.
  if (QTextList* l = c.currentList()) {
    QTextListFormat lf = l->format();
    lf.setStyle(style);
    l->setFormat(lf);
    return;
  }
  QTextListFormat lf;
  lf.setStyle(style);
  lf.setIndent(1);
  c.createList(lf);
}
}  // namespace

void TcxREController::SetNumbering() { SetListStyle(FRichEdit, QTextListFormat::ListDecimal); }
void TcxREController::SetBullets() { SetListStyle(FRichEdit, QTextListFormat::ListDisc); }

void TcxREController::RemoveNumbering() {
  QTextCursor c = FRichEdit->textCursor();
  for (const QTextBlock& b : SelectionBlocks(c)) {
    if (QTextList* l = b.textList()) {
      l->remove(b);
      QTextCursor bc(b);
      // Read after remove(): an earlier copy would still name the list and put the block back into
      // it. The indent is cleared because QTextList::remove leaves the block indented where the
      // list item stood.
      QTextBlockFormat bf = b.blockFormat();
      bf.setIndent(0);
      bc.setBlockFormat(bf);
    }
  }
}

// Shifts each selected paragraph from its own first-line indent, so differences between them
// remain. The edit block makes the whole change one undo step.
void TcxREController::ChangeFirstIndent(double Points) {
  QTextCursor c = FRichEdit->textCursor();
  c.beginEditBlock();
  for (const QTextBlock& b : SelectionBlocks(c)) {
    QTextCursor bc(b);
    QTextBlockFormat bf;
    bf.setTextIndent(b.blockFormat().textIndent() + Points);
    bc.mergeBlockFormat(bf);
  }
  c.endEditBlock();
}

// Indent moves the first line left and UnIndent moves it right: an indent of 15 becomes 5 or 25.
void TcxREController::Indent() { ChangeFirstIndent(-10); }
void TcxREController::UnIndent() { ChangeFirstIndent(10); }
void TcxREController::ClearUndo() { FRichEdit->document()->clearUndoRedoStacks(); }

// ---------------------------------------------------------------------------------------

TQuarloColorPopup::TQuarloColorPopup(QWidget* AOwner) : TQuarloPopupMenu(AOwner) {
  (void)kReset;
  const TGClass_ColorPalette& palette = StandardPalette();
  for (int i = 0; i < palette.Count(); ++i) {
    const QColor colour = ColorRefToQColor(ColorToRGB(palette.GetColor(i)));
    QAction* a = addAction(Swatch(colour), palette.GetColorName(i));
    a->setObjectName(QStringLiteral("PMC") + QString::number(i));
    // The data is the colour as 0xRRGGBB without alpha; opaque red, 0xFFFF0000, is stored as
    // 0xFF0000. ClickEntry finds entries by this value.
    a->setData(quint32(colour.rgb() & 0xFFFFFFu));
  }
  FCustom = addAction(ResStr(kMsgUserDefined) + QStringLiteral("..."));
  FCustom->setObjectName(QStringLiteral("PMCust"));
  FCustom->setData(quint32(kCustomTag));
  QuarloConnect(this, &QMenu::triggered, this, &TQuarloColorPopup::EntryClicked);
  // A palette pick changes FColor without redrawing this swatch, so it is redrawn at each opening.
  QuarloConnect(this, &QMenu::aboutToShow, this, &TQuarloColorPopup::RefreshCustomSwatch);
  RefreshCustomSwatch();
}

// One function serves all popups. It receives the current colour by reference, stores the choice
// there and answers false for a cancelled dialog.
void TQuarloColorPopup::SetColorDialog(TColorDialog Dialog) { ColorDialogHook() = std::move(Dialog); }

void TQuarloColorPopup::RefreshCustomSwatch() { FCustom->setIcon(Swatch(FColor)); }

// Acts on the first entry whose data equals Tag, as if the user had picked it; an unknown Tag does
// nothing.
void TQuarloColorPopup::ClickEntry(quint32 Tag) {
  for (QAction* a : actions()) {
    if (a->data().toUInt() == Tag) {
      EntryClicked(a);
      return;
    }
  }
}

void TQuarloColorPopup::EntryClicked(QAction* Action) {
  if (!Action) return;
  if (Action == FCustom) {
    // The dialog works on a copy, so cancelling leaves FColor as it was.
    QColor c = FColor;
    const bool ok = ColorDialogHook() ? ColorDialogHook()(c) : [&] {
      const QColor chosen = QColorDialog::getColor(FColor, parentWidget());
      if (chosen.isValid()) c = chosen;
      return chosen.isValid();
    }();
    if (!ok) return;
    FColor = c;
    if (OnColorChange) OnColorChange(this, FColor.rgb() & 0xFFFFFF);
    return;
  }
  // Without a listener a palette pick is dropped and FColor stays, whereas a custom colour is kept
  // even then.
  if (!OnColorChange) return;
  FColor = QColor(QRgb(Action->data().toUInt()));
  OnColorChange(this, Action->data().toUInt());
}

// ---------------------------------------------------------------------------------------

TRichEditWithButtons::TRichEditWithButtons(const TSchriftArtBtn& aSchriftArtBtn, const TPositionColorBtn& aPositionBtn,
                                           const TFuncBtn& aFuncBtn, QTextEdit* acxRichEdit,
                                           QFontComboBox* acxRichFontCB, QComboBox* aFontSizeCB)
    : FcxRichEdit(acxRichEdit),
      FcxFontNameCB(acxRichFontCB),
      FFontSizeCB(aFontSizeCB),
      FSchriftArtBtn(aSchriftArtBtn),
      FPositionColorBtn(aPositionBtn),
      FFuncBtn(aFuncBtn),
      FbtnDummy(new QToolButton()) {
  FbtnDummy->setVisible(false);
  auto bind = [this](QToolButton*& b, std::function<void()> click, bool checkable) {
    if (!b) {
      b = FbtnDummy;
      return;
    }
    b->setCheckable(checkable);
    QuarloConnect(b, &QToolButton::clicked, this, [click] { click(); });
  };
  // Made before the buttons are bound, because their click handlers capture this pointer.
  FcxREController = std::make_unique<TcxREController>(acxRichEdit);
  TcxREController* c = FcxREController.get();
  // A checkable button flips itself on a click even when ChangeStyle does nothing for lack of a
  // selection. RefreshButtons then sets it back to what the text really has.
  bind(FSchriftArtBtn.FbtnBold, [this, c] { c->ChangeStyle(fsBold); RefreshButtons(); }, true);
  bind(FSchriftArtBtn.FbtnItalic, [this, c] { c->ChangeStyle(fsItalic); RefreshButtons(); }, true);
  bind(FSchriftArtBtn.FbtnUnderline, [this, c] { c->ChangeStyle(fsUnderline); RefreshButtons(); }, true);
  bind(FSchriftArtBtn.FbtnSubScript, [this] { ToggleScript(cfSubscript); }, true);
  bind(FSchriftArtBtn.FbtnSuperScript, [this] { ToggleScript(cfSuperscript); }, true);
  bind(FPositionColorBtn.FbtnAlignLeft, [this, c] { c->SetAlignment(Qt::AlignLeft); RefreshButtons(); }, true);
  bind(FPositionColorBtn.FbtnAlignCenter, [this, c] { c->SetAlignment(Qt::AlignHCenter); RefreshButtons(); }, true);
  bind(FPositionColorBtn.FbtnAlignRight, [this, c] { c->SetAlignment(Qt::AlignRight); RefreshButtons(); }, true);
  bind(FPositionColorBtn.FbtnFontColor, [this] { OpenColorPopup(1); }, false);
  bind(FPositionColorBtn.FbtnBkColor, [this] { OpenColorPopup(2); }, false);
  bind(FFuncBtn.FbtnParaDot, [this] { ToggleParagraph(false); }, true);
  bind(FFuncBtn.FbtnParaNumb, [this] { ToggleParagraph(true); }, true);
  bind(FFuncBtn.FbtnIndent, [c] { c->Indent(); }, false);
  bind(FFuncBtn.FbtnUnIndent, [c] { c->UnIndent(); }, false);
  bind(FFuncBtn.FbtnCharmap, [this] { ShowCharacterGrid(); }, false);

  QuarloConnect(acxRichEdit, &QTextEdit::cursorPositionChanged, this, [this] {
    RefreshBoxes();
    if (!FInChangeParagraph) RefreshButtons();
  });
  QuarloConnect(acxRichEdit, &QTextEdit::selectionChanged, this, [this] {
    if (!FInChangeParagraph) RefreshButtons();
  });
  // QTextEdit sends textChanged for formatting as well as for typing, so a colour or style change
  // also reaches the owner.
  QuarloConnect(acxRichEdit, &QTextEdit::textChanged, this, [this] {
    if (OnRichEditChange) OnRichEditChange();
  });
  if (FcxFontNameCB) {
    // activated comes only from a choice of the user, not from RefreshBoxes setting the current
    // font.
    QuarloConnect(FcxFontNameCB, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
      FcxREController->SetFontName(FcxFontNameCB->currentFont().family());
    });
  }
  if (FFontSizeCB) {
    static const int kSizes[] = {8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 25, 26, 27, 28, 36, 48, 72};
    for (int s : kSizes) FFontSizeCB->addItem(QString::number(s));
    QuarloConnect(FFontSizeCB, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
      bool ok = false;
      const int v = FFontSizeCB->currentText().toInt(&ok);
      // Text that is not a number falls back to size 8.
      FcxREController->SetFontSize(ok ? v : 8);
    });
  }
  FColorPopup = std::make_unique<TQuarloColorPopup>();
  FColorPopup->OnColorChange = [this](TQuarloColorPopup*, quint32 NewColor) {
    // The popup sends the colour without alpha; it is made opaque again here. FColorDest says
    // which button opened the popup.
    const QColor c(QRgb(NewColor | 0xFF000000u));
    if (FColorDest == 1) FcxREController->SetFontColor(c);
    else FcxREController->SetBackColor(c);
  };
  // A replaceable function; the default opens the menu at the mouse pointer.
  ShowColorPopup = [](TQuarloColorPopup* popup) { popup->popup(QCursor::pos()); };
}

TRichEditWithButtons::~TRichEditWithButtons() { delete FbtnDummy; }

void TRichEditWithButtons::SetupEdits() {
  RefreshBoxes();
  RefreshButtons();
}

void TRichEditWithButtons::RefreshBoxes() {
  if (FcxFontNameCB) {
    const QSignalBlocker block(FcxFontNameCB);
    FcxFontNameCB->setCurrentFont(QFont(FcxREController->FontName()));
  }
  if (FFontSizeCB) {
    const QSignalBlocker block(FFontSizeCB);
    // A mixed selection gives 0, which is not in the list, and neither is 13. findText then
    // answers -1 and the box goes blank.
    FFontSizeCB->setCurrentIndex(FFontSizeCB->findText(QString::number(FcxREController->FontSize())));
  }
}

// setChecked does not send clicked, which is the signal the actions are bound to, so refreshing
// never changes the text.
void TRichEditWithButtons::RefreshButtons() {
  TcxREController* c = FcxREController.get();
  const TREFontStyles style = c->SelectionStyle();
  Btn(FSchriftArtBtn.FbtnBold)->setChecked(style & fsBold);
  Btn(FSchriftArtBtn.FbtnItalic)->setChecked(style & fsItalic);
  Btn(FSchriftArtBtn.FbtnUnderline)->setChecked(style & fsUnderline);
  const TRESubscriptFormat script = c->GetScriptStyle();
  Btn(FSchriftArtBtn.FbtnSubScript)->setChecked(script == cfSubscript);
  Btn(FSchriftArtBtn.FbtnSuperScript)->setChecked(script == cfSuperscript);
  const Qt::Alignment a = c->Alignment();
  // Left is whatever is neither centred nor right, so justified text shows as left too.
  Btn(FPositionColorBtn.FbtnAlignLeft)->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  Btn(FPositionColorBtn.FbtnAlignCenter)->setChecked(a & Qt::AlignHCenter);
  Btn(FPositionColorBtn.FbtnAlignRight)->setChecked(a & Qt::AlignRight);
  Btn(FFuncBtn.FbtnParaDot)->setChecked(c->IsBulleted());
  Btn(FFuncBtn.FbtnParaNumb)->setChecked(c->IsNumbered());
}

// Choosing the style the cursor already has returns the text to normal. Without a selection only
// the refresh runs, which takes back the button's own flip.
void TRichEditWithButtons::ToggleScript(TRESubscriptFormat Format) {
  if (FcxRichEdit->textCursor().hasSelection()) {
    FcxREController->SetSubSuperScript(FcxREController->GetScriptStyle() == Format ? cfNormal : Format);
  }
  RefreshButtons();
}

void TRichEditWithButtons::ToggleParagraph(bool Numbers) {
  // Changing a list can send cursor and selection signals midway. The flag holds back their button
  // refreshes, and the destructor of done makes a single one at the end, also when an exception
  // leaves the method.
  FInChangeParagraph = true;
  struct TDone {
    TRichEditWithButtons* Self;
    ~TDone() {
      Self->FInChangeParagraph = false;
      Self->RefreshButtons();
    }
  } done{this};
  TcxREController* c = FcxREController.get();
  if (Numbers ? c->IsNumbered() : c->IsBulleted()) {
    c->RemoveNumbering();
  } else if (Numbers) {
    c->SetNumbering();
  } else {
    c->SetBullets();
  }
}

void TRichEditWithButtons::OpenColorPopup(int Dest) {
  // Must be set before the popup opens: the menu returns at once and OnColorChange reads the
  // destination later. Dest 1 is the text colour, anything else the background.
  FColorDest = Dest;
  FColorPopup->SetColor(Dest == 1 ? FcxREController->FontColor() : FcxREController->BackColor());
  if (ShowColorPopup) ShowColorPopup(FColorPopup.get());
}

void TRichEditWithButtons::ShowCharacterGrid() {
  // Shown without blocking, so the user can go on editing. It deletes itself on closing, and each
  // call opens another grid.
  auto* grid = new TQuarloCharacterGrid(FcxRichEdit->window());
  grid->setAttribute(Qt::WA_DeleteOnClose);
  grid->setObjectName(QStringLiteral("CharacterGrid"));
  // Becomes null if the editor is destroyed while the grid is still open.
  QPointer<QTextEdit> edit(FcxRichEdit);
  grid->OnCharacter = [edit](QChar ch) {
    if (edit) edit->insertPlainText(QString(ch));
  };
  grid->show();
}

// ---------------------------------------------------------------------------------------

TQuarloCharacterGrid::TQuarloCharacterGrid(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(ResStr(kMsgCharMap));
  auto* layout = new QGridLayout(this);
  layout->setSpacing(1);
  layout->setContentsMargins(4, 4, 4, 4);
  const QString chars = Characters();
  constexpr int kColumns = 16;
  for (int i = 0; i < chars.size(); ++i) {
    const QChar ch = chars.at(i);
    auto* b = new QToolButton(this);
    b->setText(QString(ch));
    b->setFixedSize(24, 24);
    b->setAutoRaise(true);
    // Named by the character code in upper-case hex: 0x3A9 gives "Char3A9".
    b->setObjectName(QStringLiteral("Char") + QString::number(ch.unicode(), 16).toUpper());
    QuarloConnect(b, &QToolButton::clicked, this, [this, ch] {
      if (OnCharacter) OnCharacter(ch);
    });
    // Fills rows of 16. The Latin range gives 94 characters, so the first Greek one has index 94
    // and lands in row 5, column 14, both counted from 0.
    layout->addWidget(b, i / kColumns, i % kColumns);
  }
}

// Skips 0xAD, the invisible soft hyphen, and 0x3A2, a code point with no character assigned. The
// order here is the order in the grid.
QString TQuarloCharacterGrid::Characters() {
  QString s;
  for (char16_t c = 0xA1; c <= 0xFF; ++c) {
    if (c != 0xAD) s.append(QChar(c));
  }
  for (char16_t c = 0x391; c <= 0x3A9; ++c) {
    if (c != 0x3A2) s.append(QChar(c));
  }
  for (char16_t c = 0x3B1; c <= 0x3C9; ++c) s.append(QChar(c));
  s += QStringLiteral("\u2030\u20AC\u2022\u2020\u2021\u2026\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E"
                      "\u2190\u2191\u2192\u2193\u2194\u2195\u2206\u2211\u221A\u221E\u2248\u2260\u2264\u2265"
                      "\u2282\u2283\u2229\u222A\u2202\u222B\u2116\u2122\u2032\u2033\u2070\u2074\u2075\u2076"
                      "\u2077\u2078\u2079\u2080\u2081\u2082\u2083\u2084\u2153\u2154");
  return s;
}

// ---------------------------------------------------------------------------------------

TGFRM_BasicRTF::TGFRM_BasicRTF(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* framePanel = MakeFramePanel(460, 260);
  // The frame panel follows the frame's size wherever the frame is placed.
  auto* frameLayout = new QVBoxLayout(this);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->addWidget(framePanel);
  auto* outer = new QVBoxLayout(framePanel);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* toolbarPanel = new TQuarloPanel(framePanel);
  toolbarPanel->setObjectName(QStringLiteral("Panel_Toolbar"));
  auto* tbLayout = new QHBoxLayout(toolbarPanel);
  tbLayout->setContentsMargins(2, 2, 2, 2);
  tbLayout->setSpacing(4);
  auto* tools1 = new QToolBar(toolbarPanel);
  tools1->setObjectName(QStringLiteral("ToolBar_RTF_Tools1"));
  auto* tools2 = new QToolBar(toolbarPanel);
  tools2->setObjectName(QStringLiteral("ToolBar_RTF_Tools2"));
  for (QToolBar* tb : {tools1, tools2}) tb->setIconSize(QSize(16, 16));
  // The object name passed here is the key by which ToolButton finds the button later.
  auto button = [](QToolBar* tb, const char* name, int image, quint16 hint) {
    auto* b = new QToolButton(tb);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(PropertyIcon(image));
    b->setToolTip(ResStr(hint));
    b->setAutoRaise(true);
    tb->addWidget(b);
    return b;
  };
  TSchriftArtBtn style;
  TPositionColorBtn position;
  TFuncBtn func;
  style.FbtnBold = button(tools1, "ToolButton_Bold", PR_Bold, kMsgBold);
  style.FbtnItalic = button(tools1, "ToolButton_Italic", PR_Italic, kMsgItalic);
  style.FbtnUnderline = button(tools1, "ToolButton_Underline", PR_Underline, kMsgUnderline);
  tools1->addSeparator();
  style.FbtnSubScript = button(tools1, "ToolButton_SubScript", PR_SubScript, kMsgSubscript);
  style.FbtnSuperScript = button(tools1, "ToolButton_SuperScript", PR_SuperScript, kMsgSuperscript);
  tools1->addSeparator();
  position.FbtnFontColor = button(tools1, "ToolButton_FontColor", PR_FontColor, kMsgFontColour);
  position.FbtnBkColor = button(tools1, "ToolButton_BKColor", PR_BKColor, kMsgBackColour);
  tools1->addSeparator();
  func.FbtnCharmap = button(tools1, "ToolButton_CharMap", PR_Text, kMsgCharMap);
  position.FbtnAlignLeft = button(tools2, "ToolButton_TextAlignLeft", PR_TextAlignLeft, kMsgLeft);
  position.FbtnAlignCenter = button(tools2, "ToolButton_TextAlignCenter", PR_TextAlignCenter, kMsgCentered);
  position.FbtnAlignRight = button(tools2, "ToolButton_TextAlignRight", PR_TextAlignRight, kMsgRight);
  tools2->addSeparator();
  func.FbtnParaDot = button(tools2, "ToolButton_ParagraphDot", PR_ParagraphDot, kMsgBullets);
  func.FbtnParaNumb = button(tools2, "ToolButton_ParagraphNumber", PR_ParagraphNumb, kMsgNumbering);
  tools2->addSeparator();
  // The hint speaks of reducing because Indent takes 10 off the first-line indent.
  func.FbtnIndent = button(tools2, "ToolButton_Indent", PR_Indent, kMsgReduceIndent);
  func.FbtnUnIndent = button(tools2, "ToolButton_UnIndent", PR_UnIndent, kMsgEnlargeIndent);
  tbLayout->addWidget(tools1);
  tbLayout->addWidget(tools2);
  tbLayout->addStretch(1);
  outer->addWidget(toolbarPanel);

  auto* fontPanel = new TQuarloPanel(framePanel);
  fontPanel->setObjectName(QStringLiteral("PNFont"));
  auto* fontLayout = new QHBoxLayout(fontPanel);
  fontLayout->setContentsMargins(6, 3, 6, 3);
  FRichFontNameCB = new QFontComboBox(fontPanel);
  FRichFontNameCB->setObjectName(QStringLiteral("RichFontNameCB"));
  FRichFontSizeCB = new QComboBox(fontPanel);
  FRichFontSizeCB->setObjectName(QStringLiteral("RichFontSizeCB"));
  FRichFontSizeCB->setEditable(false);
  FRichFontSizeCB->setFixedWidth(60);
  fontLayout->addWidget(FRichFontNameCB, 1);
  fontLayout->addWidget(FRichFontSizeCB);
  outer->addWidget(fontPanel);

  auto* border = new TQuarloPanel(framePanel);
  border->setObjectName(QStringLiteral("RTFBorder"));
  auto* borderLayout = new QVBoxLayout(border);
  borderLayout->setContentsMargins(0, 0, 0, 0);
  FRichEdit = new TcxRTFBridge(border);
  FRichEdit->setObjectName(QStringLiteral("cxRichEdit1"));
  // Text that names no font or size of its own is shown in this one, and the font boxes report it.
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(8);
  FRichEdit->setFont(f);
  FRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  borderLayout->addWidget(FRichEdit);
  outer->addWidget(border, 1);

  // Needs the finished controls, since its constructor connects to them and fills the size box.
  FRichEditWithButtons =
      std::make_unique<TRichEditWithButtons>(style, position, func, FRichEdit, FRichFontNameCB, FRichFontSizeCB);
  FRichEditWithButtons->OnRichEditChange = [this] { OnRichEditChange(); };
  FInSetup = false;
}

TGFRM_BasicRTF::~TGFRM_BasicRTF() {
  // The buttons object goes before the controls it is bound to.
  FRichEditWithButtons.reset();
}

// Answers nullptr when no button has that name.
QToolButton* TGFRM_BasicRTF::ToolButton(const QString& Name) const { return findChild<QToolButton*>(Name); }

void TGFRM_BasicRTF::SetupEdits() {
  // Loading sends textChanged like typing does. The flag stops OnRichEditChange from writing the
  // text back to the object, and done clears it even when an exception passes.
  FInSetup = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FInSetup};
  FUseInDialog = false;
  // An earlier object may have left the editor read-only with an error text, so both are reset
  // before loading.
  FRichEdit->setReadOnly(false);
  FRichEdit->setPlaceholderText(QString());
  if (FPropQuarlo) {
    try {
      FRichEdit->SetRTFText(FPropQuarlo->GetRTFText());
    } catch (const EQuarloError& e) {
      // A text the reader refuses stays as it is stored: shown as the error, not editable.
      FRichEdit->setReadOnly(true);
      // A placeholder shows only in an empty editor; SetRTFText has cleared the document by the
      // time the error arrives.
      FRichEdit->setPlaceholderText(e.Message());
    }
  }
  FRichEditWithButtons->SetupEdits();
}

// From here until the next SetupEdits, changes are not written to an object; the dialog fetches
// the result with GetContentFromDialog. A text the reader refuses raises its error to the caller.
void TGFRM_BasicRTF::SetContentFromDialog(const QString& AContent) {
  FInSetup = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FInSetup};
  FUseInDialog = true;
  FRichEdit->SetRTFText(AContent);
  FRichEditWithButtons->SetupEdits();
}

QString TGFRM_BasicRTF::GetContentFromDialog() const { return FRichEdit->RTFText(); }

// Replaces the selection, if there is one, and counts as an edit, so outside a dialog the object
// receives the new text.
void TGFRM_BasicRTF::InsertText(const QString& Value) { FRichEdit->insertPlainText(Value); }

void TGFRM_BasicRTF::SetContentFromFrame(const QString& AContent, const TTextLook* Look) {
  if (!Look) return;
  FInSetup = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FInSetup};
  // Starts from the current font, so an empty name or a size of 0 in Look keeps what the editor
  // has.
  QFont f = FRichEdit->font();
  if (!Look->FontName.isEmpty()) f.setFamily(Look->FontName);
  if (Look->PointSize > 0) f.setPointSizeF(Look->PointSize);
  f.setBold(Look->Styles & fsBold);
  f.setItalic(Look->Styles & fsItalic);
  f.setUnderline(Look->Styles & fsUnderline);
  FRichEdit->setFont(f);
  FRichEdit->setPlainText(AContent);
  // Alignment and colours apply to the selection, so the whole text is selected while they are
  // set.
  FRichEdit->selectAll();
  TcxREController* c = FRichEditWithButtons->Controller();
  if (Look->AlignmentGiven) c->SetAlignment(Look->Alignment);
  if (Look->FontColor.isValid()) c->SetFontColor(Look->FontColor);
  if (!Look->Transparent && Look->BackColor.isValid()) c->SetBackColor(Look->BackColor);
  QTextCursor cur = FRichEdit->textCursor();
  cur.clearSelection();
  // textCursor() answers a copy; the cleared selection takes effect only when the cursor is set
  // back.
  FRichEdit->setTextCursor(cur);
}

void TGFRM_BasicRTF::OnRichEditChange() {
  // Only edits of the user on a frame bound to an object go further.
  if (FInSetup || FUseInDialog || !FPropQuarlo) return;
  FPropQuarlo->SetRTFText(FRichEdit->RTFText());
  PropertyChange(kChangeRTF);
  // The nearest text element above the object shows the text in its tree node.
  for (TG_Quarlo* p = FPropQuarlo->ParentQuarlo; p; p = p->ParentQuarlo) {
    // Follows the class and its ancestors, so elements of derived classes match too. The search
    // ends at the first matching parent; those above it are not refreshed.
    for (const TG_QuarloClassRecord* r = p->ClassType(); r; r = r->Parent) {
      if (qstrcmp(r->Name, "TGClass_DrawText") == 0) {
        p->TreeViewUI_RefreshNodeName();
        return;
      }
    }
  }
}
