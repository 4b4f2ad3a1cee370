// The source information of a regression source: the object the source serie reads, taken
// from the chart element's frame (object MFrameObjIndex in a multi-object frame, else the
// element's own object), its measuring point, project and name, and the serie's formula.
#include <gtest/gtest.h>

#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "support/TestSupport.h"

namespace {

// The chart element: it holds the series.
class TGClass_SourceChart : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_SourceChart, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic), (Child, 2, Series, TGClass_QXTimeLineSeries))
 protected:
  TGClass_SourceChart() = default;
};

// The object frame around it, with two objects of projects P1 and P2.
class TGClass_SourceFrame : public TG_Quarlo, public IQuarloObjectFrame {
  QUARLO_CLASS(TGClass_SourceFrame, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Chart, TGClass_SourceChart))
 public:
  // The frame's object list sets this count, which also bounds the index check in DATA_GetObject.
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  // The index counts from 0 while the identifiers count from 1, so index 0 yields "O1" and "M1".
  // It isn't checked against the list, so identifiers come back even for an index without an
  // object.
  void GetDATA_ObjectInfo(qint32 AIndex, qint32& AType, QString& AINVID, QString& AMesINVID) override {
    AType = 1;
    AINVID = QStringLiteral("O%1").arg(AIndex + 1);
    AMesINVID = QStringLiteral("M%1").arg(AIndex + 1);
  }
  QString DATA_GetObjectName(qint32 AIndex) override { return QStringLiteral("Well %1").arg(AIndex + 1); }
  // Both bounds are tested before the cast to size_t, so a negative index gives null instead of
  // wrapping to a huge one. The frame keeps ownership of the returned object.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  void AddObject(const QString& AProject) {
    Objects.push_back(TGClass_QuarloObject::CreateRoot());
    Objects.back()->Params()->SetProjectID(AProject);
  }
  // The order of AddObject calls fixes each object's number: the first is "M1" and "Well 1", the
  // second "M2" and "Well 2".
  std::vector<TQuarloPtr<TGClass_QuarloObject>> Objects;

 protected:
  TGClass_SourceFrame() = default;
};

// The same under the class identifier of the multi-object frame.
class TGClass_MObjectFrame : public TGClass_SourceFrame {
  // Nothing is overridden, so a different result between the two frames comes from the class
  // identity alone.
  QUARLO_CLASS(TGClass_MObjectFrame, TGClass_SourceFrame)
 protected:
  TGClass_MObjectFrame() = default;
};

class TimeLineSourceObject : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The language is pinned because a test below compares a message text.
    UserLanguage = gstr_english;
    RegisterGraphicDataSeqClasses();
    RegisterQuarloClassTable({{TGClass_SourceChart::StaticClass(), QuarloNoForms, 60343},
                              {TGClass_SourceFrame::StaticClass(), QuarloNoForms, 60344},
                              {TGClass_MObjectFrame::StaticClass(), QuarloNoForms, 321}});
  }
  // A chart in AFrame with the series "Level" (the source, formula "$GW:LEVEL$") and
  // "Model" whose regression's master source names ASourceName.
  TGClass_TimeLineSourceLink* Link(TGClass_SourceFrame& AFrame, const QString& ASourceName, int AObjectIndex) {
    TGClass_QXTimeLineSeries* series = AFrame.Chart()->Series();
    TGClass_QXTimeLineSerie* level = series->AddSerie(qxtlsData, QStringLiteral("Level"));
    level->DataSource()->SetFormula(QStringLiteral("$GW:LEVEL$"));
    // Objects are numbered from 1 here: in the multi-object frame 2 picks "M2", which is index 1
    // in the frame's list.
    level->DataSource()->SetMFrameObjIndex(quint16(AObjectIndex));
    // The second serie only carries the link under test; the formula stays on "Level", so a
    // formula in the result must have come from the source serie.
    TGClass_QXTimeLineSerie* model = series->AddSerie(qxtlsData, QStringLiteral("Model"));
    TGClass_TimeLineSourceLink* link = model->Regression()->RegressionMasterSource();
    // The source is found by name, so a name that matches neither serie gives a link without a
    // source.
    link->SetSourceSeriesName(ASourceName);
    // The link belongs to the serie inside the frame, so the caller must keep the frame alive
    // while using it.
    return link;
  }
};

}  // namespace

