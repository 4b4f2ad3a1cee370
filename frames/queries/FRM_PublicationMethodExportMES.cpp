/*
 * Builds the settings frame of a measurement-data export and keeps its controls and the method
 * object in step. SetPropertyClassObject fills the data type and unit system lists and has to run
 * before SetupEdits, which looks up the stored choices in them and copies the method's values into
 * the controls. User actions then go the other way: handlers write straight into the method or its
 * option objects, after testing InSetup() and Method(). A change of data type, format or database
 * target ends in UpdateFormatOptions, which shows one option group, restacks the groups and posts
 * the change code. SetupEdits also hooks the frame into the method's OnAfterExecute, and the
 * destructor takes that hook out again.
 */
#include "frames/queries/FRM_PublicationMethodExportMES.h"

#include <QFocusEvent>
#include <QRadioButton>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "exchange/publication/TG_MesExport.h"
#include "exchange/publication/TG_PublicationNode.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "frames/queries/DLG_SelectAccessDB.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/FRM_Publication.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_UnitSystems.h"
#include "project/TG_Database.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"

namespace {
// The QX_ numbers are string resource ids, turned into text by ResStr and its variants; the two
// filter ids give the file dialog its filter text in the same way.
constexpr quint16 QX_DataType = 6420;
constexpr quint16 QX_SelectParameters = 8346;
constexpr quint16 QX_ExportFormat = 10098;
constexpr quint16 QX_Excel = 3611;
constexpr quint16 QX_Access = 10100;
constexpr quint16 QX_CSV = 5698;
constexpr quint16 QX_UnitSystem = 8621;
constexpr quint16 QX_Options = 6611;
constexpr quint16 QX_ExportFile = 10099;
constexpr quint16 QX_ColumnHeadings = 3590;
constexpr quint16 QX_ExportIDFields = 2493;
constexpr quint16 QX_GeneralData = 2142;
constexpr quint16 QX_ExportDisplayName = 8742;
constexpr quint16 QX_PointsToSheets = 6123;
constexpr quint16 QX_OpenAfterExport = 8374;
constexpr quint16 QX_Table = 1173;
constexpr quint16 QX_ExcelFilter = 8844;
constexpr quint16 QX_CSVFilter = 4690;
constexpr quint16 QX_ExportMeasurementData = 7206;
constexpr quint16 QX_SelectParametersText = 8347;
constexpr quint16 QX_ExportCompleted = 7321;
constexpr quint16 QX_DataSetsExported = 6266;
constexpr quint16 QX_ExportMeasuredValues = 7207;
// Indexes into the PropertyImages list, used by FormatImage.
constexpr int kExcelImage = 496;
constexpr int kAccessImage = 497;
constexpr int kCSVImage = 503;
constexpr int kGroupGap = 4;
// The Excel and the CSV file dialog are both opened with this key.
const QString kRecentFolderKey = QStringLiteral("ExportMES");

// Property numbers of the method, for highlighting.
constexpr int kPropDataType = 6;
constexpr int kPropOutputFormat = 7;
constexpr int kPropIdFields = 8;
constexpr int kPropUnitSystem = 14;
constexpr int kPropObjectFields = 15;
constexpr int kPropVisName = 16;

// ATag is the property number the box stands for. The two Excel-only boxes pass 0, because their
// values live in the Excel options object and not in a property of the method.
TQuarloCheckBox* Check(QWidget* AParent, const QString& AName, quint16 ACaption, int Y, int ATag) {
  auto* c = FrameControl<TQuarloCheckBox>(AParent, AName, 8, Y, 392, 20);
  c->setText(ResStr(ACaption));
  c->setProperty("Tag", ATag);
  return c;
}

// The edit is read-only, so its text changes only through setText, from SetupEdits or after a
// dialog. ACheck is the check the edit applies to its file name.
TQuarloButtonEdit* FileEdit(QWidget* AParent, const QString& AName, TSimpleCheckMethod ACheck) {
  auto* e = FrameControl<TQuarloButtonEdit>(AParent, AName, 8, 36, 370, 22);  // room for the check image
  e->SetButtonGlyph(btglyph_3Dots);
  e->setReadOnly(true);
  e->Notify()->SetCheckMethod(ACheck);
  return e;
}

TQuarloImage* FormatImage(QWidget* AParent, const QString& AName, int AImage, int X) {
  auto* i = FrameControl<TQuarloImage>(AParent, AName, X, 24, 16, 16);
  i->SetImageFromImageList(PropertyImages, AImage);
  return i;
}

QRadioButton* FormatRadio(QWidget* AParent, const QString& AName, quint16 ACaption, int X) {
  auto* r = FrameControl<QRadioButton>(AParent, AName, X, 22, 100, 20);
  r->setText(ResStr(ACaption));
  r->setProperty("Tag", kPropOutputFormat);
  return r;
}

// The header choices of the two lists: those of the publication elements without the
// user-defined heading.
std::vector<TEnumerationPropertyItem> HeaderChoices() {
  // Leaving an entry out shifts the rows behind it, so a row number is not a header type. The
  // handlers therefore read SelectedEnumerationItem() and SetupEdits selects by item value;
  // currentIndex() serves only to test that something is selected.
  std::vector<TEnumerationPropertyItem> items;
  for (const TEnumerationPropertyItem& i : ExportHeaderTypeItems())
    if (i.Item != meh_UserDefined) items.push_back(i);
  return items;
}
}  // namespace

