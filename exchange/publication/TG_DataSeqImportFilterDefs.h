#pragma once
// Two small records of the data-sequence import beside the filter definitions
// (objecttypes/TG_DataSeqImportFilterDefs.h): the node information the measurement editor
// asks of a tree node, and the parameter list of a data-sequence graphic.

#include <QString>

#include "graphics/dataseq/TG_DataSeqParams.h"
#include "measurements/TG_MESEditInvType.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objecttypes/TG_DataSeqImportFilterDefs.h"

// What a node of the object tree tells the measurement editor.
class TGClass_DataEditNodeInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataEditNodeInfo, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, NodeInvTypes, TGClass_MESEditInvTypes),
                    (Bool, 2, NodeReadOnly, false),
                    (String, 3, ObjectTypeDesc))
 public:
  static constexpr quint16 ClassID = 1090;

 protected:
  TGClass_DataEditNodeInfo() = default;
};

// The parameter list of a data-sequence graphic: at least one parameter, numbered in order.
class TGClass_DataSeqParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSeqParam, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 771;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void AfterInitClass() override;

 protected:
  TGClass_DataSeqParams() = default;
};
