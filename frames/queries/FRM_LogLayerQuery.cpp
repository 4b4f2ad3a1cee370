/*
 * Edits the layer query of a log through three property frames: the operation with its query file,
 * a single query on a field and its codes, and the geothermal options. Each constructor builds the
 * layout, connects handlers that write to the object in FPropQuarlo and post
 * LogLayerQueryChangeMsg, and registers its controls with CompareMarks; SetupEdits loads the
 * object back into the controls under a TFrameSetup guard that silences those handlers. In the
 * operation frame, file and type decide which operations are offered, so changing either resets
 * the chosen operation. Entries in the boxes carry their key in square brackets, and the handlers
 * store that key and not the visible text.
 */
#include "frames/queries/FRM_LogLayerQuery.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_LayerQueries = 4084;
constexpr quint16 QX_ExecutionOptions = 4468;
constexpr quint16 QX_Classification = 4469;
constexpr quint16 QX_Generalisation = 4524;
constexpr quint16 QX_ProfileType = 4552;
constexpr quint16 QX_Geothermal = 2153;
constexpr quint16 QX_DataFields = 1119;
constexpr quint16 QX_Code = 4115;
constexpr quint16 QX_ResultList = 5932;
constexpr quint16 QX_FillPattern = 4389;
constexpr quint16 QX_SignatureNode = 4568;
constexpr quint16 QX_SingleLayers = 2283;
constexpr quint16 QX_CombineIntervals = 2284;
constexpr quint16 QX_IntervalCaption = 2264;
constexpr quint16 QX_EntireProfile = 2290;
constexpr quint16 QX_ToDepth = 2293;
constexpr quint16 QX_Text = 1118;
constexpr quint16 QX_SpecificHeat = 2294;
constexpr quint16 QX_CumulatedHeat = 2332;
constexpr quint16 QX_Error = 2787;
constexpr qint32 kWildImage = 652;
constexpr qint32 kLayerTableType = 19;
// Takes the place of the program data folder at the start of a stored path.
const QString kRootMacroText = QStringLiteral("$%QUARLOROOT$");

// The parent widget owns the button; the group only makes its members exclude each other.
TQuarloRadioButton* Option(QWidget* AParent, QButtonGroup* AGroup, const QString& AName, const QString& AText) {
  auto* option = new TQuarloRadioButton(AParent);
  option->setObjectName(AName);
  option->setText(AText);
  AGroup->addButton(option);
  return option;
}

// Makes the frame's panel with a vertical layout that the panel owns, and hands the layout back
// through AColumn so that the constructor can add its controls.
TQuarloPanel* ColumnPanel(TQ3PropertyFrame* AFrame, QVBoxLayout*& AColumn, int AHeight) {
  TQuarloPanel* panel = AFrame->MakeFramePanel(420, AHeight);
  AColumn = new QVBoxLayout(panel);
  AColumn->setContentsMargins(8, 8, 8, 8);
  AColumn->setSpacing(6);
  return panel;
}

bool IsDelimiter(QChar C) { return C == u'/' || C == u'\\'; }

}  // namespace

// Swaps the program data folder at the start of a path for the macro, so the stored path does not
// depend on where that folder is. With the folder "C:\Data\", the path "c:\data\q\a.txt" becomes
// the macro followed by "\q\a.txt"; a path elsewhere comes back unchanged.
QString LayerQueryRootMacroPath(const QString& APath, const QString& AProgramDataFolder) {
  // Trailing separators are cut off so that the character after the matched part of the path is
  // the separator itself, which the check further down looks for.
  QString folder = AProgramDataFolder;
  while (!folder.isEmpty() && IsDelimiter(folder.back())) folder.chop(1);
  // An empty folder would match the start of any path, so "/x" would wrongly get the macro in
  // front.
  if (folder.isEmpty()) return APath;
  if (!APath.startsWith(folder, Qt::CaseInsensitive)) return APath;
  // Must come before the next check, which reads the character just behind the folder name; here
  // the path ends there.
  if (APath.size() == folder.size()) return kRootMacroText;
  if (!IsDelimiter(APath.at(folder.size()))) return APath;  // another folder that begins alike
  return kRootMacroText + APath.mid(folder.size());
}

