/*
 * Builds the editing frames for the parts of a layer query: layer search, groundwater, storeys,
 * packet, packet combination, packet thickness, packet sequence and sequence depth. The
 * constructors create the controls and connect them to handlers that write a user's change
 * straight into the object in FPropQuarlo; SetupEdits goes the other way and loads the object into
 * the controls. While it does so a TFrameSetup holds FInSetup, and the handlers test InSetup() so
 * that loading is not taken for an edit. Frames that list layers or packets get ParentQuery in
 * SetPropertyClassObject, and SetupEdits needs it to fill those lists. UpdateEnabling derives the
 * enabled state from the checked buttons alone, so it has to run after each change to them.
 */
#include "frames/queries/FRM_SVQ_Conditions.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "ui/Quarlo.EditControls.h"

namespace {
// Numbers of the text resources that ResStr, ResStrColon and ShowMessageRes look up. Some texts
// depend on the place they are used: the groundwater lines contain a %s that ApplyWording fills
// in, and the storey texts exist once for packets and once for sequences.
constexpr quint16 QX_SearchKind = 4366;
constexpr quint16 QX_MainAndSub = 4408;
constexpr quint16 QX_MainOnly = 4369;
constexpr quint16 QX_SubOnly = 4368;
constexpr quint16 QX_SubConfinements = 4370;
constexpr quint16 QX_AnySub = 4371;
constexpr quint16 QX_NoSub = 4372;
constexpr quint16 QX_RestrictedSub = 4373;
constexpr quint16 QX_MustSub = 4374;
constexpr quint16 QX_SubMustFulfil = 4367;
constexpr quint16 QX_SubKind = 4375;
constexpr quint16 QX_SubOnlyListed = 4376;
constexpr quint16 QX_SubNotListed = 4377;
constexpr quint16 QX_LayerClassification = 4089;
constexpr quint16 QX_GWHeading = 4384;
constexpr quint16 QX_Any = 4098;
constexpr quint16 QX_GWAbove = 4385;
constexpr quint16 QX_GWBelow = 4386;
constexpr quint16 QX_GWBetween = 4556;
constexpr quint16 QX_GWNote = 4387;
constexpr quint16 QX_GWNote2 = 4388;
constexpr quint16 QX_Layers = 4534;
constexpr quint16 QX_GWSequenceHeading = 4533;
constexpr quint16 QX_Sequence = 4466;
constexpr quint16 QX_StoreyPaket1 = 4485;
constexpr quint16 QX_StoreyPaket2 = 4519;
constexpr quint16 QX_StoreyPaket3 = 4486;
constexpr quint16 QX_StoreyFolge1 = 4553;
constexpr quint16 QX_StoreyFolge2 = 4554;
constexpr quint16 QX_StoreyFolge3 = 4555;
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_PaketLayers = 4462;
constexpr quint16 QX_LayerPacket = 4546;
constexpr quint16 QX_Generalise = 4476;
constexpr quint16 QX_Generalise2 = 4477;
constexpr quint16 QX_Conditions = 4478;
constexpr quint16 QX_MaxSingle = 4479;
constexpr quint16 QX_MaxSum = 4470;
constexpr quint16 QX_MaxCount = 4467;
constexpr quint16 QX_ThicknessHeading = 4480;
constexpr quint16 QX_ThicknessFree = 4481;
constexpr quint16 QX_ThicknessInterval = 4482;
constexpr quint16 QX_Thickness = 4483;
constexpr quint16 QX_And = 3013;
constexpr quint16 QX_IncludeEnclosed = 4490;
constexpr quint16 QX_ExcludeEnclosed = 4491;
constexpr quint16 QX_SequenceHint = 4502;
constexpr quint16 QX_LayerPackets = 4458;
constexpr quint16 QX_UsablePackets = 4472;
constexpr quint16 QX_Indirect = 4501;
constexpr quint16 QX_InvalidPacket = 4500;
constexpr quint16 QX_SameEntry = 4506;
constexpr quint16 QX_InputControl = 1635;
constexpr quint16 QX_DepthHeading = 4526;
constexpr quint16 QX_DepthFree = 4527;
constexpr quint16 QX_DepthInterval = 4528;
constexpr quint16 QX_Depth = 4532;
constexpr quint16 QX_Start = 4529;
constexpr quint16 QX_Full = 4530;
constexpr quint16 QX_End = 4531;
constexpr qint32 kAddImage = 154;     // list-add
constexpr qint32 kNullImage = 204;    // an empty document: the indirect entry
constexpr qint32 kDeleteImage = 93;   // the delete glyph


// Makes a spin edit for metre values with two decimals, a step of 1 and a range from 0 to AMax.
// The lower limit of 0 is also what SpinValue yields for a text that is no number. The fixed width
// keeps the edits of several rows in line.
TQuarloSpinEdit* RealSpin(QWidget* AParent, const QString& AName, double AMax) {
  auto* spin = new TQuarloSpinEdit(AParent);
  spin->setObjectName(AName);
  spin->SetSpinValueType(vtFloat);
  spin->SetFloatDecimals(2);
  spin->SetIncrement(1);
  spin->SetMinValue(0);
  spin->SetMaxValue(AMax);
  spin->setFixedWidth(100);
  return spin;
}

// The value of a real spin edit within its range; the lower limit for a text that is no number.
double SpinValue(const TQuarloSpinEdit* ASpin) {
  // The finite test catches both NaN and infinity, so neither can reach the object. With a
  // RealSpin edit holding a text such as "abc", a non-finite result becomes 0, the minimum set
  // there.
  const double value = ASpin->CheckedValue();
  return std::isfinite(value) ? value : ASpin->MinValue();
}

// The illustration of merging packets: two packets of one kind with a thin foreign packet
// between them become one.
QPixmap MergePicture() {
  QPixmap pixmap(300, 92);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const QColor a(240, 200, 120), b(150, 190, 230);
  // Draws one column of layers from top to bottom, starting at y = 4 and moving down by the height
  // of each layer. Every layer is 60 wide and given as a pair of height and colour.
  auto column = [&](int x, const QList<std::pair<int, QColor>>& layers) {
    int y = 4;
    for (const auto& [h, c] : layers) {
      p.setPen(QColor(80, 80, 80));
      p.setBrush(c);
      p.drawRect(x, y, 60, h);
      y += h;
    }
  };
  // The heights 30 + 8 + 46 add up to 84, the height of the single packet on the right, so both
  // columns span y = 4 to 88. Change one side and the other has to follow.
  column(20, {{30, a}, {8, b}, {46, a}});
  column(200, {{84, a}});
  // The arrow lies at y = 46, the middle of the columns (4 + 84 / 2), in the gap between the left
  // column, which ends at x = 80, and the right one, which begins at x = 200.
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.drawLine(110, 46, 180, 46);
  p.drawLine(170, 40, 180, 46);
  p.drawLine(170, 52, 180, 46);
  return pixmap;
}
}  // namespace

