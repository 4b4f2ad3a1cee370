/*
 * Implements the parameters and type parameters of a dictionary and the queries built on them. A
 * parameter is found by name and holds one definition per standard, each with a content and a
 * norm; the PARAMS_ methods put together "$TR" names and read the translation macros through
 * GetParamContent and GetParamNorm. The TYPES_ methods link type numbers, names and options to the
 * type lists that codes carry. Lookups give null, and the queries above them turn that into an
 * empty text, 0 or false. A standard of 0 in the text queries stands for the current language.
 */
#include "dictionaries/TG_DictionaryParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysErrors.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
// Numbers of resource texts. They are turned into text by ResStr, or handed on as they are in
// HintRes.
constexpr quint16 QX_ListOfCodes = 4071;
constexpr quint16 QX_Languages = 1795;
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_CodeCaption = 1778;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_EnterCode = 1770;
constexpr quint16 QX_CodeAssigned = 1771;
constexpr quint16 QX_NumericalData = 4007;
constexpr quint16 QX_NumericalPercent = 4020;
constexpr quint16 QX_SoilColor = 4021;

// Shared by the collection classes here, which call the base class first and then let these values
// replace what it set.
void SetCollectionInfo(TCollectionOptions& o, TG_QuarloClass itemClass) {
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(9);
  o.CollectionClass = itemClass;
  o.HintRes = QX_DoubleClickToEdit;
  o.MinItemCount = 1;
}
// Text that does not parse counts as 0, so callers cannot tell a written 0 from a bad entry.
int IntOrZero(const QString& text) {
  qint32 value = 0;
  return TryStrToIntText(Trim(text), value) ? value : 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Parameter definitions

void TGClass_DictionaryParamDef::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* texts = Content_LocalizeStrings();
  // Carries the single stored text over into the localized texts, under the resource language of
  // this standard. It happens only while those texts are empty, so translations already present
  // are not overwritten.
  if (texts && texts->Count() == 0 && !ContentStream().isEmpty())
    texts->SetString(GetTranslationTypeResourceLanguage(ParamDefStandard()), ContentStream());
}

// The 2 is the property number of ContentStream, so reading and writing pass both the stored text
// and the localized texts to the helper. The number must stay in step with the property table in
// the header.
QString TGClass_DictionaryParamDef::Content() const { return LocalizedText(*this, 2, Content_LocalizeStrings()); }
void TGClass_DictionaryParamDef::SetContent(const QString& V) {
  SetLocalizedText(*this, 2, Content_LocalizeStrings(), V);
}
// The way back from AfterInitClass: copies the text in the resource language of this standard into
// property 2. The property is declared read-only, hence the write by number.
void TGClass_DictionaryParamDef::SetContentStream() {
  TGClass_LocalizeStrings* texts = Content_LocalizeStrings();
  if (!texts) return;
  const QString s = texts->GetString(GetTranslationTypeResourceLanguage(ParamDefStandard()));
  // An empty translation leaves the stored text as it was and does not clear it.
  if (!s.isEmpty()) SetPVString(2, s);
}
QString TGClass_DictionaryParamDef::GetUserClassName() { return ResStr(QX_NotDefined); }
void TGClass_DictionaryParamDef::GetJSONExportPropertyNames(QStringList& AList) {
  // Exports the resolved Content in place of the two properties that lie behind it.
  AList << QStringLiteral("ParamDefStandard") << QStringLiteral("Content") << QStringLiteral("Norm");
}

TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::Def(int Index) const {
  return ItemAs<TGClass_DictionaryParamDef>(this, Index);
}
// Searches in collection order and returns the first match, or null. Standards are stored in 16
// bits but compared with the full argument, so a negative number matches nothing.
TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::FindParamDef(qint32 ATranslateLanguage) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_DictionaryParamDef* d = Def(i); d && d->ParamDefStandard() == ATranslateLanguage) return d;
  return nullptr;
}
// The default is the definition for GetLanguageID(), not the default standard in the dictionary's
// description. The result is null when no such definition exists; nothing is created here.
TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::DefaultParamDef() { return FindParamDef(GetLanguageID()); }
void TGClass_DictionaryParamDefs::CheckDefaultItem() {
  const qint32 language = GetLanguageID();
  // A negative language is skipped, since the 16-bit property could not hold it. Calling this
  // again adds nothing once the definition exists.
  if (language >= 0 && !FindParamDef(language)) LanguageParamDefNeeded(language);
}
// Finds or creates, so a second call with the same number returns the same definition. The number
// has to lie between 0 and 65535, because it is cut to 16 bits when stored.
TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::LanguageParamDefNeeded(qint32 ATranslateLanguage) {
  if (TGClass_DictionaryParamDef* d = FindParamDef(ATranslateLanguage)) return d;
  auto* d = AddItemOf<TGClass_DictionaryParamDef>(this);
  d->SetParamDefStandard(quint16(ATranslateLanguage));
  return d;
}
void TGClass_DictionaryParamDefs::RemoveParamDef(qint32 ATranslateLanguage) {
  // A standard without a definition is no error; nothing happens.
  if (TGClass_DictionaryParamDef* d = FindParamDef(ATranslateLanguage)) FreeI(d);
}
void TGClass_DictionaryParamDefs::CopyParamDef(qint32 AFromLanguage, qint32 AToLanguage) {
  TGClass_DictionaryParamDef* source = FindParamDef(AFromLanguage);
  if (!source) return;
  auto* copy = QuarloCast<TGClass_DictionaryParamDef>(AddClassCopyToCollection(source));
  // The copy still carries the number of its source, so the target number must be set after
  // copying.
  copy->SetParamDefStandard(quint16(AToLanguage));
}
void TGClass_DictionaryParamDefs::ChangeParamDefLanguage(qint32 AFromLanguage, qint32 AToLanguage) {
  // Only the number changes; the norm and the texts stay in the definition as they are.
  if (TGClass_DictionaryParamDef* d = FindParamDef(AFromLanguage)) d->SetParamDefStandard(quint16(AToLanguage));
}
QString TGClass_DictionaryParamDefs::ParamContent(qint32 ATranslateLanguage) {
  // 0 selects the current language and is not searched for as a standard. With a current language
  // of 7, ParamContent(0) reads definition 7, while ParamContent(3) reads definition 3 and does
  // not fall back on 7 if that is missing.
  TGClass_DictionaryParamDef* d = ATranslateLanguage == 0 ? DefaultParamDef() : FindParamDef(ATranslateLanguage);
  return d ? d->Content() : QString();
}
QString TGClass_DictionaryParamDefs::ParamNorm(qint32 ATranslateLanguage) {
  TGClass_DictionaryParamDef* d = ATranslateLanguage == 0 ? DefaultParamDef() : FindParamDef(ATranslateLanguage);
  return d ? d->Norm() : QString();
}
QString TGClass_DictionaryParamDefs::GetUserClassName() { return ResStr(QX_Languages); }
void TGClass_DictionaryParamDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetCollectionInfo(CollectionOptions, TGClass_DictionaryParamDef::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Parameters

QString TGClass_DictionaryParam::DefaultContent() const {
  TGClass_DictionaryParamDef* d = ParamDefs() ? ParamDefs()->DefaultParamDef() : nullptr;
  return d ? d->Content() : QString();
}
void TGClass_DictionaryParam::SetDefaultContent(const QString& V) {
  // Without a definition for the current language the text is dropped; this setter does not create
  // one.
  if (TGClass_DictionaryParamDef* d = ParamDefs() ? ParamDefs()->DefaultParamDef() : nullptr) d->SetContent(V);
}
// Compares the first seven characters only, so "$TRNUMB1" to "$TRNUMB9" match, and so does
// "$TRNUMBP", the name read by PARAMS_GetBreakProzent.
bool TGClass_DictionaryParam::IsTRNUMBVar() const { return SameText(ParamName().left(7), u"$TRNUMB"); }
void TGClass_DictionaryParam::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Gives a newly added parameter a definition for the current language, the one that the default
  // content is read from and written to.
  if (ParamDefs()) ParamDefs()->CheckDefaultItem();
}
void TGClass_DictionaryParam::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("ParamName") << QStringLiteral("ParamDefs");
}

