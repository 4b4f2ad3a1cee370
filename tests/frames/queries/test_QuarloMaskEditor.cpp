// The input mask editor on stand-alone records and on edit objects made by hand: sizing, the
// controls a mask gives, values between record and controls, the input checks and their one
// message, layer navigation, labels, media files below their root, the word speller and the
// strip conversion against PROJ.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "../../objects/ObjectFixture.h"
#include "FramesTestSupport.h"
#include "base/SpellCheckSwitch.h"
#include "MaskEditorTestSupport.h"
#include "base/FormatSettings.h"
#include "frames/queries/maskeditor/MaskEditorServices.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "graphics/pages/GaussKrueger.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxEdit.h"

namespace {

using framestest::FramesTest;

// A key press and release as the user types it, to the widget itself.
void Key(QWidget* AWidget, int AKey, const QString& AText = QString()) {
  // sendEvent delivers at once and to the given widget, whatever has the focus, so the effect of a
  // key can be checked as soon as Key returns. The release goes to the same widget even when the
  // press, such as Tab, has moved the focus on.
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
  QApplication::sendEvent(AWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier, AText);
  QApplication::sendEvent(AWidget, &release);
}
void Type(QWidget* AWidget, const QString& AText) {
  // The key code is that of the upper-case letter while the text keeps the typed case: "b" is sent
  // as key 66 with the text "b". No Shift modifier is set, for capitals either.
  for (QChar c : AText) Key(AWidget, c.toUpper().unicode(), QString(c));
}
// Runs the event loop until ACondition holds or AMs milliseconds passed.
template <class F>
bool WaitFor(F ACondition, int AMs) {
  // Each pass handles events for at most 20 ms. The condition is asked once more at the end, so
  // one that comes true in the last pass counts even if the time is then over.
  QElapsedTimer t;
  t.start();
  while (!ACondition() && t.elapsed() < AMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return ACondition();
}

// Fixture for an editor on a record without an edit object: a table of three fields with one
// record, an empty mask and a parent widget. A test first fills the mask through Edit and Label,
// then calls Make, which builds the controls, and then compares what LineOf shows with what Value
// reads from the record.
class MaskEditorTest : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterObjectDataClasses();
    // Resolution and edit dimension are global and enter the geometry, so they are fixed before
    // anything is built; the pixel values in the tests rest on them. TearDown gives up the fixed
    // resolution, and a test that changes the dimension sets it back itself.
    SetMaskScreenDpi(96);
    SetMaskEditDimension(0);
    Table = TGClass_Table::CreateRoot();
    // The order gives the field indexes: NAME is 0, SOIL 1 and DRILLED 2. Tests that address a
    // field by number, or add fields behind these, depend on it.
    Fields()->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("Name"));
    Fields()->AddTextFieldDef(QStringLiteral("SOIL"), 20, QStringLiteral("Soil"));
    Fields()->AddDateFieldDef(QStringLiteral("DRILLED"), QStringLiteral("Drilled"));
    Record = Table->AppendRecord();
    Mask = TGClass_Mask::CreateRoot();
    Mask->SetWidth(400);
    Mask->SetHeight(200);
    Owner = std::make_unique<QWidget>();
    Owner->resize(600, 300);
  }
  void TearDown() override {
    // The editor is a child of Owner and is deleted with it, so only the pointer is cleared here.
    // Owner has to go while table, record and mask still live, because the editor gives the record
    // its parent back when it is destroyed.
    Editor = nullptr;
    Owner.reset();
    SetMaskScreenDpi(std::nullopt);
    FramesTest::TearDown();
  }
  TGClass_FieldDefs* Fields() const { return Table->TableStructure()->FieldDefs(); }
  // Returns the last page and makes the first one on demand. After a test calls AddPage, the next
  // Edit or Label therefore lands on the new page, which is how the tests with several pages fill
  // them in turn.
  TGClass_MaskPage* Page() {
    TGClass_MaskPages* pages = Mask->GetMaskPages();
    return pages->Count() ? pages->Page(pages->Count() - 1) : pages->AddPage();
  }
  // Adds an edit with fixed left, width and height, so a test chooses only the top. The item at
  // top 40 covers x 120, y 40, 150 by 21, from which the expected frame of a missing field is
  // derived.
  TGClass_MaskItem_Edit* Edit(const char* AField, int ATop, TVAL_VType AType = VNoV) {
    auto* e = AddItemOf<TGClass_MaskItem_Edit>(Page()->GetMaskItems());
    e->SetFieldName(QLatin1String(AField));
    e->SetValidationType(AType);
    e->GetPosition()->SetBounds(120, ATop, 150, 21);
    return e;
  }
  // Adds a label with its English text only; a test that needs another language adds it to the
  // returned item. The default height of 21 is that of the edits, so a label and an edit with the
  // same top stand in one row.
  TGClass_MaskItem_Label* Label(const char* AText, int ATop, int AHeight = 21) {
    auto* l = AddItemOf<TGClass_MaskItem_Label>(Page()->GetMaskItems());
    l->GetLabelLocalizeStrings()->SetString(gstr_english, QString::fromUtf8(AText));
    l->SetBorder(0);
    l->GetPosition()->SetBounds(10, ATop, 100, AHeight);
    return l;
  }
  // Builds the editor from the mask as it is filled at this moment, so items are added before the
  // call. The editor belongs to Owner; a test that deletes it earlier also clears the member, so
  // that nothing reaches the freed editor through it.
  TQuarloMaskEditor* Make(bool AllowEdit = true) {
    Owner->show();
    Editor = TQuarloMaskEditor::CreateQuarloPanelDS(Owner.get(), Table->TableStructure(), Record,
                                                    QStringLiteral("TESTTAB"), Mask.get(), AllowEdit, false);
    // The focus tests need the owner to be the active window.
    Owner->activateWindow();
    // Activation is asked for twice and the pending events are then handled, because hasFocus is
    // true only for a widget in the active window and the activation arrives as an event.
    QApplication::setActiveWindow(Owner.get());
    QApplication::processEvents();
    return Editor;
  }
  // Gives null both when no item was built for the field and when its control is no line edit, as
  // with a memo or a list. A test that expects a line edit thus checks both with one assertion.
  QLineEdit* LineOf(const char* AField) {
    TGClass_MaskItem_Edit* item = Editor->FindItemByFieldName(QLatin1String(AField));
    return item ? qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(item)) : nullptr;
  }
  // Reads the record and not the control, so it shows what has been stored. Table and Record are
  // looked up at each call; a test that replaces one has to replace the other as well.
  QString Value(const char* AField) { return Record->GetValue(Table->FindFieldIndex(QLatin1String(AField))); }

  TQuarloPtr<TGClass_Table> Table;
  TGClass_Record* Record = nullptr;
  TQuarloPtr<TGClass_Mask> Mask;
  std::unique_ptr<QWidget> Owner;
  TQuarloMaskEditor* Editor = nullptr;
};

// --- construction and sizing -------------------------------------------------------------

struct TResizeCase {
  // WithMask chooses between the fixture's mask and none. The parent's size is handed to DoResize
  // as numbers, so the real size of Owner plays no part.
  bool WithMask;
  int ParentWidth, ParentHeight;
  QRect Expected;
};

TEST_F(MaskEditorTest, DoResizePlacesTheEditorInItsParent) {
  // Left is half the spare width: (1000 - 506) / 2 = 247 and (1000 - 400) / 2 = 300. With a parent
  // of 300 the spare width is negative and left stays 0, while the editor keeps its 400 and is not
  // cut to the parent.
  const TResizeCase cases[] = {
      {false, 1000, 500, QRect(247, 20, 506, 282)},  // no mask: 506 by 282, centred, top 20
      {true, 1000, 500, QRect(300, 20, 400, 201)},   // the mask's height + 1
      {true, 300, 500, QRect(0, 20, 400, 201)},      // narrower parent: left 0
      {true, 1000, 150, QRect(300, 0, 400, 201)},    // lower parent: top 0
  };
  Edit("NAME", 10);
  for (const TResizeCase& c : cases) {
    auto editor = std::make_unique<TQuarloMaskEditor>(Owner.get());
    editor->Initalize(nullptr, MSKEdLayers, QStringLiteral("X"), c.WithMask ? Mask.get() : nullptr, false);
    // Both start at 0, a size no case expects, so a DoResize that leaves them unset fails. They
    // return the editor's size without its position.
    int h = 0, v = 0;
    editor->DoResize(c.ParentWidth, c.ParentHeight, h, v);
    EXPECT_EQ(editor->geometry(), c.Expected) << c.ParentWidth << "x" << c.ParentHeight;
    EXPECT_EQ(h, c.Expected.width());
    EXPECT_EQ(v, c.Expected.height());
  }
}

TEST_F(MaskEditorTest, RecordAccessWithoutEditObject) {
  auto editor = std::make_unique<TQuarloMaskEditor>(Owner.get());
  editor->Initalize(nullptr, MSKEdLayerGeneralData, QStringLiteral("X"), Mask.get(), true);
  // Without an edit object the count is 1 although there is no current record, so a caller can't
  // conclude from the count that CurrentRecord is not null.
  EXPECT_EQ(editor->CurrentRecord(), nullptr);
  EXPECT_EQ(editor->RecordCount(), 1);
  // A negative index is raised to 0 and not refused, so the index stays within the range that
  // RecordCount gives.
  editor->SetCurrentRecordIndex(-3);
  EXPECT_EQ(editor->CurrentRecordIndex(), 0);
  auto layers = std::make_unique<TQuarloMaskEditor>(Owner.get());
  layers->Initalize(nullptr, MSKEdLayers, QStringLiteral("X"), Mask.get(), true);
  EXPECT_EQ(layers->CurrentRecord(), nullptr);
}

// The panel that takes a record's editor is hidden while the pages are built and shown again,
// also inside a window that is not on the screen yet and where it was hidden before.
TEST_F(MaskEditorTest, TheOwnerPanelIsShownAgainAfterTheEditorIsBuilt) {
  Edit("NAME", 10);
  QWidget window;
  auto* panel = new QWidget(&window);
  panel->resize(400, 200);
  panel->hide();
  TQuarloMaskEditor* editor = TQuarloMaskEditor::CreateQuarloPanelDS(panel, Table->TableStructure(), Record,
                                                                     QStringLiteral("TESTTAB"), Mask.get(), true, false);
  ASSERT_NE(editor, nullptr);
  // isHidden asks for the panel's own state. isVisible would be false here in any case, because
  // the window around the panel has not been shown.
  EXPECT_FALSE(panel->isHidden());
  EXPECT_FALSE(window.isVisible()) << "the window is shown by its owner";
  // This widget has no parent and is a window itself. Showing it again after the build would open
  // it on the screen, so here the earlier state has to be kept.
  QWidget alone;
  TQuarloMaskEditor::CreateQuarloPanelDS(&alone, Table->TableStructure(), Record, QStringLiteral("TESTTAB"),
                                         Mask.get(), true, false);
  EXPECT_FALSE(alone.isVisible()) << "a window of its own not on the screen stays off it";
}

// Without loaded input masks a record's editor is refused, and the user reads why in the
// user's language.
TEST_F(MaskEditorTest, WithoutInputMasksTheEditorIsRefusedInTheUsersLanguage) {
  // The input mask registration is global. One left behind by another test would let the editor be
  // built, so its absence is checked first; tests that create one free it again at their end.
  ASSERT_EQ(SystemInputMaskRegistration(), nullptr);
  // The string resources are loaded before the language is switched, as the German text of the
  // message is looked up when the exception is made.
  LoadAllStringResources();
  UserLanguage = gstr_german;
  try {
    TQuarloMaskEditor::CreateQuarloPanelDS(Owner.get(), Record, true, false);
    // Reached only if the call returns without throwing. An exception of another type is not
    // caught here and fails the test as well.
    ADD_FAILURE() << "an editor without input masks";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Es sind keine Eingabemasken geladen."));
  }
  UserLanguage = gstr_english;
}

