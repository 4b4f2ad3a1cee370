/*
 * Supplies the behaviour behind the parts of a ground-description standard: their display names,
 * collection settings, export lists, lookups and checks. Display names come from localized texts
 * or a plain name, which the AfterInitClass hooks carry over into the localized texts, so the name
 * getters expect that hook to have run after loading. Links between parts are kept as numbers and
 * resolved by searching the owning collections at the time of the call, not through stored
 * pointers. Fixed captions are resource numbers turned into text by ResStr, and the collection
 * classes let their base fill the options before adjusting them here.
 */
#include "ground/description/TG_UGL_ConfItems.h"

#include "base/StringList.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "config/TG_TranslationTypes.h"
#include "ground/description/TG_UGL_Conf.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Resource numbers, not texts: ResStr turns them into a caption when a name is asked for, while
// HintRes takes the bare number.
constexpr quint16 QX_Untitled = 1042;
constexpr quint16 QX_Samples = 1069;
constexpr quint16 QX_Properties = 1342;
constexpr quint16 QX_MaskTitles = 2574;
constexpr quint16 QX_MainLayer = 2659;
constexpr quint16 QX_SubLayer = 2660;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_BoreholeTextMacros = 3301;
constexpr quint16 QX_GroundTypes = 3950;
constexpr quint16 QX_AdvancedStyleSheets = 4077;
constexpr quint16 QX_DescriptionType = 5684;
constexpr quint16 QX_DescriptionTypes = 5688;
constexpr quint16 QX_TranslationStyleSheets = 5850;
constexpr quint16 QX_Versions = 11027;

// The settings the collections of a standard share: no change code, a hint, no minimum.
void StandardCollection(TCollectionOptions& Options, quint16 AHint) {
  // Overwrites three fields and leaves the others as they are. Callers therefore run the inherited
  // GetCollectionClassInfo first; the other way round, the base could replace these values.
  Options.PropsMsg = 0;
  Options.HintRes = AHint;
  Options.MinItemCount = 0;
}

// One non-empty text in any language is enough, and a missing list counts as having none. Callers
// rely on this: after a true result they use the pointer without a null check of their own. A text
// of blanks alone counts as text, since isEmpty looks at the length.
bool HasAnyText(const TGClass_LocalizeStrings* AStrings) {
  if (!AStrings) return false;
  for (qsizetype i = 0; i < AStrings->Count(); ++i)
    if (!AStrings->Item(i)->Content().isEmpty()) return true;
  return false;
}

// The public name of a property or ground type.
QString PublicName(const TGClass_LocalizeStrings* AStrings, const QString& APlainName) {
  // The test asks for text in any language, not in the current one. With just one foreign text
  // present, the plain name is already out of use and GetUIString picks what is shown.
  return HasAnyText(AStrings) ? AStrings->GetUIString(gstr_automatic) : APlainName;
}

// A plain name of an older file becomes the automatic-language text.
void MigrateName(TGClass_LocalizeStrings* AStrings, const QString& APlainName) {
  // A text in any language blocks the takeover, so names already localized are never overwritten
  // by the old one. With plain name "Sand" and all texts empty, "Sand" is set; with "Gravel"
  // present in one language, nothing changes. The plain name itself is left in place.
  if (AStrings && !APlainName.isEmpty() && !HasAnyText(AStrings)) AStrings->SetString(gstr_automatic, APlainName);
}

// Two blanks follow the bracket: 12 and "Clay" give "[12]  Clay". An empty name still leaves the
// number readable.
QString Numbered(quint16 ANumber, const QString& AName) {
  return QStringLiteral("[") + QString::number(ANumber) + QStringLiteral("]  ") + AName;
}

// Returns false in every case, so a check can set its message and leave in a single return
// statement.
bool Fail(TTG_ValidInfo& ValidInfo, quint16 Msg) {
  ValidInfo.ErrorMessage = ResStr(Msg);
  return false;
}

}  // namespace

// --- properties -------------------------------------------------------------------------

QString TGClass_UGL_Conf_Property::Name() const { return PublicName(Name_LocalizeStrings(), PlainName()); }

// The takeover hangs on this hook alone. A later SetPlainName does not reach the localized texts
// by itself, and Name() goes on showing those texts if there are any.
void TGClass_UGL_Conf_Property::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  MigrateName(Name_LocalizeStrings(), PlainName());
}

