#include "controller/FRM_QLGraphicWebConfig.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "controller/FRM_WebCacheConfig.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditBindings.h"
#include "ui/Quarlo.EditControls.h"

namespace {
constexpr quint16 QX_AvailableFiles = 3538;
}  // namespace

TGFRM_QLGraphicWebConfig::TGFRM_QLGraphicWebConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 172);
  TFrameRows rows{panel, 170, 120};
  EDResolution = new TQuarloSpinEdit(panel);
  LBRes = rows.Row(FrameCaption(2637), EDResolution);
  EDResolution->SetIncrement(100);
  EDResolution->SetMinValue(20);
  EDResolution->SetMaxValue(5000);
  EDRefresh = new TQuarloSpinEdit(panel);
  LBRefresh = rows.Row(FrameCaption(5916), EDRefresh);
  EDRefresh->SetIncrement(10);
  EDRefresh->SetMinValue(0);
  EDRefresh->SetMaxValue(5000);
  BKColorBox = new TQuarloGDIComboBox(panel);
  BKColorBox->SetGDIStyle(sbsColor);
  BKColorBox->SetCustomColorStyle(true);
  LBBack = rows.Row(FrameCaption(3161), BKColorBox);
  LBTemp = FrameLabel(panel, FrameCaption(4914), 8, rows.Top + 2, 400);
  Edit_Template = new TQuarloButtonEdit(panel);
  Edit_Template->setGeometry(8, rows.Top + 20, 404, 22);
  Edit_Template->SetButtonGlyph(btglyph_3Dots);
  Edit_Template->OnButtonClick = [this](QWidget*) { Edit_TemplateButtonClick(); };
  Check_UseWebCache = new TQuarloCheckBox(panel);
  Check_UseWebCache->setText(ResStr(10181));
  Check_UseWebCache->setGeometry(8, rows.Top + 48, 400, 20);

  BindSpin(this, EDResolution, 1, PCC_WebConfigChange);
  BindSpin(this, EDRefresh, 2, PCC_WebConfigChange);
  TPropertyBinding* color = BindAccess(
      this, BKColorBox, 3, PCC_WebConfigChange,
      [this](TG_Quarlo* o) { BKColorBox->SetGDIColor(TColorRef(o->GetPVInt32(3))); },
      [this](TG_Quarlo* o) { o->SetPVInt32(3, qint32(BKColorBox->GDIColor())); });
  QuarloConnect(BKColorBox, &TQuarloGDIComboBox::UserChanged, this, [color] { color->UserEdited(); });
  TPropertyBinding* tmpl = BindAccess(
      this, Edit_Template, 4, PCC_WebConfigChange, [this](TG_Quarlo* o) { Edit_Template->setText(o->GetPVString(4)); },
      [this](TG_Quarlo* o) { o->SetPVString(4, Edit_Template->text().trimmed()); });
  // Every change of the text is stored (typed or chosen); filling it stores nothing.
  QuarloConnect(Edit_Template, &QLineEdit::textChanged, this, [tmpl] { tmpl->UserEdited(); });
  // The cache switch shows or removes the cache settings' node before the change is posted.
  QuarloConnect(Check_UseWebCache, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !FPropQuarlo) return;
    FPropQuarlo->SetPVBoolean(7, Check_UseWebCache->isChecked());
    FPropQuarlo->TreeViewUI_RefreshChildNodes(true);
    PropertyChange(PCC_WebConfigChange);
  });
  BindAccess(
      this, Check_UseWebCache, 7, PCC_WebConfigChange,
      [this](TG_Quarlo* o) { Check_UseWebCache->setChecked(o->GetPVBoolean(7)); }, [](TG_Quarlo*) {});
}

void TGFRM_QLGraphicWebConfig::Edit_TemplateButtonClick() {
  if (InSetup() || !FPropQuarlo) return;
  QString name = FPropQuarlo->GetPVString(4);
  if (EditMakroWithLabel(FPropQuarlo, 4, FPropQuarlo->GetUserClassName(), ResStr(QX_AvailableFiles),
                         tedmt_formelparam, name, GetCenterPos()))
    Edit_Template->setText(name);  // its change handler stores it
  SetFocusToTreeView();
}
