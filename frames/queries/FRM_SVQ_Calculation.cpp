/*
 * Holds three frames that edit parts of a layer query: a calculation, a geothermal calculation and
 * the result formula with its parameters. The combo boxes have no separate data for their lines; a
 * line ends with its ID in square brackets, and choosing or selecting means reading that number
 * back from the text. SetupEdits therefore fills a list first and selects in it afterwards. Text
 * edits report changes made by code too, so filling runs under a TFrameSetup guard and the
 * handlers do nothing while InSetup holds. The lists come from ParentQuery, set together with the
 * edited object.
 */
#include "frames/queries/FRM_SVQ_Calculation.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "ui/Quarlo.EditControls.h"

namespace {
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_CalcBasisHint = 4544;
constexpr quint16 QX_LayerClassification = 4545;
constexpr quint16 QX_LayerPacket = 4546;
constexpr quint16 QX_Geothermal = 2153;
constexpr quint16 QX_MultiClassification = 4739;
constexpr quint16 QX_PacketOfGeneralisation = 4563;
constexpr quint16 QX_ForClassification = 4547;
constexpr quint16 QX_ForPacket = 4538;
constexpr quint16 QX_Formula = 4539;
constexpr quint16 QX_FormulaHelp1 = 4558;
constexpr quint16 QX_FormulaHelp2 = 4559;
constexpr quint16 QX_Classifications = 4392;
constexpr quint16 QX_Calculation = 4537;
constexpr quint16 QX_GeoSelect = 2150;
constexpr quint16 QX_FormulaAbove = 2151;
constexpr quint16 QX_FormulaBelow = 2152;
constexpr quint16 QX_FormulaUnknown = 2377;
constexpr quint16 QX_GeoNote = 2252;
constexpr quint16 QX_InputParameters = 2235;
constexpr quint16 QX_ResultFormula = 4413;
constexpr quint16 QX_Parameter = 3050;


// Gives for example "Sand [12]". The ID must stay at the end in square brackets, since LineID and
// SelectLayerQueryLine get it back from the text.
QString Line(const QString& AName, qint32 AID) { return AName + QStringLiteral(" [") + QString::number(AID) + u']'; }

// Takes the lines by value because it sorts them. It appends to the combo box without clearing it,
// which is left to the callers.
void AddSortedLines(TQuarloCBDropDownList* ACombo, QStringList ALines) {
  std::stable_sort(ALines.begin(), ALines.end(),
                   [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
  ACombo->addItems(ALines);
}

qint32 LineID(const TQuarloCBDropDownList* ACombo) {
  // Works on the text of the current line. Callers pass the result through qMax(0, ...), so a
  // negative number becomes ID 0 and does not wrap round in the cast to quint16.
  return ExtractLastBracketedInt(ACombo->currentText(), u'[', u']');
}

TQuarloLabel* SmallLabel(QWidget* AParent, const QString& AName, const QString& AText) {
  TQuarloLabel* label = LayerQueryLabel(AParent, AName, AText);
  label->setWordWrap(true);
  return label;
}

TQuarloMemo* Memo(QWidget* AParent, const QString& AName, int AHeight) {
  auto* memo = new TQuarloMemo(AParent);
  memo->setObjectName(AName);
  memo->setFixedHeight(AHeight);
  return memo;
}
}  // namespace

void AddLayerQuerySelectionLines(TQuarloCBDropDownList* ACombo, const TG_Quarlo* ACollection) {
  // A missing collection adds no lines and is not an error.
  if (!ACollection) return;
  QStringList lines;
  // Value 1 of an item is taken as its ID, so this helper fits just those classes that keep their
  // ID there.
  for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(ACollection)) lines << Line(item->GetUserClassName(), item->GetPVVariant(1).AsInt32());
  AddSortedLines(ACombo, lines);
}

void SelectLayerQueryLine(TQuarloCBDropDownList* ACombo, qint32 AID) {
  // Stays -1 when no line has the ID, and the combo box then shows no choice. With the lines "A
  // [3]" and "B [7]", ID 7 selects row 1 and ID 5 deselects. The loop ends at the first match.
  int found = -1;
  for (int i = 0; i < ACombo->count() && found < 0; ++i)
    if (ExtractLastBracketedInt(ACombo->itemText(i), u'[', u']') == AID) found = i;
  ACombo->setCurrentIndex(found);
}

// --- the calculation ---------------------------------------------------------------------------

TGFRM_SVQ_Calculation::TGFRM_SVQ_Calculation(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 460) {
  AlignClient = true;
  AutoClassValid = true;
  AddNameRow(QX_Name, LBName, EDName);
  PN2 = AddCaption(QStringLiteral("PN2"), ResStrColon(QX_CalcBasisHint));
  QButtonGroup* basis = NewGroup();
  RB1 = AddOption(basis, QStringLiteral("RB1"), ResStr(QX_LayerClassification), nullptr, 12);
  RB2 = AddOption(basis, QStringLiteral("RB2"), ResStr(QX_LayerPacket), nullptr, 12);
  RB3 = AddOption(basis, QStringLiteral("RB3"), ResStr(QX_Geothermal), nullptr, 12);
  RB4 = AddOption(basis, QStringLiteral("RB4"), ResStr(QX_MultiClassification), nullptr, 12);
  // Holds the controls for a basis with a formula. PNMultiClass below is its counterpart for
  // several classifications, and UpdateBasisControls shows one of the two.
  PNOps = new TQuarloPanel(FramePanel);
  PNOps->setObjectName(QStringLiteral("PNOps"));
  auto* ops = new QVBoxLayout(PNOps);
  ops->setContentsMargins(0, 0, 0, 0);
  LB1 = SmallLabel(PNOps, QStringLiteral("LB1"), ResStrColon(QX_PacketOfGeneralisation));
  CB1 = new TQuarloCBDropDownList(PNOps);
  CB1->setObjectName(QStringLiteral("CB1"));
  LB2 = SmallLabel(PNOps, QStringLiteral("LB2"), QString());
  CB2 = new TQuarloCBDropDownList(PNOps);
  CB2->setObjectName(QStringLiteral("CB2"));
  LB3 = SmallLabel(PNOps, QStringLiteral("LB3"), ResStrColon(QX_Formula));
  EDExp = new TQuarloEdit(PNOps);
  EDExp->setObjectName(QStringLiteral("EDExp"));
  for (QWidget* w : std::initializer_list<QWidget*>{LB1, CB1, LB2, CB2, LB3, EDExp}) ops->addWidget(w);
  Column->addWidget(PNOps);
  PN4 = AddCaption(QStringLiteral("PN4"), ResStr(QX_FormulaHelp1) + ResStr(QX_FormulaHelp2));
  PNMultiClass = new TQuarloPanel(FramePanel);
  PNMultiClass->setObjectName(QStringLiteral("PNMultiClass"));
  auto* multi = new QVBoxLayout(PNMultiClass);
  multi->setContentsMargins(0, 0, 0, 0);
  LBMultiC = SmallLabel(PNMultiClass, QStringLiteral("LBMultiC"), ResStrColon(QX_Classifications));
  multi->addWidget(LBMultiC);
  EDLList = AddEdit(QStringLiteral("EDLList"), multi);
  ClLV = AddReferenceList(QStringLiteral("ClLV"), ResStr(QX_Classifications), multi);
  // The stretch of 1 gives this panel the spare height when it is visible, so that the reference
  // list can grow.
  Column->addWidget(PNMultiClass, 1);
  PNMultiClass->setVisible(false);
  Column->addStretch(0);

  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    TGClass_SVQ_Calculation* c = Calculation();
    // textChanged also fires on setText. Without this test, SetupEdits would write the name back
    // and refresh the class name while the frame is still being filled.
    if (InSetup() || !c) return;
    // Trims the right end only, so blanks at the start are kept in the name.
    c->SetCalculationName(TrimRight(EDName->text()));
    RefreshClassName();
  });
  for (TLayerQueryOption* rb : {RB1, RB2, RB3, RB4})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      TGClass_SVQ_Calculation* c = Calculation();
      if (InSetup() || !c) return;
      // The four buttons share a group, so if the first three are unchecked it is the fourth.
      c->SetCalculationBasis(RB1->isChecked()   ? qlc_layer
                             : RB2->isChecked() ? qlc_paket
                             : RB3->isChecked() ? qlc_geothermic
                                                : qlc_MultiClassification);
      const TFrameSetup setup(FInSetup);
      // Reads the basis from the object, so it has to follow SetCalculationBasis.
      FillBasisLists();
      // Packets need two steps: the list in CB2 depends on the generalisation, so CB1 is selected
      // and the packets are filled before CB2 can be selected.
      if (c->CalculationBasis() == qlc_paket) {
        SelectLayerQueryLine(CB1, c->GeneralID());
        FillGeneralisationPackets();
      }
      // GeneralID and BasisID are not reset by a change of basis. CB2 shows the stored ID if the
      // new list contains it, otherwise no line.
      SelectLayerQueryLine(CB2, c->BasisID());
      UpdateBasisControls();
    });
  QuarloConnect(CB1, &QComboBox::activated, this, [this] {
    TGClass_SVQ_Calculation* c = Calculation();
    if (InSetup() || !c) return;
    c->SetGeneralID(quint16(qMax(0, LineID(CB1))));
    // The packet chosen so far belonged to the former generalisation, so it is dropped before the
    // new packets are listed.
    c->SetBasisID(0);
    const TFrameSetup setup(FInSetup);
    FillGeneralisationPackets();
  });
  QuarloConnect(CB2, &QComboBox::activated, this, [this] {
    TGClass_SVQ_Calculation* c = Calculation();
    if (InSetup() || !c) return;
    // A line without a usable ID stores 0.
    c->SetBasisID(quint16(qMax(0, LineID(CB2))));
  });
  QuarloConnect(EDExp, &QLineEdit::textChanged, this, [this] {
    TGClass_SVQ_Calculation* c = Calculation();
    if (InSetup() || !c) return;
    c->SetExpression(EDExp->text().trimmed());
  });
  // Passes a function and not a pointer, so the list is looked up in the object the frame holds at
  // the time of the call; nullptr when there is none.
  BindIDList(EDLList, [this]() -> TGClass_IDList* {
    TGClass_SVQ_Calculation* c = Calculation();
    return c ? c->MultiClassification() : nullptr;
  });
  CompareMarks.Add(EDName, 2);
  // The four buttons carry the same number because together they show one value, the basis.
  for (TLayerQueryOption* rb : {RB1, RB2, RB3, RB4}) CompareMarks.Add(rb, 3);
  CompareMarks.Add(CB2, 4);
  CompareMarks.Add(CB1, 5);
  CompareMarks.Add(EDExp, 6);
  CompareMarks.Add(EDLList, 7, TLayerQueryCompareMarks::IDListValue(7));
}

