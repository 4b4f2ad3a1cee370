// Regional edit rules of agency object types: the edit-procedure answers and the one
// warning after an edit was saved, shown through the dialog service.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObjectTranslate.h"

using namespace objectfixture;

namespace {

// Stands in for the project database: the procedure, the delete permission and the row count come
// from public fields that a test may change between two calls on the same object. It derives from
// TG_Quarlo as well, because Database_Create takes the owner as a TG_Quarlo.
class TRulesDatabase : public TG_Quarlo, public IQuarloObjectDatabase {
  QUARLO_CLASS(TRulesDatabase, TG_Quarlo)
 public:
  QString Procedure;
  bool MayDelete = false;
  // The count given for whichever table is asked: 0 leaves an archive number free, 1 makes it
  // taken.
  qint64 ArchiveRows = 0;
  QStringList CountedTables;
  QString ConnectionObjectOwnerName() override { return QString(); }
  bool LocRegHasField(const QString&) override { return false; }
  bool ProjectIsReadOnly(const QString&) override { return false; }
  QString ProjectCondition(const QString& AProjectID, QVariantList& ABindings) override {
    // One binding goes in for the one placeholder in the returned condition; the two must stay in
    // step.
    ABindings << AProjectID;
    return QStringLiteral("PRJ_ID = ?");
  }
  qint64 CountTableRows(const QString& ATableName, const QString&, const QVariantList&) override {
    CountedTables << ATableName;
    // The condition and its bindings are ignored, so a test can check which table was counted but
    // not which number was looked for.
    return ArchiveRows;
  }
  QVariant SelectSingleValue(const QString&, const QString&, const QString&, const QVariantList&) override {
    return QVariant();
  }
  QString LocationEditProcedure() override { return Procedure; }
  // Tied to the project that MakeRuleObject assigns: a delete check that passed another project ID
  // would get false even with MayDelete set.
  bool CanDeleteObjects(const QString& AProjectID) override { return MayDelete && AProjectID == u"P00012"; }

 protected:
  TRulesDatabase() = default;
};

// Records the message boxes instead of showing them.
class TRecordingDialogs : public TNoDialogs {
 public:
  QList<TMessageDlgRequest> Shown;
  // Answers mrOk at once, so the code under test runs on as if the user had closed the box.
  int MessageDlg(const TMessageDlgRequest& request) override {
    Shown << request;
    return mrOk;
  }
};

// GoogleTest builds a new fixture for each test, so Dialogs starts empty there; tests that loop
// over cases clear it themselves.
class TranslateEditRules : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    LoadAllStringResources();
    SetQuarloDialogs(&Dialogs);
  }
  // The service was set to the address of a fixture member, so it has to be taken back before the
  // fixture is destroyed.
  void TearDown() override { SetQuarloDialogs(nullptr); }

  // An object of that type in project P00012 (map sheet 1), owned by the database when one
  // is given, with an empty general-data record.
  TQuarloPtr<TGClass_QuarloObject> MakeRuleObject(const QString& AType, TG_Quarlo* ADatabase) {
    // The two layer tables keep DEPTH at position 2, counted from 0 after LOCID and RECID; the
    // rows that the tests add with {2, "4"} therefore hold a depth of 4.
    TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
        MakeDefinitions(AType, {{"GEN1", 1, {"LOCID", "RECID", "TK25", "ARNUM", "ZCOORDE"}},
                                {"GSASCHGE", 2, {"LOCID", "RECID", "DEPTH"}},
                                {"GSASCHS3", 2, {"LOCID", "RECID", "DEPTH"}}});
    TQuarloPtr<TGClass_QuarloObject> object =
        ADatabase ? TGClass_QuarloObject::Database_Create(ADatabase) : TGClass_QuarloObject::Empty_Create();
    object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), AType);
    // The row is added without values, so a test that sets nothing runs with TK25, ARNUM and
    // ZCOORDE empty.
    AddRow(object->TABLES_TableNeeded(1), {});
    return object;
  }

  TRecordingDialogs Dialogs;
};

}  // namespace