QString TGClass_UGL_Conf_Property::GetUserClassName() { return Numbered(PropertyID(), Name()); }

// The plain name is not in the list; the name leaves through Name_LocalizeStrings, which is filled
// from it by AfterInitClass. The strings repeat the property names declared in the header and are
// not checked by the compiler, so a rename there must be repeated here.
void TGClass_UGL_Conf_Property::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("PropertyID") << QStringLiteral("Dictionary") << QStringLiteral("Delimiters")
        << QStringLiteral("Name_LocalizeStrings");
}

QString TGClass_UGL_Conf_Properties::GetUserClassName() { return ResStr(QX_Properties); }

void TGClass_UGL_Conf_Properties::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DoubleClickToEdit);
}

void TGClass_UGL_Conf_Properties::GetGUIDList(QStringList& AList) const {
  for (const TGClass_UGL_Conf_Property* p : ItemsOf<TGClass_UGL_Conf_Property>(this))
    AList << QString::number(p->PropertyID());
}

// Compares the public name, so the result can change with the user-interface language when the
// property's texts differ between languages.
quint16 TGClass_UGL_Conf_Properties::GetBGSCode() const {
  for (const TGClass_UGL_Conf_Property* p : ItemsOf<TGClass_UGL_Conf_Property>(this))
    if (SameText(p->Name(), QStringLiteral("BGS Code"))) return p->PropertyID();
  // 0 stands for "not found", so it is distinguishable from a hit only as long as no property
  // carries the number 0.
  return 0;
}

TGClass_UGL_Conf_Property* TGClass_UGL_Conf_Properties::FindProperty(quint16 APropertyID) const {
  for (TGClass_UGL_Conf_Property* p : ItemsOf<TGClass_UGL_Conf_Property>(this))
    if (p->PropertyID() == APropertyID) return p;
  return nullptr;
}

TGClass_UGL_Conf_Property* TGClass_UGL_Conf_PropertyLink::UGL_Conf_Property() const {
  // A dynamic_cast of a null pointer gives null, so the one test below covers both a missing
  // collection and an object of another class. The search is repeated at every call, so a link
  // follows properties that are added, removed or renumbered.
  const auto* properties =
      dynamic_cast<const TGClass_UGL_Conf_Properties*>(FindParentClassChild(TGClass_UGL_Conf_Properties::StaticClass()));
  return properties ? properties->FindProperty(PropertyID()) : nullptr;
}

QString TGClass_UGL_Conf_PropertyLink::GetUserClassName() {
  QString name = QStringLiteral("[") + QString::number(PropertyID()) + QStringLiteral("]");
  // The result is held in a local because each call searches again. A link to number 7 reads "[7]
  // Colour" while property 7 exists and falls back to "[7]" once it is gone.
  if (const TGClass_UGL_Conf_Property* p = UGL_Conf_Property()) name += QLatin1Char(' ') + p->Name();
  return name;
}

void TGClass_UGL_Conf_PropertyLink::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("PropertyID") << QStringLiteral("MainRequired") << QStringLiteral("SubRequired")
        << QStringLiteral("MainVisible") << QStringLiteral("SubVisible");
}

QString TGClass_UGL_Conf_PropertyLinks::GetUserClassName() { return ResStr(QX_Properties); }

void TGClass_UGL_Conf_PropertyLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DoubleClickToEdit);
}

// Takes the numbers straight from the links without looking up the properties, so numbers without
// a property and repeated numbers are included. The list is not cleared first.
void TGClass_UGL_Conf_PropertyLinks::GetPropertyIDList(QStringList& AList) const {
  for (const TGClass_UGL_Conf_PropertyLink* l : ItemsOf<TGClass_UGL_Conf_PropertyLink>(this))
    AList << QString::number(l->PropertyID());
}

// --- mask headers -----------------------------------------------------------------------

QString TGClass_UGL_Conf_MaskHeader::GetUserClassName() {
  // Both the label and its texts may be missing. Either case ends in an empty text, so header 3 is
  // then shown as its bracketed number alone.
  const TGClass_MaskItem_Label* label = MaskItem_Label();
  const TGClass_LocalizeStrings* text = label ? label->GetLabelLocalizeStrings() : nullptr;
  return Numbered(GUID(), text ? text->GetUIString(gstr_automatic) : QString());
}

