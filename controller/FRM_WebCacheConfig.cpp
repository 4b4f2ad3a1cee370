/*
 * Edits two properties of the bound object under one change code: property 1 as a number of
 * minutes, property 2 as a check box. The minutes need their own read and write functions because
 * the editor works in doubles with two decimals while the property is a 32-bit unsigned number.
 * The explanation quotes the editor's text, so it is rebuilt after the edits are set up and after
 * a user's change.
 */
#include "controller/FRM_WebCacheConfig.h"

#include <cmath>
#include <limits>

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_WebCacheConfig::TGFRM_WebCacheConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(480, 100);
  LB_ExpirationTime = FrameLabel(panel, FrameCaption(10182), 8, 10, 200);
  Edit_ExpirationTime = new TQuarloNumericEdit(panel);
  Edit_ExpirationTime->setGeometry(210, 8, 90, 22);
  Edit_ExpirationTime->SetDecimals(2);
  Edit_ExpirationTime->SetMinValue(0);
  Edit_ExpirationTime->SetMaxValue(std::numeric_limits<quint32>::max());
  Check_RenewExpiration = new TQuarloCheckBox(panel);
  Check_RenewExpiration->setGeometry(8, 40, 20, 20);
  LB_RefreshExpiration = FrameLabel(panel, QString(), 30, 40, 440);
  LB_RefreshExpiration->setWordWrap(true);
  LB_RefreshExpiration->resize(440, 50);
  LB_RefreshExpiration->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Whole minutes: the typed value rounded to the nearest, a half to the even neighbour.
  TPropertyBinding* expiration = BindAccess(
      this, Edit_ExpirationTime, 1, PCC_WebConfigChange,
      [this](TG_Quarlo* Object) { Edit_ExpirationTime->SetValue(Object->GetPVWord32(1)); },
      [this](TG_Quarlo* Object) {
        // In the default rounding mode 2.5 is stored as 2 and 3.5 as 4. The limits are tested
        // before the cast, since casting a double outside the range of quint32 is undefined.
        const double minutes = std::nearbyint(Edit_ExpirationTime->Value());
        Object->SetPVWord32(1, minutes <= 0 ? 0u : minutes >= 4294967295.0 ? 4294967295u : quint32(minutes));
      });
  QuarloConnect(Edit_ExpirationTime, &TQuarloCxNumericEdit::UserChanged, this, [this, expiration] {
    if (InSetup()) return;
    expiration->UserEdited();
    RefreshExplanation();
  });
  Bind(Check_RenewExpiration, 2, PCC_WebConfigChange);
}

void TGFRM_WebCacheConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  RefreshExplanation();
}

void TGFRM_WebCacheConfig::RefreshExplanation() {
  LB_RefreshExpiration->setText(ResStrFmt(10183, {Edit_ExpirationTime->text()}));
}
