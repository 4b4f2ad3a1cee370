/*
 * Edits fill signs in two property frames and draws their previews. The first composes a sign from
 * nine slots: FWorkSgnR holds list positions for a brush, FWorkSgnV library sign numbers for a
 * vector sign, and ApplySignChange writes the array of the current kind to the object, then
 * updates colours, captions and previews and posts the change. The second edits one vector sign
 * and its two colours straight in the object. Both fill their controls in SetupEdits under a
 * TFrameSetup guard, during which the edit handlers that test InSetup() do nothing. A chosen
 * library has to load before its name is stored.
 */
#include "frames/elements/FRM_SignFrames.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPainter>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "gui/graphics/TG_SignBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Bitmap = 1072, QX_Vector = 1073, QX_ExtraFill = 3087, QX_Very = 1074, QX_OverlaySigns = 4079,
                  QX_ResetFill = 4694, QX_Table = 1173, QX_Colors = 1233, QX_StandardFill = 3088,
                  QX_UserDefined = 1219, QX_BackColor = 3089, QX_ForeColor = 3090, QX_Preview = 1203,
                  QX_FillPattern = 1172, QX_Fill = 1561;
constexpr quint16 PCC_Sign = 201, PCC_LogQuerySign = 203;
// Class ids for HasAsParent. An ancestor of the first class locks the library choice, one of the
// second changes the code that NotifySignChange posts.
constexpr int kLayerQueryClassId = 857, kLogLayerSingleQueryClassId = 189;
constexpr int Margin = 8;
// Indexed by intensity minus one, so intensity 1 reads 100%, 2 reads 75%, 3 reads 50%, 4 reads 25%
// and 5 reads 0%.
const char* const kIntensityTexts[] = {"100%", "75%", "50%", "25%", "0%"};

// Can be null; the code here tests it before use.
TSGN_SgnReg* Reg() { return SignRegistry(); }

// Turns a list position into the sign number that is stored. No registry, a negative position or
// an unknown sign gives 0, the same value that marks an empty slot.
int SignNumberOf(const QString& Tab, int ListIndex) {
  if (!Reg() || ListIndex < 0) return 0;
  return qMax(0, Reg()->GetSignNumberByIndex(Tab, ListIndex));
}

// The list index of sign number Number; -1 for an empty slot or a number the library lacks.
int ListIndexOf(const QString& Tab, int Number) {
  if (!Reg() || Number <= 0) return -1;
  TGClass_SignLib* lib = Reg()->FindSignLib(Tab);
  return lib ? lib->FindSignIndexByNumber(qint16(Number)) : -1;
}

// Ignores case when matching. A name that is not in the list gives -1 and leaves the box without a
// selection.
void SelectLibrary(QComboBox* Box, const QString& Tab) {
  Box->setCurrentIndex(Box->findText(Tab, Qt::MatchFixedString));
}

// Loads the library chosen in Box; when it cannot be loaded the box shows Stored again, the
// reason is shown under the caption CaptionID and the answer is false.
bool LoadChosenLibrary(QComboBox* Box, const QString& Stored, quint16 CaptionID) {
  QString error;
  if (LoadSignLibraryFor(Box->currentText(), error)) return true;
  // Selecting from code does not emit activated, so restoring the old entry does not start another
  // load.
  SelectLibrary(Box, Stored);
  ShowMessageText(error, ResStr(CaptionID), mtError);
  return false;
}

void FillLibraries(QComboBox* Box) {
  // Cleared first because SetupEdits calls this on each filling; otherwise the names would pile
  // up.
  Box->clear();
  if (Reg()) Box->addItems(Reg()->SGN_List);
}

// The help pictures show the program's own table in vector style.
void ShowBuiltinLibrary(QComboBox* Box, TSignBox* SignBox) {
  FillLibraries(Box);
  SelectLibrary(Box, BuiltinTableDescriptor());
  SignBox->SetSgnStyle(sbsVector);
  SignBox->SetSignTable(BuiltinTableDescriptor());
}
}  // namespace

// Error is written only when the answer is false. An EQuarloError from the registry is turned into
// its message; exceptions of other types pass through to the caller.
bool LoadSignLibraryFor(const QString& Descriptor, QString& Error) {
  if (!Reg() || Descriptor.isEmpty()) {
    Error = ResStrFmt(QX_SignLibNotLoaded, {Descriptor});
    return false;
  }
  try {
    Reg()->LoadSignLib(Descriptor, false);
  } catch (const EQuarloError& e) {
    Error = e.Message();
    return false;
  }
  // A load that returns without throwing is not taken as success: the library must also be found
  // afterwards.
  if (Reg()->FindSignLib(Descriptor)) return true;
  Error = ResStrFmt(QX_SignLibNotLoaded, {Descriptor});
  return false;
}

// --- the preview cells ------------------------------------------------------------------------

