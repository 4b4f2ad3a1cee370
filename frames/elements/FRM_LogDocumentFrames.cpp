/*
 * Builds two property frames for the documents of a log column, one for their scaling, side
 * positions, left cut and alignment, the other for their header. In both, SetupEdits copies the
 * object into the controls under a TFrameSetup guard and EnableControls then works out from the
 * object which controls can be used. Handlers leave at once during such filling; otherwise they
 * store the value, bring dependent controls into line and call PropertyChange last. The limit of
 * the left cut comes from the object and can change while the frame is open, so
 * RefreshPropertyFrameData sets up those controls again.
 */
#include "frames/elements/FRM_LogDocumentFrames.h"

#include <QSlider>
#include <cmath>

#include "graphics/columns/log/TG_LogParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_MaxWidthScale = 5334, QX_AlignFull = 5669, QX_DisplayStatic = 5342, QX_RemoveLeft = 5343,
                  QX_RemoveRight = 5344, QX_DetailPosition = 5370, QX_PixelLeft = 5486, QX_HorzAlign = 5483,
                  QX_Left = 1017, QX_Centre = 1018, QX_Right = 1019, QX_DrawHeader = 5352, QX_RepeatHeader = 5452,
                  QX_UserSelection = 5448, QX_RemoveTop = 5362, QX_RemoveBottom = 5401, QX_PixelRange = 5431;
// Moving the left cut and the first two header boxes post the redraw code; edits of scaling, side
// or top and bottom positions and alignment post the layout code.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202;
constexpr int W = 420, Margin = 8, RefreshDocumentsDrawn = 7;

TQuarloCheckBox* DocCheckBox(QWidget* Parent, const QString& Name, quint16 Text, int Y) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, Margin, Y, W - 2 * Margin, 20);
  c->setText(ResStr(Text));
  return c;
}

// A pixel spin edit (step 10) with its label in front.
TQuarloSpinEdit* PixelEdit(QWidget* Parent, TQuarloLabel*& Label, const QString& Name, const QString& Text, int Y,
                           double Max) {
  // One name serves both controls: "PosLeft" gives "lbl_PosLeft" and "tbx_PosLeft". The label goes
  // back to the caller through the reference parameter.
  Label = FrameLabel(Parent, QStringLiteral("lbl_") + Name, Text, Margin + 16, Y + 3);
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, QStringLiteral("tbx_") + Name, W - Margin - 110, Y, 110, 22);
  e->SetMinValue(0);
  e->SetMaxValue(Max);
  e->SetIncrement(10);
  return e;
}

// Rounds to the nearest whole pixel, halves away from zero: 12.5 becomes 13, where a plain cast
// would give 12.
qint32 Rounded(const TQuarloSpinEdit* Edit) { return qint32(std::lround(Edit->CheckedValue())); }
}  // namespace

// --- documents -----------------------------------------------------------------------------------

