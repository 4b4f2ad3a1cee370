/*
 * Runs the single steps of a publication on behalf of the user publication method that holds the
 * run copy. Steps don't call one another: they share the method's selected-data table, which an
 * SQL step fills and a save step writes out and then drops, so a select has to come before its
 * save. An element reaches that method through its parents, and without one the SQL and save steps
 * do nothing. A step's result decides whether the publication goes on, and a step that lacks its
 * database, node or rows counts as done and does not stop the run.
 */
#include "exchange/publication/TG_PublicationElements.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "exchange/publication/TG_AccessExport.h"
#include "exchange/publication/TG_BoundStatement.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"

namespace {
constexpr quint16 QSM_SQLCommand = 2287;
constexpr quint16 QSM_NoStatement = 10335;
constexpr quint16 QSM_Export = 2438;
constexpr quint16 QSM_ChooseFile = 6049;
constexpr quint16 QSM_ExportFile = 10099;
constexpr quint16 QSM_FullFileName = 6114;
constexpr quint16 QSM_ExportGroundDesc = 4294;
// "The Access database %s cannot be written on this system: choose Excel or CSV as the save format."
constexpr quint16 QSM_UnzipDataSequences = 2796;
constexpr quint16 QSM_CloseDatabase = 2326;
constexpr quint16 QSM_WebStyle = 11131;

// Project and measuring-point identifiers as they can stand in a statement: letters, digits,
// "_", "-" and ".", at most 6 or 16 characters.
bool IsIdentifierForm(const QString& AValue, int AMaxLength) {
  // With the Unicode option \w takes letters and digits of any script, so an identifier with an
  // umlaut passes. Quotes, blanks and semicolons do not, which matters because the identifier is
  // put into the statement as plain text and is not bound as a value.
  static const QRegularExpression form(QStringLiteral("^[\\w.\\-]+$"), QRegularExpression::UseUnicodePropertiesOption);
  return !AValue.isEmpty() && AValue.size() <= AMaxLength && form.match(AValue).hasMatch();
}

QString ReplaceNoCase(const QString& AText, const QString& ANeedle, const QString& AWith) {
  QString s = AText;
  return s.replace(ANeedle, AWith, Qt::CaseInsensitive);
}
}  // namespace

// --- element base -----------------------------------------------------------------------

bool TGClass_PublicationElement::Execute(TGClass_Database*, IQuarloPublicationNode*) { return true; }

// Works on a copy of the text, one macro after the other. With PRJ_ID "P01", "$prjid$_LEVELS"
// becomes "P01_LEVELS". The project and measuring-point identifiers are read and checked only when
// their macro occurs, so a node with an empty identifier does not fail on a text that has no use
// for it.
QString TGClass_PublicationElement::ParseIDs(IQuarloPublicationNode* ANode, const QString& AText) {
  if (!ANode || !ANode->IsObjectManagerNode()) return AText;
  QString s = AText;
  if (s.contains(QStringLiteral("$PRJID$"), Qt::CaseInsensitive)) {
    const QString prj = ANode->PRJ_ID();
    if (!IsIdentifierForm(prj, 6)) throw EQuarloError::CreateResFmt(QX_NodeIdentifierInvalid, {prj});
    s = ReplaceNoCase(s, QStringLiteral("$PRJID$"), prj);
  }
  // LOC_ID is put in as a formatted number, so it needs no form check.
  s = ReplaceNoCase(s, QStringLiteral("$LOCID$"), QString::number(ANode->LOC_ID()));
  if (s.contains(QStringLiteral("$INVID$"), Qt::CaseInsensitive)) {
    const QString inv = ANode->INV_ID();
    if (!IsIdentifierForm(inv, 16)) throw EQuarloError::CreateResFmt(QX_NodeIdentifierInvalid, {inv});
    s = ReplaceNoCase(s, QStringLiteral("$INVID$"), inv);
  }
  return s;
}

QString TGClass_PublicationElement::ParsedName(IQuarloPublicationNode* ANode) {
  return ParseIDs(ANode, GetUserClassName());
}

// Climbs from the element to the nearest user publication method. The result is nullptr in a
// stored publication, and InExecuteMode rests on exactly that, so a run copy has to hang below its
// method before it is validated or executed.
TGClass_PublicationMethodUserConfig* TGClass_PublicationElement::RunMethod() const {
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
    if (auto* m = QuarloDynCast<TGClass_PublicationMethodUserConfig>(p)) return m;
  return nullptr;
}

