#include "methods/DLG_GetCoordinates.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_CoordinatesNotConvertible = 20631;

TGClass_FieldDef* FieldOfTable(TGClass_QuarloObject* AObject, const QString& ATableDesc, const QString& AField) {
  TGClass_TableStructure* s = AObject ? AObject->TABLES_FindDataStructure(ATableDesc) : nullptr;
  if (!s) throw EQuarloError::CreateResFmt(8502, {ATableDesc});
  TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(AField);
  if (!f) throw EQuarloError::CreateResFmt(8472, {AField});
  return f;
}

QString NumberText(double AValue) { return FloatToStrGeneralDot(AValue); }
}  // namespace

TGClass_Dictionary* GetFieldDictionary(TGClass_QuarloObject* AObject, const QString& ATableDesc, const QString& AField) {
  TGClass_FieldDef* f = FieldOfTable(AObject, ATableDesc, AField);
  TGClass_Dictionary* d = f->Field_Dic().isEmpty() ? nullptr : LoadedDictionaryByDescriptor(f->Field_Dic());
  if (!d) throw EQuarloError::CreateRes(2737);
  return d;
}

qint32 GetFieldDisplayDecimals(TGClass_QuarloObject* AObject, const QString& ATableDesc, const QString& AField) {
  return FieldOfTable(AObject, ATableDesc, AField)->GetDatabaseUnitDisplayDecimals();
}

