// The lab report at run time: the lab columns appended to a copy of the sample table, the
// prepared values of every parameter row, and the grid report written sample by sample.

#include <QRegularExpression>

#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Lab column k: name, caption message, a second caption message or a literal suffix after
// a blank, and whether it holds a date.
struct TLaborColumn {
  const char* Name;
  quint16 Caption;
  // A zero here means that there is no second message.
  quint16 Caption2;
  const char* Suffix;
  // Date columns become fields of type "D" with length 10, the others type "C" with length 254.
  bool Date;
};

// The position in this table is the column number used everywhere below, in the default and key
// tables and in the SetLab calls. An entry inserted in the middle would shift all later numbers,
// so new columns belong at the end. A lab column's field index is LaborStart plus its position.
constexpr TLaborColumn kLaborColumns[LaborColumnCount] = {
    {"%MESPARAMLONG", 3712, 0, nullptr, false},
    {"%MESPARAMSHORT", 3713, 0, nullptr, false},
    {"%MESPARAMVALUE", 6151, 0, nullptr, false},
    {"%MESPARAMDEFAULTUNIT", 5876, 0, nullptr, false},
    {"%MESPARAMDEFAULTMETHOD", 3687, 0, nullptr, false},
    {"%MESPARAMDEFAULTQUANTIFLIMIT", 3688, 0, nullptr, false},
    {"%MESPARAMADDCHAR", 7403, 0, nullptr, false},
    {"%MESPARAMUNIT", 6317, 0, nullptr, false},
    {"%MESPARAMQUANTIFLIMIT", 7441, 0, nullptr, false},
    {"%MESPARAMMETHODNAME", 7457, 0, nullptr, false},
    {"%MESPARAMMETHODDIN", 6575, 7452, nullptr, false},
    {"%MESPARAMMETHODEU", 6575, 7454, nullptr, false},
    {"%MESPARAMMETHODISO", 6575, 7455, nullptr, false},
    {"%MESPARAMMETHODCOMMENT", 6575, 2778, nullptr, false},
    {"%MESPARAMCOMMENT", 6802, 0, nullptr, false},
    {"%MESPARAMLABORATORY", 7891, 0, nullptr, false},
    {"%MESPARAMSAMPLENR", 7892, 0, nullptr, false},
    {"%MESPARAMDETECTIONLIMIT", 6607, 0, nullptr, false},
    {"%MESPARAMCONFIDENCE", 7893, 0, nullptr, false},
    {"%MESPARAMMATRIX", 7888, 0, nullptr, false},
    {"%MESPARAMEXTRACTION", 7894, 0, nullptr, false},
    {"%MESPARAMLABDATE", 6161, 0, nullptr, true},
    {"%MESPARAMLABTIME", 6167, 0, nullptr, false},
    {"%MESPARAMPLAUSIBILITY", 7895, 0, nullptr, false},
    {"%MESPARAMSAMPLEPREPARATION", 7896, 0, nullptr, false},
    {"%MESPARAMRESULTREFERENCE", 7897, 0, nullptr, false},
    {"%MESPARAMINTERPRETATION", 7898, 0, nullptr, false},
    {"%MESPARAMDEFAULTMETHDIN", 7912, 0, nullptr, false},
    {"%MESPARAMDEFAULTMETHEU", 7913, 0, nullptr, false},
    {"%MESPARAMDEFAULTMETHISO", 7914, 0, nullptr, false},
    {"%MESPARAMDEFAULTMETHCOMMENT", 7915, 0, nullptr, false},
    {"%MESPARAMDEFAULTCOMMENT", 7916, 0, nullptr, false},
    {"%MESPARAMDEFAULTLABORATORY", 7917, 0, nullptr, false},
    {"%MESPARAMDEFAULTSAMPLENR", 7918, 0, nullptr, false},
    {"%MESPARAMDEFAULTDETECTIONLIMIT", 7919, 0, nullptr, false},
    {"%MESPARAMDEFAULTCONFIDENCE", 7920, 0, nullptr, false},
    {"%MESPARAMDEFAULTMATRIX", 7921, 0, nullptr, false},
    {"%MESPARAMDEFAULTEXTRACTION", 7922, 0, nullptr, false},
    {"%MESPARAMDEFAULTLABDATE", 7923, 0, nullptr, false},
    {"%MESPARAMDEFAULTLABTIME", 7924, 0, nullptr, false},
    {"%MESPARAMDEFAULTPLAUSIBILITY", 7925, 0, nullptr, false},
    {"%MESPARAMDEFAULTSAMPLEPREPARATION", 7926, 0, nullptr, false},
    {"%MESPARAMDEFAULTRESULTREFERENCE", 7927, 0, nullptr, false},
    {"%MESPARAMDEFAULTINTERPRETATION", 7928, 0, nullptr, false},
    {"%MESPARAMLABCONDITION", 6044, 0, nullptr, false},
    {"%MESPARAMLABDEPARTMENT", 6047, 0, nullptr, false},
    {"%MESPARAMMATURITY", 6043, 0, nullptr, true},
    {"%MESPARAMCREATEDATE", 6048, 0, nullptr, true},
    {"%MESPARAMCREATEUSER", 6050, 0, nullptr, false},
    {"%MESPARAMMODIFYDATE", 6054, 0, nullptr, true},
    {"%MESPARAMMODIFYUSER", 6055, 0, nullptr, false},
    {"%MESPARAMLONGENG", 6072, 0, nullptr, false},
    {"%MESPARAMLONGFRA", 6073, 0, nullptr, false},
    {"%MESPARAMLONGPRT", 6074, 0, nullptr, false},
    {"%MESPARAMQUALITYFLAG", 6160, 0, nullptr, false},
    {"%MESPARAMQUALITYTEXT", 6162, 0, nullptr, false},
    {"%MESPARAMQUALITYDATE", 6165, 0, nullptr, false},
    {"%MESPARAMQUALITYUSER", 6166, 0, nullptr, false},
    {"%MESPARAMAGS", 8688, 0, nullptr, false},
    {"%MESPARAMSYSPROPEXP", 7095, 0, "EXP", false},
    {"%MESPARAMSYSPROPCAS", 7095, 0, "CAS", false},
};