TGFRM_PublicationMethodExportMES::TGFRM_PublicationMethodExportMES(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 560);

  // The y positions and widths given to the group boxes here are provisional, and the three option
  // groups even start at the same y of 198. StackGroups sets both anew; only the heights given
  // here last.
  gbDataTypes = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("gbDataTypes"), 6, 4, 408, 84);
  gbDataTypes->setTitle(ResStr(QX_DataType));
  cbDataTypes = FrameControl<TQuarloCBDropDownList>(gbDataTypes, QStringLiteral("cbDataTypes"), 8, 22, 392, 22);
  cbDataTypes->setProperty("Tag", kPropDataType);
  btn_SelectParameters =
      FrameControl<TQuarloButton>(gbDataTypes, QStringLiteral("btn_SelectParameters"), 220, 50, 180, 26);
  btn_SelectParameters->setText(ResStr(QX_SelectParameters));

  gbFormat = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("gbFormat"), 6, 92, 408, 102);
  gbFormat->setTitle(ResStr(QX_ExportFormat));
  IMG_Excel = FormatImage(gbFormat, QStringLiteral("IMG_Excel"), kExcelImage, 8);
  RB_Excel = FormatRadio(gbFormat, QStringLiteral("RB_Excel"), QX_Excel, 28);
  Img_Access = FormatImage(gbFormat, QStringLiteral("Img_Access"), kAccessImage, 140);
  RB_Access = FormatRadio(gbFormat, QStringLiteral("RB_Access"), QX_Access, 160);
  IMG_CSV = FormatImage(gbFormat, QStringLiteral("IMG_CSV"), kCSVImage, 272);
  RB_CSV = FormatRadio(gbFormat, QStringLiteral("RB_CSV"), QX_CSV, 292);
  // The unit-system row closes the group: cutting the group by its height hides it whole.
  lbl_UnitSystem = FrameLabel(gbFormat, QStringLiteral("lbl_UnitSystem"), ResStrColon(QX_UnitSystem), 8, 48);
  // Placed from the label's real bottom edge, since the label's height is not fixed here.
  // QRect::bottom() is the last row inside the rectangle, hence the + 1.
  cbUnitSystem = FrameControl<TQuarloCBDropDownList>(gbFormat, QStringLiteral("cbUnitSystem"), 8,
                                                     lbl_UnitSystem->geometry().bottom() + 1, 392, 22);
  cbUnitSystem->setProperty("Tag", kPropUnitSystem);
  // The 8 is the margin below the list, and SetPropertyClassObject subtracts the same 8 when it
  // cuts the row. With a label 18 high the list starts at 48 + 18 = 66 and the group becomes 66 +
  // 22 + 8 = 96 high. Change both places together.
  gbFormat->resize(gbFormat->width(), cbUnitSystem->geometry().bottom() + 1 + 8);

  gbOptionsExcel = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("gbOptionsExcel"), 6, 198, 408, 222);
  gbOptionsExcel->setTitle(ResStrColon(QX_Options));
  lbOptEDestFile = FrameLabel(gbOptionsExcel, QStringLiteral("lbOptEDestFile"), ResStrColon(QX_ExportFile), 8, 20);
  bteOptDestFile_Excel = FileEdit(gbOptionsExcel, QStringLiteral("bteOptDestFile_Excel"), scm_FileNameNotExists);
  lbOpHeader_Excel =
      FrameLabel(gbOptionsExcel, QStringLiteral("lbOpHeader_Excel"), ResStrColon(QX_ColumnHeadings), 8, 64);
  cbExcelHeader = FrameControl<TQuarloCBDropDownList>(gbOptionsExcel, QStringLiteral("cbExcelHeader"), 8, 80, 392, 22);
  cbOpIDFields_Excel = Check(gbOptionsExcel, QStringLiteral("cbOpIDFields_Excel"), QX_ExportIDFields, 108, kPropIdFields);
  cbOpObjFields_Excel =
      Check(gbOptionsExcel, QStringLiteral("cbOpObjFields_Excel"), QX_GeneralData, 130, kPropObjectFields);
  cbOpVisName_Excel =
      Check(gbOptionsExcel, QStringLiteral("cbOpVisName_Excel"), QX_ExportDisplayName, 152, kPropVisName);
  cbOpExcelSheets = Check(gbOptionsExcel, QStringLiteral("cbOpExcelSheets"), QX_PointsToSheets, 174, 0);
  cbOpExcelStart = Check(gbOptionsExcel, QStringLiteral("cbOpExcelStart"), QX_OpenAfterExport, 196, 0);

  gbOptionsCSV = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("gbOptionsCSV"), 6, 198, 408, 178);
  gbOptionsCSV->setTitle(ResStrColon(QX_Options));
  lbOptDestFile_CSV = FrameLabel(gbOptionsCSV, QStringLiteral("lbOptDestFile_CSV"), ResStrColon(QX_ExportFile), 8, 20);
  bteOptDestFile_CSV = FileEdit(gbOptionsCSV, QStringLiteral("bteOptDestFile_CSV"), scm_FileNameNotExists);
  lbOpHeader_CSV = FrameLabel(gbOptionsCSV, QStringLiteral("lbOpHeader_CSV"), ResStrColon(QX_ColumnHeadings), 8, 64);
  cbCSVHeader = FrameControl<TQuarloCBDropDownList>(gbOptionsCSV, QStringLiteral("cbCSVHeader"), 8, 80, 392, 22);
  cbOpIDFields_CSV = Check(gbOptionsCSV, QStringLiteral("cbOpIDFields_CSV"), QX_ExportIDFields, 108, kPropIdFields);
  cbOpObjFields_CSV = Check(gbOptionsCSV, QStringLiteral("cbOpObjFields_CSV"), QX_GeneralData, 130, kPropObjectFields);
  cbOpVisName_CSV = Check(gbOptionsCSV, QStringLiteral("cbOpVisName_CSV"), QX_ExportDisplayName, 152, kPropVisName);

  gbOptionsAccess = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("gbOptionsAccess"), 6, 198, 408, 156);
  gbOptionsAccess->setTitle(ResStrColon(QX_Options));
  lbOptADestFile = FrameLabel(gbOptionsAccess, QStringLiteral("lbOptADestFile"), ResStrColon(QX_ExportFile), 8, 20);
  bteOptDestFile_Access = FileEdit(gbOptionsAccess, QStringLiteral("bteOptDestFile_Access"), scm_FileName);
  // Given a fixed width of 392 because the text is replaced later by the caption followed by the
  // chosen table name.
  lbOptATable = FrameControl<TQuarloLabel>(gbOptionsAccess, QStringLiteral("lbOptATable"), 8, 64, 392, 18);
  lbOptATable->setText(ResStrColon(QX_Table));
  cbOpIDFields_Access =
      Check(gbOptionsAccess, QStringLiteral("cbOpIDFields_Access"), QX_ExportIDFields, 86, kPropIdFields);
  cbOpObjFields_Access =
      Check(gbOptionsAccess, QStringLiteral("cbOpObjFields_Access"), QX_GeneralData, 108, kPropObjectFields);
  cbOpVisName_Access =
      Check(gbOptionsAccess, QStringLiteral("cbOpVisName_Access"), QX_ExportDisplayName, 130, kPropVisName);

  cbExcelHeader->SetupEnumerationItems(HeaderChoices(), -1);
  cbCSVHeader->SetupEnumerationItems(HeaderChoices(), -1);
  // Lets eventFilter see the focus events of this edit. The Excel and CSV edits open their dialogs
  // by the button alone.
  bteOptDestFile_Access->installEventFilter(this);

  // --- the change handlers
  QuarloConnect(cbDataTypes, &QComboBox::activated, this, [this] { cbDataTypesChange(); });
  // Qt emits clicked and activated for user actions only, not for setChecked or setCurrentIndex,
  // so filling these controls from code does not come back as a change.
  for (QRadioButton* r : {RB_Excel, RB_Access, RB_CSV})
    QuarloConnect(r, &QRadioButton::clicked, this, [this] { RBFormatClick(); });
  QuarloConnect(cbUnitSystem, &QComboBox::activated, this, [this] { cbUnitSystemChange(); });
  QuarloConnect(btn_SelectParameters, &QPushButton::clicked, this, [this] { btn_SelectParametersClick(); });
  // Unlike clicked, textChanged is also emitted for setText from code. That is how a file picked
  // in ChooseFile reaches the options, and why the InSetup() test matters: without it, filling the
  // frame would write the name back and post a change.
  QuarloConnect(bteOptDestFile_Excel, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (InSetup() || !Method()) return;
    Method()->ExportOptions_Excel()->SetOutFileName(AText);
    PropertyChange(PCC_MesExportSettings);
  });
  QuarloConnect(bteOptDestFile_CSV, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (InSetup() || !Method()) return;
    Method()->ExportOptions_CSV()->SetOutFileName(AText);
    PropertyChange(PCC_MesExportSettings);
  });
  bteOptDestFile_Excel->OnButtonClick = [this](QWidget*) { ChooseFile(bteOptDestFile_Excel, QX_ExcelFilter); };
  bteOptDestFile_CSV->OnButtonClick = [this](QWidget*) { ChooseFile(bteOptDestFile_CSV, QX_CSVFilter); };
  // The database edit has no textChanged handler; SelectAccessTarget stores file and table itself,
  // as the two belong together.
  bteOptDestFile_Access->OnButtonClick = [this](QWidget*) { SelectAccessTarget(); };
  // The header and check box handlers only store their value. They post no change code, while a
  // new file name does.
  QuarloConnect(cbExcelHeader, &QComboBox::activated, this, [this] {
    if (InSetup() || !Method() || cbExcelHeader->currentIndex() < 0) return;
    Method()->ExportOptions_Excel()->SetHeaderType(TExportHeaderType(cbExcelHeader->SelectedEnumerationItem()));
  });
  QuarloConnect(cbCSVHeader, &QComboBox::activated, this, [this] {
    if (InSetup() || !Method() || cbCSVHeader->currentIndex() < 0) return;
    Method()->ExportOptions_CSV()->SetHeaderType(TExportHeaderType(cbCSVHeader->SelectedEnumerationItem()));
  });
  // The three boxes of each kind are views of one property of the method.
  for (TQuarloCheckBox* c : {cbOpIDFields_Excel, cbOpIDFields_CSV, cbOpIDFields_Access})
    QuarloConnect(c, &QCheckBox::clicked, this, [this](bool AOn) {
      if (!InSetup() && Method()) Method()->SetExportIdFields(AOn ? 1 : 0);
    });
  // The property is a number and not a bool: the handlers store 1 or 0, and SetupEdits shows any
  // value other than 0 as checked.
  for (TQuarloCheckBox* c : {cbOpObjFields_Excel, cbOpObjFields_CSV, cbOpObjFields_Access})
    QuarloConnect(c, &QCheckBox::clicked, this, [this](bool AOn) {
      if (!InSetup() && Method()) Method()->SetExportObjectFields(AOn ? 1 : 0);
    });
  for (TQuarloCheckBox* c : {cbOpVisName_Excel, cbOpVisName_CSV, cbOpVisName_Access})
    QuarloConnect(c, &QCheckBox::clicked, this, [this](bool AOn) {
      if (!InSetup() && Method()) Method()->SetExportVisName(AOn ? 1 : 0);
    });
  QuarloConnect(cbOpExcelSheets, &QCheckBox::clicked, this, [this](bool AOn) {
    if (!InSetup() && Method()) Method()->ExportOptions_Excel()->SetMesPointWorkSheets(AOn);
  });
  QuarloConnect(cbOpExcelStart, &QCheckBox::clicked, this, [this](bool AOn) {
    if (!InSetup() && Method()) Method()->ExportOptions_Excel()->SetStartExcel(AOn);
  });
  // Comes last, when the final heights of the groups are known.
  StackGroups();
}

