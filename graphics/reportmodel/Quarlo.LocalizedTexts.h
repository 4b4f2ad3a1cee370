#pragma once
// The texts that users give per language (captions, titles, label macros): held in a string
// property and in a per-language child. Read: the child's text of the user-interface
// language when the child has entries, else the property. Write: both. Upgrade (after every
// load): an older single-language text goes into the child while the child is empty.

#include <QString>

class TG_Quarlo;
class TGClass_LocalizeStrings;

QString GetLocalizedProperty(const TG_Quarlo& AObject, int PropertyIdent, const TGClass_LocalizeStrings* Texts);
void SetLocalizedProperty(TG_Quarlo& AObject, int PropertyIdent, TGClass_LocalizeStrings* Texts, const QString& Value);
void UpgradeLocalizedProperty(const TG_Quarlo& AObject, int PropertyIdent, TGClass_LocalizeStrings* Texts);
