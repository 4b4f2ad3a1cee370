/*
 * Builds the frames a user fills in before a publication method runs, and writes each entry
 * straight into the method, element or parameter object behind the frame. The constructors create
 * the controls and connect their signals; the object arrives later in FPropQuarlo, so handlers
 * cast it anew and do nothing when the cast fails. SetupEdits copies the other way, from object to
 * controls, with FInSetup held by a TFrameSetup, and handlers return early while InSetup() holds.
 * Most handlers then report the edit through PropertyChange. The user publication's frame nests
 * other frames, which it finds through the registry filled by RegisterPublicationRunFrames.
 */
#include "frames/queries/FRM_PublicationRunFrames.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "exchange/publication/TG_AGSExport.h"
#include "exchange/publication/TG_ODTReport.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_Publications.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "exchange/publication/TG_SendData.h"
#include "frames/queries/DLG_SelectAccessDB.h"
#include "frames/queries/FRM_Publication.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_OutputFormat = 3676;    // "Output format"
constexpr quint16 QX_ColumnHeadings = 3590;  // "Column headings"
constexpr quint16 QX_ExportFile = 10099;     // "Export file"
constexpr quint16 QX_Excel = 3611;
constexpr quint16 QX_Access = 10100;
constexpr quint16 QX_CSV = 5698;
constexpr quint16 QX_ExcelFilter = 8844;       // "MS Excel 2007 file|*.xlsx"
constexpr quint16 QX_CSVFilter = 4690;         // "CSV file (*.csv)|*.csv"
constexpr quint16 QX_Parameters = 5209;        // "Parameters"
constexpr quint16 QX_FirstBoreholeLog = 2665;  // "First borehole log"
constexpr quint16 QX_DescriptionType = 5684;   // "Description type"
constexpr quint16 QX_Configuration = 3219;     // "Configuration"
constexpr quint16 QX_IndividualFiles = 2247;   // "Individual files"
constexpr quint16 QX_TargetDirectory = 2552;   // "Target directory"
constexpr quint16 QX_Password = 2503;          // "Password"
constexpr quint16 QX_AGSHint = 5418;           // "Export objects in the AGS-format"
constexpr quint16 QX_GroundDescHint = 4295;
constexpr quint16 QX_SendDataHint = 8305;
constexpr quint16 QX_ReportHint = 8303;
constexpr quint16 QX_Error = 2787;  // "Error"
constexpr quint16 kRunChange = 0;  // the change code of every edit: the host reads the method again
// Each key names one remembered folder for the file and folder dialogs. Buttons that pass the same
// key share it: the AGS target and the AGS configuration both use kRecentAGSKey, the report's
// template and target both use kRecentReportKey.
const QString kRecentAGSKey = QStringLiteral("ExportAGS");
const QString kRecentSaveDataKey = QStringLiteral("PublicationSaveData");
const QString kRecentSendDataKey = QStringLiteral("SendData");
const QString kRecentReportKey = QStringLiteral("DatabaseReport");

// A file edit's button: the open or save dialog of the filter, at the edit's file and the recent
// folder of AKey; a chosen file becomes the edit's text.
void OfferFile(TQuarloButtonEdit* AEdit, quint16 AFilter, const QString& AKey, bool ASave) {
  // The dialog gets this variable both as its starting file and as the place for its answer, so
  // the edit itself stays untouched until the user has confirmed.
  QString file = AEdit->text();
  const bool chosen = ASave ? SaveFileDialogFilter(ResStr(AFilter), file, AKey, false)
                            : OpenFileDialog(ResStr(AFilter), file, AKey);
  // A cancelled dialog or an empty name leaves the edit as it was. Otherwise setText emits
  // textChanged, so a chosen file reaches the method through the same handler as typed text and
  // needs no storing here.
  if (chosen && !file.isEmpty()) AEdit->setText(file);
}

TQuarloLabel* WrapLabel(QWidget* AParent, const QString& AName, const QString& AText) {
  auto* l = new TQuarloLabel(AParent);
  l->setObjectName(AName);
  l->setText(AText);
  l->setWordWrap(true);
  return l;
}

// The button does nothing until the caller assigns OnButtonClick. AParent owns the edit, as with
// WrapLabel, so the frames keep bare pointers and never delete these controls themselves.
TQuarloButtonEdit* FileButtonEdit(QWidget* AParent, const QString& AName) {
  auto* e = new TQuarloButtonEdit(AParent);
  e->setObjectName(AName);
  e->SetButtonGlyph(btglyph_3Dots);
  return e;
}

// The frame's panel with a vertical layout; the frame fills its host.
QVBoxLayout* PanelLayout(TQ3PropertyFrame& AFrame, TQuarloPanel* APanel) {
  (void)AFrame;
  auto* layout = new QVBoxLayout(APanel);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  return layout;
}

// The list is built on the first call and shared afterwards. It leaves out meff_UserDefined,
// because that value is what makes the options frame ask: the answer has to be a concrete format.
const std::vector<TEnumerationPropertyItem>& RunFormatItems() {
  static const std::vector<TEnumerationPropertyItem> items = {
      {meff_Excel, QX_Excel, {}, 0}, {meff_Access, QX_Access, {}, 0}, {meff_CSV, QX_CSV, {}, 0}};
  return items;
}

