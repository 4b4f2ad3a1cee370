/*
 * Edits an XML export template in a property panel and shows beside it the XML that the template
 * yields for a sample object. One of the two SetupEdits must be called after construction: it sets
 * the mode, links the panel to the template and shows the first preview, either for a fixed object
 * or for the one chosen from a query's result. Later edits arrive in event as window messages and
 * start RefreshTimer, which renews the preview after a pause. ShowObjectPreview does the work on a
 * copy of the template and passes the result through a temporary file to Navigate.
 */
#include "gui/exchange/Dlg_XML_ConfigTester.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Q3BFrame.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_ConfigureXMLExport = 8295;
constexpr quint16 QX_SelectObject = 8296;
constexpr quint16 QX_ObjectList = 2353;
constexpr quint16 QX_XMLConfiguration = 3981;
constexpr quint16 QX_Preview = 7976;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_Help = 2684;
// The LParam value by which event recognises the property changes that call for a new preview.
constexpr quint16 kOutputChange = 320;

// One loader for the whole process, created at first use, so it can be installed at any time
// regardless of the order of static initialisation. As long as none is set it is empty, and
// ShowObjectPreview loads from the database.
TDlg_XML_ConfigTester::TObjectLoader& Loader() {
  static TDlg_XML_ConfigTester::TObjectLoader loader;
  return loader;
}

TQuarloPanel* Panel(QWidget* AParent, const QString& AName) {
  auto* p = new TQuarloPanel(AParent);
  p->setObjectName(AName);
  return p;
}
TQuarloLabel* Label(QWidget* AParent, const QString& AName) {
  auto* l = new TQuarloLabel(AParent);
  l->setObjectName(AName);
  return l;
}
}  // namespace

void TDlg_XML_ConfigTester::SetObjectLoader(TObjectLoader ALoader) { Loader() = std::move(ALoader); }

