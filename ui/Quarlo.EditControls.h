#pragma once
// The plain edit controls: a text edit and a combo box that can show a validation image with
// a hint beside them, an edit with a small button at its right end, a numeric spin edit, the
// drop-down combo boxes whose items carry a descriptor in square brackets or an enumeration
// value, a memo, and the published forms of the data-input edits (ui/QuarloCxEdit.h).
//
// A text change is announced with the signal TextChanged of each control (the binding kit of
// the property frames listens to it); the controls never touch a persistent object.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "ui/QuarloCxEdit.h"

#include <QLabel>

// --- validation image --------------------------------------------------------------------------

enum TSimpleCheckMethod : quint8 { scm_None, scm_FileName, scm_FolderName, scm_FileNameNotExists, scm_CheckEmpty };

using TOnRefreshValidationImage =
    std::function<void(QWidget* Sender, const QString& AText, int& AImageIndex, QString& AHintMessage)>;

// A 16-pixel picture beside a control that shows whether its text passes a check.
class TQuarloEditNotify {
 public:
  explicit TQuarloEditNotify(QWidget* AOwner);
  ~TQuarloEditNotify();
  TQuarloEditNotify(const TQuarloEditNotify&) = delete;
  TQuarloEditNotify& operator=(const TQuarloEditNotify&) = delete;

  TSimpleCheckMethod CheckMethod() const { return FCheckMethod; }
  void SetCheckMethod(TSimpleCheckMethod Value) { FCheckMethod = Value; }
  const TOnRefreshValidationImage& OnRefreshValidationImage() const { return FOnRefreshValidationImage; }
  void SetOnRefreshValidationImage(TOnRefreshValidationImage Value) { FOnRefreshValidationImage = std::move(Value); }

  void DoChange(const QString& AText);
  // 5 pixels right of the control, 2 below its top.
  void DoResize();

  QLabel* ValidationImage() const { return FValidationImage; }
  int ImageIndex() const { return FImageIndex; }
  QString Hint() const { return FHint; }

 private:
  QPointer<QLabel> FValidationImage;  // on the owner's parent, which may free it first
  TSimpleCheckMethod FCheckMethod = scm_None;
  TOnRefreshValidationImage FOnRefreshValidationImage;
  QWidget* FOwner;
  int FImageIndex = -1;
  QString FHint;
};

// --- edits ---------------------------------------------------------------------------------------

class TQuarloCustomEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCustomEdit(QWidget* parent = nullptr);
  ~TQuarloCustomEdit() override;
  // Made on first use.
  TQuarloEditNotify* Notify();
  bool HasNotify() const { return FNotify != nullptr; }
  bool IsEmpty() const { return text().trimmed().isEmpty(); }

 signals:
  // After the validation image is updated, before other listeners of textChanged.
  void TextChanged(const QString& Text);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  std::unique_ptr<TQuarloEditNotify> FNotify;
};

class TQuarloEdit : public TQuarloCustomEdit {
  Q_OBJECT
 public:
  using TQuarloCustomEdit::TQuarloCustomEdit;
};

enum TQuarloButtonEditGlyph : quint8 { btglyph_Dictionar, btglyph_3Dots, btglyph_Calc };

// An edit with a 17-pixel button at its right end; F2 clicks it.
class TQuarloButtonEdit : public TQuarloCustomEdit {
  Q_OBJECT
 public:
  explicit TQuarloButtonEdit(QWidget* parent = nullptr);
  QToolButton* Button() const { return FButton; }
  TQuarloButtonEditGlyph ButtonGlyph() const { return FButtonGlyph; }
  void SetButtonGlyph(TQuarloButtonEditGlyph Value);
  std::function<void(QWidget* Sender)> OnButtonClick;
  virtual void DoButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  QToolButton* FButton;
  TQuarloButtonEditGlyph FButtonGlyph = btglyph_Dictionar;
};

// --- spin edit -----------------------------------------------------------------------------------

enum TTimeBtnStateItem : quint8 { tbFocusRect = 1, tbAllowTimer = 2 };

// Repeats its click while held: first after 400 ms, then every 100 ms.
class TTimerSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TTimerSpeedButton(QWidget* parent = nullptr);
  quint8 TimeBtnState() const { return FTimeBtnState; }
  void SetTimeBtnState(quint8 Value);

 private:
  quint8 FTimeBtnState = 0;
};

// --- spin edit geometry (pixels) ---

