/*
 * Builds the edit frames for one search clause of a layer query and for its tree position,
 * attribute rule and transition rule. The constructors create and connect the controls,
 * SetPropertyClassObject looks up the parents, SetupEdits copies the object into the controls, and
 * user edits go straight back through the object's setters. Handlers return while InSetup() holds,
 * so filling the controls writes nothing back. The attribute and transition frames share one base
 * class, which reaches the edited object only through hooks that the two subclasses implement.
 * Both code dialogs take their dictionary from the field chosen in the clause, so the rule frames
 * also need the parent clause.
 */
#include "frames/queries/FRM_SVQ_Clausel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_SVQ_Clausel.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "ui/Quarlo.EditControls.h"

namespace {
// Resource numbers of the captions and hints, turned into text by ResStr or ResStrColon.
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_FieldSearched = 4094;
constexpr quint16 QX_SearchCodes = 4086;
constexpr quint16 QX_Wildcards = 4096;
constexpr quint16 QX_InTreeSyntax = 9113;
constexpr quint16 QX_DictionarySearch = 1747;
constexpr quint16 QX_ResultList = 5932;
constexpr quint16 QX_Quantifiers = 4087;
constexpr quint16 QX_Certainty = 4095;
constexpr quint16 QX_PositionHeading = 4097;
constexpr quint16 QX_Any = 4098;
constexpr quint16 QX_MainLevelOnly = 4099;
constexpr quint16 QX_AttributesOnly = 4100;
constexpr quint16 QX_Description = 4041;
constexpr quint16 QX_AttributedBy = 4044;
constexpr quint16 QX_MustContain = 4102;
constexpr quint16 QX_OnlyListed = 4116;
constexpr quint16 QX_NotListed = 4117;
// Image numbers of the two code buttons, shared by the clause frame and the rule frames.
constexpr qint32 kDictImage = 197;
constexpr qint32 kWildImage = 652;


// A row of an edit with the two dictionary buttons.
QHBoxLayout* EditWithButtons(QWidget* AEdit, QWidget* ADict, QWidget* AWild) {
  // The row has no parent yet: the caller must pass it to addLayout, which takes ownership. Only
  // the edit stretches; the buttons stay at the top edge beside a taller memo.
  auto* row = new QHBoxLayout;
  row->addWidget(AEdit, 1);
  row->addWidget(ADict, 0, Qt::AlignTop);
  row->addWidget(AWild, 0, Qt::AlignTop);
  return row;
}

// The navy marker of a tree position: a frame of pen width 2 without fill.
QFrame* Marker(QWidget* AParent, const QString& AName, const QRect& ARect) {
  auto* frame = new QFrame(AParent);
  frame->setObjectName(AName);
  // The style selects the frame by its object name, so the border appears only if that name is
  // set, and it does not spread to child widgets.
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid navy; background: transparent; }").arg(AName));
  frame->setGeometry(ARect);
  // The marker lies over the picture and lets mouse events through to what is below it.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

// The built-in picture of a code tree: a description with three codes of the main level, two
// of them attributed.
QPixmap CodeTreePicture() {
  QPixmap pixmap(300, 132);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor line(90, 90, 90);
  // x and y are the top left corner of a box 44 wide, so its centre lies at x + 22. The boxes at
  // 50, 128 and 206 are therefore centred on 72, 150 and 228, the x values of the lines below.
  // Moving a box means moving its line as well.
  auto node = [&](int x, int y, const QString& text, const QColor& fill) {
    const QRect r(x, y, 44, 22);
    p.setPen(line);
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, text);
  };
  p.setPen(QPen(line, 1));
  // Top edges of the two rows. A main box ends at 42 + 22 = 64, where the line down to the
  // attribute row at 98 starts.
  const int mainY = 42, attrY = 98;
  // The description's node and the lines to the main level.
  p.drawLine(150, 22, 150, 32);
  p.drawLine(72, 32, 228, 32);
  for (const int x : {72, 150, 228}) p.drawLine(x, 32, x, mainY);
  p.drawLine(72, mainY + 22, 72, attrY);
  p.drawLine(150, mainY + 22, 150, attrY);
  // The boxes are painted after the lines, so their fill and border lie over the line ends.
  node(128, 0, QStringLiteral("…"), QColor(235, 235, 235));
  node(50, mainY, QStringLiteral("G"), QColor(255, 244, 200));
  node(128, mainY, QStringLiteral("S"), QColor(255, 244, 200));
  node(206, mainY, QStringLiteral("U"), QColor(255, 244, 200));
  node(50, attrY, QStringLiteral("s"), QColor(220, 235, 255));
  node(128, attrY, QStringLiteral("u"), QColor(220, 235, 255));
  return pixmap;
}
}  // namespace

// --- the clause ------------------------------------------------------------------------------

