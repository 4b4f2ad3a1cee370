/*
 * Edits the options of an XML export and then follows the run in the same frame. SetupEdits loads
 * the stored options, fills the settings panel and hangs handlers into the method's events; later
 * edits go straight into the method's ExportOptions. When a run begins, StartExport stores the
 * options and swaps the settings for the process view, where each object gets a row with its size,
 * image and error lines. FinishExport writes the totals, and EndRunFeedback gives back the wait
 * cursor and the claim on the progress window. The method outlives the frame, so the destructor
 * clears every handler.
 */
#include "gui/exchange/FRM_PublicationMethodExportXML.h"

#include "exchange/publication/TG_PublicationNode.h"
#include "gui/exchange/Dlg_XML_ConfigTester.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "exchange/publication/TG_XMLExport.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Title = 5716;
constexpr quint16 QX_TitleHint = 5717;
constexpr quint16 QX_TargetDirectory = 2552;
constexpr quint16 QX_XMLTemplate = 5718;
constexpr quint16 QX_ConfigureXML = 4883;
constexpr quint16 QX_OutputType = 2613;
constexpr quint16 QX_SingleFiles = 8401;
constexpr quint16 QX_ZipFile = 8290;
constexpr quint16 QX_Overwrite = 8299;
constexpr quint16 QX_TemplateDescription = 3491;
constexpr quint16 QX_WriteLog = 8439;
constexpr quint16 QX_ExportedObjects = 8294;
constexpr quint16 QX_DetailedInformation = 5757;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_Number = 7829;
constexpr quint16 QX_ObjectName = 4240;
constexpr quint16 QX_Size = 8533;
constexpr quint16 QX_Export = 2438;
constexpr quint16 QX_SavingFile = 8402;
constexpr quint16 QX_ObjectsDone = 8281;
constexpr quint16 QX_TemplateErrors = 8283;
// Holds a plain pointer to the error lines of a row; FRowData owns the list behind it.
constexpr int kRowDataRole = Qt::UserRole + 1;
constexpr int kRowImageRole = Qt::UserRole + 2;
const QString kSettingsKey = QStringLiteral("ChildWindows\\XMLExport");
const QString kSettingsValue = QStringLiteral("ExportOptions");

// One tester for all frames, created at the first use. While it is empty, the configuration button
// opens the built-in dialog.
TGFRM_PublicationMethodExportXML::TConfigTester& ConfigTester() {
  static TGFRM_PublicationMethodExportXML::TConfigTester tester;
  return tester;
}

QToolButton* CategoryHeader(QWidget* AParent, const QString& AName, const QString& AText, int Y) {
  auto* b = FrameControl<QToolButton>(AParent, AName, 8, Y, 404, 22);
  b->setText(AText);
  b->setCheckable(true);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setArrowType(Qt::DownArrow);
  return b;
}
}  // namespace

// An empty function brings the built-in dialog back.
void TGFRM_PublicationMethodExportXML::SetConfigTester(TConfigTester ATester) { ConfigTester() = std::move(ATester); }

// Runs the configuration dialog on the template with real data: the objects of the executed query,
// or the one object of the node. Without a node or an executed query it returns and shows nothing.
// The errors it throws are shown by the handler of Btn_OpenConfig.
void TGFRM_PublicationMethodExportXML::OpenConfigTester(TGClass_PublicationMethodExportXML& AMethod,
                                                        TGClass_XML_Document& ATemplate) {
  IQuarloPublicationNode* node = AMethod.QOMClass;
  if (!node) return;
  TDlg_XML_ConfigTester dialog(this);
  // Declared outside the branch because it owns the result object: the query has to live until the
  // modal dialog below has returned.
  TQuarloPtr<TGClass_GQQuery> single;
  if (AMethod.ExportMode == em_Query) {
    TGClass_GQQuery* query = node->ExecutedObjectQuery();
    if (!query) return;
    if (query->ObjectCount() == 0) {
      // The query's name, then on a line of its own that no object can be exported (31251).
      EQuarloError e = EQuarloError::CreateResFmt(8297, {query->QueryName()});
      e.SetMessage(e.Message() + u'\n' + ResStr(31251));
      throw e;
    }
    dialog.SetupEdits(&ATemplate, query, node->Database());
  } else {
    // The node's object as the one result object of a query of its own, under the name the
    // tree gives the node.
    QString shown = node->UserClassName();
    // A node without a class name is shown by its key: project "P1" and location 17 give "P1-17".
    if (shown.isEmpty()) shown = node->PRJ_ID() + u'-' + QString::number(node->LOC_ID());
    single = TGClass_GQQuery::CreateRoot();
    TGClass_GQResultObject* result =
        single->QueryResult()->Objects()->AddLocationObject(node->PRJ_ID(), node->LOC_ID(), shown);
    dialog.SetupEdits(&ATemplate, result, node->Database());
  }
  RunQuarloModal(dialog);
}

