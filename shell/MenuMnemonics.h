#pragma once

#include <QString>

class QMenu;
class QMenuBar;

// Keyboard mnemonics for menus whose captions carry none: each caption gets
// an '&' before a letter its neighbours do not use (a word's first letter
// where one is free), so Alt and that letter opens the menu or picks the
// entry. The caption shown, and the name assistive technology reads, stay
// the caption given: an '&' of the caption's own is kept as "&&".

// The caption as shown: single '&' removed, "&&" as one '&'.
QString ShownMenuText(const QString& text);

// The shown caption text with a mnemonic on a letter not in used (kept in
// lower case), which it adds to used; its own '&' doubled. Without a free
// letter, no mnemonic.
QString WithMnemonic(const QString& text, QString& used);

// Gives the bar's menus mnemonics among themselves; again after a menu came
// or went (a caption keeps its letter when that is still free).
void AssignBarMnemonics(QMenuBar* bar);
// Gives the menu's entries mnemonics among themselves, its submenus' too.
void AssignEntryMnemonics(QMenu* menu);

// The bar underlines its mnemonics only while Alt is held, whatever the
// style's own habit; the bar looks as it did without mnemonics otherwise.
// Leaves the bar as it is when its style cannot be made again by name. The
// bar's window owns the style made for it (a window's children go in the
// order they came, so the bar, made first, goes before its style).
void UnderlineMnemonicsWhileAlt(QMenuBar* bar);