// Builds the caption from up to three parts. Column 10 gives message 6575, a blank and message
// 7452, while column 59 gives message 7095 followed by " EXP".
QString LaborColumnCaption(const TLaborColumn& C) {
  QString caption = ResStr(C.Caption);
  if (C.Caption2) caption += u' ' + ResStr(C.Caption2);
  if (C.Suffix) caption += u' ' + QString::fromLatin1(C.Suffix);
  return caption;
}

// The default keys of a parameter and the two lab columns each fills. The keys are the
// stored property names, spelling included.
struct TLaborDefault {
  const char* Key;
  int A;
  int B;
};
// Both columns of a pair get the same text at first. One of them keeps the default, and the other
// can later be overwritten by what was recorded with the measured value: DEFAULTMETHOD fills 4 and
// 9, and a method stored with the value replaces only 9.
constexpr TLaborDefault kLaborDefaults[] = {
    {"DEFAULTMETHOD", 4, 9},          {"DEFAULTQUANTIFLIMIT", 5, 8},      {"DEFAULTCOMMENT", 14, 31},
    {"DEFAULTLABORATY", 15, 32},      {"DEFAULTSAMPLENR", 16, 33},        {"DEFAULTDETECTIONLIMIT", 17, 34},
    {"DEFAULTCONFIDENCE", 18, 35},    {"DEFAULTMATRIX", 19, 36},          {"DEFAULTEXTRACTION", 20, 37},
    {"DFEAULTLABDATE", 21, 38},       {"DFEAULTLABTIME", 22, 39},         {"DEFAULTPLAUSIBILITY", 23, 40},
    {"DEFAULTSAMPLEPREPARATION", 24, 41}, {"DEFAULTRESULTREFERENCE", 25, 42}, {"DEFAULTINTERPRETATION", 26, 43},
};
// Keys that fill one lab column; the first four only with a project description.
struct TLaborKey {
  const char* Key;
  int Column;
};
// Here the column name doubles as the property name looked up in the field definitions.
constexpr TLaborKey kProjectKeys[] = {
    {"%MESPARAMLONGENG", 51}, {"%MESPARAMLONGFRA", 52}, {"%MESPARAMLONGPRT", 53}, {"%MESPARAMAGS", 58}};
// These are filled with or without a project description. Columns 54 to 57 are overwritten later
// when the measured value carries an extension, whereas 59 and 60 keep what is set here.
constexpr TLaborKey kQualityKeys[] = {{"%MESPARAMQUALITYFLAG", 54}, {"%MESPARAMQUALITYTEXT", 55},
                                      {"%MESPARAMQUALITYDATE", 56}, {"%MESPARAMQUALITYUSER", 57},
                                      {"EXP", 59},                  {"CAS", 60}};

// The lab columns typed as numbers while a report column is expanded.
constexpr int kNumericLaborColumns[] = {2, 5, 17, 34};

// Returns null when the description, the data type or the field is not there, so callers can pass
// a null description and test just the result.
TGClass_FieldDef* DataTypeField(TGClass_MeasurementDescription* ADescription, const QString& ADataType,
                                const QString& AField) {
  TGClass_MeasurementDataType* type = ADescription ? ADescription->DATATYPE_COMPLEX_FindDataType(ADataType) : nullptr;
  return type ? type->MESPARAM_DATTYPE_FindFieldDef(AField) : nullptr;
}

// Methods are referred to by number in text form. Blanks around the number are accepted, so " 12 "
// finds method 12, while empty or non-numeric text gives null, as does an absent catalogue.
TGClass_MesValueMethod* CatalogueMethod(const QString& AIdent) {
  TGClass_MesValueExtensions* catalogue = MesValueExtensionsInstance();
  bool ok = false;
  const qint32 ident = AIdent.trimmed().toInt(&ok);
  if (!catalogue || !catalogue->Methods() || !ok) return nullptr;
  return catalogue->Methods()->FindMethod(ident);
}

// A parameter's default by key: the project's field first, then the system's.
QString GetParameterDefault(const QString& AKey, const TGClass_FieldDef* S, const TGClass_FieldDef* J) {
  QString value;
  if (J) {
    if (AKey == QStringLiteral("DEFAULTMETHOD")) {
      if (const TGClass_MesValueMethod* method = CatalogueMethod(J->Field_Met())) value = method->Name();
    } else if (AKey == QStringLiteral("DEFAULTQUANTIFLIMIT")) {
      value = J->Field_Dtl();
    }
    if (value.isEmpty()) value = J->GetProperty(AKey);
  }
  if (value.isEmpty() && S) value = S->GetProperty(AKey);
  return value;
}

// Every data type below AList, each before its sub data types.
void CollectDataTypes(const TGClass_MeasurementDataTypes* AList, QList<TGClass_MeasurementDataType*>& ATypes) {
  if (!AList) return;
  for (TGClass_MeasurementDataType* type : ItemsOf<TGClass_MeasurementDataType>(AList)) {
    ATypes.append(type);
    if (const TGClass_MeasurementDataTypeGroups* groups = type->MeasurementDataTypeGroups())
      for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
        CollectDataTypes(g->MeasurementDataTypes(), ATypes);
  }
}

// A date of 0 counts as not set and prints as empty text instead of as a calendar day.
QString DateText(TDateTime T) { return T == 0 ? QString() : DateToStoredText(T); }

// A date-time of an extension that may not convert: empty then.
template <class Getter>
QString SafeDateText(Getter AGet) {
  // The conversion happens inside the getter, which is why the getter is passed in and called
  // within the try block. One unreadable date then leaves its own cell blank and does not end the
  // whole report.
  try {
    return DateText(AGet());
  } catch (const std::exception&) {
    return QString();
  }
}

// The exponent is expanded first, while the text still has its dot; the decimal separator is
// swapped in afterwards.
QString LocaleNumberText(const QString& AText) { return DotToDecimalSeparator(ExpandExponent(AText)); }

}  // namespace