// Builds both views into one layout, where the hidden one takes no room. The controls are filled
// later by SetupEdits; until there is a method, the edit handlers return without doing anything.
TGFRM_PublicationMethodExportXML::TGFRM_PublicationMethodExportXML(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 470);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);

  // --- the settings
  Panel_Settings = new TQuarloPanel(FramePanel);
  Panel_Settings->setObjectName(QStringLiteral("Panel_Settings"));
  layout->addWidget(Panel_Settings);
  TopPanel = FrameControl<TQuarloPanel>(Panel_Settings, QStringLiteral("TopPanel"), 0, 0, 420, 56);
  TracingLabel = FrameLabel(TopPanel, QStringLiteral("TracingLabel"), ResStr(QX_Title), 8, 6);
  QFont bold = TracingLabel->font();
  bold.setBold(true);
  TracingLabel->setFont(bold);
  TracingLabel->adjustSize();
  TracingCaption = FrameLabel(TopPanel, QStringLiteral("TracingCaption"), ResStr(QX_TitleHint), 8, 24);
  TracingCaption->setWordWrap(true);
  TracingCaption->setFixedWidth(404);
  TracingCaption->adjustSize();
  LB_Destpath = FrameLabel(Panel_Settings, QStringLiteral("LB_Destpath"), ResStrColon(QX_TargetDirectory), 8, 62);
  Edit_Destpath = FrameControl<TQuarloButtonEdit>(Panel_Settings, QStringLiteral("Edit_Destpath"), 8, 80, 380, 22);
  Edit_Destpath->SetButtonGlyph(btglyph_3Dots);
  Edit_Destpath->Notify()->SetCheckMethod(scm_FolderName);
  LB_Template = FrameLabel(Panel_Settings, QStringLiteral("LB_Template"), ResStrColon(QX_XMLTemplate), 8, 108);
  CB_Docs = FrameControl<TQuarloCBDropDownList>(Panel_Settings, QStringLiteral("CB_Docs"), 8, 126, 372, 22);
  Btn_OpenConfig = FrameControl<TQuarloButton>(Panel_Settings, QStringLiteral("Btn_OpenConfig"), 386, 125, 26, 24);
  Btn_OpenConfig->setText(QStringLiteral("..."));
  Btn_OpenConfig->setToolTip(ResStrColon(QX_ConfigureXML));
  CategoryPanel2 = CategoryHeader(Panel_Settings, QStringLiteral("CategoryPanel2"), ResStr(QX_OutputType), 158);
  CategoryBody2 = FrameControl<TQuarloPanel>(Panel_Settings, QStringLiteral("CategoryBody2"), 8, 182, 404, 76);
  RB_ExportToFiles = FrameControl<TQuarloRadioButton>(CategoryBody2, QStringLiteral("RB_ExportToFiles"), 8, 4, 388, 20);
  RB_ExportToFiles->setText(ResStr(QX_SingleFiles));
  Check_Override = FrameControl<TQuarloCheckBox>(CategoryBody2, QStringLiteral("Check_Override"), 26, 28, 370, 20);
  Check_Override->setText(ResStr(QX_Overwrite));
  RB_ExportToZIP = FrameControl<TQuarloRadioButton>(CategoryBody2, QStringLiteral("RB_ExportToZIP"), 8, 52, 388, 20);
  RB_ExportToZIP->setText(ResStr(QX_ZipFile));
  CategoryPanel1 = CategoryHeader(Panel_Settings, QStringLiteral("CategoryPanel1"), ResStr(QX_TemplateDescription), 264);
  Memo1 = FrameControl<TQuarloMemo>(Panel_Settings, QStringLiteral("Memo1"), 8, 288, 404, 120);
  Memo1->setReadOnly(true);
  Panel_Footer = FrameControl<TQuarloPanel>(Panel_Settings, QStringLiteral("Panel_Footer"), 0, 436, 420, 30);
  Check_WriteLogFile = FrameControl<TQuarloCheckBox>(Panel_Footer, QStringLiteral("Check_WriteLogFile"), 8, 5, 404, 20);
  Check_WriteLogFile->setText(ResStr(QX_WriteLog));
  Panel_Settings->setMinimumHeight(470);
  CategoryPanel2->setChecked(true);  // the output type expanded, the description collapsed
  CategoryPanel1->setChecked(false);
  // The toggled signals are connected further down, so checking the two headers has not touched
  // their bodies yet. This call applies the state; with no header given it collapses nothing.
  CategoryFlip(nullptr);

  // --- the process view
  Panel_ProcessView = new TQuarloPanel(FramePanel);
  Panel_ProcessView->setObjectName(QStringLiteral("Panel_ProcessView"));
  layout->addWidget(Panel_ProcessView);
  auto* process = new QVBoxLayout(Panel_ProcessView);
  process->setContentsMargins(8, 8, 8, 0);
  LB_ExportedObjects = new TQuarloLabel(Panel_ProcessView);
  LB_ExportedObjects->setObjectName(QStringLiteral("LB_ExportedObjects"));
  LB_ExportedObjects->setText(ResStrColon(QX_ExportedObjects));
  process->addWidget(LB_ExportedObjects);
  Panel_InfoGrid = new TQuarloPanel(Panel_ProcessView);
  Panel_InfoGrid->setObjectName(QStringLiteral("Panel_InfoGrid"));
  process->addWidget(Panel_InfoGrid, 3);
  auto* grid = new QVBoxLayout(Panel_InfoGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  FInfoList = new TQuarloCxTreeList(Panel_InfoGrid);
  FInfoList->setObjectName(QStringLiteral("FInfoList"));
  FInfoList->setRootIsDecorated(false);
  FInfoList->SimpleView();
  FInfoList->AddColumn(QX_Number, 70);
  FInfoList->AddColumn(QX_ObjectName, 270);
  FInfoList->AddColumn(QX_Size, 90);
  FInfoList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The End key goes to this frame's eventFilter before the list sees it.
  FInfoList->installEventFilter(this);
  grid->addWidget(FInfoList);
  LB_ObjInfo = new TQuarloLabel(Panel_ProcessView);
  LB_ObjInfo->setObjectName(QStringLiteral("LB_ObjInfo"));
  LB_ObjInfo->setText(ResStrColon(QX_DetailedInformation));
  process->addWidget(LB_ObjInfo);
  Memo_ItemInfo = new TQuarloMemo(Panel_ProcessView);
  Memo_ItemInfo->setObjectName(QStringLiteral("Memo_ItemInfo"));
  Memo_ItemInfo->setReadOnly(true);
  process->addWidget(Memo_ItemInfo, 1);
  BottomPanel = new TQuarloPanel(Panel_ProcessView);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setFixedHeight(34);
  process->addWidget(BottomPanel);
  Button_Stop = FrameControl<TQuarloButton>(BottomPanel, QStringLiteral("Button_Stop"), 316, 4, 88, 26);
  Button_Stop->setText(ResStr(QX_Cancel));
  // Enabled only between the start and the end of a run.
  Button_Stop->setEnabled(false);
  ProgressBar = new QProgressBar(Panel_ProcessView);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->hide();
  process->addWidget(ProgressBar);
  StatusBar = new QStatusBar(Panel_ProcessView);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  const int widths[3] = {150, 170, 50};
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = new QLabel(StatusBar);
    StatusPanels[i]->setMinimumWidth(widths[i]);
    // Only the last panel stretches and takes the remaining width.
    StatusBar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  process->addWidget(StatusBar);
  Panel_ProcessView->hide();

  // --- the change handlers
  QuarloConnect(CB_Docs, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
    // Filling the combo box also emits this signal: the first item added becomes the current one.
    // Without the test for the set-up, that name would replace the stored template before it is
    // looked up.
    if (InSetup() || !Method()) return;
    try {
      // The options get the name before the change is announced, so whoever reacts to it finds the
      // new template.
      Method()->ExportOptions()->SetTemplateName(AText);
      PropertyChange(kXMLExportOptionsChange);
      ShowTemplateDescription();
      UpdateOverwriteEnabled();
    } catch (const std::exception& e) {
      // An error of an edit handler is the user's to see (it cannot leave through the event loop).
      ShowMessageText(ExceptionMessage(e) + QStringLiteral("\n") + ResStrFmt(QX_TemplateErrors, {AText}), QString(), mtError);
    }
  });
  // Catches typing as well as a folder chosen with the button, since the button only sets the
  // text. A cancelled folder dialog leaves the text, and with it the option, as it was.
  QuarloConnect(Edit_Destpath, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Method()) return;
    Method()->ExportOptions()->SetExportFolder(Edit_Destpath->text());
    PropertyChange(kXMLExportOptionsChange);
  });
  Edit_Destpath->OnButtonClick = [this](QWidget*) {
    QString folder = Edit_Destpath->text();
    if (SelectFolderDialog(ResStrColon(QX_TargetDirectory), folder, QString(), 1)) Edit_Destpath->setText(folder);
  };
  // Shared by both radio buttons. It hangs on clicked, which setChecked does not emit, so the
  // set-up cannot trigger it.
  auto output = [this] {
    if (InSetup() || !Method()) return;
    if (RB_ExportToFiles->isChecked()) Method()->ExportOptions()->SetExportTarget(xmlET_File);
    else if (RB_ExportToZIP->isChecked()) Method()->ExportOptions()->SetExportTarget(xmlET_ZipFile);
    UpdateOverwriteEnabled();
  };
  QuarloConnect(RB_ExportToFiles, &QRadioButton::clicked, this, output);
  QuarloConnect(RB_ExportToZIP, &QRadioButton::clicked, this, output);
  QuarloConnect(Check_Override, &QCheckBox::clicked, this, [this](bool AChecked) {
    if (InSetup() || !Method()) return;
    Method()->ExportOptions()->XML_ExportTargetOptions()->XML_ExportOptionsFile()->SetOverrideExisting(AChecked);
  });
  QuarloConnect(Check_WriteLogFile, &QCheckBox::clicked, this, [this](bool AChecked) {
    if (InSetup() || !Method()) return;
    Method()->ExportOptions()->XML_ExportLogOptions()->SetWriteLog(AChecked);
  });
  QuarloConnect(CategoryPanel1, &QToolButton::toggled, this, [this] { CategoryFlip(CategoryPanel1); });
  QuarloConnect(CategoryPanel2, &QToolButton::toggled, this, [this] { CategoryFlip(CategoryPanel2); });
  QuarloConnect(Button_Stop, &QPushButton::clicked, this, [this] { Button_StopClick(); });
  QuarloConnect(Btn_OpenConfig, &QPushButton::clicked, this, [this] {
    TGClass_PublicationMethodExportXML* m = Method();
    TGClass_XML_Document* t = m ? m->CurrentTemplate() : nullptr;
    if (!t) return;
    // A copy of the state before the dialog, to find out afterwards whether the template was
    // changed.
    TQuarloPtr<TG_Quarlo> before = t->CreateCopy();
    try {
      if (ConfigTester()) ConfigTester()(*m, *t);
      else OpenConfigTester(*m, *t);
    } catch (const std::exception& e) {
      ShowMessageText(ExceptionMessage(e), QString(), mtError);
    }
    // Reached after an error as well, so changes made before it are still saved. An unchanged
    // template leaves the stored collection alone.
    if (!t->Compare_ClassIdenticalWith(before.get())) m->SaveTemplateCollection();
  });
  QuarloConnect(FInfoList, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Cleared first, so a row without error lines leaves an empty memo and not the text of the row
    // before.
    Memo_ItemInfo->clear();
    // A row chosen by the user stops the scrolling, so that new rows do not pull the list away
    // from it. The End key also changes the row but must not count as such a choice.
    if (!FInEndKey) FDoAutoScroll = false;
    QTreeWidgetItem* row = FInfoList->currentItem();
    auto* lines = row ? static_cast<QStringList*>(row->data(0, kRowDataRole).value<void*>()) : nullptr;
    if (lines) Memo_ItemInfo->setPlainText(lines->join(u'\n'));
  });
}

