/*
 * Shows and edits a sieve analysis: masses above, the grid of sieve residues in the middle,
 * remainder, loss and largest grain below. An edit goes from a control to its handler, which
 * writes it to the analysis, reports it, recalculates and then reads everything back through
 * RefreshFiltersGrid and SetupEdits. The grid works on FTable, a table filled from the analysis'
 * filters, so it has to be refilled after a recalculation. Handlers return while the frame is in
 * setup; code that fills controls therefore holds a TFrameSetup, and calls to other handlers must
 * come after that guard has ended.
 */
#include <QEvent>
#include <QTableView>
#include <cmath>

#include "base/Ext_math.h"
#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_GrainAnalysisFrames.h"
#include "frames/elements/FRM_GrainGrid.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_WetMass = 5313, QX_Gram = 5310, QX_WaterContent = 5314, QX_Percent = 4800, QX_DryWeight = 4801,
                  QX_InitialWeight = 5798, QX_FineFraction = 5799, QX_FilterSets = 4802, QX_Remainder = 4803,
                  QX_Loss = 4804, QX_LargestGrain = 4805, QX_Millimetre = 5303, QX_GridHelp = 5469, QX_Value = 6969,
                  QX_ChangeSet = 5414, QX_Information = 5855, QX_KoehnSmaller = 5373, QX_Error = 2787,
                  QX_LossAbove1 = 5330, QX_Note = 3189, QX_NegativeResidue = 5327;
// Pixel measures shared by the constructor's rows; a new row needs one RowH more in the height of
// its panel, because the grid starts where the top panel ends.
constexpr int W = 440, LabelX = 8, EditX = 200, EditW = 90, RowH = 26;

// The sieve columns of the grid, in the order of the "GRAINFILTER" structure.
const std::vector<int> kFilterColumns = {5, 1, 6, 2, 4, 8};

// Joins two texts into one label, the first followed by a colon: the quantity and then its unit.
QString Caption2(quint16 A, quint16 B) { return ResStrColon(A) + u' ' + ResStr(B); }

// Serves the water content as well as the masses. No minimum is set, so a negative number can
// reach the handlers; the initial weight is raised to 0 there.
TQuarloSpinEdit* MassSpin(QWidget* Parent, const QString& Name, int X, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, EditW, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(2);
  e->SetIncrement(1);
  return e;
}

// For results the user can't type into. These boxes get no event filter, so entering one opens no
// number dialog.
TQuarloEdit* ShowEdit(QWidget* Parent, const QString& Name, int X, int Y, int Width = EditW) {
  auto* e = FrameControl<TQuarloEdit>(Parent, Name, X, Y, Width, 22);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return e;
}

// NaN and infinity give an empty text, so a value that can't be computed leaves its box blank.
// RefreshFiltersGrid also compares these texts to detect a new fine fraction.
QString TwoDecimals(double V) { return std::isfinite(V) ? FormatFloat(QStringLiteral("0.00"), V) : QString(); }
}  // namespace