TGFRM_SVQ_Clausel::TGFRM_SVQ_Clausel(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 420) {
  AlignClient = true;
  AutoClassValid = true;
  AddNameRow(QX_Name, LBName, EDName);
  LBField = AddCaption(QStringLiteral("LBField"), ResStr(QX_FieldSearched));
  CBField = new TQuarloCBDropDownList(FramePanel);
  CBField->setObjectName(QStringLiteral("CBField"));
  Column->addWidget(CBField);
  // This wording holds only until an object is set; SetPropertyClassObject then chooses between
  // the wildcard and the tree syntax text.
  PN2 = AddCaption(QStringLiteral("PN2"), ResStr(QX_SearchCodes) + u' ' + ResStr(QX_Wildcards));
  EDCodes = new TQuarloMemo(FramePanel);
  EDCodes->setObjectName(QStringLiteral("EDCodes"));
  EDCodes->setFixedHeight(60);
  Bt_Dict = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_Dict"), kDictImage, ResStr(QX_DictionarySearch));
  Bt_DictWild = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_DictWild"), kWildImage, ResStr(QX_ResultList));
  Column->addLayout(EditWithButtons(EDCodes, Bt_Dict, Bt_DictWild));
  PN4 = AddCaption(QStringLiteral("PN4"), ResStr(QX_Quantifiers));
  // The quantifier edit sits in a panel of its own so that SetPropertyClassObject can hide it
  // together with its caption PN4. PN7 does the same for the certainty edit and PN6.
  PN5 = new TQuarloPanel(FramePanel);
  PN5->setObjectName(QStringLiteral("PN5"));
  auto* pn5 = new QHBoxLayout(PN5);
  pn5->setContentsMargins(0, 0, 0, 0);
  EDQuant = new TQuarloEdit(PN5);
  EDQuant->setObjectName(QStringLiteral("EDQuant"));
  pn5->addWidget(EDQuant);
  Column->addWidget(PN5);
  PN6 = AddCaption(QStringLiteral("PN6"), ResStr(QX_Certainty));
  PN7 = new TQuarloPanel(FramePanel);
  PN7->setObjectName(QStringLiteral("PN7"));
  auto* pn7 = new QHBoxLayout(PN7);
  pn7->setContentsMargins(0, 0, 0, 0);
  EDFZ = new TQuarloEdit(PN7);
  EDFZ->setObjectName(QStringLiteral("EDFZ"));
  pn7->addWidget(EDFZ);
  Column->addWidget(PN7);
  Column->addStretch(1);

  // The number is the property of the clause that the control is compared by. Codes, quantifiers
  // and certainty all live in property 4, the search definition, so ChildValue picks its child 1,
  // 2 or 3.
  CompareMarks.Add(EDName, 2);
  CompareMarks.Add(CBField, 3);
  CompareMarks.Add(EDCodes, 4, TLayerQueryCompareMarks::ChildValue(4, 1));
  CompareMarks.Add(EDQuant, 4, TLayerQueryCompareMarks::ChildValue(4, 2));
  CompareMarks.Add(EDFZ, 4, TLayerQueryCompareMarks::ChildValue(4, 3));

  // The memo's key handling gets the same two methods as the buttons, so the InSetup() test inside
  // them covers both ways in.
  InstallLayerQueryCodeKeys(EDCodes, [this] { Bt_DictClick(); }, [this] { Bt_DictWildClick(); });
  QuarloConnect(Bt_Dict, &QToolButton::clicked, this, [this] { Bt_DictClick(); });
  QuarloConnect(Bt_DictWild, &QToolButton::clicked, this, [this] { Bt_DictWildClick(); });
  // textChanged also fires on setText, hence the InSetup() test here and in the other text
  // handlers. Only trailing blanks are cut, leading ones stay. The object gets the name before
  // RefreshClassName runs, so the refresh can already see the new one.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    TGClass_SVQ_Clausel* c = Clausel();
    if (InSetup() || !c) return;
    c->SetClauselName(TrimRight(EDName->text()));
    RefreshClassName();
  });
  // activated fires only on a choice by the user, not on setCurrentIndex. Only the identifier in
  // the last brackets is stored: a line "Rock type [Petro]" gives "Petro", and SetupEdits finds
  // the line again by that text.
  QuarloConnect(CBField, &QComboBox::activated, this, [this] {
    TGClass_SVQ_Clausel* c = Clausel();
    if (InSetup() || !c) return;
    c->SetClauselField(ExtractLastBracketed(CBField->currentText(), u'[', u']'));
  });
  // Blanks and line breaks are cut at both ends of the memo text; line breaks inside it are kept.
  QuarloConnect(EDCodes, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_SVQ_Clausel* c = Clausel();
    if (InSetup() || !c) return;
    c->ClauselDef()->SetSingleDef(EDCodes->toPlainText().trimmed());
  });
  QuarloConnect(EDQuant, &QLineEdit::textChanged, this, [this] {
    TGClass_SVQ_Clausel* c = Clausel();
    if (InSetup() || !c) return;
    c->ClauselDef()->SetSingleQuant(EDQuant->text().trimmed());
  });
  QuarloConnect(EDFZ, &QLineEdit::textChanged, this, [this] {
    TGClass_SVQ_Clausel* c = Clausel();
    if (InSetup() || !c) return;
    c->ClauselDef()->SetSingleFZ(EDFZ->text().trimmed());
  });
}

