// The clause frames: each found by the registry for its class and by name, filling writes and
// posts nothing; the clause's field line stores its last bracketed text, codes are trimmed,
// object types without quantifiers hide their panels, F3 without dictionary tells so; the tree
// position shows one marker; the attribute and transition rules enable their details as the
// main rule allows and ignore the dictionary buttons without a clause above.
#include <QApplication>
#include <QKeyEvent>

#include "LayerQueryFramesTestSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "frames/queries/FRM_SVQ_Clausel.h"
#include "objectmodel/Quarlo.Compare.h"
#include "support/TestPictures.h"
#include "queries/TG_SVQ_Clausel.h"
#include "queries/TG_SVQ_Definitions.h"
#include "ui/Quarlo.EditControls.h"

using namespace lqtest;

namespace {

// Each test starts with one clause in the query, Sand on the field PETRO, with codes, quantifiers
// and a third text already set. Object types are not loaded here: a test that needs the dictionary
// fields in the list calls LoadObjectTypes itself before it creates the frame.
class ClauselFrames : public LayerQueryFrames {
 protected:
  void SetUp() override {
    LayerQueryFrames::SetUp();
    Clausel = AddItemOf<TGClass_SVQ_Clausel>(Query->Definitions()->Clausels());
    Clausel->SetClauselName(QStringLiteral("Sand"));
    Clausel->SetClauselField(QStringLiteral("PETRO"));
    Clausel->ClauselDef()->SetSingleDef(QStringLiteral("S%,mS"));
    Clausel->ClauselDef()->SetSingleQuant(QStringLiteral("2,3"));
    Clausel->ClauselDef()->SetSingleFZ(QStringLiteral("?"));
  }
  // An item of the query's clause list, not owned here.
  TGClass_SVQ_Clausel* Clausel = nullptr;
};

// sendEvent delivers at once and does not take ownership, so the event may live on the stack and
// its effects can be checked as soon as this returns. Only the press is sent, no release.
void PressKey(QWidget* AWidget, Qt::Key AKey) {
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &press);
}

}  // namespace

TEST_F(ClauselFrames, EachFrameIsFoundForItsClassAndByName) {
  // The three rule objects are parts of the same clause, yet each has a frame class of its own.
  const struct {
    TG_Quarlo* Object;
    const char* Name;
  } cases[] = {{Clausel, "TGFRM_SVQ_Clausel"},
               {Clausel->ClauselTreePos(), "TGFRM_SVQ_ClauselTreePos"},
               {Clausel->ClauselAttributes(), "TGFRM_SVQ_ClauselAttributes"},
               {Clausel->ClauselTransition(), "TGFRM_SVQ_ClauselTransition"}};
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  for (const auto& c : cases) {
    TQ3PropertyFrameClass cls = classes.FindClass(c.Object, nullptr);
    // Checked apart from the comparison below, which two null results would pass.
    EXPECT_NE(cls, nullptr) << c.Name;
    EXPECT_EQ(cls, DataTypeFrameClassByName(QString::fromLatin1(c.Name))) << c.Name;
  }
}

