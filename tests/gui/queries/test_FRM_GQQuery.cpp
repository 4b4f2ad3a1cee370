// The query and sub-query frames on a query read from its file: filling writes and posts
// nothing, each edit reaches its property with its code, the enabling rules follow the
// query's kind and the frame handler, and the SQL preview shows the template's SQL under a
// project and under a database in the read-only text window.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <functional>

#include "gui/queries/FRM_GQQuery.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "queries/TG_GQQueryHelper.h"
#include "tests/gui/queries/QueryFrameTestSupport.h"
#include "ui/DLG_ShowText.h"
#include "base/EXT_EXC.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

using quarlo_test::QueryFrameTest;
}  // namespace

// Sixteen names are listed, so the registry must hold 18 entries: one for each name and two more
// for the template's graphic keys. A newly registered frame has to be added here or the count no
// longer matches.
TEST_F(QueryFrameTest, EveryFrameIsRegisteredForItsClassAndFoundByName) {
  const char* const names[] = {"TGFRM_GQAnd", "TGFRM_GQQuery", "TGFRM_GQSingleQuery", "TGFRM_GQOrder",
                               "TGFRM_GQResultField", "TGFRM_GQVisual", "TGFRM_GQVisuals", "TGFRM_GQFrameQueries",
                               "TGFRM_GQConfig", "TGFRM_GQConfigQOM", "TGFRM_GQConfigSysExecute",
                               "TGFRM_GQTemplateDef", "TGFRM_GQTemplateJoin", "TGFRM_GQTemplateWhereFields",
                               "TGFRM_GQTemplateDestFields", "TGFRM_GQUserSQL"};
  // The template's two frames serve the keys of a template in a graphic as well.
  EXPECT_EQ(Classes.Count(), int(std::size(names)) + 2);
  for (const char* name : names) {
    // The assertion ends the test on an unknown name, because the null class would be dereferenced
    // by Create below.
    TQ3PropertyFrameClass cls = QueryFrameClassByName(QString::fromLatin1(name));
    ASSERT_NE(cls, nullptr) << name;
    bool registered = false;
    for (const auto& item : Classes.Items()) registered = registered || item.TheFrame == cls;
    EXPECT_TRUE(registered) << name;
    // The frame is made without a parent, so the unique pointer is its sole owner and destroys it
    // at the end of each pass.
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    EXPECT_TRUE(frame->FindFramePanel()) << name;
  }
  // An unknown name is answered with null and no exception, which is what the assertion in the
  // loop relies on.
  EXPECT_EQ(QueryFrameClassByName(QStringLiteral("TGFRM_GQNone")), nullptr);
}

// The values checked here are the starting point of the edit tests below. The sequence box and the
// replace box are ticked, for example, so a first click on either one switches it off.
TEST_F(QueryFrameTest, QueryFrameShowsTheLoadedQuery) {
  auto f = MakeFrame<TGFRM_GQQuery>(Query.get(), "TGFRM_GQQuery");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDName->text(), QStringLiteral("Boreholes"));
  EXPECT_TRUE(f->RBTSys->isChecked());
  EXPECT_TRUE(f->RBResLoc->isChecked());
  EXPECT_TRUE(f->CBSeq->isChecked());
  EXPECT_TRUE(f->CBReplaceDefQuery->isChecked());
  EXPECT_EQ(f->EDRepName->text(), QStringLiteral("All objects"));
  // These four controls are the ones whose enabling depends on the query's kind or on the replace
  // box. The casts give the braced list one common pointer type, without which the loop could not
  // deduce it.
  for (QWidget* w : {static_cast<QWidget*>(f->EDName), static_cast<QWidget*>(f->CBSeq),
                     static_cast<QWidget*>(f->LBRepName), static_cast<QWidget*>(f->EDRepName)})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(f->LBRepName->text(), QStringLiteral("Name of default query to replace:"));
  // Tags are dynamic Qt properties. A missing one would read as 0, so these two checks also fail
  // when the tag was never set.
  EXPECT_EQ(f->RBTSys->property("Tag").toInt(), 2);
  EXPECT_EQ(f->CBReplaceDefQuery->property("Tag").toInt(), 13);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQQuery")).isEmpty());
}

