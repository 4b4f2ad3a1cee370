/*
 * Imports files from a folder as documents of the objects or measuring points that a database
 * query returns. The user goes through three pages (files, mapping, document properties), and
 * UpdateControlStates enables the OK button once the inputs are complete. LoadQOMClass must accept
 * a query node first, as it sets the database, the query and FIsTargetObject, on which the later
 * steps depend. ButtonOKClick runs the query and hands it to ImportDocuments, which finds the
 * files of each object by name or by a regular expression standard and passes them one by one to
 * ImportFile. Outcomes gather in LastCounts and in protocol lines, which are shown even when a run
 * breaks off. The free functions at the top locate, download and check the file of expression
 * standards.
 */
#include "methods/Meth_ImportDocuments.h"

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "gui/exchange/DLG_ADC_RegDocInfo.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "methods/DLG_GMesImport_LoadConfig.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/Meth_OnlineUpdate.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "platform/DateTime.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 MsgCaption = 8324;            // "Import documents"
constexpr quint16 MsgNoObjects = 8327;          // the database holds no objects
constexpr quint16 MsgNotRegistered = 2849;      // the description is not registered
constexpr quint16 MsgConfigMissing = 5560;      // "CoreRegEx.cfg" missing: download?
constexpr quint16 MsgNoFile = 5582;             // "You have not chosen a file."
constexpr quint16 MsgSuccess = 1043;            // "Executed successfully"
constexpr quint16 MsgOverwritten = 8326;        // "Overwritten"
constexpr quint16 MsgNoDocument = 2956;         // no document of that name
constexpr quint16 MsgExists = 3539;             // "The entry '%s' already exists."
constexpr quint16 MsgTooLarge = 8329;           // the maximum document size is exceeded
constexpr quint16 MsgNotAllowed = QX_UpdateNotAllowed;
constexpr quint16 MsgChecksum = QX_UpdateChecksum;
constexpr quint16 MsgDownloadFailed = QX_UpdateCancelled;
constexpr qint32 ImageObjects = 132;
constexpr qint32 ImageMeasuringPoints = 157;
// These descriptors replace the type's own list when several files per object are imported with
// depths. RefreshDocumentDescriptions splits the text at the commas, and the registration dialog
// gets it whole.
const QString kDepthDescriptors = QStringLiteral("AD_DEPTH,ED_DEPTH,DOC_DEPT");
const QString kRecentFileType = QStringLiteral("ImportDocumentsFileType");

// Gives the start of a protocol line: "A7" and "Well 7" become "A7:--  Well 7".
QString ProtocolHead(const QString& AINVID, const QString& AVisName) {
  return AINVID + QStringLiteral(":--  ") + AVisName;
}

// The part of a list line "Long name[FIELD]" in brackets.
QString FieldOfLine(const QString& ALine) {
  // The last bracket counts, as the long name may hold brackets of its own: "Width [m][WIDTH]"
  // gives "WIDTH". A line that does not end in a bracketed part comes back whole.
  const qsizetype open = ALine.lastIndexOf(u'[');
  if (open < 0 || !ALine.endsWith(u']')) return ALine;
  return ALine.mid(open + 1, ALine.size() - open - 2);
}

// The counterpart of FieldOfLine: "Width [m][WIDTH]" gives "Width [m]", and a line without a
// bracket stays as it is.
QString LongOfLine(const QString& ALine) {
  const qsizetype open = ALine.lastIndexOf(u'[');
  return open < 0 ? ALine : ALine.left(open).trimmed();
}

// Fills up with blanks to 33 characters; a longer text is not cut.
QString Padded(const QString& AText) { return AText.leftJustified(33, u' '); }

// Sorts by taking the rows out of the view and putting them back, so a selection does not survive
// it. Code that wants a row selected has to select it after the sort, as
// RefreshDocumentDescriptions does.
void SortCaseless(QTreeWidget* AView, int AColumn) {
  QList<QTreeWidgetItem*> items;
  while (AView->topLevelItemCount() > 0) items << AView->takeTopLevelItem(0);
  // The stable sort keeps rows with equal text in their previous order, so sorting by one column
  // and then the other leaves the first order within equal rows.
  std::stable_sort(items.begin(), items.end(), [AColumn](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return a->text(AColumn).compare(b->text(AColumn), Qt::CaseInsensitive) < 0;
  });
  AView->addTopLevelItems(items);
}

// Column 1 holds the field name or descriptor, column 0 the display text. An empty result means
// that no row is selected.
QString SelectedColumn1(const QTreeWidget* AView) {
  const QList<QTreeWidgetItem*> s = AView->selectedItems();
  return s.isEmpty() ? QString() : s.first()->text(1);
}

// The comparison is case-sensitive. When no row matches, the present selection stays and the
// result is false.
bool SelectColumn1(QTreeWidget* AView, const QString& AValue) {
  for (int i = 0; i < AView->topLevelItemCount(); ++i)
    if (AView->topLevelItem(i)->text(1) == AValue) {
      AView->clearSelection();
      AView->setCurrentItem(AView->topLevelItem(i));
      AView->topLevelItem(i)->setSelected(true);
      return true;
    }
  return false;
}

// Fetches one address through the shared HTTP helper with a size limit of its own. A user abort
// counts as a failed fetch, even if GetBytes reported success.
bool DefaultRegExGet(const QString& AURL, qint64 AMaxSize, QByteArray& ABody) {
  TProgressScope progress(5562, 1);
  TQuarloHTTPHelper& helper = QuarloHTTPInstance().Helper();
  // The helper is shared, so its limit and its error handler are kept here and put back on the
  // normal path as well as on the exception path.
  const qint64 before = helper.MaxDownloadSize();
  // The shared helper raises its failures as plain texts; here a failure is an answer, and the
  // caller raises it with its own message and the address.
  auto onError = std::exchange(helper.OnError, nullptr);
  helper.SetMaxDownloadSize(AMaxSize);
  bool ok = false;
  try {
    ok = helper.GetBytes(AURL, ABody) && !helper.UserAbort();
  } catch (...) {
    // Without this the next user of the helper would inherit the small limit and have no error
    // handler.
    helper.SetMaxDownloadSize(before);
    helper.OnError = std::move(onError);
    throw;
  }
  helper.SetMaxDownloadSize(before);
  helper.OnError = std::move(onError);
  return ok;
}
}  // namespace

// --- the standards file ----------------------------------------------------------------------

QString RegExConfigFileName() {
  // An empty result says that there is no configuration system yet; the form's methods test for it
  // before they touch the file.
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_QuarloConfigSystem* system = config ? config->ConfigSystem() : nullptr;
  return system ? system->GetConfigFolder() + QStringLiteral("CoreRegEx.cfg") : QString();
}

// Returns a reference, so a caller can assign a getter of its own. While it is empty,
// DownloadRegExConfig falls back to DefaultRegExGet.
TRegExConfigGet& RegExConfigGetHook() {
  static TRegExConfigGet hook;
  return hook;
}

