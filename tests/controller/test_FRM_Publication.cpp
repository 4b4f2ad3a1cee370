// The frames of a data publication in the service configuration: its SQL element, the values
// of its parameters, its web configuration, each SQL command and each table name; and every
// row of the controller's frame bindings opens a built frame.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>

#include "ServiceFrameTestSupport.h"
#include "controller/FRM_GQTable.h"
#include "controller/FRM_PublicationElementSQLExecute.h"
#include "controller/FRM_PublicationWebConfig.h"
#include "controller/FRM_SQLCommand.h"
#include "controller/FRM_SQLParamsDefValues.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "controller/ServiceFrames.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "queries/TG_GQSingleQuery.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

namespace {

class PublicationFrames : public ServiceFrameTest {
 protected:
  void SetUp() override {
    ServiceFrameTest::SetUp();
    UserLanguage = gstr_english;
    element = TGClass_PublicationElementSQLExecute::CreateRoot();
    element->SetName(QStringLiteral("Wells"));
    element->SQLExecute()->SetDescription(QStringLiteral("All wells"));
  }
  // Every code posted since the last call is the publication's restart code, and there is one.
  void ExpectRestartCodes() {
    const QList<qint32> codes = host.TakeCodes();
    EXPECT_FALSE(codes.isEmpty());
    for (qint32 c : codes) EXPECT_EQ(c, 306);
  }
  TQuarloPtr<TGClass_PublicationElementSQLExecute> element;
};

// A parameter-value frame for the tests: a fixed height and a label with the parameter's name.
class TGFRM_TestParamValue : public TQ3PropertyFrame {
 public:
  explicit TGFRM_TestParamValue(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
    TQuarloPanel* panel = MakeFramePanel(300, 30);
    Caption = FrameLabel(panel, QString(), 8, 6, 280);
  }
  void SetupEdits() override {
    TQ3PropertyFrame::SetupEdits();
    ++Setups;
    if (auto* param = dynamic_cast<TGClass_SQLParam*>(GetPropertyClassObject())) Caption->setText(param->ParamName());
  }
  TQuarloLabel* Caption;
  int Setups = 0;
};

// Registers the test frame for the parameter-value key while it lives; the registry as it was
// afterwards.
struct TParamValueFrameScope {
  std::vector<TQuarloFrameClasses::TQuarloFrameClass> Saved = QuarloFrameClasses().Items();
  TParamValueFrameScope() {
    // The test's frame in place of one the program registered (the first binding wins).
    QuarloFrameClasses().Clear();
    for (const auto& item : Saved)
      if (item.TheType != TGFrame_SQLParamValue::StaticClass())
        QuarloFrameClasses().RegisterClass(item.TheType, item.TheFrame);
    QuarloFrameClasses().Register<TGFRM_TestParamValue>(TGFrame_SQLParamValue::StaticClass());
  }
  ~TParamValueFrameScope() {
    QuarloFrameClasses().Clear();
    for (const auto& item : Saved) QuarloFrameClasses().RegisterClass(item.TheType, item.TheFrame);
  }
};

// No frame for the parameter-value key while it lives (the program registers one); the
// registry as it was afterwards.
struct TNoParamValueFrameScope {
  std::vector<TQuarloFrameClasses::TQuarloFrameClass> Saved = QuarloFrameClasses().Items();
  TNoParamValueFrameScope() {
    QuarloFrameClasses().Clear();
    for (const auto& item : Saved)
      if (item.TheType != TGFrame_SQLParamValue::StaticClass())
        QuarloFrameClasses().RegisterClass(item.TheType, item.TheFrame);
  }
  ~TNoParamValueFrameScope() {
    QuarloFrameClasses().Clear();
    for (const auto& item : Saved) QuarloFrameClasses().RegisterClass(item.TheType, item.TheFrame);
  }
};

// Types into a memo as a user does: a line break is the Return key.
void TypeIntoMemo(QWidget* Memo, const QString& Text) {
  const QStringList lines = Text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QCoreApplication::sendEvent(Memo, &press);
    }
    TypeText(Memo, lines[i]);
  }
}

}  // namespace