// --- the layer search ------------------------------------------------------------------------

TGFRM_SVQ_LayerSearch::TGFRM_SVQ_LayerSearch(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 520) {
  AlignClient = true;
  AutoClassValid = true;
  PN1 = AddCaption(QStringLiteral("PN1"), ResStr(QX_SearchKind));
  // The three choices of this frame each get a button group of their own. With one common group,
  // picking a kind of sublayer would clear the choice of the layer search.
  QButtonGroup* search = NewGroup();
  RBS1 = AddOption(search, QStringLiteral("RBS1"), ResStr(QX_MainAndSub), nullptr, 12);
  RBS2 = AddOption(search, QStringLiteral("RBS2"), ResStr(QX_MainOnly), nullptr, 12);
  RBS3 = AddOption(search, QStringLiteral("RBS3"), ResStr(QX_SubOnly), nullptr, 12);
  PN3 = AddCaption(QStringLiteral("PN3"), ResStr(QX_SubConfinements));
  QButtonGroup* sub = NewGroup();
  RBSu1 = AddOption(sub, QStringLiteral("RBSu1"), ResStr(QX_AnySub), nullptr, 12);
  RBSu2 = AddOption(sub, QStringLiteral("RBSu2"), ResStr(QX_NoSub), nullptr, 12);
  RBSu3 = AddOption(sub, QStringLiteral("RBSu3"), ResStr(QX_RestrictedSub), nullptr, 12);
  RBSu4 = AddOption(sub, QStringLiteral("RBSu4"), ResStr(QX_MustSub), nullptr, 12);
  PN5 = AddCaption(QStringLiteral("PN5"), ResStr(QX_SubMustFulfil), nullptr, 24);
  EDSu = AddEdit(QStringLiteral("EDSu"), nullptr, 24);
  LBSubType = AddCaption(QStringLiteral("LBSubType"), ResStr(QX_SubKind), nullptr, 24);
  QButtonGroup* kind = NewGroup();
  RBST1 = AddOption(kind, QStringLiteral("RBST1"), ResStr(QX_SubOnlyListed), nullptr, 36);
  RBST2 = AddOption(kind, QStringLiteral("RBST2"), ResStr(QX_SubNotListed), nullptr, 36);
  EDST = AddEdit(QStringLiteral("EDST"), nullptr, 36);
  ClLV = AddReferenceList(QStringLiteral("ClLV"), ResStr(QX_LayerClassification));

  // The three options share one handler, which reads the state of the buttons instead of asking
  // which one was clicked. RBS3 needs no test of its own: if neither RBS1 nor RBS2 is checked, it
  // is the one left.
  for (TLayerQueryOption* rb : {RBS1, RBS2, RBS3})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      auto* ls = QuarloDynCast<TGClass_SVQ_LayerSearch>(FPropQuarlo);
      if (InSetup() || !ls) return;
      ls->SetLayerSearch(RBS1->isChecked() ? qls_egal : (RBS2->isChecked() ? qls_mainonly : qls_subonly));
      UpdateEnabling();
    });
  for (TLayerQueryOption* rb : {RBSu1, RBSu2, RBSu3, RBSu4})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      auto* ls = QuarloDynCast<TGClass_SVQ_LayerSearch>(FPropQuarlo);
      if (InSetup() || !ls) return;
      // Same elimination with four options: RBSu4 (qsu_must) is what remains when the first three
      // are unchecked. A fifth option would need its own test before that last branch.
      ls->SetLayerSub(RBSu1->isChecked() ? qsu_egal
                                         : (RBSu2->isChecked() ? qsu_ohne : (RBSu3->isChecked() ? qsu_can : qsu_must)));
      UpdateEnabling();
    });
  for (TLayerQueryOption* rb : {RBST1, RBST2})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      auto* ls = QuarloDynCast<TGClass_SVQ_LayerSearch>(FPropQuarlo);
      if (InSetup() || !ls) return;
      ls->SetLayerSubOE(RBST1->isChecked() ? qsu_only : qsu_excl);
    });
  // The list is fetched through a function at the time it is needed and not stored, because the
  // frame can be given another object later. It returns null when the current object is not a
  // layer search.
  BindIDList(EDSu, [this]() -> TGClass_IDList* {
    auto* ls = QuarloDynCast<TGClass_SVQ_LayerSearch>(FPropQuarlo);
    return ls ? ls->LayerSubMust() : nullptr;
  });
  BindIDList(EDST, [this]() -> TGClass_IDList* {
    auto* ls = QuarloDynCast<TGClass_SVQ_LayerSearch>(FPropQuarlo);
    return ls ? ls->LayerSubOEDef() : nullptr;
  });
  // Buttons of one choice share a tag, since together they show one value of the object. An ID
  // list gets a value function with the same number as its tag; keep the two numbers equal when
  // adding or moving entries.
  for (TLayerQueryOption* rb : {RBS1, RBS2, RBS3}) CompareMarks.Add(rb, 1);
  for (TLayerQueryOption* rb : {RBSu1, RBSu2, RBSu3, RBSu4}) CompareMarks.Add(rb, 2);
  CompareMarks.Add(EDSu, 3, TLayerQueryCompareMarks::IDListValue(3));
  for (TLayerQueryOption* rb : {RBST1, RBST2}) CompareMarks.Add(rb, 4);
  CompareMarks.Add(EDST, 5, TLayerQueryCompareMarks::IDListValue(5));
}

