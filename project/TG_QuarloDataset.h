#pragma once
// Payloads the service exchanges with web clients: datasets (a table's content as JSON text
// under a descriptor), their container, and the result of a system-data action. They lie
// here, below the map data routines that fill a container, and are registered by the
// service's class registration.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"

// The storage format of a dataset's content.
enum TQuarloDatasetFormat : quint8 { sfAuto = 0, sfXML = 1, sfBinary = 2, sfJSON = 3 };

class TGClass_QuarloDataset : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloDataset, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (Enum, 2, DataFormat, TQuarloDatasetFormat, sfJSON),
                    (String, 3, Table))
 public:
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // "Dataset": the content parsed as JSON and embedded; content that is no JSON is
  // embedded as a string.
  void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) override;

 protected:
  TGClass_QuarloDataset() = default;
};

class TGClass_QuarloDatasets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloDatasets, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloDataset, tcfb_allbuttons))
 public:
  TGClass_QuarloDataset* AddDataset();

 protected:
  TGClass_QuarloDatasets() = default;
};

class TGClass_QuarloDataContainer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloDataContainer, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QuarloDatasets, TGClass_QuarloDatasets))
 public:
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_QuarloDataContainer() = default;
};

class TGClass_SystemDataActionResult : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SystemDataActionResult, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, Success),
                    (String, 2, ResultMessage))
 public:
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_SystemDataActionResult() = default;
};