// Gives null when no clause is bound; the callers test for that before they use it.
TGClass_SVQ_Clausel* TGFRM_SVQ_Clausel::Clausel() const { return QuarloDynCast<TGClass_SVQ_Clausel>(FPropQuarlo); }

// ParentQuery has to be current before SetupEdits fills the field list, because the list is built
// from the table description of that query.
void TGFRM_SVQ_Clausel::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentQuery = ParentLayerQuery(AProperty);
  // These two query kinds take codes in tree syntax and use neither quantifiers nor certainty. The
  // rows are only hidden: SetupEdits still loads their values and the object keeps them.
  const bool plainCodes = ParentQuery && (ParentQuery->QueryRAVO() || ParentQuery->QueryUIS());
  // Visibility is set in both directions, so a frame that first showed such a query gets the rows
  // back with another one.
  for (QWidget* w : std::initializer_list<QWidget*>{PN4, PN5, PN6, PN7}) w->setVisible(!plainCodes);
  PN2->setText(ResStr(QX_SearchCodes) + u' ' + ResStr(plainCodes ? QX_InTreeSyntax : QX_Wildcards));
}

void TGFRM_SVQ_Clausel::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  // Stays in force to the end of the method. The setText calls below fire textChanged, and the
  // handlers must find InSetup() true or they would write into the clause while it is being read.
  const TFrameSetup setup(FInSetup);
  TGClass_SVQ_Clausel* c = Clausel();
  if (!c) return;
  EDName->setText(c->ClauselName());
  // The list is rebuilt on each setup because it depends on the query. Without a parent query or
  // the type definitions it stays empty.
  CBField->clear();
  QStringList fields;
  if (ParentQuery)
    if (const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions())
      defs->SetupSVQClauselFieldNames(ParentQuery->LayerTabDesc(), fields);
  CBField->addItems(fields);
  // IndexOfBracketedText works on a TStringList. The copy keeps the order of the combo box lines,
  // so the index found there is valid for the combo box too.
  TStringList lines;
  for (const QString& f : fields) lines.Add(f);
  CBField->setCurrentIndex(IndexOfBracketedText(lines, c->ClauselField()));
  EDCodes->setPlainText(c->ClauselDef()->SingleDef());
  EDQuant->setText(c->ClauselDef()->SingleQuant());
  EDFZ->setText(c->ClauselDef()->SingleFZ());
}

// The field is read from the clause at each call, so a newly chosen field counts from the next
// click on. Null without a clause.
TGClass_Dictionary* TGFRM_SVQ_Clausel::ClauselDictionary() const {
  TGClass_SVQ_Clausel* c = Clausel();
  return c ? LayerQueryFieldDictionary(ParentQuery, c->ClauselField()) : nullptr;
}

// Nothing is written back here: when the search changes the text of EDCodes, its textChanged
// handler stores it in the clause.
void TGFRM_SVQ_Clausel::Bt_DictClick() {
  if (InSetup()) return;
  LayerQueryCodeSearch(ClauselDictionary(), *EDCodes);
}

void TGFRM_SVQ_Clausel::Bt_DictWildClick() {
  if (InSetup()) return;
  ExecuteQueryCodeDialogForEdit(ClauselDictionary(), *EDCodes);
}

// Entering help mode shows sample values; leaving it does not bring the former contents back here.
// The samples are set under TFrameSetup, so a bound clause does not receive them.
void TGFRM_SVQ_Clausel::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(QStringLiteral("Sand"));
  CBField->SetQuarloHelpText(QStringLiteral("Petro"));
  EDCodes->setPlainText(QStringLiteral("S%"));
}

// --- the tree position ---------------------------------------------------------------------