TEST_F(TimeLineSourceObject, TheElementsOwnObjectOutsideAMultiObjectFrame) {
  auto frame = TGClass_SourceFrame::CreateRoot();
  frame->AddObject(QStringLiteral("P1"));
  frame->AddObject(QStringLiteral("P2"));
  // Index 2 would select "M2" if it were honoured, so the "M1" expected below proves that it is
  // ignored.
  TGClass_TimeLineSourceLink* link = Link(*frame, QStringLiteral("Level"), 2);
  ASSERT_TRUE(link->CollectSourceObjectInfo());
  // INVID receives the measuring point's identifier "M1", not the object's own "O1".
  EXPECT_EQ(link->SourceObjectInfo.INVID, QStringLiteral("M1")) << "the object index counts only in a multi-object frame";
  EXPECT_EQ(link->SourceObjectInfo.PRJID, QStringLiteral("P1"));
  EXPECT_EQ(link->SourceObjectInfo.ObjName, QStringLiteral("Well 1"));
  EXPECT_EQ(link->SourceObjectInfo.UsedParam, QStringLiteral("$GW:LEVEL$"));
  EXPECT_TRUE(link->SourceObjectInfo.ProblemText.isEmpty());
}

// With two objects the valid indexes are 1 and 2; 0 and 3 test the values just outside both ends.
TEST_F(TimeLineSourceObject, InAMultiObjectFrameTheDataSourceChoosesTheObject) {
  struct TCase {
    int Index;
    bool Found;
    const char* MesINVID;
    const char* Project;
  };
  for (const TCase& c : {TCase{2, true, "M2", "P2"}, TCase{1, true, "M1", "P1"}, TCase{0, false, "", ""},
                         TCase{3, false, "", ""}}) {
    SCOPED_TRACE(c.Index);
    auto frame = TGClass_MObjectFrame::CreateRoot();
    frame->AddObject(QStringLiteral("P1"));
    frame->AddObject(QStringLiteral("P2"));
    TGClass_TimeLineSourceLink* link = Link(*frame, QStringLiteral("Level"), c.Index);
    // A leftover value makes the failing cases meaningful: a lookup that returned false without
    // clearing the info would still show "stale".
    link->SourceObjectInfo.INVID = QStringLiteral("stale");
    EXPECT_EQ(link->CollectSourceObjectInfo(), c.Found);
    EXPECT_EQ(link->SourceObjectInfo.INVID, QLatin1String(c.MesINVID));
    EXPECT_EQ(link->SourceObjectInfo.PRJID, QLatin1String(c.Project));
  }
}

TEST_F(TimeLineSourceObject, AMissingSerieOrObjectAnswersFalse) {
  auto frame = TGClass_SourceFrame::CreateRoot();
  // The chart has only "Level" and "Model", so "Rain" fails at the search for the serie, before
  // the empty frame matters.
  TGClass_TimeLineSourceLink* link = Link(*frame, QStringLiteral("Rain"), 1);
  EXPECT_FALSE(link->CollectSourceObjectInfo());
  EXPECT_EQ(link->SourceObjectInfo.ProblemText, ResStrFmt(8582, {QStringLiteral("Rain")}));
  // The same link now finds its serie, which moves the failure on to the missing object.
  link->SetSourceSeriesName(QStringLiteral("Level"));
  EXPECT_FALSE(link->CollectSourceObjectInfo()) << "the frame has no object";
  // The message about "Rain" must not survive into this second call, which fails without a text of
  // its own.
  EXPECT_TRUE(link->SourceObjectInfo.ProblemText.isEmpty());
}
