// Quick-view selectors: the base, element references, the axis and time-line selectors,
// the other selectors and their portal values.
#include <gtest/gtest.h>

#include <optional>

#include <functional>

#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// An impossible date does not stop the test: EXPECT_TRUE records the failure and the function
// still returns, with v as the encoder left it. A wrong date in a case table therefore shows up as
// a failed expectation here as well as in the comparison that uses it.
TDateTime Day(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, v));
  return v;
}
// The arguments run year, month, day, hour, minute, second, millisecond, so At(2026, 12, 31, 23,
// 59, 59, 999) is the last millisecond of that year. The time is encoded on its own and then
// joined to the day from Day().
TDateTime At(int y, int m, int d, int h, int n, int s = 0, int z = 0) {
  TDateTime t = 0;
  EXPECT_TRUE(TryEncodeTime(h, n, s, z, t));
  return CombineDateTime(Day(y, m, d), t);
}

// Builds a property as if it had been read from a stored object: the class constructs it without a
// parent, it gets its number, and only then is it inserted into the node. The returned pointer is
// for setting the value; the caller must not delete it.
template <class P>
P* AddLoadedProperty(TG_Quarlo* node, quint8 ident) {
  auto* p = static_cast<P*>(P::StaticClass()->Construct());
  p->SetIdent(ident);
  node->ReInsertObject(p);
  return p;
}

// Converts the literals from UTF-8, so a case may hold umlauts. An empty initializer list gives a
// list without lines, which is a different case from a list holding one empty string.
TStringList Values(std::initializer_list<const char*> values) {
  QStringList lines;
  for (const char* v : values) lines << QString::fromUtf8(v);
  return TStringList(lines);
}

// Common ground for the selector tests: registered classes, loaded messages and English as the
// current language, because the expected names in the tables are English texts. Tests that need
// German open a nested scope, which falls back to English when it ends.
class Selectors : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    // The messages outlive a single test, so they are loaded only when no earlier test has done
    // it. This must come before the language scope is opened.
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
  }
  // Several tests replace the process-wide clock with a fixed moment. Resetting it here, and not
  // at the end of those tests, also covers a test that leaves early through a failed ASSERT.
  void TearDown() override { SetNowClock({}); }
  std::optional<TUserLanguageScope> english;  // after the messages are loaded
};

// A graphic document as its selectors see it: it names one handler for every selector.
class TGClass_TestGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_TestGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  // Remembers who asked before it answers, so a test can check both directions: that the selector
  // got the document's handler, and that it passed itself as the argument.
  TG_Quarlo* QView_GetQVClassHandler(TG_Quarlo* ASelector) override {
    Asked = ASelector;
    return Handler;
  }
  // Not owned. The test that sets it must keep the handler alive as long as the graphic may be
  // asked.
  TG_Quarlo* Handler = nullptr;
  TG_Quarlo* Asked = nullptr;

 protected:
  TGClass_TestGraphic() = default;
};

// --- base and element references ---------------------------------------------------------

