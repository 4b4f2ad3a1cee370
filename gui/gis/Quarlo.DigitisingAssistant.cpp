/*
 * Runs a four-step assistant in which each step object holds the state and one page of a stacked
 * widget shows it. A step change arrives in OnStep, which finishes the step left, prepares the one
 * entered and lets ShowStep fill its page. Input on the first two pages goes back through
 * ApplyPage, geometry controls call their step directly, and general data is collected by a
 * callback on the mask step. UpdateButtons then asks the assistant what is allowed and shows the
 * step's messages. FInApply, shared by ShowStep and ApplyPage, stops filling a page from counting
 * as input.
 */
#include "gui/gis/Quarlo.DigitisingAssistant.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "gis/editor/EGIS_DigitisingSession.h"
#include "gis/editor/TG_Assistent.h"
#include "gis/editor/TG_EGIS_AssistentSteps.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/QuarloConnect.h"

namespace {

inline constexpr quint16 QX_Polygon = 1005;
inline constexpr quint16 QX_Line = 1027;
inline constexpr quint16 QX_New = 1084;
inline constexpr quint16 QX_Cancel = 1560;
inline constexpr quint16 QX_Project = 2084;
inline constexpr quint16 QX_ObjectType = 2516;
inline constexpr quint16 QX_Point = 3460;
inline constexpr quint16 QX_Back = 7959;
inline constexpr quint16 QX_Next = 20732;
inline constexpr quint16 QX_Finish = 20733;
inline constexpr quint16 QX_Multipoint = 20734;
inline constexpr quint16 QX_Modify = 20735;
inline constexpr quint16 QX_ProjectFromMap = 20736;
inline constexpr quint16 QX_SnapToLayer = 20737;
inline constexpr quint16 QX_QuarloField = 20738;
inline constexpr quint16 QX_MapLayerAttribute = 20739;

inline constexpr quint16 kSelectObjectTypeID = 1550;
inline constexpr quint16 kGeometrieID = 1551;
inline constexpr quint16 kMainDataMaskID = 1552;
inline constexpr quint16 kFieldMappingID = 1553;

QStringList ErrorLines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines;
}

}  // namespace

TQuarlo_DigitisingAssistant::TQuarlo_DigitisingAssistant(TGClass_EGIS_Map* AMap, TQuarlo_GisViewerWnd* AMapWindow,
                                                         QWidget* AOwner)
    : QWidget(AOwner), FMap(AMap), FMapWindow(AMapWindow) {
  FAssistent = TGClass_Assistent::CreateRoot();
  FAssistent->MessageHandler = this;
  // The map first: the geometry step makes its working layers in the map's viewer.
  FAssistent->EditorSession()->SetQuarloMap(AMap);
  // The order of these four calls matches the page order and the indexes 0 to 3 used in ShowStep,
  // ApplyPage and the mouse forwarding. The identifiers do not follow that order: 1553 is
  // registered second. A new step needs its page and its case numbers moved along with it.
  FSelect = QuarloDynCast<TGClass_EGIS_AssistentStep_SelectObjectType>(FAssistent->RegisterStep(kSelectObjectTypeID));
  FMapping = QuarloDynCast<TGClass_EGIS_AssistentStep_FieldMapping>(FAssistent->RegisterStep(kFieldMappingID));
  FGeometry = QuarloDynCast<TGClass_EGIS_AssistentStep_Geometrie>(FAssistent->RegisterStep(kGeometrieID));
  FMask = QuarloDynCast<TGClass_EGIS_AssistentStep_MainDataMask>(FAssistent->RegisterStep(kMainDataMaskID));
  // The casts give null for a class that is missing or of another type. Stopping here lets the
  // rest of the class use the four pointers without testing them.
  if (!FSelect || !FMapping || !FGeometry || !FMask)
    throw std::logic_error("the digitising assistant's step classes are not registered");
  // The mapping of the last run comes back; a damaged stored mapping is named on the
  // mapping page and the mapping starts empty.
  try {
    FAssistent->EditorSession()->InitFieldMappingsFromRegistry();
  } catch (const std::exception& e) {
    // The text waits in the step's message list until its page opens; ShowStep copies that list
    // before the page's own check can replace what is displayed.
    FMapping->Messages << ErrorLines(e);
  }
  // The factory set by RegisterDigitisingGeometryEditor makes an editor only for a map window, so
  // a null window yields none.
  FGeometry->ParentGIS = AMapWindow;
  FGeometry->SetupComponents();
  if (AMapWindow) {
    // Wraps a handler so that it runs only while the geometry step, index 2, is current. On the
    // other pages the mouse does nothing here. The editor made for this assistant is built with
    // lnNo and installs no mouse handlers itself, so these three are its only source of mouse
    // input.
    auto forward = [this](auto handler) {
      return [this, handler](QMouseEvent* e) {
        if (FAssistent && FAssistent->StepIndex() == 2) handler(e);
      };
    };
    AMapWindow->OnMouseDown = forward([this](QMouseEvent* e) {
      FGeometry->GISMouseDown(e->button(), e->modifiers(), qint32(e->position().x()), qint32(e->position().y()));
    });
    AMapWindow->OnMouseMove = forward([this](QMouseEvent* e) {
      FGeometry->GISMouseMove(e->buttons(), qint32(e->position().x()), qint32(e->position().y()));
    });
    AMapWindow->OnMouseUp = forward([this](QMouseEvent* e) {
      FGeometry->GISMouseUp(e->button(), e->modifiers(), qint32(e->position().x()), qint32(e->position().y()));
      // Read after GISMouseUp, because the editor reports a changed geometry on release. The new
      // geometry can also change whether Next is allowed.
      if (FWKT) FWKT->setText(FAssistent->EditorSession()->WKTString);
      UpdateButtons();
    });
  }
  BuildPages();
  // Set after BuildPages and before Start, since OnStep ends in ShowStep, which uses the pages and
  // labels without testing them.
  FAssistent->OnStepEvent = [this](qint32 AOld, qint32 ANew, TStepDirection ADirection) {
    OnStep(AOld, ANew, ADirection);
  };
  // The walk is over: the window goes (its owner frees it), the object stays.
  FAssistent->OnFinish = [this](TGClass_Assistent*) {
    FFinished = true;
    close();
  };
  FAssistent->Start(0);
}

