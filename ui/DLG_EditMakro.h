#pragma once
// The macro text editor: the data fields an object offers, as a searchable tree list, with
// a memo or the formatted-text editor into which a double-click inserts a field as a macro
// ("$name$"), or a plain choice of one field. The object builds the field tree on demand
// (BuildParameterTree).

#include <QPoint>
#include <QString>

#include "ui/Q3BForm.h"

class QLineEdit;
class QSplitter;
class QStatusBar;
class QTreeWidgetItem;
class TG_Quarlo;
class TGFRM_BasicRTF;
class TQuarloButton;
class TQuarloCxTreeList;
class TQuarloLabel;
class TQuarloMemo;
class TQuarloPanel;

enum TEditMacroType : quint8 {
  tedmt_formel = 0,
  tedmt_selection = 1,
  tedmt_makro = 2,
  tedmt_sndparam = 3,
  tedmt_formelparam = 4,
  tedmt_paramdesc = 5,
  tedmt_simpleparam = 6,
};

enum TEditMacroOption : quint8 { tedmo_rtf = 0 };
class TEditMacroOptions {
 public:
  constexpr TEditMacroOptions() = default;
  constexpr TEditMacroOptions(std::initializer_list<TEditMacroOption> options) {
    for (TEditMacroOption o : options) FBits = quint8(FBits | (1u << o));
  }
  constexpr bool Contains(TEditMacroOption o) const { return FBits & (1u << o); }

 private:
  quint8 FBits = 0;
};

class TGFRM_DLG_EditMakro : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TGFRM_DLG_EditMakro(QWidget* AOwner = nullptr);
  ~TGFRM_DLG_EditMakro() override;

  // The set-up of the first activation (runs once; the entry routines call it before the
  // dialog is shown, showing calls it too).
  void FormActivate();
  void BuildTV();
  void SetStatus();
  void OnNodeDblClick();
  void ButtonOKClick();
  void EDSearchChange();
  void CallHelp() override;
  // Column 1 of the node two levels above Node... (the texts the dialog reads).
  static bool HasSndMarker(const QString& Text);

  // Set by the entry routine before FormActivate.
  TG_Quarlo* FPropQuarlo = nullptr;
  int FPropID = 0;
  TEditMacroType FMacroType = tedmt_formel;
  TEditMacroOptions FMacroOptions;
  QString FMacro;
  QString FSelectedLongName;
  QString FSelectedShortName;
  QString FSelectedParentShortName;
  QString FSelectedParentLongName;
  int FCASColumnIndex = -1;
  bool InSetup() const { return FInSetup; }

  // Controls.
  TQuarloPanel* ButtonPanel;
  TQuarloLabel* LBSearch;
  QLineEdit* EDSearch;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
  TQuarloButton* ButtonOK;
  QSplitter* VerSplitter;
  TQuarloPanel* FieldPanel;
  TQuarloLabel* LBInfo;
  TQuarloLabel* LBFields;
  TQuarloPanel* MemoPanel;
  TQuarloMemo* Makro;
  TQuarloPanel* RTFPanel;
  TGFRM_BasicRTF* FRTFFrame;
  TQuarloCxTreeList* FParameterList;
  QStatusBar* StatBar;

  // The size every dialog opens with and cannot be made smaller than (process-wide).
  static int RememberedWidth();
  static int RememberedHeight();

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void Preselect();
  bool FInSetup = true;
};

bool ExecuteEditMakro(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, const QString& FieldsLabel,
                      TEditMacroType MacroType, TEditMacroOptions Options, QString& Macro, QString& LongName,
                      QString& ShortName, QString& ParentShortName, QString& ParentLongName, QPoint Position);
bool EditMakroFormula(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, TEditMacroType MacroType,
                      QString& Macro, QPoint Position);
bool EditMakroFormulaWithOptions(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption,
                                 TEditMacroType MacroType, TEditMacroOptions Options, QString& Macro,
                                 QPoint Position);
bool EditMakroWithLabel(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, const QString& FieldsLabel,
                        TEditMacroType MacroType, QString& Macro, QPoint Position);
QString SelectMakroSimpleParameter(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, QPoint Position);
bool EditMakroSndParameter(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, QString& Text,
                           QPoint Position);
bool EditMakroParameter(TG_Quarlo* PropQuarlo, int PropID, const QString& Caption, QString& FieldText,
                        QPoint Position);
