#pragma once
// The formatted-text editor kit: a rich edit (QTextEdit), a controller with the formatting
// operations on its selection, the binding of tool buttons and the font boxes to one edit
// (pressed states follow the selection), a colour popup, and the property frame that edits
// an object's RTF text or, inside a dialog, a text handed to it.
//
// The content is read and written as RTF through ui/QuarloRtf.

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QComboBox;
class QFontComboBox;
class QToolBar;
class QToolButton;
class QTextCursor;
class QTextCharFormat;

enum TRESubscriptFormat : quint8 { cfSuperscript = 0, cfSubscript = 1, cfNormal = 2 };

enum TREFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
using TREFontStyles = quint8;  // bits of TREFontStyle

// The rich edit the frame creates: Ctrl+A (exactly Ctrl, Caps Lock or not) selects all;
// Ctrl+Shift+A and Ctrl+Alt+A do not.
class TcxRTFBridge : public QTextEdit {
  Q_OBJECT
 public:
  explicit TcxRTFBridge(QWidget* Parent = nullptr);
  // The content as RTF, and loading RTF (a text that is not RTF is shown as plain text; an
  // RTF text the reader refuses shows nothing and the error passes on).
  QString RTFText() const;
  void SetRTFText(const QString& Value);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
};

// The formatting operations on the selection of one rich edit.
class TcxREController {
 public:
  // Raises an internal error for no edit.
  explicit TcxREController(QTextEdit* RichEdit);

  QTextEdit* RichEdit() const { return FRichEdit; }

  QString FontName() const;
  void SetFontName(const QString& Value);
  // Points, rounded; 0 when the selection mixes sizes.
  int FontSize() const;
  void SetFontSize(int Value);
  // Invalid when the selection has none.
  QColor FontColor() const;
  void SetFontColor(const QColor& Value);
  QColor BackColor() const;
  void SetBackColor(const QColor& Value);

  TRESubscriptFormat GetScriptStyle() const;
  void SetSubSuperScript(TRESubscriptFormat Format);
  void SetSuperScript() { SetSubSuperScript(cfSuperscript); }
  void SetSubScript() { SetSubSuperScript(cfSubscript); }
  void SetNormalScript() { SetSubSuperScript(cfNormal); }

  // The styles every character of the selection has (at the caret: the caret's format).
  TREFontStyles SelectionStyle() const;
  // Only with a selection: when the selection's style shares a member with Style, all of
  // Style is removed, else all of it is added.
  void ChangeStyle(TREFontStyles Style);
  void SetAlignment(Qt::Alignment Alignment);
  Qt::Alignment Alignment() const;

  // True when the paragraph is numbered in any way (bullets too).
  bool GetNumbering() const;
  bool IsBulleted() const;
  bool IsNumbered() const;
  // Arabic numbers from 1, followed by a period.
  void SetNumbering();
  void SetBullets();
  void RemoveNumbering();
  // First-line indent minus (Indent) or plus (UnIndent) 10 points.
  void Indent();
  void UnIndent();
  void ClearUndo();

 private:
  void MergeFormat(const QTextCharFormat& Format);
  void ChangeFirstIndent(double Points);
  QTextEdit* FRichEdit;
};

// A popup of named colours and a user-defined entry (tag 2) that opens a colour dialog. The
// named colours are the entries of the standard palette (StdColorPalette of
// graphics/primitives/TG_Colors, created by the first popup when there is none yet), in
// order, each tagged with its colour as 0xRRGGBB.
class TQuarloColorPopup : public TQuarloPopupMenu {
  Q_OBJECT
 public:
  explicit TQuarloColorPopup(QWidget* AOwner = nullptr);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& Value) { FColor = Value; }
  std::function<void(TQuarloColorPopup* Sender, quint32 NewColor)> OnColorChange;

  // The colour dialog (preset to the colour; True on OK). Tests install their own.
  using TColorDialog = std::function<bool(QColor& Color)>;
  static void SetColorDialog(TColorDialog Dialog);

  // Clicks the entry with that tag (as the user would).
  void ClickEntry(quint32 Tag);

 private:
  void EntryClicked(QAction* Action);
  void RefreshCustomSwatch();
  QColor FColor = Qt::black;
  QAction* FCustom = nullptr;
};