TSignSlotGrid::TSignSlotGrid(QWidget* Parent, int Cells, int CellWidth, int CellHeight)
    : QWidget(Parent), FCells(Cells), FCellWidth(CellWidth), FCellHeight(CellHeight) {
  // Cells of one pixel spacing inside a one-pixel border.
  resize(Cells * (CellWidth + 1) + 1, CellHeight + 2);
  // The cells are for display: a disabled widget gets no mouse or key input, and slots are chosen
  // with the radio buttons instead.
  setEnabled(false);
  setFocusPolicy(Qt::NoFocus);
}

// Cells count from 0 and advance by their width plus one pixel of spacing. At 86 pixels, cell 2
// starts at 1 + 2 * 87 = 175.
QRect TSignSlotGrid::CellRect(int Cell) const {
  return QRect(1 + Cell * (FCellWidth + 1), 1, FCellWidth, FCellHeight);
}

void TSignSlotGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The background doubles as border and grid lines, since the white cells leave one pixel free
  // around them. While Suspended answers true nothing more than this is painted.
  p.fillRect(rect(), palette().color(QPalette::Mid));
  if (Suspended && Suspended()) return;
  for (int c = 0; c < FCells; ++c) {
    const int index = CellIndex ? CellIndex(c) : -1;
    const QRect r = CellRect(c);
    p.fillRect(r, Qt::white);
    // A negative index marks an empty slot: the cell stays white.
    if (index < 0) continue;
    p.save();
    {
      // The device context is confined to this block so that it is destroyed before the painter
      // state is restored. Save and restore keep what DrawCell changes from reaching the next
      // cell.
      TPainterDC dc(p);
      TGRF_UserPalettesREG::DrawCell(dc, Style, SignTab, QString(), QString(), index, true, r);
    }
    p.restore();
  }
}

// --- the composition of a fill sign -----------------------------------------------------------