TGFRM_SVQ_ClauselTreePos::TGFRM_SVQ_ClauselTreePos(QWidget* AOwner) : TGFRM_SVQ_Frame(AOwner, 300) {
  LBC = AddCaption(QStringLiteral("LBC"), ResStr(QX_PositionHeading));
  QButtonGroup* group = NewGroup();
  RB1 = AddOption(group, QStringLiteral("RB1"), ResStr(QX_Any));
  RB2 = AddOption(group, QStringLiteral("RB2"), ResStr(QX_MainLevelOnly));
  RB3 = AddOption(group, QStringLiteral("RB3"), ResStr(QX_AttributesOnly));
  PNPicture = new QWidget(FramePanel);
  PNPicture->setObjectName(QStringLiteral("PNPicture"));
  // The children of the picture are placed by fixed coordinates without a layout, so the panel
  // must not change its size.
  PNPicture->setFixedSize(404, 150);
  S_P3_IM1 = new TQuarloLabel(PNPicture);
  S_P3_IM1->setObjectName(QStringLiteral("S_P3_IM1"));
  S_P3_IM1->setPixmap(CodeTreePicture());
  S_P3_IM1->setGeometry(100, 10, 300, 132);
  S_P3_Root = new TQuarloLabel(PNPicture);
  S_P3_Root->setObjectName(QStringLiteral("S_P3_Root"));
  S_P3_Root->setText(ResStrColon(QX_Description));
  S_P3_Root->setGeometry(4, 14, 220, 18);
  S_P3_Att1 = new TQuarloLabel(PNPicture);
  S_P3_Att1->setObjectName(QStringLiteral("S_P3_Att1"));
  S_P3_Att1->setText(ResStr(QX_AttributedBy));
  S_P3_Att1->setWordWrap(true);
  S_P3_Att1->setGeometry(4, 104, 140, 34);
  S_P3_Att2 = new TQuarloLabel(PNPicture);
  S_P3_Att2->setObjectName(QStringLiteral("S_P3_Att2"));
  S_P3_Att2->setText(ResStr(QX_AttributedBy));
  S_P3_Att2->setVisible(false);  // the second attribute row shares the caption of the first
  // The markers use panel coordinates, which are the pixmap's plus (100, 10). The main boxes cover
  // x 50 to 250 and y 42 to 64, in the panel 150 to 350 and 52 to 74; the second marker, 144 to
  // 356 by 48 to 78, encloses them with a small margin. The third does the same for the two
  // attribute boxes, the first for the whole tree. A change to CodeTreePicture needs new
  // rectangles here.
  S_P3_P1SC1 = Marker(PNPicture, QStringLiteral("S_P3_P1SC1"), QRect(144, 6, 212, 140));
  S_P3_P1SC2 = Marker(PNPicture, QStringLiteral("S_P3_P1SC2"), QRect(144, 48, 212, 30));
  S_P3_P1SC3 = Marker(PNPicture, QStringLiteral("S_P3_P1SC3"), QRect(144, 104, 136, 30));
  Column->addWidget(PNPicture);
  Column->addStretch(1);
  // All three options show the same property, so they share its compare mark number.
  for (TLayerQueryOption* rb : {RB1, RB2, RB3}) CompareMarks.Add(rb, 1);
  for (TLayerQueryOption* rb : {RB1, RB2, RB3})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      auto* p = QuarloDynCast<TGClass_SVQ_ClauselTreePos>(FPropQuarlo);
      if (InSetup() || !p) return;
      // The options exclude each other, so when neither RB1 nor RB2 is checked the choice is RB3.
      p->SetClauselTreePosition(RB1->isChecked() ? qcpt_egal : (RB2->isChecked() ? qcpt_main : qcpt_attr));
      // The markers follow the value read back from the object, not the state of the buttons.
      UpdateMarkers(p->ClauselTreePosition());
    });
}

void TGFRM_SVQ_ClauselTreePos::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* p = QuarloDynCast<TGClass_SVQ_ClauselTreePos>(FPropQuarlo);
  if (!p) return;
  // A stored value other than qcpt_main or qcpt_attr selects RB1.
  const int position = p->ClauselTreePosition();
  (position == qcpt_main ? RB2 : (position == qcpt_attr ? RB3 : RB1))->setChecked(true);
  UpdateMarkers(position);
}

// At most one marker shows at a time. Must be called after each change of position, since nothing
// else moves the markers.
void TGFRM_SVQ_ClauselTreePos::UpdateMarkers(int APosition) {
  S_P3_P1SC1->setVisible(APosition == qcpt_egal);
  S_P3_P1SC2->setVisible(APosition == qcpt_main);
  S_P3_P1SC3->setVisible(APosition == qcpt_attr);
}

void TGFRM_SVQ_ClauselTreePos::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_Frame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RB1->setChecked(true);
  // setChecked does not emit clicked, so the markers have to be set by hand.
  UpdateMarkers(qcpt_egal);
}

// --- the attribute and transition rules ----------------------------------------------------------

namespace {
// The captions in which the attribute and the transition frame differ. The constants below are
// filled by position, so a new field must keep the order of the values in both.
struct TRuleTexts {
  quint16 Heading, RB2, RB3, RB4, Confine;
};
constexpr TRuleTexts kAttributeTexts{4108, 4110, 4111, 4113, 4119};
constexpr TRuleTexts kTransitionTexts{4101, 4103, 4104, 4112, 4107};
constexpr quint16 QX_HaveTransitions = 4105;
constexpr quint16 QX_AndOr = 4121;
constexpr quint16 QX_InEnumerations = 4106;
}  // namespace