// Gives nullptr when the frame holds no calculation; the handlers and fill methods test for that.
TGClass_SVQ_Calculation* TGFRM_SVQ_Calculation::Calculation() const {
  return QuarloDynCast<TGClass_SVQ_Calculation>(FPropQuarlo);
}

void TGFRM_SVQ_Calculation::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Looked up anew with each object. Without a parent query the basis lists and the reference list
  // get no entries.
  ParentQuery = ParentLayerQuery(AProperty);
}

void TGFRM_SVQ_Calculation::FillBasisLists() {
  // Both lists are emptied before the tests, so lines of an earlier object cannot remain when
  // there is no query or calculation.
  CB1->clear();
  CB2->clear();
  TGClass_SVQ_Calculation* c = Calculation();
  if (!ParentQuery || !c) return;
  switch (c->CalculationBasis()) {
    case qlc_layer:
      AddLayerQuerySelectionLines(CB2, ParentQuery->Definitions()->Layers());
      break;
    // Fills CB1 alone; the packets for CB2 come from FillGeneralisationPackets once a
    // generalisation is known.
    case qlc_paket:
      AddLayerQuerySelectionLines(CB1, ParentQuery->Execute()->Generalisations());
      break;
    case qlc_geothermic:
      AddLayerQuerySelectionLines(CB2, ParentQuery->Execute()->Geothermics());
      break;
    // Several classifications need neither list, since they are entered in EDLList.
    default:
      break;
  }
}