TGFRM_MergedSign::TGFRM_MergedSign(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 372, CellW = 86, CellH = 30;
  FramePanel = MakeFramePanel(W, 400);
  PNHauptart = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNHauptart"), 0, 0, W, 36);
  PNHauptart->setFrameShape(QFrame::NoFrame);
  auto* line = FrameControl<QFrame>(PNHauptart, QStringLiteral("PNHauptartLine"), 0, 35, W, 1);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  RBRaster = FrameControl<TQuarloRadioButton>(PNHauptart, QStringLiteral("RBRaster"), Margin, 7, 90, 22);
  RBRaster->setText(ResStr(QX_Bitmap));
  RBVector = FrameControl<TQuarloRadioButton>(PNHauptart, QStringLiteral("RBVector"), 104, 7, 80, 22);
  RBVector->setText(ResStr(QX_Vector));
  CBSignTabs = FrameControl<QComboBox>(PNHauptart, QStringLiteral("CBSignTabs"), 190, 6, W - 190 - Margin, 24);
  TheSignBox = FrameControl<TSignBox>(FramePanel, QStringLiteral("TheSignBox"), Margin, 42, W - 2 * Margin, 130);
  TheSignBox->SetShowNames(true);
  TheSignBox->SetColRowCnt(4, 2);
  TheSignBox->SetSgnStyle(sbsVector);

  // A row of four slot buttons "1." to "4." above their four preview cells.
  const auto slotRow = [&](const QString& Prefix, std::initializer_list<TQuarloRadioButton**> Buttons,
                           const QString& GridName, int Y) {
    // Takes the addresses of the button members so that the loop can fill them. Button i sits at
    // Margin + 1 + i * (CellW + 1), exactly over cell i of the grid placed at Margin: for i = 2
    // both start at 183.
    int i = 0;
    for (TQuarloRadioButton** b : Buttons) {
      *b = FrameControl<TQuarloRadioButton>(FramePanel, Prefix + QString::number(i + 1),
                                            Margin + 1 + i * (CellW + 1), Y, CellW, 22);
      (*b)->setText(QStringLiteral("%1.").arg(i + 1));
      ++i;
    }
    auto* grid = new TSignSlotGrid(FramePanel, 4, CellW, CellH);
    grid->setObjectName(GridName);
    grid->move(Margin, Y + 24);
    return grid;
  };
  int y = 178;
  // The texts "1." to "4." last on this row until UpdateIntensityCaptions replaces them with
  // percentages; the overlay row keeps its numbers.
  PrevGridMain = slotRow(QStringLiteral("RB"), {&RB1, &RB2, &RB3, &RB4}, QStringLiteral("PrevGridMain"), y);
  y = PrevGridMain->y() + PrevGridMain->height() + 10;
  RBZ = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBZ"), Margin + 1, y + 6, CellW + 10, 22);
  RBZ->setText(ResStrColon(QX_ExtraFill));
  RBZ->adjustSize();
  PrevGridNeben = new TSignSlotGrid(FramePanel, 1, CellW, CellH);
  PrevGridNeben->setObjectName(QStringLiteral("PrevGridNeben"));
  // Lined up with the third column, 8 + 2 * 87 = 182, unless the text of RBZ reaches further and
  // pushes it right.
  PrevGridNeben->move(qMax(Margin + 2 * (CellW + 1), RBZ->x() + RBZ->width() + 6), y);
  CHZus = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CHZus"),
                                        PrevGridNeben->x() + PrevGridNeben->width() + 10, y + 6, 100, 22);
  CHZus->setText(ResStr(QX_Very));
  y = PrevGridNeben->y() + PrevGridNeben->height() + 10;
  LBOv = FrameLabel(FramePanel, QStringLiteral("LBOv"), ResStrColon(QX_OverlaySigns), Margin + 1, y);
  y += 20;
  PrevGridOverlay = slotRow(QStringLiteral("RBO"), {&RBO1, &RBO2, &RBO3, &RBO4}, QStringLiteral("PrevGridOverlay"), y);
  y = PrevGridOverlay->y() + PrevGridOverlay->height() + 10;
  BTReset = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTReset"), Margin, y, 180, 26);
  BTReset->setText(ResStr(QX_ResetFill));
  BTReset->resize(qMax(180, BTReset->sizeHint().width()), 26);
  FramePanel->resize(W, y + 26 + Margin);
  AdjustToFramePanel();
  // One slot is chosen at a time; the kind of sign is one of two.
  auto* slotGroup = new QButtonGroup(this);
  // The order matches the slot numbers used throughout: 1 to 4 main signs, 5 the extra sign, 6 to
  // 9 the overlays. The buttons have no click handler; CheckedSlot reads them when a sign is
  // picked.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RB1, RB2, RB3, RB4, RBZ, RBO1, RBO2, RBO3, RBO4})
    slotGroup->addButton(b);
  auto* kindGroup = new QButtonGroup(this);
  kindGroup->addButton(RBRaster);
  kindGroup->addButton(RBVector);

  // These callbacks run at paint time, so the grids see the object and the work arrays as they are
  // then. Their table and style are copies, which RepaintPreviews has to renew.
  const auto suspended = [this] { return InSetup(); };
  const auto vector = [this] { return MergedSign() && MergedSign()->SignType() == FTQL_Vector; };
  PrevGridMain->Suspended = PrevGridNeben->Suspended = PrevGridOverlay->Suspended = suspended;
  PrevGridMain->CellIndex = [this, vector](int c) {
    if (vector()) return VectorListIndex(c + 1);
    // A brush: the first slot is the sign itself; the others are empty.
    return c == 0 || FWorkSgnR[c + 1] != 0 ? FWorkSgnR[c + 1] : -1;
  };
  // Extra sign and overlays exist for vector signs; for a brush the callbacks answer -1 and the
  // cells stay empty.
  PrevGridNeben->CellIndex = [this, vector](int) { return vector() ? VectorListIndex(5) : -1; };
  PrevGridOverlay->CellIndex = [this, vector](int c) { return vector() ? VectorListIndex(c + 6) : -1; };

  QuarloConnect(RBRaster, &QRadioButton::clicked, this, [this] { RBRasterClick(); });
  QuarloConnect(RBVector, &QRadioButton::clicked, this, [this] { RBVectorClick(); });
  QuarloConnect(CBSignTabs, &QComboBox::activated, this, [this] { CBSignTabsChange(); });
  TheSignBox->OnSgnChange = [this](TSignBox*) { SignBoxChange(); };
  QuarloConnect(CHZus, &QCheckBox::clicked, this, [this] { CHZusClick(); });
  QuarloConnect(BTReset, &QPushButton::clicked, this, [this] { BTResetClick(); });
}

TGClass_MergedSign* TGFRM_MergedSign::MergedSign() const { return QuarloDynCast<TGClass_MergedSign>(FPropQuarlo); }

// Slots count from 1 and are clamped, so 0 yields RB1 and 7 yields RB4.
TQuarloRadioButton* TGFRM_MergedSign::MainRadio(int Slot) const {
  TQuarloRadioButton* const radios[] = {RB1, RB2, RB3, RB4};
  return radios[qBound(1, Slot, 4) - 1];
}

// Goes from slot to stored sign number to position in the current library. An empty slot, a number
// the library lacks or a missing object gives -1.
int TGFRM_MergedSign::VectorListIndex(int Slot) const {
  const TGClass_MergedSign* ms = MergedSign();
  return ms ? ListIndexOf(ms->SignTab(), FWorkSgnV[Slot]) : -1;
}

// Hands table and style to all three grids, then requests a repaint. Call it after either has
// changed, or the cells would look up new positions in the old table.
void TGFRM_MergedSign::RepaintPreviews() {
  const QString tab = MergedSign() ? MergedSign()->SignTab() : QString();
  const TSignStyle style = MergedSign() && MergedSign()->SignType() == FTQL_Vector ? sbsVector : sbsBitMap;
  for (TSignSlotGrid* g : {PrevGridMain, PrevGridNeben, PrevGridOverlay}) {
    g->SignTab = tab;
    g->Style = style;
    g->update();
  }
}