TEST_F(ClauselFrames, TheClauseFillsAndStoresItsTexts) {
  // Has to come before the frame is created, so that the field list can be filled with its two
  // lines.
  LoadObjectTypes();
  const QByteArray before = Query->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
  ASSERT_TRUE(frame);
  EXPECT_EQ(Query->SaveQuarloClassToBytes(), before) << "filling writes nothing";
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("Sand"));
  ASSERT_EQ(frame->CBField->count(), 2) << "the dictionary fields from the third on";
  // Each dictionary line ends with the field's name in brackets, and that part is what the stored
  // PETRO is matched with.
  EXPECT_TRUE(frame->CBField->currentText().endsWith(QStringLiteral("[PETRO]"))) << frame->CBField->currentText().toStdString();
  EXPECT_EQ(frame->EDCodes->toPlainText(), QStringLiteral("S%,mS"));
  EXPECT_EQ(frame->EDQuant->text(), QStringLiteral("2,3"));
  EXPECT_EQ(frame->EDFZ->text(), QStringLiteral("?"));
  EXPECT_TRUE(frame->PN4->isVisibleTo(frame.get()));

  frame->CBField->setCurrentIndex(1);
  emit frame->CBField->activated(1);
  // Only the text in the brackets is stored, not the whole line.
  EXPECT_EQ(Clausel->ClauselField(), QStringLiteral("FARBE"));
  frame->CBField->addItem(QStringLiteral("A line without brackets"));
  // The list had two lines, so the added one has index 2.
  frame->CBField->setCurrentIndex(2);
  emit frame->CBField->activated(2);
  // Without brackets there is no field name to take, so an empty one is stored instead of the
  // line's text.
  EXPECT_EQ(Clausel->ClauselField(), QString());

  frame->EDCodes->setPlainText(QStringLiteral("  S% ,  mS  "));
  EXPECT_EQ(Clausel->ClauselDef()->SingleDef(), QStringLiteral("S% ,  mS")) << "trimmed, inner blanks kept";
  frame->EDQuant->setText(QStringLiteral(" 1 "));
  frame->EDFZ->setText(QStringLiteral(" ! "));
  EXPECT_EQ(Clausel->ClauselDef()->SingleQuant(), QStringLiteral("1"));
  EXPECT_EQ(Clausel->ClauselDef()->SingleFZ(), QStringLiteral("!"));
  frame->EDName->setText(QStringLiteral("Fine sand  "));
  EXPECT_EQ(Clausel->ClauselName(), QStringLiteral("Fine sand"));
  EXPECT_TRUE(Posted().isEmpty()) << "the clause frames post no change code";
}

TEST_F(ClauselFrames, AnUnknownStoredFieldKeepsItsValue) {
  LoadObjectTypes();
  // No line of the list ends with this name, so nothing can be selected.
  Clausel->SetClauselField(QStringLiteral("GONE"));
  auto frame = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CBField->currentIndex(), -1);
  // Editing another control must not store the empty selection of the field list over the old
  // value.
  frame->EDCodes->setPlainText(QStringLiteral("G"));
  EXPECT_EQ(Clausel->ClauselField(), QStringLiteral("GONE"));
}

TEST_F(ClauselFrames, ObjectTypesWithoutQuantifiersShowTheInTreeNote) {
  EXPECT_TRUE(ResStr(9113).startsWith(QStringLiteral("Die Verwendung des Operators InTree()"))) << "German in every language";
  // The first three types are expected without the quantifier panels, while ABDBSEP3 keeps them.
  // The type is set before each round creates its own frame, so filling decides the layout.
  for (const char* type : {"ABDBHLUG", "ALGBRLP", "SNUISAG", "ABDBSEP3"}) {
    Query->SetObjectTypeDesc(QString::fromLatin1(type));
    auto frame = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
    ASSERT_TRUE(frame);
    // QByteArray compares the characters, where comparing the two plain pointers would compare
    // addresses.
    const bool plain = QByteArray(type) != "ABDBSEP3";
    for (QWidget* w : std::initializer_list<QWidget*>{frame->PN4, frame->PN5, frame->PN6, frame->PN7})
      EXPECT_EQ(w->isVisibleTo(frame.get()), !plain) << type << " " << w->objectName().toStdString();
    // The text is made of two resources with a blank between them, and only the second depends on
    // the type: 9113 without the panels, 4096 with them.
    EXPECT_EQ(frame->PN2->text(), ResStr(4086) + u' ' + ResStr(plain ? 9113 : 4096)) << type;
  }
  // A clause that is its own root has no query, and so neither an object type nor dictionary
  // fields.
  auto alone = TGClass_SVQ_Clausel::CreateRoot();
  auto frame = FrameFor<TGFRM_SVQ_Clausel>(alone.get());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->PN4->isVisibleTo(frame.get())) << "a clause without query keeps the standard layout";
  EXPECT_EQ(frame->CBField->count(), 0);
  EXPECT_EQ(frame->ClauselDictionary(), nullptr);
}

TEST_F(ClauselFrames, TheKeysWithoutDictionaryTellSoAndOpenNothing) {
  LoadObjectTypes();  // S3PETRO is not registered: the field has no dictionary
  auto frame = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
  ASSERT_TRUE(frame);
  // Both keys need the dictionary of the field, so each of them must give exactly one message, two
  // in all.
  PressKey(frame->EDCodes, Qt::Key_F3);
  PressKey(frame->EDCodes, Qt::Key_F2);
  EXPECT_TRUE(Modal.isEmpty());
  ASSERT_EQ(Messages.Texts.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(NoBlanks(Messages.Texts[i]), NoBlanks(ResStr(2737)));
    EXPECT_EQ(Messages.Captions[i], ResStr(4084));
  }
  // A key that finds no dictionary leaves the codes as they were.
  EXPECT_EQ(Clausel->ClauselDef()->SingleDef(), QStringLiteral("S%,mS"));
}

