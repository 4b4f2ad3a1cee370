/*
 * Imports borehole files as new objects of one chosen type. The three source buttons fill FList
 * and set Choose, the type list sets ImpDesc, and UpdateSelection enables the OK button once both
 * are there. ButtonOKClick then looks up the type's filter and hands FList to ImportSEPFiles, or
 * to ImportSEPCatalog, which cuts a catalogue into pieces and passes them one by one to
 * ImportSEPFiles. InitMethodForm clears the target, so it has to run before LoadQOMClass, which
 * supplies the database and project that the import writes to.
 */
#include "methods/Meth_Import_SEP1.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "tables/TG_FormulaOptions.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
constexpr quint16 MsgCaption = 2450;       // "SEP import"
constexpr quint16 MsgHelpText = 20615;     // the form's help line
constexpr quint16 MsgNotSelected = 2454;   // "not selected"
constexpr quint16 MsgImported = 2456;      // success
constexpr quint16 MsgNoFilter = 2246;      // no import filter for the type
constexpr quint16 MsgDamaged = 2074;       // damaged SEP1 file
constexpr quint16 MsgCannotOpen = 1686;    // unable to open file
constexpr qint32 SEPMethodImage = 32;

// The object types offered: those of the special kinds 1 and 2.
constexpr qint32 SEPSpecialType1 = 1;
constexpr qint32 SEPSpecialType2 = 2;

// On Windows "C:\data" becomes "C:/data/". An empty folder stays empty, since a lone "/" would
// name the root directory.
QString PathWithDelimiter(const QString& AFolder) {
  QString f = QDir::fromNativeSeparators(AFolder);
  if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
  return f;
}
}  // namespace

bool IsSEPCatalogMarkerLine(const QByteArray& ALine) {
  // Each pair is looked up on its own and just its first occurrence counts: "0001HY" is a marker,
  // and so is "SE01HY" through its HY, but "HY01HY" is not, because HY is found at index 0. Lines
  // too short give -1 and fail.
  for (const char* pair : {"HY", "GE", "SE", "IG", "BV"})
    if (ALine.indexOf(pair) == 4) return true;
  return false;
}

// One hook serves the whole process. It is returned by reference so that a caller can assign it,
// and it stays set until it is assigned again.
TSEPChooseFilesHook& SEPChooseFilesHook() {
  static TSEPChooseFilesHook hook;
  return hook;
}