TGFRM_LogBoreholeDocuments::TGFRM_LogBoreholeDocuments(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  ExecAsDialogMsg = PCC_Layout;
  PNProps = MakeFramePanel(W, 300);
  PNProps->setObjectName(QStringLiteral("PNProps"));
  cbx_MaxWidthScale = DocCheckBox(PNProps, QStringLiteral("cbx_MaxWidthScale"), QX_MaxWidthScale, 6);
  cbx_AlignFull = DocCheckBox(PNProps, QStringLiteral("cbx_AlignFull"), QX_AlignFull, 28);
  cbx_DisplayStatic = DocCheckBox(PNProps, QStringLiteral("cbx_DisplayStatic"), QX_DisplayStatic, 56);
  tbx_PosLeft = PixelEdit(PNProps, lbl_PosLeft, QStringLiteral("PosLeft"), ResStr(QX_RemoveLeft), 80, 999999);
  tbx_PosRight = PixelEdit(PNProps, lbl_PosRight, QStringLiteral("PosRight"), ResStr(QX_RemoveRight), 106, 999999);
  lbl_CutLeft = FrameLabel(PNProps, QStringLiteral("lbl_CutLeft"), ResStrColon(QX_DetailPosition), Margin, 140);
  TrackCutLeft = FrameControl<QSlider>(PNProps, QStringLiteral("TrackCutLeft"), Margin, 160, W - 2 * Margin, 28);
  TrackCutLeft->setOrientation(Qt::Horizontal);
  TrackCutLeft->setTickPosition(QSlider::TicksAbove);
  // The maximum of 0 is a placeholder until SetupCutLeft sets the one of the attached object.
  tbx_CutLeft = PixelEdit(PNProps, lbl_CutLeft2, QStringLiteral("CutLeft"), ResStr(QX_PixelLeft), 194, 0);
  // PixelEdit has named this label "lbl_CutLeft", the name already given to the heading above the
  // slider. Renaming keeps object names distinct for lookups by name.
  lbl_CutLeft2->setObjectName(QStringLiteral("lbl_CutLeft2"));
  pan_Align = FrameLabel(PNProps, QStringLiteral("pan_Align"), ResStr(QX_HorzAlign), Margin, 232);
  // Each row holds the address of a member pointer, so the loop can create the button and store it
  // in the frame in one go.
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
    int X;
  } buttons[] = {{&rbt_AlignLeft, "rbt_AlignLeft", QX_Left, Margin + 16},
                 {&rbt_AlignCenter, "rbt_AlignCenter", QX_Centre, Margin + 136},
                 {&rbt_AlignRight, "rbt_AlignRight", QX_Right, Margin + 256}};
  for (const auto& b : buttons) {
    *b.Button = FrameControl<TQuarloRadioButton>(PNProps, QString::fromLatin1(b.Name), b.X, 254, 110, 20);
    (*b.Button)->setText(ResStr(b.Text));
    // All three share a handler that asks which button is checked, so no value is passed along.
    QuarloConnect(*b.Button, &QRadioButton::clicked, this, [this] { AlignClick(); });
  }
  AdjustToFramePanel();
  QuarloConnect(cbx_MaxWidthScale, &QCheckBox::clicked, this, [this] { CheckClick(1); });
  QuarloConnect(cbx_DisplayStatic, &QCheckBox::clicked, this, [this] { CheckClick(2); });
  // The number only has to differ from 1 and 2: CheckClick treats anything else as this box.
  QuarloConnect(cbx_AlignFull, &QCheckBox::clicked, this, [this] { CheckClick(9); });
  QuarloConnect(tbx_PosLeft, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(); });
  QuarloConnect(tbx_PosRight, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(); });
  // A QSlider emits valueChanged for changes made by code too, unlike the clicked signals of the
  // boxes. Whoever sets this slider from code must therefore hold the setup guard.
  QuarloConnect(TrackCutLeft, &QSlider::valueChanged, this, [this] { TrackCutLeftChange(); });
  QuarloConnect(tbx_CutLeft, &TQuarloSpinEdit::UserChanged, this, [this] { CutLeftChange(); });
}

TGClass_LogBoreholeDocuments* TGFRM_LogBoreholeDocuments::Documents() const {
  return QuarloDynCast<TGClass_LogBoreholeDocuments>(FPropQuarlo);
}

void TGFRM_LogBoreholeDocuments::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogBoreholeDocuments* d = Documents();
  if (!d) return;
  const TFrameSetup setup(FInSetup);
  cbx_MaxWidthScale->setChecked(d->MaxWidthScale());
  cbx_DisplayStatic->setChecked(d->DisplayStatic());
  cbx_AlignFull->setChecked(d->AlignFull());
  tbx_PosLeft->SetValue(d->PosLeft());
  tbx_PosRight->SetValue(d->PosRight());
  SetupCutLeft();
  // Radio buttons of one parent are exclusive: an alignment outside the three clears all.
  for (TQuarloRadioButton* b : {rbt_AlignLeft, rbt_AlignCenter, rbt_AlignRight}) b->setAutoExclusive(false);
  rbt_AlignLeft->setChecked(d->Align() == LeftLower);
  rbt_AlignCenter->setChecked(d->Align() == Center);
  rbt_AlignRight->setChecked(d->Align() == RightUpper);
  // Exclusivity returns only after all three states are set, so that a later click again clears
  // the other two.
  for (TQuarloRadioButton* b : {rbt_AlignLeft, rbt_AlignCenter, rbt_AlignRight}) b->setAutoExclusive(true);
  // Comes last, though it depends on the object and not on the controls filled above.
  EnableControls();
}

