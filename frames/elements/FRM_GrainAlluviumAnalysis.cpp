/*
 * Edits one hydrometer analysis in a property frame: device and dispersing agent, sample masses,
 * start time and the table of readings. User input reaches the analysis object through the change
 * handlers, which write the value, mark the frame as edited, call ReCalc and then refill the
 * readings grid. The grid works on FTable, a table copy of the readings, so a change in the object
 * shows there after RefreshReadingsGrid. FInSetup is the shared guard: while a TFrameSetup is in
 * scope, handlers return at once, so filling controls does not write back. Mass input goes through
 * CalcMass, which checks the entries before it stores them.
 */
#include <QDateTimeEdit>
#include <QEvent>
#include <QPalette>
#include <QTableView>
#include <cmath>
#include <optional>

#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_GrainAnalysisFrames.h"
#include "frames/elements/FRM_GrainGrid.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DateTime.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
// Numbers of the texts shown in this frame; they are passed to ResStr, ResStrColon and
// ShowMessageRes.
constexpr quint16 QX_Hydrometer = 5780, QX_Flocculant = 5797, QX_SingleSample = 5403, QX_DifferentSamples = 5464,
                  QX_DryMassWeight = 4813, QX_ByDrying = 4815, QX_UnderWater = 4814, QX_WetMass = 5313,
                  QX_DrySampleContainer = 4818, QX_Gram = 5310, QX_Container = 4808, QX_SampleWaterContainer = 4820,
                  QX_ContainerWater = 4821, QX_WithContainer = 5673, QX_DryFraction = 5429,
                  QX_HydrometerFraction = 5428, QX_WaterContent = 5314, QX_Percent = 4800, QX_DrySample = 4816,
                  QX_SampleUnderWater = 4819, QX_GrainDensity = 4817, QX_GramPerCm3 = 5376, QX_StartTime = 5329,
                  QX_AlignLast = 5387, QX_AlignDin = 5386, QX_GridHelp = 5469, QX_Value = 6969,
                  QX_ReadingBeyond = 8348, QX_InputControl = 1635;
// Pixel layout shared by the whole frame. Rows advance by RowH, labels sit 3 below their row's
// top, and the edit column runs from 300 to 390 inside the width of 440.
constexpr int W = 440, LabelX = 8, EditX = 300, EditW = 90, RowH = 26;
// Five minutes of a day, counted in whole milliseconds.
constexpr double FiveMinutesMs = 5 * 60 * 1000.0;

// Builds a label from several resource texts with one space between them, usually a term followed
// by its unit. No colon is added, unlike with ResStrColon.
QString Joined(std::initializer_list<quint16> Numbers) {
  QStringList parts;
  for (quint16 n : Numbers) parts << ResStr(n);
  return parts.join(u' ');
}

// Makes a mass entry with two decimals in the common edit column; Y is relative to Parent, so
// fields in the stacked mass panels count from their own panel's top.
TQuarloSpinEdit* MassSpin(QWidget* Parent, const QString& Name, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, EditX, Y, EditW, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(2);
  e->SetIncrement(1);
  return e;
}

// The error colour of an invalid entry (clRed), or the window colour again.
void SetRed(TQuarloSpinEdit* E, bool Red) {
  // Changes a copy of the widget's own palette so that the other colour roles stay as they are.
  // The state is also kept as the property QuarloRed, which lets GrainSpinIsRed answer without
  // comparing colours.
  QPalette p = E->palette();
  p.setColor(QPalette::Base, Red ? QColor(Qt::red) : QPalette().color(QPalette::Base));
  E->setPalette(p);
  E->setProperty("QuarloRed", Red);
}

// Gives null for a null widget or one of another type, so CalcMass can be called without a sender.
// The parameter W hides the width constant of the same name here.
TQuarloSpinEdit* AsSpin(QWidget* W) { return qobject_cast<TQuarloSpinEdit*>(W); }
}  // namespace

// False for a null edit and for one never passed to SetRed, because an unset property converts to
// false.
bool GrainSpinIsRed(const TQuarloSpinEdit* Edit) { return Edit && Edit->property("QuarloRed").toBool(); }

