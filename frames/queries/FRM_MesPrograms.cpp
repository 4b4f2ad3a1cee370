#include "frames/queries/FRM_MesPrograms.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "base/Quarlo.IOUtils.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_TableParts.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_UseAsStandard = 7494;
constexpr quint16 QX_Edit = 2427;
constexpr quint16 QX_DeleteElement = 4200;
constexpr quint16 QX_MoveUp = 3227;
constexpr quint16 QX_MoveDown = 3228;
constexpr quint16 QX_ChooseProgramParameters = 8349;
constexpr quint16 QX_Import = 6510;
constexpr quint16 QX_Export = 6446;
constexpr quint16 QX_ExportedProgram = 7256;
const QString kProgramsFolderKey = QStringLiteral("MeasurementPrograms");

QString ProgramFileFilter() { return ResStr(QX_ExportedProgram) + QStringLiteral(" (*.txt)|*.txt"); }

QStringList FieldNames(const TGClass_MesProgram& AProgram) {
  QStringList names;
  AProgram.GetFields(names);
  return names;
}
}  // namespace

// --- one program ---------------------------------------------------------------------------

TGFRM_MesProgram::TGFRM_MesProgram(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(287, 463);
  setMinimumSize(287, 463);
  lbl_MesProgName = FrameLabel(FramePanel, QStringLiteral("lbl_MesProgName"), ResStrColon(QX_Name), 8, 12);
  tbx_MesProgNameBtn = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_MesProgNameBtn"), 8, 30, 271, 22);
  cbx_Standard = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_Standard"), 8, 60, 271, 20);
  cbx_Standard->setText(ResStr(QX_UseAsStandard));
  LVFields = FrameControl<TQuarloListView>(FramePanel, QStringLiteral("LVFields"), 8, 88, 237, 367);
  LVFields->setColumnCount(1);
  LVFields->setHeaderHidden(true);
  LVFields->setRootIsDecorated(false);
  LVFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LVFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVFields->header()->setStretchLastSection(true);
  auto button = [&](const char* AName, int ATop, quint16 AHint, qint32 AImage, std::function<void()> AClick) {
    auto* b = new TQuarloSpeedButton(FramePanel);
    b->setObjectName(QLatin1String(AName));
    b->QuarloSetup(253, ATop, 0, 0, AHint, AImage, std::move(AClick));
    return b;
  };
  Btn_Work = button("Btn_Work", 88, QX_Edit, 14, [this] { Btn_WorkClick(); });
  Btn_Delete = button("Btn_Delete", 116, QX_DeleteElement, 93, [this] { Btn_DeleteClick(); });
  Btn_Up = button("Btn_Up", 152, QX_MoveUp, 597, [this] { Btn_UpClick(); });
  Btn_Down = button("Btn_Down", 180, QX_MoveDown, 162, [this] { Btn_DownClick(); });

  QuarloConnect(tbx_MesProgNameBtn, &QLineEdit::textEdited, this, [this] { tbx_MesProgNameBtnChange(); });
  QuarloConnect(cbx_Standard, &QCheckBox::clicked, this, [this] { cbx_StandardClick(); });
  QuarloConnect(LVFields, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtonStates(); });
  QuarloConnect(LVFields, &QTreeWidget::itemDoubleClicked, this, [this] { LVFieldsDblClick(); });
}

void TGFRM_MesProgram::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  // The list and the buttons follow the frame's width and height.
  FramePanel->setGeometry(rect());
  const int w = width();
  tbx_MesProgNameBtn->resize(w - 16, tbx_MesProgNameBtn->height());
  cbx_Standard->resize(w - 16, cbx_Standard->height());
  LVFields->setGeometry(8, 88, qMax(60, w - 50), qMax(60, height() - 96));
  for (TQuarloSpeedButton* b : {Btn_Work, Btn_Delete, Btn_Up, Btn_Down}) b->move(w - 34, b->y());
}

TGClass_MesProgram* TGFRM_MesProgram::Program() const { return QuarloDynCast<TGClass_MesProgram>(FPropQuarlo); }

bool TGFRM_MesProgram::CanEdit() const {
  TGClass_MesProgram* p = Program();
  return p && p->FRAME_CanEdit();
}

