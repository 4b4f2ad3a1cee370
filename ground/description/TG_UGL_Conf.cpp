/*
 * Turns the standards of a ground-description file into what the rest of the program works with: a
 * layer table structure with its fields, lists of dictionaries, styles and description types, and
 * help and display texts. The root collects its results by walking its standards in stored order
 * and letting each one append to the same list or field definitions. Questions about fields are
 * answered by building a temporary layer table from a system structure and reading it. Loading and
 * saving are tied together by one run-time flag, which tells the header query whether the stream
 * being read has a header.
 */
#include "ground/description/TG_UGL_Conf.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "tables/TG_SystemStructures.h"

namespace {

constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_CodingStandard = 3946;
constexpr quint16 QX_Standards = 3953;
constexpr quint16 QX_GroundDescriptionStandards = 3954;

const QString LayerSystemStructure = QStringLiteral("LOCDEPTN");
// Shared by the property fields, the style fields and the three description fields, so a change
// here alters the width of all of them.
constexpr qint64 UGLTextFieldLength = 254;
// Table options of the layer table: bit 8 (the layer has components) and bit 10 (class data).
constexpr quint32 LayerTableOptions = 1280;
constexpr quint16 LayerTableType = 2;
// Used for the layer table when the file holds no standard; it equals the default of the
// ClassLanguage property and has to stay in step with it.
constexpr qint32 DefaultClassLanguage = 9;
// Field option of a dictionary-coded property field.
constexpr quint32 DictionaryFieldOption = 4;

// Loading tests streams against this identification and GetStmIdf hands out the same one, so both
// sides agree on the header.
TSTMIdf UGLStmIdf() { return SharedStmIdf(u"QUARLO-UGLCONFIG"); }

// A style named Short with the macro $S$ becomes "Short [$S$]".
QString Bracketed(const QString& AName, const QString& AMacro) {
  return AName + QStringLiteral(" [") + AMacro + QStringLiteral("]");
}

// A standard without the collection yields an empty list, so the callers loop without a null
// check.
QList<TGClass_UGL_Conf_TransStyleSheets*> ExtendedStyles(const TGClass_UGL_Conf_Standard& AStandard) {
  const TGClass_UGL_Conf_ExtendedTransStyleSheets* styles = AStandard.UGL_Conf_ExtendedTransStyleSheets();
  return styles ? ItemsOf<TGClass_UGL_Conf_TransStyleSheets>(styles).ToList()
                : QList<TGClass_UGL_Conf_TransStyleSheets*>();
}

}  // namespace

// --- the standard -----------------------------------------------------------------------

void TGClass_UGL_Conf_Standard::InitHelp() {
  // The children are optional, and only those present get their number; a child created afterwards
  // has none until this runs again.
  SetHelpClassID(5358);
  if (UGL_Conf_Properties()) UGL_Conf_Properties()->SetHelpClassID(5360);
  if (UGL_Conf_GroundTypes()) UGL_Conf_GroundTypes()->SetHelpClassID(5364);
  if (TGClass_UGL_Conf_TransStyleSheets* own = UGL_Conf_TransStyleSheets()) {
    own->SetHelpClassID(5372);
    if (own->MainLayerXSL()) own->MainLayerXSL()->SetHelpClassID(5374);
    if (own->SubLayerXSL()) own->SubLayerXSL()->SetHelpClassID(5376);
  }
  if (UGL_Conf_Samples()) UGL_Conf_Samples()->SetHelpClassID(5616);
}

QString TGClass_UGL_Conf_Standard::GetUserClassName() {
  return QStringLiteral("[") + QString::number(StandardID()) + QStringLiteral("]  ") + Name();
}

void TGClass_UGL_Conf_Standard::GetJSONExportPropertyNames(QStringList& AList) {
  // The names repeat those declared in QUARLO_PROPERTIES, so a property added there is not listed
  // until it is added here as well.
  AList << QStringLiteral("StandardID") << QStringLiteral("Name") << QStringLiteral("UGL_Conf_Properties")
        << QStringLiteral("UGL_Conf_GroundTypes") << QStringLiteral("UGL_Conf_TransStyleSheets")
        << QStringLiteral("UGL_Conf_Samples") << QStringLiteral("UGL_Conf_ExtendedTransStyleSheets")
        << QStringLiteral("InterbeddedDictionary") << QStringLiteral("UnitSymbolDictionary")
        << QStringLiteral("UGL_Conf_DescriptionTypes") << QStringLiteral("ClassLanguage");
}