namespace {
// The method's report handler, calling the frame that hooked it.
struct TAfterExecuteHook {
  // A plain pointer that does not keep the frame alive, so the frame's destructor has to remove
  // the hook. The hook is a named type so that the destructor can ask OnAfterExecute for it with
  // target<>() and compare Frame with itself.
  TGFRM_PublicationMethodExportMES* Frame;
  void operator()(TGClass_PublicationMethod* ASender) const { Frame->MethodAfterExecute(ASender); }
};
}  // namespace

TGFRM_PublicationMethodExportMES::~TGFRM_PublicationMethodExportMES() {
  // The method outlives the frame: its report must not call into it any more (a frame made
  // for the method since keeps its own hook).
  TGClass_PublicationMethodExportMES* m = Method();
  // target<>() gives null when the handler is empty or holds another type of callable, so a
  // foreign handler is left alone.
  const TAfterExecuteHook* hook = m ? m->OnAfterExecute.target<TAfterExecuteHook>() : nullptr;
  if (hook && hook->Frame == this) m->OnAfterExecute = nullptr;
}

// Looks at FPropQuarlo anew on each call and gives null when no object is set or it is of another
// class; callers have to test the result.
TGClass_PublicationMethodExportMES* TGFRM_PublicationMethodExportMES::Method() const {
  return QuarloDynCast<TGClass_PublicationMethodExportMES>(FPropQuarlo);
}