// --- the operation ---------------------------------------------------------------------------

TGFRM_LogLayerQueryOperation::TGFRM_LogLayerQueryOperation(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  QVBoxLayout* column = nullptr;
  FramePanel = ColumnPanel(this, column, 230);
  LBFiles = LayerQueryLabel(FramePanel, QStringLiteral("LBFiles"), ResStrColon(QX_LayerQueries));
  CBFiles = new TQuarloCBDropDown(FramePanel);
  CBFiles->setObjectName(QStringLiteral("CBFiles"));
  LBChoose = LayerQueryLabel(FramePanel, QStringLiteral("LBChoose"), ResStrColon(QX_ExecutionOptions));
  auto* group = new QButtonGroup(this);
  RBClass = Option(FramePanel, group, QStringLiteral("RBClass"), ResStr(QX_Classification));
  RBGen = Option(FramePanel, group, QStringLiteral("RBGen"), ResStr(QX_Generalisation));
  RBProf = Option(FramePanel, group, QStringLiteral("RBProf"), ResStr(QX_ProfileType));
  RBGeothermic = Option(FramePanel, group, QStringLiteral("RBGeothermic"), ResStr(QX_Geothermal));
  CBOps = new TQuarloCBDropDown(FramePanel);
  CBOps->setObjectName(QStringLiteral("CBOps"));
  for (QWidget* w : std::initializer_list<QWidget*>{LBFiles, CBFiles, LBChoose, RBClass, RBGen, RBProf, RBGeothermic, CBOps})
    column->addWidget(w);
  column->addStretch(1);
  // Both signals come only from the user, by picking or typing, so filling the box from code does
  // not start FileChange. The second one needs an editable box, because lineEdit() is null
  // otherwise.
  QuarloConnect(CBFiles, &QComboBox::activated, this, [this] { FileChange(); });
  QuarloConnect(CBFiles->lineEdit(), &QLineEdit::textEdited, this, [this] { FileChange(); });
  for (TQuarloRadioButton* rb : {RBClass, RBGen, RBProf, RBGeothermic})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      TGClass_LogLayerQueryOperation* o = Operation();
      if (InSetup() || !o) return;
      // The type is stored before ResetOperation, which lists the operations by the object's type
      // and not by the radio buttons.
      o->SetOperationType(RBClass->isChecked() ? dloglct_classification
                          : RBGen->isChecked() ? dloglct_generalisation
                          : RBProf->isChecked() ? dloglct_profiletype
                                                : dloglct_geothermic);
      o->TreeViewUI_RefreshChildNodes(false);
      ResetOperation();
    });
  auto operationChosen = [this] {
    TGClass_LogLayerQueryOperation* o = Operation();
    if (InSetup() || !o) return;
    // The number in the last brackets is the id: "Sand [12]" stores 12. The parameters are
    // prepared after that, when the object already has the new id.
    o->SetOperationID(qint16(ExtractLastBracketedInt(CBOps->currentText(), u'[', u']')));
    o->PrepareOperationParams();
    PropertyChange(LogLayerQueryChangeMsg);
  };
  QuarloConnect(CBOps, &QComboBox::activated, this, operationChosen);
  QuarloConnect(CBOps->lineEdit(), &QLineEdit::textEdited, this, operationChosen);
  // The four radio buttons share one number because together they show a single value.
  for (QWidget* rb : std::initializer_list<QWidget*>{RBClass, RBGen, RBProf, RBGeothermic}) CompareMarks.Add(rb, 1);
  CompareMarks.Add(CBFiles, 2);
  CompareMarks.Add(CBOps, 3);
}

TGClass_LogLayerQueryOperation* TGFRM_LogLayerQueryOperation::Operation() const {
  return QuarloDynCast<TGClass_LogLayerQueryOperation>(FPropQuarlo);
}