QString TGClass_UGL_Conf_MaskHeaders::GetUserClassName() { return ResStr(QX_MaskTitles); }

void TGClass_UGL_Conf_MaskHeaders::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DoubleClickToEdit);
}

// --- ground types -----------------------------------------------------------------------

QString TGClass_UGL_Conf_GroundType::Name() const { return PublicName(Name_LocalizeStrings(), PlainName()); }

QString TGClass_UGL_Conf_GroundType::DataInputName() const {
  const TGClass_LocalizeStrings* names = Name_LocalizeStrings();
  // Differs from Name() in the language asked for; the condition for falling back to the plain
  // name is the same.
  return HasAnyText(names) ? names->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic) : PlainName();
}

void TGClass_UGL_Conf_GroundType::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  MigrateName(Name_LocalizeStrings(), PlainName());
}

void TGClass_UGL_Conf_GroundType::InitHelp() {
  SetHelpClassID(5366);
  // The link collection does not override InitHelp, so its owner sets the help number for it,
  // provided the child exists.
  if (UGL_Conf_PropertyLinks()) UGL_Conf_PropertyLinks()->SetHelpClassID(5368);
}

QString TGClass_UGL_Conf_GroundType::GetUserClassName() { return Numbered(GroundTypeID(), Name()); }

void TGClass_UGL_Conf_GroundType::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("GroundTypeID") << QStringLiteral("Code") << QStringLiteral("UGL_Conf_PropertyLinks")
        << QStringLiteral("Name_LocalizeStrings");
}

QString TGClass_UGL_Conf_GroundTypes::GetUserClassName() { return ResStr(QX_GroundTypes); }

void TGClass_UGL_Conf_GroundTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DoubleClickToEdit);
}

void TGClass_UGL_Conf_GroundTypes::AddIPItemNames(TStringList& AList) const {
  // Clearing first keeps a repeated call from doubling the entries; the ID list methods above
  // append instead.
  AList.Clear();
  // The texts are taken at the time of the call and the objects are the collection's own ground
  // types. After a rename, a language change or a removal the list has to be filled again.
  for (TGClass_UGL_Conf_GroundType* t : ItemsOf<TGClass_UGL_Conf_GroundType>(this))
    AList.AddObject(t->DataInputName(), t);
}

// --- translation style sheets -----------------------------------------------------------

QString TGClass_UGL_Conf_TransStyleSheet::GetUserClassName() {
  // The number is the child number declared in the owning pair: 2 is the sub-layer, and anything
  // else reads as main layer. GetImageIndex makes the same test, so both must change together.
  return ResStr(Ident() == 2 ? QX_SubLayer : QX_MainLayer);
}

void TGClass_UGL_Conf_TransStyleSheet::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Content");
}

bool TGClass_UGL_Conf_TransStyleSheets::IsExtended() const {
  // Looks at the direct parent only. Without a parent the cast gives null, and the pair counts as
  // the standard's own.
  return dynamic_cast<const TGClass_UGL_Conf_ExtendedTransStyleSheets*>(ParentQuarlo) != nullptr;
}

QString TGClass_UGL_Conf_TransStyleSheets::GetUserClassName() {
  if (!IsExtended()) return ResStr(QX_TranslationStyleSheets);
  return Name().isEmpty() ? ResStr(QX_Untitled) : Name();
}

void TGClass_UGL_Conf_TransStyleSheets::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Name") << QStringLiteral("MacroName") << QStringLiteral("TranslateTRC")
        << QStringLiteral("MainLayerXSL") << QStringLiteral("SubLayerXSL");
}

QString TGClass_UGL_Conf_ExtendedTransStyleSheets::GetUserClassName() { return ResStr(QX_AdvancedStyleSheets); }

void TGClass_UGL_Conf_ExtendedTransStyleSheets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DoubleClickToEdit);
}

// --- samples, description types, default macros -------------------------------------------

QString TGClass_UGL_Conf_Samples::GetUserClassName() { return ResStr(QX_Samples); }

void TGClass_UGL_Conf_Samples::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("SampleTypes");
}

