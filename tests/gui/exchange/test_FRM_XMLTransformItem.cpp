// The frames of an XML export template's transform items: the kinds offered under an
// attribute and by the template's object type, choosing a kind (its settings become the one
// child in the class tree), macros pasted with Windows line breaks, the settings edits with
// their change codes, the single condition's dictionary buttons without a table above, and
// pictures of every frame and its help form.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

#include "exchange/publication/PublicationClasses.h"
#include "support/UserClick.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_XMLTemplate.h"
#include "gui/exchange/FRM_XMLTransformItem.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/Quarlo.WindowMessages.h"
#include "gui/exchange/Dlg_XML_ConfigTester.h"
#include "queries/TG_GQQuery.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"
#include "ui/Quarlo.TreeViews.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

QStringList Texts(const QComboBox* ACombo) {
  QStringList out;
  for (int i = 0; i < ACombo->count(); ++i) out << ACombo->itemText(i);
  return out;
}

class XMLTransformItemFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
    RegisterExchangeFrames(Classes);
    Doc = TGClass_XML_Document::CreateRoot();
    Doc->RootNode()->SetTagName(QStringLiteral("Borehole"));
    Layer = AddItemOf<TGClass_XML_Node>(Doc->RootNode()->XML_Nodes());
    Layer->SetTagName(QStringLiteral("Layer"));
    Layer->XML_TransformItem()->SetTransformType(Transform_Table);
    Layer->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(QStringLiteral("S3SCHICHT"));
    Rock = AddItemOf<TGClass_XML_Node>(Layer->XML_Nodes());
    Rock->SetTagName(QStringLiteral("Rock"));
    Rock->XML_TransformItem()->SetTransformType(Transform_SingleLayerQuery);
    Rock->XML_TransformItem()->XML_TransformItem_SLQ()->SetSourceField(QStringLiteral("PETRO"));
    Attribute = AddItemOf<TGClass_XML_Attribute>(Rock->XML_Attributes());
    Attribute->SetName(QStringLiteral("kind"));
  }
  void TearDown() override {
    Frames.clear();
    RunPosted();
  }
  template <class T>
  T* Open(TG_Quarlo* AObject) {
    TQ3PropertyFrameClass cls = Classes.FindClass(AObject, nullptr);
    EXPECT_EQ(cls, FrameClassOf<T>());
    if (cls != FrameClassOf<T>()) return nullptr;
    Frames.emplace_back(cls->Create(nullptr));
    auto* frame = static_cast<T*>(Frames.back().get());
    frame->SetPropertyClassObject(AObject, &Handler);
    frame->SetupEdits();
    RunPosted();
    return frame;
  }
  QList<qint64> Codes() {
    RunPosted();
    QList<qint64> c = Receiver.Codes;
    Receiver.Codes.clear();
    return c;
  }
  TQuarloFrameClasses Classes;
  TQuarloFrameHandler Handler;
  TChangeReceiver Receiver;
  TQuarloPtr<TGClass_XML_Document> Doc;
  TGClass_XML_Node* Layer = nullptr;
  TGClass_XML_Node* Rock = nullptr;
  TGClass_XML_Attribute* Attribute = nullptr;
  std::vector<std::unique_ptr<TQ3PropertyFrame>> Frames;
};

