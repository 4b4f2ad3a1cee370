/*
 * Writes the objects of an executed query as AGS text files, one for the whole query or one per
 * object. InitRuntime must run first: it creates the one-record TRAN table that TRANLines and
 * Execute rely on. Execute takes over automation parameters, gets the query from the node and
 * hands it to WriteFiles, which loads the layout list and passes one growing list of lines through
 * TRAN, the layouts and AddDETL. A legend warning travels back as text and is shown only after the
 * progress display has ended.
 */
#include "exchange/publication/TG_AGSExport.h"
#include "legacy/Quarlo.LegacyQueries.h"

#include <QFileInfo>
#include <QSet>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicExports.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "platform/DateTime.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QSM_ExportAGS = 5416;
constexpr quint16 QSM_AGSExportCaption = 5417;
constexpr quint16 QSM_QueryHasNoResults = 1662;
constexpr quint16 QSM_Note = 3189;
constexpr quint16 QSM_PublicationDone = 2410;
constexpr quint16 QSM_Publications = 2135;
constexpr quint16 QSM_NotInLayoutList = 3304;
constexpr quint16 QSM_LegendWarning = 1792;

const QString AGSReportName = QStringLiteral("AGSExport");
const QString VersionDictionary = QStringLiteral("%IMDAEV");

// A layout without a configuration answers an empty text, just like one whose parameter is empty,
// so callers need no null check.
QString CommentParam(TGClass_Graphic& ALayout, const QString& AName) {
  TGClass_GraphicQVConfig* config = ALayout.GetQVConfig();
  return config ? config->GetCommentParam(AName).trimmed() : QString();
}

// The layouts of the report "AGSExport" that the list holds, in report order; nullptr as the
// report when the list has none.
QList<TGClass_Graphic*> ReportLayouts(TGClass_LayoutList& AList, TGClass_LayoutReport*& AReport) {
  QList<TGClass_Graphic*> out;
  // The report pointer and the list say different things: a report whose layouts cannot be found
  // gives an empty list with AReport set, and WriteFiles raises its error only when AReport is
  // null.
  AReport = AList.GetReports()->GetReportByName(AGSReportName);
  if (!AReport) return out;
  TGClass_IDList* ids = AReport->LayoutIDs();
  for (qsizetype i = 0; i < ids->Count(); ++i) {
    TGClass_Graphic* g = AList.GetLayoutByLListID(quint16(ids->GetID(i)), false);
    if (g) out.append(g);
  }
  return out;
}

TQuarloPtr<TGClass_LayoutList> LoadConfiguration(const QString& AFile) {
  TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
  list->LoadQuarloClassFromFile(AFile, true);
  return list;
}

// Two decimals match the type "2DP" declared in the DETL heading, and the decimal separator is a
// point whatever the user's locale: 3.5 becomes "3.50".
QString Depth(double AValue) { return QString::number(AValue, 'f', 2); }

// Breaks are removed without a blank in their place, so "sand", line feed, "clay" becomes
// "sandclay". This keeps each DATA row on one line.
QString WithoutLineBreaks(QString AText) {
  AText.remove(u'\r');
  AText.remove(u'\n');
  return AText;
}
}  // namespace

// The fields a and 6" pipe give "a","6"" pipe"; an empty field still gives a pair of quotes, so
// the columns keep their places.
QString AGSLine(const QStringList& AFields) {
  QString line;
  for (int i = 0; i < AFields.size(); ++i) {
    if (i > 0) line += u',';
    QString f = AFields[i];
    f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    line += u'"' + f + u'"';
  }
  return line;
}

namespace {
const bool kReset = RegisterProcessStateReset("AGS export hooks", [] {
  LayerQueryProblemMainMessage() = nullptr;
  TGClass_PublicationMethodExportAGS::Clock() = nullptr;
});
}  // namespace

std::function<quint16(qint32)>& LayerQueryProblemMainMessage() {
  static std::function<quint16(qint32)> lookup;
  return lookup;
}

