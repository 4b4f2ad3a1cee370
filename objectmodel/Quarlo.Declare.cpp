// Declaring the stored items of a class from its rows, and the checked casts.
#include "objectmodel/Quarlo.Declare.h"

#include <QtGlobal>

const TQuarloPropertyDecl* TQuarloPropertyDecls::Find(int Ident) const {
  for (const TQuarloPropertyDecl& r : *this)
    if ((r.Role == TQuarloPropertyDecl::Property || r.Role == TQuarloPropertyDecl::Child) && r.Ident == Ident)
      return &r;
  return nullptr;
}

const TQuarloPropertyDecl* TQuarloPropertyDecls::CollectionRow() const {
  for (const TQuarloPropertyDecl& r : *this)
    if (r.Role == TQuarloPropertyDecl::Items || r.Role == TQuarloPropertyDecl::Values) return &r;
  return nullptr;
}

void QuarloInitDeclared(TG_Quarlo& AQuarlo, const TQuarloPropertyDecls& ADecls) {
  for (const TQuarloPropertyDecl& r : ADecls) {
    switch (r.Role) {
      case TQuarloPropertyDecl::Property:
        if (AQuarlo.InitProperty(r.Kind(), r.Ident) && r.SetDefault) r.SetDefault(&AQuarlo);
        break;
      case TQuarloPropertyDecl::Child:
        AQuarlo.InitQuarloClass(r.Class(), r.Ident, r.SortID);
        break;
      case TQuarloPropertyDecl::Items:
        AQuarlo.LoadClassCollection(r.Class());
        break;
      case TQuarloPropertyDecl::Values:
        AQuarlo.InitPropertyCollection(r.Kind());
        break;
    }
  }
}

const TQuarloPropertyDecls& QuarloDeclaredRows(TG_QuarloClass AClass) {
  static const TQuarloPropertyDecls none;
  return AClass && AClass->Declared ? AClass->Declared() : none;
}

const TQuarloPropertyDecl* QuarloDeclaredCollection(TG_QuarloClass AClass) {
  for (TG_QuarloClass c = AClass; c; c = c->Parent)
    if (const TQuarloPropertyDecl* r = QuarloDeclaredRows(c).CollectionRow()) return r;
  return nullptr;
}

void QuarloCastFailed(const TG_Quarlo* Q, TG_QuarloClass Expected) {
  qFatal("QuarloCast: %s is no %s", Q ? Q->ClassType()->Name : "null object", Expected->Name);
}