void TGFRM_SVQ_Calculation::FillGeneralisationPackets() {
  CB2->clear();
  TGClass_SVQ_Calculation* c = Calculation();
  if (!ParentQuery || !c) return;
  const TGClass_SVQ_Operation* general = ParentQuery->FindGeneralisation(c->GeneralID());
  // An unknown generalisation, such as ID 0 before a choice is made, leaves the packet list empty.
  if (!general) return;
  QStringList lines;
  // IDs without a packet are skipped: if a generalisation names 4, 9 and 12 and there is no packet
  // 9, the list gets two lines.
  for (qsizetype i = 0; i < general->IDs()->Count(); ++i)
    if (TGClass_SVQ_Paket* p = ParentQuery->FindPaket(qint32(general->IDs()->GetID(i))))
      lines << Line(p->PaketName(), p->PaketID());
  AddSortedLines(CB2, lines);
}

void TGFRM_SVQ_Calculation::UpdateBasisControls() {
  TGClass_SVQ_Calculation* c = Calculation();
  // Without a calculation the controls are set as for a layer basis.
  const int basis = c ? c->CalculationBasis() : qlc_layer;
  const bool multi = basis == qlc_MultiClassification;
  PNOps->setVisible(!multi);
  PN4->setVisible(!multi);
  PNMultiClass->setVisible(multi);
  // The remaining lines set up controls inside PNOps, which is hidden in this case.
  if (multi) return;
  LB2->setText(ResStrColon(basis == qlc_paket ? QX_ForPacket : (basis == qlc_geothermic ? QX_Geothermal : QX_ForClassification)));
  // CB1 chooses the generalisation and matters for packets alone; otherwise it stays visible but
  // disabled.
  LB1->setEnabled(basis == qlc_paket);
  CB1->setEnabled(basis == qlc_paket);
}