// Repeats the names of kLaborColumns by index. A column added there needs an entry here as well,
// because entries left out of an array initializer become null pointers.
const char* const LaborColumnNames[LaborColumnCount] = {
#define QUARLO_LABOR_NAME(i) kLaborColumns[i].Name
    QUARLO_LABOR_NAME(0),  QUARLO_LABOR_NAME(1),  QUARLO_LABOR_NAME(2),  QUARLO_LABOR_NAME(3),  QUARLO_LABOR_NAME(4),
    QUARLO_LABOR_NAME(5),  QUARLO_LABOR_NAME(6),  QUARLO_LABOR_NAME(7),  QUARLO_LABOR_NAME(8),  QUARLO_LABOR_NAME(9),
    QUARLO_LABOR_NAME(10), QUARLO_LABOR_NAME(11), QUARLO_LABOR_NAME(12), QUARLO_LABOR_NAME(13), QUARLO_LABOR_NAME(14),
    QUARLO_LABOR_NAME(15), QUARLO_LABOR_NAME(16), QUARLO_LABOR_NAME(17), QUARLO_LABOR_NAME(18), QUARLO_LABOR_NAME(19),
    QUARLO_LABOR_NAME(20), QUARLO_LABOR_NAME(21), QUARLO_LABOR_NAME(22), QUARLO_LABOR_NAME(23), QUARLO_LABOR_NAME(24),
    QUARLO_LABOR_NAME(25), QUARLO_LABOR_NAME(26), QUARLO_LABOR_NAME(27), QUARLO_LABOR_NAME(28), QUARLO_LABOR_NAME(29),
    QUARLO_LABOR_NAME(30), QUARLO_LABOR_NAME(31), QUARLO_LABOR_NAME(32), QUARLO_LABOR_NAME(33), QUARLO_LABOR_NAME(34),
    QUARLO_LABOR_NAME(35), QUARLO_LABOR_NAME(36), QUARLO_LABOR_NAME(37), QUARLO_LABOR_NAME(38), QUARLO_LABOR_NAME(39),
    QUARLO_LABOR_NAME(40), QUARLO_LABOR_NAME(41), QUARLO_LABOR_NAME(42), QUARLO_LABOR_NAME(43), QUARLO_LABOR_NAME(44),
    QUARLO_LABOR_NAME(45), QUARLO_LABOR_NAME(46), QUARLO_LABOR_NAME(47), QUARLO_LABOR_NAME(48), QUARLO_LABOR_NAME(49),
    QUARLO_LABOR_NAME(50), QUARLO_LABOR_NAME(51), QUARLO_LABOR_NAME(52), QUARLO_LABOR_NAME(53), QUARLO_LABOR_NAME(54),
    QUARLO_LABOR_NAME(55), QUARLO_LABOR_NAME(56), QUARLO_LABOR_NAME(57), QUARLO_LABOR_NAME(58), QUARLO_LABOR_NAME(59),
    QUARLO_LABOR_NAME(60),
#undef QUARLO_LABOR_NAME
};

// The value -1 marks both field positions as not laid out yet; AddLaborParams sets the real ones.
void TGClass_ReportLabor::InitRuntime() {
  TG_Quarlo::InitRuntime();
  MultiAnalysesStartFld = -1;
  LCValuesStartFld = -1;
  ObjectData.reset();
  LaborParameters.clear();
  ListCompareReferences.clear();
}

void TGClass_ReportLabor::FreeRuntime() {
  DoneObjectData();
  LaborParameters.clear();
  ListCompareReferences.clear();
  TG_Quarlo::FreeRuntime();
}

// Appends three blocks to DestFields and records where the last two start. With 10 fields present,
// 2 list references and 3 analyses, the lab columns take 10 to 70, the references 71 and 72, and
// the further analyses 73 and 74. ListCompareReferences must be filled before the call, since it
// decides how many fields the second block gets.
void TGClass_ReportLabor::AddLaborParams(TGClass_FieldDefs* DestFields, bool AddLCValues) {
  if (!DestFields) return;
  for (const TLaborColumn& c : kLaborColumns)
    DestFields->AddField(QString::fromLatin1(c.Name), c.Date ? QStringLiteral("D") : QStringLiteral("C"), c.Date ? 10 : 254,
                         0, LaborColumnCaption(c));
  if (AddLCValues) {
    // Field LCValuesStartFld + k belongs to reference k, and PrepareLaborParameter relies on this
    // when it stores a limit value.
    LCValuesStartFld = DestFields->Count();
    for (const TLaborListCompareReference& r : ListCompareReferences)
      DestFields->AddField(r.FieldName, QStringLiteral("C"), 254, 0, r.FieldName);
  } else {
    LCValuesStartFld = -1;
  }
  // The first analysis uses the plain value column, so numbering starts at 2 and n analyses add n
  // - 1 fields. With n of 1 or less nothing is added, and this position lies just past the last
  // field.
  MultiAnalysesStartFld = DestFields->Count();
  const int n = MultiAnalysesCount();
  for (int i = 2; i <= n; ++i)
    DestFields->AddField(QStringLiteral("%MESPARAMVALUE") + QString::number(i), QStringLiteral("C"), 254, 0,
                         ResStr(6151) + u' ' + QString::number(i));
}

// Lists the lab columns under one tree node for picking. The names come from a temporary set of
// field definitions filled by AddLaborParams, so the tree and the report table get their columns
// from the same code. List reference columns are left out.
void TGClass_ReportLabor::AddLaborParameters(TGClass_QuarloTree* Tree) {
  if (!Tree) return;
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(3681), QStringLiteral("CALCPARS"), 132, nullptr);
  // the run-time field positions belong to the report being computed
  const qint32 lcStart = LCValuesStartFld, multiStart = MultiAnalysesStartFld;
  TQuarloPtr<TGClass_FieldDefs> defs = TGClass_FieldDefs::CreateRoot();
  AddLaborParams(defs.get(), false);
  // AddLaborParams has just overwritten both positions with those of the temporary definitions.
  // Without putting the old ones back, a report in progress would write its values into the wrong
  // fields.
  LCValuesStartFld = lcStart;
  MultiAnalysesStartFld = multiStart;
  for (int i = 0; i < defs->Count(); ++i)
    Tree->AddNameDescriptorNode(root, defs->GetFieldLongName(i), defs->GetFieldName(i), 46, nullptr);
}

// The list is cleared first, so it is empty when no parent can supply the names. Preparation and
// the report run both call this, and they must get the same names in the same order for values and
// rows to match.
void TGClass_ReportLabor::MesProgramParameterNames(const QString& ADatType, const QString& AMesProgName,
                                                   QStringList& AList) const {
  AList.clear();
  IQuarloMesProgramParameters* source = nullptr;
  if (ParentSupports(source)) source->GetMesProgramParameterNames(ADatType, AMesProgName, AList, false);
}