void TGFRM_PublicationMethodExportMES::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Asked only after the base class has handled the new object, because Method() reads
  // FPropQuarlo.
  TGClass_PublicationMethodExportMES* m = Method();
  cbDataTypes->clear();
  if (m && m->QOMClass) {
    QStringList types;
    m->QOMClass->MESExport_GetDataTypesList(types);
    cbDataTypes->addItems(types);
  }
  cbUnitSystem->clear();
  const TGClass_GUnitSystem* units = GlobalUnitSystem();
  const bool withUnits = units && units->UnitGroups() && units->UnitGroups()->GroupCount() > 0;
  // The holder is requested only if there is at least one unit group. A null holder, for either
  // reason, leads to the branch that cuts the row.
  TGClass_UnitSystemsHolder* holder = withUnits ? GlobalUnitSystemsHolder() : nullptr;
  if (holder) {
    TStringList names;
    holder->UnitSystems()->GetAsList(names, false);
    // Rows are added in the order of the holder's list. GetIndex and GetUnitGUID are used with the
    // row number directly, so the list must not be sorted or given extra entries.
    for (int i = 0; i < names.Count(); ++i) cbUnitSystem->addItem(names[i]);
    if (m) cbUnitSystem->setCurrentIndex(holder->UnitSystems()->GetIndex(m->UnitSystem()));
  } else if (!FUnitSystemRowCut) {
    // No unit groups: nothing to convert to; the row is cut off and the stored choice stays.
    FUnitSystemRowCut = true;
    // Takes off the label, the list and the 8 pixel margin, which leaves the group ending where
    // the label begins: 96 - 18 - 22 - 8 = 48, the label's top. FUnitSystemRowCut keeps a second
    // call from shortening the group again, and tells SetupEdits to leave the list alone.
    gbFormat->resize(gbFormat->width(), gbFormat->height() - lbl_UnitSystem->height() - cbUnitSystem->height() - 8);
    StackGroups();
  }
}

