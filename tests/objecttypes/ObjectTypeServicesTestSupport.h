/*
 * Builds small object type definitions in memory, so that a test names just the tables and fields
 * it needs. SetUp loads classes and texts, selects English and puts an empty definitions root in
 * Defs. Type and Table add to that root through the static TypeIn and TableIn, which take the root
 * as an argument, so a test can also fill a second set of definitions. TableIn ends in Fields,
 * which can be called again to append to the same structure. Lines and Children turn results into
 * string lists that compare in one step.
 */
#pragma once
// A small set of object type definitions for the tests of the object type services: object
// types and core structures made by name, with fields by name.
#include <gtest/gtest.h>

#include <QStringList>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

// Option bits of a table description used here.
inline constexpr quint32 kTabMain = 1u << 0;
inline constexpr quint32 kTabUnVisible = 1u << 5;
inline constexpr quint32 kTabClassData = 1u << 10;
inline constexpr quint32 kTabCalculated = 1u << 11;

class ObjectTypeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  }
  static TGClass_ObjectType* TypeIn(TGClass_ObjectTypeDefinitions& d, const QString& desc, const QStringList& tables,
                                    const QString& name = QString()) {
    TGClass_ObjectType* t = d.ObjectTypes()->AddObjectType(desc);
    // Without a name the descriptor serves as the display name too; pass one where a test must
    // tell the two apart.
    t->SetDisplayNamePlain(name.isEmpty() ? desc : name);
    t->SetCoreTableDescriptors(tables);
    return t;
  }
  TGClass_ObjectType* Type(const QString& desc, const QStringList& tables, const QString& name = QString()) {
    return TypeIn(*Defs, desc, tables, name);
  }
  static TGClass_TableStructure* TableIn(TGClass_ObjectTypeDefinitions& d, const QString& desc, quint16 type,
                                         const QStringList& fields, quint32 options = 0,
                                         const QString& name = QString()) {
    TGClass_TableStructure* s = d.AddCoreTableStructure(desc);
    s->Description()->SetTab_Desc(desc);
    // An omitted name is derived, so descriptor "LAY" gives the name "LAY table" and the two texts
    // differ.
    s->Description()->SetTab_Name(name.isEmpty() ? desc + QStringLiteral(" table") : name);
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Opt(options);
    Fields(s, fields);
    return s;
  }
  TGClass_TableStructure* Table(const QString& desc, quint16 type, const QStringList& fields, quint32 options = 0,
                                const QString& name = QString()) {
    return TableIn(*Defs, desc, type, fields, options, name);
  }
  static void Fields(TGClass_TableStructure* s, const QStringList& names, const QString& dic = QString()) {
    // The number passed is the count before the add plus one, so fields number from 1 and a later
    // call goes on where the last one stopped: with two fields present the next gets 3. The name
    // with a tilde appended goes in as a further text that differs from the plain name.
    for (const QString& n : names)
      s->FieldDefs()->AddField(n, QStringLiteral("C"), 20, 0, quint16(s->FieldDefs()->Count() + 1), 0, n + u'~', dic,
                               QString(), QString(), QString(), QString(), 0);
  }
  static QStringList Lines(const TStringList& l) { return l.ToStringList(); }
  // The texts of the child nodes of a node (of the tree's top nodes with nullptr).
  static QStringList Children(TGClass_QuarloTree& tree, TGClass_QuarloTreeNode* node) {
    QStringList out;
    TGClass_QuarloTreeNodes* items = node ? node->Items() : tree.Items();
    for (int i = 0; i < items->Count(); ++i) out << items->Node(i)->Text();
    return out;
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
};