TEST_F(QueryFrameTest, EveryOtherQueryKindIsATemplateWithoutNameAndSequence) {
  for (TGQ_QueryType type : {gqgqt_AllObjects, gqgqt_LocTypes, gqgqt_User, gqgqt_InvTypes, gqgqt_UserSys,
                             gqgqt_ExtObj, gqgqt_SysTemplate, gqgqt_VirtualProjekt, gqgqt_AllObjectsReplace}) {
    // The kind is set before the frame is made, so the filling itself has to choose the radio
    // button and the enabling. Each kind gets a new frame and nothing carries over from the pass
    // before.
    Query->SetQueryType(type);
    auto f = MakeFrame<TGFRM_GQQuery>(Query.get(), "TGFRM_GQQuery");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->RBTSysTemplate->isChecked()) << int(type);
    EXPECT_FALSE(f->EDName->isEnabled()) << int(type);
    EXPECT_FALSE(f->CBSeq->isEnabled()) << int(type);
  }
}

// Each row gives a name, an action, a way to read the property back, the expected text and the
// expected codes. The rows share one query and one frame, so their order matters: the template
// kind is clicked first because the executable kind is already checked, and measurement points
// come before objects for the same reason. The last row expects "0|x" because the row before it
// stored "x".
TEST_F(QueryFrameTest, QueryEditsReachTheQueryAndPost305) {
  auto f = MakeFrame<TGFRM_GQQuery>(Query.get(), "TGFRM_GQQuery");
  ASSERT_TRUE(f);
  TGClass_GQQuery* q = Query.get();
  RunCases({
      {"template kind", [&] { f->RBTSysTemplate->click(); }, [&] { return QString::number(q->QueryType()); },
       QStringLiteral("7"), {305}},
      {"executable kind", [&] { f->RBTSys->click(); }, [&] { return QString::number(q->QueryType()); },
       QStringLiteral("6"), {305}},
      {"measurement points", [&] { f->RBResMes->click(); }, [&] { return QString::number(q->QueryResultType()); },
       QStringLiteral("1"), {305}},
      {"objects", [&] { f->RBResLoc->click(); }, [&] { return QString::number(q->QueryResultType()); },
       QStringLiteral("0"), {305}},
      {"sequence off", [&] { f->CBSeq->click(); },
       [&] { return QString::number(q->Queries()->ExecuteSequence()); }, QStringLiteral("0"), {305}},
      {"foreign objects", [&] { f->CBAllowForeignObjects->click(); },
       [&] { return QString::number(q->AllowForeignObjects()); }, QStringLiteral("1"), {305}},
      {"name keeps leading blanks", [&] { f->EDName->setText(QStringLiteral("  x  ")); },
       [&] { return q->QueryName(); }, QStringLiteral("  x"), {305}},
      {"replaced name is trimmed", [&] { f->EDRepName->setText(QStringLiteral("  x  ")); },
       [&] { return q->DefaultQuarloQueryName(); }, QStringLiteral("x"), {305}},
      {"replace off keeps the name", [&] { f->CBReplaceDefQuery->click(); },
       [&] { return QString::number(q->ReplaceDefaultQuarloQuery()) + u'|' + q->DefaultQuarloQueryName(); },
       QStringLiteral("0|x"), {305}},
  });
  // Switching the replacement off only disables the label and the edit. The edit still shows "  x
  // " while the property holds the trimmed "x", so storing a value does not write it back into the
  // control being typed in.
  EXPECT_FALSE(f->LBRepName->isEnabled());
  EXPECT_FALSE(f->EDRepName->isEnabled());
  EXPECT_EQ(f->EDRepName->text(), QStringLiteral("  x  "));
  // Going back to the template kind at run time must disable the same two controls as loading a
  // template does.
  f->RBTSysTemplate->click();
  EXPECT_FALSE(f->EDName->isEnabled());
  EXPECT_FALSE(f->CBSeq->isEnabled());
}