QString AGSLegendMessage(qint32 ASign) {
  if (ASign == 0) return QString();
  quint16 message = 0;
  if (LayerQueryProblemMainMessage()) {
    message = LayerQueryProblemMainMessage()(ASign);
  } else if (ASign > 0 && ASign <= 0xFF) {
    quint16 hint = 0;
    GetLayerQueryProblemMsgNumbers(TSVQ_ClassError(ASign), false, message, hint);
  }
  return message ? ResStr(message) : QString::number(ASign);
}

std::function<QDateTime()>& TGClass_PublicationMethodExportAGS::Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}

QString TGClass_PublicationMethodExportAGS::GetUserClassName() { return ResStr(QSM_ExportAGS); }

void TGClass_PublicationMethodExportAGS::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  ExportFileName.clear();
  UseSingleFiles = false;
  UseBlockList = false;
  DescriptionItemIndex = -1;
  DescriptionTypeDesc.clear();
  ExportMode = em_Query;
  BlockList.Clear();
  // Duplicates are ignored only in a sorted list, so both settings are needed for PrepareBlockList
  // to add a group again without a second entry. Ignoring case lets "geol" match "GEOL" in
  // GroupAllowed.
  BlockList.SetSorted(true);
  BlockList.SetDuplicates(dupIgnore);
  BlockList.SetCaseSensitive(false);
  const QString folder = QuarloConfig() ? QuarloConfig()->ConfigSystem()->GetConfigFolder() : QString();
  const QString fallback = folder + AGSReportName + QStringLiteral(".AED");
  try {
    // The last used configuration wins; the default file in the configuration folder serves when
    // nothing is stored or the registry cannot be read.
    UsedConfigFile = RegReadString(QStringLiteral("ChildWindows"), AGSReportName, QStringLiteral("LastUsedConfig"), fallback);
  } catch (...) {
    UsedConfigFile = fallback;
  }

  TRANTable = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = TRANTable->TableStructure()->FieldDefs();
  struct TField {
    const char* Name;
    const char* Type;
    quint32 Option;
    const char* Long;
  };
  // The order is fixed, because other code addresses these fields by position: 0 issue number, 1
  // date, 5 AGS edition, 7 delimiter, 8 concatenator. TRANLines also counts on exactly ten fields
  // with the date second.
  static const TField fields[] = {
      {"TRAN_ISNO", "C", 32, "Issue sequence reference"},
      {"TRAN_DATE", "D", 1, "Date of production of data file"},
      {"TRAN_PROD", "C", 32, "Data file producer"},
      {"TRAN_STAT", "C", 32, "Status of data within submission"},
      {"TRAN_DESC", "C", 0, "Description of data transfered"},
      {"TRAN_AGS", "C", 131168, "AGS Edition Reference"},
      {"TRAN_RECV", "C", 32, "Data file recipient"},
      {"TRAN_DLIM", "C", 0, "Record Link data type Delimiter"},
      {"TRAN_RCON", "C", 0, "Concatenator"},
      {"TRAN_REM", "C", 0, "Remarks"},
  };
  for (int i = 0; i < 10; ++i) {
    const bool date = i == 1;
    TGClass_FieldDef* d = f->AddField(QLatin1String(fields[i].Name), QLatin1String(fields[i].Type), date ? 10 : 255, 0,
                                      i < 2 ? 0 : i, fields[i].Option, QLatin1String(fields[i].Long));
    if (i == 5) d->SetField_Dic(VersionDictionary);
  }
  TRANTable->TableStructure()->Description()->SetTab_Desc(QStringLiteral("TRAN"));
  TGClass_Record* r = TRANTable->AppendRecord();
  r->SetValue(0, QStringLiteral("0"));
  r->SetValueDate(1, QDateTimeToDateTime(Clock() ? Clock()() : QDateTime::currentDateTime()));
  r->SetValue(7, QStringLiteral("|"));
  r->SetValue(8, QStringLiteral("+"));
  if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot()) {
    const QStringList lines{QStringLiteral("4.0\t4.0"), QStringLiteral("4.1\t4.1")};
    // A dictionary of this name that is already loaded is dropped first, so the edition field gets
    // exactly the two entries built here.
    registration->UnLoadDictionary(VersionDictionary);
    registration->CreateInMemDic(VersionDictionary, QString(), 0, &lines);
  }
  // Has to come after AppendRecord: without a record SetAGSVersion returns without setting the
  // edition.
  SetAGSVersion(UsedConfigFile);
}

