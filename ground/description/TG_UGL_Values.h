#pragma once
// The values of a ground type in a borehole's ground description: one value per property
// that the ground type of the standard prescribes, free text or a layer-code text of the
// property's dictionary. A value finds its property through the ground type that owns it.
//
// Its XML form is the "PROPERTY" element of the layer document that the standard's style
// sheets transform into the layer text: for a coded value the parsed code tree, code by
// code, with clear texts, norm texts and quantifiers, and, in translation languages 8 and 22,
// adjective endings made to agree with the grammatical gender of the first code found.

#include <QString>

#include "base/Codes.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.Declare.h"

class QXmlStreamWriter;
class TGClass_UGL_Conf_Property;
class TGClass_UGL_Conf_PropertyLink;
class TGClass_UGL_GroundType;

class TGClass_UGL_Property : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Property, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, PropertyGUID),
                    (String, 2, PropValue),
                    (String, 3, UGL_PropertyGUID, NewGuidText()))
 public:
  // The owning ground type (nullptr when there is none).
  TGClass_UGL_GroundType* GroundType() const;
  // In the configured ground type of the owner, the first link of this property's number.
  TGClass_UGL_Conf_PropertyLink* UGL_Conf_PropertyLink() const;
  TGClass_UGL_Conf_Property* UGL_Conf_Property() const;
  QString StructureFieldName() const { return QString::number(PropertyGUID()); }
  bool MainRequired() const;
  bool SubRequired() const;
  // The configured property's name; the number as text without one.
  QString PropertyName() const;
  // Writes the "PROPERTY" element (nothing without a configured property) and returns the
  // grammatical type of the first code found with a definition in the language.
  TCWB_GrammatikType UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC,
                            TCWB_GrammatikType ACurrentGrammatikType) const;

 protected:
  TGClass_UGL_Property() = default;
};

class TGClass_UGL_Properties : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Properties, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Property))
 public:
  // Every value a new identity, or (AClear) every identity empty.
  void BuildGUIDS(bool AClear);
  // The first value of that property number; nullptr when none.
  TGClass_UGL_Property* FindProperty(quint16 APropertyGUID) const;

 protected:
  TGClass_UGL_Properties() = default;
};

// The adjective ending of a grammatical type in translation language 8 or 22; empty for
// any other language.
QString UGLGrammarEnding(quint8 ALanguage, TCWB_GrammatikType AType);