// Copies the common heading types without meh_UserDefined, for the same reason as in
// RunFormatItems: choosing "the user decides" as the user's decision would settle nothing. The
// order of ExportHeaderTypeItems is kept.
std::vector<TEnumerationPropertyItem> RunHeaderItems() {
  std::vector<TEnumerationPropertyItem> items;
  for (const TEnumerationPropertyItem& i : ExportHeaderTypeItems())
    if (i.Item != meh_UserDefined) items.push_back(i);
  return items;
}

// The description-type list of a method frame: filled for the method's
// database, the entry of AMacro selected.
void FillTypes(TQuarloCBDropDownList* ACombo, std::vector<QString>& AMacros, TGClass_Database* ADatabase,
               const QString& AMacro) {
  // The combo and AMacros are cleared and filled together, so entry i of the list belongs to
  // AMacros[i]. TypeChange relies on this when it turns the combo's index into a macro.
  ACombo->clear();
  AMacros.clear();
  const QString descriptor = ADatabase && ADatabase->ObjectTypeDefinitions()
                                 ? ADatabase->ObjectTypeDefinitions()->GroundDescription_GetObjectStructureDescriptor()
                                 : QString();
  // Entry 0 is the fallback: a macro that the current structure does not know selects the first
  // borehole log instead of leaving the list without a selection. An empty AMacro matches that
  // entry too, as its macro is empty.
  int found = 0;
  for (const auto& [text, macro] : GroundDescriptionTypeChoices(descriptor)) {
    // The position is taken before addItem, so count() is the index the entry is about to get.
    // With two entries already added, a match on the third gives found = 2.
    if (QString::compare(macro, AMacro, Qt::CaseInsensitive) == 0) found = ACombo->count();
    ACombo->addItem(text);
    AMacros.push_back(macro);
  }
  ACombo->setCurrentIndex(ACombo->count() > 0 ? found : -1);
}

// The macro part of a ground-description source (after its first ":").
QString MacroOf(const QString& ASource) {
  // Everything after the first colon counts, later colons included: "D:a:b" gives "a:b", and "D"
  // gives an empty string. This undoes GroundDescriptionSource, so a stored source can be found
  // again in the list.
  return ASource.indexOf(u':') < 0 ? QString() : ASource.section(u':', 1);
}
}  // namespace

// An empty descriptor, or one that FindUGL does not know, still yields the first-borehole-log
// entry, so the result is never empty and FillTypes can always select something.
std::vector<std::pair<QString, QString>> GroundDescriptionTypeChoices(const QString& ADescriptor) {
  std::vector<std::pair<QString, QString>> entries;
  if (!ADescriptor.isEmpty()) {
    if (TGClass_UGL_Conf* conf = UGLConfigs().FindUGL(ADescriptor)) {
      TStringList names;
      conf->AddDescriptionTypesNames(names, false);
      for (int i = 0; i < names.Count(); ++i) {
        // The name list carries the type object beside each name, and the cast is unchecked: it
        // depends on AddDescriptionTypesNames storing description types there. An entry without an
        // object keeps its name and gets an empty macro.
        auto* type = static_cast<TGClass_UGL_Conf_DescriptionType*>(names.Objects(i));
        entries.emplace_back(names[i], type ? type->DescriptionTypeDataSourceMacro() : QString());
      }
    }
  }
  // Sorting ignores case, and the stable sort leaves names that differ only in case in the order
  // the configuration gave them.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  // Inserted after the sort, since it would otherwise be sorted in among the types. FillTypes
  // needs it at index 0 for its fallback.
  entries.insert(entries.begin(), {ResStr(QX_FirstBoreholeLog), QString()});
  return entries;
}

// With descriptor "D" and macro "a" the result is "D:a"; with an empty macro it is "D" alone,
// which stands for the first borehole log. Without a database or its type definitions the
// descriptor part is empty, giving ":a", from which MacroOf still reads "a".
QString GroundDescriptionSource(TGClass_Database* ADatabase, const QString& AMacro) {
  QString source = ADatabase && ADatabase->ObjectTypeDefinitions()
                       ? ADatabase->ObjectTypeDefinitions()->GroundDescription_GetObjectStructureDescriptor()
                       : QString();
  if (!AMacro.isEmpty()) source += u':' + AMacro;
  return source;
}

void TGFRM_PublicationRunFrame::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  // The panel is stretched over the whole frame on each resize, and the layout inside the panel
  // then arranges the controls. A frame that has no panel yet is simply skipped.
  if (TQuarloPanel* panel = FindFramePanel()) panel->setGeometry(rect());
}

// --- one parameter's value -------------------------------------------------------------------

