// An analysis prepared for layouts and reports: general-data fields of the analysis, its
// first ground model and its first foundation, the run messages, and the tables
// "%GROUNDMODEL", "%FOUNDATION" and the foundation drawing; and the table "Q1PCAREL" of the
// earlier results a post-processing analysis uses.
#include "ground/analysis/TG_KelvorAnalyseExecute.h"

#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The text of this resource string follows "Depth to " in the long name of the DEPTH_UNIT column.
constexpr quint16 QX_MeasurementUnit = 6317;
constexpr qint64 TextLength = 254;
constexpr quint16 GraphicLanguage = 9;
// Limits the numbered section fields, not the sections themselves. With 12 sections, numbers 01 to
// 10 get fields, the eleventh gets none, and the twelfth is still reached through the SECLAST
// fields.
constexpr int MaxSections = 10;

// The general-data structure of the object, the object and the fields it gets.
class TGraphicFields {
 public:
  // Both arguments are kept as references, so the helper must not outlive the object or its
  // general structure. It lives within one preparation call.
  TGraphicFields(TGClass_QuarloObject& AObject, TGClass_TableStructure& AStructure)
      : FObject(AObject), FStructure(AStructure) {}

  // A text field of the general data with that content; added once.
  void Text(const QString& AName, const QString& ALongName, const QString& AValue) {
    // The lookup by name lets a caller use the same name repeatedly, for instance in a loop: the
    // second call finds the definition and goes straight to the content.
    if (FStructure.FieldDefs()->FindFieldIndex(AName) < 0)
      FStructure.FieldDefs()->AddTextFieldDef(AName, TextLength, ALongName);
    // Runs on every call, so for a repeated name the content of the last call is the one that
    // stays.
    FObject.GENDATA_SetFieldContent(AName, AValue, true, false);
  }
  // Builds five field names from one prefix: "%ANALYSIS" with the long text "Analysis" gives
  // "%ANALYSIS_NAME", shown as "Analysis name", and so on. Layouts refer to these names, so a
  // changed suffix breaks them.
  void Names(const QString& APrefix, const QString& ALong, const QString& AName, const QString& AVariation,
             const QString& AFull, const QString& ATree, const QString& AComment) {
    Text(APrefix + QStringLiteral("_NAME"), ALong + QStringLiteral(" name"), AName);
    Text(APrefix + QStringLiteral("_VARIATION"), ALong + QStringLiteral(" variation"), AVariation);
    Text(APrefix + QStringLiteral("_FULL_NAME"), ALong + QStringLiteral(" full name"), AFull);
    Text(APrefix + QStringLiteral("_TREE_NAME"), ALong + QStringLiteral(" tree name"), ATree);
    Text(APrefix + QStringLiteral("_COMMENT"), ALong + QStringLiteral(" comment"), AComment);
  }
  // The list's fields, each with its display value and the unit of its definition.
  void Values(const TGClass_InputPropertiesValues* AValues, const QString& APrefix, const QString& ALong) {
    // A missing value list is allowed and simply yields no fields, so callers pass their pointers
    // on unchecked.
    if (!AValues) return;
    // The definitions have to be in the structure before the loop, which sets contents and defines
    // nothing itself.
    AValues->AddToStructure(&FStructure, APrefix, ALong);
    for (const TGClass_InputPropertyValue* v : AValues->Values()) {
      QString name;
      // The call both decides whether the value takes part and fills in the field name made with
      // the prefix, so name may be used only after it answers true.
      if (!v->CanAddToStructure(APrefix, name)) continue;
      FObject.GENDATA_SetFieldContent(name, v->GetDisplayValue(), true, false);
      const TGClass_InputProperty* def = v->PropertyDefinitions();
      const TGClass_FieldDef* field = def ? def->GetFieldDef() : nullptr;
      // A value without a definition or field gets an empty unit text, so no unit of an earlier
      // preparation stays beside the new value.
      FObject.GENDATA_SetFieldContent(name + QStringLiteral("_UNIT"), field ? field->Field_Unit() : QString(), true,
                                      false);
    }
  }

 private:
  TGClass_QuarloObject& FObject;
  TGClass_TableStructure& FStructure;
};