TGClass_DictionaryParam* TGClass_DictionaryParams::Param(int Index) const {
  return ItemAs<TGClass_DictionaryParam>(this, Index);
}
TGClass_DictionaryParam* TGClass_DictionaryParams::FindParam(const QString& AParamName) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_DictionaryParam* p = Param(i); p && SameText(p->ParamName(), AParamName)) return p;
  return nullptr;
}
// Adds without looking for the name first. VALID_IsValidParam is what reports a name used twice,
// and FindParam returns the first of them.
TGClass_DictionaryParam* TGClass_DictionaryParams::AddParam(const QString& AParamName, const QString& AContent,
                                                            const QString& ANorm) {
  auto* p = AddItemOf<TGClass_DictionaryParam>(this);
  p->SetParamName(AParamName);
  // If the current language has no definition, the parameter is still added and returned, but
  // content and norm are not stored.
  if (TGClass_DictionaryParamDef* d = p->ParamDefs()->DefaultParamDef()) {
    d->SetContent(AContent);
    d->SetNorm(ANorm);
  }
  return p;
}
// An unknown parameter, a missing standard and an empty content all give an empty text, so the
// result does not show which was the case.
QString TGClass_DictionaryParams::GetParamContent(const QString& ParamName, qint32 ATranslateLanguage) const {
  TGClass_DictionaryParam* p = FindParam(ParamName);
  return p ? p->ParamDefs()->ParamContent(ATranslateLanguage) : QString();
}
QString TGClass_DictionaryParams::GetParamNorm(const QString& ParamName, qint32 ATranslateLanguage) const {
  TGClass_DictionaryParam* p = FindParam(ParamName);
  return p ? p->ParamDefs()->ParamNorm(ATranslateLanguage) : QString();
}
QString TGClass_DictionaryParams::GetUserClassName() { return ResStr(QX_ListOfCodes); }
void TGClass_DictionaryParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetCollectionInfo(CollectionOptions, TGClass_DictionaryParam::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Type parameters

QString TGClass_DictionaryTypeParam::GetUserClassName() {
  return TypeName().isEmpty() ? ResStr(QX_CodeCaption) : TypeName();
}
void TGClass_DictionaryTypeParam::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("TypeID") << QStringLiteral("TypeName") << QStringLiteral("TypeOption")
        << QStringLiteral("TypeTypes");
}

TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::TypeParam(int Index) const {
  return ItemAs<TGClass_DictionaryTypeParam>(this, Index);
}
// The ID is not checked for duplicates. A caller that needs it unique has to ask FindParamByID
// first, as the legacy conversion does.
TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::AddTypeParam(quint32 ATypeID, const QString& ATypeName,
                                                                        quint32 ATypeOption) {
  auto* t = AddItemOf<TGClass_DictionaryTypeParam>(this);
  t->SetTypeID(ATypeID);
  t->SetTypeName(ATypeName);
  t->SetTypeOption(ATypeOption);
  return t;
}
TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FindParamByID(quint32 ATypeID) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_DictionaryTypeParam* t = TypeParam(i); t && t->TypeID() == ATypeID) return t;
  return nullptr;
}
TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FindParamByTypeName(const QString& AName) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_DictionaryTypeParam* t = TypeParam(i); t && SameText(t->TypeName(), AName)) return t;
  return nullptr;
}
// Several types may share an option; this returns the first in collection order.
// TYPES_DefineNumberType walks the collection itself because it needs all of them.
TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FindParamByTypeOption(quint32 Option) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_DictionaryTypeParam* t = TypeParam(i); t && t->TypeOption() == Option) return t;
  return nullptr;
}
QString TGClass_DictionaryTypeParams::GetUserClassName() { return ResStr(QX_ListOfCodes); }
void TGClass_DictionaryTypeParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetCollectionInfo(CollectionOptions, TGClass_DictionaryTypeParam::StaticClass());
}

// ---------------------------------------------------------------------------------------
// Translation macros

