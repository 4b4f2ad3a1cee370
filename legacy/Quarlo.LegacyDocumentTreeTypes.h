#pragma once
// The kinds of the entries of document folder trees: stored as a byte, in the legacy
// document structures and in the current document folder trees alike, so the values are
// fixed.

#include <QtGlobal>

enum TADC_TreeEntryType : quint8 {
  AdcTet_Unknown = 0,
  AdcTet_Folder = 1,
  AdcTet_Document = 2,
  AdcTet_Database = 3,
  AdcTet_Project = 4,
  AdcTet_Location = 5,
  AdcTet_InvId = 6
};
