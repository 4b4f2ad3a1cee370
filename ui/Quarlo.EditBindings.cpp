#include "ui/Quarlo.EditBindings.h"

#include <functional>
#include <memory>

#include "base/NumberText.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Quarlo.Controls.h"  // completes the types Q3BFrame.h holds pointers to
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.EditControls.h"

namespace {

bool IsTextProperty(TG_Quarlo* o, int ident) {
  TG_Property* p = o ? o->FindProperty(ident) : nullptr;
  return p && (dynamic_cast<TG_PropertyString*>(p) || dynamic_cast<TG_PropertyMemo*>(p));
}

bool IsRealProperty(TG_Quarlo* o, int ident) {
  TG_Property* p = o ? o->FindProperty(ident) : nullptr;
  return p && (dynamic_cast<TG_PropertyReal*>(p) || dynamic_cast<TG_PropertyDateTime*>(p) ||
               dynamic_cast<TG_PropertyTime*>(p));
}

// A binding made of a load and a store function that see the object.
class TEditBinding : public TPropertyBinding {
 public:
  using TLoad = std::function<void(TG_Quarlo*, int)>;
  using TStore = std::function<TVariant(TG_Quarlo*, int)>;
  TEditBinding(TQ3PropertyFrame* f, QWidget* c, int p, quint16 code, TLoad load, TStore store)
      : TPropertyBinding(f, c, p, code), FLoad(std::move(load)), FStore(std::move(store)) {}
  void Load(TG_Quarlo* o) override {
    if (FControl) FLoad(o, FPropertyIdent);
  }
  void Store(TG_Quarlo* o) override {
    if (FControl) SetPropertyVariant(o, FPropertyIdent, FStore(o, FPropertyIdent));
  }

 private:
  TLoad FLoad;
  TStore FStore;
};

template <class TControl, class TSignal>
TPropertyBinding* Add(TQ3PropertyFrame* frame, TControl* control, int ident, quint16 code, TSignal signal,
                      TEditBinding::TLoad load, TEditBinding::TStore store) {
  auto* binding = frame->AddBinding(
      std::make_unique<TEditBinding>(frame, control, ident, code, std::move(load), std::move(store)));
  QuarloConnect(control, signal, frame, [binding] { binding->UserEdited(); });
  return binding;
}

}  // namespace

TPropertyBinding* BindNumeric(TQ3PropertyFrame* Frame, TQuarloCxNumericEdit* Edit, int PropertyIdent,
                              quint16 ChangeCode) {
  return Add(
      Frame, Edit, PropertyIdent, ChangeCode, &TQuarloCxNumericEdit::UserChanged,
      [Edit](TG_Quarlo* o, int id) {
        if (IsTextProperty(o, id)) {
          double v = 0;
          Edit->SetValue(TryTextToFloat(o->GetPVString(id), v) ? v : 0);
        } else {
          Edit->SetValue(o->GetPVVariant(id).AsDouble());
        }
      },
      [Edit](TG_Quarlo* o, int id) -> TVariant {
        if (IsTextProperty(o, id)) return TVariant(Edit->AsQuarloNumericText());
        if (IsRealProperty(o, id)) return TVariant(Edit->Value());
        return TVariant(Edit->ValueInt());
      });
}

TPropertyBinding* BindSpin(TQ3PropertyFrame* Frame, TQuarloSpinEdit* Edit, int PropertyIdent, quint16 ChangeCode) {
  return Add(
      Frame, Edit, PropertyIdent, ChangeCode, &TQuarloSpinEdit::UserChanged,
      [Edit](TG_Quarlo* o, int id) { Edit->SetValue(o->GetPVVariant(id).AsDouble()); },
      [Edit](TG_Quarlo* o, int id) -> TVariant {
        if (IsRealProperty(o, id)) return TVariant(Edit->CheckedValue());
        return TVariant(Edit->CheckedIntValue());
      });
}

TPropertyBinding* BindDate(TQ3PropertyFrame* Frame, TQuarloCxDateEdit* Edit, int PropertyIdent, quint16 ChangeCode) {
  return Add(
      Frame, Edit, PropertyIdent, ChangeCode, &TQuarloCxDateEdit::UserChanged,
      [Edit](TG_Quarlo* o, int id) { Edit->SetQuarloDate(o->GetPVTDateTime(id)); },
      [Edit](TG_Quarlo*, int) { return TVariant::FromDateTime(Edit->QuarloDate()); });
}

TPropertyBinding* BindTime(TQ3PropertyFrame* Frame, TQuarloCxTimeEdit* Edit, int PropertyIdent, quint16 ChangeCode) {
  return Add(
      Frame, Edit, PropertyIdent, ChangeCode, &TQuarloCxTimeEdit::UserChanged,
      [Edit](TG_Quarlo* o, int id) { Edit->SetQuarloTime(o->GetPVString(id)); },
      [Edit](TG_Quarlo*, int) { return TVariant(Edit->QuarloTime()); });
}

TPropertyBinding* BindMask(TQ3PropertyFrame* Frame, TQuarloCxMaskEdit* Edit, int PropertyIdent, quint16 ChangeCode) {
  return Add(
      Frame, Edit, PropertyIdent, ChangeCode, &TQuarloCxMaskEdit::UserChanged,
      [Edit](TG_Quarlo* o, int id) { Edit->setText(o->GetPVString(id)); },
      [Edit](TG_Quarlo*, int) { return TVariant(Edit->EditValue()); });
}

TPropertyBinding* BindDescriptor(TQ3PropertyFrame* Frame, TQuarloCBDropDownList* Combo, int PropertyIdent,
                                 quint16 ChangeCode) {
  return Add(
      Frame, Combo, PropertyIdent, ChangeCode, &QComboBox::activated,
      [Combo](TG_Quarlo* o, int id) { Combo->SetSelectedDescriptor(o->GetPVString(id)); },
      [Combo](TG_Quarlo*, int) { return TVariant(Combo->SelectedDescriptor()); });
}

TPropertyBinding* BindEnumeration(TQ3PropertyFrame* Frame, TQuarloCBDropDownList* Combo, int PropertyIdent,
                                  quint16 ChangeCode) {
  return Add(
      Frame, Combo, PropertyIdent, ChangeCode, &QComboBox::activated,
      [Combo](TG_Quarlo* o, int id) { Combo->SelectEnumerationItem(o->GetPVInt32(id)); },
      [Combo](TG_Quarlo*, int) { return TVariant(qint32(Combo->SelectedEnumerationItem())); });
}