TDLG_GetCoordinates::TDLG_GetCoordinates(QWidget* AOwner) : TQuarloToolDlg(AOwner) {
  setObjectName(QStringLiteral("TDLG_GetCoordinates"));
  auto* top = new QVBoxLayout(this);
  Panel_Input = new QWidget(this);
  auto* input = new QGridLayout(Panel_Input);
  LBX = new QLabel(Panel_Input);
  Edit_X = new TQuarloSpinEdit(Panel_Input);
  LBY = new QLabel(Panel_Input);
  Edit_Y = new TQuarloSpinEdit(Panel_Input);
  for (TQuarloSpinEdit* e : {Edit_X, Edit_Y}) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(2);
    e->SetIncrement(1);
    e->setMinimumWidth(160);
  }
  LB_CoordSystem = new QLabel(Panel_Input);
  CBx_Systems = new QComboBox(Panel_Input);
  CBx_Systems->setMinimumWidth(300);
  input->addWidget(LB_CoordSystem, 0, 0);
  input->addWidget(CBx_Systems, 0, 1, 1, 3);
  input->addWidget(LBX, 1, 0);
  input->addWidget(Edit_X, 1, 1);
  input->addWidget(LBY, 1, 2);
  input->addWidget(Edit_Y, 1, 3);
  top->addWidget(Panel_Input);
  Panel_Main = new QWidget(this);
  auto* main = new QVBoxLayout(Panel_Main);
  main->setContentsMargins(0, 0, 0, 0);
  Panel_MoreCoordSystems = new QWidget(Panel_Main);
  auto* more = new QVBoxLayout(Panel_MoreCoordSystems);
  more->setContentsMargins(0, 0, 0, 0);
  FCoordViewerList = new QTreeWidget(Panel_MoreCoordSystems);
  FCoordViewerList->setColumnCount(3);
  FCoordViewerList->setRootIsDecorated(false);
  for (int c = 0; c < 3; ++c) FCoordViewerList->setColumnWidth(c, 150);
  FCoordViewerList->header()->setStretchLastSection(true);
  more->addWidget(FCoordViewerList);
  main->addWidget(Panel_MoreCoordSystems);
  top->addWidget(Panel_Main, 1);
  Panel_Bottom = new QWidget(this);
  auto* bottom = new QHBoxLayout(Panel_Bottom);
  bottom->addStretch(1);
  ButtonOK = new QPushButton(Panel_Bottom);
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton(Panel_Bottom);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  top->addWidget(Panel_Bottom);
  Panel_Main->setVisible(false);

  QuarloConnect(CBx_Systems, &QComboBox::currentIndexChanged, this, [this] { CBx_SystemsChange(); });
  QuarloConnect(Edit_X, &QLineEdit::textChanged, this, [this] { CoordEditChange(); });
  QuarloConnect(Edit_Y, &QLineEdit::textChanged, this, [this] { CoordEditChange(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  InitLanguageCaptions();
}

TDLG_GetCoordinates::~TDLG_GetCoordinates() = default;

void TDLG_GetCoordinates::InitLanguageCaptions() {
  setWindowTitle(ResStr(2753));
  LBX->setText(QStringLiteral("X:"));
  LBY->setText(QStringLiteral("Y:"));
  LB_CoordSystem->setText(ResStr(8563) + u':');
  FCoordViewerList->setHeaderLabels({ResStr(8563), QStringLiteral("X"), QStringLiteral("Y")});
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
}

void TDLG_GetCoordinates::SetHelpCtrlClassMode(bool) {
  FInSetup = true;
  CBx_Systems->clear();
  for (qint32 code : {31467, 25832, 25833}) CBx_Systems->addItem(CoordinateSystemName(code), QString::number(code));
  CBx_Systems->setCurrentIndex(0);
  Edit_X->SetValue(3500000);
  Edit_Y->SetValue(5500000);
  FDestCoords.clear();
  FDestCoords.push_back(std::make_unique<TDestCoordSystemDef>(25832, QString(), QString(), -2, -2, fuo_DoNotWrite));
  FDestCoords.push_back(std::make_unique<TDestCoordSystemDef>(4326, QString(), QString(), -7, -7, fuo_DoNotWrite));
  FInSetup = false;
  Panel_Main->setVisible(true);
  RecalcList();
  UpdateOKButton();
}

void TDLG_GetCoordinates::SetCoordDictionary(TGClass_Dictionary* ADictionary) {
  FCoordDictionary = ADictionary;
  const bool setup = FInSetup;
  FInSetup = true;
  CBx_Systems->clear();
  if (ADictionary && ADictionary->Codes())
    for (int i = 0; i < ADictionary->Codes()->CodeCount(); ++i) {
      TGClass_DictionaryCode* c = ADictionary->Codes()->CodeAt(i);
      CBx_Systems->addItem(c->DefaultLong(), c->Code());
    }
  CBx_Systems->setCurrentIndex(-1);
  FInSetup = setup;
}

void TDLG_GetCoordinates::SetEditMode(bool AEditMode) {
  Edit_X->SetReadOnly(!AEditMode);
  Edit_Y->SetReadOnly(!AEditMode);
  CBx_Systems->setEnabled(AEditMode);
}

void TDLG_GetCoordinates::AddDestCoordSystem(qint32 AEPSG, const QString& AFieldX, const QString& AFieldY,
                                             TFieldUpdateOption AOption) {
  const qint32 xd = GetFieldDisplayDecimals(FQuarloObject, MainTabDesc, AFieldX);
  const qint32 yd = GetFieldDisplayDecimals(FQuarloObject, MainTabDesc, AFieldY);
  FDestCoords.push_back(std::make_unique<TDestCoordSystemDef>(AEPSG, AFieldX, AFieldY, -xd, -yd, AOption));
}

qint32 TDLG_GetCoordinates::InputEPSG() const {
  if (CBx_Systems->currentIndex() < 0) return -1;
  bool ok = false;
  const qint32 code = CBx_Systems->currentData().toString().trimmed().toInt(&ok);
  return ok ? code : -1;
}

void TDLG_GetCoordinates::FillFromObject() {
  FInSetup = true;
  if (FQuarloObject) {
    for (auto [edit, field] : {std::pair{Edit_X, "XCOORD"}, std::pair{Edit_Y, "YCOORD"}}) {
      qint32 decimals = 2;
      if (TGClass_TableStructure* s = FQuarloObject->TABLES_FindDataStructure(MainTabDesc))
        if (TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(QLatin1String(field)))
          decimals = f->GetDatabaseUnitDisplayDecimals();
      edit->SetFloatDecimals(quint8(std::clamp(decimals, 0, 15)));
      edit->SetValue(FQuarloObject->GENDATA_GetFieldContentReal(QLatin1String(field)));
    }
    const QString code = FQuarloObject->GENDATA_GetFieldContent(EPSGCodeField).trimmed();
    int index = -1;
    for (int i = 0; i < CBx_Systems->count() && index < 0; ++i)
      if (CBx_Systems->itemData(i).toString().compare(code, Qt::CaseInsensitive) == 0) index = i;
    CBx_Systems->setCurrentIndex(index);
  }
  SetRanges();
  const bool hasTargets = !FDestCoords.empty();
  Panel_Main->setVisible(hasTargets);
  Edit_X->setEnabled(CBx_Systems->currentIndex() >= 0);
  Edit_Y->setEnabled(CBx_Systems->currentIndex() >= 0);
  if (hasTargets) RecalcList();
  FInSetup = false;
  UpdateOKButton();
  resize(width(), Panel_Input->sizeHint().height() + Panel_Bottom->sizeHint().height() + (hasTargets ? 200 : 50));
}

void TDLG_GetCoordinates::SetRanges() {
  const qint32 code = InputEPSG();
  if (code <= 0 || !CoordinateSystemKnown(code)) return;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!CoordinateSystemExtent(code, x1, y1, x2, y2)) return;
  Edit_X->SetMinValue(x1);
  Edit_X->SetMaxValue(x2);
  Edit_Y->SetMinValue(y1);
  Edit_Y->SetMaxValue(y2);
}

void TDLG_GetCoordinates::UpdateOKButton() {
  // Only a system the catalogue knows is taken: no code, a code that is no integer or one
  // outside the catalogue keeps OK disabled.
  const qint32 code = InputEPSG();
  ButtonOK->setEnabled(code > 0 && CoordinateSystemKnown(code));
}

void TDLG_GetCoordinates::CBx_SystemsChange() {
  if (FInSetup) return;
  RecalcList();
  SetRanges();
  Edit_X->setEnabled(CBx_Systems->currentIndex() >= 0);
  Edit_Y->setEnabled(CBx_Systems->currentIndex() >= 0);
  UpdateOKButton();
}

void TDLG_GetCoordinates::CoordEditChange() {
  if (FInSetup) return;
  RecalcList();
}

bool TDLG_GetCoordinates::TargetPoint(const TDestCoordSystemDef& ADef, double& AX, double& AY) const {
  const qint32 source = InputEPSG();
  const double x = Edit_X->Value(), y = Edit_Y->Value();
  double tx = x, ty = y;
  if (ADef.EPSGCode != source) {
    if (!CoordinateSystemKnown(source) || !CoordinateSystemKnown(ADef.EPSGCode)) return false;
    if (!ConvertCoordinates2D(source, ADef.EPSGCode, x, y, tx, ty)) return false;
  }
  AX = RoundTo(tx, ADef.X_NK);
  AY = RoundTo(ty, ADef.Y_NK);
  return true;
}

void TDLG_GetCoordinates::RecalcList() {
  Panel_MoreCoordSystems->setVisible(!FDestCoords.empty());
  FCoordViewerList->clear();
  if (InputEPSG() == -1) return;
  for (const auto& def : FDestCoords) {
    auto* row = new QTreeWidgetItem(FCoordViewerList);
    const QString name = CoordinateSystemName(def->EPSGCode);
    row->setText(0, name.isEmpty() ? QStringLiteral("EPSG %1").arg(def->EPSGCode) : name);
    double x = 0, y = 0;
    if (!TargetPoint(*def, x, y)) continue;  // impossible: the row shows no values
    row->setText(1, NumberText(x));
    row->setText(2, NumberText(y));
  }
  // The columns widen to their content, never below 150 pixels.
  for (int c = 0; c < 3; ++c) {
    FCoordViewerList->resizeColumnToContents(c);
    if (FCoordViewerList->columnWidth(c) < 150) FCoordViewerList->setColumnWidth(c, 150);
  }
}

void TDLG_GetCoordinates::ButtonOKClick() {
  const qint32 code = InputEPSG();
  if (!FQuarloObject || code <= 0 || !CoordinateSystemKnown(code)) return;
  // Every target first, so that an impossible conversion writes nothing.
  std::vector<std::pair<double, double>> targets;
  for (const auto& def : FDestCoords) {
    double x = 0, y = 0;
    if (def->HasDBTargetFields() && !TargetPoint(*def, x, y))
      throw EQuarloError::CreateResFmt(QX_CoordinatesNotConvertible, {code, def->EPSGCode});
    targets.emplace_back(x, y);
  }
  const double x = Edit_X->Value(), y = Edit_Y->Value();
  ModifiedFields.clear();
  auto write = [this](const QString& AField, const QString& AText) {
    FQuarloObject->GENDATA_SetFieldContent(AField, AText, true, false);
    ModifiedFields << AField + u'=' + AText;
  };
  write(QStringLiteral("XCOORD"), NumberText(x));
  write(QStringLiteral("YCOORD"), NumberText(y));
  write(EPSGCodeField, QString::number(code));
  for (size_t i = 0; i < FDestCoords.size(); ++i) {
    if (!FDestCoords[i]->HasDBTargetFields()) continue;
    write(FDestCoords[i]->DestFieldX, NumberText(targets[i].first));
    write(FDestCoords[i]->DestFieldY, NumberText(targets[i].second));
  }
  accept();
}

QStringList TDLG_GetCoordinates::ListRows() const {
  QStringList out;
  for (int i = 0; i < FCoordViewerList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* r = FCoordViewerList->topLevelItem(i);
    out << r->text(0) + u'|' + r->text(1) + u'|' + r->text(2);
  }
  return out;
}

namespace {
struct TTarget {
  qint32 Code;
  const char* X;
  const char* Y;
};

bool RunCoordinateDialog(TGClass_QuarloObject* AObject, QStringList& AChangedFields, bool AEditMode,
                         const QString& AMainTable, std::initializer_list<TTarget> ATargets) {
  AChangedFields.clear();
  if (!AObject) return false;
  TGClass_Dictionary* dictionary = GetFieldDictionary(AObject, AMainTable, QStringLiteral("EPSG"));
  TDLG_GetCoordinates dlg(QApplication::activeWindow());
  dlg.MainTabDesc = AMainTable;
  dlg.EPSGCodeField = QStringLiteral("EPSG");
  dlg.SetEditMode(AEditMode);
  dlg.SetCoordDictionary(dictionary);
  dlg.SetQuarloObject(AObject);
  for (const TTarget& t : ATargets)
    dlg.AddDestCoordSystem(t.Code, QLatin1String(t.X), QLatin1String(t.Y), fuo_Override);
  dlg.FillFromObject();
  dlg.MoveToParentCenter();
  if (RunQuarloModal(dlg) != QDialog::Accepted) return false;
  AChangedFields = dlg.ModifiedFields;
  return true;
}
}  // namespace

bool EditLocationCoordinates(TGClass_QuarloObject* AObject, QStringList& AChangedFields, bool AEditMode) {
  return RunCoordinateDialog(AObject, AChangedFields, AEditMode, QStringLiteral("LGR2STAM"),
                             {{25833, "XCOORD_UTM", "YCOORD_UTM"}, {31468, "XCOORD_4", "YCOORD_4"},
                              {31469, "XCOORD_5", "YCOORD_5"}});
}

bool EditStructureCoordinates(TGClass_QuarloObject* AObject, QStringList& AChangedFields, bool AEditMode,
                              const QString& AStructure) {
  QString table;
  if (AStructure.compare(QStringLiteral("GAGLARLP"), Qt::CaseInsensitive) == 0) table = QStringLiteral("GARLPSTM");
  if (AStructure.compare(QStringLiteral("ALGBRLP"), Qt::CaseInsensitive) == 0) table = QStringLiteral("LRLPSTM");
  if (table.isEmpty()) {
    AChangedFields.clear();
    return false;
  }
  return RunCoordinateDialog(AObject, AChangedFields, AEditMode, table,
                             {{25832, "UTM_OST", "UTM_NORD"}, {31466, "RECHTS2", "HOCH2"}, {31467, "RECHTS3", "HOCH3"}});
}
