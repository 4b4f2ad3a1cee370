#pragma once
// The frames of the measurement programs of a data type: the collection of programs with
// their export to and import from a text file, and one program with its name, its standard
// flag and the ordered list of its parameters, chosen in the parameter selection dialog.
// Every write checks the program's edit right (the system-data switch and the owning data
// type) where it is made, so a handler run without the right writes nothing.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_MesProgram;
class TGClass_MesPrograms;
class TGFRM_Collection;
class TQuarloEdit;

// The change code of a program's name.
inline constexpr quint16 PCC_MesProgramNameChange = 208;

class TGFRM_MesProgram : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MesProgram(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateButtonStates();

  void tbx_MesProgNameBtnChange();
  void cbx_StandardClick();
  void Btn_DeleteClick();
  void Btn_UpClick();
  void Btn_DownClick();
  void Btn_WorkClick();
  void LVFieldsDblClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_MesProgName;
  TQuarloEdit* tbx_MesProgNameBtn;
  TQuarloCheckBox* cbx_Standard;
  TQuarloListView* LVFields;
  TQuarloSpeedButton* Btn_Work;
  TQuarloSpeedButton* Btn_Delete;
  TQuarloSpeedButton* Btn_Up;
  TQuarloSpeedButton* Btn_Down;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TGClass_MesProgram* Program() const;
  bool CanEdit() const;
  void BuildFieldList();
  void MoveEntry(int AFrom, int ATo);
};

class TGFRM_MesPrograms : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MesPrograms(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetFrameEditMode(bool EditMode) override;

  void btn_ExportClick();
  void btn_ImportClick();

  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_Top;
  TQuarloButton* btn_Import;
  TQuarloButton* btn_Export;
  TQuarloPanel* pan_Bottom;
  TGFRM_Collection* CollectionFrame;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TGClass_MesPrograms* Programs() const;
};