TQuarlo_DigitisingAssistant::~TQuarlo_DigitisingAssistant() {
  // The handlers capture this object, so they must be cleared before it goes. The guarded pointer
  // is null if the map window was destroyed first.
  if (FMapWindow) {
    FMapWindow->OnMouseDown = nullptr;
    FMapWindow->OnMouseMove = nullptr;
    FMapWindow->OnMouseUp = nullptr;
  }
  // The steps (the geometry editor on the map window among them) and the session go here;
  // an object made before Finish is removed with the session.
  FAssistent.reset();
}

void TQuarlo_DigitisingAssistant::BuildPages() {
  setWindowTitle(ResStr(11008));
  auto* layout = new QVBoxLayout(this);
  FCaption = new QLabel(this);
  FCaption->setObjectName(QStringLiteral("StepCaption"));
  QFont bold = FCaption->font();
  bold.setBold(true);
  FCaption->setFont(bold);
  layout->addWidget(FCaption);
  FPages = new QStackedWidget(this);
  layout->addWidget(FPages, 1);
  FMessages = new QLabel(this);
  FMessages->setWordWrap(true);
  FMessages->setStyleSheet(QStringLiteral("color: #a00000"));
  layout->addWidget(FMessages);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  FBack = new QPushButton(ResStr(QX_Back), this);
  FNext = new QPushButton(ResStr(QX_Next), this);
  FCancel = new QPushButton(ResStr(QX_Cancel), this);
  buttons->addWidget(FBack);
  buttons->addWidget(FNext);
  buttons->addWidget(FCancel);
  layout->addLayout(buttons);
  QuarloConnect(FBack, &QPushButton::clicked, this, [this] { Back(); });
  QuarloConnect(FNext, &QPushButton::clicked, this, [this] { Next(); });
  QuarloConnect(FCancel, &QPushButton::clicked, this, [this] { Cancel(); });

  // 1: object type and project.
  auto* select = new QWidget;
  auto* selectForm = new QFormLayout(select);
  FObjectType = new QComboBox(select);
  // The blank first entry stands for no object type and carries an empty descriptor. ShowStep
  // falls back to it when the step's descriptor is not in the list.
  FObjectType->addItem(QString(), QString());
  if (TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions())
    for (TG_Object* item : defs->GetObjectTypes()->Items())
      if (auto* type = QuarloDynCast<TGClass_ObjectType>(item->AsQuarlo()))
        FObjectType->addItem(type->GetUserClassName() + QStringLiteral(" [") + type->Descriptor() + u']',
                             type->Descriptor());
  selectForm->addRow(ResStr(QX_ObjectType), FObjectType);
  FAssignment = new QButtonGroup(select);
  auto* manual = new QRadioButton(ResStr(QX_Project), select);
  FProject = new QLineEdit(select);
  auto* fromMap = new QRadioButton(ResStr(QX_ProjectFromMap), select);
  FProjectField = new QComboBox(select);
  FProjectField->addItems(LayerFieldChoices());
  // The button ids are the TProjectAssignment values themselves, which lets ApplyPage cast
  // checkedId() back and ShowStep find the button by the step's value.
  FAssignment->addButton(manual, pa_Manuel);
  FAssignment->addButton(fromMap, pa_FromMap);
  manual->setChecked(true);
  selectForm->addRow(manual, FProject);
  selectForm->addRow(fromMap, FProjectField);
  // Connected only after the lists are filled and the default button is checked, so building the
  // page sends no input to the step.
  for (QObject* o : {static_cast<QObject*>(FObjectType), static_cast<QObject*>(FProjectField)})
    QuarloConnect(qobject_cast<QComboBox*>(o), &QComboBox::currentIndexChanged, this, [this] { ApplyPage(); });
  QuarloConnect(FProject, &QLineEdit::textChanged, this, [this] { ApplyPage(); });
  QuarloConnect(FAssignment, &QButtonGroup::idClicked, this, [this] { ApplyPage(); });
  FPages->addWidget(select);

  // 2: field mapping.
  FMappingGrid = new QTableWidget(0, 2);
  FMappingGrid->setHorizontalHeaderLabels({ResStr(QX_QuarloField), ResStr(QX_MapLayerAttribute)});
  FMappingGrid->horizontalHeader()->setStretchLastSection(true);
  FMappingGrid->verticalHeader()->hide();
  FPages->addWidget(FMappingGrid);

  // 3: geometry.
  auto* geometry = new QWidget;
  auto* geometryForm = new QVBoxLayout(geometry);
  auto* editRow = new QHBoxLayout;
  FEditMode = new QButtonGroup(geometry);
  for (auto [id, text] : {std::pair{int(emNew), QX_New}, std::pair{int(emModify), QX_Modify}}) {
    auto* b = new QRadioButton(ResStr(text), geometry);
    FEditMode->addButton(b, id);
    editRow->addWidget(b);
  }
  FEditMode->button(emNew)->setChecked(true);
  editRow->addStretch(1);
  geometryForm->addLayout(editRow);
  auto* modeRow = new QHBoxLayout;
  FGeometryMode = new QButtonGroup(geometry);
  for (auto [id, text] : {std::pair{int(gmPoint), QX_Point}, std::pair{int(gmMultipoint), QX_Multipoint},
                          std::pair{int(gmLine), QX_Line}, std::pair{int(gmPolygon), QX_Polygon}}) {
    auto* b = new QRadioButton(ResStr(text), geometry);
    FGeometryMode->addButton(b, id);
    modeRow->addWidget(b);
  }
  FGeometryMode->button(gmPoint)->setChecked(true);
  modeRow->addStretch(1);
  geometryForm->addLayout(modeRow);
  auto* snapRow = new QHBoxLayout;
  FSnap = new QCheckBox(ResStr(QX_SnapToLayer), geometry);
  FSnapLayer = new QComboBox(geometry);
  // Only layers that pass the vector test are offered, under their display names; without a map or
  // its layer collection the list stays empty.
  if (TGClass_EGIS_Layers* layers = FMap ? FMap->EGIS_Layers() : nullptr)
    for (qint32 i = 0; i < layers->LayerCount(); ++i)
      if (auto* v = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(layers->LayerAt(i)); v && v->IsVectorLayer())
        FSnapLayer->addItem(v->DisplayName());
  snapRow->addWidget(FSnap);
  snapRow->addWidget(FSnapLayer, 1);
  geometryForm->addLayout(snapRow);
  FWKT = new QLabel(geometry);
  FWKT->setWordWrap(true);
  FWKT->setTextInteractionFlags(Qt::TextSelectableByMouse);
  geometryForm->addWidget(FWKT, 1, Qt::AlignTop);
  // idClicked comes from clicks, not from setChecked. ShowStep can therefore check a mode button
  // without discarding the geometry already drawn.
  QuarloConnect(FEditMode, &QButtonGroup::idClicked, this, [this](int id) { FGeometry->SetEditMode(TEditMode(id)); });
  // Switching the mode starts a new geometry: the old one does not fit it.
  QuarloConnect(FGeometryMode, &QButtonGroup::idClicked, this, [this](int id) {
    FGeometry->ClearLayerAndSetNewMode(false, TGeometryMode(id));
    FGeometry->SetLastUsedGeometryType(TGeometryMode(id));
    FWKT->setText(FAssistent->EditorSession()->WKTString);
    UpdateButtons();
  });
  // Both controls share this handler, so changing the layer while snapping is on takes effect at
  // once, as does switching snapping itself.
  auto snapping = [this] {
    FGeometry->SetSnapLayer(FSnapLayer->currentText());
    FGeometry->SetSnapping(FSnap->isChecked(), FSnapLayer->currentText());
  };
  QuarloConnect(FSnap, &QCheckBox::toggled, this, snapping);
  QuarloConnect(FSnapLayer, &QComboBox::currentIndexChanged, this, snapping);
  FPages->addWidget(geometry);

  // 4: general data.
  FGeneralPage = new QWidget;
  // The form starts empty because its rows depend on the record and the table structure;
  // FillGeneralData rebuilds it each time the last step is shown.
  FGeneralForm = new QFormLayout(FGeneralPage);
  FPages->addWidget(FGeneralPage);
  FMask->OnFinalGetMaskData = [this](TGClass_EGIS_AssistentStep_MainDataMask*) {
    TGClass_Record* record = FAssistent->EditorSession()->QuarloObjectSerialize()->GENDATA_Record();
    if (!record) return;
    // Sets the update state on the record and the flag on the table data that holds it, if there
    // is any. It is called only for a real difference, so an untouched form leaves both as they
    // were.
    const auto changed = [record] {
      record->SetRecordState(trst_update);
      if (auto* data = QuarloDynCast<TGClass_TableData>(record->ParentQuarlo)) data->WasUpdateC = true;
    };
    // Empty when a mask panel is shown, since FillGeneralData makes either the panel or the line
    // edits and not both.
    for (const auto& [field, edit] : FGeneralEdits)
      if (record->GetValue(field) != edit->text()) {
        record->SetValue(field, edit->text());
        changed();
      }
    // The mask panel wrote into the record itself.
    if (FMaskPanel)
      for (qsizetype i = 0; i < FMaskValues.size(); ++i)
        if (record->GetValue(int(i)) != FMaskValues[i]) {
          changed();
          break;
        }
  };
  resize(520, 360);
}