// Builds the controls from top to bottom, then the grid, then the lists, and connects the handlers
// last, so that nothing set during construction reaches them. The frame has no analysis yet;
// values arrive with SetupEdits.
TGFRM_GrainAlluviumAnalysis::TGFRM_GrainAlluviumAnalysis(QWidget* AOwner)
    : TQ3PropertyFrame(AOwner), FTable(TGClass_Table::CreateFromSystemStructure(QStringLiteral("GRAINAREOMETER"))) {
  FramePanel = MakeFramePanel(W, 640);
  pan_Top = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Top"), 0, 0, W, 82);
  // Two columns with three equal gaps: (440 - 24) / 2 = 208, so the second column starts at 224
  // and ends at 432.
  const int half = (W - 3 * LabelX) / 2;
  lbl_Areometer = FrameLabel(pan_Top, QStringLiteral("lbl_Areometer"), ResStrColon(QX_Hydrometer), LabelX, 6);
  ddl_Areometers = FrameControl<TQuarloCBDropDownList>(pan_Top, QStringLiteral("ddl_Areometers"), LabelX, 24, half, 22);
  lbl_Dispersion = FrameLabel(pan_Top, QStringLiteral("lbl_Dispersion"), ResStrColon(QX_Flocculant),
                              2 * LabelX + half, 6);
  ddl_Dispersions = FrameControl<TQuarloCBDropDownList>(pan_Top, QStringLiteral("ddl_Dispersions"),
                                                        2 * LabelX + half, 24, half, 22);
  rbt_SingleProbe = FrameControl<TQuarloRadioButton>(pan_Top, QStringLiteral("rbt_SingleProbe"), LabelX, 54, half, 20);
  rbt_SingleProbe->setText(ResStr(QX_SingleSample));
  rbt_MultiProbe = FrameControl<TQuarloRadioButton>(pan_Top, QStringLiteral("rbt_MultiProbe"), 2 * LabelX + half, 54,
                                                    half, 20);
  rbt_MultiProbe->setText(ResStr(QX_DifferentSamples));

  // Height 52 + 5 * 26 = 182: the choice row on top, then room for the tallest mass panel, which
  // has five rows. A sixth row needs this height and the one in massPanel raised together.
  pan_Mass = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Mass"), 0, 82, W, 52 + 5 * RowH);
  lbl_DryMass = FrameLabel(pan_Mass, QStringLiteral("lbl_DryMass"), ResStrColon(QX_DryMassWeight), LabelX, 4);
  rbt_Dry = FrameControl<TQuarloRadioButton>(pan_Mass, QStringLiteral("rbt_Dry"), LabelX, 24, 130, 20);
  rbt_Dry->setText(ResStr(QX_ByDrying));
  rbt_UnderWater = FrameControl<TQuarloRadioButton>(pan_Mass, QStringLiteral("rbt_UnderWater"), 140, 24, 200, 20);
  rbt_UnderWater->setText(ResStr(QX_UnderWater));
  cbx_DryWetMass = FrameControl<TQuarloCheckBox>(pan_Mass, QStringLiteral("cbx_DryWetMass"), 344, 24, 92, 20);
  cbx_DryWetMass->setText(ResStr(QX_WetMass));
  // The wet-mass box as wide as its text needs, at the right; the under-water choice before it.
  if (const int w = cbx_DryWetMass->sizeHint().width(); w > cbx_DryWetMass->width()) {
    // With a needed width of 120 the box moves to x = 440 - 4 - 120 = 316, and the under-water
    // button, which starts at 140, is cut to 172 so that the two do not overlap.
    cbx_DryWetMass->setGeometry(W - 4 - w, 24, w, 20);
    rbt_UnderWater->resize(cbx_DryWetMass->x() - 4 - rbt_UnderWater->x(), 20);
  }
  // The three mass panels share one place; at most one is visible.
  auto massPanel = [this](const QString& Name) {
    return FrameControl<TQuarloPanel>(pan_Mass, Name, 0, 50, W, 5 * RowH);
  };
  pan_DryMass = massPanel(QStringLiteral("pan_DryMass"));
  lbl_DryMassCompl2 = FrameLabel(pan_DryMass, QStringLiteral("lbl_DryMassCompl2"), Joined({QX_DrySampleContainer, QX_Gram}), LabelX, 3);
  tbx_DryMassCompl2 = MassSpin(pan_DryMass, QStringLiteral("tbx_DryMassCompl2"), 0);
  lbl_Flask2 = FrameLabel(pan_DryMass, QStringLiteral("lbl_Flask2"), Joined({QX_Container, QX_Gram}), LabelX, RowH + 3);
  tbx_Flask2 = MassSpin(pan_DryMass, QStringLiteral("tbx_Flask2"), RowH);
  pan_WetMass = massPanel(QStringLiteral("pan_WetMass"));
  lbl_WetMassCompl3 = FrameLabel(pan_WetMass, QStringLiteral("lbl_WetMassCompl3"), Joined({QX_SampleWaterContainer, QX_Gram}), LabelX, 3);
  tbx_WetMassCompl3 = MassSpin(pan_WetMass, QStringLiteral("tbx_WetMassCompl3"), 0);
  lbl_Flask3 = FrameLabel(pan_WetMass, QStringLiteral("lbl_Flask3"), Joined({QX_ContainerWater, QX_Gram}), LabelX, RowH + 3);
  tbx_Flask3 = MassSpin(pan_WetMass, QStringLiteral("tbx_Flask3"), RowH);
  pan_DryWetMass = massPanel(QStringLiteral("pan_DryWetMass"));
  lbl_WetMassCompl1 = FrameLabel(pan_DryWetMass, QStringLiteral("lbl_WetMassCompl1"), Joined({QX_WetMass, QX_WithContainer, QX_Gram}), LabelX, 3);
  tbx_WetMassCompl1 = MassSpin(pan_DryWetMass, QStringLiteral("tbx_WetMassCompl1"), 0);
  lbl_Flask1 = FrameLabel(pan_DryWetMass, QStringLiteral("lbl_Flask1"), Joined({QX_Container, QX_Gram}), LabelX, RowH + 3);
  tbx_Flask1 = MassSpin(pan_DryWetMass, QStringLiteral("tbx_Flask1"), RowH);
  lbl_DryMass1 = FrameLabel(pan_DryWetMass, QStringLiteral("lbl_DryMass1"), Joined({QX_DryFraction, QX_Gram}), LabelX, 2 * RowH + 3);
  tbx_DryMass1 = MassSpin(pan_DryWetMass, QStringLiteral("tbx_DryMass1"), 2 * RowH);
  lbl_WetMass1 = FrameLabel(pan_DryWetMass, QStringLiteral("lbl_WetMass1"), Joined({QX_WetMass, QX_HydrometerFraction, QX_Gram}), LabelX, 3 * RowH + 3);
  tbx_WetMass1 = MassSpin(pan_DryWetMass, QStringLiteral("tbx_WetMass1"), 3 * RowH);
  lbl_Water1 = FrameLabel(pan_DryWetMass, QStringLiteral("lbl_Water1"), Joined({QX_WaterContent, QX_Percent}), LabelX, 4 * RowH + 3);
  tbx_Water1 = MassSpin(pan_DryWetMass, QStringLiteral("tbx_Water1"), 4 * RowH);
  // All three start hidden; ShowMassPanel picks one once an analysis with its mass type is there.
  for (TQuarloPanel* p : {pan_DryMass, pan_WetMass, pan_DryWetMass}) p->hide();

  // Running top edge of the rows below the mass block, starting at 82 + 182 + 4 = 268. Each row
  // moves it on, so a row inserted here shifts everything after it.
  int y = pan_Mass->y() + pan_Mass->height() + 4;
  lbl_DrySample = FrameLabel(FramePanel, QStringLiteral("lbl_DrySample"), Joined({QX_DrySample, QX_Gram}), LabelX, y + 3);
  cpa_DrySample = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("cpa_DrySample"), EditX, y, EditW, 22);
  y += RowH;
  lbl_WetSample = FrameLabel(FramePanel, QStringLiteral("lbl_WetSample"), Joined({QX_SampleUnderWater, QX_Gram}), LabelX, y + 3);
  cpa_WetSample = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("cpa_WetSample"), EditX, y, EditW, 22);
  // Both fields show results of CalcMass, so they are read-only and are not in MassSpins.
  for (TQuarloEdit* e : {cpa_DrySample, cpa_WetSample}) {
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  y += RowH;
  lbl_GrainDensity = FrameLabel(FramePanel, QStringLiteral("lbl_GrainDensity"),
                                ResStrColon(QX_GrainDensity) + u' ' + ResStr(QX_GramPerCm3), LabelX, y + 3);
  tbx_GrainDensity = MassSpin(FramePanel, QStringLiteral("tbx_GrainDensity"), y);
  y += RowH;
  lbl_Time = FrameLabel(FramePanel, QStringLiteral("lbl_Time"), ResStrColon(QX_StartTime), LabelX, y + 3);
  // Time and date pickers are two views of the one start time; StartTimeChange puts them together
  // again.
  dtp_Time = FrameControl<QDateTimeEdit>(FramePanel, QStringLiteral("dtp_Time"), 200, y, 70, 22);
  dtp_Time->setDisplayFormat(QStringLiteral("HH:mm"));
  dtp_Date = FrameControl<QDateTimeEdit>(FramePanel, QStringLiteral("dtp_Date"), 280, y, 150, 22);
  dtp_Date->setDisplayFormat(QStringLiteral("d:MMM:yyyy"));
  dtp_Date->setCalendarPopup(true);
  y += RowH + 2;
  pan_equal = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_equal"), 0, y, W, 26);
  rbt_equal_last = FrameControl<TQuarloRadioButton>(pan_equal, QStringLiteral("rbt_equal_last"), LabelX, 3, half, 20);
  rbt_equal_last->setText(ResStr(QX_AlignLast));
  rbt_equal_din = FrameControl<TQuarloRadioButton>(pan_equal, QStringLiteral("rbt_equal_din"), 2 * LabelX + half, 3,
                                                   half, 20);
  rbt_equal_din->setText(ResStr(QX_AlignDin));
  y += 28;
  // The grid takes what is left of the panel: y is 402 here, which leaves 640 - 402 = 238.
  pan_Grid = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Grid"), 0, y, W, FramePanel->height() - y);
  // Lies at the same place as the grid and stays hidden until SetHelpCtrlClassMode swaps the two.
  pan_Help = FrameControl<TQuarloCaptionPanel>(FramePanel, QStringLiteral("pan_Help"), 0, y, W, 40);
  lbl_Help = FrameLabel(pan_Help, QStringLiteral("lbl_Help"), QString(), 8, 12);
  pan_Help->hide();

  GridModel = PlaceGrainGrid(this, pan_Grid, FTable.get(), QuarloCxGrid);
  // Stores a changed cell in the reading, without recalculating; that waits for the post of the
  // record, so the table is not refilled while a row is still being edited.
  GridModel->OnFieldContentChanged = [this](int Row, int Field, double Value, TDateTime Stamp) {
    GGrid_OnFieldContentChanged(Row, Field, Value, Stamp);
  };
  GridModel->OnRecordPost = [this](int) {
    if (InSetup() || !Analysis()) return;
    Analysis()->ReCalc();
    RefreshReadingsGrid();
  };

  // Rows are added in the order of the configuration's collections. ConfiguredItemIndex and
  // ChosenItem use the row number as collection index, so these lists must not be sorted. Without
  // a configuration they stay empty.
  if (TGClass_GrainConfiguration* conf = GlobalGrainConfiguration()) {
    for (TGClass_GrainConfAreometer* a : ItemsOf<TGClass_GrainConfAreometer>(conf->Areometers()))
      ddl_Areometers->addItem(a->GetUserClassName());
    for (TGClass_GrainConfDispersion* d : ItemsOf<TGClass_GrainConfDispersion>(conf->Dispersions()))
      ddl_Dispersions->addItem(d->GetUserClassName());
  }
  // A combo box selects its first entry when it is filled; -1 takes that back, so no device
  // appears chosen before an analysis is loaded.
  ddl_Areometers->setCurrentIndex(-1);
  ddl_Dispersions->setCurrentIndex(-1);
  AdjustToFramePanel();

  // The filter turns a focus-in on a mass field into the number dialog, see eventFilter.
  for (TQuarloSpinEdit* e : MassSpins()) e->installEventFilter(this);
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // SetupEdits can select entries without assigning them to the analysis.
  QuarloConnect(ddl_Areometers, &QComboBox::activated, this, [this] { ddl_AreometersChange(); });
  QuarloConnect(ddl_Dispersions, &QComboBox::activated, this, [this] { ddl_DispersionsChange(); });
  // Shared by the three mass type controls. The type is stored first because UpdateControlStates
  // and CalcMass read it back from the analysis. CalcMass gets no sender, as no single field was
  // edited.
  auto massType = [this](TMass Type) {
    TGClass_GrainAlluviumAnalysis* a = Analysis();
    if (InSetup() || !a) return;
    a->SetMassType(Type);
    cbx_DryWetMass->setVisible(Type != wet);
    Edited();
    UpdateControlStates();
    CalcMass(nullptr);
  };
  QuarloConnect(rbt_Dry, &QAbstractButton::clicked, this, [massType] { massType(dry); });
  QuarloConnect(rbt_UnderWater, &QAbstractButton::clicked, this, [massType] { massType(wet); });
  // The box refines the drying method: checked gives drywet, unchecked gives dry. It is hidden for
  // wet, where it has no meaning.
  QuarloConnect(cbx_DryWetMass, &QAbstractButton::clicked, this,
          [this, massType] { massType(cbx_DryWetMass->isChecked() ? drywet : dry); });
  QuarloConnect(rbt_MultiProbe, &QAbstractButton::clicked, this, [this] {
    TGClass_GrainAlluviumAnalysis* a = Analysis();
    if (InSetup() || !a) return;
    a->SetSingleProbe(0);
    Edited();
    UpdateControlStates();
    CalcMass(nullptr);
  });
  QuarloConnect(rbt_SingleProbe, &QAbstractButton::clicked, this, [this] {
    TGClass_GrainAlluviumAnalysis* a = Analysis();
    if (InSetup() || !a) return;
    // One common sample needs a combined analysis, because its mass comes from the filter
    // analysis. Otherwise the click is undone and the stored value stays untouched.
    if (!a->IsCombined()) {
      const TFrameSetup setup(FInSetup);
      rbt_MultiProbe->setChecked(true);
      return;
    }
    a->SetSingleProbe(1);
    Edited();
    UpdateControlStates();
    CalcMass(nullptr);
  });
  // The two alignment buttons write one flag: this one sets EqualDin, rbt_equal_last clears it.
  QuarloConnect(rbt_equal_din, &QAbstractButton::clicked, this, [this] {
    TGClass_GrainAlluviumAnalysis* a = Analysis();
    if (InSetup() || !a) return;
    a->SetEqualDin(rbt_equal_din->isChecked());
    Edited();
    a->ReCalc();
    RefreshReadingsGrid();
  });
  QuarloConnect(rbt_equal_last, &QAbstractButton::clicked, this, [this] {
    TGClass_GrainAlluviumAnalysis* a = Analysis();
    if (InSetup() || !a) return;
    // Aligning to the last value is accepted for a combined analysis only; otherwise the DIN
    // choice is put back and nothing is stored.
    if (!a->IsCombined()) {
      const TFrameSetup setup(FInSetup);
      rbt_equal_din->setChecked(true);
      return;
    }
    a->SetEqualDin(!rbt_equal_last->isChecked());
    Edited();
    a->ReCalc();
    RefreshReadingsGrid();
  });
  // These signals also fire when code sets a picker, so StartTimeChange depends on its InSetup
  // check.
  QuarloConnect(dtp_Date, &QDateTimeEdit::dateChanged, this, [this] { StartTimeChange(); });
  QuarloConnect(dtp_Time, &QDateTimeEdit::timeChanged, this, [this] { StartTimeChange(); });
}