QString TGClass_PublicationWebConfig::GetUserClassName() { return ResStr(QSM_WebStyle); }

// --- SQL-execute element ----------------------------------------------------------------

QString TGClass_PublicationElementSQLExecute::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QSM_SQLCommand) : Name();
}

void TGClass_PublicationElementSQLExecute::InitHelp() {
  SetHelpClassID(10614);
  if (TGClass_SQLExecute* e = SQLExecute()) {
    e->SetHelpClassID(10614);
    if (e->TableNames()) e->TableNames()->SetHelpClassID(10614);
    if (e->SQLCommands()) e->SQLCommands()->SetHelpClassID(10614);
  }
}

void TGClass_PublicationElementSQLExecute::TreeViewUI_CreateChildNodes() {
  if (TGClass_SQLExecute* statement = SQLExecute()) {
    TreeViewUI_AddChildClass(statement->TableNames());
    TreeViewUI_AddChildClass(statement->SQLCommands());
  }
  TreeViewUI_AddChildClass(WebConfig());
  TreeViewUI_AddChildClass(UserRestrictions());
}

// The options frame exists to enter parameter values, so a statement without parameters gets none.
TG_QuarloClass TGClass_PublicationElementSQLExecute::GetExecuteOptionsClass() {
  return SQLExecute() && SQLExecute()->ParamCount() > 0 ? TGFrame_PublicationElementSQLExecute_Options::StaticClass()
                                                       : nullptr;
}

// Refills the list from the table names of the statement, with the macros replaced for ANode. A
// null node leaves the macros standing, which the web variant relies on.
void TGClass_PublicationElementSQLExecute::PrepareTableNames(IQuarloPublicationNode* ANode, TGClass_GQTables& ATables) {
  ATables.FreeAll();
  if (!SQLExecute() || !SQLExecute()->TableNames()) return;
  for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(SQLExecute()->TableNames()))
    ATables.AddTable(ParseIDs(ANode, t->TableName()));
}

// Runs the command for one node. The owner prefixes go in first, then the node's identifiers, and
// the parameters are bound last, so ParseIDs never sees a parameter value: a value that reads
// "$PRJID$" stays as it was entered.
void TGClass_PublicationElementSQLExecute::ExecuteSQLForNode(TGClass_Database* ADatabase, TGClass_SQLCommand* ACommand,
                                                             IQuarloPublicationNode* ANode) {
  TGClass_PublicationMethodUserConfig* method = RunMethod();
  if (!method || !ADatabase || !ADatabase->QXODatabase()) return;
  TQXOBASDatabase& link = *ADatabase->QXODatabase();
  try {
    TQuarloPtr<TGClass_GQTables> tables = TGClass_GQTables::CreateRoot();
    PrepareTableNames(ANode, *tables);
    TBoundSQL statement;
    statement.SQL = ParseIDs(ANode, tables->AddDBOwnerNames(link.DBOwner(), ACommand->SQL()));
    method->BindSQLParams(statement);
    // Rows of several selects gather in one table of the method. The first select finds no field
    // definitions and reads straight into it; a later one has to bring its rows into the structure
    // that is already there. With three child nodes, the first fills the table and the other two
    // append to it.
    if (SelectData()) {
      method->PrepareSelectData();
      TGClass_Table* selected = method->SelectedData();
      if (selected->TableStructure()->FieldDefs()->Count() > 0) {
        // The later rows are read into a temporary table that takes over the structure first, so
        // the rows already gathered are not touched by the read. If the read fails, the selected
        // table is as it was before.
        TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
        temp->TableStructure()->AssignClass(selected->TableStructure());
        ReadBoundStatement(link, statement, *temp);
        selected->AppendTableByStructure(temp.get());
      } else {
        ReadBoundStatement(link, statement, *selected);
        // The structure is worked over once, after the first read. Later selects copy it through
        // AssignClass and so inherit the result.
        if (method->GQQueryHelper()) method->GQQueryHelper()->MakeGoodTableStructureSQL(ADatabase, tables.get(), selected);
      }
    } else {
      ExecuteBoundStatement(link, statement);
    }
  } catch (const std::exception&) {
    // IgnoreSQLError covers the whole block, from the table names to the appending of rows, and
    // not just the database call. With it set, a failing child node is passed over and the loop in
    // Execute goes on to the next child.
    if (!SQLExecute()->IgnoreSQLError()) throw;
  }
}