QString TGClass_UGL_Conf_Standard::PropertyFieldName(quint16 APropertyID) const {
  // Standard 12 and property 7 give UGL_0012_0007. Four digits is a minimum width: standard 12345
  // keeps all five and gives UGL_12345_0007.
  return QStringLiteral("UGL_%1_%2").arg(StandardID(), 4, 10, QLatin1Char('0')).arg(APropertyID, 4, 10, QLatin1Char('0'));
}

void TGClass_UGL_Conf_Standard::AddPropertiesToFieldDefs(TGClass_FieldDefs& AFieldDefs) const {
  const TGClass_UGL_Conf_Properties* properties = UGL_Conf_Properties();
  if (!properties) return;
  for (const TGClass_UGL_Conf_Property* p : ItemsOf<TGClass_UGL_Conf_Property>(properties)) {
    // The field name rests on the two numbers alone, so renaming a standard or property changes
    // only the long name, while renumbering one gives its field a different name.
    AddUGLPropertyField(AFieldDefs, PropertyFieldName(p->PropertyID()), Name() + QStringLiteral(" - ") + p->Name(),
                        p->Dictionary());
  }
}

void TGClass_UGL_Conf_Standard::AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const {
  for (const TGClass_UGL_Conf_TransStyleSheets* style : ExtendedStyles(*this)) {
    // The first style with a macro gets the field and later ones are passed over. As the root
    // hands the same definitions to each standard, this also holds between standards, and for a
    // macro that equals an existing table field.
    if (AFieldDefs.FindFieldIndex(style->MacroName()) >= 0) continue;
    TGClass_FieldDef* f = AFieldDefs.AddTextFieldDef(style->MacroName(), UGLTextFieldLength, style->Name());
    f->SetField_Grp(QStringLiteral("%UGLStyleSheet"));
  }
}

void TGClass_UGL_Conf_Standard::AddSpecialTranslationStyleFieldNames(QStringList& AList) const {
  // Nothing is filtered here: two styles that share a macro give two lines, although they share
  // one field.
  for (const TGClass_UGL_Conf_TransStyleSheets* style : ExtendedStyles(*this))
    AList << QStringLiteral("-}   ") + Bracketed(style->Name(), style->MacroName());
}

void TGClass_UGL_Conf_Standard::GetTranslationStyleNames(QStringList& AList) const {
  // The default entry comes first and does not depend on the standard having a style sheet pair of
  // its own.
  AList << Bracketed(ResStr(QX_UGLDefaultStyle), UGLDefaultStyleMacro);
  for (const TGClass_UGL_Conf_TransStyleSheets* style : ExtendedStyles(*this))
    AList << Bracketed(style->Name(), style->MacroName());
}

QString TGClass_UGL_Conf_Standard::GetStyleSheetErrorDescription(
    const TGClass_UGL_Conf_TransStyleSheet* ATransStyleSheet) const {
  QString text = QStringLiteral("\r\n\r\n") + ResStr(QX_CodingStandard) + QStringLiteral(": ") + Name() +
                 QStringLiteral("\r\n");
  // A null sheet, or one whose parent is not a style sheet pair, leaves this null; the text then
  // names only the coding standard.
  const auto* pair =
      ATransStyleSheet ? dynamic_cast<const TGClass_UGL_Conf_TransStyleSheets*>(ATransStyleSheet->ParentQuarlo) : nullptr;
  if (pair)
    text += QStringLiteral("Stylesheet: ") + pair->Name() + QStringLiteral(" (") + pair->MacroName() +
            QStringLiteral(")\r\n");
  return text;
}

QList<TGClass_UGL_Conf_DescriptionType*> TGClass_UGL_Conf_Standard::DescriptionTypes() const {
  const TGClass_UGL_Conf_DescriptionTypes* types = UGL_Conf_DescriptionTypes();
  return types ? ItemsOf<TGClass_UGL_Conf_DescriptionType>(types).ToList()
               : QList<TGClass_UGL_Conf_DescriptionType*>();
}

// --- the standards ----------------------------------------------------------------------

QString TGClass_UGL_Conf_Standards::GetUserClassName() { return ResStr(QX_Standards); }

