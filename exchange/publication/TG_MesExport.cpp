/*
 * Turns the measurement records of one data type into an Excel workbook, an Access table or a CSV
 * file. Execute resolves the data type, then the writer for the chosen format takes the measuring
 * points from NodeObjects and one finished table per point from ObjectTable, and joins those
 * tables in its output. Records, registry rows and column definitions arrive through the callbacks
 * in Source, which InitRuntime sets up. The writers add to ExportCount and test
 * ActionCancelRequested after every ObjectTable call. Some of the choices come from the user's
 * settings in AfterInitClass and go back there at the end of Execute.
 */
#include "exchange/publication/TG_MesExport.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "exchange/publication/TG_AccessExport.h"
#include "exchange/publication/TG_BoundStatement.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QSM_ExportMES = 7206;
constexpr quint16 QSM_MakeQuery = 2370;
constexpr quint16 QSM_DisplayName = 5519;
// "The Access database %s cannot be written on this system: choose Excel or CSV as the save format."

const QString SettingsKey = QStringLiteral("ChildWindows");
const QString Section = QStringLiteral("MesExport");
const QString ExcelSection = QStringLiteral("MesExport\\Excel");
// Order matters: the list is both the SELECT list and the column order, and ObjectTable pairs
// names with values by position. A space after a comma would become part of the field name.
const QString LocFields = QStringLiteral("PRJ_ID,LOCID,INVID,SHORTNAME,LONGNAME,XCOORD,YCOORD,ZCOORDB,ZCOORDE");
// ObjectTable walks this list with a fixed count of three and a three-slot index list, so a fourth
// name needs changes there too. The same names are selected from LOC_FILREG and LOC_PRBREG.
const QString LevelFields = QStringLiteral("INVNAME,INVZBEG,INVZEND");

// A null source adds nothing and returns nullptr, so callers can pass the result of a field lookup
// straight in and a missing field simply yields no column. The returned copy can still be adjusted
// in place.
TGClass_FieldDef* AddFieldCopy(TGClass_FieldDefs& ADefs, const TGClass_FieldDef* ASource,
                               const QString& AName = QString()) {
  if (!ASource) return nullptr;
  TGClass_FieldDef* d = AddItemOf<TGClass_FieldDef>(&ADefs);
  d->AssignClass(const_cast<TGClass_FieldDef*>(ASource));
  if (!AName.isEmpty()) d->SetField_Name(AName);
  return d;
}

bool IsDepthField(const QString& AName) {
  return AName == QLatin1String("ZCOORDB") || AName == QLatin1String("ZCOORDE") || AName == QLatin1String("INVZBEG") ||
         AName == QLatin1String("INVZEND");
}

// A stored Boolean: 1 or 0; any other value or none keeps ACurrent.
quint8 ReadFlag(const QString& ASection, const QString& AIdent, quint8 ACurrent) {
  // The default -1 lies outside the accepted values, so a missing entry falls back to ACurrent
  // instead of passing for a stored 0.
  const qint32 v = RegReadInteger(SettingsKey, ASection, AIdent, -1);
  return v == 0 || v == 1 ? quint8(v) : ACurrent;
}

// Registry table rows are read with their key bound, never written into the statement.
QStringList ReadRow(TGClass_Database& ADatabase, const QString& ATable, const QString& AFields, const QString& AINVID) {
  // ATable and AFields become part of the statement text, because identifiers cannot be bound as
  // parameters; the callers in this unit pass fixed names. An empty list stands for no connection,
  // an unusable key or no row.
  TQXODatabase* link = ADatabase.QXODatabase();
  if (!link) return {};
  TBoundSQL sql;
  const QString table = TQXOBASDatabase::QXO_GetPrefixTabName(ATable);
  // The location registry is keyed by project and location number, both taken out of the INVID;
  // the other tables are keyed by the whole INVID. A location part that is not a number ends the
  // read with an empty list.
  if (ATable == QLatin1String("LOC_LOCREG")) {
    bool ok = false;
    const qint32 loc = InvidNumberText(AINVID).toInt(&ok);
    if (!ok) return {};
    sql.SQL = QStringLiteral("SELECT ") + AFields + QStringLiteral(" FROM ") + table +
              QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?");
    // The values must stand in the order of the question marks: project first, then location
    // number.
    sql.Values = {InvidProjectID(AINVID), loc};
  } else {
    sql.SQL = QStringLiteral("SELECT ") + AFields + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE INVID = ?");
    sql.Values = {AINVID};
  }
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (ReadBoundStatement(*link, sql, *rows) == 0) return {};
  QStringList out;
  const TGClass_Record* r = rows->GetRecord(0);
  // The number of columns is the number of commas plus one: LevelFields has two commas, so three
  // values are read. Rows after the first are ignored.
  for (int i = 0; i < AFields.count(u',') + 1; ++i) out << r->GetValue(i);
  return out;
}
}  // namespace