TEST_F(MaskEditorTest, OnlyAGeneralDataEditorStoresItsPageWhenDestroyed) {
  TGClass_InputMaskRegistration* registration = CreateSystemInputMaskRegistration();
  ASSERT_NE(registration, nullptr);
  Edit("NAME", 10);
  Mask->GetMaskPages()->AddPage();
  Edit("SOIL", 10);
  // Starts at 0, while both editors are left on page 1, so a change of the value shows that a page
  // was stored.
  registration->LastGeneralDataPage = 0;
  // The order matters: the layer editor has to leave the 0 untouched before the general data
  // editor writes 1. The other way round the 1 would still stand when the layer editor is checked.
  for (TTITEdType kind : {MSKEdLayers, MSKEdGeneralData}) {
    auto editor = std::make_unique<TQuarloMaskEditor>(Owner.get());
    editor->Initalize(nullptr, kind, QStringLiteral("X"), Mask.get(), false);
    editor->setCurrentIndex(1);
    // The page is stored on destruction, so the editor is destroyed inside the loop, before the
    // value is read.
    editor.reset();
    EXPECT_EQ(registration->LastGeneralDataPage, kind == MSKEdGeneralData ? 1 : 0) << int(kind);
  }
  // Freed so that the next test finds no registration; the refusal of an editor without input
  // masks depends on that.
  FreeSystemInputMaskRegistration();
}

TEST_F(MaskEditorTest, TheStandAloneRecordGetsItsOwnerBackWhenTheEditorGoes) {
  Edit("NAME", 10);
  TG_Quarlo* owner = Record->ParentQuarlo;
  Make();
  // The editor puts itself between record and table for as long as it lives, so code that follows
  // ParentQuarlo meets another object during that time.
  EXPECT_NE(Record->ParentQuarlo, owner) << "while the editor lives the record looks up the editor's table";
  // Deleting a child widget also takes it out of its parent's list, so Owner does not delete it a
  // second time. The member is cleared because it would otherwise point to freed memory.
  delete Editor;
  Editor = nullptr;
  EXPECT_EQ(Record->ParentQuarlo, owner);
  EXPECT_EQ(Record->OwnerTable(), Table.get());
}

// --- controls from the mask ----------------------------------------------------------------

TEST_F(MaskEditorTest, LabelsFramesAndControlsFollowTheMask) {
  Label("One line", 10);
  // In a mask's text the backslash stands for a line break. The C++ literal holds the characters
  // Two\lines, which the label shows as two lines.
  Label("Two\\lines", 40, 40);
  Edit("NAME", 10);
  Edit("MISSING", 40);
  Edit("SOIL", 70, VMemoV);
  // A second item for the same field, so FindItemByFieldName could not tell the two apart. The
  // test keeps the pointer and asks ItemControl for this very item.
  TGClass_MaskItem_Edit* disabled = Edit("SOIL", 100, VDictV);
  disabled->SetEnabled(false);
  Make();
  TQuarloTabSheet* page = Editor->GetQuarloPage(0);
  ASSERT_NE(page, nullptr);
  // One text line is the font size plus 2 pixels high. Label heights are multiples of it and do
  // not depend on the font of the machine that runs the test.
  const int h = Editor->FontSize() + 2;
  auto* one = page->findChild<TQuarloLabel*>(QStringLiteral("L00S"));
  auto* two = page->findChild<TQuarloLabel*>(QStringLiteral("L01S"));
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->height(), h);
  // A one-line label is centred in the 21 pixels of its item. With a font size of 11, h would be
  // 13 and the label would stand at 10 + 8 / 2 = 14.
  EXPECT_EQ(one->y(), 10 + (21 - h) / 2);
  EXPECT_EQ(two->height(), 2 * h);
  EXPECT_EQ(two->text(), QStringLiteral("Two\nlines"));
  // The missing field: a raised frame one above and one below its rectangle, no control.
  bool frame = false;
  // The expected rectangle comes from the item at top 40: one pixel higher gives 39, and one more
  // at each end makes 21 into 23; left and width stay as they are.
  for (TQuarloBevel* b : page->findChildren<TQuarloBevel*>())
    if (b->geometry() == QRect(120, 39, 150, 23) && b->frameShadow() == QFrame::Raised) frame = true;
  EXPECT_TRUE(frame);
  // The lookup goes by the items that were built. The mask has an item for MISSING, but the table
  // has no such field, so nothing is found.
  EXPECT_EQ(Editor->FindItemByFieldName(QStringLiteral("MISSING")), nullptr);
  // The memo type has no control; the disabled dictionary field is a plain field.
  auto* soil = TQuarloMaskEditor::ItemControl(disabled);
  ASSERT_NE(soil, nullptr);
  // Both classes are checked, since the test must tell the plain edit from the one with a button
  // and a single cast would not rule the other out.
  EXPECT_EQ(qobject_cast<TQuarloPxButtonEdit*>(soil), nullptr);
  EXPECT_NE(qobject_cast<TQuarloPxTextEdit*>(soil), nullptr);
  EXPECT_EQ(page->findChildren<QPlainTextEdit*>().size(), 0);
}

// A page's item list takes any class (a damaged or foreign mask file): an item that is no
// mask item gets no control and is never read as one; the items beside it are built.
TEST_F(MaskEditorTest, AnItemOfAnotherClassOnAPageGetsNothing) {
  Label("Before", 10);
  // The list takes the object although it is no mask item. It stands between two labels, so the
  // test also shows that the loop over the items goes on behind it.
  AddItemOf<TGClass_MaskItem_EditValidLookup>(Page()->GetMaskItems())->Strings()->AddString(QStringLiteral("G"));
  Label("After", 40);
  Edit("NAME", 10);
  Make();
  TQuarloTabSheet* page = Editor->GetQuarloPage(0);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->findChild<TQuarloLabel*>(QStringLiteral("L00S")), nullptr);
  EXPECT_EQ(page->findChild<TQuarloLabel*>(QStringLiteral("L01S")), nullptr);
  // The number in a label's name is the item's position in the page's list. The skipped item still
  // counts, so the second label is L02S and no L01S exists.
  EXPECT_NE(page->findChild<TQuarloLabel*>(QStringLiteral("L02S")), nullptr);
  EXPECT_EQ(page->findChildren<TQuarloLabel*>().size(), 2);
  EXPECT_TRUE(page->findChildren<TQuarloBevel*>().isEmpty());
  EXPECT_NE(LineOf("NAME"), nullptr);
}

TEST_F(MaskEditorTest, AScaledLabelStandsTwoHigherAndFourTaller) {
  Label("Scaled", 40);
  // Mask type and edit dimension are both set before Make, because the labels get their geometry
  // while the pages are built.
  Mask->MaskType = qmaskt_GeneralData;
  SetMaskEditDimension(1);
  Make();
  auto* label = Editor->GetQuarloPage(0)->findChild<TQuarloLabel*>(QStringLiteral("L00S"));
  ASSERT_NE(label, nullptr);
  const int h = Editor->FontSize() + 2;
  // The label's rectangle before scaling: 2 pixels in from the item's left of 10, 3 narrower than
  // its width of 100, and one line high in the middle of the 21 pixels.
  QRect r(12, 40 + (21 - h) / 2, 97, h);
  TGClass_MaskItem_Position::CheckScaleBounds(r, true);
  // Two pixels up and four taller means that the label grows by two at the top and two at the
  // bottom, so its middle stays on that of the scaled rectangle.
  EXPECT_EQ(label->geometry(), QRect(r.left(), r.top() - 2, r.width(), r.height() + 4));
  // The dimension is global and TearDown does not touch it, so the test sets it back.
  SetMaskEditDimension(0);
}

// --- values ---------------------------------------------------------------------------------

TEST_F(MaskEditorTest, TypingStoresEachKeystrokeAndNameValueLinesSetFields) {
  Edit("NAME", 10);
  Edit("SOIL", 40);
  Make();
  QLineEdit* name = LineOf("NAME");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  Type(name, QStringLiteral("Ab"));
  // Nothing has been committed yet: each key press writes the text so far to the record, while the
  // follow-ups wait for PostDataEdit or for leaving the field.
  EXPECT_EQ(Value("NAME"), QStringLiteral("Ab"));
  // Each line is a field name and a value parted by an equals sign; a line without one is passed
  // over without an error. The control is brought up to date together with the record.
  Editor->UpdateFieldContents({QStringLiteral("SOIL=clay"), QStringLiteral("no equals sign")});
  EXPECT_EQ(Value("SOIL"), QStringLiteral("clay"));
  EXPECT_EQ(LineOf("SOIL")->text(), QStringLiteral("clay"));
  // A name the list repeats takes the list's value for it, that of its first line.
  Editor->UpdateFieldContents({QStringLiteral("SOIL=sand"), QStringLiteral("NAME=Cd"), QStringLiteral("soil=silt")});
  // Three lines, two of them for this field: the first gives sand, and the later silt in
  // lower-case spelling must not replace it.
  EXPECT_EQ(Value("SOIL"), QStringLiteral("sand"));
  EXPECT_EQ(Value("NAME"), QStringLiteral("Cd"));
  // Puts clay back, so that the SetFieldContent below really writes the value the record already
  // holds.
  Editor->UpdateFieldContents({QStringLiteral("SOIL=clay")});
  // The held value again keeps the record's state.
  Record->SetRecordState(trst_read);
  Editor->SetFieldContent(QStringLiteral("SOIL"), QStringLiteral("clay"));
  EXPECT_EQ(Record->RecordState(), trst_read);
  EXPECT_FALSE(Editor->PostDataEdit()) << "a stand-alone record is never removed";
  // Outside edit mode nothing changes.
  Editor->SetEditMode(false, false);
  // Null is how ChangeFieldValue reports that it changed nothing; a test that expects a change
  // checks for a result other than null.
  EXPECT_EQ(Editor->ChangeFieldValue(QStringLiteral("SOIL"), QStringLiteral("sand")), nullptr);
  EXPECT_EQ(Value("SOIL"), QStringLiteral("clay"));
}

TEST_F(MaskEditorTest, UnderGeneralDefaultsNoFollowUpRuns) {
  Edit("NAME", 10);
  Make();
  int changes = 0;
  // The counter sees each run of the follow-ups. The handler leaves its arguments alone, so
  // counting does not influence the values.
  Editor->OnFieldContentChanged = [&](auto*, auto*, auto*, int, auto*, auto*, QString&) { ++changes; };
  QLineEdit* name = LineOf("NAME");
  name->setFocus();
  Type(name, QStringLiteral("xy"));
  EXPECT_EQ(changes, 0) << "typing without immediate change events runs no follow-up";
  Editor->PostDataEdit();
  EXPECT_EQ(changes, 1) << "the commit runs them once";
  // From here the z still reaches the record, which then holds xyz, but the commit no longer
  // raises the event and the count stays at 1.
  Editor->SetEditGeneralDefaults(true);
  Type(name, QStringLiteral("z"));
  Editor->PostDataEdit();
  EXPECT_EQ(Value("NAME"), QStringLiteral("xyz"));
  EXPECT_EQ(changes, 1);
}

TEST_F(MaskEditorTest, TabbingThroughAFieldLeftAsItWasRunsNoFollowUpAgain) {
  Edit("NAME", 10);
  Edit("SOIL", 40);
  Make();
  // Two separate counters: one for the follow-ups that run on the commit, one for the event of
  // controls without immediate changes being left. Both have to stay still on a round without
  // typing.
  int changes = 0, immediate = 0;
  Editor->OnFieldContentChanged = [&](auto*, auto*, auto*, int, auto*, auto*, QString&) { ++changes; };
  Editor->OnImmediateContentChanged = [&](auto*, auto*, auto*) { ++immediate; };
  QLineEdit* name = LineOf("NAME");
  QLineEdit* soil = LineOf("SOIL");
  name->setFocus();
  Type(name, QStringLiteral("Ab"));
  Key(name, Qt::Key_Tab);
  ASSERT_TRUE(soil->hasFocus());
  EXPECT_EQ(changes, 1) << "leaving the typed field runs its follow-ups once";
  EXPECT_EQ(immediate, 1);
  // Round the page twice without typing: the record is unchanged, nothing runs again.
  Key(soil, Qt::Key_Tab);
  ASSERT_TRUE(name->hasFocus());
  Key(name, Qt::Key_Tab);
  Key(soil, Qt::Key_Tab);
  EXPECT_TRUE(name->hasFocus());
  EXPECT_FALSE(Editor->PostDataEdit());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(immediate, 1);
  // The c is added behind Ab, so coming back by Tab must not leave the old text selected; typing
  // over a selection would give only c.
  Type(name, QStringLiteral("c"));
  Key(name, Qt::Key_Tab);
  EXPECT_EQ(Value("NAME"), QStringLiteral("Abc"));
  EXPECT_EQ(changes, 2);
}

