// STANDIN-EDIT1 (removed once the editability half is merged)
#include "objectdata/TG_QuarloEditObject.h"
void TGClass_QuarloEditObject::Edit_ValidateRecordPlausibilities(TGClass_Table*, TGClass_Record*, TTG_ValidInfo&,
                                                                 quint8) {}