void TGFRM_PublicationMethodExportMES::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  FInSetup = true;
  // Lowers the flag on every way out: the early return without a method, the normal end and an
  // exception. A flag left up would make the handlers ignore the user from then on.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FInSetup};
  TGClass_PublicationMethodExportMES* m = Method();
  if (!m) return;
  m->OnAfterExecute = TAfterExecuteHook{this};

  // A descriptor the node does not offer selects nothing and is emptied.
  TStringList items;
  for (int i = 0; i < cbDataTypes->count(); ++i) items.Add(cbDataTypes->itemText(i));
  // Entries carry their descriptor in the last pair of square brackets, so "Level [LV]" is found
  // by LV. The next line reads the descriptor back from the selected entry and thereby changes the
  // method itself: with no selection the text is empty and so is the descriptor. That is why the
  // list must already be filled for this method.
  cbDataTypes->setCurrentIndex(m->DataTypeDescriptor().isEmpty() ? -1 : IndexOfBracketedText(items, m->DataTypeDescriptor()));
  m->SetDataTypeDescriptor(ExtractLastBracketed(cbDataTypes->currentText(), u'[', u']'));

  // Qt refuses to uncheck the checked button of an auto-exclusive group, but checking another one
  // releases it. Going from Excel to CSV, the first call has no effect and the third moves the
  // mark, so the order of the three calls does not matter.
  RB_Excel->setChecked(m->OutputFormat() == meff_Excel);
  RB_Access->setChecked(m->OutputFormat() == meff_Access);
  RB_CSV->setChecked(m->OutputFormat() == meff_CSV);

  TGClass_ExportOptions_Excel* excel = m->ExportOptions_Excel();
  cbOpIDFields_Excel->setChecked(m->ExportIdFields() != 0);
  cbOpObjFields_Excel->setChecked(m->ExportObjectFields() != 0);
  cbOpVisName_Excel->setChecked(m->ExportVisName() != 0);
  cbOpExcelSheets->setChecked(excel->MesPointWorkSheets());
  cbOpExcelStart->setChecked(excel->StartExcel());
  bteOptDestFile_Excel->setText(excel->OutFileName());
  cbExcelHeader->SelectEnumerationItem(excel->HeaderType());

  TGClass_ExportOptions_CSV* csv = m->ExportOptions_CSV();
  bteOptDestFile_CSV->setText(csv->OutFileName());
  cbOpIDFields_CSV->setChecked(m->ExportIdFields() != 0);
  cbOpObjFields_CSV->setChecked(m->ExportObjectFields() != 0);
  cbOpVisName_CSV->setChecked(m->ExportVisName() != 0);
  cbCSVHeader->SelectEnumerationItem(csv->HeaderType());

  TGClass_ExportOptions_Access* access = m->ExportOptions_Access();
  bteOptDestFile_Access->setText(access->OutFileName());
  lbOptATable->setText(ResStrColonBlank(QX_Table) + access->Tablename());
  cbOpIDFields_Access->setChecked(m->ExportIdFields() != 0);
  cbOpObjFields_Access->setChecked(m->ExportObjectFields() != 0);
  cbOpVisName_Access->setChecked(m->ExportVisName() != 0);

  // Repeats the selection made in SetPropertyClassObject, so that a later call of SetupEdits alone
  // also shows the method's present unit system.
  if (!FUnitSystemRowCut)
    if (TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder())
      cbUnitSystem->setCurrentIndex(holder->UnitSystems()->GetIndex(m->UnitSystem()));

  // Does not test InSetup(), so it takes effect here although the flag is still up.
  UpdateFormatOptions();
}