// Picks the command for the provider of the open database. If the statement has none for that
// provider, the step is skipped and the publication goes on, whereas PrepareForWebExecute raises
// an error in the same case.
bool TGClass_PublicationElementSQLExecute::Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) {
  if (!ADatabase || !ADatabase->QXODatabase() || !SQLExecute()) return true;
  TGClass_SQLCommand* command = SQLExecute()->SQLCommands()->FindCommand(ADatabase->QXODatabase()->ProviderType());
  if (!command) return true;
  // With ProceedChilds the statement runs once for each direct child and not for the node itself;
  // no node or no children means no statement at all. A cancel request is looked at after each
  // child, so the statement under way is finished first, and false then ends the whole
  // publication.
  if (ProceedChilds()) {
    for (int i = 0; ANode && i < ANode->ChildCount(); ++i) {
      ExecuteSQLForNode(ADatabase, command, ANode->Child(i));
      if (ActionCancelRequested) return false;
    }
    return true;
  }
  ExecuteSQLForNode(ADatabase, command, ANode);
  return true;
}

QString TGClass_PublicationElementSQLExecute::PrepareForWebExecute(TGClass_Database* ADatabase) {
  TGClass_SQLCommand* command =
      SQLExecute() && ADatabase && ADatabase->QXODatabase()
          ? SQLExecute()->SQLCommands()->FindCommand(ADatabase->QXODatabase()->ProviderType())
          : nullptr;
  if (!command) throw EQuarloError::CreateResFmt(QSM_NoStatement, {GetUserClassName()});
  TQuarloPtr<TGClass_GQTables> tables = TGClass_GQTables::CreateRoot();
  // There is no node here, so the identifier macros as well as the parameter names stay in the
  // text that is returned.
  PrepareTableNames(nullptr, *tables);
  return ParseIDs(nullptr, tables->AddDBOwnerNames(ADatabase->QXODatabase()->DBOwner(), command->SQL()));
}

bool TGClass_PublicationElementSQLExecute::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // A data publication of the service hands its replace parameters to web callers.
  bool underPublication = false;
  // Looks for the two possible holders by class name on the way up. Below either of them the check
  // for replace parameters does not apply, and validation goes straight to the base class.
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
    if (p->ClassName() == QLatin1String("TGClass_PublicationElements") ||
        p->ClassName() == QLatin1String("TGClass_PublicationMethodUserConfig"))
      underPublication = true;
  if (!underPublication && SQLExecute() && SQLExecute()->SQLParamsDef())
    for (TGClass_SQLParam* p : ItemsOf<TGClass_SQLParam>(SQLExecute()->SQLParamsDef()->SQLParams()))
      if (!p->ParamExt().isEmpty() && p->ParamType() == SQLParamType_Replace && !p->HasEnumerationValues()) {
        ValidInfo.ErrorMessage = ResStrFmt(QX_ReplaceNeedsEntries, {p->ParamName()});
        ValidInfo.IsValid = false;
        return false;
      }
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

// --- save-data element ------------------------------------------------------------------

std::function<TDateTime()>& TGClass_PublicationElementSaveData::Clock() {
  static std::function<TDateTime()> clock;
  return clock;
}

// These values matter where the configuration leaves the format or the header type user-defined;
// FinalFormat and FinalHeaderType prefer a configured value.
void TGClass_PublicationElementSaveData::InitRuntime() {
  TGClass_PublicationElement::InitRuntime();
  UserFormat = meff_Excel;
  UserHeaderType = meh_LongWithUnit;
  UserFileName.clear();
}

QString TGClass_PublicationElementSaveData::GetUserClassName() { return Name().isEmpty() ? ResStr(QSM_Export) : Name(); }

QString TGClass_PublicationElementSaveData::ExportFileName() const {
  return ExportFileNameLocalizeStrings() ? ExportFileNameLocalizeStrings()->GetUIString(UserLanguage) : QString();
}

QString TGClass_PublicationElementSaveData::ExportWorksheetName() const {
  return ExportWorksheetNameLocalizeStrings() ? ExportWorksheetNameLocalizeStrings()->GetUIString(UserLanguage)
                                              : QString();
}

TG_QuarloClass TGClass_PublicationElementSaveData::GetExecuteOptionsClass() {
  return TGFrame_PublicationElementSaveData_Options::StaticClass();
}

// The name field is hidden in one case: an append without a fixed name that has an active save
// element before it in the run. SaveExcel then takes over the earlier file name. Outside a run
// there is no method to ask, and the field is shown.
bool TGClass_PublicationElementSaveData::ShowExportFileName() const {
  TGClass_PublicationMethodUserConfig* method = RunMethod();
  return !(ExcelAppend() && ExportFileName().isEmpty() && method && !method->IsFirstExport(this));
}

