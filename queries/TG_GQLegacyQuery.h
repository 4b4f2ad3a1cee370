#pragma once
// Object queries of older program generations (stored major version 2 and lower) are a
// legacy object query (TGQ_ObjQuery) read by the legacy stream reader; these operations turn
// it into a TGClass_GQQuery. The data-selection and project-parameter conversions also
// serve the import of old graphic documents. One way only: a converted query is stored in
// the current form.

#include <QString>
#include <functional>

class TGQ_ObjQuery;
class TIVO_DatSelection;
class TIVO_Selections;
class TIVO_Selector;
class TPJO_PrjID;
class TGClass_GQQuery;
class TGClass_PreSelection;
class TGClass_PreSelections;
class TGClass_ProjectParams;
class TGClass_MeasurementDataType;
class TQuarloStream;

void ConvertLegacyObjectQuery(const TGQ_ObjQuery& AOld, TGClass_GQQuery& AQuery);
// Reads the legacy object query at the stream's position (8-bit texts; the text mode is 3
// again afterwards, also on failure), converts it into a new query and gives that to
// AQuery. A damaged stream raises and leaves AQuery as it was.
void LoadLegacyQueryStream(TGClass_GQQuery& AQuery, TQuarloStream& S);
// One pre-selection appended per data selection, in order.
void ConvertLegacyDatSelections(const TIVO_Selections* AOld, TGClass_PreSelections& ATarget);
void ConvertLegacyDatSelection(const TIVO_DatSelection& AOld, TGClass_PreSelection& ATarget);
void AssignLegacyProjectParams(const TPJO_PrjID& AOld, TGClass_ProjectParams& ATarget);

// The type letter ("C", "D", "N" ...) of a field of a selector's condition; empty for a
// field that is not known.
using TLegacyFieldTypeLookup = std::function<QString(const QString& AField)>;
// The expression macro of a selector: the conditions (even lines) with their fields as
// "$FIELD$" and their values formatted by the field's type, the connecting words (odd
// lines) as they are; a condition on an unknown field is left out. Without a data type the
// result is empty. The fields are looked up among the data type's parameter fields, then
// among those of the system structure "DATTABS".
QString ConvertLegacySelectorFilter(const TIVO_Selector& ASelector, TGClass_MeasurementDataType* ADataType);
QString ConvertLegacySelectorFilter(const TIVO_Selector& ASelector, const TLegacyFieldTypeLookup& ALookup);

// How a data selection finds the data type of a selector's descriptor: the program's
// measurement description unless one is installed (an empty function puts it back).
using TLegacyDataTypeFinder = std::function<TGClass_MeasurementDataType*(const QString& ADescriptor)>;
void SetLegacyDataTypeFinder(TLegacyDataTypeFinder AFinder);