TGFRM_PublicationMethodExportXML::~TGFRM_PublicationMethodExportXML() {
  if (TGClass_PublicationMethodExportXML* m = Method()) {
    // The method outlives the frame: it must not call into it any more.
    m->OnBeforeExecute = nullptr;
    m->OnAfterExecute = nullptr;
    m->OnExportProgressBegin = nullptr;
    m->OnExportProgress = nullptr;
    m->OnExportProgressEnd = nullptr;
    m->OnCanNotWriteFile = nullptr;
    m->OnSingleItemStart = nullptr;
    m->OnProgressTextMessage = nullptr;
    m->OnSingleItemFinish = nullptr;
    m->OnProgressEventErrorDoc = nullptr;
  }
  // Gives back the wait cursor and the progress window when the frame goes before the run has
  // ended.
  EndRunFeedback();
  // The rows hold only plain pointers and do not free these lists.
  qDeleteAll(FRowData);
}

TGClass_PublicationMethodExportXML* TGFRM_PublicationMethodExportXML::Method() const {
  return QuarloDynCast<TGClass_PublicationMethodExportXML>(FPropQuarlo);
}

bool TGFRM_PublicationMethodExportXML::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FInfoList && AEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_End) {
    // End goes to the last row and lets new rows scroll into view again (the move to the
    // last row is no user choice of a row).
    FInEndKey = true;
    // Changes the selection and so runs the selection handler at once, inside this call. FInEndKey
    // must therefore be set before it and reset only after it.
    if (int n = FInfoList->topLevelItemCount()) FInfoList->setCurrentItem(FInfoList->topLevelItem(n - 1));
    FInfoList->scrollToBottom();
    FInEndKey = false;
    FDoAutoScroll = true;
    // The key is used up here; the list's own handling of End does not follow.
    return true;
  }
  return TQ3PropertyFrame::eventFilter(AWatched, AEvent);
}