// Fetches the standards file and puts it at AFileName. Each failure is raised as an exception. An
// existing file is left alone until the new one has been fetched, compared with a published
// digest, written beside it and read back.
void DownloadRegExConfig(const QString& AServerBase, const QString& AFileName, const TRegExConfigGet& AGet) {
  QString base = AServerBase.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  // Trailing slashes were removed above, so "base//" and "base" lead to the same address with a
  // single slash before "quarlo".
  const QString url = base + QStringLiteral("/quarlo/CoreRegEx.cfg");
  // The address is checked before the first request, so a refused one is never contacted.
  if (!OnlineUpdateBaseAllowed(url)) throw EQuarloError::CreateResFmt(MsgNotAllowed, {url});
  // The argument goes before the hook, and the hook before the built-in getter.
  const TRegExConfigGet get = AGet ? AGet : (RegExConfigGetHook() ? RegExConfigGetHook() : TRegExConfigGet(DefaultRegExGet));
  QByteArray body, published;
  // The size is compared again here because a getter passed in or set as the hook need not keep to
  // the limit.
  if (!get(url, MaxRegExConfigSize, body) || body.size() > MaxRegExConfigSize)
    throw EQuarloError::CreateResFmt(MsgDownloadFailed, {url});
  // The file comes over https or from this computer (OnlineUpdateBaseAllowed). A server that
  // publishes a digest beside it is held to it; one that serves none is trusted as its address
  // is, and the file must still read as a standards file below.
  if (get(url + QStringLiteral(".sha256"), 4096, published)) {
    // Digest files often carry the file name after the digest. Cutting at the first blank and then
    // at the first tab leaves the digest alone, and lower case matches what toHex returns.
    const QByteArray digest = published.trimmed().split(' ').value(0).split('\t').value(0).trimmed().toLower();
    // A SHA-256 digest has 32 bytes, so 64 hex digits. A text of another length is treated like a
    // wrong digest and stops the download.
    if (digest.size() != 64 || QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() != digest)
      throw EQuarloError::CreateResFmt(MsgChecksum, {url});
  }
  // Written beside the target, read back as a standards file, then put in its place.
  const QString fresh = AFileName + QStringLiteral(".new");
  // The folder may not exist before the first download.
  QDir().mkpath(QFileInfo(AFileName).absolutePath());
  {
    // The inner block closes the file before it is read back and renamed; an open handle could
    // block the rename on Windows.
    QFile out(fresh);
    // A short write or a failed flush, as on a full disk, counts as a failure like a failed open,
    // and the partial file is removed.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(body) != body.size() || !out.flush()) {
      out.close();
      QFile::remove(fresh);
      throw EQuarloError::CreateResFmt(1044, {AFileName});
    }
  }
  try {
    // This object serves as a test reader and is dropped afterwards. The form reads the file again
    // through LoadRegExStandards.
    TQuarloPtr<TGClass_DocumentImportRegExStandards> check = TGClass_DocumentImportRegExStandards::CreateRoot();
    check->LoadConfigFile(fresh, 0, true);
  } catch (...) {
    QFile::remove(fresh);
    throw;
  }
  // QFile::rename does not replace an existing file, so the target has to go first.
  QFile::remove(AFileName);
  if (!QFile::rename(fresh, AFileName)) {
    QFile::remove(fresh);
    throw EQuarloError::CreateResFmt(1044, {AFileName});
  }
}

// --- the form ------------------------------------------------------------------------------

