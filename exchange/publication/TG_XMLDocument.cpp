// The template document: preparation against the project database, the run for one object
// (calculated variables, external tables, the two passes), the error list and its report,
// and the writing of the transformed tree.
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StoredDates.h"
#include "database/QXO_BASE.h"
#include "database/QXO_TypesAndConsts.h"
#include "exchange/publication/TG_BoundStatement.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "project/TG_Database.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
TQuarloPtr<TG_Quarlo> NewLocObj(TGClass_XML_Document* AOwner) {
  TQuarloPtr<TG_Quarlo> o(TGClass_QuarloObject::Empty_Create().release());
  o->ParentQuarlo = AOwner;
  return o;
}
}  // namespace

std::function<double()>& TGClass_XML_Document::Clock() {
  static std::function<double()> clock;
  return clock;
}

TSTMIdf TGClass_XML_Document::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo20-QuarloXMLDocumentTemplate");
}

void TGClass_XML_Document::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLocObj = NewLocObj(this);
  FDatabase = nullptr;
  FTabsetToLoad.reset();
  FTabsetToLoad.set(1);
  FExternalTableNames.clear();
  FExportErrorList = CreateRuntimeClass(TGClass_XML_ExportErrorList::StaticClass());
  FNotNeededNodes.clear();
  FCalcVars = nullptr;
  OutFileName.clear();
  QueryResultSource = nullptr;
  RowNumber = -1;
  OnTransformationFinished = nullptr;
  FExternalReads = 0;
}

void TGClass_XML_Document::FreeRuntime() {
  OnTransformationFinished = nullptr;
  for (TG_Quarlo* n : std::as_const(FNotNeededNodes)) n->Free();
  FNotNeededNodes.clear();
  FExportErrorList.reset();
  delete FCalcVars;
  FCalcVars = nullptr;
  FLocObj.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_XML_Document::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_XML_Document>(Source);
  if (!source) return;
  FTabsetToLoad = source->FTabsetToLoad;
  for (const QString& n : source->FExternalTableNames)
    if (!FExternalTableNames.contains(n)) FExternalTableNames << n;
  FDatabase = source->FDatabase;
}

void TGClass_XML_Document::BeforeConnectFrame() {
  TG_Quarlo::BeforeConnectFrame();
  PrepareDocument(false, FDatabase);
}

TGClass_QuarloObject* TGClass_XML_Document::LocObj() const { return QuarloDynCast<TGClass_QuarloObject>(FLocObj.get()); }

void TGClass_XML_Document::SetLocObj(TQuarloPtr<TG_Quarlo> AObject) {
  FLocObj = std::move(AObject);
  // An object made for a database keeps its owner, through which it finds its definitions.
  if (FLocObj && !FLocObj->ParentQuarlo) FLocObj->ParentQuarlo = this;
}

TGClass_XML_ExportErrorList* TGClass_XML_Document::ExportErrorList() const {
  return QuarloDynCast<TGClass_XML_ExportErrorList>(FExportErrorList.get());
}

bool TGClass_XML_Document::HasError() const { return ExportErrorList() && ExportErrorList()->ItemCount() > 0; }

void TGClass_XML_Document::PrepareDocument(bool DoRaiseExceptions, TGClass_Database* ADatabase) {
  FDatabase = ADatabase;
  if (!RootNode()) return;
  if (DoRaiseExceptions) {
    RootNode()->PrepareTransformItems(true);
    return;
  }
  try {
    RootNode()->PrepareTransformItems(false);
  } catch (const std::exception&) {
    // Without raising every configuration error is ignored.
  }
}

void TGClass_XML_Document::RegisterNeededTableType(qint32 ATableType) {
  if (ATableType >= 0 && ATableType <= 255) FTabsetToLoad.set(size_t(ATableType));
}

void TGClass_XML_Document::RegisterNeededExternalTable(const QString& AExternalTablename) {
  if (AExternalTablename.isEmpty() || FExternalTableNames.contains(AExternalTablename)) return;
  if (!FDatabase || !FDatabase->TABLE_Exists(AExternalTablename)) return;
  FExternalTableNames << AExternalTablename;
}

void TGClass_XML_Document::AddNodeToFreeList(TGClass_XML_Node* ANode) {
  if (ANode && !FNotNeededNodes.contains(ANode)) FNotNeededNodes << ANode;
}