// --- checks -----------------------------------------------------------------------------------

TEST_F(MaskEditorTest, CheckSyntaxShowsOkOnlyWhenAsked) {
  Edit("NAME", 10);
  Make();
  EXPECT_TRUE(Editor->CheckSyntax(false));
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  // The argument asks for the message on success. Without it a valid record gives just the result,
  // which is what a silent check before another step needs.
  EXPECT_TRUE(Editor->CheckSyntax(true));
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0], ResStr(1642));
  // Outside edit mode there is nothing to check: the result is true and even the requested message
  // does not appear.
  Editor->SetEditMode(false, false);
  Dialogs.Texts.clear();
  EXPECT_TRUE(Editor->CheckSyntax(true));
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
}

TEST_F(MaskEditorTest, ABadDateGivesTheThreeLineMessageAnEmptyDateIsValid) {
  TGClass_MaskItem_Edit* date = Edit("DRILLED", 10, VPxPV);
  Make();
  QLineEdit* edit = qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(date));
  ASSERT_NE(edit, nullptr) << "a date field has a date control";
  ASSERT_NE(qobject_cast<TQuarloCxDateEdit*>(edit), nullptr);
  EXPECT_TRUE(Editor->CheckSyntax(false));
  // The text is set directly and no key is sent, so the check has to take it from the control.
  // February has no 31st, so the text has the form of a date without being one.
  edit->setText(QStringLiteral("31.02.2020"));
  EXPECT_FALSE(Editor->CheckSyntax(false));
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  const QString message = Dialogs.Texts[0];
  EXPECT_TRUE(message.endsWith(QStringLiteral("The date 31.02.2020 is invalid!"))) << message.toStdString();
  // Four parts mean three line breaks. The first part begins with resource text 5896 and a colon,
  // and the last one ends with the reason.
  EXPECT_EQ(message.split(QStringLiteral("\r\n")).size(), 4) << message.toStdString();
  EXPECT_TRUE(message.startsWith(ResStrColon(5896))) << message.toStdString();
}

// A number field's edit asks its settings whether the text is a number of its kind: a lone
// sign or an exponent without digits is refused with the field, the text and message 30043,
// in the user's number format; a number is taken.
TEST_F(MaskEditorTest, ANumberFieldRefusesATextThatIsNoNumber) {
  TGClass_FieldDef* depth = Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  // The options are prepared before they are reached through ValidateOptions, and all of it is
  // done before Make, which builds the control from the field's definition.
  Table->TableStructure()->PrepareFieldValidationOptions(depth);
  // Sign and exponent are both allowed for this field. The refused texts are therefore made of
  // permitted characters and fail only because they don't form a number.
  depth->ValidateOptions->SetValidateFloatSigned(true);
  depth->ValidateOptions->SetValidateFloatExponent(true);
  TGClass_MaskItem_Edit* item = Edit("DEPTH", 10, VRealV);
  Make();
  auto* edit = qobject_cast<TQuarloCxNumericEdit*>(TQuarloMaskEditor::ItemControl(item));
  ASSERT_NE(edit, nullptr);
  struct Case {
    const char* Typed;  // "," stands for the user's decimal separator
    bool Valid;
  };
  const Case cases[] = {{"-", false},  {"1e", false},  {"e5", false},  {",", false},
                        {"-,", false}, {"1e+", false}, {"-2e3", true}, {"", true}};
  for (const Case& c : cases) {
    // The table is written with a comma, which is replaced by the separator in force, so the cases
    // hold under any number format.
    const QString typed = QString::fromLatin1(c.Typed).replace(u',', FormatSettings().DecimalSeparator);
    Dialogs.Texts.clear();
    edit->setFocus();
    // The text of the case before is removed first, as typing would otherwise add to it.
    edit->selectAll();
    Key(edit, Qt::Key_Delete);
    Type(edit, typed);
    // Makes sure the control let every character through. Without this a refused keystroke could
    // pass for a refused number, as "1e" would be read as "1".
    ASSERT_EQ(edit->text(), typed);
    EXPECT_EQ(Editor->CheckSyntax(false), c.Valid) << c.Typed;
    if (c.Valid) continue;
    // Each refused case shows its own box although the cases follow quickly on one another; the
    // pause that holds back a second message after PostDataEdit does not hold these back.
    ASSERT_EQ(Dialogs.Texts.size(), 1) << c.Typed;
    const QString message = Dialogs.Texts[0];
    EXPECT_TRUE(message.startsWith(ResStrColon(5896))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(ResStrFmt(30043, {typed}))) << message.toStdString();
  }
}

TEST_F(MaskEditorTest, ADatePickedFromTheCalendarIsStoredAndRunsTheFollowUpsOnce) {
  TGClass_MaskItem_Edit* date = Edit("DRILLED", 10, VPxPV);
  Edit("NAME", 40);
  Make();
  int changes = 0;
  Editor->OnFieldContentChanged = [&](auto*, auto*, auto*, int, auto*, auto*, QString&) { ++changes; };
  auto* edit = qobject_cast<TQuarloCxDateEdit*>(TQuarloMaskEditor::ItemControl(date));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  Key(edit, Qt::Key_F2);
  ASSERT_NE(edit->Calendar(), nullptr) << "F2 opens the calendar";
  // The signal is raised by hand in place of a mouse click on the day, so the test needs no
  // position within the calendar.
  emit edit->Calendar()->clicked(QDate(2021, 3, 14));
  // The pick is the user's change, taken at once like typing; the closing calendar gives the
  // focus back without entering the field anew.
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_TRUE(Editor->State_EditModified());
  EXPECT_FALSE(Value("DRILLED").isEmpty()) << "the picked date is in the record";
  EXPECT_FALSE(edit->text().isEmpty());
  // The stored text is kept for the later comparison; the test fixes no date format and asks only
  // that the commit leaves the value as it was.
  const QString stored = Value("DRILLED");
  EXPECT_EQ(changes, 0) << "a date field asks for no follow-ups while it is edited";
  edit->setFocus();
  // Leaving the field commits the pick. The value is in the record already, so this step adds only
  // the follow-ups, which run once for the whole edit.
  Key(edit, Qt::Key_Tab);
  EXPECT_EQ(Value("DRILLED"), stored);
  EXPECT_EQ(changes, 1);
}

TEST_F(MaskEditorTest, TwoFailuresWithinTheMessagePauseShowOneBox) {
  TGClass_MaskItem_Edit* date = Edit("DRILLED", 10, VPxPV);
  Edit("NAME", 40);
  Make();
  auto* edit = qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(date));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // Neither the day nor the month exists. The text stays in the control, so each PostDataEdit
  // meets the same failure again.
  edit->setText(QStringLiteral("99.99.2020"));
  Editor->PostDataEdit();
  Editor->PostDataEdit();
  EXPECT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Editor->MessagePauseRunning());
  // The wait has to run the event loop, as the pause ends by events. The five seconds are an upper
  // limit; the wait stops as soon as the pause is over.
  EXPECT_TRUE(WaitFor([&] { return !Editor->MessagePauseRunning(); }, 5000));
  Editor->PostDataEdit();
  // The list of texts is not cleared in between, so 2 means one box from before the pause and one
  // after it.
  EXPECT_EQ(Dialogs.Texts.size(), 2) << "after the pause the next failure shows again";
}

TEST_F(MaskEditorTest, APageChangeAwayFromAnInvalidFieldIsRefused) {
  TGClass_MaskItem_Edit* date = Edit("DRILLED", 10, VPxPV);
  Mask->GetMaskPages()->AddPage();
  Edit("NAME", 10);
  Make();
  auto* edit = qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(date));
  edit->setFocus();
  Type(edit, QStringLiteral("31.02.2020"));
  // Set from outside, as a click on the tab would do. The date field is checked first, the change
  // is taken back and one message is shown.
  Editor->setCurrentIndex(1);
  EXPECT_EQ(Editor->currentIndex(), 0);
  EXPECT_EQ(Dialogs.Texts.size(), 1);
  // The flag is static and so holds for every table. Left set after a refused page change, it
  // would go on suppressing the check of required fields elsewhere.
  EXPECT_FALSE(TGClass_Table::SuppressRequiredCheck) << "the page check's flag is cleared after it";
  EXPECT_EQ(edit->text(), QStringLiteral("31.02.2020")) << "the refused text stays for the user to mend";
  EXPECT_TRUE(edit->hasFocus());
  // The editor's own switch is never checked.
  Editor->SwitchToMask(1, false);
  EXPECT_EQ(Editor->currentIndex(), 1);
  // The mask has pages 0 and 1. An index outside them leaves the current page as it is.
  Editor->SwitchToMask(5, false);
  EXPECT_EQ(Editor->currentIndex(), 1);
}

// --- keys -------------------------------------------------------------------------------------

TEST_F(MaskEditorTest, EnterInTheLastFieldWrapsToTheFirst) {
  Edit("NAME", 10);
  Edit("SOIL", 40);
  Make();
  QLineEdit* soil = LineOf("SOIL");
  soil->setFocus();
  ASSERT_TRUE(soil->hasFocus());
  // NAME and SOIL are the only fields, so the step forward from SOIL has to go back to the start
  // of the page.
  Key(soil, Qt::Key_Return);
  EXPECT_TRUE(LineOf("NAME")->hasFocus());
}

TEST_F(MaskEditorTest, TabWrapsRoundWithinThePage) {
  Edit("NAME", 10);
  Edit("SOIL", 40);
  Make();
  QLineEdit* soil = LineOf("SOIL");
  soil->setFocus();
  Key(soil, Qt::Key_Tab);
  EXPECT_TRUE(LineOf("NAME")->hasFocus());
  // Built by hand because Key sends its events without a modifier, while the step back comes as
  // Backtab with Shift held. The press alone moves the focus.
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::sendEvent(LineOf("NAME"), &back);
  EXPECT_TRUE(soil->hasFocus());
}

TEST_F(MaskEditorTest, DownInAnSEP3FieldInsertsBracketsAtTheCursor) {
  TGClass_MaskItem_Edit* soil = Edit("SOIL", 10);
  Make();
  // Set on the item after the editor has been built, so the key handling has to read it when the
  // key is pressed.
  soil->SEPDictionary = true;
  QLineEdit* edit = LineOf("SOIL");
  edit->setFocus();
  Type(edit, QStringLiteral("GS"));
  // The cursor stands between G and S. The brackets go in at position 1, which gives G()S, and the
  // cursor ends at 2, between them, ready for the next input.
  edit->setCursorPosition(1);
  Key(edit, Qt::Key_Down);
  EXPECT_EQ(edit->text(), QStringLiteral("G()S"));
  EXPECT_EQ(edit->cursorPosition(), 2);
  EXPECT_EQ(Value("SOIL"), QStringLiteral("G()S"));
}

TEST_F(MaskEditorTest, DeleteInAMultiCodeFieldClearsTheStoredValue) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  // The registration is global and may exist already, so one is created only if there is none.
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("S\tSand"), QStringLiteral("U\tSilt")};
  ASSERT_NE(registration->CreateInMemDic(QStringLiteral("PETROTST"), QStringLiteral("PETROTST"), 1, &lines), nullptr);
  TGClass_FieldDef* field = Fields()->FindFieldDef(QStringLiteral("SOIL"));
  field->SetField_Dic(QStringLiteral("PETROTST"));
  field->SetDictionaryInputType(TVQK_Multi);
  // Two codes parted by a comma. The value is written before Make, so the control shows it from
  // the start.
  Record->SetValue(Table->FindFieldIndex(QStringLiteral("SOIL")), QStringLiteral("S,U"));
  Edit("SOIL", 10);
  Make();
  QLineEdit* soil = LineOf("SOIL");
  ASSERT_NE(soil, nullptr);
  soil->setFocus();
  soil->setSelection(0, 1);
  Key(soil, Qt::Key_Delete);
  EXPECT_EQ(Value("SOIL"), QString()) << "one selected character, yet the whole stored value goes";
  // The editor goes before the registration is freed, because its field works with a dictionary
  // from it. Left to TearDown, it would outlive that dictionary.
  delete Editor;
  Editor = nullptr;
  FreeDictionaryRegistrationRoot();
}

