#pragma once
// The frame of the field mapping of a user SQL query: one line per mapping, a database field
// (the key) and a field of a table structure (the value). Lines can be added and deleted and
// their keys typed; a key another line has is refused, and so is a database field that could
// not stand in SQL (image 93 and the reason below the grid; the line keeps its key). Every
// change writes the lines back into the mapping; no change code is posted.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloImage;
class TQuarloValueListEditor;

// The validation image of a refused key.
inline constexpr int FieldMappingRefusedImage = 93;

// Why a database field may not be the key of a mapping line (empty: it may): a name, or a
// table and a name joined by ".", that passes the SQL-name check; an empty key (a line just
// added) is no mapping yet and is accepted.
QString FieldMappingKeyRefusal(const QString& AKey);

class TGFRM_UserSQLFieldMapping : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_UserSQLFieldMapping(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void FVLEditorStringsChange();

  TQuarloPanel* Panel_Main;
  TQuarloValueListEditor* FVLEditor;
  TQuarloImage* IMGRefused;
  TQuarloLabel* LBRefused;

 private:
  void ShowRefused(const QString& AReason);
};
