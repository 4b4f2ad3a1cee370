#pragma once
// Walking an object tree: what the navigation operations of TG_Quarlo take besides class
// records and numbers, and the order in which the XML and JSON writers put the items of
// an object.

#include "objectmodel/TG_OBJ.h"

// What FindChildClassByStringMatch compares AMatch with.
enum TMatchTrigger : quint8 {
  match_byName,  // GetUserClassName
  match_byGUID,  // GetGUID
};

// Orders two items by their number, ascending. Compare answers below, equal to or above 0;
// the call operator is the "less" of the standard sorts (use a stable sort, so that items
// of the same number keep their order).
struct TG_ObjectFIdentComparer {
  static int Compare(const TG_Object* Left, const TG_Object* Right) {
    return int(Left->Ident()) - int(Right->Ident());
  }
  bool operator()(const TG_Object* Left, const TG_Object* Right) const {
    return Left->Ident() < Right->Ident();
  }
};


// A template so that this header does not need the validation record: it is complete
// wherever a check runs.
template <class ValidInfoT>
bool TG_Quarlo::CheckClassValid(ValidInfoT& ValidInfo, bool Recursive) {
  ValidInfo.Clear();
  struct Walk {
    ValidInfoT& Info;
    bool Recursive;
    bool Check(TG_Quarlo* N) {
      Info.InvalidClass = N;
      if (!N->ClassIsValid(N, Info)) return false;
      if (!Recursive) return true;
      for (TG_Object* item : N->Items())
        if (TG_Quarlo* q = item->AsQuarlo(); q && !Check(q)) return false;
      return true;
    }
  };
  return Walk{ValidInfo, Recursive}.Check(this);
}