QString TGClass_Dictionary::PARAMS_GetNumberTranslation(int Number, qint32 ATranslateLanguage,
                                                        TDictCodeTranslateNumberType NumberType) const {
  // Number 0 is let through here, unlike in the $TRNUMB queries, which start at 1.
  if (Number > 9 || !Params()) return {};
  // Indexed by the value of NumberType, so the order must follow the enum, and dctnu_Menge3 may
  // not exceed 6. Number 3 with type value 1 asks for "$TRCODE3B", with type value 0 for
  // "$TRCODE3"; types above dctnu_Menge3 get no letter.
  static const char* const kLetters[] = {"", "B", "C", "A", "D", "E", "F"};
  const QString letter = NumberType <= dctnu_Menge3 ? QString::fromLatin1(kLetters[NumberType]) : QString();
  return Params()->GetParamContent(QStringLiteral("$TRCODE") + QString::number(Number) + letter, ATranslateLanguage);
}

// One $TRNUMB parameter serves two queries: its norm is the extension returned here, its content
// the percentage that PARAMS_GetProzent reads.
QString TGClass_Dictionary::PARAMS_GetNormExtension(int Number, qint32 ATranslateLanguage) const {
  if (Number < 1 || Number > 9 || !Params()) return {};
  return Params()->GetParamNorm(QStringLiteral("$TRNUMB") + QString::number(Number), ATranslateLanguage);
}

int TGClass_Dictionary::PARAMS_GetProzent(int Number) const {
  if (Number < 1 || Number > 9 || !Params()) return 0;
  // Read with standard 0, so the number comes from the definition for the current language. A
  // content of "25" in "$TRNUMB3" makes PARAMS_GetProzent(3) return 25; a missing parameter or
  // other text gives 0.
  return IntOrZero(Params()->GetParamContent(QStringLiteral("$TRNUMB") + QString::number(Number), 0));
}

QString TGClass_Dictionary::PARAMS_GetMinusTranslation(qint32 ATranslateLanguage, bool TXWhat) const {
  if (!Params()) return {};
  // TXWhat chooses between the two texts of the same parameter: true gives the content, false the
  // norm. The plus and slash queries work the same way.
  return TXWhat ? Params()->GetParamContent(QStringLiteral("$TRMINUS"), ATranslateLanguage)
                : Params()->GetParamNorm(QStringLiteral("$TRMINUS"), ATranslateLanguage);
}
QString TGClass_Dictionary::PARAMS_GetPlusTranslation(qint32 ATranslateLanguage, bool TXWhat) const {
  if (!Params()) return {};
  return TXWhat ? Params()->GetParamContent(QStringLiteral("$TRPLUS"), ATranslateLanguage)
                : Params()->GetParamNorm(QStringLiteral("$TRPLUS"), ATranslateLanguage);
}
QString TGClass_Dictionary::PARAMS_GetSlashTranslation(qint32 ATranslateLanguage, bool TXWhat) const {
  if (!Params()) return {};
  return TXWhat ? Params()->GetParamContent(QStringLiteral("$TRSLASH"), ATranslateLanguage)
                : Params()->GetParamNorm(QStringLiteral("$TRSLASH"), ATranslateLanguage);
}

int TGClass_Dictionary::PARAMS_GetBreakProzent() const {
  const QString content = Params() ? Params()->GetParamContent(QStringLiteral("$TRNUMBP"), 0) : QString();
  // 60 applies only when the parameter is missing or its content empty. Content that is present
  // but not a number gives 0.
  return content.isEmpty() ? 60 : IntOrZero(content);
}

void TGClass_Dictionary::PARAMS_PrepareAllowedNumbers() {
  // 10 lies above the numbers tried, so the first hit replaces it; if it is still there after the
  // loop, nothing was found and both limits end as 0. With "$TRNUMB2" and "$TRNUMB5" present the
  // result is 2 and 5, and the gap between them is not recorded. The limits are stored, so this
  // has to run again after such parameters are added or removed.
  FDic_MinZahl = 10;
  FDic_MaxZahl = 0;
  for (int n = 1; n <= 9; ++n)
    if (Params() && Params()->FindParam(QStringLiteral("$TRNUMB") + QString::number(n))) {
      FDic_MaxZahl = std::max(FDic_MaxZahl, n);
      FDic_MinZahl = std::min(FDic_MinZahl, n);
    }
  if (FDic_MinZahl == 10) FDic_MinZahl = 0;
}