QString TGClass_PublicationMethodExportMES::GetUserClassName() { return ResStr(QSM_ExportMES); }

void TGClass_PublicationMethodExportMES::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  ExportCount = 0;
  ParameterSelection = TGClass_MeasurementDataType::CreateRoot();
  // Replaces the whole set of callbacks, so a caller that wants its own must assign them after
  // InitRuntime has run.
  Source = DefaultSource();
}

void TGClass_PublicationMethodExportMES::FreeRuntime() {
  ParameterSelection.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

TMesExportSource TGClass_PublicationMethodExportMES::DefaultSource() {
  // The callbacks capture this and look at Database when they are called, not now. They can
  // therefore be built before a database is set, but must not be used after this object is gone.
  TMesExportSource s;
  s.Records = [this](const TGClass_MeasurementDataType& AType, const QString& AINVID,
                     const TGClass_Selectors* ASelectors) -> TQuarloPtr<TGClass_Table> {
    if (!Database) return nullptr;
    TQuarloPtr<TGClass_DBData_Measurements> loader = TGClass_DBData_Measurements::CreateRoot();
    TGClass_DBData_DataType* holder = loader->DBData_DataTypes()->NeedMesdataDataType(AType, true);
    holder->LoadDataType(*Database, AType, AINVID, mlopt_SortByDepth, nullptr, ASelectors);
    // The loaded table hangs off loader, which is released on return. The copy gives ObjectTable a
    // table of its own that it can reshape; with nothing loaded it stays empty and counts as no
    // records.
    TQuarloPtr<TGClass_Table> copy = TGClass_Table::CreateRoot();
    if (holder->LoadedDataTypeTable()) copy->AssignClass(holder->LoadedDataTypeTable());
    return copy;
  };
  s.DataType = [this](const QString& ADescriptor) -> const TGClass_MeasurementDataType* {
    TGClass_MeasurementDescription* d = Database ? Database->MeasurementDescription() : nullptr;
    return d && !ADescriptor.isEmpty() ? d->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
  };
  s.RegType = [this](const QString& AINVID) -> TMesPointRegType {
    TGClass_MeasurementDescription* d = Database ? Database->MeasurementDescription() : nullptr;
    return d && d->GetInvTypes() ? d->GetInvTypes()->GetRegType(RecordIdCodePart(AINVID)) : mprt_Unknown;
  };
  s.Structure = [this](const QString& AStructure) -> TQuarloPtr<TGClass_Table> {
    return Database ? Database->TABLE_CreateFromSystemStructure(AStructure) : nullptr;
  };
  s.DepthUnits = [this](TGClass_FieldDef& AField) {
    if (const TGClass_ObjectTypeDefinitions* defs = Database ? Database->ObjectTypeDefinitions() : nullptr)
      defs->ApplyDepthRegisterFieldUnits(&AField);
  };
  s.Row = [this](const QString& ATable, const QString& AFields, const QString& AINVID) -> QStringList {
    return Database ? ReadRow(*Database, ATable, AFields, AINVID) : QStringList();
  };
  return s;
}

void TGClass_PublicationMethodExportMES::AfterInitClass() {
  TGClass_PublicationMethod::AfterInitClass();
  // The entries are applied one by one, so if a read throws, those before it keep their stored
  // values and those after it stay as they were.
  try {
    const QString type = RegReadString(SettingsKey, Section, QStringLiteral("DATATYPE"), QString());
    // A null string marks a missing entry and leaves the current descriptor alone.
    if (!type.isNull()) SetDataTypeDescriptor(type);
    SetExportIdFields(ReadFlag(Section, QStringLiteral("ExportIDFields"), ExportIdFields()));
    SetExportObjectFields(ReadFlag(Section, QStringLiteral("ExportObjectFields"), ExportObjectFields()));
    TGClass_ExportOptions_Excel* excel = ExportOptions_Excel();
    const qint32 header = RegReadInteger(SettingsKey, ExcelSection, QStringLiteral("HeaderType"), -1);
    // Unlike the flags, a missing header type does not keep the current value but sets meh_None.
    // Otherwise the low byte counts: a stored 258 is read as 2.
    excel->SetHeaderType(header < 0 ? meh_None : TExportHeaderType(header & 0xFF));
    excel->SetMesPointWorkSheets(ReadFlag(ExcelSection, QStringLiteral("MesPointWorkSheets"), excel->MesPointWorkSheets()));
    excel->SetStartExcel(ReadFlag(ExcelSection, QStringLiteral("StartExcel"), excel->StartExcel()));
  } catch (...) {
    // The user's settings are a convenience: a store that cannot be read leaves the values.
  }
}

// Section and entry names must match those in AfterInitClass. Flags are written as exactly 1 or 0
// because ReadFlag ignores other numbers. Output format, file names, table name, unit system and
// the display name option are not stored here.
void TGClass_PublicationMethodExportMES::SaveSettings() {
  RegWriteString(SettingsKey, Section, QStringLiteral("DATATYPE"), DataTypeDescriptor());
  RegWriteInteger(SettingsKey, Section, QStringLiteral("ExportIDFields"), ExportIdFields() ? 1 : 0);
  RegWriteInteger(SettingsKey, Section, QStringLiteral("ExportObjectFields"), ExportObjectFields() ? 1 : 0);
  TGClass_ExportOptions_Excel* excel = ExportOptions_Excel();
  RegWriteInteger(SettingsKey, ExcelSection, QStringLiteral("HeaderType"), qint32(excel->HeaderType()));
  RegWriteInteger(SettingsKey, ExcelSection, QStringLiteral("MesPointWorkSheets"), excel->MesPointWorkSheets() ? 1 : 0);
  RegWriteInteger(SettingsKey, ExcelSection, QStringLiteral("StartExcel"), excel->StartExcel() ? 1 : 0);
}

// Checks that the needed texts are filled in, not that they are valid: a descriptor that matches
// no data type still enables the command, and Execute then returns without writing.
bool TGClass_PublicationMethodExportMES::GetExecuteEnabled() {
  if (DataTypeDescriptor().isEmpty()) return false;
  switch (OutputFormat()) {
    case meff_Excel: return !ExportOptions_Excel()->OutFileName().isEmpty();
    case meff_Access:
      return !ExportOptions_Access()->OutFileName().isEmpty() && !ExportOptions_Access()->Tablename().isEmpty();
    case meff_CSV: return !ExportOptions_CSV()->OutFileName().isEmpty();
    default: return false;
  }
}

bool TGClass_PublicationMethodExportMES::NodeObjects(QList<TMesExportObject>& AObjects, bool& ALevelFlag,
                                                     bool& AIsQuery) {
  // The outputs are reset before the first exit. The writers ignore the return value and rely on
  // an empty list when the node gives no points.
  AObjects.clear();
  ALevelFlag = false;
  AIsQuery = false;
  if (!QOMClass) return false;
  auto object = [&](const QString& AINVID, const QString& AName) {
    TMesExportObject o{AINVID, AName};
    // One registry type is compared with both constants, so at most one of the two flags is set;
    // without a RegType callback neither is.
    const TMesPointRegType reg = Source.RegType ? Source.RegType(AINVID) : mprt_Unknown;
    o.InFilterRegistry = reg == mprt_FilReg;
    o.InSampleRegistry = reg == mprt_PrbReg;
    return o;
  };
  const TPublicationNodeKind kind = QOMClass->NodeKind();
  if (kind == pnk_MesQuery || kind == pnk_MesSelection) {
    TGClass_GQQuery* query = QOMClass->ExecutedObjectQuery();
    if (!query) return false;
    AIsQuery = true;
    // A plain query exports all records of its points, while a selection also hands its selectors
    // to the record loader. The pointer is borrowed and must stay valid until the writer is done.
    const TGClass_Selectors* selectors = kind == pnk_MesSelection ? QOMClass->GetSelectors() : nullptr;
    for (int i = 0; i < query->ObjectCount(); ++i) {
      TGClass_GQResultObject* r = query->ObjectAt(i);
      AObjects << object(r->INVID(), r->VisName());
      AObjects.last().Selectors = selectors;
      // One filter or sample point raises the flag for the whole run, which gives every table the
      // same columns. With three points of which the second is a filter, all three tables get the
      // level columns, and they are filled for the second alone.
      ALevelFlag = ALevelFlag || AObjects.last().InFilterRegistry || AObjects.last().InSampleRegistry;
    }
    return true;
  }
  if (QOMClass->IsObjectManagerNode() && IsWholeInvid(QOMClass->INV_ID())) {
    TGClass_GQQuery* query = QOMClass->ExecutedObjectQuery();
    // The display name comes from the first query result; without one the INVID itself serves as
    // the name. AIsQuery stays false here, so the Excel writer uses a single sheet.
    const QString name = query && query->ObjectCount() > 0 ? query->ObjectAt(0)->VisName() : QOMClass->INV_ID();
    AObjects << object(QOMClass->INV_ID(), name);
    ALevelFlag = AObjects.last().InFilterRegistry || AObjects.last().InSampleRegistry;
    return true;
  }
  return false;
}

TQuarloPtr<TGClass_Table> TGClass_PublicationMethodExportMES::ObjectTable(const TGClass_MeasurementDataType& AType,
                                                                          const TMesExportObject& AObject,
                                                                          bool ALevelFlag) {
  // A null table and an empty one are treated alike: the writers skip the point, and no columns
  // are built for it.
  TQuarloPtr<TGClass_Table> table = Source.Records ? Source.Records(AType, AObject.INVID, AObject.Selectors) : nullptr;
  if (!table || table->RecordCount() == 0) return nullptr;
  // The column list.
  TQuarloPtr<TGClass_FieldDefs> columns = TGClass_FieldDefs::CreateRoot();
  TQuarloPtr<TGClass_Table> locreg = Source.Structure ? Source.Structure(QStringLiteral("LOCREG")) : nullptr;
  const TGClass_FieldDefs* loc = locreg ? locreg->TableStructure()->FieldDefs() : nullptr;
  QStringList locNames = LocFields.split(u',');
  QList<int> locColumns;
  for (const QString& n : locNames) {
    const TGClass_FieldDef* f = loc ? loc->FindFieldDef(n) : nullptr;
    // The index is taken before the copy is added, so it is the position the copy will get; -1
    // marks a field the structure lacks. If PRJ_ID and LOCID exist but INVID does not, the list
    // starts 0, 1, -1 and SHORTNAME gets 2.
    locColumns << (f ? columns->Count() : -1);
    TGClass_FieldDef* copy =
        AddFieldCopy(*columns, f, n == QLatin1String("INVID") ? QStringLiteral("LOCREG_INVID") : QString());
    if (copy && IsDepthField(n) && Source.DepthUnits) Source.DepthUnits(*copy);
  }
  QList<int> levelColumns{-1, -1, -1};
  // Tests the flag of the run, not of this point, so that points without a level still carry the
  // columns. The definitions come from FILREG for sample points as well.
  if (ALevelFlag) {
    TQuarloPtr<TGClass_Table> filreg = Source.Structure ? Source.Structure(QStringLiteral("FILREG")) : nullptr;
    const TGClass_FieldDefs* fil = filreg ? filreg->TableStructure()->FieldDefs() : nullptr;
    const QStringList names = LevelFields.split(u',');
    for (int i = 0; i < 3; ++i) {
      const TGClass_FieldDef* f = fil ? fil->FindFieldDef(names[i]) : nullptr;
      levelColumns[i] = f ? columns->Count() : -1;
      TGClass_FieldDef* copy = AddFieldCopy(*columns, f);
      if (copy && IsDepthField(names[i]) && Source.DepthUnits) Source.DepthUnits(*copy);
    }
  }
  const TGClass_FieldDefs* own = table->TableStructure()->FieldDefs();
  QStringList selected;
  // With a parameter selection the table is cut to four sample columns and the chosen parameters.
  // The selection supplies just the names; the definitions are copied from the loaded table, and
  // names it does not have are passed over.
  if (ParameterSelection && !ParameterSelection->Descriptor().isEmpty()) {
    selected << QStringLiteral("INVID") << QStringLiteral("SMPNAME") << QStringLiteral("SMPDATE")
             << QStringLiteral("SMPTIME");
    for (const QString& n : selected) AddFieldCopy(*columns, own->FindFieldDef(n));
    TQuarloPtr<TGClass_FieldDefs> parameters = TGClass_FieldDefs::CreateRoot();
    ParameterSelection->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*parameters, dtfltp_ParametersOnly);
    for (int i = 0; i < parameters->Count(); ++i)
      AddFieldCopy(*columns, own->FindFieldDef(parameters->Field(i)->Field_Name()));
  } else {
    for (int i = 0; i < own->Count(); ++i) AddFieldCopy(*columns, own->Field(i));
  }
  // The values move to the new columns, then the structure takes them.
  table->MapToStructure(columns.get());
  table->TableStructure()->FieldDefs()->AssignClass(columns.get());

  // The object columns in every record.
  auto fill = [&](const QStringList& AValues, const QList<int>& AColumns) {
    // Writes the same values into every record. The shorter list sets the limit, so an empty row
    // from the registry leaves the columns as they are, and an index of -1 is skipped.
    for (int r = 0; r < table->RecordCount(); ++r)
      for (int i = 0; i < AColumns.size() && i < AValues.size(); ++i)
        if (AColumns[i] >= 0) table->GetRecord(r)->SetValue(AColumns[i], AValues[i]);
  };
  if (ALevelFlag && Source.Row) {
    if (AObject.InFilterRegistry) fill(Source.Row(QStringLiteral("LOC_FILREG"), LevelFields, AObject.INVID), levelColumns);
    else if (AObject.InSampleRegistry)
      fill(Source.Row(QStringLiteral("LOC_PRBREG"), LevelFields, AObject.INVID), levelColumns);
  }
  if (Source.Row) fill(Source.Row(QStringLiteral("LOC_LOCREG"), LocFields, AObject.INVID), locColumns);

  // Columns left out by the data type and the user's options.
  QStringList drop{QStringLiteral("INVTYPE"), QStringLiteral("PARSMPID")};
  if (AType.Option_WithoutName()) drop << QStringLiteral("SMPNAME");
  if (AType.Option_WithoutDateTime()) drop << QStringLiteral("SMPDATE") << QStringLiteral("SMPTIME");
  else if (AType.Option_WithoutTime() || AType.OptionBit(MesDataTypeOpt::UseTimpStamp)) drop << QStringLiteral("SMPTIME");
  if (!ExportIdFields())
    drop << QStringLiteral("INVID") << QStringLiteral("SMPID") << QStringLiteral("QUARLOGUID")
         << QStringLiteral("LOCREG_INVID") << QStringLiteral("PRJ_ID") << QStringLiteral("LOCID");
  if (!ExportObjectFields())
    drop << QStringLiteral("INVZBEG") << QStringLiteral("INVZEND") << QStringLiteral("SHORTNAME")
         << QStringLiteral("XCOORD") << QStringLiteral("YCOORD") << QStringLiteral("ZCOORDB") << QStringLiteral("ZCOORDE");
  // Removal has to wait until the object columns are filled, because locColumns and levelColumns
  // hold positions in the full column list. The positions to remove are collected first and passed
  // in one call, so none shifts during the search.
  QList<int> removed;
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  for (int i = 0; i < defs->Count(); ++i)
    if (drop.contains(defs->Field(i)->Field_Name(), Qt::CaseInsensitive)) removed << i;
  if (!removed.isEmpty()) table->RemoveFields(removed);
  defs = table->TableStructure()->FieldDefs();  // the removal builds new definitions
  // The registry values repeat in every record, so a unique index copied along with a registry
  // field could not hold in the exported table.
  for (int i = 0; i < defs->Count(); ++i)
    defs->Field(i)->SetField_Opt(defs->Field(i)->Field_Opt() & ~FieldOpt::HasUniqueIndex);

  // Runs after filling so that the coordinates and depths are converted along with the
  // measurements. The Access writer passes no unit system on, so its values depend on this step.
  // An empty unit system leaves the values unchanged.
  if (!UnitSystem().isEmpty()) table->UNITSYSTEM_ConvertValues(UnitSystem(), {});

  if (ExportVisName()) {
    defs = table->TableStructure()->FieldDefs();
    // A new column list is built to get the display name in front. After the mapping it is column
    // 0, the index the loop below writes to, and the other columns have moved up by one.
    TQuarloPtr<TGClass_FieldDefs> withName = TGClass_FieldDefs::CreateRoot();
    withName->AddTextFieldDef(QStringLiteral("VISNAME"), 254, ResStr(QSM_DisplayName));
    for (int i = 0; i < defs->Count(); ++i) AddFieldCopy(*withName, defs->Field(i));
    table->MapToStructure(withName.get());
    table->TableStructure()->FieldDefs()->AssignClass(withName.get());
    for (int r = 0; r < table->RecordCount(); ++r) table->GetRecord(r)->SetValue(0, AObject.VisName);
  }
  return table;
}