TEST_F(XMLTransformItemFrames, KindsOfferedAndChosen) {
  const QString table = ResStr(5712), layers = ResStr(8260), sublayers = ResStr(8488), sep3 = ResStr(5737),
                saxony = ResStr(8437), queries = ResStr(5711), colour = ResStr(8487), genesis = ResStr(8493),
                piezo = ResStr(8494), casing = ResStr(8495);
  struct Case {
    const char* Type;
    bool UnderAttribute;
    QStringList Offered, Missing;
  };
  const Case cases[] = {
      {"", false, {table, layers, sublayers, queries, piezo, casing}, {sep3, saxony, colour, genesis}},
      {"ABDBSEP3", false, {sep3, colour, genesis, table}, {saxony}},
      {"ABDBSEP3", true, {colour, genesis, piezo, casing}, {table, layers, sublayers, sep3, queries}},
      {"SNUISAG", true, {saxony, piezo}, {table, sep3, colour}},
      {"abdbsep3", false, {table}, {sep3, colour}},  // the descriptor is compared exactly
  };
  for (const Case& c : cases) {
    Doc->SetOTDescriptor(QLatin1String(c.Type));
    TGClass_XML_TransformItem* item = c.UnderAttribute ? Attribute->TransformItem() : Rock->XML_TransformItem();
    auto* f = Open<TGFRM_XML_TransformItem>(item);
    ASSERT_NE(f, nullptr);
    const QStringList texts = Texts(f->CB_TransformType);
    for (const QString& t : c.Offered) EXPECT_TRUE(texts.contains(t)) << c.Type << c.UnderAttribute << ": " << t.toStdString();
    for (const QString& t : c.Missing) EXPECT_FALSE(texts.contains(t)) << c.Type << c.UnderAttribute << ": " << t.toStdString();
    EXPECT_EQ(texts.first(), ResStr(1326));
  }
  // The rock's layer queries are not offered under the attribute: no selection.
  Doc->SetOTDescriptor(QStringLiteral("ABDBSEP3"));
  Attribute->TransformItem()->SetTransformType(Transform_SingleLayerQuery);
  auto* a = Open<TGFRM_XML_TransformItem>(Attribute->TransformItem());
  EXPECT_EQ(a->CB_TransformType->currentIndex(), -1);
  EXPECT_EQ(Attribute->TransformItem()->TransformType(), Transform_SingleLayerQuery) << "filling changes nothing";
  EXPECT_TRUE(Codes().isEmpty());
  // Choosing the colours: the kind, 320, and the colour settings are the item's one child.
  TGClass_XML_TransformItem* item = Rock->XML_TransformItem();
  auto* f = Open<TGFRM_XML_TransformItem>(item);
  EXPECT_EQ(f->CB_TransformType->currentText(), queries);
  EXPECT_TRUE(item->TreeViewUI_CanAddChildClass(item->XML_TransformItem_SLQ()));
  f->CB_TransformType->setCurrentIndex(Texts(f->CB_TransformType).indexOf(colour));
  EXPECT_EQ(item->TransformType(), Transform_ColorSEP3);
  EXPECT_EQ(Codes(), QList<qint64>{kXMLOutputChange});
  EXPECT_TRUE(item->TreeViewUI_CanAddChildClass(item->XML_TransformItem_ColorSEP3()));
  EXPECT_FALSE(item->TreeViewUI_CanAddChildClass(item->XML_TransformItem_SLQ()));
  EXPECT_FALSE(item->TreeViewUI_CanAddChildClass(item->XML_TransformItem_Table()));
  item->SetTransformType(Transform_PiezoGenerator);
  EXPECT_FALSE(item->TreeViewUI_CanAddChildClass(item->XML_TransformItem_Table())) << "no settings of its own";
}

TEST_F(XMLTransformItemFrames, MacrosPastedWithWindowsLineBreaks) {
  TGClass_XML_TransformItem* item = Rock->XML_TransformItem();
  const QString pasted = QStringLiteral("  $A$\r\n$B$\r\n");
  auto* s = Open<TGFRM_XML_TransformItem_Simple>(item->XML_TransformItem_Simple());
  s->Memo1->setPlainText(QString());
  s->Memo1->insertPlainText(pasted);
  EXPECT_EQ(item->XML_TransformItem_Simple()->MacroText(), QStringLiteral("$A$\n$B$"));
  auto* m = Open<TGFRM_XML_TransformItem_Macro>(item->XML_TransformItem_Macro());
  m->Memo1->insertPlainText(pasted);
  EXPECT_EQ(item->XML_TransformItem_Macro()->MacroText(), QStringLiteral("$A$\n$B$"));
  m->Edit_Condition->setText(QString());
  m->Edit_Condition->insert(QStringLiteral(" $X$ > 1 "));
  EXPECT_EQ(item->XML_TransformItem_Macro()->MacroCondition(), QStringLiteral("$X$ > 1"));
  auto* w = Open<TGFRM_XML_TransformItem_WKTCoords>(item->XML_TransformItem_WKTCoords());
  w->Memo1->insertPlainText(pasted);
  EXPECT_EQ(item->XML_TransformItem_WKTCoords()->MacroText(), QStringLiteral("$A$\n$B$"));
  auto* t = Open<TGFRM_XML_TransformItem_TreeMatch>(item->XML_TransformItem_TreeMatch());
  t->Memo1->insertPlainText(pasted);
  EXPECT_EQ(item->XML_TransformItem_TreeMatch()->MacroText(), QStringLiteral("$A$$B$")) << "one line";
  t->Edit_Separator->setText(QString());
  t->Edit_Separator->insert(QStringLiteral(" ; "));
  EXPECT_EQ(item->XML_TransformItem_TreeMatch()->Separator(), QStringLiteral(";"));
  const QList<qint64> codes = Codes();
  EXPECT_FALSE(codes.isEmpty());
  EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](qint64 c) { return c == kXMLOutputChange; }));
}

