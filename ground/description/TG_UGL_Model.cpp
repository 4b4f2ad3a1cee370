/*
 * Keeps a borehole's ground description at run time: its layers, sub-layers and samples, their
 * ground types and property values, and the texts generated from them. When a text is due, the
 * layer or sub-layer asks the borehole, which writes it as XML, picks the style sheet set of its
 * standard, transforms the XML and stores the result back. Configuration is found through the
 * parent chain when it is needed, from the part to the borehole and on to the standard, so a part
 * outside a borehole has no standard. A layer stores only its bottom and takes its top from the
 * layer before it; in a sample both count from the sample's top. Host and legend classifier are
 * registered globally, and have to be set before samples are prepared or the legend is classified.
 */
#include "ground/description/TG_UGL_Model.h"

#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Styles.h"
#include "legacy/Quarlo.LegacyQueries.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_Borehole = 1132;
constexpr quint16 QX_From = 1149;
constexpr quint16 QX_To = 1150;
constexpr quint16 QX_At = 1584;
constexpr quint16 QX_Samples = 1069;
constexpr quint16 QX_SubLayer = 2660;
constexpr quint16 QX_Layer = 2952;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_Layers = 3947;
constexpr quint16 QX_GroundType = 3949;
constexpr quint16 QX_GroundTypes = 3950;
constexpr quint16 QX_UGLBoreholeLog = 3957;
constexpr quint16 QX_SubLayers = 3958;
constexpr quint16 QX_LayerSampleDescriptions = 5633;
constexpr quint16 UGLChangeCode = 296;
constexpr quint16 QX_UGLProperties = 1342;
constexpr quint16 QX_UGLUnitSymbol = 2073;
constexpr quint16 QX_UGLCodeNotInDictionary = 1857;

const QString CRLF = QStringLiteral("\r\n");
// The object type's fields that give the units of depths and of sample lengths.
const QString UGLDepthField = QStringLiteral("DEPTHTO");
const QString UGLSampleLengthField = QStringLiteral("SMPLENGTH");

// A function-local static, so the map exists at first use whatever the order of static
// initialisation. The keys are plain pointers and only SetUGLObjectHost with a null host removes
// one, so whoever registers an object has to unregister it before the object is freed.
QHash<const TG_Quarlo*, IUGLObjectHost*>& Hosts() {
  static QHash<const TG_Quarlo*, IUGLObjectHost*> hosts;
  return hosts;
}
// Not owned here. While it is null, ClassifyAGSLegend reports problem 1 instead of classifying.
IUGLLegendClassifier* gClassifier = nullptr;

// Equality goes through CompareFloatNaN, as the range checks in the depth searches do, so that
// "equal" and "below" agree at a layer boundary.
bool SameDepth(double a, double b) { return CompareFloatNaN(a, b) == 0; }

void NoClipboard(TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

// Settings shared by the layer collections. It sets the minimum item count to 0, so a collection
// that needs another value, such as the ground types with two, must set it after this call.
void LayerCollection(TCollectionOptions& Options, TG_QuarloClass AItemClass) {
  Options.CollectionFrameOption = TCollectionFrameOptions::fromInt(9);
  Options.CollectionClass = AItemClass;
  Options.PropsMsg = UGLChangeCode;
  Options.HintRes = QX_DoubleClickToEdit;
  Options.MinItemCount = 0;
}

// The CR LF pair is replaced before the single CR, so a line break gives one blank. In the other
// order the CR would become a blank and the line feed would stay behind.
QString WithoutLF(QString AText) {
  AText.replace(CRLF, QStringLiteral(" "));
  AText.replace(u'\r', u' ');
  return AText;
}

// The standard of the layer data, the ground type or description above it.
TGClass_UGL_Conf_Standard* StandardOf(const TG_Quarlo* AQuarlo) {
  const TGClass_UGL_LayerData* data = ParentAs<TGClass_UGL_LayerData>(AQuarlo);
  return data ? data->UGL_Conf_Standard() : nullptr;
}

// The stale-text message of a user-written text whose data changed.
QString StaleTextMessage() {
  return ResStrFmt(QX_UGLStaleText, {ResStr(QX_UGLGenerateText)}) + CRLF + CRLF +
         ResStrFmt(QX_UGLKeepText, {ResStr(QX_UGLTextChecked)});
}

// Returns false so that a check can end with "return Fail(...)". It does not set InvalidClass from
// AClass; the callers do that themselves before they get here.
bool Fail(TTG_ValidInfo& ValidInfo, TG_Quarlo* AClass, const QString& AMessage) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = AMessage;
  (void)AClass;
  return false;
}

// The tree nodes of a layer's description: the ground-type collection of an interbedded
// or compared layer, else only its main ground type.
void AddDescriptionNodes(TG_Quarlo* ALayer, TGClass_UGL_Description* ADescription) {
  // When comparing, the whole collection is shown even for a description that is not interbedded,
  // as the compared side may hold more than the main ground type.
  if (ADescription->IsInterbedded() || ALayer->Compare_CompareInfo() || ADescription->Compare_CompareInfo())
    ALayer->TreeViewUI_AddChildClass(ADescription->UGL_GroundTypes());
  else if (TGClass_UGL_GroundType* main = ADescription->MainGroundType())
    ALayer->TreeViewUI_AddChildClass(main);
}

// A code on a description that is not interbedded is not looked at, so a leftover code does not
// make the layer invalid.
bool InterbeddingValid(const TGClass_UGL_Description* ADescription) {
  return !ADescription->IsInterbedded() || ADescription->HasValidInterbeddedCode();
}

}  // namespace

QString UGLFallbackFullTextMacro() {
  return UGLDefaultStyleMacro + QStringLiteral("\\§\\") + UGLDefaultStyleMacro + QStringLiteral("§");
}

// A null host removes the entry. Registering the same object again replaces its host, since the
// map holds one host per object.
void SetUGLObjectHost(TG_Quarlo* AClassData, IUGLObjectHost* AHost) {
  if (AHost) Hosts().insert(AClassData, AHost);
  else Hosts().remove(AClassData);
}

// Climbs from the part itself to the root and returns the nearest registered host, so a host set
// on an outer object serves the parts below it unless one of them has its own. Callers must handle
// null.
IUGLObjectHost* UGLObjectHost(const TG_Quarlo* AAnyPart) {
  for (const TG_Quarlo* q = AAnyPart; q; q = q->ParentQuarlo)
    if (IUGLObjectHost* host = Hosts().value(q, nullptr)) return host;
  return nullptr;
}

void SetUGLLegendClassifier(IUGLLegendClassifier* AClassifier) { gClassifier = AClassifier; }

// A number outside the known problem kinds, the OK value included, gives 0, which callers read as
// "no message". The range is tested before the cast, so the enum never gets a value it does not
// define.
quint16 UGLLayerQueryProblemMessage(int AProblem) {
  // The main message of the classification's problem kind (legacy/Quarlo.LegacyQueries).
  quint16 main = 0, hint = 0;
  if (AProblem > qlqce_OK && AProblem <= qlqce_params)
    GetLayerQueryProblemMsgNumbers(TSVQ_ClassError(AProblem), false, main, hint);
  return main;
}

// ================================================================================================
// ground types

void TGClass_UGL_GroundType::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FRuntimeClassNameDescription.clear();
  FIsOnLayerPreview = false;
}

// Passes false for ADelete, so loading adds empty values for properties that the configuration now
// links but keeps values it no longer links. Ground type 0 means that none has been chosen yet.
void TGClass_UGL_GroundType::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (GroundTypeID() != 0) PrepareNeededProperties(GroundTypeID(), false);
}

TGClass_UGL_Conf_GroundTypes* TGClass_UGL_GroundType::UGL_Conf_GroundTypes() const {
  TGClass_UGL_Conf_Standard* standard = StandardOf(this);
  return standard ? standard->UGL_Conf_GroundTypes() : nullptr;
}

// Returns null for an unknown number. Without a standard the collection handed to ItemsOf is null,
// so the loop depends on ItemsOf accepting that.
TGClass_UGL_Conf_GroundType* TGClass_UGL_GroundType::FindConfGroundType(quint16 AGroundTypeID) const {
  for (TGClass_UGL_Conf_GroundType* g : ItemsOf<TGClass_UGL_Conf_GroundType>(UGL_Conf_GroundTypes()))
    if (g->GroundTypeID() == AGroundTypeID) return g;
  return nullptr;
}

TGClass_UGL_Conf_GroundType* TGClass_UGL_GroundType::UGL_Conf_GroundType() const {
  return FindConfGroundType(GroundTypeID());
}

// Builds the text anew at each call, including a macro translation by the host, so it is not a
// cheap getter. While FIsOnLayerPreview is set the stored text is returned unchanged, so it has to
// be filled beforehand through CreateClassNameDescriptionRecord.
QString TGClass_UGL_GroundType::GetUserClassName() {
  if (!FIsOnLayerPreview) CreateClassNameDescriptionRecord(nullptr);
  return FRuntimeClassNameDescription;
}

bool TGClass_UGL_GroundType::CollectionCompareItemID(QString& ID) {
  ID = QString::number(GroundTypeID());
  return true;
}

// The name of a ground type is part of its layer's caption, so the refresh is passed on to the
// owner after the stored text is dropped.
void TGClass_UGL_GroundType::TreeViewUI_RefreshNodeName() {
  FRuntimeClassNameDescription.clear();
  if (TGClass_UGL_SubLayer* sub = OwningSubLayer()) sub->TreeViewUI_RefreshNodeName();
  else if (TGClass_UGL_Layer* layer = OwningLayer()) layer->TreeViewUI_RefreshNodeName();
}

// Tells whether a change to the new ground type would drop filled-in values. If the present type
// links properties 1, 2 and 3, the new one only 2, and values exist for 1 and 2, the result is
// true and ANames holds the name of property 1. An unknown new type has no links, so each filled
// property of the present type counts as lost. A property without a configuration entry still
// gives true but adds no name.
bool TGClass_UGL_GroundType::CheckLooseProperties(quint16 ANewGroundTypeID, QString& ANames) const {
  ANames.clear();
  bool result = false;
  const TGClass_UGL_Conf_GroundType* current = UGL_Conf_GroundType();
  if (!current) return false;
  QStringList newIDs;
  if (const TGClass_UGL_Conf_GroundType* next = FindConfGroundType(ANewGroundTypeID))
    next->UGL_Conf_PropertyLinks()->GetPropertyIDList(newIDs);
  for (const TGClass_UGL_Conf_PropertyLink* link : ItemsOf<TGClass_UGL_Conf_PropertyLink>(current->UGL_Conf_PropertyLinks())) {
    if (newIDs.contains(QString::number(link->PropertyID()))) continue;
    const TGClass_UGL_Property* value = UGL_Properties()->FindProperty(link->PropertyID());
    if (!value || value->PropValue().isEmpty()) continue;
    result = true;
    if (const TGClass_UGL_Conf_Property* p = link->UGL_Conf_Property()) ANames += p->Name() + CRLF;
  }
  return result;
}

// Brings the stored values in line with the links of a ground type: missing ones are added empty,
// existing ones keep their value. With ADelete, values the type does not link are removed first.
// If the links are 2 and 3 and values exist for 1 and 2, deleting leaves 2, and 3 is then added.
void TGClass_UGL_GroundType::PrepareNeededProperties(quint16 ANewGroundTypeID, bool ADelete) {
  const TGClass_UGL_Conf_GroundType* conf = FindConfGroundType(ANewGroundTypeID);
  QStringList ids;
  if (conf) conf->UGL_Conf_PropertyLinks()->GetPropertyIDList(ids);
  TGClass_UGL_Properties* values = UGL_Properties();
  if (ADelete)
    for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(values).ToList())
      if (!ids.contains(QString::number(p->PropertyGUID()))) values->FreeCollectionItem(p);
  // This test stands after the deletion, so an unknown ground type with ADelete set still loses
  // its values: its list of links is empty.
  if (!conf) return;
  for (const TGClass_UGL_Conf_PropertyLink* link : ItemsOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks()))
    if (!values->FindProperty(link->PropertyID()))
      AddItemOf<TGClass_UGL_Property>(values)->SetPropertyGUID(link->PropertyID());
}