TDlg_XML_ConfigTester::TDlg_XML_ConfigTester(QWidget* AOwner) : TQuarloToolDlg(AOwner) {
  setObjectName(QStringLiteral("Dlg_XML_ConfigTester"));
  setMinimumSize(900, 560);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  TopPanel = Panel(this, QStringLiteral("TopPanel"));
  TopPanel->setFixedHeight(60);
  auto* top = new QHBoxLayout(TopPanel);
  MethodIcon = Label(TopPanel, QStringLiteral("MethodIcon"));
  if (GLOBAL_Images) MethodIcon->setPixmap(GLOBAL_Images->MethodImages48.Pixmap(82));
  top->addWidget(MethodIcon);
  auto* titles = new QVBoxLayout;
  TracingLabel = Label(TopPanel, QStringLiteral("TracingLabel"));
  QFont bold = TracingLabel->font();
  bold.setBold(true);
  TracingLabel->setFont(bold);
  TracingCaption = Label(TopPanel, QStringLiteral("TracingCaption"));
  titles->addWidget(TracingLabel);
  titles->addWidget(TracingCaption);
  top->addLayout(titles, 1);
  main->addWidget(TopPanel);

  // A QSplitter takes in the widgets created with it as parent, in the order of their creation:
  // the configuration comes to the left, the preview to the right.
  auto* splitter = new QSplitter(this);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  main->addWidget(splitter, 1);
  Panel_Config = Panel(splitter, QStringLiteral("Panel_Config"));
  auto* config = new QVBoxLayout(Panel_Config);
  Panel_ConfigHeader = Panel(Panel_Config, QStringLiteral("Panel_ConfigHeader"));
  auto* header = new QHBoxLayout(Panel_ConfigHeader);
  header->setContentsMargins(0, 0, 0, 0);
  LB_ConnectObject = Label(Panel_ConfigHeader, QStringLiteral("LB_ConnectObject"));
  Cbx_ObjectNames = new TQuarloCBDropDownList(Panel_ConfigHeader);
  Cbx_ObjectNames->setObjectName(QStringLiteral("Cbx_ObjectNames"));
  header->addWidget(LB_ConnectObject);
  header->addWidget(Cbx_ObjectNames, 1);
  config->addWidget(Panel_ConfigHeader);
  Panel_ConfigCaption = Panel(Panel_Config, QStringLiteral("Panel_ConfigCaption"));
  auto* caption = new QHBoxLayout(Panel_ConfigCaption);
  caption->setContentsMargins(0, 0, 0, 0);
  LB_Configuration = Label(Panel_ConfigCaption, QStringLiteral("LB_Configuration"));
  caption->addWidget(LB_Configuration);
  config->addWidget(Panel_ConfigCaption);
  Panel_XML_PropEdit = Panel(Panel_Config, QStringLiteral("Panel_XML_PropEdit"));
  Panel_XML_PropEdit->setFrameShape(QFrame::StyledPanel);
  config->addWidget(Panel_XML_PropEdit, 1);
  auto* edit = new QVBoxLayout(Panel_XML_PropEdit);
  edit->setContentsMargins(0, 0, 0, 0);
  FClassEditPanel = new TQuarloClassEditPanel(Panel_XML_PropEdit);
  FClassEditPanel->setObjectName(QStringLiteral("FClassEditPanel"));
  FClassEditPanel->SetClassTreeVisible(true);
  edit->addWidget(FClassEditPanel);

  Panel_Preview = Panel(splitter, QStringLiteral("Panel_Preview"));
  auto* preview = new QVBoxLayout(Panel_Preview);
  Panel_PreviewHeader = Panel(Panel_Preview, QStringLiteral("Panel_PreviewHeader"));
  // As high as the combo box on the other side, so that the captions below the two headers line
  // up.
  Panel_PreviewHeader->setFixedHeight(Cbx_ObjectNames->sizeHint().height());
  preview->addWidget(Panel_PreviewHeader);
  LB_Preview = Label(Panel_Preview, QStringLiteral("LB_Preview"));
  preview->addWidget(LB_Preview);
  WebBrowser = new TQuarloMemo(Panel_Preview);
  WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
  WebBrowser->setReadOnly(true);
  WebBrowser->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview->addWidget(WebBrowser, 1);
  // One size per panel, so both must exist by now.
  splitter->setSizes({540, 360});
  FClassEditPanel->SetPropertyPanelWidth(180);

  auto* bottom = Panel(this, QStringLiteral("BottomPanel"));
  auto* buttons = new QHBoxLayout(bottom);
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(bottom);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(bottom);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new TQuarloButton(bottom);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  main->addWidget(bottom);

  RefreshTimer = new QTimer(this);
  RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
  // Half a second after the last change the preview is renewed once. Changes at 0, 200 and 400 ms
  // restart the timer each time and lead to one preview at 900 ms.
  RefreshTimer->setInterval(500);
  RefreshTimer->setSingleShot(true);
  // A failure of a preview started by the timer or the list reaches the user as an error box
  // (it cannot leave through the event loop).
  auto shown = [](const std::function<void()>& AStep) {
    try {
      AStep();
    } catch (const std::exception& e) {
      ShowMessageText(ExceptionMessage(e), QString(), mtError);
    }
  };
  QuarloConnect(RefreshTimer, &QTimer::timeout, this, [this, shown] { shown([this] { RefreshTimerTimer(); }); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(Cbx_ObjectNames, &QComboBox::currentIndexChanged, this, [this, shown](int AIndex) {
    // Qt reports -1 when nothing is selected any more; there is no object to show then.
    if (AIndex < 0) return;
    shown([this, AIndex] {
      ShowObjectPreview(static_cast<TGClass_GQResultObject*>(Cbx_ObjectNames->itemData(AIndex).value<void*>()));
    });
  });
  InitLanguageCaptions();
}

TDlg_XML_ConfigTester::~TDlg_XML_ConfigTester() {
  // The link to the template is cut here, while the panel still exists: child widgets are
  // destroyed only after this body, in the QWidget destructor.
  FClassEditPanel->ClearClassConnection();
  // Navigate normally has deleted the file already; this catches one left behind when a preview
  // was broken off between writing and showing.
  if (!FTempFileName.isEmpty()) QFile::remove(FTempFileName);
}

void TDlg_XML_ConfigTester::InitLanguageCaptions() {
  TracingLabel->setText(ResStr(QX_ConfigureXMLExport));
  TracingCaption->setText(ResStr(QX_SelectObject));
  LB_ConnectObject->setText(ResStr(QX_ObjectList));
  LB_Configuration->setText(ResStrColon(QX_XMLConfiguration));
  LB_Preview->setText(ResStrColon(QX_Preview));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonCancel->setText(ResStr(QX_Cancel));
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonHelp->setVisible(true);
}

// Reads FExportMode, so both SetupEdits set the mode before calling it. A null template is
// tolerated: the title stays, the help button is hidden and the panel gets no class.
void TDlg_XML_ConfigTester::SetupEditsInternal(TGClass_XML_Document* ATemplateDoc, TGClass_Database* ADatabase) {
  FClassEditPanel->PrepareEditOptions(0);
  FDatabase = ADatabase;
  FTemplate = ATemplateDoc;
  if (FTemplate) setWindowTitle(FTemplate->GetUserClassName());
  ButtonHelp->setVisible(FTemplate && FTemplate->HelpClassID() != -1);
  // Names this dialog as the receiver of the change messages that event handles, before the panel
  // is connected to the template.
  FClassEditPanel->InitLink(this, QuarloPropertyChangeMessage(), true);
  if (FTemplate) FClassEditPanel->InitClassConnection(FTemplate);
  // Choosing an object makes sense only for a query; for a single object the list and its captions
  // are hidden.
  const bool query = FExportMode == em_Query;
  Cbx_ObjectNames->setVisible(query);
  LB_ConnectObject->setVisible(query);
  TracingCaption->setVisible(query);
}

void TDlg_XML_ConfigTester::SetupEdits(TGClass_XML_Document* ATemplateDoc, TGClass_GQResultObject* AQResObj,
                                       TGClass_Database* ADatabase) {
  FExportMode = em_singleObject;
  SetupEditsInternal(ATemplateDoc, ADatabase);
  // Kept as a plain pointer for the timer's refreshes, so the object must outlive the dialog's use
  // of it.
  FConnectedObjPointer = AQResObj;
  ShowObjectPreview(AQResObj);
  // The headers held the list, which is hidden in this mode; a height of 0 gives their space to
  // the panels below.
  Panel_ConfigHeader->setFixedHeight(0);
  Panel_PreviewHeader->setFixedHeight(0);
}

void TDlg_XML_ConfigTester::SetupEdits(TGClass_XML_Document* ATemplateDoc, TGClass_GQQuery* AQuery,
                                       TGClass_Database* ADatabase) {
  FExportMode = em_Query;
  SetupEditsInternal(ATemplateDoc, ADatabase);
  // Adding the first item and setting the index would each raise currentIndexChanged and with it a
  // preview. Blocked, the one preview is the direct call below, and an exception from it goes to
  // the caller instead of an error box.
  const QSignalBlocker block(Cbx_ObjectNames);
  Cbx_ObjectNames->clear();
  TGClass_GQResultObjects* objects = AQuery && AQuery->QueryResult() ? AQuery->QueryResult()->Objects() : nullptr;
  // The items carry bare pointers to the result objects, and null entries are left out. The query
  // result must therefore stay alive as long as the list can be used.
  for (int i = 0; objects && i < objects->Count(); ++i)
    if (TGClass_GQResultObject* o = objects->Object(i))
      Cbx_ObjectNames->addItem(o->GetUserClassName(), QVariant::fromValue<void*>(o));
  if (Cbx_ObjectNames->count() > 0) {
    Cbx_ObjectNames->setCurrentIndex(0);
    ShowObjectPreview(static_cast<TGClass_GQResultObject*>(Cbx_ObjectNames->itemData(0).value<void*>()));
  }
}

void TDlg_XML_ConfigTester::ShowObjectPreview(TGClass_GQResultObject* AObject) {
  // Leaves the old preview standing if something is missing, or if the object has no query among
  // its parents.
  if (!AObject || !FDatabase || !FTemplate || !AObject->GetParentClass(TGClass_GQQuery::StaticClass())) return;
  FTemplate->PrepareDocument(true, FDatabase);
  // Loading and transforming happen on a copy, so the sample object's data does not end up in the
  // template being edited.
  TQuarloPtr<TG_Quarlo> copyPtr = FTemplate->CreateCopy();
  auto* copy = QuarloDynCast<TGClass_XML_Document>(copyPtr.get());
  // An installed loader replaces the database access entirely and has to give the copy its LocObj
  // itself; otherwise no XML is produced below.
  if (Loader()) {
    Loader()(*copy, *AObject, *FDatabase);
  } else {
    // Without a loader an empty object is created first and then filled by project and location
    // number, limited to the tab sets the template asks for.
    copy->SetLocObj(TQuarloPtr<TG_Quarlo>(TGClass_QuarloObject::Database_Create(FDatabase).release()));
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_LoadData(*FDatabase, *copy->LocObj(), AObject->PRJID(), AObject->LocationID(), FTemplate->TabsetToLoad(),
                            TLTO_TabSet());
  }
  if (copy->LocObj()) {
    // The run keeps the process-wide number settings as they are (its numbers use "." of
    // their own).
    copy->RunTransformation();
    const QString temp = CreateTempFile();
    // The temporary file gets the extension .xml in its own folder: "a.tmp" becomes "a.xml".
    const QString file = QFileInfo(temp).path() + u'/' + QFileInfo(temp).completeBaseName() + QStringLiteral(".xml");
    // QFile::rename does not overwrite, so an older file of that name has to go first.
    QFile::remove(file);
    if (QFile::rename(temp, file)) {
      FTempFileName = file;
      QFile out(file);
      // The file object ends with this block, which closes and flushes the file before Navigate
      // opens it.
      if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(copy->SaveToXMLBytes());
    } else {
      // If the renaming failed, the unused temporary file is removed and the name of the previous
      // preview stays in FTempFileName.
      QFile::remove(temp);
    }
  }
  copyPtr.reset();
  // If no new file was written, the name is empty or that of a file already deleted; Navigate then
  // leaves the shown text as it is.
  Navigate(FTempFileName);
}

void TDlg_XML_ConfigTester::Navigate(const QString& AFile) {
  // The preview shows the file's text; once shown, the file is deleted.
  QFile file(AFile);
  if (!AFile.isEmpty() && file.open(QIODevice::ReadOnly)) {
    WebBrowser->setPlainText(QString::fromUtf8(file.readAll()));
    file.close();
  }
  // Counts the calls, including those where no file could be read.
  ++PreviewCount;
  if (!AFile.isEmpty()) QFile::remove(AFile);
}

bool TDlg_XML_ConfigTester::event(QEvent* AEvent) {
  // The cast relies on this event type being used for TQuarloWindowMessage alone. Every such
  // message ends here, also those that do not start the timer.
  if (AEvent->type() == QuarloPropertyChangeMessage()) {
    auto* m = static_cast<TQuarloWindowMessage*>(AEvent);
    if (m->WParam() == 100 && m->LParam() == kOutputChange) RefreshTimer->start();  // restarts a running timer
    return true;
  }
  return TQuarloToolDlg::event(AEvent);
}

void TDlg_XML_ConfigTester::RefreshTimerTimer() {
  WebBrowser->setEnabled(false);
  // The destructor runs on every way out, so the preview is enabled again even if
  // ShowObjectPreview throws; the exception then goes on to the error box set up in the
  // constructor.
  struct TAfter {
    TDlg_XML_ConfigTester* D;
    ~TAfter() {
      D->RefreshTimer->stop();
      D->WebBrowser->setEnabled(true);
    }
  } after{this};
  if (FExportMode == em_Query) {
    // The selection is read when the timer fires, so an object chosen since the change is the one
    // shown.
    const int index = Cbx_ObjectNames->currentIndex();
    if (index >= 0) ShowObjectPreview(static_cast<TGClass_GQResultObject*>(Cbx_ObjectNames->itemData(index).value<void*>()));
  } else {
    ShowObjectPreview(FConnectedObjPointer);
  }
}

void TDlg_XML_ConfigTester::ButtonOKClick() {
  TQuarloFrameHandler* handler = FClassEditPanel->FrameHandler();
  // Without a frame handler there is nothing to validate and OK closes at once. Invalid entries
  // keep the dialog open and the handler shows its message.
  if (!handler || handler->CheckValid()) {
    FClassEditPanel->GetStateIndexes();
    accept();
  } else {
    handler->ShowValidMsg(true);
  }
}

// The topic follows the handler of the edit panel and is asked for anew at each call; 0 is
// returned while there is none.
int TDlg_XML_ConfigTester::GetHelpID() {
  TQuarloFrameHandler* handler = FClassEditPanel->FrameHandler();
  return handler ? handler->GetHelpID() : 0;
}
