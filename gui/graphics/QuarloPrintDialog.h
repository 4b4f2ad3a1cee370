#pragma once
// The print dialog of the program's printer (graphics/printing's SetPrintDialogHook): the
// platform's QPrintDialog with the page range and collation the caller asks for. A printer
// that prints to no file while no printer is installed, or on a screen nobody sees
// (offscreen), gets a message through the dialog service in its place and the print is
// cancelled; one that prints to a file (a PDF) always gets the dialog. The program installs it
// once at start-up (with its dialogs).

class QPrinter;
struct TPrintDialogRequest;

// Shows the dialog for APrinter; false when it was cancelled or could not be shown.
bool ExecuteQuarloPrintDialog(QPrinter& APrinter, TPrintDialogRequest& ARequest);
void InstallPrintDialog();
