// The SEP import filters of earlier versions: the load of "IMEXFLTR.SYS" and the
// process-wide collection.
#include "objects/TG_SEPFilters.h"

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// Empty until SetSEPFiltersInstance fills it; LoadSEPFilters hands its result to the caller and
// never stores it here, so a load that raises leaves the collection in force untouched.
std::unique_ptr<TSVO_SEPFltrs> g_sepFilters;

const bool g_reset = RegisterProcessStateReset("objects/TG_SEPFilters", [] { g_sepFilters.reset(); });

}  // namespace

std::unique_ptr<TSVO_SEPFltrs> LoadSEPFilters(const QString& ASysLibFolder) {
  (void)g_reset;
  const QString file = IncludeTrailingPathDelimiter(ASysLibFolder) + QStringLiteral("IMEXFLTR.SYS");
  TStreamStringModeScope mode(0);
  return LoadTypedStreamObjectFromFile<TSVO_SEPFltrs>(SEPFiltersStmIdf(), file, QX_LegacyFileBadBlock);
}

TSVO_SEPFltrs* SEPFiltersInstance() { return g_sepFilters.get(); }

// The earlier collection is freed at once, so pointers taken from SEPFiltersInstance end here.
void SetSEPFiltersInstance(std::unique_ptr<TSVO_SEPFltrs> AFilters) { g_sepFilters = std::move(AFilters); }

void FreeSEPFiltersInstance() { g_sepFilters.reset(); }