// ---------------------------------------------------------------------------------------
// Type parameters of the dictionary

quint32 TGClass_Dictionary::TYPES_GetTypeID(const QString& TypeName) const {
  // Names are compared without regard to case. 0 is returned for an unknown name, so a type
  // numbered 0 could not be told apart from it.
  TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByTypeName(TypeName) : nullptr;
  return t ? t->TypeID() : 0;
}
quint32 TGClass_Dictionary::TYPES_GetTypeIDByTypeOption(quint32 TypeOption) const {
  TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByTypeOption(TypeOption) : nullptr;
  return t ? t->TypeID() : 0;
}
quint32 TGClass_Dictionary::TYPES_GetTypeOptionOfType(quint32 TypID) const {
  TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByID(TypID) : nullptr;
  return t ? t->TypeOption() : 0;
}
QString TGClass_Dictionary::TYPES_GetCodeTypeName(quint32 TypID) const {
  TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByID(TypID) : nullptr;
  return t ? t->TypeName() : QString();
}

QString TGClass_Dictionary::TYPES_GetTypeNames(const TGClass_IDList& Types) const {
  QString names;
  for (qsizetype i = 0; i < Types.Count(); ++i) {
    // The comma goes in only once there is text before it, so the list does not begin with one.
    if (!names.isEmpty()) names += u',';
    names += TYPES_GetCodeTypeName(Types.GetID(i));
  }
  return names;
}

bool TGClass_Dictionary::TYPES_CodeHasType(const QString& ACode, quint32 ATypeNumber) const {
  // An empty code is refused before the search, and a code that is not found simply has no type.
  if (ACode.isEmpty() || !Codes()) return false;
  TGClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(ACode, false);
  return c && c->HasTypeID(ATypeNumber);
}

bool TGClass_Dictionary::TYPES_CodeHasTypeNameInList(const QString& Code, const QString& TypeName,
                                                     int TypeListNr) const {
  TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(Code, false) : nullptr;
  TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByTypeName(TypeName) : nullptr;
  if (!c || !t || !c->CodeTypes()) return false;
  // The list number picks one of the type lists of the code; a null list counts as not containing
  // the type.
  TGClass_IDList* list = c->CodeTypes()->ListByNumber(TypeListNr);
  return list && list->HasID(t->TypeID());
}

int TGClass_Dictionary::TYPES_GetSampleTypeNumber(const QString& TestType, bool& AttemtSubNumbering) const {
  // Set before the search, so the caller gets a defined value also when -1 is returned.
  AttemtSubNumbering = false;
  // Tries the numbers upward and stops at the first one the code carries: a code with types 4 and
  // 7 gives 4. Types above 20 are not considered.
  for (int n = 1; n <= 20; ++n) {
    if (!TYPES_CodeHasType(TestType, quint32(n))) continue;
    if (TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByID(quint32(n)) : nullptr)
      AttemtSubNumbering = t->TypeTypes() && t->TypeTypes()->Types() && t->TypeTypes()->Types()->HasID(99);
    return n;
  }
  return -1;
}

void TGClass_Dictionary::TYPES_GetCodesByTypeList(int CompareList, const TStringList& Types, TStringList& List,
                                                  bool OnlyCodes) const {
  // All entries are converted before List is touched, so a bad entry throws while List still has
  // its old content.
  QList<quint32> numbers;
  for (int i = 0; i < Types.Count(); ++i) {
    qint32 value = 0;
    if (!TryStrToIntText(Types[i], value))
      throw EConvertError(u'\'' + Types[i] + QStringLiteral("' is not a valid integer value"));
    numbers.append(quint32(value));
  }
  for (quint32 n : numbers) {
    quint16 heading = 0;
    switch (TYPES_GetTypeOptionOfType(n)) {
      case 4: heading = QX_NumericalData; break;
      case 5: heading = QX_NumericalPercent; break;
      case 6: heading = QX_SoilColor; break;
      default: break;
    }
    // A heading is added once even when several types share an option. It has no object attached,
    // while the code rows below do.
    if (heading && List.IndexOf(ResStr(heading)) < 0) List.Add(ResStr(heading));
  }
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCode* c = codes->CodeAt(k);
    TGClass_IDList* list = c->CodeTypes() ? c->CodeTypes()->ListByNumber(CompareList) : nullptr;
    if (!list) continue;
    bool any = false;
    // One matching type is enough, and a code carrying several of them still gets a single row.
    for (quint32 n : numbers) any = any || list->HasID(n);
    if (!any) continue;
    // A code "S" with the long text "Sand" appears as "Sand (S)", or as "S" with OnlyCodes. The
    // code object is attached so that a row can be traced back to it without taking the text
    // apart.
    List.AddObject(OnlyCodes ? c->Code() : c->DefaultLong() + QStringLiteral(" (") + c->Code() + u')', c);
  }
}