void TGClass_PublicationMethodExportMES::WriteExcel(const TGClass_MeasurementDataType& AType) {
  QList<TMesExportObject> objects;
  bool level = false, isQuery = false;
  NodeObjects(objects, level, isQuery);
  // For a query the total is one step for making the query plus one per point: four points give 5.
  TProgressScope progress(QSM_ExportMES, isQuery ? int(objects.size()) + 1 : 100);
  TProgressScope::Step(ResStr(QSM_MakeQuery));
  TExcelAdapter adapter;
  TGClass_ExportOptions_Excel* options = ExportOptions_Excel();
  const bool perSheet = isQuery && options->MesPointWorkSheets();
  int written = 0;
  for (const TMesExportObject& o : objects) {
    TProgressScope::Step(o.VisName);
    TQuarloPtr<TGClass_Table> table = ObjectTable(AType, o, level);
    // Leaves before SaveToFile, so a cancelled run writes no workbook, although ExportCount keeps
    // the records added so far.
    if (ActionCancelRequested) return;
    if (!table) continue;
    if (perSheet) {
      // Sheets are numbered by tables written, not by position in the list, so a point without
      // records leaves no gap: if the second of three points is empty, the first and third take
      // sheets 0 and 1.
      adapter.SetActiveWorksheet(written);
      adapter.SetActiveWorkSheetCaption(o.VisName);
      // Starts the new sheet at the top; in the shared sheet the row index is left alone between
      // tables.
      adapter.FRowIndex = 0;
      adapter.ConnectTable(table.get(), int(options->HeaderType()), UnitSystem());
      adapter.ApplyBestFit();
    } else {
      // On the shared sheet the header goes above the first table alone; testing written rather
      // than the loop position keeps it when the first points have no records.
      adapter.ConnectTable(table.get(), written == 0 ? int(options->HeaderType()) : int(meh_None), UnitSystem());
    }
    ExportCount += table->RecordCount();
    ++written;
  }
  if (!perSheet) adapter.ApplyBestFit();
  const QString file = adapter.SaveToFile(options->OutFileName());
  // Opens the path that SaveToFile returned, not the one in the options.
  if (options->StartExcel()) adapter.CheckShowExcelFile(file);
}

