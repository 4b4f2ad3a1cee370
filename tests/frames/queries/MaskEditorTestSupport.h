#pragma once
// What the mask editor's tests share: a page of captioned input fields, one row each.
#include <initializer_list>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_Mask.h"

namespace maskeditortest {

struct TFieldRow {
  const char* Caption;
  const char* Field;
  TVAL_VType Type;
};

// A label and an input field per row, ARowHeight apart from the top of the page; the top of
// the row below the last.
inline int AddFieldRows(TGClass_MaskPage* APage, std::initializer_list<TFieldRow> ARows, int ARowHeight) {
  int top = 12;
  for (const TFieldRow& row : ARows) {
    auto* l = AddItemOf<TGClass_MaskItem_Label>(APage->GetMaskItems());
    l->GetLabelLocalizeStrings()->SetString(gstr_english, QLatin1String(row.Caption));
    l->SetBorder(0);
    l->GetPosition()->SetBounds(12, top, 110, 21);
    auto* e = AddItemOf<TGClass_MaskItem_Edit>(APage->GetMaskItems());
    e->SetFieldName(QLatin1String(row.Field));
    e->SetValidationType(row.Type);
    e->GetPosition()->SetBounds(130, top, 200, 21);
    top += ARowHeight;
  }
  return top;
}

}  // namespace maskeditortest
