/*
 * Builds the edit frames for a publication, its elements, its configuration and its pre-selection,
 * and carries values between their controls and the object in FPropQuarlo. Constructors create the
 * controls and connect them to handlers. Where a frame overrides SetupEdits, that method loads the
 * object into the controls while a TFrameSetup on FInSetup marks the loading. The change handlers
 * cast FPropQuarlo again, return when InSetup() holds or the object has another class, and
 * otherwise write the new value at once. Texts kept in several languages are shown and typed in
 * UserLanguage only; a button beside them hands the whole set to EditLocalizeStrings.
 */
#include "frames/queries/FRM_Publication.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_Publications.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Message numbers that ResStr and its variants turn into displayed text. Two more, for loading a
// symbol and for its wrong size, are declared in the header. Some serve several places: QX_Name is
// a group title, part of a label and the prompt of a dialog.
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_OutputFormat = 3676;
constexpr quint16 QX_ColumnHeadings = 3590;
constexpr quint16 QX_ExportFile = 10099;
constexpr quint16 QX_FullFileName = 6114;
constexpr quint16 QX_ExtendFileName = 6058;
constexpr quint16 QX_Excel = 3611;
constexpr quint16 QX_ExcelWorksheet = 6076;
constexpr quint16 QX_Number = 7829;
constexpr quint16 QX_AddToExcel = 6080;
constexpr quint16 QX_Access = 10100;
constexpr quint16 QX_CSV = 5698;
constexpr quint16 QX_UserDefined = 1219;
constexpr quint16 QX_Without = 3721;
constexpr quint16 QX_ShortFieldName = 6312;
constexpr quint16 QX_WithUnits = 5290;
constexpr quint16 QX_LongFieldName = 6301;
constexpr quint16 QX_Date = 2053;
constexpr quint16 QX_Time = 6167;
constexpr quint16 QX_ExportDemo = 2438;
constexpr quint16 QX_GroundDescHint = 4295;
constexpr quint16 QX_CodingStandard = 3946;
constexpr quint16 QX_FirstBoreholeLog = 2665;
constexpr quint16 QX_CloseHint1 = 2608;
constexpr quint16 QX_CloseHint2 = 2620;
constexpr quint16 QX_UnzipHint1 = 2797;
constexpr quint16 QX_UnzipHint2 = 2858;
constexpr quint16 QX_MethodName = 7457;
constexpr quint16 QX_MethodSymbol = 2255;
constexpr quint16 QX_DeleteSymbol = 2276;
constexpr quint16 QX_HintText = 5293;
constexpr quint16 QX_Translations = 1880;
constexpr quint16 QX_PNGFilter = 4908;
constexpr quint16 QX_MakeAvailable = 2389;
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_Project = 2084;
constexpr quint16 QX_ObjectQuery = 2390;
constexpr quint16 QX_Object = 2385;
constexpr quint16 QX_MesPointQuery = 2396;
constexpr quint16 QX_MesPoint = 6681;
constexpr quint16 QX_RequiredObjectTypes = 3478;
constexpr quint16 QX_Conditions = 2147;
constexpr quint16 QX_PreSelectionHint = 3326;

// The node classes of the object-manager tree a publication may be offered on.
constexpr quint32 kNodeDatabase = 1108;
constexpr quint32 kNodeProject = 1109;
constexpr quint32 kNodeObjectQuery = 1112;
constexpr quint32 kNodeObject = 1113;
constexpr quint32 kNodeMesQuery = 1114;
constexpr quint32 kNodeMesPoint = 1115;

// A PNG file larger than this is no method symbol; its bytes are not read.
constexpr qint64 kMaxSymbolFileBytes = 4 * 1024 * 1024;

// The static vector is built on the first call and shared by all later ones. Row order matters:
// SetHelpCtrlClassMode picks its sample by position, so index 0 has to remain meff_Excel or the
// help picture changes.
const std::vector<TEnumerationPropertyItem>& FormatItems() {
  static const std::vector<TEnumerationPropertyItem> items = {
      {meff_Excel, QX_Excel, {}, 0},
      {meff_Access, QX_Access, {}, 0},
      {meff_CSV, QX_CSV, {}, 0},
      {meff_UserDefined, QX_UserDefined, {}, 0}};
  return items;
}

// A row holds the stored value, a first text, a separator and a second text; 0 as the last number
// means there is no second text. meh_ShortWithUnit therefore reads as the short field name, " - "
// and the text for units. SetHelpCtrlClassMode selects that row by its index 2.
const std::vector<TEnumerationPropertyItem>& HeaderItems() {
  static const std::vector<TEnumerationPropertyItem> items = {
      {meh_None, QX_Without, {}, 0},
      {meh_Shortname, QX_ShortFieldName, {}, 0},
      {meh_ShortWithUnit, QX_ShortFieldName, QStringLiteral(" - "), QX_WithUnits},
      {meh_Longname, QX_LongFieldName, {}, 0},
      {meh_LongWithUnit, QX_LongFieldName, QStringLiteral(" - "), QX_WithUnits},
      {meh_UserDefined, QX_UserDefined, {}, 0}};
  return items;
}