void TGFRM_SVQ_Calculation::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  // Must stand before the first setText, as the edits of this frame react to changes by code.
  const TFrameSetup setup(FInSetup);
  TGClass_SVQ_Calculation* c = Calculation();
  if (!c) return;
  EDName->setText(c->CalculationName());
  FillBasisLists();
  switch (c->CalculationBasis()) {
    case qlc_layer:
      RB1->setChecked(true);
      SelectLayerQueryLine(CB2, c->BasisID());
      break;
    case qlc_paket:
      RB2->setChecked(true);
      // The same order as in the click handler: generalisation, then its packets, then the chosen
      // packet.
      SelectLayerQueryLine(CB1, c->GeneralID());
      FillGeneralisationPackets();
      SelectLayerQueryLine(CB2, c->BasisID());
      break;
    case qlc_geothermic:
      RB3->setChecked(true);
      SelectLayerQueryLine(CB2, c->BasisID());
      break;
    // A basis other than the three above is shown as several classifications, in line with
    // UpdateBasisControls if it is that value.
    default:
      RB4->setChecked(true);
      break;
  }
  EDExp->setText(c->Expression());
  EDLList->setText(LayerQueryIDListText(c->MultiClassification()));
  // The list offers the classifications for reference; the chosen IDs themselves are in EDLList.
  FillReferenceList(ClLV, ParentQuery ? ParentQuery->Execute()->Classifications() : nullptr);
  UpdateBasisControls();
}

void TGFRM_SVQ_Calculation::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_Calculation) + QStringLiteral(" 1"));
  RB1->setChecked(true);
  // Set directly because setChecked sends no clicked signal, so the handler that would adapt the
  // label does not run.
  LB2->setText(ResStrColon(QX_ForClassification));
  EDExp->setText(QStringLiteral("$%MAECHT@SUM$"));
}

