/*
 * Keeps the program-wide catalogue of investigation methods, sample matrices and laboratories in
 * one static pointer that the free functions at the end create, replace and free. Initialising it
 * reads the current catalogue file from a folder, then merges in the methods of the legacy file
 * and writes the result back. Methods can also travel through a spreadsheet, and an import is read
 * and checked in a separate collection before the live one is replaced. Lookups go by the numeric
 * identifier of a method, so validation, import and merge each refuse or skip an identifier that
 * is already taken by another method.
 */
#include "graphics/reportmodel/TG_MesValueExtensions.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.SiblingNumbers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"

namespace {

constexpr quint16 kMsgExtensions = 7887;         // "Additional measurement specifications"
constexpr quint16 kMsgMethods = 7828;            // "Investigation methods"
constexpr quint16 kMsgMatrix = 7888;             // "Matrix"
constexpr quint16 kMsgLaboratory = 7889;         // "Research laboratory"
constexpr quint16 kMsgNumberUsed = 8007;         // "The method number %d is already used from the method %s"
constexpr quint16 kMsgNameEmpty = 8008;          // "The method name can not be empty"
constexpr quint16 kMsgImportNoValue = 8776;      // "Entries for methods and numbers must have values."
constexpr quint16 kMsgImportNoNumber = 8777;     // "Identfields must contain numbers."
constexpr quint16 kMsgSpreadsheetFilter = 8778;  // "MS Excel (2007) file|*.xls; *.xlsx"
constexpr quint16 kMsgOverwriteMethods = 8779;   // "The existing methods will be overwritten."
constexpr quint16 kMsgDone = 1043;               // "Executed successfully"
constexpr quint16 kMsgExport = 5830;             // "Export"
constexpr quint16 kMsgImport = 6510;             // "Import"
constexpr quint16 kMsgHintDoubleClick = 3256;    // "Double-click on an entry to edit properties"
// Column captions of the methods sheet, in the order name, identifier, DIN, EU, ISO, comment.
// WriteMethodsFile fills its values and ReadMethodsFile reads its columns by the same positions,
// so the three must change together.
constexpr quint16 kCaptionMessages[6] = {7457, 7829, 7452, 7454, 7455, 6802};

// A function-local static is built on the first call, so the reset callback below and the free
// functions can use it regardless of the order in which static objects are initialised.
TQuarloPtr<TGClass_MesValueExtensions>& Instance() {
  static TQuarloPtr<TGClass_MesValueExtensions> instance;
  return instance;
}

const bool kReset = RegisterProcessStateReset("graphics/reportmodel/TG_MesValueExtensions", [] { Instance().reset(); });

// Settings shared by the three list collections. The callers run the inherited
// GetCollectionClassInfo first, so these values win over whatever it has set.
void ListCollectionInfo(TCollectionOptions& AOptions, int AFrameOption) {
  AOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(AFrameOption);
  AOptions.PropsMsg = 0;
  AOptions.HintRes = kMsgHintDoubleClick;
  AOptions.MinItemCount = 0;
}

template <class T>
void NameList(const TG_Quarlo* AOwner, TStrings& AList) {
  AList.Clear();
  AList.AddObject(QString(), nullptr);
  for (T* item : ItemsOf<T>(AOwner)) AList.AddObject(item->Name(), item);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Methods

void TGClass_MesValueMethod::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8107);
}

// The name is the key behind the by-name order that the owning collection sets up in
// AfterInitClass.
TVariant TGClass_MesValueMethod::GetSortValue() { return TVariant(Name()); }

void TGClass_MesValueMethod::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Without an owner there are no siblings to number against, and the identifier stays as it is.
  // With siblings 1, 2 and 7 the new method gets 8, not the gap at 3.
  if (ParentQuarlo) SetIdent(NextFreeSiblingID(*this, 1));
}

bool TGClass_MesValueMethod::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  (void)AClass;
  if (Name().isEmpty()) {
    ValidInfo.ErrorMessage = ResStr(kMsgNameEmpty);
    return false;
  }
  if (!ParentQuarlo) return false;
  // The list includes this method itself when it belongs to the collection, so one entry means
  // that the identifier is unique and two or more mean a clash.
  QList<TGClass_MesValueMethod*> same;
  for (TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(ParentQuarlo))
    if (m->Ident() == Ident()) same << m;
  if (same.size() < 2) return true;
  // Looks for a clashing method with another name, because the message has to tell the user which
  // method holds the number. If 5 belongs to both "A" and "B", validating "A" reports 5 and "B".
  // When all of them share the name, the loop ends without a message and the method is still
  // invalid.
  for (const TGClass_MesValueMethod* m : same)
    if (m->Name() != Name()) {
      ValidInfo.ErrorMessage = ResStrFmt(kMsgNumberUsed, {Ident(), m->Name()});
      return false;
    }
  return false;
}