void TGFRM_LogLayerQueryOperation::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CompareMarks.Mark(*this, FPropQuarlo);
  const TFrameSetup setup(FInSetup);
  TGClass_LogLayerQueryOperation* o = Operation();
  if (!o) return;
  CBFiles->clear();
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  int index = -1;
  if (registry) {
    TStringList lines;
    // An error while listing does not stop the setup; the stored file can still be shown below.
    try {
      registry->GetLayerQueriesList(lines);
    } catch (const EQuarloError&) {
      // the list keeps what it received
    }
    for (int i = 0; i < lines.Count(); ++i) CBFiles->addItem(lines[i]);
    const QString stored = o->GetOperationFileName();
    // Looks for the stored file by name, ignoring letter case, and stops at the first match. Its
    // position in FileNames is the number that the box entries carry in brackets.
    for (int i = 0; i < registry->FileNames.Count() && index < 0 && !stored.isEmpty(); ++i)
      if (registry->FileNames[i].compare(stored, Qt::CaseInsensitive) == 0) index = i;
    if (index >= 0) {
      // The entry is found by its bracketed number, not by its position, so the lines need not be
      // in the order of FileNames: index 2 selects the line marked [2].
      TStringList shown;
      for (int i = 0; i < CBFiles->count(); ++i) shown.Add(CBFiles->itemText(i));
      CBFiles->setCurrentIndex(IndexOfBracketedInt(shown, index));
    } else if (!stored.isEmpty()) {
      // A stored file that the registry does not know is put on top as plain text, so the user
      // still sees what the object refers to.
      CBFiles->insertItem(0, stored);
      CBFiles->setCurrentIndex(0);
    } else {
      CBFiles->setCurrentIndex(-1);
      CBFiles->setEditText(QString());
    }
  } else if (!o->GetOperationFileName().isEmpty()) {
    // Without a registry there is nothing to choose from, but the stored name is still shown.
    CBFiles->addItem(o->GetOperationFileName());
    CBFiles->setCurrentIndex(0);
  }
  // Any type other than the three tested here selects classification.
  const int type = o->OperationType();
  (type == dloglct_generalisation ? RBGen
   : type == dloglct_profiletype  ? RBProf
   : type == dloglct_geothermic   ? RBGeothermic
                                  : RBClass)
      ->setChecked(true);
  // Reads the text of CBFiles, so the file has to be selected first. The stored operation can be
  // selected only once its list exists.
  FillOperations();
  TStringList ops;
  for (int i = 0; i < CBOps->count(); ++i) ops.Add(CBOps->itemText(i));
  CBOps->setCurrentIndex(IndexOfBracketedInt(ops, o->OperationID()));
}

// Lists the operations of the selected file for the object's current type. The box stays empty
// when there is no object, registry or file; if loading fails, the user also sees the error
// message.
void TGFRM_LogLayerQueryOperation::FillOperations() {
  CBOps->clear();
  CBOps->setEditText(QString());
  TGClass_LogLayerQueryOperation* o = Operation();
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  if (!o || !registry) return;
  const QString file = registry->GetIndexFileName(CBFiles->currentText());
  if (file.isEmpty()) return;
  TStringList lines;
  try {
    TGClass_SVQ_LayerQuery* query = registry->LoadLayerQuery(file, true);
    if (query) query->GetOperations(LayerQueryEngineOperation(o->OperationType()), lines, qlcb_all);
  } catch (const EQuarloError& e) {
    ShowMessageText(e.Message(), ResStr(QX_Error), mtError);
    return;
  }
  for (int i = 0; i < lines.Count(); ++i) CBOps->addItem(lines[i]);
  // Takes back Qt's automatic selection of the first item, so that no operation looks chosen
  // before the caller selects one.
  CBOps->setCurrentIndex(-1);
}

// An operation id only has meaning for one file and type, so it goes back to 0 whenever either
// changes. The refill runs under the guard, and a single change message follows when everything is
// consistent.
void TGFRM_LogLayerQueryOperation::ResetOperation() {
  TGClass_LogLayerQueryOperation* o = Operation();
  if (!o) return;
  o->SetOperationID(0);
  {
    const TFrameSetup setup(FInSetup);
    FillOperations();
  }
  PropertyChange(LogLayerQueryChangeMsg);
}