// FTable is created in the initializer list because PlaceGrainGrid needs it in the body.
// Connections are made last, after the controls and the grid model exist.
TGFRM_GrainFilterAnalysis::TGFRM_GrainFilterAnalysis(QWidget* AOwner)
    : TQ3PropertyFrame(AOwner), FTable(TGClass_Table::CreateFromSystemStructure(QStringLiteral("GRAINFILTER"))) {
  FramePanel = MakeFramePanel(W, 480);
  pan_Top = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Top"), 0, 0, W, 6 * RowH + 14);
  int y = 8;
  lbl_WetWeight = FrameLabel(pan_Top, QStringLiteral("lbl_WetWeight"), Caption2(QX_WetMass, QX_Gram), LabelX, y + 3);
  tbx_WetWeight = MassSpin(pan_Top, QStringLiteral("tbx_WetWeight"), EditX, y);
  y += RowH;
  lbl_WetPercent =
      FrameLabel(pan_Top, QStringLiteral("lbl_WetPercent"), Caption2(QX_WaterContent, QX_Percent), LabelX, y + 3);
  tbx_WetPercent = MassSpin(pan_Top, QStringLiteral("tbx_WetPercent"), EditX, y);
  y += RowH;
  lbl_ProbeWeight =
      FrameLabel(pan_Top, QStringLiteral("lbl_ProbeWeight"), Caption2(QX_DryWeight, QX_Gram), LabelX, y + 3);
  tbx_ProbeWeight = MassSpin(pan_Top, QStringLiteral("tbx_ProbeWeight"), EditX, y);
  y += RowH;
  lbl_NetWeight =
      FrameLabel(pan_Top, QStringLiteral("lbl_NetWeight"), Caption2(QX_InitialWeight, QX_Gram), LabelX, y + 3);
  tbx_NetWeight = MassSpin(pan_Top, QStringLiteral("tbx_NetWeight"), EditX, y);
  tbx_NetWeightPercent = ShowEdit(pan_Top, QStringLiteral("tbx_NetWeightPercent"), EditX + EditW + 8, y, 70);
  lbl_Percent2 = FrameLabel(pan_Top, QStringLiteral("lbl_Percent2"), ResStr(QX_Percent), EditX + EditW + 84, y + 3);
  y += RowH;
  lbl_PortionWeight =
      FrameLabel(pan_Top, QStringLiteral("lbl_PortionWeight"), Caption2(QX_FineFraction, QX_Gram), LabelX, y + 3);
  tbx_PortionWeight = ShowEdit(pan_Top, QStringLiteral("tbx_PortionWeight"), EditX, y);
  tbx_PortionWeightPercent = ShowEdit(pan_Top, QStringLiteral("tbx_PortionWeightPercent"), EditX + EditW + 8, y, 70);
  lbl_Percent = FrameLabel(pan_Top, QStringLiteral("lbl_Percent"), ResStr(QX_Percent), EditX + EditW + 84, y + 3);
  y += RowH;
  lbl_FilterSets = FrameLabel(pan_Top, QStringLiteral("lbl_FilterSets"), ResStrColon(QX_FilterSets), LabelX, y + 3);
  ddl_FilterSets = FrameControl<TQuarloCBDropDownList>(pan_Top, QStringLiteral("ddl_FilterSets"), EditX, y,
                                                      W - EditX - 8, 22);

  // Placed at the top for the moment: its height is needed to compute the grid's, and only then is
  // its final position known.
  pan_Bottom = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Bottom"), 0, 0, W, 4 * RowH + 12);
  y = 6;
  lbl_Remainder =
      FrameLabel(pan_Bottom, QStringLiteral("lbl_Remainder"), Caption2(QX_Remainder, QX_Gram), LabelX, y + 3);
  tbx_Remainder = ShowEdit(pan_Bottom, QStringLiteral("tbx_Remainder"), EditX, y);
  y += RowH;
  lbl_Loss = FrameLabel(pan_Bottom, QStringLiteral("lbl_Loss"), Caption2(QX_Loss, QX_Gram), LabelX, y + 3);
  tbx_Loss = ShowEdit(pan_Bottom, QStringLiteral("tbx_Loss"), EditX, y);
  y += RowH;
  lbl_Loss2 = FrameLabel(pan_Bottom, QStringLiteral("lbl_Loss2"), Caption2(QX_Loss, QX_Percent), LabelX, y + 3);
  tbx_LossPercent = ShowEdit(pan_Bottom, QStringLiteral("tbx_LossPercent"), EditX, y);
  y += RowH;
  lbl_LargestGrain = FrameLabel(pan_Bottom, QStringLiteral("lbl_LargestGrain"),
                                Caption2(QX_LargestGrain, QX_Millimetre), LabelX, y + 3);
  tbx_LargestGrain = ShowEdit(pan_Bottom, QStringLiteral("tbx_LargestGrain"), EditX, y);

  // The grid lies directly below the top panel and reaches down to the bottom panel.
  const int gridH = FramePanel->height() - pan_Top->height() - pan_Bottom->height();
  // With a frame height of 480, a top panel of 6 * 26 + 14 = 170 and a bottom panel of 4 * 26 + 12
  // = 116, the grid gets 194 and the bottom panel moves to 364.
  pan_Grid = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Grid"), 0, pan_Top->height(), W, gridH);
  pan_Bottom->move(0, pan_Grid->y() + gridH);
  // Shares the grid's place and stays hidden until help mode swaps the two.
  pan_Help = FrameControl<TQuarloCaptionPanel>(FramePanel, QStringLiteral("pan_Help"), 0, pan_Top->height(), W, 40);
  lbl_Help = FrameLabel(pan_Help, QStringLiteral("lbl_Help"), QString(), 8, 12);
  pan_Help->hide();

  GridModel = PlaceGrainGrid(this, pan_Grid, FTable.get(), QuarloCxGrid);
  // Runs for a single changed cell and just stores the value; the time stamp the model also passes
  // has no use for sieves.
  GridModel->OnFieldContentChanged = [this](int Row, int Field, double Value, TDateTime) {
    GGrid_OnFieldContentChanged(Row, Field, Value);
  };
  // The recalculation waits until the whole record is posted. It must precede RefreshFiltersGrid,
  // which discards the table rows and reads them again from the filters.
  GridModel->OnRecordPost = [this](int) {
    if (InSetup() || !Analysis()) return;
    Analysis()->RecalcFilterData();
    Edited();
    RefreshFiltersGrid();
  };

  // The configuration's sieve sets.
  if (TGClass_GrainConfiguration* conf = GlobalGrainConfiguration())
    for (TGClass_GrainConfFilterSet* s : ItemsOf<TGClass_GrainConfFilterSet>(conf->FilterSets()))
      ddl_FilterSets->addItem(s->GetUserClassName());
  // Adding the first item to an empty combo box selects it, so the selection is cleared until
  // SetupEdits looks up the stored set.
  ddl_FilterSets->setCurrentIndex(-1);
  AdjustToFramePanel();

  for (TQuarloSpinEdit* e : {tbx_WetWeight, tbx_WetPercent, tbx_ProbeWeight, tbx_NetWeight}) e->installEventFilter(this);
  // Wet mass and water content share a handler, as the dry weight follows from both together.
  QuarloConnect(tbx_WetWeight, &TQuarloSpinEdit::UserChanged, this, [this] { WetWeightChange(); });
  QuarloConnect(tbx_WetPercent, &TQuarloSpinEdit::UserChanged, this, [this] { WetWeightChange(); });
  QuarloConnect(tbx_ProbeWeight, &TQuarloSpinEdit::UserChanged, this, [this] { ProbeWeightChange(tbx_ProbeWeight->Value()); });
  QuarloConnect(tbx_NetWeight, &TQuarloSpinEdit::UserChanged, this, [this] { NetWeightChange(tbx_NetWeight->Value()); });
  // The activated signal comes from a user's choice, not from setCurrentIndex, so restoring the
  // index in code doesn't start the handler again.
  QuarloConnect(ddl_FilterSets, &QComboBox::activated, this, [this] { ddl_FilterSetsChange(); });
}

