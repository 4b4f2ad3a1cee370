/*
 * The classes cover the shapes a class form has to handle: single values, a class without
 * properties, collections of values, a collection of objects, and a probe that combines them. Each
 * class declares its numbered properties in InitProperties, and the attribute tables further down
 * give those same numbers their JSON names, so the two must be changed together.
 * RegisterFormClasses has to run before a test relies on the registered identifiers.
 */
#pragma once
// Small persistent classes for the tests of the XML and JSON class forms.

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_OBJ.h"

namespace formtest {

// Shaped like the message entry (1 = number, 2 = German text, 3 = English text), with a
// default of its own and JSON names; registered under its own identifier.
class TGClass_FormEntry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormEntry, TG_Quarlo)
 public:
  // The base class sets up its properties first, then the entry adds its own three.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyWord32>(1);
    // The default is written only when InitProperty reports success, so property 2 is not set
    // without having been set up. An entry that is given no German text therefore holds "default",
    // while property 3 gets no such value.
    if (InitProperty<TG_PropertyString>(2)) SetPVString(2, QStringLiteral("default"));
    InitProperty<TG_PropertyString>(3);
  }
};

// A persistent class with no items.
class TGClass_FormEmpty : public TG_Quarlo {
  // Adds no property of its own and has no attribute table below; it does have an identifier.
  QUARLO_CLASS(TGClass_FormEmpty, TG_Quarlo)
};

// A collection of text values.
class TGClass_FormTexts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormTexts, TG_Quarlo)
 public:
  // The element class is named here and again in GetCollectionClassInfo; both must name the same
  // one.
  void InitProperties() override { InitPropertyCollection(TG_PropertyString::StaticClass()); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.PropertyClass = TG_PropertyString::StaticClass();
  }
};

// A collection of unsigned 32-bit values.
class TGClass_FormNumbers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormNumbers, TG_Quarlo)
 public:
  void InitProperties() override { InitPropertyCollection(TG_PropertyWord32::StaticClass()); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    // The base class fills the options first, so the element class set afterwards is the one that
    // stands.
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.PropertyClass = TG_PropertyWord32::StaticClass();
  }
};

// A collection of entries.
class TGClass_FormEntries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormEntries, TG_Quarlo)
 public:
  // The elements are objects here, so the class is given through LoadClassCollection and
  // CollectionClass, where the value collections use InitPropertyCollection and PropertyClass.
  void InitProperties() override { LoadClassCollection(TGClass_FormEntry::StaticClass()); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.CollectionClass = TGClass_FormEntry::StaticClass();
  }
  // Adds an element of the same class the collection declares and returns it, so a test can fill
  // it in at once.
  TG_Quarlo* Add() { return AddClassToCollection(TGClass_FormEntry::StaticClass()); }
};

// Every kind, a number above 99 and three kinds of child.
class TGClass_FormProbe : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormProbe, TG_Quarlo)
 public:
  // Values take the numbers 1 to 12 and 120, children 20 to 23. The numbers are free to have gaps,
  // but each must be unique within the class and reappear in kProbeAttributes.
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyByte>(2);
    InitProperty<TG_PropertyInt16>(3);
    InitProperty<TG_PropertyInt32>(4);
    InitProperty<TG_PropertyWord16>(5);
    InitProperty<TG_PropertyWord32>(6);
    InitProperty<TG_PropertyReal>(7);
    InitProperty<TG_PropertyDateTime>(8);
    InitProperty<TG_PropertyMemo>(9);
    InitProperty<TG_PropertyTime>(10);
    InitProperty<TG_PropertyUInt64>(11);
    InitProperty<TG_PropertyStream>(12);
    InitProperty<TG_PropertyString>(120);
    InitQuarloClass(TGClass_FormTexts::StaticClass(), 20);
    InitQuarloClass(TGClass_FormEntries::StaticClass(), 21);
    // A single entry as a direct child, next to number 21, which holds a whole collection of the
    // same class.
    InitQuarloClass(TGClass_FormEntry::StaticClass(), 22);
    InitQuarloClass(TGClass_FormNumbers::StaticClass(), 23);
  }
};

// The JSON member names of the classes.
inline const TQuarloAttributeTable kEntryAttributes(TGClass_FormEntry::StaticClass(),
                                             {{1, "Ident", "TG_PropertyWord32"},
                                              {2, "German", "TG_PropertyString"},
                                              {3, "Old,English", "TG_PropertyString"}});
// A collection's elements have no property number of their own, so their name is listed under 0.
// In the three collection tables the last column names the element type.
inline const TQuarloAttributeTable kTextsAttributes(TGClass_FormTexts::StaticClass(),
                                             {{0, "Value", "TG_PropertyString"}});
inline const TQuarloAttributeTable kNumbersAttributes(TGClass_FormNumbers::StaticClass(),
                                               {{0, "Value", "TG_PropertyWord32"}});
inline const TQuarloAttributeTable kEntriesAttributes(TGClass_FormEntries::StaticClass(),
                                               {{0, "Entry", "TGClass_FormEntry"}});
// Rows are matched by their number, not their place: 120 stands before 20 here. For a child the
// last column holds its class name, which must be spelled exactly like the class.
inline const TQuarloAttributeTable kProbeAttributes(
    TGClass_FormProbe::StaticClass(),
    {{1, "Text", "TG_PropertyString"},     {2, "Byte", "TG_PropertyByte"},
     {3, "Int16", "TG_PropertyInt16"},     {4, "Int32", "TG_PropertyInt32"},
     {5, "Word16", "TG_PropertyWord16"},   {6, "Word32", "TG_PropertyWord32"},
     {7, "Real", "TG_PropertyReal"},       {8, "Stamp", "TG_PropertyDateTime"},
     {9, "Memo", "TG_PropertyMemo"},       {10, "Time", "TG_PropertyTime"},
     {11, "Big", "TG_PropertyUInt64"},     {12, "Data", "TG_PropertyStream"},
     {120, "High", "TG_PropertyString"},   {20, "Texts", "TGClass_FormTexts"},
     {21, "Entries", "TGClass_FormEntries"}, {22, "Entry", "TGClass_FormEntry"},
     {23, "Numbers", "TGClass_FormNumbers"}});

// The identifiers 60001 to 60006 are each used once; a further class needs a number outside them.
inline constexpr quint16 kFormEntryID = 60006;

// Registers the classes (the registry is reset before each test).
inline void RegisterFormClasses() {
  // Registrations do not survive the reset, so each test that needs these classes calls this
  // again.
  RegisterQuarloClass(TGClass_FormEntry::StaticClass(), kFormEntryID);
  RegisterQuarloClass(TGClass_FormEmpty::StaticClass(), 60001);
  RegisterQuarloClass(TGClass_FormTexts::StaticClass(), 60002);
  RegisterQuarloClass(TGClass_FormEntries::StaticClass(), 60003);
  RegisterQuarloClass(TGClass_FormProbe::StaticClass(), 60004);
  RegisterQuarloClass(TGClass_FormNumbers::StaticClass(), 60005);
}

// Short form for tests that look at one property; the result of FindProperty is passed on
// unchecked.
inline TG_Property* Prop(TG_Quarlo& q, int n) { return q.FindProperty(n); }

}  // namespace formtest
