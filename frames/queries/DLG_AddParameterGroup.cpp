#include "frames/queries/DLG_AddParameterGroup.h"

#include "base/Quarlo.Dialogs.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "measurements/TG_MesParamGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Group = 6690;
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_ShortName = 7097;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_BadLength = 1899;
constexpr quint16 QX_BadCharacters = 8709;
constexpr quint16 QX_ShortNameExists = 8612;
constexpr quint16 QX_Translations = 1880;
constexpr quint16 QX_Error = 2787;

TGClass_MeasurementParameterGroups* Siblings(const TGClass_MeasurementParameterGroup* AGroup) {
  return AGroup ? QuarloDynCast<TGClass_MeasurementParameterGroups>(AGroup->ParentQuarlo) : nullptr;
}

bool DescriptorUsed(const TGClass_MeasurementParameterGroups& AGroups, const QString& ADescriptor) {
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(&AGroups))
    if (g->Descriptor() == ADescriptor) return true;
  return false;
}
}  // namespace

TAddParameterGroup::TAddParameterGroup(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("AddParameterGroup"));
  setWindowTitle(ResStr(QX_Group));
  setFixedSize(340, 140);
  Label1 = FrameLabel(this, QStringLiteral("Label1"), ResStrColon(QX_Name), 8, 12);
  tbx_NameBtn = FrameControl<TQuarloButtonEdit>(this, QStringLiteral("tbx_NameBtn"), 8, 28, 324, 22);
  tbx_NameBtn->SetButtonGlyph(btglyph_3Dots);
  tbx_NameBtn->OnButtonClick = [this](QWidget*) { tbx_NameBtnButtonClick(); };
  Label2 = FrameLabel(this, QStringLiteral("Label2"), ResStrColon(QX_ShortName), 8, 60);
  tbx_ShortName = FrameControl<TQuarloEdit>(this, QStringLiteral("tbx_ShortName"), 8, 76, 100, 22);
  tbx_ShortName->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImage, QString& AHint) {
        QString message;
        const bool valid = CheckShortName(AText.trimmed(), message);
        AImage = valid ? 364 : 93;
        AHint = valid ? QString() : message;
      });
  OKButton = FrameControl<TQuarloButton>(this, QStringLiteral("OKButton"), 164, 108, 80, 26);
  OKButton->setText(ResStr(QX_OK));
  CancelButton = FrameControl<TQuarloButton>(this, QStringLiteral("CancelButton"), 252, 108, 80, 26);
  CancelButton->setText(ResStr(QX_Cancel));
  QuarloConnect(tbx_NameBtn, &QLineEdit::textChanged, this, [this] { tbx_NameBtnChange(); });
  QuarloConnect(tbx_ShortName, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (!ReplacedByUpperCase(tbx_ShortName, AText)) tbx_ShortNameChange();
  });
  QuarloConnect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  QuarloConnect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

TAddParameterGroup::~TAddParameterGroup() = default;

void TAddParameterGroup::Prepare(TGClass_MeasurementParameterGroup* AGroup, bool AIsEdit) {
  // Beside the siblings (owner link only, not among the items), so that the short-name
  // check sees them.
  FMeasurementParameterGroup = TGClass_MeasurementParameterGroup::CreateRuntime(AGroup->ParentQuarlo);
  FMeasurementParameterGroup->AssignClass(AGroup);
  FIsEdit = AIsEdit;
  tbx_ShortName->setEnabled(!AIsEdit && AGroup->Descriptor().isEmpty());
  {
    FInSetup = true;
    tbx_NameBtn->setText(FMeasurementParameterGroup->DisplayNameCLDefault());
    tbx_ShortName->setText(FMeasurementParameterGroup->Descriptor());
    FInSetup = false;
  }
  UpdateOKButton();
  if (FMeasurementParameterGroup->DisplayNameCLDefault().isEmpty()) tbx_NameBtn->setFocus();
}