QString TGClass_MesValueMethod::GetNameWithDIN() const {
  const QString name = Name();
  // With DIN "38405", the name "Nitrate" becomes "Nitrate[38405]", while "Nitrate DIN 38405" stays
  // as it is. The test is case-sensitive, so a name with "din" in small letters still gets the
  // suffix.
  if (DIN().isEmpty() || name.contains(QLatin1String("DIN"), Qt::CaseSensitive)) return name;
  return name + u'[' + DIN() + u']';
}

QString TGClass_MesValueMethods::GetUserClassName() { return ResStr(kMsgMethods); }

void TGClass_MesValueMethods::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8107);
}

void TGClass_MesValueMethods::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SortUp(false);
}

void TGClass_MesValueMethods::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ListCollectionInfo(CollectionOptions, 64);
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(1595);
}

QList<TGClass_MesValueMethod*> TGClass_MesValueMethods::MethodList() const {
  return ItemsOf<TGClass_MesValueMethod>(this).ToList();
}

TGClass_MesValueMethod* TGClass_MesValueMethods::AddMethod() { return AddItemOf<TGClass_MesValueMethod>(this); }

// Linear search that returns the first match. The result belongs to the collection, and nullptr
// tells the legacy merge that an identifier is still free.
TGClass_MesValueMethod* TGClass_MesValueMethods::FindMethod(qint32 MethodIdent) const {
  for (TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(this))
    if (m->Ident() == MethodIdent) return m;
  return nullptr;
}

QString TGClass_MesValueMethods::GetMethodName(qint32 AMethodIdent) const {
  const TGClass_MesValueMethod* m = FindMethod(AMethodIdent);
  return m ? m->Name() : QString();
}

void TGClass_MesValueMethods::GetNameList(TStrings& AList, bool AWithDIN) const {
  AList.Clear();
  AList.AddObject(QString(), nullptr);
  for (TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(this))
    AList.AddObject(AWithDIN ? m->GetNameWithDIN() : m->Name(), m);
}

// For the lines empty, method 3 and method 7, MethodID 7 gives 2 and MethodID 9 gives 0. A result
// of 0 therefore means "no method" and selects the empty line.
int TGClass_MesValueMethods::GetListIndex(const TStrings& List, qint32 MethodID) {
  if (MethodID <= 0) return 0;
  for (int i = 0; i < List.Count(); ++i) {
    // The objects of the list are methods (GetNameList) or nothing.
    const auto* m = static_cast<const TGClass_MesValueMethod*>(List.Objects(i));
    if (m && m->Ident() == MethodID) return i;
  }
  return 0;
}

void TGClass_MesValueMethods::WriteMethodsFile(const QString& AFileName) const {
  TExcelAdapter adapter;
  adapter.SetActiveWorksheet(0);
  TSpreadSheetSheet& sheet = adapter.ActiveSheet();
  for (int c = 0; c < 6; ++c) sheet.CreateCell(0, c).SetText(ResStr(kCaptionMessages[c]));
  // Row 0 holds the captions, so methods start at row 1, where ReadMethodsFile also begins.
  int row = 1;
  for (const TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(this)) {
    // Empty texts create no cell, but the column position is kept, so a method without DIN still
    // has its EU text in column 3.
    const QString values[6] = {m->Name(), QString::number(m->Ident()), m->DIN(), m->EU(), m->ISO(), m->Comment()};
    for (int c = 0; c < 6; ++c)
      if (!values[c].isEmpty()) sheet.CreateCell(row, c).SetText(values[c]);
    ++row;
  }
  adapter.SaveToFile(AFileName);
}

void TGClass_MesValueMethods::ExportMethods(const QString& AFileName) {
  // The message follows only a completed write; an exception from the writer leaves this method
  // before it is shown.
  WriteMethodsFile(AFileName);
  ShowMessageRes(kMsgDone, kMsgExport, mtInformation);
}

