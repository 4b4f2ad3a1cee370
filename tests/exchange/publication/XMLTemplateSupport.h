#pragma once
// Templates made by hand for the XML export tests: a document whose object is a small
// borehole of the object-type fixture, nodes with their transform items, and the written
// XML of a run.
#include <QString>

#include "../../objects/ObjectFixture.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_XMLExport.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace xmlfixture {

using namespace objectfixture;

// The object: general data, a layer table "LAYERS" (type 2) and a sample table "SAMPLES"
// (type 7) with three records in the order given.
inline TQuarloPtr<TG_Quarlo> Borehole(const QString& AType = QStringLiteral("BOREHOLE")) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(AType, {{"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N", "SOIL", "PET1B4", "PET5", "PET6", "PET7", "PET16",
                                        "PET17", "PET8", "PET18", "PET19", "PET9", "PET20", "PET21"}},
                         {"SAMPLES", 7, {"LOCID", "RECID", "NAME", "DEPTH", "X", "Y"}}});
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("SAMPLES"));
  AddRow(samples, {{2, QStringLiteral("S1")}, {3, QStringLiteral("1.5")}});
  AddRow(samples, {{2, QStringLiteral("S2")}, {3, QStringLiteral("2.5")}});
  AddRow(samples, {{2, QStringLiteral("S3")}, {3, QStringLiteral("3.5")}});
  return TQuarloPtr<TG_Quarlo>(object.release());
}

// The classes and the message tables (the process state is reset before every test).
inline void Prepare() {
  RegisterPublicationClasses();
  if (ResStr(8441).isEmpty()) LoadAllStringResources();
}

inline TQuarloPtr<TGClass_XML_Document> Document(const QString& ARootTag = QStringLiteral("root")) {
  Prepare();
  TQuarloPtr<TGClass_XML_Document> doc = TGClass_XML_Document::CreateRoot();
  doc->RootNode()->SetTagName(ARootTag);
  return doc;
}

inline TGClass_XML_Node* AddNode(TGClass_XML_Node* AParent, const QString& ATag, TTransformItemType AType = Transform_Nothing,
                                 const QString& AText = QString()) {
  auto* n = AddItemOf<TGClass_XML_Node>(AParent->XML_Nodes());
  n->SetTagName(ATag);
  n->SetNodeText(AText);
  n->XML_TransformItem()->SetTransformType(AType);
  n->AfterInitClass();
  return n;
}

inline TGClass_XML_Node* AddMacroNode(TGClass_XML_Node* AParent, const QString& ATag, const QString& AMacro,
                                      const QString& ACondition = QString()) {
  TGClass_XML_Node* n = AddNode(AParent, ATag);
  n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(AMacro);
  n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroCondition(ACondition);
  n->XML_TransformItem()->SetTransformType(Transform_Macro);
  n->AfterInitClass();
  return n;
}

inline TGClass_XML_Node* AddTableNode(TGClass_XML_Node* AParent, const QString& ATag, const QString& ATable,
                                      TGeneratorType AGenerator) {
  TGClass_XML_Node* n = AddNode(AParent, ATag);
  n->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(ATable);
  n->XML_TransformItem()->XML_TransformItem_Table()->SetGeneratorType(AGenerator);
  n->XML_TransformItem()->SetTransformType(Transform_Table);
  n->AfterInitClass();
  return n;
}

inline TGClass_XML_Attribute* AddAttribute(TGClass_XML_Node* ANode, const QString& AName, const QString& AContent,
                                           const QString& AMacro = QString()) {
  auto* a = AddItemOf<TGClass_XML_Attribute>(ANode->XML_Attributes());
  a->SetName(AName);
  a->SetContent(AContent);
  if (!AMacro.isNull()) {
    a->TransformItem()->SetTransformType(Transform_Macro);
    a->TransformItem()->XML_TransformItem_Macro()->SetMacroText(AMacro);
  }
  return a;
}

// A run copy of the template with the borehole loaded; the caller frees it.
inline TQuarloPtr<TGClass_XML_Document> RunCopy(TGClass_XML_Document& ATemplate,
                                                TQuarloPtr<TG_Quarlo> AObject = Borehole()) {
  TQuarloPtr<TG_Quarlo> copy = ATemplate.CreateCopy();
  TQuarloPtr<TGClass_XML_Document> doc(QuarloDynCast<TGClass_XML_Document>(copy.release()));
  doc->SetLocObj(std::move(AObject));
  return doc;
}

// The XML of a run without its declaration.
inline QString RunXML(TGClass_XML_Document& ATemplate, TQuarloPtr<TG_Quarlo> AObject = Borehole()) {
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(ATemplate, std::move(AObject));
  copy->RunTransformation();
  QString text = QString::fromUtf8(copy->SaveToXMLBytes());
  return text.mid(text.indexOf(QStringLiteral("?>")) + 2).trimmed();
}

}  // namespace xmlfixture
