#pragma once
// Small records that other subsystems embed in their configuration trees: the list of
// document kinds a user may create as an object document, the template of a new RTF
// document, and command scripts kept in a collection.

#include <QString>

#include "objectmodel/TG_OBJ.h"

enum TSurferCSVTempFileFormat : quint8 { sctf_US = 0, sctf_LocalSettings = 1 };

// Items of any persistent class.
class TGClass_ADC_NewDocument : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ADC_NewDocument, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 100; }
  // Appends a new map, graphic and RTF template (created by class identifier); a class that
  // is not built yet is offered as a placeholder node carrying its identifier. Answers the
  // caption of the choice.
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ADC_NewDocument() = default;
};

class TGClass_ADC_NewRTFTemplate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ADC_NewRTFTemplate, TG_Quarlo)
 public:
  // The fixed empty document every template holds after construction and load.
  static const char* const EmptyRTFDocument;

  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 356; }
  QString GetDocumentType() override { return QStringLiteral("RTF"); }

  TQuarloStream* RTFTemplateData() const { return GetStreamProperty(1); }
  // Takes ownership of value.
  void SetRTFTemplateData(TQuarloStream* value);
  // Empties the stream, or makes it when there is none.
  void PrepareRTFTemplateData();

 protected:
  TGClass_ADC_NewRTFTemplate() = default;
};

class TGClass_CommandScript : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CommandScript, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 276; }

  QString DisplayName() const { return GetPVString(1); }
  void SetDisplayName(const QString& v) { SetPVString(1, v); }
  QString DescriptionText() const { return GetPVString(2); }
  void SetDescriptionText(const QString& v) { SetPVString(2, v); }
  QString Script() const { return GetPVString(3); }
  void SetScript(const QString& v) { SetPVString(3, v); }
  TSurferCSVTempFileFormat CSVTempFileFormat() const { return TSurferCSVTempFileFormat(GetPVByte(4)); }
  void SetCSVTempFileFormat(TSurferCSVTempFileFormat v) { SetPVByte(4, v); }

 protected:
  TGClass_CommandScript() = default;
};

class TGClass_CommandScripts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CommandScripts, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitHelp() override {}
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 277; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_CommandScript* Script(int index) const;
  TGClass_CommandScript* AddScript();

 protected:
  TGClass_CommandScripts() = default;
};

// Registers the classes above (741, 1004, 659, 660) and the identifiers of the map (684)
// and graphic (135) document classes; may run again.
void RegisterDocumentRecordClasses();
