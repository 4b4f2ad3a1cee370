#pragma once
// Small pieces the frames and dialogs of the system data share.
#include <QString>
#include <Qt>

class QLineEdit;
class QVBoxLayout;
class QWidget;
class TGFRM_Collection;
class TQuarloPanel;

// Every character is a letter A to Z or a digit 0 to 9 (an empty text passes).
bool IsUpperAlnumText(const QString& AText);
// For a textChanged handler of an edit whose text is kept in upper case: a text with lower
// case letters is replaced by its upper-case form (the caret stays) and true is answered,
// the handler then returns, since the replacement runs it again with the upper-case text.
bool ReplacedByUpperCase(QLineEdit* AEdit, const QString& AText);
// The hidden note "no permission to edit the system configuration" with its warning image
// (image 420) at the top of AParent, AWidth wide, as the panel APanelName with the image
// "img_NoSystemRights" and the label "lbl_NoSystemRights".
TQuarloPanel* MakeNoSystemRightsPanel(QWidget* AParent, const QString& APanelName, int AWidth);
// The panel "pan_Bottom" added to ALayout (stretched) on AParent, filled by a collection
// frame "CollectionFrame"; the frame, with ABottom set to the panel.
TGFRM_Collection* AddBottomCollectionFrame(QWidget* AParent, QVBoxLayout* ALayout, TQuarloPanel*& ABottom);