TEST_F(Selectors, BaseAnswersNeutrallyAndAsksTheDocumentForItsHandler) {
  auto base = TGClass_QVC_Elementar::CreateRoot();
  TStringList list;
  // A count of -1 means that the selector has no portal values at all. The list that was passed in
  // must stay untouched in that case.
  EXPECT_EQ(base->GetPortalParameterInfo(&list), -1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(base->GetPortalName(), QString());
  EXPECT_EQ(base->GetPortalFrameHTML(), QString());
  EXPECT_FALSE(base->AssignPortalParams(Values({"1", "2"})));
  EXPECT_EQ(base->StateIndex, 0);
  EXPECT_EQ(base->GetFrameInfoHandler(), nullptr);  // outside a document

  auto graphic = TGClass_TestGraphic::CreateRoot();
  auto handler = TGClass_QVC_Layers::CreateRoot();
  graphic->Handler = handler.get();
  // The selector is added below the graphic, not created as a root, because it can find a handler
  // only through the document it belongs to. The base selector above is a root and gets nullptr.
  auto* selector = AddItemOf<TGClass_QVC_TimeLineAxisRange>(graphic.get());
  EXPECT_EQ(selector->GetFrameInfoHandler(), handler.get());
  EXPECT_EQ(graphic->Asked, selector);
}

// Looks up a selector's name, image and portal value lines by class number alone. The count -1
// covers two situations that the name tells apart: a number that leads to no selector gives
// "unknown", while a selector without portal values, such as 1054, still gives its own name and
// image.
TEST_F(Selectors, QuickViewParameterInfo) {
  struct Case {
    quint16 id;
    qint32 count;
    const char* name;
    qint32 image;
    QStringList lines;
  } cases[] = {
      {64999, -1, "unknown", -1, {}},                  // not registered
      {449, -1, "unknown", -1, {}},                    // registered, not built
      {1, -1, "unknown", -1, {}},                      // no selector
      {481, -1, "", -1, {}},                           // the base itself
      {1054, -1, "Drawing layer", 11, {}},             // a selector without portal values
      {476, 2, "Time interval", 139, {"Start time (Numeric)", "End time (Numeric)"}},
      {448, 2, "Time line presentation for the last...", 139, {"Value", "Start type"}},
      {1080, 2, "Coordinates", 350, {"X co-ordinate (Numeric)", "Y co-ordinate (Numeric)"}},
      {482, 1, "Parameter for left axis", 110, {"Parameter for left axis (Alphanumeric)"}},
      {447, 1, "Vertical scale", 5, {"Vertical scale"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The name and the image start with values that no case expects, so the comparison fails if
    // the function leaves an output unset on one of its -1 paths. For 481, for example, the name
    // must really become empty and not stay "x".
    QString name = QStringLiteral("x");
    qint32 image = 7;
    TStringList lines;
    EXPECT_EQ(QuickViewParameterInfo(c.id, name, image, &lines), c.count);
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_EQ(image, c.image);
    EXPECT_EQ(lines.ToStringList(), c.lines);
    // The line list is optional. Without it the count must be the same, so a caller can ask for
    // the number of values first.
    EXPECT_EQ(QuickViewParameterInfo(c.id, name, image, nullptr), c.count);
  }
  // The text for an unknown class comes from the current language, so the same number now answers
  // in German.
  TUserLanguageScope german(gstr_german);
  QString name;
  qint32 image = 0;
  EXPECT_EQ(QuickViewParameterInfo(64999, name, image, nullptr), -1);
  EXPECT_EQ(name, QStringLiteral("unbekannt"));
}

TEST_F(Selectors, ElementReferences) {
  auto references = TGClass_QVC_ElementReferences::CreateRoot();
  TStringList list;
  list.Add(QStringLiteral("stale"));
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  // No reference has been added yet, so the only effect allowed is that the stale line goes.
  // BuildList replaces the content of the list and does not append to it.
  references->BuildList(list);
  EXPECT_EQ(list.Count(), 0);

  auto element = TGClass_QVC_Layers::CreateRoot();
  auto series = TGClass_QVC_Layers::CreateRoot();
  references->AddReference(QStringLiteral("Data sequence"), element.get(), nullptr);
  TGClass_QVC_ElementReference* second =
      references->AddReference(QStringLiteral("Data sequence - Series"), element.get(), series.get());
  // The first BuildList may have reported changes of its own, so the counter starts again.
  // Clearing and adding two lines must then reach the listener as a single change.
  changes = 0;
  references->BuildList(list);
  EXPECT_EQ(changes, 1);  // one update bracket
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1], QStringLiteral("Data sequence - Series"));
  // Each line carries its reference as the attached object, so a chosen line leads back to its
  // targets without a search by text. The list only points to it; the reference belongs to the
  // collection.
  EXPECT_EQ(list.Objects(1), second);

  // Assigning copies the name and both run-time targets.
  auto copy = TGClass_QVC_ElementReference::CreateRoot();
  copy->AssignClass(second);
  EXPECT_EQ(copy->ReferenceName(), QStringLiteral("Data sequence - Series"));
  EXPECT_EQ(copy->ElementarReference, element.get());
  EXPECT_EQ(copy->DetailReference, series.get());
}

TEST_F(Selectors, BoundSelectorsOwnAReferenceThatIsNotStored) {
  auto element = TGClass_QVC_Layers::CreateRoot();
  // The classes are handled through their class objects and the common base, so a further bound
  // selector needs only one more entry in this list.
  for (TG_QuarloClass cls : {TGClass_QVC_TextSelElement::StaticClass(), TGClass_QVC_DataSeqRangeSelElement::StaticClass()}) {
    SCOPED_TRACE(cls->ClassName().toStdString());
    TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
    auto* bound = QuarloDynCast<TGClass_QVC_BoundSelector>(obj.get());
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(bound->QVC_ElementReference(), nullptr);
    EXPECT_EQ(bound->QVC_ElementReference()->ElementarReference, nullptr);
    // Two values are set on the same object before saving: a run-time target and the stored text
    // of property 1. After the load the text must be back and the target must be null, which shows
    // that the save worked and left out just the reference.
    bound->QVC_ElementReference()->ElementarReference = element.get();
    bound->SetPVString(1, QStringLiteral("Text"));
    TQuarloPtr<TG_Quarlo> loaded = cls->CreateRoot();
    ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(obj->SaveQuarloClassToBytes()));
    EXPECT_EQ(loaded->GetPVString(1), QStringLiteral("Text"));
    EXPECT_EQ(QuarloDynCast<TGClass_QVC_BoundSelector>(loaded.get())->QVC_ElementReference()->ElementarReference,
              nullptr);
  }
}

// --- texts, images, change codes, help ---------------------------------------------------

