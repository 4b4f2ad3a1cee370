#include "frames/elements/FRM_QLLinkFrames.h"

#include <QEvent>

#include "graphics/pages/TG_QLLinks.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_None = 1326, QX_ChangePage = 5918, QX_GoToPortalPage = 5917, QX_GetPortalReport = 5929,
                  QX_DownloadData = 4613, QX_GoToWebsite = 5919, QX_ShowDocument = 2890, QX_HRefMacro = 3680,
                  QX_Build = 3138, QX_AvailableFields = 1143;
constexpr quint16 QX_Name = 2051, QX_Condition = 1948, QX_WithoutCondition = 5907, QX_RecordCondition = 3440,
                  QX_ResultCondition = 3441, QX_CellContentType = 3443, QX_Numeric = 3444, QX_Alpha = 3445,
                  QX_Date = 3446, QX_TimeStamp = 8163, QX_FontColour = 5801;
constexpr quint16 PCC_Link = 203, PCC_LinkName = 293;
constexpr int W = 360, Margin = 8;

TQuarloRadioButton* Radio(QWidget* Parent, const QString& Name, quint16 Msg, int X, int Y, int Width) {
  auto* r = FrameControl<TQuarloRadioButton>(Parent, Name, X, Y, Width, 20);
  r->setText(ResStr(Msg));
  return r;
}

QString WithoutTrailingBlanks(QString Text) {
  while (!Text.isEmpty() && Text.back().isSpace()) Text.chop(1);
  return Text;
}
}  // namespace

// --- the link ---------------------------------------------------------------------------------

TGFRM_QLLink::TGFRM_QLLink(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  int y = 4;
  auto radio = [&](const char* Name, quint16 Msg) {
    TQuarloRadioButton* r = Radio(FramePanel, QLatin1String(Name), Msg, Margin, y, W - 2 * Margin);
    y += 22;
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { RBLinkTypeClick(); });
    return r;
  };
  RBNone = radio("RBNone", QX_None);
  RBGoToPage = radio("RBGoToPage", QX_ChangePage);
  RBGetPortalPage = radio("RBGetPortalPage", QX_GoToPortalPage);
  RBGetPortalReport = radio("RBGetPortalReport", QX_GetPortalReport);
  RBGetPortalData = radio("RBGetPortalData", QX_DownloadData);
  RBGoToURL = radio("RBGoToURL", QX_GoToWebsite);
  RBShowDocument = radio("RBShowDocument", QX_ShowDocument);
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, y + 2, W - 2 * Margin, 2);
  LBHRef = FrameLabel(FramePanel, QStringLiteral("LBHRef"), ResStrColon(QX_HRefMacro), Margin, y + 10);
  HREF = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("HREF"), Margin, y + 30, W - 2 * Margin, 60);
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), W - Margin - 100, y + 96, 100, 26);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  FramePanel->resize(W, y + 128);
  AdjustToFramePanel();
  QuarloConnect(HREF, &QPlainTextEdit::textChanged, this, [this] { HREFChange(); });
  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
}

TGClass_QLLink* TGFRM_QLLink::Link() const { return QuarloDynCast<TGClass_QLLink>(FPropQuarlo); }

void TGFRM_QLLink::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLLink* l = Link();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  const std::pair<TQuarloRadioButton*, TGLinkType> buttons[] = {
      {RBNone, glinkt_None},         {RBGoToPage, glinkt_GoToPage},
      {RBGetPortalPage, glinkt_GetPortalPage}, {RBGetPortalReport, glinkt_GetPortalReport},
      {RBGetPortalData, glinkt_GetPortalData}, {RBGoToURL, glinkt_GoToURL},
      {RBShowDocument, glinkt_ShowDocument}};
  const quint8 type = quint8(l->LinkType());
  bool found = false;
  for (const auto& [button, t] : buttons) {
    button->setEnabled(l->LinkTypeAvailable(t));
    if (t != glinkt_None && t == type) {
      button->setChecked(true);
      found = true;
    }
  }
  if (!found) RBNone->setChecked(true);
  HREF->setPlainText(l->HREFMacro());
}