// Adjusts the controls only; the caller sets the sign type. A brush uses slot 1 alone, so RB1 is
// checked and the other slots are locked, which keeps SignBoxChange writing to slot 1.
void TGFRM_MergedSign::SwitchToRaster() {
  CBSignTabs->setEnabled(false);
  TheSignBox->SetSgnStyle(sbsBitMap);
  RB1->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{RB2, RB3, RB4, RBZ, CHZus, LBOv, RBO1, RBO2, RBO3, RBO4})
    w->setEnabled(false);
}

void TGFRM_MergedSign::SwitchToVektor() {
  CBSignTabs->setEnabled(true);
  TheSignBox->SetSgnStyle(sbsVector);
  for (QWidget* w : std::initializer_list<QWidget*>{RB1, RB2, RB3, RB4, RBZ, CHZus, LBOv, RBO1, RBO2, RBO3, RBO4})
    w->setEnabled(true);
}

// Shows the sign of slot 1, whichever slot button is checked. The brush array already holds list
// positions, while vector numbers must be converted, with the first entry as fallback.
void TGFRM_MergedSign::ShowSlotIndex() {
  TGClass_MergedSign* ms = MergedSign();
  if (!ms) return;
  if (ms->SignType() == FTQL_Brush)
    TheSignBox->SetSgnIndex(FWorkSgnR[1]);
  else
    TheSignBox->SetSgnIndex(qMax(0, ListIndexOf(ms->SignTab(), FWorkSgnV[1])));
}

void TGFRM_MergedSign::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MergedSign* ms = MergedSign();
  if (!ms) return;
  {
    const TFrameSetup setup(FInSetup);
    FillLibraries(CBSignTabs);
    SelectLibrary(CBSignTabs, ms->SignTab());
    TheSignBox->SetSignTable(ms->SignTab());
    // Both arrays start empty, so picks left from an earlier object or kind cannot be written into
    // this one.
    FWorkSgnR.fill(0);
    FWorkSgnV.fill(0);
    if (ms->SignType() == FTQL_Brush) {
      FWorkSgnR[1] = ms->MainSign(1)->Index();
      RBRaster->setChecked(true);
      SwitchToRaster();
    } else {
      int slot = 1;
      // The object keeps its main signs packed and does not record gaps; with two signs the
      // intensity tells them. Signs 12 and 7 with intensities 3 and 3 go to slots 1 and 2. With 2
      // and 4 they go to slots 1 and 3, leaving slot 2 empty. This mirrors the pairs written by
      // StoreSignComposition.
      const bool apart = ms->MainSignC() == 2 && ms->MainSign(2)->Intensity() != 3;
      for (int i = 1; i <= 4; ++i) {
        const int number = ms->MainSign(i)->Index();
        if (number == 0) continue;
        if (slot == 2 && apart) slot = 3;
        if (slot <= 4) FWorkSgnV[slot++] = number;
      }
      FWorkSgnV[5] = ms->HelpSign()->Index();
      // Overlay i lands in slot 5 + i, so overlays 1 to 4 fill slots 6 to 9.
      for (int i = 1; i <= 4; ++i) FWorkSgnV[5 + i] = ms->GetAddSign(i);
      CHZus->setChecked(ms->HelpSign()->Intensity() == 1);
      RBVector->setChecked(true);
      SwitchToVektor();
    }
    // Has to follow the filling of the arrays, because this call and the captions read them.
    ShowSlotIndex();
    UpdateIntensityCaptions();
  }
  // Placed after the guard is gone, since the grids draw no signs while setup is running.
  RepaintPreviews();
}

void TGFRM_MergedSign::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ShowBuiltinLibrary(CBSignTabs, TheSignBox);
  RBVector->setChecked(true);
}