// Looks up the layer query above the new object. SetupEdits takes the layer definitions from it,
// so the lookup has to be repeated for each object the frame is given.
void TGFRM_SVQ_LayerSearch::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentQuery = ParentLayerQuery(AProperty);
}

// Loads the layer search into the controls. A stored value that matches none of the tested
// constants falls back to the first option of its group, so each group ends up with a checked
// button.
void TGFRM_SVQ_LayerSearch::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* ls = QuarloDynCast<TGClass_SVQ_LayerSearch>(FPropQuarlo);
  if (!ls) return;
  const int search = ls->LayerSearch();
  (search == qls_mainonly ? RBS2 : (search == qls_subonly ? RBS3 : RBS1))->setChecked(true);
  const int sub = ls->LayerSub();
  (sub == qsu_ohne ? RBSu2 : (sub == qsu_can ? RBSu3 : (sub == qsu_must ? RBSu4 : RBSu1)))->setChecked(true);
  (ls->LayerSubOE() == qsu_excl ? RBST2 : RBST1)->setChecked(true);
  EDSu->setText(LayerQueryIDListText(ls->LayerSubMust()));
  EDST->setText(LayerQueryIDListText(ls->LayerSubOEDef()));
  // Without a layer query above the object a null list is passed, since there are no definitions
  // to read the layers from.
  FillReferenceList(ClLV, ParentQuery ? ParentQuery->Definitions()->Layers() : nullptr);
  // Needed here because setChecked does not emit clicked, so the handlers that normally call it
  // stay silent while the frame is loaded.
  UpdateEnabling();
}

// Two levels of enabling: the choice about sublayers needs main layers in the search, and its
// details also need RBSu3 or RBSu4. With RBS1 and RBSu3 checked everything is enabled; changing to
// RBS3 disables it all, yet RBSu3 stays checked, so going back to RBS1 brings the details back.
// Nothing is written to the object here.
void TGFRM_SVQ_LayerSearch::UpdateEnabling() {
  const bool mainLayers = !RBS3->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{PN3, RBSu1, RBSu2, RBSu3, RBSu4}) w->setEnabled(mainLayers);
  const bool restricted = mainLayers && (RBSu3->isChecked() || RBSu4->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{PN5, EDSu, LBSubType, RBST1, RBST2, EDST}) w->setEnabled(restricted);
}

// Puts the frame into a fixed state for the help: first option in both groups, which leaves the
// sublayer details disabled. With false, only the base class acts.
void TGFRM_SVQ_LayerSearch::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBS1->setChecked(true);
  RBSu1->setChecked(true);
  UpdateEnabling();
}

// --- the groundwater ---------------------------------------------------------------------------

TGFRM_SVQ_GroundWater::TGFRM_SVQ_GroundWater(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 260) {
  AlignClient = true;
  LBGW = AddCaption(QStringLiteral("LBGW"), QString());
  QButtonGroup* group = NewGroup();
  RBS1 = AddOption(group, QStringLiteral("RBS1"), ResStr(QX_Any), nullptr, 12);
  RBS2 = AddOption(group, QStringLiteral("RBS2"), QString(), nullptr, 12);
  RBS3 = AddOption(group, QStringLiteral("RBS3"), QString(), nullptr, 12);
  RBS4 = AddOption(group, QStringLiteral("RBS4"), QString(), nullptr, 12);
  PN2 = AddCaption(QStringLiteral("PN2"), ResStr(QX_GWNote) + u' ' + ResStr(QX_GWNote2));
  Column->addStretch(1);
  // The captions of RBS2 to RBS4 were left empty above and are filled here. The packet wording is
  // the starting state until SetPropertyClassObject knows where the object belongs.
  ApplyWording(false);
  for (TLayerQueryOption* rb : {RBS1, RBS2, RBS3, RBS4})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      auto* gw = QuarloDynCast<TGClass_SVQ_GroundWater>(FPropQuarlo);
      if (InSetup() || !gw) return;
      // The fourth option, qlw_zwischen, can be clicked only where ApplyWording shows it, that is
      // inside a sequence.
      gw->SetGroundWater(RBS1->isChecked() ? qlw_egal
                                           : (RBS2->isChecked() ? qlw_oben : (RBS3->isChecked() ? qlw_unten : qlw_zwischen)));
    });
  for (TLayerQueryOption* rb : {RBS1, RBS2, RBS3, RBS4}) CompareMarks.Add(rb, 1);
}

// One frame serves both packets and sequences, so the heading and the options are reworded to
// speak of layers or of the sequence. The %s in the resource texts is exchanged by a plain text
// replacement, not by a format call, so a text without %s simply stays as it is. RBS4 is shown for
// sequences only.
void TGFRM_SVQ_GroundWater::ApplyWording(bool ASequence) {
  const QString what = ResStr(ASequence ? QX_Sequence : QX_Layers);
  LBGW->setText(ASequence ? ResStrColon(QX_GWSequenceHeading) : ResStr(QX_GWHeading));
  RBS2->SetText(ResStr(QX_GWAbove).replace(QStringLiteral("%s"), what));
  RBS3->SetText(ResStr(QX_GWBelow).replace(QStringLiteral("%s"), what));
  RBS4->SetText(ResStr(QX_GWBetween).replace(QStringLiteral("%s"), what));
  RBS4->setVisible(ASequence);
}

// The wording follows the place of the object in the tree: below a TGClass_SVQ_Folge it speaks of
// the sequence, elsewhere of layers. A null object gets the layer wording.
void TGFRM_SVQ_GroundWater::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ApplyWording(AProperty && AProperty->HasAsParent(TGClass_SVQ_Folge::StaticClass()));
}

// Checks the option that belongs to the stored value. Anything other than qlw_oben, qlw_unten or
// qlw_zwischen shows as RBS1, the option for any groundwater.
void TGFRM_SVQ_GroundWater::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* gw = QuarloDynCast<TGClass_SVQ_GroundWater>(FPropQuarlo);
  if (!gw) return;
  const int value = gw->GroundWater();
  (value == qlw_oben ? RBS2 : (value == qlw_unten ? RBS3 : (value == qlw_zwischen ? RBS4 : RBS1)))->setChecked(true);
}