void TGFRM_QLLink::RBLinkTypeClick() {
  TGClass_QLLink* l = Link();
  if (InSetup() || !l) return;
  TGLinkType type = glinkt_None;
  if (RBGetPortalPage->isChecked()) type = glinkt_GetPortalPage;
  else if (RBGetPortalReport->isChecked()) type = glinkt_GetPortalReport;
  else if (RBGetPortalData->isChecked()) type = glinkt_GetPortalData;
  else if (RBGoToPage->isChecked()) type = glinkt_GoToPage;
  else if (RBGoToURL->isChecked()) type = glinkt_GoToURL;
  else if (RBShowDocument->isChecked()) type = glinkt_ShowDocument;
  l->SetLinkType(type);
  l->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Link);
}

void TGFRM_QLLink::HREFChange() {
  TGClass_QLLink* l = Link();
  if (InSetup() || !l) return;
  l->SetHREFMacro(HREF->toPlainText());
  PropertyChange(PCC_Link);
}

void TGFRM_QLLink::BTCreateClick() {
  TGClass_QLLink* l = Link();
  if (!l) return;
  QString text = HREF->toPlainText();
  if (!EditMakroWithLabel(l, 7, ResStr(QX_HRefMacro), ResStrColon(QX_AvailableFields), tedmt_makro, text,
                          GetCenterPos()))
    return;
  HREF->setPlainText(WithoutTrailingBlanks(text));  // its change handler stores it
}

// --- the conditional link -----------------------------------------------------------------------

TGFRM_QLConditionLink::TGFRM_QLConditionLink(QWidget* AOwner, TForm Form) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 330);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 4);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), Margin, 22, W - 2 * Margin, 24);
  QuarloBevel1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("QuarloBevel1"), Margin, 52, W - 2 * Margin, 2);
  LBCondition = FrameLabel(FramePanel, QStringLiteral("LBCondition"), ResStrColon(QX_Condition), Margin, 60);
  RBNo = Radio(FramePanel, QStringLiteral("RBNo"), QX_WithoutCondition, Margin, 80, W - 2 * Margin);
  RBConditionRecord = Radio(FramePanel, QStringLiteral("RBConditionRecord"), QX_RecordCondition, Margin, 102,
                            W - 2 * Margin);
  RBCondResult = Radio(FramePanel, QStringLiteral("RBCondResult"), QX_ResultCondition, Margin, 124, W - 2 * Margin);
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 148, W - 2 * Margin, 44);
  TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  GBCellFormat = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBCellFormat"), Margin, 198,
                                               W - 2 * Margin, 72);
  GBCellFormat->setTitle(ResStr(QX_CellContentType));
  const int half = (W - 2 * Margin - 24) / 2;
  RBNum = Radio(GBCellFormat, QStringLiteral("RBNum"), QX_Numeric, 8, 20, half);
  RBAlpha = Radio(GBCellFormat, QStringLiteral("RBAlpha"), QX_Alpha, 16 + half, 20, half);
  RBDate = Radio(GBCellFormat, QStringLiteral("RBDate"), QX_Date, 8, 44, half);
  RBTimeStamp = Radio(GBCellFormat, QStringLiteral("RBTimeStamp"), QX_TimeStamp, 16 + half, 44, half);
  LBFontColor = FrameLabel(FramePanel, QStringLiteral("LBFontColor"), ResStrColon(QX_FontColour), Margin, 280);
  CBFontColor = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("CBFontColor"), Margin, 298, 180, 24);
  CBFontColor->SetGDIStyle(sbsColor);
  CBFontColor->SetCustomColorStyle(true);
  if (Form != clf_Full) {
    for (QWidget* w : std::initializer_list<QWidget*>{RBCondResult, GBCellFormat, LBFontColor, CBFontColor})
      w->hide();
    TextMemo->move(Margin, RBCondResult->y());
    FramePanel->resize(W, TextMemo->y() + TextMemo->height() + 8);
  }
  if (Form == clf_NameOnly) {
    for (QWidget* w : std::initializer_list<QWidget*>{QuarloBevel1, LBCondition, RBNo, RBConditionRecord, TextMemo})
      w->hide();
    FramePanel->resize(W, EDName->y() + EDName->height() + 8);
  }
  AdjustToFramePanel();
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  for (TQuarloRadioButton* r : {RBNo, RBConditionRecord, RBCondResult})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { RBCondClick(); });
  for (TQuarloRadioButton* r : {RBNum, RBAlpha, RBDate, RBTimeStamp})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { RBFormatClick(); });
  QuarloConnect(CBFontColor, &TQuarloGDIComboBox::UserChanged, this, [this] { CBFontColorChange(); });
  TextMemo->installEventFilter(this);
}

