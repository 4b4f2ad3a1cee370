// The ground descriptions of the samples prepared for drawing: the run-time tables that show
// them as one borehole log ("%Q1SMPGD"), and their texts in the sample table ("%SMPDESC").
// They exist only in memory and are made again each time an object is prepared.
#include "ground/description/TG_UGL_Model.h"

#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_UnitSymbol = 2073;
const QString SampleLogTable = QStringLiteral("%Q1SMPGD");
const QString SampleTextField = QStringLiteral("%SMPDESC");
// The graphic table of a sample log: type 40, language 9, options 1281 (main table, layers
// with components, class data).
constexpr quint16 SampleLogTableType = 40;
constexpr quint16 SampleLogLanguage = 9;
constexpr quint32 SampleLogOptions = 1281;
// The INVID of a record of the sample table is its third field.
constexpr int SampleINVIDField = 2;

QString& ExportFilter() {
  static QString filter;
  return filter;
}

// The table uses the structure: its own copy when it uses another one.
void UseStructure(IUGLObjectHost& AHost, TGClass_Table& ATable, TGClass_TableStructure& AStructure) {
  if (AHost.UGL_TableStructureOf(&ATable) != &AStructure) ATable.TableStructureInstance()->AssignClass(&AStructure);
}

}  // namespace

void SetUGLExportDescriptionTypeFilter(const QString& AMacro) { ExportFilter() = AMacro; }
QString UGLExportDescriptionTypeFilter() { return ExportFilter(); }

void TGClass_UGL_ObjectGroundDescription::GObjectClassData_PrepareForGraphic(TG_Quarlo* ADatabase,
                                                                            const QString& AUnitSystem) {
  TG_Quarlo::GObjectClassData_PrepareForGraphic(ADatabase, AUnitSystem);
  IUGLObjectHost* host = UGLObjectHost(this);
  const TGClass_Table* own = ParentAs<TGClass_Table>(this);
  if (!host || !own) return;
  const QString descriptor = own->TableDescriptor();
  TGClass_TableStructure* data = host->UGL_FindDataStructure(descriptor);
  if (!data) return;
  // Added once: a second preparation of the object must not give the structure the field twice.
  TGClass_FieldDefs* fields = data->FieldDefs();
  if (fields->FindFieldIndex(QStringLiteral("UNITSYMBOL")) < 0)
    fields->AddTextFieldDef(QStringLiteral("UNITSYMBOL"), 254, ResStr(QX_UnitSymbol));
  const QList<TGClass_UGL_Borehole*> boreholes = UGL_Boreholes()->Boreholes();
  for (const TGClass_UGL_Borehole* b : boreholes)
    if (const TGClass_UGL_Conf_Standard* standard = b->UGL_Config_Standard())
      standard->AddSpecialTranslationStyleFields(*fields);
  if (TGClass_Table* table = host->UGL_FindTable(descriptor)) UseStructure(*host, *table, *data);
  for (int i = 0; i < boreholes.size(); ++i) {
    boreholes[i]->CreateSampleBorelog_PrepareForGraphic(descriptor, i == 0);
    boreholes[i]->CreateSampleDescriptions_PrepareForGraphic(i == 0);
  }
}

void TGClass_UGL_Borehole::CreateSampleBorelog_PrepareForGraphic(const QString& ATableDescriptor, bool AFirst) {
  IUGLObjectHost* host = UGLObjectHost(this);
  if (!host) return;
  const TGClass_TableStructure* data = host->UGL_FindDataStructure(ATableDescriptor);
  if (!data) return;
  auto build = [&](const QString& ADescriptor, const QString& ADisplayName) {
    TGClass_TableStructure* graphic = host->UGL_AddGraphicStructure(ADescriptor, ADisplayName, SampleLogTableType,
                                                                    SampleLogLanguage, SampleLogOptions);
    if (!graphic) return;
    graphic->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(data->FieldDefs()));
    TGClass_Table* table = host->UGL_TableNeeded(ADescriptor);
    auto* log = table ? dynamic_cast<TGClass_UGL_Borehole*>(table->TableClassData()) : nullptr;
    if (!log) return;
    log->SetStandardID(StandardID());
    log->SetDescriptionTypeMacro(DescriptionTypeMacro());
    log->FSampleGD_Config_Descriptor = ATableDescriptor;
    // A log made before is made anew, so that preparing twice does not double it.
    log->LayerData()->UGL_Layers()->FreeAll();
    CreateSampleBorelogLayers(*log);
  };
  const QString name = QStringLiteral("Sample ground descriptions");
  if (AFirst) build(SampleLogTable, name);
  if (!DescriptionTypeMacro().isEmpty()) {
    const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType();
    build(SampleLogTable + u':' + DescriptionTypeMacro(),
          name + u' ' + (type ? type->DescriptionTypeFullName() : QString()));
  }
}

void TGClass_UGL_Borehole::CreateSampleDescriptions_PrepareForGraphic(bool AFirst) {
  IUGLObjectHost* host = UGLObjectHost(this);
  if (!host) return;
  const QString samples = host->UGL_SampleStructureDescriptor();
  if (samples.isEmpty()) return;
  auto fill = [&](const QString& ADescriptor) {
    TGClass_TableStructure* data = host->UGL_FindDataStructure(ADescriptor);
    if (!data) return;
    if (data->FieldDefs()->FindFieldIndex(SampleTextField) < 0)
      data->FieldDefs()->AddMemoFieldDef(SampleTextField, QStringLiteral("Ground description"));
    TGClass_Table* table = host->UGL_FindTable(ADescriptor);
    if (!table) return;
    UseStructure(*host, *table, *data);
    const int textField = table->FindFieldIndex(SampleTextField);
    if (textField < 0) return;
    for (const TGClass_UGL_Sample* sample : Samples()) {
      TGClass_Record* record = nullptr;
      for (int r = 0; r < table->RecordCount() && !record; ++r)
        if (table->GetRecord(r)->GetValue(SampleINVIDField) == sample->INVID()) record = table->GetRecord(r);
      if (record) record->SetValue(textField, sample->SampleDescriptionText());
    }
  };
  const QString filter = UGLExportDescriptionTypeFilter();
  if (!filter.isEmpty()) {
    if (DescriptionTypeMacro() != filter) return;
    fill(samples);
    fill(SampleLogTable);
    return;
  }
  if (AFirst) {
    fill(samples);
    fill(SampleLogTable);
  }
  if (!DescriptionTypeMacro().isEmpty()) fill(SampleLogTable + u':' + DescriptionTypeMacro());
}