void TGFRM_PublicationMethodExportMES::UpdateFormatOptions() {
  TGClass_PublicationMethodExportMES* m = Method();
  if (!m) return;
  // At most one group stays visible, which AdjustFrameHandlerHeight relies on when it takes the
  // first one not hidden. Visibility has to be set before the height is fitted.
  gbOptionsExcel->setVisible(m->OutputFormat() == meff_Excel);
  gbOptionsAccess->setVisible(m->OutputFormat() == meff_Access);
  gbOptionsCSV->setVisible(m->OutputFormat() == meff_CSV);
  AdjustFrameHandlerHeight();
  PropertyChange(PCC_MesExportSettings);
}

void TGFRM_PublicationMethodExportMES::StackGroups() {
  // The database group is the last of the five to be made and its pointer starts as null, so a
  // non-null pointer means that the other four exist too. A resize during construction thus ends
  // here.
  if (!gbOptionsAccess) return;  // still being made
  int y = kGroupGap;
  for (TQuarloGroupBox* g : {gbDataTypes, gbFormat, gbOptionsExcel, gbOptionsCSV, gbOptionsAccess}) {
    // isHidden() is asked rather than isVisible(), because isVisible() is false for every child as
    // long as the frame itself is not on screen, and then nothing would be placed.
    if (g->isHidden()) continue;
    // Leaves 6 pixels on each side, so a panel 420 wide gives groups 408 wide. Heights stay: the
    // data type group sits at 4 with a height of 84, so the next one starts at 4 + 84 + 4 = 92.
    g->setGeometry(6, y, FramePanel->width() - 12, g->height());
    y += g->height() + kGroupGap;
  }
}

