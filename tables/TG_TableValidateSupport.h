#pragma once
// Small helpers the validation and editing of the in-memory table share.

#include <QString>

class TGClass_FieldDef;
class TGClass_Table;

// A depth text ("2,5" or "2.50") as a number; AValid false for an empty or other text.
double TableDepthNumber(const QString& AText, bool& AValid);
// The field definition of the table's structure at AFieldIndex; nullptr for -1 or outside.
TGClass_FieldDef* TableFieldDef(const TGClass_Table& ATable, int AFieldIndex);

#include <functional>

class TGClass_Record;

// The numbering of a new test: the sample type number of a test type (-1: none) with whether
// it numbers sub-tests, and whether a test type belongs to a sample type number.
using TQ1SampleTypeOf = std::function<int(const QString& ATestType, bool& ASubNumbering)>;
using TQ1CodeHasType = std::function<bool(const QString& ATestType, int ANumber)>;
QString NewQ1TestID(const TGClass_Table& ATable, const TGClass_Record& AEditRecord, const TQ1SampleTypeOf& ASampleType,
                    const TQ1CodeHasType& AHasType);
