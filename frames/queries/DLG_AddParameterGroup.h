#pragma once
// The parameter group dialog: a measurement parameter group's translated name and its
// three-character short name. It edits a working copy (beside the group's siblings, not
// among them) and copies it back only on OK. A new group's short name must be three
// upper-case letters or digits that no sibling uses; an existing group's short name stays.
#include <QPoint>

#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class TGClass_MeasurementParameterGroup;
class TQuarloButtonEdit;
class TQuarloEdit;

class TAddParameterGroup : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TAddParameterGroup(QWidget* AOwner = nullptr);
  ~TAddParameterGroup() override;

  // Makes the working copy of AGroup and fills the controls.
  void Prepare(TGClass_MeasurementParameterGroup* AGroup, bool AIsEdit);
  // The short-name check: true, or false with the message.
  bool CheckShortName(const QString& AText, QString& AMessage) const;
  void UpdateOKButton();
  void tbx_NameBtnChange();
  void tbx_NameBtnButtonClick();
  void tbx_ShortNameChange();
  void OKButtonClick();

  TQuarloPtr<TGClass_MeasurementParameterGroup> FMeasurementParameterGroup;
  bool FIsEdit = false;
  bool FInSetup = false;
  TQuarloLabel* Label1;
  TQuarloButtonEdit* tbx_NameBtn;
  TQuarloLabel* Label2;
  TQuarloEdit* tbx_ShortName;
  TQuarloButton* OKButton;
  TQuarloButton* CancelButton;
};

// A new group: the short name can be edited only while the group has none. True for OK,
// after which the group holds the dialog's values; Cancel leaves it unchanged.
bool ExecuteAddParameterGroupDialog(TGClass_MeasurementParameterGroup* AGroup, QPoint APoint);
// An existing group: the short name cannot be changed.
bool ExecuteEditParameterGroupDialog(TGClass_MeasurementParameterGroup* AGroup, QPoint APoint);