// The third row joins two messages with " + ", so the date and time choice needs no message of its
// own.
const std::vector<TEnumerationPropertyItem>& EnhancementItems() {
  static const std::vector<TEnumerationPropertyItem> items = {
      {mefne_Without, QX_Without, {}, 0},
      {mefne_Date, QX_Date, {}, 0},
      {mefne_DateTime, QX_Date, QStringLiteral(" + "), QX_Time}};
  return items;
}

// The two line breaks leave an empty line between the texts, so they read as separate paragraphs
// in the hint panel.
QString TwoTexts(quint16 AFirst, quint16 ASecond) {
  return ResStr(AFirst) + QStringLiteral("\r\n\r\n") + ResStr(ASecond);
}

// Left edge and width are fixed: 4 + 412 leaves 4 pixels free on the right of a 420 pixel panel.
// Callers choose only the vertical position and the height.
TQuarloGroupBox* Group(QWidget* AParent, const QString& AName, const QString& ATitle, int Y, int H) {
  auto* box = FrameControl<TQuarloGroupBox>(AParent, AName, 4, Y, 412, H);
  box->setTitle(ATitle);
  return box;
}

// A missing string set yields an empty text, so the SetupEdits methods can fill their edits
// without a check. The handlers that write do need their own null check.
QString UIText(TGClass_LocalizeStrings* AStrings) { return AStrings ? AStrings->GetString(UserLanguage) : QString(); }

// The dialog's top-left corner: 5 pixels right of the control's left edge and 5 below it.
QPoint BelowControl(const QWidget* AControl) { return AControl->mapToGlobal(QPoint(5, AControl->height() + 5)); }

// The panel gets no geometry here. Callers give it a width first and call AdjustPanelHeight
// afterwards, because the wrapped text needs a height that depends on the width.
TQuarloCaptionPanel* HintPanel(QWidget* AParent, const QString& AText) {
  auto* panel = new TQuarloCaptionPanel(AParent);
  panel->setObjectName(QStringLiteral("PNHint"));
  panel->SetHAlignment(taLeftJustify);
  panel->SetVAlignment(taLeftJustify);
  panel->SetWordWrap(true);
  panel->SetHTextOffset(8);
  panel->SetVTextOffset(8);
  panel->SetCaption(AText);
  return panel;
}
}  // namespace

// Gives code outside this unit the same rows that CBHeaderType shows, since HeaderItems itself is
// local to the unnamed namespace.
const std::vector<TEnumerationPropertyItem>& ExportHeaderTypeItems() { return HeaderItems(); }

// The invalid QSize returned on failure never equals a real symbol size. LoadSymbolFile thus needs
// one comparison only, and answers an unreadable file with the same message as a picture of the
// wrong size.
QSize PublicationSymbolFileSize(const QString& AFileName) {
  QImageReader reader(AFileName, "png");
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead() || reader.format() != "png") return {};
  return reader.size();
}

// --- save data -------------------------------------------------------------------------------