TEST_F(XMLTransformItemFrames, SettingsFrames) {
  TGClass_XML_TransformItem* item = Rock->XML_TransformItem();
  // Code transformation: the list name only for the database list, and it posts nothing.
  auto* s = Open<TGFRM_XML_TransformItem_Simple>(item->XML_TransformItem_Simple());
  EXPECT_TRUE(s->RB_Internal->isChecked());
  EXPECT_FALSE(s->Edit_ListName->isEnabled());
  s->RB_DBTable->click();
  EXPECT_EQ(item->XML_TransformItem_Simple()->ItemListType(), ilt_LinkedDBTable);
  EXPECT_TRUE(s->Edit_ListName->isEnabled());
  EXPECT_EQ(Codes(), QList<qint64>{kXMLOutputChange});
  s->Edit_ListName->insert(QStringLiteral("colours"));
  EXPECT_EQ(item->XML_TransformItem_Simple()->KeyListDescriptor(), QStringLiteral("colours"));
  EXPECT_TRUE(Codes().isEmpty());
  // Table generator.
  auto* g = Open<TGFRM_XML_TransformItem_Table>(Layer->XML_TransformItem()->XML_TransformItem_Table());
  EXPECT_EQ(g->Edit_SourceTable->text(), QStringLiteral("S3SCHICHT"));
  EXPECT_TRUE(g->RB_multiplySubnodes->isChecked());
  EXPECT_TRUE(g->RB_QuarloTable->isChecked());
  g->RB_multiplySelf->click();
  g->RB_ExternalTable->click();
  g->Check_RecordsAvail->click();
  EXPECT_EQ(Layer->XML_TransformItem()->XML_TransformItem_Table()->GeneratorType(), gt_multiplyMyself);
  EXPECT_EQ(Layer->XML_TransformItem()->XML_TransformItem_Table()->SourceTableType(), stt_ExternalTable);
  EXPECT_TRUE(Layer->XML_TransformItem()->XML_TransformItem_Table()->CheckRecordCount());
  EXPECT_EQ(Codes(), (QList<qint64>{kXMLOutputChange, kXMLOutputChange, kXMLOutputChange}));
  // Coordinates.
  auto* c = Open<TGFRM_XML_TransformItem_Coord>(item->XML_TransformItem_Coord());
  EXPECT_EQ(c->LB_SourceEPSGMacro->text(), ResStr(5084) + QStringLiteral(" (") + ResStr(8469) + u')');
  EXPECT_TRUE(c->RB_Use3D->isChecked());
  c->RB_Use2D->click();
  c->Edit_XCoordMacro->insert(QStringLiteral("$X$"));
  EXPECT_EQ(item->XML_TransformItem_Coord()->ZCoordOption(), zco_use2D);
  EXPECT_EQ(item->XML_TransformItem_Coord()->Macro_SourceCoordX(), QStringLiteral("$X$"));
  // Colour and genesis.
  auto* k = Open<TGFRM_XML_TransformItem_ColorSEP3>(item->XML_TransformItem_ColorSEP3());
  k->RB_Mixture->click();
  k->Edit_ListName->insert(QStringLiteral("mix"));
  EXPECT_EQ(item->XML_TransformItem_ColorSEP3()->Target(), s3ct_Mixture);
  EXPECT_EQ(item->XML_TransformItem_ColorSEP3()->KeyListDescriptor(), QStringLiteral("mix"));
  auto* n = Open<TGFRM_XML_TransformItem_GeneseSEP3>(item->XML_TransformItem_GeneseSEP3());
  n->Edit_ListName->insert(QStringLiteral("gen"));
  EXPECT_EQ(item->XML_TransformItem_GeneseSEP3()->KeyListDescriptor(), QStringLiteral("gen"));
  Codes();
  // Layer queries: the source field is the bracketed name, no code posted.
  auto* q = Open<TGFRM_XML_TransformItem_SLQ>(item->XML_TransformItem_SLQ());
  EXPECT_FALSE(q->Button1->isVisible());
  q->CB_SourceField->setEditText(QStringLiteral("Petrography [PETRO2]"));
  EXPECT_EQ(item->XML_TransformItem_SLQ()->SourceField(), QStringLiteral("PETRO2"));
  EXPECT_TRUE(Codes().isEmpty());
}