void TGClass_PublicationMethodExportAGS::FreeRuntime() {
  TRANTable.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

// The edition depends on the file name alone, with case respected: a path containing
// "AGSExport_4-1" gives 4.1, and any other name, including "agsexport_4-1", gives 4.0. Before
// InitRuntime and after FreeRuntime the call does nothing.
void TGClass_PublicationMethodExportAGS::SetAGSVersion(const QString& AConfigFileName) {
  if (!TRANTable || TRANTable->RecordCount() == 0) return;
  TRANTable->GetRecord(0)->SetValue(
      5, AConfigFileName.contains(QLatin1String("AGSExport_4-1")) ? QStringLiteral("4.1") : QStringLiteral("4.0"));
}

// The node decides the mode: an object query exports its whole result, an object manager node its
// one object. Other nodes leave the mode unchanged.
void TGClass_PublicationMethodExportAGS::InitMethod() {
  if (!QOMClass) return;
  if (QOMClass->NodeClassID() == QOM_ObjectQueryNodeID) ExportMode = em_Query;
  else if (QOMClass->IsObjectManagerNode()) ExportMode = em_singleObject;
}

bool TGClass_PublicationMethodExportAGS::GetExecuteEnabled() {
  // The index starts at -1, so execution stays disabled until a description type is chosen, even
  // when the configuration file exists.
  return QFileInfo::exists(UsedConfigFile) && DescriptionItemIndex >= 0;
}

// Fills the list with every group the configuration can write, plus three fixed ones. Leading
// asterisks go only when there are at least two: "**LOCA" is added as "LOCA", while "*LOCA" stays
// as it is. A name of asterisks alone ends up empty and is left out.
void TGClass_PublicationMethodExportAGS::PrepareBlockList() {
  BlockList.Clear();
  for (const char* g : {"GEOL", "DETL", "TRAN"}) BlockList.Add(QLatin1String(g));
  TQuarloPtr<TGClass_LayoutList> list = LoadConfiguration(UsedConfigFile);
  TGClass_LayoutReport* report = nullptr;
  for (TGClass_Graphic* layout : ReportLayouts(*list, report)) {
    QString group = CommentParam(*layout, QStringLiteral("AGSEXPORT"));
    if (group.startsWith(QLatin1String("**"))) {
      while (group.startsWith(u'*')) group.remove(0, 1);
    }
    if (!group.isEmpty()) BlockList.Add(group);
  }
}

// Despite its name, the list holds the groups that are let through, and it counts only while
// UseBlockList is set. An entry "**GEOL" admits the group "GEOL" as well.
bool TGClass_PublicationMethodExportAGS::GroupAllowed(const QString& AGroup) const {
  if (!UseBlockList) return true;
  return BlockList.IndexOf(AGroup) >= 0 || BlockList.IndexOf(QStringLiteral("**") + AGroup) >= 0;
}

QStringList TGClass_PublicationMethodExportAGS::TRANLines() const {
  // The unit and type rows start with their entries for the first two fields, so the loop adds to
  // them only from index 2. Each of the four rows thus ends with eleven fields, the row word and
  // ten columns; changing the start values or the "i >= 2" test alone would shift the columns.
  QStringList heading{QStringLiteral("HEADING")}, unit{QStringLiteral("UNIT"), QString(), QStringLiteral("yyyy-mm-dd")},
      type{QStringLiteral("TYPE"), QStringLiteral("X"), QStringLiteral("DT")}, data{QStringLiteral("DATA")};
  TGClass_FieldDefs* f = TRANTable->TableStructure()->FieldDefs();
  const TGClass_Record* r = TRANTable->GetRecord(0);
  for (int i = 0; i < 10; ++i) {
    heading << f->Field(i)->Field_Name();
    if (i >= 2) {
      unit << QString();
      type << QStringLiteral("X");
    }
    if (i == 1)
      data << DateTimeToQDateTime(r->GetValueDate(1)).date().toString(QStringLiteral("yyyy-MM-dd"));
    else
      data << r->GetValue(i);
  }
  return {AGSLine({QStringLiteral("GROUP"), QStringLiteral("TRAN")}), AGSLine(heading), AGSLine(unit), AGSLine(type),
          AGSLine(data)};
}

// Loads the object afresh by project and location and collects its sub-layers. Without a database,
// a borehole description of the chosen type or any layers, HasLayerData stays false and AddDETL
// passes over the object.
TAGSObjectLayers TGClass_PublicationMethodExportAGS::ReadLayers(TGClass_GQResultObject& AResult) {
  if (LayerReader) return LayerReader(AResult);
  TAGSObjectLayers out;
  if (!Database) return out;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(Database);
  TLTO_TabSet skip;
  skip.set(11);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  access->OBJECT_LoadData(*Database, *object, AResult.PRJID(), AResult.LocationID(), TLTO_TabSet(), skip);
  auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(object->TABLES_FindLayerDataClass(DescriptionTypeDesc));
  if (!borehole || borehole->Layers().isEmpty()) return out;
  out.HasLayerData = true;
  out.LongName = object->GENDATA_GetLongName();
  // The legend check: the layer query of the system library must exist; the description's
  // layer table is classified by it, and a problem kind of the classification names the message.
  const QString syslib = QuarloConfig() ? IncludeTrailingPathDelimiter(QuarloConfig()->ConfigSystem()->SyslibFolder) : QString();
  out.LegendMessage = borehole->LayerData()->ClassifyAGSLegend(syslib);
  for (TGClass_UGL_Layer* layer : borehole->Layers())
    for (TGClass_UGL_SubLayer* sub : layer->SubLayers()) {
      const double top = sub->TopCalculated();
      // A sub-layer defined at a single depth has no thickness, so its top serves as bottom too:
      // one at 2.5 is written as 2.50 and 2.50.
      out.Rows.append({top, sub->AtDefined() ? top : sub->BottomCalculated(), sub->DescriptionWithoutLF()});
    }
  return out;
}

// Appends the DETL group for the objects in AData. The objects are read even when the group is not
// allowed, because the legend check can still yield a warning; their rows are then discarded at
// the end.
void TGClass_PublicationMethodExportAGS::AddDETL(TG_Quarlo* AData, QStringList& AOut, QString& AWarning) {
  const bool allowed = GroupAllowed(QStringLiteral("DETL"));
  QStringList group;
  if (allowed) {
    group << AGSLine({QStringLiteral("GROUP"), QStringLiteral("DETL")})
          << AGSLine({QStringLiteral("HEADING"), QStringLiteral("LOCA_ID"), QStringLiteral("DETL_TOP"),
                      QStringLiteral("DETL_BASE"), QStringLiteral("DETL_DESC")})
          << AGSLine({QStringLiteral("UNIT"), QString(), QStringLiteral("m"), QStringLiteral("m"), QString()})
          << AGSLine({QStringLiteral("TYPE"), QStringLiteral("ID"), QStringLiteral("2DP"), QStringLiteral("2DP"),
                      QStringLiteral("X")});
  }
  QList<TGClass_GQResultObject*> objects;
  if (auto* result = QuarloDynCast<TGClass_GQResult>(AData))
    objects = ItemsOf<TGClass_GQResultObject>(result->Objects()).ToList();
  for (TGClass_GQResultObject* object : objects) {
    if (ActionCancelRequested) break;
    const TAGSObjectLayers layers = ReadLayers(*object);
    if (!layers.HasLayerData || layers.Rows.isEmpty()) continue;
    // Only the first legend problem is kept, so the user gets one message however many objects
    // have one.
    if (!layers.LegendMessage.isEmpty() && AWarning.isEmpty())
      AWarning = ResStr(QSM_LegendWarning) + QStringLiteral("\n\n") + layers.LegendMessage;
    for (const TAGSLayerRow& row : layers.Rows)
      group << AGSLine({QStringLiteral("DATA"), layers.LongName, Depth(row.Top), Depth(row.Bottom),
                        WithoutLineBreaks(row.Description)});
  }
  // The heading takes four lines, so more than four means at least one DATA row; a group without
  // data is left out altogether.
  if (allowed && group.size() > 4) {
    AOut << QString();
    AOut << group;
  }
}

QString TGClass_PublicationMethodExportAGS::WriteFiles(TGClass_GQQuery& AQuery, const QString& APrjID, qint32 ALocID) {
  QString warning;
  // The data source is the text after the first colon, so "A:B" gives "B"; without a colon it
  // stays empty.
  const int colon = DescriptionTypeDesc.indexOf(u':');
  const QString dataSource = colon >= 0 ? DescriptionTypeDesc.mid(colon + 1) : QString();
  // The sample texts of the layouts read the chosen type while the files are written; the
  // program-wide filter is emptied again however the writing ends.
  SetUGLExportDescriptionTypeFilter(dataSource);
  struct TClearFilter {
    ~TClearFilter() { SetUGLExportDescriptionTypeFilter(QString()); }
  } clearFilter;
  TQuarloPtr<TGClass_LayoutList> list = LoadConfiguration(UsedConfigFile);
  TGClass_LayoutReport* report = nullptr;
  const QList<TGClass_Graphic*> layouts = ReportLayouts(*list, report);
  if (!report) throw EQuarloError::CreateResFmt(QSM_NotInLayoutList, {AGSReportName});

  TQuarloPtr<TGClass_GQResult> holder = TGClass_GQResult::CreateRoot();
  TGClass_GQResult* queryResult = AQuery.QueryResult();
  holder->Projects()->AssignClass(queryResult->Projects());
  const QList<TGClass_GQResultObject*> objects = ItemsOf<TGClass_GQResultObject>(queryResult->Objects()).ToList();
  const bool perObject = UseSingleFiles || ExportMode == em_singleObject;
  // Layouts given the data-source name: a layout takes it once, its reports keep it over the passes.
  QSet<TGClass_Graphic*> named;
  const int passes = perObject ? int(objects.size()) : 1;
  for (int i = 0; i < passes; ++i) {
    // Answers nullptr for an index outside the list, which is why the progress call below checks
    // the pointer.
    TGClass_GQResultObject* current = objects.value(i);
    if (perObject) {
      holder->Objects()->FreeAll();
      AddItemOf<TGClass_GQResultObject>(holder->Objects())->AssignClass(current);
      // Location and project must both match, as the node's object is picked out of the whole
      // query result. The other objects are skipped before any file is written.
      if (ExportMode == em_singleObject && (current->LocationID() != ALocID || current->PRJID() != APrjID)) continue;
    }
    if (OnExportProgress) OnExportProgress(i, passes + 1, current ? current->VisName() : QString());
    TG_Quarlo* data = perObject ? static_cast<TG_Quarlo*>(holder.get()) : queryResult;
    QStringList lines;
    if (GroupAllowed(QStringLiteral("TRAN"))) lines << TRANLines();
    for (int l = 0; l < layouts.size(); ++l) {
      TGClass_Graphic* layout = layouts[l];
      if (OnExportProgress)
        OnExportProgress(0, int(layouts.size()) + 1, ResStr(QSM_AGSExportCaption) + QStringLiteral(": ") + layout->Description());
      const QString group = CommentParam(*layout, QStringLiteral("AGSEXPORT"));
      // DETL is built from the ground descriptions instead of by its layout. AddDETL checks the
      // permission itself, so this branch comes before the GroupAllowed test.
      if (group.compare(QLatin1String("DETL"), Qt::CaseInsensitive) == 0) {
        AddDETL(data, lines, warning);
      } else if (GroupAllowed(group)) {
        TG_Quarlo* layoutData = CommentParam(*layout, QStringLiteral("LOCATIONS")) == QLatin1String("1")
                                    ? static_cast<TG_Quarlo*>(holder.get())
                                    : data;
        TStringList out;
        // The writer receives the lines gathered so far and adds to them; the result then replaces
        // the list, so the groups follow the layout order of the report.
        out.AddStrings(lines);
        // The layout's reports named for it read from the chosen data source.
        if (!named.contains(layout)) {
          ExportAGSSetDatasource(*layout, dataSource);
          named.insert(layout);
        }
        if (LayoutWriter) {
          LayoutWriter(*layout, layoutData, dataSource, out);
        } else {
          layout->SetQueryResultToLayout(layoutData);
          // The data source is the layout's already: given again it would be appended twice.
          ExportAGS(*layout, out, QString());
          // The layout is detached from the data at once, because the next pass empties the holder
          // that it may point to.
          layout->SetQueryResultToLayout(nullptr);
        }
        lines.clear();
        for (int k = 0; k < out.Count(); ++k) lines << out[k];
      }
      // A cancel ends only the layout loop here: the groups finished so far are still saved below,
      // and then the passes stop.
      if (ActionCancelRequested) break;
    }
    TStringList file(lines);
    // With single files, ExportFileName is a prefix: "out/" and an object "BH1" give
    // "out/BH1.AGS". Otherwise it is the complete file name, also for the one object of a
    // single-object run.
    const QString target = perObject && UseSingleFiles
                               ? ExportFileName + MakeValidFileName(current->VisName()) + QStringLiteral(".AGS")
                               : ExportFileName;
    file.SaveToFile(target);
    if (ActionCancelRequested) break;
  }
  return warning;
}

void TGClass_PublicationMethodExportAGS::Execute() {
  if (Cancel) return;
  if (InAutomationMode()) {
    // The parameters are lines of the form Name=Value. Those read here replace the present
    // settings, and a name that is absent sets an empty text.
    TStringList params;
    params.SetText(GetAutomationParams());
    ExportFileName = params.Values(QStringLiteral("FileName"));
    DescriptionTypeDesc = params.Values(QStringLiteral("DescriptionType"));
    UsedConfigFile = params.Values(QStringLiteral("AGSConfig"));
    TGClass_Record* r = TRANTable->GetRecord(0);
    for (const char* name : {"TRAN_PROD", "TRAN_STAT", "TRAN_DESC", "TRAN_RECV", "TRAN_REM"})
      r->SetValue(QLatin1String(name), params.Values(QLatin1String(name)));
  }
  if (OnExportProgressBegin) OnExportProgressBegin(100);
  QString warning;
  bool written = false;
  try {
    TGClass_GQQuery* query = nullptr;
    if (QOMClass) {
      QOMClass->Expand(false);
      query = QOMClass->ExecutedObjectQuery();
    }
    // An empty result is reported to the user, whereas a missing, unexecuted or cancelled query
    // ends without a message. In these cases nothing is written and the closing messages are
    // skipped.
    if (query && query->ObjectCount() == 0) {
      ShowMessageRes(QSM_QueryHasNoResults, QSM_Note, mtInformation);
    } else if (query && query->IsExecuted() && !ActionCancelRequested) {
      warning = ExportMode == em_singleObject ? WriteFiles(*query, QOMClass->PRJ_ID(), QOMClass->LOC_ID())
                                              : WriteFiles(*query, QString(), 0);
      written = true;
    }
  } catch (...) {
    // The progress display must be closed on failure too; the error then goes on to the caller.
    if (OnExportProgressEnd) OnExportProgressEnd(this);
    throw;
  }
  if (OnExportProgressEnd) OnExportProgressEnd(this);
  if (!written) return;
  // A warning takes the place of the completion message and appears in automation mode as well;
  // the completion message is for interactive runs only.
  if (!warning.isEmpty()) ShowMessageText(warning, ResStr(QSM_AGSExportCaption), mtWarning);
  else if (!InAutomationMode()) ShowMessageRes(QSM_PublicationDone, QSM_Publications, mtInformation);
}