TGFRM_SVQ_ClauselRule::TGFRM_SVQ_ClauselRule(QWidget* AOwner, bool ATransition)
    : TGFRM_SVQ_Frame(AOwner, 420), FTransition(ATransition) {
  // This constructor serves both rules: ATransition picks the captions, adds the two check boxes
  // and shifts the property numbers of the compare marks. MainRule, Kind, MustDef and ListDef are
  // implemented by the subclass, which does not exist yet at this point, so they may be used only
  // inside the handlers and not directly here.
  AutoClassValid = true;
  const TRuleTexts& t = ATransition ? kTransitionTexts : kAttributeTexts;
  LBC = AddCaption(QStringLiteral("LBC"), ResStr(t.Heading));
  QButtonGroup* mainGroup = NewGroup();
  RB1 = AddOption(mainGroup, QStringLiteral("RB1"), ResStr(QX_Any));
  RB2 = AddOption(mainGroup, QStringLiteral("RB2"), ResStr(t.RB2));
  RB3 = AddOption(mainGroup, QStringLiteral("RB3"), ResStr(t.RB3));
  RB4 = AddOption(mainGroup, QStringLiteral("RB4"), ResStr(t.RB4));
  // Only the transition frame has these two boxes. UpdateEnabling touches them only if FTransition
  // is set, SetupEdits only if the object is a transition.
  if (ATransition) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    CBAlTrans = new TQuarloCheckBox(FramePanel);
    CBAlTrans->setObjectName(QStringLiteral("CBAlTrans"));
    CBAlTrans->setText(ResStr(QX_HaveTransitions));
    LBUO = new TQuarloLabel(FramePanel);
    LBUO->setObjectName(QStringLiteral("LBUO"));
    LBUO->setText(ResStr(QX_AndOr));
    CBAlSeq = new TQuarloCheckBox(FramePanel);
    CBAlSeq->setObjectName(QStringLiteral("CBAlSeq"));
    CBAlSeq->setText(ResStr(QX_InEnumerations));
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(CBAlTrans);
    boxes->addWidget(LBUO);
    boxes->addWidget(CBAlSeq);
    row->addLayout(boxes, 1);
    Column->addLayout(row);
  }
  S_P3_LB3 = AddCaption(QStringLiteral("S_P3_LB3"), ResStr(QX_MustContain));
  ED1 = new TQuarloEdit(FramePanel);
  ED1->setObjectName(QStringLiteral("ED1"));
  Bt_Dict1 = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_Dict1"), kDictImage, ResStr(QX_DictionarySearch));
  Bt_DictWild1 = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_DictWild1"), kWildImage, ResStr(QX_ResultList));
  Column->addLayout(EditWithButtons(ED1, Bt_Dict1, Bt_DictWild1));
  // Builds one line with a quantifier edit and a certainty edit, each followed by a label showing
  // the input form. The pointers come in by reference because the widgets are created here and
  // stored in the members. It is used once for the required codes and once for the listed codes.
  auto filterRow = [this](TQuarloLabel*& AQuantLabel, TQuarloEdit*& AQuant, TQuarloLabel*& AFZLabel, TQuarloEdit*& AFZ,
                          const QString& AQuantLabelName, const QString& AQuantName, const QString& AFZLabelName,
                          const QString& AFZName) {
    auto* row = new QHBoxLayout;
    AQuant = new TQuarloEdit(FramePanel);
    AQuant->setObjectName(AQuantName);
    AQuantLabel = new TQuarloLabel(FramePanel);
    AQuantLabel->setObjectName(AQuantLabelName);
    AQuantLabel->setText(QStringLiteral("(1,2...)"));
    AFZ = new TQuarloEdit(FramePanel);
    AFZ->setObjectName(AFZName);
    AFZLabel = new TQuarloLabel(FramePanel);
    AFZLabel->setObjectName(AFZLabelName);
    AFZLabel->setText(QStringLiteral("(!,?)"));
    row->addWidget(AQuant, 1);
    row->addWidget(AQuantLabel);
    row->addSpacing(12);
    row->addWidget(AFZ, 1);
    row->addWidget(AFZLabel);
    Column->addLayout(row);
  };
  filterRow(S_P3_LB5, ED2, S_P3_LB6, ED3, QStringLiteral("S_P3_LB5"), QStringLiteral("ED2"), QStringLiteral("S_P3_LB6"),
            QStringLiteral("ED3"));
  S_P3_LB4 = AddCaption(QStringLiteral("S_P3_LB4"), ResStr(t.Confine));
  // A group of its own, so that choosing the kind of list does not uncheck the main rule.
  QButtonGroup* kindGroup = NewGroup();
  S_P3_P4RB1 = AddOption(kindGroup, QStringLiteral("S_P3_P4RB1"), ResStr(QX_OnlyListed));
  S_P3_P4RB2 = AddOption(kindGroup, QStringLiteral("S_P3_P4RB2"), ResStr(QX_NotListed));
  ED4 = new TQuarloEdit(FramePanel);
  ED4->setObjectName(QStringLiteral("ED4"));
  Bt_Dict2 = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_Dict2"), kDictImage, ResStr(QX_DictionarySearch));
  Bt_DictWild2 = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_DictWild2"), kWildImage, ResStr(QX_ResultList));
  Column->addLayout(EditWithButtons(ED4, Bt_Dict2, Bt_DictWild2));
  filterRow(LB1, ED5, LB2, ED6, QStringLiteral("LB1"), QStringLiteral("ED5"), QStringLiteral("LB2"), QStringLiteral("ED6"));
  Column->addStretch(1);

  for (TLayerQueryOption* rb : {RB1, RB2, RB3, RB4})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      if (InSetup() || !FPropQuarlo) return;
      // The options RB1 to RB4 stand for the rule numbers 0 to 3: with RB3 checked the rule is 2.
      // SetupEdits maps the number back and must stay in step.
      SetMainRule(RB1->isChecked() ? 0 : (RB2->isChecked() ? 1 : (RB3->isChecked() ? 2 : 3)));
      UpdateEnabling();
    });
  for (TLayerQueryOption* rb : {S_P3_P4RB1, S_P3_P4RB2})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      if (InSetup() || !FPropQuarlo) return;
      SetKind(S_P3_P4RB1->isChecked() ? qcp_only : qcp_excl);
    });
  if (ATransition) {
    QuarloConnect(CBAlTrans, &QAbstractButton::clicked, this, [this] {
      auto* t = QuarloDynCast<TGClass_SVQ_ClauselTransition>(FPropQuarlo);
      if (InSetup() || !t) return;
      t->SetAllowTransition(CBAlTrans->isChecked());
      // The boxes decide with the main rule whether the details are open, so clearing the last one
      // has to disable them at once.
      UpdateEnabling();
    });
    QuarloConnect(CBAlSeq, &QAbstractButton::clicked, this, [this] {
      auto* t = QuarloDynCast<TGClass_SVQ_ClauselTransition>(FPropQuarlo);
      if (InSetup() || !t) return;
      t->SetAllowSequence(CBAlSeq->isChecked());
      UpdateEnabling();
    });
  }
  // Connects one edit to one value of a search definition: AMust chooses MustDef or ListDef,
  // AProperty chooses codes (1), quantifiers (2) or certainty (3). ED5 with false and 2 thus
  // writes the quantifiers of the list. The definition is fetched at each change, so the handler
  // follows whatever object is bound then. The inner lambda copies the arguments because it
  // outlives this call.
  auto bindDef = [this](TQuarloEdit* AEdit, bool AMust, int AProperty) {
    QuarloConnect(AEdit, &QLineEdit::textChanged, this, [this, AEdit, AMust, AProperty] {
      if (InSetup() || !FPropQuarlo) return;
      TGClass_SVQ_SearchDef* def = AMust ? MustDef() : ListDef();
      if (!def) return;
      const QString value = AEdit->text().trimmed();
      if (AProperty == 1) def->SetSingleDef(value);
      if (AProperty == 2) def->SetSingleQuant(value);
      if (AProperty == 3) def->SetSingleFZ(value);
    });
  };
  bindDef(ED1, true, 1);
  bindDef(ED2, true, 2);
  bindDef(ED3, true, 3);
  bindDef(ED4, false, 1);
  bindDef(ED5, false, 2);
  bindDef(ED6, false, 3);
  // Only ED1 and ED4 hold codes, so only they get dictionary buttons and keys.
  QuarloConnect(Bt_Dict1, &QToolButton::clicked, this, [this] { DictClick(ED1); });
  QuarloConnect(Bt_DictWild1, &QToolButton::clicked, this, [this] { DictWildClick(ED1); });
  QuarloConnect(Bt_Dict2, &QToolButton::clicked, this, [this] { DictClick(ED4); });
  QuarloConnect(Bt_DictWild2, &QToolButton::clicked, this, [this] { DictWildClick(ED4); });
  InstallLayerQueryCodeKeys(ED1, [this] { DictClick(ED1); }, [this] { DictWildClick(ED1); });
  InstallLayerQueryCodeKeys(ED4, [this] { DictClick(ED4); }, [this] { DictWildClick(ED4); });
  // The property numbers: the attribute rule 1 to 4, the transition rule 1 to 6.
  const int must = ATransition ? 4 : 2, kind = ATransition ? 5 : 3, list = ATransition ? 6 : 4;
  // The four options share property 1, the main rule.
  for (TLayerQueryOption* rb : {RB1, RB2, RB3, RB4}) CompareMarks.Add(rb, 1);
  CompareMarks.Add(CBAlTrans, 2);
  CompareMarks.Add(CBAlSeq, 3);
  const std::pair<TQuarloEdit*, int> defs[] = {{ED1, 1}, {ED2, 2}, {ED3, 3}};
  // The definition's own number comes first, then the child inside it. ED2 is child 2 of property
  // 2 in the attribute frame and child 2 of property 4 in the transition frame.
  for (const auto& [edit, prop] : defs) CompareMarks.Add(edit, must, TLayerQueryCompareMarks::ChildValue(must, prop));
  for (TLayerQueryOption* rb : {S_P3_P4RB1, S_P3_P4RB2}) CompareMarks.Add(rb, kind);
  const std::pair<TQuarloEdit*, int> lists[] = {{ED4, 1}, {ED5, 2}, {ED6, 3}};
  for (const auto& [edit, prop] : lists) CompareMarks.Add(edit, list, TLayerQueryCompareMarks::ChildValue(list, prop));
}