void TGFRM_LogBoreholeDocuments::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  rbt_AlignLeft->setChecked(true);
}

// Reacts only to code 7 and only with an object attached. It renews the left cut and the enabling
// and leaves the other edits alone, so an entry being typed there is not overwritten.
void TGFRM_LogBoreholeDocuments::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  if (Param != RefreshDocumentsDrawn || !Documents()) return;
  const TFrameSetup setup(FInSetup);
  SetupCutLeft();
  EnableControls();
}

// Sets limits and value of the edit and the slider together. It takes no guard itself: both
// callers hold one, which is needed because moving the slider emits valueChanged.
void TGFRM_LogBoreholeDocuments::SetupCutLeft() {
  const TGClass_LogBoreholeDocuments* d = Documents();
  if (!d) return;
  // A negative limit counts as 0, which keeps the clamp and the slider range below valid.
  const qint32 max = std::max<qint32>(0, d->MaxCutLeft);
  tbx_CutLeft->SetMinValue(0);
  tbx_CutLeft->SetMaxValue(max);
  // Only the display is clamped: with a limit of 300 and a stored cut of 500 the edit shows 300
  // while the object keeps 500.
  tbx_CutLeft->SetValue(std::clamp(d->CutLeft(), 0, max));
  // With a limit of 0 the clamp would show 0 whatever is stored. Writing the text directly keeps a
  // stored 120 readable in the edit, which EnableControls disables in this case.
  if (max == 0) tbx_CutLeft->setText(QString::number(d->CutLeft()));
  // The range must be set before the value, since QSlider limits a value to the range it has at
  // that moment.
  TrackCutLeft->setRange(0, max);
  TrackCutLeft->setValue(d->CutLeft());
  // A tenth of the range but at least 1: 300 gives 30, while 5 would give 0 by integer division
  // and is raised to 1.
  TrackCutLeft->setTickInterval(std::max(1, max / 10));
  TrackCutLeft->setPageStep(std::max(1, max / 10));
}

// Reads the object and not the boxes, so handlers must store the new value before calling it.
void TGFRM_LogBoreholeDocuments::EnableControls() {
  const TGClass_LogBoreholeDocuments* d = Documents();
  if (!d) return;
  for (QWidget* w : {static_cast<QWidget*>(tbx_PosLeft), static_cast<QWidget*>(tbx_PosRight),
                     static_cast<QWidget*>(lbl_PosLeft), static_cast<QWidget*>(lbl_PosRight)})
    w->setEnabled(d->DisplayStatic());
  // With a limit of 0 there is nothing to move, so the slider, its edit and both labels go grey
  // together.
  for (QWidget* w : {static_cast<QWidget*>(TrackCutLeft), static_cast<QWidget*>(tbx_CutLeft),
                     static_cast<QWidget*>(lbl_CutLeft), static_cast<QWidget*>(lbl_CutLeft2)})
    w->setEnabled(d->MaxCutLeft > 0);
  // Full alignment can be chosen only while scaling to the widest picture is on.
  cbx_AlignFull->setEnabled(d->MaxWidthScale());
  // Full alignment in turn locks that scaling box and the alignment buttons. Because CheckClick
  // switches the scaling on with it, the box for full alignment stays usable and the user can
  // always undo the choice.
  for (QWidget* w : {static_cast<QWidget*>(cbx_MaxWidthScale), static_cast<QWidget*>(rbt_AlignLeft),
                     static_cast<QWidget*>(rbt_AlignCenter), static_cast<QWidget*>(rbt_AlignRight)})
    w->setEnabled(!d->AlignFull());
}

