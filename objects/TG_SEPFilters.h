#pragma once
// The SEP import filters of earlier versions ("IMEXFLTR.SYS" of the system library folder,
// identification "Quarlo20-IXFLTS"): per object type, which header line and columns of a
// SEP1 text hold which general-data field. Read only (nothing writes this form); the
// process-wide collection is loaded by the core start and asked for the filter of an
// object type.
//
// The legacy classes of the filters are in legacy/Quarlo.LegacyFilters.h.

#include <QString>
#include <memory>

#include "legacy/Quarlo.LegacyFilters.h"

// The filters of the file ASysLibFolder + "IMEXFLTR.SYS", read with string mode 0 and mode
// 3 afterwards (also on failure). A file that is not a filter collection raises 1630 with
// 1686 (no filters then).
std::unique_ptr<TSVO_SEPFltrs> LoadSEPFilters(const QString& ASysLibFolder);

// The process-wide filters (not owned by the caller; nullptr until set). Set replaces and
// frees the earlier collection; a process-state reset frees them.
TSVO_SEPFltrs* SEPFiltersInstance();
void SetSEPFiltersInstance(std::unique_ptr<TSVO_SEPFltrs> AFilters);
void FreeSEPFiltersInstance();