// Builds the file name of a run from the configured one. The last extension is dropped and the one
// of the final format is put on after the stamp: "out/levels.v2.csv" saved as Excel with
// mefne_Date gives "out/levels.v2_", the day as yyyyMMdd, and ".xlsx". Without a configured name
// the field starts empty for the user to fill.
void TGClass_PublicationElementSaveData::BeforeCreateUserUI() {
  const QString fixed = ExportFileName();
  if (fixed.isEmpty()) {
    UserFileName.clear();
    return;
  }
  const QFileInfo info(fixed);
  QString name = info.path() + u'/' + info.completeBaseName();
  // The time is taken when the user interface is prepared, not when the file is written, so the
  // name shown before the run is the one that is used.
  const TDateTime now = Clock() ? Clock()() : QDateTimeToDateTime(QDateTime::currentDateTime());
  const QDateTime stamp = DateTimeToQDateTime(now);
  if (ExportFileNameEnhancement() == mefne_Date)
    name += u'_' + stamp.toString(QStringLiteral("yyyyMMdd"));
  else if (ExportFileNameEnhancement() == mefne_DateTime)
    name += u'_' + stamp.toString(QStringLiteral("yyyyMMddhhmmss"));
  switch (FinalFormat()) {
    case meff_Excel: name += QStringLiteral(".xlsx"); break;
    case meff_Access: name += QStringLiteral(".mdb"); break;
    case meff_CSV: name += QStringLiteral(".csv"); break;
    default: break;
  }
  UserFileName = name;
}

// A derived name is dropped so that the next preparation makes a fresh stamp, while a name the
// user typed is kept. The run reads UserFileName, so it has to be over before this is called.
void TGClass_PublicationElementSaveData::AfterDestroyUserUI() {
  if (!ExportFileName().isEmpty()) UserFileName.clear();
}

// A run copy is checked for what the user has entered, a stored element for what is configured.
// The run branch returns without asking the base class.
bool TGClass_PublicationElementSaveData::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (InExecuteMode()) {
    // An empty name is let through for an append, since SaveExcel can fall back on the file of an
    // earlier save element.
    if (Active() && UserFileName.isEmpty() && !ExcelAppend()) {
      ValidInfo.ErrorMessage = ResStr(QSM_ChooseFile);
      ValidInfo.IsValid = false;
      return false;
    }
    return true;
  }
  // Backslashes are turned round for the folder test, so both ways of writing a path count.
  // "levels.xlsx" is refused, "out/levels.xlsx" is accepted.
  const QString fixed = ExportFileName();
  if (!fixed.isEmpty()) {
    // A fixed name needs its folder; any folder of the user's own choosing will do.
    if (ExtractFilePath(QString(fixed).replace(u'\\', u'/')).isEmpty()) {
      ValidInfo.ErrorMessage = ResStr(QSM_ExportFile) + QStringLiteral(": ") + ResStr(QSM_FullFileName) + u'!';
      ValidInfo.IsValid = false;
      return false;
    }
  }
  return TG_Quarlo::ClassIsValid(AClass, ValidInfo);
}

void TGClass_PublicationElementSaveData::WriteWorkbook(TGClass_Table& AData, const QString& AFileName, bool AAppend,
                                                       int AWorksheetIndex, const QString& ACaption,
                                                       TExportHeaderType AHeaderType) {
  TExcelAdapter adapter;
  // The existing workbook has to be loaded before a sheet is chosen and captioned, as both act on
  // what the adapter holds. An append whose file does not exist yet starts from the empty adapter
  // and creates the file on saving.
  if (AAppend && QFileInfo::exists(AFileName)) adapter.LoadFromFile(AFileName);
  if (!AAppend) ForceFileDirectory(AFileName);
  adapter.SetActiveWorksheet(AWorksheetIndex);
  if (!ACaption.isEmpty()) adapter.SetActiveWorkSheetCaption(ACaption);
  adapter.FRowIndex = 0;
  adapter.ConnectTable(&AData, int(AHeaderType), QString());
  adapter.ApplyBestFit();
  adapter.SaveToFile(AFileName);
}

