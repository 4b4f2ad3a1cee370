/*
 * Exports measurement data types with the files they need into one archive and imports them from
 * such an archive into the system library. Both forms list the types as rows with check boxes, and
 * the ticked descriptors decide what is taken. The export cuts down copies of the system
 * description and the dictionary registration, collects the files in a temporary folder and zips
 * them. The import unpacks into a temporary folder first, and the system description is not
 * touched before ButtonOKClick. That folder has to live until then, because the update reads from
 * it.
 */
#include "methods/Meth_datatype_export.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDataType.h"
#include "methods/ArchiveTargetRow.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_UnitSystems.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {
// "The archive %s cannot be loaded as data types; the list and the system library are unchanged."
constexpr quint16 QX_DTArchiveUnreadable = 20684;
// "The archive holds no %s."
constexpr quint16 QX_DTArchiveWithoutDescription = 20685;
// Holds the descriptor apart from the visible text, so nobody has to take it out of "name
// [descriptor]" again.
constexpr int DescriptorRole = Qt::UserRole + 1;

QTreeWidget* NewTree(QWidget* AParent) {
  auto* tree = new QTreeWidget(AParent);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setMinimumHeight(160);
  return tree;
}

// The data types as ticked root rows, sorted by their names.
void FillTree(QTreeWidget* ATree, const QList<TGClass_MeasurementDataType*>& ATypes, const QString& ATicked,
              bool ATickAll) {
  // A copy is sorted, so the caller's list keeps its order.
  QList<TGClass_MeasurementDataType*> sorted = ATypes;
  auto text = [](TGClass_MeasurementDataType* T) {
    return T->GetDisplayNameCLDefault() + QStringLiteral(" [") + T->Descriptor() + u']';
  };
  // The comparison ignores case, and types with equal texts keep the order in which they came.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](auto* A, auto* B) { return text(A).compare(text(B), Qt::CaseInsensitive) < 0; });
  ATree->clear();
  for (TGClass_MeasurementDataType* t : sorted) {
    auto* item = new QTreeWidgetItem(ATree);
    item->setText(0, text(t));
    item->setData(0, DescriptorRole, t->Descriptor());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The import passes ATickAll and starts with all rows ticked. The export passes one descriptor
    // and starts with that type ticked.
    item->setCheckState(0, ATickAll || t->Descriptor() == ATicked ? Qt::Checked : Qt::Unchecked);
  }
}

// Returns the descriptors of the ticked rows in the order shown.
QStringList Ticked(const QTreeWidget* ATree) {
  QStringList out;
  for (int i = 0; i < ATree->topLevelItemCount(); ++i)
    if (ATree->topLevelItem(i)->checkState(0) == Qt::Checked) out << ATree->topLevelItem(i)->data(0, DescriptorRole).toString();
  return out;
}