void TGFRM_PublicationMethodExportXML::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Must stand before the controls are filled: the handlers of the text signals return while it is
  // in force, so loading does not write half-filled values back into the options.
  const TFrameSetup setup(FInSetup);
  TGClass_PublicationMethodExportXML* m = Method();
  if (!m) return;
  // Never refuses a run. The view is switched before the method starts to report objects.
  m->OnBeforeExecute = [this](TGClass_PublicationMethod*, bool& ACanExecute) {
    ACanExecute = true;
    Button_Stop->setEnabled(true);
    StartExport();
  };
  m->OnAfterExecute = [this](TGClass_PublicationMethod*) {
    FinishExport();
    Button_Stop->setEnabled(false);
  };
  m->OnExportProgressBegin = [this](int AMaxCount) {
    ProgressBar->setRange(0, AMaxCount);
    ProgressBar->setValue(0);
    ProgressBar->show();
    // Begins the wait cursor only if none is held, because EndRunFeedback ends exactly one.
    if (!FWaitCursor) BeginWaitCursor();
    FWaitCursor = true;
    FBarHandle.clear();
    ActionWindowToken(true, FBarHandle);
  };
  m->OnExportProgress = [this](int ADoneCount, int, const QString& AText) {
    StatusPanels[1]->setText(AText);
    ProgressBar->setValue(ADoneCount);
  };
  m->OnExportProgressEnd = [this](TGClass_PublicationMethod*) { EndRunFeedback(); };
  m->OnCanNotWriteFile = [this](const QString& AName) {
    AddRow(93, AName, QStringLiteral("0"));
    QCoreApplication::processEvents();
  };
  // The size column says that the object is in work until OnSingleItemFinish puts the number
  // there.
  m->OnSingleItemStart = [this](const QString& AName) {
    QTreeWidgetItem* row = AddRow(374, AName, ResStr(QX_Export) + QStringLiteral("..."));
    if (FDoAutoScroll) FInfoList->scrollToItem(row);
    // Lets the new row be painted and a click on Button_Stop arrive while the export is running.
    QCoreApplication::processEvents();
  };
  m->OnProgressTextMessage = [this](int APanel, const QString& AText) {
    // There are three status panels; a text for any other number is dropped.
    if (APanel >= 0 && APanel < 3) StatusPanels[APanel]->setText(AText);
  };
  // ARow counts from 0 while the first column counts from 1, so ARow 4 is the row numbered 5. An
  // index without a row is ignored.
  m->OnSingleItemFinish = [this](int ARow, int ASize, int AImage) {
    if (QTreeWidgetItem* row = FInfoList->topLevelItem(ARow)) {
      row->setText(2, QString::number(ASize));
      SetRowImage(row, AImage);
    }
  };
  m->OnProgressEventErrorDoc = [this](int ARow, QStringList* AErrors) {
    // The handler takes over the list at once. It passes to FRowData only if the row exists;
    // otherwise it is freed on leaving.
    std::unique_ptr<QStringList> owned(AErrors);
    if (FInfoList->topLevelItemCount() > 0) SetRowImage(FInfoList->topLevelItem(FInfoList->topLevelItemCount() - 1), 420);
    if (QTreeWidgetItem* row = FInfoList->topLevelItem(ARow)) {
      FRowData << owned.release();
      row->setData(0, kRowDataRole, QVariant::fromValue<void*>(FRowData.last()));
    }
  };

  TGClass_XML_ExportOptions* options = m->ExportOptions();
  // Has to come before the controls are filled, which all read from these options.
  options->LoadQuarloClassFromStreamRegistry(kSettingsKey, QString(), kSettingsValue);
  Edit_Destpath->setText(options->ExportFolder());
  CB_Docs->clear();
  int selected = -1;
  if (TGClass_XML_TemplateConfig* coll = m->TemplateColl())
    for (TG_Object* o : coll->XML_Documents()->Items())
      if (auto* d = QuarloDynCast<TGClass_XML_Document>(o)) {
        // Upper and lower case do not matter, and of several equal names the first wins. The count
        // before the item is added is the index it will get: with 2 items in the box, the match
        // becomes index 2.
        if (selected < 0 && d->DisplayName().compare(options->TemplateName(), Qt::CaseInsensitive) == 0)
          selected = CB_Docs->count();
        CB_Docs->addItem(d->DisplayName());
      }
  // Always set, because adding items has made the first one current. If no template has the stored
  // name, -1 leaves the box without a choice.
  CB_Docs->setCurrentIndex(selected);
  // The change handler was silent during the set-up, so the description is fetched here by hand,
  // and the state of the overwrite box below.
  ShowTemplateDescription();
  RB_ExportToFiles->setChecked(options->ExportTarget() == xmlET_File);
  RB_ExportToZIP->setChecked(options->ExportTarget() == xmlET_ZipFile);
  Check_WriteLogFile->setChecked(options->WriteLog());
  Check_Override->setChecked(options->OverrideExisting());
  UpdateOverwriteEnabled();
}

