/*
 * Edits the targets of a portal link and writes each change straight back into the object shown.
 * SetupEdits copies the object's values into the controls while a TFrameSetup holds FInSetup, so
 * change handlers set off by that filling return at InSetup(). A user's edit runs the same
 * handlers outside setup; they store the value and then report it with PropertyChange(PCC_Link).
 * The choosers do not store anything themselves: they put the accepted text into the edit, whose
 * textChanged handler does the rest. The five frames with a single text share TQLLinkTextFrame and
 * differ only in the values they pass to its constructor.
 */
#include "frames/elements/FRM_QLLinkTargetFrames.h"

#include <QEvent>

#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"

#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
// Message numbers, turned into captions by ResStr or ResStrColon when a frame is built or a dialog
// is opened.
constexpr quint16 QX_LayoutName = 5921, QX_OutputAs = 4205, QX_HTMLPage = 10179, QX_ImageOnly = 3679,
                  QX_PDFFile = 10062, QX_FirstPage = 5835, QX_PrevPage = 2943, QX_NextPage = 2942,
                  QX_LastPage = 5834, QX_Address = 5920, QX_DataSourceParam = 3583, QX_Macro = 5935,
                  QX_AvailableFields = 1143, QX_AvailableLayouts = 3511, QX_Parameter = 3050,
                  QX_LayoutList = 1552, QX_Report = 3033, QX_AvailableLayoutLists = 5930,
                  QX_AvailableReports = 5944, QX_QueryName = 1952, QX_ParameterExtension = 2069,
                  QX_Queries = 2991, QX_LayoutInterfaces = 3512;
// Goes both to the select-table dialog and to SetupTableListEntry, so choosing an interface and
// showing the stored one agree.
constexpr qint32 kLayoutInterfaceImage = 1;
constexpr quint16 PCC_Link = 203;
// A control over the full width is 360 - 2 * 8 = 344 wide.
constexpr int W = 360, Margin = 8;

TQuarloRadioButton* Radio(QWidget* Parent, const QString& Name, quint16 Msg, int X, int Y, int Width) {
  auto* r = FrameControl<TQuarloRadioButton>(Parent, Name, X, Y, Width, 20);
  r->setText(ResStr(Msg));
  return r;
}

// The edit comes back without handlers: the caller has to connect textChanged, which stores, and
// set OnButtonClick, which opens the chooser.
TQuarloButtonEdit* DotsEdit(QWidget* Parent, const QString& Name, int Y) {
  auto* e = FrameControl<TQuarloButtonEdit>(Parent, Name, Margin, Y, W - 2 * Margin, 24);
  e->SetButtonGlyph(btglyph_3Dots);
  return e;
}
}  // namespace

// --- go to portal page ------------------------------------------------------------------------

TGFRM_QLGetPortalPage::TGFRM_QLGetPortalPage(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 140);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_LayoutName), Margin, 4);
  EDName = DotsEdit(FramePanel, QStringLiteral("EDName"), 22);
  // The box ends at 54 + 82 = 136 in a panel of 140; its last button ends at 58 + 20 = 78 of the
  // box's 82.
  Goup_CreateOption = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Goup_CreateOption"), Margin, 54,
                                                    W - 2 * Margin, 82);
  Goup_CreateOption->setTitle(ResStrColon(QX_OutputAs));
  RB_CreateHTMLPage = Radio(Goup_CreateOption, QStringLiteral("RB_CreateHTMLPage"), QX_HTMLPage, 8, 18, W - 40);
  RB_CreateImageOnly = Radio(Goup_CreateOption, QStringLiteral("RB_CreateImageOnly"), QX_ImageOnly, 8, 38, W - 40);
  RB_CreatePDF = Radio(Goup_CreateOption, QStringLiteral("RB_CreatePDF"), QX_PDFFile, 8, 58, W - 40);
  AdjustToFramePanel();
  // textChanged also fires when the program sets the text. The chooser relies on this, and
  // SetupEdits has to suppress it.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  EDName->OnButtonClick = [this](QWidget*) { EDNameButtonClick(); };
  // clicked, unlike toggled, is not emitted by setChecked, so filling the buttons in SetupEdits
  // does not run the handler.
  for (TQuarloRadioButton* r : {RB_CreateHTMLPage, RB_CreateImageOnly, RB_CreatePDF})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { RB_CreateOptionsClick(); });
}

