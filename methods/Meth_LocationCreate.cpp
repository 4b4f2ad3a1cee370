/*
 * Creates a new object of a chosen type in a project, either from a tree node or from a digitized
 * position handed in as INI text. InitMethodForm clears the state, AssignStartParams may then
 * switch on EGISDigitize, and LoadQOMClass fills the lists and decides which panels show; this
 * order matters because the later steps read what the earlier ones set. ButtonOKClick makes the
 * object and leaves its key in UsedPrjID and CreatedLocID, from which AfterCreation finds the tree
 * node that ExecuteModalOK reports. FDigitizeData carries the digitized input throughout,
 * including the numbers generated for an info request. ExecuteWithoutShow takes the same path
 * without the user when type and project are already settled.
 */
#include "methods/Meth_LocationCreate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "methods/DLG_BaseEdit_LinkInvId.h"
#include "methods/Dlg_SelectKelvorTemplate.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/DateTime.h"
#include "project/TG_Database.h"
#include "measurements/TG_MeasurementDescription.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

// One string for the whole program, handed out by reference so that start code can set it. While
// it is empty no type counts as an info request, and the year list, the generated name and the
// ready callback stay unused.
QString& InfoRequestObjectType() {
  static QString type;
  return type;
}

// Names the register structure behind the running numbers; its table is "LOC_" plus this name.
// While it is empty GenerateInfoRequestName returns false and changes nothing.
QString& InfoRequestRegisterStructure() {
  static QString structure;
  return structure;
}

// Keeps the name=value lines whose field the definitions know for this type and that are neither
// read-only nor uniquely indexed. Without system definitions nothing can be checked, so the result
// is empty.
QStringList WritableGeneralDataLines(const QString& AObjectType, const QStringList& ALines) {
  QStringList out;
  TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (!defs) return out;
  // These names are dropped before the definitions are asked. That includes the PRJ_ID line
  // GenerateInfoRequestName adds, which is why ButtonOKClick reads the project from the unfiltered
  // list.
  static const QStringList keys{QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"), QStringLiteral("INVID"),
                                QStringLiteral("LOCTYPE")};
  for (const QString& line : ALines) {
    const qsizetype eq = line.indexOf(u'=');
    // Skips lines without an equals sign and lines with nothing before it.
    if (eq <= 0) continue;
    const QString name = line.left(eq).trimmed();
    if (keys.contains(name, Qt::CaseInsensitive)) continue;
    TGClass_FieldDef* f = defs->FindGeneralDataField(AObjectType, name);
    if (!f || f->IsReadOnlyField() || f->HasOption(FieldOpt::HasUniqueIndex)) continue;
    // Just the first equals sign splits the line and the value stays untouched: " ZCOORDB =1=2"
    // becomes "ZCOORDB=1=2".
    out << name + u'=' + line.mid(eq + 1);
  }
  return out;
}

