// Declaring the stored items of a class from its rows, and the checked casts.
#include "objectmodel/Quarlo.Declare.h"

#include <QtGlobal>

#include "objectmodel/Quarlo.StreamLoad.h"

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

void QuarloInitDeclaredRow(TG_Quarlo& AQuarlo, const TQuarloPropertyDecl& r) {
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

void QuarloInitDeclared(TG_Quarlo& AQuarlo, const TQuarloPropertyDecls& ADecls) {
  // An object being loaded from a stream record takes its rows' properties in one walk.
  if (TQuarloLoadFrame* f = TQuarloLoadAccess::FrameOf(AQuarlo); f && !f->Node) {
    TQuarloLoadAccess::InitDeclared(AQuarlo, *f, ADecls);
    return;
  }
  for (const TQuarloPropertyDecl& r : ADecls) QuarloInitDeclaredRow(AQuarlo, r);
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