// Writes the work array of the current kind into the object, closing gaps between main slots.
// Requires a MergedSign; callers have tested for it.
void TGFRM_MergedSign::StoreSignComposition() {
  TGClass_MergedSign* ms = MergedSign();
  const bool vector = ms->SignType() == FTQL_Vector;
  const TMergedWorkSgn& work = vector ? FWorkSgnV : FWorkSgnR;
  // Cleared first because packing writes just the leading entries: going from three signs to two
  // would otherwise leave the third behind.
  for (int i = 1; i <= 4; ++i) ms->MainSign(i)->SetIndex(0);
  int n = 0, first = 0, last = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    if (work[slot] == 0) continue;
    // Example: slots holding 12, 0, 7, 0 give main sign 1 = 12 and main sign 2 = 7, with first = 1
    // and last = 3.
    ms->MainSign(++n)->SetIndex(quint16(qBound(0, work[slot], 0xFFFF)));
    if (!first) first = slot;
    last = slot;
  }
  // Intensities, extra sign and overlays are written for vector signs alone; for a brush the
  // object keeps what it had there.
  if (!vector) return;
  // Two neighbouring slots share evenly, 3 and 3 (50% each); with a gap between them the pair is 2
  // and 4 (75% and 25%). SetupEdits reads the gap back from these values.
  const quint8 two[2] = {quint8(last == first + 1 ? 3 : 2), quint8(last == first + 1 ? 3 : 4)};
  switch (ms->MainSignC()) {
    case 1: ms->MainSign(1)->SetIntensity(1); break;
    case 2:
      ms->MainSign(1)->SetIntensity(two[0]);
      ms->MainSign(2)->SetIntensity(two[1]);
      break;
    case 3:
      // Three signs take 50%, 25% and 25%, four take 25% each, and a single one 100%, so the
      // shares add up to the whole.
      ms->MainSign(1)->SetIntensity(3);
      ms->MainSign(2)->SetIntensity(4);
      ms->MainSign(3)->SetIntensity(4);
      break;
    case 4:
      for (int i = 1; i <= 4; ++i) ms->MainSign(i)->SetIntensity(4);
      break;
    default: break;
  }
  ms->HelpSign()->SetIndex(quint16(qBound(0, FWorkSgnV[5], 0xFFFF)));
  // The check box is stored as intensity 1 when set and 2 when not; SetupEdits tests for 1.
  ms->HelpSign()->SetIntensity(CHZus->isChecked() ? 1 : 2);
  for (int i = 1; i <= 4; ++i) ms->SetAddSign(i, quint16(qBound(0, FWorkSgnV[5 + i], 0xFFFF)));
}

// Sets the standard colours on the owning fill sign, unless there is none or the user has chosen
// own colours. A vector sign takes them from the sign in slot 1; a brush, an empty slot 1 or an
// unknown number gives a white background and black sign colour.
void TGFRM_MergedSign::ApplySignColors() {
  TGClass_MergedSign* ms = MergedSign();
  auto* gs = QuarloDynCast<TGClass_GraphicSign>(ms->ParentQuarlo);
  if (!gs || gs->Colors()->UserDefined()) return;
  quint32 back = 0xFFFFFF, sign = 0;
  if (ms->SignType() == FTQL_Vector && Reg())
    if (TGClass_BasicSign* s = Reg()->GetSignByNumber(ms->SignTab(), qint16(FWorkSgnV[1])); s && FWorkSgnV[1] > 0) {
      back = quint32(s->BKColor());
      sign = quint32(s->SYColor());
    }
  gs->Colors()->SetBackColor(back);
  gs->Colors()->SetSignColor(sign);
}

void TGFRM_MergedSign::UpdateIntensityCaptions() {
  TGClass_MergedSign* ms = MergedSign();
  if (!ms) return;
  TQuarloRadioButton* const radios[] = {RB1, RB2, RB3, RB4};
  // With no main sign set there are no shares to read, so the first slot reads 100% and the rest
  // 0%.
  if (ms->MainSignC() == 0) {
    RB1->setText(QStringLiteral("100%"));
    for (int i = 1; i < 4; ++i) radios[i]->setText(QStringLiteral("0%"));
    return;
  }
  const TMergedWorkSgn& work = ms->SignType() == FTQL_Vector ? FWorkSgnV : FWorkSgnR;
  int n = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    if (work[slot] == 0) {
      radios[slot - 1]->setText(QStringLiteral("0%"));
      continue;
    }
    // The nth occupied slot belongs to the nth packed main sign, the same walk as in
    // StoreSignComposition. Slots 12, 0, 7, 0 therefore read 75%, 0%, 25%, 0%. An intensity
    // outside 1 to 5 leaves the old text standing.
    const int intensity = ms->MainSign(++n)->Intensity();
    if (intensity >= 1 && intensity <= 5) radios[slot - 1]->setText(QLatin1String(kIntensityTexts[intensity - 1]));
  }
}

// Common end of the edits in this frame. The composition is stored first because the captions read
// the intensities it sets, and the change is posted last, when object and previews already agree.
void TGFRM_MergedSign::ApplySignChange() {
  StoreSignComposition();
  ApplySignColors();
  UpdateIntensityCaptions();
  RepaintPreviews();
  PropertyChange(PCC_Sign);
}

void TGFRM_MergedSign::RBRasterClick() {
  TGClass_MergedSign* ms = MergedSign();
  if (InSetup() || !ms) return;
  // Set before ApplySignChange, which picks the work array by the sign type. The vector picks stay
  // in FWorkSgnV, so switching back brings them up again until the next SetupEdits.
  ms->SetSignType(FTQL_Brush);
  {
    const TFrameSetup setup(FInSetup);
    SwitchToRaster();
    TheSignBox->SetSgnIndex(FWorkSgnR[1]);
  }
  ApplySignChange();
}