// Stops at the first value that fails and leaves ValidInfo describing it. A filled value is
// checked against the property's dictionary, if it has one; the required flag matters only for an
// empty value. Properties without a configuration entry are passed over.
bool TGClass_UGL_GroundType::CheckProperties(TTG_ValidInfo& ValidInfo) {
  const TGClass_UGL_SubLayer* sub = OwningSubLayer();
  for (const TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(UGL_Properties())) {
    const TGClass_UGL_Conf_Property* conf = p->UGL_Conf_Property();
    if (!conf) continue;
    // One property may be required for a main layer and optional for a sub-layer, or the other way
    // round, so the owner decides which flag counts.
    const bool required = sub ? p->SubRequired() : p->MainRequired();
    if (!p->PropValue().isEmpty()) {
      if (conf->Dictionary().isEmpty()) continue;
      // Clear wipes what the previous property left, so it must come before the assignments below,
      // InvalidClass included.
      ValidInfo.Clear();
      ValidInfo.InvalidClass = this;
      ValidInfo.InLayerValidType = rt_sep3;
      ValidInfo.InFieldDictionary = conf->Dictionary();
      ValidInfo.InFieldMaxLen = 254;
      // Only the codes below the ground type's class node; a loaded dictionary without a
      // code tree has no such node and takes every code.
      ValidInfo.InFieldDictionaryRestriction->ClassNodes = UGLClassData();
      if (const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(conf->Dictionary()); d && !d->TREE_HasTree())
        ValidInfo.InFieldDictionaryRestriction->ClassNodes.clear();
      ValidInfo.InLayerSubLayer = sub != nullptr;
      // The depth range goes along with the check. A sub-layer passes its own top and bottom, not
      // those of the main layer around it.
      if (sub) {
        ValidInfo.InLayerTop = sub->Top();
        ValidInfo.InLayerBottom = sub->Bottom();
      } else if (const TGClass_UGL_Layer* layer = OwningLayer()) {
        ValidInfo.InLayerTop = layer->Top();
        ValidInfo.InLayerBottom = layer->Bottom();
      }
      if (!ValidateDictionary(TVQC_Multi, p->PropValue(), ValidInfo)) {
        ValidInfo.IsValid = false;
        return false;
      }
      continue;
    }
    if (required) {
      ValidInfo.InvalidClass = this;
      return Fail(ValidInfo, this, ResStrFmt(QX_UGLPropertyRequired, {conf->Name()}));
    }
  }
  return true;
}

// Builds the entry form of the ground type in code, one row per visible property in link order.
// Rows are 25 units apart, starting at 10. With ALabelWidth 150 a label starts at 10, the edit
// field reaches from 170 to 370, and the mask is 390 wide. Returns null if the ground type is not
// configured.
TQuarloPtr<TGClass_Mask> TGClass_UGL_GroundType::InputMaskNeeded(bool AForSubLayer, int ALabelWidth) const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  if (!conf) return nullptr;
  auto mask = TGClass_Mask::CreateRoot();
  mask->SetDescriptor(QStringLiteral("$_UGLRT"));
  mask->SetName(conf->Name());
  mask->CaptionLocalizeStrings()->SetString(gstr_english, conf->Name());
  auto* page = AddItemOf<TGClass_MaskPage>(mask->MaskPages());
  page->CaptionLocalizeStrings()->SetString(gstr_english, ResStr(QX_UGLProperties));
  TGClass_MaskItems* items = page->MaskItems();
  // Counts rows, not properties, because a header takes a row as well. Positions and the final
  // height both depend on it.
  quint16 row = 0;
  for (const TGClass_UGL_Conf_PropertyLink* link : ItemsOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks())) {
    const TGClass_UGL_Conf_Property* property = link->UGL_Conf_Property();
    // Hidden properties take no row. The test comes before the header search, so the header of a
    // hidden property does not appear either.
    if (!property || !(AForSubLayer ? link->SubVisible() : link->MainVisible())) continue;
    // A header belongs to the property whose number equals its GUID and is placed in the row above
    // it. The break keeps it to one header per property.
    for (const TGClass_UGL_Conf_MaskHeader* header : ItemsOf<TGClass_UGL_Conf_MaskHeader>(conf->MaskHeaders()))
      if (header->GUID() == link->PropertyID()) {
        auto* copy = QuarloCast<TGClass_MaskItem_Label>(items->AddClassCopyToCollection(header->MaskItem_Label()));
        copy->Position()->SetBounds(10, 25 * row + 10, ALabelWidth + 210, 20);
        copy->IsGroundDescriptionHeader = true;
        ++row;
        break;
      }
    auto* label = AddItemOf<TGClass_MaskItem_Label>(items);
    label->Position()->SetBounds(10, 25 * row + 10, ALabelWidth, 20);
    // The translations are copied first and the English text is set afterwards, so the property's
    // name wins over an English entry in the copied strings.
    label->LabelLocalizeStrings()->AssignClass(property->Name_LocalizeStrings());
    label->LabelLocalizeStrings()->SetString(gstr_english, property->Name());
    label->UGLPropertyGUID = link->PropertyID();
    auto* edit = AddItemOf<TGClass_MaskItem_Edit>(items);
    edit->Position()->SetBounds(ALabelWidth + 20, 25 * row + 10, 200, 20);
    // The field name is the property number as text, the same key by which the record functions
    // look up the field of a property.
    edit->SetFieldName(QString::number(link->PropertyID()));
    edit->SetEnabled(true);
    if (!property->Dictionary().isEmpty()) {
      edit->SetValidationType(VDictV);
      edit->EditValidDictionary()->SetDictionaryInputType(TVQC_Multi);
    } else {
      edit->SetValidationType(VNoV);
    }
    ++row;
  }
  mask->SetWidth(qint16(ALabelWidth + 240));
  // Three rows give 115: the last one starts at 60 and ends at 80, which leaves a margin below it.
  mask->SetHeight(qint16(25 * row + 40));
  return mask;
}

// A ground type that the standard does not know is reported before its property values are looked
// at.
bool TGClass_UGL_GroundType::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (!UGL_Conf_GroundType()) {
    ValidInfo.InvalidClass = this;
    return Fail(ValidInfo, this, ResStr(QX_UGLChooseGroundType));
  }
  return CheckProperties(ValidInfo);
}

void TGClass_UGL_GroundType::BuildGUIDS(bool AClear) {
  SetUGL_GroundTypeID(AClear ? QString() : NewGuidText());
  UGL_Properties()->BuildGUIDS(AClear);
}

// This also finds the main layer above a sub-layer. Code that has to tell the two owners apart
// must therefore ask OwningSubLayer first, as the methods of this class do.
TGClass_UGL_Layer* TGClass_UGL_GroundType::OwningLayer() const { return ParentAs<TGClass_UGL_Layer>(this); }
TGClass_UGL_SubLayer* TGClass_UGL_GroundType::OwningSubLayer() const { return ParentAs<TGClass_UGL_SubLayer>(this); }

// Only a paste onto the ground type itself goes on to refresh the caption and the description;
// with other insert options the base class does all the work.
void TGClass_UGL_GroundType::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
  if (InsertOption != tclpo_PasteClass) return;
  TreeViewUI_RefreshNodeName();
  CheckCalcDescription();
}

void TGClass_UGL_GroundType::CheckCalcDescription() {
  if (TGClass_UGL_SubLayer* sub = OwningSubLayer()) sub->CheckAutoCalcDescription();
  else if (TGClass_UGL_Layer* layer = OwningLayer()) layer->CheckAutoCalcDescription();
}

// Writes the values in the order of the configured links, not in the order in which they are
// stored. The value of the first link settles the grammatical form, which is then handed to the
// later values so that they agree with it. If the first link has no stored value, the form stays
// unknown for the rest and AGrammar is left as it was.
void TGClass_UGL_GroundType::UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC, TCWB_GrammatikType& AGrammar) const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  if (!conf) return;
  AWriter.writeStartElement(QStringLiteral("GROUNDTYPE"));
  AWriter.writeAttribute(QStringLiteral("ID"), QString::number(GroundTypeID()));
  AWriter.writeAttribute(QStringLiteral("Code"), conf->Code());
  AWriter.writeAttribute(QStringLiteral("Name"), conf->Name());
  TCWB_GrammatikType current = gcgrat_unknown;
  bool first = true;
  for (const TGClass_UGL_Conf_PropertyLink* link : ItemsOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks())) {
    const TGClass_UGL_Property* value = UGL_Properties()->FindProperty(link->PropertyID());
    if (!value) {
      first = false;
      continue;
    }
    const TCWB_GrammatikType found = value->UGLXML(AWriter, ATranslateTRC, current);
    if (first) {
      current = found;
      // A sub-layer without a form of its own agrees with its main layer.
      const TGClass_UGL_Layer* main = OwningLayer();
      if (current == gcgrat_unknown && OwningSubLayer() && main) current = main->LastFoundedGrammatik;
      AGrammar = current;
      first = false;
    }
  }
  AWriter.writeEndElement();
}

QString TGClass_UGL_GroundTypes::GetUserClassName() { return ResStr(QX_GroundTypes); }

void TGClass_UGL_GroundTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  LayerCollection(CollectionOptions, TGClass_UGL_GroundType::StaticClass());
  // Overrides the 0 set by LayerCollection and matches CheckGroundTypeCount, which fills an
  // interbedded description up to two ground types.
  CollectionOptions.MinItemCount = 2;
  CollectionOptions.OrderImportant = true;
}

void TGClass_UGL_GroundTypes::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ItemClassName = ResStr(QX_GroundType);
}

QList<TGClass_UGL_GroundType*> TGClass_UGL_GroundTypes::GroundTypes() const {
  return ItemsOf<TGClass_UGL_GroundType>(this).ToList();
}

// Two ground types named Sand and Clay give "Sand / Clay". The names are rebuilt through
// GetUserClassName, macro included.
QString TGClass_UGL_GroundTypes::GetClassNameDescriptions() const {
  QStringList names;
  for (TGClass_UGL_GroundType* g : GroundTypes()) names << g->GetUserClassName();
  return names.join(QStringLiteral(" / "));
}

void TGClass_UGL_GroundTypes::BuildGUIDS(bool AClear) {
  for (TGClass_UGL_GroundType* g : GroundTypes()) g->BuildGUIDS(AClear);
}

// ================================================================================================
// descriptions

void TGClass_UGL_Description::InitRuntime() {
  TG_Quarlo::InitRuntime();
  QLQ_ID.clear();
  QLQ_NAME.clear();
  QLQ_RESULT.clear();
}

// The main ground type is simply the first in the collection, so reordering the collection changes
// which one it is.
TGClass_UGL_GroundType* TGClass_UGL_Description::MainGroundType() const {
  const QList<TGClass_UGL_GroundType*> list = UGL_GroundTypes()->GroundTypes();
  return list.isEmpty() ? nullptr : list.first();
}

// Keeps the number of ground types in step with the interbedding flag: at least two when
// interbedded, otherwise exactly one. A description that takes part in a comparison is left alone,
// so that its ground types stay as they were.
void TGClass_UGL_Description::CheckGroundTypeCount() {
  if (Compare_CompareInfo()) return;
  TGClass_UGL_GroundTypes* types = UGL_GroundTypes();
  if (IsInterbedded()) {
    while (types->GroundTypes().size() < 2) AddItemOf<TGClass_UGL_GroundType>(types);
    return;
  }
  // Surplus ground types go from the end, so the first one, which is the main one, survives. Of
  // three, the third is freed and then the second.
  QList<TGClass_UGL_GroundType*> list = types->GroundTypes();
  if (list.isEmpty()) {
    AddItemOf<TGClass_UGL_GroundType>(types);
    return;
  }
  while (list.size() > 1) types->FreeCollectionItem(list.takeLast());
}