// Collects the comparison lists that the column texts refer to and resolves them to objects. For a
// macro ending in "%LCVALUE:G#L", the entry is "G#L", the group "G" and the list "L"; without "#"
// the list name is empty. Without a parent report or a system description the result stays empty.
void TGClass_ReportLabor::PrepareListCompareReferences() {
  ListCompareReferences.clear();
  const auto* report = dynamic_cast<const TGClass_Report*>(GetParentClass(TGClass_Report::StaticClass()));
  if (!report || !report->ReportCols()) return;
  QStringList entries;
  for (const TGClass_ReportCol* col : report->ReportCols()->Columns()) {
    QStringList macros;
    ExtractDollarMacros(col->Text(), macros, nullptr, false, false, true);
    for (const QString& m : macros) {
      if (!m.contains(QStringLiteral("%LCVALUE:"), Qt::CaseInsensitive)) continue;
      const QString entry = m.mid(m.indexOf(u':') + 1);
      // Each entry is kept once, however many columns use it, and the sort below makes the field
      // order independent of the column order.
      if (!entries.contains(entry)) entries.append(entry);
    }
  }
  std::sort(entries.begin(), entries.end());
  TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject();
  if (!description) return;
  QList<TGClass_MeasurementDataType*> types;
  CollectDataTypes(description->GetDataTypes(), types);
  for (const QString& entry : entries) {
    const qsizetype hash = entry.indexOf(u'#');
    const QString group = hash < 0 ? entry : entry.left(hash);
    const QString list = hash < 0 ? QString() : entry.mid(hash + 1);
    // The same group and list names may exist under several data types, so one entry can give
    // several references. Each keeps its data type, and a parameter later uses only those of its
    // own type.
    for (TGClass_MeasurementDataType* type : types) {
      TGClass_CompListGroups* groups = type->GetCompareLists();
      if (!groups) continue;
      for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(groups)) {
        if (g->GroupName() != group || !g->CompLists()) continue;
        if (TGClass_CompList* found = g->COMPLIST_Get(list)) {
          ListCompareReferences.append({QStringLiteral("%LCVALUE:") + entry, type->Descriptor(), found});
          // Ends the search through the groups of this data type, so an entry yields at most one
          // reference per type.
          break;
        }
      }
    }
  }
}

// Collects the values of one parameter that do not depend on a sample, as pairs of field index and
// text. They are worked out once here and copied into the record for each row. LaborStart and
// LCValuesStartFld must already be set, since the indexes are absolute.
TLaborParameter TGClass_ReportLabor::PrepareLaborParameter(const QString& D, const QString& P,
                                                           TGClass_MeasurementDescription* APrjInv) const {
  TLaborParameter T;
  const qsizetype colon = P.indexOf(u':');
  // The definitions are looked up by the bare field name: "A:B" is searched as "B" within type D,
  // and a name without a colon is used whole.
  const QString F = colon < 0 ? P : P.mid(colon + 1);
  const TGClass_FieldDef* S = DataTypeField(SystemMeasurementDescriptionObject(), D, F);
  const TGClass_FieldDef* J = DataTypeField(APrjInv, D, F);
  // An unknown parameter returns an empty list, which the caller still appends so that later
  // parameters keep their position.
  if (!S && !J) return T;
  const int L = LaborStart;
  for (const TLaborDefault& d : kLaborDefaults) {
    const QString v = GetParameterDefault(QString::fromLatin1(d.Key), S, J);
    if (v.isEmpty()) continue;
    // With L at 10, a default method is stored for fields 14 and 19.
    T.append({L + d.A, v});
    T.append({L + d.B, v});
  }
  auto one = [&](const TLaborKey& k) {
    const QString v = GetParameterDefault(QString::fromLatin1(k.Key), S, J);
    if (!v.isEmpty()) T.append({L + k.Column, v});
  };
  if (APrjInv) {
    for (const TLaborKey& k : kProjectKeys) one(k);
    // Limit values need the project's parameter, because its unit is the one they are converted
    // to.
    if (const TGClass_FieldDef* graphic = APrjInv->COMPLEX_FindGraphicParam(D + u':' + F)) {
      for (int k = 0; k < ListCompareReferences.size(); ++k) {
        const TLaborListCompareReference& r = ListCompareReferences.at(k);
        if (r.DatType != D || !r.CompList || LCValuesStartFld < 0) continue;
        const TGClass_CompListField* entry = r.CompList->FIELD_Get(F);
        if (!entry) continue;
        double value = entry->Value();
        const QString from = entry->FieldUnitSymbol(), to = graphic->Field_Unit();
        TGClass_GUnitSystem* units = GlobalUnitSystem();
        double converted = value;
        // The value is replaced only after a successful conversion. With equal units, units that
        // cannot be converted or a failed conversion, the number from the list is stored as it is.
        if (from != to && units && units->IsConvertable(from, to) && units->Convert(from, to, value, converted))
          value = converted;
        T.append({LCValuesStartFld + k, FloatToStrGeneral(value)});
      }
    }
  }
  for (const TLaborKey& k : kQualityKeys) one(k);
  return T;
}

// Builds one entry per parameter row, in the order in which the report run will write the rows.
// LaborStart is set before the loop because PrepareLaborParameter adds it to each column number.
// Text, page break and caption lines get no entry, just as they do not advance the run's Counter.
void TGClass_ReportLabor::PrepareLaborParameters(int ALaborStart, TGClass_MeasurementDescription* APrjInv) {
  LaborParameters.clear();
  LaborStart = ALaborStart;
  if (!LaborLines()) return;
  for (const TGClass_ReportLaborLine* line : LaborLines()->Lines()) {
    if (line->LineType() == rplb_MesParam && line->LineParam()) {
      LaborParameters.append(
          PrepareLaborParameter(line->LineParam()->GetDatType(), line->LineParam()->ParameterName(), APrjInv));
    } else if (line->LineType() == rplb_MesProg && line->LineMesProg()) {
      const QString type = line->LineMesProg()->DatType();
      QStringList names;
      MesProgramParameterNames(type, line->LineMesProg()->MesProgName(), names);
      for (const QString& name : names) LaborParameters.append(PrepareLaborParameter(type, type + u':' + name, APrjInv));
    }
  }
}