TGFRM_PublicationElementSaveData::TGFRM_PublicationElementSaveData(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The groups are stacked with gaps of 4 pixels: the first covers 4 to 58, the next starts at 62,
  // and the last runs from 292 to 434, which with the lower margin gives the panel height of 438.
  // Changing one group's height means moving all groups below it and the panel height too.
  TQuarloPanel* panel = MakeFramePanel(420, 438);
  GB_Name = Group(panel, QStringLiteral("GB_Name"), ResStr(QX_Name), 4, 54);
  EDName = FrameControl<TQuarloEdit>(GB_Name, QStringLiteral("EDName"), 8, 22, 396, 22);
  GB_Format = Group(panel, QStringLiteral("GB_Format"), ResStr(QX_OutputFormat), 62, 54);
  CBFormat = FrameControl<TQuarloCBDropDownList>(GB_Format, QStringLiteral("CBFormat"), 8, 22, 396, 22);
  GB_Header = Group(panel, QStringLiteral("GB_Header"), ResStr(QX_ColumnHeadings), 120, 54);
  CBHeaderType = FrameControl<TQuarloCBDropDownList>(GB_Header, QStringLiteral("CBHeaderType"), 8, 22, 396, 22);
  GB_FileName = Group(panel, QStringLiteral("GB_FileName"), ResStr(QX_ExportFile), 178, 110);
  LBFileName = FrameLabel(GB_FileName, QStringLiteral("LBFileName"), ResStrColon(QX_FullFileName), 8, 22);
  EDFileName = FrameControl<TQuarloButtonEdit>(GB_FileName, QStringLiteral("EDFileName"), 8, 40, 396, 22);
  EDFileName->SetButtonGlyph(btglyph_3Dots);
  LBFileNameEnh = FrameLabel(GB_FileName, QStringLiteral("LBFileNameEnh"), ResStrColon(QX_ExtendFileName), 8, 66);
  CBFileNameEnh = FrameControl<TQuarloCBDropDownList>(GB_FileName, QStringLiteral("CBFileNameEnh"), 8, 84, 396, 22);
  GB_Excel = Group(panel, QStringLiteral("GB_Excel"), ResStr(QX_Excel), 292, 142);
  LBExcelWSName = FrameLabel(GB_Excel, QStringLiteral("LBExcelWSName"),
                             ResStrUpperFirst(QX_Name) + u' ' + ResStrColon(QX_ExcelWorksheet), 8, 22);
  EDExcelWSName = FrameControl<TQuarloButtonEdit>(GB_Excel, QStringLiteral("EDExcelWSName"), 8, 40, 396, 22);
  EDExcelWSName->SetButtonGlyph(btglyph_3Dots);
  LBWSIndex = FrameLabel(GB_Excel, QStringLiteral("LBWSIndex"),
                         ResStrUpperFirst(QX_Number) + u' ' + ResStrColon(QX_ExcelWorksheet), 8, 66);
  EDWSIndex = FrameControl<TQuarloSpinEdit>(GB_Excel, QStringLiteral("EDWSIndex"), 8, 84, 90, 22);
  EDWSIndex->SetSpinValueType(vtInteger);
  EDWSIndex->SetIncrement(1);
  // The user counts worksheets from 1 while the object stores an index from 0. EDWSIndexChange
  // repeats the limits 1 and 100, so both places must change together.
  EDWSIndex->SetMinValue(1);
  EDWSIndex->SetMaxValue(100);
  CBExcelAppend = FrameControl<TQuarloCheckBox>(GB_Excel, QStringLiteral("CBExcelAppend"), 8, 112, 396, 22);
  CBExcelAppend->setText(ResStr(QX_AddToExcel));
  CBFormat->SetupEnumerationItems(FormatItems(), -1);
  CBHeaderType->SetupEnumerationItems(HeaderItems(), -1);
  CBFileNameEnh->SetupEnumerationItems(EnhancementItems(), -1);

  // Qt emits textEdited, activated and clicked for user input only, not when SetupEdits sets a
  // text, an index or a check mark. The InSetup() test in the handlers is a second barrier against
  // writing loaded values back.
  QuarloConnect(EDName, &QLineEdit::textEdited, this, [this] { EDNameChange(); });
  QuarloConnect(CBFormat, &QComboBox::activated, this, [this] { CBFormatChange(); });
  QuarloConnect(CBHeaderType, &QComboBox::activated, this, [this] { CBHeaderTypeChange(); });
  QuarloConnect(EDFileName, &QLineEdit::textEdited, this, [this] { EDFileNameChange(); });
  QuarloConnect(CBFileNameEnh, &QComboBox::activated, this, [this] { CBFileNameEnhChange(); });
  QuarloConnect(EDExcelWSName, &QLineEdit::textEdited, this, [this] { EDExcelWSNameChange(); });
  QuarloConnect(EDWSIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDWSIndexChange(); });
  QuarloConnect(CBExcelAppend, &QCheckBox::clicked, this, [this] { CBExcelAppendClick(); });
  // The edit's inner button reports through a callable member instead of a signal, so it is
  // assigned rather than connected.
  EDFileName->OnButtonClick = [this](QWidget*) { EDFileNameButtonClick(); };
  EDExcelWSName->OnButtonClick = [this](QWidget*) { EDExcelWSNameButtonClick(); };
}

// The base class runs first, then the setup mark stays in force until the method returns. If the
// object is of another class the controls keep their former content.
void TGFRM_PublicationElementSaveData::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (!e) return;
  EDName->setText(e->Name());
  CBFormat->SelectEnumerationItem(e->ExportFormat());
  CBHeaderType->SelectEnumerationItem(e->ExportHeaderType());
  EDFileName->setText(UIText(e->ExportFileNameLocalizeStrings()));
  CBFileNameEnh->SelectEnumerationItem(e->ExportFileNameEnhancement());
  EDExcelWSName->setText(UIText(e->ExportWorksheetNameLocalizeStrings()));
  // Turns the stored index into the displayed number, so index 0 appears as 1; EDWSIndexChange
  // subtracts the 1 again.
  EDWSIndex->SetValue(e->ExportWorksheetIndex() + 1);
  CBExcelAppend->setChecked(e->ExcelAppend());
  // Needed here because setText on EDFileName does not run EDFileNameChange, which otherwise keeps
  // the state of the enhancement list up to date.
  UpdateFileNameEnhancement();
}

// Fills in sample values without touching an object. The indexes 0 and 2 rely on the row order of
// FormatItems and HeaderItems and stand for meff_Excel and meh_ShortWithUnit.
void TGFRM_PublicationElementSaveData::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_ExportDemo));
  CBFormat->setCurrentIndex(0);
  CBHeaderType->setCurrentIndex(2);
}

// An addition to the file name makes sense only when there is a file name. The object is asked,
// not the edit, so callers must store a new text before calling this. Disabling the list leaves
// the stored enhancement as it was.
void TGFRM_PublicationElementSaveData::UpdateFileNameEnhancement() {
  if (auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo))
    CBFileNameEnh->setEnabled(!e->ExportFileName().isEmpty());
}