TGFRM_SQLParamValue::TGFRM_SQLParamValue(QWidget* AOwner) : TGFRM_PublicationRunFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(400, 50);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  LBParam = WrapLabel(panel, QStringLiteral("LBParam"), QString());
  layout->addWidget(LBParam);
  EDValue = new TQuarloEdit(panel);
  EDValue->setObjectName(QStringLiteral("EDValue"));
  layout->addWidget(EDValue);
  CBValue = new TQuarloCBDropDownList(panel);
  CBValue->setObjectName(QStringLiteral("CBValue"));
  layout->addWidget(CBValue);
  CBValue->hide();
  // textChanged also fires when SetupEdits calls setText, hence the InSetup() test: without it,
  // showing a value would store it again and report a change the user never made.
  QuarloConnect(EDValue, &QLineEdit::textChanged, this, [this](const QString& AText) {
    auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
    if (InSetup() || !p) return;
    p->InputValue = AText;
    PropertyChange(kRunChange);
  });
  QuarloConnect(CBValue, &QComboBox::activated, this, [this](int AIndex) {
    auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
    // The index is checked against FValues rather than the combo because FValues supplies what
    // gets stored; the combo may show a different text for the same entry.
    if (InSetup() || !p || AIndex < 0 || AIndex >= FValues.size()) return;
    p->InputValue = FValues[AIndex];
    PropertyChange(kRunChange);
  });
}

// Shows the parameter's current value. The label falls back to the class name when there is no
// localized hint, so the user always sees some text before the colon.
void TGFRM_SQLParamValue::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  const QString hint = p->LocalizeHintText();
  LBParam->setText((hint.isEmpty() ? p->GetUserClassName() : hint) + u':');
  FValues.clear();
  CBValue->clear();
  const bool list = p->HasEnumerationValues();
  if (list) {
    // Stays -1 when the stored value is not in the list. The combo then shows no selection, and
    // InputValue keeps the old value until the user picks an entry.
    int at = -1;
    for (TGClass_SQLParamEnumerationValue* v : ItemsOf<TGClass_SQLParamEnumerationValue>(p->GetEnumerationValues())) {
      if (v->Value() == p->InputValue) at = CBValue->count();
      // The list shows the display text where there is one, while FValues keeps the raw value. An
      // entry with value "1" and display text "Yes" appears as "Yes", but picking it stores "1" in
      // InputValue.
      CBValue->addItem(v->DisplayText().isEmpty() ? v->Value() : v->DisplayText());
      FValues << v->Value();
    }
    CBValue->setCurrentIndex(at);
  } else {
    EDValue->setText(p->InputValue);
  }
  EDValue->setVisible(!list);
  CBValue->setVisible(list);
}

// --- the run options of a save-data element --------------------------------------------------

TGFRM_PublicationElementSaveData_Options::TGFRM_PublicationElementSaveData_Options(QWidget* AOwner)
    : TGFRM_PublicationRunFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(400, 160);
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  GBElement = new TQuarloGroupBox(panel);
  GBElement->setObjectName(QStringLiteral("GBElement"));
  outer->addWidget(GBElement);
  auto* grid = new QGridLayout(GBElement);
  LBFormat = WrapLabel(GBElement, QStringLiteral("LBFormat"), ResStrColon(QX_OutputFormat));
  CBFormat = new TQuarloCBDropDownList(GBElement);
  CBFormat->setObjectName(QStringLiteral("CBFormat"));
  CBFormat->SetupEnumerationItems(RunFormatItems(), -1);
  LBHeader = WrapLabel(GBElement, QStringLiteral("LBHeader"), ResStrColon(QX_ColumnHeadings));
  CBHeader = new TQuarloCBDropDownList(GBElement);
  CBHeader->setObjectName(QStringLiteral("CBHeader"));
  CBHeader->SetupEnumerationItems(RunHeaderItems(), -1);
  LBFile = WrapLabel(GBElement, QStringLiteral("LBFile"), ResStrColon(QX_ExportFile));
  EDFile = FileButtonEdit(GBElement, QStringLiteral("EDFile"));
  grid->addWidget(LBFormat, 0, 0);
  grid->addWidget(CBFormat, 0, 1);
  grid->addWidget(LBHeader, 1, 0);
  grid->addWidget(CBHeader, 1, 1);
  grid->addWidget(LBFile, 2, 0);
  grid->addWidget(EDFile, 2, 1);
  grid->setColumnStretch(1, 1);
  // activated is emitted when the user picks an entry, not when code changes the index, so
  // selecting an entry in SetupEdits does not come back through here. The value stored is the
  // item's enumeration value, not its row in the list.
  QuarloConnect(CBFormat, &QComboBox::activated, this, [this] {
    auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
    if (InSetup() || !e || CBFormat->currentIndex() < 0) return;
    e->UserFormat = TExportFileFormat(CBFormat->SelectedEnumerationItem());
    PropertyChange(kRunChange);
  });
  QuarloConnect(CBHeader, &QComboBox::activated, this, [this] {
    auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
    if (InSetup() || !e || CBHeader->currentIndex() < 0) return;
    e->UserHeaderType = TExportHeaderType(CBHeader->SelectedEnumerationItem());
    PropertyChange(kRunChange);
  });
  // The name is stored trimmed while the edit keeps what was typed. Rewriting the edit here would
  // move the cursor during typing.
  QuarloConnect(EDFile, &QLineEdit::textChanged, this, [this](const QString& AText) {
    auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
    if (InSetup() || !e) return;
    e->UserFileName = AText.trimmed();
    PropertyChange(kRunChange);
  });
  EDFile->OnButtonClick = [this](QWidget*) { ChooseFile(); };
}