TEST_F(MaskEditorTest, SEP3TreeOnAnEmptyFieldShowsTheHint) {
  Edit("SOIL", 10, VDictV);
  Make();
  LineOf("SOIL")->setFocus();
  // The argument decides whether the hint may appear; with false the empty field is passed over
  // silently.
  Editor->SEP3Tree(false);
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  Editor->SEP3Tree(true);
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  // Both texts are simplified first, so line breaks and repeated spaces don't matter in the
  // comparison.
  EXPECT_EQ(Dialogs.Texts[0].simplified(), ResStr(4049).simplified());
}

// --- labels -------------------------------------------------------------------------------------

TEST_F(MaskEditorTest, LabelMacrosAndALanguageChange) {
  TGClass_MaskItem_Label* var = Label("$RecIdx$", 10);
  // Marks the text as one with macros. The record stands alone, so number and count are both 1.
  var->SetIsVarText(true);
  TGClass_MaskItem_Label* fixed = Label("Plain", 40);
  // One line in English and two in German: the change of language has to work out the height anew
  // besides the text.
  fixed->GetLabelLocalizeStrings()->SetString(gstr_german, QStringLiteral("Zwei\\Zeilen"));
  Make();
  EXPECT_EQ(Editor->ExpandLabelMacro(QStringLiteral("$RecIdx$")), QStringLiteral("1"));
  EXPECT_EQ(Editor->ExpandLabelMacro(QStringLiteral("$RecCount$")), QStringLiteral("1"));
  auto* varLabel = static_cast<TQuarloLabel*>(var->LabelComponent);
  EXPECT_EQ(varLabel->text(), QStringLiteral("1"));
  auto* label = static_cast<TQuarloLabel*>(fixed->LabelComponent);
  const int h = Editor->FontSize() + 2;
  EXPECT_EQ(label->height(), h);
  UserLanguage = gstr_german;
  Editor->LanguageChanged();
  // The language can go back before the checks, because LanguageChanged has already written the
  // new texts and sizes into the labels.
  UserLanguage = gstr_english;
  EXPECT_EQ(label->height(), 2 * h);
  EXPECT_EQ(label->text(), QStringLiteral("Zwei\nZeilen"));
}

// --- buttons and radio groups ------------------------------------------------------------------

class TRecordingOpener : public IMaskEditorMediaOpener {
 public:
  // The paths are kept in the order of the calls, and no file is opened. Their number tells how
  // many clicks got as far as opening a file.
  QStringList Paths;
  void OpenLocalFile(const QString& AFilePath) override { Paths << AFilePath; }
};

TEST_F(MaskEditorTest, HLUGSDRadioTwoWritesTheCodeIntoFieldSevenRadioOneEmptiesIt) {
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("HLUGSD"));
  // The five fields follow NAME, SOIL and DRILLED at 0 to 2 and so get the indexes 3 to 7; field 7
  // of the record is F7.
  for (const char* f : {"F3", "F4", "F5", "F6", "F7"}) Fields()->AddTextFieldDef(QLatin1String(f), 10);
  for (int id : {1, 2}) {
    auto* r = AddItemOf<TGClass_MaskItem_Radio>(Page()->GetMaskItems());
    r->SetRadioID(quint8(id));
    r->GetLabelLocalizeStrings()->SetString(gstr_english, QStringLiteral("Option %1").arg(id));
    r->GetPosition()->SetBounds(10, 20 * id, 120, 21);
  }
  Edit("NAME", 80);
  Make();
  auto* two = Editor->GetQuarloPage(0)->findChild<TQuarloRadioButton*>(QStringLiteral("R2"));
  auto* one = Editor->GetQuarloPage(0)->findChild<TQuarloRadioButton*>(QStringLiteral("R1"));
  ASSERT_NE(two, nullptr);
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->isChecked()) << "field 7 empty: radio 1";
  two->click();
  EXPECT_EQ(Record->GetValue(7), QStringLiteral("63776"));
  // The click goes through the normal change of a field, so the record is also marked as changed
  // and not just filled.
  EXPECT_EQ(Record->RecordState(), trst_update);
  one->click();
  EXPECT_EQ(Record->GetValue(7), QString());
  // Number 9 is not on the page. The query answers false, so a caller may ask for a number without
  // knowing whether the mask has it.
  EXPECT_FALSE(Editor->RadioButtonState(9, 1)) << "no radio button of that number";
}

TEST_F(MaskEditorTest, WithoutEditObjectEveryButtonOfLGRBSTV2IsDisabled) {
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("LGRBSTV2"));
  for (int id : {1, 2, 12}) {
    auto* b = AddItemOf<TGClass_MaskItem_Button>(Page()->GetMaskItems());
    b->SetButtonID(quint8(id));
    b->GetPosition()->SetBounds(10, 20 * id, 80, 21);
  }
  Edit("NAME", 10);
  Make();
  const QList<QPushButton*> buttons = Editor->GetQuarloPage(0)->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_NE(Editor->GetQuarloPage(0)->findChild<QPushButton*>(QStringLiteral("B12")), nullptr);
  // The enabled state is asked for each button in turn, and its name goes into the message, so a
  // failure shows which one was left enabled.
  for (QPushButton* b : buttons) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// --- keys and labels on the stand-alone record -------------------------------------------------------

TEST_F(MaskEditorTest, EnterInAFieldWithAnErrorKeepsTheFocusAndInAMemoBreaksTheLine) {
  TGClass_MaskItem_Edit* date = Edit("DRILLED", 10, VPxPV);
  TGClass_MaskItem_Edit* memo = Edit("SOIL", 40);
  memo->SetMultiline(true);
  memo->GetPosition()->SetBounds(120, 40, 150, 42);
  Make();
  auto* edit = qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(date));
  edit->setFocus();
  Type(edit, QStringLiteral("31.02.2020"));
  // The bad date stops the step to the next field. The one message comes from this key, as typing
  // alone does not report an unfinished date.
  Key(edit, Qt::Key_Return);
  EXPECT_TRUE(edit->hasFocus());
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  auto* text = qobject_cast<QPlainTextEdit*>(TQuarloMaskEditor::ItemControl(memo));
  ASSERT_NE(text, nullptr);
  // The date is emptied before the focus moves on. An empty date is valid, so leaving the field
  // shows no second message.
  edit->clear();
  text->setFocus();
  Type(text, QStringLiteral("a"));
  // The key carries a carriage return as its text, as a real one does. In a memo it has to become
  // a line break in the text and must not lead to the next field.
  Key(text, Qt::Key_Return, QStringLiteral("\r"));
  Type(text, QStringLiteral("b"));
  EXPECT_EQ(text->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_TRUE(text->hasFocus());
}

// A memo takes no more than its field holds (SOIL: 20 characters), as a single-line edit does.
TEST_F(MaskEditorTest, AMemoTakesNoMoreThanItsField) {
  TGClass_MaskItem_Edit* memo = Edit("SOIL", 40);
  memo->SetMultiline(true);
  memo->GetPosition()->SetBounds(120, 40, 150, 42);
  TGClass_MaskItem_Edit* line = Edit("NAME", 10);
  Make();
  auto* text = qobject_cast<QPlainTextEdit*>(TQuarloMaskEditor::ItemControl(memo));
  ASSERT_NE(text, nullptr);
  const int most = qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(line))->maxLength();
  ASSERT_EQ(most, 40) << "the single-line edit of NAME";
  text->setFocus();
  Type(text, QStringLiteral("sand and gravel, silty"));  // 22 characters
  // The first 20 characters stay and the last two, "ty", are dropped. The limit works while
  // typing, so the control does not show more than the record can hold.
  EXPECT_EQ(text->toPlainText(), QStringLiteral("sand and gravel, sil"));
  Type(text, QStringLiteral("x"));
  EXPECT_EQ(text->toPlainText().size(), 20);
}

TEST_F(MaskEditorTest, PageDownOnTheLastPageShowsTheFirst) {
  Edit("NAME", 10);
  Mask->GetMaskPages()->AddPage();
  Edit("SOIL", 10);
  Make();
  // With true the switch also puts the focus into the page's field, which the assertion below
  // relies on; the calls with false are used where only the page matters.
  Editor->SwitchToMask(1, true);
  QLineEdit* soil = LineOf("SOIL");
  ASSERT_TRUE(soil->hasFocus());
  Key(soil, Qt::Key_PageDown);
  EXPECT_EQ(Editor->currentIndex(), 0);
  EXPECT_TRUE(LineOf("NAME")->hasFocus());
}

TEST_F(MaskEditorTest, ThePageChangeOfLGRBSVSTNamesTheLayerTable) {
  TGClass_InputMaskRegistration* registration = CreateSystemInputMaskRegistration();
  registration->LastUsedMasks[qmaskt_GeneralData] = QStringLiteral("LGRBSVST");
  // The first pass uses the page that Edit makes on demand, the next two add one each, which gives
  // pages 0 to 2.
  for (int p = 0; p < 3; ++p) {
    if (p) Mask->GetMaskPages()->AddPage();
    Edit("NAME", 10);
  }
  Make();
  Editor->SwitchToMask(1, false);
  Editor->SwitchToMask(2, false);
  EXPECT_EQ(registration->LastUsedLayerTable, QStringLiteral("LGRBSVV3"));
  // The editor is gone before the registration it has written to is freed.
  delete Editor;
  Editor = nullptr;
  FreeSystemInputMaskRegistration();
}

// --- dictionary lists ---------------------------------------------------------------------------------

TEST_F(MaskEditorTest, ADictionaryListOffersAnEmptyEntryThenTheLongTexts) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("S\tSand"), QStringLiteral("U\tSilt"), QStringLiteral("G\tGravel")};
  ASSERT_NE(registration->CreateInMemDic(QStringLiteral("PETROTST"), QStringLiteral("PETROTST"), 1, &lines), nullptr);
  TGClass_FieldDef* soil = Fields()->FindFieldDef(QStringLiteral("SOIL"));
  soil->SetField_Dic(QStringLiteral("PETROTST"));
  soil->SetDictionaryInputType(TVQK_Single);
  Record->SetValue(Table->FindFieldIndex(QStringLiteral("SOIL")), QStringLiteral("U"));
  TGClass_MaskItem_Edit* item = Edit("SOIL", 10, VDictComboV);
  Make();
  auto* combo = qobject_cast<QComboBox*>(TQuarloMaskEditor::ItemControl(item));
  ASSERT_NE(combo, nullptr);
  QStringList offered;
  for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
  ASSERT_FALSE(offered.isEmpty());
  // The first entry is empty, so the list can also show a field without a value.
  EXPECT_EQ(offered.first(), QString());
  EXPECT_TRUE(offered.contains(QStringLiteral("Sand")));
  EXPECT_TRUE(offered.contains(QStringLiteral("Gravel")));
  // The record holds the code U, while the list offers the long texts; the control has to
  // translate the code before it can choose the entry.
  EXPECT_EQ(combo->currentText(), QStringLiteral("Silt")) << "the stored code shows as its long text";
  delete Editor;
  Editor = nullptr;
  FreeDictionaryRegistrationRoot();
}

