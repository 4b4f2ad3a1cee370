#pragma once
// Helpers for the tests of stored records: message texts of the record and view classes,
// and loaded nodes built by hand as the stream reader makes them.

#include <QString>

#include "objectmodel/TG_OBJ.h"

namespace loadedtest {

// The texts of the messages that the record and view classes name.
inline QString Messages(int ident) {
  switch (ident) {
    case 8808: return QStringLiteral("User defined view");
    case 6301: return QStringLiteral("long field name");
    case 6312: return QStringLiteral("short field name");
    case 5740: return QStringLiteral("Script");
    case 1661: return QStringLiteral("Create document");
    default: return QStringLiteral("#%1").arg(ident);
  }
}

// A loaded node with the number, appended to owner, which owns it.
inline TG_QuarloLoaded* AddLoaded(TG_Quarlo* owner, quint8 ident) {
  TG_QuarloLoaded* node = TG_QuarloLoaded::CreateRoot().release();
  node->SetIdent(ident);
  owner->ReInsertObject(node);
  return node;
}

// A property of kind P with the number and value, appended to owner.
template <class P, class V>
void AddLoadedValue(TG_Quarlo* owner, quint8 ident, V value) {
  auto* p = static_cast<P*>(P::StaticClass()->Construct());
  p->SetIdent(ident);
  p->SetValue(value);
  owner->ReInsertObject(p);
}

// A loaded collection item of the class classID holding the text as its property 1,
// appended to node, which owns it.
inline void AddLoadedTextItem(TG_QuarloLoaded* node, quint16 classID, const QString& text) {
  TQuarloPtr<TG_QuarloLoaded> child = TG_QuarloLoaded::CreateChild(node);
  child->LoadedQuarloClassID = classID;
  TG_Property* p = child->AddPropertyCollectionItem(TG_PropertyString::StaticClass());
  p->SetIdent(1);
  p->SetVariantValue(TVariant(text));
  node->ReInsertObject(child.release());
}

}  // namespace loadedtest