void TGFRM_PublicationMethodExportMES::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  StackGroups();
}

void TGFRM_PublicationMethodExportMES::AdjustFrameHandlerHeight() {
  // Stacked first, as the bottom edge read below would otherwise be that of the former layout.
  StackGroups();
  for (TQuarloGroupBox* g : {gbOptionsExcel, gbOptionsAccess, gbOptionsCSV}) {
    if (g->isHidden()) continue;
    // With the unit row cut, the format group lies at 92 and is 48 high, so the Excel group starts
    // at 144 and ends at 144 + 222 = 366; with the gap the frame becomes 370 high.
    const int bottom = g->geometry().bottom() + 1 + kGroupGap;
    resize(width(), bottom);
    FramePanel->setGeometry(0, 0, width(), bottom);
    break;
  }
  TQ3PropertyFrame::AdjustFrameHandlerHeight();
  // The base class may have given the frame another size, so the panel is fitted once more to what
  // the frame has now.
  FramePanel->setGeometry(rect());
}

void TGFRM_PublicationMethodExportMES::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // In this mode the Excel group is shown whatever the method's format is, and without a method
  // too. It is set directly because UpdateFormatOptions returns early when there is no method.
  // Leaving the mode changes nothing here.
  gbOptionsExcel->show();
  gbOptionsAccess->hide();
  gbOptionsCSV->hide();
  AdjustFrameHandlerHeight();
}

void TGFRM_PublicationMethodExportMES::cbDataTypesChange() {
  TGClass_PublicationMethodExportMES* m = Method();
  if (InSetup() || !m) return;
  m->SetDataTypeDescriptor(cbDataTypes->SelectedDescriptor());
  // A new data type has other parameters: the earlier choice is dropped.
  if (m->ParameterSelection) m->ParameterSelection->SetDescriptor(QString());
  UpdateFormatOptions();
}

void TGFRM_PublicationMethodExportMES::RBFormatClick() {
  TGClass_PublicationMethodExportMES* m = Method();
  if (InSetup() || !m) return;
  if (RB_Excel->isChecked()) m->SetOutputFormat(meff_Excel);
  else if (RB_Access->isChecked()) m->SetOutputFormat(meff_Access);
  else if (RB_CSV->isChecked()) m->SetOutputFormat(meff_CSV);
  UpdateFormatOptions();
}

void TGFRM_PublicationMethodExportMES::cbUnitSystemChange() {
  TGClass_PublicationMethodExportMES* m = Method();
  TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder();
  if (InSetup() || !m || !holder || cbUnitSystem->currentIndex() < 0) return;
  // The method stores the GUID and not the row, so its choice does not depend on the order of the
  // list.
  m->SetUnitSystem(holder->UnitSystems()->GetUnitGUID(cbUnitSystem->currentIndex()));
}

void TGFRM_PublicationMethodExportMES::ChooseFile(TQuarloButtonEdit* AEdit, quint16 AFilter) {
  if (InSetup() || !Method()) return;
  QString file = AEdit->text();
  // file goes in as the present name and comes back as the chosen one. Only setText is needed: the
  // textChanged handler stores the name and posts the change. Picking the same name again changes
  // no text and so posts nothing.
  if (SaveFileDialogFilter(ResStr(AFilter), file, kRecentFolderKey, false) && !file.isEmpty()) AEdit->setText(file);
}