// Null when the frame shows no object of this class; the methods that use it test for that first.
TGClass_QLGetPortalPage* TGFRM_QLGetPortalPage::Target() const {
  return QuarloDynCast<TGClass_QLGetPortalPage>(FPropQuarlo);
}

void TGFRM_QLGetPortalPage::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLGetPortalPage* t = Target();
  if (!t) return;
  // Lasts to the end of the method. Without it setText would run EDNameChange, which would store
  // the name again and report a change just because the object was shown.
  const TFrameSetup setup(FInSetup);
  EDName->setText(t->LayoutName());
  // The position in this array is the stored value, so the order must stay 0 HTML page, 1 image
  // only, 2 PDF.
  TQuarloRadioButton* const options[] = {RB_CreateHTMLPage, RB_CreateImageOnly, RB_CreatePDF};
  // A button group would keep one checked; none stands for a stored value above 2.
  for (TQuarloRadioButton* r : options) r->setAutoExclusive(false);
  // A stored 1 checks RB_CreateImageOnly only; a stored 5 matches no index and leaves all three
  // unchecked.
  for (int i = 0; i < 3; ++i) options[i]->setChecked(quint8(t->PortalPageOption()) == i);
  // Switched on again so that a click on one button unchecks the others, which
  // RB_CreateOptionsClick depends on.
  for (TQuarloRadioButton* r : options) r->setAutoExclusive(true);
}

void TGFRM_QLGetPortalPage::EDNameChange() {
  TGClass_QLGetPortalPage* t = Target();
  if (InSetup() || !t) return;
  // Only the stored name is trimmed: typing " Map " stores "Map", while the edit keeps its spaces
  // and the cursor is not disturbed.
  t->SetLayoutName(EDName->text().trimmed());
  PropertyChange(PCC_Link);
}

void TGFRM_QLGetPortalPage::RB_CreateOptionsClick() {
  TGClass_QLGetPortalPage* t = Target();
  if (InSetup() || !t) return;
  // Exactly one button is checked after a click, so the last branch is reached only for
  // RB_CreatePDF.
  t->SetPortalPageOption(RB_CreateHTMLPage->isChecked()    ? ppo_CreateHTMLPage
                         : RB_CreateImageOnly->isChecked() ? ppo_CreateImageOnly
                                                           : ppo_CreatePDF);
  PropertyChange(PCC_Link);
}

void TGFRM_QLGetPortalPage::EDNameButtonClick() {
  TGClass_QLGetPortalPage* t = Target();
  if (InSetup() || !t) return;
  // Passed to the dialog as the starting text and read back after OK. On cancel neither the edit
  // nor the object changes, and accepting the same text emits no textChanged, so nothing is
  // reported.
  QString text = EDName->text();
  if (EditMakroWithLabel(t, 1, t->GetUserClassName(),
                         ResStr(QX_AvailableFields) + QStringLiteral(" / ") + ResStrColon(QX_AvailableLayouts),
                         tedmt_formelparam, text, GetCenterPos()))
    EDName->setText(text);  // its change handler stores it
  // Reached after a cancel as well.
  SetFocusToTreeView();
}

// --- get portal report ----------------------------------------------------------------------

TGFRM_QLGetPortalReport::TGFRM_QLGetPortalReport(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // Two pairs of label and edit, 50 apart; the lower edit ends at 72 + 24 = 96.
  FramePanel = MakeFramePanel(W, 104);
  LBLLName = FrameLabel(FramePanel, QStringLiteral("LBLLName"), ResStrColon(QX_LayoutList), Margin, 4);
  EDLLName = DotsEdit(FramePanel, QStringLiteral("EDLLName"), 22);
  LBRepName = FrameLabel(FramePanel, QStringLiteral("LBRepName"), ResStrColon(QX_Report), Margin, 54);
  EDRepName = DotsEdit(FramePanel, QStringLiteral("EDRepName"), 72);
  AdjustToFramePanel();
  QuarloConnect(EDLLName, &QLineEdit::textChanged, this, [this] { EDLLNameChange(); });
  QuarloConnect(EDRepName, &QLineEdit::textChanged, this, [this] { EDRepNameChange(); });
  EDLLName->OnButtonClick = [this](QWidget*) { EDLLNameButtonClick(); };
  EDRepName->OnButtonClick = [this](QWidget*) { EDRepNameButtonClick(); };
}

