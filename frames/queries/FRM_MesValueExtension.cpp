#include "frames/queries/FRM_MesValueExtension.h"

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "base/FormatSettings.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxEdit.h"

namespace {
constexpr quint16 QX_AdditionalInfo = 7865;
constexpr quint16 QX_LaboratoryData = 7890;
constexpr quint16 QX_LaboratoryStatus = 6038;
const QString kRegistryKey = QStringLiteral("ChildWindows\\MesEdit");
const QString kRegistryValue = QStringLiteral("ExtMesValPage");

TGFRM_MesValueExtension::TStructureSource& StructureSource() {
  static TGFRM_MesValueExtension::TStructureSource source;
  return source;
}

// A list's entries: an empty first one, then one per catalogue item (its name) with the item.
void FillList(TQuarloCBDropDownList* ACombo, const TStringList& AList) {
  ACombo->clear();
  for (int i = 0; i < AList.Count(); ++i)
    ACombo->addItem(AList[i], QVariant::fromValue(reinterpret_cast<quintptr>(AList.Objects(i))));
}

QString StatusText(const QString& ACode) {
  bool ok = false;
  const int code = ACode.toInt(&ok);
  if (ok)
    for (const TMesCondText& t : MesCondTexts)
      if (t.Code == code) return ResStr(t.Message);
  return QString();
}

QString StoredStamp(TDateTime ADate, const QString& AUser) {
  return (ADate == 0 ? QString() : DateTimeToStoredText(ADate)) + u'/' + AUser;
}

// A label and its control in a column: the label at (x, y), the control placed later.
TQuarloLabel* ColumnLabel(QWidget* APage, const char* AName, quint16 ACaption, int AX, int AY) {
  return FrameLabel(APage, QLatin1String(AName), ResStrColon(ACaption), AX, AY);
}

// Lays out a column of labels and places their controls 10 pixels behind the widest; the
// right end of the column's widest control.
int LayoutColumn(const QList<std::pair<TQuarloLabel*, QWidget*>>& ARows, int ALeft) {
  int right = 0;
  for (const auto& row : ARows) {
    row.first->move(ALeft, row.first->y());
    right = qMax(right, row.first->RightEnd());
  }
  int end = 0;
  for (const auto& row : ARows) {
    row.second->move(right + 10, row.second->y());
    end = qMax(end, row.second->x() + row.second->width());
  }
  return end;
}
}  // namespace

void TGFRM_MesValueExtension::SetStructureSource(TStructureSource ASource) { StructureSource() = std::move(ASource); }