// Asks just for what the publication leaves open: a choice is visible when its setting is
// user-defined, and the file when it is to be shown and has no fixed name. For an element with a
// fixed CSV format, user-defined headings and no fixed file, the headings and file rows appear and
// the format row is hidden.
void TGFRM_PublicationElementSaveData_Options::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (!e) return;
  const TFrameSetup setup(FInSetup);
  GBElement->setTitle(e->GetUserClassName());
  const bool format = e->ExportFormat() == meff_UserDefined;
  const bool header = e->ExportHeaderType() == meh_UserDefined;
  // A fixed file is computed before the dialog; the user chooses only where
  // none is fixed.
  const bool file = e->ShowExportFileName() && e->ExportFileName().isEmpty();
  LBFormat->setVisible(format);
  CBFormat->setVisible(format);
  LBHeader->setVisible(header);
  CBHeader->setVisible(header);
  LBFile->setVisible(file);
  EDFile->setVisible(file);
  CBFormat->SelectEnumerationItem(e->UserFormat);
  CBHeader->SelectEnumerationItem(e->UserHeaderType);
  // With a fixed file the hidden edit is emptied rather than filled. FInSetup is held here, so the
  // empty text does not overwrite UserFileName.
  EDFile->setText(e->ExportFileName().isEmpty() ? e->UserFileName : QString());
}

// The dialog depends on FinalFormat(), asked at the time of the click, so a format just chosen in
// CBFormat can count. Access needs a database and a table and has its own dialog; CSV gets the CSV
// filter and any other format the Excel one.
void TGFRM_PublicationElementSaveData_Options::ChooseFile() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e) return;
  QString file = EDFile->text();
  const quint16 filter = e->FinalFormat() == meff_CSV ? QX_CSVFilter : QX_ExcelFilter;
  if (e->FinalFormat() == meff_Access) {
    // A file database and its table: "file|table" as the element keeps it.
    QString target = e->UserFileName;
    if (ExecuteSelectAccessDBDialog(QX_ExportFile, true, target)) EDFile->setText(target);
    return;
  }
  if (SaveFileDialogFilter(ResStr(filter), file, kRecentSaveDataKey, false) && !file.isEmpty()) EDFile->setText(file);
}

// --- the run frame of a user publication -----------------------------------------------------

TGFRM_PublicationMethodUserConfig::TGFRM_PublicationMethodUserConfig(QWidget* AOwner)
    : TGFRM_PublicationRunFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(420, 200);
  QVBoxLayout* layout = PanelLayout(*this, panel);
  LBHint = WrapLabel(panel, QStringLiteral("LBHint"), QString());
  layout->addWidget(LBHint);
  GBParams = new TQuarloGroupBox(panel);
  GBParams->setObjectName(QStringLiteral("GBParams"));
  GBParams->setTitle(ResStr(QX_Parameters));
  FParams = new QVBoxLayout(GBParams);
  FParams->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(GBParams);
  FElements = new QVBoxLayout;
  layout->addLayout(FElements);
  layout->addStretch(1);
}

// The sub-frames are deleted here, while this frame's layouts and group box still exist, instead
// of being left to the child clean-up of the widget base.
TGFRM_PublicationMethodUserConfig::~TGFRM_PublicationMethodUserConfig() {
  FreeSubFrames();
}

void TGFRM_PublicationMethodUserConfig::FreeSubFrames() {
  // A sub-frame may already have been destroyed through its parent widget. The QPointer is then
  // null and the delete does nothing, where a bare pointer would be deleted twice.
  for (QPointer<TQ3PropertyFrame>& sub : FSubFrames) delete sub.data();
  FSubFrames.clear();
}

// Rebuilds the sub-frames for the new object. The old ones go first, since they edit parameters
// and elements of the previous publication. With null, or with an object of another class, the
// hint and the parameter group are hidden and no sub-frame is made.
void TGFRM_PublicationMethodUserConfig::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FreeSubFrames();
  auto* m = QuarloDynCast<TGClass_PublicationMethodUserConfig>(AProperty);
  TGClass_Publication* publication = m ? m->GetPublicationConfig() : nullptr;
  LBHint->setText(m ? m->MethodHint() : QString());
  LBHint->setVisible(!LBHint->text().isEmpty());
  int n = 0;
  auto add = [&](TQ3PropertyFrameClass AClass, QWidget* AParent, QVBoxLayout* ALayout, TG_Quarlo* AObject) {
    // The running number makes the object names unique within this frame: SubFrame0, SubFrame1 and
    // so on, through the parameters first and then on through the elements.
    TQ3PropertyFrame* sub =
        TQ3PropertyFrame::CreateSubFrame(AClass, AParent, QStringLiteral("SubFrame%1").arg(n++), 0, 0);
    // The panel's initial height is taken as the minimum before the frame enters the layout. Later
    // the height would be of no use as a measure, because a run frame's panel follows the frame's
    // own size.
    sub->setMinimumHeight(sub->FindFramePanel() ? sub->FindFramePanel()->height() : sub->height());
    // The sub-frame gets the same handler as this frame, so its changes are reported to the host
    // directly and need no forwarding here.
    sub->SetPropertyClassObject(AObject, AParentFrameHandler);
    ALayout->addWidget(sub);
    sub->show();
    FSubFrames.emplace_back(sub);
  };
  // The publication's own parameters; those of an element come with its options
  // frame.
  bool params = false;
  // Without a registered frame for parameter values, or without parameter definitions, the loop is
  // skipped and the group box stays hidden.
  if (TQ3PropertyFrameClass value = QuarloFrameClasses().FindClassType(TGFrame_SQLParamValue::StaticClass());
      value && publication && publication->SQLParamsDef() && publication->SQLParamsDef()->GetSQLParams()) {
    for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(publication->SQLParamsDef()->GetSQLParams())) {
      // A parameter with an empty ParamExt gets no sub-frame. The flag is set after this test, so
      // a publication that has nothing but such parameters shows no empty group box.
      if (p->ParamExt().isEmpty()) continue;
      add(value, GBParams, FParams, p);
      params = true;
    }
  }
  GBParams->setVisible(params);
  if (publication) {
    for (TG_Object* item : publication->Elements()->Items()) {
      auto* e = QuarloDynCast<TGClass_PublicationElement>(item->AsQuarlo());
      // Three cases pass without a sub-frame: an inactive element, an element that names no
      // options class, and an options class with no frame in the registry. None of them is treated
      // as an error.
      if (!e || !e->Active()) continue;
      TG_QuarloClass key = e->GetExecuteOptionsClass();
      if (!key) continue;
      if (TQ3PropertyFrameClass cls = QuarloFrameClasses().FindClassType(key)) add(cls, FindFramePanel(), FElements, e);
    }
  }
}

