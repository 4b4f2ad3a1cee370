/*
 * Edits the input, display and time-range options of one data type in the measurement editor.
 * ShowOptions loads the controls from DataTypeOptions and MesEdit_Options each time the dialog is
 * shown. ButtonOKClick puts them back into those objects and writes the data type's values to the
 * settings under its descriptor. The controller page takes part only if the data type supports the
 * time ruler, and the same test guards loading and saving. The reset button is a separate way out
 * that clears remembered ruler ranges and closes without saving the other controls.
 */
#include "gui/exchange/Dlg_MesEdit_InputOptions.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

#include "base/EXT_INIT.h"
#include "exchange/import/TG_MesEditOptions.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloHelp.h"

namespace {
constexpr quint16 QX_Caption = 2253, QX_PageInput = 5232, QX_QuickEntry = 6307, QX_TimeUnit = 6316,
                  QX_Years = 6731, QX_Months = 6590, QX_Days = 6425, QX_Hours = 6498, QX_Minutes = 3401,
                  QX_Defaults = 7448, QX_NoSettings = 7420, QX_Standard = 7421, QX_CopyLast = 7856,
                  QX_CopyLastSample = 7857, QX_PageDisplay = 5814, QX_Type = 6468, QX_Green = 6400,
                  QX_Blue = 6399, QX_Red = 6401, QX_Frame = 7412, QX_BelowLimit = 7411, QX_PageController = 4155,
                  QX_DefinePoints = 4390, QX_Calendar = 4391, QX_ButtonEdit = 4393, QX_Edit = 4394,
                  QX_Options = 2253, QX_UseRuler = 3449, QX_Keep = 4414, QX_KeepMesPoint = 4459,
                  QX_KeepDataType = 4460, QX_Reset = 4411, QX_OK = 1651, QX_Cancel = 1652, QX_Help = 2684;
constexpr int kHelpInput = 3851, kHelpDisplay = 3850, kHelpController = 10815;

// The range is 0 to AMax, and QSpinBox pulls values outside it to the nearest end. A stored 75
// minutes would therefore show as 59, and OK would write 59 back.
QSpinBox* NewSpin(QWidget* AParent, int AMax) {
  auto* s = new QSpinBox(AParent);
  s->setRange(0, AMax);
  s->setSingleStep(1);
  return s;
}

// The data type's settings key.
void WriteInt(TGClass_MeasurementDataType* AType, const char* AName, qint32 AValue) {
  RegWriteInteger(MesEditRegistryKey, AType->Descriptor(), QString::fromLatin1(AName), AValue);
}
void WriteBool(TGClass_MeasurementDataType* AType, const char* AName, bool AValue) {
  RegWriteBool(MesEditRegistryKey, AType->Descriptor(), QString::fromLatin1(AName), AValue);
}
void WriteText(TGClass_MeasurementDataType* AType, const char* AName, const QString& AValue) {
  RegWriteString(MesEditRegistryKey, AType->Descriptor(), QString::fromLatin1(AName), AValue);
}

// Finds the measurement description above an object. The result is nullptr when there is no object
// or no such parent, and callers have to test for it.
TGClass_MeasurementDescription* DescriptionOf(TG_Quarlo* AObject) {
  return AObject ? dynamic_cast<TGClass_MeasurementDescription*>(
                       AObject->GetParentClass(TGClass_MeasurementDescription::StaticClass()))
                 : nullptr;
}
}  // namespace