TEST_F(XMLTransformItemFrames, SingleConditionAndItsDictionaryButtons) {
  TGClass_XML_TransformItem_SLQ* slq = Rock->XML_TransformItem()->XML_TransformItem_SLQ();
  auto* condition = AddItemOf<TGClass_XML_TransformItem_SingleLayerQuery>(slq->XML_TransformItem_SingleLayerQuerys());
  condition->SetSingleCondition(QStringLiteral("G*"));
  int asked = 0;
  TGFRM_XML_TransformItem_SingleLayerQuery::SetCodeSearch([&](TGClass_Dictionary&, QString& ACode) {
    ++asked;
    ACode = QStringLiteral("S");
    return true;
  });
  auto* f = Open<TGFRM_XML_TransformItem_SingleLayerQuery>(condition);
  EXPECT_EQ(f->m_SourceField, QStringLiteral("PETRO"));
  EXPECT_EQ(f->m_SourceTab, QStringLiteral("S3SCHICHT"));
  EXPECT_EQ(f->ED_Conditions->toPlainText(), QStringLiteral("G*"));
  f->Edit_DestKey->insert(QStringLiteral("Gravel"));
  EXPECT_EQ(condition->DestKey(), QStringLiteral("Gravel"));
  EXPECT_EQ(Codes(), QList<qint64>{kXMLNameChange});
  f->ED_Conditions->moveCursor(QTextCursor::End);
  f->ED_Conditions->insertPlainText(QStringLiteral(",x"));
  EXPECT_EQ(condition->SingleCondition(), QStringLiteral("G*,x"));
  EXPECT_TRUE(Codes().isEmpty()) << "the condition posts no code";
  // No object type definitions hold the table: no dictionary, the buttons do nothing.
  EXPECT_EQ(f->SourceDictionary(), nullptr);
  f->Btn_DictionarySearch->click();
  f->Btn_DictionaryWildcard->click();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(condition->SingleCondition(), QStringLiteral("G*,x"));
  // Without a table generator above, no source table at all.
  Layer->XML_TransformItem()->SetTransformType(Transform_Nothing);
  f->SetupEdits();
  EXPECT_TRUE(f->m_SourceTab.isEmpty());
  f->Btn_DictionarySearch->click();
  EXPECT_EQ(asked, 0);
  TGFRM_XML_TransformItem_SingleLayerQuery::SetCodeSearch(nullptr);
}

