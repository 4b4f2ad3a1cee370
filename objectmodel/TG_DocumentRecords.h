#pragma once
// Small records that other subsystems embed in their configuration trees: the list of
// document kinds a user may create as an object document, the template of a new RTF
// document, and command scripts kept in a collection.

#include <QString>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

enum TSurferCSVTempFileFormat : quint8 { sctf_US = 0, sctf_LocalSettings = 1 };

// Items of any persistent class.
class TGClass_ADC_NewDocument : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ADC_NewDocument, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo, tcfb_allbuttons | tcfb_selectnewclass))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 100; }
  // Appends a new map, graphic and RTF template (created by class identifier); a class that
  // is not built yet is offered as a placeholder node carrying its identifier. Answers the
  // caption of the choice.
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The list of documents to create is not copied, pasted or replaced through the clipboard.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_ADC_NewDocument() = default;
};

class TGClass_ADC_NewRTFTemplate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ADC_NewRTFTemplate, TG_Quarlo)
  QUARLO_PROPERTIES((GetOnly(Stream), 1, RTFTemplateData))
 public:
  // The fixed empty document every template holds after construction and load.
  static const char* const EmptyRTFDocument;

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 356; }
  QString GetDocumentType() override { return QStringLiteral("RTF"); }
  // The fixed template is not copied or pasted through the clipboard.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  // Takes ownership of value.
  void SetRTFTemplateData(TQuarloStream* value);
  // Empties the stream, or makes it when there is none.
  void PrepareRTFTemplateData();

 protected:
  TGClass_ADC_NewRTFTemplate() = default;
};

class TGClass_CommandScript : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CommandScript, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DisplayName),
                    (String, 2, DescriptionText),
                    (String, 3, Script),
                    (Enum, 4, CSVTempFileFormat, TSurferCSVTempFileFormat, sctf_US))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 276; }

 protected:
  TGClass_CommandScript() = default;
};

class TGClass_CommandScripts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CommandScripts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CommandScript, tcfb_allbuttons))
 public:
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 277; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_CommandScript* Script(int index) const;
  TGClass_CommandScript* AddScript();

 protected:
  TGClass_CommandScripts() = default;
};