void TGFRM_LogBoreholeDocuments::CheckClick(int PropID) {
  TGClass_LogBoreholeDocuments* d = Documents();
  if (InSetup() || !d) return;
  if (PropID == 1) {
    d->SetMaxWidthScale(cbx_MaxWidthScale->isChecked());
    EnableControls();
  } else if (PropID == 2) {
    d->SetDisplayStatic(cbx_DisplayStatic->isChecked());
    EnableControls();
  } else {
    d->SetAlignFull(cbx_AlignFull->isChecked());
    // Scaling to the frame scales to the widest picture as well.
    if (d->AlignFull()) d->SetMaxWidthScale(true);
    // Two properties may have changed here, so everything is filled again, which also renews the
    // enabling. SetupEdits holds the guard, so this posts nothing.
    SetupEdits();
  }
  PropertyChange(PCC_Layout);
}

// Serves both edits and stores both values whichever one changed; the other is simply written back
// as displayed.
void TGFRM_LogBoreholeDocuments::PosChange() {
  TGClass_LogBoreholeDocuments* d = Documents();
  if (InSetup() || !d) return;
  d->SetPosLeft(Rounded(tbx_PosLeft));
  d->SetPosRight(Rounded(tbx_PosRight));
  PropertyChange(PCC_Layout);
}

void TGFRM_LogBoreholeDocuments::TrackCutLeftChange() {
  TGClass_LogBoreholeDocuments* d = Documents();
  // The comparison stops a slider signal that brings no new value from posting a needless redraw.
  if (InSetup() || !d || TrackCutLeft->value() == d->CutLeft()) return;
  d->SetCutLeft(TrackCutLeft->value());
  {
    // The guard keeps the edit from answering through CutLeftChange. Its block ends before
    // PropertyChange, so the frame is out of setup when the change is posted.
    const TFrameSetup setup(FInSetup);
    tbx_CutLeft->SetValue(d->CutLeft());
  }
  PropertyChange(PCC_Redraw);
}

void TGFRM_LogBoreholeDocuments::CutLeftChange() {
  TGClass_LogBoreholeDocuments* d = Documents();
  if (InSetup() || !d) return;
  d->SetCutLeft(Rounded(tbx_CutLeft));
  {
    const TFrameSetup setup(FInSetup);
    // The mirror image of TrackCutLeftChange: here the slider follows the edit, and without the
    // guard its valueChanged would start the other handler.
    TrackCutLeft->setValue(d->CutLeft());
  }
  PropertyChange(PCC_Redraw);
}

void TGFRM_LogBoreholeDocuments::AlignClick() {
  TGClass_LogBoreholeDocuments* d = Documents();
  if (InSetup() || !d) return;
  // A click on one of the buttons means one is checked, so the last case needs no test of its own.
  d->SetAlign(rbt_AlignLeft->isChecked() ? LeftLower : rbt_AlignCenter->isChecked() ? Center : RightUpper);
  PropertyChange(PCC_Layout);
}

// --- header --------------------------------------------------------------------------------------