void TGFRM_PublicationMethodExportXML::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Keeps the sample path out of the method's options: the handler of textChanged returns while
  // this is in force.
  const TFrameSetup setup(FInSetup);
  Edit_Destpath->setText(QStringLiteral("C:\\Program Files\\Quarlo\\Export"));
  CB_Docs->SetQuarloHelpText(QStringLiteral("SEP3 --> BoreholeML v2.0"));
}

// Takes the first template with exactly the shown name. If none matches, the memo keeps its text.
void TGFRM_PublicationMethodExportXML::ShowTemplateDescription() {
  TGClass_PublicationMethodExportXML* m = Method();
  TGClass_XML_TemplateConfig* coll = m ? m->TemplateColl() : nullptr;
  if (!coll) return;
  for (TG_Object* o : coll->XML_Documents()->Items())
    if (auto* d = QuarloDynCast<TGClass_XML_Document>(o))
      if (d->DisplayName() == CB_Docs->currentText()) {
        Memo1->setPlainText(d->Description());
        return;
      }
}

// Overwriting is a question only for single files. The check mark itself stays as it is while the
// box is disabled.
void TGFRM_PublicationMethodExportXML::UpdateOverwriteEnabled() { Check_Override->setEnabled(RB_ExportToFiles->isChecked()); }