TGFRM_MesValueExtension::TGFRM_MesValueExtension(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(760, 190);
  ExtPages = FrameControl<TQuarloPageControl>(panel, QStringLiteral("ExtPages"), 0, 0, 760, 190);
  PageExt = ExtPages->AddPage(ResStr(QX_AdditionalInfo));
  PageLab = ExtPages->AddPage(ResStr(QX_LaboratoryData));
  PageCond = ExtPages->AddPage(ResStr(QX_LaboratoryStatus));
  PageExt->setObjectName(QStringLiteral("PageExt"));
  PageLab->setObjectName(QStringLiteral("PageLab"));
  PageCond->setObjectName(QStringLiteral("PageCond"));
  LBDebug = FrameLabel(panel, QStringLiteral("LBDebug"), QString(), 600, 2);
  LBDebug->hide();

  // Additional measurement information.
  LMesChar = ColumnLabel(PageExt, "LMesChar", 7403, 8, 11);
  EMesChar = FrameControl<TQuarloCBDropDownList>(PageExt, QStringLiteral("EMesChar"), 0, 8, 60, 22);
  EMesChar->addItems({QString(), QStringLiteral("<"), QStringLiteral(">")});
  LMesSensib = ColumnLabel(PageExt, "LMesSensib", 7441, 8, 39);
  EMesSensib = FrameControl<TQuarloEdit>(PageExt, QStringLiteral("EMesSensib"), 0, 36, 100, 22);
  LMesUnit = FrameLabel(PageExt, QStringLiteral("LMesUnit"), QString(), 0, 39);
  LMesMethod = ColumnLabel(PageExt, "LMesMethod", 6575, 8, 67);
  EMesMethod = FrameControl<TQuarloCBDropDownList>(PageExt, QStringLiteral("EMesMethod"), 0, 64, 200, 22);
  LMesComment = ColumnLabel(PageExt, "LMesComment", 6802, 0, 11);
  EMesComment = FrameControl<TQuarloMemo>(PageExt, QStringLiteral("EMesComment"), 0, 30, 300, 100);

  // Laboratory data.
  auto labEdit = [&](const char* AName, int AY, int AMax) {
    auto* e = FrameControl<TQuarloEdit>(PageLab, QLatin1String(AName), 0, AY, 110, 22);
    if (AMax > 0) e->setMaxLength(AMax);
    return e;
  };
  LMesLabor = ColumnLabel(PageLab, "LMesLabor", 7891, 8, 11);
  EMesLabor = FrameControl<TQuarloCBDropDownList>(PageLab, QStringLiteral("EMesLabor"), 0, 8, 110, 22);
  LMesMatrix = ColumnLabel(PageLab, "LMesMatrix", 7888, 8, 39);
  EMesMatrix = FrameControl<TQuarloCBDropDownList>(PageLab, QStringLiteral("EMesMatrix"), 0, 36, 110, 22);
  LMesExtract = ColumnLabel(PageLab, "LMesExtract", 7894, 8, 67);
  EMesExtract = labEdit("EMesExtract", 64, 100);
  LMesLabNr = ColumnLabel(PageLab, "LMesLabNr", 7892, 0, 11);
  EMesLabNr = labEdit("EMesLabNr", 8, 50);
  LMesEvid = ColumnLabel(PageLab, "LMesEvid", 6607, 0, 39);
  EMesEvid = labEdit("EMesEvid", 36, 0);
  LMesConfid = ColumnLabel(PageLab, "LMesConfid", 7893, 0, 67);
  EMesConfid = labEdit("EMesConfid", 64, 0);
  LMesSmpDate = ColumnLabel(PageLab, "LMesSmpDate", 6161, 0, 11);
  EMesSmpDate = FrameControl<TQuarloCxDateEdit>(PageLab, QStringLiteral("EMesSmpDate"), 0, 8, 100, 22);
  LMesSmpTime = ColumnLabel(PageLab, "LMesSmpTime", 6167, 0, 39);
  EMesSmpTime = FrameControl<TQuarloCxTimeEdit>(PageLab, QStringLiteral("EMesSmpTime"), 0, 36, 60, 22);
  LMesPlausi = ColumnLabel(PageLab, "LMesPlausi", 7895, 0, 67);
  EMesPlausi = labEdit("EMesPlausi", 64, 100);
  LMesPrep = ColumnLabel(PageLab, "LMesPrep", 7896, 0, 11);
  EMesPrep = labEdit("EMesPrep", 8, 100);
  LMesRelation = ColumnLabel(PageLab, "LMesRelation", 7897, 0, 39);
  EMesRelation = labEdit("EMesRelation", 36, 100);
  LMesInterp = ColumnLabel(PageLab, "LMesInterp", 7898, 0, 67);
  EMesInterp = labEdit("EMesInterp", 64, 100);

  // Laboratory status.
  auto shown = [&](const char* AName, int AY) {
    auto* l = FrameControl<TQuarloLabel>(PageCond, QLatin1String(AName), 0, AY, 200, 20);
    return l;
  };
  LMesCreate = ColumnLabel(PageCond, "LMesCreate", 6041, 8, 11);
  EMesCreate = shown("EMesCreate", 11);
  LMesModify = ColumnLabel(PageCond, "LMesModify", 6042, 8, 39);
  EMesModify = shown("EMesModify", 39);
  LMesMature = ColumnLabel(PageCond, "LMesMature", 6043, 8, 67);
  EMesMature = FrameControl<TQuarloCxDateEdit>(PageCond, QStringLiteral("EMesMature"), 0, 64, 100, 22);
  LMesLabCond = ColumnLabel(PageCond, "LMesLabCond", 6044, 380, 11);
  EMesLabCond = shown("EMesLabCond", 11);
  LMesLabLab = ColumnLabel(PageCond, "LMesLabLab", 6047, 380, 39);
  EMesLabLab = shown("EMesLabLab", 39);

  ExtPages->setCurrentIndex(0);
  ExtPages->setTabVisible(2, false);
  // The catalogue is made on first use; errors while reading it are swallowed.
  if (TGClass_MesValueExtensions* catalogue = MesValueExtensionsNeeded(true)) {
    TStringList methods, laboratories, matrixes;
    catalogue->Methods()->GetNameList(methods, false);
    catalogue->Laboratories()->GetNameList(laboratories);
    catalogue->Matrixes()->GetNameList(matrixes);
    FillList(EMesMethod, methods);
    FillList(EMesLabor, laboratories);
    FillList(EMesMatrix, matrixes);
  }
  PrepareInputFields();

  QuarloConnect(ExtPages, &QTabWidget::currentChanged, this, [this] { ExtPagesChange(); });
  QuarloConnect(EMesChar, &QComboBox::activated, this,
          [this] { WriteText(MesExt::MesChar, EMesChar->currentText(), PCC_MesValueExtCharChange); });
  QuarloConnect(EMesSensib, &QLineEdit::textEdited, this, [this] { WriteNumber(MesExt::MesSensib, EMesSensib->text()); });
  QuarloConnect(EMesMethod, &QComboBox::activated, this, [this] { EMesMethodChange(); });
  QuarloConnect(EMesComment, &QPlainTextEdit::textChanged, this,
          [this] { WriteText(MesExt::MesComment, EMesComment->toPlainText(), PCC_MesValueExtChange); });
  QuarloConnect(EMesLabor, &QComboBox::activated, this,
          [this] { WriteText(MesExt::MesLaboratory, EMesLabor->currentText(), PCC_MesValueExtChange); });
  QuarloConnect(EMesMatrix, &QComboBox::activated, this,
          [this] { WriteText(MesExt::MesMatrix, EMesMatrix->currentText(), PCC_MesValueExtChange); });
  const std::pair<TQuarloEdit*, int> texts[] = {
      {EMesExtract, MesExt::MesExtraction}, {EMesLabNr, MesExt::MesLabNr},          {EMesPlausi, MesExt::MesPlausibility},
      {EMesPrep, MesExt::MesPreparation},   {EMesRelation, MesExt::MesResultRelation}, {EMesInterp, MesExt::MesInterpretation}};
  for (const auto& [edit, index] : texts)
    QuarloConnect(edit, &QLineEdit::textEdited, this,
            [this, edit = edit, index = index] { WriteText(index, edit->text(), PCC_MesValueExtChange); });
  QuarloConnect(EMesEvid, &QLineEdit::textEdited, this, [this] { WriteNumber(MesExt::MesEvidence, EMesEvid->text()); });
  QuarloConnect(EMesConfid, &QLineEdit::textEdited, this, [this] { WriteNumber(MesExt::MesConfidence, EMesConfid->text()); });
  QuarloConnect(EMesSmpDate, &TQuarloCxDateEdit::UserChanged, this, [this] { EMesSmpDateChange(); });
  QuarloConnect(EMesSmpTime, &TQuarloCxTimeEdit::UserChanged, this, [this] { EMesSmpTimeChange(); });
  QuarloConnect(EMesMature, &TQuarloCxDateEdit::UserChanged, this, [this] { EMesMatureChange(); });
}