// Gathers the samples of several objects in one table. The first source defines the fields, and a
// later source with different fields is skipped as a whole, since its values would not fit the
// columns.
void TGClass_ReportLabor::AppendToObjectData(const TGClass_Table* Source, TG_Quarlo* CurrentObject) {
  if (!Source) return;
  if (!ObjectData) {
    ObjectData = TGClass_Table::CreateRoot();
    ObjectData->TableStructure()->AssignClass(Source->TableStructure());
  } else if (!ObjectData->TableStructure()->FieldDefs()->HasSameFields(*Source->TableStructure()->FieldDefs())) {
    return;
  }
  ObjectData->GetTableData()->AppendRecords(*Source->GetTableData(), CurrentObject);
}

// --- the grid report ---------------------------------------------------------------------------

// One generation of a lab report's grid over the report's own copy of the sample table.
class TLaborReportRun {
 public:
  // Keeps references to the report, the table and the columns, so all three must outlive the run.
  // The grid gets one column per report column, and each row method adds one cell to every column,
  // which keeps the rows level.
  TLaborReportRun(TGClass_ReportLabor& ALabor, TGClass_QuarloObject* AObject, TGClass_Table& ATable, quint8 ADefaultTrc,
                  const QString& AUnitSystem, const TGClass_ReportCols& ACols, bool ARemoveEmptyMeasurementLines)
      : Labor(ALabor), Object(AObject), Table(ATable), DefaultTrc(ADefaultTrc), UnitSystem(AUnitSystem), Cols(ACols),
        RemoveEmptyMeasurementLines(ARemoveEmptyMeasurementLines) {
    // Texts are expanded through an object's method, so a run without one creates its own and
    // keeps it alive in OwnObject.
    if (!Object) {
      OwnObject = TGClass_QuarloObject::CreateRoot();
      Object = OwnObject.get();
    }
    Grid = TGClass_GReport::CreateRoot();
    for (int c = 0; c < Cols.ColumnCount(); ++c) Grid->Columns()->AddColumn();
  }

  // Walks the samples in groups and writes all report lines for each group. LaborParameters must
  // be prepared beforehand. With multiple analyses a group holds several samples that share their
  // rows, otherwise it holds a single one.
  void Run() {
    const QList<TGClass_ReportLaborLine*> lines = Labor.LaborLines() ? Labor.LaborLines()->Lines() : QList<TGClass_ReportLaborLine*>();
    // Without samples there is nothing to measure, so only text rows and page breaks appear, and
    // their macros are expanded without a record.
    if (Table.RecordCount() == 0) {
      for (const TGClass_ReportLaborLine* line : lines) {
        if (line->LineType() == rplb_Text) AddTextRow(*line);
        if (line->LineType() == rplb_NewPage) AddNewPageRow(*line);
      }
      return;
    }
    const int count = Table.RecordCount();
    const int groupSize = Labor.UsesMultiAnalyses() ? Labor.MultiAnalysesCount() : 1;
    // the bar of the caller's window measures the samples of this grid
    if (GAction) {
      GAction->SetPosition(0);
      GAction->SetMax(count + 1);
    }
    // Cancelling ends the loop between samples; the rows written so far stay in the grid.
    for (int i = 0; i < count && !ActionCancelRequested; ++i) {
      if (GAction) GAction->SetActionTxtInc(QString::number(i));  // the window the caller runs
      G.append(Table.GetRecord(i));
      // Waits until the group is full, except at the last sample, which closes an incomplete
      // group. Five samples in groups of two give 0 and 1, 2 and 3, then 4 alone.
      if (G.size() < groupSize && i < count - 1) continue;
      // LaborParameters holds one set of entries for all groups, so each group starts again at its
      // first entry.
      Counter = 0;
      for (const TGClass_ReportLaborLine* line : lines) {
        switch (line->LineType()) {
          case rplb_MesParam:
            if (line->LineParam()) AddParameterRow(line->LineParam()->GetDatType(), line->LineParam()->ParameterName(), 0);
            break;
          case rplb_Text: AddTextRow(*line); break;
          case rplb_NewPage: AddNewPageRow(*line); break;
          case rplb_MesProg: AddMesProgRows(*line); break;
          case rplb_DynamicCaptions: AddDynamicCaptionRow(*line); break;
        }
      }
      G.clear();
    }
  }

  // Deletes removable text, page break and caption rows that have no parameter row directly below.
  // Given removable rows A and B above a parameter row, A goes because B follows it, and B stays.
  // The flags are read from column 0, where the row methods set them.
  void RemoveOrphanHeaderLines() {
    int i = 0;
    while (i < Grid->LineCount()) {
      const TGClass_GReportCell* cell = Grid->GetCell(0, i);
      const TGClass_GReportCell* next = i + 1 < Grid->LineCount() ? Grid->GetCell(0, i + 1) : nullptr;
      const bool removable = cell && IsLaborCellFlagRemove(cell->LaborCellFlag);
      // After a deletion the index stays put, because the next line has moved into this position.
      if (removable && (!next || next->LaborCellFlag != grcf_ReportLaborParameterLine))
        Grid->Columns()->DeleteLine(i);
      else
        ++i;
    }
  }

  TGClass_ReportLabor& Labor;
  TGClass_QuarloObject* Object;
  TQuarloPtr<TGClass_QuarloObject> OwnObject;
  TGClass_Table& Table;
  quint8 DefaultTrc;
  QString UnitSystem;
  const TGClass_ReportCols& Cols;
  bool RemoveEmptyMeasurementLines;
  TQuarloPtr<TGClass_GReport> Grid;

 private:
  int L() const { return Labor.LaborStart; }
  TGClass_FieldDefs* Defs() const { return Table.TableStructure()->FieldDefs(); }
  // K is the position in kLaborColumns, not a field index; the offset is added here.
  void SetLab(TGClass_Record* R, int K, const QString& V) const { R->SetValue(L() + K, V); }

  // With 0 digits the stored text is returned untouched. With digits, the number read at that
  // precision is printed, and a value for which no number can be read falls back to its text.
  static QString ValueText(const TGClass_Record* ARecord, int AField, int ADigits) {
    const QString text = ARecord->GetValue(AField);
    if (ADigits > 0) {
      bool ok = false;
      const double v = ARecord->GetValueReal(AField, ADigits, ok);
      if (ok) return FloatToStrGeneral(v);
    }
    return text;
  }

