#pragma once
// What the query frame tests share: a system query with one sub-query written to a file and
// read back from it, the frame the registry gives for a part of it (checked against the
// frame found by name), the codes the frame posts, and the check that filling a frame left
// the loaded query byte for byte as it was read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "gui/queries/QueryFrames.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQQuery.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace quarlo_test {

// One user action and what it must leave in the object: the property read as a text and
// the codes posted.
struct TFrameCase {
  const char* Action;
  std::function<void()> Do;
  std::function<QString()> Property;
  QString Expected;
  QList<qint64> Codes;
};

class QueryFrameTest : public ::testing::Test {
 public:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterQueryClasses();
    RegisterGraphicDocumentClasses();
    RegisterQueryFrames(Classes);
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
    ASSERT_TRUE(Dir.isValid());
    Query = LoadQuery();
    ASSERT_TRUE(Query);
    Single = Query->SingleQueries()->Query(0);
    ASSERT_NE(Single, nullptr);
  }
  void TearDown() override { RunPosted(); }

  // The query as a user saved it, read back from its file.
  TQuarloPtr<TGClass_GQQuery> LoadQuery() {
    auto q = TGClass_GQQuery::CreateRoot();
    q->SetQueryName(QStringLiteral("Boreholes"));
    q->SetQueryType(gqgqt_SysExecute);
    q->Queries()->SetExecuteSequence(true);
    q->SetReplaceDefaultQuarloQuery(true);
    q->SetDefaultQuarloQueryName(QStringLiteral("All objects"));
    q->QueryConfig()->QueryConditions()->SetText(QStringLiteral("LOCTYPE=BOR\r\nLOCTYPE=SCH\r\n"));
    q->QueryConfig()->ConfigQOM()->MethodListQuery()->AddID(4);
    q->QueryConfig()->ConfigQOM()->MethodListQuery()->AddID(9);
    q->QueryConfig()->ConfigSysExecute()->SetParentNodeType(gqqn_ProjectQueries);
    q->QueryConfig()->ConfigSysExecute()->SetOrderID(12);
    TGClass_GQSingleQuery* s = q->SingleQueries()->AddQuery();
    s->SetQueryName(QStringLiteral("Drillings"));
    s->SetQueryType(gqsqt_UserTemplate);
    s->SetQueryDescription(QStringLiteral("Drillings of the project"));
    s->SetVisualMacro(QStringLiteral("$LOCNAME$"));
    s->SetVisualUpdateMacro(QStringLiteral("$LOCNAME$ (new)"));
    TGClass_GQTemplateDef* def = s->TemplateDef();
    def->TemplateJoin()->SetFrom(QStringLiteral("QUARLO_LOC_LOCREG"));
    def->TemplateWhereFields()->SetWherePRJIDField(QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
    def->TemplateWhereFields()->SetWhereLOCIDField(QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
    def->TemplateDestFields()->SetDestPRJIDField(QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
    def->TemplateDestFields()->SetDestLOCIDField(QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
    s->Visuals()->AddVisual(QStringLiteral("QUARLO_LOC_LOCREG.LOCNAME"), QStringLiteral(" m"), gqvs_AscSort);
    s->Orders()->AddOrder(QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
    s->ResultFields()->AddResultField(QStringLiteral("QUARLO_LOC_LOCREG.XCOORD"));
    s->UserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID FROM QUARLO_LOC_LOCREG"));
    const QString path = Dir.filePath(QStringLiteral("boreholes.qqy"));
    q->SaveQuarloClassToFile(path);
    auto loaded = TGClass_GQQuery::CreateRoot();
    loaded->LoadQuarloClassFromFile(path, true);
    return loaded;
  }

  // The frame the registry gives for AObject, also found by AName, filled from AObject.
  template <class TFrame>
  std::unique_ptr<TFrame> MakeFrame(TG_Quarlo* AObject, const char* AName) {
    TQ3PropertyFrameClass cls = Classes.FindClass(AObject, nullptr);
    EXPECT_NE(cls, nullptr) << AName;
    EXPECT_EQ(cls, QueryFrameClassByName(QString::fromLatin1(AName))) << AName;
    if (!cls) return nullptr;
    std::unique_ptr<TFrame> frame(dynamic_cast<TFrame*>(cls->Create(nullptr)));
    EXPECT_NE(frame, nullptr) << AName;
    if (!frame) return nullptr;
    const QByteArray before = Query->SaveQuarloClassToBytes();
    const QByteArray own = AObject->SaveQuarloClassToBytes();
    frame->SetPropertyClassObject(AObject, &Handler);
    frame->SetupEdits();
    RunPosted();
    EXPECT_EQ(Query->SaveQuarloClassToBytes(), before) << AName << ": filling wrote into the query";
    EXPECT_EQ(AObject->SaveQuarloClassToBytes(), own) << AName << ": filling wrote into the object";
    EXPECT_TRUE(Receiver.Codes.isEmpty()) << AName << ": filling posted";
    return frame;
  }

  // The codes posted since the last call.
  QList<qint64> TakeCodes() {
    RunPosted();
    return std::exchange(Receiver.Codes, {});
  }

  void RunCases(const std::vector<TFrameCase>& Cases) {
    for (const TFrameCase& c : Cases) {
      c.Do();
      EXPECT_EQ(c.Property(), c.Expected) << c.Action;
      EXPECT_EQ(TakeCodes(), c.Codes) << c.Action;
    }
  }

  QTemporaryDir Dir;
  TQuarloFrameClasses Classes;
  TQuarloFrameHandler Handler;
  TChangeReceiver Receiver;
  TQuarloPtr<TGClass_GQQuery> Query;
  TGClass_GQSingleQuery* Single = nullptr;
};

}  // namespace quarlo_test
