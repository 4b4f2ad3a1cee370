/*
 * Offers a compare-list group and a list as two combo boxes and stores the two chosen names in the
 * configuration object behind the frame. SetupEdits carries the stored names into the boxes, and
 * the two change handlers carry the user's choice back and post the change. currentTextChanged
 * also fires when code alters a box, so the code that fills or presets the boxes holds a
 * TFrameSetup, and the handlers return while InSetup() is true. The lists depend on the group, so
 * the group is stored and the list box refilled before a list name is taken.
 */
#include "frames/pages/FRM_QVC_ListComparison.h"

#include "graphics/documents/TG_QVC_Selectors.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CompList.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_ListGroup = 6955, QX_List = 6954;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 360, Margin = 8, EditX = 150;
}  // namespace

TGFRM_QVC_ListComparison::TGFRM_QVC_ListComparison(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_ListGroup), Margin, 10);
  CBx_GroupList = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBx_GroupList"), EditX, 6, W - EditX - Margin, 22);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_List), Margin, 38);
  CBx_List = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBx_List"), EditX, 34, W - EditX - Margin, 22);
  AdjustToFramePanel();
  QuarloConnect(CBx_GroupList, &QComboBox::currentTextChanged, this, [this] { CBx_GroupListChange(); });
  QuarloConnect(CBx_List, &QComboBox::currentTextChanged, this, [this] { CBx_ListChange(); });
}

TGClass_QVC_ListComparison* TGFRM_QVC_ListComparison::Config() const {
  return QuarloDynCast<TGClass_QVC_ListComparison>(FPropQuarlo);
}

void TGFRM_QVC_ListComparison::FillGroupList() {
  TGClass_QVC_ListComparison* c = Config();
  const TFrameSetup setup(FInSetup);
  CBx_GroupList->clear();
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  // With no configuration, description or matching data type, t is nullptr and the box stays
  // empty, because it was cleared above.
  TGClass_MeasurementDataType* t = c && d ? d->DATATYPE_COMPLEX_FindDataType(c->DataType) : nullptr;
  if (!t || !t->GetCompareLists()) return;
  for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(t->GetCompareLists())) CBx_GroupList->addItem(g->GroupName());
}

void TGFRM_QVC_ListComparison::FillListNames(const QString& ADataType, const QString& AGroup) {
  const TFrameSetup setup(FInSetup);
  CBx_List->clear();
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  // An unknown group leaves the list box empty, which CBx_GroupListChange turns into an empty list
  // name.
  if (TGClass_CompListGroup* g = d ? d->COMPLIST_FindGroup(ADataType, AGroup) : nullptr) {
    QStringList names;
    g->COMPLIST_GetListNames(names);
    CBx_List->addItems(names);
  }
}

void TGFRM_QVC_ListComparison::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_ListComparison* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  FillGroupList();
  FillListNames(c->DataType, c->ListGroup());
  // The stored names are set after both fills, since the clear() in each fill would wipe them.
  CBx_GroupList->setCurrentText(c->ListGroup());
  CBx_List->setCurrentText(c->Listname());
}

void TGFRM_QVC_ListComparison::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBx_GroupList->setCurrentText(ResStr(QX_ListGroup) + QStringLiteral(" 1"));
  CBx_List->setCurrentText(ResStr(QX_List) + QStringLiteral(" 1"));
}

void TGFRM_QVC_ListComparison::CBx_GroupListChange() {
  TGClass_QVC_ListComparison* c = Config();
  if (InSetup() || !c) return;
  c->SetListGroup(CBx_GroupList->currentText());
  FillListNames(c->DataType, c->ListGroup());
  {
    // The guard keeps this preselection from running CBx_ListChange, which would store the name
    // and post a change of its own. For a group with the lists A and B, A is stored below and 203
    // is posted once.
    const TFrameSetup setup(FInSetup);
    if (CBx_List->count() > 0) CBx_List->setCurrentIndex(0);
    else CBx_List->setCurrentText(QString());
  }
  c->SetListname(CBx_List->currentText());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_ListComparison::CBx_ListChange() {
  TGClass_QVC_ListComparison* c = Config();
  if (InSetup() || !c) return;
  c->SetListname(CBx_List->currentText());
  PropertyChange(PCC_Pictures);
}