void TGFRM_LogLayerQueryOperation::FileChange() {
  TGClass_LogLayerQueryOperation* o = Operation();
  if (InSetup() || !o) return;
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  const QString path = registry ? registry->GetIndexFileName(CBFiles->currentText()) : QString();
  // The configured data folder is used first; the general one steps in when there is no
  // configuration or it names no folder.
  QString folder = QuarloConfig() ? QuarloConfig()->ConfigSystem()->GetProgramDataFolder() : QString();
  if (folder.isEmpty()) folder = ProgramDataFolder();
  // The path is stored with the macro before ResetOperation refills the operations and posts the
  // change.
  o->SetOperationFile(LayerQueryRootMacroPath(path, folder));
  ResetOperation();
}

void TGFRM_LogLayerQueryOperation::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample state is set only when help mode is switched on.
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBClass->setChecked(true);
}

// --- the single query --------------------------------------------------------------------------

TGFRM_LogLayerSingleQuery::TGFRM_LogLayerSingleQuery(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  QVBoxLayout* column = nullptr;
  FramePanel = ColumnPanel(this, column, 200);
  LBFields = LayerQueryLabel(FramePanel, QStringLiteral("LBFields"), ResStrColon(QX_DataFields));
  CBFields = new TQuarloCBDropDown(FramePanel);
  CBFields->setObjectName(QStringLiteral("CBFields"));
  LBCodes = LayerQueryLabel(FramePanel, QStringLiteral("LBCodes"), ResStrColon(QX_Code));
  EDCodes = new TQuarloButtonEdit(FramePanel);
  EDCodes->setObjectName(QStringLiteral("EDCodes"));
  EDCodes->SetButtonGlyph(btglyph_Dictionar);
  Bt_DictWild = LayerQueryImageButton(FramePanel, QStringLiteral("Bt_DictWild"), kWildImage, ResStr(QX_ResultList));
  LBSign = LayerQueryLabel(FramePanel, QStringLiteral("LBSign"), ResStr(QX_FillPattern) + u'\n' + ResStr(QX_SignatureNode));
  LBSign->setWordWrap(true);
  column->addWidget(LBFields);
  column->addWidget(CBFields);
  column->addWidget(LBCodes);
  auto* row = new QHBoxLayout;
  row->addWidget(EDCodes, 1);
  row->addWidget(Bt_DictWild);
  column->addLayout(row);
  column->addWidget(LBSign);
  column->addStretch(1);
  // Keeps the bracketed key: "Colour [S.COL]" stores "S.COL".
  auto fieldChosen = [this] {
    TGClass_LogLayerSingleQuery* q = Query();
    if (InSetup() || !q) return;
    q->SetQueryField(ExtractLastBracketed(CBFields->currentText(), u'[', u']'));
    PropertyChange(LogLayerQueryChangeMsg);
  };
  QuarloConnect(CBFields, &QComboBox::activated, this, fieldChosen);
  QuarloConnect(CBFields->lineEdit(), &QLineEdit::textEdited, this, fieldChosen);
  // Listens to textChanged and not textEdited, so codes put into the field by code are stored as
  // well. For the same reason SetupEdits may fill the field only under the guard.
  QuarloConnect(EDCodes, &QLineEdit::textChanged, this, [this] {
    TGClass_LogLayerSingleQuery* q = Query();
    if (InSetup() || !q) return;
    // Only blanks at the end are dropped; those at the start stay part of the definition.
    q->SetQueryDefinition(TrimRight(EDCodes->text()));
    PropertyChange(LogLayerQueryChangeMsg);
  });
  EDCodes->OnButtonClick = [this](QWidget*) { DictionaryClick(); };
  QuarloConnect(Bt_DictWild, &QToolButton::clicked, this, [this] { DictWildClick(); });
  CompareMarks.Add(CBFields, 1);
  CompareMarks.Add(EDCodes, 2);
}

TGClass_LogLayerSingleQuery* TGFRM_LogLayerSingleQuery::Query() const {
  return QuarloDynCast<TGClass_LogLayerSingleQuery>(FPropQuarlo);
}