TEST_F(QueryFrameTest, AHandlerAskingForDisabledDisplayKeepsTheFourControlsDisabled) {
  // Set before the frame is made, so that the first filling already meets a handler asking for
  // disabled display.
  Handler.ShowDisabled = true;
  auto f = MakeFrame<TGFRM_GQQuery>(Query.get(), "TGFRM_GQQuery");
  ASSERT_TRUE(f);
  // An executable query with the replacement on would otherwise enable all four controls, as the
  // loading test shows. With both facts asserted, the disabled state can only come from the
  // handler.
  ASSERT_EQ(Query->QueryType(), gqgqt_SysExecute);
  ASSERT_TRUE(Query->ReplaceDefaultQuarloQuery());
  const auto allDisabled = [&] {
    return !f->EDName->isEnabled() && !f->CBSeq->isEnabled() && !f->LBRepName->isEnabled() &&
           !f->EDRepName->isEnabled();
  };
  EXPECT_TRUE(allDisabled());
  // Two clicks switch the replacement off and on again, ending in the starting state after passing
  // through both enabling rules. The click on the kind that is already checked still emits Qt's
  // clicked signal, so its handler runs as well.
  f->CBReplaceDefQuery->click();
  f->CBReplaceDefQuery->click();
  f->RBTSys->click();
  EXPECT_TRUE(allDisabled());
}

TEST_F(QueryFrameTest, QueryHelpValues) {
  TGFRM_GQQuery help(nullptr);
  // The width is read before help mode is switched on, because the mode widens the panel by half.
  // The division is on integers: a width of 401 would become 401 + 200 = 601.
  const int width = help.FramePanel->width();
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.FramePanel->width(), width + width / 2);
  EXPECT_TRUE(help.RBTSys->isChecked());
  EXPECT_TRUE(help.RBResLoc->isChecked());
  EXPECT_EQ(help.EDName->text(), QStringLiteral("System query 1"));
  // Like the query frame above, this one has no property object. The texts and checked buttons
  // come from help mode alone.
  TGFRM_GQSingleQuery single(nullptr);
  single.SetHelpCtrlClassMode(true);
  EXPECT_EQ(single.EDName->text(), QStringLiteral("Sub-query 1"));
  EXPECT_TRUE(single.RBOr->isChecked());
}

// The posted code depends on the edit: 304 for the name, 305 for the link and the description, 306
// for the kind. The name loses its trailing blank and tab but keeps its leading blanks; the
// description gets plain line feeds and loses its trailing blanks and last line break.
TEST_F(QueryFrameTest, SubQueryFrameShowsAndEditsTheSubQuery) {
  auto f = MakeFrame<TGFRM_GQSingleQuery>(Single, "TGFRM_GQSingleQuery");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->EDName->text(), QStringLiteral("Drillings"));
  EXPECT_TRUE(f->RBTemplate->isChecked());
  EXPECT_TRUE(f->RBOr->isChecked());
  EXPECT_EQ(f->EDDescription->toPlainText(), QStringLiteral("Drillings of the project"));
  EXPECT_TRUE(f->GBTree->isEnabled());
  EXPECT_TRUE(f->BTSQL1->isEnabled());
  TGClass_GQSingleQuery* s = Single;
  RunCases({
      {"name", [&] { f->EDName->setText(QStringLiteral("  Sub \t")); }, [&] { return s->QueryName(); },
       QStringLiteral("  Sub"), {304}},
      {"and", [&] { f->RBAnd->click(); }, [&] { return QString::number(s->AndTree()); }, QStringLiteral("1"), {305}},
      {"description", [&] { f->EDDescription->setPlainText(QStringLiteral("a\r\nb  \r\n")); },
       [&] { return s->QueryDescription(); }, QStringLiteral("a\nb"), {305}},
      {"alternative SQL", [&] { f->RBUserSQL->click(); }, [&] { return QString::number(s->QueryType()); },
       QStringLiteral("2"), {306}},
  });
  // The alternative SQL command uses neither the and/or choice nor the preview, so the group, both
  // radio buttons and the button go off together. Choosing the template again has to bring the
  // button back.
  for (QWidget* w : {static_cast<QWidget*>(f->GBTree), static_cast<QWidget*>(f->RBOr),
                     static_cast<QWidget*>(f->RBAnd), static_cast<QWidget*>(f->BTSQL1)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  f->RBTemplate->click();
  EXPECT_EQ(s->QueryType(), gqsqt_UserTemplate);
  EXPECT_TRUE(f->BTSQL1->isEnabled());
  // The list holds this one click's code and nothing else, so the rows above must have left no
  // codes behind.
  EXPECT_EQ(TakeCodes(), QList<qint64>({306}));
}

TEST_F(QueryFrameTest, SQLPreviewShowsTheTemplateUnderAProjectAndADatabase) {
  auto f = MakeFrame<TGFRM_GQSingleQuery>(Single, "TGFRM_GQSingleQuery");
  ASSERT_TRUE(f);
  TGClass_GQQueryHelper helper;
  // The expected statements come straight from the helper for the same sub-query, once for each
  // level. The test thus compares what the window shows with what the helper builds and needs no
  // copy of the SQL.
  const QString project = helper.GetUserTemplateSQL(nullptr, Single, gqqnl_project, qbusqlo_Preview, nullptr, nullptr);
  const QString database =
      helper.GetUserTemplateSQL(nullptr, Single, gqqnl_database, qbusqlo_Preview, nullptr, nullptr);
  // Guards the comparison below: two empty statements would otherwise match an empty preview.
  ASSERT_TRUE(project.startsWith(QStringLiteral("SELECT "))) << project.toStdString();
  // The whole query is serialized before the click, so a change to any stored property would show
  // up as a difference in the bytes.
  const QByteArray before = Query->SaveQuarloClassToBytes();
  QStringList shown;
  QString caption, comment;
  bool memoReadOnly = false;
  // The hook copies what it needs while it has the dialog, since the checks run after the click
  // has returned. The lambda refers to locals of this test, so the former hook must be put back
  // before they go out of scope.
  const TTextDialogShowHook old = SetTextDialogShowHook([&](TDlgShowText& d) {
    shown = d.Lines();
    caption = d.windowTitle();
    comment = d.LBComment->text();
    memoReadOnly = d.Memo->isReadOnly();
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("FRM_GQSingleQuery_Preview")).isEmpty());
  });
  f->BTSQL1->click();
  SetTextDialogShowHook(old);
  const QString head1 = QStringLiteral("Query beneath the object type Project:");
  const QString head2 = QStringLiteral("Query beneath the object type Database:");
  // Each part is a heading, a rule of underscores as long as the heading, an empty line and the
  // statement; two empty lines separate the parts. The first heading has 38 characters and gets 38
  // underscores, the second has 39.
  EXPECT_EQ(shown, QStringList({head1, QString(head1.size(), u'_'), QString(), project, QString(), QString(), head2,
                                QString(head2.size(), u'_'), QString(), database}));
  EXPECT_EQ(caption, QStringLiteral("SQL-Preview"));
  EXPECT_EQ(comment, QStringLiteral("Sub-query: Drillings"));
  EXPECT_TRUE(memoReadOnly);
  EXPECT_EQ(Query->SaveQuarloClassToBytes(), before) << "the preview changes nothing stored";
  EXPECT_TRUE(TakeCodes().isEmpty());
}

