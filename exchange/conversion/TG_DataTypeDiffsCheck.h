#pragma once
// The check before measurements are copied from a source into a target database: the
// measurement data types and parameters the object types use in the source, compared with
// the target's. With differences the user sees them in the dialog "TDlg_ShowDataTypeDiffs"
// (installed by the widget library under that name) and chooses whether missing data types
// and parameters are added, whether empty data types are skipped, or whether the copy stops.

#include <QString>
#include <QStringList>
#include <functional>

#include "project/TG_Database.h"

class TGClass_MeasurementDataTypeDiffs;

// The dialog's name in the dialog slot.
inline constexpr const char* kShowDataTypeDiffsDialogName = "TDlg_ShowDataTypeDiffs";

// Shows the differences with the target database's name; True when the user proceeded, and
// only then the options are written back.
using TShowDataTypeDiffsDialog =
    std::function<bool(TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& ATargetDatabaseName,
                       TAddObjectOptions& AAddObjectOptions)>;
// Installs (or, with an empty function, removes) the dialog of that name; only
// kShowDataTypeDiffsDialogName is known. False for another name.
bool SetNamedDialog(const QString& AName, TShowDataTypeDiffsDialog ADialog);

// The installed dialog; without one no user is present: False, options unchanged (the
// callers then stop the copy, so nothing is lost without the user's word).
bool ShowDataTypeDiffsDialog(TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& ATargetDatabaseName,
                             TAddObjectOptions& AAddObjectOptions);

// True when the copy may go on: the same database object, no difference, or the user
// proceeded (then with the options the dialog left). The options change only then.
bool CheckTargetDataTypeDiffs(TGClass_Database& ASourceDatabase, TGClass_Database& ATargetDatabase,
                              const QStringList& AObjectTypes, TAddObjectOptions& AAddObjectOptions);

// The lines of the saved difference list, in list order: description, separator, parameter,
// separator, data type. A field holding the separator, a double quote or a line break is put
// in double quotes with its quotes doubled; any other field stands as it is.
QStringList DataTypeDiffLines(const TGClass_MeasurementDataTypeDiffs& ADiffs, QChar AListSeparator);
// Writes the lines into the file in the system code page, each line ending in CR LF, no
// byte-order mark, through a temporary file (1709 when it cannot be written).
void SaveDataTypeDiffs(const QString& AFileName, const TGClass_MeasurementDataTypeDiffs& ADiffs,
                       QChar AListSeparator);
