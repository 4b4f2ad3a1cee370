/*
 * Edits one mini layout object. SetupEdits copies the object's values into the controls, and the
 * handlers write user changes straight back and then post a PropertyChange code. A handler that
 * clears the overlay cache posts PCC_Rebuild; changes that can reuse the existing images post
 * PCC_Redraw. The two sliders store their value at once but leave the costly image work to a
 * single-shot timer. Handlers return early while InSetup() holds or when MiniLayout() finds no
 * object, so filling the controls from code changes nothing in the object.
 */
#include "frames/pages/FRM_EGIS_MiniLayout.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <cmath>

#include "base/Quarlo.IOUtils.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "graphics/primitives/TG_Line.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Active = 4357, QX_Layout = 3032, QX_Alignment = 1168, QX_Overlap = 10213,
                  QX_Transparency = 4916, QX_RemoveWhite = 10220, QX_DrawFrame = 1477, QX_LayoutFilter = 1407;
// PCC_Rebuild goes with ClearOverlayCache(), for settings that alter the overlays themselves.
// Corner, colour and transparency changes get by with PCC_Redraw.
constexpr quint16 PCC_Redraw = 307, PCC_Rebuild = 311;
constexpr int W = 320, Margin = 8;
// Indexed by corner number 0 to 8, like kCornerNames and PlacementButtons, so the three must keep
// the same order. The image numbers do not run in sequence and cannot be computed from the index.
const qint32 kCornerImages[9] = {408, 409, 410, 414, 527, 416, 411, 412, 413};
const char* const kCornerNames[9] = {"Btn_TopLeft",    "Btn_TopCenter",    "Btn_TopRight",
                                     "Btn_CenterLeft", "Btn_CenterCenter", "Btn_CenterRight",
                                     "Btn_BottomLeft", "Btn_BottomCenter", "Btn_BottomRight"};

// A track bar that shows its position in a tool tip above the handle while it is dragged
// (and as its tool tip when the mouse rests on it).
QSlider* TrackBar(QWidget* Parent, const char* Name, int Y, int Max) {
  auto* t = FrameControl<QSlider>(Parent, QLatin1String(Name), Margin, Y, W - 4 * Margin, 22);
  t->setOrientation(Qt::Horizontal);
  t->setRange(0, Max);
  t->setTickPosition(QSlider::NoTicks);
  // valueChanged fires only on a real change, so the tool tip needs its first text here; a slider
  // that stays at its initial value would otherwise have none.
  t->setToolTip(QString::number(t->value()));
  // This connection does not look at InSetup(), so the tool tip also follows values that
  // SetupEdits or the help mode sets from code.
  QuarloConnect(t, &QSlider::valueChanged, t, [t](int AValue) { t->setToolTip(QString::number(AValue)); });
  QuarloConnect(t, &QSlider::sliderMoved, t, [t](int AValue) {
    // The style is asked where the handle lies for AValue. Both slider fields of the option are
    // filled with the new value, so the rectangle belongs to the position being dragged to,
    // whatever value the slider itself holds at that moment.
    QStyleOptionSlider option;
    option.initFrom(t);
    option.orientation = t->orientation();
    option.minimum = t->minimum();
    option.maximum = t->maximum();
    option.sliderPosition = AValue;
    option.sliderValue = AValue;
    const QRect handle = t->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, t);
    // The anchor is the middle of the handle's top edge, turned into screen coordinates because
    // showText expects global ones.
    QToolTip::showText(t->mapToGlobal(QPoint(handle.center().x(), handle.top())), QString::number(AValue), t);
  });
  return t;
}
}  // namespace