void TGClass_PublicationMethodExportMES::WriteCSV(const TGClass_MeasurementDataType& AType) {
  QList<TMesExportObject> objects;
  bool level = false, isQuery = false;
  NodeObjects(objects, level, isQuery);
  TProgressScope progress(QSM_ExportMES, isQuery ? int(objects.size()) + 1 : 100);
  TProgressScope::Step(ResStr(QSM_MakeQuery));
  TQuarloPtr<TGClass_Table> collected;
  for (const TMesExportObject& o : objects) {
    TProgressScope::Step(o.VisName);
    TQuarloPtr<TGClass_Table> table = ObjectTable(AType, o, level);
    if (ActionCancelRequested) return;
    if (!table) continue;
    // Must come before the move below, which leaves table empty when it is the first one.
    ExportCount += table->RecordCount();
    if (!collected) collected = std::move(table);
    else collected->AppendTable(table.get(), false);
  }
  // Without records the file is still written, from an empty table; the Access writer writes
  // nothing in that case.
  if (!collected) collected = TGClass_Table::CreateRoot();
  ForceFileDirectory(ExportOptions_CSV()->OutFileName());
  collected->SaveToSimpleCSV(ExportOptions_CSV()->OutFileName(), ExportOptions_CSV()->HeaderType(), UnitSystem());
}