void TGFRM_MergedSign::RBVectorClick() {
  TGClass_MergedSign* ms = MergedSign();
  if (InSetup() || !ms) return;
  ms->SetSignType(FTQL_Vector);
  {
    const TFrameSetup setup(FInSetup);
    SwitchToVektor();
    // The array holds a sign number, so it needs converting; RBRasterClick can pass its list
    // position straight on.
    TheSignBox->SetSgnIndex(qMax(0, ListIndexOf(ms->SignTab(), FWorkSgnV[1])));
  }
  ApplySignChange();
}

void TGFRM_MergedSign::CBSignTabsChange() {
  TGClass_MergedSign* ms = MergedSign();
  if (InSetup() || !ms) return;
  const QString chosen = CBSignTabs->currentText();
  // On failure the combo box already shows the stored library again and the object is unchanged.
  if (!LoadChosenLibrary(CBSignTabs, ms->SignTab(), QX_FillPattern)) return;
  ms->SetSignTab(chosen);
  TheSignBox->SetSignTable(chosen);
  // Sign numbers have a meaning within one library, so all vector slots, extra sign and overlays
  // included, are emptied on a switch. The brush array is independent of it and stays.
  FWorkSgnV.fill(0);
  {
    const TFrameSetup setup(FInSetup);
    RBVector->setChecked(true);
    RB1->setChecked(true);
  }
  ms->SetSignType(FTQL_Vector);
  {
    const TFrameSetup setup(FInSetup);
    SwitchToVektor();
    TheSignBox->SetSgnIndex(0);
  }
  ApplySignChange();
}

// Position in this array plus one is the slot number, so the order must follow the layout of the
// work arrays. RBZ gives 5 and RBO1 gives 6; slot 1 is the answer when nothing is checked.
int TGFRM_MergedSign::CheckedSlot() const {
  const TQuarloRadioButton* const radios[] = {RB1, RB2, RB3, RB4, RBZ, RBO1, RBO2, RBO3, RBO4};
  for (int i = 0; i < 9; ++i)
    if (radios[i]->isChecked()) return i + 1;
  return 1;
}

void TGFRM_MergedSign::SignBoxChange() {
  TGClass_MergedSign* ms = MergedSign();
  if (InSetup() || !ms) return;
  const int slot = CheckedSlot();
  const int index = TheSignBox->SgnIndex();
  if (ms->SignType() == FTQL_Vector) {
    const TSgnDrawType type = Reg() ? Reg()->GetSignType(ms->SignTab(), index) : SgnInvalid;
    // Main slots take a sign of whatever type. Slot 5 accepts the null sign and the three Sgn12
    // types, slots 6 to 9 the null sign and the two SgnAdd types. A refused pick leaves the slot
    // as it was.
    bool takes = slot <= 4;
    if (slot == 5) takes = type == SgnNull || type == Sgn12a || type == Sgn12b || type == Sgn12c;
    if (slot >= 6) takes = type == SgnNull || type == SgnAddA || type == SgnAddB;
    if (takes) FWorkSgnV[slot] = SignNumberOf(ms->SignTab(), index);
  } else {
    // A brush stores the list position itself, where the vector branch stores a library number.
    FWorkSgnR[slot] = index;
  }
  ApplySignChange();
}

void TGFRM_MergedSign::CHZusClick() {
  // No test of InSetup() is needed: clicked is not emitted by setChecked. The new state is read
  // from the box in StoreSignComposition.
  if (!MergedSign()) return;
  ApplySignChange();
}

void TGFRM_MergedSign::BTResetClick() {
  TGClass_MergedSign* ms = MergedSign();
  if (InSetup() || !ms) return;
  ms->Clear();
  // Reloads the work arrays from the cleared object. Without this step ApplySignChange would write
  // the old picks straight back.
  SetupEdits();
  ApplySignChange();
}

// --- one vector sign with its colours ---------------------------------------------------------