TEST_F(Selectors, ClassTextsImagesChangeCodesAndHelp) {
  // One row per selector class with its English name, image number, change code and help number. A
  // new selector class needs a row here, and a changed text or number has to be changed here too.
  struct Case {
    TG_QuarloClass cls;
    const char* name;
    qint32 image;
    quint16 change;
    qint32 help;  // -1: none
  } cases[] = {
      {TGClass_QVC_XAxisParam::StaticClass(), "X-Axis parameter", 110, 203, 4329},
      {TGClass_QVC_YAxisParam::StaticClass(), "Y-Axis parameter", 110, 203, 4331},
      {TGClass_QVC_TimeLineLeftAxisParam::StaticClass(), "Parameter for left axis", 110, 203, 3701},
      {TGClass_QVC_TimeLineRightAxisParam::StaticClass(), "Parameter for right axis", 110, 203, 3707},
      {TGClass_QVC_XAxisRange::StaticClass(), "X-Axis range", 55, 203, 5268},
      {TGClass_QVC_YAxisRange::StaticClass(), "Y-Axis range", 52, 203, 5269},
      {TGClass_QVC_XAxisScale::StaticClass(), "Axis scale X-Axis", 55, 203, -1},
      {TGClass_QVC_YAxisScale::StaticClass(), "Axis scale Y-Axis", 52, 203, -1},
      {TGClass_QVC_TimeLineYAxisScaleLeft::StaticClass(), "Axis range left Y-Axis", 52, 203, 8998},
      {TGClass_QVC_TimeLineYAxisScaleRight::StaticClass(), "Axis range right Y-Axis", 52, 203, 8999},
      {TGClass_QVC_TimeLineTimeAxisScale::StaticClass(), "Axis scale time axis", 55, 203, 8992},
      {TGClass_QVC_TimeLineStartRelative::StaticClass(), "Time line presentation for the last...", 139, 203, 3697},
      {TGClass_QVC_TimeLineAxisRange::StaticClass(), "Time interval", 139, 203, 4335},
      {TGClass_QVC_TimeLine_Wizzard::StaticClass(), "Time line assistant", 134, 203, -1},
      {TGClass_QVC_TextSelElement::StaticClass(), "Content for text elements", 21, 202, 3663},
      {TGClass_QVC_DataSeqRangeSelElement::StaticClass(), "Data sequence - Interval", 55, 213, 3674},
      {TGClass_QVC_SelectionSelElement::StaticClass(), "Selection parameter", 119, 203, 4276},
      {TGClass_QVC_PrintPageStartNumber::StaticClass(), "Page print number", 58, 202, 3666},
      {TGClass_QVC_ScaleParamsVerScale::StaticClass(), "Vertical scale", 5, 206, 3653},
      {TGClass_QVC_ScaleParamsHorScale::StaticClass(), "Horizontal scale", 80, 206, 3656},
      {TGClass_QVC_ListComparison::StaticClass(), "List comparison", 131, 203, 3685},
      {TGClass_QVC_MesProgram::StaticClass(), "Measurement program", 390, 203, 8483},
      {TGClass_QVC_SiteplanScale::StaticClass(), "Scale", 185, 244, -1},
      {TGClass_QVC_MapRotation::StaticClass(), "Map rotation angle", 493, 203, -1},
      {TGClass_QVC_Coordinates::StaticClass(), "Coordinates", 350, 321, -1},
      {TGClass_QVC_Layers::StaticClass(), "Drawing layer", 11, 0, 8775},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls->ClassName().toStdString());
    TQuarloPtr<TG_Quarlo> obj = c.cls->CreateRoot();
    auto* selector = QuarloDynCast<TGClass_QVC_Elementar>(obj.get());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetUserClassName(), QString::fromUtf8(c.name));
    EXPECT_EQ(selector->GetImageIndex(), c.image);
    EXPECT_EQ(selector->GetClassChangeMsg(), c.change);
    EXPECT_EQ(selector->HelpClassID(), c.help);
    EXPECT_EQ(selector->StateIndex, 0);
    // The frame caption of the axis members is their user class name.
    if (auto* p = QuarloDynCast<TGClass_QVC_AxisParamBase>(selector)) {
      EXPECT_EQ(p->GetFrameCaption(), QString::fromUtf8(c.name));
    }
    if (auto* r = QuarloDynCast<TGClass_QVC_AxisRangeBase>(selector)) {
      EXPECT_EQ(r->GetFrameCaption(), QString::fromUtf8(c.name));
    }
    if (auto* s = QuarloDynCast<TGClass_QVC_AxisScale>(selector)) {
      EXPECT_EQ(s->GetFrameCaption(), QString::fromUtf8(c.name));
    }
  }
}

// --- axis and time-line selectors --------------------------------------------------------

TEST_F(Selectors, NewAxisSelectorsHaveTheirDefaults) {
  // The parameter and range selectors start with the user range 0 to 100 and two decimals, but
  // with the user range switched off, so these limits are only proposals until the user turns it
  // on. The scale selector starts with zero steps instead.
  auto param = TGClass_QVC_XAxisParam::CreateRoot();
  EXPECT_EQ(param->UserVon(), 0.0);
  EXPECT_EQ(param->UserBis(), 100.0);
  EXPECT_EQ(param->Decimals(), 2);
  EXPECT_FALSE(param->UserRange());
  auto range = TGClass_QVC_YAxisRange::CreateRoot();
  EXPECT_EQ(range->UserBis(), 100.0);
  EXPECT_EQ(range->Decimals(), 2);
  EXPECT_FALSE(range->UserRange());
  auto scale = TGClass_QVC_TimeLineYAxisScaleLeft::CreateRoot();
  EXPECT_EQ(scale->MainTick(), 0);
  EXPECT_FALSE(scale->UseMainTick());
  EXPECT_EQ(scale->Step(), 0.0);
  // A loaded value is not overwritten by the default.
  param->SetUserBis(7.5);
  auto loaded = TGClass_QVC_XAxisParam::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(param->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->UserBis(), 7.5);
}