// --- the geothermal calculation -----------------------------------------------------------------

TGFRM_SVQ_Geothermic::TGFRM_SVQ_Geothermic(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 440) {
  AlignClient = true;
  AutoClassValid = true;
  AddNameRow(QX_Name, LBName, EDName);
  PN2 = AddCaption(QStringLiteral("PN2"), ResStr(QX_GeoSelect));
  CB1 = new TQuarloCBDropDownList(FramePanel);
  CB1->setObjectName(QStringLiteral("CB1"));
  Column->addWidget(CB1);
  LB1 = AddCaption(QStringLiteral("LB1"), ResStrColon(QX_FormulaAbove));
  MOvWater = Memo(FramePanel, QStringLiteral("MOvWater"), 54);
  Column->addWidget(MOvWater);
  LB2 = AddCaption(QStringLiteral("LB2"), ResStrColon(QX_FormulaBelow));
  MUnWater = Memo(FramePanel, QStringLiteral("MUnWater"), 54);
  Column->addWidget(MUnWater);
  LB3 = AddCaption(QStringLiteral("LB3"), ResStrColon(QX_FormulaUnknown));
  MukWater = Memo(FramePanel, QStringLiteral("MukWater"), 54);
  Column->addWidget(MukWater);
  // The note contains "%s" where the caption of the input parameters is inserted.
  PN4 = AddCaption(QStringLiteral("PN4"), ResStr(QX_GeoNote).replace(QStringLiteral("%s"), ResStr(QX_InputParameters)));
  Column->addStretch(1);
  // Joins both tests of the handlers: the result is nullptr during setup as well as for an object
  // of another class. It is copied into each handler and captures just the frame.
  auto geothermic = [this] { return InSetup() ? nullptr : QuarloDynCast<TGClass_SVQ_Geothermic>(FPropQuarlo); };
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this, geothermic] {
    auto* g = geothermic();
    if (!g) return;
    g->SetGeothermicName(TrimRight(EDName->text()));
    RefreshClassName();
  });
  QuarloConnect(CB1, &QComboBox::activated, this, [this, geothermic] {
    // Goes through activated, so a selection made by SelectLayerQueryLine does not store anything.
    if (auto* g = geothermic()) g->SetBasisID(quint16(qMax(0, LineID(CB1))));
  });
  QuarloConnect(MOvWater, &QPlainTextEdit::textChanged, this, [this, geothermic] {
    // The three memos differ in their target: this one holds the formula without water, MUnWater
    // the one with water and MukWater the one for unknown water. Blanks and line breaks at the
    // ends are removed before storing.
    if (auto* g = geothermic()) g->SetExpressionWithoutWater(MOvWater->toPlainText().trimmed());
  });
  QuarloConnect(MUnWater, &QPlainTextEdit::textChanged, this, [this, geothermic] {
    if (auto* g = geothermic()) g->SetExpressionWithWater(MUnWater->toPlainText().trimmed());
  });
  QuarloConnect(MukWater, &QPlainTextEdit::textChanged, this, [this, geothermic] {
    if (auto* g = geothermic()) g->SetExpressionUnknownWater(MukWater->toPlainText().trimmed());
  });
  CompareMarks.Add(EDName, 2);
  CompareMarks.Add(CB1, 4);
  CompareMarks.Add(MOvWater, 5);
  CompareMarks.Add(MUnWater, 6);
  CompareMarks.Add(MukWater, 9);
}

void TGFRM_SVQ_Geothermic::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // FillBasisList takes its lines from this query and leaves CB1 empty without it.
  ParentQuery = ParentLayerQuery(AProperty);
}

