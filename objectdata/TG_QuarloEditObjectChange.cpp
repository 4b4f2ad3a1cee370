// The consequences of one changed field: the two coordinate systems of the general data in
// step, an interpretation group spread over its version, the municipality, elevation and
// archive number of SABIS objects, the stratigraphy and depths of DABO sequence layers, the
// record's formulas, and the code lists that depend on the field.
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.CoordinateConversion.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Field and structure names are matched through this helper. Record values such as "ERST" and "D"
// are compared with == instead, so for them the exact spelling counts.
bool Same(const QString& a, const char* b) { return SameText(a, QString::fromLatin1(b)); }

// Returns nullptr while no configuration is loaded, so a caller has to test the pointer before
// reading a switch; a missing configuration then acts like a switch that is off.
const TGClass_QuarloConfigSpecialFunctions* SpecialFunctions() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  return config ? config->GetConfigSpecialFunctions() : nullptr;
}

// A coordinate that is set: a number other than 0. An empty field or a text that is no
// number counts as not set, so that no converted not-a-number is ever written.
bool IsSet(double AValue) { return std::isfinite(AValue) && AValue != 0; }

// A value that is not a number differs from everything, even from another such value. An elevation
// that cannot be read as a number therefore counts as changed and never as equal.
bool Differs(double a, double b) { return std::isnan(a) || std::isnan(b) || CompareFloatNaN(a, b, 0) != 0; }

// Takes the result of FindFieldIndex unchecked: -1 is dropped here, where the cast to quint32
// would otherwise turn it into 4294967295. A null list is accepted too, for callers that do not
// want the indexes.
void Mark(TGClass_IDList* AList, int AIndex) {
  if (AList && AIndex >= 0) AList->AddNotExistingID(quint32(AIndex));
}

}  // namespace

// Runs the steps in a fixed order, each deciding by the name of the changed field whether it
// applies. That name stays the same throughout, so a field written by one step does not start
// another: when the SABIS step writes ZCOORDB, its own rule for a hand-edited elevation stays
// quiet and the new HFIND mark survives.
void TGClass_QuarloEditObject::Edit_FieldContentChanged(TGClass_Table* AEditTable, TGClass_Record* AEditRecord,
                                                        int AFieldIndex, TGClass_IDList* ACalculatedFields,
                                                        TGClass_IDList* ADictionaryRefreshFields,
                                                        QString& ACalculationMessage) {
  TGClass_TableStructure* structure = AEditTable ? AEditTable->TableStructure() : nullptr;
  if (!structure || !AEditRecord) return;
  // An index without a field definition gives an empty name. The steps that go by name then do
  // nothing, while the formulas are still calculated with the index.
  const TGClass_FieldDef* field = structure->FieldDefs()->Field(AFieldIndex);
  const QString N = field ? field->Field_Name() : QString();

  if (const TGClass_QuarloConfigSpecialFunctions* special = SpecialFunctions())
    if (special->UtmCoordinateSync) EditSyncCoordinates(AEditTable, AEditRecord, N, ACalculatedFields);
  EditSpreadInterpretationGroup(AEditTable, AEditRecord, N, ACalculatedFields);
  if (EditInSABISMode()) EditSABISStep(AEditTable, AEditRecord, N, false, ACalculatedFields, ACalculationMessage);
  if (EditInSABISModeSEP3()) EditSABISStep(AEditTable, AEditRecord, N, true, ACalculatedFields, ACalculationMessage);
  EditDABOStep(AEditTable, AEditRecord, N, ACalculatedFields);
  // Comes after the steps above so that the formulas work with the values those steps have just
  // written to the record.
  TABLES_CalculateRecordFormulas(AEditTable, AEditRecord, AFieldIndex, ACalculatedFields,
                                 FormulaOption(trecfcopt_ObjectTable) | FormulaOption(trecfcopt_ObjectEdit));
  EditMarkDependentCodeLists(AEditTable, N, ADictionaryRefreshFields);
}