TEST_F(Selectors, TimeAxisRangeOfANewSelectorSpansTheYearsAround) {
  // The first instant, a day in the middle and the last millisecond of 2026 must give the same
  // range, since only the year of the clock counts: from 1 January of the year before to 1 January
  // of the year after.
  for (TDateTime now : {At(2026, 1, 1, 0, 0), At(2026, 7, 14, 9, 30), At(2026, 12, 31, 23, 59, 59, 999)}) {
    SCOPED_TRACE(now);
    // The clock is set before the selector is created, because the default range is worked out
    // from the current time. The lambda holds its own copy of the moment and so stays valid after
    // the loop step.
    SetNowClock([now] { return now; });
    auto range = TGClass_QVC_TimeLineAxisRange::CreateRoot();
    EXPECT_EQ(range->StartAbsolute(), Day(2025, 1, 1));
    EXPECT_EQ(range->EndAbsolute(), Day(2027, 1, 1));
  }
}

// The portal sends a count and a unit number. Exactly two values are needed, both must be integers
// and the count must fit into a byte: 255 is taken and 256 is not.
TEST_F(Selectors, StartRelativePortalValues) {
  struct Case {
    TStringList values;
    bool taken;
    quint32 count;
    TTimeRange unit;
  };
  // The rejected rows expect 10 years, the state of a new selector. In the row "30", "days" the
  // count alone would be valid, yet it is not kept, so both values have to be read before either
  // is stored. The unit 7 is taken and reads back as years, although a new selector stores years
  // as 4.
  Case cases[] = {
      {Values({"30", "2"}), true, 30, tiaxrt_days},
      {Values({"30", "7"}), true, 30, tiaxrt_years},
      {Values({"5", "0"}), true, 5, tiaxrt_minutes},
      {Values({" 12", "3"}), true, 12, tiaxrt_months},
      {Values({"255", "1"}), true, 255, tiaxrt_hours},
      {Values({"30"}), false, 10, tiaxrt_years},           // one value
      {Values({"30", "2", "1"}), false, 10, tiaxrt_years},  // three
      {Values({"256", "2"}), false, 10, tiaxrt_years},      // above a byte
      {Values({"-1", "2"}), false, 10, tiaxrt_years},
      {Values({"x", "2"}), false, 10, tiaxrt_years},        // not an integer
      {Values({"30", "days"}), false, 10, tiaxrt_years},
      {Values({"", ""}), false, 10, tiaxrt_years},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.CommaText().toStdString());
    auto selector = TGClass_QVC_TimeLineStartRelative::CreateRoot();
    EXPECT_EQ(selector->AssignPortalParams(c.values), c.taken);
    EXPECT_EQ(selector->StartRelative(), c.count);
    EXPECT_EQ(selector->GetStartRelativeType(), c.unit);
  }
  auto selector = TGClass_QVC_TimeLineStartRelative::CreateRoot();
  EXPECT_EQ(selector->GetPortalName(), QStringLiteral("Time line presentation for the last"));
  // The frame text set through the portal call lands in the stored FrameHTML property, so both
  // names reach the same value.
  selector->SetPortalFrameHTML(QStringLiteral("<p/>"));
  EXPECT_EQ(selector->FrameHTML(), QStringLiteral("<p/>"));
}

TEST_F(Selectors, AxisRangePortalValues) {
  struct Case {
    TStringList values;
    bool taken;
    TDateTime start, end;
  };
  // The range of a new selector under the clock set on the next line. The rejected rows expect
  // exactly these two dates, which shows that a failed call changes neither end.
  const TDateTime start0 = Day(2025, 1, 1), end0 = Day(2027, 1, 1);
  SetNowClock([] { return At(2026, 3, 3, 10, 0); });
  // A value may be a serial number or a written date. Serial 45658 is 1 January 2025 and the
  // fraction is the time of day: "45658,5" is noon and "46022.25" is six in the morning of 31
  // December. Comma and point both work, and blanks around the number are ignored. When the second
  // value cannot be read, the valid first one is dropped as well.
  Case cases[] = {
      {Values({"45658", "46022"}), true, Day(2025, 1, 1), Day(2025, 12, 31)},
      {Values({"45658,5", " 46022.25 "}), true, At(2025, 1, 1, 12, 0), At(2025, 12, 31, 6, 0)},
      {Values({"01.01.2025 12:30:00.000", "31.12.2025"}), true, At(2025, 1, 1, 12, 30), Day(2025, 12, 31)},
      {Values({"01.01.2025 00:00", "31.12.2025 00:00"}), true, Day(2025, 1, 1), Day(2025, 12, 31)},
      {Values({"", "46022"}), true, 0, Day(2025, 12, 31)},              // empty: serial 0
      {Values({"45658"}), false, start0, end0},                          // one value: nothing set
      {Values({"45658", "32.13.2025"}), false, start0, end0},           // no possible date
      {Values({"abc", "46022"}), false, start0, end0},
      {Values({"1e300", "46022"}), false, start0, end0},                // beyond the years 1 to 9999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.CommaText().toStdString());
    auto range = TGClass_QVC_TimeLineAxisRange::CreateRoot();
    EXPECT_EQ(range->AssignPortalParams(c.values), c.taken);
    EXPECT_DOUBLE_EQ(range->StartAbsolute(), c.start);
    EXPECT_DOUBLE_EQ(range->EndAbsolute(), c.end);
  }
  auto range = TGClass_QVC_TimeLineAxisRange::CreateRoot();
  EXPECT_EQ(range->GetPortalName(), QStringLiteral("TimeLineAxisRange"));
  range->SetStartAbsolute(At(2025, 1, 1, 12, 30));
  TStringList params;
  params.Add(QStringLiteral("old"));
  // The old line must be gone, so the call replaces the content of the list. Only the beginning
  // and the end of the lines are compared, which leaves the date format between them open; the
  // time is written without seconds.
  range->GetPortalParams(params);
  ASSERT_EQ(params.Count(), 2);
  EXPECT_TRUE(params[0].startsWith(QStringLiteral("Param1=")));
  EXPECT_TRUE(params[0].endsWith(QStringLiteral(" 12:30")));
  EXPECT_TRUE(params[1].startsWith(QStringLiteral("Param2=")));
}

