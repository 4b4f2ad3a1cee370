// The class identifier tables and their lookups.
#include "objectmodel/Quarlo.ClassIDs.h"

#include <iterator>

#include "base/EXT_EXC.h"

namespace {

// The text resource number is used when an identifier has no built class.
constexpr quint16 kUnknownClassText = 2893;  // "unknown"

const TQuarloClassIDRow kDataClassIDs[] = {
#include "objectmodel/QuarloDataClassIDs.inc"
};

const TQuarloClassIDRow kClassIDs[] = {
#include "objectmodel/QuarloClassIDs.inc"
};

void RegisterRows(const TQuarloClassIDRow* rows, qsizetype count) {
  // The row count is passed in because an array handed over as a pointer no longer carries its
  // size.
  for (qsizetype i = 0; i < count; ++i)
    RegisterQuarloClassName(QString::fromLatin1(rows[i].ClassName), rows[i].ClassID);
}

}  // namespace

const TQuarloClassIDRow* QuarloDataClassIDRows(qsizetype& count) {
  count = qsizetype(std::size(kDataClassIDs));
  return kDataClassIDs;
}

const TQuarloClassIDRow* QuarloClassIDRows(qsizetype& count) {
  count = qsizetype(std::size(kClassIDs));
  return kClassIDs;
}

void RegisterQuarloDataClassIDs() { RegisterRows(kDataClassIDs, qsizetype(std::size(kDataClassIDs))); }

void RegisterQuarloClassIDs() { RegisterRows(kClassIDs, qsizetype(std::size(kClassIDs))); }

TG_QuarloClass GetQuarloClassDisplayInfo(quint16 ClassID, QString& UserClassName,
                                          qint32& ImageIndex) {
  if (TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(ClassID)) {
    // Name and image index can only be asked of an instance, so a root object is built for the two
    // calls and released on return.
    TQuarloPtr<TG_Quarlo> obj = cls->CreateRoot();
    UserClassName = obj->UserClassName();
    ImageIndex = obj->ClassImageIndex();
    return cls;
  }
  // An identifier that the tables merely name, without a built class behind it, also ends here.
  UserClassName = BaseResStr(kUnknownClassText);
  ImageIndex = -1;
  return nullptr;
}

void AddClassIDLine(QStringList& List, const QString& Text, quint16 ClassID) {
  // Identifier 1450 with the text "Cache" gives "1450", a tab and "Cache".
  List.append(QString::number(ClassID) + u'\t' + Text);
}