namespace {
// A white box whose content is drawn by a callback. The callback must not be empty, because it is
// called without a test and an empty std::function throws.
class TSignPreviewBox : public QWidget {
 public:
  TSignPreviewBox(QWidget* Parent, std::function<void(QPainter&, const QRect&)> Paint)
      : QWidget(Parent), FPaint(std::move(Paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    FPaint(p, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> FPaint;
};
}  // namespace

TGFRM_SimpleVectorSign::TGFRM_SimpleVectorSign(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340;
  FramePanel = MakeFramePanel(W, 330);
  LBTab = FrameLabel(FramePanel, QStringLiteral("LBTab"), ResStrColon(QX_Table), Margin, 10);
  CBSignTabs = FrameControl<QComboBox>(FramePanel, QStringLiteral("CBSignTabs"), 90, 6, W - 90 - Margin, 24);
  TheSignBox = FrameControl<TSignBox>(FramePanel, QStringLiteral("TheSignBox"), Margin, 36, W - 2 * Margin, 130);
  TheSignBox->SetShowNames(true);
  TheSignBox->SetColRowCnt(4, 2);
  TheSignBox->SetSgnStyle(sbsVector);
  Line = FrameControl<QFrame>(FramePanel, QStringLiteral("Line"), Margin, 172, W - 2 * Margin, 2);
  Line->setFrameShape(QFrame::HLine);
  Line->setFrameShadow(QFrame::Sunken);
  LBColors = FrameLabel(FramePanel, QStringLiteral("LBColors"), ResStrColon(QX_Colors), Margin, 182);
  // The two colour choices right after their label, so that both fit their German texts.
  RBDefault = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBDefault"),
                                               qMin(90, LBColors->x() + LBColors->width() + 8), 178, 140, 22);
  RBDefault->setText(ResStr(QX_StandardFill));
  RBDefault->adjustSize();
  RBUser = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBUser"),
                                            qMax(236, RBDefault->x() + RBDefault->width() + 8), 178, 100, 22);
  RBUser->setText(ResStr(QX_UserDefined));
  RBUser->adjustSize();
  // Inside the frame also with the longer German text: left as far as the first choice allows.
  if (RBUser->geometry().right() > W - Margin)
    RBUser->move(qMax(RBDefault->x() + RBDefault->width() + 4, W - Margin - RBUser->width()), RBUser->y());
  LBBack = FrameLabel(FramePanel, QStringLiteral("LBBack"), ResStrColon(QX_BackColor), Margin, 214);
  LBC = FrameLabel(FramePanel, QStringLiteral("LBC"), ResStrColon(QX_ForeColor), Margin, 246);
  const int boxX = qMax(140, qMax(LBBack->width(), LBC->width()) + 2 * Margin);
  BackColBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("BackColBox"), boxX, 210, W - boxX - Margin, 24);
  BackColBox->SetGDIStyle(sbsUniqueColor);
  BackColBox->SetCustomColorStyle(true);
  SignColBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("SignColBox"), boxX, 242, W - boxX - Margin, 24);
  SignColBox->SetGDIStyle(sbsColor);
  SignColBox->SetCustomColorStyle(true);
  LBV = FrameLabel(FramePanel, QStringLiteral("LBV"), ResStrColon(QX_Preview), Margin, 280);
  MonBox = new TSignPreviewBox(FramePanel, [this](QPainter& p, const QRect& r) {
    TGClass_GraphicSign* gs = GraphicSign();
    // The box stays white while the frame is being filled, without a sign or without a registry.
    if (InSetup() || !gs || !Reg()) return;
    TPainterDC dc(p);
    // QRect::right() and bottom() name the last pixel inside, so one is added to get the outer
    // edges: a box 46 high ends at 45 and passes 46.
    Reg()->DrawVectorSignPreview(gs, dc, TIntRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, 200);
  });
  MonBox->setObjectName(QStringLiteral("MonBox"));
  MonBox->setGeometry(boxX, 276, W - boxX - Margin, 46);
  AdjustToFramePanel();
  auto* colourGroup = new QButtonGroup(this);
  colourGroup->addButton(RBDefault);
  colourGroup->addButton(RBUser);

  QuarloConnect(CBSignTabs, &QComboBox::activated, this, [this] { CBSignTabsChange(); });
  TheSignBox->OnSgnChange = [this](TSignBox*) { SignBoxChange(); };
  QuarloConnect(RBDefault, &QRadioButton::clicked, this, [this] { RBDefaultClick(); });
  QuarloConnect(RBUser, &QRadioButton::clicked, this, [this] { RBUserClick(); });
  QuarloConnect(BackColBox, &TQuarloGDIComboBox::UserChanged, this, [this] { BackColBoxChange(); });
  QuarloConnect(SignColBox, &TQuarloGDIComboBox::UserChanged, this, [this] { SignColBoxChange(); });
}

TGClass_GraphicSign* TGFRM_SimpleVectorSign::GraphicSign() const {
  return QuarloDynCast<TGClass_GraphicSign>(FPropQuarlo);
}

void TGFRM_SimpleVectorSign::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GraphicSign* gs = GraphicSign();
  if (!gs) return;
  {
    const TFrameSetup setup(FInSetup);
    const QString tab = gs->SignDefs()->SignTab();
    FillLibraries(CBSignTabs);
    SelectLibrary(CBSignTabs, tab);
    TheSignBox->SetSgnStyle(sbsVector);
    TheSignBox->SetSignTable(tab);
    // The stored value is a sign number; one that the library lacks shows the first entry and
    // leaves the object alone.
    TheSignBox->SetSgnIndex(qMax(0, ListIndexOf(tab, gs->SignDefs()->MainSign(1)->Index())));
    (gs->Colors()->UserDefined() ? RBUser : RBDefault)->setChecked(true);
    SignColBox->SetColTab(QString());
    // The background box takes its colours from the sign's library, so CBSignTabsChange has to
    // pass on a new library as well.
    BackColBox->SetColTab(tab);
    BackColBox->SetGDIColor(gs->Colors()->BackColor());
    SignColBox->SetGDIColor(gs->Colors()->SignColor());
    UpdateSignControls();
  }
  MonBox->update();
}