TMethImportDocuments::TMethImportDocuments(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  // The constructor builds the pages and connects the signals but sets hardly any texts; those
  // come from InitLanguageCaptions. The signals are connected last, so setting up the widgets does
  // not run the handlers on a half-built form.
  setObjectName(QStringLiteral("TMethImportDocuments"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp));

  // The step buttons with their labels and help lines.
  auto* steps = new QGridLayout;
  // The addresses of the members are stored, so the loop can create each button and assign it to
  // its member in one go.
  QToolButton** buttons[3] = {&btn_files, &btn_Mapping, &btn_Documents};
  for (int i = 0; i < 3; ++i) {
    lbl_Step[i] = new QLabel(this);
    *buttons[i] = new QToolButton(this);
    (*buttons[i])->setCheckable(true);
    (*buttons[i])->setAutoExclusive(true);
    (*buttons[i])->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lbl_StepHelp[i] = new QLabel(this);
    steps->addWidget(lbl_Step[i], i, 0);
    steps->addWidget(*buttons[i], i, 1);
    steps->addWidget(lbl_StepHelp[i], i, 2);
  }
  steps->setColumnStretch(2, 1);
  top->addLayout(steps);

  // Files.
  pan_Files = new QWidget(this);
  auto* files = new QVBoxLayout(pan_Files);
  files->setContentsMargins(0, 0, 0, 0);
  grp_Files = new QGroupBox(pan_Files);
  auto* filesGrid = new QGridLayout(grp_Files);
  tbx_FileType = new QLineEdit(grp_Files);
  // EditFileType passes this length on to its dialog, so a text accepted there fits into the
  // field.
  tbx_FileType->setMaxLength(40);
  tbx_FileTypeButton = new QToolButton(grp_Files);
  tbx_FileTypeButton->setText(QStringLiteral("..."));
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(tbx_FileType, 1);
  typeRow->addWidget(tbx_FileTypeButton);
  filesGrid->addLayout(typeRow, 0, 0, 1, 2);
  Btn_SelectDir = new QPushButton(grp_Files);
  Btn_SelectDir->setText(QStringLiteral("..."));
  lbl_Chose = new QLabel(grp_Files);
  filesGrid->addWidget(Btn_SelectDir, 1, 0);
  filesGrid->addWidget(lbl_Chose, 1, 1);
  cbx_SubFolders = new QCheckBox(grp_Files);
  filesGrid->addWidget(cbx_SubFolders, 2, 0, 1, 2);
  lbl_FileCount = new QLabel(grp_Files);
  filesGrid->addWidget(lbl_FileCount, 3, 0, 1, 2);
  lbl_FileTypeError = new QLabel(grp_Files);
  lbl_FileTypeError->setWordWrap(true);
  lbl_FileTypeError->setStyleSheet(QStringLiteral("color: #c00000;"));
  lbl_FileTypeError->setVisible(false);
  filesGrid->addWidget(lbl_FileTypeError, 4, 0, 1, 2);
  cbx_MultipleFiles = new QCheckBox(grp_Files);
  cbx_depth = new QCheckBox(grp_Files);
  // The depth option makes sense only for objects with several files; UpdateControlStates enables
  // it under that condition.
  cbx_depth->setEnabled(false);
  filesGrid->addWidget(cbx_MultipleFiles, 5, 0, 1, 2);
  filesGrid->addWidget(cbx_depth, 6, 0, 1, 2);
  auto* regexRow = new QHBoxLayout;
  lbl_Ausdruck = new QLabel(grp_Files);
  ddl_RegExStandards = new QComboBox(grp_Files);
  Btn_Info = new QToolButton(grp_Files);
  Btn_Info->setIcon(QuarloPropertyImage(110));
  Btn_SetDefaultRegEx = new QToolButton(grp_Files);
  Btn_SetDefaultRegEx->setIcon(QuarloPropertyImage(45));
  regexRow->addWidget(lbl_Ausdruck);
  regexRow->addWidget(ddl_RegExStandards, 1);
  regexRow->addWidget(Btn_Info);
  regexRow->addWidget(Btn_SetDefaultRegEx);
  filesGrid->addLayout(regexRow, 7, 0, 1, 2);
  filesGrid->setColumnStretch(1, 1);
  files->addWidget(grp_Files);
  files->addStretch();

  // Mapping.
  pan_Mapping = new QWidget(this);
  auto* mapping = new QVBoxLayout(pan_Mapping);
  mapping->setContentsMargins(0, 0, 0, 0);
  lbl_MappingHelp = new QLabel(pan_Mapping);
  lbl_MappingHelp->setWordWrap(true);
  mapping->addWidget(lbl_MappingHelp);
  cbx_UserDefinedFields = new QCheckBox(pan_Mapping);
  mapping->addWidget(cbx_UserDefinedFields);
  grp_DestFields = new QGroupBox(pan_Mapping);
  auto* dest = new QVBoxLayout(grp_DestFields);
  DestFields = new QTreeWidget(grp_DestFields);
  DestFields->setColumnCount(2);
  DestFields->setRootIsDecorated(false);
  DestFields->setSelectionBehavior(QAbstractItemView::SelectRows);
  // SelectedColumn1 reads the first selected row, which is unambiguous because one row at most can
  // be selected.
  DestFields->setSelectionMode(QAbstractItemView::SingleSelection);
  DestFields->header()->setSectionsClickable(true);
  DestFields->setColumnWidth(0, 260);
  dest->addWidget(DestFields);
  mapping->addWidget(grp_DestFields, 1);

  // Document properties.
  pan_Documents = new QWidget(this);
  auto* documents = new QVBoxLayout(pan_Documents);
  documents->setContentsMargins(0, 0, 0, 0);
  grp_DescView = new QGroupBox(pan_Documents);
  auto* desc = new QVBoxLayout(grp_DescView);
  DescView = new QTreeWidget(grp_DescView);
  DescView->setColumnCount(2);
  DescView->setRootIsDecorated(false);
  DescView->setSelectionBehavior(QAbstractItemView::SelectRows);
  DescView->setSelectionMode(QAbstractItemView::SingleSelection);
  DescView->setColumnWidth(0, 260);
  desc->addWidget(DescView);
  pan_RegisterDocDescr = new QWidget(grp_DescView);
  auto* reg = new QHBoxLayout(pan_RegisterDocDescr);
  lbl_RegisterDocDescr = new QLabel(pan_RegisterDocDescr);
  lbl_RegisterDocDescr->setWordWrap(true);
  btn_RegisterDocDescr = new QPushButton(pan_RegisterDocDescr);
  reg->addWidget(lbl_RegisterDocDescr, 1);
  reg->addWidget(btn_RegisterDocDescr, 0, Qt::AlignTop);
  // This panel takes the place of the description list when no fitting description is found.
  pan_RegisterDocDescr->setVisible(false);
  desc->addWidget(pan_RegisterDocDescr);
  documents->addWidget(grp_DescView, 1);
  auto* names = new QGridLayout;
  lbl_ADCType = new QLabel(pan_Documents);
  lbl_DocName = new QLabel(pan_Documents);
  tbx_DocName = new QLineEdit(pan_Documents);
  lbl_Path = new QLabel(pan_Documents);
  tbx_Path = new QLineEdit(pan_Documents);
  lbl_PathHelp = new QLabel(pan_Documents);
  names->addWidget(lbl_DocName, 0, 0);
  names->addWidget(tbx_DocName, 0, 1);
  names->addWidget(lbl_Path, 1, 0);
  names->addWidget(tbx_Path, 1, 1);
  names->addWidget(lbl_PathHelp, 2, 1);
  documents->addLayout(names);
  grp_Docs = new QGroupBox(pan_Documents);
  auto* docs = new QGridLayout(grp_Docs);
  rbt_SaveAsFile = new QRadioButton(grp_Docs);
  rbt_SaveAsLink = new QRadioButton(grp_Docs);
  rbt_SaveAsFile->setChecked(true);
  cbx_Zip = new QCheckBox(grp_Docs);
  cbx_Overwrite = new QCheckBox(grp_Docs);
  docs->addWidget(rbt_SaveAsFile, 0, 0);
  docs->addWidget(cbx_Zip, 0, 1);
  docs->addWidget(rbt_SaveAsLink, 1, 0);
  docs->addWidget(cbx_Overwrite, 2, 0, 1, 2);
  documents->addWidget(grp_Docs);
  lbl_ADCType->setVisible(false);

  // The three pages share the layout, and ShowStep leaves one of them visible.
  top->addWidget(pan_Files, 1);
  top->addWidget(pan_Mapping, 1);
  top->addWidget(pan_Documents, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  ButtonOK = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  ButtonHelp = new QPushButton(this);
  ButtonOK->setDefault(true);
  ButtonOK->setEnabled(false);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  bottom->addWidget(ButtonHelp);
  top->addLayout(bottom);

  QuarloConnect(btn_files, &QToolButton::clicked, this, [this] { ShowStep(0); });
  QuarloConnect(btn_Mapping, &QToolButton::clicked, this, [this] { ShowStep(1); });
  QuarloConnect(btn_Documents, &QToolButton::clicked, this, [this] { ShowStep(2); });
  QuarloConnect(tbx_FileTypeButton, &QToolButton::clicked, this, [this] { EditFileType(); });
  // The filter lets eventFilter open the type dialog when the user enters the field.
  tbx_FileType->installEventFilter(this);
  QuarloConnect(tbx_FileType, &QLineEdit::textChanged, this, [this] { FileTypeChange(); });
  QuarloConnect(Btn_SelectDir, &QPushButton::clicked, this, [this] { Btn_SelectDirClick(); });
  // The signal clicked comes from the user only, not from setChecked, so code can set these boxes
  // without starting a folder search or a download question.
  QuarloConnect(cbx_SubFolders, &QCheckBox::clicked, this, [this] {
    RefreshFileList();
    UpdateControlStates();
  });
  QuarloConnect(cbx_MultipleFiles, &QCheckBox::clicked, this, [this] { RegExOptionClick(true); });
  QuarloConnect(cbx_depth, &QCheckBox::clicked, this, [this] { RegExOptionClick(false); });
  // Here toggled is used, so the field list also follows a change that SetupMappingPage makes by
  // code.
  QuarloConnect(cbx_UserDefinedFields, &QCheckBox::toggled, this, [this](bool AOn) {
    DestFields->setEnabled(AOn);
    UpdateControlStates();
  });
  QuarloConnect(DescView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateControlStates(); });
  QuarloConnect(DestFields, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateControlStates(); });
  QuarloConnect(DestFields->header(), &QHeaderView::sectionClicked, this, [this](int AColumn) { SortCaseless(DestFields, AColumn); });
  QuarloConnect(ddl_RegExStandards, &QComboBox::currentIndexChanged, this, [this] { UpdateControlStates(); });
  QuarloConnect(rbt_SaveAsFile, &QRadioButton::toggled, this, [this] { UpdateControlStates(); });
  QuarloConnect(tbx_DocName, &QLineEdit::textChanged, this, [this] {
    FPath = tbx_Path->text();
    UpdateControlStates();
  });
  QuarloConnect(tbx_Path, &QLineEdit::textChanged, this, [this] {
    FPath = tbx_Path->text();
    UpdateControlStates();
  });
  QuarloConnect(btn_RegisterDocDescr, &QPushButton::clicked, this, [this] { btn_RegisterDocDescrClick(); });
  QuarloConnect(Btn_Info, &QToolButton::clicked, this, [this] { Btn_InfoClick(); });
  QuarloConnect(Btn_SetDefaultRegEx, &QToolButton::clicked, this, [this] { Btn_SetDefaultRegExClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  btn_files->setChecked(true);
  // Setting a button's checked state emits no clicked signal, so the first page has to be shown
  // explicitly.
  ShowStep(0);
  resize(560, 560);
}

TMethImportDocuments::~TMethImportDocuments() = default;

void TMethImportDocuments::InitLanguageCaptions() {
  setWindowTitle(ResStr(MsgCaption));
  lbl_Chose->setText(ResStr(2491));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(3005));
  lbl_FileCount->clear();
  cbx_SubFolders->setText(ResStr(8319));
  cbx_Zip->setText(ResStr(2912));
  cbx_Overwrite->setText(ResStr(8325));
  LBHelp->setText(ResStr(8320));
  lbl_ADCType->setText(ResStr(3859));
  lbl_DocName->setText(ResStr(3823));
  lbl_Path->setText(ResStr(8744));
  lbl_PathHelp->setText(ResStr(8750));
  // This goes through the field's change handler, which already calls UpdateControlStates. The
  // text is the name pattern that ImportFile applies to each document.
  tbx_DocName->setText(ResStr(2891));
  DestFields->setHeaderLabels({ResStr(6301), ResStr(6947)});
  DescView->setHeaderLabels({ResStr(2877), ResStr(6947)});
  grp_Files->setTitle(ResStr(2189));
  grp_DescView->setTitle(ResStr(2847));
  grp_DestFields->setTitle(ResStr(2142));
  grp_Docs->setTitle(ResStr(8743));
  btn_RegisterDocDescr->setText(ResStr(2114));
  lbl_FileTypeError->setText(ResStr(8328));
  rbt_SaveAsFile->setText(ResStr(3847));
  rbt_SaveAsLink->setText(ResStr(5487));
  Btn_Info->setToolTip(ResStr(5578));
  Btn_SetDefaultRegEx->setToolTip(ResStr(5587));
  cbx_depth->setText(ResStr(5554));
  lbl_Ausdruck->setText(ResStr(8960) + u':');
  cbx_UserDefinedFields->setText(ResStr(1219));
  lbl_MappingHelp->setText(ResStr(8736));
  cbx_MultipleFiles->setText(ResStr(8738));
  btn_files->setText(Padded(ResStr(8740)));
  btn_Mapping->setText(Padded(ResStr(10454)));
  btn_Documents->setText(ResStr(8741));
  lbl_StepHelp[0]->setText(QStringLiteral("1. ") + ResStr(8747));
  lbl_StepHelp[1]->setText(QStringLiteral("2. ") + ResStr(8748));
  lbl_StepHelp[2]->setText(QStringLiteral("3. ") + ResStr(8749));
  for (int i = 0; i < 3; ++i) lbl_Step[i]->setText(ResStr(2845) + QStringLiteral(" %1:").arg(i + 1));
}