void TGFRM_SVQ_ClauselRule::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TGFRM_SVQ_Frame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The parent clause supplies the field for the dictionary. Without an object it is reset to
  // null, and the dictionary buttons then do nothing.
  ParentClausel = AProperty ? ParentAs<TGClass_SVQ_Clausel>(AProperty) : nullptr;
  ParentQuery = ParentLayerQuery(AProperty);
}

void TGFRM_SVQ_ClauselRule::SetupEdits() {
  TGFRM_SVQ_Frame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (!FPropQuarlo) return;
  // A rule number other than 1, 2 or 3 selects RB1.
  const int rule = MainRule();
  (rule == 1 ? RB2 : (rule == 2 ? RB3 : (rule == 3 ? RB4 : RB1)))->setChecked(true);
  // The cast succeeds only for a transition, whose frame has the two check boxes.
  if (auto* t = QuarloDynCast<TGClass_SVQ_ClauselTransition>(FPropQuarlo)) {
    CBAlTrans->setChecked(t->AllowTransition());
    CBAlSeq->setChecked(t->AllowSequence());
  }
  if (TGClass_SVQ_SearchDef* must = MustDef()) {
    ED1->setText(must->SingleDef());
    ED2->setText(must->SingleQuant());
    ED3->setText(must->SingleFZ());
  }
  (Kind() == qcp_excl ? S_P3_P4RB2 : S_P3_P4RB1)->setChecked(true);
  if (TGClass_SVQ_SearchDef* list = ListDef()) {
    ED4->setText(list->SingleDef());
    ED5->setText(list->SingleQuant());
    ED6->setText(list->SingleFZ());
  }
  // Must come last, since it reads the options and boxes set above, and setChecked does not
  // trigger their clicked handlers.
  UpdateEnabling();
}