// Brings bodies and arrows into line with the headers. Expanding the description collapses the
// output type, but not the other way round: opening the output type leaves the description as it
// is.
void TGFRM_PublicationMethodExportXML::CategoryFlip(QToolButton* AFlipped) {
  CategoryBody2->setVisible(CategoryPanel2->isChecked());
  Memo1->setVisible(CategoryPanel1->isChecked());
  CategoryPanel1->setArrowType(CategoryPanel1->isChecked() ? Qt::DownArrow : Qt::RightArrow);
  CategoryPanel2->setArrowType(CategoryPanel2->isChecked() ? Qt::DownArrow : Qt::RightArrow);
  if (FInCategoryFlip || AFlipped != CategoryPanel1 || !CategoryPanel1->isChecked()) return;
  FInCategoryFlip = true;
  // Emits toggled, so this method runs again for the other header, and that inner call hides
  // CategoryBody2 and turns its arrow. The flag makes it stop there. If the header was already
  // collapsed, no signal comes and nothing is left to do.
  CategoryPanel2->setChecked(false);
  FInCategoryFlip = false;
}

QTreeWidgetItem* TGFRM_PublicationMethodExportXML::AddRow(int AImage, const QString& AName, const QString& ASize) {
  // No painting until the row has all its texts and its image.
  FInfoList->setUpdatesEnabled(false);
  auto* row = new QTreeWidgetItem(FInfoList);
  // The constructor has already appended the row to the list, so the count includes it and
  // numbering starts at 1.
  row->setText(0, QString::number(FInfoList->topLevelItemCount()));
  row->setText(1, AName);
  row->setText(2, ASize);
  SetRowImage(row, AImage);
  FInfoList->setUpdatesEnabled(true);
  return row;
}