// Also finds the loaded object behind the graphic element that contains the query; the field list
// and the dictionaries come from it.
void TGFRM_LogLayerSingleQuery::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Cleared first, so that a query without a graphic element or loaded object does not keep the
  // object of the previous one.
  CurrentObject = nullptr;
  if (TG_Quarlo* element = AProperty ? AProperty->GetParentGraphicElementar() : nullptr)
    if (auto* graphic = dynamic_cast<TGClass_GraphicElementar*>(element))
      CurrentObject = QuarloDynCast<TGClass_LoadedQuarloObject>(graphic->DATA_GetObject());
}

void TGFRM_LogLayerSingleQuery::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CompareMarks.Mark(*this, FPropQuarlo);
  const TFrameSetup setup(FInSetup);
  TGClass_LogLayerSingleQuery* q = Query();
  if (!q) return;
  CBFields->clear();
  QStringList fields;
  // Without a loaded object or its definitions the list stays empty, and only the stored field can
  // be shown.
  if (CurrentObject)
    if (const TGClass_ObjectTypeDefinitions* defs = CurrentObject->QuarloObjectDefinitions())
      defs->GetLayerQueryFields(fields);
  CBFields->addItems(fields);
  TStringList lines;
  for (const QString& f : fields) lines.Add(f);
  // Three cases follow: a listed field is selected, a stored field missing from the list is added
  // on top, and an empty one leaves the box blank.
  const int index = IndexOfBracketedText(lines, q->QueryField());
  if (index >= 0) {
    CBFields->setCurrentIndex(index);
  } else if (!q->QueryField().isEmpty()) {
    CBFields->insertItem(0, q->QueryField());
    CBFields->setCurrentIndex(0);
  } else {
    CBFields->setCurrentIndex(-1);
    CBFields->setEditText(QString());
  }
  EDCodes->setText(q->QueryDefinition());
}

// Finds the dictionary of the field now shown in the box, through the layer table of the loaded
// object. It returns null as soon as one step finds nothing, and then both buttons do nothing.
TGClass_Dictionary* TGFRM_LogLayerSingleQuery::FieldDictionary() const {
  if (!CurrentObject) return nullptr;
  const QString bracketed = ExtractLastBracketed(CBFields->currentText(), u'[', u']');
  // The key has the form table.field, and only the part after the first dot names the column:
  // "S.COL" gives "COL". A key without a dot gives no field and so no dictionary.
  const qsizetype dot = bracketed.indexOf(u'.');
  const QString field = dot < 0 ? QString() : bracketed.mid(dot + 1);
  if (field.isEmpty()) return nullptr;
  const TGClass_QuarloObject* object = CurrentObject->LoadedObject;
  const TGClass_TableStructure* structure = object ? object->TABLES_FindDataStructure(kLayerTableType, false) : nullptr;
  if (!structure) return nullptr;
  const int fieldIndex = structure->FieldDefs()->FindFieldIndex(field);
  return fieldIndex < 0 ? nullptr : structure->GetFieldDictionary(fieldIndex);
}

void TGFRM_LogLayerSingleQuery::DictionaryClick() {
  if (InSetup()) return;
  // The search works on the edit itself, so any text it enters reaches the object through the
  // textChanged handler.
  if (TGClass_Dictionary* dic = FieldDictionary()) LayerQueryCodeSearch(dic, *EDCodes);
}

void TGFRM_LogLayerSingleQuery::DictWildClick() {
  if (InSetup()) return;
  // The dialog gets the codes as text, and nothing is taken back from it here, so the query stays
  // as it is.
  if (TGClass_Dictionary* dic = FieldDictionary()) ExecuteQueryCodeDialog(*dic, EDCodes->text());
}

// --- the geothermal options ----------------------------------------------------------------------

