#pragma once
// The quick-view configurations a report table fills, as the report element sees them: the
// configuration classes belong to the document library above the element, so the element
// gives them their run-time values only through this interface (the values their frames read).

#include <QString>

class IQuarloQVReportSelector {
 public:
  virtual ~IQuarloQVReportSelector() = default;
  // The data type whose groups and lists a list comparison offers.
  virtual void QVC_SetRuntimeDataType(const QString& ADataType) = 0;
  // Whether a measurement program is chosen together with its data type.
  virtual void QVC_SetWithDataTypeSelect(bool AWithSelect) = 0;
};