void TGFRM_SVQ_Geothermic::FillBasisList() {
  CB1->clear();
  auto* g = QuarloDynCast<TGClass_SVQ_Geothermic>(FPropQuarlo);
  if (!ParentQuery || !g) return;
  // A layer basis lists classifications here, whereas the calculation frame lists layers for it.
  // Every other basis lists the generalisations.
  if (g->GeothermicBasis() == qlc_layer)
    AddLayerQuerySelectionLines(CB1, ParentQuery->Execute()->Classifications());
  else
    AddLayerQuerySelectionLines(CB1, ParentQuery->Execute()->Generalisations());
}

void TGFRM_SVQ_Geothermic::ChooseTypeClick() {
  if (InSetup()) return;
  // Refills the list without selecting a line; SetupEdits is where the stored ID is looked up.
  FillBasisList();
}

void TGFRM_SVQ_Geothermic::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  // The memos send textChanged for setPlainText too, so without the guard each formula would be
  // trimmed and stored again while loading.
  const TFrameSetup setup(FInSetup);
  auto* g = QuarloDynCast<TGClass_SVQ_Geothermic>(FPropQuarlo);
  if (!g) return;
  EDName->setText(g->GeothermicName());
  FillBasisList();
  // Needs the list filled just before; a stored ID that is not in it leaves the box without a
  // choice.
  SelectLayerQueryLine(CB1, g->BasisID());
  MOvWater->setPlainText(g->ExpressionWithoutWater());
  MUnWater->setPlainText(g->ExpressionWithWater());
  MukWater->setPlainText(g->ExpressionUnknownWater());
}

void TGFRM_SVQ_Geothermic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The samples go through the same edits as real input; under the guard the handlers do not store
  // them in an object.
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_Geothermal) + QStringLiteral(" 1"));
  MOvWater->setPlainText(QStringLiteral("...$Lf$ * 0.1 + $Par1$ + ..."));
  MUnWater->setPlainText(QStringLiteral("...$Lf$ * 0.2 + $Par1$ + ..."));
  MukWater->setPlainText(QStringLiteral("...$Lf$ * 0.15 + $Par1$ + ..."));
}

// --- the result formula ------------------------------------------------------------------------

TGFRM_SVQ_ResultParams::TGFRM_SVQ_ResultParams(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 240) {
  AlignClient = true;
  PN1 = AddCaption(QStringLiteral("PN1"), ResStr(QX_ResultFormula));
  EDFormel = AddEdit(QStringLiteral("EDFormel"));
  LBP = AddCaption(QStringLiteral("LBP"), ResStrColon(QX_Parameter));
  EDParams = Memo(FramePanel, QStringLiteral("EDParams"), 120);
  EDParams->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Column->addWidget(EDParams);
  Column->addStretch(1);
  QuarloConnect(EDFormel, &QLineEdit::textChanged, this, [this] {
    auto* r = QuarloDynCast<TGClass_SVQ_ResultParams>(FPropQuarlo);
    if (InSetup() || !r) return;
    // The formula is trimmed before it is stored, while the parameters below are stored exactly as
    // typed, with their line breaks.
    r->SetResultExpression(EDFormel->text().trimmed());
  });
  QuarloConnect(EDParams, &QPlainTextEdit::textChanged, this, [this] {
    auto* r = QuarloDynCast<TGClass_SVQ_ResultParams>(FPropQuarlo);
    if (InSetup() || !r) return;
    r->SetResultParams(EDParams->toPlainText());
  });
  CompareMarks.Add(EDFormel, 2);
  CompareMarks.Add(EDParams, 3);
}

void TGFRM_SVQ_ResultParams::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  // Both edits report changes by code, so this guard keeps loading from writing the values back.
  const TFrameSetup setup(FInSetup);
  auto* r = QuarloDynCast<TGClass_SVQ_ResultParams>(FPropQuarlo);
  if (!r) return;
  EDFormel->setText(r->ResultExpression());
  EDParams->setPlainText(r->ResultParams());
}

void TGFRM_SVQ_ResultParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDFormel->setText(QStringLiteral("$%MAECHT$ * 0.1234"));
  // Shows the form of an entry, a name and its value joined by "=".
  EDParams->setPlainText(QStringLiteral("Lf=1.23"));
}
