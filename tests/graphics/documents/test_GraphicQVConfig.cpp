// The quick-view configuration of a graphic: offered classes, live selectors, portal
// parameter lines, comments and the stored thumbnail.
#include <gtest/gtest.h>

#include <optional>

#include "base/Clock.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

TDateTime Day(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, v));
  return v;
}

class QVConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
    SetNowClock([] { return Day(2026, 6, 1); });
    config = TGClass_GraphicQVConfig::CreateRoot();
    classes = config->GetGraphicQVClasses();
  }
  void TearDown() override { SetNowClock({}); }
  // Adds a live selector of the class to the run-time list.
  template <class T>
  T* Live() {
    return AddItemOf<T>(classes->QVConfigs());
  }
  TGClass_GraphicQVClass* Offer(quint16 id) {
    TGClass_GraphicQVClass* item = AddItemOf<TGClass_GraphicQVClass>(classes);
    item->SetQVClassID(id);
    return item;
  }
  std::optional<TUserLanguageScope> english;  // after the messages are loaded
  TQuarloPtr<TGClass_GraphicQVConfig> config;
  TGClass_GraphicQVClasses* classes = nullptr;
};

TEST_F(QVConfig, TextsAndTheLiveList) {
  EXPECT_EQ(config->GetUserClassName(), QStringLiteral("Layout interfaces"));
  EXPECT_EQ(config->GetImageIndex(), 189);
  EXPECT_EQ(classes->GetUserClassName(), QStringLiteral("Layout interfaces"));
  EXPECT_EQ(classes->HelpClassID(), 2896);
  ASSERT_NE(classes->QVConfigs(), nullptr);
  EXPECT_EQ(classes->QVConfigs()->ParentQuarlo, classes);
  // A new configuration stores an empty thumbnail.
  ASSERT_NE(config->GetThumb(), nullptr);
  EXPECT_EQ(config->GetThumb()->PictureDataSource()->PictureType(), gpt_empty);
  // The live list is not stored.
  Live<TGClass_QVC_Coordinates>();
  auto loaded = TGClass_GraphicQVConfig::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(config->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->GetGraphicQVClasses()->QVConfigs()->ItemCount(), 0);
}

TEST_F(QVConfig, OfferedClassesShowTheirClass) {
  TGClass_GraphicQVClass* known = Offer(476);
  TGClass_GraphicQVClass* unknown = Offer(64999);
  EXPECT_EQ(known->GetUserClassName(), QStringLiteral("Time interval"));
  EXPECT_EQ(known->GetImageIndex(), 139);
  EXPECT_EQ(unknown->GetUserClassName(), QStringLiteral("unknown"));
  EXPECT_EQ(unknown->GetImageIndex(), -1);
  EXPECT_EQ(classes->FindQVClass(QStringLiteral("TGClass_QVC_TimeLineAxisRange")), known);
  EXPECT_EQ(classes->FindQVClass(QStringLiteral("TGClass_QVC_Coordinates")), nullptr);
  EXPECT_EQ(classes->FindQVClass(QStringLiteral("NoSuchClass")), nullptr);
  EXPECT_EQ(classes->QVClassIDs(), (QList<quint16>{476, 64999}));
}

TEST_F(QVConfig, FindConfigByPortalNameFoldsAToZOnly) {
  auto* range = Live<TGClass_QVC_TimeLineAxisRange>();
  Live<TGClass_QVC_Layers>();
  TGClass_QVConfigs* live = classes->QVConfigs();
  EXPECT_EQ(live->FindConfigByPortalName(QStringLiteral("timelineaxisrange")), range);
  EXPECT_EQ(live->FindConfigByPortalName(QStringLiteral("TIMELINEAXISRANGE")), range);
  EXPECT_EQ(live->FindConfigByPortalName(QString()), nullptr);  // selectors without a name
  auto* vertical = Live<TGClass_QVC_ScaleParamsVerScale>();
  TUserLanguageScope german(gstr_german);
  EXPECT_EQ(live->FindConfigByPortalName(QStringLiteral("VERTIKALER MASSTAB")), nullptr);
  EXPECT_EQ(live->FindConfigByPortalName(QStringLiteral("vertikaler maßstab")), vertical);
}