TGFRM_EGIS_MiniLayout::TGFRM_EGIS_MiniLayout(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(W, 380);
  CB_Active = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB_Active"), Margin, 6, W - 2 * Margin, 22);
  CB_Active->setText(ResStr(QX_Active));
  LB_LayoutFile = FrameLabel(FramePanel, QStringLiteral("LB_LayoutFile"), ResStrColon(QX_Layout), Margin, 34);
  BtnEdit_LayoutFile = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("BtnEdit_LayoutFile"), Margin, 52,
                                                       W - 2 * Margin, 22);
  BtnEdit_LayoutFile->SetButtonGlyph(btglyph_3Dots);
  BtnEdit_LayoutFile->OnButtonClick = [this](QWidget*) { BtnEdit_LayoutFileButtonClick(); };

  Group_Align = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group_Align"), Margin, 82, W - 2 * Margin, 104);
  LB_Align = FrameLabel(Group_Align, QStringLiteral("LB_Align"), ResStr(QX_Alignment), 8, 8);
  for (int i = 0; i < 9; ++i) {
    // Row by row from the top left: button 5 gets row 1, column 2 and so sits at x = 120 + 60 =
    // 180, y = 8 + 30 = 38.
    const int row = i / 3, column = i % 3;
    auto* b = FrameControl<TQuarloButton>(Group_Align, QLatin1String(kCornerNames[i]), 120 + column * 30, 8 + row * 30,
                                          28, 28);
    b->SetQuarloImage(kCornerImages[i]);
    PlacementButtons[i] = b;
    QuarloConnect(b, &QAbstractButton::clicked, this, [this, i] { SB_PlacementClick(i); });
  }

  Group2 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group2"), Margin, 192, W - 2 * Margin, 120);
  LB_Overlapping = FrameLabel(Group2, QStringLiteral("LB_Overlapping"), ResStr(QX_Overlap), 8, 6);
  // The range ends at 100 here and at 255 for transparency, so both values fit the quint8 they are
  // cast to in the handlers below.
  TrackBar_Overlapping = TrackBar(Group2, "TrackBar_Overlapping", 24, 100);
  LB_Transparacy = FrameLabel(Group2, QStringLiteral("LB_Transparacy"), ResStr(QX_Transparency), 8, 50);
  TrackBar_Transparacy = TrackBar(Group2, "TrackBar_Transparacy", 68, 255);
  Check_RemoveWhite = FrameControl<TQuarloCheckBox>(Group2, QStringLiteral("Check_RemoveWhite"), 8, 94, W - 40, 22);
  Check_RemoveWhite->setText(ResStr(QX_RemoveWhite));

  Group3 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group3"), Margin, 318, W - 2 * Margin, 56);
  Check_DrawBorder = FrameControl<TQuarloCheckBox>(Group3, QStringLiteral("Check_DrawBorder"), 8, 6, W - 40, 22);
  Check_DrawBorder->setText(ResStr(QX_DrawFrame));
  ColorBox = FrameControl<TQuarloGDIComboBox>(Group3, QStringLiteral("ColorBox"), 8, 30, 200, 22);
  ColorBox->SetGDIStyle(sbsColor);
  ColorBox->SetCustomColorStyle(true);
  EdWidthPixel = FrameControl<TQuarloSpinEdit>(Group3, QStringLiteral("EdWidthPixel"), 216, 30, 60, 22);
  EdWidthPixel->SetSpinValueType(vtInteger);
  // The user sees widths from 1 to 50, while the outline stores one less, 0 to 49. SetupEdits adds
  // the 1 and EdWidthPixelChange takes it off again; both must change together.
  EdWidthPixel->SetMinValue(1);
  EdWidthPixel->SetMaxValue(50);
  EdWidthPixel->SetIncrement(1);
  EdWidthPixel->setMaxLength(2);

  // Being single-shot, each timer fires once after the last start(). Overlap waits a full second
  // because its timeout discards the overlay cache; transparency waits 250 ms and only refreshes
  // the alpha images.
  Timer_RefreshOverlapping.setSingleShot(true);
  Timer_RefreshOverlapping.setInterval(1000);
  Timer_RefreshTransparacy.setSingleShot(true);
  Timer_RefreshTransparacy.setInterval(250);

  // clicked comes from the user's action and not from setChecked(), unlike the textChanged and
  // valueChanged signals used for the file name and the sliders.
  QuarloConnect(CB_Active, &QAbstractButton::clicked, this, [this] {
    TGClass_EGIS_MiniLayout* m = MiniLayout();
    if (InSetup() || !m) return;
    m->SetActive(CB_Active->isChecked());
    m->ClearOverlayCache();
    PropertyChange(PCC_Rebuild);
  });
  QuarloConnect(BtnEdit_LayoutFile, &QLineEdit::textChanged, this, [this] { BtnEdit_LayoutFileChange(); });
  QuarloConnect(TrackBar_Overlapping, &QSlider::valueChanged, this, [this](int v) {
    TGClass_EGIS_MiniLayout* m = MiniLayout();
    // A value equal to the stored one neither writes nor starts the timer, so no rebuild follows a
    // slider that reports what the object already has.
    if (InSetup() || !m || v == m->OverlapValue()) return;
    m->SetOverlapValue(quint8(v));
    Timer_RefreshOverlapping.start();  // each movement starts the wait again
  });
  QuarloConnect(&Timer_RefreshOverlapping, &QTimer::timeout, this, [this] { Timer_RefreshOverlappingTimer(); });
  QuarloConnect(TrackBar_Transparacy, &QSlider::valueChanged, this, [this](int v) {
    TGClass_EGIS_MiniLayout* m = MiniLayout();
    if (InSetup() || !m || v == m->Alpha()) return;
    // The object has the new alpha immediately; its images catch up when the timer fires.
    m->SetAlpha(quint8(v));
    Timer_RefreshTransparacy.start();
  });
  QuarloConnect(&Timer_RefreshTransparacy, &QTimer::timeout, this, [this] { Timer_RefreshTransparacyTimer(); });
  QuarloConnect(Check_RemoveWhite, &QAbstractButton::clicked, this, [this] {
    TGClass_EGIS_MiniLayout* m = MiniLayout();
    if (InSetup() || !m) return;
    m->SetRemoveWhite(Check_RemoveWhite->isChecked());
    m->ClearOverlayCache();
    UpdateEnabling();
    PropertyChange(PCC_Rebuild);
  });
  QuarloConnect(Check_DrawBorder, &QAbstractButton::clicked, this, [this] { Check_DrawBorderClick(); });
  QuarloConnect(ColorBox, &TQuarloGDIComboBox::UserChanged, this, [this] {
    TGClass_EGIS_MiniLayout* m = MiniLayout();
    if (InSetup() || !m || !m->GetOutLine()) return;
    m->GetOutLine()->SetColor(qint32(ColorBox->GDIColor()));
    m->PostProcessAllImages();
    PropertyChange(PCC_Redraw);
  });
  QuarloConnect(EdWidthPixel, &TQuarloSpinEdit::UserChanged, this, [this] { EdWidthPixelChange(); });
}