// FTable is released right after this body, while child objects live on until the QWidget base is
// destroyed. The model must therefore let go of the table while it still exists.
TGFRM_GrainAlluviumAnalysis::~TGFRM_GrainAlluviumAnalysis() { GridModel->SetTable(nullptr); }

// The entries that open the number dialog and feed CalcMass. A new mass field has to be added
// here, or focusing it does nothing.
QList<TQuarloSpinEdit*> TGFRM_GrainAlluviumAnalysis::MassSpins() const {
  return {tbx_DryMassCompl2, tbx_Flask2, tbx_WetMassCompl3, tbx_Flask3, tbx_WetMassCompl1,
          tbx_Flask1,        tbx_DryMass1, tbx_WetMass1,    tbx_Water1, tbx_GrainDensity};
}

// Null when no object is set or it is of another type; callers test for that before they use it.
TGClass_GrainAlluviumAnalysis* TGFRM_GrainAlluviumAnalysis::Analysis() const {
  return QuarloDynCast<TGClass_GrainAlluviumAnalysis>(FPropQuarlo);
}

// The base call comes first, as SetupReadingsGrid fetches the new object through Analysis().
void TGFRM_GrainAlluviumAnalysis::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  SetupReadingsGrid();
}

// Loads the readings of a newly set object and brings the grid into the frame's current edit
// state. Without an analysis the table is just emptied. The setup guard keeps the grid callbacks
// from writing to the readings meanwhile.
void TGFRM_GrainAlluviumAnalysis::SetupReadingsGrid() {
  const TFrameSetup setup(FInSetup);
  FTable->ClearRecords();
  if (TGClass_GrainAlluviumAnalysis* a = Analysis()) FTable->CollectionClassToTable(a->Readings(), {});
  if (TGClass_TableDescription* d = FTable->TableStructure()->Description()) d->SetTab_Type(39);
  GridModel->SetDataEditMode(ShowEnabled());
  GridModel->DataChanged();
}