void TGFRM_PublicationMethodExportMES::SelectAccessTarget() {
  TGClass_PublicationMethodExportMES* m = Method();
  // Both the button and entering the edit lead here. FInAccessDialog turns away a call that
  // arrives while the dialog is open, so no second one opens on top of it.
  if (InSetup() || !m || FInAccessDialog) return;
  TGClass_ExportOptions_Access* access = m->ExportOptions_Access();
  QString target = access->OutFileName() + u'|' + access->Tablename();
  FInAccessDialog = true;
  bool chosen = false;
  try {
    chosen = ExecuteSelectAccessDBDialog(QX_ExportMeasurementData, true, target);
  } catch (...) {
    // Lowered before the exception goes on, or the dialog could not be opened again in this frame.
    FInAccessDialog = false;
    throw;
  }
  FInAccessDialog = false;
  if (!chosen) return;
  const QString file = target.section(u'|', 0, 0);
  // File and table travel as one string split at the first bar: "m.mdb|Values" gives m.mdb and
  // Values. All that follows the first bar belongs to the table, so "m.mdb|A|B" gives the table
  // A|B.
  const QString table = target.section(u'|', 1);
  bteOptDestFile_Access->setText(file);
  access->SetOutFileName(file);
  lbOptATable->setText(ResStrColonBlank(QX_Table) + table);
  access->SetTablename(table);
  UpdateFormatOptions();
}

bool TGFRM_PublicationMethodExportMES::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Entering the database edit by the user opens the target dialog, as its button does.
  if (AWatched == bteOptDestFile_Access && UserFocusIn(AEvent) && !InSetup())
    AfterEvent(this, [this] {
      try {
        SelectAccessTarget();
      } catch (const std::exception& e) {
        // An error of an event handler is the user's to see (it cannot leave through the event loop).
        ShowMessageText(ExceptionMessage(e), ResStr(QX_ExportMeasurementData), mtError);
      }
    });
  return TQ3PropertyFrame::eventFilter(AWatched, AEvent);
}

void TGFRM_PublicationMethodExportMES::btn_SelectParametersClick() {
  TGClass_PublicationMethodExportMES* m = Method();
  if (InSetup() || !m || !m->ParameterSelection) return;
  TGClass_MeasurementDescription* description = m->Database ? m->Database->MeasurementDescription() : nullptr;
  TGClass_MeasurementDataType* type =
      description ? description->DATATYPE_ROOT_FindDataType(m->DataTypeDescriptor()) : nullptr;
  if (!type) return;
  TQuarloPtr<TGClass_MeasurementDataType> previous;
  // An earlier choice counts only if it was made for the data type now set. It is copied to a
  // separate root, because the assignment below overwrites ParameterSelection.
  if (!m->ParameterSelection->Descriptor().isEmpty() && m->ParameterSelection->Descriptor() == type->Descriptor()) {
    previous = TGClass_MeasurementDataType::CreateRoot();
    previous->AssignClass(m->ParameterSelection.get());
  }
  // The dialog works directly on the method's ParameterSelection, which starts as the full data
  // type; previous hands it the earlier choice, or null if there is none. On success the result is
  // therefore already in place, and only a cancel has to put something back.
  m->ParameterSelection->AssignClass(type);
  if (ExecuteSelectParametersDialog(type->GetDisplayNameIPLocalized(), ResStr(QX_SelectParametersText),
                                    *m->ParameterSelection, previous.get(), true))
    return;
  // Cancelled: the earlier choice for this data type stays; for another there is none.
  if (previous) m->ParameterSelection->AssignClass(previous.get());
  else m->ParameterSelection->SetDescriptor(QString());
}

void TGFRM_PublicationMethodExportMES::MethodAfterExecute(TGClass_PublicationMethod* Sender) {
  auto* m = QuarloDynCast<TGClass_PublicationMethodExportMES>(Sender);
  // Nothing written (a table kept, an unknown data type, a cancelled run): no success box.
  if (!m || ActionCancelRequested || !m->Exported) return;
  // Excel shows the workbook itself.
  if (m->OutputFormat() == meff_Excel && m->ExportOptions_Excel()->StartExcel()) return;
  ShowMessageText(ResStr(QX_ExportCompleted) + u' ' + ResStrFmt(QX_DataSetsExported, {QString::number(m->ExportCount)}),
                  ResStr(QX_ExportMeasuredValues), mtInformation);
}