// The values belong to the sub-frames, so a refresh is passed on to each of them. The pointer test
// skips those destroyed in the meantime.
void TGFRM_PublicationMethodUserConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  for (QPointer<TQ3PropertyFrame>& sub : FSubFrames)
    if (sub) sub->SetupEdits();
}

// Checks the collected definitions in order and stops at the first invalid one, so the user sees
// at most one message per call. With ShowErrorMessage false the result is the same but nothing is
// shown. Without a matching method there is nothing to check and the frame counts as valid.
bool TGFRM_PublicationMethodUserConfig::FrameIsValid(bool ShowErrorMessage) {
  auto* m = QuarloDynCast<TGClass_PublicationMethodUserConfig>(FPropQuarlo);
  if (!m) return true;
  for (TGClass_SQLParamsDef* d : m->CollectSQLParamsDefs()) {
    // A fresh info for each definition keeps an earlier check's message out of a later one.
    TTG_ValidInfo info;
    info.WithShowMessage = ShowErrorMessage;
    if (m->ClassIsValid(d, info)) continue;
    if (ShowErrorMessage) ShowMessageText(info.ErrorMessage, ResStr(QX_Error), mtError);
    return false;
  }
  return true;
}

// --- the AGS export --------------------------------------------------------------------------

TGFRM_PublicationMethodExportAGS::TGFRM_PublicationMethodExportAGS(QWidget* AOwner)
    : TGFRM_PublicationRunFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(420, 260);
  QVBoxLayout* layout = PanelLayout(*this, panel);
  LBHint = WrapLabel(panel, QStringLiteral("LBHint"), ResStr(QX_AGSHint));
  layout->addWidget(LBHint);
  LBFile = WrapLabel(panel, QStringLiteral("LBFile"), ResStrColon(QX_TargetFile));
  layout->addWidget(LBFile);
  EDFile = FileButtonEdit(panel, QStringLiteral("EDFile"));
  layout->addWidget(EDFile);
  CBSingleFiles = new TQuarloCheckBox(panel);
  CBSingleFiles->setObjectName(QStringLiteral("CBSingleFiles"));
  CBSingleFiles->setText(ResStr(QX_IndividualFiles));
  CBSingleFiles->setToolTip(ResStr(QX_AGSStemHint));
  layout->addWidget(CBSingleFiles);
  LBConfig = WrapLabel(panel, QStringLiteral("LBConfig"), ResStrColon(QX_Configuration));
  layout->addWidget(LBConfig);
  EDConfig = FileButtonEdit(panel, QStringLiteral("EDConfig"));
  layout->addWidget(EDConfig);
  LBType = WrapLabel(panel, QStringLiteral("LBType"), ResStrColon(QX_DescriptionType));
  layout->addWidget(LBType);
  CBType = new TQuarloCBDropDownList(panel);
  CBType->setObjectName(QStringLiteral("CBType"));
  layout->addWidget(CBType);
  layout->addStretch(1);
  // Casts FPropQuarlo on each call instead of keeping a pointer, because the constructor runs
  // before the object is set and the frame can later be given another one.
  auto method = [this] { return QuarloDynCast<TGClass_PublicationMethodExportAGS>(FPropQuarlo); };
  QuarloConnect(EDFile, &QLineEdit::textChanged, this, [this, method](const QString& AText) {
    if (InSetup() || !method()) return;
    method()->ExportFileName = AText.trimmed();
    PropertyChange(kRunChange);
  });
  EDFile->OnButtonClick = [this](QWidget*) { OfferFile(EDFile, QX_AGSFileFilter, kRecentAGSKey, true); };
  // clicked is emitted for the user's click but not for setChecked, so filling the box in
  // SetupEdits does not reach this handler.
  QuarloConnect(CBSingleFiles, &QAbstractButton::clicked, this, [this, method] {
    if (InSetup() || !method()) return;
    method()->UseSingleFiles = CBSingleFiles->isChecked();
    PropertyChange(kRunChange);
  });
  QuarloConnect(EDConfig, &QLineEdit::textChanged, this, [this, method](const QString& AText) {
    if (InSetup() || !method()) return;
    method()->UsedConfigFile = AText.trimmed();
    // The AGS version depends on the configuration file, so it is set again with each change of
    // the name. The trimmed name just stored is passed, keeping the two in step.
    method()->SetAGSVersion(method()->UsedConfigFile);
    PropertyChange(kRunChange);
  });
  EDConfig->OnButtonClick = [this](QWidget*) { OfferFile(EDConfig, QX_AGSConfigFilter, kRecentAGSKey, false); };
  QuarloConnect(CBType, &QComboBox::activated, this, [this] { TypeChange(); });
}

