// The import of one numbered result file of the calculation program: a new analysis result
// and, when the file describes them, a ground-model and a foundation result, with their data
// sequences and dynamic measurement tables.
#include <QFileInfo>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_Dictionary.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorDatabaseResultStore.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ground/analysis/TG_KelvorXmlTree.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "ground/description/TG_KelvorUnits.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {

// Message numbers of the two errors ReadResultTree raises itself: an analysis element without a
// known type GUID, and an installed object data access without a result store.
constexpr quint16 QX_NoAnalysisTypeGUID = 4670;
constexpr quint16 QX_NoResultStore = 19406;

const QString GroundMassDescriptor = QStringLiteral("Q1GRGRM");
const QString FoundationDescriptor = QStringLiteral("Q1GRACTN");

// One parameter series of a data set.
struct TDataSeqReadSerie {
  QString Name;
  QString SUnit;
  // Name of the series that supplies the depths. When it is empty the series gives no data
  // sequence itself and serves only as a possible depth source for others.
  QString IndepName;
  // Trimmed texts in file order. Empty items are kept, because values and depths are paired by
  // position: "1,,3" gives three items, the second one empty.
  QStringList Values;
};

// The names one XML element gives a result, read by ReadResultNames and written by SetNames.
struct TNames {
  QString Name, Variation, FullName, TreeName;
};

TNames ReadResultNames(const TGClass_QuarloTreeNode* Element, const QString& Default) {
  TNames names;
  names.Name = KelvorXmlAttr(Element, QStringLiteral("name"));
  // The fallbacks depend on this order: Name takes Default first, then TreeName takes Name. An
  // element with neither attribute gets Default for both, while Variation and FullName simply stay
  // empty.
  if (names.Name.isEmpty()) names.Name = Default;
  names.Variation = KelvorXmlAttr(Element, QStringLiteral("variation"));
  names.FullName = KelvorXmlAttr(Element, QStringLiteral("full-name"));
  names.TreeName = KelvorXmlAttr(Element, QStringLiteral("tree-name"));
  if (names.TreeName.isEmpty()) names.TreeName = names.Name;
  return names;
}

// A template because the ground model, the foundation and the analysis are all named through it; a
// class only needs these four setters.
template <class T>
void SetNames(T* Object, const TNames& Names) {
  Object->SetName(Names.Name);
  Object->SetVariationName(Names.Variation);
  Object->SetFullName(Names.FullName);
  Object->SetTreeName(Names.TreeName);
}

// The GUID of the module unit with that short name; empty when none.
QString KelvorUnitByShortName(TGClass_Kelvor_Config* Config, const QString& AShortName) {
  TGClass_Kelvor_UnitConfig* units = Config ? Config->GetKelvor_UnitConfig() : nullptr;
  // An empty result means "unit unknown" to the callers, which then leave the unit of the value
  // alone.
  if (!units || !units->GetKelvorUnits()) return {};
  // The comparison is case-sensitive, so "kPa" does not find "KPA", and the first unit wins when
  // two share a short name.
  for (TGClass_Kelvor_Unit* unit : ItemsOf<TGClass_Kelvor_Unit>(units->GetKelvorUnits()))
    if (unit->ShortName() == AShortName) return unit->GUID();
  return {};
}