TEST_F(ClauselFrames, WithTheFieldsDictionaryTheKeysSearchAndShowCodes) {
  LoadObjectTypes();
  // The root must exist before the next statement can create a dictionary in it. It is freed again
  // at the end of the test.
  CreateDictionaryRegistrationRoot();
  // Each item is a code and its text, separated by a tab.
  const QStringList items{QStringLiteral("S\tSand"), QStringLiteral("mS\tMittelsand"), QStringLiteral("G\tKies")};
  TGClass_Dictionary* petro = DictionaryRegistrationRoot()->CreateInMemDic(QStringLiteral("S3PETRO"), QStringLiteral("Petrography"), 1, &items);
  QStringList searched;
  // Replaces the code search: it notes which dictionary was searched with which text, then answers
  // G with true, as if the user had picked that code.
  SetLayerQueryCodeSearch([&](TGClass_Dictionary& ADictionary, const QString& AText, QString& ACode) {
    searched << ADictionary.Description()->Descriptor() + u':' + AText;
    ACode = QStringLiteral("G");
    return true;
  });
  QStringList shown;
  // Answers each modal dialog with Accepted. For the wildcard dialog it first notes how many codes
  // are listed, and other dialogs leave no entry in the list.
  OnModal = [&](QDialog& ADialog) {
    if (auto* d = qobject_cast<TDlgQueryCode*>(&ADialog)) shown << QString::number(d->CodeLV->topLevelItemCount());
    return int(QDialog::Accepted);
  };
  auto frame = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ClauselDictionary(), petro);
  // S% finds S and mS finds itself, while G fits neither, so two of the three codes are listed.
  PressKey(frame->EDCodes, Qt::Key_F3);
  EXPECT_EQ(shown, QStringList{QStringLiteral("2")}) << "S% and mS find two codes";
  PressKey(frame->EDCodes, Qt::Key_F2);
  // The search gets the whole text of the edit, not just the last code.
  EXPECT_EQ(searched, QStringList{QStringLiteral("S3PETRO:S%,mS")});
  EXPECT_EQ(Clausel->ClauselDef()->SingleDef(), QStringLiteral("S%,mS,G")) << "appended after a comma";
  // The rules below the clause search the same dictionary.
  auto rule = FrameFor<TGFRM_SVQ_ClauselAttributes>(Clausel->ClauselAttributes());
  ASSERT_TRUE(rule);
  // The details of the attribute rule are enabled only by some main rules. This one allows them,
  // and a button that is disabled would ignore the click.
  rule->RB3->click();
  rule->Bt_Dict2->click();
  // Here the edit was empty, so G stands alone, without the comma put before it in the clause's
  // codes above.
  EXPECT_EQ(Clausel->ClauselAttributes()->ClauselAttrOEDef()->SingleDef(), QStringLiteral("G")) << "an empty edit takes the code";
  PressKey(rule->ED4, Qt::Key_F3);
  // One dialog came from the clause's frame and one from this rule's edit.
  EXPECT_EQ(shown.size(), 2);
  EXPECT_TRUE(Messages.Texts.isEmpty());
  EXPECT_TRUE(Posted().isEmpty());
  FreeDictionaryRegistrationRoot();
}