TGClass_QLGetPortalReport* TGFRM_QLGetPortalReport::Target() const {
  return QuarloDynCast<TGClass_QLGetPortalReport>(FPropQuarlo);
}

void TGFRM_QLGetPortalReport::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLGetPortalReport* t = Target();
  if (!t) return;
  // One guard covers both edits. Were it missing, filling the first would already store and report
  // while the second still showed the previous object's report.
  const TFrameSetup setup(FInSetup);
  EDLLName->setText(t->LayoutListName());
  EDRepName->setText(t->ReportName());
}

void TGFRM_QLGetPortalReport::EDLLNameChange() {
  TGClass_QLGetPortalReport* t = Target();
  if (InSetup() || !t) return;
  t->SetLayoutListName(EDLLName->text().trimmed());
  PropertyChange(PCC_Link);
}

void TGFRM_QLGetPortalReport::EDRepNameChange() {
  TGClass_QLGetPortalReport* t = Target();
  if (InSetup() || !t) return;
  t->SetReportName(EDRepName->text().trimmed());
  PropertyChange(PCC_Link);
}

// Shared by both buttons. Edit and PropID must belong together, 1 with the layout list and 2 with
// the report, because the dialog works on PropID while the store is done by the handler connected
// to Edit. ListMsg only changes the caption.
void TGFRM_QLGetPortalReport::Choose(TQuarloButtonEdit* Edit, int PropID, quint16 ListMsg) {
  TGClass_QLGetPortalReport* t = Target();
  if (InSetup() || !t) return;
  QString text = Edit->text();
  // The focus stays where it is: the second name is often chosen right after the first.
  if (EditMakroWithLabel(t, PropID, t->GetUserClassName(),
                         ResStr(QX_AvailableFields) + QStringLiteral(" / ") + ResStrColon(ListMsg),
                         tedmt_formelparam, text, GetCenterPos()))
    Edit->setText(text);  // its change handler stores it
}

void TGFRM_QLGetPortalReport::EDLLNameButtonClick() { Choose(EDLLName, 1, QX_AvailableLayoutLists); }

void TGFRM_QLGetPortalReport::EDRepNameButtonClick() { Choose(EDRepName, 2, QX_AvailableReports); }

// --- query ------------------------------------------------------------------------------------

TGFRM_QLQuery::TGFRM_QLQuery(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 138);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_QueryName), Margin, 4);
  EDName = DotsEdit(FramePanel, QStringLiteral("EDName"), 22);
  LBExtP = FrameLabel(FramePanel, QStringLiteral("LBExtP"), ResStrColon(QX_ParameterExtension), Margin, 54);
  ExtParams = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("ExtParams"), Margin, 72, W - 2 * Margin, 60);
  AdjustToFramePanel();
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  // setPlainText in SetupEdits fires this signal too, hence the InSetup() test in the handler.
  QuarloConnect(ExtParams, &QPlainTextEdit::textChanged, this, [this] { ExtParamsChange(); });
  EDName->OnButtonClick = [this](QWidget*) { EDNameButtonClick(); };
}

TGClass_QLQuery* TGFRM_QLQuery::Query() const { return QuarloDynCast<TGClass_QLQuery>(FPropQuarlo); }

void TGFRM_QLQuery::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLQuery* q = Query();
  if (!q) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(q->QueryName());
  ExtParams->setPlainText(q->ExtendedParams());
}

void TGFRM_QLQuery::EDNameChange() {
  TGClass_QLQuery* q = Query();
  if (InSetup() || !q) return;
  q->SetQueryName(EDName->text().trimmed());
  // Has to follow the store: the node text is taken from the query, and an earlier refresh would
  // still find the old name.
  RefreshClassName();
  PropertyChange(PCC_Link);
}