bool TGClass_MesValueMethods::ReadMethodsFile(const QString& AFileName) {
  // A missing file is reported by false, not by an exception, and ImportMethods then shows no
  // success message.
  if (!QFileInfo(AFileName).isFile()) return false;
  TExcelAdapter adapter;
  adapter.LoadFromFile(AFileName);
  adapter.SetActiveWorksheet(0);
  // The whole sheet into a collection of its own first: an error leaves the methods.
  TQuarloPtr<TGClass_MesValueMethods> read = TGClass_MesValueMethods::CreateRoot();
  const int rows = adapter.ActiveSheet().RowCount();
  // Starts below the captions. A sheet with nothing but the caption row passes all checks and
  // yields an empty collection, which then replaces the present methods.
  for (int r = 1; r < rows; ++r) {
    // The item is added before its row is checked. That does no harm, because a throw destroys the
    // whole temporary collection along with it.
    TGClass_MesValueMethod* m = read->AddMethod();
    const QString name = adapter.GetValue(r, 0);
    if (name.isEmpty()) throw EQuarloError::CreateRes(kMsgImportNoValue);
    qint32 ident = 0;
    // an identifier names a method only above 0
    if (!TryStrToIntText(adapter.GetValue(r, 1), ident) || ident <= 0)
      throw EQuarloError::CreateRes(kMsgImportNoNumber);
    m->SetName(name);
    // The identifier from the sheet replaces any number the item received when it was added, since
    // measured values refer to methods by exactly this number.
    m->SetIdent(ident);
    m->SetDIN(adapter.GetValue(r, 2));
    m->SetEU(adapter.GetValue(r, 3));
    m->SetISO(adapter.GetValue(r, 4));
    m->SetComment(adapter.GetValue(r, 5));
  }
  // every row checked before anything is replaced: one identifier names one method
  for (TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(read.get()))
    for (const TGClass_MesValueMethod* other : ItemsOf<TGClass_MesValueMethod>(read.get()))
      if (other != m && other->Ident() == m->Ident())
        throw EQuarloError::CreateResFmt(kMsgNumberUsed, {m->Ident(), other->Name()});
  // From here on the live collection changes. All checks that can reject the sheet must stay above
  // this call, or a bad file would cost the user the existing methods.
  AssignClass(read.get());
  // The tree nodes still represent the replaced methods, so they are removed and built again from
  // the new ones. Without a connected tree view there is nothing to update.
  if (TreeViewUI_HasConnection()) {
    TreeViewUI_DeleteChildNodes();
    TreeViewUI_AddChildNodes(this);
  }
  return true;
}

void TGClass_MesValueMethods::ImportMethods(const QString& AFileName) {
  if (ReadMethodsFile(AFileName)) ShowMessageRes(kMsgDone, kMsgImport, mtInformation);
}

// The spreadsheet export is an extra step after the inherited one. It is left out when no
// save-file handler is installed, when the dialog is cancelled or when the returned name is empty.
void TGClass_MesValueMethods::AfterExportQuarloClass() {
  TG_Quarlo::AfterExportQuarloClass();
  const TUIOnGetSaveFileName& ask = QuarloUIBridge().UIOnGetSaveFileName();
  if (!ask) return;
  QString file;
  if (ask(ResStr(kMsgSpreadsheetFilter), file, QString(), false) && !file.isEmpty()) ExportMethods(file);
}

bool TGClass_MesValueMethods::ImportCollectionClass() {
  const TUIOnGetOpenFileName& ask = QuarloUIBridge().UIOnGetOpenFileName();
  if (!ask) return false;
  QString file;
  if (!ask(ResStr(kMsgSpreadsheetFilter), file, QString()) || file.isEmpty()) return false;
  // The question comes only when there is something to lose, with Cancel as its default button.
  // Any answer but OK keeps the methods and returns false.
  if (!ItemsOf<TGClass_MesValueMethod>(this).empty() &&
      AskMessageRes(kMsgOverwriteMethods, kMsgImport, MsgDlgButtons({mbOK, mbCancel}), mbCancel, mtConfirmation) != mrOk)
    return false;
  ImportMethods(file);
  return true;
}

// ---------------------------------------------------------------------------------------
// Matrices and laboratories

void TGClass_MesValueMatrix::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8112);
}

QString TGClass_MesValueMatrixes::GetUserClassName() { return ResStr(kMsgMatrix); }

void TGClass_MesValueMatrixes::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8112);
}

void TGClass_MesValueMatrixes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ListCollectionInfo(CollectionOptions, 1);
}

void TGClass_MesValueMatrixes::GetNameList(TStrings& AList) const { NameList<TGClass_MesValueMatrix>(this, AList); }

void TGClass_MesValueLaboratory::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8116);
}

QString TGClass_MesValueLaboratories::GetUserClassName() { return ResStr(kMsgLaboratory); }

void TGClass_MesValueLaboratories::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8116);
}

void TGClass_MesValueLaboratories::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  ListCollectionInfo(CollectionOptions, 1);
}

void TGClass_MesValueLaboratories::GetNameList(TStrings& AList) const {
  NameList<TGClass_MesValueLaboratory>(this, AList);
}

// ---------------------------------------------------------------------------------------
// The catalogue

QString TGClass_MesValueExtensions::GetUserClassName() { return ResStr(kMsgExtensions); }

void TGClass_MesValueExtensions::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8103);
}

TSTMIdf TGClass_MesValueExtensions::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-MESVALEXT");
}