// The object list takes no wheel; lists of the input types 6 and 7 take no typed text, type 8
// does; a memo takes the field's letter case; the number fields and lists are spell-checked
// while the system-wide switch is on (as it is at start).
TEST_F(MaskEditorTest, TheFieldsSettingsReachTheirControls) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("B1\tBore 1"), QStringLiteral("B2\tBore 2"), QStringLiteral("B3\tBore 3")};
  ASSERT_NE(registration->CreateInMemDic(QStringLiteral("%IMDOBJ"), QStringLiteral("%IMDOBJ"), 1, &lines), nullptr);
  // A new table replaces the fixture's, so its three fields are gone. The record belongs to the
  // old table and is taken anew below, before Make hands both to the editor.
  Table = TGClass_Table::CreateRoot();
  // INVID and LIST6 have the same dictionary and the same input type. That the wheel works on one
  // and not on the other therefore can't come from these settings.
  const struct {
    const char* Name;
    TVAL_InpFldType Input;
  } lists[] = {{"INVID", TVKK_NoEditC}, {"LIST6", TVKK_NoEditC}, {"LIST7", TVKK_NoEditK}, {"LIST8", TVKK_EditK}};
  for (const auto& l : lists) {
    TGClass_FieldDef* f = Fields()->AddTextFieldDef(QLatin1String(l.Name), 20, QLatin1String(l.Name));
    f->SetField_Dic(QStringLiteral("%IMDOBJ"));
    f->SetDictionaryInputType(l.Input);
  }
  Fields()->AddTextFieldDef(QStringLiteral("NOTE"), 200, QStringLiteral("Note"));
  Fields()->AddIntFieldDef(QStringLiteral("COUNT"), QStringLiteral("Count"));
  Record = Table->AppendRecord();
  Record->SetValue(Table->FindFieldIndex(QStringLiteral("INVID")), QStringLiteral("B2"));
  int top = 10;
  for (const auto& l : lists) {
    // The mask item's input type is the one the field takes.
    Edit(l.Name, top, VDictComboV)->EditValidDictionary()->SetDictionaryInputType(l.Input);
    top += 30;
  }
  // After four lists 30 apart, top is 10 + 4 * 30 = 130. The memo is 42 high and COUNT follows at
  // 180.
  TGClass_MaskItem_Edit* note = Edit("NOTE", top);
  note->SetMultiline(true);
  note->SetCharCase(miechc_Uppercase);
  note->GetPosition()->SetBounds(120, top, 150, 42);
  Edit("COUNT", top + 50, VRangeV);
  ASSERT_TRUE(SpellCheckEnabled()) << "on at start";
  Make();
  auto combo = [&](const char* AName) {
    return qobject_cast<TQuarloPxComboBox*>(TQuarloMaskEditor::ItemControl(Editor->FindItemByFieldName(QLatin1String(AName))));
  };
  TQuarloPxComboBox* invid = combo("INVID");
  ASSERT_NE(invid, nullptr);
  ASSERT_EQ(invid->currentText(), QStringLiteral("Bore 2"));
  // One notch of a wheel is 120 units; positive values turn it up. The event is sent to the middle
  // of the widget without any button or modifier.
  auto turn = [](QWidget* AWidget, int ANotches) {
    const QPointF at(AWidget->width() / 2.0, AWidget->height() / 2.0);
    QWheelEvent wheel(at, AWidget->mapToGlobal(at), QPoint(), QPoint(0, 120 * ANotches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(AWidget, &wheel);
  };
  // One notch up and two down. The steps don't cancel out, so a list that follows the wheel would
  // end on another entry than Bore 2.
  for (int notches : {1, -1, -1}) turn(invid, notches);
  EXPECT_EQ(invid->currentText(), QStringLiteral("Bore 2")) << "the wheel changed the object";
  EXPECT_EQ(Value("INVID"), QStringLiteral("B2"));
  // Another list keeps its wheel.
  TQuarloPxComboBox* list6 = combo("LIST6");
  ASSERT_NE(list6, nullptr);
  const QString before = list6->currentText();
  // This field is empty and the list stands on its first entry, so the turn has to be downwards to
  // have an entry to move to.
  turn(list6, -1);
  EXPECT_NE(list6->currentText(), before);
  EXPECT_FALSE(combo("LIST6")->isEditable());
  EXPECT_FALSE(combo("LIST7")->isEditable());
  EXPECT_TRUE(combo("LIST8")->isEditable());
  EXPECT_TRUE(combo("LIST8")->MouseWheelEnabled());
  auto* memo = qobject_cast<QPlainTextEdit*>(TQuarloMaskEditor::ItemControl(note));
  ASSERT_NE(memo, nullptr);
  memo->setFocus();
  Type(memo, QStringLiteral("clay"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("CLAY"));
  // The letters are already upper case in the record, so the change of case takes place while
  // typing and is no matter of display alone.
  EXPECT_EQ(Value("NOTE"), QStringLiteral("CLAY"));
  auto* count =
      qobject_cast<TQuarloCxNumericEdit*>(TQuarloMaskEditor::ItemControl(Editor->FindItemByFieldName(QStringLiteral("COUNT"))));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(bool(count->OnEditSpellCheck()));
  EXPECT_TRUE(bool(combo("LIST6")->OnEditSpellCheck()));
  SaveTestPicture(*Editor, QStringLiteral("maskeditor_field_settings"));
  // The switch is global and does not tell the editors by itself here: the controls lose their
  // check when SpellCheckChanged is called. It is turned on again afterwards, as other tests
  // expect it.
  SetSpellCheckEnabled(false);
  Editor->SpellCheckChanged();
  EXPECT_FALSE(bool(count->OnEditSpellCheck()));
  SetSpellCheckEnabled(true);
  delete Editor;
  Editor = nullptr;
  FreeDictionaryRegistrationRoot();
}

// --- media, speller, strips ---------------------------------------------------------------------

TEST(MaskEditorMedia, NamesResolveToTheFilesTheyName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.filePath(QStringLiteral("media"));
  QDir().mkpath(root + QStringLiteral("/sub"));
  QFile inside(root + QStringLiteral("/sub/photo.jpg"));
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  inside.close();
  QFile outside(dir.filePath(QStringLiteral("secret.txt")));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  // The results are compared as canonical paths, because the temporary directory may itself be
  // reached through a link and then has two names.
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  EXPECT_EQ(ResolveMediaFile(root, QStringLiteral("sub/photo.jpg")), canonicalRoot + QStringLiteral("/sub/photo.jpg"));
  // The root followed directly by the name, as older versions stored it.
  EXPECT_EQ(ResolveMediaFile(root + QStringLiteral("/"), QStringLiteral("sub\\photo.jpg")),
            canonicalRoot + QStringLiteral("/sub/photo.jpg"));
  // A file the user picked elsewhere: by its full name, also without a root; relative names
  // from the root wherever they lead.
  const QString secret = QFileInfo(dir.filePath(QStringLiteral("secret.txt"))).canonicalFilePath();
  EXPECT_EQ(ResolveMediaFile(root, dir.filePath(QStringLiteral("secret.txt"))), secret);
  EXPECT_EQ(ResolveMediaFile(QString(), dir.filePath(QStringLiteral("secret.txt"))), secret);
  EXPECT_EQ(ResolveMediaFile(root, QStringLiteral("../secret.txt")), secret);
  // Names that give no file, each with its reason. The entry "sub" exists but is a directory and
  // counts as no file.
  const struct {
    const char* Name;
    TMediaRefusal Error;
  } refused[] = {{"http://example.org/a.jpg", mediaref_Scheme}, {"file:///etc/passwd", mediaref_Scheme},
                 {"sub", mediaref_NoFile}, {"sub/none.jpg", mediaref_NoFile}, {"", mediaref_Empty}};
  for (const auto& c : refused) {
    // Reset for each name, so a reason left from the case before can't make the next one pass.
    TMediaRefusal error = mediaref_None;
    EXPECT_TRUE(ResolveMediaFile(root, QLatin1String(c.Name), &error).isEmpty()) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
  }
  // A relative name needs a root to start from. Without one the reason is the missing root, even
  // though the same name was found above.
  TMediaRefusal error = mediaref_None;
  EXPECT_TRUE(ResolveMediaFile(QString(), QStringLiteral("sub/photo.jpg"), &error).isEmpty());
  EXPECT_EQ(error, mediaref_NoRoot);
  // A chosen file: relative below the root (without regard to case), else with its path.
  EXPECT_EQ(MediaNameForFile(QStringLiteral("/data/Media"), QStringLiteral("/data/media/sub/a.jpg")),
            QStringLiteral("sub/a.jpg"));
  EXPECT_EQ(MediaNameForFile(QStringLiteral("/data/media"), QStringLiteral("/other/a.jpg")),
            QStringLiteral("/other/a.jpg"));
}

class TRecordingSpeller : public IQuarloWordSpeller {
 public:
  // Knows exactly these two words, in this spelling, so the test decides what counts as misspelled
  // and needs no installed dictionary.
  QStringList Known{QStringLiteral("clay"), QStringLiteral("sand")};
  bool IsCorrect(const QString& AWord) override { return Known.contains(AWord); }
  QStringList Suggestions(const QString&) override { return {}; }
};

TEST(MaskEditorSpeller, WordsAreRunsOfLettersAndTheRealDictionaryAnswers) {
  TRecordingSpeller speller;
  const QList<TMisspelledWord> wrong = FindMisspelledWords(speller, QStringLiteral("clay, sandd 12 sand"));
  ASSERT_EQ(wrong.size(), 1);
  // Positions count from 0 over the whole text: "clay" takes 0 to 3, comma and space 4 and 5, so
  // "sandd" starts at 6 and is 5 long. The digits of 12 form no word and are not reported.
  EXPECT_EQ(wrong[0].Position, 6);
  EXPECT_EQ(wrong[0].Length, 5);
  // A name with path parts names no dictionary and gives null, as does a language that is not
  // installed.
  EXPECT_EQ(CreateHunspellSpeller(QStringLiteral("../etc/x")), nullptr);
  std::unique_ptr<IQuarloWordSpeller> german = CreateHunspellSpeller(QStringLiteral("de_DE"));
  // The checks above have run by then; only those against the installed German dictionary are
  // skipped.
  if (!german) GTEST_SKIP() << "hunspell-de-de is not installed";
  EXPECT_TRUE(german->IsCorrect(QStringLiteral("Haus")));
  EXPECT_TRUE(german->IsCorrect(QStringLiteral("Größe"))) << "the dictionary's own encoding";
  EXPECT_FALSE(german->IsCorrect(QStringLiteral("Hauss")));
}

// The strip conversion of the mask's radio buttons 2 (3-degree strips) and 3 (6-degree
// strips): coordinates typed on the Krassowsky ellipsoid become whole metres on the Bessel
// ellipsoid in 3-degree strips; the way back lands on the typed point.
TEST_F(MaskEditorTest, StripRadioButtonsTakeKrassowskyCoordinatesToBesselThreeDegreeStrips) {
  for (int id : {2, 3}) {
    auto* r = AddItemOf<TGClass_MaskItem_Radio>(Page()->GetMaskItems());
    r->SetRadioID(quint8(id));
    r->GetLabelLocalizeStrings()->SetString(gstr_english, QStringLiteral("Strips %1").arg(id));
    r->GetPosition()->SetBounds(10, 20 * id, 120, 21);
  }
  Edit("NAME", 80);
  Make();
  auto* three = Editor->GetQuarloPage(0)->findChild<TQuarloRadioButton*>(QStringLiteral("R2"));
  auto* six = Editor->GetQuarloPage(0)->findChild<TQuarloRadioButton*>(QStringLiteral("R3"));
  ASSERT_NE(three, nullptr);
  ASSERT_NE(six, nullptr);
  // X carries the strip in its first digit: 4595060 lies in strip 4, 95060 m east of the central
  // meridian, which has the value 500000. Width is the strip width in degrees and selects the
  // radio button.
  struct TPoint {
    double X, Y;
    int Width;
  };
  // Points of 6-degree strips 2 and 3 (at the strips' edges too) and of 3-degree strips 4 and 5.
  const TPoint points[] = {{2500000, 5500000, 6}, {2300000, 5900000, 6}, {2700000, 5300000, 6},
                           {3400000, 5700000, 6}, {3650000, 5450000, 6}, {4595060, 5819302, 3},
                           {5412346, 5654321, 3}};
  for (const TPoint& p : points) {
    SCOPED_TRACE(testing::Message() << p.X << " " << p.Y << " in " << p.Width << "-degree strips");
    (p.Width == 3 ? three : six)->click();
    double x2 = 0, y2 = 0;
    ASSERT_TRUE(Editor->ConvertStripCoordinates(p.X, p.Y, x2, y2));
    // A value equal to its own rounding is a whole number, so this shows that metres are rounded
    // without fixing the result itself.
    EXPECT_EQ(x2, std::round(x2));
    EXPECT_EQ(y2, std::round(y2));
    double backX = 0, backY = 0;
    // The way back starts from Bessel in 3-degree strips, whatever the button was, and ends in
    // strips of the width the point was typed in.
    TransformDatumKrassowskyBessel(true, 3, p.Width, x2, y2, backX, backY);
    // Rounding to whole metres moves each coordinate by up to half a metre, so the point can't
    // come back exactly; one metre covers that and the error of the conversion.
    EXPECT_NEAR(backX, p.X, 1.0);
    EXPECT_NEAR(backY, p.Y, 1.0);
  }
}

// --- layers of an edit object ---------------------------------------------------------------------

class MaskEditorLayers : public MaskEditorTest {
 protected:
  void SetUp() override {
    MaskEditorTest::SetUp();
    // The position in the list is the field index: in BOHRSD the keys are 0 and 1, DEPTH is 2 and
    // PETRO is 3. The tests of this fixture address the fields by these numbers.
    TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(
        QStringLiteral("BOREHOLE"), {{"BOHRGD", 1, {"LOCID", "RECID", "NAME"}},
                                     {"BOHRSD", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}}});
    // The object gets the definitions as a plain pointer, so the fixture has to keep them for as
    // long as the object lives.
    Defs = std::move(defs);
    Object = TGClass_QuarloEditObject::CreateRoot();
    Object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, Defs.get(), QStringLiteral("BOREHOLE"));
    Layers = Object->TABLES_TableNeeded(QStringLiteral("BOHRSD"));
    ASSERT_NE(Layers, nullptr);
    // Layers with their depths, as the object's depth rules want them.
    int depth = 0;
    for (const char* petro : {"S", "U", "G"})
      objectfixture::AddRow(Layers, {{2, QString::number(++depth)}, {3, QLatin1String(petro)}});
    LayerMask = TGClass_Mask::CreateRoot();
    LayerMask->SetWidth(300);
    LayerMask->SetHeight(120);
    // PETRO is alone on page 0 and DEPTH alone on page 1, so a test can tell by the page which
    // field the editor has gone to.
    for (int p = 0; p < 2; ++p) {
      TGClass_MaskPage* page = LayerMask->GetMaskPages()->AddPage();
      page->GetCaptionLocalizeStrings()->SetString(gstr_english, p == 0 ? QStringLiteral("Layer") : QStringLiteral("Depth"));
      auto* e = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
      e->SetFieldName(p == 0 ? QStringLiteral("PETRO") : QStringLiteral("DEPTH"));
      e->GetPosition()->SetBounds(10, 10, 100, 21);
    }
    // The editor has Owner as its parent but is owned by this pointer. TearDown resets it first;
    // otherwise Owner would delete it and the pointer would do so again.
    Layer = std::make_unique<TQuarloMaskEditor>(Owner.get());
    Layer->Initalize(Object.get(), MSKEdLayers, QStringLiteral("BOHRSD"), LayerMask.get(), true);
    Layer->ShowData(false);
  }
  void TearDown() override {
    // Editor, then object, then the base fixture: the editor works on the object's table, and
    // Owner may go only once the editor has left it.
    Layer.reset();
    Object.reset();
    MaskEditorTest::TearDown();
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
  TGClass_Table* Layers = nullptr;
  TQuarloPtr<TGClass_Mask> LayerMask;
  std::unique_ptr<TQuarloMaskEditor> Layer;
};

TEST_F(MaskEditorLayers, NextOnTheLastLayerMakesOneAndAnEmptyOneIsRemovedAgain) {
  EXPECT_EQ(Layer->RecordCount(), 3);
  Layer->SetLayerRecord(2, false);
  // Page 1 is chosen before the step, so that the return to page 0 for the new layer can be seen.
  Layer->SwitchToMask(1, false);
  // Index 2 is the last of the three records. A layer editor in edit mode adds a record at this
  // point, where other editors stop.
  Layer->Navigate(engd_GotoNext);
  EXPECT_EQ(Layer->RecordCount(), 4);
  EXPECT_EQ(Layer->CurrentRecordIndex(), 3);
  EXPECT_EQ(Layer->currentIndex(), 0) << "the new layer starts on the first page";
  // From the empty layer next does nothing; previous removes it and lands one back.
  Layer->Navigate(engd_GotoNext);
  EXPECT_EQ(Layer->RecordCount(), 4);
  Layer->Navigate(engd_GotoPrev);
  EXPECT_EQ(Layer->RecordCount(), 3);
  EXPECT_EQ(Layer->CurrentRecordIndex(), 2);
  // Outside edit mode next on the last layer does nothing.
  Layer->SetEditMode(false, false);
  Layer->Navigate(engd_GotoNext);
  EXPECT_EQ(Layer->RecordCount(), 3);
  EXPECT_EQ(Layer->CurrentRecordIndex(), 2);
}

// The edit object's table outlives the editor: validating it after the editor is gone asks no
// freed editor.
TEST_F(MaskEditorLayers, TheTableOfTheEditObjectIsValidatedSafelyAfterTheEditorIsGone) {
  ASSERT_TRUE(bool(Layers->OnGetExtendedValidationInfo)) << "the editor checks the table's records";
  Layer.reset();
  TTG_ValidInfo info;
  // Called directly, as the table would do it while validating. The handler was set by the editor,
  // so it has to cope with the editor being gone and may not touch it.
  Layers->OnGetExtendedValidationInfo(Layers, Layers->GetRecord(0), info);
  EXPECT_EQ(Layers->RecordCount(), 3);
}

// Which steps the editor offers on the first, a middle and the last of three records, for
// every kind of step, in and outside edit mode: next from the last record only where it
// makes a new layer (a layer editor in edit mode whose table takes new records).
TEST_F(MaskEditorLayers, TheStepsOfferedOnTheFirstAMiddleAndTheLastRecord) {
  // A second editor on the same table, with another kind. Both see the same three records, so a
  // difference in the steps comes from the kind alone.
  TQuarloMaskEditor well(Owner.get());
  well.Initalize(Object.get(), MSKEdWellGeneralData, QStringLiteral("BOHRSD"), LayerMask.get(), true);
  struct Row {
    const char* Editor;  // "layers", "well", or "closed" (layers, the table takes no new records)
    bool Edit;
    int Index;
    bool First, Last, Prev, Next;
  };
  // First and Prev depend only on the index not being 0, Last on its not being 2. Next is the
  // column that varies: at record 2 it is offered to the layer editor while editing, but not while
  // viewing, not to the well editor and not when the table is closed.
  const Row rows[] = {
      {"layers", true, 0, false, true, false, true},  {"layers", true, 1, true, true, true, true},
      {"layers", true, 2, true, false, true, true},   {"layers", false, 0, false, true, false, true},
      {"layers", false, 1, true, true, true, true},   {"layers", false, 2, true, false, true, false},
      {"well", true, 0, false, true, false, true},    {"well", true, 1, true, true, true, true},
      {"well", true, 2, true, false, true, false},    {"well", false, 2, true, false, true, false},
      {"closed", true, 0, false, true, false, true},  {"closed", true, 2, true, false, true, false},
  };
  TGClass_TableDescription* description = Layers->TableStructure()->Description();
  const quint32 options = description->Tab_Opt();
  for (const Row& r : rows) {
    SCOPED_TRACE(QStringLiteral("%1 %2 record %3").arg(QLatin1String(r.Editor), QLatin1String(r.Edit ? "editing" : "viewing")).arg(r.Index).toStdString());
    const bool closed = QLatin1String(r.Editor) == QLatin1String("closed");
    // Bit 7 of the options closes the table to new records. It is set on the saved value each
    // time, so a row does not inherit it from the one before.
    description->SetTab_Opt(closed ? options | (1u << 7) : options);
    TQuarloMaskEditor& e = QLatin1String(r.Editor) == QLatin1String("well") ? well : *Layer;
    e.SetEditMode(r.Edit, false);
    e.SetCurrentRecordIndex(r.Index);
    ASSERT_EQ(e.RecordCount(), 3);
    EXPECT_EQ(e.InEditMode(), r.Edit);
    EXPECT_EQ(e.CanNavigate(engd_GotoFirst), r.First);
    EXPECT_EQ(e.CanNavigate(engd_GotoLast), r.Last);
    EXPECT_EQ(e.CanNavigate(engd_GotoPrev), r.Prev);
    EXPECT_EQ(e.CanNavigate(engd_GotoNext), r.Next);
    // Create and a value that is none of the four steps are refused in each row, whatever the
    // record.
    EXPECT_FALSE(e.CanNavigate(engd_Create));
    EXPECT_FALSE(e.CanNavigate(TEditorNavigation(5)));
  }
  description->SetTab_Opt(options);
}

TEST_F(MaskEditorLayers, AnEmptyMiddleLayerIsRefusedTheEmptyLastOneAccepted) {
  // Only DEPTH and PETRO are emptied; the key fields keep their values and do not count as
  // content.
  for (int field : {2, 3}) Layers->GetRecord(1)->SetValue(field, QString());
  Layer->SetLayerRecord(1, false);
  EXPECT_FALSE(Layer->CheckSyntax(false));
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0], ResStr(1858));
  // The middle layer is filled again before the last one is emptied, so that just one empty layer
  // exists and its position alone decides.
  Layers->GetRecord(1)->SetValue(2, QStringLiteral("2"));
  Layers->GetRecord(1)->SetValue(3, QStringLiteral("U"));
  for (int field : {2, 3}) Layers->GetRecord(2)->SetValue(field, QString());
  Layer->SetLayerRecord(2, false);
  EXPECT_TRUE(Layer->CheckSyntax(false));
}