// Copies the readings into the table again after a recalculation and leaves the grid's edit mode
// alone. It does nothing during setup, so a caller must not hold a TFrameSetup when it wants the
// grid renewed.
void TGFRM_GrainAlluviumAnalysis::RefreshReadingsGrid() {
  if (InSetup()) return;
  FTable->ClearRecords();
  if (TGClass_GrainAlluviumAnalysis* a = Analysis()) FTable->CollectionClassToTable(a->Readings(), {});
  GridModel->DataChanged();
}

namespace {
// The list index of a configured item's name; a stored name the configuration lacks becomes an
// extra last entry (added once); an empty name gives -1.
template <class TItem, class TCollection, class TNameOf>
int ConfiguredItemIndex(TQuarloCBDropDownList* List, TCollection* Items, const QString& Name, TNameOf NameOf) {
  // An analysis without a stored name shows no selection instead of an empty extra entry.
  if (Name.isEmpty()) return -1;
  int index = 0;
  for (TItem* item : ItemsOf<TItem>(Items)) {
    if (NameOf(item) == Name) return index;
    ++index;
  }
  // After the loop index equals the number of configured items. With three items and an unknown
  // name, the first call adds row 3 and returns 3; the next call finds four rows with that name
  // last and returns 3 again without adding.
  if (List->count() > index && List->itemText(List->count() - 1) == Name) return List->count() - 1;
  List->addItem(Name);
  return List->count() - 1;
}
}  // namespace