TGFRM_LogLayerQueryGeothermic::TGFRM_LogLayerQueryGeothermic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  QVBoxLayout* column = nullptr;
  FramePanel = ColumnPanel(this, column, 290);
  // Puts the three display choices in one group, although other controls stand between them in the
  // column.
  auto* display = new QButtonGroup(this);
  RB_Layers = Option(FramePanel, display, QStringLiteral("RB_Layers"), ResStr(QX_SingleLayers));
  RB_Intervalls = Option(FramePanel, display, QStringLiteral("RB_Intervalls"), ResStr(QX_CombineIntervals));
  LBI = LayerQueryLabel(FramePanel, QStringLiteral("LBI"), ResStr(QX_IntervalCaption));
  LBI->setWordWrap(true);
  EDI = new TQuarloButtonEdit(FramePanel);
  EDI->setObjectName(QStringLiteral("EDI"));
  EDI->SetButtonGlyph(btglyph_3Dots);
  RB_Single = Option(FramePanel, display, QStringLiteral("RB_Single"), ResStr(QX_EntireProfile));
  LBT = LayerQueryLabel(FramePanel, QStringLiteral("LBT"), ResStrColon(QX_ToDepth));
  EDMaxDepth = new TQuarloSpinEdit(FramePanel);
  EDMaxDepth->setObjectName(QStringLiteral("EDMaxDepth"));
  // The depth is a number with two decimals from 0 to 100000, and the arrows move it by 10.
  EDMaxDepth->SetSpinValueType(vtFloat);
  EDMaxDepth->SetFloatDecimals(2);
  EDMaxDepth->SetIncrement(10);
  EDMaxDepth->SetMinValue(0);
  EDMaxDepth->SetMaxValue(100000);
  EDMaxDepth->setFixedWidth(110);
  PNText = new TQuarloPanel(FramePanel);
  PNText->setObjectName(QStringLiteral("PNText"));
  auto* textRow = new QHBoxLayout(PNText);
  textRow->setContentsMargins(0, 6, 0, 0);
  LBB = LayerQueryLabel(PNText, QStringLiteral("LBB"), ResStrColon(QX_Text));
  // A group of its own, so that choosing the text does not clear the display choice.
  auto* text = new QButtonGroup(this);
  RBSpec = Option(PNText, text, QStringLiteral("RBSpec"), ResStr(QX_SpecificHeat));
  RBSum = Option(PNText, text, QStringLiteral("RBSum"), ResStr(QX_CumulatedHeat));
  textRow->addWidget(LBB);
  auto* textOptions = new QVBoxLayout;
  textOptions->addWidget(RBSpec);
  textOptions->addWidget(RBSum);
  textRow->addLayout(textOptions, 1);
  // Puts a control 20 pixels to the right, beneath the radio button it belongs to.
  auto indented = [column](QWidget* AWidget) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(AWidget, 1);
    column->addLayout(row);
  };
  column->addWidget(RB_Layers);
  column->addWidget(RB_Intervalls);
  indented(LBI);
  indented(EDI);
  column->addWidget(RB_Single);
  auto* depthRow = new QHBoxLayout;
  depthRow->addSpacing(20);
  depthRow->addWidget(LBT);
  depthRow->addWidget(EDMaxDepth);
  depthRow->addWidget(LayerQueryLabel(FramePanel, QStringLiteral("LBTUnit"), QStringLiteral("m")));
  depthRow->addStretch(1);
  column->addLayout(depthRow);
  column->addWidget(PNText);
  column->addStretch(1);

  for (TQuarloRadioButton* rb : {RB_Layers, RB_Intervalls, RB_Single})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      TGClass_LogLayerQueryGeothermic* g = Options();
      if (InSetup() || !g) return;
      // The button that was clicked is already checked here, so if neither of the first two is, it
      // must be RB_Single.
      g->SetGeothermicDisplay(RB_Layers->isChecked()       ? lqgtd_Layers
                              : RB_Intervalls->isChecked() ? lqgtd_Intervalls
                                                           : lqgtd_SingleLog);
      UpdateEnabling();
      PropertyChange(LogLayerQueryChangeMsg);
    });
  for (TQuarloRadioButton* rb : {RBSpec, RBSum})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      TGClass_LogLayerQueryGeothermic* g = Options();
      if (InSetup() || !g) return;
      g->SetGeothermicText(RBSpec->isChecked() ? lqgtv_specific : lqgtv_sum);
      PropertyChange(LogLayerQueryChangeMsg);
    });
  // Also receives the result of IntervalDialog, which only sets the text. Blanks at both ends are
  // removed before storing.
  QuarloConnect(EDI, &QLineEdit::textChanged, this, [this] {
    TGClass_LogLayerQueryGeothermic* g = Options();
    if (InSetup() || !g) return;
    g->SetIntervalls(EDI->text().trimmed());
    PropertyChange(LogLayerQueryChangeMsg);
  });
  QuarloConnect(EDMaxDepth, &TQuarloSpinEdit::UserChanged, this, [this] {
    TGClass_LogLayerQueryGeothermic* g = Options();
    if (InSetup() || !g) return;
    // A value that is not a finite number is stored as depth 0, so neither NaN nor infinity
    // reaches the object.
    const double value = EDMaxDepth->CheckedValue();
    g->SetEndDepth(std::isfinite(value) ? value : 0.0);
    PropertyChange(LogLayerQueryChangeMsg);
  });
  EDI->OnButtonClick = [this](QWidget*) { IntervalDialog(); };
  // Lets eventFilter see when the user enters the interval field, which opens the dialog just as
  // its button does.
  EDI->installEventFilter(this);
  for (QWidget* rb : std::initializer_list<QWidget*>{RB_Layers, RB_Intervalls, RB_Single}) CompareMarks.Add(rb, 1);
  CompareMarks.Add(EDI, 2);
  CompareMarks.Add(EDMaxDepth, 3);
  for (QWidget* rb : std::initializer_list<QWidget*>{RBSpec, RBSum}) CompareMarks.Add(rb, 4);
}

