/*
 * Edits which data type and measurement program a report line uses, and its number of significant
 * figures. The data type leads: a new one is stored first, then the program list is emptied and
 * refilled from the stored value. The chooser button does not store anything itself but changes
 * the text of the edit, whose change handler does the storing. Code that fills controls holds a
 * TFrameSetup, and the handlers return early while it is active.
 */
#include "frames/pages/FRM_ReportLaborLineMesProg.h"

#include <cmath>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_DataType = 6420, QX_MesPrograms = 6569, QX_Significant = 5697, QX_DataSource = 3141,
                  QX_DataTypes = 2380;
// Filling the edit and opening the chooser both pass these two values, so the field and the dialog
// work on the same property.
constexpr int kReportImage = 71, kDatTypeProperty = 1;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

TGFRM_ReportLaborLineMesProg::TGFRM_ReportLaborLineMesProg(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AllParamsPlaceHolder = AllParametersPlaceHolder();
  FramePanel = MakeFramePanel(W, 100);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_DataType), Margin, 12);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_MesPrograms), Margin, 40);
  // Both rows start at one x, at least 150. Labels 90 and 120 wide give 120 + 16 = 136, so 150 is
  // used; with a label 160 wide ex becomes 176.
  const int ex = qMax(150, qMax(LB3->width(), LB2->width()) + Margin + 8);
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), ex, 11, 16, 16);
  Edit_DatType = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("Edit_DatType"), ex + 20, 8,
                                                 W - ex - 20 - Margin, 22);
  Edit_DatType->SetButtonGlyph(btglyph_3Dots);
  Cbx_Messprogramm = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("Cbx_Messprogramm"), ex, 36,
                                                     W - ex - Margin, 22);
  cbx_UseSignifikant = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_UseSignifikant"), Margin, 70,
                                                     ex - Margin, 20);
  cbx_UseSignifikant->setText(ResStr(QX_Significant));
  // A long caption may need more than the label column, so the box grows to its size hint and the
  // spin edit moves right with it. With ex 150 and a hint of 180, the spin edit starts at 8 + 180
  // + 8 = 196.
  cbx_UseSignifikant->resize(qMax(ex - Margin, cbx_UseSignifikant->sizeHint().width()), 20);
  tbx_SignifikantAnzahl = FrameControl<TQuarloSpinEdit>(
      FramePanel, QStringLiteral("tbx_SignifikantAnzahl"),
      qMax(ex, cbx_UseSignifikant->x() + cbx_UseSignifikant->width() + 8), 68, 70, 22);
  // These limits also keep the count within the quint8 that tbx_SignifikantAnzahlChange stores.
  tbx_SignifikantAnzahl->SetMinValue(2);
  tbx_SignifikantAnzahl->SetMaxValue(100);
  tbx_SignifikantAnzahl->SetIncrement(1);
  AdjustToFramePanel();
  Edit_DatType->OnButtonClick = [this](QWidget*) { Edit_DatTypeButtonClick(); };
  QuarloConnect(Edit_DatType, &QLineEdit::textChanged, this, [this] { Edit_DatTypeChange(); });
  QuarloConnect(Cbx_Messprogramm, &QComboBox::currentTextChanged, this, [this] { Cbx_MessprogrammChange(); });
  QuarloConnect(cbx_UseSignifikant, &QCheckBox::clicked, this, [this] { cbx_UseSignifikantClick(); });
  QuarloConnect(tbx_SignifikantAnzahl, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_SignifikantAnzahlChange(); });
}

TGClass_ReportLaborLineMesProg* TGFRM_ReportLaborLineMesProg::MesProg() const {
  return QuarloDynCast<TGClass_ReportLaborLineMesProg>(FPropQuarlo);
}

// Takes its own setup guard because Edit_DatTypeChange calls it when none is active. Without it,
// refilling the box would emit currentTextChanged and Cbx_MessprogrammChange would store whatever
// entry happened to be current.
void TGFRM_ReportLaborLineMesProg::FillMesProgList() {
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  FillMesProgramList(Cbx_Messprogramm, m->DatType(), m->MesProgName());
}

void TGFRM_ReportLaborLineMesProg::RefreshLineNames() {
  RefreshClassName();
  TGClass_ReportLaborLineMesProg* m = MesProg();
  // Without a program, or with no line above it, line is null and the parent refresh is skipped.
  if (TG_Quarlo* line = m ? m->GetParentClass(TGClass_ReportLaborLine::StaticClass()) : nullptr)
    line->TreeViewUI_RefreshNodeName();
}

void TGFRM_ReportLaborLineMesProg::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  SetupTableListEntry(m->DatType(), kReportImage, Edit_DatType, Leg1, kDatTypeProperty, {});
  FillMesProgList();
  cbx_UseSignifikant->setChecked(m->UseSignifikant());
  tbx_SignifikantAnzahl->SetValue(m->SignifikantAnzahl());
  // Follows the stored flag; cbx_UseSignifikantClick relies on this line to switch the spin edit
  // on or off.
  tbx_SignifikantAnzahl->setEnabled(m->UseSignifikant());
}

void TGFRM_ReportLaborLineMesProg::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  Edit_DatType->setText(ResStr(QX_DataType));
}

void TGFRM_ReportLaborLineMesProg::Edit_DatTypeButtonClick() {
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (InSetup() || !m) return;
  // Starts as the stored data type and comes back as the chosen one. If the dialog returns false,
  // neither the edit nor the model is touched.
  QString entry = m->DatType();
  if (!ExecuteSelectTableDialog(m, kDatTypeProperty, kReportImage, {}, ResStr(QX_DataSource), ResStr(QX_DataTypes),
                                entry, GetCenterPos()))
    return;
  SetTableListEntry(entry, Edit_DatType, Leg1);
}

void TGFRM_ReportLaborLineMesProg::Edit_DatTypeChange() {
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (InSetup() || !m) return;
  // The edit shows more than the stored key: from a text such as "Water [WAS]" only "WAS" is kept.
  // This must come before FillMesProgList, which reads the data type from the model.
  m->SetDatType(ExtractLastBracketed(Edit_DatType->text(), u'[', u']'));
  {
    const TFrameSetup setup(FInSetup);
    Cbx_Messprogramm->clear();
  }
  FillMesProgList();
  RefreshLineNames();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportLaborLineMesProg::Cbx_MessprogrammChange() {
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (InSetup() || !m) return;
  m->SetMesProgName(ChosenMesProgram(Cbx_Messprogramm->currentText()));
  RefreshLineNames();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportLaborLineMesProg::cbx_UseSignifikantClick() {
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (InSetup() || !m) return;
  m->SetUseSignifikant(cbx_UseSignifikant->isChecked());
  PropertyChange(PCC_Pictures);
  // Reloads the page so that the spin edit follows the new flag. It has to come after
  // SetUseSignifikant, since reloading earlier would put the old check back.
  SetupEdits();
}

void TGFRM_ReportLaborLineMesProg::tbx_SignifikantAnzahlChange() {
  TGClass_ReportLaborLineMesProg* m = MesProg();
  if (InSetup() || !m) return;
  // Fractions are cut before the conversion, so 3.9 becomes 3 and the rounding has nothing left to
  // round up to 4.
  m->SetSignifikantAnzahl(RoundScaled<quint8>(std::trunc(tbx_SignifikantAnzahl->CheckedValue()), 1));
  PropertyChange(PCC_Pictures);
}