TEST_F(ClauselFrames, TheTreePositionShowsOneMarker) {
  TGClass_SVQ_ClauselTreePos* pos = Clausel->ClauselTreePos();
  // Stored before the frame is created: filling has to check the matching button and leave the
  // stored position alone.
  pos->SetClauselTreePosition(qcpt_attr);
  auto frame = FrameFor<TGFRM_SVQ_ClauselTreePos>(pos);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RB3->isChecked());
  EXPECT_EQ(pos->ClauselTreePosition(), qcpt_attr);
  // The start is qcpt_attr, and the rows go through main and egal back to attr, so each click
  // really changes the position.
  const struct {
    TQuarloRadioButton* Option;
    TSVQ_CodePosTree Stored;
    QFrame* Marker;
  } cases[] = {{frame->RB2, qcpt_main, frame->S_P3_P1SC2},
               {frame->RB1, qcpt_egal, frame->S_P3_P1SC1},
               {frame->RB3, qcpt_attr, frame->S_P3_P1SC3}};
  for (const auto& c : cases) {
    c.Option->click();
    EXPECT_EQ(pos->ClauselTreePosition(), c.Stored);
    // Goes through all three markers each time, which proves that the new one appears and also
    // that the former one is hidden.
    for (QFrame* m : {frame->S_P3_P1SC1, frame->S_P3_P1SC2, frame->S_P3_P1SC3})
      EXPECT_EQ(m->isVisibleTo(frame.get()), m == c.Marker) << m->objectName().toStdString();
  }
  EXPECT_TRUE(Posted().isEmpty());
  // The loop ended at the attribute position, so this click sets what the picture shows.
  frame->RB2->click();
  Picture(*frame, QStringLiteral("TGFRM_SVQ_ClauselTreePos"));
}