TEST_F(TranslateEditRules, AnswersNeedADatabase) {
  for (const char* type : {"GSANHA", "ABDBSEP3"}) {
    TQuarloPtr<TGClass_QuarloObject> alone = MakeRuleObject(QLatin1String(type), nullptr);
    // An end depth of 99 lies far below the single layer at 4, which for GSANHA would be a reason
    // to warn. The false answers below thus come from the absent database, not from harmless data.
    alone->GENDATA_SetFieldContent(QStringLiteral("ZCOORDE"), QStringLiteral("99"), true, false);
    AddRow(alone->TABLES_TableNeeded(QStringLiteral("GSASCHGE")), {{2, QStringLiteral("4")}});
    EXPECT_FALSE(alone->RUNTIME_LocEditSABIS()) << type;
    EXPECT_FALSE(alone->RUNTIME_LocEditSABIS_SEP3()) << type;
    EXPECT_FALSE(alone->RUNTIME_CanDeleteFromDatabase()) << type;
    EXPECT_FALSE(alone->RUNTIME_SpecialWarningAfterEditAfterSave()) << type;
  }
  EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(TranslateEditRules, SabisProcedureByObjectType) {
  TQuarloPtr<TRulesDatabase> database = TRulesDatabase::CreateRoot();
  struct Case {
    const char* type;
    const char* procedure;
    bool sabis, sep3;
  };
  // The pairs show that type and procedure are compared without regard to case, that the SEP3
  // answer needs ABDBSEP3 together with SABIS, and that SABIS alone is not enough: ABDBHLUG still
  // gets false.
  for (const Case& c : {Case{"GSANHA", "SABIS", true, false}, Case{"gsanha", "sabis", true, false},
                        Case{"ABDBSEP3", "Sabis", true, true}, Case{"ABDBSEP3", "RAVO", false, false},
                        Case{"ABDBHLUG", "SABIS", false, false}, Case{"GSANHA", "", false, false}}) {
    database->Procedure = QLatin1String(c.procedure);
    TQuarloPtr<TGClass_QuarloObject> object = MakeRuleObject(QLatin1String(c.type), database.get());
    EXPECT_EQ(object->RUNTIME_LocEditSABIS(), c.sabis) << c.type << " " << c.procedure;
    EXPECT_EQ(object->RUNTIME_LocEditSABIS_SEP3(), c.sep3) << c.type << " " << c.procedure;
  }
}

TEST_F(TranslateEditRules, DeletingAsksTheDatabaseForTheObjectsProject) {
  TQuarloPtr<TRulesDatabase> database = TRulesDatabase::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> object = MakeRuleObject(QStringLiteral("B"), database.get());
  EXPECT_FALSE(object->RUNTIME_CanDeleteFromDatabase());
  // Only the database's answer changes here; the same object must ask again instead of keeping its
  // first result.
  database->MayDelete = true;
  EXPECT_TRUE(object->RUNTIME_CanDeleteFromDatabase());
}

TEST_F(TranslateEditRules, EndDepthBelowTheDeepestLayerShowsTheNote) {
  TQuarloPtr<TRulesDatabase> database = TRulesDatabase::CreateRoot();
  struct Case {
    const char* endDepth;
    bool shown;
  };
  // The layers added below end at 4 and 9 in GSASCHGE and at 12.5 in GSASCHS3, so the deepest is
  // 12.5. 13 lies below it and warns, while 12.5 is equal and does not. 12 is the telling case: it
  // exceeds 9, so it would warn if GSASCHS3 were left out. An empty end depth gives nothing to
  // compare.
  for (const Case& c : {Case{"13", true}, Case{"12.5", false}, Case{"", false}, Case{"12", false}}) {
    Dialogs.Shown.clear();
    TQuarloPtr<TGClass_QuarloObject> object = MakeRuleObject(QStringLiteral("GSANHA"), database.get());
    AddRow(object->TABLES_TableNeeded(QStringLiteral("GSASCHGE")), {{2, QStringLiteral("4")}});
    AddRow(object->TABLES_TableNeeded(QStringLiteral("GSASCHGE")), {{2, QStringLiteral("9")}});
    AddRow(object->TABLES_TableNeeded(QStringLiteral("GSASCHS3")), {{2, QStringLiteral("12.5")}});
    object->GENDATA_SetFieldContent(QStringLiteral("ZCOORDE"), QLatin1String(c.endDepth), true, false);
    EXPECT_EQ(object->RUNTIME_SpecialWarningAfterEditAfterSave(), c.shown) << c.endDepth;
    // An assertion that stops the test, because the checks below read Shown[0] and need that entry
    // to exist.
    ASSERT_EQ(Dialogs.Shown.size(), c.shown ? 1 : 0) << c.endDepth;
    if (c.shown) {
      // The dialog service gets the text wrapped.
      EXPECT_EQ(Dialogs.Shown[0].Text.simplified(), ResStr(QX_EndDepthBelowLastLayer).simplified());
      // Two empty texts would also pass the comparison above, for instance if the resource had not
      // been loaded.
      EXPECT_FALSE(Dialogs.Shown[0].Text.isEmpty());
      EXPECT_EQ(Dialogs.Shown[0].Caption, ResStr(QX_EditRuleCaption));
    }
  }
  // Without layers there is no deepest layer.
  Dialogs.Shown.clear();
  TQuarloPtr<TGClass_QuarloObject> empty = MakeRuleObject(QStringLiteral("GSANHA"), database.get());
  // The same 13 that warned above, now with no layer rows at all.
  empty->GENDATA_SetFieldContent(QStringLiteral("ZCOORDE"), QStringLiteral("13"), true, false);
  EXPECT_FALSE(empty->RUNTIME_SpecialWarningAfterEditAfterSave());
  EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(TranslateEditRules, AgencyWarningsFollowTheEditProcedure) {
  TQuarloPtr<TRulesDatabase> database = TRulesDatabase::CreateRoot();
  struct Case {
    const char* type;
    const char* procedure;
    bool shown;
  };
  // Each agency type warns under its own procedure only, in whatever case it is written: ABDBHLUG
  // under RAVO, ALGBRLP under LRLP. Swapping the procedures silences both, and type B stays silent
  // under RAVO.
  for (const Case& c : {Case{"ABDBHLUG", "lrlp", false}, Case{"ABDBHLUG", "RAVO", true}, Case{"ABDBHLUG", "ravo", true},
                        Case{"ABDBHLUG", "RaVo", true}, Case{"ALGBRLP", "LrLp", true}, Case{"ALGBRLP", "RAVO", false},
                        Case{"B", "RAVO", false}}) {
    Dialogs.Shown.clear();
    database->Procedure = QLatin1String(c.procedure);
    // The map sheet of the project is 1; the object names none.
    TQuarloPtr<TGClass_QuarloObject> object = MakeRuleObject(QLatin1String(c.type), database.get());
    EXPECT_EQ(object->RUNTIME_SpecialWarningAfterEditAfterSave(), c.shown) << c.type << " " << c.procedure;
    ASSERT_EQ(Dialogs.Shown.size(), c.shown ? 1 : 0) << c.type << " " << c.procedure;
    if (c.shown) {
      EXPECT_EQ(Dialogs.Shown[0].Caption, ResStr(QX_EditRuleCaption));
      EXPECT_EQ(Dialogs.Shown[0].DlgType, mtWarning);
      // The field name in the text tells the map sheet warning from the archive number one, which
      // has the same caption.
      EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("TK25"))) << Dialogs.Shown[0].Text.toStdString();
    }
  }
}