// An empty code, a standard without an interbedding dictionary and a dictionary that is not loaded
// all count as invalid. The error text of the check is dropped; callers show their own message.
bool TGClass_UGL_Description::HasValidInterbeddedCode() const {
  if (InterbeddedCode().isEmpty()) return false;
  const TGClass_UGL_LayerData* data = LayerData();
  const QString dictionary = data ? data->InterbeddedDictionaryName() : QString();
  TGClass_Dictionary* dic = dictionary.isEmpty() ? nullptr : LoadedDictionaryByDescriptor(dictionary);
  if (!dic) return false;
  QString error;
  return ValidateMultiCode(InterbeddedCode(), dic, error);
}

// Takes the part before the first dot: "12.3" gives "12". A result without a dot gives an empty
// string, not the whole text.
QString TGClass_UGL_Description::AGSLegendNumber() const {
  const qsizetype dot = QLQ_RESULT.indexOf(u'.');
  return dot < 0 ? QString() : QLQ_RESULT.left(dot);
}

// Puts the interbedding text and a blank before the ground type names, but only for an interbedded
// description. A plain one shows nothing but the name of its ground type.
QString TGClass_UGL_Description::LayerUserClassName() const {
  QString text;
  if (IsInterbedded()) {
    // The interbedding code as plain text of the interbedding dictionary (the code itself
    // without a loaded dictionary).
    const TGClass_UGL_LayerData* data = LayerData();
    const QString dictionary = data ? data->InterbeddedDictionaryName() : QString();
    text = dictionary.isEmpty() ? InterbeddedCode()
                                : TRANSLATE_Content(InterbeddedCode(), dictionary, 0, TWB_WhatText::Klartext,
                                                    TransOptAppendBlanks);
    text += u' ';
  }
  return text + UGL_GroundTypes()->GetClassNameDescriptions();
}

TGClass_UGL_LayerData* TGClass_UGL_Description::LayerData() const { return ParentAs<TGClass_UGL_LayerData>(this); }

// The element is written for plain descriptions too, so a style sheet finds the same nesting in
// both cases. AGrammar is passed from one ground type to the next, and the caller gets the form
// that was set last.
void TGClass_UGL_Description::UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC, TCWB_GrammatikType& AGrammar) const {
  AWriter.writeStartElement(QStringLiteral("INTERBEDDING"));
  AWriter.writeAttribute(QStringLiteral("Code"), InterbeddedCode());
  const TGClass_UGL_LayerData* data = LayerData();
  const QString dictionary = data ? data->InterbeddedDictionaryName() : QString();
  // The code as plain text of the interbedding dictionary, which is no layer description:
  // its codes are translated one by one with their delimiters, without the layer rules.
  QString value = InterbeddedCode();
  // Translates only when the dictionary is loaded; otherwise the attribute carries the code
  // itself.
  if (!dictionary.isEmpty() && LoadedDictionaryByDescriptor(dictionary))
    value = TRANSLATE_Content(InterbeddedCode(), dictionary, ATranslateTRC, TWB_WhatText::Klartext, 0);
  AWriter.writeAttribute(QStringLiteral("Value"), value);
  for (const TGClass_UGL_GroundType* g : UGL_GroundTypes()->GroundTypes()) g->UGLXML(AWriter, ATranslateTRC, AGrammar);
  AWriter.writeEndElement();
}

// ================================================================================================
// sub-layers

void TGClass_UGL_SubLayer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  MustCalcDescription = false;
}

void TGClass_UGL_SubLayer::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Repairs loaded data, so that code using the main ground type finds one also in a sub-layer
  // stored without any.
  UGL_Description()->CheckGroundTypeCount();
}

TGClass_UGL_Layer* TGClass_UGL_SubLayer::MainLayer() const { return ParentAs<TGClass_UGL_Layer>(this); }
TGClass_UGL_Borehole* TGClass_UGL_SubLayer::Borehole() const { return ParentAs<TGClass_UGL_Borehole>(this); }

// A sub-layer without a top of its own starts where its main layer starts. Outside a layer the
// result is 0.
double TGClass_UGL_SubLayer::TopCalculated() const {
  if (TopDefined()) return Top();
  const TGClass_UGL_Layer* layer = MainLayer();
  return layer ? layer->Top() : 0;
}

// A sub-layer given at a single depth counts as having a bottom of its own; only one without
// either takes the bottom of its main layer.
double TGClass_UGL_SubLayer::BottomCalculated() const {
  if (BottomDefined() || AtDefined()) return Bottom();
  const TGClass_UGL_Layer* layer = MainLayer();
  return layer ? layer->Bottom() : 0;
}

// One depth to stand for the whole sub-layer. From 2.0 to 3.0 gives the middle, 2.5. Without any
// bounds it is the top of the main layer, and with a single bound it is that bound.
double TGClass_UGL_SubLayer::RemarkDepth() const {
  if (TopDefined() && BottomDefined()) return TopCalculated() + (BottomCalculated() - TopCalculated()) / 2;
  if (!TopDefined() && !BottomDefined()) return TopCalculated();
  const double depth = TopDefined() ? Top() : Bottom();
  const TGClass_UGL_Layer* layer = MainLayer();
  // A bound on the bottom of the main layer is moved up by 0.001, so 3.0 becomes 2.999 and the
  // remark stays inside this layer instead of on the line to the next.
  return layer && SameDepth(depth, layer->Bottom()) ? depth - 0.001 : depth;
}

QString TGClass_UGL_SubLayer::DescriptionWithoutLF() const { return WithoutLF(Description()); }

// A sub-layer at a single depth shows just that; otherwise from and to appear as far as they are
// defined. The unit is added once, at the end, and not at all when there is no depth. Without a
// borehole the depth has two decimals and is shown in metres.
QString TGClass_UGL_SubLayer::DepthCaption() const {
  const TGClass_UGL_Borehole* b = Borehole();
  auto depth = [&](double v) { return b ? b->DepthValueToViewString(v, false) : FloatToStrFixed(v, 2); };
  QString caption;
  if (AtDefined()) {
    caption = ResStr(QX_At).toLower() + u' ' + depth(Top());
  } else {
    if (TopDefined()) caption = ResStr(QX_From) + u' ' + depth(Top());
    if (BottomDefined()) caption += (TopDefined() ? QStringLiteral(" ") : QString()) + ResStr(QX_To) + u' ' + depth(Bottom());
  }
  if (!caption.isEmpty()) caption += b ? b->UnitSystemSymbol(false, -1) : QStringLiteral("m");
  return caption;
}

QString TGClass_UGL_SubLayer::GetUserClassName() {
  QString caption = DepthCaption();
  if (ParentAs<TGClass_UGL_Layers>(this)) caption += u' ' + UGL_Description()->LayerUserClassName();
  return caption;
}

QString TGClass_UGL_SubLayer::LayerPreviewText() const { return DepthCaption() + u' ' + DescriptionWithoutLF(); }

bool TGClass_UGL_SubLayer::CollectionCompareItemID(QString& ID) {
  // In the locale's general number form: both sides of a comparison are written alike.
  ID = FloatToStrGeneral(AtDefined() ? Top() : Bottom());
  return true;
}

// The checks run from the depths to the text, and the first failure is the one reported.
// InvalidClass is set at the start because Fail does not set it.
bool TGClass_UGL_SubLayer::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  ValidInfo.InvalidClass = this;
  if (AtDefined() && !TopDefined()) return Fail(ValidInfo, this, ResStr(QX_UGLDepthRequired));
  if (TopDefined() && BottomDefined() && Bottom() <= Top()) return Fail(ValidInfo, this, ResStr(QX_UGLToNotAboveFrom));
  if (const TGClass_UGL_Layer* layer = MainLayer()) {
    // The limits themselves are allowed. In a layer from 2 to 4 a sub-layer may start at 2 and end
    // at 4, while 4.1 is outside.
    auto outside = [&](double v) {
      return CompareFloatNaN(v, layer->Top()) < 0 || CompareFloatNaN(v, layer->Bottom()) > 0;
    };
    if ((TopDefined() && outside(Top())) || (BottomDefined() && outside(Bottom())))
      return Fail(ValidInfo, this, ResStr(QX_UGLDepthOutsideLayer));
  }
  if (!InterbeddingValid(UGL_Description())) return Fail(ValidInfo, this, ResStr(QX_UGLInvalidInterbedding));
  // A user-written text is never replaced unasked, so a change of the data below it only marks it
  // as stale. The sub-layer stays invalid until the mark is cleared.
  if (UserDefinedDescription() && MustCalcDescription) return Fail(ValidInfo, this, StaleTextMessage());
  return true;
}

// The result counts as generated text, so both flags are reset afterwards. Calling this on a
// sub-layer with a text written by the user replaces that text; CheckAutoCalcDescription is the
// call that spares it.
void TGClass_UGL_SubLayer::GenerateDescription() {
  if (TGClass_UGL_Borehole* b = Borehole()) b->GenerateDescription(this);
  MustCalcDescription = false;
  SetUserDefinedDescription(false);
}

// To be called after a change of the data. It renews a generated text at once and only marks a
// user-written one, which ClassIsValid then reports.
void TGClass_UGL_SubLayer::CheckAutoCalcDescription() {
  if (UserDefinedDescription()) MustCalcDescription = true;
  else GenerateDescription();
}

void TGClass_UGL_SubLayer::BuildGUIDS(bool AClear) {
  SetUGL_SubLayerGUID(AClear ? QString() : NewGuidText());
  UGL_Description()->UGL_GroundTypes()->BuildGUIDS(AClear);
}

// "At" excludes "From" and "To", and the unit is written once for whichever depths are present.
// Without a borehole the element stays empty, since the borehole converts the depths.
void TGClass_UGL_SubLayer::UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC) const {
  AWriter.writeStartElement(QStringLiteral("SUBLAYER"));
  if (const TGClass_UGL_Borehole* b = Borehole()) {
    const QString unit = b->UnitSystemSymbol(false, ATranslateTRC);
    if (AtDefined()) {
      AWriter.writeAttribute(QStringLiteral("At"), b->DepthValueToXML(Top(), false));
      AWriter.writeAttribute(QStringLiteral("Unit"), unit);
    } else {
      if (TopDefined()) AWriter.writeAttribute(QStringLiteral("From"), b->DepthValueToXML(Top(), false));
      if (BottomDefined()) AWriter.writeAttribute(QStringLiteral("To"), b->DepthValueToXML(Bottom(), false));
      if (TopDefined() || BottomDefined()) AWriter.writeAttribute(QStringLiteral("Unit"), unit);
    }
    TCWB_GrammatikType grammar = gcgrat_unknown;
    UGL_Description()->UGLXML(AWriter, ATranslateTRC, grammar);
  }
  AWriter.writeEndElement();
}

QString TGClass_UGL_SubLayers::GetUserClassName() { return ResStr(QX_SubLayers); }

void TGClass_UGL_SubLayers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  LayerCollection(CollectionOptions, TGClass_UGL_SubLayer::StaticClass());
}

QList<TGClass_UGL_SubLayer*> TGClass_UGL_SubLayers::SubLayers() const { return ItemsOf<TGClass_UGL_SubLayer>(this).ToList(); }

// ================================================================================================
// main layers

void TGClass_UGL_Layer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  MustCalcDescription = false;
  WasAddedToReport = false;
  RuntimeEmptySampleLayer = false;
  LastFoundedGrammatik = gcgrat_unknown;
}

// Layers of a sample have no sub-layers, so any that were loaded with one are removed.
void TGClass_UGL_Layer::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UGL_Description()->CheckGroundTypeCount();
  if (IsSampleLayer())
    for (TGClass_UGL_SubLayer* s : SubLayers()) UGL_SubLayers()->FreeCollectionItem(s);
}

TGClass_UGL_Borehole* TGClass_UGL_Layer::Borehole() const { return ParentAs<TGClass_UGL_Borehole>(this); }
TGClass_UGL_Sample* TGClass_UGL_Layer::Sample() const { return ParentAs<TGClass_UGL_Sample>(this); }