// Creates the objects the form works with and restores the last file type. The database and query
// stay unset until LoadQOMClass accepts a node.
void TMethImportDocuments::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(ImageObjects));
  FCurrentDatabase = nullptr;
  FRegExStandardTypes = 0;
  FFileList.clear();
  FRegExStandards = TGClass_DocumentImportRegExStandards::CreateRoot();
  FDBData_Object = TGClass_DBData_Object::CreateRoot();
  FSourceDir.clear();
  FAddInfo = TADCAddObjectInfo();
  FAddInfo.MaxDBSize = 0;
  // The flag keeps FileTypeChange from running: there is no database to ask yet, and the text just
  // read from the registry need not be written back. LoadQOMClass later refreshes the descriptions
  // for this type.
  FInCreate = true;
  tbx_FileType->setText(RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), kRecentFileType, QString()));
  FInCreate = false;
}

// FRegExStandards is null from here on. SelectedStandard copes with that, while LoadRegExStandards
// and RefreshRegExStandardList need it, so they belong between InitMethodForm and this call.
void TMethImportDocuments::DoneMethodForm() {
  FFileList.clear();
  FRegExStandards.reset();
  FDBData_Object.reset();
}

// Accepts an object query or a measuring point query of an open database. On a false result the
// form is unchanged, because the members and the field list are touched only after the last check
// of each branch.
bool TMethImportDocuments::LoadQOMClass(void* ANode) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(ANode));
  if (!node) return false;
  TGClass_Database* db = node->GetDatabase();
  if (!db || !db->IsOpen()) return false;
  if (auto* query = QuarloDynCast<TQOMDB_ObjectQuery>(node)) {
    // Without a query the type stays empty and is passed on like that; an empty field list then
    // ends in the message that there are no objects.
    TGClass_GQQuery* q = query->ObjectQueryNeeded();
    const QString type = q ? q->ObjectDescriptor : QString();
    QStringList fields;
    if (TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions())
      defs->GetFieldNamesExt(type, TabSetOf({1}), fields, 0, 2);
    if (fields.isEmpty()) {
      ShowMessageRes(MsgNoObjects, 2330, mtInformation);
      return false;
    }
    DestFields->clear();
    // Each line "Long name[FIELD]" is split into the display text and the field name, and
    // SelectedMappingField later reads the latter from column 1.
    for (const QString& f : fields) new QTreeWidgetItem(DestFields, {LongOfLine(f), FieldOfLine(f)});
    FCurrentQuery = node;
    FIsTargetObject = true;
  } else if (QuarloDynCast<TQOMDB_MesQuery>(node)) {
    FCurrentQuery = node;
    FIsTargetObject = false;
  } else {
    return false;
  }
  FCurrentDatabase = db;
  // The order matters: the page setup needs FIsTargetObject, the descriptions need
  // FCurrentDatabase, and the control states depend on the selection that the refresh leaves.
  SetupMappingPage();
  RefreshDocumentDescriptions();
  UpdateControlStates();
  return true;
}

void TMethImportDocuments::SetHelpCtrlClassMode(bool) {
  // The help picture: the type shown without a database, nothing refreshed or stored.
  FInCreate = true;
  tbx_FileType->setText(QStringLiteral("jpg"));
  FInCreate = false;
  UpdateControlStates();
}

void TMethImportDocuments::ShowStep(int AStep) {
  pan_Files->setVisible(AStep == 0);
  pan_Mapping->setVisible(AStep == 1);
  pan_Documents->setVisible(AStep == 2);
  QToolButton* b[3] = {btn_files, btn_Mapping, btn_Documents};
  // The check mark follows when ShowStep is called from code. A step outside 0 to 2 hides all
  // three pages and must not index the array.
  if (AStep >= 0 && AStep < 3) b[AStep]->setChecked(true);
}

int TMethImportDocuments::VisibleStep() const {
  // isHidden looks at the page's own flag, whereas isVisible would be false for each page as long
  // as the form itself is not shown.
  if (!pan_Files->isHidden()) return 0;
  if (!pan_Mapping->isHidden()) return 1;
  return 2;
}

// Fits the form to the kind of query. Measuring points have no mapping field, as their display
// name is the value searched for. InitLanguageCaptions sets two of the same texts, so it has to
// run before this method.
void TMethImportDocuments::SetupMappingPage() {
  cbx_UserDefinedFields->setChecked(FIsTargetObject);
  // Set directly as well, because toggled is not emitted when the box already has the wanted
  // state.
  DestFields->setEnabled(FIsTargetObject);
  if (FIsTargetObject) return;
  cbx_MultipleFiles->setText(ResStr(8732));
  cbx_UserDefinedFields->setEnabled(false);
  grp_DestFields->setVisible(false);
  lbl_MappingHelp->setText(ResStr(8746));
  MethodIcon->setPixmap(MethodPicturePixmap(ImageMeasuringPoints));
}