TGFRM_LogBoreholeDocumentsHeader::TGFRM_LogBoreholeDocumentsHeader(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  ExecAsDialogMsg = PCC_Redraw;
  PNProps = MakeFramePanel(W, 180);
  PNProps->setObjectName(QStringLiteral("PNProps"));
  cbx_DrawHeader = DocCheckBox(PNProps, QStringLiteral("cbx_DrawHeader"), QX_DrawHeader, 6);
  cbx_RepeatHeader = DocCheckBox(PNProps, QStringLiteral("cbx_RepeatHeader"), QX_RepeatHeader, 28);
  cbx_UserSelection = DocCheckBox(PNProps, QStringLiteral("cbx_UserSelection"), QX_UserSelection, 56);
  tbx_PosTop = PixelEdit(PNProps, lbl_PosTop, QStringLiteral("PosTop"), ResStr(QX_RemoveTop), 80, 999999);
  tbx_PosBottom = PixelEdit(PNProps, lbl_PosBottom, QStringLiteral("PosBottom"), ResStr(QX_RemoveBottom), 106, 999999);
  // Made 36 high with word wrap, so that a long translated text can run on to a second line.
  lbl_Pixel = FrameControl<TQuarloLabel>(PNProps, QStringLiteral("lbl_Pixel"), Margin, 138, W - 2 * Margin, 36);
  lbl_Pixel->setWordWrap(true);
  lbl_Pixel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AdjustToFramePanel();
  // These numbers are passed to SetPVBoolean as property numbers, so they must match the object's
  // numbering and not just the cases in CheckClick.
  QuarloConnect(cbx_DrawHeader, &QCheckBox::clicked, this, [this] { CheckClick(1); });
  QuarloConnect(cbx_RepeatHeader, &QCheckBox::clicked, this, [this] { CheckClick(2); });
  QuarloConnect(cbx_UserSelection, &QCheckBox::clicked, this, [this] { CheckClick(3); });
  QuarloConnect(tbx_PosTop, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(); });
  QuarloConnect(tbx_PosBottom, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(); });
}

TGClass_LogBoreholeDocumentsHeader* TGFRM_LogBoreholeDocumentsHeader::Header() const {
  return QuarloDynCast<TGClass_LogBoreholeDocumentsHeader>(FPropQuarlo);
}

void TGFRM_LogBoreholeDocumentsHeader::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogBoreholeDocumentsHeader* h = Header();
  if (!h) return;
  const TFrameSetup setup(FInSetup);
  cbx_DrawHeader->setChecked(h->DrawHeader());
  cbx_RepeatHeader->setChecked(h->RepeatHeader());
  cbx_UserSelection->setChecked(h->UserSelection());
  tbx_PosTop->SetValue(h->PosTop());
  tbx_PosBottom->SetValue(h->PosBottom());
  // The pixel figure is read from the object at this point only, so the text changes with the next
  // filling and not while the user edits.
  lbl_Pixel->setText(ResStrFmt(QX_PixelRange, {QString::number(h->Pixel)}));
  EnableControls();
}

// Repeating the header and the user's own selection depend on the header being drawn; the two
// position edits and their labels follow the user selection alone.
void TGFRM_LogBoreholeDocumentsHeader::EnableControls() {
  const TGClass_LogBoreholeDocumentsHeader* h = Header();
  if (!h) return;
  cbx_RepeatHeader->setEnabled(h->DrawHeader());
  cbx_UserSelection->setEnabled(h->DrawHeader());
  for (QWidget* w : {static_cast<QWidget*>(lbl_PosTop), static_cast<QWidget*>(lbl_PosBottom),
                     static_cast<QWidget*>(tbx_PosTop), static_cast<QWidget*>(tbx_PosBottom)})
    w->setEnabled(h->UserSelection());
}

void TGFRM_LogBoreholeDocumentsHeader::CheckClick(int PropID) {
  TGClass_LogBoreholeDocumentsHeader* h = Header();
  if (InSetup() || !h) return;
  // Number 3 falls into the last case, so a further box would need its own branch here.
  const QCheckBox* box = PropID == 1 ? cbx_DrawHeader : PropID == 2 ? cbx_RepeatHeader : cbx_UserSelection;
  h->SetPVBoolean(PropID, box->isChecked());
  EnableControls();
  // Only the user selection asks for a new layout, in line with the positions it enables, whose
  // edits post the same code.
  PropertyChange(PropID == 3 ? PCC_Layout : PCC_Redraw);
}

void TGFRM_LogBoreholeDocumentsHeader::PosChange() {
  TGClass_LogBoreholeDocumentsHeader* h = Header();
  if (InSetup() || !h) return;
  // Both positions are stored on a change of either, each rounded to a whole pixel, and one post
  // covers the pair.
  h->SetPosTop(Rounded(tbx_PosTop));
  h->SetPosBottom(Rounded(tbx_PosBottom));
  PropertyChange(PCC_Layout);
}
