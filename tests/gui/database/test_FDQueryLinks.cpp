// Controls bound to the fields of a query: one shared mapper following the current record,
// edits written while typing, lookups by dictionary codes, and a picture of a bound form.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>

#include "database/DatabaseTestSupport.h"
#include "database/QXO_BASE.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "gui/database/TG_FDQueryLinks.h"
#include "project/TG_FDQuery.h"
#include "support/TestPictures.h"
#include "ui/UiTestSupport.h"

namespace {

// Each test gets its own SQLite table of three soil records, an open query on it at record 0, and
// a dictionary that turns the codes S, G and U into names. Tests create the controls under FForm
// and link them to fields, then move the query or edit a control and compare the two sides.
class FDQueryLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    FTestDB = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    // An ASSERT in SetUp skips the test body, but TearDown still runs, so it has to cope with
    // members that were not created.
    ASSERT_TRUE(FTestDB->Available()) << FTestDB->SkipReason();
    FLink = std::make_unique<TQXOBASDatabase>(FDC_DataBase, QStringLiteral("LINKS"));
    FLink->QXO_OpenConnection(FTestDB->ConnectionString(), QString(), true);
    ASSERT_TRUE(FLink->IsOpen());
    // Uses the link's own connection, so the table is there for the query opened on the same link
    // below.
    QSqlQuery q(FLink->NativeFDConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE QUARLO_SOIL (ID INTEGER, NAME VARCHAR(40), CODE VARCHAR(10))")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO QUARLO_SOIL VALUES (1, 'Pit 1', 'S'), (2, 'Pit 2', 'G'), "
                                      "(3, 'Pit 3', 'U')")));
    FQuery = std::make_unique<TGFDQuery>(*FLink);
    // The sort fixes the record numbers the tests rely on: 0 is Pit 1, 1 is Pit 2 and 2 is Pit 3.
    FQuery->SetSQL(QStringLiteral("SELECT ID, NAME, CODE FROM QUARLO_SOIL ORDER BY ID"));
    FQuery->Open();
    FDictionary = MakeTestDictionary({{"S", "Sand", ""}, {"G", "Gravel", ""}, {"U", "Silt", ""}});
  }
  void TearDown() override {
    // Goes from the controls to the query to the connection, so that no query is left when the
    // database closes.
    FForm.reset();
    FQuery.reset();
    // Null when SetUp stopped before creating the link.
    if (FLink) FLink->QXO_CloseDataBase();
  }

  TFakeTranslationTypes FTypes;
  std::unique_ptr<TTestDatabase> FTestDB;
  std::unique_ptr<TQXOBASDatabase> FLink;
  std::unique_ptr<TGFDQuery> FQuery;
  // Lookup links are given this dictionary by reference. It is released with the fixture, after
  // TearDown has already freed the query.
  TQuarloPtr<TGClass_Dictionary> FDictionary;
  std::unique_ptr<QWidget> FForm;
};

TEST_F(FDQueryLinks, TwoLinksShareOneMapperThatFollowsTheCurrentRecord) {
  // The mapper does not exist until the first link is added.
  EXPECT_EQ(QueryLinkMapper(*FQuery), nullptr);
  FForm = std::make_unique<QWidget>();
  auto* name = new QLineEdit(FForm.get());
  auto* id = new QSpinBox(FForm.get());
  AddComponentLink(*FQuery, name, QStringLiteral("NAME"));
  QDataWidgetMapper* mapper = QueryLinkMapper(*FQuery);
  ASSERT_NE(mapper, nullptr);
  // Lower case on purpose: the column is ID, and the value 1 below shows that field names match in
  // any letter case.
  AddComponentLink(*FQuery, id, QStringLiteral("id"));
  EXPECT_EQ(QueryLinkMapper(*FQuery), mapper);
  EXPECT_EQ(FQuery->BindSourceDB(), mapper->model());
  EXPECT_EQ(name->text(), QStringLiteral("Pit 1"));
  EXPECT_EQ(id->value(), 1);
  // Record numbers start at 0, so 2 is the third record.
  FQuery->SetRecNo(2);
  EXPECT_EQ(name->text(), QStringLiteral("Pit 3"));
  EXPECT_EQ(id->value(), 3);
  // A field the query does not have leaves its control empty.
  auto* missing = new QLineEdit(FForm.get());
  AddComponentLink(*FQuery, missing, QStringLiteral("NOPE"));
  EXPECT_EQ(missing->text(), QString());
}