void TGClass_MesValueExtensions::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  // The version is needed before the real read to choose the text mode. CheckStream moves past the
  // header, so the position goes back to 0 for the inherited loader, which reads the stream from
  // its start.
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  if (version.VHi > 1) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // Files of the first versions hold 8-bit texts; the text mode goes back when the read
  // ends, also on failure.
  TStreamStringModeScope ansi(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

void TGClass_MesValueExtensions::Initialize() { InitializeFrom(SystemLibraryFolder()); }

// Taking the folder as a parameter lets the same load and merge run on a folder other than the
// system library. Either file may be missing; without both, the catalogue just stays as it was.
void TGClass_MesValueExtensions::InitializeFrom(const QString& AFolder) {
  const QString folder = IncludeTrailingPathDelimiter(AFolder);
  const QString file = folder + QLatin1String(MesValueExtensionsFileName);
  if (QFileInfo(file).isFile()) LoadQuarloClassFromFile(file, true);
  const QString legacyFile = folder + QLatin1String(LegacyMethodsFileName);
  // The usual end once the legacy file has been taken over: nothing is merged and the catalogue
  // file is not rewritten.
  if (!QFileInfo(legacyFile).isFile()) return;
  std::unique_ptr<TIVO_Methoden> legacy;
  {
    // The inner block limits the 8-bit text mode to the legacy read, so that the save further down
    // runs in the mode that was set before.
    TStreamStringModeScope ansi(0);
    legacy = LoadTypedStreamObjectFromFile<TIVO_Methoden>(LegacyStmIdf(u"Quarlo20-Methoden"), legacyFile,
                                                          QX_LegacyFileBadBlock);
  }
  TGClass_MesValueMethods* methods = Methods();
  if (legacy->Methoden)
    for (int g = 0; g < legacy->Methoden->Count(); ++g) {
      const auto* group = legacy->Methoden->AtAs<TIVO_DatTypMethoden>(g);
      if (!group || !group->DTMethoden) continue;
      for (int i = 0; i < group->DTMethoden->Count(); ++i) {
        const auto* old = group->DTMethoden->AtAs<TIVO_Methode>(i);
        // Entries already in the catalogue win over legacy ones. Methods added by this loop are
        // found as well, so an identifier that occurs in two legacy groups is taken from the first
        // group only.
        if (!old || methods->FindMethod(old->MethodId)) continue;
        TGClass_MesValueMethod* m = methods->AddMethod();
        m->SetIdent(old->MethodId);
        m->SetName(old->Name);
        m->SetDIN(old->DIN);
        m->SetEU(old->EU_Norm);
        m->SetISO(old->ISO_Norm);
        m->SetComment(old->Comment);
      }
    }
  // The merged catalogue replaces the old file; that this fails is no reason to fail the
  // start.
  try {
    // Saving comes before removing. If the save throws, the legacy file survives and the next
    // start repeats the merge. If only the removal fails, the next merge finds the identifiers
    // present and adds no duplicates.
    SaveQuarloClassToFile(file);
    QFile::remove(legacyFile);
  } catch (const std::exception&) {
  }
}

void TGClass_MesValueExtensions::SaveStandard() {
  SaveQuarloClassToFile(SystemLibraryFolder() + QLatin1String(MesValueExtensionsFileName));
}

QString TGClass_MesValueExtensions::GetMethodNameByID(const QString& AMethodId) {
  qint32 id = 0;
  // Accepts blanks around the number: " 12 " looks up 12, while "abc", "0" and "-3" give an empty
  // text.
  if (!TryStrToIntText(AMethodId.trimmed(), id) || id <= 0) return {};
  // Uses the existing catalogue and never triggers loading, so the answer is also empty before the
  // catalogue has been made.
  const TGClass_MesValueExtensions* catalogue = MesValueExtensionsInstance();
  return catalogue ? catalogue->Methods()->GetMethodName(id) : QString();
}

TGClass_MesValueExtensions* MesValueExtensionsInstance() { return Instance().get(); }

TGClass_MesValueExtensions* MesValueExtensionsNeeded(bool ASwallowErrors) {
  (void)kReset;
  if (Instance()) return Instance().get();
  // Stored before Initialize runs, so it stays in place when that throws. A later call then
  // returns this object at once and does not try to read the files again.
  Instance() = TGClass_MesValueExtensions::CreateRoot();
  try {
    Instance()->Initialize();
  } catch (const std::exception&) {
    if (!ASwallowErrors) throw;
  }
  return Instance().get();
}

void LoadMesValueExtensions() {
  FreeMesValueExtensions();
  // Built in a local pointer and published only after Initialize succeeds. When it throws, the
  // local object is freed and the program-wide pointer remains null, as the old catalogue was
  // already released. Pointers obtained from the earlier catalogue are invalid after this call.
  TQuarloPtr<TGClass_MesValueExtensions> catalogue = TGClass_MesValueExtensions::CreateRoot();
  catalogue->Initialize();
  Instance() = std::move(catalogue);
}

void FreeMesValueExtensions() { Instance().reset(); }
