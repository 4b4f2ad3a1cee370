#include "controller/FRM_CSV_OutputSettings.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "ui/Quarlo.EditControls.h"

namespace {
// A list of fixed texts bound to a text property: the item equal to the stored text is
// selected (none for a text that is no item); a choice stores the item's text.
void BindChoice(TQ3PropertyFrame* Frame, TQuarloCBDropDownList* Combo, int PropertyIdent) {
  TPropertyBinding* binding = BindAccess(
      Frame, Combo, PropertyIdent, PCC_ServiceChange,
      [Combo, PropertyIdent](TG_Quarlo* Object) {
        Combo->setCurrentIndex(Combo->findText(Object->GetPVString(PropertyIdent), Qt::MatchExactly));
      },
      [Combo, PropertyIdent](TG_Quarlo* Object) {
        if (Combo->currentIndex() >= 0) Object->SetPVString(PropertyIdent, Combo->currentText());
      });
  QuarloConnect(Combo, &QComboBox::activated, Frame, [binding] { binding->UserEdited(); });
}
}  // namespace

TGFRM_CSV_OutputSettings::TGFRM_CSV_OutputSettings(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(300, 64);
  TFrameRows rows{panel, 130, 80};
  Cbx_Separator = new TQuarloCBDropDownList(panel);
  LB_Separator = rows.Row(FrameCaption(10360), Cbx_Separator);
  Cbx_Delimiter = new TQuarloCBDropDownList(panel);
  LB_Delimiter = rows.Row(FrameCaption(10361), Cbx_Delimiter);
  Cbx_Separator->addItems({QStringLiteral(","), QStringLiteral(";")});
  Cbx_Delimiter->addItems({QStringLiteral("\""), QStringLiteral("'")});
  BindChoice(this, Cbx_Separator, 2);
  BindChoice(this, Cbx_Delimiter, 1);
}
