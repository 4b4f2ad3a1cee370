// The object graphics service: the geothermal search at a point. The boreholes around the
// point are searched in the database, the nearest suitable ones fill fixed depth intervals
// with their layers' thermal conductivity, and the search result and the geothermal log are
// written into the run-time object of the point.
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.SQLText.h"
#include "database/QXO_BASE.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "tables/TG_Record.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {

// Searches boreholes around a point and averages their thermal conductivity over fixed depth
// intervals. The names are checked first, then the point is written into the object, candidates
// are read through the supplied functions, filtered by distance and geological unit, and sorted
// nearest first. That order matters, since nearer boreholes fill the intervals before farther ones
// and a complete interval takes no more. Depths are shifted by the difference in elevation so that
// they count from the point. The used candidates and the interval means end up in two tables of
// the object, and the map model is shared process-wide through a single slot.
constexpr quint16 QX_Recalculation = 1494;
constexpr quint16 QX_ThermalConductivity = 4714;
constexpr quint16 QX_VIRAFieldRefused = 19721;
constexpr quint16 QX_VIRAPointRefused = 20040;

// Positions of the search result.
enum : int {
  // The first nine positions follow the field order of the search statement, and the last four are
  // the columns appended to it. Values are copied and read by position, so a change to the
  // statement's field list needs the same change here.
  srPrjID, srLocID, srX, srY, srElevation, srLongName, srFinalDepth, srGISGW, srGeolPos,
  srDistance, srRangeFrom, srRangeTo, srUsed
};
constexpr int QueryFieldCount = srDistance;

// The pointer is a static inside the function, so it is set up on first use and doesn't depend on
// the initialisation order of other source files.
IGeothermicSite*& SiteSlot() {
  static IGeothermicSite* site = nullptr;
  return site;
}

// A name that goes into SQL: letters, digits and "_", not starting with a digit.
bool IsPlainName(const QString& AName) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(AName).hasMatch();
}

}  // namespace

void SetGeothermicSite(IGeothermicSite* ASite) { SiteSlot() = ASite; }
IGeothermicSite* GeothermicSite() { return SiteSlot(); }

TGeothermicCandidates TGeothermicCandidates::FromDatabase(TGClass_Database& ADatabase) {
  TGeothermicCandidates c;
  // Both functions hold the database by reference, so it must outlive the returned struct. The
  // connection is fetched anew on each read, which means a database closed in the meantime raises
  // the error here.
  c.Read = [&ADatabase](const QString& ATable, const QString& AFields, const QString& AWhere, TGClass_Table& ADest) {
    TQXOBASDatabase* link = ADatabase.QXODatabase();
    if (!link) throw EQuarloError::CreateRes(31065);  // "The database is not open."
    QString param;
    const QString sql = link->QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(ATable), false, AFields, AWhere,
                                                     QString(), param);
    TableDB_ReadUnstructuredTableData(*link, sql, ADest, 0);
  };
  c.Load = [&ADatabase](const QString& AProject, qint32 AObject) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    TLTO_TabSet tables;
    // Names the table numbers wanted for a candidate, which keeps the load of each borehole
    // limited to them.
    for (int t : {1, 2, 18, 19}) tables.set(size_t(t));
    access->OBJECT_LoadData(ADatabase, *object, AProject, AObject, tables, TLTO_TabSet());
    return object;
  };
  const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  c.HasTableField = VIRATableFieldLookUp(defs);
  return c;
}

void TGClass_QuarloObjectGraphics::VIRA_CalculateGeothermic_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject,
                                                                           TGClass_Database& ADatabase,
                                                                           TGClass_VIRAGeothermic& VIRAGeothermic) {
  // The temporary candidate functions live until the call returns, which is long enough because
  // the search runs to its end inside it.
  VIRA_CalculateGeothermic_PrepareForGraphic(AQuarloObject, VIRAGeothermic, TGeothermicCandidates::FromDatabase(ADatabase));
}