TEST_F(PublicationFrames, TheElementFrameFillsAndWritesItsPropertiesAndTheStatementsOwn) {
  element->SetProceedChilds(true);
  element->SQLExecute()->SetIgnoreSQLError(true);
  TGFRM_PublicationElementSQLExecute frame(nullptr);
  EXPECT_FALSE(frame.AlignClient);
  EXPECT_FALSE(frame.AutoClassValid);
  host.Show(&frame, element.get());
  EXPECT_EQ(frame.LBName->text(), QStringLiteral("Name:"));
  EXPECT_EQ(frame.CBChilds->text(), ResStr(6039));
  EXPECT_EQ(frame.GB_Options->title(), ResStr(1367));
  EXPECT_EQ(frame.EDName->text(), QStringLiteral("Wells"));
  EXPECT_EQ(frame.MemoDescription->toPlainText(), QStringLiteral("All wells"));
  EXPECT_TRUE(frame.CBActive->isChecked());
  EXPECT_TRUE(frame.CBIgnoreSQLE->isChecked());
  EXPECT_TRUE(frame.CBChilds->isChecked());
  EXPECT_FALSE(frame.CBSelectData->isChecked());
  EXPECT_TRUE(host.TakeCodes().isEmpty());  // filling posts nothing
  SaveTestPicture(frame, QStringLiteral("FRM_PublicationElementSQLExecute"));

  // The name loses its blanks on both sides, the description only its trailing ones.
  frame.EDName->clear();
  TypeText(frame.EDName, QStringLiteral("  Wells by depth "));
  EXPECT_EQ(element->Name(), QStringLiteral("Wells by depth"));
  EXPECT_EQ(frame.EDName->text(), QStringLiteral("  Wells by depth "));  // the edit keeps what was typed
  ExpectRestartCodes();
  frame.MemoDescription->clear();
  host.TakeCodes();
  TypeIntoMemo(frame.MemoDescription, QStringLiteral("  deep\nwells  \n"));
  EXPECT_EQ(element->SQLExecute()->Description(), QStringLiteral("  deep\nwells"));
  ExpectRestartCodes();
  const struct {
    TQuarloCheckBox* check;
    std::function<bool()> stored;
  } checks[] = {
      {frame.CBActive, [&] { return element->Active(); }},
      {frame.CBIgnoreSQLE, [&] { return element->SQLExecute()->IgnoreSQLError(); }},
      {frame.CBChilds, [&] { return element->ProceedChilds(); }},
      {frame.CBSelectData, [&] { return element->SelectData(); }},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.check->text().toStdString());
    const bool before = c.stored();
    c.check->click();
    EXPECT_NE(c.stored(), before);
    EXPECT_EQ(host.TakeCodes(), QList<qint32>{306});
  }
}

TEST_F(PublicationFrames, WithoutAParameterFrameOnlyTheEmptyGroupShows) {
  TNoParamValueFrameScope scope;
  element->SQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Numeric, QStringLiteral("DEPTH"));
  TGFRM_SQLParamsDefValues frame(nullptr);
  host.Show(&frame, element.get());
  EXPECT_TRUE(frame.FSubFrames.empty());
  EXPECT_EQ(frame.GBParams->title(), QStringLiteral("Parameters"));
  const QMargins m = frame.GBParams->contentsMargins();
  EXPECT_EQ(frame.FindFramePanel()->height(), m.top() + m.bottom() + 20);
  EXPECT_EQ(frame.height(), frame.FindFramePanel()->height());
  SaveTestPicture(frame, QStringLiteral("FRM_SQLParamsDefValues-empty"));
}