// Finds the layer by its address in the parent's list. Null is returned for the first layer and
// also for a layer that does not stand in a layer collection, so null does not prove that it is
// the first.
TGClass_UGL_Layer* TGClass_UGL_Layer::GetPreviousLayer() const {
  const TGClass_UGL_Layers* layers = QuarloDynCast<TGClass_UGL_Layers>(ParentQuarlo);
  if (!layers) return nullptr;
  const QList<TGClass_UGL_Layer*> list = layers->Layers();
  const qsizetype i = list.indexOf(const_cast<TGClass_UGL_Layer*>(this));
  return i > 0 ? list[i - 1] : nullptr;
}

TGClass_UGL_Layer* TGClass_UGL_Layer::GetNextLayer() const {
  const TGClass_UGL_Layers* layers = QuarloDynCast<TGClass_UGL_Layers>(ParentQuarlo);
  if (!layers) return nullptr;
  const QList<TGClass_UGL_Layer*> list = layers->Layers();
  const qsizetype i = list.indexOf(const_cast<TGClass_UGL_Layer*>(this));
  return i >= 0 && i + 1 < list.size() ? list[i + 1] : nullptr;
}

// With bottoms at 1.0 and 2.5 the second layer starts at 1.0 and the first at 0. Nothing is
// stored, so moving a bottom also moves the top of the next layer. Each call searches the list for
// this layer, which adds up inside loops over many layers.
double TGClass_UGL_Layer::Top() const {
  const TGClass_UGL_Layer* previous = GetPreviousLayer();
  return previous ? previous->Bottom() : 0;
}

// Turns the offset inside a sample into a depth of the borehole: in a sample starting at 4.0 a
// layer with top 0.2 starts at 4.2. For a layer outside a sample it is the plain top.
double TGClass_UGL_Layer::TopSampleLayer() const {
  const TGClass_UGL_Sample* s = Sample();
  return s ? s->SampleTop + Top() : Top();
}

double TGClass_UGL_Layer::BottomSampleLayer() const {
  const TGClass_UGL_Sample* s = Sample();
  return s ? s->SampleTop + Bottom() : Bottom();
}

QString TGClass_UGL_Layer::BottomDisplayText() const {
  const TGClass_UGL_Borehole* b = Borehole();
  const bool sample = IsSampleLayer();
  if (!b) return FloatToStrFixed(Bottom(), 2) + QStringLiteral("m");
  return b->DepthValueToViewString(Bottom(), sample) + b->UnitSystemSymbol(sample, -1);
}

QString TGClass_UGL_Layer::TopDisplayText() const {
  const TGClass_UGL_Borehole* b = Borehole();
  const bool sample = IsSampleLayer();
  const double top = sample ? TopSampleLayer() : Top();
  if (!b) return FloatToStrFixed(top, 2) + QStringLiteral("m");
  return b->DepthValueToViewString(top, sample) + b->UnitSystemSymbol(sample, -1);
}

QString TGClass_UGL_Layer::DescriptionWithoutLF() const { return WithoutLF(Description()); }

QString TGClass_UGL_Layer::FullLayerDescription() const {
  QString text = DescriptionWithoutLF();
  for (const TGClass_UGL_SubLayer* s : SubLayers()) text += CRLF + s->DescriptionWithoutLF();
  return text;
}

QString TGClass_UGL_Layer::LayerPreviewText() const {
  QString text = ResStr(QX_To) + u' ' + BottomDisplayText() + u' ' + DescriptionWithoutLF();
  for (const TGClass_UGL_SubLayer* s : SubLayers()) text += CRLF + s->LayerPreviewText();
  return text;
}

QString TGClass_UGL_Layer::GetUserClassName() {
  QString caption = ResStr(QX_To) + u' ' + BottomDisplayText();
  if (QuarloDynCast<TGClass_UGL_Layers>(ParentQuarlo)) caption += u' ' + UGL_Description()->LayerUserClassName();
  return caption;
}

bool TGClass_UGL_Layer::CollectionCompareItemID(QString& ID) {
  ID = FloatToStrGeneral(Bottom());
  return true;
}

// A pasted layer may bring sub-layers along, which a sample layer must not have, so they are
// dropped as after loading.
void TGClass_UGL_Layer::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
  if (InsertOption == tclpo_PasteClass && IsSampleLayer())
    for (TGClass_UGL_SubLayer* s : SubLayers()) UGL_SubLayers()->FreeCollectionItem(s);
}

// Prepares a layer that the user has added to a sample. The first layer of a sample starts as a
// copy of the last layer of the sample before it, if there is one; later layers are not prefilled.
// Layers outside samples are left as they are.
void TGClass_UGL_Layer::AfterUserAddCollectionItem() {
  TG_Quarlo::AfterUserAddCollectionItem();
  TGClass_UGL_Sample* sample = Sample();
  if (!sample) return;
  const QList<TGClass_UGL_Layer*> own = sample->LayerData()->Layers();
  if (!own.isEmpty() && own.first() == this) {
    const TGClass_UGL_Samples* samples = QuarloDynCast<TGClass_UGL_Samples>(sample->ParentQuarlo);
    const QList<TGClass_UGL_Sample*> list = samples ? samples->Samples() : QList<TGClass_UGL_Sample*>();
    const qsizetype i = list.indexOf(sample);
    if (i > 0) {
      const QList<TGClass_UGL_Layer*> before = list[i - 1]->LayerData()->Layers();
      if (!before.isEmpty()) AssignClass(before.last());
    }
  }
  // Has to follow the copy, which brings the bottom of the other layer. The bottom is an offset,
  // so a sample from 4.0 to 4.8 gives 0.8 and the layer fills the whole sample.
  SetBottom(sample->SampleBottom - sample->SampleTop);
}

bool TGClass_UGL_Layer::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  ValidInfo.InvalidClass = this;
  // Tested before the order of the depths, because a first layer with bottom 0 would otherwise get
  // the less exact message that depths do not ascend.
  if (Bottom() == 0) return Fail(ValidInfo, this, ResStr(QX_UGLDepthZero));
  if (Bottom() <= Top()) return Fail(ValidInfo, this, ResStr(QX_UGLDepthNotAscending));
  // Both sides are offsets here: in a sample from 4.0 to 5.0 the bottom may be at most 1.0.
  if (const TGClass_UGL_Sample* s = Sample())
    if (CompareFloatNaN(Bottom(), s->SampleBottom - s->SampleTop) > 0)
      return Fail(ValidInfo, this, ResStr(QX_UGLDepthBeyondSample));
  if (!InterbeddingValid(UGL_Description())) return Fail(ValidInfo, this, ResStr(QX_UGLInvalidInterbedding));
  // The symbol is checked only if it is filled and its dictionary is available. A null dictionary,
  // for instance because the configuration switches unit symbols off, skips the check.
  if (!UnitSymbol().isEmpty())
    if (TGClass_Dictionary* dic = GetUnitSymbolDictionary()) {
      QChar fz = u' ';
      if (!dic->SEARCH_CODEExt(UnitSymbol(), fz, nullptr))
        return Fail(ValidInfo, this, ResStr(QX_UGLUnitSymbol) + QStringLiteral(": ") + CRLF + ResStr(QX_UGLCodeNotInDictionary));
    }
  if (UserDefinedDescription() && MustCalcDescription) return Fail(ValidInfo, this, StaleTextMessage());
  return true;
}

// Null has several causes: no layer data above, no configuration or database section, unit symbols
// switched off, no dictionary name in the standard, or a dictionary that is not loaded.
TGClass_Dictionary* TGClass_UGL_Layer::GetUnitSymbolDictionary() const {
  const TGClass_UGL_LayerData* data = ParentAs<TGClass_UGL_LayerData>(this);
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (!data || !config || !config->ConfigDatabase() || !config->ConfigDatabase()->GroundDescriptionUnitSymbol) return nullptr;
  const QString name = data->UnitSymbolDictionaryName();
  return name.isEmpty() ? nullptr : LoadedDictionaryByDescriptor(name);
}

// Works like the method of the same name in the sub-layer: it overwrites the text in any case and
// then treats it as generated.
void TGClass_UGL_Layer::GenerateDescription() {
  if (TGClass_UGL_Borehole* b = Borehole()) b->GenerateDescription(this);
  MustCalcDescription = false;
  SetUserDefinedDescription(false);
}

void TGClass_UGL_Layer::CheckAutoCalcDescription() {
  if (UserDefinedDescription()) MustCalcDescription = true;
  else GenerateDescription();
}

// The next layer begins at the bottom of this one, so a changed bottom can alter its text as well.
// The last layer has no follower and nothing happens.
void TGClass_UGL_Layer::CheckAutoCalcDescriptionNextLayer() {
  if (TGClass_UGL_Layer* next = GetNextLayer()) next->CheckAutoCalcDescription();
}

void TGClass_UGL_Layer::BuildGUIDS(bool AClear) {
  SetUGL_LayerGUID(AClear ? QString() : NewGuidText());
  UGL_Description()->UGL_GroundTypes()->BuildGUIDS(AClear);
  for (TGClass_UGL_SubLayer* s : SubLayers()) s->BuildGUIDS(AClear);
}

// For a sample layer both kinds of depth are written. In a sample that starts at 4.0 a layer from
// 0.2 to 0.5 gets 4.2 and 4.5 as "From" and "To", in the depth unit, and 0.2 and 0.5 as offsets,
// converted to the sample-length unit.
void TGClass_UGL_Layer::UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC) {
  AWriter.writeStartElement(QStringLiteral("MAINLAYER"));
  if (const TGClass_UGL_Borehole* b = Borehole()) {
    const QString unit = b->UnitSystemSymbol(false, ATranslateTRC);
    if (const TGClass_UGL_Sample* s = Sample()) {
      AWriter.writeAttribute(QStringLiteral("From"), b->DepthValueToXML(s->SampleTop + Top(), false));
      AWriter.writeAttribute(QStringLiteral("To"), b->DepthValueToXML(s->SampleTop + Bottom(), false));
      AWriter.writeAttribute(QStringLiteral("Unit"), unit);
      AWriter.writeAttribute(QStringLiteral("Offset_From"), b->DepthValueToXML(Top(), true));
      AWriter.writeAttribute(QStringLiteral("Offset_To"), b->DepthValueToXML(Bottom(), true));
      AWriter.writeAttribute(QStringLiteral("Offset_Unit"), b->UnitSystemSymbol(true, ATranslateTRC));
    } else {
      AWriter.writeAttribute(QStringLiteral("From"), b->DepthValueToXML(Top(), false));
      AWriter.writeAttribute(QStringLiteral("To"), b->DepthValueToXML(Bottom(), false));
      AWriter.writeAttribute(QStringLiteral("Unit"), unit);
    }
    TCWB_GrammatikType grammar = gcgrat_unknown;
    UGL_Description()->UGLXML(AWriter, ATranslateTRC, grammar);
    // Must be stored before the sub-layers are written: a sub-layer whose first property gives no
    // form of its own reads it from here. It stays set afterwards, so a sub-layer written alone
    // later uses the form from the last run of its main layer.
    LastFoundedGrammatik = grammar;
    for (const TGClass_UGL_SubLayer* s : SubLayers()) s->UGLXML(AWriter, ATranslateTRC);
  }
  AWriter.writeEndElement();
}

QString TGClass_UGL_Layers::GetUserClassName() { return ResStr(QX_Layers); }

void TGClass_UGL_Layers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  LayerCollection(CollectionOptions, TGClass_UGL_Layer::StaticClass());
}

void TGClass_UGL_Layers::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ItemClassName = ResStr(QX_Layer);
}

QList<TGClass_UGL_Layer*> TGClass_UGL_Layers::Layers() const { return ItemsOf<TGClass_UGL_Layer>(this).ToList(); }

// ================================================================================================
// layer data

QString TGClass_UGL_LayerData::GetUserClassName() {
  if (TGClass_UGL_Sample* s = QuarloDynCast<TGClass_UGL_Sample>(ParentQuarlo)) return s->GetUserClassName();
  return ResStr(QX_UGLBoreholeLog);
}

TGClass_UGL_Borehole* TGClass_UGL_LayerData::Borehole() const { return ParentAs<TGClass_UGL_Borehole>(this); }

