#pragma once
// The list an element fills when the document asks for the quick-view selectors it uses
// (QView_HasQVSelectors): the selector names as strings, and here also each name with its
// selector object, so the document can reach the selector behind a name.

#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_QVSelectorList : public TGClass_StringList {
  QUARLO_CLASS(TGClass_QVSelectorList, TGClass_StringList)
 public:
  // The names in the order the elements gave them, each with its selector (not owned).
  TStringList Selectors;

  // Appends the names of AFound (with their objects) to AList: a plain string list takes
  // the names, a selector list the names and the objects. Nothing for nullptr.
  static void AddFound(TG_Quarlo* AList, const TStringList& AFound) {
    auto* names = QuarloDynCast<TGClass_StringList>(AList);
    if (!names) return;
    auto* selectors = QuarloDynCast<TGClass_QVSelectorList>(AList);
    for (int i = 0; i < AFound.Count(); ++i) {
      names->AddString(AFound[i]);
      if (selectors) selectors->Selectors.AddObject(AFound[i], AFound.Objects(i));
    }
  }

 protected:
  TGClass_QVSelectorList() = default;
};