// The tool buttons of one rich edit; any may be nullptr.
struct TSchriftArtBtn {
  QToolButton* FbtnBold = nullptr;
  QToolButton* FbtnItalic = nullptr;
  QToolButton* FbtnUnderline = nullptr;
  QToolButton* FbtnSubScript = nullptr;
  QToolButton* FbtnSuperScript = nullptr;
};
struct TPositionColorBtn {
  QToolButton* FbtnAlignLeft = nullptr;
  QToolButton* FbtnAlignCenter = nullptr;
  QToolButton* FbtnAlignRight = nullptr;
  QToolButton* FbtnFontColor = nullptr;
  QToolButton* FbtnBkColor = nullptr;
};
struct TFuncBtn {
  QToolButton* FbtnParaDot = nullptr;
  QToolButton* FbtnParaNumb = nullptr;
  QToolButton* FbtnIndent = nullptr;
  QToolButton* FbtnUnIndent = nullptr;
  QToolButton* FbtnCharmap = nullptr;
};

// Binds the buttons and the two boxes to one rich edit and keeps their states in step.
class TRichEditWithButtons : public QObject {
  Q_OBJECT
 public:
  TRichEditWithButtons(const TSchriftArtBtn& aSchriftArtBtn, const TPositionColorBtn& aPositionBtn,
                       const TFuncBtn& aFuncBtn, QTextEdit* acxRichEdit, QFontComboBox* acxRichFontCB,
                       QComboBox* aFontSizeCB);
  ~TRichEditWithButtons() override;

  TcxREController* Controller() const { return FcxREController.get(); }
  TQuarloColorPopup* ColorPopup() const { return FColorPopup.get(); }
  int ColorDest() const { return FColorDest; }
  // The boxes, then the buttons' pressed states.
  void SetupEdits();
  void RefreshBoxes();
  void RefreshButtons();
  std::function<void()> OnRichEditChange;
  // Where the colour popup opens (the mouse position); tests replace it.
  std::function<void(TQuarloColorPopup* Popup)> ShowColorPopup;
  // The character grid for the char-map button (inserts the chosen character).
  void ShowCharacterGrid();

 private:
  void OpenColorPopup(int Dest);
  void ToggleScript(TRESubscriptFormat Format);
  void ToggleParagraph(bool Numbers);
  QToolButton* Btn(QToolButton* B) const { return B ? B : FbtnDummy; }
  std::unique_ptr<TcxREController> FcxREController;
  QTextEdit* FcxRichEdit;
  QPointer<QFontComboBox> FcxFontNameCB;
  QPointer<QComboBox> FFontSizeCB;
  bool FInChangeParagraph = false;
  std::unique_ptr<TQuarloColorPopup> FColorPopup;
  int FColorDest = -1;
  TSchriftArtBtn FSchriftArtBtn;
  TPositionColorBtn FPositionColorBtn;
  TFuncBtn FFuncBtn;
  QToolButton* FbtnDummy;  // owned; stands in for every button passed as nullptr
};

// A small grid of characters (Latin-1, Greek, symbols); a click inserts the character.
class TQuarloCharacterGrid : public QDialog {
  Q_OBJECT
 public:
  explicit TQuarloCharacterGrid(QWidget* Parent = nullptr);
  std::function<void(QChar)> OnCharacter;
  static QString Characters();
};

// The property frame that edits formatted text.
class TGFRM_BasicRTF : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_BasicRTF(QWidget* AOwner = nullptr);
  ~TGFRM_BasicRTF() override;

  TcxRTFBridge* RichEdit() const { return FRichEdit; }
  QFontComboBox* RichFontNameCB() const { return FRichFontNameCB; }
  QComboBox* RichFontSizeCB() const { return FRichFontSizeCB; }
  TRichEditWithButtons* Buttons() const { return FRichEditWithButtons.get(); }
  QToolButton* ToolButton(const QString& Name) const;

  // Loads the edited object's RTF text.
  void SetupEdits() override;
  // Loads AContent; from then on changes are written to no object.
  void SetContentFromDialog(const QString& AContent);
  QString GetContentFromDialog() const;
  bool UseInDialog() const { return FUseInDialog; }
  // Replaces the selection (or inserts at the caret) with plain text.
  void InsertText(const QString& Value);
  // Plain text in a given look: font, size, styles, alignment, colours (nothing happens
  // for no look). The graphic text element passes its font this way.
  struct TTextLook {
    QString FontName;
    double PointSize = 0;
    TREFontStyles Styles = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AlignmentGiven = false;
    QColor FontColor;
    bool Transparent = true;
    QColor BackColor;
  };
  void SetContentFromFrame(const QString& AContent, const TTextLook* Look);

 private:
  void OnRichEditChange();
  TcxRTFBridge* FRichEdit;
  QFontComboBox* FRichFontNameCB;
  QComboBox* FRichFontSizeCB;
  bool FUseInDialog = false;
  std::unique_ptr<TRichEditWithButtons> FRichEditWithButtons;
};
