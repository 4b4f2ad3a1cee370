// The frames of an XML export template's structure: the registry finds each for its class,
// filling writes and posts nothing, edits reach the object with their change codes, the file
// extension takes letters and digits only, the code-list frame lists the database's tables
// (a table the database lacks added last, an unreadable database's error shown once), and
// pictures of every frame and its help form.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTreeWidgetItem>

#include "base/Quarlo.Dialogs.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_XMLTemplate.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.Controls.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

// Keeps the text of each message and leaves the answer to TNoDialogs, so a test can count what a
// user would have been shown.
class TRecordingDialogs : public TNoDialogs {
 public:
  QStringList Messages;
  int MessageDlg(const TMessageDlgRequest& ARequest) override {
    Messages << ARequest.Text;
    return TNoDialogs::MessageDlg(ARequest);
  }
};

// Typed keys, as the user types them (the event filters of the edit see them).
void KeyClick(QWidget* AWidget, int AKey, const QString& AText) {
  // Sent and not posted, so the edit has handled the key when the call returns and the object can
  // be checked at once.
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
  QCoreApplication::sendEvent(AWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier, AText);
  QCoreApplication::sendEvent(AWidget, &release);
}
void KeyClicks(QWidget* AWidget, const QString& AText) {
  // For letters and digits Qt's key code equals the upper-case character, so "x" is sent as key X
  // with the text "x".
  for (QChar c : AText) KeyClick(AWidget, c.toUpper().unicode(), QString(c));
}


// Builds a small template for each test: the root node "Borehole" with the sub-nodes "Layer" and
// "Sample" and the attribute id = 7. The frames are opened on parts of this one document, so an
// edit in a frame can be read back from Doc.
class XMLTemplateFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    // Registered before any frame exists, as filling a frame can already show an error.
    SetQuarloDialogs(&Dialogs);
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
    RegisterExchangeFrames(Classes);
    Doc = TGClass_XML_Document::CreateRoot();
    Doc->SetDisplayName(QStringLiteral("Borehole log"));
    Doc->SetDescription(QStringLiteral("Layers and samples"));
    Doc->RootNode()->SetTagName(QStringLiteral("Borehole"));
    Doc->RootNode()->SetNodeText(QStringLiteral("B 12"));
    for (const char* tag : {"Layer", "Sample"})
      AddItemOf<TGClass_XML_Node>(Doc->RootNode()->XML_Nodes())->SetTagName(QLatin1String(tag));
    Attribute = AddItemOf<TGClass_XML_Attribute>(Doc->RootNode()->XML_Attributes());
    Attribute->SetName(QStringLiteral("id"));
    Attribute->SetContent(QStringLiteral("7"));
  }
  void TearDown() override {
    // The frames go while the document and the receiver still exist; the messages they leave are
    // run before the dialogs are taken away.
    Frames.clear();
    RunPosted();
    SetQuarloDialogs(nullptr);
  }
  // Finds the frame class through the registry and opens it as T. If the registry gives another
  // class, the test is marked as failed and null is returned instead of a wrong cast, so callers
  // check the result before using it.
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
  // Returns the codes since the last call and empties the list; the posted messages are run first
  // so that the latest edit is included.
  QList<qint64> Codes() {
    RunPosted();
    QList<qint64> c = Receiver.Codes;
    Receiver.Codes.clear();
    return c;
  }
  TQuarloFrameClasses Classes;
  TQuarloFrameHandler Handler;
  TChangeReceiver Receiver;
  TRecordingDialogs Dialogs;
  TQuarloPtr<TGClass_XML_Document> Doc;
  // Part of Doc's tree, valid as long as Doc is.
  TGClass_XML_Attribute* Attribute = nullptr;
  // Held by the base class, as one test may open frames of several kinds. They live until
  // TearDown, so an earlier frame can still be used after another is opened.
  std::vector<std::unique_ptr<TQ3PropertyFrame>> Frames;
};