TEST_F(ClauselFrames, AttributeDetailsFollowTheMainRule) {
  TGClass_SVQ_ClauselAttributes* a = Clausel->ClauselAttributes();
  // Both definitions are set beforehand, to show after the loop that disabling the controls does
  // not clear what is stored.
  a->ClauselAttrMust()->SetSingleDef(QStringLiteral("%G"));
  a->ClauselAttrOEDef()->SetSingleDef(QStringLiteral("u"));
  auto frame = FrameFor<TGFRM_SVQ_ClauselAttributes>(a);
  ASSERT_TRUE(frame);
  // Rules with and without details take turns, so each click has to switch the controls over and
  // none can pass by merely keeping the state before it.
  const struct {
    TQuarloRadioButton* Option;
    TSVQ_CodePosAttr Stored;
    bool Details;
  } cases[] = {{frame->RB3, qcpa_can, true},
               {frame->RB1, qcpa_egal, false},
               {frame->RB4, qcpa_must, true},
               {frame->RB2, qcpa_ohne, false}};
  for (const auto& c : cases) {
    c.Option->click();
    EXPECT_EQ(a->ClauselAttributes(), c.Stored);
    // Edits, buttons, an option and labels are checked together, since they all follow the main
    // rule as one group.
    for (QWidget* w : std::initializer_list<QWidget*>{frame->ED1, frame->ED6, frame->Bt_Dict1, frame->Bt_DictWild2,
                                                      frame->S_P3_P4RB1, frame->LB2, frame->S_P3_LB3})
      EXPECT_EQ(w->isEnabled(), c.Details) << w->objectName().toStdString();
  }
  EXPECT_EQ(a->ClauselAttrMust()->SingleDef(), QStringLiteral("%G")) << "disabled details keep their definitions";
  EXPECT_EQ(a->ClauselAttrOEDef()->SingleDef(), QStringLiteral("u"));
  // The loop ended with qcpa_ohne and disabled details, so a rule that allows them is chosen
  // before they are used.
  frame->RB3->click();
  frame->S_P3_P4RB2->click();
  EXPECT_EQ(a->ClauselAttrOE(), qcp_excl);
  frame->S_P3_P4RB1->click();
  EXPECT_EQ(a->ClauselAttrOE(), qcp_only);
  // The two edits belong to the same definition: one stores its codes, the other its quantifiers.
  // The blank before the comma is inside the text and stays.
  frame->ED4->setText(QStringLiteral("  fs ,ms "));
  frame->ED5->setText(QStringLiteral(" 1,2 "));
  EXPECT_EQ(a->ClauselAttrOEDef()->SingleDef(), QStringLiteral("fs ,ms"));
  EXPECT_EQ(a->ClauselAttrOEDef()->SingleQuant(), QStringLiteral("1,2"));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(ClauselFrames, TransitionDetailsNeedABox) {
  TGClass_SVQ_ClauselTransition* t = Clausel->ClauselTransition();
  auto frame = FrameFor<TGFRM_SVQ_ClauselTransition>(t);
  ASSERT_TRUE(frame);
  // For a transition the main rule alone is not enough. It enables the two boxes and the label,
  // and the other details wait until a box is checked.
  frame->RB4->click();
  EXPECT_EQ(t->ClauselTransition(), qcpm_must);
  EXPECT_TRUE(frame->CBAlTrans->isEnabled());
  EXPECT_TRUE(frame->CBAlSeq->isEnabled());
  EXPECT_TRUE(frame->LBUO->isEnabled());
  EXPECT_FALSE(frame->ED1->isEnabled()) << "both boxes clear: only the boxes and and/or";
  EXPECT_FALSE(frame->S_P3_P4RB2->isEnabled());
  // One of the two boxes is enough to enable the details.
  frame->CBAlSeq->click();
  EXPECT_TRUE(t->AllowSequence());
  EXPECT_TRUE(frame->ED1->isEnabled());
  frame->S_P3_P4RB2->click();
  EXPECT_EQ(t->ClauselMainOE(), qcp_excl);
  // This rule disables the boxes and the details but does not clear the box, so the stored
  // sequence setting outlives the change of rule.
  frame->RB2->click();
  EXPECT_FALSE(frame->CBAlTrans->isEnabled());
  EXPECT_FALSE(frame->ED4->isEnabled());
  EXPECT_TRUE(t->AllowSequence()) << "the box keeps its value";
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(ClauselFrames, WithoutAClauseAboveTheDictionaryButtonsDoNothing) {
  // The rule is a root here, so no clause above it can name a field or a dictionary.
  auto alone = TGClass_SVQ_ClauselTransition::CreateRoot();
  auto frame = FrameFor<TGFRM_SVQ_ClauselTransition>(alone.get());
  ASSERT_TRUE(frame);
  // The rule and the box are set first because a disabled button ignores click(). Without them the
  // silence checked below would prove nothing.
  frame->RB3->click();
  frame->CBAlTrans->click();
  for (QToolButton* b : {frame->Bt_Dict1, frame->Bt_DictWild1, frame->Bt_Dict2, frame->Bt_DictWild2}) b->click();
  PressKey(frame->ED1, Qt::Key_F2);
  PressKey(frame->ED1, Qt::Key_F3);
  PressKey(frame->ED4, Qt::Key_F3);
  // Without a clause there is neither a message nor a dialog. That differs from a clause whose
  // field lacks a dictionary, which does give a message.
  EXPECT_TRUE(Messages.Texts.isEmpty());
  EXPECT_TRUE(Modal.isEmpty());
  // Below a clause whose field has no dictionary the same buttons tell so.
  auto frame2 = FrameFor<TGFRM_SVQ_ClauselTransition>(Clausel->ClauselTransition());
  ASSERT_TRUE(frame2);
  frame2->RB3->click();
  frame2->CBAlTrans->click();
  frame2->Bt_DictWild1->click();
  // A single click gives a single message. It is also the first of this test, as the frame without
  // a clause gave none.
  EXPECT_EQ(Messages.Texts.size(), 1);
}

TEST_F(ClauselFrames, Pictures) {
  LoadObjectTypes();
  Pictures<TGFRM_SVQ_Clausel>(Clausel, QStringLiteral("TGFRM_SVQ_Clausel"));
  // A rule that allows details is stored first, so the picture shows the controls enabled.
  Clausel->ClauselAttributes()->SetClauselAttributes(qcpa_can);
  Pictures<TGFRM_SVQ_ClauselAttributes>(Clausel->ClauselAttributes(), QStringLiteral("TGFRM_SVQ_ClauselAttributes"));
  Clausel->ClauselTransition()->SetClauselTransition(qcpm_can);
  // The transition needs a checked box besides the main rule, or most of its controls would be
  // disabled in the picture.
  Clausel->ClauselTransition()->SetAllowTransition(true);
  Pictures<TGFRM_SVQ_ClauselTransition>(Clausel->ClauselTransition(), QStringLiteral("TGFRM_SVQ_ClauselTransition"));
  // Set before the frame is created, so that its texts are filled in German.
  UserLanguage = gstr_german;
  auto pos = FrameFor<TGFRM_SVQ_ClauselTreePos>(Clausel->ClauselTreePos());
  ASSERT_TRUE(pos);
  Picture(*pos, QStringLiteral("TGFRM_SVQ_ClauselTreePos-de"));
}

TEST_F(ClauselFrames, HelpValuesWriteNothing) {
  const QByteArray before = Query->SaveQuarloClassToBytes();
  auto clause = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
  auto transition = FrameFor<TGFRM_SVQ_ClauselTransition>(Clausel->ClauselTransition());
  ASSERT_TRUE(clause && transition);
  // Help mode puts sample values into the controls. The edits must not store them, although the
  // same edits store any text set in normal use.
  clause->SetHelpCtrlClassMode(true);
  transition->SetHelpCtrlClassMode(true);
  // The sample differs from the stored "S%,mS", so the check cannot pass with the clause's own
  // codes.
  EXPECT_EQ(clause->EDCodes->toPlainText(), QStringLiteral("S%"));
  EXPECT_EQ(transition->ED1->text(), QStringLiteral("%G,%X,%C"));
  // The test chose neither a rule nor a box, so help mode itself has to enable the edit.
  EXPECT_TRUE(transition->ED1->isEnabled());
  EXPECT_EQ(Query->SaveQuarloClassToBytes(), before);
}

// Compared with another clause, the controls whose values differ show a red font; each
// control carries the number of the property it shows. Without comparison nothing is red.
TEST_F(ClauselFrames, ComparedValuesAreRedAndControlsCarryTheirPropertyNumbers) {
  LoadObjectTypes();
  // The other clause differs in two values only: the field is FARBE instead of PETRO and the codes
  // are "S%" instead of "S%,mS". Name, quantifiers and the third text are equal, so exactly two
  // controls may be marked.
  auto* other = AddItemOf<TGClass_SVQ_Clausel>(Query->Definitions()->Clausels());
  other->SetClauselName(QStringLiteral("Sand"));
  other->SetClauselField(QStringLiteral("FARBE"));
  other->ClauselDef()->SetSingleDef(QStringLiteral("S%"));
  other->ClauselDef()->SetSingleQuant(QStringLiteral("2,3"));
  other->ClauselDef()->SetSingleFZ(QStringLiteral("?"));
  {
    // This frame lives in a block of its own and is gone before the comparison is set up.
    auto plain = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
    EXPECT_TRUE(plain->CompareMarks.Marked().isEmpty());
    // Codes, quantifiers and the third text share number 4 because all three are parts of the
    // clause's definition.
    const std::pair<QWidget*, int> tags[] = {{plain->EDName, 2}, {plain->CBField, 3}, {plain->EDCodes, 4},
                                             {plain->EDQuant, 4}, {plain->EDFZ, 4}};
    for (const auto& [control, tag] : tags) EXPECT_EQ(control->property("Tag").toInt(), tag) << tag;
  }
  // The comparison is prepared first, then given the other clause, and only then is the frame
  // created, because filling sets the marks.
  Compare_QuarloCompareNeeded(Clausel);
  Clausel->Compare_CompareInfo()->SetCompareClass(other);
  auto frame = FrameFor<TGFRM_SVQ_Clausel>(Clausel);
  // The order counts in this comparison of lists. EDQuant and EDFZ have the same number as EDCodes
  // but stay unmarked, so the marks follow the single values and not the property number.
  EXPECT_EQ(frame->CompareMarks.Marked(), (QList<QWidget*>{frame->CBField, frame->EDCodes}));
  EXPECT_TRUE(frame->EDCodes->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")));
  EXPECT_TRUE(frame->EDName->styleSheet().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SVQ_Clausel_Compared")).isEmpty());
  // The tree position: its options are red together when the positions differ.
  other->ClauselTreePos()->SetClauselTreePosition(qcpt_main);
  // The tree position is an object of its own and needs its own comparison: the one set for the
  // clause does not serve its frame.
  Compare_QuarloCompareNeeded(Clausel->ClauselTreePos());
  Clausel->ClauselTreePos()->Compare_CompareInfo()->SetCompareClass(other->ClauselTreePos());
  auto position = FrameFor<TGFRM_SVQ_ClauselTreePos>(Clausel->ClauselTreePos());
  // One value is shown by three options, so a difference marks all of them and not just the
  // checked one.
  EXPECT_EQ(position->CompareMarks.Marked(), (QList<QWidget*>{position->RB1, position->RB2, position->RB3}));
  // An option shows the red font on its caption, whereas an edit carries it in its own style
  // sheet.
  EXPECT_TRUE(position->RB2->Caption->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")));
  // Each object prepared for comparison is cleared again, the part before the clause it belongs
  // to.
  Compare_QuarloCompareClear(Clausel->ClauselTreePos());
  Compare_QuarloCompareClear(Clausel);
}
