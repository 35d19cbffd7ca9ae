// How wide the names the files give, and the persons' list entries, can be: the lists and menus
// that show them are built wide enough.
#pragma once

// The longest name the name files give, and the widest "*name(profession)" they and the
// professions can make.
int LongestName();
int LongestPersonDesc();