// Builds the controls without texts; InitLanguageCaptions supplies those. The New... helpers
// create the labels and buttons and store them in the members passed to them, so these must not be
// used before the calls.
TMethImport_SEP1::TMethImport_SEP1(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethImport_SEP1"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption));

  GBWhat = NewMethodFileChoice(this, {&BTFiles, &BTDir, &BTKat}, LBAuswahl, LBSelected);
  top->addWidget(GBWhat);

  GBInTo = new QGroupBox(this);
  auto* into = new QVBoxLayout(GBInTo);
  DescView = new TQuarloListView(GBInTo);
  DescView->setColumnCount(2);
  DescView->setHeaderHidden(true);
  DescView->setRootIsDecorated(false);
  DescView->setColumnWidth(0, 320);
  DescView->setColumnWidth(1, 85);
  DescView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DescView->setSelectionMode(QAbstractItemView::SingleSelection);
  DescView->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"));
  into->addWidget(DescView);
  top->addWidget(GBInTo, 1);

  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setDefault(true);

  QuarloConnect(BTFiles, &QPushButton::clicked, this, [this] { BTFilesClick(); });
  QuarloConnect(BTDir, &QPushButton::clicked, this, [this] { BTDirClick(); });
  QuarloConnect(BTKat, &QPushButton::clicked, this, [this] { BTKatClick(); });
  // Fires for selections made by code as well, which is how SelectDescriptor gets its choice into
  // ImpDesc.
  QuarloConnect(DescView, &QTreeWidget::currentItemChanged, this, [this] { DescViewSelectItem(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(480, 440);
}

TMethImport_SEP1::~TMethImport_SEP1() = default;

void TMethImport_SEP1::InitLanguageCaptions() {
  setWindowTitle(ResStr(MsgCaption));
  TracingCaption->setText(ResStr(2451));
  LBHelp->setText(ResStr(MsgHelpText));
  GBWhat->setTitle(ResStr(2452));
  BTFiles->setText(ResStr(2189));
  BTDir->setText(ResStr(2190));
  BTKat->setText(ResStr(2212));
  LBAuswahl->setText(ResStr(2453) + u':');
  GBInTo->setTitle(ResStr(2455));
  ButtonOK->setText(ResStr(1688));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
  // The "not selected" text comes from the resources too, so the label is rewritten along with the
  // captions.
  UpdateSelection();
}

// Puts the form back to its empty state. With Choose at 0 and no type the final UpdateSelection
// disables the OK button.
void TMethImport_SEP1::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(SEPMethodImage));
  Database = nullptr;
  PrjObj = nullptr;
  PrjKnoten = nullptr;
  FList.clear();
  Choose = 0;
  AnDir.clear();
  ImpDesc.clear();
  UpdateSelection();
}

void TMethImport_SEP1::DoneMethodForm() { FList.clear(); }

void TMethImport_SEP1::FillTypeList() {
  // Without the block, clearing and filling the list would run DescViewSelectItem and could
  // overwrite ImpDesc, which is needed below to restore the selection.
  DescView->blockSignals(true);
  DescView->clear();
  // The names as the definitions list them ("name [descriptor]", image 171); the second
  // column holds the descriptor.
  if (TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions()) {
    TStringList lines;
    defs->GetObjectTypeNames(lines, SEPSpecialType1, SEPSpecialType2, true);
    for (int i = 0; i < lines.Count(); ++i) {
      auto* type = static_cast<TGClass_ObjectType*>(lines.Objects(i));
      if (!type) continue;
      // Column 1 holds the bare descriptor because it is the key: selecting, listing and the
      // import read that column and never the display name.
      auto* item = new QTreeWidgetItem(DescView, {lines.Strings(i), type->Descriptor()});
      DescView->SetItemImage(item, 171);
    }
  }
  DescView->sortItems(0, Qt::AscendingOrder);
  DescView->setColumnWidth(0, 320);
  DescView->setColumnWidth(1, 85);
  DescView->blockSignals(false);
  // Done after the signals are released, so that restoring the earlier type runs
  // DescViewSelectItem as a click would.
  if (!ImpDesc.isEmpty() && !SelectDescriptor(ImpDesc)) DescView->setCurrentItem(nullptr);
}

QStringList TMethImport_SEP1::ListedDescriptors() const {
  QStringList out;
  for (int i = 0; i < DescView->Count(); ++i) out << DescView->Item(i)->text(1);
  return out;
}

// Compares exactly, with case, and takes the first match. False leaves the current item as it was.
bool TMethImport_SEP1::SelectDescriptor(const QString& ADescriptor) {
  for (int i = 0; i < DescView->Count(); ++i)
    if (DescView->Item(i)->text(1) == ADescriptor) {
      DescView->setCurrentItem(DescView->Item(i));
      DescView->Item(i)->setSelected(true);
      return true;
    }
  return false;
}

bool TMethImport_SEP1::LoadQOMClass(void* Node) {
  // The cast from void* is unchecked, so Node must point to a TG_Quarlo; the dynamic cast then
  // turns away nodes that are not an objects folder.
  auto* folder = QuarloDynCast<TQOMDB_Objects>(static_cast<TG_Quarlo*>(Node));
  if (!folder) return false;
  TGClass_Database* db = folder->GetDatabase();
  TGClass_DatabaseProject* prj = folder->GetProjekt();
  if (!db || !prj) return false;
  // The members are assigned only after both lookups succeeded, so a refused node leaves the
  // earlier target in place. PrjKnoten may be null; ButtonOKClick tests it before use.
  Database = db;
  PrjObj = prj;
  PrjKnoten = folder->GetProjektKnoten();
  FillTypeList();
  UpdateSelection();
  return true;
}

// The type list comes from the system definitions and needs no database, so the form can be filled
// here without a node.
void TMethImport_SEP1::SetHelpCtrlClassMode(bool) {
  FillTypeList();
  UpdateSelection();
}

void TMethImport_SEP1::BTFilesClick() {
  const QString filter = ResStr(2177);
  QStringList files;
  bool ok = false;
  if (SEPChooseFilesHook()) {
    ok = SEPChooseFilesHook()(filter, files);
  } else {
    // Turns a "text|patterns" filter into Qt's form: "Text|*.a;*.b" becomes "Text (*.a *.b)".
    // Without a bar the whole string is taken as patterns.
    const qsizetype bar = filter.indexOf(u'|');
    const QString patterns = bar < 0 ? filter : filter.mid(bar + 1);
    const QString nameFilter =
        (bar < 0 ? QString() : filter.left(bar)) + QStringLiteral(" (") + QString(patterns).replace(u';', u' ') + u')';
    files = QFileDialog::getOpenFileNames(this, ResStr(MsgCaption), QString(), nameFilter);
    ok = !files.isEmpty();
  }
  // Cancelling keeps the earlier choice. If files were chosen but none of them exists, the choice
  // is emptied instead.
  if (!ok) return;
  QStringList existing;
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) existing << f;
  FList = existing;
  Choose = FList.isEmpty() ? 0 : 1;
  UpdateSelection();
}