// The stored name is trimmed, but the trimmed text is not put back into the edit; otherwise a
// space typed between two words would vanish at once. The name is stored before RefreshClassName
// so that the refresh can find it.
void TGFRM_PublicationElementSaveData::EDNameChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e) return;
  e->SetName(EDName->text().trimmed());
  RefreshClassName();
  UpdateFileNameEnhancement();
}

// An index below 0 means that nothing is selected, and then there is no value to store. The value
// comes from the selected row's enumerator and not from its position, so reordering the rows does
// not change what is saved.
void TGFRM_PublicationElementSaveData::CBFormatChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || CBFormat->currentIndex() < 0) return;
  e->SetExportFormat(TExportFileFormat(CBFormat->SelectedEnumerationItem()));
  UpdateFileNameEnhancement();
}

void TGFRM_PublicationElementSaveData::CBHeaderTypeChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || CBHeaderType->currentIndex() < 0) return;
  e->SetExportHeaderType(TExportHeaderType(CBHeaderType->SelectedEnumerationItem()));
}

// Replaces the text of the user's language only; texts in other languages stay. The text must be
// stored before UpdateFileNameEnhancement, which reads the file name from the object.
void TGFRM_PublicationElementSaveData::EDFileNameChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || !e->ExportFileNameLocalizeStrings()) return;
  e->ExportFileNameLocalizeStrings()->SetString(UserLanguage, EDFileName->text().trimmed());
  UpdateFileNameEnhancement();
}

void TGFRM_PublicationElementSaveData::CBFileNameEnhChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || CBFileNameEnh->currentIndex() < 0) return;
  e->SetExportFileNameEnhancement(TExportFileNameEnhancement(CBFileNameEnh->SelectedEnumerationItem()));
}

// Like EDFileNameChange, but without the update of the enhancement list, whose state depends on
// the file name alone.
void TGFRM_PublicationElementSaveData::EDExcelWSNameChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || !e->ExportWorksheetNameLocalizeStrings()) return;
  e->ExportWorksheetNameLocalizeStrings()->SetString(UserLanguage, EDExcelWSName->text().trimmed());
}

void TGFRM_PublicationElementSaveData::EDWSIndexChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e) return;
  const double value = EDWSIndex->Value();
  // The value is limited before it is rounded and cast, so the cast to int cannot overflow, and a
  // NaN or infinite value becomes 1. An entry of 250 gives 100 and is stored as 99; 2.6 gives 3
  // and is stored as 2.
  const int shown = std::isfinite(value) ? int(std::lround(qBound(1.0, value, 100.0))) : 1;
  e->SetExportWorksheetIndex(shown - 1);
}

void TGFRM_PublicationElementSaveData::CBExcelAppendClick() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e) return;
  e->SetExcelAppend(CBExcelAppend->isChecked());
}

// Passes the complete string set, so the dialog is not tied to the user's language as the edit
// field is. Without a set there is nothing to edit and the click has no effect.
void TGFRM_PublicationElementSaveData::EDFileNameButtonClick() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || !e->ExportFileNameLocalizeStrings()) return;
  EditLocalizeStrings(ResStrColon(QX_Name), e->ExportFileNameLocalizeStrings(), BelowControl(EDFileName));
}

void TGFRM_PublicationElementSaveData::EDExcelWSNameButtonClick() {
  auto* e = QuarloDynCast<TGClass_PublicationElementSaveData>(FPropQuarlo);
  if (InSetup() || !e || !e->ExportWorksheetNameLocalizeStrings()) return;
  EditLocalizeStrings(ResStrColon(QX_ExcelWorksheet), e->ExportWorksheetNameLocalizeStrings(),
                      BelowControl(EDExcelWSName));
}

// --- export ground descriptions --------------------------------------------------------------