// Converts whichever coordinate pair is complete into the other system. The sources are read from
// the object's general data, not from ARecord, so that data must already hold the edited value;
// the results go into ARecord.
void TGClass_QuarloEditObject::EditSyncCoordinates(TGClass_Table* ATable, TGClass_Record* ARecord,
                                                   const QString& AFieldName, TGClass_IDList* ACalculatedFields) {
  if (!Same(AFieldName, "XCOORD") && !Same(AFieldName, "YCOORD") && !Same(AFieldName, "XUTM32N") &&
      !Same(AFieldName, "YUTM32N"))
    return;
  // A column the table lacks is skipped without an error, so a structure with only some of the
  // coordinate fields still gets those it has.
  auto setReal = [&](const char* AName, double AValue) {
    const int index = ATable->FindFieldIndex(QLatin1String(AName));
    if (index < 0) return;
    ARecord->SetValueReal(index, AValue);
    Mark(ACalculatedFields, index);
  };
  auto setInt = [&](const char* AName, qint32 AValue) {
    const int index = ATable->FindFieldIndex(QLatin1String(AName));
    if (index < 0) return;
    ARecord->SetValueInt(index, AValue);
    Mark(ACalculatedFields, index);
  };
  const double x = GENDATA_GetFieldContentReal(QStringLiteral("XCOORD"));
  const double y = GENDATA_GetFieldContentReal(QStringLiteral("YCOORD"));
  // Half a pair is not converted. With XCOORD 3500000 and YCOORD empty the code goes on to the UTM
  // pair, and if that is incomplete as well, nothing is written.
  if (IsSet(x) && IsSet(y)) {
    double e = 0, n = 0;
    ConvertGK3ToUTM32(x, y, e, n);
    // EPSG names the system the conversion started from: 31467 is Gauss-Krüger zone 3, and 25832
    // further down is ETRS89 / UTM zone 32N.
    setInt("EPSG", 31467);
    setReal("XUTM32N", e);
    setReal("YUTM32N", n);
    // Without this return the UTM values just calculated would be converted back and replace the
    // source pair with rounded results.
    return;
  }
  const double e = GENDATA_GetFieldContentReal(QStringLiteral("XUTM32N"));
  const double n = GENDATA_GetFieldContentReal(QStringLiteral("YUTM32N"));
  if (!IsSet(e) || !IsSet(n)) return;
  double gx = 0, gy = 0;
  ConvertUTM32ToGK3(e, n, gx, gy);
  setInt("EPSG", 25832);
  setReal("XCOORD", gx);
  setReal("YCOORD", gy);
}

void TGClass_QuarloEditObject::EditSpreadInterpretationGroup(TGClass_Table* ATable, TGClass_Record* ARecord,
                                                             const QString& AFieldName,
                                                             TGClass_IDList* ACalculatedFields) {
  if (ATable->TableStructure()->TableType() != 18 || !Same(AFieldName, "INTGRUPPE") ||
      ATable->FindFieldIndex(QStringLiteral("INTGRUPPE")) < 0)
    return;
  const QString group = ARecord->GetValue(QStringLiteral("INTGRUPPE"));
  // The first argument is read by position, so it depends on the field order of these table
  // structures.
  LAYERS_SetIntGruppe(ARecord->GetValueInt(2), group);
  if (Same(ATable->StructureDescriptor(), "S3SCHTIT") && group != QLatin1String("ERST")) {
    // Only an empty INTNEU or one beginning with 0 is replaced: "" and "0" become "2", while "1"
    // stays as it is.
    const QString intneu = ARecord->GetValue(QStringLiteral("INTNEU"));
    if (intneu.isEmpty() || intneu.startsWith(u'0'))
      EditSetField(ATable, ARecord, QStringLiteral("INTNEU"), QStringLiteral("2"), ACalculatedFields);
  }
}