void TMethImport_SEP1::BTDirClick() {
  QString folder = AnDir;
  if (!SelectFolderDialogDefault(ResStr(1658), folder, QStringLiteral("ImportSEP"))) return;
  // Reset before the search, so a folder without matching files ends as "nothing chosen" and not
  // as the previous source.
  Choose = 0;
  AnDir = PathWithDelimiter(folder);
  TStringList found;
  FindFiles(AnDir, QLatin1String(SEP1FilePatterns), found, false);
  FList.clear();
  for (int i = 0; i < found.Count(); ++i) FList << found.Strings(i);
  if (!FList.isEmpty()) Choose = 2;
  UpdateSelection();
}

void TMethImport_SEP1::BTKatClick() {
  QString file;
  if (!OpenFileDialog(ResStr(2219), file, QString()) || file.isEmpty()) return;
  // Both early returns keep the earlier choice. After them FList holds exactly one existing file,
  // which ButtonOKClick sends through the splitter because Choose is 3.
  if (!QFileInfo(file).isFile()) return;
  FList = QStringList{file};
  Choose = 3;
  UpdateSelection();
}

void TMethImport_SEP1::DescViewSelectItem() {
  QTreeWidgetItem* item = DescView->currentItem();
  // A null current item leaves ImpDesc unchanged.
  if (item) ImpDesc = item->text(1);
  UpdateSelection();
}

void TMethImport_SEP1::UpdateSelection() {
  // Choose tells where FList came from: 1 single files, 2 a folder, 3 a catalogue, 0 nothing.
  // value(0) yields an empty string for an empty list, where at(0) would be out of range.
  switch (Choose) {
    case 1:
      LBSelected->setText(QDir::toNativeSeparators(FList.value(0)) + QStringLiteral("  ..."));
      break;
    case 2:
      LBSelected->setText(QDir::toNativeSeparators(AnDir));
      break;
    case 3:
      LBSelected->setText(QDir::toNativeSeparators(FList.value(0)));
      break;
    default:
      LBSelected->setText(ResStr(MsgNotSelected));
  }
  ButtonOK->setEnabled(Choose != 0 && !ImpDesc.isEmpty());
}

bool TMethImport_SEP1::ButtonOKClick() {
  // Repeats the button's conditions for direct callers and adds the database, which
  // UpdateSelection does not check. PrjObj needs no test of its own, as LoadQOMClass sets it
  // together with Database.
  if (Choose == 0 || ImpDesc.isEmpty() || !Database) return false;
  ImportedObjects = 0;
  try {
    // Lives inside the try block, so the scope has ended before either the error or the success
    // message is shown.
    TProgressScope progress(MsgCaption, 100, qxaOpt_AllowCancel);
    const TSVO_SEPFltrs* filters = SEPFiltersInstance();
    const TSVO_SEPFltr* filter = filters ? filters->GetFltr(ImpDesc) : nullptr;
    // Raised before the linked types are prepared, so a type without a filter changes nothing in
    // the database.
    if (!filter) throw EQuarloError::CreateResFmt(MsgNoFilter, {ImpDesc});
    Database->OBJECT_PrepareLinkedObjectTypes(ImpDesc, nullptr, PrjObj->GetDatabaseProject_ProjectID(), 0, {}, {});
    if (Choose == 3)
      ImportSEPCatalog(FList, ImpDesc, filter);
    else
      ImportSEPFiles(FList, ImpDesc, filter);
    if (PrjKnoten) {
      // The project's folders show the type's query once objects of it are there.
      PrjKnoten->CheckForNewLTP(ImpDesc);
      PrjKnoten->RefreshOpenQuerys();
    }
  } catch (const std::exception& e) {
    ShowImportError(e);
    return false;
  }
  ShowMessageRes(MsgImported, MsgCaption, mtInformation);
  // Only the source is reset. ImpDesc stays, so another source can be imported into the same type
  // straight away.
  Choose = 0;
  FList.clear();
  UpdateSelection();
  return true;
}