// Not const, because looking up a name the configuration lacks adds a row to the list. The
// comparison uses Name(), while configured rows display GetUserClassName().
int TGFRM_GrainAlluviumAnalysis::AreometerItemIndex() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (!a || !a->Hydrometer()) return -1;
  return ConfiguredItemIndex<TGClass_GrainConfAreometer>(ddl_Areometers, conf ? conf->Areometers() : nullptr,
                                                         a->Hydrometer()->Name(),
                                                         [](TGClass_GrainConfAreometer* i) { return i->Name(); });
}

int TGFRM_GrainAlluviumAnalysis::DispersionItemIndex() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (!a || !a->Agent()) return -1;
  return ConfiguredItemIndex<TGClass_GrainConfDispersion>(ddl_Dispersions, conf ? conf->Dispersions() : nullptr,
                                                          a->Agent()->Name(),
                                                          [](TGClass_GrainConfDispersion* i) { return i->Name(); });
}

// Switches the children of the three mass panels one by one, then the method choice and the result
// labels. The result fields are left out, being read-only anyway.
void TGFRM_GrainAlluviumAnalysis::EnableMassControls(bool Value) {
  for (QWidget* w : {static_cast<QWidget*>(pan_DryMass), static_cast<QWidget*>(pan_WetMass),
                     static_cast<QWidget*>(pan_DryWetMass)})
    for (QWidget* c : w->findChildren<QWidget*>()) c->setEnabled(Value);
  for (QWidget* w : {static_cast<QWidget*>(lbl_DrySample), static_cast<QWidget*>(lbl_WetSample),
                     static_cast<QWidget*>(rbt_Dry), static_cast<QWidget*>(rbt_UnderWater),
                     static_cast<QWidget*>(cbx_DryWetMass)})
    w->setEnabled(Value);
}

void TGFRM_GrainAlluviumAnalysis::ShowMassPanel() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  if (!a) return;
  const TMass t = a->MassType();
  // A value above single leaves the panels as they are. For single itself none of the three
  // comparisons holds, so all panels disappear.
  if (t > single) return;
  pan_DryMass->setVisible(t == dry);
  pan_WetMass->setVisible(t == wet);
  pan_DryWetMass->setVisible(t == drywet);
}

// Brings visibility and enabling in line with the analysis; call it after each change of mass type
// or sample choice. The alignment and sample buttons appear for a combined analysis only.
void TGFRM_GrainAlluviumAnalysis::UpdateControlStates() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  if (!a) return;
  const bool combined = a->IsCombined();
  for (QWidget* w : {rbt_equal_din, rbt_equal_last, rbt_SingleProbe, rbt_MultiProbe}) w->setVisible(combined);
  // With one common sample the mass is taken from the filter analysis, so its input here is
  // locked.
  EnableMassControls(!(combined && a->SingleProbe() == 1));
  ShowMassPanel();
}

