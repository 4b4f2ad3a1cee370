#pragma once
// The query-view layout printing of graphics/printing reaches its print preview window and
// its workbook options dialog through hooks; InstallQVPrintHooks sets them to the preview
// window (TDlgPrintPreview) and the options dialog (TDLG_Print_Excel) of this library, and the
// printer's print dialog to the platform's (InstallPrintDialog). The program calls it once at
// start-up.

void InstallQVPrintHooks();
