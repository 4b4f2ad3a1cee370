#include "tables/TG_FieldValidate.h"

#include "objectmodel/TG_StringResources.h"

void TGClass_FieldValidate::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyInt32>(2);
  InitProperty<TG_PropertyInt32>(3);
  for (int no = 4; no <= 9; ++no) InitProperty<TG_PropertyByte>(no);
  InitProperty<TG_PropertyInt32>(10);
  for (int no = 11; no <= 13; ++no) InitProperty<TG_PropertyByte>(no);
  InitProperty<TG_PropertyString>(14);
  for (int no = 15; no <= 18; ++no) InitProperty<TG_PropertyByte>(no);
}

QString TGClass_InputMasksRef::GetUserClassName() { return ResStr(4130); }