void TGFRM_GrainAlluviumAnalysis::SetFrameEditMode(bool EditMode) {
  TQ3PropertyFrame::SetFrameEditMode(EditMode);
  // Runs after the base call so that the lock of the single-sample case is applied on top of what
  // the base has set.
  UpdateControlStates();
}

// The grid leaves edit mode only when the check succeeds; after a failed check the user can go on
// correcting readings.
bool TGFRM_GrainAlluviumAnalysis::FrameIsValid(bool ShowErrorMessage) {
  const bool valid = CheckClassValid(ShowErrorMessage);
  if (valid) GridModel->SetDataEditMode(false);
  return valid;
}

// Copies the analysis into the controls. The guard has to cover all the assignments, because the
// date and time pickers signal changes made by code as well.
void TGFRM_GrainAlluviumAnalysis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  UpdateControlStates();
  (a->EqualDin() ? rbt_equal_din : rbt_equal_last)->setChecked(true);
  (a->SingleProbe() == 1 && a->IsCombined() ? rbt_SingleProbe : rbt_MultiProbe)->setChecked(true);
  (a->MassType() == wet ? rbt_UnderWater : rbt_Dry)->setChecked(true);
  cbx_DryWetMass->setVisible(a->MassType() != wet);
  cbx_DryWetMass->setChecked(a->MassType() == drywet);
  tbx_WetMassCompl1->SetValue(a->WetMassCompl1());
  tbx_Flask1->SetValue(a->Flask1());
  tbx_DryMass1->SetValue(a->DryMass1());
  tbx_WetMass1->SetValue(a->WetMass1());
  tbx_Water1->SetValue(a->Water1());
  tbx_DryMassCompl2->SetValue(a->DryMassCompl2());
  tbx_Flask2->SetValue(a->Flask2());
  tbx_WetMassCompl3->SetValue(a->WetMassCompl3());
  tbx_Flask3->SetValue(a->Flask3());
  tbx_GrainDensity->SetValue(a->GrainDensity());
  // A mass that is not a finite number shows as an empty field.
  cpa_DrySample->setText(std::isfinite(a->Md()) ? FormatFloat(QStringLiteral("0.00"), a->Md()) : QString());
  cpa_WetSample->setText(std::isfinite(a->Mu()) ? FormatFloat(QStringLiteral("0.00"), a->Mu()) : QString());
  const TDateTime start = a->StartTime();
  dtp_Time->setTime(DateTimeToQDateTime(start).time());
  dtp_Date->setDate(DateTimeToQDateTime(std::trunc(start)).date());
  ddl_Areometers->setCurrentIndex(AreometerItemIndex());
  ddl_Dispersions->setCurrentIndex(DispersionItemIndex());
}