  void AddMesProgRows(const TGClass_ReportLaborLine& ALine) {
    const TGClass_ReportLaborLineMesProg* prog = ALine.LineMesProg();
    if (!prog) return;
    QStringList names;
    Labor.MesProgramParameterNames(prog->DatType(), prog->MesProgName(), names);
    const int digits = prog->UseSignifikant() ? prog->SignifikantAnzahl() : 0;
    // The field name is rebuilt with its type prefix, since the table fields are found by the full
    // name.
    for (const QString& name : names) AddParameterRow(prog->DatType(), prog->DatType() + u':' + name, digits);
  }

  // Turns the first record of the group into the data of one row: it clears the lab fields, fills
  // them for this parameter and has the columns expanded. The same record serves the next
  // parameter, so the finished cells must be written before this returns.
  void AddParameterRow(const QString& D, const QString& P, int ADigits) {
    // The number is taken before any early return, so a row left out as empty still uses up its
    // entry in LaborParameters. Otherwise the following rows would show the defaults of the wrong
    // parameter.
    const int index = Counter++;
    if (G.isEmpty()) return;
    const int X = Defs()->FindFieldIndex(P);
    if (RemoveEmptyMeasurementLines) {
      bool any = false;
      // One filled value in any sample of the group is enough to keep the row. A parameter without
      // a field in the table counts as empty.
      for (const TGClass_Record* g : G) any = any || (X >= 0 && !g->GetValue(X).isEmpty());
      if (!any) return;
    }
    TGClass_Record* R = G.first();
    // Clears everything from the first lab field to the end, including list values and further
    // analyses. Without this, texts of the previous parameter would show up wherever the current
    // one has none.
    for (int f = L(); f < Defs()->Count(); ++f) R->SetValue(f, QString());
    if (X >= 0) {
      // Prepared defaults go in first, so that values read from the sample below can overwrite
      // them.
      if (index < Labor.LaborParameters.size())
        for (const TLaborCellContent& c : Labor.LaborParameters.at(index)) R->SetValue(c.FldIndex, c.CellContent);
      const TGClass_FieldDef* field = Defs()->Field(X);
      SetLab(R, 0, field->Field_Long());
      const QString name = field->Field_Name();
      const qsizetype colon = name.indexOf(u':');
      SetLab(R, 1, colon < 0 ? QString() : name.mid(colon + 1));
      SetLab(R, 2, ValueText(R, X, ADigits));
      SetLab(R, 3, field->Field_Unit());
      SetLab(R, 7, field->Field_Unit());
      FillValueExtension(R, D, colon < 0 ? name : name.mid(colon + 1), R->GetValueExtRead(X));
      for (int g = 1; g < G.size(); ++g) {
        const QString text = ValueText(G.at(g), X, ADigits);
        // Sample 1 of the group goes to the first extra field, the one named with 2. The group is
        // never larger than the number of analyses, so the index stays within the block.
        R->SetValue(Labor.MultiAnalysesStartFld + g - 1, text);
        // The row has just one set of extension columns, so a later sample with a value writes
        // over what earlier ones left there.
        if (!text.isEmpty()) FillValueExtension(R, D, colon < 0 ? name : name.mid(colon + 1), G.at(g)->GetValueExtRead(X));
      }
    }
    // A parameter unknown to the table still gets its row here, with blank lab columns, unless
    // empty rows are being removed.
    AddDataRow(R);
  }

  // Fills the columns that describe how a value was obtained. The catalogue supplies the details
  // of the default method and of the method actually used; the extension E supplies the rest. With
  // E null only the default method columns can change, so prepared defaults remain visible.
  void FillValueExtension(TGClass_Record* R, const QString& D, const QString& AField,
                          const TMEMClass_MesValueExtension* E) const {
    if (MesValueExtensionsInstance()) {
      TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
      const QString id = system ? system->COMPLEX_GetFieldProperty(D, AField, QStringLiteral("DEFAULTMETHODID")) : QString();
      if (const TGClass_MesValueMethod* m = CatalogueMethod(id)) {
        // A method without a name leaves the prepared default name in place, while its other
        // details are written even when empty.
        if (!m->Name().isEmpty()) SetLab(R, 4, m->Name());
        SetLab(R, 27, m->DIN());
        SetLab(R, 28, m->EU());
        SetLab(R, 29, m->ISO());
        SetLab(R, 30, m->Comment());
      }
      // A method number of 0 or less means that none was recorded, so column 9 keeps the default
      // method.
      if (E && E->MesMethod() > 0) {
        if (const TGClass_MesValueMethod* m = CatalogueMethod(QString::number(E->MesMethod()))) {
          if (!m->Name().isEmpty()) SetLab(R, 9, m->Name());
          SetLab(R, 10, m->DIN());
          SetLab(R, 11, m->EU());
          SetLab(R, 12, m->ISO());
          SetLab(R, 13, m->Comment());
        }
      }
    }
    if (!E) return;
    SetLab(R, 6, E->MesChar());
    const QString sensib = E->MesSensib();
    // An empty or zero limit leaves the prepared default in column 8. NaN compares unequal to
    // zero, so a limit that yields NaN passes the test and is shown as text.
    if (!sensib.isEmpty() && TextToFloatOrNaN(ExpandExponent(sensib)) != 0) SetLab(R, 8, LocaleNumberText(sensib));
    SetLab(R, 14, E->MesComment());
    SetLab(R, 15, E->MesLaboratory());
    SetLab(R, 16, E->MesLabNr());
    SetLab(R, 17, LocaleNumberText(E->MesEvidence()));
    SetLab(R, 18, LocaleNumberText(E->MesConfidence()));
    SetLab(R, 19, E->MesMatrix());
    SetLab(R, 20, E->MesExtraction());
    SetLab(R, 21, DateText(E->MesDate()));
    SetLab(R, 22, E->MesTime());
    SetLab(R, 23, E->MesPlausibility());
    SetLab(R, 24, E->MesPreparation());
    SetLab(R, 25, E->MesResultRelation());
    SetLab(R, 26, E->MesInterpretation());
    SetLab(R, 44, E->MesCond());
    SetLab(R, 45, E->FieldLab());
    SetLab(R, 46, DateText(E->MesMature()));
    SetLab(R, 47, SafeDateText([E] { return E->CreateDate(); }));
    SetLab(R, 48, E->CreateUser());
    SetLab(R, 49, SafeDateText([E] { return E->EditDate(); }));
    SetLab(R, 50, E->EditUser());
    SetLab(R, 54, QString::number(E->QualiFlag()));
    SetLab(R, 55, E->QualiText());
    SetLab(R, 56, SafeDateText([E] { return E->QualiDate(); }));
    SetLab(R, 57, E->QualiUser());
  }