void TGFRM_MesProgram::BuildFieldList() {
  LVFields->clear();
  if (TGClass_MesProgram* p = Program())
    for (const QString& name : FieldNames(*p)) LVFields->AddSimpleItem(name);
}

void TGFRM_MesProgram::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_MesProgram* p = Program();
  if (!p) return;
  if (tbx_MesProgNameBtn->text() != p->Name()) tbx_MesProgNameBtn->setText(p->Name());
  cbx_Standard->setChecked(p->Standard());
  BuildFieldList();
  // Compare highlighting: the two field lists, an entry a line.
  LVFields->setStyleSheet(QString());
  if (ShowCompareFrame() && p->Compare_CompareInfo())
    if (auto* other = QuarloDynCast<TGClass_MesProgram>(p->Compare_CompareInfo()->CompareClass())) {
      const QString own = FieldNames(*p).join(u'\n') + u'\n';
      const QString theirs = FieldNames(*other).join(u'\n') + u'\n';
      if (own != theirs) LVFields->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    }
  UpdateButtonStates();
}

void TGFRM_MesProgram::UpdateButtonStates() {
  const bool edit = CanEdit();
  if (!edit) {
    for (QWidget* w : {static_cast<QWidget*>(Btn_Work), static_cast<QWidget*>(Btn_Delete),
                       static_cast<QWidget*>(Btn_Up), static_cast<QWidget*>(Btn_Down)})
      w->setEnabled(false);
    tbx_MesProgNameBtn->setReadOnly(true);
    cbx_Standard->setEnabled(false);
    return;
  }
  tbx_MesProgNameBtn->setReadOnly(false);
  cbx_Standard->setEnabled(true);
  Btn_Work->setEnabled(true);
  const int first = LVFields->GetFirstSelectedIndex();
  if (first < 0) {
    Btn_Delete->setEnabled(false);
    Btn_Up->setEnabled(false);
    Btn_Down->setEnabled(false);
    return;
  }
  Btn_Delete->setEnabled(true);
  Btn_Up->setEnabled(first > 0);
  Btn_Down->setEnabled(first < LVFields->Count() - 1);
}

void TGFRM_MesProgram::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
}

void TGFRM_MesProgram::tbx_MesProgNameBtnChange() {
  TGClass_MesProgram* p = Program();
  if (InSetup() || !p || !CanEdit()) return;
  p->SetName(tbx_MesProgNameBtn->text());
  RefreshClassName();
  PropertyChange(PCC_MesProgramNameChange);
  SetupEdits();
}

void TGFRM_MesProgram::cbx_StandardClick() {
  TGClass_MesProgram* p = Program();
  if (InSetup() || !p) return;
  if (!CanEdit()) {
    const TFrameSetup setup(FInSetup);
    cbx_Standard->setChecked(p->Standard());
    return;
  }
  p->SetStandardProgram(cbx_Standard->isChecked());
  SetupEdits();
}

void TGFRM_MesProgram::Btn_DeleteClick() {
  TGClass_MesProgram* p = Program();
  const int first = LVFields->GetFirstSelectedIndex();
  if (InSetup() || !p || first < 0 || !CanEdit()) return;
  TGClass_StringList* fields = p->FieldList();
  if (!fields || first >= fields->Count()) return;
  fields->FreeI(fields->Items()[first]);
  BuildFieldList();
  UpdateButtonStates();
}

void TGFRM_MesProgram::MoveEntry(int AFrom, int ATo) {
  TGClass_MesProgram* p = Program();
  TGClass_StringList* fields = p ? p->FieldList() : nullptr;
  if (!fields || AFrom < 0 || ATo < 0 || AFrom >= fields->Count() || ATo >= fields->Count()) return;
  const QString moved = fields->GetString(AFrom);
  fields->Exchange(AFrom, ATo);
  BuildFieldList();
  LVFields->SelectItemByCaption(moved);
  UpdateButtonStates();
}

void TGFRM_MesProgram::Btn_UpClick() {
  const int first = LVFields->GetFirstSelectedIndex();
  if (InSetup() || first <= 0 || !CanEdit()) return;
  MoveEntry(first, first - 1);
}