void TGFRM_PublicationMethodExportAGS::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* m = QuarloDynCast<TGClass_PublicationMethodExportAGS>(FPropQuarlo);
  if (!m) return;
  {
    // The block limits the life of the setup guard. TypeChange returns early while InSetup()
    // holds, so calling it inside the block would leave the method without the type the list
    // shows.
    const TFrameSetup setup(FInSetup);
    EDFile->setText(m->ExportFileName);
    CBSingleFiles->setChecked(m->UseSingleFiles);
    EDConfig->setText(m->UsedConfigFile);
    FillTypes(CBType, FMacros, m->Database, MacroOf(m->DescriptionTypeDesc));
  }
  // The list always shows a type: the method takes the one shown.
  TypeChange();
}

// Runs both for a user's choice and at the end of SetupEdits. With descriptor "D" and the macros
// "", "a", "b", index 2 stores the source "D:b" and index 0 stores "D". The range test covers an
// empty combo, whose index is -1.
void TGFRM_PublicationMethodExportAGS::TypeChange() {
  auto* m = QuarloDynCast<TGClass_PublicationMethodExportAGS>(FPropQuarlo);
  const int index = CBType->currentIndex();
  if (InSetup() || !m || index < 0 || index >= int(FMacros.size())) return;
  m->DescriptionItemIndex = index;
  m->DescriptionTypeDesc = GroundDescriptionSource(m->Database, FMacros[size_t(index)]);
  PropertyChange(kRunChange);
}

// --- the ground-description export -----------------------------------------------------------

TGFRM_PublicationMethodExportGroundDescriptions::TGFRM_PublicationMethodExportGroundDescriptions(QWidget* AOwner)
    : TGFRM_PublicationRunFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(420, 140);
  QVBoxLayout* layout = PanelLayout(*this, panel);
  LBHint = WrapLabel(panel, QStringLiteral("LBHint"), ResStr(QX_GroundDescHint));
  layout->addWidget(LBHint);
  LBType = WrapLabel(panel, QStringLiteral("LBType"), ResStrColon(QX_DescriptionType));
  layout->addWidget(LBType);
  CBType = new TQuarloCBDropDownList(panel);
  CBType->setObjectName(QStringLiteral("CBType"));
  layout->addWidget(CBType);
  layout->addStretch(1);
  QuarloConnect(CBType, &QComboBox::activated, this, [this] { TypeChange(); });
}

void TGFRM_PublicationMethodExportGroundDescriptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* m = QuarloDynCast<TGClass_PublicationMethodExportGroundDescriptions>(FPropQuarlo);
  if (!m) return;
  {
    // The guard has to end with this block, as in the AGS frame, or the TypeChange that follows
    // would do nothing.
    const TFrameSetup setup(FInSetup);
    FillTypes(CBType, FMacros, m->Database, MacroOf(m->DescriptionTypeDesc));
  }
  TypeChange();
}

// Stores the list position and the source together, so they always describe the same entry. The
// position depends on the sorted list of the current database; the source carries the macro by
// which FillTypes finds the entry again.
void TGFRM_PublicationMethodExportGroundDescriptions::TypeChange() {
  auto* m = QuarloDynCast<TGClass_PublicationMethodExportGroundDescriptions>(FPropQuarlo);
  const int index = CBType->currentIndex();
  if (InSetup() || !m || index < 0 || index >= int(FMacros.size())) return;
  m->DescriptionItemIndex = index;
  m->DescriptionTypeDesc = GroundDescriptionSource(m->Database, FMacros[size_t(index)]);
  PropertyChange(kRunChange);
}

// --- the transfer of data --------------------------------------------------------------------