void TGClass_Dictionary::TYPES_GetTypeList(const TGClass_IDList& Types, TStringList& List, bool WithDescNumb) const {
  // Adds one row per ID and skips none, in the order of Types. ID 7 named "Clay" gives "Clay", or
  // "Clay", a tab and "[7]" with WithDescNumb; an ID without a type shows its number in place of
  // the name.
  for (qsizetype i = 0; i < Types.Count(); ++i) {
    const quint32 n = Types.GetID(i);
    const QString number = QString::number(n);
    const QString suffix = QStringLiteral("\t[") + number + u']';
    if (TGClass_DictionaryTypeParam* t = TypeParams() ? TypeParams()->FindParamByID(n) : nullptr)
      List.Add(WithDescNumb ? t->TypeName() + suffix : t->TypeName());
    else
      List.Add(WithDescNumb ? number + suffix : number);
  }
}

void TGClass_Dictionary::TYPES_DefineNumberType(TGClass_DictionaryCodeTypes& Types) const {
  TGClass_DictionaryTypeParams* params = TypeParams();
  for (int i = 0; params && i < params->TypeCount(); ++i) {
    TGClass_DictionaryTypeParam* t = params->TypeParam(i);
    // Option 4 is the one that TYPES_GetCodesByTypeList lists under the numerical data heading.
    // Each such type goes into all three lists, which must exist because they are used without a
    // test.
    if (t->TypeOption() != 4) continue;
    Types.Types()->AddID(t->TypeID());
    Types.Transitions()->AddID(t->TypeID());
    Types.Attributes()->AddID(t->TypeID());
  }
}

bool TGClass_Dictionary::VALID_IsValidParam(TG_Quarlo* ADictionaryParam, TTG_ValidInfo& ValidInfo) const {
  // The argument has to be a TGClass_DictionaryParam, as the result of the cast is used at once.
  auto* param = QuarloCast<TGClass_DictionaryParam>(ADictionaryParam);
  const QString name = param->ParamName();
  quint16 msg = 0;
  if (name.isEmpty()) {
    msg = QX_EnterCode;
  } else if (TGClass_DictionaryParams* params = Params()) {
    // The parameter under test is normally in the collection itself, so it is left out of the
    // comparison by its address. The loop ends at the first other parameter with the same name,
    // whatever its case.
    for (int i = 0; i < params->ParamCount() && !msg; ++i)
      if (params->Param(i) != param && SameText(params->Param(i)->ParamName(), name)) msg = QX_CodeAssigned;
  }
  if (!msg) return true;
  // ValidInfo is written only on failure, so a caller that reads it after success sees what it
  // held before.
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = ResStr(msg);
  return false;
}

bool TGClass_Dictionary::VALID_IsValidTypeParam(TG_Quarlo* ADictionaryTypeParam, TTG_ValidInfo& ValidInfo) const {
  auto* type = QuarloCast<TGClass_DictionaryTypeParam>(ADictionaryTypeParam);
  TGClass_DictionaryTypeParams* params = TypeParams();
  // Only the type number has to be unique; two types with the same name pass this check.
  for (int i = 0; params && i < params->TypeCount(); ++i)
    if (params->TypeParam(i) != type && params->TypeParam(i)->TypeID() == type->TypeID()) {
      ValidInfo.IsValid = false;
      ValidInfo.ErrorMessage = ResStr(QX_CodeAssigned);
      return false;
    }
  return true;
}