TDlg_MesEdit_InputOptions::TDlg_MesEdit_InputOptions(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_MesEdit_InputOptions"));
  setWindowTitle(ResStr(QX_Caption));
  auto* layout = new QVBoxLayout(this);
  LBDataType = new QLabel(this);
  layout->addWidget(LBDataType);
  Pages = new QTabWidget(this);
  layout->addWidget(Pages, 1);

  // Input page.
  PageInput = new QWidget(Pages);
  auto* input = new QVBoxLayout(PageInput);
  GBFastInput = new QGroupBox(ResStr(QX_QuickEntry), PageInput);
  auto* fast = new QGridLayout(GBFastInput);
  CBFastInput = new TQuarloCheckBox(GBFastInput);
  CBFastInput->setText(ResStr(QX_QuickEntry));
  fast->addWidget(CBFastInput, 0, 0, 1, 2);
  LBTimeUnit = new QLabel(ResStrColon(QX_TimeUnit), GBFastInput);
  fast->addWidget(LBTimeUnit, 1, 0, 1, 2);
  // Apart from the years, each limit keeps its unit from spilling into the next larger one: 18
  // months are entered as 1 year and 6 months. Days go up to 365 because they are not tied to a
  // month's length.
  SEYears = NewSpin(GBFastInput, std::numeric_limits<int>::max());
  SEMonths = NewSpin(GBFastInput, 11);
  SEDays = NewSpin(GBFastInput, 365);
  SEHours = NewSpin(GBFastInput, 23);
  SEMinutes = NewSpin(GBFastInput, 59);
  // Rows 0 and 1 hold the check box and the heading, so the five units take rows 2 to 6.
  int row = 2;
  for (auto [id, spin] : {std::pair{QX_Years, SEYears}, std::pair{QX_Months, SEMonths}, std::pair{QX_Days, SEDays},
                          std::pair{QX_Hours, SEHours}, std::pair{QX_Minutes, SEMinutes}}) {
    auto* l = new QLabel(ResStrColon(id), GBFastInput);
    l->setBuddy(spin);
    fast->addWidget(l, row, 0);
    fast->addWidget(spin, row, 1);
    ++row;
  }
  input->addWidget(GBFastInput);
  GBDefaults = new QGroupBox(ResStr(QX_Defaults), PageInput);
  auto* defaults = new QVBoxLayout(GBDefaults);
  LBDefaults = new QListWidget(GBDefaults);
  // The row number itself is stored as the record default, 0 to 3 in this order. Reordering or
  // inserting entries would change the meaning of values already saved.
  for (quint16 id : {QX_NoSettings, QX_Standard, QX_CopyLast, QX_CopyLastSample}) LBDefaults->addItem(ResStr(id));
  LBDefaults->setMaximumHeight(80);
  defaults->addWidget(LBDefaults);
  input->addWidget(GBDefaults);
  input->addStretch(1);
  Pages->addTab(PageInput, ResStr(QX_PageInput));

  // Display page.
  PageDisplay = new QWidget(Pages);
  auto* display = new QVBoxLayout(PageDisplay);
  GBType = new QGroupBox(ResStr(QX_Type), PageDisplay);
  auto* type = new QFormLayout(GBType);
  EDGreen = new TQuarloEdit(GBType);
  EDBlue = new TQuarloEdit(GBType);
  EDRed = new TQuarloEdit(GBType);
  type->addRow(ResStr(QX_Green), EDGreen);
  type->addRow(ResStr(QX_Blue), EDBlue);
  type->addRow(ResStr(QX_Red), EDRed);
  display->addWidget(GBType);
  GBFrame = new QGroupBox(ResStr(QX_Frame), PageDisplay);
  auto* frame = new QVBoxLayout(GBFrame);
  CBBelowLimit = new TQuarloCheckBox(GBFrame);
  CBBelowLimit->setText(ResStr(QX_BelowLimit));
  frame->addWidget(CBBelowLimit);
  display->addWidget(GBFrame);
  display->addStretch(1);
  Pages->addTab(PageDisplay, ResStr(QX_PageDisplay));

  // Controller page.
  PageController = new QWidget(Pages);
  auto* controller = new QVBoxLayout(PageController);
  GBRange = new QGroupBox(ResStr(QX_DefinePoints), PageController);
  auto* range = new QVBoxLayout(GBRange);
  RBCalendar = new QRadioButton(ResStr(QX_Calendar), GBRange);
  RBButtonEdit = new QRadioButton(ResStr(QX_ButtonEdit), GBRange);
  RBEdit = new QRadioButton(ResStr(QX_Edit), GBRange);
  RBCalendar->setChecked(true);
  for (QRadioButton* b : {RBCalendar, RBButtonEdit, RBEdit}) range->addWidget(b);
  controller->addWidget(GBRange);
  GBRulerOptions = new QGroupBox(ResStr(QX_Options), PageController);
  auto* ruler = new QVBoxLayout(GBRulerOptions);
  CBUseRuler = new TQuarloCheckBox(GBRulerOptions);
  CBUseRuler->setText(ResStr(QX_UseRuler));
  LBKeep = new QLabel(ResStrColon(QX_Keep), GBRulerOptions);
  CBKeepMesPoint = new TQuarloCheckBox(GBRulerOptions);
  CBKeepMesPoint->setText(ResStr(QX_KeepMesPoint));
  CBKeepDataType = new TQuarloCheckBox(GBRulerOptions);
  CBKeepDataType->setText(ResStr(QX_KeepDataType));
  BTReset = new TQuarloButton(GBRulerOptions);
  BTReset->setText(ResStr(QX_Reset));
  BTReset->setAutoDefault(false);
  for (QWidget* w : std::initializer_list<QWidget*>{CBUseRuler, LBKeep, CBKeepMesPoint, CBKeepDataType, BTReset})
    ruler->addWidget(w);
  controller->addWidget(GBRulerOptions);
  controller->addStretch(1);
  Pages->addTab(PageController, ResStr(QX_PageController));

  auto* buttons = new QHBoxLayout;
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonHelp->setAutoDefault(false);
  buttons->addWidget(ButtonHelp);
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setText(ResStr(QX_Cancel));
  ButtonCancel->setAutoDefault(false);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);

  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlg_MesEdit_InputOptions::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { RequestHelpTopic(GetHelpID()); });
  QuarloConnect(BTReset, &QPushButton::clicked, this, &TDlg_MesEdit_InputOptions::ButtonResetClick);
  // Choosing a defaults entry sets the record at once, confirmed or not.
  QuarloConnect(LBDefaults, &QListWidget::currentRowChanged, this, [this](int ARow) {
    // FInShow keeps the loading of the list from writing back, and row -1 means that no entry is
    // current. Only the option object changes here; the settings follow with OK.
    if (!FInShow && DataTypeOptions && ARow >= 0) DataTypeOptions->SetRecordDefault(qint16(ARow));
  });
  Pages->setCurrentWidget(PageInput);
  setMinimumWidth(480);
}