// FTable is destroyed with the members, before the base class deletes the child widgets. The model
// has to let go of it first, or the grid could still reach a destroyed table.
TGFRM_GrainFilterAnalysis::~TGFRM_GrainFilterAnalysis() { GridModel->SetTable(nullptr); }

// Null while the frame has no sieve analysis to show, which is why the callers test the result
// before they use it.
TGClass_GrainFilterAnalysis* TGFRM_GrainFilterAnalysis::Analysis() const {
  return QuarloDynCast<TGClass_GrainFilterAnalysis>(FPropQuarlo);
}

void TGFRM_GrainFilterAnalysis::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Until a loss can be computed the frame shows the stored one.
  if (TGClass_GrainFilterAnalysis* a = Analysis()) {
    FLoss = a->Loss();
    // Taking the stored fraction as already shown keeps the first refresh from treating it as an
    // edit and passing it to the hydrometer analysis.
    FPortionShown = TwoDecimals(a->PortionWeight());
  }
  FLossPercent = 0;
  FLossPercentShown = false;
  SetupFiltersGrid();
}

// Fills the grid for a newly set analysis. Unlike RefreshFiltersGrid it also sets the table type
// and the edit mode, and leaves the other controls alone.
void TGFRM_GrainFilterAnalysis::SetupFiltersGrid() {
  const TFrameSetup setup(FInSetup);
  FTable->ClearRecords();
  if (TGClass_GrainFilterAnalysis* a = Analysis()) FTable->CollectionClassToTable(a->Filters(), kFilterColumns);
  if (TGClass_TableDescription* d = FTable->TableStructure()->Description()) d->SetTab_Type(39);
  GridModel->SetDataEditMode(ShowEnabled());
  GridModel->DataChanged();
}