// The standard belongs to the borehole, so the layer data of its samples use the same one as its
// own layers.
TGClass_UGL_Conf_Standard* TGClass_UGL_LayerData::UGL_Conf_Standard() const {
  const TGClass_UGL_Borehole* b = Borehole();
  return b ? b->UGL_Config_Standard() : nullptr;
}

QString TGClass_UGL_LayerData::InterbeddedDictionaryName() const {
  const TGClass_UGL_Conf_Standard* s = UGL_Conf_Standard();
  return s ? s->InterbeddedDictionary() : QString();
}

QString TGClass_UGL_LayerData::UnitSymbolDictionaryName() const {
  const TGClass_UGL_Conf_Standard* s = UGL_Conf_Standard();
  return s ? s->UnitSymbolDictionary() : QString();
}

// A depth on a boundary belongs to the layer above it. With layers from 0 to 1 and from 1 to 2.5,
// depth 1 finds the first and 1.2 the second. Below the last bottom the result is null.
TGClass_UGL_Layer* TGClass_UGL_LayerData::FindMainLayerByDepth(double ADepth) const {
  for (TGClass_UGL_Layer* layer : Layers()) {
    const double top = layer->Top();
    // Depth 0 lies under no top, so the strict comparison below would miss it. It is given to the
    // layer that starts at 0.
    if (ADepth == 0 && SameDepth(top, 0)) return layer;
    if (CompareFloatNaN(top, ADepth) < 0 && CompareFloatNaN(ADepth, layer->Bottom()) <= 0) return layer;
  }
  return nullptr;
}

// Takes the bottom of the last layer rather than the largest one, so it relies on the layers being
// in ascending order.
double TGClass_UGL_LayerData::GetMaxDepth() const {
  const QList<TGClass_UGL_Layer*> list = Layers();
  return list.isEmpty() ? 0 : list.last()->Bottom();
}

// Adds a row of top, bottom and name for each layer of that ground unit. Rows already in the list
// are kept, so the caller has to empty it if needed.
bool TGClass_UGL_LayerData::FindAllLayerByGroundUnitName(const QString& AName, QList<QStringList>& ADepthRows) const {
  bool found = false;
  for (const TGClass_UGL_Layer* layer : Layers())
    if (layer->GroundUnit() == AName) {
      ADepthRows.append({FloatToStrGeneralDot(layer->Top()), FloatToStrGeneralDot(layer->Bottom()), AName});
      found = true;
    }
  return found;
}

// Returns a message for the user, or an empty string. A missing classifier and a standard
// exception both count as problem 1. Empty does not always mean success, since a problem kind
// without a message number gives the same result.
QString TGClass_UGL_LayerData::ClassifyAGSLegend(const QString& ASystemFolder) {
  const QString file = ASystemFolder + QStringLiteral("AGSLEGEND.QLQ");
  if (!QFileInfo(file).isFile()) return ResStrFmt(QX_UGLFileMissing, {file});
  int problem = 0;
  try {
    problem = gClassifier ? gClassifier->Classify(*this, file) : 1;
  } catch (const std::exception&) {
    problem = 1;
  }
  if (problem == 0) return QString();
  const quint16 message = UGLLayerQueryProblemMessage(problem);
  return message ? ResStr(message) : QString();
}

// Replaces both the structure and the records of the table with one row per main layer and
// sub-layer. Without a borehole, a configuration or a layout it returns before touching the table,
// so the old content stays.
void TGClass_UGL_LayerData::CreateQuarloLayerTable(TGClass_Table& ATable, const QString& ASystemFolder,
                                                   bool AForAGSLegend) {
  const TGClass_UGL_Borehole* borehole = Borehole();
  const TGClass_UGL_Conf* conf = borehole ? borehole->UGL_Config() : nullptr;
  if (!conf) return;
  const TQuarloPtr<TGClass_TableStructure> layout = conf->CreateLayerTableStructure(true, nullptr);
  if (!layout) return;
  ATable.ClearRecords();
  ATable.TableStructureInstance()->AssignClass(layout.get());
  // Runs before the rows are made. Its message is not used, so a failed classification does not
  // keep the table from being filled.
  if (!AForAGSLegend) ClassifyAGSLegend(ASystemFolder);
  const TGClass_TableStructure* structure = ATable.TableStructureInstance();
  // The field marked with the role in the structure comes first; the usual field name is only
  // tried when no field has that role. The result may still be negative, which is why each use
  // below tests it.
  const auto index = [&](int AByType, const char* AName) {
    return AByType >= 0 ? AByType : ATable.FindFieldIndex(QLatin1String(AName));
  };
  const int from = index(structure->GetDepthFromFldNr(), "DEPTHFROM");
  const int to = index(structure->GetDepthToFldNr(), "DEPTHTO");
  const int layerID = index(structure->GetDepthLayerIDFld(), "LAYERID");
  const int layerCntr = index(structure->GetDepthLayerCntFld(), "LAYERCNTR");
  for (const TGClass_UGL_Borehole::TLayerRow& row : borehole->CreateLayerRows(Layers())) {
    TGClass_Record* record = ATable.AppendRecord();
    if (layerID >= 0) record->SetValue(layerID, QString::number(row.LayerID));
    if (layerCntr >= 0) record->SetValue(layerCntr, QString::number(row.LayerCntr));
    if (from >= 0 && !row.DepthFrom.isEmpty()) record->SetValue(from, row.DepthFrom);
    if (to >= 0 && !row.DepthTo.isEmpty()) record->SetValue(to, row.DepthTo);
    // Columns the table does not know are skipped without notice, so a layout with fewer property
    // fields still works.
    for (auto it = row.Columns.cbegin(); it != row.Columns.cend(); ++it) {
      const int field = ATable.FindFieldIndex(it.key());
      if (field >= 0) record->SetValue(field, it.value());
    }
    // Lets a user of the table get back to the description a row was made from. The description
    // belongs to its layer, so the tag is of use only while that layer exists.
    record->QuarloTag = row.Tag;
  }
}

void TGClass_UGL_SubLayer::TreeViewUI_CreateChildNodes() { AddDescriptionNodes(this, UGL_Description()); }

// The node for sub-layers is left out for sample layers, which have none.
void TGClass_UGL_Layer::TreeViewUI_CreateChildNodes() {
  AddDescriptionNodes(this, UGL_Description());
  if (!IsSampleLayer()) TreeViewUI_AddChildClass(UGL_SubLayers());
}

void TGClass_UGL_LayerData::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(UGL_Layers()); }

// The layers hang directly under the sample, without a node for the layer data in between.
void TGClass_UGL_Sample::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(LayerData()->UGL_Layers()); }

void TGClass_UGL_Borehole::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LayerData());
  TreeViewUI_AddChildClass(SampleData()->UGL_Samples());
}

// ================================================================================================
// samples

QString TGClass_UGL_Sample::GetUserClassName() {
  const TGClass_UGL_Borehole* b = ParentAs<TGClass_UGL_Borehole>(this);
  if (!b) return QString();
  // Shows the top as a depth and the extent as a length, each in its own unit. A sample from 4.0
  // to 4.8 shows 4.0 and 0.8, not its bottom.
  return SampleType + u'-' + SampleName + QStringLiteral(" (") + b->DepthValueToViewString(SampleTop, false) + u' ' +
         b->UnitSystemSymbol(false, -1) + QStringLiteral(" - ") +
         b->DepthValueToViewString(SampleBottom - SampleTop, true) + u' ' + b->UnitSystemSymbol(true, -1) + u')';
}

void TGClass_UGL_Sample::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

TVariant TGClass_UGL_Sample::GetSortValue() { return TVariant(SampleTop); }

QString TGClass_UGL_Sample::SampleDescriptionText() const {
  QStringList parts;
  for (const TGClass_UGL_Layer* layer : LayerData()->Layers()) parts << layer->DescriptionWithoutLF() + u'.';
  return parts.join(u' ');
}

QString TGClass_UGL_Samples::GetUserClassName() { return ResStr(QX_Samples); }

void TGClass_UGL_Samples::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

void TGClass_UGL_Samples::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  LayerCollection(CollectionOptions, TGClass_UGL_Sample::StaticClass());
}

QList<TGClass_UGL_Sample*> TGClass_UGL_Samples::Samples() const { return ItemsOf<TGClass_UGL_Sample>(this).ToList(); }

// Replaces the project and object part at the front of each sample's key and keeps its record
// part. Object number 12 is written as 0012, so that this part keeps its width for numbers up to
// four digits.
void TGClass_UGL_Samples::ChangeINVID(const QString& ANewProjectID, int ANewObjectID) {
  for (TGClass_UGL_Sample* s : Samples())
    s->SetINVID(ANewProjectID + IntToStrZeroPad(ANewObjectID, 4) + InvidRecordPart(s->INVID()));
}

// Looks for a layer by its absolute depth in the samples with this key, whatever its letter case.
// With AAtTopOnly the depth has to be the top of a layer. Otherwise the range includes the top but
// not the bottom, so a depth on a boundary finds the lower layer, unlike FindMainLayerByDepth,
// which gives the upper one.
TGClass_UGL_Layer* TGClass_UGL_SampleData::FindLayerByFromDepth(const QString& AINVID, double ADepth, bool AAtTopOnly) const {
  for (const TGClass_UGL_Sample* s : Samples()) {
    if (s->INVID().compare(AINVID, Qt::CaseInsensitive) != 0) continue;
    for (TGClass_UGL_Layer* layer : s->LayerData()->Layers()) {
      if (AAtTopOnly) {
        if (SameDepth(layer->TopSampleLayer(), ADepth)) return layer;
      } else if (CompareFloatNaN(layer->TopSampleLayer(), ADepth) <= 0 &&
                 CompareFloatNaN(ADepth, layer->BottomSampleLayer()) < 0) {
        return layer;
      }
    }
  }
  return nullptr;
}

void TGClass_UGL_SampleData::ResetWasAddedToReportFlag() {
  for (const TGClass_UGL_Sample* s : Samples())
    for (TGClass_UGL_Layer* layer : s->LayerData()->Layers()) layer->WasAddedToReport = false;
}

// ================================================================================================
// boreholes

void TGClass_UGL_Borehole::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Depths are shown in the unit system the user enters data in.
  FCurrentUnitSystem = CurrentUnitSystemName();
}

// Gives a borehole without a standard the first one of the configuration. It does not do so if a
// description type is already chosen in a configuration that has them, because the standard then
// follows from that type.
void TGClass_UGL_Borehole::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  const TGClass_UGL_Conf* conf = UGL_Config();
  if (!conf || StandardID() != 0) return;
  if (conf->HasDescriptionTypes() && !DescriptionTypeMacro().isEmpty()) return;
  const QList<TGClass_UGL_Conf_Standard*> standards = conf->Standards();
  if (!standards.isEmpty()) SetStandardID(standards.first()->StandardID());
}

// A descriptor set on the borehole itself comes before that of the table around it, so a borehole
// can have a configuration without standing in a table.
QString TGClass_UGL_Borehole::UGL_Config_Descriptor() const {
  if (!FSampleGD_Config_Descriptor.isEmpty()) return FSampleGD_Config_Descriptor;
  const TGClass_Table* table = ParentAs<TGClass_Table>(this);
  return table ? table->TableDescriptor() : QString();
}

TGClass_UGL_Conf* TGClass_UGL_Borehole::UGL_Config() const {
  const QString descriptor = UGL_Config_Descriptor();
  return descriptor.isEmpty() ? nullptr : UGLConfigs().FindUGL(descriptor);
}

TGClass_UGL_Conf_DescriptionType* TGClass_UGL_Borehole::UGL_Config_DescriptionType() const {
  const TGClass_UGL_Conf* conf = UGL_Config();
  return conf ? conf->FindDescriptionType(DescriptionTypeMacro()) : nullptr;
}