// Gives 3 as "03" and 10 as "10", so the section field names have equal length up to 99 and sort
// in section order.
QString TwoDigits(int ANumber) { return QString::number(ANumber).rightJustified(2, u'0'); }

}  // namespace

// The base class finishes the deletion first; then the owning execute object, if there is one,
// rewrites its table from the results that remain.
void TGClass_KelvorO_Analyse_ExeResults::AfterDeleteCollectionItem(qint32 ItemClassGUID) {
  TG_Quarlo::AfterDeleteCollectionItem(ItemClassGUID);
  if (auto* execute = ParentAs<TGClass_KelvorO_AnalyseExecute>(this)) execute->RefreshPostProcsOnSVObject();
}

// Rebuilds the whole table from the result list instead of removing single rows, so it can be
// called after any change to the list. Without an owning object or without the table it does
// nothing.
void TGClass_KelvorO_AnalyseExecute::RefreshPostProcsOnSVObject() {
  auto* object = ParentAs<TGClass_QuarloObject>(this);
  TGClass_Table* table = object ? object->TABLES_FindTable(QStringLiteral("Q1PCAREL")) : nullptr;
  if (!table) return;
  const int analysis = table->FindFieldIndex(QStringLiteral("CONSANGUID"));
  const int type = table->FindFieldIndex(QStringLiteral("ANTYPEGUID"));
  // Both columns are checked before the records are cleared, so a table lacking one of them keeps
  // what it holds.
  if (analysis < 0 || type < 0) return;
  table->ClearRecords();
  for (const TGClass_KelvorO_Analyse_ExeResult* r : PostProcExeResults()->Results()) {
    TGClass_Record* record = table->AppendObjectRecord();
    record->SetValue(analysis, r->ResultAnalysisGUID());
    record->SetValue(type, r->ResultAnalysisTypeGUID());
  }
}

