#pragma once
// The attribute definition of a graphic document (which object type's attribute tables
// describe the attribute records of its lines and polylines, with copies of the two table
// structures), the short description of that object type, and the data source of a
// data-bound element inside an object frame.

#include <QList>

#include "objectmodel/TG_OBJ.h"
#include "tables/TG_TableStructure.h"

class TGClass_ObjectTypeDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeDescription, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor), (String, 2, DisplayName), (Word32, 3, Options))
 protected:
  TGClass_ObjectTypeDescription() = default;
};

// What the attribute definition takes from an object type: its descriptor, display name in
// the default language, option bits, and its core table structures of table type 25 in
// their order, each with the Tab_Opt of its description (2 lines, 1 polylines).
struct TAttributeObjectType {
  QString Descriptor;
  QString DisplayName;
  quint32 Options = 0;
  QList<std::pair<qint32, TGClass_TableStructure*>> AttributeTables;
};

// The look-up of object types by descriptor in the program's object-type definitions. The
// definitions lie in a library above the graphic elements: that library implements this
// look-up over them and installs it (SetAttributeObjectTypes) while they are loaded.
class IQuarloAttributeObjectTypes {
 public:
  virtual ~IQuarloAttributeObjectTypes() = default;
  // The object type of the descriptor (its create flag not checked) with its core table
  // structures of table type 25 in their order; false when there is none. The structures
  // belong to the definitions and stay valid until they change.
  virtual bool FindAttributeObjectType(const QString& Descriptor, TAttributeObjectType& ObjectType) const = 0;
};

// The installed look-up, or nullptr (none: every descriptor is unknown). Process state: the
// installer keeps it alive until it installs nullptr or another one.
void SetAttributeObjectTypes(const IQuarloAttributeObjectTypes* LookUp);
const IQuarloAttributeObjectTypes* AttributeObjectTypes();

class TGClass_GraphicAttributes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicAttributes, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ObjectTypeDescription, TGClass_ObjectTypeDescription),
                    (Child, 2, LineAttributes, TGClass_TableStructure),
                    (Child, 3, PolylineAttributes, TGClass_TableStructure))
 public:
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The description names an object type.
  bool Defined() const;
  // Both structures back to their defaults, the description from the object type, then the
  // structures of its attribute tables (the last of each kind wins).
  void SetFromObjectType(const TAttributeObjectType& SourceObjectType);
  // Looks the object type up by descriptor through the installed look-up and takes it;
  // nothing changes when there is none (or no look-up is installed). True when taken.
  bool SetNewLTPDescriptor(const QString& Value);

 protected:
  TGClass_GraphicAttributes() = default;
};

// The data source of a data-bound element: the 1-based object of the enclosing multi-object
// frame, and the frame query ("->UTQREP": the frame's own object data).
class TGClass_GraphicObjectLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicObjectLink, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, MFrameObjIndex, 1), (String, 2, QueryName, QStringLiteral("->UTQREP")))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The element that owns the link: its lists fill the link's property frame.
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_GraphicObjectLink() = default;
};
