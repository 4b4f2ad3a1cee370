#pragma once
// A small protocol of parameters by what happened to them: added, changed, ignored,
// deleted or failed, each as a ";" list with its count.

#include "objectmodel/Quarlo.Declare.h"

enum TDataChangeProtocolType : quint8 { dcpAdd = 0, dcpChange = 1, dcpIgnore = 2, dcpDelete = 3, dcpError = 4 };

class TGClass_DataChangeProtocol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataChangeProtocol, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ParameterAdd),
                    (Int16, 2, ParameterAddCount),
                    (String, 3, ParameterChange),
                    (Int16, 4, ParameterChangeCount),
                    (String, 5, ParameterIgnore),
                    (Int16, 6, ParameterIgnoreCount),
                    (String, 7, ParameterDelete),
                    (Int16, 8, ParameterDeleteCount),
                    (String, 9, ParameterError),
                    (Int16, 10, ParameterErrorCount))
 public:
  // Types 0 to 4: the list of that type (properties 2t + 1, 2t + 2) gets the parameter,
  // after a ";" when it was not empty, and its count grows by 1. Other values: nothing.
  void AddParameter(int ADcpType, const QString& AParameter);
  void Reset();

 protected:
  TGClass_DataChangeProtocol() = default;
};