// The wording cannot come from the object's parents here, so it is chosen by the number in the
// HelpCtrlClassMode property. If that property is not set, toInt gives 0 and the layer wording is
// used.
void TGFRM_SVQ_GroundWater::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // Help mode 1 pictures the groundwater below a sequence: the sequence's wording.
  ApplyWording(property("HelpCtrlClassMode").toInt() == 1);
  RBS1->setChecked(true);
}

// --- the storeys -------------------------------------------------------------------------------

namespace {
// Joins the three parts of the explanation with blank lines between them. The sequence has its own
// three texts, so a change to the packet texts does not carry over to it.
QString StoreyCaption(bool ASequence) {
  const QString breaks = QStringLiteral("\n\n");
  if (ASequence)
    return ResStrColon(QX_StoreyFolge1) + breaks + ResStr(QX_StoreyFolge2) + breaks + ResStr(QX_StoreyFolge3);
  return ResStrColon(QX_StoreyPaket1) + breaks + ResStr(QX_StoreyPaket2) + breaks + ResStr(QX_StoreyPaket3);
}
}  // namespace

TGFRM_SVQ_Stockwerk::TGFRM_SVQ_Stockwerk(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 200) {
  AlignClient = true;
  AutoClassValid = true;
  // Starts with the packet text; SetPropertyClassObject replaces it once the parent of the object
  // is known.
  PN1 = AddCaption(QStringLiteral("PN1"), StoreyCaption(false));
  EDSList = AddEdit(QStringLiteral("EDSList"));
  Column->addStretch(1);
  BindIDList(EDSList, [this]() -> TGClass_IDList* {
    auto* s = QuarloDynCast<TGClass_SVQ_Stockwerk>(FPropQuarlo);
    return s ? s->StockwerkList() : nullptr;
  });
  CompareMarks.Add(EDSList, 1, TLayerQueryCompareMarks::IDListValue(1));
}

// Chooses the explanation in the same way as the groundwater frame: the sequence text if a
// TGClass_SVQ_Folge is above the object, otherwise the packet text, also for null.
void TGFRM_SVQ_Stockwerk::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  PN1->setText(StoreyCaption(AProperty && AProperty->HasAsParent(TGClass_SVQ_Folge::StaticClass())));
}

// Shows the storey list as text. If the object is not a TGClass_SVQ_Stockwerk, the edit keeps what
// it had.
void TGFRM_SVQ_Stockwerk::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (auto* s = QuarloDynCast<TGClass_SVQ_Stockwerk>(FPropQuarlo)) EDSList->setText(LayerQueryIDListText(s->StockwerkList()));
}

// --- the packet --------------------------------------------------------------------------------

TGFRM_SVQ_Paket::TGFRM_SVQ_Paket(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 360) {
  AlignClient = true;
  AutoClassValid = true;
  AddNameRow(QX_Name, LBName, EDName);
  PN2 = AddCaption(QStringLiteral("PN2"), ResStr(QX_PaketLayers));
  EDLList = AddEdit(QStringLiteral("EDLList"));
  ClLV = AddReferenceList(QStringLiteral("ClLV"), ResStr(QX_LayerClassification));
  // textChanged also fires for setText, unlike textEdited, so the InSetup test is what keeps
  // SetupEdits and the help sample from writing a name back into the object.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    auto* p = QuarloDynCast<TGClass_SVQ_Paket>(FPropQuarlo);
    if (InSetup() || !p) return;
    // Only the stored name loses its trailing blanks; the edit keeps them. Someone typing "Sand
    // fine" passes through "Sand ", which is stored as "Sand" without disturbing the input. The
    // name is stored before RefreshClassName so that the refresh can see the new one.
    p->SetPaketName(TrimRight(EDName->text()));
    RefreshClassName();
  });
  BindIDList(EDLList, [this]() -> TGClass_IDList* {
    auto* p = QuarloDynCast<TGClass_SVQ_Paket>(FPropQuarlo);
    return p ? p->LayerList() : nullptr;
  });
  CompareMarks.Add(EDName, 2);
  CompareMarks.Add(EDLList, 3, TLayerQueryCompareMarks::IDListValue(3));
}

// Keeps the query above the packet, from which SetupEdits lists the layers a user can refer to by
// number.
void TGFRM_SVQ_Paket::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentQuery = ParentLayerQuery(AProperty);
}

// Loads name and layer numbers, then fills the list of defined layers that serves as a reference.
// If the object is no packet, the controls stay unchanged.
void TGFRM_SVQ_Paket::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* p = QuarloDynCast<TGClass_SVQ_Paket>(FPropQuarlo);
  if (!p) return;
  EDName->setText(p->PaketName());
  EDLList->setText(LayerQueryIDListText(p->LayerList()));
  FillReferenceList(ClLV, ParentQuery ? ParentQuery->Definitions()->Layers() : nullptr);
}

// Shows a sample packet: a name ending in 1 and the layers 2 and 3. The setup guard has to be in
// place before the first setText, because the name handler would otherwise store the sample in the
// packet.
void TGFRM_SVQ_Paket::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_LayerPacket) + QStringLiteral(" 1"));
  EDLList->setText(QStringLiteral("2,3"));
}

// --- the packet combination ---------------------------------------------------------------------