// Asks the database what it knows about the file type and lists the document descriptions allowed
// for it. With an empty type the list and FAddInfo stay as they were.
void TMethImportDocuments::RefreshDocumentDescriptions() {
  const QString type = tbx_FileType->text();
  if (type.isEmpty()) return;
  DescView->clear();
  // Reset first, so that nothing of the previous type remains when there is no database to fill
  // it.
  FAddInfo = TADCAddObjectInfo();
  FAddInfo.MaxDBSize = 0;
  if (FCurrentDatabase) FCurrentDatabase->DOCUMENTS_GetTypeInfo(type, FAddInfo);
  lbl_RegisterDocDescr->setText(ResStr(2918).replace(QStringLiteral("%s"), FAddInfo.Descriptors));
  lbl_FileTypeError->setVisible(!FAddInfo.CanStoreInDB);
  if (FAddInfo.CanStoreInDB) {
    // The box shows the default of the type. UpdateControlStates lets the user change it only for
    // zo_Userdefined, so for zo_compressedOnly the tick is fixed.
    cbx_Zip->setChecked(FAddInfo.ZipOption == zo_compressedOnly);
    const QString limit = cbx_MultipleFiles->isChecked() && cbx_depth->isChecked() ? kDepthDescriptors : FAddInfo.Descriptors;
    // An empty list means no restriction. "A, B," yields A and B, as blanks are trimmed and empty
    // parts dropped.
    QStringList allowed;
    for (const QString& d : limit.split(u',', Qt::SkipEmptyParts)) allowed << d.trimmed();
    TGClass_ObjectTypeDefinitions* defs = FCurrentDatabase ? FCurrentDatabase->ObjectTypeDefinitions() : nullptr;
    TGClass_ObjectTypes* types = defs ? defs->GetObjectTypes() : nullptr;
    for (int i = 0; types && i < types->ItemCount(); ++i) {
      TGClass_ObjectType* t = types->ObjectType(i);
      if (!t || !t->GetIsDocumentDescription()) continue;
      if (!allowed.isEmpty() && !allowed.contains(t->Descriptor(), Qt::CaseInsensitive)) continue;
      new QTreeWidgetItem(DescView, {t->GetDisplayNameCLDefault(), t->Descriptor()});
    }
    // Has to come before the selection below, since sorting takes the rows out of the view.
    SortCaseless(DescView, 0);
  }
  const bool rows = DescView->topLevelItemCount() > 0;
  DescView->setVisible(rows);
  pan_RegisterDocDescr->setVisible(!rows);
  // A single candidate is selected at once, which spares the user a step that the OK button would
  // otherwise wait for.
  if (DescView->topLevelItemCount() == 1) {
    DescView->setCurrentItem(DescView->topLevelItem(0));
    DescView->topLevelItem(0)->setSelected(true);
  }
}

// Searches the folder again for files of the type. It does nothing while the type or the folder is
// missing, so handlers may call it in either order of input.
void TMethImportDocuments::RefreshFileList() {
  const QString type = tbx_FileType->text();
  if (type.isEmpty() || FSourceDir.isEmpty()) return;
  TStringList found;
  FindFiles(FSourceDir, QStringLiteral("*.") + type, found, cbx_SubFolders->isChecked());
  QStringList list;
  for (int i = 0; i < found.Count(); ++i) list << found.Strings(i);
  // The sorted order has an effect on the import: without the multiple option ImportDocuments
  // takes the first match, so of two equally named files in different subfolders the first path in
  // this order is used.
  list.sort();
  list.removeDuplicates();
  FFileList = list;
  lbl_FileCount->setText(ResStr(8345).replace(QStringLiteral("%s"), QString::number(FFileList.size())));
  UpdateControlStates();
}

// Reads the standards for the types in FRegExStandardTypes. Without a file the box is refilled
// from what is already loaded.
void TMethImportDocuments::LoadRegExStandards() {
  const QString file = RegExConfigFileName();
  if (!file.isEmpty() && QFileInfo(file).isFile()) {
    // The same limit as for the download applies to a file that reached the folder in another way.
    if (QFileInfo(file).size() > MaxRegExConfigSize) throw EQuarloError::CreateResFmt(1044, {file});
    FRegExStandards->LoadConfigFile(file, FRegExStandardTypes, true);
  }
  RefreshRegExStandardList();
}

// Serves both option boxes. AMultipleClick is true for the multiple box, and only then may the
// question about the download appear, so ticking the depth box never asks.
void TMethImportDocuments::RegExOptionClick(bool AMultipleClick) {
  RefreshDocumentDescriptions();
  // The mask holds one bit, for the depth standards or the plain ones, or stays 0 when the
  // multiple option is off. It must be set before LoadRegExStandards reads it.
  FRegExStandardTypes = 0;
  if (cbx_MultipleFiles->isChecked())
    FRegExStandardTypes = TDIRSTypes(1u << (cbx_depth->isChecked() ? dirs_Depth : dirs_standard));
  const QString file = RegExConfigFileName();
  try {
    if (AMultipleClick && cbx_MultipleFiles->isChecked() && !file.isEmpty() && !QFileInfo::exists(file) &&
        AskMessageResFmt(MsgConfigMissing, {QDir::toNativeSeparators(file)}, 5559, MsgDlgButtons({mbYes, mbNo}), mbYes,
                         mtConfirmation) == mrYes)
      DownloadRegExConfig(OnlineUpdateServerBase(), file);
    // Tested anew, because the file may have arrived just now. If the user declined the download,
    // nothing is loaded.
    if (!file.isEmpty() && QFileInfo::exists(file)) LoadRegExStandards();
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
  UpdateControlStates();
}

void TMethImportDocuments::RefreshRegExStandardList() {
  // Clearing and filling would emit currentIndexChanged several times with a half-filled box. The
  // click handlers that lead here call UpdateControlStates themselves at the end.
  ddl_RegExStandards->blockSignals(true);
  ddl_RegExStandards->clear();
  int selected = -1;
  const QList<TGClass_DocumentImportRegExStandard*> standards = FRegExStandards->Standards();
  for (int i = 0; i < standards.size(); ++i) {
    ddl_RegExStandards->addItem(standards[i]->Name());
    if (selected < 0 && standards[i]->IsDefault()) selected = i;
  }
  // The first default standard wins. Without one the index becomes -1, which undoes the selection
  // Qt makes with the first added entry and keeps OK disabled until the user chooses.
  ddl_RegExStandards->setCurrentIndex(selected);
  ddl_RegExStandards->blockSignals(false);
}

// The box was filled in the order of Standards(), so its index is valid for that list too. The
// result is null without a choice or without loaded standards.
const TGClass_DocumentImportRegExStandard* TMethImportDocuments::SelectedStandard() const {
  const int i = ddl_RegExStandards->currentIndex();
  const QList<TGClass_DocumentImportRegExStandard*> standards =
      FRegExStandards ? FRegExStandards->Standards() : QList<TGClass_DocumentImportRegExStandard*>();
  return i >= 0 && i < standards.size() ? standards[i] : nullptr;
}

// Works out the enabled states from the present input alone, so it can be called at any time and
// after any change.
void TMethImportDocuments::UpdateControlStates() {
  const bool multiple = cbx_MultipleFiles->isChecked();
  cbx_depth->setEnabled(FIsTargetObject && multiple);
  Btn_Info->setEnabled(multiple);
  Btn_SetDefaultRegEx->setEnabled(multiple);
  ddl_RegExStandards->setEnabled(multiple);
  // OK needs a folder, at least one file and a description. A mapping field is needed only while
  // its box is ticked, and a standard only with the multiple option.
  ButtonOK->setEnabled(!tbx_Path->text().isEmpty() &&
                       (!DestFields->selectedItems().isEmpty() || !cbx_UserDefinedFields->isChecked()) &&
                       !FFileList.isEmpty() && !DescView->selectedItems().isEmpty() &&
                       (!multiple || ddl_RegExStandards->currentIndex() >= 0));
  cbx_Overwrite->setEnabled(FAddInfo.EditDocument);
  // Packing is the user's choice only if the type leaves it open and the content goes into the
  // database; a link has nothing to pack.
  cbx_Zip->setEnabled(FAddInfo.ZipOption == zo_Userdefined && rbt_SaveAsFile->isChecked());
}

void TMethImportDocuments::FileTypeChange() {
  // Set while code fills the field, so a preset text is neither stored nor used for a search.
  if (FInCreate) return;
  RefreshDocumentDescriptions();
  RefreshFileList();
  RegWriteString(QStringLiteral("Folders"), QStringLiteral("Recent"), kRecentFileType, tbx_FileType->text());
  UpdateControlStates();
}

void TMethImportDocuments::EditFileType() {
  QString text = tbx_FileType->text();
  const QString before = text;
  if (!ExecuteStringDialog(text, ResStr(4400), false, tbx_FileType->mapToGlobal(QPoint(0, 0)),
                           tbx_FileType->maxLength()) ||
      text == before)
    return;
  tbx_FileType->setText(text);  // its change handler refreshes and stores the type
}

bool TMethImportDocuments::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialog is handed to AfterEvent instead of being opened inside the focus event, and the
  // event itself still goes on to the base class.
  if (Watched == tbx_FileType && UserFocusIn(Event) && !FInCreate) AfterEvent(this, [this] { EditFileType(); });
  return TQuarloMethodForm::eventFilter(Watched, Event);
}