TGFRM_MesValueExtension::~TGFRM_MesValueExtension() = default;

void TGFRM_MesValueExtension::PrepareInputFields() {
  const int extEnd = LayoutColumn({{LMesChar, EMesChar}, {LMesSensib, EMesSensib}, {LMesMethod, EMesMethod}}, 8);
  LMesUnit->move(EMesSensib->x() + EMesSensib->width() + 5, LMesUnit->y());
  (void)extEnd;
  LMesComment->move(EMesMethod->x() + EMesMethod->width() + 15, LMesComment->y());
  EMesComment->move(LMesComment->x(), EMesComment->y());
  EMesComment->resize(qMax(200, 752 - EMesComment->x()), EMesComment->height());
  const int c1 = LayoutColumn({{LMesLabor, EMesLabor}, {LMesMatrix, EMesMatrix}, {LMesExtract, EMesExtract}}, 8);
  const int c2 = LayoutColumn({{LMesLabNr, EMesLabNr}, {LMesEvid, EMesEvid}, {LMesConfid, EMesConfid}}, c1 + 15);
  const int c3 = LayoutColumn({{LMesSmpDate, EMesSmpDate}, {LMesSmpTime, EMesSmpTime}, {LMesPlausi, EMesPlausi}}, c2 + 15);
  LayoutColumn({{LMesPrep, EMesPrep}, {LMesRelation, EMesRelation}, {LMesInterp, EMesInterp}}, c3 + 15);
  LayoutColumn({{LMesCreate, EMesCreate}, {LMesModify, EMesModify}, {LMesMature, EMesMature}}, 8);
  LayoutColumn({{LMesLabCond, EMesLabCond}, {LMesLabLab, EMesLabLab}}, LMesLabCond->x());
  const int right = EMesInterp->x() + EMesInterp->width() + 8;
  if (right > width()) {
    FindFramePanel()->resize(right, FindFramePanel()->height());
    ExtPages->resize(right, ExtPages->height());
    resize(right, height());
  }
}