QStringList TQuarlo_DigitisingAssistant::LayerFieldChoices() const {
  // The list opens with a blank entry meaning no field. The others join layer and field with a
  // dot: a layer shown as Roads with a field Width gives Roads.Width.
  QStringList out{QString()};
  TGClass_EGIS_Layers* layers = FMap ? FMap->EGIS_Layers() : nullptr;
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i) {
    auto* v = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(layers->LayerAt(i));
    const TGISLayerVector* kit = v && v->IsVectorLayer() ? v->AsVectorLayer() : nullptr;
    if (!kit) continue;
    for (const TGISField& f : kit->Fields) out << v->DisplayName() + u'.' + f.Name;
  }
  return out;
}

void TQuarlo_DigitisingAssistant::FillMappingGrid() {
  QStringList names;
  FMapping->GetFieldNames(names);
  const QStringList& mapped = FAssistent->EditorSession()->FieldMappings;
  FMappingGrid->setRowCount(int(names.size()));
  const QStringList choices = LayerFieldChoices();
  for (int row = 0; row < names.size(); ++row) {
    auto* name = new QTableWidgetItem(names[row]);
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    FMappingGrid->setItem(row, 0, name);
    auto* box = new QComboBox;
    box->addItems(choices);
    // Looks for the stored line of this row's field. In this fixed list a stored value that the
    // map does not offer leaves the box where it was, on the blank entry if nothing matched
    // before.
    for (const QString& line : mapped) {
      QString n, v;
      DigiSplitLine(line, n, v);
      if (n == names[row]) box->setCurrentText(v);
    }
    FMappingGrid->setCellWidget(row, 1, box);
    // Connected last, so choosing the stored value above does not raise a change from a grid whose
    // later rows have no boxes yet.
    QuarloConnect(box, &QComboBox::currentIndexChanged, this, [this] { ApplyPage(); });
  }
  FMappingGrid->resizeColumnToContents(0);
}

