#pragma once
// The line style holder of the line element (a node of its own in the property tree), and
// the attribute values that line and polyline elements carry under the attribute
// definition of their graphic.
//
// The attribute values are one record of the graphic's attribute table structure for the
// element's kind; an element writes its attributes only when the record holds values.

#include "graphics/primitives/TG_Line.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_Record.h"

class TGClass_OutLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OutLine, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Line, TGClass_Line, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 201; }
  TGClass_Line* GetLine() const { return Line(); }

 protected:
  TGClass_OutLine() = default;
};

class TGClass_GraphicElementAttributes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicElementAttributes, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, AttributeRecord, TGClass_Record))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AssignRuntime(TG_Quarlo* Source) override;
  // The attribute record (child 1).
  TGClass_Record* GetAttributeRecord() const { return AttributeRecord(); }
  // No values in the record (no record counts as empty).
  bool IsEmpty() const;
  // Clears the values of the record.
  void ClearRecord();

  // The attribute kind the record belongs to: 2 for a line and an open polyline, 1 for a
  // closed polyline (run-time).
  qint32 AttributeType = 0;

 protected:
  TGClass_GraphicElementAttributes() = default;
};

// Takes empty attributes out of their element's item list while the element is written and
// puts them back at the same place afterwards (BeforeTGStore / AfterTGStore).
class TDetachedAttributes {
 public:
  void Detach(TG_Quarlo& Element, TGClass_GraphicElementAttributes* Attributes);
  void Reattach(TG_Quarlo& Element);
  TGClass_GraphicElementAttributes* SavedAttributes() const { return FSaved; }

 private:
  TGClass_GraphicElementAttributes* FSaved = nullptr;
  int FIndex = -1;
};