// An append with an empty name goes to the file of the nearest earlier active save element that
// has one. If there is none either, nothing is written and the run goes on.
void TGClass_PublicationElementSaveData::SaveExcel(TGClass_PublicationMethodUserConfig& AMethod, TGClass_Table& AData) {
  const QString file =
      ExcelAppend() && UserFileName.isEmpty() ? AMethod.GetPreviousExportFileName(this) : UserFileName;
  if (file.isEmpty()) return;
  WriteWorkbook(AData, file, ExcelAppend(), ExportWorksheetIndex(), ExportWorksheetName(), FinalHeaderType());
}

void TGClass_PublicationElementSaveData::SaveAccess(TGClass_Table& AData) {
  // UserFileName carries both parts: "out/gw.mdb|LEVELS" gives the file "out/gw.mdb" and the table
  // "LEVELS". Without the bar the table name is empty.
  const QString file = AccessDatabaseName(), table = AccessTableName();
  // A table the user keeps skips this step only.
  if (!AccessExportTargetAccepted(file, table)) return;
  // The target's shape comes from the field definitions of the selected rows, then the rows are
  // added, and the file is written last from the finished target.
  TGISAccessWriteTable target = AccessExportShape(*AData.TableStructure()->FieldDefs(), table);
  AppendAccessExportRows(target, AData);
  WriteAccessExportFile(file, target);
}

void TGClass_PublicationElementSaveData::SaveCSV(TGClass_Table& AData) {
  ForceFileDirectory(UserFileName);
  AData.SaveToSimpleCSV(UserFileName, FinalHeaderType(), QString());
}

// Writes the rows selected so far. Without a selected table there is nothing to save, and the run
// simply continues.
bool TGClass_PublicationElementSaveData::Execute(TGClass_Database*, IQuarloPublicationNode*) {
  TGClass_PublicationMethodUserConfig* method = RunMethod();
  if (!method || !method->SelectedData()) return true;
  TGClass_Table& data = *method->SelectedData();
  switch (FinalFormat()) {
    case meff_Excel: SaveExcel(*method, data); break;
    case meff_Access: SaveAccess(data); break;
    case meff_CSV: SaveCSV(data); break;
    default: break;
  }
  // The next select starts with an empty table and its own structure, and a second save without a
  // select in between writes nothing. If writing raises an error this line is not reached, and the
  // method clears the table at the start of its next run.
  method->RemoveSelectData();
  return true;
}

// --- the database elements --------------------------------------------------------------

QString TGClass_PublicationElementExportGroundDesc::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QSM_ExportGroundDesc) : Name();
}

bool TGClass_PublicationElementExportGroundDesc::Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) {
  if (!ANode || !ADatabase) return true;
  // The element fills and executes a query of its own, unlike the built-in method for ground
  // descriptions, which takes the node's already executed query. A node that cannot prepare one is
  // skipped.
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  if (!ANode->PrepareObjectQuery(*query)) return true;
  ADatabase->QUERY_Execute(query.get(), nullptr, 0, QString(), 0);
  QString source = ADatabase->ObjectTypeDefinitions()
                       ? ADatabase->ObjectTypeDefinitions()->GroundDescription_GetObjectStructureDescriptor()
                       : QString();
  // The macro is joined to the descriptor with a colon: descriptor "A" and macro "M" give "A:M".
  // An empty macro leaves the descriptor alone.
  if (!DescriptionTypeMacro().isEmpty()) source += u':' + DescriptionTypeMacro();
  TGClass_QueryMethod_ExportGroundDescriptions().Execute(ADatabase, query.get(), source);
  return !ActionCancelRequested;
}

QString TGClass_PublicationElementUnzipDataSequences::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QSM_UnzipDataSequences) : Name();
}

// Follows the same path as the ground description step, with a query of its own, and a cancel
// request during the work stops the publication.
bool TGClass_PublicationElementUnzipDataSequences::Execute(TGClass_Database* ADatabase, IQuarloPublicationNode* ANode) {
  if (!ANode || !ADatabase) return true;
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  if (!ANode->PrepareObjectQuery(*query)) return true;
  ADatabase->QUERY_Execute(query.get(), nullptr, 0, QString(), 0);
  TGClass_QueryMethod_ExtractDataSequences().Execute(ADatabase, query.get());
  return !ActionCancelRequested;
}

QString TGClass_PublicationElementCloseDatabase::GetUserClassName() { return ResStr(QSM_CloseDatabase); }

// The close is queued as a request and not carried out here, because the method goes on using its
// database pointer for the elements that follow.
bool TGClass_PublicationElementCloseDatabase::Execute(TGClass_Database*, IQuarloPublicationNode*) {
  QueuePendingMethodRequest(MethodID_CloseDatabase, 0);
  return true;
}