QList<TGFRM_MesValueExtension::TInput> TGFRM_MesValueExtension::Inputs() const {
  return {{LMesChar, EMesChar, "MESCHAR", 0},           {LMesSensib, EMesSensib, "MESSENSIB", 0},
          {LMesMethod, EMesMethod, "METHODID", 0},      {LMesComment, EMesComment, "MESCOMMENT", 0},
          {LMesLabor, EMesLabor, "MESLABORAT", 1},      {LMesMatrix, EMesMatrix, "MESMATRIX", 1},
          {LMesExtract, EMesExtract, "MESEXTRACT", 1},  {LMesLabNr, EMesLabNr, "MESLABNR", 1},
          {LMesEvid, EMesEvid, "MESEVIDENC", 1},        {LMesConfid, EMesConfid, "MESCONFIDE", 1},
          {LMesSmpDate, EMesSmpDate, "MESLABDATE", 1},  {LMesSmpTime, EMesSmpTime, "MESLABTIME", 1},
          {LMesPlausi, EMesPlausi, "MESPLAUSI", 1},     {LMesPrep, EMesPrep, "MESPREPARA", 1},
          {LMesRelation, EMesRelation, "MESRESRELA", 1}, {LMesInterp, EMesInterp, "MESINTERPR", 1},
          {LMesCreate, EMesCreate, "MESCREADAT", 2},    {LMesModify, EMesModify, "MESEDITDAT", 2},
          {LMesMature, EMesMature, "MESMATURE", 2},     {LMesLabCond, EMesLabCond, "MESCOND", 2},
          {LMesLabLab, EMesLabLab, "FIELD_LAB", 2}};
}

bool TGFRM_MesValueExtension::HasOption(int APage) const {
  if (APage == 0) return true;
  if (!FDataType) return false;
  return APage == 1 ? FDataType->Option_ExtendedParameters() : FDataType->Option_LabCondition();
}

QString TGFRM_MesValueExtension::RegistrySection() const { return FDataType ? FDataType->Descriptor() : QString(); }

void TGFRM_MesValueExtension::SetDataType(TGClass_MeasurementDataType* AValue) {
  FDataType = AValue;
  ExtPages->setTabVisible(1, HasOption(1));
  ExtPages->setTabVisible(2, HasOption(2));
  int page = FDataType ? RegReadInteger(kRegistryKey, RegistrySection(), kRegistryValue, 0) : 0;
  if (page < 0 || page > 2) page = 0;
  if (page == 2 && !HasOption(2)) page = 0;
  if (page == 1 && !HasOption(1)) page = 0;
  const TFrameSetup setup(FInSetup);
  ExtPages->setCurrentIndex(page);
}

void TGFRM_MesValueExtension::ExtPagesChange() {
  if (InSetup() || !FDataType) return;
  RegWriteInteger(kRegistryKey, RegistrySection(), kRegistryValue, ExtPages->currentIndex());
}

void TGFRM_MesValueExtension::SetupFrame(TGClass_Database* ADatabase, TGClass_Record* AGRecord, int AFieldIndex) {
  FDatabase = ADatabase;
  FRecord = AGRecord;
  FFieldIndex = AFieldIndex;
  if (FRecord && FFieldIndex != -1) {
    SetupEdits();
    return;
  }
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  LBDebug->setText(QStringLiteral("-"));
  FMesValExt = nullptr;
  FBackupMesValExt.reset();
  FHasBackup = false;
  ClearInputFields();
  UpdateFieldAvailability();
}