void TQuarlo_DigitisingAssistant::FillGeneralData() {
  while (FGeneralForm->rowCount() > 0) FGeneralForm->removeRow(0);
  FGeneralEdits.clear();
  FMaskPanel = nullptr;  // went with its row
  FMaskValues.clear();
  TQuarloObjectSerialize* serialize = FAssistent->EditorSession()->QuarloObjectSerialize();
  TGClass_Record* record = serialize->GENDATA_Record();
  TGClass_TableStructure* structure = serialize->GeneralDataTableStructure;
  if (!record || !structure) return;
  TGClass_FieldDefs* fields = structure->FieldDefs();
  // The object type's general-data input mask, over the record.
  if (TGClass_Mask* mask = FMaskPanelFactory ? FMask->Mask() : nullptr) {
    auto* host = new QWidget(FGeneralPage);
    host->setObjectName(QStringLiteral("MaskPanelHost"));
    host->setMinimumSize(480, 260);
    FGeneralForm->addRow(host);
    // The snapshot has to be taken before the factory runs, because the panel edits the record
    // directly and the old values would be lost. Its index is the field index, as in the record.
    for (int i = 0; i < fields->Count(); ++i) FMaskValues << record->GetValue(i);
    FMaskPanel = FMaskPanelFactory(host, structure, record, mask);
    // A null panel means the factory declined. The snapshot and the empty host row are then
    // dropped, and the plain line edits below take over.
    if (FMaskPanel) return;
    FMaskValues.clear();
    FGeneralForm->removeRow(0);
  }
  for (int i = 0; i < fields->Count(); ++i) {
    TGClass_FieldDef* f = fields->Field(i);
    // ID fields get no edit. The field index is therefore stored with each edit: if field 0 is an
    // ID, the first row belongs to field 1.
    if (!f || f->IsIDField()) continue;
    auto* edit = new QLineEdit(record->GetValue(i), FGeneralPage);
    // The object name holds the field name, which GeneralDataEdit searches by.
    edit->setObjectName(f->Field_Name());
    FGeneralForm->addRow(f->GetUserClassName(), edit);
    FGeneralEdits.append({i, edit});
  }
}

