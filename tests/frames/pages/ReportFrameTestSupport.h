#pragma once
// The report frame tests: a report element whose data object the test sets, holding a report
// loaded from its saved form, and a frame made through the page frame registry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <memory>

#include "base/FakeDialogs.h"
#include "base/FormatSettings.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/PageFrames.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace report_frames_test {

using namespace element_frames_test;

// A report element that answers the test's data object.
class TGClass_ReportTestElement : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_ReportTestElement, TGClass_DrawReport)
 public:
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object : nullptr; }
  // The table type of the data source, as a loaded object would answer it.
  qint32 GetDataSourceType() override { return Object ? TabType : 0; }
  // The measurement-data holder of the object frame around the element, where a test gives one.
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  TG_Quarlo* Object = nullptr;
  qint32 TabType = 9;
  TQuarloPtr<TGClass_MesdataInvidList> MesData;

 protected:
  TGClass_ReportTestElement() = default;
};

// A number as the user types it: the decimal point of the user's format.
inline QString Localized(const char* Number) {
  return QString::fromLatin1(Number).replace(u'.', FormatSettings().DecimalSeparator);
}

inline void PrepareReportFrameTests() {
  PrepareElementFrameTests();
  RegisterQuarloClassTable({{TGClass_ReportTestElement::StaticClass(), QuarloNoForms, 60840}});
}

// The frame the page registry finds for Object, checked against the frame of that name and
// the expected class, made, attached, filled; the codes of the filling are cleared.
template <class TFrame>
std::unique_ptr<TFrame> MakeReportFrame(TG_Quarlo* Object, const char* Name, TFrameHost& Host) {
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(Object, nullptr);
  EXPECT_EQ(cls, PageFrameClassByName(QString::fromLatin1(Name))) << Name;
  EXPECT_EQ(cls, FrameClassOf<TFrame>()) << Name;
  if (cls != FrameClassOf<TFrame>()) return nullptr;
  std::unique_ptr<TFrame> frame(static_cast<TFrame*>(cls->Create(nullptr)));
  frame->SetPropertyClassObject(Object, &Host.Handler);
  frame->SetupEdits();
  Host.Clear();
  return frame;
}

// The system's measurement description while it lives: groundwater chemistry ("WAS") with the
// programs "Metals" and "Anions", and soil ("SOL") without programs.
struct TSystemDescription {
  TSystemDescription() {
    TGClass_MeasurementDescription* d = CreateSystemMeasurementDescription();
    TGClass_MeasurementDataType* water = d->DataTypes()->AddDataType(QStringLiteral("WAS"));
    water->SetDataTypeName(QStringLiteral("Groundwater chemistry"));
    water->MesPrograms()->AddProgram(QStringLiteral("Metals"));
    water->MesPrograms()->AddProgram(QStringLiteral("Anions"));
    d->DataTypes()->AddDataType(QStringLiteral("SOL"))->SetDataTypeName(QStringLiteral("Soil"));
    Description = d;
  }
  // The element's object frame gets a measurement-data holder working with this description,
  // whose samples ("PRB") take both data types: the data types the table chooser lists.
  void HeldBy(TGClass_ReportTestElement& AElement) const {
    AElement.MesData = TGClass_MesdataInvidList::CreateRoot();
    AElement.MesData->InitalizeMeasurementDescription(Description, QString());
    TGClass_MeasurementInvType* samples =
        AElement.MesData->MesDescription()->GetInvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
    samples->AddDataType(QStringLiteral("WAS"));
    samples->AddDataType(QStringLiteral("SOL"));
  }
  TGClass_MeasurementDescription* Description = nullptr;
  ~TSystemDescription() { FreeSystemMeasurementDescription(); }
  TSystemDescription(const TSystemDescription&) = delete;
  TSystemDescription& operator=(const TSystemDescription&) = delete;
};

// Picks the table chooser's entry of that text as the user clicks it; false when it lists none.
inline bool PickTableEntry(TGFRM_DLG_SelectTable& Dialog, const QString& Text) {
  for (int i = 0; i < Dialog.TableView->Count(); ++i) {
    QTreeWidgetItem* item = Dialog.TableView->Item(i);
    if (item->text(0) != Text) continue;
    Dialog.TableView->clearSelection();
    Dialog.TableView->setCurrentItem(item);
    item->setSelected(true);
    return true;
  }
  return false;
}

// The items of a list.
inline QStringList ComboItems(const QComboBox& Box) {
  QStringList out;
  for (int i = 0; i < Box.count(); ++i) out << Box.itemText(i);
  return out;
}

// Without a data source of Report, Click (a parameter button) only tells the user to choose
// one first (message 3729, captioned 3730): nothing is stored or posted.
inline void ExpectDataSourceAskedFor(TGClass_Report* Report, TFrameHost& Host, const std::function<void()>& Click) {
  Report->ReportDataSource()->SetDataSource(QString());
  Host.Clear();
  const QByteArray before = Report->SaveQuarloClassToBytes();
  TFakeDialogs boxes;
  Click();
  ASSERT_EQ(boxes.Messages.size(), 1);
  // the box wraps long texts into lines
  EXPECT_EQ(boxes.Messages[0].Text.simplified(), ResStr(3729).simplified());
  EXPECT_EQ(boxes.Messages[0].Caption, ResStr(3730));
  EXPECT_EQ(Report->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The fixture: a report element with the saved report form.
class ReportFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareReportFrameTests();
    Element = TGClass_ReportTestElement::CreateRoot();
    ASSERT_NE(Element->Report(), nullptr);
    LoadFormFixture(*Element->Report(), QStringLiteral("TGClass_Report"));
  }
  void TearDown() override { RunPosted(); }
  TGClass_Report* Report() const { return Element->Report(); }
  TQuarloPtr<TGClass_ReportTestElement> Element;
  TFrameHost Host;
};

}  // namespace report_frames_test