// FPropQuarlo is the object the frame currently shows. The cast is made anew on every call instead
// of keeping a pointer, and callers test the result for null before using it.
TGClass_EGIS_MiniLayout* TGFRM_EGIS_MiniLayout::MiniLayout() const {
  return QuarloDynCast<TGClass_EGIS_MiniLayout>(FPropQuarlo);
}

void TGFRM_EGIS_MiniLayout::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MiniLayout* m = MiniLayout();
  if (!m) return;
  // setText and setValue raise their change signals even when called from code. The guard lives
  // until the end of the method and makes InSetup() true, so the handlers ignore those signals.
  const TFrameSetup setup(FInSetup);
  CB_Active->setChecked(m->Active());
  BtnEdit_LayoutFile->setText(m->FileName());
  BtnEdit_LayoutFile->setToolTip(m->FileNameHint());
  TrackBar_Transparacy->setValue(m->Alpha());
  TrackBar_Overlapping->setValue(m->OverlapValue());
  Check_RemoveWhite->setChecked(m->RemoveWhite());
  Check_DrawBorder->setChecked(m->DrawOutLine());
  // The outline object may be absent; colour and width then keep whatever they showed before. A
  // stored width of 0 appears as 1, a stored 4 as 5.
  if (TGClass_Line* line = m->GetOutLine()) {
    ColorBox->SetGDIColor(TColorRef(line->Color()));
    EdWidthPixel->SetIntValue(line->Width() + 1);
  }
  UpdateEnabling();
}

void TGFRM_EGIS_MiniLayout::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  BtnEdit_LayoutFile->setText(QStringLiteral("D:\\Projects\\Quarlo\\Layouts\\piperchart.qlo"));
  CB_Active->setChecked(true);
  // The sample marks the top left corner directly, because UpdateEnabling takes the corner from an
  // object and does nothing without one.
  for (int i = 0; i < 9; ++i) PlacementButtons[i]->setDefault(i == 0);
  TrackBar_Transparacy->setValue(200);
  TrackBar_Overlapping->setValue(25);
}

void TGFRM_EGIS_MiniLayout::Timer_RefreshOverlappingTimer() {
  Timer_RefreshOverlapping.stop();
  if (TGClass_EGIS_MiniLayout* m = MiniLayout()) m->ClearOverlayCache();
  PropertyChange(PCC_Rebuild);
}