// A value of the module's input property with that GUID appended to Values from the
// element's attributes; false when the configuration has no such property.
bool AddInputValueFromXML(TGClass_Kelvor_Config* Config, TGClass_InputPropertiesValues* Values, const QString& AGUID,
                          const TGClass_QuarloTreeNode* Element, const QString& UnitSystemGUID) {
  TGClass_InputProperties* properties = Config ? Config->GetInputProperties() : nullptr;
  TGClass_InputProperty* property = properties && !AGUID.isEmpty() ? properties->FindParameter(AGUID) : nullptr;
  // Checked before an item is added, so a false return leaves Values unchanged and the caller can
  // try the same GUID as something else, such as a foundation type or a model.
  if (!property || !Values) return false;
  auto* value = AddItemOf<TGClass_InputPropertyValue>(Values);
  value->SetPropertyGUID(AGUID);
  value->AssignInputPropertyDefinitions(property, UnitSystemGUID);
  value->ContentFromXMLValue(Element);
  const QString unit = KelvorXmlAttr(Element, QStringLiteral("unit"));
  // The unit named in the file is applied last, over the one the value has from its definition. An
  // unknown short name keeps that earlier unit, and the function still returns true.
  if (!unit.isEmpty()) {
    const QString unitGUID = KelvorUnitByShortName(Config, unit);
    if (!unitGUID.isEmpty()) value->SetKelvorUnitGUID(unitGUID);
  }
  return true;
}

// The code of the module's ground-behaviour dictionary whose default long text is AText;
// empty when none.
QString BehaviourCode(TGClass_Kelvor_Config* Config, const QString& AText) {
  TGClass_Dictionary* behaviours = Config ? Config->GetDictionaryGroundBehaviour() : nullptr;
  // An empty text is refused here, as it could otherwise match a code that has no default long
  // text.
  if (!behaviours || !behaviours->Codes() || AText.isEmpty()) return {};
  for (TGClass_DictionaryCode* code : ItemsOf<TGClass_DictionaryCode>(behaviours->Codes()))
    if (behaviours->SEARCH_DefaultLong(code->Code(), false) == AText) return code->Code();
  return {};
}

// "Depth" with "m" becomes "Depth [m]"; without a unit the name stands alone, with no empty
// brackets.
QString JoinUnit(const QString& AName, const QString& AUnit) {
  return AUnit.isEmpty() ? AName : AName + QStringLiteral(" [") + AUnit + QLatin1Char(']');
}

// Depth and value lines: "depth TAB value" while both lists have an item, the rest alone.
QStringList PairRows(const QStringList& Depths, const QStringList& Values, bool KeepOwnRest) {
  QStringList rows;
  // KeepOwnRest chooses the list that sets the number of rows, which need not be the longer one;
  // what the other list has beyond that is dropped. Depths 1, 2, 3 with values a, b give two pairs
  // and a bare 3 when it is false, but only the two pairs when it is true.
  const QStringList& longer = KeepOwnRest ? Values : Depths;
  for (qsizetype j = 0; j < longer.size(); ++j) {
    if (j < Depths.size() && j < Values.size())
      rows << KelvorDepthText(Depths[j]) + QLatin1Char('\t') + Values[j];
    else
      rows << longer[j];
  }
  return rows;
}

void AddProfileDataSequences(IKelvorResultObject* Object, const TGClass_InputPropertiesValues* Values,
                             const QString& Prefix) {
  // Objects whose type has no profile table get no profile sequences, and a null value collection
  // is accepted as "nothing to add".
  if (!Values || !Object->HasProfileTable()) return;
  for (TGClass_InputPropertyValue* value : Values->Values()) {
    TGClass_InputProperty* definition = value->PropertyDefinitions();
    // Only values defined as profile input can give a sequence; a value without a definition is
    // passed over as well.
    if (!definition || !definition->GetProfileInput()) continue;
    TGClass_InputPropertyValue* profile = GetProfileValue(value);
    if (!profile) continue;
    QStringList depths, numbers;
    GetProfileDepthValues(value, depths);
    profile->GetNumericValueList(numbers);
    // The depths come from the value and the numbers from its profile value. With KeepOwnRest
    // false each depth keeps its row even without a number, and numbers beyond the last depth are
    // dropped.
    Object->AddDataSequence(Prefix + profile->GetDisplayName(), PairRows(depths, numbers, false), QString());
  }
}