// Ignores case in the field name. The result is null for an unknown or ID field and whenever the
// mask panel replaces the edits. Pointers from an earlier call die when the page is refilled.
QLineEdit* TQuarlo_DigitisingAssistant::GeneralDataEdit(const QString& AFieldName) const {
  for (const auto& [field, edit] : FGeneralEdits)
    if (edit->objectName().compare(AFieldName, Qt::CaseInsensitive) == 0) return edit;
  return nullptr;
}

void TQuarlo_DigitisingAssistant::ApplyPage() {
  // FInApply blocks changes raised while ShowStep fills a page, and a negative index means that no
  // step is current yet.
  if (FInApply || !FAssistent || FAssistent->StepIndex() < 0) return;
  FInApply = true;
  switch (FAssistent->StepIndex()) {
    case 0:
      FSelect->SetDescriptor(FObjectType->currentData().toString());
      // checkedId() is -1 when no button is checked; qMax turns that into 0 before the cast.
      FSelect->SetProjectAssignment(TProjectAssignment(qMax(0, FAssignment->checkedId())));
      FSelect->SetAssignedPRJID(FProject->text());
      FSelect->SetPRJIDFieldInMap(FProjectField->currentText());
      break;
    case 1: {
      QStringList lines;
      for (int row = 0; row < FMappingGrid->rowCount(); ++row) {
        auto* box = qobject_cast<QComboBox*>(FMappingGrid->cellWidget(row, 1));
        // Each row becomes one name=value line, the form FillMappingGrid splits again:
        // Width=Roads.Width, or Width= for a blank choice.
        lines << FMappingGrid->item(row, 0)->text() + u'=' + (box ? box->currentText() : QString());
      }
      FMapping->SaveCurrentMappingToSession(lines);
      break;
    }
    // The geometry page passes its changes to the step directly, and general data waits for
    // OnFinalGetMaskData, so only the buttons need updating here.
    default:
      break;
  }
  FInApply = false;
  UpdateButtons();
}

