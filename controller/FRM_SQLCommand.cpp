#include "controller/FRM_SQLCommand.h"

#include "base/Quarlo.Text.h"
#include "controller/FRM_PublicationElementSQLExecute.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_SQLCommand::TGFRM_SQLCommand(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  AutoClassValid = true;
  TQuarloPanel* panel = MakeFramePanel(480, 260);
  TFrameRows rows{panel, 150, 250};
  CBProvider = new TQuarloCBDropDownList(panel);
  LBProvider = rows.Row(FrameCaption(2360), CBProvider);
  // Item i is the database type of ordinal i; item 0 ("All databases") serves every type.
  for (int type = ProviderType_Unknown; type <= ProviderType_Firebird; ++type)
    CBProvider->addItem(ProviderTypeDisplayName(TQXO_ProviderType(type)));
  LBSQL = FrameLabel(panel, FrameCaption(2287), 8, rows.Top + 2, 460);
  MemoSQL = new TQuarloMemo(panel);
  MemoSQL->setGeometry(8, rows.Top + 22, 464, 260 - rows.Top - 30);
  MemoSQL->setLineWrapMode(QPlainTextEdit::NoWrap);

  TPropertyBinding* provider = BindAccess(
      this, CBProvider, 1, PCC_PublicationRestartChange,
      [this](TG_Quarlo* o) {
        auto* command = dynamic_cast<TGClass_SQLCommand*>(o);
        const int index = command ? int(command->ProviderType()) : 0;
        CBProvider->setCurrentIndex(index >= 0 && index < CBProvider->count() ? index : 0);
      },
      [this](TG_Quarlo* o) {
        if (auto* command = dynamic_cast<TGClass_SQLCommand*>(o))
          command->SetProviderType(TQXO_ProviderType(qMax(0, CBProvider->currentIndex())));
      });
  QuarloConnect(CBProvider, &QComboBox::activated, this, [this, provider] {
    if (InSetup()) return;
    provider->UserEdited();
    RefreshClassName();  // the command's node is named after its database type
  });
  BindConvertedText(this, MemoSQL, 2, PCC_PublicationRestartChange, &TrimRight);
}

void TGFRM_SQLCommand::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  // The command's text takes the room the frame is given.
  if (TQuarloPanel* panel = FindFramePanel()) {
    const int top = MemoSQL->y();
    MemoSQL->setGeometry(8, top, qMax(100, panel->width() - 16), qMax(60, panel->height() - top - 8));
  }
}