TEST_F(FDQueryLinks, TypingWritesTheFieldAtOnce) {
  FForm = std::make_unique<QWidget>();
  auto* name = new QLineEdit(FForm.get());
  AddComponentLink(*FQuery, name, QStringLiteral("NAME"));
  // Typing happens on a middle record, so a write to the wrong one would show when record 0 is
  // read at the end.
  FQuery->SetRecNo(1);
  // The first key then replaces "Pit 2" instead of adding to it.
  name->selectAll();
  // Real key events, because setText does not count as user input and emits no textEdited signal.
  for (QChar c : QStringLiteral("Trench")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(name, &press);
  }
  EXPECT_EQ(name->text(), QStringLiteral("Trench"));
  // Read with no submit, focus change or record move in between, so the field must have been
  // written during the typing.
  EXPECT_EQ(FQuery->FieldByNameStr(QStringLiteral("NAME")), QStringLiteral("Trench"));
  FQuery->SetRecNo(0);
  EXPECT_EQ(FQuery->FieldByNameStr(QStringLiteral("NAME")), QStringLiteral("Pit 1"));
}

TEST_F(FDQueryLinks, ALookupListsTheDisplayNamesAndWritesTheChosenCode) {
  FForm = std::make_unique<QWidget>();
  auto* code = new QComboBox(FForm.get());
  AddLookupComponentLink(*FQuery, code, QStringLiteral("CODE"), *FDictionary);
  // Dictionary(0) is used below and needs this one helper to exist.
  ASSERT_EQ(FQuery->DictionaryCount(), 1);
  QStringList shown;
  for (int i = 0; i < code->count(); ++i) shown << code->itemText(i);
  EXPECT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown.contains(QStringLiteral("Gravel")));
  EXPECT_EQ(code->currentText(), QStringLiteral("Sand"));  // record 0 holds "S"
  FQuery->SetRecNo(1);
  EXPECT_EQ(code->currentText(), QStringLiteral("Gravel"));
  // Changing the index in code does not emit activated, the signal for a choice made by the user,
  // so the next line emits it by hand.
  code->setCurrentIndex(code->findText(QStringLiteral("Silt")));
  emit code->activated(code->currentIndex());
  // The field receives the code "U", not the shown name "Silt".
  EXPECT_EQ(FQuery->FieldByNameStr(QStringLiteral("CODE")), QStringLiteral("U"));
  // The helper's table: the field's name for the codes and "DisplayName" for the texts.
  TQuarloMemTable& table = FQuery->Dictionary(0)->BindingTable();
  EXPECT_EQ(table.Column(0).Name, QStringLiteral("CODE"));
  EXPECT_EQ(table.Column(1).Name, QStringLiteral("DisplayName"));
}

TEST_F(FDQueryLinks, TheQueryFreesItsHelpersBeforeItsControls) {
  FForm = std::make_unique<QWidget>();
  auto* code = new QComboBox(FForm.get());
  auto* name = new QLineEdit(FForm.get());
  AddLookupComponentLink(*FQuery, code, QStringLiteral("CODE"), *FDictionary);
  AddComponentLink(*FQuery, name, QStringLiteral("NAME"));
  // Reverses the order of TearDown: here the query goes while the controls live on. TearDown later
  // resets an already empty pointer, which does nothing.
  FQuery.reset();  // the controls stay and are still usable
  // The list entries came from the query's helper and disappear with it.
  EXPECT_EQ(code->count(), 0);
  name->setText(QStringLiteral("still here"));
  EXPECT_EQ(name->text(), QStringLiteral("still here"));
}

TEST_F(FDQueryLinks, PictureOfABoundForm) {
  FForm = std::make_unique<QWidget>();
  auto* layout = new QFormLayout(FForm.get());
  // Created without a parent. Adding them to the layout makes them children of FForm, which then
  // deletes them.
  auto* id = new QSpinBox;
  auto* name = new QLineEdit;
  auto* code = new QComboBox;
  layout->addRow(QStringLiteral("Number"), id);
  layout->addRow(QStringLiteral("Name"), name);
  layout->addRow(QStringLiteral("Soil"), code);
  AddComponentLink(*FQuery, id, QStringLiteral("ID"));
  AddComponentLink(*FQuery, name, QStringLiteral("NAME"));
  AddLookupComponentLink(*FQuery, code, QStringLiteral("CODE"), *FDictionary);
  // Moves after all links are made, so the picture shows every control following to Pit 2 and
  // Gravel.
  FQuery->SetRecNo(1);
  FForm->resize(320, 120);
  EXPECT_FALSE(SaveTestPicture(*FForm, QStringLiteral("FDQueryLinks_BoundForm")).isEmpty());
  EXPECT_EQ(name->text(), QStringLiteral("Pit 2"));
  EXPECT_EQ(code->currentText(), QStringLiteral("Gravel"));
}

}  // namespace