void TMethImportDocuments::Btn_SelectDirClick() {
  QString folder = FSourceDir;
  if (!SelectFolderDialogDefault(ResStr(1658), folder, QStringLiteral("ImportDocuments"))) return;
  SetSourceDir(folder);
}

void TMethImportDocuments::SetSourceDir(const QString& AFolder) {
  FSourceDir = AFolder;
  lbl_Chose->setText(QDir::toNativeSeparators(AFolder));
  RefreshFileList();
  UpdateControlStates();
}

void TMethImportDocuments::btn_RegisterDocDescrClick() {
  if (!FCurrentDatabase) return;
  TDlgAddADCReg dialog(FCurrentDatabase, cbx_depth->isChecked() ? kDepthDescriptors : QString(), this);
  dialog.exec();
  // Done whatever the dialog returned, so a newly registered description shows up in the list.
  RefreshDocumentDescriptions();
  UpdateControlStates();
}

// Shows how the chosen standard takes the file names apart, with the same ProcessExpression call
// the import uses. Nothing is written to the database.
void TMethImportDocuments::Btn_InfoClick() {
  if (FFileList.isEmpty()) {
    ShowMessageRes(MsgNoFile, 3876, mtInformation);
    return;
  }
  try {
    TQuarloPtr<TGClass_DocImportDepths> depths = TGClass_DocImportDepths::CreateRoot();
    depths->ProcessExpression(FFileList, SelectedStandard());
    EditInPropertyDialog(depths.get(), ResStr(7976), nullptr, mapToGlobal(QPoint(0, 0)), 0, 32, 730, 480, -1);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

// Edits a separate object instead of FRegExStandards, so cancelling leaves both the file and the
// loaded standards as they are.
void TMethImportDocuments::Btn_SetDefaultRegExClick() {
  const QString file = RegExConfigFileName();
  if (file.isEmpty()) return;
  try {
    TQuarloPtr<TGClass_DocumentImportRegExStandards> edit = TGClass_DocumentImportRegExStandards::CreateRoot();
    if (QFileInfo(file).isFile()) {
      if (QFileInfo(file).size() > MaxRegExConfigSize) throw EQuarloError::CreateResFmt(1044, {file});
      edit->LoadConfigFile(file, 0, true);
    }
    if (!EditInPropertyDialog(edit.get(), ResStr(5586), nullptr, mapToGlobal(QPoint(0, 0)), 0, 32, 650, 450, 180))
      return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    edit->SaveConfigFile(file);
    // Reads the saved file back with the form's own type mask, which the editing object above did
    // not use.
    LoadRegExStandards();
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
  UpdateControlStates();
}

// Turns the boxes into the flag bits that ImportDocuments and ImportFile test.
quint32 TMethImportDocuments::ImportOptions() const {
  quint32 options = 0;
  // The packing flag depends on storing in the database, as a tick may remain on the disabled box
  // after switching to links.
  if (rbt_SaveAsFile->isChecked() && cbx_Zip->isChecked()) options |= ido_Zip;
  if (cbx_Overwrite->isChecked()) options |= ido_Overwrite;
  if (rbt_SaveAsFile->isChecked()) options |= ido_StoreInDB;
  // A tick may also remain on the disabled depth box. That has no effect, since ImportFile uses
  // the depths only with an entry, and entries exist only with ido_Multiple.
  if (cbx_depth->isChecked()) options |= ido_Depth;
  if (cbx_MultipleFiles->isChecked()) options |= ido_Multiple;
  return options;
}

QString TMethImportDocuments::SelectedMappingField() const { return SelectedColumn1(DestFields); }
QString TMethImportDocuments::SelectedDescription() const { return SelectedColumn1(DescView); }
bool TMethImportDocuments::SelectDescription(const QString& ADescriptor) { return SelectColumn1(DescView, ADescriptor); }
bool TMethImportDocuments::SelectMappingField(const QString& AFieldName) { return SelectColumn1(DestFields, AFieldName); }

// Runs the import and closes the form on success. On failure the form stays open with its input,
// and the result is false.
bool TMethImportDocuments::ButtonOKClick() {
  if (!FCurrentDatabase || !FCurrentQuery) return false;
  QStringList protocol;
  bool failed = false;
  // Tells the handler below whether the query got through. Before that there is no protocol worth
  // showing, just the error.
  bool ran = false;
  try {
    TGClass_ObjectTypeDefinitions* defs = FCurrentDatabase->ObjectTypeDefinitions();
    if (!defs || !defs->HasObjectType(SelectedDescription(), false)) throw EQuarloError::CreateRes(MsgNotRegistered);
    const quint32 options = ImportOptions();
    TGClass_GQQuery* query = FCurrentQuery->ExecutedObjectQueryNeeded();
    ran = true;
    // MaxDBSize counts units of 1024 bytes. It is widened to 64 bits before the multiplication, as
    // 4194304 units already make 4294967296 bytes, which 32 bits cannot hold. A value of 0 stays
    // 0, which ImportFile takes as no limit.
    if (query && query->IsExecuted() && !ActionCancelRequested)
      ImportDocuments(*query, tbx_DocName->text(), tbx_FileType->text(), SelectedMappingField(), tbx_Path->text(),
                      SelectedDescription(), FFileList, protocol, qint64(quint32(FAddInfo.MaxDBSize)) * 1024, options);
  } catch (const std::exception& e) {
    failed = true;
    QString label = ResStr(QX_ProtocolCaption);
    if (!label.endsWith(u':')) label += u':';
    // ImportDocuments fills the protocol even when it throws, so the user sees what was imported
    // before the error.
    if (ran) ShowProtocolDialog(protocol, ResStr(QX_ProtocolCaption), label);
    ShowImportError(e);
  }
  if (failed) return false;
  QString label = ResStr(QX_ProtocolCaption);
  if (!label.endsWith(u':')) label += u':';
  ShowProtocolDialog(protocol, ResStr(QX_ProtocolCaption), label);
  // Copied before done(1) closes the form, so the refresh afterwards does not depend on the form's
  // members.
  TQOM_Elementar* node = FCurrentQuery;
  done(1);
  node->Refresh(false, false);
  return true;
}

// --- the run ---------------------------------------------------------------------------------

void TMethImportDocuments::ImportDocuments(TGClass_GQQuery& AQuery, const QString& ADocName, const QString& AFileType,
                                           const QString& AMappingField, const QString& AFolder,
                                           const QString& ADescription, const QStringList& AFiles,
                                           QStringList& AProtocol, qint64 AMaxSize, quint32 AOptions) {
  LastCounts = TImportDocumentsCounts();
  QStringList lines;
  // Puts the counts in front of the collected lines. It runs once, either at the normal end or in
  // the exception handler, and only there does AProtocol receive its text.
  const auto summary = [&] {
    QStringList head;
    const auto add = [&](quint16 AMsg, int ACount) {
      if (ACount <= 0) return;
      QString text = ResStr(AMsg);
      if (!text.endsWith(u':')) text += u':';
      head << text + u' ' + QString::number(ACount);
    };
    // The first figure includes the replacements: 3 new and 2 replaced documents give 5 here and 2
    // in the next line. Counts of zero get no line.
    add(8337, LastCounts.Imported + LastCounts.Replaced);
    add(8338, LastCounts.Replaced);
    add(8339, LastCounts.Present);
    add(8340, LastCounts.Violations);
    if (!head.isEmpty()) head << QString();
    AProtocol << head << lines;
  };
  try {
    TQuarloPtr<TGClass_DocImportDepths> depths = TGClass_DocImportDepths::CreateRoot();
    // The expression is applied once to the whole file list; each object then picks its own
    // entries from the result.
    if (AOptions & ido_Multiple) depths->ProcessExpression(AFiles, SelectedStandard());
    QStringList names;
    // Runs parallel to AFiles, so an index found in names also gives the full path.
    for (const QString& f : AFiles) names << QFileInfo(f).fileName();
    const int count = AQuery.ObjectCount();
    RunImportItems(
        MsgCaption, count + 1, [count](int i) { return QStringLiteral("%1 / %2").arg(i + 1).arg(count); },
        [&](int i) {
          // There is one item more than objects. With 5 objects the sixth item, i = 5, ends here.
          if (i >= count) return;
          TGClass_GQResultObject* result = AQuery.ObjectAt(i);
          if (!result) return;
          // The value and the INVID.
          QString value, invid;
          if (FIsTargetObject) {
            // The query result does not carry the field contents, so the object is loaded to read
            // its mapping field and its INVID.
            TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(FCurrentDatabase);
            FDBData_Object->OBJECT_LoadData(*FCurrentDatabase, *object, result->PRJID(), result->LocationID(),
                                            TabSetOf({1}), TLTO_TabSet());
            invid = object->INVID_GetLocationINVID();
            // Without a mapping field the display name is what the file names are compared with.
            value = AMappingField.isEmpty() ? result->VisName() : object->GENDATA_GetFieldContent(AMappingField);
          } else {
            invid = result->ObjectIdent();
            value = result->VisName();
          }
          // An object without a value is passed over without a protocol line, since an empty text
          // could match no sensible file.
          if (value.isEmpty()) return;
          // The files of the object.
          QList<QPair<QString, const TGClass_DocImportDepth*>> files;
          // The list files keeps bare pointers to these entries, so ofObject has to live until the
          // loop over files has ended.
          TQuarloPtr<TGClass_DocImportDepths> ofObject = TGClass_DocImportDepths::CreateRoot();
          if (AOptions & ido_Multiple) {
            depths->GetCollectionByObjectName(value, *ofObject);
            for (TGClass_DocImportDepth* e : ofObject->Entries()) files.append({e->FileName(), e});
          } else {
            // The whole file name must match, regardless of case: value "B12" with type "pdf"
            // finds "b12.PDF" but not "B12_a.pdf". The search ends at the first hit.
            const QString wanted = value + u'.' + AFileType;
            for (qsizetype n = 0; n < names.size(); ++n)
              if (names[n].compare(wanted, Qt::CaseInsensitive) == 0) {
                files.append({AFiles[n], nullptr});
                break;
              }
          }
          if (files.isEmpty()) {
            lines << ProtocolHead(invid, result->VisName()) + QStringLiteral("  ----") +
                         ResStr(MsgNoDocument).replace(QStringLiteral("%s"), value);
            return;
          }
          for (const auto& [file, entry] : files)
            ImportFile(file, entry, result->PRJID(), invid, result->VisName(), ADocName, AFileType, AFolder,
                       ADescription, AMaxSize, AOptions, lines);
        });
  } catch (...) {
    // Writes the protocol of the work done so far before the error travels on to ButtonOKClick.
    summary();
    throw;
  }
  summary();
}

void TMethImportDocuments::ImportFile(const QString& AFileName, const TGClass_DocImportDepth* AEntry,
                                      const QString& APRJID, const QString& AINVID, const QString& AVisName,
                                      const QString& ADocName, const QString& AFileType, const QString& AFolder,
                                      const QString& ADescription, qint64 AMaxSize, quint32 AOptions,
                                      QStringList& ALines) {
  // The order of work is: read the existing documents, settle the name, apply the overwrite rule,
  // read and measure the content, then write. An existing document or an excessive size ends the
  // method with a protocol line; a file that cannot be read raises an exception and so ends the
  // run.
  TGClass_Database& db = *FCurrentDatabase;
  TQuarloPtr<TGClass_DocumentsOfObject> docs = TGClass_DocumentsOfObject::CreateRoot();
  // An object's documents are attached to its location, a measuring point's to its INVID.
  docs->LinkType = FIsTargetObject ? AdcTet_Location : AdcTet_InvId;
  docs->PRJID = APRJID;
  docs->INVID = AINVID;
  db.DOCUMENTS_ReadDocumentsOfObject(*docs);
  // The name.
  const QString bare = QFileInfo(AFileName).completeBaseName();
  // An empty name pattern falls back to the file name without its last extension, so "scan.v2.pdf"
  // becomes "scan.v2". With an entry, the pattern is filled in from what the expression found.
  QString name;
  if ((AOptions & ido_Multiple) && AEntry)
    name = ADocName.isEmpty() ? bare : AEntry->GetDocumentName(ADocName);
  else
    name = ADocName.isEmpty() ? bare : ADocName;
  const QString head = ProtocolHead(AINVID, AVisName);
  // The rule for existing documents.
  bool replacement = false;
  if (docs->HasDocumentFullPath(AFolder + u'\\' + name)) {
    // Without the overwrite option an existing document stays untouched and is counted as present.
    if (!(AOptions & ido_Overwrite)) {
      ALines << head + QStringLiteral("  ----") + ResStr(MsgExists).replace(QStringLiteral("%s"), name);
      ++LastCounts.Present;
      return;
    }
    replacement = true;
  }
  const QFileInfo info(AFileName);
  TGClass_DocumentItem* item = docs->GetDocumentItems()->AddItem();
  item->SetADC_TYPE(AFileType);
  // A stored document keeps no file name, while a link needs one to find its file again.
  item->SetADC_FILE((AOptions & ido_StoreInDB) ? QString() : db.DOCUMENTS_GetAliasFileName(AFileName));
  item->SetADC_NAME(name);
  item->SetADC_DATETIME(QDateTimeToDateTime(info.lastModified()));
  item->SetADCLink_DatabaseName(db.DatabaseName());
  item->SetADCLink_PRJID(APRJID);
  item->SetADCLink_INVID(AINVID);
  item->SetADC_DESC(ADescription);
  if ((AOptions & ido_Depth) && AEntry) {
    if (!item->ADC_DepthInfo) item->ADC_DepthInfo = std::make_unique<TADC_DepthInfo>();
    // Each depth is set only if the expression delivered it, so a file name with just an upper
    // depth leaves the lower one as it was.
    if (AEntry->Params.contains(QStringLiteral("DEPTHFROM")))
      item->ADC_DepthInfo->DepthTop = TextToFloatOrNaN(AEntry->Params.value(QStringLiteral("DEPTHFROM")));
    if (AEntry->Params.contains(QStringLiteral("DEPTHTO")))
      item->ADC_DepthInfo->DepthBottom = TextToFloatOrNaN(AEntry->Params.value(QStringLiteral("DEPTHTO")));
  }
  // The old document of a replacement: found now, deleted only with the new one's rows.
  qint32 oldID = -1;
  if (replacement) {
    bool updated = false;
    TQuarloPtr<TGClass_DocumentItem> probe = TGClass_DocumentItem::CreateRoot();
    probe->SetADC_NAME(name);
    probe->SetADC_TYPE(AFileType);
    if (!docs->HasDocument(AFolder + u'\\', *probe, oldID, updated, true)) oldID = -1;
  }
  // The content read, packed and measured before anything is written (64-bit sizes).
  if (AOptions & ido_StoreInDB) {
    const auto tooLarge = [&] {
      ALines << head + QStringLiteral("  ----") + ResStr(MsgTooLarge).replace(QStringLiteral("%s"), FormatByteSize(AMaxSize));
      ++LastCounts.Violations;
    };
    // An unpacked file over the limit is refused before it is read. With packing the decision has
    // to wait: under a limit of 1048576 bytes a file of 3000000 bytes is accepted if it packs down
    // to 800000.
    if (AMaxSize > 0 && !(AOptions & ido_Zip) && info.size() > AMaxSize) return tooLarge();
    // The size is stored as a 32-bit number, so files above 2147483647 bytes are refused, with or
    // without packing.
    if (info.size() > qint64(std::numeric_limits<qint32>::max())) return tooLarge();
    QFile in(AFileName);
    if (!in.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1686, {QDir::toNativeSeparators(AFileName)});
    QByteArray bytes = in.readAll();
    // readAll returns what it got even after a read error, so the error state must be asked or a
    // truncated document would be stored.
    if (in.error() != QFileDevice::NoError)
      throw EQuarloError::CreateResFmt(1686, {QDir::toNativeSeparators(AFileName)});
    // Taken before the next line moves the bytes away.
    qint64 size = bytes.size();
    item->ADC_DATA = std::make_unique<TQuarloStream>(std::move(bytes));
    if (AOptions & ido_Zip) {
      item->ZipData();  // gives the size before packing: the packed size is what counts
      size = item->ADC_DATA->Size();
    }
    // Repeated for the final size, which is the packed one with ido_Zip and otherwise the number
    // of bytes really read.
    if ((AMaxSize > 0 && size > AMaxSize) || size > qint64(std::numeric_limits<qint32>::max())) return tooLarge();
    item->SetADC_SIZE(qint32(size));
  }
  // One transaction: the new rows, the old document's removal and the folder entry. The
  // folder tree was completed when it was read; the new document gets no node of its own
  // beside the one it takes over or is given here. A retry with another ADC_ID (a unique-key
  // clash) runs the work again, so it undoes what an earlier attempt did to the tree.
  TGClass_DocumentStructure* tree = docs->GetDocumentStructure();
  // Collected before the transaction, while the nodes still carry the old ID. A retry therefore
  // finds the same nodes, even after an earlier attempt has given them a new ID.
  QList<TGClass_DocumentStructureNode*> oldNodes;
  if (replacement && oldID >= 0) {
    // A std::function, because the lambda has to call itself for the child nodes.
    std::function<void(TGClass_DocumentStructureNode*)> collect = [&](TGClass_DocumentStructureNode* ANode) {
      for (TGClass_DocumentStructureNode* c : ANode->Children()) {
        // The node type is tested along with the ID, so a node of another kind with the same
        // number is not taken for the document.
        if (c->GetNodeType() == AdcTet_Document && c->GetDocumentID() == oldID) oldNodes << c;
        collect(c);
      }
    };
    collect(tree->GetRootNode());
  }
  const bool wasNew = tree->NewDocTree;
  TGClass_DocumentStructureNode* added = nullptr;
  db.DOCUMENTS_AddDocument(*item, (AOptions & ido_StoreInDB) != 0, [&] {
    // Each attempt starts from the same state of the tree, otherwise a retry would leave a second
    // node for the same document.
    tree->NewDocTree = wasNew;
    if (added) {
      added->ParentNode()->GetChildNodes()->FreeCollectionItem(added);
      added = nullptr;
    }
    if (replacement && oldID >= 0) {
      TQuarloPtr<TGClass_DocumentItem> old = TGClass_DocumentItem::CreateRoot();
      old->SetADC_ID(oldID);
      old->SetADC_DESC(ADescription);
      db.DOCUMENTS_DeleteDocument(*old);
    }
    // The old document's folder entries name the new one.
    for (TGClass_DocumentStructureNode* n : oldNodes) n->SetDocumentID(item->ADC_ID());
    // A new node is made only if no old one is taken over. The document ID is read inside this
    // function because it can differ between attempts.
    if (oldNodes.isEmpty() && !AFolder.isEmpty())
      if (TGClass_DocumentStructureNode* node = tree->AddPath(AFolder, AdcTet_Unknown, nullptr, AdcNode_User, nullptr))
        added = tree->AddDocument(node, item->ADC_ID());
    // The structure is written only if a node was changed or added.
    if (!oldNodes.isEmpty() || added) db.DOCUMENTS_HandleStructure(tecmd_update, *docs);
  });
  QString line = head + u'(' + name + QStringLiteral(")  ----") + ResStr(MsgSuccess);
  if (replacement) line += u' ' + ResStr(MsgOverwritten);
  ALines << line;
  // Reached only after DOCUMENTS_AddDocument has returned, so a document whose writing raised an
  // error is not counted.
  if (replacement)
    ++LastCounts.Replaced;
  else
    ++LastCounts.Imported;
}
