// The frames of report definitions in the frame registry, and what they share.
#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>


#include "frames/pages/FRM_GReportCellDesign.h"
#include "frames/pages/FRM_ReportCol.h"
#include "frames/pages/FRM_ReportColsDef.h"
#include "frames/pages/FRM_ReportFooter.h"
#include "frames/pages/FRM_ReportGrainConfigA.h"
#include "frames/pages/FRM_ReportGrainConfigF.h"
#include "frames/pages/FRM_ReportGrainConfigMain.h"
#include "frames/pages/FRM_ReportLabor.h"
#include "frames/pages/FRM_ReportLaborLine.h"
#include "frames/pages/FRM_ReportLaborLineMesProg.h"
#include "frames/pages/FRM_ReportLaborLineParam.h"
#include "frames/pages/FRM_ReportStat.h"
#include "frames/pages/FRM_ReportStatBlankDataOption.h"
#include "frames/pages/FRM_ReportStatParam.h"
#include "frames/pages/FRM_ReportType.h"
#include "frames/pages/FRM_ReportYearStat.h"
#include "frames/pages/FRM_ReportYearStatConfig.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"

namespace {
// Turns the static call into a plain function whose address fits a table row, so the class is
// asked for when a row is used and not while the table is being built.
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

// Name, frame, and the key class the registry binds it to (exact class match).
const TElementFrameEntry kReportFrames[] = {
    {"TGFRM_ReportType", &FrameClassOf<TGFRM_ReportType>, &KeyOf<TGClass_Report>},
    {"TGFRM_ReportLayout", &FrameClassOf<TGFRM_ReportLayout>, &KeyOf<TGClass_ReportLayout>},
    {"TGFRM_ReportDataSource", &FrameClassOf<TGFRM_ReportDataSource>, &KeyOf<TGClass_ReportDataSource>},
    {"TGFRM_ReportCol", &FrameClassOf<TGFRM_ReportCol>, &KeyOf<TGClass_ReportCol>},
    {"TGFRM_ReportColParams", &FrameClassOf<TGFRM_ReportColParams>, &KeyOf<TGClass_ReportColParams>},
    {"TGFRM_ReportColContentOptions", &FrameClassOf<TGFRM_ReportColContentOptions>,
     &KeyOf<TGClass_ReportColContentOptions>},
    {"TGFRM_ReportColLegendText", &FrameClassOf<TGFRM_ReportColLegendText>, &KeyOf<TGClass_ReportColLegendText>},
    {"TGFRM_ReportColsDef", &FrameClassOf<TGFRM_ReportColsDef>, &KeyOf<TGClass_ReportColsDef>},
    {"TGFRM_ReportColsAutoDef", &FrameClassOf<TGFRM_ReportColsAutoDef>, &KeyOf<TGClass_ReportColsAutoDef>},
    {"TGFRM_ReportFooter", &FrameClassOf<TGFRM_ReportFooter>, &KeyOf<TGClass_ReportFooter>},
    {"TGFRM_ReportFooterLine", &FrameClassOf<TGFRM_ReportFooterLine>, &KeyOf<TGClass_ReportFooterLine>},
    {"TGFRM_GReportCellDesign", &FrameClassOf<TGFRM_GReportCellDesign>, &KeyOf<TGClass_GReportCellDesign>},
    {"TGFRM_GReportHeader", &FrameClassOf<TGFRM_GReportHeader>, &KeyOf<TGClass_GReportHeader>},
    {"TGFRM_ReportYearStat", &FrameClassOf<TGFRM_ReportYearStat>, &KeyOf<TGClass_ReportYearStat>},
    {"TGFRM_ReportYearStatConfig", &FrameClassOf<TGFRM_ReportYearStatConfig>, &KeyOf<TGClass_ReportYearStatConfig>},
    {"TGFRM_ReportStat", &FrameClassOf<TGFRM_ReportStat>, &KeyOf<TGClass_ReportStat>},
    {"TGFRM_ReportStatBlankDataOption", &FrameClassOf<TGFRM_ReportStatBlankDataOption>,
     &KeyOf<TGClass_ReportStatBlankDataOption>},
    {"TGFRM_ReportStatParam", &FrameClassOf<TGFRM_ReportStatParam>, &KeyOf<TGClass_ReportStatParam>},
    {"TGFRM_ReportGrainConfigMain", &FrameClassOf<TGFRM_ReportGrainConfigMain>, &KeyOf<TGClass_ReportGrainConfigMain>},
    {"TGFRM_ReportGrainConfigA", &FrameClassOf<TGFRM_ReportGrainConfigA>, &KeyOf<TGClass_ReportGrainConfigA>},
    {"TGFRM_ReportGrainConfigF", &FrameClassOf<TGFRM_ReportGrainConfigF>, &KeyOf<TGClass_ReportGrainConfigF>},
    {"TGFRM_ReportLabor", &FrameClassOf<TGFRM_ReportLabor>, &KeyOf<TGClass_ReportLabor>},
    {"TGFRM_ReportLaborLine", &FrameClassOf<TGFRM_ReportLaborLine>, &KeyOf<TGClass_ReportLaborLine>},
    {"TGFRM_ReportLaborLineMesProg", &FrameClassOf<TGFRM_ReportLaborLineMesProg>,
     &KeyOf<TGClass_ReportLaborLineMesProg>},
    {"TGFRM_ReportLaborLineParam", &FrameClassOf<TGFRM_ReportLaborLineParam>, &KeyOf<TGClass_ReportLaborLineParam>},
};

// An event filter that makes a label act as part of the check box beside it. It watches the label
// only and passes a click on to the box.
class TLabelToggle : public QObject {
 public:
  // The label is the parent, so Qt deletes the filter together with it and nobody has to keep or
  // free the pointer.
  TLabelToggle(QLabel* Label, QAbstractButton* Box) : QObject(Label), FBox(Box) { Label->installEventFilter(this); }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Only the release of the left button counts, and only while the box is enabled. Every other
    // event takes the normal way to the label.
    if (Event->type() == QEvent::MouseButtonRelease && FBox && FBox->isEnabled() &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
      // click() behaves like a user's click and emits clicked, which setChecked would not do;
      // handlers connected to that signal therefore run. Returning true ends the event here.
      FBox->click();
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QAbstractButton* FBox;
};
}  // namespace

// The arrows move by whole millimetres, while the one decimal lets tenths be typed. This matches
// StoredTenths, which stores a shown 12.3 as 123.
void SetupMillimetreSpin(TQuarloSpinEdit* Edit, double MinMM, double MaxMM) {
  Edit->SetSpinValueType(vtFloat);
  Edit->SetFloatDecimals(1);
  Edit->SetIncrement(1);
  Edit->SetMinValue(MinMM);
  Edit->SetMaxValue(MaxMM);
}

// The object is not leaked: its constructor makes it a child of Label.
void ToggleOnLabelClick(QLabel* Label, QAbstractButton* Box) { new TLabelToggle(Label, Box); }

// Built from the string resource at each call. FillMesProgramList inserts this text and
// ChosenMesProgram compares with it, so both must go on using this one function.
QString AllParametersPlaceHolder() { return u'<' + ResStr(6367) + u'>'; }

bool FillMesProgramList(QComboBox* List, const QString& DatType, const QString& Program) {
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  TGClass_MeasurementDataType* t = d ? d->DATATYPE_COMPLEX_FindDataType(DatType) : nullptr;
  // Leaves before the list is touched, for a missing description as well as for an unknown type.
  if (!t) return false;
  QStringList names;
  t->MESPROGRAMS_GetList(names);
  // Sorted without regard to case, so "alpha" comes before "Beta"; a plain comparison would put
  // all capitals first.
  std::sort(names.begin(), names.end(),
            [](const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseInsensitive) < 0; });
  List->clear();
  List->addItems(names);
  // Inserted after the sorted names so that the placeholder is at index 0 whatever the names are;
  // the selection below relies on that.
  List->insertItem(0, AllParametersPlaceHolder());
  // With the programs A and B the list is placeholder, A, B: an empty Program gives index 0 and
  // "B" gives 2. A name the list lacks gives -1 from findText, which clears the selection.
  List->setCurrentIndex(Program.isEmpty() ? 0 : List->findText(Program, Qt::MatchExactly));
  return true;
}

// The reverse of the selection in FillMesProgramList: the placeholder becomes the empty program
// again, so its translated text is not stored as a name.
QString ChosenMesProgram(const QString& Text) { return Text == AllParametersPlaceHolder() ? QString() : Text; }

bool EditReportParameter(TG_Quarlo* Param, QString& Text, QPoint Pos) {
  // The report is looked up among the parents of Param, so a null Param or one outside a report
  // ends in a null report and the answer false.
  auto* report = Param ? QuarloDynCast<TGClass_Report>(Param->GetParentClass(TGClass_Report::StaticClass())) : nullptr;
  // The null test has to come first, as the second test calls the report. On this way out Text
  // keeps its old value.
  if (!report || !report->HasSelectedDataSource()) return false;
  return EditMakroParameter(Param, 1, ResStr(3050), Text, Pos);
}

const TElementFrameEntry* ReportFrames(qsizetype& Count) {
  // The count is taken from the array itself, so a new row needs no second change.
  Count = qsizetype(std::size(kReportFrames));
  return kReportFrames;
}

void RegisterReportFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  // Takes the rows from the same function that the search by name uses, so a frame registered here
  // can also be found by its class name.
  const TElementFrameEntry* rows = ReportFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