bool TAddParameterGroup::CheckShortName(const QString& AText, QString& AMessage) const {
  if (FIsEdit) return true;
  if (AText.size() != 3) {
    AMessage = ResStrFmt(QX_BadLength, {ResStr(QX_ShortName), 3});
    return false;
  }
  if (!IsUpperAlnumText(AText)) {
    AMessage = ResStr(QX_BadCharacters);
    return false;
  }
  if (TGClass_MeasurementParameterGroups* groups = Siblings(FMeasurementParameterGroup.get());
      groups && DescriptorUsed(*groups, AText)) {
    AMessage = ResStrFmt(QX_ShortNameExists, {AText});
    return false;
  }
  return true;
}

void TAddParameterGroup::UpdateOKButton() {
  if (!FMeasurementParameterGroup) return;
  QString message;
  const bool on = CheckShortName(FMeasurementParameterGroup->Descriptor(), message) &&
                  !FMeasurementParameterGroup->DisplayNameCLDefault().isEmpty();
  OKButton->setEnabled(on);
  if (on && isVisible() && !FIsEdit) OKButton->setFocus();
}

void TAddParameterGroup::tbx_NameBtnChange() {
  if (FInSetup || !FMeasurementParameterGroup) return;
  FMeasurementParameterGroup->DisplayName_LocalizeStrings()->SetUIString(tbx_NameBtn->text().trimmed());
  UpdateOKButton();
}

void TAddParameterGroup::tbx_NameBtnButtonClick() {
  if (FInSetup || !FMeasurementParameterGroup) return;
  const QPoint corner = pos() + QPoint(tbx_NameBtn->x() + 16, tbx_NameBtn->y() + tbx_NameBtn->height() + 43);
  EditLocalizeStrings(ResStr(QX_Translations), FMeasurementParameterGroup->DisplayName_LocalizeStrings(), corner);
  FInSetup = true;
  tbx_NameBtn->setText(FMeasurementParameterGroup->DisplayNameCLDefault());
  FInSetup = false;
  UpdateOKButton();
}

void TAddParameterGroup::tbx_ShortNameChange() {
  if (FInSetup || !FMeasurementParameterGroup) return;
  FMeasurementParameterGroup->SetDescriptor(tbx_ShortName->text().trimmed());
  UpdateOKButton();
}

void TAddParameterGroup::OKButtonClick() {
  setResult(QDialog::Rejected);
  TGClass_MeasurementParameterGroups* groups = Siblings(FMeasurementParameterGroup.get());
  if (!groups) return;
  const QString descriptor = FMeasurementParameterGroup->Descriptor();
  if (!IsUpperAlnumText(descriptor)) {
    ShowMessageTextAt(ResStr(QX_BadCharacters), ResStr(QX_Error), mtError, GetCenterPos());
    return;
  }
  if (!tbx_ShortName->isEnabled() || !DescriptorUsed(*groups, descriptor)) {
    accept();
    return;
  }
  ShowMessageTextAt(ResStrFmt(QX_ShortNameExists, {descriptor}), ResStr(QX_Error), mtError, GetCenterPos());
}

namespace {
bool RunGroupDialog(TGClass_MeasurementParameterGroup* AGroup, QPoint APoint, bool AIsEdit) {
  if (!AGroup) return false;
  TAddParameterGroup dialog;
  dialog.move(APoint);
  dialog.Prepare(AGroup, AIsEdit);
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  AGroup->AssignClass(dialog.FMeasurementParameterGroup.get());
  return true;
}
}  // namespace

bool ExecuteAddParameterGroupDialog(TGClass_MeasurementParameterGroup* AGroup, QPoint APoint) {
  return RunGroupDialog(AGroup, APoint, false);
}

bool ExecuteEditParameterGroupDialog(TGClass_MeasurementParameterGroup* AGroup, QPoint APoint) {
  return RunGroupDialog(AGroup, APoint, true);
}