// Three independent parts, each started by its own fields. ACalculationMessage holds a single
// text, so a later message replaces an earlier one; when both look-ups fail, the user sees the one
// about the elevation.
void TGClass_QuarloEditObject::EditSABISStep(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName,
                                             bool ASEP3Coordinates, TGClass_IDList* ACalculatedFields,
                                             QString& ACalculationMessage) {
  TGClass_Database* database = EditDatabase();
  if (!database) return;
  auto has = [ATable](const char* AName) { return ATable->FindFieldIndex(QLatin1String(AName)) >= 0; };

  // 1. Municipality and elevation for new coordinates.
  const double objectX = GENDATA_GetX();
  const double objectY = GENDATA_GetY();
  // Both coordinates must be set, and at least one must differ from the remembered pair. Otherwise
  // the look-ups and the question would come back for a field that was left unchanged.
  if ((Same(AFieldName, "XCOORD") || Same(AFieldName, "YCOORD")) && IsSet(objectX) && IsSet(objectY) &&
      !(CompareFloatNaN(objectX, REM_CurrentXCoord, 0) == 0 && CompareFloatNaN(objectY, REM_CurrentYCoord, 0) == 0)) {
    const double b = ASEP3Coordinates ? GENDATA_GetFieldContentReal(QStringLiteral("RECHTS")) : objectX;
    const double c = ASEP3Coordinates ? GENDATA_GetFieldContentReal(QStringLiteral("HOCH")) : objectY;
    REM_CurrentXCoord = b;
    REM_CurrentYCoord = c;
    const QString xText = FloatToStrDot(b);
    const QString yText = FloatToStrDot(c);
    if (has("GEMARKUNG")) {
      // Each look-up has its own try block, so a failed municipality look-up does not prevent the
      // one for the elevation. The failure reaches the user as a message and the edit itself goes
      // on.
      try {
        EditSetField(ATable, ARecord, QStringLiteral("GEMARKUNG"), database->SABIS_GetGemarkung(xText, yText),
                     ACalculatedFields);
      } catch (const std::exception& e) {
        ACalculationMessage = ErrorTextOneLine(e);
        REM_SABIS_CalcGemError = true;
      }
    }
    if (has("ZCOORDB")) {
      try {
        QString error;
        const double h = database->SABIS_GetHoehe(xText, yText, error);
        if (Differs(h, GENDATA_GetElevation())) {
          if (error.isEmpty()) {
            // The elevation is replaced only on an explicit Yes; No is the default button, and any
            // other answer leaves ZCOORDB and HFIND untouched.
            if (AskMessageResFmt(QX_EditElevationQuestion, {h}, QX_EditElevationCaption,
                                 MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes) {
              EditSetField(ATable, ARecord, QStringLiteral("ZCOORDB"), FloatToStrFixedDot(h, 2), ACalculatedFields);
              // Remembered so that the next part can tell a later manual change of ZCOORDB from
              // the value taken over here.
              REM_CurrentZCoordB = h;
              EditSetField(ATable, ARecord, QStringLiteral("HFIND"), QStringLiteral("D"), ACalculatedFields);
            }
          } else {
            ACalculationMessage = error;
          }
        }
      } catch (const std::exception& e) {
        ACalculationMessage = ErrorTextOneLine(e);
      }
    }
  }

  // 2. A hand-edited elevation is no longer the digital one.
  if (Same(AFieldName, "ZCOORDB") && Differs(REM_CurrentZCoordB, GENDATA_GetElevation()) &&
      ARecord->GetValue(QStringLiteral("HFIND")) == QLatin1String("D"))
    EditSetField(ATable, ARecord, QStringLiteral("HFIND"), QString(), ACalculatedFields);

  // 3. The archive number follows the map sheet and the archive section.
  if ((Same(AFieldName, "TK25") || Same(AFieldName, "ARFACHEXT")) && has("ARNUM")) {
    const QString t = GENDATA_GetFieldContent(QStringLiteral("TK25"));
    const QString a = GENDATA_GetFieldContent(QStringLiteral("ARFACHEXT"));
    // The present number has to be read before ARNUM is written, because the notice below compares
    // it with the new one.
    const QString o = GENDATA_GetFieldContent(QStringLiteral("ARNUM"));
    // Going back to the loaded map sheet and section restores the loaded number instead of drawing
    // another. If a record was loaded with TK25 7515 and number 42, changing to 7516 fetches a new
    // number and returning to 7515 brings back 42. This needs both loaded values to be non-empty.
    if (!REM_LoadARFACHExt.isEmpty() && !REM_LoadTK25.isEmpty() && REM_LoadARFACHExt == a && REM_LoadTK25 == t) {
      EditSetField(ATable, ARecord, QStringLiteral("ARNUM"), REM_LoadARNUM, ACalculatedFields);
    } else {
      const QString number =
          QString::number(database->OBJECT_GetNextARNUM(ObjectDescriptor(), INVID_GetLocationINVID(), t, a));
      EditSetField(ATable, ARecord, QStringLiteral("ARNUM"), number, ACalculatedFields);
      const TGClass_QuarloConfigSpecialFunctions* special = SpecialFunctions();
      if (special && special->ArchiveNumberNotice && number != o) ACalculationMessage = ResStr(QX_EditArchiveNumberNotice);
    }
  }
}

void TGClass_QuarloEditObject::EditDABOStep(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName,
                                            TGClass_IDList* ACalculatedFields) {
  const QString desc = ATable->StructureDescriptor();
  if (!Same(desc, "DABOSCHV") && !Same(desc, "DABOHYDI") && !Same(desc, "DABOINGI")) return;
  // QHO is only a default: a CHRSTRAT that already has a value is never overwritten here.
  if (Same(AFieldName, "HBS1") && ATable->FindFieldIndex(QStringLiteral("CHRSTRAT")) >= 0 &&
      ARecord->GetValueHasCodeType(QStringLiteral("HBS1"), 9) && ARecord->GetValue(QStringLiteral("CHRSTRAT")).isEmpty())
    EditSetField(ATable, ARecord, QStringLiteral("CHRSTRAT"), QStringLiteral("QHO"), ACalculatedFields);
  if (Same(AFieldName, "ABFOLGE")) {
    double from = 0, to = 0;
    LAYERS_GetMainFromTo(ATable, ARecord->GetValueInt(QStringLiteral("LAYERID")), QString(), from, to);
    EditSetField(ATable, ARecord, QStringLiteral("DEPTHFROM"), FloatToStrFixedDot(to, 2), ACalculatedFields);
    EditSetField(ATable, ARecord, QStringLiteral("DEPTHTO"), FloatToStrFixedDot(to, 2), ACalculatedFields);
  }
}

// In a chain of fields, each one depends on those before it. For a chain A, B, C a change of B
// marks C but not A.
void TGClass_QuarloEditObject::EditMarkDependentCodeLists(TGClass_Table* ATable, const QString& AFieldName,
                                                          TGClass_IDList* ADictionaryRefreshFields) {
  TGClass_ObjectTypeDefinitions* defs = EditRuleDefinitions();
  if (!defs || AFieldName.isEmpty()) return;
  TQuarloPtr<TGClass_FieldDependencyDefs> chains = TGClass_FieldDependencyDefs::CreateRoot();
  if (!defs->GetObjectFieldDependencyDefs(ATable->StructureDescriptor(), *chains)) return;
  for (TGClass_FieldDependencyDef* chain : ItemsOf<TGClass_FieldDependencyDef>(chains.get())) {
    QStringList names;
    chain->GetFieldNames(names);
    // Stops before the last name, since nothing follows it that could need a refresh.
    for (int i = 0; i + 1 < names.size(); ++i) {
      if (!SameText(names[i], AFieldName)) continue;
      // Names the table does not have give -1 and are dropped by Mark, so a chain may list more
      // fields than the structure holds.
      for (int j = i + 1; j < names.size(); ++j) Mark(ADictionaryRefreshFields, ATable->FindFieldIndex(names[j]));
    }
  }
}