TEST_F(Selectors, AxisRangeCalculatedDateVariables) {
  auto range = TGClass_QVC_TimeLineAxisRange::CreateRoot();
  range->SetStartAbsolute(At(2025, 1, 15, 8, 0));  // a Wednesday
  range->SetEndAbsolute(At(2025, 5, 20, 17, 0));   // a Tuesday
  const QList<TQVC_CalculatedVar> vars = range->CalculatedDateVars();
  // The variables come in pairs of start and end, in this fixed order: the interval itself, then
  // widened to whole weeks, whole months and whole years. Wednesday 15 January goes back to Monday
  // the 13th, and Tuesday 20 May goes forward to Sunday the 25th. Only the end of the week reaches
  // to the last millisecond of its day; the ends of the month and the year are the last day at
  // midnight.
  const QList<std::pair<quint16, TDateTime>> expected{
      {55, At(2025, 1, 15, 8, 0)},  {56, At(2025, 5, 20, 17, 0)},
      {65, Day(2025, 1, 13)},       {66, At(2025, 5, 25, 23, 59, 59, 999)},
      {57, Day(2025, 1, 1)},        {58, Day(2025, 5, 31)},
      {59, Day(2025, 1, 1)},        {60, Day(2025, 12, 31)},
  };
  ASSERT_EQ(vars.size(), expected.size());
  for (int i = 0; i < vars.size(); ++i) {
    SCOPED_TRACE(vars[i].ID);
    EXPECT_EQ(vars[i].ID, expected[i].first);
    // The values are texts with a decimal point in every language. The check for a comma guards
    // against a conversion that follows the current language.
    EXPECT_EQ(vars[i].Value, FloatToStrGeneralDot(expected[i].second));
    EXPECT_FALSE(vars[i].Value.contains(u','));
  }
  // A window that starts on a Monday and ends on a Sunday keeps those days.
  range->SetStartAbsolute(Day(2025, 1, 13));
  range->SetEndAbsolute(Day(2025, 5, 25));
  EXPECT_EQ(range->CalculatedDateVars()[2].Value, FloatToStrGeneralDot(Day(2025, 1, 13)));
  // Index 3 is the variable 66. The end was set to midnight of that Sunday, so the day stays the
  // same but the time still moves to 23:59:59.999.
  EXPECT_EQ(range->CalculatedDateVars()[3].Value, FloatToStrGeneralDot(At(2025, 5, 25, 23, 59, 59, 999)));
}

TEST_F(Selectors, TimeLineAxisParametersTakeTheirFormula) {
  auto left = TGClass_QVC_TimeLineLeftAxisParam::CreateRoot();
  auto right = TGClass_QVC_TimeLineRightAxisParam::CreateRoot();
  EXPECT_EQ(left->GetPortalName(), QStringLiteral("TimeLineLeftAxisParam"));
  EXPECT_EQ(right->GetPortalName(), QStringLiteral("TimeLineRightAxisParam"));
  TStringList lines;
  EXPECT_EQ(right->GetPortalParameterInfo(&lines), 1);
  EXPECT_EQ(lines.ToStringList(), QStringList{QStringLiteral("Parameter for right axis (Alphanumeric)")});
  // An empty list is refused, while a second value is ignored. This differs from the relative
  // start, which refuses a list with more than two values.
  EXPECT_FALSE(left->AssignPortalParams(TStringList()));
  EXPECT_TRUE(left->AssignPortalParams(Values({"GW+1", "ignored"})));
  EXPECT_EQ(left->Formula(), QStringLiteral("GW+1"));
  // The other axis members take no portal values.
  EXPECT_EQ(TGClass_QVC_XAxisParam::CreateRoot()->GetPortalParameterInfo(nullptr), -1);
  EXPECT_FALSE(TGClass_QVC_XAxisParam::CreateRoot()->AssignPortalParams(Values({"GW"})));
}

