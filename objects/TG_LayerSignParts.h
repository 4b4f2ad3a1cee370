#pragma once
// The sign parts of the layer records of one structure in one run (the pictures of a layer
// table): each record's parts come out as LAYERS_CalulateRecordSignParts gives them, with what
// it reads of the structure and the object found once for the run: the sign fields of each
// level, each field's dictionary and SEP settings, the grain-size fields, whether the table
// is one of a BMLLOCAT object with its share and rock fields, and of each code met its flags,
// definitions, sign and texts and of each intensity its share and norm extension. The
// structure, its fields and the loaded dictionaries must not change while the run is in use.
#include <memory>

#include "base/SignPortions.h"
#include "base/SignRecords.h"

class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_TableStructure;

class TLayerSignPartsRun {
 public:
  // ASignOnly: the parts are only composed into a sign, which never reads a part's norm text
  // or norm extension; the run leaves both empty and does not read them.
  TLayerSignPartsRun(const TGClass_QuarloObject& AObject, const TGClass_TableStructure& AStructure,
                     bool ASignOnly = false);
  ~TLayerSignPartsRun();
  TLayerSignPartsRun(const TLayerSignPartsRun&) = delete;
  TLayerSignPartsRun& operator=(const TLayerSignPartsRun&) = delete;

  void RecordSignParts(const TGClass_Record* ARecord, qint32 ATrcDrv, qint32 ATextTRC, int AWhatSignUse,
                       TWBO_GAnteile& AParts, TConsistencyRefs& AKonsistenz);

  struct TData;

 private:
  std::unique_ptr<TData> FData;
};