TEST_F(PublicationFrames, EachParameterGetsASubFrameBelowTheOnesBefore) {
  TParamValueFrameScope scope;
  TGClass_SQLParams* params = element->SQLExecute()->SQLParamsDef()->SQLParams();
  params->AddParam(SQLParamType_Numeric, QStringLiteral("DEPTH"));
  params->AddParam(SQLParamType_String, QStringLiteral("NAME"));
  params->AddParam(SQLParamType_Date, QStringLiteral("FROM"));
  TGFRM_SQLParamsDefValues frame(nullptr);
  frame.resize(420, frame.height());
  host.Show(&frame, element.get());
  ASSERT_EQ(frame.FSubFrames.size(), 3u);
  const QMargins m = frame.GBParams->contentsMargins();
  int sum = 0;
  for (size_t i = 0; i < frame.FSubFrames.size(); ++i) {
    SCOPED_TRACE(i);
    auto* sub = static_cast<TGFRM_TestParamValue*>(frame.FSubFrames[i].data());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->objectName(), QStringLiteral("SubFrame%1").arg(i));
    EXPECT_EQ(sub->parentWidget(), frame.GBParams);
    EXPECT_EQ(sub->y(), m.top() + sum);
    EXPECT_EQ(sub->GetPropertyClassObject(), params->Items()[qsizetype(i)]);
    EXPECT_EQ(sub->Setups, 1);  // the frame's setup fills each parameter's frame
    sum += sub->height();
  }
  EXPECT_EQ(static_cast<TGFRM_TestParamValue*>(frame.FSubFrames[1].data())->Caption->text(),
            QStringLiteral("%STRINGPARAMNAME"));
  EXPECT_EQ(frame.FindFramePanel()->height(), sum + m.top() + m.bottom() + 20);
  EXPECT_EQ(frame.height(), frame.FindFramePanel()->height());
  SaveTestPicture(frame, QStringLiteral("FRM_SQLParamsDefValues"));

  // A parameter definition itself shows its parameters too; another object none. A new
  // attachment replaces the sub-frames of the one before.
  TGFRM_SQLParamsDefValues defs(nullptr);
  host.Show(&defs, element->SQLExecute()->SQLParamsDef());
  EXPECT_EQ(defs.FSubFrames.size(), 3u);
  QPointer<TQ3PropertyFrame> first = defs.FSubFrames[0];
  host.Show(&defs, element->SQLExecute());
  EXPECT_TRUE(defs.FSubFrames.empty());
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(defs.FindFramePanel()->height(), m.top() + m.bottom() + 20);
}