void TGFRM_MesValueExtension::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();  // ends the setup state the frame starts in
  const TFrameSetup setup(FInSetup);
  if (!FRecord || FFieldIndex < 0) return;
  LBDebug->setText(FRecord->GetValue(0) + QStringLiteral(" - ") + FRecord->GetValue(3) + QStringLiteral(" - ") +
                   QString::number(FFieldIndex));
  FMesValExt = FRecord->GetValueExtRead(FFieldIndex);
  FHasBackup = true;
  FBackupRecordState = FRecord->RecordState();
  if (FMesValExt) {
    FBackupMesValExt = *FMesValExt;
    ShowExtension();
  } else {
    FBackupMesValExt.reset();
    ClearInputFields();
  }
  UpdateFieldAvailability();
}

void TGFRM_MesValueExtension::ShowExtension() {
  if (!FMesValExt) return;
  const TMEMClass_MesValueExtension& e = *FMesValExt;
  EMesChar->SetTextExt(e.MesChar(), true);
  EMesSensib->setText(e.MesSensib().isEmpty() ? QString() : ExpandExponentLocal(e.MesSensib()));
  const qint32 method = e.MesMethod();
  int methodIndex = 0;
  if (method > 0)
    for (int i = 1; i < EMesMethod->count(); ++i) {
      auto* m = reinterpret_cast<TGClass_MesValueMethod*>(EMesMethod->itemData(i).value<quintptr>());
      if (m && m->Ident() == method) methodIndex = i;
    }
  EMesMethod->setCurrentIndex(methodIndex);
  EMesComment->setPlainText(e.MesComment());
  if (HasOption(1)) {
    EMesLabor->SetTextExt(e.MesLaboratory(), true);
    EMesMatrix->SetTextExt(e.MesMatrix(), true);
    EMesExtract->setText(e.MesExtraction());
    EMesLabNr->setText(e.MesLabNr());
    EMesPlausi->setText(e.MesPlausibility());
    EMesPrep->setText(e.MesPreparation());
    EMesRelation->setText(e.MesResultRelation());
    EMesInterp->setText(e.MesInterpretation());
    EMesEvid->setText(e.MesEvidence().isEmpty() ? QString() : ExpandExponentLocal(e.MesEvidence()));
    EMesConfid->setText(e.MesConfidence().isEmpty() ? QString() : ExpandExponentLocal(e.MesConfidence()));
    EMesSmpDate->SetQuarloDate(e.MesDate());
    EMesSmpTime->SetQuarloTime(e.MesTime());
  }
  if (HasOption(2)) {
    EMesCreate->setText(StoredStamp(e.CreateDate(), e.CreateUser()));
    EMesModify->setText(StoredStamp(e.EditDate(), e.EditUser()));
    EMesMature->SetQuarloDate(e.MesMature());
    EMesLabCond->setText(StatusText(e.MesCond()));
    EMesLabLab->setText(e.FieldLab());
  }
}

void TGFRM_MesValueExtension::ClearInputFields() {
  EMesChar->setCurrentIndex(0);
  EMesMethod->setCurrentIndex(0);
  EMesSensib->clear();
  EMesComment->clear();
  LMesUnit->clear();
  if (HasOption(1)) {
    EMesLabor->setCurrentIndex(0);
    EMesMatrix->setCurrentIndex(0);
    EMesSmpDate->SetQuarloDate(0);
    EMesSmpTime->clear();
    for (TQuarloEdit* e : {EMesExtract, EMesLabNr, EMesEvid, EMesConfid, EMesPlausi, EMesPrep, EMesRelation, EMesInterp})
      e->clear();
  }
  if (HasOption(2)) {
    for (TQuarloLabel* l : {EMesCreate, EMesModify, EMesLabCond, EMesLabLab}) l->clear();
    EMesMature->SetQuarloDate(0);
  }
}