void TGFRM_EGIS_MiniLayout::Timer_RefreshTransparacyTimer() {
  Timer_RefreshTransparacy.stop();
  // Alpha affects only the finished images, so the overlay cache stays and a redraw is enough.
  if (TGClass_EGIS_MiniLayout* m = MiniLayout()) m->RefreshAllAlphaImages();
  PropertyChange(PCC_Redraw);
}

void TGFRM_EGIS_MiniLayout::UpdateEnabling() {
  TGClass_EGIS_MiniLayout* m = MiniLayout();
  if (!m) return;
  // The default state serves as the mark of the chosen corner. Setting it on all nine buttons
  // clears the old mark in the same pass; the button index is the numeric value of
  // TPlacementCorner.
  for (int i = 0; i < 9; ++i) PlacementButtons[i]->setDefault(i == int(m->GetPlacementCorner()));
  ColorBox->setEnabled(m->DrawOutLine());
  EdWidthPixel->setEnabled(m->DrawOutLine());
}

// A name that differs only in letter case is the same file: nothing stored.
void TGFRM_EGIS_MiniLayout::BtnEdit_LayoutFileChange() {
  TGClass_EGIS_MiniLayout* m = MiniLayout();
  if (InSetup() || !m) return;
  const QString text = BtnEdit_LayoutFile->text();
  if (text.compare(m->FileName(), Qt::CaseInsensitive) == 0) return;
  m->SetPVPathString(1, text);
  // The hint is read from the object, so this has to come after the new path is stored.
  BtnEdit_LayoutFile->setToolTip(m->FileNameHint());
  RefreshClassName();
  m->ClearOverlayCache();
  PropertyChange(PCC_Rebuild);
}

void TGFRM_EGIS_MiniLayout::BtnEdit_LayoutFileButtonClick() {
  if (InSetup() || !MiniLayout()) return;
  QString file = BtnEdit_LayoutFile->text();
  // Setting the text raises textChanged, and BtnEdit_LayoutFileChange does the storing and
  // posting. When the dialog returns false the edit, and with it the object, stays as it was.
  if (OpenFileDialog(ResStr(QX_LayoutFilter), file, QString())) BtnEdit_LayoutFile->setText(file);
}

void TGFRM_EGIS_MiniLayout::SB_PlacementClick(int Corner) {
  TGClass_EGIS_MiniLayout* m = MiniLayout();
  if (InSetup() || !m) return;
  m->SetPlacementCorner(TPlacementCorner(Corner));
  UpdateEnabling();
  PropertyChange(PCC_Redraw);
}

void TGFRM_EGIS_MiniLayout::Check_DrawBorderClick() {
  TGClass_EGIS_MiniLayout* m = MiniLayout();
  if (InSetup() || !m) return;
  m->SetDrawOutLine(Check_DrawBorder->isChecked());
  if (!m->DrawOutLine()) {
    m->ClearOverlayCache();
    PropertyChange(PCC_Rebuild);
  } else {
    m->PostProcessAllImages();
    PropertyChange(PCC_Redraw);
  }
  // UpdateEnabling reads DrawOutLine() from the object and not from the check box, so it must run
  // after SetDrawOutLine.
  UpdateEnabling();
  PropertyChange(PCC_Rebuild);
}

// A thinner outline cannot be drawn over the old one: the images are made again.
void TGFRM_EGIS_MiniLayout::EdWidthPixelChange() {
  TGClass_EGIS_MiniLayout* m = MiniLayout();
  if (InSetup() || !m || !m->GetOutLine()) return;
  // The old width has to be read before SetWidth overwrites it, since the comparison below decides
  // between the two ways of refreshing.
  const quint8 old = m->GetOutLine()->Width();
  // Going from 5 to 3 in the edit stores 2 over 4 and rebuilds; going from 3 to 5 stores 4 over 2
  // and only post-processes the images. The lower limit of 1 matters: 0 would become -1 and wrap
  // to 255 in the quint8.
  const quint8 width = quint8(std::lround(EdWidthPixel->CheckedValue()) - 1);
  m->GetOutLine()->SetWidth(width);
  if (width < old) {
    m->ClearOverlayCache();
    PropertyChange(PCC_Rebuild);
  } else {
    m->PostProcessAllImages();
    PropertyChange(PCC_Redraw);
  }
}
