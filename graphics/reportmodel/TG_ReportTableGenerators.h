#pragma once
// The report tables that do not go through a grid report: the sieve, pre-sieve, hydrometer
// and summary lines of grain-size analyses and the year statistic, written line by line into
// a laid-out report table with cells of fixed widths. Each generator switches the table's
// title band off; the grain-size generators are called once per analysis and their tables
// follow each other (the sieve and hydrometer tables each end with a page break).

#include <QString>

#include "platform/DateTime.h"

class TGClass_GraphicDrawReport;
class TGClass_GrainMain;
class TGClass_QuarloObject;
class TGClass_ReportGrainConfigA;
class TGClass_ReportGrainConfigF;
class TGClass_ReportGrainConfigMain;
class TGClass_ReportYearStat;
class TGClass_Table;

// Whole seconds from AStart to AEnd: the difference rounded to milliseconds first, so a
// day fraction a little below a whole second still counts that second.
qint64 ElapsedWholeSeconds(TDateTime AStart, TDateTime AEnd);

// The sieve table of the analysis's sieves (AFromPreSieve: of its pre-sieve analysis): a
// caption line when DrawHeader is 1, one line per sieve (the last of three or more shows
// "< " and the diameter of the sieve before it), then a page break.
void AddToGrainFReport(TGClass_GraphicDrawReport& ATable, const TGClass_GrainMain& AGrain,
                       const TGClass_ReportGrainConfigF& AConfig, bool AFromPreSieve = false);
// The hydrometer table: a caption line when DrawHeader is 1, one line per reading (elapsed
// whole seconds, R, corrected R, diameter, temperature, its correction, R with it, passing),
// then a page break.
void AddToGrainAReport(TGClass_GraphicDrawReport& ATable, const TGClass_GrainMain& AGrain,
                       const TGClass_ReportGrainConfigA& AConfig);
// One line with one cell of width Wide: the configuration's text with the analysis's values,
// its general macros then expanded against ADummyObject (an empty object).
void AddToGrainMainReport(TGClass_GraphicDrawReport& ATable, TGClass_GrainMain& AGrain,
                          const TGClass_ReportGrainConfigMain& AConfig, TGClass_QuarloObject& ADummyObject);
// Four lines per record of the year statistic's result table: months from StartMonth,
// monthly means, the captions of the half years, the year and the extremes, and their values
// (numbers with Decimals and "." in every locale; dates in the locale's short form).
void GenerateFromReportYearStat(TGClass_GraphicDrawReport& ATable, const TGClass_Table& ADataTable,
                                const TGClass_ReportYearStat& AYearStat);