TGFRM_PublicationMethodSendData::TGFRM_PublicationMethodSendData(QWidget* AOwner) : TGFRM_PublicationRunFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(420, 200);
  QVBoxLayout* layout = PanelLayout(*this, panel);
  LBHint = WrapLabel(panel, QStringLiteral("LBHint"), ResStr(QX_SendDataHint));
  layout->addWidget(LBHint);
  LBFolder = WrapLabel(panel, QStringLiteral("LBFolder"), ResStrColon(QX_TargetDirectory));
  layout->addWidget(LBFolder);
  EDFolder = FileButtonEdit(panel, QStringLiteral("EDFolder"));
  EDFolder->Notify()->SetCheckMethod(scm_FolderName);
  layout->addWidget(EDFolder);
  LBPassword = WrapLabel(panel, QStringLiteral("LBPassword"), ResStrColon(QX_Password));
  layout->addWidget(LBPassword);
  EDPassword = new TQuarloEdit(panel);
  EDPassword->setObjectName(QStringLiteral("EDPassword"));
  EDPassword->setEchoMode(QLineEdit::Password);
  layout->addWidget(EDPassword);
  CBConfig = new TQuarloCheckBox(panel);
  CBConfig->setObjectName(QStringLiteral("CBConfig"));
  CBConfig->setText(ResStr(QX_IncludeConfig));
  layout->addWidget(CBConfig);
  layout->addStretch(1);
  auto method = [this] { return QuarloDynCast<TGClass_PublicationMethodSendData>(FPropQuarlo); };
  QuarloConnect(EDFolder, &QLineEdit::textChanged, this, [this, method](const QString& AText) {
    if (InSetup() || !method()) return;
    const QString folder = AText.trimmed();
    // The method holds the folder with its closing delimiter: "/data/out" is stored as
    // "/data/out/". An empty edit is kept empty, since adding a delimiter to it would turn "no
    // folder" into a path.
    method()->FolderName = folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder);
    PropertyChange(kRunChange);
  });
  EDFolder->OnButtonClick = [this](QWidget*) {
    QString folder = EDFolder->text();
    if (SelectFolderDialog(ResStrColon(QX_TargetDirectory), folder, kRecentSendDataKey, 1) && !folder.isEmpty())
      EDFolder->setText(folder);
  };
  QuarloConnect(EDPassword, &QLineEdit::textChanged, this, [this, method](const QString& AText) {
    if (InSetup() || !method()) return;
    // The password is stored untrimmed, unlike the file and folder names, because a space can be
    // part of it. IncludePassword follows from the text: clearing the edit switches it off.
    method()->Password = AText;
    method()->IncludePassword = !AText.isEmpty();
    PropertyChange(kRunChange);
  });
  QuarloConnect(CBConfig, &QAbstractButton::clicked, this, [this, method] {
    if (InSetup() || !method()) return;
    method()->IncludeConfig = CBConfig->isChecked();
    PropertyChange(kRunChange);
  });
}

// IncludePassword is not shown or restored separately; the edit's handler derives it from the
// password. The guard lasts to the end of the method, so none of these calls writes back or
// reports a change.
void TGFRM_PublicationMethodSendData::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* m = QuarloDynCast<TGClass_PublicationMethodSendData>(FPropQuarlo);
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  EDFolder->setText(m->FolderName);
  EDPassword->setText(m->Password);
  CBConfig->setChecked(m->IncludeConfig);
}

// --- the database report ---------------------------------------------------------------------

TGFRM_PublicationMethodCreateDatabaseReport::TGFRM_PublicationMethodCreateDatabaseReport(QWidget* AOwner)
    : TGFRM_PublicationRunFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(420, 200);
  QVBoxLayout* layout = PanelLayout(*this, panel);
  LBHint = WrapLabel(panel, QStringLiteral("LBHint"), ResStr(QX_ReportHint));
  layout->addWidget(LBHint);
  LBTemplate = WrapLabel(panel, QStringLiteral("LBTemplate"), ResStrColon(QX_ReportTemplate));
  layout->addWidget(LBTemplate);
  EDTemplate = FileButtonEdit(panel, QStringLiteral("EDTemplate"));
  EDTemplate->Notify()->SetCheckMethod(scm_FileName);
  layout->addWidget(EDTemplate);
  LBTarget = WrapLabel(panel, QStringLiteral("LBTarget"), ResStrColon(QX_TargetFile));
  layout->addWidget(LBTarget);
  EDTarget = FileButtonEdit(panel, QStringLiteral("EDTarget"));
  layout->addWidget(EDTarget);
  CBReplace = new TQuarloCheckBox(panel);
  CBReplace->setObjectName(QStringLiteral("CBReplace"));
  CBReplace->setText(ResStr(QX_ReplaceMacros));
  layout->addWidget(CBReplace);
  LBValues = WrapLabel(panel, QStringLiteral("LBValues"), ResStrColon(QX_ReportInputValues));
  LBValues->setVisible(false);
  layout->addWidget(LBValues);
  BXValues = new QWidget(panel);
  BXValues->setObjectName(QStringLiteral("BXValues"));
  // The grid starts empty. FillValues adds one row per input value, label in column 0 and edit in
  // the stretching column 1, and fetches this same layout from BXValues by a static cast, so
  // BXValues must keep a QGridLayout.
  auto* values = new QGridLayout(BXValues);
  values->setContentsMargins(0, 0, 0, 0);
  values->setColumnStretch(1, 1);
  layout->addWidget(BXValues);
  layout->addStretch(1);
  auto method = [this] { return QuarloDynCast<TGClass_PublicationMethodCreateDatabaseReport>(FPropQuarlo); };
  QuarloConnect(EDTemplate, &QLineEdit::textChanged, this, [this, method](const QString& AText) {
    if (InSetup() || !method()) return;
    method()->FileName = AText.trimmed();
    // The new name has to be stored first, since FillValues opens the template through the method.
    // It runs on each change of the text, so a half-typed name is tried as well and its failure
    // appears in the label.
    FillValues();
    PropertyChange(kRunChange);
  });
  EDTemplate->OnButtonClick = [this](QWidget*) { OfferFile(EDTemplate, QX_ODTFilter, kRecentReportKey, false); };
  QuarloConnect(EDTarget, &QLineEdit::textChanged, this, [this, method](const QString& AText) {
    if (InSetup() || !method()) return;
    method()->FileNameTarget = AText.trimmed();
    PropertyChange(kRunChange);
  });
  EDTarget->OnButtonClick = [this](QWidget*) { OfferFile(EDTarget, QX_ODTFilter, kRecentReportKey, true); };
  QuarloConnect(CBReplace, &QAbstractButton::clicked, this, [this, method] {
    if (InSetup() || !method()) return;
    method()->DoReplace = CBReplace->isChecked();
  });
}

