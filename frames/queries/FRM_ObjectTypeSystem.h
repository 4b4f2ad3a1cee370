#pragma once
// The frame of an object type of the system library (name, version, the two creation
// options and a read-only tree of what the type depends on) and the frame of one version
// option set of a type (version, change notes, error and action type, the version range
// and its message). Neither posts change codes. The object type's options are written only
// while the core configuration allows the editing of system data.
#include <QPoint>
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_LocalizeStrings;
class TGClass_ObjectType;
class TGClass_ObjectTypeVersionOptionSet;
class TQuarloCBDropDownList;
class TQuarloCxTreeList;
class TQuarloEdit;
class TQuarloImage;
class TQuarloMemo;

// How the frames open the translations dialog (the dialog of gui/grid unless a test puts
// its own in place): caption, the texts, the dialog's top-left corner; True for OK.
using TLocalizeStringsEditor =
    std::function<bool(const QString& ACaption, TGClass_LocalizeStrings* AStrings, QPoint APosition)>;
void SetLocalizeStringsEditor(TLocalizeStringsEditor AEditor);
bool EditLocalizeStrings(const QString& ACaption, TGClass_LocalizeStrings* AStrings, QPoint APosition);

class TGfrm_ObjectTypeSystem : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGfrm_ObjectTypeSystem(QWidget* AOwner);
  ~TGfrm_ObjectTypeSystem() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetFrameEditMode(bool EditMode) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void CB1Click();
  void CB2Click();

  TQuarloPanel* FramePanel;
  TQuarloImage* MethodIcon;
  TQuarloLabel* LTName;
  TQuarloLabel* lbl_Version;
  TQuarloLabel* TracingLabel;
  TQuarloCheckBox* CB1;
  TQuarloCheckBox* CB2;
  TQuarloLabel* LB2;
  TQuarloPanel* PN2;
  TQuarloCxTreeList* Dependencies;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TGClass_ObjectType* ObjectType() const;
  void BuildDependencies();
  void SetOptionBit(int ABit, bool AOn);
};

class TGFRM_ObjectTypeVersionOptionSet : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ObjectTypeVersionOptionSet(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void tbx_VersionStrChange();
  void tbx_ValidVersionStrChange();
  void ddl_ErrortypeChange();
  void ddl_ActionTypeChange();
  void mem_VersionMessageEnter();
  void mem_ValidVersionMessageEnter();

  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_VersionInfo;
  TQuarloLabel* lbl_VersionStr;
  TQuarloEdit* tbx_VersionStr;
  TQuarloLabel* lbl_VersionMessage;
  TQuarloMemo* mem_VersionMessage;
  TQuarloPanel* pan_VersionOption;
  TQuarloLabel* lbl_ErrorType;
  TQuarloCBDropDownList* ddl_Errortype;
  TQuarloLabel* lbl_ActionType;
  TQuarloCBDropDownList* ddl_ActionType;
  TQuarloLabel* lbl_ValidVersionStr;
  TQuarloEdit* tbx_ValidVersionStr;
  TQuarloLabel* lbl_ValidVersionMessage;
  TQuarloMemo* mem_ValidVersionMessage;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_ObjectTypeVersionOptionSet* OptionSet() const;
  void EditMessage(TQuarloMemo* AMemo, TGClass_LocalizeStrings* AStrings);
};