void TGFRM_QLQuery::ExtParamsChange() {
  TGClass_QLQuery* q = Query();
  if (InSetup() || !q) return;
  // Trims only the two ends of the whole text; line breaks between the parameters stay.
  q->SetExtendedParams(ExtParams->toPlainText().trimmed());
  PropertyChange(PCC_Link);
}

void TGFRM_QLQuery::EDNameButtonClick() {
  TGClass_QLQuery* q = Query();
  if (InSetup() || !q) return;
  QString text = EDName->text();
  if (EditMakroWithLabel(q, 1, q->GetUserClassName(), ResStrColon(QX_Queries), tedmt_formelparam, text,
                         GetCenterPos()))
    EDName->setText(text);  // its change handler stores it
  SetFocusToTreeView();
}

// --- layout-interface setting -----------------------------------------------------------------

quint16 LayoutInterfaceIDOfText(const QString& Text) {
  bool ok = false;
  // For "Wells [north] [ 512 ]" the last brackets give " 512 ", trimmed and read as 512. Empty
  // brackets, "12a" and "-3" fail the conversion and end as 0.
  const uint id = ExtractLastBracketed(Text, u'[', u']').trimmed().toUInt(&ok);
  // The range is tested before the cast, which would otherwise cut 65537 down to 1 and name a
  // different interface.
  return ok && id <= 0xFFFF ? quint16(id) : 0;
}

TGFRM_QLQLSetting::TGFRM_QLQLSetting(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 32);
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), Margin, 6, 20, 20);
  // Starts 26 to the right of the margin to leave room for the 20 wide picture, and gives up the
  // same 26 in width so that its right edge stays at 352.
  EDQVC = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDQVC"), Margin + 26, 4, W - 2 * Margin - 26, 24);
  EDQVC->SetButtonGlyph(btglyph_3Dots);
  AdjustToFramePanel();
  QuarloConnect(EDQVC, &QLineEdit::textChanged, this, [this] { EDQVCChange(); });
  EDQVC->OnButtonClick = [this](QWidget*) { EDQVCButtonClick(); };
  // Lets eventFilter see the focus entering the edit, which opens the dialog just as the button
  // does.
  EDQVC->installEventFilter(this);
}

TGClass_QLQLSetting* TGFRM_QLQLSetting::Setting() const { return QuarloDynCast<TGClass_QLQLSetting>(FPropQuarlo); }

void TGFRM_QLQLSetting::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLQLSetting* s = Setting();
  if (!s) return;
  // Both branches below write the edit. Unguarded, that would run EDQVCChange and rebuild the
  // parameter nodes each time the setting is merely shown.
  const TFrameSetup setup(FInSetup);
  // No interface chosen yet shows an empty edit (not the first interface of the list).
  if (s->QVClassID() == 0)
    SetTableListEntry(QString(), EDQVC, Leg1);
  else
    SetupTableListEntry(QString::number(s->QVClassID()), kLayoutInterfaceImage, EDQVC, Leg1, 1, {});
}

void TGFRM_QLQLSetting::EDQVCChange() {
  TGClass_QLQLSetting* s = Setting();
  if (InSetup() || !s) return;
  // A text without a usable number stores 0, the value SetupEdits treats as no interface chosen.
  s->SetQVClassID(LayoutInterfaceIDOfText(EDQVC->text()));
  // Another interface asks for other parameters: their nodes are built anew.
  s->TreeViewUI_RefreshChildNodes(true);
  RefreshClassNameImage();
  PropertyChange(PCC_Link);
}