// A sub-query of any type with a preview whose template names no tables, or no fields, has no statement: the preview says
// that the template lacks them instead of showing "SELECT DISTINCT  FROM  WHERE ..." as if it
// were one; in English and German, with a picture of each.
TEST_F(QueryFrameTest, ThePreviewOfATemplateWithoutTablesOrFieldsSaysSo) {
  // A flag that is true means that part of the template is filled in. The combination with both
  // parts filled is left out because it yields a real statement.
  struct TCase {
    const char* Name;
    bool Tables, Fields;
  };
  // Two languages, four types and three cases make 24 passes. The language is global state, so it
  // is set before the frame is made and put back to English after the loops.
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    for (const TGQ_SingleQueryType type : {gqsqt_UserTemplate, gqsqt_DefaultJoin, gqsqt_UserJoin, gqsqt_UserSQL})
    for (const TCase& c : {TCase{"neither", false, false}, TCase{"no tables", false, true}, TCase{"no fields", true, false}}) {
      SCOPED_TRACE(std::string(suffix) + " " + c.Name + " type " + std::to_string(int(type)));
      // The new sub-query is added to the shared query and stays the last in the list, which is
      // why the end of the pass can remove it by the index Count() - 1.
      TGClass_GQSingleQuery* empty = Query->SingleQueries()->AddQuery();
      empty->SetQueryName(QStringLiteral("Empty"));
      empty->SetQueryType(type);
      TGClass_GQTemplateDef* def = empty->TemplateDef();
      if (c.Tables) def->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_LOCREG"));
      if (c.Fields) {
        def->TemplateDestFields()->SetDestPRJIDField(QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
        def->TemplateDestFields()->SetDestLOCIDField(QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
      }
      auto f = MakeFrame<TGFRM_GQSingleQuery>(empty, "TGFRM_GQSingleQuery");
      ASSERT_TRUE(f);
      QStringList shown;
      const TTextDialogShowHook old = SetTextDialogShowHook([&](TDlgShowText& d) {
        shown = d.Lines();
        // One picture for each language is enough, so it is taken only for the template type with
        // neither tables nor fields.
        if (!c.Tables && !c.Fields && type == gqsqt_UserTemplate) {
          EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("FRM_GQSingleQuery_EmptyTemplate_") + QLatin1String(suffix)).isEmpty());
        }
      });
      // The alternative SQL command has no preview: its button is disabled and shows nothing.
      const bool preview = type != gqsqt_UserSQL;
      EXPECT_EQ(f->BTSQL1->isEnabled(), preview);
      // Qt's click() does nothing on a disabled button. For the alternative SQL command the hook
      // is therefore not reached and the list stays empty.
      f->BTSQL1->click();
      SetTextDialogShowHook(old);
      // ResStr reads the message in the current user language, so the same expression checks the
      // English and the German text.
      EXPECT_EQ(shown, preview ? QStringList{ResStr(30950)} : QStringList());
      EXPECT_FALSE(shown.join(u' ').contains(QStringLiteral("SELECT"))) << shown.join(u'\n').toStdString();
      // The frame works on this sub-query and has to be gone before the sub-query is freed.
      f.reset();
      Query->SingleQueries()->AtFree(Query->SingleQueries()->Count() - 1);
    }
  }
  UserLanguage = gstr_english;
}