void TGFRM_PublicationMethodExportXML::SetRowImage(QTreeWidgetItem* ARow, int AImage) {
  // The number is kept in the row even when no image list is loaded and no icon can be set.
  ARow->setData(0, kRowImageRole, AImage);
  if (GLOBAL_Images) ARow->setIcon(0, GLOBAL_Images->VIL_PropertyImages_Classic.Icon(AImage));
}

// Prepares the frame for a run. The options are stored here, so the next set-up starts with those
// of the last run started, not with edits that were never used.
void TGFRM_PublicationMethodExportXML::StartExport() {
  TGClass_PublicationMethodExportXML* m = Method();
  if (!m) return;
  // Opens the way for FinishExport, which does its work once per run.
  FAllDone = false;
  m->ExportOptions()->SaveQuarloClassToStreamRegistry(kSettingsKey, QString(), kSettingsValue);
  // Set before the change is announced, so whoever reacts to it already sees the run.
  m->ExportRunning = true;
  PropertyChange(kXMLExportOptionsChange);
  QCoreApplication::processEvents();
  Panel_ProcessView->show();
  // Both panels are switched before events are processed again, so the two are not painted
  // together.
  Panel_Settings->hide();
  QCoreApplication::processEvents();
}

// May be called at any time and more than once: each part is given back only if it is held and is
// marked as free afterwards. The end of the progress, FinishExport and the destructor all rely on
// this.
void TGFRM_PublicationMethodExportXML::EndRunFeedback() {
  if (!FBarHandle.isEmpty()) ActionWindowToken(false, FBarHandle);
  FBarHandle.clear();
  if (FWaitCursor) EndWaitCursor();
  FWaitCursor = false;
}

void TGFRM_PublicationMethodExportXML::Button_StopClick() {
  // One click is enough; the button is enabled again by the next run. Here only the flag is set,
  // and the run itself is not broken off.
  Button_Stop->setEnabled(false);
  if (TGClass_PublicationMethodExportXML* m = Method()) m->Cancel = true;
}

void TGFRM_PublicationMethodExportXML::FinishExport() {
  if (FAllDone) return;
  // Marks the run as finished on every way out, the early return and an exception included.
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = true; }
  } done{FAllDone};
  // The default cursor again; the export method reports no end of its progress, so the
  // claim on the shared progress window ends here too (else every later operation's progress
  // window stayed hidden while this frame lives).
  EndRunFeedback();
  TGClass_PublicationMethodExportXML* m = Method();
  if (!m) return;
  if (m->ExportOptions()->ExportTarget() == xmlET_ZipFile) {
    // Shows the file name without its folder. The events are processed at once because the same
    // panel gets the seconds a few lines below.
    StatusPanels[1]->setText(ResStrFmt(QX_SavingFile, {QFileInfo(m->ExportOptions()->ExportZipFileName()).fileName()}));
    QCoreApplication::processEvents();
  }
  ProgressBar->hide();
  StatusPanels[0]->setText(ResStrFmt(QX_ObjectsDone, {m->CurrentExportCount}));
  const auto& clock = TGClass_PublicationMethodExportXML::Clock();
  // Whole seconds since the start: from 10:00:05 to 10:01:35 the panel shows 90. A replaced clock
  // is used if there is one, and without a valid start time the result is 0.
  const qint64 seconds = m->StartTime.isValid() ? m->StartTime.secsTo(clock ? clock() : QDateTime::currentDateTime()) : 0;
  StatusPanels[1]->setText(QString::number(seconds));
  StatusPanels[2]->clear();
  // Only a run with AutoStart set tells the main form that it has ended.
  if (m->AutoStart) PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), 19, 0);
}

void RegisterXMLExportFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_PublicationMethodExportXML>(TGClass_PublicationMethodExportXML::StaticClass());
}
