#include "objectmodel/TG_DocumentRecords.h"

#include <memory>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

constexpr quint16 kMsgCreateDocument = 1661;
constexpr quint16 kMsgRTFDocument = 4638;
constexpr quint16 kMsgScript = 5740;
constexpr quint16 kMsgScriptAssemblage = 5739;
constexpr qint32 kCommandScriptHelpClass = 7284;
constexpr quint16 kHintDoubleClickToEdit = 3256;  // "Double-click on an entry to edit properties"

constexpr quint16 kMapClassID = 684;  // named at start-up (objectmodel/Quarlo.ClassRegistration.cpp)
constexpr quint16 kGraphicClassID = 135;
constexpr quint16 kRTFTemplateClassID = 1004;

// A new object of the class under id; a registered class that is not built yet gives a
// placeholder node carrying the identifier.
TQuarloPtr<TG_Quarlo> NewByClassID(quint16 id) {
  if (QuarloClassRegistry().GetQuarloClass(id)) return CreateQuarloClassByGUID(id);
  auto placeholder = TG_QuarloLoaded::CreateRoot();
  placeholder->LoadedQuarloClassID = id;
  return placeholder;
}

}  // namespace

const char* const TGClass_ADC_NewRTFTemplate::EmptyRTFDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Verdana;}}"
    "\\viewkind4\\uc1\\pard\\f0\\fs20\\par}";

// ---------------------------------------------------------------------------------------
// New documents

void TGClass_ADC_NewDocument::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = kHintDoubleClickToEdit;
}

QString TGClass_ADC_NewDocument::GetUserClassName() { return BaseResStr(kMsgCreateDocument); }

QString TGClass_ADC_NewDocument::ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) {
  for (quint16 id : {kMapClassID, kGraphicClassID, kRTFTemplateClassID}) {
    TQuarloPtr<TG_Quarlo> obj = NewByClassID(id);
    NewClasses->ReInsertObject(obj.release());
  }
  return BaseResStr(kMsgCreateDocument);
}

// ---------------------------------------------------------------------------------------
// RTF template

void TGClass_ADC_NewRTFTemplate::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  PrepareRTFTemplateData();
  if (TQuarloStream* s = RTFTemplateData()) s->WriteSingleAnsiString(QString::fromLatin1(EmptyRTFDocument));
}

QString TGClass_ADC_NewRTFTemplate::GetUserClassName() { return BaseResStr(kMsgRTFDocument); }

void TGClass_ADC_NewRTFTemplate::SetRTFTemplateData(TQuarloStream* value) {
  std::unique_ptr<TQuarloStream> owned(value);
  TG_Property* p = FindProperty(1);
  if (!p || p->PropertyClass() != TG_PropertyStream::StaticClass()) return;
  static_cast<TG_PropertyStream*>(p)->SetData(owned.get());
  owned.release();
}

void TGClass_ADC_NewRTFTemplate::PrepareRTFTemplateData() {
  if (TQuarloStream* s = RTFTemplateData())
    s->Clear();
  else
    SetRTFTemplateData(std::make_unique<TQuarloStream>().release());
}

// ---------------------------------------------------------------------------------------
// Command scripts

void TGClass_CommandScript::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(kCommandScriptHelpClass);
}

QString TGClass_CommandScript::GetUserClassName() {
  const QString name = DisplayName();
  return name.isEmpty() ? BaseResStr(kMsgScript) : name;
}

void TGClass_CommandScripts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = kHintDoubleClickToEdit;
}

QString TGClass_CommandScripts::GetUserClassName() { return BaseResStr(kMsgScriptAssemblage); }

TGClass_CommandScript* TGClass_CommandScripts::Script(int index) const {
  return ItemAs<TGClass_CommandScript>(this, index);
}

TGClass_CommandScript* TGClass_CommandScripts::AddScript() {
  return AddItemOf<TGClass_CommandScript>(this);
}

void TGClass_ADC_NewDocument::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_ADC_NewRTFTemplate::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}