TEST_F(Selectors, TimeLineAssistant) {
  // The time is 04:05. Both ends of the time scale must equal this moment, so a new assistant
  // starts with a range of zero length.
  const TDateTime now = At(2026, 2, 3, 4, 5);
  SetNowClock([now] { return now; });
  auto wizard = TGClass_QVC_TimeLine_Wizzard::CreateRoot();
  EXPECT_TRUE(wizard->ShowSymbols());
  EXPECT_FALSE(wizard->BreakCurve());
  EXPECT_EQ(wizard->BreakValue(), 60u);
  EXPECT_EQ(wizard->GetBreakTime(), tiaxrt_days);
  EXPECT_EQ(wizard->YScale_UserEnd(), 100.0);
  EXPECT_EQ(wizard->YScale_StepValue(), 2.0);
  EXPECT_EQ(wizard->TimeScale_UserStart(), now);
  EXPECT_EQ(wizard->TimeScale_UserEnd(), now);
  EXPECT_TRUE(wizard->ShowGelaendehoehe());
  EXPECT_TRUE(wizard->ShowMaximum());
  EXPECT_EQ(wizard->RT_YScaleVon, 0.0);
  EXPECT_EQ(wizard->GetTimeScaleType(), tiaxt_auto);
  // With the automatic scale switched off and nothing else chosen, the type falls to the absolute
  // range.
  wizard->SetTimeScale_Auto(false);
  EXPECT_EQ(wizard->GetTimeScaleType(), tiaxt_absolut);
  wizard->SetBreakTime(tiaxrt_weeks);
  // Property 4 holds the break unit as a byte, with weeks stored as 9. Saved assistants depend on
  // this number, so it must not follow a reordering of the units.
  EXPECT_EQ(wizard->GetPVByte(4), 9);
  // A new assistant stores an empty series copy.
  ASSERT_NE(wizard->GetSeries(), nullptr);
  EXPECT_TRUE(wizard->GetSeries()->Series().empty());
  TStringList lines;
  lines.Add(QStringLiteral("old"));
  // The series copy has no fixed lines, so the result is empty. The old line shows that the list
  // is cleared even when there is nothing to add.
  wizard->GetFreeLines(lines);
  EXPECT_EQ(lines.Count(), 0);
}

// A stored series copy (child 14) is written back as read.
TEST_F(Selectors, TimeLineAssistantKeepsItsStoredSeries) {
  // A stored assistant with its series copy (child 14): the copy loads as the time-line
  // series and is written back as read.
  auto node = TG_QuarloLoaded::CreateRoot();
  // The node stands for an assistant as it comes out of a stored document: plain properties and
  // children known only by their numbers, from which CreateLoaded builds the real class.
  AddLoadedProperty<TG_PropertyByte>(node.get(), 3)->SetValue(1);
  auto series = TG_QuarloLoaded::CreateRoot();
  series->LoadedQuarloClassID = 381;  // the time-line series
  series->SetIdent(14);
  // The node takes over the series here. Without release() the smart pointer would delete it a
  // second time.
  node->ReInsertObject(series.release());
  auto wizard = TGClass_QVC_TimeLine_Wizzard::CreateLoaded(node.get(), nullptr);
  ASSERT_NE(wizard->GetSeries(), nullptr);
  wizard->GetSeries()->AddSerie(qxtlsData, QStringLiteral("Messwertserie"));
  const QByteArray bytes = wizard->SaveQuarloClassToBytes();
  auto again = TGClass_QVC_TimeLine_Wizzard::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(bytes));
  // Saving the loaded assistant must give the same bytes, which also catches a property that is
  // lost, added or written in another order. The checks below then look at the content itself.
  EXPECT_EQ(again->SaveQuarloClassToBytes(), bytes);
  ASSERT_NE(again->GetSeries(), nullptr);
  ASSERT_EQ(again->GetSeries()->Series().size(), 1);
  EXPECT_EQ(again->GetSeries()->Series().first()->UserCaption(), QStringLiteral("Messwertserie"));
  // A new assistant has an empty copy.
  ASSERT_NE(TGClass_QVC_TimeLine_Wizzard::CreateRoot()->GetSeries(), nullptr);
  EXPECT_TRUE(TGClass_QVC_TimeLine_Wizzard::CreateRoot()->GetSeries()->Series().empty());
}