// The controls that matter only when the rule admits details. A new detail control must be listed
// here, or UpdateEnabling leaves it enabled under every rule.
QList<QWidget*> TGFRM_SVQ_ClauselRule::Details() const {
  return {ED1,      ED2,      ED3,      ED4,        ED5,        ED6,      Bt_Dict1, Bt_DictWild1, Bt_Dict2,
          Bt_DictWild2, S_P3_P4RB1, S_P3_P4RB2, LB1, LB2, S_P3_LB3, S_P3_LB4, S_P3_LB5, S_P3_LB6};
}

// RB1 and RB2 close the details, RB3 and RB4 open them. A transition also needs at least one of
// its boxes: with RB3 checked and both boxes clear, the boxes stay enabled but the details do not.
// Disabling keeps the texts and the stored values.
void TGFRM_SVQ_ClauselRule::UpdateEnabling() {
  const bool mayOrMust = RB3->isChecked() || RB4->isChecked();
  bool details = mayOrMust;
  if (FTransition) {
    for (QWidget* w : std::initializer_list<QWidget*>{CBAlTrans, CBAlSeq, LBUO}) w->setEnabled(mayOrMust);
    details = mayOrMust && (CBAlTrans->isChecked() || CBAlSeq->isChecked());
  }
  for (QWidget* w : Details()) w->setEnabled(details);
}

// The rule has no field of its own; the one of the parent clause is read at each call, so a change
// there counts at once.
TGClass_Dictionary* TGFRM_SVQ_ClauselRule::RuleDictionary() const {
  return ParentClausel ? LayerQueryFieldDictionary(ParentQuery, ParentClausel->ClauselField()) : nullptr;
}

// AEdit is ED1 or ED4. A text changed by the search reaches the rule through the handler set up by
// bindDef.
void TGFRM_SVQ_ClauselRule::DictClick(QWidget* AEdit) {
  if (InSetup() || !ParentClausel) return;
  LayerQueryCodeSearch(RuleDictionary(), *AEdit);
}

void TGFRM_SVQ_ClauselRule::DictWildClick(QWidget* AEdit) {
  if (InSetup() || !ParentClausel) return;
  ExecuteQueryCodeDialogForEdit(RuleDictionary(), *AEdit);
}

