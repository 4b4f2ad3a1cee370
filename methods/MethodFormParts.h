#pragma once

#include <initializer_list>

#include <QIcon>
#include <QPixmap>
#include <QString>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The parts that the method forms and their dialogs build alike. Every widget is made with
// AParent as its parent; the layouts are handed back for the caller to place.

// Picture AIndex of the method image list (a method's MethodImage): what the object manager's
// command bar, its pop-up menu and a method form's head show of a method. The shared lists
// are made on first use; an index outside the list gives an empty icon.
QIcon MethodPicture(int AIndex);
// The same picture at ASize x ASize pixels, for a method form's head.
QPixmap MethodPicturePixmap(int AIndex, int ASize = 32);

// A row of push buttons at the right, in the order given (the dialog's OK/Cancel/Help bar).
QHBoxLayout* NewMethodButtonRow(QWidget* AParent, std::initializer_list<QPushButton**> AButtons);

// How a method form's caption is drawn: bold, or bold and underlined.
enum class TMethodCaption { Bold, Underlined };

// A label in the bold font (with Underlined also underlined): a method form's caption.
QLabel* NewMethodCaption(QWidget* AParent, TMethodCaption AStyle = TMethodCaption::Bold);
// A word-wrapped label, in the bold font with ABold: the texts of a method form.
QLabel* NewMethodText(QWidget* AParent, bool ABold = false);
// The caption (NewMethodCaption) and below it the word-wrapped help text, added to ALayout.
void AddMethodCaptionAndHelp(QBoxLayout* ALayout, QWidget* AParent, QLabel*& ACaption, QLabel*& AHelp,
                             TMethodCaption AStyle = TMethodCaption::Bold);

// The head of a method form: its 32x32 icon at the top left beside the word-wrapped help
// text, which takes the remaining width; with ACaption, a caption (NewMethodCaption in
// ACaptionStyle) stands above the help.
QHBoxLayout* NewMethodHead(QWidget* AParent, QLabel*& AIcon, QLabel*& AHelp, QLabel** ACaption = nullptr,
                           TMethodCaption ACaptionStyle = TMethodCaption::Bold);

// The file choice of the file imports: a box with its buttons in a row at the left and,
// below them, the choice's label beside the selectable text of what is chosen.
QGroupBox* NewMethodFileChoice(QWidget* AParent, std::initializer_list<QPushButton**> AButtons,
                               QLabel*& AChoiceLabel, QLabel*& ASelected);

// A caption with ":" at its end (added when it has none).
QString WithColon(const QString& AText);
// Whether two folder names name the same folder for a list of folders: letter case and a
// delimiter at the end do not count.
bool SameFolderName(const QString& A, const QString& B);
// Whether AFolder is one of the ";"-separated folders of AFolders (as SameFolderName).
bool FolderListed(const QString& AFolders, const QString& AFolder);