// Asked both when loading and when saving. On a data type without the ruler the page's controls
// are not loaded, so saving them would replace the options with values the user did not see.
bool TDlg_MesEdit_InputOptions::ControllerShown() const { return DataType && DataType->INFO_SupportsTimeLineRuler(); }

void TDlg_MesEdit_InputOptions::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  ShowOptions();
}

void TDlg_MesEdit_InputOptions::ShowOptions() {
  if (!DataTypeOptions || !DataType) return;
  // Selecting a row below emits currentRowChanged, whose handler would otherwise set the record
  // default again.
  FInShow = true;
  CBFastInput->setChecked(DataTypeOptions->FastInput());
  SEYears->setValue(DataTypeOptions->TimeSpanYear);
  SEMonths->setValue(DataTypeOptions->TimeSpanMonth);
  SEDays->setValue(DataTypeOptions->TimeSpanDay);
  SEHours->setValue(DataTypeOptions->TimeSpanHour);
  SEMinutes->setValue(DataTypeOptions->TimeSpanMinute);
  const int recordDefault = DataTypeOptions->RecordDefault();
  // A stored number outside the list is ignored and the current row stays as it is.
  if (recordDefault >= 0 && recordDefault < LBDefaults->count()) LBDefaults->setCurrentRow(recordDefault);
  CBBelowLimit->setChecked(DataTypeOptions->BelowLimitColor());
  const TGClass_StringList* colors = DataTypeOptions->GetColorList();
  for (qsizetype i = 0; i < colors->Count(); ++i) {
    const QString entry = colors->GetString(i);
    // Each entry is a colour word and a rule split at the first semicolon: "green;<5" puts "<5"
    // into the green field. The word is matched in any letter case. An entry without a semicolon
    // gives an empty rule, and an unknown word is skipped.
    const qsizetype semi = entry.indexOf(u';');
    const QString word = (semi < 0 ? entry : entry.left(semi)).toUpper();
    const QString rest = semi < 0 ? QString() : entry.mid(semi + 1);
    if (word == QLatin1String("GREEN")) EDGreen->setText(rest);
    else if (word == QLatin1String("BLUE")) EDBlue->setText(rest);
    else if (word == QLatin1String("RED")) EDRed->setText(rest);
  }
  const bool controller = ControllerShown();
  // The tab is hidden, not removed, so its index can still be looked up here and in
  // SetHelpPictureMode.
  Pages->setTabVisible(Pages->indexOf(PageController), controller);
  if (controller) {
    CBUseRuler->setChecked(DataTypeOptions->CurrentUserUseRuler());
    CBKeepMesPoint->setChecked(DataTypeOptions->SaveRulerRangeBetweenMesPoints());
    if (MesEdit_Options) {
      CBKeepDataType->setChecked(MesEdit_Options->SaveRulerRangeBetweenDataType());
      // Maps the stored edit type to a button: 0 is the calendar, 1 the edit with button, and
      // other values the plain edit. ButtonOKClick makes the way back with the named constants, so
      // the two have to agree.
      switch (quint8(MesEdit_Options->GetRulerRangeEditType())) {
        case 0: RBCalendar->setChecked(true); break;
        case 1: RBButtonEdit->setChecked(true); break;
        default: RBEdit->setChecked(true); break;
      }
    }
  }
  FInShow = false;
}