TEST_F(XMLTemplateFrames, DocumentFrame) {
  auto* f = Open<TGFRM_XML_Document>(Doc.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->LB_DisplayName->text(), QStringLiteral("Name of the XML template:"));
  EXPECT_EQ(f->Edit_DisplayName->text(), QStringLiteral("Borehole log"));
  EXPECT_EQ(f->Edit_FileExtension->text(), QStringLiteral("xml"));
  EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("Layers and samples"));
  EXPECT_TRUE(f->Cbx_WriteBOM->isChecked());
  EXPECT_TRUE(Codes().isEmpty()) << "filling posts nothing";
  EXPECT_EQ(Doc->DisplayName(), QStringLiteral("Borehole log"));

  // Cleared first, so the typed text stands alone. The blank at the end of "Log " shows that the
  // name is not trimmed.
  f->Edit_DisplayName->setText(QString());
  KeyClicks(f->Edit_DisplayName, QStringLiteral("Log "));
  EXPECT_EQ(Doc->DisplayName(), QStringLiteral("Log ")) << "written as typed";
  // Clearing and typing are several edits, so just the last code is compared and not their number.
  EXPECT_EQ(Codes().last(), kXMLNameChange);
  // Only letters and digits reach the extension.
  f->Edit_FileExtension->clear();
  f->Edit_FileExtension->setFocus();
  // Typed key by key because the filter works on key events. The dot and the hyphen are dropped,
  // which leaves "xml9".
  KeyClicks(f->Edit_FileExtension, QStringLiteral("x.m-l9"));
  EXPECT_EQ(Doc->DefaultFileExtension(), QStringLiteral("xml9"));
  // Backspace carries no text, and a filter for letters and digits must still let it through:
  // "xml9" becomes "xml".
  KeyClick(f->Edit_FileExtension, Qt::Key_Backspace, QString());
  EXPECT_EQ(Doc->DefaultFileExtension(), QStringLiteral("xml"));
  f->Cbx_WriteBOM->click();
  EXPECT_FALSE(Doc->WriteBOM());
  f->Memo1->setPlainText(QStringLiteral("other"));
  EXPECT_EQ(Doc->Description(), QStringLiteral("other"));
  // What stands in the square brackets is stored, not the caption before them.
  f->Cbx_LTDesc->setEditText(QStringLiteral("Boreholes [BOHRUNG]"));
  EXPECT_EQ(Doc->OTDescriptor(), QStringLiteral("BOHRUNG"));
  // Covers everything since the name's code was read: the extension, the switch, the description
  // and the descriptor.
  EXPECT_TRUE(Codes().isEmpty()) << "these edits post no code";
}

TEST_F(XMLTemplateFrames, NodeAndAttributeFrames) {
  auto* n = Open<TGFRM_XML_Node>(Doc->RootNode());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->LB1->text(), QStringLiteral("XML tag:"));
  EXPECT_EQ(n->Edit_XMLTag->text(), QStringLiteral("Borehole"));
  EXPECT_EQ(n->Edit_XMLText->text(), QStringLiteral("B 12"));
  // The list inside the node's frame works on the node's own collection, not on a copy.
  EXPECT_EQ(n->CollectionFrame->GetPropertyClassObject(), Doc->RootNode()->XML_Nodes());
  EXPECT_TRUE(Codes().isEmpty());
  n->Edit_XMLTag->setText(QString());
  KeyClicks(n->Edit_XMLTag, QStringLiteral("Well"));
  EXPECT_EQ(Doc->RootNode()->TagName(), QStringLiteral("Well"));
  // Typed at the end of the text already there, so "B 12" becomes "B 12!".
  KeyClicks(n->Edit_XMLText, QStringLiteral("!"));
  EXPECT_EQ(Doc->RootNode()->NodeText(), QStringLiteral("B 12!"));
  const QList<qint64> nodeCodes = Codes();
  ASSERT_FALSE(nodeCodes.isEmpty());
  // The number of codes is left open, since clearing the tag and typing are separate edits; what
  // counts is that no other code is among them.
  EXPECT_TRUE(std::all_of(nodeCodes.begin(), nodeCodes.end(), [](qint64 c) { return c == kXMLOutputChange; }));

  auto* a = Open<TGFRM_XML_Attribute>(Attribute);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->LB2->text(), QStringLiteral("XML content:"));
  EXPECT_EQ(a->Edit_AttributeName->text(), QStringLiteral("id"));
  EXPECT_EQ(a->Edit_AttributeContent->text(), QStringLiteral("7"));
  EXPECT_TRUE(Codes().isEmpty());
  KeyClicks(a->Edit_AttributeName, QStringLiteral("x"));
  KeyClicks(a->Edit_AttributeContent, QStringLiteral(" "));
  EXPECT_EQ(Attribute->Name(), QStringLiteral("idx"));
  EXPECT_EQ(Attribute->Content(), QStringLiteral("7 ")) << "no trimming";
  // One key in each edit, one code for each.
  EXPECT_EQ(Codes(), (QList<qint64>{kXMLOutputChange, kXMLOutputChange}));
}

