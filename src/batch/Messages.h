// The command-line tools' messages in the user's language. The English
// text is the message's key; a Russian catalogue (po/ru.po) gives its
// translation: through gettext where the system has it, and built into the
// program on Windows, chosen there by the user's interface language. The
// table's statuses are not messages: they are Russian in every language.
#pragma once

#include <initializer_list>
#include <string>

namespace elvix::batch {

// Picks the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG as gettext reads them; the interface language on Windows) and finds
// the catalogue beside the program or where it is installed. Call once,
// before the first message.
void InitMessages(const char* argv0);

// The message in the user's language.
const char* Tr(const char* english);
// Whether that language is Russian.
bool RussianMessages();
// The form for `n` of a message with a singular and a plural.
const char* TrN(const char* singular, const char* plural, unsigned long n);

// The message with %1 … %9 replaced by the arguments, in any order the
// translation puts them.
std::string Fmt(const char* message, std::initializer_list<std::string> args);

// A name or a text in a message, in double quotes.
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The Russian plural form for n: 0 one, 1 few, 2 many (as po/ru.po says).
int RussianPluralForm(unsigned long n);

}  // namespace elvix::batch