void TDlg_MesEdit_InputOptions::ButtonOKClick() {
  // Without options or a data type there is nowhere to save to, so OK just closes the dialog.
  if (!DataTypeOptions || !DataType) {
    accept();
    return;
  }
  TGClass_MesEdit_DatTypOptions* o = DataTypeOptions;
  // Here and below the value is first set on the options and then read back for the settings, so
  // both hold the same value even if the setter adjusts it.
  o->SetFastInput(CBFastInput->isChecked());
  WriteBool(DataType, "FastInput", o->FastInput());
  o->TimeSpanYear = SEYears->value();
  o->TimeSpanMonth = SEMonths->value();
  o->TimeSpanDay = SEDays->value();
  o->TimeSpanHour = SEHours->value();
  o->TimeSpanMinute = SEMinutes->value();
  WriteInt(DataType, "FastInput_Year", o->TimeSpanYear);
  WriteInt(DataType, "FastInput_Month", o->TimeSpanMonth);
  WriteInt(DataType, "FastInput_Day", o->TimeSpanDay);
  WriteInt(DataType, "FastInput_Hour", o->TimeSpanHour);
  WriteInt(DataType, "FastInput_Minute", o->TimeSpanMinute);
  // With no current row the record default stays as it was, and that value is written again.
  if (LBDefaults->currentRow() >= 0) o->SetRecordDefault(qint16(LBDefaults->currentRow()));
  WriteInt(DataType, "Defaults", o->RecordDefault());
  // Only the standard default has record values of its own to keep. They are turned into text
  // lines and stored as one setting; with another default the text already stored is left alone.
  if (o->RecordDefault() == MesEditRecordDefault::Standard && o->DataDefaults()) {
    QStringList lines;
    DataType->EDIT_GetDefaultRecordText(o->DataDefaults(), lines);
    WriteText(DataType, "DefaultValues", lines.join(QStringLiteral("\r\n")));
  }
  o->SetBelowLimitColor(CBBelowLimit->isChecked());
  WriteBool(DataType, "BelowLimitColor", o->BelowLimitColor());
  TGClass_StringList* colors = o->GetColorList();
  // Empties the list first, since it is rebuilt from the three fields and old rules would
  // otherwise remain.
  colors->SetText(QString());
  // Empty fields add no entry. The rule is trimmed and put in upper case while the colour word
  // stays in lower case: " <5 mg " in the blue field becomes "blue;<5 MG".
  for (auto [word, edit] : {std::pair{"green;", EDGreen}, std::pair{"blue;", EDBlue}, std::pair{"red;", EDRed}}) {
    const QString rule = edit->text().trimmed();
    if (!rule.isEmpty()) colors->AddString(QString::fromLatin1(word) + rule.toUpper());
  }
  // The settings Color0 to Color2 follow the position in the list, not the colour. With only a red
  // rule, Color0 holds it and the other two are written empty, which removes rules left from an
  // earlier save.
  for (int i = 0; i < 3; ++i)
    WriteText(DataType, QStringLiteral("Color%1").arg(i).toLatin1().constData(),
              i < colors->Count() ? colors->GetString(i) : QString());
  if (ControllerShown()) {
    if (MesEdit_Options) {
      if (RBCalendar->isChecked()) MesEdit_Options->SetRulerRangeEditType(tlre_buttoncalendar);
      else if (RBButtonEdit->isChecked()) MesEdit_Options->SetRulerRangeEditType(tlre_buttonedit);
      else MesEdit_Options->SetRulerRangeEditType(tlre_edit);
    }
    o->SetSaveRulerRangeBetweenMesPoints(CBKeepMesPoint->isChecked());
    // When the range is not to be kept between measuring points, the one remembered on the data
    // type is dropped at once by setting both ends to -1.
    if (!o->SaveRulerRangeBetweenMesPoints()) {
      DataType->LastUserRulerMinDate = -1;
      DataType->LastUserRulerMaxDate = -1;
    }
    WriteBool(DataType, "SaveControllerRange", o->SaveRulerRangeBetweenMesPoints());
    if (MesEdit_Options) {
      MesEdit_Options->SetSaveRulerRangeBetweenDataType(CBKeepDataType->isChecked());
      // The range shared between data types is remembered on the measurement description above
      // them, so it is dropped there, if there is one.
      if (!MesEdit_Options->SaveRulerRangeBetweenDataType())
        if (TGClass_MeasurementDescription* d = DescriptionOf(DataType)) {
          d->LastUserRulerMinDate = -1;
          d->LastUserRulerMaxDate = -1;
        }
    }
    o->SetCurrentUserUseRuler(CBUseRuler->isChecked());
    WriteBool(DataType, "UseTimeRangeController", o->CurrentUserUseRuler());
  }
  accept();
}