// The fixed lines the assistant offers: the series of its copy of the fixed-line type, in
// order, each with its series.
TEST_F(Selectors, TimeLineAssistantOffersTheFixedLinesOfItsSeries) {
  auto node = TG_QuarloLoaded::CreateRoot();
  auto series = TG_QuarloLoaded::CreateRoot();
  series->LoadedQuarloClassID = 381;  // the time-line series
  series->SetIdent(14);
  node->ReInsertObject(series.release());
  auto wizard = TGClass_QVC_TimeLine_Wizzard::CreateLoaded(node.get(), nullptr);
  ASSERT_NE(wizard->GetSeries(), nullptr);
  TGClass_QXTimeLineSeries* s = wizard->GetSeries();
  // The types are mixed on purpose: data, fixed line, aggregation, fixed line. The result must be
  // the second and the fourth series in that order, so the filter and the order are both checked.
  s->AddSerie(qxtlsData, QStringLiteral("Messwertserie"));
  TGClass_QXTimeLineSerie* ground = s->AddSerie(qxtlsFixedLine, QStringLiteral("Geländehöhe"));
  s->AddSerie(qxtlsAggregation, QStringLiteral("Summe"));
  TGClass_QXTimeLineSerie* maximum = s->AddSerie(qxtlsFixedLine, QStringLiteral("Maximum"));
  TStringList lines;
  lines.Add(QStringLiteral("old"));
  wizard->GetFreeLines(lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Geländehöhe"));
  EXPECT_EQ(lines[1], QStringLiteral("Maximum"));
  // The attached object is the series in the assistant's own copy, not a duplicate, so the
  // addresses are compared. The pointers are valid only as long as the assistant lives.
  EXPECT_EQ(lines.Objects(0), static_cast<void*>(ground));
  EXPECT_EQ(lines.Objects(1), static_cast<void*>(maximum));
}

// A time-line chart prepares the assistant: the left axis' overall range and step reach its
// display values, and the copy of the chart's series it writes is stored with the assistant.
TEST_F(Selectors, TheChartFillsTheAssistantWithItsSeriesAndScale) {
  InitQuarloConfig(QString());
  // Closes the configuration on every way out, also after a failed ASSERT. As it is declared
  // before the chart and the assistants, it is destroyed after them, so they can still use the
  // configuration while they go.
  struct TDone {
    ~TDone() { DoneQuarloConfig(); }
  } done;
  QuarloConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(cs_CustomerI, true);
  auto chart = TGClass_DrawQXChart::CreateRoot();
  chart->QXChart()->SetChartType(qxtTimeLine);
  chart->QXChartParams()->TimeLineDrawSeries()->Series()->AddSerie(qxtlsData, QStringLiteral("Messwertserie"));
  TGClass_ValueAxisParams* left = chart->QXChart()->TimeLineChart()->LeftYAxis()->AxisParams();
  left->GesamtMin = 3;
  left->StepValue = 0.5;
  auto wizard = TGClass_QVC_TimeLine_Wizzard::CreateRoot();
  // The chart must first name itself as the handler of this selector; only then is it the one to
  // prepare it.
  ASSERT_EQ(chart->QView_IAmQVClassHandler(wizard.get()), chart.get());
  // The result false is expected here although the call fills the assistant, as the next checks
  // show. It must not be read as a failure.
  EXPECT_FALSE(chart->QView_PrepareConfigClass(wizard.get()));
  EXPECT_EQ(wizard->RT_YScaleVon, 3.0);
  EXPECT_EQ(wizard->RT_YScaleStep, 0.5);
  ASSERT_NE(wizard->GetSeries(), nullptr);
  // The second assistant knows nothing of the chart. If the series arrives there, it was stored
  // with the first assistant and was not just a pointer into the chart.
  auto again = TGClass_QVC_TimeLine_Wizzard::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(wizard->SaveQuarloClassToBytes()));
  ASSERT_NE(again->GetSeries(), nullptr);
  ASSERT_EQ(again->GetSeries()->Series().size(), 1);
  EXPECT_EQ(again->GetSeries()->Series().first()->UserCaption(), QStringLiteral("Messwertserie"));
}

// --- the other selectors -----------------------------------------------------------------

TEST_F(Selectors, NewSelectorsHaveTheirDefaults) {
  auto site = TGClass_QVC_SiteplanScale::CreateRoot();
  EXPECT_EQ(site->MapScale(), 25000.0);
  EXPECT_EQ(site->MinX(), 0.0);
  EXPECT_EQ(site->MinY(), 0.0);
  EXPECT_EQ(site->StartStep, 0.0);
  // The order of the arguments is scale, lowest x, lowest y and start step. The four values
  // differ, so a mix-up of two of them would be noticed.
  site->SetParams(5000, 352000.5, 5800000, 2.5);
  EXPECT_EQ(site->MapScale(), 5000.0);
  EXPECT_EQ(site->MinX(), 352000.5);
  EXPECT_EQ(site->MinY(), 5800000.0);
  EXPECT_EQ(site->StartStep, 2.5);
  EXPECT_EQ(TGClass_QVC_PrintPageStartNumber::CreateRoot()->StartNumber(), 1);
  EXPECT_EQ(TGClass_QVC_ScaleParamsVerScale::CreateRoot()->Scale(), 100u);
  EXPECT_EQ(TGClass_QVC_ScaleParamsHorScale::CreateRoot()->Scale(), 100u);
  EXPECT_TRUE(TGClass_QVC_MesProgram::CreateRoot()->WithDatTypeSelect);
  EXPECT_EQ(TGClass_QVC_DataSeqRangeSelElement::CreateRoot()->UserTo(), 100.0);
  EXPECT_EQ(TGClass_QVC_SelectionSelElement::CreateRoot()->SelectorInstance, nullptr);
  EXPECT_EQ(TGClass_QVC_ListComparison::CreateRoot()->DataType, QString());
}

// A report table fills the list comparison's data type (its frame lists that type's groups
// and lists) and whether its measurement program is chosen with the data type.
TEST_F(Selectors, AReportGivesItsQuickViewConfigurationsTheirRunTimeValues) {
  auto report = TGClass_DrawReport::CreateRoot();
  TGClass_Report* r = report->Report();
  // The report is first made a calculated one and then a list comparison, and after that the
  // comparison gets its data type, group and list. The configuration must receive the data type as
  // a run-time value and the group as its own property.
  r->SetReportType(grfrp_calculated);
  r->SetCalcReportType(grfcrp_ListCompare);
  r->ListComparison()->Base()->SetDataType(QStringLiteral("BOD"));
  r->ListComparison()->Base()->SetListGroup(QStringLiteral("Soil"));
  r->ListComparison()->Base()->SetListname(QStringLiteral("LAGA"));
  auto list = TGClass_QVC_ListComparison::CreateRoot();
  ASSERT_TRUE(report->QView_PrepareConfigClass(list.get()));
  EXPECT_EQ(list->DataType, QStringLiteral("BOD"));
  EXPECT_EQ(list->ListGroup(), QStringLiteral("Soil"));
  auto program = TGClass_QVC_MesProgram::CreateRoot();
  // A new selector allows the choice of the data type. This is checked first, so that the false
  // below can only come from the report's preparation.
  ASSERT_TRUE(program->WithDatTypeSelect);
  ASSERT_TRUE(report->QView_PrepareConfigClass(program.get()));
  EXPECT_FALSE(program->WithDatTypeSelect) << "a list comparison keeps its data type";
}