// There are two ways to the standard. If a number is set and no description type, the number
// decides, and an unknown number gives null rather than some other standard. In any other case the
// standard is the one the chosen description type belongs to, even if a number is stored as well.
TGClass_UGL_Conf_Standard* TGClass_UGL_Borehole::UGL_Config_Standard() const {
  const TGClass_UGL_Conf* conf = UGL_Config();
  if (!conf) return nullptr;
  if (StandardID() != 0 && DescriptionTypeMacro().isEmpty()) {
    for (TGClass_UGL_Conf_Standard* s : conf->Standards())
      if (s->StandardID() == StandardID()) return s;
    return nullptr;
  }
  const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType();
  return type ? ParentAs<TGClass_UGL_Conf_Standard>(type) : nullptr;
}

quint16 TGClass_UGL_Borehole::UGL_StandardID() const {
  const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  return s ? s->StandardID() : 0;
}

// Follows the same choice as UGL_Config_Standard, so the caption names what is really in force.
// The general word for a borehole is the fallback when nothing is found.
QString TGClass_UGL_Borehole::GetUserClassName() {
  if (StandardID() != 0 && DescriptionTypeMacro().isEmpty()) {
    if (const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard()) return s->Name();
  } else if (const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType()) {
    return type->DescriptionTypeFullName();
  }
  return ResStr(QX_Borehole);
}

void TGClass_UGL_Borehole::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) { NoClipboard(ClipboardInfo); }

bool TGClass_UGL_Borehole::CollectionCompareItemID(QString& ID) {
  ID = DescriptionTypeMacro();
  return true;
}

// The description type is set before the samples are prepared, because the standard may depend on
// it and the standard names the sample types to fetch.
void TGClass_UGL_Borehole::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  const TGClass_UGL_Conf* conf = UGL_Config();
  const TGClass_UGL_Boreholes* boreholes = QuarloDynCast<TGClass_UGL_Boreholes>(ParentQuarlo);
  if (conf && conf->HasDescriptionTypes() && boreholes)
    SetDescriptionTypeMacro(boreholes->GetFirstAvailableDescriptionType(UGL_Config_Descriptor()));
  UGL_PrepareSamples();
}

// The second half of duplicating: BeforeUserDuplicateCollectionItem has left the chosen type on
// the source, and it is taken from there. New ids follow, then new texts, as another description
// type can bring another style sheet. Texts written by the user are kept.
void TGClass_UGL_Borehole::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  if (const TGClass_UGL_Borehole* source = QuarloDynCast<TGClass_UGL_Borehole>(ASourceClass))
    SetDescriptionTypeMacro(source->FDuplicateDescriptionType);
  BuildGUIDS(false);
  GenerateDescriptionComplete(false);
}

bool TGClass_UGL_Borehole::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (UGL_Config_Standard()) return true;
  ValidInfo.InvalidClass = this;
  return Fail(ValidInfo, this, ResStr(QX_UGLNoValidStandard));
}

// Frees the layers of the borehole and of its samples, as their ground types belong to the old
// standard. The samples themselves remain.
void TGClass_UGL_Borehole::ClearAllDescriptionsAfterStandardChange() {
  for (TGClass_UGL_Layer* layer : Layers()) LayerData()->UGL_Layers()->FreeCollectionItem(layer);
  for (TGClass_UGL_Sample* s : Samples())
    for (TGClass_UGL_Layer* layer : s->LayerData()->Layers()) s->LayerData()->UGL_Layers()->FreeCollectionItem(layer);
}

// Covers the borehole's own layers. The collection's BuildGUIDS goes on to those in the samples.
void TGClass_UGL_Borehole::BuildGUIDS(bool AClear) {
  for (TGClass_UGL_Layer* layer : Layers()) layer->BuildGUIDS(AClear);
}

// --- depths

TGClass_FieldDef* TGClass_UGL_Borehole::FindDepthFieldDef(const QString& AFieldName) const {
  const TGClass_Table* table = ParentAs<TGClass_Table>(this);
  if (!table) return nullptr;
  if (IUGLObjectHost* host = UGLObjectHost(this)) return host->UGL_DepthFieldDef(table, AFieldName);
  const TGClass_TableStructure* structure = table->TableStructureInstance();
  return structure ? structure->FieldDefs()->FindFieldDef(AFieldName) : nullptr;
}

// A negative ATranslateTRC asks for the caption form, anything else for the language of that
// translation type. A sample length uses its own field if there is one and otherwise the unit of
// the depth. Without a depth field the unit is taken to be metres.
QString TGClass_UGL_Borehole::UnitSystemSymbol(bool ASample, int ATranslateTRC) const {
  const TGClass_FieldDef* depth = FindDepthFieldDef(UGLDepthField);
  if (!depth) return QStringLiteral("m");
  // Captions in the user-interface language, texts in the resource language of the style
  // sheet's translation type.
  const TBuildLocalizeStringType kind = ATranslateTRC < 0 ? BuildLocalizeUIString : BuildLocalizeLanguageString;
  const TResourceLanguage language =
      ATranslateTRC < 0 ? gstr_automatic : GetTranslationTypeResourceLanguage(ATranslateTRC);
  const TGClass_FieldDef* field = depth;
  if (ASample)
    if (const TGClass_FieldDef* length = FindDepthFieldDef(UGLSampleLengthField)) field = length;
  return field->GetFieldUnitSymbol(FieldUnitSystemUnit, FCurrentUnitSystem, kind, language);
}

// Changes a stored value into the unit being shown, for a depth in one step and for a sample
// offset in two. If depths are stored in metres and sample lengths in centimetres, 0.5 first
// becomes 50 and is then converted to the shown length unit. If a field definition is missing the
// value is returned unchanged.
double TGClass_UGL_Borehole::DepthValueToView(double AValue, bool ASample) const {
  const TGClass_FieldDef* depth = FindDepthFieldDef(UGLDepthField);
  if (!depth) return AValue;
  if (!ASample) return depth->UnitConvertFromBasic(AValue, FieldUnitSystemUnit, FCurrentUnitSystem);
  const TGClass_FieldDef* length = FindDepthFieldDef(UGLSampleLengthField);
  if (!length) return AValue;
  // The stored offset is in the depth field's unit: first into the sample-length field's
  // unit (unchanged when no factor is known), then into the shown unit.
  double value = AValue;
  if (TGClass_GUnitSystem* units = GlobalUnitSystem()) {
    double converted = value;
    if (units->Convert(depth->Field_Unit(), length->Field_Unit(), value, converted)) value = converted;
  }
  return length->UnitConvertFromBasic(value, FieldUnitSystemUnit, FCurrentUnitSystem);
}

// A depth and a sample length can have different numbers of decimals; two are used when the field
// is not known.
int TGClass_UGL_Borehole::DepthValueDisplayDecimals(bool ASample) const {
  const TGClass_FieldDef* field = FindDepthFieldDef(ASample ? UGLSampleLengthField : UGLDepthField);
  return field ? field->GetNumericDisplayDecimals(FieldUnitSystemUnit, FCurrentUnitSystem) : 2;
}

QString TGClass_UGL_Borehole::DepthValueToViewString(double AValue, bool ASample) const {
  return FloatToStrFixed(DepthValueToView(AValue, ASample), DepthValueDisplayDecimals(ASample));
}

// The same value and rounding as in the view string, but written with a dot, so the XML does not
// depend on the locale.
QString TGClass_UGL_Borehole::DepthValueToXML(double AValue, bool ASample) const {
  return FloatToStrFixedDot(DepthValueToView(AValue, ASample), DepthValueDisplayDecimals(ASample));
}

TQuarloPtr<TGClass_TableStructure> TGClass_UGL_Borehole::CreateLayerTableStructure() const {
  const TGClass_UGL_Conf* conf = UGL_Config();
  return conf ? conf->CreateLayerTableStructure(false, FindDepthFieldDef(UGLDepthField)) : nullptr;
}

// The way back from DepthValueToView. For a sample offset one conversion is enough, from the shown
// length unit straight to the stored depth unit. If no factor is known the number stays as it was
// entered.
double TGClass_UGL_Borehole::DepthValueFromView(double AValue, bool ASample) const {
  const TGClass_FieldDef* depth = FindDepthFieldDef(UGLDepthField);
  if (!depth) return AValue;
  if (!ASample) return depth->UnitConvertToBasic(AValue, FieldUnitSystemUnit, FCurrentUnitSystem);
  const TGClass_FieldDef* length = FindDepthFieldDef(UGLSampleLengthField);
  if (!length) return AValue;
  double value = AValue;
  if (TGClass_GUnitSystem* units = GlobalUnitSystem()) {
    double converted = value;
    if (units->Convert(length->GetUnitSymbol(FieldUnitSystemUnit, FCurrentUnitSystem), depth->Field_Unit(), value,
                       converted))
      value = converted;
  }
  return value;
}

// The symbol is asked for in a fixed language, so the comparison with "m" does not depend on the
// language of the user interface. Without a depth field the answer is true.
bool TGClass_UGL_Borehole::UIUnitSystemSI() const {
  const TGClass_FieldDef* depth = FindDepthFieldDef(UGLDepthField);
  if (!depth) return true;
  // Asked of the unit system the user enters data in, whichever one the depths are shown in.
  return depth->GetFieldUnitSymbol(FieldUnitSystemUnit, CurrentUnitSystemName(), BuildLocalizeLanguageString,
                                   gstr_german) == QStringLiteral("m");
}

// Rewrites the depth numbers themselves, not only the way they are shown. A second call would
// transform the converted numbers once more, so it has to be run once on a given set of data. When
// no conversion is needed the numbers stay, but the unit system is still switched.
void TGClass_UGL_Borehole::UNITS_UnitSystemConvert(const QString& AUnitSystem) {
  FCurrentUnitSystem = AUnitSystem;
  const TGClass_FieldDef* depth = FindDepthFieldDef(UGLDepthField);
  if (!depth) return;
  TFieldUnitTransform factor;
  if (!depth->NeedFromBasicUnitConvert(FieldUnitSystemUnit, FCurrentUnitSystem, factor)) return;
  // Main layers need only their bottom converted, as the top follows from the layer before.
  // Sub-layers store both bounds.
  const auto convertLayers = [&](const QList<TGClass_UGL_Layer*>& ALayers) {
    for (TGClass_UGL_Layer* layer : ALayers) {
      layer->SetBottom(factor.Transform(layer->Bottom()));
      for (TGClass_UGL_SubLayer* sub : layer->SubLayers()) {
        sub->SetTop(factor.Transform(sub->Top()));
        sub->SetBottom(factor.Transform(sub->Bottom()));
      }
    }
  };
  convertLayers(Layers());
  for (TGClass_UGL_Sample* sample : Samples()) {
    // Top and bottom of a sample change with its layers, since absolute depths are the sum of the
    // sample's top and the layer's offset.
    sample->SampleTop = factor.Transform(sample->SampleTop);
    sample->SampleBottom = factor.Transform(sample->SampleBottom);
    convertLayers(sample->LayerData()->Layers());
  }
}

// --- texts

TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Borehole::FindSpecialTranslationStyle(const QString& AName) const {
  const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  if (!s) return nullptr;
  const QString name = AName.toUpper();
  for (TGClass_UGL_Conf_TransStyleSheets* style :
       ItemsOf<TGClass_UGL_Conf_TransStyleSheets>(s->UGL_Conf_ExtendedTransStyleSheets()))
    if (style->MacroName() == name) return style;
  return nullptr;
}

// Picks the style sheet set in rising order of priority: the standard's own set, the one the user
// has chosen for this standard, and the one the description type refers to. A name that is not
// among the extended sets leads back to the standard's own.
TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Borehole::ChosenTranslationStyle() const {
  TGClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  if (!s) return nullptr;
  QString name;
  if (const TGClass_UGL_Conf* conf = UGL_Config()) {
    // The lines have the form number=name. The equals sign is part of the key, so standard 3 does
    // not match a line for 31, which begins with "31=".
    const QString key = QString::number(s->StandardID()) + u'=';
    for (const QString& line : conf->UserTranslationStyles)
      if (line.startsWith(key)) {
        name = line.mid(key.size());
        break;
      }
  }
  // A description type replaces the user's choice even if it refers to no style sheet; the
  // standard's own set is then used.
  if (!DescriptionTypeMacro().isEmpty())
    if (const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType())
      name = type->DescriptionTypeStylesheetRef();
  TGClass_UGL_Conf_TransStyleSheets* style = FindSpecialTranslationStyle(name);
  return style ? style : s->UGL_Conf_TransStyleSheets();
}