bool TGFRM_QLQLSetting::eventFilter(QObject* Watched, QEvent* Event) {
  // The call is handed to AfterEvent instead of being made here, so the focus event can go on to
  // the base class before a dialog opens. By then the state may have changed, which is why
  // EDQVCButtonClick tests the setup state and the object again.
  if (Watched == EDQVC && UserFocusIn(Event) && !InSetup()) AfterEvent(this, [this] { EDQVCButtonClick(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_QLQLSetting::EDQVCButtonClick() {
  TGClass_QLQLSetting* s = Setting();
  if (InSetup() || !s) return;
  // A stored 0 is passed as an empty entry, not as "0", so it is not taken for the identifier of
  // an interface.
  QString entry = s->QVClassID() ? QString::number(s->QVClassID()) : QString();
  if (!ExecuteSelectTableDialog(s, 1, kLayoutInterfaceImage, {}, ResStr(QX_LayoutInterfaces),
                                ResStr(QX_LayoutInterfaces), entry, GetCenterPos()))
    return;
  // The new text runs EDQVCChange, which stores its identifier.
  SetTableListEntry(entry, EDQVC, Leg1);
}

// --- change page ------------------------------------------------------------------------------

TGFRM_QLGoToPage::TGFRM_QLGoToPage(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 122);
  RBFirst = Radio(FramePanel, QStringLiteral("RBFirst"), QX_FirstPage, Margin, 4, W - 2 * Margin);
  RBPrev = Radio(FramePanel, QStringLiteral("RBPrev"), QX_PrevPage, Margin, 26, W - 2 * Margin);
  RBNext = Radio(FramePanel, QStringLiteral("RBNext"), QX_NextPage, Margin, 48, W - 2 * Margin);
  RBLast = Radio(FramePanel, QStringLiteral("RBLast"), QX_LastPage, Margin, 70, W - 2 * Margin);
  CBImage = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBImage"), Margin, 98, W - 2 * Margin, 20);
  CBImage->setText(ResStr(QX_ImageOnly));
  AdjustToFramePanel();
  // The four buttons share one parent and so exclude each other through Qt's auto-exclusive
  // behaviour; the check box is independent of them.
  for (TQuarloRadioButton* r : {RBFirst, RBPrev, RBNext, RBLast})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { RBClick(); });
  QuarloConnect(CBImage, &QCheckBox::clicked, this, [this] { CBImageClick(); });
}

TGClass_QLGoToPage* TGFRM_QLGoToPage::Target() const { return QuarloDynCast<TGClass_QLGoToPage>(FPropQuarlo); }

void TGFRM_QLGoToPage::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QLGoToPage* t = Target();
  if (!t) return;
  const TFrameSetup setup(FInSetup);
  // Any value other than 0, 1 and 2 shows as the last page, so 3 and 7 look alike. Showing such a
  // value does not change it; only a click stores.
  const quint8 a = quint8(t->GoToPageAction());
  (a == 0 ? RBFirst : a == 1 ? RBPrev : a == 2 ? RBNext : RBLast)->setChecked(true);
  CBImage->setChecked(t->CreateImageOnly());
}

void TGFRM_QLGoToPage::RBClick() {
  TGClass_QLGoToPage* t = Target();
  if (InSetup() || !t) return;
  // Tests the buttons in the order SetupEdits assigns them; with one always checked after a click,
  // the final branch means RBLast.
  t->SetGoToPageAction(RBFirst->isChecked() ? gotopa_first
                       : RBPrev->isChecked() ? gotopa_prev
                       : RBNext->isChecked() ? gotopa_next
                                             : gotopa_last);
  PropertyChange(PCC_Link);
}

void TGFRM_QLGoToPage::CBImageClick() {
  TGClass_QLGoToPage* t = Target();
  if (InSetup() || !t) return;
  t->SetCreateImageOnly(CBImage->isChecked());
  PropertyChange(PCC_Link);
}

// --- one text of a target ---------------------------------------------------------------------

TQLLinkTextFrame::TQLLinkTextFrame(QWidget* AOwner, const QString& EditName, const TSetup& Setup)
    : TQ3PropertyFrame(AOwner), FSetup(Setup) {
  // With a label the edit stands at 22 and the panel is 50 high; without one they are 4 and 32.
  const int editY = Setup.LabelMsg ? 22 : 4;
  FramePanel = MakeFramePanel(W, editY + 28);
  // The label's name is made from the edit's by replacing the first two characters: "EDURL" gives
  // "LBURL". Edit names therefore need a two-character prefix. Without a message, Label stays
  // null.
  if (Setup.LabelMsg) Label = FrameLabel(FramePanel, QStringLiteral("LB") + EditName.mid(2), ResStrColon(quint16(Setup.LabelMsg)), Margin, 4);
  Edit = DotsEdit(FramePanel, EditName, editY);
  AdjustToFramePanel();
  QuarloConnect(Edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
  Edit->OnButtonClick = [this](QWidget*) { EditButtonClick(); };
  if (Setup.DialogOnEnter) Edit->installEventFilter(this);
}

void TQLLinkTextFrame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!FPropQuarlo) return;
  const TFrameSetup setup(FInSetup);
  // Read through the general property access because the frame serves several classes. It does not
  // check the class, so an object shown here must have its text in property 1.
  Edit->setText(FPropQuarlo->GetPropertyValueVariant(1).AsString());
}