TEST_F(PublicationFrames, TheWebConfigurationKeepsTheWholeStyleDescription) {
  TGClass_PublicationWebConfig* web = element->WebConfig();
  ASSERT_NE(web, nullptr);
  web->SetStyleDescription(QStringLiteral("table { border: 1px }"));
  TGFRM_PublicationWebConfig frame(nullptr);
  EXPECT_TRUE(frame.AlignClient);
  host.Show(&frame, web);
  EXPECT_EQ(frame.LB_StyleDescription->text(), QStringLiteral("Styledescription:"));
  EXPECT_EQ(frame.Memo_StyleDescription->toPlainText(), QStringLiteral("table { border: 1px }"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_PublicationWebConfig"));
  frame.Memo_StyleDescription->moveCursor(QTextCursor::End);
  TypeIntoMemo(frame.Memo_StyleDescription, QStringLiteral(" \n"));
  EXPECT_EQ(web->StyleDescription(), QStringLiteral("table { border: 1px } \n"));  // nothing removed
  const QList<qint32> codes = host.TakeCodes();
  ASSERT_FALSE(codes.isEmpty());
  for (qint32 c : codes) EXPECT_EQ(c, 331);
}

TEST_F(PublicationFrames, TheCommandFrameChoosesTheDatabaseTypeByItsOrdinal) {
  TGClass_SQLCommand* command =
      element->SQLExecute()->SQLCommands()->AddCommand(ProviderType_PostGre, QStringLiteral("SELECT 1"));
  TGFRM_SQLCommand frame(nullptr);
  EXPECT_TRUE(frame.AlignClient);
  EXPECT_TRUE(frame.AutoClassValid);
  ASSERT_EQ(frame.CBProvider->count(), 8);
  const QStringList names{ResStr(2381),      QStringLiteral("Microsoft Access"), QStringLiteral("Microsoft SQL-Server"),
                          QStringLiteral("Oracle Server"), QStringLiteral("PostgreSQL"),
                          QStringLiteral("MySQL Server"),  QStringLiteral("SQLite"), QStringLiteral("Firebird")};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frame.CBProvider->itemText(i), names[i]) << i;
  host.Show(&frame, command);
  EXPECT_EQ(frame.LBProvider->text(), QStringLiteral("Database type:"));
  EXPECT_EQ(frame.LBSQL->text(), QStringLiteral("SQL command:"));
  EXPECT_EQ(frame.CBProvider->currentIndex(), 4);
  EXPECT_EQ(frame.MemoSQL->toPlainText(), QStringLiteral("SELECT 1"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_SQLCommand"));

  frame.CBProvider->setCurrentIndex(6);
  emit frame.CBProvider->activated(6);
  EXPECT_EQ(command->ProviderType(), ProviderType_SQLite);
  EXPECT_EQ(command->GetUserClassName(), QStringLiteral("SQLite"));
  ExpectRestartCodes();
  frame.MemoSQL->moveCursor(QTextCursor::End);
  TypeIntoMemo(frame.MemoSQL, QStringLiteral("\n  FROM T  \n\n"));
  EXPECT_EQ(command->SQL(), QStringLiteral("SELECT 1\n  FROM T"));
  ExpectRestartCodes();

  // A stored type this program does not know selects "All databases".
  command->SetPVByte(1, 42);
  frame.SetupEdits();
  EXPECT_EQ(frame.CBProvider->currentIndex(), 0);
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

TEST_F(PublicationFrames, ATableNameLosesItsTrailingBlanks) {
  TQuarloPtr<TGClass_GQTable> table = TGClass_GQTable::CreateRoot();
  table->SetTableName(QStringLiteral("LOC"));
  TGFRM_GQTable frame(nullptr);
  host.Show(&frame, table.get());
  EXPECT_EQ(frame.LBName->text(), ResStr(2051) + QLatin1Char(':'));
  EXPECT_EQ(frame.EDName->text(), QStringLiteral("LOC"));
  SaveTestPicture(frame, QStringLiteral("FRM_GQTable"));
  frame.EDName->clear();
  TypeText(frame.EDName, QStringLiteral(" MESPOINT  "));
  EXPECT_EQ(table->TableName(), QStringLiteral(" MESPOINT"));
  ExpectRestartCodes();
}

// Each row of the controller's binding table names a frame this program builds, and the
// registration binds that frame to the row's class.
TEST_F(PublicationFrames, EveryBindingRowOpensItsFrame) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  qsizetype count = 0;
  const TServiceFrameBinding* rows = ServiceFrameBindings(count);
  ASSERT_GT(count, 0);
  for (qsizetype i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].ObjectClass);
    const TQ3PropertyFrameClass frame = ServiceFrameClassByName(QString::fromLatin1(rows[i].FrameClass));
    ASSERT_NE(frame, nullptr) << rows[i].FrameClass << " is not built";
    const TG_QuarloClass cls = FindAttachedQuarloClass(QString::fromLatin1(rows[i].ObjectClass));
    ASSERT_TRUE(cls) << "the class is not known";
    EXPECT_EQ(registry.FindClassType(cls), frame);
    // The frame can be made and filled in help mode without an object.
    std::unique_ptr<TQ3PropertyFrame> made(frame->Create(nullptr));
    made->SetHelpCtrlClassMode(true);
  }
}