TEST_F(TranslateEditRules, ArchiveNumberWarningAfterTheMapSheet) {
  TQuarloPtr<TRulesDatabase> database = TRulesDatabase::CreateRoot();
  database->Procedure = QStringLiteral("RAVO");
  TQuarloPtr<TGClass_QuarloObject> object = MakeRuleObject(QStringLiteral("ABDBHLUG"), database.get());
  // The sheet has to match the project's, otherwise the map sheet warning would come first and
  // hide the archive number check.
  object->GENDATA_SetFieldContent(QStringLiteral("TK25"), QStringLiteral("1"), true, false);
  object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("A-17"), true, false);
  EXPECT_FALSE(object->RUNTIME_SpecialWarningAfterEditAfterSave()) << "sheet fits, number free";
  EXPECT_TRUE(Dialogs.Shown.isEmpty());
  // With one row counted, the unchanged number A-17 is now taken, and the same call that returned
  // false reports a warning.
  database->ArchiveRows = 1;
  EXPECT_TRUE(object->RUNTIME_SpecialWarningAfterEditAfterSave());
  // Looks at the last entry because the earlier call may have counted rows too.
  EXPECT_EQ(database->CountedTables.last(), QStringLiteral("LOC_HLUGSTM"));
  ASSERT_EQ(Dialogs.Shown.size(), 1);
  // The message has a German text only and shows it in every language.
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("Archivnummer"))) << Dialogs.Shown[0].Text.toStdString();
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith(ResStr(QX_EditRuleWarning) + u' '));
  // Without a dialog service the warning is silent but still reported.
  SetQuarloDialogs(nullptr);
  EXPECT_TRUE(object->RUNTIME_SpecialWarningAfterEditAfterSave());
  // Still the one box from before the service was removed.
  EXPECT_EQ(Dialogs.Shown.size(), 1);
}
