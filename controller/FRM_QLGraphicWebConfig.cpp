#include "controller/FRM_QLGraphicWebConfig.h"

#include <QComboBox>
#include <QPixmap>

#include "controller/FRM_ServiceFrameKit.h"
#include "controller/FRM_WebCacheConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditBindings.h"
#include "ui/Quarlo.EditControls.h"

namespace {
QColor FromGDI(qint32 Value) { return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF); }

const qint32 kStandardColors[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000, 0x0000FF, 0x000080, 0x00FFFF, 0x008080,
                                  0x00FF00, 0x008000, 0xFFFF00, 0x808000, 0xFF0000, 0x800000, 0xFF00FF, 0x800080};
}  // namespace

TQuarloGDIColorBox::TQuarloGDIColorBox(QWidget* Parent) : QComboBox(Parent) {
  for (qint32 c : kStandardColors) AddColor(c);
}

void TQuarloGDIColorBox::AddColor(qint32 Value) {
  QPixmap swatch(14, 14);
  swatch.fill(FromGDI(Value));
  addItem(QIcon(swatch), FromGDI(Value).name(QColor::HexRgb).toUpper(), Value);
}

qint32 TQuarloGDIColorBox::GetGDIColor() const { return currentData().toInt(); }

void TQuarloGDIColorBox::SetGDIColor(qint32 Value) {
  int index = findData(Value);
  if (index < 0) {
    AddColor(Value);
    index = count() - 1;
  }
  setCurrentIndex(index);
}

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
  BKColorBox = new TQuarloGDIColorBox(panel);
  LBBack = rows.Row(FrameCaption(3161), BKColorBox);
  LBTemp = FrameLabel(panel, FrameCaption(4914), 8, rows.Top + 2, 400);
  Edit_Template = new TQuarloButtonEdit(panel);
  Edit_Template->setGeometry(8, rows.Top + 20, 404, 22);
  Check_UseWebCache = new TQuarloCheckBox(panel);
  Check_UseWebCache->setText(ResStr(10181));
  Check_UseWebCache->setGeometry(8, rows.Top + 48, 400, 20);

  BindSpin(this, EDResolution, 1, PCC_WebConfigChange);
  BindSpin(this, EDRefresh, 2, PCC_WebConfigChange);
  TPropertyBinding* color = BindAccess(
      this, BKColorBox, 3, PCC_WebConfigChange, [this](TG_Quarlo* o) { BKColorBox->SetGDIColor(o->GetPVInt32(3)); },
      [this](TG_Quarlo* o) { o->SetPVInt32(3, BKColorBox->GetGDIColor()); });
  connect(BKColorBox, &QComboBox::activated, this, [color] { color->UserEdited(); });
  TPropertyBinding* tmpl = BindAccess(
      this, Edit_Template, 4, PCC_WebConfigChange, [this](TG_Quarlo* o) { Edit_Template->setText(o->GetPVString(4)); },
      [this](TG_Quarlo* o) { o->SetPVString(4, Edit_Template->text().trimmed()); });
  connect(Edit_Template, &QLineEdit::textEdited, this, [tmpl] { tmpl->UserEdited(); });
  // The cache switch shows or removes the cache settings' node before the change is posted.
  connect(Check_UseWebCache, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !FPropQuarlo) return;
    FPropQuarlo->SetPVBoolean(7, Check_UseWebCache->isChecked());
    FPropQuarlo->TreeViewUI_RefreshChildNodes(true);
    PropertyChange(PCC_WebConfigChange);
  });
  BindAccess(
      this, Check_UseWebCache, 7, PCC_WebConfigChange,
      [this](TG_Quarlo* o) { Check_UseWebCache->setChecked(o->GetPVBoolean(7)); }, [](TG_Quarlo*) {});
}
