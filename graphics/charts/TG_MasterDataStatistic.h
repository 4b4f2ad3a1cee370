#pragma once
// The master-data statistic over rows already chosen (a table's or a query's): the rows'
// fields, then the statistic's fields, one result row over all rows; nothing without
// parameters. The measurement engine's master-data statistic and the report element's
// statistics over master data both go through it.

class TGClass_ReportStat;
class TGClass_Table;

void MasterDataStatistic(TGClass_ReportStat& ARepStat, TGClass_Table& ARows, TGClass_Table& AResultTable);