// The generator of a table changes whether its node is replicated, and so the node's picture in
// the class tree: the picture follows the click at once.
TEST_F(XMLTransformItemFrames, TheGeneratorChangesTheNodesPictureInTheTree) {
  TGClass_XML_Node* root = Doc->RootNode();
  root->XML_TransformItem()->SetTransformType(Transform_Table);
  // The template's tree as the configuration test shows it.
  TDlg_XML_ConfigTester dialog(nullptr);
  dialog.SetupEdits(Doc.get(), static_cast<TGClass_GQQuery*>(nullptr), nullptr);
  RunPosted();
  TQuarloTreeView* tree = dialog.FClassEditPanel->PropertyTV;
  auto* node = static_cast<QTreeWidgetItem*>(root->TreeViewUI_TreeNode());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(tree->ItemImage(node), 427);
  auto* g = Open<TGFRM_XML_TransformItem_Table>(root->XML_TransformItem()->XML_TransformItem_Table());
  g->RB_multiplySelf->click();
  EXPECT_EQ(tree->ItemImage(node), 428) << "the replicated node";
  g->RB_multiplySubnodes->click();
  EXPECT_EQ(tree->ItemImage(node), 427);
  Frames.clear();
}

TEST_F(XMLTransformItemFrames, Pictures) {
  Doc->SetOTDescriptor(QStringLiteral("ABDBSEP3"));
  TGClass_XML_TransformItem* item = Rock->XML_TransformItem();
  item->XML_TransformItem_Simple()->SetMacroText(QStringLiteral("$PETRO$"));
  item->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("$DEPTHTO$"));
  item->XML_TransformItem_Coord()->SetMacro_SourceEPSG(QStringLiteral("31467"));
  auto* condition =
      AddItemOf<TGClass_XML_TransformItem_SingleLayerQuery>(item->XML_TransformItem_SLQ()->XML_TransformItem_SingleLayerQuerys());
  condition->SetSingleCondition(QStringLiteral("G*"));
  condition->SetDestKey(QStringLiteral("Gravel"));
  const std::pair<TG_Quarlo*, const char*> frames[] = {
      {item, "FRM_XML_TransformItem"},
      {item->XML_TransformItem_Simple(), "FRM_XML_TransformItem_Simple"},
      {item->XML_TransformItem_Macro(), "FRM_XML_TransformItem_Macro"},
      {item->XML_TransformItem_WKTCoords(), "FRM_XML_TransformItem_WKTCoords"},
      {item->XML_TransformItem_TreeMatch(), "FRM_XML_TransformItem_TreeMatch"},
      {Layer->XML_TransformItem()->XML_TransformItem_Table(), "FRM_XML_TransformItem_Table"},
      {item->XML_TransformItem_Coord(), "FRM_XML_TransformItem_Coord"},
      {item->XML_TransformItem_ColorSEP3(), "FRM_XML_TransformItem_ColorSEP3"},
      {item->XML_TransformItem_GeneseSEP3(), "FRM_XML_TransformItem_GeneseSEP3"},
      {item->XML_TransformItem_SLQ(), "FRM_XML_TransformItem_SLQ"},
      {condition, "FRM_XML_TransformItem_SingleLayerQuery"},
  };
  for (const auto& [object, name] : frames) {
    TQ3PropertyFrameClass cls = Classes.FindClass(object, nullptr);
    ASSERT_NE(cls, nullptr) << name;
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    frame->SetPropertyClassObject(object, nullptr);
    frame->SetupEdits();
    EXPECT_FALSE(SaveTestPicture(*frame, QLatin1String(name)).isEmpty()) << name;
    std::unique_ptr<TQ3PropertyFrame> help(cls->Create(nullptr));
    help->SetHelpCtrlClassMode(true);
    EXPECT_FALSE(SaveTestPicture(*help, QLatin1String(name) + QStringLiteral("_Help")).isEmpty()) << name;
  }
}

}  // namespace

