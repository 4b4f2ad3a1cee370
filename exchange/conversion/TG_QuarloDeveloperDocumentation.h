/*
 * Declares a tree of persistent classes: the root owns one list, its items own two further lists,
 * and those end in plain data records. The list classes add no fields of their own and override
 * GetCollectionClassInfo to name the class of their items. Constructors are protected, so outside
 * code cannot declare such objects directly.
 */
#pragma once
// The developer documentation of the persistent classes: per class its identifier, name and
// text, its numbered properties and the classes it holds. Stored as a class stream with its
// own header ("Quarlo-QuarloDeveloperDocumentation" 1.0).

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

// A leaf of the tree that describes one property. PropertyIndex is declared as Byte, so it can
// number at most 0 to 255, while PropertyMin and PropertyMax are reals whatever PropertyStreamType
// says.
class TGClass_QuarloPropertyDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloPropertyDescription, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, PropertyIndex),
                    (String, 2, PropertyXMLID),
                    (String, 3, PropertyStreamType),
                    (String, 4, PropertyName),
                    (String, 5, PropertyDescription),
                    (String, 6, PropertyDefaultValue),
                    (Real, 7, PropertyMin),
                    (Real, 8, PropertyMax))
 public:
  // Lists show the item by its PropertyName; an item without a name therefore shows an empty text.
  QString GetUserClassName() override { return PropertyName(); }

 protected:
  TGClass_QuarloPropertyDescription() = default;
};

class TGClass_QuarloPropertyDescriptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloPropertyDescriptions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloPropertyDescription, tcfb_allbuttons))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_QuarloPropertyDescriptions() = default;
};

// Names a held class by index and two names instead of embedding its full description. This keeps
// the tree finite even where classes hold each other.
class TGClass_QuarloClassDescriptionRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloClassDescriptionRef, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, ClassIndex),
                    (String, 2, GClassName),
                    (String, 3, DisplayName))
 protected:
  TGClass_QuarloClassDescriptionRef() = default;
};

class TGClass_QuarloSubClassDescriptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloSubClassDescriptions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloClassDescriptionRef, tcfb_allbuttons))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_QuarloSubClassDescriptions() = default;
};

// Joins the texts of one class with its two child lists. The numbers 1 to 5 are unique within the
// class and have to stay so when a property is added.
class TGClass_QuarloClassDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloClassDescription, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ClassID),
                    (String, 2, QuarloClassName),
                    (String, 3, ClassDescription),
                    (Child, 4, QuarloPropertyDescriptions, TGClass_QuarloPropertyDescriptions),
                    (Child, 5, QuarloSubClassDescriptions, TGClass_QuarloSubClassDescriptions))
 protected:
  TGClass_QuarloClassDescription() = default;
};

class TGClass_QuarloClassDescriptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloClassDescriptions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QuarloClassDescription, tcfb_allbuttons))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_QuarloClassDescriptions() = default;
};

// The root, and the one class here that also implements IQuarloStream; the classes below it are
// reached through its single child list.
class TGClass_QuarloDeveloperDocumentation : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_QuarloDeveloperDocumentation, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QuarloClassDescriptions, TGClass_QuarloClassDescriptions))
 public:
  // "Quarlo-QuarloDeveloperDocumentation", versions 1.0 written and read, old identifier 0.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

 protected:
  TGClass_QuarloDeveloperDocumentation() = default;
};