  // The value fields typed as numbers while the report columns are expanded.
  QList<int> NumericFields() const {
    QList<int> fields;
    for (int k : kNumericLaborColumns) fields.append(L() + k);
    const int n = Labor.MultiAnalysesCount();
    if (Labor.ShowMultiAnalyses() && n > 1)
      for (int f = Labor.MultiAnalysesStartFld; f <= Labor.MultiAnalysesStartFld + n - 2; ++f) fields.append(f);
    if (Labor.LCValuesStartFld >= 0)
      for (int k = 0; k < Labor.ListCompareReferences.size(); ++k) fields.append(Labor.LCValuesStartFld + k);
    return fields;
  }

  // Changes the definitions shared by all records of the table, not the stored values. The text
  // settings equal those AddLaborParams gives to these fields, so switching to numbers and back
  // leaves the structure as it was.
  void TypeFields(const QList<int>& AFields, bool ANumeric) const {
    for (int f : AFields) {
      TGClass_FieldDef* def = Defs()->Field(f);
      if (!def) continue;
      def->SetField_Type(ANumeric ? QStringLiteral("N") : QStringLiteral("C"));
      def->SetField_Len(ANumeric ? 20 : 254);
      def->SetField_Dec(ANumeric ? 4 : 0);
    }
  }

  // Adds one cell per report column and expands the column's text against the prepared record.
  // Language and options are worked out per column, as each can have its own text parameters.
  void AddDataRow(TGClass_Record* R) {
    const QList<int> numeric = NumericFields();
    for (int c = 0; c < Cols.ColumnCount(); ++c) {
      TGClass_ReportCol* col = Cols.Column(c);
      qint32 language = 0;
      TSVO_TransOpts options = 0;
      if (col->TextParams()) col->TextParams()->PrepareTranslationParams(DefaultTrc, language, options);
      TGClass_GReportCell* cell = Grid->ColumnCells(c)->AddCell();
      TypeFields(numeric, true);
      // The destructor sets the fields back to text at the end of each pass, even if expanding the
      // text throws. It is declared before the text and design calls, so both still see numeric
      // fields.
      struct TRestore {
        const TLaborReportRun* Run;
        const QList<int>& Fields;
        ~TRestore() { Run->TypeFields(Fields, false); }
      } restore{this, numeric};
      cell->SetCellText(Object->TRANSLATE_RecordData(col->Text(), language, UnitSystem, R, Table.TableStructure(),
                                                     nullptr, options));
      col->CalculateCellDesignAndURL(cell, Object, Object ? Object->INVID_GetLocationINVID() : QString(), R,
                                     Table.TableStructure(), true, UnitSystem);
    }
  }

  // Writes a row whose content sits in the first cell. The other columns get cells of type
  // rpct_Null, so that every column still has the same number of lines.
  void AddFixedRow(TGReportCellType AType, TGReportLaborCellFlag AFlag, const QString& AText,
                   const TGClass_ReportLaborLineText* AStyle) {
    for (int c = 0; c < Grid->ColumnCount(); ++c) {
      TGClass_GReportCell* cell = Grid->ColumnCells(c)->AddCell();
      if (c > 0) {
        cell->SetCellType(rpct_Null);
        continue;
      }
      cell->SetCellType(AType);
      cell->LaborCellFlag = AFlag;
      cell->SetCellText(AText);
      if (AStyle) CopyStyle(cell, *AStyle);
    }
  }

  // Copies the settings into the cell's own design objects, so the cell holds no pointer to the
  // line definition. A part absent on either side is skipped.
  static void CopyStyle(TGClass_GReportCell* ACell, const TGClass_ReportLaborLineText& AStyle) {
    TGClass_GraphicCellDesign* design = ACell->CellDesignNeeded();
    if (AStyle.Font() && design->Font()) design->Font()->AssignClass(AStyle.Font());
    if (AStyle.BackGround() && design->BackGround()) design->BackGround()->AssignClass(AStyle.BackGround());
  }

  // AObject replaces the report's object for this one text; a null falls back to the report's
  // object. A definition without text parameters gives empty text.
  QString Expand(const TGClass_ReportLaborLineText& AText, TGClass_Record* ARecord,
                 TGClass_QuarloObject* AObject = nullptr) const {
    if (!AText.TextParams()) return QString();
    qint32 language = 0;
    TSVO_TransOpts options = 0;
    AText.TextParams()->PrepareTranslationParams(DefaultTrc, language, options);
    return (AObject ? AObject : Object)
        ->TRANSLATE_RecordData(AText.TextParams()->Text(), language, UnitSystem, ARecord, Table.TableStructure(),
                               options);
  }

  // The object a record of several objects' data was collected from, else the report's object.
  TGClass_QuarloObject* RecordObject(const TGClass_Record* ARecord) const {
    // The tag is expected to hold a TG_Quarlo pointer or nothing. The dynamic cast gives null for
    // an empty tag and for an object of another class, and the report's object is used then.
    auto* own = ARecord ? dynamic_cast<TGClass_QuarloObject*>(static_cast<TG_Quarlo*>(ARecord->QuarloTag)) : nullptr;
    return own ? own : Object;
  }

  void AddTextRow(const TGClass_ReportLaborLine& ALine) {
    const TGClass_ReportLaborLineText* text = ALine.LineText();
    // Macros in a text row take their data from the first sample of the group. With an empty table
    // there is no record.
    TGClass_Record* T = G.isEmpty() ? nullptr : G.first();
    AddFixedRow(rpct_SimpleBottomWide,
                ALine.RemoveHeaders() ? grcf_ReportLaborTextLineRemove : grcf_ReportLaborTextLineFixed,
                text ? Expand(*text, T) : QString(), text);
  }

  void AddNewPageRow(const TGClass_ReportLaborLine& ALine) {
    AddFixedRow(rpct_NewPage, ALine.RemoveHeaders() ? grcf_ReportLaborNewPageRemove : grcf_ReportLaborNewPageFixed,
                QString(), nullptr);
  }