TEST_F(QVConfig, SetPortalParams) {
  struct Case {
    const char* line;
    TDateTime start, end;  // of the live time-axis range afterwards
    bool refused;
  };
  const TDateTime s0 = Day(2025, 1, 1), e0 = Day(2027, 1, 1);
  const Case cases[] = {
      {"476+Param1=45658+Param2=46022", Day(2025, 1, 1), Day(2025, 12, 31), false},
      {"TimeLineAxisRange~Param1=01.01.2025 00:00~Param2=31.12.2025 00:00", Day(2025, 1, 1), Day(2025, 12, 31), false},
      {"timelineaxisrange+Param1=45700+Param2=45800", 45700, 45800, false},
      {" 476 + Param1 = 45700 + Param2=45800 ", 45700, 45800, false},  // items trimmed, not names
      {"476~Param1=45658+1~Param2=45800", s0, e0, true},                // "~" keeps the "+"
      {"476", s0, e0, false},                                            // one item
      {"476+", s0, e0, false},                                           // the empty item is skipped
      {"476++", s0, e0, false},
      {"476+45658+46022", 0, 0, false},       // items without "=" arrive empty: serial 0
      {"66012+Param1=45658+Param2=46022", Day(2025, 1, 1), Day(2025, 12, 31), false},  // 476 in the low 16 bits
      {"1080+Param1=45658+Param2=46022", s0, e0, false},   // registered, no live selector
      {"64999+Param1=45658+Param2=46022", s0, e0, false},  // not registered
      {"Nobody+Param1=45658+Param2=46022", s0, e0, false},
      {"476+Param1=45658", s0, e0, true},                 // too few values: nothing set
      {"476+Param1=x+Param2=46022", s0, e0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    classes->QVConfigs()->FreeAll();
    auto* range = Live<TGClass_QVC_TimeLineAxisRange>();
    TStringList lines;
    lines.Add(QString::fromUtf8(c.line));
    const QStringList refused = classes->SetPortalParams(lines);
    EXPECT_DOUBLE_EQ(range->StartAbsolute(), c.start);
    EXPECT_DOUBLE_EQ(range->EndAbsolute(), c.end);
    EXPECT_EQ(refused, c.refused ? QStringList{QString::fromUtf8(c.line)} : QStringList());
  }
}

// A line that does not fit its selector changes nothing, and the lines after it still apply.
TEST_F(QVConfig, ARefusedLineLeavesTheOthers) {
  auto* range = Live<TGClass_QVC_TimeLineAxisRange>();
  auto* relative = Live<TGClass_QVC_TimeLineStartRelative>();
  auto* coordinates = Live<TGClass_QVC_Coordinates>();
  auto* vertical = Live<TGClass_QVC_ScaleParamsVerScale>();
  TStringList lines(QStringList{
      QStringLiteral("476+Param1=45658"),                  // too few values
      QStringLiteral("1080+Param1=352000,5"),              // X alone
      QStringLiteral("448+Param1=300+Param2=2"),           // count above 255
      QStringLiteral("447+Param1=abc"),                    // not a number
      QStringLiteral("Coordinates~X=352000,5~Y=580000"),
      QStringLiteral("448+Param1=30+Param2=2"),
      QStringLiteral("Vertical scale+Param1=250"),
      QStringLiteral("1080+X=abc+Y=1"),                    // letters: X stays, Y is taken
  });
  const QStringList refused = classes->SetPortalParams(lines);
  EXPECT_EQ(refused, (QStringList{lines[0], lines[2], lines[3]}));
  EXPECT_EQ(range->StartAbsolute(), Day(2025, 1, 1));
  EXPECT_EQ(coordinates->X(), 352000.5);
  EXPECT_EQ(coordinates->Y(), 1.0);
  EXPECT_EQ(relative->StartRelative(), 30u);
  EXPECT_EQ(relative->GetStartRelativeType(), tiaxrt_days);
  EXPECT_EQ(vertical->Scale(), 250u);
}

// A class id addresses a live selector of that class or of a subclass.
TEST_F(QVConfig, AClassIdFindsTheFirstLiveSelectorOfTheClass) {
  Live<TGClass_QVC_Layers>();
  auto* first = Live<TGClass_QVC_TimeLineLeftAxisParam>();
  auto* second = Live<TGClass_QVC_TimeLineLeftAxisParam>();
  TStringList lines(QStringList{QStringLiteral("482+Formula=GW")});
  EXPECT_TRUE(classes->SetPortalParams(lines).isEmpty());
  EXPECT_EQ(first->Formula(), QStringLiteral("GW"));
  EXPECT_EQ(second->Formula(), QString());
  // The base's id finds every selector: the first one takes no values.
  TStringList base(QStringList{QStringLiteral("481+A=1")});
  EXPECT_EQ(classes->SetPortalParams(base), base.ToStringList());
}

// A quick setting as a portal link writes it: a value holding "~", "&", "=" or "%" is one
// value for its selector.
TEST_F(QVConfig, AQuickSettingValueWithRequestSyntaxIsOneValue) {
  auto* axis = Live<TGClass_QVC_TimeLineLeftAxisParam>();
  const QString formula = QStringLiteral("GW~A&B=1 100%");
  TStringList lines(QStringList{QStringLiteral("482~Param1=") + EncodeLinkParameterValue(formula)});
  EXPECT_TRUE(classes->SetPortalParams(lines).isEmpty());
  EXPECT_EQ(axis->Formula(), formula);
}

TEST_F(QVConfig, CommentParams) {
  struct Case {
    const char* comments;
    const char* name;
    const char* value;
  } cases[] = {
      {"Title=Main\r\nAuthor=X", "author", "X"},
      {"Title=Main\r\nAuthor=X", "Title", "Main"},
      {"Title=Main\nAGSEXPORT=1=2", "agsexport", "1=2"},
      {"Title=Main", "Author", ""},
      {"", "Author", ""},
      {"Author", "Author", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comments);
    config->SetComments(QString::fromUtf8(c.comments));
    EXPECT_EQ(config->GetCommentParam(QString::fromUtf8(c.name)), QString::fromUtf8(c.value));
  }
}

// A stored thumbnail (a picture, class 147) is loaded as the picture GetThumb answers and
// kept in its place among the stored items.
TEST_F(QVConfig, StoredThumbnailIsKept) {
  auto node = TG_QuarloLoaded::CreateRoot();
  auto thumb = TG_QuarloLoaded::CreateRoot();
  thumb->LoadedQuarloClassID = 147;  // the picture
  thumb->SetIdent(2);
  node->ReInsertObject(thumb.release());
  auto* comments = static_cast<TG_PropertyString*>(TG_PropertyString::StaticClass()->Construct());
  comments->SetIdent(3);
  comments->SetValue(QStringLiteral("Title=Main"));
  node->ReInsertObject(comments);
  auto loaded = TGClass_GraphicQVConfig::CreateLoaded(node.get(), nullptr);
  ASSERT_NE(loaded->GetChildObject(2), nullptr);
  EXPECT_TRUE(loaded->GetChildObject(2)->IsClassType(147));
  EXPECT_EQ(static_cast<TG_Quarlo*>(loaded->GetThumb()), loaded->GetChildObject(2));
  EXPECT_EQ(loaded->GetCommentParam(QStringLiteral("title")), QStringLiteral("Main"));
  // Child 1, the thumbnail, then the properties.
  ASSERT_GE(loaded->ItemCount(), 3);
  EXPECT_EQ(loaded->Items()[0]->Ident(), 1);
  EXPECT_EQ(loaded->Items()[1]->Ident(), 2);
  EXPECT_EQ(loaded->Items()[2]->Ident(), 3);
  const QByteArray saved = loaded->SaveQuarloClassToBytes();
  auto again = TGClass_GraphicQVConfig::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(saved));
  EXPECT_EQ(again->SaveQuarloClassToBytes(), saved);
  EXPECT_EQ(again->Items()[1]->Ident(), 2);
}

}  // namespace