namespace {
constexpr int MeasurementProgrammeImage = 110;

// Works in two ways: with AAll it appends the section's lines to that list and returns ADefault;
// without it, it returns the value of the first line named AName, or ADefault when there is none.
QString ParamsOf(const QStringList& ALines, const QString& ASection, QStringList* AAll, const QString& AName,
                 const QString& ADefault) {
  bool in = false;
  for (const QString& raw : ALines) {
    const QString line = raw.trimmed();
    // The flag is worked out anew at each header, so a section that appears twice is read in both
    // places.
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      in = line.mid(1, line.size() - 2).trimmed().compare(ASection, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!in || line.isEmpty() || line.startsWith(u';')) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    if (AAll) {
      AAll->append(line);
      continue;
    }
    // The line was trimmed as a whole, so blanks right after the equals sign are still in the
    // value; callers that mind trim it themselves.
    if (line.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return ADefault;
}
// The first matching line wins. A missing name and an empty value both give an empty string, so
// callers cannot tell them apart.
QString ValueOf(const QStringList& ALines, const QString& AName) {
  for (const QString& l : ALines)
    if (l.section(u'=', 0, 0).trimmed().compare(AName, Qt::CaseInsensitive) == 0) return l.section(u'=', 1);
  return QString();
}
}  // namespace

// Builds the widgets without data or captions. Both lists show a name in column 0 and keep the key
// in column 1, the type descriptor or the project ID, and the other methods read that column.
TMethLocationCreate::TMethLocationCreate(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethLocationCreate"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption1, TMethodCaption::Underlined));
  PNTypes = new QWidget(this);
  auto* types = new QVBoxLayout(PNTypes);
  types->setContentsMargins(0, 0, 0, 0);
  GBArten = new QGroupBox(PNTypes);
  auto* arten = new QVBoxLayout(GBArten);
  DescView = new QTreeWidget(GBArten);
  DescView->setColumnCount(2);
  DescView->setHeaderHidden(true);
  DescView->setRootIsDecorated(false);
  DescView->setColumnWidth(0, 260);
  DescView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  arten->addWidget(DescView);
  types->addWidget(GBArten);
  top->addWidget(PNTypes, 1);
  PNMesProg = new QWidget(this);
  auto* mes = new QVBoxLayout(PNMesProg);
  mes->setContentsMargins(0, 0, 0, 0);
  auto* mesHead = new QHBoxLayout;
  MethodIcon2 = new QLabel(PNMesProg);
  MethodIcon2->setFixedSize(32, 32);
  mesHead->addWidget(MethodIcon2, 0, Qt::AlignTop);
  TracingCaption2 = NewMethodCaption(PNMesProg, TMethodCaption::Underlined);
  mesHead->addWidget(TracingCaption2, 1);
  mes->addLayout(mesHead);
  CBMessProg = new QCheckBox(PNMesProg);
  LBMPE = new QLabel(PNMesProg);
  LBMPE->setWordWrap(true);
  mes->addWidget(CBMessProg);
  mes->addWidget(LBMPE);
  top->addWidget(PNMesProg);
  PNDigitize = new QWidget(this);
  auto* dig = new QVBoxLayout(PNDigitize);
  dig->setContentsMargins(0, 0, 0, 0);
  PNDestination = new QWidget(PNDigitize);
  auto* dest = new QVBoxLayout(PNDestination);
  dest->setContentsMargins(0, 0, 0, 0);
  GBDest = new QGroupBox(PNDestination);
  auto* destBox = new QVBoxLayout(GBDest);
  PrjView = new QTreeWidget(GBDest);
  PrjView->setColumnCount(2);
  PrjView->setHeaderHidden(true);
  PrjView->setRootIsDecorated(false);
  PrjView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  destBox->addWidget(PrjView);
  dest->addWidget(GBDest);
  dig->addWidget(PNDestination);
  PNInfo = new QWidget(PNDigitize);
  auto* info = new QVBoxLayout(PNInfo);
  info->setContentsMargins(0, 0, 0, 0);
  LBDestInfo = new QLabel(PNInfo);
  info->addWidget(LBDestInfo);
  dig->addWidget(PNInfo);
  GBObject = new QGroupBox(PNDigitize);
  auto* form = new QFormLayout(GBObject);
  LBName = new QLabel(GBObject);
  EDName = new QLineEdit(GBObject);
  form->addRow(LBName, EDName);
  Spin_X = new QDoubleSpinBox(GBObject);
  Spin_Y = new QDoubleSpinBox(GBObject);
  // The boxes just show the position. QDoubleSpinBox rounds its value to its decimals, so the full
  // coordinates stay in FDigitizeData and are set again when the decimals change.
  for (QDoubleSpinBox* s : {Spin_X, Spin_Y}) {
    s->setRange(-1e12, 1e12);
    s->setDecimals(DigitizeDefaultDecimals);
    s->setReadOnly(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
  }
  form->addRow(QStringLiteral("X:"), Spin_X);
  form->addRow(QStringLiteral("Y:"), Spin_Y);
  CBD_Year = new QComboBox(GBObject);
  CBD_Year->setVisible(false);
  form->addRow(QString(), CBD_Year);
  dig->addWidget(GBObject);
  top->addWidget(PNDigitize);
  PNDigitize->setVisible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  ButtonHelp = new QPushButton(this);
  ButtonOK->setDefault(true);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  top->addLayout(buttons);
  // This signal also fires when code changes the current item, so SelectDescriptor and
  // FillTypeList update the dependent controls without a further call.
  QuarloConnect(DescView, &QTreeWidget::currentItemChanged, this, [this] { DescViewSelectItem(); });
  QuarloConnect(DescView, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(CBD_Year, &QComboBox::currentIndexChanged, this, [this] { CBD_YearChange(); });
  // Reacts to a user's click, not to a change of current item, so ShowDestination can preselect a
  // project without overwriting DigPRJID.
  QuarloConnect(PrjView, &QTreeWidget::itemClicked, this, [this] { PrjViewClickAuskunft(); });
  resize(440, 460);
}

TMethLocationCreate::~TMethLocationCreate() = default;

void TMethLocationCreate::InitLanguageCaptions() {
  setWindowTitle(ResStr(2318));
  TracingCaption1->setText(ResStr(2327));
  TracingCaption2->setText(ResStr(2686));
  LBHelp->setText(ResStr(20169));
  GBArten->setTitle(ResStr(2329));
  CBMessProg->setText(ResStr(2688));
  LBMPE->clear();
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  GBDest->setTitle(ResStr(3345) + u':');
  GBObject->setTitle(ResStr(3346) + u':');
  LBName->setText(ResStr(2046));
  ButtonHelp->setText(ResStr(2684));
  if (!FDigitizeData) FDigitizeData = std::make_unique<TDigitizeData>();
}

// Must run before AssignStartParams, since it switches EGISDigitize off again. An existing
// FDigitizeData is kept, whereas FDBData_Object is made anew; ButtonOKClick uses the latter
// without a null check.
void TMethLocationCreate::InitMethodForm() {
  MethodImage = 7;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  MethodIcon2->setPixmap(MethodPicturePixmap(MeasurementProgrammeImage));
  DBNode = nullptr;
  PrjObj = nullptr;
  Database = nullptr;
  FQueryNode = nullptr;
  NewObjectNode = nullptr;
  CreatedLocID = -1;
  EGISDigitize = false;
  FDBData_Object = TGClass_DBData_Object::CreateRoot();
  if (!FDigitizeData) FDigitizeData = std::make_unique<TDigitizeData>();
}

// Afterwards the form needs InitMethodForm again before it can create anything. IsInfoRequest
// tolerates the missing data and answers false.
void TMethLocationCreate::DoneMethodForm() {
  FDigitizeData.reset();
  FDBData_Object.reset();
}

// Params must have been a TG_Object pointer before it became void, as the static cast relies on
// that. Null or an object other than a TG_PropertyString is ignored and leaves the form in tree
// mode.
void TMethLocationCreate::AssignStartParams(void* Params) {
  auto* p = dynamic_cast<TG_PropertyString*>(static_cast<TG_Object*>(Params));
  if (p) AssignStartParamsText(p->Value());
}

// Reads the sections Params and FieldValues. Position, project, name and type are taken over just
// when ApplyFieldValues is 1 or True; the field values are read in both cases.
void TMethLocationCreate::AssignStartParamsText(const QString& AIniText) {
  if (!FDigitizeData) FDigitizeData = std::make_unique<TDigitizeData>();
  // The two-character break comes first in the pattern, otherwise a Windows line end would count
  // as two breaks.
  const QStringList lines = AIniText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  const QString params = QStringLiteral("Params");
  const QString apply = ParamsOf(lines, params, nullptr, QStringLiteral("ApplyFieldValues"), QStringLiteral("0")).trimmed();
  EGISDigitize = apply == QStringLiteral("1") || apply.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
  if (EGISDigitize) {
    FDigitizeData->DigXM = StrToFloatStrict(ParamsOf(lines, params, nullptr, QStringLiteral("XCOORD"), QStringLiteral("0")).trimmed());
    FDigitizeData->DigYM = StrToFloatStrict(ParamsOf(lines, params, nullptr, QStringLiteral("YCOORD"), QStringLiteral("0")).trimmed());
    FDigitizeData->DigPRJID = ParamsOf(lines, params, nullptr, QStringLiteral("PRJID"), QString()).trimmed();
    FDigitizeData->DigName = ParamsOf(lines, params, nullptr, QStringLiteral("Name"), QString());
    FDigitizeData->ObjectTypeDescriptor = ParamsOf(lines, params, nullptr, QStringLiteral("ObjectType"), QString()).trimmed();
  }
  // Cleared first because ParamsOf appends; a second call would otherwise add to the lines of the
  // first.
  FDigitizeData->FieldValues.clear();
  ParamsOf(lines, QStringLiteral("FieldValues"), &FDigitizeData->FieldValues, QString(), QString());
}

// Lists the creatable types of the system definitions, not those of the database, so a type the
// database does not have yet can be chosen too.
void TMethLocationCreate::FillTypeList() {
  DescView->clear();
  TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (!defs || !defs->GetObjectTypes()) return;
  TGClass_ObjectTypes* types = defs->GetObjectTypes();
  for (int i = 0; i < types->Count(); ++i) {
    auto* t = dynamic_cast<TGClass_ObjectType*>(types->At(i));
    if (!t || !t->GetCanCreate()) continue;
    QString name = defs->ObjectTypeDisplayNameUILocalized(t->Descriptor());
    if (name.isEmpty()) name = t->Descriptor();
    new QTreeWidgetItem(DescView, {name, t->Descriptor()});
  }
  // Sorted before the last created type is selected again. If that type is not in the list,
  // nothing gets selected here.
  DescView->sortItems(0, Qt::AscendingOrder);
  if (!defs->LastCreatedObjectType.isEmpty()) SelectDescriptor(defs->LastCreatedObjectType);
}

QString TMethLocationCreate::SelectedDescriptor() const {
  QTreeWidgetItem* it = DescView->currentItem();
  return it ? it->text(1) : QString();
}

// Ignores case. When the descriptor is not listed the current selection stays as it was, so
// callers must look at the result.
bool TMethLocationCreate::SelectDescriptor(const QString& ADescriptor) {
  for (int i = 0; i < DescView->topLevelItemCount(); ++i)
    if (DescView->topLevelItem(i)->text(1).compare(ADescriptor, Qt::CaseInsensitive) == 0) {
      DescView->setCurrentItem(DescView->topLevelItem(i));
      return true;
    }
  return false;
}

// Signals are blocked because filling the box changes its index, and each change would generate a
// name from a half-filled list. LoadQOMClass generates the name once afterwards.
void TMethLocationCreate::FillYearList() {
  // Every year from the first one to the clock's, the clock's selected.
  CBD_Year->blockSignals(true);
  CBD_Year->clear();
  const int year = DateTimeToQDateTime(Now()).date().year();
  for (int y = InfoRequestFirstYear; y <= year; ++y) CBD_Year->addItem(QString::number(y));
  // If the clock stands before the first year the list is empty and the index becomes -1; the
  // empty year text then makes GenerateInfoRequestName return false.
  CBD_Year->setCurrentIndex(CBD_Year->count() - 1);
  CBD_Year->blockSignals(false);
}

// Looks at the type from the start parameters, not at the one selected in the list.
bool TMethLocationCreate::IsInfoRequest() const {
  return FDigitizeData && !InfoRequestObjectType().isEmpty() &&
         FDigitizeData->ObjectTypeDescriptor.compare(InfoRequestObjectType(), Qt::CaseInsensitive) == 0;
}

void TMethLocationCreate::CBD_YearChange() { GenerateInfoRequestName(); }

void TMethLocationCreate::PrjViewClickAuskunft() {
  if (!IsInfoRequest() || !PrjView->currentItem()) return;
  FDigitizeData->DigPRJID = PrjView->currentItem()->text(1);
  GenerateInfoRequestName();
}

// Builds the request's name from the next free numbers and stores its parts in FieldValues. For
// project "XY1234" in 2024, with highest LFD_NR 17 and highest TK4_LFD 4 for that sheet, the name
// is "1234-9-0005-2024-0018"; for "ALLAUS" it is "A-2024-0018". The numbers are read, not
// reserved, so ButtonOKClick runs this again just before creating.
bool TMethLocationCreate::GenerateInfoRequestName() {
  if (!IsInfoRequest() || !Database || InfoRequestRegisterStructure().isEmpty() || CBD_Year->currentText().isEmpty())
    return false;
  TGClass_ObjectTypeDefinitions* defs = Database->ObjectTypeDefinitions();
  if (!defs || !defs->FindDefinitionsCoreStructure(InfoRequestRegisterStructure())) return false;
  const QString table = Database->SQL_GetTableName(QStringLiteral("LOC_") + InfoRequestRegisterStructure());
  // Table and field names cannot be bound in SQL and go into the text; the compared value is
  // bound. MAX over no rows is NULL, which reads as 0 and gives "0001". Padding is a minimum
  // width, so 12345 keeps its five digits.
  auto next = [&](const QString& AField, const QString& AWhere, const QVariant& AValue) {
    const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
        *Database->QXODatabase(), QStringLiteral("SELECT MAX(") + AField + QStringLiteral(") FROM ") + table +
                                      QStringLiteral(" WHERE ") + AWhere + QStringLiteral(" = ?"),
        {AValue});
    const int last = rows.Rows.isEmpty() ? 0 : rows.Rows.first().value(0).toInt();
    return QStringLiteral("%1").arg(last + 1, 4, 10, QChar(u'0'));
  };
  QStringList& values = FDigitizeData->FieldValues;
  // Replaces the line of that name if there is one, so that choosing another year or project does
  // not pile up duplicates.
  auto set = [&](const QString& AName, const QString& AValue) {
    for (QString& l : values)
      if (l.section(u'=', 0, 0).trimmed().compare(AName, Qt::CaseInsensitive) == 0) {
        l = AName + u'=' + AValue;
        return;
      }
    values << AName + u'=' + AValue;
  };
  const QString year = CBD_Year->currentText();
  const QString running = next(QStringLiteral("LFD_NR"), QStringLiteral("JAHR"), year.toInt());
  set(QStringLiteral("JAHR"), year);
  set(QStringLiteral("LFD_NR"), running);
  // The list's current project goes before the one from the start parameters, which counts while
  // nothing is selected.
  const QString prj = PrjView->currentItem() ? PrjView->currentItem()->text(1) : FDigitizeData->DigPRJID;
  QString name;
  if (prj != QStringLiteral("ALLAUS")) {
    // The sheet is the project ID without its first two characters.
    const QString sheet = prj.mid(2);
    const QString sheetNumber = next(QStringLiteral("TK4_LFD"), QStringLiteral("TK4"), sheet);
    name = sheet + QStringLiteral("-9-") + sheetNumber + u'-' + year + u'-' + running;
    set(QStringLiteral("TK4"), sheet);
    set(QStringLiteral("TK4_LFD"), sheetNumber);
    FDigitizeData->Typ = QStringLiteral("B");
  } else {
    name = QStringLiteral("A-") + year + u'-' + running;
    FDigitizeData->Typ = QStringLiteral("A");
  }
  FDigitizeData->AuskunftKennung = name;
  set(QStringLiteral("SHORTNAME"), name);
  set(QStringLiteral("PRJ_ID"), prj);
  EDName->setText(name);
  return true;
}

// Selects the project and shows its name. An ID that is not listed leaves the selection alone and
// is shown as it is.
void TMethLocationCreate::ShowDestination(const QString& APrjID) {
  QString caption = APrjID;
  for (int i = 0; i < PrjView->topLevelItemCount(); ++i)
    if (PrjView->topLevelItem(i)->text(1) == APrjID) {
      caption = PrjView->topLevelItem(i)->text(0);
      PrjView->setCurrentItem(PrjView->topLevelItem(i));
    }
  LBDestInfo->setText(ResStr(3345) + QStringLiteral(": ") + caption);
}

// Returns false when the node lacks what the mode needs: a database node for a digitized position,
// otherwise a project and an object query. Node must have been a TG_Quarlo pointer before it
// became void.
bool TMethLocationCreate::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  TGClass_Database* db = node->GetDatabase();
  if (!db) return false;
  if (EGISDigitize) {
    PNDigitize->setVisible(true);
    PNMesProg->setVisible(false);
    DBNode = QuarloDynCast<TQOMDB_Database>(node);
    if (!DBNode) DBNode = node->GetDataBaseKnoten();
    if (!DBNode) return false;
    Database = db;
    FillTypeList();
    EDName->setText(FDigitizeData->DigName);
    const QString proposed = FDigitizeData->ObjectTypeDescriptor;
    const bool infoRequest = !InfoRequestObjectType().isEmpty() &&
                             proposed.compare(InfoRequestObjectType(), Qt::CaseInsensitive) == 0;
    // A proposed type that is listed needs no choice, so the type list goes and the form shrinks
    // by its share, from a height of 460 to 290. An unknown type keeps the list.
    if (!proposed.isEmpty() && SelectDescriptor(proposed)) {
      PNTypes->setVisible(false);
      resize(width(), height() - 170);
    }
    PrjView->clear();
    for (TQOMDB_Project* p : DBNode->ProjectNodes())
      if (p->ProjectParams()) new QTreeWidgetItem(PrjView, {p->ProjectParams()->PrjName(), p->ProjectParams()->PrjID()});
    const QString prj = FDigitizeData->DigPRJID;
    // A six-character ID names one project and fixes the destination. An info request keeps the
    // project list even then, because its name depends on the project clicked.
    if (prj.size() == 6 && !infoRequest) {
      ShowDestination(prj);
      PNDestination->setVisible(false);
      PNInfo->setVisible(true);
    } else {
      resize(width(), height() + 70);
      PNDestination->setVisible(true);
      // A longer text preselects the project of its first six characters: "XY1234,XY5678" selects
      // "XY1234".
      ShowDestination(prj.size() >= 6 ? prj.left(6) : QString());
    }
    if (infoRequest) {
      CBD_Year->setVisible(true);
      FillYearList();
      EDName->setReadOnly(true);
      GenerateInfoRequestName();
    }
    // Needed even though DescViewSelectItem sets the same values, since that does not run when no
    // type was selected.
    Spin_X->setValue(FDigitizeData->DigXM);
    Spin_Y->setValue(FDigitizeData->DigYM);
    return true;
  }
  PNDigitize->setVisible(false);
  PNMesProg->setVisible(true);
  PrjObj = node->GetProjekt();
  if (!PrjObj) return false;
  Database = db;
  FQueryNode = QuarloDynCast<TQOMDB_ObjectQuery>(node);
  if (auto* folder = QuarloDynCast<TQOMDB_Objects>(node)) {
    if (folder->ChildNodes().isEmpty()) folder->TreeViewUI_ExpandNode(false);
    FQueryNode = folder->GetDescLocQuery(QString());
  }
  // AfterCreation refreshes this query and looks for the new object in it, so a node that yields
  // none is refused.
  if (!FQueryNode) return false;
  FillTypeList();
  return true;
}

void TMethLocationCreate::DescViewSelectItem() {
  const QString desc = SelectedDescriptor();
  TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (EGISDigitize) {
    // The position with the decimals the type's primary input mask gives its coordinates; a
    // type whose mask names none keeps the whole position.
    for (auto [spin, field] : {std::pair{Spin_X, "XCOORD"}, std::pair{Spin_Y, "YCOORD"}}) {
      const qint32 decimals = desc.isEmpty() || !SystemInputMaskRegistration()
                                  ? 0
                                  : SystemInputMaskRegistration()->PrimaryMaskFieldDecimals(desc, QLatin1String(field));
      // Zero or less means the mask names no decimals.
      spin->setDecimals(decimals > 0 ? decimals : DigitizeDefaultDecimals);
    }
    // Set again from the stored position because lowering the decimals has rounded the shown one:
    // 3.14159 at two decimals is 3.14, and going back to five would give 3.14000.
    if (FDigitizeData) {
      Spin_X->setValue(FDigitizeData->DigXM);
      Spin_Y->setValue(FDigitizeData->DigYM);
    }
    return;
  }
  // Starts from a cleared, disabled box, so that the early returns and the cases that merely show
  // a text create no measurement programmes in ButtonOKClick.
  CBMessProg->setChecked(false);
  CBMessProg->setEnabled(false);
  LBMPE->clear();
  if (desc.isEmpty() || !defs) return;
  TGClass_ObjectType* t = defs->FindObjectType(desc, false);
  if (!t) return;
  // The order of the cases matters: the data types are counted only for a type that may have
  // programmes, is not yet in the database and has no system data types of its own.
  if (!t->GetCanCreateMesProgramms())
    LBMPE->setText(ResStr(20170));
  else if (Database && Database->ObjectTypeDefinitions() && Database->ObjectTypeDefinitions()->FindObjectType(desc, false))
    LBMPE->setText(ResStr(20171));
  else if (t->SystemDataTypes() && t->SystemDataTypes()->Count() > 0)
    LBMPE->setText(ResStr(10474).replace(QStringLiteral("%d"), QString::number(t->SystemDataTypes()->Count())));
  else {
    // The data types the database can make at once for the type (wholly or by a standard
    // programme), of all the system's data types of the type.
    TGClass_MeasurementDescription* own = Database ? Database->MeasurementDescription() : nullptr;
    const int made = own ? own->DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(desc) : 0;
    if (made == 0) {
      LBMPE->setText(ResStr(20172));
      return;
    }
    TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
    // Without a system description the total falls back to the number that can be made, so both
    // figures in the text are equal.
    const int all = system ? system->DATATYPE_ROOT_ObjectTypesDataTypesCount(*defs, desc) : made;
    LBMPE->setText(ResStrFmt(2692, {made, all}));
    CBMessProg->setEnabled(true);
    CBMessProg->setChecked(true);
  }
}

// Returns true once the object is made and the form accepted. A false result leaves the form open,
// and each of those returns comes before OBJECT_New.
bool TMethLocationCreate::ButtonOKClick() {
  const QString desc = SelectedDescriptor();
  if (desc.isEmpty() || !Database) return false;
  ButtonOK->setEnabled(false);
  // The destructor enables the button again on every way out, including an exception.
  struct TEnable {
    QPushButton* B;
    ~TEnable() { B->setEnabled(true); }
  } enable{ButtonOK};
  TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (EGISDigitize) {
    const bool infoRequest = IsInfoRequest();
    if (infoRequest) GenerateInfoRequestName();
    // For an info request the project comes from the PRJ_ID line the generation has just written,
    // so it matches the project used in the name.
    QString prj = infoRequest ? ValueOf(FDigitizeData->FieldValues, QStringLiteral("PRJ_ID")) : FDigitizeData->DigPRJID;
    if (prj.isEmpty() && PrjView->currentItem()) prj = PrjView->currentItem()->text(1);
    if (prj.isEmpty()) {
      ShowMessageText(ResStr(3378), ResStr(2318), mtError);
      return false;
    }
    if (!Database->PROJECT_CanAddObjects(prj)) {
      ShowMessageRes(2621, 2318, mtInformation);
      return false;
    }
    // The object must exist before its general data can be written, as the data is addressed by
    // the location ID returned here.
    CreatedLocID = FDBData_Object->OBJECT_New(*Database, desc, prj, false, QString(), QString(), true);
    UsedPrjID = prj;
    FQueryNode = DBNode->PrepareUniqueAddLocation();
    // The coordinates come from the spin boxes, so they carry the decimals of the type's mask.
    // Twelve significant digits are written with a point whatever the locale: 1234567.891234 would
    // become 1234567.89123.
    QStringList lines{QStringLiteral("LONGNAME=") + EDName->text(),
                      QStringLiteral("XCOORD=") + QString::number(Spin_X->value(), 'g', 12),
                      QStringLiteral("YCOORD=") + QString::number(Spin_Y->value(), 'g', 12)};
    const QStringList given = WritableGeneralDataLines(desc, FDigitizeData->FieldValues);
    // Looked up in the filtered lines, so a field that may not be written is left out here as
    // well; empty values are skipped.
    for (const char* name : {"SHORTNAME", "ZCOORDB", "ZCOORDE"}) {
      const QString v = ValueOf(given, QLatin1String(name));
      if (!v.isEmpty()) lines << QLatin1String(name) + u'=' + v;
    }
    lines << given;
    FDBData_Object->OBJECT_ReplaceObjectGeneralData(*Database, UsedPrjID, CreatedLocID, lines);
    if (infoRequest) {
      // Project ID, location number padded to four digits, then a fixed ending: "XY1234" and 57
      // give "XY12340057ASK000". The callback runs before AfterCreation, so it cannot rely on
      // NewObjectNode yet.
      FDigitizeData->Invid = UsedPrjID + QStringLiteral("%1").arg(CreatedLocID, 4, 10, QChar(u'0')) +
                             QStringLiteral("ASK000");
      if (FDigitizeData->OnDigitizeReady) FDigitizeData->OnDigitizeReady(this);
    }
  } else {
    QString prj = PrjObj->GetDatabaseProject_ProjectID();
    // The rights of this moment, not of the menu that offered the method.
    if (!Database->PROJECT_CanAddObjects(prj)) {
      ShowMessageRes(2621, 2318, mtInformation);
      return false;
    }
    TGClass_ObjectType* type = defs ? defs->FindObjectType(desc, false) : nullptr;
    bool withLink = false;
    QString inv, invName;
    // For a type with this option the investigation to link is chosen first. Cancelling returns
    // before anything has been created; otherwise inv and invName go into OBJECT_New.
    if (type && type->GetOption(3)) {
      TGClass_TableStructure* link = defs->FindObjectTypeCoreStructure(desc, 12, false, 0);
      const QString invType = link && link->Description() ? link->Description()->Tab_InvestigationType() : QString();
      if (!ExecuteSelectLinkedInvestigation(Database, link, 0, invType, inv, invName)) return false;
      withLink = true;
    }
    // The choice of template also comes before the creation, so a cancel leaves no object behind.
    // The descriptor is compared with case here, unlike in SelectDescriptor.
    if (desc == KelvorFoundationObjectType && !ExecuteSelectKelvorTemplate(Database, prj, desc)) return false;
    CreatedLocID = FDBData_Object->OBJECT_New(*Database, desc, prj, withLink, inv, invName, true);
    // The project's folders show the type when it is new to the project.
    if (TQOMDB_Project* projectNode = FQueryNode ? FQueryNode->GetProjektKnoten() : nullptr)
      projectNode->CheckForNewLTP(desc);
    // The standard measurement programmes: the object stays made whatever they meet.
    if (CBMessProg->isChecked()) {
      // If adding the data types throws, the dictionaries are not loaded either, and the method
      // goes on to select the new object.
      try {
        Database->MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(desc);
        if (TGClass_MeasurementDescription* own = Database->MeasurementDescription())
          Database->DICTIONARY_LoadDataTypesDictionaries(*own);
      } catch (const std::exception&) {
      }
    }
    UsedPrjID = prj;
  }
  if (defs) defs->LastCreatedObjectType = desc;
  // Must come before accept, because ExecuteModalOK decides by NewObjectNode.
  AfterCreation();
  accept();
  return true;
}

// Needs UsedPrjID and CreatedLocID from the creation. The query is marked as not executed before
// the refresh, since its earlier result cannot hold the new object. If the query does not deliver
// the object, NewObjectNode stays null and nothing is selected.
void TMethLocationCreate::AfterCreation() {
  NewObjectNode = nullptr;
  if (!FQueryNode) return;
  if (TGClass_GQQuery* q = FQueryNode->GetObjectQuery()) q->Executed = false;
  FQueryNode->Refresh(true, false);
  NewObjectNode = FQueryNode->GetLocationNode(UsedPrjID, CreatedLocID);
  if (NewObjectNode) {
    NewObjectNode->JustCreatedLoc = true;
    NewObjectNode->TreeViewUI_SelectNode();
  }
}

// Holds no value until start code sets one, and ExecuteWithoutShow then skips the single-type
// shortcut.
std::optional<TCustomerSwitch>& SingleTypeCreateSwitch() {
  static std::optional<TCustomerSwitch> customerSwitch;
  return customerSwitch;
}

// True means the object was made without showing the form; false means nothing was created. The
// type list must already be filled, so LoadQOMClass has to run first.
bool TMethLocationCreate::ExecuteWithoutShow() {
  // A customer whose switch is on gets the only creatable type created at once.
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (SingleTypeCreateSwitch() && config && config->ConfigSpecialFunctions() &&
      config->ConfigSpecialFunctions()->CustomerSwitch(*SingleTypeCreateSwitch()) && DescView->topLevelItemCount() == 1) {
    DescView->setCurrentItem(DescView->topLevelItem(0));
    return ButtonOKClick();
  }
  if (!EGISDigitize || !FDigitizeData) return false;
  const QString type = FDigitizeData->ObjectTypeDescriptor;
  const QString prj = FDigitizeData->DigPRJID;
  if (!InfoRequestObjectType().isEmpty() && type.compare(InfoRequestObjectType(), Qt::CaseInsensitive) == 0)
    return false;
  // A comma means several projects are proposed, and an unlisted type cannot be selected; both
  // leave the choice to the user.
  if (prj.isEmpty() || prj.contains(u',') || !SelectDescriptor(type)) return false;
  return ButtonOKClick();
}

// With a new node the main window is told by a posted message, which it handles later from its
// queue, and the tree does not take the focus.
void TMethLocationCreate::ExecuteModalOK(bool& TreeFocus) {
  if (NewObjectNode) {
    PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), HCM_NewObjectSelected, 0);
    TreeFocus = false;
  } else {
    TreeFocus = true;
  }
}

// Shows the form in tree mode without a node. The selection FillTypeList may have restored is
// removed, so the programme text is empty and ButtonOKClick returns at once.
void TMethLocationCreate::SetHelpCtrlClassMode(bool) {
  PNDigitize->setVisible(false);
  PNMesProg->setVisible(true);
  PNTypes->setVisible(true);
  FillTypeList();
  DescView->setCurrentItem(nullptr);
}
