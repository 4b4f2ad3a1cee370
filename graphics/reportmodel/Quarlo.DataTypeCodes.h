#pragma once
// The measurement data types a macro text names: the three-letter codes of its macros
// written as code, colon and field name ("$HYD:NO3$"); other macros (">DS:", ">DYM:") name
// none.

#include <QString>
#include <QStringList>

// Appends each code of Text not yet in List, in order.
void AddDataTypeCodes(const QString& Text, QStringList& List);
