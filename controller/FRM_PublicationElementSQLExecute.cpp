#include "controller/FRM_PublicationElementSQLExecute.h"

#include <QGroupBox>

#include "base/Quarlo.Text.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

namespace {
// The statement of the element, which holds the description and the error switch.
TG_Quarlo* StatementOf(TG_Quarlo* Object) {
  auto* element = dynamic_cast<TGClass_PublicationElementSQLExecute*>(Object);
  return element ? element->GetSQLExecute() : nullptr;
}
}  // namespace

TGFRM_PublicationElementSQLExecute::TGFRM_PublicationElementSQLExecute(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(480, 262);
  TFrameRows rows{panel, 120, 350};
  EDName = new TQuarloEdit(panel);
  LBName = rows.Row(FrameCaption(1087), EDName);
  MemoDescription = new TQuarloMemo(panel);
  LBDescription = rows.Row(FrameCaption(8590), MemoDescription, 90);
  GB_Options = new QGroupBox(panel);
  GB_Options->setTitle(ResStr(1367));
  GB_Options->setGeometry(8, rows.Top, 464, 122);
  CBActive = FrameCheck(GB_Options, 4357, 10, 22, 444);
  CBIgnoreSQLE = FrameCheck(GB_Options, 3600, 10, 46, 444);
  CBChilds = FrameCheck(GB_Options, 6039, 10, 70, 444);
  CBSelectData = FrameCheck(GB_Options, 6040, 10, 94, 444);

  // Every edit needs a restart of the service to take effect.
  BindConvertedText(this, EDName, 1, PCC_PublicationRestartChange, &Trim);
  QuarloConnect(EDName, &QLineEdit::textEdited, this, [this] {
    if (!InSetup()) RefreshClassName();
  });
  BindConvertedText(this, MemoDescription, 1, PCC_PublicationRestartChange, &TrimRight, &StatementOf);
  Bind(CBActive, 2, PCC_PublicationRestartChange);
  BindPartCheck(this, CBIgnoreSQLE, 4, PCC_PublicationRestartChange, &StatementOf);
  Bind(CBChilds, 7, PCC_PublicationRestartChange);
  Bind(CBSelectData, 8, PCC_PublicationRestartChange);
}