TGFRM_PublicationElementExportGroundDesc::TGFRM_PublicationElementExportGroundDesc(QWidget* AOwner)
    : TQ3PropertyFrame(AOwner) {
  // The height of 150 is provisional. The final height follows from the hint's wrapped text and is
  // set once LayoutToWidth has placed the controls.
  TQuarloPanel* panel = MakeFramePanel(420, 150);
  AlignClient = true;
  PNHint = HintPanel(panel, ResStr(QX_GroundDescHint));
  PNHint->setGeometry(0, 0, 420, 60);
  lbl_DescriptionType = FrameLabel(panel, QStringLiteral("lbl_DescriptionType"), ResStrColon(QX_CodingStandard), 8, 68);
  ddl_DescriptionTypes =
      FrameControl<TQuarloCBDropDownList>(panel, QStringLiteral("ddl_DescriptionTypes"), 8, 86, 404, 22);
  LayoutToWidth();
  // Must follow LayoutToWidth, which moves the list. QRect::bottom() is top + height - 1: with a
  // hint 60 high the 22 pixel list stands at 86, bottom() is 107 and the panel becomes 134 high,
  // leaving 26 pixels below the list.
  const int bottom = ddl_DescriptionTypes->geometry().bottom() + 27;
  panel->resize(420, bottom);
  resize(420, bottom);

  // The list: "First borehole log" and the description types of the ground-description
  // configuration, sorted by their texts.
  std::vector<std::pair<QString, TGClass_UGL_Conf_DescriptionType*>> entries;
  // The entry without a type stands for an empty macro in the element. It is added before the
  // lookups, so the list holds at least this entry when there are no definitions, no descriptor or
  // no matching configuration.
  entries.emplace_back(ResStr(QX_FirstBoreholeLog), nullptr);
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  const QString descriptor = definitions ? definitions->GroundDescription_GetObjectStructureDescriptor() : QString();
  if (!descriptor.isEmpty()) {
    if (TGClass_UGL_Conf* conf = UGLConfigs().FindUGL(descriptor)) {
      TStringList names;
      // Fills names with the texts and puts the description type behind each as its object. The
      // static_cast below depends on that pairing, as TStringList keeps the object without its
      // real type.
      conf->AddDescriptionTypesNames(names, false);
      for (int i = 0; i < names.Count(); ++i)
        entries.emplace_back(names[i], static_cast<TGClass_UGL_Conf_DescriptionType*>(names.Objects(i)));
    }
  }
  // Sorting ignores case and keeps entries with equal texts in their former order. The entry
  // without a type is sorted like the others, so its position depends on its text and it must be
  // recognised by nullptr, not by index 0.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  // List items and FTypes grow together, so an item's index is also the index of its type. Nothing
  // may be added to or sorted in one of them alone. FTypes holds plain pointers that this frame
  // does not delete, so the types must outlive it.
  for (const auto& [text, type] : entries) {
    ddl_DescriptionTypes->addItem(text);
    FTypes.push_back(type);
  }
  QuarloConnect(ddl_DescriptionTypes, &QComboBox::activated, this, [this] { ddl_DescriptionTypesChange(); });
}

// The width has to be set before AdjustPanelHeight, and the hint's new height is needed before the
// list can be placed. With a width of 300 and a hint 80 high, the label goes to 88 and the list to
// 106 with a width of 284. Widths below 120 are laid out as 120, so the list never gets narrower
// than 104.
void TGFRM_PublicationElementExportGroundDesc::LayoutToWidth() {
  const int w = std::max(width(), 120);
  PNHint->resize(w, PNHint->height());
  PNHint->AdjustPanelHeight();
  const int top = PNHint->height() + 8;
  lbl_DescriptionType->move(8, top);
  ddl_DescriptionTypes->setGeometry(8, top + 18, w - 16, ddl_DescriptionTypes->height());
}

void TGFRM_PublicationElementExportGroundDesc::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  // Both pointers start as nullptr and are filled one after the other in the constructor. A resize
  // that arrives earlier has nothing to arrange yet.
  if (!PNHint || !ddl_DescriptionTypes) return;
  if (TQuarloPanel* panel = FindFramePanel()) panel->setGeometry(rect());
  LayoutToWidth();
}

void TGFRM_PublicationElementExportGroundDesc::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* e = QuarloDynCast<TGClass_PublicationElementExportGroundDesc>(FPropQuarlo);
  if (!e) return;
  // Looks for the entry whose macro equals the stored one, ignoring case; an empty macro fits the
  // entry without a type. Without a match the list shows item 0, and the stored macro is not
  // altered by that.
  const QString macro = e->DescriptionTypeMacro();
  int found = 0;
  for (int i = 0; i < int(FTypes.size()); ++i) {
    const bool match = FTypes[size_t(i)]
                           ? QString::compare(FTypes[size_t(i)]->DescriptionTypeDataSourceMacro(), macro,
                                              Qt::CaseInsensitive) == 0
                           : macro.isEmpty();
    if (match) {
      found = i;
      break;
    }
  }
  ddl_DescriptionTypes->setCurrentIndex(found);
}

// The index is checked against FTypes because it is used to access it. The entry without a type
// stores an empty macro, which SetupEdits maps back to the same entry.
void TGFRM_PublicationElementExportGroundDesc::ddl_DescriptionTypesChange() {
  auto* e = QuarloDynCast<TGClass_PublicationElementExportGroundDesc>(FPropQuarlo);
  const int index = ddl_DescriptionTypes->currentIndex();
  if (InSetup() || !e || index < 0 || index >= int(FTypes.size())) return;
  TGClass_UGL_Conf_DescriptionType* type = FTypes[size_t(index)];
  e->SetDescriptionTypeMacro(type ? type->DescriptionTypeDataSourceMacro() : QString());
}

// --- the two explaining frames ---------------------------------------------------------------