// Checks the entries, stores them and derives dry mass Md and under-water mass Mu from each other
// with the grain density rho: Mu = Md * (rho - 1) / rho. Every check returns before the first
// setter, so a rejected entry leaves the stored masses unchanged. Sender is the edited field, or
// null after a change of method.
void TGFRM_GrainAlluviumAnalysis::CalcMass(QWidget* Sender) {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  if (InSetup() || !a) return;
  const double rho = tbx_GrainDensity->Value();
  SetRed(tbx_GrainDensity, false);
  // The density is a divisor in the formulas below, so zero and negative values end here with the
  // field marked red.
  if (rho <= 0) {
    SetRed(tbx_GrainDensity, true);
    return;
  }
  // Container and water checks apply to separate samples only; a common sample does not use these
  // fields.
  if (a->SingleProbe() == 0) {
    switch (a->MassType()) {
      case dry:
        if (tbx_Flask2->Value() > 0 && tbx_Flask2->Value() >= tbx_DryMassCompl2->Value()) {
          SetRed(tbx_Flask2, true);
          return;
        }
        break;
      case wet:
        if (tbx_Flask3->Value() > 0 && tbx_WetMassCompl3->Value() <= tbx_Flask3->Value()) return;
        // The under-water method divides by rho - 1, so a density of exactly 1 cannot be used
        // there. The other methods accept it and get Mu = 0.
        if (rho == 1) {
          SetRed(tbx_GrainDensity, true);
          return;
        }
        break;
      case drywet:
        if (tbx_Water1->Value() < 0 || tbx_Water1->Value() > 100) {
          SetRed(tbx_Water1, true);
          return;
        }
        break;
      default:
        break;
    }
  }
  if (TQuarloSpinEdit* s = AsSpin(Sender)) SetRed(s, false);
  a->SetGrainDensity(rho);
  if (a->SingleProbe() != 0) {
    TGClass_GrainMain* main = a->OwnerMain();
    // Without a filter analysis the common sample weighs 0, and so does its under-water mass.
    a->SetMd(main && main->FilterAnalysis() ? main->FilterAnalysis()->ProbeWeight() : 0);
    a->SetMu(a->Md() * (rho - 1) / rho);
  } else {
    switch (a->MassType()) {
      case dry:
        a->SetDryMassCompl2(tbx_DryMassCompl2->Value());
        a->SetFlask2(tbx_Flask2->Value());
        // Example: 48 with container and 8 for the container give Md = 40; at density 2.7, Mu = 40
        // * 1.7 / 2.7 = 25.185.
        a->SetMd(a->DryMassCompl2() - a->Flask2());
        a->SetMu(a->Md() * (rho - 1) / rho);
        break;
      case wet:
        a->SetWetMassCompl3(tbx_WetMassCompl3->Value());
        a->SetFlask3(tbx_Flask3->Value());
        a->SetMu(a->WetMassCompl3() - a->Flask3());
        // The same relation solved for Md: Mu = 25.185 at density 2.7 gives 25.185 * 2.7 / 1.7 =
        // 40.
        a->SetMd(a->Mu() * rho / (rho - 1));
        break;
      case drywet:
        a->SetWater1(tbx_Water1->Value());
        a->SetWetMassCompl1(tbx_WetMassCompl1->Value());
        // A total wet mass other than 0 means the hydrometer part is computed; with 0 the directly
        // entered wet mass is used.
        if (tbx_WetMassCompl1->Value() != 0) {
          a->SetDryMass1(tbx_DryMass1->Value());
          a->SetFlask1(tbx_Flask1->Value());
          // The dry fraction is converted to its wet weight before it is subtracted. With total
          // 150, container 20, dry fraction 50 and 20 percent water: 150 - 20 - 50 * 1.2 = 70.
          a->SetWetMass1(a->WetMassCompl1() - a->Flask1() - a->DryMass1() * (a->Water1() / 100 + 1));
        } else {
          a->SetWetMass1(tbx_WetMass1->Value());
        }
        // Removes the water, counted in percent of the dry mass: 70 / 1.2 = 58.33. The divisor is
        // at least 1 because the water content was checked to lie between 0 and 100.
        a->SetMd(a->WetMass1() / (a->Water1() / 100 + 1));
        a->SetMu(a->Md() * (rho - 1) / rho);
        break;
      default:
        break;
    }
  }
  Edited();
  a->ReCalc();
  RefreshReadingsGrid();
  // Starts after RefreshReadingsGrid on purpose, since that method returns at once during setup.
  const TFrameSetup setup(FInSetup);
  cpa_DrySample->setText(std::isfinite(a->Md()) ? FormatFloat(QStringLiteral("0.00"), a->Md()) : QString());
  cpa_WetSample->setText(std::isfinite(a->Mu()) ? FormatFloat(QStringLiteral("0.00"), a->Mu()) : QString());
}

namespace {
// The number the user types in the dialog shown at the spin edit, or none when cancelled.
std::optional<double> NumberChosenAt(TQuarloSpinEdit* Edit) {
  double value = Edit->Value();
  if (!ExecuteNumberDialogAtControl(value, ResStr(QX_Value), Edit)) return std::nullopt;
  return value;
}
}  // namespace

// Asks for the number in a dialog and recalculates only when it was confirmed. A cancelled dialog
// leaves field and analysis as they were.
void TGFRM_GrainAlluviumAnalysis::EditSpins(TQuarloSpinEdit* Sender) {
  if (InSetup() || !Sender) return;
  if (const std::optional<double> chosen = NumberChosenAt(Sender)) {
    Sender->SetValue(*chosen);
    CalcMass(Sender);
  }
  // Moves the focus off the field in both cases, so that the next click on it is a focus-in again
  // and reopens the dialog.
  FramePanel->setFocus();
}