TEST_F(QueryFrameTest, AnSQLErrorOfThePreviewReachesTheErrorBoxAndShowsNoWindow) {
  // The semicolon makes this field name unacceptable in SQL. It is stored without complaint and is
  // refused only when the preview builds the statement.
  Single->Visuals()->AddVisual(QStringLiteral("LOCNAME;DROP"), QString(), gqvs_AscSort);
  auto f = MakeFrame<TGFRM_GQSingleQuery>(Single, "TGFRM_GQSingleQuery");
  ASSERT_TRUE(f);
  QStringList errors;
  // The handler collects the error that the click would otherwise show in a box. It refers to a
  // local list, so it is reset to null after the click.
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { errors << ExceptionMessage(e); });
  bool shown = false;
  const TTextDialogShowHook old = SetTextDialogShowHook([&](TDlgShowText&) { shown = true; });
  f->BTSQL1->click();
  SetTextDialogShowHook(old);
  QuarloUIBridge().SetUIOnShowException(nullptr);
  EXPECT_FALSE(shown);
  // Must stop the test when the count is wrong, because the next line reads the first element.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(QStringLiteral("LOCNAME;DROP"))) << errors[0].toStdString();
}

// The sub-query frame of the loaded query beside its SQL preview (docs/pictures/query-frames.png).
TEST_F(QueryFrameTest, Pictures) {
  auto f = MakeFrame<TGFRM_GQSingleQuery>(Single, "TGFRM_GQSingleQuery");
  ASSERT_TRUE(f);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("FRM_GQSingleQuery")).isEmpty());
  QPixmap preview;
  // grab() renders a widget at its current size. Polishing and adjusting first gives the dialog
  // its final style and the size of its contents.
  const TTextDialogShowHook old = SetTextDialogShowHook([&](TDlgShowText& d) {
    d.ensurePolished();
    d.adjustSize();
    preview = d.grab();
  });
  f->BTSQL1->click();
  SetTextDialogShowHook(old);
  ASSERT_FALSE(preview.isNull());
  const QPixmap frame = f->grab();
  // The frame and the preview stand side by side with a gap of 12 pixels, and the taller one sets
  // the height. A frame of 400 x 300 and a preview of 500 x 350 would give 912 x 350. A new pixmap
  // has undefined contents, so it is filled before anything is drawn.
  QPixmap both(frame.width() + 12 + preview.width(), std::max(frame.height(), preview.height()));
  both.fill(f->palette().color(QPalette::Window));
  {
    // The inner scope ends the painter before the pixmap is saved, since a paint device should not
    // be used elsewhere while a painter is active on it.
    QPainter p(&both);
    p.drawPixmap(0, 0, frame);
    p.drawPixmap(frame.width() + 12, 0, preview);
  }
  // Saving does not create folders, so the path has to exist first.
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(both.save(TestPictureFolder() + QStringLiteral("/query-frames.png")));
}
