#pragma once
// Controls bound to the fields of a query (TGFDQuery): one widget mapper per query over its
// bind source, shared by every link of the query and following its current record, so that
// a control shows the field of the current record and an edit goes to the field at once
// (while typing in a line edit, on every choice in a combo box). A lookup link fills a combo
// box with the display names of a dictionary and writes the chosen code into the field.
// A field that the query does not have leaves its control empty and unbound.

#include <QString>

class QComboBox;
class QDataWidgetMapper;
class QWidget;
class TGClass_Dictionary;
class TGFDQuery;

// Binds AComponent to the field ABindingFieldName of the query (its user property: the text
// of a line edit, the value of a spin box ...).
void AddComponentLink(TGFDQuery& AQuery, QWidget* AComponent, const QString& ABindingFieldName);
// Lists the dictionary's codes by their default long texts in AComponent and binds it to the
// field ABindingFieldName: the field's code selects its entry, a choice writes its code.
void AddLookupComponentLink(TGFDQuery& AQuery, QComboBox* AComponent, const QString& ABindingFieldName,
                            const TGClass_Dictionary& ADictionary);
// The mapper of the query's links; nullptr before the first link.
QDataWidgetMapper* QueryLinkMapper(const TGFDQuery& AQuery);