TEST_F(MaskEditorLayers, DeletingTheLastOfThreeKeepsTheIndexOnTheNewLast) {
  // The answer is set before the call, since DeleteRecord asks while it runs. The question is the
  // one text recorded.
  Dialogs.Answer = mrYes;
  Layer->SetLayerRecord(2, false);
  Layer->DeleteRecord();
  EXPECT_EQ(Layer->RecordCount(), 2);
  // Index 2 no longer exists after the deletion, so the editor moves to 1, the last record left.
  EXPECT_EQ(Layer->CurrentRecordIndex(), 1);
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0], ResStr(2145));
}

TEST_F(MaskEditorLayers, LabelMacrosOfNeighbouringLayers) {
  Layer->SetLayerRecord(0, false);
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$RecIdx$")), QStringLiteral("1"));
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$RecCount$")), QStringLiteral("3"));
  // The first layer has no predecessor and the last no successor; the macro then becomes an empty
  // text and its name is not shown.
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$Prev$")), QString());
  Layer->SetLayerRecord(2, false);
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$Next$")), QString());
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$MainFrom$")), QString()) << "main layers are edited";
}

TEST_F(MaskEditorLayers, MediaButtonsOpenTheFilesTheFieldsName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile photo(dir.filePath(QStringLiteral("photo.jpg")));
  ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
  photo.close();
  // A file the user picked outside the root is stored with its full path.
  QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
  const QString outside = dir.filePath(QStringLiteral("elsewhere/outside.jpg"));
  QFile other(outside);
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(
      QStringLiteral("MEDIAOBJ"), {{"MEDIAGD", 1, {"LOCID", "RECID", "MEDIAROOT", "MEDIA01", "MEDIA02", "MEDIA"}}});
  TQuarloPtr<TGClass_QuarloEditObject> object = TGClass_QuarloEditObject::CreateRoot();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("MEDIAOBJ"));
  // Field 2 holds the root, field 3 (MEDIA01) the full path of the file outside it and field 4
  // (MEDIA02) a name relative to the root. Field 5 stays empty.
  objectfixture::AddRow(object->TABLES_TableNeeded(1),
                        {{2, dir.path()}, {3, outside}, {4, QStringLiteral("photo.jpg")}});
  auto mask = TGClass_Mask::CreateRoot();
  TGClass_MaskPage* page = mask->GetMaskPages()->AddPage();
  for (const char* f : {"MEDIAROOT", "MEDIA01", "MEDIA02", "MEDIA"}) {
    auto* e = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
    e->SetFieldName(QLatin1String(f));
    e->GetPosition()->SetBounds(10, 10, 100, 21);
  }
  for (int id : {11, 12}) {
    auto* b = AddItemOf<TGClass_MaskItem_Button>(page->GetMaskItems());
    b->SetButtonID(quint8(id));
    b->GetPosition()->SetBounds(120, 10, 60, 21);
  }
  TQuarloMaskEditor editor(Owner.get());
  TRecordingOpener opener;
  // Set before any click, so the buttons hand their paths to the recorder.
  editor.MediaOpener = &opener;
  editor.Initalize(object.get(), MSKEdGeneralData, QStringLiteral("MEDIAGD"), mask.get(), false);
  editor.ShowData(false);
  auto* twelve = editor.GetQuarloPage(0)->findChild<QPushButton*>(QStringLiteral("B12"));
  auto* eleven = editor.GetQuarloPage(0)->findChild<QPushButton*>(QStringLiteral("B11"));
  ASSERT_NE(twelve, nullptr);
  EXPECT_TRUE(twelve->isEnabled()) << "showing media is possible outside edit mode";
  twelve->click();
  ASSERT_EQ(opener.Paths.size(), 1);
  // The field holds only the file's name; the path is put together from the root field of the same
  // record and comes out in canonical form.
  EXPECT_EQ(opener.Paths[0], QFileInfo(dir.filePath(QStringLiteral("photo.jpg"))).canonicalFilePath());
  // Button 11 shows the picked file of field 1, wherever it lies.
  eleven->click();
  ASSERT_EQ(opener.Paths.size(), 2);
  EXPECT_EQ(opener.Paths[1], QFileInfo(outside).canonicalFilePath());
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  // A file that is gone opens nothing and says so.
  ASSERT_TRUE(QFile::remove(outside));
  eleven->click();
  // Still two paths: the missing file is noticed before the opener is called, and the user gets
  // one message in place of it.
  EXPECT_EQ(opener.Paths.size(), 2);
  EXPECT_EQ(Dialogs.Texts.size(), 1);
}