TGClass_LogLayerQueryGeothermic* TGFRM_LogLayerQueryGeothermic::Options() const {
  return QuarloDynCast<TGClass_LogLayerQueryGeothermic>(FPropQuarlo);
}

bool TGFRM_LogLayerQueryGeothermic::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // The dialog is passed to AfterEvent and not opened inside the filter, and the focus event still
  // goes on to the base class.
  if (AWatched == EDI && UserFocusIn(AEvent)) AfterEvent(this, [this] { IntervalDialog(); });
  return TQ3PropertyFrame::eventFilter(AWatched, AEvent);
}

void TGFRM_LogLayerQueryGeothermic::IntervalDialog() {
  TGClass_LogLayerQueryGeothermic* g = Options();
  // The button and the focus both lead here, so FInDialog keeps a second dialog from opening while
  // one is up.
  if (InSetup() || !g || FInDialog) return;
  FInDialog = true;
  QString value = g->Intervalls();
  const bool ok = ExecuteStringDialog(value, ResStr(QX_CombineIntervals), true, EDI->mapToGlobal(QPoint(0, 0)), 0);
  FInDialog = false;
  // If the text differs, the textChanged handler stores it and posts the change. The same text
  // emits nothing, so confirming without an edit leaves the object alone.
  if (ok) EDI->setText(value);
}

void TGFRM_LogLayerQueryGeothermic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CompareMarks.Mark(*this, FPropQuarlo);
  const TFrameSetup setup(FInSetup);
  TGClass_LogLayerQueryGeothermic* g = Options();
  if (!g) return;
  const int display = g->GeothermicDisplay();
  (display == lqgtd_Intervalls ? RB_Intervalls : (display == lqgtd_SingleLog ? RB_Single : RB_Layers))->setChecked(true);
  EDI->setText(g->Intervalls());
  EDMaxDepth->SetValue(g->EndDepth());
  (g->GeothermicText() == lqgtv_sum ? RBSum : RBSpec)->setChecked(true);
  // Comes last because it reads the radio buttons set above.
  UpdateEnabling();
}

// The interval list can be used only when layers are combined, and the depth only for the entire
// profile; with single layers both are off. Just the enabling changes, so values entered earlier
// stay in their fields.
void TGFRM_LogLayerQueryGeothermic::UpdateEnabling() {
  const bool intervals = RB_Intervalls->isChecked();
  const bool single = RB_Single->isChecked();
  LBI->setEnabled(intervals);
  EDI->setEnabled(intervals);
  LBT->setEnabled(single);
  EDMaxDepth->setEnabled(single);
}

void TGFRM_LogLayerQueryGeothermic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RB_Layers->setChecked(true);
  // Shows the form of an interval list, depths separated by commas; the guard keeps this sample
  // out of the object.
  EDI->setText(QStringLiteral("40,50,60,70,80,90,100,130"));
  RBSpec->setChecked(true);
  UpdateEnabling();
}