bool TGClass_PublicationMethodExportMES::WriteAccess(const TGClass_MeasurementDataType& AType) {
  TGClass_ExportOptions_Access* options = ExportOptions_Access();
  const QString file = options->OutFileName(), name = options->Tablename();
  // The table is looked up before anything is loaded: kept, it ends the export.
  if (!AccessExportTargetAccepted(file, name)) return false;
  QList<TMesExportObject> objects;
  bool level = false, isQuery = false;
  NodeObjects(objects, level, isQuery);
  TProgressScope progress(QSM_ExportMES, isQuery ? int(objects.size()) + 1 : 100);
  TProgressScope::Step(ResStr(QSM_MakeQuery));
  // The first object with records gives the columns; later objects' records go under them by
  // field name. The records loaded before a cancel are written, as inserted ones would stay.
  std::optional<TGISAccessWriteTable> target;
  bool cancelled = false;
  for (const TMesExportObject& o : objects) {
    TProgressScope::Step(o.VisName);
    TQuarloPtr<TGClass_Table> table = ObjectTable(AType, o, level);
    // Tested before the append, so the table in hand at the moment of the cancel is dropped and
    // the file gets the points finished before it.
    if (ActionCancelRequested) {
      cancelled = true;
      break;
    }
    if (!table) continue;
    if (!target) target = AccessExportShape(*table->TableStructure()->FieldDefs(), name);
    AppendAccessExportRows(*target, *table);
    ExportCount += table->RecordCount();
  }
  // No point had records, so there are no columns to create a table from; the file is left alone
  // and the run does not count as exported.
  if (!target) return false;
  WriteAccessExportFile(file, *target);
  // After a cancel this returns false even though the file was written with the records loaded so
  // far.
  return !cancelled;
}

void TGClass_PublicationMethodExportMES::Execute() {
  ExportCount = 0;
  // Cleared at the start, so an exception from a writer leaves it false; the settings are not
  // saved then either.
  Exported = false;
  const TGClass_MeasurementDataType* type = Source.DataType ? Source.DataType(DataTypeDescriptor()) : nullptr;
  // An unknown data type returns before SaveSettings, so the stored choices stay as they were.
  if (!type) return;
  bool written = false;
  switch (OutputFormat()) {
    case meff_Excel: WriteExcel(*type), written = true; break;
    case meff_Access: written = WriteAccess(*type); break;
    case meff_CSV: WriteCSV(*type), written = true; break;
    default: break;
  }
  // The Excel and CSV cases set written even when their writer left early on a cancel, so the
  // cancel flag has to be tested here as well. The settings are saved after a cancelled run too.
  Exported = written && !ActionCancelRequested;
  SaveSettings();
}