// The width of the spin buttons.
inline constexpr int SpinButtonWidth = 15;
// The thin border of a window (the 3-D edge of an edit is two of them).
inline constexpr int SystemBorderHeight = 1;
// The least height of a spin edit: the font's character height + the smaller of the font's
// and the system font's character heights / 4 + 4 border heights + 2.
int SpinEditMinHeight(int FontHeight, int SystemFontHeight, int BorderHeight);
// The spin button inside an edit of Width x Height, in the edit's client coordinates:
// (Width - 15 - 5, 0, 15, Height - 5) on a 3-D bordered edit, else (Width - 15, 1, 15, Height - 3).
QRect SpinEditButtonRect(int Width, int Height, bool Bordered3D);
// The text area beside the button: (0, 0, ClientWidth - ButtonWidth - 2, ClientHeight + 1).
QRect SpinEditTextRect(int ClientWidth, int ClientHeight, int ButtonWidth);
// The up and down halves of a spin button Width x Height. Themed: up at (0, 1) half the height
// high, down from the row below it to the bottom; classic: up at (0, 0) half the height + 1
// high, down overlapping it by one pixel.
void SpinButtonHalves(int Width, int Height, bool Themed, QRect& Up, QRect& Down);

// An up and a down button one above the other.
class TSpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit TSpinButton(QWidget* parent = nullptr);
  // Themed halves (the default) or the classic overlapping ones.
  bool Themed() const { return FThemed; }
  void SetThemed(bool Value);
  TTimerSpeedButton* UpButton() const { return FUpButton; }
  TTimerSpeedButton* DownButton() const { return FDownButton; }
  QWidget* FocusControl() const { return FFocusControl; }
  void SetFocusControl(QWidget* Value) { FFocusControl = Value; }
  std::function<void()> OnUpClick;
  std::function<void()> OnDownClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TTimerSpeedButton* FUpButton;
  TTimerSpeedButton* FDownButton;
  TTimerSpeedButton* FFocusedButton;
  QPointer<QWidget> FFocusControl;
  bool FThemed = true;
  void PlaceHalves();
};

enum TQuarloSpinValueType : quint8 { vtInteger, vtFloat };

class TQuarloSpinEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloSpinEdit(QWidget* parent = nullptr);

  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  quint8 FloatDecimals() const { return FFloatDecimals; }
  void SetFloatDecimals(quint8 Value) { FFloatDecimals = Value; }
  double Increment() const { return FIncrement; }
  void SetIncrement(double Value) { FIncrement = Value; }
  TQuarloSpinValueType SpinValueType() const { return FSpinValueType; }
  void SetSpinValueType(TQuarloSpinValueType Value) { FSpinValueType = Value; }
  double MinValue() const { return FMinValue; }
  void SetMinValue(double Value) { FMinValue = Value; }
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double Value) { FMaxValue = Value; }
  bool UseAutoSpinIncrement() const { return FUseAutoSpinIncrement; }
  void SetUseAutoSpinIncrement(bool Value);
  bool IsEmpty() const { return text().trimmed().isEmpty(); }
  TSpinButton* SpinButton() const { return FButton; }

  // The text in the user's number format; MinValue when it is no number (not limited).
  double Value() const;
  // Limited to the range, written by the value type.
  void SetValue(double Value);
  qint32 IntValue() const;
  void SetIntValue(qint32 Value) { SetValue(Value); }
  // Value limited to the bounds unless both are 0.
  double CheckedValue() const;
  qint32 CheckedIntValue() const;
  virtual void StepUp();
  virtual void StepDown();
  // Writes Value again so that the text follows changed decimals.
  void DecimalsChanged() { SetValue(Value()); }
  virtual bool IsAcceptedChar(QChar Key) const;
  // Increment := the place value of the digit right of the caret.
  void UpdateAutoIncrement();
  // Leaving the edit: a value outside the range is limited with a beep.
  void CheckOnExit();

  std::function<void()> FOnScaleValueChanged;
  bool FEditGeneral = false;

 signals:
  // The user changed the value: typing, a step, or the range correction when leaving.
  void UserChanged();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool RangeActive() const { return FMinValue != FMaxValue; }
  double Limited(double Value) const;
  void AutoStep(int Direction);
  void ConnectSpinButtons();
  void ScaleValueChanged();
  quint8 FFloatDecimals = 0;
  TQuarloSpinValueType FSpinValueType = vtInteger;
  double FMinValue = 0, FMaxValue = 0, FIncrement = 1.0;
  bool FUseAutoSpinIncrement = false;
  TSpinButton* FButton;
  bool FEditorEnabled = true;
  bool FReadOnly = false;
  bool FInSpinValueChange = false;
  bool FInKeyUp = false;
};