void TQLLinkTextFrame::EditChange() {
  if (InSetup() || !FPropQuarlo) return;
  // With Trimmed off, " 7 " is stored with its spaces; with it on, as "7".
  SetPropertyVariant(FPropQuarlo, 1, TVariant(FSetup.Trimmed ? Edit->text().trimmed() : Edit->text()));
  if (FSetup.RefreshName) RefreshClassName();
  PropertyChange(PCC_Link);
}

bool TQLLinkTextFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // A frame set up without DialogOnEnter installs no filter on Edit, so there the chooser opens
  // from the button alone.
  if (Watched == Edit && UserFocusIn(Event) && !InSetup()) AfterEvent(this, [this] { EditButtonClick(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TQLLinkTextFrame::EditButtonClick() {
  if (InSetup() || !FPropQuarlo) return;
  QString text = Edit->text();
  // Both calls edit property 1 and differ in dialog mode and caption: a fixed macro caption, or
  // the class name of the object shown.
  const bool ok = FSetup.Macro ? EditMakroWithLabel(FPropQuarlo, 1, ResStr(QX_Macro), ResStrColon(QX_AvailableFields),
                                                    tedmt_makro, text, GetCenterPos())
                               : EditMakroWithLabel(FPropQuarlo, 1, FPropQuarlo->GetUserClassName(),
                                                    ResStrColon(QX_AvailableFields), tedmt_formelparam, text,
                                                    GetCenterPos());
  if (ok) Edit->setText(text);  // its change handler stores it
  // The focus leaves the edit after OK and cancel alike, so with DialogOnEnter going back into the
  // edit counts as a new entry and opens the chooser again.
  SetFocusToTreeView();
}

// After the label message the values are Trimmed, RefreshName, DialogOnEnter and Macro: here the
// text is kept untrimmed, the node text follows it, and entering the edit opens the macro dialog.
TGFRM_QLGoToURL::TGFRM_QLGoToURL(QWidget* AOwner)
    : TQLLinkTextFrame(AOwner, QStringLiteral("EDURL"), {QX_Address, false, true, true, true}) {}

TGFRM_QLShowDocument::TGFRM_QLShowDocument(QWidget* AOwner)
    : TQLLinkTextFrame(AOwner, QStringLiteral("EDPar"), {QX_DataSourceParam, false, true, true, true}) {}

// The barest setup: no label, text stored as typed, no node text refresh, and the
// tedmt_formelparam dialog from the button only.
TGFRM_QLObjectID::TGFRM_QLObjectID(QWidget* AOwner)
    : TQLLinkTextFrame(AOwner, QStringLiteral("EDObjectID"), {0, false, false, false, false}) {}

// Trimmed, unlike the address and the document, and the macro dialog opens from the button only,
// so the parameter can be typed in place.
TGFRM_QLQueryParam::TGFRM_QLQueryParam(QWidget* AOwner)
    : TQLLinkTextFrame(AOwner, QStringLiteral("EDParam"), {QX_Parameter, true, true, false, true}) {}

TGFRM_QLQLSettingParam::TGFRM_QLQLSettingParam(QWidget* AOwner)
    : TQLLinkTextFrame(AOwner, QStringLiteral("EDParam"), {QX_Parameter, true, true, false, true}) {}