TEST_F(MaskEditorLayers, NoDeleteOnTheFirstRecordOfWellGeneralData) {
  TQuarloMaskEditor well(Owner.get());
  well.Initalize(Object.get(), MSKEdWellGeneralData, QStringLiteral("BOHRSD"), LayerMask.get(), true);
  // The editor starts on record 0, which must stay in this kind of editor. From record 1 on
  // deleting is allowed.
  EXPECT_FALSE(well.State_CanDeleteRecord());
  well.SetCurrentRecordIndex(1);
  EXPECT_TRUE(well.State_CanDeleteRecord());
  EXPECT_TRUE(Layer->State_CanDeleteRecord()) << "layers may lose their first record";
}

TEST_F(MaskEditorLayers, ADuplicatedMainLayerHasAnEmptyDepthTo) {
  for (int i = 0; i < 3; ++i) Layers->GetRecord(i)->SetValue(2, QString::number(i + 1));
  bool duplicated = false;
  Layer->OnAfterInsertRecord = [&](auto*, auto*, TGClass_Record*, bool ADuplicated) { duplicated = ADuplicated; };
  Layer->SetLayerRecord(1, false);
  // The current layer is the middle one. The macros give the depths of its neighbours, 1 from
  // record 0 and 3 from record 2.
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$Prev$")), QStringLiteral("1"));
  EXPECT_EQ(Layer->ExpandLabelMacro(QStringLiteral("$Next$")), QStringLiteral("3"));
  // The current record, the one with U, is copied to position 3 behind the last one, and the
  // editor moves to the copy.
  ASSERT_TRUE(Layer->DuplicateRecord(3));
  EXPECT_TRUE(duplicated);
  EXPECT_EQ(Layer->RecordCount(), 4);
  EXPECT_EQ(Layer->CurrentRecordIndex(), 3);
  TGClass_Record* copy = Layers->GetRecord(3);
  EXPECT_EQ(copy->GetValue(3), QStringLiteral("U"));
  EXPECT_EQ(copy->GetValue(2), QString()) << "the copy's depth-to is left for the user";
}

TEST_F(MaskEditorLayers, AnErrorOfAFieldWithoutControlLandsOnPageZero) {
  // Starts on page 1, so that the jump to page 0 on the error can be seen.
  Layer->SwitchToMask(1, false);
  Layer->OnRecordValidate = [](auto*, auto*, auto*, auto*, TTG_ValidInfo& AInfo) {
    AInfo.IsValid = false;
    AInfo.InFieldIndex = 0;  // LOCID: no control on any page
    AInfo.ErrorMessage = QStringLiteral("record refused");
  };
  Layer->SetLayerRecord(0, false);
  EXPECT_FALSE(Layer->CheckSyntax(false));
  EXPECT_EQ(Layer->ValidInfo().MaskPageIdx, 0);
  // -1 says that no item of the mask belongs to the field, so there is no control that could take
  // the focus.
  EXPECT_EQ(Layer->ValidInfo().MaskEntryIdx, -1);
  EXPECT_EQ(Layer->currentIndex(), 0);
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0], QStringLiteral("record refused"));
}

TEST_F(MaskEditorLayers, TheCoordinateDialogOfLGRBSTV2AppliesItsLines) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(
      QStringLiteral("LGRBTYPE"), {{"LGRBSTV2", 1, {"LOCID", "RECID", "NAME", "XCOORD"}}});
  TQuarloPtr<TGClass_QuarloEditObject> object = TGClass_QuarloEditObject::CreateRoot();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("LGRBTYPE"));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("LGRBSTV2"));
  objectfixture::AddRow(table, {{2, QStringLiteral("old")}});
  auto mask = TGClass_Mask::CreateRoot();
  TGClass_MaskPage* page = mask->GetMaskPages()->AddPage();
  auto* e = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
  e->SetFieldName(QStringLiteral("NAME"));
  e->GetPosition()->SetBounds(10, 10, 100, 21);
  auto* b = AddItemOf<TGClass_MaskItem_Button>(page->GetMaskItems());
  b->SetButtonID(2);
  b->GetPosition()->SetBounds(120, 10, 60, 21);
  TQuarloMaskEditor editor(Owner.get());
  QString asked;
  // Stands in for the dialog and returns true, as if the user had confirmed it. The lines have the
  // same name and value form that UpdateFieldContents takes.
  editor.CoordinateDialog = [&](TGClass_QuarloEditObject*, QStringList& ALines, bool, const QString& AStructure) {
    asked = AStructure;
    ALines << QStringLiteral("NAME=moved") << QStringLiteral("XCOORD=3500000");
    return true;
  };
  editor.Initalize(object.get(), MSKEdLayerGeneralData, QStringLiteral("LGRBSTV2"), mask.get(), false);
  editor.ShowData(false);
  auto* button = editor.GetQuarloPage(0)->findChild<QPushButton*>(QStringLiteral("B2"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled()) << "with an edit object button 2 is always enabled";
  // The click has to write to the record, which is possible only in edit mode; the button itself
  // was enabled before.
  editor.SetEditMode(true, false);
  button->click();
  EXPECT_EQ(asked, QStringLiteral("LGRBSTV2"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), QStringLiteral("moved"));
  // XCOORD has no control on this mask. The dialog's line reaches the record all the same.
  EXPECT_EQ(table->GetRecord(0)->GetValue(3), QStringLiteral("3500000"));
}

TEST_F(MaskEditorLayers, DecliningTheRecreateQuestionOfButtonOneSkipsTheRestOfTheClick) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(
      QStringLiteral("DESCTYPE"), {{"DESCLAY", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "DESCRIPT", "MEDIAROOT"}}});
  TQuarloPtr<TGClass_QuarloEditObject> object = TGClass_QuarloEditObject::CreateRoot();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("DESCTYPE"));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("DESCLAY"));
  // The description in field 4 is already filled, which is why the button asks before making it
  // anew.
  objectfixture::AddRow(table, {{2, QStringLiteral("2")}, {3, QStringLiteral("S")}, {4, QStringLiteral("kept")}});
  auto mask = TGClass_Mask::CreateRoot();
  TGClass_MaskPage* page = mask->GetMaskPages()->AddPage();
  for (const char* f : {"PETRO", "DESCRIPT", "MEDIAROOT"}) {
    auto* e = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
    e->SetFieldName(QLatin1String(f));
    e->GetPosition()->SetBounds(10, 10, 100, 21);
  }
  auto* b = AddItemOf<TGClass_MaskItem_Button>(page->GetMaskItems());
  b->SetButtonID(1);
  b->GetPosition()->SetBounds(120, 10, 60, 21);
  TQuarloMaskEditor editor(Owner.get());
  editor.Initalize(object.get(), MSKEdLayers, QStringLiteral("DESCLAY"), mask.get(), true);
  editor.ShowData(false);
  auto* button = editor.GetQuarloPage(0)->findChild<QPushButton*>(QStringLiteral("B1"));
  ASSERT_NE(button, nullptr);
  // No ends the whole handling of the click: the text stays, and the step that would ask for a
  // media file is not reached either.
  Dialogs.Answer = mrNo;
  button->click();
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0], ResStr(3503));
  EXPECT_EQ(table->GetRecord(0)->GetValue(4), QStringLiteral("kept"));
  EXPECT_TRUE(Dialogs.Filters.isEmpty()) << "no media file was asked for after No";
  Dialogs.Answer = mrYes;
  button->click();
  // The recorded filters show that a file dialog was asked for. The No before left the list empty,
  // so this entry comes from the second click.
  EXPECT_FALSE(Dialogs.Filters.isEmpty()) << "after Yes the click goes on to the media step";
}

TEST_F(MaskEditorLayers, PictureOfTheLayerEditor) {
  Owner->show();
  int h = 0, v = 0;
  Layer->DoResize(320, 150, h, v);
  Layer->show();
  EXPECT_FALSE(SaveTestPicture(*Layer, QStringLiteral("TQuarloMaskEditor_Layers")).isEmpty());
}

// --- the picture of a general-data mask -----------------------------------------------------------

TEST_F(MaskEditorTest, PictureOfAGeneralDataMask) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(
      QStringLiteral("BOREHOLE"), {{"BOHRGD", 1, {"LOCID", "RECID", "NAME", "XCOORD:N", "YCOORD:N", "DRILLED:D"}}});
  TQuarloPtr<TGClass_QuarloEditObject> object = TGClass_QuarloEditObject::CreateRoot();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("BOREHOLE"));
  TGClass_Table* general = object->TABLES_TableNeeded(1);
  objectfixture::AddRow(general, {{2, QStringLiteral("Borehole B 7")}, {3, QStringLiteral("3512345")},
                                  {4, QStringLiteral("5612345")}});
  auto mask = TGClass_Mask::CreateRoot();
  mask->SetWidth(420);
  mask->SetHeight(200);
  TGClass_MaskPage* page = mask->GetMaskPages()->AddPage();
  page->GetCaptionLocalizeStrings()->SetString(gstr_english, QStringLiteral("General data"));
  mask->GetMaskPages()->AddPage()->GetCaptionLocalizeStrings()->SetString(gstr_english, QStringLiteral("Location"));
  // Lays out one row of label and edit for each entry from top 30 on, and returns the top for what
  // follows, which places the button below the last row.
  const int top = maskeditortest::AddFieldRows(page,
                                               {{"Name", "NAME", VNoV},
                                                {"Easting", "XCOORD", VRealV},
                                                {"Northing", "YCOORD", VRealV},
                                                {"Drilled on", "DRILLED", VPxPV}},
                                               30);
  auto* b = AddItemOf<TGClass_MaskItem_Button>(page->GetMaskItems());
  b->GetLabelLocalizeStrings()->SetString(gstr_english, QStringLiteral("Show location"));
  b->SetButtonID(2);
  b->GetPosition()->SetBounds(130, top, 120, 21);
  auto editor = std::make_unique<TQuarloMaskEditor>(Owner.get());
  editor->Initalize(object.get(), MSKEdGeneralData, QStringLiteral("BOHRGD"), mask.get(), true);
  Owner->resize(460, 260);
  Owner->show();
  int h = 0, v = 0;
  editor->DoResize(460, 260, h, v);
  editor->show();
  editor->ShowData(false);
  TGClass_MaskItem_Edit* name = editor->FindItemByFieldName(QStringLiteral("NAME"));
  ASSERT_NE(name, nullptr);
  // The text is read back from the control, so the picture below is known to show the record's
  // data and not an empty mask.
  EXPECT_EQ(editor->GetControlText(name), QStringLiteral("Borehole B 7"));
  const QString path = SaveTestPicture(*editor, QStringLiteral("TQuarloMaskEditor_Fixture"));
  EXPECT_FALSE(path.isEmpty());
}

// --- the edit object's own rules, asked by the editor ------------------------------------------