// Clears the remembered ruler range through the measurement description if the data type has one,
// else on the data type alone.
void TDlg_MesEdit_InputOptions::ButtonResetClick() {
  if (TGClass_MeasurementDescription* d = DescriptionOf(DataType)) {
    d->GUI_FullTimeRulerReset(DataType);
  } else if (DataType) {
    DataType->LastUserRulerMinDate = -1;
    DataType->LastUserRulerMaxDate = -1;
  }
  // Tells the caller that the ruler was reset, as the accepted result alone looks the same as
  // after OK. The direct accept passes ButtonOKClick by, so changes made in the other controls are
  // not saved.
  RulerReset = true;
  accept();
}

// The topic follows the open tab. The help button asks for it at the moment of the click, so it
// fits the page the user is looking at.
int TDlg_MesEdit_InputOptions::GetHelpID() {
  if (Pages->currentWidget() == PageDisplay) return kHelpDisplay;
  if (Pages->currentWidget() == PageController) return kHelpController;
  return kHelpInput;
}

// Opens the page for a help picture: 2 is the display page, 3 the controller page, and other
// numbers the input page. Mode 3 also falls back to the input page when the controller tab is
// hidden, so a hidden page is not made current.
void TDlg_MesEdit_InputOptions::SetHelpPictureMode(int AMode) {
  if (AMode == 2) Pages->setCurrentWidget(PageDisplay);
  else if (AMode == 3 && Pages->isTabVisible(Pages->indexOf(PageController))) Pages->setCurrentWidget(PageController);
  else Pages->setCurrentWidget(PageInput);
}