// Called at the end of the edit handlers to bring grid and boxes in line with the recalculated
// analysis. The rows are cleared first, since otherwise the filters would be appended to the old
// ones.
void TGFRM_GrainFilterAnalysis::RefreshFiltersGrid() {
  if (InSetup()) return;
  FTable->ClearRecords();
  if (TGClass_GrainFilterAnalysis* a = Analysis()) FTable->CollectionClassToTable(a->Filters(), kFilterColumns);
  GridModel->DataChanged();
  SetupEdits();
  // The fine fraction shown changes only here, after an edit of the weights (filling the frame
  // runs in setup): its change handler runs then.
  if (tbx_PortionWeight->text() != FPortionShown) {
    // The comparison works on the displayed text, so a change from 7.701 to 7.704 counts as none:
    // both show as 7.70.
    FPortionShown = tbx_PortionWeight->text();
    tbx_PortionWeightChange();
  }
}

// Can add an entry to the list as a side effect. After the loop, index equals the number of
// configured sets: with 3 sets and an unknown stored name, the name is added at index 3, and the
// next call finds it there because the count of 4 is above 3.
int TGFRM_GrainFilterAnalysis::FilterSetItemIndex() {
  TGClass_GrainFilterAnalysis* a = Analysis();
  const QString name = a && a->FilterSet() ? a->FilterSet()->FilterSetName() : QString();
  if (name.isEmpty()) return -1;
  int index = 0;
  if (TGClass_GrainConfiguration* conf = GlobalGrainConfiguration())
    for (TGClass_GrainConfFilterSet* s : ItemsOf<TGClass_GrainConfFilterSet>(conf->FilterSets())) {
      if (s->FilterSetName() == name) return index;
      ++index;
    }
  // The extra last entry: added once.
  if (ddl_FilterSets->count() > index && ddl_FilterSets->itemText(ddl_FilterSets->count() - 1) == name)
    return ddl_FilterSets->count() - 1;
  ddl_FilterSets->addItem(name);
  return ddl_FilterSets->count() - 1;
}

// Besides filling the controls, this sorts the filters and writes the computed loss back to the
// analysis. The guard keeps the handlers idle meanwhile.
void TGFRM_GrainFilterAnalysis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GrainFilterAnalysis* a = Analysis();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  tbx_WetPercent->SetValue(a->WetPercent());
  tbx_PortionWeight->setText(TwoDecimals(a->PortionWeight()));
  tbx_WetWeight->SetValue(a->WetWeight());
  tbx_NetWeight->SetValue(a->NetWeight());
  tbx_ProbeWeight->SetValue(a->ProbeWeight());
  // With both wet mass and water content given, the dry weight is derived in WetWeightChange, so
  // it can't be typed or opened in the number dialog.
  tbx_ProbeWeight->SetReadOnly(a->WetWeight() > 0 && a->WetPercent() > 0);
  // The shares of the dry weight only for a dry weight above 0.
  if (a->ProbeWeight() > 0) {
    // The second share is the complement of the first, so that the two add up to 100. A dry weight
    // of 20.7 with a fine fraction of 7.7 gives 37.20 and 62.80.
    const double portion = a->PortionWeight() / a->ProbeWeight() * 100;
    tbx_PortionWeightPercent->setText(TwoDecimals(portion));
    tbx_NetWeightPercent->setText(TwoDecimals(100 - portion));
  } else {
    tbx_PortionWeightPercent->clear();
    tbx_NetWeightPercent->clear();
  }
  if (TGClass_GrainFilters* filters = a->Filters()) filters->SortDown(false);
  tbx_LargestGrain->setText(std::isfinite(a->LargestGrain()) ? FormatFloat(QStringLiteral("0.000"), a->LargestGrain())
                                                             : QString());
  ddl_FilterSets->setCurrentIndex(FilterSetItemIndex());
  tbx_Remainder->setText(TwoDecimals(a->Remainder()));
  // The loss: its share only where the weights give one (never a division by 0).
  if (a->Remainder() == 0) {
    // No residue weighed yet: the full initial weight would otherwise appear as loss. The share is
    // shown as 0.00.
    FLoss = 0;
    FLossPercent = 0;
    FLossPercentShown = true;
  } else if (a->NetWeight() > 0) {
    // The loss is related to the whole sample, fine fraction included: 13 weighed in, 12.9 found
    // on the sieves and 7.7 fine give 0.1 * 100 / 20.7 = 0.48 percent. With residues but no
    // initial weight, neither branch runs and the earlier loss stays.
    FLoss = a->NetWeight() - a->Remainder();
    const double whole = a->NetWeight() + a->PortionWeight();
    FLossPercentShown = whole > 0 && std::isfinite(FLoss * 100 / whole);
    FLossPercent = FLossPercentShown ? FLoss * 100 / whole : 0;
  }
  tbx_Loss->setText(TwoDecimals(FLoss));
  tbx_LossPercent->setText(FLossPercentShown ? TwoDecimals(FLossPercent) : QString());
  // Written only when it differs, so that just showing an unchanged analysis leaves its stored
  // loss untouched. No edit is reported for it.
  if (a->Loss() != FLoss) a->SetLoss(FLoss);
}