TEST_F(Selectors, CoordinatePortalValues) {
  struct Case {
    TStringList values;
    bool taken;
    double x, y;
  };
  // The coordinates start at 1 and 2, so a value that stays is visible in the expected numbers.
  // The call reports success as soon as one of the two was read: "abc", "580000" gives 1 and
  // 580000. The time interval is stricter and takes both values or none. The text "nan" does not
  // count as a number.
  Case cases[] = {
      {Values({"352000,5", "580000"}), true, 352000.5, 580000},
      {Values({" 352000.25 ", "-12"}), true, 352000.25, -12},
      // Each value that reads as a number is taken, the other one stays.
      {Values({"abc", "580000"}), true, 1, 580000},
      {Values({"352000", ""}), true, 352000, 2},
      {Values({"352000"}), true, 352000, 2},  // one value
      {Values({"nan", "1"}), true, 1, 1},
      {Values({"abc", "x"}), false, 1, 2},
      {Values({}), false, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.CommaText().toStdString());
    auto coordinates = TGClass_QVC_Coordinates::CreateRoot();
    coordinates->SetX(1);
    coordinates->SetY(2);
    EXPECT_EQ(coordinates->AssignPortalParams(c.values), c.taken);
    EXPECT_EQ(coordinates->X(), c.x);
    EXPECT_EQ(coordinates->Y(), c.y);
  }
  EXPECT_EQ(TGClass_QVC_Coordinates::CreateRoot()->GetPortalName(), QStringLiteral("Coordinates"));
}

TEST_F(Selectors, ScalePortalValuesAndNames) {
  auto vertical = TGClass_QVC_ScaleParamsVerScale::CreateRoot();
  auto horizontal = TGClass_QVC_ScaleParamsHorScale::CreateRoot();
  // The portal name is looked up at each call and not kept in the selector: the same object
  // answers in German inside the scope below.
  const QString englishName = vertical->GetPortalName();
  EXPECT_EQ(englishName, QStringLiteral("Vertical scale"));
  {
    TUserLanguageScope german(gstr_german);
    EXPECT_EQ(vertical->GetPortalName(), QStringLiteral("Vertikaler Maßstab"));
    EXPECT_NE(horizontal->GetPortalName(), QStringLiteral("Horizontal scale"));
  }
  struct Case {
    TStringList values;
    bool taken;
    quint32 scale;
  } cases[] = {
      {Values({"250"}), true, 250},
      {Values({"500", "extra"}), true, 500},
      {Values({}), false, 100},
      {Values({"x"}), false, 100},
      {Values({"2,5"}), false, 100},
      {Values({"0"}), false, 100},
      {Values({"-200"}), false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.CommaText().toStdString());
    auto scale = TGClass_QVC_ScaleParamsHorScale::CreateRoot();
    EXPECT_EQ(scale->AssignPortalParams(c.values), c.taken);
    EXPECT_EQ(scale->Scale(), c.scale);
  }
  vertical->SetPortalFrameHTML(QStringLiteral("<div/>"));
  EXPECT_EQ(vertical->FrameHTML(), QStringLiteral("<div/>"));
  EXPECT_EQ(vertical->GetPVString(2), QStringLiteral("<div/>"));
}

// The six classes whose templates the service holds keep their stored numbers under the
// new names.
TEST_F(Selectors, NamedPropertiesKeepTheirNumbers) {
  // Checks the named access against the raw property numbers. Stored documents know only the
  // numbers, so a property that moves to another number would make their values appear in the
  // wrong place or vanish.
  auto data = TGClass_QVC_DataSeqRangeSelElement::CreateRoot();
  data->SetElementName(QStringLiteral("E"));
  data->SetUserFrom(1.5);
  data->SetUserTo(9);
  data->SetFrameHTML(QStringLiteral("<f/>"));
  EXPECT_EQ(data->GetPVString(1), QStringLiteral("E"));
  EXPECT_EQ(data->GetPVReal(2), 1.5);
  EXPECT_EQ(data->GetPVReal(3), 9.0);
  EXPECT_EQ(data->GetPortalFrameHTML(), QStringLiteral("<f/>"));
  auto selection = TGClass_QVC_SelectionSelElement::CreateRoot();
  selection->SetSelectorName(QStringLiteral("S"));
  selection->SetParam(QStringLiteral("P"));
  EXPECT_EQ(selection->GetPVString(1), QStringLiteral("S"));
  EXPECT_EQ(selection->GetPVString(2), QStringLiteral("P"));
  auto relative = TGClass_QVC_TimeLineStartRelative::CreateRoot();
  EXPECT_EQ(relative->GetPVByte(1), 4);  // years
  EXPECT_EQ(relative->GetPVByte(2), 10);
  // 300 is 256 + 44, so 44 remains. The setter does not check the range; the portal call does and
  // refuses 256, so a caller that sets the count directly has to keep it within 0 to 255.
  relative->SetStartRelative(300);  // a byte keeps the low bits
  EXPECT_EQ(relative->StartRelative(), 44u);
  auto range = TGClass_QVC_TimeLineAxisRange::CreateRoot();
  range->SetEndAbsolute(45658);
  EXPECT_EQ(range->GetPVTDateTime(2), 45658.0);
}

}  // namespace