TEST_F(XMLTemplateFrames, KeyListFrameListsTheDatabasesTables) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("keys.sqlite"));
  QProcess python;
  // The database is made by a separate Python process. The file's path goes in as an argument and
  // not as part of the script, so it needs no quoting.
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\n"
                               "c.execute('CREATE TABLE KEYS (L TEXT, S TEXT, D TEXT)')\n"
                               "c.execute('CREATE TABLE OTHER (X TEXT)')\nc.commit()\n"),
                file});
  ASSERT_TRUE(python.waitForFinished());
  ASSERT_EQ(python.exitCode(), 0);
  TGClass_XML_KeyListConfig* config = Doc->KeyListConfig();
  config->SetDBFileName(file);
  // In lower case, while the database holds KEYS; the list has to find it all the same.
  config->SetKeyTableName(QStringLiteral("keys"));
  config->SetFld_SourceKey(QStringLiteral("S"));
  auto* f = Open<TGFRM_XML_KeyListConfig>(config);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->LB1->text(), QStringLiteral("Code list database:"));
  EXPECT_EQ(f->BtnEdit_FileName->text(), file);
  EXPECT_EQ(f->Cbx_TableNames->count(), 2);
  EXPECT_EQ(f->Cbx_TableNames->currentText(), QStringLiteral("KEYS")) << "selected without regard to case";
  EXPECT_EQ(f->Edit_FldSourceKey->text(), QStringLiteral("S"));
  EXPECT_TRUE(Codes().isEmpty());
  KeyClicks(f->Edit_FldDestKey, QStringLiteral("D"));
  EXPECT_EQ(config->Fld_DestKey(), QStringLiteral("D"));
  EXPECT_EQ(Codes(), QList<qint64>{kXMLOutputChange});

  // A table the database does not hold is added as the last item.
  config->SetKeyTableName(QStringLiteral("GONE"));
  // The name was set on the object behind the frame's back, so the frame must be filled again to
  // show it.
  f->SetupEdits();
  // KEYS and OTHER from the database plus the added name make 3, with the added one at index 2.
  EXPECT_EQ(f->Cbx_TableNames->count(), 3);
  EXPECT_EQ(f->Cbx_TableNames->currentIndex(), 2);
  EXPECT_EQ(f->Cbx_TableNames->currentText(), QStringLiteral("GONE"));

  // A file that is no database: its error once, the other fields filled all the same.
  const QString broken = dir.filePath(QStringLiteral("broken.sqlite"));
  QFile out(broken);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // A block of the letter x lacks the header of an SQLite file, so reading the tables fails
  // although the file exists and can be opened.
  out.write(QByteArray(4096, 'x'));
  out.close();
  config->SetDBFileName(broken);
  config->SetFld_ListDescriptor(QStringLiteral("L"));
  // Emptied so that the one message counted below belongs to this filling.
  Dialogs.Messages.clear();
  f->SetupEdits();
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(f->Edit_FldListDescriptor->text(), QStringLiteral("L"));
  // The stored table name is still shown although no table could be listed, so a broken file does
  // not lose the setting.
  EXPECT_EQ(f->Cbx_TableNames->currentText(), QStringLiteral("GONE"));

  // Choosing an existing file stores it, lists its tables and posts 320; a missing one only stores.
  Codes();
  f->BtnEdit_FileName->setText(dir.filePath(QStringLiteral("none.sqlite")));
  EXPECT_EQ(config->DBFileName(), dir.filePath(QStringLiteral("none.sqlite")));
  EXPECT_TRUE(Codes().isEmpty());
  f->BtnEdit_FileName->setText(file);
  // The two tables are listed again, with the stored name GONE added as before.
  EXPECT_EQ(f->Cbx_TableNames->count(), 3);
  EXPECT_EQ(Codes(), QList<qint64>{kXMLOutputChange});
}