TGFRM_PublicationElementHint::TGFRM_PublicationElementHint(QWidget* AOwner, quint16 AFirst, quint16 ASecond,
                                                           bool AFitOnResize)
    : TQ3PropertyFrame(AOwner), FFitOnResize(AFitOnResize) {
  // These frames need no panel from MakeFramePanel: the hint is a direct child and is given the
  // frame's width before its height is adjusted to the text.
  AlignClient = true;
  resize(420, 120);
  PNHint = HintPanel(this, TwoTexts(AFirst, ASecond));
  PNHint->setGeometry(0, 0, width(), 60);
  PNHint->AdjustPanelHeight();
}

// With FFitOnResize the hint takes on the new width and its height is worked out again. Without
// it, the hint keeps the size from the constructor however large the frame becomes.
void TGFRM_PublicationElementHint::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  if (!FFitOnResize || !PNHint) return;
  PNHint->resize(width(), PNHint->height());
  PNHint->AdjustPanelHeight();
}

TGFRM_PublicationElementCloseDatabase::TGFRM_PublicationElementCloseDatabase(QWidget* AOwner)
    : TGFRM_PublicationElementHint(AOwner, QX_CloseHint1, QX_CloseHint2, true) {}

// Passes false where the frame for closing the database passes true, so this hint keeps its first
// width of 420 pixels instead of following the frame.
TGFRM_PublicationElementUnzipDataSequences::TGFRM_PublicationElementUnzipDataSequences(QWidget* AOwner)
    : TGFRM_PublicationElementHint(AOwner, QX_UnzipHint1, QX_UnzipHint2, false) {}

// --- the publication -------------------------------------------------------------------------

TGFRM_Publication::TGFRM_Publication(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 282);
  LBQOMName = FrameLabel(panel, QStringLiteral("LBQOMName"), ResStrColon(QX_MethodName), 8, 8);
  EDQOMName = FrameControl<TQuarloButtonEdit>(panel, QStringLiteral("EDQOMName"), 8, 26, 404, 22);
  EDQOMName->SetButtonGlyph(btglyph_3Dots);
  LBQOMSymbol = FrameLabel(panel, QStringLiteral("LBQOMSymbol"), ResStrColon(QX_MethodSymbol), 8, 56);
  PNSymbol = FrameControl<TQuarloPanel>(panel, QStringLiteral("PNSymbol"), 8, 74, 58, 58);
  PNSymbol->SetPanelStyle(qps_Border);
  // A 48 pixel image with 5 pixels on each side fills the 58 pixel panel exactly. The size matches
  // PublicationSymbolSide, so an accepted symbol fits unscaled; if the constant changes, this
  // geometry has to change with it.
  MethodImage = FrameControl<TQuarloImage>(PNSymbol, QStringLiteral("MethodImage"), 5, 5, 48, 48);
  MethodImage->setAlignment(Qt::AlignCenter);
  BTLoadSymbol = FrameControl<TQuarloButton>(panel, QStringLiteral("BTLoadSymbol"), 76, 74, 150, 25);
  BTLoadSymbol->setText(ResStr(QX_PublicationLoadSymbol));
  BTRemSymbol = FrameControl<TQuarloButton>(panel, QStringLiteral("BTRemSymbol"), 76, 106, 150, 25);
  BTRemSymbol->setText(ResStr(QX_DeleteSymbol));
  LBHint = FrameLabel(panel, QStringLiteral("LBHint"), ResStrColon(QX_HintText), 8, 142);
  MemoHint = FrameControl<TQuarloMemo>(panel, QStringLiteral("MemoHint"), 8, 160, 404, 82);
  MemoHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BTHintLocalize = FrameControl<TQuarloButton>(panel, QStringLiteral("BTHintLocalize"), 8, 250, 150, 25);
  BTHintLocalize->setText(ResStr(QX_Translations));

  QuarloConnect(EDQOMName, &QLineEdit::textEdited, this, [this] { EDQOMNameChange(); });
  EDQOMName->OnButtonClick = [this](QWidget*) { EDQOMNameButtonClick(); };
  QuarloConnect(BTLoadSymbol, &QPushButton::clicked, this, [this] { BTLoadSymbolClick(); });
  QuarloConnect(BTRemSymbol, &QPushButton::clicked, this, [this] { BTRemSymbolClick(); });
  // Unlike textEdited, textChanged is also emitted when the program sets the text. Only the
  // InSetup() test in MemoHintChange keeps SetupEdits from writing the loaded hint back into the
  // publication.
  QuarloConnect(MemoHint, &QPlainTextEdit::textChanged, this, [this] { MemoHintChange(); });
  QuarloConnect(BTHintLocalize, &QPushButton::clicked, this, [this] { BTHintLocalizeClick(); });
}

// Clearing first leaves the field empty when there is no publication. The picture is fetched from
// the object each time, so callers must change the stored symbol before they call this.
void TGFRM_Publication::ShowSymbol() {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  MethodImage->clear();
  if (p) MethodImage->setPixmap(QPixmap::fromImage(p->GetMethodIconImage()));
}

// The setup mark must be in place before the memo is filled, since setPlainText runs
// MemoHintChange immediately.
void TGFRM_Publication::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (!p) return;
  EDQOMName->setText(UIText(p->GetQOMNameLocalizeStrings()));
  MemoHint->setPlainText(UIText(p->GetMethodHintLocalizeStrings()));
  ShowSymbol();
}