QPushButton* Button(QHBoxLayout* ALayout, QWidget* AParent) {
  auto* b = new QPushButton(AParent);
  ALayout->addWidget(b);
  return b;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Export

TDTExport::TDTExport(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TDTExport"));
  auto* top = new QVBoxLayout(this);
  AddMethodCaptionAndHelp(top, this, TracingLabel, lbl_Help);
  LBArten = new QLabel(this);
  top->addWidget(LBArten);
  TV = NewTree(this);
  top->addWidget(TV, 1);
  // The row calls SetState back, so OK follows the chosen target as well as the ticks.
  Target = new TArchiveTargetRow(this, top, QStringLiteral("MeasurementDataTypes"), [this] { SetState(); });
  Target->AskOnClick(lbl_Help);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  // itemChanged also comes for each text, flag and check state set while the tree is filled.
  // FInSetup holds these back, and InitAfterShow calls SetState once at the end.
  QuarloConnect(TV, &QTreeWidget::itemChanged, this, [this] {
    if (!FInSetup) SetState();
  });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(460, 420);
}

void TDTExport::InitLanguageCaptions() {
  setWindowTitle(ResStr(8330));
  TracingCaption = ResStr(8330);
  TracingLabel->setText(ResStr(8330));
  lbl_Help->setText(ResStr(8334));
  LBArten->setText(ResStr(8336) + u':');
  Target->InitLanguageCaptions();
  ButtonOK->setText(ResStr(2438));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
}

void TDTExport::InitMethodForm() {
  MethodImage = 133;
  m_SourceDesc.clear();
  Target->Clear();
  FInSetup = false;
  ButtonOK->setEnabled(false);
}

// A single data type gives the descriptor to tick in advance; the folder of data types gives none.
// Other nodes are refused, as is the case without a system description.
bool TDTExport::LoadQOMClass(void* Node) {
  if (!SystemMeasurementDescriptionObject()) return false;
  auto* quarlo = static_cast<TG_Quarlo*>(Node);
  if (auto* type = QuarloDynCast<TQOMSY_DataType>(quarlo)) {
    m_SourceDesc = type->DataTypeDesc;
    return true;
  }
  if (QuarloDynCast<TQOMSY_DataTypes>(quarlo)) {
    m_SourceDesc.clear();
    return true;
  }
  return false;
}

// Runs after LoadQOMClass, whose descriptor decides the ticked row. System types are left out
// unless they may be changed.
void TDTExport::InitAfterShow() {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  QList<TGClass_MeasurementDataType*> types;
  if (system && system->GetDataTypes())
    for (TGClass_MeasurementDataType* t : ItemsOf<TGClass_MeasurementDataType>(system->GetDataTypes()))
      if (!t->Option_System() || t->GetCanChangeSystemDT()) types << t;
  FInSetup = true;
  FillTree(TV, types, m_SourceDesc, false);
  FInSetup = false;
  SetState();
}

QStringList TDTExport::CheckedDescriptors() const { return Ticked(TV); }

void TDTExport::SetState() {
  Target->UpdateOpenFolder();
  // OK needs both an existing target folder and at least one ticked type.
  ButtonOK->setEnabled(Target->FolderExists() && !CheckedDescriptors().isEmpty());
}

void TDTExport::ButtonOKClick() {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  const QStringList ticked = CheckedDescriptors();
  // The conditions are tested again, since the file name is not part of the test that enables OK.
  if (!system || !registration || ticked.isEmpty() || Target->FileName.isEmpty()) return;
  // A private working folder: the copies never meet other files of the temporary folder,
  // and it goes with its content however the export ends.
  QTemporaryDir work(GetTempDir() + QStringLiteral("DTEXPORT-XXXXXX"));
  if (!work.isValid()) throw EQuarloError::CreateResFmt(2759, {work.path()});
  const QString folder = IncludeTrailingPathDelimiter(work.path());
  const QString syslib = SystemLibraryFolder();
  // All deletions below work on this copy, so the description in use keeps its types.
  auto description = TGClass_MeasurementDescription::CreateRoot();
  description->AssignClass(system);
  description->DESCRIPTION_DeleteSystemDataTypes();
  // The names are collected before the deletion, so the loop does not run over a collection it
  // changes. With A, B and C present and B ticked, A and C are deleted.
  QStringList present;
  if (description->GetDataTypes()) description->GetDataTypes()->ROOT_GetDataTypeNames(present);
  for (const QString& d : present)
    if (!ticked.contains(d)) description->DATATYPE_COMPLEX_DeleteDataType(d);
  QStringList dictionaries;
  // Has to follow the deletion: the list then names the dictionaries of the remaining types and
  // not those of types left out.
  description->DICT_COMPLEX_GetList(dictionaries);
  dictionaries.removeDuplicates();
  dictionaries.removeAll(QString());
  auto reduced = TGClass_DictionaryRegistration::CreateRoot();
  reduced->AssignClass(registration);
  // Collected first and removed afterwards, because removing an item during the loop would change
  // the collection it runs over.
  QStringList others;
  for (TGClass_DictionaryRegistrationItem* item :
       ItemsOf<TGClass_DictionaryRegistrationItem>(reduced->GetRegistrationItems()))
    if (!dictionaries.contains(item->Descriptor())) others << item->Descriptor();
  for (const QString& d : others) reduced->RemoveRegistrationItemByDescriptor(d);
  // Every descriptor and library name must be a plain file name in the folders before it
  // forms a path.
  QStringList files;
  for (const QString& d : dictionaries) {
    if (!IsValidDictionaryFileDescriptor(d))
      throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {d, syslib}, EC_IOError);
    const QString source = ObjectTypeFileInFolder(syslib, d, QStringLiteral(".QSD"));
    // A dictionary without a .QSD file in the system library is skipped; its registration still
    // goes into the archive.
    if (!QFileInfo(source).isFile()) continue;
    const QString target = folder + d + QStringLiteral(".QSD");
    CopyFileForced(source, target);
    files << target;
  }
  QList<qint32> standards;
  for (const QString& d : dictionaries) {
    const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(d);
    // A dictionary that a type uses but the registration does not know stops the export before the
    // archive is written.
    if (!item) throw std::runtime_error(QStringLiteral("Internal error: dictionary registration [%1]").arg(d).toStdString());
    // Several dictionaries can share a standard; it is taken once, so its tables are looked up
    // once.
    if (!standards.contains(item->DefaultStandard())) standards << item->DefaultStandard();
  }
  // The numbers are sorted as texts, so 2, 9 and 10 come out as 10, 2, 9.
  std::sort(standards.begin(), standards.end(), [](qint32 A, qint32 B) { return QString::number(A) < QString::number(B); });
  if (const TGClass_TranslationTypes* tables = TranslationTypesInstance()) {
    for (qint32 id : standards) {
      // Each standard can bring two files, its sign table as .SGN and its symbol table as .SYM.
      for (const auto& [name, ext] : {std::pair{tables->GetSignTable(id), QStringLiteral(".SGN")},
                                      std::pair{tables->GetSymbTable(id), QStringLiteral(".SYM")}}) {
        // An empty name means that the standard has no table of this kind.
        if (name.isEmpty()) continue;
        const QString source = ObjectTypeFileInFolder(syslib, name, ext);
        const QString target = folder + ExtractFileName(source);
        // Two standards can name the same table. The test ignores case, so "A.SGN" and "a.SGN"
        // count as one file and are not packed twice.
        if (files.contains(target, Qt::CaseInsensitive)) continue;
        CopyFileForced(source, target);
        files << target;
      }
    }
  }
  description->DESCRIPTION_SaveToFolder(folder);
  // The import looks for this name; without it or DTs.sys it refuses the archive.
  files << folder + QStringLiteral("INVDEF.SYS");
  reduced->SaveDictionaryRegistration(folder);
  files << folder + QStringLiteral("DICREG.SYS");
  if (TGClass_UnitSystemsHolder* units = GlobalUnitSystemsHolder())
    if (units->ExportUsedUnitSystems(description.get(), folder + QStringLiteral("QUARLOUNITSSYSTEMS.SYS")))
      files << folder + QStringLiteral("QUARLOUNITSSYSTEMS.SYS");
  // Comes last, when all files on the list have been written to the working folder.
  ZipFileList(files, folder, Target->FileName, zfShowProgress);
  ShowMessageRes(10426, 5855, mtInformation);
}