void TGClass_UGL_Conf_Standards::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base goes first so that the three values set below stand, whatever it puts into the
  // options.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_UGL_Conf_Standards::AddItemNames(TStringList& AList) const {
  AList.Clear();
  // The objects are the collection's own standards, not copies, so the entries must not be used
  // once those standards are freed.
  for (TGClass_UGL_Conf_Standard* s : Standards()) AList.AddObject(s->Name(), s);
}

QList<TGClass_UGL_Conf_Standard*> TGClass_UGL_Conf_Standards::Standards() const {
  return ItemsOf<TGClass_UGL_Conf_Standard>(this).ToList();
}

// --- the file ---------------------------------------------------------------------------

void TGClass_UGL_Conf::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Starts with the header expected; only loading an older file sets the flag. ConfDescriptor is
  // not touched here.
  WithOutStreamVersion = false;
  UserTranslationStyles.clear();
}

void TGClass_UGL_Conf::FreeRuntime() {
  // Own data goes before the base is torn down, the reverse of InitRuntime.
  UserTranslationStyles.clear();
  TG_Quarlo::FreeRuntime();
}

void TGClass_UGL_Conf::InitHelp() {
  SetHelpClassID(5354);
  if (UGL_Conf_Standards()) UGL_Conf_Standards()->SetHelpClassID(5356);
}

QString TGClass_UGL_Conf::GetUserClassName() { return ResStr(QX_GroundDescriptionStandards); }

TSTMIdf TGClass_UGL_Conf::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  // The flag is read before it is cleared, so just one query gets the empty identification; the
  // next one gets the full one again.
  const bool without = WithOutStreamVersion;
  WithOutStreamVersion = false;
  return without ? TSTMIdf() : UGLStmIdf();
}

