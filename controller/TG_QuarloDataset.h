#pragma once
// Payloads the service exchanges with web clients: datasets (a table's content as JSON text
// under a descriptor), their container, and the result of a system-data action.

#include <QString>

#include "objectmodel/TG_OBJ.h"

// The storage format of a dataset's content.
enum TQuarloDatasetFormat : quint8 { sfAuto = 0, sfXML = 1, sfBinary = 2, sfJSON = 3 };

class TGClass_QuarloDataset : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloDataset, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // "Dataset": the content parsed as JSON and embedded; content that is no JSON is
  // embedded as a string.
  void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& v) { SetPVString(1, v); }
  TQuarloDatasetFormat DataFormat() const { return TQuarloDatasetFormat(GetPVByte(2)); }
  void SetDataFormat(TQuarloDatasetFormat v) { SetPVByte(2, v); }
  QString Table() const { return GetPVString(3); }
  void SetTable(const QString& v) { SetPVString(3, v); }

 protected:
  TGClass_QuarloDataset() = default;
};

class TGClass_QuarloDatasets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloDatasets, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QuarloDataset* AddDataset();

 protected:
  TGClass_QuarloDatasets() = default;
};

class TGClass_QuarloDataContainer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloDataContainer, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  TGClass_QuarloDatasets* QuarloDatasets() const;

 protected:
  TGClass_QuarloDataContainer() = default;
};

class TGClass_SystemDataActionResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SystemDataActionResult, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  bool Success() const { return GetPVBoolean(1); }
  void SetSuccess(bool v) { SetPVBoolean(1, v); }
  QString ResultMessage() const { return GetPVString(2); }
  void SetResultMessage(const QString& v) { SetPVString(2, v); }

 protected:
  TGClass_SystemDataActionResult() = default;
};