TGFRM_SVQ_PaketGeneral::TGFRM_SVQ_PaketGeneral(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 340) {
  AlignClient = true;
  AutoClassValid = true;
  PN1 = AddCaption(QStringLiteral("PN1"), ResStrColon(QX_Generalise) + u' ' + ResStrColon(QX_Generalise2));
  P_P3_Img1 = new TQuarloLabel(FramePanel);
  P_P3_Img1->setObjectName(QStringLiteral("P_P3_Img1"));
  P_P3_Img1->setPixmap(MergePicture());
  Column->addWidget(P_P3_Img1);
  PN3 = AddCaption(QStringLiteral("PN3"), ResStrColon(QX_Conditions));
  // Builds one row of check box, wrapping label, spin edit and unit. The box is taken as a
  // reference to the pointer, since it is created here and stored in the frame's member; the spin
  // edit comes in as a plain pointer and so must exist before the call.
  auto limitRow = [this](TQuarloCheckBox*& ABox, const QString& ABoxName, const QString& ALabelName, quint16 AText,
                         TQuarloSpinEdit* ASpin, const QString& AUnit) {
    auto* row = new QHBoxLayout;
    ABox = new TQuarloCheckBox(FramePanel);
    ABox->setObjectName(ABoxName);
    auto* label = LayerQueryLabel(FramePanel, ALabelName, ResStr(AText));
    label->setWordWrap(true);
    row->addWidget(ABox);
    row->addWidget(label, 1);
    row->addWidget(ASpin);
    // The unit label is created even for an empty unit, as in the count row. Its fixed width of 14
    // keeps the three spin edits below each other.
    auto* unit = LayerQueryLabel(FramePanel, ASpin->objectName() + QStringLiteral("Unit"), AUnit);
    unit->setFixedWidth(14);
    row->addWidget(unit);
    Column->addLayout(row);
  };
  P_P3_RE1 = RealSpin(FramePanel, QStringLiteral("P_P3_RE1"), 10000);
  P_P3_RE2 = RealSpin(FramePanel, QStringLiteral("P_P3_RE2"), 10000);
  P_P3_RE3 = new TQuarloSpinEdit(FramePanel);
  P_P3_RE3->setObjectName(QStringLiteral("P_P3_RE3"));
  P_P3_RE3->SetSpinValueType(vtInteger);
  P_P3_RE3->SetIncrement(1);
  P_P3_RE3->SetMinValue(0);
  P_P3_RE3->SetMaxValue(500);
  // Three characters are enough for the largest count, 500.
  P_P3_RE3->setMaxLength(3);
  P_P3_RE3->setFixedWidth(100);
  limitRow(P_P3_CB1, QStringLiteral("P_P3_CB1"), QStringLiteral("P_P3_LB5"), QX_MaxSingle, P_P3_RE1, QStringLiteral("m"));
  limitRow(P_P3_CB2, QStringLiteral("P_P3_CB2"), QStringLiteral("P_P3_LB6"), QX_MaxSum, P_P3_RE2, QStringLiteral("m"));
  limitRow(P_P3_CB3, QStringLiteral("P_P3_CB3"), QStringLiteral("P_P3_LB7"), QX_MaxCount, P_P3_RE3, QString());
  Column->addStretch(1);
  // Gives the object to write to, or null during setup or for an object of another class, so each
  // handler needs just one test.
  auto general = [this] { return InSetup() ? nullptr : QuarloDynCast<TGClass_SVQ_PaketGeneral>(FPropQuarlo); };
  QuarloConnect(P_P3_CB1, &QAbstractButton::clicked, this, [this, general] {
    // UpdateEnabling stands outside the test on purpose of keeping box and spin edit in step: the
    // edit follows its box even when there is no object to write to.
    if (auto* g = general()) g->SetUseMaechtEinzel(P_P3_CB1->isChecked());
    UpdateEnabling();
  });
  QuarloConnect(P_P3_CB2, &QAbstractButton::clicked, this, [this, general] {
    if (auto* g = general()) g->SetUseMaechtSumme(P_P3_CB2->isChecked());
    UpdateEnabling();
  });
  QuarloConnect(P_P3_CB3, &QAbstractButton::clicked, this, [this, general] {
    if (auto* g = general()) g->SetUseAnzahlEinzel(P_P3_CB3->isChecked());
    UpdateEnabling();
  });
  QuarloConnect(P_P3_RE1, &TQuarloSpinEdit::UserChanged, this, [this, general] {
    if (auto* g = general()) g->SetMaechtEinzel(SpinValue(P_P3_RE1));
  });
  QuarloConnect(P_P3_RE2, &TQuarloSpinEdit::UserChanged, this, [this, general] {
    if (auto* g = general()) g->SetMaechtSumme(SpinValue(P_P3_RE2));
  });
  QuarloConnect(P_P3_RE3, &TQuarloSpinEdit::UserChanged, this, [this, general] {
    // lround gives a whole number before the cast. The range 0 to 500 set above fits easily into a
    // qint16; a much larger maximum would need a wider type here and in the object.
    if (auto* g = general()) g->SetAnzahlEinzel(qint16(std::lround(SpinValue(P_P3_RE3))));
  });
  // Boxes have the odd tags and the spin edits the even ones, each box directly before the limit
  // it switches.
  const std::pair<QWidget*, int> tags[] = {{P_P3_CB1, 1}, {P_P3_RE1, 2}, {P_P3_CB2, 3},
                                          {P_P3_RE2, 4}, {P_P3_CB3, 5}, {P_P3_RE3, 6}};
  for (const auto& [control, tag] : tags) CompareMarks.Add(control, tag);
}

// Loads the three pairs of switch and limit. The limits are shown even if their box is off, so a
// value entered earlier is still there when the user turns the box on again.
void TGFRM_SVQ_PaketGeneral::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* g = QuarloDynCast<TGClass_SVQ_PaketGeneral>(FPropQuarlo);
  if (!g) return;
  P_P3_CB1->setChecked(g->UseMaechtEinzel());
  P_P3_RE1->SetValue(g->MaechtEinzel());
  P_P3_CB2->setChecked(g->UseMaechtSumme());
  P_P3_RE2->SetValue(g->MaechtSumme());
  P_P3_CB3->setChecked(g->UseAnzahlEinzel());
  P_P3_RE3->SetValue(g->AnzahlEinzel());
  UpdateEnabling();
}

// Each limit can be edited only while its own box is checked; the three pairs do not affect each
// other. A disabled edit keeps its value, and the object is not touched.
void TGFRM_SVQ_PaketGeneral::UpdateEnabling() {
  P_P3_RE1->setEnabled(P_P3_CB1->isChecked());
  P_P3_RE2->setEnabled(P_P3_CB2->isChecked());
  P_P3_RE3->setEnabled(P_P3_CB3->isChecked());
}

// --- the packet thickness ----------------------------------------------------------------------