void TGFRM_MesValueExtension::UpdateFieldAvailability() {
  TGClass_FieldDef* fd = FDataType ? FDataType->MESPARAM_DATTYPE_FindFieldDefByIndex(FFieldIndex) : nullptr;
  TGClass_TableStructure* s = nullptr;
  bool numeric = false;
  if (FDatabase && fd && FDataType) {
    const QChar type = fd->Field_TypeC();
    s = StructureSource() ? StructureSource()(FDatabase, *FDataType, type)
                          : FDatabase->MEASUREMENTS_GetExtMesValStructure(*FDataType, type);
    numeric = type == u'N';
  }
  const bool present = FRecord && fd && s;
  auto hasColumn = [&](const char* AColumn) {
    if (!s || !s->FieldDefs()) return false;
    for (int i = 0; i < s->FieldDefs()->Count(); ++i)
      if (s->FieldDefs()->Field(i)->Field_Name().compare(QLatin1String(AColumn), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  for (const TInput& input : Inputs()) {
    if (!HasOption(input.Page)) continue;
    const bool enabled = present && hasColumn(input.Column) && (input.Page != 0 || numeric);
    input.Label->setEnabled(enabled);
  }
  LMesUnit->setText(numeric && fd ? fd->GetFieldUnitSymbol(FieldAllowUserEditUnit, QString(),
                                                           BuildLocalizeDataInputString, UserDataInputLanguage)
                                  : QString());
}

void TGFRM_MesValueExtension::SetupEditMode(bool AllowEdit) {
  for (const TInput& input : Inputs()) {
    if (!HasOption(input.Page)) continue;
    const bool displayOnly = qobject_cast<TQuarloLabel*>(input.Control) != nullptr;
    input.Control->setEnabled(displayOnly ? input.Label->isEnabled() : AllowEdit && input.Label->isEnabled());
  }
}

void TGFRM_MesValueExtension::CancelEdit() {
  if (!FRecord || FFieldIndex < 0 || !FHasBackup) return;
  // The value's extension as it was, and the record's state from before the edit.
  if (FBackupMesValExt) {
    if (TMEMClass_MesValueExtension* ext = FRecord->GetValueExtWrite(FFieldIndex)) *ext = *FBackupMesValExt;
  } else {
    FRecord->ValueExtClear(FFieldIndex);
  }
  FRecord->SetRecordState(FBackupRecordState);
  FMesValExt = FRecord->GetValueExtRead(FFieldIndex);
  const TFrameSetup setup(FInSetup);
  if (FMesValExt)
    ShowExtension();
  else
    ClearInputFields();
  UpdateFieldAvailability();
}

TMEMClass_MesValueExtension* TGFRM_MesValueExtension::PrepareExtensionForWrite() {
  if (!FRecord || FFieldIndex < 0) return nullptr;
  FRecord->ValueNeeded(FFieldIndex);
  FMesValExt = FRecord->GetValueExtWrite(FFieldIndex);
  return FMesValExt;
}

void TGFRM_MesValueExtension::WriteText(int AIndex, const QString& AValue, quint16 ACode) {
  if (InSetup()) return;
  TMEMClass_MesValueExtension* ext = PrepareExtensionForWrite();
  if (!ext) return;
  ext->SetExtensionValue(AIndex, AValue);
  PropertyChange(ACode);
}

void TGFRM_MesValueExtension::WriteNumber(int AIndex, const QString& AText) {
  WriteText(AIndex, AText.trimmed().isEmpty() ? QString() : DecimalSeparatorToDot(AText.trimmed()),
            PCC_MesValueExtChange);
}

void TGFRM_MesValueExtension::EMesMethodChange() {
  if (InSetup()) return;
  const int index = EMesMethod->currentIndex();
  auto* m = index > 0 ? reinterpret_cast<TGClass_MesValueMethod*>(EMesMethod->itemData(index).value<quintptr>())
                      : nullptr;
  WriteText(MesExt::MesMethod, QString::number(m ? m->Ident() : 0), PCC_MesValueExtChange);
}

void TGFRM_MesValueExtension::EMesSmpDateChange() {
  if (InSetup() || EMesSmpDate->HasErrorMark()) return;
  if (TMEMClass_MesValueExtension* ext = PrepareExtensionForWrite()) {
    ext->SetMesDate(EMesSmpDate->QuarloDate());
    PropertyChange(PCC_MesValueExtChange);
  }
}

void TGFRM_MesValueExtension::EMesSmpTimeChange() {
  if (InSetup()) return;
  // A text the edit does not take as a time is not stored: the stored time stays.
  TDateTime typed;
  const QString text = EMesSmpTime->text().trimmed();
  if (!text.isEmpty() && !TryStrToTime(text, typed, FormatSettings())) return;
  WriteText(MesExt::MesTime, EMesSmpTime->QuarloTime(), PCC_MesValueExtChange);
}

void TGFRM_MesValueExtension::EMesMatureChange() {
  if (InSetup()) return;
  if (TMEMClass_MesValueExtension* ext = PrepareExtensionForWrite()) {
    ext->SetMesMature(EMesMature->QuarloDate());
    PropertyChange(PCC_MesValueExtChange);
  }
}