void TMethImport_SEP1::ImportSEPFiles(const QStringList& AFiles, const QString& AObjectType,
                                      const TSVO_SEPFltr* AFilter) {
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  TProgressScope progress(MsgCaption, int(AFiles.size()) + 1, qxaOpt_AllowCancel);
  const QString projectID = PrjObj->GetDatabaseProject_ProjectID();
  const QString projectGUID = Database->GetProjectGUIDByPrjID(projectID);
  const TFormulaCalculationOptions formulaOptions = FormulaOption(trecfcopt_ObjectTable) |
                                                    FormulaOption(trecfcopt_ObjectEdit) |
                                                    FormulaOption(trecfcopt_ObjectIgnoreEventFields);
  for (const QString& file : AFiles) {
    TProgressScope::Step(QDir::toNativeSeparators(file));
    // Cancelling is tested between files, before the next one is read, so a running object is
    // always finished. The method then returns normally; ImportSEPCatalog has to test the request
    // itself.
    if (ActionCancelRequested) break;
    TStringList lines;
    lines.LoadFromFile(file);
    // Each file gets a new object, initialised for the project and type before the lines are read
    // into it.
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(Database);
    object->RUNTIME_InitialisationNewInProject(projectGUID, projectID, quint32(-1), Database->ObjectTypeDefinitions(),
                                               AObjectType);
    if (object->IMPORT_ReadSEP1(lines, AFilter) != 0)
      throw EQuarloError::CreateResFmt(MsgDamaged, {QDir::toNativeSeparators(file)});
    // One transaction per object: a failure leaves nothing of this object.
    access->OBJECT_Add(nullptr, *Database, *object, projectID, 0, formulaOptions, {});
    // Counted after OBJECT_Add has returned, so a throwing object is left out. For a catalogue the
    // count runs on over its pieces, since ButtonOKClick alone resets it.
    ++ImportedObjects;
  }
}

bool SplitSEPCatalogue(const QString& ACatalogue, const QString& APiece, const std::function<bool()>& AImportPiece) {
  QFile in(ACatalogue);
  if (!QFileInfo(ACatalogue).isFile() || !in.open(QIODevice::ReadOnly))
    throw EQuarloError::CreateResFmt(MsgCannotOpen, {QDir::toNativeSeparators(ACatalogue)});
  QFile out(APiece);
  const auto pieceError = [&] { return EQuarloError::CreateResFmt(MsgCannotOpen, {QDir::toNativeSeparators(APiece)}); };
  const auto openPiece = [&] {
    // The same file serves for every piece: it is closed and truncated, so nothing of a longer
    // previous piece remains behind a shorter one.
    out.close();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw pieceError();
  };
  const auto writePiece = [&](const QByteArray& ALine) {
    if (out.write(ALine) != ALine.size() || out.write("\r\n", 2) != 2) throw pieceError();
  };
  const auto importPiece = [&] {
    // Flushing first brings out write errors that buffering has held back. The file is then
    // closed, so the callback finds the piece complete on disk.
    if (!out.flush()) throw pieceError();
    out.close();
    return AImportPiece();
  };
  openPiece();
  // True while the last line read was a marker. For the lines a, M, M, b, M the first three form
  // piece one; b ends the run, so piece one is imported and b opens piece two, which the last M
  // completes.
  bool marker = false;
  // The lines are copied as bytes: the pieces keep the catalogue's code page.
  while (!in.atEnd()) {
    QByteArray line = in.readLine();
    // A blank line still holds its line feed, so an empty result means that nothing could be read.
    if (line.isEmpty() && in.error() != QFileDevice::NoError)
      throw EQuarloError::CreateResFmt(MsgCannotOpen, {QDir::toNativeSeparators(ACatalogue)});
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    if (IsSEPCatalogMarkerLine(line)) {
      marker = true;
    } else if (marker) {
      if (!importPiece()) return false;
      openPiece();
      marker = false;
    }
    writePiece(line);
  }
  // The last piece has no following line to trigger its import, so it is handed on here if it
  // ended in a marker. An empty catalogue returns true without a call.
  return !marker || importPiece();
}

void TMethImport_SEP1::ImportSEPCatalog(const QStringList& AFiles, const QString& AObjectType,
                                        const TSVO_SEPFltr* AFilter) {
  TProgressScope progress(MsgCaption, 2, qxaOpt_AllowCancel);
  const QString piece = CreateTempFile();
  const QStringList pieces{piece};
  // The destructor removes the temporary file on normal return, on cancelling and when an import
  // throws. SplitSEPCatalogue's own file objects are gone by then, so the piece is no longer held
  // open by them.
  struct TDeletePiece {
    QString Name;
    ~TDeletePiece() { DeleteFileSafe(Name); }
  } deletePiece{piece};
  for (const QString& catalogue : AFiles) {
    TProgressScope::Step(QDir::toNativeSeparators(catalogue));
    if (ActionCancelRequested) break;
    const bool whole = SplitSEPCatalogue(catalogue, piece, [&] {
      ImportSEPFiles(pieces, AObjectType, AFilter);
      // ImportSEPFiles gives no sign of a cancel, so the request is turned into false here; that
      // stops the splitting, and the test below stops the remaining catalogues.
      return !ActionCancelRequested;
    });
    if (!whole) break;
  }
}