// The name also appears outside this frame, so after storing it the captions of the surrounding
// frame handler are refreshed. A frame without such a handler skips that step.
void TGFRM_Publication::EDQOMNameChange() {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (InSetup() || !p || !p->GetQOMNameLocalizeStrings()) return;
  p->GetQOMNameLocalizeStrings()->SetString(UserLanguage, EDQOMName->text().trimmed());
  RefreshClassName();
  if (TQuarloFrameHandler* handler = ParentFrameHandler()) handler->RefreshCaptions();
}

void TGFRM_Publication::EDQOMNameButtonClick() {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (InSetup() || !p || !p->GetQOMNameLocalizeStrings()) return;
  EditLocalizeStrings(ResStrColon(QX_MethodName), p->GetQOMNameLocalizeStrings(), BelowControl(EDQOMName));
}

void TGFRM_Publication::MemoHintChange() {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (InSetup() || !p || !p->GetMethodHintLocalizeStrings()) return;
  // Only the end of the text is trimmed, so leading blanks and the line breaks within the hint are
  // kept. The memo itself is not rewritten, which would move the cursor while typing.
  p->GetMethodHintLocalizeStrings()->SetString(UserLanguage, TrimRight(MemoHint->toPlainText()));
}

void TGFRM_Publication::BTHintLocalizeClick() {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (InSetup() || !p || !p->GetMethodHintLocalizeStrings()) return;
  EditLocalizeStrings(ResStrColon(QX_HintText), p->GetMethodHintLocalizeStrings(), BelowControl(MemoHint));
}

// Checks run from cheap to costly: the size in the header, the size of the file, then decoding.
// Every failure shows a message and returns false before the publication is touched; true means
// that the new symbol is stored and shown. The InSetup() test is left to BTLoadSymbolClick.
bool TGFRM_Publication::LoadSymbolFile(const QString& AFileName) {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (!p) return false;
  // The header's size first: a picture of any other size is never decoded.
  const QSize size = PublicationSymbolFileSize(AFileName);
  if (size != QSize(PublicationSymbolSide, PublicationSymbolSide)) {
    ShowMessageRes(QX_PublicationSymbolSize, QX_PublicationLoadSymbol, mtInformation);
    return false;
  }
  // Only then the bytes: a 48 x 48 symbol is small, a larger file is damaged.
  QFile file(AFileName);
  QByteArray data;
  QString error;
  // An empty error text means success so far and decides whether decoding is tried. The limit is
  // 4194304 bytes, and a file of exactly that size is still read.
  if (file.size() > kMaxSymbolFileBytes)
    error = QStringLiteral("%1: %2").arg(AFileName, QStringLiteral("file too large"));
  else if (!file.open(QIODevice::ReadOnly))
    error = file.errorString();
  else
    data = file.readAll();
  QImage image;
  if (error.isEmpty()) {
    // Decodes the bytes already in memory, not the file again, so what is checked is exactly what
    // will be stored. Comparing with the size read earlier also rejects a file that was replaced
    // by a picture of another size in between.
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    if (!reader.read(&image) || image.size() != size) error = AFileName + QStringLiteral(": ") + reader.errorString();
  }
  if (!error.isEmpty()) {
    ShowMessageTextAt(error, ResStr(QX_PublicationLoadSymbol), mtError, QPoint(-1, -1));
    return false;
  }
  // From here on the old symbol is given up, so this must stay behind all checks. The original PNG
  // bytes are stored; the decoded image served only as a test.
  p->MethodIconImageClear();
  p->MethodIconDataNeeded();
  p->SetMethodIconData(data);
  ShowSymbol();
  return true;
}

void TGFRM_Publication::BTLoadSymbolClick() {
  if (InSetup() || !QuarloDynCast<TGClass_Publication>(FPropQuarlo)) return;
  TFileDialogRequest request;
  request.Filters << ResStr(QX_PNGFilter);
  // A cancelled dialog or an empty file name ends here and the symbol stays. The result of
  // LoadSymbolFile is not needed, because it reports its failures itself.
  if (!QuarloDialogs().OpenFileName(request) || request.FileName.isEmpty()) return;
  LoadSymbolFile(request.FileName);
}

// Removes the symbol without asking first; ShowSymbol then draws what the publication returns
// after the clearing.
void TGFRM_Publication::BTRemSymbolClick() {
  auto* p = QuarloDynCast<TGClass_Publication>(FPropQuarlo);
  if (InSetup() || !p) return;
  p->MethodIconImageClear();
  ShowSymbol();
}

// --- the configuration -----------------------------------------------------------------------