// The dialog is started through AfterEvent rather than inside the focus event, which is still
// being handled here. The event is not consumed but passed on to the base filter.
bool TGFRM_GrainAlluviumAnalysis::eventFilter(QObject* Watched, QEvent* Event) {
  if (auto* spin = qobject_cast<TQuarloSpinEdit*>(Watched); spin && UserFocusIn(Event))
    AfterEvent(spin, [this, spin] { EditSpins(spin); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

namespace {
template <class TItem, class TCollection>
TItem* ChosenItem(TQuarloCBDropDownList* List, TCollection* Items) {
  const int index = List->currentIndex();
  // The row number is the collection index, which holds because the configured rows come first and
  // in collection order.
  return index < 0 || !Items ? nullptr : QuarloDynCast<TItem>(Items->CollectionItemClass(index));
}

// Removes from the end, so configured rows keep their index and a configured selection survives.
void DropExtraEntries(TQuarloCBDropDownList* List, int Configured) {
  while (List->count() > Configured) List->removeItem(List->count() - 1);
}
}  // namespace

void TGFRM_GrainAlluviumAnalysis::ddl_AreometersChange() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (InSetup() || !a || !conf || !a->Hydrometer()) return;
  // The extra entry of a stored name the configuration lacks changes nothing.
  auto* chosen = ChosenItem<TGClass_GrainConfAreometer>(ddl_Areometers, conf->Areometers());
  if (!chosen) return;
  // From here on the analysis has a configured hydrometer, so the rows for unknown names can go.
  // Count() is the number of configured rows to keep.
  a->Hydrometer()->AssignClass(chosen);
  DropExtraEntries(ddl_Areometers, conf->Areometers()->Count());
  GridModel->SetDataEditMode(true);
  Edited();
  a->ReCalc();
  RefreshReadingsGrid();
}

void TGFRM_GrainAlluviumAnalysis::ddl_DispersionsChange() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (InSetup() || !a || !conf || !a->Agent()) return;
  auto* chosen = ChosenItem<TGClass_GrainConfDispersion>(ddl_Dispersions, conf->Dispersions());
  if (!chosen) return;
  a->Agent()->AssignClass(chosen);
  DropExtraEntries(ddl_Dispersions, conf->Dispersions()->Count());
  GridModel->SetDataEditMode(true);
  Edited();
  a->ReCalc();
  RefreshReadingsGrid();
}

void TGFRM_GrainAlluviumAnalysis::StartTimeChange() {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  if (InSetup() || !a) return;
  // The date picker supplies the day; any time of day in its value is cut off by trunc below.
  const TDateTime date = QDateTimeToDateTime(dtp_Date->dateTime());
  // Only the time of day counts from the time picker.
  const double time = dtp_Time->time().msecsSinceStartOfDay() / 86400000.0;
  // A day count with the time as fraction: 06:30 is 23400000 / 86400000 = 0.27083 of a day.
  a->SetStartTime(std::trunc(date) + time);
  Edited();
  // The offsets of the readings count from the start time, so they are brought up to date ahead of
  // ReCalc.
  a->ReCalcTime();
  a->ReCalc();
  RefreshReadingsGrid();
  // Shows the stored start time again. The picker signals this can raise end at the InSetup check,
  // so the method does not call itself.
  SetupEdits();
}

// Row is used directly as index into the readings, so the table must keep the collection's order.
// Fields other than the four handled here return without marking the frame as edited.
void TGFRM_GrainAlluviumAnalysis::GGrid_OnFieldContentChanged(int Row, int Field, double Value, TDateTime Stamp) {
  TGClass_GrainAlluviumAnalysis* a = Analysis();
  TGClass_GrainAreometers* readings = a ? a->Readings() : nullptr;
  if (InSetup() || !readings || Row < 0 || Row >= readings->Count()) return;
  auto* r = static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(Row));
  switch (Field) {
    case 0:
      r->SetTime(Stamp);
      // TimeD is the distance from the start in days: a reading five minutes after it gets about
      // 0.00347.
      r->SetTimeD(r->Time() - a->StartTime());
      break;
    case 2:
      // Density and R are two forms of one reading: R = (density - 1) * 1000, so 1.0125
      // corresponds to 12.5. The entered form leads, and the other is derived again after the
      // check, so the pair still agrees if the check alters the entered one. The message informs
      // and does not undo the entry.
      r->FRho = Value;
      r->SetR((Value - 1) * 1000);
      if (!a->CheckinputAreometerReading(*r)) ShowMessageRes(QX_ReadingBeyond, QX_InputControl, mtInformation);
      r->SetR((r->FRho - 1) * 1000);
      break;
    case 3:
      r->SetR(Value);
      r->FRho = (Value + 1000) / 1000;
      if (!a->CheckinputAreometerReading(*r)) ShowMessageRes(QX_ReadingBeyond, QX_InputControl, mtInformation);
      r->FRho = (r->R() + 1000) / 1000;
      break;
    case 6:
      r->SetT(Value);
      // The first reading's temperature holds for the readings of its first five minutes.
      if (Row == 0)
        for (int i = 1; i < readings->Count(); ++i) {
          auto* later = static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(i));
          // Rounded to whole milliseconds, because a day fraction for exactly five minutes may
          // come out slightly above 300000 and would then be missed.
          if (std::round(later->TimeD() * 86400000.0) <= FiveMinutesMs) later->SetT(Value);
        }
      break;
    default:
      return;
  }
  Edited();
}

// Fills the frame with sample values for the help display. Switching the mode off restores nothing
// here. The guard keeps the sample date and time from being written to an analysis.
void TGFRM_GrainAlluviumAnalysis::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  pan_Grid->hide();
  pan_Help->show();
  lbl_Help->setText(ResStr(QX_GridHelp));
  lbl_Help->adjustSize();
  // Ends the panel below the help text at 402 plus its height, in place of the taller grid area.
  FramePanel->resize(FramePanel->width(), pan_Help->y() + pan_Help->height());
  AdjustToFramePanel();
  // Selects the last entry; an empty list gives -1, which means no selection.
  ddl_Areometers->setCurrentIndex(ddl_Areometers->count() - 1);
  ddl_Dispersions->setCurrentIndex(ddl_Dispersions->count() - 1);
  rbt_Dry->setChecked(true);
  pan_DryMass->show();
  pan_WetMass->hide();
  pan_DryWetMass->hide();
  // The samples fit together as in CalcMass: 48 - 8 = 40, and 40 * 1.7 / 2.7 = 25.185. Change one
  // and the others have to follow.
  tbx_DryMassCompl2->SetValue(48);
  tbx_Flask2->SetValue(8);
  cpa_DrySample->setText(FormatFloat(QStringLiteral("0.##"), 40));
  cpa_WetSample->setText(FormatFloat(QStringLiteral("0.00"), 25.185));
  tbx_GrainDensity->SetValue(2.7);
  const QDateTime now = QDateTime::currentDateTime();
  // Seconds are set to zero, matching the picker's hour and minute display.
  dtp_Time->setTime(QTime(now.time().hour(), now.time().minute(), 0));
  dtp_Date->setDate(now.date());
}
