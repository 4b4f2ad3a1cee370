#pragma once
// The messages that the service holds for the controller ("GET_ServiceMessages"): a list of
// text lines, oldest first. Marking the stack transmitted drops the lines that were sent.

#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_MessageStack : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MessageStack, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Messages, TGClass_StringList))
 public:
  void InitRuntime() override;

  // Child 1: the string list of the lines.
  QStringList MessageLines() const;

  // Append lines and clear Transmitted.
  void AddString(const QString& AValue);
  void AddItems(const QStringList& AList);

  bool Transmitted() const { return FTransmitted; }
  // True first frees every line; False only stores the flag.
  void SetTransmitted(bool AValue);

 protected:
  TGClass_MessageStack() = default;

 private:
  bool FTransmitted = false;  // not stored
};