  // Works in two passes: the first creates a cell with width, text and style for each column, the
  // second merges columns without a caption into the one on their left. Widths are set for all
  // cells first, since merging adds them up.
  void AddDynamicCaptionRow(const TGClass_ReportLaborLine& ALine) {
    QList<TGClass_ReportLaborLineText*> captions;
    if (ALine.DynamicCaptions()) captions = ItemsOf<TGClass_ReportLaborLineText>(ALine.DynamicCaptions()).ToList();
    // At least one digit is required, so a column showing the plain value macro does not match and
    // its caption uses the first sample.
    static const QRegularExpression valueMacro(QStringLiteral("(?i)\\$\\%MESPARAMVALUE\\d{1,}"));
    static const QRegularExpression digits(QStringLiteral("\\d{1,}"));
    QList<TGClass_GReportCell*> cells;
    for (int i = 0; i < Cols.ColumnCount(); ++i) {
      const TGClass_ReportCol* col = Cols.Column(i);
      TGClass_GReportCell* cell = Grid->ColumnCells(i)->AddCell();
      cells.append(cell);
      cell->CellDesignNeeded()->SetCellWide(col->ColParams() ? col->ColParams()->ColumnWidth() : 0);
      // Columns beyond the last caption keep an empty cell, which the second pass merges to the
      // left.
      if (i >= captions.size()) continue;
      // The flag goes on the first cell only, because RemoveOrphanHeaderLines looks at column 0 to
      // judge the row.
      if (i == 0) {
        cell->LaborCellFlag = ALine.RemoveHeaders() ? grcf_ReportLaborDynCaptionRemove : grcf_ReportLaborDynCaptionFixed;
        cell->RepeatDynCaption = ALine.RepeatDynamicCaptions();
      }
      TGClass_Record* T = G.isEmpty() ? nullptr : G.first();
      const QRegularExpressionMatch match = valueMacro.match(col->Text());
      if (match.hasMatch()) {
        bool ok = false;
        const int m = digits.match(match.captured(0)).captured(0).toInt(&ok);
        // The caption follows the sample whose value the column shows: number 3 picks G.at(2), the
        // third sample. If the group has just two samples, or the number is below 2, there is no
        // record.
        T = ok && m - 1 >= 1 && m - 1 < G.size() ? G.at(m - 1) : nullptr;
      }
      const TGClass_ReportLaborLineText& caption = *captions.at(i);
      const QString source = caption.TextParams() ? caption.TextParams()->Text() : QString();
      // Without a record, text containing more than one "$" is left out and the cell stays blank;
      // text with at most one is still expanded.
      if (T || source.count(u'$') <= 1) cell->SetCellText(Expand(caption, T, RecordObject(T)));
      CopyStyle(cell, caption);
    }
    // a caption spans the columns up to the next caption with text
    auto captionEmpty = [&](int j) {
      return j >= captions.size() || !captions.at(j)->TextParams() || captions.at(j)->TextParams()->Text().isEmpty();
    };
    for (int i = 0; i < cells.size(); ++i) {
      // Cells already merged into a caption on their left are passed over, so they do not start a
      // span of their own.
      if (cells.at(i)->CellType() == rpct_Null) continue;
      for (int j = i + 1; j < cells.size() && cells.at(j)->CellType() != rpct_Null && captionEmpty(j); ++j) {
        TGClass_GraphicCellDesign* into = cells.at(i)->CellDesignNeeded();
        TGClass_GraphicCellDesign* from = cells.at(j)->CellDesignNeeded();
        // Widths of 30, 20 and 25 with a caption missing in the middle become 50, 0 and 25, so the
        // total width of the row is unchanged.
        into->SetCellWide(quint16(into->CellWide() + from->CellWide()));
        cells.at(j)->SetCellType(rpct_Null);
        from->SetCellWide(0);
      }
    }
  }

  // The samples of the current group, as pointers to records owned by Table. It is empty while the
  // rows of an empty table are written, so row methods check it before taking the first record.
  QList<TGClass_Record*> G;
  // Position of the next parameter row in LaborParameters, counted within one group.
  int Counter = 0;
};

// Builds the whole grid and hands it to the caller, or returns null without a table or columns.
// The order is fixed: lay out the fields, prepare the values, write the rows, then clean up. Any
// list references must have been collected earlier, as this method only reads them.
TQuarloPtr<TGClass_GReport> TGClass_ReportLabor::CreateGReportFromData(
    TGClass_QuarloObject* QuarloObject, const TGClass_Table* DataTable, quint8 DefaultTrc, const QString& AUnitSystem,
    const TGClass_ReportCols* ReportCols, bool RemoveDuplicateLines, bool RemoveEmptyMeasurementLines,
    bool RemoveEmptyLines, int EmptyCheckCol, TGClass_MeasurementDescription* APrjInv, bool ARemoveLinesDistinct) {
  if (!DataTable || !ReportCols || ReportCols->ColumnCount() == 0) return nullptr;
  // the lab fields go into a copy: the caller's table keeps its fields however often it asks
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  table->AssignClass(const_cast<TGClass_Table*>(DataTable));
  // a copy keeps the objects the records were collected from
  for (int r = 0; r < table->RecordCount() && r < DataTable->RecordCount(); ++r)
    table->GetRecord(r)->QuarloTag = DataTable->GetRecord(r)->QuarloTag;
  // The field count before the extension is the index of the first lab column, so it has to be
  // read before AddLaborParams.
  const int start = table->TableStructure()->FieldDefs()->Count();
  AddLaborParams(table->TableStructure()->FieldDefs(), true);
  // Runs after AddLaborParams, which sets the start of the list value fields needed for the
  // prepared indexes.
  PrepareLaborParameters(start, APrjInv);
  TLaborReportRun run(*this, QuarloObject, *table, DefaultTrc, AUnitSystem, *ReportCols, RemoveEmptyMeasurementLines);
  run.Run();
  run.Grid->CheckRemoveLines(ReportCols, RemoveDuplicateLines, RemoveEmptyLines, EmptyCheckCol, ARemoveLinesDistinct);
  // Comes last because CheckRemoveLines can take away parameter rows, and only then is it known
  // which header rows have none below them.
  run.RemoveOrphanHeaderLines();
  return std::move(run.Grid);
}