TGClass_QLConditionLink* TGFRM_QLConditionLink::ConditionLink() const {
  return QuarloDynCast<TGClass_QLConditionLink>(FPropQuarlo);
}

void TGFRM_QLConditionLink::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLConditionLink* c = ConditionLink();
  if (!c) return;
  {
    const TFrameSetup setup(FInSetup);
    EDName->setText(c->ConditionLinkName());
    const quint8 type = quint8(c->ConditionLinkType());
    (type == tcl_withoutcondition ? RBNo : type == tcl_recordcondition ? RBConditionRecord : RBCondResult)
        ->setChecked(true);
    TextMemo->setPlainText(c->Condition());
    const quint8 format = c->CellTextFormat();
    (format == 0 ? RBAlpha : format == 4 ? RBDate : format == 8 ? RBTimeStamp : RBNum)->setChecked(true);
    CBFontColor->SetGDIColor(TColorRef(c->FontColor()));
  }
  UpdateEnabled();
}

void TGFRM_QLConditionLink::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  for (TQuarloRadioButton* r : {RBNum, RBAlpha, RBDate, RBTimeStamp}) r->setEnabled(false);
  CBFontColor->SetGDIColor(0);
}

void TGFRM_QLConditionLink::UpdateEnabled() {
  const bool result = RBCondResult->isChecked();
  GBCellFormat->setEnabled(result);
  for (TQuarloRadioButton* r : {RBNum, RBAlpha, RBDate, RBTimeStamp}) r->setEnabled(result);
  TextMemo->setEnabled(!RBNo->isChecked());
}

void TGFRM_QLConditionLink::EDNameChange() {
  TGClass_QLConditionLink* c = ConditionLink();
  if (InSetup() || !c) return;
  c->SetConditionLinkName(WithoutTrailingBlanks(EDName->text()));
  RefreshClassName();
  PropertyChange(PCC_LinkName);
}

void TGFRM_QLConditionLink::RBCondClick() {
  TGClass_QLConditionLink* c = ConditionLink();
  if (InSetup() || !c) return;
  c->SetConditionLinkType(RBNo->isChecked()                ? tcl_withoutcondition
                          : RBConditionRecord->isChecked() ? tcl_recordcondition
                                                           : tcl_resultcondition);
  UpdateEnabled();
  PropertyChange(PCC_Link);
}

bool TGFRM_QLConditionLink::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TextMemo && UserFocusIn(Event)) AfterEvent(this, [this] { TextMemoEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_QLConditionLink::TextMemoEnter() {
  TGClass_QLConditionLink* c = ConditionLink();
  if (InSetup() || !c) return;
  QString condition = c->Condition();
  if (EditMakroWithLabel(c, 3, ResStrColon(QX_Condition) + u' ' + c->GetUserClassName(),
                         ResStrColon(QX_AvailableFields), tedmt_formel, condition, GetCenterPos())) {
    const TFrameSetup setup(FInSetup);
    condition = condition.trimmed();
    TextMemo->setPlainText(condition);
    c->SetCondition(condition);
    PropertyChange(PCC_Link);
  }
  SetFocusToTreeView();
}

void TGFRM_QLConditionLink::RBFormatClick() {
  TGClass_QLConditionLink* c = ConditionLink();
  if (InSetup() || !c) return;
  c->SetCellTextFormat(RBNum->isChecked() ? 2 : RBAlpha->isChecked() ? 0 : RBTimeStamp->isChecked() ? 8 : 4);
  PropertyChange(PCC_Link);
}

void TGFRM_QLConditionLink::CBFontColorChange() {
  TGClass_QLConditionLink* c = ConditionLink();
  if (InSetup() || !c) return;
  c->SetFontColor(qint32(CBFontColor->GDIColor()));
  PropertyChange(PCC_Link);
}
