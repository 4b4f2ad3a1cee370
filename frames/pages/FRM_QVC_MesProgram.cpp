/*
 * Offers the data types and the programs of the chosen type, and stores the choice in the
 * configuration object. The type box is filled first, because FillProgramList looks up the
 * programs through the data type held in the configuration, not through the box. An empty program
 * name in the configuration means all parameters, and the placeholder entry at index 0 stands for
 * it on screen. Both handlers write to the configuration first and then post the change.
 */
#include "frames/pages/FRM_QVC_MesProgram.h"

#include <algorithm>

#include "graphics/documents/TG_QVC_Selectors.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_DataType = 6420, QX_MesProgram = 6124, QX_AllParameters = 6367;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 420, Margin = 8, EditX = 150;

// Strict "less than", as std::sort requires. Names that differ only in case count as equal, so
// their order among themselves is not fixed.
bool ByText(const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseInsensitive) < 0; }
}  // namespace

TGFRM_QVC_MesProgram::TGFRM_QVC_MesProgram(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  AllParamsPlaceHolder = u'<' + ResStr(QX_AllParameters) + u'>';
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_DataType), Margin, 10);
  CBx_DatType = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBx_DatType"), EditX, 6, W - EditX - Margin, 22);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_MesProgram), Margin, 38);
  CBx_Mesprog = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBx_Mesprog"), EditX, 34, W - EditX - Margin, 22);
  AdjustToFramePanel();
  // QComboBox::activated fires on a user's choice and not on setCurrentIndex, and it fires even
  // when the same entry is picked again.
  QuarloConnect(CBx_DatType, &QComboBox::activated, this, [this] { CBx_DatTypeChange(); });
  QuarloConnect(CBx_Mesprog, &QComboBox::activated, this, [this] { CBx_MesprogChange(); });
}

TGClass_QVC_MesProgram* TGFRM_QVC_MesProgram::Config() const { return QuarloDynCast<TGClass_QVC_MesProgram>(FPropQuarlo); }

void TGFRM_QVC_MesProgram::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_MesProgram* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  CBx_DatType->clear();
  QStringList types;
  if (TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject())
    for (TGClass_MeasurementDataType* t : ItemsOf<TGClass_MeasurementDataType>(d->GetDataTypes())) types << t->GetDisplayNameUIWithDescriptor();
  std::sort(types.begin(), types.end(), ByText);
  CBx_DatType->addItems(types);
  CBx_DatType->SetSelectedDescriptor(c->DatType());
  // The type is shown even where it can't be changed; the box is enabled only if the setting
  // offers the choice and the frame isn't showing disabled.
  CBx_DatType->setEnabled(c->WithDatTypeSelect && !ShowDisabled());
  FillProgramList();
}

void TGFRM_QVC_MesProgram::FillProgramList() {
  TGClass_QVC_MesProgram* c = Config();
  const TFrameSetup setup(FInSetup);
  CBx_Mesprog->clear();
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  TGClass_MeasurementDataType* t = c && d ? d->DATATYPE_COMPLEX_FindDataType(c->DatType()) : nullptr;
  if (!t) return;
  QStringList names;
  t->MESPROGRAMS_GetList(names);
  std::sort(names.begin(), names.end(), ByText);
  CBx_Mesprog->addItems(names);
  // Inserted after the sort, so the placeholder stays at index 0 whatever the programs are called.
  CBx_Mesprog->insertItem(0, AllParamsPlaceHolder);
  // With the programs b and A the box holds the placeholder, A, b, so a stored "b" selects index
  // 2. A stored name the type doesn't have gives -1, which leaves the box without a selection.
  CBx_Mesprog->setCurrentIndex(c->MesProgram().isEmpty() ? 0 : CBx_Mesprog->findText(c->MesProgram(), Qt::MatchExactly));
}

void TGFRM_QVC_MesProgram::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBx_DatType->clear();
  CBx_DatType->addItem(ResStr(QX_DataType) + QStringLiteral(" 1"));
  CBx_DatType->setCurrentIndex(0);
  CBx_Mesprog->clear();
  CBx_Mesprog->addItem(ResStr(QX_MesProgram) + QStringLiteral(" 1"));
  CBx_Mesprog->setCurrentIndex(0);
}

// A new data type starts with all its parameters.
void TGFRM_QVC_MesProgram::CBx_DatTypeChange() {
  TGClass_QVC_MesProgram* c = Config();
  if (InSetup() || !c) return;
  c->SetDatType(CBx_DatType->SelectedDescriptor());
  // The old program belongs to the former type. It must be emptied before FillProgramList, which
  // reads it back to pick the entry.
  c->SetMesProgram(QString());
  FillProgramList();
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_MesProgram::CBx_MesprogChange() {
  TGClass_QVC_MesProgram* c = Config();
  if (InSetup() || !c) return;
  const QString text = CBx_Mesprog->currentText();
  // The placeholder's text depends on the string resources, so it is turned into the empty name
  // and isn't stored itself.
  c->SetMesProgram(text == AllParamsPlaceHolder ? QString() : text);
  PropertyChange(PCC_Pictures);
}
