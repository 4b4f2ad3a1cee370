#pragma once
// The list frame of the service configuration's collections: the collection frame of the
// class library, which also names the entries this program keeps as stored (publications
// of a class it does not build), and which, attached to such an entry, shows the entry's
// collection with the entry chosen (the entry has no editor of its own here).
#include "ui/GFRM_Collection.h"

class TGFRM_ServiceCollection : public TGFRM_Collection {
  Q_OBJECT
 public:
  explicit TGFRM_ServiceCollection(QWidget* AOwner = nullptr);

  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The stored entry the frame was attached to; nullptr when it shows a collection itself.
  TG_Quarlo* Entry() const { return FEntry; }

 private:
  TG_Quarlo* FEntry = nullptr;
};