QString TGClass_UGL_Conf_DescriptionType::DescriptionTypeFullName() const {
  const TGClass_UGL_Conf_Standard* standard = ParentAs<TGClass_UGL_Conf_Standard>(this);
  // Standard "Norm A" and type "Short" give "Norm A Short". Without a standard the result is empty
  // even if the type has a name, unlike GetUserClassName.
  return standard ? standard->Name() + QLatin1Char(' ') + DescriptionTypeName() : QString();
}

QString TGClass_UGL_Conf_DescriptionType::GetUserClassName() {
  return DescriptionTypeName().isEmpty() ? ResStr(QX_DescriptionType) : DescriptionTypeName();
}

void TGClass_UGL_Conf_DescriptionType::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("DescriptionTypeName") << QStringLiteral("DescriptionTypeStylesheetRef")
        << QStringLiteral("DescriptionTypeDataSourceMacro") << QStringLiteral("BoreholeFullTextMacro")
        << QStringLiteral("TranslateTRC");
}

// Stops at the first failure, so ValidInfo carries one message at a time. The three field tests
// read this object, not AClass, which is merely passed on. The file's own check is reached once
// all three fields are filled; outside a file, filled fields are enough.
bool TGClass_UGL_Conf_DescriptionType::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (DescriptionTypeName().isEmpty()) return Fail(ValidInfo, QX_UGLEnterName);
  if (DescriptionTypeStylesheetRef().isEmpty()) return Fail(ValidInfo, QX_UGLChooseStyleSheet);
  if (DescriptionTypeDataSourceMacro().isEmpty()) return Fail(ValidInfo, QX_UGLEnterMacro);
  if (TGClass_UGL_Conf* conf = ParentAs<TGClass_UGL_Conf>(this)) return conf->ClassIsValid(AClass, ValidInfo);
  return true;
}

QString TGClass_UGL_Conf_DescriptionTypes::GetUserClassName() { return ResStr(QX_DescriptionTypes); }

void TGClass_UGL_Conf_DescriptionTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DescriptionTypes);
}

QString TGClass_UGL_Conf_DefaultMacro::GetUserClassName() {
  const TGClass_TranslationTypes* types = TranslationTypesInstance();
  // Without the translation types the bare number is shown, for example "9" for an item still at
  // its default language.
  return types ? types->GetTypeName(TranslateLanguage()) : QString::number(TranslateLanguage());
}

QString TGClass_UGL_Conf_DefaultMacros::GetUserClassName() { return ResStr(QX_BoreholeTextMacros); }

void TGClass_UGL_Conf_DefaultMacros::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  StandardCollection(CollectionOptions, QX_DoubleClickToEdit);
  // FindMacro selects by language, so position matters only between entries of the same language,
  // where the first one wins.
  CollectionOptions.OrderImportant = false;
}

// Needs an exact match and does not fall back to another language. An empty result can also come
// from a matching entry whose macro is empty.
QString TGClass_UGL_Conf_DefaultMacros::FindMacro(qint16 ATranslateLanguage) const {
  for (const TGClass_UGL_Conf_DefaultMacro* m : ItemsOf<TGClass_UGL_Conf_DefaultMacro>(this))
    if (m->TranslateLanguage() == ATranslateLanguage) return m->FullTextMacro();
  return {};
}

// --- version history --------------------------------------------------------------------

QString TGClass_HistoryItem::GetUserClassName() {
  // In this format "nn" stands for the minutes, because "mm" is already the month: 14:07:09 has
  // its 07 from "nn".
  return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), ChangeDateTime()) + QStringLiteral(" (") + User() +
         QStringLiteral(")");
}

void TGClass_HistoryItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Passes 0 where the other collections here give the number of a hint text.
  StandardCollection(CollectionOptions, 0);
}

QString TGClass_VersionHistory::GetUserClassName() { return ResStr(QX_Versions); }

void TGClass_VersionHistory::TreeViewUI_CreateChildNodes() {
  // A history without its item collection simply gets no child nodes.
  if (!HistoryItems()) return;
  // Hangs the items directly below the history, without a node for the collection between them.
  // The inherited method is not called, so this loop alone decides which nodes are added here.
  for (TGClass_HistoryItem* item : ItemsOf<TGClass_HistoryItem>(HistoryItems())) TreeViewUI_AddChildClass(item);
}
