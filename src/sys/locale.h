// The character set of the user's locale: whether text meant for the
// terminal is to be written as UTF-8.
#pragma once

namespace sys {

// True when the locale (LC_ALL, LC_CTYPE, LANG) uses UTF-8. Sets the
// program's LC_CTYPE from the environment. A locale that names UTF-8 but is
// not installed here still counts as UTF-8: the terminal behind it is.
bool LocaleUsesUtf8();

}  // namespace sys