// Works in a fixed order: names and values of the analysis, then ground model and foundation where
// they can be read, then the run fields, and last the alignment of the general table with the
// extended structure. The ground model and foundation parts are independent, so either may be
// missing without affecting the other.
void TGClass_KelvorO_AnalyseExecute::GObjectClassData_PrepareForGraphic(TG_Quarlo* ADatabase,
                                                                        const QString& AUnitSystem) {
  TG_Quarlo::GObjectClassData_PrepareForGraphic(ADatabase, AUnitSystem);
  auto* object = ParentAs<TGClass_QuarloObject>(this);
  // The preparation adds fields and structures to the object's definitions: the object takes its
  // own copy of a shared object type first, so that the general structure found here stays the
  // one the object reads after the structures below are added.
  if (object) object->QuarloObjectDefinitions();
  TGClass_TableStructure* general = object ? object->TABLES_FindGenDataStructure() : nullptr;
  if (!general) return;
  TGraphicFields fields(*object, *general);

  fields.Names(QStringLiteral("%ANALYSIS"), QStringLiteral("Analysis"), Name(), VariationName(), FullName(),
               TreeName(), Comment());
  // The analysis's own properties carry no prefix, unlike those of the ground model and the
  // foundation, which would otherwise share names with them.
  fields.Values(InputPropertiesValues(), QString(), QString());
  // The type name is a single field for all analyses: with two of them, the name of the second
  // remains. The norm fields are named after their model, so two analyses using the same model
  // name also share one field.
  for (TGClass_KelvorO_Analyse* analysis : KelvorO_Analyses()->Analyses()) {
    fields.Text(QStringLiteral("%ANALYSISTYPENAME"), QStringLiteral("Analysis type name"),
                analysis->GetUserClassName());
    for (TGClass_KelvorO_ModelNorm* norm : analysis->GetModelNorms()->ModelNorms())
      fields.Text(u'%' + norm->GetModelName(), norm->GetModelName(), norm->GetNormNames());
  }

  if (TQuarloPtr<TGClass_KelvorO_GroundMass> model = ReadGroundMass(FirstGroundMassGUID())) {
    // The conversion comes before any value, unit or format is read below, so that the numbers and
    // their unit texts belong to the same unit system.
    model->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
    fields.Names(QStringLiteral("%GROUNDMODEL"), QStringLiteral("Ground model"), model->Name(),
                 model->VariationName(), model->FullName(), model->TreeName(), model->Comment());
    fields.Values(model->GroundModelPropertiesValues(), QStringLiteral("GROUNDMODEL_"),
                  QStringLiteral("Ground model "));
    const QList<TGClass_KelvorO_GroundUnit*> units = model->GetKelvorO_GroundUnits()->Units();
    // Without this structure only the table is left out; the general fields set above remain.
    if (TGClass_TableStructure* s = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
            QStringLiteral("%GROUNDMODEL"), QStringLiteral("Ground model"), 2, GraphicLanguage, 0)) {
      // The order of the next four additions matters. The record loop writes depth, unit, ground
      // unit and behaviour by the fixed indexes 2 to 5, so a column inserted or moved here shifts
      // values into the wrong fields.
      TGClass_FieldDefs* defs = s->FieldDefs();
      const QString depth = QStringLiteral("Depth to");
      // The bottom of the first unit supplies the unit and number format for the whole depth
      // column; the other units are taken to share it.
      const TGClass_InputProperty* bottomDef =
          units.isEmpty() || !units.first()->GetBottomVariant() ? nullptr : units.first()->GetBottomVariant()->PropertyDefinitions();
      const TGClass_FieldDef* bottomField = bottomDef ? bottomDef->GetFieldDef() : nullptr;
      if (!units.isEmpty()) {
        TGClass_FieldDef* f = defs->AddDoubleFieldDef(QStringLiteral("DEPTH"), depth);
        if (bottomField) {
          f->SetField_Unit(bottomField->Field_Unit());
          f->SetField_Fmt(bottomField->Field_Fmt());
        }
      } else {
        // A model without ground units still gets a DEPTH column, so the structure has the same
        // leading columns whether or not there are rows.
        TGClass_FieldDef* f = defs->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 20, 4, 3, 0, depth);
        f->SetField_Fmt(QStringLiteral("20.2"));
      }
      defs->AddTextFieldDef(QStringLiteral("DEPTH_UNIT"), 60, depth + u' ' + ResStr(QX_MeasurementUnit));
      defs->AddTextFieldDef(QStringLiteral("GROUNDUNIT"), 40, QStringLiteral("Ground unit"));
      TGClass_FieldDef* behaviour =
          defs->AddField(QStringLiteral("GROUNDBEHAV"), QStringLiteral("C"), 40, 0, 5, 4, QStringLiteral("Ground behaviour"));
      behaviour->SetField_Dic(QStringLiteral("$GEGBEHA"));
      // Columns are collected from every unit, not just the first, so a property that only a later
      // unit has gets its column before the records are filled.
      for (const TGClass_KelvorO_GroundUnit* u : units)
        u->InputPropertiesValues()->AddToStructure(s, QStringLiteral("GROUNDMODEL_"), QStringLiteral("Ground model "));
      if (TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("%GROUNDMODEL"))) {
        // Clearing first keeps a second preparation from adding the same units again.
        table->ClearRecords();
        // Two decimals serve when no format is known: a bottom of 4.5 is then written as 4.50.
        const int decimals = bottomField ? bottomField->Field_FmtDecimals() : 2;
        for (const TGClass_KelvorO_GroundUnit* u : units) {
          TGClass_Record* r = table->AppendObjectRecord();
          r->SetValue(2, FloatToStrFixedDot(u->Bottom(), decimals));
          r->SetValue(3, bottomField ? bottomField->Field_Unit() : QString());
          r->SetValue(4, u->GroundType());
          r->SetValue(5, u->GroundBehaviour());
          // The prefix must equal the one used for the structure above, since it forms the column
          // names the values are stored under.
          u->InputPropertiesValues()->AddToRecord(r, s, QStringLiteral("GROUNDMODEL_"));
        }
      }
    }
  }

  if (TQuarloPtr<TGClass_KelvorO_Foundation> foundation = ReadFoundation(FirstActionGUID())) {
    // As with the ground model, converted before reading; the copy made for the drawing further
    // down therefore carries converted values too.
    foundation->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
    fields.Names(QStringLiteral("%FOUNDATION"), QStringLiteral("Foundation"), foundation->Name(),
                 foundation->VariationName(), foundation->FullName(), foundation->TreeName(), foundation->Comment());
    if (const TGClass_Kelvor_FoundationType* type = foundation->GetFoundationType())
      fields.Text(QStringLiteral("%FOUNDATIONTYPENAME"), QStringLiteral("Foundation type name"), type->Name());
    fields.Values(foundation->InputPropertiesValues(), QStringLiteral("FOUNDATION_"), QStringLiteral("Foundation "));
    const QList<TGClass_InputPropertiesValues*> sections = foundation->SubInputPropertyValues()->Sections();
    // The names count from 1 while the list counts from 0: FOUNDATION_SEC01_ belongs to
    // sections[0]. Three sections give SEC01 to SEC03.
    for (int i = 1; i <= qMin<int>(int(sections.size()), MaxSections); ++i)
      fields.Values(sections[i - 1], QStringLiteral("FOUNDATION_SEC") + TwoDigits(i) + u'_',
                    QStringLiteral("Foundation Section ") + TwoDigits(i) + u' ');
    // Repeats the last section under a fixed name, so a layout reaches it without knowing the
    // count. With three sections, SEC03 and SECLAST hold the same values.
    if (!sections.isEmpty())
      fields.Values(sections.last(), QStringLiteral("FOUNDATION_SECLAST_"), QStringLiteral("Foundation Section Last "));
    // The structure is added even when there are no sections; its columns and the table need at
    // least one, because the first section defines the columns.
    if (TGClass_TableStructure* s = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
            QStringLiteral("%FOUNDATION"), QStringLiteral("Foundation"), 16, GraphicLanguage, 0);
        s && !sections.isEmpty()) {
      sections.first()->AddToStructure(s, QStringLiteral("FOUNDATION_"), QStringLiteral("Foundation "));
      if (TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("%FOUNDATION"))) {
        table->ClearRecords();
        foundation->SubInputPropertyValues()->AddToTable(table, QStringLiteral("FOUNDATION_"));
      }
    }
    // A null or differently typed database leaves the definitions null, and then only the drawing
    // table is skipped.
    const auto* database = dynamic_cast<const TGClass_Database*>(ADatabase);
    const TGClass_ObjectTypeDefinitions* defs = database ? database->ObjectTypeDefinitions() : nullptr;
    if (const TGClass_TableStructure* core = defs ? defs->FindDefinitionsCoreStructure(QStringLiteral("Q1GRACTN")) : nullptr) {
      const QString descriptor = core->StructureDescriptor();
      if (TGClass_TableStructure* s = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
              descriptor, core->Description()->DisplayNameCLDefault(), 35,
              GraphicLanguage, 1025)) {
        s->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(core->FieldDefs()));
        // The foundation read here ends with this block, so the table is given a copy of its own;
        // release() hands that copy over to it.
        if (TGClass_Table* table = object->TABLES_TableNeeded(descriptor))
          table->SetTableClassData(foundation->CreateRootClassCopy().release());
      }
    }
  }

  fields.Text(QStringLiteral("%EXECUTEMESSAGE"), QStringLiteral("Execute Message"), ExecuteMessage());
  fields.Text(QStringLiteral("%KERNELNAME"), QStringLiteral("Kernel name"), KernelName());
  fields.Text(QStringLiteral("%KERNELVERSION"), QStringLiteral("Kernel version"), KernelVersion());
  // Defined apart from the text fields because it needs a time stamp type, with the same check
  // against a second definition.
  if (general->FieldDefs()->FindFieldIndex(QStringLiteral("%KERNELRUN")) < 0)
    general->FieldDefs()->AddTimeStampFieldDef(QStringLiteral("%KERNELRUN"), QStringLiteral("Kernel run time stamp"));
  object->GENDATA_SetFieldContent(QStringLiteral("%KERNELRUN"), DateTimeToStoredTextMs(KernelRun()), true, false);

  // The table may hold a separate instance of the general structure, which lacks the fields added
  // above. It is brought up to date here, and this has to stay last so that it includes all of
  // them.
  if (TGClass_Table* table = object->TABLES_FindTable(general->StructureDescriptor()))
    if (object->TableStructureOf(table) != general) table->TableStructureInstance()->AssignClass(general);
}