TGFRM_SVQ_PaketThickness::TGFRM_SVQ_PaketThickness(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 250) {
  AutoClassValid = true;
  PN1 = AddCaption(QStringLiteral("PN1"), ResStrColon(QX_ThicknessHeading));
  QButtonGroup* fixed = NewGroup();
  RB1 = AddOption(fixed, QStringLiteral("RB1"), ResStr(QX_ThicknessFree), nullptr, 12);
  RB2 = AddOption(fixed, QStringLiteral("RB2"), ResStr(QX_ThicknessInterval), nullptr, 12);
  auto* row = new QHBoxLayout;
  row->addSpacing(32);
  LB1 = LayerQueryLabel(FramePanel, QStringLiteral("LB1"), ResStr(QX_Thickness));
  // Gives the label at least the width its text asks for, so that the row cannot squeeze the
  // caption when space is short.
  LB1->setMinimumWidth(LB1->sizeHint().width());
  LB3 = LayerQueryLabel(FramePanel, QStringLiteral("LB3"), QStringLiteral(">="));
  EDMin = RealSpin(FramePanel, QStringLiteral("EDMin"), 50000);
  LB2 = LayerQueryLabel(FramePanel, QStringLiteral("LB2"), ResStr(QX_And));
  LB4 = LayerQueryLabel(FramePanel, QStringLiteral("LB4"), QStringLiteral("<="));
  EDMax = RealSpin(FramePanel, QStringLiteral("EDMax"), 50000);
  for (QWidget* w : std::initializer_list<QWidget*>{LB1, LB3, EDMin, LB2, LB4, EDMax}) row->addWidget(w);
  row->addStretch(1);
  Column->addLayout(row);
  // A second group, because including or excluding enclosed layers is independent of whether an
  // interval is set. In one group with RB1 and RB2, clicking RB3 would uncheck RB2 and with it the
  // interval.
  QButtonGroup* include = NewGroup();
  RB3 = AddOption(include, QStringLiteral("RB3"), ResStr(QX_IncludeEnclosed), nullptr, 32);
  RB4 = AddOption(include, QStringLiteral("RB4"), ResStr(QX_ExcludeEnclosed), nullptr, 32);
  Column->addStretch(1);
  // Same purpose as in the combination frame: null during setup or for a foreign object, and then
  // the handlers write nothing.
  auto thickness = [this] { return InSetup() ? nullptr : QuarloDynCast<TGClass_SVQ_PaketThickness>(FPropQuarlo); };
  for (TLayerQueryOption* rb : {RB1, RB2})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this, thickness] {
      auto* t = thickness();
      if (!t) return;
      // One flag stands for both buttons: true for the interval (RB2), false for free thickness
      // (RB1). The limits in the object are left as they are when the user switches to free.
      t->SetLegeMaechtFest(RB2->isChecked());
      UpdateEnabling();
    });
  for (TLayerQueryOption* rb : {RB3, RB4})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this, thickness] {
      if (auto* t = thickness()) t->SetMaechtIncZw(RB3->isChecked());
    });
  QuarloConnect(EDMin, &TQuarloSpinEdit::UserChanged, this, [this, thickness] {
    if (auto* t = thickness()) t->SetMinMaecht(SpinValue(EDMin));
  });
  QuarloConnect(EDMax, &TQuarloSpinEdit::UserChanged, this, [this, thickness] {
    if (auto* t = thickness()) t->SetMaxMaecht(SpinValue(EDMax));
  });
  for (TLayerQueryOption* rb : {RB1, RB2}) CompareMarks.Add(rb, 1);
  for (TLayerQueryOption* rb : {RB3, RB4}) CompareMarks.Add(rb, 2);
  CompareMarks.Add(EDMin, 3);
  CompareMarks.Add(EDMax, 4);
}

// Loads the limits in either case, also when the thickness is free, and then lets UpdateEnabling
// grey them out. The buttons must be set first, because RB2 decides what is enabled.
void TGFRM_SVQ_PaketThickness::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* t = QuarloDynCast<TGClass_SVQ_PaketThickness>(FPropQuarlo);
  if (!t) return;
  (t->LegeMaechtFest() ? RB2 : RB1)->setChecked(true);
  EDMin->SetValue(t->MinMaecht());
  EDMax->SetValue(t->MaxMaecht());
  (t->MaechtIncZw() ? RB3 : RB4)->setChecked(true);
  UpdateEnabling();
}

// Everything below the interval option, labels included, depends on RB2 alone.
void TGFRM_SVQ_PaketThickness::UpdateEnabling() {
  const bool on = RB2->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EDMin, EDMax, RB3, RB4, LB1, LB2, LB3, LB4}) w->setEnabled(on);
}

// Sample state for the help: limits of 5 and 9999 are visible, but disabled because RB1 is
// checked. The values go only into the controls, not into an object.
void TGFRM_SVQ_PaketThickness::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RB1->setChecked(true);
  EDMin->SetValue(5);
  EDMax->SetValue(9999);
  RB3->setChecked(true);
  UpdateEnabling();
}

// --- the packet sequence -----------------------------------------------------------------------