void TGClass_QuarloObjectGraphics::VIRA_CalculateGeothermic_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject,
                                                                           TGClass_VIRAGeothermic& V,
                                                                           const TGeothermicCandidates& ACandidates) {
  const QString xField = V.SearchXField(), yField = V.SearchYField(), table = V.SearchTable();
  const double x = V.SearchX(), y = V.SearchY();
  const double maxDistance = V.MaxDistance();
  // The names go into the statement: plain names the object type has, or nothing runs. The
  // condition is the stored configuration's (the parameters read from a request never set
  // it); the numbers are written from doubles and must be finite.
  const QString objectType = V.ObjectTypeDescriptor();
  // An empty field name means that just the table is checked. If no look-up function is supplied,
  // the form of the names alone decides.
  const auto admitted = [&](const QString& ATable, const QString& AField) {
    return IsPlainName(ATable) && (AField.isEmpty() || IsPlainName(AField)) &&
           (!ACandidates.HasTableField || ACandidates.HasTableField(objectType, ATable, AField));
  };
  // These checks stand before the first write, so a refused name leaves the object unchanged.
  if (!admitted(table, QString())) throw EQuarloError::CreateResFmt(QX_VIRAFieldRefused, {QStringLiteral("SearchTable"), objectType});
  if (!admitted(table, xField)) throw EQuarloError::CreateResFmt(QX_VIRAFieldRefused, {QStringLiteral("SearchXField"), objectType});
  if (!admitted(table, yField)) throw EQuarloError::CreateResFmt(QX_VIRAFieldRefused, {QStringLiteral("SearchYField"), objectType});
  // The depth field isn't part of the statement; it is looked up later in the layer table of a
  // loaded candidate, so its form alone is checked here.
  if (!IsPlainName(V.DepthField())) throw EQuarloError::CreateResFmt(QX_VIRAFieldRefused, {QStringLiteral("DepthField"), objectType});
  if (!std::isfinite(x) || !std::isfinite(y) || !(maxDistance >= 0))
    throw EQuarloError::CreateResFmt(QX_VIRAPointRefused, {FloatToStrGeneralDot(x), FloatToStrGeneralDot(y)});

  AQuarloObject.GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), QStringLiteral("VIRA Geothermieportal"), true, false);
  // The point is stored under the names of the search fields, so the object carries its
  // coordinates in the same fields as the boreholes found.
  AQuarloObject.GENDATA_SetFieldContentReal(xField, x, true);
  AQuarloObject.GENDATA_SetFieldContentReal(yField, y, true);

  // The legends of conductivity and distance, shown through their in-memory dictionaries;
  // without the registry, the file or the operation there is no legend.
  TGClass_SVQ_Geothermic* conductivityLegend = nullptr;
  TGClass_SVQ_Geothermic* distanceLegend = nullptr;
  if (TSVQ_LayerQueries* registry = GlobalLayerQueries()) {
    const QString legendFile = ReplaceRootMacro(V.LegendFile());
    conductivityLegend = registry->GeothermicLegendToDictionary(legendFile, QStringLiteral("%IMDBWLF"), V.WLFLegendID());
    distanceLegend = registry->GeothermicLegendToDictionary(legendFile, QStringLiteral("%IMDBDIS"), V.DISLegendID());
  }

  // The geological unit at the point comes from the map model.
  IGeothermicSite* site = GeothermicSite();
  // 0 means no restriction by unit. If a shape and field are configured but give no value, the
  // unit is -1 and just candidates that carry -1 themselves pass. A map value is cut to a whole
  // number, so 12.7 becomes 12.
  qint32 unit = 0;
  if (!V.GeolPosShape().isEmpty() && !V.GeolPosField().isEmpty()) {
    double value = 0;
    unit = site && site->ValueAt(ReplaceRootMacro(V.GeolPosShape()), V.GeolPosField(), x, y, value) ? qint32(value) : -1;
  }

  QString where = SqlToleranceRangeCondition(xField, yField, x, y, maxDistance);
  // The brackets keep an OR inside the stored condition from bypassing the distance range, because
  // AND binds more tightly in SQL.
  if (!V.SearchCondition().trimmed().isEmpty()) where += QStringLiteral(" AND (") + V.SearchCondition() + u')';
  const QString fields = QStringLiteral("PRJ_ID,LOCID,") + xField + u',' + yField +
                         QStringLiteral(",ZCOORDB,LONGNAME,S1MAXDEPTH,GISGW,GEOLPOS");
  TQuarloPtr<TGClass_Table> query = TGClass_Table::CreateRoot();
  // Without a read function the query stays empty, and the search goes on with no candidates
  // instead of failing.
  if (ACandidates.Read) ACandidates.Read(QStringLiteral("LOC_") + table, fields, where, *query);

  const QString resultDesc = QStringLiteral("%SEARCHRESULT");
  TGClass_TableStructure* rs =
      AQuarloObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(resultDesc, QStringLiteral("Suchergebnisse"), 16, 1, 0);
  if (!rs) return;
  // A structure added for drawing comes with the fields LOCID and RECID; the values are
  // written by position, so its fields become the query's, then the four added ones.
  TGClass_FieldDefs* resultFields = rs->FieldDefs();
  resultFields->FreeAll();
  if (const TGClass_TableStructure* qs = query->TableStructure()) resultFields->AppendFields(*qs->FieldDefs());
  // Pads the structure to nine fields so that the added columns start at the expected position.
  // With seven fields from the query, F7 and F8 are added.
  while (resultFields->Count() < QueryFieldCount)
    resultFields->AddTextFieldDef(QStringLiteral("F%1").arg(resultFields->Count()), 60);
  resultFields->AddDoubleFieldDef(QStringLiteral("Abstand"));
  resultFields->AddDoubleFieldDef(QStringLiteral("Bereich von"));
  resultFields->AddDoubleFieldDef(QStringLiteral("Bereich bis"));
  resultFields->AddIntFieldDef(QStringLiteral("Verwendet"));
  TGClass_Table* result = AQuarloObject.TABLES_TableNeeded(resultDesc);
  if (!result) return;
  for (int i = 0; i < query->RecordCount(); ++i) {
    const TGClass_Record* q = query->GetRecord(i);
    // The true distance decides, whatever the statement let through. With a maximum of 100, a
    // borehole 80 away in both directions lies about 113 away and is dropped. A distance that is
    // NaN is dropped too.
    const double distance = std::hypot(q->GetValueReal(srX) - x, q->GetValueReal(srY) - y);
    if (CompareFloatNaN(distance, maxDistance) > 0 || std::isnan(distance)) continue;
    if (unit != 0 && q->GetValueInt(srGeolPos) != unit) continue;
    TGClass_Record* r = result->AppendRecord();
    for (int f = 0; f < QueryFieldCount; ++f) r->SetValue(f, q->GetValue(f));
    r->SetValueReal(srDistance, distance, 4);
  }
  // Puts the nearest candidate first, on which both the fallback for the elevation and the filling
  // of the intervals rely.
  result->SortBySingleField(srDistance, u'N');

  // -1 stands for "not known". The terrain height is cut to a whole number, so 123.9 becomes 123.
  // If there is none, the elevation of the nearest candidate is taken, and with no candidates -1
  // is written.
  qint32 elevation = -1;
  double terrain = 0;
  if (!V.DGMFile().isEmpty() && site && site->ValueAt(ReplaceRootMacro(V.DGMFile()), QString(), x, y, terrain))
    elevation = qint32(terrain);
  if (elevation == -1 && result->RecordCount() > 0) elevation = result->GetRecord(0)->GetValueInt(srElevation);
  AQuarloObject.GENDATA_SetFieldContentInteger(QStringLiteral("ZCOORDB"), elevation, true);

  const QString calcField = QStringLiteral("GEOTHCALC");
  if (TGClass_TableStructure* general = AQuarloObject.TABLES_FindGenDataStructure()) {
    if (general->FieldDefs()->FindFieldIndex(calcField) < 0) general->FieldDefs()->AddIntFieldDef(calcField);
    // A loaded table can carry its own structure, so the field is added there as well when it is
    // missing.
    TGClass_Table* loaded = AQuarloObject.TABLES_FindTable(general->StructureDescriptor());
    if (loaded && AQuarloObject.TableStructureOf(loaded) != general &&
        loaded->TableStructure()->FieldDefs()->FindFieldIndex(calcField) < 0)
      loaded->TableStructureInstance()->FieldDefs()->AddIntFieldDef(calcField);
  }
  // Set before the unused candidates are removed, so 1 says that boreholes were found in range,
  // not that one contributed to the log.
  if (result->RecordCount() > 0) AQuarloObject.GENDATA_SetFieldContentInteger(calcField, 1, true);

  TQuarloPtr<TGClass_LogLayerQueryGeothermic> intervals = TGClass_LogLayerQueryGeothermic::CreateRoot();
  intervals->SetGeothermicDisplay(lqgtd_Intervalls);
  intervals->SetIntervalls(V.DepthIntervals());
  intervals->PrepareIntervalls();
  QList<double> classes;
  for (int i = 0; i < V.CalculationDistances()->Count(); ++i) classes << double(V.CalculationDistances()->GetID(i));
  const double pointElevation = elevation;
  {
    TProgressScope progress(QX_Recalculation, result->RecordCount());
    for (int c = 0; c < result->RecordCount(); ++c) {
      TGClass_Record* candidate = result->GetRecord(c);
      TProgressScope::Step(candidate->GetValue(srLongName));
      // Cancelling ends the loop but not the method: candidates not reached stay unused and are
      // removed below, and the log is written from what was gathered so far.
      if (ActionCancelRequested) break;
      QString token;
      ActionWindowToken(true, token);
      // The destructor gives the token back on each way out of the loop body, including the
      // continue statements and exceptions. It refers to the token, which is declared earlier and
      // therefore destroyed later.
      struct TRelease {
        QString& Token;
        ~TRelease() { ActionWindowToken(false, Token); }
      } release{token};
      // Converts borehole depths into depths below the point. With the point at 100 and a borehole
      // at 90 that is 50 deep, the shift is 10 and the range is 10 to 60. With the borehole at 120
      // the shift is -20, and the range is cut at 0 and ends at 30.
      const double shift = pointElevation - candidate->GetValueReal(srElevation);
      const double from = std::max(0.0, shift);
      const double to = candidate->GetValueReal(srFinalDepth) + shift;
      candidate->SetValueReal(srRangeFrom, from, 4);
      candidate->SetValueReal(srRangeTo, to, 4);
      // A range that ends above its start (the borehole lies wholly above the point's
      // elevation) reaches no interval.
      if (!(to > from) || !intervals->IsHelpFullObject(from, to) || !ACandidates.Load) continue;
      TQuarloPtr<TGClass_QuarloObject> loaded =
          ACandidates.Load(candidate->GetValue(srPrjID), candidate->GetValueInt(srLocID));
      // A candidate without the layer table, the depth field or the conductivity field is skipped.
      // It stays unused and so disappears from the result.
      TGClass_Table* layers = loaded ? loaded->TABLES_FindTable(QStringLiteral("SV_V0001")) : nullptr;
      const int depthField = layers ? layers->FindFieldIndex(V.DepthField()) : -1;
      const int conductivity = layers ? layers->FindFieldIndex(QStringLiteral("QLQWLF")) : -1;
      if (depthField < 0 || conductivity < 0) continue;
      const int counter = layers->FindFieldIndex(QStringLiteral("LAYERCNTR"));
      // The layers are shifted by the elevation of the loaded object itself, not by the value that
      // came with the search.
      const double offset = pointElevation - loaded->GENDATA_GetElevation();
      const double distance = candidate->GetValueReal(srDistance);
      for (TGeothermicIntervall* in : intervals->CalcIntervalls().List()) {
        // Since the candidates come nearest first, a complete interval is left to the boreholes
        // that filled it.
        if (in->Complete()) continue;
        bool counted = false;
        double b0 = 0;
        for (int l = 0; l < layers->RecordCount(); ++l) {
          const TGClass_Record* layer = layers->GetRecord(l);
          const double w = layer->GetValueReal(conductivity);
          // Written as a negated comparison so that a NaN conductivity is skipped along with zero
          // and negative values. Without a LAYERCNTR field the counter isn't tested.
          if ((counter >= 0 && layer->GetValueInt(counter) != 0) || !(w > 0)) continue;
          const double top = b0 + offset, bottom = layer->GetValueReal(depthField) + offset;
          // Leaves the layer loop altogether, so the records must be in order of depth.
          if (CompareFloatNaN(top, in->LG) > 0) break;
          // Adds the overlap weighted by its thickness and widens the covered depths. A
          // conductivity of 2 over 3 metres adds 6 to one sum and 3 to the other.
          const auto add = [&](double AFrom, double ATo) {
            double lo = 0, hi = 0;
            if (!IntervalOverlap(top, bottom, AFrom, ATo, lo, hi) || !(hi > lo)) return;
            in->SummeEntzug += w * (hi - lo);
            in->SummeMaecht += hi - lo;
            in->MinDepth = std::min(in->MinDepth, lo);
            in->MaxDepth = std::max(in->MaxDepth, hi);
            counted = true;
          };
          // The two calls offer the stretches outside the depths covered so far, and the second
          // one sees what the first has changed. If 10 to 20 is covered and a layer spans 5 to 25
          // within the interval, the first adds 5 to 10 and the second 20 to 25.
          add(in->HG, in->MinDepth);
          add(in->MaxDepth, in->LG);
          b0 = layer->GetValueReal(depthField);
        }
        // The count rises once per borehole and interval, however many of its layers contributed.
        if (!counted) continue;
        ++in->ObjectCount;
        candidate->SetValueInt(srUsed, 1);
        // Finds the distance class, counted from 1; the limits must ascend. With limits 100, 500
        // and 1000, a distance of 100 gives class 1, 250 gives 2 and 1500 gives 4, one past the
        // last limit.
        qint32 k = 1;
        while (k - 1 < classes.size() && classes[k - 1] < distance) ++k;
        // Keeps the highest class among the contributing boreholes, so the interval is rated by
        // its farthest source.
        in->MaxDistance = std::max(in->MaxDistance, k);
      }
    }
  }
  // Runs backwards because deleting a record moves the later ones down, which would make a forward
  // loop skip some.
  for (int c = result->RecordCount() - 1; c >= 0; --c)
    if (result->GetRecord(c)->GetValueInt(srUsed) != 1) result->DeleteRecord(c);

  const QString logDesc = QStringLiteral("%GEOTHERMICLOG");
  TGClass_TableStructure* ls = AQuarloObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      logDesc, ResStr(QX_ThermalConductivity), 2, 1, 0);
  if (!ls) return;
  // The log's fields are those of its system structure (which begins with LOCID and RECID
  // itself), each at the position its value is written to.
  if (const TGClass_TableStructure* system = SharedSystemStructures().GetSystemStructure(QStringLiteral("LBGRGT"))) {
    ls->FieldDefs()->FreeAll();
    ls->FieldDefs()->AppendFields(*system->FieldDefs());
  }
  TGClass_Table* log = AQuarloObject.TABLES_TableNeeded(logDesc);
  // With no used borehole the log table exists but gets no records.
  if (!log || result->RecordCount() == 0) return;
  for (const TGeothermicIntervall* in : intervals->CalcIntervalls().List()) {
    // An interval that no layer reached is left out of the log, which also keeps the division
    // below from running with 0.
    if (!(in->SummeMaecht > 0)) continue;
    TGClass_Record* r = log->AppendRecord();
    r->SetValueReal(2, in->MaxDepth, 4);
    // The mean is weighted by thickness: 3 metres at 2 and 1 metre at 4 give 10 / 4 = 2.5.
    const double mean = in->SummeEntzug / in->SummeMaecht;
    r->SetValueReal(3, mean, 4);
    // Without a legend or a matching item the field stays unset, while the mean itself is still
    // written.
    if (const TGClass_RangeLegendItem* item = conductivityLegend ? conductivityLegend->Legend()->FindLegendItem(mean) : nullptr)
      r->SetValueInt(4, item->SortID);
    // This legend is searched with the class number, not with a distance in map units.
    if (const TGClass_RangeLegendItem* item =
            distanceLegend ? distanceLegend->Legend()->FindLegendItem(double(in->MaxDistance)) : nullptr)
      r->SetValueInt(5, item->SortID);
    r->SetValueInt(6, in->ObjectCount);
    // Positions 7 and 8 hold the depths actually covered, which can be narrower than the interval
    // asked for.
    r->SetValueReal(7, in->MinDepth, 4);
    r->SetValueReal(8, in->MaxDepth, 4);
    r->SetValueInt(9, in->MaxDistance);
  }
}