void TQuarlo_DigitisingAssistant::ShowStep() {
  const qint32 index = FAssistent->StepIndex();
  FPages->setCurrentIndex(index);
  TGClass_AssistentStepElementar* step = FAssistent->CurrentStepElementar();
  FCaption->setText(step->FrameMainCaption());
  // Without this flag the first control filled would trigger ApplyPage and store the others' old
  // contents. Selecting the object type, for instance, would overwrite the step's project before
  // it was shown.
  FInApply = true;
  switch (index) {
    case 0: {
      const int type = FObjectType->findData(FSelect->Descriptor());
      FObjectType->setCurrentIndex(qMax(0, type));
      if (QAbstractButton* b = FAssignment->button(FSelect->ProjectAssignment())) b->setChecked(true);
      FProject->setText(FSelect->AssignedPRJID());
      FProjectField->setCurrentText(FSelect->PRJIDFieldInMap());
      break;
    }
    case 1:
      FillMappingGrid();
      break;
    case 2:
      // The editor takes the page's edit mode and the last used geometry mode; a geometry
      // drawn before stays.
      if (QAbstractButton* b = FGeometryMode->button(FGeometry->LastUsedGeometryType())) b->setChecked(true);
      FGeometry->SetEditMode(TEditMode(FEditMode->checkedId()));
      FGeometry->ClearLayerAndSetNewMode(true, FGeometry->LastUsedGeometryType());
      FWKT->setText(FAssistent->EditorSession()->WKTString);
      break;
    case 3:
      FillGeneralData();
      break;
    default:
      break;
  }
  FInApply = false;
  // The step's own texts first (a refused stored value, say), then what the check adds.
  const QStringList before = step->Messages;
  ApplyPage();
  if (!before.isEmpty()) ShowMessages(before + step->Messages);
}

void TQuarlo_DigitisingAssistant::OnStep(qint32 AOld, qint32 ANew, quint8 ADirection) {
  TGClass_AssistentSteps* steps = FAssistent->AssistentSteps();
  // AfterStep runs only when going forward from a real step. Going back, or the first entry with
  // no old step, skips it.
  if (ADirection == tsd_next && AOld >= 0)
    if (auto* left = QuarloDynCast<TGClass_AssistentStepElementar>(steps->CollectionItemClass(AOld)))
      left->Fire_AfterStep();
  auto* entered = QuarloDynCast<TGClass_AssistentStepElementar>(steps->CollectionItemClass(ANew));
  if (entered) {
    try {
      entered->Fire_BeforeStep();
    } catch (const std::exception& e) {
      // The general data could not be prepared: back to the geometry, with the reason.
      FAssistent->DoStep(tsd_prev);
      ShowMessages(ErrorLines(e));
      return;
    }
  }
  ShowStep();
}

void TQuarlo_DigitisingAssistant::ShowMessages(const QStringList& ALines) { FMessages->setText(ALines.join(u'\n')); }

void TQuarlo_DigitisingAssistant::UpdateButtons() {
  if (!FAssistent || FAssistent->StepIndex() < 0) return;
  // Asked before the messages are read below, so that the text shown belongs to this check.
  const bool next = FAssistent->CanStepNext();
  FNext->setEnabled(next);
  FNext->setText(ResStr(FAssistent->IsLastStep() ? QX_Finish : QX_Next));
  FBack->setEnabled(FAssistent->CanStepPrev());
  if (TGClass_AssistentStepElementar* step = FAssistent->CurrentStepElementar()) ShowMessages(step->Messages);
}

void TQuarlo_DigitisingAssistant::Next() {
  // Hands over the page's current input once more before the assistant decides. If the step
  // throws, the window stays open and shows the reason.
  ApplyPage();
  try {
    FAssistent->DoStep(tsd_next);
  } catch (const std::exception& e) {
    ShowMessages(ErrorLines(e));
  }
}

// Needs no ApplyPage call: the first two pages have already applied every change, and the geometry
// is held by its step.
void TQuarlo_DigitisingAssistant::Back() { FAssistent->DoStep(tsd_prev); }

void TQuarlo_DigitisingAssistant::Cancel() {
  // After a finish the object must stay, so only an unfinished run removes it. If removal fails,
  // the window stays open with the reason and Cancel can be tried again.
  if (FAssistent && !FFinished) {
    try {
      FAssistent->EditorSession()->QuarloObjectSerialize()->RemoveObject();
    } catch (const std::exception& e) {
      ShowMessages(ErrorLines(e));
      return;
    }
  }
  close();
}