TGFRM_SVQ_Folge::TGFRM_SVQ_Folge(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 440) {
  AlignClient = true;
  AutoClassValid = true;
  AddNameRow(QX_Name, LBName, EDName);
  PN2 = AddCaption(QStringLiteral("PN2"), ResStr(QX_SequenceHint));
  // The row is handed to AddReferenceList so that the sequence list lands beside the buttons; it
  // is added to the column only once the buttons are in it.
  auto* row = new QHBoxLayout;
  LVFL = AddReferenceList(QStringLiteral("LVFL"), ResStr(QX_LayerPackets), row);
  disconnect(LVFL->header(), nullptr, LVFL, nullptr);  // the sequence keeps its order
  auto* buttons = new QVBoxLayout;
  F_P2_BTAdd = LayerQueryImageButton(FramePanel, QStringLiteral("F_P2_BTAdd"), kAddImage, QString());
  F_P2_BTNull = LayerQueryImageButton(FramePanel, QStringLiteral("F_P2_BTNull"), kNullImage, ResStr(QX_Indirect));
  F_P2_BTDelete = LayerQueryImageButton(FramePanel, QStringLiteral("F_P2_BTDelete"), kDeleteImage, QString());
  buttons->addWidget(F_P2_BTAdd);
  buttons->addWidget(F_P2_BTNull);
  buttons->addWidget(F_P2_BTDelete);
  buttons->addStretch(1);
  row->addLayout(buttons);
  Column->addLayout(row, 1);
  LB2 = AddCaption(QStringLiteral("LB2"), ResStr(QX_UsablePackets));
  ClLV = AddReferenceList(QStringLiteral("ClLV"), ResStr(QX_LayerPackets));
  // Works like the name edit of the packet frame: blocked during setup, with trailing blanks
  // removed only from the stored name.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    TGClass_SVQ_Folge* f = Folge();
    if (InSetup() || !f) return;
    f->SetFolgeName(TrimRight(EDName->text()));
    RefreshClassName();
  });
  QuarloConnect(F_P2_BTAdd, &QToolButton::clicked, this, [this] { AddClick(); });
  QuarloConnect(F_P2_BTNull, &QToolButton::clicked, this, [this] { NullClick(); });
  QuarloConnect(F_P2_BTDelete, &QToolButton::clicked, this, [this] { DeleteClick(); });
  // A selection in either list decides which buttons can be used, so both lists report their
  // changes to the same method.
  QuarloConnect(LVFL, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  QuarloConnect(ClLV, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  CompareMarks.Add(EDName, 2);
  CompareMarks.Add(LVFL, 3, TLayerQueryCompareMarks::IDListValue(3));
}

// Null when the frame shows no sequence; the callers test for it before they read or write.
TGClass_SVQ_Folge* TGFRM_SVQ_Folge::Folge() const { return QuarloDynCast<TGClass_SVQ_Folge>(FPropQuarlo); }

// Keeps the query above the sequence. It is needed twice: to turn the packet IDs of the sequence
// into names and to list the packets that can be added.
void TGFRM_SVQ_Folge::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentQuery = ParentLayerQuery(AProperty);
}

// Both lists are cleared first, so without a parent query they stay empty instead of showing the
// rows of the previous object. The stored sequence itself is not changed by this.
void TGFRM_SVQ_Folge::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_SVQ_Folge* f = Folge();
  if (!f) return;
  EDName->setText(f->FolgeName());
  LVFL->clear();
  ClLV->clear();
  if (ParentQuery) {
    BuildSequenceRows();
    FillReferenceList(ClLV, ParentQuery->Definitions()->Pakete());
  }
  UpdateButtons();
}

// Appends a row to the end of the sequence list: caption in column 0, ID as text in column 1.
// StoreSequence reads column 1 back, so the ID must be a plain number there. The tooltip shows a
// name that is too long for the column.
void TGFRM_SVQ_Folge::AppendRow(const QString& ACaption, const QString& AIDText) {
  auto* row = new QTreeWidgetItem(LVFL);
  row->setText(0, ACaption);
  row->setText(1, AIDText);
  row->setToolTip(0, ACaption);
}

// Creates one row per entry of the stored list, in its order. Painting is off meanwhile, so the
// list is not redrawn for every row. If there is no sequence, the list just ends up empty.
void TGFRM_SVQ_Folge::BuildSequenceRows() {
  TGClass_SVQ_Folge* f = Folge();
  LVFL->setUpdatesEnabled(false);
  LVFL->clear();
  for (qsizetype i = 0; f && i < f->PaketList()->Count(); ++i) {
    const quint32 id = f->PaketList()->GetID(i);
    QString caption;
    // ID 0 is no packet but the indirect entry, so it has to be handled before the search for a
    // packet.
    if (id == 0)
      caption = ResStr(QX_Indirect);
    else if (TGClass_SVQ_Paket* p = ParentQuery ? ParentQuery->FindPaket(qint32(id)) : nullptr)
      caption = p->PaketName();
    else
      caption = ResStr(QX_InvalidPacket);
    // The ID is kept in the row even if its packet was not found. StoreSequence therefore writes
    // the entry back unchanged after an edit elsewhere in the list, and the user can see and
    // delete it.
    AppendRow(caption, QString::number(id));
  }
  LVFL->setUpdatesEnabled(true);
}

// Rewrites the whole ID list from the rows, so the rows are the leading copy after an edit. They
// are read from top to bottom because their order is the order of the sequence. Rows reading 4, 0,
// 7 store exactly these three IDs.
void TGFRM_SVQ_Folge::StoreSequence() {
  if (TGClass_SVQ_Folge* f = Folge()) {
    f->PaketList()->FreeAll();
    for (int i = 0; i < LVFL->topLevelItemCount(); ++i) {
      bool ok = false;
      const quint32 id = LVFL->topLevelItem(i)->text(1).toUInt(&ok);
      // A row whose second column is no unsigned number is left out. The 0 of the indirect entry
      // is a valid number and is kept, which is why ok is tested and not the value.
      if (ok) f->PaketList()->AddID(id);
    }
  }
  UpdateButtons();
}

// Refuses an entry equal to the last one and tells the user why. The same packet may come again
// later: after 3, 0 another 3 is accepted, after 3 alone it is not. An empty sequence accepts
// anything. The IDs are compared as text, so both lists must write them in the same form.
bool TGFRM_SVQ_Folge::AppendAllowed(const QString& AIDText) {
  const int count = LVFL->topLevelItemCount();
  if (count == 0 || LVFL->topLevelItem(count - 1)->text(1) != AIDText) return true;
  ShowMessageRes(QX_SameEntry, QX_InputControl, mtWarning);
  return false;
}

// Adding needs a selected packet in the lower list, deleting a selected row in the sequence. The
// indirect entry needs no selection and is available at any time.
void TGFRM_SVQ_Folge::UpdateButtons() {
  F_P2_BTAdd->setEnabled(!ClLV->selectedItems().isEmpty());
  F_P2_BTDelete->setEnabled(!LVFL->selectedItems().isEmpty());
  F_P2_BTNull->setEnabled(true);
}

// Appends the packet selected in the lower list, taking name and ID from its columns 0 and 1. The
// check comes before the row is added; afterwards the new row itself would be the last one and the
// comparison would refuse it.
void TGFRM_SVQ_Folge::AddClick() {
  const QList<QTreeWidgetItem*> selected = ClLV->selectedItems();
  if (InSetup() || !Folge() || selected.isEmpty()) return;
  if (!AppendAllowed(selected.first()->text(1))) return;
  AppendRow(selected.first()->text(0), selected.first()->text(1));
  StoreSequence();
}