void TGFRM_PublicationMethodCreateDatabaseReport::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* m = QuarloDynCast<TGClass_PublicationMethodCreateDatabaseReport>(FPropQuarlo);
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  EDTemplate->setText(m->FileName);
  EDTarget->setText(m->FileNameTarget);
  CBReplace->setChecked(m->DoReplace);
  // Called explicitly because the template edit's handler returns early during setup and would not
  // fill the values.
  FillValues();
}

void TGFRM_PublicationMethodCreateDatabaseReport::FillValues() {
  auto* m = QuarloDynCast<TGClass_PublicationMethodCreateDatabaseReport>(FPropQuarlo);
  auto* grid = static_cast<QGridLayout*>(BXValues->layout());
  // takeAt hands the layout item to the caller, so it is deleted here; the widget is separate and
  // goes through deleteLater, which waits for the event loop. Taking index 0 until null empties
  // the grid without counting.
  while (QLayoutItem* item = grid->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // The old edits are still waiting for deletion at this point, so the list must drop them now or
  // it would soon hold dangling pointers.
  EDValues.clear();
  LBValues->setVisible(false);
  if (!m) return;
  bool open = false;
  try {
    open = m->OpenTemplate();
  } catch (const EQuarloError& e) {
    // An unreadable template is not fatal to the frame: the reason replaces the heading in
    // LBValues, no edits are made, and the user can choose another file.
    LBValues->setText(ResStrFmt(QX_ReportUnreadable, {e.Message()}));
    LBValues->setVisible(true);
    return;
  }
  // QuarloODT is read only after a successful open. A false result without an exception leaves the
  // list null, and the area stays hidden without a message.
  TGClass_InputPropertiesValues* list = open ? m->QuarloODT->InputPropertiesValues() : nullptr;
  QList<TGClass_InputPropertyValue*> items;
  if (list)
    for (TGClass_InputPropertyValue* value : ItemsOf<TGClass_InputPropertyValue>(list)) items << value;
  if (items.isEmpty()) return;
  // The heading is set again each time because an earlier failed open may have left its error text
  // in the label.
  LBValues->setText(ResStrColon(QX_ReportInputValues));
  LBValues->setVisible(true);
  int row = 0;
  for (TGClass_InputPropertyValue* value : items) {
    // A value without a property definition gets an empty name, so its label shows just the colon
    // but the edit still works.
    const QString name = value->PropertyDefinitions() ? value->PropertyDefinitions()->Description() : QString();
    auto* label = new TQuarloLabel(BXValues);
    label->setText(name + u':');
    auto* edit = new TQuarloEdit(BXValues);
    edit->setObjectName(QStringLiteral("EDValue%1").arg(row));
    edit->setText(value->InputValue());
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    // textEdited fires for typing but not for setText. The handler holds a bare pointer to the
    // template's value object, so these edits are valid just as long as that object: after the
    // values are replaced, FillValues must build the rows again.
    QuarloConnect(edit, &QLineEdit::textEdited, this, [this, value](const QString& AText) {
      if (InSetup()) return;
      value->SetInputValue(AText.trimmed());
      PropertyChange(kRunChange);
    });
    EDValues << edit;
    ++row;
  }
}

// Links each frame to the class it is looked up by. The method frames use the class of their
// method; the parameter and save-data frames use separate key classes, which
// TGFRM_PublicationMethodUserConfig passes to FindClassType. This must have run before such a
// lookup, because that frame silently leaves out whatever it does not find.
void RegisterPublicationRunFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_SQLParamValue>(TGFrame_SQLParamValue::StaticClass());
  Registry.Register<TGFRM_PublicationElementSaveData_Options>(
      TGFrame_PublicationElementSaveData_Options::StaticClass());
  Registry.Register<TGFRM_PublicationMethodUserConfig>(TGClass_PublicationMethodUserConfig::StaticClass());
  Registry.Register<TGFRM_PublicationMethodExportAGS>(TGClass_PublicationMethodExportAGS::StaticClass());
  Registry.Register<TGFRM_PublicationMethodExportGroundDescriptions>(
      TGClass_PublicationMethodExportGroundDescriptions::StaticClass());
  Registry.Register<TGFRM_PublicationMethodSendData>(TGClass_PublicationMethodSendData::StaticClass());
  Registry.Register<TGFRM_PublicationMethodCreateDatabaseReport>(
      TGClass_PublicationMethodCreateDatabaseReport::StaticClass());
}