void TGClass_XML_Document::AddExportError(TExportErrorType AErrorType, const QString& ANodeName,
                                          const QString& ADescription) {
  auto* e = QuarloDynCast<TGClass_XML_ExportError>(
      ExportErrorList()->AddClassToCollection(TGClass_XML_ExportError::StaticClass()));
  e->SetErrorType(AErrorType);
  e->SetNodeName(ANodeName);
  e->SetDescription(ADescription);
}

bool TGClass_XML_Document::ExportQuarloClass() {
  QString fileName = MakeValidFileName(DisplayName());
  if (!SaveFileDialogFilter(ResStr(8423), fileName, QString(), false) || fileName.isEmpty()) return false;
  SaveQuarloClassToFile(fileName);
  return true;
}

QStringList TGClass_XML_Document::CreateSummaryErrorReport() const {
  QStringList lines;
  if (TGClass_QuarloObject* object = LocObj()) {
    lines << QStringLiteral("PRJ_ID=") + object->ProjectID();
    lines << QStringLiteral("LOCID=") + QString::number(object->ObjectID());
  }
  if (!ExportErrorList()) return lines;
  for (TG_Object* o : ExportErrorList()->Items()) {
    auto* e = QuarloDynCast<TGClass_XML_ExportError>(o);
    if (!e) continue;
    switch (e->ErrorType()) {
      case eet_Sep3Litho:
      case eet_Sep3Genese:
      case eet_Sep3Farbe:
        lines << ResStrFmt(8292, {e->NodeName()});
        lines << QStringLiteral("  ") + e->Description();
        break;
      // One text each: the heading, a line break, the description.
      case eet_XMLTransform: lines << ResStrFmt(8440, {e->Description()}); break;
      case eet_APIError: lines << ResStrFmt(8438, {e->Description()}); break;
      default: lines << e->Description(); break;
    }
  }
  return lines;
}

void TGClass_XML_Document::LoadExternalTables() {
  TGClass_QuarloObject* object = LocObj();
  if (!object || !FDatabase || !FDatabase->QXODatabase()) return;
  for (const QString& name : std::as_const(FExternalTableNames)) {
    if (object->TABLES_HasDataStructure(name)) continue;
    if (!IsValidSQLIdentifier(name)) continue;
    TGClass_TableStructure* added = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(name, name, 16, 1, 0);
    if (!added) continue;
    TGClass_Table* table = object->TABLES_TableNeeded(name);
    if (!table) continue;
    // The new table takes the columns of the read, by their names: the fields the added
    // structure starts with (LOCID, RECID) would take the first columns by position.
    if (table->RecordCount() == 0) table->TableStructure()->FieldDefs()->FreeAll();
    TBoundSQL statement;
    statement.SQL = QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?");
    statement.Values << QVariant(object->ProjectID()) << QVariant(qint64(object->ObjectID()));
    ++FExternalReads;
    ReadBoundStatement(*FDatabase->QXODatabase(), statement, *table);
    // The object type's structure takes the fields the read gave the table.
    if (TGClass_TableStructure* filled = table->TableStructure(); filled && filled != added) added->AssignClass(filled);
  }
}

void TGClass_XML_Document::RunTransformation() {
  delete FCalcVars;
  FCalcVars = new TLTO_CalculatedLocTypeVars();
  struct TFree {
    TLTO_CalculatedLocTypeVars*& Vars;
    ~TFree() {
      delete Vars;
      Vars = nullptr;
    }
  } freeVars{FCalcVars};
  const double now = Clock() ? Clock()() : QDateTimeToDateTime(QDateTime::currentDateTime());
  const double day = std::floor(now);
  FCalcVars->Add(new TLTO_CalculatedLocTypeVar(11, QString::number(qint64(day))));
  FCalcVars->Add(new TLTO_CalculatedLocTypeVar(12, QLocale::c().toString(now - day, 'g', 15)));
  TCallParam p{nullptr, FCalcVars, nullptr};
  LoadExternalTables();
  if (RootNode()) {
    RootNode()->TransformStructure(p);
    RootNode()->TransformSelf(p);
  }
  if (OnTransformationFinished) OnTransformationFinished(this);
}

TGXMLNode* TGClass_XML_Document::TGStoreXML(TGXMLNode* ParentNode) {
  return RootNode() ? RootNode()->TGStoreXML(ParentNode) : nullptr;
}

QByteArray TGClass_XML_Document::SaveToXMLBytes() {
  QByteArray bytes = ::SaveToXMLBytes(*this);
  const QByteArray plain("<?xml version=\"1.0\"?>");
  if (bytes.startsWith(plain)) bytes.replace(0, plain.size(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  return bytes;
}