QByteArray TGClass_UGL_Borehole::LayerXML(TG_Quarlo* ALayer, quint8 ATranslateTRC) const {
  QByteArray bytes;
  QXmlStreamWriter writer(&bytes);
  writer.writeStartDocument();
  if (auto* layer = QuarloDynCast<TGClass_UGL_Layer>(ALayer)) layer->UGLXML(writer, ATranslateTRC);
  else if (auto* sub = QuarloDynCast<TGClass_UGL_SubLayer>(ALayer)) sub->UGLXML(writer, ATranslateTRC);
  writer.writeEndDocument();
  return bytes;
}

// Anything other than a layer or sub-layer gives an empty text. A failing transformation is thrown
// again with the standard and style sheet named in the message, so callers that loop over layers
// stop at the first one that fails.
QString TGClass_UGL_Borehole::XSLGenerateDescription(TG_Quarlo* ALayer, const TGClass_UGL_Conf_TransStyleSheet* AStyleSheet,
                                                     quint8 ATranslateTRC) const {
  if (!QuarloDynCast<TGClass_UGL_Layer>(ALayer) && !QuarloDynCast<TGClass_UGL_SubLayer>(ALayer)) return QString();
  try {
    return UGLTransform(AStyleSheet ? AStyleSheet->Content() : QString(), LayerXML(ALayer, ATranslateTRC));
  } catch (const std::exception& e) {
    const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard();
    const QString where = (s ? s->GetStyleSheetErrorDescription(AStyleSheet) : QString()) + ResStr(QX_SubLayer) + CRLF + CRLF;
    ReRaiseWithDetail(e, 1, ResStrFmtColon(QX_UGLStyleSheetError, {where}));
  }
}

// Does nothing without a standard or a style sheet set, and the old text then stays. The set holds
// one sheet for main layers and one for sub-layers, both with the same translation type.
void TGClass_UGL_Borehole::GenerateDescription(TG_Quarlo* ALayer) {
  auto* layer = QuarloDynCast<TGClass_UGL_Layer>(ALayer);
  auto* sub = QuarloDynCast<TGClass_UGL_SubLayer>(ALayer);
  if ((!layer && !sub) || !LayerData()->UGL_Conf_Standard()) return;
  const TGClass_UGL_Conf_TransStyleSheets* style = ChosenTranslationStyle();
  if (!style) return;
  const QString text = XSLGenerateDescription(ALayer, sub ? style->SubLayerXSL() : style->MainLayerXSL(), style->TranslateTRC());
  const TGClass_UGL_Conf* conf = UGL_Config();
  // The id of the configuration version is stored with the text, so it can be told later which one
  // the text was made with. It is empty if there is no configuration.
  const QString stream = conf ? conf->VersionHistory()->StreamGUID() : QString();
  if (sub) {
    sub->SetDescription(text);
    sub->SetUGL_SubLayerStreamGUID(stream);
  } else {
    layer->SetDescription(text);
    layer->SetUGL_LayerStreamGUID(stream);
  }
}

// Main layers come before their sub-layers, because a sub-layer's XML may take its grammatical
// form from the run of its main layer. AOverwrite also replaces texts written by the user, which
// are skipped otherwise.
void TGClass_UGL_Borehole::GenerateDescriptionComplete(bool AOverwrite) {
  auto layers = [&](const QList<TGClass_UGL_Layer*>& AList) {
    for (TGClass_UGL_Layer* layer : AList) {
      if (!layer->UserDefinedDescription() || AOverwrite) layer->GenerateDescription();
      for (TGClass_UGL_SubLayer* s : layer->SubLayers())
        if (!s->UserDefinedDescription() || AOverwrite) s->GenerateDescription();
    }
  };
  layers(Layers());
  for (const TGClass_UGL_Sample* s : Samples()) layers(s->LayerData()->Layers());
}

// Puts the text of each extended style sheet set into the field named after it. Sets without such
// a field are not transformed at all, which saves the work. The main layer sheet is the one used
// here.
void TGClass_UGL_Borehole::TranslateSpecialStyles(TGClass_UGL_Layer* ALayer, const TGClass_FieldDefs& AFieldDefs,
                                                  TGClass_Record& ARecord) const {
  const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  if (!s) return;
  for (const TGClass_UGL_Conf_TransStyleSheets* style :
       ItemsOf<TGClass_UGL_Conf_TransStyleSheets>(s->UGL_Conf_ExtendedTransStyleSheets()))
    if (const int field = AFieldDefs.FindFieldIndex(style->MacroName()); field >= 0)
      ARecord.SetValue(field, XSLGenerateDescription(ALayer, style->MainLayerXSL(), style->TranslateTRC()));
}

// Chooses the full-text macro for a translation type. A description type brings its own; if that
// is for another translation type, a macro of the standard for the wanted one replaces it, when
// there is one. For instance, a type for 2 asked for 5 uses the standard's macro for 5, or else
// its own. If nothing is found the built-in fallback is returned, so the result is not empty.
QString TGClass_UGL_Borehole::GetDefaultMacro(int ATranslateTRC) const {
  const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  auto standardMacro = [&]() -> QString {
    if (!s) return QString();
    for (const TGClass_UGL_Conf_DefaultMacro* m : ItemsOf<TGClass_UGL_Conf_DefaultMacro>(s->UGL_Conf_DefaultMacros())) {
      // Language 0 in the configuration means the language of the standard itself.
      const int language = m->TranslateLanguage() != 0 ? m->TranslateLanguage() : s->ClassLanguage();
      if (language == ATranslateTRC) return m->FullTextMacro();
    }
    return QString();
  };
  QString result;
  if (const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType()) {
    result = type->BoreholeFullTextMacro();
    if (type->TranslateTRC() != ATranslateTRC) {
      const QString other = standardMacro();
      if (!other.isEmpty()) result = other;
    }
  } else {
    result = standardMacro();
  }
  return result.isEmpty() ? UGLFallbackFullTextMacro() : result;
}

// --- samples, layer rows, search

void TGClass_UGL_Borehole::UGL_PrepareSamples() {
  IUGLObjectHost* host = UGLObjectHost(this);
  if (!host) return;
  QStringList types;
  if (const TGClass_UGL_Conf_Standard* s = UGL_Config_Standard())
    for (const QString& t : s->UGL_Conf_Samples()->SampleTypes().split(u',', Qt::SkipEmptyParts)) types << t.trimmed();
  const QList<IUGLObjectHost::TSampleRecord> records = host->SampleRecords(types);
  TGClass_UGL_Samples* samples = SampleData()->UGL_Samples();
  bool changed = false;
  for (TGClass_UGL_Sample* s : samples->Samples()) {
    const bool listed = std::any_of(records.begin(), records.end(), [&](const IUGLObjectHost::TSampleRecord& r) {
      return r.INVID.compare(s->INVID(), Qt::CaseInsensitive) == 0;
    });
    if (!listed) {
      samples->FreeCollectionItem(s);
      changed = true;
    }
  }
  for (const IUGLObjectHost::TSampleRecord& r : records) {
    TGClass_UGL_Sample* sample = nullptr;
    for (TGClass_UGL_Sample* s : samples->Samples())
      if (s->INVID() == r.INVID) sample = s;
    if (!sample) {
      sample = AddItemOf<TGClass_UGL_Sample>(samples);
      sample->SetINVID(r.INVID);
      changed = true;
    }
    // Type, name and depths are refreshed each time, since the host's record is their source. The
    // layers described in the sample are not touched.
    sample->SampleType = r.SampleType;
    sample->SampleName = r.SampleName;
    sample->SampleTop = r.Top;
    sample->SampleBottom = r.Bottom;
  }
  QList<TGClass_UGL_Sample*> sorted = samples->Samples();
  // The sort is stable, so samples with the same top keep the order they had in the collection.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TGClass_UGL_Sample* a, const TGClass_UGL_Sample* b) { return a->SampleTop < b->SampleTop; });
  for (int i = 0; i < sorted.size(); ++i) {
    // The collection holds the samples only: the i-th by top goes to place i.
    const int at = samples->IndexOf(sorted[i]);
    // The places before i are settled already, so the item can only come from further down and
    // moving it does not disturb them.
    if (at != i) samples->MoveItem(at, i);
  }
  // Only added or removed samples mark the table as changed. Refreshed values and a new order do
  // not, so merely loading an unchanged object leaves it unmarked.
  if (changed) host->MarkTableChanged(UGL_Config_Descriptor());
}

// Turns the layers of the samples into one continuous borehole log in ATarget. Samples from 1.0 to
// 2.0 and 1.5 to 3.0 with one layer each give a filler to 1.0, a layer to 2.0 and a layer to 3.0,
// which is shown from 2.0 on. It relies on the samples being sorted by top and adds to the layers
// that ATarget already holds.
void TGClass_UGL_Borehole::CreateSampleBorelogLayers(TGClass_UGL_Borehole& ATarget) const {
  TGClass_UGL_Layers* target = ATarget.LayerData()->UGL_Layers();
  double depth = 0;
  for (const TGClass_UGL_Sample* s : Samples())
    for (TGClass_UGL_Layer* layer : s->LayerData()->Layers()) {
      const double top = layer->TopSampleLayer(), bottom = layer->BottomSampleLayer();
      // A layer that ends within the part already covered would add nothing and break the
      // ascending order of the bottoms.
      if (CompareFloatNaN(bottom, depth) <= 0) continue;
      // A gap needs a layer of its own, because the next layer would otherwise reach up to the
      // last bottom. The flag marks it as having no description.
      if (CompareFloatNaN(depth, top) < 0) {
        auto* filler = AddItemOf<TGClass_UGL_Layer>(target);
        filler->SetBottom(top);
        filler->RuntimeEmptySampleLayer = true;
      }
      auto* copy = QuarloCast<TGClass_UGL_Layer>(target->AddClassCopyToCollection(layer));
      // The copy still has its offset within the sample; in the log the bottom counts from the
      // borehole's top.
      copy->SetBottom(bottom);
      depth = bottom;
    }
}

// Gives a row for each main layer, followed by the rows of its sub-layers. Rows that belong
// together share LayerID, which counts main layers from 0, while LayerCntr numbers the sub-layers
// from 1. A main layer leaves DepthFrom empty, as its top follows from the row before.
QList<TGClass_UGL_Borehole::TLayerRow> TGClass_UGL_Borehole::CreateLayerRows(
    const QList<TGClass_UGL_Layer*>& ALayers) const {
  QList<TLayerRow> rows;
  // Column names consist of the standard and the property, each with four digits: property 12 of
  // standard 3 becomes UGL_0003_0012.
  const QString prefix = QStringLiteral("UGL_") + IntToStrZeroPad(UGL_StandardID(), 4) + u'_';
  auto columns = [&](const TGClass_UGL_GroundType* g, TLayerRow& row) {
    if (!g) return;
    for (const TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(g->UGL_Properties()))
      if (!p->PropValue().isEmpty()) row.Columns.insert(prefix + IntToStrZeroPad(p->PropertyGUID(), 4), p->PropValue());
  };
  int i = 0;
  for (const TGClass_UGL_Layer* layer : ALayers) {
    TLayerRow main;
    main.LayerID = i;
    main.DepthTo = FloatToStrFixedDot(layer->Bottom(), 2);
    main.Tag = layer->UGL_Description();
    // An interbedded main layer gets no property columns. Its ground types may share properties,
    // and the row has just one column for each.
    if (!layer->UGL_Description()->IsInterbedded()) columns(layer->UGL_Description()->MainGroundType(), main);
    rows << main;
    int j = 0;
    for (const TGClass_UGL_SubLayer* sub : layer->SubLayers()) {
      TLayerRow row;
      row.LayerID = i;
      row.LayerCntr = ++j;
      if (sub->TopDefined()) row.DepthFrom = FloatToStrFixedDot(sub->Top(), 2);
      if (sub->BottomDefined()) row.DepthTo = FloatToStrFixedDot(sub->Bottom(), 2);
      row.Tag = sub->UGL_Description();
      columns(sub->UGL_Description()->MainGroundType(), row);
      rows << row;
    }
    ++i;
  }
  return rows;
}