void ReadDataSets(IKelvorResultObject* Object, const TGClass_QuarloTree* Tree, TGClass_Kelvor_Analyse* AnalysisType,
                  TGClass_KelvorO_GroundMass* GroundModel, TGClass_KelvorO_Foundation* Foundation) {
  // Done ahead of the early return below, so a result whose file has no usable data set ends up
  // with no sequences instead of those it was created with.
  Object->RemoveAllDataSequences();
  const TGClass_QuarloTreeNode* dataSet = KelvorXmlFindInTree(Tree, QStringLiteral("DataSet"));
  // A sequence needs a value series and the series it depends on, hence at least two children.
  // With fewer, the profile sequences and the summary update at the end are skipped too.
  if (!dataSet || KelvorXmlChildren(dataSet).size() < 2) return;
  QList<TDataSeqReadSerie> series;
  // All series are collected before any is paired, because a series may stand in the file ahead of
  // the independent one it names.
  for (const TGClass_QuarloTreeNode* child : KelvorXmlChildren(dataSet, QStringLiteral("parameterSeries"))) {
    if (!KelvorXmlHasAttrs(child)) continue;
    // The attribute is spelled so by the program.
    const QString separatorText = KelvorXmlAttr(child, QStringLiteral("seperator"));
    // Only the first character of the attribute counts; a comma is used when it is missing or
    // empty.
    const QChar separator = separatorText.isEmpty() ? QLatin1Char(',') : separatorText.at(0);
    const QString text = KelvorXmlText(child);
    if (text.isEmpty()) continue;
    TDataSeqReadSerie serie;
    for (const QString& item : text.split(separator)) serie.Values << item.trimmed();
    if (serie.Values.isEmpty()) continue;
    serie.Name = KelvorXmlAttr(child, QStringLiteral("name"));
    serie.SUnit = KelvorXmlAttr(child, QStringLiteral("unit"));
    serie.IndepName = KelvorXmlAttr(child, QStringLiteral("independent-parameter-series"));
    series << serie;
  }
  // Finds a series by name regardless of case, the first one winning. The returned pointer refers
  // into the series list, so that list must not grow while the pointer is in use.
  const auto findSerie = [&series](const QString& AName) -> const TDataSeqReadSerie* {
    for (const TDataSeqReadSerie& s : series)
      if (s.Name.compare(AName, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
  };
  for (const TDataSeqReadSerie& serie : series) {
    if (serie.IndepName.isEmpty()) continue;
    const TDataSeqReadSerie* independent = findSerie(serie.IndepName);
    // A reference to a series that is not in the data set drops this sequence without an error.
    if (!independent) continue;
    QString depthName = independent->Name;
    // Only the label of the depth column is translated. The name from the file stays when the
    // analysis type is unknown or has no translation for it, and the first matching translation
    // wins.
    if (AnalysisType && AnalysisType->ParameterTranslations())
      for (TGClass_Kelvor_ParameterTranslation* t :
           ItemsOf<TGClass_Kelvor_ParameterTranslation>(AnalysisType->ParameterTranslations()))
        if (t->XMLName().compare(independent->Name, Qt::CaseInsensitive) == 0) {
          depthName = t->DisplayName();
          break;
        }
    // A series q in kPa over a series z in m, with z translated to Depth, is stored as "q [kPa]"
    // with the description "KelvorDepthName:Depth [m]". KeepOwnRest is true here, so values beyond
    // the last depth remain as rows of their own.
    Object->AddDataSequence(JoinUnit(serie.Name, serie.SUnit), PairRows(independent->Values, serie.Values, true),
                            QStringLiteral("KelvorDepthName:") + JoinUnit(depthName, independent->SUnit));
  }
  // The prefixes tell the profile sequences of the ground model and of the foundation apart, since
  // both are stored at the same analysis object. Either pointer may be null.
  if (GroundModel) AddProfileDataSequences(Object, GroundModel->GetGroundModelPropertiesValues(), QStringLiteral("GM "));
  if (Foundation) AddProfileDataSequences(Object, Foundation->GetInputPropertiesValues(), QStringLiteral("FD "));
  Object->UpdateSummaryTable();
}

void ReadDataPointContainers(IKelvorResultObject* Object, const TGClass_QuarloTree* Tree) {
  TGClass_Table* table = Object->Location()->KelvorGeneralTable(QStringLiteral("Q1GRDYDA"));
  if (!table) return;
  // The table is brought back to a single fresh record and marked changed, even when the file has
  // no containers or the object has no dynamic tables.
  table->ClearRecords();
  table->AppendObjectRecord();
  table->TableData()->WasUpdateC = true;
  IKelvorDynamicTables* tables = Object->DynamicMeasurementData();
  if (!tables) return;
  // The tables are rebuilt from the file alone, so whatever the object held before must go first.
  tables->RemoveAllTables();
  const TGClass_QuarloTreeNode* containers = KelvorXmlFindInTree(Tree, QStringLiteral("DataPointContainers"));
  for (const TGClass_QuarloTreeNode* container : KelvorXmlChildren(containers, QStringLiteral("DataPointContainer"))) {
    const TGClass_QuarloTreeNode* headers = KelvorXmlChildren(container, QStringLiteral("DataPointHeaders")).value(0);
    // Without headers there are no fields to define, so such a container gets no table at all.
    if (!headers) continue;
    QString descriptor = QStringLiteral("KELVORXY");
    QString display = QStringLiteral("XY Data");
    // The default names serve only a container without any attributes; otherwise both names are
    // taken from its attributes.
    if (KelvorXmlHasAttrs(container)) {
      descriptor = KelvorXmlAttr(container, QStringLiteral("name"));
      display = KelvorXmlAttr(container, QStringLiteral("full-name"));
    }
    // The name becomes a table descriptor of the database.
    CheckFieldSQLName(descriptor);
    const int index = tables->AddTable(descriptor, display, 38);
    for (const TGClass_QuarloTreeNode* header : KelvorXmlChildren(headers, QStringLiteral("DataPointHeader"))) {
      if (!KelvorXmlHasAttrs(header)) continue;
      TKelvorDynamicField field;
      field.Name = KelvorXmlAttr(header, QStringLiteral("name"));
      // This name also comes from the file and becomes a field name, so it passes the same check
      // as the table descriptor before the field is added.
      CheckFieldSQLName(field.Name);
      // Only "float", in any case, gives a field with decimals; every other type, and a missing
      // one, is kept as text with length 254.
      if (KelvorXmlAttr(header, QStringLiteral("type")).compare(QStringLiteral("float"), Qt::CaseInsensitive) == 0) {
        field.Type = QStringLiteral("N");
        field.Length = 20;
        field.Decimals = 4;
      } else {
        field.Type = QStringLiteral("C");
        field.Length = 254;
        field.Format = QStringLiteral("30");
      }
      field.LongName = KelvorXmlAttr(header, QStringLiteral("full-name"));
      field.Unit = KelvorXmlAttr(header, QStringLiteral("unit"));
      tables->AddField(index, field);
    }
    const TGClass_QuarloTreeNode* points = KelvorXmlChildren(container, QStringLiteral("DataPoints")).value(0);
    for (const TGClass_QuarloTreeNode* point : KelvorXmlChildren(points, QStringLiteral("DataPoint"))) {
      // Records follow only after all fields of the table are defined. Each item is matched to its
      // field by name, so a point may list its items in any order or leave some out; the returned
      // success flag is not looked at.
      const int record = tables->AppendRecord(index);
      for (const TGClass_QuarloTreeNode* item : KelvorXmlChildren(point))
        if (KelvorXmlHasAttrs(item))
          tables->SetFieldValue(index, record, KelvorXmlAttr(item, QStringLiteral("name")), KelvorXmlText(item));
    }
  }
}

}  // namespace

// Loads the file into a tree and leaves the import to ReadResultTree; the file name is passed on
// only for the error message.
void TGClass_KelvorO_AnalyseExecute::ReadResult(const QString& FileName) {
  // Held until the function ends, so that ReadResultTree finds this access in place and installs
  // none of its own.
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  // Without an object data access the call ends quietly, before the file is opened.
  if (!KelvorObjectData()) return;
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  tree->LoadXMLFile(FileName);
  ReadResultTree(tree.get(), FileName);
}

// Imports one result file as a unit: it creates the result objects, fills the ground model and
// foundation first because the analysis result refers to both, links them by GUID and saves them.
// Any failure deletes the new objects and is passed on to the caller.
void TGClass_KelvorO_AnalyseExecute::ReadResultTree(const TGClass_QuarloTree* Tree, const QString& FileName) {
  // Gives nullptr when called from ReadResult, whose install is still in place; it matters for
  // callers that bring a tree of their own.
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  if (!KelvorObjectData()) return;
  IKelvorResultStore* store = KelvorResultStore();
  if (!store) throw EQuarloError::CreateRes(QX_NoResultStore);
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  const bool postProcessing = AnalysisProcessType() == kanltp_postprocessing;
  // False means the work runs without a transaction of its own, for instance inside one begun
  // elsewhere; this function must then neither commit nor roll back. The call stands before the
  // try because no object exists yet that would need deleting.
  const bool transaction = store->StartTransaction();
  // Declared outside the try so the handler can see which objects were made; null means not made.
  // The store owns them, so they are never deleted directly here.
  IKelvorResultObject* analysisObject = nullptr;
  IKelvorResultObject* groundObject = nullptr;
  IKelvorResultObject* foundationObject = nullptr;
  try {
    analysisObject = store->NewObject(postProcessing ? QStringLiteral("Q1GRPANL") : QStringLiteral("Q1GRANLY"));
    // The ground-model and foundation objects exist only when the file has their element; the
    // later steps test the pointers for that reason.
    if (KelvorXmlFindInTree(Tree, QStringLiteral("GroundmassModel"))) groundObject = store->NewObject(GroundMassDescriptor);
    if (KelvorXmlFindInTree(Tree, QStringLiteral("Action"))) foundationObject = store->NewObject(FoundationDescriptor);

    // --- the ground-model result
    TGClass_KelvorO_GroundMass* groundMass = nullptr;
    // The existing ground model named by the file's GUID. It is kept until the saves, which take
    // the coordinates from it, and it is not the result object being filled.
    TQuarloPtr<TGClass_KelvorO_GroundMass> generatorGroundMass;
    if (groundObject) {
      groundObject->Location()->SetKelvorGeneralData(KelvorObjectOptField, QStringLiteral("2"));
      // Stays null when the class data is of another type; filling is then skipped, but the object
      // is still linked and saved.
      groundMass = dynamic_cast<TGClass_KelvorO_GroundMass*>(groundObject->ClassData());
    }
    if (groundMass) {
      // Cleared so that the result holds only the values the file gives, without any the new
      // object started with.
      groundMass->GetGroundModelPropertiesValues()->FreeAll();
      groundMass->SetName(QStringLiteral("Ground model"));
      if (const TGClass_QuarloTreeNode* element = KelvorXmlFindInTree(Tree, QStringLiteral("GroundmassModel"))) {
        // The name set just above serves as the default when the element has no name attribute.
        SetNames(groundMass, ReadResultNames(element, groundMass->Name()));
        const QString guid = KelvorXmlAttr(element, QStringLiteral("guid"));
        if (!guid.isEmpty()) generatorGroundMass = ReadGroundMass(guid);
        for (const TGClass_QuarloTreeNode* child : KelvorXmlChildren(element)) {
          // Attributes decide what a child is: with them it is a value of the whole model, without
          // them it is a ground unit whose own children carry the values.
          if (KelvorXmlHasAttrs(child)) {
            AddInputValueFromXML(config, groundMass->GetGroundModelPropertiesValues(),
                                 KelvorXmlAttr(child, QStringLiteral("guid")), child, groundMass->UnitSystemGUID());
            continue;
          }
          auto* unit = AddItemOf<TGClass_KelvorO_GroundUnit>(groundMass->GetKelvorO_GroundUnits());
          for (const TGClass_QuarloTreeNode* item : KelvorXmlChildren(child)) {
            if (!KelvorXmlHasAttrs(item)) continue;
            const QString name = KelvorXmlAttr(item, QStringLiteral("name"));
            if (name.compare(QStringLiteral("zBot"), Qt::CaseInsensitive) == 0) {
              // A bottom that is no number stays not a number; the import goes on.
              try {
                unit->SetBottom(1, TextToFloatOrNaN(KelvorXmlAttr(item, QStringLiteral("value"))));
                if (TGClass_InputPropertyValue* variant = unit->GetBottomVariant()) {
                  variant->SetRealValue(unit->Bottom());
                  const QString unitGUID = KelvorUnitByShortName(config, KelvorXmlAttr(item, QStringLiteral("unit")));
                  if (!unitGUID.isEmpty()) variant->SetKelvorUnitGUID(unitGUID);
                }
              } catch (const std::exception&) {
              }
            } else if (name.compare(QStringLiteral("groundType"), Qt::CaseInsensitive) == 0) {
              unit->SetGroundType(KelvorXmlAttr(item, QStringLiteral("value")));
            } else if (name.compare(QStringLiteral("groundBehaviour"), Qt::CaseInsensitive) == 0) {
              // The file carries the long text while the unit keeps the dictionary code; a text
              // the dictionary does not know is stored as an empty code.
              unit->SetGroundBehaviour(BehaviourCode(config, KelvorXmlAttr(item, QStringLiteral("value"))));
            } else {
              // Items that are none of the three named ones are looked up by GUID as input
              // properties; one the configuration does not know is dropped without an error.
              AddInputValueFromXML(config, unit->GetInputPropertiesValues(), KelvorXmlAttr(item, QStringLiteral("guid")),
                                   item, groundMass->UnitSystemGUID());
            }
          }
        }
      }
      groundMass->RefreshFieldContentOnSVObject();
    }

    // --- the foundation result
    TGClass_KelvorO_Foundation* foundation = nullptr;
    if (foundationObject) {
      foundationObject->Location()->SetKelvorGeneralData(KelvorObjectOptField, QStringLiteral("2"));
      foundation = dynamic_cast<TGClass_KelvorO_Foundation*>(foundationObject->ClassData());
    }
    if (foundation) {
      foundation->GetInputPropertiesValues()->FreeAll();
      foundation->GetSubInputPropertyValues()->FreeAll();
      foundation->SetName(QStringLiteral("Foundation"));
      if (const TGClass_QuarloTreeNode* element = KelvorXmlFindInTree(Tree, QStringLiteral("Action"))) {
        SetNames(foundation, ReadResultNames(element, foundation->Name()));
        TGClass_Kelvor_FoundationClasses* classes = config ? config->GetKelvor_FoundationClasses() : nullptr;
        for (const TGClass_QuarloTreeNode* child : KelvorXmlChildren(element)) {
          if (KelvorXmlHasAttrs(child)) {
            const QString guid = KelvorXmlAttr(child, QStringLiteral("guid"));
            // The GUID is tried as an input property first and as a foundation type only when that
            // fails, so a property hides a type with the same GUID. A GUID that is neither is
            // ignored.
            if (!AddInputValueFromXML(config, foundation->GetInputPropertiesValues(), guid, child,
                                      foundation->UnitSystemGUID()) &&
                classes && !guid.isEmpty() && classes->FoundFoundationType(guid))
              foundation->SetFoundationTypeGUID(guid);
            continue;
          }
          // A child without attributes is a section with a value collection of its own, which is
          // added even when none of its items is known.
          auto* section = AddItemOf<TGClass_InputPropertiesValues>(foundation->GetSubInputPropertyValues());
          for (const TGClass_QuarloTreeNode* item : KelvorXmlChildren(child))
            if (KelvorXmlHasAttrs(item))
              AddInputValueFromXML(config, section, KelvorXmlAttr(item, QStringLiteral("guid")), item,
                                   foundation->UnitSystemGUID());
        }
      }
      foundation->RefreshFieldContentOnSVObject();
    }

    // --- the analysis result
    IKelvorLocationObject* location = analysisObject->Location();
    // Places the result under the analysis that was run; the ground model and foundation are
    // placed under the result further down, giving a tree of two levels.
    location->SetKelvorGeneralData(QStringLiteral("PARENTGUID"), GUID());
    location->SetKelvorGeneralData(KelvorObjectOptField, QStringLiteral("2"));
    TGClass_Kelvor_Analyse* analysisType = nullptr;
    if (auto* result = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(analysisObject->ClassData())) {
      result->InputPropertiesValues()->FreeAll();
      result->KelvorO_Analyses()->FreeAll();
      // Copies are taken so the result has its own analyses, separate from those of the analysis
      // that was run. Their model norms are emptied next, as the norms come from the file.
      for (TGClass_KelvorO_Analyse* a : KelvorO_Analyses()->Analyses()) result->KelvorO_Analyses()->AddClassCopyToCollection(a);
      for (TGClass_KelvorO_Analyse* a : result->KelvorO_Analyses()->Analyses()) a->GetModelNorms()->FreeAll();
      const TGClass_QuarloTreeNode* messages = KelvorXmlFindInTree(Tree, QStringLiteral("Messages"));
      // Only the first message of the file is kept.
      result->SetExecuteMessage(KelvorXmlText(KelvorXmlChildren(messages, QStringLiteral("Message")).value(0)));
      const TGClass_QuarloTreeNode* root = Tree->RootNode();
      if (KelvorXmlHasAttrs(root)) {
        result->SetKernelName(KelvorXmlAttr(root, QStringLiteral("kernel-name")));
        result->SetKernelVersion(KelvorXmlAttr(root, QStringLiteral("kernel-version")));
        const QString runDate = KelvorXmlAttr(root, QStringLiteral("run-date"));
        // A run time without a run date is not used; the kernel run then stays as it was.
        if (!runDate.isEmpty())
          result->SetKernelRun(StoredTextToDateTime(DateTextToStoredDate(runDate, QStringLiteral("yyyy-mm-dd"), u'-') +
                                                    QLatin1Char(' ') + KelvorXmlAttr(root, QStringLiteral("run-time"))));
      }
      const QString typeName = postProcessing ? QStringLiteral("postProcessingType") : QStringLiteral("analysisType");
      if (const TGClass_QuarloTreeNode* element =
              KelvorXmlFindInTree(Tree, postProcessing ? QStringLiteral("PostProcessingAnalysis") : QStringLiteral("Analysis"))) {
        TGClass_Kelvor_Analyses* types = config ? config->GetKelvor_Analyses() : nullptr;
        const TGClass_QuarloTreeNode* typeParameter = nullptr;
        // The type is searched for in a pass of its own, because it has to be known and written
        // before the names and values are read. A candidate with a malformed or unknown GUID is
        // passed over and the search goes on.
        for (const TGClass_QuarloTreeNode* child : KelvorXmlChildren(element)) {
          if (!KelvorXmlHasAttrs(child)) continue;
          if (KelvorXmlAttr(child, QStringLiteral("name")).compare(typeName, Qt::CaseInsensitive) != 0) continue;
          // A GUID of the program's output is used only in the stored form.
          const QString guid = KelvorXmlAttr(child, QStringLiteral("valueGUID"));
          if (IsKelvorGuidText(guid) && types && types->FindAnalyse(guid)) {
            analysisType = types->FindAnalyse(guid);
            typeParameter = child;
            break;
          }
        }
        // An element without a usable type fails the whole import. A file without the element does
        // not come here, and analysisType then stays null.
        if (!typeParameter) throw EQuarloError::CreateResFmt(QX_NoAnalysisTypeGUID, {FileName});
        location->SetKelvorGeneralData(QStringLiteral("ANTYPEGUID"), analysisType->GUID());
        // The text of the type parameter becomes the default name for a result element that has no
        // name.
        result->SetName(KelvorXmlAttr(typeParameter, QStringLiteral("value")));
        SetNames(result, ReadResultNames(element, result->Name()));
        for (const TGClass_QuarloTreeNode* child : KelvorXmlChildren(element)) {
          if (!KelvorXmlHasAttrs(child)) continue;
          const QString guid = KelvorXmlAttr(child, QStringLiteral("guid"));
          if (guid.isEmpty()) continue;
          if (AddInputValueFromXML(config, result->InputPropertiesValues(), guid, child, result->UnitSystemGUID())) continue;
          // Reached only when the GUID is no input property. There is no break, so each analysis
          // whose type knows the model gets its own norm with the file's value.
          for (TGClass_KelvorO_Analyse* a : result->KelvorO_Analyses()->Analyses()) {
            TGClass_Kelvor_Analyse* type = a->AnalyseConfig();
            if (!type || !type->Models() || !type->Models()->FindModel(guid)) continue;
            auto* norm = AddItemOf<TGClass_KelvorO_ModelNorm>(a->GetModelNorms());
            norm->SetModelGUID(guid);
            norm->SetFromXMLValue(KelvorXmlAttr(child, QStringLiteral("value")));
          }
        }
      }
      result->RefreshFieldContentOnSVObject();
      // Comes after the ground model and foundation are filled, since their profile values become
      // sequences of the analysis object too.
      ReadDataSets(analysisObject, Tree, analysisType, groundMass, foundation);
      ReadDataPointContainers(analysisObject, Tree);
      if (groundObject) {
        groundObject->Location()->SetKelvorGeneralData(QStringLiteral("PARENTGUID"), result->GUID());
        // The list is emptied when the ground object has no class data of the expected type,
        // although its parent link is still set.
        result->SetGroundMassGUIDs(groundMass ? groundMass->GUID() : QString());
      }
      if (foundationObject) {
        foundationObject->Location()->SetKelvorGeneralData(QStringLiteral("PARENTGUID"), result->GUID());
        result->SetActionGUIDs(foundation ? foundation->GUID() : QString());
      }
    }

    // --- the saves: the generator ground model's coordinates go to all three
    const bool coordinates = generatorGroundMass && generatorGroundMass->HasCoordinates;
    // The analysis is saved last, after the objects whose GUIDs it holds.
    for (IKelvorResultObject* object : {groundObject, foundationObject, analysisObject}) {
      if (!object) continue;
      if (coordinates) object->Location()->KelvorSetCoords(generatorGroundMass->Q1GROOPTTable());
      object->Save();
    }
    if (transaction) store->Commit();
  } catch (...) {
    for (IKelvorResultObject* object : {analysisObject, groundObject, foundationObject}) {
      if (!object) continue;
      try {
        // Deleting comes before the rollback because it is the only clean-up here when no
        // transaction was begun. Each deletion has its own try, so one failure does not keep the
        // others from running.
        store->DeleteObject(object);
      } catch (const std::exception&) {
        // The transaction's rollback removes what the deletion left.
      }
    }
    if (transaction) store->Rollback();
    // Passes on the error that stopped the import, not one from the clean-up.
    throw;
  }
}