TGFRM_SVQ_ClauselAttributes::TGFRM_SVQ_ClauselAttributes(QWidget* AOwner) : TGFRM_SVQ_ClauselRule(AOwner, false) {}

namespace {
// These two casts give null when no object of that class is bound. The getters below then return 0
// or null and the setters do nothing.
TGClass_SVQ_ClauselAttributes* Attributes(TG_Quarlo* AObject) {
  return QuarloDynCast<TGClass_SVQ_ClauselAttributes>(AObject);
}
TGClass_SVQ_ClauselTransition* Transition(TG_Quarlo* AObject) {
  return QuarloDynCast<TGClass_SVQ_ClauselTransition>(AObject);
}
}  // namespace

// Without an object the rule is 0, which selects RB1.
int TGFRM_SVQ_ClauselAttributes::MainRule() const { return Attributes(FPropQuarlo) ? Attributes(FPropQuarlo)->ClauselAttributes() : 0; }
void TGFRM_SVQ_ClauselAttributes::SetMainRule(int AValue) {
  // The option number is cast unchanged, so the enum values have to run from 0 to 3 in the order
  // of RB1 to RB4.
  if (auto* a = Attributes(FPropQuarlo)) a->SetClauselAttributes(TSVQ_CodePosAttr(AValue));
}
int TGFRM_SVQ_ClauselAttributes::Kind() const { return Attributes(FPropQuarlo) ? Attributes(FPropQuarlo)->ClauselAttrOE() : 0; }
void TGFRM_SVQ_ClauselAttributes::SetKind(int AValue) {
  if (auto* a = Attributes(FPropQuarlo)) a->SetClauselAttrOE(TSVQ_CodePosOnlyExcl(AValue));
}
// Null without an attribute rule; SetupEdits and the edit handlers test for it.
TGClass_SVQ_SearchDef* TGFRM_SVQ_ClauselAttributes::MustDef() const {
  return Attributes(FPropQuarlo) ? Attributes(FPropQuarlo)->ClauselAttrMust() : nullptr;
}
TGClass_SVQ_SearchDef* TGFRM_SVQ_ClauselAttributes::ListDef() const {
  return Attributes(FPropQuarlo) ? Attributes(FPropQuarlo)->ClauselAttrOEDef() : nullptr;
}

void TGFRM_SVQ_ClauselAttributes::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_ClauselRule::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // RB3 is one of the rules that open the details, so the help shows them enabled.
  RB3->setChecked(true);
  S_P3_P4RB1->setChecked(true);
  UpdateEnabling();
}

TGFRM_SVQ_ClauselTransition::TGFRM_SVQ_ClauselTransition(QWidget* AOwner) : TGFRM_SVQ_ClauselRule(AOwner, true) {}

int TGFRM_SVQ_ClauselTransition::MainRule() const { return Transition(FPropQuarlo) ? Transition(FPropQuarlo)->ClauselTransition() : 0; }
// As with the attributes, the cast relies on the enum following the order of the options.
void TGFRM_SVQ_ClauselTransition::SetMainRule(int AValue) {
  if (auto* t = Transition(FPropQuarlo)) t->SetClauselTransition(TSVQ_CodePosMain(AValue));
}
int TGFRM_SVQ_ClauselTransition::Kind() const { return Transition(FPropQuarlo) ? Transition(FPropQuarlo)->ClauselMainOE() : 0; }
void TGFRM_SVQ_ClauselTransition::SetKind(int AValue) {
  if (auto* t = Transition(FPropQuarlo)) t->SetClauselMainOE(TSVQ_CodePosOnlyExcl(AValue));
}
// The required codes, property 4 of the transition; ListDef gives the listed codes, property 6.
TGClass_SVQ_SearchDef* TGFRM_SVQ_ClauselTransition::MustDef() const {
  return Transition(FPropQuarlo) ? Transition(FPropQuarlo)->ClauselMainMust() : nullptr;
}
TGClass_SVQ_SearchDef* TGFRM_SVQ_ClauselTransition::ListDef() const {
  return Transition(FPropQuarlo) ? Transition(FPropQuarlo)->ClauselMainOEDef() : nullptr;
}

void TGFRM_SVQ_ClauselTransition::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TGFRM_SVQ_ClauselRule::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // The details open only with RB3 or RB4 and at least one box, so the rule and the boxes are all
  // set before UpdateEnabling is called.
  RB3->setChecked(true);
  CBAlTrans->setChecked(true);
  CBAlSeq->setChecked(true);
  S_P3_P4RB1->setChecked(true);
  // Sample with three code patterns separated by commas. It is set during setup, so the handler of
  // ED1 does not store it.
  ED1->setText(QStringLiteral("%G,%X,%C"));
  UpdateEnabling();
}