void TGClass_UGL_Conf::LoadQuarloClassFromStream(TQuarloStream& S) {
  const TSTMIdf idf = UGLStmIdf();
  // Whatever happens below, the text mode is 3 when the load ends, and the next save
  // writes the header.
  const TStreamStringModeScope mode(3);
  // GetStmIdf clears the flag only if it is called. The destructor also covers a load that ends or
  // throws before that; a flag left set would make the next save ask for its identification and
  // receive the empty one.
  struct TClearFlag {
    bool& Flag;
    ~TClearFlag() { Flag = false; }
  } clear{WithOutStreamVersion};
  if (S.HasCorrectHeader(idf)) {
    // Set before the base loads, so that a query made during the load gets the full
    // identification.
    WithOutStreamVersion = false;
    S.CheckStream(idf);
  } else {
    // An older file without header: 8-bit texts, and no header to skip.
    WithOutStreamVersion = true;
    // Has to happen before the base reads the first text; the scope object above puts the mode
    // back on every way out.
    SetStreamStringMode(0);
  }
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

QList<TG_Quarlo*> TGClass_UGL_Conf::TreeChildren() const {
  QList<TG_Quarlo*> children;
  if (UGL_Conf_Standards()) children << UGL_Conf_Standards();
  return children;
}

void TGClass_UGL_Conf::TreeViewUI_CreateChildNodes() {
  // The nodes follow TreeChildren, so a further child for the tree is added there and not here.
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

bool TGClass_UGL_Conf::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  const auto* type = dynamic_cast<const TGClass_UGL_Conf_DescriptionType*>(AClass);
  if (!type) return true;
  // Names are compared only within the parent standard: two standards may each have a type called
  // Clay. This test comes first, so a type that breaks both rules reports the name. A type without
  // a parent standard skips it.
  if (const auto* standard = ParentAs<TGClass_UGL_Conf_Standard>(type))
    for (const TGClass_UGL_Conf_DescriptionType* other : standard->DescriptionTypes())
      if (other != type && SameText(other->DescriptionTypeName(), type->DescriptionTypeName())) {
        ValidInfo.ErrorMessage = ResStr(QX_UGLDescriptionTypeNameNotUnique);
        return false;
      }
  // Macros are compared across all standards, the type's own included, because FindDescriptionType
  // looks them up without knowing the standard. The type itself is left out by comparing pointers.
  for (const TGClass_UGL_Conf_Standard* standard : Standards())
    for (const TGClass_UGL_Conf_DescriptionType* other : standard->DescriptionTypes())
      if (other != type && SameText(other->DescriptionTypeDataSourceMacro(), type->DescriptionTypeDataSourceMacro())) {
        ValidInfo.ErrorMessage = ResStr(QX_UGLDescriptionTypeMacroNotUnique);
        return false;
      }
  return true;
}

void TGClass_UGL_Conf::DoCommit() {
  TGClass_VersionHistory* history = VersionHistory();
  // Without a history, or without its item list, nothing is recorded and no error is raised.
  if (history && history->HistoryItems()) AddItemOf<TGClass_HistoryItem>(history->HistoryItems());
}

QList<TGClass_UGL_Conf_Standard*> TGClass_UGL_Conf::Standards() const {
  // A file without the standards child acts like one with no standards, which lets the loops below
  // go without a check.
  return UGL_Conf_Standards() ? UGL_Conf_Standards()->Standards() : QList<TGClass_UGL_Conf_Standard*>();
}

TQuarloPtr<TGClass_TableStructure> TGClass_UGL_Conf::CreateLayerBaseStructure(
    const TGClass_UGL_Conf_Standard* AStandard, const TGClass_SystemStructures& ASystemStructures) const {
  TGClass_TableStructure* layers = ASystemStructures.GetSystemStructure(LayerSystemStructure);
  if (!layers) return {};
  TQuarloPtr<TGClass_TableStructure> structure = TGClass_TableStructure::CreateRoot();
  // Must precede the setters below, since it would overwrite what they set. They then change the
  // new structure and not the system structure it was filled from.
  structure->AssignClass(layers);
  TGClass_TableDescription* description = structure->Description();
  description->SetTab_Desc(ConfDescriptor);
  if (description->DisplayName_LocalizeStrings()) description->DisplayName_LocalizeStrings()->SetupNew(ConfDescriptor);
  description->SetTab_Opt(LayerTableOptions);
  description->SetTab_Type(LayerTableType);
  description->SetTab_Language(quint16(AStandard ? AStandard->ClassLanguage() : DefaultClassLanguage));
  return structure;
}

TGClass_FieldDef* AddUGLPropertyField(TGClass_FieldDefs& AFieldDefs, const QString& AName, const QString& ALong,
                                      const QString& ADictionary) {
  TGClass_FieldDef* f = AFieldDefs.AddTextFieldDef(AName, UGLTextFieldLength, ALong);
  f->SetField_Dic(ADictionary);
  // Option and dictionary are set together, so a field without a dictionary is never marked as
  // coded.
  f->SetField_Opt(ADictionary.isEmpty() ? 0 : DictionaryFieldOption);
  return f;
}

TQuarloPtr<TGClass_TableStructure> TGClass_UGL_Conf::CreateLayerTableStructure(
    bool AddStandardProperties, const TGClass_FieldDef* DepthUnitFieldDef) const {
  return CreateLayerTableStructure(AddStandardProperties, DepthUnitFieldDef, SharedSystemStructures());
}

TQuarloPtr<TGClass_TableStructure> TGClass_UGL_Conf::CreateLayerTableStructure(
    bool AddStandardProperties, const TGClass_FieldDef* DepthUnitFieldDef,
    const TGClass_SystemStructures& ASystemStructures) const {
  const QList<TGClass_UGL_Conf_Standard*> standards = Standards();
  // The first standard alone decides the table's language, even when the properties of several
  // standards are added below.
  TQuarloPtr<TGClass_TableStructure> structure =
      CreateLayerBaseStructure(standards.isEmpty() ? nullptr : standards.first(), ASystemStructures);
  if (!structure) return {};
  TGClass_FieldDefs* fields = structure->FieldDefs();
  // Both depth fields take the unit of the given field; one missing from the structure is skipped.
  // With a null argument the units stay as the system structure has them.
  if (DepthUnitFieldDef)
    for (const char* name : {"DEPTHFROM", "DEPTHTO"})
      if (TGClass_FieldDef* f = fields->FindFieldDef(QString::fromLatin1(name))) f->AssignSystemUnitDefs(*DepthUnitFieldDef);
  for (const char* name : {"GEOLDESC", "GROUNDUNIT", "UNITSYMBOL"})
    fields->AddTextFieldDef(QString::fromLatin1(name), UGLTextFieldLength);
  // Standards 1 and 2 may both have a property 3: the fields are UGL_0001_0003 and UGL_0002_0003.
  // This needs standard numbers that are unique within the file.
  if (AddStandardProperties)
    for (const TGClass_UGL_Conf_Standard* s : standards) s->AddPropertiesToFieldDefs(*fields);
  return structure;
}

QString TGClass_UGL_Conf::GetDictionaryDescriptor(const QString& AFieldName) const {
  // Each call builds the whole table and frees it on return, so looking up many fields this way
  // repeats that work. An empty result can mean no table, no such field or a field without a
  // dictionary.
  const TQuarloPtr<TGClass_TableStructure> structure = CreateLayerTableStructure(true, nullptr);
  const TGClass_FieldDef* f = structure ? structure->FieldDefs()->FindFieldDef(AFieldName) : nullptr;
  return f ? f->Field_Dic() : QString();
}

void TGClass_UGL_Conf::GetQLQVarNames(QStringList& AList) const {
  const TQuarloPtr<TGClass_TableStructure> structure = CreateLayerTableStructure(true, nullptr);
  // Index 2 counts from zero, so the fields 0 and 1 are left out. Without a structure the list
  // stays as it was.
  if (structure) structure->FieldDefs()->GetFieldNamesExt(AList, LtoBit(lbtvo_DictionaryFieldsOnly), QString(), 2);
}

void TGClass_UGL_Conf::GetDictionaryList(QStringList& AList, TIntegerList* AUGLLanguages) const {
  for (const TGClass_UGL_Conf_Standard* s : Standards()) {
    // Languages are kept once in order of first use: standards with 9, 7 and 9 add 9 and 7 to an
    // empty list. Dictionaries get no such test, so callers that need each one once must remove
    // the repeats.
    if (AUGLLanguages && !AUGLLanguages->contains(s->ClassLanguage())) AUGLLanguages->append(s->ClassLanguage());
    if (!s->InterbeddedDictionary().isEmpty()) AList << s->InterbeddedDictionary();
    if (!s->UnitSymbolDictionary().isEmpty()) AList << s->UnitSymbolDictionary();
    if (const TGClass_UGL_Conf_Properties* properties = s->UGL_Conf_Properties())
      for (const TGClass_UGL_Conf_Property* p : ItemsOf<TGClass_UGL_Conf_Property>(properties))
        if (!p->Dictionary().isEmpty()) AList << p->Dictionary();
  }
}

void TGClass_UGL_Conf::AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const {
  for (const TGClass_UGL_Conf_Standard* s : Standards()) s->AddSpecialTranslationStyleFields(AFieldDefs);
}

void TGClass_UGL_Conf::AddSpecialTranslationStyleFieldNames(QStringList& AList) const {
  for (const TGClass_UGL_Conf_Standard* s : Standards()) s->AddSpecialTranslationStyleFieldNames(AList);
}

int TGClass_UGL_Conf::CountDescriptionTypes() const {
  int count = 0;
  for (const TGClass_UGL_Conf_Standard* s : Standards()) count += int(s->DescriptionTypes().size());
  return count;
}

TGClass_UGL_Conf_DescriptionType* TGClass_UGL_Conf::FindDescriptionType(const QString& AMacro) const {
  for (const TGClass_UGL_Conf_Standard* s : Standards())
    for (TGClass_UGL_Conf_DescriptionType* t : s->DescriptionTypes())
      if (t->DescriptionTypeDataSourceMacro() == AMacro) return t;
  return nullptr;
}

void TGClass_UGL_Conf::GetDescriptionTypeList(QStringList& AList) const {
  // This list starts afresh, whereas AddDescriptionTypesNames appends to what the caller already
  // has.
  AList.clear();
  for (const TGClass_UGL_Conf_Standard* s : Standards())
    for (const TGClass_UGL_Conf_DescriptionType* t : s->DescriptionTypes()) AList << t->DescriptionTypeDataSourceMacro();
}

void TGClass_UGL_Conf::AddDescriptionTypesNames(TStringList& AList, bool AWithDescriptor) const {
  for (const TGClass_UGL_Conf_Standard* s : Standards())
    for (TGClass_UGL_Conf_DescriptionType* t : s->DescriptionTypes()) {
      // With the full name Clay, the descriptor SOIL and the macro $C$, the entry reads "Clay
      // [SOIL:$C$]"; without the descriptor it is just "Clay".
      QString entry = t->DescriptionTypeFullName();
      if (AWithDescriptor)
        entry += QStringLiteral(" [") + ConfDescriptor + QLatin1Char(':') + t->DescriptionTypeDataSourceMacro() +
                 QLatin1Char(']');
      // The object is the description type inside this file, so the entry must not be used after
      // the file is freed, for instance when its registry entry is deleted.
      AList.AddObject(entry, t);
    }
}