class MaskEditorObjectRules : public MaskEditorTest {
 protected:
  void SetUp() override {
    MaskEditorTest::SetUp();
    // Again the keys are fields 0 and 1 and the named fields follow from 2 on, in the order given
    // here. The tests read and write the records by these indexes.
    Defs = objectfixture::MakeDefinitions(
        QStringLiteral("BOREHOLE"), {{"BOHRGD", 1, {"LOCID", "RECID", "NAME"}},
                                     {"S3SCHTIT", 18, {"LOCID", "RECID", "VERSION:N", "INTGRUPPE", "INTNEU"}},
                                     {"BOHRVF", 5, {"LOCID", "RECID", "VFBEG:N", "VFEND:N"}},
                                     {"PROBEN", 9, {"LOCID", "RECID", "INVID", "INVZBEG:N", "INVZEND:N"}},
                                     {"AUSBAU", 6, {"LOCID", "RECID", "ELCODE", "INVID", "DEPTH:N"}, "FIL"}});
    Object = TGClass_QuarloEditObject::CreateRoot();
    Object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, Defs.get(), QStringLiteral("BOREHOLE"));
  }
  void TearDown() override {
    // The editor goes first because it works on the object and is also a child of Owner, which the
    // base fixture deletes.
    ObjectEditor.reset();
    Object.reset();
    MaskEditorTest::TearDown();
  }
  // An editor of the object's table: one page, one edit a field, one below the other.
  TQuarloMaskEditor& Open(TTITEdType AKind, const char* ADescriptor, std::initializer_list<const char*> AFields) {
    ObjectMask = TGClass_Mask::CreateRoot();
    ObjectMask->SetWidth(320);
    // Each field takes 28 pixels, its 21 and a gap of 7. Two fields give 40 + 2 * 28 = 96, so the
    // last one ends above the lower edge.
    ObjectMask->SetHeight(40 + 28 * int(AFields.size()));
    TGClass_MaskPage* page = ObjectMask->GetMaskPages()->AddPage();
    page->GetCaptionLocalizeStrings()->SetString(gstr_english, QLatin1String(ADescriptor));
    int top = 10;
    for (const char* field : AFields) {
      auto* e = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
      e->SetFieldName(QLatin1String(field));
      e->GetPosition()->SetBounds(10, top, 140, 21);
      top += 28;
    }
    ObjectEditor = std::make_unique<TQuarloMaskEditor>(Owner.get());
    ObjectEditor->Initalize(Object.get(), AKind, QLatin1String(ADescriptor), ObjectMask.get(), true);
    int h = 0, v = 0;
    ObjectEditor->DoResize(Owner->width(), Owner->height(), h, v);
    Owner->show();
    ObjectEditor->show();
    ObjectEditor->ShowData(false);
    // The focused control is the one committed: the owner is the active window.
    Owner->activateWindow();
    QApplication::setActiveWindow(Owner.get());
    QApplication::processEvents();
    return *ObjectEditor;
  }
  QLineEdit* ObjectLine(const char* AField) {
    TGClass_MaskItem_Edit* item = ObjectEditor->FindItemByFieldName(QLatin1String(AField));
    return item ? qobject_cast<QLineEdit*>(TQuarloMaskEditor::ItemControl(item)) : nullptr;
  }
  // Typed into the field's control, then committed as before every record step.
  void TypeInto(const char* AField, const QString& AText) {
    QLineEdit* line = ObjectLine(AField);
    ASSERT_NE(line, nullptr) << AField;
    line->setFocus();
    // The old text is selected, so the typing replaces it and does not add to it.
    line->selectAll();
    Type(line, AText);
    // Typing alone stores the text; the commit is what runs the object's follow-ups and then the
    // owner's event.
    ObjectEditor->PostDataEdit();
    QApplication::processEvents();
  }

  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
  TQuarloPtr<TGClass_Mask> ObjectMask;
  std::unique_ptr<TQuarloMaskEditor> ObjectEditor;
};

TEST_F(MaskEditorObjectRules, AChangedFieldRunsTheObjectsFollowUpsBeforeTheOwners) {
  TGClass_Table* versions = Object->TABLES_TableNeeded(QStringLiteral("S3SCHTIT"));
  ASSERT_NE(versions, nullptr);
  objectfixture::AddRow(versions, {{2, QStringLiteral("1")}});
  TQuarloMaskEditor& editor = Open(MSKEdLayerGeneralData, "S3SCHTIT", {"INTGRUPPE", "INTNEU"});
  QList<int> ownerSaw;
  // The list holds the indexes of the fields the object has calculated. It is read inside the
  // event, so the object must already have done its work by then.
  editor.OnFieldContentChanged = [&](auto*, auto*, auto*, int, TGClass_IDList* ACalculated, auto*, QString&) {
    for (int i = 0; i < ACalculated->Count(); ++i) ownerSaw << int(ACalculated->GetID(i));
  };
  TypeInto("INTGRUPPE", QStringLiteral("ZW"));
  TGClass_Record* r = versions->GetRecord(0);
  EXPECT_EQ(r->GetValue(3), QStringLiteral("ZW"));
  EXPECT_EQ(r->GetValue(4), QStringLiteral("2")) << "a new interpretation group of S3SCHTIT sets INTNEU";
  EXPECT_EQ(ObjectLine("INTNEU")->text(), QStringLiteral("2")) << "the calculated field's control shows it";
  // Index 4 is INTNEU. The list has this one entry, so the event came once with a calculated field
  // and did not name INTGRUPPE, which the user typed.
  EXPECT_EQ(ownerSaw, QList<int>{4}) << "the owner's event gets the object's calculated fields";
  SaveTestPicture(editor, QStringLiteral("TQuarloMaskEditor_ObjectFollowUp"));
}

TEST_F(MaskEditorObjectRules, TheObjectsContentRulesCheckTheRecordBeforeTheOwners) {
  TGClass_Table* fillings = Object->TABLES_TableNeeded(QStringLiteral("BOHRVF"));
  ASSERT_NE(fillings, nullptr);
  objectfixture::AddRow(fillings, {{2, QStringLiteral("1")}, {3, QStringLiteral("4")}});
  TQuarloMaskEditor& editor = Open(MSKEdLayerGeneralData, "BOHRVF", {"VFBEG", "VFEND"});
  int ownerChecks = 0;
  editor.OnRecordValidate = [&](auto*, auto*, auto*, auto*, TTG_ValidInfo&) { ++ownerChecks; };
  TypeInto("VFBEG", QStringLiteral("5"));
  // The value is stored although the interval 5 to 4 is wrong: the rule looks at the whole record
  // and is asked by CheckSyntax, not on the commit of one field.
  EXPECT_EQ(fillings->GetRecord(0)->GetValue(2), QStringLiteral("5"));
  EXPECT_FALSE(editor.CheckSyntax(false)) << "the end above the begin of an interval";
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0].simplified(), ResStr(1650).simplified());
  // Entry 1 is the second item of the mask, VFEND, although the typed field was VFBEG.
  EXPECT_EQ(editor.ValidInfo().MaskEntryIdx, 1) << "the end field is shown for correction";
  EXPECT_EQ(ownerChecks, 0) << "a record the object refuses goes no further";
  TypeInto("VFEND", QStringLiteral("6"));
  EXPECT_TRUE(editor.CheckSyntax(false));
  // With 5 to 6 the object accepts the record, and only now does the check reach the owner, for
  // the first time.
  EXPECT_EQ(ownerChecks, 1);
}

TEST_F(MaskEditorObjectRules, ANewSampleGetsItsInvidFromTheObject) {
  TGClass_Table* samples = Object->TABLES_TableNeeded(QStringLiteral("PROBEN"));
  ASSERT_NE(samples, nullptr);
  objectfixture::AddRow(samples,
                        {{2, QStringLiteral("P000120000070001")}, {3, QStringLiteral("1")}, {4, QStringLiteral("2")}});
  TQuarloMaskEditor& editor = Open(MSKEdLayers, "PROBEN", {"INVZBEG", "INVZEND"});
  TGClass_Record* inserted = nullptr;
  editor.OnAfterInsertRecord = [&](auto*, auto*, TGClass_Record* ARecord, bool) { inserted = ARecord; };
  editor.InsertRecord();
  ASSERT_EQ(samples->RecordCount(), 2);
  ASSERT_NE(inserted, nullptr) << "the owner hears of the new record";
  EXPECT_FALSE(inserted->GetValue(2).isEmpty()) << "the object gives the new sample an INVID";
  // The test does not assume where the new record was inserted; it looks for the other of the two
  // and compares the numbers, which have to differ.
  EXPECT_NE(inserted->GetValue(2), samples->GetRecord(inserted == samples->GetRecord(0) ? 1 : 0)->GetValue(2));
}

TEST_F(MaskEditorObjectRules, APostedPiezometerElementGetsItsInvidOnlyWhenItIsAMeasuringPoint) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("FILTER\tfilter pipe"), QStringLiteral("SUMPF\tsump")};
  TGClass_Dictionary* elements =
      registration->CreateInMemDic(QStringLiteral("ELDICMSK"), QStringLiteral("ELDICMSK"), 1, &lines);
  ASSERT_NE(elements, nullptr);
  // Only FILTER is marked as a measuring point. SUMPF stays without the mark, so the two codes
  // take the two ways through the object's rule.
  elements->Codes()->SEARCH_SearchCode(QStringLiteral("FILTER"), false)->SetSyntaxOptionMeasurementPoint(true);
  Object->TABLES_FindDataStructure(QStringLiteral("AUSBAU"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("ELCODE"))
      ->SetField_Dic(QStringLiteral("ELDICMSK"));
  TGClass_Table* elementsTable = Object->TABLES_TableNeeded(QStringLiteral("AUSBAU"));
  ASSERT_NE(elementsTable, nullptr);
  // The first element has only a depth, so its INVID can come from nowhere but the commit. The
  // second one already has a number, which the new one must not repeat.
  objectfixture::AddRow(elementsTable, {{4, QStringLiteral("1")}});
  objectfixture::AddRow(elementsTable,
                        {{2, QStringLiteral("FILTER")}, {3, QStringLiteral("P000120007FIL001")}, {4, QStringLiteral("2")}});
  TQuarloMaskEditor& editor = Open(MSKEdLayerGeneralData, "AUSBAU", {"ELCODE", "DEPTH"});
  // A code as the dictionary input gives it, then the commit that comes before every record
  // step: a filter pipe is a measuring point.
  ASSERT_NE(editor.ChangeFieldValue(QStringLiteral("ELCODE"), QStringLiteral("FILTER")), nullptr);
  editor.PostDataEdit();
  const QString first = elementsTable->GetRecord(0)->GetValue(3);
  EXPECT_FALSE(first.isEmpty()) << "the posted measuring point gets an INVID";
  EXPECT_NE(first, elementsTable->GetRecord(1)->GetValue(3)) << "one of its own";
  // A second commit without a change: the number must not be given anew, since other data may
  // refer to it.
  editor.PostDataEdit();
  EXPECT_EQ(elementsTable->GetRecord(0)->GetValue(3), first) << "a measuring point keeps its INVID";
  // The second becomes a sump, which is no measuring point.
  editor.SetCurrentRecordIndex(1);
  editor.ShowData(false);
  ASSERT_NE(editor.ChangeFieldValue(QStringLiteral("ELCODE"), QStringLiteral("SUMPF")), nullptr);
  // The change of the code alone is not what is checked: the INVID is looked at after the commit,
  // where the object's rule runs.
  editor.PostDataEdit();
  EXPECT_EQ(elementsTable->GetRecord(1)->GetValue(2), QStringLiteral("SUMPF"));
  EXPECT_EQ(elementsTable->GetRecord(1)->GetValue(3), QString()) << "an element that is no measuring point loses it";
  SaveTestPicture(editor, QStringLiteral("TQuarloMaskEditor_PiezometerElement"));
  // Closed before the dictionary registration is freed, as the ELCODE field works with a
  // dictionary from it.
  ObjectEditor.reset();
  FreeDictionaryRegistrationRoot();
}

TEST_F(MaskEditorTest, ABarCodeWithoutANewRecordFillsNoRecord) {
  Edit("NAME", 10);
  Make();
  int filled = 0;
  Editor->OnAddBarCodeRecord = [&](auto*, auto*, TGClass_Record* ARecord, const QString& ACode, int&, bool&) {
    ++filled;
    // If the event came with the existing record, this line would overwrite NAME, field 0. The
    // value "kept" set below would then be lost, which the last check would show.
    if (ARecord) ARecord->SetValue(0, ACode);
  };
  Record->SetValue(0, QStringLiteral("kept"));
  Editor->AppendBarCodeRecord(QStringLiteral("4711"));
  EXPECT_EQ(filled, 0) << "a stand-alone record takes no new record, so no code";
  EXPECT_EQ(Value("NAME"), QStringLiteral("kept"));
}

}  // namespace
