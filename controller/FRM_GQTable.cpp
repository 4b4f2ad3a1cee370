#include "controller/FRM_GQTable.h"

#include "base/Quarlo.Text.h"
#include "controller/FRM_PublicationElementSQLExecute.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_GQTable::TGFRM_GQTable(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 40);
  TFrameRows rows{panel, 120, 290};
  EDName = new TQuarloEdit(panel);
  LBName = rows.Row(ResStr(2051) + QLatin1Char(':'), EDName);
  BindConvertedText(this, EDName, 1, PCC_PublicationRestartChange, &TrimRight);
  QuarloConnect(EDName, &QLineEdit::textEdited, this, [this] {
    if (!InSetup()) RefreshClassName();
  });
}
