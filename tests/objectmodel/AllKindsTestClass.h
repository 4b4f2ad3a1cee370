#pragma once
// A test class that declares one property of every kind, numbered 1 to 12 in tag order.
#include "objectmodel/TG_OBJ.h"

class TGClass_TestAllKinds : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestAllKinds, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyByte>(2);
    InitProperty<TG_PropertyInt16>(3);
    InitProperty<TG_PropertyInt32>(4);
    InitProperty<TG_PropertyWord16>(5);
    InitProperty<TG_PropertyWord32>(6);
    InitProperty<TG_PropertyReal>(7);
    InitProperty<TG_PropertyDateTime>(8);
    InitProperty<TG_PropertyStream>(9);
    InitProperty<TG_PropertyMemo>(10);
    InitProperty<TG_PropertyTime>(11);
    InitProperty<TG_PropertyUInt64>(12);
  }
};