// Fills the controls with sample values for the help view; the object is not written.
void TGFRM_SimpleVectorSign::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ShowBuiltinLibrary(CBSignTabs, TheSignBox);
  RBUser->setChecked(true);
  BackColBox->SetGDIColor(0x84C4FF);
  SignColBox->SetGDIColor(0);
}

// The library choice is locked below a parent of class 857, and the colour controls are open only
// while the colours are user defined. Call it after the flag changes.
void TGFRM_SimpleVectorSign::UpdateSignControls() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (!gs) return;
  CBSignTabs->setEnabled(!gs->HasAsParent(kLayerQueryClassId));
  const bool user = gs->Colors()->UserDefined();
  for (QWidget* w : std::initializer_list<QWidget*>{BackColBox, SignColBox, LBBack, LBC}) w->setEnabled(user);
}

// Posts the change, with code 203 below a parent of class 189 and 201 elsewhere, and repaints the
// preview. Requires a GraphicSign; callers have tested for it.
void TGFRM_SimpleVectorSign::NotifySignChange() {
  TGClass_GraphicSign* gs = GraphicSign();
  PropertyChange(gs->HasAsParent(kLogLayerSingleQueryClassId) ? PCC_LogQuerySign : PCC_Sign);
  MonBox->update();
}

// Refreshes the standard colours after a change of sign, library or flag, and leaves user colours
// untouched. It notifies in either case, so callers need not post the change themselves.
void TGFRM_SimpleVectorSign::ApplyDefaultSignColors() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (!gs->Colors()->UserDefined()) {
    const QString tab = gs->SignDefs()->SignTab();
    const int index = ListIndexOf(tab, gs->SignDefs()->MainSign(1)->Index());
    // The background comes from the library entry of the current sign; an empty sign, an unknown
    // number or a missing registry gives white. The sign colour becomes black.
    gs->Colors()->SetBackColor(Reg() && index >= 0 ? Reg()->GetColorByIndex(tab, index) : 0xFFFFFF);
    gs->Colors()->SetSignColor(0);
    const TFrameSetup setup(FInSetup);
    BackColBox->SetGDIColor(gs->Colors()->BackColor());
    SignColBox->SetGDIColor(gs->Colors()->SignColor());
  }
  NotifySignChange();
}

void TGFRM_SimpleVectorSign::CBSignTabsChange() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (InSetup() || !gs) return;
  const QString chosen = CBSignTabs->currentText();
  if (!LoadChosenLibrary(CBSignTabs, gs->SignDefs()->SignTab(), QX_Fill)) {
    // The load failed: the stored library stays, and the enabled states are set again from the
    // object.
    UpdateSignControls();
    return;
  }
  gs->SignDefs()->SetSignTab(chosen);
  {
    const TFrameSetup setup(FInSetup);
    TheSignBox->SetSignTable(chosen);
    TheSignBox->SetSgnIndex(0);
    BackColBox->SetColTab(chosen);
  }
  // The old number belongs to the previous library. It is cleared before the colours are worked
  // out, so with standard colours the background turns white until a sign is picked.
  gs->SignDefs()->MainSign(1)->SetIndex(0);
  ApplyDefaultSignColors();
  UpdateSignControls();
}

void TGFRM_SimpleVectorSign::SignBoxChange() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (InSetup() || !gs) return;
  const QString tab = gs->SignDefs()->SignTab();
  gs->SignDefs()->MainSign(1)->SetIndex(quint16(SignNumberOf(tab, TheSignBox->SgnIndex())));
  ApplyDefaultSignColors();
}

void TGFRM_SimpleVectorSign::RBDefaultClick() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (InSetup() || !gs) return;
  // The flag has to be cleared first, because ApplyDefaultSignColors leaves the colours alone
  // while it is set.
  gs->Colors()->SetUserDefined(false);
  UpdateSignControls();
  ApplyDefaultSignColors();
}

void TGFRM_SimpleVectorSign::RBUserClick() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (InSetup() || !gs) return;
  // The current colours stay as the starting point for the user's own. Just the preview is
  // repainted; a change is posted when a colour is picked.
  gs->Colors()->SetUserDefined(true);
  UpdateSignControls();
  MonBox->update();
}

void TGFRM_SimpleVectorSign::BackColBoxChange() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (InSetup() || !gs) return;
  gs->Colors()->SetBackColor(BackColBox->GDIColor());
  NotifySignChange();
}

void TGFRM_SimpleVectorSign::SignColBoxChange() {
  TGClass_GraphicSign* gs = GraphicSign();
  if (InSetup() || !gs) return;
  gs->Colors()->SetSignColor(SignColBox->GDIColor());
  NotifySignChange();
}