// --- combo boxes ---------------------------------------------------------------------------------

class TQuarloComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TQuarloComboBox(QWidget* parent = nullptr);
  ~TQuarloComboBox() override;
  TQuarloEditNotify* Notify();
  bool IsEmpty() const { return currentText().trimmed().isEmpty(); }
  // Adds Value as an item and selects item 0.
  virtual void SetQuarloHelpText(const QString& Value);

 signals:
  void TextChanged(const QString& Text);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void TextChange(const QString& Text);
  std::unique_ptr<TQuarloEditNotify> FNotify;
};

// Editable: free text plus the list.
class TQuarloCBDropDown : public TQuarloComboBox {
  Q_OBJECT
 public:
  explicit TQuarloCBDropDown(QWidget* parent = nullptr);
  // Switches to a pure list first.
  void SetQuarloHelpText(const QString& Value) override;
};

struct TEnumerationPropertyItem {
  qint32 Item;
  qint32 Res;      // message number of the caption
  QString Res2C;   // joiner
  qint32 Res2;     // message number of an addition; 0 for none
};
struct TEnumerationPropertyItemEntry {
  qint32 Item;
  QString Text;
};

// A pure list whose items carry a descriptor ("Sand [S]") or an enumeration value.
class TQuarloCBDropDownList : public TQuarloComboBox {
  Q_OBJECT
 public:
  explicit TQuarloCBDropDownList(QWidget* parent = nullptr);

  // Selects the item equal to Value (case-insensitive); else, with the flag and items,
  // item 0 and True; False otherwise.
  bool SetTextExt(const QString& Value, bool SelectFirstWhenNotFounded);
  QString SelectedDescriptor() const;
  void SetSelectedDescriptor(const QString& Value);
  qint32 SelectedNumericDescriptor() const;
  void SetSelectedNumericDescriptor(qint32 Value) { SetSelectedDescriptor(QString::number(Value)); }

  void SetupEnumerationItems(const std::vector<TEnumerationPropertyItem>& AEnumerationItems, qint32 ASelectItem);
  void SelectEnumerationItem(qint32 AValue);
  qint32 SelectedEnumerationItem() const;
  void RemoveEnumerationItem(qint32 AValue);
  const std::vector<TEnumerationPropertyItemEntry>& EnumerationItems() const { return FEnumerationItems; }

 private:
  std::vector<TEnumerationPropertyItemEntry> FEnumerationItems;
};

// --- memo ----------------------------------------------------------------------------------------

class TQuarloMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TQuarloMemo(QWidget* parent = nullptr);
  // Inserts at the caret; the caret stands behind the inserted text.
  void InsertText(const QString& AText);
  bool IsEmpty() const { return toPlainText().trimmed().isEmpty(); }
  bool WantTab() const { return FWantTab; }
  void SetWantTab(bool Value) {
    FWantTab = Value;
    setTabChangesFocus(!Value);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool FWantTab = false;
};

// --- published forms of the data-input edits -----------------------------------------------------

class TQuarloPxTextEdit : public TQuarloCxTextEdit {
  Q_OBJECT
 public:
  using TQuarloCxTextEdit::TQuarloCxTextEdit;
};
class TQuarloDateEdit : public TQuarloCxDateEdit {
  Q_OBJECT
 public:
  using TQuarloCxDateEdit::TQuarloCxDateEdit;
};
class TQuarloTimeEdit : public TQuarloCxTimeEdit {
  Q_OBJECT
 public:
  using TQuarloCxTimeEdit::TQuarloCxTimeEdit;
};
class TQuarloMaskEdit : public TQuarloCxMaskEdit {
  Q_OBJECT
 public:
  using TQuarloCxMaskEdit::TQuarloCxMaskEdit;
};
// A numeric edit that shows 0 rather than an empty text.
class TQuarloNumericEdit : public TQuarloCxNumericEdit {
  Q_OBJECT
 public:
  explicit TQuarloNumericEdit(QWidget* parent = nullptr) : TQuarloCxNumericEdit(parent) { SetEmptyZero(false); }
};