TGFRM_PublicationConfig::TGFRM_PublicationConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 330);
  PNQOMClasses = FrameControl<TQuarloPanel>(panel, QStringLiteral("PNQOMClasses"), 0, 0, 420, 184);
  LBQOMClasses = FrameLabel(PNQOMClasses, QStringLiteral("LBQOMClasses"), ResStrColon(QX_MakeAvailable), 8, 8);
  // Each row gives the address of the member to fill, the object name, the text and the node
  // class. The loop does all the rest, so a further box needs a member and a row here, and enough
  // room in the panel.
  const std::pair<TQuarloCheckBox**, std::pair<const char*, std::pair<quint16, quint32>>> boxes[] = {
      {&CBDatabase, {"CBDatabase", {QX_Database, kNodeDatabase}}},
      {&CBProject, {"CBProject", {QX_Project, kNodeProject}}},
      {&CBObjectQuery, {"CBObjectQuery", {QX_ObjectQuery, kNodeObjectQuery}}},
      {&CBObject, {"CBObject", {QX_Object, kNodeObject}}},
      {&CBMespointQuery, {"CBMespointQuery", {QX_MesPointQuery, kNodeMesQuery}}},
      {&CBMesPoint, {"CBMesPoint", {QX_MesPoint, kNodeMesPoint}}}};
  // Boxes follow each other every 25 pixels: the six start at 30 to 155, and the last ends at 177,
  // inside the 184 pixel panel. A seventh would start at 180 and no longer fit.
  int y = 30;
  for (const auto& [field, rest] : boxes) {
    auto* box = FrameControl<TQuarloCheckBox>(PNQOMClasses, QString::fromLatin1(rest.first), 16, y, 396, 22);
    box->setText(ResStr(rest.second.first));
    *field = box;
    // SetupEdits and ClassBoxClick work through this list alone, so a box missing from it would be
    // neither loaded nor saved.
    ClassBoxes.emplace_back(box, rest.second.second);
    QuarloConnect(box, &QCheckBox::clicked, this, [this, box] { ClassBoxClick(box); });
    y += 25;
  }
  PNConditions = FrameControl<TQuarloPanel>(panel, QStringLiteral("PNConditions"), 0, 184, 420, 146);
  LBConditions = FrameLabel(PNConditions, QStringLiteral("LBConditions"),
                            ResStr(QX_RequiredObjectTypes) + QStringLiteral(" / ") + ResStrColon(QX_Conditions), 8, 4);
  MemoConditions = FrameControl<TQuarloMemo>(PNConditions, QStringLiteral("MemoConditions"), 8, 22, 404, 118);
  MemoConditions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Setting the text by program triggers this signal too, so both SetupEdits and
  // SetHelpCtrlClassMode fill the memo under the setup mark.
  QuarloConnect(MemoConditions, &QPlainTextEdit::textChanged, this, [this] { MemoConditionsChange(); });
}

void TGFRM_PublicationConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* c = QuarloDynCast<TGClass_PublicationConfig>(FPropQuarlo);
  if (!c) return;
  TGClass_IDList* ids = c->GetQOMClassIDs();
  // Without an ID list all boxes are shown unchecked. IDs in the list that belong to none of the
  // six boxes have no control here and are simply not shown.
  for (const auto& [box, id] : ClassBoxes) box->setChecked(ids && ids->HasID(id));
  MemoConditions->setPlainText(c->DatabaseConditions());
}

// Shows a sample condition only. Without the setup mark, setPlainText would run
// MemoConditionsChange and store the sample in the configuration on display.
void TGFRM_PublicationConfig::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  MemoConditions->setPlainText(QStringLiteral("LOCTYPE=ENISOBOR"));
}

// Adds or removes only the ID of the clicked box. The list is not rebuilt from the boxes, so IDs
// without a box survive an edit. A box that is not in ClassBoxes changes nothing.
void TGFRM_PublicationConfig::ClassBoxClick(TQuarloCheckBox* ABox) {
  auto* c = QuarloDynCast<TGClass_PublicationConfig>(FPropQuarlo);
  if (InSetup() || !c || !c->GetQOMClassIDs()) return;
  for (const auto& [box, id] : ClassBoxes) {
    if (box != ABox) continue;
    if (box->isChecked())
      c->GetQOMClassIDs()->AddNotExistingID(id);
    else
      c->GetQOMClassIDs()->DeleteID(id);
  }
}

void TGFRM_PublicationConfig::MemoConditionsChange() {
  auto* c = QuarloDynCast<TGClass_PublicationConfig>(FPropQuarlo);
  if (InSetup() || !c) return;
  // Here both ends are trimmed, unlike the method hint, so a text of blanks alone is stored as
  // empty conditions.
  c->SetDatabaseConditions(MemoConditions->toPlainText().trimmed());
}

// --- the pre-selection -----------------------------------------------------------------------

TGFRM_PreSelection::TGFRM_PreSelection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The frame only explains, so it has no handlers and does not override SetupEdits. The label has
  // a fixed height of 40 pixels, within which the wrapped text has to fit.
  TQuarloPanel* panel = MakeFramePanel(420, 56);
  LBHint = FrameControl<TQuarloLabel>(panel, QStringLiteral("LBHint"), 8, 8, 404, 40);
  LBHint->setWordWrap(true);
  LBHint->setText(ResStr(QX_PreSelectionHint));
}