namespace {

QTreeWidgetItem* NodeOf(TG_Quarlo* AObject) { return static_cast<QTreeWidgetItem*>(AObject->TreeViewUI_TreeNode()); }

// The objects the child nodes of ANode stand for.
QList<TG_Quarlo*> ChildObjects(QTreeWidgetItem* ANode) {
  QList<TG_Quarlo*> out;
  for (int i = 0; ANode && i < ANode->childCount(); ++i)
    out << ViewItemQuarlo(ANode->child(i));
  return out;
}

// In the template's tree of the configuration test a transform item shows the settings of its
// kind as its one child node; choosing another kind in the item's frame, opened by a click on
// its node, puts the new kind's settings there at once.
TEST_F(XMLTransformItemFrames, TheTreeShowsTheSettingsOfTheChosenKindBelowTheItem) {
  Doc->SetOTDescriptor(QStringLiteral("ABDBSEP3"));
  TGClass_XML_TransformItem* item = Rock->XML_TransformItem();
  RegisterExchangeFrames(QuarloFrameClasses());  // as the program does at start
  TDlg_XML_ConfigTester dialog(nullptr);
  dialog.resize(900, 600);
  dialog.show();
  dialog.SetupEdits(Doc.get(), static_cast<TGClass_GQQuery*>(nullptr), nullptr);
  RunPosted();
  TQuarloTreeView* tree = dialog.FClassEditPanel->PropertyTV;
  tree->expandAll();
  QTreeWidgetItem* node = NodeOf(item);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(NodeOf(item->XML_TransformItem_SLQ()), nullptr) << "the layer queries' settings below the item";
  EXPECT_EQ(NodeOf(item->XML_TransformItem_SLQ())->parent(), node);
  EXPECT_EQ(node->childCount(), 1);
  EXPECT_EQ(NodeOf(Layer->XML_TransformItem()->XML_TransformItem_Table())->parent(), NodeOf(Layer->XML_TransformItem()));
  EXPECT_EQ(NodeOf(Doc->RootNode()->XML_TransformItem())->childCount(), 0) << "no kind, no settings";

  ClickNodeAsUser(tree, node);
  RunPosted();
  TGFRM_XML_TransformItem* frame = nullptr;
  for (auto* f : dialog.FClassEditPanel->FrameBox->findChildren<TGFRM_XML_TransformItem*>())
    if (f->GetPropertyClassObject() == item) frame = f;
  ASSERT_NE(frame, nullptr) << "the click opens the item's frame";
  const int colour = Texts(frame->CB_TransformType).indexOf(ResStr(8487));
  ASSERT_GE(colour, 0);
  frame->CB_TransformType->setFocus();
  while (frame->CB_TransformType->currentIndex() < colour) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(frame->CB_TransformType, &down);
  }
  RunPosted();
  EXPECT_EQ(item->TransformType(), Transform_ColorSEP3);
  node = NodeOf(item);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(NodeOf(item->XML_TransformItem_ColorSEP3()), nullptr) << "the colour settings at once";
  EXPECT_EQ(NodeOf(item->XML_TransformItem_ColorSEP3())->parent(), node);
  EXPECT_EQ(ChildObjects(node), QList<TG_Quarlo*>{item->XML_TransformItem_ColorSEP3()});
  EXPECT_EQ(node->text(0), item->GetUserClassName());
  // The settings node opens its own frame.
  ClickNodeAsUser(tree, NodeOf(item->XML_TransformItem_ColorSEP3()));
  RunPosted();
  bool opened = false;
  for (auto* f : dialog.FClassEditPanel->FrameBox->findChildren<TGFRM_XML_TransformItem_ColorSEP3*>())
    opened = opened || f->GetPropertyClassObject() == item->XML_TransformItem_ColorSEP3();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("XMLTemplate_TransformSettingsNode")).isEmpty());
  // The same tree in German.
  UserLanguage = gstr_german;
  TDlg_XML_ConfigTester german(nullptr);
  german.resize(900, 600);
  german.show();
  german.SetupEdits(Doc.get(), static_cast<TGClass_GQQuery*>(nullptr), nullptr);
  RunPosted();
  german.FClassEditPanel->PropertyTV->expandAll();
  ClickNodeAsUser(german.FClassEditPanel->PropertyTV, NodeOf(item->XML_TransformItem_ColorSEP3()));
  RunPosted();
  EXPECT_FALSE(SaveTestPicture(german, QStringLiteral("XMLTemplate_TransformSettingsNode_de")).isEmpty());
  UserLanguage = gstr_english;
}

}  // namespace