TEST_F(XMLTemplateFrames, Pictures) {
  auto* d = Open<TGFRM_XML_Document>(Doc.get());
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(SaveTestPicture(*d, QStringLiteral("FRM_XML_Document")).isEmpty());
  auto* n = Open<TGFRM_XML_Node>(Doc->RootNode());
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(SaveTestPicture(*n, QStringLiteral("FRM_XML_Node")).isEmpty());
  auto* a = Open<TGFRM_XML_Attribute>(Attribute);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(SaveTestPicture(*a, QStringLiteral("FRM_XML_Attribute")).isEmpty());
  auto* k = Open<TGFRM_XML_KeyListConfig>(Doc->KeyListConfig());
  ASSERT_NE(k, nullptr);
  EXPECT_FALSE(SaveTestPicture(*k, QStringLiteral("FRM_XML_KeyListConfig")).isEmpty());

  // The help forms with their demonstration values.
  auto help = [](auto* AFrame, const QString& AName) {
    // Takes over the frame passed as a plain pointer, with its own type and not the base class.
    // Returning it lets the caller check fields that only that frame has.
    std::unique_ptr<std::remove_pointer_t<decltype(AFrame)>> frame(AFrame);
    frame->SetHelpCtrlClassMode(true);
    EXPECT_FALSE(SaveTestPicture(*frame, AName).isEmpty());
    return frame;
  };
  auto hd = help(new TGFRM_XML_Document(nullptr), QStringLiteral("FRM_XML_Document_Help"));
  // No object is set on the help forms, so these values come from the frames themselves and not
  // from the fixture's document.
  EXPECT_EQ(hd->Edit_DisplayName->text(), QStringLiteral("SGD-XML v1.3"));
  auto hn = help(new TGFRM_XML_Node(nullptr), QStringLiteral("FRM_XML_Node_Help"));
  EXPECT_EQ(hn->Edit_XMLTag->text(), QStringLiteral("Borehole"));
  auto ha = help(new TGFRM_XML_Attribute(nullptr), QStringLiteral("FRM_XML_Attribute_Help"));
  EXPECT_EQ(ha->Edit_AttributeName->text(), QStringLiteral("xmlns:iso19155"));
  auto hk = help(new TGFRM_XML_KeyListConfig(nullptr), QStringLiteral("FRM_XML_KeyListConfig_Help"));
  EXPECT_EQ(hk->Edit_FldDestKey->text(), QStringLiteral("BML_Key"));
}

}  // namespace

// A template node in the object tree shows its transform item, its attributes, then its
// sub-nodes themselves (not their collection); the attribute below the attributes.
TEST_F(XMLTemplateFrames, ANodeShowsItsTransformItemAttributesAndSubNodes) {
  // The object keeps the pointer to its own tree item. It is null while the object is not shown,
  // hence the null checks before items are used.
  const auto item = [](TG_Quarlo* q) { return static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()); };
  TQuarloTreeView tree;
  TGClass_XML_Node* root = Doc->RootNode();
  root->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  QTreeWidgetItem* node = item(root);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(item(root->XML_TransformItem()), nullptr);
  ASSERT_NE(item(root->XML_Attributes()), nullptr);
  // Items are compared by address, in order and number. A fifth child, such as an item for the
  // collection of sub-nodes, would fail the comparison.
  const QList<QTreeWidgetItem*> expected{item(root->XML_TransformItem()), item(root->XML_Attributes()),
                                         item(root->XML_Nodes()->Node(0)), item(root->XML_Nodes()->Node(1))};
  QList<QTreeWidgetItem*> shown;
  for (int i = 0; i < node->childCount(); ++i) shown << node->child(i);
  EXPECT_EQ(shown, expected);
  // Has to come before the next line, which asks this item for its parent.
  ASSERT_NE(item(Attribute), nullptr);
  EXPECT_EQ(item(Attribute)->parent(), item(root->XML_Attributes()));
  tree.expandAll();
  tree.resize(320, 220);
  EXPECT_FALSE(SaveTestPicture(tree, QStringLiteral("XMLTemplate_NodeTree")).isEmpty());
}

// The lists of sub-nodes and of attributes post the template's change code when an entry
// is added and show the double-click hint.
TEST_F(XMLTemplateFrames, TheSubNodeAndAttributeListsPostTheChangeAndShowTheHint) {
  auto* n = Open<TGFRM_XML_Node>(Doc->RootNode());
  ASSERT_NE(n, nullptr);
  // The frame is never shown here, so isVisible would be false. isVisibleTo tells whether the hint
  // would appear if the frame did.
  EXPECT_TRUE(n->CollectionFrame->LBHint->isVisibleTo(n));
  EXPECT_EQ(n->CollectionFrame->LBHint->text(), ResStr(3256));
  EXPECT_TRUE(Codes().isEmpty());
  n->CollectionFrame->SB_Add->click();
  // The fixture's two sub-nodes and the one just added.
  EXPECT_EQ(Doc->RootNode()->XML_Nodes()->Count(), 3);
  EXPECT_EQ(Codes(), QList<qint64>{kXMLOutputChange});

  // For the attributes no button is clicked; the collection is asked for its options, which hold
  // the same change code and the same hint.
  TCollectionOptions options;
  Doc->RootNode()->XML_Attributes()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.PropsMsg, kXMLOutputChange);
  EXPECT_EQ(options.HintRes, 3256);
}