// Appends the indirect entry with ID 0. It passes the same check as a packet, so two indirect
// entries cannot be appended in a row.
void TGFRM_SVQ_Folge::NullClick() {
  if (InSetup() || !Folge() || !AppendAllowed(QStringLiteral("0"))) return;
  AppendRow(ResStr(QX_Indirect), QStringLiteral("0"));
  StoreSequence();
}

void TGFRM_SVQ_Folge::DeleteClick() {
  const QList<QTreeWidgetItem*> selected = LVFL->selectedItems();
  if (InSetup() || !Folge() || selected.isEmpty()) return;
  // Deleting a QTreeWidgetItem also takes it out of its tree, so StoreSequence then sees only the
  // remaining rows. The pointer must not be used after this.
  delete selected.first();
  StoreSequence();
}

// --- the sequence depth ------------------------------------------------------------------------

TGFRM_SVQ_FolgeDepth::TGFRM_SVQ_FolgeDepth(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 250) {
  AutoClassValid = true;
  PN1 = AddCaption(QStringLiteral("PN1"), ResStrColon(QX_DepthHeading));
  QButtonGroup* check = NewGroup();
  RB1 = AddOption(check, QStringLiteral("RB1"), ResStr(QX_DepthFree), nullptr, 12);
  RB2 = AddOption(check, QStringLiteral("RB2"), ResStrColon(QX_DepthInterval), nullptr, 12);
  auto* row = new QHBoxLayout;
  row->addSpacing(32);
  LB1 = LayerQueryLabel(FramePanel, QStringLiteral("LB1"), ResStr(QX_Depth));
  LB3 = LayerQueryLabel(FramePanel, QStringLiteral("LB3"), QStringLiteral(">="));
  EDMin = RealSpin(FramePanel, QStringLiteral("EDMin"), 50000);
  LB5 = LayerQueryLabel(FramePanel, QStringLiteral("LB5"), QStringLiteral("m"));
  LB2 = LayerQueryLabel(FramePanel, QStringLiteral("LB2"), ResStr(QX_And));
  LB4 = LayerQueryLabel(FramePanel, QStringLiteral("LB4"), QStringLiteral("<="));
  EDMax = RealSpin(FramePanel, QStringLiteral("EDMax"), 50000);
  LB6 = LayerQueryLabel(FramePanel, QStringLiteral("LB6"), QStringLiteral("m"));
  for (QWidget* w : std::initializer_list<QWidget*>{LB1, LB3, EDMin, LB5, LB2, LB4, EDMax, LB6}) row->addWidget(w);
  row->addStretch(1);
  Column->addLayout(row);
  // The part of the sequence that the depth refers to is a choice of its own, separate from RB1
  // and RB2, and so needs a second group.
  QButtonGroup* range = NewGroup();
  RB3 = AddOption(range, QStringLiteral("RB3"), ResStr(QX_Start), nullptr, 32);
  RB4 = AddOption(range, QStringLiteral("RB4"), ResStr(QX_Full), nullptr, 32);
  RB5 = AddOption(range, QStringLiteral("RB5"), ResStr(QX_End), nullptr, 32);
  Column->addStretch(1);
  auto depth = [this] { return InSetup() ? nullptr : QuarloDynCast<TGClass_SVQ_FolgeDepth>(FPropQuarlo); };
  for (TLayerQueryOption* rb : {RB1, RB2})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this, depth] {
      auto* d = depth();
      if (!d) return;
      // Only the switch is stored; the depth limits and the chosen range stay in the object and
      // reappear when the user goes back to RB2.
      d->SetTiefenCheck(RB2->isChecked());
      UpdateEnabling();
    });
  for (TLayerQueryOption* rb : {RB3, RB4, RB5})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this, depth] {
      // RB5 is the remaining case and stands for qlf_end.
      if (auto* d = depth()) d->SetTiefenBereich(RB3->isChecked() ? qlf_begin : (RB4->isChecked() ? qlf_full : qlf_end));
    });
  QuarloConnect(EDMin, &TQuarloSpinEdit::UserChanged, this, [this, depth] {
    if (auto* d = depth()) d->SetTiefeMin(SpinValue(EDMin));
  });
  QuarloConnect(EDMax, &TQuarloSpinEdit::UserChanged, this, [this, depth] {
    if (auto* d = depth()) d->SetTiefeMax(SpinValue(EDMax));
  });
  // The two groups have the tags 1 and 4, with the limits 2 and 3 between them; all buttons of a
  // group use the same tag.
  for (TLayerQueryOption* rb : {RB1, RB2}) CompareMarks.Add(rb, 1);
  CompareMarks.Add(EDMin, 2);
  CompareMarks.Add(EDMax, 3);
  for (TLayerQueryOption* rb : {RB3, RB4, RB5}) CompareMarks.Add(rb, 4);
}

// Loads switch, limits and range whether or not the depth check is on. UpdateEnabling comes last,
// since it reads RB2.
void TGFRM_SVQ_FolgeDepth::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* d = QuarloDynCast<TGClass_SVQ_FolgeDepth>(FPropQuarlo);
  if (!d) return;
  (d->TiefenCheck() ? RB2 : RB1)->setChecked(true);
  EDMin->SetValue(d->TiefeMin());
  EDMax->SetValue(d->TiefeMax());
  // Here the last option is the fallback: a value that is neither qlf_begin nor qlf_full shows as
  // RB5.
  const int range = d->TiefenBereich();
  (range == qlf_begin ? RB3 : (range == qlf_full ? RB4 : RB5))->setChecked(true);
  UpdateEnabling();
}

// The limits, their labels and the three range options can be used only while RB2 is checked. A
// new control in the depth row has to be added to this list as well, or it stays enabled when the
// depth is free.
void TGFRM_SVQ_FolgeDepth::UpdateEnabling() {
  const bool on = RB2->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EDMin, EDMax, RB3, RB4, RB5, LB1, LB2, LB3, LB4, LB5, LB6})
    w->setEnabled(on);
}

// Help state: free depth with the start as range, so everything below the interval option appears
// disabled. The limits are not set here and keep what they show.
void TGFRM_SVQ_FolgeDepth::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RB1->setChecked(true);
  RB3->setChecked(true);
  UpdateEnabling();
}