// Derives the dry weight from the wet one and hands it on to ProbeWeightChange and
// NetWeightChange. When the initial weight is too large for the dry mass, the entry is refused and
// SetupEdits puts the stored values back into the boxes.
void TGFRM_GrainFilterAnalysis::WetWeightChange() {
  TGClass_GrainFilterAnalysis* a = Analysis();
  if (InSetup() || !a) return;
  const double wet = tbx_WetWeight->Value(), percent = tbx_WetPercent->Value();
  if (percent > 0 && wet > 0 && a->NetWeight() > wet / (a->WetPercent() / 100 + 1)) {
    SetupEdits();
    return;
  }
  a->SetWetWeight(wet);
  Edited();
  if (a->WetWeight() != 0) {
    a->SetWetPercent(percent);
    if (percent > 0 && wet > 0) {
      // The water content is a percentage of the dry mass, hence the division: 23 g wet at 10
      // percent are 23 / 1.1 = 20.91 g dry.
      const double probe = a->WetWeight() / (a->WetPercent() / 100 + 1);
      {
        // The guard covers just the box. It must end before the next call, because
        // ProbeWeightChange returns at once while the frame is in setup.
        const TFrameSetup setup(FInSetup);
        tbx_ProbeWeight->SetValue(probe);
      }
      ProbeWeightChange(probe);
      // The initial weight stays as it is, but the fine fraction has to be worked out again from
      // the new dry weight.
      NetWeightChange(a->NetWeight());
    } else {
      SetupEdits();
    }
    return;
  }
  // A wet mass of 0 clears the sample: the water content and the other masses go to 0 too, and the
  // sieve results are recalculated from that.
  a->SetWetPercent(0);
  a->SetNetWeight(0);
  a->SetProbeWeight(0);
  a->SetPortionWeight(0);
  a->RecalcFilterData();
  RefreshFiltersGrid();
}

// Accepts a dry weight that is at least the initial weight; a smaller one is refused and the
// stored value returns to the box. A negative initial weight is first set to 0, so that it can't
// distort this comparison.
void TGFRM_GrainFilterAnalysis::ProbeWeightChange(double AValue) {
  TGClass_GrainFilterAnalysis* a = Analysis();
  if (InSetup() || !a) return;
  if (tbx_NetWeight->Value() < 0) {
    {
      const TFrameSetup setup(FInSetup);
      tbx_NetWeight->SetValue(0);
    }
    NetWeightChange(0);
  }
  if (a->NetWeight() > AValue) {
    SetupEdits();
    return;
  }
  a->SetProbeWeight(AValue);
  // What was not put on the sieves is the fine fraction: 20.7 - 13 = 7.7.
  if (a->ProbeWeight() >= a->NetWeight()) a->SetPortionWeight(a->ProbeWeight() - a->NetWeight());
  Edited();
  a->RecalcFilterData();
  RefreshFiltersGrid();
}

// The initial weight is part of the dry weight, so a larger one is refused and a negative one
// counts as 0.
void TGFRM_GrainFilterAnalysis::NetWeightChange(double AValue) {
  TGClass_GrainFilterAnalysis* a = Analysis();
  if (InSetup() || !a) return;
  const double net = AValue < 0 ? 0 : AValue;
  if (net > a->ProbeWeight()) {
    SetupEdits();
    return;
  }
  // A dry weight of NaN gets past the test above, since any greater-than comparison with NaN is
  // false; this comparison then decides whether the weight is stored.
  if (CompareFloatNaN(a->ProbeWeight(), net) >= 0) {
    a->SetNetWeight(net);
    TGClass_GrainFilters* filters = a->Filters();
    // When the whole sample was sieved the difference would be 0, so the fine fraction is the
    // remainder of the last filter in the list instead.
    if (a->NetWeight() == a->ProbeWeight() && filters && filters->Count() > 0)
      a->SetPortionWeight(filters->Filter(filters->Count() - 1)->Remainder());
    else
      a->SetPortionWeight(a->ProbeWeight() - a->NetWeight());
    Edited();
  }
  a->RecalcFilterData();
  SetupEdits();
  RefreshFiltersGrid();
}

