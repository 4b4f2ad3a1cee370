#pragma once
// The readable storage form of persistent objects: the class XML document
//
//   <?xml version="1.0" encoding="UTF-8"?><QuarloClass Version="1.0"><Entry P01WL="1" .../></QuarloClass>
//
// An object element is named after the stored class name without "TGClass_"; it carries
// "ID" when its number is not 0, one attribute "P" + two-digit number + kind identifier
// per property, and one child element per child object. A collection of property values
// carries "PropertyClass" (the kind identifier) and one "Item" element with "Value" per
// value. Reading goes through a TG_QuarloLoaded tree and the object's own declarations.
//
// Also here: the element tree (TGXMLNode) through which a class writes an XML document of
// its own design (TGStoreXML).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "objectmodel/TG_OBJ.h"

enum TTG_ClassXMLOption : quint8 { tgxmlco_AddObjectPathInfo = 1 };
// A set of TTG_ClassXMLOption bits. Passed down the writing; it changes nothing in the text.
using TTG_ClassXMLOptions = quint8;

inline constexpr int ClassXMLMaxNesting = 256;

// One element of an XML document a class builds itself: name, attributes in the order
// they were set, child elements in order.
class TGXMLNode {
 public:
  explicit TGXMLNode(const QString& AName = QString()) : FName(AName) {}
  const QString& NodeName() const { return FName; }
  // Sets or replaces an attribute (a replaced one keeps its place).
  void SetAttribute(const QString& AName, const QString& AValue);
  QString Attribute(const QString& AName) const;
  bool HasAttribute(const QString& AName) const;
  const QList<QPair<QString, QString>>& Attributes() const { return FAttributes; }
  TGXMLNode* AddChild(const QString& AName);
  const std::vector<std::unique_ptr<TGXMLNode>>& ChildNodes() const { return FChildren; }
  QString Text() const { return FText; }
  void SetText(const QString& AText) { FText = AText; }

 private:
  QString FName;
  QString FText;
  QList<QPair<QString, QString>> FAttributes;
  std::vector<std::unique_ptr<TGXMLNode>> FChildren;
};

// The class name under which an object is written into XML and JSON documents: its class
// name, or the former name of a renamed class.
QString GetStoredClassName(const TG_Quarlo& AQuarlo);

// --- class XML form
// The whole document as UTF-8 bytes (declaration with encoding "UTF-8", no indentation).
QByteArray SaveToClassXMLBytes(TG_Quarlo& AQuarlo, TTG_ClassXMLOptions ClassXMLOptions = 0);
void SaveToClassXMLStream(TG_Quarlo& AQuarlo, TQuarloStream& S,
                          TTG_ClassXMLOptions ClassXMLOptions = 0);
void SaveToClassXMLFile(TG_Quarlo& AQuarlo, const QString& FileName,
                        TTG_ClassXMLOptions ClassXMLOptions = 0);
QString SaveToClassXMLString(TG_Quarlo& AQuarlo, TTG_ClassXMLOptions ClassXMLOptions = 0);

// Loads the object from a class XML document (encoding taken from the document). A text
// that does not parse, nesting deeper than ClassXMLMaxNesting and a value that cannot be
// read as its kind raise EQuarloError 1631 with the object unchanged; so does a document
// without the object's element.
void LoadFromClassXMLBytes(TG_Quarlo& AQuarlo, const QByteArray& AXML);
// The whole stream from its start; what TG_Quarlo::LoadFromClassXMLStream does.
void LoadFromClassXMLStreamData(TG_Quarlo& AQuarlo, TQuarloStream& S);
void LoadFromClassXMLString(TG_Quarlo& AQuarlo, const QString& AXML);
// EQuarloError 1686 with the file name when the file cannot be read.
void LoadFromClassXMLFile(TG_Quarlo& AQuarlo, const QString& FileName);

// The document as the string value AIdent of section ASectionName directly under the
// user's settings key; reading answers false for a missing or empty value and for any
// failure, leaving the object as it was.
void SaveToUserRegistry(TG_Quarlo& AQuarlo, const QString& ASectionName, const QString& AIdent);
bool LoadFromUserRegistry(TG_Quarlo& AQuarlo, const QString& ASectionName, const QString& AIdent);

// --- documents of a class's own design (TGStoreXML)
void TGStoreXMLCollection(TG_Quarlo& AQuarlo, TGXMLNode* ParentNode);
QByteArray SaveToXMLBytes(TG_Quarlo& AQuarlo);
void SaveToXMLStream(TG_Quarlo& AQuarlo, TQuarloStream& AStream);
void SaveToXMLFile(TG_Quarlo& AQuarlo, const QString& FileName);
// The document text without an encoding in the declaration; with AEncodingName, the
// declaration names that encoding.
QString SaveToXMLString(TG_Quarlo& AQuarlo);
QString SaveToXMLString(TG_Quarlo& AQuarlo, const QString& AEncodingName);

// --- shared by the XML and JSON forms
// Calls BeforeTGStore on construction and AfterTGStore when it goes out of scope; a fault
// in AfterTGStore is swallowed so that it cannot hide the outcome of the store itself.
class TStoreBracket {
 public:
  explicit TStoreBracket(TG_Quarlo& AQuarlo);
  ~TStoreBracket();
  TStoreBracket(const TStoreBracket&) = delete;
  TStoreBracket& operator=(const TStoreBracket&) = delete;

 private:
  TG_Quarlo& FQuarlo;
};
// The items in ascending order of their numbers when the first item's number is not 0,
// otherwise in list order.
QList<TG_Object*> ItemsInStoreOrder(const TG_Quarlo& AQuarlo);
// From the object's collection description: the item kind of a collection of property
// values (nullptr for any other object), and whether it is a collection of objects. An
// empty collection is one too.
TG_PropertyClass PropertyCollectionKind(TG_Quarlo& AQuarlo);
bool IsObjectCollection(TG_Quarlo& AQuarlo);
// The identifier of a class name (old names of renamed classes included); none when the
// name is not registered.
std::optional<quint16> RegisteredClassID(const QString& AClassName);
TQuarloPtr<TG_QuarloLoaded> NewLoadedNode(quint16 AClassID, quint8 AIdent);
// Appends an item to a loaded node, which owns it from then on.
void AppendLoaded(TG_QuarloLoaded& AParent, TQuarloPtr<TG_Object> AItem);
// EQuarloError 1631 with a detail line naming what could not be read.
[[noreturn]] void RaiseFormReadError(const QString& ADetail);
// A JSON number, text or truth value as a variant; 1631 (the value as detail) for any other.
TVariant JSONScalarToVariant(const nlohmann::ordered_json& AValue);
