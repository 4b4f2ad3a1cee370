#pragma once
// A quick-view range configuration as the data-sequence element sees it: the configuration
// class belongs to the document library above the element, so the element reaches it only
// through this interface. It names the element (and optionally one of its series) whose value
// axis it edits, carries the range, tells which element kinds it offers and collects the
// references of the elements that can serve it.

#include <QString>

class TG_Quarlo;

class IQuarloQVRangeSelector {
 public:
  virtual ~IQuarloQVRangeSelector() = default;
  // The element and the serie of the chosen reference (nullptr when none).
  virtual TG_Quarlo* QVC_ReferencedElement() const = 0;
  virtual TG_Quarlo* QVC_ReferencedDetail() const = 0;
  virtual double QVC_UserFrom() const = 0;
  virtual double QVC_UserTo() const = 0;
  virtual void QVC_SetUserRange(double AFrom, double ATo) = 0;
  // Whether the set of element kinds ElementTypes holds AKind (nullptr: every kind).
  virtual bool QVC_ElementTypeIncluded(TG_Quarlo* ElementTypes, quint16 AKind) const = 0;
  // Adds a reference (name, element and serie) to the reference list References.
  virtual void QVC_AddRangeReference(TG_Quarlo* References, const QString& AName, TG_Quarlo* AElement,
                                     TG_Quarlo* ADetail) = 0;
};
