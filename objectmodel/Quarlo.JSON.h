#pragma once
// The two JSON forms of persistent objects.
//
// The class JSON form is a round-trip form: {"<stored class name after its first '_'>":
// {members}, "StmIdf": <version>}. Its member names come from the attribute table that a
// class declares (one TQuarloAttribute per stream number); items without an attribute are
// not written. Reading goes through a TG_QuarloLoaded tree and the object's declarations.
//
// The JSON export is a one-way form for other programs: {"<class name>": {exported
// properties}}, made of the published properties whose names the class lists in
// GetJSONExportPropertyNames.

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "objectmodel/TG_OBJ.h"
#include "platform/Variant.h"

inline constexpr int ClassJSONMaxNesting = 256;

// Names the JSON member of one stream number of a class.
class TQuarloAttribute {
 public:
  // APropertyName: one or more names, comma-separated; the last one is written.
  TQuarloAttribute(int AStreamIdent, const QString& APropertyName, const QString& AGClassName);

  quint8 StreamIdent() const { return FStreamIdent; }
  const QStringList& PropertyNames() const { return FPropertyNames; }
  QString PropertyName() const { return FPropertyNames.isEmpty() ? QString() : FPropertyNames.last(); }
  // The names in UTF-8, as the JSON text holds them.
  const std::vector<std::string>& PropertyNamesUtf8() const { return FPropertyNamesUtf8; }
  // The written name as the JSON text starts the member: quoted, escaped, then ": ".
  const std::string& MemberText() const { return FMemberText; }
  const QString& GClassName() const { return FGClassName; }

  bool IsClass() const { return FGClassName.startsWith(QLatin1String("TGClass_")); }
  bool IsProperty() const { return !IsClass(); }
  // A new empty value of the kind named exactly by GClassName; nullptr for any other name.
  TQuarloPtr<TG_Property> GetPropertyInstance() const;
  // Sets AProperty from a member value: date-times and times from ISO 8601 texts (turned
  // into local time; other texts give 0), binary data from an array of bytes, every other
  // kind through its variant. A value that does not convert raises EQuarloError 1631.
  void ReadPropertyValue(const nlohmann::ordered_json& AJSONValue, TG_Property& AProperty) const;

 private:
  quint8 FStreamIdent;
  QStringList FPropertyNames;
  std::vector<std::string> FPropertyNamesUtf8;
  std::string FMemberText;
  QString FGClassName;
};

// One row of a class's attribute table.
struct TQuarloAttributeDecl {
  int StreamIdent;
  const char* PropertyNames;
  const char* GClassName;
};

// The attribute table made from the rows a class declares (objectmodel/Quarlo.Declare.h):
// a property or child row under its name (a Secret row is left out), collection items
// under the item class's name after its first '_', property values under "Value".
QList<TQuarloAttribute> QuarloAttributesFromDeclarations(TG_QuarloClass AClass);
// Sets the attribute table of a class (replacing one set before). The class tables do this
// for each class registered with its JSON form.
void RegisterQuarloAttributes(TG_QuarloClass AClass, const QList<TQuarloAttribute>& AAttributes);

// A hand-made attribute table for a class without declaration rows (tests). As static data:
//   static const TQuarloAttributeTable JSONAttributes(TGClass_Foo::StaticClass(), {
//       {1, "Ident", "TG_PropertyWord32"}, {2, "Name", "TG_PropertyString"}});
class TQuarloAttributeTable {
 public:
  TQuarloAttributeTable(TG_QuarloClass AClass, std::initializer_list<TQuarloAttributeDecl> ARows);
};

// The attributes declared on exactly this class (not on its ancestors), in order.
const QList<TQuarloAttribute>& QuarloAttributes(TG_QuarloClass AClass);

// --- published properties, read by the JSON export
enum class TPublishedKind : quint8 {
  Integer,      // 32 or 64 bits
  Text,         // characters and texts of any kind
  Boolean,
  Enumeration,  // written as its ordinal
  DateTime,     // date-time or time
  Float,
  Object,       // a persistent object
  Other,        // not exported
};

struct TQuarloPublishedProperty {
  const char* Name;
  TPublishedKind Kind;
  // The value (nullptr: the property cannot be read). Object properties use GetObject.
  TVariant (*Get)(TG_Quarlo& AObject) = nullptr;
  TG_Quarlo* (*GetObject)(TG_Quarlo& AObject) = nullptr;
};

// Declares the published properties of a class, in declaration order, as static data in
// the class's source file (like the attribute table).
class TQuarloPublishedTable {
 public:
  TQuarloPublishedTable(TG_QuarloClass AClass, std::initializer_list<TQuarloPublishedProperty> ARows);
};

// The published properties of the class: its own first, then those of each ancestor.
QList<TQuarloPublishedProperty> QuarloPublishedProperties(TG_QuarloClass AClass);

// --- class JSON form
// Fills AJSONObject (a JSON object) with the object's members.
void StoreClassJSONObject(TG_Quarlo& AQuarlo, nlohmann::ordered_json& AJSONObject);
QString SaveToClassJSONString(TG_Quarlo& AQuarlo);
// UTF-8 with byte order mark, replacing the file.
void SaveToClassJSONFile(TG_Quarlo& AQuarlo, const QString& FileName);
// A text that is no JSON object loads nothing and raises nothing. A "StmIdf" above the
// class's version raises EQuarloError 1627 (the class's version as arguments); a "StmIdf"
// that is no number and nesting deeper than ClassJSONMaxNesting raise 1631. The object is
// unchanged after every failure.
void LoadFromClassJSONString(TG_Quarlo& AQuarlo, const QString& AClassJSON);
// A byte order mark selects the encoding; without one, UTF-8.
void LoadFromClassJSONFile(TG_Quarlo& AQuarlo, const QString& FileName);

// Fills a loaded node from a JSON object with the attributes of the class named AClassName.
void LoadFromJSONObject(TG_QuarloLoaded& ANode, const nlohmann::ordered_json& AJSONObject,
                        const QString& AClassName);
// Fills a loaded node from a JSON array with the item kind the collection class declares.
void LoadFromJSONArray(TG_QuarloLoaded& ANode, const nlohmann::ordered_json& AJSONArray,
                       const QString& AClassName);

// --- JSON export
QString SaveToJSONExportString(TG_Quarlo& AQuarlo);

// ISO 8601 with milliseconds and the local time zone's offset; empty for a value that is
// no date.
QString DateTimeToISO8601Local(TDateTime AValue);
