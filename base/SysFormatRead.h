#pragma once
// The number reader behind TryStrToFloat, on a view of the text: the readers of base that
// would otherwise copy a text before reading it call it directly.
#include <QChar>
#include <QStringView>

// Reads as TryStrToFloat does with decimalSeparator; with commaAsPoint a "," counts as "."
// before it is compared with the separator (the text reads as it would with its commas
// replaced by points).
bool TryStrToFloat(QStringView text, double& value, QChar decimalSeparator, bool commaAsPoint);