// The values go in by position, so the numbers must match the field order of the layer table
// structure that CalulateLayerSelection evaluates the record with.
void TGClass_UGL_Borehole::FillOutLayerRecord(const TGClass_UGL_Layer& ALayer, TGClass_Record& ARecord) const {
  ARecord.SetValue(4, FloatToStrFixedDot(ALayer.Top(), 2));
  ARecord.SetValue(5, FloatToStrFixedDot(ALayer.Bottom(), 2));
  ARecord.SetValue(6, ALayer.Description());
  ARecord.SetValue(7, ALayer.GroundUnit());
  ARecord.SetValue(8, ALayer.UnitSymbol());
}

// Tests the main layer at a depth against a selection, using a temporary record. Since a boundary
// belongs to the layer above it, passing the bottom of a layer finds that layer. Without a layer
// or a structure the answer is false.
bool TGClass_UGL_Borehole::CalulateLayerSelection(double ABottomDepth, const QString& ASelection) const {
  const TGClass_UGL_Layer* layer = LayerData()->FindMainLayerByDepth(ABottomDepth);
  const TGClass_UGL_Conf* conf = layer ? UGL_Config() : nullptr;
  const TQuarloPtr<TGClass_TableStructure> structure = conf ? conf->CreateLayerTableStructure(false, nullptr) : nullptr;
  if (!structure) return false;
  const TQuarloPtr<TGClass_Record> record = TGClass_Record::CreateRoot();
  FillOutLayerRecord(*layer, *record);
  return RecordMatchesSelection(ASelection, record.get(), structure->FieldDefs());
}

// Works on the description or on the ground unit, with the field name in any letter case; other
// fields and an empty search text return 0. The result is the number of texts changed.
int TGClass_UGL_Borehole::SearchAndReplace(const QString& AFieldName, const QString& ASearch, const QString& AReplace) {
  const bool geol = AFieldName.compare(QStringLiteral("GEOLDESC"), Qt::CaseInsensitive) == 0;
  const bool unit = AFieldName.compare(QStringLiteral("GROUNDUNIT"), Qt::CaseInsensitive) == 0;
  if ((!geol && !unit) || ASearch.isEmpty()) return 0;
  int count = 0;
  // Replaces the first occurrence only, with letter case respected, so a text containing the word
  // twice is changed once and counted once. The setter is passed in because descriptions and
  // ground units are stored by different methods.
  auto replaceFirst = [&](const QString& AText, const std::function<void(const QString&)>& ASet) {
    const qsizetype at = AText.indexOf(ASearch, 0, Qt::CaseSensitive);
    if (at < 0) return;
    ++count;
    ASet(QString(AText).replace(at, ASearch.size(), AReplace));
  };
  for (TGClass_UGL_Layer* layer : Layers()) {
    if (geol) {
      replaceFirst(layer->Description(), [&](const QString& t) { layer->SetDescription(t); });
      for (TGClass_UGL_SubLayer* s : layer->SubLayers())
        replaceFirst(s->Description(), [&](const QString& t) { s->SetDescription(t); });
    } else {
      replaceFirst(layer->GroundUnit(), [&](const QString& t) { layer->SetGroundUnit(t); });
    }
  }
  if (geol)
    for (const TGClass_UGL_Sample* s : Samples())
      for (TGClass_UGL_Layer* layer : s->LayerData()->Layers())
        replaceFirst(layer->Description(), [&](const QString& t) { layer->SetDescription(t); });
  return count;
}

// ================================================================================================
// borehole collection and root

QString TGClass_UGL_Boreholes::GetUserClassName() { return ResStr(QX_LayerSampleDescriptions); }

void TGClass_UGL_Boreholes::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(16);
}

// Normally an object has one borehole description. If the configuration has description types
// there may be as many as there are types, which fits the rule that a type is used once.
void TGClass_UGL_Boreholes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(64);
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(13);
  CollectionOptions.CollectionClass = TGClass_UGL_Borehole::StaticClass();
  CollectionOptions.PropsMsg = UGLChangeCode;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.MaxItemCount = 1;
  const TGClass_Table* table = ParentAs<TGClass_Table>(this);
  if (const TGClass_UGL_Conf* conf = table ? UGLConfigs().FindUGL(table->TableDescriptor()) : nullptr)
    if (conf->HasDescriptionTypes()) CollectionOptions.MaxItemCount = quint16(conf->CountDescriptionTypes());
}

// The first half of duplicating: the user interface asks for a description type that is still
// free. The answer is kept on the source, where AfterUserDuplicateCollectionItem picks it up.
// Without a handler, a standard or a choice the result is false.
bool TGClass_UGL_Boreholes::BeforeUserDuplicateCollectionItem(TG_Quarlo* AItem) {
  const auto& handler = QuarloUIBridge().UIOnDuplicateUGL_Borhole();
  auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(AItem);
  if (!handler || !borehole) return false;
  const TGClass_UGL_Conf_Standard* standard = borehole->UGL_Config_Standard();
  if (!standard) return false;
  TStringList choices;
  const QList<TGClass_UGL_Borehole*> boreholes = Boreholes();
  for (const TGClass_UGL_Conf_DescriptionType* type : standard->DescriptionTypes()) {
    const bool used = std::any_of(boreholes.begin(), boreholes.end(), [&](const TGClass_UGL_Borehole* b) {
      return b->DescriptionTypeMacro().compare(type->DescriptionTypeDataSourceMacro(), Qt::CaseInsensitive) == 0;
    });
    if (!used) choices.Add(type->DescriptionTypeFullName() + QStringLiteral(" [") + type->DescriptionTypeDataSourceMacro() + u']');
  }
  QString chosen;
  if (!handler(borehole->GetUserClassName(), choices, chosen)) return false;
  borehole->FDuplicateDescriptionType = chosen;
  return true;
}

QList<TGClass_UGL_Borehole*> TGClass_UGL_Boreholes::Boreholes() const { return ItemsOf<TGClass_UGL_Borehole>(this).ToList(); }

TGClass_UGL_Borehole* TGClass_UGL_Boreholes::FindByDescriptionTypeMacro(const QString& AMacro) const {
  for (TGClass_UGL_Borehole* b : Boreholes())
    if (b->DescriptionTypeMacro() == AMacro) return b;
  return nullptr;
}

bool TGClass_UGL_Boreholes::HasLayerData() const {
  const QList<TGClass_UGL_Borehole*> list = Boreholes();
  return !list.isEmpty() && !list.first()->Layers().isEmpty();
}

// One borehole without a standard is enough; an empty collection is not invalid.
bool TGClass_UGL_Boreholes::InvalidConfigFile() const {
  for (const TGClass_UGL_Borehole* b : Boreholes())
    if (!b->UGL_Config_Standard()) return true;
  return false;
}

// Returns the first configured type that no borehole uses yet, without regard to letter case.
// Types A, B and C with A in use give B. The result is empty when all are taken or the
// configuration has none.
QString TGClass_UGL_Boreholes::GetFirstAvailableDescriptionType(const QString& AStandardDescriptor) const {
  const TGClass_UGL_Conf* conf = UGLConfigs().FindUGL(AStandardDescriptor);
  if (!conf || !conf->HasDescriptionTypes()) return QString();
  QStringList macros;
  conf->GetDescriptionTypeList(macros);
  const QList<TGClass_UGL_Borehole*> boreholes = Boreholes();
  for (const QString& macro : macros) {
    const bool used = std::any_of(boreholes.begin(), boreholes.end(), [&](const TGClass_UGL_Borehole* b) {
      return b->DescriptionTypeMacro().compare(macro, Qt::CaseInsensitive) == 0;
    });
    if (!used) return macro;
  }
  return QString();
}

void TGClass_UGL_Boreholes::GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) const {
  for (const TGClass_UGL_Borehole* b : Boreholes())
    if (const TGClass_UGL_Conf_DescriptionType* type = b->UGL_Config_DescriptionType())
      AList << type->DescriptionTypeFullName() + QStringLiteral(" [") + ADescriptor + u':' +
                   type->DescriptionTypeDataSourceMacro() + u']';
}

// Leaves in the list what ABorehole may still choose. Its own type is not removed, so the present
// choice stays selectable.
void TGClass_UGL_Boreholes::RemoveExistingDescriptionTypesFromList(QStringList& AList,
                                                                   const TGClass_UGL_Borehole* ABorehole) const {
  for (const TGClass_UGL_Borehole* b : Boreholes())
    if (b != ABorehole)
      if (const TGClass_UGL_Conf_DescriptionType* type = b->UGL_Config_DescriptionType())
        AList.removeAll(type->DescriptionTypeFullName());
}

void TGClass_UGL_Boreholes::ChangeSamplesINVID(const QString& ANewProjectID, int ANewObjectID) {
  for (TGClass_UGL_Borehole* b : Boreholes()) b->SampleData()->UGL_Samples()->ChangeINVID(ANewProjectID, ANewObjectID);
}

void TGClass_UGL_Boreholes::UGL_PrepareSamples() {
  for (TGClass_UGL_Borehole* b : Boreholes()) b->UGL_PrepareSamples();
}

void TGClass_UGL_Boreholes::GenerateDescriptionComplete(bool AOverwrite) {
  for (TGClass_UGL_Borehole* b : Boreholes()) b->GenerateDescriptionComplete(AOverwrite);
}

void TGClass_UGL_Boreholes::BaseEdit_SetUnitSystem(const QString& AUnitSystem) {
  for (TGClass_UGL_Borehole* b : Boreholes()) b->BaseEdit_SetUnitSystem(AUnitSystem);
}

void TGClass_UGL_Boreholes::UNITS_UnitSystemConvert(const QString& AUnitSystem) {
  for (TGClass_UGL_Borehole* b : Boreholes()) b->UNITS_UnitSystemConvert(AUnitSystem);
}

// Adds the sample layers to what the borehole's own BuildGUIDS covers. Samples keep their key,
// which comes from the host's records.
void TGClass_UGL_Boreholes::BuildGUIDS(bool AClear) {
  for (TGClass_UGL_Borehole* b : Boreholes()) {
    b->BuildGUIDS(AClear);
    for (const TGClass_UGL_Sample* s : b->Samples())
      for (TGClass_UGL_Layer* layer : s->LayerData()->Layers()) layer->BuildGUIDS(AClear);
  }
}

// Needs the host to be registered before loading, as UGL_PrepareSamples returns at once without
// one. It runs last, when the stored boreholes and samples are there to be matched with the
// records.
void TGClass_UGL_ObjectGroundDescription::GObjectClassData_AfterLoad() {
  TG_Quarlo::GObjectClassData_AfterLoad();
  UGL_Boreholes()->UGL_PrepareSamples();
}

// The collection format is tried first and a standard exception leads to the single-borehole
// format. The second attempt reads the bytes of the stream as a whole, so it does not depend on
// how far the first one got. If it fails too, its exception reaches the caller.
void TGClass_UGL_ObjectGroundDescription::LoadFromClassXMLStream(TQuarloStream& S) {
  try {
    TG_Quarlo::LoadFromClassXMLStream(S);
  } catch (const std::exception&) {
    // A stream of a single borehole becomes a collection of one.
    auto single = TGClass_UGL_Borehole::CreateRoot();
    LoadFromClassXMLBytes(*single, S.Bytes());
    UGL_Boreholes()->AddClassCopyToCollection(single.get());
  }
}

void TGClass_UGL_ObjectGroundDescription::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  UGL_Boreholes()->GetClipboardInfo(ClipboardClass, ClipboardInfo);
}

void TGClass_UGL_ObjectGroundDescription::GUID_GenerateNew() { UGL_Boreholes()->BuildGUIDS(false); }