// Passes the dry weight to the hydrometer analysis of a combined analysis if that one is set to
// use the same sample.
void TGFRM_GrainFilterAnalysis::tbx_PortionWeightChange() {
  TGClass_GrainFilterAnalysis* a = Analysis();
  if (InSetup() || !a) return;
  TGClass_GrainMain* main = a->OwnerMain();
  TGClass_GrainAlluviumAnalysis* h = main ? main->AlluviumAnalysis() : nullptr;
  if (!main || main->AnalysisType() != an_Combined || !h || h->SingleProbe() != 1) return;
  h->SetMd(a->ProbeWeight());
  const double rho = h->GrainDensity();
  // The share left after subtracting displaced water of density 1: 20 g at a grain density of 2.5
  // give 20 * 1.5 / 2.5 = 12 g. A density of 0 gives 0 instead of a division by 0.
  h->SetMu(rho == 0 ? 0 : h->Md() * (rho - 1) / rho);
  h->ReCalc();
  Edited();
}

void TGFRM_GrainFilterAnalysis::ddl_FilterSetsChange() {
  TGClass_GrainFilterAnalysis* a = Analysis();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (InSetup() || !a || !conf || !a->FilterSet()) return;
  const int index = ddl_FilterSets->currentIndex();
  // The extra entry of a stored set the configuration lacks has no set: it changes nothing.
  auto* chosen = QuarloDynCast<TGClass_GrainConfFilterSet>(conf->FilterSets()->CollectionItemClass(index));
  if (index < 0 || !chosen || ddl_FilterSets->currentText() == a->FilterSet()->FilterSetName()) return;
  // The question comes up only if a named set would be replaced. Anything but OK puts the list
  // back on the stored set.
  if (!a->FilterSet()->FilterSetName().isEmpty() &&
      AskMessageRes(QX_ChangeSet, QX_Information, MsgDlgButtons({mbOK, mbCancel}), mbCancel, mtConfirmation) != mrOk) {
    const TFrameSetup setup(FInSetup);
    ddl_FilterSets->setCurrentIndex(FilterSetItemIndex());
    return;
  }
  // A set whose smallest sieve is finer than the coarsest sieve of the Koehn analysis is refused.
  TGClass_GrainMain* main = a->OwnerMain();
  // The comparison applies only while the Koehn analysis is in use; otherwise koehn is null and
  // any configured set is accepted.
  TGClass_GrainFilters* koehn = main && main->Koehn() == 1 && main->KoehnAnalysis() ? main->KoehnAnalysis()->Filters()
                                                                                   : nullptr;
  QList<double> diameters;
  if (chosen->Filters())
    for (TGClass_GrainConfFilter* f : ItemsOf<TGClass_GrainConfFilter>(chosen->Filters())) diameters << f->FilterDiameter();
  // Largest first, so last() is the finest sieve. With a first Koehn sieve of 0.063, a set that
  // goes down to 0.02 is refused, while one that ends at 0.063 passes.
  std::sort(diameters.begin(), diameters.end(), std::greater<double>());
  if (koehn && koehn->Count() > 0 && !diameters.isEmpty() &&
      CompareFloatNaN(diameters.last(), koehn->Filter(0)->Diameter()) < 0) {
    ShowMessageResAt(QX_KoehnSmaller, QX_Error, mtError, GetCenterPos());
    const TFrameSetup setup(FInSetup);
    // Looks the stored set up among the configured ones without adding an entry; a name not found
    // there leaves the list without a selection.
    int stored = -1, i = 0;
    for (TGClass_GrainConfFilterSet* s : ItemsOf<TGClass_GrainConfFilterSet>(conf->FilterSets())) {
      if (s->FilterSetName() == a->FilterSet()->FilterSetName()) stored = i;
      ++i;
    }
    ddl_FilterSets->setCurrentIndex(stored);
    return;
  }
  a->FilterSet()->TakeOver(*chosen);
  // The extra last entry goes.
  const int configured = conf->FilterSets()->Count();
  while (ddl_FilterSets->count() > configured) ddl_FilterSets->removeItem(ddl_FilterSets->count() - 1);
  Edited();
  RefreshFiltersGrid();
  GridModel->SetDataEditMode(true);
  SetupEdits();
}