void TGFRM_MesProgram::Btn_DownClick() {
  const int first = LVFields->GetFirstSelectedIndex();
  if (InSetup() || first < 0 || first >= LVFields->Count() - 1 || !CanEdit()) return;
  MoveEntry(first, first + 1);
}

void TGFRM_MesProgram::Btn_WorkClick() {
  TGClass_MesProgram* p = Program();
  if (InSetup() || !p || !CanEdit()) return;
  auto* dataType = ParentAs<TGClass_MeasurementDataType>(p);
  if (!dataType) return;
  QStringList list = FieldNames(*p);
  if (!ExecuteSelectParameterListDialog(p->Name(), ResStr(QX_ChooseProgramParameters), *dataType, list, true)) return;
  p->AddList(list);
  SetupEdits();
}

void TGFRM_MesProgram::LVFieldsDblClick() {
  if (CanEdit()) Btn_WorkClick();
}

// --- the programs ----------------------------------------------------------------------------

TGFRM_MesPrograms::TGFRM_MesPrograms(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 360);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);
  pan_Top = new TQuarloPanel(FramePanel);
  pan_Top->setObjectName(QStringLiteral("pan_Top"));
  pan_Top->setFixedHeight(36);
  btn_Import = FrameControl<TQuarloButton>(pan_Top, QStringLiteral("btn_Import"), 8, 6, 100, 24);
  btn_Import->setText(ResStr(QX_Import));
  btn_Export = FrameControl<TQuarloButton>(pan_Top, QStringLiteral("btn_Export"), 116, 6, 100, 24);
  btn_Export->setText(ResStr(QX_Export));
  layout->addWidget(pan_Top);
  CollectionFrame = AddBottomCollectionFrame(FramePanel, layout, pan_Bottom);
  const bool systemEdit = SystemDataEditAllowed();
  btn_Import->setEnabled(systemEdit);
  btn_Export->setEnabled(systemEdit);
  QuarloConnect(btn_Import, &QPushButton::clicked, this, [this] { btn_ImportClick(); });
  QuarloConnect(btn_Export, &QPushButton::clicked, this, [this] { btn_ExportClick(); });
}

void TGFRM_MesPrograms::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  FramePanel->setGeometry(rect());
}

TGClass_MesPrograms* TGFRM_MesPrograms::Programs() const { return QuarloDynCast<TGClass_MesPrograms>(FPropQuarlo); }

void TGFRM_MesPrograms::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  CollectionFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_MesPrograms::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  CollectionFrame->SetupEdits();
}

void TGFRM_MesPrograms::SetFrameEditMode(bool EditMode) {
  TQ3PropertyFrame::SetFrameEditMode(EditMode);
  const bool systemEdit = SystemDataEditAllowed();
  btn_Import->setEnabled(EditMode && systemEdit);
  btn_Export->setEnabled(EditMode && systemEdit);
}

void TGFRM_MesPrograms::btn_ExportClick() {
  TGClass_MesPrograms* programs = Programs();
  if (!programs || !SystemDataEditAllowed()) return;
  auto* dataType = ParentAs<TGClass_MeasurementDataType>(programs);
  if (!dataType) return;
  QString fileName;
  if (!SaveFileDialogFilter(ProgramFileFilter(), fileName, kProgramsFolderKey, false)) return;
  dataType->MESPROGRAMS_Export(fileName);
}

void TGFRM_MesPrograms::btn_ImportClick() {
  TGClass_MesPrograms* programs = Programs();
  if (!programs || !SystemDataEditAllowed()) return;
  auto* dataType = ParentAs<TGClass_MeasurementDataType>(programs);
  if (!dataType) return;
  QString fileName;
  // The frame and the tree show the programs afterwards, also when the import failed; the
  // import's error goes on to the user, not one the showing raises while it is on its way.
  const auto refresh = [&] {
    SetupEdits();
    programs->TreeViewUI_RefreshChildNodes(false);
  };
  try {
    if (OpenFileDialog(ProgramFileFilter(), fileName, kProgramsFolderKey)) dataType->MESPROGRAMS_Import(fileName);
  } catch (...) {
    try {
      refresh();
    } catch (const std::exception&) {
    }
    throw;
  }
  refresh();
}