// ---------------------------------------------------------------------------------------
// Import

TDTImport::TDTImport(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TDTImport"));
  auto* top = new QVBoxLayout(this);
  AddMethodCaptionAndHelp(top, this, TracingLabel, LBHelp);
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(QStringLiteral("1)"), this));
  lbl_Top1 = new QLabel(this);
  file->addWidget(lbl_Top1);
  lbl_FileOpen = new QLabel(this);
  file->addWidget(lbl_FileOpen, 1);
  Btn_SelectDir = Button(file, this);
  Btn_SelectDir->setText(QStringLiteral("..."));
  top->addLayout(file);
  LBArten = new QLabel(this);
  top->addWidget(LBArten);
  TV = NewTree(this);
  top->addWidget(TV, 1);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  // Unlike in the export form, SetState also runs for the rows being filled in, which does no harm
  // because it just sets the button.
  QuarloConnect(TV, &QTreeWidget::itemChanged, this, [this] { SetState(); });
  QuarloConnect(Btn_SelectDir, &QPushButton::clicked, this, [this] { Btn_SelectDirClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(460, 420);
}

void TDTImport::InitLanguageCaptions() {
  setWindowTitle(ResStr(8332));
  TracingCaption = ResStr(8332);
  TracingLabel->setText(ResStr(8332));
  LBHelp->setText(ResStr(8335));
  lbl_Top1->setText(ResStr(8344) + u':');
  // Set only while no archive is loaded, so a change of language does not overwrite the displayed
  // file name.
  if (m_FileName.isEmpty()) lbl_FileOpen->setText(ResStr(5438));
  LBArten->setText(ResStr(8336) + u':');
  ButtonOK->setText(ResStr(7560));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
}

void TDTImport::InitMethodForm() {
  MethodImage = 134;
  m_FileName.clear();
  m_TempDir.reset();
  // Starts with an empty description; LoadArchive replaces it.
  m_MDesc = TGClass_MeasurementDescription::CreateRoot();
  ButtonOK->setEnabled(false);
}

// Releasing the temporary folder object also deletes the unpacked files.
void TDTImport::DoneMethodForm() {
  m_TempDir.reset();
  m_MDesc.reset();
}

// Without loaded object types the import is refused with a message. Only the folder of data types
// is accepted, not a single type as in the export.
bool TDTImport::LoadQOMClass(void* Node) {
  const TGClass_ObjectTypeDefinitions* types = SystemObjectTypeDefinitions();
  if (!types || !types->GetObjectTypes() || types->GetObjectTypes()->Count() == 0) {
    ShowMessageRes(8342, 2787, mtError);
    return false;
  }
  return QuarloDynCast<TQOMSY_DataTypes>(static_cast<TG_Quarlo*>(Node)) != nullptr;
}

// Ends with a delimiter, so file names can be appended directly; empty while no archive is loaded.
QString TDTImport::TempDir() const { return m_TempDir ? IncludeTrailingPathDelimiter(m_TempDir->path()) : QString(); }

QStringList TDTImport::CheckedDescriptors() const { return Ticked(TV); }

void TDTImport::SetState() { ButtonOK->setEnabled(!m_FileName.isEmpty() && !CheckedDescriptors().isEmpty()); }

void TDTImport::Btn_SelectDirClick() {
  TFileDialogRequest request;
  request.Filters = {ResStr(2756)};
  // The dialog starts at the archive loaded before. If it is cancelled, the list and the archive
  // stay as they are.
  request.FileName = m_FileName;
  if (QuarloDialogs().OpenFileName(request) && !request.FileName.isEmpty()) {
    try {
      LoadArchive(request.FileName);
    } catch (const std::exception& e) {
      ShowMessageText(ErrorText(e, true).trimmed(), ResStr(8332), mtError);
    }
  }
  // Needed after the first archive: while its rows were filled in, m_FileName was still empty and
  // SetState kept OK disabled.
  SetState();
}

// Builds everything in local variables and changes the members at the end, so an unreadable
// archive leaves the previous one ready for import.
void TDTImport::LoadArchive(const QString& AFileName) {
  try {
    // If a later step throws, this pointer deletes the new folder with its content.
    auto folder = std::make_unique<QTemporaryDir>(GetTempDir() + QStringLiteral("DTIMPORT-XXXXXX"));
    if (!folder->isValid()) throw EQuarloError::CreateResFmt(2759, {folder->path()}, EC_IOError);
    const QString path = IncludeTrailingPathDelimiter(folder->path());
    UnzipFileToFolder(AFileName, path, 0);
    // An archive with DTs.sys is loaded by that name, and INVDEF.SYS is then not required.
    const bool older = QFileInfo(path + QStringLiteral("DTs.sys")).isFile();
    if (!older && !QFileInfo(path + QStringLiteral("INVDEF.SYS")).isFile())
      throw EQuarloError::CreateResFmt(QX_DTArchiveWithoutDescription, {QStringLiteral("INVDEF.SYS")}, EC_IOError);
    auto description = TGClass_MeasurementDescription::CreateRoot();
    description->DESCRIPTION_LoadFromFolder(path, older ? QStringLiteral("DTs.sys") : QString());
    // Done before the types are listed, so system types of the archive are not offered for import.
    description->DESCRIPTION_DeleteSystemDataTypes();
    QList<TGClass_MeasurementDataType*> types;
    if (description->GetDataTypes())
      types = ItemsOf<TGClass_MeasurementDataType>(description->GetDataTypes()).ToList();
    // Only a whole archive replaces the list; the folder before goes with it.
    FillTree(TV, types, QString(), true);
    // The moves keep the new objects alive beyond this method; assigning them deletes the
    // description and the folder of the archive before.
    m_MDesc = std::move(description);
    m_TempDir = std::move(folder);
    m_FileName = AFileName;
    lbl_FileOpen->setText(AFileName);
  } catch (const std::exception& e) {
    // Nothing of the list, the folder or the library has changed: the error names the archive.
    ReRaiseWithDetailRes(e, 2, QX_DTArchiveUnreadable, {AFileName}, EC_IOError);
  }
}

void TDTImport::ButtonOKClick() {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  if (!system || !m_MDesc || !m_TempDir) return;
  const QStringList ticked = CheckedDescriptors();
  if (ticked.isEmpty()) return;
  // The types not ticked are removed from the loaded description, so the update below gets just
  // the chosen ones.
  QStringList present;
  if (m_MDesc->GetDataTypes()) m_MDesc->GetDataTypes()->ROOT_GetDataTypeNames(present);
  for (const QString& d : present)
    if (!ticked.contains(d)) m_MDesc->DATATYPE_COMPLEX_DeleteDataType(d);
  const QString folder = TempDir();
  const QString syslib = SystemLibraryFolder();
  // Stays empty if the archive has no DICREG.SYS.
  auto source = TGClass_DictionaryRegistration::CreateRoot();
  if (QFileInfo(folder + QStringLiteral("DICREG.SYS")).isFile())
    source->LoadQuarloClassFromFile(folder + QStringLiteral("DICREG.SYS"), true);
  // Asks the user about the type handed in and returns true for Yes alone; Yes is the default
  // button.
  system->OnDTImportMessage = [](TGClass_MeasurementDataType* AType) {
    return AskMessageResFmt(10484, {AType->GetDisplayNameUIWithDescriptor()}, 8332, MsgDlgButtons({mbYes, mbNo}), mbYes,
                            mtConfirmation) == mrYes;
  };
  // Removes the handler on every way out, also when the update throws, so the long-lived system
  // description does not keep a question that belongs to this import.
  struct TResetEvent {
    TGClass_MeasurementDescription* Description;
    ~TResetEvent() { Description->OnDTImportMessage = nullptr; }
  } reset{system};
  // Changes the system description in memory with the archive's types, registration and folder. It
  // has to come before the save below, which writes the result to the system library.
  system->DESCRIPTION_SYSTEM_Update(*m_MDesc, source.get(), DictionaryRegistrationRoot(), folder, syslib, true);
  if (TGClass_UnitSystemsHolder* units = GlobalUnitSystemsHolder())
    units->ImportUnitSystems(folder + QStringLiteral("QUARLOUNITSSYSTEMS.SYS"), syslib + QStringLiteral("QUARLOUNITSSYSTEMS.SYS"));
  system->DESCRIPTION_SaveToFolder(syslib);
  // If the loaded description holds no types, the tree is not refreshed.
  if (m_MDesc->GetDataTypes() && m_MDesc->GetDataTypes()->ItemCount() > 0) {
    auto* node = static_cast<TG_Quarlo*>(QOMClass());
    auto* types = QuarloDynCast<TQOMSY_DataTypes>(node);
    // The system node above the data types is needed because the dictionaries are a sibling
    // folder. An import can bring dictionaries too, so both folders are refreshed.
    if (auto* sys = types ? QuarloDynCast<TQOMSY_System>(types->ParentKnoten()) : nullptr) {
      for (TG_QuarloClass c : {TQOMSY_Dictionaries::StaticClass(), TQOMSY_DataTypes::StaticClass()})
        if (TQOM_Elementar* n = sys->GetSystemClass(c)) n->Refresh(false, false);
    }
  }
  // Reached only if nothing above threw; after an error the form stays open.
  accept();
}