// Row is also the index into the filters, so table and filters must have the same order. The edit
// is stored here; sums and results follow when the record is posted.
void TGFRM_GrainFilterAnalysis::GGrid_OnFieldContentChanged(int Row, int Field, double Value) {
  TGClass_GrainFilterAnalysis* a = Analysis();
  TGClass_GrainFilters* filters = a ? a->Filters() : nullptr;
  if (InSetup() || !filters || Row < 0 || Row >= filters->Count()) return;
  TGClass_GrainFilter* f = filters->Filter(Row);
  if (Field == 2) {
    f->SetRemainderSum(Value);
    // A running sum was entered, so the single residue is its difference to the row above: 7.5
    // after 5.0 gives 2.5. The first row has none above it and takes the value itself.
    f->SetRemainder(Row == 0 ? Value : Value - filters->Filter(Row - 1)->RemainderSum());
  } else if (Field == 1) {
    f->SetRemainder(Value);
  } else {
    return;
  }
  Edited();
}

// A loss above 1 percent must be confirmed, and a negative loss, meaning more residue than was
// weighed in, is rejected. Both messages appear whatever ShowErrorMessage says. Grid editing ends
// only once the class check has passed too.
bool TGFRM_GrainFilterAnalysis::FrameIsValid(bool ShowErrorMessage) {
  if (FLossPercentShown && FLossPercent > 1 &&
      AskMessageRes(QX_LossAbove1, QX_Note, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return false;
  if (FLoss < 0) {
    ShowMessageRes(QX_NegativeResidue, 0, mtWarning);
    return false;
  }
  const bool valid = CheckClassValid(ShowErrorMessage);
  if (valid) GridModel->SetDataEditMode(false);
  return valid;
}

void TGFRM_GrainFilterAnalysis::EditSpins(TQuarloSpinEdit* Sender) {
  if (InSetup() || !Sender || Sender->ReadOnly()) return;
  double value = Sender->Value();
  if (ExecuteNumberDialogAtControl(value, ResStr(QX_Value), Sender)) {
    Sender->SetValue(value);
    // The signal is sent by hand so that a number from the dialog takes the same path as one
    // entered in the box.
    emit Sender->UserChanged();
  }
  // Takes the focus off the box, so that the next click into it is a new focus entry and opens the
  // dialog again.
  FramePanel->setFocus();
}

// The dialog is put off until the focus event has been handled, since opening it inside that event
// would change the focus again halfway through. The event itself goes on to the base class.
bool TGFRM_GrainFilterAnalysis::eventFilter(QObject* Watched, QEvent* Event) {
  if (auto* spin = qobject_cast<TQuarloSpinEdit*>(Watched); spin && UserFocusIn(Event))
    AfterEvent(spin, [this, spin] { EditSpins(spin); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Turns the frame into a picture for the help: a text panel replaces the grid and example masses
// fill the boxes. The guard keeps these numbers from reaching an analysis. The height shrinks to
// 170 + 40 + 116 = 326.
void TGFRM_GrainFilterAnalysis::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  pan_Grid->hide();
  pan_Help->move(0, pan_Top->height());
  pan_Help->show();
  pan_Bottom->move(0, pan_Help->y() + pan_Help->height());
  lbl_Help->setText(ResStr(QX_GridHelp));
  lbl_Help->adjustSize();
  FramePanel->resize(FramePanel->width(), pan_Top->height() + pan_Help->height() + pan_Bottom->height());
  AdjustToFramePanel();
  ddl_FilterSets->setCurrentIndex(ddl_FilterSets->count() - 1);
  tbx_WetWeight->SetValue(23);
  tbx_WetPercent->SetValue(10);
  tbx_ProbeWeight->SetValue(20.7);
  tbx_NetWeight->SetValue(13);
  tbx_PortionWeight->setText(TwoDecimals(7.7));
  tbx_NetWeightPercent->setText(TwoDecimals(62.8));
  tbx_PortionWeightPercent->setText(TwoDecimals(37.2));
}
